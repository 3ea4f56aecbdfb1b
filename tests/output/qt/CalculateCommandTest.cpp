// Calculate as a user gives it: a three-span frame of 6 m spans made through
// File > New > Frame with a live load of 10 kN/m on every span is saved and
// the program quits; a second process of the program opens the file and
// the window's Calculate command (33062) runs the frame analysis. Without
// its stand-ins (the calculation points and the member table, which later
// calculations fill) the analysis says so and the program goes on; with
// them it gives the continuous beam's moments and reactions.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/qt/MainWindow.h"
#include "document/DocumentPorts.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/output/FrameAnalysisFixture.h"
#include "tests/support/SecondRun.h"

namespace {


constexpr const char* kSettingsVar = "DRUX_CALCULATE_RUN_SETTINGS";
constexpr const char* kFileVar = "DRUX_CALCULATE_RUN_FILE";


class CalculateCommand : public WindowSession {
protected:
    std::string SettingsFile() const override {
        const char* settings = std::getenv(kSettingsVar);
        return settings && *settings ? settings : folder_ + "settings.ini";
    }
};

bool Near(double actual, double expected) { return std::fabs(actual - expected) <= 1e-4 * std::max(1.0, std::fabs(expected)); }

}  // namespace

TEST_F(CalculateCommand, ANewFrameSavedAndOpenedInTheNextRunIsCalculated) {
    ASSERT_TRUE(Start());
    bool shown = false;
    CDialogWidget::SetShownHook([&shown](CDialogWidget& w) {
        shown = true;
        TypeOneWaySlab(w, {"3", "6000", "0", "0", "10"});
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    window_->OnCommand(12771);  // File > New > Frame
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_TRUE(shown);
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_EQ(doc->GetDataSets()->GetSpansDataSet()->numOfSpans, 3);

    // File > Save As, and quit.
    std::string path;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit("beam.kpf", path));

    const secondrun::Result second =
        secondrun::Run("CalculateCommand.DISABLED_SecondRunCalculatesTheFrame",
                       {{kSettingsVar, plat::Settings::Instance().Path()}, {kFileVar, path}});
    ASSERT_TRUE(second.Passed()) << second.output;
}

// The second run of the test above: a fresh process opening the saved file.
TEST_F(CalculateCommand, DISABLED_SecondRunCalculatesTheFrame) {
    CFrameDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenMostRecent(std::getenv(kFileVar), doc));
    OutFrame* frame = doc->GetOutFrame();
    ASSERT_NE(frame, nullptr);
    InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
    int live = 0;
    for (int c = 1; c <= loads->numOfLoadCases; ++c)
        if (loads->loadCaseInfo.Get(c).loadType == InLoadsDataSet::kLiveLoad) live = c;
    ASSERT_GT(live, 0);

    // Without its stand-ins the frame cannot be analysed yet: the item is
    // not calculated, the message window says why, the program goes on.
    ClickCalculate();
    EXPECT_FALSE(frame->IsCalculated());
    EXPECT_FALSE(doc->IsResultsValid());
    ASSERT_EQ(doc->GetOutputErrorList()->GetCount(), 1);
    EXPECT_EQ(doc->GetOutputErrorList()->GetAt(0)->msgId, 76400);
    EXPECT_EQ(Frame(), doc);

    // The calculation points at every tenth of each span and the member
    // table of the beam, as their calculations will fill them.
    frameanalysis::FillPoints(doc);
    frame->stripMemberTables.assign(static_cast<size_t>(frame->StripCount()), frameanalysis::MemberTable(doc, 10));
    ClickCalculate();
    ASSERT_TRUE(frame->IsCalculated()) << doc->GetOutputErrorList()->GetCount();
    EXPECT_TRUE(doc->IsResultsValid());
    EXPECT_EQ(doc->GetOutputErrorList()->GetCount(), 0);
    using frameanalysis::PointAt;
    EXPECT_TRUE(Near(frame->loadCasePointActions.Get(live, 0, 0, PointAt(1, 10)).moment, -36.0))
        << frame->loadCasePointActions.Get(live, 0, 0, PointAt(1, 10)).moment;
    EXPECT_TRUE(Near(frame->loadCasePointActions.Get(live, 0, 0, PointAt(3, 0)).moment, -36.0));
    const double reactions[] = {24.0, 66.0, 66.0, 24.0};
    for (int k = 1; k <= 4; ++k) {
        const SupportActions& s = frame->loadCaseSupportActions.Get(live, 0, k);
        EXPECT_TRUE(Near(s.reaction + s.value3, reactions[k - 1])) << k << ": " << s.reaction + s.value3;
    }
    EXPECT_EQ(GetMainFrame()->OnCalculate(), true);
}
