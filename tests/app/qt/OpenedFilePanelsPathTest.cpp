// A document made with File > New, saved, and opened again by a fresh run
// of the program shows the same tree panels as New showed it: the
// design-code and materials documents the program opens for it stay in the
// background, and their "Defaults Tree Panel" does not come up beside (or
// above) the panel of the document.
#include <QApplication>
#include <QDockWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/qt/MainWindow.h"
#include "document/DocumentPorts.h"
#include "document/DruxDoc.h"
#include "document/dataset/NewFrameSettings.h"
#include "defaults/documents/DefaultProvider.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/app/qt/WindowSession.h"
#include "ui/qt/DialogWidget.h"

namespace openedpanels_test {

using filedialoganswer::AnswerNextFileDialog;

// How the second run comes to the saved file.
enum class Way { CommandLine, FileOpen, RecentFile };

struct PanelCase {
    const char* what;
    int newCommand;   // File > New > ... of the first run
    const char* name;  // the file the first run saves
    int kind;
    Way way;
    // The tree panels a user sees, top to bottom, by their captions.
    std::vector<std::string> panels;
};

const std::vector<std::string> kFramePanel = {"Frame Tree Panel"};
const std::vector<std::string> kSectionPanel = {"Cross Section Tree Panel"};

class OpenedFilePanels : public WindowSession {
protected:
    // The captions of the tree panels shown, top to bottom.
    std::vector<std::string> ShownPanels() const {
        QApplication::processEvents();
        std::vector<QDockWidget*> shown;
        for (int i = 0; i < 3; ++i)
            if (QDockWidget* p = window_->TreePanel(i); p && p->isVisible()) shown.push_back(p);
        std::sort(shown.begin(), shown.end(),
                  [](QDockWidget* a, QDockWidget* b) { return a->geometry().top() < b->geometry().top(); });
        std::vector<std::string> captions;
        for (QDockWidget* p : shown) captions.push_back(p->windowTitle().toStdString());
        return captions;
    }
    // File > New > the kind; a frame takes the New Frame dialog's values
    // with OK.
    void New(int command) {
        CDialogWidget::SetShownHook(
            [](CDialogWidget& dialog) { QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton); });
        window_->OnCommand(command);
        CDialogWidget::SetShownHook(nullptr);
        QApplication::processEvents();
    }
    // File > Save As under the path, typed into the file dialog.
    void SaveAs(const std::string& path) {
        AnswerNextFileDialog(QString::fromStdString(path));
        window_->OnCommand(57604);
        QApplication::processEvents();
    }
    // The program ends and starts again in the same home, with the
    // arguments given: the main frame is new and holds no document.
    bool Restart(const std::vector<std::string>& args) {
        CloseDocumentsUnsaved();
        if (running_) TheApp().ExitInstance();
        ReplaceWindowAsOnRestart();
        running_ = TheApp().InitInstance(args);
        QApplication::processEvents();
        return running_;
    }

    bool running_ = false;
};

TEST_F(OpenedFilePanels, AFileOpenedInAFreshRunShowsThePanelsNewShowed) {
    const PanelCase cases[] = {
        {"column, command line", 12773, "col1.kpo", 952, Way::CommandLine, kSectionPanel},
        {"column, File > Open", 12773, "col2.kpo", 952, Way::FileOpen, kSectionPanel},
        {"column, recent file", 12773, "col3.kpo", 952, Way::RecentFile, kSectionPanel},
        {"cross section, command line", 12772, "sec1.kpx", 230, Way::CommandLine, kSectionPanel},
        {"cross section, File > Open", 12772, "sec2.kpx", 230, Way::FileOpen, kSectionPanel},
        {"frame, command line", 12771, "frame1.kpf", 229, Way::CommandLine, kFramePanel},
        {"frame, File > Open", 12771, "frame2.kpf", 229, Way::FileOpen, kFramePanel},
    };
    const std::string documents = folder_ + "Documents/";
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Restart({}));
        // A start without a file shows the empty frame: no tree panel, with
        // the defaults documents open behind it.
        EXPECT_EQ(ShownPanels(), std::vector<std::string>());
        EXPECT_NE(GetMainFrame()->GetCurrentDoc(259), nullptr);
        EXPECT_NE(GetMainFrame()->GetCurrentDoc(232), nullptr);

        New(c.newCommand);
        CDruxDoc* made = GetMainFrame()->GetCurrentDoc(c.kind);
        ASSERT_NE(made, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        ASSERT_EQ(GetMainFrame()->GetCurrentDocType(), c.kind);
        EXPECT_EQ(ShownPanels(), c.panels);
        const std::string path = documents + c.name;
        DocServices().SetRuntimeDirectory(documents);
        SaveAs(path);
        ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();

        if (c.way == Way::CommandLine) {
            ASSERT_TRUE(Restart({path}));
        } else {
            ASSERT_TRUE(Restart({}));
            if (c.way == Way::FileOpen) {
                AnswerNextFileDialog(QString::fromStdString(path));
                window_->OnCommand(57601);  // File > Open
            } else {
                ASSERT_GE(TheApp().GetRecentFileList().GetSize(), 1);
                ASSERT_EQ(TheApp().GetRecentFileList()[0], path);
                window_->OnCommand(57616);  // File > Recent File > 1
            }
            QApplication::processEvents();
        }
        CDruxDoc* opened = GetMainFrame()->GetCurrentDoc(c.kind);
        ASSERT_NE(opened, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        EXPECT_EQ(opened->GetPathName(), path);
        EXPECT_EQ(GetMainFrame()->GetCurrentDocType(), c.kind);
        EXPECT_EQ(ShownPanels(), c.panels);
        // The defaults documents are open, in the background, as for New.
        EXPECT_NE(GetMainFrame()->GetCurrentDoc(259), nullptr);
        EXPECT_NE(GetMainFrame()->GetCurrentDoc(232), nullptr);
        EXPECT_FALSE(GetMainFrame()->IsDesignCodeActive());
        EXPECT_FALSE(GetMainFrame()->IsMaterialsActive());
        // The panel shown carries the document's own input tree on its
        // first tab.
        const int panel = c.kind == 229 ? 0 : 2;
        EXPECT_EQ(window_->TreePanelTabs(panel)->currentIndex(), 0);
        Shot(std::string("opened_panels_") + c.name);
    }
}

// A column opened while a frame is the document in use: the frame's panel
// goes with the frame, the column's comes, and the defaults panel stays
// hidden.
TEST_F(OpenedFilePanels, AColumnOpenedOverAFrameShowsOnlyTheSectionPanel) {
    const std::string documents = folder_ + "Documents/";
    DocServices().SetRuntimeDirectory(documents);
    ASSERT_TRUE(Restart({}));
    New(12773);
    const std::string path = documents + "over.kpo";
    SaveAs(path);
    ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_TRUE(Restart({}));
    New(12771);
    ASSERT_NE(Frame(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(ShownPanels(), kFramePanel);
    Frame()->SetModifiedFlag(false);
    AnswerNextFileDialog(QString::fromStdString(path));
    window_->OnCommand(57601);  // File > Open
    QApplication::processEvents();
    ASSERT_NE(GetMainFrame()->GetCurrentDoc(952), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(GetMainFrame()->GetCurrentDocType(), 952);
    EXPECT_EQ(ShownPanels(), kSectionPanel);
}

}  // namespace openedpanels_test
