// The docked reinforcement view along the user's path: File > New > Frame,
// a flat plate with two top bar rows; the user-defined bars page opened
// shows the view beside it with both bars labelled, and a click on a bar
// makes its row current in the grid.
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/qt/MainWindow.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/ReinChart.h"
#include "graphics/ReinGraphicsView.h"
#include "graphics/qt/PrintViewWidget.h"
#include "graphics/qt/ReinGraphicsViewWidget.h"
#include "grid/ReinforcementViews.h"
#include "grid/qt/GridWidget.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "tests/app/qt/WindowSession.h"
#include "ui/qt/ChildFrames.h"

namespace reingraphicsviewpath_test {

class ReinGraphicsViewPath : public WindowSession {
protected:
    void TearDown() override {
        CReinGraphicsView::SetActiveKind(CReinGraphicsView::kNoKind);
        WindowSession::TearDown();
    }
    // The user-defined top bars page of a new flat plate with two top bar
    // rows, over columns 2 and 3, opened.
    CGridViewWidget* OpenTopBars() {
        CFrameDoc* frame = NewFlatPlate(false);
        EXPECT_NE(frame, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        if (!frame) return nullptr;
        InReinfDataSet& reinf = *frame->GetDataSets()->GetReinfDataSet();
        reinf.currentStrip = 0;
        first = reinf.GetLayerCount(1, 2);
        reinf.AddLayer(2, 0, -1, 2, 2, -1500.0f, 1500.0f, 30.0f, 30.0f);
        reinf.AddLayer(2, 0, -1, 3, 3, -1500.0f, 1500.0f, 30.0f, 30.0f);
        TheApp().OpenViewFrame(229, 14, frame);
        QApplication::processEvents();
        CBaseChildFrame* page = GetMainFrame()->GetChildFrame(14);
        EXPECT_NE(page, nullptr);
        if (!page) return nullptr;
        if (auto* tabs = qobject_cast<CTabsFrame*>(page)) tabs->SelectTab(0, false);
        QApplication::processEvents();
        auto* grid = qobject_cast<CGridViewWidget*>(page->GetMainView());
        if (grid) grid->View().OnActivateView(true);
        return grid;
    }
    CReinGraphicsViewWidget* View() { return window_->findChild<CReinGraphicsViewWidget*>(); }
    int first = 0;
};

TEST_F(ReinGraphicsViewPath, TwoTopBarRowsShowTwoLabelledBarsAndAClickSelectsTheRow) {
    CGridViewWidget* bars = OpenTopBars();
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->View().GetGridId(), 120);
    CReinGraphicsViewWidget* view = View();
    ASSERT_NE(view, nullptr);
    auto* dock = qobject_cast<QDockWidget*>(view->parentWidget());
    ASSERT_NE(dock, nullptr);
    dock->show();
    view->show();
    view->resize(900, 300);
    QApplication::processEvents();
    view->PrintView().viewport()->repaint();
    QApplication::processEvents();
    CReinChart2D* chart = view->View().GetChart();
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->GetReinGraphListCount(), first + 2);
    // Both bars drawn with their labels.
    int labelled = 0;
    for (const PlacedLabel& l : chart->GetPlacedLabels())
        labelled += l.text == chart->GetReinGraphList(first)->Get(0)->LabelText();
    EXPECT_GE(labelled, 2);

    // A click on the second bar: its row becomes current in the grid.
    const CReinGraph& g = *chart->GetReinGraphList(first + 1)->Get(0);
    const DevicePoint d = chart->ChartToDevice((g.x1 + g.x2) / 2, (g.y1 + g.y2) / 2, chart->GetXScale(nullptr, false),
                                               chart->GetYScale(nullptr, false));
    const DevicePoint client = view->PrintView().State().DocToClient(d.x, d.y);
    const int rebuilds = view->GetRebuildCount();
    QTest::mouseClick(view->PrintView().viewport(), Qt::LeftButton, {}, QPoint(client.x, client.y));
    QApplication::processEvents();
    view->PrintView().viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(CReinGraphicsView::CurrentRecord(&bars->View()), first + 1);
    ASSERT_EQ(view->View().GetChart(), chart) << "the pick rebuilt the chart";
    EXPECT_EQ(view->GetRebuildCount(), rebuilds);
    EXPECT_EQ(chart->GetSelectedZone(), first + 1);

    QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
    view->grab().save(DRUX_BINARY_DIR "/screenshots/reinforcement_view.png");
}


// With the top bars' tab in front, a click on a bottom bar brings the
// bottom bars' tab (grid 121) to the front with that bar's row current.
TEST_F(ReinGraphicsViewPath, APickOfABottomBarBringsItsTabToTheFront) {
    CGridViewWidget* bars = OpenTopBars();
    ASSERT_NE(bars, nullptr);
    CFrameDoc* frame = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229));
    ASSERT_NE(frame, nullptr);
    InReinfDataSet& reinf = *frame->GetDataSets()->GetReinfDataSet();
    const int bottom = reinf.GetLayerCount(1, 3);
    reinf.AddLayer(3, 1, -1, 3, 3, -2500.0f, 2500.0f, 30.0f, 30.0f);
    auto* tabs = qobject_cast<CTabsFrame*>(GetMainFrame()->GetChildFrame(14));
    ASSERT_NE(tabs, nullptr);
    // The grids show the new row, as after the page's own Add.
    for (CGridViewWidget* w : tabs->findChildren<CGridViewWidget*>()) w->View().RebuildGrid(nullptr, true);
    QApplication::processEvents();
    CReinGraphicsViewWidget* view = View();
    ASSERT_NE(view, nullptr);
    auto* dock = qobject_cast<QDockWidget*>(view->parentWidget());
    ASSERT_NE(dock, nullptr);
    dock->show();
    view->show();
    view->resize(900, 300);
    view->MarkForRebuild();
    QApplication::processEvents();
    view->PrintView().viewport()->repaint();
    QApplication::processEvents();
    CReinChart2D* chart = view->View().GetChart();
    ASSERT_NE(chart, nullptr);
    int index = -1;
    for (int i = 0; i < chart->GetReinGraphListCount(); ++i)
        if (chart->GetReinGraphList(i)->GetKind() == 3 && chart->GetReinGraphList(i)->GetZone() == bottom) index = i;
    ASSERT_GE(index, 0);
    const CReinGraph& g = *chart->GetReinGraphList(index)->Get(0);
    const DevicePoint d = chart->ChartToDevice((g.x1 + g.x2) / 2, (g.y1 + g.y2) / 2, chart->GetXScale(nullptr, false),
                                               chart->GetYScale(nullptr, false));
    const DevicePoint client = view->PrintView().State().DocToClient(d.x, d.y);
    QTest::mouseClick(view->PrintView().viewport(), Qt::LeftButton, {}, QPoint(client.x, client.y));
    QApplication::processEvents();
    // The page in front changed: the view may have rebuilt its chart.
    ASSERT_NE(view->View().GetChart(), nullptr);
    EXPECT_EQ(view->View().GetChart()->GetSelectedKind(), 3);
    EXPECT_EQ(tabs->GetSelectedTab(), 1);
    auto* shown = qobject_cast<CGridViewWidget*>(tabs->GetMainView());
    CGridViewWidget* bottomGrid = nullptr;
    for (CGridViewWidget* w : tabs->findChildren<CGridViewWidget*>())
        if (w->View().GetGridId() == 121) bottomGrid = w;
    ASSERT_NE(bottomGrid, nullptr);
    EXPECT_TRUE(bottomGrid->isVisible());
    EXPECT_FALSE(bars->isVisible());
    EXPECT_EQ(CReinGraphicsView::CurrentRecord(&bottomGrid->View()), bottom);
    (void)shown;
    view->PrintView().viewport()->repaint();
    QApplication::processEvents();
    view->grab().save(DRUX_BINARY_DIR "/screenshots/reinforcement_view_bottom_pick.png");
}

// The kinds of reinforcement the view's chart draws: true when every list
// is of a kind in [lo, hi] and there is at least one when `some`.
bool ChartDrawsKinds(const CReinChart2D* chart, int lo, int hi, bool some) {
    if (!chart) return false;
    for (int i = 0; i < chart->GetReinGraphListCount(); ++i) {
        const int k = chart->GetReinGraphList(i)->GetKind();
        if (k < lo || k > hi) return false;
    }
    return !some || chart->GetReinGraphListCount() > 0;
}

// The view follows the page in front as the page comes forward, without
// waiting for a repaint of its own: the design zones page opened from the
// tree (the focus stays in the tree) shows the new plate's design zones
// (kinds 0 and 1), the user-defined page opened next shows its bars only
// (kinds 2 to 5, one top bar row here), and the design zones page brought
// back and clicked into shows the zones again.
TEST_F(ReinGraphicsViewPath, TheViewFollowsThePageBroughtToTheFront) {
    CFrameDoc* frame = NewFlatPlate(false);
    ASSERT_NE(frame, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    InReinfDataSet& reinf = *frame->GetDataSets()->GetReinfDataSet();
    reinf.currentStrip = 0;
    ASSERT_GT(reinf.GetLayerCount(1, 0) + reinf.GetLayerCount(1, 1), 0);
    reinf.AddLayer(2, 0, -1, 2, 2, -1500.0f, 1500.0f, 30.0f, 30.0f);
    CReinGraphicsViewWidget* view = nullptr;
    auto bringForward = [&](int pageId, bool clickedInto) -> CReinChart2D* {
        // The page is opened from the input tree, which keeps the focus.
        if (QWidget* tree = window_->findChild<QWidget*>("InputTree")) tree->setFocus();
        QApplication::processEvents();
        TheApp().OpenViewFrame(229, pageId, frame);
        if (QWidget* tree = window_->findChild<QWidget*>("InputTree")) tree->setFocus();
        QApplication::processEvents();
        CBaseChildFrame* page = GetMainFrame()->GetChildFrame(pageId);
        if (!page) return nullptr;
        if (auto* tabs = qobject_cast<CTabsFrame*>(page)) tabs->SelectTab(0, false);
        QApplication::processEvents();
        // A click into the page's grid activates it.
        if (clickedInto)
            if (auto* grid = qobject_cast<CGridViewWidget*>(page->GetMainView())) grid->View().OnActivateView(true);
        QApplication::processEvents();
        view = View();
        return view ? view->View().GetChart() : nullptr;
    };
    EXPECT_TRUE(ChartDrawsKinds(bringForward(13, false), 0, 1, true)) << "the design zones page";
    EXPECT_TRUE(ChartDrawsKinds(bringForward(14, false), 2, 5, true)) << "the user-defined page";
    EXPECT_TRUE(ChartDrawsKinds(bringForward(13, true), 0, 1, true)) << "the design zones page again";
    ASSERT_NE(view, nullptr);
    if (auto* dock = qobject_cast<QDockWidget*>(view->parentWidget())) dock->show();
    view->show();
    view->resize(900, 300);
    view->PrintView().viewport()->repaint();
    QApplication::processEvents();
    QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
    view->grab().save(DRUX_BINARY_DIR "/screenshots/reinforcement_view_design_zones.png");
    frame->SetModifiedFlag(false);
}

}  // namespace reingraphicsviewpath_test
