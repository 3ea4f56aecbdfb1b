#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "app/MainFrame.h"
#include "document/frame/FrameDoc.h"
#include "document/frame/FrameTreeDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutputTreeDoc.h"
#include "platform/Archive.h"
#include "tests/document/FrameDocTestSupport.h"

using framedoctest::FrameDocFixture;

namespace {

// The dimensions a user types into the grids of the default frame before
// the later pages open: spans of 6000 with a slab of 200 in panels of 7000,
// columns 7000 apart, covers of 20.
void EnterFrameDimensions(CFrameDoc& doc) {
    FrameDataSets& sets = *doc.GetDataSets();
    InSpansDataSet& s = *sets.GetSpansDataSet();
    for (int i = s.GetFirstMember(); i <= s.GetLastMember(); ++i) {
        s.spanLength.At(i) = 6000.0f;
        s.slabDepth.At(i) = 200.0f;
        s.slabDesignWidth.At(i) = 1000.0f;
        for (int k = 1; k <= 2; ++k) s.panelWidth.At(i, k) = s.columnStripWidth.At(i, k) = 7000.0f;
    }
    InColumnsDataSet& c = *sets.GetColumnsDataSet();
    for (int i = 1; i <= s.numOfSupports; ++i) c.transverseSpacing.At(i) = 7000.0f;
    sets.GetGeneralDataSet()->topCover = sets.GetGeneralDataSet()->bottomCover = 20.0f;
}

struct NodeRow {
    int viewId, labelId, parent, type, state;
    const char* label;
};
const NodeRow kNodes[] = {
    {-1, 455, -1, kNodeFolder, 0, "User Defined"}, {0, 10038, 0, kNodeItem, 2, "General"},
    {-1, 400, 0, kNodeFolder, 0, "Frame"},         {1, 13370, 2, kNodeItem, 3, "Spans"},
    {2, 401, 2, kNodeItem, 3, "Columns"},          {3, 402, 2, kNodeItem, 3, "Beams"},
    {4, 403, 2, kNodeItem, 3, "Drop Panel"},       {5, 404, 2, kNodeItem, 3, "Transverse Beams"},
    {6, 405, 2, kNodeItem, 3, "Layers"},           {7, 406, 2, kNodeItem, 3, "Elements"},
    {8, 407, 2, kNodeItem, 3, "Steps"},            {-1, 408, 0, kNodeFolder, 0, "Loads"},
    {9, 409, 11, kNodeItem, 3, "Cases"},           {10, 410, 11, kNodeItem, 3, "Combinations"},
    {11, 411, 11, kNodeItem, 3, "Lateral Distribution"}, {16, 10037, 0, kNodeItem, 3, "Prestress"},
    {-1, 413, 0, kNodeFolder, 0, "Reinforcement"}, {12, 13431, 16, kNodeItem, 3, "General"},
    {13, 414, 16, kNodeItem, 3, "Design Zones"},   {14, 455, 16, kNodeItem, 3, "User Defined"},
    {15, 13429, 0, kNodeItem, 3, "Design Data"},
};

// A main window that shows no grid view for a requested page and records
// what it is asked to activate and show.
class NoGridWindow : public MainFrameWindow {
public:
    void ActivateChildFrame(CBaseChildFrame* frame) override { activated.push_back(frame); }
    void* FindView(int viewId, CDruxDoc*, int) override { return viewId == gridViewId ? this : nullptr; }
    void ShowDockView(int viewId) override { docked.push_back(viewId); }
    bool FocusGridView(int, CDruxDoc*, int, int, int, int) override { return false; }
    int gridViewId = -1;
    std::vector<CBaseChildFrame*> activated;
    std::vector<int> docked;
};

}  // namespace

TEST(FrameTreeDoc, HoldsTheFixedPagesInOrder) {
    CFrameTreeDoc tree(nullptr);
    ASSERT_EQ(tree.GetCount(), 21);
    int folders = 0;
    for (int i = 0; i < 21; ++i) {
        const NodeRow& n = kNodes[i];
        EXPECT_EQ(tree.GetViewId(i), n.viewId) << i;
        EXPECT_EQ(tree.GetLabelId(i), n.labelId) << i;
        EXPECT_EQ(tree.GetLabel(i), n.label) << i;
        EXPECT_EQ(tree.GetParentIndex(i), n.parent) << i;
        EXPECT_EQ(tree.GetNodeType(i), n.type) << i;
        EXPECT_EQ(tree.GetNodeState(i), n.state) << i;
        EXPECT_FALSE(tree.IsItemDisabled(i)) << i;
        EXPECT_EQ(tree.GetColour(i), 0u) << i;
        if (n.type == kNodeFolder) ++folders;
        // Each page node maps to its own page; the root shares 14 with
        // "User Defined" of the reinforcement.
        EXPECT_EQ(tree.LabelToViewId(i), n.labelId == 455 ? 14 : n.viewId) << i;
    }
    EXPECT_EQ(folders, 4);
    EXPECT_EQ(tree.LabelToViewId(-1), -1);
    EXPECT_EQ(tree.LabelToViewId(21), -1);
}

namespace {

// Every field of every node, to compare trees by.
std::vector<std::string> NodeFields(const CTreeDoc& t) {
    std::vector<std::string> out;
    for (int k = 0; k < t.GetCount(); ++k) {
        const CTreeItemDoc& n = t.Item(k);
        out.push_back(std::to_string(n.GetViewId()) + " " + std::to_string(n.GetLabelId()) + " " + n.GetLabel() +
                      " " + std::to_string(n.GetParentIndex()) + " " + std::to_string(n.GetNodeType()) + " " +
                      std::to_string(n.GetNodeState()) + " " + std::to_string(n.IsDisabled()) + " " +
                      std::to_string(n.GetColour()));
    }
    return out;
}

}  // namespace

// Trees of a kind start with the same nodes; a change to one of them (or to
// a copy of one) reaches no other tree of the kind, none made later, and
// InitTree gives the changed tree its first nodes again.
TEST(FrameTreeDoc, AChangedTreeLeavesTheOtherTreesOfItsKindAsMade) {
    Archive stored(Archive::store);
    {
        CTreeDoc small(nullptr, "Small");
        small.AddItem(CTreeItemDoc(3, 402, -1, kNodeItem, kStateOn));
        small.Serialize(stored);
    }
    const std::vector<uint8_t> smallBytes = stored.TakeBytes();
    struct Change {
        const char* name;
        std::function<void(CTreeDoc&)> apply;
    };
    const Change changes[] = {
        {"node state", [](CTreeDoc& t) {
             int k = 0;
             while (t.GetNodeType(k) == kNodeFolder) ++k;
             t.SetNodeState(k, t.GetNodeState(k) == kStateOn ? kStateOff : kStateOn);
         }},
        {"disabled branch", [](CTreeDoc& t) { t.SetItemDisabled(0, !t.IsItemDisabled(0), true); }},
        {"colours", [](CTreeDoc& t) { t.SetAllColours(kTreeColourGreen, true); }},
        {"label", [](CTreeDoc& t) { t.SetLabel(2, "changed"); }},
        {"fields", [](CTreeDoc& t) { t.SetItemFields(1, 9, 410, 0, kNodeItem, kStateOn, true); }},
        {"node", [](CTreeDoc& t) { t.SetItem(0, CTreeItemDoc(4, 403, -1, kNodeItem, kStateOn)); }},
        {"added", [](CTreeDoc& t) { t.AddItem(CTreeItemDoc(4, 403, 0, kNodeItem, kStateOn)); }},
        {"inserted", [](CTreeDoc& t) { t.InsertItemAt(1, CTreeItemDoc(4, 403, 0, kNodeItem, kStateOn)); }},
        {"removed", [](CTreeDoc& t) { t.RemoveItem(1); }},
        {"count", [](CTreeDoc& t) { t.SetCount(3); }},
        {"emptied", [](CTreeDoc& t) { t.RemoveAllItems(); }},
        {"read over", [&smallBytes](CTreeDoc& t) {
             Archive in(smallBytes);
             t.Serialize(in);
         }},
    };
    auto check = [&changes](auto make) {
        for (const Change& c : changes) {
            SCOPED_TRACE(c.name);
            std::unique_ptr<CTreeDoc> first = make();
            std::unique_ptr<CTreeDoc> other = make();
            const std::vector<std::string> asMade = NodeFields(*first);
            ASSERT_GT(asMade.size(), 3u);
            CTreeDoc copy(*other);
            c.apply(copy);
            EXPECT_NE(NodeFields(copy), asMade);
            c.apply(*first);
            EXPECT_NE(NodeFields(*first), asMade);
            EXPECT_EQ(NodeFields(*other), asMade);
            EXPECT_EQ(NodeFields(*make()), asMade);
            first->InitTree();
            EXPECT_EQ(NodeFields(*first), asMade);
        }
    };
    {
        SCOPED_TRACE("frame tree");
        check([] { return std::make_unique<CFrameTreeDoc>(nullptr); });
    }
    {
        SCOPED_TRACE("output tree");
        check([] { return std::make_unique<COutputTreeDoc>(nullptr); });
    }
}

TEST(FrameTreeDoc, CloneKeepsNodeStatesForTheNewOwner) {
    CFrameTreeDoc tree(nullptr);
    tree.SetNodeState(3, kStateOn);
    tree.SetName("input");
    doctest::TestDoc owner;
    std::unique_ptr<CTreeDoc> copy(tree.Clone(&owner));
    ASSERT_NE(dynamic_cast<CFrameTreeDoc*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetOwnerDoc(), &owner);
    EXPECT_EQ(copy->GetName(), "input");
    EXPECT_EQ(copy->GetNodeState(3), kStateOn);
    EXPECT_EQ(copy->GetCount(), 21);
}

TEST_F(FrameDocFixture, ActivatingAPageNodeOpensItsPage) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    EnterFrameDimensions(*doc);
    ASSERT_EQ(GetMainFrame()->GetCurrentDoc(229), doc);
    CFrameTreeDoc* tree = doc->GetFrameTreeDoc();
    struct Case {
        int node;
        int requested;  // the page asked for; -1 nothing
    };
    const Case cases[] = {{2, -1}, {1, 0}, {12, 9}, {15, 16}};
    for (const Case& c : cases) {
        GetMainFrame()->SetActiveViewId(-1);
        const int before = GetMainFrame()->GetRequestedViewId();
        EXPECT_TRUE(tree->OnItemActivated(c.node)) << c.node;
        if (c.requested < 0) {
            EXPECT_EQ(GetMainFrame()->GetRequestedViewId(), before) << c.node;
        } else {
            EXPECT_EQ(GetMainFrame()->GetRequestedViewId(), c.requested) << c.node;
        }
    }
}

TEST_F(FrameDocFixture, PageLeftClosedReturnsToTheActiveGridView) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    EnterFrameDimensions(*doc);
    CFrameTreeDoc* tree = doc->GetFrameTreeDoc();
    auto* frame = reinterpret_cast<CBaseChildFrame*>(&doc);  // only its address is kept
    struct Case {
        const char* what;
        int node;
        int gridViewId;  // the page whose window shows a grid view
        bool activated;
    };
    const Case cases[] = {
        {"active window shows a grid view", 12, 9, true},
        {"active window shows no grid view", 12, -1, false},
        {"a folder opens nothing", 11, 9, false},
    };
    for (const Case& c : cases) {
        NoGridWindow window;
        window.gridViewId = c.gridViewId;
        GetMainFrame()->SetWindow(&window);
        GetMainFrame()->RegisterChildFrame(9, frame);
        EXPECT_TRUE(tree->OnItemActivated(c.node)) << c.what;
        const bool messagesShown = std::find(window.docked.begin(), window.docked.end(), 89) != window.docked.end();
        if (c.activated) {
            ASSERT_FALSE(window.activated.empty()) << c.what;
            EXPECT_EQ(window.activated.back(), frame) << c.what;
        }
        if (c.node == 11) {
            EXPECT_TRUE(window.activated.empty()) << c.what;
        }
        // The message window comes up only when the grid view is made
        // current again.
        EXPECT_EQ(messagesShown, c.activated) << c.what;
        GetMainFrame()->UnregisterChildFrame(frame);
        GetMainFrame()->SetWindow(nullptr);
    }
}
