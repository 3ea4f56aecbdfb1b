// The frame document's steps around its file, on frames made by File > New
// > Frame in a program past its first start: a new frame's undo list holds
// the one step "Initial", a non-prestressed frame greys its prestress nodes,
// the output tree of an older file gets the flexural design branch of its
// strips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/UndoList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "platform/Ports.h"
#include "tests/app/NewFrameCommand.h"
#include "ui/tree/TreeDoc.h"

namespace frame_lifecycle_test {

// "Flexural Design" of the output tree and the children it holds.
std::vector<int> FlexuralChildren(CTreeDoc& tree) {
    const int folder = tree.FindItemByLabel(21740);
    return folder < 0 ? std::vector<int>{} : tree.GetChildren(folder);
}

class FrameLifecycle : public newframecommand::NewFrameCommandTest {
protected:
    // The undo list the main window makes at its start.
    void SetUp() override {
        NewFrameCommandTest::SetUp();
        GetMainFrame()->CreateUndoList(10);
    }
    void TearDown() override {
        GetMainFrame()->ClearUndo();
        NewFrameCommandTest::TearDown();
    }
    CFrameDoc* NewPlate() {
        return NewFrameBy([](CNewFrameDialog& d) {
            d.SelectComboFromWindow(CNewFrameDialog::kSystem, 1);
            TypeFrameDimensions(d);
        });
    }
};

}  // namespace frame_lifecycle_test

using frame_lifecycle_test::FlexuralChildren;
using frame_lifecycle_test::FrameLifecycle;

TEST_F(FrameLifecycle, ANewFrameHoldsOneUndoStepAndGreysWhatItHasNot) {
    CFrameDoc* doc = NewPlate();
    ASSERT_NE(doc, nullptr);
    CUndoList* undo = GetMainFrame()->GetUndoList();
    ASSERT_NE(undo, nullptr);
    ASSERT_EQ(undo->GetCount(), 1);
    EXPECT_EQ(undo->GetLabel(0), "Initial");
    // Not prestressed: the Prestress page and the tendon forces are grey.
    CTreeDoc* input = doc->GetInputTreeDoc();
    CTreeDoc* output = doc->GetOutputTreeDoc();
    ASSERT_TRUE(input && output);
    EXPECT_TRUE(input->IsItemDisabled(input->FindNthItemByViewId(16, 1)));
    EXPECT_TRUE(output->IsItemDisabled(output->FindItemByLabel(21729)));
}

// A new frame's report is its warnings page until the user ticks more, and
// its materials tree greys the defaults, which are the materials file's to
// edit; saved, the frame keeps the tick in the next run of the program.
TEST_F(FrameLifecycle, ANewFrameTicksItsWarningsReportAndKeepsTheTickThroughASecondRun) {
    constexpr int kWarningsLabel = 21726;
    constexpr int kDefaultsLabel = 32961;
    CFrameDoc* doc = NewPlate();
    ASSERT_NE(doc, nullptr);
    CTreeDoc* output = doc->GetOutputTreeDoc();
    CTreeDoc* materials = doc->GetMaterialsTreeDoc();
    ASSERT_TRUE(output && materials);
    const int warnings = output->FindItemByLabel(kWarningsLabel);
    ASSERT_GE(warnings, 0);
    EXPECT_EQ(output->GetNodeState(warnings), kStateOn);
    EXPECT_TRUE(materials->IsItemDisabled(materials->FindNthItemByLabel(kDefaultsLabel, 1)));

    const std::string path = folder_ + "ticked.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    doc->SetModifiedFlag(false);
    GetMainFrame()->ClearUndo();
    filenewframe::EndRun();
    filenewframe::StartRun(folder_, &window_);
    GetMainFrame()->CreateUndoList(10);
    auto* again = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(path));
    ASSERT_NE(again, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    CTreeDoc* read = again->GetOutputTreeDoc();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetNodeState(read->FindItemByLabel(kWarningsLabel)), kStateOn);
    again->SetModifiedFlag(false);
}

TEST_F(FrameLifecycle, TheOutputTreeOfAnOlderFileGetsTheFlexuralBranchOfItsStrips) {
    CFrameDoc* doc = NewPlate();
    ASSERT_NE(doc, nullptr);
    CTreeDoc& tree = *doc->GetOutputTreeDoc();
    const size_t full = FlexuralChildren(tree).size();
    ASSERT_GT(full, 0u);
    struct Case {
        int version;
        bool upgraded;
    };
    // 6.2.1.3 and 6340 (before 6.5.5) are upgraded; 6.5.5 and later keep
    // the tree as read.
    for (const Case c : {Case{6213, true}, Case{6340, true}, Case{60505000, false}, Case{60605000, false}}) {
        // A tree as an older version stored it: the branch without nodes.
        for (std::vector<int> k = FlexuralChildren(tree); !k.empty(); k = FlexuralChildren(tree)) tree.RemoveItem(k.back());
        doc->UpgradeOutputTree(c.version);
        EXPECT_EQ(FlexuralChildren(tree).size(), c.upgraded ? full : 0u) << c.version;
    }
}

TEST_F(FrameLifecycle, ClosingTheFrameClosesItsDefaultsDocumentsAndANewFrameOpensThemAgain) {
    CFrameDoc* first = NewPlate();
    ASSERT_NE(first, nullptr);
    CMainFrame* mf = GetMainFrame();
    CDruxDoc* code = mf->GetCurrentDoc(259);
    CDruxDoc* materials = mf->GetCurrentDoc(232);
    ASSERT_TRUE(code && materials);
    // A newer frame in its place keeps the defaults documents it was made
    // with: the frame that gave way is not the current one any more.
    first->SetModifiedFlag(false);
    CFrameDoc* second = NewPlate();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(mf->GetCurrentDoc(229), second);
    EXPECT_EQ(mf->GetCurrentDoc(259), code);
    EXPECT_EQ(mf->GetCurrentDoc(232), materials);
    // File Close: no current frame, design-code or materials document.
    second->SetModifiedFlag(false);
    ASSERT_TRUE(mf->CloseCurrentDoc());
    EXPECT_EQ(mf->GetCurrentDoc(229), nullptr);
    EXPECT_EQ(mf->GetCurrentDoc(259), nullptr);
    EXPECT_EQ(mf->GetCurrentDoc(232), nullptr);
    // The next frame opens the defaults documents again from their files.
    CFrameDoc* third = NewPlate();
    ASSERT_NE(third, nullptr);
    ASSERT_NE(mf->GetCurrentDoc(259), nullptr);
    ASSERT_NE(mf->GetCurrentDoc(232), nullptr);
    ASSERT_NE(third->GetDataSets(), nullptr);
    EXPECT_NE(third->GetDataSets()->GetGeneralDataSet(), nullptr);
}
