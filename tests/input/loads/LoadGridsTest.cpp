// The load grids through the cell protocol as the grid view uses it: the
// point, moment, diagram, envelope and moving-load grids, the load-case
// grid with its type and definition rules and the Wind Load dialog, the
// lateral-distribution and combination grids, and the clearing of a case's
// factors. Frames are made from New Frame settings (cases 1 Self Weight,
// 2 Extra Dead Load, 3 Live Load).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/loads/LoadsDialogs.h"
#include "tests/input/loads/LoadsTestSupport.h"

namespace load_grids_test {

class LoadGrids : public loadstest::NewFrameFixture {
protected:
    void SetUp() override {
        NewFrameFixture::SetUp();
        // The headless answers, whatever an earlier test installed.
        loadsdlg::SetDialogs(nullptr);
        loadsdlg::DefaultHeadlessDialogs().Reset();
        Make(loadstest::LoadedPlate());
    }
    void TearDown() override {
        loadsdlg::DefaultHeadlessDialogs().Reset();
        NewFrameFixture::TearDown();
    }
    // A load factor of the frame's design code (item 23): grid 23 the
    // ultimate factors, grid 130 the partial factors.
    float& CodeFactor(int grid, int record, int field) {
        CGridDataItem* item = doc.sets->GetItem(23, 0);
        CellValueRef ref;
        if (!item || !item->GetCellValuePointer(ref, field, record, grid, 0, nullptr) || !ref.AsFloat())
            throw std::runtime_error("no such load factor");
        return *ref.AsFloat();
    }
    // A typed value into a cell of a load grid of case c (1-based).
    template <class T>
    bool Type(int grid, int row, int col, T value, int c = 2) {
        return Edit(Loads(), col, row, grid, value, c - 1);
    }
    int State(int grid, int row, int col, int c = 2) { return Loads().GetCellState(col, row, grid, c - 1, nullptr); }
    short AddPoint(short c, short column, float distance, float length = 0.0f) {
        short row = -1;
        return Loads().InsertPointLoad(c, row, column, distance, 10.0f, length);
    }
};

}  // namespace load_grids_test

using load_grids_test::LoadGrids;

// ------------------------------------------------------------ point and moment loads

TEST_F(LoadGrids, PointAndMomentLoadsStayOnTheFrame) {
    InLoadsDataSet& l = Loads();
    ASSERT_EQ(AddPoint(2, 1, 3000.0f), 1);
    // Span 0 is the 200 mm end length beyond support 1: a load 1000 mm
    // long centred 400 mm from its start reaches 100 mm off the frame.
    struct Case {
        int field;
        float value;
        bool valid;
    };
    const Case pointCases[] = {
        {4, 1000.0f, true},  {0, 0.0f, false}, {4, -1.0f, false}, {6, 0.9f, false}, {6, 1.0f, true},
        {2, -5.0f, false},   {2, 0.0f, true},  {3, 0.0f, true},   {5, 0.3f, true},
    };
    for (const Case& c : pointCases) {
        PointLoadRecord& p = l.pointLoads.At(2, 1);
        p = PointLoadRecord{};
        p.refColumn = 0;
        p.distance = 500.0f;
        p.loadLength = 1000.0f;
        if (c.field == 0) {
            p.distance = 400.0f;
            EXPECT_FALSE(Type(99, 0, 0, short(0))) << "at 400";
            continue;
        }
        const bool ok = c.field == 0 ? Type(99, 0, 0, short(c.value)) : Type(99, 0, c.field, c.value);
        EXPECT_EQ(ok, c.valid) << c.field << " " << c.value;
    }
    // A distance beyond its span moves to the next column.
    l.pointLoads.At(2, 1) = PointLoadRecord{};
    l.pointLoads.At(2, 1).refColumn = 1;
    EXPECT_TRUE(Type(99, 0, 1, 7000.0f));
    EXPECT_EQ(l.pointLoads.Get(2, 1).refColumn, 2);
    EXPECT_FLOAT_EQ(l.pointLoads.Get(2, 1).distance, 1000.0f);
    EXPECT_TRUE(doc.sets->NeedsUpdate(99));
    // A moment may stand at the frame's very ends; its impact factor is free.
    short row = -1;
    l.loadCount.At(2, 3) = 1;
    l.momentLoads.Resize(l.numOfLoadCases + 1, 2);
    l.momentLoadDescription.Resize(l.numOfLoadCases + 1, 2);
    (void)row;
    l.momentLoads.At(2, 1) = PointLoadRecord{};
    l.momentLoads.At(2, 1).refColumn = 0;
    EXPECT_TRUE(Type(100, 0, 1, 0.0f));
    EXPECT_FALSE(Type(100, 0, 1, -0.5f));
    l.momentLoads.At(2, 1).refColumn = 4;
    EXPECT_TRUE(Type(100, 0, 1, 200.0f));
    EXPECT_FALSE(Type(100, 0, 1, 201.0f));
    EXPECT_TRUE(Type(100, 0, 4, 0.5f));
    EXPECT_FALSE(Loads().IsCellValueValid(6, 0, 100, 1, nullptr));
    EXPECT_EQ(State(99, 0, 3), 0);
    // A row the table does not hold has no cell, and nothing written
    // reaches a later row.
    CellValueRef ref;
    EXPECT_FALSE(l.GetCellValuePointer(ref, 3, 5, 99, 1, nullptr));
    EXPECT_FALSE(l.GetCellValuePointer(ref, 3, 0, 99, 40, nullptr));
}

// ------------------------------------------------------------ diagrams and envelopes

TEST_F(LoadGrids, TwoDiagramPointsTakeTheShearFromTheirMoments) {
    InLoadsDataSet& l = Loads();
    ASSERT_TRUE(Type(9, 1, 1, short(1), 1));  // case 2 becomes a diagram
    EXPECT_EQ(l.loadCaseInfo.Get(2).loadDefinition, 1);
    l.diagramSpan = 2;
    ASSERT_EQ(l.diagramPointCount.Get(2, 2), 2);
    EXPECT_EQ(State(102, 0, 0), 1);
    EXPECT_EQ(State(102, 1, 0), 1);
    EXPECT_EQ(State(102, 0, 1), 0);
    EXPECT_EQ(State(102, 0, 5), 3);
    EXPECT_TRUE(Type(102, 0, 1, 100.0f));
    EXPECT_TRUE(Type(102, 1, 1, 40.0f));
    EXPECT_FLOAT_EQ(l.spanDiagramPoints.Get(2, 2, 1).shear, 10.0f);
    EXPECT_FLOAT_EQ(l.spanDiagramPoints.Get(2, 2, 2).shear, 10.0f);
    // Three points: the user gives the shears.
    l.diagramPointCount.At(2, 2) = 3;
    l.spanDiagramPoints.Resize(l.spanDiagramPoints.GetExtent(0), l.spanDiagramPoints.GetExtent(1), 4);
    l.spanDiagramPoints.At(2, 2, 3) = DiagramPointRecord{6000.0f, 0.0f, 7.0f};
    l.spanDiagramPoints.At(2, 2, 2).location = 3000.0f;
    EXPECT_TRUE(Type(102, 0, 1, 90.0f));
    EXPECT_FLOAT_EQ(l.spanDiagramPoints.Get(2, 2, 1).shear, 10.0f);
    EXPECT_EQ(State(102, 1, 0), 0);
    EXPECT_EQ(State(102, 2, 0), 1);
}

TEST_F(LoadGrids, AnEnvelopeGivesItsReversalOnce) {
    InLoadsDataSet& l = Loads();
    ASSERT_TRUE(Type(9, 2, 2, 'N', 1));       // no longer the deflection case
    ASSERT_TRUE(Type(9, 2, 1, short(2), 1));  // the live load case becomes an envelope
    ColumnActionRecord& a = l.columnActions.At(3, 2);
    EXPECT_TRUE(Type(103, 1, 2, 250.0f, 3));
    EXPECT_FLOAT_EQ(a.reversalReaction, -250.0f);
    EXPECT_EQ(doc.sets->GetHighlightColour(103, 1, 5, 2, 0), kColourError);
    EXPECT_TRUE(Type(103, 1, 5, -200.0f, 3));
    EXPECT_TRUE(Type(103, 1, 2, 260.0f, 3));
    EXPECT_FLOAT_EQ(l.columnActions.Get(3, 2).reversalReaction, -200.0f);
    // Envelope points of a span with two points.
    l.diagramSpan = 1;
    EXPECT_TRUE(Type(104, 0, 1, 60.0f, 3));
    EXPECT_FLOAT_EQ(l.spanDiagramPoints.Get(3, 1, 1).shear, 10.0f);
    EXPECT_FLOAT_EQ(l.spanDiagramPoints.Get(3, 1, 1).reversalMoment, -60.0f);
    EXPECT_FLOAT_EQ(l.spanDiagramPoints.Get(3, 1, 2).reversalShear, -10.0f);
}

// ------------------------------------------------------------ moving loads

TEST_F(LoadGrids, MovingLoadsAndTheirSettings) {
    InLoadsDataSet& l = Loads();
    ASSERT_TRUE(Type(9, 2, 2, 'N', 1));
    ASSERT_TRUE(Type(9, 2, 1, short(3), 1));  // the live load moves
    short row = -1;
    ASSERT_EQ(l.InsertMovingLineLoad(3, row, 0.0f, 1000.0f, 5.0f, 5.0f), 1);
    row = -1;
    ASSERT_EQ(l.InsertMovingPointLoad(3, row, 0.0f, 50.0f, 0.0f), 1);
    struct Case {
        int grid, field;
        float value;
        bool valid;
    };
    for (const Case c : {Case{201, 6, 0.0f, false}, Case{201, 6, 10.0f, true}, Case{201, 2, 0.0f, true},
                         Case{201, 2, -1.0f, false}, Case{201, 9, 0.9f, false}, Case{203, 6, 0.9f, false},
                         Case{203, 6, 1.0f, true}, Case{203, 4, -1.0f, false}, Case{203, 2, 0.0f, true}})
        EXPECT_EQ(Type(c.grid, 0, c.field, c.value, 3), c.valid) << c.grid << " " << c.field;
    // Grid 204 is transposed: the settings are its rows.
    auto state = [&](int settingRow) { return l.GetCellState(0, settingRow, 204, 2, nullptr); };
    EXPECT_EQ(state(4), 3);
    EXPECT_FALSE(l.IsFieldEnabled(4, 204, 2, nullptr));
    l.movingLoadLimitExtent.At(3, 0) = 'Y';
    EXPECT_EQ(state(4), 0);
    EXPECT_EQ(state(5), 0);
    EXPECT_TRUE(l.IsFieldEnabled(4, 204, 2, nullptr));
    EXPECT_EQ(state(7), 3);
    l.movingLoadExtentColumn.At(3, 0) = 1;
    EXPECT_TRUE(Edit(l, 0, 5, 204, 7000.0f, 2));
    EXPECT_EQ(l.movingLoadExtentColumn.Get(3, 0), 2);
    EXPECT_FLOAT_EQ(l.movingLoadExtentDistance.Get(3, 0), 1000.0f);
    EXPECT_TRUE(doc.sets->NeedsUpdate(204));
    CellValueRef ref;
    EXPECT_FALSE(l.GetCellValuePointer(ref, 0, 9, 204, 2, nullptr));
    EXPECT_FALSE(l.GetCellValuePointer(ref, -1, 1, 204, 2, nullptr));
}

// ------------------------------------------------------------ the load-case grid

TEST_F(LoadGrids, LoadCaseCellStates) {
    // Case 1 (Self Weight) keeps its type and, while the program calculates
    // the self weight, its definition.
    EXPECT_EQ(State(9, 0, 0, 1), 1);
    EXPECT_EQ(State(9, 0, 1, 1), 1);
    EXPECT_EQ(State(9, 1, 0, 1), 0);
    EXPECT_EQ(State(9, 1, 1, 1), 0);
    EXPECT_EQ(State(9, 1, 2, 1), 2);  // a dead load has no deflection flag
    EXPECT_EQ(State(9, 2, 2, 1), 0);  // the live load has one
    EXPECT_EQ(State(9, 2, 3, 1), 0);
    EXPECT_EQ(State(9, 2, 4, 1), 3);
    EXPECT_EQ(State(9, -1, 0, 1), 3);
    General().selfWeightDefinition = 1;
    EXPECT_EQ(State(9, 0, 1, 1), 0);
}

TEST_F(LoadGrids, LoadTypesAcceptedAndRefused) {
    InLoadsDataSet& l = Loads();
    l.InsertLoadCase(-1, InLoadsDataSet::kWindLoad);  // case 4
    l.InsertLoadCase(-1, InLoadsDataSet::kOtherNormal);  // case 5
    ASSERT_EQ(l.numOfLoadCases, 5);
    struct Case {
        int record;
        short type;
        bool valid;
    };
    // Record 4 is case 5 (Other Load- Normal).
    const Case cases[] = {
        {4, 12, false},  // no such type
        {4, 5, false},   // a second Wind Load
        {4, 2, false},   // a second Extra Dead Load
        {4, 8, true},    // Alternate Wind L while a Wind Load exists
        {4, 9, false},   // Alternate Eq L without an Earthquake Load
        {4, 6, true},
        {4, 4, true},    // Alternate LL while a Live Load exists
        {1, 4, true},
    };
    for (const Case& c : cases) {
        const short before = l.loadCaseInfo.Get(c.record + 1).loadType;
        EXPECT_EQ(Type(9, c.record, 0, c.type, 1), c.valid) << c.record << " " << c.type;
        l.loadCaseInfo.At(c.record + 1).loadType = before;
    }
    // The live load may not be given up while an Alternate LL exists; the
    // deflection case only takes live types.
    ASSERT_TRUE(Type(9, 4, 0, short(4), 1));
    EXPECT_FALSE(Type(9, 2, 0, short(1), 1));
    l.loadCaseInfo.At(3).loadType = InLoadsDataSet::kLiveLoad;
    ASSERT_TRUE(Type(9, 4, 0, short(10), 1));
    EXPECT_FALSE(Type(9, 2, 0, short(1), 1));  // still the deflection case
    l.loadCaseInfo.At(3).loadType = InLoadsDataSet::kLiveLoad;
    l.loadCaseInfo.At(3).liveLoadDeflectionCase = 'N';
    // Without the alternate: accepted, and the case's loads lose their
    // live-load reduction and impact.
    short row = -1;
    ASSERT_EQ(l.InsertLineLoad(3, row, 1, 2, 0.0f, 0.0f, 1.0f, 1.0f), 1);
    l.lineLoads.At(3, 1).liveLoadReduction = 0.6f;
    l.lineLoads.At(3, 1).impactFactor = 1.3f;
    ASSERT_TRUE(Type(9, 2, 0, short(1), 1));
    EXPECT_EQ(l.loadCaseInfo.Get(3).loadType, InLoadsDataSet::kInitialDead);
    EXPECT_FLOAT_EQ(l.lineLoads.Get(3, 1).liveLoadReduction, 1.0f);
    EXPECT_FLOAT_EQ(l.lineLoads.Get(3, 1).impactFactor, 1.0f);
}

TEST_F(LoadGrids, DefinitionsAndTheDeflectionFlag) {
    InLoadsDataSet& l = Loads();
    struct Case {
        int record;
        short definition;
        bool valid;
    };
    for (const Case c : {Case{0, 1, false}, Case{1, 2, false}, Case{1, 3, false}, Case{1, 1, true}, Case{2, 2, false},
                         Case{2, 4, false}})
        EXPECT_EQ(Type(9, c.record, 1, c.definition, 1), c.valid) << c.record << " " << c.definition;
    // The live load case is the deflection case: it cannot move or be an
    // envelope until the flag goes.
    ASSERT_EQ(l.loadCaseInfo.Get(3).liveLoadDeflectionCase, 'Y');
    EXPECT_TRUE(Type(9, 2, 2, 'N', 1));
    EXPECT_TRUE(Type(9, 2, 1, short(3), 1));
    EXPECT_FALSE(Type(9, 2, 2, 'Y', 1));
    // A dead load takes no flag.
    EXPECT_FALSE(Type(9, 1, 2, 'Y', 1));
}

TEST_F(LoadGrids, TheDeflectionFlagMovesWithItsFactors) {
    InLoadsDataSet& l = Loads();
    l.InsertLoadCase(-1, InLoadsDataSet::kAlternateLive);  // case 4
    MultiDimArray<float>& f = l.deflectionComboFactor;
    const float before = f.Get(1, 4);  // case 3's column
    ASSERT_NE(before, 0.0f);
    ASSERT_TRUE(Type(9, 3, 2, 'Y', 1));
    EXPECT_EQ(l.loadCaseInfo.Get(3).liveLoadDeflectionCase, 'N');
    EXPECT_FLOAT_EQ(f.Get(1, 5), before);
    EXPECT_FLOAT_EQ(f.Get(1, 4), 0.0f);
    ASSERT_TRUE(Type(9, 3, 2, 'N', 1));
    EXPECT_FLOAT_EQ(f.Get(1, 5), 0.0f);
}

TEST_F(LoadGrids, ADiagramCaseHoldsNoLoads) {
    InLoadsDataSet& l = Loads();
    short row = -1;
    ASSERT_EQ(l.InsertLineLoad(2, row, 1, 2, 0.0f, 0.0f, 1.0f, 1.0f), 1);
    ASSERT_EQ(AddPoint(2, 2, 1000.0f), 1);
    ASSERT_TRUE(Type(9, 1, 1, short(1), 1));
    EXPECT_EQ(l.loadCount.Get(2, 1), 0);
    EXPECT_EQ(l.loadCount.Get(2, 7), 0);  // the New Frame panel load too
    EXPECT_EQ(l.loadCount.Get(2, 2), 0);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(l.diagramPointCount.Get(2, s), 2) << s;
        EXPECT_FLOAT_EQ(l.spanDiagramPoints.Get(2, s, 2).location, 6000.0f);
    }
    l.columnActions.At(2, 2).reaction = 5.0f;
    ASSERT_TRUE(Type(9, 1, 1, short(0), 1));
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(l.diagramPointCount.Get(2, s), 0);
    EXPECT_EQ(l.columnActions.Get(2, 2), ColumnActionRecord{});
}

TEST_F(LoadGrids, TheWindLoadDialogOfAnAS3600Frame) {
    InLoadsDataSet& l = Loads();
    General().designCodeIdx = 0;
    l.InsertLoadCase(-1, InLoadsDataSet::kOtherNormal);  // case 4
    l.InsertLoadCase(-1, InLoadsDataSet::kOtherNormal);  // case 5
    loadsdlg::HeadlessLoadsDialogs& dialogs = loadsdlg::DefaultHeadlessDialogs();
    float& ulsCell = CodeFactor(23, 3, 0);
    float& combinationCell = CodeFactor(130, 0, 8);
    float& shortTermCell = CodeFactor(130, 2, 8);
    const float uls = ulsCell, combination = combinationCell, shortTerm = shortTermCell;
    // Cancelled: the type is taken, the factors stay.
    ASSERT_TRUE(Type(9, 3, 0, short(5), 1));
    EXPECT_EQ(dialogs.asked, 1);
    EXPECT_FLOAT_EQ(dialogs.shown.ulsSls, uls);
    EXPECT_FLOAT_EQ(ulsCell, uls);
    // A second Wind Load is refused: the answers change nothing.
    dialogs.accept = true;
    dialogs.answer = {1.0f, 0.5f, 0.6f};
    EXPECT_FALSE(Type(9, 4, 0, short(5), 1));
    EXPECT_EQ(dialogs.asked, 2);
    EXPECT_FLOAT_EQ(ulsCell, uls);
    EXPECT_FLOAT_EQ(combinationCell, combination);
    EXPECT_FLOAT_EQ(shortTermCell, shortTerm);
    // Accepted and stored: the design code and the frame take them.
    l.loadCaseInfo.At(4).loadType = InLoadsDataSet::kOtherNormal;
    ASSERT_TRUE(Type(9, 3, 0, short(10), 1));
    ASSERT_TRUE(Type(9, 4, 0, short(5), 1));
    EXPECT_FLOAT_EQ(ulsCell, 1.0f);
    EXPECT_FLOAT_EQ(combinationCell, 0.5f);
    EXPECT_FLOAT_EQ(shortTermCell, 0.6f);
    EXPECT_FLOAT_EQ(l.windFactor, 1.0f);
    // Another code asks nothing.
    General().designCodeIdx = 1;
    l.loadCaseInfo.At(5).loadType = InLoadsDataSet::kOtherNormal;
    ASSERT_TRUE(Type(9, 4, 0, short(10), 1));
    const int asked = dialogs.asked;
    ASSERT_TRUE(Type(9, 3, 0, short(5), 1));
    EXPECT_EQ(dialogs.asked, asked);
}

TEST_F(LoadGrids, TitlesOfTheLoadCases) {
    InLoadsDataSet& l = Loads();
    l.InsertLoadCase(-1, InLoadsDataSet::kOtherNormal);  // case 4
    l.InsertLoadCase(-1, InLoadsDataSet::kOtherNormal);  // case 5
    l.loadCaseDescription.At(4) = CStr("one two three four five six seven eight nine ten eleven twelve thirteen fourteen");
    std::vector<std::string> titles;
    l.GetLoadCaseTitles(titles);
    ASSERT_EQ(titles.size(), 5u);
    EXPECT_EQ(titles[0], "1. Self Weight");
    EXPECT_EQ(titles[2], "3. Live Load");
    EXPECT_EQ(titles[3], "4. one two three four five six seven eight nine ten ...");
    EXPECT_EQ(titles[4], "5. Other Load- Normal");
    // An envelope: its reversal title when asked for.
    l.loadCaseInfo.At(3).loadDefinition = 2;
    std::vector<short> definitions;
    l.GetLoadCaseTitles(titles, true, &definitions);
    EXPECT_EQ(titles[2], "3. Live Load (Reversal)");
    EXPECT_EQ(definitions, (std::vector<short>{0, 0, 2, 0, 0}));
    l.GetLoadCaseTitles(titles);
    EXPECT_EQ(titles[2], "3. Live Load");
}

// ------------------------------------------------------------ lateral distribution and combinations

TEST_F(LoadGrids, TheLateralGridShowsTheSpanSlots) {
    InLoadsDataSet& l = Loads();
    l.columnStripPercent.At(0, 1, 2) = 61.0f;
    CellValueRef ref;
    ASSERT_TRUE(l.GetCellValuePointer(ref, 1, 0, 11, 0, nullptr));
    EXPECT_FLOAT_EQ(*ref.AsFloat(), 61.0f);
    EXPECT_FALSE(l.GetCellValuePointer(ref, 4, 0, 11, 0, nullptr));
    EXPECT_FALSE(l.IsCellValueValid(4, 0, 11, 0, nullptr));
    EXPECT_EQ(State(11, 0, 3, 1), 3);  // a slab gives no beam share
    EXPECT_EQ(State(11, 0, 2, 1), 0);
}

TEST_F(LoadGrids, AlternateCasesFollowTheirBaseCase) {
    InLoadsDataSet& l = Loads();
    l.InsertLoadCase(-1, InLoadsDataSet::kAlternateLive);  // case 4
    l.InsertLoadCase(-1, InLoadsDataSet::kAlternateLive);  // case 5
    ASSERT_GE(l.combinationCount.Get(1), 2);
    MultiDimArray<float>& u = l.ultimateComboFactor;
    const float untouched = u.Get(1, 6);
    // Ultimate combination 2, the live load's column (case 3: column 5).
    ASSERT_TRUE(Type(105, 1, 5, 1.5f, 1));
    EXPECT_FLOAT_EQ(u.Get(2, 6), 1.5f);
    EXPECT_FLOAT_EQ(u.Get(2, 7), 1.5f);
    EXPECT_FLOAT_EQ(u.Get(1, 6), untouched);
    EXPECT_EQ(State(105, 1, 6, 1), 1);   // an alternate's cell is the program's
    EXPECT_EQ(State(105, 1, 5, 1), 0);
    EXPECT_EQ(State(109, 0, 5, 1), 0);   // transfer: every case editable
    EXPECT_EQ(State(105, 0, 0, 1), 1);   // a generated description
    // The long-term prestress of a short term combination fills the others.
    l.combinationCount.At(2) = 3;
    l.shortTermComboFactor.Resize(4, l.numOfLoadCases + 3);
    l.shortTermComboName.Resize(4);
    l.shortTermComboType.Resize(4);
    ASSERT_TRUE(Type(106, 0, 1, 0.8f, 1));
    for (int r = 2; r <= l.combinationCount.Get(2); ++r) EXPECT_FLOAT_EQ(l.shortTermComboFactor.Get(r, 1), 0.8f);
}

TEST_F(LoadGrids, ClearingACaseClearsItsColumnOnly) {
    InLoadsDataSet& l = Loads();
    l.InsertLoadCase(-1, InLoadsDataSet::kOtherNormal);
    l.InsertLoadCase(-1, InLoadsDataSet::kOtherNormal);
    ASSERT_EQ(l.numOfLoadCases, 5);
    // Every factor of every table set to a mark.
    for (int kind = 1; kind <= 8; ++kind) {
        MultiDimArray<float>& f = l.ComboFactors(kind);
        for (int r = 1; r <= l.combinationCount.Get(kind); ++r)
            for (int c = 1; c < f.GetExtent(1); ++c) f.At(r, c) = 7.0f;
    }
    l.ClearLoadCaseFactors(3);
    for (int kind = 1; kind <= 8; ++kind) {
        const MultiDimArray<float>& f = l.ComboFactors(kind);
        const int cleared = kind == 1 ? 5 : 4;
        for (int r = 1; r <= l.combinationCount.Get(kind); ++r)
            for (int c = 1; c < f.GetExtent(1); ++c)
                EXPECT_FLOAT_EQ(f.Get(r, c), c == cleared ? 0.0f : 7.0f) << kind << " " << r << " " << c;
    }
}

TEST_F(LoadGrids, ANewTypeClearsTheCasesColumnOnly) {
    InLoadsDataSet& l = Loads();
    l.InsertLoadCase(-1, InLoadsDataSet::kOtherNormal);
    l.InsertLoadCase(-1, InLoadsDataSet::kOtherNormal);
    ASSERT_EQ(l.numOfLoadCases, 5);
    auto mark = [&l] {
        for (int kind = 1; kind <= 8; ++kind) {
            MultiDimArray<float>& f = l.ComboFactors(kind);
            for (int r = 1; r <= l.combinationCount.Get(kind); ++r)
                for (int c = 1; c < f.GetExtent(1); ++c) f.At(r, c) = 7.0f;
        }
    };
    // Case 3 (the live load) typed Other Load- Normal: its column of every
    // table (5 of the ultimate, 4 of the others) is cleared and takes the
    // new type's factors; no other column changes.
    mark();
    ASSERT_TRUE(Type(9, 2, 0, short(InLoadsDataSet::kOtherNormal), 1));
    for (int kind = 1; kind <= 8; ++kind) {
        const MultiDimArray<float>& f = l.ComboFactors(kind);
        const int column = kind == 1 ? 5 : 4;
        for (int r = 1; r <= l.combinationCount.Get(kind); ++r)
            for (int c = 1; c < f.GetExtent(1); ++c) {
                if (c == column) EXPECT_NE(f.Get(r, c), 7.0f) << kind << " " << r;
                else EXPECT_FLOAT_EQ(f.Get(r, c), 7.0f) << kind << " " << r << " " << c;
            }
    }
}

TEST_F(LoadGrids, TheCombinationGridsTitleTheirColumns) {
    InLoadsDataSet& l = Loads();
    const std::vector<std::string> cases = {"1. Self Weight", "2. Extra Dead Load", "3. Live Load"};
    struct Case {
        int grid;
        std::vector<std::string> prestress;
    };
    const Case grids[] = {
        {105, {"Prestress Secondary Adverse", "Prestress Secondary Beneficial"}},
        {106, {"Long-term Prestress"}}, {107, {"Long-term Prestress"}}, {108, {"Long-term Prestress"}},
        {109, {"Transfer Prestress"}},  {205, {"Long-term Prestress"}}, {206, {"Long-term Prestress"}},
        {267, {"Long-term Prestress"}},
    };
    for (const Case& c : grids) {
        std::vector<std::string> expected = {"Load Combination", "Description"};
        expected.insert(expected.end(), c.prestress.begin(), c.prestress.end());
        expected.insert(expected.end(), cases.begin(), cases.end());
        std::vector<std::string> titles = {"left over"};
        l.GetCombinationColumnTitles(c.grid, titles);
        EXPECT_EQ(titles, expected) << c.grid;
    }
    // An envelope's title has no reversal here; another grid has no titles.
    l.loadCaseInfo.At(3).loadDefinition = 2;
    std::vector<std::string> titles;
    l.GetCombinationColumnTitles(105, titles);
    EXPECT_EQ(titles.back(), "3. Live Load");
    l.GetCombinationColumnTitles(11, titles);
    EXPECT_TRUE(titles.empty());
}
