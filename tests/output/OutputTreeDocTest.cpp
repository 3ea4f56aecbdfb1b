// The output tree's fixed hierarchy and the operations that adapt it to a
// frame's load cases, strips and switched-off branches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "output/OutputTreeDoc.h"
#include "platform/StringTable.h"

namespace {

int ChildCount(const CTreeDoc& t, int label) { return static_cast<int>(t.GetChildren(t.FindItemByLabel(label)).size()); }

TEST(OutputTreeDoc, NewTreeHoldsTheFixedNodesInTheirPlaces) {
    COutputTreeDoc t(nullptr);
    ASSERT_EQ(t.GetCount(), 140);
    struct Node {
        int index, label, view, parent, type;
    };
    const Node nodes[] = {
        {0, 233, -1, -1, kNodeFolder},     {1, 21724, 0, 0, kNodeCheckBox},    {2, 21891, -1, 0, kNodeCheckBox},
        {3, 21890, -1, 0, kNodeCheckBox},  {6, 21725, -1, 4, kNodeCheckBox},   {8, 21726, 153, -1, kNodeCheckBox},
        {16, 21725, 181, 14, kNodeCheckBox}, {33, 32966, -1, 19, kNodeFolder}, {35, 21725, 161, 33, kNodeCheckBox},
        {41, 21725, 162, 39, kNodeCheckBox}, {74, 21725, 168, 72, kNodeCheckBox}, {104, 21740, -1, -1, kNodeFolder},
        {120, 33359, -1, -1, kNodeFolder}, {128, 21725, 171, 126, kNodeCheckBox}, {135, 33235, 153, -1, kNodeCheckBox},
        {138, 21725, 182, 136, kNodeCheckBox}, {139, 21507, 41, -1, kNodeItem},
    };
    for (const Node& n : nodes) {
        EXPECT_EQ(t.GetLabelId(n.index), n.label) << n.index;
        EXPECT_EQ(t.GetViewId(n.index), n.view) << n.index;
        EXPECT_EQ(t.GetParentIndex(n.index), n.parent) << n.index;
        EXPECT_EQ(t.GetNodeType(n.index), n.type) << n.index;
    }
    EXPECT_EQ(t.GetColour(2), kTreeColourGreen);
    EXPECT_EQ(t.GetColour(8), 0u);
    EXPECT_EQ(t.GetNodeState(4), kStateExpanded);
    EXPECT_TRUE(t.IsItemDisabled(45));
    EXPECT_TRUE(t.IsItemDisabled(58));
    EXPECT_FALSE(t.IsItemDisabled(59));
    EXPECT_EQ(t.GetLabel(139), "Report");
    EXPECT_EQ(t.GetLabel(65), "All Spans Loaded ");
    EXPECT_EQ(t.LabelToViewId(139), 41);
    EXPECT_EQ(t.LabelToViewId(1), 153);
    EXPECT_EQ(t.LabelToViewId(35), 185);
    EXPECT_EQ(t.LabelToViewId(0), -1);
}

// Every output tree starts from the nodes the first one made, and takes the
// texts of the string table as they are when it is made: a tree made after a
// label's text changed shows the new text, one made before keeps its own.
TEST(OutputTreeDoc, LaterTreesAreEqualAndFollowTheTextsInUse) {
    COutputTreeDoc first(nullptr);
    COutputTreeDoc second(nullptr);
    ASSERT_EQ(second.GetCount(), first.GetCount());
    for (int i = 0; i < first.GetCount(); ++i) {
        EXPECT_EQ(second.GetLabelId(i), first.GetLabelId(i)) << i;
        EXPECT_EQ(second.GetLabel(i), first.GetLabel(i)) << i;
        EXPECT_EQ(second.GetParentIndex(i), first.GetParentIndex(i)) << i;
        EXPECT_EQ(second.GetNodeState(i), first.GetNodeState(i)) << i;
        EXPECT_EQ(second.IsItemDisabled(i), first.IsItemDisabled(i)) << i;
    }
    // A change to one tree is its own.
    second.SetItemDisabled(139, true, true);
    EXPECT_FALSE(COutputTreeDoc(nullptr).IsItemDisabled(139));

    const std::string report = first.GetLabel(139);
    SetStr(21507, "Composed Report");
    COutputTreeDoc renamed(nullptr);
    EXPECT_EQ(renamed.GetLabel(139), "Composed Report");
    EXPECT_EQ(first.GetLabel(139), report);
    ClearStringOverlay();
    EXPECT_EQ(COutputTreeDoc(nullptr).GetLabel(139), report);
    EXPECT_EQ(renamed.GetLabel(139), "Composed Report");
}

TEST(OutputTreeDoc, LoadCaseCountKeepsAtLeastOneCaseNode) {
    COutputTreeDoc t(nullptr);
    EXPECT_EQ(t.SetLoadCaseCount(3), 0);
    EXPECT_EQ(ChildCount(t, COutputTreeDoc::kLabelLoadCases), 8);
    EXPECT_EQ(t.SetLoadCaseCount(0), 0);
    EXPECT_EQ(ChildCount(t, COutputTreeDoc::kLabelLoadCases), 6);
    CTreeDoc empty;
    COutputTreeDoc none(nullptr);
    none.RemoveAllItems();
    EXPECT_EQ(none.SetLoadCaseCount(2), -1);
}

TEST(OutputTreeDoc, MovingLoadCasesHoldTheirEnvelopeFoldersAndGiveThemBack) {
    COutputTreeDoc t(nullptr);
    t.SetLoadCaseCount(2);
    ASSERT_EQ(t.RefreshLoadCaseNodes({"Dead", "Lane"}, {0, 3}), 0);
    const int second = t.FindNthItemByLabel(COutputTreeDoc::kLabelLoadCaseName, 2);
    EXPECT_EQ(t.GetLabel(second), "Load Case Lane");
    std::vector<int> c = t.GetChildren(second);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(t.GetLabelId(c[0]), 15150);
    EXPECT_EQ(t.GetLabelId(c[1]), 15151);
    const std::vector<int> envelope = t.GetChildren(c[1]);
    ASSERT_EQ(envelope.size(), 2u);
    EXPECT_EQ(t.GetViewId(envelope[1]), 161);
    EXPECT_EQ(t.GetLoadCaseIndex(envelope[1]), 1);
    EXPECT_EQ(t.GetLoadCaseIndex(t.GetChildren(t.FindNthItemByLabel(32966, 1))[0]), 0);
    EXPECT_EQ(t.GetLoadCaseIndex(8), -1);

    t.RefreshLoadCaseNodes({"Dead", "Lane"}, {0, 0});
    const int again = t.FindNthItemByLabel(COutputTreeDoc::kLabelLoadCaseName, 2);
    c = t.GetChildren(again);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(t.GetViewId(c[0]), 153);
    EXPECT_EQ(t.GetViewId(c[1]), 161);
    EXPECT_EQ(t.FindItemByLabel(15150), -1);
}

TEST(OutputTreeDoc, FlexuralBranchFollowsTheStripCount) {
    struct Case {
        int strips, nodes;
    };
    for (const Case& c : {Case{1, 15}, Case{2, 32}, Case{-2, 32}, Case{3, 0}}) {
        std::unique_ptr<CTreeDoc> b(COutputTreeDoc::BuildFlexuralDesignBranch(c.strips));
        EXPECT_EQ(b->GetCount(), c.nodes) << c.strips;
    }
    COutputTreeDoc t(nullptr);
    t.RebuildFlexuralDesignBranch(2);
    const int flexural = t.FindItemByLabel(COutputTreeDoc::kLabelFlexuralDesign);
    const std::vector<int> strips = t.GetChildren(flexural);
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(t.GetLabelId(strips[0]), 33021);
    EXPECT_EQ(t.GetLabelId(strips[1]), 33022);
    for (int s : strips) {
        const std::vector<int> groups = t.GetChildren(s);
        ASSERT_EQ(groups.size(), 2u);
        EXPECT_EQ(t.GetChildren(groups[0]).size(), 7u);
        EXPECT_EQ(t.GetChildren(groups[1]).size(), 6u);
    }
    EXPECT_EQ(t.GetViewId(t.GetChildren(t.GetChildren(strips[1])[1])[0]), 175);
    // The nodes after the branch keep their order.
    EXPECT_EQ(t.GetLabelId(t.GetCount() - 1), COutputTreeDoc::kLabelReport);
    EXPECT_GT(t.FindItemByLabel(33359), strips[1]);
}

TEST(OutputTreeDoc, SwitchedOffBranchesAndTicks) {
    COutputTreeDoc t(nullptr);
    t.SetPrestressDisabled(true);
    EXPECT_TRUE(t.IsItemDisabled(t.FindItemByLabel(10037)));
    EXPECT_TRUE(t.IsItemDisabled(16));
    EXPECT_TRUE(t.IsItemDisabled(5));  // under "Prestress Profiles"
    // Fourth child of the Text group, third of the Graphics group.
    const int flexural = t.FindItemByLabel(COutputTreeDoc::kLabelFlexuralDesign);
    const std::vector<int> groups = t.GetChildren(flexural);
    EXPECT_TRUE(t.IsItemDisabled(t.GetChildren(groups[0])[3]));
    EXPECT_TRUE(t.IsItemDisabled(t.GetChildren(groups[1])[2]));
    EXPECT_FALSE(t.IsItemDisabled(t.GetChildren(groups[1])[1]));
    t.SetPreExistingDisabled(true);
    EXPECT_TRUE(t.IsItemDisabled(t.FindItemByLabel(13399)));
    EXPECT_TRUE(t.IsItemDisabled(t.GetChildren(groups[0])[5]));
    EXPECT_TRUE(t.IsItemDisabled(t.GetChildren(groups[1])[4]));

    t.SetNodeState(9, kStateOn);
    t.ResetReportItems();
    EXPECT_EQ(t.GetNodeState(9), kStateOff);
    EXPECT_EQ(t.GetNodeState(8), kStateOn);  // "Warnings", whatever the settings
    EXPECT_EQ(t.GetTickedNodes(), std::vector<int>{8});
}

TEST(OutputTreeDoc, SelectAllTextLeavesGraphicsTicksAndClearAllClearsEverything) {
    COutputTreeDoc t(nullptr);
    t.SetNodeState(3, kStateOn);  // "Load Graphics"
    t.SelectAllText();
    EXPECT_EQ(t.GetNodeState(1), kStateOn);    // the input text (view 0)
    EXPECT_EQ(t.GetNodeState(8), kStateOn);    // "Warnings"
    EXPECT_EQ(t.GetNodeState(3), kStateOn);    // kept
    EXPECT_EQ(t.GetNodeState(2), kStateOff);   // "Frame Graphics" stays clear
    EXPECT_EQ(t.GetNodeState(16), kStateOff);  // a graphics node
    t.SelectAllGraphics();
    EXPECT_EQ(t.GetNodeState(2), kStateOn);
    EXPECT_EQ(t.GetNodeState(16), kStateOn);
    t.ClearAllTicks();
    EXPECT_TRUE(t.GetTickedNodes().empty());
    EXPECT_EQ(t.FindComposedReportNode(), 139);
}

// Every field of every node, one text per node.
std::vector<std::string> NodeFields(const CTreeDoc& t) {
    std::vector<std::string> out;
    for (int i = 0; i < t.GetCount(); ++i) {
        const CTreeItemDoc& n = t.Item(i);
        out.push_back(std::to_string(n.GetViewId()) + " " + std::to_string(n.GetLabelId()) + " " + n.GetLabel() + " " +
                      std::to_string(n.GetParentIndex()) + " " + std::to_string(n.GetNodeType()) + " " +
                      std::to_string(n.GetNodeState()) + " " + std::to_string(n.IsDisabled()) + " " +
                      std::to_string(n.GetColour()));
    }
    return out;
}

// One change of a tree: a state set on a node (node, state), a node
// disabled or enabled (node, flag, with its branch when recursive), or one
// state replaced by another on every node (old state, new state).
enum ChangeKind { kSetState, kDisable, kReplaceState };
struct TreeChange {
    ChangeKind kind;
    int node;
    int value;
    bool recursive;
};

void Apply(CTreeDoc& t, const std::vector<TreeChange>& changes) {
    for (const TreeChange& c : changes) {
        if (c.kind == kSetState) t.SetNodeState(c.node, c.value);
        else if (c.kind == kDisable) t.SetItemDisabled(c.node, c.value != 0, c.recursive);
        else t.ReplaceNodeState(c.node, c.value);
    }
}

// New trees share their nodes, and the changes every new document makes to
// them are kept and shared too: a tree changed that way holds what the same
// changes make of a tree with nodes of its own, and no change reaches
// another tree, made before or after it.
TEST(OutputTreeDoc, ChangesToNewTreesGiveWhatTheyGiveToAnyTree) {
    const std::vector<std::vector<TreeChange>> cases = {
        {{kSetState, 8, kStateOn, false}},  // the Warnings tick
        // The report ticks reset (on a new tree, nothing to clear).
        {{kReplaceState, kStateOn, kStateOff, false}, {kSetState, 8, kStateOn, false}},
        {{kReplaceState, kStateOff, kStateOn, false}},  // every node ticked
        {{kReplaceState, kStateCollapsed, kStateExpanded, false}, {kReplaceState, kStateOn, kStateOff, false}},
        {{kDisable, 64, 1, true}, {kDisable, 74, 1, true}, {kDisable, 65, 1, true}, {kDisable, 75, 1, true}},
        // A branch greyed, then its root back; the same root alone.
        {{kDisable, 19, 1, true}, {kDisable, 19, 0, false}, {kDisable, 19, 0, true}},
        {{kDisable, 19, 1, false}},
        {{kDisable, 45, 0, true}, {kDisable, 58, 0, false}},  // the earthquake branches enabled
        {{kSetState, 4, kStateCollapsed, false}, {kSetState, 4, kStateOn, false}, {kSetState, 9, kStateExpanded, false}},
        // More changes in a row than are kept shared.
        {{kSetState, 1, kStateOn, false},
         {kSetState, 2, kStateOn, false},
         {kSetState, 3, kStateOn, false},
         {kSetState, 5, kStateOn, false},
         {kSetState, 6, kStateOn, false},
         {kSetState, 8, kStateOn, false},
         {kSetState, 9, kStateOn, false},
         {kSetState, 10, kStateOn, false},
         {kDisable, 14, 1, true},
         {kSetState, 16, kStateOn, false},
         {kSetState, 2, kStateOff, false},
         {kDisable, 0, 1, true}},
    };
    const std::vector<std::string> initial = NodeFields(COutputTreeDoc(nullptr));
    for (size_t c = 0; c < cases.size(); ++c) {
        // The reference: a tree whose nodes are its own before the changes.
        COutputTreeDoc own(nullptr);
        own.SetColour(139, own.GetColour(139));
        Apply(own, cases[c]);
        const std::vector<std::string> expected = NodeFields(own);
        EXPECT_NE(expected, initial) << c;

        COutputTreeDoc first(nullptr);
        Apply(first, cases[c]);
        EXPECT_EQ(NodeFields(first), expected) << c;
        COutputTreeDoc later(nullptr);
        EXPECT_EQ(NodeFields(later), initial) << c;
        Apply(later, cases[c]);
        EXPECT_EQ(NodeFields(later), expected) << c;
        // A further change of one of them is its alone.
        first.SetNodeState(139, kStateOn);
        EXPECT_EQ(NodeFields(later), expected) << c;
        EXPECT_EQ(first.GetNodeState(139), kStateOn) << c;
        later.InitTree();
        EXPECT_EQ(NodeFields(later), initial) << c;
        Apply(later, cases[c]);
        EXPECT_EQ(NodeFields(later), expected) << c;
    }
    // States that do not fit a node change nothing.
    COutputTreeDoc t(nullptr);
    EXPECT_FALSE(t.SetNodeState(0, kStateOn));
    EXPECT_FALSE(t.SetNodeState(8, kStateExpanded));
    EXPECT_TRUE(t.SetNodeState(8, kStateOff));
    EXPECT_EQ(NodeFields(t), initial);
}

}  // namespace

namespace {

// A grey node says why it has no report: the prestress nodes (the tendon
// branches and the transfer nodes of the flexural design, and the nodes in
// their folders) that the frame has no prestress, the pre-existing nodes
// that no load is pre-existing; a node that is not grey says nothing, and
// turned on again the nodes say nothing either.
TEST(OutputTreeDoc, AGreyNodeSaysWhyItHasNoReport) {
    COutputTreeDoc t(nullptr);
    const int flexural = t.FindItemByLabel(COutputTreeDoc::kLabelFlexuralDesign);
    const std::vector<int> groups = t.GetChildren(flexural);
    const int transferText = t.GetChildren(groups[0])[3], transferChart = t.GetChildren(groups[1])[2];
    const int preExistingText = t.GetChildren(groups[0])[5], ultimate = t.GetChildren(groups[0])[1];
    t.SetPrestressDisabled(true);
    t.SetPreExistingDisabled(true);
    const std::string noPrestress = LoadStr(84647), noPreExisting = LoadStr(84648);
    ASSERT_FALSE(noPrestress.empty());
    ASSERT_FALSE(noPreExisting.empty());
    struct Case {
        int node;
        std::string reason;
    };
    for (const Case& c : {Case{t.FindItemByLabel(10037), noPrestress}, Case{5, noPrestress},
                          Case{transferText, noPrestress}, Case{transferChart, noPrestress},
                          Case{preExistingText, noPreExisting}, Case{t.FindItemByLabel(13399), noPreExisting},
                          Case{ultimate, ""}, Case{-1, ""}, Case{t.GetCount(), ""}})
        EXPECT_EQ(t.GetDisabledReason(c.node), c.reason) << c.node;
    t.SetPrestressDisabled(false);
    EXPECT_EQ(t.GetDisabledReason(transferText), "");
    EXPECT_EQ(t.GetDisabledReason(preExistingText), noPreExisting);
}

}  // namespace
