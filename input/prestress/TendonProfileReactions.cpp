// How a tendon follows an edit of its adopted profile (grid 112): the other
// form of the edited point, the neighbouring points, the parabola's
// low-point shift, drapes, end slopes and percentages, then the tendon's
// recalculation (or, for a block edit, its mark for the deferred pass).
#include <algorithm>

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonCoverPrompt.h"
#include "input/prestress/TendonEndLevels.h"

namespace tendonprofilereactions {

constexpr uint32_t kShiftColour = kColourError;

// A drape percentage moves the adopted profile only, but the minimum
// tendon ratio compares it with the allowable one: both strand-force
// passes run, the allowable profile's first, then the balanced loads, the
// tendon's spans and its profile.
void FinishDrapePercentageEdit(InPrestressDataSet& p, int defer, short tendon, short strip) {
    if (defer == 0) {
        tendonendlevels::RecalculateForces(p, tendon, strip);
        p.RecalculateTendonProfile(tendon, strip);
    } else {
        p.profileCalcState.At(tendon, strip) = 1;
    }
    // Grid 90 is marked on each call here, whereas FinishProfileEdit leaves it to its chart
    // argument.
    for (int g : {110, 111, 112, 90}) p.MarkForUpdate(g);
}

}  // namespace tendonprofilereactions

// Ends the cover, height and low-point edits. With defer at 0 the strand forces come first, then
// the balanced loads, the spans and the profile; otherwise only the state is set to 1 and none of
// these steps run. The grids are marked either way.
void InPrestressDataSet::FinishProfileEdit(int defer, short tendon, short strip, bool chart) {
    if (defer == 0) {
        CalculateStrandForces(tendon, strip, 0);
        CalcBalancedLoads(tendon, strip);
        UpdateTendonAllSpans(tendon);
        RecalculateTendonProfile(tendon, strip);
    } else {
        profileCalcState.At(tendon, strip) = 1;
    }
    for (int g : {110, 111, 112}) MarkForUpdate(g);
    if (chart) MarkForUpdate(90);
}

// The range is inclusive, and one with from above to does nothing. Each span goes through all four
// steps before the next one starts.
void InPrestressDataSet::UpdateProfileSpans(short tendon, short strip, short from, short to) {
    for (short s = from; s <= to; ++s) {
        UpdateParabolaValue(tendon, strip, s);
        UpdateSpanDrapes(tendon, strip, s);
        CalcSpanEndSlopes(tendon, strip, s);
        UpdateDrapePercentages(tendon, strip, s);
    }
}

void InPrestressDataSet::UpdateNeighbourSpans(short tendon, short strip, short span) {
    // The clamp keeps the neighbours within the tendon. For a tendon over spans 1 to 4, an edit in
    // span 1 refreshes 1 and 2, and an edit in span 3 refreshes 2 to 4.
    const short from = std::max<short>(static_cast<short>(span - 1), firstSpan.Get(tendon, strip));
    const short to = std::min<short>(static_cast<short>(span + 1), lastSpan.Get(tendon, strip));
    UpdateProfileSpans(tendon, strip, from, to);
}

void InPrestressDataSet::OnDrapePercentageEdited(int defer, short tendon, short strip, short span) {
    RecalculateSpanDrapes(tendon, strip, span);
    UpdateProfileSpans(tendon, strip, span, span);
    tendonprofilereactions::FinishDrapePercentageEdit(*this, defer, tendon, strip);
}

void InPrestressDataSet::ApplyDrapePercentagesToTendon(int defer, short tendon, short strip) {
    for (short s = firstSpan.Get(tendon, strip); s <= lastSpan.Get(tendon, strip); ++s) {
        RecalculateSpanDrapes(tendon, strip, s);
        UpdateParabolaValue(tendon, strip, s);
    }
    // These three work on the whole tendon, so they wait until the loop has been through each
    // span; the closing step also runs once, not per span.
    UpdateTendonDrapes(tendon, strip);
    CalcTendonEndSlopes(tendon, strip);
    UpdateTendonDrapePercentages(tendon, strip);
    tendonprofilereactions::FinishDrapePercentageEdit(*this, defer, tendon, strip);
}

void InPrestressDataSet::OnProfileCoverEdited(int defer, short tendon, short strip, short span, short point) {
    if (coverPromptChoice == tendoncover::kSetToAllowable) {
        CheckPointCover(tendon, strip, span, point, 0, 0.0f);
    } else if (coverPromptChoice == tendoncover::kResetToPrevious) {
        CalcProfileCover(tendon, strip, span, point);
    } else {
        UpdatePointHeight(tendon, strip, span, point, 0);
        AlignAdjacentProfilePoints(tendon, strip, span, point, 0, 0);
    }
    UpdateNeighbourSpans(tendon, strip, span);
    FinishProfileEdit(defer, tendon, strip, true);
}

void InPrestressDataSet::OnProfileHeightEdited(int defer, short tendon, short strip, short span, short point) {
    if (coverPromptChoice == tendoncover::kSetToAllowable) {
        CalcProfileCover(tendon, strip, span, point);
        CheckPointCover(tendon, strip, span, point, 0, 0.0f);
    } else if (coverPromptChoice == tendoncover::kResetToPrevious) {
        // Points count from 1 and the array from 0, so point 3 is shownHeight[2]. With a datum of
        // 1000, an old height of 450 and a depth of 600, the shown height goes back to 850. This
        // is done before ApplyAdoptedHeight so that the restored value is in place.
        if (point >= 1 && point <= 7) {
            TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
            r.shownHeight[point - 1] = r.profileHeightDatum + (oldProfileHeight - GetSpanMaxDepth(span));
        }
        ApplyAdoptedHeight(tendon, strip, span, point);
        UpdatePointHeight(tendon, strip, span, point, 0);
        CheckPointCover(tendon, strip, span, point, 0, 0.0f);
    } else {
        AlignAdjacentProfilePoints(tendon, strip, span, point, 0, 0);
    }
    UpdateNeighbourSpans(tendon, strip, span);
    FinishProfileEdit(defer, tendon, strip, true);
}

// The low point's height includes the offset, so the old offset is taken off and the newly solved
// one added. A height of 120 with an old offset of 15 and a new one of 18 gives 120 - 15 + 18 =
// 123 before rounding. Left in, the old offset would count along with the new one.
void InPrestressDataSet::OnLowPointOffsetChanged(int defer, short tendon, short strip, short span, float oldOffset) {
    const float before = spanRecords.Get(tendon, strip, span).profileHeight[2];
    spanRecords.At(tendon, strip, span).profileHeight[2] = before - oldOffset;
    UpdateParabolaValueIterated(tendon, strip, span);
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    r.profileHeight[2] = r.profileHeight[2] + r.parabolaValue;
    RoundProfileHeight(tendon, strip, span, 3);
    // Rounding may have moved the height, so the parabola value is worked out again from the
    // rounded one, and the cover after it.
    UpdateParabolaValue(tendon, strip, span);
    CalcProfileCover(tendon, strip, span, 3);
    // The comparison uses the rounded height against the one on entry, so a shift that rounds away
    // is not highlighted.
    if (spanRecords.Get(tendon, strip, span).profileHeight[2] != before && itemList) {
        const int row = ToTendonSpan(tendon, strip, span);
        itemList->HighlightCells(112, row, 5, row, 5, tendonprofilereactions::kShiftColour, 0,
                                 GetTendonRow(tendon, strip));
    }
    // The rest of the sequence in UpdateProfileSpans; its first step, UpdateParabolaValue, has
    // already run above.
    UpdateSpanDrapes(tendon, strip, span);
    CalcSpanEndSlopes(tendon, strip, span);
    UpdateDrapePercentages(tendon, strip, span);
    FinishProfileEdit(defer, tendon, strip, false);
}
