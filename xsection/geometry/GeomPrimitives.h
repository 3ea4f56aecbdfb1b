// Points and rectangles of the 2D geometry library.
//
// CFPoint and CFRect are the single-precision types of drawing and editing,
// CDPoint the double-precision point of outline strokes and shape vertices.
// All are plain values. Coordinates are the caller's; in the cross-section
// editor y grows downward, so a rectangle's minY is its top edge there.
#pragma once

// A point in device units (pixels of a drawing surface).
struct DevicePoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

// A rectangle in device units.
struct DeviceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

struct CFPoint {
    float x = 0.0f;
    float y = 0.0f;

    CFPoint() = default;
    CFPoint(float x, float y) : x(x), y(y) {}

    void Set(int ix, int iy) {
        x = static_cast<float>(ix);
        y = static_cast<float>(iy);
    }
    CFPoint operator+(const CFPoint& o) const { return CFPoint(x + o.x, y + o.y); }
    CFPoint operator-(const CFPoint& o) const { return CFPoint(x - o.x, y - o.y); }
    CFPoint& operator+=(const CFPoint& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    CFPoint& operator-=(const CFPoint& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Both coordinates within 1e-6.
    bool IsEqual(const CFPoint& o) const;
    bool IsNotEqual(const CFPoint& o) const { return !IsEqual(o); }
    // Both coordinates closer than |tolerance|.
    bool IsNear(const CFPoint& o, float tolerance) const;
    // Scaled and rounded (halves away from zero); no offset, no flip.
    DevicePoint ToDevice(float scaleX, float scaleY) const;
    DevicePoint ToPoint() const;
    // Each coordinate v becomes trunc(v * 2 + 1) / 2 in integer division:
    // the nearest whole unit, halves up, for non-negative values.
    void Round();
};

// Bounds in the order min x, max x, min y, max y. The bounds are not kept
// sorted; the operations that need sorted bounds normalise first.
struct CFRect {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;

    CFRect() = default;
    // Stored as given: minX = x1, maxX = x2, minY = y1, maxY = y2.
    CFRect(float x1, float y1, float x2, float y2) : minX(x1), maxX(x2), minY(y1), maxY(y2) {}

    void SetFromRect(const DeviceRect& r);
    // Swaps the x bounds and the y bounds where they are inverted.
    void Normalize();
    float GetWidth() const;   // |maxX - minX|
    float GetHeight() const;  // |maxY - minY|
    CFPoint GetCenter() const;
    CFPoint GetMinXMinY() const { return CFPoint(minX, minY); }
    CFPoint GetMaxXMinY() const { return CFPoint(maxX, minY); }
    CFPoint GetMinXMaxY() const { return CFPoint(minX, maxY); }
    CFPoint GetMaxXMaxY() const { return CFPoint(maxX, maxY); }
    void Offset(float dx, float dy);
    void Inflate(float dx, float dy);
    void Inflate(float dLeft, float dTop, float dRight, float dBottom);
    void Deflate(float dx, float dy);
    void Deflate(float dLeft, float dTop, float dRight, float dBottom);
    // Normalises this rectangle (in place) and a copy of the other; in each
    // axis the common range, or 0..0 when the ranges are apart.
    CFRect Intersect(const CFRect& other);
    void IntersectWith(const CFRect& other);
    // Normalises this rectangle (in place) and a copy of the other; the
    // smallest rectangle holding both.
    CFRect Union(const CFRect& other);
    void UnionWith(const CFRect& other);
    // Inclusive, whichever way round the bounds are.
    bool ContainsPoint(float x, float y) const;
    // Normalises both; every side strictly inside the other's.
    bool IsStrictlyInside(const CFRect& other);
    bool IsEmpty() const;  // zero extent in x or in y
    bool IsNull() const;   // all four bounds 0
    // The intersection has a non-zero width or a non-zero height.
    bool Intersects(const CFRect& other) const;
    // With first set: all four bounds become the point and first is
    // cleared; otherwise the bounds widen to take in the point.
    void ExtendTo(float x, float y, bool& first);
    // Widens the bounds to take in the point (the current bounds count).
    void Extend(float x, float y);
    DeviceRect ToDevice(float scaleX, float scaleY) const;

    friend bool operator==(const CFRect&, const CFRect&) = default;
};

struct CDPoint {
    double x = 0.0;
    double y = 0.0;

    CDPoint() = default;
    CDPoint(double x, double y) : x(x), y(y) {}

    double DistanceTo(double px, double py) const;
    double DistanceTo(const CDPoint& o) const { return DistanceTo(o.x, o.y); }
    // Both coordinates within 0.001.
    bool IsEqual(const CDPoint& o) const;
    bool IsNotEqual(const CDPoint& o) const { return !IsEqual(o); }
};
