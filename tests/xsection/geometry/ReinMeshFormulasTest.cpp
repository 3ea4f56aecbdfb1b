// The mesh patterns' wires, each case against a layout worked out by hand
// in its comment: continuous mesh round a rectangle (the pitch carried on
// round each corner, sides without mesh, a void host, a trapezium's sloped
// sides), round a circle, along a reinforcement line, and the refusals.
// The mesh is 10 mm main wires at a pitch of 200 with 8 mm cross wires.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "xsection/geometry/ReinFormulas.h"
#include "xsection/geometry/ReinLines.h"
#include "xsection/geometry/ReinMeshFormulas.h"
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

void ExpectCentres(const CReinforcement& set, const std::vector<Centre>& expected, double tol = 1e-3) {
    ASSERT_EQ(set.bars.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const CFPoint c = rein::BarCentre(set.bars[i]);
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
