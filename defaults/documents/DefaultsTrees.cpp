#include "defaults/documents/DefaultsTrees.h"

#include "document/dataset/FrameDataSets.h"

#include <algorithm>

#include "defaults/documents/DefaultsShell.h"
#include "defaults/items/DefStrand.h"
#include "document/GridDataItemList.h"
#include "platform/StringTable.h"

namespace {

struct DefaultsTreeNode {
    int viewId;
    int labelId;
    int parent;
    int type;
    int state;
};

constexpr DefaultsTreeNode kDesignCodeNodes[] = {
    {17, 13430, -1, kNodeItem, kStateOff},         // "General"
    {18, 458, -1, kNodeItem, kStateOff},           // "Prestress"
    {-1, 413, -1, kNodeFolder, kStateCollapsed},   // "Reinforcement"
    {19, 21488, 2, kNodeItem, kStateOff},          // "Limits"
    {20, 21489, 2, kNodeItem, kStateOff},          // "Arrangement"
    {21, 21487, -1, kNodeItem, kStateOff},         // "Design"
    {22, 21486, -1, kNodeItem, kStateOff},         // "Deflections"
    {23, 21485, -1, kNodeItem, kStateOff},         // "Load Combinations"
};

constexpr int kLabelSizeFolder = 21496;

constexpr DefaultsTreeNode kMaterialsNodes[] = {
    {-1, 21491, -1, kNodeFolder, kStateCollapsed},    // "Materials"
    {-1, 32961, 0, kNodeFolder, kStateCollapsed},     // "Defaults"
    {24, 13393, 1, kNodeItem, kStateOff},             // "General"
    {25, 413, 1, kNodeItem, kStateOff},               // "Reinforcement"
    {216, 456, 0, kNodeItem, kStateOff},              // "Concrete"
    {27, 21710, 0, kNodeItem, kStateOff},             // "Reinforcement Bar"
    {28, 21709, 0, kNodeItem, kStateOff},             // "Reinforcement Mesh"
    {29, 21494, 0, kNodeItem, kStateOff},             // "FRP"
    {30, 21894, 0, kNodeItem, kStateOff},             // "Metal Decking"
    {31, 21495, 0, kNodeFolder, kStateCollapsed},     // "Prestress Strand"
    {-1, kLabelSizeFolder, 9, kNodeFolder, kStateExpanded},  // "Size 1"
    {32, 21497, 10, kNodeItem, kStateOff},            // "Bonded Monostrand"
    {33, 21498, 10, kNodeItem, kStateOff},            // "Bonded Multistrand"
    {34, 21499, 10, kNodeItem, kStateOff},            // "Unbonded Monostrand"
    {35, 21500, 10, kNodeItem, kStateOff},            // "Unbonded Multistrand"
    {36, 21513, 10, kNodeItem, kStateOff},            // "Pretensioned"
    {37, 21708, 0, kNodeItem, kStateOff},             // "Prestress Bar"
    {38, 21713, 0, kNodeFolder, kStateCollapsed},     // "Prestress Wire"
    {-1, kLabelSizeFolder, 17, kNodeFolder, kStateExpanded},  // "Size 1"
    {39, 21503, 18, kNodeItem, kStateOff},            // "Bonded Multiwire"
    {40, 21769, 18, kNodeItem, kStateOff},            // "Pretensioned"
};

template <size_t N>
void FillDefaultsTree(CTreeDoc& tree, const DefaultsTreeNode (&nodes)[N]) {
    for (const DefaultsTreeNode& n : nodes) {
        tree.AddItem(CTreeItemDoc(n.viewId, n.labelId, n.parent, n.type, n.state));
        if (n.labelId == kLabelSizeFolder) tree.SetLabel(tree.GetCount() - 1, tree.GetLabel(tree.GetCount() - 1) + " 1");
    }
}

}  // namespace

// ------------------------------------------------------------ design code

CDesignCodeTreeDoc::CDesignCodeTreeDoc(CDruxDoc* owner) : CTreeDoc(owner, 21384) { InitTree(); }

void CDesignCodeTreeDoc::InitTree() {
    CTreeDoc::InitTree();
    FillDefaultsTree(*this, kDesignCodeNodes);
}

int CDesignCodeTreeDoc::LabelToViewId(int i) const {
    if (!IsValidIndex(i)) return -1;
    switch (GetLabelId(i)) {
    case 13430: return 17;
    case 458: return 18;
    case 21487: return 21;
    case 21486: return 22;
    case 21485: return 23;
    default: return -1;
    }
}

CTreeDoc* CDesignCodeTreeDoc::Clone(CDruxDoc* owner) const {
    auto* copy = new CDesignCodeTreeDoc(owner);
    *static_cast<CTreeDoc*>(copy) = *this;
    copy->owner_ = owner;
    return copy;
}

bool CDesignCodeTreeDoc::OnItemActivated(int i) {
    const int viewId = IsValidIndex(i) ? GetViewId(i) : -1;
    if (viewId >= 0) defdoc::Shell().OpenDefaultsItemView(viewId, 259, {});
    return true;
}

// ------------------------------------------------------------ materials

CMaterialsTreeDoc::CMaterialsTreeDoc(CDruxDoc* owner) : CTreeDoc(owner, 21491) { InitTree(); }

void CMaterialsTreeDoc::InitTree() {
    static InitialNodes once;
    InitTreeOnce(once, [this] {
        CTreeDoc::InitTree();
        FillDefaultsTree(*this, kMaterialsNodes);
    });
}

int CMaterialsTreeDoc::LabelToViewId(int i) const {
    if (!IsValidIndex(i)) return -1;
    switch (GetLabelId(i)) {
    case 456: return 216;
    case 21710: return 27;
    case 21709: return 28;
    case 21494: return 29;
    case 21894: return 30;
    case 21495: return 31;
    case 21497: return 32;
    case 21498: return 33;
    case 21499: return 34;
    case 21500: return 35;
    case 21513: return 36;
    case 21708: return 37;
    case 21713: return 38;
    case 21503: return 39;
    case 21769: return 40;
    default: return -1;
    }
}

CTreeDoc* CMaterialsTreeDoc::Clone(CDruxDoc* owner) const {
    auto* copy = new CMaterialsTreeDoc(owner);
    *static_cast<CTreeDoc*>(copy) = *this;
    copy->owner_ = owner;
    return copy;
}

std::vector<int> CMaterialsTreeDoc::GetNodePath(int i) const {
    std::vector<int> path;
    for (int node = i; IsValidIndex(node) && node != 0; node = GetParentIndex(node)) {
        const std::vector<int> siblings = GetChildren(GetParentIndex(node));
        const auto at = std::find(siblings.begin(), siblings.end(), node);
        path.push_back(at == siblings.end() ? 0 : static_cast<int>(at - siblings.begin()));
    }
    std::reverse(path.begin(), path.end());
    if (!path.empty()) path.erase(path.begin());
    return path;
}

bool CMaterialsTreeDoc::OnItemActivated(int i) {
    if (!IsValidIndex(i)) return true;
    const std::vector<int> path = GetNodePath(i);
    const int kind = defdoc::Shell().GetCurrentDocType();
    const int viewId = GetViewId(i);
    if (viewId >= 0) defdoc::Shell().OpenDefaultsItemView(viewId, kind, path);
    return true;
}

std::string CMaterialsTreeDoc::GetDisabledReason(int i) const {
    constexpr int kDefaultsLabel = 32961, kStrDefaultsOfTheFile = 84742;
    for (int n = i; IsValidIndex(n); n = GetParentIndex(n))
        if (GetLabelId(n) == kDefaultsLabel) return IsItemDisabled(i) ? LoadStr(kStrDefaultsOfTheFile) : std::string();
    return std::string();
}

void CMaterialsTreeDoc::DisableDefaultsBranch(CTreeDoc& tree) {
    const int node = tree.FindNthItemByLabel(32961, 1);
    if (node >= 0) tree.SetItemDisabled(node, true, true);
}

void CMaterialsTreeDoc::RebuildSizeBranches(CTreeDoc& tree, CGridDataItemList* list) {
    if (list) FrameDataSets::RebuildSizeBranches(tree, *list);
}
