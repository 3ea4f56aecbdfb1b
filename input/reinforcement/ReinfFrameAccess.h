// What the reinforcement's computations read of the rest of the frame: the
// geometry data sets of its container, the frame models the level and width
// queries ask, the material items of the frame and the highlight and
// message calls of its list. Every reader answers with zeros (or null)
// where the reinforcement lives outside a container, so that a data set on
// its own computes without touching anything.
#pragma once

#include <cstdint>
#include <string>

#include "defaults/decking/DefMetalDecking.h"
#include "document/GridDataItem.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "model/FrameModel.h"

namespace reinfframe {

constexpr uint32_t kChangedCellColour = 0x00FACE87u;  // RGB(135, 206, 250), red in the low byte
constexpr uint32_t kNormalCellColour = 0x00FFFFFFu;

inline FrameDataSets* Sets(const InReinfDataSet& r) { return r.GetDataSets(); }
inline InSpansDataSet* Spans(const InReinfDataSet& r) { return Sets(r) ? Sets(r)->GetSpansDataSet() : nullptr; }
inline InColumnsDataSet* Columns(const InReinfDataSet& r) {
    return Sets(r) ? Sets(r)->GetColumnsDataSet() : nullptr;
}
inline InTransBeamsDataSet* TransBeams(const InReinfDataSet& r) {
    return Sets(r) ? Sets(r)->GetTransBeamsDataSet() : nullptr;
}
inline InGeneralDataSet* General(const InReinfDataSet& r) {
    return Sets(r) ? Sets(r)->GetGeneralDataSet() : nullptr;
}
inline InElementsDataSet* Elements(const InReinfDataSet& r) {
    return Sets(r) ? Sets(r)->GetElementsDataSet() : nullptr;
}

// The number of design strips: |numOfStrips| of the general data (1 outside
// a container).
inline int StripCount(const InReinfDataSet& r) {
    const InGeneralDataSet* g = General(r);
    if (!g) return 1;
    return g->numOfStrips < 0 ? -g->numOfStrips : g->numOfStrips;
}

// ---- geometry (lengths in mm, locations on the spanPosition scale)
inline int SpanCount(const InReinfDataSet& r) { return Spans(r) ? Spans(r)->numOfSpans : 0; }
inline int LeftCantilever(const InReinfDataSet& r) { return Spans(r) ? Spans(r)->leftCantilever : 0; }
inline int RightCantilever(const InReinfDataSet& r) { return Spans(r) ? Spans(r)->rightCantilever : 0; }
inline float SpanLength(const InReinfDataSet& r, int s) { return Spans(r) ? Spans(r)->spanLength.Get(s) : 0.0f; }
inline float ClearSpan(const InReinfDataSet& r, int s) { return Spans(r) ? Spans(r)->clearSpan.Get(s) : 0.0f; }
// X(j): the location of column j, the start of span j.
inline float ColumnX(const InReinfDataSet& r, int j) { return Spans(r) ? Spans(r)->spanPosition.Get(j, 1) : 0.0f; }
inline float SpanEnd(const InReinfDataSet& r, int s) { return Spans(r) ? Spans(r)->spanPosition.Get(s, 2) : 0.0f; }
inline float FrameStart(const InReinfDataSet& r) { return ColumnX(r, 0); }
inline float FrameEnd(const InReinfDataSet& r) { return SpanEnd(r, SpanCount(r) + 1); }
inline float FrameLength(const InReinfDataSet& r) { return Spans(r) ? Spans(r)->totalLength : 0.0f; }
// F(j): the distance from the centreline of column j to its face.
inline float FaceOffset(const InReinfDataSet& r, int j) {
    const InColumnsDataSet* c = Columns(r);
    if (!c) return 0.0f;
    return 0.5f * c->parallelDimension.Get(j, 2) + c->capitalDepth.Get(j);
}
inline short BeamType(const InReinfDataSet& r, int j) {
    return TransBeams(r) ? TransBeams(r)->transverseType.Get(j) : static_cast<short>(0);
}
inline float BeamTopWidth(const InReinfDataSet& r, int j, int side) {
    return TransBeams(r) ? TransBeams(r)->transverseSideTop.Get(j, side) : 0.0f;
}

inline float LeftEndX(const InReinfDataSet& r, const ReinfLayer& L) { return ColumnX(r, L.leftRefColumn) + L.leftDistance; }
inline float RightEndX(const InReinfDataSet& r, const ReinfLayer& L) {
    return ColumnX(r, L.rightRefColumn) + L.rightDistance;
}

// ---- models
// The model the level queries read: the mode-5 model of the document that
// owns the frame; the container's own input model while it has none (a
// frame without a document, as in batch runs).
inline FrameModel* LevelModel(const InReinfDataSet& r) {
    FrameDataSets* sets = Sets(r);
    if (!sets) return nullptr;
    if (CDruxDoc* doc = sets->GetDocument(); doc && FrameDocHooks().modelMode5)
        if (FrameModel* m = FrameDocHooks().modelMode5(*doc)) return m;
    return sets->GetFrameModel();
}
// The container's section model (mode 4).
inline FrameModel* SectionModel(const InReinfDataSet& r) {
    FrameDataSets* sets = Sets(r);
    if (!sets) return nullptr;
    return sets->GetSectionModel() ? sets->GetSectionModel() : sets->GetFrameModel();
}

// Top and bottom concrete levels of the strip at x on a side (1 after, 2
// before); both 0 without a model.
inline void ConcreteLevels(const InReinfDataSet& r, int strip, float x, int side, float* top, float* bottom) {
    *top = 0.0f;
    *bottom = 0.0f;
    if (FrameModel* m = LevelModel(r)) {
        short point = 0;
        m->GetConcreteTopBottom(static_cast<short>(strip), &point, x, side, top, bottom, 2, -1, 0);
    }
}

// ---- material items of the frame
inline CGridDataItem* MaterialItem(const InReinfDataSet& r, int itemId) {
    CGridDataItemList* list = r.GetItemList();
    return list ? list->GetItem(itemId) : nullptr;
}
inline DefMetalDecking* Decking(const InReinfDataSet& r) {
    return dynamic_cast<DefMetalDecking*>(MaterialItem(r, 30));
}
inline int ActiveSupplier(const InReinfDataSet& r) {
    DefMetalDecking* d = Decking(r);
    return d ? d->GetActiveSupplierIndex() : -1;
}
// A numeric cell of a material item as a float (short and int cells are
// widened); ok false when the cell holds no number.
inline float CellNumber(CGridDataItem* item, int field, int record, int grid, int sub, bool* ok = nullptr) {
    if (ok) *ok = false;
    if (!item) return 0.0f;
    CellValueRef ref;
    if (!item->GetCellValuePointer(ref, field, record, grid, sub, nullptr)) return 0.0f;
    if (ok) *ok = true;
    if (float* f = ref.AsFloat()) return *f;
    if (short* s = ref.AsShort()) return *s;
    if (int* i = ref.AsInt()) return static_cast<float>(*i);
    if (ok) *ok = false;
    return 0.0f;
}
inline float MaterialNumber(const InReinfDataSet& r, int itemId, int field, int record, int grid, int sub,
                            bool* ok = nullptr) {
    return CellNumber(MaterialItem(r, itemId), field, record, grid, sub, ok);
}
inline int MaterialRecordCount(const InReinfDataSet& r, int itemId, int grid, int sub) {
    CGridDataItem* item = MaterialItem(r, itemId);
    return item ? item->GetRecordCount(grid, sub, nullptr) : 0;
}
// A cell of the active supplier's decking tables (grid 30 sub = supplier
// is handled by the item; grids 607 to 610 take the sheet as sub).
inline float DeckNumber(const InReinfDataSet& r, int field, int record, int grid, int sub, bool* ok = nullptr) {
    if (ok) *ok = false;
    DefMetalDecking* d = Decking(r);
    const int supplier = ActiveSupplier(r);
    if (!d || supplier < 0) return 0.0f;
    CellValueRef ref;
    if (!d->CellOf(ref, field, record, grid, grid == 30 ? supplier : sub, supplier)) return 0.0f;
    if (ok) *ok = true;
    if (float* f = ref.AsFloat()) return *f;
    if (short* s = ref.AsShort()) return *s;
    if (int* i = ref.AsInt()) return static_cast<float>(*i);
    if (ok) *ok = false;
    return 0.0f;
}
inline int DeckRecordCount(const InReinfDataSet& r, int grid, int sub) {
    DefMetalDecking* d = Decking(r);
    const int supplier = ActiveSupplier(r);
    if (!d || supplier < 0) return 0;
    return d->RecordCountOf(grid, grid == 30 ? supplier : sub, supplier);
}

// ---- highlights: one cell of a layer grid for a strip (1-based)
inline void HighlightCell(const InReinfDataSet& r, int gridId, int record, int field, int strip,
                          uint32_t colour = kChangedCellColour) {
    if (CGridDataItemList* list = r.GetItemList())
        list->HighlightCells(gridId, record, field, record, field, colour, 0, 0, strip - 1, true);
}

}  // namespace reinfframe
