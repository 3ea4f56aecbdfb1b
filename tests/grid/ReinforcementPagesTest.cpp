// The reinforcement pages of a new frame, driven the way their widgets
// drive them: the strip box switching every layer grid, the metal decking
// added to all spans and deleted, the commands whose dialogs are still to
// come saying so, and the help of the fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "grid/ReinforcementViews.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "tests/grid/GeometryPageFixture.h"

namespace reinforcementpages_test {

// The page's "Strip:" box as the host reports it.
class StripBoxHost : public gridtest::RecordingHost {
public:
    int GetDialogBarValue() override { return strip; }
    int strip = 0;
};

class ReinforcementPages : public geometrypagetest::GeometryPageFixture {
protected:
    void SetUp() override {
        GeometryPageFixture::SetUp();
        SetGridHost(&stripHost);
        doc = NewFrame();
        top = &OpenView<CReinforcementDesignZoneTopView>(118);
        bottom = &OpenView<CReinforcementDesignZoneBottomView>(119);
        bars = &OpenView<CReinUserDefinedTopView>(120);
        decks = &OpenView<CReinUserDefinedMetalDeckingView>(611);
        for (auto& v : views) v->RebuildGrid(nullptr, true);
    }
    InReinfDataSet& Reinforcement() { return *dynamic_cast<InReinfDataSet*>(doc->GetDataItem(12, 0)); }
    static int DataRows(CGridBaseView& v) { return v.GetRowCount() - v.GetHeaderRowCount(); }
    static void SelectRow(CGridBaseView& v, int row) {
        v.SetCurrentCell(row, v.GetHeaderColCount(), 0);
        v.OnCellMoved(row, v.GetHeaderColCount());
        v.ClearSelection();
        v.AddSelection(GridRange::Rows(row, row));
    }

    StripBoxHost stripHost;
    CReinChildView* top = nullptr;
    CReinChildView* bottom = nullptr;
    CReinChildView* bars = nullptr;
    CReinChildView* decks = nullptr;
};

TEST_F(ReinforcementPages, TheStripBoxSwitchesEveryLayerGridAndItsCorner) {
    ASSERT_GT(DataRows(*top), 0);
    EXPECT_EQ(top->GetValueRowCol(0, 0), "Column Strip");
    stripHost.strip = 1;
    top->OnCommand(CReinChildView::kStripBox);
    EXPECT_EQ(Reinforcement().currentStrip, 1);
    for (CReinChildView* v : {top, bottom, bars}) EXPECT_EQ(v->GetValueRowCol(0, 0), "Middle Strip") << v->GetGridId();
    // The box changes no data: no undo step.
    EXPECT_TRUE(stripHost.undo.empty());
}

// The test's materials hold no deck sheets: nothing is added, and no step
// is recorded for it. (The window test adds decking with the shipped file.)
TEST_F(ReinforcementPages, MetalDeckingWithoutDeckSheetsAddsNothingAndRecordsNoStep) {
    ASSERT_EQ(DataRows(*decks), 0);
    ASSERT_TRUE(Enabled(*decks, CReinChildView::kAddMetalDeckAllSpans));
    decks->OnCommand(CReinChildView::kAddMetalDeckAllSpans);
    EXPECT_EQ(DataRows(*decks), 0);
    EXPECT_TRUE(stripHost.undo.empty());
    EXPECT_FALSE(Enabled(*decks, CReinChildView::kDeleteMetalDeck));
}

TEST_F(ReinforcementPages, CommandsWhoseDialogsAreToComeSaySoAndChangeNothing) {
    const int zones = DataRows(*top);
    for (int id : {12863, 12864, 12865, 12866}) {
        SCOPED_TRACE(id);
        const size_t shown = ui.messages.size();
        SelectRow(*top, top->GetHeaderRowCount());
        top->OnCommand(id);
        ASSERT_EQ(ui.messages.size(), shown + 1);
        EXPECT_NE(ui.LastMessage().find("not in this version yet"), std::string::npos);
    }
    EXPECT_EQ(DataRows(*top), zones);
    EXPECT_TRUE(stripHost.undo.empty());
    // The last design's pattern needs a calculated layout: greyed.
    EXPECT_FALSE(Enabled(*bars, CReinChildView::kInsertFromDesign));
}

TEST_F(ReinforcementPages, ItemHelpNamesTheTopicsOfThePages) {
    EXPECT_EQ(top->GetHelpTopic(), "frame_input_reinfdesignzones.htm");
    EXPECT_EQ(bars->GetHelpTopic(), "frame_input_reinfuserdefined_rebar.htm");
    EXPECT_EQ(decks->GetHelpTopic(), "frame_input_reinfuserdefined_metaldecking.htm");
    CReinforcementGeneralPropView rules(doc);
    EXPECT_EQ(rules.GetHelpAnchor(6), "Stagger_Bars");
    EXPECT_EQ(rules.GetHelpAnchor(7), "");
}

}  // namespace reinforcementpages_test
