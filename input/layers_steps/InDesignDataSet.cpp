#include "input/layers_steps/InDesignDataSet.h"
#include "document/dataset/FrameItemDataSet.h"

#include "document/dataset/NewFrameSettings.h"
#include "document/dataset/FrameDataSets.h"
#include "platform/Archive.h"

InDesignDataSet::InDesignDataSet() { id = 15; }

InDesignDataSet::InDesignDataSet(const NewFrameSettings&, FrameDataSets* owner) : InDesignDataSet() {
    itemList = owner;
}

CGridDataItem* InDesignDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InDesignDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

void InDesignDataSet::Serialize(Archive& ar) {
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        ar << lossCalculationBasis << patternLiveLoad;
        return;
    }
    short basis = 0, pattern = 0;
    ar >> basis >> pattern;
    if (basis < 0 || basis > 4) ar.Fail(ArchiveException::badIndex);
    lossCalculationBasis = basis;
    patternLiveLoad = pattern;
}
