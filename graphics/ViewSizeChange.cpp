/*
 * Works out how a drawing area should change to fit its shapes, and prepares the texts and arrows
 * that show it. The signed border changes drive the arrows: ViewSizeArrows turns each sign into
 * arrow lengths, and ArrowStrokes turns each arrow into line segments. The functions keep no state
 * between calls.
 */
#include "graphics/ViewSizeChange.h"

#include <cstdio>

#include "foundation/UnitConverter.h"

ViewSizeChange ProposeViewSizeChange(float width, float height, float minX, float minY, float maxX, float maxY) {
    // Written as negations, so a NaN corner also leaves the area unchanged.
    ViewSizeChange c;
    // An empty drawing has no box to fit: the area stays as it is.
    if (!(maxX > minX) || !(maxY > minY)) return c;
    // For a 1000 wide area with shapes from x = 100 to 600, dx is 50, left is -50 and right is 650
    // - 1000 = -350. The new width is 600, the box plus 50 on both sides.
    const float dx = (maxX - minX) / 10.0f, dy = (maxY - minY) / 10.0f;
    c.top = -(minY - dy);
    c.left = -(minX - dx);
    c.right = (maxX + dx) - width;
    c.bottom = (maxY + dy) - height;
    return c;
}

std::string FormatViewSizeText(const std::string& caption, float width, float height, int displayUnit) {
    auto convert = [displayUnit](float mm, std::string& out) {
        // Even the largest float needs fewer than 50 characters with %f, so the text isn't cut.
        char text[64];
        std::snprintf(text, sizeof text, "%f", static_cast<double>(mm));
        return UnitConverter::ConvertText(694, text, displayUnit, out);  // 694: mm
    };
    std::string w, h;
    if (!convert(width, w) || !convert(height, h)) return std::string();
    return caption + ": " + w + " x " + h;
}

std::vector<ViewSizeArrow> ViewSizeArrows(const ViewSizeChange& change, int left, int top, int right, int bottom) {
    constexpr int kLength = 10;
    const int cx = (left + right) / 2;
    // The side arrows are centred between this lowered top and the bottom, not on the full frame.
    const int topY = top + 6;
    const int midY = (topY + bottom) / 2;
    // Per border: the outward and the inward arrow and whether each shows.
    auto pair = [](float value, ViewSizeArrow out, ViewSizeArrow in, std::vector<ViewSizeArrow>& list) {
        // Zero passes both tests, so an unchanged border shows both arrows. Hidden arrows are
        // still added, which keeps each arrow at a fixed index.
        out.length = value >= 0 ? kLength : 0;
        in.length = value <= 0 ? kLength : 0;
        list.push_back(out);
        list.push_back(in);
    };
    std::vector<ViewSizeArrow> arrows;
    pair(change.top, {cx, topY, 0, 0}, {cx, topY, 0, 1}, arrows);
    pair(change.bottom, {cx, bottom, 0, 1}, {cx, bottom, 0, 0}, arrows);
    pair(change.left, {left, midY, 0, 2}, {left, midY, 0, 3}, arrows);
    pair(change.right, {right, midY, 0, 3}, {right, midY, 0, 2}, arrows);
    return arrows;
}

std::vector<std::vector<int>> ArrowStrokes(const ViewSizeArrow& a) {
    if (a.length <= 0) return {};
    // The arrow's point is its tail and the tip lies length away: from (100, 20), up by 10, the
    // tip is (100, 10) and the head ends at (97, 14) and (103, 14).
    int tx = a.x, ty = a.y;
    switch (a.direction) {
    case 0: ty -= a.length; break;
    case 1: ty += a.length; break;
    case 2: tx -= a.length; break;
    default: tx += a.length; break;
    }
    // The head: two strokes back from the tip, 3 across and 4 back.
    std::vector<std::vector<int>> strokes{{a.x, a.y, tx, ty}};
    switch (a.direction) {
    case 0:
        strokes.push_back({tx, ty, tx - 3, ty + 4});
        strokes.push_back({tx, ty, tx + 3, ty + 4});
        break;
    case 1:
        strokes.push_back({tx, ty, tx - 3, ty - 4});
        strokes.push_back({tx, ty, tx + 3, ty - 4});
        break;
    case 2:
        strokes.push_back({tx, ty, tx + 4, ty - 3});
        strokes.push_back({tx, ty, tx + 4, ty + 3});
        break;
    default:
        strokes.push_back({tx, ty, tx - 4, ty - 3});
        strokes.push_back({tx, ty, tx - 4, ty + 3});
        break;
    }
    return strokes;
}
