// The greyed cells of the general, spans, beams, columns, drop panels and
// transverse beams pages say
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
const std::string kLoadShare =
    "The column strip's share of the load is given for a prestressed frame of column and middle strips (Strip Type "
    "\"Two way\") only.";
const std::string kNoPattern = "A frame of one span or cantilever has no other span to pattern its live load on.";
const std::string kNotAColumn = "This support is not a column: choose Column as its Support Type to give it a column.";
const std::string kRectangular =
    "This column is rectangular (it has a width or a length): clear them to give it a diameter instead.";
const std::string kRound = "This column is round (it has a diameter): clear the diameter to give it a width and a length instead.";
const std::string kNoColumnBelow = "This support has no column below: give its Column Height below first.";
const std::string kNoColumn = "This support has no column above or below: give a column height first.";
const std::string kNoPunching = "Tick Punching Shear Check required to give the transverse values of the punching check.";
const std::string kNoLeftZone =
    "This span has no left effective flange width zone: give its Length of Left Effective Flange Width Zone first.";
const std::string kNoRightZone =
    "This span has no right effective flange width zone: give its Length of Right Effective Flange Width Zone first.";
const std::string kLeftEndLength =
    "At the frame's left end the transverse beam runs to the end of the slab: its width on this side is the left "
    "end's length past the support (the Span Length of the Spans page's \"LE\" row).";
const std::string kRightEndLength =
    "At the frame's right end the transverse beam runs to the end of the slab: its width on this side is the right "
    "end's length past the support (the Span Length of the Spans page's \"RE\" row).";
const std::string kToTheFreeEdge =
    "In an external panel (Panel Type \"External\" on the General page) the drop panel runs to the slab's free edge "
    "on this side: its width here is the support's External Edge Distance on the Spans page.";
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

// A flat slab of three spans with drop panels 300 deep, 2400 wide and 2000
// long.
NewFrameSettings FlatSlab() {
    NewFrameSettings slab = FlatPlate(3);
    slab.structuralSystem = 2;
    slab.dropPanelDepth = 300.0f;
    slab.dropPanelWidth = 2400.0f;
    slab.dropPanelLength = 2000.0f;
    return slab;
}

// A box of a grid ticked or cleared, as the grid view stores and reports it.
void TypeBox(CGridDataItem& item, int gridId, int col, int row, char value) {
    CellValueRef ref;
    ASSERT_TRUE(item.GetCellValuePointer(ref, col, row, gridId, 0, nullptr));
    ASSERT_NE(ref.AsChar(), nullptr);
    *ref.AsChar() = value;
    item.OnCellValueChanged(col, row, 0, gridId, 0, nullptr);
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
    NewFrameSettings slab = FlatSlab();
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
    frametest::TypeNumber(*sets->GetSpansDataSet(), 1, 1, 2, 300.0f);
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
    // Bands at supports 1, 2 and 4: their cells take values; an end
    // support's outer side follows the end length (held read-only) and
    // says so, its inner side takes a value.
    frametest::TypeNumber(t, 5, 0, 1, 1.0f);
    frametest::TypeNumber(t, 5, 0, 0, 1.0f);
    frametest::TypeNumber(t, 5, 0, 3, 1.0f);
    ASSERT_EQ(t.transverseType.Get(2), 1);
    const Case band[] = {{1, 1, 0, nullptr},       {3, 1, 0, nullptr},       {7, 1, 0, nullptr},
                         {4, 0, 1, &kLeftEndLength}, {5, 0, 1, &kLeftEndLength}, {6, 0, 0, nullptr},
                         {6, 3, 1, &kRightEndLength}, {7, 3, 1, &kRightEndLength}, {4, 3, 0, nullptr}};
    Check(t, 5, std::begin(band), std::end(band));
    // With a left cantilever the first support's outer side is a side of
    // its own.
    NewFrameSettings withCantilever = FlatPlate(3);
    withCantilever.leftCantilever = 1;
    auto cantilevered = MakeFrame(withCantilever);
    InTransBeamsDataSet& c = *cantilevered->GetTransBeamsDataSet();
    frametest::TypeNumber(c, 5, 0, 0, 1.0f);
    const Case outer[] = {{4, 0, 0, nullptr}, {5, 0, 0, nullptr}};
    Check(c, 5, std::begin(outer), std::end(outer));
}

TEST_F(GreyedCellReasons, AnExternalPanelsDropRunsToTheFreeEdge) {
    NewFrameSettings slab = FlatSlab();
    slab.externalPanel = 1;
    auto sets = MakeFrame(slab);
    ASSERT_EQ(sets->GetGeneralDataSet()->panelType, 1);
    InDropsDataSet& d = *sets->GetDropsDataSet();
    // Support 2 (row 1) has its drop: the left widths run to the edge.
    const Case external[] = {{5, 1, 1, &kToTheFreeEdge}, {6, 1, 1, &kToTheFreeEdge}, {7, 1, 0, nullptr},
                             {8, 1, 0, nullptr},          {1, 1, 0, nullptr}};
    Check(d, 4, std::begin(external), std::end(external));
    // An internal panel's drop takes both widths.
    frametest::TypeNumber(*sets->GetGeneralDataSet(), 0, 0, 8, 0.0f);
    ASSERT_EQ(sets->GetGeneralDataSet()->panelType, 0);
    const Case internal[] = {{5, 1, 0, nullptr}, {6, 1, 0, nullptr}};
    Check(d, 4, std::begin(internal), std::end(internal));
}

TEST_F(GreyedCellReasons, TheGeneralRowsOfLoadShareAndPattern) {
    // A prestressed frame of two way strips shares its load: the row takes
    // a value; a reinforced one does not.
    NewFrameSettings prestressed = FlatPlate(3);
    prestressed.prestressed = 1;
    auto pt = MakeFrame(prestressed);
    InGeneralDataSet& g = *pt->GetGeneralDataSet();
    ASSERT_EQ(g.numOfStrips, -2);
    const Case shared[] = {{0, 10, 0, nullptr}, {0, 21, 0, nullptr}, {0, 4, 0, nullptr}};
    Check(g, 0, std::begin(shared), std::end(shared));
    auto rc = MakeFrame(FlatPlate(3));
    InGeneralDataSet& r = *rc->GetGeneralDataSet();
    ASSERT_EQ(r.numOfStrips, 2);
    const Case reinforced[] = {{0, 10, 2, &kLoadShare}};
    Check(r, 0, std::begin(reinforced), std::end(reinforced));
    // One span with the pattern off has nothing to pattern.
    auto one = MakeFrame(FlatPlate(1));
    InGeneralDataSet& o = *one->GetGeneralDataSet();
    ASSERT_EQ(o.patternLiveLoad, 'N');
    const Case single[] = {{0, 21, 2, &kNoPattern}};
    Check(o, 0, std::begin(single), std::end(single));
}

TEST_F(GreyedCellReasons, TheColumnsOfEachSupportKind) {
    auto sets = MakeFrame(FlatPlate(3));
    InColumnsDataSet& c = *sets->GetColumnsDataSet();
    // Support 2 (row 1): a rectangular column above and below.
    ASSERT_EQ(c.supportType.Get(2), 2);
    ASSERT_GT(c.columnWidth.Get(2, 1), 0.0f);
    const Case rectangular[] = {{2, 1, 0, nullptr},     {3, 1, 2, &kRectangular}, {4, 1, 0, nullptr},
                                {7, 1, 2, &kRectangular}, {12, 1, 0, nullptr},    {16, 1, 0, nullptr},
                                {17, 1, 0, nullptr}};
    Check(c, 2, std::begin(rectangular), std::end(rectangular));
    // The width and the length above cleared, a diameter typed there makes
    // the column above round.
    frametest::TypeNumber(c, 2, 4, 1, 0.0f);
    frametest::TypeNumber(c, 2, 5, 1, 0.0f);
    ASSERT_EQ(c.GetCellState(3, 1, 2, 0, nullptr), 0);
    frametest::TypeNumber(c, 2, 3, 1, 450.0f);
    const Case round[] = {{3, 1, 0, nullptr}, {4, 1, 2, &kRound}, {5, 1, 2, &kRound}, {8, 1, 0, nullptr}};
    Check(c, 2, std::begin(round), std::end(round));
    // No punching check: its transverse values wait for the tick.
    TypeBox(c, 2, 16, 1, 'N');
    const Case unchecked[] = {{17, 1, 2, &kNoPunching}, {19, 1, 2, &kNoPunching}};
    Check(c, 2, std::begin(unchecked), std::end(unchecked));
    // No column below: no pin base there; no column at all: nothing of a column.
    frametest::TypeNumber(c, 2, 6, 1, 0.0f);
    const Case noneBelow[] = {{12, 1, 2, &kNoColumnBelow}, {13, 1, 0, nullptr}};
    Check(c, 2, std::begin(noneBelow), std::end(noneBelow));
    frametest::TypeNumber(c, 2, 2, 1, 0.0f);
    const Case noColumn[] = {{13, 1, 2, &kNoColumn}, {16, 1, 2, &kNoColumn}, {18, 1, 2, &kNoColumn}};
    Check(c, 2, std::begin(noColumn), std::end(noColumn));
    // A knife-edge support chosen: it takes no column heights nor sizes.
    frametest::TypeNumber(c, 2, 1, 2, 0.0f);
    ASSERT_EQ(c.supportType.Get(3), 0);
    const Case knifeEdge[] = {{2, 2, 2, &kNotAColumn}, {3, 2, 2, &kNotAColumn}, {4, 2, 2, &kNotAColumn},
                              {6, 2, 2, &kNotAColumn}, {12, 2, 2, &kNotAColumn}, {17, 2, 2, &kNotAColumn}};
    Check(c, 2, std::begin(knifeEdge), std::end(knifeEdge));
}

TEST_F(GreyedCellReasons, TheTextsAreTheProgramsOwn) {
    EXPECT_EQ(LoadStr(78862), kLeftEnd);
    EXPECT_EQ(LoadStr(78863), kRightEnd);
    EXPECT_EQ(LoadStr(78864), kNeedsDepth);
    EXPECT_EQ(LoadStr(78865), kNoSpan);
    EXPECT_EQ(LoadStr(78866), kNotDeeper);
    EXPECT_EQ(LoadStr(78867), kNoBeam);
    EXPECT_EQ(LoadStr(78868), kLoadShare);
    EXPECT_EQ(LoadStr(78869), kNoPattern);
    EXPECT_EQ(LoadStr(78870), kNotAColumn);
    EXPECT_EQ(LoadStr(78871), kRectangular);
    EXPECT_EQ(LoadStr(78872), kRound);
    EXPECT_EQ(LoadStr(78873), kNoColumnBelow);
    EXPECT_EQ(LoadStr(78874), kNoColumn);
    EXPECT_EQ(LoadStr(78875), kNoPunching);
}

TEST_F(GreyedCellReasons, TheBeamsFlangeZoneWidthsWithoutALength) {
    NewFrameSettings tBeam = FlatPlate(3);
    tBeam.structuralSystem = 6;
    tBeam.beamDepth = 600.0f;
    tBeam.beamTopWidth = tBeam.beamSoffitWidth = 400.0f;
    auto sets = MakeFrame(tBeam);
    InBeamsDataSet& b = *sets->GetBeamsDataSet();
    // The page's detailed view, as its button shows it.
    if (b.detailView == 0) b.ToggleDetailView();
    ASSERT_NE(b.detailView, 0);
    // The view gives every span its zones; the first span's right zone and
    // the second's left one made of no length.
    const int row = b.SpanIndexToRecord(1);
    for (int r = row; r <= row + 2; ++r) {
        ASSERT_GT(b.leftFlangeZoneLength.Get(b.RecordToSpanIndex(r)), 0.0f) << r;
        ASSERT_GT(b.rightFlangeZoneLength.Get(b.RecordToSpanIndex(r)), 0.0f) << r;
    }
    frametest::TypeNumber(b, 3, 7, row, 0.0f);
    frametest::TypeNumber(b, 3, 4, row + 1, 0.0f);
    const Case zones[] = {{4, row, 0, nullptr},     {5, row, 0, nullptr},       {7, row, 0, nullptr},
                          {8, row, 2, &kNoRightZone}, {5, row + 1, 2, &kNoLeftZone}, {8, row + 1, 0, nullptr},
                          {5, row + 2, 0, nullptr}, {6, row, 0, nullptr}};
    Check(b, 3, std::begin(zones), std::end(zones));
    // The right zone given a length again: its width takes a value.
    frametest::TypeNumber(b, 3, 7, row, 1200.0f);
    const Case again[] = {{8, row, 0, nullptr}, {5, row + 1, 2, &kNoLeftZone}};
    Check(b, 3, std::begin(again), std::end(again));
}
