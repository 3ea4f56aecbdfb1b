// The pictures of the layers' and elements' records in the section panes
// below their grids.
//
// A layer's record shows the layer alone in the left pane and, in the right
// pane, every layer of the stack with the layer drawn again over them.
// An element's record shows the section where the element begins (left
// pane) and where it ends (right pane): the frame's concrete there, the
// other elements that run through it, and the element's own members.
//
// Both are built when a pane first asks for them (the records are marked
// stale here), from the data and the frame model as they stand then.
// Picture coordinates: x across the frame (negative to the left), y down.
#include <algorithm>

#include "document/dataset/FrameDataSets.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "model/FrameModel.h"

namespace record_sketches {

constexpr uint32_t kBlue = ShapeRgb(0, 0, 255);
constexpr uint32_t kSilver = ShapeRgb(192, 192, 192);
constexpr uint32_t kGrey = ShapeRgb(128, 128, 128);
constexpr int kLayersGrid = 6;
// The slot of the slab panel's layer, drawn lighter than the others.
constexpr int kSlabPanelSlot = 3;
// The section of an element's end is read this far inside the element.
constexpr float kInsideEnd = 1.0f;

}  // namespace record_sketches

// ------------------------------------------------------------ layers

void InLayersDataSet::RebuildRecordGraphics(int from, int to) {
    // Pictures drawn before go whatever follows: with no layers left there
    // is nothing to draw in their place.
    if (lastLayer < 0) {
        DeleteAllRecordShapes();
        return;
    }
    short first = 0, last = 0;
    GetVisibleLayerRange(first, last);
    const int end = std::max(from < 0 ? 0 : from, to < 0 ? last - first : to);
    DeleteAllRecordShapes();
    MarkRecordsStale(from < 0 ? 0 : from, end, 0);
}

void InLayersDataSet::AddLayerSketch(int record, int slot, int pane, uint32_t colour) {
    if (slot < 0 || slot > lastLayer) return;
    // AddTrapezoidShape adds nothing for a layer of no depth.
    AddTrapezoidShape(record, 1, record_sketches::kLayersGrid, record, GetLayerTopLevel(slot),
                      GetLayerBottomLevel(slot), layerDims.Get(slot, 3), layerDims.Get(slot, 5),
                      -layerDims.Get(slot, 2), -layerDims.Get(slot, 4), pane, colour, 0);
}

void InLayersDataSet::BuildRecordGraphic(int record, int pane) {
    using namespace record_sketches;
    if (lastLayer < 0 || record < 0) return;
    short first = 0, last = 0;
    GetVisibleLayerRange(first, last);
    const int slot = first + record;
    if (slot > lastLayer) return;
    if (pane == 1) {
        for (int k = first; k <= last; ++k) {
            const float kind = layerKind.Get(1, k);
            if (kind == kNotInStrip || kind == kEmptySlot) continue;
            AddLayerSketch(record, k, 1, k == kSlabPanelSlot ? kSilver : kGrey);
        }
    }
    AddLayerSketch(record, slot, pane, kBlue);
}

// ------------------------------------------------------------ elements

void InElementsDataSet::RebuildElementSketches() {
    DeleteAllRecordShapes();
    // Kind k's records are sub-grid k of the picture cache (grid 92, 93).
    for (int kind = 0; kind <= 1; ++kind)
        if (elementCount.Get(kind) >= 1) MarkRecordsStale(0, elementCount.Get(kind) - 1, kind);
}

void InElementsDataSet::BuildRecordPicture(int record, int subGrid) {
    const int kind = subGrid;
    const int r = record + 1;
    if (kind < 0 || kind > 1 || r < 1 || r > elementCount.Get(kind)) return;
    FrameModel* model = GetContainerModel();
    for (int pane = 0; pane <= 1; ++pane) {
        if (model && model->GetPointCount() >= 1) {
            // The left end's section is the start of the segment that holds
            // the point 1 mm inside the element; the right end's the end of
            // the segment that holds the point 1 mm before it.
            const float at = pane == 0 ? GetLeftEnd(kind, r) + record_sketches::kInsideEnd
                                       : GetRightEnd(kind, r) - record_sketches::kInsideEnd;
            short point = 1;
            model->FindGlobalPointIndex(at, &point);
            const int side = pane == 0 ? 1 : 2;
            BuildModelSection(1, at, -1, point, side, pane, 0.0f, record, subGrid);
            BuildElementsSection(1, kind, r, point, side, pane, 0.0f, record, subGrid);
        }
        AddMemberSketches(kind, r, pane);
    }
}

void InElementsDataSet::AddMemberSketches(int kind, int r, int pane) {
    if (kind < 0 || kind > 1 || r < 1 || r > elementCount.Get(kind)) return;
    const ElementRecord& e = elementRecords.Get(kind, r);
    const int n = e.numberInGroup;
    for (int i = 1; i <= n; ++i) {
        // The members stand evenly from the first reference line to the last.
        const float l = n < 2 ? e.groupWidthLeft
                              : e.groupWidthLeft + (e.groupWidthRight - e.groupWidthLeft) /
                                                       static_cast<float>(n - 1) * static_cast<float>(i - 1);
        if (kind == 1)
            AddCircleShape(r - 1, 1, kCircularGrid, r - 1, e.depthToCentroid, l, e.diameter, pane,
                           record_sketches::kBlue, kind);
        else
            AddTrapezoidShape(r - 1, 1, kTrapezoidalGrid, r - 1, e.depthTop, e.depthTop + e.elementDepth,
                              l + e.widthTopRight, l + e.widthBottomRight, l - e.widthTopLeft,
                              l - e.widthBottomLeft, pane, record_sketches::kBlue, kind);
    }
}
