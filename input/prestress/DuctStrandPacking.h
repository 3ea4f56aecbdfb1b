// How many strands a post-tensioning duct holds and how far below the
// duct's centre the centroid of a bundle of 1, 2, ... strands lies when the
// strands settle into the lowest places the duct wall and the strands
// already placed leave them. Lengths in mm.
#pragma once

#include "foundation/MultiDimArray.h"

// roundDuct non-zero: the strands pack in two dimensions in a round duct;
// 0: a flat duct, the strands side by side in one layer. width and depth
// are the duct's outer sizes, wall its wall thickness. strands comes in as
// the number asked for and goes out as the number that fits (60 % of the
// inner area, and in a round duct the places found); limit is lowered to
// never exceed it. offsets[i] (zero-filled by the caller, at least strands
// + 1 elements) receives the centroid offset of i strands, negative
// downwards. False only for a round duct of two or more strands whose
// inner depth is not more than two strand diameters.
bool CalcDuctStrandPacking(int roundDuct, float width, float depth, float wall, float strandDiameter, short* limit,
                           short* strands, MultiDimArray<float>& offsets);
