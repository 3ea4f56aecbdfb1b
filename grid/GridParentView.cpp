#include "grid/GridParentView.h"

#include "document/GridDataItemList.h"
#include "document/dataset/FrameItemDataSet.h"

// ---------------------------------------------------------------- CGridParentView

bool CGridParentView::DockedViewHoldsRecord() const {
    GridHost& host = TheGridHost();
    return host.GetDockViewId() >= 0 && host.IsDockViewMouseActivated();
}

bool CGridParentView::IsDataRecordCell(int row, int col) const {
    return IsRecordPerRow() ? row >= GetHeaderRowCount() : col >= GetHeaderColCount();
}

void CGridParentView::CheckRecordChanged(int row, int col) {
    if (!IsDataRecordCell(row, col)) return;
    if ((row != m_nCurrentRecord && row >= GetHeaderRowCount()) || TheGridHost().IsOpeningFromMessage()) {
        UpdateChildViews(row, col);
        m_nCurrentRecord = row;
    }
}

bool CGridParentView::UpdateChildViews(int row, int col) {
    if (!IsInitialised()) return false;
    if (DockedViewHoldsRecord()) return true;
    int record;
    if (m_bRecordSelection) {
        record = GetCurrentItemIndex(true, false);
    } else {
        int r = 0, c = 0;
        if (!CGridCore::GetCurrentCell(r, c)) return false;
        record = r - GetHeaderRowCount();
    }
    GridGraphicsPane* left = nullptr;
    GridGraphicsPane* right = nullptr;
    bool active = false;
    if (!Window().GetGraphicsPanes(left, right, active) || !active) return false;
    if (auto* own = dynamic_cast<FrameItemDataSet*>(GetListItem(m_nGridId, 0))) own->ResetGraphicRecord();
    if (m_nRowCount > GetHeaderRowCount()) {
        if (auto* bound = dynamic_cast<FrameItemDataSet*>(GetDataItem())) bound->ResetGraphicRecord();
        if (left) left->SetCurrentRecord(record);
        if (right) right->SetCurrentRecord(record);
        if (left) left->RebuildGraphic();
        if (right) right->RebuildGraphic();
    }
    return true;
}

bool CGridParentView::OnCellMoved(int row, int col) {
    if (HasInvalidCell()) return false;
    SyncDockView();
    if (!IsDataRecordCell(row, col)) return false;
    CheckRecordChanged(row, col);
    return true;
}

void CGridParentView::GoToLastRow() {
    CGridBaseView::GoToLastRow();
    int row = 0, col = 0;
    if (CGridCore::GetCurrentCell(row, col)) OnCellMoved(row, col);
}

bool CGridParentView::ProcessGridKey(int key) {
    const bool result = CGridBaseView::ProcessGridKey(key);
    int row = 0, col = 0;
    if ((key == kKeyUp || key == kKeyDown) && CGridCore::GetCurrentCell(row, col)) {
        CheckRecordChanged(row, col);
        Window().SetFocus();
    }
    return result;
}

bool CGridParentView::OnLButtonHitRowCol(int hitRow, int hitCol, int dragRow, int dragCol, unsigned flags,
                                         unsigned hitState) {
    if ((hitState & kHitCell) && !OnCellMoved(hitRow, hitCol)) return false;
    return CGridBaseView::OnLButtonHitRowCol(hitRow, hitCol, dragRow, dragCol, flags, hitState);
}

bool CGridParentView::StoreCellValue(int row, int col, bool flag) {
    const bool result = CGridBaseView::StoreCellValue(row, col, flag);
    GridGraphicsPane* left = nullptr;
    GridGraphicsPane* right = nullptr;
    bool active = false;
    if (row >= GetHeaderRowCount() && Window().GetGraphicsPanes(left, right, active)) {
        if (left) left->RebuildGraphic();
        if (right) right->RebuildGraphic();
    }
    return result;
}

void CGridParentView::RebuildGrid(bool rebind, bool clearHighlights) {
    CGridBaseView::RebuildGrid(rebind, clearHighlights);
    GridGraphicsPane* left = nullptr;
    GridGraphicsPane* right = nullptr;
    bool active = false;
    if (!Window().GetGraphicsPanes(left, right, active)) return;
    if (!DockedViewHoldsRecord()) {
        CGridBaseView* source = FindLinkedView();
        if (!source) source = this;
        int row = 0, col = 0;
        if (source->GetCurrentCell(row, col)) {
            if (left) left->SetCurrentRecord(row - source->GetHeaderRowCount());
            if (right) right->SetCurrentRecord(row - source->GetHeaderRowCount());
        }
    }
    if (left) left->SyncWithGrid();
    if (right) right->SyncWithGrid();
}

void CGridParentView::OnActivateView(bool activate) {
    CGridBaseView::OnActivateView(activate);
    if (!activate) return;
    m_nCurrentRecord = -1;
    RecheckCurrentRecord();
    Window().SetFocus();
}

void CGridParentView::RecheckCurrentRecord() {
    GridGraphicsPane* left = nullptr;
    GridGraphicsPane* right = nullptr;
    bool active = false;
    if (Window().GetGraphicsPanes(left, right, active) && Window().GetPickPosition() >= 0.0f) return;
    int row = 0, col = 0;
    if (!CGridCore::GetCurrentCell(row, col)) return;
    const int record = m_bRecordSelection ? GetCurrentItemIndex(false, false) : row;
    CheckRecordChanged(record, col);
}

bool CGridParentView::ColumnHasValue(int col) const {
    const int hr = GetHeaderRowCount();
    if (m_nRowCount <= hr) return false;
    for (int r = hr; r < RowTotal(); ++r) {
        if (IsCellReadOnly(r, col)) continue;
        const std::string text = IsCurrentCell(r, col) && IsActiveCurrentCell() ? GetControlText() : GetValueRowCol(r, col);
        if (!text.empty() && text != "0") return true;
    }
    return false;
}

bool CGridParentView::ColumnAllowsFill(int col) const {
    const int hr = GetHeaderRowCount();
    if (m_nRowCount <= hr) return false;
    int row = 0, c = 0;
    if (CGridCore::GetCurrentCell(row, c) && c == col && !IsCellReadOnly(row, col)) {
        const std::string text = GetControlText();
        if (!text.empty() && text != "0") return false;
    }
    for (int r = hr; r < RowTotal(); ++r)
        if (!IsCellReadOnly(r, col)) return true;
    return false;
}

// ---------------------------------------------------------------- CGridCtrlParentView

void CGridCtrlParentView::OnActivateView(bool activate) {
    CGridParentView::OnActivateView(activate);
    if (activate) SyncCurrentRecord();
}

void CGridCtrlParentView::SyncCurrentRecord() {
    int row = 0, col = 0;
    if (!CGridCore::GetCurrentCell(row, col) || m_nRowCount <= GetHeaderRowCount()) return;
    if (row < GetHeaderRowCount()) {
        SetCurrentCell(GetHeaderRowCount(), GetHeaderColCount(), 10);
        CheckRecordChanged(GetHeaderRowCount(), GetHeaderColCount());
    } else {
        CheckRecordChanged(GetCurrentItemIndex(false, false), col);
    }
}

bool CGridCtrlParentView::UpdateChildViews(int row, int col) {
    if (!IsInitialised()) return false;
    SelectRecord(row);
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    return CGridParentView::UpdateChildViews(row, col);
}

void CGridCtrlParentView::FillGrid() {
    const bool before = LockUpdate(true);
    CGridBaseView::FillGrid();
    LockUpdate(before);
}

bool CGridCtrlParentView::StoreCellValue(int row, int col, bool flag) {
    return CGridBaseView::StoreCellValue(row, col, flag);
}
