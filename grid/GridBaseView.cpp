// The grid view base: binding, counts, linked views, the window side's
// entry points (activation, focus, destruction) and the command table.
#include "grid/GridBaseView.h"

#include <algorithm>

#include "document/DocumentHost.h"
#include "document/DruxDoc.h"
#include "document/DruxRegistry.h"
#include "document/GridDataItemList.h"
#include "grid/DropDownList.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "platform/StringTable.h"

namespace gridbaseview {

GridHost g_builtinHost;
GridHost* g_host = nullptr;
GridViewWindow g_noWindow;

// Why a command of the page cannot run now.
constexpr int kCutUnavailable = 84600;
constexpr int kNoMarkToClear = 84601;
constexpr int kNothingToPrint = 84602;

}  // namespace gridbaseview

GridHost& TheGridHost() { return gridbaseview::g_host ? *gridbaseview::g_host : gridbaseview::g_builtinHost; }

// Only the pointer is kept, so the host must outlive its use here; passing null goes back to the
// built-in host.
void SetGridHost(GridHost* host) { gridbaseview::g_host = host; }

int GridViewWindow::TextWidth(const std::string& text, bool headerFont) { return 7 * static_cast<int>(text.size()); }

// For example, "ab cde fghij" at 7 per character and a width of 70: the first two words take 14 +
// 7 + 21 = 42, the third would bring the line to 42 + 7 + 35 = 84, so it starts a second line.
int GridViewWindow::WrappedTextHeight(const std::string& text, int width, bool headerFont) {
    // Words laid out greedily at the width, one line of TextHeight each.
    int lines = 1, line = 0;
    const int space = TextWidth(" ", headerFont);
    size_t pos = 0;
    // The bound includes the end of the text, so an empty text still makes one pass and counts as
    // one line.
    while (pos <= text.size()) {
        size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        int w = TextWidth(text.substr(pos, end - pos), headerFont);
        // A line that is still empty never wraps, so a word wider than the width stays whole and
        // is not preceded by a blank line.
        if (line > 0 && line + space + w > width) {
            ++lines;
            line = w;
        } else {
            line += (line > 0 ? space : 0) + w;
        }
        pos = end + 1;
    }
    return lines * TextHeight(headerFont);
}

// ---------------------------------------------------------------- construction

CGridBaseView::CGridBaseView(CDruxDoc* doc, int gridId) : m_pDoc(doc), m_nGridId(gridId) {}

CGridBaseView::~CGridBaseView() = default;

GridViewWindow& CGridBaseView::Window() { return window_ ? *window_ : gridbaseview::g_noWindow; }

// ---------------------------------------------------------------- DocView

void CGridBaseView::RebuildGrid(DocView* sender, bool full) {
    // The item list may have been replaced (undo): the item is bound anew.
    RebuildGrid(true, false);
}

int CGridBaseView::GetHeaderRowCount() const {
    CGridDataItem* item = GetDataItem();
    // Without a data item two header rows, and below one header column, are assumed, so index
    // arithmetic still works on an unbound view.
    return item ? item->GetHeaderRowCount(m_nGridId) : 2;
}

int CGridBaseView::GetHeaderColCount() const {
    CGridDataItem* item = GetDataItem();
    return item ? item->GetHeaderColCount(m_nGridId) : 1;
}

// An unbound view has a row count of 0 but still two header rows; the clamp turns that -2 into an
// empty body.
int CGridBaseView::GetBodyRowCount() const { return std::max(m_nRowCount - GetHeaderRowCount(), 0); }

int CGridBaseView::GetBodyColCount() const { return std::max(m_nColCount - GetHeaderColCount(), 0); }

void CGridBaseView::LockDrawing(bool locked) {
    bool before = LockUpdate(locked);
    // Redraws only when this call really released a lock; unlocking an unlocked grid costs
    // nothing.
    if (!locked && before) Redraw();
}

bool CGridBaseView::IsColumnHidden(int bodyCol) const {
    return IsColHidden(GetHeaderColCount() + bodyCol);
}

bool CGridBaseView::IsCellDisabled(int bodyRow, int bodyCol) const {
    return !GetStyleRowCol(GetHeaderRowCount() + bodyRow, GetHeaderColCount() + bodyCol).IsEnabled();
}

void CGridBaseView::SetCellBackground(int bodyRow, int bodyCol, uint32_t colour) {
    GridStyle s;
    s.interior = colour;
    StoreStyleRowCol(GetHeaderRowCount() + bodyRow, GetHeaderColCount() + bodyCol, s);
}

// Looks two steps up: the record that is current in the grid which this view's linked grid itself
// follows, or 0 when there is no linked view.
int CGridBaseView::GetSecondLinkedIndex() const {
    CGridBaseView* linked = FindLinkedView();
    return linked ? linked->GetLinkedItemIndex(true, false) : 0;
}

// ---------------------------------------------------------------- binding

CGridDataItem* CGridBaseView::GetDataItem() const {
    // Resolved through the document every time: an undo replaces the items.
    m_pDataItem = m_pDoc ? m_pDoc->GetDataItem(m_nGridId, m_nItemIndex) : nullptr;
    // The member only holds the last lookup and is mutable so that const methods can refresh it.
    // Code that needs the item should call this method, since the member may be out of date after
    // an undo.
    return m_pDataItem;
}

CGridDataItemList* CGridBaseView::GetItemList() const {
    CGridDataItem* item = GetDataItem();
    // An item that carries its own list is asked first; the document's list is the fallback.
    if (item && item->GetItemList()) return item->GetItemList();
    return m_pDoc ? m_pDoc->GetDataItemList() : nullptr;
}

CGridDataItem* CGridBaseView::GetListItem(int id, int index) const {
    CGridDataItemList* list = GetItemList();
    return list ? list->GetItem(id, index) : nullptr;
}

int CGridBaseView::GetDocTemplateId() const { return m_pDoc ? m_pDoc->GetTemplateId() : -1; }

std::string CGridBaseView::GetGridTitle() const { return CGridDataItem::GetDataItemTitle(m_nGridId); }

void CGridBaseView::BindDataItem() {
    // The order matters: the counts come from the item, and ClampSelectionTarget compares the
    // selected record with those counts. The header texts are reset because they belong to the
    // previous binding.
    GetDataItem();
    UpdateCounts();
    ClampSelectionTarget();
    m_headerTexts.Reset();
}

void CGridBaseView::UpdateCounts() {
    CGridDataItem* item = GetDataItem();
    if (!item) {
        m_nColCount = m_nRowCount = 0;
        return;
    }
    // The counts may depend on the record current in the linked grid, so they need updating when
    // that record changes, not only when the item does.
    const int linked = GetLinkedItemIndex(true, false);
    m_nColCount = item->GetColCount(m_nGridId, linked, this);
    m_nRowCount = item->GetRowCount(m_nGridId, linked, this);
}

int CGridBaseView::GetCellUnit(int row, int col) const {
    CGridDataItemList* list = GetItemList();
    if (!list) return 0;
    // The unit belongs to the field, not to the single cell: the column with records in rows,
    // otherwise the row.
    return list->GetColumnUnit(m_nGridId, m_bRecordPerRow ? col : row);
}

bool CGridBaseView::IsDataCell(int row, int col) const {
    return row >= GetHeaderRowCount() && col >= GetHeaderColCount() && row < RowTotal() && col < ColTotal();
}

// ---------------------------------------------------------------- linked views

CGridBaseView* CGridBaseView::FindLinkedView() const {
    CGridDataItem* item = GetDataItem();
    if (!item) return nullptr;
    const int owner = item->GetOwnerGridId(m_nGridId);
    if (owner < 0) return nullptr;
    // The dynamic_cast yields null both when the owner's view is not open and when it is no grid
    // view, so callers must expect null even if the item names an owner.
    auto* view = dynamic_cast<CGridBaseView*>(DocWindow().FindView(owner, GetDocTemplateId(), -1));
    // A grid that owns itself counts as unlinked. Otherwise GetLinkedItemIndex and
    // GetCurrentItemIndex, which call each other up the chain of linked views, would not end.
    return view == this ? nullptr : view;
}

int CGridBaseView::GetCurrentItemIndex(bool dataRelative, bool useSecond) const {
    CGridDataItem* item = GetDataItem();
    const int first = m_bRecordPerRow ? GetHeaderRowCount() : GetHeaderColCount();
    const int count = item ? item->GetRecordCount(m_nGridId, GetLinkedItemIndex(true, false),
                                                  const_cast<CGridBaseView*>(this))
                           : 0;
    int index = 0;
    if (m_bRecordSelection) {
        index = useSecond ? m_nPrevSelectedRecord : m_nSelectedRecord;
    } else {
        int row = 0, col = 0;
        if (!CGridCore::GetCurrentCell(row, col)) return 0;
        index = row;
    }
    // Only the upper end is clamped. With two header rows and five records, row 7 gives min(5, 4)
    // = 4, or 6 as a grid index. A header row gives a negative relative index, and so does a grid
    // without records.
    if (dataRelative) return std::min(index - first, count - 1);
    return std::min(index, count + first - 1);
}

int CGridBaseView::GetLinkedItemIndex(bool dataRelative, bool useSecond) const {
    CGridBaseView* linked = FindLinkedView();
    return linked ? linked->GetCurrentItemIndex(dataRelative, useSecond) : 0;
}

bool CGridBaseView::IsLinkedViewReady() const {
    CGridBaseView* linked = FindLinkedView();
    // A view that follows no open grid has nothing to wait for and counts as ready.
    return !linked || linked->IsInitialised();
}

int CGridBaseView::GetDialogBarValue() const { return TheGridHost().GetDialogBarValue(); }

bool CGridBaseView::ClampSelectionTarget() {
    const int first = m_bRecordPerRow ? GetHeaderRowCount() : GetHeaderColCount();
    const int limit = m_bRecordPerRow ? m_nRowCount : m_nColCount;
    // Raises a selection that is unset or lies in the header to the first record, so -1 becomes 2
    // with two header rows. A grid without records is left alone, as there is nothing to select;
    // true means the selection was changed.
    if (m_nSelectedRecord < first && first < limit) {
        m_nSelectedRecord = first;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- lifecycle

void CGridBaseView::OnActivateView(bool activate) {
    GridHost& host = TheGridHost();
    if (activate) {
        host.SetGridActivated(true);
        SyncDockView();
        if (m_bUpdateToolbarsOnActivate) host.UpdateViewToolBars(m_nGridId);
        else m_bUpdateToolbarsOnActivate = true;
        ActivateInTree();
    } else {
        if (m_bEditing) {
            // An edit still open is stored before the refused cell is dropped, because storing it
            // may itself end in a refusal. The pending cells are applied last.
            host.SetGridActivated(true);
            TransferCurrentCell(true);
        }
        // A value still refused is not left on screen over the stored one
        // while the user works elsewhere.
        DropRefusedCell();
        ApplyPendingCells();
    }
    Window().Invalidate();
}

void CGridBaseView::SyncDockView() {
    GridHost& host = TheGridHost();
    // A grid without a docked view of its own hides the docked views, so none stays up that
    // belongs to another grid.
    if (host.GetDockViewIdForGrid(m_nGridId) < 0) host.HideDockViews();
    else host.SetDockViewMouseActivated(false);
}

void CGridBaseView::ActivateInTree() {
    GridHost& host = TheGridHost();
    const int primary = CDruxRegistry::GetPrimaryId(GetDocTemplateId(), m_nGridId);
    // The tree is searched by the primary grid's id; a grid without a registered primary is
    // selected under its own id.
    host.SelectTreeItem(primary < 0 ? m_nGridId : primary, true);
    Window().SetFocus();
    if (GetDocTemplateId() == 229 && !host.IsMessageWindowVisible()) host.ShowDockView(m_nGridId);
}

void CGridBaseView::MarkStepInElevation(int row) {
    const int index = row - GetHeaderRowCount();
    if (index < 0) return;
    const int dock = TheGridHost().GetDockViewIdForGrid(m_nGridId);
    // A null dock view or one that marks no location ends in a null target, and the test below
    // then returns before anything is marked.
    auto* target = dock >= 0 ? dynamic_cast<LocationMarkTarget*>(DocWindow().GetDockView(dock)) : nullptr;
    auto* steps = dynamic_cast<InStepsDataSet*>(GetListItem(8, 0));
    // The row may lie past the stored steps, so the index is checked against their number before
    // the location is read.
    if (!target || !steps || index >= steps->numOfSteps) return;
    target->ShowLocation(steps->GetStepLocation(index), true);
}

void CGridBaseView::OnDestroy() {
    int row = 0, col = 0;
    // A view that was never initialised has no mark to clear, so the grid core is not asked for
    // its current cell.
    if (m_bInitialised && CGridCore::GetCurrentCell(row, col)) ClearInvalidMark(row, col);
}

void CGridBaseView::OnKillFocus() {
    if (m_bEditing) TransferCurrentCell(true);
}

// ---------------------------------------------------------------- commands

bool CGridBaseView::OnCommand(int id) {
    // Unit commands use the unit code itself as the command id, so command 692 sets unit 692. A
    // new unit must be added to these ranges or it falls through to the switch and is not handled.
    if ((id >= 690 && id <= 694) || (id >= 657 && id <= 662) || (id >= 670 && id <= 671) || (id >= 680 && id <= 684) ||
        (id >= 700 && id <= 701) || (id >= 720 && id <= 721) || (id >= 421 && id <= 425) ||
        (id >= 552 && id <= 553)) {
        ChangeFieldUnit(id);
        return true;
    }
    switch (id) {
    case 57607: PrintGrid(0); return true;
    case 57608: PrintGrid(1); return true;
    case 57609: PrintGrid(2); return true;
    case 33695: PrintGrid(3); return true;
    case 57634: OnEditCopy(); return true;
    case 57635: OnEditCut(); return true;
    case 57637: OnEditPaste(); return true;
    case 12781:
    case 33014: OnRepeat(); return true;
    case 32939:
    case 33016: OnRepeatWithoutConfirm(); return true;
    case 12795: OnClearRowStatus(); return true;
    case 12796: OnClearCellStatus(); return true;
    case 12797: OnClearGridStatus(); return true;
    case 12798: OnClearAllGridsStatus(); return true;
    case 12784: {
        GridMenu menu = BuildClearStatusMenu();
        int row = 0, col = 0;
        CGridCore::GetCurrentCell(row, col);
        // The chosen entry is sent through OnCommand again, so the menu and the direct commands
        // share one path; 0 means the menu was closed without a choice.
        int chosen = Window().TrackMenu(menu, row, col);
        if (chosen) OnCommand(chosen);
        return true;
    }
    case 32990: OnNextTreeItem(); return true;
    case 32992: OnPreviousTreeItem(); return true;
    case 33158: OnParentRecordDown(); return true;
    case 33160: OnParentRecordUp(); return true;
    case 33544:
        // Returning false without a help topic reports the command as not handled here.
        if (GetHelpTopic().empty()) return false;
        OnItemSpecificHelp();
        return true;
    default: return false;
    }
}

bool CGridBaseView::OnUpdateCommand(int id, DocCommandState& state) {
    switch (id) {
    case 57634: state.enabled = IsCopyEnabled(); return true;
    case 57635:
        state.enabled = IsCutEnabled();
        if (!state.enabled) state.reason = LoadStr(gridbaseview::kCutUnavailable);
        return true;
    case 57637: state.enabled = IsPasteEnabled(); return true;
    case 57607:
    case 57608:
    case 57609:
    case 33695:
        state.enabled = GetDataItem() != nullptr && !m_bPrintingGrid;
        // The reason is given only when there is no data item. While a print is running the
        // command is greyed without a text.
        if (!state.enabled && !m_bPrintingGrid) state.reason = LoadStr(gridbaseview::kNothingToPrint);
        return true;
    case 12781:
    case 33014:
    case 32939:
    case 33016: state.enabled = IsRepeatEnabled(); return true;
    case 12784:
    case 12795:
    case 12796:
    case 12797:
    case 12798:
        // The command that opens the menu has no test of its own and takes the state of 12798.
        state.enabled = !IsClearStatusUnavailable(id == 12784 ? 12798 : id);
        if (!state.enabled) state.reason = LoadStr(gridbaseview::kNoMarkToClear);
        return true;
    default: return false;
    }
}
