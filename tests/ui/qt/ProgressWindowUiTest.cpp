// The program's "Please wait..." window as the long calculations show it:
// the bar and its percentage line follow the steps, a position past either
// end is held at it, Escape asks to stop but leaves the window open, and the
// recalculation of every tendon of a new prestressed frame shows its steps
// in it.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Ports.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/input/prestress/TendonProfTestSupport.h"
#include "ui/DlgMessage.h"
#include "ui/qt/DialogWidget.h"
#include "ui/qt/ProgressWindowUi.h"

namespace progresswindowui_test {

QProgressBar* Bar(CDialogWidget& w) { return w.findChild<QProgressBar*>(QString::number(kProgressBarId)); }
std::string Line(CDialogWidget& w) {
    auto* l = w.findChild<QLabel*>(QString::number(kProgressLineId));
    return l ? l->text().toStdString() : std::string("(no line)");
}

class ProgressWindowUiTest : public WindowSession {};

TEST_F(ProgressWindowUiTest, TheBarAndLineFollowTheStepsAndEscapeOnlyAsksToStop) {
    ProgressWindowUi ui(window_.get());
    ui.ShowProgress("Calculating, please wait ...");
    CDialogWidget* w = ui.ProgressWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle().toStdString(), "Calculating, please wait ...");
    ASSERT_NE(Bar(*w), nullptr);
    EXPECT_EQ(Bar(*w)->minimum(), 0);
    EXPECT_EQ(Bar(*w)->maximum(), 100);
    EXPECT_EQ(Bar(*w)->value(), 0);

    struct Step {
        int position;
        int bar;
        const char* line;
    };
    // The percentage is the position over the bar's upper end (100).
    const Step steps[] = {{40, 40, "40% finished"}, {150, 100, "100% finished"}, {-5, 0, "0% finished"},
                          {5, 5, "5% finished"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.position);
        ui.SetProgress(s.position, "");
        EXPECT_EQ(Bar(*w)->value(), s.bar);
        EXPECT_EQ(Line(*w), s.line);
    }
    ui.SetProgress(40, "");
    QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
    const QPixmap shot = w->grab();
    EXPECT_LE(shot.width(), 1280);
    EXPECT_LE(shot.height(), 800);
    shot.save(DRUX_BINARY_DIR "/screenshots/progress_window_steps.png");

    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(ui.Progress()->IsCancelRequested());
    EXPECT_TRUE(w->isVisible());
    ui.EndProgress();
    EXPECT_EQ(ui.ProgressWindow(), nullptr);
}

TEST_F(ProgressWindowUiTest, RecalculatingEveryTendonOfANewFrameShowsItsSteps) {
    ASSERT_TRUE(Start());
    bool shown = false;
    CDialogWidget::SetShownHook([&shown](CDialogWidget& dialog) {
        shown = true;
        QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    // File > New > Frame, OK in the New Frame dialog.
    window_->OnCommand(12771);
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_TRUE(shown);
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    sets.GetGeneralDataSet()->prestressed = 'Y';
    sets.GetGeneralDataSet()->numOfStrips = 1;
    sets.RebuildModels(0);
    tendontest::TendonFrame f(&sets, 1);
    for (int i = 0; i < 3; ++i) f.AddTendon(1, {tendontest::MiddleParabola()});

    ProgressWindowUi ui(window_.get());
    plat::UiPort* before = &plat::Ui();
    plat::SetUi(&ui);
    std::vector<int> bars;
    std::vector<std::string> lines, titles;
    ui.SetStepHook([&](CDialogWidget& w) {
        bars.push_back(Bar(w) ? Bar(w)->value() : -1);
        lines.push_back(Line(w));
        titles.push_back(w.windowTitle().toStdString());
    });
    // Each tendon takes 1.5 s on this clock: three of them are estimated at
    // 4.5 s from the first, more than the 4 s after which the window shows.
    double now = 0.0;
    f.Prestress().progressClock = [&now]() {
        const double t = now;
        now += 1.5;
        return t;
    };
    f.Prestress().RecalculateAllTendons();
    f.Prestress().progressClock = nullptr;
    plat::SetUi(before);

    EXPECT_EQ(bars, (std::vector<int>{33, 66, 100}));
    EXPECT_EQ(lines, (std::vector<std::string>{"33% finished", "66% finished", "100% finished"}));
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "Calculating, please wait ...");
    // Closed when the work is done.
    EXPECT_EQ(ui.ProgressWindow(), nullptr);
}

}  // namespace progresswindowui_test
