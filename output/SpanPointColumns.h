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

}  // namespace spanpoints
