// A tendon's anchorage edited in the tendon table: the anchorage is put
// back on the frame when it lies off it, the tendon's ends, span range and
// extent are worked out again, the spans that left the tendon get default
// records, the end spans get the role and profile type their new place
// calls for, a shortened or lengthened end span is re-laid with its end
// points kept against the concrete, and the rows that left or joined the
// tendon are marked in the span grids.
#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonEndLevels.h"

namespace tendonanchoragechecks {

constexpr int kLeftDistanceField = 11;
constexpr int kRightDistanceField = 15;

bool AtLeftFrameEnd(short code) { return code == 1 || code == 2; }
bool AtRightFrameEnd(short code) { return code == 1 || code == 3; }

void MarkRowRange(InPrestressDataSet& p, short tendon, short strip, int first, int last, int change) {
    CGridDataItemList* list = p.GetItemList();
    if (p.highlightChanges != 1 || !list || first > last) return;
    const int row = p.GetTendonRow(tendon, strip);
    for (int grid : {110, 111, 112}) list->HighlightRecordRange(grid, first, last, kColourWhite, change, row, 0, true);
}

}  // namespace tendonanchoragechecks

void InPrestressDataSet::CheckLeftAnchorage(int defer, int tendon, int strip) {
    using namespace tendonanchoragechecks;
    const short t = static_cast<short>(tendon), s = static_cast<short>(strip);
    if (t < 1 || t > tendonCount || s < 1 || s > GetStripCount()) return;
    if (leftAnchorageDistance.Get(t, s) + TendonSpanStart(leftAnchorageColumn.Get(t, s)) < TendonSpanStart(0)) {
        if (highlightChanges == 1 && itemList) {
            const int row = GetTendonRow(t, s);
            itemList->HighlightCells(16, row, kLeftDistanceField, row, kLeftDistanceField, kColourError, 0, 0);
        }
        MarkForUpdate(16);
    }
    ClampLocationToFrame(&leftAnchorageColumn.At(t, s), &leftAnchorageDistance.At(t, s));
    UpdateTendonExtent(defer, 0, t, s);
}

void InPrestressDataSet::CheckRightAnchorage(int defer, int tendon, int strip) {
    using namespace tendonanchoragechecks;
    const short t = static_cast<short>(tendon), s = static_cast<short>(strip);
    if (t < 1 || t > tendonCount || s < 1 || s > GetStripCount()) return;
    const InSpansDataSet* spans = GetSpans();
    const short n = spans ? spans->numOfSpans : 0;
    if (rightAnchorageDistance.Get(t, s) + TendonSpanStart(rightAnchorageColumn.Get(t, s)) >
        TendonSpanEnd(static_cast<short>(n + 1))) {
        if (highlightChanges == 1 && itemList) {
            const int row = GetTendonRow(t, s);
            itemList->HighlightCells(16, row, kRightDistanceField, row, kRightDistanceField, kColourError, 0, 0);
        }
        MarkForUpdate(16);
    }
    ClampLocationToFrame(&rightAnchorageColumn.At(t, s), &rightAnchorageDistance.At(t, s));
    UpdateTendonExtent(defer, 1, t, s);
}

void InPrestressDataSet::UpdateTendonExtent(int defer, short side, short tendon, short strip) {
    using namespace tendonanchoragechecks;
    const short s0 = firstSpan.Get(tendon, strip), e0 = lastSpan.Get(tendon, strip);
    const short k0 = tendonExtent.Get(tendon, strip);
    UpdateTendonEnds(tendon, strip);
    UpdateTendonSpanRange(tendon, strip);
    const short s1 = firstSpan.Get(tendon, strip), e1 = lastSpan.Get(tendon, strip);
    const short k1 = tendonExtent.Get(tendon, strip);
    for (short k = s0; k < s1; ++k) spanRecords.At(tendon, strip, k) = MakeDefaultTendonSpanRecord();
    for (short k = static_cast<short>(e1 + 1); k <= e0; ++k) spanRecords.At(tendon, strip, k) = MakeDefaultTendonSpanRecord();
    auto rederive = [&](short a, short b, bool both) {
        spanRecords.At(tendon, strip, a).endSpanCase = -1;
        if (both) spanRecords.At(tendon, strip, b).endSpanCase = -1;
    };
    // The end span keeps its place: its role and default type are derived
    // again and the span is re-laid.
    auto refit = [&](short span, short state) {
        TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
        short type = r.profileType;
        if (state != r.endSpanCase) {
            r.endSpanCase = state;
            type = GetDefaultProfileType(tendon, strip, span);
        }
        RefitEndSpanProfile(tendon, strip, span);
        const short now = spanRecords.Get(tendon, strip, span).profileType;
        if (type != now) {
            // The profile-type reaction compares with the type before it.
            oldProfileType = now;
            spanRecords.At(tendon, strip, span).profileType = type;
            OnProfileTypeEdited(defer, tendon, strip, span);
        }
    };

    const bool leftInside0 = !AtLeftFrameEnd(k0), leftInside1 = !AtLeftFrameEnd(k1);
    if (leftInside1 && !leftInside0) {
        rederive(s1, s0, s1 < s0);
    } else if (!leftInside1 && leftInside0) {
        coupler.At(tendon, strip, 0) = 'N';
        rederive(s1, s0, s1 < s0);
    } else if (s1 == s0 && side == 0) {
        refit(s1, GetFirstSpanTendonState(tendon, strip));
    } else if (s1 != s0) {
        rederive(s1, s0, true);
    }

    const bool rightInside0 = !AtRightFrameEnd(k0), rightInside1 = !AtRightFrameEnd(k1);
    if (rightInside1 && !rightInside0) {
        rederive(e1, e0, e0 < e1);
    } else if (!rightInside1 && rightInside0) {
        coupler.At(tendon, strip, 1) = 'N';
        rederive(e1, e0, e0 < e1);
    } else if (e1 == e0 && side == 1) {
        refit(e1, GetLastSpanTendonState(tendon, strip));
    } else if (e1 != e0) {
        rederive(e1, e0, true);
    }

    if (e1 < e0) MarkRowRange(*this, tendon, strip, e1 - s0 + 1, e0 - s0, -1);
    if (s1 > s0) MarkRowRange(*this, tendon, strip, 0, s1 - s0 - 1, -1);
    if (s1 < s0) MarkRowRange(*this, tendon, strip, 0, s0 - s1 - 1, 1);

    RefreshTendonSpanRange(tendon, strip, s1, e1, k0);
    if (defer == 0) RecalculateTendonProfile(tendon, strip);
    UpdateTendonAllSpans(tendon);
}

void InPrestressDataSet::RefitEndSpanProfile(short tendon, short strip, short span) {
    using namespace tendonendlevels;
    const InSpansDataSet* spans = GetSpans();
    if (!spans) return;
    const short n = spans->numOfSpans;
    const bool first = span == firstSpan.Get(tendon, strip);
    const bool last = span == lastSpan.Get(tendon, strip);
    const EndPointDistances kept = TakeEndDistances(spanRecords.Get(tendon, strip, span), first, last);
    const LowPointCover low = TakeLowPointCover(*this, tendon, strip, span);
    UpdateSpanTendonExtent(tendon, strip, span);
    if (first) {
        if (span == 1 && !spans->leftCantilever) ApplyEndReverseCurve(tendon, strip, 1, 0);
        else spanRecords.At(tendon, strip, span).leftStraightLength = spanRecords.Get(tendon, strip, span).leftAnchorageInSpan;
    }
    if (last) {
        if (span == n && !spans->rightCantilever) ApplyEndReverseCurve(tendon, strip, span, 1);
        else spanRecords.At(tendon, strip, span).drapeEnd = spanRecords.Get(tendon, strip, span).rightAnchorageInSpan;
    }
    {
        TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
        r.rightStraightLength = TendonSpanLength(span) - r.drapeEnd;
    }
    SetPointLoadLocations(tendon, strip, span);
    UpdateSpanSectionLevels(tendon, strip, span);
    RestoreEndPoints(*this, tendon, strip, span, first, last, kept);
    UpdateAllowableHeights(tendon, strip, span, 0);
    if (first) AlignAdjacentProfilePoints(tendon, strip, span, 1, 1, 1);
    if (last) AlignAdjacentProfilePoints(tendon, strip, span, 5, 1, 1);
    UpdateSpanProfileHeights(tendon, strip, span, 0);
    if (first) AlignAdjacentProfilePoints(tendon, strip, span, 1, 0, 1);
    if (last) AlignAdjacentProfilePoints(tendon, strip, span, 5, 0, 1);
    AdjustParabolaHeights(tendon, strip, span);
    RestoreLowPoint(*this, tendon, strip, span, low);
    CentreLowPoint(tendon, strip, span);
    UpdateProfileHeightDatum(tendon, strip, span);
    UpdateSpanProfile(*this, tendon, strip, span);
    RecalculateForces(*this, tendon, strip);
}
