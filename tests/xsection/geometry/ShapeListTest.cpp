// The shape list as the frame model uses it: temporary lists of trapezia,
// circles and quarter circles built with AddTrapezoid / AddCircle /
// AddQuadCircle (depth y growing downward), then measured.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <vector>

#include "xsection/geometry/CutShapes.h"
#include "xsection/geometry/ShapeList.h"

namespace shape_list_test {

constexpr double kListTestPi = 3.141592653589793;

using ListBuilder = std::function<void(CShapeList&)>;

// A rectangle as the frame model adds it: a trapezium of equal widths.
void Rect(CShapeList& l, int solid, float x, float y, float w, float h) { l.AddTrapezoid(solid, w, w, 0, h, x, y); }

// A beam section: slab 2000 x 200 on the centreline, downturn 400 wide to a depth of 600.
void TBeam(CShapeList& l) {
    Rect(l, 1, -1000, 0, 2000, 200);
    Rect(l, 1, -200, 200, 400, 400);
}

// ---------------------------------------------------------------- moments

struct Moments {
    double area = 0.0, centroid = 0.0, inertia = 0.0;  // centroid depth; second moment about it
};

// Area, centroid depth and second moment of closed polygons (a void
// counted negative), from their vertices.
Moments PolygonMoments(const std::vector<std::pair<std::vector<CDPoint>, int>>& polygons) {
    double a = 0, sy = 0, iy = 0;
    for (const auto& [pts, sign] : polygons) {
        double pa = 0, psy = 0, piy = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            const CDPoint& p = pts[i];
            const CDPoint& q = pts[(i + 1) % pts.size()];
            const double c = p.x * q.y - q.x * p.y;
            pa += c / 2;
            psy += (p.y + q.y) * c / 6;
            piy += (p.y * p.y + p.y * q.y + q.y * q.y) * c / 12;
        }
        const double s = (pa < 0 ? -1.0 : 1.0) * sign;
        a += s * pa;
        sy += s * psy;
        iy += s * piy;
    }
    Moments m;
    m.area = a;
    m.centroid = sy / a;
    m.inertia = iy - a * m.centroid * m.centroid;
    return m;
}

std::vector<CDPoint> Box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}; }

// The same from horizontal strips, each measured as a trapezium.
Moments StripMoments(const std::vector<CTrape>& strips) {
    double s0 = 0, s1 = 0, s2 = 0;
    for (const CTrape& t : strips) {
        const double a = t.GetTopWidth(), b = t.GetBottomWidth(), h = t.GetHeight(), y0 = t.GetOrigin().y;
        if (a + b == 0) continue;
        const double area = (a + b) / 2 * h;
        const double yc = y0 + h * (a + 2 * b) / (3 * (a + b));
        const double own = h * h * h * (a * a + 4 * a * b + b * b) / (36 * (a + b));
        s0 += area;
        s1 += area * yc;
        s2 += area * yc * yc + own;
    }
    Moments m;
    m.area = s0;
    m.centroid = s0 != 0 ? s1 / s0 : 0;
    m.inertia = s2 - m.centroid * m.centroid * s0;
    return m;
}

// A circle's outline split into chords of k * 18 degrees (5 per quarter).
std::vector<CDPoint> ChordPolygon(double cx, double cy, double r, double fromDeg, double toDeg) {
    std::vector<CDPoint> pts;
    for (double a = fromDeg; a <= toDeg + 1e-9; a += 18) pts.emplace_back(cx + r * std::cos(a * kListTestPi / 180), cy + r * std::sin(a * kListTestPi / 180));
    return pts;
}

// ---------------------------------------------------------------- validity

TEST(ShapeList, Validity) {
    struct Case {
        const char* what;
        ListBuilder build;
        bool valid;
        int voidOutside;  // index FindVoidOutsideSolids reports (-1: every void inside)
    };
    const Case cases[] = {
        {"empty", [](CShapeList&) {}, true, -1},
        {"one solid", [](CShapeList& l) { Rect(l, 1, 0, 0, 300, 500); }, true, -1},
        {"two solids sharing an edge", [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); Rect(l, 1, 0, 200, 1000, 100); },
         true, -1},
        {"a beam: slab and downturn", TBeam, true, -1},
        {"solids meeting at a corner", [](CShapeList& l) { Rect(l, 1, 0, 0, 10, 10); Rect(l, 1, 10, 10, 10, 10); },
         true, -1},
        {"solids 1 mm apart", [](CShapeList& l) { Rect(l, 1, 0, 0, 100, 50); Rect(l, 1, 101, 0, 100, 50); }, false, -1},
        {"overlapping solids", [](CShapeList& l) { Rect(l, 1, 0, 0, 100, 50); Rect(l, 1, 50, 20, 100, 50); }, false,
         -1},
        {"circle resting on a slab", [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); l.AddCircle(1, 100, 400, 200); },
         true, -1},
        {"void inside", [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); Rect(l, 0, 400, 50, 200, 100); }, true, -1},
        {"circular void inside", [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); l.AddCircle(0, 50, 450, 50); }, true,
         -1},
        {"void against the inside of the bottom",
         [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); Rect(l, 0, 400, 100, 200, 100); }, true, -1},
        {"void across two touching solids",
         [](CShapeList& l) {
             Rect(l, 1, 0, 0, 500, 200);
             Rect(l, 1, 500, 0, 500, 200);
             Rect(l, 0, 400, 50, 200, 100);
         },
         true, -1},
        {"void half outside", [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); Rect(l, 0, 400, 150, 200, 100); }, false,
         1},
        {"void hanging below the solid",
         [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); Rect(l, 0, 400, 200, 200, 100); }, false, 1},
        {"void far outside", [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); Rect(l, 0, 2000, 0, 10, 10); }, false, 1},
        // Centre and test points inside, but the bottom edge passes through the circle.
        {"circular void cut by an edge", [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); l.AddCircle(0, 60, 440, 90); },
         false, 1},
        {"voids overlapping",
         [](CShapeList& l) {
             Rect(l, 1, 0, 0, 1000, 200);
             Rect(l, 0, 100, 50, 200, 100);
             Rect(l, 0, 250, 50, 200, 100);
         },
         false, -1},
        {"second of two voids outside",
         [](CShapeList& l) {
             Rect(l, 1, 0, 0, 1000, 200);
             Rect(l, 0, 100, 50, 100, 100);
             Rect(l, 0, 900, 150, 200, 100);
         },
         false, 2},
    };
    for (const Case& c : cases) {
        CShapeList l;
        c.build(l);
        EXPECT_EQ(l.IsValid(), c.valid) << c.what;
        int index = -7;
        EXPECT_EQ(l.FindVoidOutsideSolids(&index), c.voidOutside < 0) << c.what;
        EXPECT_EQ(index, c.voidOutside) << c.what;
    }
}

TEST(ShapeList, ChecksOfOneShape) {
    CShapeList l;
    Rect(l, 1, 0, 0, 1000, 200);
    int reason = -1;
    CTrape inside(0, 100, 100, 0, 50), across(0, 100, 100, 0, 50), overlapping(1, 100, 100, 0, 50);
    inside.MoveTo(100, 50);
    across.MoveTo(100, 180);
    overlapping.MoveTo(900, 150);
    EXPECT_FALSE(l.CheckShape(&inside, &reason));
    EXPECT_EQ(reason, 0);
    EXPECT_TRUE(l.IsVoidInsideSolids(inside));
    EXPECT_TRUE(l.CheckShape(&across, &reason));
    EXPECT_EQ(reason, 2);
    EXPECT_TRUE(l.CheckShape(&overlapping, &reason));
    EXPECT_EQ(reason, 1);
    EXPECT_TRUE(l.IsInsideSolid(500, 100));
    EXPECT_TRUE(l.IsOnSolidOutline(0, 100));
    EXPECT_TRUE(l.IsOutsideSolids(-1, 100));
}

// ---------------------------------------------------------------- area, centroid, perimeter

TEST(ShapeList, AreaCentroidAndPerimeter) {
    const double qd = 400 / (3 * kListTestPi);  // centroid offset of a quarter disc of radius 100
    struct Case {
        const char* what;
        ListBuilder build;
        double area, cx, cy, perimeter;
    };
    const Case cases[] = {
        {"rectangle 300 x 500", [](CShapeList& l) { Rect(l, 1, 0, 0, 300, 500); }, 150000, 150, 250, 1600},
        {"slab 1000 x 200", [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); }, 200000, 500, 100, 2400},
        // The shared edge cancels: the perimeter is that of the whole.
        {"two rectangles sharing an edge",
         [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); Rect(l, 1, 0, 200, 1000, 100); }, 300000, 500, 150, 2600},
        {"beam", TBeam, 560000, 0, 1300 / 7.0, 5200},
        // An enclosed void's boundary counts half.
        {"slab with a void", [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); Rect(l, 0, 400, 50, 200, 100); }, 180000,
         500, 100, 2400 + 300},
        {"slab with an off-centre void",
         [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); Rect(l, 0, 100, 50, 200, 100); }, 180000, 1600 / 3.0, 100,
         2700},
        // A void against the boundary opens a notch in the outer loop.
        {"slab with a notch from below",
         [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); Rect(l, 0, 400, 100, 200, 100); }, 180000, 500,
         (200000 * 100.0 - 20000 * 150.0) / 180000, 2600},
        {"slab with a circular void",
         [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); l.AddCircle(0, 50, 450, 50); }, 200000 - kListTestPi * 2500, 500, 100,
         2400 + kListTestPi * 50},
        {"circle", [](CShapeList& l) { l.AddCircle(1, 100, 0, 0); }, kListTestPi * 1e4, 100, 100, 2 * kListTestPi * 100},
        {"quarter circle NE", [](CShapeList& l) { l.AddQuadCircle(1, 5, 100, 0, -100); }, kListTestPi * 2500, qd, -qd,
         kListTestPi * 50 + 200},
        // The left half of a circle centred at (0, 0), as two quarters: the
        // radius between them cancels.
        {"half circle",
         [](CShapeList& l) {
             l.AddQuadCircle(1, 7, 100, -100, 0);
             l.AddQuadCircle(1, 8, 100, -100, -100);
         },
         kListTestPi * 5000, -qd, 0, kListTestPi * 100 + 200},
        {"square with a quarter circle on its side",
         [](CShapeList& l) {
             Rect(l, 1, 0, 0, 100, 100);
             l.AddQuadCircle(1, 6, 100, 100, 0);
         },
         1e4 + kListTestPi * 2500, (1e4 * 50 + kListTestPi * 2500 * (100 + qd)) / (1e4 + kListTestPi * 2500),
         (1e4 * 50 + kListTestPi * 2500 * qd) / (1e4 + kListTestPi * 2500), 300 + 100 + kListTestPi * 50},
        {"trapezium", [](CShapeList& l) { l.AddTrapezoid(1, 300, 600, 150, 100, 0, 0); }, 45000, 150, 100 - 400 / 9.0,
         300 + 600 + 2 * std::hypot(150.0, 100.0)},
        // Any non-zero solid argument makes concrete.
        {"solid code 2 with a void",
         [](CShapeList& l) { Rect(l, 2, 0, 0, 1000, 200); Rect(l, 0, 400, 50, 200, 100); }, 180000, 500, 100, 2700},
        {"ring (no outline strokes)", [](CShapeList& l) { l.Add(std::make_unique<CRing>(1, 20.0f, 100.0f)); },
         kListTestPi * (1e4 - 6400), 100, 100, 0},
    };
    for (const Case& c : cases) {
        CShapeList l;
        c.build(l);
        ASSERT_TRUE(l.IsValid()) << c.what;
        EXPECT_NEAR(l.GetArea(), c.area, c.area * 1e-6) << c.what;
        const CFPoint g = l.GetCentroid();
        EXPECT_NEAR(g.x, c.cx, 1e-3) << c.what;
        EXPECT_NEAR(g.y, c.cy, 1e-3) << c.what;
        EXPECT_NEAR(l.GetPerimeter(), c.perimeter, 1e-3) << c.what;
    }

    CShapeList invalid;
    Rect(invalid, 1, 0, 0, 100, 50);
    Rect(invalid, 1, 101, 0, 100, 50);
    EXPECT_EQ(invalid.GetCentroid().x, -1.0f);  // two pieces: no centroid
    EXPECT_EQ(invalid.GetCentroid().y, -1.0f);
    EXPECT_FLOAT_EQ(invalid.GetPerimeter(), 600.0f);
    CShapeList nothing;
    nothing.AddTrapezoid(1, 0, 0, 0, 100, 5, 5);
    EXPECT_EQ(nothing.GetCentroid().x, 0.0f);
    EXPECT_EQ(nothing.GetPerimeter(), 0.0f);
}

TEST(ShapeList, QuarterCirclesLieOnTheSideTheirElementTypeNames) {
    // Element types 5 NE, 6 SE, 7 SW, 8 NW of a circle centred at (cx, cy),
    // each placed with the top-left corner of its r by r square.
    const float cx = 300, cy = 500, r = 100;
    struct Case {
        int type;
        float x, y;
        int quadrant;
        int sx, sy;  // the side of the centre the quarter's centroid lies on
    };
    const Case cases[] = {{5, cx, cy - r, 1, 1, -1}, {6, cx, cy, 2, 1, 1}, {7, cx - r, cy, 3, -1, 1},
                          {8, cx - r, cy - r, 0, -1, -1}};
    for (const Case& c : cases) {
        CShapeList l;
        l.AddQuadCircle(1, c.type, r, c.x, c.y);
        ASSERT_EQ(l.GetCount(), 1);
        const auto& q = static_cast<const CQuadCircle&>(*l.GetAt(0));
        EXPECT_EQ(q.GetQuadrant(), c.quadrant) << c.type;
        EXPECT_EQ(q.GetRefPoint().x, cx) << c.type;
        EXPECT_EQ(q.GetRefPoint().y, cy) << c.type;
        const CFPoint g = q.GetCentroid();
        EXPECT_GT((g.x - cx) * c.sx, 0) << c.type;
        EXPECT_GT((g.y - cy) * c.sy, 0) << c.type;
    }
    CShapeList l;
    for (int type : {0, 4, 9}) l.AddQuadCircle(1, type, r, 0, 0);
    EXPECT_EQ(l.GetCount(), 0);
    // Values that are not numbers make no shape.
    l.AddTrapezoid(1, NAN, 100, 0, 100, 0, 0);
    l.AddCircle(1, 100, INFINITY, 0);
    l.AddQuadCircle(1, 5, NAN, 0, 0);
    EXPECT_EQ(l.GetCount(), 0);
}

// ---------------------------------------------------------------- widths

TEST(ShapeList, WidthsAtALevel) {
    using Segs = std::vector<WidthSegment>;
    struct Case {
        const char* what;
        ListBuilder build;
        float level;
        bool horizontal;
        float before, after;
        Segs beforeSegs, afterSegs;
    };
    const auto slab = [](CShapeList& l) { Rect(l, 1, 0, 0, 300, 500); };
    const auto holed = [](CShapeList& l) {
        Rect(l, 1, 0, 0, 1000, 200);
        Rect(l, 0, 400, 50, 200, 100);
    };
    // Flange 1000 x 200 over a web 300 x 600.
    const auto tee = [](CShapeList& l) {
        Rect(l, 1, 0, 0, 1000, 200);
        Rect(l, 1, 350, 200, 300, 600);
    };
    const Case cases[] = {
        {"inside a rectangle", slab, 250, true, 300, 300, {{0, 300}}, {{0, 300}}},
        {"below it", slab, 600, true, 0, 0, {}, {}},
        {"along its top", slab, 0, true, 0, 300, {}, {{0, 300}}},
        {"along its bottom", slab, 500, true, 300, 0, {{0, 300}}, {}},
        {"down through it", slab, 100, false, 500, 500, {{0, 500}}, {{0, 500}}},
        // Down its two sides (one runs with the cutting line, the other against it).
        {"down its left side", slab, 0, false, 0, 500, {}, {{0, 500}}},
        {"down its right side", slab, 300, false, 500, 0, {{0, 500}}, {}},
        {"through a void", holed, 100, true, 800, 800, {{0, 400}, {600, 400}}, {{0, 400}, {600, 400}}},
        // Along a void's top: the void's top edge is an edge on the line.
        {"along a void's top", holed, 50, true, 1000, 800, {{0, 400}, {400, 200}, {600, 400}},
         {{0, 400}, {600, 400}}},
        {"at the joint of stacked rectangles",
         [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); Rect(l, 1, 0, 200, 1000, 100); }, 200, true, 1000, 1000,
         {{0, 1000}}, {{0, 1000}}},
        {"at a flange's underside", tee, 200, true, 1000, 300, {{0, 350}, {350, 300}, {650, 350}}, {{350, 300}}},
        {"through a trapezium", [](CShapeList& l) { l.AddTrapezoid(1, 300, 600, 150, 100, 0, 0); }, 50, true, 450,
         450, {{-75, 450}}, {{-75, 450}}},
    };
    for (const Case& c : cases) {
        CShapeList l;
        c.build(l);
        float before = -1, after = -1;
        Segs bs, as;
        l.GetWidthsAtLineEx(c.level, c.horizontal, &before, &after, bs, as);
        EXPECT_NEAR(before, c.before, 1e-3) << c.what;
        EXPECT_NEAR(after, c.after, 1e-3) << c.what;
        EXPECT_EQ(bs, c.beforeSegs) << c.what;
        EXPECT_EQ(as, c.afterSegs) << c.what;
        // The two widths alone: on the outline rebuilt for the measurement,
        // and on the outline as last rebuilt.
        CShapeList fresh;
        c.build(fresh);
        float freshBefore = -1, freshAfter = -1;
        fresh.GetWidthsAtLine(c.level, c.horizontal, &freshBefore, &freshAfter);
        EXPECT_NEAR(freshBefore, c.before, 1e-3) << c.what;
        EXPECT_NEAR(freshAfter, c.after, 1e-3) << c.what;
        CShapeList rebuilt;
        c.build(rebuilt);
        rebuilt.RebuildOutline();
        float rebuiltBefore = -1, rebuiltAfter = -1;
        rebuilt.GetWidthsAtRebuiltOutline(c.level, c.horizontal, &rebuiltBefore, &rebuiltAfter);
        EXPECT_NEAR(rebuiltBefore, c.before, 1e-3) << c.what;
        EXPECT_NEAR(rebuiltAfter, c.after, 1e-3) << c.what;
    }

    // A circle of radius 100: full width at its centre, nothing at its top.
    struct Level {
        float y, width;
    };
    for (const Level lv : {Level{100, 200}, Level{50, 2 * std::sqrt(7500.0f)}, Level{0, 0}, Level{200, 0},
                           Level{-1, 0}}) {
        CShapeList l;
        l.AddCircle(1, 100, 0, 0);
        float before = -1, after = -1;
        l.GetWidthsAtLine(lv.y, true, &before, &after);
        EXPECT_NEAR(before, lv.width, 1e-3) << lv.y;
        EXPECT_NEAR(after, lv.width, 1e-3) << lv.y;
    }
}

// ---------------------------------------------------------------- edge limits

TEST(ShapeList, EdgeLimitsBetweenTwoVerticalLines) {
    struct Case {
        const char* what;
        ListBuilder build;
        float from, to;
        bool found;
        float extentMin, extentMax, innerA, innerB;
        float fromAfter, toAfter;
    };
    const float none = -FLT_MAX;
    // A step in the soffit and the top: left part 0..200 deep, right part 100..300.
    const auto step = [](CShapeList& l) {
        Rect(l, 1, -1000, 0, 1000, 200);
        Rect(l, 1, 0, 100, 1000, 200);
    };
    // A top surface that dips to a point between the lines.
    const auto valley = [](CShapeList& l) {
        Rect(l, 1, 0, 100, 200, 200);
        l.AddTrapezoid(1, 0, 100, 0, 100, 0, 0);
        l.AddTrapezoid(1, 0, 100, 100, 100, 200, 0);
    };
    const Case cases[] = {
        {"beam, across the web", TBeam, -100, 100, true, 0, 600, 0, 600, -99.998f, 99.998f},
        {"beam, lines given the other way round", TBeam, 100, -100, true, 0, 600, 0, 600, -99.998f, 99.998f},
        {"beam, the whole width", TBeam, -1000, 1000, true, 0, 600, 0, 200, -999.98f, 999.98f},
        {"beam, beyond both edges", TBeam, -5000, 5000, true, 0, 600, 0, 200, -999.98f, 999.98f},
        {"beam, the flange only", TBeam, -600, -300, true, 0, 200, 0, 200, -599.997f, -300.003f},
        {"beam, band narrower than 1", TBeam, 10, 10.5f, true, 0, 600, 0, 600, 10, 10.5f},
        {"beam, band beside the section", TBeam, 5000, 6000, false, 0, 0, none, none, 1000.04f, 4999.96f},
        {"step", step, -500, 500, true, 0, 300, 100, 200, -499.99f, 499.99f},
        {"valley", valley, 50, 150, true, 50, 300, 100, 300, 50.001f, 149.999f},
        {"circle across its middle", [](CShapeList& l) { l.AddCircle(1, 100, -100, 0); }, -50, 50, true, 0, 200,
         100 - std::sqrt(7500.0f), 100 + std::sqrt(7500.0f), -49.999f, 49.999f},
    };
    for (const Case& c : cases) {
        CShapeList l;
        c.build(l);
        ASSERT_TRUE(l.IsValid()) << c.what;
        float from = c.from, to = c.to, emin = -1, emax = -1, a = -1, b = -1;
        int intact = -1;
        EXPECT_EQ(l.GetEdgeLimitsBetweenLines(&from, &to, false, &emin, &emax, &a, &b, &intact), c.found) << c.what;
        EXPECT_EQ(intact, 1) << c.what;
        EXPECT_NEAR(emin, c.extentMin, 1e-2) << c.what;
        EXPECT_NEAR(emax, c.extentMax, 1e-2) << c.what;
        EXPECT_NEAR(a, c.innerA, 1e-2) << c.what;
        EXPECT_NEAR(b, c.innerB, 1e-2) << c.what;
        EXPECT_NEAR(from, c.fromAfter, 1e-3) << c.what;
        EXPECT_NEAR(to, c.toAfter, 1e-3) << c.what;
    }

    // Horizontal lines: the limits are lateral positions.
    CShapeList beam;
    TBeam(beam);
    float from = 300, to = 500, emin = 0, emax = 0, a = 0, b = 0;
    int intact = 0;
    EXPECT_TRUE(beam.GetEdgeLimitsBetweenLines(&from, &to, true, &emin, &emax, &a, &b, &intact));
    EXPECT_NEAR(emin, -200, 1e-3);
    EXPECT_NEAR(emax, 200, 1e-3);
    EXPECT_NEAR(a, -200, 1e-3);
    EXPECT_NEAR(b, 200, 1e-3);

    // A void partly outside the concrete is deleted from the list first.
    CShapeList holed;
    Rect(holed, 1, 0, 0, 1000, 200);
    Rect(holed, 0, 400, 150, 200, 100);
    from = 450;
    to = 550;
    EXPECT_TRUE(holed.GetEdgeLimitsBetweenLines(&from, &to, false, &emin, &emax, &a, &b, &intact));
    EXPECT_EQ(intact, 0);
    EXPECT_EQ(holed.GetCount(), 1);
    EXPECT_NEAR(a, 0, 1e-3);
    EXPECT_NEAR(b, 200, 1e-3);
}

// ---------------------------------------------------------------- trapezium strips

TEST(ShapeList, TrapeziumStripsMeasureLikeTheSection) {
    struct Case {
        const char* what;
        ListBuilder build;
        size_t strips;
        Moments exact;
        double tolerance;  // relative
    };
    const Case cases[] = {
        {"slab 1000 x 200", [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); }, 1,
         PolygonMoments({{Box(0, 0, 1000, 200), 1}}), 1e-9},
        {"slab with a void", [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); Rect(l, 0, 400, 50, 200, 100); }, 4,
         PolygonMoments({{Box(0, 0, 1000, 200), 1}, {Box(400, 50, 600, 150), -1}}), 1e-9},
        {"slab with an off-centre void",
         [](CShapeList& l) { Rect(l, 1, 0, 0, 1000, 200); Rect(l, 0, 100, 20, 200, 60); }, 4,
         PolygonMoments({{Box(0, 0, 1000, 200), 1}, {Box(100, 20, 300, 80), -1}}), 1e-9},
        {"beam", TBeam, 2, PolygonMoments({{Box(-1000, 0, 1000, 200), 1}, {Box(-200, 200, 200, 600), 1}}), 1e-9},
        {"trapezium", [](CShapeList& l) { l.AddTrapezoid(1, 300, 600, 150, 100, 0, 0); }, 1,
         PolygonMoments({{{{0, 0}, {-150, 100}, {450, 100}, {300, 0}}, 1}}), 1e-9},
        {"triangle", [](CShapeList& l) { l.AddTrapezoid(1, 0, 400, 0, 300, 0, 0); }, 1,
         PolygonMoments({{{{0, 0}, {0, 300}, {400, 300}}, 1}}), 1e-9},
        {"slab with a haunch",
         [](CShapeList& l) {
             Rect(l, 1, 0, 0, 1000, 200);
             l.AddTrapezoid(1, 600, 300, -150, 150, 200, 200);
         },
         2, PolygonMoments({{{{0, 0}, {0, 200}, {200, 200}, {350, 350}, {650, 350}, {800, 200}, {1000, 200}, {1000, 0}}, 1}}),
         1e-9},
        // Arcs enter as five chords per quarter.
        {"circle", [](CShapeList& l) { l.AddCircle(1, 100, 0, 0); }, 10,
         PolygonMoments({{ChordPolygon(100, 100, 100, 0, 342), 1}}), 1e-6},
        {"slab with a circular void",
         [](CShapeList& l) {
             Rect(l, 1, 0, 0, 1000, 200);
             l.AddCircle(0, 50, 450, 50);
         },
         22, PolygonMoments({{Box(0, 0, 1000, 200), 1}, {ChordPolygon(500, 100, 50, 0, 342), -1}}), 1e-6},
    };
    for (const Case& c : cases) {
        CShapeList l;
        c.build(l);
        std::vector<CTrape> strips;
        ASSERT_TRUE(l.SplitIntoTrapezoids(5, 0, false, strips)) << c.what;
        EXPECT_EQ(strips.size(), c.strips) << c.what;
        for (const CTrape& t : strips) {
            EXPECT_EQ(t.IsSolid(), 1) << c.what;
            EXPECT_GT(t.GetHeight(), 0) << c.what;
        }
        const Moments m = StripMoments(strips);
        EXPECT_NEAR(m.area, c.exact.area, c.exact.area * c.tolerance) << c.what;
        EXPECT_NEAR(m.centroid, c.exact.centroid, 1e-3) << c.what;
        EXPECT_NEAR(m.inertia, c.exact.inertia, c.exact.inertia * c.tolerance) << c.what;
    }

    // The beam's gross values: 560 000, centroid 185.71 deep, 1.3752e10.
    CShapeList beam;
    TBeam(beam);
    std::vector<CTrape> strips;
    ASSERT_TRUE(beam.SplitIntoTrapezoids(5, 0, false, strips));
    const Moments m = StripMoments(strips);
    EXPECT_NEAR(m.area, 560000, 1e-6);
    EXPECT_NEAR(m.centroid, 185.714, 1e-3);
    EXPECT_NEAR(m.inertia, 1.37524e10, 1e6);
    // A circle of radius 100 split into its twenty-gon: within 2 % of the
    // disc, as the chords cut it.
    CShapeList disc;
    disc.AddCircle(1, 100, 0, 0);
    ASSERT_TRUE(disc.SplitIntoTrapezoids(5, 0, false, strips));
    EXPECT_NEAR(StripMoments(strips).area, kListTestPi * 1e4, kListTestPi * 1e4 * 0.02);
    EXPECT_NEAR(StripMoments(strips).inertia, kListTestPi * 1e8 / 4, kListTestPi * 1e8 / 4 * 0.04);
}

TEST(ShapeList, TrapeziumStripsOfASlabWithAVoid) {
    CShapeList l;
    Rect(l, 1, 0, 0, 1000, 200);
    Rect(l, 0, 400, 50, 200, 100);
    std::vector<CTrape> strips;
    ASSERT_TRUE(l.SplitIntoTrapezoids(5, 0, false, strips));
    // From the top band down; within a band from right to left.
    struct Strip {
        float x, y, top, bottom, height;
    };
    const Strip want[] = {{0, 0, 1000, 1000, 50}, {600, 50, 400, 400, 100}, {0, 50, 400, 400, 100},
                          {0, 150, 1000, 1000, 50}};
    ASSERT_EQ(strips.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(strips[i].GetOrigin().x, want[i].x, 1e-3) << i;
        EXPECT_NEAR(strips[i].GetOrigin().y, want[i].y, 1e-3) << i;
        EXPECT_NEAR(strips[i].GetTopWidth(), want[i].top, 1e-3) << i;
        EXPECT_NEAR(strips[i].GetBottomWidth(), want[i].bottom, 1e-3) << i;
        EXPECT_NEAR(strips[i].GetHeight(), want[i].height, 1e-3) << i;
        EXPECT_NEAR(strips[i].GetBottomOffset(), 0, 1e-3) << i;
    }
}

TEST(ShapeList, TrapeziumStripsEdgeCases) {
    std::vector<CTrape> strips;
    // A rectangle comes back as itself.
    CShapeList one;
    Rect(one, 1, -150, 20, 300, 500);
    ASSERT_TRUE(one.SplitIntoTrapezoids(5, 0, false, strips));
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_TRUE(strips[0].IsEqual(*one.GetAt(0), false));

    // Turned by a quarter: the strip is 500 wide and 300 high.
    ASSERT_TRUE(one.SplitIntoTrapezoids(5, 90, false, strips));
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_NEAR(strips[0].GetTopWidth(), 500, 1e-3);
    EXPECT_NEAR(strips[0].GetHeight(), 300, 1e-3);

    // A void partly outside: the list is not valid, nothing is split.
    CShapeList bad;
    Rect(bad, 1, 0, 0, 1000, 200);
    Rect(bad, 0, 400, 150, 200, 100);
    strips.assign(3, CTrape(1, 1, 1, 0, 1));
    EXPECT_FALSE(bad.SplitIntoTrapezoids(5, 0, false, strips));
    EXPECT_EQ(strips.size(), 3u);  // left as they were
    EXPECT_EQ(bad.GetCount(), 2);

    // Without chords a circle hands the cutter nothing.
    CShapeList disc;
    disc.AddCircle(1, 100, 0, 0);
    EXPECT_TRUE(disc.SplitIntoTrapezoids(0, 0, false, strips));
    EXPECT_TRUE(strips.empty());

    // Two rectangles 0.00005 apart measure as one; a band thinner than
    // 1e-4 gives no strip.
    CShapeList near;
    Rect(near, 1, 0, 0, 100, 100);
    Rect(near, 1, 0, 100.00005f, 100, 100);
    ASSERT_TRUE(near.IsValid());
    ASSERT_TRUE(near.SplitIntoTrapezoids(5, 0, false, strips));
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_NEAR(strips[0].GetHeight(), 200, 1e-3);
    CShapeList sliver;
    Rect(sliver, 1, 0, 0, 100, 0.00005f);
    ASSERT_TRUE(sliver.SplitIntoTrapezoids(5, 0, false, strips));
    EXPECT_TRUE(strips.empty());
}

TEST(ShapeList, CutterBandsAndLevels) {
    EXPECT_EQ(CCutShapes::CompareTol(1.0, 1.00005), 0);
    EXPECT_EQ(CCutShapes::CompareTol(1.0, 1.0002), -1);
    EXPECT_EQ(CCutShapes::CompareTol(1.0002, 1.0), 1);

    CCutShapes two;  // fewer than three lines: no levels, no pieces
    two.AddLine(0, 0, 10, 10);
    two.AddLine(10, 10, 0, 0);
    std::vector<CTrape> out;
    two.Split(false, out);
    EXPECT_EQ(two.GetLevelCount(), 0);
    EXPECT_TRUE(out.empty());

    // A triangle with a horizontal base: one trapezium with one width 0,
    // in the caller's frame (y up, turned back on the way out).
    CCutShapes tri;
    tri.AddLine(0, 0, 10, 0);
    tri.AddLine(10, 0, 5, 8);
    tri.AddLine(5, 8, 0, 0);
    tri.AddLine(5, 8.00005, 5, 8);  // a corner 0.00005 higher is the same level
    tri.Split(false, out);
    EXPECT_EQ(tri.GetLevelCount(), 2);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].GetOrigin().y, -8, 1e-3);
    EXPECT_NEAR(out[0].GetTopWidth(), 0, 1e-3);
    EXPECT_NEAR(out[0].GetBottomWidth(), 10, 1e-3);
    EXPECT_NEAR(out[0].GetHeight(), 8, 1e-3);
    EXPECT_NEAR(out[0].GetBottomOffset(), 5, 1e-3);
}

// ---------------------------------------------------------------- the rest

TEST(ShapeList, ExtentTurnsAndCopies) {
    CShapeList l;
    TBeam(l);
    l.AddCircle(1, 50, -50, 600);
    EXPECT_EQ(l.GetOutlineExtent(), CFRect(-1000, 0, 1000, 700));
    EXPECT_EQ(l.GetBoundingRect(), CFRect(-1000, 0, 1000, 700));
    CShapeList circle;
    circle.AddCircle(1, 50, 0, 0);
    EXPECT_EQ(circle.GetOutlineExtent(), CFRect(0, 0, 100, 100));  // all four quarters
    EXPECT_EQ(CShapeList().GetOutlineExtent(), CFRect());

    const CFRect r(10, 20, 110, 70);
    struct Turn {
        int k;
        float x, y;
    };
    for (const Turn t : {Turn{0, 20, 5}, Turn{1, 45, 20}, Turn{2, 80, 45}, Turn{3, 5, 80}, Turn{4, 0, 0}}) {
        const CFPoint p = CShapeList::RotatePoint(30, 25, t.k, r);
        EXPECT_EQ(p.x, t.x) << t.k;
        EXPECT_EQ(p.y, t.y) << t.k;
    }
    struct Direction {
        double angle;
        float x, y;
    };
    for (const Direction d : {Direction{450, 10, -80}, Direction{89.99999, 10, -80}, Direction{0, 110, 20},
                              Direction{-90, 10, 120}, Direction{180, -90, 20}, Direction{45, 110, -80},
                              Direction{135, -90, -80}}) {
        CFPoint s, p;
        CShapeList::GetDirectionPoint(d.angle, r, &s, &p);
        EXPECT_EQ(s.x, 10.0f);
        EXPECT_NEAR(p.x, d.x, 1e-3) << d.angle;
        EXPECT_NEAR(p.y, d.y, 1e-3) << d.angle;
    }

    CShapeList copy;
    copy = l;
    EXPECT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy.GetOutlineLines().GetCount(), l.GetOutlineLines().GetCount());
    l.RemoveShape(l.GetAt(2));
    EXPECT_EQ(l.GetCount(), 2);
    EXPECT_EQ(copy.GetCount(), 3);
    EXPECT_TRUE(copy.GetAt(0)->IsEqual(*l.GetAt(0), true));
    EXPECT_NE(copy.GetAt(0), l.GetAt(0));
    EXPECT_FALSE(l.RemoveShape(copy.GetAt(0)));
}

TEST(ShapeList, DegenerateSectionsGiveFiniteNumbers) {
    const ListBuilder lists[] = {
        [](CShapeList&) {},
        [](CShapeList& l) { l.AddTrapezoid(1, 0, 0, 0, 100, 0, 0); },
        [](CShapeList& l) { l.AddTrapezoid(1, 100, 100, 0, 0, 0, 0); },
        [](CShapeList& l) { l.AddTrapezoid(1, 1e-6f, 1e-6f, 0, 1e-6f, 0, 0); },
        [](CShapeList& l) { l.AddTrapezoid(1, -100, 200, 0, 100, 0, 0); },
        [](CShapeList& l) { l.AddCircle(1, 0, 0, 0); },
        [](CShapeList& l) { l.AddQuadCircle(1, 6, 0, 0, 0); },
        [](CShapeList& l) { l.AddCircle(1, 1e-6f, 0, 0); },
        [](CShapeList& l) { Rect(l, 1, 0, 0, 100, 100); Rect(l, 1, 0.0005f, 0.0005f, 100, 100); },
        [](CShapeList& l) { Rect(l, 1, 0, 0, 100, 100); Rect(l, 0, 0, 0, 100, 100); },
        [](CShapeList& l) { Rect(l, 1, -1e7f, 0, 2e7f, 1e4f); Rect(l, 0, 0, 10, 1, 1); },
        [](CShapeList& l) { l.AddCircle(1, 100, 0, 0); l.AddCircle(0, 100, 0, 0); },
    };
    int n = 0;
    for (const ListBuilder& b : lists) {
        SCOPED_TRACE(n++);
        CShapeList l;
        b(l);
        EXPECT_TRUE(std::isfinite(l.GetArea()));
        const CFPoint g = l.GetCentroid();
        EXPECT_TRUE(std::isfinite(g.x) && std::isfinite(g.y));
        EXPECT_TRUE(std::isfinite(l.GetPerimeter()));
        const CFRect e = l.GetOutlineExtent();
        EXPECT_TRUE(std::isfinite(e.minX) && std::isfinite(e.maxX) && std::isfinite(e.minY) && std::isfinite(e.maxY));
        for (float level : {-10.0f, 0.0f, 0.5f, 50.0f, 100.0f}) {
            float before = NAN, after = NAN;
            l.GetWidthsAtLine(level, true, &before, &after);
            EXPECT_TRUE(std::isfinite(before) && std::isfinite(after)) << level;
            EXPECT_GE(before, -1e-3f);
        }
        std::vector<CTrape> strips;
        l.SplitIntoTrapezoids(5, 0, false, strips);
        const Moments m = StripMoments(strips);
        EXPECT_TRUE(std::isfinite(m.area) && std::isfinite(m.centroid) && std::isfinite(m.inertia));
        float from = -10, to = 60, emin = NAN, emax = NAN, a = NAN, c = NAN;
        int intact = -1;
        l.GetEdgeLimitsBetweenLines(&from, &to, false, &emin, &emax, &a, &c, &intact);
        EXPECT_TRUE(std::isfinite(emin) && std::isfinite(emax) && std::isfinite(a) && std::isfinite(c));
        EXPECT_TRUE(std::isfinite(from) && std::isfinite(to));
    }
}

}  // namespace shape_list_test
