// The File menu's defaults commands on a program past its first start with
// the shipped standard files: New Defaults makes an untitled document from
// a standard file, Open Defaults takes only a defaults file, Delete asks
// with the number of files, Reset makes another file the default and falls
// back to the previous one when the new one does not load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/MainFrameCommands.h"
#include "defaults/documents/DefaultProvider.h"
#include "defaults/documents/DesignCodeDoc.h"
#include "defaults/documents/MaterialDoc.h"
#include "document/dataset/NewFrameSettings.h"
#include "defaults/items/DefGeneral.h"
#include "document/dataset/NewFrameSettings.h"
#include "foundation/MyUtil.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/app/FileNewFrame.h"
#include "tests/support/TestEnvironment.h"
#include "ui/FileListDialogs.h"

namespace {

// The New Frame dialog keeps what it was given for the next frame: the
// fixture puts back the settings from before each test.
class MainFrameDefaults : public filenewframe::FreshRunTest {
protected:
    void SetUp() override {
        FreshRunTest::SetUp();
        ASSERT_TRUE(filenewframe::OpenDefaultsDocuments());
    }
    void TearDown() override {
        DefaultHeadlessFileListDialogs().listAnswer = nullptr;
        FreshRunTest::TearDown();
    }
    // The list dialog: the rows of these file names chosen, then OK when
    // it is enabled.
    void ChooseInList(std::vector<std::string> names) {
        DefaultHeadlessFileListDialogs().listAnswer = [names, this](CDlgListCtrl& d) {
            shownRows_.clear();
            std::vector<int> rows;
            for (size_t i = 0; i < d.GetRows().size(); ++i) {
                const std::string name = CMyUtil::GetFileName(d.GetRows()[i].path);
                shownRows_.push_back(name);
                if (std::find(names.begin(), names.end(), name) != names.end()) rows.push_back(static_cast<int>(i));
            }
            d.OnSelectionChanged(rows);
            okWasEnabled_ = d.IsOkEnabled();
            if (rows.empty() || !okWasEnabled_) return 2;
            d.OnOK(rows);
            return 1;
        };
    }
    static void ChooseStandard(const std::string& name) {
        DefaultHeadlessFileListDialogs().newAnswer = [name](CFileNewDlg& d) {
            const auto& names = d.GetNames();
            const auto it = std::find(names.begin(), names.end(), name);
            if (it == names.end()) return 2;
            d.OnOK(static_cast<int>(it - names.begin()));
            return 1;
        };
    }
    std::string Copy(const std::string& name) {
        EXPECT_TRUE(plat::CopyFile(folder_ + "Mine.kdc", folder_ + name));
        return folder_ + name;
    }

    std::vector<std::string> shownRows_;
    bool okWasEnabled_ = false;
};

TEST_F(MainFrameDefaults, NewDefaultsMakesAnUntitledDocumentFromTheChosenStandardFile) {
    CMainFrame* mf = GetMainFrame();
    struct Case {
        int kind;
        const char* standard;
    } cases[] = {{259, "AS3600-2009"}, {232, "STANDARD MATERIALS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_NE(mf->GetCurrentDoc(c.kind), nullptr);
        ChooseStandard(c.standard);
        mf->OnNewDefaults(c.kind);
        CDruxDoc* made = mf->GetCurrentDoc(c.kind);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(mf->GetCurrentDocType(), c.kind);
        EXPECT_TRUE(c.kind == 259 ? mf->IsDesignCodeActive() : mf->IsMaterialsActive());
        // Untitled, and named so in the window's title as a new frame is.
        EXPECT_TRUE(made->GetPathName().empty()) << made->GetPathName();
        EXPECT_EQ(made->GetTitle(), c.kind == 259 ? "DesignCode" : "Materials");
        mf->SetDesignCodeActive(false);
        mf->SetMaterialsActive(false);
    }
    auto* codes = dynamic_cast<CDesignCodeDoc*>(mf->GetCurrentDoc(259));
    ASSERT_NE(codes, nullptr);
    EXPECT_EQ(dynamic_cast<DefGeneral*>(codes->GetDataItem(17, 0))->GetDesignCode(), 9);
    // The configured default stays what it was.
    EXPECT_EQ(CDefaultProvider::GetDesignCodeFilePath(), folder_ + "Mine.kdc");

    // Cancelled: nothing changes.
    DefaultHeadlessFileListDialogs().newAnswer = nullptr;
    mf->OnNewDefaults(259);
    EXPECT_EQ(mf->GetCurrentDoc(259), codes);
}

TEST_F(MainFrameDefaults, NewDefaultsWhoseStandardFileWentAwayStaysEmptyAndSetsNoFlag) {
    // A standard folder of its own, whose chosen file goes while the list
    // is open.
    const std::string standards = folder_ + "codes/";
    ASSERT_TRUE(plat::CreateFolders(standards));
    ASSERT_TRUE(plat::CopyFile(std::string(DRUX_BINARY_DIR) + "/DefaultCodes/ACI-318.kds", standards + "ACI-318.kds"));
    CDefaultProvider::SetDesignCodeTemplateDirectory(standards);
    DefaultHeadlessFileListDialogs().newAnswer = [&standards](CFileNewDlg& d) {
        EXPECT_EQ(d.GetNames(), std::vector<std::string>{"ACI-318"});
        d.OnOK(0);
        plat::RemoveFile(standards + "ACI-318.kds");
        return 1;
    };
    CMainFrame* mf = GetMainFrame();
    mf->OnNewDefaults(259);
    EXPECT_FALSE(mf->IsDesignCodeActive());
}

TEST_F(MainFrameDefaults, OpenDefaultsTakesOnlyADefaultsFile) {
    CMainFrame* mf = GetMainFrame();
    CDruxDoc* before = mf->GetCurrentDoc(259);
    const std::string frame = folder_ + "slab.kpf";
    plat::WriteFileAtomic(frame, "not a defaults file", 19);
    window_.answer = frame;
    mf->OnOpenDefaults(259);
    EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(),
              "The file " + frame + " is not a valid defaults file or it has been corrupted.");
    EXPECT_EQ(mf->GetCurrentDoc(259), before);

    window_.answer = Copy("Other.kdc");
    mf->OnOpenDefaults(259);
    ASSERT_NE(mf->GetCurrentDoc(259), nullptr);
    EXPECT_EQ(mf->GetCurrentDoc(259)->GetPathName(), window_.answer);
    EXPECT_TRUE(mf->IsDesignCodeActive());
}

TEST_F(MainFrameDefaults, DeleteAsksWithTheNumberOfFilesAndDeletesOnlyOnYes) {
    const std::vector<std::string> files = {Copy("A.kdc"), Copy("B.kdc"), Copy("C.kdc")};
    // Two rows chosen: Delete stays off and nothing is asked.
    ChooseInList({"A.kdc", "B.kdc"});
    GetMainFrame()->DeleteDefaultsFiles(0);
    EXPECT_FALSE(okWasEnabled_);
    EXPECT_TRUE(plat::DefaultHeadlessUi().messages.empty()) << plat::DefaultHeadlessUi().LastMessage();
    // The list showed the user's files of the configured folder.
    EXPECT_EQ(shownRows_, (std::vector<std::string>{"A.kdc", "B.kdc", "C.kdc", "Mine.kdc"}));

    ChooseInList({"B.kdc"});
    for (int answer : {plat::IdNo, plat::IdCancel, plat::IdYes}) {
        SCOPED_TRACE(answer);
        plat::DefaultHeadlessUi().Reset();
        plat::DefaultHeadlessUi().answers = {answer};
        GetMainFrame()->DeleteDefaultsFiles(0);
        EXPECT_TRUE(okWasEnabled_);
        EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(),
                  "You are going to delete 1 design code file(s). Press Yes to proceed.");
        EXPECT_EQ(plat::FileExists(files[1]), answer != plat::IdYes);
        EXPECT_TRUE(plat::FileExists(files[0]));
        EXPECT_TRUE(plat::FileExists(files[2]));
    }
}

TEST_F(MainFrameDefaults, ResetMakesAnotherFileTheDefaultAndFallsBackWhenItDoesNotLoad) {
    CMainFrame* mf = GetMainFrame();
    const std::string mine = folder_ + "Mine.kdc";
    // The file that is the default already: "Set as Default" stays off.
    CDruxDoc* before = mf->GetCurrentDoc(259);
    ChooseInList({"Mine.kdc"});
    mf->OnResetDefaults(259);
    EXPECT_FALSE(okWasEnabled_);
    EXPECT_EQ(mf->GetCurrentDoc(259), before);
    EXPECT_EQ(CDefaultProvider::GetDesignCodeFilePath(), mine);

    // Another file: configured and loaded.
    const std::string other = Copy("Other.kdc");
    ChooseInList({"Other.kdc"});
    mf->OnResetDefaults(259);
    EXPECT_EQ(CDefaultProvider::GetDesignCodeFilePath(), other);
    ASSERT_NE(mf->GetCurrentDoc(259), nullptr);

    // A file that goes away while the list is open does not load: the
    // previous default comes back and is loaded.
    const std::string gone = Copy("Gone.kdc");
    DefaultHeadlessFileListDialogs().listAnswer = [&gone](CDlgListCtrl& d) {
        for (size_t i = 0; i < d.GetRows().size(); ++i)
            if (d.GetRows()[i].path == gone) {
                d.OnSelectionChanged({static_cast<int>(i)});
                d.OnOK({static_cast<int>(i)});
                plat::RemoveFile(gone);
                return 1;
            }
        return 2;
    };
    plat::DefaultHeadlessUi().Reset();
    mf->OnResetDefaults(259);
    EXPECT_FALSE(plat::DefaultHeadlessUi().messages.empty());
    EXPECT_EQ(CDefaultProvider::GetDesignCodeFilePath(), other);
    EXPECT_NE(mf->GetCurrentDoc(259), nullptr);
}

// The commands of the main window without a document and with a frame:
// what needs a document says so, what is not built yet says so.
TEST_F(MainFrameDefaults, CommandsSayWhyTheyCannotRun) {
    using mainframe_commands::StateOf;
    CMainFrame* mf = GetMainFrame();
    mf->SetDesignCodeActive(false);
    mf->SetMaterialsActive(false);
    struct Case {
        int id;
        bool enabled;
        const char* reason;  // the start of the reason; "" none
    } withoutDocument[] = {
        {57600, true, ""},
        {12771, true, ""},
        {57601, true, ""},
        {32941, true, ""},
        {57602, false, "No document is open"},
        {57603, false, "No document is open"},
        {57604, false, "No document is open"},
        {12777, false, "No document is open"},
        {33062, false, "No document is open"},
        {33139, false, "The report commands work on a frame"},
        {10005, false, "The report commands work on a frame"},
        {33152, false, "The report commands work on a frame"},
        {32940, true, ""},
        {646, true, ""},
        {648, false, "No project is open."},
        {2161, false, "No project is open."},
    };
    for (const Case& c : withoutDocument) {
        SCOPED_TRACE(c.id);
        const mainframe_commands::CommandState s = StateOf(c.id);
        EXPECT_EQ(s.enabled, c.enabled);
        EXPECT_EQ(s.reason.rfind(c.reason, 0), 0u) << s.reason;
    }
    ASSERT_NE(filenewframe::NewFrame([](CNewFrameDialog& d) {
                  d.SelectComboFromWindow(CNewFrameDialog::kSystem, 1);  // Flat Plate
                  filenewframe::TypeInto(d, CNewFrameDialog::kSpanLength, "8000");
                  filenewframe::TypeInto(d, CNewFrameDialog::kSlabDepth, "250");
                  filenewframe::TypeInto(d, CNewFrameDialog::kPanelWidth, "7000");
              }),
              nullptr);
    for (int id : {57602, 57603, 57604, 12777, 33062, 33139, 10005, 33142, 33145, 33148, 33152})
        EXPECT_TRUE(StateOf(id).enabled) << id;
    // Suppress Error Report flips and shows its mark.
    EXPECT_FALSE(StateOf(33552).checked);
    mainframe_commands::Run(33552);
    EXPECT_TRUE(StateOf(33552).checked);
    EXPECT_TRUE(mf->IsSuppressErrorReport());
    mainframe_commands::Run(33552);
}

}  // namespace
