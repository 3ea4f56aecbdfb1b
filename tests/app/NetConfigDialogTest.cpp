// The network-use dialog run headless as the user runs it: the rows Close
// keeps, Remove of the selected rows, the folder check with its copy
// questions, and "Change..." editing another user's preferences while the
// program keeps its own.
#include <gtest/gtest.h>

#include "app/ConfigSetting.h"
#include "app/NetConfig.h"
#include "app/NetConfigDialog.h"
#include "app/PreferenceSheet.h"
#include "app/PropertiesTreeDoc.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/support/TestEnvironment.h"

namespace netconfigdialog_test {

class NetConfigDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder("netconfigdialog");
        ResetUserPreferences();
        CPropertiesTreeDoc::GetInstance()->Reset();
        plat::DefaultHeadlessUi().Reset();
        CNetConfig::SetConfigFolder(folder_ + "program/");
        ASSERT_TRUE(plat::CreateFolders(folder_ + "program/"));
        CNetConfig::Reset();
        dialog_.OnInitDialog();
    }
    void TearDown() override {
        PropSheetPort::SetScript(nullptr);
        CNetConfig::SetConfigFolder(std::string());
        CNetConfig::Reset();
        ResetUserPreferences();
    }
    void Put(int row, int col, const std::string& text) {
        GridStyle s;
        s.value = text;
        dialog_.Grid().StoreStyleRowCol(row, col, s);
    }
    // A user's folder holding both user files, its preferences with the
    // given undo levels; the program's own preferences stay as they were.
    std::string UserFolder(const std::string& name, int undoLevels) {
        const std::string folder = folder_ + "users/" + name + "/";
        EXPECT_TRUE(plat::CreateFolders(folder));
        const std::string kuc = "[DRUX User Configuration]\r\n";
        plat::WriteFileAtomic(folder + "default.kuc", kuc.data(), kuc.size());
        const int own = CConfigSetting::GetUndoLevels();
        CConfigSetting::SetUndoLevels(undoLevels);
        EXPECT_EQ(WritePreferenceFile(folder + "default.kup"), 1);
        CConfigSetting::SetUndoLevels(own);
        return folder;
    }
    std::string folder_;
    CDlgNetConfig dialog_;
};

TEST_F(NetConfigDialogTest, CloseKeepsTheRowsWithNameAndFolderAndRemoveTakesTheSelectedRows) {
    CNetDlgGridWnd& grid = dialog_.Grid();
    constexpr int first = CDruxDlgGridWnd::kFirstDataRow;
    for (int i = 0; i < 5; ++i) dialog_.OnCommand(CDlgNetConfig::kAddButton);
    ASSERT_EQ(grid.DataRowCount(), 5);
    struct Row { const char* name; const char* folder; };
    const Row rows[] = {{"ann", "/srv/ann/"}, {"gone1", "/srv/g1/"}, {"cy", ""}, {"gone2", "/srv/g2/"}, {"dee", "/srv/dee/"}};
    for (int i = 0; i < 5; ++i) {
        Put(first + i, CNetDlgGridWnd::kNameCol, rows[i].name);
        Put(first + i, CNetDlgGridWnd::kFolderCol, rows[i].folder);
    }
    // Rows 2 and 4 selected (the whole rows), then Remove.
    grid.SetSelection({GridRange::Rows(first + 1, first + 1), GridRange::Rows(first + 3, first + 3)});
    dialog_.OnCommand(CDlgNetConfig::kRemoveButton);
    ASSERT_EQ(grid.DataRowCount(), 3);
    EXPECT_EQ(grid.GetText(first, CNetDlgGridWnd::kNameCol), "ann");
    EXPECT_EQ(grid.GetText(first + 1, CNetDlgGridWnd::kNameCol), "cy");
    EXPECT_EQ(grid.GetText(first + 2, CNetDlgGridWnd::kNameCol), "dee");
    EXPECT_EQ(grid.GetText(first + 2, 0), "3");
    EXPECT_EQ(grid.GetStyleRowCol(first + 2, CNetDlgGridWnd::kChangeCol).GetControl(), kGridPushButtonControl);

    dialog_.OnCommand(kIdOk);
    EXPECT_TRUE(dialog_.IsEnded());
    // "cy" has no folder and is not kept; the file lists the users in order.
    std::string text;
    ASSERT_TRUE(plat::ReadFileText(folder_ + "program/default.knc", text));
    EXPECT_EQ(text, "ANN;/srv/ann/\r\nDEE;/srv/dee/\r\n");
    // The next opening shows the stored rows.
    CDlgNetConfig again;
    again.OnInitDialog();
    ASSERT_EQ(again.Grid().DataRowCount(), 2);
    EXPECT_EQ(again.Grid().GetText(first + 1, CNetDlgGridWnd::kNameCol), "DEE");
    EXPECT_EQ(again.Grid().GetText(first + 1, CNetDlgGridWnd::kFolderCol), "/srv/dee/");
}

TEST_F(NetConfigDialogTest, AFolderWithoutTheUserFilesIsRefusedWhenTheCopyIsDeclined) {
    CNetDlgGridWnd& grid = dialog_.Grid();
    constexpr int row = CDruxDlgGridWnd::kFirstDataRow;
    dialog_.OnCommand(CDlgNetConfig::kAddButton);
    const std::string empty = folder_ + "users/empty";
    ASSERT_TRUE(plat::CreateFolders(empty));
    plat::HeadlessUi& ui = plat::DefaultHeadlessUi();
    ui.answers = {plat::IdNo};
    EXPECT_FALSE(grid.EnterText(row, CNetDlgGridWnd::kFolderCol, empty));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The KUC file " + empty + "/default.kuc does not exist. Do you want to copy the default KUC file to " +
                                       empty + "/default.kuc?");
    EXPECT_EQ(grid.GetText(row, CNetDlgGridWnd::kFolderCol), "");
    EXPECT_FALSE(plat::FileExists(empty + "/default.kuc"));
}

TEST_F(NetConfigDialogTest, ChangeEditsTheUsersPreferencesAndTheProgramKeepsItsOwn) {
    CConfigSetting::SetUndoLevels(12);
    ASSERT_EQ(WritePreferences(), 1);
    const std::string bob = UserFolder("bob", 5);
    CNetDlgGridWnd& grid = dialog_.Grid();
    constexpr int row = CDruxDlgGridWnd::kFirstDataRow;
    dialog_.OnCommand(CDlgNetConfig::kAddButton);
    ASSERT_TRUE(grid.EnterText(row, CNetDlgGridWnd::kNameCol, "bob"));
    ASSERT_TRUE(grid.EnterText(row, CNetDlgGridWnd::kFolderCol, bob));
    // Checking the folder read its preferences and gave the program its own
    // back.
    EXPECT_EQ(CConfigSetting::GetUndoLevels(), 12);

    std::string shown;
    PropSheetPort::SetScript([&](CModalPropSheet& s) {
        ASSERT_TRUE(s.SetActivePage(CPreferenceSheet::kUserOptions));
        CDruxPropPage* page = s.GetPage(CPreferenceSheet::kUserOptions);
        shown = page->GetItemText(3473);
        page->SetItemTextFromWindow(3473, "7");
        page->OnEditChange(3473);
        s.OnOK();
    });
    EXPECT_TRUE(grid.OnClickedButtonRowCol(row, CNetDlgGridWnd::kChangeCol));
    PropSheetPort::SetScript(nullptr);
    EXPECT_EQ(shown, "5");
    EXPECT_TRUE(grid.IsPreferencesEdited());
    EXPECT_EQ(CConfigSetting::GetUndoLevels(), 12);
    // Bob's file holds his new value, the program's file its own.
    ASSERT_EQ(ReadPreferenceFile(bob + "default.kup"), 1);
    EXPECT_EQ(CConfigSetting::GetUndoLevels(), 7);
    ASSERT_EQ(ReadPreferences(), 1);
    EXPECT_EQ(CConfigSetting::GetUndoLevels(), 12);
}

}  // namespace netconfigdialog_test
