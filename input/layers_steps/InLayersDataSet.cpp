#include "input/layers_steps/InLayersDataSet.h"
#include "document/dataset/FrameItemDataSet.h"

#include "document/dataset/NewFrameSettings.h"
#include "document/dataset/FrameDataSets.h"
#include "platform/Archive.h"

namespace {

constexpr int kMaxLayers = 1000;

}  // namespace

InLayersDataSet::InLayersDataSet() : partNumbers(0, 7) { id = 6; }

InLayersDataSet::InLayersDataSet(const NewFrameSettings&, FrameDataSets* owner) : InLayersDataSet() {
    itemList = owner;
}

CGridDataItem* InLayersDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InLayersDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

void InLayersDataSet::Serialize(Archive& ar) {
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        ar << numOfLayers;
        partNumbers.Load(ar);
        return;
    }
    short layers = 0;
    ar >> layers;
    if (layers < -1 || layers > kMaxLayers) ar.Fail(ArchiveException::badIndex);
    MultiDimArray<short> parts(0, 0);
    parts.Load(ar);
    if (parts.GetExtent(0) != 7) ar.Fail(ArchiveException::badIndex);
    numOfLayers = layers;
    partNumbers = parts;
}
