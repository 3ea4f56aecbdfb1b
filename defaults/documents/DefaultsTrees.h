// The trees of the defaults documents: the design-code tree ("Default
// Data", 8 nodes) and the materials tree ("Materials", 21 nodes), which
// every frame, cross-section and column document also holds for its own
// copies of the material items. A node opens the grid view of its default
// item through the defaults shell's opener. The materials tree carries one
// size branch per strand and per wire size row, rebuilt from items 31 and 38
// of a document; in a document other than the materials document the
// "Defaults" branch is disabled.
#pragma once

#include <vector>

#include "ui/tree/TreeDoc.h"

class CGridDataItemList;

class CDesignCodeTreeDoc : public CTreeDoc {
public:
    explicit CDesignCodeTreeDoc(CDruxDoc* owner);
    CDesignCodeTreeDoc(const CDesignCodeTreeDoc&) = default;

    int LabelToViewId(int i) const override;
    CTreeDoc* Clone(CDruxDoc* owner) const override;
    bool OnItemActivated(int i) override;
    void InitTree() override;
};

class CMaterialsTreeDoc : public CTreeDoc {
public:
    explicit CMaterialsTreeDoc(CDruxDoc* owner);
    CMaterialsTreeDoc(const CMaterialsTreeDoc&) = default;

    int LabelToViewId(int i) const override;
    CTreeDoc* Clone(CDruxDoc* owner) const override;
    bool OnItemActivated(int i) override;
    void InitTree() override;

    // The disabled "Defaults" branch of a document's own copies: its
    // defaults are the materials file's.
    std::string GetDisabledReason(int i) const override;

    // Disables the "Defaults" folder and its nodes.
    void DisableDefaultsNode() { DisableDefaultsBranch(*this); }
    static void DisableDefaultsBranch(CTreeDoc& tree);
    // One size branch per row of the strand item (31) and of the wire item
    // (38) of the list, labelled "Size n: <diameter with unit>[ <name>]";
    // a list without the item leaves its branches as they are.
    static void RebuildSizeBranches(CTreeDoc& tree, CGridDataItemList* list);

    // The positions among their siblings of the node and its ancestors
    // below the first node, from the top down, the topmost left out: two
    // values (size row, node) for a node of a size branch, one for a size
    // folder, none for the nodes right below the root.
    std::vector<int> GetNodePath(int i) const;
};
