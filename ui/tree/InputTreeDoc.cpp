/*
 * Fills a tree model either with copies of another tree's nodes or with a default set, and cuts
 * labelled branches out of it or copies them into another tree. The build methods first empty the
 * model through InitTree, which also forgets the recent views, and then append nodes in list
 * order. Parents are stored as list positions, so that order has to survive each copy. The default
 * design-code and cross-section nodes come from two maker functions shared by all instances.
 */
#include "ui/tree/InputTreeDoc.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kInputTreeName = 233;     // "Input"
constexpr int kFrameBranch = 455;       // "User Defined"
constexpr int kMaterialsBranch = 21491; // "Materials"
constexpr int kSectionBranch = 235;     // "Cross Section"

// Null until a setter runs; a build without a source then leaves the tree empty.
CInputTreeDoc::TreeMaker g_designCodeTreeMaker = nullptr;
CInputTreeDoc::TreeMaker g_sectionTreeMaker = nullptr;

}  // namespace

// Parent numbers are positions in this list counted from 0: "Cases" names 11, the "Loads" folder.
// A row put in or taken out shifts the later positions, so the parent numbers that point past it
// must change too.
const std::vector<FrameInputNode>& FrameInputNodes() {
    // Each folder is the parent of the items after it.
    static const std::vector<FrameInputNode> nodes = {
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
    return nodes;
}

CInputTreeDoc::CInputTreeDoc(CDruxDoc* owner) : CTreeDoc(owner, kInputTreeName) {}

CTreeDoc* CInputTreeDoc::Clone(CDruxDoc* owner) const {
    auto* copy = new CInputTreeDoc(owner);
    // Takes the name and nodes but not the control pointer, which the base class's Clone carries
    // along.
    copy->CopyNodesFrom(*this);
    copy->recentViews_ = recentViews_;
    return copy;
}

void CInputTreeDoc::InitTree() {
    CTreeDoc::InitTree();
    recentViews_.clear();
}

// Appends without shifting parent indexes, so they stay right only when this tree is empty
// beforehand. The source must be another tree, as the callers empty this one first.
void CInputTreeDoc::CopyNodesOf(const CTreeDoc& source) {
    for (int i = 0; i < source.GetCount(); ++i) AddItem(source.Item(i));
}

bool CInputTreeDoc::BuildInputTree(const CTreeDoc* source) {
    InitTree();
    if (source) {
        CopyNodesOf(*source);
        return true;
    }
    for (const FrameInputNode& n : FrameInputNodes())
        AddItem(CTreeItemDoc(n.viewId, n.labelId, n.parent, n.type, n.state));
    return true;
}

bool CInputTreeDoc::BuildDesignCodeTree(const CTreeDoc* source) {
    InitTree();
    if (source) {
        CopyNodesOf(*source);
    } else if (g_designCodeTreeMaker) {
        // The made tree is only a source of nodes: it is freed here once they are copied, and a
        // null result leaves this tree empty.
        std::unique_ptr<CTreeDoc> tree(g_designCodeTreeMaker());
        if (tree) CopyNodesOf(*tree);
    }
    return true;
}

bool CInputTreeDoc::BuildXSectionTree(const CTreeDoc* source) {
    InitTree();
    if (source) {
        CopyNodesOf(*source);
        // False marks nodes taken from a source, not a failed copy.
        return false;
    }
    if (g_sectionTreeMaker) {
        std::unique_ptr<CTreeDoc> tree(g_sectionTreeMaker());
        if (tree) CopyNodesOf(*tree);
    }
    return true;
}

void CInputTreeDoc::SetDesignCodeTreeMaker(TreeMaker maker) { g_designCodeTreeMaker = maker; }
void CInputTreeDoc::SetXSectionTreeMaker(TreeMaker maker) { g_sectionTreeMaker = maker; }

// Label 455 occurs twice in the frame set, at positions 0 and 19; the search takes the first, so
// the whole frame goes. Later nodes are renumbered: a root at 21 moves to 0.
void CInputTreeDoc::RemoveBranch(int labelId) {
    int i = FindItemByLabel(labelId);
    if (i >= 0) RemoveItem(i);
}

bool CInputTreeDoc::ExtractBranch(int labelId, CTreeDoc& destination) const {
    int i = FindItemByLabel(labelId);
    if (i < 0) return false;
    // Replaces whatever nodes the destination held; when the label is missing, the destination
    // stays untouched.
    ExtractSubtree(i, destination);
    return true;
}

void CInputTreeDoc::RemoveFrameBranch() { RemoveBranch(kFrameBranch); }
void CInputTreeDoc::RemoveMaterialsBranch() { RemoveBranch(kMaterialsBranch); }
void CInputTreeDoc::RemoveXSectionBranch() { RemoveBranch(kSectionBranch); }
bool CInputTreeDoc::ExtractFrameBranch(CTreeDoc& destination) const { return ExtractBranch(kFrameBranch, destination); }
bool CInputTreeDoc::ExtractMaterialsBranch(CTreeDoc& destination) const {
    return ExtractBranch(kMaterialsBranch, destination);
}
bool CInputTreeDoc::ExtractXSectionBranch(CTreeDoc& destination) const {
    return ExtractBranch(kSectionBranch, destination);
}

void CInputTreeDoc::PushRecentView(int viewId) {
    // Dropping the earlier entry first keeps each id in the list once: 5, 7, 9 becomes 5, 9, 7
    // when 7 is opened again.
    recentViews_.erase(std::remove(recentViews_.begin(), recentViews_.end(), viewId), recentViews_.end());
    recentViews_.push_back(viewId);
}

// Index 0 is the view opened longest ago; an index out of range gives -1.
int CInputTreeDoc::GetRecentView(int i) const {
    return i >= 0 && i < GetRecentViewCount() ? recentViews_[static_cast<size_t>(i)] : -1;
}
