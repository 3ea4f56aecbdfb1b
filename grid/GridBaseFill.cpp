// The grid view base: building the grid's shape from the data item, filling
// every cell by the unit of its field, the unit labels and titles, the
// drop-down cells, and sizing columns and rows to what they show.
#include <algorithm>
#include <cmath>

#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"
#include "foundation/CStr.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "grid/CellText.h"
#include "grid/DropDownList.h"
#include "grid/GridBaseView.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace gridbasefill {

// Colours keep red in the low byte and blue in the high one, so 0x00FF0000 is blue and 0x000000FF
// is red.
constexpr uint32_t kWhite = 0x00FFFFFFu;
constexpr uint32_t kBlue = 0x00FF0000u;  // RGB(0, 0, 255)
constexpr int kYesBitmap = 273;
constexpr int kNoBitmap = 274;
constexpr int kHeaderStripHeight = 40;
constexpr int kPictureCellWidth = 38;
constexpr int kPictureChoiceWidth = 36;
// The room a unit label's picture keeps either side of its text.
constexpr int kUnitLabelPad = 4;
constexpr int kEmptyColumnWidth = 36;
constexpr int kMaxCellText = 128;
constexpr int kConcreteGrid = 26;
constexpr int kUserReinforcementGrid = 611;
// A number that is not one (a damaged file holds it) is shown as what it
// is, in red, never as the 0 its formatting would make of it: Check Logic
// names its cell and Calculate refuses it until a number is typed.
constexpr int kStrNotANumber = 79165;  // "Not a number"
constexpr int kStrInfinite = 79166;    // "Infinite"
constexpr uint32_t kNotANumberText = 0x000000FFu;  // RGB(255, 0, 0)

// A picture is held in a cell as plain text: id 273 becomes "#BMP(273)". FitColumnWidths tells
// such cells from text by this form.
std::string BitmapText(int id) { return FormatC("%s%d%s", "#BMP(", id, ")"); }

// The text a choice list shows for a value: the line keyed by it, its
// column textColumn; empty when no line has the key.
std::string ChoiceLabel(const std::string& choices, const std::string& value, int textColumn) {
    std::vector<std::string> lines;
    CMyUtil::SplitString(lines, choices, "\n");
    // The tab belongs to the search key, so the value "1" does not match a line that starts with
    // "12". With the line "2\tSteel" and textColumn 1, the value "2" gives "Steel".
    const std::string key = value + "\t";
    for (const std::string& line : lines) {
        if (line.compare(0, key.size(), key) != 0) continue;
        std::vector<std::string> fields;
        CMyUtil::SplitString(fields, line, "\t");
        // Columns count from 0, the key being column 0. A column outside the line gives an empty
        // text, the same answer as for an unknown key.
        return textColumn >= 0 && textColumn < static_cast<int>(fields.size())
                   ? fields[static_cast<size_t>(textColumn)]
                   : std::string();
    }
    return std::string();
}

// Whether a keyed choice list ("<key>\t<label>..." lines, a title line
// aside) holds the key; a list without keys takes any value.
bool ChoiceListTakes(const std::string& choices, int value) {
    // The list "1\tA\n2\tB" takes 2 and refuses 3, while "A\nB" has no keys and takes any number.
    // An empty list therefore takes any value too.
    std::vector<std::string> lines;
    CMyUtil::SplitString(lines, choices, "\n");
    bool keyed = false;
    for (const std::string& line : lines) {
        const size_t tab = line.find('\t');
        if (tab == 0 || tab == std::string::npos) continue;
        short key = 0;
        if (CMyUtil::ParseShort(line.substr(0, tab), &key) != 1) continue;
        if (key == value) return true;
        // Set after a line with a numeric key has failed to match, so a title line cannot by
        // itself make the list refuse values.
        keyed = true;
    }
    return !keyed;
}

// The header font's measures of the view's window, for the wrapped titles.
class HeaderMeasure : public TextExtentSource {
public:
    // Holds a reference to the window, so the measure must not outlive it; ResizeToContents keeps
    // it as a local. The true passed in the three measures asks for the header font, where cell
    // text is measured with false.
    explicit HeaderMeasure(GridViewWindow& w) : w_(w) {}
    int TextWidth(const std::string& text) override { return w_.TextWidth(text, true); }
    int LineHeight() override { return w_.TextHeight(true); }
    int WrappedHeight(const std::string& text, int width) override { return w_.WrappedTextHeight(text, width, true); }

private:
    GridViewWindow& w_;
};

}  // namespace gridbasefill

// ---------------------------------------------------------------- one-time set-up

void CGridBaseView::OnInitialUpdate() {
    // RebuildGrid and SetupCellControl return early while this is false.
    m_bInitialised = true;
    GridStyle standard;
    standard.hAlign = kAlignRight;
    standard.vAlign = kAlignBottom;
    standard.maxLength = gridbasefill::kMaxCellText;
    ChangeStandardStyle(standard);
    GridStyle header;
    header.bold = false;
    ChangeColHeaderStyle(header);
    SetMultipleSelection(true);
    // The lock's former state is kept and put back, here and in the other methods. Calls can then
    // nest: an inner one finds the lock already on and leaves the redraw to the outermost.
    const bool before = LockUpdate(true);
    // The item is bound here because SetupGrid is called with rebind false and reads the item for
    // its layout and states.
    BindDataItem();
    SetupGrid(false, true);
    CGridDataItem* item = GetDataItem();
    // Cell (1, 0) becomes an empty blue read-only cell in a grid with a heading picture. This
    // follows SetupGrid, which sets the row count tested here.
    if (item && item->HasGridBitmap(m_nGridId) && RowTotal() > 1) {
        GridStyle blue;
        blue.interior = gridbasefill::kBlue;
        blue.value = std::string();
        blue.readOnly = true;
        StoreStyleRowCol(1, 0, blue);
    }
    ApplyHeaderFont();
    ApplyCellFont();
    LockUpdate(before);
    if (!before) Redraw();
    if (item && item->HasGridBitmap(m_nGridId)) SetHeaderToolTips(0, item->GetGridCornerTitleId(m_nGridId), 0);
    // Titles run over RowTotal and ColTotal, so they need the shape SetupGrid has made. The data
    // values are not written here; FillGrid does that.
    SetRowTitles();
    SetColumnTitles();
}

// Does the whole job in order: the shape first, then the values, as FillGrid walks the rows and
// columns that SetupGrid has set. A call while drawing is suspended, or before the first update,
// is dropped and not kept for later.
void CGridBaseView::RebuildGrid(bool rebind, bool clearHighlights) {
    if (m_bDrawingSuspended || !m_bInitialised) return;
    m_headerTexts.Reset();
    SetupGrid(rebind, clearHighlights);
    FillGrid();
}

// Takes layout and counts from the item, then sizes the grid, applies the cell states, picks a
// current cell and writes the unit labels. With rebind false, clearHighlights has no effect.
void CGridBaseView::SetupGrid(bool rebind, bool clearHighlights) {
    if (rebind) {
        BindDataItem();
        if (clearHighlights)
            if (CGridDataItemList* list = GetItemList()) list->ClearHighlights(m_nGridId);
    }
    CGridDataItem* item = GetDataItem();
    // With no item the grid counts as one record per row. The flag decides whether a field is a
    // column or a row in nearly all the loops below, so it must be set before them.
    m_bRecordPerRow = item ? item->IsRecordPerRow(m_nGridId) : true;
    UpdateCounts();
    m_headerTexts.SetCount(m_nColCount);
    const int fields = m_bRecordPerRow ? m_nColCount : m_nRowCount;
    // Growing the list keeps the pictures already noted and gives new fields 0, which stands for
    // no picture.
    m_unitBitmaps.resize(static_cast<size_t>(std::max(fields, 0)), 0);

    const bool before = LockUpdate(true);
    // m_nRowCount includes row 0 but the grid is told the count without it: 5 gives SetRowCount(4)
    // and rows 0 to 4. The columns work alike, and an empty item gives 0 rather than -1.
    SetRowCount(std::max(m_nRowCount - 1, 0));
    SetColCount(std::max(m_nColCount - 1, 0));
    GridStyle left;
    left.hAlign = kAlignLeft;
    if (RowTotal() > 1) SetStyleRange(GridRange::Cells(1, 0, LastRow(), 0), left);
    // Must come before the unit labels: a cell in state 2 has its value emptied, and the cells
    // checked include the line that holds the labels.
    ApplyCellStates();
    // An existing current cell is left alone, so a rebuild does not move the user. Otherwise the
    // first data cell is taken, or a cell in the last row when there are no data rows or columns.
    if (!HasCurrentCell()) {
        const int hr = GetHeaderRowCount(), hc = GetHeaderColCount();
        const bool rows = m_nRowCount > hr, cols = m_nColCount > hc;
        if (rows && cols) {
            int unit = GetCellUnit(hr, hc);
            // Unit 734 is a read-only picture, so the start moves one column to the right, to a
            // cell that may take input.
            SetCurrentCell(hr, unit == 734 ? hc + 1 : hc, 10);
        } else if (cols) {
            SetCurrentCell(LastRow(), hc, 10);
        } else {
            SetCurrentCell(LastRow(), LastCol(), 10);
        }
    }
    UpdateUnitLabels();
    LockUpdate(before);
    if (!before) {
        Redraw();
        RedrawBitmapRow(true);
    }
}

int CGridBaseView::CellState(int row, int col) const {
    if (!GetDataItem()) return 0;
    return CellState(row, col, GetLinkedItemIndex(true, false));
}

// The states are 0 for a normal cell, 1 for grey read-only text and 2 for a disabled, blank cell.
// The item counts from the first data cell and takes the column first: with two header rows and
// one header column, grid cell (3, 1) is field 0 of record 1, and header cells give negative
// numbers.
int CGridBaseView::CellState(int row, int col, int linked) const {
    CGridDataItem* item = GetDataItem();
    if (!item) return 0;
    return item->GetCellState(col - GetHeaderColCount(), row - GetHeaderRowCount(), m_nGridId, linked,
                              const_cast<CGridBaseView*>(this));
}

// Hides the fields the item has switched off and gives the other cells the colours and read-only
// flags of their state. It does not bring back the value of a cell that leaves state 2; FillGrid
// writes that.
void CGridBaseView::ApplyCellStates() {
    CGridDataItem* item = GetDataItem();
    if (!item) return;
    const int hr = GetHeaderRowCount(), hc = GetHeaderColCount();
    const int linked = GetLinkedItemIndex(true, false);
    const bool before = LockUpdate(true);
    // Starts one column before the data, as the row loop starts one row before it, to reach the
    // line of unit labels beside the fields.
    for (int k = std::max(hc - 1, 0); k < ColTotal(); ++k) {
        if (m_bRecordPerRow) {
            const bool enabled = item->IsFieldEnabled(k - hc, m_nGridId, linked, this);
            HideCols(k, k, !enabled);
            // A hidden column is not styled at all; its cells get their state on the next call
            // after the field is enabled again.
            if (!enabled) continue;
        }
        for (int r = std::max(hr - 1, 0); r < RowTotal(); ++r) {
            // With fields as rows, each row is shown or hidden once, during the first column's
            // pass. The later columns rely on IsRowHidden, so that pass must come first.
            if (!m_bRecordPerRow && k == std::max(hc - 1, 0)) {
                const bool enabled = item->IsFieldEnabled(r - hr, m_nGridId, linked, this);
                HideRows(r, r, !enabled);
            }
            if (!m_bRecordPerRow && IsRowHidden(r)) continue;
            const int state = item->GetCellState(k - hc, r - hr, m_nGridId, linked, this);
            GridStyle s;
            // State 2 is applied to the header line as well as to data cells, while the other
            // states touch data cells alone.
            if (state == 2) {
                s.value = std::string();
                s.interior = kGridButtonFace;
                s.enabled = false;
                s.readOnly = true;
                StoreStyleRowCol(r, k, s);
            } else if (r >= hr && k >= hc) {
                s.interior = gridbasefill::kWhite;
                s.enabled = true;
                if (state == 1) {
                    s.textColour = kGridGrayText;
                    s.readOnly = true;
                } else {
                    // The plain colour and the cleared read-only flag are written out in full, so
                    // a cell coming back from state 1 or 2 loses its grey look and takes input
                    // again.
                    s.textColour = kGridButtonText;
                    s.readOnly = false;
                }
                StoreStyleRowCol(r, k, s);
            }
            // The unit line is the last header row above the data, or the last header column when
            // fields are rows. With two header rows it is row 1.
            const bool unitRow = m_bRecordPerRow ? (r == hr - 1 && k >= hc) : (k == hc - 1 && r >= hr);
            if (unitRow) {
                GridStyle face;
                face.interior = kGridButtonFace;
                StoreStyleRowCol(r, k, face);
            }
        }
    }
    // A field that went (the drop panels' simple view hides the detail's
    // columns) takes the current cell with it to one on screen.
    MoveCurrentCellIntoView();
    LockUpdate(before);
    if (!before) Redraw();
}

// ---------------------------------------------------------------- filling

bool CGridBaseView::GetValuePointer(CellValueRef& ref, int row, int col) const {
    if (!GetDataItem()) return false;
    return GetValuePointer(ref, row, col, GetLinkedItemIndex(true, false));
}

// Gives access to the item's value for a grid cell after taking off the header rows and columns.
// False means there is no item or no value there, and callers then leave the cell as it is.
bool CGridBaseView::GetValuePointer(CellValueRef& ref, int row, int col, int linked) const {
    CGridDataItem* item = GetDataItem();
    if (!item) return false;
    return item->GetCellValuePointer(ref, col - GetHeaderColCount(), row - GetHeaderRowCount(), m_nGridId, linked,
                                     const_cast<CGridBaseView*>(this));
}

// A cell of the record |linked| of the linked view's item: the fill looks
// the linked view and its current record up once for all the cells, not
// through the window's views twice for every cell.
void CGridBaseView::FillCell(int row, int col, int linked) {
    // Needs a bound item, as the choice branch uses it unchecked; FillGrid returns before this
    // when there is none. The unit picks both the type read from ref and the way it is shown.
    CGridDataItem* item = GetDataItem();
    const int unit = GetCellUnit(row, col);
    CellValueRef ref;
    if (unit == 650) {
        // The lists are extended before their count is read, so records added since the last fill
        // are counted.
        item->ExtendChoiceLists(m_nGridId, row, col);
        if (col >= item->GetChoiceCount(m_nGridId, row)) return;
        // SetupCellControl sets up an existing drop-down again when its field is the one marked
        // here. The mark goes back to -1 so that other calls leave existing drop-downs alone.
        SetControlSetupIndex(FieldOf(row, col));
        // Must run before the value is stored: it writes the list's initial value into the cell,
        // which the record's own value then replaces.
        SetupCellControl(row, col, false);
        SetControlSetupIndex(-1);
    }
    if (!GetValuePointer(ref, row, col, linked)) return;
    const int state = CellState(row, col, linked);
    GridStyle s;
    if (unit == 650) {
        // A cell in state 2 is greyed and shows nothing, a choice as any
        // other value (not its list's placeholder label).
        if (state == 2) return;
        // A choice is held as a short or as a 32-bit index.
        if (short* p = ref.AsShort()) s.value = FormatC("%d", *p);
        else if (int* p = ref.AsInt()) s.value = FormatC("%d", *p);
        // A greyed cell has no drop-down to turn the value into its label,
        // so it is given the label itself, the text the list shows.
        if (s.value && !IsDropDownCell(row, col)) {
            const ChoiceListInfo entry = GetChoiceEntry(row, col);
            const std::string label = gridbasefill::ChoiceLabel(entry.choices, *s.value, entry.textColumn);
            // When the list has no line for the value, the cell keeps the bare number rather than
            // going blank.
            if (!label.empty()) s.value = label;
        }
    } else if (unit == 654) {
        // Text is stored at once and the method returns, so it does not reach the SetStyleRange at
        // the end.
        if (CStr* p = ref.AsText()) {
            s.value = std::string(p->c_str());
            StoreStyleRowCol(row, col, s);
        }
        return;
    } else if (unit == 656) {
        // A yes/no flag is held as a short, an int or one byte: each is a
        // ticked box for 'Y' and an empty box for anything else.
        int mark = 0;
        if (short* p = ref.AsShort()) mark = *p;
        else if (int* p = ref.AsInt()) mark = *p;
        else if (char* p = ref.AsChar()) mark = *p;
        else return;
        SetBitmapCell(row, col, mark == 'Y' || mark == 'y' ? gridbasefill::kYesBitmap : gridbasefill::kNoBitmap, true);
        return;
    } else if (CUnitFormat::IsNumericUnit(unit)) {
        // A cell in state 2 stays blank, and a value that is not a float leaves the cell
        // untouched.
        float* p = ref.AsFloat();
        if (!p || state == 2) return;
        if (!std::isfinite(*p)) {
            // A comparison with NaN is false, so NaN gets no minus sign, while negative infinity
            // reads as "-" followed by the infinite text.
            s.value = (*p < 0.0f ? "-" : "") + LoadStr(std::isnan(*p) ? gridbasefill::kStrNotANumber
                                                                       : gridbasefill::kStrInfinite);
            s.textColour = gridbasefill::kNotANumberText;
            SetStyleRange(GridRange::Cells(row, col, row, col), s);
            return;
        }
        const int precision = Units().GetPrecision(unit);
        std::string text;
        // These two units are lengths in feet and inches: the value becomes a composed text with
        // the user's separator, not a single converted number.
        if (unit == 691 || unit == 692) {
            UnitConverter::FormatImperialLength(*p, unit, text, precision, Units().GetFeetInchSeparator());
        } else if (CUnitFormat::IsKnownUnit(unit)) {
            float shown = 0.0f;
            // The stored value is in the base unit and is converted for display. If the conversion
            // fails, text stays empty and the cell is blanked.
            if (UnitConverter::FromBase(*p, unit, shown)) text = CMyUtil::FormatNumber(shown, precision, true, false);
        } else {
            // A numeric unit without a conversion shows the stored number, rounded. The %g form
            // drops trailing zeros, so 12.50 shows as "12.5", and it keeps six significant digits,
            // so 1234567 would show as "1.23457e+06".
            float rounded = *p;
            CMyUtil::RoundToDecimals(*p, &rounded, precision, 0);
            text = FormatC("%g", static_cast<double>(rounded));
        }
        s.value = text;
    } else if (unit == 734) {
        short* p = ref.AsShort();
        if (!p || state == 2) return;
        // The number held is itself a picture id: 273 is shown as "#BMP(273)", centred and
        // read-only.
        s.value = gridbasefill::BitmapText(*p);
        s.control = kGridStaticControl;
        s.hAlign = kAlignCentre;
        s.vAlign = kAlignMiddle;
        s.readOnly = true;
    } else if (unit == 735) {
        short* p = ref.AsShort();
        if (!p || state == 2) return;
        s.value = FormatC("%d", *p);
    } else if (unit == 790) {
        short* p = ref.AsShort();
        if (!p || state == 2) return;
        // The number is shown as the grid reference text the item list gives for it, not as
        // digits.
        s.value = GetColumnGridReference(GetItemList(), *p);
    } else {
        return;
    }
    // Reached by the branches that built a style in s; the others have written their cell
    // themselves or left it alone.
    SetStyleRange(GridRange::Cells(row, col, row, col), s);
}

// Refreshes the item, writes the cells, adds missing titles, sizes the grid and restores the
// selection, in that order. It expects the shape set by SetupGrid.
void CGridBaseView::FillGrid() {
    CGridDataItem* item = GetDataItem();
    if (!item) return;
    item->Refresh();
    const bool before = LockUpdate(true);
    // Without a ready linked view there is no current record to read, so the grid is sized and
    // redrawn with the cells it has.
    if (!IsLinkedViewReady()) {
        ResizeToContents();
        LockUpdate(before);
        if (!before) Redraw();
        Window().Invalidate();
        return;
    }
    const int linked = GetLinkedItemIndex(true, false);
    // The fill writes into read-only cells too, such as pictures and state 1 values, so the
    // read-only lock must be off for the whole loop.
    SetLockReadOnly(false);
    const int hr = GetHeaderRowCount(), hc = GetHeaderColCount();
    for (int k = 0; k < ColTotal(); ++k) {
        for (int r = 0; r < RowTotal(); ++r) {
            if (r >= hr && k >= hc) {
                FillCell(r, k, linked);
            } else if (k == 0 && r >= hr) {
                // Column 0 beside the data takes its text from the item. The field number is 0
                // less the header columns, so -1 with one header column.
                CellValueRef ref;
                if (item->GetCellValuePointer(ref, -hc, r - hr, m_nGridId, linked, this))
                    if (CStr* p = ref.AsText()) {
                        GridStyle s;
                        s.value = std::string(p->c_str());
                        StoreStyleRowCol(r, 0, s);
                    }
            } else if (k == 0 && r == 0 &&
                       (m_nGridId == gridbasefill::kConcreteGrid || m_nGridId == gridbasefill::kUserReinforcementGrid)) {
                // In these two grids the item also supplies the corner text, asked for with both
                // indexes negative by the header counts.
                CellValueRef ref;
                if (item->GetCellValuePointer(ref, -hc, -hr, m_nGridId, linked, this))
                    if (CStr* p = ref.AsText()) {
                        GridStyle s;
                        s.value = std::string(p->c_str());
                        StoreStyleRowCol(0, 0, s);
                    }
            }
        }
    }
    // Columns the first fill did not have (the records of the linked item
    // came later) take their titles now; titles set before stay.
    m_nTitledCols = std::min(m_nTitledCols, ColTotal());
    // With 5 titled columns and 8 now present, columns 5 to 7 are titled. If columns were lost,
    // the count has already been lowered, so they are titled again when they return.
    if (m_nTitledCols < ColTotal()) SetColumnTitles(m_nTitledCols);
    // Sizes are measured from the cells' contents, so this must follow the last value and title.
    ResizeToContents();
    if (m_bRecordSelection) {
        // The selected record is a grid row, header rows included. With two header rows and six
        // rows in all, 0 moves up to 2 and 9 moves down to 5.
        if (m_nRowCount > hr && m_nSelectedRecord < hr) m_nSelectedRecord = hr;
        if (m_nSelectedRecord >= m_nRowCount) m_nSelectedRecord = m_nRowCount - 1;
        SelectRecord(m_nSelectedRecord);
    } else {
        RestoreHighlights(m_nGridId);
    }
    SetLockReadOnly(false);
    LockUpdate(before);
    if (!before) Redraw();
    // A full fill ends with the read-only lock on, whatever it was before, and this comes after
    // the redraw.
    SetLockReadOnly(true);
    if (Window().IsVisible()) Window().Invalidate();
}

// Does nothing when the document window has no view of this grid for the current template.
void CGridBaseView::RestoreHighlights(int gridId) {
    if (!DocWindow().FindView(gridId, GetDocTemplateId(), -1)) return;
    if (CGridDataItemList* list = GetItemList())
        list->ApplyHighlights(gridId, GetLinkedItemIndex(true, false), GetDialogBarValue());
}

// ---------------------------------------------------------------- unit labels and titles

void CGridBaseView::UpdateUnitLabels() {
    // Writes each field's unit label in the header line next to the data; with no such line,
    // nothing is written. The field number passed on is the grid's own column or row, header ones
    // included, unlike the numbers the item gets.
    CGridDataItemList* list = GetItemList();
    if (!list) return;
    const int hr = GetHeaderRowCount(), hc = GetHeaderColCount();
    if (m_bRecordPerRow) {
        for (int k = hc; k < ColTotal(); ++k)
            if (hr >= 1) SetFieldUnit(hr - 1, k, list->GetColumnUnit(m_nGridId, k));
    } else {
        for (int r = hr; r < RowTotal(); ++r)
            if (hc >= 1) SetFieldUnit(r, hc - 1, list->GetColumnUnit(m_nGridId, r));
    }
}

void CGridBaseView::SetFieldUnit(int row, int col, int unit) {
    // Unit 790 shares the picture of 735, but the list is still given 790, so the cells go on
    // being filled as grid references.
    const int picture = unit == 790 ? 735 : unit;
    // A 734 field gets no label picture in its header cell; its unit and picture number are
    // recorded all the same.
    if (unit != 734) SetBitmapCell(row, col, picture, true);
    const int field = m_bRecordPerRow ? col : row;
    if (CGridDataItemList* list = GetItemList()) list->SetColumnUnit(m_nGridId, field, unit);
    if (field < 0) return;
    // A field past the end extends the list: field 7 in a list of 5 makes it 8 long, with 0 for
    // the fields between.
    if (static_cast<size_t>(field) >= m_unitBitmaps.size()) m_unitBitmaps.resize(static_cast<size_t>(field) + 1, 0);
    m_unitBitmaps[static_cast<size_t>(field)] = picture;
}

int CGridBaseView::GetFieldUnitBitmap(int field) const {
    return field >= 0 && static_cast<size_t>(field) < m_unitBitmaps.size() ? m_unitBitmaps[static_cast<size_t>(field)]
                                                                           : 0;
}

void CGridBaseView::SetBitmapCell(int row, int col, int bitmapId, bool unlockReadOnly) {
    // The lock goes back to what it was: a fill, which unlocks the grid for
    // all its cells, keeps setting the read-only values after a box.
    const bool lockBefore = IsLockReadOnly();
    // The cell may already be read-only from an earlier call, so the lock is lifted before a new
    // picture is written. With unlockReadOnly false the lock is not touched at all.
    if (unlockReadOnly) SetLockReadOnly(false);
    const bool before = LockUpdate(true);
    GridStyle s;
    s.control = kGridStaticControl;
    s.value = gridbasefill::BitmapText(bitmapId);
    s.hAlign = kAlignCentre;
    s.vAlign = kAlignMiddle;
    s.readOnly = true;
    SetStyleRange(GridRange::Cells(row, col, row, col), s);
    LockUpdate(before);
    if (unlockReadOnly) SetLockReadOnly(lockBefore);
    if (!before) Redraw();
}

void CGridBaseView::SetRowTitles() {
    CGridDataItem* item = GetDataItem();
    if (!item || !item->HasRowTitles(m_nGridId)) return;
    const int column = item->GetRowTitleColumn(m_nGridId);
    const int firstRow = item->GetRowTitleFirstRow(m_nGridId);
    const bool before = LockUpdate(true);
    for (int r = firstRow; r < RowTotal(); ++r) {
        GridStyle s;
        // Titles are numbered from the first titled row: with firstRow 2, row 2 asks for title 0
        // and row 5 for title 3.
        s.value = LoadStr(item->GetTitleStringId(m_nGridId, r - firstRow));
        StoreStyleRowCol(r, column, s);
    }
    LockUpdate(before);
    if (!before) Redraw();
}

bool CGridBaseView::SetColumnTitles(int from) {
    CGridDataItem* item = GetDataItem();
    if (!item || !item->HasColumnTitles(m_nGridId)) return false;
    const int row = item->GetColumnTitleRow(m_nGridId);
    const int firstId = item->GetColumnTitleStringId(m_nGridId);
    const int firstCol = item->GetColumnTitleFirstColumn(m_nGridId);
    const bool before = LockUpdate(true);
    // Records how far the titles reach, so FillGrid can later add those of new columns alone.
    m_nTitledCols = ColTotal();
    for (int k = std::max(firstCol, from); k < ColTotal(); ++k) {
        // The titles are consecutive strings: with firstCol 1, column 3 takes firstId + 2.
        // Counting from firstCol, not from, keeps the ids right when just the later columns are
        // titled.
        const std::string text = LoadStr(firstId + (k - firstCol));
        GridStyle s;
        s.value = text;
        StoreStyleRowCol(row, k, s);
        // Titles in row 0 are also kept as wrapped texts, from which ResizeToContents gets the
        // header's height and the column widths.
        if (row == 0) m_headerTexts.SetText(k, text);
    }
    LockUpdate(before);
    if (!before) Redraw();
    return true;
}

// The tips are consecutive strings starting with firstTipId at position first. headerIndex is a
// row when fields are columns, and a column when fields are rows.
void CGridBaseView::SetHeaderToolTips(int headerIndex, int firstTipId, int first) {
    // A field's tip is the part of its text after the line feed; a text
    // with no line feed names the field as a whole (the heading is a
    // picture, and this is the only name the field has).
    auto tip = [](int id) {
        std::string t = CMyUtil::LoadTipText(id);
        // A text that has a line feed but gave no tip is cleared, so its heading part is not shown
        // as a tip.
        if (t.empty()) {
            t = LoadStr(id);
            if (t.find('\n') != std::string::npos) t.clear();
            CMyUtil::TrimSpaces(t);
        }
        return t;
    };
    const bool before = LockUpdate(true);
    if (m_bRecordPerRow) {
        for (int k = first; k < ColTotal(); ++k) {
            GridStyle s;
            s.attributes[kAttrToolTip] = tip(firstTipId + k - first);
            StoreStyleRowCol(headerIndex, k, s);
        }
    } else {
        for (int r = first; r < RowTotal(); ++r) {
            GridStyle s;
            s.attributes[kAttrToolTip] = tip(firstTipId + r - first);
            StoreStyleRowCol(r, headerIndex, s);
        }
    }
    LockUpdate(before);
    if (!before) Redraw();
    m_nColPromptBase = firstTipId;
}

// ---------------------------------------------------------------- drop-down cells

void CGridBaseView::SetCellChoiceList(int row, int col, const std::string& choices, int textColumn,
                                      int displayTitles, int currentValue, int keyColumn, int showAll,
                                      const std::string& widths) {
    // Stores the list with the item; the cell itself gets it when SetupCellControl next runs for
    // it.
    if (CGridDataItem* item = GetDataItem())
        item->SetChoiceList(m_nGridId, row, col, choices, false, textColumn, displayTitles, currentValue, keyColumn,
                            showAll, widths);
}

void CGridBaseView::SetCellChoiceListById(int row, int col, int choicesId, int textColumn, int displayTitles,
                                          int currentValue, int keyColumn, int showAll, const std::string& widths) {
    if (CGridDataItem* item = GetDataItem())
        item->SetChoiceListById(m_nGridId, row, col, choicesId, false, textColumn, displayTitles, currentValue,
                                keyColumn, showAll, widths);
}

ChoiceListInfo CGridBaseView::GetChoiceEntry(int row, int col) const {
    CGridDataItem* item = GetDataItem();
    return item ? item->GetChoiceList(m_nGridId, row, col) : ChoiceListInfo();
}

std::string CGridBaseView::GetChoiceListText(int row, int col) const { return GetChoiceEntry(row, col).choices; }

// Goes by the control stored in the cell, not by its unit, so a choice cell counts as a drop-down
// once SetupCellControl has changed it.
bool CGridBaseView::IsDropDownCell(int row, int col) const {
    return GetStyleRowCol(row, col).GetControl() == kGridDropDownControl;
}

// Turns a cell, or with wholeField its whole field, into a drop-down holding the item's choice
// list. It writes the list's initial value as well, so a caller must store the record's value
// afterwards.
void CGridBaseView::SetupCellControl(int row, int col, bool wholeField) {
    ChoiceListInfo entry = GetChoiceEntry(row, col);
    if (!m_bInitialised) return;
    GridStyle current = GetStyleRowCol(row, col);
    // The first test asks whether the style says anything about being enabled, the second what it
    // says. A cell greyed by ApplyCellStates is thus skipped and keeps no drop-down from here.
    if (current.enabled && !current.IsEnabled()) return;
    const int hr = GetHeaderRowCount(), hc = GetHeaderColCount();
    const bool data = row >= hr && col >= hc;
    const int control = current.GetControl();
    // A data cell is converted from a plain edit cell, or set up again if its field is the marked
    // one; other controls, such as pictures, are kept. A header cell is left alone once it is a
    // drop-down.
    if (data) {
        if (control == kGridDropDownControl) {
            if (FieldOf(row, col) != m_nControlSetupField) return;
        } else if (control != kGridEditControl) {
            return;
        }
    } else if (control == kGridDropDownControl) {
        return;
    }
    // One drop-down object serves the whole view and is made the first time a cell needs it.
    if (!m_bDropDownRegistered) {
        m_pDropDown = std::make_unique<CDropDownList>(this);
        m_bDropDownRegistered = true;
    }
    GridRange range = GridRange::Cells(row, col, row, col);
    if (wholeField) {
        // The range covers the data cells of the field and leaves out the header: from row hr
        // down, or from column hc to the right.
        range = m_bRecordPerRow ? GridRange::Cells(hr, col, LastRow(), col) : GridRange::Cells(row, hc, row, LastCol());
    }
    GridStyle s;
    s.control = kGridDropDownControl;
    s.value = FormatC("%u", static_cast<unsigned>(entry.initialValue));
    s.choiceList = entry.choices;
    // The list's settings travel as text attributes of the cell; GetDropDownDisplayText parses the
    // text column back from them.
    s.attributes[kAttrTabKeyColumn] = FormatC("%d", entry.keyColumn);
    s.attributes[kAttrTabTextColumn] = FormatC("%d", entry.textColumn);
    s.attributes[kAttrTabDisplayTitles] = FormatC("%d", entry.showColumnTitles);
    s.attributes[kAttrTabShowAll] = FormatC("%d", entry.showAllColumns);
    if (!entry.columnWidths.empty()) {
        // The widths are fitted in a copy, measured with the cell font, so the item's own entry
        // stays as it was.
        std::string widths = entry.columnWidths;
        GridViewWindow& w = Window();
        FitTabListColumnWidths(entry.choices, widths, [&w](const std::string& t) { return w.TextWidth(t, false); });
        s.attributes[kAttrTabColumnWidths] = widths;
    }
    const bool lockBefore = IsLockReadOnly();
    SetLockReadOnly(false);
    SetStyleRange(range, s);
    SetLockReadOnly(lockBefore);
}

std::string CGridBaseView::GetDropDownDisplayText(int row, int col, int textColumn) {
    if (!IsDropDownCell(row, col)) return std::string();
    GridStyle style = GetStyleRowCol(row, col);
    // The list stored in the cell comes first; the item's list is used when the cell holds none.
    const std::string choices = style.choiceList ? *style.choiceList : GetChoiceListText(row, col);
    std::string value = style.GetValue();
    // While the cell is being edited, the text in the control is newer than the stored value, so
    // it is looked up instead, unless it is empty.
    if (IsCurrentCell(row, col) && IsActiveCurrentCell() && !GetControlText().empty()) value = GetControlText();
    short field = 0;
    // A negative textColumn means the cell's own setting, and column 1, the one after the key, if
    // that cannot be read.
    if (textColumn >= 0) field = static_cast<short>(textColumn);
    else if (CMyUtil::ParseShort(style.GetAttribute(kAttrTabTextColumn), &field) != 1) field = 1;
    return gridbasefill::ChoiceLabel(choices, value, field);
}

// A cell that is not a drop-down puts no limit on the value, so the answer is true.
bool CGridBaseView::IsChoiceOfCell(int row, int col, int value) {
    if (!IsDropDownCell(row, col)) return true;
    GridStyle style = GetStyleRowCol(row, col);
    return gridbasefill::ChoiceListTakes(style.choiceList ? *style.choiceList : GetChoiceListText(row, col), value);
}

// ---------------------------------------------------------------- fonts and sizes

void CGridBaseView::ApplyCellFont() {
    // The window side draws the cells with the configured grid cell font
    // (the font provider); the sizes below are measured with it.
}

void CGridBaseView::ApplyHeaderFont() {
    // The header cells are drawn with the configured grid header font.
}

void CGridBaseView::FitColumnWidths() {
    GridViewWindow& w = Window();
    const int cellMargin = TheGridHost().GetCellMargin();
    // The margin is given for 96 dots per inch and rounded up after scaling: 3 at 120 dpi is 3.75,
    // so 4 pixels.
    const int extra = static_cast<int>(std::ceil(static_cast<double>(cellMargin) * static_cast<double>(w.DpiX()) / 96.0));
    CGridDataItem* item = GetDataItem();
    const bool strip = item && item->HasGridBitmap(m_nGridId);
    const int hr = GetHeaderRowCount(), hc = GetHeaderColCount();
    for (int k = 0; k < ColTotal(); ++k) {
        if (IsColHidden(k)) continue;
        int width = 0;
        bool anyRow = false;
        for (int r = 0; r < RowTotal(); ++r) {
            if (IsRowHidden(r)) continue;
            // Row 0 is left out when it has no picture strip, so that a long title does not widen
            // the column; ResizeToContents wraps the titles instead.
            if (r == 0 && !strip) continue;
            anyRow = true;
            const bool header = r < hr || k < hc;
            int candidate = 0;
            const std::string value = GetValueRowCol(r, k);
            if (r == 0 && strip) {
                candidate = gridbasefill::kHeaderStripHeight;
            } else if (CMyUtil::IsBmpReference(value)) {
                candidate = gridbasefill::kPictureCellWidth;
                // A unit label is drawn as its name's text ("Fahrenheit"):
                // the column takes the name whole.
                const bool unitCell = m_bRecordPerRow ? (r == hr - 1 && k >= hc) : (k == hc - 1 && r >= hr);
                if (unitCell) {
                    // The picture's id also serves as the id of its name. A name 60 pixels wide
                    // with an extra of 4 needs 60 + 4 + 4 = 68, which beats the picture width of
                    // 38.
                    const std::string label = LoadStr(CMyUtil::GetBmpReferenceId(value));
                    if (!label.empty())
                        candidate = std::max(candidate, w.TextWidth(label, false) + gridbasefill::kUnitLabelPad + extra);
                }
            } else if (IsDropDownCell(r, k)) {
                // Measures the label the list shows, not the key held in the cell, which may be
                // much shorter.
                const std::string text = GetDropDownDisplayText(r, k, -1);
                if (CMyUtil::IsBmpReference(text)) candidate = gridbasefill::kPictureChoiceWidth;
                else candidate = w.TextWidth(text, header) + (text.empty() ? 0 : extra);
            } else {
                std::string shown = value;
                // The leading apostrophe is taken off before measuring, so it adds no width.
                StripLeadingApostrophe(shown);
                candidate = w.TextWidth(shown, header) + (shown.empty() ? 0 : extra);
            }
            width = std::max(width, candidate);
        }
        if (!anyRow || width == 0) width = gridbasefill::kEmptyColumnWidth;
        // The title is told the width its column's cells need, so that wrapping it later does not
        // make the column narrower than that.
        if (CWrappedText* t = m_headerTexts.GetItem(k)) t->SetMinWidth(width);
        SetColWidth(k, k, width);
    }
}

// The order matters: FitColumnWidths gives each title its least width, EqualizeLines then settles
// the wrapping, and the sizes read afterwards depend on both.
void CGridBaseView::ResizeToContents() {
    const bool before = LockUpdate(true);
    ApplyHeaderFont();
    ApplyCellFont();
    FitColumnWidths();
    GridViewWindow& w = Window();
    gridbasefill::HeaderMeasure measure(w);
    const int headerA = w.TextHeight(true);
    m_headerTexts.EqualizeLines(measure);
    CGridDataItem* item = GetDataItem();
    int headerHeight = item && item->HasGridBitmap(m_nGridId) ? gridbasefill::kHeaderStripHeight : 0;
    // Half the window's frame width, but at least 2, is kept as room beside a title.
    const int half = w.FrameWidth() / 2;
    const int margin = half > 2 ? half : 2;
    for (int k = 0; k < ColTotal(); ++k) {
        CWrappedText* t = m_headerTexts.GetItem(k);
        if (!t || t->GetText().empty()) continue;
        int width = 0, height = 0;
        t->GetSize(measure, width, height);
        // Replaces the width from FitColumnWidths for titled columns. A title 100 wide with a
        // margin of 5 gives 100 + 5 + 2 = 107, as the half margin is rounded down.
        SetColWidth(k, k, width + margin + margin / 2);
        headerHeight = std::max(headerHeight, height + 2);
    }
    // The data rows share one height, that of the taller font, with 2 pixels added for the cell
    // font.
    const int rowHeight = std::max(headerA, w.TextHeight(false) + 2);
    // Row 0 is as high as its tallest title or the picture strip; with neither, it is a plain row.
    if (RowTotal() > 0) SetRowHeight(0, 0, headerHeight > 0 ? headerHeight : rowHeight);
    if (RowTotal() > 1) SetRowHeight(1, LastRow(), rowHeight);
    LockUpdate(before);
    if (!before) Redraw();
}

void CGridBaseView::RedrawBitmapRow(bool onlyWithBitmap) {
    CGridDataItem* item = GetDataItem();
    if (!item) return;
    if (item->GetGridBitmapId(m_nGridId) >= 1 || !onlyWithBitmap) {
        // Marks the whole window for drawing, not just the strip. While updates are locked nothing
        // is done, as whoever holds the lock redraws when releasing it.
        if (!IsLockUpdate()) Window().Invalidate();
    }
}

void CGridBaseView::ChangeGridBitmap(int bitmapId) {
    CGridDataItem* item = GetDataItem();
    // Setting the same picture again is ignored, which keeps the header images already made.
    if (!item || item->GetGridBitmapId(m_nGridId) == bitmapId) return;
    item->SetGridBitmap(m_nGridId, bitmapId, 0);
    m_bHeaderImagesMade = false;
    RedrawBitmapRow(true);
}
