#include "xsection/geometry/GeomPrimitives.h"

#include <algorithm>
#include <cmath>

#include "foundation/MyUtil.h"

bool CFPoint::IsEqual(const CFPoint& o) const {
    return std::fabs(x - o.x) < 1e-6f && std::fabs(y - o.y) < 1e-6f;
}

bool CFPoint::IsNear(const CFPoint& o, float tolerance) const {
    const float t = std::fabs(tolerance);
    return std::fabs(x - o.x) < t && std::fabs(y - o.y) < t;
}

DevicePoint CFPoint::ToDevice(float scaleX, float scaleY) const {
    return DevicePoint{CMyUtil::Round(x * scaleX), CMyUtil::Round(y * scaleY)};
}

DevicePoint CFPoint::ToPoint() const { return DevicePoint{CMyUtil::Round(x), CMyUtil::Round(y)}; }

namespace {
float GeomPrimHalfUnitRound(float v) {
    // trunc(v * 2 + 1) / 2 in integer division (toward zero), held in a
    // double so that large coordinates do not overflow the integer.
    const double t = std::trunc(static_cast<double>(v) * 2.0 + 1.0);
    if (!std::isfinite(t)) return v;
    return static_cast<float>(std::trunc(t / 2.0));
}
}  // namespace

void CFPoint::Round() {
    x = GeomPrimHalfUnitRound(x);
    y = GeomPrimHalfUnitRound(y);
}

void CFRect::SetFromRect(const DeviceRect& r) {
    minX = static_cast<float>(r.left);
    maxX = static_cast<float>(r.right);
    minY = static_cast<float>(r.top);
    maxY = static_cast<float>(r.bottom);
}

void CFRect::Normalize() {
    if (minX > maxX) std::swap(minX, maxX);
    if (minY > maxY) std::swap(minY, maxY);
}

float CFRect::GetWidth() const { return std::fabs(maxX - minX); }
float CFRect::GetHeight() const { return std::fabs(maxY - minY); }

CFPoint CFRect::GetCenter() const { return CFPoint((minX + maxX) * 0.5f, (minY + maxY) * 0.5f); }

void CFRect::Offset(float dx, float dy) {
    minX += dx;
    maxX += dx;
    minY += dy;
    maxY += dy;
}

void CFRect::Inflate(float dx, float dy) { Inflate(dx, dy, dx, dy); }

void CFRect::Inflate(float dLeft, float dTop, float dRight, float dBottom) {
    minX -= dLeft;
    minY -= dTop;
    maxX += dRight;
    maxY += dBottom;
}

void CFRect::Deflate(float dx, float dy) { Deflate(dx, dy, dx, dy); }

void CFRect::Deflate(float dLeft, float dTop, float dRight, float dBottom) {
    minX += dLeft;
    minY += dTop;
    maxX -= dRight;
    maxY -= dBottom;
}

CFRect CFRect::Intersect(const CFRect& other) {
    Normalize();
    CFRect o = other;
    o.Normalize();
    CFRect r;
    if (o.minX > maxX || minX > o.maxX) {
        r.minX = r.maxX = 0.0f;
    } else {
        r.minX = std::max(minX, o.minX);
        r.maxX = std::min(maxX, o.maxX);
    }
    if (o.minY > maxY || minY > o.maxY) {
        r.minY = r.maxY = 0.0f;
    } else {
        r.minY = std::max(minY, o.minY);
        r.maxY = std::min(maxY, o.maxY);
    }
    return r;
}

void CFRect::IntersectWith(const CFRect& other) { *this = Intersect(other); }

CFRect CFRect::Union(const CFRect& other) {
    Normalize();
    CFRect o = other;
    o.Normalize();
    return CFRect(std::min(minX, o.minX), std::min(minY, o.minY), std::max(maxX, o.maxX), std::max(maxY, o.maxY));
}

void CFRect::UnionWith(const CFRect& other) { *this = Union(other); }

bool CFRect::ContainsPoint(float x, float y) const {
    return std::min(minX, maxX) <= x && x <= std::max(minX, maxX) && std::min(minY, maxY) <= y &&
           y <= std::max(minY, maxY);
}

bool CFRect::IsStrictlyInside(const CFRect& other) {
    Normalize();
    CFRect o = other;
    o.Normalize();
    return minX > o.minX && maxX < o.maxX && minY > o.minY && maxY < o.maxY;
}

bool CFRect::IsEmpty() const { return GetWidth() <= 0.0f || GetHeight() <= 0.0f; }

bool CFRect::IsNull() const { return minX == 0.0f && maxX == 0.0f && minY == 0.0f && maxY == 0.0f; }

bool CFRect::Intersects(const CFRect& other) const {
    CFRect self = *this;
    const CFRect r = self.Intersect(other);
    return r.GetWidth() != 0.0f || r.GetHeight() != 0.0f;
}

void CFRect::ExtendTo(float x, float y, bool& first) {
    if (first) {
        minX = maxX = x;
        minY = maxY = y;
        first = false;
        return;
    }
    Extend(x, y);
}

void CFRect::Extend(float x, float y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

DeviceRect CFRect::ToDevice(float scaleX, float scaleY) const {
    return DeviceRect{CMyUtil::Round(minX * scaleX), CMyUtil::Round(minY * scaleY), CMyUtil::Round(maxX * scaleX),
                      CMyUtil::Round(maxY * scaleY)};
}

double CDPoint::DistanceTo(double px, double py) const { return std::hypot(x - px, y - py); }

bool CDPoint::IsEqual(const CDPoint& o) const { return std::fabs(x - o.x) < 0.001 && std::fabs(y - o.y) < 0.001; }
