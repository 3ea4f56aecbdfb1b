#include "input/geometry/InColumnsDataSet.h"

#include "document/dataset/FrameLimits.h"
#include "document/dataset/FrameItemDataSet.h"

#include <cstdlib>

#include "document/dataset/NewFrameSettings.h"
#include "document/dataset/FrameDataSets.h"
#include "platform/Archive.h"

namespace {

constexpr float kDefaultColumnSize = 400.0f;

}  // namespace

InColumnsDataSet::InColumnsDataSet() : columnSize(0.0f, 7, 3), hasColumn(0, 7), changeMark(-1, 7) { id = 2; }

InColumnsDataSet::InColumnsDataSet(const NewFrameSettings& settings, FrameDataSets* owner) : InColumnsDataSet() {
    itemList = owner;
    const int supports = std::clamp<int>(settings.spanCount, 1, kMaxSupports - 1) + 1;
    ResizeSupports(supports);
    const float size = settings.internalColumnLength > 0.0f ? settings.internalColumnLength : kDefaultColumnSize;
    for (int s = 1; s <= supports; ++s) {
        columnSize.At(s, 1) = size;
        columnSize.At(s, 2) = size;
        UpdateHasColumn(s);
    }
}

CGridDataItem* InColumnsDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InColumnsDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

void InColumnsDataSet::ResizeSupports(int supportCount) {
    columnSize.Resize(supportCount + 1, 3);
    hasColumn.Resize(supportCount + 1);
    changeMark.Resize(supportCount + 1);
}

bool InColumnsDataSet::UpdateHasColumn(int support) {
    const short has = (columnSize.Get(support, 1) != 0.0f || columnSize.Get(support, 2) != 0.0f) ? 1 : 0;
    if (support < 0 || support >= hasColumn.GetExtent(0) || hasColumn.Get(support) == has) return false;
    hasColumn.At(support) = has;
    return true;
}

int InColumnsDataSet::FindColumnIndex(const std::string& text) const {
    if (text.empty()) return -1;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (!end || *end != '\0' || v < 0 || v > GetSupportCount()) return -1;
    return static_cast<int>(v);
}

std::string InColumnsDataSet::GetGridReference(int support) const {
    if (support < 0 || support > GetSupportCount()) return std::string();
    return std::to_string(support);
}

void InColumnsDataSet::Serialize(Archive& ar) {
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        columnSize.Load(ar);
        hasColumn.Load(ar);
        return;
    }
    MultiDimArray<float> sizes(0.0f, 0, 3);
    MultiDimArray<short> has(0, 0);
    sizes.Load(ar);
    has.Load(ar);
    const int n = sizes.GetExtent(0);
    if (n < 2 || n > kMaxSupports + 1 || sizes.GetExtent(1) != 3 || has.GetExtent(0) != n)
        ar.Fail(ArchiveException::badIndex);
    columnSize = sizes;
    hasColumn = has;
    changeMark.Create(-1, n);
}
