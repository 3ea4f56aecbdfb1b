// The tendon table (grid 16): one row per tendon and design strip. Fields 0
// to 3 are per tendon (both strip rows show the same value); the others per
// tendon and strip. Which cell holds what, its state, which values it takes
// and what a change sets off; the anchorage checks that follow an edited
// anchorage column or distance.
#include "document/ColoredCellList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonFrameGeometry.h"

namespace tendoncellsgrid16 {

// These members answer the grid for one cell, and all of them switch on the same field number, so
// a new column has to be added to each. GetTendonCellPointer hands out a reference into the data
// set's own arrays. The validity test takes no value of its own and reads those arrays, so an edit
// has to be stored before it is tested. OnTendonValueChanged then carries the accepted value on to
// dependent choices, anchorages, forces, profile and views, either at once or, when deferred,
// partly by setting flags for later.
constexpr short kCellSteelStrand = 0, kCellSteelBar = 1, kCellSteelWire = 2;
constexpr short kCellMonoStrand = 0, kCellMultiStrand = 1, kCellPretensioned = 2;
constexpr int kTendonTableLastField = 19;

// A missing data set counts as bonded; with one present, every character other than 'Y' counts as
// unbonded.
bool IsBonded(const InPrestressDataSet& p) {
    FrameDataSets* sets = p.GetDataSets();
    const InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    return !general || general->bonded == 'Y';
}

const InSpansDataSet* Spans(const InPrestressDataSet& p) {
    FrameDataSets* sets = p.GetDataSets();
    return sets ? sets->GetSpansDataSet() : nullptr;
}

// Whether a steel type goes with a prestress type: a bar only as a
// MonoStrand tendon, wire never as one.
bool SteelFitsPrestressType(short steel, short prestress) {
    if (steel == kCellSteelBar) return prestress == kCellMonoStrand;
    if (steel == kCellSteelWire) return prestress != kCellMonoStrand;
    return true;
}

// The anchorage class (4 or 1) of a steel type and of a prestress type.
int SteelClass(short steel, short prestress, bool bonded) {
    // For example, a bonded MultiStrand strand tendon is class 4, and the same tendon unbonded or
    // pretensioned is class 1. Callers compare the class before and after an edit, so only a
    // difference matters.
    if (steel == kCellSteelStrand) return bonded && prestress != kCellPretensioned ? 4 : 1;
    if (steel == kCellSteelWire) return prestress == kCellMultiStrand ? 4 : 1;
    return 1;
}

int PrestressClass(short prestress, bool bonded) {
    return (prestress == kCellMonoStrand || prestress == kCellMultiStrand) && bonded ? 4 : 1;
}

void MarkViews(InPrestressDataSet& p, std::initializer_list<int> ids) {
    for (int id : ids) p.MarkForUpdate(id);
}

}  // namespace tendoncellsgrid16

// The steel, diameter, orientation and prestress type are indexed by tendon alone, so an edit in
// either strip row changes both. The record number is not used; the caller supplies tendon and
// strip.
bool InPrestressDataSet::GetTendonCellPointer(CellValueRef& value, int field, int, short t, short s) {
    switch (field) {
    case 0: value = CellValueRef(&profileOrientation.At(t)); break;
    case 1: value = CellValueRef(&steelType.At(t)); break;
    case 2: value = CellValueRef(&steelDiameter.At(t)); break;
    case 3: value = CellValueRef(&prestressType.At(t)); break;
    case 4: value = CellValueRef(&anchorageSize.At(t, s)); break;
    case 5: value = CellValueRef(&strandCount.At(t, s)); break;
    case 6: value = CellValueRef(&tendonNumber.At(t, s)); break;
    case 7: value = CellValueRef(&tendonSpacing.At(t, s)); break;
    case 8: value = CellValueRef(&topCover.At(t, s)); break;
    case 9: value = CellValueRef(&bottomCover.At(t, s)); break;
    case 10: value = CellValueRef(&leftAnchorageColumn.At(t, s)); break;
    case 11: value = CellValueRef(&leftAnchorageDistance.At(t, s)); break;
    case 12: value = CellValueRef(&leftAnchorageType.At(t, s)); break;
    // The coupler's third index is the end: 0 for left here, 1 for right in field 17.
    case 13: value = CellValueRef(&coupler.At(t, s, 0)); break;
    case 14: value = CellValueRef(&rightAnchorageColumn.At(t, s)); break;
    case 15: value = CellValueRef(&rightAnchorageDistance.At(t, s)); break;
    case 16: value = CellValueRef(&rightAnchorageType.At(t, s)); break;
    case 17: value = CellValueRef(&coupler.At(t, s, 1)); break;
    case 18: value = CellValueRef(&stackedTendons.At(t, s)); break;
    case 19:
        // The length is derived from the two anchorage positions each time the cell is fetched, so
        // whatever was stored in tendonLength before is overwritten.
        tendonLength.At(t, s) = rightAnchoragePosition.Get(t, s) - leftAnchoragePosition.Get(t, s);
        value = CellValueRef(&tendonLength.At(t, s));
        break;
    default: return false;
    }
    return true;
}

// State 0 is open for editing, 2 is closed, 1 marks the calculated length and 3 a field outside
// the table.
int InPrestressDataSet::GetTendonCellState(int field, int, short t, short s) {
    using namespace tendoncellsgrid16;
    const bool bonded = IsBonded(*this);
    const short steel = steelType.Get(t);
    const short prestress = prestressType.Get(t);
    auto couplerState = [&](bool rightEnd) {
        const short extent = tendonExtent.Get(t, s);
        // Extent 2 has the right end inside, 3 the left end and 4 both, so with extent 2 only the
        // field 17 coupler can open.
        const bool endInside = rightEnd ? (extent == 2 || extent == 4) : (extent == 3 || extent == 4);
        const short type = rightEnd ? rightAnchorageType.Get(t, s) : leftAnchorageType.Get(t, s);
        // A coupler needs a second tendon to join. In a bonded frame anchorage type 1 also closes
        // the cell, which is why a change to that type resets the coupler to 'N'.
        const bool open = tendonCount > 1 && prestress != kCellPretensioned && endInside && (!bonded || type != 1);
        return open ? 0 : 2;
    };
    switch (field) {
    // The prestress type is shared by both strips and edited in the first strip's row only. A bar
    // fits MonoStrand alone, so there is nothing to choose.
    case 3: return steel == kCellSteelBar || s == 2 ? 2 : 0;
    case 4:
    case 5: return steel == kCellSteelBar || prestress == kCellPretensioned || (!bonded && prestress == kCellMonoStrand) ? 2 : 0;
    // Number and spacing exclude each other: a spacing of 500 closes the number cell until the
    // spacing is set back to 0. With both at 0, both cells are open.
    case 6: return tendonSpacing.Get(t, s) != 0.0f ? 2 : 0;
    case 7: return tendonNumber.Get(t, s) != 0.0f ? 2 : 0;
    case 8: return profileOrientation.Get(t) == 3 ? 2 : 0;
    case 9: return profileOrientation.Get(t) == 2 ? 2 : 0;
    case 13: return couplerState(false);
    case 17: return couplerState(true);
    case 19: return 1;
    default: return field >= 0 && field <= kTendonTableLastField ? 0 : 3;
    }
}

bool InPrestressDataSet::IsTendonValueValid(int field, int, short t, short s) {
    using namespace tendoncellsgrid16;
    const short left = leftAnchorageColumn.Get(t, s);
    const short right = rightAnchorageColumn.Get(t, s);
    const InSpansDataSet* spans = Spans(*this);
    // Without spans the count is 0, which still lets columns 0 and 1 through the range tests
    // below.
    const int columnCount = spans ? spans->GetSupportCount() : 0;
    // Anchorage positions: the reference column line along the frame plus
    // the distance from it; the anchorages keep at least 100 mm apart.
    auto anchoragesApart = [&]() {
        // With reference lines at 0 and 8000 and distances of 200 and -7700, the anchorages lie at
        // 200 and 300 and just pass; -7701 would fail.
        const double leftX = static_cast<double>(TendonSpanStart(left)) + leftAnchorageDistance.Get(t, s);
        const double rightX = static_cast<double>(TendonSpanStart(right)) + rightAnchorageDistance.Get(t, s);
        return leftX <= rightX - 100.0;
    };
    switch (field) {
    case 1: return SteelFitsPrestressType(steelType.Get(t), prestressType.Get(t));
    case 3:
        // Pretensioning is accepted in a bonded frame only, whatever the steel.
        if (prestressType.Get(t) == kCellPretensioned && !IsBonded(*this)) return false;
        return SteelFitsPrestressType(steelType.Get(t), prestressType.Get(t));
    // Zero must stay valid, because clearing one of number and spacing is how the other cell is
    // opened again.
    case 6: return tendonNumber.Get(t, s) >= 0.0f;
    case 7: return tendonSpacing.Get(t, s) >= 0.0f;
    case 8: return topCover.Get(t, s) >= 18.0f;
    case 9: return bottomCover.Get(t, s) >= 18.0f;
    // The edited column's range is tested first, so TendonSpanStart is not asked for an edited
    // column outside it. With 4 supports the accepted columns are 0 to 5.
    case 10: return left >= 0 && left <= right && left <= columnCount + 1 && anchoragesApart();
    case 14: return right >= 0 && left <= right && right <= columnCount + 1 && anchoragesApart();
    case 11:
    case 15: return anchoragesApart();
    case 12:
    // At least one end has to keep type 0: left 1 with right 0 passes, left 1 with right 2 is
    // refused.
    case 16: return leftAnchorageType.Get(t, s) == 0 || rightAnchorageType.Get(t, s) == 0;
    default: return field >= 0 && field <= kTendonTableLastField;
    }
}

bool InPrestressDataSet::OnTendonValueChanged(int field, int record, int deferred, short t, short s) {
    using namespace tendoncellsgrid16;
    const bool bonded = IsBonded(*this);
    short previous = 0;
    // Without an old index the callers below take the present value as the old one, so the classes
    // compare equal and no anchorage type is reset.
    const bool hasPrevious = GetOldIndex(&previous);
    auto recalculate = [&]() {
        if (deferred) SetProfileStale(t, s, 1);
        else RecalculateTendonProfile(t, s);
    };
    switch (field) {
    case 0:
        ResetTendonSpanRecords(t);
        MarkViews(*this, {110, 111, 112});
        SetProfileTypeChoices(record);
        return true;
    case 1: {
        const short prestress = prestressType.Get(t);
        const short now = steelType.Get(t);
        const short before = hasPrevious ? previous : now;
        // In a bonded MonoStrand tendon, going from strand to bar changes the class from 4 to 1
        // and resets the types; in a bonded MultiStrand tendon, strand to wire stays at 4 and
        // keeps them.
        if (SteelClass(before, prestress, bonded) != SteelClass(now, prestress, bonded))
            ResetUnavailableAnchorageTypes(t);
        ApplySteelTypeChange(t);
        MarkViews(*this, {16, 110, 111, 112, 113});
        BuildTendonRowChoices(record);
        return true;
    }
    case 2:
        ApplySteelDiameterChange(t);
        MarkViews(*this, {16, 110, 111, 112, 113});
        return true;
    case 3: {
        const short now = prestressType.Get(t);
        const short before = hasPrevious ? previous : now;
        if (PrestressClass(before, bonded) != PrestressClass(now, bonded)) ResetUnavailableAnchorageTypes(t);
        ApplyPrestressTypeChange(t);
        // The coupler cells of a pretensioned tendon are closed, so a coupler left set could no
        // longer be removed by the user. Both strips are cleared because the type applies to the
        // whole tendon.
        if (prestressType.Get(t) == kCellPretensioned) {
            const int strips = GetStripCount();
            for (short k = 1; k <= strips && k <= 2; ++k) {
                coupler.At(t, k, 0) = 'N';
                coupler.At(t, k, 1) = 'N';
            }
        }
        MarkViews(*this, {16, 110, 111, 112, 113});
        BuildAnchorageSizeChoices(record);
        return true;
    }
    case 4:
        ApplyAnchorageSizeChange(t, s);
        MarkViews(*this, {16, 110, 111, 112});
        // The strand counts on offer are those of the chosen anchorage, so this list is rebuilt
        // from the new anchorageSize.
        BuildStrandCountChoices(record);
        return true;
    case 5:
        ApplyStrandCountChange(t, s);
        MarkViews(*this, {110, 111, 112});
        return true;
    case 6:
    case 7:
        OnTendonQuantityEdited(t, s);
        // A value of 0 opens the other quantity's cell, so the table itself has to be redrawn too.
        if ((field == 6 ? tendonNumber.Get(t, s) : tendonSpacing.Get(t, s)) == 0.0f) MarkForUpdate(16);
        MarkViews(*this, {110, 111, 112});
        return true;
    case 8:
    case 9:
        if (field == 8) OnTopCoverChanged(t, s);
        else OnBottomCoverChanged(t, s);
        recalculate();
        MarkViews(*this, {110, 111, 112, 90});
        return true;
    case 10:
    case 11:
    case 14:
    case 15: {
        const bool leftEnd = field == 10 || field == 11;
        // When deferred, only the edited end is flagged for a later check, and the views are left
        // unmarked.
        if (deferred) {
            if (leftEnd) SetCheckLeftAnchorage(t, s, 1);
            else SetCheckRightAnchorage(t, s, 1);
            return true;
        }
        if (leftEnd) CheckLeftAnchorage(0, t, s);
        else CheckRightAnchorage(0, t, s);
        MarkViews(*this, {110, 111, 112});
        return true;
    }
    case 12:
    case 16: {
        const bool leftEnd = field == 12;
        const short type = leftEnd ? leftAnchorageType.Get(t, s) : rightAnchorageType.Get(t, s);
        if (type != 0) {
            const InSpansDataSet* spans = Spans(*this);
            const int n = spans ? spans->numOfSpans : 0;
            // Record 0 is always included and the record after the last span only with a right
            // cantilever: 3 spans give records 0 to 3, or 0 to 4.
            const int last = spans && spans->rightCantilever ? n + 1 : n;
            for (int k = 0; k <= last; ++k) {
                TendonSpanRecord& r = spanRecords.At(t, s, k);
                if (leftEnd) {
                    r.leftTerminatingStrands = 0;
                    r.leftRestartingStrands = 0;
                    r.leftTerminationLocation = 0.0f;
                } else {
                    r.leftRestartingStrands = 0;
                    r.rightTerminatingStrands = 0;
                    r.rightTerminationLocation = 0.0f;
                }
            }
            // This follows the loop because the per-span strand numbers have just been cleared.
            UpdateFullLengthStrands(t, s);
        }
        if (bonded && type == 1) coupler.At(t, s, leftEnd ? 0 : 1) = 'N';
        // Deferred edits only mark the profile stale; otherwise the forces are recalculated before
        // the profile.
        if (deferred) {
            SetProfileStale(t, s, 1);
        } else {
            RecalculateTendonForces(t, s);
            RecalculateTendonProfile(t, s);
        }
        MarkViews(*this, {110, 111, 112});
        return true;
    }
    case 13:
    case 17:
    case 18:
    // These fields set nothing off here but still count as handled; false is kept for unknown
    // fields.
    case 19: return true;
    default: return false;
    }
}

