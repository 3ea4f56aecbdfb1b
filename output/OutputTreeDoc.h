// The model of a frame document's output tree: the report items the user
// ticks to build the frame report. Named "Output" (21728).
//
// For now the model carries no nodes of its own; it is created, stored,
// read and copied with its document like every tree model.
#pragma once

#include "ui/tree/TreeDoc.h"

class COutputTreeDoc : public CTreeDoc {
public:
    explicit COutputTreeDoc(CDruxDoc* owner);
    COutputTreeDoc(const COutputTreeDoc&) = default;

    CTreeDoc* Clone(CDruxDoc* owner) const override;
    void InitTree() override;

    // Resets the report items to their defaults.
    void ResetReportItems();
    // Makes the "Load Cases" node hold that many load-case nodes.
    void SetLoadCaseCount(int count);
    // Rebuilds the children of "Flexural Design" for the strip setting.
    void RebuildFlexuralDesignBranch(int stripSetting);
    // Disable (or enable) the prestress nodes / the pre-existing-load nodes.
    void DisablePrestressNodes(bool disable);
    void DisablePreExistingNodes(bool disable);
};
