#include <gtest/gtest.h>

#include <cmath>

#include "xsection/geometry/GeomFunctions.h"
#include "xsection/geometry/GeomPrimitives.h"

namespace geom_primitives_test {

constexpr double kGeomTestPi = 3.141592653589793;

TEST(GeomRect, BoundsStayAsGivenUntilNormalised) {
    CFRect r(1, 2, 0, 5);
    EXPECT_EQ(r.minX, 1.0f);
    EXPECT_EQ(r.maxX, 0.0f);
    EXPECT_EQ(r.GetWidth(), 1.0f);
    EXPECT_EQ(r.GetHeight(), 3.0f);
    EXPECT_TRUE(r.ContainsPoint(0.5f, 3.0f));
    EXPECT_FALSE(r.ContainsPoint(1.5f, 3.0f));
    r.Normalize();
    EXPECT_EQ(r, CFRect(0, 2, 1, 5));
}

TEST(GeomRect, IntersectUnionAndInsideTests) {
    struct Case {
        CFRect a, b;
        CFRect intersection;
        bool intersects;
        CFRect unionRect;
    };
    const Case cases[] = {
        // overlapping in both axes
        {CFRect(0, 0, 10, 10), CFRect(5, 5, 15, 15), CFRect(5, 5, 10, 10), true, CFRect(0, 0, 15, 15)},
        // overlapping in x only: real x bounds, y collapsed to 0 - still "intersects"
        {CFRect(0, 0, 10, 10), CFRect(5, 20, 15, 30), CFRect(5, 0, 10, 0), true, CFRect(0, 0, 15, 30)},
        // apart in both axes
        {CFRect(0, 0, 1, 1), CFRect(5, 5, 6, 6), CFRect(), false, CFRect(0, 0, 6, 6)},
        // inverted bounds are normalised first
        {CFRect(10, 10, 0, 0), CFRect(5, 5, 15, 15), CFRect(5, 5, 10, 10), true, CFRect(0, 0, 15, 15)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Intersects(c.b), c.intersects);
        CFRect a = c.a;
        EXPECT_EQ(a.Intersect(c.b), c.intersection);
        a = c.a;
        EXPECT_EQ(a.Union(c.b), c.unionRect);
    }
    CFRect inverted(10, 10, 0, 0);
    inverted.Intersect(CFRect(0, 0, 1, 1));
    EXPECT_EQ(inverted, CFRect(0, 0, 10, 10));  // normalised in place, a visible side effect

    CFRect inner(1, 1, 9, 9), edge(0, 1, 9, 9);
    EXPECT_TRUE(inner.IsStrictlyInside(CFRect(0, 0, 10, 10)));
    EXPECT_FALSE(edge.IsStrictlyInside(CFRect(0, 0, 10, 10)));  // shares the left edge
    EXPECT_TRUE(CFRect(0, 0, 0, 5).IsEmpty());
    EXPECT_FALSE(CFRect(0, 0, 1, 5).IsEmpty());
    EXPECT_TRUE(CFRect().IsNull());
}

TEST(GeomRect, AccumulatesBoundsAndScalesToDevice) {
    CFRect r;
    bool first = true;
    r.ExtendTo(5, 7, first);
    EXPECT_FALSE(first);
    EXPECT_EQ(r, CFRect(5, 7, 5, 7));  // the first point replaces the zero rectangle
    r.ExtendTo(-1, 9, first);
    EXPECT_EQ(r, CFRect(-1, 7, 5, 9));
    r.Inflate(1, 2);
    EXPECT_EQ(r, CFRect(-2, 5, 6, 11));
    r.Deflate(1, 2, 3, 4);
    EXPECT_EQ(r, CFRect(-1, 7, 3, 7));
    EXPECT_EQ(CFRect(0.2f, 0.5f, 10.5f, -0.5f).ToDevice(2, 2), (DeviceRect{0, 1, 21, -1}));
}

TEST(GeomPoint, RoundingAndEquality) {
    struct Case {
        float v, rounded;
    };
    for (const Case c : {Case{2.5f, 3.0f}, Case{2.49f, 2.0f}, Case{0.0f, 0.0f}, Case{7.0f, 7.0f}}) {
        CFPoint p(c.v, c.v);
        p.Round();
        EXPECT_EQ(p.x, c.rounded) << c.v;
    }
    EXPECT_TRUE(CDPoint(0, 0).IsEqual(CDPoint(0.0009, 0.0009)));
    EXPECT_FALSE(CDPoint(0, 0).IsEqual(CDPoint(0.002, 0)));
    EXPECT_TRUE(CFPoint(1, 1).IsEqual(CFPoint(1.0000005f, 1)));
    EXPECT_TRUE(CFPoint(1, 1).IsNear(CFPoint(1.4f, 0.6f), -0.5f));  // the tolerance's size counts
    EXPECT_EQ(CFPoint(1.5f, -1.5f).ToDevice(2, 1), (DevicePoint{3, -2}));
}

TEST(GeomFunctions, LinesAndSegments) {
    EXPECT_EQ(GeomLineXAtY(0, 5, 10, 5, 123), 0.0f);  // a horizontal line has no x at a level
    EXPECT_EQ(GeomLineYAtX(3, 0, 3, 10, 3), 0.0f);    // a vertical line has no y
    EXPECT_FLOAT_EQ(GeomLineXAtY(0, 0, 10, 20, 10), 5.0f);
    EXPECT_FLOAT_EQ(GeomLineYAtX(0, 0, 10, 20, 5), 10.0f);

    CFPoint out;
    EXPECT_EQ(GeomIntersectLines(CFPoint(0, 0), CFPoint(0, 10), CFPoint(0, 2), CFPoint(0, 5), &out, 0, 0, false), 0);
    EXPECT_EQ(GeomIntersectLines(CFPoint(0, 0), CFPoint(10, 10), CFPoint(0, 10), CFPoint(10, 0), &out, 0, 0, false), 1);
    EXPECT_FLOAT_EQ(out.x, 5.0f);
    EXPECT_FLOAT_EQ(out.y, 5.0f);

    const CFPoint a(0, 0), b(10, 0);
    EXPECT_TRUE(GeomInSegmentBox(CFPoint(10.05f, 0), a, b, false));
    EXPECT_FALSE(GeomInSegmentBox(CFPoint(10.15f, 0), a, b, false));
    EXPECT_FALSE(GeomInSegmentBox(CFPoint(9, 0.05f), a, b, true));  // within 1.5 of an end
    EXPECT_TRUE(GeomInSegmentBox(CFPoint(5, 0.05f), a, b, true));

    EXPECT_FALSE(GeomNearSegment(2.0, 2.0, 2.0, 2.0, 1.0, 2.0, 2.0));  // a segment of one point is never near
    EXPECT_TRUE(GeomNearSegment(0.0, 0.0, 10.0, 10.0, 0.5, 5.2, 5.0));
    EXPECT_FALSE(GeomNearSegment(0.0, 0.0, 10.0, 10.0, 0.5, 12.0, 12.0));  // foot beyond the end

    double fx = 0, fy = 0;
    EXPECT_NEAR(GeomFootOfPerpendicular(0, 10, -5, 0, 5, 0, &fx, &fy), 10.0, 1e-12);
    EXPECT_EQ(fx, 0.0);
    EXPECT_EQ(fy, 0.0);
    EXPECT_NEAR(GeomFootOfPerpendicular(3, 4, 1, 1, 1, 1, &fx, &fy), std::hypot(2.0, 3.0), 1e-12);
    EXPECT_EQ(fx, 1.0);

    bool h = false;
    EXPECT_FLOAT_EQ(GeomParallelOffset(CFPoint(0, 0), CFPoint(10, 0), CFPoint(5, 3), CFPoint(15, 3), &h, false, false),
                    3.0f);
    EXPECT_TRUE(h);
    EXPECT_EQ(GeomParallelOffset(CFPoint(0, 0), CFPoint(10, 0), CFPoint(10, 3), CFPoint(15, 3), &h, false, false),
              -1.0f);  // end to end only
    EXPECT_EQ(GeomParallelOffset(CFPoint(0, 0), CFPoint(10, 0), CFPoint(11, 3), CFPoint(15, 3), &h, false, true),
              -1.0f);  // a gap
    EXPECT_EQ(GeomParallelOffset(CFPoint(0, 0), CFPoint(10, 5), CFPoint(0, 3), CFPoint(10, 3), &h, true, true), -1.0f);
}

TEST(GeomFunctions, CircleIntersections) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const double tol = 0.001, r = 50;
    // Two equal circles a hair further apart than touching: one point on the line of centres.
    EXPECT_EQ(GeomCircleCircleIntersect(0, 0, r, 2 * r + tol / 200, 0, r, &x1, &y1, &x2, &y2, tol), 1);
    EXPECT_NEAR(x1, r, 1e-6);
    EXPECT_NEAR(y1, 0.0, 1e-6);
    EXPECT_EQ(GeomCircleCircleIntersect(0, 0, 50, 60, 0, 50, &x1, &y1, &x2, &y2, tol), 2);
    EXPECT_NEAR(x1, 30.0, 1e-9);
    EXPECT_NEAR(std::fabs(y1), 40.0, 1e-9);
    EXPECT_NEAR(y1, -y2, 1e-9);
    EXPECT_EQ(GeomCircleCircleIntersect(0, 0, 50, 200, 0, 50, &x1, &y1, &x2, &y2, tol), 0);
    EXPECT_EQ(GeomCircleCircleIntersect(0, 0, 50, 0, 0, 50, &x1, &y1, &x2, &y2, tol), 0);  // one centre
    EXPECT_EQ(GeomCircleCircleIntersect(0, 0, 0, 0, 0, 50, &x1, &y1, &x2, &y2, tol), 0);   // no radius

    // A line through the centre: the two points at distance r along it.
    EXPECT_EQ(GeomCircleLineIntersect(10, 10, 5, 0, 0, 20, 20, &x1, &y1, &x2, &y2, tol), 2);
    EXPECT_NEAR(std::hypot(x1 - 10, y1 - 10), 5.0, 1e-9);
    EXPECT_NEAR(std::hypot(x2 - 10, y2 - 10), 5.0, 1e-9);
    EXPECT_NEAR(x1 - 10, y1 - 10, 1e-9);
    // A vertical line off the centre, and a tangent.
    EXPECT_EQ(GeomCircleLineIntersect(0, 0, 5, 3, -10, 3, 10, &x1, &y1, &x2, &y2, tol), 2);
    EXPECT_NEAR(x1, 3.0, 1e-9);
    EXPECT_NEAR(std::fabs(y1), 4.0, 1e-9);
    EXPECT_EQ(GeomCircleLineIntersect(0, 0, 5, -10, -5, 10, -5, &x1, &y1, &x2, &y2, tol), 1);
    EXPECT_NEAR(x1, 0.0, 1e-9);
    EXPECT_NEAR(y1, -5.0, 1e-9);
    EXPECT_EQ(GeomCircleLineIntersect(0, 0, 5, -10, 6, 10, 6, &x1, &y1, &x2, &y2, tol), 0);

    double v = 0;
    EXPECT_TRUE(GeomCircleXAtY(0, 0, 5, 1, -3, &v));
    EXPECT_DOUBLE_EQ(v, 4.0);
    EXPECT_FALSE(GeomCircleXAtY(0, 0, 5, 1, 3, &v));  // below the centre: not quadrant 1
    EXPECT_TRUE(GeomCircleYAtX(0, 0, 5, 3, -4, &v));
    EXPECT_DOUBLE_EQ(v, 3.0);
    EXPECT_FALSE(GeomCircleYAtX(0, 0, 5, 3, 6, &v));
    EXPECT_FALSE(GeomCircleYAtX(0, 0, 5, 5, 1, &v));
}

TEST(GeomFunctions, AreasAnglesAndFrames) {
    // Counter-clockwise on a screen whose y grows downward: positive.
    const std::vector<CDPoint> square{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    EXPECT_DOUBLE_EQ(GeomPolygonArea(square), 100.0);
    const std::vector<CDPoint> reversed(square.rbegin(), square.rend());
    EXPECT_DOUBLE_EQ(GeomPolygonArea(reversed), -100.0);
    EXPECT_EQ(GeomPolygonArea({}), 0.0);
    EXPECT_DOUBLE_EQ(GeomRadToDeg(GeomDegToRad(33.0)), 33.0);

    double x = 5, y = 5;
    ASSERT_TRUE(GeomToLocal(1, 1, 4, 5, &x, &y));  // axis of length 5 toward (3, 4)
    EXPECT_NEAR(x, (4 * 3 + 4 * 4) / 5.0, 1e-12);
    EXPECT_NEAR(y, (4 * 3 - 4 * 4) / 5.0, 1e-12);
    ASSERT_TRUE(GeomFromLocal(1, 1, 4, 5, &x, &y));
    EXPECT_NEAR(x, 5.0, 1e-12);
    EXPECT_NEAR(y, 5.0, 1e-12);
    x = 7;
    EXPECT_FALSE(GeomToLocal(1, 1, 1, 1, &x, &y));
    EXPECT_EQ(x, 7.0);

    struct Step {
        double a, b, result;
    };
    for (const Step s : {Step{0, 10, 5}, Step{0, 2, 0.5}, Step{0, 0.4, 0}, Step{3, 3, 3}, Step{0, -2, -0.5},
                         Step{-1, -10, -5}})
        EXPECT_EQ(GeomStepToward(s.a, s.b), s.result) << s.a << " " << s.b;

    EXPECT_TRUE(GeomLessYX(CFPoint(5, 1), CFPoint(0, 2)));
    EXPECT_TRUE(GeomLessYX(CFPoint(0, 2), CFPoint(1, 2)));
    EXPECT_FALSE(GeomLessYX(CFPoint(1, 2), CFPoint(1, 2)));

    // The equal-area polygon holds the circle's area, and stays finite for
    // polygons too small to have one.
    const double r = 10, R = GeomEqualAreaRadius(8, r);
    EXPECT_NEAR(0.5 * 8 * R * R * std::sin(2 * kGeomTestPi / 8), kGeomTestPi * r * r, 1e-9);
    EXPECT_DOUBLE_EQ(GeomEqualAreaRadius4(2, r), R);
    for (int n : {-1, 0, 1, 2}) EXPECT_TRUE(std::isfinite(GeomEqualAreaRadius(n, r))) << n;
}

}  // namespace geom_primitives_test
