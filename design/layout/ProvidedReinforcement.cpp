// Whether the section of the current strip already holds reinforcement (of
// the input, tendons or decking) between two locations, so that the layout
// adds no bars there.
#include "design/OutDetrebar.h"
#include "design/flexure/FlexureItems.h"
#include "output/OutXLocation.h"

// Named apart from the other design files' helpers, with which this may
// share a unity build.
namespace providedsteel {

// A section with less than this (mm2) on the side has no reinforcement.
constexpr float kTraceArea = 0.1f;
// The reinforcement input, whose tables 2 to 5 hold the user's bars, mesh,
// sheets and decking.
constexpr int kReinforcementItem = 13;
constexpr short kFirstUserTable = 2, kLastUserTable = 5;

}  // namespace providedsteel

bool OutDetrebar::HasProvidedSteelBetween(float x1, float x2, short side) {
    const OutXLocation* points = LayoutItem<OutXLocation>();
    if (!points) return false;
    bool found = false;
    // Every point strictly between the two locations is built, in order:
    // GetProvidedSteel leaves the section of the last one examined.
    for (int p = 1; p <= points->pointCount; ++p) {
        const float x = points->points.Get(p, 0);
        if (!(x1 < x && x < x2)) continue;
        if (GetProvidedSteel(side, static_cast<short>(p), false) > providedsteel::kTraceArea) found = true;
    }
    return found;
}

bool OutDetrebar::StripHoldsUserSteel(short strip) {
    using namespace providedsteel;
    // The tables the section takes the user's layers from.
    const auto* reinf = LayoutInput<InReinfDataSet>(kReinforcementItem);
    if (!reinf) return false;
    for (short kind = kFirstUserTable; kind <= kLastUserTable; ++kind)
        if (reinf->layerCounts.Get(strip, kind) > 0) return true;
    return false;
}
