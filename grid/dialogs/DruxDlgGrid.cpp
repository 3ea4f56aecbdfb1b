#include "grid/dialogs/DruxDlgGrid.h"

#include <algorithm>
#include <cmath>

#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "grid/CellText.h"
#include "grid/dialogs/SmallLoadDialogs.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace druxdlggrid {

constexpr int kColumnReference = CDruxDlgGrid::kColumnReferenceUnit;
constexpr int kWholeNumber = CDruxDlgGrid::kWholeNumberUnit;
// Titles of the layouts.
constexpr int kSpan = 77900, kLoad = 77901, kStart = 77902, kEnd = 77903, kLoadWidth = 77904, kRefColumn = 77905,
              kLocationFromCol = 77906, kRefCol = 77907, kLocFromCol = 77908, kStartLoad = 77909,
              kLoadLength = 77910, kEndLoad = 77911, kLoadSegment = 77912, kStartLoadWidth = 77913,
              kEndLoadWidth = 77914, kDistanceFromLast = 77915;

const std::vector<DlgGridLayout>& Layouts() {
    static const std::vector<DlgGridLayout> layouts = {
        {"IN_LOADSLINE_ADDGROUP", 4, 3, 0, {kSpan, kLoad}, {kStart, kEnd}},
        {"IN_LOADSAREA_ADDGROUP", 4, 3, 0, {kSpan, kLoadWidth}, {kStart, kEnd}},
        {"IN_LOADSLINE_ADDTRAPEZOIDAL", 4, 4, 0, {kRefColumn, kLocationFromCol, kLoad}, {kStart, kEnd}},
        {"IN_LOADSAREA_ADDTRAPEZOIDAL", 4, 4, 0, {kRefCol, kLocFromCol, kLoadWidth}, {kStart, kEnd}},
        {"IN_LOADSLINE_ADDCOMPLEX", 14, 4, kLoadSegment, {kStartLoad, kLoadLength, kEndLoad}, {}},
        {"IN_LOADSPANEL_ADDCOMPLEX", 14, 4, kLoadSegment, {kStartLoad, kLoadLength, kEndLoad}, {}},
        {"IN_LOADSAREA_ADDCOMPLEX", 14, 5, kLoadSegment, {kStartLoadWidth, kLoadLength, kEndLoadWidth, kLoad}, {}},
        {"IN_LOADSPOINT_ADDGROUP", 14, 4, 0, {kDistanceFromLast, kLoad, kLoadLength}, {}},
        // The balanced loads of a tendon: the dialog sets its row count.
        {"IN_BALANCED_LOAD", 3, 9, 78620, {78621, 78622, 78623, 78624, 78625, 78626, 78627, 78628}, {}},
    };
    return layouts;
}

// The cell's own messages of a refused entry.
constexpr int kNotANumber = 32977, kNotAWholeNumber = 32978, kNoSupportColumn = 32979;

// The grid windows live as long as the program.
std::map<int, std::unique_ptr<CDruxDlgGridWnd>>& Windows() {
    static std::map<int, std::unique_ptr<CDruxDlgGridWnd>> windows;
    return windows;
}

}  // namespace druxdlggrid

const DlgGridLayout* FindDlgGridLayout(const std::string& name) {
    for (const DlgGridLayout& l : druxdlggrid::Layouts())
        if (name == l.name) return &l;
    return nullptr;
}

CDruxDlgGridWnd* GetDlgGridWindow(int controlId, const std::string& layoutName) {
    auto& windows = druxdlggrid::Windows();
    auto it = windows.find(controlId);
    if (it != windows.end()) return it->second.get();
    const DlgGridLayout* layout = FindDlgGridLayout(layoutName);
    if (!layout) return nullptr;
    auto made = std::make_unique<CDruxDlgGridWnd>(*layout);
    CDruxDlgGridWnd* w = made.get();
    windows[controlId] = std::move(made);
    return w;
}

CDruxDlgGridWnd* FindDlgGridWindow(int controlId) {
    auto& windows = druxdlggrid::Windows();
    auto it = windows.find(controlId);
    return it == windows.end() ? nullptr : it->second.get();
}

// ================================================================ CDruxDlgGridWnd

CDruxDlgGridWnd::CDruxDlgGridWnd(const DlgGridLayout& layout) : layout_(layout) {
    GridStyle standard;
    standard.hAlign = kAlignRight;
    ChangeStandardStyle(standard);
    Initialise();
}

void CDruxDlgGridWnd::Initialise() {
    const bool before = LockUpdate(true);
    ResetCurrentCell();
    ClearSelection();
    links_.clear();
    messages_.clear();
    entryListener_ = nullptr;
    SetRowCount(layout_.rows - 1);
    SetColCount(layout_.cols - 1);
    SetLockReadOnly(false);
    CopyStyleRange(GridRange::Table(), GridStyle());
    SetLockReadOnly(true);
    if (layout_.corner) SetValueRange(GridRange::Cells(0, 0, 0, 0), LoadStr(layout_.corner));
    for (size_t i = 0; i < layout_.columnTitles.size() && static_cast<int>(i) + 1 < ColTotal(); ++i)
        SetValueRange(GridRange::Cells(0, static_cast<int>(i) + 1, 0, static_cast<int>(i) + 1),
                      LoadStr(layout_.columnTitles[i]));
    for (int r = kFirstDataRow; r < RowTotal(); ++r) {
        const size_t i = static_cast<size_t>(r - kFirstDataRow);
        const std::string title =
            i < layout_.rowTitles.size() ? LoadStr(layout_.rowTitles[i]) : std::to_string(i + 1);
        SetValueRange(GridRange::Cells(r, 0, r, 0), title);
    }
    GridStyle grey;
    grey.interior = kGrey;
    grey.readOnly = true;
    for (int c = 0; c < ColTotal(); ++c) StoreStyleRowCol(1, c, grey);
    units_.assign(static_cast<size_t>(ColTotal()), 0);
    values_.assign(static_cast<size_t>(RowTotal()), std::vector<float>(static_cast<size_t>(ColTotal()), 0.0f));
    refused_.assign(static_cast<size_t>(RowTotal()), std::vector<char>(static_cast<size_t>(ColTotal()), 0));
    error_ = false;
    RefreshCellTexts();
    for (int r = kFirstDataRow; r < RowTotal(); ++r)
        for (int c = kFirstDataCol; c < ColTotal(); ++c) PaintCell(r, c, kWhite);
    if (CanHoldCurrentCell(kFirstDataRow, kFirstDataCol)) CGridCore::SetCurrentCell(kFirstDataRow, kFirstDataCol, 0);
    LockUpdate(before);
    Redraw();
}

void CDruxDlgGridWnd::SetDataRowCount(int rows) {
    SetRowCount(kFirstDataRow - 1 + std::max(0, rows));
    values_.resize(static_cast<size_t>(RowTotal()), std::vector<float>(static_cast<size_t>(ColTotal()), 0.0f));
    refused_.resize(static_cast<size_t>(RowTotal()), std::vector<char>(static_cast<size_t>(ColTotal()), 0));
    Redraw();
}

int CDruxDlgGridWnd::GetColumnUnit(int col) const {
    return col >= 0 && col < static_cast<int>(units_.size()) ? units_[static_cast<size_t>(col)] : 0;
}

void CDruxDlgGridWnd::SetColumnUnit(int col, int unit) {
    if (col >= 0 && col < static_cast<int>(units_.size())) units_[static_cast<size_t>(col)] = unit;
}

float CDruxDlgGridWnd::GetValue(int row, int col) const {
    if (row < 0 || col < 0 || row >= static_cast<int>(values_.size())) return 0.0f;
    const auto& line = values_[static_cast<size_t>(row)];
    return col < static_cast<int>(line.size()) ? line[static_cast<size_t>(col)] : 0.0f;
}

void CDruxDlgGridWnd::SetUnitCell(int row, int col, int unit) {
    if (!IsValidCell(row, col)) return;
    GridStyle s;
    s.value = FormatC("#BMP(%d)", unit);
    s.control = kGridStaticControl;
    s.hAlign = kAlignCentre;
    s.vAlign = kAlignMiddle;
    s.readOnly = true;
    s.interior = kGrey;
    StoreStyleRowCol(row, col, s);
    SetColumnUnit(col, unit);
    Redraw();
}

void CDruxDlgGridWnd::PaintCell(int row, int col, uint32_t colour) {
    GridStyle s;
    s.interior = colour;
    StoreStyleRowCol(row, col, s);
}

void CDruxDlgGridWnd::ClearValues() {
    for (auto& line : values_) std::fill(line.begin(), line.end(), 0.0f);
    for (auto& line : refused_) std::fill(line.begin(), line.end(), 0);
    messages_.clear();
    error_ = false;
    for (int r = kFirstDataRow; r < RowTotal(); ++r)
        for (int c = kFirstDataCol; c < ColTotal(); ++c) {
            GridStyle s;
            s.value = std::string();
            s.interior = kWhite;
            StoreStyleRowCol(r, c, s);
        }
    Redraw();
}

void CDruxDlgGridWnd::RefreshCellTexts() {
    for (int r = kFirstDataRow; r < RowTotal(); ++r)
        for (int c = kFirstDataCol; c < ColTotal(); ++c) {
            const float v = GetValue(r, c);
            std::string text;
            if (v != 0.0f) {
                const int unit = GetColumnUnit(c);
                if (unit == druxdlggrid::kColumnReference) text = GetColumnGridReference(list_, static_cast<int>(v));
                else if (!UnitConverter::FormatValue(v, unit, text, false, true, -1, false)) text = FormatC("%g", v);
            }
            GridStyle s;
            s.value = text;
            StoreStyleRowCol(r, c, s);
        }
    Redraw();
}

bool CDruxDlgGridWnd::GetErrorCell(int& row, int& col) const {
    for (int r = 0; r < static_cast<int>(refused_.size()); ++r)
        for (int c = 0; c < static_cast<int>(refused_[static_cast<size_t>(r)].size()); ++c)
            if (refused_[static_cast<size_t>(r)][static_cast<size_t>(c)]) {
                row = r;
                col = c;
                return true;
            }
    return false;
}

std::string CDruxDlgGridWnd::GetCellMessage(int row, int col) const {
    auto it = messages_.find({row, col});
    return it == messages_.end() ? std::string() : it->second;
}

void CDruxDlgGridWnd::AddLinkedCell(int row, int col, int targetRow, int targetCol) {
    links_[{row, col}] = {targetRow, targetCol};
}

bool CDruxDlgGridWnd::EnterText(int row, int col, const std::string& text) {
    if (!IsDataCell(row, col)) return false;
    const bool accepted = Accept(row, col, text, true);
    if (accepted && entryListener_) entryListener_(row, col);
    return accepted;
}

void CDruxDlgGridWnd::SetValue(int row, int col, float value) {
    if (!IsDataCell(row, col)) return;
    values_[static_cast<size_t>(row)][static_cast<size_t>(col)] = value;
    refused_[static_cast<size_t>(row)][static_cast<size_t>(col)] = 0;
    messages_.erase({row, col});
    std::string text;
    const int unit = GetColumnUnit(col);
    if (unit == druxdlggrid::kColumnReference) text = GetColumnGridReference(list_, static_cast<int>(value));
    else if (!UnitConverter::FormatValue(value, unit, text, false, true, -1, false)) text = FormatC("%g", value);
    GridStyle s;
    s.value = text;
    StoreStyleRowCol(row, col, s);
    int r = 0, c = 0;
    error_ = GetErrorCell(r, c);
    Redraw();
}

// ---------------------------------------------------------------- blocks

bool CDruxDlgGridWnd::ClampToData(int& top, int& left, int& bottom, int& right) const {
    if (top > bottom) std::swap(top, bottom);
    if (left > right) std::swap(left, right);
    top = std::max(top, kFirstDataRow);
    left = std::max(left, kFirstDataCol);
    bottom = std::min(bottom, RowTotal() - 1);
    right = std::min(right, ColTotal() - 1);
    return top <= bottom && left <= right;
}

std::string CDruxDlgGridWnd::BlockText(int top, int left, int bottom, int right) const {
    if (!ClampToData(top, left, bottom, right)) return std::string();
    std::string text;
    for (int row = top; row <= bottom; ++row) {
        std::string line;
        for (int col = left; col <= right; ++col) {
            if (IsColHidden(col)) continue;
            line += GetValueRowCol(row, col) + "\t";
        }
        if (!line.empty()) line.pop_back();
        text += line;
        if (row < bottom) text += "\r\n";
    }
    return text;
}

void CDruxDlgGridWnd::CopyBlock(int top, int left, int bottom, int right) const {
    if (!ClampToData(top, left, bottom, right)) return;
    CMyUtil::CopyToClipboard(BlockText(top, left, bottom, right));
}

void CDruxDlgGridWnd::CutBlock(int top, int left, int bottom, int right) {
    if (!ClampToData(top, left, bottom, right)) return;
    CopyBlock(top, left, bottom, right);
    DeleteBlock(top, left, bottom, right);
}

void CDruxDlgGridWnd::DeleteBlock(int top, int left, int bottom, int right) {
    if (!ClampToData(top, left, bottom, right)) return;
    plat::WaitCursor wait;
    const bool before = LockUpdate(true);
    bool stop = false;
    for (int row = top; row <= bottom && !stop; ++row)
        for (int col = left; col <= right && !stop; ++col) {
            if (IsColHidden(col) || IsRowHidden(row)) continue;
            stop = !EnterText(row, col, std::string());
        }
    LockUpdate(before);
    Redraw();
}

bool CDruxDlgGridWnd::PasteBlock(int top, int left, int bottom, int right) {
    if (!ClampToData(top, left, bottom, right)) return false;
    if (top == bottom) bottom = RowTotal() - 1;
    if (left == right) right = ColTotal() - 1;
    std::string clip;
    if (!plat::Ui().GetClipboardText(clip)) return false;
    std::vector<std::vector<std::string>> rows;
    if (!ParseClipboardText(clip, bottom - top + 1, right - left + 1, rows) || rows.empty()) return false;
    const bool before = LockUpdate(true);
    const int lastRow = top + std::min(static_cast<int>(rows.size()) - 1, bottom - top);
    bool stop = false;
    for (int row = top; row <= lastRow && !stop; ++row) {
        const std::vector<std::string>& cells = rows[static_cast<size_t>(row - top)];
        size_t next = 0;
        for (int col = left; col <= right && next < cells.size() && !stop; ++col) {
            if (IsColHidden(col)) continue;  // a hidden column takes no cell
            const std::string& text = cells[next++];
            if (text.size() >= 256) continue;
            CGridCore::SetCurrentCell(row, col, 0);
            stop = !EnterText(row, col, text);
        }
    }
    LockUpdate(before);
    Redraw();
    return true;
}

void CDruxDlgGridWnd::Repeat(int row, int col, const std::string& text, const std::vector<Block>& blocks,
                             bool confirm) {
    if (!IsDataCell(row, col)) return;
    plat::WaitCursor wait;
    const bool before = LockUpdate(true);
    if (!blocks.empty()) {
        // Into the chosen cells, no question asked.
        bool stop = !EnterText(row, col, text);
        for (const Block& b : blocks) {
            int top = b.top, left = b.left, bottom = b.bottom, right = b.right;
            if (!ClampToData(top, left, bottom, right)) continue;
            for (int r = top; r <= bottom && !stop; ++r)
                for (int c = left; c <= right && !stop; ++c) {
                    if (IsColHidden(c) || IsRowHidden(r) || (r == row && c == col)) continue;
                    stop = !EnterText(r, c, text);
                }
        }
        LockUpdate(before);
        Redraw();
        return;
    }
    bool all = !confirm;
    for (int r = kFirstDataRow; r < RowTotal(); ++r) {
        if (IsRowHidden(r)) continue;
        const std::string existing = r == row ? std::string() : GetValueRowCol(r, col);
        if (!existing.empty() && existing != "0" && !all) {
            LockUpdate(before);
            Redraw();
            CDlgRepeatConfirm dialog(nullptr);
            dialog.SetInitialItemText(900, FormatMessageArgs(LoadStr(21512), existing, text));
            const int answer = dialog.DoModal();
            LockUpdate(true);
            if (answer == kRepeatYesToAll) {
                all = true;
            } else if (answer == kRepeatNo) {
                continue;
            } else if (answer != kRepeatYes) {
                break;  // Cancel, or the question closed
            }
        }
        CGridCore::SetCurrentCell(r, col, 0);
        if (!EnterText(r, col, text)) break;
    }
    if (!error_ && CanHoldCurrentCell(kFirstDataRow, col)) CGridCore::SetCurrentCell(kFirstDataRow, col, 0);
    LockUpdate(before);
    Redraw();
}

// ---------------------------------------------------------------- keys

bool CDruxDlgGridWnd::NextCell(NavKey key, int& row, int& col) const {
    const int lastRow = RowTotal() - 1, lastCol = ColTotal() - 1;
    if (lastRow < kFirstDataRow || lastCol < kFirstDataCol) return true;
    // One row down; from the last row a Tab leaves the grid, the other keys
    // go back to the first data row.
    auto down = [&](bool tab) {
        if (row < lastRow) {
            ++row;
            return true;
        }
        if (tab) return false;
        row = kFirstDataRow;
        return true;
    };
    switch (key) {
    case NavKey::Right:
    case NavKey::Tab:
    case NavKey::Enter:
        if (col < lastCol) {
            ++col;
            return true;
        }
        if (key == NavKey::Right) {
            col = kFirstDataCol;
            return true;
        }
        if (row >= lastRow && key == NavKey::Tab) return false;
        col = kFirstDataCol;
        return down(false);
    case NavKey::Down: return down(false);
    case NavKey::Up:
        row = row - 1 < kFirstDataRow ? lastRow : row - 1;
        return true;
    case NavKey::Left:
        col = col - 1 < kFirstDataCol ? lastCol : col - 1;
        return true;
    case NavKey::Home: col = kFirstDataCol; return true;
    case NavKey::End: col = lastCol; return true;
    }
    return true;
}

bool CDruxDlgGridWnd::Accept(int row, int col, const std::string& typed, bool follow) {
    using namespace druxdlggrid;
    std::string text = typed;
    CMyUtil::TrimSpaces(text);
    const int unit = GetColumnUnit(col);
    bool ok = true;
    float value = 0.0f;
    std::string shown;
    int nextColumn = -1;
    float nextValue = 0.0f;
    int reason = kNotANumber;  // the message of a refusal; 0: one was shown already
    if (text.empty()) {
        // An empty cell holds nothing.
    } else if (unit == kColumnReference) {
        int column = 0, parts = 0;
        float distance = 0.0f;
        ok = ParseColumnLocation(list_, text, GetColumnUnit(col + 1), column, distance, parts);
        reason = kNoSupportColumn;
        if (ok) {
            value = static_cast<float>(column);
            shown = GetColumnGridReference(list_, column);
            if (parts == 2 && IsDataCell(row, col + 1)) {
                nextColumn = col + 1;
                nextValue = distance;
            }
        }
    } else if (unit == kWholeNumber) {
        // A span or a count is a whole number: a fraction is refused.
        short whole = 0;
        ok = CMyUtil::ParseShort(text, &whole) == 1;
        reason = kNotAWholeNumber;
        value = whole;
        shown = text;
    } else {
        std::string prepared = text;
        std::string checked = text;
        // Past the check of its fragments, a text refused here was a number
        // beyond the limit, and 21506 has said so.
        const bool arithmetic = CheckExpressionText(checked);
        ok = PrepareNumberText(prepared, unit, row, col, nullptr);
        if (!ok && arithmetic) reason = 0;
        double evaluated = 0.0;
        ok = ok && EvaluateExpression(prepared, evaluated) && std::isfinite(evaluated);
        if (ok) {
            float base = 0.0f;
            ok = UnitConverter::ParseValue(unit, FormatC("%.9g", evaluated), base);
            value = base;
            if (ok && !UnitConverter::FormatValue(value, unit, shown, false, true, -1, false))
                shown = FormatC("%g", value);
        }
    }
    GridStyle s;
    if (!ok) {
        // The typed text stays in the red cell until it is cleared or mended.
        s.value = typed;
        s.interior = kRed;
        StoreStyleRowCol(row, col, s);
        refused_[static_cast<size_t>(row)][static_cast<size_t>(col)] = 1;
        error_ = true;
        Redraw();
        // The cell's own message: which cell, what was typed and why it
        // cannot be taken. The copies into linked cells say nothing more.
        if (reason != 0) {
            const std::string message = FillPlaceholders(
                LoadStr(reason), {GetValueRowCol(row, 0), GetValueRowCol(0, col), text});
            messages_[{row, col}] = message;
            if (follow) plat::Ui().MessageBox(message, plat::MsgOk | plat::MsgIconWarning);
        } else {
            messages_.erase({row, col});
        }
        return false;
    }
    values_[static_cast<size_t>(row)][static_cast<size_t>(col)] = value;
    refused_[static_cast<size_t>(row)][static_cast<size_t>(col)] = 0;
    messages_.erase({row, col});
    s.value = shown;
    s.interior = kWhite;
    StoreStyleRowCol(row, col, s);
    int r = 0, c = 0;
    error_ = GetErrorCell(r, c);
    if (nextColumn >= 0) {
        // The distance typed with the reference goes through the next
        // cell's check as its cell shows it, and is kept as it was read:
        // its shown text is rounded to the unit's places.
        std::string distanceText;
        UnitConverter::FormatValue(nextValue, GetColumnUnit(nextColumn), distanceText, false, true, -1, false);
        if (Accept(row, nextColumn, distanceText, false))
            values_[static_cast<size_t>(row)][static_cast<size_t>(nextColumn)] = nextValue;
    }
    Redraw();
    // The linked cell takes the same text, as if typed; the copy goes no
    // further.
    if (follow) {
        auto it = links_.find({row, col});
        if (it != links_.end() && IsDataCell(it->second.first, it->second.second))
            Accept(it->second.first, it->second.second, typed, false);
    }
    return true;
}

// ================================================================ CDlgGrid

void CDlgGrid::AddGrid(const std::string& layoutName, int controlId, int row, int column, int span) {
    if (std::find(gridIds_.begin(), gridIds_.end(), controlId) != gridIds_.end()) return;
    gridIds_.push_back(controlId);
    layouts_[controlId] = layoutName;
    AddControl(controlId, DlgControl::grid, std::string(), row, column, span);
}

bool CDlgGrid::OnInitDialog() {
    const bool result = CDlgBase::OnInitDialog();
    for (int id : gridIds_)
        if (CDruxDlgGridWnd* w = GetDlgGridWindow(id, layouts_[id])) w->Initialise();
    initialised_ = true;
    return result;
}

CGridCore* CDlgGrid::GetGridControl(int controlId) {
    if (std::find(gridIds_.begin(), gridIds_.end(), controlId) == gridIds_.end()) return nullptr;
    return GetDlgGridWindow(controlId, layouts_[controlId]);
}

// ================================================================ CDruxDlgGrid

bool CDruxDlgGrid::OnInitDialog() {
    const bool result = CDlgGrid::OnInitDialog();
    for (int id : gridIds_)
        if (CDruxDlgGridWnd* w = FindDlgGridWindow(id)) w->SetItemList(list_);
    return result;
}

CDruxDlgGridWnd* CDruxDlgGrid::GetGridWnd(int gridId) const {
    if (gridIds_.empty()) return nullptr;
    const int id = gridId == 0 ? gridIds_.front() : gridId;
    if (std::find(gridIds_.begin(), gridIds_.end(), id) == gridIds_.end()) return nullptr;
    return FindDlgGridWindow(id);
}

short CDruxDlgGrid::GetShortValue(int row, int col, int gridId) const {
    const CDruxDlgGridWnd* w = GetGridWnd(gridId);
    if (!w || !w->IsValidCell(row, col)) return 0;
    std::string text = w->GetValueRowCol(row, col);
    CMyUtil::TrimSpaces(text);
    if (text.empty()) return 0;
    if (w->GetColumnUnit(col) == druxdlggrid::kColumnReference) {
        int column = 0, parts = 0;
        float distance = 0.0f;
        if (!ParseColumnLocation(list_, text, 0, column, distance, parts) || column < -32767 || column > 32767)
            return 0;
        return static_cast<short>(column);
    }
    short value = 0;
    return CMyUtil::ParseShort(text, &value) == 1 ? value : 0;
}

float CDruxDlgGrid::GetFloatValue(int row, int col, int gridId) const {
    const CDruxDlgGridWnd* w = GetGridWnd(gridId);
    return w ? w->GetValue(row, col) : 0.0f;
}

std::string CDruxDlgGrid::GetCellText(int row, int col, int gridId) const {
    const CDruxDlgGridWnd* w = GetGridWnd(gridId);
    return w && w->IsValidCell(row, col) ? w->GetValueRowCol(row, col) : std::string();
}

void CDruxDlgGrid::SetUnitCell(int row, int col, int unit, int gridId) {
    if (CDruxDlgGridWnd* w = GetGridWnd(gridId)) w->SetUnitCell(row, col, unit);
}

void CDruxDlgGrid::AddLinkedCell(int row, int col, int targetRow, int targetCol, int gridId) {
    if (CDruxDlgGridWnd* w = GetGridWnd(gridId)) w->AddLinkedCell(row, col, targetRow, targetCol);
}

void CDruxDlgGrid::OnOK() {
    CDruxDlgGridWnd* w = GetGridWnd(0);
    if (w && w->HasError()) {
        plat::Ui().MessageBox(LoadStr(kGridError), plat::MsgOk | plat::MsgIconInformation);
        return;
    }
    CDlgGrid::OnOK();
}

void CDruxDlgGrid::OnClear() {
    if (CDruxDlgGridWnd* w = GetGridWnd(0)) w->ClearValues();
    if (window_) window_->ControlChanged(gridIds_.empty() ? 0 : gridIds_.front());
}

bool CDruxDlgGrid::OnCommand(int controlId) {
    if (controlId == kClearButton) {
        OnClear();
        return true;
    }
    return CDlgGrid::OnCommand(controlId);
}
