#include "input/prestress/TendonProf.h"

#include "document/dataset/FrameLimits.h"

#include <cstdlib>

#include "document/dataset/NewFrameSettings.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Archive.h"

namespace {


}  // namespace

TendonProf::TendonProf() : calculated(0, 1, 3) {}

TendonProf::TendonProf(const NewFrameSettings*, FrameDataSets* sets, int ownerMode)
    : CGridDataItem(sets), calculated(0, 1, 3), dataSets(sets), ownerMode(ownerMode) {
    ResizeForTendons();
}

CGridDataItem* TendonProf::Clone(CGridDataItemList* owner) const {
    auto* copy = new TendonProf(*this);
    FrameDataSets* sets = owner ? dynamic_cast<FrameDataSets*>(owner) : dataSets;
    copy->SetItemList(owner ? owner : itemList);
    copy->dataSets = sets;
    return copy;
}

void TendonProf::ResizeForTendons() {
    InPrestressDataSet* prestress = dataSets ? dataSets->GetPrestressDataSet() : nullptr;
    const int tendons = prestress ? prestress->numOfTendons : 0;
    calculated.Resize(tendons + 1, 3);
}

void TendonProf::CalculateProfile(int tendon, int strip) {
    if (tendon >= calculated.GetExtent(0)) ResizeForTendons();
    calculated.At(tendon, strip) = 1;
}

void TendonProf::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        calculated.Load(ar);
        return;
    }
    MultiDimArray<short> flags(0, 0, 0);
    flags.Load(ar);
    if (flags.GetExtent(0) < 1 || flags.GetExtent(0) > kMaxTendons + 1 || flags.GetExtent(1) != 3)
        ar.Fail(ArchiveException::badIndex);
    calculated = flags;
}
