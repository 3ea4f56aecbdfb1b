// The placement of fibre-reinforced polymer strips, each case against a
// layout worked out by hand in its comment: strips by number and by clear
// spacing on the faces of a rectangle, a trapezium and a void rectangle,
// and on the sides and the arc of a quadrant circle; the refusals (faces
// too short for the strips and their end covers, a template that is no
// strip, a host of another kind). Every strip is 1.2 thick and 100 wide.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "xsection/geometry/ReinFormulas.h"
#include "xsection/geometry/ReinFrpFormulas.h"
#include "xsection/geometry/ShapeLine.h"
#include "xsection/geometry/Shapes.h"

namespace reinfrptest {

constexpr double kPi = 3.14159265358979323846;
constexpr float kT = 1.2f, kW = 100.0f;

// One strip as placed: its origin, its angle (radians counter-clockwise on
// the screen), its tag; for an arc strip its radius (0 for a straight one).
struct Strip {
    double x, y, angle;
    int tag;
    double radius = 0.0;
};

CReinforcement StripSet(int32_t id, std::vector<uint32_t> fields) {
    CReinforcement set;
    set.formula = std::make_unique<ReinPattern>();
    set.formula->id = id;
    set.formula->barData = {kBarDataStrip, 0, 0};
    set.formula->barTemplate = rein::MakeStripShape(kT, kW);
    set.formula->parameters = std::move(fields);
    return set;
}

std::unique_ptr<CShape2D> Rect(int solid, float w, float h, float x, float y) {
    auto r = std::make_unique<CRecta>(solid, w, h);
    r->MoveTo(x, y);
    return r;
}

std::unique_ptr<CShape2D> Quad(int solid, int quadrant, float r, float x, float y) {
    auto q = std::make_unique<CQuadCircle>(solid, quadrant, r);
    q->MoveTo(x, y);
    return q;
}

void ExpectStrips(const CReinforcement& set, const std::vector<Strip>& expected) {
    ASSERT_EQ(set.bars.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* s = dynamic_cast<const CLine*>(set.bars[i].shape.get());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(set.bars[i].kind, kShapeLine);
        EXPECT_EQ(set.bars[i].fields.bar, 1);
        EXPECT_NEAR(s->GetOriginX(), expected[i].x, 1e-3);
        EXPECT_NEAR(s->GetOriginY(), expected[i].y, 1e-3);
        EXPECT_NEAR(std::remainder(s->GetAngle() - expected[i].angle, 2.0 * kPi), 0.0, 1e-6);
        EXPECT_EQ(set.bars[i].fields.placementTag, expected[i].tag);
        EXPECT_NEAR(s->GetArcRadius(), expected[i].radius, 1e-4);
        EXPECT_FLOAT_EQ(s->GetThickness(), kT);
        EXPECT_FLOAT_EQ(s->GetLength(), kW);
    }
}

struct Case {
    const char* name;
    std::unique_ptr<CShape2D> (*host)();
    int32_t id;
    std::vector<uint32_t> fields;
    bool places;
    std::vector<Strip> strips;
};

// The 400 x 600 rectangle at (100, 100): top y 100, bottom 700, left x 100,
// right 500.
std::unique_ptr<CShape2D> Column() { return Rect(1, 400.0f, 600.0f, 100.0f, 100.0f); }
std::unique_ptr<CShape2D> VoidColumn() { return Rect(0, 400.0f, 600.0f, 100.0f, 100.0f); }
// A trapezium, top 200 from (150, 100), bottom 400 from (50, 400): left
// face from (150, 100) to (50, 400), length sqrt(100² + 300²) = 316.228.
std::unique_ptr<CShape2D> Trapezium() {
    auto t = std::make_unique<CTrape>(1, 200.0f, 400.0f, 100.0f, 300.0f);
    t->MoveTo(150.0f, 100.0f);
    return t;
}
// Quadrant 1 (arc to the upper right) of radius 400 at (500, 300): its
// centre corner (500, 700), side 1 x = 500 from y 300 to 700, side 2 y =
// 700 from x 500 to 900.
std::unique_ptr<CShape2D> QuadNE() { return Quad(1, 1, 400.0f, 500.0f, 300.0f); }
// Quadrant 0 (arc to the upper left) of radius 500 at (0, 0): centre
// (500, 500), side 1 x = 500, side 2 y = 500.
std::unique_ptr<CShape2D> QuadNW() { return Quad(1, 0, 500.0f, 0.0f, 0.0f); }

std::vector<Case> Cases() {
    using rein::Pack;
    std::vector<Case> cases;
    {
        // By number: top 2 strips, end covers 20 and 30: step (400 - 50 -
        // 100) / 1 = 250, origins x 100 + 20 = 120 and 370, y 100 - 0.6
        // (half the thickness out of the top); bottom 2 at covers 50: step
        // (400 - 100 - 100) = 200, x 150 and 350, y 700.6; left 1 at 100
        // from the bottom: origin (100 - 0.6, 700 - 100) running up (angle
        // pi/2); right 2, covers 50 top, 150 bottom: step (600 - 200 - 100)
        // = 300, origins (500.6, 150) and (500.6, 450) running down.
        rein::RectStripNumberFields f;
        f.top = 2, f.bottom = 2, f.left = 1, f.right = 2;
        f.topLeft = 20, f.topRight = 30, f.bottomLeft = 50, f.bottomRight = 50;
        f.leftTop = 400, f.leftBottom = 100, f.rightTop = 50, f.rightBottom = 150;
        cases.push_back({"rectangle by number", Column, kPatternRectSideNumber, Pack(f), true,
                         {{120, 99.4, 0, 3},
                          {370, 99.4, 0, 3},
                          {150, 700.6, 0, 1},
                          {350, 700.6, 0, 1},
                          {99.4, 600, kPi / 2, 0},
                          {500.6, 150, -kPi / 2, 2},
                          {500.6, 450, -kPi / 2, 2}}});
    }
    {
        // Three strips of 100 on the 400 top face: 300 + 50 + 50 = 400 fits
        // (step (400 - 100 - 100) / 2 = 100, x 150, 250, 350); end covers of
        // 60 need 420 and are refused.
        rein::RectStripNumberFields f;
        f.top = 3, f.bottom = 0, f.left = 0, f.right = 0;
        f.topLeft = f.topRight = 50;
        f.bottomLeft = f.bottomRight = f.leftTop = f.leftBottom = f.rightTop = f.rightBottom = 0;
        cases.push_back({"three strips fill the top", Column, kPatternRectSideNumber, Pack(f), true,
                         {{150, 99.4, 0, 3}, {250, 99.4, 0, 3}, {350, 99.4, 0, 3}}});
        f.topLeft = f.topRight = 60;
        cases.push_back({"end covers too wide", Column, kPatternRectSideNumber, Pack(f), false, {}});
        f.topLeft = f.topRight = 50;
        f.left = -1;
        cases.push_back({"a negative number", Column, kPatternRectSideNumber, Pack(f), false, {}});
    }
    {
        // A void rectangle: strips inside it, on its faces. Top: y 100 +
        // 0.6; bottom 700 - 0.6; left x 100 + 0.6 from 100 above the
        // bottom, still running up.
        rein::RectStripNumberFields f;
        f.top = 1, f.bottom = 1, f.left = 1, f.right = 0;
        f.topLeft = f.topRight = f.bottomLeft = f.bottomRight = 50;
        f.leftTop = 50, f.leftBottom = 100, f.rightTop = f.rightBottom = 0;
        cases.push_back({"void rectangle", VoidColumn, kPatternRectSideNumber, Pack(f), true,
                         {{150, 100.6, 0, 3}, {150, 699.4, 0, 1}, {100.6, 600, kPi / 2, 0}}});
    }
    {
        // A trapezium's sloped left face: from the bottom-left corner (50,
        // 400) toward (150, 100), unit (1, -3) / sqrt(10); the strip's
        // start 100 along it, (50 + 31.623, 400 - 94.868), moved half a
        // thickness out along the normal (-3, -1) / sqrt(10): (-0.569,
        // -0.190); it runs up the slope, angle atan2(3, 1) = 1.249046.
        rein::RectStripNumberFields f;
        f.top = 1, f.bottom = 0, f.left = 1, f.right = 0;
        f.topLeft = f.topRight = 50;
        f.bottomLeft = f.bottomRight = f.rightTop = f.rightBottom = 0;
        f.leftTop = 50, f.leftBottom = 100;
        const double r10 = std::sqrt(10.0);
        cases.push_back({"trapezium's sloped face", Trapezium, kPatternRectSideNumber, Pack(f), true,
                         {{200, 99.4, 0, 3},
                          {50 + 100 / r10 - 0.6 * 3 / r10, 400 - 300 / r10 - 0.6 / r10, std::atan2(3.0, 1.0), 0}}});
    }
    {
        // By clear spacing. Top: spacing 100, covers 50: near edges from 150
        // to 500 - 50 - 100 = 350, 200 at a pitch of 200: q = 1, 2 strips
        // (both modes), step (400 - 100 - 100) = 200: x 150, 350. Bottom:
        // spacing 30, covers 25: 250 at a pitch 130, q = 1.92, "Rounded
        // Distance" n + 2 = 3, step (400 - 50 - 100) / 2 = 125: x 125, 250,
        // 375. Left: no spacing, no strips. Right: spacing 200, covers 100:
        // 0 to 600 - 200 - 100 = 300 at 300, 2 strips, step 300: y 200, 500.
        rein::RectStripSpacingFields f;
        f.top = 100, f.bottom = 30, f.left = 0, f.right = 200;
        f.topLeft = f.topRight = 50, f.bottomLeft = f.bottomRight = 25;
        f.leftTop = f.leftBottom = 0, f.rightTop = f.rightBottom = 100;
        f.roundingMode = 0;
        cases.push_back({"rectangle by spacing", Column, kPatternRectSideSpacing, Pack(f), true,
                         {{150, 99.4, 0, 3},
                          {350, 99.4, 0, 3},
                          {125, 700.6, 0, 1},
                          {250, 700.6, 0, 1},
                          {375, 700.6, 0, 1},
                          {500.6, 200, -kPi / 2, 2},
                          {500.6, 500, -kPi / 2, 2}}});
    }
    {
        // Quadrant 1, by number. Arc: 2 strips, 50 from each side along
        // the arc: they start at 50 / 400 = 0.125 rad and at 0.125 + (pi/2
        // - 0.25 - 0.25) = 1.195796, on the radius 400 about (500, 700),
        // their origins the start points (500 + 400 cos a, 700 - 400 sin a).
        // Side 1: none. Side 2: one strip 50 from the centre end: (550,
        // 700.6), running right.
        rein::QuadStripNumberFields f;
        f.side1Arc = f.side1Centre = 0, f.side2Arc = 200, f.side2Centre = 50;
        f.arcAtSide1 = f.arcAtSide2 = 50;
        f.side1 = 0, f.side2 = 1, f.arc = 2;
        const double a0 = 0.125, a1 = 0.125 + kPi / 2 - 0.5;
        cases.push_back({"quadrant by number", QuadNE, kPatternQuadSideNumber, Pack(f), true,
                         {{500 + 400 * std::cos(a0), 700 - 400 * std::sin(a0), a0, 4, 400},
                          {500 + 400 * std::cos(a1), 700 - 400 * std::sin(a1), a1, 4, 400},
                          {550, 700.6, 0, 6}}});
        // Seven strips of 100 and the two 50s need 800 on an arc of 628.3.
        f.arc = 7;
        cases.push_back({"arc too short", QuadNE, kPatternQuadSideNumber, Pack(f), false, {}});
    }
    {
        // Quadrant 0, by spacing. Arc: ends 50 and 50 on radius 500, free
        // angle pi/2 - 0.2 - 0.2 = 1.170796, pitch (100 + 100) / 500 = 0.4,
        // q = 2.93, "Rounded Distance" 4 strips, step 1.170796 / 3 =
        // 0.390265, from pi/2 + 0.1. Side 1 (x = 500, arc end at the top):
        // spacing 100, ends 50: 50 to 500 - 50 - 100 = 350 at 200, q = 1.5,
        // 3 strips, step (500 - 100 - 100) / 2 = 150: origins (500.6, 50),
        // (500.6, 200), (500.6, 350) running down. Side 2: no spacing.
        rein::QuadStripSpacingFields f;
        f.side1Arc = f.side1Centre = 50, f.side2Arc = f.side2Centre = 50;
        f.arcAtSide1 = f.arcAtSide2 = 50;
        f.side1 = 100, f.side2 = 0, f.arc = 100;
        f.roundingMode = 0;
        std::vector<Strip> strips;
        for (int k = 0; k < 4; ++k) {
            const double a = kPi / 2 + 0.1 + k * (kPi / 2 - 0.4) / 3;
            strips.push_back({500 + 500 * std::cos(a), 500 - 500 * std::sin(a), a, 4, 500});
        }
        for (double y : {50.0, 200.0, 350.0}) strips.push_back({500.6, y, -kPi / 2, 5});
        cases.push_back({"quadrant by spacing", QuadNW, kPatternQuadSideSpacing, Pack(f), true, strips});
    }
    {
        // The strip patterns refuse the other kind of host.
        rein::RectStripNumberFields f;
        cases.push_back({"rectangle strips on a quadrant", QuadNW, kPatternRectSideNumber, Pack(f), false, {}});
        rein::QuadStripNumberFields g;
        cases.push_back({"quadrant strips on a rectangle", Column, kPatternQuadSideNumber, Pack(g), false, {}});
    }
    return cases;
}

TEST(ReinFrpFormulas, StripsLieOnTheFacesAsLaidOutByHand) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CShape2D> host = c.host();
        CReinforcement set = StripSet(c.id, c.fields);
        std::string error;
        EXPECT_EQ(rein::PlaceBars(*host, set, &error), c.places) << error;
        if (c.places) {
            ExpectStrips(set, c.strips);
        } else {
            EXPECT_TRUE(set.bars.empty());
            EXPECT_EQ(error, "Invalid reinforcement specification.");
        }
    }
}

// A strip pattern whose template is a round bar places nothing.
TEST(ReinFrpFormulas, ARoundBarTemplateIsRefused) {
    const std::unique_ptr<CShape2D> host = Column();
    CReinforcement set = StripSet(kPatternRectSideNumber, rein::Pack(rein::RectStripNumberFields{}));
    set.formula->barTemplate = rein::MakeBarShape(20.0f);
    std::string error;
    EXPECT_FALSE(rein::PlaceBars(*host, set, &error));
    EXPECT_TRUE(set.bars.empty());
    EXPECT_EQ(error, "Invalid reinforcement specification.");
}

// The centre of a strip's area: a straight strip's middle; an arc strip's
// arc centroid on the radius through the middle of its thickness. For the
// arc of 100 from 0.125 rad on radius 400 (outside the circle: rho =
// 400.6), half-angle h = 0.125: the centroid lies at rho sin(h) / h =
// 399.5576 from the centre at the mid angle 0.25: (500 + 387.1363, 700 -
// 98.8521).
TEST(ReinFrpFormulas, AStripsAreaCentre) {
    CLine straight(0, kT, kW, -kPi / 2, 1);
    straight.MoveTo(500.6f, 150.0f);
    EXPECT_NEAR(straight.GetAreaCentre().x, 500.6, 1e-4);
    EXPECT_NEAR(straight.GetAreaCentre().y, 200.0, 1e-4);
    CLine arc(0, kT, kW, 0.0, 1);
    arc.WrapOnCircle(0.125, 500.0f, 700.0f, 400.0f, 1, 1);
    EXPECT_NEAR(arc.GetAreaCentre().x, 887.1363, 1e-3);
    EXPECT_NEAR(arc.GetAreaCentre().y, 601.1479, 1e-3);
    // Moved, the arc's centre goes along.
    arc.MoveTo(arc.GetOriginX() + 10.0f, arc.GetOriginY() - 5.0f);
    EXPECT_NEAR(arc.GetArcCentre().x, 510.0, 1e-3);
    EXPECT_NEAR(arc.GetArcCentre().y, 695.0, 1e-3);
}

// Strips round a circle of radius 250 at (100, 100), centre (350, 350),
// by number (pattern 218) and by clear spacing (221). Each strip begins at
// its angle (clockwise from the top) and runs clockwise over 100 / 250 =
// 0.4 rad; its area centre is on the middle of its thickness (rho = 250 +
// 0.6 outside a solid, 250 - 0.6 inside a void) at the mid angle, rho
// sin(0.2) / 0.2 from the circle's centre: 248.9327 (solid), 247.7407
// (void). With sin 0.2 = 0.198669, cos 0.2 = 0.980067, the strip from the
// top: (350 + 248.9327 x 0.198669, 350 - 248.9327 x 0.980067) = (399.4553,
// 106.0294); the others turned by their start angle.
TEST(ReinFrpFormulas, StripsRoundACircle) {
    struct Centre {
        double x, y;
    };
    struct Row {
        const char* name;
        int solid;
        int32_t id;
        std::vector<uint32_t> fields;
        bool places;
        std::vector<Centre> centres;
    };
    auto number = [](int count, int top) {
        rein::CircleNumberFields f;
        f.count = count;
        f.cover = 40.0f;
        f.startAtTop = top;
        return rein::Pack(f);
    };
    auto spacing = [](float gap, int top) {
        rein::CircleSpacingFields f;
        f.spacing = gap;
        f.cover = 40.0f;
        f.startAtTop = top;
        return rein::Pack(f);
    };
    // Four from the top: starts at 0, pi/2, pi, 3 pi/2.
    const std::vector<Centre> fromTop = {
        {399.4553, 106.0294}, {593.9706, 399.4553}, {300.5447, 593.9706}, {106.0294, 300.5447}};
    // Four half a step on: starts at pi/4 + k pi/2; the first's mid angle
    // pi/4 + 0.2 = 0.985398: (350 + 248.9327 x 0.833886, 350 - 248.9327 x
    // 0.551937) = (557.4834, 212.4569).
    const std::vector<Centre> halfStep = {
        {557.4834, 212.4569}, {487.5431, 557.4834}, {142.5166, 487.5431}, {212.4569, 142.5166}};
    const std::vector<Row> rows = {
        {"four from the top", 1, kPatternCircleNumber, number(4, 1), true, fromTop},
        {"four half a step on", 1, kPatternCircleNumber, number(4, 0), true, halfStep},
        // A clear gap of 100: pitch (100 + 100) / 250 = 0.8 rad, 2 pi / 0.8 =
        // 7.854, rounded 9 for the length, one less on the closed ring: 8
        // strips pi/4 apart, the two rings above interleaved.
        {"gap of 100", 1, kPatternCircleSpacing, spacing(100.0f, 1), true,
         {fromTop[0], halfStep[0], fromTop[1], halfStep[1], fromTop[2], halfStep[2], fromTop[3], halfStep[3]}},
        // A void: inside its face, 247.7407 from the centre: from the top
        // (350 + 49.2185, 350 - 242.8023) and opposite.
        {"two inside a void", 0, kPatternCircleNumber, number(2, 1), true,
         {{399.2185, 107.1977}, {300.7815, 592.8023}}},
        // No strips asked for: none, and no refusal.
        {"none", 1, kPatternCircleNumber, number(0, 1), true, {}},
        // 16 strips of 100 need 1600 of the 2 pi 250 = 1570.8 round.
        {"sixteen do not fit", 1, kPatternCircleNumber, number(16, 1), false, {}},
        {"fifteen fit", 1, kPatternCircleNumber, number(15, 1), true, {}},
        // One strip and its gap longer than the circumference; a negative
        // gap.
        {"gap too wide", 1, kPatternCircleSpacing, spacing(1471.0f, 1), false, {}},
        {"negative gap", 1, kPatternCircleSpacing, spacing(-1.0f, 1), false, {}},
        // A strip is no single bar at an angle or at an offset.
        {"angle bar", 1, kPatternCircleGeneralAngleBar, rein::Pack(rein::CircleAngleBarFields{}), false, {}},
        {"offset bar", 1, kPatternCircleGeneralBar, rein::Pack(rein::OffsetBarFields{}), false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto host = std::make_unique<CCircle>(row.solid, 250.0f);
        host->MoveTo(100.0f, 100.0f);
        CReinforcement set = StripSet(row.id, row.fields);
        std::string error;
        ASSERT_EQ(rein::PlaceBars(*host, set, &error), row.places) << error;
        if (!row.places) {
            EXPECT_EQ(error, "Invalid reinforcement specification.");
            EXPECT_TRUE(set.bars.empty());
            continue;
        }
        if (std::string(row.name) == "fifteen fit") {
            EXPECT_EQ(set.bars.size(), 15u);
            continue;
        }
        ASSERT_EQ(set.bars.size(), row.centres.size());
        for (size_t i = 0; i < row.centres.size(); ++i) {
            SCOPED_TRACE(i);
            const auto* s = dynamic_cast<const CLine*>(set.bars[i].shape.get());
            ASSERT_NE(s, nullptr);
            EXPECT_TRUE(s->IsArc());
            EXPECT_FLOAT_EQ(s->GetArcRadius(), 250.0f);
            EXPECT_EQ(set.bars[i].fields.placementTag, -1);
            const CDPoint c = s->GetAreaCentre();
            EXPECT_NEAR(c.x, row.centres[i].x, 2e-3);
            EXPECT_NEAR(c.y, row.centres[i].y, 2e-3);
        }
    }
}

// The strip patterns' records word by word as the file keeps them: whole
// numbers as they are, lengths as their IEEE 754 single-precision bits
// (10 = 1.25 x 2^3: 0x41200000; 20 0x41A00000, 30 0x41F00000, 40
// 0x42200000, 50 0x42480000, 60 0x42700000, 70 0x428C0000, 80 0x42A00000,
// 90 0x42B40000, 100 0x42C80000, 110 0x42DC0000, 120 0x42F00000). Each
// pattern's fields, every one of another value, pack into these words; the
// words read back give the same fields (packed again, the same words). A
// record cut short reads 0 for the fields it lacks.
TEST(ReinFrpFormulas, StripRecordsKeepTheFieldsInTheFilesOrder) {
    auto record = [](std::vector<uint32_t> words) {
        ReinPattern p;
        p.parameters = std::move(words);
        return p;
    };
    rein::RectStripNumberFields rn;
    rn.top = 1, rn.bottom = 2, rn.left = 3, rn.right = 4;
    rn.topLeft = 10, rn.topRight = 20, rn.bottomLeft = 30, rn.bottomRight = 40;
    rn.leftTop = 50, rn.leftBottom = 60, rn.rightTop = 70, rn.rightBottom = 80;
    rein::RectStripSpacingFields rs;
    rs.top = 10, rs.bottom = 20, rs.left = 30, rs.right = 40;
    rs.topLeft = 50, rs.topRight = 60, rs.bottomLeft = 70, rs.bottomRight = 80;
    rs.leftTop = 90, rs.leftBottom = 100, rs.rightTop = 110, rs.rightBottom = 120;
    rs.roundingMode = 1;
    rein::QuadStripNumberFields qn;
    qn.side1Arc = 10, qn.side1Centre = 20, qn.side2Arc = 30, qn.side2Centre = 40;
    qn.arcAtSide1 = 50, qn.arcAtSide2 = 60;
    qn.side1 = 1, qn.side2 = 2, qn.arc = 3;
    rein::QuadStripSpacingFields qs;
    qs.side1Arc = 10, qs.side2Arc = 20, qs.side1Centre = 30, qs.side2Centre = 40;
    qs.arcAtSide1 = 50, qs.arcAtSide2 = 60;
    qs.side1 = 70, qs.side2 = 80, qs.arc = 90;
    qs.roundingMode = 1;
    struct Case {
        const char* name;
        std::vector<uint32_t> packed;                                   // the fields above, packed
        std::function<std::vector<uint32_t>(const ReinPattern&)> reread;  // read, then packed again
        std::vector<uint32_t> words;
    };
    const Case cases[] = {
        {"rectangle by number", rein::Pack(rn),
         [](const ReinPattern& p) { return rein::Pack(rein::RectStripNumberOf(p)); },
         {1, 2, 3, 4, 0x41200000, 0x41A00000, 0x41F00000, 0x42200000, 0x42480000, 0x42700000, 0x428C0000,
          0x42A00000}},
        {"rectangle by spacing", rein::Pack(rs),
         [](const ReinPattern& p) { return rein::Pack(rein::RectStripSpacingOf(p)); },
         {0x41200000, 0x41A00000, 0x41F00000, 0x42200000, 0x42480000, 0x42700000, 0x428C0000, 0x42A00000,
          0x42B40000, 0x42C80000, 0x42DC0000, 0x42F00000, 1}},
        {"quadrant by number", rein::Pack(qn),
         [](const ReinPattern& p) { return rein::Pack(rein::QuadStripNumberOf(p)); },
         {0x41200000, 0x41A00000, 0x41F00000, 0x42200000, 0x42480000, 0x42700000, 1, 2, 3}},
        {"quadrant by spacing", rein::Pack(qs),
         [](const ReinPattern& p) { return rein::Pack(rein::QuadStripSpacingOf(p)); },
         {0x41200000, 0x41A00000, 0x41F00000, 0x42200000, 0x42480000, 0x42700000, 0x428C0000, 0x42A00000,
          0x42B40000, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.packed, c.words);
        EXPECT_EQ(c.reread(record(c.words)), c.words);
    }
    // Read one by one: the rectangle's numbers and end covers, the
    // quadrant's lengths and numbers each in its place.
    const rein::RectStripNumberFields g = rein::RectStripNumberOf(record(cases[0].words));
    EXPECT_EQ(g.right, 4);
    EXPECT_EQ(g.topLeft, 10.0f);
    EXPECT_EQ(g.rightBottom, 80.0f);
    const rein::QuadStripSpacingFields q = rein::QuadStripSpacingOf(record(cases[3].words));
    EXPECT_EQ(q.side2Arc, 20.0f);
    EXPECT_EQ(q.side1Centre, 30.0f);
    EXPECT_EQ(q.arc, 90.0f);
    EXPECT_EQ(q.roundingMode, 1);
    // Cut after the rectangle's numbers: every end cover reads 0.
    const rein::RectStripNumberFields cut = rein::RectStripNumberOf(record({1, 2, 3, 4}));
    EXPECT_EQ(cut.right, 4);
    EXPECT_EQ(cut.topLeft, 0.0f);
    EXPECT_EQ(cut.rightBottom, 0.0f);
}

}  // namespace reinfrptest
