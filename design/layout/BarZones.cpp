// The bar zones of a span and the largest required steel in each of them.
// Once the span bars and the support bars of a strip have their ends, a
// span is divided into stretches along which the same set of bars runs
// (intervalBounds, set by SetSpanBarBounds and SetSupportBarBounds); the
// layer design sizes the bars of each stretch for the largest requirement
// of the calculation points within it.
#include <algorithm>

#include "design/OutDetrebar.h"
#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"

// Named apart from the other design files' helpers, with which this may
// share a unity build.
namespace barzones {

constexpr int kSpansItem = 1;
// Points within this distance of a core zone's ends still belong to it (mm).
constexpr float kCoreTolerance = 0.1f;

inline bool IsSet(float v) { return v != layout::kNotSet; }

}  // namespace barzones

short OutDetrebar::FindSpanPeakPoint(short span) {
    using namespace spanpoints;
    const OutXLocation* points = LayoutItem<OutXLocation>();
    if (!points) return 0;
    const int s = currentStrip - 1;
    const short v = spanFace;
    const float b2 = intervalBounds.Get(2), b3 = intervalBounds.Get(3);
    short peak = static_cast<short>(points->spanPoints.Get(span, kMomentReference));
    // Point 0 stands for no point.
    const int first = std::max(points->spanPoints.Get(span, kFirstPoint), 1);
    const int last = points->spanPoints.Get(span, kLastPoint);
    for (int p = first; p <= last; ++p) {
        const float x = points->points.Get(p, 0), r = requiredSteel.Get(s, p, v);
        if (b2 <= x && x <= b3) {
            // Strictly larger: the first of equal maxima stays.
            if (r > spanZoneMaxSteel) spanZoneMaxSteel = r, peak = static_cast<short>(p);
        } else if (x < b2) {
            spanLeftMaxSteel = std::max(spanLeftMaxSteel, r);
        } else {
            spanRightMaxSteel = std::max(spanRightMaxSteel, r);
        }
    }
    return peak;
}

void OutDetrebar::CollectSupportZoneMaxima() {
    using namespace barzones;
    using namespace spanpoints;
    const auto* spans = LayoutInput<InSpansDataSet>(kSpansItem);
    const OutXLocation* points = LayoutItem<OutXLocation>();
    const OutFramedes* design = LayoutItem<OutFramedes>();
    if (!spans || !points) return;
    const short j = currentStrip, P = supportFace;
    const int a = currentSupport, d = a + 1;
    const int supports = spans->GetSupportCount();
    // The bounds are only read here: taken once.
    float bounds[9] = {};
    for (int n = 1; n <= 8; ++n) bounds[n] = intervalBounds.Get(n);
    auto b = [&](int n) { return bounds[n]; };
    auto x = [&](int p) { return points->points.Get(p, 0); };
    auto r = [&](int p) { return requiredSteel.Get(j - 1, p, P); };
    auto A = [&](int support, int c) { return supportValuesA.Get(j, support, c); };
    auto B = [&](int support, int c) { return supportValuesB.Get(j, support, c); };

    // A point where the bars of one support start exactly where those of
    // the support beside it stop is covered by the steel recorded with
    // those ends (column 3) when its requirement is that steel: the core
    // maximum takes the recorded steel of this support's end instead.
    auto coveredAtJoint = [&](float requirement, float own, float other, float& coreMax) {
        if (requirement != own && requirement != other) return false;
        if (!IsSet(own)) return false;
        coreMax = std::max(coreMax, own);
        return true;
    };
    // The bars of a support have no second ends: nothing of it is scanned.
    auto noSecondEnds = [&](int support) { return !IsSet(A(support, 1)) && !IsSet(B(support, 1)); };

    // The zones of support a: outer left [b1, b2], core [b2, b3], outer
    // right [b3, b4].
    if (!noSecondEnds(a)) {
        const LayoutBarRecord& region = supportBarData.Get(j, a);
        for (int p = std::max<int>(region.firstPoint, 1); p <= region.lastPoint; ++p) {
            const float xp = x(p);
            bool covered = false;
            if (a > 1 && xp == A(a, 1) && xp == B(a - 1, 1))
                covered = coveredAtJoint(r(p), A(a, 3), B(a - 1, 3), supportCoreMaxSteel);
            else if (a < supports && xp == B(a, 1) && xp == A(a + 1, 1))
                covered = coveredAtJoint(r(p), B(a, 3), A(a + 1, 3), supportCoreMaxSteel);
            if (b(2) - kCoreTolerance <= xp && xp <= b(3) + kCoreTolerance) {
                if (!covered) supportCoreMaxSteel = std::max(supportCoreMaxSteel, r(p));
            } else if (b(1) <= xp && xp < b(2)) {
                supportOuterMaxSteel = std::max(supportOuterMaxSteel, r(p));
            } else if (b(3) < xp && xp <= b(4)) {
                // Where the outer zone reaches into the next support's, the
                // overlap counts for neither.
                if (!(b(4) >= b(5) && xp >= b(5))) supportOuterMaxSteel = std::max(supportOuterMaxSteel, r(p));
            }
        }
    }

    // The middle of span a, between the two supports' zones: the flexural
    // design's own largest area there.
    if (a < supports && design) {
        const bool noMiddle = b(5) - b(4) < kCoreTolerance;
        const int first = std::max(points->spanPoints.Get(a, kFirstPoint), 1);
        for (int p = first; p <= points->spanPoints.Get(a, kLastPoint); ++p) {
            const float xp = x(p);
            const bool counts = (b(4) <= xp && xp <= b(5)) ||
                                (noMiddle && b(4) - kCoreTolerance < xp && xp < b(5) + kCoreTolerance);
            if (counts) spanMiddleDesignMax = std::max(spanMiddleDesignMax, design->faceResults.Get(j - 1, p, P).designArea);
        }
    }

    // The zones of support d: outer left [b5, b6], core [b6, b7], outer
    // right [b7, b8].
    if (!noSecondEnds(d)) {
        const LayoutBarRecord& region = supportBarData.Get(j, d);
        for (int p = std::max<int>(region.firstPoint, 1); p <= region.lastPoint; ++p) {
            const float xp = x(p);
            bool covered = false;
            if (a >= 2 && xp == A(d, 1) && xp == B(a, 1))
                covered = coveredAtJoint(r(p), A(d, 3), B(a, 3), nextSupportCoreMaxSteel);
            else if (d < supports && xp == B(d, 1) && xp == A(d + 1, 1))
                covered = coveredAtJoint(r(p), B(d, 3), A(d + 1, 3), nextSupportCoreMaxSteel);
            if (b(6) - kCoreTolerance <= xp && xp <= b(7) + kCoreTolerance) {
                if (!covered) nextSupportCoreMaxSteel = std::max(nextSupportCoreMaxSteel, r(p));
            } else if (b(5) < xp && xp < b(6)) {
                if (!(b(4) >= b(5) && xp <= b(4)))
                    nextSupportOuterMaxSteel = std::max(nextSupportOuterMaxSteel, r(p));
            } else if (b(7) <= xp && xp <= b(8)) {
                nextSupportOuterMaxSteel = std::max(nextSupportOuterMaxSteel, r(p));
            }
        }
    }

    // A support with spans on both sides whose bars have first ends but
    // whose outer zones need nothing still gets half its core steel there.
    const bool aBetweenSpans = a > 1 || (a == 1 && spans->leftCantilever != 0);
    if (aBetweenSpans && (IsSet(A(a, 0)) || IsSet(B(a, 0))) && supportOuterMaxSteel == 0.0f)
        supportOuterMaxSteel = supportCoreMaxSteel * 0.5f;
    const bool dBetweenSpans = d < supports || (d == supports && spans->rightCantilever != 0);
    if (dBetweenSpans && (IsSet(A(d, 0)) || IsSet(B(d, 0))) && nextSupportOuterMaxSteel == 0.0f)
        nextSupportOuterMaxSteel = nextSupportCoreMaxSteel * 0.5f;
}
