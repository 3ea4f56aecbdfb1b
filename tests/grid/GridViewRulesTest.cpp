// Rules of the grid views along the user's path that the protocol,
// command and navigation tests leave out: record selection, moving on to
// the next editable column, status-bar prompts, Space and the Applications
// key, the unit menus of every unit family, forced and multi-entry
// conversion, the saved-choice colour of a drop-down list and the moves
// through the input tree.
#include <gtest/gtest.h>

#include <set>

#include "document/ColoredCellList.h"
#include "grid/DropDownList.h"
#include "grid/GridParentView.h"
#include "tests/grid/GridTestSupport.h"

namespace gridviewrules_test {

using namespace gridtest;

using RulesTest = GridFixture;

constexpr uint32_t kPaleYellow = MakeRgb(255, 255, 192);

std::pair<int, int> CurrentOf(const CGridBaseView& v) {
    int r = -1, c = -1;
    v.GetCurrentCell(r, c);
    return {r, c};
}

// A view whose cell moves are refused (views that let Space start the
// editing of an edit cell) and that can run as a multi-cell entry.
class RefusingView : public CGridBaseView {
public:
    using CGridBaseView::CGridBaseView;
    bool OnCellMoved(int row, int col) override { return false; }
    void SetMultiEntry(bool on) { m_bMultiEntry = on; }
};

TEST_F(RulesTest, ARecordSelectionPaintsTheRecordButNotItsDisabledCells) {
    CGridCtrlParentView sel(doc.get(), kMainGrid);
    TestViewWindow w;
    sel.SetWindow(&w);
    sel.OnInitialUpdate();
    sel.FillGrid();
    ASSERT_TRUE(sel.IsRecordSelectionMode());
    auto interior = [&](int row, int col) { return sel.GetStyleRowCol(row, col).interior.value_or(kColourWhite); };

    // Record 2: its factor cell is not applicable (disabled).
    sel.SelectRecord(Row(2));
    EXPECT_EQ(sel.GetSelectedRecord(), Row(2));
    EXPECT_EQ(CurrentOf(sel).first, Row(2));
    for (int f = 0; f < kFieldCount; ++f) {
        if (f == fNumber) EXPECT_NE(interior(Row(2), Col(f)), kPaleYellow);
        else EXPECT_EQ(interior(Row(2), Col(f)), kPaleYellow) << "field " << f;
    }
    // Another record: the old paint goes, a greyed cell is painted too.
    sel.SelectRecord(Row(1));
    EXPECT_EQ(sel.GetPrevSelectedRecord(), Row(2));
    EXPECT_EQ(sel.GetSelectedRecord(), Row(1));
    for (int f = 0; f < kFieldCount; ++f) {
        EXPECT_NE(interior(Row(2), Col(f)), kPaleYellow) << "field " << f;
        EXPECT_EQ(interior(Row(1), Col(f)), kPaleYellow) << "field " << f;
    }
    // A row beyond the grid selects nothing.
    sel.SelectRecord(Row(7));
    EXPECT_EQ(sel.GetSelectedRecord(), Row(1));
    // Outside record-selection mode nothing is painted.
    view->SelectRecord(Row(2));
    EXPECT_NE(view->GetStyleRowCol(Row(2), Col(fMm)).interior.value_or(kColourWhite), kPaleYellow);
}

TEST_F(RulesTest, MovingOnToTheNextEditableColumn) {
    struct Case {
        const char* what;
        int startField;
        int hidden;                  // a hidden field, -99 none
        std::vector<int> greyed;     // fields greyed in every record
        std::vector<int> disabled;   // fields not applicable in every record
        bool firstRecordOff;         // the target's first record not applicable
        int toField;                 // -1: no column qualifies
        int toRecord;
    };
    std::vector<int> fromFtIn;
    for (int f = fFtIn; f < kFieldCount; ++f) fromFtIn.push_back(f);
    const Case cases[] = {
        {"the next column", fMm, -99, {}, {}, false, fM, 0},
        {"a hidden column is passed over", fMm, fM, {}, {}, false, fFtIn, 0},
        {"a read-only column is passed over", fM, -99, {fFtIn}, {}, false, fNumber, 0},
        {"the first editable row of the column", fFtIn, -99, {}, {}, true, fNumber, 1},
        {"from the last column around to the first", fDistance, -99, {}, {}, false, fMm, 0},
        {"the column before the start is not visited", fM, -99, {fM}, fromFtIn, false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Item().hiddenField = c.hidden;
        for (int r = 0; r < 3; ++r) {
            for (int f = 0; f < kFieldCount; ++f) Item().state[r][f] = 0;
            for (int f : c.greyed) Item().state[r][f] = 1;
            for (int f : c.disabled) Item().state[r][f] = 2;
        }
        if (c.firstRecordOff) Item().state[0][c.toField] = 2;
        view->RebuildGrid(false, true);
        view->SetCurrentCell(Row(0), Col(c.startField), 0);
        const bool moved = view->MoveToNextEditableColumn();
        EXPECT_EQ(moved, c.toField >= 0);
        if (moved)
            EXPECT_EQ(CurrentOf(*view), std::make_pair(Row(c.toRecord), Col(c.toField)));
        else
            EXPECT_EQ(CurrentOf(*view), std::make_pair(Row(0), Col(c.startField)));
    }
}

TEST_F(RulesTest, ThePromptOfTheCurrentCellAndOfTheHeaders) {
    // Without prompts of its own a view shows the help hint.
    view->SetCurrentCell(Row(0), Col(fMm), 0);
    view->ProcessKeys(kMsgKeyDown, kKeyRight, 1, 0);
    ASSERT_FALSE(host.status.empty());
    EXPECT_EQ(host.status.back(), "For Help, press F1");

    // Column prompts: the string of the base plus the column, up to its
    // first line feed.
    const int base = 33544 - Col(fM);
    view->SetColPromptBase(base);
    host.status.clear();
    view->SetCurrentCell(Row(0), Col(fMm), 0);
    view->ProcessKeys(kMsgKeyDown, kKeyRight, 1, 0);
    ASSERT_FALSE(host.status.empty());
    EXPECT_EQ(host.status.back(), "Get specific help for the current focused item");

    // Hovering over the top header row shows the column's prompt; over
    // other header rows nothing.
    host.status.clear();
    view->OnMouseMoveOver(1, Col(fM), 0);
    EXPECT_TRUE(host.status.empty());
    view->OnMouseMoveOver(0, Col(fM), 0);
    ASSERT_EQ(host.status.size(), 1u);
    EXPECT_EQ(host.status[0], "Get specific help for the current focused item");
}

TEST_F(RulesTest, SpaceStartsEditingOnlyWhereTheViewRefusesTheMoveAndTheApplicationsKeyShowsTheMenu) {
    // The base view takes the cell: Space does not start editing.
    view->SetCurrentCell(Row(0), Col(fMm), 0);
    view->ProcessKeys(kMsgKeyDown, kKeySpace, 1, 0);
    EXPECT_FALSE(view->IsEditing());

    RefusingView refusing(doc.get(), kMainGrid);
    TestViewWindow w;
    refusing.SetWindow(&w);
    refusing.OnInitialUpdate();
    refusing.FillGrid();
    refusing.SetCurrentCell(Row(0), Col(fMm), 0);
    refusing.ProcessKeys(kMsgKeyDown, kKeySpace, 1, 0);
    EXPECT_TRUE(refusing.IsEditing());
    EXPECT_EQ(refusing.GetControlText(), "1000");
    refusing.CancelEditing();

    // The Applications key shows the context menu of the current cell
    // when it is released, not while it is held.
    view->ProcessKeys(kMsgKeyDown, kKeyApps, 1, 0);
    EXPECT_TRUE(window.menus.empty());
    view->ProcessKeys(kMsgKeyUp, kKeyApps, 1, 0);
    EXPECT_EQ(window.menus.size(), 1u);
}

TEST_F(RulesTest, EveryUnitFamilyHasItsMenuAndItsCommandChangesTheColumn) {
    struct Case {
        int unit;
        std::vector<int> offered;
        int chosen;
    };
    const Case cases[] = {
        {694, {694, 690, 693, 692, 691}, 692},
        {700, {700, 701}, 701},
        {657, {657, 658, 659, 660, 661, 662}, 660},
        {670, {670, 671}, 671},
        {720, {720, 721}, 721},
        {421, {421, 425}, 425},
        {680, {680, 681, 682, 683, 684}, 682},
        {553, {553, 552}, 552},
        {552, {553, 552}, 553},
    };
    const int col = Col(fNumber);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        view->SetFieldUnit(1, col, c.unit);
        window.menus.clear();
        window.answer = c.chosen;
        view->OnRButtonClickedRowCol(1, col, 0);
        ASSERT_EQ(window.menus.size(), 1u);
        std::vector<int> ids;
        for (const GridMenuItem& item : window.menus[0]) {
            ids.push_back(item.commandId);
            EXPECT_EQ(item.enabled, item.commandId != c.unit) << item.text;
        }
        EXPECT_EQ(ids, c.offered);
        EXPECT_EQ(view->GetCellUnit(Row(0), col), c.chosen);
    }
    // A unit of no family (a count) shows no menu.
    view->SetFieldUnit(1, col, 735);
    window.menus.clear();
    view->OnRButtonClickedRowCol(1, col, 0);
    EXPECT_TRUE(window.menus.empty());
}

TEST_F(RulesTest, AReadOnlyCellIsSkippedUnlessForcedAndAMultiEntryRecordsNoStep) {
    const int row = Row(1), col = Col(fNumber);  // greyed: read-only
    ASSERT_TRUE(view->IsCellReadOnly(row, col));
    view->SetLockReadOnly(false);
    view->SetValueRange(GridRange::Cells(row, col, row, col), "9");
    view->SetLockReadOnly(true);
    EXPECT_TRUE(view->ApplyCellText(row, col, false, false));
    EXPECT_FLOAT_EQ(Item().number[1], 1.5f);
    EXPECT_TRUE(host.undo.empty());
    EXPECT_TRUE(view->ApplyCellText(row, col, false, true));
    EXPECT_FLOAT_EQ(Item().number[1], 9.0f);
    EXPECT_EQ(host.undo.size(), 1u);

    RefusingView multi(doc.get(), kMainGrid);
    TestViewWindow w;
    multi.SetWindow(&w);
    multi.OnInitialUpdate();
    multi.FillGrid();
    host.undo.clear();
    multi.SetMultiEntry(true);
    multi.RecordUndo(33014, true, "Length");
    EXPECT_TRUE(host.undo.empty());
    multi.SetMultiEntry(false);
    multi.RecordUndo(33014, true, "Length");
    EXPECT_EQ(host.undo, std::vector<std::string>{multi.GetGridTitle() + ":Length:Repeat Data"});
}

TEST_F(RulesTest, ASavedChoiceIsDrawnOnGreen) {
    const int row = Row(0), col = Col(fChoice);
    view->SetCurrentCell(row, col, 0);
    CDropDownList list(view.get());
    EXPECT_EQ(list.GetItemColour(0), CDropDownList::kInfoBackground);
    view->SetCellChoiceList(row, col, "0\tnone\t\t\n1\tband\t\t*SAVED*\n2\tbeam\t\t\n", 1, 0, 0, 0, 0, "15,100");
    view->SetControlSetupIndex(col);
    view->SetupCellControl(row, col, false);
    EXPECT_EQ(list.GetItemColour(0), CDropDownList::kSavedColour);
    EXPECT_EQ(list.GetItemColour(1), CDropDownList::kInfoBackground);
}

TEST_F(RulesTest, FillingShowsTheYesNoMarksAndPlacesTheFirstCurrentCell) {
    const struct {
        short value;
        const char* shown;
    } marks[] = {{'Y', "#BMP(273)"}, {'y', "#BMP(273)"}, {'N', "#BMP(274)"}, {'x', "#BMP(274)"}, {0, "#BMP(274)"}};
    for (const auto& m : marks) {
        Item().yesNo[0] = m.value;
        view->FillGrid();
        EXPECT_EQ(view->GetValueRowCol(Row(0), Col(fYesNo)), m.shown) << m.value;
    }

    struct Case {
        const char* what;
        int records;
        int firstUnit;
        int row, col;  // -1: the last row
    };
    const Case cases[] = {
        {"the first data cell", 3, 694, 2, 1},
        {"a picture field first: one column on", 3, 734, 2, 2},
        {"no data rows: the last row", 0, 694, -1, 1},
    };
    CUserDefinedFormat* format = CUnitFormatProvider::GetFormatInUse();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Item().records = c.records;
        format->SetColumnUnit(kMainGrid, 1, c.firstUnit);
        CGridBaseView fresh(doc.get(), kMainGrid);
        TestViewWindow w;
        fresh.SetWindow(&w);
        fresh.OnInitialUpdate();
        EXPECT_EQ(CurrentOf(fresh), std::make_pair(c.row < 0 ? fresh.LastRow() : c.row, c.col));
        // A selection target in the headers moves to the first record only
        // when there is one.
        fresh.SetSelectionTarget(0, false, false);
        EXPECT_EQ(fresh.ClampSelectionTarget(), c.records > 0);
        EXPECT_EQ(fresh.GetSelectedRecord(), c.records > 0 ? 2 : 0);
    }
    format->SetColumnUnit(kMainGrid, 1, kUnits[fMm]);
    Item().records = 3;
}

TEST_F(RulesTest, ParentGridsRedrawTheirGraphicsAfterAStoreAndFindTheirRecordOnActivation) {
    PanesWindow w;
    CGridParentView parent(doc.get(), kMainGrid);
    parent.SetWindow(&w);
    parent.OnInitialUpdate();
    parent.FillGrid();
    w.left.calls.clear();
    ASSERT_TRUE(Type(parent, Row(0), Col(fMm), "1234"));
    EXPECT_NE(std::find(w.left.calls.begin(), w.left.calls.end(), "rebuild"), w.left.calls.end());
    // A store in a header row leaves the graphics alone.
    w.left.calls.clear();
    w.right.calls.clear();
    parent.StoreCellValue(1, Col(fMm), false);
    EXPECT_TRUE(std::find(w.left.calls.begin(), w.left.calls.end(), "rebuild") == w.left.calls.end());

    // A record-selecting grid activated with its current cell in a header
    // row takes the selected (first) record and reports it.
    PanesWindow w2;
    CGridCtrlParentView sel(doc.get(), kMainGrid);
    sel.SetWindow(&w2);
    sel.OnInitialUpdate();
    sel.FillGrid();
    sel.SetCurrentCell(1, Col(fM), 0);
    ASSERT_EQ(CurrentOf(sel), std::make_pair(1, Col(fM)));
    w2.left.calls.clear();
    sel.OnActivateView(true);
    EXPECT_EQ(CurrentOf(sel).first, Row(0));
    EXPECT_NE(std::find(w2.left.calls.begin(), w2.left.calls.end(), "record 0"), w2.left.calls.end());
}

// The input tree's host moves: the view hands its grid id and the
// direction on.
class TreeHost : public RecordingHost {
public:
    void StepTreeItem(int viewId, bool next) override { steps.push_back({viewId, next}); }
    std::vector<std::pair<int, bool>> steps;
};

TEST_F(RulesTest, CtrlPageDownAndUpStepThroughTheInputTree) {
    TreeHost tree;
    SetGridHost(&tree);
    EXPECT_TRUE(view->OnCommand(32990));
    EXPECT_TRUE(view->OnCommand(32992));
    SetGridHost(&host);
    EXPECT_EQ(tree.steps, (std::vector<std::pair<int, bool>>{{kMainGrid, true}, {kMainGrid, false}}));
}

}  // namespace gridviewrules_test
