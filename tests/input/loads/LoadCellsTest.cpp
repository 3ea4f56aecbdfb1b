// The cell interface of the loads grids: owners, row counts, the columns
// each case type and definition shows, read-only rows, the validity of the
// line, panel and area load cells and what an accepted edit does.
#include <gtest/gtest.h>

#include <set>

#include "document/ColoredCellList.h"
#include "tests/input/loads/LoadsTestSupport.h"

using loadstest::LoadsFixture;

namespace load_cells_test {

// Builds a small frame, asks the loads data set about cells by field, record, grid and sub, and
// compares the answers with fixed tables. The cell interface counts records and subs from 0, while
// the arrays behind it count cases and loads from 1: record 0 of sub 0 is load 1 of case 1. Some
// tests add cases and loads through the insert methods, others write arrays and counts directly.
// The edit tests follow one order: get the cell pointer, write through it, ask whether the stored
// value is valid, then report the change.
class LoadCells : public LoadsFixture {
protected:
    // Asks about fields 0 to fields - 1, so the caller must pass the full column count: a hidden
    // column past it goes unnoticed. Comparing whole sets catches a column wrongly hidden as well
    // as one wrongly shown.
    std::set<int> Hidden(int grid, int sub, int fields) {
        std::set<int> hidden;
        for (int f = 0; f < fields; ++f)
            if (!Loads().IsFieldEnabled(f, grid, sub, nullptr)) hidden.insert(f);
        return hidden;
    }
    // Gives a typed pointer to the cell's value, so writing through it edits the value without any
    // check. It is null when the grid has no such cell; callers that dereference at once must name
    // an existing cell and its real type.
    template <class T>
    T* Cell(int grid, int field, int record, int sub) {
        CellValueRef ref;
        if (!Loads().GetCellValuePointer(ref, field, record, grid, sub, nullptr)) return nullptr;
        // The branches must be constexpr: a plain if would compile the three returns for every T,
        // and a float pointer does not convert to a short pointer.
        if constexpr (std::is_same_v<T, float>) return ref.AsFloat();
        else if constexpr (std::is_same_v<T, short>) return ref.AsShort();
        else return ref.AsText();
    }
};

}  // namespace load_cells_test

using load_cells_test::LoadCells;

TEST_F(LoadCells, OwnersRowCountsAndRowTitles) {
    MakeFrame({6000, 6000, 6000});
    InLoadsDataSet& loads = Loads();
    for (int g : {96, 97, 98, 99, 100, 101, 102, 103, 104, 201, 202, 203, 204}) EXPECT_EQ(loads.GetOwnerGridId(g), 9);
    for (int g : {9, 10, 11, 105, 267}) EXPECT_EQ(loads.GetOwnerGridId(g), -1);
    // Grid 204 holds one record whose fields are laid out as rows, which is why its row count
    // below is 1.
    EXPECT_FALSE(loads.IsRecordPerRow(204));
    EXPECT_TRUE(loads.IsRecordPerRow(96));

    // The frame already has a first case, so this live load becomes case 2, which is sub 1 in the
    // load grids. Grid 9 then counts two rows.
    AddCases({InLoadsDataSet::kLiveLoad});
    ASSERT_GT(AddLine(2, 1, 0, 1, 1, 1000, 1), 0);
    struct Case {
        int grid, sub, rows;
    };
    // Three spans give three rows in grid 11 and four in grid 101. The line load went into case 2,
    // so grid 96 has a row for sub 1 and none for sub 0. The rows of grid 105 are compared with
    // the stored combination count, and an unknown grid has no rows.
    const Case cases[] = {{9, 0, 2}, {11, 0, 3}, {96, 1, 1}, {96, 0, 0}, {97, 1, 0}, {101, 0, 4},
                          {204, 0, 1}, {105, 0, loads.combinationCount.Get(1)}, {1234, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(loads.GetRecordCount(c.grid, c.sub, nullptr), c.rows) << c.grid;
    EXPECT_TRUE(loads.IsGridEmpty(96, 96, 0, 0, 0));
    EXPECT_FALSE(loads.IsGridEmpty(96, 96, 1, 0, 0));
    // The titles hold an entry for both frame ends even without cantilevers: three spans give LE,
    // three numbers and RE, though grid 11 shows just three rows.
    ASSERT_EQ(loads.lateralRowTitles.GetExtent(0), 5);
    EXPECT_STREQ(loads.lateralRowTitles.Get(0).c_str(), "LE");
    EXPECT_STREQ(loads.lateralRowTitles.Get(2).c_str(), "2");
    EXPECT_STREQ(loads.lateralRowTitles.Get(4).c_str(), "RE");

    MakeFrame({6000}, 1000, 1000);
    // The result is dropped because the titles are what is wanted here. With cantilevers the ends
    // are called LC and RC and count as rows: one span and two cantilevers make 3.
    Loads().GetRecordCount(11, 0, nullptr);
    EXPECT_STREQ(Loads().lateralRowTitles.Get(0).c_str(), "LC");
    EXPECT_STREQ(Loads().lateralRowTitles.Get(2).c_str(), "RC");
    EXPECT_EQ(Loads().GetRecordCount(11, 0, nullptr), 3);

    // The span selector of the diagram grids.
    CellValueRef ref;
    // Field -1 with record -2 addresses the selector instead of a table cell. The pointer must be
    // the member itself, so that a choice made in the grid reaches the data set.
    EXPECT_TRUE(Loads().GetCellValuePointer(ref, -1, -2, 102, 0, nullptr));
    EXPECT_EQ(ref.AsInt(), &Loads().diagramSpan);
    EXPECT_FALSE(Loads().GetCellValuePointer(ref, -1, -2, 96, 0, nullptr));
}

TEST_F(LoadCells, ColumnsShownByCaseTypeAndDefinition) {
    MakeFrame({6000, 6000});
    AddCases({InLoadsDataSet::kExtraDead, InLoadsDataSet::kLiveLoad, InLoadsDataSet::kAlternateLive});
    InLoadsDataSet& loads = Loads();
    // Self Weight is case 1, so the three added cases are 2 to 4 and this one is sub 3 in the
    // table below.
    loads.loadCaseInfo.At(4).loadDefinition = 3;  // moving loads
    struct Case {
        int grid, sub, fields;
        std::set<int> hidden;
    };
    // The third number is how many columns to ask about, and the set lists those that must be
    // hidden. For grid 96, sub 1 hides 8 and 9, sub 2 shows 8 and sub 3 shows both.
    const Case cases[] = {
        // Self Weight and Extra Dead Load with applied loads: no reduction, no impact.
        {96, 0, 11, {2, 6, 8, 9}},
        {96, 1, 11, {2, 6, 8, 9}},
        {96, 2, 11, {2, 6, 9}},  // Live Load shows its reduction
        {96, 3, 11, {2, 6}},     // moving loads: impact factor and reduction too
        {97, 1, 9, {6, 7}},
        {97, 2, 9, {7}},
        {97, 3, 9, {}},
        {98, 1, 12, {2, 6, 9, 10}},
        {98, 3, 12, {2, 6}},
        {99, 1, 8, {2, 5, 6}},
        {99, 3, 8, {2}},
        {100, 1, 6, {3, 4}},
        {100, 2, 6, {4}},
        {201, 3, 11, {0, 1, 4, 5}},
        {203, 3, 8, {0, 1}},
        {105, 0, 6, {1, 2}},  // a reinforced frame has no prestress columns
        {106, 0, 5, {1}},
    };
    for (const Case& c : cases) EXPECT_EQ(Hidden(c.grid, c.sub, c.fields), c.hidden) << c.grid << "/" << c.sub;
    // The moving-load settings hide the extent rows that are not limited.
    EXPECT_FALSE(loads.IsFieldEnabled(-1, 204, 3, nullptr));
    EXPECT_FALSE(loads.IsFieldEnabled(4, 204, 3, nullptr));
    // Index 4 is the case and index 0 the first of its two limits. Switching it on opens rows 4
    // and 5, its column and distance; row 7 belongs to the second limit and stays hidden.
    loads.movingLoadLimitExtent.At(4, 0) = 'Y';
    EXPECT_TRUE(loads.IsFieldEnabled(4, 204, 3, nullptr));
    EXPECT_TRUE(loads.IsFieldEnabled(5, 204, 3, nullptr));
    EXPECT_FALSE(loads.IsFieldEnabled(7, 204, 3, nullptr));
}

TEST_F(LoadCells, SelfWeightRowsAndTheFirstCaseTypeAreReadOnly) {
    MakeFrame({6000, 6000});
    AddCases({InLoadsDataSet::kLiveLoad});
    InLoadsDataSet& loads = Loads();
    // Row 0 of the counts holds the generated loads, with line loads under 1 and panel loads under
    // 7. A count of 3 makes records 0 to 2 of grid 96 read-only and leaves record 3 free.
    loads.loadCount.At(0, 1) = 3;
    loads.loadCount.At(0, 7) = 1;
    // State 1 is read-only, 0 is editable and 3 is the answer for a cell that does not exist, such
    // as field 11 of grid 96 or any cell of grid 1234.
    EXPECT_EQ(loads.GetCellState(0, 0, 9, 0, nullptr), 1);
    EXPECT_EQ(loads.GetCellState(0, 1, 9, 0, nullptr), 0);
    for (int record : {0, 2}) {
        for (int field : {0, 3, 7, 9}) EXPECT_EQ(loads.GetCellState(field, record, 96, 0, nullptr), 1) << field;
        // The reduction factor in field 8 can still be edited on a generated row, as can field 10.
        EXPECT_EQ(loads.GetCellState(8, record, 96, 0, nullptr), 0);
        EXPECT_EQ(loads.GetCellState(10, record, 96, 0, nullptr), 0);
    }
    EXPECT_EQ(loads.GetCellState(0, 3, 96, 0, nullptr), 0);
    EXPECT_EQ(loads.GetCellState(0, 0, 96, 1, nullptr), 0);  // a Live Load case has no generated rows
    EXPECT_EQ(loads.GetCellState(11, 0, 96, 0, nullptr), 3);
    EXPECT_EQ(loads.GetCellState(5, 0, 97, 0, nullptr), 1);
    EXPECT_EQ(loads.GetCellState(6, 0, 97, 0, nullptr), 0);
    EXPECT_EQ(loads.GetCellState(0, 1, 97, 0, nullptr), 0);
    EXPECT_EQ(loads.GetCellState(0, 0, 98, 0, nullptr), 0);
    EXPECT_EQ(loads.GetCellState(0, 0, 1234, 0, nullptr), 3);
}

TEST_F(LoadCells, DistributedLoadCellsAreCheckedAsTheyAreFilledIn) {
    struct Edit {
        int grid, field;
        float value;
        bool valid;
    };
    struct Case {
        const char* what;
        LineLoadRecord start;  // the row before the edit (grids 96, 97)
        std::vector<Edit> edits;
    };
    // Fills in the two ends and their loads; the other members of the record keep their defaults.
    auto rec = [](short c1, float d1, float w1, short c2, float d2, float w2) {
        LineLoadRecord r;
        r.leftRefColumn = c1;
        r.leftDistance = d1;
        r.leftLoad = w1;
        r.rightRefColumn = c2;
        r.rightDistance = d2;
        r.rightLoad = w2;
        return r;
    };
    // Spans are 6000, so columns 1, 2 and 3 stand at 0, 6000 and 12000. With the right end at
    // 3000, a left distance of 2990 leaves exactly 10 mm and passes, while 2991 leaves 9 and
    // fails. Moving the left end to column 2 puts it at 6000, past the right end. In the all-zero
    // row the right end is still empty, so there is nothing to compare with.
    const Case cases[] = {
        {"a new row takes its left column first", rec(0, 0, 0, 0, 0, 0), {{96, 0, 1, true}, {97, 0, 2, true}}},
        {"left column: at least 100 mm", rec(1, 0, 5, 1, 3000, 5),
         {{96, 0, 1, true}, {96, 0, 2, false}, {97, 0, 2, false}}},
        {"left column: not before the frame", rec(1, 0, 5, 2, 3000, 5), {{96, 0, 0, false}}},
        {"left distance: at least 10 mm", rec(1, 0, 5, 1, 3000, 5),
         {{96, 1, 2990, true}, {96, 1, 2991, false}, {97, 1, 2991, false}}},
        {"right column: within the frame", rec(1, 0, 5, 1, 3000, 5),
         {{96, 4, 3, true}, {96, 4, 4, false}, {96, 4, 0, false}}},
        {"right distance: at least 10 mm", rec(1, 1000, 5, 1, 3000, 5),
         {{96, 5, 1010, true}, {96, 5, 1009, false}}},
        {"impact factor of line loads at least 1", rec(1, 0, 5, 1, 3000, 5),
         {{96, 9, 1.0f, true}, {96, 9, 0.9f, false}, {97, 7, 0.5f, true}}},
        {"gap and length", rec(1, 0, 5, 1, 3000, 5), {{96, 2, -1, false}, {96, 6, 0, false}, {96, 6, 1, true}}},
        {"outside the grid", rec(1, 0, 5, 1, 3000, 5), {{96, 11, 0, false}, {97, 9, 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Edit& e : c.edits) {
            SCOPED_TRACE(e.grid * 100 + e.field);
            // Rebuilt for each edit, since an edit overwrites the stored record and would
            // otherwise become the starting point of the next one.
            MakeFrame({6000, 6000});
            InLoadsDataSet& loads = Loads();
            // The records are written without the insert methods, so the arrays must first be
            // large enough for index 1, and the counts must be set by hand for the row to exist.
            loads.lineLoads.Resize(2, 2);
            loads.panelLoads.Resize(2, 2);
            loads.lineLoads.At(1, 1) = c.start;
            loads.panelLoads.At(1, 1) = c.start;
            loads.loadCount.At(1, 1) = 1;
            loads.loadCount.At(1, 7) = 1;
            CellValueRef ref;
            // Fields past the last column, 10 in grid 96 and 8 in grid 97, are asked about without
            // an edit, because the steps below require a cell to write to.
            if (e.field > 10 || (e.grid == 97 && e.field > 8)) {
                EXPECT_FALSE(loads.IsCellValueValid(e.field, 0, e.grid, 0, nullptr));
                continue;
            }
            ASSERT_TRUE(loads.GetCellValuePointer(ref, e.field, 0, e.grid, 0, nullptr));
            // The table keeps its values as float; the accessor that is not null tells which type
            // the cell has, and columns are converted to short.
            if (short* s = ref.AsShort()) *s = static_cast<short>(e.value);
            if (float* f = ref.AsFloat()) *f = e.value;
            // The validity check takes no new value: it judges what is already stored, so the
            // write has to come first.
            EXPECT_EQ(loads.IsCellValueValid(e.field, 0, e.grid, 0, nullptr), e.valid);
        }
    }
}

TEST_F(LoadCells, AreaLoadCellsAreCheckedOverTheirWidthsAndLoad) {
    MakeFrame({6000, 6000});
    InLoadsDataSet& loads = Loads();
    short row = -1;
    ASSERT_EQ(loads.InsertAreaLoad(1, row, 1, 1, 0, 3000, 0, 0, 0), 1);  // no widths, no load yet
    AreaLoadRecord& a = loads.areaLoads.At(1, 1);
    // Column 0 lies before this frame, which has no left cantilever. With the distance still 3000
    // the end counts as filled in and is refused; once both are 0 it counts as empty and is
    // accepted.
    a.rightRefColumn = 0;
    EXPECT_FALSE(loads.IsCellValueValid(4, 0, 98, 0, nullptr));  // the distance is filled in: checked
    a.rightDistance = 0.0f;
    EXPECT_TRUE(loads.IsCellValueValid(4, 0, 98, 0, nullptr));  // nothing to its right yet
    a.rightRefColumn = 1;
    a.rightDistance = 3000.0f;
    a.load = 4.0f;
    EXPECT_TRUE(loads.IsCellValueValid(4, 0, 98, 0, nullptr));
    // Both ends now refer to column 1, with the left one at 0, so the load would be 5 mm long.
    a.rightDistance = 5.0f;
    EXPECT_FALSE(loads.IsCellValueValid(5, 0, 98, 0, nullptr));
    a.rightDistance = 3000.0f;
    a.impactFactor = 0.5f;
    EXPECT_FALSE(loads.IsCellValueValid(10, 0, 98, 0, nullptr));
    // The impact factor is still 0.5 here, yet field 9 passes: the answer concerns the cell asked
    // about, not the whole row.
    EXPECT_TRUE(loads.IsCellValueValid(9, 0, 98, 0, nullptr));
    EXPECT_FALSE(loads.IsCellValueValid(12, 0, 98, 0, nullptr));
}

TEST_F(LoadCells, EndsBeyondTheFrameMoveToItsEndsAndAreHighlighted) {
    struct Case {
        const char* what;
        float left, right;  // cantilevers
        int grid, field;
        short column;
        float distance;
        short wantColumn;
        float wantDistance;
        bool moved;
    };
    // A distance runs from its reference column. Column 1 plus 7000 lies in span 2 and becomes
    // column 2 plus 1000, the same place, so nothing is marked. Column 2 plus 9000 is 15000; with
    // a 2000 cantilever the frame ends at 14000, so the end moves to column 3 plus 2000 and is
    // marked.
    const Case cases[] = {
        {"left end before the frame", 0, 0, 96, 1, 1, -500, 1, 0, true},
        {"left end on the frame", 0, 0, 96, 1, 1, 500, 1, 500, false},
        {"left end past its span is re-expressed", 0, 0, 96, 1, 1, 7000, 2, 1000, false},
        {"right end past the frame", 0, 0, 96, 5, 2, 7000, 3, 0, true},
        {"right end past a right cantilever", 0, 2000, 96, 5, 2, 9000, 3, 2000, true},
        {"right end in the stub past the last support", 0, 0, 98, 5, 2, 6000, 3, 0, false},
        {"panel right end past the frame", 0, 0, 97, 4, 2, 7000, 3, 0, true},
        {"area left end before a left cantilever", 1500, 0, 98, 0, 0, -1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFrame({6000, 6000}, c.left, c.right);
        InLoadsDataSet& loads = Loads();
        short row = -1;
        short added = 0;
        // The starting load runs from 100 in span 1 to 4000 in span 2, well inside the frame, so
        // the end edited below is the one that can move.
        if (c.grid == 96) added = AddLine(1, 1, 100, 2, 2, 4000, 2);
        if (c.grid == 97) added = loads.InsertPanelLoad(1, row, 1, 2, 100, 4000, 2, 2);
        if (c.grid == 98) added = loads.InsertAreaLoad(1, row, 1, 2, 100, 4000, 2, 1000, 1000);
        ASSERT_EQ(added, 1);
        // If it stayed, the rows that expect no move would find a highlight that the edit did not
        // cause.
        doc.sets->ClearHighlights(c.grid);  // the mark of the new row
        const bool left = c.field <= 1;
        // The right end's column and distance are fields 4 and 5 in grids 96 and 98, but 3 and 4
        // in grid 97.
        const int rightColumnField = c.grid == 97 ? 3 : 4;
        *Cell<short>(c.grid, left ? 0 : rightColumnField, 0, 0) = c.column;
        *Cell<float>(c.grid, left ? 1 : rightColumnField + 1, 0, 0) = c.distance;
        // An end outside the frame is accepted as a value; the change handler then puts it on the
        // frame. Refusing it here would leave the handler nothing to correct.
        ASSERT_TRUE(loads.IsCellValueValid(c.field, 0, c.grid, 0, nullptr));
        ASSERT_TRUE(loads.OnCellValueChanged(c.field, 0, 0, c.grid, 0, nullptr));
        EXPECT_EQ(*Cell<short>(c.grid, left ? 0 : rightColumnField, 0, 0), c.wantColumn);
        EXPECT_FLOAT_EQ(*Cell<float>(c.grid, left ? 1 : rightColumnField + 1, 0, 0), c.wantDistance);
        const int firstField = left ? 0 : rightColumnField;
        const uint32_t colour = doc.sets->GetHighlightColour(c.grid, 0, firstField, 0, 0);
        EXPECT_EQ(colour == MakeRgb(135, 206, 250), c.moved);
        // Column and distance are marked together, even when one of them kept its value: the first
        // row stays on column 1 and both cells are still highlighted.
        EXPECT_EQ(doc.sets->GetHighlightColour(c.grid, 0, firstField + 1, 0, 0) == MakeRgb(135, 206, 250), c.moved);
        // The case was recalculated.
        EXPECT_GT(loads.loadCount.Get(1, 8), 0);
    }
}

TEST_F(LoadCells, TheBeamShareColumnOfTheLateralDistribution) {
    struct Case {
        const char* what;
        short strips, memberType;
        float beamDepth;  // of span 2 (the slab is 200 deep)
        bool shown;
    };
    // The depth counts when it exceeds the slab's 200 or is negative, as for an upturn beam; 200
    // itself is not enough. Strips and member type must allow it too.
    const Case cases[] = {
        {"two-way strips, a beam below the slab", 2, 1, 500, true},
        {"two-way strips, an upturn beam", 2, 1, -300, true},
        {"two-way strips, a beam no deeper than the slab", 2, 1, 200, false},
        {"one strip", 1, 1, 500, false},
        {"a slab", 2, 0, 500, false},
    };
    for (const Case& c : cases) {
        MakeFrame({6000, 6000});
        General().numOfStrips = c.strips;
        General().memberType = c.memberType;
        // Changing span 2 alone is enough to show the column for the whole grid, while span 1
        // keeps its depth.
        doc.sets->GetBeamsDataSet()->beamDepth.At(2) = c.beamDepth;
        EXPECT_EQ(Loads().IsFieldEnabled(3, 11, 0, nullptr), c.shown) << c.what;
        EXPECT_TRUE(Loads().IsFieldEnabled(2, 11, 0, nullptr)) << c.what;
    }
}
