// Calculate as a user gives it: a three-span frame of 6 m spans made through
// File > New > Frame with a live load of 10 kN/m on every span is saved and
// the program quits; a second process of the program opens the file and
// the window's Calculate command (33062) lays out the calculation points
// from the frame's input and runs the frame analysis on the strip model
// built from them: the continuous beam's moments and reactions.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/qt/MainWindow.h"
#include "app/qt/PanelTree.h"
#include "document/DocumentPorts.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "platform/Files.h"
#include "reports/ReportProvider.h"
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
    // The program started, File > New > Frame with the dialog filled in by
    // `type` and OK clicked: the frame it made (null when none).
    CFrameDoc* NewFrameTypedAs(const std::function<void(CDialogWidget&)>& type) {
        EXPECT_TRUE(Start());
        bool shown = false;
        CDialogWidget::SetShownHook([&](CDialogWidget& w) {
            shown = true;
            type(w);
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
        });
        window_->OnCommand(12771);  // File > New > Frame
        CDialogWidget::SetShownHook(nullptr);
        EXPECT_TRUE(shown);
        return Frame();
    }
    // File > Save As under `name`, the program quit, and `test` run by a
    // second process that opens the file.
    void SaveAndRunInTheNextProcess(const std::string& name, const std::string& test) {
        std::string path;
        ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(name, path));
        const secondrun::Result second =
            secondrun::Run(test, {{kSettingsVar, plat::Settings::Instance().Path()}, {kFileVar, path}});
        ASSERT_TRUE(second.Passed()) << second.output;
    }
};

bool Near(double actual, double expected) { return std::fabs(actual - expected) <= 1e-4 * std::max(1.0, std::fabs(expected)); }

}  // namespace

TEST_F(CalculateCommand, ANewFrameSavedAndOpenedInTheNextRunIsCalculated) {
    CFrameDoc* doc = NewFrameTypedAs([](CDialogWidget& w) { TypeOneWaySlab(w, {"3", "6000", "0", "0", "10"}); });
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_EQ(doc->GetDataSets()->GetSpansDataSet()->numOfSpans, 3);
    SaveAndRunInTheNextProcess("beam.kpf", "CalculateCommand.DISABLED_SecondRunCalculatesTheFrame");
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

    // The output tree greys the reports the frame has not calculated yet.
    auto* outputTree = window_->findChild<PanelTree*>("OutputTree");
    ASSERT_NE(outputTree, nullptr);
    outputTree->Show(doc->GetOutputTreeDoc());
    CTreeDoc* outputModel = doc->GetOutputTreeDoc();
    const int properties = outputModel->FindItemByLabel(21727);  // "Frame Properties"
    ASSERT_GE(properties, 0);
    EXPECT_EQ(outputModel->GetColour(properties), kTreeColourNoOutput);

    // Calculate lays out the calculation points from the frame's own input
    // and analyses the beam on the strip model built from them.
    ClickCalculate();
    // The output tree shows at once the reports the run gave.
    EXPECT_NE(outputModel->GetColour(properties), kTreeColourNoOutput);
    ASSERT_TRUE(frame->IsCalculated()) << doc->GetOutputErrorList()->GetCount();
    // The message window says how the run went, though nothing went wrong.
    EXPECT_TRUE(GetMainFrame()->GetWindow()->IsMessageWindowVisible());
    EXPECT_TRUE(doc->IsResultsValid());
    EXPECT_EQ(doc->GetOutputErrorList()->GetCount(), 0);
    EXPECT_EQ(Frame(), doc);
    OutXLocation* xloc = doc->GetOutXLocation();
    ASSERT_TRUE(xloc->IsCalculated());
    InSpansDataSet* spans = doc->GetDataSets()->GetSpansDataSet();
    ASSERT_EQ(frame->stripMemberTables.size(), 1u);
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(frame->stripMemberTables[0].spanRows[static_cast<size_t>(s)].size(),
                  static_cast<size_t>(xloc->spanPoints.Get(s, spanpoints::kLastDesignPoint) -
                                      xloc->spanPoints.Get(s, spanpoints::kFirstDesignPoint) + 1))
            << s;
    // The hogging wl2/10 over the inner supports, at the points beside
    // them (1 mm inside the spans) by statics.
    const int beforeB = xloc->spanPoints.Get(1, spanpoints::kLastPoint);
    const int afterC = xloc->spanPoints.Get(3, spanpoints::kFirstPoint);
    const float uB = xloc->points.Get(beforeB, 0) - spans->spanPosition.Get(1, 1);
    const float uC = spans->spanPosition.Get(3, 2) - xloc->points.Get(afterC, 0);
    EXPECT_NEAR(uB, 5999.0f, 0.01f);
    EXPECT_NEAR(uC, 5999.0f, 0.01f);
    const double mB = frameanalysis::EndSpanMoment(10.0, 6000.0, uB), mC = frameanalysis::EndSpanMoment(10.0, 6000.0, uC);
    EXPECT_TRUE(Near(frame->loadCasePointActions.Get(live, 0, 0, beforeB).moment, mB))
        << frame->loadCasePointActions.Get(live, 0, 0, beforeB).moment << " " << mB;
    EXPECT_TRUE(Near(frame->loadCasePointActions.Get(live, 0, 0, afterC).moment, mC))
        << frame->loadCasePointActions.Get(live, 0, 0, afterC).moment << " " << mC;
    const double reactions[] = {24.0, 66.0, 66.0, 24.0};
    for (int k = 1; k <= 4; ++k) {
        const SupportActions& s = frame->loadCaseSupportActions.Get(live, 0, k);
        EXPECT_TRUE(Near(s.reaction + s.value3, reactions[k - 1])) << k << ": " << s.reaction + s.value3;
    }
    EXPECT_EQ(GetMainFrame()->OnCalculate(), true);
}

// A post-tensioned plate designed in column and middle strips cannot be a
// beam: the general data page refuses the member type, and a frame that has
// it all the same (made in code, or a file written so) is refused by
// Calculate with the general data's own message. The frame is made by New
// Frame, given the beams and the member type in code, saved and opened by a
// second process; its Calculate checks the general data first and analyses
// nothing.
TEST_F(CalculateCommand, APostTensionedTwoStripBeamIsRefusedByTheGeneralDataCheck) {
    CFrameDoc* doc = NewFrameTypedAs([](CDialogWidget& w) { TypeFlatPlate(w, true); });
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    FrameDataSets* sets = doc->GetDataSets();
    InGeneralDataSet* general = sets->GetGeneralDataSet();
    ASSERT_EQ(general->prestressed, 'Y');
    ASSERT_EQ(general->numOfStrips, -2);
    // As New Frame made it, the frame calculates.
    ClickCalculate();
    ASSERT_TRUE(doc->IsResultsValid());
    // The grid does not take Beam for this frame.
    general->memberType = 1;
    EXPECT_FALSE(general->IsCellValueValid(0, 7, 0, 0, nullptr));
    // Given in code, with beams 600 deep and 400 wide.
    InBeamsDataSet* beams = sets->GetBeamsDataSet();
    InSpansDataSet* spans = sets->GetSpansDataSet();
    for (short s = 1; s <= spans->numOfSpans; ++s) {
        beams->beamDepth.At(s) = 600.0f;
        beams->beamWidthTop.At(s) = 400.0f;
        beams->beamWidthBottom.At(s) = 400.0f;
    }
    doc->SetModifiedFlag(true);
    SaveAndRunInTheNextProcess("ptbeam.kpf", "CalculateCommand.DISABLED_SecondRunRefusesThePostTensionedBeam");
}

TEST_F(CalculateCommand, DISABLED_SecondRunRefusesThePostTensionedBeam) {
    CFrameDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenMostRecent(std::getenv(kFileVar), doc));
    FrameDataSets* sets = doc->GetDataSets();
    ASSERT_EQ(sets->GetGeneralDataSet()->memberType, 1);
    ASSERT_EQ(sets->GetGeneralDataSet()->numOfStrips, -2);
    const int inputMessages = sets->GetErrorCount();
    ClickCalculate();
    EXPECT_FALSE(doc->IsResultsValid());
    EXPECT_FALSE(doc->GetOutFrame()->IsCalculated());
    EXPECT_FALSE(GetMainFrame()->OnCalculate());
    // The general data's message, pointing at the member type's row, among
    // the run's messages; the input messages are left as they were.
    CErrorList* messages = doc->GetOutputErrorList();
    ASSERT_EQ(messages->GetCount(), 1);
    const CError* e = messages->GetAt(0);
    EXPECT_EQ(e->msgId, 15007);
    EXPECT_EQ(e->isWarning, 0);
    EXPECT_EQ(e->gridId, 0);
    EXPECT_EQ(e->record, 7);
    EXPECT_EQ(sets->GetErrorCount(), inputMessages);
    // The message window shows why.
    EXPECT_TRUE(GetMainFrame()->GetWindow()->IsMessageWindowVisible());
    const std::vector<std::string> lines = GetMainFrame()->GetWindow()->GetMessageLines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               return l.find("Prestressed beam cannot be 2-WAY") != std::string::npos;
                           }),
              lines.end())
        << lines.size();
}
