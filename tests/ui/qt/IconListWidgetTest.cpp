// The icon list in its window, offscreen: a click on another item's label
// selects it and tells the caller once; the selected item's frame is drawn
// pressed in (dark at its top left), the others flat in the list's
// background; the labels staying the same keeps the selection.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <vector>

#include "ui/qt/IconListWidget.h"

namespace iconlistwidget_test {

TEST(IconListWidget, AClickSelectsAnotherItemAndItsFrameIsDrawnPressedIn) {
    std::vector<int> told;
    IconListWidget list(nullptr, [&told](int row) { told.push_back(row); });
    list.resize(160, 300);
    // Each item with a picture (a square outline and one dot): only a
    // pictured item has an icon frame.
    IconDrawing square;
    square.maxX = square.maxY = 10.0;
    square.lines = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}};
    square.dots = {{5, 5}};
    list.SetItems({"Number of Bars", "Spacing of Bars", "General Bar"}, {}, {square, square, square});
    list.show();
    QApplication::processEvents();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.Model().GetSelectedItem(), 0);

    // The label of item 2: below its icon's frame, inside its item.
    const QRect item2 = list.visualItemRect(list.item(2));
    const DeviceRect frame2 = list.Placement(2).frame;
    const QPoint onLabel(item2.center().x(), frame2.bottom + 4);
    ASSERT_TRUE(item2.contains(onLabel));
    int hit = -1;
    EXPECT_EQ(list.HitFlags(onLabel, &hit), CMyShortcutListCtrl::kOnLabel);
    EXPECT_EQ(hit, 2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, onLabel);
    QApplication::processEvents();
    EXPECT_EQ(told, (std::vector<int>{2}));
    EXPECT_EQ(list.Model().GetSelectedItem(), 2);
    // A second click on it selects nothing new.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, onLabel);
    EXPECT_EQ(told.size(), 1u);

    // The picture: item 2's frame dark at its top left (sunken), item 0's
    // in the background colour (flat: neither selected, hot nor held).
    QTest::mouseMove(list.viewport(), QPoint(2, list.viewport()->height() - 2));
    QApplication::processEvents();
    const QImage shot = list.viewport()->grab().toImage();
    const QColor back = list.palette().color(QPalette::Base);
    EXPECT_EQ(shot.pixelColor(frame2.left, frame2.top), QColor(0, 0, 0));
    const DeviceRect frame0 = list.Placement(0).frame;
    EXPECT_EQ(shot.pixelColor(frame0.left, frame0.top), back);
    // The selected item's icon frame is centred across its item:
    // left = width / 2 - 32 / 2, less 1 for the frame.
    EXPECT_EQ(frame2.left, item2.width() / 2 - 16 - 1);

    // The same labels again keep the selection; new labels start afresh.
    list.SetItems({"Number of Bars", "Spacing of Bars", "General Bar"});
    EXPECT_EQ(list.Model().GetSelectedItem(), 2);
    list.SetItems({"Continuous"});
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.Model().GetSelectedItem(), 0);
    // Selected but without a picture: no icon frame where it would be.
    QApplication::processEvents();
    const QImage bare = list.viewport()->grab().toImage();
    const DeviceRect frameBare = list.Placement(0).frame;
    EXPECT_EQ(bare.pixelColor(frameBare.left, frameBare.top), back);
    EXPECT_EQ(bare.pixelColor(frameBare.left + 5, frameBare.top), back);
    QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
    list.grab().save(DRUX_BINARY_DIR "/screenshots/icon_list.png");
}

}  // namespace iconlistwidget_test
