// The File menu's defaults-file commands: New, Open, Delete and Reset
// Defaults for the design code (259) and the materials (232), and the
// replacing and reloading of the current defaults document of a kind.
#include <cerrno>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "defaults/documents/DefaultProvider.h"
#include "defaults/documents/DesignCodeDoc.h"
#include "defaults/documents/MaterialDoc.h"
#include "document/DocTemplate.h"
#include "document/DruxDoc.h"
#include "document/DruxRegistry.h"
#include "foundation/MyUtil.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "ui/FileListDialogs.h"

namespace {

constexpr int kDesignCodeKind = 259;
constexpr int kMaterialsKind = 232;
constexpr int kStrOpenTitle = 61440;
constexpr int kStrNotValidDefaultsFile = 33649;
constexpr int kStrSelectDefaultDesignCode = 33000;
constexpr int kStrSelectDefaultMaterials = 33001;
constexpr int kStrDeleteDesignCodeCaption = 33002;
constexpr int kStrDeleteMaterialsCaption = 33003;
constexpr int kStrSetAsDefault = 21767;
constexpr int kStrAskDeleteDesignCodes = 21759;
constexpr int kStrAskDeleteMaterials = 21782;
constexpr int kStrNewDesignCode = 21779;
constexpr int kStrNewMaterial = 21780;
constexpr int kStrBasedOn = 21781;
constexpr int kStrFileErrors = 76310;
constexpr int kStrDeleteButton = 76301;

// Loads a defaults file into a defaults document of its kind; an empty
// path stands for the configured file.
bool LoadDefaults(CDruxDoc* doc, int kind, const std::string& path) {
    if (kind == kDesignCodeKind) {
        auto* codes = dynamic_cast<CDesignCodeDoc*>(doc);
        return codes && codes->LoadCodeFile(path);
    }
    auto* materials = dynamic_cast<CMaterialDoc*>(doc);
    return materials && materials->LoadMaterialFile(path);
}

void SetActive(CMainFrame* mf, int kind, bool on) {
    if (kind == kDesignCodeKind) mf->SetDesignCodeActive(on);
    else mf->SetMaterialsActive(on);
}

// Closes the current document of a defaults kind without its save
// question and clears the slot.
void DropDefaultsDocument(CMainFrame* mf, int kind) {
    if (CDruxDoc* doc = mf->GetCurrentDoc(kind)) {
        mf->SetCurrentDoc(kind, nullptr);
        doc->SetModifiedFlag(false);
        doc->SetAutoDelete(true);
        doc->OnCloseDocument();
    }
}

}  // namespace

void CMainFrame::OnNewDefaults(int kind) {
    const bool codes = kind == kDesignCodeKind;
    if (!TheApp().CheckDefaultFiles(false, codes ? 0 : 1)) return;
    CFileNewDlg dialog;
    dialog.SetMode(codes ? CFileNewDlg::kStandardDesignCodes : CFileNewDlg::kStandardMaterials);
    dialog.SetCaption(LoadStr(codes ? kStrNewDesignCode : kStrNewMaterial));
    dialog.SetLabel(LoadStr(kStrBasedOn));
    if (dialog.DoModal() != 1) return;
    if (!CloseCurrentDoc()) return;
    DropDefaultsDocument(this, kind);
    TheApp().OpenViewFrame(kind, codes ? 17 : 24, nullptr);
    CDruxDoc* doc = GetCurrentDoc(kind);
    if (!doc) return;
    // The standard files lie in the standard folder of the kind, under the
    // name the list shows (in capitals) whatever the case of the file.
    const std::string standard = CDefaultProvider::FindStandardFile(codes, dialog.GetResult());
    if (standard.empty() || !plat::FileExists(standard)) {
        SetActive(this, kind, false);
        return;
    }
    // A load that fails closes the document.
    if (!LoadDefaults(doc, kind, standard)) {
        if (GetCurrentDoc(kind) == doc) SetCurrentDoc(kind, nullptr);
        SetActive(this, kind, false);
        return;
    }
    // The document holds the standard's data but is the user's new file.
    doc->SetPathName(std::string(), false);
    if (CDruxDocTemplate* t = doc->GetDocTemplate()) t->SetDefaultTitle(doc);
    SetActive(this, kind, true);
    if (window_) {
        window_->ShowTreePanel(kind, true);
        window_->UpdateTitle();
    }
}

void CMainFrame::OnOpenDefaults(int kind) {
    const bool codes = kind == kDesignCodeKind;
    if (!TheApp().CheckDefaultFiles(!codes, 2)) return;
    CDruxDocTemplate* tmpl = CDruxRegistry::FindDocTemplate(kind, codes ? 17 : 216);
    std::string path;
    if (!TheApp().DoPromptFileName(path, kStrOpenTitle, 0x1000, true, tmpl, kind)) return;
    // The file must be a defaults file of the kind before the current one
    // is given up.
    const std::string ext = CMyUtil::GetFileExtension(path);
    const bool rightKind = codes ? EqualsNoCase(ext, "kdc") || EqualsNoCase(ext, "kds")
                                 : EqualsNoCase(ext, "kmc") || EqualsNoCase(ext, "ksm");
    if (!rightKind) {
        plat::Ui().MessageBox(FormatMessageArgs(LoadStr(kStrNotValidDefaultsFile), path),
                              plat::MsgOk | plat::MsgIconWarning);
        return;
    }
    CDruxDoc* doc = TheApp().OpenDocumentFile(path);
    if (!doc) {
        plat::Ui().MessageBox(FormatMessageArgs(LoadStr(kStrNotValidDefaultsFile), path),
                              plat::MsgOk | plat::MsgIconWarning);
        return;
    }
    SetCurrentDoc(kind, doc);
    SetActive(this, kind, true);
}

void CMainFrame::DeleteDefaultsFiles(int which) {
    const bool codes = which == 0;
    if (!TheApp().CheckDefaultFiles(false, 2)) return;
    CDlgListCtrl dialog;
    dialog.SetMode(codes ? CDlgListCtrl::kDesignCodeFiles : CDlgListCtrl::kMaterialsFiles);
    dialog.SetCaption(LoadStr(codes ? kStrDeleteDesignCodeCaption : kStrDeleteMaterialsCaption));
    dialog.SetOkText(LoadStr(kStrDeleteButton));
    if (dialog.DoModal() != 1) return;
    const std::vector<std::string> chosen = dialog.GetResult();
    if (chosen.empty()) return;
    const std::string question = FormatMessageArgs(LoadStr(codes ? kStrAskDeleteDesignCodes : kStrAskDeleteMaterials),
                                                   std::to_string(chosen.size()));
    if (plat::Ui().MessageBox(question, plat::MsgYesNoCancel | plat::MsgIconQuestion) != plat::IdYes) return;
    std::string errors;
    for (const std::string& path : chosen) {
        // An open defaults document of that file gives it up first.
        const int kind = codes ? kDesignCodeKind : kMaterialsKind;
        if (CDruxDoc* open = GetCurrentDoc(kind);
            open && EqualsNoCase(plat::NormalizeSeparators(open->GetPathName()), plat::NormalizeSeparators(path)))
            open->SetPathName(std::string(), false);
        if (plat::RemoveFile(path)) continue;
        const int err = errno ? errno : EACCES;
        errors += std::string(FileException(FileException::CauseFromErrno(err), err, path).what()) + "\r\n";
    }
    if (!errors.empty()) plat::Ui().MessageBox(LoadStr(kStrFileErrors) + errors, plat::MsgOk | plat::MsgIconWarning);
}

void CMainFrame::OnResetDefaults(int kind) {
    const bool codes = kind == kDesignCodeKind;
    if (!TheApp().CheckDefaultFiles(false, 2)) return;
    CDlgListCtrl dialog;
    dialog.SetMode(codes ? CDlgListCtrl::kDesignCodeFiles : CDlgListCtrl::kMaterialsFiles);
    dialog.SetSelectDefault(true);
    dialog.SetCaption(LoadStr(codes ? kStrSelectDefaultDesignCode : kStrSelectDefaultMaterials));
    dialog.SetOkText(LoadStr(kStrSetAsDefault));
    if (dialog.DoModal() != 1 || dialog.GetResult().empty()) return;
    const std::string chosen = dialog.GetResult().front();
    const std::string previous = codes ? CDefaultProvider::GetDesignCodeFilePath() : CDefaultProvider::GetMaterialsFilePath();
    if (chosen == previous) return;
    auto configure = [codes](const std::string& path) {
        if (codes) CDefaultProvider::SetDesignCodeFilePath(path);
        else CDefaultProvider::SetMaterialsFilePath(path);
    };
    configure(chosen);
    if (ReloadDefaultsDocument(kind)) return;
    configure(previous.empty() ? std::string("undefined") : previous);
    ReloadDefaultsDocument(kind);
}

bool CMainFrame::ResetDefaultsDocument(int kind) {
    if (kind != kDesignCodeKind && kind != kMaterialsKind) return false;
    DropDefaultsDocument(this, kind);
    SetActive(this, kind, false);
    TheApp().OpenViewFrame(kind, -1, nullptr);
    return GetCurrentDoc(kind) != nullptr;
}

bool CMainFrame::ReloadDefaultsDocument(int kind) {
    if (!ResetDefaultsDocument(kind)) return false;
    CDruxDoc* doc = GetCurrentDoc(kind);
    const bool loaded = LoadDefaults(doc, kind, std::string());
    // A load that fails has closed the document.
    if (!loaded && GetCurrentDoc(kind) == doc) SetCurrentDoc(kind, nullptr);
    return loaded;
}
