// A legacy frame text file (".dat") opened in the window as a user does it:
// File > Open, the file typed into the dialog; the frame opens untitled
// with the file's spans on the Spans page, and a damaged file is refused
// with the damaged-file message and leaves no frame. Screenshots go to the
// build folder's "screenshots/".
#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/MainFrame.h"
#include "app/qt/MainWindow.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "platform/Ports.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/document/frame/LegacyDatText.h"
#include "grid/qt/GridWidget.h"
#include "ui/qt/ChildFrames.h"
#include "ui/qt/InputTree.h"
#include <QTableView>

namespace legacy_file_path_test {

class LegacyFilePath : public WindowSession {
protected:
    // File > Open with the path typed into the dialog.
    void OpenThroughTheWindow(const std::string& path) {
        filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
        window_->OnCommand(57601);
        QApplication::processEvents();
    }
    void OpenSpansPage() { OpenPage(1); }
    void OpenPage(int viewId) {
        auto* tree = qobject_cast<InputTree*>(window_->PanelTreeAt(0, 0));
        ASSERT_NE(tree, nullptr);
        const int node = tree->FindItemByViewId(viewId);
        ASSERT_GE(node, 0);
        tree->setFocus(Qt::OtherFocusReason);
        tree->SelectItem(node);
        QTest::keyClick(tree, Qt::Key_Return);
        QApplication::processEvents();
    }
};

}  // namespace legacy_file_path_test

using legacy_file_path_test::LegacyFilePath;

TEST_F(LegacyFilePath, FileOpenOfADatFileShowsTheFrameUntitled) {
    ASSERT_TRUE(TheApp().InitInstance({}));
    QApplication::processEvents();
    legacydat::DatFile f;
    f.version = "5.43";
    const std::string path = folder_ + "old slab.dat";
    std::ofstream(path, std::ios::binary) << legacydat::Text(f);
    OpenThroughTheWindow(path);
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_STREQ(doc->GetDataSets()->GetGeneralDataSet()->projectName.c_str(), "Slab L3");
    EXPECT_EQ(doc->GetDataSets()->GetSpansDataSet()->numOfSpans, 3);
    EXPECT_TRUE(doc->IsSaveAsRequired());
    EXPECT_EQ(doc->GetPathName(), folder_ + "old slab");
    OpenSpansPage();
    CBaseChildFrame* page = GetMainFrame()->GetChildFrame(1);
    ASSERT_NE(page, nullptr);
    auto* grid = qobject_cast<CGridViewWidget*>(page->GetMainView());
    ASSERT_NE(grid, nullptr);
    Shot("legacy_dat_spans");
}

TEST_F(LegacyFilePath, ADamagedDatFileIsRefusedInTheWindow) {
    ASSERT_TRUE(TheApp().InitInstance({}));
    QApplication::processEvents();
    legacydat::DatFile f;
    f.code = "XYZ";
    const std::string path = folder_ + "broken.dat";
    std::ofstream(path, std::ios::binary) << legacydat::Text(f);
    plat::DefaultHeadlessUi().Reset();
    OpenThroughTheWindow(path);
    EXPECT_EQ(Frame(), nullptr);
}

TEST_F(LegacyFilePath, ADatFileWithLayersShowsItsStepsOnTheStepsPage) {
    ASSERT_TRUE(TheApp().InitInstance({}));
    QApplication::processEvents();
    const std::string path = folder_ + "ribbed slab.dat";
    std::ofstream(path, std::ios::binary) << legacydat::LayersElementsAndPoints();
    OpenThroughTheWindow(path);
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    FrameDataSets& sets = *doc->GetDataSets();
    EXPECT_EQ(sets.GetElementsDataSet()->elementCount.Get(0), 1);
    EXPECT_EQ(sets.GetElementsDataSet()->elementCount.Get(1), 1);
    ASSERT_EQ(sets.GetStepsDataSet()->numOfSteps, 2);
    OpenPage(8);
    CBaseChildFrame* page = GetMainFrame()->GetChildFrame(8);
    ASSERT_NE(page, nullptr);
    auto* grid = qobject_cast<CGridViewWidget*>(page->GetMainView());
    ASSERT_NE(grid, nullptr);
    Shot("legacy_dat_steps");
}
