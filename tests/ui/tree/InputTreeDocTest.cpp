// The input tree model: the frame input node set, copies of other trees,
// branches taken out or removed, and the recent views.
#include <gtest/gtest.h>

#include <memory>

#include "document/frame/FrameTreeDoc.h"
#include "ui/tree/InputTreeDoc.h"

namespace {

// The labels of a model in list order.
std::vector<std::string> Labels(const CTreeDoc& t) {
    std::vector<std::string> out;
    for (int i = 0; i < t.GetCount(); ++i) out.push_back(t.GetLabel(i));
    return out;
}

}  // namespace

TEST(InputTreeDoc, TheFrameNodeSetHasGeneralOnAndEveryOtherItemOff) {
    CInputTreeDoc tree;
    EXPECT_EQ(tree.GetName(), "Input");
    EXPECT_EQ(tree.GetCount(), 0);
    ASSERT_TRUE(tree.BuildInputTree(nullptr));
    ASSERT_EQ(tree.GetCount(), 21);
    for (int i = 0; i < tree.GetCount(); ++i) {
        SCOPED_TRACE(tree.GetLabel(i));
        if (tree.GetNodeType(i) == kNodeFolder) {
            EXPECT_EQ(tree.GetNodeState(i), kStateExpanded);
            EXPECT_EQ(tree.GetViewId(i), -1);
        } else {
            EXPECT_EQ(tree.GetNodeState(i), i == 1 ? kStateOn : kStateOff);
        }
    }
    EXPECT_EQ(tree.GetLabel(3), "Spans");
    EXPECT_EQ(tree.GetViewId(3), 1);
    EXPECT_EQ(tree.GetParentIndex(3), 2);
    EXPECT_EQ(tree.GetViewId(15), 16);  // Prestress, under the root
    EXPECT_EQ(tree.GetParentIndex(19), 16);

    // The frame document's own input tree holds the same set.
    CFrameTreeDoc frame(nullptr);
    EXPECT_EQ(Labels(frame), Labels(tree));
    for (int i = 0; i < tree.GetCount(); ++i) EXPECT_EQ(frame.GetViewId(i), tree.GetViewId(i));
}

TEST(InputTreeDoc, CopiesBranchesAndRecentViews) {
    CFrameTreeDoc frame(nullptr);
    CInputTreeDoc tree;
    ASSERT_TRUE(tree.BuildInputTree(&frame));
    EXPECT_EQ(Labels(tree), Labels(frame));
    // A cross-section tree from a source counts as not made.
    EXPECT_FALSE(tree.BuildXSectionTree(&frame));
    EXPECT_EQ(tree.GetCount(), 21);

    CTreeDoc branch;
    EXPECT_TRUE(tree.ExtractFrameBranch(branch));
    EXPECT_EQ(branch.GetCount(), 21);
    EXPECT_EQ(branch.GetParentIndex(0), -1);
    EXPECT_FALSE(tree.ExtractMaterialsBranch(branch));
    tree.RemoveMaterialsBranch();  // none: nothing changes
    EXPECT_EQ(tree.GetCount(), 21);
    tree.RemoveFrameBranch();
    EXPECT_EQ(tree.GetCount(), 0);

    // A view already in the middle of the list moves to its end once.
    for (int v : {1, 2, 3}) tree.PushRecentView(v);
    tree.PushRecentView(2);
    ASSERT_EQ(tree.GetRecentViewCount(), 3);
    EXPECT_EQ(tree.GetRecentView(0), 1);
    EXPECT_EQ(tree.GetRecentView(1), 3);
    EXPECT_EQ(tree.GetLastView(), 2);
    std::unique_ptr<CTreeDoc> copy(tree.Clone(nullptr));
    auto* input = dynamic_cast<CInputTreeDoc*>(copy.get());
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->GetLastView(), 2);
    tree.InitTree();
    EXPECT_EQ(tree.GetLastView(), -1);
}
