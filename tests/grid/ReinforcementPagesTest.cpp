// The reinforcement pages of a new frame, driven the way their widgets
// drive them: the strip box switching every layer grid, the metal decking
// added to all spans and deleted, the commands whose dialogs are still to
// come saying so, and the help of the fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "grid/ReinforcementViews.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "ui/ReinfZoneDialogs.h"
#include "app/UndoList.h"
#include "document/dataset/FrameDataSets.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "tests/grid/GeometryPageFixture.h"

namespace reinforcementpages_test {

// The page's "Strip:" box as the host reports it.
// Undo steps are whole-document snapshots, as the program keeps them.
class StripBoxHost : public gridtest::RecordingHost {
public:
    int GetDialogBarValue() override { return strip; }
    void AddUndo(const std::string& label, CDruxDoc* doc) override {
        RecordingHost::AddUndo(label, doc);
        list.Add(label, doc);
    }
    int strip = 0;
    CUndoList list{20};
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
    for (int id : {12863, 12864, 12866}) {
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

// Four top bars in the column strip, told apart by their left distance
// (100, 200, 300, 400 mm), and the grids shown again.
void LayFourTopBars(InReinfDataSet& r) {
    if (r.layers.GetExtent(2) < 6) r.layers.Resize(r.layers.GetExtent(0), r.layers.GetExtent(1), 6);
    for (int k = 1; k <= 4; ++k) {
        ReinfLayer bar = r.Layer(1, 0, 1);
        bar.leftDistance = 100.0f * k;
        r.Layer(1, 2, k) = bar;
    }
    r.layerCounts.At(1, 2) = 4;
}

TEST_F(ReinforcementPages, CopiedBarsArePastedBeforeTheSelectedRowAndIntoTheOtherStrip) {
    InReinfDataSet& r = Reinforcement();
    ASSERT_GE(r.GetStripCount(), 2);
    LayFourTopBars(r);
    for (auto& v : views) v->RebuildGrid(nullptr, true);
    stripHost.list.Add("Four bars", doc);
    const int hr = bars->GetHeaderRowCount();
    ASSERT_EQ(DataRows(*bars), 4);

    // Nothing copied: Paste is off. Rows 2 and 4 copied.
    EXPECT_FALSE(Enabled(*bars, CReinChildView::kPasteData));
    bars->ClearSelection();
    bars->AddSelection(GridRange::Rows(hr + 1, hr + 1));
    bars->AddSelection(GridRange::Rows(hr + 3, hr + 3));
    ASSERT_TRUE(Enabled(*bars, CReinChildView::kCopyData));
    bars->OnCommand(CReinChildView::kCopyData);
    EXPECT_TRUE(stripHost.undo.empty());
    // The bottom bars are another kind: no paste there.
    EXPECT_FALSE(r.CanPasteLayers(3));

    // Pasted with the first row selected: layers 1 and 2, the old first
    // bar now third.
    SelectRow(*bars, hr);
    ASSERT_TRUE(Enabled(*bars, CReinChildView::kPasteData));
    bars->OnCommand(CReinChildView::kPasteData);
    ASSERT_EQ(r.GetLayerCount(1, 2), 6);
    EXPECT_FLOAT_EQ(r.Layer(1, 2, 1).leftDistance, 200.0f);
    EXPECT_FLOAT_EQ(r.Layer(1, 2, 2).leftDistance, 400.0f);
    EXPECT_FLOAT_EQ(r.Layer(1, 2, 3).leftDistance, 100.0f);
    EXPECT_EQ(DataRows(*bars), 6);
    ASSERT_EQ(stripHost.undo.size(), 1u);
    EXPECT_NE(stripHost.undo.back().find("Paste Data"), std::string::npos);
    // One undo step puts the four bars back (the data set's deep copy).
    ASSERT_TRUE(stripHost.list.Undo(doc, 1));
    InReinfDataSet& back = Reinforcement();
    ASSERT_EQ(back.GetLayerCount(1, 2), 4);
    EXPECT_FLOAT_EQ(back.Layer(1, 2, 1).leftDistance, 100.0f);
    ASSERT_TRUE(stripHost.list.Redo(doc, 1));
    ASSERT_EQ(Reinforcement().GetLayerCount(1, 2), 6);
    // The views bind the document's data set again, as after the Edit menu's Redo.
    for (auto& v : views) v->RebuildGrid(true, true);

    // Into the middle strip, with no row selected: after its last bar.
    InReinfDataSet& now = Reinforcement();
    stripHost.strip = 1;
    bars->OnCommand(CReinChildView::kStripBox);
    const int before = now.GetLayerCount(2, 2);
    bars->ClearSelection();
    bars->OnCommand(CReinChildView::kPasteData);
    ASSERT_EQ(now.GetLayerCount(2, 2), before + 2);
    EXPECT_FLOAT_EQ(now.Layer(2, 2, before + 1).leftDistance, 200.0f);
    EXPECT_FLOAT_EQ(now.Layer(2, 2, before + 2).leftDistance, 400.0f);

    // A span change empties the buffer.
    Sets().DeleteSpans(2, 1, 1);
    EXPECT_FALSE(now.CanPasteLayers(2));
}

// "Add top bar" and "General span bar" from their dialog: defaults over
// the whole frame with the general data's cover, a bar after the last or
// before the selected row, a general bar with a negative start cover at
// the bottom face, Cancel changing nothing.
TEST_F(ReinforcementPages, BarsAreAddedFromTheirDialogAfterTheLastOrBeforeTheSelectedRow) {
    InReinfDataSet& r = Reinforcement();
    LayFourTopBars(r);
    CReinChildView& general = OpenView<CReinUserDefinedGeneralView>(122);
    for (auto& v : views) v->RebuildGrid(nullptr, true);
    const int hr = bars->GetHeaderRowCount();

    struct Typed {
        const char* startColumn;
        const char* startCover;
        bool ok;
    } typed{"2", "30", true};
    std::vector<std::string> captions;
    int defaultEnd = 0;
    float defaultCover = -1.0f;
    DialogPort::SetScript([&](CDlgBase& d) {
        auto& dialog = dynamic_cast<CDlgGeneralReinfZone&>(d);
        captions.push_back(d.GetCaption());
        defaultEnd = dialog.endColumn;
        defaultCover = dialog.startCover;
        d.SetItemTextFromWindow(CDlgGeneralReinfZone::kStartColumn, typed.startColumn);
        d.SetItemTextFromWindow(CDlgGeneralReinfZone::kStartDistance, "500");
        d.SetItemTextFromWindow(CDlgGeneralReinfZone::kStartCover, typed.startCover);
        d.SetItemTextFromWindow(CDlgGeneralReinfZone::kEndColumn, "3");
        d.SetItemTextFromWindow(CDlgGeneralReinfZone::kEndDistance, "1000");
        d.OnCommand(typed.ok ? kIdOk : kIdCancel);
    });

    // No selected row: after the last bar.
    bars->ClearSelection();
    bars->OnCommand(12885);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions.back(), "User Defined Reinforcement Bar");
    EXPECT_EQ(defaultEnd, Sets().GetSpansDataSet()->numOfSupports);
    EXPECT_FLOAT_EQ(defaultCover, Sets().GetGeneralDataSet()->topCover);
    ASSERT_EQ(r.GetLayerCount(1, 2), 5);
    EXPECT_EQ(r.Layer(1, 2, 5).leftRefColumn, 2);
    EXPECT_FLOAT_EQ(r.Layer(1, 2, 5).leftDistance, 500.0f);
    EXPECT_EQ(r.Layer(1, 2, 5).coverFace, 0);
    ASSERT_EQ(stripHost.undo.size(), 1u);
    EXPECT_NE(stripHost.undo.back().find("Add top bar"), std::string::npos);

    // The second row selected: the new bar becomes the second.
    SelectRow(*bars, hr + 1);
    bars->OnCommand(12885);
    ASSERT_EQ(r.GetLayerCount(1, 2), 6);
    EXPECT_FLOAT_EQ(r.Layer(1, 2, 2).leftDistance, 500.0f);
    EXPECT_FLOAT_EQ(r.Layer(1, 2, 3).leftDistance, 200.0f);

    // Cancel: nothing added, no step.
    typed.ok = false;
    bars->OnCommand(12885);
    EXPECT_EQ(r.GetLayerCount(1, 2), 6);
    EXPECT_EQ(stripHost.undo.size(), 2u);

    // A general bar with a start cover of -50 goes to the bottom face.
    typed = {"1", "-50", true};
    const int generals = r.GetLayerCount(1, 4);
    general.OnCommand(12875);
    ASSERT_EQ(r.GetLayerCount(1, 4), generals + 1);
    EXPECT_EQ(r.Layer(1, 4, generals + 1).coverFace, 1);
    DialogPort::SetScript(nullptr);
}

}  // namespace reinforcementpages_test
