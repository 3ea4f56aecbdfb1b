// The grid view base: the unit of one field changed from the unit menu,
// what each cell shows when it is drawn, the record count in a tab caption,
// suspending the drawing of a view and its related views, and the
// selection queries and header-text operations of the derived views.
#include <algorithm>

#include "document/DruxRegistry.h"
#include "document/GridDataItemList.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitConverter.h"
#include "grid/CellText.h"
#include "grid/GridBaseView.h"
#include "platform/Text.h"

namespace gridbaseunits {
// The namespace keeps these two constants local by name. kWhite is the background of a body cell
// whose style sets none, and kInternalLength is the unit code handed to the converter as the
// source unit of every stored value.
constexpr uint32_t kWhite = 0x00FFFFFFu;
constexpr int kInternalLength = 694;
}  // namespace gridbaseunits

// ---------------------------------------------------------------- column units

void CGridBaseView::ChangeFieldUnit(int unit) {
    int row = 0, col = 0;
    // The field is taken from the current cell, so without one the command does nothing and no
    // lock is taken.
    if (!CGridCore::GetCurrentCell(row, col)) return;
    const int hr = GetHeaderRowCount(), hc = GetHeaderColCount();
    const bool before = LockUpdate(true);
    if (m_bRecordPerRow) {
        // The label goes into the last header row of the field's column. With two header rows and
        // the current cell at row 7, column 3, it is written at (1, 3) and rows 2 onward are
        // redisplayed. The unit has to be set before the loop, because RedisplayCellInUnit is
        // given no unit and asks GetCellUnit for it.
        SetFieldUnit(hr - 1, col, unit);
        for (int r = hr; r < RowTotal(); ++r) RedisplayCellInUnit(r, col);
    } else {
        // With records in columns a field is a row, so the label sits in the last header column
        // and the loop runs across the records.
        SetFieldUnit(row, hc - 1, unit);
        for (int c = hc; c < ColTotal(); ++c) RedisplayCellInUnit(row, c);
    }
    // The earlier lock state is put back rather than simply cleared. If a caller had already
    // locked the grid, it stays locked and the redraw is left to that caller.
    LockUpdate(before);
    if (!before) Redraw();
    RedrawBitmapRow(true);
    Window().Invalidate();
}

// Rewrites only what the cell shows: the stored float is read, converted from the internal unit
// and put in the cell's style, and nothing is written back to the data item. Repeated unit changes
// therefore add no rounding to the stored value.
void CGridBaseView::RedisplayCellInUnit(int row, int col) {
    const int unit = GetCellUnit(row, col);
    // Cells in state 2 keep what they show, and the next test also leaves out cells without a
    // value pointer or whose value is not a float.
    if (CellState(row, col) == 2) return;
    CellValueRef ref;
    if (!GetValuePointer(ref, row, col) || !ref.AsFloat()) return;
    const float stored = *ref.AsFloat();
    const int precision = Units().GetPrecision(unit);
    GridStyle s;
    // Units 691 and 692 are shown as composed text with the user's separator, so they cannot go
    // through the single-number path below.
    if (unit == 691 || unit == 692) {
        std::string text;
        UnitConverter::ConvertToImperialText(gridbaseunits::kInternalLength, stored, unit, text, precision,
                                             Units().GetFeetInchSeparator());
        s.value = text;
    } else {
        float shown = 0.0f;
        // A failed conversion leaves the cell's old text in place instead of storing the initial
        // 0.
        if (!UnitConverter::Convert(gridbaseunits::kInternalLength, stored, unit, shown)) return;
        CMyUtil::RoundToDecimals(shown, &shown, precision, 0);
        // %g drops trailing zeros, so 12.50 shows as 12.5. It also keeps at most six significant
        // digits, whatever precision was used for the rounding before it.
        s.value = FormatC("%g", static_cast<double>(shown));
    }
    StoreStyleRowCol(row, col, s);
}

// ---------------------------------------------------------------- drawing

GridCellPaint CGridBaseView::DescribeCell(int row, int col, bool printing, bool withReason) const {
    GridCellPaint p;
    const GridStyle style = GetStyleRowCol(row, col);
    const int hr = GetHeaderRowCount(), hc = GetHeaderColCount();
    CGridDataItem* item = GetDataItem();
    p.header = row < hr || col < hc;
    // A colour set in the style wins; the button face or white is used only when the style leaves
    // the interior unset.
    p.interior = style.interior.value_or(p.header ? kGridButtonFace : gridbaseunits::kWhite);
    p.textColour = style.textColour.value_or(kGridButtonText);
    p.hAlign = style.hAlign.value_or(kAlignRight);
    p.vAlign = style.vAlign.value_or(kAlignBottom);
    p.enabled = style.IsEnabled();
    p.readOnly = style.IsReadOnly();
    p.bold = style.bold.value_or(false);
    p.selected = IsCellInSelection(row, col);
    p.current = IsCurrentCell(row, col);
    // A header names its column (or row) in full; a refused cell says why.
    if (p.header) {
        p.tip = style.GetAttribute(kAttrToolTip);
        // A tool tip set on the header comes first, and its own text is the fallback. A picture
        // reference is not readable text, so it is never used as the tip.
        if (p.tip.empty() && !CMyUtil::IsBmpReference(style.GetValue())) {
            p.tip = style.GetValue();
            StripLeadingApostrophe(p.tip);
        }
    } else if (row == m_nInvalidRow && col == m_nInvalidCol) {
        // This test comes before the disabled one, so the reason for the refusal is what the
        // refused cell says even if it is also read-only.
        p.tip = m_refusalText;
    } else if ((!p.enabled || p.readOnly) && item && withReason) {
        // A greyed cell, or one that shows a value it does not take, says
        // why it takes no value.
        p.tip = item->GetDisabledReason(col - hc, row - hr, m_nGridId, GetLinkedItemIndex(true, false));
    }
    // The strip case returns before the unit and bitmap cases, so it wins in row 0. Column 0 is
    // left out, and the strip index counts from column 1: column 3 draws image 2.
    if (row == 0 && col >= 1 && item && item->HasGridBitmap(m_nGridId)) {
        p.kind = GridCellPaint::kHeaderStrip;
        p.image = item->GetGridBitmapId(m_nGridId);
        p.text = FormatC("%d", col - 1);  // the image's index in the strip
        // The picture's column is named by the title under it.
        if (p.tip.empty() && GetHeaderRowCount() > 1) {
            p.tip = GetValueRowCol(1, col);
            StripLeadingApostrophe(p.tip);
            // A unit shown as a picture names nothing.
            if (CMyUtil::IsBmpReference(p.tip)) p.tip.clear();
        }
        return p;
    }
    const bool unitCell = m_bRecordPerRow ? (row == hr - 1 && col >= hc) : (col == hc - 1 && row >= hr);
    // On paper a unit cell is not drawn as a picture. It falls through to the text handling at the
    // end, as do the bitmap references tested below.
    if (unitCell && !printing) {
        p.kind = GridCellPaint::kUnitLabel;
        p.interior = kGridButtonFace;
        p.image = GetFieldUnitBitmap(m_bRecordPerRow ? col : row);
        return p;
    }
    const std::string value = style.GetValue();
    if (!printing && CMyUtil::IsBmpReference(value)) {
        p.kind = GridCellPaint::kBitmap;
        p.image = CMyUtil::GetBmpReferenceId(value);
        // Behind a picture the default is white even in a header cell, replacing the button face
        // chosen earlier, unless the style sets a colour.
        p.interior = style.interior.value_or(gridbaseunits::kWhite);
        return p;
    }
    if (style.GetControl() == kGridDropDownControl) {
        p.dropDown = true;
        // The lookup is a non-const method while this one is const, hence the cast. It returns the
        // label to show for the choice, not the raw value held in the style.
        p.text = const_cast<CGridBaseView*>(this)->GetDropDownDisplayText(row, col, -1);
        // A choice shown by its picture (a tendon profile, an anchorage)
        // draws that picture beside the list's button.
        if (!printing && CMyUtil::IsBmpReference(p.text)) {
            p.kind = GridCellPaint::kBitmap;
            p.image = CMyUtil::GetBmpReferenceId(p.text);
            // The text was only a reference to the picture, so it is cleared and only the bitmap
            // remains to be drawn; dropDown stays set.
            p.text.clear();
        }
    } else {
        p.text = value;
        StripLeadingApostrophe(p.text);
    }
    return p;
}

// ---------------------------------------------------------------- tab captions

void CGridBaseView::SetTabCount(int count) {
    // The count is kept as a suffix after a colon. "Loads" with count 3 becomes "Loads: 3", a
    // later count of 5 gives "Loads: 5", and a count of 0 takes the suffix off again.
    std::string name = Window().GetTabName();
    if (name.empty()) return;
    std::vector<std::string> parts;
    CMyUtil::SplitString(parts, name, ":");
    const short n = static_cast<short>(count);
    if (parts.size() == 2) {
        std::string second = parts[1];
        CMyUtil::TrimSpaces(second);
        short v = 0;
        // A second part that is empty or not a number belongs to the name itself, so a caption
        // such as "Loads: Case A" is left unchanged.
        if (second.empty() || CMyUtil::ParseShort(second, &v) != 1) return;
        name = n != 0 ? parts[0] + ": " + FormatC("%d", n) : parts[0];
    } else if (parts.size() == 1 && n != 0) {
        // A name without a suffix gets one only for a nonzero count. A zero count, or a name with
        // more than one colon, falls to the return below.
        name += ": " + FormatC("%d", n);
    } else {
        return;
    }
    Window().SetTabName(name);
}

// ---------------------------------------------------------------- drawing suspension

void CGridBaseView::SuspendDrawing(bool suspend, bool alsoRelated) {
    // The flag is set before the window is invalidated, so the repaint that follows a resume
    // already finds drawing allowed.
    m_bDrawingSuspended = suspend;
    if (!suspend && Window().IsVisible()) Window().Invalidate();
    if (!alsoRelated) return;
    const int kind = GetDocTemplateId();
    int key;
    if (CGridBaseView* linked = FindLinkedView()) {
        linked->m_bDrawingSuspended = suspend;
        // The related views are looked up from one key: the linked view's grid id if there is such
        // a view, otherwise the registered primary id of this grid.
        key = linked->GetGridId();
    } else {
        key = CDruxRegistry::GetPrimaryId(kind, m_nGridId);
    }
    std::vector<int> ids;
    CDruxRegistry::GetSiblingViewIds(kind, key, ids);
    // The key is added to the sibling ids so that the view it names is handled by the same loop.
    ids.push_back(key);
    for (int id : ids) {
        auto* view = dynamic_cast<CGridBaseView*>(DocWindow().FindView(id, kind, -1));
        // Views that are not open, are not grid views or already have the wanted state are passed
        // over, so a repeated call causes no further repaint of them.
        if (!view || view->m_bDrawingSuspended == suspend) continue;
        view->m_bDrawingSuspended = suspend;
        if (view->Window().IsVisible()) view->Window().Invalidate();
    }
}

// ---------------------------------------------------------------- selection queries

int CGridBaseView::GetSelectedRows(std::vector<int>& rows, bool absolute) const {
    rows.clear();
    const int hr = GetHeaderRowCount();
    for (const GridRange& r : GetRowRanges()) {
        // A range that ends inside the header rows holds no record and is skipped. With two header
        // rows, grid row 5 is returned as 5 when absolute and as 3 otherwise.
        if (r.bottom < hr) continue;
        for (int row = r.top; row <= r.bottom; ++row) rows.push_back(absolute ? row : row - hr);
    }
    return static_cast<int>(rows.size());
}

// Two negative results tell the failures apart: -1 means no row is selected, -2 that several are.
// Callers must test for a negative value before using the result as an index.
int CGridBaseView::GetSingleSelectedRow(bool absolute) const {
    std::vector<int> rows;
    const int n = GetSelectedRows(rows, absolute);
    if (n == 0) return -1;
    return n == 1 ? rows.front() : -2;
}

// One selected row takes precedence. With none or several selected, the row of the current cell
// decides; without a current cell the result is -1, and a current cell in the header also gives a
// negative number.
int CGridBaseView::GetSelectedOrCurrentRecord() const {
    const int single = GetSingleSelectedRow(false);
    if (single >= 0) return single;
    int row = 0, col = 0;
    if (!CGridCore::GetCurrentCell(row, col)) return -1;
    return row - GetHeaderRowCount();
}

bool CGridBaseView::HasSelectedRows() const {
    std::vector<int> rows;
    return GetSelectedRows(rows, false) > 0;
}

bool CGridBaseView::IsCurrentRowSelected() const {
    int row = 0, col = 0;
    // While a refused cell is pending no row counts as selected here, whatever the selection
    // ranges hold.
    if (HasInvalidCell() || !CGridCore::GetCurrentCell(row, col)) return false;
    if (row < GetHeaderRowCount() || row >= m_nRowCount) return false;
    for (const GridRange& r : GetRowRanges())
        if (row >= r.top && row <= r.bottom) return true;
    return false;
}

// The row is a grid row, header rows included, and is compared with both ends of each range
// inclusively.
bool CGridBaseView::IsRowSelected(int row) const {
    for (const GridRange& r : GetRowRanges())
        if (row >= r.top && row <= r.bottom) return true;
    return false;
}

bool CGridBaseView::IsColSelected(int col) const {
    for (const GridRange& r : GetColRanges())
        if (col >= r.left && col <= r.right) return true;
    return false;
}

// Tries the wanted cell first, then the first visible, enabled and writable field of the same
// record. The row and column passed in are changed only when such a fallback cell was taken, so
// the caller can read back where the current cell went.
bool CGridBaseView::SetCurrentCellOrFirstEditable(int& row, int& col) {
    // Set for the whole search, since several cells may be tried, and cleared on the single way
    // out.
    m_bSkipPrompt = true;
    bool done = false;
    if (SetCurrentCell(row, col, 10)) {
        done = true;
    } else if (m_bRecordPerRow) {
        for (int k = GetHeaderColCount(); k < ColTotal() && !done; ++k) {
            const GridStyle s = GetStyleRowCol(row, k);
            if (IsColHidden(k) || !s.IsEnabled() || s.IsReadOnly()) continue;
            if (SetCurrentCell(row, k, 10)) {
                col = k;
                done = true;
            }
        }
    } else {
        // With records in columns the fields run down the rows, so the search keeps the column and
        // walks the rows.
        for (int r = GetHeaderRowCount(); r < RowTotal() && !done; ++r) {
            const GridStyle s = GetStyleRowCol(r, col);
            if (IsRowHidden(r) || !s.IsEnabled() || s.IsReadOnly()) continue;
            if (SetCurrentCell(r, col, 10)) {
                row = r;
                done = true;
            }
        }
    }
    m_bSkipPrompt = false;
    return done;
}

// ---------------------------------------------------------------- header texts

void CGridBaseView::SetHeaderText(int row, int col, const std::string& text) {
    GridStyle s;
    s.value = text;
    const bool lockBefore = IsLockReadOnly();
    // The read-only lock is lifted for this one write and then put back as it was, so a caller
    // that had already lifted it does not find it on again.
    SetLockReadOnly(false);
    SetStyleRange(GridRange::Cells(row, col, row, col), s);
    SetLockReadOnly(lockBefore);
    // Row 0 is mirrored in the wrapped header texts, so both copies of a column title must change
    // together.
    if (row == 0) m_headerTexts.SetText(col, text);
}

void CGridBaseView::SetRowTexts(int row, const std::vector<std::string>& texts) {
    const bool before = LockUpdate(true);
    // The shorter of the list and the grid sets the end: surplus texts are dropped, and cells
    // beyond the last text keep what they had.
    for (int i = 0; i < static_cast<int>(texts.size()) && i < ColTotal(); ++i) {
        GridStyle s;
        s.value = texts[static_cast<size_t>(i)];
        StoreStyleRowCol(row, i, s);
        if (row == 0) m_headerTexts.SetText(i, texts[static_cast<size_t>(i)]);
    }
    LockUpdate(before);
    if (!before) Redraw();
}

void CGridBaseView::SetColumnTexts(int col, const std::vector<std::string>& texts) {
    const bool before = LockUpdate(true);
    for (int i = 0; i < static_cast<int>(texts.size()) && i < RowTotal(); ++i) {
        GridStyle s;
        s.value = texts[static_cast<size_t>(i)];
        StoreStyleRowCol(i, col, s);
    }
    LockUpdate(before);
    if (!before) Redraw();
}
