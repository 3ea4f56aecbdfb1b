// The columns of the calculation points' span table, spanPoints[span][k].
// A value of 0 means not set.
#pragma once

namespace spanpoints {

enum Column : int {
    kPointCount = 0,         // number of points of the span
    kFirstPoint = 1,         // first point of the span
    kLastPoint = 2,          // last point of the span
    kFirstDesignPoint = 3,   // point at the left flexural critical section
    kLastDesignPoint = 4,    // point at the right flexural critical section
    kFirstShearPoint = 5,    // first point of the shear range
    kLastShearPoint = 6,     // last point of the shear range
    kMomentReference = 7,    // reference point of the span moment
    kCriticalSpanPoint = 7,  // + strip: the critical span point of the strip (its span hinge)
    kColumnStripSearchFirst = 10,  // the column strip's search bounds, also its moment-shift limits
    kColumnStripSearchLast = 11,
    kLeftNegativeLast = 12,        // last point of the left negative region (end hinge zone)
    kRightNegativeFirst = 13,      // first point of the right negative region
    kPositiveFirst = 14,           // the positive region (span hinge zone)
    kPositiveLast = 15,
    kTendonRangeFirst = 17,        // the tendon-force range of the span
    kTendonRangeLast = 18,
    kMomentShiftFirst = 23,        // the span's moment-shift limits
    kMomentShiftLast = 24,
};

// The critical span point column of design strip 1 or 2.
constexpr int CriticalSpanPointColumn(int strip) { return kCriticalSpanPoint + strip; }

// A value at x read linearly between calculation points: X(p) is point p's
// location, and put(p, q, r) takes the value r of the way from point p to
// point q (p == q, r == 0 at a point itself).
//
// Before the frame's first point f or past its last point l, x takes the
// line of the end pair; true when it did.
template <class XOf, class Put>
[[gnu::always_inline]] inline bool PlaceBeyondFrame(int f, int l, float x, XOf&& X, Put&& put) {
    if (x < X(f)) {
        put(f, f + 1, (x - X(f)) / (X(f + 1) - X(f)));
        return true;
    }
    if (x > X(l)) {
        put(l - 1, l, (x - X(l - 1)) / (X(l) - X(l - 1)));
        return true;
    }
    return false;
}

// Within the span's points first to last, the first pair that holds x,
// scanned in order; put is not called where no pair holds it.
template <class XOf, class Put>
[[gnu::always_inline]] inline void PlaceInSpan(int first, int last, float x, XOf&& X, Put&& put) {
    // Each point's location read once: it is the next pair's start.
    float at = first >= 1 && first <= last - 1 ? X(first) : 0.0f;
    for (int p = first; p >= 1 && p <= last - 1; ++p) {
        const float next = X(p + 1);
        if (at == x) return put(p, p, 0.0f);
        if (next == x) return put(p + 1, p + 1, 0.0f);
        if (at < x && x < next) return put(p, p + 1, (x - at) / (next - at));
        at = next;
    }
}

}  // namespace spanpoints
