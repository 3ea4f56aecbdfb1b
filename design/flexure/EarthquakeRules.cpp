// The earthquake capacity rules of the flexural design: the frame's
// predominant moment sign, the minimum capacities of a span's faces, the
// hinge reinforcement check, the hinge regions and the governing-moment
// operations of the action order.
#include <cmath>
#include <cstdlib>

#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"

using flexitems::ItemOf;
using flexitems::Sign;

// Sums, over strips and spans, the shears at the span's right end minus those at its left end,
// taking both envelope kinds. Left shears of 30 and -80 with right shears of 60 and -20 give -30 +
// 80 + 60 - 20 = 90, so the sign is positive.
short OutFramedes::CalcPredominantSign() {
    const OutFrame* frame = FrameAnalysis();
    const OutXLocation* xloc = Locations();
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    const int strips = std::abs(stripCount);
    double sum = strips == 0 ? -1.0 : 0.0;
    if (frame && xloc && spans) {
        auto v = [&](int s, int p, int kind) { return frame->ultimatePointEnvelope.Get(s - 1, p, kind).shear; };
        for (int s = 1; s <= strips; ++s) {
            for (int j = spans->GetFirstMember(); j <= spans->GetLastMember(); ++j) {
                const int p1 = xloc->spanPoints.Get(j, spanpoints::kFirstPoint);
                const int p2 = xloc->spanPoints.Get(j, spanpoints::kLastPoint);
                sum = sum - v(s, p1, 0) - v(s, p1, 1) + v(s, p2, 0) + v(s, p2, 1);
            }
        }
    }
    // A zero sum, which is also what remains when the frame, locations or spans are absent, falls
    // back to negative, because the capacities below are multiplied by this sign and would
    // otherwise vanish.
    if (sum == 0.0) sum = -1.0;
    predominantSign = static_cast<short>(Sign(sum));
    return predominantSign;
}

// Needs predominantSign to be set first. The support face capacity takes that sign and the span
// face capacity the opposite one; RaiseToGoverningMoment relies on these signs.
void OutFramedes::CalcEarthquakeMinimumCapacities(short strip, short span) {
    const float s = predominantSign;
    auto hinge = [&](int h, int k) { return hingeTable.Get(strip - 1, span, h, k); };
    float h = hinge(1, 4);
    if (hinge(2, 4) > h) h = hinge(2, 4);
    // Unsigned here; OrderDesignActions replaces it with a signed face capacity before using it.
    minHingeCapacity = h;
    supportFaceMinCapacity = s * h * eqMinSupportFace;
    spanFaceMinCapacity = -s * h * eqMinSpanFaceOfHinge;
    const OutFrame* frame = FrameAnalysis();
    const OutXLocation* xloc = Locations();
    float m = 0.0f;
    if (frame && xloc) {
        const int l = xloc->spanPoints.Get(span, spanpoints::CriticalSpanPointColumn(strip));
        const float v = 1.0e6f * frame->ultimatePointEnvelope.Get(strip - 1, l, 1).moment;
        const float w = 1.0e6f * frame->ultimatePointEnvelope.Get(strip - 1, l, 0).moment;
        // Of the two envelope moments, the larger one opposite to the predominant sign is kept; m
        // stays zero if neither qualifies.
        if (Sign(v) == -Sign(s)) m = v;
        if (Sign(w) == -Sign(s) && std::fabs(w) > std::fabs(m)) m = w;
    }
    if (std::fabs(m) < hinge(3, 4)) m = -s * hinge(3, 4);
    const float t = eqMinSpanFaceOfSpan * m;
    // The larger magnitude governs: with s = -1, h = 200 and a hinge factor of 0.25 the first
    // candidate is 50, and m = 300 with a span factor of 0.25 replaces it by 75.
    if (std::fabs(t) > std::fabs(spanFaceMinCapacity)) spanFaceMinCapacity = t;
    // The capacities stay in N mm: the design divides them for its records.
}

void OutFramedes::CheckHingeReinforcement(short strip, short span) {
    const int spans = spanCount;
    for (int h = 1; h <= 3; ++h) {
        // A skipped hinge keeps whatever its column 8 already holds.
        if (h == 1 && (span == 0 || (span == 1 && leftEndDuctilityCheck == 'N'))) continue;
        if (h == 2 && (span == spans + 1 || (span == spans && rightEndDuctilityCheck == 'N'))) continue;
        if (h == 3 && (span == 0 || span == spans + 1)) continue;
        const float flag = hingeTable.Get(strip - 1, span, h, 6);
        if (flag != -1.0f && flag != 1.0f) continue;
        const float a = hingeTable.Get(strip - 1, span, h, flag == -1.0f ? 2 : 1);
        const int location = static_cast<int>(hingeTable.Get(strip - 1, span, h, 0));
        const float provided = faceResults.Get(strip - 1, location, flag == -1.0f ? 1 : 0).designArea;
        // With a = 500, an area of 510 sets the mark and 511 clears it; an a of 1 or less always
        // clears it.
        hingeTable.At(strip - 1, span, h, 8) = (a > 1.0f && provided <= a + 10.0f) ? 1.0f : 0.0f;
    }
}

// Sets inHingeRegion but never clears it, so an earlier value survives when no test matches.
void OutFramedes::MarkHingeRegion(short strip, short span, short location) {
    if (earthquakeDesign < 1) return;
    const int left = static_cast<int>(hingeTable.Get(strip - 1, span, 1, 0));
    const int right = static_cast<int>(hingeTable.Get(strip - 1, span, 2, 0));
    if (location == left || location == right) {
        inHingeRegion = 1;
        return;
    }
    const OutXLocation* xloc = Locations();
    if (!xloc) return;
    if (location < xloc->spanPoints.Get(span, spanpoints::kFirstPoint) ||
        location > xloc->spanPoints.Get(span, spanpoints::kLastPoint))
        return;
    const float xl = xloc->points.Get(left, 0), xr = xloc->points.Get(right, 0);
    // The limit itself is outside: for a depth of 500, a distance of 999 is in the region and 1000
    // is not.
    if (std::fabs(locationX - xl) < 2.0f * sectionDepth || std::fabs(xr - locationX) < 2.0f * sectionDepth)
        inHingeRegion = 1;
}

// Raises the moment to 1.05 times a value of the same sign, never lowering its magnitude: 100
// against 98 becomes 102.9, while 100 against 90 stays, since 94.5 is smaller.
int OutFramedes::ApplyOverstrengthFactor(float value, float* moment) {
    if (Sign(*moment) == Sign(value) && std::fabs(*moment) <= 1.05f * std::fabs(value)) *moment = 1.05f * value;
    return Sign(value);
}

void OutFramedes::RaiseToGoverningMoment(float* moment) {
    // The sign is not compared here, so the caller must first give minHingeCapacity the sign of
    // the action being raised.
    if (std::fabs(minHingeCapacity) > std::fabs(*moment)) *moment = minHingeCapacity;
    ApplyOverstrengthFactor(designActions.Get(3, firstAction), moment);
    ApplyOverstrengthFactor(designActions.Get(3, secondAction), moment);
    const int last = actionRowsMode == 3 ? 15 : 9;
    // The factor does not compound, as each row is read from the table and not from the raised
    // moment.
    for (int i = 7; i <= last; ++i) ApplyOverstrengthFactor(designActions.Get(i, 2), moment);
    ApplyOverstrengthFactor(designActions.Get(4, 2), moment);
}

// On entry the moment supplies just its sign; on return it holds the largest opposite moment, or
// zero with false. An entry of 100 with rows -40, 60 and -70 returns -70.
bool OutFramedes::FindOppositeActionMoment(float* moment) {
    const int sigma = Sign(*moment);
    *moment = 0.0f;
    bool found = false;
    const int last = actionRowsMode == 3 ? 15 : 9;
    for (int i = 7; i <= last; ++i) {
        const float v = designActions.Get(i, 2);
        if (Sign(v) != sigma && std::fabs(v) > std::fabs(*moment)) {
            *moment = v;
            found = true;
        }
    }
    return found;
}
