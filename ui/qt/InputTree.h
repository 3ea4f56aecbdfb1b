// The input tree: the first page ("Input") of each of the main window's
// three tree panels. It shows the input model of the document the panel
// shows (the frame input tree, the design-code or materials tree, the
// cross-section or column input tree); a click on a node, Enter, or the
// panel's tab coming back to it asks the model to open the node's page.
#pragma once

#include "ui/qt/Tree.h"

class InputTree : public Tree {
    Q_OBJECT
public:
    // The control id of the input trees.
    static constexpr int kControlId = 10002;

    explicit InputTree(QWidget* parent = nullptr);

    // The model's reaction to the chosen node (it opens the node's page).
    void OnItemSelected(int i) override;
    // The tree shows lines and buttons at the root and keeps its selection
    // shown; it takes the panel as its parent.
    bool CreateControl(QWidget* parent) override;
    // Opens, in the frame kind, the view opened last of a model that keeps
    // its recent views; nothing for other models.
    void OpenLastView();

protected:
    // After the tree's own click handling: the first node whose item
    // strictly contains the point (its edges excluded) opens when the click
    // left it selected.
    void mousePressEvent(QMouseEvent* event) override;
    // F1 in the tree opens the help topic of the input tree.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
