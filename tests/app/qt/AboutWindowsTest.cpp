// The splash of the start and the About box of the Help menu: what they
// show, the link that opens its address only when clicked, and both on a
// screen of 1280 x 800. Screenshots go to the build folder's screenshots/.
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/AboutText.h"
#include "app/qt/AboutWindows.h"
#include "foundation/MyUtil.h"
#include "tests/app/qt/WindowSession.h"

namespace about_windows_test {

class AboutWindows : public WindowSession {
protected:
    static void Save(QWidget* w, const char* name) {
        QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
        w->grab().save(QString(DRUX_BINARY_DIR "/screenshots/") + name + ".png");
    }
    void TearDown() override {
        CStaticLink::SetOpener(nullptr);
        CSplashWnd::HideSplashScreen();
        WindowSession::TearDown();
    }
};

TEST_F(AboutWindows, TheStartShowsTheSplashUntilItsTimeOrAClick) {
    ASSERT_TRUE(TheApp().InitInstance({}));
    CSplashWnd* splash = CSplashWnd::GetInstance();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->size(), QSize(520, 317));
    Save(splash, "splash");
    EXPECT_EQ(CSplashWnd::ShowSplashScreen(window_.get()), 0);  // one at a time
    QTest::mouseClick(splash, Qt::LeftButton);
    EXPECT_EQ(CSplashWnd::GetInstance(), nullptr);
    EXPECT_EQ(CSplashWnd::ShowSplashScreen(window_.get()), 1);
    QTest::qWait(700);  // its timer hides it
    EXPECT_EQ(CSplashWnd::GetInstance(), nullptr);
}

TEST_F(AboutWindows, HelpAboutShowsTheVersionAndTheRightsAndTheLinkOpensOnlyWhenClicked) {
    ASSERT_TRUE(TheApp().InitInstance({}));
    CSplashWnd::HideSplashScreen();
    std::vector<QString> opened;
    CStaticLink::SetOpener([&opened](const QString& t) {
        opened.push_back(t);
        return true;
    });
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        seen = true;
        EXPECT_EQ(about->windowTitle().toStdString(), "About DRUX");
        EXPECT_EQ(about->VersionText().toStdString(), "DRUX ver " + CMyUtil::GetProgramVersionString(4));
        EXPECT_TRUE(about->RightsText().endsWith("2026"));
        EXPECT_LE(about->width(), 1280);
        EXPECT_LE(about->height(), 800);
        EXPECT_TRUE(opened.empty());
        Save(about, "about_box");
        QTest::mouseClick(about->MakerLink(), Qt::LeftButton);
        EXPECT_TRUE(about->MakerLink()->IsVisited());
        about->accept();
    });
    window_->OnCommand(about_text::kAboutCommand);
    EXPECT_TRUE(seen);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toStdString(), "https://drux.example.org/download");
    // The Help menu offers it.
    bool inMenu = false;
    for (QAction* a : window_->menuBar()->actions())
        if (a->menu())
            for (QAction* item : a->menu()->actions())
                if (item->text().contains("About DRUX")) inMenu = item->isEnabled();
    EXPECT_TRUE(inMenu);
}

}  // namespace about_windows_test
