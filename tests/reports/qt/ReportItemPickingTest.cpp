// Picking items in the report views as the user does: File > New > Frame,
// Calculate, the report opened from the output tree, a click on an item
// where it is drawn, then Ctrl+Right and Ctrl+Left to step from item to
// item. The reinforcement layout's view names the picked bar (its size,
// number and length as the layout's records hold them); the tendon
// actions' view names the picked load.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/WindowDialogs.h"
#include "app/qt/PanelTree.h"
#include "design/OutDetrebar.h"
#include "document/GridDataItem.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitConverter.h"
#include "graphics/ChartInfo.h"
#include "graphics/LoadsChart.h"
#include "graphics/LoadsGraph.h"
#include "graphics/PrintViewState.h"
#include "graphics/ReinChart.h"
#include "graphics/ReportItemPicking.h"
#include "graphics/ViewMixins.h"
#include "graphics/qt/ChartInfoWindow.h"
#include "graphics/qt/PrintViewWidget.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "input/reinforcement/ReinfFrameAccess.h"
#include "output/OutPrestact.h"
#include "output/OutputTreeDoc.h"
#include "platform/StringTable.h"
#include "reports/qt/ReportViews.h"
#include "tests/app/qt/WindowSession.h"
#include "ui/qt/ChildFrames.h"
#include "ui/qt/DialogWidget.h"

namespace report_item_picking_test {

class ReportItemPicking : public WindowSession {
protected:
    // The report of the output-tree node of a view id, opened as a click
    // on the node opens it, in a window of 1000 x 700.
    CGraphicReportView* OpenView(CFrameDoc* doc, int viewId) {
        auto* tree = window_->findChild<PanelTree*>("OutputTree");
        EXPECT_NE(tree, nullptr);
        if (!tree) return nullptr;
        tree->Show(doc->GetOutputTreeDoc());
        CTreeDoc* model = doc->GetOutputTreeDoc();
        int node = -1;
        for (int k = 0; k < model->GetCount() && node < 0; ++k)
            if (model->GetViewId(k) == viewId) node = k;
        EXPECT_GE(node, 0) << viewId;
        if (node < 0) return nullptr;
        CGraphicReportView* view = tree->OpenReport(node);
        if (!view) return nullptr;
        view->resize(1000, 700);
        view->show();
        QApplication::processEvents();
        view->PrintView().viewport()->repaint();  // laid out: the charts have their scales
        QApplication::processEvents();
        return view;
    }
    CGlyph* Group(CGraphicReportView* view) {
        CGlyph* root = view->GetRoot();
        return root && root->GetChildCount() > 0 ? root->GetChild(0) : nullptr;
    }
    // A left click at a document point of the view's charts.
    void ClickAt(CGraphicReportView* view, const DevicePoint& doc) {
        const DevicePoint c = view->PrintView().State().DocToClient(doc.x, doc.y);
        QTest::mouseClick(view->PrintView().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(c.x, c.y));
        QApplication::processEvents();
    }
    void Key(CGraphicReportView* view, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(&view->PrintView(), key, modifiers);
        QApplication::processEvents();
    }
    std::vector<std::string> InfoLines() {
        ChartInfoWindow* info = ChartInfoWindow::Existing();
        return info ? info->Content().GetLines() : std::vector<std::string>();
    }
    static CBaseChildFrame* FrameOf(QWidget* view) {
        for (QWidget* w = view; w; w = w->parentWidget())
            if (auto* f = qobject_cast<CBaseChildFrame*>(w)) return f;
        return nullptr;
    }
    // The user's way to another window: Window > Arrange Windows, the
    // window's row, Activate.
    void BringForward(CBaseChildFrame* frame) {
        ASSERT_NE(frame, nullptr);
        // The list has a row per open window in the main frame's order (two
        // report windows may share a caption).
        int row = 0;
        for (const auto& entry : GetMainFrame()->GetChildFrames()) {
            if (entry.second == frame) break;
            ++row;
        }
        bool listed = false;
        CDialogWidget::SetShownHook([&](CDialogWidget& w) {
            auto* list = w.findChild<QListWidget*>(QString::number(CDlgArrangeWindows::kIdList));
            ASSERT_NE(list, nullptr);
            ASSERT_LT(row, list->count());
            ASSERT_EQ(list->item(row)->text(), frame->windowTitle());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            listed = true;
            auto* activate = w.findChild<QPushButton*>(QString::number(CDlgArrangeWindows::kIdActivate));
            ASSERT_NE(activate, nullptr);
            QTest::mouseClick(activate, Qt::LeftButton);
        });
        window_->UpdateEditMenu();
        QAction* arrange = window_->CommandAction(33993);
        ASSERT_NE(arrange, nullptr);
        ASSERT_TRUE(arrange->isEnabled()) << arrange->toolTip().toStdString();
        arrange->trigger();
        QApplication::processEvents();
        CDialogWidget::SetShownHook(nullptr);
        ASSERT_TRUE(listed) << frame->windowTitle().toStdString();
        QMdiSubWindow* active = window_->findChild<QMdiArea*>("MdiArea")->activeSubWindow();
        ASSERT_EQ(active, frame) << frame->windowTitle().toStdString() << " / "
                                 << (active ? active->windowTitle().toStdString() : std::string("none"));
    }
};

// Distance in device units from a point to a segment (the test's own
// geometry: the foot of the perpendicular, clamped to the segment).
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0;
    t = std::fmax(0.0, std::fmin(1.0, t));
    const double qx = ax + t * dx - px, qy = ay + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

std::string FormatLength(float mm, int unit) {
    std::string text;
    UnitConverter::FormatValue(mm, unit, text, true);
    return text;
}

TEST_F(ReportItemPicking, AClickOnABarNamesItAndTheItemKeysStepThroughTheLayoutsBars) {
    CFrameDoc* doc = NewFlatPlate(false);
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    InReinfDataSet* reinf = doc->GetDataSets()->GetReinfDataSet();
    ASSERT_NE(reinf, nullptr);
    // A user-defined row of 6 bottom bars over span 1, from 300 mm right
    // of column 1 to 300 mm left of column 2: on the 8 m span it is
    // 8000 - 300 - 300 = 7400 mm long.
    reinf->EnsureLayerCapacity(1);
    ReinfLayer& own = reinf->Layer(1, 2, 1);
    own.numberOfBars = 6;
    own.leftRefColumn = 1;
    own.leftDistance = 300.0f;
    own.rightRefColumn = 2;
    own.rightDistance = -300.0f;
    reinf->layerCounts.At(1, 2) = 1;
    ClickCalculate();
    ASSERT_TRUE(doc->IsResultsValid()) << plat::DefaultHeadlessUi().LastMessage();
    OutDetrebar* layout = doc->GetOutDetrebar();
    ASSERT_TRUE(layout->IsCalculated());

    CGraphicReportView* view = OpenView(doc, 182);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->HasReport());
    std::vector<CReinChart2D*> charts = itempicking::ReinCharts(Group(view));
    ASSERT_GE(charts.size(), 1u);
    CReinChart2D* chart = charts[0];  // design strip 1
    ASSERT_GE(chart->GetReinGraphListCount(), 2);
    const float xs = chart->GetXScale(nullptr, false), ys = chart->GetYScale(nullptr, false);
    ASSERT_GT(xs, 0);
    ASSERT_GT(ys, 0);
    const int n = chart->GetReinGraphListCount();

    // The record of layout layer k of strip 1 and what the information
    // must say of it.
    struct Expected {
        std::string count, length;
    };
    auto expected = [&](int layer) {
        const ReinfLayer& L = layout->layoutLayers.Get(0, layer);
        const float length = std::fabs(reinfframe::RightEndX(*reinf, L) - reinfframe::LeftEndX(*reinf, L));
        return Expected{CMyUtil::FormatNumber(L.numberOfBars, 0, false, false),
                        FormatLength(length, chart->GetXUnit())};
    };
    auto line = [](const std::vector<std::string>& lines, size_t i) {
        return i < lines.size() ? lines[i] : std::string("(no line ") + std::to_string(i) + ")";
    };

    // The user's row is the layout's first layer; its bar is drawn from
    // (x1, y1) to (x2, y2). The click goes to its middle; the first entry
    // there is picked first. Whether another entry's bar passes near (the
    // pick reaches 10 device units) decides what a second click does.
    const CReinGraph& first = *chart->GetReinGraphList(0)->Get(0);
    ASSERT_EQ(first.layerNumber, 1);
    const DevicePoint a = chart->ChartToDevice(first.x1, first.y1, xs, ys);
    const DevicePoint b = chart->ChartToDevice(first.x2, first.y2, xs, ys);
    const DevicePoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    bool nearOther = false, farFromOthers = true;
    for (int k = 1; k < n; ++k) {
        const CReinGraphList& other = *chart->GetReinGraphList(k);
        for (int i = 0; i < other.GetCount(); ++i) {
            const CReinGraph& g = *other.Get(i);
            const DevicePoint p = chart->ChartToDevice(g.x1, g.y1, xs, ys), q = chart->ChartToDevice(g.x2, g.y2, xs, ys);
            const double d = SegmentDistance(mid.x, mid.y, p.x, p.y, q.x, q.y);
            if (d < 8.0) nearOther = true;
            if (d < 12.0) farFromOthers = false;
        }
    }
    ClickAt(view, mid);
    EXPECT_EQ(view->GetPickState().displayMode, 1);
    ASSERT_EQ(chart->GetSelectedIndex(), 0);
    std::vector<std::string> lines = InfoLines();
    // Type, size, number, left end (7 lines), right end (7 lines), length.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(line(lines, 1), "Size : " + first.sizeName);
    EXPECT_FALSE(first.sizeName.empty());
    EXPECT_EQ(line(lines, 2), "Number of Bars : 6");
    EXPECT_EQ(line(lines, 3), "Left end of bar");
    EXPECT_EQ(line(lines, 6), "  Stagger Length : " + FormatLength(0.0f, chart->GetXUnit()));
    EXPECT_EQ(line(lines, 8), "  % Development");
    EXPECT_EQ(line(lines, 11), "Right end of bar");
    EXPECT_EQ(line(lines, 19), "Length : " + FormatLength(7400.0f, chart->GetXUnit()));
    EXPECT_EQ(line(lines, 5), "  Locat : " + FormatLength(300.0f, chart->GetXUnit()));
    EXPECT_EQ(line(lines, 13), "  Locat : " + FormatLength(-300.0f, chart->GetXUnit()));
    const std::vector<std::string> firstLines = lines;

    // The same place clicked again: the entries drawn there come in turn;
    // with the user's row alone there it stays picked.
    ClickAt(view, mid);
    if (farFromOthers) {
        EXPECT_EQ(view->GetPickState().displayMode, 0);
        EXPECT_EQ(chart->GetSelectedIndex(), 0);
    } else if (nearOther) {
        EXPECT_EQ(view->GetPickState().displayMode, 1);
        EXPECT_NE(chart->GetSelectedIndex(), 0);
    }
    // Back to the user's row: Ctrl+Right and Ctrl+Left step from it.
    for (int guard = 0; guard < 20 && chart->GetSelectedIndex() != 0; ++guard) ClickAt(view, mid);
    ASSERT_EQ(chart->GetSelectedIndex(), 0);

    // Ctrl+Right: the layout's next layer, by its own record.
    Key(view, Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(chart->GetSelectedIndex(), 1);
    const int secondLayer = chart->GetReinGraphList(1)->Get(0)->layerNumber;
    EXPECT_EQ(secondLayer, 2);
    lines = InfoLines();
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(line(lines, 2), "Number of Bars : " + expected(secondLayer).count);
    EXPECT_EQ(line(lines, 19), "Length : " + expected(secondLayer).length);
    EXPECT_EQ(line(lines, 1), "Size : " + chart->GetReinGraphList(1)->Get(0)->sizeName);

    // Ctrl+Left: back to the user's row, the same information.
    Key(view, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(chart->GetSelectedIndex(), 0);
    EXPECT_EQ(InfoLines(), firstLines);

    // Ctrl+Left from the first entry wraps to the last layer.
    Key(view, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(chart->GetSelectedIndex(), n - 1);
    const int lastLayer = chart->GetReinGraphList(n - 1)->Get(0)->layerNumber;
    EXPECT_EQ(line(InfoLines(), 2), "Number of Bars : " + expected(lastLayer).count);

    // Shift+Right steps no read-out point in this view: the pick stays.
    Key(view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(chart->GetSelectedIndex(), n - 1);

    // A click on empty space, above the slab, picks nothing; a double
    // click after it leaves item by item as it was.
    const DevicePoint empty = chart->ChartToDevice(first.x1 + 10.0f, chart->GetYMax() - 1.0f, xs, ys);
    ClickAt(view, empty);
    EXPECT_EQ(view->GetPickState().displayMode, 2);
    EXPECT_FALSE(chart->HasSelection());
    EXPECT_TRUE(InfoLines().empty());  // no bar to tell about
    const bool itemByItem = view->PrintView().State().IsItemByItem();
    const DevicePoint c = view->PrintView().State().DocToClient(empty.x, empty.y);
    QTest::mouseDClick(view->PrintView().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(c.x, c.y));
    QApplication::processEvents();
    EXPECT_EQ(view->PrintView().State().IsItemByItem(), itemByItem);

    // A double click on a bar, at the place of its press, turns item by
    // item over: the view then shows the picked entry's spans alone.
    ClickAt(view, mid);
    ASSERT_TRUE(chart->HasSelection());
    const DevicePoint m = view->PrintView().State().DocToClient(mid.x, mid.y);
    QTest::mouseDClick(view->PrintView().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(m.x, m.y));
    QApplication::processEvents();
    EXPECT_NE(view->PrintView().State().IsItemByItem(), itemByItem);
    // Item by item off again with its button.
    view->OnCommand(12934);
    EXPECT_EQ(view->PrintView().State().IsItemByItem(), itemByItem);

    QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
    ClickAt(view, mid);
    EXPECT_TRUE(view->grab().save(DRUX_BINARY_DIR "/screenshots/layout_bar_picked.png"));
    ASSERT_NE(ChartInfoWindow::Existing(), nullptr);
    EXPECT_TRUE(ChartInfoWindow::Existing()->grab().save(DRUX_BINARY_DIR "/screenshots/layout_bar_info.png"));
    Shot("layout_bar_picked_main_window");
    doc->SetModifiedFlag(false);
}

// The main window's dialog bar as the views see it, whichever view's bar
// is up: the X field and its label as they were last set.
class RecordingDialogBar : public DialogBarPort {
public:
    bool HasDialogBar() override { return true; }
    std::string GetControlText(int id) override { return texts[id]; }
    void SetControlText(int id, const std::string& text) override { texts[id] = text; }
    std::map<int, std::string> texts;
};

// A click off the bars reads the place clicked: the read-out cursor goes
// there, snapped to the frame's nearest cut point within 5 device units,
// and the dialog bar's X field shows it; with Ctrl held the status bar
// tells how far it is from the place read before. A click on a bar empties
// the X field again.
TEST_F(ReportItemPicking, AClickOffTheBarsReadsThePlaceAndCtrlTellsTheDistance) {
    CFrameDoc* doc = NewFlatPlate(false);
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ClickCalculate();
    ASSERT_TRUE(doc->IsResultsValid()) << plat::DefaultHeadlessUi().LastMessage();
    CGraphicReportView* view = OpenView(doc, 182);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->HasReport());
    std::vector<CReinChart2D*> charts = itempicking::ReinCharts(Group(view));
    ASSERT_GE(charts.size(), 1u);
    CReinChart2D* chart = charts[0];
    const float xs = chart->GetXScale(nullptr, false), ys = chart->GetYScale(nullptr, false);
    ASSERT_GT(xs, 0);
    ASSERT_GT(ys, 0);
    ASSERT_TRUE(chart->HasNoLeftCantilever());  // the chart's x = 0 is column 1

    RecordingDialogBar bar;
    SetDialogBarPort(&bar);
    const int unit = CInputDlgBarImp::CurrentLengthUnit();
    auto shown = [&](float mm, bool label) {
        std::string text;
        UnitConverter::FormatValue(mm, unit, text, label);
        return text;
    };
    auto* status = window_->findChild<QLabel*>("Pane0");
    ASSERT_NE(status, nullptr);

    // 5 device units along the chart, in mm: the snap tolerance.
    const float tolerance = 5.0f / xs;
    const float pixel = 1.0f / xs;
    // Above the slab, where no bar is drawn.
    const float y = chart->GetYMax() - 1.0f;
    // The flat plate's columns stand 8000 mm apart (New Frame's span
    // length) and are 400 mm wide: the frame runs from the outer face of
    // column 1, 400 / 2 = 200 mm left of its centre line (the chart's
    // x = 0), to 200 mm right of the last column, n x 8000 + 200 mm. Both
    // ends are cut points of the frame model. A click 0.4 tolerance inside
    // an end (0.1 of it to spare for the rounding to whole device units)
    // reads the end; a click in the middle of span 1, 4000 mm, further
    // than the tolerance from every cut point, reads the place clicked
    // within the device unit of rounding.
    const int spans = chart->GetSpanCount() - 2;
    ASSERT_GE(spans, 2);
    const float rightEnd = spans * 8000.0f + 200.0f;
    struct Case {
        float clicked;   // chart x of the click, mm
        float expected;  // the place read, mm
        float within;
        const char* where;
    };
    const Case cases[] = {
        {4000.0f, 4000.0f, pixel, "middle of span 1"},
        {-200.0f + 0.4f * tolerance, -200.0f, 0.5f, "inside the left end"},
        {rightEnd - 0.4f * tolerance, rightEnd, 0.5f, "inside the right end"},
    };
    for (const Case& c : cases) {
        ClickAt(view, chart->ChartToDevice(c.clicked, y, xs, ys));
        EXPECT_EQ(view->GetPickState().displayMode, 2) << c.where;
        EXPECT_FALSE(chart->HasSelection()) << c.where;
        ASSERT_TRUE(chart->IsReadoutActive()) << c.where;
        EXPECT_NEAR(chart->GetCursor().x, c.expected, c.within) << c.where;
        ASSERT_EQ(chart->GetCursor().GetValueCount(), 1) << c.where;
        EXPECT_EQ(chart->GetCursor().GetValue(0), 0.0f);
        EXPECT_EQ(chart->GetCursor().GetCurveId(0), -1);
        EXPECT_EQ(bar.texts[CInputDlgBarImp::kLabelX], "X (" + LoadStr(unit) + "):") << c.where;
        EXPECT_EQ(bar.texts[CInputDlgBarImp::kFieldX], shown(chart->GetCursor().x, false)) << c.where;
    }

    // The last place read is the right end. Ctrl+click inside the left
    // end: the status bar shows the new place and the distance between
    // the two ends, n x 8000 + 400 mm.
    const DevicePoint nearLeft = chart->ChartToDevice(-200.0f + 0.4f * tolerance, y, xs, ys);
    const DevicePoint cl = view->PrintView().State().DocToClient(nearLeft.x, nearLeft.y);
    QTest::mouseClick(view->PrintView().viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(cl.x, cl.y));
    QApplication::processEvents();
    EXPECT_NEAR(chart->GetCursor().x, -200.0f, 0.5f);
    EXPECT_EQ(status->text().toStdString(),
              shown(-200.0f, true) + "   Length: " + shown(spans * 8000.0f + 400.0f, true));
    // Without Ctrl no distance is told.
    ClickAt(view, chart->ChartToDevice(4000.0f, y, xs, ys));
    EXPECT_EQ(status->text().toStdString().find("Length:"), std::string::npos) << status->text().toStdString();

    // A click on a bar picks it: the X field is emptied and the cursor
    // stops.
    ASSERT_GE(chart->GetReinGraphListCount(), 1);
    const CReinGraph& first = *chart->GetReinGraphList(0)->Get(0);
    const DevicePoint a = chart->ChartToDevice(first.x1, first.y1, xs, ys);
    const DevicePoint b = chart->ChartToDevice(first.x2, first.y2, xs, ys);
    ClickAt(view, DevicePoint{(a.x + b.x) / 2, (a.y + b.y) / 2});
    EXPECT_TRUE(chart->HasSelection());
    EXPECT_FALSE(chart->IsReadoutActive());
    EXPECT_EQ(bar.texts[CInputDlgBarImp::kLabelX], "X:");
    EXPECT_EQ(bar.texts[CInputDlgBarImp::kFieldX], "");

    // Below every chart, off the layout: nothing is read.
    CReinChart2D* lastChart = charts.back();
    const DevicePoint below = lastChart->ChartToDevice(8000.0f, lastChart->GetYMin(), xs, ys);
    bar.texts.clear();
    ClickAt(view, DevicePoint{below.x, below.y + 2000});
    EXPECT_FALSE(lastChart->IsReadoutActive());
    EXPECT_TRUE(bar.texts.empty());

    QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
    ClickAt(view, chart->ChartToDevice(4000.0f, y, xs, ys));
    EXPECT_TRUE(view->grab().save(DRUX_BINARY_DIR "/screenshots/layout_place_read.png"));
    SetDialogBarPort(nullptr);
    doc->SetModifiedFlag(false);
}

TEST_F(ReportItemPicking, AClickOnATendonLoadNamesItAndTheItemKeysStepThroughTheLoads) {
    CFrameDoc* doc = NewFlatPlate(true);
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ClickCalculate();
    ASSERT_TRUE(doc->IsResultsValid()) << plat::DefaultHeadlessUi().LastMessage();
    CGraphicReportView* view = OpenView(doc, 181);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->HasReport());
    std::vector<CLoadsChart2D*> charts = itempicking::LoadsCharts(Group(view));
    ASSERT_GE(charts.size(), 1u);
    CLoadsChart2D* chart = charts[0];  // the profile's forces of tendon 1, strip 1
    ASSERT_GE(chart->GetLoadGraphCount(), 2);
    const float xs = chart->GetXScale(nullptr, false), ys = chart->GetYScale(nullptr, false);
    ASSERT_GT(xs, 0);
    ASSERT_GT(ys, 0);

    // The force at the left anchorage: the record with code -1 of the
    // tendon's point loads (tendon 1, strip 1, the service loads, kind 2),
    // drawn as a line on the secondary axis over the distributed loads.
    OutPrestact* actions = doc->GetOutPrestact();
    const int points = actions->loadCounts.Get(1, 1, 2, 2);
    int anchor = 0;
    for (int i = 1; i <= points && anchor == 0; ++i)
        if (actions->pointLoads.Get(1, 1, 2, i).spareCode == -1) anchor = i;
    ASSERT_GT(anchor, 0);
    const PointLoadRecord record = actions->pointLoads.Get(1, 1, 2, anchor);
    int markIndex = -1;
    for (int i = 0; i < chart->GetLoadGraphCount() && markIndex < 0; ++i)
        if (chart->GetLoadGraph(i)->GetLoadKind() == 3 && chart->GetLoadGraph(i)->GetRecordNumber() == anchor)
            markIndex = i;
    ASSERT_GE(markIndex, 0);
    const auto* mark = dynamic_cast<const CLoadPickMark*>(chart->GetLoadGraph(markIndex));
    ASSERT_NE(mark, nullptr);
    // Half way up the force's line, at the record's place.
    const float height = chart->IsAbsoluteValues() ? std::fabs(record.load) : record.load;
    const DevicePoint at = chart->ChartToDeviceSecondary(mark->GetStartX(), height / 2, xs);
    ClickAt(view, at);
    EXPECT_EQ(view->GetPickState().displayMode, 1);
    ASSERT_EQ(chart->GetSelectedIndex(), markIndex);
    std::vector<std::string> lines = InfoLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Load Type: Point Load");
    // The force in the force unit of the chart's load unit (kN/m: kN).
    const int forceUnit = chart->GetYUnit() == 712 ? 711 : chart->GetYUnit() == 714 ? 730 : 733;
    std::string value;
    UnitConverter::FormatValue(record.load, forceUnit, value, true);
    EXPECT_EQ(lines[2], "Start Value: " + value);
    EXPECT_NE(value.find("kN"), std::string::npos) << value;

    // Ctrl+Right: the chart's next load, whatever its kind, is named.
    Key(view, Qt::Key_Right, Qt::ControlModifier);
    const int next = (markIndex + 1) % chart->GetLoadGraphCount();
    if (markIndex + 1 < chart->GetLoadGraphCount()) {
        EXPECT_EQ(chart->GetSelectedIndex(), next);
        const int kind = chart->GetLoadGraph(next)->GetLoadKind();
        const char* names[] = {"Line Load", "Panel load", "Area Load", "Point Load", "Point Moment"};
        // (the chart holds line loads, point loads and moments only)
        ASSERT_GE(kind, 0);
        ASSERT_LE(kind, 4);
        ASSERT_FALSE(InfoLines().empty());
        EXPECT_EQ(InfoLines()[0], std::string("Load Type: ") + names[kind]);
    }
    // Ctrl+Left: back to the anchorage moment.
    Key(view, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(chart->GetSelectedIndex(), markIndex);
    EXPECT_EQ(InfoLines(), lines);

    // A click where no load is drawn (the top left corner of the plot,
    // away from the anchorages) picks nothing and keeps the selection.
    const DevicePoint empty = chart->ChartToDevice(chart->GetTotalLength() / 2, chart->GetYMax(), xs, ys);
    ClickAt(view, DevicePoint{empty.x, empty.y - 40});
    EXPECT_EQ(view->GetPickState().displayMode, 2);

    QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
    EXPECT_TRUE(view->grab().save(DRUX_BINARY_DIR "/screenshots/tendon_load_picked.png"));
    ASSERT_NE(ChartInfoWindow::Existing(), nullptr);
    EXPECT_TRUE(ChartInfoWindow::Existing()->grab().save(DRUX_BINARY_DIR "/screenshots/tendon_load_info.png"));
    doc->SetModifiedFlag(false);
}

// The bar information of one bar, line by line, as a table of what each
// line must read for a bar whose fields are known (lengths in mm here).
TEST(BarInfoLines, EveryLineCarriesItsCaptionAndItsValue) {
    CReinChart2D chart(nullptr);
    CReinGraph bar;
    bar.typeText = "N500";
    bar.sizeName = "N16";
    bar.count = 6;
    bar.leftColumnLabel = "1";
    bar.rightColumnLabel = "2";
    bar.leftDistance = 300;
    bar.rightDistance = -300;
    bar.leftStagger = 150;
    bar.rightStagger = 0;
    bar.leftDepth = -40;
    bar.rightDepth = -40;
    bar.leftDevTension = 100;
    bar.leftDevCompression = 50;
    bar.rightDevTension = 75;
    bar.rightDevCompression = 25;
    bar.x1 = 300;
    bar.x2 = 7700;  // 7700 - 300 = 7400 long
    const int unit = chart.GetXUnit() >= 1 ? chart.GetXUnit() : UnitConverter::GetChartAxisUnit(chart.GetKind(), 1);
    const std::vector<std::string> lines = itempicking::BarInfoLines(bar, chart);
    const std::string pc = "%";
    struct Case {
        size_t line;
        std::string text;
    };
    const Case cases[] = {
        {0, "Type : N500"},
        {1, "Size : N16"},
        {2, "Number of Bars : 6"},
        {3, "Left end of bar"},
        {4, "  Column : 1"},
        {5, "  Locat : " + FormatLength(300, unit)},
        {6, "  Stagger Length : " + FormatLength(150, unit)},
        {7, "  Bar Depth : " + FormatLength(-40, unit)},
        {8, "  % Development"},
        {9, "    Tension : " + CMyUtil::FormatNumber(100, std::max(0, Units().GetPrecision(653)), false, false)},
        {10, "    Compression : " + CMyUtil::FormatNumber(50, std::max(0, Units().GetPrecision(653)), false, false)},
        {11, "Right end of bar"},
        {12, "  Column : 2"},
        {13, "  Locat : " + FormatLength(-300, unit)},
        {16, "  % Development"},
        {17, "    Tension : " + CMyUtil::FormatNumber(75, std::max(0, Units().GetPrecision(653)), false, false)},
        {19, "Length : " + FormatLength(7400, unit)},
    };
    ASSERT_EQ(lines.size(), 20u);
    for (const Case& c : cases) EXPECT_EQ(lines[c.line], c.text) << c.line;
}

// A place read in the reinforcement layout belongs to that view: when the
// user brings the layout or the tendon actions view (the views that pick
// items) forward, the dialog bar's X field is emptied with its label back
// to "X:" and the status bar no longer tells the place and its distance.
// The ultimate design view picks nothing: brought forward it leaves the
// coordinate display as it was. The windows are switched the user's way:
// Window > Arrange Windows, the window's row, Activate.
TEST_F(ReportItemPicking, BringingAPickingViewForwardClearsTheCoordinateDisplay) {
    CFrameDoc* doc = NewFlatPlate(true);
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ClickCalculate();
    ASSERT_TRUE(doc->IsResultsValid()) << plat::DefaultHeadlessUi().LastMessage();
    CGraphicReportView* layout = OpenView(doc, 182);
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(layout->HasReport());
    CGraphicReportView* ultimate = OpenView(doc, 172);
    ASSERT_NE(ultimate, nullptr);
    CGraphicReportView* actions = OpenView(doc, 181);
    ASSERT_NE(actions, nullptr);
    std::map<int, CBaseChildFrame*> frames = {{182, FrameOf(layout)}, {172, FrameOf(ultimate)}, {181, FrameOf(actions)}};
    for (const auto& entry : frames) ASSERT_NE(entry.second, nullptr) << entry.first;

    auto bringForward = [&](int viewId) { BringForward(frames[viewId]); };
    // Every report graphic shows the coordinate read-out bar.
    auto field = [&]() -> QLineEdit* {
        QToolBar* bar = window_->ChildDialogBar();
        return bar ? bar->findChild<QLineEdit*>(QString::number(CInputDlgBarImp::kFieldX)) : nullptr;
    };
    auto label = [&]() -> QLabel* {
        QToolBar* bar = window_->ChildDialogBar();
        return bar ? bar->findChild<QLabel*>(QString::number(CInputDlgBarImp::kLabelX)) : nullptr;
    };
    auto* status = window_->findChild<QLabel*>("Pane0");
    ASSERT_NE(status, nullptr);

    CReinChart2D* chart = itempicking::ReinCharts(Group(layout)).at(0);
    const float xs = chart->GetXScale(nullptr, false), ys = chart->GetYScale(nullptr, false);
    ASSERT_GT(xs, 0);
    ASSERT_GT(ys, 0);
    const int unit = CInputDlgBarImp::CurrentLengthUnit();
    const std::string unitLabel = "X (" + LoadStr(unit) + "):";
    auto shown = [&](float mm, bool withLabel) {
        std::string text;
        UnitConverter::FormatValue(mm, unit, text, withLabel);
        return text;
    };
    // Above the slab in the middle of span 1 (4000 mm, as the place test
    // above), then with Ctrl in the middle of span 2 (12000 mm): the status
    // bar tells the distance between the two places read.
    const float y = chart->GetYMax() - 1.0f;
    float first = 0.0f;
    auto readPlaces = [&] {
        ClickAt(layout, chart->ChartToDevice(4000.0f, y, xs, ys));
        first = chart->GetCursor().x;
        const DevicePoint d = chart->ChartToDevice(12000.0f, y, xs, ys);
        const DevicePoint c = layout->PrintView().State().DocToClient(d.x, d.y);
        QTest::mouseClick(layout->PrintView().viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(c.x, c.y));
        QApplication::processEvents();
    };

    struct Case {
        std::vector<int> forward;  // the windows brought forward after the read, in turn
        bool clears;
        const char* why;
        const char* shot;  // the screenshots' name, before and after ("" none)
    };
    const Case cases[] = {
        {{172}, false, "the ultimate design view picks nothing", ""},
        {{181}, true, "the tendon actions view picks loads", ""},
        {{172, 182}, true, "the layout itself, brought back", "layout_place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        bringForward(182);
        ASSERT_EQ(window_->ChildDialogBarId(), 523);
        ASSERT_NE(field(), nullptr);
        ASSERT_NE(label(), nullptr);
        // Brought forward, the layout shows no place.
        EXPECT_EQ(field()->text().toStdString(), "");
        EXPECT_EQ(label()->text().toStdString(), "X:");
        readPlaces();
        ASSERT_TRUE(chart->IsReadoutActive());
        const float place = chart->GetCursor().x;
        // Each place within the snap to the frame's cut points (5 device
        // units) of the place clicked.
        EXPECT_NEAR(first, 4000.0f, 5.0f / xs);
        EXPECT_NEAR(place, 12000.0f, 5.0f / xs);
        const std::string placeText = shown(place, false);
        const std::string statusText = status->text().toStdString();
        ASSERT_EQ(field()->text().toStdString(), placeText);
        ASSERT_EQ(label()->text().toStdString(), unitLabel);
        ASSERT_NE(statusText.find("Length: " + shown(std::fabs(place - first), true)), std::string::npos) << statusText;
        if (*c.shot) Shot(std::string(c.shot) + "_before_switch");
        for (int viewId : c.forward) bringForward(viewId);
        // The same bars stay: only the views' own rule changes them.
        ASSERT_EQ(window_->ChildDialogBarId(), 523);
        ASSERT_NE(field(), nullptr);
        if (c.clears) {
            EXPECT_EQ(field()->text().toStdString(), "");
            EXPECT_EQ(label()->text().toStdString(), "X:");
            EXPECT_EQ(status->text().toStdString(), LoadStr(57345));  // "For Help, press F1"
        } else {
            EXPECT_EQ(field()->text().toStdString(), placeText);
            EXPECT_EQ(label()->text().toStdString(), unitLabel);
            EXPECT_EQ(status->text().toStdString(), statusText);
        }
        if (*c.shot) Shot(std::string(c.shot) + "_after_switch");
    }
    doc->SetModifiedFlag(false);
}

// The tendon actions view brought forward again writes the load picked in
// it into the chart information window, after the layout wrote its bar
// there; the window's help is the tendon actions page again.
TEST_F(ReportItemPicking, TheTendonActionsViewBroughtBackTellsOfItsPickedLoadAgain) {
    CFrameDoc* doc = NewFlatPlate(true);
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ClickCalculate();
    ASSERT_TRUE(doc->IsResultsValid()) << plat::DefaultHeadlessUi().LastMessage();
    CGraphicReportView* actions = OpenView(doc, 181);
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->HasReport());
    // Ctrl+Right with nothing picked: the first load of the first chart.
    Key(actions, Qt::Key_Right, Qt::ControlModifier);
    const std::vector<std::string> load = InfoLines();
    ASSERT_FALSE(load.empty());
    EXPECT_EQ(load[0].rfind("Load Type: ", 0), 0u) << load[0];

    CGraphicReportView* layout = OpenView(doc, 182);
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(layout->HasReport());
    // Ctrl+Right in the layout: its first bars, told in the same window.
    Key(layout, Qt::Key_Right, Qt::ControlModifier);
    const std::vector<std::string> bars = InfoLines();
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars[0].rfind("Type : ", 0), 0u) << bars[0];

    BringForward(FrameOf(actions));
    EXPECT_EQ(InfoLines(), load);
    ASSERT_NE(ChartInfoWindow::Existing(), nullptr);
    EXPECT_EQ(ChartInfoWindow::Existing()->Content().HelpTarget().rfind("tendon_actions.htm", 0), 0u)
        << ChartInfoWindow::Existing()->Content().HelpTarget();
    // The layout brought back keeps no place and writes nothing: the load
    // stays told until the user picks a bar.
    BringForward(FrameOf(layout));
    EXPECT_EQ(InfoLines(), load);
    EXPECT_EQ(ChartInfoWindow::Existing()->Content().HelpTarget().rfind("frame_reinforcement_layout.htm", 0), 0u)
        << ChartInfoWindow::Existing()->Content().HelpTarget();
    doc->SetModifiedFlag(false);
}

}  // namespace report_item_picking_test
