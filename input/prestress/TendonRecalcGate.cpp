// The gate through which every tendon edit ends (the profile calculation,
// or the input checks while messages are pending), the rounding of profile
// heights and lengths to what the tables show, and the refresh of the
// tendons' material records after a file was read.
#include "document/GridDataItemList.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"

short InPrestressDataSet::RecalculateTendonProfile(short tendon, short strip) {
    if (itemList && itemList->GetErrorCount() > 0 && tendonStatus.Get(tendon, strip) > 0) {
        if (tendonCount >= 1) {
            itemList->CheckAllItems(-1, true);
            if (itemList->GetErrorCount() > 0) MarkForUpdate(89);
        }
        return 0;
    }
    if (!tendonProf) return 0;
    return tendonProf->CalculateProfile(tendon, strip);
}

void InPrestressDataSet::RoundProfileHeight(short tendon, short strip, short span, short point) {
    if (point < 1 || point > 7) return;
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const int column = GetHeaderColCount(112) + 2 * point - 1;
    int unit = 0;
    if (itemList)
        unit = itemList->GetColumnUnit(112, column);
    else if (CUnitFormat* format = CUnitFormatProvider::GetFormatInUse())
        unit = format->GetColumnUnit(112, column);
    r.profileHeight[point - 1] = UnitConverter::RoundAsDisplayed(r.profileHeight[point - 1], unit);
}

void InPrestressDataSet::RoundToDisplayStep(float* value) {
    if (!value) return;
    int unit = 694;  // mm
    float step = 5.0f;
    switch (Units().GetUnitFormatId()) {
        case 1:
            unit = 690;  // cm
            step = 0.5f;
            break;
        case 2:
            unit = 692;  // in
            step = 0.125f;
            break;
        default:
            break;
    }
    *value = UnitConverter::RoundInUnit(unit, *value, step, 0);
}

void InPrestressDataSet::RefreshTendonMaterials() {
    const int tendons = tendonCount + 1;
    steel.Resize(tendons);
    anchorageEnds.Resize(tendons, 4, 3);
    ductMaterial.Resize(tendons, 3);
    UpdateAllTendonMaterials();
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t)
        for (short s = 1; s <= strips; ++s) RefreshSpanTendonCounts(t, s);
}
