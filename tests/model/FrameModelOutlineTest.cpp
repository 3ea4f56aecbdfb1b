// The drawing data of the input model of frames made by File > New > Frame
// (the models built by the container): the member outline of the
// elevation and the plan, the columns and the support symbols, read
// through the model's outline readers.
//
// The frames: three spans of 8000 with a 250 slab, 8000 panels and 400
// square columns 3000 high above and below. The first support stands at
// x = 0, so the supports are at 0, 8000, 16000 and 24000, and the frame
// ends 200 (half the end column) beyond the end supports: at -200 and
// 24200.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "model/FrameModel.h"
#include "tests/input/loads/LoadsTestSupport.h"
#include "tests/model/OutlineSegments.h"

namespace frame_model_outline_test {

using outline_segments::Covered;
using outline_segments::Segment;
using outline_segments::Segments;
using outline_segments::StyleOf;

struct Symbol {
    float x = 0, y = 0, side = 0, width = 0, height = 0;
    int kind = 0;
};

std::vector<Symbol> Symbols(const FrameModel& m, int view) {
    std::vector<Symbol> out;
    Symbol s;
    for (int i = 0; m.GetSupportSymbol(view, i, &s.x, &s.y, &s.kind, &s.side, &s.width, &s.height); ++i) out.push_back(s);
    return out;
}

class FrameModelOutline : public loadstest::NewFrameFixture {};

// Columns above and below every support: their faces in the full
// elevation, cut at the edges of the elevation, their sides in the plan,
// and a hatched base at the far end of every column.
TEST_F(FrameModelOutline, AFlatPlateShowsItsColumnsAndASymbolAtEverySupport) {
    FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
    const FrameModel& m = *sets.GetFrameModel();
    // The slab: top at 0 and soffit at -250 along the whole frame, both end
    // faces drawn.
    for (float level : {0.0f, -250.0f}) EXPECT_FLOAT_EQ(Covered(m, 1, level, -200, 24200, 0), 24400.0f) << level;
    EXPECT_EQ(StyleOf(m, 1, -200, 0, -200, -250), 0);
    EXPECT_EQ(StyleOf(m, 1, 24200, 0, 24200, -250), 0);
    // No line across the slab at an inner support: the section is the same
    // on both sides.
    EXPECT_EQ(StyleOf(m, 1, 8000, 0, 8000, -250), -2);

    // Elevation extents: the slab's 250 with margins of
    // min(0.03 x max(250, 3000), 0.1 x 250) = 25 at the top and the
    // bottom, and a quarter of each for the break symbols.
    float top = 0, bottom = 0;
    m.GetExtents(1, &top, &bottom);
    EXPECT_FLOAT_EQ(top, 25.0f + 6.25f);
    EXPECT_FLOAT_EQ(bottom, -250.0f - 25.0f - 6.25f);
    // The full elevation reaches the column ends and their symbols, offset
    // 0.025 x (3000 + 3000) = 150 beyond them.
    m.GetExtents(0, &top, &bottom);
    EXPECT_FLOAT_EQ(top, 3150.0f);
    EXPECT_FLOAT_EQ(bottom, -3150.0f);

    // Support 2 at 8000: the column faces 200 either side.
    EXPECT_EQ(StyleOf(m, 0, 7800, 0, 7800, 3000), 0);
    EXPECT_EQ(StyleOf(m, 0, 7800, 3000, 8200, 3000), 0);
    EXPECT_EQ(StyleOf(m, 0, 8200, 3000, 8200, 0), 0);
    EXPECT_EQ(StyleOf(m, 0, 7800, -250, 7800, -3000), 0);
    EXPECT_EQ(StyleOf(m, 0, 7800, -3000, 8200, -3000), 0);
    // In the elevation the same faces stop at the view's edges, 25 beyond
    // the slab.
    EXPECT_EQ(StyleOf(m, 1, 7800, 0, 7800, 25), 0);
    EXPECT_EQ(StyleOf(m, 1, 8200, -250, 8200, -275), 0);
    EXPECT_EQ(StyleOf(m, 1, 7800, 3000, 8200, 3000), -2);
    // The plan: the column's four sides (style 4 above) and the slab's
    // edges at the half panel width, 4000. The column below (style 5) has
    // the same 400 x 400 and lies under the one above: its sides are not
    // drawn again.
    struct ColumnSides {
        int style, sides;
    };
    for (const ColumnSides c : {ColumnSides{4, 4}, ColumnSides{5, 0}}) {
        int sides = 0;
        for (const Segment& s : Segments(m, 2))
            if (s.style == c.style && std::min(s.x1, s.x2) >= 7799.5f && std::max(s.x1, s.x2) <= 8200.5f &&
                std::max(std::fabs(s.y1), std::fabs(s.y2)) <= 200.5f)
                ++sides;
        EXPECT_EQ(sides, c.sides) << c.style;
    }
    EXPECT_FLOAT_EQ(Covered(m, 2, 4000, -200, 24200, 0), 24400.0f);
    EXPECT_FLOAT_EQ(Covered(m, 2, -4000, -200, 24200, 0), 24400.0f);
    // Two design strips: the column strip's edges (style 3) a quarter of
    // the 8000 span either side of the centreline; no inner strip edges in
    // a slab.
    EXPECT_FLOAT_EQ(Covered(m, 2, 2000, -200, 24200, 3), 24400.0f);
    EXPECT_FLOAT_EQ(Covered(m, 2, -2000, -200, 24200, 3), 24400.0f);
    for (const Segment& s : Segments(m, 2)) EXPECT_NE(s.style, 2);

    // Full elevation: at every support a hatched base 1.5 x 400 wide on top
    // of the upper column and under the lower one (no pin base), whose
    // width is held to 0.15 x 3000 = 450.
    const std::vector<Symbol> full = Symbols(m, 0);
    ASSERT_EQ(full.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        const Symbol& above = full[static_cast<size_t>(2 * i)];
        const Symbol& below = full[static_cast<size_t>(2 * i + 1)];
        EXPECT_FLOAT_EQ(above.x, 8000.0f * i);
        EXPECT_FLOAT_EQ(above.y, 3000.0f);
        EXPECT_EQ(above.kind, 1);
        EXPECT_FLOAT_EQ(above.side, 0.0f);
        EXPECT_FLOAT_EQ(above.width, 600.0f);
        EXPECT_FLOAT_EQ(above.height, 150.0f);
        EXPECT_FLOAT_EQ(below.y, -3000.0f);
        EXPECT_EQ(below.kind, 1);
        EXPECT_FLOAT_EQ(below.side, 1.0f);
        EXPECT_FLOAT_EQ(below.width, 450.0f);
    }
    // Elevation: break lines where its edges cut the columns, as wide as
    // 1.5 x the column (the lower one measured at the cut).
    const std::vector<Symbol> cut = Symbols(m, 1);
    ASSERT_EQ(cut.size(), 8u);
    for (const Symbol& s : cut) {
        EXPECT_EQ(s.kind, 2);
        EXPECT_FLOAT_EQ(s.width, 600.0f);
        EXPECT_FLOAT_EQ(s.height, 0.25f * 25.0f);
        EXPECT_TRUE(s.y == 25.0f || s.y == -275.0f) << s.y;
    }
}

// Drop panels 2000 long and 2000 wide whose soffit lies 350 down: the drop
// runs 1000 into each span from a support (at the end supports from the
// frame's end), with its ends drawn across the slab's soffit and its long
// edges hidden under the slab in the plan.
TEST_F(FrameModelOutline, AFlatSlabShowsItsDropPanels) {
    FrameDataSets& sets = Make(loadstest::WithDrops(loadstest::PlateFrame(3, 8000.0f)));
    const FrameModel& m = *sets.GetFrameModel();
    for (float x : {1000.0f, 7000.0f, 9000.0f, 15000.0f, 17000.0f, 23000.0f})
        EXPECT_EQ(StyleOf(m, 1, x, -250, x, -350), 0) << x;
    EXPECT_FLOAT_EQ(Covered(m, 1, -350, -200, 24200, 0), 1200.0f + 2000.0f + 2000.0f + 1200.0f);
    // The slab's soffit runs on in front of the drops.
    EXPECT_FLOAT_EQ(Covered(m, 1, -250, -200, 24200, 0), 24400.0f);
    // Plan: the drop's sides at +-1000 hidden under the slab, its ends
    // across the width.
    EXPECT_FLOAT_EQ(Covered(m, 2, 1000, 7000, 9000, 1), 2000.0f);
    EXPECT_FLOAT_EQ(Covered(m, 2, -1000, 7000, 9000, 1), 2000.0f);
    EXPECT_NE(StyleOf(m, 2, 7000, -1000, 7000, 1000), -2);
    // The lower columns start at the drop's soffit.
    EXPECT_EQ(StyleOf(m, 0, 7800, -350, 7800, -3000), 0);
    float top = 0, bottom = 0;
    m.GetExtents(1, &top, &bottom);
    EXPECT_FLOAT_EQ(bottom, -350.0f - 35.0f - 8.75f);
}

// A beam 600 deep and 400 wide under every span: its soffit in the
// elevation, its sides hidden under the slab in the plan.
TEST_F(FrameModelOutline, ABeamFrameShowsTheBeamsDepth) {
    FrameDataSets& sets = Make(loadstest::OnBeams(loadstest::PlateFrame(3, 8000.0f), 6, 600.0f, 400.0f));
    const FrameModel& m = *sets.GetFrameModel();
    EXPECT_GT(Covered(m, 1, -600, 200, 7800, 0), 7599.0f);
    EXPECT_FLOAT_EQ(Covered(m, 1, -250, 200, 7800, 0), 7600.0f);
    EXPECT_GT(Covered(m, 2, 200, 200, 7800, 1), 7599.0f);
    EXPECT_GT(Covered(m, 2, -200, 200, 7800, 1), 7599.0f);
    float top = 0, bottom = 0;
    m.GetExtents(1, &top, &bottom);
    EXPECT_LT(bottom, -600.0f);
}

// A deeper slab in span 2 (300 against 250): the step at supports 2 and 3
// is drawn across the 50 of difference only.
TEST_F(FrameModelOutline, AStepInTheSlabIsDrawnAcrossTheDifference) {
    FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
    sets.GetSpansDataSet()->slabDepth.At(2) = 300.0f;
    sets.RebuildModels(0);
    const FrameModel& m = *sets.GetFrameModel();
    EXPECT_EQ(StyleOf(m, 1, 8000, -250, 8000, -300), 0);
    EXPECT_EQ(StyleOf(m, 1, 16000, -250, 16000, -300), 0);
    EXPECT_EQ(StyleOf(m, 1, 8000, 0, 8000, -250), -2);
    EXPECT_FLOAT_EQ(Covered(m, 1, -300, 8000, 16000, 0), 8000.0f);
}

// Only the input model is drawn; a model of another mode keeps empty
// lists.
TEST_F(FrameModelOutline, OnlyTheInputModelHasDrawingData) {
    FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
    const FrameModel& section = *sets.GetSectionModel();
    ASSERT_NE(section.GetMode(), 0);
    for (int v = 0; v < 3; ++v) EXPECT_TRUE(Segments(section, v).empty()) << v;
    EXPECT_TRUE(Symbols(section, 0).empty());
    // Views other than 0, 1 and 2 give nothing.
    const FrameModel& m = *sets.GetFrameModel();
    float top = 7, bottom = 7;
    m.GetExtents(3, &top, &bottom);
    EXPECT_EQ(top, 7.0f);
    EXPECT_EQ(bottom, 7.0f);
    EXPECT_TRUE(Segments(m, 3).empty());
    EXPECT_TRUE(Symbols(m, 2).empty());
}

// Supports without columns (heights 0): a pin under the soffit of every
// support in both elevations, one twentieth of the mean span (24000 / 20
// / 3 = 400) wide, standing off 0.1 x 250 = 25 in the full elevation and
// half of that in the elevation.
TEST_F(FrameModelOutline, KnifeEdgeSupportsGetPinsUnderTheSoffit) {
    NewFrameSettings settings = loadstest::PlateFrame(3, 8000.0f);
    settings.heightAbove = settings.heightBelow = 0.0f;
    settings.internalColumnWidth = settings.internalColumnLength = 0.0f;
    settings.edgeColumnWidth = settings.edgeColumnLength = 0.0f;
    FrameDataSets& sets = Make(settings);
    const FrameModel& m = *sets.GetFrameModel();
    for (int view : {0, 1}) {
        const std::vector<Symbol> pins = Symbols(m, view);
        ASSERT_EQ(pins.size(), 4u) << view;
        for (size_t i = 0; i < pins.size(); ++i) {
            EXPECT_FLOAT_EQ(pins[i].x, 8000.0f * static_cast<float>(i));
            EXPECT_FLOAT_EQ(pins[i].y, -250.0f);
            EXPECT_EQ(pins[i].kind, 0);
            EXPECT_FLOAT_EQ(pins[i].side, 1.0f);
            EXPECT_FLOAT_EQ(pins[i].width, 400.0f);
            EXPECT_FLOAT_EQ(pins[i].height, view == 0 ? 25.0f : 12.5f);
        }
    }
}

// A capital 300 deep under the 250 slab at support 2: its underside at
// depth 550 across the column's 400, its sides rising at 45 degrees from
// the column's faces (7800 and 8200) to the soffit 300 further out, at
// 7500 and 8500; the lower column starts at the capital's underside.
TEST_F(FrameModelOutline, AColumnCapitalIsDrawnUnderTheSlab) {
    FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
    sets.GetColumnsDataSet()->capitalDepth.At(2) = 300.0f;
    sets.RebuildModels(0);
    const FrameModel& m = *sets.GetFrameModel();
    EXPECT_EQ(StyleOf(m, 0, 7500, -250, 7800, -550), 0);
    EXPECT_EQ(StyleOf(m, 0, 7800, -550, 8200, -550), 0);
    EXPECT_EQ(StyleOf(m, 0, 8200, -550, 8500, -250), 0);
    EXPECT_EQ(StyleOf(m, 0, 7800, -550, 7800, -3000), 0);
    // The other supports have none.
    EXPECT_EQ(StyleOf(m, 0, 15800, -250, 15800, -3000), 0);
}

// A step of the Steps page: the slab's soffit 50 lower from 3000 past
// support 2 (x = 11000) to the frame's end; the step is drawn at 11000
// across the 50.
TEST_F(FrameModelOutline, AStepOfTheStepsPageIsDrawnWhereItIs) {
    FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
    InStepsDataSet& st = *sets.GetStepsDataSet();
    st.InsertStep(-1);
    const int s = st.numOfSteps;
    st.stepRecords.At(s).referenceColumn = 2;
    st.stepRecords.At(s).distance = 3000.0f;
    int row = -1;
    for (int r = 0; r <= st.lastVerticalRow.Get(s); ++r)
        if (st.verticalRows.Get(s, r).shapeKind == 0 && st.verticalAttributes.Get(s, r) == 1) row = r;
    ASSERT_GE(row, 0);
    StepAttributeRecord& bottom = st.verticalRows.At(s, row);
    bottom.stepThis = 'Y';
    bottom.stepSize = 50.0f;
    sets.RebuildModels(0);
    const FrameModel& m = *sets.GetFrameModel();
    EXPECT_EQ(StyleOf(m, 1, 11000, -250, 11000, -300), 0);
    EXPECT_FLOAT_EQ(Covered(m, 1, -250, -200, 24200, 0), 11200.0f);
    EXPECT_FLOAT_EQ(Covered(m, 1, -300, -200, 24200, 0), 13200.0f);
    // The lower columns past the step start at the deeper soffit.
    EXPECT_EQ(StyleOf(m, 0, 15800, -300, 15800, -3000), 0);
    EXPECT_EQ(StyleOf(m, 0, 7800, -250, 7800, -3000), 0);
}

// Where a covering band lies across a face 1000 wide (left edge 0, right
// edge 1000 at both ends): the codes of its left and its right edges.
TEST(FrameModelOutlineBands, BandEdgesAreClassifiedAgainstTheFace) {
    FrameOutlineRecord face;
    face.y[0] = face.y[2] = 0.0f;
    face.y[1] = face.y[3] = 1000.0f;
    struct Case {
        float band[2][2];  // [end][left, right]
        short left, right;
    };
    const Case cases[] = {
        {{{0, 1000}, {0, 1000}}, 0, 2},          // the whole face
        {{{-500, -100}, {-500, -100}}, 0, 0},    // wholly left of it
        {{{1100, 1500}, {1100, 1500}}, 2, 2},    // wholly right of it
        {{{200, 1200}, {300, 1200}}, 1, 2},      // left edge inside at both ends
        {{{-100, 600}, {400, 600}}, 3, 1},       // left of the face at the start, inside at the end
        {{{0.01f, 500}, {400, 500}}, 3, 1},      // 0.01 inside the left edge counts as left of it
        {{{-100, 999.99f}, {-100, 500}}, 0, 8},  // 0.01 inside the right edge counts as right of it
        {{{100, 1200}, {-100, 1200}}, 5, 2},     // inside at the start, left of it at the end
    };
    for (const Case& c : cases) {
        short left = -9, right = -9;
        FrameModel::ClassifyBandOnFace(&right, &left, face, c.band);
        EXPECT_EQ(left, c.left) << c.band[0][0] << " " << c.band[1][0];
        EXPECT_EQ(right, c.right) << c.band[0][1] << " " << c.band[1][1];
    }
}

// The overlap of two collinear stretches, by the parameters along them.
TEST(FrameModelOutlineBands, OverlapsOfTwoStretches) {
    struct Case {
        double lo, hi, otherLo, otherHi;
        short cls;
    };
    const Case cases[] = {
        {0, 1000, 0.05, 999.95, 9}, {0, 1000, 0, 1500, 5},  {0, 1000, 0, 600, 6},   {0, 1000, -200, 1000, 7},
        {0, 1000, 300, 1000, 8},    {0, 1000, 200, 600, 1}, {0, 1000, -200, 600, 2}, {0, 1000, 200, 1500, 3},
        {0, 1000, -200, 1500, 4},   {0, 1000, 1200, 1500, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameModel::ClassifyOverlap(c.lo, c.hi, c.otherLo, c.otherHi), c.cls) << c.otherLo << " " << c.otherHi;
}

}  // namespace frame_model_outline_test

namespace frame_model_edge_position_test {

// A traced piece from its coordinates: laterals for a top or bottom run,
// levels for a side run.
std::vector<FrameOutlinePoint> Piece(std::initializer_list<float> values, bool lateral) {
    std::vector<FrameOutlinePoint> out;
    for (float v : values) {
        FrameOutlinePoint p;
        (lateral ? p.lateral : p.level) = v;
        out.push_back(p);
    }
    return out;
}

// Where an element's key coordinate falls in a traced piece: the index
// after the segment that holds it, each segment taking its start and not
// its end, both moved 0.01 towards lower values; the search runs from the
// piece's end, so a piece that doubles back gives its later segment.
TEST(FindEdgeListPosition, TheSegmentHoldingTheValueFromThePiecesEnd) {
    struct Case {
        short edge;
        std::vector<FrameOutlinePoint> piece;
        float value;
        short expected;
    };
    const auto across = Piece({-1000.0f, -200.0f, 300.0f, 1000.0f}, true);
    const auto down = Piece({0.0f, -150.0f, -400.0f}, false);
    const Case cases[] = {
        // Top and bottom (edges 0 and 1) across the width.
        {0, across, -1000.0f, 1},    // -1000.01 <= -1000 < -200.01: segment 0
        {0, across, -200.005f, 2},   // past -200.01: segment 1
        {0, across, -200.02f, 1},    // still before -200.01: segment 0
        {1, across, 999.98f, 3},     // the last segment, below 999.99
        {1, across, 1000.0f, 0},     // the piece's end is no segment's
        {0, across, -2000.0f, 0},    // before the piece
        {0, Piece({0.0f, 500.0f, 100.0f, 600.0f}, true), 300.0f, 3},  // doubled back: the later segment
        // Sides (edges 2 and 3) down the levels.
        {2, down, -100.0f, 1},       // -150.01 < -100 <= -0.01
        {3, down, -0.01f, 1},        // a segment holds its start
        {2, down, 0.0f, 0},          // above the start moved down by 0.01
        {3, down, -150.012f, 2},     // -400.01 < -150.012 <= -150.01
        {2, down, -400.02f, 0},      // below the last segment
        // Pieces without a segment.
        {0, Piece({}, true), 0.0f, 0},
        {2, Piece({-5.0f}, false), -5.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameModel::FindEdgeListPosition(c.edge, c.piece, c.value), c.expected)
            << "edge " << c.edge << " value " << c.value;
}

}  // namespace frame_model_edge_position_test
