// The window list ("Windows") and the undo-to dialog on the main frame's
// engine side: what they list, what a click selects and what each button
// or OK does to the child frames and the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/GridServices.h"
#include "app/MainFrame.h"
#include "app/MainFrameCommands.h"
#include "app/Projects.h"
#include "app/UndoList.h"
#include "app/WindowDialogs.h"
#include "tests/grid/GridTestSupport.h"
#include "ui/DlgBase.h"

namespace window_dialogs_test {

using namespace gridtest;

CBaseChildFrame* FakeFrame(int n) { return reinterpret_cast<CBaseChildFrame*>(static_cast<uintptr_t>(0x2000 + n * 16)); }

// A window port that names the frames and records what it was asked.
class ArrangeWindow : public MainFrameWindow {
public:
    std::string GetChildFrameText(CBaseChildFrame* f) override { return names[f]; }
    void CloseChildFrame(CBaseChildFrame* f) override { closed.push_back(f); }
    void ActivateChildFrame(CBaseChildFrame* f) override { activated.push_back(f); }
    void MinimizeChildFrame(CBaseChildFrame* f) override { minimized.push_back(f); }
    void PlaceChildFrame(CBaseChildFrame* f, int x, int y, int w, int h) override { placed.push_back(f); }
    void MdiClientSize(int& w, int& h) override { w = 900, h = 600; }
    std::map<CBaseChildFrame*, std::string> names;
    std::vector<CBaseChildFrame*> closed, activated, minimized, placed;
};

class ArrangeWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mf = GetMainFrame();
        mf->Reset();
        mf->SetWindow(&window);
    }
    void TearDown() override {
        DialogPort::SetScript(nullptr);
        mf->SetWindow(nullptr);
        mf->Reset();
    }
    // Three frames registered out of view-id order.
    void OpenThree() {
        const std::pair<int, const char*> frames[] = {{12, "plate:Loads"}, {1, "plate:Spans"}, {5, "plate:Columns"}};
        for (const auto& [id, name] : frames) {
            window.names[FakeFrame(id)] = name;
            mf->RegisterChildFrame(id, FakeFrame(id));
        }
    }
    // Runs the dialog with the rows selected and the button pressed; the
    // rows it listed.
    std::vector<std::string> Run(std::vector<int> rows, int button, bool* ended = nullptr) {
        std::vector<std::string> listed;
        DialogPort::SetScript([&](CDlgBase& d) {
            for (const DlgControl& c : d.GetControls())
                if (c.id == CDlgArrangeWindows::kIdList) listed = c.items;
            d.SetListSelectedRows(CDlgArrangeWindows::kIdList, rows);
            d.OnCommand(button);
            if (ended) *ended = d.IsEnded();
            if (!d.IsEnded()) d.OnCancel();
        });
        window_dialogs::RunArrangeWindows(mf);
        return listed;
    }
    CMainFrame* mf = nullptr;
    ArrangeWindow window;
};

class UndoToTest : public GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        frame = GetMainFrame();
        frame->CreateUndoList(10);
        frameHost = std::make_unique<MainFrameGridHost>(frame);
        SetGridHost(frameHost.get());
        frame->SetCurrentDoc(kKind, doc.get());
        frame->AddUndo("Initial", doc.get());
    }
    void TearDown() override {
        DialogPort::SetScript(nullptr);
        frame->SetCurrentDoc(kKind, nullptr);
        frame->ClearUndo();
        GridFixture::TearDown();
    }
    // Three edits of record 1's length: 2000 (as made) -> 2500 -> 2600 -> 2700.
    void EditThreeTimes() {
        for (const char* v : {"2500", "2600", "2700"}) ASSERT_TRUE(Type(*view, Row(1), Col(fMm), v));
        ASSERT_EQ(frame->GetUndoCount(), 4);
        ASSERT_FLOAT_EQ(doc->Item()->mm[1], 2700.0f);
    }
    // Runs Undo to (Redo to) with a click on the row, then OK (or Cancel);
    // what the dialog showed.
    struct Shown {
        std::string caption;
        std::vector<std::string> rows;
        std::vector<int> selectedAtStart, selectedAfterClick;
        int stepIndex = 0;
    };
    Shown Run(int command, int clickRow, int button = kIdOk) {
        Shown shown;
        DialogPort::SetScript([&](CDlgBase& d) {
            shown.caption = d.GetCaption();
            shown.rows = d.FindControl(CDlgUndoRedoTo::kIdList)->items;
            shown.selectedAtStart = d.GetListSelectedRows(CDlgUndoRedoTo::kIdList);
            if (clickRow >= 0) d.ClickListRowFromWindow(CDlgUndoRedoTo::kIdList, clickRow);
            shown.selectedAfterClick = d.GetListSelectedRows(CDlgUndoRedoTo::kIdList);
            d.OnCommand(button);
            shown.stepIndex = static_cast<CDlgUndoRedoTo&>(d).GetStepIndex();
        });
        EXPECT_TRUE(mainframe_commands::StateOf(command).enabled) << mainframe_commands::StateOf(command).reason;
        mainframe_commands::Run(command);
        return shown;
    }
    std::string Label() const { return view->GetGridTitle() + ":Length"; }
    CMainFrame* frame = nullptr;
    std::unique_ptr<MainFrameGridHost> frameHost;
};

}  // namespace window_dialogs_test

using window_dialogs_test::ArrangeWindowsTest;
using window_dialogs_test::FakeFrame;
using window_dialogs_test::UndoToTest;

// ---------------------------------------------------------------- Windows

TEST_F(ArrangeWindowsTest, ListsTheFramesInViewIdOrderByTheirCaptions) {
    OpenThree();
    EXPECT_TRUE(mainframe_commands::StateOf(33993).enabled);
    bool ended = false;
    const auto listed = Run({}, CDlgArrangeWindows::kIdActivate, &ended);
    EXPECT_EQ(listed, (std::vector<std::string>{"plate:Spans", "plate:Columns", "plate:Loads"}));
    // Activate without a selection does nothing and the dialog stays.
    EXPECT_FALSE(ended);
    EXPECT_TRUE(window.activated.empty());
}

TEST_F(ArrangeWindowsTest, ActivateTakesTheFirstSelectedRow) {
    OpenThree();
    bool ended = false;
    Run({2, 1}, CDlgArrangeWindows::kIdActivate, &ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(window.activated, std::vector<CBaseChildFrame*>{FakeFrame(5)});
}

TEST_F(ArrangeWindowsTest, CloseSendsOneCloseToEachSelectedFrameInListOrder) {
    OpenThree();
    bool ended = false;
    Run({2, 0}, CDlgArrangeWindows::kIdCloseWindows, &ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(window.closed, (std::vector<CBaseChildFrame*>{FakeFrame(1), FakeFrame(12)}));
}

TEST_F(ArrangeWindowsTest, TileWindowsPlacesTheChosenAndMinimisesTheRest) {
    OpenThree();
    bool ended = false;
    Run({0, 2}, CDlgArrangeWindows::kIdTileWindows, &ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(window.placed, (std::vector<CBaseChildFrame*>{FakeFrame(1), FakeFrame(12)}));
    EXPECT_EQ(window.minimized, std::vector<CBaseChildFrame*>{FakeFrame(5)});
}

TEST_F(ArrangeWindowsTest, WithNoWindowOpenTheListIsEmptyAndCloseEndsTheDialog) {
    bool ended = false;
    EXPECT_TRUE(Run({}, CDlgArrangeWindows::kIdActivate, &ended).empty());
    EXPECT_FALSE(ended);
    Run({}, CDlgArrangeWindows::kIdCloseWindows, &ended);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(window.closed.empty());
}

// ---------------------------------------------------------------- Undo to / Redo to

TEST_F(UndoToTest, ListsTheStepsToUndoMostRecentFirstWithTheFirstSelected) {
    EditThreeTimes();
    const auto shown = Run(1220, -1, kIdCancel);
    EXPECT_EQ(shown.caption, "Undo to ...");
    // Steps 3, 2, 1; step 0 ("Initial") cannot be undone.
    EXPECT_EQ(shown.rows, (std::vector<std::string>(3, Label())));
    EXPECT_EQ(shown.selectedAtStart, std::vector<int>{0});
    // Cancel changes nothing.
    EXPECT_FLOAT_EQ(doc->Item()->mm[1], 2700.0f);
    EXPECT_EQ(frame->GetUndoIndex(), 3);
}

// A click on row k selects rows 0..k; OK undoes k + 1 steps, so the
// document is as after edit 3 - (k + 1) (edit 0 being as it was made).
TEST_F(UndoToTest, AClickOnARowUndoesDownToIt) {
    struct Case {
        int row;
        std::vector<int> selected;
        float length;  // mm, the value after the undo
    };
    const Case cases[] = {
        {0, {0}, 2600.0f},
        {1, {0, 1}, 2500.0f},
        {2, {0, 1, 2}, 2000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EditThreeTimes();
        const auto shown = Run(1220, c.row);
        EXPECT_EQ(shown.selectedAfterClick, c.selected);
        EXPECT_EQ(shown.stepIndex, c.row);
        EXPECT_FLOAT_EQ(doc->Item()->mm[1], c.length);
        EXPECT_EQ(view->GetValueRowCol(Row(1), Col(gridtest::fMm)), std::to_string(static_cast<int>(c.length)));
        // Back to the newest state for the next case.
        ASSERT_TRUE(window_dialogs::UndoRedoSteps(frame, false, c.row + 1));
        ASSERT_FLOAT_EQ(doc->Item()->mm[1], 2700.0f);
        // The next case starts from the document as made.
        ASSERT_TRUE(window_dialogs::UndoRedoSteps(frame, true, 3));
        frame->ClearUndo();
        frame->AddUndo("Initial", doc.get());
    }
}

TEST_F(UndoToTest, RedoToBringsTheUndoneStepsBack) {
    EditThreeTimes();
    Run(1220, 2);
    ASSERT_FLOAT_EQ(doc->Item()->mm[1], 2000.0f);
    EXPECT_FALSE(mainframe_commands::StateOf(1220).enabled);
    EXPECT_EQ(mainframe_commands::StateOf(1220).reason, "No step can be undone now");
    // Redo lists steps 1, 2, 3, the next one first; row 1 redoes two.
    auto shown = Run(1221, 1);
    EXPECT_EQ(shown.caption, "Redo to ...");
    EXPECT_EQ(shown.rows.size(), 3u);
    EXPECT_FLOAT_EQ(doc->Item()->mm[1], 2600.0f);
    shown = Run(1221, 0);
    EXPECT_EQ(shown.rows.size(), 1u);
    EXPECT_FLOAT_EQ(doc->Item()->mm[1], 2700.0f);
    EXPECT_FALSE(mainframe_commands::StateOf(1221).enabled);
    EXPECT_EQ(mainframe_commands::StateOf(1221).reason, "No step can be redone now");
}

TEST_F(UndoToTest, OkWithTheFirstRowUnselectedUndoesNothing) {
    EditThreeTimes();
    DialogPort::SetScript([](CDlgBase& d) {
        d.SetListSelectedRows(CDlgUndoRedoTo::kIdList, {});
        d.OnCommand(kIdOk);
        EXPECT_EQ(static_cast<CDlgUndoRedoTo&>(d).GetStepIndex(), -1);
    });
    EXPECT_FALSE(window_dialogs::RunUndoRedoTo(frame, true));
    EXPECT_FLOAT_EQ(doc->Item()->mm[1], 2700.0f);
    EXPECT_EQ(frame->GetUndoIndex(), 3);
}

TEST_F(UndoToTest, WithOnlyTheFirstStepTheCommandsAreDisabledAndTheDialogListsNothing) {
    EXPECT_FALSE(mainframe_commands::StateOf(1220).enabled);
    EXPECT_FALSE(mainframe_commands::StateOf(1221).enabled);
    std::vector<std::string> rows{"x"};
    int index = 0;
    DialogPort::SetScript([&](CDlgBase& d) {
        rows = d.FindControl(CDlgUndoRedoTo::kIdList)->items;
        d.OnCommand(kIdOk);
        index = static_cast<CDlgUndoRedoTo&>(d).GetStepIndex();
    });
    EXPECT_FALSE(window_dialogs::RunUndoRedoTo(frame, true));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(index, -1);
    EXPECT_FLOAT_EQ(doc->Item()->mm[1], 2000.0f);
}

TEST_F(UndoToTest, ACountBeyondTheListChangesNothing) {
    EditThreeTimes();
    EXPECT_FALSE(window_dialogs::UndoRedoSteps(frame, true, 4));
    EXPECT_FALSE(window_dialogs::UndoRedoSteps(frame, false, 1));
    EXPECT_FALSE(window_dialogs::UndoRedoSteps(frame, true, 0));
    EXPECT_FLOAT_EQ(doc->Item()->mm[1], 2700.0f);
    EXPECT_EQ(frame->GetUndoIndex(), 3);
}

// ---------------------------------------------------------------- text input

// The name prompt takes at most 100 characters: 150 typed keep the first 100.
TEST(TextInputDialog, TheNameTakesAtMostAHundredCharacters) {
    const std::string typed(150, 'a');
    std::string answered;
    DialogPort::SetScript([&](CDlgBase& d) {
        d.SetItemTextFromWindow(CDlgTextInput::kEdit, typed);
        d.OnCommand(kIdOk);
        answered = static_cast<CDlgTextInput&>(d).GetText();
    });
    CDlgTextInput dialog("New Folder", "Folder Name:", "");
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    DialogPort::SetScript(nullptr);
    EXPECT_EQ(answered, std::string(100, 'a'));
    EXPECT_EQ(dialog.GetText().size(), 100u);
}
