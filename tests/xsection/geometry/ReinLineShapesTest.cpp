// A reinforcement line and the shapes under it: which shapes have an edge
// on the line, which sets can be split into single bars, and each bar of a
// line set handed to the first shape it overlaps as a one-bar set, placed
// by its offsets from the shape (hand values in each comment).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "xsection/geometry/ReinFormulas.h"
#include "xsection/geometry/ReinLines.h"
#include "xsection/geometry/ShapeLine.h"
#include "xsection/geometry/ShapeList.h"
#include "xsection/geometry/Shapes.h"

namespace reinlineshapes {

ReinBar Circle(float d) { return rein::MakeBarShape(d); }

ReinBar Bundle(int count) {
    ReinBar b;
    b.kind = kShapeMultiCircle;
    b.shape = std::make_unique<CMultiCircle>(0, 8.0f, 0.5, count);
    return b;
}

ReinBar Strip() {
    ReinBar b;
    b.kind = kShapeLine;
    b.shape = std::make_unique<CLine>();
    return b;
}

TEST(ReinLineShapes, OnlyTwoOrMoreBarsOfOneRoundKindCanBeSplit) {
    struct Case {
        const char* what;
        std::vector<ReinBar (*)()> bars;
        bool splits;
    };
    auto circle = []() { return Circle(16.0f); };
    auto bundle = []() { return Bundle(2); };
    auto strip = []() { return Strip(); };
    const std::vector<Case> cases = {
        {"no bars", {}, false},
        {"one bar", {circle}, false},
        {"two bars", {circle, circle}, true},
        {"three bundles", {bundle, bundle, bundle}, true},
        {"a bar and a bundle", {circle, bundle}, false},
        {"two strips", {strip, strip}, false},
        {"one bundle", {bundle}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CReinforcement set;
        for (auto make : c.bars) set.AddBar(make());
        EXPECT_EQ(set.HasUniformRoundBars(), c.splits);
    }
}

// The drawing: rectangles A (0, 0) and B (300, 0), both 300 x 200, side by
// side; rectangle C (1000, 0) on the same top line but apart; a quarter
// circle Q, north-east, radius 400, its centre corner at (0, 900). A solid
// rectangle's outline runs down its left side, along its bottom to the
// right, up its right side and along its top to the left; Q's straight
// bottom side runs from (0, 900) to (400, 900).
TEST(ReinLineShapes, TheShapesOfALineHaveAnEdgeOnItRunningItsWay) {
    CShapeList list;
    auto rect = [&list](float x, float y) {
        auto r = std::make_unique<CRecta>(1, 300.0f, 200.0f);
        r->MoveTo(x, y);
        list.Add(std::move(r));
        return list.GetAt(list.GetCount() - 1);
    };
    const CShape2D* A = rect(0, 0);
    const CShape2D* B = rect(300, 0);
    const CShape2D* C = rect(1000, 0);
    auto q = std::make_unique<CQuadCircle>(1, 1, 400.0f);
    q->MoveTo(0.0f, 500.0f);
    list.Add(std::move(q));
    const CShape2D* Q = list.GetAt(3);
    ASSERT_FLOAT_EQ(static_cast<const CQuadCircle*>(Q)->GetCentreY(), 900.0f);
    (void)C;
    struct Case {
        const char* what;
        CDPoint start, end;
        std::vector<const CShape2D*> shapes;
    };
    const std::vector<Case> cases = {
        {"the common top face", {600, 0}, {0, 0}, {A, B}},
        {"the same face run the other way", {0, 0}, {600, 0}, {}},
        {"a piece of B's top", {450, 0}, {400, 0}, {B}},
        {"A's top touching B's end", {300, 0}, {100, 0}, {A, B}},
        {"half a millimetre below the face", {600, 0.5}, {0, 0.5}, {}},
        {"the common bottom face", {0, 200}, {600, 200}, {A, B}},
        {"the quarter circle's straight bottom", {0, 900}, {400, 900}, {Q}},
        {"B's right side, upward", {600, 200}, {600, 0}, {B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CReinLine line(c.start, c.end);
        EXPECT_EQ(line.FindShapes(list), c.shapes);
    }
}

// A line along Q's bottom side and on to x 600: 4 N16 at cover 40 and end
// covers 40, centres from 48 to 600 - 48 = 552 in three gaps of 168:
// x 48, 216, 384, 552, all 48 above the line at y 852. From Q's centre
// corner (0, 900) the first three lie 48.0, 219.3 and 387.0 away, their
// bars inside the radius 400 less 8: Q takes them at offsets (48, -48),
// (216, -48), (384, -48). The bar at 552 (544 to 560) lies beyond Q; the
// rectangle D from (400, 800), 200 x 100, takes it at (152, 52); without D
// it is dropped.
TEST(ReinLineShapes, EachBarGoesToTheFirstShapeItOverlaps) {
    auto q = std::make_unique<CQuadCircle>(1, 1, 400.0f);
    q->MoveTo(0.0f, 500.0f);
    auto d = std::make_unique<CRecta>(1, 200.0f, 100.0f);
    d->MoveTo(400.0f, 800.0f);
    CReinLine line(CDPoint(0, 900), CDPoint(600, 900));
    CReinforcement set;
    set.formula = std::make_unique<ReinPattern>();
    set.formula->id = kPatternLineNumber;
    set.formula->barData = {kBarDataBars, 0, 2, 0};
    set.formula->barTemplate = rein::MakeBarShape(16.0f);
    set.formula->distanceToEnd = 2500.0f;
    rein::LineNumberFields f;
    f.cover = f.startCover = f.endCover = 40.0f;
    f.count = 4;
    set.formula->parameters = rein::Pack(f);
    ASSERT_TRUE(rein::PlaceLineBars(line, set, nullptr));
    ASSERT_EQ(set.bars.size(), 4u);
    line.sets.push_back(set);

    struct Expected {
        const CShape2D* shape;
        int32_t pattern;
        float dx, dy;
        double x, y;
    };
    struct Case {
        const char* what;
        std::vector<const CShape2D*> shapes;
        std::vector<Expected> sets;
    };
    const CShape2D* Q = q.get();
    const CShape2D* D = d.get();
    const std::vector<Case> cases = {
        {"Q and D",
         {Q, D},
         {{Q, kPatternQuadGeneralBar, 48, -48, 48, 852},
          {Q, kPatternQuadGeneralBar, 216, -48, 216, 852},
          {Q, kPatternQuadGeneralBar, 384, -48, 384, 852},
          {D, kPatternRectGeneralBar, 152, 52, 552, 852}}},
        {"Q alone",
         {Q},
         {{Q, kPatternQuadGeneralBar, 48, -48, 48, 852},
          {Q, kPatternQuadGeneralBar, 216, -48, 216, 852},
          {Q, kPatternQuadGeneralBar, 384, -48, 384, 852}}},
        {"no shapes", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ShapeBarSet> out = line.AttachToShapes(0, c.shapes);
        ASSERT_EQ(out.size(), c.sets.size());
        for (size_t i = 0; i < out.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(out[i].shape, c.sets[i].shape);
            ASSERT_TRUE(out[i].set.formula);
            const ReinPattern& p = *out[i].set.formula;
            EXPECT_EQ(p.id, c.sets[i].pattern);
            EXPECT_EQ(p.barData, set.formula->barData);
            EXPECT_FLOAT_EQ(p.distanceToEnd, 2500.0f);
            const rein::OffsetBarFields o = rein::OffsetBarOf(p);
            EXPECT_NEAR(o.x, c.sets[i].dx, 1e-3);
            EXPECT_NEAR(o.y, c.sets[i].dy, 1e-3);
            ASSERT_EQ(out[i].set.bars.size(), 1u);
            const CFPoint centre = rein::BarCentre(out[i].set.bars[0]);
            EXPECT_NEAR(centre.x, c.sets[i].x, 1e-3);
            EXPECT_NEAR(centre.y, c.sets[i].y, 1e-3);
        }
        // The line keeps its set.
        ASSERT_EQ(line.sets.size(), 1u);
    }

    // A trial leaves the set on the line; the real run hands it over. A
    // single bar cannot be split and is counted; a set not selected is not
    // looked at when only the selected ones count.
    CReinforcement single = set;
    single.bars.resize(1);
    line.sets.push_back(single);
    // Every set handed over from the last: the single bar (x 48, to Q)
    // first, then the four; the line keeps both sets.
    const std::vector<ShapeBarSet> all = line.AttachAllToShapes({Q, D});
    ASSERT_EQ(all.size(), 5u);
    const double allX[] = {48, 48, 216, 384, 552};
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i].shape, i == 4 ? D : Q);
        EXPECT_NEAR(rein::BarCentre(all[i].set.bars[0]).x, allX[i], 1e-3);
    }
    EXPECT_EQ(line.sets.size(), 2u);
    line.sets[0].selected = 1;
    line.sets[1].selected = 1;
    int cannot = -1;
    std::vector<ShapeBarSet> handed;
    EXPECT_TRUE(line.ConvertToShapeReinforcement(true, cannot, true, {Q, D}, &handed));
    EXPECT_EQ(cannot, 1);
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(line.sets.size(), 2u);
    line.sets[1].selected = 0;
    EXPECT_TRUE(line.ConvertToShapeReinforcement(false, cannot, true, {Q, D}, &handed));
    EXPECT_EQ(cannot, 0);
    EXPECT_EQ(handed.size(), 4u);
    ASSERT_EQ(line.sets.size(), 1u);
    EXPECT_EQ(line.sets[0].bars.size(), 1u);
    // Only the single bar is left: nothing more can be handed over.
    line.sets[0].selected = 1;
    handed.clear();
    EXPECT_FALSE(line.ConvertToShapeReinforcement(false, cannot, true, {Q, D}, &handed));
    EXPECT_EQ(cannot, 1);
    EXPECT_TRUE(handed.empty());
}

}  // namespace reinlineshapes
