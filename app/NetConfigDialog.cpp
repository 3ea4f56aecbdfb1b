#include "app/NetConfigDialog.h"

#include <algorithm>

#include "app/ConfigSetting.h"
#include "app/HtmlHelp.h"
#include "app/MainFrame.h"
#include "app/NetConfig.h"
#include "app/PreferenceSheet.h"
#include "defaults/documents/DefaultProvider.h"
#include "defaults/documents/FolderBrowser.h"
#include "foundation/MyUtil.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace netconfigdialog {

constexpr int kKupMissing = 33159;     // "The KUP file %s does not exist. ..."
constexpr int kKucMissing = 33160;     // "The KUC file %s does not exist. ..."
constexpr int kChangeCaption = 33161;  // "Change..."
constexpr int kNameTaken = 33162;      // "The login name "%s" already exist. ..."
constexpr int kCopyFailed = 33163;     // "Error: Can not write to file %s."
constexpr int kCaption = 82801, kLoginName = 82802, kFolderTitle = 82803, kBrowseTitle = 82804,
              kPreferenceTitle = 82805, kClose = 82806, kAdd = 82807, kRemove = 82808;
const char* const kHelpTopic = "configure_for_network_use.htm";

const DlgGridLayout& Layout() {
    static const DlgGridLayout layout = {"IN_NET_CONFIG", 3, 5, 0,
                                         {kLoginName, kFolderTitle, kBrowseTitle, kPreferenceTitle}, {}};
    return layout;
}

std::string Trimmed(std::string text) {
    CMyUtil::TrimSpaces(text);
    return text;
}

// The program's preferences kept while another user's file is read, and
// given back (with the main frame's follow-up) afterwards.
class KeptPreferences {
public:
    KeptPreferences() : path_(plat::UniqueTempName(plat::TempFolder(), "drux_preferences", ".kup")) {
        kept_ = WritePreferenceFile(path_) == 1;
    }
    ~KeptPreferences() {
        if (!kept_) return;
        ReadPreferenceFile(path_);
        plat::RemoveFile(path_);
        GetMainFrame()->ApplyPreferences();
    }
    KeptPreferences(const KeptPreferences&) = delete;
    KeptPreferences& operator=(const KeptPreferences&) = delete;
    bool IsKept() const { return kept_; }

private:
    std::string path_;
    bool kept_ = false;
};

// Copies one of the user files into the folder when the user agrees;
// false when it is missing there afterwards.
bool OfferUserFile(const std::string& folder, const char* name, int question, const std::string& source,
                   bool writePreferences) {
    const std::string path = folder + name;
    if (plat::FileExists(path)) return true;
    if (plat::Ui().MessageBox(FillPlaceholders(LoadStr(question), {path, path}), plat::MsgYesNo | plat::MsgIconQuestion) !=
        plat::IdYes)
        return false;
    bool copied = plat::FileExists(source) && plat::CopyFile(source, path);
    // The program's preferences stand in for a preferences file it has not
    // written yet.
    if (!copied && writePreferences) copied = WritePreferenceFile(path) == 1;
    if (!copied) {
        plat::Ui().MessageBox(FillPlaceholders(LoadStr(kCopyFailed), {path}), plat::MsgOk | plat::MsgIconWarning);
        return false;
    }
    return true;
}

}  // namespace netconfigdialog

int CheckPreferenceFile(const std::string& path) {
    netconfigdialog::KeptPreferences kept;
    if (!kept.IsKept()) return 0;
    return ReadPreferenceFile(path);
}

// ================================================================ the grid

CNetDlgGridWnd::CNetDlgGridWnd() : CDruxDlgGridWnd(netconfigdialog::Layout()) { Prepare(); }

void CNetDlgGridWnd::Prepare() {
    Initialise();
    GridStyle left;
    left.hAlign = kAlignLeft;
    ChangeStandardStyle(left);
    HideRows(1, 1, true);
    edited_ = false;
    SetRows(0);
}

void CNetDlgGridWnd::SetRows(int count) {
    const bool before = LockUpdate(true);
    SetDataRowCount(count);
    SetLockReadOnly(false);
    for (int r = kFirstDataRow; r < RowTotal(); ++r) {
        SetValueRange(GridRange::Cells(r, 0, r, 0), std::to_string(r - kFirstDataRow + 1));
        GridStyle browse;
        browse.control = kGridPushButtonControl;
        browse.value = "...";
        browse.readOnly = true;
        StoreStyleRowCol(r, kBrowseCol, browse);
        GridStyle change = browse;
        change.value = LoadStr(netconfigdialog::kChangeCaption);
        StoreStyleRowCol(r, kChangeCol, change);
    }
    SetLockReadOnly(true);
    LockUpdate(before);
    Redraw();
}

void CNetDlgGridWnd::AppendRow() {
    const int rows = DataRowCount();
    SetRows(rows + 1);
    PutText(kFirstDataRow + rows, kNameCol, std::string());
    PutText(kFirstDataRow + rows, kFolderCol, std::string());
}

void CNetDlgGridWnd::RemoveRows(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int row = *it;
        if (row < kFirstDataRow || row >= RowTotal()) continue;
        for (int r = row; r + 1 < RowTotal(); ++r) {
            PutText(r, kNameCol, GetText(r + 1, kNameCol));
            PutText(r, kFolderCol, GetText(r + 1, kFolderCol));
        }
        SetRows(DataRowCount() - 1);
    }
    ResetCurrentCell();
    ClearSelection();
    Redraw();
}

void CNetDlgGridWnd::PutText(int row, int col, const std::string& text) {
    if (!IsValidCell(row, col)) return;
    GridStyle s;
    s.value = text;
    StoreStyleRowCol(row, col, s);
}

bool CNetDlgGridWnd::EnterText(int row, int col, const std::string& text) {
    if (row < kFirstDataRow || row >= RowTotal() || (col != kNameCol && col != kFolderCol)) return false;
    PutText(row, col, netconfigdialog::Trimmed(text));
    const bool accepted = OnValidateCell(row, col);
    Redraw();
    return accepted;
}

bool CNetDlgGridWnd::OnValidateCell(int row, int col) {
    if (row < kFirstDataRow) return true;
    const std::string text = netconfigdialog::Trimmed(GetText(row, col));
    if (col == kFolderCol) return CheckUserFolder(text, row);
    if (col != kNameCol || text.empty()) return true;
    for (int r = kFirstDataRow; r < RowTotal(); ++r) {
        if (r == row || !EqualsNoCase(netconfigdialog::Trimmed(GetText(r, kNameCol)), text)) continue;
        plat::Ui().MessageBox(FillPlaceholders(LoadStr(netconfigdialog::kNameTaken), {text}),
                              plat::MsgOk | plat::MsgIconWarning);
        PutText(row, col, std::string());
        return false;
    }
    return true;
}

bool CNetDlgGridWnd::CheckUserFolder(const std::string& typed, int row) {
    using namespace netconfigdialog;
    std::string folder = Trimmed(typed);
    if (folder.empty()) return false;
    if (folder.size() >= 4 && !plat::IsSeparator(folder.back())) folder += '/';
    PutText(row, kFolderCol, folder);
    if (!OfferUserFile(folder, CDefaultProvider::kFileName, kKucMissing,
                       CDefaultProvider::GetUserConfigurationFilePath(), false) ||
        !OfferUserFile(folder, "default.kup", kKupMissing, GetPreferencesFilePath(), true)) {
        PutText(row, kFolderCol, std::string());
        return false;
    }
    return CheckPreferenceFile(folder + "default.kup") == 1;
}

bool CNetDlgGridWnd::OnClickedButtonRowCol(int row, int col) {
    if (row < kFirstDataRow || row >= RowTotal()) return false;
    if (col == kBrowseCol) {
        std::string folder = GetText(row, kFolderCol);
        if (!defdoc::FolderBrowser().Browse(-1, folder)) return true;
        PutText(row, kFolderCol, folder);
        OnValidateCell(row, kFolderCol);
        Redraw();
        return true;
    }
    if (col != kChangeCol) return false;
    const std::string folder = netconfigdialog::Trimmed(GetText(row, kFolderCol));
    if (!CheckUserFolder(folder, row)) {
        Redraw();
        return true;
    }
    // The user's preferences are edited in the sheet and written back to
    // the user's own file; the program then has its own again.
    const std::string path = GetText(row, kFolderCol) + "default.kup";
    netconfigdialog::KeptPreferences kept;
    if (!kept.IsKept() || ReadPreferenceFile(path) != 1) return true;
    CPreferenceSheet sheet;
    if (sheet.DoModal() == kIdOk && WritePreferenceFile(path) == 1) edited_ = true;
    Redraw();
    return true;
}

// ================================================================ the dialog

CDlgNetConfig::CDlgNetConfig(void* parent) : CDlgBase(453, parent) {
    using namespace netconfigdialog;
    SetCaption(LoadStr(kCaption));
    AddControl(kGridId, DlgControl::grid, std::string(), 0, 0, 4);
    AddControl(kAddButton, DlgControl::button, LoadStr(kAdd), 1, 1);
    AddControl(kRemoveButton, DlgControl::button, LoadStr(kRemove), 1, 2);
    AddControl(kIdOk, DlgControl::button, LoadStr(kClose), 1, 3).isDefault = true;
}

bool CDlgNetConfig::OnInitDialog() {
    const bool result = CDlgBase::OnInitDialog();
    grid_.Prepare();
    // The table as the file holds it now.
    CNetConfig::Reset();
    CNetConfig::Load();
    grid_.SetRows(CNetConfig::GetCount());
    for (int i = 0; i < CNetConfig::GetCount(); ++i) {
        std::string user, folder;
        CNetConfig::GetEntry(i, user, folder);
        const int row = CDruxDlgGridWnd::kFirstDataRow + i;
        GridStyle name, place;
        name.value = user;
        place.value = folder;
        grid_.StoreStyleRowCol(row, CNetDlgGridWnd::kNameCol, name);
        grid_.StoreStyleRowCol(row, CNetDlgGridWnd::kFolderCol, place);
    }
    grid_.Redraw();
    return result;
}

bool CDlgNetConfig::OnCommand(int controlId) {
    switch (controlId) {
    case kAddButton: grid_.AppendRow(); return true;
    case kRemoveButton: {
        std::vector<int> rows;
        for (const GridRange& range : grid_.GetRowRanges()) {
            const GridRange r = range.Expanded(grid_.RowTotal(), grid_.ColTotal());
            for (int row = r.top; row <= r.bottom; ++row) rows.push_back(row);
        }
        int row = 0, col = 0;
        if (rows.empty() && grid_.GetCurrentCell(row, col)) rows.push_back(row);
        grid_.RemoveRows(rows);
        return true;
    }
    case kHelpCommand: HtmlHelpWrapper::ShowTopic(netconfigdialog::kHelpTopic); return true;
    default: return CDlgBase::OnCommand(controlId);
    }
}

void CDlgNetConfig::OnOK() {
    CNetConfig::Clear();
    for (int r = CDruxDlgGridWnd::kFirstDataRow; r < grid_.RowTotal(); ++r)
        CNetConfig::SetFolder(netconfigdialog::Trimmed(grid_.GetText(r, CNetDlgGridWnd::kNameCol)),
                              netconfigdialog::Trimmed(grid_.GetText(r, CNetDlgGridWnd::kFolderCol)));
    CNetConfig::Save();
    CDlgBase::OnOK();
}

bool RunNetConfigDialog() {
    if (!CNetConfig::CanWrite(true)) return false;
    CDlgNetConfig dialog;
    dialog.DoModal();
    return true;
}
