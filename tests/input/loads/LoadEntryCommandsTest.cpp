// The bodies of the load views' commands in the loads data set: the loads
// each add-load command makes from its dialog's values, the delete, clear
// and load-case commands, the diagram points and the combinations, on a
// frame made from the New Frame settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/loads/InLoadsDataSet.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "tests/input/loads/LoadsTestSupport.h"

using loadstest::NewFrameFixture;

namespace load_entry_test {

using T = InLoadsDataSet;
constexpr int kOutside = 33027;

// Three spans of 8000 with 400 mm edge columns: the frame runs from 200
// before column 1 to 200 past column 4. Cases 1 Self Weight, 2 Extra Dead
// Load (a panel load from the New Frame settings), 3 Live Load added here.
class LoadEntry : public NewFrameFixture {
protected:
    void SetUp() override {
        NewFrameFixture::SetUp();
        Make(loadstest::PlateFrame(3, 8000.0f));
        ui.Reset();
        plat::SetUi(&ui);
        Loads().InsertLoadCase(-1, T::kLiveLoad);
        live = static_cast<short>(Loads().numOfLoadCases);
    }
    void TearDown() override {
        plat::SetUi(nullptr);
        NewFrameFixture::TearDown();
    }
    // A table of the multiple-load dialogs: entry i holds rows[i].
    struct Table {
        float v[4][T::kMaxEntryRows] = {};
        Table(std::initializer_list<std::vector<float>> rows) {
            int i = 0;
            for (const auto& r : rows) {
                for (size_t k = 0; k < r.size(); ++k) v[k][i] = r[k];
                ++i;
            }
        }
    };
    LineLoadRecord Line(short c, int row) { return Loads().lineLoads.Get(c, row); }
    short Count(short c, int kind) { return Loads().loadCount.Get(c, kind); }
    // Ends of a line load: (column, distance) at both ends, the loads.
    static std::vector<float> Ends(const LineLoadRecord& r) {
        return {static_cast<float>(r.leftRefColumn), r.leftDistance, r.leftLoad,
                static_cast<float>(r.rightRefColumn), r.rightDistance, r.rightLoad};
    }
    // A line load of the live case over 0-1000 from column 1.
    void AddLine(float load) {
        short row = -1;
        Loads().InsertLineLoad(live, row, 1, 1, 0.0f, 1000.0f, load, load);
    }
    // Three line loads of 11, 12 and 13.
    void AddLineDefaults() {
        for (float w : {11.0f, 12.0f, 13.0f}) AddLine(w);
    }
    plat::HeadlessUi ui;
    short live = 0;
};

TEST_F(LoadEntry, AChainOfTrapezoidalSegmentsLeavesGapsAndStopsAtTheFirstSegmentOfNoLength) {
    const Table chain{{5, 2000, 5}, {0, 1000, 0}, {3, 1500, 0}, {7, 0, 7}, {9, 1000, 9}};
    EXPECT_EQ(Loads().AddMultipleTrapezoidalLineLoads(96, live - 1, -1, chain.v, 1, 1000.0f), 1);
    ASSERT_EQ(Count(live, 1), 2);
    EXPECT_EQ(Ends(Line(live, 1)), (std::vector<float>{1, 1000, 5, 1, 3000, 5}));
    EXPECT_EQ(Ends(Line(live, 2)), (std::vector<float>{1, 4000, 3, 1, 5500, 0}));
    // The case was recalculated: its load segments carry the two loads.
    EXPECT_GT(Count(live, 8), 0);

    // As moving loads the skipped length is the next load's gap.
    Loads().loadCaseInfo.At(live).loadDefinition = 3;
    EXPECT_EQ(Loads().AddMultipleTrapezoidalLineLoads(201, live - 1, -1, chain.v, 1, 1000.0f), 1);
    ASSERT_EQ(Loads().movingLoadCount.Get(live, 1), 2);
    const LineLoadRecord& a = Loads().movingLineLoads.Get(live, 1);
    const LineLoadRecord& b = Loads().movingLineLoads.Get(live, 2);
    EXPECT_EQ((std::vector<float>{a.leftDistance, a.rightDistance, a.leftLoad, a.rightLoad}),
              (std::vector<float>{1000, 2000, 5, 5}));
    EXPECT_EQ((std::vector<float>{b.leftDistance, b.rightDistance, b.leftLoad, b.rightLoad}),
              (std::vector<float>{1000, 1500, 3, 0}));

    // A first segment of no length adds nothing.
    const Table none{{5, 0, 5}, {3, 1000, 3}};
    EXPECT_LE(Loads().AddMultipleTrapezoidalLineLoads(96, live - 1, -1, none.v, 1, 0.0f), 0);
    EXPECT_EQ(Count(live, 1), 2);
}

TEST_F(LoadEntry, TheSegmentsOfAChainFollowEachOtherFromTheSelectedRow) {
    AddLineDefaults();
    const Table chain{{1, 1000, 1}, {2, 1000, 2}};
    // Before the second of three loads: the chain takes rows 2 and 3.
    EXPECT_EQ(Loads().AddMultipleTrapezoidalLineLoads(96, live - 1, 1, chain.v, 2, 0.0f), 2);
    ASSERT_EQ(Count(live, 1), 5);
    const std::vector<float> loads = {Line(live, 1).leftLoad, Line(live, 2).leftLoad, Line(live, 3).leftLoad,
                                      Line(live, 4).leftLoad, Line(live, 5).leftLoad};
    EXPECT_EQ(loads, (std::vector<float>{11, 1, 2, 12, 13}));
}

TEST_F(LoadEntry, AConcentratedLoadIsSpreadOverItsLength) {
    EXPECT_EQ(Loads().AddConcentratedLineLoad(96, live - 1, -1, 2, 1000.0f, 20.0f, 400.0f), 1);
    EXPECT_EQ(Ends(Line(live, 1)), (std::vector<float>{2, 800, 50, 2, 1200, 50}));
    // Panel and area loads the same way; the area load keeps its width.
    EXPECT_EQ(Loads().AddConcentratedPanelLoad(live - 1, -1, 2, 1000.0f, 20.0f, 400.0f), 1);
    const LineLoadRecord& panel = Loads().panelLoads.Get(live, 1);
    EXPECT_EQ((std::vector<float>{panel.leftDistance, panel.rightDistance, panel.leftLoad}),
              (std::vector<float>{800, 1200, 50}));
    EXPECT_EQ(Loads().AddConcentratedAreaLoad(98, live - 1, -1, 2, 1000.0f, 20.0f, 400.0f, 300.0f), 1);
    const AreaLoadRecord& area = Loads().areaLoads.Get(live, 1);
    EXPECT_EQ((std::vector<float>{area.leftDistance, area.rightDistance, area.load, area.leftWidth, area.rightWidth}),
              (std::vector<float>{800, 1200, 50, 300, 300}));
    // As a moving load it starts half its length before the distance.
    Loads().loadCaseInfo.At(live).loadDefinition = 3;
    EXPECT_EQ(Loads().AddConcentratedLineLoad(201, live - 1, -1, 1, 1000.0f, 20.0f, 400.0f), 1);
    const LineLoadRecord& moving = Loads().movingLineLoads.Get(live, 1);
    EXPECT_EQ((std::vector<float>{moving.leftDistance, moving.rightDistance, moving.leftLoad}),
              (std::vector<float>{800, 400, 50}));
    // No length: -1 and nothing added.
    EXPECT_EQ(Loads().AddConcentratedLineLoad(96, live - 1, -1, 2, 1000.0f, 20.0f, 0.0f), -1);
    EXPECT_EQ(Loads().AddConcentratedLineLoad(201, live - 1, -1, 2, 1000.0f, 20.0f, 0.0f), -1);
    EXPECT_EQ(Count(live, 1), 1);
    EXPECT_EQ(Loads().movingLoadCount.Get(live, 1), 1);
}

TEST_F(LoadEntry, LoadsOnTheEndSpansRunToTheFrameEnds) {
    struct Case {
        const char* what;
        short first, last;
        std::vector<float> ends;
    };
    const Case cases[] = {
        {"span 1", 1, 2, {1, -200, 4, 2, 0, 4}},
        {"span 2", 2, 3, {2, 0, 4, 3, 0, 4}},
        {"last span", 3, 4, {3, 0, 4, 4, 200, 4}},
        {"spans 1 to 3", 1, 4, {1, -200, 4, 4, 200, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int row = Loads().AddLineLoadOnSpans(live - 1, -1, c.first, c.last, 4.0f, 4.0f);
        ASSERT_GT(row, 0);
        // A location before column 1 is kept from column 1.
        std::vector<float> ends = Ends(Line(live, row));
        EXPECT_EQ(ends, c.ends);
    }
    // The whole frame, for the three kinds.
    ASSERT_GT(Loads().AddFullLengthLineLoad(live - 1, -1, 5.0f, 6.0f), 0);
    EXPECT_EQ(Ends(Line(live, Count(live, 1))), (std::vector<float>{1, -200, 5, 4, 200, 6}));
    ASSERT_GT(Loads().AddFullLengthAreaLoad(live - 1, -1, 2.0f, 1000.0f, 1500.0f), 0);
    const AreaLoadRecord& area = Loads().areaLoads.Get(live, 1);
    EXPECT_EQ((std::vector<float>{area.leftDistance, area.rightDistance, area.load, area.leftWidth, area.rightWidth}),
              (std::vector<float>{-200, 200, 2, 1000, 1500}));
}

TEST_F(LoadEntry, MultiplePointLoadsStopAtTheFirstRowWithoutALoad) {
    const Table loads{{1000, 10, 0}, {2000, 10, 300}, {0, 0, 0}, {500, 10, 0}};
    EXPECT_EQ(Loads().AddMultiplePointLoads(99, live - 1, -1, loads.v, 1), 1);
    ASSERT_EQ(Count(live, 2), 2);
    const PointLoadRecord& a = Loads().pointLoads.Get(live, 1);
    const PointLoadRecord& b = Loads().pointLoads.Get(live, 2);
    EXPECT_EQ((std::vector<float>{float(a.refColumn), a.distance, a.load}), (std::vector<float>{1, 1000, 10}));
    EXPECT_EQ((std::vector<float>{float(b.refColumn), b.distance, b.load, b.loadLength}),
              (std::vector<float>{1, 3000, 10, 300}));
    // Moving: a row of no load with a distance is passed over.
    Loads().loadCaseInfo.At(live).loadDefinition = 3;
    const Table moving{{1000, 10, 0}, {700, 0, 0}, {2000, 5, 0}, {0, 0, 0}, {100, 3, 0}};
    EXPECT_EQ(Loads().AddMultiplePointLoads(203, live - 1, -1, moving.v, 1), 1);
    ASSERT_EQ(Loads().movingLoadCount.Get(live, 2), 2);
    EXPECT_EQ(Loads().movingPointLoads.Get(live, 2).distance, 2000.0f);
    EXPECT_EQ(Loads().movingPointLoads.Get(live, 2).load, 5.0f);
}

TEST_F(LoadEntry, APointMomentOffTheFrameIsRefused) {
    EXPECT_EQ(Loads().AddPointMoment(live - 1, -1, 1, -500.0f, 12.0f), 0);
    EXPECT_EQ(ui.LastMessage(), LoadStr(kOutside));
    EXPECT_EQ(Count(live, 3), 0);
    // On the frame it goes in, re-expressed from its span.
    EXPECT_EQ(Loads().AddPointMoment(live - 1, -1, 1, 9000.0f, 12.0f), 1);
    const PointLoadRecord& m = Loads().momentLoads.Get(live, 1);
    EXPECT_EQ((std::vector<float>{float(m.refColumn), m.distance, m.load}), (std::vector<float>{2, 1000, 12}));
}

TEST_F(LoadEntry, BlankLoadsGoBeforeTheCurrentLoad) {
    AddLineDefaults();
    EXPECT_EQ(Loads().AddBlankLineLoads(96, live - 1, 1, 3), 2);
    ASSERT_EQ(Count(live, 1), 6);
    EXPECT_EQ(Line(live, 1).leftLoad, 11.0f);
    for (int r = 2; r <= 4; ++r) EXPECT_EQ(Line(live, r), LineLoadRecord{}) << r;
    EXPECT_EQ(Line(live, 5).leftLoad, 12.0f);
    // Appended with no current load; in the Self Weight case after the
    // generated rows.
    EXPECT_EQ(Loads().AddBlankPointLoads(99, live - 1, -1, 2), 1);
    const short generated = Count(1, 7);
    ASSERT_GT(generated, 0);
    EXPECT_EQ(Loads().AddBlankPanelLoads(0, 0, 1), generated + 1);
    EXPECT_EQ(Count(1, 7), generated + 1);
}

TEST_F(LoadEntry, TheDialogCommandsStopAtTheMostLoadsOfAKind) {
    ASSERT_EQ(Loads().AddBlankLineLoads(96, live - 1, -1, T::kMaxLoadsPerKind - 1), 1);
    EXPECT_FALSE(Loads().IsAtLoadLimit(96, live - 1));
    EXPECT_GT(Loads().AddFullLengthLineLoad(live - 1, -1, 1.0f, 1.0f), 0);
    EXPECT_TRUE(Loads().IsAtLoadLimit(96, live - 1));
    EXPECT_EQ(Loads().AddFullLengthLineLoad(live - 1, -1, 1.0f, 1.0f), 0);
    EXPECT_EQ(Loads().AddLineLoadOnSpans(live - 1, -1, 1, 2, 1.0f, 1.0f), 0);
    EXPECT_EQ(Count(live, 1), T::kMaxLoadsPerKind);
    // A concentrated load and blank loads are not limited.
    EXPECT_GT(Loads().AddConcentratedLineLoad(96, live - 1, -1, 1, 1000.0f, 1.0f, 100.0f), 0);
    EXPECT_GT(Loads().AddBlankLineLoads(96, live - 1, -1, 1), 0);
}

// ------------------------------------------------------------ deleting

TEST_F(LoadEntry, DeletingLoadsShrinksTheTables) {
    for (int i = 1; i <= 5; ++i) AddLine(static_cast<float>(i));
    EXPECT_EQ(Loads().DeleteLineLoads(96, live - 1, 1, 3), 3);
    ASSERT_EQ(Count(live, 1), 2);
    EXPECT_EQ(Line(live, 1).leftLoad, 1.0f);
    EXPECT_EQ(Line(live, 2).leftLoad, 5.0f);
    int most = 0;
    for (short c = 1; c <= Loads().numOfLoadCases; ++c) most = std::max<int>(most, Count(c, 1));
    if (most <= 2) {
        EXPECT_EQ(Loads().lineLoads.GetExtent(1), 3);
    }
}

TEST_F(LoadEntry, TheGeneratedSelfWeightRowsCannotBeDeleted) {
    const short generated = Count(1, 7);
    ASSERT_GE(generated, 1);
    Loads().AddBlankPanelLoads(0, -1, 1);
    // Only generated rows: nothing.
    EXPECT_EQ(Loads().DeletePanelLoads(0, 0, generated), 0);
    EXPECT_EQ(Count(1, 7), generated + 1);
    // A block reaching past them loses only the user's rows.
    EXPECT_EQ(Loads().DeletePanelLoads(0, 0, static_cast<short>(generated + 1)), 1);
    EXPECT_EQ(Count(1, 7), generated);
}

TEST_F(LoadEntry, DeletingALiveLoadCasePromotesItsAlternate) {
    Loads().InsertLoadCase(-1, T::kAlternateLive);
    const short alternate = Loads().numOfLoadCases;
    ASSERT_EQ(Loads().loadCaseInfo.Get(live).liveLoadDeflectionCase, 'Y');
    EXPECT_EQ(Loads().DeleteLoadCases(live - 1, 1), 1);
    EXPECT_EQ(Loads().numOfLoadCases, alternate - 1);
    EXPECT_EQ(Loads().loadCaseInfo.Get(alternate - 1).loadType, T::kLiveLoad);
    EXPECT_EQ(Loads().loadCaseInfo.Get(alternate - 1).liveLoadDeflectionCase, 'Y');
}

TEST_F(LoadEntry, ADeflectionCaseWithOnlyAMovingAlternateStays) {
    Loads().InsertLoadCase(-1, T::kAlternateLive);
    Loads().loadCaseInfo.At(Loads().numOfLoadCases).loadDefinition = 3;
    const short before = Loads().numOfLoadCases;
    EXPECT_EQ(Loads().DeleteLoadCases(live - 1, 1), 0);
    EXPECT_EQ(Loads().numOfLoadCases, before);
    EXPECT_EQ(Loads().loadCaseInfo.Get(live).loadType, T::kLiveLoad);
    // The Self Weight case is never deleted.
    EXPECT_EQ(Loads().DeleteLoadCases(0, 2), 0);
    EXPECT_EQ(Loads().numOfLoadCases, before);
}

TEST_F(LoadEntry, DeletingAWindCaseTakesItsCombinationsAlong) {
    // A case made Wind Load gets its default combinations.
    Loads().InsertLoadCase(-1, T::kWindLoad);
    const short wind = Loads().numOfLoadCases;
    Loads().CreateDeadLiveCombinations();
    Loads().CreateWindCombinations();
    // Codes 10-19, the characteristic ones 4-13.
    auto windRows = [this] {
        int n = 0;
        for (int kind : {T::kUltimate, T::kShortTerm, T::kPermanent, T::kCharacteristic})
            for (int r = 1; r <= Loads().combinationCount.Get(kind); ++r) {
                const short code = Loads().ComboTypes(kind).Get(r);
                const short first = kind == T::kCharacteristic ? 4 : 10;
                if (code >= first && code <= first + 9) ++n;
            }
        return n;
    };
    ASSERT_GT(windRows(), 0);
    const int columns = Loads().ultimateComboFactor.GetExtent(1);
    EXPECT_EQ(Loads().DeleteLoadCases(wind - 1, 1), 1);
    EXPECT_EQ(windRows(), 0);
    EXPECT_EQ(Loads().ultimateComboFactor.GetExtent(1), columns - 1);
}

TEST_F(LoadEntry, LaterCasesMoveDownWithTheirLoadsAndFactors) {
    // Five cases: 1 SW, 2 extra dead, 3 live, 4 and 5 other loads.
    Loads().InsertLoadCase(-1, T::kOtherNormal);
    Loads().InsertLoadCase(-1, T::kSnowLoad);
    ASSERT_EQ(Loads().numOfLoadCases, 5);
    short row = -1;
    Loads().InsertPointLoad(4, row, 1, 1000.0f, 44.0f, 0.0f);
    row = -1;
    Loads().InsertPointLoad(5, row, 1, 1000.0f, 55.0f, 0.0f);
    Loads().ultimateComboFactor.At(1, T::CaseColumn(T::kUltimate, 4)) = 0.4f;
    Loads().ultimateComboFactor.At(1, T::CaseColumn(T::kUltimate, 5)) = 0.5f;
    EXPECT_EQ(Loads().DeleteLoadCases(2, 1), 1);
    ASSERT_EQ(Loads().numOfLoadCases, 4);
    EXPECT_EQ(Loads().loadCaseInfo.Get(3).loadType, T::kOtherNormal);
    EXPECT_EQ(Loads().loadCaseInfo.Get(4).loadType, T::kSnowLoad);
    EXPECT_EQ(Loads().pointLoads.Get(3, 1).load, 44.0f);
    EXPECT_EQ(Loads().pointLoads.Get(4, 1).load, 55.0f);
    EXPECT_EQ(Loads().ultimateComboFactor.Get(1, T::CaseColumn(T::kUltimate, 3)), 0.4f);
}

TEST_F(LoadEntry, ClearingKeepsTheCasesAndMakesTheSelfWeightAgain) {
    const short generated = Count(1, 7);
    ASSERT_GT(generated, 0);
    Loads().loadCaseDescription.At(live) = "Office";
    AddLine(4.0f);
    Loads().movingLoadPointCount.At(live) = 7;
    Loads().AddBlankPanelLoads(0, -1, 2);
    EXPECT_EQ(Loads().ClearLoadCases(0, live), 1);
    ASSERT_EQ(Loads().numOfLoadCases, live);
    EXPECT_EQ(Loads().loadCaseInfo.Get(live).loadType, T::kLiveLoad);
    EXPECT_EQ(Loads().loadCaseInfo.Get(2).loadType, T::kExtraDead);
    EXPECT_EQ(std::string(Loads().loadCaseDescription.Get(live).c_str()), "Office");
    EXPECT_EQ(Count(live, 1), 0);
    EXPECT_EQ(Count(2, 7), 0);
    EXPECT_EQ(Loads().movingLoadPointCount.Get(live), 20);
    // The self weight is there again, without the user's rows.
    EXPECT_EQ(Count(1, 7), generated);
}

// ------------------------------------------------------------ diagram points

TEST_F(LoadEntry, DiagramPointsDivideTheIntervalBeforeTheCurrentPoint) {
    Loads().loadCaseInfo.At(live).loadDefinition = 1;
    Loads().diagramSpan = 1;
    Loads().InitDiagramSpan(live, 1, false);
    ASSERT_EQ(Loads().diagramPointCount.Get(live, 1), 2);
    EXPECT_EQ(Loads().AddDiagramPoints(live - 1, 1, 1), 1);
    EXPECT_EQ(Loads().spanDiagramPoints.Get(live, 1, 2).location, 4000.0f);
    // Two points before the third: at one and two thirds.
    Loads().spanDiagramPoints.At(live, 1, 2).location = 3000.0f;
    EXPECT_EQ(Loads().AddDiagramPoints(live - 1, 1, 2), 1);
    std::vector<float> at;
    for (int p = 1; p <= Loads().diagramPointCount.Get(live, 1); ++p)
        at.push_back(Loads().spanDiagramPoints.Get(live, 1, p).location);
    EXPECT_EQ(at, (std::vector<float>{0, 1000, 2000, 3000, 8000}));
    // Before the first point, or none: nothing.
    EXPECT_EQ(Loads().AddDiagramPoints(live - 1, 0, 2), 0);
    EXPECT_EQ(Loads().AddDiagramPoints(live - 1, 2, 0), 0);
    EXPECT_EQ(Loads().diagramPointCount.Get(live, 1), 5);
}

TEST_F(LoadEntry, DeletingDiagramPointsKeepsTheFirstAndTheLast) {
    Loads().loadCaseInfo.At(live).loadDefinition = 1;
    Loads().diagramSpan = 2;
    Loads().InitDiagramSpan(live, 2, false);
    Loads().AddDiagramPoints(live - 1, 1, 5);
    ASSERT_EQ(Loads().diagramPointCount.Get(live, 2), 7);
    std::vector<float> before;
    for (int p = 1; p <= 7; ++p) before.push_back(Loads().spanDiagramPoints.Get(live, 2, p).location);
    // Points 5-6, then 2-3, as the view deletes them.
    EXPECT_EQ(Loads().DeleteDiagramPoints(live - 1, 1, 2, 4, 2, false), 1);
    EXPECT_EQ(Loads().DeleteDiagramPoints(live - 1, 1, 2, 1, 2, false), 1);
    std::vector<float> after;
    for (int p = 1; p <= Loads().diagramPointCount.Get(live, 2); ++p)
        after.push_back(Loads().spanDiagramPoints.Get(live, 2, p).location);
    EXPECT_EQ(after, (std::vector<float>{before[0], before[3], before[6]}));
    // The first point, and a block to the last, stay without force.
    EXPECT_EQ(Loads().DeleteDiagramPoints(live - 1, 1, 2, 0, 1, false), 0);
    EXPECT_EQ(Loads().DeleteDiagramPoints(live - 1, 1, 2, 1, 2, false), 0);
    EXPECT_EQ(Loads().DeleteDiagramPoints(live - 1, 1, 2, 1, 2, true), 1);
    EXPECT_EQ(Loads().diagramPointCount.Get(live, 2), 1);
    EXPECT_GE(Loads().spanDiagramPoints.GetExtent(2), 3);
}

// ------------------------------------------------------------ combinations

TEST_F(LoadEntry, ANewCombinationTakesThePlaceOfTheCurrentOne) {
    // The New Frame settings give one permanent combination: a second one
    // appended, named.
    ASSERT_EQ(Loads().AddCombination(T::kPermanent, -1), 1);
    const int n = Loads().combinationCount.Get(T::kPermanent);
    ASSERT_GE(n, 2);
    Loads().permanentComboName.At(2) = CStr("second");
    const CStr second = Loads().permanentComboName.Get(2);
    EXPECT_EQ(Loads().AddCombination(T::kPermanent, 1), 1);
    ASSERT_EQ(Loads().combinationCount.Get(T::kPermanent), n + 1);
    EXPECT_EQ(Loads().permanentComboType.Get(2), T::kUserComboType);
    EXPECT_EQ(std::string(Loads().permanentComboName.Get(3).c_str()), std::string(second.c_str()));
    for (int c = 2; c < Loads().permanentComboFactor.GetExtent(1); ++c)
        EXPECT_EQ(Loads().permanentComboFactor.Get(2, c), 0.0f) << c;
    // Appended without a current combination; an ultimate one has no
    // factor at all.
    EXPECT_EQ(Loads().AddCombination(T::kUltimate, -1), 1);
    const int u = Loads().combinationCount.Get(T::kUltimate);
    EXPECT_EQ(Loads().ultimateComboType.Get(u), T::kUserComboType);
    for (int c = 0; c < Loads().ultimateComboFactor.GetExtent(1); ++c)
        EXPECT_EQ(Loads().ultimateComboFactor.Get(u, c), 0.0f) << c;
    // The kinds without the command add nothing.
    EXPECT_EQ(Loads().AddCombination(T::kTransfer, -1), 0);
}

TEST_F(LoadEntry, CombinationsStopAtTheMostOfAKind) {
    while (Loads().combinationCount.Get(T::kShortTerm) < T::kMaxCombinations)
        ASSERT_EQ(Loads().AddCombination(T::kShortTerm, -1), 1);
    EXPECT_EQ(Loads().AddCombination(T::kShortTerm, -1), 0);
    EXPECT_EQ(Loads().combinationCount.Get(T::kShortTerm), T::kMaxCombinations);
    // Two blocks deleted, the lower first.
    const CStr keep = Loads().shortTermComboName.Get(4);
    EXPECT_EQ(Loads().DeleteCombinations(T::kShortTerm, 4, 3), 1);
    EXPECT_EQ(Loads().DeleteCombinations(T::kShortTerm, 1, 2), 1);
    EXPECT_EQ(Loads().combinationCount.Get(T::kShortTerm), T::kMaxCombinations - 5);
    EXPECT_EQ(std::string(Loads().shortTermComboName.Get(2).c_str()), std::string(keep.c_str()));
}

}  // namespace load_entry_test
