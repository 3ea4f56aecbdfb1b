// The tree shown on a tab of a tree panel: it shows the tree model the
// main window binds to it (input, materials or output of the current
// document) and opens the view of a chosen node.
#pragma once

#include "ui/qt/Tree.h"

class CGraphicReportView;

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

private:
    int role_ = 0;
};
