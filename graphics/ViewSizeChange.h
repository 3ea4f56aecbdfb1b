// The arithmetic of "Change View Size": the border changes proposed for a
// drawing area from the shapes in it, the size texts, and the arrows that
// show which way each border moves.
#pragma once

#include <string>
#include <vector>

// What the view-size dialog is opened on: the drawing area's size and the
// bounding box of its shapes (mm, y down from the top-left corner).
struct ViewSizeSource {
    float width = 0, height = 0;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct ViewSizeChange {
    // Millimetres; positive moves the border outward (the area grows).
    float top = 0, left = 0, right = 0, bottom = 0;
};

// The changes that make the area (width x height, y pointing down from
// its top-left corner) the shapes' bounding box grown by a tenth of its
// width on the left and right and of its height at the top and bottom;
// no change for an empty box (a drawing without shapes).
ViewSizeChange ProposeViewSizeChange(float width, float height, float minX, float minY, float maxX, float maxY);

// "<caption>: <width> x <height>" with both in the display unit (from mm);
// empty when a value cannot be expressed in it.
std::string FormatViewSizeText(const std::string& caption, float width, float height, int displayUnit);

struct ViewSizeArrow {
    int x = 0, y = 0, length = 0;
    int direction = 0;  // 0 up, 1 down, 2 left, 3 right
};

// The eight arrows (two per border: top, bottom, left, right, the outward
// one first) around a frame of the given device rectangle: a growing
// border shows its outward arrow only, a shrinking one its inward arrow
// only, an unchanged one both; an arrow not shown has length 0.
std::vector<ViewSizeArrow> ViewSizeArrows(const ViewSizeChange& change, int left, int top, int right, int bottom);

// The strokes of an arrow (line and two head strokes, each x1 y1 x2 y2);
// none for a length of 0 or less.
std::vector<std::vector<int>> ArrowStrokes(const ViewSizeArrow& arrow);
