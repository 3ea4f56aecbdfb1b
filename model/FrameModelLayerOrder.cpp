// The stacking order of the model layers at the strip points. Parts 0 to 3
// are top parts, bounded by their own top (their level); parts from 4 are
// bottom parts, bounded by their own bottom. A part fills the band from its
// neighbour's level to its own, so the levels must run in order through the
// stack: a top part's level no deeper than the next part's, a bottom part's
// no shallower than the part's above it. Steps and tapers change single
// layers, and can leave the stack out of order at a point or let two
// neighbouring levels cross between two points.
//
// A layer that reaches past its own band also fills the bands it passes
// through: a beam deeper than a drop panel runs from the slab's soffit to
// its own bottom, through the drop's band. Where the beam is the wider of
// the two (past the point where their sides cross in plan) the drop's band
// is as wide as the beam.
#include <algorithm>
#include <cmath>
#include <vector>

#include "input/layers_steps/InLayersDataSet.h"
#include "model/FrameModel.h"
#include "model/FrameModelInternal.h"

namespace frame_model_layer_order {

// The first bottom part.
constexpr int kFirstBottom = 4;
// The highest top part that takes part in the order (the slab panel's slot
// 3 is the base of the stack).
constexpr int kLastTop = 2;
// Most crossings recorded for one strip in one pass.
constexpr size_t kMostCrossings = 99;
// Sides this close at an end of a segment touch there and do not cross.
constexpr float kTouching = 0.1f;

inline bool Belongs(const InLayersDataSet& layers, int strip, int w) {
    if (w < 0 || w > layers.lastLayer) return false;
    const float kind = layers.layerKind.Get(strip, w);
    return kind == 0.0f || kind == 1.0f;
}

}  // namespace frame_model_layer_order

namespace flo = frame_model_layer_order;

void FrameModel::OrderLayerDepthsAt(short s, short p) {
    const InLayersDataSet* layers = GetInputs().layers;
    if (!layers) return;
    const int last = std::min<int>(layers->lastLayer, layerSections.GetExtent(2) - 1);
    if (last < 0 || p < 0 || p >= layerSections.GetExtent(1)) return;
    // A slot beyond the last layer reads as a part at depth 0.
    auto level = [&](int w, int side) { return w <= last ? layerSections.Get(s, p, w, side).level : 0.0f; };
    for (int side = 0; side < 2; ++side) {
        for (int w = std::min(flo::kLastTop, last); w >= 0 && flo::Belongs(*layers, s, w); --w)
            if (level(w, side) > level(w + 1, side)) layerSections.At(s, p, w, side).level = level(w + 1, side);
        // The slab's soffit (slot 4) keeps its depth: a top stepped through
        // the slab leaves its top below its soffit, which the section check
        // refuses as no section, rather than a slab without thickness.
        if (last <= flo::kFirstBottom) continue;
        for (int w = flo::kFirstBottom + 1; w <= last && flo::Belongs(*layers, s, w); ++w)
            if (level(w - 1, side) > level(w, side)) layerSections.At(s, p, w, side).level = level(w - 1, side);
    }
}

bool FrameModel::FindLayerDepthCrossing(short s, short p, float* x) const {
    const InLayersDataSet* layers = GetInputs().layers;
    if (!layers || p + 1 >= layerSections.GetExtent(1)) return false;
    const int last = std::min<int>(layers->lastLayer, layerSections.GetExtent(2) - 1);
    auto level = [&](int w, int point, int side) {
        return w <= last ? layerSections.Get(s, point, w, side).level : 0.0f;
    };
    const InSpansDataSet* spans = Spans();
    auto crosses = [&](int first, int second) {
        const float d0 = level(first, p, 1) - level(second, p, 1);
        const float d1 = level(first, p + 1, 0) - level(second, p + 1, 0);
        if (!((d0 > 0.0f && d1 < 0.0f) || (d0 < 0.0f && d1 > 0.0f))) return false;
        const float xa = StripLocation(spans, s, p), xb = StripLocation(spans, s, p + 1);
        *x = xa + std::fabs(d0 / (d1 - d0)) * (xb - xa);
        return true;
    };
    for (int w = std::min(flo::kLastTop, last); w >= 0; --w)
        if (flo::Belongs(*layers, s, w) && crosses(w, w + 1)) return true;
    if (last > flo::kFirstBottom)
        for (int w = flo::kFirstBottom + 1; w <= last; ++w)
            if (flo::Belongs(*layers, s, w) && crosses(w, w - 1)) return true;
    return false;
}

void FrameModel::FindLayerWidthCrossings(short s, short p, std::vector<float>* cuts) const {
    const InLayersDataSet* layers = GetInputs().layers;
    if (!layers || p + 1 >= layerSections.GetExtent(1)) return;
    const int last = std::min<int>(layers->lastLayer, layerSections.GetExtent(2) - 1);
    const InSpansDataSet* spans = Spans();
    const float xa = StripLocation(spans, s, p), xb = StripLocation(spans, s, p + 1);
    if (!(xb > xa)) return;
    auto edges = [](const FrameSectionPiece& q, bool bottomPart, float out[2]) {
        // The edges of the part beyond that meet the band.
        out[0] = bottomPart ? q.topLeft : q.bottomLeft;
        out[1] = bottomPart ? q.topRight : q.bottomRight;
    };
    auto check = [&](int w, int from) {
        const bool bottomPart = w >= flo::kFirstBottom;
        const FrameSectionPiece &ownA = layerSections.Get(s, p, w, 1), &ownB = layerSections.Get(s, p + 1, w, 0);
        const FrameSectionPiece &farA = layerSections.Get(s, p, from, 1), &farB = layerSections.Get(s, p + 1, from, 0);
        // Only a part that reaches past this one fills its band.
        auto reaches = [&](const FrameSectionPiece& own, const FrameSectionPiece& far) {
            return (bottomPart ? far.level - own.level : own.level - far.level) > 0.0f;
        };
        if (!reaches(ownA, farA) || !reaches(ownB, farB)) return;
        float a[2], b[2];
        edges(farA, bottomPart, a);
        edges(farB, bottomPart, b);
        const float ownStartL[2] = {ownA.topLeft, ownA.bottomLeft}, ownEndL[2] = {ownB.topLeft, ownB.bottomLeft};
        const float ownStartR[2] = {ownA.topRight, ownA.bottomRight}, ownEndR[2] = {ownB.topRight, ownB.bottomRight};
        for (int e = 0; e < 2; ++e)
            for (int side = 0; side < 2; ++side) {
                const float d0 = a[side] - (side == 0 ? ownStartL[e] : ownStartR[e]);
                const float d1 = b[side] - (side == 0 ? ownEndL[e] : ownEndR[e]);
                if (!((d0 > flo::kTouching && d1 < -flo::kTouching) || (d0 < -flo::kTouching && d1 > flo::kTouching)))
                    continue;
                const float x = xa + std::fabs(d0 / (d1 - d0)) * (xb - xa);
                if (x > xa && x < xb && cuts->size() < flo::kMostCrossings) cuts->push_back(x);
            }
    };
    for (int w = last - 1; w > flo::kFirstBottom; --w)
        if (flo::Belongs(*layers, s, w) && flo::Belongs(*layers, s, w + 1)) check(w, w + 1);
    for (int w = 1; w <= std::min(flo::kLastTop, last); ++w)
        if (flo::Belongs(*layers, s, w) && flo::Belongs(*layers, s, w - 1)) check(w, w - 1);
}

void FrameModel::WidenStackedLayersAt(short s, short p) {
    const InLayersDataSet* layers = GetInputs().layers;
    if (!layers) return;
    const int last = std::min<int>(layers->lastLayer, layerSections.GetExtent(2) - 1);
    if (p < 0 || p >= layerSections.GetExtent(1)) return;
    // Part w's band is widened to part from's widths: from's own top edge
    // meets w's band, and a straight-sided layer keeps that width up through
    // it.
    auto widen = [&](int w, int from, int side) {
        FrameSectionPiece& own = layerSections.At(s, p, w, side);
        const FrameSectionPiece& beyond = layerSections.Get(s, p, from, side);
        // A part without depth beyond adds nothing to the band.
        const float reach = w >= flo::kFirstBottom ? beyond.level - own.level : own.level - beyond.level;
        if (!(reach > 0.0f)) return;
        const float left = w >= flo::kFirstBottom ? beyond.topLeft : beyond.bottomLeft;
        const float right = w >= flo::kFirstBottom ? beyond.topRight : beyond.bottomRight;
        own.topLeft = std::max(own.topLeft, left);
        own.bottomLeft = std::max(own.bottomLeft, left);
        own.topRight = std::max(own.topRight, right);
        own.bottomRight = std::max(own.bottomRight, right);
    };
    if (last < 0) return;
    for (int side = 0; side < 2; ++side) {
        // Bottom parts from the deepest up, each taking the widest of those
        // below it; slot 4 is the slab's own soffit, which keeps its widths.
        for (int w = last - 1; w > flo::kFirstBottom; --w)
            if (flo::Belongs(*layers, s, w) && flo::Belongs(*layers, s, w + 1)) widen(w, w + 1, side);
        // Top parts from the highest down.
        for (int w = 1; w <= std::min(flo::kLastTop, last); ++w)
            if (flo::Belongs(*layers, s, w) && flo::Belongs(*layers, s, w - 1)) widen(w, w - 1, side);
    }
}

void FrameModel::OrderLayersAndCrossings() {
    const InLayersDataSet* layers = GetInputs().layers;
    if (!layers || layerSections.GetNumDims() != 4) return;
    const int strips = std::min(StripCount(), layerSections.GetExtent(0) - 1);
    auto orderAll = [&] {
        for (short s = 1; s <= strips; ++s)
            for (short p = 1; p <= stripPointCount.Get(s); ++p) OrderLayerDepthsAt(s, p);
    };
    orderAll();
    std::vector<std::vector<float>> crossings(static_cast<size_t>(strips) + 1);
    for (short s = 1; s <= strips; ++s)
        for (short p = 1; p < stripPointCount.Get(s); ++p) {
            float x = 0.0f;
            if (crossings[s].size() < flo::kMostCrossings && FindLayerDepthCrossing(s, p, &x))
                crossings[s].push_back(x);
        }
    for (short s = 1; s <= strips; ++s)
        for (const float x : crossings[s]) {
            InsertStripPoint(s, x);
            if (strips == 2) InsertStripPoint(static_cast<short>(3 - s), x);
        }
    orderAll();
    // Where a part's sides cross those of the part that fills its band from
    // beyond, the widened band changes its slope: a point there keeps the
    // band straight between points.
    for (short s = 1; s <= strips; ++s) {
        std::vector<float> cuts;
        for (short p = 1; p < stripPointCount.Get(s); ++p) FindLayerWidthCrossings(s, p, &cuts);
        for (const float x : cuts) {
            InsertStripPoint(s, x);
            if (strips == 2) InsertStripPoint(static_cast<short>(3 - s), x);
        }
    }
    for (short s = 1; s <= strips; ++s)
        for (short p = 1; p <= stripPointCount.Get(s); ++p) WidenStackedLayersAt(s, p);
}
