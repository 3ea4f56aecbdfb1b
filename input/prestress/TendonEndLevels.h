// The heights a tendon keeps against the concrete while the levels at its
// end spans are worked out again: the distances of the end points (1 and 2
// of its first span, 5 and 4 of its last) from their section levels, and
// the low point's cover of a parabolic span. Taken before the change,
// restored after the new section levels are in place.
#pragma once

#include "input/prestress/InPrestressDataSet.h"

namespace tendonendlevels {

struct EndPointDistances {
    // a: from the allowable (limit) height, h: from the profile height;
    // index by point - 1 (points 1, 2, 4 and 5).
    float a[5] = {0, 0, 0, 0, 0};
    float h[5] = {0, 0, 0, 0, 0};
};

// The section level a point's distance is measured from: the left-end
// reference (column 3) at the start, the right-end one (column 2) at the
// end.
inline float ReferenceLevel(const TendonSpanRecord& r, short point) {
    return point <= 2 ? r.concreteLevels[point - 1][3] : r.concreteLevels[point - 1][2];
}

inline EndPointDistances TakeEndDistances(const TendonSpanRecord& r, bool first, bool last) {
    EndPointDistances d;
    auto take = [&](short point) {
        const float level = ReferenceLevel(r, point);
        d.a[point - 1] = level - r.limitHeight[point - 1];
        d.h[point - 1] = level - r.profileHeight[point - 1];
    };
    if (first) {
        take(1);
        take(2);
    }
    if (last) {
        take(5);
        take(4);
    }
    return d;
}

// Puts a point back at its distances from the new section level: the
// allowable height and cover, then the profile height (rounded unless
// round is false) and its cover.
inline void RestorePoint(InPrestressDataSet& p, short tendon, short strip, short span, short point,
                         const EndPointDistances& d, bool round = true) {
    TendonSpanRecord& r = p.spanRecords.At(tendon, strip, span);
    const float level = ReferenceLevel(r, point);
    r.limitHeight[point - 1] = level - d.a[point - 1];
    p.CalcAllowableCover(tendon, strip, span, point);
    p.spanRecords.At(tendon, strip, span).profileHeight[point - 1] = level - d.h[point - 1];
    if (round) p.RoundProfileHeight(tendon, strip, span, point);
    p.CalcProfileCover(tendon, strip, span, point);
}

// Points 1 (and 2, when the left straight section is longer than 1) of a
// first span, points 5 (and 4, when the right straight section is longer
// than 1) of a last span.
inline void RestoreEndPoints(InPrestressDataSet& p, short tendon, short strip, short span, bool first, bool last,
                             const EndPointDistances& d) {
    if (first) {
        RestorePoint(p, tendon, strip, span, 1, d);
        const TendonSpanRecord& r = p.spanRecords.Get(tendon, strip, span);
        if (r.leftStraightLength - r.leftAnchorageInSpan > 1.0f) RestorePoint(p, tendon, strip, span, 2, d);
    }
    if (last) {
        RestorePoint(p, tendon, strip, span, 5, d);
        const TendonSpanRecord& r = p.spanRecords.Get(tendon, strip, span);
        if (r.rightAnchorageInSpan - r.drapeEnd > 1.0f) RestorePoint(p, tendon, strip, span, 4, d);
    }
}

// The low point of a parabolic (type 0) span: its cover without the
// parabola's shift, kept from the near face.
struct LowPointCover {
    bool parabolic = false;
    float height = 0;  // the height before the change
    float depth = 0;   // the span's depth the heights are measured from
    float cover = 0;
};

inline LowPointCover TakeLowPointCover(InPrestressDataSet& p, short tendon, short strip, short span) {
    const TendonSpanRecord& r = p.spanRecords.Get(tendon, strip, span);
    LowPointCover c;
    c.parabolic = r.profileType == 0;
    c.height = r.profileHeight[2];
    c.depth = p.GetSpanMaxDepth(span);
    const short orientation = p.profileOrientation.Get(tendon);
    if (orientation == 0) c.cover = r.profileCover[2] - r.parabolaValue;
    else if (orientation == 1) c.cover = r.profileCover[2] + r.parabolaValue;
    return c;
}

// The low point at its kept cover over the new section, with the new
// parabola shift; highlighted in the adopted profiles when it moved.
inline void RestoreLowPoint(InPrestressDataSet& p, short tendon, short strip, short span, const LowPointCover& c) {
    if (!c.parabolic) return;
    TendonSpanRecord& r = p.spanRecords.At(tendon, strip, span);
    if (p.profileOrientation.Get(tendon) == 0) r.profileHeight[2] = (c.cover - r.concreteLevels[2][1]) + c.depth;
    else r.profileHeight[2] = (c.depth - c.cover) - r.concreteLevels[2][0];
    p.UpdateParabolaValueIterated(tendon, strip, span);
    TendonSpanRecord& now = p.spanRecords.At(tendon, strip, span);
    now.profileHeight[2] += now.parabolaValue;
    p.RoundProfileHeight(tendon, strip, span, 3);
    const bool onTendon = span >= p.firstSpan.Get(tendon, strip) && span <= p.lastSpan.Get(tendon, strip);
    if (p.spanRecords.Get(tendon, strip, span).profileHeight[2] != c.height && onTendon)
        p.HighlightTendonCell(112, tendon, strip, span, 5);
}

// The drapes, end slopes and percentages of a span from its heights.
inline void UpdateSpanProfile(InPrestressDataSet& p, short tendon, short strip, short span) {
    p.CalcProfileCovers(tendon, strip, span);
    p.UpdateSpanDrapes(tendon, strip, span);
    p.CalcSpanEndSlopes(tendon, strip, span);
    p.UpdateDrapePercentages(tendon, strip, span);
}

// The strand forces of both passes, the minimum tendon ratio and the
// balanced loads of the tendon in the strip, then its values along the
// frame.
inline void RecalculateForces(InPrestressDataSet& p, short tendon, short strip) {
    p.CalculateStrandForces(tendon, strip, 1);
    p.CalcRelativeMinTendonRatio(tendon, strip);
    p.CalculateStrandForces(tendon, strip, 0);
    p.CalcBalancedLoads(tendon, strip);
    p.UpdateTendonAllSpans(tendon);
}

}  // namespace tendonendlevels
