// The steps follow the layers: rows made, removed, renumbered and titled
// again as layers come and go or are renamed, and the width rows follow the
// member type and the strip type.
#include <algorithm>
#include <cstdlib>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/GeometryCommon.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "platform/StringTable.h"

namespace step_layer_edits {

constexpr int kWidthGrid = 94;
constexpr int kLevelGrid = 95;
constexpr int kStrMiddleStripWidth = 10055;

struct Rows {
    MultiDimArray<StepAttributeRecord>& rows;
    MultiDimArray<short>& last;
    MultiDimArray<int>& attributes;
    MultiDimArray<CStr>& titles;
    int grid;
};

Rows LevelRows(InStepsDataSet& s) {
    return {s.verticalRows, s.lastVerticalRow, s.verticalAttributes, s.verticalTitles, kLevelGrid};
}
Rows WidthRows(InStepsDataSet& s) {
    return {s.horizontalRows, s.lastHorizontalRow, s.horizontalAttributes, s.horizontalTitles, kWidthGrid};
}

bool IsLayerRow(const StepAttributeRecord& r) { return r.shapeKind >= 0 && r.shapeKind <= 2; }

InLayersDataSet* LayersOf(CGridDataItemList* list) {
    FrameDataSets* sets = dynamic_cast<FrameDataSets*>(list);
    return sets ? sets->GetLayersDataSet() : nullptr;
}
InGeneralDataSet* GeneralOf(CGridDataItemList* list) {
    FrameDataSets* sets = dynamic_cast<FrameDataSets*>(list);
    return sets ? sets->GetGeneralDataSet() : nullptr;
}
short SlabOf(const InLayersDataSet* l) { return l ? l->partLayer.Get(InLayersDataSet::kSlabPanel) : -1; }

int LastRowOf(const Rows& t, int step) { return std::min<int>(t.last.Get(step), t.rows.GetExtent(1) - 1); }

// The row after which the rows of layer a go: the last layer row of a
// smaller layer; -1 when none.
int RowBeforeLayer(const Rows& t, int step, int a) {
    for (int r = LastRowOf(t, step); r >= 0; --r) {
        const StepAttributeRecord& row = t.rows.Get(step, r);
        if (IsLayerRow(row) && row.shapeIndex >= 0 && row.shapeIndex < a) return r;
    }
    return -1;
}

// The row extent of a kind's tables: the largest row count over all steps,
// one at least.
void FitExtent(Rows& t, int steps) {
    int largest = 0;
    for (int s = 1; s <= steps; ++s) largest = std::max<int>(largest, t.last.Get(s));
    if (t.rows.GetExtent(1) == largest + 1) return;
    t.rows.Resize(t.rows.GetExtent(0), largest + 1);
    t.attributes.Resize(t.attributes.GetExtent(0), largest + 1);
    t.titles.Resize(t.titles.GetExtent(0), largest + 1);
}

// Removes the rows of one step that match, as they lie; returns how many
// went and the first row index in r.
template <class Match>
int RemoveMatching(Rows& t, int step, Match match, int& r) {
    int k = 0;
    r = -1;
    for (int i = LastRowOf(t, step); i >= 0; --i) {
        if (!match(t.rows.Get(step, i))) continue;
        t.rows.RemoveAt(1, step, i);
        t.attributes.RemoveAt(1, step, i);
        t.titles.RemoveAt(1, step, i);
        ++k;
        r = i;
    }
    t.last.At(step) = static_cast<short>(t.last.Get(step) - k);
    return k;
}

}  // namespace step_layer_edits

void InStepsDataSet::OnLayerInserted(int a) {
    using namespace step_layer_edits;
    InLayersDataSet* layers = LayersOf(itemList);
    const short slab = SlabOf(layers);
    for (short s = 1; s <= numOfSteps; ++s) {
        for (Rows t : {LevelRows(*this), WidthRows(*this)})
            for (int r = 0; r <= LastRowOf(t, s); ++r) {
                StepAttributeRecord& row = t.rows.At(s, r);
                if (!IsLayerRow(row)) continue;
                if (a > slab + 1) {
                    if (row.shapeIndex >= a) row.shapeIndex = static_cast<short>(row.shapeIndex + 1);
                } else if (a < slab) {
                    if (row.shapeIndex <= a && row.shapeIndex != -2)
                        row.shapeIndex = static_cast<short>(row.shapeIndex - 1);
                }
            }
        Rows v = LevelRows(*this);
        const int p = RowBeforeLayer(v, s, a);
        v.last.At(s) = static_cast<short>(v.last.Get(s) + 1);
        if (v.rows.GetExtent(1) <= v.last.Get(s) + 1 || v.rows.GetExtent(0) < numOfSteps + 1) {
            const int extent = std::max<int>(v.last.Get(s) + 1, v.rows.GetExtent(1));
            v.rows.Resize(numOfSteps + 1, extent);
            v.attributes.Resize(numOfSteps + 1, extent);
            v.titles.Resize(numOfSteps + 1, extent);
        }
        v.rows.InsertAt(1, s, p + 1);
        v.attributes.InsertAt(1, s, p + 1);
        v.titles.InsertAt(1, s, p + 1);
        SetLayerLevelRow(s, static_cast<short>(a), static_cast<short>(p));
        if (initialised == 1 && itemList)
            itemList->HighlightRecordRange(kLevelGrid, p + 1, p + 1, geomdata::kChangeColour, 1, s - 1, 0, true);
        // AddLayerWidthRows leaves out the layers without width rows.
        AddLayerWidthRows(s, static_cast<short>(a), static_cast<short>(RowBeforeLayer(WidthRows(*this), s, a)));
    }
    MarkForUpdate(kWidthGrid);
    MarkForUpdate(kLevelGrid);
}

void InStepsDataSet::OnLayersDeleted(int f, int n) {
    using namespace step_layer_edits;
    if (n <= 0) return;
    const short slab = SlabOf(LayersOf(itemList));
    for (Rows t : {LevelRows(*this), WidthRows(*this)}) {
        for (int s = 1; s <= numOfSteps; ++s) {
            int r = -1;
            const int k = RemoveMatching(t, s, [&](const StepAttributeRecord& row) {
                return IsLayerRow(row) && row.shapeIndex >= f && row.shapeIndex <= f + n - 1;
            }, r);
            if (k == 0) continue;
            FitExtent(t, numOfSteps);
            for (int i = 0; i <= LastRowOf(t, s); ++i) {
                StepAttributeRecord& row = t.rows.At(s, i);
                if (!IsLayerRow(row)) continue;
                if (f > slab + 1) {
                    if (row.shapeIndex > f + n - 1) row.shapeIndex = static_cast<short>(row.shapeIndex - n);
                } else if (f < slab) {
                    if (row.shapeIndex < f && row.shapeIndex != -2) row.shapeIndex = static_cast<short>(row.shapeIndex + n);
                }
            }
            if (initialised == 1 && itemList)
                itemList->HighlightRecordRange(t.grid, r, r + k - 1, geomdata::kNormalColour, -1, s - 1, 0, true);
        }
    }
    MarkForUpdate(kWidthGrid);
    MarkForUpdate(kLevelGrid);
}

void InStepsDataSet::OnLayerDescriptionChanged(int layer) {
    using namespace step_layer_edits;
    InLayersDataSet* layers = LayersOf(itemList);
    if (!layers || layer < 0 || layer >= layers->layerDescription.GetExtent(0)) return;
    const short slab = SlabOf(layers);
    const bool below = layer == slab + 1;
    const CStr own = layers->layerDescription.Get(layer);
    const CStr slabName = slab >= 0 ? layers->layerDescription.Get(slab) : own;
    bool changed = false;
    for (int s = 1; s <= numOfSteps; ++s) {
        Rows v = LevelRows(*this);
        for (int r = 0; r <= LastRowOf(v, s); ++r) {
            const StepAttributeRecord& row = v.rows.Get(s, r);
            if (!IsLayerRow(row) || row.shapeIndex != layer) continue;
            v.titles.At(s, r) = below ? slabName : own;
            changed = true;
        }
        Rows h = WidthRows(*this);
        for (int r = 0; r <= LastRowOf(h, s); ++r) {
            const StepAttributeRecord& row = h.rows.Get(s, r);
            if (!IsLayerRow(row) || row.shapeIndex != layer) continue;
            if (!below || row.shapeKind == 1) h.titles.At(s, r) = own;
            else if (row.shapeKind == 2) h.titles.At(s, r) = CStr(LoadStr(kStrMiddleStripWidth).c_str());
            else continue;
            changed = true;
        }
    }
    if (changed) {
        MarkForUpdate(kWidthGrid);
        MarkForUpdate(kLevelGrid);
    }
}

// ------------------------------------------------------------ member and strip type

void InStepsDataSet::AddWidthRowsInAllSteps(short layer) {
    using namespace step_layer_edits;
    if (layer != 3 && layer != 4) return;
    for (short s = 1; s <= numOfSteps; ++s) {
        short p = static_cast<short>(RowBeforeLayer(WidthRows(*this), s, layer));
        AddWidthRows(s, p, layer, layer == 3 ? 4 : 2);
    }
    MarkForUpdate(kWidthGrid);
}

void InStepsDataSet::RemoveWidthRows(int f, int n, int kind) {
    using namespace step_layer_edits;
    Rows t = WidthRows(*this);
    bool changed = false;
    for (int s = 1; s <= numOfSteps; ++s) {
        int r = -1;
        const int m = RemoveMatching(t, s, [&](const StepAttributeRecord& row) {
            if (row.shapeIndex < f || row.shapeIndex > f + n - 1) return false;
            return kind == -1 ? IsLayerRow(row) : row.shapeKind == kind;
        }, r);
        if (m == 0) continue;
        FitExtent(t, numOfSteps);
        if (initialised == 1 && itemList)
            itemList->HighlightRecordRange(kWidthGrid, r, r + m - 1, geomdata::kNormalColour, -1, s - 1, 0, true);
        changed = true;
    }
    if (changed) {
        MarkForUpdate(kWidthGrid);
        MarkForUpdate(kLevelGrid);
    }
}

void InStepsDataSet::OnMemberOrStripTypeChanged() {
    using namespace step_layer_edits;
    const InGeneralDataSet* general = GeneralOf(itemList);
    if (!general) return;
    const short slab = SlabOf(LayersOf(itemList));
    const int strips = general->numOfStrips, width = general->stripWidthType;
    if (general->memberType == 1) {
        AddWidthRowsInAllSteps(slab);
        AddWidthRowsInAllSteps(static_cast<short>(slab + 1));
    } else if (strips == 1 && width == 0) {
        // One way on a nominal width: no widths are stepped.
        for (int s = 1; s <= numOfSteps; ++s) lastHorizontalRow.At(s) = -1;
        horizontalRows.Resize(numOfSteps + 1, 1);
        horizontalAttributes.Resize(numOfSteps + 1, 1);
        horizontalTitles.Resize(numOfSteps + 1, 1);
        if (initialised == 1 && itemList) itemList->ClearHighlights(kWidthGrid);
        MarkForUpdate(kWidthGrid);
    } else if (strips == 1) {
        RemoveWidthRows(slab + 1, 1, -1);
        AddWidthRowsInAllSteps(slab);
    } else if (std::abs(strips) == 2 && width == 0) {
        RemoveWidthRows(slab + 1, 1, 1);
        AddWidthRowsInAllSteps(slab);
        AddWidthRowsInAllSteps(static_cast<short>(slab + 1));
    }
}
