// Calculate as a user gives it: a three-span frame of 6 m spans made through
// File > New > Frame with a live load of 10 kN/m on every span is saved and
// the program quits; a second process of the program opens the file and
// the window's Calculate command (33062) lays out the calculation points
// from the frame's input and runs the frame analysis on the strip model
// built from them: the continuous beam's moments and reactions.
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "design/OutFramedes.h"
#include "app/MainFrame.h"
#include "app/MessageView.h"
#include "app/qt/MainWindow.h"
#include "app/qt/MessageViewWidget.h"
#include "app/qt/PanelTree.h"
#include "document/DocumentPorts.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/qt/QtPrinting.h"
#include "grid/GridBaseView.h"
#include "grid/qt/GridWidget.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/OutputDataItem.h"
#include "output/SpanPointColumns.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "reports/ReportProvider.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "platform/StepProgress.h"
#include "platform/StringTable.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/app/qt/PagePathSession.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/output/FrameAnalysisFixture.h"
#include "tests/support/SecondRun.h"
#include "ui/DlgMessage.h"
#include "ui/qt/ChildFrames.h"
#include "ui/qt/DialogWidget.h"
#include "ui/qt/ProgressWindowUi.h"
#include "tests/support/DesignFindings.h"

namespace {


constexpr const char* kSettingsVar = "DRUX_CALCULATE_RUN_SETTINGS";
constexpr const char* kFileVar = "DRUX_CALCULATE_RUN_FILE";
constexpr const char* kPdfVar = "DRUX_CALCULATE_RUN_PDF";
// The design data page's grid, the row of the distance of the critical
// shear section (in effective depths), and the input check's message for a
// distance beyond 5 of them.
constexpr int kDesignGrid = 15;
constexpr int kCriticalSectionRow = 12;
constexpr int kCriticalSectionMessage = 33811;


class CalculateCommand : public PagePathSession {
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
    // A number typed into the design data page's distance of the critical
    // shear section, as the grid takes it.
    static void TypeCriticalSectionDistance(CFrameDoc* doc, float value) {
        InDesignDataSet* design = doc->GetDataSets()->GetDesignDataSet();
        ASSERT_NE(design, nullptr);
        CellValueRef v;
        ASSERT_TRUE(design->GetCellValuePointer(v, 0, kCriticalSectionRow, kDesignGrid, 0, nullptr));
        ASSERT_NE(v.AsFloat(), nullptr);
        *v.AsFloat() = value;
        ASSERT_TRUE(design->IsCellValueValid(0, kCriticalSectionRow, kDesignGrid, 0, nullptr));
        design->OnCellValueChanged(0, kCriticalSectionRow, 0, kDesignGrid, 0, nullptr);
    }
    // The input message of a too distant critical shear section, as the
    // frame holds it (-1 when none), and its line in the message window.
    static int RefusalOf(CFrameDoc* doc) {
        FrameDataSets* sets = doc->GetDataSets();
        for (int i = 0; i < sets->GetErrorCount(); ++i) {
            const CError* e = sets->GetError(i);
            if (e->msgId == kCriticalSectionMessage && e->isWarning == 0 && e->gridId == kDesignGrid &&
                e->record == kCriticalSectionRow)
                return i;
        }
        return -1;
    }
    // What a refused Calculate leaves: nothing calculated, no results'
    // messages, the input message at its line of the message window.
    void ExpectRefused(CFrameDoc* doc) {
        EXPECT_FALSE(doc->IsResultsValid());
        EXPECT_FALSE(doc->GetOutXLocation()->IsCalculated());
        EXPECT_FALSE(doc->GetOutFrame()->IsCalculated());
        EXPECT_EQ(doc->GetOutputErrorList()->GetCount(), 0);
        const int line = RefusalOf(doc);
        ASSERT_GE(line, 0);
        EXPECT_TRUE(GetMainFrame()->GetWindow()->IsMessageWindowVisible());
        const std::vector<std::string> lines = GetMainFrame()->GetWindow()->GetMessageLines();
        ASSERT_LT(static_cast<size_t>(line), lines.size());
        EXPECT_EQ(lines[static_cast<size_t>(line)], doc->GetDataSets()->GetError(line)->GetText());
        // The last line says that nothing was calculated, and why.
        EXPECT_EQ(LastMessageLine(), LoadStr(84630));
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

// The messages of a run that went right: none but the design's findings
// about the frame (deflection limits, punching that fails or needs ties).
static void ExpectOnlyDesignFindings(const CErrorList& messages) {
    for (int i = 0; i < messages.GetCount(); ++i) {
        const CError* e = messages.GetAt(i);
        EXPECT_TRUE(IsDesignFinding(*e)) << e->GetText();
    }
}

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
    // Nothing went wrong: the only messages are the deflection check's
    // warnings (a 200 slab of 6000 spans under 10 kPa exceeds the design
    // data's span/deflection ratios 500 and 250).
    for (int i = 0; i < doc->GetOutputErrorList()->GetCount(); ++i) {
        const CError* e = doc->GetOutputErrorList()->GetAt(i);
        EXPECT_TRUE(IsDesignFinding(*e)) << e->GetText();
    }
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
// Calculate's input check with the general data's own message. The frame
// is made by New Frame, given the beams and the member type in code, saved
// and opened by a second process; its Calculate checks the input first and
// analyses nothing.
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
    ClickCalculate();
    EXPECT_FALSE(doc->IsResultsValid());
    EXPECT_FALSE(doc->GetOutFrame()->IsCalculated());
    EXPECT_FALSE(GetMainFrame()->OnCalculate());
    // The general data's message, pointing at the member type's row, among
    // the input check's messages; nothing was calculated.
    EXPECT_EQ(doc->GetOutputErrorList()->GetCount(), 0);
    const CError* e = nullptr;
    for (int i = 0; i < sets->GetErrorCount(); ++i)
        if (sets->GetError(i)->msgId == 15007) e = sets->GetError(i);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->isWarning, 0);
    EXPECT_EQ(e->gridId, 0);
    EXPECT_EQ(e->record, 7);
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

namespace {

// Report > Calculate on a new frame with a value the design data page takes
// but its input check refuses: a critical shear section 6 effective depths
// from the support. Nothing is calculated; the message window lists the
// input message, and a double click on its line opens the design data page
// at its cell. Put right, the frame calculates.
TEST_F(CalculateCommand, AnInputErrorStopsCalculateUntilItIsPutRight) {
    CFrameDoc* doc = NewFrameTypedAs([](CDialogWidget& w) { TypeOneWaySlab(w, {"3", "6000", "0", "0", "10"}); });
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    const float distance = doc->GetDataSets()->GetDesignDataSet()->criticalSectionDistanceFactor;
    ASSERT_NO_FATAL_FAILURE(TypeCriticalSectionDistance(doc, 6.0f));
    ClickCalculate();
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(doc));
    EXPECT_FALSE(GetMainFrame()->OnCalculate());

    // The message's line opens the page at the cell.
    QDockWidget* dock = window_->DockNode(CMessageView::kViewId);
    ASSERT_NE(dock, nullptr);
    auto* widget = qobject_cast<CMessageViewWidget*>(dock->widget());
    ASSERT_NE(widget, nullptr);
    QPlainTextEdit* edit = widget->Edit();
    const int line = RefusalOf(doc);
    QTextCursor at(edit->document()->findBlockByNumber(line));
    edit->setTextCursor(at);
    QTest::mouseDClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, edit->cursorRect(at).center());
    QApplication::processEvents();
    CBaseChildFrame* page = GetMainFrame()->GetChildFrame(kDesignGrid);
    ASSERT_NE(page, nullptr);
    auto* gridWidget = qobject_cast<CGridViewWidget*>(page->GetMainView());
    ASSERT_NE(gridWidget, nullptr);
    CGridBaseView* grid = &gridWidget->View();
    int row = -1, col = -1;
    ASSERT_TRUE(grid->CGridCore::GetCurrentCell(row, col));
    EXPECT_EQ(row, kCriticalSectionRow + grid->GetHeaderRowCount());

    // Put back, the frame calculates.
    ASSERT_NO_FATAL_FAILURE(TypeCriticalSectionDistance(doc, distance));
    ClickCalculate();
    EXPECT_TRUE(doc->IsResultsValid());
    EXPECT_TRUE(doc->GetOutFrame()->IsCalculated());
    EXPECT_LT(RefusalOf(doc), 0);
    doc->SetModifiedFlag(false);
}

// The frame with that input error saved and the program quit: a second
// process that opens it is refused by Calculate the same way, and a start
// with "/p" and the file prints nothing and says why.
TEST_F(CalculateCommand, ASavedFrameWithAnInputErrorIsRefusedByTheNextRunAndItsPrintout) {
    CFrameDoc* doc = NewFrameTypedAs([](CDialogWidget& w) { TypeOneWaySlab(w, {"3", "6000", "0", "0", "10"}); });
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_NO_FATAL_FAILURE(TypeCriticalSectionDistance(doc, 6.0f));
    std::string path;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit("refused.kpf", path));
    const std::string settings = plat::Settings::Instance().Path();
    const secondrun::Result opened = secondrun::Run("CalculateCommand.DISABLED_SecondRunRefusesTheSavedInputError",
                                                    {{kSettingsVar, settings}, {kFileVar, path}});
    EXPECT_TRUE(opened.Passed()) << opened.output;
    const std::string pdf = folder_ + "refused.pdf";
    const secondrun::Result printed = secondrun::Run("CalculateCommand.DISABLED_SecondRunPrintsNothingOfTheSavedInputError",
                                                     {{kSettingsVar, settings}, {kFileVar, path}, {kPdfVar, pdf}});
    EXPECT_TRUE(printed.Passed()) << printed.output;
    EXPECT_FALSE(plat::FileExists(pdf));
}

TEST_F(CalculateCommand, DISABLED_SecondRunRefusesTheSavedInputError) {
    CFrameDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenMostRecent(std::getenv(kFileVar), doc));
    ClickCalculate();
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(doc));
}

TEST_F(CalculateCommand, DISABLED_SecondRunPrintsNothingOfTheSavedInputError) {
    const char* file = std::getenv(kFileVar);
    const char* pdf = std::getenv(kPdfVar);
    ASSERT_TRUE(file && pdf);
    QtPrintPort::SetDirectOutputFile(QString::fromStdString(pdf));
    EXPECT_FALSE(TheApp().InitInstance({"/p", file}));  // the program ends after printing
    QtPrintPort::SetDirectOutputFile(QString());
    std::vector<std::string> lines = window_->GetMessageLines();
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string all;
    for (const std::string& l : lines) all += l + "|";
    ASSERT_GE(lines.size(), 3u) << all;
    EXPECT_EQ(lines.front(), std::string(">> Starting printing ") + file + ".");
    EXPECT_NE(all.find(LoadStr(kCriticalSectionMessage)), std::string::npos) << all;
    EXPECT_EQ(lines.back(), std::string(">> Printing of ") + file + " aborted due to file validation error.");
}

// The item record of a frame's data sets: every id, its item count and the
// records of its items.
std::vector<uint8_t> InputRecord(CFrameDoc* doc) {
    Archive ar(Archive::store);
    doc->GetDataSets()->SerializeItems(ar);
    return ar.TakeBytes();
}

// A line of the message window with the run's time (seconds with two
// decimals) read as "T".
std::string Timeless(const std::string& line) { return std::regex_replace(line, std::regex("[0-9]+\\.[0-9][0-9] s"), "T s"); }

// Report > Calculate on a new three-span slab: the program's progress window names
// every step, and the message window gives the steps and the time; the
// output tree shows the reports. Calculated once more with nothing changed,
// nothing runs and the message window says the results are current. After
// a value typed on the design data page, Calculate with Cancel clicked in
// its progress window once it names the design: the run stops, the frame's
// input is as the user left it and nothing is left calculated; the message
// window says it was cancelled, and the output tree shows no report with
// results. Calculated again, the frame has its results.
TEST_F(CalculateCommand, ACancelDuringTheDesignLeavesTheInputAndNothingCalculated) {
    CFrameDoc* doc = NewFrameTypedAs([](CDialogWidget& w) { TypeOneWaySlab(w, {"3", "6000", "0", "0", "10"}); });
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    auto* outputTree = window_->findChild<PanelTree*>("OutputTree");
    ASSERT_NE(outputTree, nullptr);
    CTreeDoc* outputModel = doc->GetOutputTreeDoc();
    outputTree->Show(outputModel);
    const int properties = outputModel->FindItemByLabel(21727);  // "Frame Properties"
    ASSERT_GE(properties, 0);
    EXPECT_EQ(outputModel->GetColour(properties), kTreeColourNoOutput);
    CErrorList* messages = doc->GetOutputErrorList();

    // The program's progress window, as the program installs it; every
    // step its line names.
    ProgressWindowUi progressWindow(window_.get());
    struct Installed {
        plat::StepProgressPort* before;
        ~Installed() { plat::SetStepProgress(before); }
    } installed{plat::SetStepProgress(&progressWindow)};
    std::vector<std::string> named;
    auto lineOf = [](CDialogWidget& w) {
        auto* line = w.findChild<QLabel*>(QString::number(kProgressLineId));
        return line ? line->text().toStdString() : std::string("(no line)");
    };
    progressWindow.SetStepHook([&](CDialogWidget& w) {
        named.push_back(lineOf(w));
        // A window the rest of the program cannot be used beside, with its
        // Cancel, a bar without a length, and the caption of the run.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.windowModality(), Qt::ApplicationModal);
        auto* cancel = w.findChild<QPushButton*>(QString::number(kProgressCancelId));
        EXPECT_TRUE(cancel && cancel->isVisible());
        auto* bar = w.findChild<QProgressBar*>(QString::number(kProgressBarId));
        EXPECT_TRUE(bar && bar->maximum() == 0);
        EXPECT_EQ(w.windowTitle().toStdString(), "Calculating");
    });
    ClickCalculate();
    // The window closes with the run.
    EXPECT_EQ(progressWindow.ProgressWindow(), nullptr);
    const std::vector<std::string> steps = {"Calculation points", "Frame properties",
                                            "Stiffness analysis - Strip 1", "Load cases - Strip 1",
                                            "Envelopes and load combinations", "Flexural design - Strip 1"};
    // After the flexural design: the detailed reinforcement, the beam shear
    // design, the deflections, the punching shear check and the reinforcement layout, one step each.
    std::vector<std::string> allSteps = steps;
    allSteps.insert(allSteps.end(), {"Detailed reinforcement", "Beam shear design", "Deflections",
                                     "Punching shear check - Strip 1", "Reinforcement layout"});
    EXPECT_EQ(named, allSteps);
    EXPECT_TRUE(doc->IsResultsValid());
    EXPECT_TRUE(doc->GetOutFrame()->IsCalculated());
    EXPECT_TRUE(doc->GetOutFramedes()->IsCalculated());
    ExpectOnlyDesignFindings(*messages);
    EXPECT_TRUE(GetMainFrame()->GetWindow()->IsMessageWindowVisible());
    EXPECT_EQ(Timeless(LastMessageLine()), "The frame was calculated in 11 steps (T s).");
    EXPECT_NE(outputModel->GetColour(properties), kTreeColourNoOutput);

    // Nothing changed: no step runs, and the message window says so.
    named.clear();
    ClickCalculate();
    EXPECT_TRUE(named.empty());
    EXPECT_TRUE(doc->IsResultsValid());
    EXPECT_EQ(Timeless(LastMessageLine()), "The results are current: nothing has changed since the frame was calculated.");
    EXPECT_NE(outputModel->GetColour(properties), kTreeColourNoOutput);

    // A value typed on the design data page makes the results stale.
    ASSERT_NO_FATAL_FAILURE(ClickPage(kDesignGrid));
    CGridViewWidget* design = Grid(kDesignGrid, kDesignGrid);
    ASSERT_NE(design, nullptr);
    TypeCell(design, design->View().GetHeaderRowCount() + kCriticalSectionRow, design->View().GetHeaderColCount(), "2");
    ASSERT_FLOAT_EQ(doc->GetDataSets()->GetDesignDataSet()->criticalSectionDistanceFactor, 2.0f);
    EXPECT_FALSE(doc->IsResultsValid());
    const std::vector<uint8_t> input = InputRecord(doc);
    const bool modified = doc->IsModified();

    // Cancel clicked at the design.
    named.clear();
    progressWindow.SetStepHook([&](CDialogWidget& w) {
        named.push_back(lineOf(w));
        if (named.back().rfind("Flexural design", 0) != 0) return;
        // The window as the user sees it at the design, on a screen of
        // 1280 x 800 at most.
        QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
        const QPixmap shot = w.grab();
        EXPECT_LE(shot.width(), 1280);
        EXPECT_LE(shot.height(), 800);
        shot.save(DRUX_BINARY_DIR "/screenshots/calculate_progress_window.png");
        auto* cancel = w.findChild<QPushButton*>(QString::number(kProgressCancelId));
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
        // The window stays until the run has stopped.
        EXPECT_TRUE(w.isVisible());
    });
    ClickCalculate();
    progressWindow.SetStepHook(nullptr);
    EXPECT_EQ(progressWindow.ProgressWindow(), nullptr);
    // The steps up to the design, where the run stopped.
    EXPECT_EQ(named, std::vector<std::string>(steps.begin(), steps.begin() + 6));
    EXPECT_TRUE(InputRecord(doc) == input);
    EXPECT_EQ(doc->IsModified(), modified);
    EXPECT_FALSE(doc->IsResultsValid());
    COutputDataItemList* items = doc->GetOutputItemList();
    for (int i = 0; i < items->GetCount(); ++i) EXPECT_FALSE(items->GetAt(i)->IsCalculated()) << i;
    ASSERT_EQ(messages->GetCount(), 1);
    EXPECT_EQ(messages->GetAt(0)->msgId, 76404);  // "The calculation was cancelled."
    EXPECT_TRUE(GetMainFrame()->GetWindow()->IsMessageWindowVisible());
    const std::vector<std::string> lines = GetMainFrame()->GetWindow()->GetMessageLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Output " + messages->GetAt(0)->GetText()), lines.end());
    EXPECT_EQ(Timeless(LastMessageLine()), "The calculation stopped after 6 steps (T s): the messages above say why.");
    EXPECT_EQ(outputModel->GetColour(properties), kTreeColourNoOutput);

    // Calculated again without a cancel.
    ClickCalculate();
    EXPECT_TRUE(doc->IsResultsValid());
    EXPECT_TRUE(doc->GetOutFramedes()->IsCalculated());
    ExpectOnlyDesignFindings(*messages);
    EXPECT_EQ(Timeless(LastMessageLine()), "The frame was calculated in 11 steps (T s).");
    EXPECT_NE(outputModel->GetColour(properties), kTreeColourNoOutput);
    doc->SetModifiedFlag(false);
}

}  // namespace
