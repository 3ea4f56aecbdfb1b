// A frame made by File > New > Frame whose steps follow the elements, the
// layers and the general data: element rows come and go with the steps an
// element holds, layer rows with the layers added and deleted, width rows
// with the member type and the strip type.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "model/FrameModel.h"
#include "platform/StringTable.h"
#include "tests/app/FileNewFrame.h"

namespace steps_follow_edits_test {

// The rows of one table of a step as "kind index attribute title".
std::vector<std::string> Rows(InStepsDataSet& s, int step, bool vertical) {
    std::vector<std::string> out;
    const int last = vertical ? s.lastVerticalRow.Get(step) : s.lastHorizontalRow.Get(step);
    for (int r = 0; r <= last; ++r) {
        const StepAttributeRecord& e = vertical ? s.verticalRows.Get(step, r) : s.horizontalRows.Get(step, r);
        std::ostringstream line;
        line << e.shapeKind << " " << e.shapeIndex << " "
             << (vertical ? s.verticalAttributes.Get(step, r) : s.horizontalAttributes.Get(step, r)) << " "
             << (vertical ? s.verticalTitles.Get(step, r) : s.horizontalTitles.Get(step, r)).c_str();
        out.push_back(line.str());
    }
    return out;
}

std::string Kinds(InStepsDataSet& s, int step, bool vertical) {
    std::string out;
    const int last = vertical ? s.lastVerticalRow.Get(step) : s.lastHorizontalRow.Get(step);
    for (int r = 0; r <= last; ++r) {
        const StepAttributeRecord& e = vertical ? s.verticalRows.Get(step, r) : s.horizontalRows.Get(step, r);
        out += std::to_string(e.shapeKind) + ":" + std::to_string(e.shapeIndex) + " ";
    }
    return out;
}

class StepsFollowEdits : public filenewframe::FreshRunTest {
protected:
    void SetUp() override {
        filenewframe::FreshRunTest::SetUp();
        doc_ = filenewframe::NewFrame(filenewframe::FillThreeSpanFlatPlate);
        ASSERT_NE(doc_, nullptr);
        sets_ = doc_->GetDataSets();
        st_ = sets_->GetStepsDataSet();
        el_ = sets_->GetElementsDataSet();
        ly_ = sets_->GetLayersDataSet();
        ASSERT_TRUE(st_ && el_ && ly_);
    }
    // A step appended at the location (reference column 1 + distance).
    int AddStepAt(float x) {
        st_->InsertStep(-1);
        StepRecord& r = st_->stepRecords.At(st_->numOfSteps);
        r.referenceColumn = 1;
        r.distance = x;
        st_->SyncStepElementRows(st_->numOfSteps);
        return st_->numOfSteps;
    }
    // An element of the group from support 1 + 1000 to support 2 - 1000,
    // given its ends as the grid does.
    void AddElement(int group, float left = 1000.0f, float right = -1000.0f) {
        ASSERT_TRUE(el_->AddElement(0, group, -1));
        const int n = el_->elementCount.Get(group);
        ElementRecord& e = el_->elementRecords.At(group, n);
        e.leftReferenceColumn = 1;
        e.leftDistance = left;
        e.rightReferenceColumn = 2;
        e.rightDistance = right;
        st_->SyncElementInSteps(static_cast<short>(group), static_cast<short>(n));
    }

    CFrameDoc* doc_ = nullptr;
    FrameDataSets* sets_ = nullptr;
    InStepsDataSet* st_ = nullptr;
    InElementsDataSet* el_ = nullptr;
    InLayersDataSet* ly_ = nullptr;
};

TEST_F(StepsFollowEdits, ANewStepHasTheRowsOfTheElementsThatHoldItWithinTheirTolerance) {
    AddElement(0);
    struct Case {
        float x;
        bool inside;
    };
    for (const Case c : {Case{1000.0f - 0.005f, true}, Case{1000.0f - 0.02f, false}, Case{7000.0f + 0.005f, true},
                         Case{7000.0f + 0.02f, false}, Case{4000.0f, true}}) {
        SCOPED_TRACE(c.x);
        const int s = AddStepAt(c.x);
        EXPECT_EQ(st_->IsElementInStep(0, 1, s), c.inside);
        const std::vector<std::string> v = Rows(*st_, s, true);
        const std::vector<std::string> h = Rows(*st_, s, false);
        const bool hasV = !v.empty() && v.back().rfind("3 1 1 ", 0) == 0;
        EXPECT_EQ(hasV, c.inside) << Kinds(*st_, s, true);
        if (!c.inside) continue;
        // The heading row after the layer rows, then top and bottom level.
        ASSERT_GE(v.size(), 3u);
        EXPECT_EQ(v[v.size() - 3], "-2 -2 0 Element");
        EXPECT_EQ(v[v.size() - 2], "3 1 0 new element");
        ASSERT_GE(h.size(), 5u);
        EXPECT_EQ(h[h.size() - 5], "-2 -2 0 Element");
        for (int i = 0; i < 4; ++i) EXPECT_EQ(h[h.size() - 4 + i], "3 1 " + std::to_string(4 + i) + " new element");
    }
}

TEST_F(StepsFollowEdits, ACircularElementsRowsFollowTheTrapezoidalOnesAndOneRowOfWidth) {
    AddElement(0);
    AddElement(0, 2000.0f, -2000.0f);
    AddElement(1);
    const int s = AddStepAt(4000.0f);
    const std::string v = Kinds(*st_, s, true), h = Kinds(*st_, s, false);
    EXPECT_NE(v.find("-2:-2 3:1 3:1 3:2 3:2 4:1 4:1 "), std::string::npos) << v;
    EXPECT_NE(h.find("-2:-2 3:1 3:1 3:1 3:1 3:2 3:2 3:2 3:2 4:1 "), std::string::npos) << h;
    // A new trapezoidal element 1 at the front: the rows of the others are
    // renumbered and it gets its own rows between them.
    ASSERT_TRUE(el_->AddElement(0, 0, 0));
    ElementRecord& e = el_->elementRecords.At(0, 1);
    e.leftReferenceColumn = 1;
    e.leftDistance = 3000.0f;
    e.rightReferenceColumn = 2;
    e.rightDistance = -3000.0f;
    st_->SyncElementInSteps(0, 1);
    EXPECT_NE(Kinds(*st_, s, true).find("-2:-2 3:1 3:1 3:2 3:2 3:3 3:3 4:1 4:1 "), std::string::npos)
        << Kinds(*st_, s, true);
    // Deleting trapezoidal elements 1 and 2 renumbers 3 to 1; the circle
    // keeps its number.
    ASSERT_TRUE(el_->DeleteElements(0, 0, 2));
    EXPECT_NE(Kinds(*st_, s, true).find("-2:-2 3:1 3:1 4:1 4:1 "), std::string::npos) << Kinds(*st_, s, true);
    // The last elements gone, the heading rows go with them.
    ASSERT_TRUE(el_->DeleteElements(0, 0, 1));
    ASSERT_TRUE(el_->DeleteElements(1, 0, 1));
    EXPECT_EQ(Kinds(*st_, s, true).find("-2:-2"), std::string::npos) << Kinds(*st_, s, true);
    EXPECT_EQ(Kinds(*st_, s, false).find("-2:-2"), std::string::npos) << Kinds(*st_, s, false);
}

TEST_F(StepsFollowEdits, MovingAStepOutOfAnElementAndBackTakesItsRowsAndGivesThemBack) {
    AddElement(1);
    const int s = AddStepAt(4000.0f);
    const std::string inside = Kinds(*st_, s, true) + "|" + Kinds(*st_, s, false);
    ASSERT_NE(inside.find("4:1"), std::string::npos);
    // The distance cell of grid 8 (field 2).
    st_->stepRecords.At(s).distance = 12000.0f;
    ASSERT_TRUE(st_->OnCellValueChanged(2, s - 1, 1, 8, -1, nullptr));
    const std::string outside = Kinds(*st_, s, true) + "|" + Kinds(*st_, s, false);
    EXPECT_EQ(outside.find("4:1"), std::string::npos) << outside;
    EXPECT_EQ(outside.find("-2:-2"), std::string::npos) << outside;
    st_->stepRecords.At(s).referenceColumn = 1;
    st_->stepRecords.At(s).distance = 4000.0f;
    ASSERT_TRUE(st_->OnCellValueChanged(2, s - 1, 1, 8, -1, nullptr));
    EXPECT_EQ(Kinds(*st_, s, true) + "|" + Kinds(*st_, s, false), inside);
}

TEST_F(StepsFollowEdits, PastedElementsStepWhereTheyLie) {
    AddElement(0);
    const int s = AddStepAt(4000.0f);
    ASSERT_TRUE(el_->CopyElements(0, {0}));
    ASSERT_TRUE(el_->PasteElements(0, 1));
    EXPECT_NE(Kinds(*st_, s, true).find("-2:-2 3:1 3:1 3:2 3:2 "), std::string::npos) << Kinds(*st_, s, true);
}

TEST_F(StepsFollowEdits, AFullStepStepsTheElementRowsAndLeavesTheHeadingMarked) {
    AddElement(0);
    const int s = AddStepAt(4000.0f);
    st_->AddFullStep(static_cast<short>(s), true, true, false, 0.0f, 0.0f, 0.0f, 50.0f, 0.0f);
    int heading = -1, stepped = 0;
    for (int r = 0; r <= st_->lastVerticalRow.Get(s); ++r) {
        const StepAttributeRecord& row = st_->verticalRows.Get(s, r);
        if (row.shapeKind == -2) heading = r;
        if (row.shapeKind == 3 && row.stepThis == 'Y') ++stepped;
    }
    ASSERT_GE(heading, 0);
    EXPECT_EQ(st_->verticalRows.Get(s, heading).stepThis, static_cast<char>(0xFE));
    EXPECT_EQ(stepped, 2);
    // The element deleted, its rows and the heading go.
    ASSERT_TRUE(el_->DeleteElements(0, 0, 1));
    EXPECT_EQ(Kinds(*st_, s, true).find("-2:-2"), std::string::npos) << Kinds(*st_, s, true);
}

TEST_F(StepsFollowEdits, WidthTablesAreMadeAgainFromTheLayersAndTheElements) {
    AddElement(1);
    const int s = AddStepAt(4000.0f), t = AddStepAt(12000.0f);
    const std::string inside = Kinds(*st_, s, false), outside = Kinds(*st_, t, false);
    ASSERT_NE(inside.find("4:1"), std::string::npos);
    // Rows lost or scrambled are made again in the order a new step has.
    st_->lastHorizontalRow.At(s) = -1;
    st_->horizontalRows.At(t, 0).shapeIndex = 9;
    st_->RebuildWidthRows();
    EXPECT_EQ(Kinds(*st_, s, false), inside);
    EXPECT_EQ(Kinds(*st_, t, false), outside);
    // A new element is added to the steps it holds with the later ones
    // renumbered.
    ASSERT_TRUE(el_->AddElement(0, 1, 0));
    ElementRecord& e = el_->elementRecords.At(1, 1);
    e.leftReferenceColumn = 2;
    e.leftDistance = 1000.0f;
    e.rightReferenceColumn = 3;
    e.rightDistance = -1000.0f;
    st_->AddElementToSteps(1, 1);
    EXPECT_NE(Kinds(*st_, t, true).find("-2:-2 4:1 4:1"), std::string::npos) << Kinds(*st_, t, true);
    EXPECT_NE(Kinds(*st_, s, true).find("4:2 4:2"), std::string::npos) << Kinds(*st_, s, true);
}

TEST_F(StepsFollowEdits, ThePanesShowAStepAtItsFarthestTaperEndsOnEachSide) {
    const int s = AddStepAt(4000.0f);
    InStepsDataSet::StepGraphicPlace left, right;
    ASSERT_TRUE(st_->GetStepGraphicPlace(s - 1, 0, left));
    ASSERT_TRUE(st_->GetStepGraphicPlace(s - 1, 1, right));
    // No taper: both panes at the step.
    EXPECT_FLOAT_EQ(left.x, 4000.0f);
    EXPECT_FLOAT_EQ(right.x, 4000.0f);
    EXPECT_EQ(left.side, 2);
    EXPECT_EQ(right.side, 1);
    // Tapers to both sides, stepped or not: the farthest ends.
    st_->verticalRows.At(s, 0).taperLength = -600.0f;
    st_->verticalRows.At(s, 1).stepOffset = 100.0f;
    st_->verticalRows.At(s, 1).taperLength = 900.0f;
    ASSERT_GE(st_->lastHorizontalRow.Get(s), 0);
    st_->horizontalRows.At(s, 0).taperLength = -300.0f;
    ASSERT_TRUE(st_->GetStepGraphicPlace(s - 1, 0, left));
    ASSERT_TRUE(st_->GetStepGraphicPlace(s - 1, 1, right));
    EXPECT_FLOAT_EQ(left.x, 3400.0f);
    EXPECT_FLOAT_EQ(right.x, 5000.0f);
    // The model's point at or before each place, with the ratio to the next.
    const FrameModel& m = *sets_->GetSectionModel();
    ASSERT_GE(right.point, 1);
    EXPECT_LE(m.GetPointLocation(right.point), 5000.0f + 0.01f);
    if (right.point < m.pointCount) EXPECT_GT(m.GetPointLocation(right.point + 1), 5000.0f);
    EXPECT_GE(right.ratio, 0.0f);
    EXPECT_LT(right.ratio, 1.0f);
    // A step on a model point (the frame's last): the left pane shows the
    // stretch that ends there.
    const int last = m.pointCount;
    ASSERT_GE(last, 2);
    const int on = AddStepAt(m.GetPointLocation(last));
    ASSERT_TRUE(st_->GetStepGraphicPlace(on - 1, 0, left));
    ASSERT_TRUE(st_->GetStepGraphicPlace(on - 1, 1, right));
    EXPECT_EQ(right.point, last);
    EXPECT_EQ(left.point, last - 1);
    EXPECT_FALSE(st_->GetStepGraphicPlace(st_->numOfSteps, 0, left));
    st_->RebuildRecordGraphics(-1, -1);
}

// The general data's Member Type cell, as the general data page edits it:
// the step gets the beam's flange widths and a level row for each layer the
// beam brings; back to a slab, the flange rows go.
TEST_F(StepsFollowEdits, AMemberTypeEditBringsTheBeamsRowsToTheSteps) {
    InGeneralDataSet* g = sets_->GetGeneralDataSet();
    const int s = AddStepAt(2000.0f);
    const short slab = ly_->partLayer.Get(InLayersDataSet::kSlabPanel);
    const std::string flange = "1:" + std::to_string(slab + 1) + " ";
    ASSERT_EQ(Kinds(*st_, s, false).find(flange), std::string::npos);
    const int levelRows = st_->lastVerticalRow.Get(s);
    g->memberType = 1;
    ASSERT_TRUE(g->OnCellValueChanged(0, 7, 0, 0, 0, nullptr));
    EXPECT_NE(Kinds(*st_, s, false).find(flange + flange), std::string::npos) << Kinds(*st_, s, false);
    // One level row per layer, in layer order.
    int layerRows = 0, previous = -1;
    for (int r = 0; r <= st_->lastVerticalRow.Get(s); ++r) {
        const StepAttributeRecord& row = st_->verticalRows.Get(s, r);
        if (row.shapeKind != 0) continue;
        EXPECT_GT(row.shapeIndex, previous) << Kinds(*st_, s, true);
        previous = row.shapeIndex;
        ++layerRows;
    }
    int layers = 0;
    for (short k = st_->FirstUsableLayerSlot(); k <= ly_->lastLayer; ++k) ++layers;
    EXPECT_EQ(layerRows, layers) << Kinds(*st_, s, true);
    EXPECT_GE(st_->lastVerticalRow.Get(s), levelRows);
    g->memberType = 0;
    ASSERT_TRUE(g->OnCellValueChanged(0, 7, 0, 0, 0, nullptr));
    EXPECT_EQ(Kinds(*st_, s, false).find("1:"), std::string::npos) << Kinds(*st_, s, false);
}

TEST_F(StepsFollowEdits, AddedAndDeletedLayersBringAndTakeTheirRowsInEveryStep) {
    const int a = AddStepAt(2000.0f), b = AddStepAt(12000.0f);
    const std::string v0 = Kinds(*st_, a, true), h0 = Kinds(*st_, a, false);
    ASSERT_EQ(v0, Kinds(*st_, b, true));
    const short slab = ly_->partLayer.Get(InLayersDataSet::kSlabPanel);
    ASSERT_GE(slab, 0);
    // "Add a layer below": the new layer takes the slot after the last one.
    ASSERT_TRUE(ly_->AddLayerBelow(-1));
    const short added = ly_->lastLayer;
    for (int s : {a, b}) {
        const std::vector<std::string> v = Rows(*st_, s, true);
        ASSERT_FALSE(v.empty());
        EXPECT_EQ(v.back().substr(0, v.back().find(' ', v.back().find(' ') + 1) + 2),
                  "0 " + std::to_string(added) + " 1");
        EXPECT_EQ(Kinds(*st_, s, true), v0 + "0:" + std::to_string(added) + " ");
        const std::string h = Kinds(*st_, s, false);
        const std::string mine = "0:" + std::to_string(added) + " ";
        if (h0.empty()) EXPECT_EQ(h, h0) << "no width rows without widths to step";
        else EXPECT_EQ(h, h0 + mine + mine + mine + mine);
    }
    // "Add a layer above": the rows of the layers at or above its number
    // move up one number and it gets a top-level row before the slab's.
    ASSERT_TRUE(ly_->AddLayerAbove(-1));
    short above = -1;
    for (short k = 0; k <= ly_->lastLayer; ++k)
        if (ly_->layerKind.Get(1, k) == InLayersDataSet::kUserLayer) {
            above = k;
            break;
        }
    ASSERT_GE(above, 0);
    ASSERT_LT(above, slab);
    const std::vector<std::string> v = Rows(*st_, a, true);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front().rfind("0 " + std::to_string(above) + " 0 ", 0), 0u) << v.front();
    // Deleting both takes the rows away as they came.
    short first = 0, last = 0;
    ly_->GetVisibleLayerRange(first, last);
    ASSERT_TRUE(ly_->DeleteLayers(static_cast<short>(ly_->lastLayer - first), 1));
    ASSERT_TRUE(ly_->DeleteLayers(static_cast<short>(above - first), 1));
    for (int s : {a, b}) {
        EXPECT_EQ(Kinds(*st_, s, true), v0);
        EXPECT_EQ(Kinds(*st_, s, false), h0);
    }
}

TEST_F(StepsFollowEdits, ANewLayerDescriptionRetitlesItsRows) {
    const int s = AddStepAt(2000.0f);
    const short slab = ly_->partLayer.Get(InLayersDataSet::kSlabPanel);
    ly_->layerDescription.At(slab) = CStr("Topping");
    st_->OnLayerDescriptionChanged(slab);
    const std::vector<std::string> v = Rows(*st_, s, true);
    ASSERT_GE(v.size(), 2u);
    EXPECT_EQ(v[0], "0 " + std::to_string(slab) + " 0 Topping");
    // The row below the slab panel takes the slab panel's name.
    ly_->layerDescription.At(slab + 1) = CStr("Companion");
    st_->OnLayerDescriptionChanged(slab + 1);
    EXPECT_EQ(Rows(*st_, s, true)[1], "0 " + std::to_string(slab + 1) + " 1 Topping");
}

TEST_F(StepsFollowEdits, WidthRowsFollowTheStripTypeAndOnlyTheStandardOnesComeBack) {
    InGeneralDataSet* g = sets_->GetGeneralDataSet();
    const short slab = ly_->partLayer.Get(InLayersDataSet::kSlabPanel);
    ASSERT_TRUE(ly_->AddLayerBelow(-1));
    const short extra = ly_->lastLayer;
    // Two way strips: the slab panel's four corners and the middle strip.
    g->memberType = 0;
    g->numOfStrips = 2;
    g->stripWidthType = 0;
    const int s = AddStepAt(2000.0f);
    const std::string slabRows = "0:" + std::to_string(slab) + " ";
    const std::string middle = "2:" + std::to_string(slab + 1) + " ";
    const std::string extraRows = "0:" + std::to_string(extra) + " ";
    const std::string twoWay = Kinds(*st_, s, false);
    EXPECT_EQ(twoWay, slabRows + slabRows + slabRows + slabRows + middle + middle + extraRows + extraRows + extraRows +
                          extraRows);
    // One way on a nominal width: nothing is stepped across.
    g->numOfStrips = 1;
    st_->OnMemberOrStripTypeChanged();
    EXPECT_EQ(st_->lastHorizontalRow.Get(s), -1);
    EXPECT_EQ(st_->horizontalRows.GetExtent(1), 1);
    // Back to two way: the slab panel and the middle strip only.
    g->numOfStrips = 2;
    st_->OnMemberOrStripTypeChanged();
    EXPECT_EQ(Kinds(*st_, s, false), slabRows + slabRows + slabRows + slabRows + middle + middle);
    // A beam: the flange rows join the middle strip's.
    g->memberType = 1;
    st_->OnMemberOrStripTypeChanged();
    const std::string flange = "1:" + std::to_string(slab + 1) + " ";
    EXPECT_EQ(Kinds(*st_, s, false), slabRows + slabRows + slabRows + slabRows + flange + flange + middle + middle);
    // Back to a slab in two way strips: the flange goes, the middle strip stays.
    g->memberType = 0;
    st_->OnMemberOrStripTypeChanged();
    EXPECT_EQ(Kinds(*st_, s, false), slabRows + slabRows + slabRows + slabRows + middle + middle);
    // One way on the full width: every row of the layer below the slab goes.
    g->numOfStrips = 1;
    g->stripWidthType = 1;
    st_->OnMemberOrStripTypeChanged();
    EXPECT_EQ(Kinds(*st_, s, false), slabRows + slabRows + slabRows + slabRows);
}

// A greyed cell of the step tables says why it takes no value: the element
// heading row takes none, and a row's step values wait for its "Step this"
// box. Cells that take a value give no reason.
TEST_F(StepsFollowEdits, TheGreyedCellsOfTheStepTablesSayWhy) {
    AddElement(0);
    const int s = AddStepAt(4000.0f);
    const std::string heading = "The Element row heads the rows of the elements below it and takes no value.";
    const std::string tick = "Tick \"Step this attribute of this shape\" on this row to give it a step.";
    EXPECT_EQ(LoadStr(78860), heading);
    EXPECT_EQ(LoadStr(78861), tick);
    for (const int grid : {95, 94}) {
        const bool vertical = grid == 95;
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        const int last = vertical ? st_->lastVerticalRow.Get(s) : st_->lastHorizontalRow.Get(s);
        int headingRow = -1;
        for (int r = 0; r <= last; ++r) {
            const StepAttributeRecord& e = vertical ? st_->verticalRows.Get(s, r) : st_->horizontalRows.Get(s, r);
            if (e.shapeKind == -2) headingRow = r;
        }
        ASSERT_GE(headingRow, 1) << Kinds(*st_, s, vertical);
        StepAttributeRecord& first = vertical ? st_->verticalRows.At(s, 0) : st_->horizontalRows.At(s, 0);
        struct Case {
            int row;
            char stepThis;  // for row 0
            int col;
            int state;
            const std::string* reason;  // none where the cell takes a value
        };
        const Case cases[] = {
            {0, 'N', 0, 0, nullptr},      {0, 'N', 1, 0, nullptr},       {0, 'N', 2, 2, &tick},
            {0, 'N', 5, 2, &tick},        {0, 'Y', 2, 0, nullptr},       {0, 'Y', 5, 0, nullptr},
            {headingRow, 'N', 0, 2, &heading}, {headingRow, 'N', 1, 2, &heading}, {headingRow, 'N', 3, 2, &heading},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col) + " " + c.stepThis);
            first.stepThis = c.stepThis;
            EXPECT_EQ(st_->GetCellState(c.col, c.row, grid, s - 1, nullptr), c.state);
            EXPECT_EQ(st_->GetDisabledReason(c.col, c.row, grid, s - 1), c.reason ? *c.reason : std::string());
        }
    }
    // The step list itself greys nothing.
    EXPECT_EQ(st_->GetDisabledReason(2, 0, 8, 0), "");
}

}  // namespace steps_follow_edits_test
