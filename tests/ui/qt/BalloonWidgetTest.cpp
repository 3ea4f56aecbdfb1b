// The balloon help in its window, offscreen: it points at the control it
// explains and a click closes it.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ui/qt/BalloonWidget.h"

namespace balloonwidget_test {

TEST(BalloonWidget, ItsTipLiesOnTheControlAndAClickClosesIt) {
    QWidget page;
    page.setGeometry(100, 100, 400, 200);
    auto* layout = new QVBoxLayout(&page);
    auto* edit = new QLineEdit(&page);
    edit->setObjectName("3222");
    layout->addWidget(edit);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    BalloonWidget b;
    ASSERT_TRUE(b.ShowFor(edit, "Live load", "The live load on the whole floor, in kPa.",
                          balloon::kCloseOnLButtonUp | balloon::kShowCloseButton));
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(b.Balloon().GetTarget(), "3222");
    // The anchor is the bottom middle of the edit; the tail's tip is on it.
    const QPoint anchor = edit->mapToGlobal(QPoint(edit->width() / 2, edit->height()));
    EXPECT_EQ(b.Anchor(), anchor);
    const balloon::Placement& p = b.GetPlacement();
    EXPECT_EQ(b.geometry().left() + p.tail[1].x, anchor.x());
    EXPECT_EQ(b.geometry().top() + p.tail[1].y, anchor.y());
    // Upper half of the screen: the tail is on top, the body below it.
    EXPECT_EQ(p.bodyTop, 20);
    QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
    const QPixmap shot = b.grab();
    EXPECT_LE(shot.width(), 1280);
    EXPECT_LE(shot.height(), 800);
    shot.save(DRUX_BINARY_DIR "/screenshots/balloon_help.png");

    // With the close-on-release option a release anywhere closes it, even
    // one ending a press on the close button.
    const QPoint close = b.CloseButtonRect().center();
    QTest::mousePress(&b, Qt::LeftButton, Qt::NoModifier, close);
    EXPECT_TRUE(b.isVisible());
    QTest::mouseRelease(&b, Qt::LeftButton, Qt::NoModifier, QPoint(p.tail[1].x, 30));
    EXPECT_FALSE(b.isVisible());
    EXPECT_FALSE(b.Balloon().IsShown());
}

TEST(BalloonWidget, TheCloseButtonClosesABalloonThatIgnoresClicks) {
    QWidget page;
    page.setGeometry(100, 100, 300, 100);
    page.show();
    BalloonWidget b;
    ASSERT_TRUE(b.ShowFor(&page, "Note", "Body", balloon::kShowCloseButton));
    QTest::mouseClick(&b, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    EXPECT_TRUE(b.isVisible());
    // A drag from the close button that ends outside it does not close.
    QTest::mousePress(&b, Qt::LeftButton, Qt::NoModifier, b.CloseButtonRect().center());
    QTest::mouseRelease(&b, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    EXPECT_TRUE(b.isVisible());
    QTest::mouseClick(&b, Qt::LeftButton, Qt::NoModifier, b.CloseButtonRect().center());
    EXPECT_FALSE(b.isVisible());
    EXPECT_FALSE(b.ShowFor(nullptr, "T", "B", 0));
}

}  // namespace balloonwidget_test
