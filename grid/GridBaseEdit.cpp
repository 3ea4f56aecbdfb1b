// The grid view base: the cell-editing protocol (when editing starts, what
// the editor shows, validation, refusal and leaving a refused cell), the
// conversion of typed text by the unit of its field, the completion of an
// accepted value, the undo steps, record selection and the status prompt.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "document/ColoredCellList.h"
#include "document/DocumentHost.h"
#include "document/DruxDoc.h"
#include "document/DruxRegistry.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "foundation/CStr.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "grid/CellText.h"
#include "grid/GridBaseView.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace gridbaseedit {

// Colours here are laid out as 0x00BBGGRR, with red in the low byte, so the C0 in kPaleYellow is
// its blue part.
constexpr uint32_t kWhite = 0x00FFFFFFu;
constexpr uint32_t kPaleYellow = 0x00C0FFFFu;  // RGB(255, 255, 192)
constexpr int kInvalidNodeState = 5;
constexpr int kYesBitmap = 273;
constexpr int kNoBitmap = 274;
constexpr int kForHelpPrompt = 57345;
constexpr int kNotANumber = 76260;   // "%s is not a number for %s."
constexpr int kNotAccepted = 76261;  // "%s is not accepted for %s."
constexpr int kValueStays = 76262;   // "The stored value stays %s."
constexpr int kHowToGoOn = 76263;    // "Type another value, or press Esc to keep it."
constexpr int kValueKept = 76264;    // "%s was not taken for %s: it stays %s."

// Builds the text that stands for a picture in a cell: Bitmap(273) gives "#BMP(273)".
// ApplyYesNoText compares a cell's whole text with it, so the format must match what such cells
// hold.
std::string Bitmap(int id) { return FormatC("%s%d%s", "#BMP(", id, ")"); }

// Nine significant digits are enough for a 32-bit float to go to text and back unchanged, so a
// number written into a cell this way reads back as the same value.
std::string FloatText(float v) { return FormatC("%.9g", static_cast<double>(v)); }

// A refused text as the status bar quotes it: its start, cut where a long
// paste would push the reason out of sight (at a character's boundary).
std::string Quoted(const std::string& typed) {
    constexpr size_t kShown = 40;
    // The cut form is 40 bytes plus three dots, so a text of up to 43 bytes is quoted whole:
    // shortening it would gain nothing.
    if (typed.size() <= kShown + 3) return typed;
    // Steps back over UTF-8 continuation bytes (10xxxxxx). If a two-byte character fills bytes 39
    // and 40, typed[40] is a continuation byte, so the cut moves to 39 and the character is
    // dropped whole.
    size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(typed[cut]) & 0xC0) == 0x80) --cut;
    return typed.substr(0, cut) + "...";
}

}  // namespace gridbaseedit

// ---------------------------------------------------------------- current cell

bool CGridBaseView::SetCurrentCell(int row, int col, unsigned flags) {
    int curRow = 0, curCol = 0;
    // Runs before the base moves, while the editor still holds the text of the cell being left. A
    // changed text of unit 654 gets a leading apostrophe, which ApplyPlainText takes off again
    // before storing. Empty texts and texts that already begin with one are left alone.
    if (m_bEditing && CGridCore::GetCurrentCell(curRow, curCol) && GetCellUnit(curRow, curCol) == 654 &&
        IsModified()) {
        const std::string text = GetControlText();
        if (!text.empty() && text[0] != '\'') SetEditorText("'" + text);
    }
    // A refused move returns before the prompt is shown, so a reason that MarkCellInvalid has put
    // in the status bar is not overwritten.
    if (!CGridCore::SetCurrentCell(row, col, flags)) return false;
    // The prompt follows the cell the base reports after the move, not the one that was asked for.
    int r = 0, c = 0;
    if (CGridCore::GetCurrentCell(r, c)) ShowCellPrompt(r, c);
    return true;
}

// A selection survives the move only while the current cell stays inside it. The check runs
// whether or not the base reports a move, and the base's result is returned unchanged.
bool CGridBaseView::MoveCurrentCellEx(GridMove direction, int count) {
    const bool result = CGridCore::MoveCurrentCellEx(direction, count);
    int row = 0, col = 0;
    if (CGridCore::GetCurrentCell(row, col) && !GetSelectedRanges().empty() && !IsCellInSelection(row, col))
        ClearSelection();
    return result;
}

// Called with select false when a cell is about to be left. If that cell is the refused one, its
// text is validated again, and the answer decides whether the user may go: a corrected text clears
// the refusal on the way, a bad one keeps the user there.
bool CGridBaseView::CanSelectCurrentCell(bool select, int row, int col, int oldRow, int oldCol) {
    if (!select && HasInvalidCell() && oldRow == m_nInvalidRow && oldCol == m_nInvalidCol)
        return OnValidateCell(m_nInvalidRow, m_nInvalidCol);
    return CGridCore::CanSelectCurrentCell(select, row, col, oldRow, oldCol);
}

// ---------------------------------------------------------------- editing

bool CGridBaseView::OnStartEditing(int row, int col) {
    const GridStyle style = GetStyleRowCol(row, col);
    // A plain edit cell opens only when m_nEditRequestRow and m_nEditRequestCol name it.
    // OnEndEditing sets both back to -1, so each edit needs a new request.
    if (style.GetControl() == kGridEditControl && (row != m_nEditRequestRow || col != m_nEditRequestCol))
        return false;
    const int unit = GetCellUnit(row, col);
    // Unit 656 may be edited although its style is read-only. ApplyCellText makes the same
    // exception, and the two must agree, or an edit could begin whose result is passed over.
    if (!style.IsEnabled() || (style.IsReadOnly() && unit != 656)) {
        // A key or a click that would edit a cell taking no value: the
        // status bar says why, where the cell's data set says.
        if (row >= GetHeaderRowCount() && col >= GetHeaderColCount()) {
            const std::string why = DescribeCell(row, col, false).tip;
            if (!why.empty()) TheGridHost().SetStatusText(why, 0);
        }
        return false;
    }
    // The corner cell is let through without setting m_bEditing, so nothing later treats it as a
    // cell holding typed text.
    if (row == 0 && col == 0) return true;
    // A heading cell can be the current cell (a click on a heading places
    // a command before the first row) but is never typed into: the window
    // shows no editor there, and the keys would leave the grid editing a
    // cell nobody sees, with Undo greyed until Esc.
    if (row < GetHeaderRowCount() || col < GetHeaderColCount()) return false;
    // Set only after the refusals above. From here until the edit ends, GetCellText reads the
    // editor of the active current cell instead of the cell's stored text.
    m_bEditing = true;
    // The editor starts from the item's value formatted in the field's unit, not from the text on
    // display. If there is no value to reach or the formatting fails, editText_ keeps what it had
    // and editing still begins.
    if (CUnitFormat::IsNumericUnit(unit)) {
        CellValueRef ref;
        if (IsLinkedViewReady() && GetValuePointer(ref, row, col))
            if (float* p = ref.AsFloat()) {
                std::string text;
                if (UnitConverter::FormatValue(*p, unit, text, false, true, -1, true)) editText_ = text;
            }
        return true;
    }
    if (unit == 790) {
        editText_ = GetLocationCellText(row, col);
        return true;
    }
    if (unit == 654) {
        CellValueRef ref;
        if (IsLinkedViewReady() && GetValuePointer(ref, row, col))
            if (CStr* p = ref.AsText()) editText_ = p->c_str();
        return true;
    }
    return CGridCore::OnStartEditing(row, col);
}

bool CGridBaseView::OnValidateCell(int row, int col) {
    // StoreCellValue sets m_bRefreshing while it rebuilds the grid. A validation raised by that
    // rebuild must pass at once, or it would apply the cell again in the middle of its own
    // completion.
    if (m_bRefreshing) return true;
    const bool pending = std::find(m_pendingCells.begin(), m_pendingCells.end(), std::make_pair(row, col)) !=
                         m_pendingCells.end();
    // A cell still waiting in m_pendingCells is not applied here; outside a multi-cell entry it
    // counts as accepted.
    if (!m_bMultiEntry && pending) return true;
    // This comes to "a multi-cell entry is running, or cells are pending". In both cases the
    // single cell records no undo step of its own.
    const bool noUndo = (!m_pendingCells.empty() && !m_bMultiEntry) ? true : m_bMultiEntry;
    const bool result = ApplyCellText(row, col, noUndo, false);
    // The pending cells are worked off even when this cell was refused; only the result of this
    // cell is returned.
    if (!m_bMultiEntry) ApplyPendingCells();
    return result;
}

bool CGridBaseView::OnEndEditing(int row, int col) {
    // The request is used up by the edit that ends here, so the same cell cannot open again
    // without a new one.
    m_nEditRequestRow = m_nEditRequestCol = -1;
    if (m_bEditing) {
        const int control = GetStyleRowCol(row, col).GetControl();
        // A list ends its edit without a prompt and without refreshing the other views; the
        // remaining controls go through the branch below.
        if (control == kGridDropDownControl) {
            m_bEditing = false;
        } else {
            if (control == kGridEditControl) ShowCellPrompt(row, col);
            m_bEditing = false;
            // Multi-cell entries refresh the other views once, at their end.
            if (!m_bMultiEntry)
                if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
        }
    }
    return CGridCore::OnEndEditing(row, col);
}

bool CGridBaseView::OnCancelEditing(int row, int col) {
    // While a cell is refused the editing flag stays set. OnCanceledEditing clears it, once the
    // stored value is back on screen and the refusal is gone.
    if (!HasInvalidCell()) m_bEditing = false;
    return CGridCore::OnCancelEditing(row, col);
}

void CGridBaseView::OnCanceledEditing(int row, int col) {
    if (row == m_nInvalidRow && col == m_nInvalidCol) {
        FillGrid();
        // The refused text is given up and the stored value shown again: the
        // cell is no longer refused, whether or not its red mark is found
        // where the grid's page (a linked item, the dialog bar's choice) now
        // looks for it.
        ClearInvalidMark(row, col);
        m_nInvalidRow = m_nInvalidCol = -1;
        m_refusalText.clear();
    }
    // Asked again after the block above: if some other cell is still refused, the grid stays in
    // editing state and that cell's reason is not replaced by a prompt.
    if (!HasInvalidCell()) {
        m_bEditing = false;
        if (GetStyleRowCol(row, col).GetControl() == kGridEditControl) ShowCellPrompt(row, col);
    }
    CGridCore::OnCanceledEditing(row, col);
}

void CGridBaseView::DropRefusedCell(const std::string& why) {
    if (!HasInvalidCell()) return;
    // Copied because CancelEditing below can lead to OnCanceledEditing, which sets both members to
    // -1 while the position is still needed.
    const int row = m_nInvalidRow, col = m_nInvalidCol;
    const bool list = GetStyleRowCol(row, col).GetControl() == kGridDropDownControl;
    // The refused text has to be read now: CancelEditing and FillGrid put the stored value in its
    // place. It comes from the editor if that is open on the cell, otherwise from the cell itself.
    std::string typed = IsCurrentCell(row, col) && IsActiveCurrentCell() ? GetControlText() : GetValueRowCol(row, col);
    // A choice of a list by its name (a text matching none stays as it is).
    if (list)
        if (const std::string chosen = GetDropDownDisplayText(row, col, -1); !chosen.empty()) typed = chosen;
    StripLeadingApostrophe(typed);
    CMyUtil::TrimSpaces(typed);
    const std::string field = GetFieldHeaderText(row, col);
    if (IsCurrentCell(row, col) && IsActiveCurrentCell()) CancelEditing();
    // The stored values on screen again, without the refused text.
    FillGrid();
    ClearInvalidMark(row, col);
    m_nInvalidRow = m_nInvalidCol = -1;
    m_bEditing = false;
    // A list shows its choice by name.
    std::string kept = list ? GetDropDownDisplayText(row, col, -1) : GetValueRowCol(row, col);
    // The kept value is read after FillGrid, so it is the stored one. With "abc" typed into a
    // field headed Width that holds 12, the sentence reads "abc was not taken for Width: it stays
    // 12."
    StripLeadingApostrophe(kept);
    m_refusalText.clear();
    // A picture's value has no name to give: the sentence says what was
    // not taken.
    std::string text =
        CMyUtil::IsBmpReference(kept)
            ? FillPlaceholders(LoadStr(gridbaseedit::kNotAccepted), {gridbaseedit::Quoted(typed), field})
            : FillPlaceholders(LoadStr(gridbaseedit::kValueKept), {gridbaseedit::Quoted(typed), field, kept});
    if (!why.empty()) text += " " + why;
    TheGridHost().SetStatusText(text, 0);
    // Tells the caller that the entry is gone, not waiting for correction. ApplyCellText clears
    // the flag as it starts, so after that call it speaks of that entry alone.
    m_bEntryGivenUp = true;
    Window().Invalidate();
}

bool CGridBaseView::LeaveCell() {
    // Without an open editor there is nothing to transfer, and only a refusal left from before can
    // stand in the way.
    const bool stored = !IsActiveCurrentCell() || TransferCurrentCell(true);
    if (stored && !HasInvalidCell()) return true;
    DropRefusedCell();
    // DropRefusedCell does nothing when no cell is marked as refused, so a transfer that failed
    // without a mark still has its editor open here. False tells the caller that the text was
    // given up, though the cell is now free to leave.
    if (IsActiveCurrentCell()) CancelEditing();
    return false;
}

bool CGridBaseView::CommitCurrentCell() {
    // No current cell counts as success, since nothing is waiting to be stored. Unlike LeaveCell,
    // this does not itself give up a refused text.
    if (!HasCurrentCell()) return true;
    return TransferCurrentCell(true);
}

// ---------------------------------------------------------------- completion of an accepted value

bool CGridBaseView::StoreCellValue(int row, int col, bool flag) {
    // The caller has already written the new value into the item. This method lets the item react
    // to it, rebuilds the grid and refreshes the views. It returns false early, with none of that
    // done, when the linked view, the item or the list is not there.
    if (!IsLinkedViewReady()) return false;
    CGridDataItem* item = GetDataItem();
    CGridDataItemList* list = GetItemList();
    if (!item || !list) return false;
    const int dock = TheGridHost().GetDockViewId();
    if (dock >= 0) list->SetNeedsUpdate(dock);

    const int unit = GetCellUnit(row, col);
    // Copies the value out in whichever of these types the cell holds. The reference is fetched
    // anew on each call, so the second reading does not rest on a pointer taken before the item
    // reacted.
    auto read = [&](float& f, std::string& t, short& s) {
        CellValueRef ref;
        if (!GetValuePointer(ref, row, col)) return;
        if (float* p = ref.AsFloat()) f = *p;
        if (CStr* p = ref.AsText()) t = p->c_str();
        if (short* p = ref.AsShort()) s = *p;
        if (char* p = ref.AsChar()) s = *p;
    };
    float f0 = 0, f1 = 0;
    std::string t0, t1;
    short s0 = 0, s1 = 0;
    // Read before and after OnCellValueChanged, so the result says whether the item altered the
    // accepted value, not whether the user did. If 500 is stored and the item settles on 480,
    // changed is true; if it leaves 500, changed is false and ApplyNumberText writes the display
    // text itself.
    read(f0, t0, s0);
    // The item counts cells without headers and takes the column first: with one header row and
    // one header column, grid cell (3, 2) is passed as column 1, row 2.
    item->OnCellValueChanged(col - GetHeaderColCount(), row - GetHeaderRowCount(), flag ? 1 : 0, m_nGridId,
                             GetLinkedItemIndex(true, false), this);
    read(f1, t1, s1);
    bool changed;
    if (CUnitFormat::IsNumericUnit(unit)) changed = f0 != f1;
    else if (unit == 654) changed = t0 != t1;
    else changed = s0 != s1;

    if (IsMarkedCellColor(GetCellHighlight(m_nGridId, row, col)))
        SetCellHighlight(m_nGridId, row, col, row, col, gridbaseedit::kWhite, 0);
    // The flag must enclose the whole rebuild, because OnValidateCell relies on it to let
    // validations raised meanwhile pass.
    m_bRefreshing = true;
    RebuildGrid(false, true);
    m_bRefreshing = false;
    if (m_bSetModifiedOnEdit && m_pDoc) m_pDoc->SetModifiedFlag(true);
    // ClearInvalidMark refreshes the views itself when it removes a red mark, so the refresh here
    // is for a cell that had none. During a multi-cell entry it is left to the end of the entry.
    if (!ClearInvalidMark(row, col) && !m_bMultiEntry) {
        if (!list->NeedsUpdate(m_nGridId)) ResizeToContents();
        list->UpdateViews(nullptr);
    }
    return changed;
}

// ---------------------------------------------------------------- marks

uint32_t CGridBaseView::GetCellHighlight(int gridId, int row, int col) const {
    // Zero also stands for "no such view open" and "no list". ClearInvalidMark compares the result
    // with red, so in those cases it finds nothing to clear.
    if (!DocWindow().FindView(gridId, GetDocTemplateId(), -1)) return 0;
    CGridDataItemList* list = GetItemList();
    if (!list) return 0;
    // A highlight belongs to a cell without headers, to a linked item and to a dialog bar value,
    // so the same position on another linked item has its own colour.
    return list->GetHighlightColour(gridId, row - GetHeaderRowCount(), col - GetHeaderColCount(),
                                    GetLinkedItemIndex(true, false), GetDialogBarValue());
}

bool CGridBaseView::SetCellHighlight(int gridId, int row1, int col1, int row2, int col2, uint32_t colour,
                                     int argument) {
    DocView* open = DocWindow().FindView(gridId, GetDocTemplateId(), -1);
    CGridDataItemList* list = GetItemList();
    if (!open || !list) return false;
    // The header counts come from the open view of gridId, which may be another grid with
    // different headings than this one.
    const int hr = open->GetHeaderRowCount(), hc = open->GetHeaderColCount();
    list->HighlightCells(gridId, row1 - hr, col1 - hc, row2 - hr, col2 - hc, colour, argument,
                         GetLinkedItemIndex(true, false), GetDialogBarValue(), true);
    return true;
}

bool CGridBaseView::ClearInvalidMark(int row, int col) {
    if (row < GetHeaderRowCount() || col < GetHeaderColCount()) return false;
    // True is returned only when a red mark was found and removed; StoreCellValue takes that as a
    // sign that the views are already refreshed. Any other highlight is left as it is.
    if (GetCellHighlight(m_nGridId, row, col) != kColourRed) return false;
    SetCellHighlight(m_nGridId, row, col, row, col, gridbaseedit::kWhite, 0);
    // A negative result means that the grid has no primary id, and its own id then names the tree
    // item.
    const int primary = CDruxRegistry::GetPrimaryId(GetDocTemplateId(), m_nGridId);
    TheGridHost().RefreshTreeItemState(primary < 0 ? m_nGridId : primary);
    if (CGridDataItemList* list = GetItemList()) {
        list->SetNeedsUpdate(m_nGridId);
        list->UpdateViews(nullptr);
    }
    if (IsGridCtrlParentView()) SelectRecord(row);
    return true;
}

void CGridBaseView::MarkCellInvalid(int row, int col) {
    // The reason goes where the user looks: the status bar and the cell's
    // tooltip. A refusal the items decide names the item's own rule when it
    // has one.
    {
        std::string typed = IsCurrentCell(row, col) && m_bEditing && IsActiveCurrentCell() ? GetControlText()
                                                                                        : GetValueRowCol(row, col);
        StripLeadingApostrophe(typed);
        CMyUtil::TrimSpaces(typed);
        const std::string field = GetFieldHeaderText(row, col);
        const int unit = GetCellUnit(row, col);
        const bool number = CUnitFormat::IsNumericUnit(unit);
        // A numeric field says "not a number" only when the text itself failed. When the item
        // turned down a readable number, m_bRefusedByItem is set and the wording is "not
        // accepted". An empty entry is quoted as a pair of quotation marks.
        std::string text = FillPlaceholders(LoadStr(number && !m_bRefusedByItem ? gridbaseedit::kNotANumber
                                                                                 : gridbaseedit::kNotAccepted),
                                            {typed.empty() ? std::string("\"\"") : gridbaseedit::Quoted(typed), field});
        if (CGridDataItem* item = GetDataItem()) {
            const std::string rule = m_bRefusedByItem
                                         ? item->GetRefusalReason(col - GetHeaderColCount(), row - GetHeaderRowCount(),
                                                                  m_nGridId, GetLinkedItemIndex(true, false))
                                         : std::string();
            if (!rule.empty()) text += " " + rule;
        }
        // The stored value is quoted for numeric fields. StoreTypedValue puts the old value back
        // before it calls this method, so the sentence names the value that really stays.
        std::string kept;
        CellValueRef ref;
        if (number && IsLinkedViewReady() && GetValuePointer(ref, row, col))
            if (float* p = ref.AsFloat()) UnitConverter::FormatValue(*p, unit, kept, true, true, -1, true);
        if (!kept.empty()) text += " " + FillPlaceholders(LoadStr(gridbaseedit::kValueStays), {kept});
        text += " " + LoadStr(gridbaseedit::kHowToGoOn);
        m_refusalText = text;
        TheGridHost().SetStatusText(m_refusalText, 0);
    }
    const int primary = CDruxRegistry::GetPrimaryId(GetDocTemplateId(), m_nGridId);
    TheGridHost().SetTreeNodeState(primary < 0 ? m_nGridId : primary, gridbaseedit::kInvalidNodeState);
    if (CGridDataItemList* list = GetItemList()) {
        const int hr = GetHeaderRowCount(), hc = GetHeaderColCount();
        const int linked = GetLinkedItemIndex(true, false), bar = GetDialogBarValue();
        list->HighlightCells(m_nGridId, row - hr, col - hc, row - hr, col - hc, kColourRed, 0, linked, bar, true);
        list->ApplyHighlights(m_nGridId, linked, bar);
    }
    // Recorded before the current cell is moved, so that code run by the move already finds the
    // cell marked as refused.
    m_nInvalidRow = row;
    m_nInvalidCol = col;
    // The base method is called directly: this class's SetCurrentCell would show the cell's prompt
    // over the reason just written to the status bar.
    if (!IsCurrentCell(row, col)) CGridCore::SetCurrentCell(row, col, 0);
    if (IsCurrentCell(row, col)) {
        if (!IsActiveCurrentCell()) ActivateEditor();
        // The flags are set again so that the refused text counts as an unfinished entry: with
        // m_bEditing on and the editor active, GetCellText reads the user's correction from the
        // editor.
        SetModified(true);
        m_bEditing = true;
        NotifyEditor();
    }
    Window().Invalidate();
}

// ---------------------------------------------------------------- text conversion

std::string CGridBaseView::GetCellText(int row, int col) const {
    std::string text;
    // The editor counts only when all three conditions hold. Otherwise, as with a cell filled by a
    // block entry, the text already in the cell is taken.
    if (IsCurrentCell(row, col) && m_bEditing && IsActiveCurrentCell()) text = GetControlText();
    else text = GetValueRowCol(row, col);
    CMyUtil::TrimSpaces(text);
    return text;
}

bool CGridBaseView::ApplyCellText(int row, int col, bool noUndo, bool force) {
    const GridStyle style = GetStyleRowCol(row, col);
    const int unit = GetCellUnit(row, col);
    m_bEntryGivenUp = false;
    // A cell that takes no value reports success with nothing stored, so an entry over many cells
    // passes over it without marking it. With force set, the style is not asked.
    if (!force && (!style.IsEnabled() || (style.IsReadOnly() && unit != 656))) return true;
    // Set when the item's own check refuses the value, so that the reason
    // names the item's rule however often the cell is marked on the way.
    m_bRefusedByItem = false;
    bool ok;
    // The unit of the field alone chooses the conversion. The methods called return true for an
    // accepted or unchanged value and false for a refused one; a unit with no branch here is
    // refused outright.
    if (CUnitFormat::IsNumericUnit(unit)) {
        ok = ApplyNumberText(row, col, unit, noUndo);
    } else if (unit == 650 || unit == 734 || unit == 735) {
        ok = ApplyChoiceText(row, col, noUndo);
    } else if (unit == 654) {
        ok = ApplyPlainText(row, col, noUndo);
    } else if (unit == 656) {
        ok = ApplyYesNoText(row, col, noUndo);
    } else if (unit == 790) {
        ok = ApplyLocationText(row, col, noUndo);
    } else {
        MarkCellInvalid(row, col);
        return false;
    }
    // The one place where every accepted value ends the refused state: mark, position, reason and
    // flag go together, so that none of them outlives the others.
    if (ok) {
        ClearInvalidMark(row, col);
        m_nInvalidRow = m_nInvalidCol = -1;
        m_refusalText.clear();
        m_bRefusedByItem = false;
        return true;
    }
    // Some of the methods above have marked the cell already and others just return false; marking
    // here covers both. m_bRefusedByItem is reset only afterwards, because the marking reads it to
    // choose its words.
    MarkCellInvalid(row, col);
    m_bRefusedByItem = false;
    // A list's choice (chosen, pasted or repeated) that the frame refuses
    // leaves nothing to type on, and so does a text pasted onto a cell that
    // shows a choice as a picture: the cell shows its value again at once,
    // the grid is not left editing a cell without an editor (Undo stays at
    // hand), and the status bar says what was not taken and the item's
    // rule. (A box's refused tick is said where the box is clicked.)
    const int control = style.GetControl();
    const bool picture = control == kGridStaticControl && unit != 656;
    if ((control == kGridDropDownControl || picture) && HasInvalidCell() && m_nInvalidRow == row &&
        m_nInvalidCol == col) {
        std::string rule;
        if (CGridDataItem* item = GetDataItem())
            rule = item->GetRefusalReason(col - GetHeaderColCount(), row - GetHeaderRowCount(), m_nGridId,
                                          GetLinkedItemIndex(true, false));
        DropRefusedCell(rule);
        // The editor that had the focus is gone, so the keys go back to the grid window.
        Window().SetFocus();
    }
    return false;
}

// One stored value replaced by a typed one: the old value is remembered for
// the item's checks, and put back when the item refuses the new one.
template <class T>
bool CGridBaseView::StoreTypedValue(int row, int col, T* p, T value, bool noUndo, bool* changed) {
    CGridDataItem* item = GetDataItem();
    // An unchanged value makes no undo step and does not reach the item. *changed is not written
    // here, so the caller must have set it beforehand.
    if (*p == value) {
        ClearInvalidMark(row, col);
        return true;
    }
    const T old = *p;
    // The item keeps old floats apart from old indices; shorts, ints and single characters all go
    // in as an index.
    if constexpr (std::is_same_v<T, float>) item->SetOldValue(old);
    else item->SetOldIndex(old);
    *p = value;
    // The check is given only the cell's position, so the new value must already stand in the item
    // while the check runs. That is why it is written first and put back on refusal.
    if (item->IsCellValueValid(col - GetHeaderColCount(), row - GetHeaderRowCount(), m_nGridId,
                               GetLinkedItemIndex(true, false), this)) {
        const bool c = StoreCellValue(row, col, noUndo);
        if (changed) *changed = c;
        // The undo step is added after StoreCellValue, when the item has finished reacting to the
        // new value.
        if (!noUndo) AddCellUndo(row, col);
        return true;
    }
    *p = old;
    // Must come before MarkCellInvalid, which uses the flag to choose the wording and to ask the
    // item for its rule.
    m_bRefusedByItem = true;
    MarkCellInvalid(row, col);
    return false;
}

bool CGridBaseView::StoreFloat(int row, int col, float value, bool noUndo, bool* changed) {
    CGridDataItem* item = GetDataItem();
    CellValueRef ref;
    // A cell with no float behind it has nothing to store and counts as accepted, so no refusal is
    // shown for it. StoreShort and StoreYesNoByte answer in the same way for their types.
    if (!item || !GetValuePointer(ref, row, col) || !ref.AsFloat()) return true;
    return StoreTypedValue(row, col, ref.AsFloat(), value, noUndo, changed);
}

bool CGridBaseView::StoreShort(int row, int col, short value, bool noUndo, bool* changed) {
    CGridDataItem* item = GetDataItem();
    CellValueRef ref;
    if (!item || !GetValuePointer(ref, row, col) || !ref.AsShort()) return true;
    return StoreTypedValue(row, col, ref.AsShort(), value, noUndo, changed);
}

bool CGridBaseView::ApplyNumberText(int row, int col, int unit, bool noUndo) {
    if (!IsLinkedViewReady()) return false;
    std::string text = GetCellText(row, col);
    StripLeadingApostrophe(text);
    // Kept as the user typed it, because text goes through PrepareNumberText next; a refused entry
    // is shown again from this copy.
    const std::string typed = text;
    const CellErrorCallback onError = [this](int r, int c) { MarkCellInvalid(r, c); };
    if (!PrepareNumberText(text, unit, row, col, onError)) return false;
    double result = 0;
    if (!EvaluateExpression(text, result)) return false;
    float value = 0.0f;
    // The double result goes to float by way of nine-digit text, the same route a number takes
    // when it is written into a cell and read back.
    if (CMyUtil::ParseFloat(FormatC("%.9g", result), &value) == 0) return false;
    float rounded = 0.0f;
    if (!RoundCellNumber(row, col, value, rounded, 4, onError, 0)) return false;
    float base = rounded;
    // Rounding is done in the field's unit, before the conversion to the stored one. Where no
    // conversion is made, the rounded number is taken as it is.
    if (!UnitConverter::ToBase(unit, rounded, base)) base = rounded;

    const GridStyle style = GetStyleRowCol(row, col);
    const uint32_t textColour = style.textColour.value_or(0);
    const bool before = LockUpdate(true);
    // The read-only lock is lifted just for the write and then set back to its earlier state, not
    // simply switched on, so a caller that had it off still finds it off.
    const bool lockBefore = IsLockReadOnly();
    SetLockReadOnly(false);
    GridStyle write;
    // The converted number is put into the cell because StoreNumberFromCell takes its input from
    // there, not from an argument.
    write.value = gridbaseedit::FloatText(base);
    SetStyleRange(GridRange::Cells(row, col, row, col), write);
    SetLockReadOnly(lockBefore);

    bool changed = false;
    const bool stored = StoreNumberFromCell(row, col, noUndo, changed);
    GridStyle shown;
    // Three outcomes: a value stored as given is written in display form; a value the item altered
    // is left as the rebuild has drawn it; a refused one gets the typed text back for correction.
    if (stored && !changed) {
        std::string text2;
        // Units 691 and 692 get imperial text made from the number in the field's own unit. The
        // others are formatted from the stored value and carry a leading apostrophe, which is
        // stripped when the cell is read again.
        if (unit == 691 || unit == 692) {
            UnitConverter::ConvertToImperialText(unit, rounded, unit, text2, Units().GetPrecision(unit),
                                                 Units().GetFeetInchSeparator());
        } else {
            UnitConverter::FormatValue(base, unit, text2, false, true, -1, true);
            text2 = "'" + text2;
        }
        shown.value = text2;
    } else if (!stored) {
        shown.value = typed;
    }
    shown.textColour = textColour;
    SetLockReadOnly(false);
    SetStyleRange(GridRange::Cells(row, col, row, col), shown);
    SetLockReadOnly(lockBefore);
    LockUpdate(before);
    // Redraws only if the display was not locked on entry; otherwise that is left to whoever set
    // the lock.
    if (!before) Redraw();
    return stored;
}

// The second half of ApplyNumberText. It reads a number already in the stored unit, rounds it
// again and hands it to StoreFloat. changed is written only when a new value is stored.
bool CGridBaseView::StoreNumberFromCell(int row, int col, bool noUndo, bool& changed) {
    const std::string text = GetCellText(row, col);
    float value = 0.0f;
    if (CMyUtil::ParseFloat(text, &value) != 1) return false;
    float rounded = 0.0f;
    if (!RoundCellNumber(row, col, value, rounded, 4, [this](int r, int c) { MarkCellInvalid(r, c); }, 0))
        return false;
    CellValueRef ref;
    if (!GetValuePointer(ref, row, col) || !ref.AsFloat()) return true;
    // The cell shows the value in its unit while the item takes it: a
    // message the change brings up (a tendon's balance after a span's new
    // length) has the page behind it in the units in use, not the stored
    // millimetres.
    const int unit = GetCellUnit(row, col);
    std::string shown;
    if (UnitConverter::FormatValue(rounded, unit, shown, false, true, -1, true)) {
        if (unit != 691 && unit != 692) shown = "'" + shown;
    } else {
        // If the value cannot be formatted in its unit, the cell shows the plain stored number.
        shown = gridbaseedit::FloatText(rounded);
    }
    const bool lockBefore = IsLockReadOnly();
    SetLockReadOnly(false);
    SetValueRange(GridRange::Cells(row, col, row, col), shown);
    SetLockReadOnly(lockBefore);
    // What is stored is the rounded number itself, not the text just shown, so the display format
    // takes no digits away from it.
    return StoreFloat(row, col, rounded, noUndo, &changed);
}

bool CGridBaseView::ApplyChoiceText(int row, int col, bool noUndo) {
    if (!IsLinkedViewReady()) return false;
    const std::string text = GetCellText(row, col);
    short value = 0;
    if (CMyUtil::ParseShort(text, &value) != 1) return false;
    CellValueRef ref;
    // A choice is held as a short or as a 32-bit index, and is one the
    // cell's list offers (a number pasted into a list cell is no choice
    // of it unless the list has that key).
    if (!GetValuePointer(ref, row, col) || (!ref.AsShort() && !ref.AsInt()) || !IsChoiceOfCell(row, col, value)) {
        MarkCellInvalid(row, col);
        return false;
    }
    const bool lockBefore = IsLockReadOnly();
    SetLockReadOnly(false);
    SetValueRange(GridRange::Cells(row, col, row, col), FormatC("%d", value));
    SetLockReadOnly(lockBefore);
    // An int index is stored through the reference already at hand; a short goes through
    // StoreShort, which fetches its own.
    if (int* p = ref.AsInt()) return StoreTypedValue(row, col, p, static_cast<int>(value), noUndo, nullptr);
    return StoreShort(row, col, value, noUndo);
}

bool CGridBaseView::ApplyPlainText(int row, int col, bool noUndo) {
    if (!IsLinkedViewReady()) return false;
    std::string text = GetCellText(row, col);
    StripLeadingApostrophe(text);
    CGridDataItem* item = GetDataItem();
    CellValueRef ref;
    if (!item || !GetValuePointer(ref, row, col) || !ref.AsText()) return true;
    CStr* p = ref.AsText();
    if (text == p->c_str()) {
        ClearInvalidMark(row, col);
        return true;
    }
    // A copy by value, since the text it comes from is overwritten two lines below and must be
    // there to restore if the item refuses.
    const CStr old = *p;
    item->oldText = old;
    *p = text.c_str();
    if (item->IsCellValueValid(col - GetHeaderColCount(), row - GetHeaderRowCount(), m_nGridId,
                               GetLinkedItemIndex(true, false), this)) {
        StoreCellValue(row, col, noUndo);
        if (!noUndo) AddCellUndo(row, col);
        return true;
    }
    *p = old;
    MarkCellInvalid(row, col);
    return false;
}

bool CGridBaseView::ApplyYesNoText(int row, int col, bool noUndo) {
    if (!IsLinkedViewReady()) return false;
    // Only the two picture texts are taken, letter for letter. A typed "Y" matches neither, so
    // false is returned and ApplyCellText marks the cell.
    const std::string text = GetCellText(row, col);
    short mark;
    if (text == gridbaseedit::Bitmap(gridbaseedit::kYesBitmap)) mark = 'Y';
    else if (text == gridbaseedit::Bitmap(gridbaseedit::kNoBitmap)) mark = 'N';
    else return false;
    CellValueRef ref;
    // The mark is kept as the character 'Y' or 'N' whatever the width of the field, so in a short
    // or an int it is stored as the character's code.
    if (GetValuePointer(ref, row, col) && ref.AsChar()) return StoreYesNoByte(row, col, static_cast<char>(mark), noUndo);
    if (ref.AsInt()) return StoreTypedValue(row, col, ref.AsInt(), static_cast<int>(mark), noUndo, nullptr);
    return StoreShort(row, col, mark, noUndo);
}

bool CGridBaseView::StoreYesNoByte(int row, int col, char mark, bool noUndo) {
    CGridDataItem* item = GetDataItem();
    CellValueRef ref;
    if (!item || !GetValuePointer(ref, row, col) || !ref.AsChar()) return true;
    return StoreTypedValue(row, col, ref.AsChar(), mark, noUndo, nullptr);
}

bool CGridBaseView::ApplyLocationText(int row, int col, bool noUndo) {
    if (!IsLinkedViewReady()) return false;
    CGridDataItem* item = GetDataItem();
    if (!item) return false;
    // A location fills two neighbouring fields: the typed cell holds the index and the next field
    // the distance. For cell (3, 2) that is (3, 3) when each record is a row and (4, 2) when each
    // record is a column.
    const int compRow = m_bRecordPerRow ? row : row + 1;
    const int compCol = m_bRecordPerRow ? col + 1 : col;
    const int distanceUnit = GetCellUnit(compRow, compCol);
    int index = 0, parts = 0;
    float distance = 0.0f;
    if (!ParseColumnLocation(GetItemList(), GetCellText(row, col), distanceUnit, index, distance, parts))
        return false;
    CellValueRef indexRef, distanceRef;
    if (!GetValuePointer(indexRef, row, col) || !indexRef.AsShort() || !GetValuePointer(distanceRef, compRow, compCol) ||
        !distanceRef.AsFloat())
        return true;
    short* pIndex = indexRef.AsShort();
    float* pDistance = distanceRef.AsFloat();
    // With only one part typed, the column changes and the stored distance stays.
    if (parts == 1) distance = *pDistance;
    if (index == *pIndex && distance == *pDistance) {
        ClearInvalidMark(row, col);
        ClearInvalidMark(compRow, compCol);
        // Nothing to store, but the typed text may be written differently from the usual form, so
        // the grid is filled again from the stored values.
        FillGrid();
        return true;
    }
    const short oldIndex = *pIndex;
    const float oldDistance = *pDistance;
    // Both old values are handed over together, because one entry can change both and the item's
    // check may need either.
    item->SetOldValues(oldDistance, oldIndex);
    *pIndex = static_cast<short>(index);
    *pDistance = distance;
    // The item is asked about the distance cell when a distance was typed, otherwise about the
    // index cell. Both new values are in place by then, and a refusal puts both back.
    const int checkRow = parts == 2 ? compRow : row, checkCol = parts == 2 ? compCol : col;
    if (!item->IsCellValueValid(checkCol - GetHeaderColCount(), checkRow - GetHeaderRowCount(), m_nGridId,
                                GetLinkedItemIndex(true, false), this)) {
        *pIndex = oldIndex;
        *pDistance = oldDistance;
        MarkCellInvalid(row, col);
        return false;
    }
    if (parts == 2) {
        StoreCellValue(compRow, compCol, noUndo);
        // StoreCellValue clears only the marks of the cell it is given, here the distance cell, so
        // the typed cell's own highlight or red mark is removed separately.
        const uint32_t c = GetCellHighlight(m_nGridId, row, col);
        if (IsMarkedCellColor(c) || c == kColourRed) SetCellHighlight(m_nGridId, row, col, row, col, gridbaseedit::kWhite, 0);
    } else {
        StoreCellValue(row, col, noUndo);
    }
    // One undo step covers both values, so undoing never splits the pair.
    if (!noUndo) AddCellUndo(row, col);
    return true;
}

// Puts a number in from code instead of from typing. No unit is converted, so value must be in the
// item's stored unit. It passes the item's check like a typed one and adds an undo step.
bool CGridBaseView::SetCellNumber(int row, int col, float value) {
    const bool lockBefore = IsLockReadOnly();
    SetLockReadOnly(false);
    SetValueRange(GridRange::Cells(row, col, row, col), gridbaseedit::FloatText(value));
    SetLockReadOnly(lockBefore);
    return StoreFloat(row, col, value, false);
}

// Whether the list offers the value is not asked here, unlike in ApplyChoiceText, so the caller
// has to pass one of the list's keys.
bool CGridBaseView::SetCellChoice(int row, int col, short value) {
    const bool lockBefore = IsLockReadOnly();
    SetLockReadOnly(false);
    SetValueRange(GridRange::Cells(row, col, row, col), FormatC("%d", value));
    SetLockReadOnly(lockBefore);
    return StoreShort(row, col, value, false);
}

std::string CGridBaseView::GetLocationCellText(int row, int col) const {
    const int compRow = m_bRecordPerRow ? row : row + 1;
    const int compCol = m_bRecordPerRow ? col + 1 : col;
    CellValueRef indexRef, distanceRef;
    // If either half is missing, the cell's own text is returned, so the editor still has
    // something to start from.
    if (!GetValuePointer(indexRef, row, col) || !indexRef.AsShort() || !GetValuePointer(distanceRef, compRow, compCol) ||
        !distanceRef.AsFloat())
        return GetValueRowCol(row, col);
    std::string distance;
    UnitConverter::FormatValue(*distanceRef.AsFloat(), GetCellUnit(compRow, compCol), distance, false, true, -1, true);
    // The column's reference and the distance are joined by " ; ". OnStartEditing puts this into
    // the editor, and ParseColumnLocation reads it back when the entry is applied.
    return FormatC("%s ; %s", GetColumnGridReference(GetItemList(), *indexRef.AsShort()).c_str(), distance.c_str());
}

// ---------------------------------------------------------------- undo

std::string CGridBaseView::GetFieldHeaderText(int row, int col) const {
    // The heading is the first cell along the field: for cell (4, 2) it is (0, 2) when each record
    // is a row and (4, 0) when each record is a column. If the headings are pictures, their
    // tooltip supplies the name.
    const int index = m_bRecordPerRow ? col : row;
    const int hRow = m_bRecordPerRow ? 0 : index, hCol = m_bRecordPerRow ? index : 0;
    CGridDataItem* item = GetDataItem();
    const GridStyle header = GetStyleRowCol(hRow, hCol);
    if (item && item->HasGridBitmap(m_nGridId)) return header.GetAttribute(kAttrToolTip);
    return header.GetValue();
}

bool CGridBaseView::AddCellUndo(int row, int col) {
    // A multi-cell entry makes no step for each cell. Otherwise the label is the grid's title and
    // the field's heading with a colon between them.
    if (m_bMultiEntry) return false;
    TheGridHost().AddUndo(GetGridTitle() + ":" + GetFieldHeaderText(row, col), m_pDoc);
    return true;
}

void CGridBaseView::RecordUndo(int actionId, bool useTipText, const std::string& extraText) {
    if (m_bMultiEntry) return;
    const std::string action = useTipText ? CMyUtil::LoadTipText(actionId) : LoadStr(actionId);
    // The label reads "title:action", or "title:extra:action" when extraText is given.
    std::string label = GetGridTitle() + ":";
    if (!extraText.empty()) label += extraText + ":";
    label += action;
    TheGridHost().AddUndo(label, m_pDoc);
}

bool CGridBaseView::IsGeometryGrid(int gridId) const {
    // A negative id stands for this view's own grid; the two tests below follow the same rule.
    const int g = gridId < 0 ? m_nGridId : gridId;
    return (g >= 1 && g <= 8) || (g >= 92 && g <= 95);
}

bool CGridBaseView::IsPrestressGrid(int gridId) const {
    const int g = gridId < 0 ? m_nGridId : gridId;
    return g == 16 || g == 110 || g == 111 || g == 112;
}

bool CGridBaseView::IsUserReinforcementGrid(int gridId) const {
    return (gridId < 0 ? m_nGridId : gridId) == 611;
}

void CGridBaseView::ApplyFrameChanges() {
    if (GetDocTemplateId() != 229) return;
    auto* sets = dynamic_cast<FrameDataSets*>(GetItemList());
    if (!sets) return;
    // The user-defined zones of grid 611 come with the reinforcement data set.
    if (IsGeometryGrid()) sets->ApplyGeometryChanges();
    // The tendon edits of a block operation left their anchorage checks and
    // recalculations pending: work them off, then solve the profiles.
    if (IsPrestressGrid()) {
        // The changed tendons are brought up to date before the profiles are solved, so that the
        // solving sees their final state.
        sets->UpdateChangedTendons();
        sets->RecalculateStaleTendonProfiles();
    }
}

// ---------------------------------------------------------------- record selection and prompts

void CGridBaseView::SetSelectionTarget(int index, bool isRecordIndex, bool alsoCurrent) {
    // A record index counts from zero without headers, so with two header rows record 0 is row 2.
    // An index not marked as a record index is already a grid position. Only the fields are set;
    // nothing is painted.
    const int target = isRecordIndex ? index + (m_bRecordPerRow ? GetHeaderRowCount() : GetHeaderColCount()) : index;
    m_nSelectedRecord = target;
    if (alsoCurrent) m_nCurrentRecord = target;
}

void CGridBaseView::ShowCellPrompt(int row, int col) {
    // The flag holds for one call: it suppresses this prompt and is cleared for the next.
    if (m_bSkipPrompt) {
        m_bSkipPrompt = false;
        return;
    }
    GridHost& host = TheGridHost();
    // A page opened from a message keeps the message in the status bar.
    if (host.IsOpeningFromMessage()) return;
    if (m_nColPromptBase < 0 && m_nRowPromptBase < 0) {
        const std::string note = GetPageNote();
        host.SetStatusText(note.empty() ? LoadStr(gridbaseedit::kForHelpPrompt) : note, 0);
        return;
    }
    // A prompt's id is its base plus the grid position, headers included: base 100 and column 3
    // load 103. If both bases are set, the row's prompt comes second and is the one that stays.
    if (m_nColPromptBase >= 0) host.SetStatusText(CMyUtil::LoadPromptText(m_nColPromptBase + col), 0);
    if (m_nRowPromptBase >= 0) host.SetStatusText(CMyUtil::LoadPromptText(m_nRowPromptBase + row), 0);
}

void CGridBaseView::SelectRecord(int index) {
    if (!m_bRecordSelection) return;
    // The old record's paint goes before the range checks below, so an index out of range still
    // takes the paint away and leaves m_nSelectedRecord unchanged. The highlights are then put
    // back over the whitened cells.
    ClearRecordPaint(m_nSelectedRecord);
    RestoreHighlights(m_nGridId);
    int curRow = -1, curCol = -1;
    const bool hasCurrent = CGridCore::GetCurrentCell(curRow, curCol);
    const int hr = GetHeaderRowCount(), hc = GetHeaderColCount();
    if (m_bRecordPerRow) {
        if (index > LastRow() || index < 0) return;
        int col = hasCurrent ? curCol : hc;
        // While a cell is refused the current cell is not moved, so the user stays with the text
        // to be corrected; the record is painted all the same.
        if (index != curRow && !HasInvalidCell()) {
            // Switched off during the move, so that a SelectRecord call raised by it returns at
            // once instead of running inside this one.
            m_bRecordSelection = false;
            int r = index;
            SetCurrentCellOrFirstEditable(r, col);
            // A record chosen by its selected row number keeps the selection.
            if (!IsRowSelected(index)) ClearSelection();
            m_nCurrentRecord = index;
            m_bRecordSelection = true;
        }
        // Only enabled cells are painted; disabled ones keep their own background and so still
        // look different within the record.
        for (int k = hc; k < ColTotal(); ++k)
            if (GetStyleRowCol(index, k).IsEnabled()) {
                GridStyle s;
                s.interior = gridbaseedit::kPaleYellow;
                StoreStyleRowCol(index, k, s);
            }
    } else {
        if (index > LastCol() || index < 0) return;
        for (int r = hr; r < RowTotal(); ++r)
            if (GetStyleRowCol(r, index).IsEnabled()) {
                GridStyle s;
                s.interior = gridbaseedit::kPaleYellow;
                StoreStyleRowCol(r, index, s);
            }
    }
    Window().Invalidate();
    m_nPrevSelectedRecord = m_nSelectedRecord;
    m_nSelectedRecord = index;
}

void CGridBaseView::ClearRecordPaint(int index) {
    if (index < 0) return;
    const int hr = GetHeaderRowCount(), hc = GetHeaderColCount();
    auto clear = [this](int r, int c) {
        // Only cells still in the record's yellow turn white, so a cell that has since taken
        // another colour, such as the red of a refusal, keeps it.
        if (GetCellStyle(r, c).interior.value_or(0) != gridbaseedit::kPaleYellow) return;
        GridStyle s;
        s.interior = gridbaseedit::kWhite;
        StoreStyleRowCol(r, c, s);
    };
    if (m_bRecordPerRow) {
        // Indices that fall on a heading or past the end are ignored; the selected record may date
        // from before rows or columns were removed.
        if (index < hr || index > LastRow()) return;
        for (int k = hc; k < ColTotal(); ++k) clear(index, k);
    } else {
        if (index < hc || index > LastCol()) return;
        for (int r = hr; r < RowTotal(); ++r) clear(r, index);
    }
}

void CGridBaseView::GoToLastRow() {
    const int hr = GetHeaderRowCount(), hc = GetHeaderColCount();
    // With nothing below the headings there is no row to go to.
    if (m_nRowCount <= hr) return;
    int row = 0, col = 0;
    // The column is kept, so the user lands straight below; without a current cell the first data
    // column is used.
    if (!CGridCore::GetCurrentCell(row, col)) col = hc;
    SetCurrentCell(LastRow(), col, 10);
}

bool CGridBaseView::MoveToNextEditableColumn() {
    const int hr = GetHeaderRowCount(), hc = GetHeaderColCount();
    int row = hr, col = hc;
    CGridCore::GetCurrentCell(row, col);
    const int n = m_nColCount - hc;
    const int offset = col - hc;
    for (int a = 1; a < n - 1; ++a) {
        // Counts onward from the current column and wraps to the first data column after the last.
        // The second modulo keeps the index positive when the current cell is in a heading: with
        // one header column and five data columns, column 0 has offset -1, and the first step
        // gives column 1.
        const int k = hc + ((offset + a) % n + n) % n;
        if (IsColHidden(k)) continue;
        // Takes the topmost cell of the column that is enabled and not read-only; a column with
        // none is passed over.
        for (int r = hr; r < RowTotal(); ++r) {
            const GridStyle s = GetStyleRowCol(r, k);
            if (!s.IsEnabled() || s.IsReadOnly()) continue;
            SetCurrentCell(r, k, 10);
            if (IsGridParentView()) {
                m_nCurrentRecord = -1;
                int e = k;
                // Steps past cells of unit 656, wrapping at the right edge, to find the column
                // reported to OnCellMoved. The guard and the check for k end the loop when the
                // whole row is of that unit.
                for (int guard = 0; guard < n && GetCellUnit(r, e) == 656; ++guard) {
                    e = e + 1 >= ColTotal() ? hc : e + 1;
                    if (e == k) break;
                }
                OnCellMoved(r, e);
                // Set a second time because OnCellMoved was given column e, while the current cell
                // is to be in column k.
                SetCurrentCell(r, k, 10);
            }
            return true;
        }
    }
    return false;
}
