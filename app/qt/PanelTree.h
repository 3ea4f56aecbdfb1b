// The tree shown on a tab of a tree panel: it shows the tree model the
// main window binds to it (input, materials or output of the current
// document) and opens the view of a chosen node.
#pragma once

#include "ui/qt/Tree.h"

class CGraphicReportView;
class QMenu;
class QToolBar;

class PanelTree : public Tree {
    Q_OBJECT
public:
    // role: 0 input, 1 materials, 2 output (for the window's object name).
    explicit PanelTree(int role, QWidget* parent = nullptr);
    // Binds the model (null: empty) and rebuilds the items.
    void Show(CTreeDoc* model);
    void OnItemSelected(int i) override;
    bool CreateControl(QWidget* parent) override;
    // The output tree: opens the node's report in its view (null when the
    // node opens none).
    CGraphicReportView* OpenReport(int i);
    // The report commands of the output tree's tool bar and context menu:
    // 33139 "Create Report", 10005 "Clear All", 33142 "Reset To Saved
    // Format", 33145 "Select All Text", 33148 "Select All Graphics", 33152
    // "Set Page Start Number", 33062 "Calculate". False for other ids.
    bool RunReportCommand(int id);
    // The output tree's tool bar and context menu (null for other trees).
    QToolBar* ReportToolBar() const { return toolBar_; }
    QMenu* ReportMenu() const { return menu_; }
    // The output tree's folders that hold a ticked node show the marked
    // folder image.
    void UpdateCheckImages() override;
    void ToggleCheckItem(int i) override;
    void RestoreItemStates() override;
    void SyncFolderStates() override;
    void UpdateFolderMarks();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int role_ = 0;
    QToolBar* toolBar_ = nullptr;
    QMenu* menu_ = nullptr;
};
