// How a tendon follows an edited profile type, straight length or drape
// point of the drape-locations table (grid 110) and an edited allowable
// cover of the allowable-profiles table (grid 111). The edit is already
// stored; each reaction brings the moved point's section levels, its
// allowable and adopted height, the neighbouring points, the parabola and
// the drapes up to date and then recalculates the tendon (or, for a block
// edit, leaves it pending for the deferred pass).
#include <algorithm>
#include <vector>

#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonEndLevels.h"

namespace tendondrapelocationreactions {

// The strand forces of both passes, the minimum tendon ratio, the balanced
// loads, the tendon's spans and its profile; `firstPass` false leaves out
// the allowable profile's pass (the short form). A deferred edit only
// marks the tendon pending.
void FinishDrapeEdit(InPrestressDataSet& p, int defer, short tendon, short strip, bool firstPass) {
    if (defer != 0) {
        p.profileCalcState.At(tendon, strip) = 1;
        return;
    }
    if (firstPass) {
        tendonendlevels::RecalculateForces(p, tendon, strip);
    } else {
        p.CalcRelativeMinTendonRatio(tendon, strip);
        p.CalculateStrandForces(tendon, strip, 0);
        p.CalcBalancedLoads(tendon, strip);
        p.UpdateTendonAllSpans(tendon);
    }
    p.RecalculateTendonProfile(tendon, strip);
}

// The parabola, drapes, end slopes and percentages of one span.
void SpanTail(InPrestressDataSet& p, short tendon, short strip, short span) {
    p.AdjustParabolaHeights(tendon, strip, span);
    p.UpdateParabolaValue(tendon, strip, span);
    p.UpdateSpanDrapes(tendon, strip, span);
    p.CalcSpanEndSlopes(tendon, strip, span);
    p.UpdateDrapePercentages(tendon, strip, span);
}

void MarkSpanGrids(InPrestressDataSet& p) {
    for (int grid : {110, 111, 112}) p.MarkForUpdate(grid);
}

// A moved parabola end (point 2 or 4): the point keeps its cover at its new
// location, the low point goes back to the middle of the drape.
void OnStraightLengthEdited(InPrestressDataSet& p, short tendon, short strip, short span, short point) {
    if (point == 4) p.UpdateDrapeEnd(tendon, strip, span);
    p.CentreLowPoint(tendon, strip, span);
    p.UpdateAverageStripWidths(tendon, strip);
    p.UpdateTendonSectionLevels(tendon, strip);
    p.CalcAllowableHeight(tendon, strip, span, point);
    p.UpdatePointHeight(tendon, strip, span, point, 0);
    p.UpdateLowPointFromCover(tendon, strip, span);
    p.AlignAdjacentProfilePoints(tendon, strip, span, point, 0, 1);
    p.UpdateTendonSpans(tendon, strip);
    SpanTail(p, tendon, strip, span);
}

// The low points a profile type has: 3 for the parabolic types, 6 for one
// point load, 6 then 7 for two, none otherwise.
std::vector<short> LowPointsOf(short type) {
    if (type >= 0 && type <= 3) return {3};
    if (type == 5) return {6};
    if (type == 6) return {6, 7};
    return {};
}

}  // namespace tendondrapelocationreactions

void InPrestressDataSet::OnAllowableCoverEdited(int defer, short tendon, short strip, short span, short point) {
    using namespace tendondrapelocationreactions;
    CalcAllowableHeight(tendon, strip, span, point);
    AlignAdjacentProfilePoints(tendon, strip, span, point, 1, 0);
    CheckPointCover(tendon, strip, span, point, 0, 0.0f);
    CalcProfileCovers(tendon, strip, span);
    const short from = std::max<short>(static_cast<short>(span - 1), firstSpan.Get(tendon, strip));
    const short to = std::min<short>(static_cast<short>(span + 1), lastSpan.Get(tendon, strip));
    for (short s = from; s <= to; ++s) SpanTail(*this, tendon, strip, s);
    FinishDrapeEdit(*this, defer, tendon, strip, true);
    MarkSpanGrids(*this);
}

void InPrestressDataSet::OnLeftStraightLengthEdited(int defer, short tendon, short strip, short span) {
    using namespace tendondrapelocationreactions;
    OnStraightLengthEdited(*this, tendon, strip, span, 2);
    FinishDrapeEdit(*this, defer, tendon, strip, true);
    MarkSpanGrids(*this);
}

void InPrestressDataSet::OnRightStraightLengthEdited(int defer, short tendon, short strip, short span) {
    using namespace tendondrapelocationreactions;
    OnStraightLengthEdited(*this, tendon, strip, span, 4);
    FinishDrapeEdit(*this, defer, tendon, strip, true);
    // Left pending even when it was recalculated at once.
    profileCalcState.At(tendon, strip) = 1;
    MarkSpanGrids(*this);
}

void InPrestressDataSet::OnDrapeLocationEdited(int defer, short tendon, short strip, short span, short point) {
    using namespace tendondrapelocationreactions;
    UpdatePointSectionLevels(tendon, span, strip, point, 0);
    CalcAllowableHeight(tendon, strip, span, point);
    UpdatePointHeight(tendon, strip, span, point, 0);
    AlignAdjacentProfilePoints(tendon, strip, span, 2, 0, 0);
    UpdateTendonSpans(tendon, strip);
    SpanTail(*this, tendon, strip, span);
    FinishDrapeEdit(*this, defer, tendon, strip, false);
    MarkSpanGrids(*this);
}

void InPrestressDataSet::OnProfileTypeEdited(int defer, short tendon, short strip, short span) {
    using namespace tendondrapelocationreactions;
    SetAnchorSpanState(tendon, strip, span);
    SetPointLoadLocations(tendon, strip, span);
    UpdateSpanSectionLevels(tendon, strip, span);
    const short type = spanRecords.Get(tendon, strip, span).profileType;
    // Between the two parabolic types only the low point moves.
    const bool parabolaSwitch = (type == 0 && oldProfileType == 1) || (type == 1 && oldProfileType == 0);
    if (!parabolaSwitch) {
        for (short point : LowPointsOf(type)) CalcLimitHeight(tendon, strip, span, point);
        CalcAllowableCovers(tendon, strip, span);
    }
    AdjustParabolaHeights(tendon, strip, span);
    if (!parabolaSwitch) {
        for (short point : LowPointsOf(type)) SetPointToAllowableHeight(tendon, strip, span, point);
    } else if (type == 0) {
        UpdateParabolaValue(tendon, strip, span);
        TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
        r.profileHeight[2] += r.parabolaValue;
    } else {
        TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
        r.profileHeight[2] -= r.parabolaValue;
    }
    CalcProfileCovers(tendon, strip, span);
    UpdateParabolaValue(tendon, strip, span);
    if (defer == 0) {
        UpdateTendonDrapes(tendon, strip);
        CalcTendonEndSlopes(tendon, strip);
        UpdateTendonDrapePercentages(tendon, strip);
        CalculateStrandForces(tendon, strip, 1);
        CalcRelativeMinTendonRatio(tendon, strip);
        CalculateStrandForces(tendon, strip, 0);
        UpdateTendonSpans(tendon, strip);
        CalcBalancedLoads(tendon, strip);
        UpdateTendonAllSpans(tendon);
    }
    profileCalcState.At(tendon, strip) = 1;
    MarkSpanGrids(*this);
}
