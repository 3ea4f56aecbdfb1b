#include "app/qt/PanelTree.h"

#include "app/MainFrame.h"

PanelTree::PanelTree(int role, QWidget* parent) : Tree(nullptr, parent) {
    static const char* const names[] = {"InputTree", "MaterialsTree", "OutputTree"};
    setObjectName(names[role >= 0 && role < 3 ? role : 0]);
    setHeaderHidden(true);
}

void PanelTree::Show(CTreeDoc* model) {
    if (GetTreeDoc() != model) SetTreeDoc(model);
    Refresh();
}

void PanelTree::OnItemSelected(int i) {
    CTreeDoc* model = GetTreeDoc();
    if (!model) return;
    int viewId = model->GetViewId(i);
    CMainFrame* mf = ::GetMainFrame();
    if (viewId >= 0) mf->OpenView(mf->GetCurrentDocType(), viewId);
}

bool PanelTree::CreateControl(QWidget* parent) {
    if (parent && parentWidget() != parent) setParent(parent);
    return true;
}
