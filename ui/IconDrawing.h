// A small drawing for an icon list item, in its own coordinates (y
// downward): outlines as polylines and dots, scaled by the list to fit
// the item's icon box. Made by the dialog that fills the list, drawn by
// the list through the drawing context.
#pragma once

#include <utility>
#include <vector>

struct IconDrawing {
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    std::vector<std::vector<std::pair<double, double>>> lines;
    std::vector<std::pair<double, double>> dots;
    bool Empty() const { return lines.empty() && dots.empty(); }
};
