// Removal of load rows: a run of rows of one load case leaves its table with
// the descriptions, the case's count follows, the table shrinks to the
// longest remaining list, the copy buffer is emptied and the grid marks the
// rows that the later records moved into.

#include <algorithm>

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"

template <class Record>
int InLoadsDataSet::RemoveLoadRows(MultiDimArray<Record>& records, MultiDimArray<CStr>& descriptions,
                                   MultiDimArray<short>& counts, int countKind, int gridId, short loadCase,
                                   short firstRow, short count, bool alwaysMark) {
    if (count <= 0 || loadCase < 1 || loadCase > numOfLoadCases) return 0;
    const int present = counts.Get(loadCase, countKind);
    // Only rows that hold loads of the case can go; a run reaching past the
    // last one stops there.
    if (firstRow < 1 || firstRow > present) return 0;
    const int n = std::min<int>(count, present - firstRow + 1);
    records.RemoveAt(n, loadCase, firstRow);
    if (descriptions.GetExtent(1) > firstRow) descriptions.RemoveAt(n, loadCase, firstRow);
    counts.At(loadCase, countKind) = static_cast<short>(present - n);
    int most = 0;
    for (int c = 1; c <= numOfLoadCases; ++c) most = std::max<int>(most, counts.Get(c, countKind));
    if (records.GetExtent(1) != most + 1) records.Resize(numOfLoadCases + 1, most + 1);
    if (descriptions.GetExtent(1) != most + 1) descriptions.Resize(numOfLoadCases + 1, most + 1);
    ClearCopiedLoads();
    if (itemList && (alwaysMark || notifyViews == 1))
        itemList->HighlightRecordRange(gridId, firstRow - 1, firstRow + n - 2, kColourError, -1, loadCase - 1, 0,
                                       true);
    MarkForUpdate(gridId);
    return n;
}

int InLoadsDataSet::RemoveLineLoads(short loadCase, short firstRow, short count) {
    return RemoveLoadRows(lineLoads, lineLoadDescription, loadCount, 1, kLineGrid, loadCase, firstRow, count, false);
}

int InLoadsDataSet::RemovePanelLoads(short loadCase, short firstRow, short count) {
    return RemoveLoadRows(panelLoads, panelLoadDescription, loadCount, 7, kPanelGrid, loadCase, firstRow, count,
                          false);
}

int InLoadsDataSet::RemoveAreaLoads(short loadCase, short firstRow, short count) {
    return RemoveLoadRows(areaLoads, areaLoadDescription, loadCount, 6, kAreaGrid, loadCase, firstRow, count, false);
}

int InLoadsDataSet::RemoveMovingLineLoads(short loadCase, short firstRow, short count) {
    return RemoveLoadRows(movingLineLoads, movingLineLoadDescription, movingLoadCount, 1, kMovingLineGrid, loadCase,
                          firstRow, count, false);
}

int InLoadsDataSet::RemoveMovingAreaLoads(short loadCase, short firstRow, short count) {
    return RemoveLoadRows(movingAreaLoads, movingAreaLoadDescription, movingLoadCount, 6, kMovingAreaGrid, loadCase,
                          firstRow, count, false);
}

int InLoadsDataSet::RemovePointLoads(int gridId, short loadCase, short firstRow, short count) {
    if (gridId == kMovingPointGrid)
        return RemoveLoadRows(movingPointLoads, movingPointLoadDescription, movingLoadCount, 2, kMovingPointGrid,
                              loadCase, firstRow, count, true);
    if (gridId != kPointGrid) return 0;
    return RemoveLoadRows(pointLoads, pointLoadDescription, loadCount, 2, kPointGrid, loadCase, firstRow, count,
                          true);
}

int InLoadsDataSet::DeleteMomentLoads(short caseIndex, short firstIndex, short count) {
    const short loadCase = static_cast<short>(caseIndex + 1);
    const int removed = RemoveLoadRows(momentLoads, momentLoadDescription, loadCount, 3, kMomentGrid, loadCase,
                                       static_cast<short>(firstIndex + 1), count, true);
    if (removed > 0 && loadCaseInfo.Get(loadCase).liveLoadDeflectionCase == 'Y')
        if (auto* design = itemList ? dynamic_cast<InDesignDataSet*>(itemList->GetItem(15, 0)) : nullptr)
            design->UpdatePatternLoadingNodes();
    return removed;
}
