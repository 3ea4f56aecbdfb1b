// The loads data set itself: what a new frame's data set holds, the loads a
// frame made by the New Frame command gets, copies, and the span range of
// a load.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/DruxDoc.h"
#include "foundation/UnitFormat.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "model/FrameModel.h"
#include "platform/Archive.h"
#include "tests/input/loads/LoadsTestSupport.h"

using loadstest::LoadsFixture;

namespace loads_data_set_test {

class LoadsDataSet : public LoadsFixture {};

}  // namespace loads_data_set_test

using loads_data_set_test::LoadsDataSet;

TEST_F(LoadsDataSet, ANewFramesDataSet) {
    MakeFrame({6000, 7000, 8000}, 0, 1500, false);
    InLoadsDataSet& d = Loads();
    EXPECT_EQ(d.GetId(), 9);
    EXPECT_EQ(d.numOfLoadCases, 1);
    EXPECT_EQ(d.loadCaseInfo.Get(1), LoadCaseInfo{});
    EXPECT_EQ(d.buildingTypeIdx, 2053);  // set by the general data's first change
    EXPECT_EQ(d.copiedLoadCase, -1);
    EXPECT_EQ(d.copiedLoadKind, -1);
    EXPECT_FALSE(d.CanPasteData(0));
    EXPECT_EQ(d.notifyViews, 1);
    EXPECT_STREQ(d.rowNumbers.Get(300).c_str(), "300");
    EXPECT_STREQ(d.rowNumbers.Get(0).c_str(), "");
    // Tables: cases, columns (4 supports) and the diagram spans (3 + the
    // right cantilever).
    EXPECT_EQ(d.columnActions.GetExtent(1), 5);
    EXPECT_EQ(d.diagramPointCount.GetExtent(1), 5);
    EXPECT_EQ(d.spanDiagramPoints.GetExtent(2), 3);
    EXPECT_EQ(d.loadCount.GetExtent(1), 10);
    EXPECT_EQ(d.deflectionComboFactor.GetExtent(0), 4);
    EXPECT_EQ(d.ultimateComboFactor.GetExtent(1), 4);
    EXPECT_EQ(d.spareFactorTable.GetNumDims(), 3);
    EXPECT_EQ(d.spareFactorTable.count, 0);
    EXPECT_EQ(d.movingCaseNumber.GetExtent(0), 0);
    EXPECT_EQ(d.movingLoadPointCount.Get(1), 20);
    EXPECT_FLOAT_EQ(d.movingLoadMaxIncrement.Get(1), 1000.0f);
    EXPECT_EQ(d.movingLoadLimitExtent.Get(1, 1), 'N');
    EXPECT_EQ(d.legacySpanTable.GetExtent(0), 5);
    EXPECT_EQ(d.beamMomentPercent.GetExtent(1), 5);
    // Reading past a table gives its default record.
    const LineLoadRecord none = d.lineLoads.Get(1, 50);
    EXPECT_FLOAT_EQ(none.liveLoadReduction, 1.0f);
    EXPECT_FLOAT_EQ(none.impactFactor, 1.0f);
    EXPECT_EQ(none.leftRefColumn, 0);
    // The grids' set-up: header counts, column titles and choice lists.
    EXPECT_EQ(d.GetHeaderRowCount(204), 1);
    EXPECT_EQ(d.GetHeaderColCount(204), 2);
    EXPECT_FALSE(d.HasGridBitmap(201));
    EXPECT_EQ(d.GetColumnTitleStringId(201), 14010);
    EXPECT_EQ(d.GetColumnTitleStringId(98), 14040);
    EXPECT_EQ(d.GetColumnTitleRow(98), 0);
    EXPECT_NE(d.GetChoiceList(9, 2, 1).choices.find("Self Weight"), std::string::npos);
    EXPECT_NE(d.GetChoiceList(9, 2, 2).choices.find("Moving Loads"), std::string::npos);
    EXPECT_NE(d.GetChoiceList(204, 3, 2).choices.find("Return"), std::string::npos);
    // The default combinations of a frame with only its Self Weight case.
    EXPECT_EQ(d.combinationCount.Get(1), 3);
    EXPECT_EQ(d.combinationCount.Get(4), 3);
}

TEST_F(LoadsDataSet, NewFrameSettingsGiveLoadCasesWithAPanelLoadEach) {
    struct Case {
        const char* what;
        float initialDead, extraDead, live;
        float left, right;
        std::vector<short> types;
    };
    const Case cases[] = {
        {"no loads", 0, 0, 0, 0, 0, {0}},
        {"live load only", 0, 0, 3, 0, 0, {0, 3}},
        {"extra dead and live", 0, 1.5f, 3, 0, 0, {0, 2, 3}},
        {"all three, with cantilevers", 2, 1.5f, 3, 1200, 900, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFrame({6000, 7000}, c.left, c.right);
        NewFrameSettings s;
        s.initialDeadLoad = c.initialDead;
        s.extraDeadLoad = c.extraDead;
        s.liveLoad = c.live;
        s.buildingType = 2054;
        InLoadsDataSet& d = Loads();
        d.ApplyNewFrameSettings(s);
        ASSERT_EQ(d.numOfLoadCases, static_cast<short>(c.types.size()));
        EXPECT_EQ(d.buildingTypeIdx, 2054);
        EXPECT_FLOAT_EQ(d.factorTc, factors->partial[0][3]);
        EXPECT_EQ(d.notifyViews, 1);
        EXPECT_EQ(CUnitFormat::GetColumnCount(105), d.numOfLoadCases + 3);
        const float values[4] = {0, c.initialDead, c.extraDead, c.live};
        for (int k = 2; k <= d.numOfLoadCases; ++k) {
            const short type = d.loadCaseInfo.Get(k).loadType;
            EXPECT_EQ(type, c.types[k - 1]);
            EXPECT_EQ(d.loadCaseInfo.Get(k).liveLoadDeflectionCase, type == 3 ? 'Y' : 'N');
            ASSERT_EQ(d.loadCount.Get(k, 7), 1);
            const LineLoadRecord p = d.panelLoads.Get(k, 1);
            EXPECT_FLOAT_EQ(p.leftLoad, values[type]);
            EXPECT_FLOAT_EQ(p.rightLoad, values[type]);
            // From the frame's start to its end.
            EXPECT_EQ(p.leftRefColumn, c.left > 0 ? 0 : 1);
            EXPECT_FLOAT_EQ(p.leftDistance, 0.0f);
            EXPECT_EQ(p.rightRefColumn, c.right > 0 ? 4 : 3);
            EXPECT_FLOAT_EQ(p.rightDistance, 0.0f);
            EXPECT_GT(d.loadCount.Get(k, 8), 0) << "the case was recalculated";
        }
        // Nothing was highlighted while the frame was filled.
        EXPECT_EQ(doc.sets->GetHighlightColour(97, 0, 0, 1, 0), doc.sets->GetHighlightColour(97, 50, 50, 1, 0));
    }
    // A building type outside the known ones is taken as Office.
    MakeFrame({6000});
    NewFrameSettings s;
    s.buildingType = 17;
    Loads().ApplyNewFrameSettings(s);
    EXPECT_EQ(Loads().buildingTypeIdx, 2053);
}

TEST_F(LoadsDataSet, TheContainerFillsANewFrameAndTellsTheOutputTree) {
    int told = -1;
    FrameDocHooks().setOutputLoadCaseCount = [&](CDruxDoc&, int n) { told = n; };
    NewFrameSettings s;
    s.liveLoad = 4.0f;
    s.extraDeadLoad = 1.0f;
    doc.sets = std::make_unique<FrameDataSets>(s, &doc);
    doc.sets->ApplyNewFrameData(s);
    EXPECT_EQ(doc.sets->GetLoadsDataSet()->numOfLoadCases, 3);
    EXPECT_EQ(told, 3);
}

// The load model of a container that has not calculated its loads yet
// (a file is being read into it): a copy has its own, bound to its owner,
// and a refused read leaves the data set with a model of its container.
TEST_F(LoadsDataSet, AFreshContainersLoadModelFollowsCopiesAndRefusedReads) {
    frametest::OwnerDoc first, second;
    first.Make();
    second.Make();
    InLoadsDataSet& d = *first.sets->GetLoadsDataSet();
    std::unique_ptr<CGridDataItem> item(d.Clone(second.sets.get()));
    const FrameModel* copied = dynamic_cast<InLoadsDataSet&>(*item).GetLoadModel();
    const InLoadsDataSet same(d);
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(same.GetLoadModel(), nullptr);
    ASSERT_NE(d.GetLoadModel(), nullptr);
    EXPECT_EQ(copied->GetDataSets(), second.sets.get());
    EXPECT_EQ(same.GetLoadModel()->GetDataSets(), first.sets.get());
    EXPECT_EQ(d.GetLoadModel()->GetDataSets(), first.sets.get());
    const FrameModel* models[] = {copied, same.GetLoadModel(), d.GetLoadModel()};
    for (const FrameModel* m : models) EXPECT_EQ(m->GetMode(), 3);
    EXPECT_NE(copied, d.GetLoadModel());
    EXPECT_NE(same.GetLoadModel(), d.GetLoadModel());

    frametest::OwnerDoc refused;
    refused.Make();
    InLoadsDataSet& r = *refused.sets->GetLoadsDataSet();
    Archive part(std::vector<uint8_t>(20, 0));
    EXPECT_THROW(r.Serialize(part), ArchiveException);
    ASSERT_NE(r.GetLoadModel(), nullptr);
    EXPECT_EQ(r.GetLoadModel()->GetDataSets(), refused.sets.get());
    EXPECT_EQ(r.GetLoadModel()->GetMode(), 3);
}

TEST_F(LoadsDataSet, ACopyCarriesEverythingAndBindsToItsOwner) {
    MakeFrame({6000, 7000});
    AddCases({InLoadsDataSet::kLiveLoad});
    InLoadsDataSet& d = Loads();
    ASSERT_GT(AddLine(2, 1, 0, 3, 2, 1000, 3), 0);
    d.copiedLoadCase = 2;
    d.copiedLoadKind = 0;
    d.copiedLineLoads.At(0).leftLoad = 8.0f;
    d.notifyViews = 0;
    frametest::OwnerDoc other;
    other.Make();
    std::unique_ptr<CGridDataItem> item(d.Clone(other.sets.get()));
    auto& copy = dynamic_cast<InLoadsDataSet&>(*item);
    EXPECT_EQ(copy.GetItemList(), other.sets.get());
    EXPECT_EQ(copy.GetLoadModel()->GetDataSets(), other.sets.get());
    EXPECT_NE(copy.GetLoadModel(), d.GetLoadModel());
    EXPECT_TRUE(copy.CanPasteData(0));
    EXPECT_FLOAT_EQ(copy.copiedLineLoads.Get(0).leftLoad, 8.0f);
    EXPECT_EQ(copy.notifyViews, 0);
    EXPECT_EQ(copy.lineLoads.Get(2, 1), d.lineLoads.Get(2, 1));
    EXPECT_EQ(copy.loadSegments.Get(2, 1), d.loadSegments.Get(2, 1));
    copy.lineLoads.At(2, 1).leftLoad = 99.0f;
    EXPECT_FLOAT_EQ(d.lineLoads.Get(2, 1).leftLoad, 3.0f);
    // A copy for the same list keeps it.
    std::unique_ptr<CGridDataItem> same(d.Clone(nullptr));
    EXPECT_EQ(same->GetItemList(), doc.sets.get());
}

TEST_F(LoadsDataSet, ARowNumberWrittenThroughItsCellReachesThatDataSetAlone) {
    // Every loads data set heads its rows from one table; a write through a
    // row title's handle must stay with the data set it was asked of, in a
    // second frame and in a copy alike, and in both directions.
    MakeFrame({6000, 7000});
    InLoadsDataSet& d = Loads();
    frametest::OwnerDoc other;
    other.Make();
    InLoadsDataSet& second = *other.sets->GetLoadsDataSet();
    std::unique_ptr<CGridDataItem> item(d.Clone(nullptr));
    auto& copy = dynamic_cast<InLoadsDataSet&>(*item);
    struct Cell {
        int grid, record;
    };
    // The load-case grid, the line-load, point-load and ultimate
    // combination grids.
    for (const Cell cell : {Cell{InLoadsDataSet::kLoadCaseGrid, 0}, Cell{InLoadsDataSet::kLineGrid, 1},
                            Cell{InLoadsDataSet::kPointGrid, 2}, Cell{105, 3}}) {
        SCOPED_TRACE(cell.grid);
        const std::string before = d.rowNumbers.Get(cell.record + 1).c_str();
        CellValueRef mine;
        ASSERT_TRUE(d.GetCellValuePointer(mine, -1, cell.record, cell.grid, 0, nullptr));
        ASSERT_NE(mine.AsText(), nullptr);
        EXPECT_EQ(std::string(mine.AsText()->c_str()), before);
        *mine.AsText() = CStr("x");
        EXPECT_STREQ(d.rowNumbers.Get(cell.record + 1).c_str(), "x");
        EXPECT_EQ(std::string(second.rowNumbers.Get(cell.record + 1).c_str()), before);
        EXPECT_EQ(std::string(copy.rowNumbers.Get(cell.record + 1).c_str()), before);
        CellValueRef theirs;
        ASSERT_TRUE(copy.GetCellValuePointer(theirs, -1, cell.record, cell.grid, 0, nullptr));
        *theirs.AsText() = CStr("y");
        EXPECT_STREQ(d.rowNumbers.Get(cell.record + 1).c_str(), "x");
        EXPECT_EQ(std::string(second.rowNumbers.Get(cell.record + 1).c_str()), before);
    }
    // A frame made afterwards numbers its rows as ever.
    frametest::OwnerDoc later;
    later.Make();
    EXPECT_STREQ(later.sets->GetLoadsDataSet()->rowNumbers.Get(1).c_str(), "1");
    EXPECT_STREQ(later.sets->GetLoadsDataSet()->rowNumbers.Get(3).c_str(), "3");
}

TEST_F(LoadsDataSet, SpanRangeOfALoad) {
    // Slots: 0 the stub before support 1 (0 mm), spans of 6000 and 7000,
    // the stub after the last support (0 mm).
    MakeFrame({6000, 7000});
    struct Case {
        const char* what;
        float start, end;
        short first, last;
    };
    const Case cases[] = {
        {"inside a span", 1000, 2000, 1, 1},
        {"across a support", 5000, 8000, 1, 2},
        {"concentrated on an interior support", 6000, 6000, 1, 2},
        {"concentrated at the left end", 0, 0, 1, 1},
        {"ending on a support", 1000, 6000, 1, 1},
        {"ending just past a support", 1000, 6000.01f, 1, 2},
        {"ending past the frame's right end", 1000, 20000, 1, 2},
        {"starting before the frame's left end", -500, 3000, 1, 1},
        {"wholly past the right end", 14000, 15000, 2, 2},
    };
    for (const Case& c : cases) {
        short first = -9, last = -9;
        EXPECT_EQ(Loads().FindLoadSpans(c.start, c.end, &first, &last), c.last) << c.what;
        EXPECT_EQ(first, c.first) << c.what;
        EXPECT_EQ(last, c.last) << c.what;
    }
    // With cantilevers the slots 0 and 3 take part.
    MakeFrame({6000, 7000}, 1000, 1000);
    short first = 0, last = 0;
    Loads().FindLoadSpans(500, 14500, &first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 3);
}

TEST_F(LoadsDataSet, XmlFormsHoldNoLoadsOrStepsRecord) {
    MakeFrame({6000});
    doc.SetXmlMode(true);
    Archive ar(Archive::store, "frame.kpfx", &doc);
    Loads().Serialize(ar);
    doc.sets->GetStepsDataSet()->Serialize(ar);
    EXPECT_TRUE(ar.Bytes().empty());
}
