// The grid views' host in the program: the main frame's undo list, status
// bar, docked views and help, and the main window's trees, bars and
// docked graphics view. Installed with the main frame.
#pragma once

#include "grid/GridHost.h"

class CMainFrame;

class MainFrameGridHost : public GridHost {
public:
    explicit MainFrameGridHost(CMainFrame* frame) : frame_(frame) {}

    void AddUndo(const std::string& label, CDruxDoc* doc) override;
    void SetStatusText(const std::string& text, int pane) override;
    void ShowEditText(const std::string& text, int selStart, int selEnd) override;
    void ShowUpdateLock(bool locked) override;
    void SetTreeNodeState(int viewId, int state) override;
    int GetTreeNodeState(int viewId) override;
    bool RefreshTreeItemState(int viewId) override;
    void SelectTreeItem(int viewId, bool bringToFront) override;
    bool HasInputTree() override;
    void StepTreeItem(int viewId, bool forward) override;
    void UpdateViewToolBars(int gridId) override;
    std::vector<GridToolButton> GetChildToolBarButtons() override;
    int GetDialogBarValue() override;
    void HideChildToolBarButtons(const std::vector<int>& commandIds, bool hide) override;
    std::string GetDialogBarText() override;
    void SetDialogBarText(const std::string& text) override;
    int GetDockViewIdForGrid(int gridId) override;
    int GetDockViewId() override;
    void ShowDockView(int viewId) override;
    void HideDockViews() override;
    bool IsMessageWindowVisible() override;
    bool IsDockViewMouseActivated() override;
    void SetDockViewMouseActivated(bool on) override;
    bool IsOpeningFromMessage() override;
    void SetGridActivated(bool on) override;
    int GetCellMargin() override;
    bool ShowHelpTopic(const std::string& address) override;

private:
    CMainFrame* frame_;
};
