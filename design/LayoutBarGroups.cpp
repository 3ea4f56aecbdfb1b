// The bar groups of the layout: for every span and face of a strip the
// two groups of detailed bars whose cut-offs the flexural design's
// "Ultimate" chart carries its required totals to.
#include <algorithm>
#include <cmath>
#include <vector>

#include "design/OutDetrebar.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"

// The items the bar groups read (named apart from the other design files'
// own, with which this may share a unity build).
namespace bargroups {

constexpr int kSpansItem = 1;
constexpr short kBarSteel = 0;
// Layer ends within this of a span end count as at the span end (mm): the
// rounded ends of the layout stand on column lines or on 50 mm steps.
constexpr float kEndTolerance = 1.0f;
constexpr int kReinforcementItem = 13;
// The kinds of the input's user-defined layers the layout starts from, in
// their order: top bars, bottom bars, general layers; and the kind of the
// layout's own top layers (its bottom ones follow).
constexpr int kInputTop = 2, kInputBottom = 3, kInputGeneral = 4, kLayoutTop = 5;

}  // namespace bargroups

void OutDetrebar::FillBarGroups() {
    using namespace bargroups;
    const auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(kSpansItem, 0));
    const int strips = StripCount();
    barGroups.Resize(0, 0, 0, 0);
    if (!spans || strips < 1) return;
    barGroups.Resize(strips + 1, spans->numOfSpans + 2, 2, 6);

    // One layer as the groups see it: its face, both ends (x on the
    // spanPosition scale) and its bar area (mm2).
    struct Bars {
        short face;
        float left, right, area;
    };
    const auto* reinf = dynamic_cast<InReinfDataSet*>(GetDataSet(kReinforcementItem, 0));
    for (int strip = 1; strip <= strips; ++strip) {
        const int s = strip - 1;
        // The strip's layers start with the input's user-defined ones, top,
        // bottom and general in turn; the layout's own follow, each with
        // its face in its kind.
        int inputTop = 0, inputBottom = 0, inputGeneral = 0;
        if (reinf) {
            inputTop = std::max<short>(0, reinf->GetLayerCount(strip, kInputTop));
            inputBottom = inputTop + std::max<short>(0, reinf->GetLayerCount(strip, kInputBottom));
            inputGeneral = inputBottom + std::max<short>(0, reinf->GetLayerCount(strip, kInputGeneral));
        }
        auto faceOf = [&](int i, const ReinfLayer& L) -> short {
            if (i <= inputTop) return 0;
            if (i <= inputBottom) return 1;
            if (i <= inputGeneral) return L.coverFace == 1 ? 1 : 0;
            if (L.kind == kLayoutTop || L.kind == kLayoutTop + 1) return static_cast<short>(L.kind - kLayoutTop);
            return L.coverFace == 1 ? 1 : 0;
        };
        if (s >= layoutLayers.GetExtent(0) || s >= layoutLayerCount.GetExtent(0)) continue;
        const int count = std::min<int>(layoutLayerCount.Get(s), layoutLayers.GetExtent(1) - 1);
        std::vector<Bars> bars;
        for (int i = 1; i <= count; ++i) {
            const ReinfLayer& L = layoutLayers.Get(s, i);
            // Counted bars only: a mesh or a deck sheet runs over its width,
            // not as bars that are cut off.
            if (L.steelType != kBarSteel || L.numberOfBars <= 0) continue;
            const float one = GetBarArea(L.barSize, L.materialRow, kBarSteel);
            const float area = static_cast<float>(L.numberOfBars) * one;
            float left = spans->spanPosition.Get(L.leftRefColumn, 1) + L.leftDistance;
            float right = spans->spanPosition.Get(L.rightRefColumn, 1) + L.rightDistance;
            if (!std::isfinite(area) || !(area > 0.0f) || !std::isfinite(left) || !std::isfinite(right)) continue;
            if (left > right) std::swap(left, right);
            bars.push_back({faceOf(i, L), left, right, area});
        }
        for (int span = spans->GetFirstMember(); span <= spans->GetLastMember(); ++span) {
            const float x0 = spans->spanPosition.Get(span, 1), x1 = spans->spanPosition.Get(span, 2);
            if (!(x1 - x0 > 2.0f * kEndTolerance)) continue;
            for (short face = 0; face < 2; ++face) {
                float at[2] = {0.0f, 0.0f}, area[2] = {0.0f, 0.0f};
                bool found[2] = {false, false};
                auto take = [&](int k, float x, bool farther) {
                    if (!found[k] || (farther ? x > at[k] : x < at[k])) at[k] = x;
                    found[k] = true;
                };
                if (face == supportFace) {
                    // The support bars: group 0 those that run from the span's
                    // start and end inside it (the cut-off where the longest
                    // of them ends), group 1 those that start inside it and
                    // run to its end (the cut-off where the first starts).
                    // Bars over the whole span are cut off in neither.
                    for (const Bars& b : bars) {
                        if (b.face != face) continue;
                        const bool fromStart = b.left <= x0 + kEndTolerance, toEnd = b.right >= x1 - kEndTolerance;
                        if (fromStart && !toEnd && b.right > x0 + kEndTolerance) take(0, b.right, true);
                        if (toEnd && !fromStart && b.left < x1 - kEndTolerance) take(1, b.left, false);
                    }
                    for (const Bars& b : bars) {
                        if (b.face != face) continue;
                        const bool fromStart = b.left <= x0 + kEndTolerance, toEnd = b.right >= x1 - kEndTolerance;
                        if (found[0] && fromStart && !toEnd && b.right >= at[0] - kEndTolerance) area[0] += b.area;
                        if (found[1] && toEnd && !fromStart && b.left <= at[1] + kEndTolerance) area[1] += b.area;
                    }
                } else {
                    // The span bars: every bar of the face in the span, from
                    // where the first starts (group 0) to where the last
                    // ends (group 1).
                    for (const Bars& b : bars) {
                        if (b.face != face || !(b.left < x1 - kEndTolerance && b.right > x0 + kEndTolerance)) continue;
                        take(0, b.left, false);
                        take(1, b.right, true);
                    }
                    for (const Bars& b : bars) {
                        if (b.face != face || !(b.left < x1 - kEndTolerance && b.right > x0 + kEndTolerance)) continue;
                        if (b.left <= at[0] + kEndTolerance) area[0] += b.area;
                        if (b.right >= at[1] - kEndTolerance) area[1] += b.area;
                    }
                }
                // Each area is that of the bars at the group's cut-off, which
                // is what the chart carries its total to there.
                for (int k = 0; k < 2; ++k) {
                    if (!found[k]) continue;
                    barGroups.At(strip, span, face, k) = at[k] - x0;
                    barGroups.At(strip, span, face, 4 + k) = area[k];
                }
            }
        }
    }
}
