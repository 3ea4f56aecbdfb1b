// Recalculations of a whole tendon after an edit of the tendon table or of
// its material: the forces and balanced loads when the profile points stay,
// the profile moved by a changed duct offset, a new number or spacing of
// tendons, and the default profile built again for a new orientation.

#include "input/prestress/InPrestressDataSet.h"

// Each force pass is paired with the call after it: CalcBalancedLoads follows the pass with 0,
// CalcRelativeMinTendonRatio the pass with 1. ResetTendonSpanRecords keeps the same pairs in the
// opposite order, so move a pair only as a whole.
void InPrestressDataSet::RecalculateTendonForces(short tendon, short strip) {
    CalculateStrandForces(tendon, strip, 0);
    CalcBalancedLoads(tendon, strip);
    CalculateStrandForces(tendon, strip, 1);
    CalcRelativeMinTendonRatio(tendon, strip);
    UpdateTendonAllSpans(tendon);
}

// Works in three passes, so that every span has its new allowable heights before the first profile
// is checked, and every profile is checked before drapes and slopes are derived. The shift itself
// enters only through CheckSpanProfileCovers.
void InPrestressDataSet::ShiftTendonProfile(short tendon, short strip, float shift) {
    CalcDuctOffsets(tendon, strip);
    const short first = firstSpan.Get(tendon, strip);
    const short last = lastSpan.Get(tendon, strip);
    for (short k = first; k <= last; ++k) UpdateAllowableHeights(tendon, strip, k, 1);
    for (short k = first; k <= last; ++k) {
        CheckSpanProfileCovers(tendon, strip, k, 1, 1, shift);
        AdjustParabolaHeights(tendon, strip, k);
        UpdateParabolaValue(tendon, strip, k);
    }
    for (short k = first; k <= last; ++k) {
        UpdateSpanDrapes(tendon, strip, k);
        RecalculateSpanDrapes(tendon, strip, k);
        CalcProfileCovers(tendon, strip, k);
        AdjustParabolaHeights(tendon, strip, k);
        UpdateParabolaValue(tendon, strip, k);
        UpdateSpanDrapes(tendon, strip, k);
        CalcSpanEndSlopes(tendon, strip, k);
        UpdateDrapePercentages(tendon, strip, k);
        CalcSpanEndSlopes(tendon, strip, k);
    }
    RecalculateTendonForces(tendon, strip);
    MarkForUpdate(125);
}

void InPrestressDataSet::OnTendonQuantityEdited(short tendon, short strip) {
    // The number and spacing are read back from the grids, so an edited value must be stored there
    // before this method is called.
    SetTendonQuantity(tendon, strip, tendonNumber.Get(tendon, strip), tendonSpacing.Get(tendon, strip));
    CalculateStrandForces(tendon, strip, 0);
    CalcBalancedLoads(tendon, strip);
    for (int grid : {110, 111, 112}) MarkForUpdate(grid);
}

void InPrestressDataSet::ResetTendonSpanRecords(short tendon) {
    const int strips = GetStripCount();
    const short firstFrameSpan = GetFirstFrameSpan();
    const short lastFrameSpan = GetLastFrameSpan();
    for (short s = 1; s <= strips; ++s) {
        for (short k = firstFrameSpan; k <= lastFrameSpan; ++k) {
            // A full copy is needed, because r refers to the same record and the next assignment
            // overwrites it.
            const TendonSpanRecord kept = spanRecords.Get(tendon, s, k);
            TendonSpanRecord& r = spanRecords.At(tendon, s, k);
            r = MakeDefaultTendonSpanRecord();
            r.leftTerminatingStrands = kept.leftTerminatingStrands;
            r.leftRestartingStrands = kept.leftRestartingStrands;
            r.leftTerminationLocation = kept.leftTerminationLocation;
            r.rightTerminatingStrands = kept.rightTerminatingStrands;
            r.rightTerminationLocation = kept.rightTerminationLocation;
            r.reverseCurveRadius = kept.reverseCurveRadius;
            r.stripLoadFraction = kept.stripLoadFraction;
            // Runs after the kept radius is back in the record, so it meets the old radius and not
            // that of the default record.
            SetDefaultReverseCurveRadius(tendon, s, k);
        }
        UpdateSpanStates(tendon, s, 0);
        ResetProfileTypes(tendon, s);
        // These offsets still rest on the straight lengths from before CalcDefaultDrapeLocations;
        // SetTendonDefaults works them out again with the new ones.
        CalcDuctOffsets(tendon, s);
        CalcDefaultDrapeLocations(tendon, s);
        UpdateTendonSectionLevels(tendon, s);
        // The 1 makes the allowable heights the adopted profile, which suits records that have
        // just been reset.
        SetTendonDefaults(tendon, s, 1);
        UpdateFullLengthStrands(tendon, s);
        UpdateTendonSpans(tendon, s);
        CalculateStrandForces(tendon, s, 1);
        CalcRelativeMinTendonRatio(tendon, s);
        CalculateStrandForces(tendon, s, 0);
        CalcBalancedLoads(tendon, s);
        RecalculateTendonProfile(tendon, s);
        UpdateTendonAllSpans(tendon);
    }
}
