// The docked prestress view along the user's path: File > New > Frame, a
// post-tensioned flat plate; the prestress page opened shows the view
// beside it with the profile chart of the tendon current in the tendon
// grid, and a click on another tendon's row brings that tendon's chart.
#include <QApplication>
#include <QDockWidget>
#include <QToolBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/qt/MainWindow.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/PrestressChart.h"
#include "graphics/PrestressGraphicsView.h"
#include "graphics/qt/PrestressGraphicsViewWidget.h"
#include "graphics/qt/PrintViewWidget.h"
#include "grid/qt/GridWidget.h"
#include "input/prestress/InPrestressDataSet.h"
#include "tests/app/qt/WindowSession.h"
#include "ui/qt/ChildFrames.h"

namespace prestressgraphicsviewpath_test {

class PrestressGraphicsViewPath : public WindowSession {
protected:
    // The prestress page of a new post-tensioned flat plate, opened.
    CGridViewWidget* OpenPrestressPage() {
        CFrameDoc* frame = NewFlatPlate(true);
        EXPECT_NE(frame, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        if (!frame) return nullptr;
        TheApp().OpenViewFrame(229, 16, frame);
        QApplication::processEvents();
        CBaseChildFrame* page = GetMainFrame()->GetChildFrame(16);
        EXPECT_NE(page, nullptr);
        return page ? qobject_cast<CGridViewWidget*>(page->GetMainView()) : nullptr;
    }
    CPrestressGraphicsViewWidget* View() { return window_->findChild<CPrestressGraphicsViewWidget*>(); }
    // The tendon shown as current on the view's chart (both its tags).
    static int ShownTendon(CPrestressGraphicsViewWidget* v) {
        CPrestressChart2D* chart = v->View().GetChart();
        if (!chart) return -1;
        int number = -1, tags = 0;
        for (const TendonTag& t : chart->GetTendonTags())
            if (t.selected) {
                number = t.number;
                ++tags;
            }
        return tags == 2 ? number : -1;
    }
    short TendonOfRow(int record) {
        short tendon = 0, strip = 0;
        Frame()->GetDataSets()->GetPrestressDataSet()->GetTendonAndStrip(record, &tendon, &strip);
        return tendon;
    }
    static void ClickRow(CGridViewWidget* g, int record) {
        CGridBaseView& v = g->View();
        g->activateWindow();
        const QRect cell = g->Table()->visualRect(g->BodyIndex(v.GetHeaderRowCount() + record, v.GetHeaderColCount()));
        QTest::mouseClick(g->Table()->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
};

TEST_F(PrestressGraphicsViewPath, ThePageShowsTheCurrentTendonsChartAndFollowsTheGrid) {
    CGridViewWidget* tendons = OpenPrestressPage();
    ASSERT_NE(tendons, nullptr);
    CPrestressGraphicsViewWidget* view = View();
    ASSERT_NE(view, nullptr);
    // The view stands beside the page, not a placeholder.
    ASSERT_TRUE(view->isVisible());
    auto* dock = qobject_cast<QDockWidget*>(view->parentWidget());
    ASSERT_NE(dock, nullptr);
    EXPECT_FALSE(dock->isHidden());
    ASSERT_GE(Frame()->GetDataSets()->GetPrestressDataSet()->GetRecordCount(16, 0, nullptr), 2);
    view->PrintView().viewport()->repaint();
    QApplication::processEvents();

    ClickRow(tendons, 0);
    view->PrintView().viewport()->repaint();
    EXPECT_EQ(view->View().GetShownRow(), 0);
    EXPECT_EQ(ShownTendon(view), TendonOfRow(0));
    // Another tendon's row: its chart.
    ClickRow(tendons, 1);
    view->PrintView().viewport()->repaint();
    EXPECT_EQ(view->View().GetShownRow(), 1);
    EXPECT_EQ(ShownTendon(view), TendonOfRow(1));
    EXPECT_EQ(view->PrintView().State().GetRoot(), view->View().GetRoot());
    // The view draws: its picture is not blank.
    const QImage shot = view->PrintView().viewport()->grab().toImage();
    bool ink = false;
    for (int y = 0; y < shot.height() && !ink; y += 2)
        for (int x = 0; x < shot.width() && !ink; x += 2) ink = shot.pixelColor(x, y) != shot.pixelColor(0, 0);
    EXPECT_TRUE(ink);
}

}  // namespace prestressgraphicsviewpath_test
