// Infill (gap) bars between the designed layers of a face: where the
// stretch between one layer's end and the next layer's start holds no
// reinforcement, nominal bars are added, one layer per span the gap
// crosses, and at every lap with the layers they join the development
// each needs is set from the ratio of their steel areas.
#include <algorithm>
#include <cmath>
#include <utility>

#include "design/OutDetrebar.h"
#include "design/flexure/FlexureItems.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutXLocation.h"

// Named apart from the other design files' helpers, with which this may
// share a unity build.
namespace gapbars {

constexpr int kSpansItem = 1;
// Nominal infill bars: one bar, and one more for every 500 mm of the face
// beyond 100 mm.
constexpr float kInfillEdge = 100.0f, kInfillSpacing = 500.0f;
constexpr float kFullyDeveloped = 100.0f;
// A gap of this length or less is not filled (mm).
constexpr float kGapTolerance = 1.0f;
// A stagger below this length leaves every bar at the end (mm).
constexpr float kStaggerTolerance = 1.0f;
constexpr float kFarAway = 1.0e11f;

// The ends of a layout layer and the steel that reaches them.
struct LayerEnds {
    float left = 0.0f, right = 0.0f;            // x, mm
    float leftSteel = 0.0f, rightSteel = 0.0f;  // mm2
};

inline LayerEnds EndsOf(const ReinfLayer& L, const InSpansDataSet& spans) {
    LayerEnds e;
    e.left = spans.spanPosition.Get(L.leftRefColumn, 1) + L.leftDistance;
    e.right = spans.spanPosition.Get(L.rightRefColumn, 1) + L.rightDistance;
    // Of staggered bars half (rounded up) reach the staggered end.
    auto bars = [&](float stagger) {
        return stagger < kStaggerTolerance ? static_cast<float>(L.numberOfBars) : std::ceil(L.numberOfBars * 0.5f);
    };
    e.leftSteel = bars(L.leftStagger) * L.barValue;
    e.rightSteel = bars(L.rightStagger) * L.barValue;
    return e;
}

inline void SetLeftDevelopment(ReinfLayer& L, float percent) { L.leftDevTension = L.leftDevCompression = percent; }
inline void SetRightDevelopment(ReinfLayer& L, float percent) { L.rightDevTension = L.rightDevCompression = percent; }

}  // namespace gapbars

short OutDetrebar::FindSpanAt(float x) {
    const auto* spans = LayoutInput<InSpansDataSet>(gapbars::kSpansItem);
    if (!spans) return 0;
    const int last = spans->numOfSpans + spans->rightCantilever;
    for (int d = 1 - spans->leftCantilever; d <= last; ++d)
        if (spans->spanPosition.Get(d, 1) < x && x <= spans->spanPosition.Get(d, 2)) return static_cast<short>(d);
    return static_cast<short>(last + 1);
}

short OutDetrebar::NominalBarCount(float faceWidth) {
    using namespace gapbars;
    // A face narrower than the edge distance still gets its one bar.
    const float extra = std::max(0.0f, std::ceil((faceWidth - kInfillEdge) / kInfillSpacing));
    return static_cast<short>(extra + 1.0f);
}

void OutDetrebar::FindPrecedingLayer() {
    const auto* spans = LayoutInput<InSpansDataSet>(gapbars::kSpansItem);
    const int s = currentStrip - 1;
    gapPrecedingLayer = gapGroupFirstLayer;
    if (!spans || s < 0) return;
    float nearest = gapbars::kFarAway;
    const int N = layoutLayerCount.Get(s);
    for (int i = std::max<int>(1, gapGroupFirstLayer); i <= N; ++i) {
        if (i == gapLayer) continue;
        const float right = gapbars::EndsOf(std::as_const(layoutLayers).At(s, i), *spans).right;
        if (right <= gapEndX && gapEndX - right < nearest) {
            nearest = gapEndX - right;
            gapPrecedingLayer = static_cast<short>(i);
        }
    }
}

void OutDetrebar::FillGapWithNominalBars() {
    using namespace gapbars;
    gapNominalArea = 0.0f;
    const float x0 = regionBounds[0], x2 = regionBounds[2];
    if (x2 - x0 <= kGapTolerance || HasProvidedSteelBetween(x0, x2, currentFace)) return;
    const float xm = (x0 + x2) * 0.5f;
    locationX = xm;
    float area = 0.0f;
    ChooseNominalBar(&gapSectionDepth, &gapFaceWidth, &area, supportFace, xm);
    const short bars = NominalBarCount(gapFaceWidth);
    AppendLayoutLayer(bars, area);
    gapNominalArea = area * bars;
    FinishLayoutLayer(currentFace);
}

void OutDetrebar::FillGapBeforeLayer() {
    using namespace gapbars;
    const auto* spans = LayoutInput<InSpansDataSet>(kSpansItem);
    const OutXLocation* points = LayoutItem<OutXLocation>();
    const short j = currentStrip;
    const int s = j - 1;
    if (!spans || !points || s < 0) return;
    const int supports = spans->GetSupportCount();
    // The first and last calculation point of the support region around support k.
    auto regionFirst = [&](int k) { return points->points.Get(supportBarData.Get(j, k).firstPoint, 0); };
    auto regionLast = [&](int k) { return points->points.Get(supportBarData.Get(j, k).lastPoint, 0); };
    auto layer = [&](int i) -> ReinfLayer& { return layoutLayers.At(s, i); };
    auto ends = [&](int i) { return EndsOf(std::as_const(layoutLayers).At(s, i), *spans); };
    auto lastLayer = [&]() -> ReinfLayer& { return layer(layoutLayerCount.Get(s)); };

    const int F = gapGroupFirstLayer, N = layoutLayerCount.Get(s);
    int a = gapLayer;
    float b = 0.0f, d = 0.0f, e = 0.0f;
    if (currentSupport == supports + 1) {
        // The gap after the last layer, up to the end of the bar regions.
        a = -1;
        const float regionEnd = regionLast(supports);
        if (N < F) {
            gapPrecedingLayer = -1;
            b = regionFirst(1);
            gapEndX = regionEnd;
        } else {
            gapPrecedingLayer = gapLayer;
            // Without a layer to follow the gap runs from the start of the
            // bar regions.
            const bool held = gapPrecedingLayer >= 1;
            const float r = held ? ends(gapPrecedingLayer).right : regionFirst(1);
            d = held ? ends(gapPrecedingLayer).rightSteel : 0.0f;
            b = r;
            gapEndX = r < regionEnd ? regionEnd : r;
        }
    } else if (F < N) {
        gapEndX = a >= 1 ? ends(a).left : regionLast(supports);
        FindPrecedingLayer();
        const bool held = gapPrecedingLayer >= 1;
        b = held ? ends(gapPrecedingLayer).right : regionFirst(1);
        d = held ? ends(gapPrecedingLayer).rightSteel : 0.0f;
        e = a >= 1 ? ends(a).leftSteel : 0.0f;
    } else if (F == N) {
        gapPrecedingLayer = -1;
        if (a >= 1) {
            gapEndX = ends(a).left;
            e = ends(a).leftSteel;
        }
        b = std::min(gapEndX, regionFirst(1));
    } else {
        a = 0;
    }

    // The laps of the layer just filled in with the layers either side:
    // the layer with more steel needs only the share the other one gives.
    const short preceding = gapPrecedingLayer;
    auto leftLap = [&](float A) {
        if (!(A > 0.0f) || preceding < 1) return;
        if (d > A) {
            SetRightDevelopment(layer(preceding), A / d * 100.0f);
            SetLeftDevelopment(lastLayer(), kFullyDeveloped);
        } else {
            SetRightDevelopment(layer(preceding), kFullyDeveloped);
            SetLeftDevelopment(lastLayer(), d / A * 100.0f);
        }
    };
    auto rightLap = [&](float A) {
        if (!(A > 0.0f) || a < 1) return;
        if (e > A) {
            SetLeftDevelopment(layer(a), A / e * 100.0f);
            SetRightDevelopment(lastLayer(), kFullyDeveloped);
        } else {
            SetLeftDevelopment(layer(a), kFullyDeveloped);
            SetRightDevelopment(lastLayer(), e / A * 100.0f);
        }
    };

    const short p = FindSpanAt(b), q = FindSpanAt(gapEndX);
    if (p + 1 >= q) {
        regionBounds[0] = regionBounds[1] = b;
        regionBounds[2] = regionBounds[3] = gapEndX;
        currentSpan = p;
        FillGapWithNominalBars();
        leftLap(gapNominalArea);
        rightLap(gapNominalArea);
        return;
    }
    // A gap over several spans: one layer per span, each ending at the
    // last point of the support region after it, the last at the gap's end.
    const float frameStart = spans->spanPosition.Get(0, 1);
    const float frameEnd = spans->spanPosition.Get(spans->numOfSpans + 1, 2);
    for (int i = p + 1; i <= q; ++i) {
        regionBounds[0] = regionBounds[1] = b;
        regionBounds[2] = regionBounds[3] = i == q ? gapEndX : regionLast(i);
        currentSpan = static_cast<short>(i);
        FillGapWithNominalBars();
        b = std::clamp(regionBounds[2], frameStart, frameEnd);
        const float A = gapNominalArea;
        // Only a layer this fill appended joins its neighbours in full;
        // a stretch without bars leaves the layers already there alone.
        if (!(A > 0.0f)) continue;
        if (i == p + 1) {
            leftLap(A);
            SetRightDevelopment(lastLayer(), kFullyDeveloped);
        } else if (i < q) {
            SetLeftDevelopment(lastLayer(), kFullyDeveloped);
            SetRightDevelopment(lastLayer(), kFullyDeveloped);
        } else {
            SetLeftDevelopment(lastLayer(), kFullyDeveloped);
            rightLap(A);
        }
    }
}
