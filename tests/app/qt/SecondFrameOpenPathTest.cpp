// In the window, as the user does it: a frame made by File > New > Frame
// and saved, then File > Open of a second frame file and of the first one
// again, with File > Close and File > Open once more between them. Each
// file takes the place of the one before, the focus sitting in a grid cell
// of the page shown when the next file opens.
#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "document/frame/FrameDoc.h"
#include "grid/qt/GridWidget.h"
#include "platform/Files.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/app/qt/PagePathSession.h"
#include "tests/support/TestEnvironment.h"

namespace second_frame_open_path_test {

class SecondFrameOpenPath : public PagePathSession {
protected:
    // File > Open with the path typed into the file dialog; the frame open
    // afterwards must be that file's.
    void Open(const std::string& path) {
        filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
        window_->OnCommand(57601);  // File > Open
        QApplication::processEvents();
        CFrameDoc* doc = Frame();
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        EXPECT_EQ(doc->GetPathName(), path);
    }
    // A click on the first cell of the first grid the window shows, so the
    // focus is inside that grid (its cell editor) as a user leaves it.
    void FocusAGrid() {
        QApplication::setActiveWindow(window_.get());
        for (CGridViewWidget* g : window_->findChildren<CGridViewWidget*>())
            if (g->isVisible() && g->View().GetRowCount() > 0) {
                ClickCell(g, 0, 0);
                return;
            }
    }
    // Every view left in the window after a file took the place of another
    // belongs to the frame open now.
    void ExpectOnlyTheOpenFramesViews() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CFrameDoc* doc = Frame();
        ASSERT_NE(doc, nullptr);
        for (CGridViewWidget* g : window_->findChildren<CGridViewWidget*>())
            EXPECT_EQ(g->GetDocument(), doc);
    }
};

TEST_F(SecondFrameOpenPath, FramesOpenedOneAfterAnotherTakeEachOthersPlace) {
    ASSERT_NE(NewFlatPlate(false), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    const std::string first = folder_ + "Documents/first.kpf";
    DocServices().SetRuntimeDirectory(folder_ + "Documents/");
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(first));
    window_->OnCommand(57604);  // File > Save As
    ASSERT_TRUE(plat::FileExists(first)) << plat::DefaultHeadlessUi().LastMessage();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFileBytes(testenv::SourceDir() + "/tests/data/three_span_frame.kpf", bytes));
    const std::string second = folder_ + "Documents/second.kpf";
    plat::WriteFileAtomic(second, bytes.data(), bytes.size());

    FocusAGrid();
    Open(second);
    ExpectOnlyTheOpenFramesViews();
    FocusAGrid();
    Open(first);
    ExpectOnlyTheOpenFramesViews();
    FocusAGrid();
    window_->OnCommand(57602);  // File > Close
    QApplication::processEvents();
    EXPECT_EQ(Frame(), nullptr);
    Open(second);
    ExpectOnlyTheOpenFramesViews();
    FocusAGrid();
    Open(first);
    ExpectOnlyTheOpenFramesViews();
}

}  // namespace second_frame_open_path_test
