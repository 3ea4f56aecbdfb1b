#include "document/frame/FrameTreeDoc.h"

#include "document/DocumentHost.h"

namespace {

constexpr int kFrameDocKind = 229;

struct FrameTreeNode {
    int viewId;
    int labelId;
    int parent;
    int type;
    int state;
};

// The nodes in list order; each folder is the parent of the items after it.
constexpr FrameTreeNode kNodes[] = {
    {-1, 455, -1, kNodeFolder, kStateExpanded},  // "User Defined" (root)
    {0, 10038, 0, kNodeItem, kStateOn},          // "General"
    {-1, 400, 0, kNodeFolder, kStateExpanded},   // "Frame"
    {1, 13370, 2, kNodeItem, kStateOff},         // "Spans"
    {2, 401, 2, kNodeItem, kStateOff},           // "Columns"
    {3, 402, 2, kNodeItem, kStateOff},           // "Beams"
    {4, 403, 2, kNodeItem, kStateOff},           // "Drop Panel"
    {5, 404, 2, kNodeItem, kStateOff},           // "Transverse Beams"
    {6, 405, 2, kNodeItem, kStateOff},           // "Layers"
    {7, 406, 2, kNodeItem, kStateOff},           // "Elements"
    {8, 407, 2, kNodeItem, kStateOff},           // "Steps"
    {-1, 408, 0, kNodeFolder, kStateExpanded},   // "Loads"
    {9, 409, 11, kNodeItem, kStateOff},          // "Cases"
    {10, 410, 11, kNodeItem, kStateOff},         // "Combinations"
    {11, 411, 11, kNodeItem, kStateOff},         // "Lateral Distribution"
    {16, 10037, 0, kNodeItem, kStateOff},        // "Prestress"
    {-1, 413, 0, kNodeFolder, kStateExpanded},   // "Reinforcement"
    {12, 13431, 16, kNodeItem, kStateOff},       // "General"
    {13, 414, 16, kNodeItem, kStateOff},         // "Design Zones"
    {14, 455, 16, kNodeItem, kStateOff},         // "User Defined"
    {15, 13429, 0, kNodeItem, kStateOff},        // "Design Data"
};

}  // namespace

CFrameTreeDoc::CFrameTreeDoc(CDruxDoc* owner) : CTreeDoc(owner) { InitTree(); }

void CFrameTreeDoc::InitTree() {
    CTreeDoc::InitTree();
    for (const FrameTreeNode& n : kNodes) AddItem(CTreeItemDoc(n.viewId, n.labelId, n.parent, n.type, n.state));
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
