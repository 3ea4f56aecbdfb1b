#include "xsection/geometry/Shape2D.h"

#include <algorithm>
#include <cmath>

// The trapezoid is drawn as a filled polygon and the circle as a filled
// ellipse, each at value * scale + offset.
void TrapezoidShape::Draw(DrawContext& dc, float scaleX, float scaleY, float offsetX, float offsetY) const {
    auto at = [&](float x, float y) { return CFPoint(x * scaleX + offsetX, y * scaleY + offsetY); };
    dc.Polygon({at(topLeftX, topY), at(topRightX, topY), at(bottomRightX, bottomY), at(bottomLeftX, bottomY)});
}

void TrapezoidShape::ExtendBounds(CFRect* bounds) const {
    if (!bounds) return;
    bounds->Extend(topLeftX, topY);
    bounds->Extend(topRightX, topY);
    bounds->Extend(bottomLeftX, bottomY);
    bounds->Extend(bottomRightX, bottomY);
}

bool TrapezoidShape::HitTest(float x, float y, float scaleX, float scaleY, float offsetX, float offsetY) const {
    if (scaleX == 0.0f || scaleY == 0.0f) return false;
    // Back to picture coordinates, then inside the band between the two
    // horizontal edges and between the two sides at that height.
    const float px = (x - offsetX) / scaleX;
    const float py = (y - offsetY) / scaleY;
    const float y0 = std::min(topY, bottomY), y1 = std::max(topY, bottomY);
    if (py < y0 || py > y1 || topY == bottomY) return false;
    const float t = (py - topY) / (bottomY - topY);
    const float left = topLeftX + t * (bottomLeftX - topLeftX);
    const float right = topRightX + t * (bottomRightX - topRightX);
    return px >= std::min(left, right) && px <= std::max(left, right);
}

void CircleShape::Draw(DrawContext& dc, float scaleX, float scaleY, float offsetX, float offsetY) const {
    const float r = 0.5f * std::fabs(diameter);
    dc.Ellipse((centreX - r) * scaleX + offsetX, (centreY - r) * scaleY + offsetY, (centreX + r) * scaleX + offsetX,
               (centreY + r) * scaleY + offsetY);
}

void CircleShape::ExtendBounds(CFRect* bounds) const {
    if (!bounds) return;
    const float r = 0.5f * std::fabs(diameter);
    bounds->Extend(centreX - r, centreY - r);
    bounds->Extend(centreX + r, centreY + r);
}

bool CircleShape::HitTest(float x, float y, float scaleX, float scaleY, float offsetX, float offsetY) const {
    if (scaleX == 0.0f || scaleY == 0.0f) return false;
    const float px = (x - offsetX) / scaleX - centreX;
    const float py = (y - offsetY) / scaleY - centreY;
    const float r = 0.5f * std::fabs(diameter);
    return px * px + py * py <= r * r;
}
