// What the defaults documents ask of the main window and the application:
// the defaults tree panel, the tool-bar buttons and menus, the child frames,
// the undo list, the opener of the defaults views and the file dialog of
// the default files. The
// application installs its implementation at start-up; the built-in one
// does nothing (the current documents are the document host's), so that
// the documents work in tests and batch runs.
#pragma once

#include <string>
#include <vector>

class CDruxDoc;
class TreeControlLink;

namespace defdoc {

class DefaultsShell {
public:
    virtual ~DefaultsShell() = default;

    // The kind the main window works on (259 > 232 > 229 > 230 > 952); -1
    // when none. The built-in one asks the document host.
    virtual int GetCurrentDocType();
    virtual bool IsDesignCodeActive() { return false; }
    virtual bool IsMaterialsActive() { return false; }
    virtual void SetDesignCodeActive(bool on) {}
    virtual void SetMaterialsActive(bool on) {}
    virtual bool IsClosing() { return false; }

    // Shows the tree panel of the kind; with attach binds the current
    // document's tree to the defaults panel's control (259 "Design Code",
    // 232 "Materials" with its size branches).
    virtual void ShowTreePanel(int kind, bool attach) {}
    virtual void HideTreePanels() {}
    virtual void HideDocumentButtons(bool hide) {}
    virtual void RestoreMenuIfNoChildren(int menuId) {}
    virtual void CloseAllChildFrames() {}
    virtual void DestroyChildBars() {}
    virtual int GetDockViewId() { return -1; }
    virtual void HideDockViews() {}
    // Rebuilds the tree control shown as the input tree.
    virtual void RefreshInputTree() {}
    virtual void AddUndo(const std::string& label, CDruxDoc* doc) {}

    // The defaults trees' opener: the view of the id for the current
    // document of the kind; a path of two values (size row, node) shows
    // that size row in the opened views.
    virtual void OpenDefaultsItemView(int viewId, int kind, const std::vector<int>& path) {}

    // The file dialog of a default file (kind 259 ".kdc", 232 ".kmc") in
    // the folder; true with the chosen path when the file opens, its head
    // reads and it is not older than the program requires.
    virtual bool PromptForDefaultFile(int kind, const std::string& folder, std::string& path) { return false; }

    // The answer Yes to "create a default file": the user picks a standard
    // file of the kind and the user's own file is made from it. 0 with the
    // made file's path, 1 when the user cancelled, -1 when nothing here can
    // make one.
    virtual int CreateDefaultFile(int kind, std::string& path) { return -1; }
};

// The shell in use; never null. SetShell installs one (not owned); null
// returns to the built-in one.
DefaultsShell& Shell();
void SetShell(DefaultsShell* shell);

}  // namespace defdoc
