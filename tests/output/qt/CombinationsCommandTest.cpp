// The load combinations as a user reaches them: frame C0 (three spans of
// 6 m on knife-edge supports, 10 kN/m initial and 5 kN/m extra dead load)
// made through File > New > Frame, given an ultimate combination, saved; a second process opens
// the file and the window's Calculate command (33062) analyses and
// combines it. A transfer combination holding a moment/shear envelope case
// leaves the frame analysis not calculated, with the reason in the message
// window.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/MessageView.h"
#include "app/qt/MainWindow.h"
#include "document/DocumentPorts.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/output/FrameAnalysisFixture.h"
#include "tests/support/SecondRun.h"

namespace {


constexpr const char* kComboSettingsVar = "DRUX_COMBINATIONS_RUN_SETTINGS";
constexpr const char* kComboFileVar = "DRUX_COMBINATIONS_RUN_FILE";

class CombinationsCommand : public WindowSession {
protected:
    std::string SettingsFile() const override {
        const char* settings = std::getenv(kComboSettingsVar);
        return settings && *settings ? settings : folder_ + "settings.ini";
    }
    static std::string MessageText() {
        auto* view = dynamic_cast<CMessageView*>(DocWindow().GetDockView(CMessageView::kViewId));
        return view ? view->GetText() : std::string();
    }
};

int ComboCaseOfType(InLoadsDataSet* loads, short type) {
    for (int c = 1; c <= loads->numOfLoadCases; ++c)
        if (loads->loadCaseInfo.Get(c).loadType == type) return c;
    return 0;
}

bool ComboNear(double actual, double expected) { return std::fabs(actual - expected) <= 0.02; }

}  // namespace

TEST_F(CombinationsCommand, FrameC0SavedAndOpenedInTheNextRunIsCombined) {
    ASSERT_TRUE(Start());
    bool shown = false;
    CDialogWidget::SetShownHook([&shown](CDialogWidget& w) {
        shown = true;
        TypeOneWaySlab(w, {"3", "6000", "10", "5", "5"});
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    window_->OnCommand(12771);  // File > New > Frame
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_TRUE(shown);
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();

    // The one ultimate combination of frame C0, 1.2 x Initial Dead Load +
    // 1.5 x Extra Dead Load, the other combination tables emptied.
    InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
    const int initial = ComboCaseOfType(loads, InLoadsDataSet::kInitialDead);
    const int extra = ComboCaseOfType(loads, InLoadsDataSet::kExtraDead);
    ASSERT_GT(initial, 0);
    ASSERT_GT(extra, 0);
    for (int kind = InLoadsDataSet::kUltimate; kind <= InLoadsDataSet::kCharacteristic; ++kind) {
        loads->ComboFactors(kind).FillDefault();
        loads->combinationCount.At(kind) = 0;
    }
    loads->combinationCount.At(InLoadsDataSet::kUltimate) = 1;
    loads->ultimateComboFactor.At(1, initial + 2) = 1.2f;
    loads->ultimateComboFactor.At(1, extra + 2) = 1.5f;
    doc->GetDataSets()->GetGeneralDataSet()->patternLiveLoad = 'N';
    doc->SetModifiedFlag(true);

    std::string path;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit("c0.kpf", path));

    const secondrun::Result second =
        secondrun::Run("CombinationsCommand.DISABLED_SecondRunCombinesTheFrame",
                       {{kComboSettingsVar, plat::Settings::Instance().Path()}, {kComboFileVar, path}});
    ASSERT_TRUE(second.Passed()) << second.output;
}

// The second run of the test above: a fresh process opening the saved file.
TEST_F(CombinationsCommand, DISABLED_SecondRunCombinesTheFrame) {
    CFrameDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenMostRecent(std::getenv(kComboFileVar), doc));
    OutFrame* frame = doc->GetOutFrame();
    ASSERT_NE(frame, nullptr);
    InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
    ASSERT_EQ(loads->combinationCount.Get(InLoadsDataSet::kUltimate), 1);
    const int extra = ComboCaseOfType(loads, InLoadsDataSet::kExtraDead);
    ASSERT_NEAR(loads->ultimateComboFactor.Get(1, extra + 2), 1.5f, 1e-6);

    // Calculate lays out the points and analyses and combines the frame.
    ClickCalculate();
    ASSERT_TRUE(frame->IsCalculated()) << MessageText();
    EXPECT_TRUE(doc->IsResultsValid());
    // The hogging of 1.2 x 10 + 1.5 x 5 = 19.5 kN/m over the inner supports
    // (wl2/10 = 70.2 kNm there), at the points 1 mm beside them by statics.
    OutXLocation* xloc = doc->GetOutXLocation();
    InSpansDataSet* spans = doc->GetDataSets()->GetSpansDataSet();
    const int beforeB = xloc->spanPoints.Get(1, spanpoints::kLastPoint);
    const int afterC = xloc->spanPoints.Get(3, spanpoints::kFirstPoint);
    const float uB = xloc->points.Get(beforeB, 0) - spans->spanPosition.Get(1, 1);
    const float uC = spans->spanPosition.Get(3, 2) - xloc->points.Get(afterC, 0);
    ASSERT_NEAR(uB, 5999.0f, 0.01f);
    ASSERT_NEAR(uC, 5999.0f, 0.01f);
    for (const auto& [p, u] : {std::pair{beforeB, uB}, std::pair{afterC, uC}})
        for (int slot = 0; slot <= 1; ++slot)
            EXPECT_TRUE(ComboNear(frame->ultimatePointEnvelope.Get(0, p, slot).moment,
                                  frameanalysis::EndSpanMoment(19.5, 6000.0, u)))
                << p << " " << slot << ": " << frame->ultimatePointEnvelope.Get(0, p, slot).moment;
    EXPECT_TRUE(ComboNear(frame->ultimateSupportEnvelope.Get(2, 0).reaction, 128.7))
        << frame->ultimateSupportEnvelope.Get(2, 0).reaction;

    // The Extra Dead Load made a moment/shear envelope and held by a
    // transfer combination: the run stops, and the message window says why.
    loads->loadCaseInfo.At(extra).loadDefinition = 2;
    loads->combinationCount.At(InLoadsDataSet::kTransfer) = 1;
    loads->transferComboFactor.At(1, extra + 1) = 1.0f;
    doc->SetModifiedFlag(true);  // as the load pages mark an edit
    ClickCalculate();
    EXPECT_FALSE(frame->IsCalculated());
    EXPECT_FALSE(doc->IsResultsValid());
    bool found = false;
    for (int i = 0; i < doc->GetOutputErrorList()->GetCount(); ++i)
        found = found || doc->GetOutputErrorList()->GetAt(i)->msgId == 14993;
    EXPECT_TRUE(found);
    EXPECT_NE(MessageText().find("includes load case " + std::to_string(extra) + " which is a moment envelope"),
              std::string::npos)
        << MessageText();
    // The last line says the run stopped at its fifth step, the
    // combinations (after the points, the properties and the strip's
    // stiffness analysis and load cases).
    const std::string last = LastMessageLine();
    EXPECT_EQ(last.rfind("The calculation stopped after 5 steps (", 0), 0u) << last;
    EXPECT_NE(last.find(" s): the messages above say why."), std::string::npos) << last;
    EXPECT_EQ(Frame(), doc);
}
