// Removing load rows, Copy Data / Paste Data and Paste Load Case, on frames
// made from New Frame settings (cases 1 Self Weight with its generated
// panel loads, 2 Extra Dead Load, 3 Live Load).
#include <gtest/gtest.h>

#include <vector>

#include "input/loads/InLoadsDataSet.h"
#include "tests/input/loads/LoadsTestSupport.h"

namespace load_copy_test {

class LoadCopy : public loadstest::NewFrameFixture {
protected:
    void SetUp() override {
        NewFrameFixture::SetUp();
        Make(loadstest::LoadedPlate());
    }
    // A line load of the given load in a case, at the end of its table.
    void Line(short c, float w, const char* text = "") {
        short row = -1;
        ASSERT_GT(Loads().InsertLineLoad(c, row, 1, 2, 100.0f, 200.0f, w, w), 0);
        Loads().lineLoadDescription.At(c, row) = CStr(text);
    }
    std::vector<float> LineLoads(short c) {
        std::vector<float> out;
        for (int r = 1; r <= Loads().loadCount.Get(c, 1); ++r) out.push_back(Loads().lineLoads.Get(c, r).leftLoad);
        return out;
    }
};

using V = std::vector<float>;

}  // namespace load_copy_test

using load_copy_test::LoadCopy;
using load_copy_test::V;

TEST_F(LoadCopy, RemovedRowsShrinkTheTablesToTheLongestList) {
    InLoadsDataSet& l = Loads();
    for (float w : {1, 2, 3, 4, 5}) Line(2, w);
    Line(3, 9);
    Line(3, 8);
    l.lineLoadDescription.At(2, 5) = CStr("last");
    l.CopyData(2, 0, {0});
    ASSERT_TRUE(l.CanPasteData(0));
    EXPECT_EQ(l.RemoveLineLoads(2, 2, 3), 3);
    EXPECT_EQ(LineLoads(2), (V{1, 5}));
    EXPECT_STREQ(l.lineLoadDescription.Get(2, 2).c_str(), "last");
    EXPECT_EQ(l.lineLoads.GetExtent(1), 3);
    EXPECT_EQ(l.lineLoadDescription.GetExtent(1), 3);
    EXPECT_FALSE(l.CanPasteData(0));
    // Nothing to remove: nothing changes; a run past the end stops there.
    EXPECT_EQ(l.RemoveLineLoads(2, 1, 0), 0);
    EXPECT_EQ(l.RemoveLineLoads(2, 3, 1), 0);
    EXPECT_EQ(l.RemoveLineLoads(9, 1, 1), 0);
    EXPECT_EQ(LineLoads(2), (V{1, 5}));
    EXPECT_EQ(l.RemoveLineLoads(3, 2, 5), 1);
    EXPECT_EQ(LineLoads(3), (V{9}));
}

TEST_F(LoadCopy, PastedLoadsTakeTheTargetsFactors) {
    InLoadsDataSet& l = Loads();
    for (float w : {1, 2, 3}) Line(3, w);
    for (int r = 1; r <= 3; ++r) {
        l.lineLoads.At(3, r).liveLoadReduction = 0.7f;
        l.lineLoads.At(3, r).impactFactor = 1.2f;
    }
    l.CopyData(3, 0, {0, 1, 2});
    ASSERT_EQ(l.PasteData(2, 0, 0), 1);
    ASSERT_EQ(LineLoads(2), (V{1, 2, 3}));
    for (int r = 1; r <= 3; ++r) {
        EXPECT_FLOAT_EQ(l.lineLoads.Get(2, r).liveLoadReduction, 1.0f);
        EXPECT_FLOAT_EQ(l.lineLoads.Get(2, r).impactFactor, 1.0f);
    }
    // Into an Alternate LL case they keep them.
    l.InsertLoadCase(-1, InLoadsDataSet::kAlternateLive);
    l.CopyData(3, 0, {0, 1, 2});
    ASSERT_EQ(l.PasteData(4, 0, 0), 1);
    EXPECT_FLOAT_EQ(l.lineLoads.Get(4, 2).liveLoadReduction, 0.7f);
    // Another kind pastes nothing.
    EXPECT_EQ(l.PasteData(2, 3, 0), 0);
    EXPECT_FALSE(l.CanPasteLoads(3));
}

TEST_F(LoadCopy, PastingBeforeARowOrAtTheEnd) {
    InLoadsDataSet& l = Loads();
    for (float w : {1, 2, 3}) Line(2, w);
    Line(3, 7, "seven");
    Line(3, 8, "eight");
    l.CopyData(3, 0, {0, 1});
    // The third row selected (index 2): the copies take rows 3 and 4.
    ASSERT_EQ(l.PasteData(2, 0, 3), 1);
    EXPECT_EQ(LineLoads(2), (V{1, 2, 7, 8, 3}));
    EXPECT_STREQ(l.lineLoadDescription.Get(2, 4).c_str(), "eight");
    // No row: appended; into the source case: duplicated.
    ASSERT_EQ(l.PasteData(3, 0, 0), 1);
    EXPECT_EQ(LineLoads(3), (V{7, 8, 7, 8}));
    // Any insertion empties the buffer.
    Line(2, 4);
    EXPECT_FALSE(l.CanPasteData(0));
    EXPECT_EQ(l.PasteData(2, 0, 0), 0);
}

TEST_F(LoadCopy, PastingIntoTheSelfWeightCaseGoesAheadOfTheUsersRows) {
    InLoadsDataSet& l = Loads();
    const int generated = l.loadCount.Get(0, 7);
    ASSERT_GE(generated, 1);
    short row = -1;
    ASSERT_GT(l.InsertPanelLoad(1, row, 1, 2, 0.0f, 0.0f, 9.0f, 9.0f), 0);
    ASSERT_EQ(row, generated + 1);
    row = -1;
    ASSERT_GT(l.InsertPanelLoad(2, row, 1, 2, 0.0f, 0.0f, 4.0f, 4.0f), 0);
    for (short selected : {short(2), short(0)}) {
        l.CopyData(2, 1, {row - 1});
        ASSERT_EQ(l.PasteData(1, 1, selected), 1) << selected;
        EXPECT_FLOAT_EQ(l.panelLoads.Get(1, generated + 1).leftLoad, 4.0f) << selected;
    }
    EXPECT_FLOAT_EQ(l.panelLoads.Get(1, generated + 3).leftLoad, 9.0f);
    // The self weight rebuilt: the pasted and the user's rows stay behind it.
    l.UpdateSelfWeightLoadCase();
    EXPECT_EQ(l.loadCount.Get(1, 7), generated + 3);
    EXPECT_FLOAT_EQ(l.panelLoads.Get(1, generated + 3).leftLoad, 9.0f);
}

TEST_F(LoadCopy, PasteLoadCase) {
    InLoadsDataSet& l = Loads();
    // Applied loads: appended behind the target's own.
    for (float w : {1, 2}) Line(2, w);
    l.InsertLoadCase(-1, InLoadsDataSet::kInitialDead);  // case 4
    for (float w : {5, 6, 7}) Line(4, w);
    ASSERT_EQ(l.PasteLoadCase(1, 3), 1);
    EXPECT_EQ(LineLoads(2), (V{1, 2, 5, 6, 7}));
    EXPECT_EQ(LineLoads(4), (V{5, 6, 7}));
    EXPECT_EQ(l.PasteLoadCase(1, 1), 0);
    // Between definitions: nothing.
    l.loadCaseInfo.At(4).loadDefinition = 1;
    EXPECT_EQ(l.PasteLoadCase(1, 3), 0);
    // Envelopes: the target's diagram is replaced.
    l.loadCaseInfo.At(2).loadDefinition = 2;
    l.loadCaseInfo.At(4).loadDefinition = 2;
    for (int c : {2, 4})
        for (int s = 1; s <= 3; ++s) l.InitDiagramSpan(static_cast<short>(c), static_cast<short>(s), false);
    l.spanDiagramPoints.At(4, 2, 1).moment = 12.0f;
    l.spanDiagramPoints.At(2, 2, 2).moment = 99.0f;
    l.columnActions.At(4, 3).reversalReaction = -4.0f;
    ASSERT_EQ(l.PasteLoadCase(1, 3), 1);
    EXPECT_FLOAT_EQ(l.spanDiagramPoints.Get(2, 2, 1).moment, 12.0f);
    EXPECT_FLOAT_EQ(l.spanDiagramPoints.Get(2, 2, 2).moment, 0.0f);
    EXPECT_FLOAT_EQ(l.columnActions.Get(2, 3).reversalReaction, -4.0f);
}

TEST_F(LoadCopy, PasteLoadCaseOfMovingLoadsTakesTheSettings) {
    InLoadsDataSet& l = Loads();
    l.InsertLoadCase(-1, InLoadsDataSet::kAlternateLive);  // case 4
    for (int c : {3, 4}) l.loadCaseInfo.At(c).loadDefinition = 3;
    short row = -1;
    ASSERT_EQ(l.InsertMovingPointLoad(4, row, 0.0f, 50.0f, 0.0f), 1);
    Line(4, 3);
    l.movingLoadPointCount.At(4) = 7;
    l.movingLoadMaxIncrement.At(4) = 250.0f;
    l.movingLoadDirection.At(4) = 2;
    l.movingLoadLimitExtent.At(4, 1) = 'Y';
    l.movingLoadExtentColumn.At(4, 1) = 3;
    l.movingLoadExtentDistance.At(4, 1) = 400.0f;
    ASSERT_EQ(l.PasteLoadCase(2, 3), 1);
    EXPECT_EQ(l.movingLoadCount.Get(3, 2), 1);
    EXPECT_EQ(LineLoads(3), (V{3}));
    EXPECT_EQ(l.movingLoadPointCount.Get(3), 7);
    EXPECT_FLOAT_EQ(l.movingLoadMaxIncrement.Get(3), 250.0f);
    EXPECT_EQ(l.movingLoadDirection.Get(3), 2);
    EXPECT_EQ(l.movingLoadLimitExtent.Get(3, 1), 'Y');
    EXPECT_EQ(l.movingLoadExtentColumn.Get(3, 1), 3);
    EXPECT_FLOAT_EQ(l.movingLoadExtentDistance.Get(3, 1), 400.0f);
}
