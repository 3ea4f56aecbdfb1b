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
