// Undo and Redo of the main frame over an edit made in a grid view: the
// Edit menu names the step, and the values come back into the open grid.
#include <gtest/gtest.h>

#include "app/GridServices.h"
#include "app/MainFrame.h"
#include "app/UndoList.h"
#include "document/DocumentHost.h"
#include "tests/grid/GridTestSupport.h"

namespace gridundo_test {

using namespace gridtest;

class GridUndoTest : public GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        frame = GetMainFrame();
        frame->CreateUndoList(5);
        frameHost = std::make_unique<MainFrameGridHost>(frame);
        SetGridHost(frameHost.get());
        frame->SetCurrentDoc(kKind, doc.get());
        frame->AddUndo("Initial", doc.get());
    }
    void TearDown() override {
        frame->SetCurrentDoc(kKind, nullptr);
        frame->ClearUndo();
        GridFixture::TearDown();
    }
    CMainFrame* frame = nullptr;
    std::unique_ptr<MainFrameGridHost> frameHost;
};

TEST_F(GridUndoTest, UndoAndRedoBringTheValuesBackIntoTheOpenGrid) {
    ASSERT_TRUE(Type(*view, Row(1), Col(fMm), "2500"));
    UndoCommandState state;
    frame->OnUpdateUndo(state);
    EXPECT_TRUE(state.enabled);
    EXPECT_EQ(state.text, "Undo " + view->GetGridTitle() + ":Length\tCtrl+Z");

    ASSERT_TRUE(frame->OnUndo());
    EXPECT_FLOAT_EQ(doc->Item()->mm[1], 2000.0f);
    EXPECT_EQ(view->GetValueRowCol(Row(1), Col(fMm)), "2000");
    EXPECT_EQ(child->GetValueRowCol(2, 1), "4000");  // the grid that follows: twice record 1 again
    frame->OnUpdateRedo(state);
    EXPECT_EQ(state.text, "Redo " + view->GetGridTitle() + ":Length\tCtrl+Y");

    ASSERT_TRUE(frame->OnRedo());
    EXPECT_FLOAT_EQ(doc->Item()->mm[1], 2500.0f);
    EXPECT_EQ(view->GetValueRowCol(Row(1), Col(fMm)), "2500");
    EXPECT_FALSE(frame->OnRedo());
}

TEST_F(GridUndoTest, OneCommandIsOneStep) {
    ui.clipboard = "5\r\n6";
    view->SetCurrentCell(Row(0), Col(fMm), 0);
    view->OnCommand(57637);
    EXPECT_EQ(frame->GetUndoCount(), 2);
    EXPECT_EQ(frame->GetUndoLabel(1), "Paste");
    ASSERT_TRUE(frame->OnUndo());
    EXPECT_FLOAT_EQ(doc->Item()->mm[0], 1000.0f);
    EXPECT_FLOAT_EQ(doc->Item()->mm[1], 2000.0f);
    EXPECT_FALSE(frame->OnUndo());
}

}  // namespace gridundo_test
