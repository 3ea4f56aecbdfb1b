// What documents and data items need of the program-wide state without
// knowing the shell: the current document of each kind, Check Logic, the
// docked views and report windows a document asks for, the backup file of
// the active document and the configuration answers of the results block. The engine's main frame implements it and the
// application installs it at start-up; the built-in host keeps the current
// documents and the flags itself, so that documents work in tests and batch
// runs without the application.
#pragma once

#include <map>
#include <string>


class CDruxDoc;

// The docked message window's view id.
inline constexpr int kMessageViewId = 89;

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // The current document of a kind (229 frame, 230 cross section, 232
    // materials, 259 design code, 952 column); null when none.
    virtual CDruxDoc* GetCurrentDoc(int docKind) const = 0;
    virtual bool SetCurrentDoc(int docKind, CDruxDoc* doc) = 0;
    // Which defaults kind was opened last and the default item id of the
    // document made current.
    virtual void SetMaterialsActive(bool on) {}
    virtual void SetDesignCodeActive(bool on) {}
    virtual void SetActiveItemId(int itemId) {}
    // Makes sure there is a current design-code (259) or materials (232)
    // document, loaded from the configured defaults file when it has to be
    // made; false when that fails. Outside the application there is nothing
    // to make and the answer is true.
    virtual bool EnsureDefaultsDocOpen(int docKind) { return true; }

    // True while "Check Logic" runs: documents open without frames.
    virtual bool IsCheckingLogic() const = 0;
    // True when error reports are suppressed (no message window pops up).
    virtual bool IsSuppressErrorReport() const { return false; }

    // Docked views (85-91): shows one / hides them all; the id shown.
    virtual void ShowDockView(int viewId) = 0;
    virtual void HideDockViews() = 0;
    virtual int GetDockViewId() const = 0;
    // Closes every report window (the results they show are stale).
    virtual void CloseAllReportWindows() {}
    // The backup file of the active document changed its name.
    virtual void SetBackupFileName(const std::string& path) {}

    // The configuration's answers to the results block: keep the output
    // data in the frame file, write the results XML file.
    virtual int GetSaveOutputData() const { return 1; }
    virtual int GetSaveOutputXml() const { return 0; }
    // The user option for the number of spaces in a section of a tendon
    // profile: 3240 round up to the larger whole number (the default), 3242
    // round to the nearest one.
    virtual int GetProfileSpacingRounding() const { return 3240; }
    // The user option "Automatic ReProfiling Based on": 3238 "Cover" (the
    // default) or 3237 "Percent Drape".
    virtual int GetReprofileBasis() const { return 3238; }
    // The user preferences' default designer, the designer of a new frame.
    virtual std::string GetDefaultDesigner() const { return std::string(); }
    // The option "Suppress Warning Dialogs": the data sets' warning
    // questions are not asked and go ahead as if answered Yes.
    virtual bool IsSuppressWarningDialogs() const { return false; }
    // The preference "Accept design bar size outside preferred range": the
    // reinforcement layout may look for bars outside the preferred sizes
    // when none of them fits the spacing limits. Off by default.
    virtual bool IsAcceptBarSizeOutsideRange() const { return false; }

    // The input tree asks for the view of a node: opens (or activates) the
    // view of the id for the current document of the kind; false when no
    // view came up (a page kept closed by the input-order check).
    virtual bool OpenNodeView(int docKind, int viewId) { return false; }
    // After OpenView failed: makes the active window's grid view current
    // again and shows the message window.
    virtual void ReactivateActiveGridView() {}

    // Records an undo step of a document (a label and a copy of the whole
    // document); documents record their first step, "Initial", when they
    // are created or opened.
    virtual void AddUndoStep(const std::string& label, CDruxDoc* doc) {}
    // The current undo step of the document is taken anew from it: a change
    // made by the program, not an edit, that the next Undo keeps.
    virtual void RefreshUndoStep(CDruxDoc* doc) {}

};

// The host of documents outside the application: it keeps the current
// documents and the docked view shown itself.
class BuiltinDocumentHost : public DocumentHost {
public:
    CDruxDoc* GetCurrentDoc(int docKind) const override;
    bool SetCurrentDoc(int docKind, CDruxDoc* doc) override;
    bool IsCheckingLogic() const override { return checkingLogic_; }
    void SetCheckingLogic(bool on) { checkingLogic_ = on; }
    void ShowDockView(int viewId) override { dockViewId_ = viewId; }
    void HideDockViews() override { dockViewId_ = -1; }
    int GetDockViewId() const override { return dockViewId_; }
    int GetProfileSpacingRounding() const override { return profileSpacingRounding_; }
    void SetProfileSpacingRounding(int option) { profileSpacingRounding_ = option; }
    int GetReprofileBasis() const override { return reprofileBasis_; }
    void SetReprofileBasis(int option) { reprofileBasis_ = option; }
    bool IsAcceptBarSizeOutsideRange() const override { return acceptBarSizeOutsideRange_; }
    void SetAcceptBarSizeOutsideRange(bool on) { acceptBarSizeOutsideRange_ = on; }

private:
    std::map<int, CDruxDoc*> current_;
    bool checkingLogic_ = false;
    int dockViewId_ = -1;
    int profileSpacingRounding_ = 3240;
    int reprofileBasis_ = 3238;
    bool acceptBarSizeOutsideRange_ = false;
};

// The host in use; never null. SetDocHost installs one (not owned); null
// returns to the built-in one.
DocumentHost& DocHost();
void SetDocHost(DocumentHost* host);
