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
        default_file_prompt::HeadReader head = [codes](const std::string& file, int& version) {
            uint32_t v = 0;
            int16_t code = 0;
            std::string country, description;
            ArchiveDateTime saved;
            const bool read = codes ? CDefaultProvider::ReadDesignCodeFileHeader(file, v, code, country, description, saved)
                                    : CDefaultProvider::ReadMaterialsFileHeader(file, v, country, description, saved);
            version = static_cast<int>(v);
            return read;
        };
        return default_file_prompt::Prompt(codes ? default_file_prompt::DesignCode() : default_file_prompt::Materials(),
                                           folder, static_cast<int>(CDefaultProvider::kMinimumVersion), head, path);
    }
};

}  // namespace

void InstallServices(AppServices& services) {
    services.readUserConfiguration = [] { return CDefaultProvider::ReadUserConfiguration(); };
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
