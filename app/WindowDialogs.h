// Two small dialogs of the main window.
//
// CDlgArrangeWindows ("Windows", Window > Arrange Windows ...) lists the open
// child frames by their captions and activates, closes or tiles the ones
// the user selects.
//
// CDlgUndoRedoTo (Edit > Undo to ... and Redo to ...) lists the steps of the
// undo list that can be undone (the most recent first) or redone (the next
// first). A click on a row selects it and every row above it, so that the
// selection always runs from the top; OK gives how many steps that is.
//
// Both decide here what they show and do; the dialog port draws them.
#pragma once

#include <string>
#include <vector>

#include "ui/DlgBase.h"

class CBaseChildFrame;
class CMainFrame;

class CDlgArrangeWindows : public CDlgBase {
public:
    enum ControlId { kIdList = 3574, kIdActivate = 3576, kIdCloseWindows = 3578, kIdTileWindows = 10223 };
    explicit CDlgArrangeWindows(CMainFrame* mainFrame, void* parent = nullptr);

    bool OnInitDialog() override;
    bool OnCommand(int controlId) override;
    // The first selected frame is chosen to become the active one and the
    // dialog ends; nothing without a selection. The frame is activated once
    // the dialog has closed (RunArrangeWindows): a window activated while
    // the dialog is up loses the activation again to the window that had
    // it when the dialog closes.
    void OnActivate();
    // The frame Activate chose; null when none.
    CBaseChildFrame* GetChosenFrame() const { return chosen_; }
    // Every selected frame is closed, in list order; the dialog ends (also
    // with nothing selected).
    void OnCloseWindows();
    // The selected frames are tiled in the current document's tile mode;
    // the others are minimised. The dialog ends.
    void OnTileWindows();

    // The frames the rows stand for, in list order.
    const std::vector<CBaseChildFrame*>& GetFrames() const { return frames_; }

private:
    std::vector<CBaseChildFrame*> SelectedFrames() const;
    CMainFrame* mainFrame_ = nullptr;
    std::vector<CBaseChildFrame*> frames_;
    CBaseChildFrame* chosen_ = nullptr;
};

class CDlgUndoRedoTo : public CDlgBase {
public:
    enum ControlId { kIdList = 3475 };
    // undo: 1 lists the steps to undo, 0 the steps to redo.
    explicit CDlgUndoRedoTo(int undo, CMainFrame* mainFrame, void* parent = nullptr);

    bool OnInitDialog() override;
    // The current row k: rows 0 to k are selected, no other.
    void OnSelChange(int controlId) override;
    void OnOK() override;
    // The last row of the selected run from the top; -1 when the first row
    // is not selected (nothing to do). Undo or redo this plus one steps.
    int GetStepIndex() const { return stepIndex_; }

private:
    CMainFrame* mainFrame_ = nullptr;
    int undo_ = 1;
    int stepIndex_ = 0;
};

namespace window_dialogs {

// Window > Arrange Windows ...: runs the window list over the main frame's
// child frames.
void RunArrangeWindows(CMainFrame* mainFrame);
// Edit > Undo to ... (undo true) and Redo to ...: runs the dialog, then
// undoes or redoes the chosen number of steps of the current document and
// refreshes its views. True when steps were undone or redone.
bool RunUndoRedoTo(CMainFrame* mainFrame, bool undo);
// Undoes (redoes) count steps of the current document at once: the report
// windows close, the step is copied into the document and its views are
// rebuilt. False, with nothing changed, when there are not that many.
bool UndoRedoSteps(CMainFrame* mainFrame, bool undo, int count);

}  // namespace window_dialogs
