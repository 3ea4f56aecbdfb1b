/*
 * Plane geometry helpers for distances, line and circle crossings, areas and changes of frame. The
 * functions share no state: results come back as return values or through pointers, and several
 * build on the distance, perpendicular foot and segment box routines here. Lines are given by two
 * points and are often treated as endless, with a separate flag or box test deciding whether the
 * segment itself is hit. Degenerate input is mostly answered with a fixed fallback value, so
 * callers need to know each function's fallback.
 */
#include "xsection/geometry/GeomFunctions.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kGeomFnPi = 3.141592653589793;

// asin of a value that rounding may have pushed just past +-1.
double GeomFnSafeAsin(double v) { return std::asin(std::clamp(v, -1.0, 1.0)); }
}  // namespace

double GeomDistance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

float GeomDistanceF(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

float GeomDistanceInt(DevicePoint a, DevicePoint b) {
    return GeomDistanceF(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                         static_cast<float>(b.y));
}

// Projects the point onto the endless line. For (0,2) and the line (0,0)-(2,2), footX is 4 * 2 / 8
// = 1 and footY is 1. When both line points coincide, that point serves as the foot. Either output
// pointer may be null.
double GeomFootOfPerpendicular(double px, double py, double x1, double y1, double x2, double y2, double* fx,
                               double* fy) {
    const double dx = x2 - x1, dy = y2 - y1;
    double footX = x1, footY = y1;
    const double d2 = dx * dx + dy * dy;
    if (d2 > 0.0) {
        footX = (dy * dx * (py - y1) + dy * dy * x1 + dx * dx * px) / d2;
        footY = dx == 0.0 ? py : y1 + (footX - x1) * dy / dx;
    }
    if (fx) *fx = footX;
    if (fy) *fy = footY;
    return GeomDistance(px, py, footX, footY);
}

// Returns the distance to the endless line, not to the nearest end; outside tells whether the foot
// falls beyond the segment. For a segment of no length outside is left unwritten, so the caller
// must preset it.
double GeomSegmentDistance(double px, double py, double ax, double ay, double bx, double by, bool* outside) {
    if (ax == bx && ay == by) return GeomDistance(px, py, ax, ay);
    // Upright and level segments are handled apart because the slope formula below divides by ax -
    // bx and by m. Their range test is exact, while the slanted case allows the 0.1 margin of the
    // box test.
    if (ax == bx) {
        if (outside) *outside = py < std::min(ay, by) || py > std::max(ay, by);
        return std::fabs(px - ax);
    }
    if (ay == by) {
        if (outside) *outside = px < std::min(ax, bx) || px > std::max(ax, bx);
        return std::fabs(py - ay);
    }
    const double m = (ay - by) / (ax - bx);
    double fx = (px / m + py - (ay - m * ax)) / (1.0 / m + m);
    double fy = ay - m * ax + fx * m;
    // A slope so small or so large that its inverse overflows: the same
    // foot from the projection formula.
    if (!std::isfinite(fx) || !std::isfinite(fy)) GeomFootOfPerpendicular(px, py, ax, ay, bx, by, &fx, &fy);
    if (outside)
        *outside = !GeomInSegmentBox(CFPoint(static_cast<float>(fx), static_cast<float>(fy)),
                                     CFPoint(static_cast<float>(ax), static_cast<float>(ay)),
                                     CFPoint(static_cast<float>(bx), static_cast<float>(by)), false);
    return GeomDistance(px, py, fx, fy);
}

bool GeomNearSegment(double ax, double ay, double bx, double by, double tolerance, double px, double py) {
    // Starting from true means a segment of no length is never reported as near.
    bool outside = true;
    const double d = GeomSegmentDistance(px, py, ax, ay, bx, by, &outside);
    return !outside && d <= tolerance;
}

bool GeomNearSegment(DevicePoint a, DevicePoint b, int tolerance, DevicePoint p) {
    return GeomNearSegment(a.x, a.y, b.x, b.y, tolerance, p.x, p.y);
}

bool GeomNearSegment(CFPoint a, CFPoint b, float tolerance, CFPoint p) {
    return GeomNearSegment(a.x, a.y, b.x, b.y, tolerance, p.x, p.y);
}

// Works on the endless line, so y may lie beyond both points. A level line yields 0, which can
// also be a genuine answer; callers that care must check y1 == y2 first.
float GeomLineXAtY(float x1, float y1, float x2, float y2, float y) {
    if (y1 == y2) return 0.0f;
    if (x1 == x2) return x1;
    const float m = (y2 - y1) / (x2 - x1);
    return (y - (y1 - m * x1)) / m;
}

int GeomLineXAtY(int x1, int y1, int x2, int y2, int y) {
    // The cast drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<int>(GeomLineXAtY(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                         static_cast<float>(y2), static_cast<float>(y)));
}

float GeomLineYAtX(float x1, float y1, float x2, float y2, float x) {
    // An upright line has no single y, and 0 stands in for it.
    if (x1 == x2) return 0.0f;
    const float m = (y2 - y1) / (x2 - x1);
    return y1 - m * x1 + m * x;
}

int GeomLineYAtX(int x1, int y1, int x2, int y2, int x) {
    return static_cast<int>(GeomLineYAtX(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                         static_cast<float>(y2), static_cast<float>(x)));
}

// Tests only the bounding box, widened by 0.1 on each side, so it tells whether a point already
// known to be on the line lies within the segment. For a slanted segment, points well off the line
// can pass too.
bool GeomInSegmentBox(CFPoint p, CFPoint a, CFPoint b, bool excludeEnds) {
    const float tol = 0.1f;
    if (p.x < std::min(a.x, b.x) - tol || p.x > std::max(a.x, b.x) + tol) return false;
    if (p.y < std::min(a.y, b.y) - tol || p.y > std::max(a.y, b.y) + tol) return false;
    if (excludeEnds && (p.IsNear(a, 1.5f) || p.IsNear(b, 1.5f))) return false;
    return true;
}

bool GeomInSegmentBox(DevicePoint p, DevicePoint a, DevicePoint b, bool excludeEnds) {
    auto f = [](DevicePoint q) { return CFPoint(static_cast<float>(q.x), static_cast<float>(q.y)); };
    return GeomInSegmentBox(f(p), f(a), f(b), excludeEnds);
}

int GeomIntersectLines(CFPoint a1, CFPoint a2, CFPoint b1, CFPoint b2, CFPoint* out, int which, int unbounded,
                       bool excludeEnds) {
    const bool aVertical = a1.x == a2.x;
    const bool bVertical = b1.x == b2.x;
    const double mA = aVertical ? 0.0 : (static_cast<double>(a2.y) - a1.y) / (static_cast<double>(a2.x) - a1.x);
    const double mB = bVertical ? 0.0 : (static_cast<double>(b2.y) - b1.y) / (static_cast<double>(b2.x) - b1.x);
    // Upright lines carry a slope of 0 as a placeholder, so the slopes are compared only when both
    // lines are upright or neither is. Otherwise an upright line and a level one would pass for
    // parallel.
    if (aVertical == bVertical && mA == mB) return 0;
    const double cA = a1.y - a1.x * mA;
    const double cB = b1.y - b1.x * mB;
    double x, y;
    if (aVertical) {
        x = a1.x;
        y = cB + mB * x;
    } else if (bVertical) {
        x = b1.x;
        y = cA + mA * x;
    } else {
        // For (0,0)-(4,4) and (0,4)-(4,0) this is (4 - 0) / (1 + 1) = 2. x is rounded to float
        // first so that y is computed for the x actually returned.
        x = static_cast<float>((cB - cA) / (mA - mB));
        y = cA + mA * x;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) return 0;
    const CFPoint p(static_cast<float>(x), static_cast<float>(y));
    // The point is stored before the range tests, so out may be filled although the result is 0.
    if (out) *out = p;
    // At most one segment is tested: a when which is 0, otherwise b when unbounded is 0. In the
    // remaining case both lines count as endless.
    if (which == 0) return GeomInSegmentBox(p, a1, a2, excludeEnds) ? 1 : 0;
    if (unbounded == 0) return GeomInSegmentBox(p, b1, b2, excludeEnds) ? 1 : 0;
    return 1;
}

float GeomParallelOffset(CFPoint a1, CFPoint a2, CFPoint b1, CFPoint b2, bool* horizontal, bool ignoreGap,
                         bool allowTouch) {
    const bool aH = a1.y == a2.y, bH = b1.y == b2.y;
    const bool aV = a1.x == a2.x, bV = b1.x == b2.x;
    bool isH;
    if (aH && bH)
        isH = true;
    else if (aV && bV)
        isH = false;
    else
        return -1.0f;
    if (horizontal) *horizontal = isH;
    const float la = isH ? std::fabs(a2.x - a1.x) : std::fabs(a2.y - a1.y);
    const float lb = isH ? std::fabs(b2.x - b1.x) : std::fabs(b2.y - b1.y);
    const float lo = isH ? std::min({a1.x, a2.x, b1.x, b2.x}) : std::min({a1.y, a2.y, b1.y, b2.y});
    const float hi = isH ? std::max({a1.x, a2.x, b1.x, b2.x}) : std::max({a1.y, a2.y, b1.y, b2.y});
    // Two ranges overlap when their lengths add up to more than their joint span. 0-4 and 3-9 give
    // 10 against 9 and overlap, 0-4 and 4-9 give 9 against 9 and touch, 0-4 and 6-9 give 7 against
    // 9 and leave a gap.
    const float sum = la + lb, span = hi - lo;
    if (!ignoreGap && sum < span) return -1.0f;
    if (!allowTouch && sum == span) return -1.0f;
    return isH ? std::fabs(a1.y - b1.y) : std::fabs(a1.x - b1.x);
}

int GeomCircleCircleIntersect(double x1, double y1, double r1, double x2, double y2, double r2, double* p1x,
                              double* p1y, double* p2x, double* p2y, double tolerance) {
    // With the first centre never to the right of the second, the direction between them stays
    // within -90 to 90 degrees, which is the range asin can return.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        std::swap(r1, r2);
    }
    // A circle without a radius is a point: no crossing to speak of.
    if (!(r1 > 0.0) || !(r2 > 0.0)) return 0;
    const double d = GeomDistance(x1, y1, x2, y2);
    // No crossing when the circles are too far apart, one lies inside the other, or the centres
    // coincide; the last also keeps d from being a tiny divisor below.
    if (d > r1 + r2 + tolerance || std::fabs(r1 - r2) > d + tolerance || d < tolerance) return 0;
    double alpha = GeomFnSafeAsin((y2 - y1) / d);
    const double t = tolerance / 100.0;
    if (std::fabs(d - (r1 + r2)) <= t || std::fabs(d - std::fabs(r1 - r2)) <= t) {
        // When the first circle touches the larger one from inside, the contact is on the side
        // away from the second centre. Radii 1 and 3 with centres at x 0 and 2 touch at x -1.
        if (r2 > r1 && d < r2) alpha += kGeomFnPi;
        if (p1x) *p1x = x1 + r1 * std::cos(alpha);
        if (p1y) *p1y = y1 + r1 * std::sin(alpha);
        return 1;
    }
    const double s = (r1 + r2 + d) / 2.0;
    const double heron = std::max(0.0, s * (s - d) * (s - r1) * (s - r2));
    double beta = GeomFnSafeAsin(2.0 * std::sqrt(heron) / d / r1);
    // asin only yields acute angles; when r2 squared exceeds the other two squares together, the
    // angle at the first centre is obtuse and has to be mirrored.
    if (r2 * r2 > d * d + r1 * r1) beta = kGeomFnPi - beta;
    if (p1x) *p1x = x1 + r1 * std::cos(alpha + beta);
    if (p1y) *p1y = y1 + r1 * std::sin(alpha + beta);
    if (p2x) *p2x = x1 + r1 * std::cos(alpha - beta);
    if (p2y) *p2y = y1 + r1 * std::sin(alpha - beta);
    return 2;
}

int GeomCircleLineIntersect(double cx, double cy, double r, double x1, double y1, double x2, double y2, double* p1x,
                            double* p1y, double* p2x, double* p2y, double tolerance) {
    if (GeomDistance(x1, y1, x2, y2) < tolerance) return 0;
    double fx = 0.0, fy = 0.0;
    const double l = GeomFootOfPerpendicular(cx, cy, x1, y1, x2, y2, &fx, &fy);
    if (l > r) return 0;
    // Near tangency the foot itself is the single answer, and p2x and p2y stay unwritten.
    if (std::fabs(l - r) < tolerance / 10.0) {
        if (p1x) *p1x = fx;
        if (p1y) *p1y = fy;
        return 1;
    }
    // The two points lie on the line either side of the foot, half a chord
    // away. (Measuring their directions from the centre instead goes wrong
    // when the line passes through the centre within rounding: the foot's
    // direction is then noise.)
    const double len = GeomDistance(x1, y1, x2, y2);
    const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
    const double half = std::sqrt(std::max(0.0, r * r - l * l));
    if (p1x) *p1x = fx + half * ux;
    if (p1y) *p1y = fy + half * uy;
    if (p2x) *p2x = fx - half * ux;
    if (p2y) *p2y = fy - half * uy;
    return 2;
}

// Quadrants 1 and 2 cover y up to cy, 3 and 4 y from cy on; 1 and 4 are the side of larger x. For
// centre (0,0), radius 5 and y -3, quadrant 1 gives 4 and quadrant 2 gives -4. On failure x is
// untouched.
bool GeomCircleXAtY(double cx, double cy, double r, int quadrant, double y, double* x) {
    if (quadrant < 1 || quadrant > 4) return false;
    if ((quadrant == 1 || quadrant == 2) && y > cy) return false;
    if ((quadrant == 3 || quadrant == 4) && y < cy) return false;
    const double root = r * r - (y - cy) * (y - cy);
    if (root < 0.0) return false;
    const double s = std::sqrt(root);
    if (x) *x = (quadrant == 1 || quadrant == 4) ? cx + s : cx - s;
    return true;
}

bool GeomCircleYAtX(double cx, double cy, double r, int quadrant, double x, double* y) {
    if (quadrant < 1 || quadrant > 4) return false;
    if ((quadrant == 1 || quadrant == 4) && x < cx) return false;
    if ((quadrant == 2 || quadrant == 3) && x > cx) return false;
    const double root = r * r - (x - cx) * (x - cx);
    if (root < 0.0) return false;
    const double s = std::sqrt(root);
    if (y) *y = (quadrant == 3 || quadrant == 4) ? cy + s : cy - s;
    return true;
}

double GeomEqualAreaRadius(int n, double r) {
    // A polygon needs three sides; fewer have no area to match.
    if (n < 3) return r;
    // Equates the circle's area with n/2 * R * R * sin(2 pi / n) and solves for the corner radius
    // R. Four sides give about 1.2533 * r.
    return r * std::sqrt(2.0 * kGeomFnPi / (n * std::sin(2.0 * kGeomFnPi / n)));
}

double GeomEqualAreaRadius4(int n, double r) { return n < 1 ? r : GeomEqualAreaRadius(4 * n, r); }

// The area is signed: (0,0), (1,0), (0,1) gives -0.5, and swapping two corners flips the sign.
double GeomTriangleArea(double ax, double ay, double bx, double by, double cx, double cy) {
    return ((cx - ax) * (by - ay) - (bx - ax) * (cy - ay)) * 0.5;
}

// Sums signed triangles from the origin to each edge; parts outside the outline cancel. The last
// point joins back to the first, and an empty list gives 0.
double GeomPolygonArea(const std::vector<CDPoint>& points) {
    double a = 0.0;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const CDPoint& p = points[i];
        const CDPoint& q = points[(i + 1) % n];
        a += GeomTriangleArea(0.0, 0.0, p.x, p.y, q.x, q.y);
    }
    return a;
}

double GeomDegToRad(double a) { return a * kGeomFnPi / 180.0; }
double GeomRadToDeg(double a) { return a * 180.0 / kGeomFnPi; }

// Replaces the point by its distance along a to b and its offset across it, without scaling. With
// a (1,1) and b (1,3), the point (0,2) becomes (1,1), and GeomFromLocal turns it back.
bool GeomToLocal(double ax, double ay, double bx, double by, double* x, double* y) {
    const double len = GeomDistance(ax, ay, bx, by);
    if (len == 0.0 || !x || !y) return false;
    const double dx = *x - ax, dy = *y - ay;
    const double u = (dx * (bx - ax) + dy * (by - ay)) / len;
    const double v = (dy * (bx - ax) - dx * (by - ay)) / len;
    *x = u;
    *y = v;
    return true;
}

bool GeomFromLocal(double ax, double ay, double bx, double by, double* x, double* y) {
    const double len = GeomDistance(ax, ay, bx, by);
    if (len == 0.0 || !x || !y) return false;
    const double u = *x, v = *y;
    *x = (u * (bx - ax) - v * (by - ay)) / len + ax;
    *y = (v * (bx - ax) + u * (by - ay)) / len + ay;
    return true;
}

// Far values jump to the truncated midpoint, near ones move by 0.5: toward 10, 0 goes to 5, then
// 7, then 7.5. Within 0.5 of the target a is returned unchanged, so a loop should end when the
// value stops moving, not when it equals b.
double GeomStepToward(double a, double b) {
    if (std::fabs(a - b) > 3.0) return std::trunc(std::trunc(a + b) / 2.0);
    if (a == b) return a;
    if (b > a + 0.5) return a + 0.5;
    if (b < a - 0.5) return a - 0.5;
    return a;
}

// Orders by y, then by x on an exact tie; equal points are not less than each other, as a sort
// comparator requires.
bool GeomLessYX(const CFPoint& p, const CFPoint& q) { return p.y < q.y || (p.y == q.y && p.x < q.x); }
