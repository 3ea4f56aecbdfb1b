// "New Drux File" of the project explorer along the user's path: Project >
// New in the folder Tower, a folder Parts added, then a cross section and a
// column chosen from the button's popup menu. Each file is made in the
// folder on disk under its kind's extension, listed under Parts, the project
// saved; the project read again lists both and a fresh reader opens each.
// A dismissed menu asks for nothing and changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/Projects.h"
#include "defaults/documents/DefaultProvider.h"
#include "defaults/documents/FolderBrowser.h"
#include "document/DruxDoc.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/app/FileNewFrame.h"
#include "tests/support/TestEnvironment.h"
#include "ui/DlgBase.h"

namespace projectnewfile_test {

class ProjectNewFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        last_ = CDefaultProvider::GetLastProjectPath();
        filenewframe::StartRun(folder_, &window_);
        tower_ = folder_ + "Tower/";
        ASSERT_TRUE(plat::CreateFolders(tower_));
    }
    void TearDown() override {
        DialogPort::SetMenuScript(nullptr);
        defdoc::DefaultHeadlessFolderBrowser().answers.clear();
        filenewframe::EndRun();
        CDefaultProvider::SetLastProjectPath(last_);
    }
    // The explorer's tree line of the item named (two blanks a level).
    static int TreeLine(CDlgBase& d, const std::string& text) {
        const DlgControl* tree = d.FindControl(CDruxProjExpDlg::kTree);
        for (size_t i = 0; tree && i < tree->items.size(); ++i) {
            const std::string& line = tree->items[i];
            if (line.substr(line.find_first_not_of(' ')) == text) return static_cast<int>(i);
        }
        return -1;
    }
    filenewframe::FrameKindWindow window_;
    std::string folder_, last_, tower_;
};

TEST_F(ProjectNewFile, ACrossSectionAndAColumnAreMadeInTheSelectedFolder) {
    struct Case {
        int command;      // the popup menu's item
        int kind;         // the document kind made
        const char* typed;
        const char* file;  // the kind's extension added
        const char* docName;  // the kind's name in the prompt
    };
    const Case cases[] = {{12772, 230, "beam", "beam.kpx", "CrossSection"},
                          {12773, 952, "pier", "pier.kpo", "Column"}};
    ProjectManager& manager = GetMainFrame()->GetProjectManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::vector<DlgMenuItem>> menus;
        std::vector<std::string> prompts;
        DialogPort::SetMenuScript([&](CDlgBase&, const std::vector<DlgMenuItem>& items) {
            menus.push_back(items);
            return c.command;
        });
        const bool first = &c == &cases[0];
        DialogPort::SetScript([&](CDlgBase& d) {
            if (auto* input = dynamic_cast<CDlgTextInput*>(&d)) {
                prompts.push_back(input->GetItemText(CDlgTextInput::kPrompt));
                input->SetItemText(CDlgTextInput::kEdit, prompts.size() == 1 && first ? "Parts" : c.typed);
                input->OnOK();
                return;
            }
            if (!dynamic_cast<CDruxProjExpDlg*>(&d)) return;
            if (first) {
                d.OnCommand(CDruxProjExpDlg::kAddFolder);  // selects the new folder
            } else {
                const int parts = TreeLine(d, "Parts");
                ASSERT_GE(parts, 0);
                d.SelectComboFromWindow(CDruxProjExpDlg::kTree, parts);
            }
            d.OnCommand(CDruxProjExpDlg::kNewFile);
        });
        if (first) {
            // Project > New, the folder Tower chosen.
            defdoc::DefaultHeadlessFolderBrowser().answers = {tower_};
            manager.OnCommand(649);
        } else {
            manager.OnCommand(647);  // Project > Organize
        }
        DialogPort::SetScript(nullptr);
        DialogPort::SetMenuScript(nullptr);
        ASSERT_EQ(menus.size(), 1u);
        ASSERT_EQ(menus[0].size(), 3u);
        const char* const texts[] = {"Frame", "Cross Section", "Column"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(menus[0][static_cast<size_t>(i)].command, 12771 + i);
            EXPECT_EQ(menus[0][static_cast<size_t>(i)].text, texts[i]);
        }
        EXPECT_EQ(prompts.back(), std::string("Please enter the file name for the new ") +
                                      c.docName + " file.");
        const std::string path = tower_ + "Parts/" + c.file;
        ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
        CDruxDoc* made = GetMainFrame()->GetCurrentDoc(c.kind);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetPathName(), path);
        EXPECT_FALSE(made->IsModified());
        EXPECT_TRUE(manager.IsProjectOpen());
        EXPECT_EQ(manager.GetProjectPath(), tower_ + "Tower.kprj");
    }

    // The project read by a fresh reader lists both, in the order made,
    // under Parts.
    ProjectManager again;
    ASSERT_TRUE(again.OpenProject(tower_ + "Tower.kprj"));
    EXPECT_EQ(again.GetProjectName(), "Tower");
    EXPECT_EQ(again.GetProjectFiles(), (std::vector<std::string>{tower_ + "Parts/beam.kpx", tower_ + "Parts/pier.kpo"}));
    const std::vector<ProjectMenuItem>& items = again.GetMenuCreater()->GetItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].label, "Parts/");
    ASSERT_EQ(items[0].children.size(), 2u);
    EXPECT_EQ(items[0].children[0].label, "beam.kpx");
    EXPECT_EQ(items[0].children[1].label, "pier.kpo");
    EXPECT_TRUE(plat::FileExists(tower_ + "Defaults/Default.kdc"));
    EXPECT_TRUE(plat::FileExists(tower_ + "Defaults/Default.kmc"));

    // Each file opens again as its kind in a run with nothing open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        filenewframe::CloseEveryDocument();
        GetMainFrame()->Reset();
        plat::DefaultHeadlessUi().Reset();
        CDruxDoc* doc = TheApp().OpenDocumentFile(tower_ + "Parts/" + c.file);
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        EXPECT_EQ(doc->GetTemplateId(), c.kind);
        EXPECT_FALSE(doc->IsModified());
    }
}

TEST_F(ProjectNewFile, ADismissedMenuAsksNothingAndChangesNothing) {
    const std::string project = tower_ + "Tower.kprj";
    const std::string text = "<DruxProject Name=\"Tower\"><Node>a.kpx</Node></DruxProject>";
    plat::WriteFileAtomic(project, text.data(), text.size());
    ProjectManager& manager = GetMainFrame()->GetProjectManager();
    ASSERT_TRUE(manager.OpenProject(project));
    int menus = 0, inputs = 0;
    bool open = false;
    DialogPort::SetMenuScript([&](CDlgBase&, const std::vector<DlgMenuItem>&) {
        ++menus;
        return 0;
    });
    DialogPort::SetScript([&](CDlgBase& d) {
        if (dynamic_cast<CDlgTextInput*>(&d)) ++inputs;
        if (!dynamic_cast<CDruxProjExpDlg*>(&d)) return;
        d.OnCommand(CDruxProjExpDlg::kNewFile);
        open = !d.IsEnded();
    });
    manager.OnCommand(647);  // Project > Organize, then cancelled
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(inputs, 0);
    EXPECT_TRUE(open);
    std::string after;
    ASSERT_TRUE(plat::ReadFileText(project, after));
    EXPECT_EQ(after, text);
    EXPECT_EQ(GetMainFrame()->GetCurrentDocType(), -1);
    // An answer that names no item of the menu is taken as dismissed too.
    DialogPort::SetMenuScript([&](CDlgBase&, const std::vector<DlgMenuItem>&) { return 12774; });
    manager.OnCommand(647);
    EXPECT_EQ(inputs, 0);
    ASSERT_TRUE(plat::ReadFileText(project, after));
    EXPECT_EQ(after, text);
}

// A cross section of another folder is open with changes; the new cross
// section is refused at the question to save them (Cancel). The open file
// keeps its name and its changes, no file is made and the project lists
// none: the document open before is never saved under the new name.
TEST_F(ProjectNewFile, ACancelledNewDocumentLeavesTheOpenFileAsItWas) {
    const std::string project = tower_ + "Tower.kprj";
    const std::string text = "<DruxProject Name=\"Tower\"></DruxProject>";
    plat::WriteFileAtomic(project, text.data(), text.size());
    TheApp().OnNewCrossSection();
    CDruxDoc* open = GetMainFrame()->GetCurrentDoc(230);
    ASSERT_NE(open, nullptr);
    const std::string elsewhere = folder_ + "elsewhere.kpx";
    ASSERT_TRUE(open->DoSave(elsewhere, true));
    open->SetModifiedFlag(true);
    ProjectManager& manager = GetMainFrame()->GetProjectManager();
    ASSERT_TRUE(manager.OpenProject(project));
    DialogPort::SetMenuScript([](CDlgBase&, const std::vector<DlgMenuItem>&) { return 12772; });
    DialogPort::SetScript([](CDlgBase& d) {
        if (auto* input = dynamic_cast<CDlgTextInput*>(&d)) {
            input->SetItemText(CDlgTextInput::kEdit, "beam");
            input->OnOK();
            return;
        }
        if (dynamic_cast<CDruxProjExpDlg*>(&d)) d.OnCommand(CDruxProjExpDlg::kNewFile);
    });
    plat::DefaultHeadlessUi().Reset();
    plat::DefaultHeadlessUi().answers.push_back(plat::IdCancel);
    manager.OnCommand(647);
    DialogPort::SetScript(nullptr);
    ASSERT_EQ(GetMainFrame()->GetCurrentDoc(230), open);
    EXPECT_EQ(open->GetPathName(), elsewhere);
    EXPECT_TRUE(open->IsModified());
    EXPECT_FALSE(plat::FileExists(tower_ + "beam.kpx"));
    ProjectManager again;
    ASSERT_TRUE(again.OpenProject(project));
    EXPECT_TRUE(again.GetProjectFiles().empty());
}

}  // namespace projectnewfile_test
