// The loads follow the spans: spans inserted and deleted through the
// container, cantilevers made and removed, span lengths edited in the spans
// grid. Frames are made from New Frame settings with their models built by
// the container; the loads stand in the Extra Dead Load case (case 2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "tests/input/loads/LoadsTestSupport.h"

namespace load_span_changes_test {

// Each test builds a frame through Make, writes loads straight into the case's tables with Put and
// PutPoint, edits the spans through the container or the grid, then reads the same rows back with
// Ends, Point and Count. Tables are indexed from 1, so a test knows a load by the order in which
// it was put, and a deleted load moves the later rows up. Frame and loads are shared through the
// fixture's document, which makes the order fixed: Make first, then loads, then the edit.
// References taken from Loads() are used across edits, which relies on the container changing its
// loads data set in place.
constexpr short kCase = 2;

// An end of a load: reference column and distance.
struct End {
    short column;
    float distance;
    // The comparison is member by member, so distances must match exactly, with no tolerance. The
    // expected distances are whole millimetres, which a float holds without rounding.
    friend bool operator==(const End&, const End&) = default;
};

// GoogleTest finds this through the namespace of End and prints a failed comparison as, for
// example, "6 + 1000" instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const End& e) { return os << e.column << " + " << e.distance; }

class LoadSpanChanges : public loadstest::NewFrameFixture {
protected:
    // Adds a load of a kind (1 line, 6 area, 7 panel) straight into the
    // case's table, as a file holds it.
    short Put(int kind, End left, End right) {
        InLoadsDataSet& l = Loads();
        // Rows start at 1, so the count after adding is also the index of the new row. With one
        // load present, r is 2 and the count becomes 2.
        const int r = l.loadCount.Get(kCase, kind) + 1;
        l.loadCount.At(kCase, kind) = static_cast<short>(r);
        auto grow = [&](auto& t) {
            // Row r needs an extent of at least r + 1, because index 0 is not used for a load. A
            // table that is already larger is left alone, so its rows are not cut off. The lambda
            // is generic because load and description tables have different element types.
            if (r + 1 >= t.GetExtent(1)) t.Resize(l.numOfLoadCases + 1, r + 1);
        };
        if (kind == 6) {
            grow(l.areaLoads);
            grow(l.areaLoadDescription);
            AreaLoadRecord& a = l.areaLoads.At(kCase, r);
            a = AreaLoadRecord{left.column, left.distance, 1000.0f, right.column, right.distance, 1000.0f, 2.0f};
        } else {
            // Line and panel loads share one record type, so one branch serves both. Any kind
            // other than 1 and 6 lands in the panel table, while the count goes up under the kind
            // that was passed.
            auto& t = kind == 1 ? l.lineLoads : l.panelLoads;
            grow(t);
            grow(kind == 1 ? l.lineLoadDescription : l.panelLoadDescription);
            t.At(kCase, r) = LineLoadRecord{left.column, left.distance, 2.0f, right.column, right.distance, 2.0f};
        }
        return static_cast<short>(r);
    }
    short PutPoint(End at, float length = 0.0f, bool moment = false) {
        InLoadsDataSet& l = Loads();
        const int kind = moment ? 3 : 2;
        // Point and moment loads also share a record type and differ in their tables and in the
        // count they use, 2 or 3.
        auto& t = moment ? l.momentLoads : l.pointLoads;
        auto& d = moment ? l.momentLoadDescription : l.pointLoadDescription;
        const int r = l.loadCount.Get(kCase, kind) + 1;
        l.loadCount.At(kCase, kind) = static_cast<short>(r);
        if (r + 1 >= t.GetExtent(1)) t.Resize(l.numOfLoadCases + 1, r + 1);
        if (r + 1 >= d.GetExtent(1)) d.Resize(l.numOfLoadCases + 1, r + 1);
        PointLoadRecord p;
        p.refColumn = at.column;
        p.distance = at.distance;
        p.load = 10.0f;
        p.loadLength = length;
        t.At(kCase, r) = p;
        return static_cast<short>(r);
    }
    std::pair<End, End> Ends(int kind, int row) {
        InLoadsDataSet& l = Loads();
        if (kind == 6) {
            const AreaLoadRecord a = l.areaLoads.Get(kCase, row);
            return {{a.leftRefColumn, a.leftDistance}, {a.rightRefColumn, a.rightDistance}};
        }
        const LineLoadRecord r = (kind == 1 ? l.lineLoads : l.panelLoads).Get(kCase, row);
        return {{r.leftRefColumn, r.leftDistance}, {r.rightRefColumn, r.rightDistance}};
    }
    End Point(int row, bool moment = false) {
        const PointLoadRecord p = (moment ? Loads().momentLoads : Loads().pointLoads).Get(kCase, row);
        return {p.refColumn, p.distance};
    }
    // Reading a row past the end of a load table gives a default record and no failure. A test
    // that expects a load to be gone must therefore check the count as well as the rows.
    int Count(int kind) { return Loads().loadCount.Get(kCase, kind); }
};

}  // namespace load_span_changes_test

using load_span_changes_test::End;
using load_span_changes_test::kCase;
using load_span_changes_test::LoadSpanChanges;
using loadstest::PlateFrame;

TEST_F(LoadSpanChanges, ThreeSpansInsertedBeforeSpanTwo) {
    Make(PlateFrame(3));
    // A load over span 2 keeps its left column (at the column) and covers
    // the new spans; loads wholly in span 3 of every kind move with it.
    Put(1, {2, 0.0f}, {3, 0.0f});
    for (int kind : {1, 6, 7}) Put(kind, {3, 1000.0f}, {3, 2000.0f});
    Put(1, {1, 500.0f}, {1, 1500.0f});  // before the insertion: unchanged
    // The first argument is the span to insert before, the second the number of spans. Column 3
    // becomes 3 + 3 = 6, while an end standing exactly at column 2 keeps its number.
    ASSERT_TRUE(doc.sets->InsertSpans(2, 3, 0, 0));
    EXPECT_EQ(Spans().numOfSpans, 6);
    EXPECT_EQ(Ends(1, 1), std::make_pair(End{2, 0.0f}, End{6, 0.0f}));
    EXPECT_EQ(Ends(1, 2), std::make_pair(End{6, 1000.0f}, End{6, 2000.0f}));
    EXPECT_EQ(Ends(6, 1), std::make_pair(End{6, 1000.0f}, End{6, 2000.0f}));
    // Panel row 1 is the New Frame's load over the whole frame.
    EXPECT_EQ(Ends(7, 1), std::make_pair(End{1, -200.0f}, End{7, 200.0f}));
    EXPECT_EQ(Ends(7, 2), std::make_pair(End{6, 1000.0f}, End{6, 2000.0f}));
    EXPECT_EQ(Ends(1, 3), std::make_pair(End{1, 500.0f}, End{1, 1500.0f}));
}

TEST_F(LoadSpanChanges, SpansAddedAfterTheLastSpan) {
    // Columns of no size: no end length beyond the end supports.
    Make(PlateFrame(3, 8000.0f, 0.0f));
    // Slot 4 is the piece beyond the last support of a three-span frame. It has to be zero here so
    // that column 4 is the very end of the frame.
    ASSERT_EQ(Spans().spanLength.Get(4), 0.0f);
    Put(1, {2, 1000.0f}, {4, 0.0f});
    Put(1, {2, 1000.0f}, {4, -1000.0f});
    ASSERT_TRUE(doc.sets->InsertSpans(4, 2, 0, 0));
    EXPECT_EQ(Ends(1, 1).second, (End{6, 0.0f}));
    // An end 1000 mm before column 4 lies inside span 3, so it does not stretch over the added
    // spans as the end at the column does.
    EXPECT_EQ(Ends(1, 2).second, (End{4, -1000.0f}));  // unchanged
}

TEST_F(LoadSpanChanges, ANewRightCantilever) {
    Make(PlateFrame(3, 8000.0f, 0.0f));
    Put(1, {3, 1000.0f}, {4, 0.0f});
    PutPoint({4, 0.0f});
    PutPoint({4, 0.0f}, 0.0f, true);
    // The last argument asks for a right cantilever and no ordinary span is added. The line load
    // that ended at the frame's end now runs to the tip, written as column 5 with distance 0,
    // while point and moment loads stay at the support.
    ASSERT_TRUE(doc.sets->InsertSpans(0, 0, 0, 1));
    ASSERT_EQ(Spans().rightCantilever, 1);
    EXPECT_EQ(Ends(1, 1).second, (End{5, 0.0f}));
    EXPECT_EQ(Point(1), (End{4, 0.0f}));
    EXPECT_EQ(Point(1, true), (End{4, 0.0f}));
}

TEST_F(LoadSpanChanges, PointsAtAColumnStayWithinTheTolerance) {
    Make(PlateFrame(3));
    PutPoint({3, 0.005f});
    PutPoint({3, 0.02f});
    ASSERT_TRUE(doc.sets->InsertSpans(3, 2, 0, 0));
    // 0.005 mm counts as standing at the column and keeps column 3. 0.02 mm counts as lying in the
    // span behind it and moves by the two inserted spans to column 5.
    EXPECT_EQ(Point(1).column, 3);
    EXPECT_EQ(Point(2).column, 5);
}

TEST_F(LoadSpanChanges, PanelAndLineLoadsHaveTheirOwnStartTolerance) {
    Make(PlateFrame(3));
    // 0.0005 mm is within the line load's tolerance but outside the panel load's. The line load
    // therefore grows over the new span, and the panel load moves as a whole.
    Put(1, {2, 0.0005f}, {2, 3000.0f});
    Put(7, {2, 0.0005f}, {2, 3000.0f});
    ASSERT_TRUE(doc.sets->InsertSpans(2, 1, 0, 0));
    EXPECT_EQ(Ends(1, 1).first.column, 2);   // rule 5: at the column
    EXPECT_EQ(Ends(1, 1).second.column, 3);
    // The panel load moves with both ends (the New Frame panel load of the
    // case is row 1).
    EXPECT_EQ(Ends(7, Count(7)).first.column, 3);
    EXPECT_EQ(Ends(7, Count(7)).second.column, 3);
}

TEST_F(LoadSpanChanges, SpanThreeOfFiveDeleted) {
    Make(PlateFrame(5));
    Put(1, {2, 1000.0f}, {4, 500.0f});
    Put(1, {3, 100.0f}, {3, 900.0f});
    Put(1, {2, 0.0f}, {3, 0.0f});
    PutPoint({3, -200.0f});
    PutPoint({4, -200.0f});
    const int lines = Count(1);
    // The first argument is the first span to go and the last one the number of spans. The line
    // load wholly inside span 3 goes with it, so old row 3 is read as row 2 below.
    ASSERT_TRUE(doc.sets->DeleteSpans(3, 1, 1));
    EXPECT_EQ(Spans().numOfSpans, 4);
    EXPECT_EQ(Count(1), lines - 1);
    EXPECT_EQ(Ends(1, 1), std::make_pair(End{2, 1000.0f}, End{3, 500.0f}));
    EXPECT_EQ(Ends(1, 2), std::make_pair(End{2, 0.0f}, End{3, 0.0f}));
    // The load in span 2 referred to column 3, which went; the one in span 3
    // is now in span 2.
    ASSERT_EQ(Count(2), 1);
    // The load stood 200 mm before column 4, in a span of 8000 mm. It is now measured from the
    // left column of its span: 8000 - 200 = 7800 from column 2.
    EXPECT_EQ(Point(1), (End{2, 7800.0f}));
}

TEST_F(LoadSpanChanges, SpansTwoToThreeOfFiveDeleted) {
    Make(PlateFrame(5));
    Put(1, {1, 500.0f}, {3, 200.0f});
    Put(1, {3, 200.0f}, {5, 0.0f});
    Put(1, {2, 0.0f}, {3, 0.0f});
    ASSERT_TRUE(doc.sets->DeleteSpans(2, 1, 2));
    EXPECT_EQ(Spans().numOfSpans, 3);
    // The right end lay 200 mm into deleted span 3, so it is cut back to column 2, where the
    // deleted stretch began. In the next row the left end is cut to the same place, and column 5
    // becomes 5 - 2 = 3.
    EXPECT_EQ(Ends(1, 1), std::make_pair(End{1, 500.0f}, End{2, 0.0f}));
    EXPECT_EQ(Ends(1, 2), std::make_pair(End{2, 0.0f}, End{3, 0.0f}));
    // The one that lay on span 2 has no length left.
    EXPECT_EQ(Count(1), 2);
}

TEST_F(LoadSpanChanges, ARightCantileverRemoved) {
    struct Case {
        float column;  // the end column: half of it is the remaining end length
        float remaining;
    };
    // Without columns (knife-edge supports) nothing remains.
    for (const Case c : {Case{0.0f, 0.0f}, Case{600.0f, 300.0f}}) {
        NewFrameSettings s = PlateFrame(3, 8000.0f, c.column);
        s.internalColumnLength = s.internalColumnWidth = c.column;
        if (c.column == 0.0f) s.heightAbove = s.heightBelow = 0.0f;
        s.rightCantilever = 1;
        s.cantileverLength = 2500.0f;
        Make(s);
        Put(1, {4, 1000.0f}, {4, 2000.0f});   // on the cantilever
        Put(1, {3, 4000.0f}, {4, 1000.0f});   // from span 3 onto it
        Put(1, {4, 1000.0f}, {4, 1200.0f});   // a short one on it
        Put(1, {4, 100.0f}, {4, 200.0f});     // within the first 300 mm
        // With three spans, slot 4 is the right cantilever. Deleting it leaves the half column
        // beyond the support as the end length.
        ASSERT_TRUE(doc.sets->DeleteSpans(4, 1, 1)) << c.column;
        ASSERT_EQ(Spans().rightCantilever, 0);
        ASSERT_FLOAT_EQ(Spans().spanLength.Get(4), c.remaining);
        if (c.remaining == 0.0f) {
            ASSERT_EQ(Count(1), 1);
            EXPECT_EQ(Ends(1, 1), std::make_pair(End{3, 4000.0f}, End{4, 0.0f}));
        } else {
            ASSERT_EQ(Count(1), 4);
            // With 300 mm left, a load lying beyond the new end is pushed back onto the remainder
            // with as much of its length as fits. The first is 1000 mm long and fills all 300 mm.
            // The third is 200 mm long and keeps its length, starting at 300 - 200 = 100. Column 5
            // with distance 0 is the new end.
            EXPECT_EQ(Ends(1, 1), std::make_pair(End{4, 0.0f}, End{5, 0.0f}));
            EXPECT_EQ(Ends(1, 2), std::make_pair(End{3, 4000.0f}, End{4, 300.0f}));
            EXPECT_EQ(Ends(1, 3), std::make_pair(End{4, 100.0f}, End{5, 0.0f}));
            EXPECT_EQ(Ends(1, 4), std::make_pair(End{4, 100.0f}, End{4, 200.0f}));
        }
    }
}

TEST_F(LoadSpanChanges, ALeftCantileverRemoved) {
    NewFrameSettings s = PlateFrame(3, 8000.0f, 600.0f);
    s.internalColumnLength = s.internalColumnWidth = 600.0f;
    s.leftCantilever = 1;
    s.cantileverLength = 2000.0f;
    Make(s);
    Put(1, {0, 500.0f}, {2, 0.0f});
    Put(1, {0, 1800.0f}, {1, 0.0f});
    // Slot 0 is the left cantilever, and distances from column 0 are measured from its tip, so
    // they change when it shortens from 2000 to 300 mm.
    ASSERT_TRUE(doc.sets->DeleteSpans(0, 1, 1));
    ASSERT_EQ(Spans().leftCantilever, 0);
    ASSERT_FLOAT_EQ(Spans().spanLength.Get(0), 300.0f);
    // This start was 1500 mm before column 1, further out than the 300 mm that remain, so it comes
    // to the new tip. The other start was 200 mm before column 1 and stays there, now 300 - 200 =
    // 100 from the tip.
    EXPECT_EQ(Ends(1, 1), std::make_pair(End{0, 0.0f}, End{2, 0.0f}));
    EXPECT_EQ(Ends(1, 2), std::make_pair(End{0, 100.0f}, End{1, 0.0f}));
}

TEST_F(LoadSpanChanges, MovingLoadLimitsAreRenumbered) {
    NewFrameSettings s = PlateFrame(5);
    s.leftCantilever = 1;
    Make(s);
    InLoadsDataSet& l = Loads();
    l.InsertLoadCase(-1, InLoadsDataSet::kLiveLoad);
    // The count is read after the insertion, so c is the number of the last case, taken here as
    // the one just added.
    const short c = l.numOfLoadCases;
    l.loadCaseInfo.At(c).loadDefinition = 3;
    l.movingLoadLimitExtent.At(c, 0) = 'Y';
    l.movingLoadLimitExtent.At(c, 1) = 'Y';
    l.movingLoadExtentColumn.At(c, 0) = 3;
    l.movingLoadExtentColumn.At(c, 1) = 5;
    ASSERT_TRUE(doc.sets->DeleteSpans(0, 1, 1));  // the left cantilever
    // Support columns keep their numbers when a left cantilever goes, because it is column 0.
    // Deleting span 2 then lowers both limits by one.
    EXPECT_EQ(l.movingLoadExtentColumn.Get(c, 1), 5);
    ASSERT_TRUE(doc.sets->DeleteSpans(2, 1, 1));
    EXPECT_EQ(l.movingLoadExtentColumn.Get(c, 1), 4);
    EXPECT_EQ(l.movingLoadExtentColumn.Get(c, 0), 2);
    // A limit inside spans 2 and 3 comes to their first column.
    l.movingLoadExtentColumn.At(c, 0) = 3;
    ASSERT_TRUE(doc.sets->DeleteSpans(2, 1, 2));
    EXPECT_EQ(l.movingLoadExtentColumn.Get(c, 0), 2);
}

TEST_F(LoadSpanChanges, DiagramPointsFollowTheSpanLength) {
    Make(PlateFrame(3, 6000.0f));
    InLoadsDataSet& l = Loads();
    l.loadCaseInfo.At(kCase).loadDefinition = 1;
    l.diagramPointCount.At(kCase, 2) = 4;
    // Four points need a third extent of 5, since points are also counted from 1.
    l.spanDiagramPoints.Resize(l.spanDiagramPoints.GetExtent(0), l.spanDiagramPoints.GetExtent(1), 5);
    const float at[4] = {0, 2000, 4000, 6000};
    for (int p = 1; p <= 4; ++p) l.spanDiagramPoints.At(kCase, 2, p) = DiagramPointRecord{at[p - 1], 10.0f * p};
    ASSERT_TRUE(EditSpanLength(2, 9000.0f));
    for (int p = 1; p <= 4; ++p) {
        // The locations scale with the length, 9000 / 6000 = 1.5, so 2000 becomes 3000 and 4000
        // becomes 6000. The moments keep their values.
        EXPECT_FLOAT_EQ(l.spanDiagramPoints.Get(kCase, 2, p).location, at[p - 1] * 1.5f) << p;
        EXPECT_FLOAT_EQ(l.spanDiagramPoints.Get(kCase, 2, p).moment, 10.0f * p);
    }
    // Inserted spans get their two points, deleted ones take theirs along.
    ASSERT_TRUE(doc.sets->InsertSpans(2, 2, 0, 0));
    EXPECT_EQ(l.diagramPointCount.Get(kCase, 2), 2);
    EXPECT_FLOAT_EQ(l.spanDiagramPoints.Get(kCase, 3, 2).location, 6000.0f);
    // The edited span was pushed from 2 to 4 by the two inserted spans and still has its four
    // points. After the deletion below it is span 2 again.
    EXPECT_EQ(l.diagramPointCount.Get(kCase, 4), 4);
    ASSERT_TRUE(doc.sets->DeleteSpans(2, 1, 2));
    EXPECT_EQ(l.diagramPointCount.Get(kCase, 2), 4);
    EXPECT_FLOAT_EQ(l.spanDiagramPoints.Get(kCase, 2, 4).location, 9000.0f);
}

TEST_F(LoadSpanChanges, APointLoadAtTheTipOfAResizedCantilever) {
    NewFrameSettings s = PlateFrame(3);
    s.rightCantilever = 1;
    s.cantileverLength = 1500.0f;
    Make(s);
    // The load is 600 mm long about its centre, so its edge is at 1200 + 300 = 1500, the tip. At
    // 2000 mm it keeps that edge at the tip, with its centre at 2000 - 300 = 1700.
    PutPoint({4, 1200.0f}, 600.0f);  // its edge at the tip
    ASSERT_TRUE(EditSpanLength(4, 2000.0f));
    EXPECT_EQ(Point(1), (End{4, 1700.0f}));
    EXPECT_FLOAT_EQ(Loads().pointLoads.Get(kCase, 1).loadLength, 600.0f);
    ASSERT_TRUE(EditSpanLength(4, 400.0f));
    // On shortening below the load's position, the load is not kept at its length with the edge at
    // the tip, which would give 100. It becomes a concentrated load at the tip, and its cell is
    // marked in the error colour.
    EXPECT_EQ(Point(1), (End{4, 400.0f}));
    EXPECT_FLOAT_EQ(Loads().pointLoads.Get(kCase, 1).loadLength, 0.0f);
    EXPECT_EQ(doc.sets->GetHighlightColour(99, 0, 4, kCase - 1, 0), kColourError);
}

TEST_F(LoadSpanChanges, TheLateralDistributionFollowsItsSpans) {
    Make(PlateFrame(5));
    InLoadsDataSet& l = Loads();
    // Each span gets its own value, 51 to 55, so the value read later tells which span it came
    // from.
    for (int s = 1; s <= 5; ++s) l.columnStripPercent.At(0, s, 2) = 50.0f + s;
    ASSERT_TRUE(doc.sets->DeleteSpans(2, 1, 2));
    EXPECT_FLOAT_EQ(l.columnStripPercent.Get(0, 1, 2), 51.0f);
    EXPECT_FLOAT_EQ(l.columnStripPercent.Get(0, 2, 2), 54.0f);
    EXPECT_FLOAT_EQ(l.columnStripPercent.Get(0, 3, 2), 55.0f);
    // Inserted spans take their defaults.
    ASSERT_TRUE(doc.sets->InsertSpans(2, 1, 0, 0));
    EXPECT_FLOAT_EQ(l.columnStripPercent.Get(0, 3, 2), 54.0f);
    // The default itself is not fixed here, only that the inserted span is not left at zero.
    EXPECT_NE(l.columnStripPercent.Get(0, 2, 2), 0.0f);
}

TEST_F(LoadSpanChanges, TheUsersLoadInTheSelfWeightCaseFollowsTheGeneratedRows) {
    Make(PlateFrame(3));
    InLoadsDataSet& l = Loads();
    short row = -1;
    ASSERT_GT(l.InsertPanelLoad(1, row, 2, 2, 1000.0f, 2000.0f, 7.0f, 7.0f), 0);
    ASSERT_TRUE(EditSpanLength(2, 9000.0f));
    // Index 0 of the count table gives the number of generated panel rows in the self-weight case.
    // The user's load must come right after them, and its value of 7 identifies it.
    const int generated = l.loadCount.Get(0, 7);
    ASSERT_EQ(l.loadCount.Get(1, 7), generated + 1);
    EXPECT_FLOAT_EQ(l.panelLoads.Get(1, generated + 1).leftLoad, 7.0f);
    ASSERT_TRUE(doc.sets->InsertSpans(2, 1, 0, 0));
    // The number is read again because the edit makes the generated rows anew. The check that it
    // is above zero keeps the test from passing with no generated rows at all.
    const int again = l.loadCount.Get(0, 7);
    ASSERT_GT(again, 0);
    ASSERT_EQ(l.loadCount.Get(1, 7), again + 1);
    EXPECT_EQ(l.panelLoads.Get(1, again + 1).leftRefColumn, 3);
}
