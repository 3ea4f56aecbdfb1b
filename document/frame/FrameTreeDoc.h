// The model of a frame document's input tree: one node per input page (data
// set or sub-table) under the folders "Frame", "Loads" and "Reinforcement".
// Activating a page node asks the main frame to open that page of the frame
// document. Storing the nodes is the base's.
#pragma once

#include "ui/tree/TreeDoc.h"

class CFrameTreeDoc : public CTreeDoc {
public:
    explicit CFrameTreeDoc(CDruxDoc* owner);
    CFrameTreeDoc(const CFrameTreeDoc&) = default;

    // The page (data item id) of a node, by its label; -1 for a label that
    // opens no page.
    int LabelToViewId(int i) const override;
    // A copy (nodes, name, bound control) owned by the given document.
    CTreeDoc* Clone(CDruxDoc* owner) const override;
    // A page node opens its page; a folder does nothing. Always true.
    bool OnItemActivated(int i) override;
    // The 21 fixed nodes.
    void InitTree() override;
};
