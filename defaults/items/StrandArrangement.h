// The strands of a duct: how many strands of a diameter fit a duct, and how
// far below the duct's centre the centroid of each number of strands lies.
// The strands rest on the bottom of the duct: in a flat duct side by side
// in one layer, in a round duct packed against the wall and each other,
// the group turned about the duct centre until its centroid lies straight
// below the centre.
#pragma once

#include "foundation/MultiDimArray.h"

namespace defitem {

// The most strands the packing places (its position tables hold 199).
constexpr int kMaxArrangedStrands = 199;

// packed false: a flat duct of the outer width and depth; true: a round
// duct (width = depth). The limits come back lowered to what fits (the
// maximum also to kMaxArrangedStrands); offsets, indexed by the number of
// strands and made by the caller with zeros, receive the centroid's
// vertical position below the centre (negative) for 1 to the maximum.
// False when nothing can be computed: a strand of no area, a duct without
// inside depth, or a round duct too small for two strands when more than
// one is wanted.
bool ArrangeStrandsInDuct(bool packed, float width, float depth, float wall, float strandDiameter,
                          short& minStrands, short& maxStrands, MultiDimArray<float>& offsets);

}  // namespace defitem
