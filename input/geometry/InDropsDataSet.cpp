#include "input/geometry/InDropsDataSet.h"

#include "document/dataset/FrameLimits.h"
#include "document/dataset/FrameItemDataSet.h"

#include <cmath>

#include "document/dataset/NewFrameSettings.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/Archive.h"

namespace {


}  // namespace

InDropsDataSet::InDropsDataSet() : dropLength(0.0f, 7, 3), changeMark(-1, 7) { id = 4; }

InDropsDataSet::InDropsDataSet(const NewFrameSettings& settings, FrameDataSets* owner) : InDropsDataSet() {
    itemList = owner;
    ResizeSupports(std::clamp<int>(settings.spanCount, 1, kMaxSupports - 1) + 1);
}

CGridDataItem* InDropsDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InDropsDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

void InDropsDataSet::ResizeSupports(int supportCount) {
    dropLength.Resize(supportCount + 1, 3);
    changeMark.Resize(supportCount + 1);
}

void InDropsDataSet::FitDropsToSpan(int row) {
    // Span row r lies between support r (its left end) and support r + 1.
    InSpansDataSet* spans = GetSpans();
    if (!spans || row < 1 || row > spans->numOfSpans) return;
    const float length = spans->GetSpanLength(row);
    float& right = dropLength.At(row, 2);     // right of the span's left support
    float& left = dropLength.At(row + 1, 1);  // left of its right support
    if (right + left > length) {
        const float fitted = std::round(length / 6.0f);
        right = fitted;
        left = fitted;
    }
}

void InDropsDataSet::Serialize(Archive& ar) {
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        dropLength.Load(ar);
        return;
    }
    MultiDimArray<float> lengths(0.0f, 0, 3);
    lengths.Load(ar);
    const int n = lengths.GetExtent(0);
    if (n < 2 || n > kMaxSupports + 1 || lengths.GetExtent(1) != 3) ar.Fail(ArchiveException::badIndex);
    dropLength = lengths;
    changeMark.Create(-1, n);
}
