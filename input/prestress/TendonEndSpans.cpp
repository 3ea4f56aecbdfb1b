// Where the drape section of a span ends when the tendon's end changes:
// the reverse curve at an anchorage at the frame's end decides whether the
// drape starts at the tendon's end or at the span's end; a changed column,
// transverse beam or drop panel moves the drape ends beside its support;
// a reverse curve switched at an anchorage re-profiles the end span with
// its end points kept against the concrete. Also the balanced-load
// iteration's step back to the allowable heights.
#include <algorithm>

#include "defaults/items/DefPrestress.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonEndLevels.h"

namespace tendonendspans {

// These values share one numbering with a record's drapeTo, so the kind of a changed support can
// be compared with it directly. A drapeTo of 3203 reacts to all three kinds.
constexpr int kColumnFaces = 3204;
constexpr int kBeamFaces = 3205;
constexpr int kDropPanels = 3206;

// Highlights a cell of a span grid when the span lies on the tendon.
void HighlightOnTendon(InPrestressDataSet& p, int grid, short tendon, short strip, short span, int field) {
    // A span outside the tendon's first and last span is passed over silently, so callers need not
    // check.
    if (span < p.firstSpan.Get(tendon, strip) || span > p.lastSpan.Get(tendon, strip)) return;
    p.HighlightTendonCell(grid, tendon, strip, span, field);
}

// The heights of the moved drape end (point 2 or 4) and of the low points
// after the drape section changed.
void RefitDrapeEnd(InPrestressDataSet& p, short tendon, short strip, short span, short point) {
    // Expects the new leftStraightLength or drapeEnd to be in the record already. Load locations,
    // section levels and duct offsets are refreshed first, because the covers and heights below
    // are worked out from them.
    p.SetPointLoadLocations(tendon, strip, span);
    p.UpdateSpanSectionLevels(tendon, strip, span);
    p.CalcSpanDuctOffsets(tendon, strip, span);
    // Point 2 copies from index 0 (point 1) and point 4 from index 4 (point 5), so that end
    // point's allowable height must be current.
    TendonSpanRecord& r = p.spanRecords.At(tendon, strip, span);
    // The drape end takes the allowable height of the span's end.
    r.limitHeight[point - 1] = r.limitHeight[point == 2 ? 0 : 4];
    // The allowable cover follows the height just copied; the profile height comes next and the
    // low point last.
    p.CalcAllowableCover(tendon, strip, span, point);
    p.UpdatePointHeight(tendon, strip, span, point, 0);
    p.UpdateLowPointFromCover(tendon, strip, span);
}

// Types 0 and 1 refresh point 3, type 5 refreshes point 6, and type 6 refreshes points 6 and 7.
// Types 2, 3 and 4 are left alone. With align set, the neighbouring points are aligned right after
// each update.
void UpdateLowPoints(InPrestressDataSet& p, short tendon, short strip, short span, bool align) {
    const short type = p.spanRecords.Get(tendon, strip, span).profileType;
    auto update = [&](short point) {
        p.UpdatePointHeight(tendon, strip, span, point, 0);
        if (align) p.AlignAdjacentProfilePoints(tendon, strip, span, point, 0, 1);
    };
    if (type == 0 || type == 1) update(3);
    if (type == 5 || type == 6) update(6);
    if (type == 6) update(7);
}

// "Face of Columns if exist" (0) and "Face of Transverse beams if exist"
// (1) of the design code's prestress defaults.
bool DrapesToFaces(InPrestressDataSet& p, int which) {
    // A missing item list, a missing item or one of another class all count as "no", as does any
    // setting other than 'Y'.
    CGridDataItemList* list = p.GetItemList();
    auto* defaults = dynamic_cast<DefPrestress*>(list ? list->GetItem(18, 0) : nullptr);
    return defaults && defaults->drapeToFaces.Get(which) == 'Y';
}

}  // namespace tendonendspans

void InPrestressDataSet::ApplyEndReverseCurve(short tendon, short strip, short span, short end) {
    using namespace tendonendspans;
    const InSpansDataSet* spans = GetSpans();
    const short n = spans ? spans->numOfSpans : 0;
    // Acts at the frame's ends alone: end 0 needs span 1 and end 1 needs the last regular span.
    // Other combinations change no drape but still reach the force calculation at the bottom.
    if (end == 0 && span == 1) {
        TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
        // The reverse curve keeps the drape from starting outside the span: an anchorage at -200
        // gives a straight length of 0 with 'Y' and -200 without. An anchorage inside the span,
        // say at 500, gives 500 either way.
        if (reverseCurve.Get(tendon, strip, 1) == 'Y') r.leftStraightLength = std::max(0.0f, r.leftAnchorageInSpan);
        else r.leftStraightLength = r.leftAnchorageInSpan;
        RefitDrapeEnd(*this, tendon, strip, span, 2);
        AlignAdjacentProfilePoints(tendon, strip, span, 1, 1, 1);
        AlignAdjacentProfilePoints(tendon, strip, span, 1, 0, 1);
        UpdateLowPoints(*this, tendon, strip, span, true);
        HighlightOnTendon(*this, 110, tendon, strip, span, 1);
        HighlightOnTendon(*this, 111, tendon, strip, span, 1);
        HighlightOnTendon(*this, 112, tendon, strip, span, 3);
    } else if (end == 1 && span == n) {
        TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
        const float length = TendonSpanLength(span);
        // Mirror of the left end: in a span of 8000 with the anchorage at 8200, the drape ends at
        // 8000 with 'Y' and at 8200 without.
        if (reverseCurve.Get(tendon, strip, 2) == 'Y') r.drapeEnd = std::min(length, r.rightAnchorageInSpan);
        else r.drapeEnd = r.rightAnchorageInSpan;
        // Kept as the rest of the span beyond drapeEnd, so both must change together: 0 or -200 in
        // the case above.
        r.rightStraightLength = length - r.drapeEnd;
        RefitDrapeEnd(*this, tendon, strip, span, 4);
        AlignAdjacentProfilePoints(tendon, strip, span, 5, 1, 1);
        AlignAdjacentProfilePoints(tendon, strip, span, 5, 0, 1);
        UpdateLowPoints(*this, tendon, strip, span, false);
        HighlightOnTendon(*this, 110, tendon, strip, span, 3);
        HighlightOnTendon(*this, 111, tendon, strip, span, 3);
        HighlightOnTendon(*this, 112, tendon, strip, span, 7);
    }
    // The forces depend on the heights and drape ends set above, so they come last, and the grid
    // is marked once they are current.
    tendonendlevels::RecalculateForces(*this, tendon, strip);
    MarkForUpdate(125);
}

bool InPrestressDataSet::UpdateSupportDrapeLimits(short tendon, short strip, short span, short support, int kind,
                                                  short sides) {
    using namespace tendonendspans;
    const InSpansDataSet* spans = GetSpans();
    if (!spans) return false;
    const short n = spans->numOfSpans;
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const short type = r.profileType;
    // Types 0 to 3, 5 and 6 go on. False tells the caller that this span was not changed.
    if (type > 3 && type != 5 && type != 6) return false;
    // The anchorages are the widest possible drape section and the starting point for the limits.
    // Support numbers run one ahead at the right: span 2 lies between supports 2 and 3.
    float left = r.leftAnchorageInSpan, right = r.rightAnchorageInSpan;
    const short leftColumn = span, rightColumn = static_cast<short>(span + 1);
    switch (r.drapeTo) {
        case 3203:
            if (kind == kDropPanels) {
                CalcDropPanelDrapeLimits(strip, span, leftColumn, rightColumn, &left, &right);
            } else if (kind == kColumnFaces || kind == kBeamFaces) {
                // With drapeTo 3203, column and beam faces count only if the prestress defaults
                // ask for them; drop panels need no such setting.
                if (!DrapesToFaces(*this, kind == kColumnFaces ? 0 : 1)) return false;
                float a = 0.0f, b = 0.0f;
                if (kind == kColumnFaces) GetDrapeLimits(strip, span, leftColumn, rightColumn, &a, &b);
                else CalcTransverseBeamDrapeLimits(span, leftColumn, rightColumn, &a, &b);
                // The faces can only shorten the section here: anchorages at 300 and 8000 with
                // faces at 200 and 7800 give 300 and 7800.
                left = std::max(left, a);
                right = std::min(right, b);
            } else {
                return false;
            }
            break;
        case kColumnFaces:
        case kBeamFaces:
        case kDropPanels:
            // A span tied to one kind of support ignores changes to the other kinds.
            if (kind != r.drapeTo) return false;
            if (kind == kColumnFaces) GetDrapeLimits(strip, span, leftColumn, rightColumn, &left, &right);
            else if (kind == kBeamFaces) CalcTransverseBeamDrapeLimits(span, leftColumn, rightColumn, &left, &right);
            else CalcDropPanelDrapeLimits(strip, span, leftColumn, rightColumn, &left, &right);
            break;
        default: return false;
    }
    TendonSpanRecord& q = spanRecords.At(tendon, strip, span);
    const float length = TendonSpanLength(span);
    const short first = firstSpan.Get(tendon, strip), last = lastSpan.Get(tendon, strip);
    const short extent = tendonExtent.Get(tendon, strip);
    // A limit exactly at the span's end means nothing shortened the drape there, so without a
    // reverse curve it runs on to the anchorage, even beyond the span.
    if (span == last && reverseCurve.Get(tendon, strip, 2) == 'N' && right == length && right != 0.0f)
        right = q.rightAnchorageInSpan;
    // A limit lying before the tendon's own start is replaced by the stored value, which the
    // comparison further down then sees as no change. With the anchorage 1000 into the span, a
    // limit of 300 is dropped this way.
    if (span == first && (extent == 3 || extent == 4) &&
        left < leftAnchoragePosition.Get(tendon, strip) - TendonSpanStart(span))
        left = q.leftStraightLength;
    // The same at the right end, where a limit beyond the anchorage falls back to the stored
    // drapeEnd.
    if (span == last && (extent == 2 || extent == 4) &&
        right > rightAnchoragePosition.Get(tendon, strip) - TendonSpanStart(span))
        right = q.drapeEnd;

    short aligned = 0;
    // Picks which end of the span touches the changed support. For support 2, span 1 moves its
    // right end, span 2 its left end, and span 3 returns false. Sides 0 admits both spans, 1 the
    // one before and 2 the one after. The outermost supports have a span on their outer side only
    // with a cantilever.
    const bool before = span == support - 1 && (sides == 0 || sides == 1) && (support >= 2 || (support == 1 && spans->leftCantilever));
    const bool after = !before && span == support && (sides == 0 || sides == 2) &&
                       (support != n + 1 || spans->rightCantilever);
    if (before) {
        // An unchanged drape end stops here, before anything is highlighted or recalculated.
        if (q.drapeEnd == right) return false;
        q.drapeEnd = right;
        q.rightStraightLength = length - right;
        HighlightOnTendon(*this, 110, tendon, strip, span, 3);
        UpdateDrapeEnd(tendon, strip, span);
        CentreLowPoint(tendon, strip, span);
        // The strip widths and section levels are renewed before the allowable height of the moved
        // point, then its profile height, then the low point, each step building on the ones
        // before.
        UpdateAverageStripWidths(tendon, strip);
        UpdateTendonSectionLevels(tendon, strip);
        CalcAllowableHeight(tendon, strip, span, 4);
        UpdatePointHeight(tendon, strip, span, 4, 0);
        UpdateLowPointFromCover(tendon, strip, span);
        // The end point over the changed support, 5 for the right end and 1 for the left, is where
        // the alignment below starts.
        aligned = 5;
    } else if (after) {
        if (q.leftStraightLength == left) return false;
        q.leftStraightLength = left;
        HighlightOnTendon(*this, 110, tendon, strip, span, 1);
        CentreLowPoint(tendon, strip, span);
        UpdateAverageStripWidths(tendon, strip);
        UpdateTendonSectionLevels(tendon, strip);
        CalcAllowableHeight(tendon, strip, span, 2);
        UpdatePointHeight(tendon, strip, span, 2, 0);
        UpdateLowPointFromCover(tendon, strip, span);
        aligned = 1;
    } else {
        return false;
    }
    AlignAdjacentProfilePoints(tendon, strip, span, aligned, 0, 0);
    UpdateTendonSpans(tendon, strip);
    // From here on the span's derived values follow its final heights: parabola, drapes, end
    // slopes and percentages, then the forces.
    AdjustParabolaHeights(tendon, strip, span);
    UpdateParabolaValue(tendon, strip, span);
    UpdateSpanDrapes(tendon, strip, span);
    CalcSpanEndSlopes(tendon, strip, span);
    UpdateDrapePercentages(tendon, strip, span);
    CalculateStrandForces(tendon, strip, 1);
    // The ratio has to sit between the two strand force passes, the same order as in
    // RecalculateForces.
    CalcRelativeMinTendonRatio(tendon, strip);
    CalculateStrandForces(tendon, strip, 0);
    CalcBalancedLoads(tendon, strip);
    profileCalcState.At(tendon, strip) = 1;
    return true;
}

void InPrestressDataSet::ReloadAllowableHeights(short tendon, short strip, short recalc, short copy, int) {
    // The two switches work independently: recalc 1 runs the strand force pass, copy 1 resets the
    // heights, and either may be used alone.
    if (recalc == 1) CalculateStrandForces(tendon, strip, 0);
    if (copy != 1) return;
    for (short k = firstSpan.Get(tendon, strip); k <= lastSpan.Get(tendon, strip); ++k) {
        TendonSpanRecord& r = spanRecords.At(tendon, strip, k);
        for (int i : {0, 1, 3, 4}) r.profileHeight[i] = r.limitHeight[i];
        const short type = r.profileType;
        // The low point of types 0 to 3 is set off from its allowable height by the adjusted
        // parabola value: 60 with a value of 4 becomes 64.
        if (type < 4) r.profileHeight[2] = r.limitHeight[2] + r.adjustedParabolaValue;
        if (type == 5 || type == 6) {
            r.profileHeight[5] = r.limitHeight[5];
            // Points 6 and 7 are rounded here, while points 1 to 5 take their values as they are.
            RoundProfileHeight(tendon, strip, k, 6);
        }
        if (type == 6) {
            spanRecords.At(tendon, strip, k).profileHeight[6] = spanRecords.Get(tendon, strip, k).limitHeight[6];
            RoundProfileHeight(tendon, strip, k, 7);
        }
    }
}

// ---------------------------------------------------------------- reverse curve at an anchorage

void InPrestressDataSet::ReprofileAnchorageSpan(short tendon, short strip, bool left) {
    using namespace tendonendlevels;
    const InSpansDataSet* spans = GetSpans();
    if (!spans) return;
    const short extent = tendonExtent.Get(tendon, strip);
    // The right side works on the tendon's last span, which the test below also requires to be the
    // frame's last span.
    const short e = left ? 1 : lastSpan.Get(tendon, strip);
    const TendonSpanRecord& r0 = spanRecords.Get(tendon, strip, e);
    // Continues only if the tendon reaches a frame end without a cantilever, the straight section
    // there is shorter than 0.1, and the extent is 1, or 2 for the left end and 3 for the right.
    // Otherwise nothing is touched.
    if (left) {
        if (spans->leftCantilever || firstSpan.Get(tendon, strip) != 1 || r0.leftStraightLength >= 0.1f ||
            (extent != 1 && extent != 2))
            return;
    } else {
        if (spans->rightCantilever || e != spans->numOfSpans || r0.rightStraightLength >= 0.1f ||
            (extent != 1 && extent != 3))
            return;
    }
    // Point 2 keeps its distance from the concrete at the left end only.
    const EndPointDistances kept = TakeEndDistances(r0, left, false);
    // Both snapshots must be taken before ApplyEndReverseCurve, which rewrites the heights and
    // levels they are measured from.
    const LowPointCover low = TakeLowPointCover(*this, tendon, strip, e);
    ApplyEndReverseCurve(tendon, strip, e, left ? 0 : 1);
    TendonSpanRecord& r = spanRecords.At(tendon, strip, e);
    // For these types the low point goes midway between the drape ends: a drape from 500 to 8000
    // puts it at 4250.
    if (r.profileType == 0 || r.profileType == 2 || r.profileType == 3)
        r.lowPointLocation = r.leftStraightLength + (r.drapeEnd - r.leftStraightLength) * 0.5f;
    // RestorePoint measures from the record's concrete levels, so they have to match the new drape
    // section first.
    UpdateSpanSectionLevels(tendon, strip, e);
    if (left) {
        const TendonSpanRecord& now = spanRecords.Get(tendon, strip, e);
        // Point 2 is restored only when it has moved away from the anchorage: straight length 0
        // with the anchorage at -200 differs by 200 and qualifies, while equal values leave it as
        // it is.
        if (now.leftStraightLength - now.leftAnchorageInSpan > 1.0f) RestorePoint(*this, tendon, strip, e, 2, kept);
    }
    const bool startsHere = firstSpan.Get(tendon, strip) == e;
    const bool endsHere = lastSpan.Get(tendon, strip) == e;
    // Allowable heights are settled and aligned before the profile heights.
    UpdateAllowableHeights(tendon, strip, e, 0);
    if (startsHere) AlignAdjacentProfilePoints(tendon, strip, e, 1, 1, 1);
    if (endsHere) AlignAdjacentProfilePoints(tendon, strip, e, 5, 1, 1);
    UpdateSpanProfileHeights(tendon, strip, e, 0);
    if (startsHere) AlignAdjacentProfilePoints(tendon, strip, e, 1, 0, 1);
    if (endsHere) AlignAdjacentProfilePoints(tendon, strip, e, 5, 0, 1);
    AdjustParabolaHeights(tendon, strip, e);
    // Comes after the general height updates so that the kept cover has the last word on point 3
    // of a type 0 span; other types pass through unchanged.
    RestoreLowPoint(*this, tendon, strip, e, low);
    CentreLowPoint(tendon, strip, e);
    // For types 0 to 3 the datum is sampled at the low point, so it is renewed after the low point
    // has been placed.
    UpdateProfileHeightDatum(tendon, strip, e);
    UpdateSpanProfile(*this, tendon, strip, e);
    // Needs the final covers, drapes and slopes from the step before.
    RecalculateForces(*this, tendon, strip);
}

// The unnamed last argument has no effect, here and in the right-hand twin below.
void InPrestressDataSet::ReprofileLeftAnchorageSpan(short tendon, short strip, int) {
    ReprofileAnchorageSpan(tendon, strip, true);
}

void InPrestressDataSet::ReprofileRightAnchorageSpan(short tendon, short strip, int) {
    ReprofileAnchorageSpan(tendon, strip, false);
}
