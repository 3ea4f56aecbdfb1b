// The bar groups of the layout: for every span and face of a strip the
// two groups of detailed bars whose cut-offs the flexural design's
// "Ultimate" chart carries its required totals to.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "design/OutDetrebar.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "input/reinforcement/ReinfFrameAccess.h"
#include "model/FrameModel.h"

// The items the bar groups read (named apart from the other design files'
// own, with which this may share a unity build).
namespace bargroups {

constexpr int kSpansItem = 1;
constexpr short kBarSteel = 0;
constexpr short kMeshSteel = 1;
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
    // spanPosition scale) and its steel area (mm2) at each end. Counted
    // bars have the same area all along; a mesh the area of its width at
    // each end.
    struct Bars {
        short face;
        float left, right, areaLeft, areaRight;
    };
    const auto* reinf = dynamic_cast<InReinfDataSet*>(GetDataSet(kReinforcementItem, 0));
    FrameModel* model = reinf ? reinfframe::LevelModel(*reinf) : nullptr;
    // The width (mm) of the design strip at x, on the side of x the layer
    // runs over (1 after x, 2 before it); 0 without a model.
    auto stripWidthAt = [&](short strip, float x, int side) {
        if (!model) return 0.0f;
        short point = 1;
        float at = x;
        model->FindStripPointIndex(strip, &at, &point);
        float left = 0.0f, right = 0.0f;
        const float w = model->GetSectionWidthAt(strip, side, x, point, &left, &right);
        return std::isfinite(w) && w > 0.0f ? w : 0.0f;
    };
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
            const ReinfLayer& L = std::as_const(layoutLayers).At(s, i);
            // Counted bars and meshes are cut off; FRP and deck sheets run
            // over their own lengths and are not detailed bars.
            float left = spans->spanPosition.Get(L.leftRefColumn, 1) + L.leftDistance;
            float right = spans->spanPosition.Get(L.rightRefColumn, 1) + L.rightDistance;
            if (!std::isfinite(left) || !std::isfinite(right)) continue;
            if (left > right) std::swap(left, right);
            float areaLeft = 0.0f, areaRight = 0.0f;
            if (L.steelType == kBarSteel) {
                if (L.numberOfBars <= 0) continue;
                areaLeft = areaRight = static_cast<float>(L.numberOfBars) * GetBarArea(L.barSize, L.materialRow, kBarSteel);
            } else if (L.steelType == kMeshSteel) {
                // A mesh's size row gives its area a metre of width; it
                // covers the width given, else the strip's whole width.
                const float perMetre = GetBarArea(L.barSize, L.materialRow, kMeshSteel);
                const bool given = std::isfinite(L.meshWidth) && L.meshWidth > 0.0f;
                if (!given && L.meshFullWidth != 'Y') continue;
                const float wLeft = given ? L.meshWidth : stripWidthAt(static_cast<short>(strip), left, 1);
                const float wRight = given ? L.meshWidth : stripWidthAt(static_cast<short>(strip), right, 2);
                areaLeft = perMetre * wLeft / 1000.0f;
                areaRight = perMetre * wRight / 1000.0f;
            } else {
                continue;
            }
            if (!std::isfinite(areaLeft) || !std::isfinite(areaRight) || !(areaLeft > 0.0f) || !(areaRight > 0.0f))
                continue;
            bars.push_back({faceOf(i, L), left, right, areaLeft, areaRight});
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
                        if (found[0] && fromStart && !toEnd && b.right >= at[0] - kEndTolerance) area[0] += b.areaRight;
                        if (found[1] && toEnd && !fromStart && b.left <= at[1] + kEndTolerance) area[1] += b.areaLeft;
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
                        if (b.left <= at[0] + kEndTolerance) area[0] += b.areaLeft;
                        if (b.right >= at[1] - kEndTolerance) area[1] += b.areaRight;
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
