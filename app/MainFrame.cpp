#include "app/MainFrame.h"

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

CDruxDoc* CMainFrame::GetCurrentDoc(int docKind) const {
    auto it = current_.find(docKind);
    return it == current_.end() ? nullptr : it->second;
}

void CMainFrame::SetCurrentDoc(int docKind, CDruxDoc* doc) {
    if (docKind < 0) return;  // a document's own kind is resolved by the document layer
    if (doc) current_[docKind] = doc;
    else current_.erase(docKind);
    if (docKind == 229 && !doc) dockViewId_ = -1;
    if (window_) window_->UpdateTitle();
}

int CMainFrame::GetCurrentDocType() const {
    if (designCodeActive_ && GetCurrentDoc(259)) return 259;
    if (materialsActive_ && GetCurrentDoc(232)) return 232;
    for (int kind : {229, 230, 952})
        if (GetCurrentDoc(kind)) return kind;
    return -1;
}

void CMainFrame::CloseReportWindows(void* spare) {
    if (reportCloseDeferred_) return;
    if (window_) window_->CloseReportWindows(spare);
}

int CMainFrame::OpenView(int docKind, int viewId, int record, int field, int subId, int extra1, int extra2) {
    return window_ ? window_->OpenView(docKind, viewId, record, field, subId, extra1, extra2) : 0;
}

CMainFrame* GetMainFrame() {
    static CMainFrame frame;
    return &frame;
}
