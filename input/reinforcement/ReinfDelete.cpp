// Deleting layers, design zones and metal decks.
#include "input/reinforcement/InReinfDataSet.h"

#include <algorithm>

#include "document/GridDataItemList.h"

namespace reinf_delete {

constexpr uint32_t kReinfNormalColour = 0xFFFFFFu;  // white

}  // namespace reinf_delete

// The count is passed by reference, and the callers hand in the entry of layerCounts itself, so it
// is already reduced when the loop below looks for the longest list.
void InReinfDataSet::RemoveLayers(int kind, int strip, short& count, int first, int number) {
    // A removal the array refuses (rows that do not exist) changes nothing,
    // not even the count: the layers and their count stay in step.
    if (number <= 0 || first < 1 || first + number - 1 > count) return;
    if (!layers.RemoveAt(number, strip, kind, first)) return;
    count = static_cast<short>(count - number);
    int largest = -100;
    const int strips = GetStripCount();
    for (int s = 1; s <= strips; ++s)
        for (int k = 0; k < kKindCount; ++k) largest = std::max(largest, static_cast<int>(layerCounts.Get(s, k)));
    if (largest == -100) return;
    // Index 0 is unused, so a longest list of 4 layers needs an extent of 5.
    if (largest + 1 != layers.GetExtent(2)) layers.Resize(layers.GetExtent(0), layers.GetExtent(1), largest + 1);
}

void InReinfDataSet::DeleteLayers(int kind, int strip, int first, int number) {
    RemoveLayers(kind, strip, layerCounts.At(strip, kind), first, number);
    // Grid rows count from 0: deleting 2 layers from layer 3 on resets rows 2 to 3.
    if (itemList && GridIdOfKind(kind))
        itemList->HighlightRecordRange(GridIdOfKind(kind), first - 1, first + number - 2,
                                       reinf_delete::kReinfNormalColour, -1, 0, strip - 1, true);
}

bool InReinfDataSet::DeleteZones(int kind, int strip, int first, int mode, int number) {
    const int n = layerCounts.Get(strip, kind);
    bool nextTakesOver = true;
    if (n - number >= 1) {
        // Deleted zones leave their outer end to a neighbour. The first ones pass their left end
        // to the next zone, the last ones their right end to the previous; in between, mode 0
        // picks the next zone.
        if (first != 1) nextTakesOver = first + number == n + 1 ? false : mode == 0;
    } else {
        // When every zone is asked for, zone 1 stays: of 3 zones, 2 and 3 go and zone 1 gets the
        // right end of zone 3. A single zone leaves number at 0 and is refused.
        first = 2;
        number -= 1;
        nextTakesOver = false;
    }
    if (number <= 0) return false;
    if (first < 1 || first + number - 1 > n) return false;
    if (nextTakesOver) {
        // The end is copied before the removal, which moves the later zones down and makes these
        // indexes wrong.
        ReinfLayer& next = layers.At(strip, kind, first + number);
        const ReinfLayer& gone = layers.Get(strip, kind, first);
        next.leftRefColumn = gone.leftRefColumn;
        next.leftDistance = gone.leftDistance;
    } else {
        ReinfLayer& previous = layers.At(strip, kind, first - 1);
        const ReinfLayer& gone = layers.Get(strip, kind, first + number - 1);
        previous.rightRefColumn = gone.rightRefColumn;
        previous.rightDistance = gone.rightDistance;
    }
    RemoveLayers(kind, strip, layerCounts.At(strip, kind), first, number);
    if (itemList && GridIdOfKind(kind))
        itemList->HighlightRecordRange(GridIdOfKind(kind), first - 1, first + number - 2,
                                       reinf_delete::kReinfNormalColour, -1, 0, currentStrip, true);
    return true;
}

void InReinfDataSet::DeleteSelectedZones(int kind, int firstRow, int mode, int rowCount) {
    const int strip = currentStrip + 1;
    DeleteZones(kind, strip, firstRow + 1, mode, rowCount);
    // A zone left alone gets type 4, for which ReplaceLayerEnds computes no new ends.
    if (layerCounts.Get(strip, kind) == 1) layers.At(strip, kind, 1).placementType = 4;
    MarkForUpdate(13);
    MarkForUpdate(14);
    Update();
}

void InReinfDataSet::DeleteSelectedBars(int kind, int firstRow, int rowCount) {
    DeleteLayers(kind, currentStrip + 1, firstRow + 1, rowCount);
    MarkForUpdate(13);
    MarkForUpdate(14);
    Update();
}

void InReinfDataSet::DeleteSelectedMetalDecking(int firstRow, int rowCount) {
    if (rowCount == 0) return;
    DeleteLayers(5, currentStrip + 1, firstRow + 1, rowCount);
    MarkForUpdate(611);
    // The voids come from the decks, so they are rebuilt only after the removal.
    RebuildMetalDeckVoids(false, 1);
    Update();
    MarkForUpdate(611);
}

void InReinfDataSet::ClearUserDefinedReinforcement() {
    const int strips = GetStripCount();
    for (int kind = 2; kind <= 5; ++kind)
        for (int s = 1; s <= strips; ++s) {
            DeleteLayers(kind, s, 1, layerCounts.Get(s, kind));
            layerCounts.At(s, kind) = 0;
        }
    // One rebuild after the loops is enough; with no decks left in strip 1 it just clears the
    // voids.
    RebuildMetalDeckVoids(false, 1);
    MarkForUpdate(14);
}
