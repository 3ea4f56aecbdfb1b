// The grid view base: Copy, Cut and Paste through the clipboard as
// tab-separated text, Repeat (the current cell's value into the selected
// cells or down its column), Delete cell content and multi-cell entry with
// Ctrl+Enter. Every changed cell goes through ApplyCellText without a cell
// undo step; each command records one step at its end.
#include <algorithm>

#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "grid/CellText.h"
#include "grid/GridBaseView.h"
#include "grid/dialogs/SmallLoadDialogs.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace gridclipboard {

constexpr int kPasteCommand = 57637;
constexpr int kRepeatCommand = 33014;
constexpr int kDeleteContentString = 33645;
constexpr int kReplaceQuestion = 21512;
constexpr int kNewValueText = 21770;
constexpr int kFillDownLastRow = 255;

std::string StoredText(const std::string& value) {
    std::string v = value;
    StripLeadingApostrophe(v);
    return v;
}

}  // namespace gridclipboard

// ---------------------------------------------------------------- ranges

bool CGridBaseView::ClampRangeToData(const GridRange& range, int& top, int& left, int& bottom, int& right) const {
    const GridRange r = range.Expanded(RowTotal(), ColTotal());
    const int hr = GetHeaderRowCount(), hc = GetHeaderColCount();
    if (r.right < hc || r.bottom < hr) return false;
    top = std::max(r.top, hr);
    left = std::max(r.left, hc);
    bottom = std::min(r.bottom, LastRow());
    right = std::min(r.right, LastCol());
    return true;
}

bool CGridBaseView::GetCopyRange(int& top, int& left, int& bottom, int& right) const {
    const auto& ranges = GetSelectedRanges();
    if (ranges.size() == 1) return ClampRangeToData(ranges.front(), top, left, bottom, right);
    if (!ranges.empty()) return false;
    int row = 0, col = 0;
    if (!CGridCore::GetCurrentCell(row, col) || !IsDataCell(row, col)) return false;
    top = bottom = row;
    left = right = col;
    return true;
}

// ---------------------------------------------------------------- copy, cut, paste

void CGridBaseView::OnEditCopy() {
    if (m_bEditing && IsActiveCurrentCell()) {
        CMyUtil::CopyToClipboard(GetControlText());
        return;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!GetCopyRange(top, left, bottom, right)) return;
    std::string text;
    // The rows and columns the grid does not show are left out.
    bool first = true;
    for (int row = top; row <= bottom; ++row) {
        if (IsRowHidden(row)) continue;
        if (!first) text += "\r\n";
        first = false;
        for (int col = left; col <= right; ++col) {
            if (IsColHidden(col)) continue;
            text += GetCellUnit(row, col) == 790 ? GetLocationCellText(row, col)
                                                 : gridclipboard::StoredText(GetValueRowCol(row, col));
            text += "\t";
        }
        if (!text.empty() && text.back() == '\t') text.pop_back();
    }
    CMyUtil::CopyToClipboard(text);
}

void CGridBaseView::OnEditCut() {
    if (m_bEditing && IsActiveCurrentCell()) {
        CMyUtil::CopyToClipboard(GetControlText());
        SetEditorText(std::string());
        NotifyEditor();
        return;
    }
    OnEditCopy();
    ProcessKeys(kMsgKeyDown, kKeyDelete, 1, 0);
}

bool CGridBaseView::ReadClipboardTable(int& top, int& left, int& bottom, int& right,
                                       std::vector<std::vector<std::string>>& rows) {
    if (!GetCopyRange(top, left, bottom, right)) return false;
    if (top == bottom) bottom = LastRow();
    if (left == right) right = LastCol();
    std::string text;
    if (!plat::Ui().GetClipboardText(text)) return false;
    return ParseClipboardText(text, bottom - top + 1, right - left + 1, rows);
}

void CGridBaseView::OnEditPaste() {
    if (m_bEditing && IsActiveCurrentCell()) {
        std::string text;
        if (plat::Ui().GetClipboardText(text)) {
            SetEditorText(GetControlText() + text);
            NotifyEditor();
        }
        return;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    std::vector<std::vector<std::string>> rows;
    if (!ReadClipboardTable(top, left, bottom, right, rows)) return;
    CGridDataItemList* list = GetItemList();
    if (!list) return;
    plat::WaitCursor wait;
    list->SetNeedsUpdate(m_nGridId);
    const bool before = LockUpdate(true);
    const int maxLength = StandardStyle().maxLength.value_or(128);
    int stored = 0;
    // The clipboard's rows go into the rows shown, as its columns go into
    // the columns shown: a hidden row keeps its value.
    size_t line = 0;
    for (int row = top; row <= bottom && line < rows.size(); ++row) {
        if (IsRowHidden(row)) continue;
        const std::vector<std::string>& cells = rows[line++];
        if (cells.empty()) continue;
        int lastCol = left + std::min(static_cast<int>(cells.size()) - 1, right - left);
        int skipped = 0;
        for (int col = left; col <= lastCol && col <= LastCol(); ++col) {
            if (IsColHidden(col)) {
                ++skipped;
                ++lastCol;
                continue;
            }
            const size_t index = static_cast<size_t>(col - left - skipped);
            if (index >= cells.size()) break;
            const std::string& text = cells[index];
            if (static_cast<int>(text.size()) > maxLength) continue;
            if (CellState(row, col) == 2) continue;
            if (!CGridCore::SetCurrentCell(row, col, 0)) continue;
            const bool picture = CMyUtil::IsBmpReference(text);
            if ((GetCellUnit(row, col) == 656) != picture) break;
            SetLockReadOnly(false);
            SetValueRange(GridRange::Cells(row, col, row, col), text);
            SetLockReadOnly(true);
            if (!ApplyCellText(row, col, true, false)) {
                // A paste refused at its first cell stored nothing and
                // leaves the frame as it was: the change marks an earlier
                // command left (the beams' simple/detail leaves its
                // geometry change to the next edit, whose work-off solves
                // the tendons again) are not worked off here, where no
                // undo step would hold what that changed.
                if (stored > 0) ApplyFrameChanges();
                list->UpdateViews(nullptr);
                LockUpdate(before);
                if (!before) Redraw();
                // The cells stored before the refused one are the paste's
                // step: without it they would be taken back by the Undo of
                // the next edit, with that edit.
                if (stored > 0) TheGridHost().AddUndo(CMyUtil::LoadTipText(gridclipboard::kPasteCommand), m_pDoc);
                return;
            }
            ++stored;
            SetupGrid(false, true);
        }
    }
    ApplyFrameChanges();
    LockUpdate(before);
    if (!before) Redraw();
    list->SetNeedsUpdate(m_nGridId);
    list->UpdateViews(nullptr);
    TheGridHost().AddUndo(CMyUtil::LoadTipText(gridclipboard::kPasteCommand), m_pDoc);
}

bool CGridBaseView::IsCopyEnabled() const {
    int t = 0, l = 0, b = 0, r = 0;
    return GetCopyRange(t, l, b, r);
}

bool CGridBaseView::IsCutEnabled() const {
    auto takes = [&](int row, int col) {
        const int unit = GetCellUnit(row, col);
        return IsDataCell(row, col) && unit != 650 && unit != 656;
    };
    const auto& ranges = GetSelectedRanges();
    if (ranges.empty()) {
        int row = 0, col = 0;
        return CGridCore::GetCurrentCell(row, col) && takes(row, col);
    }
    for (const GridRange& range : ranges) {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (!ClampRangeToData(range, top, left, bottom, right)) continue;
        for (int row = top; row <= bottom; ++row)
            for (int col = left; col <= right; ++col)
                if (takes(row, col)) return true;
    }
    return false;
}

bool CGridBaseView::IsPasteEnabled() const {
    int t = 0, l = 0, b = 0, r = 0;
    if (!GetCopyRange(t, l, b, r)) return false;
    std::string text;
    return plat::Ui().GetClipboardText(text);
}

bool CGridBaseView::IsRepeatEnabled() const {
    int row = 0, col = 0;
    return CGridCore::GetCurrentCell(row, col) && IsDataCell(row, col);
}

// ---------------------------------------------------------------- Repeat

void CGridBaseView::OnRepeat() {
    int curRow = 0, curCol = 0;
    if (!CGridCore::GetCurrentCell(curRow, curCol)) return;
    CGridDataItemList* list = GetItemList();
    if (!list) return;
    const std::string text = GetControlText();
    const bool before = LockUpdate(true);
    const bool savedMulti = m_bMultiEntry;
    // One command, one undo step: the cells it changes record none.
    m_bMultiEntry = true;
    if (GetSelectedRanges().empty()) {
        FillDown();
        list->SetNeedsUpdate(m_nGridId);
    } else {
        const int sourceUnit = GetCellUnit(curRow, curCol);
        if (TransferCurrentCell(true)) {
            bool stop = false;
            const std::vector<GridRange> ranges = GetSelectedRanges();
            for (const GridRange& range : ranges) {
                const GridRange r = range.Expanded(RowTotal(), ColTotal());
                for (int row = std::max(r.top, 0); row <= r.bottom && !stop; ++row) {
                    if (IsRowHidden(row)) continue;
                    for (int col = std::max(r.left, 0); col <= r.right && !stop; ++col) {
                        if (IsColHidden(col) || (row == curRow && col == curCol)) continue;
                        const int unit = GetCellUnit(row, col);
                        std::string cellText = text;
                        if (unit != sourceUnit && !UnitConverter::ConvertText(sourceUnit, text, unit, cellText))
                            continue;
                        if (!SetValueRange(GridRange::Cells(row, col, row, col), cellText)) continue;
                        if (!OnValidateCell(row, col)) stop = true;
                    }
                }
                if (stop) break;
            }
        }
        list->SetNeedsUpdate(m_nGridId);
    }
    m_bMultiEntry = savedMulti;
    ApplyFrameChanges();
    list->UpdateViews(nullptr);
    LockUpdate(before);
    if (!before) Redraw();
    Window().SetFocus();
    RecordUndo(gridclipboard::kRepeatCommand, true, GetFieldHeaderText(curRow, curCol));
}

void CGridBaseView::OnRepeatWithoutConfirm() {
    m_bNoRepeatConfirm = true;
    OnRepeat();
    m_bNoRepeatConfirm = false;
}

int CGridBaseView::FillDown() {
    int row = 0, col = 0;
    if (m_bRecordPerRow && CGridCore::GetCurrentCell(row, col))
        return RepeatInColumn(col, col, 0, gridclipboard::kFillDownLastRow, 0) ? 1 : 0;
    return 0;
}

bool CGridBaseView::RunRepeatConfirm(const std::string& question, int& answer) {
    CDlgRepeatConfirm dialog(nullptr);
    dialog.SetInitialItemText(900, question);
    answer = dialog.DoModal();
    return true;
}

bool CGridBaseView::RepeatInColumn(int sourceCol, int targetCol, int firstRow, int lastRow, int rowOffset) {
    int curRow = 0, curCol = 0;
    const bool hasCurrent = CGridCore::GetCurrentCell(curRow, curCol);
    const int sourceRow = hasCurrent ? curRow : -1;
    std::string value = sourceCol == targetCol ? GetControlText() : std::string();
    bool before = LockUpdate(true);
    firstRow = std::max(firstRow, GetHeaderRowCount());
    plat::WaitCursor wait;
    bool repeatAll = false;
    const int sourceUnit = GetCellUnit(sourceRow < 0 ? firstRow : sourceRow, sourceCol);
    const int targetUnit = GetCellUnit(firstRow, targetCol);
    for (int r = firstRow; r <= std::min(LastRow(), lastRow); ++r) {
        if (sourceCol != targetCol) {
            if (r + rowOffset > LastRow()) break;
            value = GetValueRowCol(r + rowOffset, sourceCol);
        }
        const std::string existing = r == sourceRow ? std::string() : GetValueRowCol(r, targetCol);
        if (!SetCurrentCell(r, targetCol, 10)) {
            if (HasInvalidCell()) break;
            continue;
        }
        if (!existing.empty() && !IsCellReadOnly(r, targetCol) && (existing != "0" || targetUnit == 650) &&
            !repeatAll) {
            std::string newText = sourceUnit == 650 || CMyUtil::IsBmpReference(value) ? LoadStr(gridclipboard::kNewValueText)
                                                                                       : value;
            std::string oldText = targetUnit == 650 || CMyUtil::IsBmpReference(existing) ? std::string()
                                                                                          : gridclipboard::StoredText(existing);
            const std::string question = FormatMessageArgs(LoadStr(gridclipboard::kReplaceQuestion), oldText, newText);
            LockUpdate(before);
            if (!before) Redraw();
            int answer = kRepeatYesToAll;
            if (!m_bNoRepeatConfirm) {
                RebuildGrid(false, true);
                RunRepeatConfirm(question, answer);
            }
            if (answer == kRepeatYesToAll) {
                repeatAll = true;
                before = LockUpdate(true);
            } else if (answer == kRepeatNo) {
                before = LockUpdate(true);
                continue;
            } else if (answer != kRepeatYes) {
                return true;
            } else {
                before = LockUpdate(true);
            }
        }
        if (SetValueRange(GridRange::Cells(r, targetCol, r, targetCol), value)) {
            if (!ApplyCellText(r, targetCol, true, false)) {
                LockUpdate(before);
                if (!before) Redraw();
                return false;
            }
        }
    }
    if (!HasInvalidCell()) {
        TransferCurrentCell(true);
        if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
        MoveToNextEditableColumn();
    }
    LockUpdate(before);
    if (!before) Redraw();
    return true;
}

// ---------------------------------------------------------------- Delete

bool CGridBaseView::IsCellReadOnly(int row, int col) const {
    const GridStyle s = GetStyleRowCol(row, col);
    return s.readOnly && *s.readOnly;
}

bool CGridBaseView::IsUnclearableCell(int row, int col) const {
    if (m_bRecordPerRow && col < GetHeaderColCount()) return true;
    if (!m_bRecordPerRow && row < GetHeaderRowCount()) return true;
    const int unit = GetCellUnit(row, col);
    return unit == 650 || unit == 656 || unit == 734;
}

bool CGridBaseView::ClearCell(int row, int col, bool clearText) {
    if (IsColHidden(col) || IsCellReadOnly(row, col)) return true;
    if (IsUnclearableCell(row, col)) return true;
    if (clearText) {
        const bool lockBefore = IsLockReadOnly();
        SetLockReadOnly(false);
        SetValueRange(GridRange::Cells(row, col, row, col), std::string());
        SetLockReadOnly(lockBefore);
    }
    return ApplyCellText(row, col, true, true);
}

void CGridBaseView::DeleteCellContents(bool recordUndo) {
    CGridDataItemList* list = GetItemList();
    if (!list) return;
    const bool before = LockUpdate(true);
    plat::WaitCursor wait;
    const std::vector<GridRange> ranges = GetSelectedRanges();
    if (!ranges.empty()) {
        for (const GridRange& range : ranges) {
            int top = 0, left = 0, bottom = 0, right = 0;
            if (!ClampRangeToData(range, top, left, bottom, right)) continue;
            m_bMultiEntry = true;
            bool failed = false;
            for (int row = top; row <= bottom && !failed; ++row)
                for (int col = left; col <= right && !failed; ++col)
                    if (!ClearCell(row, col, recordUndo)) failed = true;
            m_bMultiEntry = false;
        }
    } else {
        int row = 0, col = 0;
        if (CGridCore::GetCurrentCell(row, col) && IsDataCell(row, col)) ClearCell(row, col, recordUndo);
    }
    list->SetNeedsUpdate(m_nGridId);
    LockUpdate(before);
    if (!before) Redraw();
    ApplyFrameChanges();
    list->UpdateViews(nullptr);
    Window().SetFocus();
    if (recordUndo) RecordUndo(gridclipboard::kDeleteContentString, false, std::string());
}

// ---------------------------------------------------------------- multi-cell entry

void CGridBaseView::AddPendingCell(int row, int col) {
    const auto cell = std::make_pair(row, col);
    if (std::find(m_pendingCells.begin(), m_pendingCells.end(), cell) == m_pendingCells.end())
        m_pendingCells.push_back(cell);
}

bool CGridBaseView::CommitMultiEntryCell() {
    const bool result = TransferCurrentCell(true);
    TheGridHost().ShowUpdateLock(true);
    return result;
}

bool CGridBaseView::ApplyPendingCells() {
    if (m_pendingCells.empty()) return true;
    CGridDataItemList* list = GetItemList();
    const bool before = LockUpdate(true);
    m_bMultiEntry = true;
    bool result = true;
    while (!m_pendingCells.empty()) {
        const auto cell = m_pendingCells.back();
        result = ClearCell(cell.first, cell.second, false);
        if (!result) break;
        m_pendingCells.pop_back();
    }
    if (list) list->SetNeedsUpdate(m_nGridId);
    m_bMultiEntry = false;
    ApplyFrameChanges();
    if (list) list->UpdateViews(nullptr);
    TheGridHost().ShowUpdateLock(false);
    LockUpdate(before);
    if (!before) Redraw();
    return result;
}
