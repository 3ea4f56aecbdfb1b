// The grid view base: keys (navigation that wraps around the data area,
// Enter as Tab, Space for drop-down lists, Delete, Ctrl+Enter), the mouse
// (a click toggles a yes/no cell, a right click shows the context or unit
// menu, hovering shows a header's prompt), the clear-status commands and
// the moves through the input tree and the parent grid.
#include <algorithm>

#include "document/ColoredCellList.h"
#include "document/DocumentHost.h"
#include "document/DruxRegistry.h"
#include "document/GridDataItemList.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitFormat.h"
#include "grid/DropDownList.h"
#include "grid/GridBaseView.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace gridbasekeys {

// A yes/no cell holds its mark as text naming one of these two bitmaps; the left click swaps one
// for the other.
constexpr int kYesBitmap = 273;
constexpr int kNoBitmap = 274;
constexpr int kCut = 57635, kCopy = 57634, kPaste = 57637, kRepeatCellData = 12781;
// The two ids bound a run of four commands, and the menu builders loop over the whole run, so the
// ids must stay consecutive.
constexpr int kClearFirst = 12795, kClearLast = 12798;
constexpr int kErrorNodeState = 6;
constexpr uint32_t kWhite = 0x00FFFFFFu;
// Caps the steps taken to the right out of the header columns after a wrap, so that the loop ends
// even if the cell never leaves them.
constexpr int kMaxWraps = 4;
constexpr int kBoxStays = 76265;  // "The box for %s stays as it was: ..."

// Bitmap(273) gives "#BMP(273)". The click handler compares a cell's value with this text exactly,
// so the format must match what the cells hold.
std::string Bitmap(int id) { return FormatC("%s%d%s", "#BMP(", id, ")"); }

}  // namespace gridbasekeys

// ---------------------------------------------------------------- keys

bool CGridBaseView::IsWholeDataRowSelected() const {
    // Only the bottom of a range is tested, so a selection that starts in the headers counts once
    // it reaches the data. With two header rows, rows 0 to 2 count and rows 0 to 1 do not.
    for (const GridRange& r : GetRowRanges())
        if (r.bottom >= GetHeaderRowCount()) return true;
    return false;
}

// Handles one key message in a fixed order: navigation first, then Space and the menu key, then
// Delete and Enter around the base class call. A true result means that the key is used up.
bool CGridBaseView::ProcessKeys(int message, int key, int repeat, unsigned flags) {
    // Enter does its work on key down; the character message that follows it is turned away here.
    if (message == kMsgChar && key == kKeyEnter) return false;
    // With a whole data row selected, Delete is reported as not handled, and the contents of the
    // current cell stay.
    if (key == kKeyDelete && IsWholeDataRowSelected()) return false;
    // This also returns true when the open editor's text could not be transferred, so the key then
    // goes no further and the cell stays current.
    if (message == kMsgKeyDown && ProcessGridKey(key)) return true;
    int row = 0, col = 0;
    if (!CGridCore::GetCurrentCell(row, col)) return false;
    if (message == kMsgKeyDown) {
        // The cell is noted before any later step can start editing, just as the double click and
        // the click on the current cell do.
        m_nEditRequestRow = row;
        m_nEditRequestCol = col;
    }
    const int control = GetStyleRowCol(row, col).GetControl();
    if (key == kKeySpace) {
        // The list opens when Space is released, not when it is pressed.
        if (message == kMsgKeyUp && control == kGridDropDownControl && m_pDropDown) {
            m_pDropDown->ShowDropDown();
            return true;
        }
        if (!m_bEditing) {
            // Outside editing only the key down acts. The other messages of the same Space are
            // swallowed, so no blank reaches the base class.
            if (message != kMsgKeyDown) return true;
            if (OnCellMoved(row, col)) return true;
            if (control != kGridEditControl) return true;
            // From here on the key counts as F2, and the base class gets that in place of the
            // Space.
            key = kKeyF2;
        }
    }
    if (key == kKeyApps && message == kMsgKeyUp && !m_bEditing) {
        OnRButtonClickedRowCol(row, col, flags);
        return true;
    }
    const bool enter = key == kKeyEnter;
    bool result = false;
    // Delete on a cell that may not be cleared counts as handled without going to the base class.
    if (key == kKeyDelete && IsUnclearableCell(row, col)) {
        result = true;
    } else if (enter && (flags & kKeyCtrl) && message == kMsgKeyDown && m_bEditing) {
        // Ctrl+Enter adds the edited cell to the pending ones and commits it as part of a multiple
        // entry. The pending cells are applied by a later Enter without Ctrl; any other key that
        // gets as far as the branch below ends the multi-entry mode.
        AddPendingCell(row, col);
        m_bMultiEntry = true;
        result = CommitMultiEntryCell();
    } else {
        m_bMultiEntry = false;
        // Text and selection are read before the base class sees the key, so the host is shown the
        // state before this key takes effect.
        if (m_bEditing && control == kGridEditControl) {
            int start = 0, end = 0;
            GetEditorSelection(start, end);
            TheGridHost().ShowEditText(GetControlText(), start, end);
        }
        result = CGridCore::ProcessKeys(message, key, repeat, flags);
        if (enter && !(flags & kKeyCtrl) && message == kMsgKeyDown) ApplyPendingCells();
    }
    if (key == kKeyDelete && !m_bEditing && message == kMsgKeyDown) {
        DeleteCellContents(true);
        return result;
    }
    int nowRow = 0, nowCol = 0;
    // Enter acts as Tab only if the base class used the key, left the current cell where it was
    // and no cell is invalid. If the base class had already moved, a second move would skip a
    // cell.
    if (enter && message == kMsgKeyDown && result && !HasInvalidCell() && CGridCore::GetCurrentCell(nowRow, nowCol) &&
        nowRow == row && nowCol == col) {
        // The transfer comes before the move, and with m_bEditing cleared ProcessGridKey does not
        // try a second one.
        if (IsActiveCurrentCell()) TransferCurrentCell(true);
        m_bEditing = false;
        ProcessGridKey(kKeyTab);
    }
    return result;
}

// Moves the current cell for Tab, Home, End and the arrows, and returns false for other keys,
// without a current cell or on a red cell, so that ProcessKeys goes on with the key.
bool CGridBaseView::ProcessGridKey(int key) {
    int row = 0, col = 0;
    if (!CGridCore::GetCurrentCell(row, col)) return false;
    if (GetCellHighlight(m_nGridId, row, col) == kColourRed) return false;
    // The range test relies on End, Home and the four arrows having consecutive codes, with End
    // first and Down last.
    const bool navigation = key == kKeyTab || (key >= kKeyEnd && key <= kKeyDown);
    if (!navigation) return false;
    // A failed transfer uses up the key: the user stays in the cell whose text was not taken.
    if (m_bEditing && IsActiveCurrentCell() && !TransferCurrentCell(true)) return true;
    const int hr = GetHeaderRowCount(), hc = GetHeaderColCount();
    // These two helpers ask for the current cell again at each call, because every move changes it
    // and row and col above still hold the old place.
    auto curRow = [this] {
        int r = 0, c = 0;
        CGridCore::GetCurrentCell(r, c);
        return r;
    };
    auto curCol = [this] {
        int r = 0, c = 0;
        CGridCore::GetCurrentCell(r, c);
        return c;
    };
    // The Down rule: one row down, or the first row; from a header row on
    // to the first data row. Stops when no data row can take the cell.
    auto down = [&] {
        // With two header rows, a jump to the top that lands on row 0 is followed by two steps
        // down to row 2. The guard bounds the loop, and a failed step ends it.
        if (!MoveCurrentCellEx(GridMove::down, 1)) MoveCurrentCellEx(GridMove::top, 1);
        for (int guard = 0; curRow() < hr && guard < hr + 1; ++guard)
            if (!MoveCurrentCellEx(GridMove::down, 1)) break;
    };
    switch (key) {
    case kKeyTab:
    case kKeyRight: {
        // At the right end both keys wrap to the first data column, but only Tab also goes down.
        // With one header column, Tab in the last column of row 5 leads to column 1 of row 6, and
        // Right leads to column 1 of row 5.
        if (!MoveCurrentCellEx(GridMove::right, 1)) {
            MoveCurrentCellEx(GridMove::mostLeft, 1);
            for (int guard = 0; curCol() < hc && guard < gridbasekeys::kMaxWraps; ++guard)
                if (!MoveCurrentCellEx(GridMove::right, 1)) break;
            if (key == kKeyTab) down();
        }
        break;
    }
    case kKeyEnd: MoveCurrentCellEx(GridMove::mostRight, 1); break;
    case kKeyHome: MoveCurrentCellEx(GridMove::mostLeft, 1); break;
    case kKeyLeft:
        // Leaving the data on the left shows in two ways: the move fails, or it lands in a header
        // column. Both end at the right edge of the same row. Up does the same with rows.
        if (!MoveCurrentCellEx(GridMove::left, 1)) MoveCurrentCellEx(GridMove::mostRight, 1);
        if (curCol() < hc) MoveCurrentCellEx(GridMove::mostRight, 1);
        break;
    case kKeyUp:
        if (!MoveCurrentCellEx(GridMove::up, 1)) MoveCurrentCellEx(GridMove::bottom, 1);
        if (curRow() < hr) MoveCurrentCellEx(GridMove::bottom, 1);
        break;
    case kKeyDown: down(); break;
    default: return false;
    }
    SyncDockView();
    // Row and col are read again here, so the prompt belongs to the cell reached and not to the
    // one left.
    if (CGridCore::GetCurrentCell(row, col)) ShowCellPrompt(row, col);
    return true;
}

// ---------------------------------------------------------------- mouse

bool CGridBaseView::OnLButtonClickedRowCol(int row, int col, unsigned flags) {
    // While a cell is invalid, clicks do nothing until it is put right or cancelled.
    if (HasInvalidCell()) return false;
    SyncDockView();
    if (row == 0 && col == 0) {
        RedrawBitmapRow(true);
        return false;
    }
    // Only a data cell with state 0 and unit 656 is toggled by a click; all others get the base
    // class handling.
    if (!IsDataCell(row, col) || CellState(row, col) != 0 || GetCellUnit(row, col) != 656)
        return CGridCore::OnLButtonClickedRowCol(row, col, flags);
    // Whatever is not the yes mark turns into yes, an empty cell included.
    const int id = GetValueRowCol(row, col) == gridbasekeys::Bitmap(gridbasekeys::kYesBitmap) ? gridbasekeys::kNoBitmap
                                                                                          : gridbasekeys::kYesBitmap;
    // The new mark is written before it is validated, so a refusal has to bring the old one back
    // below.
    SetBitmapCell(row, col, id, true);
    const bool result = OnValidateCell(row, col);
    // The undo steps run only if the validation failed on this very cell.
    if (!result && row == m_nInvalidRow && col == m_nInvalidCol) {
        // A tick the frame refuses leaves nothing to type on: the box shows
        // the stored mark again at once, the grid is not left editing a cell
        // without an editor (Undo stays at hand), and the status bar says why.
        std::string text = FillPlaceholders(LoadStr(gridbasekeys::kBoxStays), {GetFieldHeaderText(row, col)});
        if (CGridDataItem* item = GetDataItem()) {
            // The data item counts from the data area and takes the column first: with two header
            // rows, grid row 5 is passed as 3.
            const std::string rule = item->GetRefusalReason(col - GetHeaderColCount(), row - GetHeaderRowCount(),
                                                            m_nGridId, GetLinkedItemIndex(true, false));
            if (!rule.empty()) text += " " + rule;
        }
        if (IsCurrentCell(row, col) && IsActiveCurrentCell()) CancelEditing();
        // If the cell is still marked invalid after the cancel, the grid is filled again and the
        // mark removed; -1 stands for no invalid cell.
        if (HasInvalidCell()) {
            FillGrid();
            ClearInvalidMark(row, col);
            m_nInvalidRow = m_nInvalidCol = -1;
        }
        m_bEditing = false;
        m_refusalText.clear();
        TheGridHost().SetStatusText(text, 0);
        Window().Invalidate();
        Window().SetFocus();
        return false;
    }
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    Window().SetFocus();
    return result;
}

bool CGridBaseView::OnLButtonDblClkRowCol(int row, int col, unsigned flags) {
    m_nEditRequestRow = row;
    m_nEditRequestCol = col;
    return CGridCore::OnLButtonDblClkRowCol(row, col, flags);
}

bool CGridBaseView::OnLButtonHitRowCol(int hitRow, int hitCol, int dragRow, int dragCol, unsigned flags,
                                       unsigned hitState) {
    // Until the press ends, the base class does the work; the rest of this method deals with the
    // release.
    if (!(hitState & kHitEnd)) {
        if (hitState & kHitCell) SyncDockView();
        return CGridCore::OnLButtonHitRowCol(hitRow, hitCol, dragRow, dragCol, flags, hitState);
    }
    GridRange covered;
    // A hit inside a covered range counts as a hit on its top left cell.
    if (GetCoveredCellsRowCol(hitRow, hitCol, covered)) {
        hitRow = covered.top;
        hitCol = covered.left;
    }
    // A click on a row's number (or a drag over numbers from it) selects
    // the rows and makes the row clicked current, so that the commands on
    // the selected rows find the current row among them.
    if (hitCol == 0 && m_bRecordPerRow && hitRow >= GetHeaderRowCount() && hitRow < RowTotal()) {
        int curRow = 0, curCol = 0;
        // The current column is kept if it lies in the data area; otherwise the first data column
        // is taken.
        int col = CGridCore::GetCurrentCell(curRow, curCol) && curCol >= GetHeaderColCount() ? curCol
                                                                                               : GetHeaderColCount();
        int row = hitRow;
        if (!IsCurrentCell(row, col) && SetCurrentCellOrFirstEditable(row, col)) OnCellMoved(row, col);
        return true;
    }
    // A click on the current cell asks to edit it.
    if (IsCurrentCell(hitRow, hitCol) && wasCurrentBeforePress_) {
        m_nEditRequestRow = hitRow;
        m_nEditRequestCol = hitCol;
    }
    if (CanHoldCurrentCell(hitRow, hitCol)) SetCurrentCell(hitRow, hitCol, 4);
    return true;
}

bool CGridBaseView::OnMouseMoveOver(int row, int col, unsigned flags) {
    if (row >= GetHeaderRowCount() && col >= GetHeaderColCount()) {
        const GridCellPaint cell = DescribeCell(row, col, false);
        // The tip is shown only for cells that are disabled or read-only.
        if ((!cell.enabled || cell.readOnly) && !cell.tip.empty()) TheGridHost().SetStatusText(cell.tip, 0);
    }
    // A negative base switches the prompts off. With a base of 500, column 3 shows prompt 503.
    // Over the corner cell both tests can hold, and the row's prompt then replaces the column's.
    if (row == 0 && m_nColPromptBase >= 0)
        TheGridHost().SetStatusText(CMyUtil::LoadPromptText(m_nColPromptBase + col), 0);
    if (col == 0 && m_nRowPromptBase >= 0)
        TheGridHost().SetStatusText(CMyUtil::LoadPromptText(m_nRowPromptBase + row), 0);
    return CGridCore::OnMouseMoveOver(row, col, flags);
}

bool CGridBaseView::IsUnitHeaderCell(int row, int col) const {
    // Units stand in the last header row if each record is a row, otherwise in the last header
    // column. With two header rows that is row 1, without column 0.
    if (m_bRecordPerRow) return row == GetHeaderRowCount() - 1 && col != 0;
    return col == GetHeaderColCount() - 1 && row != 0;
}

bool CGridBaseView::BuildUnitMenuFor(int row, int col, GridMenu& menu) const {
    if (!IsUnitHeaderCell(row, col)) return false;
    UnitMenu units;
    // On failure the caller's menu is left as it was, since it is cleared only after the units are
    // loaded.
    if (!CUserDefinedFormat::LoadUnitMenu(GetCellUnit(row, col), units)) return false;
    menu.clear();
    for (const UnitMenu::Item& item : units.items) menu.push_back({item.commandId, item.text, item.enabled});
    return true;
}

bool CGridBaseView::OnRButtonClickedRowCol(int row, int col, unsigned flags) {
    // The clicked cell must become current first, because the menu's commands work on the current
    // cell.
    if (!IsCurrentCell(row, col) && !SetCurrentCell(row, col, 0)) return false;
    GridMenu menu;
    if (IsUnitHeaderCell(row, col)) {
        // A unit cell without a unit menu shows nothing, not even the context menu.
        if (!BuildUnitMenuFor(row, col, menu)) return true;
    } else {
        menu = BuildContextMenu();
    }
    // Zero means that nothing was chosen.
    if (int chosen = Window().TrackMenu(menu, row, col)) OnCommand(chosen);
    return true;
}

// ---------------------------------------------------------------- menus

GridMenu CGridBaseView::BuildContextMenu() {
    // The menu is put together in groups: clipboard, repeat, clear status and toolbar buttons. An
    // entry with id 0 is a separator, and unavailable commands are left out instead of being
    // greyed.
    GridMenu menu;
    bool clipboardItems = false;
    for (int id : {gridbasekeys::kCut, gridbasekeys::kCopy, gridbasekeys::kPaste}) {
        DocCommandState state;
        OnUpdateCommand(id, state);
        if (!state.enabled) continue;
        menu.push_back({id, CMyUtil::LoadTipText(id), true});
        clipboardItems = true;
    }
    bool repeatItem = false;
    {
        DocCommandState state;
        OnUpdateCommand(gridbasekeys::kRepeatCellData, state);
        if (state.enabled) {
            if (!menu.empty()) menu.push_back({0, std::string(), true});
            menu.push_back({gridbasekeys::kRepeatCellData, CMyUtil::LoadTipText(gridbasekeys::kRepeatCellData), true});
            repeatItem = true;
        }
    }
    bool firstClear = true;
    for (int id = gridbasekeys::kClearFirst; id <= gridbasekeys::kClearLast; ++id) {
        if (IsClearStatusUnavailable(id)) continue;
        // The separator comes only when clipboard items stand directly before this group; after
        // the repeat item the clear commands follow without one.
        if (firstClear && clipboardItems && !repeatItem) menu.push_back({0, std::string(), true});
        firstClear = false;
        menu.push_back({id, CMyUtil::LoadTipText(id), true});
    }
    bool firstButton = true;
    for (const GridToolButton& b : TheGridHost().GetChildToolBarButtons()) {
        // Buttons with id 0 are separators and are kept whatever their enabled flag says.
        if (b.commandId != 0 && !b.enabled) continue;
        if (firstButton && !menu.empty()) menu.push_back({0, std::string(), true});
        firstButton = false;
        if (b.commandId == 0) menu.push_back({0, std::string(), true});
        else menu.push_back({b.commandId, CMyUtil::LoadTipText(b.commandId), true});
    }
    return menu;
}

GridMenu CGridBaseView::BuildClearStatusMenu() {
    GridMenu menu;
    for (int id = gridbasekeys::kClearFirst; id <= gridbasekeys::kClearLast; ++id)
        if (!IsClearStatusUnavailable(id)) menu.push_back({id, CMyUtil::LoadTipText(id), true});
    return menu;
}

// A clear command is available if a marked cell lies within its reach, and the reach widens step
// by step. A mark elsewhere in the current row enables 12795, 12797 and 12798, but not 12796,
// which looks at the current cell alone.
bool CGridBaseView::IsClearStatusUnavailable(int command) const {
    int row = 0, col = 0;
    if (!CGridCore::GetCurrentCell(row, col)) return true;
    CGridDataItemList* list = GetItemList();
    if (!list) return true;
    const int hr = GetHeaderRowCount(), hc = GetHeaderColCount();
    const int linked = GetLinkedItemIndex(true, false), bar = GetDialogBarValue();
    auto marked = [&](int r, int c) {
        // The list counts data cells from zero, so the header rows and columns are taken off.
        return IsMarkedCellColor(list->GetHighlightColour(m_nGridId, r - hr, c - hc, linked, bar));
    };
    if (marked(row, col)) return false;
    if (command == 12795 || command == 12797 || command == 12798)
        for (int c = hc; c < ColTotal(); ++c)
            if (marked(row, c)) return false;
    if (command == 12797 || command == 12798)
        for (int r = hr; r < RowTotal(); ++r)
            for (int c = hc; c < ColTotal(); ++c)
                if (marked(r, c)) return false;
    // For template 229 an error state on a tree node is enough, even if this grid has no marked
    // cell.
    if (command == 12798 && GetDocTemplateId() == 229 && TheGridHost().HasInputTree()) {
        std::vector<int> ids;
        CDruxRegistry::GetViewIds(229, ids);
        for (int id : ids)
            if (TheGridHost().GetTreeNodeState(id) == gridbasekeys::kErrorNodeState) return false;
    }
    return true;
}

void CGridBaseView::OnClearRowStatus() {
    int row = 0, col = 0;
    if (CGridCore::GetCurrentCell(row, col))
        SetCellHighlight(m_nGridId, row, GetHeaderColCount(), row, LastCol(), gridbasekeys::kWhite, 0);
    // The rebuild runs even without a current cell.
    RebuildGrid(false, true);
}

void CGridBaseView::OnClearCellStatus() {
    int row = 0, col = 0;
    if (CGridCore::GetCurrentCell(row, col)) SetCellHighlight(m_nGridId, row, col, row, col, gridbasekeys::kWhite, 0);
    RebuildGrid(false, true);
}

void CGridBaseView::OnClearGridStatus() {
    if (CGridDataItemList* list = GetItemList())
        list->ClearHighlightEntry(m_nGridId, GetLinkedItemIndex(true, false), GetDialogBarValue());
    RebuildGrid(false, true);
}

void CGridBaseView::OnClearAllGridsStatus() {
    CGridDataItemList* list = GetItemList();
    if (!list) return;
    std::vector<int> ids;
    CDruxRegistry::GetViewIds(GetDocTemplateId(), ids);
    for (int id : ids) {
        list->ClearHighlights(id);
        // Highlights are cleared for every view id of the template, but only a view that is found
        // and is a grid is rebuilt; for others the cast gives null.
        if (auto* view = dynamic_cast<CGridBaseView*>(DocWindow().FindView(id, GetDocTemplateId(), -1)))
            view->RebuildGrid(false, true);
    }
}

// ---------------------------------------------------------------- trees and the parent grid

void CGridBaseView::OnNextTreeItem() { TheGridHost().StepTreeItem(m_nGridId, true); }

void CGridBaseView::OnPreviousTreeItem() { TheGridHost().StepTreeItem(m_nGridId, false); }

void CGridBaseView::OnParentRecordDown() {
    if (CGridBaseView* parent = FindLinkedView()) {
        // The parent gets a real Down key, so its own transfer and wrap rules apply: from the last
        // row it goes on to the first data row. The focus then returns to this grid.
        parent->ProcessKeys(kMsgKeyDown, kKeyDown, 1, 0);
        Window().SetFocus();
    }
}

void CGridBaseView::OnParentRecordUp() {
    if (CGridBaseView* parent = FindLinkedView()) {
        // Up in the parent's first data row wraps to its bottom row.
        parent->ProcessKeys(kMsgKeyDown, kKeyUp, 1, 0);
        Window().SetFocus();
    }
}
