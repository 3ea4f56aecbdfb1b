// The depth, size and type of each face's design reinforcement at every
// calculation point, written into the flexural design's bar records: the
// bar sizing takes the effective depth the design worked with and the size
// it assumed from them, and the detailed reinforcement table shows them.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <utility>

#include "design/OutDetrebar.h"
#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutXLocation.h"

// Named apart from the other design files' helpers, with which this may
// share a unity build.
namespace reinforcementdepths {

// The section's design layers: 1 the top face's, 2 the bottom face's.
constexpr short kTopDesignLayer = 1, kBottomDesignLayer = 2;

// What the depth, bar size row, kind and steel type of the two design
// layers built at a point read that can differ from one point of the loop
// below to the next, bit for bit: the design zone of each face found at the
// point's x (its row, whose record and steel the input holds for the whole
// loop, and the cover there), the point's surface levels and the section's
// reference level. The rest of what a build reads (the bar counts across
// the section's shapes, the staggers, the area of the minimum steel) sets
// only the layers' bar counts and areas, which are not read here.
struct DesignLayerInputs {
    short strip = 0, topRow = 0, bottomRow = 0;
    uint32_t topCover = 0, bottomCover = 0, referenceLevel = 0, topLevel = 0, bottomLevel = 0;
    bool operator==(const DesignLayerInputs&) const = default;
};

}  // namespace reinforcementdepths

void OutDetrebar::FillReinforcementDepths() {
    using namespace reinforcementdepths;
    OutFramedes* design = LayoutItem<OutFramedes>();
    const OutXLocation* points = LayoutItem<OutXLocation>();
    if (!design || !points) return;
    const int strips = std::min(StripCount(), design->faceResults.GetExtent(0));
    const int last = std::min<int>(points->pointCount, design->faceResults.GetExtent(1) - 1);
    if (design->faceResults.GetExtent(2) < 2) return;
    const short savedStrip = currentStrip;
    // The section of each point as the layout's passes set it up: at the
    // point's own x, where the design zones and covers the build looks up
    // hold, with the point's levels, then its layers, built again only
    // where what the values read below come from differs from the point's
    // before. The last point's layers are built in any case: the section
    // is left as the build at the last point leaves it.
    InReinfDataSet* reinf = InputReinforcement();
    std::optional<DesignLayerInputs> built;
    for (int s = 1; s <= strips; ++s) {
        currentStrip = static_cast<short>(s);
        const short topZones = reinf ? reinf->layerCounts.Get(currentStrip, 0) : 0;
        const short bottomZones = reinf ? reinf->layerCounts.Get(currentStrip, 1) : 0;
        for (int p = 1; p <= last; ++p) {
            locationX = points->points.Get(p, 0);
            TakeDepthAtPoint(static_cast<short>(p));
            std::optional<DesignLayerInputs> inputs;
            if (reinf && !(s == strips && p == last)) {
                DesignLayerInputs in;
                in.strip = currentStrip;
                float cover = 0.0f;
                in.topRow = FindDesignZoneRowAtLocation(topZones, 1, currentStrip, 0, &cover);
                in.topCover = std::bit_cast<uint32_t>(cover);
                in.bottomRow = FindDesignZoneRowAtLocation(bottomZones, 1, currentStrip, 1, &cover);
                in.bottomCover = std::bit_cast<uint32_t>(cover);
                in.referenceLevel = std::bit_cast<uint32_t>(referenceLevel);
                in.topLevel = std::bit_cast<uint32_t>(points->sectionLevels.Get(p, currentStrip, 0));
                in.bottomLevel = std::bit_cast<uint32_t>(points->sectionLevels.Get(p, currentStrip, 1));
                inputs = in;
            }
            if (!inputs || !built || !(*built == *inputs)) {
                BuildLayersAtLocation(static_cast<short>(p), currentStrip, 0, 0);
                built = inputs;
            }
            if (layers.GetExtent(0) <= kBottomDesignLayer) continue;
            // The depth below the section's top of the centre of the bars
            // the design placed on each face (AS 3600-2018 cl. 8.1.2: d is
            // measured to the centroid of the tension steel).
            design->faceResults.At(s - 1, p, 0).reinfDepth = std::as_const(layers).At(kTopDesignLayer).depth;
            design->faceResults.At(s - 1, p, 1).reinfDepth = std::as_const(layers).At(kBottomDesignLayer).depth;
            // The size and type of those bars (the design zone's preferred
            // bar, whose diameter sets that depth): the size the bar sizing
            // keeps wherever it fits the spacing limits.
            for (int f = 0; f < 2; ++f) {
                const SectionLayer& l = std::as_const(layers).At(f == 0 ? kTopDesignLayer : kBottomDesignLayer);
                if (l.kind != kDeformedBarLayer && l.kind != kRoundBarLayer) continue;
                FaceResultRecord& rec = design->faceResults.At(s - 1, p, f);
                rec.sizeRow = l.barSizeRow;
                rec.typeRow = l.materialType;
            }
        }
    }
    currentStrip = savedStrip;
}
