// The layers' grid (grid 6): its cells and rules, the add and delete
// commands of the user layers, and the layers' input check.
#include <cstdlib>
#include <string>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/GeometryCommon.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "platform/StringTable.h"

namespace layer_commands {

constexpr int kGrid = 6;
// Names given to a layer that AddLayerAbove or AddLayerBelow makes; the user can then edit them in
// column 0.
constexpr int kStrUpturnLayer = 10069;
constexpr int kStrDownturnLayer = 10067;
constexpr int kMsgDepthIllegal = 15139;

// Null when the list is null or is not a FrameDataSets, so callers test the result before using
// it.
FrameDataSets* SetsOf(CGridDataItemList* list) { return dynamic_cast<FrameDataSets*>(list); }

InStepsDataSet* StepsOf(CGridDataItemList* list) {
    FrameDataSets* sets = SetsOf(list);
    return sets ? sets->GetStepsDataSet() : nullptr;
}

}  // namespace layer_commands

// ------------------------------------------------------------ ranges

void InLayersDataSet::GetVisibleLayerRange(short& first, short& last) const {
    // Both arguments stay as the caller set them when no layer is visible. Callers rely on this:
    // those that start from 0 and 0 then treat row 0 as slot 0, those that start from -1 can tell
    // that nothing was found.
    if (lastLayer < 1) return;
    short lo = -1, hi = -1;
    for (short k = 0; k <= lastLayer; ++k) {
        const float kind = layerKind.Get(1, k);
        // Strip 1 alone decides what the grid shows. Only the ends of the range are trimmed: a
        // slot between lo and hi that is empty or not in the strip still takes up a row.
        if (kind == kNotInStrip || kind == kEmptySlot) continue;
        if (lo < 0) lo = k;
        hi = k;
    }
    if (lo < 0) return;
    first = lo;
    last = hi;
}

// Unlike GetVisibleLayerRange this writes both arguments in every case, -1 and -1 when strip 1 has
// no generated layer.
void InLayersDataSet::GetGeneratedLayerRange(short& first, short& last) const {
    first = last = -1;
    for (short k = 0; k <= lastLayer; ++k)
        if (layerKind.Get(1, k) == kGenerated) {
            if (first < 0) first = k;
            last = k;
        }
}

// ------------------------------------------------------------ cells

bool InLayersDataSet::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int, DocView*) {
    if (gridId != layer_commands::kGrid || row < 0) return false;
    short f = 0, l = 0;
    GetVisibleLayerRange(f, l);
    // Grid rows count from the first visible slot: with f = 2, row 0 is slot 2 and row 3 is slot
    // 5. Rows past the last visible slot are not refused here, so the caller must keep row below
    // GetRecordCount.
    const int k = f + row;
    if (col == -1) {
        value = CellValueRef(&layerTitle.At(k));
        return true;
    }
    if (col == 0) {
        // The reference is to the table entry itself, as it is for the titles and dimensions.
        value = CellValueRef(&layerDescription.At(k));
        return true;
    }
    if (col >= 1 && col <= 5) {
        value = CellValueRef(&layerDims.At(k, col));
        return true;
    }
    return false;
}

int InLayersDataSet::GetRecordCount(int gridId, int, DocView*) {
    if (gridId != layer_commands::kGrid) return 0;
    short f = -1, l = -1;
    GetVisibleLayerRange(f, l);
    // Titles are rebuilt even when the count comes out as 0, so the column -1 titles match the
    // layers each time the grid is counted.
    RebuildRowTitles();
    if (f < 0 || l < 0 || l < f) return 0;
    return l - f + 1;
}

// Returns the part number 1 to 5 whose slot the row shows, kSlabCompanion for the slot right under
// the slab panel, and 0 for a user layer. A slot listed in partLayer is reported as that part even
// if it also lies under the slab panel.
int InLayersDataSet::GeneratedPartOfRow(int row) const {
    short f = 0, l = 0;
    GetVisibleLayerRange(f, l);
    const int k = f + row;
    for (int p = 1; p <= 5; ++p)
        if (partLayer.Get(p) == k) return p;
    const short slab = partLayer.Get(kSlabPanel);
    // The companion has no entry in partLayer and is found by position. The test for slab >= 0
    // matters: a slab slot of -1 would otherwise make slot 0 the companion, as -1 + 1 = 0.
    return slab >= 0 && slab + 1 == k ? kSlabCompanion : 0;
}

int InLayersDataSet::GetCellState(int col, int row, int gridId, int, DocView*) {
    if (gridId != layer_commands::kGrid || col > 5) return 3;
    // State 1 locks the whole row of a generated layer, description included; GetDisabledReason
    // gives a text for this state only.
    return GeneratedPartOfRow(row) != 0 ? 1 : 0;
}

std::string InLayersDataSet::GetDisabledReason(int col, int row, int gridId, int sub) {
    // A generated layer is changed where the program makes it from: the
    // layer under the slab panel's is the slab's design width or column
    // strip, or a beam's effective flange.
    constexpr int kFromBeam = 78890, kFromSlab = 78891, kFromDropPanel = 78892;
    if (GetCellState(col, row, gridId, sub, nullptr) != 1) return std::string();
    switch (GeneratedPartOfRow(row)) {
    case kUpturnBeam:
    case kDownturnBeam: return LoadStr(kFromBeam);
    case kSlabPanel: return LoadStr(kFromSlab);
    case kSlabCompanion: {
        FrameDataSets* sets = layer_commands::SetsOf(itemList);
        InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
        // The layer under the slab panel comes from the beam data for member type 1; other types,
        // or a missing general data set, give the slab text.
        return LoadStr(general && general->memberType == 1 ? kFromBeam : kFromSlab);
    }
    default: return LoadStr(kFromDropPanel);
    }
}

// Empty here means without user layers: a grid that shows only generated rows still counts as
// empty. The test for a generated slot is the same as in GeneratedPartOfRow.
bool InLayersDataSet::IsGridEmpty(int gridId, int, int, int, int) {
    if (lastLayer <= 0) return true;
    short f = -1, l = -1;
    GetVisibleLayerRange(f, l);
    if (f < 0) return true;
    for (int k = f; k <= l; ++k) {
        bool generated = false;
        for (int p = 1; p <= 5; ++p)
            if (partLayer.Get(p) == k) generated = true;
        const short slab = partLayer.Get(kSlabPanel);
        if (slab >= 0 && slab + 1 == k) generated = true;
        if (!generated) return false;
    }
    return true;
}

bool InLayersDataSet::IsCellValueValid(int col, int row, int gridId, int, DocView*) {
    if (gridId != layer_commands::kGrid || row < 0) return false;
    short f = 0, l = 0;
    GetVisibleLayerRange(f, l);
    const int k = f + row;
    switch (col) {
        case 0: return true;
        case 1:
            // Levels are positive downwards and may not decrease from one slot to the next. Slots
            // 0 to 2 are compared with the slot below, slots from 5 on with the slot above, and
            // slots 3 and 4 are accepted as they are. Equal levels pass: -200 over -200 is valid,
            // -100 over -200 is not.
            if (k < 3) return !(layerDims.Get(k, 1) > layerDims.Get(k + 1, 1));
            if (k > 4) return !(layerDims.Get(k - 1, 1) > layerDims.Get(k, 1));
            return true;
        // One width of a pair may be negative as long as the two together are not: -200 with 300
        // leaves 100 and passes, -300 with 200 is refused.
        case 2: case 3: return layerDims.Get(k, 2) + layerDims.Get(k, 3) >= 0.0f;
        case 4: case 5: return layerDims.Get(k, 4) + layerDims.Get(k, 5) >= 0.0f;
        default: return false;
    }
}

bool InLayersDataSet::OnCellValueChanged(int col, int row, int noApply, int gridId, int, DocView*) {
    if (gridId != layer_commands::kGrid || row < 0) return false;
    short f = 0, l = 0;
    GetVisibleLayerRange(f, l);
    const int k = f + row;
    if (col == 0) {
        // A description does not affect the geometry, so it goes straight to the step rows that
        // show it and sets no change flag.
        if (InStepsDataSet* steps = layer_commands::StepsOf(itemList)) steps->OnLayerDescriptionChanged(k);
    } else if (col >= 1 && col <= 5) {
        SetGeometryChanged(1);
    }
    // With noApply set, a dimension change stays flagged but is not applied, and the result is
    // false.
    if (noApply != 0) return false;
    if (FrameDataSets* sets = layer_commands::SetsOf(itemList)) sets->ApplyGeometryChanges();
    return true;
}

// ------------------------------------------------------------ commands

namespace layer_commands {

// The number of design strips the stacks hold.
int StripsOf(const InLayersDataSet& l) { return l.layerKind.GetExtent(0) - 1; }

}  // namespace layer_commands

bool InLayersDataSet::CanAddLayerAbove(short record) const {
    if (record < 0) return false;
    short f = 0, l = 0;
    GetVisibleLayerRange(f, l);
    // Slot 3 is the limit when none of slots 0 to 2 is generated, so a user layer can be added
    // above only at slots 0 to 2.
    short g = 3;
    for (short k = 0; k <= 2; ++k)
        if (layerKind.Get(1, k) == kGenerated) {
            g = k;
            break;
        }
    return f + record < g;
}

bool InLayersDataSet::CanAddLayerBelow(short record) const {
    if (record < 0) return false;
    short f = 0, l = 0;
    GetVisibleLayerRange(f, l);
    short g = -1;
    for (short k = lastLayer; k >= 0; --k)
        if (layerKind.Get(1, k) == kGenerated) {
            g = k;
            break;
        }
    // True only for a row below the last generated layer. With no generated layer g stays -1 and
    // every row qualifies.
    return g < f + record;
}

// Record -1 puts the new layer on top of the stack; a record from 0 on puts it directly under that
// record's layer. The stack does not grow: the layer uses up the spare slot f - 1, so the slots
// from the first generated layer down keep their numbers.
bool InLayersDataSet::AddLayerAbove(short record) {
    using namespace layer_commands;
    short f = 0, l = 0;
    GetVisibleLayerRange(f, l);
    const int b = record == -1 ? f - 1 : f + record;
    int g = 3;
    for (int k = 0; k <= 2; ++k)
        if (layerKind.Get(1, k) == kGenerated) {
            g = k;
            break;
        }
    // f < 1 means that no spare slot is left above the visible layers, and the layer is refused.
    if (f < 1 || b >= g || b < 0) return false;
    int e = f - 1;
    if (b >= f) {
        // Taking out the spare slot moves slots f to b up by one, and the insertion at b restores
        // the numbers below. With f = 1 and record 0, b is 1: old slot 1 becomes slot 0, the new
        // layer is slot 1 and slot 2 stays. The four tables must get the same moves or a layer's
        // data would come apart.
        layerKind.RemoveSlices(1, f - 1, 1);
        layerKind.InsertSlices(1, b, 1);
        layerReserved.RemoveSlices(1, f - 1, 1);
        layerReserved.InsertSlices(1, b, 1);
        layerDescription.RemoveSlices(0, f - 1, 1);
        layerDescription.InsertSlices(0, b, 1);
        layerDims.RemoveSlices(0, f - 1, 1);
        layerDims.InsertSlices(0, b, 1);
        e = b;
    }
    layerDescription.At(e) = CStr(LoadStr(kStrUpturnLayer).c_str());
    for (int c = 1; c <= 5; ++c) layerDims.At(e, c) = 0.0f;
    for (int s = 1; s <= StripsOf(*this); ++s) {
        layerKind.At(s, e) = kUserLayer;
        layerReserved.At(s, e) = 0;
    }
    // The visible range now starts at f - 1, so the record number is counted from there: 0 for a
    // layer put on top, record + 1 otherwise.
    if (itemList) itemList->HighlightRecord(kGrid, e - (f - 1), geomdata::kChangeColour, 1);
    MarkForUpdate(kGrid);
    if (InStepsDataSet* steps = StepsOf(itemList)) steps->OnLayerInserted(e);
    return true;
}

// Record -1 adds the layer under the last visible one; otherwise it takes the place of that
// record's layer, which moves down with those after it. Here the stack grows by one slot, unlike
// in AddLayerAbove.
bool InLayersDataSet::AddLayerBelow(short record) {
    using namespace layer_commands;
    short f = 0, l = 0;
    GetVisibleLayerRange(f, l);
    int g = -1;
    for (int k = lastLayer; k >= 0; --k)
        if (layerKind.Get(1, k) == kGenerated) {
            g = k;
            break;
        }
    const int b = record == -1 ? l + 1 : f + record;
    // The new slot must lie below the last generated layer and may at most extend the stack by
    // one.
    if (g >= b || b > lastLayer + 1) return false;
    lastLayer = static_cast<short>(lastLayer + 1);
    layerKind.InsertSlices(1, b, 1);
    layerReserved.InsertSlices(1, b, 1);
    layerDescription.InsertSlices(0, b, 1);
    layerDims.InsertSlices(0, b, 1);
    layerDescription.At(b) = CStr(LoadStr(kStrDownturnLayer).c_str());
    for (int c = 1; c <= 5; ++c) layerDims.At(b, c) = 0.0f;
    for (int s = 1; s <= StripsOf(*this); ++s) {
        layerKind.At(s, b) = kUserLayer;
        layerReserved.At(s, b) = 0;
    }
    if (itemList) itemList->HighlightRecord(kGrid, b - f, geomdata::kChangeColour, 1);
    MarkForUpdate(kGrid);
    if (InStepsDataSet* steps = StepsOf(itemList)) steps->OnLayerInserted(b);
    return true;
}

// Deletes the user layers among count records from record on. The run may cross the generated
// layers, which are kept: the part above them and the part below them are removed separately.
bool InLayersDataSet::DeleteLayers(short record, short count) {
    using namespace layer_commands;
    short f = 0, l = 0;
    GetVisibleLayerRange(f, l);
    const int e = f + record;
    const int h = e + count - 1;
    int g = 3;
    for (int k = 0; k <= 3; ++k)
        if (layerKind.Get(1, k) == kGenerated) {
            g = k;
            break;
        }
    SetGeometryChanged(1);
    // Only the first record has to be a user layer; generated layers further on in the run are
    // left out by the limits below.
    if (count < 1 || layerKind.Get(1, e) != kUserLayer) return false;
    InStepsDataSet* steps = StepsOf(itemList);
    if (e < g) {
        // With g = 3, e = 2 and count = 4, h is 5 and only t = 3 - 2 = 1 layer goes in this part.
        const int t = h < g ? count : g - e;
        if (itemList) itemList->HighlightRecordRange(kGrid, e - f, e + t - 1 - f, geomdata::kNormalColour, -1);
        layerKind.RemoveSlices(1, e, t);
        // The removed slots come back as empty ones at the top, so the layers above the gap move
        // down and the generated layers keep their slots. For this reason h is still valid for the
        // lower part.
        layerKind.InsertSlices(1, f, t);
        layerReserved.RemoveSlices(1, e, t);
        layerReserved.InsertSlices(1, f, t);
        layerDescription.RemoveSlices(0, e, t);
        layerDescription.InsertSlices(0, f, t);
        layerDims.RemoveSlices(0, e, t);
        layerDims.InsertSlices(0, f, t);
        for (int k = f; k < f + t; ++k) {
            layerDescription.At(k) = CStr();
            for (int c = 0; c <= 5; ++c) layerDims.At(k, c) = 0.0f;
            for (int s = 0; s <= StripsOf(*this); ++s) {
                layerKind.At(s, k) = kEmptySlot;
                layerReserved.At(s, k) = 0;
            }
        }
        if (steps) steps->OnLayersDeleted(e, t);
    }
    int j = 3;
    for (int k = lastLayer; k >= 3; --k)
        if (layerKind.Get(1, k) == kGenerated) {
            j = k;
            break;
        }
    // The run ends at or above the last generated layer, so nothing is left to delete below it.
    if (j >= h) {
        MarkForUpdate(kGrid);
        return true;
    }
    // A run that started above resumes just after the generated layers: with j = 4, e = 2 and h =
    // 5, a is 5 and m is 1. Here the slots really go and lastLayer shrinks.
    const int a = j < e ? e : j + 1;
    const int m = j < e ? count : h - j;
    if (itemList) itemList->HighlightRecordRange(kGrid, a - f, h - f, geomdata::kNormalColour, -1);
    layerKind.RemoveSlices(1, a, m);
    layerReserved.RemoveSlices(1, a, m);
    layerDescription.RemoveSlices(0, a, m);
    layerDims.RemoveSlices(0, a, m);
    lastLayer = static_cast<short>(lastLayer - m);
    if (steps) steps->OnLayersDeleted(a, m);
    MarkForUpdate(kGrid);
    return true;
}

// ------------------------------------------------------------ check

bool InLayersDataSet::CheckInput() {
    using namespace layer_commands;
    short first = -1, last = -1;
    GetVisibleLayerRange(first, last);
    // Without visible layers the check fails without adding an error.
    if (first < 0 && last < 0) return false;
    int g1 = 0, g2 = 0;
    for (int k = 0; k <= 3; ++k)
        if (layerKind.Get(1, k) == kGenerated) {
            g1 = k;
            break;
        }
    for (int k = lastLayer; k >= 0; --k)
        if (layerKind.Get(1, k) == kGenerated) {
            g2 = k;
            break;
        }
    bool ok = true;
    for (int k = first; k <= last; ++k) {
        const float depth = layerDims.Get(k, 1);
        // Reports a user layer whose level is 0, the value a new layer starts with, although its
        // neighbour on the side of the generated layers already lies beyond 0. Above them, 0 over
        // -200 is an error; below them, 0 under 150 is one.
        const bool bad = (k < g1 && depth == 0.0f && 0.0f > layerDims.Get(k + 1, 1)) ||
                         (k > g2 && depth == 0.0f && layerDims.Get(k - 1, 1) > 0.0f);
        if (!bad) continue;
        if (itemList) itemList->AddError(kMsgDepthIllegal, 0, k - first, 1, kGrid, -1, -1, -1, -1);
        ok = false;
    }
    return ok;
}
