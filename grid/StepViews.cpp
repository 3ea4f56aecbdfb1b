#include "grid/StepViews.h"

#include <algorithm>
#include <vector>

#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "grid/ElementViews.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "ui/StepDialogs.h"

namespace stepviews {

constexpr int kRebateNeedsTwoSteps = 78840;

const char* const kListAnchors[] = {"Description", "Reference_Column", "Distance_from_Reference_Column"};
const char* const kVerticalAnchors[] = {"Shape_Attribute_to_step", "Step_this_attribute_of_this_shape", "Step_Offset",
                                        "Step_Width",              "Taper_Length",                      "Fall_Width"};
const char* const kHorizontalAnchors[] = {"Shape_Attribute", "Step_this_attribute_of_this_shape", "Step_Offset",
                                          "Step_Width",      "Taper_Length",                      "Fall_Width"};

template <size_t N>
std::string AnchorOf(const char* const (&anchors)[N], int index) {
    return index >= 0 && index < static_cast<int>(N) ? std::string(anchors[index]) : std::string();
}

}  // namespace stepviews

// ---------------------------------------------------------------- the step list

InStepsDataSet* CStepView::Steps() const { return dynamic_cast<InStepsDataSet*>(GetListItem(8, 0)); }

void CStepView::OnInitialUpdate() {
    CGridCtrlParentView::OnInitialUpdate();
    FillGrid();
}

void CStepView::OnActivateView(bool activate) {
    CGridCtrlParentView::OnActivateView(activate);
    if (activate) Window().SetFocus();
}

void CStepView::OnAddStep() {
    InStepsDataSet* steps = Steps();
    if (!steps) return;
    int index = -1;
    int row = 0, col = 0;
    if (CGridCore::GetCurrentCell(row, col) && row >= GetHeaderRowCount() && IsRowSelected(row))
        index = row - GetHeaderRowCount();
    steps->InsertStep(static_cast<short>(index));
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    // The new step is the current one: its tables show in the tabs.
    const int at = index < 0 ? GetRowCount() - 1 : index + GetHeaderRowCount();
    SetCurrentCell(at, GetHeaderColCount(), 10);
    SelectRecord(at);
    UpdateChildViews(at, GetHeaderColCount());
    RecordUndo(kAddStep, true, std::string());
}

void CStepView::OnDeleteStep() {
    InStepsDataSet* steps = Steps();
    const auto rows = SelectedDataRowsFromTheLast(*this);
    if (steps && !rows.empty()) {
        plat::WaitCursor wait;
        // The lower ranges first, so that the upper ranges' numbers hold.
        for (const auto& [first, count] : rows) steps->DeleteSteps(static_cast<short>(first), static_cast<short>(count));
        if (auto* sets = dynamic_cast<FrameDataSets*>(GetItemList())) sets->ApplyGeometryChanges();
        if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
        ClearSelection();
        if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
        RecordUndo(kDeleteStep, true, std::string());
    }
    int row = 0, col = 0;
    if (CGridCore::GetCurrentCell(row, col) && row >= GetRowCount() && GetRowCount() > GetHeaderRowCount())
        SetCurrentCell(GetRowCount() - 1, col, 10);
}

bool CStepView::OnCommand(int id) {
    switch (id) {
        case kAddStep: OnAddStep(); return true;
        case kDeleteStep: OnDeleteStep(); return true;
        default: return CGridCtrlParentView::OnCommand(id);
    }
}

bool CStepView::OnUpdateCommand(int id, DocCommandState& state) {
    switch (id) {
        case kAddStep: state.enabled = GetRowCount() < GetHeaderRowCount() + kMaxSteps; return true;
        case kDeleteStep: state.enabled = IsCurrentRowSelected(); return true;
        default: return CGridCtrlParentView::OnUpdateCommand(id, state);
    }
}

void CStepView::CheckRecordChanged(int row, int col) {
    CGridCtrlParentView::CheckRecordChanged(row, col);
    MarkStepInElevation(row);
}

bool CStepView::StoreCellValue(int row, int col, bool flag) {
    const bool stored = CGridCtrlParentView::StoreCellValue(row, col, flag);
    // Fields 1 and 2: the step's reference column and its distance.
    const int field = col - GetHeaderColCount();
    if (field == 1 || field == 2) MarkStepInElevation(row);
    return stored;
}

std::string CStepView::GetHelpAnchor(int index) const { return stepviews::AnchorOf(stepviews::kListAnchors, index); }

// ---------------------------------------------------------------- the step tables

InStepsDataSet* CStepChildView::Steps() const { return dynamic_cast<InStepsDataSet*>(GetListItem(8, 0)); }

void CStepChildView::OnInitialUpdate() {
    CGridParentView::OnInitialUpdate();
    FillGrid();
}

bool CStepChildView::StoreCellValue(int row, int col, bool flag) {
    const bool stored = CGridParentView::StoreCellValue(row, col, flag);
    // The step list and the step's tables have the same header rows, so the
    // list's current step is marked as the list itself would mark it.
    const int step = GetLinkedItemIndex(true, false);
    if (step >= 0) MarkStepInElevation(step + GetHeaderRowCount());
    return stored;
}

bool CStepChildView::UpdateChildViews(int, int) {
    if (!IsInitialised()) return false;
    if (DockedViewHoldsRecord()) return true;
    GridGraphicsPane* left = nullptr;
    GridGraphicsPane* right = nullptr;
    // The panes answer to the page's main grid; the table asks for them on
    // its own cell moves, while it is the view in use.
    bool mainView = false;
    if (!Window().GetGraphicsPanes(left, right, mainView)) return false;
    auto* steps = dynamic_cast<FrameItemDataSet*>(GetListItem(m_nGridId, 0));
    if (steps) steps->ResetGraphicRecord();
    const int step = GetLinkedItemIndex(true, false);
    if (step < 0) return true;
    if (auto* bound = dynamic_cast<FrameItemDataSet*>(GetDataItem())) bound->ResetGraphicRecord();
    if (left) left->SetCurrentRecord(step);
    if (right) right->SetCurrentRecord(step);
    if (left) left->RebuildGraphic();
    if (right) right->RebuildGraphic();
    MarkStepInElevation(step + GetHeaderRowCount());
    return true;
}

void CStepChildView::FinishCommand(int commandId) {
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    RecordUndo(commandId, true, std::string());
}

void CStepVerticalView::OnVerticalStep(int id) {
    InStepsDataSet* steps = Steps();
    const int step = GetLinkedItemIndex(true, false);
    if (!steps || step < 0 || step >= steps->numOfSteps) return;
    const short number = static_cast<short>(step + 1);
    const int unit = GetFieldUnitBitmap(GetHeaderColCount() + 3);
    bool ok = false;
    if (id == kFullStep) {
        CDlgFullStep d(this, unit);
        if ((ok = d.DoModal() == kIdOk))
            steps->AddFullStep(number, d.overwriteExisting, d.hasStep, d.hasTaper, d.fallDepth, d.taperLength,
                               d.layerShift, d.stepDepth, d.stepOffset);
    } else if (id == kTopStep || id == kBottomStep) {
        CDlgTopBotStep d(this, id == kTopStep, unit);
        if ((ok = d.DoModal() == kIdOk)) {
            if (id == kTopStep)
                steps->AddTopStep(number, d.overwriteExisting, d.hasStep, d.hasTaper, d.fallDepth, d.taperLength,
                                  d.stepOffset, d.stepDepth);
            else
                steps->AddBottomStep(number, d.overwriteExisting, d.hasStep, d.hasTaper, d.fallDepth, d.taperLength,
                                     d.stepOffset, d.stepDepth);
        }
    } else {
        std::vector<std::string> texts;
        for (int r = 0; r <= steps->lastVerticalRow.Get(number); ++r)
            texts.push_back(steps->GetRowDescription(number, r, true));
        CDlgGeneralStep d(this, texts, unit);
        if ((ok = d.DoModal() == kIdOk))
            steps->AddGeneralStep(number, d.overwriteExisting, d.hasStep, d.hasTaper, d.fallDepth, d.taperLength,
                                  d.layerShift, d.stepDepth, d.chosenRows, d.stepOffset);
    }
    if (ok) {
        if (auto* sets = dynamic_cast<FrameDataSets*>(GetItemList())) sets->ApplyGeometryChanges();
        FinishCommand(id);
    }
    Window().SetFocus();
}

bool CStepVerticalView::OnCommand(int id) {
    if (id >= kFullStep && id <= kGeneralStep) {
        OnVerticalStep(id);
        return true;
    }
    return CStepChildView::OnCommand(id);
}

bool CStepVerticalView::OnUpdateCommand(int id, DocCommandState& state) {
    if (id >= kFullStep && id <= kGeneralStep) {
        state.enabled = GetRowCount() > GetHeaderRowCount();
        return true;
    }
    return CStepChildView::OnUpdateCommand(id, state);
}

std::string CStepVerticalView::GetHelpAnchor(int index) const {
    return stepviews::AnchorOf(stepviews::kVerticalAnchors, index);
}

// The step chosen in the step list: its one selected row, or its current
// step when nothing is selected there; -1 when several are selected.
int CStepHorizontalView::ChosenStep() const {
    InStepsDataSet* steps = Steps();
    if (!steps) return -1;
    if (CGridBaseView* list = FindLinkedView()) {
        std::vector<int> rows;
        const int n = list->GetSelectedRows(rows, false);
        if (n > 0) return n == 1 && rows.front() >= 0 && rows.front() < steps->numOfSteps ? rows.front() : -1;
    }
    const int step = GetLinkedItemIndex(true, false);
    return step >= 0 && step < steps->numOfSteps ? step : -1;
}

bool CStepHorizontalView::TwoChosenSteps(int& first, int& second) const {
    first = second = -1;
    InStepsDataSet* steps = Steps();
    CGridBaseView* list = FindLinkedView();
    std::vector<int> rows;
    if (!steps || !list || list->GetSelectedRows(rows, false) != 2) return false;
    if (rows[0] < 0 || rows[1] < 0 || rows[0] >= steps->numOfSteps || rows[1] >= steps->numOfSteps) return false;
    first = std::min(rows[0], rows[1]);
    second = std::max(rows[0], rows[1]);
    return first != second;
}

void CStepHorizontalView::OnRebateToPoint() {
    InStepsDataSet* steps = Steps();
    int first = -1, second = -1;
    if (!steps || !TwoChosenSteps(first, second)) return;
    bool left = true, right = true;
    steps->GetFreeSidesOfSteps(first, second, left, right);
    if (!left && !right) return;
    CDlgHoriRebateStep d(this, left, right, GetFieldUnitBitmap(GetHeaderColCount() + 2));
    if (d.DoModal() == kIdOk) {
        steps->RebateToPoint(static_cast<short>(first + 1), static_cast<short>(second + 1), d.hasStepIn, d.hasTaperIn,
                             d.fallInWidth, d.taperInLength, d.stepOffset, d.stepInWidth, d.rebateLength, d.hasTaperOut,
                             d.hasStepOut, d.taperOutLength, d.fallOutWidth, d.stepOutWidth, d.stepSide);
        FinishCommand(kRebateToPoint);
    }
    Window().SetFocus();
}

void CStepHorizontalView::OnFullStepToPoint() {
    InStepsDataSet* steps = Steps();
    const int step = ChosenStep();
    if (!steps || step < 0) return;
    bool left = true, right = true;
    steps->GetFreeSides(step, left, right);
    if (!left && !right) return;
    CDlgHoriFullStep d(this, left, right, GetFieldUnitBitmap(GetHeaderColCount() + 2));
    if (d.DoModal() == kIdOk) {
        steps->StepToPoint(static_cast<short>(step + 1), d.hasStepIn, d.hasTaperIn, d.fallInWidth, d.taperInLength,
                           d.stepOffset, d.stepInWidth, d.stepSide);
        FinishCommand(kFullToPoint);
    }
    Window().SetFocus();
}

void CStepHorizontalView::OnLayerStep(int id) {
    InStepsDataSet* steps = Steps();
    const int step = ChosenStep();
    if (!steps || step < 0) return;
    const short number = static_cast<short>(step + 1);
    const int unit = GetFieldUnitBitmap(GetHeaderColCount() + 2);
    bool done = false;
    if (id == kLayerSides) {
        int row = 0, col = 0;
        CDlgHoriLayerStep d(this, unit);
        if (d.DoModal() == kIdOk && CGridCore::GetCurrentCell(row, col)) {
            steps->StepLayerSides(number, row - GetHeaderRowCount(), d.overwriteExisting, d.hasStepIn, d.hasTaperIn,
                                  d.fallInWidth, d.taperInLength, d.stepOffset, d.stepInWidth, d.stepSide);
            done = true;
        }
    } else {
        std::vector<std::string> texts;
        for (int r = 0; r <= steps->lastHorizontalRow.Get(number); ++r)
            texts.push_back(steps->GetRowDescription(number, r, false));
        CDlgHoriCornerStep d(this, texts, unit);
        if (d.DoModal() == kIdOk) {
            steps->StepLayerCorners(number, d.overwriteExisting, d.hasStepIn, d.hasTaperIn, d.fallInWidth,
                                    d.taperInLength, d.stepOffset, d.stepInWidth, d.chosenRows);
            done = true;
        }
    }
    if (done) FinishCommand(id);
    Window().SetFocus();
}

bool CStepHorizontalView::OnCommand(int id) {
    if (id == kFullToPoint) {
        OnFullStepToPoint();
        return true;
    }
    if (id == kLayerSides || id == kLayerCorners) {
        OnLayerStep(id);
        return true;
    }
    if (id == kRebateToPoint) {
        OnRebateToPoint();
        return true;
    }
    return CStepChildView::OnCommand(id);
}

bool CStepHorizontalView::OnUpdateCommand(int id, DocCommandState& state) {
    if (id == kFullToPoint) {
        InStepsDataSet* steps = Steps();
        const int step = ChosenStep();
        bool left = true, right = true;
        if (steps && step >= 0) steps->GetFreeSides(step, left, right);
        state.enabled = steps && step >= 0 && (left || right);
        return true;
    }
    if (id == kLayerSides || id == kLayerCorners) {
        int row = 0, col = 0;
        const bool onRow = CGridCore::GetCurrentCell(row, col) && row >= GetHeaderRowCount() && row < GetRowCount();
        state.enabled = Steps() && ChosenStep() >= 0 && (id == kLayerCorners || onRow);
        return true;
    }
    if (id == kRebateToPoint) {
        int first = -1, second = -1;
        bool left = true, right = true;
        if (TwoChosenSteps(first, second)) Steps()->GetFreeSidesOfSteps(first, second, left, right);
        if (first >= 0 && (left || right)) state.enabled = true;
        else state.Disable(LoadStr(stepviews::kRebateNeedsTwoSteps));
        return true;
    }
    return CStepChildView::OnUpdateCommand(id, state);
}

std::string CStepHorizontalView::GetHelpAnchor(int index) const {
    return stepviews::AnchorOf(stepviews::kHorizontalAnchors, index);
}
