// Layers and elements cut to the window of a design strip as part rows, and
// the rows rebuilt as the section's trapezoid strips; cases worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/FrameModel.h"

namespace strip_window_test {

using Row = std::vector<float>;  // columns 0 to 8

constexpr float kWide = 1073741824.0f;

// A model with the window [lower, upper] and the band [bandLow, bandHigh].
FrameModel Windowed(float lower, float upper, float bandLow = 0.0f, float bandHigh = 0.0f) {
    FrameModel m(0, nullptr);
    m.widthWindow.At(0, 0) = lower;
    m.widthWindow.At(1, 0) = upper;
    m.widthWindow.At(0, 1) = bandLow;
    m.widthWindow.At(1, 1) = bandHigh;
    return m;
}

std::vector<Row> Rows(const FrameModel& m) {
    std::vector<Row> out;
    for (int r = 1; r <= m.sectionPartCount; ++r) {
        Row row;
        for (int c = 0; c <= 8; ++c) row.push_back(m.sectionParts.Get(r, c));
        out.push_back(row);
    }
    return out;
}

void ExpectRows(const FrameModel& m, const std::vector<Row>& want, const std::string& what) {
    const std::vector<Row> got = Rows(m);
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t r = 0; r < want.size(); ++r)
        for (size_t c = 0; c < want[r].size(); ++c)
            EXPECT_NEAR(got[r][c], want[r][c], 1e-3) << what << ", row " << r + 1 << " column " << c;
}

// A trapezoid part: top and bottom depth, left and right at the top, left
// and right at the bottom.
struct Part {
    short code;
    float top, bottom, leftTop, rightTop, leftBottom, rightBottom;
};

// A circle part: radius, centre depth and centre.
Part Circle(short code, float radius, float depth, float centre) {
    return {code, radius, depth, centre - radius, centre + radius, centre - radius, centre + radius};
}

TEST(StripWindow, PartsCutToTheColumnStripWindow) {
    struct Case {
        const char* what;
        Part part;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"a slab across the window", {4, 0, 200, -3000, 3000, -3000, 3000}, {{1, 0, 1, 0, 200, 2000, 2000, -1000, -1000}}},
        {"a rectangle straddling the lower bound by 100",
         {4, 0, 200, -1100, -800, -1100, -800},
         {{1, 0, 1, 0, 200, 200, 200, -1000, -1000}}},
        {"wholly right of the window", {4, 0, 200, 1200, 1500, 1300, 1500}, {}},
        {"its left side on the upper bound", {4, 0, 200, 1000, 1500, 1000, 1500}, {}},
        {"wholly left of the window", {2, 0, 200, -1500, -1000, -1600, -1100}, {}},
        // The left side crosses the lower bound at depth 100: two pieces.
        {"the left side crossing the lower bound",
         {4, 0, 200, -900, 500, -1100, 500},
         {{1, 0, 1, 0, 100, 1400, 1500, -900, -1000}, {1, 0, 1, 100, 200, 1500, 1500, -1000, -1000}}},
        // The right side also crosses the upper bound, at depth 50: three.
        {"both sides crossing a bound",
         {4, 0, 200, -900, 900, -1100, 1300},
         {{1, 0, 1, 0, 50, 1800, 1950, -900, -950},
          {1, 0, 1, 50, 100, 1950, 2000, -950, -1000},
          {1, 0, 1, 100, 200, 2000, 2000, -1000, -1000}}},
        // The left side leaves the window through the upper bound at depth
        // 100: the triangle above the crossing.
        {"a triangle at the upper bound", {4, 0, 200, 800, 1500, 1200, 1500}, {{1, 0, 1, 0, 100, 200, 0, 800, 1000}}},
        {"a triangle at the lower bound", {2, 0, 200, -1500, -1200, -1500, -800},
         {{1, 0, 0, 100, 200, 0, 200, -1000, -1000}}},
        // The left side runs through both bounds: only the stretch between
        // its crossings lies in the window.
        {"a side through both bounds", {4, 0, 220, -1100, 3000, 1100, 3000},
         {{1, 0, 1, 0, 10, 2000, 2000, -1000, -1000}, {1, 0, 1, 10, 210, 2000, 0, -1000, 1000}}},
        // Their sides on the other side of the bound at those depths: the
        // cases the triangle rule does not cover come out exact.
        {"a parallelogram leaving through the upper bound", {4, 0, 200, 700, 900, 1100, 1300},
         {{1, 0, 1, 0, 50, 200, 200, 700, 800}, {1, 0, 1, 50, 150, 200, 0, 800, 1000}}},
        {"flag 2 counts in the column strip", {8, 0, 200, -500, 500, -500, 500}, {{1, 0, 1, 0, 200, 1000, 1000, -500, -500}}},
        {"codes 9 to 12 never count", {12, 0, 200, -500, 500, -500, 500}, {}},
        // Circles: whole while their middle half lies inside, else the half
        // that keeps most of them inside.
        {"a circle inside", Circle(3, 100, 500, 0), {{1, 9, 1, 500, 100, 0, 0, 0, 0}}},
        {"a circle 50 inside the upper bound", Circle(1, 200, 500, 950), {{1, 7, 0, 500, 200, 0, 0, 950, 0}}},
        {"a circle 50 inside the lower bound", Circle(3, 200, 500, -950), {{1, 5, 1, 500, 200, 0, 0, -950, 0}}},
        {"a circle outside", Circle(3, 200, 500, 2000), {}},
    };
    for (const Case& c : cases) {
        FrameModel m = Windowed(-1000, 1000);
        const Part& p = c.part;
        m.AddPartInStrip(1, p.code, p.top, p.bottom, p.leftTop, p.rightTop, p.leftBottom, p.rightBottom, 0, 3);
        ExpectRows(m, c.rows, c.what);
    }
}

TEST(StripWindow, MiddleStripClosesTheColumnStripBandUp) {
    struct Case {
        const char* what;
        Part part;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        // The slab less the band: its two halves side by side.
        {"a slab across the band", {4, 0, 200, -3000, 3000, -3000, 3000}, {{1, 0, 1, 0, 200, 3000, 3000, -1500, -1500}}},
        {"a part left of the band", {4, 0, 200, -2800, -2000, -2800, -2000}, {{1, 0, 1, 0, 200, 800, 800, -1300, -1300}}},
        {"a part right of the band", {2, 0, 200, 2000, 2500, 2000, 2500}, {{1, 0, 0, 0, 200, 500, 500, 500, 500}}},
        {"a part inside the band", {4, 0, 200, -500, 500, -500, 500}, {}},
        {"a part into the band from the left", {4, 200, 500, -2500, -1000, -2500, -1000},
         {{1, 0, 1, 200, 500, 1000, 1000, -1000, -1000}}},
        {"a part into the band from the right", {4, 200, 500, 1000, 2500, 1000, 2500},
         {{1, 0, 1, 200, 500, 1000, 1000, 0, 0}}},
        {"flag 2: not in the middle strip", {8, 0, 200, -3000, 3000, -3000, 3000}, {}},
        // Circles keep their place beside the band's bound on their side.
        {"a circle left of the band", Circle(3, 100, 300, -2500), {{1, 9, 1, 300, 100, 0, 0, -1000, 0}}},
        {"a circle right of the band", Circle(1, 100, 300, 2000), {{1, 9, 0, 300, 100, 0, 0, 500, 0}}},
        {"a circle mostly inside the band", Circle(3, 100, 300, 1450), {}},
        {"a circle over the band's lower bound", Circle(3, 100, 300, -1520), {{1, 7, 1, 300, 100, 0, 0, -20, 0}}},
        {"a circle over the band's upper bound", Circle(3, 100, 300, 1540), {{1, 5, 1, 300, 100, 0, 0, 40, 0}}},
    };
    for (const Case& c : cases) {
        FrameModel m = Windowed(-kWide, kWide, -1500, 1500);
        const Part& p = c.part;
        m.AddPartInStrip(2, p.code, p.top, p.bottom, p.leftTop, p.rightTop, p.leftBottom, p.rightBottom, 1, 7);
        ExpectRows(m, c.rows, c.what);
        for (int r = 1; r <= m.sectionPartCount; ++r) EXPECT_EQ(m.sectionParts.Get(r, 10), 7.0f) << c.what;
    }

    // Without a band every part comes whole, a circle as a whole circle.
    FrameModel m = Windowed(-kWide, kWide, 0.05f, -0.05f);
    m.AddPartInStrip(2, 8, 0, 200, -3000, 3000, -2900, 2900, 0, 3);
    const Part c = Circle(7, 100, 300, 400);
    m.AddPartInStrip(2, c.code, c.top, c.bottom, c.leftTop, c.rightTop, c.leftBottom, c.rightBottom, 0, 3);
    ExpectRows(m, {{1, 0, 1, 0, 200, 6000, 5800, -3000, -2900}, {1, 9, 1, 300, 100, 0, 0, 400, 0}}, "no band");
}

TEST(StripWindow, EdgesClampedAndOrdinates) {
    float out = 0;
    FrameModel::LineOrdinateAt(100, 0, 300, 200, 50, &out);
    EXPECT_FLOAT_EQ(out, 150);
    FrameModel::LineOrdinateAt(100, 0, 300, 0.00005f, 50, &out);
    EXPECT_FLOAT_EQ(out, 100);
    float rA, rB, lA, lB;
    FrameModel::ClampPartEdges(-1000, 1000, 0, 100, &rA, &rB, &lA, &lB, 0, 200, -900, -1100, 900, 1300);
    EXPECT_FLOAT_EQ(lA, -900);
    EXPECT_FLOAT_EQ(lB, -1000);
    EXPECT_FLOAT_EQ(rA, 900);
    EXPECT_FLOAT_EQ(rB, 1000);
}

// ---------------------------------------------------------------- trapezoid strips

TEST(StripWindow, RowsRebuiltAsTrapezoidStrips) {
    // One rectangle comes back as it was.
    FrameModel one = Windowed(-kWide, kWide);
    one.AddSectionPart(4, 0, 200, -500, 500, -500, 500, 0, 3);
    float top = -1, bottom = -1;
    ASSERT_EQ(one.SplitPartsIntoStrips(&bottom, &top), 1);
    ExpectRows(one, {{1, 0, 1, 0, 200, 1000, 1000, -500, -500}}, "one rectangle");
    EXPECT_FLOAT_EQ(top, 0);
    EXPECT_FLOAT_EQ(bottom, 200);
    EXPECT_EQ(one.sectionParts.Get(1, 9), 0.0f);

    // A void inside the slab: the strips around it, top band first, right
    // to left; a half circle is carried after them and counts whole in the
    // depth extent.
    FrameModel holed = Windowed(-kWide, kWide);
    holed.AddSectionPart(4, 0, 200, -500, 500, -500, 500, 0, 3);
    holed.AddSectionPart(2, 50, 150, -100, 100, -100, 100, 2, 1);
    holed.AddSectionPart(3, 0, 250, 50, 5, 0, 5, 1, 1);
    ASSERT_EQ(holed.SplitPartsIntoStrips(&bottom, &top), 1);
    ExpectRows(holed,
               {{1, 0, 1, 0, 50, 1000, 1000, -500, -500},
                {1, 0, 1, 50, 150, 400, 400, 100, 100},
                {1, 0, 1, 50, 150, 400, 400, -500, -500},
                {1, 0, 1, 150, 200, 1000, 1000, -500, -500},
                {1, 5, 1, 250, 50, 0, 0, 0, 0}},
               "slab with a void");
    EXPECT_FLOAT_EQ(top, 0);
    EXPECT_FLOAT_EQ(bottom, 300);

    // A void partly outside the concrete: refused, the rows stay.
    FrameModel bad = Windowed(-kWide, kWide);
    bad.AddSectionPart(4, 0, 200, -500, 500, -500, 500, 0, 3);
    bad.AddSectionPart(2, 150, 250, -100, 100, -100, 100, 2, 1);
    top = bottom = -7;
    EXPECT_EQ(bad.SplitPartsIntoStrips(&bottom, &top), 0);
    EXPECT_EQ(bad.sectionPartCount, 2);
    EXPECT_EQ(top, -7);
    EXPECT_EQ(bottom, -7);
}

}  // namespace strip_window_test
