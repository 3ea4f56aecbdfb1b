// Re-initialising the spans of a tendon whose span range or end roles
// changed: spans that left the tendon get default records, spans whose role
// changed get the defaults of their new role, and the heights at the
// supports beside them are made continuous again.
#include <vector>

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

namespace tendonspaninit {

// Colour passed to HighlightCells for the table cells of a span whose role changed.
constexpr uint32_t kChangedColour = kColourError;

}  // namespace tendonspaninit

// Works in two passes over from..to. The first stores each changed role with its defaults and
// flags the span; the second visits flagged spans only and settles their heights. They stay
// separate because a height at a support depends on the neighbour's role and flag, which must be
// known on both sides first.
void InPrestressDataSet::InitTendonSpans(short tendon, short strip, short from, short to, short change) {
    FrameDataSets* sets = GetDataSets();
    const InSpansDataSet* spans = GetSpans();
    const InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    const short n = spans ? spans->numOfSpans : 0;
    const short first = firstSpan.Get(tendon, strip);
    const short last = lastSpan.Get(tendon, strip);
    const float columnShare = general ? general->columnStripLoadPercent / 100.0f : 1.0f;
    // One flag per span 0 .. n + 1, so three spans need five entries.
    std::vector<char> flagged(static_cast<size_t>(n + 2), 0);
    // The range check lets the second pass ask about k + 1 without reading past the vector.
    auto isFlagged = [&](short k) { return k >= 0 && k <= n + 1 && flagged[static_cast<size_t>(k)] != 0; };
    auto highlight = [&](int grid, short k, int fromField, int toField) {
        if (highlightChanges != 1 || !itemList) return;
        const int row = ToTendonSpan(tendon, strip, k);
        itemList->HighlightCells(grid, row, fromField, row, toField, tendonspaninit::kChangedColour, 0,
                                 GetTendonRow(tendon, strip));
    };

    for (short k = from; k <= to; ++k) {
        if (k < first || k > last) {
            // The whole record is replaced and the span stays unflagged, so the second pass passes
            // over it.
            spanRecords.At(tendon, strip, k) = MakeDefaultTendonSpanRecord();
            SetDefaultReverseCurveRadius(tendon, strip, k);
            continue;
        }
        const short state = GetSpanTendonState(tendon, strip, change, k);
        // A span that keeps its role keeps its profile type and heights too.
        if (state == -1 || state == spanRecords.Get(tendon, strip, k).endSpanCase) continue;
        if (k >= 0 && k <= n + 1) flagged[static_cast<size_t>(k)] = 1;
        // The new role is stored before the default and calculation calls, so the record already
        // holds it when they run.
        spanRecords.At(tendon, strip, k).endSpanCase = state;
        const short type = GetDefaultProfileType(tendon, strip, k);
        spanRecords.At(tendon, strip, k).profileType = type;
        SetDefaultReverseCurveRadius(tendon, strip, k);
        highlight(110, k, 6, 6);
        highlight(111, k, 0, 9);
        highlight(112, k, 1, 20);
        // With 75 percent, strip 1 takes 0.75 and another strip 0.25; without general data strip 1
        // takes 1 and another strip 0.
        spanRecords.At(tendon, strip, k).stripLoadFraction = strip == 1 ? columnShare : 1.0f - columnShare;
        CalcSpanDrapeLocations(tendon, strip, k);
        UpdateSpanSectionLevels(tendon, strip, k);
        CalcSpanDuctOffsets(tendon, strip, k);
        CalcSpanLimitHeights(tendon, strip, k);
    }

    UpdateFullLengthStrands(tendon, strip);
    SetTendonQuantity(tendon, strip, tendonNumber.Get(tendon, strip), tendonSpacing.Get(tendon, strip));

    // The height at a support next to a re-initialised span: the same depth
    // below the top on both sides.
    auto carry = [&](short k, short point) {
        RoundProfileHeight(tendon, strip, k, point);
        UpdateDisplayedHeight(tendon, strip, k, point);
        CalcProfileCover(tendon, strip, k, point);
        AlignAdjacentProfilePoints(tendon, strip, k, point, 0, 1);
    };
    for (short k = from; k <= to; ++k) {
        if (!isFlagged(k)) continue;
        CalcSpanEndLimitHeights(tendon, strip, k);
        AdjustParabolaHeights(tendon, strip, k);
        SetSpanToAllowableHeights(tendon, strip, k);
        // Going upwards, a flagged left neighbour has already been settled, so its right height
        // can be taken over. The test against first comes before the read of k - 1.
        if (k != first && spanRecords.Get(tendon, strip, static_cast<short>(k - 1)).endSpanCase != -1) {
            const float before = spanRecords.Get(tendon, strip, static_cast<short>(k - 1)).profileHeight[4];
            // With 200 before, a depth of 600 here and 500 there, the height becomes 300: both lie
            // 300 below the top.
            spanRecords.At(tendon, strip, k).profileHeight[0] =
                before + GetSpanMaxDepth(k) - GetSpanMaxDepth(static_cast<short>(k - 1));
            carry(k, 1);
        }
        // A flagged right neighbour is left out because it takes its left height from this span on
        // its own turn.
        if (k != last && spanRecords.Get(tendon, strip, static_cast<short>(k + 1)).endSpanCase != -1 &&
            !isFlagged(static_cast<short>(k + 1))) {
            const float after = spanRecords.Get(tendon, strip, static_cast<short>(k + 1)).profileHeight[0];
            spanRecords.At(tendon, strip, k).profileHeight[4] =
                after + GetSpanMaxDepth(k) - GetSpanMaxDepth(static_cast<short>(k + 1));
            carry(k, 5);
        }
        // Repeated because the end heights may have changed since the call above.
        AdjustParabolaHeights(tendon, strip, k);
        UpdateParabolaValue(tendon, strip, k);
        CalcProfileCovers(tendon, strip, k);
        UpdateAverageStripWidths(tendon, strip);
        UpdateSpanDrapes(tendon, strip, k);
        CalcSpanEndSlopes(tendon, strip, k);
        UpdateDrapePercentages(tendon, strip, k);
    }
}
