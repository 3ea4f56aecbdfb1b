#include "ui/BaseFormView.h"

#include <algorithm>

#include "foundation/UnitConverter.h"

void CBaseFormView::AddUnitBitmap(int bitmapId, int controlId) {
    // The control's earlier picture goes: a field shows its value in one
    // unit, and a stale picture would name a unit it no longer reads in.
    std::erase_if(unitLabels_, [controlId](const DlgUnitLabel& l) { return l.controlId == controlId; });
    AddUnitLabelEx(bitmapId, controlId, true, true);
}

int CBaseFormView::GetUnitOfControl(int controlId) const { return GetUnitType(controlId); }

float CBaseFormView::ReadValue(int controlId, int unitId, bool allowNegative) {
    float value = 0.0f;
    if (!ParseUnitText(controlId, unitId, value)) value = 0.0f;
    if (!allowNegative && value < 0.0f) value = 0.0f;
    const bool selected = HasSelection(controlId);
    std::string text;
    if (UnitConverter::FormatValue(value, unitId, text, false, true, -1, false)) ShowUnitText(controlId, unitId, value, text);
    if (selected) SelectItemText(controlId, 0, -1);
    return value;
}

void CBaseFormView::SetValue(int controlId, float value) {
    std::string text;
    const int unitId = GetUnitOfControl(controlId);
    if (UnitConverter::FormatValue(value, unitId, text, false, true, -1, false))
        ShowUnitText(controlId, unitId, value, text);
}

void CBaseFormView::FocusControl(int controlId) {
    if (!HasControl(controlId)) return;
    SetFocusItem(controlId);
    // The caret at the end of the selection, which the window keeps in
    // view.
    SelectItemText(controlId, 0, -1);
}

void CBaseFormView::SetSelectionFromWindow(int controlId, int start, int end) {
    DlgControl* c = FindControl(controlId);
    if (!c) return;
    const int n = static_cast<int>(c->text.size());
    c->selStart = std::clamp(std::min(start, end), 0, n);
    c->selEnd = std::clamp(std::max(start, end), 0, n);
}

bool CBaseFormView::HasSelection(int controlId) const {
    const DlgControl* c = FindControl(controlId);
    return c && c->selStart != c->selEnd;
}
