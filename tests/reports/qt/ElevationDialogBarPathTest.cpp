// The docked elevation views along the user's path: File > New > Frame, a
// flat plate of three 8 m spans; the elevation view in front takes the
// elevation's dialog bar, a location typed in its X field moves the
// read-out, "Scale/No Scale" draws the chart to scale and the next view
// shown takes it, and the switch buttons in the top right corner bring up
// the plan and the full elevation and show which is in front.
#include <functional>

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/qt/MainWindow.h"
#include "app/qt/PanelTree.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/ConcreteShapeChart.h"
#include "graphics/GraphicsPane.h"
#include "graphics/ViewMixins.h"
#include "graphics/qt/ChartInfoWindow.h"
#include "reports/qt/ReportViews.h"
#include "graphics/qt/PrintViewWidget.h"
#include "graphics/qt/ViewSwitchButtons.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/Ports.h"
#include "reports/qt/ElevationViewWidget.h"
#include "tests/app/qt/WindowSession.h"
#include "ui/NewFrameDialog.h"
#include "ui/qt/ChildFrames.h"
#include "ui/qt/DialogWidget.h"

namespace elevationdialogbar_test {

class ElevationDialogBarPath : public WindowSession {
protected:
    CElevationViewWidget* View(const char* name) { return window_->findChild<CElevationViewWidget*>(name); }
    // The user clicks into the view, outside the chart.
    void ClickInto(CElevationViewWidget* v) {
        window_->activateWindow();
        QTest::mouseClick(v->PrintView().viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        v->PrintView().setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    QLineEdit* Field() {
        QToolBar* bar = window_->ChildDialogBar();
        return bar ? bar->findChild<QLineEdit*>("1057") : nullptr;
    }
    void Enter(const std::string& text) {
        QLineEdit* field = Field();
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromStdString(text));
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
    }
    // File > New > Frame from the menu: a flat plate of two spans, of the
    // length given (else the dialog's own), and OK.
    void NewTwoSpanFrame(const char* spanLength = nullptr) {
        CDialogWidget::SetShownHook([spanLength](CDialogWidget& w) {
            TypeFlatPlate(w, false);
            Type(w, CNewFrameDialog::kSpans, "2");
            if (spanLength) Type(w, CNewFrameDialog::kSpanLength, spanLength);
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        window_->CommandAction(12771)->trigger();  // File > New > Frame
        CDialogWidget::SetShownHook(nullptr);
    }
    static QToolButton* Button(int id) {
        for (QToolButton* b : viewswitch_qt::Buttons())
            if (b->objectName() == QString::number(id)) return b;
        return nullptr;
    }
    void Click(int id) {
        QToolButton* b = Button(id);
        ASSERT_NE(b, nullptr) << id;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(ElevationDialogBarPath, ATypedLocationMovesTheReadOut) {
    NewThreeSpanFrame();
    CElevationViewWidget* elevation = View("CElevationView");
    ASSERT_NE(elevation, nullptr);
    ASSERT_TRUE(elevation->isVisible());
    ClickInto(elevation);
    ASSERT_EQ(window_->ChildDialogBarId(), 523);
    auto* label = window_->ChildDialogBar()->findChild<QLabel*>("1053");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "X (mm):");
    // The click picked the frame's left end, and the field shows it.
    EXPECT_FLOAT_EQ(CElevationView::GetSelectedLocation(), 0.0f);
    EXPECT_EQ(Field()->text(), "0");

    CConcreteShapeChart2D* chart = elevation->View().GetChart();
    ASSERT_NE(chart, nullptr);
    const float left = Frame()->GetDataSets()->GetSpansDataSet()->GetLeftEndOffset();
    const float total = chart->GetTotalLength();
    ASSERT_GT(left, 0.0f);
    ASSERT_FLOAT_EQ(total, 2.0f * left + 24000.0f);
    struct Case {
        std::string text;
        bool moves;
        float x;
    };
    const Case cases[] = {
        {"#2;1500", true, left + 8000.0f + 1500.0f},  // support 2 and 1.5 m
        {"3000", true, 3000.0f},                      // from the frame's left end
        {"#4;5000", true, total},                     // past the frame's end: its end
        {"#5;0", false, 0.0f},                        // the column after the last span
        {"one;two", false, 0.0f},
    };
    float before = CElevationView::kNoLocation;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Enter(c.text);
        if (!c.moves) {
            // Refused: the read-out stays and the field keeps what was typed.
            EXPECT_FLOAT_EQ(CElevationView::GetSelectedLocation(), before);
            EXPECT_EQ(Field()->text().toStdString(), c.text);
            continue;
        }
        EXPECT_FLOAT_EQ(CElevationView::GetSelectedLocation(), c.x);
        EXPECT_EQ(Field()->text().toStdString(), std::to_string(static_cast<int>(c.x + 0.5f)));
        EXPECT_TRUE(chart->IsReadoutActive());
        EXPECT_FLOAT_EQ(chart->GetCursor().x, c.x - left);
        // The input grids and their panes follow the location.
        EXPECT_FLOAT_EQ(CGraphicsView::GetGraphicLocation(), c.x);
        before = c.x;
    }
    Shot("elevation_dialog_bar_location");

    // Back in the page, the page's own bars come back.
    auto* mdi = window_->findChild<QMdiArea*>("MdiArea");
    ASSERT_NE(mdi, nullptr);
    ASSERT_NE(mdi->activeSubWindow(), nullptr);
    auto* page = qobject_cast<CBaseChildFrame*>(mdi->activeSubWindow());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetMainView(), nullptr);
    // The window rebuilds its bars in answer to the focus leaving the X
    // field, while the application is still telling of that change: every
    // listener told after the window is handed the field as a widget that
    // still stands, and the old bar is freed once the change is over.
    const QPointer<QLineEdit> field = Field();
    ASSERT_EQ(QApplication::focusWidget(), field.data());
    const QWidget* const fieldAddress = field.data();
    int heard = 0, standing = 0;
    const QMetaObject::Connection listener =
        QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget* old, QWidget*) {
            if (old != fieldAddress) return;
            ++heard;
            if (!field.isNull()) ++standing;
        });
    page->GetMainView()->setFocus(Qt::MouseFocusReason);
    QObject::disconnect(listener);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(standing, 1);
    EXPECT_FALSE(field && window_->isAncestorOf(field));
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(field.isNull());
    EXPECT_NE(window_->ChildDialogBarId(), 523);
    // And the elevation view takes them again when clicked.
    ClickInto(elevation);
    EXPECT_EQ(window_->ChildDialogBarId(), 523);

    // Closing the frame forgets the location.
    Frame()->SetModifiedFlag(false);
    GetMainFrame()->CloseCurrentDoc();
    QApplication::processEvents();
    EXPECT_EQ(CElevationView::GetSelectedLocation(), CElevationView::kNoLocation);
}

TEST_F(ElevationDialogBarPath, ScaleAndTheViewSwitchButtons) {
    NewThreeSpanFrame();
    CElevationViewWidget* elevation = View("CElevationView");
    CElevationViewWidget* plan = View("CPlanView");
    CElevationViewWidget* full = View("CFullElevationView");
    ASSERT_NE(elevation, nullptr);
    ASSERT_NE(plan, nullptr);
    ASSERT_NE(full, nullptr);
    ClickInto(elevation);

    // The buttons stand down the top right corner of the chart; the
    // elevation's is checked, the 3D view's hidden.
    ASSERT_EQ(viewswitch_qt::Buttons().size(), 4u);
    const QRect client(elevation->PrintView().viewport()->mapTo(elevation, QPoint(0, 0)),
                       elevation->PrintView().viewport()->size());
    const int ids[] = {32986, 32988, 32987, 32990};
    for (int i = 0; i < 4; ++i) {
        QToolButton* b = Button(ids[i]);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->parentWidget(), elevation);
        EXPECT_EQ(b->geometry(), QRect(client.right() + 1 - 20, client.top() + 20 * i, 20, 20));
        EXPECT_EQ(b->isChecked(), i == 0);
        EXPECT_EQ(b->isVisible(), i != 3);
        EXPECT_FALSE(b->toolTip().isEmpty());
    }
    EXPECT_EQ(Button(32987)->toolTip(), "Plan view");
    Shot("elevation_view_switch_buttons");

    // Scale/No Scale on the elevation's own tool bar: drawn to scale.
    QAction* scale = elevation->ToolBar()->findChild<QAction*>("1250");
    ASSERT_NE(scale, nullptr);
    ASSERT_TRUE(scale->isEnabled());
    EXPECT_FALSE(scale->isChecked());
    ASSERT_TRUE(elevation->View().GetChart()->HasIndependentScales());
    scale->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(elevation->View().GetChart()->HasIndependentScales());
    EXPECT_TRUE(scale->isChecked());

    // The plan comes in front with the buttons, its own checked, and takes
    // the scale chosen.
    Click(32987);
    EXPECT_TRUE(plan->isVisible());
    EXPECT_FALSE(elevation->isVisible());
    EXPECT_EQ(Button(32987)->parentWidget(), plan);
    for (int id : ids) EXPECT_EQ(Button(id)->isChecked(), id == 32987) << id;
    ASSERT_NE(plan->View().GetChart(), nullptr);
    EXPECT_FALSE(plan->View().GetChart()->HasIndependentScales());
    EXPECT_EQ(GetMainFrame()->GetDockViewId(), 86);
    EXPECT_EQ(window_->ChildDialogBarId(), 523);
    Shot("plan_view_switch_buttons");

    // The full elevation, then back to the elevation.
    Click(32988);
    EXPECT_TRUE(full->isVisible());
    EXPECT_FALSE(plan->isVisible());
    for (int id : ids) EXPECT_EQ(Button(id)->isChecked(), id == 32988) << id;
    EXPECT_FALSE(full->View().GetChart()->HasIndependentScales());
    Click(32986);
    EXPECT_TRUE(elevation->isVisible());
    EXPECT_FALSE(full->isVisible());
    EXPECT_EQ(Button(32986)->parentWidget(), elevation);
    for (int id : ids) EXPECT_EQ(Button(id)->isChecked(), id == 32986) << id;

    // Toggled back: not to scale, as the program starts.
    QAction* again = elevation->ToolBar()->findChild<QAction*>("1250");
    again->trigger();
    EXPECT_TRUE(elevation->View().GetChart()->HasIndependentScales());
    EXPECT_TRUE(CScaleImp::GetScaleDefault());
}

}  // namespace elevationdialogbar_test

namespace elevationdialogbar_test {

// In the elevation view Ctrl+Right shows the next span alone and Ctrl+Left
// the one before; a double click on a span shows it alone, another on it
// all spans again. Drawn to scale, the chart stands in the middle of the
// view.
TEST_F(ElevationDialogBarPath, SpansOneAtATimeAndTheChartToScaleCentred) {
    NewThreeSpanFrame();
    CElevationViewWidget* elevation = View("CElevationView");
    ASSERT_NE(elevation, nullptr);
    ClickInto(elevation);
    CConcreteShapeChart2D* chart = elevation->View().GetChart();
    ASSERT_NE(chart, nullptr);
    PrintViewState& state = elevation->PrintView().State();
    const int client = elevation->PrintView().viewport()->width();
    QTest::keyClick(&elevation->PrintView(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(state.IsItemByItem());
    const int shown = chart->GetCurrentItem();
    EXPECT_GT(chart->GetWidth(), client);  // a span fills the view
    QTest::keyClick(&elevation->PrintView(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(chart->GetCurrentItem(), shown + 1);
    QTest::keyClick(&elevation->PrintView(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(chart->GetCurrentItem(), shown);
    Shot("elevation_item_by_item");

    // The span under the mouse, clicked and double-clicked: all spans come
    // back, as the span shown was clicked.
    elevation->PrintView().viewport()->repaint();
    const float xs = chart->GetXScale(nullptr, false), ys = chart->GetYScale(nullptr, false);
    const float mid = (chart->SpanStartX(shown, true) + chart->SpanEndX(shown, true)) / 2;
    const DevicePoint doc = chart->ChartToDevice(mid, (chart->GetYMin() + chart->GetYMax()) / 2, xs, ys);
    const DevicePoint at = state.DocToClient(doc.x, doc.y);
    QTest::mouseClick(elevation->PrintView().viewport(), Qt::LeftButton, {}, QPoint(at.x, at.y));
    EXPECT_EQ(elevation->View().LastClick().span, shown);
    EXPECT_TRUE(elevation->View().LastClick().wasCurrent);
    QTest::mouseDClick(elevation->PrintView().viewport(), Qt::LeftButton, {}, QPoint(at.x, at.y));
    EXPECT_FALSE(state.IsItemByItem());
    EXPECT_LE(chart->GetWidth(), client);

    // To scale: the thin slab stands in the middle of the view's height.
    QAction* scale = elevation->ToolBar()->findChild<QAction*>("1250");
    ASSERT_NE(scale, nullptr);
    scale->trigger();
    elevation->PrintView().viewport()->repaint();
    QApplication::processEvents();
    ASSERT_FALSE(chart->HasIndependentScales());
    const int top = chart->GetMargin(1), bottom = chart->GetMargin(3);
    EXPECT_GT(top, chart->GetFixedMargin(1) + 5);
    EXPECT_EQ(top - chart->GetFixedMargin(1), bottom - chart->GetFixedMargin(3));
    Shot("elevation_to_scale_centred");
    scale->trigger();
    EXPECT_EQ(chart->GetMargin(1), chart->GetFixedMargin(1));
}

// The docked views of the new flat plate (columns 3000 high above its
// supports) draw the frame model's outline: the elevation the slab and the
// columns cut off at its top edge with their break lines, the full
// elevation the columns up to their tops at 3000 with the hatched bases
// there.
TEST_F(ElevationDialogBarPath, TheViewsDrawTheColumnsAndTheirSupportSymbols) {
    NewThreeSpanFrame();
    CElevationViewWidget* elevation = View("CElevationView");
    ASSERT_NE(elevation, nullptr);
    ASSERT_TRUE(elevation->isVisible());
    auto count = [](const CConcreteShapeChart2D* chart, int curve, float level) {
        int n = 0;
        for (int i = 0; i < chart->GetSegmentCount(); ++i) {
            const ChartSegment& s = chart->GetSegment(i);
            if (s.curveId == curve && (level < -1e9f || s.y1 == level || s.y2 == level)) ++n;
        }
        return n;
    };
    const CConcreteShapeChart2D* chart = elevation->View().GetChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_GT(count(chart, 6, -1e10f), 0);
    EXPECT_EQ(count(chart, 6, 3000.0f), 0);
    EXPECT_GT(count(chart, CChart2D::kOutlineCurve, -1e10f), 0);
    Shot("elevation_view_with_columns");

    Click(32988);
    CElevationViewWidget* full = View("CFullElevationView");
    ASSERT_NE(full, nullptr);
    ASSERT_TRUE(full->isVisible());
    const CConcreteShapeChart2D* fullChart = full->View().GetChart();
    ASSERT_NE(fullChart, nullptr);
    // Each of the four columns' tops at 3000, and its side faces reaching
    // it.
    EXPECT_EQ(count(fullChart, 6, 3000.0f), 4 * 3);
    EXPECT_GE(fullChart->GetYMax(), 3000.0f);
    Shot("full_elevation_view_with_columns");
    Frame()->SetModifiedFlag(false);
}

}  // namespace elevationdialogbar_test

namespace elevationdialogbar_test {

// The elevation view's tool bar carries the report graphics buttons
// (without the information window's) before Scale/No Scale: "Zoom to
// selection" arms the zoom band and a click that zooms nothing shows it
// unpressed again; "Show item by item" and the next and previous item.
TEST_F(ElevationDialogBarPath, TheToolBarZoomsAndShowsTheSpansOneAtATime) {
    NewThreeSpanFrame();
    CElevationViewWidget* elevation = View("CElevationView");
    ASSERT_NE(elevation, nullptr);
    ClickInto(elevation);
    QToolBar* bar = elevation->ToolBar();
    std::vector<std::string> ids;
    for (QAction* a : bar->actions()) ids.push_back(a->objectName().toStdString());
    EXPECT_EQ(ids, (std::vector<std::string>{"12914", "12934", "12933", "12932", "1250"}));
    for (QAction* a : bar->actions()) {
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_FALSE(a->toolTip().isEmpty());
    }
    PrintViewState& state = elevation->PrintView().State();
    QAction* zoom = bar->findChild<QAction*>("12914");
    zoom->trigger();
    EXPECT_TRUE(zoom->isChecked());
    EXPECT_TRUE(state.IsZoomMode(false));
    // A click on the chart picks a location and zooms nothing.
    ClickInto(elevation);
    QApplication::processEvents();
    EXPECT_FALSE(state.IsZoomMode(false));
    EXPECT_FALSE(zoom->isChecked());

    QAction* items = bar->findChild<QAction*>("12934");
    items->trigger();
    EXPECT_TRUE(state.IsItemByItem());
    EXPECT_TRUE(items->isChecked());
    CConcreteShapeChart2D* chart = elevation->View().GetChart();
    const int shown = chart->GetCurrentItem();
    bar->findChild<QAction*>("12932")->trigger();
    EXPECT_EQ(chart->GetCurrentItem(), shown + 1);
    bar->findChild<QAction*>("12933")->trigger();
    EXPECT_EQ(chart->GetCurrentItem(), shown);
    Shot("elevation_tool_bar_item_by_item");
    items->trigger();
    EXPECT_FALSE(state.IsItemByItem());
    EXPECT_FALSE(items->isChecked());
}

// File > New > Frame over a frame on screen: the docked elevation draws the
// new frame (two 6 m spans in place of three 8 m ones) as soon as the window
// has drawn what changed, before a Calculate and before anything repaints
// the view itself. The old frame was edited, so the program asks whether to
// save it; while the question is up the window draws what the New Frame
// dialog uncovered, as a modal box lets it, and the answer is No. The
// pictures are read from the screen (the window's backing store), as the
// user sees them: rendering the view afresh, as a grab of the widget does,
// would rebuild it and hide a stale picture.
TEST_F(ElevationDialogBarPath, ANewFrameIsDrawnInTheDockedElevationBeforeACalculate) {
    NewThreeSpanFrame();
    ASSERT_NE(View("CElevationView"), nullptr);
    ASSERT_TRUE(View("CElevationView")->isVisible());
    auto settle = [] {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QTest::qWait(20);
        }
    };
    auto onScreen = [&] {
        settle();
        QWidget* port = View("CElevationView")->PrintView().viewport();
        const QPoint at = port->mapToGlobal(QPoint(0, 0));
        return port->screen()->grabWindow(0, at.x(), at.y(), port->width(), port->height()).toImage();
    };
    const QImage threeSpans = onScreen();
    ASSERT_FALSE(threeSpans.isNull());

    // The question of a modal box: the window draws while it waits.
    struct AskingUi : plat::HeadlessUi {
        std::function<void()> whileAsking;
        int MessageBox(const std::string& text, unsigned style, const std::string& caption, int helpId) override {
            if (whileAsking) whileAsking();
            return HeadlessUi::MessageBox(text, style, caption, helpId);
        }
    } asking;
    asking.whileAsking = settle;
    asking.answers = {plat::IdNo};  // "Save changes": No
    plat::UiPort& was = plat::Ui();
    plat::SetUi(&asking);
    CFrameDoc* before = Frame();
    before->SetModifiedFlag(true);
    NewTwoSpanFrame("6000");
    plat::SetUi(&was);
    ASSERT_FALSE(asking.messages.empty()) << "no question whether to save the edited frame";
    ASSERT_NE(Frame(), nullptr);
    ASSERT_NE(Frame(), before);
    ASSERT_EQ(Frame()->GetDataSets()->GetSpansDataSet()->numOfSpans, 2);
    ASSERT_TRUE(View("CElevationView")->isVisible());
    const QImage shown = onScreen();
    // The drawing of the new frame: the view made to paint itself now.
    View("CElevationView")->PrintView().viewport()->repaint();
    const QImage twoSpans = onScreen();
    EXPECT_NE(twoSpans, threeSpans);
    EXPECT_EQ(shown, twoSpans) << "the docked elevation still shows the frame New Frame replaced";
    Shot("elevation_after_new_frame");
}

// A place picked on the elevation, then a click on the second span of the
// load graphics (the self weight's chart, read at its nearest point): the elevation's marker goes to the report's read-out, and
// so does it when "Next point" steps the read-out on.
TEST_F(ElevationDialogBarPath, TheMarkerFollowsAReportsReadOut) {
    NewThreeSpanFrame();
    CElevationViewWidget* elevation = View("CElevationView");
    ASSERT_NE(elevation, nullptr);
    ASSERT_TRUE(elevation->isVisible());
    CFrameDoc* doc = Frame();
    const float left = doc->GetDataSets()->GetSpansDataSet()->GetLeftEndOffset();
    ClickInto(elevation);
    Enter("#3;1212");  // support 3 and 1.212 m: the third span
    const float picked = CElevationView::GetSelectedLocation();
    ASSERT_FLOAT_EQ(picked, left + 16000.0f + 1212.0f);

    auto* tree = window_->findChild<PanelTree*>("OutputTree");
    ASSERT_NE(tree, nullptr);
    tree->Show(doc->GetOutputTreeDoc());
    const int node = doc->GetOutputTreeDoc()->FindItemByLabel(21890);  // "Load Graphics"
    ASSERT_GE(node, 0);
    tree->OnItemSelected(node);
    QApplication::processEvents();
    auto* report = dynamic_cast<CGraphicReportView*>(static_cast<CViewWidget*>(GetMainFrame()->FindView(154, 229, -1)));
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(report->HasReport());
    report->resize(1000, 700);
    QApplication::processEvents();
    CGlyph* group = report->GetRoot()->GetChild(0);
    auto* chart = dynamic_cast<CChart2D*>(group->GetChild(0));
    ASSERT_NE(chart, nullptr);
    // The middle of the second span on the first chart, on the window.
    const float xs = chart->GetXScale(nullptr, false), ys = chart->GetYScale(nullptr, false);
    ASSERT_GT(xs, 0.0f);
    const DevicePoint at = chart->ChartToDevice(8000.0f + 2545.0f, 0.5f * (chart->GetYMin() + chart->GetYMax()), xs, ys);
    PrintViewState& state = report->PrintView().State();
    const DevicePoint client = state.DocToClient(at.x, at.y);
    QTest::mouseClick(report->PrintView().viewport(), Qt::LeftButton, {}, QPoint(client.x, client.y));
    QApplication::processEvents();
    ChartInfoWindow* info = ChartInfoWindow::Existing();
    ASSERT_NE(info, nullptr);
    float readout = 0.0f;
    ASSERT_TRUE(info->Content().GetReadoutX(&readout));
    // The self weight's read-out point nearest the click, not the place
    // picked on the elevation.
    ASSERT_NE(readout + left, picked);

    CConcreteShapeChart2D* outline = elevation->View().GetChart();
    ASSERT_NE(outline, nullptr);
    auto marksTheReadOut = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(info->Content().GetReadoutX(&readout));
        EXPECT_FLOAT_EQ(CElevationView::GetSelectedLocation(), readout + left);
        EXPECT_TRUE(outline->IsReadoutActive());
        EXPECT_FLOAT_EQ(outline->GetCursor().x, readout);
        EXPECT_EQ(Field()->text().toStdString(), std::to_string(static_cast<int>(readout + left + 0.5f)));
        // The box names its unit as it does on the elevation.
        auto* label = window_->ChildDialogBar()->findChild<QLabel*>("1053");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "X (mm):");
        // The input grids and their panes go there too.
        EXPECT_FLOAT_EQ(CGraphicsView::GetGraphicLocation(), readout + left);
    };
    marksTheReadOut("a click on the report");
    const float clicked = readout;
    EXPECT_TRUE(report->OnCommand(33123));  // "Next point"
    ASSERT_TRUE(info->Content().GetReadoutX(&readout));
    EXPECT_GT(readout, clicked);
    marksTheReadOut("the next point");
    elevation->PrintView().viewport()->repaint();
    Shot("elevation_marker_at_report_readout");

    // The elevation's dock closed, File > New > Frame replaces the frame:
    // the closed view paints nothing and its chart is left alone; opened
    // again, it shows the new frame with the marker at the read-out.
    auto* dock = qobject_cast<QDockWidget*>(elevation->parentWidget());
    ASSERT_NE(dock, nullptr);
    dock->close();
    QApplication::processEvents();
    doc->SetModifiedFlag(false);
    NewTwoSpanFrame();
    QApplication::processEvents();
    ASSERT_NE(Frame(), nullptr);
    ASSERT_NE(Frame(), doc);
    ASSERT_EQ(Frame()->GetDataSets()->GetSpansDataSet()->numOfSpans, 2);
    tree->Show(Frame()->GetOutputTreeDoc());
    tree->OnItemSelected(Frame()->GetOutputTreeDoc()->FindItemByLabel(21890));
    QApplication::processEvents();
    report = dynamic_cast<CGraphicReportView*>(static_cast<CViewWidget*>(GetMainFrame()->FindView(154, 229, -1)));
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(report->HasReport());
    ASSERT_TRUE(report->OnCommand(33123));  // "Next point"
    ASSERT_TRUE(info->Content().GetReadoutX(&readout));
    const float newLeft = Frame()->GetDataSets()->GetSpansDataSet()->GetLeftEndOffset();
    EXPECT_FLOAT_EQ(CElevationView::GetSelectedLocation(), readout + newLeft);
    dock->show();
    QApplication::processEvents();
    ASSERT_TRUE(elevation->isVisible());
    CConcreteShapeChart2D* shown = elevation->View().GetChart();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(elevation->View().SpansSet(), Frame()->GetDataSets()->GetSpansDataSet());
    // Two spans and the two end places.
    EXPECT_EQ(shown->GetSpanCount(), 4);
    EXPECT_TRUE(shown->IsReadoutActive());
    EXPECT_FLOAT_EQ(shown->GetCursor().x, readout);
}

}  // namespace elevationdialogbar_test

namespace elevationdialogbar_test {

// File > Close while the docked elevation shows the frame, and a click on
// the elevation that comes before the view has painted again (the click
// waiting in the queue): the click picks nothing of the frame that is gone,
// and the view holds no frame. The frame New Frame makes then is the one a
// click picks on.
TEST_F(ElevationDialogBarPath, AClickAfterTheFrameIsClosedPicksNothingOfTheClosedFrame) {
    NewThreeSpanFrame();
    CElevationViewWidget* elevation = View("CElevationView");
    ASSERT_NE(elevation, nullptr);
    ASSERT_TRUE(elevation->isVisible());
    ClickInto(elevation);
    ASSERT_EQ(elevation->View().GetFrame(), Frame());
    ASSERT_NE(elevation->View().GetChart(), nullptr);
    QWidget* port = elevation->PrintView().viewport();
    const QPoint middle = port->rect().center();
    auto press = [port](QPoint at) {
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), QPointF(port->mapToGlobal(at)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), QPointF(port->mapToGlobal(at)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(port, &up);
    };

    Frame()->SetModifiedFlag(false);
    window_->CommandAction(57602)->trigger();  // File > Close
    ASSERT_EQ(Frame(), nullptr);
    ASSERT_EQ(CElevationView::GetSelectedLocation(), CElevationView::kNoLocation);
    press(middle);
    EXPECT_EQ(CElevationView::GetSelectedLocation(), CElevationView::kNoLocation)
        << "a click picked a location on the chart of the frame closed";
    EXPECT_EQ(elevation->View().GetFrame(), nullptr);
    EXPECT_EQ(elevation->View().GetChart(), nullptr);

    // File > New > Frame: two spans of 6000.
    NewTwoSpanFrame("6000");
    ASSERT_NE(Frame(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
    ASSERT_TRUE(elevation->isVisible());
    press(middle);
    press(middle);
    EXPECT_EQ(elevation->View().GetFrame(), Frame());
    const float left = Frame()->GetDataSets()->GetSpansDataSet()->GetLeftEndOffset();
    const float x = CElevationView::GetSelectedLocation();
    EXPECT_GT(x, 0.0f);
    EXPECT_LE(x, 2.0f * left + 12000.0f) << "the click picked beyond the end of the frame now open";
}

}  // namespace elevationdialogbar_test
