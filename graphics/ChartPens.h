// The nine pens of the charts of results (index 0 to 8), in pairs of one
// colour: 0 and 1, 2 and 3, 4 and 5, 7 and 8, with 6 alone; the second pen
// of a pair is dotted. The shell puts the user's pens in place; until it
// does (tests, batch runs) a fixed set of the drawing palette's colours
// stands in.
#pragma once

#include <functional>

#include "graphics/DrawTarget.h"

namespace chartpens {

constexpr int kCount = 9;

// The pen of an index; null outside 0..8. The record stays valid for the
// run and takes the user's pen of that index each time it is asked for.
const DrawPen* Get(int index);

// Where the user's pens come from: false for an index it has no pen for.
// An empty function brings the fixed set back.
void SetSource(std::function<bool(int index, DrawPen* out)> source);

}  // namespace chartpens
