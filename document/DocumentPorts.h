// What the document layer asks of the rest of the program without knowing
// it: the window side (child frames, open views, docked views, trees, the
// save dialog) and the services of the application shell and the user
// configuration (runtime folder, the project's pending file name, defaults
// files). Each port has a harmless built-in implementation, so that
// documents work headless (tests, batch runs, Check Logic); the window side
// and the application install their own at start-up.
#pragma once

#include "document/BackupFileNames.h"  // backup and unique file names
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CDruxDoc;
class CDruxDocTemplate;
class CGridDataItemList;
class CTreeDoc;

// The state an update handler gives a command (menus, tool bars, context
// menus): enabled, checked, and a text when the handler sets one.
struct DocCommandState {
    bool enabled = true;
    bool checked = false;
    bool textSet = false;
    std::string text;
    void SetText(const std::string& t) {
        text = t;
        textSet = true;
    }
    // Why a disabled command cannot run now (shown in its tool tip and the
    // status bar); "" when there is nothing to say.
    std::string reason;
    void Disable(const std::string& why) {
        enabled = false;
        reason = why;
    }
    // Enabled when `on`, else disabled for the reason.
    void EnableOr(bool on, const std::string& why) {
        enabled = on;
        reason = on ? std::string() : why;
    }
};

// An open view as the document layer sees it: a grid view, a printable
// (graphic or report) view, the message window, or something else. The
// window side wraps its views in objects of this kind. Grid coordinates in
// the current-cell calls count header rows and columns; body coordinates in
// the highlight calls do not.
class DocView {
public:
    virtual ~DocView() = default;

    virtual int GetViewId() const { return -1; }
    // A grid view bound to one data item and grid (rebuilt by UpdateViews).
    virtual bool IsGridView() const { return false; }
    // A grid view whose current cell follows highlighted records (the
    // parent grid views and the load-case child views).
    virtual bool FollowsHighlights() const { return false; }
    // A printable view (graphics, reports): rebuilds its picture.
    virtual bool IsPrintView() const { return false; }
    // The docked message window.
    virtual bool IsMessageView() const { return false; }

    // Grid view: rebuilds its grid (the sender caused it).
    virtual void RebuildGrid(DocView* sender, bool full) {}
    // Printable view: marks the picture stale / rebuilds it / resets zoom,
    // margins and page state.
    virtual void MarkForRebuild() {}
    virtual void RebuildPicture() {}
    virtual void ResetPrintState() {}

    // Grid view: its header rows, body size and current cell (grid rows and
    // columns, headers included). False when the view has no current cell.
    virtual int GetHeaderRowCount() const { return 0; }
    virtual int GetHeaderColCount() const { return 0; }
    virtual int GetBodyRowCount() const { return 0; }
    virtual int GetBodyColCount() const { return 0; }
    virtual bool GetCurrentCell(int& row, int& col) const { return false; }
    virtual void SetCurrentCell(int row, int col) {}

    // Grid view, painting highlights: locks drawing while true, re-applies
    // the cell-state styles, tells hidden columns and disabled cells (body
    // coordinates) and sets a cell's background colour.
    virtual void LockDrawing(bool locked) {}
    virtual void ApplyCellStyles() {}
    virtual bool IsColumnHidden(int bodyCol) const { return false; }
    virtual bool IsCellDisabled(int bodyRow, int bodyCol) const { return false; }
    virtual void SetCellBackground(int bodyRow, int bodyCol, uint32_t colour) {}

    // Message window: empties its text / appends one line.
    virtual void ClearText() {}
    virtual void AppendLine(const std::string& line) {}

    // Grid view: the record of the grid that its own linked grid follows
    // (the second linked index of its data-item calls); 0 in the base.
    virtual int GetSecondLinkedIndex() const { return 0; }

    // Commands routed to the view first (menus, tool bars, accelerators):
    // true when the view handled the command / has an update rule for it.
    virtual bool OnCommand(int commandId) { return false; }
    virtual bool OnUpdateCommand(int commandId, DocCommandState& state) { return false; }

    // Closes the view's child frame.
    virtual void CloseFrame() {}
};

// An opaque child frame of the window side.
struct DocFrame;

// The window side's services to documents. Every default does nothing and
// makes no window; CreateFrame succeeds without a frame, so that documents
// open headless.
class DocumentWindowPort {
public:
    virtual ~DocumentWindowPort() = default;

    // Child frames of documents. CreateFrame false: no frame could be made.
    virtual bool CreateFrame(CDruxDocTemplate& tmpl, CDruxDoc& doc, DocFrame*& frame) {
        frame = nullptr;
        return true;
    }
    virtual void InitialUpdateFrame(DocFrame* frame, CDruxDoc& doc, bool makeVisible) {}
    // The document's title changed (a new name after Save As): the windows
    // that show it show the new one.
    virtual void OnDocumentTitleChanged(CDruxDoc& doc) {}
    // Destroys one frame only; the document layer closes the document itself.
    virtual void DestroyFrame(DocFrame* frame) {}
    // Destroys every frame of a document that is being closed.
    virtual void DestroyFramesOf(CDruxDoc& doc) {}

    // The open view of the current document of a kind whose grid id (grid
    // views) or view id and sub id (printable views) match; null when none.
    virtual DocView* FindView(int viewId, int docKind, int subId) { return nullptr; }
    // The docked view of an id (85-91); null when none.
    virtual DocView* GetDockView(int viewId) { return nullptr; }
    // Runs a main-frame command (12778 "Show message window").
    virtual void RunCommand(int commandId) {}
    // A data item asks its grid view of the document to make a record
    // current (after tendons were added or deleted); -1 asks for none.
    // Headless nothing is selected.
    virtual void SelectGridRecord(CDruxDoc& doc, int gridId, int record) {}

    // Sets the images of a view id's node in the tree that holds it for the
    // current document kind (2/3 normal, 6 error).
    virtual void SetTreeNodeImages(int viewId, int image, int selectedImage) {}
    // Refreshes and redraws the tree control bound to a tree model.
    virtual void RefreshTree(CTreeDoc* model) {}
    // Comment marks of an output tree: a red node (no output) stays red, a
    // node with a comment turns orange, any other node that is not green
    // turns black; then the tree is redrawn.
    virtual void MarkCommentNodes(CTreeDoc* outputTree, const std::function<bool(int node)>& hasComment) {}

    // The save-file dialog: the framework's save title (replace) or its
    // save-copy title, hide read-only, path must exist. `name` holds the
    // proposal and receives the choice. False when the user cancels.
    virtual bool AskSaveFileName(CDruxDoc& doc, bool replace, std::string& name) { return false; }

    // Graphics views' shared cursor position back to "none".
    virtual void ResetGraphicsCursor() {}
    virtual bool IsChartInfoVisible() { return false; }
    virtual void ToggleChartInfo() {}
};

// The application's and the user configuration's services to documents.
// The built-in one keeps the runtime folder in memory (starting at the
// user's documents folder) and knows the defaults-file extensions.
class DocumentServices {
public:
    virtual ~DocumentServices() = default;
    // The folder where new documents go, ending with '/'.
    virtual std::string GetRuntimeDirectory();
    virtual void SetRuntimeDirectory(const std::string& folder);
    // True for a materials (".kmc") or design-code (".kdc") file, any case.
    virtual bool IsDefaultsFile(const std::string& path);
    // The project explorer's pending path of the document about to be made.
    virtual std::string GetNewDocumentPath() { return pendingPath_; }
    virtual void SetNewDocumentPath(const std::string& path) { pendingPath_ = path; }
    // The reports' start-page number (set to 1 for every new or opened
    // document).
    virtual void SetReportStartPage(int page) { startPage_ = page; }
    int GetReportStartPage() const { return startPage_; }
    // The four file-version settings of the default items' array readers.
    virtual void SetDefaultItemsFileVersion(int version) { defaultsVersion_ = version; }
    int GetDefaultItemsFileVersion() const { return defaultsVersion_; }
    // A document took a path that belongs in the recent-file list.
    virtual void AddToRecentFileList(const std::string& path) {}

private:
    std::string runtimeDir_;
    std::string pendingPath_;
    int startPage_ = 1;
    int defaultsVersion_ = -1;
};

// The ports in use; never null. Set* installs one (not owned); null returns
// to the built-in one.
DocumentWindowPort& DocWindow();
void SetDocWindow(DocumentWindowPort* port);
DocumentServices& DocServices();
void SetDocServices(DocumentServices* services);


