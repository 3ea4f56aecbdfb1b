// The layers, elements and steps pages in the program's window, along the
// user's path: File > New > Frame (a flat plate of three 8000 mm spans, a
// 250 mm slab), each page opened from the input tree, its tool bar button
// clicked, the dialogs it opens filled in, the values seen in the data and
// in the frame model, one undo step per command, Save As, and a second run
// of the program that opens the file and shows the same values on the same
// pages. Screenshots go to the build folder's screenshots/.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QDockWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QMouseEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/GraphicInputSession.h"
#include "app/qt/GraphicInputDialog.h"
#include "ui/XSectionPalette.h"
#include "xsection/qt/XSectionViewWidget.h"
#include "app/qt/MainWindow.h"
#include "app/qt/MessageViewWidget.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "grid/ElementViews.h"
#include "grid/StepViews.h"
#include "graphics/qt/SectionPaneWidget.h"
#include "grid/qt/GridWidget.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "reports/ElevationView.h"
#include "reports/qt/ElevationViewWidget.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/app/qt/PagePathSession.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/input/layers_steps/MovedVoidRow.h"
#include "tests/model/FrameSectionTestSupport.h"
#include "tests/support/SecondRun.h"
#include "ui/ElementDialogs.h"
#include "ui/StepDialogs.h"
#include "ui/qt/ChildFrames.h"
#include "ui/qt/DialogWidget.h"
#include "ui/qt/InputTree.h"
#include "xsection/documents/XSectionDoc.h"

namespace layerselementsstepspath_test {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* kSettingsVar = "DRUX_LES_SECOND_RUN_SETTINGS";
constexpr const char* kFileVar = "DRUX_LES_SECOND_RUN_FILE";

void AnswerFileDialog(const QString& path) { filedialoganswer::AnswerNextFileDialog(path); }

class LayersElementsStepsPath : public PagePathSession {
protected:
    std::string SettingsFile() const override {
        const char* settings = std::getenv(kSettingsVar);
        return settings && *settings ? settings : folder_ + "settings.ini";
    }
    // File > New > Frame: "Flat Plate", 3 spans of 8000 mm, slab 250 mm.
    void NewThreeSpanPlate() {
        ASSERT_TRUE(TheApp().InitInstance({}));
        QApplication::processEvents();
        CDialogWidget::SetShownHook([](CDialogWidget& w) {
            w.activateWindow();
            TypeFlatPlate(w, false);
            Type(w, CNewFrameDialog::kSpans, "3");
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        window_->OnCommand(12771);
        CDialogWidget::SetShownHook(nullptr);
        ASSERT_NE(Frame(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
        ASSERT_EQ(Sets().GetSpansDataSet()->numOfSpans, 3);
    }
    FrameDataSets& Sets() { return *Frame()->GetDataSets(); }
    // Steps: "Add step" with the step list's heading clicked, so that the
    // frame's first step is added.
    void AddFirstStep() {
        ClickPage(8);
        CGridViewWidget* list = Grid(8, 8);
        ASSERT_NE(list, nullptr);
        ClickCell(list, list->View().GetHeaderRowCount() - 1, list->View().GetHeaderColCount());
        ClickButton(CStepView::kAddStep);
        ASSERT_EQ(Sets().GetStepsDataSet()->numOfSteps, 1);
    }

    // A new three-span plate's first step, its Vertical tab in front: the
    // tab's table (null, with a failure, where a step could not be added).
    CGridViewWidget* VerticalTableOfAFirstStep() {
        NewThreeSpanPlate();
        AddFirstStep();
        if (HasFatalFailure()) return nullptr;
        ClickTab(8, "CStepsTabWnd", 0);
        CGridViewWidget* g = Grid(8, 95);
        EXPECT_NE(g, nullptr);
        return g;
    }

    void ClickTab(int viewId, const char* window, int i) {
        auto* tabs = Page(viewId)->findChild<QTabWidget*>(window);
        ASSERT_NE(tabs, nullptr) << window;
        QTabBar* bar = tabs->tabBar();
        bar->activateWindow();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
        QApplication::processEvents();
        ASSERT_EQ(tabs->currentIndex(), i);
        if (auto* pane = qobject_cast<CGridViewWidget*>(tabs->currentWidget())) {
            pane->activateWindow();
            pane->Table()->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
        }
    }
    // The location dialog filled with both ends' reference columns and distances.
    static std::function<void(CDialogWidget&)> Location(const char* leftColumn, const char* leftDistance,
                                                        const char* rightColumn, const char* rightDistance) {
        return [=](CDialogWidget& w) {
            Type(w, CDlgPreGraphic::kLeftColumn, leftColumn);
            Type(w, CDlgPreGraphic::kLeftDistance, leftDistance);
            Type(w, CDlgPreGraphic::kRightColumn, rightColumn);
            Type(w, CDlgPreGraphic::kRightDistance, rightDistance);
        };
    }
    // The trapezium dialog filled with its top's depth, one width for all
    // four offsets and the depth.
    static std::function<void(CDialogWidget&)> EvenTrapezium(const char* topDepth, const char* width,
                                                             const char* depth) {
        return [=](CDialogWidget& w) {
            Type(w, CDlgTrapeGraphic::kTopDepth, topDepth);
            for (int id : {CDlgTrapeGraphic::kTopLeft, CDlgTrapeGraphic::kTopRight, CDlgTrapeGraphic::kBottomLeft,
                           CDlgTrapeGraphic::kBottomRight})
                Type(w, id, width);
            Type(w, CDlgTrapeGraphic::kDepth, depth);
        };
    }
    // The spacing dialog filled with a group of one.
    static void OneInTheGroup(CDialogWidget& w) { Type(w, CDlgElementSpacingGraphic::kCount, "1"); }
    // The Elements page on its trapezoidal (0) or circular (1) tab, with the
    // grid's header row clicked so that a new element goes first.
    CGridViewWidget* ElementTab(int tab) {
        ClickPage(7);
        ClickTab(7, "CElementTab", tab);
        CGridViewWidget* grid = Grid(7, tab == 0 ? 92 : 93);
        if (grid) ClickCell(grid, grid->View().GetHeaderRowCount() - 1, grid->View().GetHeaderColCount());
        return grid;
    }
    // Every dialog shown next: filled in by its template's filler and
    // closed with OK; the templates seen are kept in order.
    void WhenDialogsShown(std::map<int, std::function<void(CDialogWidget&)>> fillers) {
        seen_.clear();
        CDialogWidget::SetShownHook([this, fillers](CDialogWidget& w) {
            w.activateWindow();
            const int id = w.Dialog().GetTemplateId();
            seen_.push_back(id);
            auto it = fillers.find(id);
            if (it != fillers.end()) it->second(w);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
    }
    static void Click(CDialogWidget& w, int id) {
        auto* r = w.findChild<QAbstractButton*>(QString::number(id));
        ASSERT_NE(r, nullptr) << id;
        ASSERT_TRUE(r->isVisible()) << id;
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
        EXPECT_TRUE(r->isChecked()) << id;
    }
    QImage ShotOf(QWidget* w, const std::string& name) {
        QApplication::processEvents();
        QImage img = w->grab().toImage();
        QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
        img.save(QString::fromStdString(std::string(DRUX_BINARY_DIR "/screenshots/") + name + ".png"));
        return img;
    }
    // The first user layer's slot; -1 when there is none.
    int UserLayerSlot() {
        InLayersDataSet& l = *Sets().GetLayersDataSet();
        for (int s = 0; s <= l.lastLayer; ++s)
            if (l.layerKind.Get(1, s) == InLayersDataSet::kUserLayer) return s;
        return -1;
    }
    // The grid row of a layer slot.
    int LayerRow(CGridViewWidget* g, int slot) {
        short first = 0, last = 0;
        Sets().GetLayersDataSet()->GetVisibleLayerRange(first, last);
        return g->View().GetHeaderRowCount() + slot - first;
    }
    // The values every page shows after the commands, as both runs see them.
    void ExpectTheEnteredValues() {
        InLayersDataSet& layers = *Sets().GetLayersDataSet();
        const int slot = UserLayerSlot();
        ASSERT_GE(slot, 0);
        EXPECT_FLOAT_EQ(layers.layerDims.Get(slot, 1), -150.0f);
        InElementsDataSet& el = *Sets().GetElementsDataSet();
        ASSERT_EQ(el.GetElementCount(0), 1);
        ASSERT_EQ(el.GetElementCount(1), 1);
        const ElementRecord rib = el.elementRecords.Get(0, 1);
        EXPECT_EQ(rib.solidVoid, 0);
        EXPECT_FLOAT_EQ(rib.depthTop, 250.0f);
        EXPECT_FLOAT_EQ(rib.elementDepth, 300.0f);
        EXPECT_FLOAT_EQ(rib.widthTopLeft + rib.widthTopRight, 400.0f);
        EXPECT_FLOAT_EQ(rib.widthBottomLeft + rib.widthBottomRight, 400.0f);
        EXPECT_FLOAT_EQ(el.GetLeftEnd(0, 1), 1000.0f);
        EXPECT_FLOAT_EQ(el.GetRightEnd(0, 1), 7000.0f);
        const ElementRecord hole = el.elementRecords.Get(1, 1);
        EXPECT_EQ(hole.solidVoid, 1);
        EXPECT_FLOAT_EQ(hole.diameter, 200.0f);
        EXPECT_FLOAT_EQ(hole.depthToCentroid, 125.0f);
        EXPECT_FLOAT_EQ(el.GetLeftEnd(1, 1), 8000.0f);
        EXPECT_FLOAT_EQ(el.GetRightEnd(1, 1), 16000.0f);
        InStepsDataSet& st = *Sets().GetStepsDataSet();
        ASSERT_EQ(st.numOfSteps, 1);
        EXPECT_FLOAT_EQ(st.GetStepLocation(0), 8500.0f);
        ASSERT_GE(st.lastVerticalRow.Get(1), 0);
        // The step's rows of the slab took the full step; the layer added
        // after it came with a row of its own, not stepped.
        for (int r = 0; r <= st.lastVerticalRow.Get(1); ++r) {
            const StepAttributeRecord& row = st.verticalRows.Get(1, r);
            if (row.shapeKind != 0) continue;
            const bool added = row.shapeIndex == slot;
            EXPECT_EQ(row.stepThis, added ? 'N' : 'Y') << r;
            EXPECT_FLOAT_EQ(row.stepSize, added ? 0.0f : 50.0f) << r;
        }
        EXPECT_EQ(st.verticalRows.Get(1, 0).shapeIndex, slot);
    }

    std::vector<int> seen_;
};

TEST_F(LayersElementsStepsPath, EachPageTakesItsCommandAndASecondRunShowsTheValues) {
    NewThreeSpanPlate();
    // The model is asked anew each time: an undo replaces the data sets.
    auto model = [this]() -> FrameModel& { return *Sets().GetSectionModel(); };
    const sectiontest::Section plainMid1 = sectiontest::Properties(model(), 4000.0f, 0, 1);
    const sectiontest::Section plainMid2 = sectiontest::Properties(model(), 12000.0f, 0, 1);
    const sectiontest::Section plainMid3 = sectiontest::Properties(model(), 20000.0f, 0, 1);
    ASSERT_EQ(plainMid1.result, 1);

    // Steps: "Add step", placed at support 2 + 500 in the list, then on the
    // Vertical tab "Add Full Step", Step Down, "Step", depth 50.
    ClickPage(8);
    CGridViewWidget* list = Grid(8, 8);
    ASSERT_NE(list, nullptr);
    CGridBaseView& sv = list->View();
    ClickCell(list, sv.GetHeaderRowCount() - 1, sv.GetHeaderColCount());
    ClickButton(CStepView::kAddStep);
    ASSERT_EQ(Sets().GetStepsDataSet()->numOfSteps, 1);
    ASSERT_EQ(sv.GetRowCount(), sv.GetHeaderRowCount() + 1);
    TypeCell(list, sv.GetHeaderRowCount(), sv.GetHeaderColCount() + 1, "2");
    TypeCell(list, sv.GetHeaderRowCount(), sv.GetHeaderColCount() + 2, "500");
    ASSERT_FLOAT_EQ(Sets().GetStepsDataSet()->GetStepLocation(0), 8500.0f) << plat::DefaultHeadlessUi().LastMessage();
    // The docked elevation marks the step where its distance put it.
    EXPECT_FLOAT_EQ(CElevationView::GetSelectedLocation(), 8500.0f);
    const sectiontest::Section before = sectiontest::Properties(model(), 8499.0f, 0, 1);
    ClickTab(8, "CStepsTabWnd", 0);
    CGridViewWidget* vertical = Grid(8, 95);
    ASSERT_NE(vertical, nullptr);
    ASSERT_GT(vertical->View().GetRowCount(), vertical->View().GetHeaderRowCount());
    WhenDialogsShown({{466, [this](CDialogWidget& w) {
                           // The longitudinal section is drawn under the values.
                           QWidget* picture = w.findChild<QWidget*>(QString::number(CDlgFullStep::kPicture));
                           ASSERT_NE(picture, nullptr);
                           EXPECT_TRUE(picture->isVisible());
                           Click(w, CDlgFullStep::kStepDown);
                           auto* shape = w.findChild<QComboBox*>(QString::number(CDlgFullStep::kShape));
                           ASSERT_NE(shape, nullptr);
                           EXPECT_EQ(shape->currentText().toStdString(), "Step");
                           Type(w, CDlgFullStep::kStepDepth, "50");
                           const QImage shot = ShotOf(picture, "full_step_dialog_picture");
                           // Lines are drawn: not every pixel is the background's.
                           bool drawn = false;
                           for (int y = 0; y < shot.height() && !drawn; y += 2)
                               for (int x = 0; x < shot.width() && !drawn; x += 2)
                                   drawn = shot.pixelColor(x, y) != shot.pixelColor(0, 0);
                           EXPECT_TRUE(drawn);
                           ShotOf(&w, "full_step_dialog");
                       }}});
    ClickButton(CStepVerticalView::kFullStep);
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(seen_, std::vector<int>{466});
    const sectiontest::Section stillBefore = sectiontest::Properties(model(), 8499.0f, 0, 1);
    const sectiontest::Section past = sectiontest::Properties(model(), 8501.0f, 0, 1);
    EXPECT_FLOAT_EQ(stillBefore.top, before.top);
    EXPECT_FLOAT_EQ(stillBefore.bottom, before.bottom);
    EXPECT_FLOAT_EQ(past.top, before.top + 50.0f);
    EXPECT_FLOAT_EQ(past.bottom, before.bottom + 50.0f);
    const int hr = vertical->View().GetHeaderRowCount(), hc = vertical->View().GetHeaderColCount();
    EXPECT_EQ(vertical->View().GetValueRowCol(hr, hc + 3), "50");
    // On the Horizontal tab the step to a point is offered; the rebate
    // needs two steps and says so.
    ClickTab(8, "CStepsTabWnd", 1);
    window_->UpdateEditMenu();
    QAction* toPoint = Button(CStepHorizontalView::kFullToPoint);
    ASSERT_NE(toPoint, nullptr);
    EXPECT_TRUE(toPoint->isEnabled());
    QAction* rebate = Button(CStepHorizontalView::kRebateToPoint);
    ASSERT_NE(rebate, nullptr);
    EXPECT_FALSE(rebate->isEnabled());
    EXPECT_NE(rebate->toolTip().toStdString().find("two steps"), std::string::npos) << rebate->toolTip().toStdString();
    // The step to a point's dialog draws the plan of the edge it steps; cancelled here.
    WhenDialogsShown({{2131, [this](CDialogWidget& w) {
                           QWidget* plan = w.findChild<QWidget*>(QString::number(CDlgHoriFullStep::kPicture));
                           ASSERT_NE(plan, nullptr);
                           EXPECT_TRUE(plan->isVisible());
                           ShotOf(&w, "horizontal_step_dialog");
                           QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
                       }}});
    toPoint->trigger();
    QApplication::processEvents();
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(seen_, std::vector<int>{2131});
    ClickTab(8, "CStepsTabWnd", 0);
    // The panes under the grids: the section just before the step and the
    // one just after it, 50 lower.
    auto* leftPane = Page(8)->findChild<CSectionPaneWidget*>("CLeftGraphicsView");
    auto* rightPane = Page(8)->findChild<CSectionPaneWidget*>("CRightGraphicsView");
    ASSERT_TRUE(leftPane && rightPane);
    ClickCell(list, sv.GetHeaderRowCount(), sv.GetHeaderColCount());
    QApplication::processEvents();
    auto extent = [](CSectionPaneWidget* pane) {
        CFRect r(1e9f, 1e9f, -1e9f, -1e9f);
        for (const Shape2D* s : pane->Pane().GetShapes())
            if (s->colour == ShapeRgb(128, 128, 128)) s->ExtendBounds(&r);
        return r;
    };
    ASSERT_GT(leftPane->Pane().GetScale(), 0.0f);
    ASSERT_GT(rightPane->Pane().GetScale(), 0.0f);
    EXPECT_FLOAT_EQ(extent(leftPane).minY, 0.0f);
    EXPECT_FLOAT_EQ(extent(leftPane).maxY, 250.0f);
    EXPECT_FLOAT_EQ(extent(rightPane).minY, 50.0f);
    EXPECT_FLOAT_EQ(extent(rightPane).maxY, 300.0f);
    ShotOf(Page(8), "steps_page");
    // One undo step for each command: Undo after "Add Full Step" gives
    // back the step's rows, Redo brings them again.
    window_->UpdateEditMenu();
    QAction* undo = window_->CommandAction(1223);
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled());
    EXPECT_NE(undo->text().toStdString().find("Add Full Step"), std::string::npos) << undo->text().toStdString();
    undo->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Sets().GetStepsDataSet()->verticalRows.Get(1, 0).stepThis, 'N');
    window_->UpdateEditMenu();
    QAction* redo = window_->CommandAction(1224);
    ASSERT_NE(redo, nullptr);
    ASSERT_TRUE(redo->isEnabled());
    redo->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Sets().GetStepsDataSet()->verticalRows.Get(1, 0).stepThis, 'Y');

    // Layers: "Add a layer above", then -150 typed as its extreme depth.
    ClickPage(6);
    CGridViewWidget* layers = Grid(6, 6);
    ASSERT_NE(layers, nullptr);
    CGridBaseView& lv = layers->View();
    ASSERT_NE(dynamic_cast<CLayerView*>(&lv), nullptr);
    const int layerRows = lv.GetRowCount();
    ClickCell(layers, lv.GetHeaderRowCount(), lv.GetHeaderColCount());
    ClickButton(CLayerView::kAddLayerAbove);
    EXPECT_EQ(lv.GetRowCount(), layerRows + 1);
    const int slot = UserLayerSlot();
    ASSERT_GE(slot, 0);
    TypeCell(layers, LayerRow(layers, slot), lv.GetHeaderColCount() + 1, "-150");
    EXPECT_FLOAT_EQ(Sets().GetLayersDataSet()->layerDims.Get(slot, 1), -150.0f)
        << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(lv.GetValueRowCol(0, 0), "Layer Number");
    EXPECT_TRUE(Frame()->IsModified());
    ShotOf(Page(6), "layers_page");

    // Trapezoidal: "Add element via dialog", a solid rib 400 x 300 deep
    // hanging from the soffit, from support 1 + 1000 to support 2 - 1000.
    CGridViewWidget* trap = ElementTab(0);
    ASSERT_NE(trap, nullptr);
    WhenDialogsShown({
        {505, Location("1", "1000", "2", "-1000")},
        {2159, EvenTrapezium("250", "200", "300")},
        {2162, OneInTheGroup},
    });
    ClickButton(CElementView::kAddViaDialog);
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(seen_, (std::vector<int>{505, 2159, 2162}));
    ASSERT_EQ(Sets().GetElementsDataSet()->GetElementCount(0), 1) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(trap->View().GetRowCount(), trap->View().GetHeaderRowCount() + 1);
    EXPECT_EQ(trap->View().GetValueRowCol(trap->View().GetHeaderRowCount(), trap->View().GetHeaderColCount() + 3),
              "300");
    // Graphical input works on the element's row.
    window_->UpdateEditMenu();
    QAction* graphic = Button(CElementView::kGraphicalInput);
    ASSERT_NE(graphic, nullptr);
    EXPECT_TRUE(graphic->isEnabled()) << graphic->toolTip().toStdString();
    ShotOf(Page(7), "elements_trapezoidal_page");

    // Circular: a void of diameter 200 at depth 125 over span 2.
    CGridViewWidget* circ = ElementTab(1);
    ASSERT_NE(circ, nullptr);
    WhenDialogsShown({
        {505, Location("2", "0", "3", "0")},
        {2163,
         [](CDialogWidget& w) {
             Type(w, CDlgCircleGraphic::kRadius, "100");
             Type(w, CDlgCircleGraphic::kCentreDepth, "125");
             Click(w, CDlgCircleGraphic::kVoid);
         }},
        {2162, OneInTheGroup},
    });
    ClickButton(CElementView::kAddViaDialog);
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(seen_, (std::vector<int>{505, 2163, 2162}));
    ASSERT_EQ(Sets().GetElementsDataSet()->GetElementCount(1), 1);
    ShotOf(Page(7), "elements_circular_page");

    // The model sees them: the rib adds 400 x 300 at mid-span 1 and moves
    // the centroid down; the void takes a circle off span 2 only. Past the
    // step the slab's top lies at depth 50, so the void (depths 25 to 225)
    // reaches 25 above it and takes out only the concrete it overlaps: the
    // circle less its segment of height h = 25, r^2 acos((r - h) / r) -
    // (r - h) sqrt(2 r h - h^2) = 7227.34 - 4960.78 = 2266.56.
    const double ribArea = 400.0 * 300.0, holeArea = 3.14159265358979 * 100.0 * 100.0 - 2266.56;
    const sectiontest::Section mid1 = sectiontest::Properties(model(), 4000.0f, 0, 1);
    EXPECT_NEAR(mid1.props.area, plainMid1.props.area + ribArea, 1.0);
    EXPECT_NEAR(mid1.props.centroid,
                (plainMid1.props.area * 125.0 + ribArea * 400.0) / (plainMid1.props.area + ribArea), 0.01);
    EXPECT_NEAR(sectiontest::Properties(model(), 12000.0f, 0, 1).props.area, plainMid2.props.area - holeArea, 1.0);
    EXPECT_NEAR(sectiontest::Properties(model(), 20000.0f, 0, 1).props.area, plainMid3.props.area, 1.0);

    ExpectTheEnteredValues();

    // Save As, quit, and a second run opens the file.
    const std::string path = folder_ + "layers_elements_steps.kpf";
    AnswerFileDialog(Q(path));
    window_->OnCommand(57604);
    ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_TRUE(window_->close());
    const secondrun::Result second =
        secondrun::Run("LayersElementsStepsPath.DISABLED_SecondRunShowsTheValues",
                       {{kSettingsVar, plat::Settings::Instance().Path()}, {kFileVar, path}});
    ASSERT_TRUE(second.Passed()) << second.output;
}

// Graphical Input on a flat slab with a trapezoidal void: the dialog
// covers 5 % to 95 % of the screen, shows the editor's bar without the
// buttons that add shapes, reinforcement or cut, the slab locked and the
// void selected; the void dragged 300 mm right and 50 mm down, undone and
// redone on the dialog's own list, and OK writes its row: the reference
// line stays at 0, so the left widths become 0 - 200 = -200 and the right
// ones 200 - (-200) = 400, and the top 50 + 50 = 100. One undo step.
TEST_F(LayersElementsStepsPath, GraphicalInputMovesAVoidInTheSectionEditor) {
    NewThreeSpanPlate();
    CGridViewWidget* trap = ElementTab(0);
    ASSERT_NE(trap, nullptr);
    WhenDialogsShown({
        {505, Location("1", "1000", "2", "-1000")},
        {2159,
         [](CDialogWidget& w) {
             EvenTrapezium("50", "100", "100")(w);
             Click(w, CDlgTrapeGraphic::kVoid);
         }},
        {2162, OneInTheGroup},
    });
    ClickButton(CElementView::kAddViaDialog);
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_EQ(Sets().GetElementsDataSet()->GetElementCount(0), 1);
    ClickCell(trap, trap->View().GetHeaderRowCount(), trap->View().GetHeaderColCount() + 2);
    const int undoBefore = GetMainFrame()->GetUndoCount();
    window_->UpdateEditMenu();
    QAction* graphic = Button(CElementView::kGraphicalInput);
    ASSERT_NE(graphic, nullptr);
    ASSERT_TRUE(graphic->isEnabled()) << graphic->toolTip().toStdString();
    int shown = 0;
    CDlgGraphicInput::SetShownHook([&](CDlgGraphicInput& d) {
        ++shown;
        const QRect screen = d.screen()->geometry();
        EXPECT_NEAR(d.geometry().width(), 0.9 * screen.width(), 2.0);
        EXPECT_NEAR(d.geometry().height(), 0.9 * screen.height(), 2.0);
        for (int id : CGraphicInputSession::HiddenToolBarButtons()) {
            QAction* a = d.ToolAction(id);
            ASSERT_NE(a, nullptr) << id;
            EXPECT_FALSE(a->isVisible()) << id;
        }
        for (int id : {33085, 33086, 12914, 33100, 33091, 12913, 12912, 33114, 32797, 1223, 1224}) {
            QAction* a = d.ToolAction(id);
            ASSERT_NE(a, nullptr) << id;
            EXPECT_TRUE(a->isVisible()) << id;
        }
        EXPECT_FALSE(d.ToolAction(1223)->isEnabled());
        EXPECT_FALSE(d.ToolAction(1224)->isEnabled());
        // The palette has no "Auto delete reinforcement when overlapping
        // with void" here (an element's void holds no bars); its snap
        // boxes show.
        auto* palette = d.findChild<CXSectionPaletteWidget*>();
        ASSERT_NE(palette, nullptr);
        const auto box = [palette](int id) {
            return palette->Form()->findChild<QCheckBox*>(QString::number(id));
        };
        ASSERT_NE(box(CXSectionPalette::kAutoDelete), nullptr);
        EXPECT_FALSE(box(CXSectionPalette::kAutoDelete)->isVisible());
        ASSERT_NE(box(CXSectionPalette::kSnapToGrid), nullptr);
        EXPECT_TRUE(box(CXSectionPalette::kSnapToGrid)->isVisible());
        CGraphicInputSession& s = d.GetSession();
        CXSectionShapeList& list = s.GetDocument()->GetShapeList();
        ASSERT_GE(list.GetCount(), 2);
        CShape2D* element = list.GetAt(list.GetCount() - 1);
        XSectionEditorView& v = *s.GetSectionView();
        EXPECT_EQ(v.Editor().GetSelectedShapes(), std::vector<CShape2D*>{element});
        ShotOf(&d, "graphical_input_dialog");
        // The void's centre dragged (300, 50) at zoom 1 without snapping.
        v.SetGrid(XSectionGridLook(), false, false);
        v.SetZoom(1.0f);
        v.SetClientSize(12000, 1000);
        v.SetScroll(0, 0);
        const CFPoint start = element->GetOrigin();
        const int cx = static_cast<int>(start.x) + 100, cy = static_cast<int>(start.y) + 50;
        v.MousePress(0, cx, cy);
        v.MouseMove(0, cx + 100, cy + 20);
        v.MouseMove(0, cx + 300, cy + 50);
        v.MouseRelease(0, cx + 300, cy + 50);
        EXPECT_FLOAT_EQ(list.GetAt(list.GetCount() - 1)->GetOrigin().x, start.x + 300.0f);
        d.UpdateToolBar();
        ASSERT_TRUE(d.ToolAction(1223)->isEnabled());
        d.RunCommand(1223);
        EXPECT_FLOAT_EQ(list.GetAt(list.GetCount() - 1)->GetOrigin().x, start.x);
        ASSERT_TRUE(d.ToolAction(1224)->isEnabled());
        d.RunCommand(1224);
        EXPECT_FLOAT_EQ(list.GetAt(list.GetCount() - 1)->GetOrigin().y, start.y + 50.0f);
        EXPECT_EQ(GetMainFrame()->GetUndoCount(), undoBefore);
        QTest::mouseClick(d.GetOkButton(), Qt::LeftButton);
    });
    graphic->trigger();
    CDlgGraphicInput::SetShownHook(nullptr);
    EXPECT_EQ(shown, 1);
    const ElementRecord e = Sets().GetElementsDataSet()->elementRecords.Get(0, 1);
    movedvoidrow::ExpectMovedRightAndDown(e);
    EXPECT_EQ(GetMainFrame()->GetUndoCount(), undoBefore + 1);
}

// Run by the test above as a second process.
// Tools > Check Logic on a frame whose step has a width row tapering off
// the frame's start: message 15138 in the message window, and a double
// click on it opens the Steps page at that step's width table; the same
// taper run to the right is not reported.
// The shape dialogs opened from "Add element via dialog" draw their
// schematic picture; each dimension line carries the text typed in its edit.
// The picture's geometry is fixed (it never follows the values), so its
// points are worked by hand from the box size the drawing assumes (60 x 20).
TEST_F(LayersElementsStepsPath, TheShapeDialogsDrawTheirDimensionedPictures) {
    NewThreeSpanPlate();
    using Points = std::vector<std::pair<int, int>>;
    using Line = std::pair<std::pair<int, int>, std::pair<int, int>>;
    struct Drawn {
        std::vector<Points> outlines, centrelines;
        std::map<int, Line> dimensions;  // control id -> the line its label sits on
        std::map<int, std::string> texts;  // control id -> the text the label shows
    };
    auto read = [](CDialogWidget& w, int pictureId) {
        Drawn d;
        const DlgControl* c = w.Dialog().FindControl(pictureId);
        EXPECT_NE(c, nullptr);
        if (!c) return d;
        const DlgPicture& p = c->drawing;
        std::vector<Line> dims;
        for (const DlgPictureLine& l : p.lines) {
            if (l.pen == DlgPictureLine::black) d.outlines.push_back(l.points);
            if (l.pen == DlgPictureLine::dottedRed) d.centrelines.push_back(l.points);
            if (l.pen == DlgPictureLine::dimension && l.points.size() == 2) dims.push_back({l.points[0], l.points[1]});
        }
        // A label sits beside the middle of its dimension line: 6 right of a
        // vertical one, 4 above a horizontal one.
        for (const DlgPictureLabel& lb : p.labels)
            for (const Line& l : dims) {
                const auto [a, b] = l;
                const bool vertical = a.first == b.first;
                const int x = vertical ? a.first + 6 : (a.first + b.first) / 2;
                const int y = vertical ? (a.second + b.second) / 2 : a.second - 4;
                if ((vertical || a.second == b.second) && lb.x == x && lb.y == y &&
                    std::abs(a.first - b.first) + std::abs(a.second - b.second) > 10) {
                    d.dimensions[lb.controlId] = l;
                    d.texts[lb.controlId] = w.Dialog().GetItemText(lb.controlId);
                }
            }
        return d;
    };
    using T = CDlgTrapeGraphic;
    using C = CDlgCircleGraphic;
    using S = CDlgElementSpacingGraphic;
    Drawn trape, circle, spacing;

    // Trapezium in a 320 x 220 drawing: e = 220/8 = 27, a = 220/6 + 2 e = 90;
    // top 90, left 20, right 320 - 60 - 10 = 250, bottom 220 - (55 + 20) = 145;
    // the top edge from 20 + 0.6 x 60 = 56, the bottom edge to 250 - 20 = 230;
    // centreline at (20 + 250) / 2 = 135.
    CGridViewWidget* trap = ElementTab(0);
    ASSERT_NE(trap, nullptr);
    WhenDialogsShown({
        {505, Location("1", "1000", "2", "-1000")},
        {2159,
         [&](CDialogWidget& w) {
             Type(w, T::kTopDepth, "250");
             Type(w, T::kTopLeft, "150");
             Type(w, T::kTopRight, "250");
             Type(w, T::kBottomLeft, "100");
             Type(w, T::kBottomRight, "120");
             Type(w, T::kDepth, "300");
             trape = read(w, T::kPicture);
             ShotOf(&w, "element_trapezium_dialog");
         }},
        {2162,
         [&](CDialogWidget& w) {
             Type(w, S::kCount, "3");
             Type(w, S::kLeftWidth, "-300");
             Type(w, S::kRightWidth, "300");
             spacing = read(w, S::kPicture);
             ShotOf(&w, "element_spacing_dialog");
         }},
    });
    ClickButton(CElementView::kAddViaDialog);
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(seen_, (std::vector<int>{505, 2159, 2162}));
    ASSERT_EQ(Sets().GetElementsDataSet()->GetElementCount(0), 1) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_EQ(trape.outlines.size(), 2u);
    EXPECT_EQ(trape.outlines[0], (Points{{56, 90}, {250, 90}, {230, 145}, {20, 145}, {56, 90}}));
    EXPECT_EQ(trape.outlines[1], (Points{{20, 27}, {250, 27}}));
    EXPECT_EQ(trape.centrelines, (std::vector<Points>{{{135, 0}, {135, 220}}}));
    const std::map<int, Line> trapeDims = {
        {T::kTopDepth, {{56, 27}, {56, 90}}},     {T::kTopLeft, {{56, 80}, {135, 80}}},
        {T::kTopRight, {{135, 80}, {250, 80}}},   {T::kBottomLeft, {{20, 155}, {135, 155}}},
        {T::kBottomRight, {{135, 155}, {230, 155}}}, {T::kDepth, {{280, 90}, {280, 145}}},
    };
    EXPECT_EQ(trape.dimensions, trapeDims);
    EXPECT_EQ(trape.texts, (std::map<int, std::string>{{T::kTopDepth, "250"}, {T::kTopLeft, "150"},
                                                       {T::kTopRight, "250"}, {T::kBottomLeft, "100"},
                                                       {T::kBottomRight, "120"}, {T::kDepth, "300"}}));
    // Spacing of rectangles in a band from 10 to 310 at 40: cells of
    // 300 / 4 = 75, shapes inset 300 / 32 = 9, so 57 wide; the outer centre
    // lines at 10 + 75 / 2 = 47 and 310 - 75 / 2 = 273 (integer halves), the
    // middle at 160.
    ASSERT_EQ(spacing.outlines.size(), 5u);
    EXPECT_EQ(spacing.outlines[0], (Points{{10, 40}, {310, 40}, {310, 115}, {10, 115}, {10, 40}}));
    EXPECT_EQ(spacing.outlines[4], (Points{{244, 49}, {301, 49}, {301, 106}, {244, 106}, {244, 49}}));
    EXPECT_EQ(spacing.centrelines,
              (std::vector<Points>{{{47, 20}, {47, 125}}, {{160, 20}, {160, 125}}, {{273, 20}, {273, 125}}}));
    EXPECT_EQ(spacing.dimensions, (std::map<int, Line>{{S::kLeftWidth, {{47, 30}, {160, 30}}},
                                                       {S::kRightWidth, {{160, 30}, {273, 30}}}}));
    EXPECT_EQ(spacing.texts, (std::map<int, std::string>{{S::kLeftWidth, "-300"}, {S::kRightWidth, "300"}}));

    // Circle in a 320 x 200 drawing: e = 20, a = 25 + 40 = 65, f = 33;
    // r = min(320 - 60 - 20, 167 - 65) / 2 = 51; centre ((260 + 20) / 2,
    // (167 + 65) / 2) = (140, 116); the circle spans 89 .. 191.
    CGridViewWidget* circ = ElementTab(1);
    ASSERT_NE(circ, nullptr);
    WhenDialogsShown({
        {505, Location("2", "0", "3", "0")},
        {2163,
         [&](CDialogWidget& w) {
             Type(w, C::kRadius, "100");
             Type(w, C::kCentreDepth, "125");
             circle = read(w, C::kPicture);
             ShotOf(&w, "element_circle_dialog");
         }},
        {2162, OneInTheGroup},
    });
    ClickButton(CElementView::kAddViaDialog);
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(seen_, (std::vector<int>{505, 2163, 2162}));
    ASSERT_EQ(Sets().GetElementsDataSet()->GetElementCount(1), 1);
    ASSERT_EQ(circle.outlines.size(), 2u);
    EXPECT_EQ(circle.outlines[1], (Points{{89, 20}, {191, 20}}));
    // Every point of the circle lies 51 from (140, 116), within rounding.
    ASSERT_GT(circle.outlines[0].size(), 16u);
    for (const auto& [x, y] : circle.outlines[0]) EXPECT_NEAR(std::hypot(x - 140.0, y - 116.0), 51.0, 0.75);
    EXPECT_EQ(circle.outlines[0].front(), circle.outlines[0].back());
    EXPECT_EQ(circle.centrelines, (std::vector<Points>{{{140, 0}, {140, 200}}}));
    EXPECT_EQ(circle.dimensions, (std::map<int, Line>{{C::kCentreDepth, {{191, 20}, {191, 116}}},
                                                      {C::kRadius, {{140, 116}, {191, 116}}}}));
    EXPECT_EQ(circle.texts, (std::map<int, std::string>{{C::kCentreDepth, "125"}, {C::kRadius, "100"}}));
}

TEST_F(LayersElementsStepsPath, CheckLogicReportsATaperOffTheFrameAndOpensTheStepsPageAtIt) {
    NewThreeSpanPlate();
    InStepsDataSet& st = *Sets().GetStepsDataSet();
    InSpansDataSet& spans = *Sets().GetSpansDataSet();
    ASSERT_LT(spans.spanPosition.Get(0, 1), -100.0f);
    // A step 100 mm past the frame's start.
    ASSERT_EQ(st.InsertStep(-1), 1);
    st.stepRecords.At(1).referenceColumn = 0;
    st.stepRecords.At(1).distance = 100.0f;
    ASSERT_GE(st.lastHorizontalRow.Get(1), 0);
    StepAttributeRecord& width = st.horizontalRows.At(1, 0);
    width.stepThis = 'Y';
    width.fallSize = 50.0f;
    width.taperLength = -500.0f;
    auto checkLogic = [this]() {
        QAction* action = window_->CommandAction(12777);
        EXPECT_NE(action, nullptr);
        if (action) action->trigger();
        QApplication::processEvents();
        int found = -1;
        for (int i = 0; i < Sets().GetErrorCount(); ++i)
            if (Sets().GetError(i)->msgId == 15138) found = i;
        return found;
    };
    const int line = checkLogic();
    ASSERT_GE(line, 0);
    const CError posted = *Sets().GetError(line);
    EXPECT_EQ(posted.gridId, 94);
    EXPECT_EQ(posted.record, 0);
    EXPECT_EQ(posted.field, 4);
    EXPECT_EQ(posted.sub, 0);
    QDockWidget* messages = window_->DockNode(89);
    ASSERT_NE(messages, nullptr);
    auto* view = qobject_cast<CMessageViewWidget*>(messages->widget());
    ASSERT_NE(view, nullptr);
    QPlainTextEdit* edit = view->Edit();
    ASSERT_LT(line, edit->document()->blockCount());
    EXPECT_EQ(edit->document()->findBlockByNumber(line).text().toStdString(), posted.GetText());
    // The double click opens the steps page with the width table shown.
    QTextCursor at(edit->document()->findBlockByNumber(line));
    edit->setTextCursor(at);
    edit->ensureCursorVisible();
    QTest::mouseDClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, edit->cursorRect(at).center());
    QApplication::processEvents();
    CBaseChildFrame* page = GetMainFrame()->GetChildFrame(8);
    ASSERT_NE(page, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    auto* tabs = Page(8)->findChild<QTabWidget*>("CStepsTabWnd");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentIndex(), 1);
    CGridViewWidget* horizontal = Grid(8, 94);
    ASSERT_NE(horizontal, nullptr);
    int row = -1, col = -1;
    ASSERT_TRUE(horizontal->View().GetCurrentCell(row, col));
    EXPECT_EQ(row, horizontal->View().GetHeaderRowCount());
    EXPECT_EQ(col, horizontal->View().GetHeaderColCount() + 4);
    Shot("steps_check_logic");
    // The same taper to the right stays on the frame.
    width.taperLength = 500.0f;
    EXPECT_LT(checkLogic(), 0);
}

// The docked elevation marks the step the list has chosen: a click on a
// step's row moves the mark to that step, a typed distance to the step's
// new place, and a value typed into the step's vertical table, or a click
// on one of its rows, puts the mark back on the step after it was moved
// elsewhere in the elevation; the section panes stay on the chosen step.
TEST_F(LayersElementsStepsPath, TheElevationMarksTheChosenStep) {
    NewThreeSpanPlate();
    InStepsDataSet& st = *Sets().GetStepsDataSet();
    ClickPage(8);
    CGridViewWidget* list = Grid(8, 8);
    ASSERT_NE(list, nullptr);
    CGridBaseView& sv = list->View();
    const int hr = sv.GetHeaderRowCount(), hc = sv.GetHeaderColCount();
    // Step 1 at support 2 + 500 = 8500.
    ClickCell(list, hr - 1, hc);
    ClickButton(CStepView::kAddStep);
    ASSERT_EQ(st.numOfSteps, 1);
    TypeCell(list, hr, hc + 1, "2");
    TypeCell(list, hr, hc + 2, "500");
    ASSERT_FLOAT_EQ(st.GetStepLocation(0), 8500.0f);
    // Step 2 added after it and placed at support 1 + 4000 = 4000.
    ClickCell(list, hr - 1, hc);
    ClickButton(CStepView::kAddStep);
    ASSERT_EQ(st.numOfSteps, 2);
    ASSERT_FLOAT_EQ(st.GetStepLocation(0), 8500.0f);
    TypeCell(list, hr + 1, hc + 1, "1");
    TypeCell(list, hr + 1, hc + 2, "4000");
    ASSERT_FLOAT_EQ(st.GetStepLocation(1), 4000.0f) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_FLOAT_EQ(CElevationView::GetSelectedLocation(), 4000.0f);
    // Choosing a step by a click on its row.
    struct Case {
        int row;
        float mark;
    } cases[] = {{hr, 8500.0f}, {hr + 1, 4000.0f}, {hr, 8500.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ClickCell(list, c.row, hc);
        EXPECT_FLOAT_EQ(CElevationView::GetSelectedLocation(), c.mark);
    }
    // The mark moved away in the elevation (as a click there moves it);
    // a value typed into the chosen step's vertical table brings it back.
    auto* elevation = window_->findChild<CElevationViewWidget*>("CElevationView");
    ASSERT_NE(elevation, nullptr);
    elevation->ShowLocation(2000.0f, true);
    ASSERT_FLOAT_EQ(CElevationView::GetSelectedLocation(), 2000.0f);
    ClickTab(8, "CStepsTabWnd", 0);
    CGridViewWidget* vertical = Grid(8, 95);
    ASSERT_NE(vertical, nullptr);
    CGridBaseView& vv = vertical->View();
    ASSERT_GT(vv.GetRowCount(), vv.GetHeaderRowCount());
    // The first layer row's "step this attribute" box of step 1 (the one
    // chosen last), ticked by a click.
    int layerRow = -1;
    for (int r = 0; r <= st.lastVerticalRow.Get(1) && layerRow < 0; ++r)
        if (st.verticalRows.Get(1, r).shapeKind == 0 && st.verticalRows.Get(1, r).shapeIndex >= 0) layerRow = r;
    ASSERT_GE(layerRow, 0);
    ASSERT_EQ(st.verticalRows.Get(1, layerRow).stepThis, 'N');
    ClickCell(vertical, vv.GetHeaderRowCount() + layerRow, vv.GetHeaderColCount() + 1);
    EXPECT_EQ(st.verticalRows.Get(1, layerRow).stepThis, 'Y') << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_FLOAT_EQ(CElevationView::GetSelectedLocation(), 8500.0f);
    // A click on another row of the step's table leaves both section panes
    // on the chosen step (record 0), whatever the row's number.
    auto* left = Page(8)->findChild<CSectionPaneWidget*>("CLeftGraphicsView");
    auto* right = Page(8)->findChild<CSectionPaneWidget*>("CRightGraphicsView");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const int lastRow = st.lastVerticalRow.Get(1);
    ASSERT_GE(lastRow, 1);
    // Each click moves to a row other than the one before.
    const int away = layerRow == lastRow ? 0 : lastRow, back = layerRow == lastRow ? lastRow : 0;
    for (int r : {away, back, away}) {
        SCOPED_TRACE(r);
        elevation->ShowLocation(2000.0f, true);
        ClickCell(vertical, vv.GetHeaderRowCount() + r, vv.GetHeaderColCount() + 2);
        EXPECT_EQ(left->Pane().GetGraphicRecord(), 0);
        EXPECT_EQ(right->Pane().GetGraphicRecord(), 0);
        EXPECT_FLOAT_EQ(CElevationView::GetSelectedLocation(), 8500.0f);
    }
    Shot("steps_elevation_mark");
}

// Steps: "Add step" on the flat plate, then Edit > Undo and Edit > Redo:
// the step brought back has the rows the command gave it, titles and all
// (the level row of the column strip under the slab panel is the panel's
// soffit, named after the panel, as the layers name it whenever they are
// named again), and a second Add step undone leaves the frame as it was.
TEST_F(LayersElementsStepsPath, AStepAddedUndoneAndRedoneHasTheRowsTheCommandGaveIt) {
    NewThreeSpanPlate();
    auto titles = [this] {
        const InStepsDataSet& steps = *Sets().GetStepsDataSet();
        std::vector<std::string> out;
        for (int s = 1; s <= steps.numOfSteps; ++s)
            for (int r = 0; r <= steps.lastVerticalRow.Get(s) && r < steps.verticalTitles.GetExtent(1); ++r)
                out.push_back(steps.verticalTitles.Get(s, r).c_str());
        return out;
    };
    auto edit = [this](int command) {
        window_->UpdateEditMenu();
        QAction* a = window_->CommandAction(command);
        ASSERT_TRUE(a && a->isEnabled()) << command;
        a->trigger();
        QApplication::processEvents();
    };
    AddFirstStep();
    if (HasFatalFailure()) return;
    const std::vector<std::string> added = titles();
    ASSERT_GE(added.size(), 2u);
    // The slab panel's own level and that of the column strip under it.
    EXPECT_EQ(std::count(added.begin(), added.end(), std::string("Slab Panel")), 2) << ::testing::PrintToString(added);

    edit(1223);  // Edit > Undo
    EXPECT_EQ(Sets().GetStepsDataSet()->numOfSteps, 0);
    edit(1224);  // Edit > Redo
    ASSERT_EQ(Sets().GetStepsDataSet()->numOfSteps, 1);
    EXPECT_EQ(titles(), added);

    ClickPage(8);
    CGridViewWidget* list = Grid(8, 8);
    ASSERT_NE(list, nullptr);
    ClickCell(list, list->View().GetHeaderRowCount(), list->View().GetHeaderColCount());
    ClickButton(CStepView::kAddStep);
    ASSERT_EQ(Sets().GetStepsDataSet()->numOfSteps, 2);
    edit(1223);
    ASSERT_EQ(Sets().GetStepsDataSet()->numOfSteps, 1);
    EXPECT_EQ(titles(), added);
}

// Steps: "Add step" and Edit > Undo, then the pointer moved over the
// section panes: each names the part under the pointer among the parts of
// the steps as they are after the Undo, which put the data set of the step
// before in place of the one the panes took their parts from when they
// last drew (they hit-tested those, freed with their data set: the random
// walk's seed 402, step 618, ended the program with a drag in a pane).
TEST_F(LayersElementsStepsPath, ThePanesAfterAnUndoneStepNameThePartsAsTheyAreNow) {
    NewThreeSpanPlate();
    AddFirstStep();
    if (HasFatalFailure()) return;
    CBaseChildFrame* page = GetMainFrame()->GetChildFrame(8);
    ASSERT_NE(page, nullptr);
    const QList<CSectionPaneWidget*> panes = page->findChildren<CSectionPaneWidget*>();
    ASSERT_FALSE(panes.isEmpty());
    window_->UpdateEditMenu();
    QAction* undo = window_->CommandAction(1223);  // Edit > Undo
    ASSERT_TRUE(undo && undo->isEnabled());
    undo->trigger();
    ASSERT_EQ(Sets().GetStepsDataSet()->numOfSteps, 0);
    // Straight after the Undo, before the panes draw again.
    for (CSectionPaneWidget* pane : panes) {
        pane->setMouseTracking(true);
        for (int fy = 1; fy < 10; ++fy)
            for (int fx = 1; fx < 10; ++fx) {
                const QPoint at(pane->width() * fx / 10, pane->height() * fy / 10);
                QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(pane->mapToGlobal(at)), Qt::NoButton,
                                 Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(pane, &move);
                const Shape2D* part = pane->Pane().ShapeAt(static_cast<float>(at.x()), static_cast<float>(at.y()),
                                                          CSectionPaneWidget::GetStretch());
                EXPECT_EQ(pane->toolTip().toStdString(), part ? part->GetTooltipText(nullptr) : std::string());
            }
    }
}

// Steps: "Add step", then on the Vertical tab a number typed before any
// cell was clicked. The current cell is then in the table's headings,
// where the window shows no editor: the keys are not taken, the grid is
// not left editing a cell nobody sees, and Edit > Undo takes the step back.
TEST_F(LayersElementsStepsPath, KeysTypedOnAHeadingLeaveNoHiddenEditAndUndoWorks) {
    CGridViewWidget* vertical = VerticalTableOfAFirstStep();
    if (!vertical) return;
    int row = -1, col = -1;
    ASSERT_TRUE(vertical->View().GetCurrentCell(row, col));
    ASSERT_LT(row, vertical->View().GetHeaderRowCount());  // a heading
    QTest::keyClicks(vertical->Table(), "150");
    QTest::keyClick(vertical->Table(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(vertical->View().IsEditing());
    EXPECT_FALSE(window_->IsGridEditing());
    window_->UpdateEditMenu();
    QAction* undo = window_->CommandAction(1223);
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled()) << undo->text().toStdString();
    undo->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Sets().GetStepsDataSet()->numOfSteps, 0);
}

TEST_F(LayersElementsStepsPath, DISABLED_SecondRunShowsTheValues) {
    const char* file = std::getenv(kFileVar);
    ASSERT_TRUE(file && *file);
    ASSERT_TRUE(TheApp().InitInstance({}));
    QApplication::processEvents();
    ASSERT_NE(TheApp().OpenDocumentFile(file), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_NE(Frame(), nullptr);
    ExpectTheEnteredValues();
    // The pages show them.
    ClickPage(6);
    CGridViewWidget* layers = Grid(6, 6);
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->View().GetValueRowCol(LayerRow(layers, UserLayerSlot()), layers->View().GetHeaderColCount() + 1),
              "-150");
    ClickPage(7);
    CGridViewWidget* trap = Grid(7, 92);
    ASSERT_NE(trap, nullptr);
    const int thr = trap->View().GetHeaderRowCount(), thc = trap->View().GetHeaderColCount();
    EXPECT_EQ(trap->View().GetValueRowCol(thr, thc + 2), "250");
    EXPECT_EQ(trap->View().GetValueRowCol(thr, thc + 3), "300");
    CGridViewWidget* circ = Grid(7, 93);
    ASSERT_NE(circ, nullptr);
    EXPECT_EQ(circ->View().GetValueRowCol(circ->View().GetHeaderRowCount(), circ->View().GetHeaderColCount() + 3),
              "200");
    ClickPage(8);
    CGridViewWidget* list = Grid(8, 8);
    ASSERT_NE(list, nullptr);
    const int shr = list->View().GetHeaderRowCount(), shc = list->View().GetHeaderColCount();
    EXPECT_EQ(list->View().GetValueRowCol(shr, shc + 2), "500");
    ClickCell(list, shr, shc);
    CGridViewWidget* vertical = Grid(8, 95);
    ASSERT_NE(vertical, nullptr);
    // The first row is the added layer's, the slab's follow.
    EXPECT_EQ(vertical->View().GetValueRowCol(vertical->View().GetHeaderRowCount() + 1,
                                              vertical->View().GetHeaderColCount() + 3),
              "50");
    ShotOf(Page(8), "steps_page_second_run");
}

// Steps: "Add step", then on the Vertical tab a block pasted from the
// cell of the first row's picture (its kind of step) down into the second
// row's, whose "12.5" that cell does not take. The cell has no editor to
// type on: the refusal is said in the status bar, the grid is not left
// editing a cell nobody sees, the cells stored before it are the paste's
// undo step, and Edit > Undo then takes the step back (the random walk's
// seed 70602203, step 5656: the grid stayed editing with no editor, so that
// Undo was greyed and every later paste went into the hidden editor).
TEST_F(LayersElementsStepsPath, APasteRefusedByAPictureCellLeavesNoHiddenEdit) {
    CGridViewWidget* g = VerticalTableOfAFirstStep();
    if (!g) return;
    CGridBaseView& v = g->View();
    const int row = v.GetHeaderRowCount(), col = v.GetHeaderColCount();
    ASSERT_GT(v.RowTotal(), row + 1);
    ASSERT_EQ(v.GetCellUnit(row + 1, col), 734);  // a picture of a list of kinds
    ASSERT_EQ(v.GetStyleRowCol(row + 1, col).GetControl(), kGridStaticControl);
    plat::Ui().SetClipboardText("N16\tY\n12.5\t1,5e3\n", 0);
    g->Table()->scrollTo(g->BodyIndex(row, col));
    QTest::mouseClick(g->Table()->viewport(), Qt::LeftButton, {}, g->Table()->visualRect(g->BodyIndex(row, col)).center());
    QApplication::processEvents();
    QTest::keyClick(g->Table(), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(v.IsEditing());
    EXPECT_FALSE(window_->IsGridEditing());
    EXPECT_FALSE(g->Editor() && g->Editor()->isVisible());
    auto* pane = window_->findChild<QLabel*>("Pane0");  // the status bar's text
    ASSERT_NE(pane, nullptr);
    const std::string said = pane->text().toStdString();
    // The picture's column is named by its heading's text, which has no
    // tip of its own.
    EXPECT_EQ(said, "12.5 is not accepted for Shape Attribute to step.");
    auto undo = [this] {
        window_->UpdateEditMenu();
        QAction* a = window_->CommandAction(1223);
        if (!a || !a->isEnabled()) return std::string();
        const std::string label = a->text().toStdString();
        a->trigger();
        QApplication::processEvents();
        return label;
    };
    EXPECT_EQ(undo(), "&Undo Paste");
    EXPECT_NE(undo(), "");
    EXPECT_EQ(Sets().GetStepsDataSet()->numOfSteps, 0);
}

// On the Vertical tab of a new step, a row's step values are greyed until
// its "Step this" box is ticked: the pointer over one says so in the status
// bar and in the cell's tip; ticked, the cell takes a value and says nothing.
TEST_F(LayersElementsStepsPath, AGreyedStepValueSaysToTickItsBox) {
    CGridViewWidget* g = VerticalTableOfAFirstStep();
    if (!g) return;
    CGridBaseView& v = g->View();
    const int row = v.GetHeaderRowCount(), col = v.GetHeaderColCount();
    ASSERT_GT(v.RowTotal(), row);
    ASSERT_EQ(v.GetCellUnit(row, col + 1), 656);  // the Y/N box
    const std::string tick = "Tick \"Step this attribute of this shape\" on this row to give it a step.";
    for (int c = col + 2; c <= col + 5; ++c) {
        SCOPED_TRACE(c);
        const GridCellPaint cell = v.DescribeCell(row, c, false);
        EXPECT_FALSE(cell.enabled);
        EXPECT_EQ(cell.tip, tick);
    }
    EXPECT_EQ(HoverCell(g, row, col + 2), tick);
    // The box ticked: the step offset takes a value and gives no reason.
    ClickCell(g, row, col + 1);
    ASSERT_EQ(Sets().GetStepsDataSet()->verticalRows.Get(1, 0).stepThis, 'Y');
    const GridCellPaint ticked = v.DescribeCell(row, col + 2, false);
    EXPECT_TRUE(ticked.enabled);
    EXPECT_EQ(ticked.tip, "");
    EXPECT_NE(HoverCell(g, row, col + 2), tick);
}

// The step table's headings are pictures: each names its field in its tip,
// the whole text where the field's text has no tip of its own, and never a
// picture's reference.
TEST_F(LayersElementsStepsPath, ThePicturesHeadingTheStepTableNameTheirFields) {
    CGridViewWidget* g = VerticalTableOfAFirstStep();
    if (!g) return;
    CGridBaseView& v = g->View();
    const char* const names[] = {"Shape Attribute to step", "Step this attribute of this shape", "Step Offset",
                                 "Step Depth", "Taper Length", "Fall Depth"};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(v.DescribeCell(0, v.GetHeaderColCount() + k, false).tip, names[k]);
    }
}

}  // namespace layerselementsstepspath_test
