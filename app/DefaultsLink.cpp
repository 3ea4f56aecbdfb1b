#include "app/DefaultsLink.h"

#include "app/DefaultFilePrompt.h"
#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "defaults/documents/DefaultProvider.h"
#include "defaults/documents/DefaultsDocuments.h"
#include "defaults/documents/DefaultsShell.h"
#include "defaults/documents/DefaultsTrees.h"
#include "defaults/documents/DesignCodeDoc.h"
#include "defaults/documents/MaterialDoc.h"
#include "document/DocumentPorts.h"
#include "foundation/MyUtil.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "ui/FileListDialogs.h"

namespace app_defaults {

namespace {

// The main frame as the defaults documents see it.
class MainFrameDefaultsShell : public defdoc::DefaultsShell {
public:
    int GetCurrentDocType() override { return GetMainFrame()->GetCurrentDocType(); }
    bool IsDesignCodeActive() override { return GetMainFrame()->IsDesignCodeActive(); }
    bool IsMaterialsActive() override { return GetMainFrame()->IsMaterialsActive(); }
    void SetDesignCodeActive(bool on) override { GetMainFrame()->SetDesignCodeActive(on); }
    void SetMaterialsActive(bool on) override { GetMainFrame()->SetMaterialsActive(on); }
    bool IsClosing() override { return GetMainFrame()->IsClosing(); }

    void ShowTreePanel(int kind, bool attach) override {
        CMainFrame* mf = GetMainFrame();
        // The materials tree shows one branch per strand and wire size.
        if (kind == 232 && attach)
            if (CDruxDoc* doc = mf->GetCurrentDoc(232))
                if (CTreeDoc* tree = doc->GetMaterialsTreeDoc())
                    CMaterialsTreeDoc::RebuildSizeBranches(*tree, doc->GetItemList());
        if (MainFrameWindow* w = mf->GetWindow()) w->ShowTreePanel(kind, attach);
    }
    void HideTreePanels() override {
        if (MainFrameWindow* w = GetMainFrame()->GetWindow()) w->HideTreePanels();
    }
    void HideDocumentButtons(bool hide) override {
        if (MainFrameWindow* w = GetMainFrame()->GetWindow()) w->HideDocumentButtons(hide);
    }
    void RestoreMenuIfNoChildren(int menuId) override { GetMainFrame()->RestoreMenuIfNoChildren(menuId); }
    void CloseAllChildFrames() override { GetMainFrame()->CloseAllChildFrames(); }
    void DestroyChildBars() override {
        if (MainFrameWindow* w = GetMainFrame()->GetWindow()) w->DestroyChildBars();
    }
    int GetDockViewId() override { return GetMainFrame()->GetDockViewId(); }
    void HideDockViews() override { GetMainFrame()->HideDockViews(); }
    void RefreshInputTree() override {
        CMainFrame* mf = GetMainFrame();
        if (auto* codes = dynamic_cast<CDesignCodeDoc*>(mf->GetCurrentDoc(259)))
            DocWindow().RefreshTree(codes->GetTreeDoc());
        if (CDruxDoc* materials = mf->GetCurrentDoc(232))
            if (CTreeDoc* tree = materials->GetMaterialsTreeDoc()) DocWindow().RefreshTree(tree);
    }
    void AddUndo(const std::string& label, CDruxDoc* doc) override { GetMainFrame()->AddUndo(label, doc); }

    void OpenDefaultsItemView(int viewId, int kind, const std::vector<int>& path) override {
        CMainFrame* mf = GetMainFrame();
        mf->OpenTreeItemView(viewId, kind);
        // A node of a size branch shows its size row.
        if (path.size() == 2)
            if (MainFrameWindow* w = mf->GetWindow())
                if (CDruxDoc* doc = mf->GetCurrentDoc(kind)) w->FocusGridView(viewId, doc, -1, -1, path[0], -1);
    }

    bool PromptForDefaultFile(int kind, const std::string& folder, std::string& path) override {
        const bool codes = kind == 259;
        const default_file_prompt::Kind what = codes ? default_file_prompt::DesignCode() : default_file_prompt::Materials();
        // The user's files and the standard files, one proposed; another
        // file through the file dialog.
        CDlgListCtrl dialog;
        dialog.SetMode(codes ? CDlgListCtrl::kChooseDesignCode : CDlgListCtrl::kChooseMaterials);
        dialog.SetSelectDefault(true);
        dialog.SetCaption(what.title);
        dialog.SetOkText(LoadStr(kStrUseFile));
        dialog.SetBrowse([what, folder](std::string& chosen) {
            return default_file_prompt::Prompt(what, folder, static_cast<int>(CDefaultProvider::kMinimumVersion),
                                               HeadReader(what.docKind == 259), chosen);
        });
        if (dialog.DoModal() != 1 || dialog.GetResult().empty()) return false;
        const std::string chosen = dialog.GetResult().front();
        const std::string ext = CMyUtil::GetFileExtension(chosen);
        if (EqualsNoCase(ext, "kds") || EqualsNoCase(ext, "ksm"))
            return CDefaultProvider::MakeUserDefaultsFile(chosen, path);
        int version = 0;
        if (!HeadReader(codes)(chosen, version)) return false;
        if (version < static_cast<int>(CDefaultProvider::kMinimumVersion)) {
            plat::Ui().MessageBox(FillPlaceholders(LoadStr(what.tooOldMessageId),
                                                   {chosen, FormatC("%d", version),
                                                    FormatC("%d", static_cast<int>(CDefaultProvider::kMinimumVersion))}),
                                  plat::MsgOk | plat::MsgIconWarning);
            return false;
        }
        path = chosen;
        return true;
    }

    int CreateDefaultFile(int kind, std::string& path) override {
        const bool codes = kind == 259;
        CFileNewDlg dialog;
        dialog.SetMode(codes ? CFileNewDlg::kStandardDesignCodes : CFileNewDlg::kStandardMaterials);
        dialog.SetCaption(LoadStr(codes ? kStrNewDesignCode : kStrNewMaterial));
        dialog.SetLabel(LoadStr(kStrBasedOn));
        if (dialog.DoModal() != 1 || dialog.GetResult().empty()) return 1;
        const std::string standard = CDefaultProvider::FindStandardFile(codes, dialog.GetResult());
        if (standard.empty()) return 1;
        return CDefaultProvider::MakeUserDefaultsFile(standard, path) ? 0 : 1;
    }

private:
    static constexpr int kStrUseFile = 76309;
    static constexpr int kStrNewDesignCode = 21779;
    static constexpr int kStrNewMaterial = 21780;
    static constexpr int kStrBasedOn = 21781;

    // The head of a defaults file of a kind: false when it does not read.
    static default_file_prompt::HeadReader HeadReader(bool codes) {
        return [codes](const std::string& file, int& version) {
            uint32_t v = 0;
            int16_t code = 0;
            std::string country, description;
            ArchiveDateTime saved;
            const bool read = codes ? CDefaultProvider::ReadDesignCodeFileHeader(file, v, code, country, description, saved)
                                    : CDefaultProvider::ReadMaterialsFileHeader(file, v, country, description, saved);
            version = static_cast<int>(v);
            return read;
        };
    }
};

}  // namespace

void InstallServices(AppServices& services) {
    services.readUserConfiguration = [] { return CDefaultProvider::ReadUserConfiguration(); };
    services.checkDefaultFiles = [](bool versionFlag, int mode) {
        return CDefaultProvider::CheckDefaultFiles(versionFlag, mode);
    };
    services.writeUserConfiguration = [] { CDefaultProvider::WriteUserConfiguration(); };
    services.loadDefaultsFile = [](CDruxDoc* doc, int kind) { return defdoc::LoadDefaultsFile(doc, kind); };
    services.userUnitSystem = [] { return CDefaultProvider::GetUnitSystem(); };
}

void InstallShell() {
    static MainFrameDefaultsShell shell;
    defdoc::SetShell(&shell);
    defdoc::InstallDefaultsDocuments();
}

}  // namespace app_defaults
