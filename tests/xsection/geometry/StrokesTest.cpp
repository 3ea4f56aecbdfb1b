#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <tuple>
#include <vector>

#include "xsection/geometry/Strokes.h"

namespace strokes_test {

constexpr double kStrokeTestPi = 3.141592653589793;

using Seg = std::tuple<double, double, double, double>;

std::vector<Seg> Segments(const CDbLineSet& set) {
    std::vector<Seg> out;
    for (int i = 0; i < set.GetCount(); ++i) {
        const CDoubleLine* l = set.GetAt(i);
        out.emplace_back(l->GetStart().x, l->GetStart().y, l->GetEnd().x, l->GetEnd().y);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void AddRect(CDbLineSet& set, double x0, double y0, double x1, double y1) {
    // A solid's outline: down the left, along the bottom, up the right, back along the top.
    set.AddLine(std::make_unique<CDoubleLine>(x0, y0, x0, y1));
    set.AddLine(std::make_unique<CDoubleLine>(x0, y1, x1, y1));
    set.AddLine(std::make_unique<CDoubleLine>(x1, y1, x1, y0));
    set.AddLine(std::make_unique<CDoubleLine>(x1, y0, x0, y0));
}

TEST(Strokes, LineDirectionSlopeAndVertical) {
    struct Case {
        double x2, y2;
        double angle;
        int vertical;
        double slope;
    };
    const Case cases[] = {
        {10, 0, 0, 0, 0},     {10, 10, 45, 0, 1},   {0, 10, 90, 1, 0},
        {-10, 0, 180, 0, 0},  {0, -10, 270, -1, 0}, {10, -10, 315, 0, -1},
        {1e-11, 10, 90, 1, 0},  // steeper than 1e9: vertical
        {0, 0, 0, 1, 0},        // no length: angle 0
    };
    for (const Case& c : cases) {
        const CDoubleLine l(0, 0, c.x2, c.y2);
        EXPECT_NEAR(l.GetAngle(), c.angle, 1e-9) << c.x2 << "," << c.y2;
        EXPECT_EQ(l.GetVertical(), c.vertical) << c.x2 << "," << c.y2;
        EXPECT_NEAR(l.GetSlope(), c.slope, 1e-12) << c.x2 << "," << c.y2;
        EXPECT_GE(l.GetAngle(), 0.0);
        EXPECT_LT(l.GetAngle(), 360.0);
    }
    // A direction a hair below +x still reads as 0, not 360.
    EXPECT_LT(CDoubleLine(0, 0, 1e8, -1e-9).GetAngle(), 360.0);

    CDoubleLine a(1, 2, 3, 4);
    a.SetSolid(0);
    CDoubleLine b(0, 0, 1, 1);
    b = a;
    EXPECT_TRUE(b.IsEqual(a));
    EXPECT_EQ(b.GetSolid(), 1);  // assignment takes the ends, not the flag
    std::unique_ptr<CDoubleLine> c(a.Clone());
    EXPECT_EQ(c->GetSolid(), 0);
    b.Reverse();
    EXPECT_EQ(b.GetStart().x, 3.0);
    EXPECT_NEAR(b.GetAngle(), 225.0, 1e-9);
}

TEST(Strokes, LocateDistanceAndLevels) {
    const CDoubleLine l(0, 0, 10, 0);
    struct Case {
        double x, y;
        bool check;
        int where;
    };
    const Case cases[] = {
        {5, 0, true, 1},          {0.0005, 0, true, 2}, {10.0005, 0, true, 3},  // 0.0005 beyond the end is "at end"
        {-1, 0, true, -3},        {11, 0, true, -4},    {5, 0.002, true, -2},
        {5, 0.002, false, 1},     {NAN, 0, false, -2},
    };
    for (const Case& c : cases) EXPECT_EQ(l.Locate(c.x, c.y, c.check), c.where) << c.x << "," << c.y;

    CDPoint foot;
    EXPECT_DOUBLE_EQ(l.DistanceTo(15, 4, false, &foot), 4.0);
    EXPECT_DOUBLE_EQ(foot.x, 15.0);
    EXPECT_DOUBLE_EQ(l.DistanceTo(15, 4, true, &foot), std::hypot(5.0, 4.0));
    EXPECT_DOUBLE_EQ(foot.x, 10.0);
    EXPECT_DOUBLE_EQ(CDoubleLine(2, 2, 2, 2).DistanceTo(5, 6, true), 5.0);

    double v = 0;
    EXPECT_FALSE(CDoubleLine(3, 0, 3, 10).YAtX(3, &v));
    EXPECT_TRUE(CDoubleLine(0, 0, 10, 20).YAtX(5, &v));
    EXPECT_DOUBLE_EQ(v, 10.0);
    EXPECT_FALSE(l.XAtY(0, &v));
    EXPECT_TRUE(CDoubleLine(3, 0, 3, 10).XAtY(7, &v));
    EXPECT_DOUBLE_EQ(v, 3.0);
}

TEST(Strokes, IntersectionsOfUnboundedLines) {
    CDPoint p;
    EXPECT_EQ(CDoubleLine(0, 0, 10, 10).IntersectInfinite(CDoubleLine(0, 10, 10, 0), &p), 1);
    EXPECT_NEAR(p.x, 5.0, 1e-12);
    EXPECT_EQ(CDoubleLine(0, 0, 10, 10).IntersectInfinite(CDoubleLine(20, 0, 30, -10), &p), 0);  // before the second one starts
    // Parallel lines, and lines on one supporting line - vertical ones
    // whichever way each runs.
    EXPECT_EQ(CDoubleLine(0, 0, 10, 0).IntersectInfinite(CDoubleLine(5, 0, 20, 0), &p), 4);
    EXPECT_EQ(CDoubleLine(0, 0, 10, 0).IntersectInfinite(CDoubleLine(0, 3, 20, 3), &p), 0);
    EXPECT_EQ(CDoubleLine(0, 0, 0, 10).IntersectInfinite(CDoubleLine(0, 20, 0, 5), &p), 4);
    EXPECT_EQ(CDoubleLine(0, 0, 0, 10).IntersectInfinite(CDoubleLine(4, 0, 4, 10), &p), 0);
    EXPECT_EQ(CDoubleLine(0, 0, 10, 5).IntersectInfinite(CDoubleLine(20, 10, 40, 20), &p), 4);
    EXPECT_EQ(CDoubleLine(0, 0, 10, 5).IntersectInfinite(CDoubleLine(0, 1, 10, 6), &p), 0);
    // A vertical line against the longest horizontal one floats hold.
    const CDoubleLine cut(-FLT_MAX, 50, FLT_MAX, 50);
    EXPECT_EQ(CDoubleLine(3, 0, 3, 100).IntersectInfinite(cut, &p), 1);
    EXPECT_DOUBLE_EQ(p.x, 3.0);
    EXPECT_DOUBLE_EQ(p.y, 50.0);
}

TEST(Strokes, ClassifyCodes) {
    const CDoubleLine a(0, 0, 10, 0);
    struct Case {
        CDoubleLine b;
        int code;
    };
    const Case cases[] = {
        {CDoubleLine(5, -5, 5, 5), 1},     // crossing, B turned a quarter to the right of A (q = 90)
        {CDoubleLine(5, 5, 5, -5), 2},     // crossing the other way (q = 270)
        {CDoubleLine(5, 0, 5, -5), 4},     // B starts inside A and leaves to one side
        {CDoubleLine(5, 0, 5, 5), 6},      // ... or to the other
        {CDoubleLine(5, 5, 5, 0), 3},      // B ends inside A, coming from one side
        {CDoubleLine(5, -5, 5, 0), 5},     // ... or from the other
        {CDoubleLine(0, 5, 0, 0), 18},     // B ends at A's start
        {CDoubleLine(0, 0, 0, 5), 19},     // B starts at A's start
        {CDoubleLine(10, 5, 10, 0), 21},   // B ends at A's end
        {CDoubleLine(10, 0, 10, 5), 22},   // B starts at A's end
        {CDoubleLine(0, 5, 10, -5), 2},    // crossing at a slant
        {CDoubleLine(-5, 5, 5, -5), 17},   // passes through A's start
        {CDoubleLine(5, 5, 15, -5), 20},   // passes through A's end
        {CDoubleLine(20, 0, 30, 5), 0},    // boxes apart
        // collinear, same direction
        {CDoubleLine(-5, 0, 5, 0), 7},     {CDoubleLine(-5, 0, 10, 0), 8},  {CDoubleLine(-5, 0, 15, 0), 9},
        {CDoubleLine(0, 0, 5, 0), 10},     {CDoubleLine(0, 0, 10, 0), 11},  {CDoubleLine(0, 0, 15, 0), 12},
        {CDoubleLine(3, 0, 7, 0), 13},     {CDoubleLine(5, 0, 10, 0), 14},  {CDoubleLine(5, 0, 15, 0), 15},
        {CDoubleLine(10, 0, 15, 0), 22},   {CDoubleLine(-5, 0, 0, 0), 18},
        // collinear, running against A: 100 plus the code of B reversed
        {CDoubleLine(5, 0, -5, 0), 107},   {CDoubleLine(10, 0, 0, 0), 111}, {CDoubleLine(7, 0, 3, 0), 113},
        {CDoubleLine(0, 0, -5, 0), 118},
    };
    for (const Case& c : cases) {
        CDPoint p;
        EXPECT_EQ(a.Classify(c.b, &p, nullptr, nullptr), c.code)
            << c.b.GetStart().x << "," << c.b.GetStart().y << " -> " << c.b.GetEnd().x << "," << c.b.GetEnd().y;
    }
    double q = -1;
    a.Classify(CDoubleLine(5, -5, 5, 5), nullptr, nullptr, &q);
    EXPECT_NEAR(q, 90.0, 1e-9);
    EXPECT_TRUE(GeomIsCrossingCode(1) && GeomIsCrossingCode(4) && GeomIsCrossingCode(15));
    EXPECT_FALSE(GeomIsCrossingCode(3) || GeomIsCrossingCode(6) || GeomIsCrossingCode(111));
    EXPECT_TRUE(GeomIsVoidCrossingCode(3) && GeomIsVoidCrossingCode(6) && GeomIsVoidCrossingCode(9));
    EXPECT_FALSE(GeomIsVoidCrossingCode(4) || GeomIsVoidCrossingCode(5) || GeomIsVoidCrossingCode(17));
}

TEST(Strokes, LinesRunningAgainstEachOtherCancel) {
    // R runs from (0,0) to (10,0); Q runs back along it in every relative position.
    struct Case {
        double qx1, qx2;
        std::vector<Seg> left;
    };
    const Case cases[] = {
        {5, -5, {{0, 0, -5, 0}, {5, 0, 10, 0}}},      // 107: each keeps its free part
        {10, -5, {{0, 0, -5, 0}}},                    // 108: Q covers R and runs on past its start
        {15, -5, {{0, 0, -5, 0}, {15, 0, 10, 0}}},    // 109: Q covers R with room at both ends
        {5, 0, {{5, 0, 10, 0}}},                      // 110
        {10, 0, {}},                                  // 111: the same segment - both go
        {15, 0, {{15, 0, 10, 0}}},                    // 112
        {7, 3, {{0, 0, 3, 0}, {7, 0, 10, 0}}},        // 113: Q strictly inside R
        {10, 5, {{0, 0, 5, 0}}},                      // 114
        {15, 5, {{0, 0, 5, 0}, {15, 0, 10, 0}}},      // 115
        {0, -5, {{0, 0, -5, 0}, {0, 0, 10, 0}}},      // touching end to end: nothing cancels
    };
    for (const Case& c : cases) {
        CDbLineSet set;
        set.AddLine(std::make_unique<CDoubleLine>(0, 0, 10, 0));
        set.AddLine(std::make_unique<CDoubleLine>(c.qx1, 0, c.qx2, 0));
        std::vector<Seg> want = c.left;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(Segments(set), want) << c.qx1 << " -> " << c.qx2;
    }
}

TEST(Strokes, TouchingOutlinesLoseTheirSharedEdges) {
    // Two adjacent rectangles of equal height: the shared edge cancels, then
    // the collinear top and bottom pieces merge.
    CDbLineSet set;
    AddRect(set, 0, 0, 100, 50);
    AddRect(set, 100, 0, 250, 50);
    EXPECT_EQ(set.GetCount(), 6);
    EXPECT_TRUE(set.MergeCollinear());
    EXPECT_EQ(Segments(set),
              (std::vector<Seg>{{0, 0, 0, 50}, {0, 50, 250, 50}, {250, 0, 0, 0}, {250, 50, 250, 0}}));
    EXPECT_FALSE(set.MergeCollinear());

    // A smaller rectangle standing on the left part of a larger one's top:
    // the rest of that top edge remains.
    CDbLineSet stack;
    AddRect(stack, 0, 100, 300, 200);
    AddRect(stack, 0, 0, 100, 100);
    stack.MergeCollinear();
    const std::vector<Seg> got = Segments(stack);
    EXPECT_EQ(got.size(), 6u);
    EXPECT_NE(std::find(got.begin(), got.end(), Seg{300, 100, 100, 100}), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), Seg{0, 0, 0, 200}), got.end());  // left sides merged
}

TEST(Strokes, QuarterArcs) {
    const CQuadArc arcs[4] = {CQuadArc(0, 0, 10, 0, 1), CQuadArc(0, 0, 10, 1, 1), CQuadArc(0, 0, 10, 2, 1),
                              CQuadArc(0, 0, 10, 3, 1)};
    // Ends A and B; a solid arc runs A to B, the four together counter-clockwise.
    const CDPoint endA[4] = {{0, -10}, {10, 0}, {0, 10}, {-10, 0}};
    const CDPoint endB[4] = {{-10, 0}, {0, -10}, {10, 0}, {0, 10}};
    for (int q = 0; q < 4; ++q) {
        EXPECT_TRUE(arcs[q].GetStart().IsEqual(endA[q])) << q;
        EXPECT_TRUE(arcs[q].GetEnd().IsEqual(endB[q])) << q;
        CQuadArc v = arcs[q];
        v.solid = 0;
        EXPECT_TRUE(v.GetStart().IsEqual(endB[q])) << q;
        EXPECT_DOUBLE_EQ(v.GetLength(), 5 * kStrokeTestPi);
    }
    EXPECT_EQ(CQuadArc(0, 0, 10, 7, 1).GetStart().x, 0.0);
    EXPECT_EQ(arcs[2].GetBoundingRect(), CFRect(0, 0, 10, 10));
    EXPECT_TRUE(arcs[0].ContainsPoint(-10 * std::cos(0.3), -10 * std::sin(0.3)));
    EXPECT_FALSE(arcs[0].ContainsPoint(10 * std::cos(0.3), -10 * std::sin(0.3)));  // the other quarter
    EXPECT_TRUE(arcs[0].InQuadrant(0, -5, true));
    EXPECT_FALSE(arcs[0].InQuadrant(0, -5, false));

    // Arcs that only touch do not intersect; crossing arcs do.
    const CQuadArc right(20, 0, 10, 3, 1);  // lower-left quarter of a circle touching the first at (10, 0)
    EXPECT_FALSE(arcs[2].IntersectArc(right));
    EXPECT_TRUE(arcs[2].IntersectArc(CQuadArc(15, 0, 10, 3, 1)));
    EXPECT_TRUE(arcs[2].FacesArc(CQuadArc(14, 14, 10, 0, 1)));
    EXPECT_FALSE(arcs[2].FacesArc(CQuadArc(40, 40, 10, 0, 1)));
    EXPECT_TRUE(arcs[2].NearLine(CDoubleLine(-20, 10, 20, 10)));  // the tangent below
    EXPECT_FALSE(arcs[0].NearLine(CDoubleLine(-20, 10, 20, 10)));

    int n = 0;
    CDPoint p1, p2;
    EXPECT_TRUE(arcs[2].IntersectLine(CDoubleLine(-20, 5, 20, 5), false, &n, &p1, &p2, false));
    EXPECT_EQ(n, 1);
    EXPECT_NEAR(p1.x, std::sqrt(75.0), 1e-9);
    EXPECT_FALSE(arcs[2].IntersectLine(CDoubleLine(-20, 10, 20, 10), false, &n, &p1, &p2, false));  // touching
    EXPECT_TRUE(arcs[2].IntersectLine(CDoubleLine(-20, 10, 20, 10), true, &n, &p1, &p2, false));
    EXPECT_FALSE(arcs[2].IntersectLine(CDoubleLine(-20, 5, 0, 5), false, &n, &p1, &p2, false));  // line ends short
    EXPECT_TRUE(arcs[2].IntersectLine(CDoubleLine(-20, 5, 0, 5), false, &n, &p1, &p2, true));
}

TEST(Strokes, ArcChordsFollowTheArc) {
    for (int q = 0; q < 4; ++q) {
        for (int solid : {1, 0}) {
            const CQuadArc a(5, 7, 10, q, solid);
            double x1, y1, x2, y2;
            // One chord from the arc's start to its end.
            a.GetChord(1, 0, &x1, &y1, &x2, &y2);
            EXPECT_NEAR(x1, a.GetStart().x, 1e-9);
            EXPECT_NEAR(y1, a.GetStart().y, 1e-9);
            EXPECT_NEAR(x2, a.GetEnd().x, 1e-9);
            EXPECT_NEAR(y2, a.GetEnd().y, 1e-9);
            // Five chords: every point on the arc, each chord starting where the last ended.
            double px = a.GetStart().x, py = a.GetStart().y;
            for (int k = 0; k < 5; ++k) {
                a.GetChord(5, k, &x1, &y1, &x2, &y2);
                EXPECT_NEAR(x1, px, 1e-9);
                EXPECT_NEAR(y1, py, 1e-9);
                EXPECT_TRUE(a.ContainsPoint(x2, y2)) << "quadrant " << q << " solid " << solid << " chord " << k;
                px = x2;
                py = y2;
            }
        }
    }

    CDbLineSet set;
    CQArcSet circle;
    for (int q = 0; q < 4; ++q) circle.AddArc(std::make_unique<CQuadArc>(0, 0, 10, q, 1));
    set.AddArcs(&circle);
    EXPECT_EQ(set.GetCount(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(set.GetAt(i)->GetLength(), 2 * 10 * std::sin(kStrokeTestPi / 12), 1e-9);

    // An arc over its opposite cancels: both go.
    circle.AddArc(std::make_unique<CQuadArc>(0, 0, 10.0005, 2, 0));
    EXPECT_EQ(circle.GetCount(), 3);
    circle.AddArc(std::make_unique<CQuadArc>(0, 0, 10, 2, 1));
    EXPECT_EQ(circle.GetCount(), 4);
}

TEST(Strokes, BuildLoopsMakesOnePath) {
    CDbLineSet set;
    // Two separate squares, their lines shuffled.
    set.AddLine(std::make_unique<CDoubleLine>(0, 10, 10, 10));
    set.AddLine(std::make_unique<CDoubleLine>(50, 0, 50, 10));
    set.AddLine(std::make_unique<CDoubleLine>(10, 0, 0, 0));
    set.AddLine(std::make_unique<CDoubleLine>(60, 10, 60, 0));
    set.AddLine(std::make_unique<CDoubleLine>(0, 0, 0, 10));
    set.AddLine(std::make_unique<CDoubleLine>(50, 10, 60, 10));
    set.AddLine(std::make_unique<CDoubleLine>(10, 10, 10, 0));
    set.AddLine(std::make_unique<CDoubleLine>(60, 0, 50, 0));
    set.BuildLoops(nullptr);
    ASSERT_EQ(set.GetCount(), 10);  // eight sides and a bridge there and back
    for (int i = 0; i < set.GetCount(); ++i)
        EXPECT_TRUE(set.GetAt(i)->GetEnd().IsEqual(set.GetAt((i + 1) % set.GetCount())->GetStart())) << i;
    int bridges = 0;
    for (int i = 0; i < set.GetCount(); ++i)
        if (set.GetAt(i)->GetLength() > 39) ++bridges;
    EXPECT_EQ(bridges, 2);

    // One loop: only put into path order.
    CDbLineSet one;
    one.AddLine(std::make_unique<CDoubleLine>(0, 0, 0, 10));
    one.AddLine(std::make_unique<CDoubleLine>(10, 10, 10, 0));
    one.AddLine(std::make_unique<CDoubleLine>(0, 10, 10, 10));
    one.BuildLoops(nullptr);
    ASSERT_EQ(one.GetCount(), 3);
    EXPECT_EQ(one.GetAt(1)->GetStart().x, 0.0);
    EXPECT_EQ(one.GetAt(2)->GetStart().x, 10.0);
}

TEST(Strokes, TouchTestAndLoopSense) {
    CTouchTest t;
    t.Init(4);
    for (int i : {0, 2, 3}) t.AddCandidate(i);
    t.AddReached(0);
    EXPECT_EQ(t.NextToExpand(), 0);
    EXPECT_EQ(t.NextToExpand(), -1);
    t.AddReached(3);
    t.AddReached(3);
    EXPECT_FALSE(t.IsComplete());
    t.AddReached(2);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(t.NextToExpand(), 3);
    EXPECT_EQ(t.NextToExpand(), 2);

    const CDoubleLine l1(0, 0, 0, 10), l2(0, 10, 10, 10), l3(10, 10, 10, 0), l4(10, 0, 0, 0);
    EXPECT_FALSE(GeomHasNegativeArea({&l1, &l2, &l3, &l4}));  // a solid's sense
    const CDoubleLine r1(0, 0, 10, 0), r2(10, 0, 10, 10), r3(10, 10, 0, 10);
    EXPECT_TRUE(GeomHasNegativeArea({&r1, &r2, &r3}));  // a void's, closed back to the first point
}

}  // namespace strokes_test
