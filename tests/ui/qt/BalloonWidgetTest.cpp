// The balloon help in its window, offscreen: it points at the control it
// explains and a click closes it.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/qt/BalloonWidget.h"

namespace balloonwidget_test {

// The balloon fades out over 200 ms before it is hidden: true once hidden
// within two seconds.
bool HiddenSoon(const BalloonWidget& b) {
    for (int i = 0; i < 200 && b.isVisible(); ++i) QTest::qWait(10);
    return !b.isVisible();
}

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
    EXPECT_TRUE(HiddenSoon(b));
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
    EXPECT_TRUE(HiddenSoon(b));
    EXPECT_FALSE(b.ShowFor(nullptr, "T", "B", 0));
}

// It fades in over 200 ms unless the options switch fading off.
TEST(BalloonWidget, ItFadesInUnlessFadingIsOff) {
    QWidget page;
    page.setGeometry(100, 100, 300, 100);
    page.show();
    BalloonWidget fading;
    ASSERT_TRUE(fading.ShowFor(&page, "Note", "Body", balloon::kShowCloseButton));
    EXPECT_LT(fading.windowOpacity(), 1.0);
    // Opaque once the blend has run (waited for, up to two seconds).
    for (int i = 0; i < 200 && fading.windowOpacity() < 1.0; ++i) QTest::qWait(10);
    EXPECT_DOUBLE_EQ(fading.windowOpacity(), 1.0);

    BalloonWidget plain;
    ASSERT_TRUE(plain.ShowFor(&page, "Note", "Body", balloon::kDisableFadeIn | balloon::kDisableFadeOut |
                                                         balloon::kCloseOnKeyPress));
    EXPECT_DOUBLE_EQ(plain.windowOpacity(), 1.0);
    // Without the fade out it is hidden at once.
    QTest::keyClick(&page, Qt::Key_A);
    EXPECT_FALSE(plain.isVisible());
}

// While shown it watches the program's input: a key typed into the page it
// explains, or a click elsewhere, closes it as its options say; a click on
// its body opens its link and closes it; it follows the page's window.
TEST(BalloonWidget, ItWatchesTheProgramsInputOpensItsLinkAndFollowsItsWindow) {
    QWidget page;
    page.setGeometry(100, 100, 400, 200);
    auto* layout = new QVBoxLayout(&page);
    auto* edit = new QLineEdit(&page);
    layout->addWidget(edit);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const unsigned quiet = balloon::kDisableFadeIn | balloon::kDisableFadeOut;

    BalloonWidget b;
    // A key typed into the edit closes a balloon that closes on a key.
    ASSERT_TRUE(b.ShowFor(edit, "Live load", "In kPa.", quiet | balloon::kCloseOnKeyPress));
    QTest::keyClick(edit, Qt::Key_5);
    EXPECT_FALSE(b.Balloon().IsShown());
    EXPECT_FALSE(b.isVisible());
    // Without that option the key leaves it shown; a right click on the page
    // closes one that closes on a right button down.
    ASSERT_TRUE(b.ShowFor(edit, "Live load", "In kPa.", quiet | balloon::kCloseOnRButtonDown));
    QTest::keyClick(edit, Qt::Key_6);
    EXPECT_TRUE(b.Balloon().IsShown());
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_TRUE(b.Balloon().IsShown());
    QTest::mousePress(edit, Qt::RightButton);
    EXPECT_FALSE(b.Balloon().IsShown());
    QTest::mouseRelease(edit, Qt::RightButton);

    // The window moves 50 to the right and 30 down: the tail's tip follows.
    ASSERT_TRUE(b.ShowFor(edit, "Live load", "In kPa.", quiet | balloon::kShowCloseButton));
    const QPoint before = b.Anchor();
    page.move(page.pos() + QPoint(50, 30));
    QApplication::processEvents();
    const QPoint anchor = edit->mapToGlobal(QPoint(edit->width() / 2, edit->height()));
    EXPECT_EQ(b.Anchor(), anchor);
    EXPECT_NE(b.Anchor(), before);
    EXPECT_EQ(b.geometry().left() + b.GetPlacement().tail[1].x, anchor.x());
    EXPECT_EQ(b.geometry().top() + b.GetPlacement().tail[1].y, anchor.y());

    // A click on the body opens the link target and closes the balloon.
    std::vector<std::string> opened;
    BalloonWidget::SetLinkOpener([&opened](const std::string& link) { opened.push_back(link); });
    ASSERT_TRUE(b.ShowFor(edit, "Update", "A new version is there.", quiet | balloon::kShowCloseButton, 0,
                          QPoint(-1, -1), "https://example.invalid/download"));
    const QPoint body(b.width() / 2, b.GetPlacement().bodyBottom - 12);
    QTest::mouseClick(&b, Qt::LeftButton, Qt::NoModifier, body);
    BalloonWidget::SetLinkOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.invalid/download"}));
    EXPECT_FALSE(b.Balloon().IsShown());
}

}  // namespace balloonwidget_test
