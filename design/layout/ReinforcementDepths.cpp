// The depth, size and type of each face's design reinforcement at every
// calculation point, written into the flexural design's bar records: the
// bar sizing takes the effective depth the design worked with and the size
// it assumed from them, and the detailed reinforcement table shows them.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

#include "design/OutDetrebar.h"
#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "output/OutXLocation.h"

// Named apart from the other design files' helpers, with which this may
// share a unity build.
namespace reinforcementdepths {

// The section's design layers: 1 the top face's, 2 the bottom face's.
constexpr short kTopDesignLayer = 1, kBottomDesignLayer = 2;

// What a build of the design layers at a point reads that can differ from
// one point of the loop below to the next, bit for bit: the point's x, at
// which the zones are searched, the section's reference level, depth and gross
// area, its shapes, and the point's own section type and surface levels.
// Two points with the same have the same design layers.
struct DesignLayerInputs {
    short strip = 0;
    int sectionType = 0;
    uint32_t locationX = 0, referenceLevel = 0, sectionDepth = 0, grossArea = 0, topLevel = 0, bottomLevel = 0;
    const void* shapes = nullptr;
    bool operator==(const DesignLayerInputs&) const = default;
};

DesignLayerInputs InputsAt(const SectionData& section, const OutXLocation& points, short strip, int point) {
    DesignLayerInputs in;
    in.strip = strip;
    in.sectionType = static_cast<int>(points.points.Get(point, strip));
    in.locationX = std::bit_cast<uint32_t>(section.locationX);
    in.referenceLevel = std::bit_cast<uint32_t>(section.referenceLevel);
    in.sectionDepth = std::bit_cast<uint32_t>(section.sectionDepth);
    in.grossArea = std::bit_cast<uint32_t>(section.grossArea);
    in.topLevel = std::bit_cast<uint32_t>(points.sectionLevels.Get(point, strip, 0));
    in.bottomLevel = std::bit_cast<uint32_t>(points.sectionLevels.Get(point, strip, 1));
    in.shapes = section.shapes.get();
    return in;
}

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
    // point's own x, where the design zones, covers and staggers the build
    // looks up hold, with the point's levels, then its layers, built again
    // only where what the build reads differs from the point's before (the
    // layers are only read here).
    std::optional<DesignLayerInputs> built;
    for (int s = 1; s <= strips; ++s) {
        currentStrip = static_cast<short>(s);
        for (int p = 1; p <= last; ++p) {
            locationX = points->points.Get(p, 0);
            TakeDepthAtPoint(static_cast<short>(p));
            const DesignLayerInputs inputs = InputsAt(*this, *points, currentStrip, p);
            if (!built || !(*built == inputs)) {
                BuildLayersAtLocation(static_cast<short>(p), currentStrip, 0, 0);
                built = inputs;
            }
            if (layers.GetExtent(0) <= kBottomDesignLayer) continue;
            // The depth below the section's top of the centre of the bars
            // the design placed on each face (AS 3600-2018 cl. 8.1.2: d is
            // measured to the centroid of the tension steel).
            design->faceResults.At(s - 1, p, 0).reinfDepth = layers.Get(kTopDesignLayer).depth;
            design->faceResults.At(s - 1, p, 1).reinfDepth = layers.Get(kBottomDesignLayer).depth;
            // The size and type of those bars (the design zone's preferred
            // bar, whose diameter sets that depth): the size the bar sizing
            // keeps wherever it fits the spacing limits.
            for (int f = 0; f < 2; ++f) {
                const SectionLayer& l = layers.Get(f == 0 ? kTopDesignLayer : kBottomDesignLayer);
                if (l.kind != kDeformedBarLayer && l.kind != kRoundBarLayer) continue;
                FaceResultRecord& rec = design->faceResults.At(s - 1, p, f);
                rec.sizeRow = l.barSizeRow;
                rec.typeRow = l.materialType;
            }
        }
    }
    currentStrip = savedStrip;
}
