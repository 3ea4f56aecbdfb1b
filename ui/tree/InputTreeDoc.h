// The input tree model: the frame input node set of the first page of the
// tree panels, a copy of another tree, or the design-code or cross-section
// input tree; besides its nodes it keeps the views opened last, most recent
// last. The frame document's own input tree (CFrameTreeDoc) holds the same
// frame node set.
#pragma once

#include <vector>

#include "ui/tree/TreeDoc.h"

// One node of the frame input node set.
struct FrameInputNode {
    int viewId;
    int labelId;
    int parent;  // position of the parent node; -1 for the root
    int type;
    int state;
};
// The 21 nodes in list order: "User Defined" with "General", the "Frame"
// pages, the "Loads" pages, "Prestress", the "Reinforcement" pages and
// "Design Data"; "General" is on, every other item off, every folder
// expanded.
const std::vector<FrameInputNode>& FrameInputNodes();

class CInputTreeDoc : public CTreeDoc {
public:
    // A model named "Input" without nodes.
    explicit CInputTreeDoc(CDruxDoc* owner = nullptr);

    // A copy of the nodes and the recent views, owned by the document.
    CTreeDoc* Clone(CDruxDoc* owner) const override;
    // Empties the nodes and the recent views.
    void InitTree() override;

    // The nodes become a copy of the source's (roots stay roots), or the
    // frame input node set without a source. True.
    bool BuildInputTree(const CTreeDoc* source);
    // The same with the design-code input tree; without a source the
    // nodes of a new design-code tree (none until a maker is set). True.
    bool BuildDesignCodeTree(const CTreeDoc* source);
    // The same with a cross-section input tree; false when a source was
    // given, true otherwise.
    bool BuildXSectionTree(const CTreeDoc* source);
    // The makers of the new design-code and cross-section input trees (the
    // documents that own those trees set them; the caller owns the tree).
    using TreeMaker = CTreeDoc* (*)();
    static void SetDesignCodeTreeMaker(TreeMaker maker);
    static void SetXSectionTreeMaker(TreeMaker maker);

    // Remove the first branch labelled "User Defined" (the frame),
    // "Materials" or "Cross Section"; nothing when there is none.
    void RemoveFrameBranch();
    void RemoveMaterialsBranch();
    void RemoveXSectionBranch();
    // Copy that branch into the destination as its only root; false when
    // there is none.
    bool ExtractFrameBranch(CTreeDoc& destination) const;
    bool ExtractMaterialsBranch(CTreeDoc& destination) const;
    bool ExtractXSectionBranch(CTreeDoc& destination) const;

    // A view opened: it moves to the end of the recent views (added when
    // it is not there).
    void PushRecentView(int viewId);
    int GetRecentView(int i) const;
    int GetRecentViewCount() const { return static_cast<int>(recentViews_.size()); }
    // The view opened last; -1 when none.
    int GetLastView() const { return recentViews_.empty() ? -1 : recentViews_.back(); }

private:
    void CopyNodesOf(const CTreeDoc& source);
    void RemoveBranch(int labelId);
    bool ExtractBranch(int labelId, CTreeDoc& destination) const;

    std::vector<int> recentViews_;
};
