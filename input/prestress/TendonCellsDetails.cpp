// The Details grid (113, transposed: its six rows are the detail items of
// the tendon and strip chosen in the tendon table, in one value column) and
// the Jacking Sequence grid (116: the four stressing stages of the tendon).
#include "document/ColoredCellList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

namespace tendoncellsdetails {

constexpr short kDetailPretensioned = 2;
constexpr uint32_t kJackingChangedColour = kColourError;

bool IsUnbonded(const InPrestressDataSet& p) {
    FrameDataSets* sets = p.GetDataSets();
    const InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    return general && general->bonded == 'N';
}

}  // namespace tendoncellsdetails

// ---------------------------------------------------------------- Details (113)

bool InPrestressDataSet::GetDetailCellPointer(CellValueRef& value, int field, int record, short t, short s) {
    if (field < 0) return false;
    switch (record) {
    case 0: value = CellValueRef(&reverseCurve.At(t, s, 1)); break;
    case 1: value = CellValueRef(&reverseCurve.At(t, s, 2)); break;
    case 2: value = CellValueRef(&jackingForcePercent.At(t, s)); break;
    case 3: value = CellValueRef(&includeSecondaryEffects.At(t)); break;
    case 4: value = CellValueRef(&externalTendon.At(t)); break;
    case 5: value = CellValueRef(&groutedAtTransfer.At(t)); break;
    default: return false;
    }
    return true;
}

int InPrestressDataSet::GetDetailCellState(int field, int record, short t, short) {
    if (field > 0) return 3;
    const bool pretensioned = prestressType.Get(t) == tendoncellsdetails::kDetailPretensioned;
    switch (record) {
    case 4: return pretensioned ? 2 : 0;
    case 5: return pretensioned || tendoncellsdetails::IsUnbonded(*this) ? 2 : 0;
    default: return record >= 0 && record <= 5 ? 0 : 3;
    }
}

bool InPrestressDataSet::IsDetailValueValid(int field, int record, short, short) {
    return field == 0 && record >= 0 && record <= 5;
}

bool InPrestressDataSet::OnDetailValueChanged(int field, int record, int, short t, short s) {
    if (field != 0) return false;
    switch (record) {
    case 0:
    case 1:
        // The reverse curve at an anchorage at the frame's end moves the
        // drape boundary of the end span, which is re-profiled. The Details
        // grid has no pass after a block edit, so the profile is
        // recalculated for deferred edits too.
        if (record == 0) ReprofileLeftAnchorageSpan(t, s, 0);
        else ReprofileRightAnchorageSpan(t, s, 0);
        RecalculateTendonProfile(t, s);
        MarkForUpdate(110);
        MarkForUpdate(111);
        MarkForUpdate(112);
        return true;
    case 2:
        RecalculateTendonForces(t, s);
        RecalculateTendonProfile(t, s);
        MarkForUpdate(125);
        return true;
    case 3:
    case 4:
    case 5: return true;
    default: return false;
    }
}

// ---------------------------------------------------------------- Jacking Sequence (116)

bool InPrestressDataSet::GetJackingCellPointer(CellValueRef& value, int field, int record, short t, short) {
    if (field < 0 || field > 2 || record < 0 || record > 3) return false;
    value = CellValueRef(&jackingSequence.At(t, 4 + 3 * record + field));
    return true;
}

int InPrestressDataSet::GetJackingCellState(int field, int record, short, short) {
    return field >= 0 && field <= 2 && record >= 0 && record <= 3 ? 0 : 3;
}

bool InPrestressDataSet::IsJackingValueValid(int field, int record, short, short) {
    return field >= 0 && field <= 2 && record >= 0 && record <= 3;
}

bool InPrestressDataSet::OnJackingValueChanged(int field, int record, int, short t, short s) {
    if (field < 0 || field > 2 || record < 0 || record > 3) return false;
    if (field != 2) return true;
    // A stage's concrete strength sets its stressing time.
    SetStageStressingTime(t, record);
    UpdateMaxStressingStrength();
    if (highlightChanges == 1 && itemList)
        itemList->HighlightCells(116, record, 1, record, 1, tendoncellsdetails::kJackingChangedColour, 0,
                                 GetTendonRow(t, s), 0, true);
    MarkForUpdate(116);
    return true;
}
