/*
 * Shows one grid per load combination kind, plus the lateral distribution factors, and runs the
 * commands that edit them. The eight kind classes differ mainly in the grid id, kind and help
 * topic handed to the shared child view, which derives its commands from the kind. The loads data
 * set holds the data, and the views change it only through its methods. After a successful change
 * a command marks the document modified, refreshes the grids and records an undo step, in that
 * spirit for every editing command here. Rows taken from the grid include the header rows, so they
 * are reduced by the header count before they reach the data set.
 */
#include "grid/LoadCombinationViews.h"

#include <algorithm>

#include "document/DruxDoc.h"
#include "grid/LoadCaseView.h"
#include "document/GridDataItemList.h"
#include "grid/dialogs/SmallLoadDialogs.h"
#include "input/loads/InLoadsDataSet.h"
#include "platform/StringTable.h"

namespace loadcombinationviews {

// String table ids of the texts that OnUpdateCommand gives as the reason when a command is
// disabled.
constexpr int kMostCombinationsReason = 77949, kSelectCombinationsReason = 77950, kMadeByProgramReason = 77951,
              kNoBuildingTypeReason = 77952, kNoCurrentCellReason = 77955;
using T = InLoadsDataSet;

}  // namespace loadcombinationviews

using namespace loadcombinationviews;

// The grid id selects the column titles and the kind selects the combinations that are edited, so
// the two have to belong together, as 105 and kUltimate do.
CLoadCombinationChildView::CLoadCombinationChildView(CDruxDoc* doc, int gridId, int kind, const char* topic)
    : CGridBaseView(doc, gridId), kind_(kind), topic_(topic) {}

// Gives null when the view has no data item or the item is of another type. The callers test for
// this and then do nothing.
InLoadsDataSet* CLoadCombinationChildView::Loads() const { return dynamic_cast<InLoadsDataSet*>(GetDataItem()); }

// Without a loads data set the list is empty, and SetupGrid then leaves the headers as the base
// class made them.
std::vector<std::string> CLoadCombinationChildView::ColumnTitles() const {
    std::vector<std::string> titles;
    if (InLoadsDataSet* loads = Loads()) loads->GetCombinationColumnTitles(m_nGridId, titles);
    return titles;
}

// The titles are written after the base setup so that they replace what it put in the header row.
void CLoadCombinationChildView::SetupGrid(bool rebind, bool clearHighlights) {
    CGridBaseView::SetupGrid(rebind, clearHighlights);
    const std::vector<std::string> titles = ColumnTitles();
    const bool before = LockUpdate(true);
    // The title list and the grid may differ in length. With 8 titles and 6 columns only the first
    // 6 are written, and surplus columns keep their header.
    for (size_t c = 0; c < titles.size() && static_cast<int>(c) < ColTotal(); ++c)
        SetHeaderText(0, static_cast<int>(c), titles[c]);
    LockUpdate(before);
    // Redraws only if updates were not already locked on entry. A caller that holds the lock does
    // its own drawing, which avoids painting a half-built grid.
    if (!before && !IsDrawingSuspended()) Redraw();
}

// The base class has to initialise the grid before a style can be stored in it. The style gives
// the second header row an empty blue corner cell.
void CLoadCombinationChildView::OnInitialUpdate() {
    CGridBaseView::OnInitialUpdate();
    GridStyle corner;
    corner.interior = loadcaseview::kCornerBlue;
    corner.value = std::string();
    StoreStyleRowCol(1, 0, corner);
    // These three kinds are only filled, while the others go through a full rebuild that also
    // clears the highlights.
    if (kind_ == T::kTransfer || kind_ == T::kPreExisting || kind_ == T::kConstruction) FillGrid();
    else RebuildGrid(false, true);
}

// Only the first data column, the description, has its own help anchor. The other columns open the
// topic without one.
std::string CLoadCombinationChildView::GetHelpAnchor(int dataIndex) const {
    return dataIndex == 0 ? "Description" : std::string();
}

// Decides both whether the add and delete buttons are enabled and whether OnCommand carries them
// out, so a new editable kind has to be listed here.
bool CLoadCombinationChildView::HasAddAndDelete() const {
    return kind_ == T::kUltimate || kind_ == T::kShortTerm || kind_ == T::kPermanent || kind_ == T::kCharacteristic;
}

// The four editable kinds plus deflection and transfer. Pre-existing and construction combinations
// offer no building type.
bool CLoadCombinationChildView::HasBuildingType() const {
    return HasAddAndDelete() || kind_ == T::kDeflection || kind_ == T::kTransfer;
}

// The row count includes the header rows, so they are added to the limit before comparing.
bool CLoadCombinationChildView::OnUpdateAddCombination() const {
    return m_nRowCount < GetHeaderRowCount() + T::kMaxCombinations;
}

// Needs a current cell even when the combination goes to the end. Example with 2 header rows:
// selected grid row 5 is data row 3, so the index is 5 - 2 + 1 = 4 and the new combination follows
// it.
void CLoadCombinationChildView::OnAddCombination() {
    InLoadsDataSet* loads = Loads();
    int row = 0, col = 0;
    if (!loads || !CGridCore::GetCurrentCell(row, col)) return;
    // The new combination goes right below a selected current row (the data
    // set inserts before the 0-based row it is given), else at the end.
    const int index = IsCurrentRowSelected() ? row - GetHeaderRowCount() + 1 : -1;
    // A result of zero or less means nothing was added, so the document stays unmodified and no
    // undo step is recorded.
    if (loads->AddCombination(kind_, index) <= 0) return;
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    RecordUndo(kAddCombination, true, std::string());
}

// Works in three passes: clip the selected ranges to the data rows, sort them from the bottom up,
// then delete each one without overlap.
void CLoadCombinationChildView::OnDeleteCombinations() {
    InLoadsDataSet* loads = Loads();
    if (!loads) return;
    const int first = GetHeaderRowCount(), last = RowTotal() - 1;
    std::vector<GridRange> ranges;
    for (GridRange r : GetRowRanges()) {
        // A selection may reach into the headers. With 2 header rows, rows 0 to 3 become 2 to 3,
        // while rows 0 to 1 become 2 to 1 and are dropped as empty.
        r.top = std::max(r.top, first);
        r.bottom = std::min(r.bottom, last);
        if (r.top <= r.bottom) ranges.push_back(r);
    }
    if (ranges.empty()) return;
    // Deleting from the bottom up keeps the row numbers of the ranges still to come valid.
    std::sort(ranges.begin(), ranges.end(), [](const GridRange& a, const GridRange& b) { return a.top > b.top; });
    bool deleted = false;
    // Top row of the last deleted range, at first one past the last row. Example: 5 to 8 and 4 to
    // 6 are selected. Rows 5 to 8 go first and set this to 5, so the second range shrinks to row 4
    // alone.
    int below = RowTotal();
    for (GridRange r : ranges) {
        // A combination in two ranges is deleted once.
        r.bottom = std::min(r.bottom, below - 1);
        if (r.top > r.bottom) continue;
        below = r.top;
        // The call stands before the "|| deleted" on purpose. In the other order, short-circuiting
        // would skip every deletion after the first success.
        deleted = loads->DeleteCombinations(kind_, r.top - first, r.bottom - r.top + 1) > 0 || deleted;
    }
    if (!deleted) return;
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    RecordUndo(kDeleteCombination, true, std::string());
}

void CLoadCombinationChildView::OnBuildingType() {
    InLoadsDataSet* loads = Loads();
    if (!loads) return;
    CDlgBuildingType dialog(this);
    dialog.SetType(loads->buildingTypeIdx);
    // The dialog gets the stored factors only for the user-defined type. For the other types it is
    // given just the type.
    if (loads->buildingTypeIdx == CDlgBuildingType::kUserDefined)
        dialog.SetUserFactors(loads->prestressFactorAdverse, loads->prestressFactorBeneficial, loads->deadFactorAdverse,
                              loads->deadFactorBeneficial, loads->liveFactor, loads->windFactor,
                              loads->earthquakeFactor, loads->factorTc, loads->factorTm, loads->factorTs,
                              loads->factorTl);
    if (dialog.DoModal() == kIdOk) {
        BuildingTypeChoice choice;
        choice.buildingType = static_cast<short>(dialog.selectedType);
        choice.prestressAdverse = dialog.prestressAdverse;
        choice.prestressBeneficial = dialog.prestressBeneficial;
        choice.deadAdverse = dialog.deadAdverse;
        choice.deadBeneficial = dialog.deadBeneficial;
        choice.live = dialog.liveFactor;
        choice.wind = dialog.windFactor;
        choice.earthquake = dialog.earthquakeFactor;
        choice.tc = dialog.tc;
        choice.tm = dialog.tm;
        choice.ts = dialog.ts;
        choice.tl = dialog.tl;
        loads->SetBuildingType(choice);
        // These are the ids of all eight combination grids. They are marked before UpdateViews
        // runs, and a new combination grid has to be added here to be refreshed after a change of
        // building type.
        for (int grid : {105, 106, 107, 108, 109, 205, 206, 267})
            if (CGridDataItemList* list = GetItemList()) list->SetNeedsUpdate(grid);
        if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
        if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    }
    // The step is recorded whether the dialog was confirmed or not.
    RecordUndo(kBuildingType, true, std::string());
}

bool CLoadCombinationChildView::OnCommand(int id) {
    // The tool bar of every kind holds the three buttons; a kind without
    // the command keeps it disabled and does nothing.
    switch (id) {
    case kAddCombination:
        // The conditions are tested again because a command may arrive without its button having
        // been updated first. True is returned either way, so the base class does not handle the
        // id a second time.
        if (HasAddAndDelete() && OnUpdateAddCombination()) OnAddCombination();
        return true;
    case kDeleteCombination:
        if (HasAddAndDelete() && OnUpdateDeleteCombinations()) OnDeleteCombinations();
        return true;
    case kBuildingType:
        if (HasBuildingType()) OnBuildingType();
        return true;
    default: return CGridBaseView::OnCommand(id);
    }
}

// The reasons are tried in order: first that the kind lacks the command, then the missing current
// cell, then the limit or the selection.
bool CLoadCombinationChildView::OnUpdateCommand(int id, DocCommandState& state) {
    switch (id) {
    case kAddCombination:
        if (!HasAddAndDelete()) {
            state.Disable(LoadStr(kMadeByProgramReason));
        } else {
            int row = 0, col = 0;
            if (!CGridCore::GetCurrentCell(row, col)) state.Disable(LoadStr(kNoCurrentCellReason));
            else state.EnableOr(OnUpdateAddCombination(), LoadStr(kMostCombinationsReason));
        }
        return true;
    case kDeleteCombination:
        if (!HasAddAndDelete()) state.Disable(LoadStr(kMadeByProgramReason));
        else state.EnableOr(OnUpdateDeleteCombinations(), LoadStr(kSelectCombinationsReason));
        return true;
    case kBuildingType: state.EnableOr(HasBuildingType(), LoadStr(kNoBuildingTypeReason)); return true;
    default: return CGridBaseView::OnUpdateCommand(id, state);
    }
}

// ---------------------------------------------------------------- the eight kinds

CLoadCombinationUltimateView::CLoadCombinationUltimateView(CDruxDoc* doc)
    : CLoadCombinationChildView(doc, 105, T::kUltimate, "frame_input_loadscombinations_ultimate.htm") {}

CLoadCombinationShortTermServiceView::CLoadCombinationShortTermServiceView(CDruxDoc* doc)
    : CLoadCombinationChildView(doc, 106, T::kShortTerm, "frame_input_loadscombinations_short.htm") {}

CLoadCombinationPermanentServiceView::CLoadCombinationPermanentServiceView(CDruxDoc* doc)
    : CLoadCombinationChildView(doc, 107, T::kPermanent, "frame_input_loadscombinations_permanent.htm") {}

// Calls the grid base directly instead of the shared child view, so changes to the shared
// OnInitialUpdate do not reach this kind. The widths of all columns after the row headers are set
// before the rebuild.
void CLoadCombinationPermanentServiceView::OnInitialUpdate() {
    CGridBaseView::OnInitialUpdate();
    GridStyle corner;
    corner.interior = loadcaseview::kCornerBlue;
    corner.value = std::string();
    StoreStyleRowCol(1, 0, corner);
    SetColWidth(GetHeaderColCount(), ColTotal() - 1, 70);
    RebuildGrid(false, true);
}

CLoadCombinationCharacteristicServiceView::CLoadCombinationCharacteristicServiceView(CDruxDoc* doc)
    : CLoadCombinationChildView(doc, 267, T::kCharacteristic, "frame_input_loadscombinations_short.htm") {}

CLoadCombinationDeflectionView::CLoadCombinationDeflectionView(CDruxDoc* doc)
    : CLoadCombinationChildView(doc, 108, T::kDeflection, "frame_input_loadscombinations_deflection.htm") {}

CLoadCombinationTransferView::CLoadCombinationTransferView(CDruxDoc* doc)
    : CLoadCombinationChildView(doc, 109, T::kTransfer, "frame_input_loadscombinations_transfer.htm") {}

CLoadCombinationPreExistingView::CLoadCombinationPreExistingView(CDruxDoc* doc)
    : CLoadCombinationChildView(doc, 205, T::kPreExisting, "frame_input_loadscombinations_pre_existing.htm") {}

CLoadCombinationConstructionView::CLoadCombinationConstructionView(CDruxDoc* doc)
    : CLoadCombinationChildView(doc, 206, T::kConstruction, "frame_input_loadscombinations_construction.htm") {}

// ---------------------------------------------------------------- lateral distribution

void CLoadLateralDistributionView::OnInitialUpdate() {
    CGridBaseView::OnInitialUpdate();
    GridStyle corner;
    corner.interior = loadcaseview::kCornerBlue;
    corner.value = std::string();
    StoreStyleRowCol(1, 0, corner);
    FillGrid();
}

// The anchors follow the order of the data columns, so index 2 gives the right end of the span. An
// index outside 0 to 3 gives an empty anchor.
std::string CLoadLateralDistributionView::GetHelpAnchor(int dataIndex) const {
    static const char* const kAnchors[] = {"Column_strip_%_at_left_end_of_span",
                                           "Column_strip_%_at_maximum_midspan_moment",
                                           "Column_strip_%_at_right_end_of_span",
                                           "%_Column_Strip_moment_to_parallel_beam"};
    return dataIndex >= 0 && dataIndex < 4 ? kAnchors[dataIndex] : std::string();
}

// Rebuilds only this view, and marks the document modified and records the step without checking
// whether a factor really changed.
void CLoadLateralDistributionView::OnResetFactors() {
    auto* loads = dynamic_cast<InLoadsDataSet*>(GetDataItem());
    if (!loads) return;
    loads->ResetLateralDistribution();
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    // The values the reset changed stay highlighted.
    RebuildGrid(false, false);
    RecordUndo(kResetFactors, true, std::string());
}

bool CLoadLateralDistributionView::OnCommand(int id) {
    if (id == kResetFactors) {
        OnResetFactors();
        return true;
    }
    return CGridBaseView::OnCommand(id);
}

// The button is enabled without looking at the data. OnResetFactors returns early if there is no
// loads data set.
bool CLoadLateralDistributionView::OnUpdateCommand(int id, DocCommandState& state) {
    if (id == kResetFactors) {
        state.enabled = true;
        return true;
    }
    return CGridBaseView::OnUpdateCommand(id, state);
}
