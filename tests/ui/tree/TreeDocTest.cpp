#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

#include "document/DruxDoc.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "ui/tree/TreeDoc.h"

namespace {

// A small model with an interleaved layout:
//   0 A (folder)
//   1   B (folder, child of 0)
//   2 C (folder, root)
//   3     D (child of 1)
//   4   E (child of 2)
//   5     F (child of 3)
//   6   G (child of 0)
CTreeDoc MakeInterleaved() {
    CTreeDoc t(nullptr, "T");
    const int parents[] = {-1, 0, -1, 1, 2, 3, 0};
    for (int k = 0; k < 7; ++k) {
        CTreeItemDoc n(100 + k, 1000 + k, parents[k], kNodeFolder, kStateCollapsed);
        n.SetLabel(std::string(1, char('A' + k)));
        t.AddItem(n);
    }
    return t;
}

// The labels of the model's nodes, each with the label of its parent
// ("-" for a root): identifies every node's parent link by content.
std::vector<std::string> ParentLinks(const CTreeDoc& t) {
    std::vector<std::string> out;
    for (int k = 0; k < t.GetCount(); ++k) {
        int p = t.GetParentIndex(k);
        out.push_back(t.GetLabel(k) + "<" + (p < 0 ? std::string("-") : t.GetLabel(p)));
    }
    return out;
}

std::vector<uint8_t> Stored(CTreeDoc& t) {
    Archive ar(Archive::store);
    t.Serialize(ar);
    return ar.TakeBytes();
}

// Bytes of a stored tree with one record per row (view, label, type,
// parent, state, disabled) and the given count.
std::vector<uint8_t> TreeBytes(uint32_t count, const std::vector<std::array<int32_t, 6>>& rows,
                               const std::string& name = "N") {
    Archive ar(Archive::store);
    ar << name << count;
    for (const auto& r : rows)
        for (int32_t v : r) ar << v;
    return ar.TakeBytes();
}

void Load(CTreeDoc& t, std::vector<uint8_t> bytes) {
    Archive ar(std::move(bytes));
    t.Serialize(ar);
}

}  // namespace

TEST(TreeItemDoc, ConstructionNormalisesTypeAndState) {
    struct Case { int type, state, wantType, wantState; };
    const Case cases[] = {
        {kNodeFolder, 0, kNodeFolder, 0}, {kNodeFolder, 1, kNodeFolder, 1}, {kNodeFolder, 2, kNodeFolder, 1},
        {kNodeCheckBox, 2, kNodeCheckBox, 2}, {kNodeCheckBox, 0, kNodeCheckBox, 3},
        {kNodeRadio, 3, kNodeRadio, 3}, {kNodeItem, 7, kNodeItem, 3},
        // An invalid type is not taken: the node stays an item.
        {9, 2, kNodeItem, 2}, {-1, 0, kNodeItem, 3},
    };
    for (const Case& c : cases) {
        CTreeItemDoc n(5, 21496, -7, c.type, c.state, 0x123);
        EXPECT_EQ(n.GetNodeType(), c.wantType) << c.type << "," << c.state;
        EXPECT_EQ(n.GetNodeState(), c.wantState) << c.type << "," << c.state;
        EXPECT_EQ(n.GetParentIndex(), -1);  // -7 is not taken
        EXPECT_EQ(n.GetLabel(), "Size");
        EXPECT_EQ(n.GetColour(), 0x123u);
        EXPECT_FALSE(n.IsDisabled());
    }
    CTreeItemDoc root;
    EXPECT_EQ(root.GetNodeType(), kNodeFolder);
    EXPECT_EQ(root.GetNodeState(), kStateCollapsed);
    EXPECT_EQ(root.GetLabelId(), 481);
    EXPECT_EQ(root.GetLabel(), "Root");
    EXPECT_EQ(root.GetParentIndex(), -1);
}

// A node's label is the string table's text of its id when it was given,
// its own text after SetLabel; copies and reads keep what the node shows.
TEST(TreeItemDoc, LabelIsTheTextOfItsIdWhenGiven) {
    CTreeItemDoc builtin(-1, 21507, -1, kNodeItem, kStateOff);
    const std::string report = LoadStr(21507);
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(builtin.GetLabel(), report);
    SetStr(21507, "Laid over");
    CTreeItemDoc overlaid(-1, 21507, -1, kNodeItem, kStateOff);
    EXPECT_EQ(overlaid.GetLabel(), "Laid over");
    EXPECT_EQ(builtin.GetLabel(), report);
    ClearStringOverlay();
    EXPECT_EQ(overlaid.GetLabel(), "Laid over");
    CTreeItemDoc copy = overlaid;
    copy.SetLabelId(21507);
    EXPECT_EQ(copy.GetLabel(), report);
    EXPECT_EQ(overlaid.GetLabel(), "Laid over");
    copy.SetLabel("Own");
    CTreeItemDoc moved = std::move(copy);
    EXPECT_EQ(moved.GetLabel(), "Own");
    EXPECT_EQ(moved.GetLabelId(), 21507);
    EXPECT_EQ(CTreeItemDoc().GetLabel(), LoadStr(481));
}

TEST(TreeDoc, SettersRefuseValuesThatDoNotFit) {
    CTreeDoc t;
    t.AddItem(CTreeItemDoc(1, 481, -1, kNodeFolder, 0));
    t.AddItem(CTreeItemDoc(2, 481, 0, kNodeCheckBox, 3));
    EXPECT_FALSE(t.SetNodeState(0, 2));
    EXPECT_EQ(t.GetNodeState(0), 0);
    EXPECT_FALSE(t.SetNodeState(1, 0));
    EXPECT_EQ(t.GetNodeState(1), 3);
    EXPECT_TRUE(t.SetNodeState(1, 2));
    EXPECT_FALSE(t.SetNodeType(1, 5));
    EXPECT_FALSE(t.SetParentIndex(1, -2));
    EXPECT_EQ(t.GetParentIndex(1), 0);
    t.SetLabel(1, "computed");
    EXPECT_EQ(t.GetLabelId(1), 481);
    t.SetLabelId(1, 21495);
    EXPECT_EQ(t.GetLabel(1), "Prestress Strand");
}

TEST(TreeDoc, QueriesFollowParentLinks) {
    CTreeDoc t = MakeInterleaved();
    EXPECT_EQ(t.GetChildren(-1), (std::vector<int>{0, 2}));
    EXPECT_EQ(t.GetChildren(0), (std::vector<int>{1, 6}));
    EXPECT_TRUE(CTreeDoc().GetChildren(-1).empty());
    EXPECT_EQ(t.GetDepth(5), 4);
    EXPECT_EQ(t.GetDepth(2), 1);
    EXPECT_EQ(t.GetRootIndex(5), 0);
    EXPECT_EQ(t.GetRootIndex(4), 2);
    EXPECT_EQ(t.GetPath(5), "A\\B\\D\\F");
    EXPECT_TRUE(t.IsDescendantOf(5, 0));
    EXPECT_TRUE(t.IsDescendantOf(5, 1));
    EXPECT_FALSE(t.IsDescendantOf(4, 0));
    EXPECT_FALSE(t.IsDescendantOf(0, 0));
    EXPECT_EQ(t.FindItemByLabel(1003, 0), 3);
    EXPECT_EQ(t.FindItemByLabel(1003, 4), -1);
    EXPECT_EQ(t.FindNthItemByLabel(999, 1), -1);
    EXPECT_EQ(t.FindNthItemByViewId(999, 1), -2);
    EXPECT_EQ(t.FindNthItemByViewId(104, 1), 4);
    EXPECT_EQ(t.FindItemByLabelPath(1005, 1003), 5);
    EXPECT_EQ(t.FindItemByLabelPath(1005, 1001), -1);
    EXPECT_EQ(t.FindItemByLabelPath(1005, 1003, 1001), 5);
    EXPECT_EQ(t.FindItemByLabelPath(1005, 1003, 1000), -1);
    EXPECT_EQ(t.FindItemByLabelPath(1000, 1000), -1);  // a root has no parent
}

TEST(TreeDoc, FirstTwoNodesOfTwoLabelsInOnePass) {
    CTreeDoc t(nullptr, "T");
    const int labels[] = {1005, 1007, 1005, 1009, 1007, 1005, 1007};
    for (int k = 0; k < 7; ++k) t.AddItem(CTreeItemDoc(100 + k, labels[k], -1, kNodeFolder, kStateCollapsed));
    using Found = std::array<std::array<int, 2>, 2>;
    EXPECT_EQ(t.FindFirstTwoItemsByLabels(1005, 1007), (Found{{{0, 2}, {1, 4}}}));
    EXPECT_EQ(t.FindFirstTwoItemsByLabels(1007, 1005), (Found{{{1, 4}, {0, 2}}}));
    EXPECT_EQ(t.FindFirstTwoItemsByLabels(1009, 1008), (Found{{{3, -1}, {-1, -1}}}));
    EXPECT_EQ(CTreeDoc().FindFirstTwoItemsByLabels(1005, 1007), (Found{{{-1, -1}, {-1, -1}}}));
}

TEST(TreeDoc, DamagedParentChainsNeverLoop) {
    // A loaded tree may hold any parent index, even one that points at the
    // node itself or later; the walks must still end.
    CTreeDoc t;
    t.AddItem(CTreeItemDoc(1, 481, -1, kNodeFolder, 0));
    t.AddItem(CTreeItemDoc(2, 481, 2, kNodeFolder, 0));
    t.AddItem(CTreeItemDoc(3, 481, 1, kNodeFolder, 0));
    t.AddItem(CTreeItemDoc(4, 481, 3, kNodeFolder, 0));  // its own parent
    t.AddItem(CTreeItemDoc(5, 481, 900, kNodeFolder, 0));
    for (int k = 0; k < t.GetCount(); ++k) {
        EXPECT_LE(t.GetDepth(k), t.GetCount() + 1);
        t.GetRootIndex(k);
        t.GetPath(k);
        t.IsDescendantOf(k, 1);
    }
    CTreeDoc out;
    t.ExtractSubtree(1, out);
    EXPECT_EQ(out.GetCount(), 2);
    t.SetItemDisabled(3, true, true);
    t.RemoveItem(1);
    EXPECT_LE(t.GetCount(), 5);
}

TEST(TreeDoc, RemoveItemTakesExactlyTheDescendants) {
    CTreeDoc t = MakeInterleaved();
    t.RemoveItem(1);  // B with D and F
    EXPECT_EQ(ParentLinks(t), (std::vector<std::string>{"A<-", "C<-", "E<C", "G<A"}));
    CTreeDoc u = MakeInterleaved();
    u.RemoveItem(0);
    EXPECT_EQ(ParentLinks(u), (std::vector<std::string>{"C<-", "E<C"}));
    CTreeDoc v = MakeInterleaved();
    v.RemoveItem(6);
    EXPECT_EQ(v.GetCount(), 6);
    v.RemoveItem(42);
    EXPECT_EQ(v.GetCount(), 6);
}

// Removing the strand sizes (the strand node's branch) leaves what
// removing the node's children one by one does, with the strand node at
// each place of an ordered tree and of trees whose parent links point
// forward, at the node itself or nowhere.
TEST(TreeDoc, RemovingABranchLeavesWhatRemovingItsChildrenOneByOneLeaves) {
    constexpr int kStrandLabel = 21495;
    const std::vector<std::vector<int>> trees = {
        {-1, 0, -1, 1, 2, 3, 0},     // the interleaved model
        {-1, 0, 1, 2, 1, 0, -1, 6},  // a chain and a second root
        {-1, 2, 0, 1, -1, 3},        // a link forward
        {-1, 0, 2, 0, 900, 1},       // its own parent, one out of range
    };
    // The tree of the parents with the strand label at node strand.
    auto make = [](const std::vector<int>& parents, int strand) {
        CTreeDoc t(nullptr, "T");
        for (size_t k = 0; k < parents.size(); ++k) {
            const int label = static_cast<int>(k) == strand ? kStrandLabel : 1000 + static_cast<int>(k);
            CTreeItemDoc n(100 + static_cast<int>(k), label, parents[k], kNodeFolder, kStateCollapsed);
            n.SetLabel(std::string(1, char('A' + k)));
            t.AddItem(n);
        }
        return t;
    };
    for (size_t tree = 0; tree < trees.size(); ++tree)
        for (int node = -1; node < static_cast<int>(trees[tree].size()); ++node) {
            CTreeDoc removed = make(trees[tree], node);
            removed.RemoveStrandSizes();
            CTreeDoc byHand = make(trees[tree], node);
            if (node >= 0)
                for (std::vector<int> c = byHand.GetChildren(node); !c.empty(); c = byHand.GetChildren(node)) {
                    const int before = byHand.GetCount();
                    byHand.RemoveItem(c.front());
                    if (byHand.GetCount() == before) break;
                }
            ASSERT_EQ(removed.GetCount(), byHand.GetCount()) << "tree " << tree << " node " << node;
            for (int k = 0; k < removed.GetCount(); ++k) {
                EXPECT_EQ(removed.GetLabel(k), byHand.GetLabel(k)) << "tree " << tree << " node " << node;
                EXPECT_EQ(removed.GetParentIndex(k), byHand.GetParentIndex(k)) << "tree " << tree << " node " << node;
            }
        }
    CTreeDoc t = make(trees[0], 0);
    t.RemoveStrandSizes();  // B, D, F and G
    EXPECT_EQ(ParentLinks(t), (std::vector<std::string>{"A<-", "C<-", "E<C"}));
}

TEST(TreeDoc, InsertAppendAndExtractKeepLinks) {
    CTreeDoc t = MakeInterleaved();
    CTreeItemDoc x(9, 9, 0, kNodeItem, 3);
    x.SetLabel("X");
    t.InsertItemAt(1, x);
    EXPECT_EQ(ParentLinks(t), (std::vector<std::string>{"A<-", "X<A", "B<A", "C<-", "D<B", "E<C", "F<D", "G<A"}));

    CTreeDoc sub;
    MakeInterleaved().ExtractSubtree(0, sub);
    EXPECT_EQ(ParentLinks(sub), (std::vector<std::string>{"A<-", "B<A", "D<B", "F<D", "G<A"}));

    CTreeDoc host = MakeInterleaved();
    host.AppendSubtree(4, sub);
    EXPECT_EQ(host.GetCount(), 12);
    EXPECT_EQ(host.GetParentIndex(7), 4);
    EXPECT_EQ(host.GetPath(10), "C\\E\\A\\B\\D\\F");
    // Appending a model to itself copies it first.
    CTreeDoc self = MakeInterleaved();
    self.AppendSubtree(-1, self);
    EXPECT_EQ(self.GetCount(), 14);
    EXPECT_EQ(self.GetParentIndex(12), 10);

    CTreeDoc grow;
    grow.SetCount(2);
    EXPECT_EQ(grow.GetLabel(1), "Root");
}

TEST(TreeDoc, RadioSelectionStopsAtRunsAndNeverTouchesIndexZero) {
    CTreeDoc t;
    t.AddItem(CTreeItemDoc(1, 481, -1, kNodeRadio, 2));
    t.AddItem(CTreeItemDoc(1, 481, -1, kNodeRadio, 3));
    t.AddItem(CTreeItemDoc(1, 481, -1, kNodeRadio, 2));
    t.AddItem(CTreeItemDoc(1, 481, -1, kNodeCheckBox, 2));
    t.AddItem(CTreeItemDoc(1, 481, -1, kNodeRadio, 2));
    t.SelectRadioItem(1);
    EXPECT_EQ(t.GetNodeState(0), 2);  // index 0 keeps its state
    EXPECT_EQ(t.GetNodeState(1), 2);
    EXPECT_EQ(t.GetNodeState(2), 3);
    EXPECT_EQ(t.GetNodeState(3), 2);  // the run ended at the check box
    EXPECT_EQ(t.GetNodeState(4), 2);
    t.SelectRadioItem(3);  // a check box: nothing
    EXPECT_EQ(t.GetNodeState(3), 2);
    EXPECT_EQ(t.GetNodeState(4), 2);

    t.ReplaceNodeState(2, 0);  // no node may take a state that does not fit it
    EXPECT_EQ(t.GetNodeState(1), 2);
    t.SetNodeStateByLabel(481, 3);
    for (int k = 0; k < t.GetCount(); ++k) EXPECT_EQ(t.GetNodeState(k), 3);
}

TEST(TreeDoc, DisablingStopsAtNodesAlreadyInThatState) {
    CTreeDoc t = MakeInterleaved();
    t.SetItemDisabled(0, true, true);
    for (int k : {0, 1, 3, 5, 6}) EXPECT_TRUE(t.IsItemDisabled(k)) << k;
    EXPECT_FALSE(t.IsItemDisabled(2));
    // Node 1 already enabled: a recursive enable of it does not descend.
    CTreeDoc u = MakeInterleaved();
    u.SetItemDisabled(3, true, false);
    u.SetItemDisabled(1, false, true);
    EXPECT_TRUE(u.IsItemDisabled(3));
    u.SetItemDisabled(-1, true, true);
    u.SetItemDisabled(7, true, true);
}

TEST(TreeDoc, ColoursKeepGreenUnlessAll) {
    CTreeDoc t = MakeInterleaved();
    t.SetColour(2, kTreeColourGreen);
    t.SetAllColours(kTreeColourRed, false);
    EXPECT_EQ(t.GetColour(2), kTreeColourGreen);
    EXPECT_EQ(t.GetColour(3), kTreeColourRed);
    t.SetAllColours(0, true);
    EXPECT_EQ(t.GetColour(2), 0u);
}

TEST(TreeDoc, StrandSizeBranches) {
    CTreeDoc t(nullptr, "Materials");
    t.AddItem(CTreeItemDoc(-1, 21495, -1, kNodeFolder, 0));
    t.AddItem(CTreeItemDoc(-1, 21713, -1, kNodeFolder, 0));
    t.AddStrandSize("");
    t.AddStrandSize("");
    t.AddStrandSize("12.7 mm");
    EXPECT_EQ(t.GetStrandSizeCount(), 3);
    std::vector<int> sizes = t.GetChildren(0);
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(t.GetLabel(sizes[1]), "Size2");
    EXPECT_EQ(t.GetLabel(sizes[2]), "Size3 - 12.7 mm");
    EXPECT_EQ(t.GetChildren(sizes[2]).size(), 5u);
    // The n-th node of a size view is the n-th branch's.
    EXPECT_EQ(t.GetParentIndex(t.FindNthItemByViewId(33, 3)), sizes[2]);
    EXPECT_EQ(t.GetNodeState(t.FindNthItemByViewId(33, 3)), 3);

    t.AddWireSize("w");
    EXPECT_EQ(t.GetWireSizeCount(), 1);
    t.RebuildStrandSizes({"a", "b"});
    EXPECT_EQ(t.GetStrandSizeCount(), 2);
    EXPECT_EQ(t.GetLabel(t.GetChildren(0)[1]), "b");
    EXPECT_EQ(t.GetWireSizeCount(), 1);
    EXPECT_EQ(t.GetLabel(t.GetChildren(t.FindWireNode())[0]), "Size1 - w");
    t.RemoveStrandSizes();
    t.RemoveWireSizes();
    EXPECT_EQ(t.GetCount(), 2);

    CTreeDoc none = MakeInterleaved();
    none.RemoveStrandSizes();
    none.AddStrandSize("x");
    none.RebuildWireSizes({"y"});
    EXPECT_EQ(none.GetCount(), 7);
    EXPECT_EQ(none.GetStrandSizeCount(), 0);
}

TEST(TreeDoc, RotationBranchesKeepTicksByPosition) {
    std::unique_ptr<CTreeDoc> one(CTreeDoc::BuildRotationTree(33608, 12.5f));
    ASSERT_EQ(one->GetCount(), 3);
    EXPECT_EQ(one->GetLabel(0), "Rotation 12.5");
    EXPECT_EQ(one->GetNodeState(0), kStateExpanded);
    EXPECT_EQ(one->GetViewId(1), 616);
    EXPECT_EQ(one->GetViewId(2), 153);
    struct Case { int label, view; };
    for (Case c : {Case{33609, 612}, Case{33610, 620}, Case{1, -1}}) {
        std::unique_ptr<CTreeDoc> b(CTreeDoc::BuildRotationTree(c.label, 0));
        EXPECT_EQ(b->GetViewId(1), c.view);
    }

    CTreeDoc t;
    t.AddItem(CTreeItemDoc(-1, 33609, -1, kNodeFolder, 0));
    t.AddItem(CTreeItemDoc(-1, 33608, -1, kNodeFolder, 0));
    t.RebuildRotationBranches(33609, {0.f, 90.f});
    t.RebuildRotationBranches(33608, {45.f});
    std::vector<int> defined = t.GetChildren(0);
    ASSERT_EQ(defined.size(), 2u);
    int text2 = t.GetChildren(defined[1])[1];
    EXPECT_EQ(t.GetLabelId(text2), 21724);
    t.SetNodeState(text2, kStateOn);

    t.RebuildRotationBranches(33609, {10.f, 20.f, 30.f});
    defined = t.GetChildren(0);
    ASSERT_EQ(defined.size(), 3u);
    EXPECT_EQ(t.GetLabel(defined[1]), "Rotation 20");
    EXPECT_EQ(t.GetNodeState(t.GetChildren(defined[1])[1]), kStateOn);
    EXPECT_EQ(t.GetNodeState(t.GetChildren(defined[1])[0]), kStateOff);
    EXPECT_EQ(t.GetNodeState(t.GetChildren(defined[2])[1]), kStateOff);
    EXPECT_EQ(t.GetChildren(t.FindItemByLabel(33608)).size(), 1u);  // the other branch untouched
    EXPECT_TRUE(t.ExtractCheckedLabels(777).empty());
}

TEST(TreeDoc, RotationLabelFillsOnlyItsPlaceholder) {
    SetStr(12832, "%s %n Rotation %g %d");
    std::unique_ptr<CTreeDoc> b(CTreeDoc::BuildRotationTree(0, 1.5f));
    EXPECT_EQ(b->GetLabel(0), "%s %n Rotation 1.5 %d");
    ClearStringOverlay();
}

namespace {
class FakeControl : public TreeControlLink {
public:
    CTreeDoc* shown = nullptr;
    int detached = 0;
    CTreeDoc* GetTreeDoc() const override { return shown; }
    void DetachTreeDoc() override { shown = nullptr; ++detached; }
};
}  // namespace

TEST(TreeDoc, CopiesCarryControlAndOwnerAndOnlyTheShownModelDetaches) {
    CDruxDoc* ownerA = reinterpret_cast<CDruxDoc*>(0x1000);
    CDruxDoc* ownerB = reinterpret_cast<CDruxDoc*>(0x2000);
    FakeControl control;
    auto model = std::make_unique<CTreeDoc>(ownerA, "M");
    model->AddItem(CTreeItemDoc(1, 481, -1, kNodeFolder, 0));
    model->SetTree(&control);
    control.shown = model.get();

    CTreeDoc copy(nullptr);
    copy = *model;
    EXPECT_EQ(copy.GetTree(), &control);
    EXPECT_EQ(copy.GetOwnerDoc(), ownerA);
    EXPECT_EQ(copy.GetName(), "M");
    std::unique_ptr<CTreeDoc> clone(model->Clone(ownerB));
    EXPECT_EQ(clone->GetOwnerDoc(), ownerB);
    EXPECT_EQ(clone->GetCount(), 1);

    clone.reset();  // not shown: the control keeps its model
    EXPECT_EQ(control.detached, 0);
    model.reset();
    EXPECT_EQ(control.detached, 1);
    EXPECT_EQ(control.shown, nullptr);

    // A copy that outlives its control must not reach it.
    auto orphan = std::make_unique<CTreeDoc>(nullptr);
    {
        FakeControl gone;
        orphan->SetTree(&gone);
        gone.shown = orphan.get();
    }
    orphan.reset();
}

TEST(TreeDoc, EveryControlShowingADeletedModelLetsGo) {
    struct Case { const char* what; bool assignScratch; bool secondControl; };
    const Case cases[] = {
        {"bound control replaced by an assignment", true, false},
        {"shown by a control it is not bound to", false, true},
    };
    for (const Case& c : cases) {
        FakeControl first, second;
        auto model = std::make_unique<CTreeDoc>(nullptr, "M");
        model->SetTree(&first);
        first.shown = model.get();
        if (c.assignScratch) *model = CTreeDoc(nullptr, "scratch");  // takes the scratch's control: none
        if (c.secondControl) second.shown = model.get();
        model.reset();
        EXPECT_EQ(first.shown, nullptr) << c.what;
        EXPECT_EQ(first.detached, 1) << c.what;
        EXPECT_EQ(second.shown, nullptr) << c.what;
        EXPECT_EQ(second.detached, c.secondControl ? 1 : 0) << c.what;
    }
}

// ---------------------------------------------------------------- storage

TEST(TreeDocStorage, RecordBytesAreExact) {
    CTreeDoc t(nullptr, "Input");
    t.AddItem(CTreeItemDoc(12, 21495, -1, kNodeFolder, 0));
    t.AddItem(CTreeItemDoc(641, 21496, 0, kNodeCheckBox, 2, kTreeColourRed));
    t.SetItemDisabled(1, true, false);
    t.SetLabel(1, "computed");
    std::vector<uint8_t> bytes = Stored(t);
    const std::vector<uint8_t> expect = {
        5, 'I', 'n', 'p', 'u', 't', 2, 0, 0, 0,
        12, 0, 0, 0, 0xF7, 0x53, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0,
        0x81, 2, 0, 0, 0xF8, 0x53, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,
    };
    EXPECT_EQ(bytes, expect);

    CTreeDoc back;
    Load(back, bytes);
    EXPECT_EQ(back.GetName(), "Input");
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetLabel(1), "Size");  // labels come from the string table
    EXPECT_EQ(back.GetColour(1), 0u);     // colours are not stored
    EXPECT_TRUE(back.IsItemDisabled(1));
    EXPECT_EQ(back.GetViewId(1), 641);
    EXPECT_EQ(back.GetNodeState(1), 2);
    EXPECT_EQ(Stored(back), bytes);
}

TEST(TreeDocStorage, NodeRecordsAreCheckedOnLoading) {
    struct Case { std::array<int32_t, 6> row; bool ok; int32_t wantState; bool wantDisabled; };
    const Case cases[] = {
        {{-1, 1, 0, -1, 3, 0}, true, 3, false},
        {{641, 1, 4, 77, 3, 0}, true, 3, false},
        {{-2, 1, 0, -1, 3, 0}, false, 0, false},
        {{642, 1, 0, -1, 3, 0}, false, 0, false},
        {{5, 1, 5, -1, 3, 0}, false, 0, false},
        {{5, 1, 0, -1, 4, 0}, false, 0, false},
        {{5, 1, -1, -1, 3, 0}, false, 0, false},
        {{5, 1, 0, -1, -1, 0}, false, 0, false},
        {{5, 1, 1, -1, 2, 0}, true, 2, false},   // a folder keeps a stored state 2
        {{29, 1, 0, -1, 3, 1}, true, 3, false},  // views 29 and 30 always load enabled
        {{30, 1, 0, -1, 3, 7}, true, 3, false},
        {{31, 1, 0, -1, 3, 7}, true, 3, true},
    };
    for (const Case& c : cases) {
        CTreeDoc t;
        auto bytes = TreeBytes(1, {c.row});
        if (!c.ok) {
            try {
                Load(t, bytes);
                ADD_FAILURE() << "accepted view " << c.row[0] << " type " << c.row[2] << " state " << c.row[4];
            } catch (const ArchiveException& e) {
                EXPECT_EQ(e.cause, ArchiveException::badIndex);
            }
            continue;
        }
        Load(t, bytes);
        ASSERT_EQ(t.GetCount(), 1);
        EXPECT_EQ(t.GetNodeState(0), c.wantState);
        EXPECT_EQ(t.IsItemDisabled(0), c.wantDisabled) << c.row[0];
        EXPECT_EQ(t.GetParentIndex(0), c.row[3]);
    }
}

TEST(TreeDocStorage, CountsAreBoundedAndShortDataRefused) {
    std::vector<std::array<int32_t, 6>> rows(2048, std::array<int32_t, 6>{1, 481, 0, -1, 3, 0});
    CTreeDoc t;
    Load(t, TreeBytes(2048, rows));
    EXPECT_EQ(t.GetCount(), 2048);

    rows.push_back(rows.back());
    try {
        Load(t, TreeBytes(2049, rows));
        ADD_FAILURE() << "2049 nodes accepted";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause, ArchiveException::badIndex);
    }
    // A count the bytes cannot hold, and a record cut short.
    CTreeDoc u;
    EXPECT_THROW(Load(u, TreeBytes(2000, {{1, 481, 0, -1, 3, 0}})), ArchiveException);
    auto cut = TreeBytes(1, {{1, 481, 0, -1, 3, 0}});
    cut.resize(cut.size() - 3);
    EXPECT_THROW(Load(u, cut), ArchiveException);
    // A text length beyond the data.
    CTreeDoc v;
    EXPECT_THROW(Load(v, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}), ArchiveException);
}

TEST(TreeDocStorage, WideTreeNameIsAccepted) {
    // 0xFF 0xFFFE marks a wide text; then its length and UTF-16 units.
    std::vector<uint8_t> bytes = {0xFF, 0xFE, 0xFF, 3, 'T', 0, 0xE9, 0, 0xAC, 0x20, 0, 0, 0, 0};
    CTreeDoc t;
    Load(t, bytes);
    EXPECT_EQ(t.GetName(), "T\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(t.GetCount(), 0);
    CTreeDoc u;
    EXPECT_THROW(Load(u, {0xFF, 0xFE, 0xFF, 9, 'T', 0}), ArchiveException);

    // The wide length takes the same prefix forms as a plain one; after the
    // wide marker a 16-bit 0xFFFE is a length, not a marker again.
    struct Case { std::vector<uint8_t> prefix; size_t length; };
    const Case cases[] = {
        {{0xFF, 0xFE, 0xFF, 2}, 2},
        {{0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}, 300},
        {{0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF}, 0xFFFE},
        {{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00}, 3},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data = c.prefix;
        for (size_t k = 0; k < c.length; ++k) {
            data.push_back('a');
            data.push_back(0);
        }
        data.insert(data.end(), {0, 0, 0, 0});  // no nodes
        CTreeDoc w;
        Load(w, data);
        EXPECT_EQ(w.GetName(), std::string(c.length, 'a')) << c.length;
    }
}

TEST(TreeDocStorage, LoadingGivesEveryNodeTheDefaultsItDoesNotStore) {
    CTreeDoc t(nullptr, "Materials");
    t.AddItem(CTreeItemDoc(-1, 21495, -1, kNodeFolder, 0));
    t.AddStrandSize("name");
    t.SetAllColours(kTreeColourGreen, true);
    auto bytes = Stored(t);
    CTreeDoc back;
    Load(back, bytes);
    ASSERT_EQ(back.GetCount(), t.GetCount());
    EXPECT_EQ(back.GetLabel(1), "Size");
    for (int k = 0; k < back.GetCount(); ++k) {
        EXPECT_EQ(back.GetColour(k), 0u);
        EXPECT_EQ(back.GetLabel(k), LoadStr(back.GetLabelId(k)));
    }
}

// A tree read over one that holds nodes already is the tree the file
// holds: no colour, label or field of the nodes it replaces stays. A node
// record refused leaves the node it was read into as it was.
TEST(TreeDocStorage, LoadingOverHeldNodesKeepsNothingOfThem) {
    CTreeDoc stored(nullptr, "Materials");
    stored.AddItem(CTreeItemDoc(-1, 21495, -1, kNodeFolder, 0));
    stored.AddStrandSize("name");
    const auto bytes = Stored(stored);
    CTreeDoc fresh;
    Load(fresh, bytes);

    CTreeDoc held(nullptr, "Held");
    for (int k = 0; k < fresh.GetCount() + 2; ++k) {
        held.AddItem(CTreeItemDoc(7, 1, k - 1, kNodeItem, kStateOn, kTreeColourGreen));
        held.SetLabel(k, "own text");
        held.SetItemDisabled(k, true, false);
    }
    Load(held, bytes);
    ASSERT_EQ(held.GetCount(), fresh.GetCount());
    for (int k = 0; k < fresh.GetCount(); ++k) {
        SCOPED_TRACE(k);
        const CTreeItemDoc& a = held.Item(k);
        const CTreeItemDoc& b = fresh.Item(k);
        EXPECT_EQ(a.GetViewId(), b.GetViewId());
        EXPECT_EQ(a.GetLabelId(), b.GetLabelId());
        EXPECT_EQ(a.GetLabel(), b.GetLabel());
        EXPECT_EQ(a.GetNodeType(), b.GetNodeType());
        EXPECT_EQ(a.GetNodeState(), b.GetNodeState());
        EXPECT_EQ(a.GetParentIndex(), b.GetParentIndex());
        EXPECT_EQ(a.IsDisabled(), b.IsDisabled());
        EXPECT_EQ(a.GetColour(), 0u);
    }

    const std::array<int32_t, 6> refused[] = {{-2, 1, 0, -1, 3, 0}, {5, 1, 5, -1, 3, 0}, {5, 1, 0, -1, 4, 0}};
    for (const auto& row : refused) {
        CTreeItemDoc node(7, 1, 2, kNodeItem, kStateOn, kTreeColourGreen);
        node.SetLabel("own text");
        Archive out(Archive::store);
        for (int32_t v : row) out << v;
        Archive in(out.TakeBytes());
        EXPECT_THROW(node.Serialize(in), ArchiveException);
        EXPECT_EQ(node.GetViewId(), 7);
        EXPECT_EQ(node.GetLabelId(), 1);
        EXPECT_EQ(node.GetLabel(), "own text");
        EXPECT_EQ(node.GetParentIndex(), 2);
        EXPECT_EQ(node.GetNodeType(), kNodeItem);
        EXPECT_EQ(node.GetNodeState(), kStateOn);
        EXPECT_EQ(node.GetColour(), kTreeColourGreen);
    }
}

namespace {
class XmlDoc : public CDruxDoc {
public:
    std::string GetFileExtension() const override { return ".kpf"; }
};
}  // namespace

TEST(TreeDocStorage, XmlFormWritesElementsAtTheDocumentsIndentation) {
    XmlDoc doc;
    doc.SetXmlMode(true);
    doc.IncXmlIndent();
    CTreeDoc empty(&doc, "Empty");
    Archive a(Archive::store, "", &doc);
    empty.Serialize(a);
    std::string text(a.Bytes().begin(), a.Bytes().end());
    EXPECT_EQ(text,
              "  <treeData>\r\n    <treeName>Empty</treeName>\r\n    <numOfNodes>0</numOfNodes>\r\n"
              "  </treeData>\r\n");

    CTreeDoc one(&doc, "A&B");
    one.AddItem(CTreeItemDoc(7, 21495, -1, kNodeCheckBox, 2));
    one.SetItemDisabled(0, true, false);
    Archive b(Archive::store, "", &doc);
    one.Serialize(b);
    text.assign(b.Bytes().begin(), b.Bytes().end());
    EXPECT_EQ(text,
              "  <treeData>\r\n    <treeName>A&amp;B</treeName>\r\n    <numOfNodes>1</numOfNodes>\r\n"
              "    <treeNode>\r\n      <viewID>7</viewID>\r\n      <labelID>21495</labelID>\r\n"
              "      <nodeType>2</nodeType>\r\n      <parentID>-1</parentID>\r\n      <nodeState>2</nodeState>\r\n"
              "    </treeNode>\r\n  </treeData>\r\n");
    EXPECT_EQ(doc.GetXmlIndent(), 1);

    // Not in XML mode: the binary record, whatever the document.
    doc.SetXmlMode(false);
    Archive c(Archive::store, "", &doc);
    one.Serialize(c);
    EXPECT_EQ(c.Bytes().size(), 1u + 3u + 4u + 24u);
}

namespace {

// A kind of tree whose trees all start sharing one set of initial nodes
// (the interleaved layout, check boxes below the folders).
class SharedKindTree : public CTreeDoc {
public:
    SharedKindTree() { InitTree(); }
    void InitTree() override {
        static InitialNodes once;
        InitTreeOnce(once, [this] {
            CTreeDoc::InitTree();
            const CTreeDoc model = MakeInterleaved();
            for (int k = 0; k < model.GetCount(); ++k) {
                CTreeItemDoc n = model.GetItem(k);
                if (k >= 3) {
                    n.SetNodeType(kNodeCheckBox);
                    n.SetNodeState(kStateOff);
                }
                AddItem(n);
            }
        });
    }
};

// Every field of every node, for comparing trees by content.
std::vector<std::array<int, 7>> Fields(const CTreeDoc& t) {
    std::vector<std::array<int, 7>> out;
    for (int k = 0; k < t.GetCount(); ++k)
        out.push_back({t.GetViewId(k), t.GetLabelId(k), t.GetNodeType(k), t.GetParentIndex(k), t.GetNodeState(k),
                       t.IsItemDisabled(k) ? 1 : 0, static_cast<int>(t.GetColour(k))});
    return out;
}

}  // namespace

// A series of changes made to trees sharing their kind's nodes gives each of
// them what the same changes give a tree of its own nodes, however often it
// is made and whichever other series were made to such trees before.
TEST(TreeDoc, ASeriesOverSharedNodesGivesWhatItsChangesGive) {
    struct Series {
        int id;
        void (*change)(CTreeDoc&);
    };
    const Series series[] = {
        {9101, [](CTreeDoc& t) { t.SetItemDisabled(t.FindItemByLabel(1001), true, true); }},
        {9102, [](CTreeDoc& t) { t.SetNodeState(t.FindItemByLabel(1005), kStateOn); }},
        {9103, [](CTreeDoc& t) {
             t.ReplaceNodeState(kStateOff, kStateOn);
             t.SetNodeState(t.FindItemByLabel(1004), kStateOff);
         }},
        {9104, [](CTreeDoc&) {}},
    };
    for (int round = 0; round < 3; ++round)
        for (const Series& s : series) {
            SharedKindTree own;
            own.SetLabel(0, own.GetLabel(0));  // nodes of its own: every change made in place
            s.change(own);
            SharedKindTree shared;
            shared.ChangeAsSeries(s.id, s.change);
            EXPECT_EQ(Fields(shared), Fields(own)) << "series " << s.id << " round " << round;
            // The outcome stays the tree's own to change further.
            shared.SetNodeState(shared.FindItemByLabel(1006), kStateOn);
            EXPECT_EQ(shared.GetNodeState(shared.FindItemByLabel(1006)), kStateOn);
            SharedKindTree next;
            next.ChangeAsSeries(s.id, s.change);
            EXPECT_EQ(Fields(next), Fields(own)) << "series " << s.id << " round " << round;
        }
}
