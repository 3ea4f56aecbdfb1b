// The placement rules of the reinforcement patterns, each case against a
// layout worked out by hand in its comment: bars along the sides of a
// rectangle by a number per side (corner bars shared, left out, void
// hosts), bundles of two and three touching bars, bars around a circle by
// number and by spacing, bars along the arc and sides of a quadrant
// circle, a single bar at an offset, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "xsection/geometry/ReinFormulas.h"
#include "xsection/geometry/Shapes.h"

namespace reinformulatest {

constexpr double kPi = 3.14159265358979323846;

struct Centre {
    double x, y;
    int tag;
};

// A set of the pattern with a bar template of the diameter; bundle is the
// bar data's bundle entry (0 single bars, 1 two, 2 three).
CReinforcement SetOf(int32_t id, std::vector<uint32_t> fields, float diameter, int bundle = 0) {
    CReinforcement set;
    set.formula = std::make_unique<ReinPattern>();
    set.formula->id = id;
    set.formula->barData = {kBarDataBars, 0, 3, bundle};
    set.formula->barTemplate = rein::MakeBarShape(diameter);
    set.formula->parameters = std::move(fields);
    return set;
}

std::vector<Centre> Centres(const CReinforcement& set) {
    std::vector<Centre> out;
    // Each bar of a bundle at its own centre.
    for (const ReinBar& b : set.bars)
        for (const CFPoint& c : rein::BarCentres(b)) out.push_back({c.x, c.y, b.fields.placementTag});
    return out;
}

void ExpectCentres(const CReinforcement& set, const std::vector<Centre>& expected, double tol = 1e-3) {
    const std::vector<Centre> got = Centres(set);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x, expected[i].x, tol);
        EXPECT_NEAR(got[i].y, expected[i].y, tol);
        EXPECT_EQ(got[i].tag, expected[i].tag);
    }
}

std::unique_ptr<CShape2D> Rect(int solid, float w, float h, float x, float y) {
    auto r = std::make_unique<CRecta>(solid, w, h);
    r->MoveTo(x, y);
    return r;
}

rein::RectNumberFields Covers(float c, int left, int right, int top, int bottom, int noCorner = 0) {
    rein::RectNumberFields f;
    f.coverLeft = f.coverRight = f.coverTop = f.coverBottom = c;
    f.left = left;
    f.right = right;
    f.top = top;
    f.bottom = bottom;
    f.noCornerBars = noCorner;
    return f;
}

// Bars along the sides of a rectangle, a number per side. Bars are placed
// by their top-left corner between x0 = minX + cover and x1 = maxX - cover
// - d (y likewise); the centre is half a bar further. The top side places
// the top-left corner, the bottom the bottom-right, the left the
// bottom-left and the right the top-right; the sides are visited top,
// bottom, left, right.
TEST(ReinFormulas, RectangleNumberOfBarsPerSide) {
    struct Case {
        const char* what;
        float w, h, x, y, d;
        rein::RectNumberFields f;
        std::vector<Centre> centres;
    };
    const std::vector<Case> cases = {
        // A 400 x 600 column at (100, 200), N20 corners at 40 cover: centres
        // 40 + 20 / 2 = 50 in from each face: x 150 and 500 - 50 = 450,
        // y 250 and 800 - 50 = 750.
        {"four corners", 400, 600, 100, 200, 20, Covers(40, 2, 2, 2, 2),
         {{150, 250, 3}, {450, 750, 1}, {150, 750, 0}, {450, 250, 2}}},
        // N16 on the long faces without corner bars: each side spreads its 2
        // bars over 3 gaps. Left column x = 100 + 40 = 140 (centre 148),
        // right x = 500 - 40 - 16 = 444 (centre 452); y0 = 240, y1 = 800 -
        // 40 - 16 = 744, step (744 - 240) / 3 = 168: tops 408 and 576,
        // centres 416 and 584.
        {"long faces", 400, 600, 100, 200, 16, Covers(40, 2, 2, 0, 0, 1),
         {{148, 416, 0}, {148, 584, 0}, {452, 416, 2}, {452, 584, 2}}},
        // 300 x 500 at (0, 0), cover 30, d 16, 3 bars top and bottom, 2 on
        // the sides: x0 = 30, x1 = 300 - 30 - 16 = 254, step 112; y0 = 30,
        // y1 = 454 (centre 462). Top: k 0, 1 (tops 30, 142); bottom: k 1, 2; left: its
        // last; right: its first. Six bars; the top middle centre at 142 +
        // 8 = 150.
        {"three top and bottom", 300, 500, 0, 0, 16, Covers(30, 2, 2, 3, 3),
         {{38, 38, 3}, {150, 38, 3}, {150, 462, 1}, {262, 462, 1}, {38, 462, 0}, {262, 38, 2}}},
        // No corner bars, 2 bars top only: the top row spreads over 3 gaps
        // of (254 - 30) / 3 = 74.667: tops 104.667 and 179.333.
        {"no corners, two on top", 300, 500, 0, 0, 16, Covers(30, 0, 0, 2, 0, 1),
         {{112.667, 38, 3}, {187.333, 38, 3}}},
        // No left bars and 3 on top: the top-left corner is empty, the top
        // spreads over 3 gaps from x0 (tops 104.667, 179.333), and its last
        // position, the top-right corner, is the right side's. The right
        // side (2 bars, its bottom corner empty as the bottom has none)
        // spreads over 2 gaps: tops 30 and 30 + (454 - 30) / 2 = 242.
        {"no left bars", 300, 500, 0, 0, 16, Covers(30, 0, 2, 3, 0),
         {{112.667, 38, 3}, {187.333, 38, 3}, {262, 38, 2}, {262, 250, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto host = Rect(1, c.w, c.h, c.x, c.y);
        CReinforcement set = SetOf(kPatternRectNumber, rein::Pack(c.f), c.d);
        std::string error;
        ASSERT_TRUE(rein::PlaceBars(*host, set, &error)) << error;
        ExpectCentres(set, c.centres);
    }
}

// A void rectangle's bars lie outside it: the top row's bars have their
// top-left corner at minY - cover - d, so a 200 x 100 void at (0, 0) with
// cover 20 and d 10 has its top corners' centres at y = -30 + 5 = -25 and
// x = -30 + 5 = -25 (left) and 200 + 20 + 5 = 225 (right); the bottom row
// at 100 + 20 = 120 (centre 125).
TEST(ReinFormulas, AVoidRectanglesBarsLieOutsideIt) {
    auto host = Rect(0, 200, 100, 0, 0);
    CReinforcement set = SetOf(kPatternRectNumber, rein::Pack(Covers(20, 2, 2, 2, 2)), 10);
    ASSERT_TRUE(rein::PlaceBars(*host, set, nullptr));
    ExpectCentres(set, {{-25, -25, 3}, {225, 125, 1}, {-25, 125, 0}, {225, -25, 2}});
}

// What the rectangle pattern refuses, with "Invalid reinforcement
// specification." and no bars: a negative number, a zero cover, a solid
// rectangle too small for its covers and two bars (300 - 2 * 16 - 2 * 140
// < 0), a host of another kind.
TEST(ReinFormulas, RectangleRefusals) {
    struct Case {
        const char* what;
        rein::RectNumberFields f;
        bool circleHost;
    };
    const std::vector<Case> cases = {
        {"negative number", Covers(30, 2, 2, -1, 2), false},
        {"zero cover", Covers(0, 2, 2, 2, 2), false},
        {"too small", Covers(140, 2, 2, 2, 2), false},
        {"a circle host", Covers(30, 2, 2, 2, 2), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CShape2D> host =
            c.circleHost ? std::unique_ptr<CShape2D>(std::make_unique<CCircle>(1, 250.0f)) : Rect(1, 300, 500, 0, 0);
        CReinforcement set = SetOf(kPatternRectNumber, rein::Pack(c.f), 16);
        set.AddBar(rein::MakeBarShape(16));  // a bar of an earlier placement
        std::string error;
        EXPECT_FALSE(rein::PlaceBars(*host, set, &error));
        EXPECT_EQ(error, "Invalid reinforcement specification.");
        EXPECT_TRUE(set.bars.empty());
    }
}

// Bundles: the two or three bars of a bundle touch each other (centres one
// bar diameter apart), and a corner bundle of three N28 in a 400 x 600
// rectangle at 40 cover keeps its outer bar at the cover of both faces.
// Hand values for three bars of radius 14: the bundle's bars lie b = 14 /
// cos 30 = 16.166 from its centre; the top-left bundle's centre is x0 - p
// = 40 + 28 - 2.569 = 65.431 (p = 14 - 16.166 cos 45 = 2.569) and y = 40 +
// (8.083 + 14) + 3.348 = 65.431 (t = 14 / tan 60 = 8.083, q = 16.166 cos
// 45 - t = 3.348); turned to 135 degrees its first bar lies at 65.431 -
// 16.166 cos 45 = 54.0 on both axes, 54 - 14 = 40 from both faces.
TEST(ReinFormulas, BundledBarsTouch) {
    for (int bundle : {1, 2}) {
        SCOPED_TRACE(bundle);
        auto host = Rect(1, 400, 600, 0, 0);
        CReinforcement set = SetOf(kPatternRectNumber, rein::Pack(Covers(40, 2, 2, 2, 2)), 28, bundle);
        ASSERT_TRUE(rein::PlaceBars(*host, set, nullptr));
        const int n = bundle + 1;
        const std::vector<Centre> c = Centres(set);
        ASSERT_EQ(c.size(), static_cast<size_t>(4 * n));
        for (size_t g = 0; g < 4; ++g)
            for (int i = 0; i < n; ++i)
                for (int j = i + 1; j < n; ++j) {
                    const Centre& a = c[g * n + i];
                    const Centre& b = c[g * n + j];
                    EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), 28.0, 1e-3);
                }
        // No bar of any bundle comes nearer a face than the cover.
        for (const Centre& b : c) {
            EXPECT_GE(b.x - 14.0, 40.0 - 1e-3);
            EXPECT_GE(b.y - 14.0, 40.0 - 1e-3);
            EXPECT_LE(b.x + 14.0, 360.0 + 1e-3);
            EXPECT_LE(b.y + 14.0, 560.0 + 1e-3);
        }
        if (n == 3) {
            EXPECT_NEAR(c[0].x, 54.0, 1e-3);
            EXPECT_NEAR(c[0].y, 54.0, 1e-3);
        }
    }
    // The bundle's own arrangement: three bars of radius 10 around (0, 0)
    // at angle 90 degrees: the first straight up the screen (y - 11.547),
    // the others 120 degrees on.
    const std::vector<CFPoint> three = rein::BundleCentres(0, 0, 10, kPi / 2.0, 3);
    const double b = 10.0 / std::cos(kPi / 6.0);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_NEAR(three[0].x, 0.0, 1e-4);
    EXPECT_NEAR(three[0].y, -b, 1e-4);
    EXPECT_NEAR(three[1].x, b * std::cos(7.0 * kPi / 6.0), 1e-4);
    EXPECT_NEAR(three[1].y, -b * std::sin(7.0 * kPi / 6.0), 1e-4);
}

// Bars along the sides of a trapezium by a number per side: each corner
// bar lies where the two sides, moved in by cover + d / 2, meet. The
// trapezium of top 300, bottom 500, bottom offset 100 and height 400 at
// (100, 0) (corners (100, 0), (400, 0), (500, 400), (0, 400)) has its left
// side at x = 100 - y / 4; moved in by 40 + 10 = 50 it lies 50 sqrt(1 +
// 1/16) = 51.539 to the right. At the top cover line y = 50: x = 87.5 +
// 51.539 = 139.039; at the bottom one, y = 350: 12.5 + 51.539 = 64.039;
// the right side mirrors about x = 250. With 3 bars on the left its middle
// bar lies half way, at (101.539, 200).
TEST(ReinFormulas, TrapeziumNumberOfBarsFollowsTheSlopedSides) {
    CTrape host(1, 300.0f, 500.0f, 100.0f, 400.0f);
    host.MoveTo(100.0f, 0.0f);
    const double h = 50.0 * std::sqrt(1.0 + 1.0 / 16.0);
    const double x0 = 87.5 + h, x1 = 12.5 + h;
    CReinforcement four = SetOf(kPatternTrapeNumber, rein::Pack(Covers(40, 2, 2, 2, 2)), 20);
    std::string error;
    ASSERT_TRUE(rein::PlaceBars(host, four, &error)) << error;
    // Top owns the top-left, bottom the bottom-right, left the bottom-left,
    // right the top-right.
    ExpectCentres(four, {{x0, 50, 3}, {500 - x1, 350, 1}, {x1, 350, 0}, {500 - x0, 50, 2}});
    CReinforcement three = SetOf(kPatternTrapeNumber, rein::Pack(Covers(40, 3, 2, 2, 2)), 20);
    ASSERT_TRUE(rein::PlaceBars(host, three, nullptr));
    ExpectCentres(three, {{x0, 50, 3}, {500 - x1, 350, 1}, {(x0 + x1) / 2, 200, 0}, {x1, 350, 0}, {500 - x0, 50, 2}});

    // A triangle (top of no length, apex (250, 0)): the sides x = 250 -/+
    // 0.625 y moved in by 50 sqrt(1 + 0.625^2) = 58.962 meet at the apex
    // corner y = 2 x 58.962 / 1.25 = 94.340; the top places nothing. With
    // no top bars the apex corner is empty and 2 bars on each sloped side
    // spread over its two gaps: the middle of each side and the bottom-left
    // corner (the left's), the bottom-right (the bottom's).
    CTrape tri(1, 0.0f, 500.0f, 250.0f, 400.0f);
    tri.MoveTo(250.0f, 0.0f);
    const double g = 50.0 * std::sqrt(1.0 + 0.625 * 0.625);
    const double apexY = 2.0 * g / 1.25;
    const double bl = 250.0 - 0.625 * 350.0 + g;
    CReinforcement t = SetOf(kPatternTrapeNumber, rein::Pack(Covers(40, 2, 2, 0, 2)), 20);
    ASSERT_TRUE(rein::PlaceBars(tri, t, &error)) << error;
    ExpectCentres(t, {{500 - bl, 350, 1},
                      {(250 + bl) / 2, (apexY + 350) / 2, 0},
                      {bl, 350, 0},
                      {(250 + 500 - bl) / 2, (apexY + 350) / 2, 2}});
    // Covers the trapezium cannot hold (the corners cross) are refused.
    CReinforcement wide = SetOf(kPatternTrapeNumber, rein::Pack(Covers(200, 2, 2, 2, 2)), 20);
    EXPECT_FALSE(rein::PlaceBars(host, wide, &error));
    EXPECT_TRUE(wide.bars.empty());
}

rein::RectSpacingFields Spacings(float left, float right, float top, float bottom, int mode = 0) {
    rein::RectSpacingFields f;
    f.coverLeft = f.coverRight = f.coverTop = f.coverBottom = 40.0f;
    f.left = left;
    f.right = right;
    f.top = top;
    f.bottom = bottom;
    f.roundingMode = mode;
    return f;
}

rein::RectSpacingFields NoBar(rein::RectSpacingFields f, int top, int left, int right, int bottom, int noCorner = 0) {
    f.noBarTop = top;
    f.noBarLeft = left;
    f.noBarRight = right;
    f.noBarBottom = bottom;
    f.noCornerBars = noCorner;
    return f;
}

// The positions, ends included, between two coordinates at a pitch, from
// q = |b - a| / pitch: 1000 at 400 is q 2.5, 4 in "Rounded Distance"; at
// 450 q 2.222, 3 rounded and 4 at "Max Distance"; 1000 down to 0 at 250 is
// q 4 exactly, 5 in both; a pitch longer than the range still gives one
// position (q 0.2 rounded), or both ends (q 0.833 rounded, q 0.2 at max
// distance); no pitch, none.
TEST(ReinFormulas, BarCountForRange) {
    struct Case {
        double a, b, pitch;
        int mode, count;
    };
    const std::vector<Case> cases = {
        {0, 1000, 400, 0, 4},  {0, 1000, 450, 0, 3},  {0, 1000, 450, 1, 4}, {1000, 0, 250, 1, 5},
        {1000, 0, 250, 0, 5},  {0, 1000, 5000, 0, 1}, {0, 1000, 1200, 0, 2}, {0, 1000, 5000, 1, 2},
        {0, 1000, 0, 0, 0},    {0, 1000, -10, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        EXPECT_EQ(rein::BarCountForRange(c.a, c.b, c.pitch, c.mode), c.count);
    }
}

// Bars along the sides of a rectangle at a spacing per side. A 400 x 600
// rectangle at (0, 0) with N20 at 40 cover places bars by their top-left
// corner from x0 = 40 to x1 = 400 - 40 - 20 = 340 (a span of 300 between
// the corner bars' centres) and from y0 = 40 to y1 = 540 (a span of 500);
// the centres lie 10 further: columns x 50 and 350, rows y 50 and 550.
// Each side's count holds its two corners; the corners are owned as with
// numbers per side (top the top-left, right the top-right, bottom the
// bottom-right, left the bottom-left).
TEST(ReinFormulas, RectangleSpacingOfBarsPerSide) {
    struct Case {
        const char* what;
        rein::RectSpacingFields f;
        std::vector<Centre> centres;
    };
    const std::vector<Case> cases = {
        // 150 everywhere, rounded: across q = 300 / 150 = 2, 3 positions
        // (centres 50, 200, 350); down q = 500 / 150 = 3.333 (the rest above
        // a quarter), 5 positions at 125 (centres 50, 175, 300, 425, 550).
        // Top k 0, 1; bottom k 1, 2; left k 1..4; right k 0..3: 12 bars.
        {"rounded", Spacings(150, 150, 150, 150),
         {{50, 50, 3}, {200, 50, 3}, {200, 550, 1}, {350, 550, 1}, {50, 175, 0}, {50, 300, 0}, {50, 425, 0},
          {50, 550, 0}, {350, 50, 2}, {350, 175, 2}, {350, 300, 2}, {350, 425, 2}}},
        // 140 across at "Max Distance": q = 2.143, 4 positions at 100 (the
        // rounded count, 3, would put them 150 apart); 250 down: q = 2, 3
        // positions at 250.
        {"max distance", Spacings(250, 250, 140, 140, 1),
         {{50, 50, 3}, {150, 50, 3}, {250, 50, 3}, {150, 550, 1}, {250, 550, 1}, {350, 550, 1}, {50, 300, 0},
          {50, 550, 0}, {350, 50, 2}, {350, 300, 2}}},
        // "No Bar" on the top: it keeps only its own top-left corner (the
        // left side has bars); the top-right corner is the right side's.
        {"no bar on top", NoBar(Spacings(150, 150, 150, 150), 1, 0, 0, 0),
         {{50, 50, 3}, {200, 550, 1}, {350, 550, 1}, {50, 175, 0}, {50, 300, 0}, {50, 425, 0}, {50, 550, 0},
          {350, 50, 2}, {350, 175, 2}, {350, 300, 2}, {350, 425, 2}}},
        // "No Bar" on the top and the left: the top-left corner has no side
        // with bars and stays empty; the left keeps its bottom-left corner
        // (the bottom has bars).
        {"no bar top and left", NoBar(Spacings(150, 150, 150, 150), 1, 1, 0, 0),
         {{200, 550, 1}, {350, 550, 1}, {50, 550, 0}, {350, 50, 2}, {350, 175, 2}, {350, 300, 2}, {350, 425, 2}}},
        // No corner bars: each side keeps the positions between its corners.
        {"no corners", NoBar(Spacings(150, 150, 150, 150), 0, 0, 0, 0, 1),
         {{200, 50, 3}, {200, 550, 1}, {50, 175, 0}, {50, 300, 0}, {50, 425, 0}, {350, 175, 2}, {350, 300, 2},
          {350, 425, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto host = Rect(1, 400, 600, 0, 0);
        CReinforcement set = SetOf(kPatternRectSpacing, rein::Pack(c.f), 20);
        std::string error;
        ASSERT_TRUE(rein::PlaceBars(*host, set, &error)) << error;
        ExpectCentres(set, c.centres);
    }
    // The rectangle must hold two bars, the covers and the spacing of a
    // face with bars: 400 - 2 x 20 - 80 - 300 < 0 refuses a top spacing of
    // 300, and the top's spacing counts for nothing once it has no bars.
    auto host = Rect(1, 400, 600, 0, 0);
    CReinforcement wide = SetOf(kPatternRectSpacing, rein::Pack(Spacings(150, 150, 300, 150)), 20);
    std::string error;
    EXPECT_FALSE(rein::PlaceBars(*host, wide, &error));
    EXPECT_EQ(error, "Invalid reinforcement specification.");
    EXPECT_TRUE(wide.bars.empty());
    CReinforcement bare = SetOf(kPatternRectSpacing, rein::Pack(NoBar(Spacings(150, 150, 300, 150), 1, 0, 0, 0)), 20);
    EXPECT_TRUE(rein::PlaceBars(*host, bare, nullptr));
}

// Bars along the sides of a trapezium at a spacing per side. The
// trapezium of the number test (corners (100, 0), (400, 0), (500, 400),
// (0, 400); N20 at 40 cover) has its corner centres P0 = (139.039, 50),
// P3 = (360.961, 50), P1 = (64.039, 350), P2 = (435.961, 350). At 150
// rounded: top 221.922 / 150 = 1.479, 3 positions (P0, (250, 50), P3);
// bottom 371.922 / 150 = 2.479, 4 positions 123.974 apart; each sloped side
// sqrt(75^2 + 300^2) = 309.233 / 150 = 2.062 (the rest under a quarter),
// 3 positions: its ends and its middle, (101.539, 200) on the left.
TEST(ReinFormulas, TrapeziumSpacingOfBarsFollowsTheSlopedSides) {
    CTrape host(1, 300.0f, 500.0f, 100.0f, 400.0f);
    host.MoveTo(100.0f, 0.0f);
    const double x0 = 87.5 + 50.0 * std::sqrt(1.0 + 1.0 / 16.0), x1 = x0 - 75.0;
    const double step = (500.0 - 2.0 * x1) / 3.0;
    CReinforcement set = SetOf(kPatternTrapeSpacing, rein::Pack(Spacings(150, 150, 150, 150)), 20);
    std::string error;
    ASSERT_TRUE(rein::PlaceBars(host, set, &error)) << error;
    ExpectCentres(set, {{x0, 50, 3},
                        {250, 50, 3},
                        {x1 + step, 350, 1},
                        {x1 + 2 * step, 350, 1},
                        {500 - x1, 350, 1},
                        {(x0 + x1) / 2, 200, 0},
                        {x1, 350, 0},
                        {500 - x0, 50, 2},
                        {500 - (x0 + x1) / 2, 200, 2}});
    // "No Bar" on the top with bars on the left keeps only the top-left
    // corner bar on the top.
    CReinforcement bare = SetOf(kPatternTrapeSpacing, rein::Pack(NoBar(Spacings(150, 150, 150, 150), 1, 0, 0, 0)), 20);
    ASSERT_TRUE(rein::PlaceBars(host, bare, nullptr));
    ASSERT_EQ(bare.bars.size(), 8u);
    const std::vector<Centre> c = Centres(bare);
    EXPECT_NEAR(c[0].x, x0, 1e-3);
    EXPECT_EQ(c[0].tag, 3);
    EXPECT_EQ(c[1].tag, 1);
}

// Bars along a quadrant circle at a spacing per edge: the quadrant of the
// number test (radius 500, upper-left quarter, N16, covers 40): rho = 452,
// A1 = (452, 50.556), A2 = (50.556, 452), K = (452, 452); the free arc
// phi = pi / 2 - 2 asin(48 / 452) = 1.35801. An arc spacing of 300 is the
// angle 2 asin(300 / 904) = 0.67655: phi / 0.67655 = 2.007, 3 positions
// rounded, 4 at "Max Distance"; a side spacing of 200 over |A1 K| = 401.444
// is q = 2.007 likewise. Rounded, the layout equals that of 3 bars an edge
// with corner bars: A1, the arc's middle, A2, the middle of each side and
// K.
TEST(ReinFormulas, QuadrantCircleSpacingOfBars) {
    CQuadCircle host(1, 0, 500.0f);
    rein::QuadSpacingFields f;
    f.spacingSide1 = f.spacingSide2 = 200.0f;
    f.spacingArc = 300.0f;
    const double a = 500.0 - std::sqrt(452.0 * 452.0 - 48.0 * 48.0);
    const double m = 500.0 - 452.0 * std::sin(kPi / 4.0);
    const double alpha = std::asin(48.0 / 452.0), phi = kPi / 2.0 - 2.0 * alpha;
    auto arc = [&](double psi) { return Centre{500.0 - 452.0 * std::sin(psi), 500.0 - 452.0 * std::cos(psi), 4}; };
    struct Case {
        const char* what;
        int mode, noBarSide1, noBarSide2, noBarArc;
        std::vector<Centre> centres;
    };
    const double third = (452.0 - a) / 3.0;
    const std::vector<Case> cases = {
        {"rounded", 0, 0, 0, 0,
         {{452, a, 4}, {m, m, 4}, {a, 452, 4}, {452, (a + 452) / 2, 5}, {(a + 452) / 2, 452, 6}, {452, 452, 5}}},
        // Four positions an edge: the arc at thirds of phi, the sides at
        // thirds of 401.444.
        {"max distance", 1, 0, 0, 0,
         {arc(alpha), arc(alpha + phi / 3), arc(alpha + 2 * phi / 3), arc(alpha + phi), {452, a + third, 5},
          {452, a + 2 * third, 5}, {a + third, 452, 6}, {a + 2 * third, 452, 6}, {452, 452, 5}}},
        // No bars on the arc: each side takes its arc-end corner.
        {"no bar on the arc", 0, 0, 0, 1,
         {{452, a, 5}, {452, (a + 452) / 2, 5}, {a, 452, 6}, {(a + 452) / 2, 452, 6}, {452, 452, 5}}},
        // No bars on either side: the arc alone, and no centre corner.
        {"no bar on the sides", 0, 1, 1, 0, {{452, a, 4}, {m, m, 4}, {a, 452, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.roundingMode = c.mode;
        f.noBarSide1 = c.noBarSide1;
        f.noBarSide2 = c.noBarSide2;
        f.noBarArc = c.noBarArc;
        CReinforcement set = SetOf(kPatternQuadSpacing, rein::Pack(f), 16);
        std::string error;
        ASSERT_TRUE(rein::PlaceBars(host, set, &error)) << error;
        ExpectCentres(set, c.centres);
    }
    // An arc spacing wider than the free arc holds (2 rho = 904 is half a
    // turn) and a zero spacing are refused with no bars.
    f = rein::QuadSpacingFields();
    for (float arcSpacing : {904.0f, 0.0f}) {
        SCOPED_TRACE(arcSpacing);
        f.spacingArc = arcSpacing;
        CReinforcement set = SetOf(kPatternQuadSpacing, rein::Pack(f), 16);
        std::string error;
        EXPECT_FALSE(rein::PlaceBars(host, set, &error));
        EXPECT_EQ(error, "Invalid reinforcement specification.");
        EXPECT_TRUE(set.bars.empty());
    }
}

// Bars around a circle: a circle of diameter 500 at (0, 0) with 8 N24 at
// 50 cover has its bars on the radius 250 - 50 - 12 = 188 about (250, 250),
// at 45 degree steps clockwise from the top: (250 + 188 sin t, 250 - 188
// cos t). Without the start-at-top flag the first bar is half a step on
// (22.5 degrees).
TEST(ReinFormulas, CircleNumberOfBars) {
    for (int startAtTop : {1, 0}) {
        SCOPED_TRACE(startAtTop);
        CCircle host(1, 250.0f);
        rein::CircleNumberFields f;
        f.count = 8;
        f.cover = 50.0f;
        f.startAtTop = startAtTop;
        CReinforcement set = SetOf(kPatternCircleNumber, rein::Pack(f), 24);
        ASSERT_TRUE(rein::PlaceBars(host, set, nullptr));
        std::vector<Centre> expected;
        for (int i = 0; i < 8; ++i) {
            const double t = (i * 45.0 + (startAtTop ? 0.0 : 22.5)) * kPi / 180.0;
            expected.push_back({250.0 + 188.0 * std::sin(t), 250.0 - 188.0 * std::cos(t), -1});
        }
        ExpectCentres(set, expected, 1e-3);
    }
    // A bar whose diameter plus cover reaches the radius fails; a count of 0
    // fails.
    CCircle small(1, 60.0f);
    rein::CircleNumberFields f;
    f.count = 4;
    f.cover = 40.0f;
    CReinforcement tooBig = SetOf(kPatternCircleNumber, rein::Pack(f), 20);
    EXPECT_FALSE(rein::PlaceBars(small, tooBig, nullptr));
    f.count = 0;
    CCircle host(1, 250.0f);
    CReinforcement none = SetOf(kPatternCircleNumber, rein::Pack(f), 20);
    EXPECT_FALSE(rein::PlaceBars(host, none, nullptr));
}

// The count of bars for a length at a pitch (both rounding modes), from
// q = length / pitch: q 10.0 gives 11 in both; 10.2 gives 11 (mode 0, the
// rest not above a quarter) and 12 (mode 1); 10.3 gives 12 in both; a pitch
// longer than the length gives 0; 1000 at 400: q 2.5, 4 in mode 0.
TEST(ReinFormulas, BarCountForLength) {
    struct Case {
        double length, pitch;
        int mode, count;
    };
    const double L = 2.0 * kPi;
    const std::vector<Case> cases = {
        {L, L / 10.0, 0, 11}, {L, L / 10.0, 1, 11}, {L, L / 10.2, 0, 11}, {L, L / 10.2, 1, 12},
        {L, L / 10.3, 0, 12}, {L, L / 10.3, 1, 12}, {L, L * 1.1, 0, 0},   {1000, 400, 0, 4},
        {1000, 450, 0, 3},    {1000, 450, 1, 4},    {1000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        EXPECT_EQ(rein::BarCountForLength(c.length, c.pitch, c.mode), c.count);
    }
}

// Bars around a circle at a spacing. The 500 circle with N24 at 50 cover
// has its centres on the radius 188; a spacing of 150 between centres is
// the angle h = 2 asin(150 / 376) = 0.82077, and 2 pi / h = 7.655. On a
// closed ring the bars are as many as the gaps: 7.655 rounds to 8 bars,
// 45 degrees apart (a chord of 2 * 188 sin 22.5 = 143.9 <= 150).
TEST(ReinFormulas, CircleSpacingOfBars) {
    CCircle host(1, 250.0f);
    rein::CircleSpacingFields f;
    f.spacing = 150.0f;
    f.cover = 50.0f;
    CReinforcement set = SetOf(kPatternCircleSpacing, rein::Pack(f), 24);
    ASSERT_TRUE(rein::PlaceBars(host, set, nullptr));
    ASSERT_EQ(set.bars.size(), 8u);
    const std::vector<Centre> c = Centres(set);
    EXPECT_NEAR(std::hypot(c[1].x - c[0].x, c[1].y - c[0].y), 2.0 * 188.0 * std::sin(kPi / 8.0), 1e-3);
    // A spacing wider than the ring of centres (2 * 188) places nothing and
    // reports nothing.
    f.spacing = 400.0f;
    CReinforcement wide = SetOf(kPatternCircleSpacing, rein::Pack(f), 24);
    EXPECT_TRUE(rein::PlaceBars(host, wide, nullptr));
    EXPECT_TRUE(wide.bars.empty());
}

// Bars along a quadrant circle: radius 500, upper-left quarter (its centre
// corner at (500, 500)), N16, covers 40. The arc bars lie on rho = 500 - 40
// - 8 = 452; the side cover lines at 40 + 8 = 48 from the sides: K = (452,
// 452), A1 = (452, 500 - sqrt(452^2 - 48^2)) = (452, 50.556), A2 = (50.556,
// 452). With 3 bars on each edge and corner bars: the arc holds A1, its
// middle at 45 degrees (500 - 452 sin 45 = 180.387 on both axes) and A2;
// side 1 its middle (452, 251.278) and K; side 2 its middle (251.278,
// 452): 6 bars.
TEST(ReinFormulas, QuadrantCircleArcAndSides) {
    CQuadCircle host(1, 0, 500.0f);
    rein::QuadNumberFields f;
    f.coverSide1 = f.coverSide2 = f.coverArc = 40.0f;
    f.side1 = f.side2 = f.arc = 3;
    CReinforcement set = SetOf(kPatternQuadNumber, rein::Pack(f), 16);
    ASSERT_TRUE(rein::PlaceBars(host, set, nullptr));
    const double a = 500.0 - std::sqrt(452.0 * 452.0 - 48.0 * 48.0);
    const double m = 500.0 - 452.0 * std::sin(kPi / 4.0);
    ExpectCentres(set, {{452, a, 4}, {m, m, 4}, {a, 452, 4}, {452, (a + 452) / 2, 5}, {452, 452, 5},
                        {(a + 452) / 2, 452, 6}});
    // Without corner bars each edge has its 3 bars strictly between its
    // corners: 9 bars, none at A1, A2 or K; the arc's at quarters of the
    // free arc.
    f.noCornerBars = 1;
    CReinforcement inner = SetOf(kPatternQuadNumber, rein::Pack(f), 16);
    ASSERT_TRUE(rein::PlaceBars(host, inner, nullptr));
    ASSERT_EQ(inner.bars.size(), 9u);
    const double alpha = std::asin(48.0 / 452.0);
    const double step = (kPi / 2.0 - 2.0 * alpha) / 4.0;
    const std::vector<Centre> c = Centres(inner);
    for (int k = 1; k <= 3; ++k) {
        const double psi = alpha + k * step;
        EXPECT_NEAR(c[k - 1].x, 500.0 - 452.0 * std::sin(psi), 1e-3);
        EXPECT_NEAR(c[k - 1].y, 500.0 - 452.0 * std::cos(psi), 1e-3);
    }
    for (const Centre& b : c) EXPECT_FALSE(std::fabs(b.x - 452.0) < 1e-3 && std::fabs(b.y - 452.0) < 1e-3);
    // An arc count of 1 with corner bars gives two arc bars, at A1 and A2.
    f.noCornerBars = 0;
    f.arc = 1;
    CReinforcement two = SetOf(kPatternQuadNumber, rein::Pack(f), 16);
    ASSERT_TRUE(rein::PlaceBars(host, two, nullptr));
    const std::vector<Centre> t = Centres(two);
    ASSERT_GE(t.size(), 2u);
    EXPECT_NEAR(t[0].x, 452.0, 1e-3);
    EXPECT_NEAR(t[0].y, a, 1e-3);
    EXPECT_NEAR(t[1].x, a, 1e-3);
    EXPECT_NEAR(t[1].y, 452.0, 1e-3);
    // Covers whose corner point lies beyond the placement radius fail.
    f.coverSide1 = f.coverSide2 = 400.0f;
    CReinforcement far = SetOf(kPatternQuadNumber, rein::Pack(f), 16);
    EXPECT_FALSE(rein::PlaceBars(host, far, nullptr));
}

// One bar of a circle at an angle and a cover: the 500 circle at (0, 0)
// (centre (250, 250)) with N24 at 50 cover has the bar's centre on the
// radius 250 - 50 - 12 = 188, counter-clockwise on the screen from +x: at
// 30 degrees (250 + 188 cos 30, 250 - 188 sin 30) = (412.813, 156), at 90
// the top (250, 62), at -90 the bottom (250, 438). A bundle of two N28 at
// 40 cover lies on sqrt(196^2 - 14^2) - 14 tan 30 = 195.499 - 8.083 =
// 187.416 (196 = 250 - 40 - 14), at 90 degrees above the centre like a
// single bar, its two bars 14 either side across at direction 0. A cover
// of 0, or one that leaves no room for the bar (250 - 24 - 230 < 0), is
// refused.
TEST(ReinFormulas, CircleAngleBar) {
    CCircle host(1, 250.0f);
    struct Case {
        float angle;
        Centre centre;
    };
    const std::vector<Case> cases = {
        {30.0f, {250 + 188 * std::cos(kPi / 6.0), 156, 0}},
        {90.0f, {250, 62, 0}},
        {-90.0f, {250, 438, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        rein::CircleAngleBarFields f;
        f.angle = c.angle;
        f.cover = 50.0f;
        CReinforcement set = SetOf(kPatternCircleGeneralAngleBar, rein::Pack(f), 24);
        ASSERT_TRUE(rein::PlaceBars(host, set, nullptr));
        ExpectCentres(set, {c.centre});
    }
    rein::CircleAngleBarFields b;
    b.angle = 90.0f;
    b.cover = 40.0f;
    CReinforcement bundle = SetOf(kPatternCircleGeneralAngleBar, rein::Pack(b), 28, 1);
    ASSERT_TRUE(rein::PlaceBars(host, bundle, nullptr));
    const double rho = std::sqrt(196.0 * 196.0 - 14.0 * 14.0) - 14.0 * std::tan(kPi / 6.0);
    ExpectCentres(bundle, {{264, 250 - rho, 0}, {236, 250 - rho, 0}});
    for (float cover : {0.0f, 230.0f}) {
        SCOPED_TRACE(cover);
        rein::CircleAngleBarFields f;
        f.cover = cover;
        CReinforcement set = SetOf(kPatternCircleGeneralAngleBar, rein::Pack(f), 24);
        std::string error;
        EXPECT_FALSE(rein::PlaceBars(host, set, &error));
        EXPECT_EQ(error, "Invalid reinforcement specification.");
    }
}

// One bar at an offset: a bar of diameter 16 at offset (100, 50) from a
// rectangle's origin (0, 0) has its origin at (92, 42); on a circle of
// radius 250 at (0, 0) the offset is from its centre (250, 250); a bundle
// keeps its centre at the offset and turns to the stored direction.
TEST(ReinFormulas, OffsetBar) {
    rein::OffsetBarFields f;
    f.x = 100.0f;
    f.y = 50.0f;
    auto rect = Rect(1, 400, 600, 0, 0);
    CReinforcement one = SetOf(kPatternRectGeneralBar, rein::Pack(f), 16);
    ASSERT_TRUE(rein::PlaceBars(*rect, one, nullptr));
    ASSERT_EQ(one.bars.size(), 1u);
    EXPECT_FLOAT_EQ(one.bars[0].shape->GetOriginX(), 92.0f);
    EXPECT_FLOAT_EQ(one.bars[0].shape->GetOriginY(), 42.0f);
    CCircle circle(1, 250.0f);
    CReinforcement onCircle = SetOf(kPatternCircleGeneralBar, rein::Pack(f), 16);
    ASSERT_TRUE(rein::PlaceBars(circle, onCircle, nullptr));
    ExpectCentres(onCircle, {{350, 300, 0}});
    // An offset beyond the solid circle's radius is refused.
    f.x = 300.0f;
    CReinforcement outside = SetOf(kPatternCircleGeneralBar, rein::Pack(f), 16);
    EXPECT_FALSE(rein::PlaceBars(circle, outside, nullptr));
    // A bundle of two bars of radius 8 at (100, 50) turned to 0: its bars at
    // x 100 + 8 and 100 - 8.
    f.x = 100.0f;
    f.direction = 0.0f;
    CReinforcement pair = SetOf(kPatternRectGeneralBar, rein::Pack(f), 16, 1);
    ASSERT_TRUE(rein::PlaceBars(*rect, pair, nullptr));
    ExpectCentres(pair, {{108, 50, 0}, {92, 50, 0}});
}

// The pattern's fields go into the file's 4-byte fields in its order and
// come back the same.
TEST(ReinFormulas, FieldsKeepTheirOrder) {
    rein::RectNumberFields f = Covers(40, 1, 2, 3, 4, 1);
    f.coverRight = 41.5f;
    ReinPattern p;
    p.parameters = rein::Pack(f);
    ASSERT_EQ(p.parameters.size(), static_cast<size_t>(PatternParameterCount(kPatternRectNumber, -1)));
    const rein::RectNumberFields back = rein::RectNumberOf(p);
    EXPECT_FLOAT_EQ(back.coverRight, 41.5f);
    EXPECT_EQ(back.left, 1);
    EXPECT_EQ(back.bottom, 4);
    EXPECT_EQ(back.noCornerBars, 1);
    rein::QuadNumberFields q;
    EXPECT_EQ(rein::Pack(q).size(), static_cast<size_t>(PatternParameterCount(kPatternQuadNumber, -1)));
    rein::CircleNumberFields c;
    EXPECT_EQ(rein::Pack(c).size(), static_cast<size_t>(PatternParameterCount(kPatternCircleNumber, -1)));
    // A circle pattern of a file before 6219 has no start flag: its first
    // bar is at the top, and the field is added for saving.
    EXPECT_EQ(PatternParameterCount(kPatternCircleNumber, 6218), 2);
    ReinPattern old;
    old.id = kPatternCircleNumber;
    old.parameters = {8u, 0u};
    EXPECT_EQ(rein::CircleNumberOf(old).startAtTop, 1);
    CompletePatternFields(old);
    ASSERT_EQ(old.parameters.size(), 3u);
    EXPECT_EQ(old.parameters[2], 1u);
    // A rectangle mesh of a file before 6110 has only its four covers; saved
    // again it is written with the four no-mesh flags the current layout
    // reads (clear: every side meshed), so that the file reads back.
    ReinPattern mesh;
    mesh.id = kPatternRectMesh;
    mesh.parameters = {1u, 2u, 3u, 4u};
    CompletePatternFields(mesh);
    EXPECT_EQ(mesh.parameters, (std::vector<uint32_t>{1u, 2u, 3u, 4u, 0u, 0u, 0u, 0u}));
    // A pattern already in the current layout is left alone.
    ReinPattern current;
    current.id = kPatternRectNumber;
    current.parameters = rein::Pack(Covers(40, 2, 2, 2, 2));
    const std::vector<uint32_t> before = current.parameters;
    CompletePatternFields(current);
    EXPECT_EQ(current.parameters, before);
}

// A side taken away: the variant of a pattern has no bars on the side a
// bar lay on (its tag), and places the rest as that pattern with the
// side's number or spacing 0 would, each case laid out by hand.
TEST(ReinFormulas, AVariantTakesOneSideAway) {
    struct Case {
        const char* what;
        int32_t id;
        std::vector<uint32_t> fields;
        float w, h, d;
        int side;
        std::vector<Centre> centres;
    };
    const std::vector<Case> cases = {
        // The 300 x 500 rectangle of three top and bottom (cover 30, d 16)
        // without its left side: x0 = 30, x1 = 254, the top and bottom spread
        // over 3 gaps of 74.667 from x0 with the left corners empty: top k 1,
        // 2 (centres 112.667, 187.333 at 38), its last the right's corner
        // (262, 38); bottom k 1 to 3 (centres 112.667, 187.333, 262 at 462).
        {"number, left", kPatternRectNumber, rein::Pack(Covers(30, 2, 2, 3, 3)), 300, 500, 16, 0,
         {{112.667, 38, 3}, {187.333, 38, 3}, {112.667, 462, 1}, {187.333, 462, 1}, {262, 462, 1}, {262, 38, 2}}},
        // The 400 x 600 rectangle at 150 rounded (d 20, cover 40) without its
        // right side: the counts stay 3 across (centres 50, 200, 350) and 5
        // down (50 to 550 at 125); with the right side empty its two corners
        // are too: top k 0, 1; bottom k 1; left k 1 to 4.
        {"spacing, right", kPatternRectSpacing, rein::Pack(Spacings(150, 150, 150, 150)), 400, 600, 20, 2,
         {{50, 50, 3}, {200, 50, 3}, {200, 550, 1}, {50, 175, 0}, {50, 300, 0}, {50, 425, 0}, {50, 550, 0}}},
        // The same without its top: the left and right corners at the top
        // are empty; bottom k 1, 2; left k 1 to 4; right k 1 to 3 (its
        // bottom corner is the bottom's).
        {"spacing, top", kPatternRectSpacing, rein::Pack(Spacings(150, 150, 150, 150)), 400, 600, 20, 3,
         {{200, 550, 1}, {350, 550, 1}, {50, 175, 0}, {50, 300, 0}, {50, 425, 0}, {50, 550, 0}, {350, 175, 2},
          {350, 300, 2}, {350, 425, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto host = Rect(1, c.w, c.h, 0, 0);
        CReinforcement set = SetOf(c.id, c.fields, c.d);
        ReinPattern variant;
        ASSERT_TRUE(rein::CreateVariant(*set.formula, c.side, &variant));
        EXPECT_EQ(variant.id, c.id);
        set.formula = std::make_unique<ReinPattern>(variant);
        std::string error;
        ASSERT_TRUE(rein::PlaceBars(*host, set, &error)) << error;
        ExpectCentres(set, c.centres);
    }
}

// Which field a variant empties, and the patterns and sides that have no
// variant (the out pattern is left alone).
TEST(ReinFormulas, VariantFieldsAndRefusals) {
    rein::QuadNumberFields qn;
    rein::QuadSpacingFields qs;
    struct Row {
        int32_t id;
        std::vector<uint32_t> fields;
        int side;
        int field;  // -1: no variant
    };
    const std::vector<Row> rows = {
        // The quadrant circle's bar patterns by the edge's tag: 4 the arc,
        // 5 side 1, 6 side 2.
        {kPatternQuadNumber, rein::Pack(qn), 4, 5},
        {kPatternQuadNumber, rein::Pack(qn), 5, 3},
        {kPatternQuadNumber, rein::Pack(qn), 6, 4},
        {kPatternQuadSpacing, rein::Pack(qs), 4, 5},
        {kPatternQuadSpacing, rein::Pack(qs), 5, 1},
        {kPatternQuadSpacing, rein::Pack(qs), 6, 3},
        {kPatternQuadNumber, rein::Pack(qn), 3, -1},
        // Trapezia as rectangles: numbers left, right, top, bottom after the
        // four covers.
        {kPatternTrapeNumber, rein::Pack(Covers(30, 2, 2, 3, 3)), 1, 7},
        {kPatternTrapeSpacing, rein::Pack(Spacings(150, 150, 150, 150)), 2, 5},
        {kPatternRectNumber, rein::Pack(Covers(30, 2, 2, 3, 3)), 3, 6},
        {kPatternRectNumber, rein::Pack(Covers(30, 2, 2, 3, 3)), 4, -1},
        {kPatternRectNumber, rein::Pack(Covers(30, 2, 2, 3, 3)), -1, -1},
        // Circles, meshes and single bars have none.
        {kPatternCircleNumber, rein::Pack(rein::CircleNumberFields{}), 0, -1},
        {kPatternRectMesh, std::vector<uint32_t>(8, 0u), 0, -1},
        {kPatternRectGeneralBar, rein::Pack(rein::OffsetBarFields{}), 0, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.id) + " side " + std::to_string(row.side));
        CReinforcement set = SetOf(row.id, row.fields, 20);
        ReinPattern out;
        out.id = -7;
        const bool made = rein::CreateVariant(*set.formula, row.side, &out);
        ASSERT_EQ(made, row.field >= 0);
        if (!made) {
            EXPECT_EQ(out.id, -7);
            continue;
        }
        ASSERT_EQ(out.parameters.size(), row.fields.size());
        for (size_t i = 0; i < row.fields.size(); ++i)
            EXPECT_EQ(out.parameters[i], static_cast<int>(i) == row.field ? 0u : row.fields[i]) << i;
        EXPECT_NE(row.fields[static_cast<size_t>(row.field)], 0u);
    }
}

}  // namespace reinformulatest

namespace reinformulatest {

// A void quadrant circle places its bars outside, in the concrete around
// it, as a void rectangle does. Void quadrant 0 of radius 400 at (0, 0)
// (centre corner (400, 400), arc to the upper left), 3 N20 on each edge at
// 40 cover: the side cover lines lie outside the sides at 40 + 10 = 50 (x
// = 450 and y = 450, meeting at K (450, 450)); the arc bars lie about the
// centre moved away from the quadrant by m = 10 + 40 = 50, (450, 450), on
// rho = 50 sqrt 2 + 40 + 400 + 10 = 520.711, which leaves 40 between bar
// and arc on the diagonal (the middle bar (81.802, 81.802) is 450 from the
// corner). Both cover lines pass through the moved centre, so the arc runs
// the whole quarter: A1 (450, 450 - 520.711), A2 (450 - 520.711, 450).
// Side 1 has its middle bar half way from A1 to K and the corner bar at K;
// side 2 its middle bar.
TEST(ReinFormulas, AVoidQuadrantCirclesBarsLieOutsideIt) {
    CQuadCircle host(0, 0, 400.0f);
    rein::QuadNumberFields f;
    f.coverSide1 = f.coverSide2 = f.coverArc = 40.0f;
    f.side1 = f.side2 = f.arc = 3;
    CReinforcement set = SetOf(kPatternQuadNumber, rein::Pack(f), 20);
    std::string error;
    ASSERT_TRUE(rein::PlaceBars(host, set, &error)) << error;
    const double rho = 50.0 * std::sqrt(2.0) + 450.0;
    const double a = 450.0 - rho, mid = 450.0 - rho * std::sin(kPi / 4.0);
    ExpectCentres(set, {{450, a, 4},
                        {mid, mid, 4},
                        {a, 450, 4},
                        {450, (a + 450) / 2, 5},
                        {450, 450, 5},
                        {(a + 450) / 2, 450, 6}});
    // No bar lies within the void or nearer its outline than the cover:
    // outside the quarter disc by 40 + 10 from the arc, or beyond a
    // straight side by 50.
    for (const ReinBar& b : set.bars) {
        const CFPoint c = rein::BarCentre(b);
        const bool beyondSide = c.x >= 450.0 - 1e-3 || c.y >= 450.0 - 1e-3;
        EXPECT_TRUE(beyondSide || std::hypot(c.x - 400.0, c.y - 400.0) >= 450.0 - 1e-3) << c.x << ", " << c.y;
    }
    // By spacing the void quadrant places too, its bars on the same lines.
    rein::QuadSpacingFields g;
    g.coverSide1 = g.coverSide2 = g.coverArc = 40.0f;
    g.spacingSide1 = g.spacingSide2 = g.spacingArc = 200.0f;
    CReinforcement spaced = SetOf(kPatternQuadSpacing, rein::Pack(g), 20);
    ASSERT_TRUE(rein::PlaceBars(host, spaced, &error)) << error;
    ASSERT_FALSE(spaced.bars.empty());
    for (const ReinBar& b : spaced.bars) {
        const CFPoint c = rein::BarCentre(b);
        const bool onSide = std::fabs(c.x - 450.0) < 1e-3 || std::fabs(c.y - 450.0) < 1e-3;
        EXPECT_TRUE(onSide || std::fabs(std::hypot(c.x - 450.0, c.y - 450.0) - rho) < 1e-3) << c.x << ", " << c.y;
    }
}

}  // namespace reinformulatest

namespace reinformulatest {

// Bundles of two N20 (radius 10) on a trapezium with upright sides, 400 x
// 600 at (0, 0), 40 cover, 3 a side. A corner bundle stands on the
// corner's diagonal from the single-bar centre I (50, 50) away from the
// cover corner G (40, 40) by e - r = 10 (e = 2r): (57.071, 57.071), turned
// toward G (135 degrees) so that its first bar lies at I and its second at
// (64.142, 64.142). Side bundles stand g = 2r = 20 in from the cover
// lines: the top's middle one at (200, 60), turned down, its bars at (200,
// 70) and (200, 50); the left's at (60, 300), turned to 0, bars (70, 300)
// and (50, 300). The bottom-right corner's first bar at (350, 550).
TEST(ReinFormulas, TrapeziumBundlesOfTwo) {
    CTrape host(1, 400.0f, 400.0f, 0.0f, 600.0f);
    CReinforcement set = SetOf(kPatternTrapeNumber, rein::Pack(Covers(40, 3, 3, 3, 3)), 20, 1);
    std::string error;
    ASSERT_TRUE(rein::PlaceBars(host, set, &error)) << error;
    const double c = 50.0 + 20.0 * std::cos(kPi / 4.0);  // the second bar of a corner bundle
    // Top: the corner (tag 3) and the middle; bottom: the middle and the
    // corner it owns; left: the middle and the bottom-left corner; right:
    // the top-right corner and the middle.
    ExpectCentres(set, {{50, 50, 3},        {c, c, 3},           {200, 70, 3},       {200, 50, 3},
                        {200, 530, 1},      {200, 550, 1},       {350, 550, 1},      {400 - c, 600 - c, 1},
                        {70, 300, 0},       {50, 300, 0},        {50, 550, 0},       {c, 600 - c, 0},
                        {350, 50, 2},       {400 - c, c, 2},     {330, 300, 2},      {350, 300, 2}});
}

// Bundles of three N20 on the sloped trapezium of the single-bar case
// (corners (100, 0), (400, 0), (500, 400), (0, 400)), 40 cover, 3 a side:
// every bundle's bars touch (centres 20 apart), none comes nearer a face
// than the cover (its centre at least 50 from each side's line), the
// top-left corner bundle's first bar lies at the single bar's corner
// centre (139.039, 50), and the left side's middle bundle's nearest bar
// touches the left cover line (50 from the left side).
TEST(ReinFormulas, TrapeziumBundlesOfThreeOnSlopedSides) {
    CTrape host(1, 300.0f, 500.0f, 100.0f, 400.0f);
    host.MoveTo(100.0f, 0.0f);
    CReinforcement set = SetOf(kPatternTrapeNumber, rein::Pack(Covers(40, 3, 3, 3, 3)), 20, 2);
    std::string error;
    ASSERT_TRUE(rein::PlaceBars(host, set, &error)) << error;
    const std::vector<Centre> c = Centres(set);
    ASSERT_EQ(c.size(), 8u * 3u);
    // The distance of a point from the line through a and b.
    auto from = [](const Centre& p, double ax, double ay, double bx, double by) {
        return std::fabs((bx - ax) * (p.y - ay) - (by - ay) * (p.x - ax)) / std::hypot(bx - ax, by - ay);
    };
    for (size_t g = 0; g < 8; ++g)
        for (int i = 0; i < 3; ++i) {
            const Centre& a = c[g * 3 + i];
            EXPECT_NEAR(std::hypot(a.x - c[g * 3 + (i + 1) % 3].x, a.y - c[g * 3 + (i + 1) % 3].y), 20.0, 1e-3);
            EXPECT_GE(from(a, 100, 0, 0, 400), 50.0 - 1e-3);   // left
            EXPECT_GE(from(a, 400, 0, 500, 400), 50.0 - 1e-3);  // right
            EXPECT_GE(a.y, 50.0 - 1e-3);                        // top
            EXPECT_LE(a.y, 350.0 + 1e-3);                       // bottom
        }
    EXPECT_NEAR(c[0].x, 139.039, 1e-3);
    EXPECT_NEAR(c[0].y, 50.0, 1e-3);
    // The left middle bundle (the sixth, after the top's two and the
    // bottom's two): one of its bars touches the left cover line.
    double nearest = 1e9;
    for (int i = 0; i < 3; ++i) nearest = std::min(nearest, from(c[12 + i], 100, 0, 0, 400));
    EXPECT_NEAR(nearest, 50.0, 1e-3);
    EXPECT_EQ(c[12].tag, 0);
}

}  // namespace reinformulatest

namespace reinformulatest {

// Bundles of two N16 (s = 8) on the quadrant circle of radius 500 (arc to
// the upper left, centre corner (500, 500)), 40 cover, 3 on each edge. The
// corners are those of a bar of 2s = 16 on the circle S = 500 - 40 - 8 =
// 452: A1 (452, a), a = 500 - sqrt(452^2 - 48^2), K (452, 452). The arc
// bundles stand on rho = 500 - (16 + 40) = 444 at the angles of the single
// bars (alpha1 = asin(48 / 452), pi/4, pi/2 - alpha1 from side 1), each
// turned toward the centre: its first bar on radius 436, its second on 452
// (at A1 for the first bundle). The side bundles stand at the middle of
// their rows, (444, (a + 452) / 2) turned to 180 degrees and ((a + 452) /
// 2, 444) turned to 90, their second bars on the cover lines x = 452 and y
// = 452. The centre corner's bundle stands at K moved in by o = (8 / cos
// 30) cos 45 = 6.532 on both axes, turned toward K.
TEST(ReinFormulas, QuadrantCircleBundlesOfTwo) {
    CQuadCircle host(1, 0, 500.0f);
    rein::QuadNumberFields f;
    f.coverSide1 = f.coverSide2 = f.coverArc = 40.0f;
    f.side1 = f.side2 = f.arc = 3;
    CReinforcement set = SetOf(kPatternQuadNumber, rein::Pack(f), 16, 1);
    std::string error;
    ASSERT_TRUE(rein::PlaceBars(host, set, &error)) << error;
    const double a = 500.0 - std::sqrt(452.0 * 452.0 - 48.0 * 48.0);
    const double alpha1 = std::asin(48.0 / 452.0);
    std::vector<Centre> expected;
    for (double psi : {alpha1, kPi / 4.0, kPi / 2.0 - alpha1})
        for (double r : {436.0, 452.0}) expected.push_back({500.0 - r * std::sin(psi), 500.0 - r * std::cos(psi), 4});
    const double m = (a + 452.0) / 2.0;
    expected.push_back({436, m, 5});
    expected.push_back({452, m, 5});
    expected.push_back({m, 436, 6});
    expected.push_back({m, 452, 6});
    const double o = 8.0 / std::cos(kPi / 6.0) * std::cos(kPi / 4.0);
    const double d = 8.0 * std::cos(kPi / 4.0);
    expected.push_back({452.0 - o + d, 452.0 - o + d, 5});
    expected.push_back({452.0 - o - d, 452.0 - o - d, 5});
    ExpectCentres(set, expected);
    EXPECT_NEAR(expected[1].x, 452.0, 1e-9);  // the first bundle's outer bar at A1
    EXPECT_NEAR(expected[1].y, a, 1e-9);
}

// Bundles of three N16: every bundle's bars touch, and none comes nearer
// the sides or the arc than the cover (centres at most 452 from the
// centre corner's axes and from the centre).
TEST(ReinFormulas, QuadrantCircleBundlesOfThreeKeepTheCover) {
    CQuadCircle host(1, 0, 500.0f);
    rein::QuadNumberFields f;
    f.coverSide1 = f.coverSide2 = f.coverArc = 40.0f;
    f.side1 = f.side2 = f.arc = 3;
    CReinforcement set = SetOf(kPatternQuadNumber, rein::Pack(f), 16, 2);
    ASSERT_TRUE(rein::PlaceBars(host, set, nullptr));
    const std::vector<Centre> c = Centres(set);
    ASSERT_EQ(c.size(), 6u * 3u);
    for (size_t g = 0; g < 6; ++g)
        for (int i = 0; i < 3; ++i) {
            const Centre& p = c[g * 3 + i];
            const Centre& q = c[g * 3 + (i + 1) % 3];
            EXPECT_NEAR(std::hypot(p.x - q.x, p.y - q.y), 16.0, 1e-3);
            EXPECT_LE(p.x, 452.0 + 1e-3);
            EXPECT_LE(p.y, 452.0 + 1e-3);
            EXPECT_LE(std::hypot(500.0 - p.x, 500.0 - p.y), 452.0 + 1e-3);
        }
    // By spacing the bundles keep the cover as well.
    rein::QuadSpacingFields g;
    g.coverSide1 = g.coverSide2 = g.coverArc = 40.0f;
    g.spacingSide1 = g.spacingSide2 = g.spacingArc = 150.0f;
    CReinforcement spaced = SetOf(kPatternQuadSpacing, rein::Pack(g), 16, 2);
    ASSERT_TRUE(rein::PlaceBars(host, spaced, nullptr));
    ASSERT_EQ(Centres(spaced).size() % 3, 0u);
    ASSERT_FALSE(spaced.bars.empty());
    for (const Centre& p : Centres(spaced)) {
        EXPECT_LE(p.x, 452.0 + 1e-3);
        EXPECT_LE(p.y, 452.0 + 1e-3);
        EXPECT_LE(std::hypot(500.0 - p.x, 500.0 - p.y), 452.0 + 1e-3);
    }
    // A void quadrant takes no bundles.
    CQuadCircle hole(0, 0, 500.0f);
    CReinforcement none = SetOf(kPatternQuadNumber, rein::Pack(f), 16, 1);
    std::string error;
    EXPECT_FALSE(rein::PlaceBars(hole, none, &error));
    EXPECT_EQ(error, "Invalid reinforcement specification.");
}

}  // namespace reinformulatest
