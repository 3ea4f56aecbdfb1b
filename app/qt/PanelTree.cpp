#include "app/qt/PanelTree.h"

#include "app/MainFrame.h"
#include "document/frame/FrameDoc.h"
#include "reports/ReportProvider.h"
#include "reports/qt/ReportViews.h"

PanelTree::PanelTree(int role, QWidget* parent) : Tree(nullptr, parent), role_(role) {
    static const char* const names[] = {"InputTree", "MaterialsTree", "OutputTree"};
    setObjectName(names[role >= 0 && role < 3 ? role : 0]);
    setHeaderHidden(true);
}

void PanelTree::Show(CTreeDoc* model) {
    // The output tree names its load cases and greys the reports that give
    // nothing yet.
    if (role_ == 2 && model)
        if (auto* frame = dynamic_cast<CFrameDoc*>(model->GetOwnerDoc())) CReportProvider::RefreshOutputTree(frame);
    if (GetTreeDoc() != model) SetTreeDoc(model);
    Refresh();
}

void PanelTree::OnItemSelected(int i) {
    CTreeDoc* model = GetTreeDoc();
    if (!model) return;
    CMainFrame* mf = ::GetMainFrame();
    if (role_ == 2) {
        OpenReport(i);
        return;
    }
    int viewId = model->GetViewId(i);
    if (viewId >= 0) mf->OpenView(mf->GetCurrentDocType(), viewId);
}

bool PanelTree::CreateControl(QWidget* parent) {
    if (parent && parentWidget() != parent) setParent(parent);
    return true;
}

CGraphicReportView* PanelTree::OpenReport(int i) {
    CTreeDoc* model = GetTreeDoc();
    const int viewId = report_views::ViewIdForNode(model, i);
    if (viewId < 0) return nullptr;
    CMainFrame* mf = ::GetMainFrame();
    const int kind = mf->GetCurrentDocType();
    mf->OpenView(kind, viewId, -1, -1, -1, -1, -1);
    auto* widget = static_cast<CViewWidget*>(mf->FindView(viewId, kind, -1));
    auto* view = dynamic_cast<CGraphicReportView*>(widget);
    if (!view) return nullptr;
    view->BuildReport(model, i);
    view->setFocus();
    return view;
}
