// Deleting loads, adding, deleting and clearing load cases: the bodies of
// Delete load, Add Load Case, Delete Load Case and Clear loads content. The
// views call a body once per selected block of rows, the last block first.

#include <algorithm>

#include "document/ColoredCellList.h"
#include "document/DocumentPorts.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

namespace {

// The load and diagram grids of one load case.
constexpr int kCaseGrids[] = {96, 97, 98, 99, 100, 101, 102, 103, 104, 201, 202, 203};

}  // namespace

// ------------------------------------------------------------ Delete load

bool InLoadsDataSet::KeepGeneratedRows(short loadCase, int countKind, short& firstRow, short& count) const {
    // Trims the block in place to the rows below the generated ones and returns false when no row
    // is left to delete. With 3 generated rows, a block at row 2 with 4 rows ends at row 5, so it
    // becomes row 4 with 2 rows; a block covering rows 1 to 3 is refused.
    if (count <= 0) return false;
    const int generated = GeneratedRows(loadCase, countKind);
    const int last = firstRow + count - 1;
    if (generated <= 0 || firstRow > generated) return true;
    if (last <= generated) return false;
    firstRow = static_cast<short>(generated + 1);
    count = static_cast<short>(last - generated);
    return true;
}

// Takes zero-based indexes, while the tables count cases and rows from 1, hence the two additions.
// Moving line loads leave early: they skip the generated-row check and the recalculation of the
// case, and only the graphics view is marked.
int InLoadsDataSet::DeleteLineLoads(int gridId, short caseIndex, short firstIndex, short count) {
    if (!IsEntryCase(caseIndex) || count <= 0) return 0;
    const short c = static_cast<short>(caseIndex + 1);
    short first = static_cast<short>(firstIndex + 1);
    if (gridId == kMovingLineGrid) {
        const int removed = RemoveMovingLineLoads(c, first, count);
        MarkForUpdate(kLoadsGraphicsView);
        return removed;
    }
    // Narrows first and count by reference, so the removal below works on the trimmed block and
    // not on the rows that were selected.
    if (!KeepGeneratedRows(c, 1, first, count)) return 0;
    const int removed = RemoveLineLoads(c, first, count);
    RecalculateEditedCase(c);
    NotifyLoadGrid(kLineGrid);
    return removed;
}

// Works like the fixed line loads, but checks against the generated count of kind 7. A result of 0
// from the early returns means that nothing was changed or marked for update.
int InLoadsDataSet::DeletePanelLoads(short caseIndex, short firstIndex, short count) {
    if (!IsEntryCase(caseIndex) || count <= 0) return 0;
    const short c = static_cast<short>(caseIndex + 1);
    short first = static_cast<short>(firstIndex + 1);
    if (!KeepGeneratedRows(c, 7, first, count)) return 0;
    const int removed = RemovePanelLoads(c, first, count);
    RecalculateEditedCase(c);
    MarkForUpdate(kPanelGrid);
    return removed;
}

int InLoadsDataSet::DeleteAreaLoads(int gridId, short caseIndex, short firstIndex, short count) {
    if (!IsEntryCase(caseIndex) || count <= 0) return 0;
    const short c = static_cast<short>(caseIndex + 1);
    const short first = static_cast<short>(firstIndex + 1);
    if (gridId == kMovingAreaGrid) {
        const int removed = RemoveMovingAreaLoads(c, first, count);
        MarkForUpdate(kLoadsGraphicsView);
        return removed;
    }
    const int removed = RemoveAreaLoads(c, first, count);
    RecalculateEditedCase(c);
    NotifyLoadGrid(kAreaGrid);
    return removed;
}

int InLoadsDataSet::DeletePointLoads(int gridId, short caseIndex, short firstIndex, short count) {
    if (!IsEntryCase(caseIndex) || count <= 0) return 0;
    const short c = static_cast<short>(caseIndex + 1);
    // Any grid id other than the moving point grid is treated as the fixed point grid.
    const int grid = gridId == kMovingPointGrid ? kMovingPointGrid : kPointGrid;
    const int removed = RemovePointLoads(grid, c, static_cast<short>(firstIndex + 1), count);
    // Only fixed point loads lead to a recalculation of the case, as with the line and area loads.
    if (grid == kPointGrid) RecalculateEditedCase(c);
    return removed;
}

// ------------------------------------------------------------ load cases

int InLoadsDataSet::AddLoadCase(short index, short loadType) {
    if (numOfLoadCases >= kMaxLoadCases) return 0;
    return InsertLoadCase(index, loadType);
}

// A case number of 0 or below stands for no load case: it clears the prestress factors and leaves
// rows and case columns alone. Otherwise the default rows of a lateral type go first, then the
// column of the case in each factor table.
void InLoadsDataSet::RemoveLoadCaseFromCombinations(short loadCase, short loadType) {
    if (loadCase <= 0) {
        ClearPrestressFactors();
        MarkForUpdate(kCombinationGroup);
        return;
    }
    // The default rows of a lateral load: codes from 10 (wind), 20
    // (earthquake) or 30 (snow); the characteristic ones from 4, 8 or 30.
    short group = 0, characteristic = 0;
    if (loadType == kWindLoad) group = 10, characteristic = 4;
    else if (loadType == kEarthquakeLoad) group = 20, characteristic = 8;
    else if (loadType == kSnowLoad) group = 30, characteristic = 30;
    // The group stays 0 for load types other than wind, earthquake and snow, so those lose just
    // their columns.
    if (group) {
        RemoveUltimateDefaultRows(group);
        PruneUltimateLateralRows(group, -1, -1);
        RemoveShortTermDefaultRows(group);
        RemovePermanentDefaultRows(group);
        RemoveCharacteristicDefaultRows(characteristic);
    }
    for (int kind = kUltimate; kind <= kCharacteristic; ++kind) {
        MultiDimArray<float>& factors = ComboFactors(kind);
        // The column is worked out separately for each kind of combination; a table too narrow to
        // hold it is left as it is.
        const int column = CaseColumn(kind, loadCase);
        if (column < factors.GetExtent(1)) factors.RemoveSlices(1, column, 1);
    }
    MarkForUpdate(kCombinationGroup);
}

// Returns 1 for a completed deletion, however many cases it covers, and 0 for a refusal. The block
// is cut at the last case: with 5 cases, index 3 and count 4 give s = 4 and n = 2. A block that
// starts with a self-weight case is refused.
short InLoadsDataSet::DeleteLoadCases(short firstIndex, short count) {
    const int s = firstIndex + 1;
    if (count <= 0 || s < 1 || s > numOfLoadCases) return 0;
    const int n = std::min<int>(count, numOfLoadCases - s + 1);
    const LoadCaseInfo first = loadCaseInfo.Get(s);
    if (first.loadType == kSelfWeight) return 0;

    // The first alternate of the deleted case's type takes its place.
    short alternate = -1, promoted = -1;
    if (first.loadType == kLiveLoad) alternate = kAlternateLive;
    else if (first.loadType == kWindLoad) alternate = kAlternateWind;
    else if (first.loadType == kEarthquakeLoad) alternate = kAlternateEarthquake;
    if (alternate >= 0) {
        const bool keepsFlag = first.loadType == kLiveLoad && first.liveLoadDeflectionCase == 'Y';
        bool anyAlternate = false;
        int chosen = 0;
        // The search ends at the lowest-numbered alternate that qualifies.
        for (int c = 1; c <= numOfLoadCases && !chosen; ++c) {
            const LoadCaseInfo& info = loadCaseInfo.Get(c);
            if (info.loadType != alternate) continue;
            anyAlternate = true;
            // The deflection flag goes only to an alternate that can carry it.
            if (keepsFlag && info.loadDefinition != 0 && info.loadDefinition != 1) continue;
            chosen = c;
        }
        // Alternates exist but none can carry the deflection flag, so the deletion is refused.
        // This must stay ahead of the promotion below, so that a refusal leaves the data
        // untouched. With no alternates at all, the deletion goes on.
        if (keepsFlag && anyAlternate && !chosen) return 0;
        if (chosen) {
            promoted = first.loadType;
            loadCaseInfo.At(chosen).loadType = promoted;
            if (keepsFlag) loadCaseInfo.At(chosen).liveLoadDeflectionCase = 'Y';
        }
    }

    if (itemList) {
        itemList->HighlightRecordRange(kLoadCaseGrid, s - 1, s + n - 2, kColourWhite, -1, 0, 0, true);
        for (int c = s + n - 1; c >= s; --c)
            for (int grid : kCaseGrids) itemList->RemoveHighlightEntry(grid, c - 1, -1);
        // These grids place a case further along than the load-case grid does. For s = 4 and n = 2
        // the load-case grid gets 3 to 4, grid 105 gets 6 to 7 and the grids in the list below get
        // 5 to 6.
        itemList->HighlightRecordRange(105, s + 2, s + n + 1, kColourWhite, -1, 0, 0, false);
        for (int grid : {106, 267, 107, 108, 109, 205, 206})
            itemList->HighlightRecordRange(grid, s + 1, s + n, kColourWhite, -1, 0, 0, false);
    }
    // Runs before the case slices go, because the load type is still read from them. Going from
    // the highest case down matters too: removing a column shifts the ones after it, and the cases
    // still to be handled lie before it.
    for (int c = s + n - 1; c >= s; --c)
        RemoveLoadCaseFromCombinations(static_cast<short>(c), loadCaseInfo.Get(c).loadType);
    for (int c = s + n - 1; c >= s; --c) RemoveCaseSlices(c, false);

    if (auto* prestress = itemList ? dynamic_cast<InPrestressDataSet*>(itemList->GetItem(16, 0)) : nullptr)
        prestress->RecalculateAllTendons();
    // The load-case table's cursor stays on a load case.
    if (itemList)
        if (DocView* view = itemList->FindView(kLoadCaseGrid)) {
            int row = 0, col = 0;
            // Uses the number of cases left after the removal. With 2 header rows and 3 cases
            // left, the last valid row is 4.
            const int last = view->GetHeaderRowCount() + numOfLoadCases - 1;
            if (view->GetCurrentCell(row, col) && row > last && numOfLoadCases > 0) view->SetCurrentCell(last, col);
        }
    ClearCopiedLoads();
    UpdateCombinationGridColumns();
    NumberMovingLoadCases();
    MarkForUpdate(kLoadCaseGrid);
    MarkForUpdate(kLoadGridGroup);
    MarkForUpdate(kCombinationGroup);
    return 1;
}

// Empties the cases without removing them, so their numbers and combination columns stay. The
// range is checked and cut as in DeleteLoadCases, and 1 means done, not a count of cases.
int InLoadsDataSet::ClearLoadCases(short firstIndex, short count) {
    const int s = firstIndex + 1;
    if (count <= 0 || s < 1 || s > numOfLoadCases) return 0;
    const int n = std::min<int>(count, numOfLoadCases - s + 1);
    if (itemList)
        for (int c = s + n - 1; c >= s; --c)
            for (int grid : kCaseGrids) itemList->ClearHighlightEntry(grid, c - 1, 0);
    // Every table of the case back to its defaults; the case keeps its
    // type, definition, flag, description and combination factors.
    for (int c = s + n - 1; c >= s; --c) {
        // Both values must be copies, since the slices they come from are removed before they are
        // written back.
        const LoadCaseInfo info = loadCaseInfo.Get(c);
        const CStr description = loadCaseDescription.Get(c);
        RemoveCaseSlices(c, false);
        InsertCaseSlices(c);
        // Makes up for the case that the removal took off the count, so the total is unchanged
        // after each pass.
        ++numOfLoadCases;
        loadCaseInfo.At(c) = info;
        loadCaseDescription.At(c) = description;
    }
    const InGeneralDataSet* general = General();
    // A second pass, so that loads are generated only once every case in the block has been
    // rebuilt and has its type back.
    for (int c = s + n - 1; c >= s; --c) {
        const LoadCaseInfo& info = loadCaseInfo.Get(c);
        // Clearing also wiped the generated self-weight loads; they are built again when the
        // self-weight definition is 0, and a positive result is the case to update.
        if (info.loadType == kSelfWeight && general && general->GetSelfWeightDefinition() == 0) {
            const int generated = UpdateSelfWeightLoadCase();
            if (generated > 0) UpdateLoadCase(static_cast<short>(generated));
        }
        if (info.liveLoadDeflectionCase == 'Y')
            if (auto* design = itemList ? dynamic_cast<InDesignDataSet*>(itemList->GetItem(15, 0)) : nullptr)
                design->UpdatePatternLoadingNodes();
    }
    if (auto* prestress = itemList ? dynamic_cast<InPrestressDataSet*>(itemList->GetItem(16, 0)) : nullptr)
        prestress->RecalculateAllTendons();
    MarkForUpdate(kLoadCaseGrid);
    MarkForUpdate(kLoadGridGroup);
    MarkForUpdate(kCombinationGroup);
    ClearCopiedLoads();
    return 1;
}
