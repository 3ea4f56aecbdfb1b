// The scroll view of glyph trees, offscreen: Page Down and the wheel move
// the view and its bar by the state's rules.
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "graphics/Glyph.h"
#include "graphics/ReportSettings.h"
#include "graphics/qt/PrintViewWidget.h"
#include "tests/graphics/BuiltinReportSettingsScope.h"

TEST(PrintViewWidget, PageDownAndTheWheelScroll) {
    const BuiltinReportSettingsScope builtin;
    PrintViewWidget widget;
    widget.resize(400, 300);
    CGlyph root(&widget.State());
    auto* leaf = new CGlyph(&widget.State());
    leaf->SetSize(300, 5000);
    root.AddChild(leaf);
    widget.SetRoot(&root);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    widget.viewport()->repaint();  // lays the tree out
    QApplication::processEvents();
    PrintViewState& s = widget.State();
    ASSERT_GE(s.GetDocHeight(), 5000);
    EXPECT_EQ(s.GetMaxScrollY(), s.GetDocHeight() - widget.viewport()->height() + 1);
    EXPECT_EQ(widget.verticalScrollBar()->maximum(), s.GetMaxScrollY());

    widget.setFocus();
    QTest::keyClick(&widget, Qt::Key_PageDown);
    const int page = s.GetScrollY();
    EXPECT_GT(page, 0);
    EXPECT_EQ(widget.verticalScrollBar()->value(), page);

    // One notch toward the user: 200 pixels further.
    const QPoint at(50, 50);
    QWheelEvent wheel(at, widget.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget.viewport(), &wheel);
    EXPECT_EQ(s.GetScrollY(), page + 200);
    EXPECT_EQ(widget.verticalScrollBar()->value(), page + 200);

    QTest::keyClick(&widget, Qt::Key_End);
    EXPECT_EQ(s.GetScrollY(), s.GetMaxScrollY());
    QTest::keyClick(&widget, Qt::Key_Home);
    EXPECT_EQ(s.GetScrollY(), 0);
}

TEST(PrintViewWidget, OnlyTheLeftButtonSelectsAGlyph) {
    const BuiltinReportSettingsScope builtin;
    PrintViewWidget widget;
    widget.resize(400, 300);
    CGlyph root(&widget.State());
    auto* leaf = new CGlyph(&widget.State());
    leaf->SetSize(300, 200);
    root.AddChild(leaf);
    widget.SetRoot(&root);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    widget.viewport()->repaint();
    QApplication::processEvents();
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_TRUE(leaf->IsSelected());
    // The right button (the context menu's) leaves the selection as it was.
    QTest::mouseClick(widget.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_TRUE(leaf->IsSelected());
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_FALSE(leaf->IsSelected());
}

namespace print_view_pan_test {

// A view of a tall page (300 x 5000) in a 400 x 300 window: it scrolls
// down only.
struct TallPage {
    TallPage() {
        widget.resize(400, 300);
        leaf->SetSize(300, 5000);
        root.AddChild(leaf);
        widget.SetRoot(&root);
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
        widget.viewport()->repaint();
        QApplication::processEvents();
    }
    BuiltinReportSettingsScope builtin;
    PrintViewWidget widget;
    CGlyph root{&widget.State()};
    CGlyph* leaf = new CGlyph(&widget.State());
};

}  // namespace print_view_pan_test

// Middle button pressed at (200, 100), the mouse 100 pixels below: each
// step scrolls by the speed, (100 - 40) / 2 + 1 = 31 pixels, so the view
// moves down in multiples of 31 while the mouse is away; after the
// release it stays where it is.
TEST(PrintViewWidget, AMiddleButtonDragScrollsTheViewBySteps) {
    print_view_pan_test::TallPage page;
    PrintViewWidget& widget = page.widget;
    QWidget* port = widget.viewport();
    PrintViewState& s = widget.State();
    ASSERT_EQ(s.GetScrollY(), 0);
    QTest::mousePress(port, Qt::MiddleButton, {}, QPoint(200, 100));
    EXPECT_TRUE(widget.Pan().IsPanning());
    EXPECT_EQ(widget.Pan().GetMarkerBitmap(), CMyIMousePlugin::kMarkerVertical);
    QTest::mouseMove(port, QPoint(200, 200));
    QTest::qWait(150);
    const int moved = s.GetScrollY();
    EXPECT_GT(moved, 0);
    EXPECT_EQ(moved % 31, 0) << moved;
    EXPECT_EQ(s.GetScrollX(), 0);
    EXPECT_EQ(widget.verticalScrollBar()->value(), moved);
    EXPECT_EQ(widget.Pan().GetDirection(), CMyIMousePlugin::kDown);
    port->repaint();
    QTest::mouseRelease(port, Qt::MiddleButton, {}, QPoint(200, 200));
    EXPECT_FALSE(widget.Pan().IsPanning());
    const int released = s.GetScrollY();
    QTest::qWait(60);
    EXPECT_EQ(s.GetScrollY(), released);
}

TEST(PrintViewWidget, AMiddlePressHeldStillKeepsPanningUntilTheNextClick) {
    print_view_pan_test::TallPage page;
    PrintViewWidget& widget = page.widget;
    QWidget* port = widget.viewport();
    QTest::mousePress(port, Qt::MiddleButton, {}, QPoint(200, 150));
    QTest::qWait(450);  // longer than the click time of 400 ms
    QTest::mouseRelease(port, Qt::MiddleButton, {}, QPoint(200, 150));
    EXPECT_TRUE(widget.Pan().IsPanning());
    // Mouse 60 above: speed (60 - 40) / 2 + 1 = 11 pixels a step, upward;
    // first down from the top so there is room to go up.
    widget.State().ScrollToPosition(0, 1000);
    QTest::mouseMove(port, QPoint(200, 90));
    QTest::qWait(100);
    const int y = widget.State().GetScrollY();
    EXPECT_LT(y, 1000);
    EXPECT_EQ((1000 - y) % 11, 0) << y;
    QTest::mouseClick(port, Qt::LeftButton, {}, QPoint(200, 90));
    EXPECT_FALSE(widget.Pan().IsPanning());
}

TEST(PrintViewWidget, AQuickMiddleClickOrCtrlDoesNotPan) {
    print_view_pan_test::TallPage page;
    PrintViewWidget& widget = page.widget;
    QWidget* port = widget.viewport();
    QTest::mouseClick(port, Qt::MiddleButton, {}, QPoint(200, 150));
    EXPECT_FALSE(widget.Pan().IsPanning());
    QTest::mousePress(port, Qt::MiddleButton, Qt::ControlModifier, QPoint(200, 150));
    EXPECT_FALSE(widget.Pan().IsPanning());
    QTest::mouseRelease(port, Qt::MiddleButton, Qt::ControlModifier, QPoint(200, 150));
    EXPECT_EQ(widget.State().GetScrollY(), 0);
}

// A view hidden while it pans stops: no timer scrolls it out of sight.
TEST(PrintViewWidget, HidingTheViewEndsPanning) {
    print_view_pan_test::TallPage page;
    PrintViewWidget& widget = page.widget;
    QWidget* port = widget.viewport();
    QTest::mousePress(port, Qt::MiddleButton, {}, QPoint(200, 100));
    QTest::mouseMove(port, QPoint(200, 200));
    ASSERT_TRUE(widget.Pan().IsPanning());
    widget.hide();
    EXPECT_FALSE(widget.Pan().IsPanning());
    const int y = widget.State().GetScrollY();
    QTest::qWait(50);
    EXPECT_EQ(widget.State().GetScrollY(), y);
}
