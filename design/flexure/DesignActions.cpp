// The design actions of a design point: their order, with a moment of the
// other sign carried to the second action where the point has one, and the
// shift of the design moments along the frame.
#include <cmath>
#include <utility>

#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"

using flexitems::ItemOf;
using flexitems::Sign;

void OutFramedes::OrderDesignActions() {
    MultiDimArray<float>& A = designActions;
    carriedActionFlags.FillDefault();
    if (std::fabs(A.Get(1, 1)) > std::fabs(A.Get(1, 2))) {
        firstAction = 1;
        secondAction = 2;
    } else {
        firstAction = 2;
        secondAction = 1;
    }
    const int f = firstAction, o = secondAction;
    const int s = Sign(A.Get(1, f));

    float m = A.Get(1, f);
    minHingeCapacity = Sign(m) == predominantSign ? supportFaceMinCapacity : spanFaceMinCapacity;
    RaiseToGoverningMoment(&m);
    A.At(1, f) = m;

    const float mo = A.Get(1, o);
    if (Sign(mo) == s)
        minHingeCapacity = Sign(supportFaceMinCapacity) != s ? supportFaceMinCapacity : spanFaceMinCapacity;
    else
        minHingeCapacity = Sign(mo) != predominantSign ? spanFaceMinCapacity : supportFaceMinCapacity;
    if (Sign(minHingeCapacity) == s) minHingeCapacity = -minHingeCapacity;

    auto other = [&](float v) { return Sign(v) != s && std::fabs(v) > 0.1f; };
    float mc = 0.0f;
    if (Sign(mo) != s && Sign(mo) != 0) {
        mc = mo;
    } else if (other(A.Get(3, f))) {
        mc = A.Get(3, f);
    } else if (other(A.Get(3, o))) {
        mc = A.Get(3, o);
    } else if (other(A.Get(16, f))) {
        if (tendonLayerCount > 0) carriedActionFlags.At(o) = 1;
        mc = A.Get(16, f);
    } else if (other(A.Get(16, o))) {
        if (tendonLayerCount > 0) carriedActionFlags.At(o) = 1;
        mc = A.Get(16, o);
    } else {
        mc = mo;
        if (!FindOppositeActionMoment(&mc)) {
            if (std::fabs(minHingeCapacity) > 0.1f) {
                mc = minHingeCapacity;
            } else if (other(A.Get(4, 2))) {
                carriedActionFlags.At(o) = 1;
                mc = A.Get(4, 2);
            }
        }
    }
    if (Sign(mc) != s && Sign(mc) != 0) {
        RaiseToGoverningMoment(&mc);
        A.At(1, o) = mc;
    }
}

float OutFramedes::MomentShiftLength(short basis) {
    const short code = designCode;
    const bool australian = code == 0 || code == 4 || code == 9 || code == 11 || code == 13;
    if (basis == 2 || (basis == 1 && australian)) return sectionDepth;
    if (!(basis == 3 || basis == 4 || (basis == 1 && code == 2))) return 0.0f;
    // The effective depth: the developed strength of the bars below D/3 and
    // 0.85 of every tendon's. Both sums take the bars' developed fraction,
    // so that a part-developed layer weighs less without moving d.
    double f = 0.0, s = 0.0;
    for (int i = 1; i <= layerCount; ++i) {
        const SectionLayer& w = workingLayers.At(i);
        if (w.kind < kBondedTendonLayer) {
            if (w.depth > sectionDepth / 3.0f) {
                const double force = double(w.yieldStrength) * w.steelArea * w.tensionDevFraction2;
                f += force;
                s += force * w.depth;
            }
        } else {
            const double force = 0.85 * w.yieldStrength * w.steelArea;
            f += force;
            s += force * w.depth;
        }
    }
    const float d = f > 0.0 && s > 0.0 ? static_cast<float>(s / f) : std::as_const(workingLayers).At(deepestLayer).depth;
    return basis == 4 ? d : 0.9f * 0.5f * d;
}

void OutFramedes::ShiftDesignMoment(short action, short envelope, short span, short location, short strip) {
    const OutFrame* frame = FrameAnalysis();
    const OutXLocation* xloc = Locations();
    if (!frame || !xloc) return;
    // The envelope in kN m, read as N mm. A slot that no combination
    // reached holds the no-value mark 9.99e30: it is no moment, so it is
    // neither taken nor interpolated (scaled, it would be infinite), and a
    // location without a value of its own is not shifted.
    auto raw = [&](int i) { return frame->ultimatePointEnvelope.Get(strip - 1, i, envelope).moment; };
    auto has = [&](int i) { return !OutFrame::IsNoValue(raw(i)); };
    auto M = [&](int i) { return 1.0e6f * raw(i); };
    auto x = [&](int i) { return xloc->points.Get(i, 0); };
    auto col = [&](int k) { return xloc->spanPoints.Get(span, k); };
    if (!has(location)) return;
    isSagging = M(location) > 0.0f ? 1 : 0;
    PrepareWorkingSection();
    const float a = MomentShiftLength(momentShiftBasis);
    if (!(a > 0.0f)) return;
    auto store = [&](float m) {
        if (action == 1 && m < designActions.Get(1, 1)) designActions.At(1, 1) = m;
        if (action == 2 && m > designActions.Get(1, 2)) designActions.At(1, 2) = m;
    };
    const float sx = locationX;

    int low = col(spanpoints::kFirstDesignPoint);
    const int leftSpan = col(spanpoints::kMomentShiftFirst);
    if (leftSpan > 0 && leftSpan > low && !(x(leftSpan) > sx)) low = leftSpan;
    if (strip == 1) {
        const int leftStrip = col(spanpoints::kColumnStripSearchFirst);
        if (leftStrip > 0 && leftStrip > low && !(x(leftStrip) > sx)) low = leftStrip;
    }
    for (int i = location - 1; i >= low; --i) {
        if (sx - x(i) > a) {
            if (has(i) && has(i + 1))
                store(M(i + 1) + (M(i) - M(i + 1)) * (x(i + 1) - (sx - a)) / (x(i + 1) - x(i)));
            break;
        }
        if (has(i)) store(M(i));
        if (sx - x(i) == a) break;
    }

    int high = col(spanpoints::kLastDesignPoint);
    if (strip == 1) {
        const int rightSpan = col(spanpoints::kMomentShiftLast);
        if (rightSpan > 0 && rightSpan < high && !(x(rightSpan) < sx)) high = rightSpan;
        const int rightStrip = col(spanpoints::kColumnStripSearchLast);
        if (rightStrip > 0 && rightStrip < high && !(x(rightStrip) < sx)) high = rightStrip;
    }
    for (int i = location + 1; i <= high; ++i) {
        if (x(i) - sx > a) {
            if (has(i) && has(i - 1))
                store(M(i - 1) + (M(i) - M(i - 1)) * ((sx + a) - x(i - 1)) / (x(i) - x(i - 1)));
            break;
        }
        if (has(i)) store(M(i));
        if (x(i) - sx == a) break;
    }
}
