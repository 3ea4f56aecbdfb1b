#include "document/frame/FrameTreeDoc.h"

#include "document/DocumentHost.h"
#include "ui/tree/InputTreeDoc.h"

namespace {

constexpr int kFrameDocKind = 229;

}  // namespace

CFrameTreeDoc::CFrameTreeDoc(CDruxDoc* owner) : CTreeDoc(owner) { InitTree(); }

void CFrameTreeDoc::InitTree() {
    static InitialNodes once;
    InitTreeOnce(once, [this] {
        CTreeDoc::InitTree();
        for (const FrameInputNode& n : FrameInputNodes())
            AddItem(CTreeItemDoc(n.viewId, n.labelId, n.parent, n.type, n.state));
    });
}

int CFrameTreeDoc::LabelToViewId(int i) const {
    if (!IsValidIndex(i)) return -1;
    switch (GetLabelId(i)) {
    case 10038: return 0;
    case 13370: return 1;
    case 401: return 2;
    case 402: return 3;
    case 403: return 4;
    case 404: return 5;
    case 405: return 6;
    case 406: return 7;
    case 407: return 8;
    case 409: return 9;
    case 410: return 10;
    case 411: return 11;
    case 13431: return 12;
    case 414: return 13;
    case 455: return 14;
    case 13429: return 15;
    case 10037: return 16;
    default: return -1;
    }
}

CTreeDoc* CFrameTreeDoc::Clone(CDruxDoc* owner) const {
    auto* copy = new CFrameTreeDoc(*this);
    copy->owner_ = owner;
    return copy;
}

bool CFrameTreeDoc::OnItemActivated(int i) {
    if (!IsValidIndex(i) || GetNodeType(i) != kNodeItem) return true;
    if (DocHost().OpenNodeView(kFrameDocKind, LabelToViewId(i))) return true;
    // No grid view came up (a page kept closed because an earlier page
    // failed its check): the grid view of the active window becomes current
    // again, with the messages that say why in view.
    DocHost().ReactivateActiveGridView();
    return true;
}
