// A calculated frame kept in its file, as a user keeps it: a two-span frame
// made through File > New > Frame, calculated with the window's Calculate
// command (33062) and saved; the program quits, and a second process of the
// program opens the file and finds the frame analysis, the tendon forces
// and the flexural design calculated with every stored result as the first
// process held it, without calculating again. Calculated again there it
// gives the same results, byte for byte, and saved again the same file but
// for its save time.
//
// Calculate lays out the calculation points from the frame's input (they
// are kept in the file with the results); the tendon forces are a stand-in
// the first process fills on the laid-out points (their own calculation is
// still to come).
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/qt/MainWindow.h"
#include "document/DocumentPorts.h"
#include "document/dataset/FrameDataSets.h"
#include "design/OutFramedes.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutFrame.h"
#include "output/OutPrestressForces.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/support/SaveTime.h"
#include "tests/support/SecondRun.h"
#include "ui/NewFrameDialog.h"

namespace calculated_frame_file {

constexpr const char* kKeptSettingsVar = "DRUX_CALCULATED_FILE_SETTINGS";
constexpr const char* kKeptFileVar = "DRUX_CALCULATED_FILE";
constexpr const char* kKeptFrameVar = "DRUX_CALCULATED_FILE_FRAME_SECTION";
constexpr const char* kKeptForcesVar = "DRUX_CALCULATED_FILE_FORCES_SECTION";
constexpr const char* kKeptPointsVar = "DRUX_CALCULATED_FILE_POINTS_SECTION";
constexpr const char* kKeptDesignVar = "DRUX_CALCULATED_FILE_DESIGN_SECTION";

class CalculatedFrameFile : public WindowSession {
protected:
    std::string SettingsFile() const override {
        const char* settings = std::getenv(kKeptSettingsVar);
        return settings && *settings ? settings : folder_ + "settings.ini";
    }
    // The tendon forces of one tendon in the column strip, at every
    // calculation point.
    static void FillTendonForces(CFrameDoc* doc) {
        OutXLocation* xloc = doc->GetOutXLocation();
        OutPrestressForces* forces = doc->GetOutPrestressForces();
        forces->pointForces.Resize(2, 2, xloc->pointCount + 1);
        forces->strandCount.Resize(2, 2, xloc->pointCount + 1);
        forces->tendonCount.Resize(2, 2, xloc->pointCount + 1);
        forces->tendonStartPoint.Resize(2, 2);
        forces->tendonEndPoint.Resize(2, 2);
        forces->tendonStartPoint.At(1, 1) = 1.0f;
        forces->tendonEndPoint.At(1, 1) = static_cast<float>(xloc->pointCount);
        forces->grossExtension.At(1, 1) = 105.0f;
        for (int p = 1; p <= xloc->pointCount; ++p) {
            TendonPointForce& f = forces->pointForces.At(1, 1, p);
            f.height = -60.0f;
            f.transferForce = 160.0f - p;
            f.serviceForce = 130.0f - p;
            forces->strandCount.At(1, 1, p) = 4;
            forces->tendonCount.At(1, 1, p) = 1.0f;
        }
    }
    static std::vector<uint8_t> Section(OutputDataItem& item) {
        Archive out(Archive::store);
        item.Serialize(out);
        return out.Bytes();
    }
    // The offset of the first byte in which two sections differ, -1 when
    // they are equal.
    static long FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return static_cast<long>(i);
        return a.size() == b.size() ? -1 : static_cast<long>(n);
    }
    static std::vector<uint8_t> Bytes(const std::string& path) {
        std::vector<uint8_t> b;
        EXPECT_TRUE(plat::ReadFileBytes(path, b)) << path;
        return b;
    }
};

}  // namespace calculated_frame_file

using calculated_frame_file::CalculatedFrameFile;
using namespace calculated_frame_file;

TEST_F(CalculatedFrameFile, AFrameCalculatedAndSavedIsOpenedCalculatedInTheNextRun) {
    ASSERT_TRUE(Start());
    CDialogWidget::SetShownHook([](CDialogWidget& w) {
        TypeOneWaySlab(w, {"2", "8000", nullptr, nullptr, "10"});
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    window_->OnCommand(12771);  // File > New > Frame
    CDialogWidget::SetShownHook(nullptr);
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();

    // Calculate lays out the points; the tendon forces on them, and
    // Calculate again.
    OutFrame* frame = doc->GetOutFrame();
    ClickCalculate();
    ASSERT_TRUE(frame->IsCalculated());
    OutXLocation* xloc = doc->GetOutXLocation();
    ASSERT_TRUE(xloc->IsCalculated());
    FillTendonForces(doc);
    frame->stripMemberTables.clear();
    // The results no longer current: Calculate runs again rather than
    // saying so.
    doc->SetResultsValid(false);
    ClickCalculate();
    ASSERT_TRUE(frame->IsCalculated());
    ASSERT_TRUE(doc->IsResultsValid());
    // The strip model came from the points: a member around each point of
    // a span's design range.
    ASSERT_EQ(frame->stripMemberTables.size(), 1u);
    for (int s = 1; s <= 2; ++s) {
        const int members = xloc->spanPoints.Get(s, spanpoints::kLastDesignPoint) -
                            xloc->spanPoints.Get(s, spanpoints::kFirstDesignPoint) + 1;
        EXPECT_GT(members, 10) << s;
        EXPECT_EQ(frame->stripMemberTables[0].spanRows[static_cast<size_t>(s)].size(), static_cast<size_t>(members))
            << s;
    }
    // Hogging over the middle support, at the points on either side of it.
    for (int p : {xloc->spanPoints.Get(1, spanpoints::kLastPoint), xloc->spanPoints.Get(2, spanpoints::kFirstPoint)})
        EXPECT_LT(frame->loadCasePointActions.Get(1, 0, 0, p).moment, 0.0f) << p;

    // The results as this process holds them, for the next one to compare.
    const std::string frameSection = folder_ + "frame.section", forcesSection = folder_ + "forces.section";
    const std::string pointsSection = folder_ + "points.section", designSection = folder_ + "design.section";
    OutFramedes* design = doc->GetOutFramedes();
    ASSERT_TRUE(design->IsCalculated());
    const std::vector<uint8_t> a = Section(*frame), b = Section(*doc->GetOutPrestressForces()), c = Section(*xloc);
    const std::vector<uint8_t> d = Section(*design);
    plat::WriteFileAtomic(frameSection, a.data(), a.size());
    plat::WriteFileAtomic(forcesSection, b.data(), b.size());
    plat::WriteFileAtomic(pointsSection, c.data(), c.size());
    plat::WriteFileAtomic(designSection, d.data(), d.size());

    // File > Save As, and quit.
    std::string path;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit("calculated.kpf", path));

    const secondrun::Result second = secondrun::Run(
        "CalculatedFrameFile.DISABLED_SecondRunFindsTheResults",
        {{kKeptSettingsVar, plat::Settings::Instance().Path()}, {kKeptFileVar, path}, {kKeptFrameVar, frameSection},
         {kKeptForcesVar, forcesSection}, {kKeptPointsVar, pointsSection}, {kKeptDesignVar, designSection}});
    ASSERT_TRUE(second.Passed()) << second.output;
}

// The second run of the test above: a fresh process opening the saved file.
TEST_F(CalculatedFrameFile, DISABLED_SecondRunFindsTheResults) {
    const char* file = std::getenv(kKeptFileVar);
    const char* frameSection = std::getenv(kKeptFrameVar);
    const char* forcesSection = std::getenv(kKeptForcesVar);
    const char* pointsSection = std::getenv(kKeptPointsVar);
    const char* designSection = std::getenv(kKeptDesignVar);
    ASSERT_TRUE(file && frameSection && forcesSection && pointsSection && designSection);
    CFrameDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenMostRecent(file, doc));

    // Nothing calculated here: the results are the file's.
    EXPECT_TRUE(doc->IsResultsValid());
    OutFrame* frame = doc->GetOutFrame();
    OutPrestressForces* forces = doc->GetOutPrestressForces();
    EXPECT_TRUE(frame->IsCalculated());
    EXPECT_TRUE(forces->IsCalculated());
    EXPECT_TRUE(frame->stripMemberTables.empty());
    const std::vector<uint8_t> heldFrame = Bytes(frameSection), heldForces = Bytes(forcesSection);
    EXPECT_TRUE(Section(*frame) == heldFrame);
    EXPECT_TRUE(Section(*forces) == heldForces);
    EXPECT_EQ(forces->pointForces.Get(1, 1, 3).serviceForce, 127.0f);
    EXPECT_EQ(forces->grossExtension.Get(1, 1), 105.0f);

    // The calculation points as the first process laid them out.
    OutXLocation* xloc = doc->GetOutXLocation();
    EXPECT_TRUE(xloc->IsCalculated());
    const std::vector<uint8_t> heldPoints = Bytes(pointsSection);
    EXPECT_TRUE(Section(*xloc) == heldPoints);
    EXPECT_GT(xloc->pointCount, 20);
    EXPECT_EQ(xloc->spanPoints.Get(2, spanpoints::kLastPoint), xloc->pointCount);
    InSpansDataSet* spans = doc->GetDataSets()->GetSpansDataSet();
    EXPECT_NEAR(xloc->points.Get(xloc->pointCount, 0), spans->spanPosition.Get(2, 2) - 1.0f, 0.01f);

    // The flexural design as the first process made it.
    OutFramedes* design = doc->GetOutFramedes();
    EXPECT_TRUE(design->IsCalculated());
    const std::vector<uint8_t> heldDesign = Bytes(designSection);
    EXPECT_EQ(FirstDifference(Section(*design), heldDesign), -1);

    // Calculated again here (the results taken as no longer current, so
    // that Calculate runs), the same points and the same results.
    doc->SetResultsValid(false);
    ClickCalculate();
    ASSERT_TRUE(frame->IsCalculated());
    ASSERT_TRUE(design->IsCalculated());
    EXPECT_TRUE(Section(*xloc) == heldPoints);
    EXPECT_TRUE(Section(*frame) == heldFrame);
    EXPECT_EQ(FirstDifference(Section(*design), heldDesign), -1);

    // Saved again: the same file but for the save time.
    const std::string again = std::string(file) + ".again.kpf";
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(again));
    window_->OnCommand(57604);
    ASSERT_TRUE(plat::FileExists(again)) << plat::DefaultHeadlessUi().LastMessage();
    const std::vector<uint8_t> first = savetime::Blanked(Bytes(file)), second = savetime::Blanked(Bytes(again));
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
}
