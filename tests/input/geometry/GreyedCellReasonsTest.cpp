// The greyed cells of the spans, drop panels and transverse beams pages say
// why they take no value (their tip and the status bar show it); a cell
// that takes a value gives no reason.
#include <gtest/gtest.h>

#include <string>

#include "platform/StringTable.h"
#include "tests/input/geometry/GeometryTestSupport.h"

using namespace geomtest;

namespace {

class GreyedCellReasons : public frametest::FrameFixture {};

const std::string kLeftEnd =
    "The left end takes only its length past the end support: \"Change to left cantilever\" gives it a section of its "
    "own.";
const std::string kRightEnd =
    "The right end takes only its length past the end support: \"Change to right cantilever\" gives it a section of "
    "its own.";
const std::string kNeedsDepth =
    "This support has no drop panel until its Drop Panel Depth is greater than the slab depth beside it.";
const std::string kNoSpan = "The frame ends at this support: there is no span on this side for the drop panel to reach into.";
const std::string kNotDeeper =
    "The drop panel is not deeper than the slab on this side of the support: it has no part on this side.";
const std::string kNoBeam = "This support has no transverse beam: choose band or beam as its Transverse Beam Type first.";

struct Case {
    int col, row;
    int state;
    const std::string* reason;  // none where the cell takes a value
};

void Check(CGridDataItem& item, int grid, const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(std::to_string(c->col) + "," + std::to_string(c->row));
        EXPECT_EQ(item.GetCellState(c->col, c->row, grid, 0, nullptr), c->state);
        EXPECT_EQ(item.GetDisabledReason(c->col, c->row, grid, 0), c->reason ? *c->reason : std::string());
    }
}

}  // namespace

TEST_F(GreyedCellReasons, TheSpansEndRowsWithoutTheirCantilever) {
    auto sets = MakeFrame(FlatPlate(3));
    InSpansDataSet& s = *sets->GetSpansDataSet();
    // Row 0 is the left end, row 4 the right end of the three spans.
    const Case plain[] = {{0, 0, 0, nullptr},   {1, 0, 2, &kLeftEnd},   {8, 0, 2, &kLeftEnd}, {1, 2, 0, nullptr},
                          {8, 2, 0, nullptr},   {0, 4, 0, nullptr},     {1, 4, 2, &kRightEnd}, {8, 4, 2, &kRightEnd}};
    Check(s, 1, std::begin(plain), std::end(plain));
    // With a cantilever at the left the row takes its whole section.
    NewFrameSettings withCantilever = FlatPlate(3);
    withCantilever.leftCantilever = 1;
    withCantilever.cantileverLength = 800.0f;
    auto cantilevered = MakeFrame(withCantilever);
    const Case left[] = {{1, 0, 0, nullptr}, {8, 0, 0, nullptr}, {1, 4, 2, &kRightEnd}};
    Check(*cantilevered->GetSpansDataSet(), 1, std::begin(left), std::end(left));
}

TEST_F(GreyedCellReasons, TheDropPanelsOfAFlatSlab) {
    NewFrameSettings slab = FlatPlate(3);
    slab.structuralSystem = 2;
    slab.dropPanelDepth = 300.0f;
    slab.dropPanelWidth = 2400.0f;
    slab.dropPanelLength = 2000.0f;
    slab.dropsAtEdgeColumns = 0;
    auto sets = MakeFrame(slab);
    InDropsDataSet& d = *sets->GetDropsDataSet();
    // Supports 1 and 4 (rows 0 and 3) have no drop; 2 has one both sides.
    const Case drops[] = {
        {0, 0, 0, nullptr},     {1, 0, 2, &kNeedsDepth}, {2, 0, 2, &kNoSpan},     {3, 0, 2, &kNeedsDepth},
        {9, 0, 2, &kNoSpan},    {11, 0, 2, &kNeedsDepth}, {13, 0, 2, &kNeedsDepth}, {3, 3, 2, &kNoSpan},
        {12, 3, 2, &kNoSpan},   {1, 1, 0, nullptr},      {2, 1, 0, nullptr},      {3, 1, 0, nullptr},
        {13, 1, 0, nullptr},
    };
    Check(d, 4, std::begin(drops), std::end(drops));
    // Support 2's drop made no deeper than the slab of the span on its
    // right: that side has no part, the left keeps its values.
    sets->GetSpansDataSet()->slabDepth.At(2) = 300.0f;
    const Case oneSide[] = {{3, 1, 2, &kNotDeeper}, {11, 1, 2, &kNotDeeper}, {12, 1, 2, &kNotDeeper},
                            {2, 1, 0, nullptr},     {9, 1, 0, nullptr},      {1, 1, 0, nullptr}};
    Check(d, 4, std::begin(oneSide), std::end(oneSide));
}

TEST_F(GreyedCellReasons, TheTransverseBeamsWithoutAType) {
    auto sets = MakeFrame(FlatPlate(3));
    InTransBeamsDataSet& t = *sets->GetTransBeamsDataSet();
    ASSERT_EQ(t.transverseType.Get(2), 0);
    const Case none[] = {{0, 1, 0, nullptr}, {1, 1, 2, &kNoBeam}, {3, 1, 2, &kNoBeam}, {7, 1, 2, &kNoBeam}};
    Check(t, 5, std::begin(none), std::end(none));
    // A band at support 2: its cells take values; an end support's outer
    // side follows the end length (read-only, not greyed).
    t.transverseType.At(2) = 1;
    t.transverseType.At(1) = 1;
    const Case band[] = {{1, 1, 0, nullptr}, {3, 1, 0, nullptr}, {7, 1, 0, nullptr}, {4, 0, 1, nullptr}};
    Check(t, 5, std::begin(band), std::end(band));
}

TEST_F(GreyedCellReasons, TheTextsAreTheProgramsOwn) {
    EXPECT_EQ(LoadStr(78862), kLeftEnd);
    EXPECT_EQ(LoadStr(78863), kRightEnd);
    EXPECT_EQ(LoadStr(78864), kNeedsDepth);
    EXPECT_EQ(LoadStr(78865), kNoSpan);
    EXPECT_EQ(LoadStr(78866), kNotDeeper);
    EXPECT_EQ(LoadStr(78867), kNoBeam);
}
