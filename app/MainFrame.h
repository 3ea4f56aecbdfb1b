// The main frame: the program-wide state behind the main window — the
// current document of each kind, the unit format in use, the docked views,
// Check Logic and the report windows. The engine asks it; the window side
// implements `MainFrameWindow` to carry out what needs a window. Without a
// window (tests, batch runs) every window request does nothing.
#pragma once

#include <map>
#include <string>

class CDruxDoc;
class CUserDefinedFormat;
class CUndoList;

// Window-side operations of the main frame. Every one has a harmless
// default so that the engine runs without windows.
class MainFrameWindow {
public:
    virtual ~MainFrameWindow() = default;
    // Activates or creates the view; see CMainFrame::OpenView.
    virtual int OpenView(int docKind, int viewId, int record, int field, int subId, int extra1, int extra2) {
        return 0;
    }
    virtual void CloseReportWindows(void* spareChildFrame) {}
    virtual void CloseAllChildFrames() {}
    virtual bool CreateDockViews() { return false; }
    virtual void ShowDockView(int viewId) {}
    virtual void HideDockViews() {}
    virtual void ShowTreePanel(int templateId, bool bind) {}
    virtual void HideTreePanels() {}
    virtual void UpdateTitle() {}
    virtual void RefreshViews() {}
};

class CMainFrame {
public:
    CMainFrame();
    ~CMainFrame();

    void SetWindow(MainFrameWindow* window) { window_ = window; }
    MainFrameWindow* GetWindow() const { return window_; }

    // Current documents, one per kind (229 frame, 230 cross section,
    // 952 column, 259 design code, 232 materials). Not owned.
    CDruxDoc* GetCurrentDoc(int docKind) const;
    // kind -1 or less: the document's own kind.
    void SetCurrentDoc(int docKind, CDruxDoc* doc);
    // The kind of the active document: 259 when the design-code document is
    // active, else 232 when the materials document is, else the first
    // current frame, cross-section or column document's kind; -1 when none.
    int GetCurrentDocType() const;
    void SetDesignCodeActive(bool on) { designCodeActive_ = on; }
    void SetMaterialsActive(bool on) { materialsActive_ = on; }
    bool IsDesignCodeActive() const { return designCodeActive_; }
    bool IsMaterialsActive() const { return materialsActive_; }

    // The unit format in use (not owned).
    CUserDefinedFormat* GetUnitFormat() const { return unitFormat_; }
    void SetUnitFormat(CUserDefinedFormat* f) { unitFormat_ = f; }

    // True while Check Logic runs over documents: no message boxes, and
    // documents are opened without frames.
    bool IsCheckingLogic() const { return checkingLogic_; }
    void SetCheckingLogic(bool on) { checkingLogic_ = on; }

    bool IsSuppressErrorReport() const { return suppressErrorReport_; }
    void SetSuppressErrorReport(bool on) { suppressErrorReport_ = on; }

    // The docked view shown (-1 none).
    int GetDockViewId() const { return dockViewId_; }
    void SetDockViewId(int id) { dockViewId_ = id; }

    // While set, CloseReportWindows does nothing.
    bool IsReportCloseDeferred() const { return reportCloseDeferred_; }
    void SetReportCloseDeferred(bool on) { reportCloseDeferred_ = on; }
    void CloseReportWindows(void* spareChildFrame = nullptr);

    int OpenView(int docKind, int viewId, int record = -1, int field = -1, int subId = 0, int extra1 = -1,
                 int extra2 = -1);

    void SetActiveItemId(int id) { activeItemId_ = id; }
    int GetActiveItemId() const { return activeItemId_; }

    void SetBackupFileName(const std::string& path) { backupFileName_ = path; }
    const std::string& GetBackupFileName() const { return backupFileName_; }

private:
    MainFrameWindow* window_ = nullptr;
    std::map<int, CDruxDoc*> current_;
    bool designCodeActive_ = false;
    bool materialsActive_ = false;
    CUserDefinedFormat* unitFormat_ = nullptr;
    bool checkingLogic_ = false;
    bool suppressErrorReport_ = false;
    int dockViewId_ = -1;
    bool reportCloseDeferred_ = false;
    int activeItemId_ = -1;
    std::string backupFileName_;
};

// The program's main frame. Always there (headless until a window is set).
CMainFrame* GetMainFrame();
