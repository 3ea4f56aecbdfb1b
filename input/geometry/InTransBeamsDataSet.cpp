#include "input/geometry/InTransBeamsDataSet.h"

#include "document/dataset/FrameLimits.h"
#include "document/dataset/FrameItemDataSet.h"

#include "document/dataset/NewFrameSettings.h"
#include "document/dataset/FrameDataSets.h"
#include "platform/Archive.h"

namespace {


}  // namespace

InTransBeamsDataSet::InTransBeamsDataSet() : beamType(0, 7), changeMark(-1, 7) { id = 5; }

InTransBeamsDataSet::InTransBeamsDataSet(const NewFrameSettings& settings, FrameDataSets* owner)
    : InTransBeamsDataSet() {
    itemList = owner;
    ResizeSupports(std::clamp<int>(settings.spanCount, 1, kMaxSupports - 1) + 1);
}

CGridDataItem* InTransBeamsDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InTransBeamsDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

void InTransBeamsDataSet::ResizeSupports(int supportCount) {
    beamType.Resize(supportCount + 1);
    changeMark.Resize(supportCount + 1);
}

void InTransBeamsDataSet::Serialize(Archive& ar) {
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        beamType.Load(ar);
        return;
    }
    MultiDimArray<short> types(0, 0);
    types.Load(ar);
    const int n = types.GetExtent(0);
    if (n < 2 || n > kMaxSupports + 1) ar.Fail(ArchiveException::badIndex);
    beamType = types;
    changeMark.Create(-1, n);
}
