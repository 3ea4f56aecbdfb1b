// The layers, elements and steps pages as engine views of a new frame:
// the dialogs' refusals and the signs they deliver, the step list's limit
// and deletion order, the step tables' cells, the element clipboard
// between the tabs and the element dialogs' placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "grid/ElementViews.h"
#include "grid/StepViews.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "platform/Files.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "tests/grid/ElementDialogFill.h"
#include "tests/grid/GeometryPageFixture.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ElementDialogs.h"
#include "ui/StepDialogs.h"

namespace layerselementsstepspages_test {

// A step appended at a reference column and distance, with the frame's
// models built again for it.
void AddStepAt(InStepsDataSet& steps, FrameDataSets& sets, short column, float distance) {
    steps.InsertStep(-1);
    steps.stepRecords.At(steps.numOfSteps).referenceColumn = column;
    steps.stepRecords.At(steps.numOfSteps).distance = distance;
    sets.ApplyGeometryChanges();
}

class LayersElementsStepsPages : public geometrypagetest::GeometryPageFixture {
protected:
    void SetUp() override {
        GeometryPageFixture::SetUp();
        doc = NewFrame();
        ASSERT_NE(doc, nullptr);
    }
    InStepsDataSet& Steps() { return *Sets().GetStepsDataSet(); }
    InElementsDataSet& Elements() { return *Sets().GetElementsDataSet(); }
    bool closed = false;
};

// The location dialog names the valid columns 0 .. spans + right
// cantilever + 1 and refuses ends in the wrong order or off the frame.
TEST_F(LayersElementsStepsPages, TheLocationDialogRefusesColumnsAndEndsOutsideTheFrame) {
    CTrapezoidalView& v = OpenView<CTrapezoidalView>(92);
    const int last = Spans().numOfSpans + Spans().rightCantilever + 1;
    const std::string badColumn = FormatC(LoadStr(45027).c_str(), 0, last);
    ASSERT_NE(badColumn.find("between 0 and " + std::to_string(last)), std::string::npos) << badColumn;
    struct Case {
        int left;
        const char* leftDistance;
        int right;
        const char* rightDistance;
        std::string message;  // "" accepted
        int focus;
    } cases[] = {
        {1, "1000", 2, "-1000", "", 0},
        {1, "0", last + 1, "0", badColumn, CDlgPreGraphic::kRightColumn},
        {last + 1, "0", 2, "0", badColumn, CDlgPreGraphic::kLeftColumn},
        {2, "0", 1, "8000", LoadStr(15160), CDlgPreGraphic::kLeftDistance},
        {1, "-1000", 1, "100", LoadStr(45028), CDlgPreGraphic::kLeftDistance},
        {1, "0", last, "100000", LoadStr(45029), CDlgPreGraphic::kRightDistance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " " + c.leftDistance + " " + std::to_string(c.right) + " " +
                     c.rightDistance);
        ui.Reset();
        CDlgPreGraphic d(&v, 790, 694);
        int focus = 0;
        DialogPort::SetScript([&](CDlgBase& b) {
            b.SetItemTextFromWindow(CDlgPreGraphic::kLeftColumn, std::to_string(c.left));
            b.SetItemTextFromWindow(CDlgPreGraphic::kLeftDistance, c.leftDistance);
            b.SetItemTextFromWindow(CDlgPreGraphic::kRightColumn, std::to_string(c.right));
            b.SetItemTextFromWindow(CDlgPreGraphic::kRightDistance, c.rightDistance);
            b.OnCommand(kIdOk);
            closed = b.IsEnded();
            focus = b.GetFocusItem();
            if (!closed) b.OnCommand(kIdCancel);
        });
        d.DoModal();
        EXPECT_EQ(closed, c.message.empty());
        EXPECT_EQ(ui.LastMessage(), c.message);
        if (!c.message.empty()) EXPECT_EQ(focus, c.focus);
    }
}

// The step dialogs refuse a step and taper of other signs (33567) and a
// taper with a length but no depth or the other way round (33568), and
// deliver a step up as a negative depth and the taper of "Slope + Step"
// before the step in both directions.
TEST_F(LayersElementsStepsPages, TheVerticalStepDialogRefusesAndDeliversTheSigns) {
    CStepVerticalView& v = OpenView<CStepVerticalView>(95);
    using D = CDlgFullStep;
    const int slopeStepDown = 2, slopeStepUp = 3;
    struct Case {
        bool up;
        int shape;
        const char* step;
        const char* taper;
        const char* fall;
        int message;  // 0 accepted
        float stepDepth, taperLength, fallDepth;
        bool hasStep, hasTaper;
    } cases[] = {
        {false, 0, "100", "", "", 0, 100, 0, 0, true, false},
        {true, 0, "100", "", "", 0, -100, 0, 0, true, false},
        {false, 2, "100", "500", "-50", 33567, 0, 0, 0, true, true},
        {false, 2, "100", "500", "50", 0, 100, -500, 50, true, true},
        {false, 1, "", "500", "0", 33568, 0, 0, 0, false, true},
        {false, 1, "", "500", "40", 0, 0, 500, 40, false, true},
        {false, slopeStepDown, "10", "500", "20", 0, 10, -500, 20, true, true},
        {true, slopeStepUp, "10", "500", "20", 0, -10, -500, -20, true, true},
        {true, 2, "10", "500", "20", 0, -10, 500, -20, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.up) + " shape " + std::to_string(c.shape) + " " + c.step + "/" + c.taper + "/" +
                     c.fall);
        ui.Reset();
        D d(&v, 694);
        std::string shapeText;
        DialogPort::SetScript([&](CDlgBase& b) {
            b.CheckRadioButton(D::kStepDown, D::kStepUp, c.up ? D::kStepUp : D::kStepDown);
            b.OnCommand(c.up ? D::kStepUp : D::kStepDown);
            b.SelectComboFromWindow(D::kShape, c.shape);
            b.SetItemTextFromWindow(D::kStepDepth, c.step);
            b.SetItemTextFromWindow(D::kTaperLength, c.taper);
            b.SetItemTextFromWindow(D::kFallDepth, c.fall);
            b.OnCommand(kIdOk);
            closed = b.IsEnded();
            if (!closed) b.OnCommand(kIdCancel);
        });
        d.DoModal();
        EXPECT_EQ(closed, c.message == 0);
        EXPECT_EQ(ui.LastMessage(), c.message ? LoadStr(c.message) : std::string());
        if (c.message) continue;
        EXPECT_FLOAT_EQ(d.stepDepth, c.stepDepth);
        EXPECT_FLOAT_EQ(d.taperLength, c.taperLength);
        EXPECT_FLOAT_EQ(d.fallDepth, c.fallDepth);
        EXPECT_EQ(d.hasStep, c.hasStep);
        EXPECT_EQ(d.hasTaper, c.hasTaper);
    }
}

// Switching to a step up keeps the shape's index, which then reads the
// other way; the top and bottom dialogs never ask for a width; the general
// dialog cannot tick a row without a description.
TEST_F(LayersElementsStepsPages, TheStepDialogsShowWhatTheyAskFor) {
    CStepVerticalView& v = OpenView<CStepVerticalView>(95);
    CDlgFullStep full(&v, 694);
    std::vector<std::string> items;
    DialogPort::SetScript([&](CDlgBase& b) {
        EXPECT_TRUE(b.IsItemChecked(CDlgFullStep::kStepDown));
        EXPECT_EQ(b.GetComboSelection(CDlgFullStep::kShape), 0);
        EXPECT_TRUE(b.IsItemVisible(CDlgFullStep::kStepDepth));
        EXPECT_FALSE(b.IsItemVisible(CDlgFullStep::kTaperLength));
        EXPECT_TRUE(b.IsItemVisible(CDlgFullStep::kLayerShift));
        b.SelectComboFromWindow(CDlgFullStep::kShape, 2);
        EXPECT_EQ(b.FindControl(CDlgFullStep::kShape)->items[2], "Slope + Step");
        b.OnCommand(CDlgFullStep::kStepUp);
        EXPECT_EQ(b.GetComboSelection(CDlgFullStep::kShape), 2);
        EXPECT_EQ(b.FindControl(CDlgFullStep::kShape)->items[2], "Step + Slope");
        b.SelectComboFromWindow(CDlgFullStep::kShape, 1);
        EXPECT_FALSE(b.IsItemVisible(CDlgFullStep::kStepDepth));
        b.OnCommand(kIdCancel);
    });
    full.DoModal();
    CDlgTopBotStep bottom(&v, false, 694);
    DialogPort::SetScript([](CDlgBase& b) {
        EXPECT_FALSE(b.IsItemVisible(CDlgFullStep::kLayerShift));
        b.OnCommand(kIdCancel);
    });
    bottom.DoModal();
    CDlgGeneralStep general(&v, {"Slab Panel", "", "Column Strip Width"}, 694);
    DialogPort::SetScript([](CDlgBase& b) {
        EXPECT_TRUE(b.IsItemEnabled(CDlgGeneralStep::kFirstRow));
        EXPECT_FALSE(b.IsItemEnabled(CDlgGeneralStep::kFirstRow + 1));
        b.CheckItem(CDlgGeneralStep::kFirstRow + 2, true);
        b.SetItemTextFromWindow(CDlgFullStep::kStepDepth, "30");
        b.OnCommand(kIdOk);
        EXPECT_TRUE(b.IsEnded());
    });
    ASSERT_EQ(general.DoModal(), kIdOk);
    EXPECT_EQ(general.chosenRows, std::vector<int>{2});
}

// At most 100 steps; deleting two separate ranges takes the lower one
// first so that the upper one's numbers hold.
TEST_F(LayersElementsStepsPages, TheStepListStopsAtAHundredAndDeletesRangesFromTheLowest) {
    CStepView& list = OpenView<CStepView>(8);
    for (int i = 0; i < 99; ++i) Steps().InsertStep(-1);
    for (int i = 1; i <= 99; ++i) Steps().stepDescription.At(i) = CStr(std::to_string(i).c_str());
    list.RebuildGrid(nullptr, true);
    ASSERT_EQ(list.GetRowCount() - list.GetHeaderRowCount(), 99);
    EXPECT_TRUE(Enabled(list, CStepView::kAddStep));
    list.SetCurrentCell(list.GetHeaderRowCount(), list.GetHeaderColCount(), 0);
    list.OnCommand(CStepView::kAddStep);
    ASSERT_EQ(Steps().numOfSteps, 100);
    EXPECT_EQ(list.GetRowCount() - list.GetHeaderRowCount(), 100);
    EXPECT_FALSE(Enabled(list, CStepView::kAddStep));
    // One undo step, labelled with the command.
    ASSERT_EQ(host.undo.size(), 1u);
    EXPECT_NE(host.undo.back().find("Add step"), std::string::npos) << host.undo.back();

    // Steps 2-3 and 10-11 selected: both go.
    const int hr = list.GetHeaderRowCount();
    list.ClearSelection();
    list.AddSelection(GridRange::Rows(hr + 1, hr + 2));
    list.AddSelection(GridRange::Rows(hr + 9, hr + 10));
    list.SetCurrentCell(hr + 1, list.GetHeaderColCount(), 0);
    ASSERT_TRUE(Enabled(list, CStepView::kDeleteStep));
    // The new step was appended (the current row was not selected): step
    // 100 has no description.
    std::vector<std::string> kept;
    list.OnCommand(CStepView::kDeleteStep);
    ASSERT_EQ(Steps().numOfSteps, 96);
    for (int i = 1; i <= 12; ++i) kept.push_back(Steps().stepDescription.Get(i).c_str());
    EXPECT_EQ(kept, (std::vector<std::string>{"1", "4", "5", "6", "7", "8", "9", "12", "13", "14", "15", "16"}));
    EXPECT_EQ(host.undo.size(), 2u);
}

// The cells of the step list and of a step's tables: the reference column
// up to the last support line, the location on the frame, and 'N' and 'Y'
// again leaving the row's values at 0.
TEST_F(LayersElementsStepsPages, TheStepCellsCheckTheLocationAndClearARowTurnedOff) {
    InStepsDataSet& st = Steps();
    st.InsertStep(-1);
    StepRecord& r = st.stepRecords.At(1);
    const int last = Spans().numOfSpans + Spans().rightCantilever + 1;
    r.referenceColumn = static_cast<short>(last);
    r.distance = 0.0f;
    EXPECT_TRUE(st.IsCellValueValid(1, 0, 8, 0, nullptr));
    r.referenceColumn = static_cast<short>(last + 1);
    EXPECT_FALSE(st.IsCellValueValid(1, 0, 8, 0, nullptr));
    r.referenceColumn = 1;
    r.distance = Spans().totalLength + 1.0f;
    EXPECT_FALSE(st.IsCellValueValid(2, 0, 8, 0, nullptr));
    r.distance = 500.0f;
    EXPECT_TRUE(st.IsCellValueValid(2, 0, 8, 0, nullptr));
    // No step rows are empty until one is marked.
    EXPECT_TRUE(st.IsGridEmpty(95, 95, 0, 0, 0));
    ASSERT_GE(st.lastVerticalRow.Get(1), 0);
    StepAttributeRecord& row = st.verticalRows.At(1, 0);
    row.stepThis = 'Y';
    row.stepSize = 50.0f;
    EXPECT_FALSE(st.IsGridEmpty(95, 95, 0, 0, 0));
    EXPECT_EQ(st.GetCellState(3, 0, 95, 0, nullptr), 0);
    row.stepThis = 'N';
    EXPECT_TRUE(st.OnCellValueChanged(1, 0, 1, 95, 0, nullptr));
    EXPECT_EQ(st.GetCellState(3, 0, 95, 0, nullptr), 2);
    row.stepThis = 'Y';
    EXPECT_TRUE(st.OnCellValueChanged(1, 0, 1, 95, 0, nullptr));
    EXPECT_FLOAT_EQ(row.stepSize, 0.0f);
    // The step list's row titles, the picture of the first row's attribute.
    CellValueRef title;
    ASSERT_TRUE(st.GetCellValuePointer(title, -1, 0, 8, 0, nullptr));
    EXPECT_STREQ(title.AsText()->c_str(), "1");
    CellValueRef picture;
    ASSERT_TRUE(st.GetCellValuePointer(picture, 0, 0, 95, 0, nullptr));
    ASSERT_NE(picture.AsShort(), nullptr);
    EXPECT_EQ(*picture.AsShort(), InStepsDataSet::AttributeBitmap(st.verticalAttributes.Get(1, 0)));
}

// Circular elements copied cannot be pasted into the trapezoidal table;
// the add buttons stop at 100 elements of a kind.
TEST_F(LayersElementsStepsPages, TheElementClipboardKeepsItsKindAndTheTablesStopAtAHundred) {
    CTrapezoidalView& trap = OpenView<CTrapezoidalView>(92);
    CCircularView& circ = OpenView<CCircularView>(93);
    circ.SetCurrentCell(circ.GetHeaderRowCount() - 1, circ.GetHeaderColCount(), 0);
    circ.OnCommand(CCircularView::kAddVoid);
    ASSERT_EQ(Elements().GetElementCount(1), 1);
    EXPECT_EQ(Elements().elementRecords.Get(1, 1).solidVoid, 1);
    const int hr = circ.GetHeaderRowCount();
    circ.ClearSelection();
    circ.AddSelection(GridRange::Rows(hr, hr));
    ASSERT_TRUE(Enabled(circ, CElementView::kCopyData));
    circ.OnCommand(CElementView::kCopyData);
    EXPECT_TRUE(Enabled(circ, CElementView::kPasteData));
    EXPECT_FALSE(Enabled(trap, CElementView::kPasteData));
    for (int i = 0; i < 99; ++i) Elements().AddElement(0, 0, -1);
    trap.RebuildGrid(nullptr, true);
    EXPECT_TRUE(Enabled(trap, CTrapezoidalView::kAddSolid));
    Elements().AddElement(0, 0, -1);
    trap.RebuildGrid(nullptr, true);
    EXPECT_FALSE(Enabled(trap, CTrapezoidalView::kAddSolid));
    EXPECT_FALSE(Enabled(trap, CTrapezoidalView::kAddVoid));
    EXPECT_TRUE(Enabled(circ, CCircularView::kAddSolid));
    // Without the window side's section editor (a batch run), Graphical
    // input is greyed and says why.
    DocCommandState state;
    trap.OnUpdateCommand(CElementView::kGraphicalInput, state);
    EXPECT_FALSE(state.enabled);
    EXPECT_FALSE(state.reason.empty());
}

// The element dialogs place the shape: a trapezium with a top-left width
// of 100 placed with a left width of -400 starts at x = -500; a circle of
// radius 50 with its centre at depth 200 reaches up to 150.
TEST_F(LayersElementsStepsPages, TheElementDialogsPlaceTheShapeInTheRow) {
    CTrapezoidalView& trap = OpenView<CTrapezoidalView>(92);
    trap.SetCurrentCell(trap.GetHeaderRowCount() - 1, trap.GetHeaderColCount(), 0);
    int shown = 0;
    DialogPort::SetScript([&](CDlgBase& d) {
        ++shown;
        switch (d.GetTemplateId()) {
            case 505:
                elementdialogfill::Location(d, "1", "2");
                break;
            case 2159:
                elementdialogfill::Trapezium(d, "100", "100", "-20", "20", "200", "250");
                break;
            case 2162:
                elementdialogfill::Spacing(d, "3", "-400", "600");
                break;
            default: break;
        }
        d.OnCommand(kIdOk);
        EXPECT_TRUE(d.IsEnded()) << d.GetTemplateId() << " " << ui.LastMessage();
        if (!d.IsEnded()) d.OnCommand(kIdCancel);
    });
    trap.OnCommand(CElementView::kAddViaDialog);
    EXPECT_EQ(shown, 3);
    ASSERT_EQ(Elements().GetElementCount(0), 1);
    const ElementRecord t = Elements().elementRecords.Get(0, 1);
    EXPECT_FLOAT_EQ(t.groupWidthLeft - t.widthTopLeft, -500.0f);
    EXPECT_FLOAT_EQ(t.widthTopRight, 100.0f);
    EXPECT_FLOAT_EQ(t.widthBottomLeft, -20.0f);
    EXPECT_FLOAT_EQ(t.widthBottomRight, 20.0f);
    EXPECT_FLOAT_EQ(t.depthTop, 250.0f);
    EXPECT_EQ(t.numberInGroup, 3);
    EXPECT_FLOAT_EQ(t.groupWidthRight, 600.0f);
    ASSERT_EQ(host.undo.size(), 1u);
    EXPECT_NE(host.undo.back().find("Add element via dialog"), std::string::npos) << host.undo.back();

    CCircularView& circ = OpenView<CCircularView>(93);
    elementdialogfill::AddCircleViaDialog(circ, "50", "200");
    ASSERT_EQ(Elements().GetElementCount(1), 1);
    const ElementRecord c = Elements().elementRecords.Get(1, 1);
    EXPECT_FLOAT_EQ(c.depthToCentroid - c.diameter / 2.0f, 150.0f);
    EXPECT_EQ(c.solidVoid, 0);
    EXPECT_EQ(c.flags & 4, 4);
}

// A trapezium with top widths -20 and 20 (no top width) and a bottom is
// accepted; one with neither is not.
TEST_F(LayersElementsStepsPages, ATrapeziumNeedsAFaceWithAWidth) {
    CTrapezoidalView& trap = OpenView<CTrapezoidalView>(92);
    for (const auto& [bottom, accepted] : std::vector<std::pair<const char*, bool>>{{"150", true}, {"0", false}}) {
        CDlgTrapeGraphic d(&trap, true, 694);
        DialogPort::SetScript([&, bottom = bottom](CDlgBase& b) {
            b.SetItemTextFromWindow(CDlgTrapeGraphic::kTopLeft, "-20");
            b.SetItemTextFromWindow(CDlgTrapeGraphic::kTopRight, "20");
            b.SetItemTextFromWindow(CDlgTrapeGraphic::kBottomLeft, bottom);
            b.SetItemTextFromWindow(CDlgTrapeGraphic::kBottomRight, bottom);
            b.SetItemTextFromWindow(CDlgTrapeGraphic::kDepth, "100");
            b.OnCommand(kIdOk);
            closed = b.IsEnded();
            if (!closed) b.OnCommand(kIdCancel);
        });
        d.DoModal();
        EXPECT_EQ(closed, accepted) << bottom;
    }
}

// Item Specific Help opens each view's page at the anchor of the column;
// the pages are shipped with those anchors.
TEST_F(LayersElementsStepsPages, EachColumnsHelpAnchorIsOnItsPage) {
    struct Case {
        CGridBaseView* view;
        int columns;
    } cases[] = {
        {&OpenView<CLayerView>(6), 6},          {&OpenView<CTrapezoidalView>(92), 15},
        {&OpenView<CCircularView>(93), 11},     {&OpenView<CStepView>(8), 3},
        {&OpenView<CStepVerticalView>(95), 6},  {&OpenView<CStepHorizontalView>(94), 6},
    };
    for (const Case& c : cases) {
        const std::string topic = c.view->GetHelpTopic();
        SCOPED_TRACE(topic);
        std::string text;
        ASSERT_TRUE(plat::ReadFileText(testenv::SourceDir() + "/resources/help/" + topic, text));
        for (int i = 0; i < c.columns; ++i) {
            const std::string anchor = c.view->GetHelpAnchor(i);
            ASSERT_FALSE(anchor.empty()) << i;
            EXPECT_NE(text.find("name=\"" + anchor + "\""), std::string::npos) << anchor;
        }
        EXPECT_EQ(c.view->GetHelpAnchor(c.columns), "");
    }
    // Column 12 of the trapezoidal table and 8 of the circular one.
    EXPECT_EQ(cases[1].view->GetHelpAnchor(12), "Number_of_Elements_in_Group");
    EXPECT_EQ(cases[2].view->GetHelpAnchor(8), "Number_of_Elements_in_Group");
}

}  // namespace layerselementsstepspages_test
namespace layerselementsstepspages_test {

// A step at support 2 + 500 of the flat plate: the slab panel's corners
// stand 4000 either side of the centreline, the middle strip's width row
// at 2000.
class HorizontalStepToPoint : public LayersElementsStepsPages {
protected:
    void SetUp() override {
        LayersElementsStepsPages::SetUp();
        Steps().InsertStep(-1);
        Steps().stepRecords.At(1).referenceColumn = 2;
        Steps().stepRecords.At(1).distance = 500.0f;
        Sets().ApplyGeometryChanges();
    }
    // The outward width of row r's corner at x, as the model now has it.
    float Corner(int row, float x) {
        const StepAttributeRecord& e = Steps().horizontalRows.Get(1, row);
        return Steps().GetCornerWidth(1, 1, x, e.shapeIndex, row % 4, nullptr, nullptr);
    }
    std::string Row(int r) {
        const StepAttributeRecord& e = Steps().horizontalRows.Get(1, r);
        return FormatC("%c %g %g %g %g", e.stepThis, e.stepOffset, e.stepSize, e.taperLength, e.fallSize);
    }
};

TEST_F(HorizontalStepToPoint, TheCornersBeyondTheWidthAreSteppedInAndTheModelNarrows) {
    ASSERT_EQ(Steps().lastHorizontalRow.Get(1), 5);
    ASSERT_FLOAT_EQ(Corner(0, 8500.0f), 4000.0f);
    ASSERT_FLOAT_EQ(Corner(4, 8500.0f), 2000.0f);
    struct Case {
        const char* what;
        bool hasStep, hasTaper;
        float F, T, W;
        int side;
        std::vector<std::string> rows;
    } cases[] = {
        // The slab panel's left corners come in by 1000; the middle strip's
        // 2000 lies inside the width.
        {"step left to 3000", true, false, 0, 0, 3000, 0,
         {"Y 0 -1000 0 0", "N 0 0 0 0", "Y 0 -1000 0 0", "N 0 0 0 0", "N 0 0 0 0", "N 0 0 0 0"}},
        // The middle strip's row takes the step negated.
        {"step left to 1500", true, false, 0, 0, 1500, 0,
         {"Y 0 -2500 0 0", "N 0 0 0 0", "Y 0 -2500 0 0", "N 0 0 0 0", "Y 0 500 0 0", "N 0 0 0 0"}},
        // Right: widths are negative there.
        {"step right to -3000", true, false, 0, 0, -3000, 1,
         {"N 0 0 0 0", "Y 0 -1000 0 0", "N 0 0 0 0", "Y 0 -1000 0 0", "N 0 0 0 0", "N 0 0 0 0"}},
        // A step, then a slope on to 2500 over 1000.
        {"step + slope", true, true, 2500, 1000, 3000, 0,
         {"Y 0 -1000 1000 -500", "N 0 0 0 0", "Y 0 -1000 1000 -500", "N 0 0 0 0", "N 0 0 0 0", "N 0 0 0 0"}},
        // Beyond the opposite corner: the layer's width becomes 0, never less.
        {"step past the other side", true, false, 0, 0, -5000, 0,
         {"Y 0 -8000 0 0", "N 0 0 0 0", "Y 0 -8000 0 0", "N 0 0 0 0", "Y 0 4000 0 0", "N 0 0 0 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int r = 0; r <= 5; ++r) {
            StepAttributeRecord& e = Steps().horizontalRows.At(1, r);
            e.stepThis = 'N';
            e.stepOffset = e.stepSize = e.taperLength = e.fallSize = 0.0f;
        }
        Steps().SetGeometryChanged(1);
        Sets().ApplyGeometryChanges();
        Steps().StepToPoint(1, c.hasStep, c.hasTaper, c.F, c.T, 0.0f, c.W, c.side);
        std::vector<std::string> rows;
        for (int r = 0; r <= 5; ++r) rows.push_back(Row(r));
        EXPECT_EQ(rows, c.rows);
    }
    // The model sees the last case: no width past the step on the left.
    EXPECT_FLOAT_EQ(Corner(0, 8499.0f), 4000.0f);
    EXPECT_NEAR(Corner(0, 8501.0f), -4000.0f, 0.5f);
}

TEST_F(HorizontalStepToPoint, TheCommandOffersTheFreeSideAndIsOneUndoStep) {
    CStepView& list = OpenView<CStepView>(8);
    CStepHorizontalView& horizontal = OpenView<CStepHorizontalView>(94);
    list.SetCurrentCell(list.GetHeaderRowCount(), list.GetHeaderColCount(), 0);
    list.OnCellMoved(list.GetHeaderRowCount(), list.GetHeaderColCount());
    ASSERT_EQ(horizontal.ChosenStep(), 0);
    ASSERT_TRUE(Enabled(horizontal, CStepHorizontalView::kFullToPoint));
    int shown = 0;
    DialogPort::SetScript([&](CDlgBase& d) {
        ++shown;
        EXPECT_TRUE(d.IsItemEnabled(CDlgHoriFullStep::kLeft));
        d.SetItemTextFromWindow(CDlgHoriFullStep::kStepWidth, "3000");
        d.OnCommand(kIdOk);
        if (!d.IsEnded()) d.OnCommand(kIdCancel);
    });
    horizontal.OnCommand(CStepHorizontalView::kFullToPoint);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Row(0), "Y 0 -1000 0 0");
    ASSERT_EQ(host.undo.size(), 1u);
    EXPECT_NE(host.undo.back().find("Full Horizontal Step to Point"), std::string::npos) << host.undo.back();
    // The left side is used: only Right is offered now.
    bool left = true, right = true;
    Steps().GetFreeSides(0, left, right);
    EXPECT_FALSE(left);
    EXPECT_TRUE(right);
    DialogPort::SetScript([&](CDlgBase& d) {
        EXPECT_FALSE(d.IsItemEnabled(CDlgHoriFullStep::kLeft));
        EXPECT_TRUE(d.IsItemChecked(CDlgHoriFullStep::kRight));
        d.SetItemTextFromWindow(CDlgHoriFullStep::kStepWidth, "-3000");
        d.OnCommand(kIdOk);
        if (!d.IsEnded()) d.OnCommand(kIdCancel);
    });
    horizontal.OnCommand(CStepHorizontalView::kFullToPoint);
    EXPECT_EQ(Row(1), "Y 0 -1000 0 0");
    // Both sides used: greyed.
    EXPECT_FALSE(Enabled(horizontal, CStepHorizontalView::kFullToPoint));
    // The rebate needs two steps and says so.
    DocCommandState state;
    horizontal.OnUpdateCommand(CStepHorizontalView::kRebateToPoint, state);
    EXPECT_FALSE(state.enabled);
    EXPECT_FALSE(state.reason.empty());
}

// The sides of a layer: the left or right corners of the current row's
// layer, or all; the corners ticked in the corner dialog; without
// overwrite a width already set stays. "Step In" delivers the amount
// negative, "Step out" positive.
TEST_F(HorizontalStepToPoint, LayerSidesAndCornersMoveByTheAmountGiven) {
    InStepsDataSet& st = Steps();
    auto rows = [&] {
        std::vector<std::string> out;
        for (int r = 0; r <= 5; ++r) out.push_back(Row(r));
        return out;
    };
    auto clear = [&] {
        for (int r = 0; r <= 5; ++r) {
            StepAttributeRecord& e = st.horizontalRows.At(1, r);
            e.stepThis = 'N';
            e.stepOffset = e.stepSize = e.taperLength = e.fallSize = 0.0f;
        }
    };
    struct Case {
        int row, side;
        std::vector<std::string> rows;
    } cases[] = {
        {1, 0, {"Y 0 -100 0 0", "N 0 0 0 0", "Y 0 -100 0 0", "N 0 0 0 0", "N 0 0 0 0", "N 0 0 0 0"}},
        {2, 1, {"N 0 0 0 0", "Y 0 -100 0 0", "N 0 0 0 0", "Y 0 -100 0 0", "N 0 0 0 0", "N 0 0 0 0"}},
        {5, 0, {"N 0 0 0 0", "N 0 0 0 0", "N 0 0 0 0", "N 0 0 0 0", "Y 0 -100 0 0", "N 0 0 0 0"}},
        {4, 2, {"N 0 0 0 0", "N 0 0 0 0", "N 0 0 0 0", "N 0 0 0 0", "Y 0 -100 0 0", "Y 0 -100 0 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " side " + std::to_string(c.side));
        clear();
        st.StepLayerSides(1, c.row, false, true, false, 0.0f, 0.0f, 0.0f, -100.0f, c.side);
        EXPECT_EQ(rows(), c.rows);
    }
    // Without overwrite a set width stays and the slope is added; with it
    // the width is replaced.
    clear();
    st.horizontalRows.At(1, 0).stepSize = -50.0f;
    st.StepLayerCorners(1, false, true, true, -20.0f, 300.0f, 0.0f, -100.0f, {0, 3});
    EXPECT_EQ(Row(0), "Y 0 -50 300 -20");
    EXPECT_EQ(Row(3), "Y 0 -100 300 -20");
    st.StepLayerCorners(1, true, true, false, 0.0f, 0.0f, 10.0f, -100.0f, {0});
    EXPECT_EQ(Row(0), "Y 10 -100 300 -20");

    CStepHorizontalView& horizontal = OpenView<CStepHorizontalView>(94);
    for (const auto& [button, delivered] : std::vector<std::pair<int, float>>{{CDlgHoriLayerStep::kStepIn, -100.0f},
                                                                                {CDlgHoriLayerStep::kStepOut, 100.0f}}) {
        CDlgHoriLayerStep d(&horizontal, 694);
        DialogPort::SetScript([&, button = button](CDlgBase& b) {
            b.OnCommand(button);
            b.OnCommand(CDlgHoriLayerStep::kBoth);
            b.SetItemTextFromWindow(CDlgHoriLayerStep::kStepWidth, "100");
            b.OnCommand(kIdOk);
            if (!b.IsEnded()) b.OnCommand(kIdCancel);
        });
        ASSERT_EQ(d.DoModal(), kIdOk);
        EXPECT_FLOAT_EQ(d.stepInWidth, delivered);
        EXPECT_EQ(d.stepSide, 2);
    }
    // The corner dialog lists the rows; the chosen ones are delivered.
    CDlgHoriCornerStep corners(&horizontal, {"Slab Panel", "x", "", "y"}, 694);
    DialogPort::SetScript([](CDlgBase& b) {
        EXPECT_FALSE(b.IsItemVisible(CDlgHoriLayerStep::kBoth));
        EXPECT_FALSE(b.IsItemEnabled(CDlgHoriCornerStep::kFirstRow + 2));
        b.CheckItem(CDlgHoriCornerStep::kFirstRow + 1, true);
        b.CheckItem(CDlgHoriCornerStep::kFirstRow + 3, true);
        b.SetItemTextFromWindow(CDlgHoriLayerStep::kStepWidth, "100");
        b.OnCommand(kIdOk);
    });
    ASSERT_EQ(corners.DoModal(), kIdOk);
    EXPECT_EQ(corners.chosenRows, (std::vector<int>{1, 3}));
}

// The rebate: the corners step in at the step further left and come back
// out by the same amount after the rebate length at the other, whichever
// order the two are selected in.
TEST_F(HorizontalStepToPoint, ARebateStepsInAtOneStepAndBackOutAtTheOther) {
    InStepsDataSet& st = Steps();
    AddStepAt(st, Sets(), 2, 3000.0f);
    ASSERT_FLOAT_EQ(st.GetStepLocation(1), 11000.0f);
    auto rowOf = [&](int step, int r) {
        const StepAttributeRecord& e = st.horizontalRows.Get(step, r);
        return FormatC("%c %g %g %g %g", e.stepThis, e.stepOffset, e.stepSize, e.taperLength, e.fallSize);
    };
    struct Case {
        const char* what;
        short a, b;
        bool outTaper, outStep;
        float Tout;
        std::string in0, out0;
    } cases[] = {
        // In to 3000 at 8500, back out 1000 later: 2000 past the second step.
        {"step, step", 1, 2, false, true, 0, "Y 0 -1000 0 0", "Y -1500 1000 0 0"},
        {"either order", 2, 1, false, true, 0, "Y 0 -1000 0 0", "Y -1500 1000 0 0"},
        {"step, slope", 1, 2, true, false, 500, "Y 0 -1000 0 0", "Y -1500 0 500 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int s = 1; s <= 2; ++s)
            for (int r = 0; r <= st.lastHorizontalRow.Get(s); ++r) {
                StepAttributeRecord& e = st.horizontalRows.At(s, r);
                e.stepThis = 'N';
                e.stepOffset = e.stepSize = e.taperLength = e.fallSize = 0.0f;
            }
        st.SetGeometryChanged(1);
        Sets().ApplyGeometryChanges();
        st.RebateToPoint(c.a, c.b, true, false, 0.0f, 0.0f, 0.0f, 3000.0f, 1000.0f, c.outTaper, c.outStep, c.Tout,
                         0.0f, 0.0f, 0);
        EXPECT_EQ(rowOf(1, 0), c.in0);
        EXPECT_EQ(rowOf(1, 2), c.in0);
        EXPECT_EQ(rowOf(2, 0), c.out0);
        EXPECT_EQ(rowOf(1, 1), "N 0 0 0 0");
        EXPECT_EQ(rowOf(2, 1), "N 0 0 0 0");
    }
    // The model: narrow between the steps, whole again after the return.
    EXPECT_FLOAT_EQ(Corner(0, 8000.0f), 4000.0f);
    EXPECT_NEAR(Corner(0, 9000.0f), 3000.0f, 0.5f);

    // From the page: two steps selected in the list, the dialog, one step.
    CStepView& list = OpenView<CStepView>(8);
    CStepHorizontalView& horizontal = OpenView<CStepHorizontalView>(94);
    const int hr = list.GetHeaderRowCount();
    list.SetCurrentCell(hr, list.GetHeaderColCount(), 0);
    list.ClearSelection();
    list.AddSelection(GridRange::Rows(hr, hr));
    EXPECT_FALSE(Enabled(horizontal, CStepHorizontalView::kRebateToPoint));
    list.AddSelection(GridRange::Rows(hr + 1, hr + 1));
    for (int s = 1; s <= 2; ++s)
        for (int r = 0; r <= st.lastHorizontalRow.Get(s); ++r) {
            StepAttributeRecord& e = st.horizontalRows.At(s, r);
            e.stepThis = 'N';
            e.stepOffset = e.stepSize = e.taperLength = e.fallSize = 0.0f;
        }
    st.SetGeometryChanged(1);
    Sets().ApplyGeometryChanges();
    ASSERT_TRUE(Enabled(horizontal, CStepHorizontalView::kRebateToPoint));
    DialogPort::SetScript([](CDlgBase& d) {
        d.SetItemTextFromWindow(CDlgHoriFullStep::kStepWidth, "3000");
        d.SetItemTextFromWindow(CDlgHoriRebateStep::kRebateLength, "1000");
        d.OnCommand(kIdOk);
        if (!d.IsEnded()) d.OnCommand(kIdCancel);
    });
    horizontal.OnCommand(CStepHorizontalView::kRebateToPoint);
    EXPECT_EQ(rowOf(2, 0), "Y -1500 1000 0 0");
    ASSERT_FALSE(host.undo.empty());
    EXPECT_NE(host.undo.back().find("Full Horizontal Rebate to Point"), std::string::npos) << host.undo.back();
}

// A beam frame with two-way strips: the middle strip's width rows follow
// the slab panel's corner as the command steps it, and stop at the middle
// strip's own width.
class BeamFrameStepToPoint : public geometrypagetest::GeometryPageFixture {
protected:
    void SetUp() override {
        GeometryPageFixture::SetUp();
        TheNewFrameSettings().structuralSystem = 7;
        doc = NewFrame();
        ASSERT_NE(doc, nullptr);
        Steps().InsertStep(-1);
        Steps().stepRecords.At(1).referenceColumn = 2;
        Steps().stepRecords.At(1).distance = 500.0f;
        Sets().ApplyGeometryChanges();
    }
    InStepsDataSet& Steps() { return *Sets().GetStepsDataSet(); }
    std::string Row(int step, int r) {
        const StepAttributeRecord& e = Steps().horizontalRows.Get(step, r);
        return FormatC("%d/%d %c %g %g %g %g", e.shapeKind, e.shapeIndex, e.stepThis, e.stepOffset, e.stepSize,
                       e.taperLength, e.fallSize);
    }
};

// The new beam frame's step rows: the slab panel (layer 3) at corners
// 4000 outward on both sides of a 8000 panel, the beam (layer 4) with its
// flange rows 4 and 5 and the middle strip's width rows 6 and 7 (corners 2
// and 3 of layer 4's run), whose limit, the middle strip's own width at
// the corner, is 2000. Only the left side is stepped, so rows 1, 3, 5 and 7
// stay as they are.
TEST_F(BeamFrameStepToPoint, TheMiddleStripRowFollowsTheSlabCornerUpToTheMiddleStripWidth) {
    InStepsDataSet& st = Steps();
    ASSERT_EQ(st.lastHorizontalRow.Get(1), 7);
    ASSERT_EQ(Row(1, 6), "2/4 N 0 0 0 0");
    ASSERT_FLOAT_EQ(st.GetCornerWidth(1, 1, 8500.0f, 3, 0, nullptr, nullptr), 4000.0f);
    ASSERT_FLOAT_EQ(st.GetCornerWidth(2, 2, 8500.0f, 4, 2, nullptr, nullptr), 2000.0f);
    struct Case {
        const char* what;
        bool hasStep, hasTaper;
        float F, T, W;
        std::string slab, middle;
    } cases[] = {
        // The slab comes in from 4000 to 3000 (-1000); the middle strip's
        // row follows it, 3000 being outside its 2000.
        {"step to 3000", true, false, 0, 0, 3000, "0/3 Y 0 -1000 0 0", "2/4 Y 0 -1000 0 0"},
        // To 1500 (-2500): the row stops at 2000, a step of -2000.
        {"step to 1500", true, false, 0, 0, 1500, "0/3 Y 0 -2500 0 0", "2/4 Y 0 -2000 0 0"},
        // Step to 3000, then a slope to 2500 over 1000 (the slab's fall is
        // -500): the row takes both, 2500 being outside 2000.
        {"step + slope to 2500", true, true, 2500, 1000, 3000, "0/3 Y 0 -1000 1000 -500", "2/4 Y 0 -1000 1000 -500"},
        // The slope on to 1500 (slab fall 1500 - 4000 + 1000 = -1500) runs
        // from 3000 at 8500 to 1500 at 9500 and crosses 2000 at
        // 8500 + 1000 x 1000 / 1500 = 9166.67: the row's slope ends there,
        // a fall of -1000 over 666.67.
        {"step + slope to 1500", true, true, 1500, 1000, 3000, "0/3 Y 0 -1000 1000 -1500",
         "2/4 Y 0 -1000 666.667 -1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int r = 0; r <= 7; ++r) {
            StepAttributeRecord& e = st.horizontalRows.At(1, r);
            e.stepThis = 'N';
            e.stepOffset = e.stepSize = e.taperLength = e.fallSize = 0.0f;
        }
        st.SetGeometryChanged(1);
        Sets().ApplyGeometryChanges();
        st.StepToPoint(1, c.hasStep, c.hasTaper, c.F, c.T, 0.0f, c.W, 0);
        EXPECT_EQ(Row(1, 0), c.slab);
        EXPECT_EQ(Row(1, 2), c.slab);
        EXPECT_EQ(Row(1, 6), c.middle);
        for (int r : {1, 3, 4, 5, 7}) EXPECT_EQ(Row(1, r).substr(4, 1), "N") << r;
    }
}

// A rebate from 8500 to a second step at 11000 (in to 1500, back out by a
// step 1000 after): the slab panel returns by +2500 at 9500 (offset -1500
// from the second step); the middle strip's row returns from its limit
// 2000, by +2000 at the same place.
TEST_F(BeamFrameStepToPoint, TheMiddleStripRowReturnsWithTheSlabCornerAtTheRebatesEnd) {
    InStepsDataSet& st = Steps();
    AddStepAt(st, Sets(), 2, 3000.0f);
    ASSERT_FLOAT_EQ(st.GetStepLocation(1), 11000.0f);
    ASSERT_EQ(st.lastHorizontalRow.Get(2), 7);
    st.RebateToPoint(1, 2, true, false, 0.0f, 0.0f, 0.0f, 1500.0f, 1000.0f, false, true, 0.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(Row(1, 0), "0/3 Y 0 -2500 0 0");
    EXPECT_EQ(Row(1, 6), "2/4 Y 0 -2000 0 0");
    EXPECT_EQ(Row(2, 0), "0/3 Y -1500 2500 0 0");
    EXPECT_EQ(Row(2, 6), "2/4 Y -1500 2000 0 0");
    EXPECT_EQ(Row(2, 7), "2/4 N 0 0 0 0");
}

// The dialog refuses a slope without a length (33571) and widths that do
// not agree with the slope's direction (33569), and turns the length of
// "Slope + Step" negative.
TEST_F(HorizontalStepToPoint, TheDialogRefusesInconsistentWidths) {
    CStepHorizontalView& horizontal = OpenView<CStepHorizontalView>(94);
    struct Case {
        int shape;
        const char *width, *taper, *fall;
        int message;
        float taperDelivered;
    } cases[] = {
        {1, "", "0", "2500", 33571, 0},
        {3, "3000", "1000", "3500", 33569, 0},
        {3, "3000", "1000", "2500", 0, 1000},
        {2, "3000", "1000", "2500", 33569, 0},
        {2, "3000", "1000", "3500", 0, -1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        ui.Reset();
        CDlgHoriFullStep d(&horizontal, true, true, 694);
        DialogPort::SetScript([&](CDlgBase& b) {
            b.SelectComboFromWindow(CDlgHoriFullStep::kShape, c.shape);
            b.SetItemTextFromWindow(CDlgHoriFullStep::kStepWidth, c.width);
            b.SetItemTextFromWindow(CDlgHoriFullStep::kTaperLength, c.taper);
            b.SetItemTextFromWindow(CDlgHoriFullStep::kFallWidth, c.fall);
            b.OnCommand(kIdOk);
            closed = b.IsEnded();
            if (!closed) b.OnCommand(kIdCancel);
        });
        d.DoModal();
        EXPECT_EQ(closed, c.message == 0);
        EXPECT_EQ(ui.LastMessage(), c.message ? LoadStr(c.message) : std::string());
        if (c.message == 0) EXPECT_FLOAT_EQ(d.taperInLength, c.taperDelivered);
    }
}

// The layer profile points of a legacy text file become steps: points
// within 1 mm of each other make one step, further apart two; a point
// steps its layer's row by its step, and a fall at the next point not yet
// converted becomes the row's taper from this step on to that point.
TEST_F(LayersElementsStepsPages, LegacyLayerProfilePointsBecomeSteps) {
    if (Steps().numOfSteps > 0) Steps().DeleteSteps(0, Steps().numOfSteps);
    ASSERT_EQ(Steps().numOfSteps, 0);
    Steps().InsertStep(-1);
    ASSERT_GE(Steps().lastVerticalRow.Get(1), 0);
    ASSERT_GE(Steps().lastHorizontalRow.Get(1), 0);
    const int layer = Steps().verticalRows.Get(1, 0).shapeIndex;
    const int wideLayer = Steps().horizontalRows.Get(1, 0).shapeIndex;
    Steps().DeleteSteps(0, 1);
    ASSERT_EQ(Steps().numOfSteps, 0);
    const float column1 = Sets().GetSpansDataSet()->spanPosition.Get(1, 1);
    MultiDimArray<short> counts(0, 3, 3, 14);
    MultiDimArray<float> depth(0.0f, 3, 14, 61, 7);
    MultiDimArray<float> width(0.0f, 3, 14, 31, 13);
    auto depthPoint = [&](int p, float at, float fall, float step) {
        counts.At(1, 1, layer) = static_cast<short>(p);
        depth.At(1, layer, p, 2) = static_cast<float>(layer);
        depth.At(1, layer, p, 3) = 1.0f;
        depth.At(1, layer, p, 4) = at;
        depth.At(1, layer, p, 5) = fall;
        depth.At(1, layer, p, 6) = step;
    };
    // No points: no step, and the set is initialised.
    Steps().ConvertLegacyLayerProfiles(counts, depth, width);
    EXPECT_EQ(Steps().numOfSteps, 0);
    EXPECT_EQ(Steps().initialised, 1);

    depthPoint(1, 1000.0f, 0.0f, 50.0f);
    depthPoint(2, 4000.0f, 25.0f, -30.0f);
    // A width point 0.6 mm further on joins the first step.
    counts.At(1, 2, wideLayer) = 1;
    width.At(1, wideLayer, 1, 2) = static_cast<float>(wideLayer);
    width.At(1, wideLayer, 1, 3) = 1.0f;
    width.At(1, wideLayer, 1, 4) = 1000.6f;
    width.At(1, wideLayer, 1, 9) = -100.0f;
    Steps().ConvertLegacyLayerProfiles(counts, depth, width);
    ASSERT_EQ(Steps().numOfSteps, 2);
    EXPECT_NEAR(Steps().GetStepLocation(0), column1 + 1000.0f, 0.01f);
    EXPECT_NEAR(Steps().GetStepLocation(1), column1 + 4000.0f, 0.01f);
    const StepAttributeRecord& first = Steps().verticalRows.Get(1, 0);
    EXPECT_EQ(first.stepThis, 'Y');
    EXPECT_FLOAT_EQ(first.stepSize, 50.0f);
    EXPECT_FLOAT_EQ(first.fallSize, 25.0f);
    EXPECT_NEAR(first.taperLength, 3000.0f, 1.0f);
    const StepAttributeRecord& wide = Steps().horizontalRows.Get(1, 0);
    EXPECT_EQ(wide.stepThis, 'Y');
    EXPECT_FLOAT_EQ(wide.stepSize, -100.0f);
    const StepAttributeRecord& second = Steps().verticalRows.Get(2, 0);
    EXPECT_EQ(second.stepThis, 'Y');
    EXPECT_FLOAT_EQ(second.stepSize, -30.0f);
    EXPECT_FLOAT_EQ(second.fallSize, 0.0f);
    EXPECT_EQ(Steps().horizontalRows.Get(2, 0).stepThis, 'N');
    EXPECT_EQ(Steps().initialised, 1);
    for (int p = 1; p <= 2; ++p) EXPECT_FLOAT_EQ(depth.Get(1, layer, p, 0), 2.0f) << p;
    EXPECT_FLOAT_EQ(width.Get(1, wideLayer, 1, 0), 2.0f);
}

// The rows of elements in a step: one "Element" heading row
// after the layer rows, trapezoidal rows before circular ones and each
// group by number; the heading goes with the last element row, and the
// rows of later elements are renumbered when earlier ones go.
TEST_F(LayersElementsStepsPages, ElementRowsFollowTheLayerRowsUnderOneHeading) {
    InStepsDataSet& st = Steps();
    st.InsertStep(-1);
    const short step = st.numOfSteps;
    const int layersV = st.lastVerticalRow.Get(step), layersH = st.lastHorizontalRow.Get(step);
    auto rows = [&](bool vertical) {
        std::string out;
        const int last = vertical ? st.lastVerticalRow.Get(step) : st.lastHorizontalRow.Get(step);
        for (int r = (vertical ? layersV : layersH) + 1; r <= last; ++r) {
            const StepAttributeRecord& e = vertical ? st.verticalRows.Get(step, r) : st.horizontalRows.Get(step, r);
            const int code = vertical ? st.verticalAttributes.Get(step, r) : st.horizontalAttributes.Get(step, r);
            out += e.shapeKind == -2 ? std::string("H ") : FormatC("%d.%d:%d ", e.shapeKind, e.shapeIndex, code);
        }
        return out;
    };
    st.AddElementRows(0, 1, step, false);
    EXPECT_EQ(rows(true), "H 3.1:0 3.1:1 ");
    EXPECT_EQ(rows(false), "H 3.1:4 3.1:5 3.1:6 3.1:7 ");
    EXPECT_EQ(std::string(st.verticalTitles.Get(step, layersV + 1).c_str()), LoadStr(10057));
    EXPECT_EQ(static_cast<unsigned char>(st.verticalRows.Get(step, layersV + 1).stepThis), 0xFEu);
    st.AddElementRows(0, 2, step, false);
    st.AddElementRows(1, 1, step, false);
    EXPECT_EQ(rows(true), "H 3.1:0 3.1:1 3.2:0 3.2:1 4.1:2 4.1:3 ");
    EXPECT_EQ(rows(false), "H 3.1:4 3.1:5 3.1:6 3.1:7 3.2:4 3.2:5 3.2:6 3.2:7 4.1:8 ");
    st.AddElementRows(0, 3, step, false);
    EXPECT_EQ(rows(true), "H 3.1:0 3.1:1 3.2:0 3.2:1 3.3:0 3.3:1 4.1:2 4.1:3 ");
    // Trapezoidal 2 goes: 3 becomes 2, the circular rows keep their number.
    st.RemoveElementRows(0, 2, 1, step, true);
    EXPECT_EQ(rows(true), "H 3.1:0 3.1:1 3.2:0 3.2:1 4.1:2 4.1:3 ");
    EXPECT_EQ(rows(false), "H 3.1:4 3.1:5 3.1:6 3.1:7 3.2:4 3.2:5 3.2:6 3.2:7 4.1:8 ");
    // An element with no rows changes nothing.
    st.RemoveElementRows(1, 5, 1, step, false);
    EXPECT_EQ(rows(true), "H 3.1:0 3.1:1 3.2:0 3.2:1 4.1:2 4.1:3 ");
    st.RemoveElementRows(0, 1, 2, step, true);
    st.RemoveElementRows(1, 1, 1, step, true);
    // No element left: the heading rows go, the tables shrink back.
    EXPECT_EQ(rows(true), "");
    EXPECT_EQ(rows(false), "");
    EXPECT_EQ(st.lastVerticalRow.Get(step), layersV);
    EXPECT_EQ(st.lastHorizontalRow.Get(step), layersH);
    int largest = 0;
    for (int s = 1; s <= st.numOfSteps; ++s)
        largest = std::max<int>({largest, st.lastVerticalRow.Get(s)});
    EXPECT_EQ(st.verticalRows.GetExtent(1), largest + 1);
    // With renumber, the rows of the group from the number on move up and
    // the new rows keep it.
    st.AddElementRows(1, 1, step, false);
    st.AddElementRows(1, 1, step, true);
    EXPECT_EQ(rows(true), "H 4.1:2 4.1:3 4.2:2 4.2:3 ");
}

}  // namespace layerselementsstepspages_test
