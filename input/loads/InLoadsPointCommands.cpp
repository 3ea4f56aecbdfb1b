// The commands of the diagram and envelope point grids (Add and Delete
// moment diagram) and of the combination grids (Add and Delete load
// combination).

#include <algorithm>

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/loads/LoadsFrame.h"

// ------------------------------------------------------------ diagram points

int InLoadsDataSet::AddDiagramPoints(short caseIndex, short currentIndex, int count) {
    const int k = caseIndex + 1, f = currentIndex + 1, s = diagramSpan;
    if (count <= 0 || f <= 1 || k < 1 || k > numOfLoadCases) return 0;
    const int points = diagramPointCount.Get(k, s);
    // The new points go before an existing point.
    if (f > points) return 0;
    const int total = points + count;
    diagramPointCount.At(k, s) = static_cast<short>(total);
    if (total + 1 >= spanDiagramPoints.GetExtent(2))
        spanDiagramPoints.Resize(numOfLoadCases + 1, spanDiagramPoints.GetExtent(1), total + 1);
    const float before = spanDiagramPoints.Get(k, s, f - 1).location;
    const float spacing = (spanDiagramPoints.Get(k, s, f).location - before) / static_cast<float>(count + 1);
    spanDiagramPoints.InsertAt(count, k, s, f);
    for (int i = f; i < f + count; ++i) {
        spanDiagramPoints.At(k, s, i) = DiagramPointRecord{};
        spanDiagramPoints.At(k, s, i).location = spanDiagramPoints.Get(k, s, i - 1).location + spacing;
    }
    const int definition = loadCaseInfo.Get(k).loadDefinition;
    const int grid = definition == 2 ? 104 : 102;
    if (itemList)
        itemList->HighlightRecordRange(grid, f - 1, f + count - 2, kColourError, 1, caseIndex,
                                       SpanToRow(static_cast<short>(s)), true);
    MarkForUpdate(grid);
    return 1;
}

int InLoadsDataSet::DeleteDiagramPoints(short caseIndex, short loadDefinition, short span, short firstIndex,
                                        short count, bool force) {
    const int k = caseIndex + 1, a = firstIndex + 1;
    if (count <= 0 || k < 1 || k > numOfLoadCases) return 0;
    const int points = diagramPointCount.Get(k, span);
    if (!force && (a <= 1 || a + count > points)) return 0;
    if (a < 1 || a > points) return 0;
    const int n = std::min<int>(count, points - a + 1);
    spanDiagramPoints.RemoveAt(n, k, span, a);
    diagramPointCount.At(k, span) = static_cast<short>(points - n);
    const loadsframe::FrameSpans frame(Spans());
    int most = 0;
    for (int c = 1; c <= numOfLoadCases; ++c)
        for (int slot = frame.FirstSlot(); slot <= frame.LastSlot(); ++slot)
            most = std::max<int>(most, diagramPointCount.Get(c, slot));
    if (numOfLoadCases > 0 && spanDiagramPoints.GetExtent(2) != most + 1)
        spanDiagramPoints.Resize(numOfLoadCases + 1, spanDiagramPoints.GetExtent(1), std::max(most, 2) + 1);
    const int grid = loadDefinition == 2 ? 104 : 102;
    if (itemList)
        itemList->HighlightRecordRange(grid, a - 1, a + n - 2, kColourWhite, -1, caseIndex, SpanToRow(span), true);
    MarkForUpdate(grid);
    return 1;
}

// ------------------------------------------------------------ combinations

int InLoadsDataSet::AddCombination(int kind, int index) {
    if (kind != kUltimate && kind != kShortTerm && kind != kPermanent && kind != kCharacteristic) return 0;
    const int count = combinationCount.Get(kind);
    if (count >= kMaxCombinations) return 0;
    const int r = (index < 0 || index > count) ? count : index;
    MultiDimArray<float>& factors = ComboFactors(kind);
    MultiDimArray<CStr>& names = ComboNames(kind);
    MultiDimArray<short>& types = ComboTypes(kind);
    EnsureComboRows(kind, count);
    factors.InsertSlices(0, r + 1, 1);
    names.InsertSlices(0, r + 1, 1);
    types.InsertSlices(0, r + 1, 1);
    for (int col = 0; col < factors.GetExtent(1); ++col) factors.At(r + 1, col) = 0.0f;
    names.At(r + 1) = CStr();
    types.At(r + 1) = kUserComboType;
    combinationCount.At(kind) = static_cast<short>(count + 1);
    if (kind != kUltimate && PrestressFlag() != 'N') {
        factors.At(r + 1, 1) = servicePrestressFactor;
        // A new short-term combination gives the characteristic one of its
        // number the same prestress factor.
        if (kind == kShortTerm && r + 1 <= combinationCount.Get(kCharacteristic))
            characteristicComboFactor.At(r + 1, 1) = servicePrestressFactor;
    }
    const int grid = ComboGrid(kind);
    MarkForUpdate(grid);
    if (itemList) itemList->HighlightRecord(grid, r, kColourError, 1, 0, 0, true);
    return 1;
}

int InLoadsDataSet::DeleteCombinations(int kind, int firstIndex, int count) {
    if (kind != kUltimate && kind != kShortTerm && kind != kPermanent && kind != kCharacteristic) return 0;
    const int total = combinationCount.Get(kind);
    if (count <= 0 || firstIndex < 0 || firstIndex >= total) return 0;
    const int n = std::min(count, total - firstIndex);
    ComboFactors(kind).RemoveSlices(0, firstIndex + 1, n);
    ComboNames(kind).RemoveSlices(0, firstIndex + 1, n);
    ComboTypes(kind).RemoveSlices(0, firstIndex + 1, n);
    combinationCount.At(kind) = static_cast<short>(total - n);
    const int grid = ComboGrid(kind);
    if (itemList) itemList->HighlightRecordRange(grid, firstIndex, firstIndex + n - 1, kColourWhite, -1, 0, 0, true);
    MarkForUpdate(grid);
    return 1;
}
