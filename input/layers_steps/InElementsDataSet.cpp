#include "input/layers_steps/InElementsDataSet.h"
#include "document/dataset/FrameItemDataSet.h"

#include "document/dataset/NewFrameSettings.h"
#include "document/dataset/FrameDataSets.h"
#include "platform/Archive.h"

InElementsDataSet::InElementsDataSet() : numOfElements(0, 3), elementRecords(ElementRecord(), 3, 1) { id = 7; }

InElementsDataSet::InElementsDataSet(const NewFrameSettings&, FrameDataSets* owner) : InElementsDataSet() {
    itemList = owner;
}

CGridDataItem* InElementsDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InElementsDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

void InElementsDataSet::Serialize(Archive& ar) {
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        numOfElements.Load(ar);
        return;
    }
    MultiDimArray<short> counts(0, 0);
    counts.Load(ar);
    if (counts.GetExtent(0) != 3) ar.Fail(ArchiveException::badIndex);
    for (int g = 0; g < 3; ++g)
        if (counts.Get(g) < 0) ar.Fail(ArchiveException::badIndex);
    numOfElements = counts;
}
