// The network-use dialog (File > Config for Network Use): a grid of login
// names, each with the folder of that user's configuration and preference
// files, a button that browses for the folder and one that edits the
// preferences kept there. Close stores the rows in the network-use table
// and writes "default.knc".
#pragma once

#include <string>

#include "grid/dialogs/DruxDlgGrid.h"

// The grid of the dialog: data rows from row 2 (the unit row 1 is hidden);
// column 1 the login name, 2 the folder, 3 the "..." button, 4 "Change...".
class CNetDlgGridWnd : public CDruxDlgGridWnd {
public:
    static constexpr int kNameCol = 1, kFolderCol = 2, kBrowseCol = 3, kChangeCol = 4;
    CNetDlgGridWnd();

    // The grid as the dialog opens it: no data rows, the unit row hidden,
    // left-aligned text, nothing edited.
    void Prepare();
    // The rows (their titles and buttons renumbered and set).
    void SetRows(int count);
    void AppendRow();
    // Removes data rows, each row once, the last first.
    void RemoveRows(std::vector<int> rows);
    // The text of a data cell.
    std::string GetText(int row, int col) const { return GetValueRowCol(row, col); }
    // Whether a user's preferences were changed through "Change...".
    bool IsPreferencesEdited() const { return edited_; }

    // A typed name or folder is stored and checked (see OnValidateCell).
    bool EnterText(int row, int col, const std::string& text) override;
    // Login names are unique (33162, the cell emptied); a folder must hold
    // the user files (CheckUserFolder).
    bool OnValidateCell(int row, int col) override;
    // "..." browses for the folder; "Change..." edits the preferences kept
    // in the row's folder.
    bool OnClickedButtonRowCol(int row, int col) override;
    // The folder (completed with its separator when it has 4 or more
    // characters) holds "default.kuc" and "default.kup", copied there from
    // the current user's files when the user agrees (33160, 33159), and its
    // preferences file can be read. The program keeps its own preferences.
    bool CheckUserFolder(const std::string& folder, int row);

private:
    void PutText(int row, int col, const std::string& text);
    bool edited_ = false;
};

class CDlgNetConfig : public CDlgBase {
public:
    static constexpr int kGridId = 3303, kAddButton = 3212, kRemoveButton = 3304, kHelpCommand = 57670;
    explicit CDlgNetConfig(void* parent = nullptr);

    bool OnInitDialog() override;
    bool OnCommand(int controlId) override;
    // Close: the table becomes the rows with both a name and a folder (a
    // later row of a name replaces an earlier one) and is written.
    void OnOK() override;
    CGridCore* GetGridControl(int controlId) override { return controlId == kGridId ? &grid_ : nullptr; }
    CNetDlgGridWnd& Grid() { return grid_; }

private:
    CNetDlgGridWnd grid_;
};

// The main frame's command: opens the dialog when the table can be
// written (else says why and opens nothing); true when it was shown.
bool RunNetConfigDialog();

// Reads a preferences file to see whether it can be used, keeping the
// program's own preferences; 1 when it was read.
int CheckPreferenceFile(const std::string& path);
