// The third phase of a build pass: the cuts at the ends of the beams'
// flange zones, the layers whose section the layers data set gives, the
// sections the input model reports back to the layers, and every point of
// the middle strip in the column strip.
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "model/FrameModel.h"
#include "model/FrameModelInternal.h"

namespace frame_model_fixed_layers {

bool IsUserLayer(const InLayersDataSet& l, int w) { return l.layerKind.Get(1, w) == InLayersDataSet::kUserLayer; }

bool IsInStrip(const InLayersDataSet& l, int w) {
    const float code = l.layerKind.Get(1, w);
    return code == InLayersDataSet::kGenerated || code == InLayersDataSet::kUserLayer;
}

}  // namespace frame_model_fixed_layers

void FrameModel::ImposeFixedLayers() {
    using namespace frame_model_fixed_layers;
    InLayersDataSet* layers = GetInputs().layers;
    if (!layers) return;
    const int count = stripPointCount.Get(1);
    for (int w = 0; w <= layers->lastLayer && w < layerSections.GetExtent(2); ++w) {
        if (!IsUserLayer(*layers, w)) continue;
        for (int p = 0; p <= count && p < layerSections.GetExtent(1); ++p)
            for (int side = 0; side < 2; ++side) {
                FrameSectionPiece& piece = layerSections.At(1, p, w, side);
                piece.level = layers->layerDims.Get(w, 1);
                piece.topLeft = layers->layerDims.Get(w, 2);
                piece.topRight = layers->layerDims.Get(w, 3);
                piece.bottomLeft = layers->layerDims.Get(w, 4);
                piece.bottomRight = layers->layerDims.Get(w, 5);
            }
    }
}

void FrameModel::PlaceFixedLayers() {
    using namespace frame_model_fixed_layers;
    const Inputs in = GetInputs();
    const InSpansDataSet* sp = Spans();
    if (!sp || !in.layers) return;
    // Flange zones: a cut where each zone of a beam ends.
    if (in.beams)
        for (int s = 0; s < sp->spanPosition.GetExtent(0); ++s) {
            if (s < in.beams->leftFlangeZoneLength.GetExtent(0) && in.beams->leftFlangeZoneLength.Get(s) > 0.0f)
                InsertCutPoint(sp->spanPosition.Get(s, 1) + in.beams->leftFlangeZoneLength.Get(s));
            if (s < in.beams->rightFlangeZoneLength.GetExtent(0) && in.beams->rightFlangeZoneLength.Get(s) > 0.0f)
                InsertCutPoint(sp->spanPosition.Get(s, 2) - in.beams->rightFlangeZoneLength.Get(s));
        }
    ImposeFixedLayers();
    // The input model tells the layers the section each has at the frame's
    // first point.
    if (mode == 0 && stripPointCount.Get(1) >= 1)
        for (int w = 0; w <= in.layers->lastLayer && w < layerSections.GetExtent(2); ++w) {
            if (!IsInStrip(*in.layers, w)) continue;
            const FrameSectionPiece& piece = layerSections.Get(1, 1, w, 0);
            in.layers->layerDims.At(w, 1) = piece.level;
            in.layers->layerDims.At(w, 2) = piece.topLeft;
            in.layers->layerDims.At(w, 3) = piece.topRight;
            in.layers->layerDims.At(w, 4) = piece.bottomLeft;
            in.layers->layerDims.At(w, 5) = piece.bottomRight;
        }
    // The column strip holds every location of the middle strip.
    if (StripCount() == 2)
        for (int p = 1; p <= stripPointCount.Get(2); ++p) InsertStripPoint(1, GetStripPointLocation(2, p));
    // Cuts where the last pass check found plan lines crossing.
    InsertPendingCuts();
}
