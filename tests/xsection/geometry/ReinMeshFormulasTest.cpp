// The mesh patterns' wires, each case against a layout worked out by hand
// in its comment: continuous mesh round a rectangle (the pitch carried on
// round each corner, sides without mesh, a void host, a trapezium's sloped
// sides), round a circle, along a reinforcement line, and the refusals.
// The mesh is 10 mm main wires at a pitch of 200 with 8 mm cross wires.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "xsection/geometry/ReinFormulas.h"
#include "xsection/geometry/ReinLines.h"
#include "xsection/geometry/ReinMeshFormulas.h"
#include "xsection/geometry/ShapeLine.h"
#include "xsection/geometry/Shapes.h"

namespace reinmeshtest {

struct Centre {
    double x, y;
};

CReinforcement MeshSet(int32_t id, std::vector<uint32_t> fields, float pitch = 200.0f, float cross = 8.0f) {
    CReinforcement set;
    set.formula = std::make_unique<ReinPattern>();
    set.formula->id = id;
    set.formula->barData = {kBarDataMesh, 0, 0};
    set.formula->barTemplate = rein::MakeBarShape(10.0f);
    set.formula->parameters = std::move(fields);
    set.formula->meshPitch = pitch;
    set.formula->crossWireDiameter = cross;
    return set;
}

// The main wires of a set (its round bars), in order; the cross wires are
// its strips and its ring.
std::vector<const ReinBar*> MainWires(const CReinforcement& set) {
    std::vector<const ReinBar*> out;
    for (const ReinBar& b : set.bars)
        if (b.kind == kShapeCircle) out.push_back(&b);
    return out;
}

void ExpectCentres(const CReinforcement& set, const std::vector<Centre>& expected, double tol = 1e-3) {
    const std::vector<const ReinBar*> wires = MainWires(set);
    ASSERT_EQ(wires.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const CFPoint c = rein::BarCentre(*wires[i]);
        EXPECT_NEAR(c.x, expected[i].x, tol);
        EXPECT_NEAR(c.y, expected[i].y, tol);
    }
}

rein::RectMeshFields Covers(float c) {
    rein::RectMeshFields f;
    f.coverLeft = f.coverRight = f.coverTop = f.coverBottom = c;
    return f;
}

// Continuous mesh, covers to the main wires' faces, the wires' centres 5
// further in; each side's first wire a pitch past the last one before it.
// - solid 500 x 300 at (0, 0), cover 45: corners M0 (50, 50), M1 (50, 250),
//   M2 (450, 250), M3 (450, 50); left 200 down: y 50, 250 (rest 0, so the
//   bottom starts on the wire at M1); bottom x 250, 450; right up y 50;
//   top x 250 (its last, at M0, is the first wire): 6 wires.
// - the same with a top cover of 95: M0 (50, 100), M3 (450, 100); left 150:
//   y 100 (rest 150); bottom 50 past M1: x 100, 300 (rest 350 - 200 = 150);
//   right 50 up from M2: y 200 (side left 100, rest 100); top 100 past M3:
//   x 350, 150 (rest 300 - 200 = 100).
// - "No Mesh" on the bottom and the top: the walk starts at the bottom;
//   right from M2: y 250, 50; top none; left from M0: y 50, 250.
// - a void 300 x 200 at (100, 100), cover 45: the wires 50 outside it, M0
//   (50, 50), M1 (50, 350), M2 (450, 350), M3 (450, 50); left 300: y 50,
//   250 (rest 100); bottom 100 past M1: x 150, 350 (rest 100); right 100 up
//   from M2: y 250, 50 (rest 0); top from M3: x 250.
// - a trapezium, top 200, bottom 400 offset 100, height 300 at (100, 0):
//   corners TL (100, 0), TR (300, 0), BR (400, 300), BL (0, 300). The left
//   face x = 100 - y / 3 is 316.23 long over 300 down, so the wire line lies
//   50 x 316.23 / 300 = 52.70 across from it: M0 (136.04, 50), M1 (69.37,
//   250); the right mirrored about x = 200: M3 (263.96, 50), M2 (330.63,
//   250). Left side 210.82 long: M0 and 200 along it (rest 10.82); bottom
//   261.26: 189.18 past M1, x 258.55 (rest 72.08); right 210.82: 127.92 up
//   from M2 (rest 82.90); top 127.92: 117.10 past M3, x 146.86.
TEST(ReinMeshFormulas, ContinuousMeshRoundARectangleOrTrapezium) {
    rein::RectMeshFields thickTop = Covers(45);
    thickTop.coverTop = 95;
    rein::RectMeshFields bottomTopBare = Covers(45);
    bottomTopBare.noMeshBottom = bottomTopBare.noMeshTop = 1;
    auto shape = [](uint32_t kind, int solid, float x, float y) -> std::unique_ptr<CShape2D> {
        std::unique_ptr<CShape2D> s;
        if (kind == kShapeTrapezium) s = std::make_unique<CTrape>(solid, 200.0f, 400.0f, 100.0f, 300.0f);
        else if (solid) s = std::make_unique<CRecta>(1, 500.0f, 300.0f);
        else s = std::make_unique<CRecta>(0, 300.0f, 200.0f);
        s->MoveTo(x, y);
        return s;
    };
    const double across = 50.0 * std::sqrt(100000.0) / 300.0;
    const double m0x = 100.0 - 50.0 / 3.0 + across, m1x = 100.0 - 250.0 / 3.0 + across;
    const double leftLen = std::hypot(m0x - m1x, 200.0);
    // Along the trapezium's right side from M2 up to M3.
    const double ux = (m1x - m0x) / leftLen, uy = -200.0 / leftLen;
    struct Case {
        const char* what;
        uint32_t kind;
        int solid;
        float x, y;
        rein::RectMeshFields f;
        std::vector<Centre> wires;
        double tol;
    };
    const std::vector<Case> cases = {
        {"solid, exact fit", kShapeRectangle, 1, 0, 0, Covers(45),
         {{50, 50}, {50, 250}, {250, 250}, {450, 250}, {450, 50}, {250, 50}}, 1e-3},
        {"solid, thick top", kShapeRectangle, 1, 0, 0, thickTop,
         {{50, 100}, {100, 250}, {300, 250}, {450, 200}, {350, 100}, {150, 100}}, 1e-3},
        {"no mesh bottom and top", kShapeRectangle, 1, 0, 0, bottomTopBare,
         {{450, 250}, {450, 50}, {50, 50}, {50, 250}}, 1e-3},
        {"void", kShapeRectangle, 0, 100, 100, Covers(45),
         {{50, 50}, {50, 250}, {150, 350}, {350, 350}, {450, 250}, {450, 50}, {250, 50}}, 1e-3},
        {"trapezium", kShapeTrapezium, 1, 100, 0, Covers(45),
         {{m0x, 50},
          {m0x + (m1x - m0x) * 200.0 / leftLen, 50 + 200.0 * 200.0 / leftLen},
          {m1x + (200.0 - (leftLen - 200.0)), 250},
          {400.0 - m1x + ux * (200.0 - 72.08), 250 + uy * (200.0 - 72.08)},
          {400.0 - m0x - (200.0 - 82.90), 50}},
         0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CShape2D> host = shape(c.kind, c.solid, c.x, c.y);
        CReinforcement set = MeshSet(kPatternRectMesh, rein::Pack(c.f));
        std::string error;
        ASSERT_TRUE(rein::PlaceBars(*host, set, &error)) << error;
        ExpectCentres(set, c.wires, c.tol);
    }
}

// A circle of radius 300 centred at (300, 300), cover 45: the wires on
// radius 300 - 45 - 5 = 250, a 200 arc apart (0.8 rad): 2 pi / 0.8 = 7.85,
// so 8 wires from the top clockwise on the screen, at (300 + 250 sin
// 0.8 i, 300 - 250 cos 0.8 i). A void circle takes them outside: radius
// 300 + 45 + 5 = 350, step 200 / 350 = 0.5714, 2 pi / 0.5714 = 11.0: 11
// wires (10 x 0.5714 = 5.714 < 2 pi).
TEST(ReinMeshFormulas, MeshRoundACircle) {
    struct Case {
        int solid;
        double rho;
        int count;
    };
    for (const Case& c : {Case{1, 250.0, 8}, Case{0, 350.0, 11}}) {
        SCOPED_TRACE(c.solid);
        CCircle circle(c.solid, 300.0f);
        circle.MoveTo(0.0f, 0.0f);
        rein::CircleMeshFields f;
        f.cover = 45.0f;
        CReinforcement set = MeshSet(kPatternCircleCover, rein::Pack(f));
        std::string error;
        ASSERT_TRUE(rein::PlaceBars(circle, set, &error)) << error;
        std::vector<Centre> wires;
        const double step = 200.0 / c.rho;
        for (int i = 0; i < c.count; ++i)
            wires.push_back({300.0 + c.rho * std::sin(i * step), 300.0 - c.rho * std::cos(i * step)});
        ExpectCentres(set, wires);
    }
}

// A line from (1000, 0) to (0, 0) (the section below it), cover 40, start
// cover 0, end cover 0: wires 45 below it from 5 to 995 along it at 200:
// 990 / 200 + 1 = 5.95, 5 wires at x 995, 795, 595, 395, 195. End covers
// of 500 each leave no room: refused.
TEST(ReinMeshFormulas, MeshAlongALine) {
    const CReinLine line(CDPoint(1000, 0), CDPoint(0, 0));
    rein::LineMeshFields f;
    f.cover = 40.0f;
    f.startCover = f.endCover = 0.0f;
    CReinforcement set = MeshSet(kPatternLineMesh, rein::Pack(f));
    std::string error;
    ASSERT_TRUE(rein::PlaceLineBars(line, set, &error)) << error;
    ExpectCentres(set, {{995, 45}, {795, 45}, {595, 45}, {395, 45}, {195, 45}});
    f.startCover = f.endCover = 500.0f;
    CReinforcement tooLong = MeshSet(kPatternLineMesh, rein::Pack(f));
    EXPECT_FALSE(rein::PlaceLineBars(line, tooLong, &error));
    EXPECT_EQ(error, "Invalid reinforcement specification.");
    EXPECT_TRUE(tooLong.bars.empty());
}

// Mesh along the edges of a solid quadrant circle of radius 500 at (0, 0),
// its arc upper left (centre corner (500, 500)), covers 45: the side lines
// 50 in from the straight sides, the arc wires on rho = 500 - 45 - 5 = 450.
// A1 = (450, 500 - sqrt(450^2 - 50^2)) = (450, 52.786), A2 = (52.786, 450),
// K = (450, 450); alpha = asin(50 / 450) = 0.11134 from each side, the free
// arc phi = pi / 2 - 2 alpha = 1.34811 (606.651 long).
// - every edge: side 2 from K toward A2 (397.214): x 450, 250 (rest
//   197.214); the arc from A2, its first wire 2.786 on: 603.865 / 200 + 1
//   = 4.02, so 4 wires at psi = alpha + 603.865 / 450 - 0.44444 i from
//   side 1 (rest 3.865); side 1 from A1, the first 196.135 down: y 248.921,
//   448.921 (rest 1.079: the loop closes 1.08 short of the wire at K).
// - "No Mesh" on side 1: the walk starts there; side 2 and the arc as
//   above: 6 wires.
// A cover thinner than the cross wire, and a void quadrant, are refused.
TEST(ReinMeshFormulas, MeshAlongAQuadrantCircle) {
    const double rho = 450.0, alpha = std::asin(50.0 / 450.0), c = std::sqrt(450.0 * 450.0 - 50.0 * 50.0);
    const double arcRun = (3.14159265358979 / 2.0 - 2.0 * alpha) * rho - (200.0 - (450.0 - (500.0 - c) - 200.0));
    std::vector<Centre> arcWires;
    for (int i = 0; i < 4; ++i) {
        const double psi = alpha + arcRun / rho - i * 200.0 / rho;
        arcWires.push_back({500.0 - rho * std::sin(psi), 500.0 - rho * std::cos(psi)});
    }
    std::vector<Centre> sidesAndArc = {{450, 450}, {250, 450}};
    sidesAndArc.insert(sidesAndArc.end(), arcWires.begin(), arcWires.end());
    std::vector<Centre> all = sidesAndArc;
    const double lead = 200.0 - (arcRun - 600.0);
    all.push_back({450, (500.0 - c) + lead});
    all.push_back({450, (500.0 - c) + lead + 200.0});
    EXPECT_NEAR(all.back().y, 448.921, 1e-3);  // the working in the comment
    struct Case {
        const char* what;
        int solid;
        rein::QuadMeshFields f;
        bool placed;
        std::vector<Centre> wires;
    };
    rein::QuadMeshFields covers;
    covers.coverSide1 = covers.coverSide2 = covers.coverArc = 45.0f;
    rein::QuadMeshFields bareSide1 = covers;
    bareSide1.noMeshSide1 = 1;
    rein::QuadMeshFields thin = covers;
    thin.coverArc = 7.0f;
    const std::vector<Case> cases = {
        {"every edge", 1, covers, true, all},
        {"no mesh on side 1", 1, bareSide1, true, sidesAndArc},
        {"thinner than the cross wire", 1, thin, false, {}},
        {"void", 0, covers, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CQuadCircle quad(k.solid, 0, 500.0f);
        quad.MoveTo(0.0f, 0.0f);
        CReinforcement set = MeshSet(kPatternQuadMesh, rein::Pack(k.f));
        std::string error;
        ASSERT_EQ(rein::PlaceBars(quad, set, &error), k.placed) << error;
        if (!k.placed) {
            EXPECT_EQ(error, "Invalid reinforcement specification.");
            EXPECT_TRUE(set.bars.empty());
            continue;
        }
        ExpectCentres(set, k.wires);
    }
}

// The cross wires, each case worked by hand (8 mm cross wires, 10 mm main
// wires, covers measured to the main wires, so a cross wire's centre line
// lies 45 - 4 = 41 from the face and the wire touches the main wires):
// - solid 500 x 300 at (0, 0), covers 45: one strip per side from corner
//   to corner of the 41 outline, in the walk's order: left (41, 41) down
//   to (41, 259) (218 long, pointing down: 3 pi / 2 on the screen), bottom
//   to (459, 259) (418, angle 0), right up to (459, 41) (pi / 2), top back
//   to (41, 41) (pi).
// - "No Mesh" on the bottom and the top: the walk starts at the bottom;
//   the right strip, then the left.
// - a void 300 x 200 at (100, 100): the outline 41 outside it, (59, 59) to
//   (441, 341): sides 282 and 382 long.
// - a circle of radius 300 at (0, 0), cover 45: one ring last in the set,
//   outer radius 300 - 45 + 8 = 263 (its band 255 to 263, the wires' outer
//   faces on 250 + 5 = 255), its origin (300 - 263, 300 - 263); a void
//   circle's ring outer radius 300 + 45 = 345, band 337 to 345 (the wires'
//   inner faces on 350 - 5 = 345).
// - a line from (1000, 0) to (0, 0), cover 40, start and end covers 0: one
//   strip first, on the line 40 - 4 = 36 inside it, from 4 before the start
//   to 4 past the end: (1004, 36) to (-4, 36), 1008 long at pi.
// - the quadrant circle of radius 500 at (0, 0) (q0, centre corner (500,
//   500)), covers 45: the side strips on the lines 41 in from the sides,
//   meeting at K' (459, 459); the arc strip on rho = 500 - 45 + 4 = 459
//   (band 455 to 463, the arc wires' outer faces on 450 + 5 = 455); the
//   side lines meet it sqrt(459^2 - 41^2) = 457.165 from the centre
//   corner: side 2 from K' to (42.835, 459) (416.165, pi), the arc from
//   pi / 2 + beta, beta = asin(41 / 459) = 0.089445, over pi / 2 - 2 beta
//   = 1.391906 (638.885 long), side 1 from K' up to (459, 42.835) (pi / 2).
TEST(ReinMeshFormulas, TheCrossWiresLieBetweenTheMainWiresAndTheFaces) {
    // The table's mark of a strip bent on a circle (its kind is a strip's).
    constexpr uint32_t kArcStrip = kShapeLine + 1;
    struct Cross {
        uint32_t kind;
        // A straight strip: from (a, b) to (c, d). An arc strip: centre (a,
        // b), radius c, start angle d, length e. A ring: origin (a, b),
        // outer radius c.
        double a, b, c, d, e;
        int tag;
    };
    const double kPi = 3.14159265358979;
    const double beta = std::asin(41.0 / 459.0), reach = 500.0 - std::sqrt(459.0 * 459.0 - 41.0 * 41.0);
    EXPECT_NEAR(reach, 42.835, 1e-3);  // the working in the comment
    rein::RectMeshFields bare = Covers(45);
    bare.noMeshBottom = bare.noMeshTop = 1;
    rein::CircleMeshFields circleCover;
    circleCover.cover = 45.0f;
    rein::LineMeshFields lineCovers;
    lineCovers.cover = 40.0f;
    lineCovers.startCover = lineCovers.endCover = 0.0f;
    rein::QuadMeshFields quadCovers;
    quadCovers.coverSide1 = quadCovers.coverSide2 = quadCovers.coverArc = 45.0f;
    struct Case {
        const char* what;
        std::function<std::unique_ptr<CShape2D>()> host;  // null: the line
        int32_t pattern;
        std::vector<uint32_t> fields;
        std::vector<Cross> cross;
        size_t wires;
    };
    auto at = [](std::unique_ptr<CShape2D> s, float x, float y) {
        s->MoveTo(x, y);
        return s;
    };
    const std::vector<Case> cases = {
        {"rectangle", [&] { return at(std::make_unique<CRecta>(1, 500.0f, 300.0f), 0, 0); }, kPatternRectMesh,
         rein::Pack(Covers(45)),
         {{kShapeLine, 41, 41, 41, 259, 0, 0}, {kShapeLine, 41, 259, 459, 259, 0, 1},
          {kShapeLine, 459, 259, 459, 41, 0, 2}, {kShapeLine, 459, 41, 41, 41, 0, 3}},
         6},
        {"no mesh bottom and top", [&] { return at(std::make_unique<CRecta>(1, 500.0f, 300.0f), 0, 0); },
         kPatternRectMesh, rein::Pack(bare), {{kShapeLine, 459, 259, 459, 41, 0, 2}, {kShapeLine, 41, 41, 41, 259, 0, 0}},
         4},
        {"void rectangle", [&] { return at(std::make_unique<CRecta>(0, 300.0f, 200.0f), 100, 100); }, kPatternRectMesh,
         rein::Pack(Covers(45)),
         {{kShapeLine, 59, 59, 59, 341, 0, 0}, {kShapeLine, 59, 341, 441, 341, 0, 1},
          {kShapeLine, 441, 341, 441, 59, 0, 2}, {kShapeLine, 441, 59, 59, 59, 0, 3}},
         7},
        {"circle", [&] { return at(std::make_unique<CCircle>(1, 300.0f), 0, 0); }, kPatternCircleCover,
         rein::Pack(circleCover), {{kShapeRing, 37, 37, 263, 0, 0, 4}}, 8},
        {"void circle", [&] { return at(std::make_unique<CCircle>(0, 300.0f), 0, 0); }, kPatternCircleCover,
         rein::Pack(circleCover), {{kShapeRing, -45, -45, 345, 0, 0, 4}}, 11},
        {"line", nullptr, kPatternLineMesh, rein::Pack(lineCovers), {{kShapeLine, 1004, 36, -4, 36, 0, -1}}, 5},
        {"quadrant circle", [&] { return at(std::make_unique<CQuadCircle>(1, 0, 500.0f), 0, 0); }, kPatternQuadMesh,
         rein::Pack(quadCovers),
         {{kShapeLine, 459, 459, reach, 459, 0, 6},
          {kArcStrip, 500, 500, 459, kPi / 2 + beta, (kPi / 2 - 2 * beta) * 459.0, 4},
          {kShapeLine, 459, 459, 459, reach, 0, 5}},
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CReinforcement set = MeshSet(c.pattern, c.fields);
        std::string error;
        if (c.host) {
            ASSERT_TRUE(rein::PlaceBars(*c.host(), set, &error)) << error;
        } else {
            const CReinLine line(CDPoint(1000, 0), CDPoint(0, 0));
            ASSERT_TRUE(rein::PlaceLineBars(line, set, &error)) << error;
            // The cross wire is the first shape of a line's mesh.
            ASSERT_FALSE(set.bars.empty());
            EXPECT_EQ(set.bars[0].kind, kShapeLine);
        }
        EXPECT_EQ(MainWires(set).size(), c.wires);
        std::vector<const ReinBar*> cross;
        for (const ReinBar& b : set.bars)
            if (b.kind != kShapeCircle) cross.push_back(&b);
        ASSERT_EQ(cross.size(), c.cross.size());
        for (size_t i = 0; i < cross.size(); ++i) {
            SCOPED_TRACE(i);
            const Cross& x = c.cross[i];
            EXPECT_EQ(cross[i]->fields.placementTag, x.tag);
            EXPECT_EQ(cross[i]->fields.bar, 1);
            EXPECT_EQ(cross[i]->shape->IsSolid(), 0);
            if (x.kind == kShapeRing) {
                const auto* ring = dynamic_cast<const CRing*>(cross[i]->shape.get());
                ASSERT_NE(ring, nullptr);
                EXPECT_EQ(cross[i]->kind, kShapeRing);
                EXPECT_NEAR(ring->GetOrigin().x, x.a, 1e-3);
                EXPECT_NEAR(ring->GetOrigin().y, x.b, 1e-3);
                EXPECT_NEAR(ring->GetOuterRadius(), x.c, 1e-3);
                EXPECT_NEAR(ring->GetThickness(), 8.0, 1e-6);
                continue;
            }
            const auto* strip = dynamic_cast<const CLine*>(cross[i]->shape.get());
            ASSERT_NE(strip, nullptr);
            EXPECT_EQ(cross[i]->kind, kShapeLine);
            EXPECT_NEAR(strip->GetThickness(), 8.0, 1e-6);
            if (x.kind == kShapeLine) {
                EXPECT_FALSE(strip->IsArc());
                EXPECT_NEAR(strip->GetOrigin().x, x.a, 1e-3);
                EXPECT_NEAR(strip->GetOrigin().y, x.b, 1e-3);
                EXPECT_NEAR(strip->GetEndX(), x.c, 2e-3);
                EXPECT_NEAR(strip->GetEndY(), x.d, 2e-3);
                EXPECT_NEAR(strip->GetLength(), std::hypot(x.c - x.a, x.d - x.b), 2e-3);
            } else {
                ASSERT_TRUE(strip->IsArc());
                EXPECT_NEAR(strip->GetArcCentre().x, x.a, 1e-3);
                EXPECT_NEAR(strip->GetArcCentre().y, x.b, 1e-3);
                EXPECT_NEAR(strip->GetArcRadius(), x.c, 1e-3);
                EXPECT_NEAR(strip->GetAngle(), x.d, 1e-6);
                EXPECT_NEAR(strip->GetLength(), x.e, 2e-3);
                // Centred on its circle, so that its band is 455 to 463.
                EXPECT_EQ(strip->GetRadiusOffset(), 0);
            }
        }
    }
}

// Refused, with the message and no wires: a cover thinner than the 8 mm
// cross wire; covers that meet across the shape; a mesh without a pitch (a
// size the materials do not hold).
TEST(ReinMeshFormulas, MeshThatDoesNotFitIsRefused) {
    CRecta rect(1, 500.0f, 300.0f);
    rein::RectMeshFields meet = Covers(45);
    meet.coverTop = meet.coverBottom = 150.0f;
    struct Case {
        const char* what;
        rein::RectMeshFields f;
        float pitch;
    };
    const Case cases[] = {{"thinner than the cross wire", Covers(7), 200.0f}, {"covers meet", meet, 200.0f},
                          {"no pitch", Covers(45), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CReinforcement set = MeshSet(kPatternRectMesh, rein::Pack(c.f), c.pitch);
        std::string error;
        EXPECT_FALSE(rein::PlaceBars(rect, set, &error));
        EXPECT_EQ(error, "Invalid reinforcement specification.");
        EXPECT_TRUE(set.bars.empty());
    }
}

}  // namespace reinmeshtest
