// The designed bars of the last reinforcement layout copied into the
// user-defined reinforcement of the input.
#include <algorithm>

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "input/reinforcement/InReinfDataSet.h"

namespace reinfpattern {

// Top bars and bottom bars placed by the design.
constexpr short kDesignTop = 5, kDesignBottom = 6;

// A development length the grids accept: above 0 at least 10 %, and a
// value that is 100 % but for rounding exactly 100 %.
float RoundDevelopment(float v) {
    if (v > 0.0f && v < 10.0f) return 10.0f;
    if (v > 99.9f && v < 100.1f) return 100.0f;
    return v;
}

}  // namespace reinfpattern

void InReinfDataSet::InsertPatternFromLastDesign(const MultiDimArray<ReinfLayer>& layout,
                                                 const MultiDimArray<short>& counts) {
    const int strips = GetStripCount();
    auto countOf = [&](int s) -> int {
        if (s - 1 >= counts.GetExtent(0)) return 0;
        const int c = counts.Get(s - 1);
        // The layout never holds more layers than its array keeps.
        return std::clamp(c, 0, s - 1 < layout.GetExtent(0) ? std::max(0, layout.GetExtent(1) - 1) : 0);
    };
    int m = 0;
    for (int s = 1; s <= strips; ++s) m = std::max(m, countOf(s));
    // The counts of kinds 2 and 3 cannot exceed m after the command.
    if (layers.GetExtent(0) < strips + 1 || layers.GetExtent(1) < kKindCount)
        layers.Resize(std::max(layers.GetExtent(0), strips + 1), std::max(layers.GetExtent(1), kKindCount),
                      std::max(layers.GetExtent(2), m + 1));
    if (layerCounts.GetExtent(0) < strips + 1 || layerCounts.GetExtent(1) < kKindCount)
        layerCounts.Resize(std::max(layerCounts.GetExtent(0), strips + 1), std::max(layerCounts.GetExtent(1), kKindCount));
    for (int s = 1; s <= strips; ++s) {
        const int used = layerCounts.Get(s, 2) + layerCounts.Get(s, 3) + layerCounts.Get(s, 4);
        const int c = countOf(s);
        for (const auto& [kind, code] : {std::pair<short, short>{2, reinfpattern::kDesignTop},
                                        std::pair<short, short>{3, reinfpattern::kDesignBottom}}) {
            for (int i = used + 1; i <= c; ++i) {
                const ReinfLayer& designed = layout.Get(s - 1, i);
                if (designed.placementType != code) continue;
                const short n = static_cast<short>(layerCounts.Get(s, kind) + 1);
                EnsureLayerCapacity(n);
                layerCounts.At(s, kind) = n;
                ReinfLayer& l = layers.At(s, kind, n);
                l = designed;
                const short strip = static_cast<short>(s);
                l.leftEffectiveCover = GetEffectiveCover(kind, strip, n, 0);
                l.rightEffectiveCover = GetEffectiveCover(kind, strip, n, 1);
                // The effective covers clear at least one bar diameter and
                // keep the bar axis within the axis depth limit.
                float a = l.leftEffectiveCover, b = l.rightEffectiveCover;
                RaiseCoverForBar(kind, l.steelType, l.materialRow, l.barSize, &a);
                RaiseCoverForBar(kind, l.steelType, l.materialRow, l.barSize, &b);
                bool raised = false;
                if (a > l.leftEffectiveCover) l.leftEffectiveCover = a, raised = true;
                if (b > l.rightEffectiveCover) l.rightEffectiveCover = b, raised = true;
                if (raised) {
                    float left = l.leftCover, right = l.rightCover, level = 0;
                    RestoreEndCovers(kind, strip, n, &left, &right, &level);
                    layers.At(s, kind, n).leftCover = left;
                    layers.At(s, kind, n).rightCover = right;
                }
                ReinfLayer& k = layers.At(s, kind, n);
                k.leftBarLevel = GetBarLevel(kind, strip, n, 0);
                k.rightBarLevel = GetBarLevel(kind, strip, n, 1);
                k.leftDevTension = reinfpattern::RoundDevelopment(k.leftDevTension);
                k.leftDevCompression = reinfpattern::RoundDevelopment(k.leftDevCompression);
                k.rightDevTension = reinfpattern::RoundDevelopment(k.rightDevTension);
                k.rightDevCompression = reinfpattern::RoundDevelopment(k.rightDevCompression);
                if (itemList) itemList->HighlightRecord(GridIdOfKind(kind), n - 1, kColourError, 0, 0, s - 1, true);
            }
        }
    }
    Update();
    MarkForUpdate(14);
}
