// The steps in the frame model: the fifth phase of a build pass.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "model/FrameModel.h"
#include "model/FrameModelInternal.h"
#include "platform/StringTable.h"

namespace frame_model_steps {

constexpr int kStrMiddleStripWidth = 10055;
constexpr int kStrEffectiveBeamFlange = 10039;

// The piece's value a width row names.
float* WidthOf(FrameSectionPiece& p, int row) {
    switch (row) {
        case 4: return &p.topLeft;
        case 5: return &p.topRight;
        case 6: return &p.bottomLeft;
        case 7: return &p.bottomRight;
        default: return nullptr;
    }
}

}  // namespace frame_model_steps

namespace frame_model_steps {

// Adds change(point) to the value of every point of the strip from the
// point near x on; at that point only its far side.
void ChangeFromPoint(FrameModel& m, MultiDimArray<FrameSectionPiece>& sections, short strip, short layer, float x,
                     const std::function<float*(FrameSectionPiece&)>& value, const std::function<float(float)>& change) {
    const short first = m.FindStripPointNear(static_cast<float>(strip), x);
    const int count = m.stripPointCount.Get(strip);
    for (int p = first; p <= count; ++p)
        for (int side = p == first ? 1 : 0; side < 2; ++side) {
            if (p >= sections.GetExtent(1) || layer >= sections.GetExtent(2)) continue;
            float* v = value(sections.At(strip, p, layer, side));
            if (v) *v += change(m.GetStripPointLocation(strip, p));
        }
}

}  // namespace frame_model_steps

void FrameModel::StepLayerDepth(short strip, short layer, float x, float step) {
    frame_model_steps::ChangeFromPoint(*this, layerSections, strip, layer, x, [](FrameSectionPiece& p) { return &p.level; },
                    [step](float) { return step; });
}

void FrameModel::TaperLayerDepth(short strip, short layer, float x, float fall, float length) {
    frame_model_steps::ChangeFromPoint(*this, layerSections, strip, layer, x, [](FrameSectionPiece& p) { return &p.level; },
                    [=](float at) {
                        const float d = at - x;
                        if (d <= 2.0f) return 0.0f;
                        return d < length + 2.0f ? fall * d / length : fall;
                    });
}

void FrameModel::StepLayerWidth(short strip, short layer, short row, float x, float step) {
    frame_model_steps::ChangeFromPoint(*this, layerSections, strip, layer, x,
                    [row](FrameSectionPiece& p) { return frame_model_steps::WidthOf(p, row); },
                    [step](float) { return step; });
}

void FrameModel::TaperLayerWidth(short strip, short layer, short row, float x, float fall, float length) {
    frame_model_steps::ChangeFromPoint(*this, layerSections, strip, layer, x,
                    [row](FrameSectionPiece& p) { return frame_model_steps::WidthOf(p, row); },
                    [=](float at) {
                        const float d = at - x;
                        if (d <= 2.0f) return 0.0f;
                        return d < length + 2.0f ? fall * d / length : fall;
                    });
}

void FrameModel::PlaceSteps() {
    using namespace frame_model_steps;
    const Inputs in = GetInputs();
    InStepsDataSet* st = in.steps;
    const InSpansDataSet* sp = Spans();
    if (!st || !sp || st->numOfSteps <= 0) return;
    auto location = [&](int k) {
        const StepRecord& r = st->stepRecords.At(k);
        return sp->spanPosition.Get(r.referenceColumn, 1) + r.distance;
    };
    auto rowsOf = [&](int k, bool vertical) {
        const int last = vertical ? st->lastVerticalRow.Get(k) : st->lastHorizontalRow.Get(k);
        const MultiDimArray<StepAttributeRecord>& rows = vertical ? st->verticalRows : st->horizontalRows;
        return std::min(last, rows.GetExtent(1) - 1);
    };
    // The cuts in strip 1.
    for (int k = 1; k <= st->numOfSteps; ++k) {
        const float x = location(k);
        for (bool vertical : {true, false}) {
            const MultiDimArray<StepAttributeRecord>& rows = vertical ? st->verticalRows : st->horizontalRows;
            for (int i = 0; i <= rowsOf(k, vertical); ++i) {
                const StepAttributeRecord& e = rows.At(k, i);
                if (e.stepThis != 'Y') continue;
                InsertStripPoint(1, x + e.stepOffset);
                if (e.taperLength != 0.0f) InsertStripPoint(1, x + e.stepOffset + e.taperLength);
            }
        }
    }
    const int strips = StripCount();
    if (strips == 2)
        for (int p = 1; p <= stripPointCount.Get(1); ++p) InsertStripPoint(2, GetStripPointLocation(1, p));

    const bool twoStrips = strips == 2;
    const bool slab = in.general && in.general->memberType == 0;
    const short slabLayer = in.layers ? in.layers->partLayer.Get(InLayersDataSet::kSlabPanel) : -1;
    const std::string middle = LoadStr(kStrMiddleStripWidth), flange = LoadStr(kStrEffectiveBeamFlange);
    for (int k = 1; k <= st->numOfSteps; ++k) {
        const float x = location(k);
        // Levels. The steps make rows of layers only (shape codes 0 to 2).
        for (int i = 0; i <= rowsOf(k, true); ++i) {
            const StepAttributeRecord& e = st->verticalRows.At(k, i);
            if (e.stepThis != 'Y' || e.shapeKind < 0 || e.shapeKind > 2) continue;
            float xs = x + e.stepOffset;
            const float t = std::fabs(e.taperLength);
            if (e.stepSize != 0.0f) StepLayerDepth(1, e.shapeIndex, xs, e.stepSize);
            if (e.taperLength < 0.0f) xs += e.taperLength;
            if (t != 0.0f && e.fallSize != 0.0f) TaperLayerDepth(1, e.shapeIndex, xs, e.fallSize, t);
        }
        // Widths.
        for (int i = 0; i <= rowsOf(k, false); ++i) {
            const StepAttributeRecord& e = st->horizontalRows.At(k, i);
            if (e.stepThis != 'Y' || e.shapeKind < 0 || e.shapeKind > 2) continue;
            const short r = static_cast<short>(st->horizontalAttributes.Get(k, i));
            const std::string a = st->horizontalTitles.Get(k, i).c_str();
            float xs = x + e.stepOffset;
            const float t = std::fabs(e.taperLength);
            auto apply = [&](bool taper, float amount) {
                auto change = [&](short strip, short row, float by) {
                    if (taper)
                        TaperLayerWidth(strip, e.shapeIndex, row, xs, by, t);
                    else
                        StepLayerWidth(strip, e.shapeIndex, row, xs, by);
                };
                if (twoStrips && a == middle) {
                    change(2, r, amount);
                    change(2, static_cast<short>(r + 2), amount);
                } else {
                    change(1, r, amount);
                    if (a == flange && (taper ? strips == 1 : (strips == 1 || strips == 2)))
                        change(1, static_cast<short>(r + 2), amount);
                }
                if (twoStrips && slab && a == middle) {
                    change(1, r, -amount);
                    change(1, static_cast<short>(r + 2), -amount);
                }
                if (twoStrips && e.shapeIndex == slabLayer) change(2, r, amount);
            };
            if (e.stepSize != 0.0f) apply(false, e.stepSize);
            if (e.taperLength < 0.0f) xs += e.taperLength;
            if (t != 0.0f && e.fallSize != 0.0f) apply(true, e.fallSize);
        }
    }
}
