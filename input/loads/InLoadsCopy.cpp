// Copy and paste of loads inside the loads data set: Copy Data keeps the
// selected rows of one load kind with their descriptions, Paste Data
// inserts them into a case of the same kind, and Paste Load Case appends
// the loads of one case to another (or replaces its diagram).

#include <algorithm>
#include <vector>

#include "input/loads/InLoadsDataSet.h"
#include "input/loads/LoadsFrame.h"

namespace {

// The tables of a load kind (0..7).
template <class Record>
struct KindTables {
    MultiDimArray<Record>* records;
    MultiDimArray<CStr>* descriptions;
    MultiDimArray<short>* counts;
    int countKind;
    int grid;
};

}  // namespace

int InLoadsDataSet::CopyData(short loadCase, int kind, const std::vector<int>& rows) {
    copiedLoadCase = loadCase;
    copiedLoadKind = kind;
    const int n = static_cast<int>(rows.size());
    copiedDescriptions.Create(CStr(), std::max(n, 1));
    auto copy = [&](auto& buffer, auto& records, MultiDimArray<CStr>& descriptions) {
        using Record = std::decay_t<decltype(records.Get(0, 0))>;
        buffer.Create(Record{}, std::max(n, 1));
        for (int b = 0; b < n; ++b) {
            buffer.At(b) = records.Get(loadCase, rows[b] + 1);
            copiedDescriptions.At(b) = descriptions.Get(loadCase, rows[b] + 1);
        }
        // An empty selection leaves nothing to paste.
        if (n == 0) buffer.Create(Record{}, 0);
    };
    switch (kind) {
        case 0: copy(copiedLineLoads, lineLoads, lineLoadDescription); break;
        case 1: copy(copiedLineLoads, panelLoads, panelLoadDescription); break;
        case 2: copy(copiedAreaLoads, areaLoads, areaLoadDescription); break;
        case 3: copy(copiedPointLoads, pointLoads, pointLoadDescription); break;
        case 4: copy(copiedPointLoads, momentLoads, momentLoadDescription); break;
        case 5: copy(copiedLineLoads, movingLineLoads, movingLineLoadDescription); break;
        case 6: copy(copiedAreaLoads, movingAreaLoads, movingAreaLoadDescription); break;
        case 7: copy(copiedPointLoads, movingPointLoads, movingPointLoadDescription); break;
        default: ClearCopiedLoads(); break;
    }
    return 1;
}

template <class Record>
void InLoadsDataSet::PasteRows(short loadCase, short row, const MultiDimArray<Record>& buffer,
                               MultiDimArray<Record>& records, MultiDimArray<CStr>& descriptions,
                               MultiDimArray<short>& counts, int countKind, bool resetFactors) {
    const int n = buffer.GetExtent(0);
    const int count = counts.Get(loadCase, countKind);
    if (row < 1 || row > count + 1) row = static_cast<short>(count + 1);
    if (records.GetExtent(1) < count + n + 1) records.Resize(numOfLoadCases + 1, count + n + 1);
    if (descriptions.GetExtent(1) < count + n + 1) descriptions.Resize(numOfLoadCases + 1, count + n + 1);
    records.InsertAt(n, loadCase, row);
    descriptions.InsertAt(n, loadCase, row);
    for (int i = 0; i < n; ++i) {
        Record r = buffer.Get(i);
        if (resetFactors) {
            r.liveLoadReduction = 1.0f;
            r.impactFactor = 1.0f;
        }
        records.At(loadCase, row + i) = r;
        descriptions.At(loadCase, row + i) = copiedDescriptions.Get(i);
    }
    counts.At(loadCase, countKind) = static_cast<short>(count + n);
}

int InLoadsDataSet::PasteData(short loadCase, int kind, short insertRow) {
    if (kind != copiedLoadKind || !CanPasteData(kind) || loadCase < 1 || loadCase > numOfLoadCases) return 0;
    const short type = loadCaseInfo.Get(loadCase).loadType;
    // Pasted loads never go among the generated self-weight rows.
    if (type == kSelfWeight) {
        int generated = -1;
        if (kind == 0) generated = loadCount.Get(0, 1);
        else if (kind == 1) generated = loadCount.Get(0, 7);
        else if (kind == 5) generated = movingLoadCount.Get(0, 1);
        if (generated >= 0 && insertRow <= generated) insertRow = static_cast<short>(generated + 1);
    }
    const bool reset = kind <= 4 && type != kLiveLoad && type != kAlternateLive;
    static const int grids[8] = {kLineGrid, kPanelGrid, kAreaGrid, kPointGrid,
                                 kMomentGrid, kMovingLineGrid, kMovingAreaGrid, kMovingPointGrid};
    switch (kind) {
        case 0: PasteRows(loadCase, insertRow, copiedLineLoads, lineLoads, lineLoadDescription, loadCount, 1, reset); break;
        case 1:
            PasteRows(loadCase, insertRow, copiedLineLoads, panelLoads, panelLoadDescription, loadCount, 7, reset);
            break;
        case 2: PasteRows(loadCase, insertRow, copiedAreaLoads, areaLoads, areaLoadDescription, loadCount, 6, reset); break;
        case 3:
            PasteRows(loadCase, insertRow, copiedPointLoads, pointLoads, pointLoadDescription, loadCount, 2, reset);
            break;
        case 4:
            PasteRows(loadCase, insertRow, copiedPointLoads, momentLoads, momentLoadDescription, loadCount, 3, reset);
            break;
        case 5:
            PasteRows(loadCase, insertRow, copiedLineLoads, movingLineLoads, movingLineLoadDescription,
                      movingLoadCount, 1, false);
            break;
        case 6:
            PasteRows(loadCase, insertRow, copiedAreaLoads, movingAreaLoads, movingAreaLoadDescription,
                      movingLoadCount, 6, false);
            break;
        default:
            PasteRows(loadCase, insertRow, copiedPointLoads, movingPointLoads, movingPointLoadDescription,
                      movingLoadCount, 2, false);
            break;
    }
    MarkForUpdate(grids[kind]);
    UpdateLoadCase(loadCase);
    MarkForUpdate(kLoadsGraphicsView);
    return 1;
}

template <class Record>
void InLoadsDataSet::AppendCaseRows(short target, short source, MultiDimArray<Record>& records,
                                    MultiDimArray<CStr>& descriptions, MultiDimArray<short>& counts,
                                    int countKind) {
    const int have = counts.Get(target, countKind), add = counts.Get(source, countKind);
    if (have + add + 1 >= records.GetExtent(1)) records.Resize(numOfLoadCases + 1, have + add + 1);
    if (have + add + 1 >= descriptions.GetExtent(1)) descriptions.Resize(numOfLoadCases + 1, have + add + 1);
    for (int i = 1; i <= add; ++i) {
        const int r = counts.Get(target, countKind) + 1;
        counts.At(target, countKind) = static_cast<short>(r);
        records.At(target, r) = records.Get(source, i);
        descriptions.At(target, r) = descriptions.Get(source, i);
    }
}

int InLoadsDataSet::PasteLoadCase(short targetIndex, short sourceIndex) {
    const short k = static_cast<short>(targetIndex + 1), m = static_cast<short>(sourceIndex + 1);
    if (targetIndex == sourceIndex || k < 1 || m < 1 || k > numOfLoadCases || m > numOfLoadCases) return 0;
    const short definition = loadCaseInfo.Get(k).loadDefinition;
    if (definition != loadCaseInfo.Get(m).loadDefinition) return 0;
    if (definition == 1 || definition == 2) {
        const loadsframe::FrameSpans frame(Spans());
        for (int c = 1; c <= frame.ColumnCount() && c < columnActions.GetExtent(1); ++c)
            columnActions.At(k, c) = columnActions.Get(m, c);
        for (int s = frame.FirstSlot(); s <= frame.LastSlot(); ++s) {
            if (s >= diagramPointCount.GetExtent(1)) break;
            const int count = diagramPointCount.Get(m, s);
            diagramPointCount.At(k, s) = static_cast<short>(count);
            if (count >= spanDiagramPoints.GetExtent(2))
                spanDiagramPoints.Resize(spanDiagramPoints.GetExtent(0), spanDiagramPoints.GetExtent(1), count + 1);
            for (int j = 1; j <= count; ++j) spanDiagramPoints.At(k, s, j) = spanDiagramPoints.Get(m, s, j);
        }
        MarkForUpdate(kLoadGridGroup);
        return 1;
    }
    AppendCaseRows(k, m, lineLoads, lineLoadDescription, loadCount, 1);
    AppendCaseRows(k, m, pointLoads, pointLoadDescription, loadCount, 2);
    AppendCaseRows(k, m, momentLoads, momentLoadDescription, loadCount, 3);
    AppendCaseRows(k, m, areaLoads, areaLoadDescription, loadCount, 6);
    AppendCaseRows(k, m, panelLoads, panelLoadDescription, loadCount, 7);
    UpdateLoadCase(k);
    if (definition == 3) {
        AppendCaseRows(k, m, movingLineLoads, movingLineLoadDescription, movingLoadCount, 1);
        AppendCaseRows(k, m, movingPointLoads, movingPointLoadDescription, movingLoadCount, 2);
        AppendCaseRows(k, m, movingMomentLoads, movingMomentLoadDescription, movingLoadCount, 3);
        AppendCaseRows(k, m, movingAreaLoads, movingAreaLoadDescription, movingLoadCount, 6);
        movingLoadPointCount.At(k) = movingLoadPointCount.Get(m);
        movingLoadMaxIncrement.At(k) = movingLoadMaxIncrement.Get(m);
        movingLoadDirection.At(k) = movingLoadDirection.Get(m);
        for (int side = 0; side <= 1; ++side) {
            movingLoadLimitExtent.At(k, side) = movingLoadLimitExtent.Get(m, side);
            movingLoadExtentColumn.At(k, side) = movingLoadExtentColumn.Get(m, side);
            movingLoadExtentDistance.At(k, side) = movingLoadExtentDistance.Get(m, side);
        }
    }
    MarkForUpdate(kLoadGridGroup);
    return 1;
}
