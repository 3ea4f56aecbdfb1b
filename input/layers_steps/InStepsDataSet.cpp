#include "input/layers_steps/InStepsDataSet.h"
#include "document/dataset/FrameItemDataSet.h"

#include "document/dataset/NewFrameSettings.h"
#include "document/dataset/FrameDataSets.h"
#include "platform/Archive.h"

InStepsDataSet::InStepsDataSet() { id = 8; }

InStepsDataSet::InStepsDataSet(const NewFrameSettings&, FrameDataSets* owner) : InStepsDataSet() {
    itemList = owner;
}

CGridDataItem* InStepsDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InStepsDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

void InStepsDataSet::Serialize(Archive& ar) {
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        ar << numOfSteps;
        return;
    }
    short steps = 0;
    ar >> steps;
    if (steps < 0) ar.Fail(ArchiveException::badIndex);
    numOfSteps = steps;
}
