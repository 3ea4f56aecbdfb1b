// The model of a frame document's output tree: a fixed hierarchy of report
// nodes, each named by its label string id. A check node stands for one
// report (the text report view 153 or a graphic report view); the ticks
// choose what "Create Report" puts into the composed report, and a click
// opens the node's report by itself. Named "Output" (21728).
#pragma once

#include <string>
#include <vector>

#include "ui/tree/TreeDoc.h"

class COutputTreeDoc : public CTreeDoc {
public:
    // View ids the nodes carry.
    static constexpr int kInputTextView = 0;
    static constexpr int kTextView = 153;
    static constexpr int kComposedReportView = 41;
    // Label ids the report road looks for.
    static constexpr int kLabelText = 21724;
    static constexpr int kLabelGraphics = 21725;
    static constexpr int kLabelLoadCases = 21732;
    static constexpr int kLabelLoadCaseName = 32966;
    static constexpr int kLabelFlexuralDesign = 21740;
    static constexpr int kLabelReport = 21507;
    static constexpr int kLabelCase = 21745;

    explicit COutputTreeDoc(CDruxDoc* owner);
    COutputTreeDoc(const COutputTreeDoc&) = default;

    // 21507 "Report" opens the composed report (41), 21724 "Text" the text
    // view (153), 21725 "Graphics" 185; every other label -1.
    int LabelToViewId(int i) const override;
    CTreeDoc* Clone(CDruxDoc* owner) const override;
    // The default tree: one load-case node, the one-strip flexural branch,
    // the earthquake branches disabled.
    void InitTree() override;

    // The reports of checks the frame's Calculate does not make yet: the
    // name of the check (a string id) and the label of the node whose
    // branch reports it.
    struct CheckNotMade {
        int nameId;
        int branchLabel;
    };
    static const std::vector<CheckNotMade>& ChecksNotMade();
    // The name (string id) of the check not made that node i or a node
    // above it reports; 0 when the node's report has a calculation.
    int CheckNotMadeOf(int i) const;
    // What the report of node i cannot show yet, for its view and its
    // tooltip; empty when its report has a calculation.
    std::string NotMadeText(int i) const;
    std::string GetNodeTip(int i) const override { return NotMadeText(i); }

    // Clears every tick, then ticks "Warnings" (the report settings tick
    // no other group by default).
    void ResetReportItems();
    void ResetTicksToReportSettings() { ResetReportItems(); }

    // Makes "Load Cases" hold exactly n load-case nodes (at least one),
    // then names them from the titles; -1 without a "Load Cases" node.
    int SetLoadCaseCount(int count);
    // Names the load-case nodes "Load Case <title>" and gives a moving-load
    // case its two envelope folders (definitions: 3 moving loads).
    int RefreshLoadCaseNodes(const std::vector<std::string>& titles, const std::vector<short>& definitions);
    // The position of the node's load-case node among the load-case nodes
    // (a T or G node under it or under one of its envelope folders); -1
    // when the node is not under a load-case node.
    int GetLoadCaseIndex(int node) const;
    void AddLoadCaseNode();
    void RemoveLastLoadCaseNode();
    void RemoveCaseNodes();

    // A separate model of the flexural-design branch for the strip count
    // (1: one Text and one Graphics group; 2: column and middle strip
    // folders; anything else empty). The caller owns it.
    static CTreeDoc* BuildFlexuralDesignBranch(int strips);
    // Replaces the children of "Flexural Design" by the branch.
    void RebuildFlexuralDesignBranch(int stripSetting);

    void SetPrestressDisabled(bool disable);
    void SetPreExistingDisabled(bool disable);
    void SetEarthquakeDisabled(bool disable);
    // Why a grey node has no report: the frame has no prestress, or no
    // load is pre-existing; empty for a node that is not grey or is grey
    // for another reason.
    std::string GetDisabledReason(int i) const override;
    // Older names of the two above, kept for the document's callers.
    void DisablePrestressNodes(bool disable) { SetPrestressDisabled(disable); }
    void DisablePreExistingNodes(bool disable) { SetPreExistingDisabled(disable); }

    // The ticked check nodes in list order (the composed report's order),
    // disabled ones left out.
    std::vector<int> GetTickedNodes() const;
    // A folder holding a ticked check node at any depth: it shows the
    // marked folder image.
    bool IsMarkedFolder(int node) const;
    // The report commands of the tree: every tick cleared; every text
    // report node (view 153, and the input text 0) ticked; every graphic
    // report node ticked. The other ticks stay as they are.
    void ClearAllTicks() { ReplaceNodeState(kStateOn, kStateOff); }
    void SelectAllText();
    void SelectAllGraphics();
    // The first node that opens the composed report; -1 when none.
    int FindComposedReportNode() const { return FindNthItemByViewId(kComposedReportView, 1) >= 0
                                                    ? FindNthItemByViewId(kComposedReportView, 1) : -1; }

private:
    int LoadCasesNode() const { return FindItemByLabel(kLabelLoadCases); }
    std::vector<int> LoadCaseNodes() const;
    void SetLoadCaseChildren(int caseNode, bool moving);
    // The n-th child (from 1) of every Text or Graphics group of the
    // flexural branch.
    std::vector<int> FlexuralGroupChildren(int labelOfGroup, int n) const;
    // The nodes that the prestress and the pre-existing loads turn on.
    std::vector<int> PrestressNodes() const;
    std::vector<int> PreExistingNodes() const;
};
