// The steps in the frame model: the fifth phase of a build pass.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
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
        // Rows 4 to 7 are the four widths. Any other row gives a null pointer, which the walks
        // below take as no change.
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
// point near x on; at that point only its far side. change is given the
// point's index (a step adds the same everywhere and needs no location).
template <typename Value, typename Change>
void ChangeFromPoint(FrameModel& m, MultiDimArray<FrameSectionPiece>& sections, short strip, short layer, float x,
                     Value value, Change change) {
    // The change starts at a point that already exists, so a cut must stand at x beforehand;
    // PlaceSteps inserts its cuts before it changes values. At this first point side 0 keeps its
    // value and side 1 takes the change, which makes the jump at x.
    const short first = m.FindStripPointNear(static_cast<float>(strip), x);
    const int count = m.stripPointCount.Get(strip);
    if (sections.ndims == 4) {
        // The strip's records of the layer lie a point's stride apart, the
        // two sides of a point side by side. A point outside the table
        // takes no change (a write there reaches no element).
        if (!sections.allocated || static_cast<unsigned>(strip) >= static_cast<unsigned>(sections.extents[0]) ||
            static_cast<unsigned>(layer) >= static_cast<unsigned>(sections.extents[2]))
            return;
        // The walk stops at the last point that both the strip and the table hold, so no record
        // past the table is read.
        const int last = std::min(count, sections.extents[1] - 1);
        const int sides = std::min(2, sections.extents[3]);
        const long long pointStride = sections.strides[1];
        const long long sideStride = sections.strides[3];
        FrameSectionPiece* row = sections.data + static_cast<long long>(strip) * sections.strides[0] +
                                 static_cast<long long>(layer) * sections.strides[2];
        // A negative index is raised to 0 before the pointer moves. The test p == first still uses
        // the found index, so after such a raise point 0 has both sides changed.
        const int from = std::max<int>(first, 0);
        row += from * pointStride;
        for (int p = from; p <= last; ++p, row += pointStride)
            for (int side = p == first ? 1 : 0; side < sides; ++side)
                if (float* v = value(row[side * sideStride])) *v += change(p);
        return;
    }
    for (int p = first; p <= count; ++p)
        for (int side = p == first ? 1 : 0; side < 2; ++side) {
            if (p >= sections.GetExtent(1) || layer >= sections.GetExtent(2)) continue;
            FrameSectionPiece* cell = frame_model_detail::ElementAt(sections, strip, p, layer, side);
            float* v = value(cell ? *cell : sections.At(strip, p, layer, side));
            if (v) *v += change(p);
        }
}

// The change of a taper at a point at `at`: none within 2 of x, then the
// part of the fall the distance gives over the length, then the whole fall.
float TaperChange(float at, float x, float fall, float length) {
    // With x 500, fall 10 and length 100, a point at 501 gets 0, one at 525 gets 10 * 25 / 100 =
    // 2.5 and one at 650 the whole 10. A length of 0 does not reach the division, since d is then
    // above 2 and so not below 0 + 2.
    const float d = at - x;
    if (d <= 2.0f) return 0.0f;
    return d < length + 2.0f ? fall * d / length : fall;
}

}  // namespace frame_model_steps

void FrameModel::StepLayerDepth(short strip, short layer, float x, float step) {
    frame_model_steps::ChangeFromPoint(*this, layerSections, strip, layer, x, [](FrameSectionPiece& p) { return &p.level; },
                    [step](int) { return step; });
}

// Points past x + length keep the whole fall, so a taper shifts the rest of the strip and does not
// return to the old level.
void FrameModel::TaperLayerDepth(short strip, short layer, float x, float fall, float length) {
    const InSpansDataSet* spans = Spans();
    // Both pointers are fetched once and copied into the change function. The list stays valid
    // during the walk, because the walk writes section values and moves no strip point.
    const HeldStrip* listed = HeldStripOf(strip);
    frame_model_steps::ChangeFromPoint(*this, layerSections, strip, layer, x, [](FrameSectionPiece& p) { return &p.level; },
                    [=, this](int p) {
                        return frame_model_steps::TaperChange(ListedStripLocation(listed, spans, strip, p), x, fall,
                                                                length);
                    });
}

void FrameModel::StepLayerWidth(short strip, short layer, short row, float x, float step) {
    frame_model_steps::ChangeFromPoint(*this, layerSections, strip, layer, x,
                    [row](FrameSectionPiece& p) { return frame_model_steps::WidthOf(p, row); },
                    [step](int) { return step; });
}

void FrameModel::TaperLayerWidth(short strip, short layer, short row, float x, float fall, float length) {
    const InSpansDataSet* spans = Spans();
    const HeldStrip* listed = HeldStripOf(strip);
    frame_model_steps::ChangeFromPoint(*this, layerSections, strip, layer, x,
                    [row](FrameSectionPiece& p) { return frame_model_steps::WidthOf(p, row); },
                    [=, this](int p) {
                        return frame_model_steps::TaperChange(ListedStripLocation(listed, spans, strip, p), x, fall,
                                                                length);
                    });
}

namespace frame_model_steps {

// The value of an element's piece a step row names.
float* ElementValueOf(FrameSectionPiece& p, int row) {
    // Rows 4 to 7 are passed on to WidthOf, so element rows and layer width rows share the same
    // numbers. Row 9 or a negative row ends as a null pointer and changes nothing.
    switch (row) {
        case 0: return &p.value4;
        case 1: return &p.level;
        case 2: return &p.value1;
        case 3: return &p.value2;
        case 8: return &p.value3;
        default: return WidthOf(p, row);
    }
}

// The element's ends along the frame.
bool ElementEnds(const InElementsDataSet* el, const InSpansDataSet* sp, short group, short number, float& start,
                 float& end) {
    // Groups run from 0 to 2 and numbers from 1 to the group's count. On false the two ends are
    // left untouched, so a caller must test the result before using them.
    if (!el || !sp || group < 0 || group > 2 || number < 1 || number > el->GetElementCount(group)) return false;
    const ElementRecord& e = el->elementRecords.Get(group, number);
    // An end is the position of its reference column plus a distance: a column at 500 and a left
    // distance of 20 give a start of 520.
    start = sp->spanPosition.Get(e.leftReferenceColumn, 1) + e.leftDistance;
    end = sp->spanPosition.Get(e.rightReferenceColumn, 1) + e.rightDistance;
    return true;
}

// Adds change(point) to the element's value of the row at every point of
// strip 1 from the point near x on that the element covers; at that point
// only its far side.
void ChangeElementFromPoint(FrameModel& m, const InElementsDataSet* el, const InSpansDataSet* sp, short group,
                            short number, short row, float x, const std::function<float(float)>& change) {
    float start = 0.0f, end = 0.0f;
    if (!ElementEnds(el, sp, group, number, start, end)) return;
    // The groups share one index in the section table, group after group, counted from 1. With 3
    // elements in group 0 and 2 in group 1, number 2 of group 1 is entry 5 and number 1 of group 2
    // is entry 3 + 2 + 1 = 6.
    int entry = number;
    for (short g = 0; g < group; ++g) entry += el->GetElementCount(g);
    MultiDimArray<FrameSectionPiece>& sections = m.elementSections;
    if (entry >= sections.GetExtent(1)) return;
    const short first = m.FindStripPointNear(1.0f, x);
    const int count = m.stripPointCount.Get(1);
    const FrameModel::HeldStrip* listed = m.HeldStripOf(1);
    for (int p = first; p <= count && p < sections.GetExtent(0); ++p) {
        const float at = m.ListedStripLocation(listed, sp, 1, p);
        // Locations rise along the strip, so the first point past the end finishes the walk. The
        // 0.01 in both tests keeps points that sit on an end of the element but differ from it by
        // rounding.
        if (at > end + 0.01f) break;
        if (at < start - 0.01f) continue;
        for (int side = p == first ? 1 : 0; side < 2; ++side) {
            FrameSectionPiece& piece = sections.At(p, entry, side);
            // The side of an end point beyond the element holds no piece.
            if (piece.flag == 0) continue;
            if (float* v = ElementValueOf(piece, row)) *v += change(at);
        }
    }
}

std::function<float(float)> TaperOf(float x, float fall, float length) {
    return [=](float at) { return TaperChange(at, x, fall, length); };
}

}  // namespace frame_model_steps

// Side 1 moves the element's range 0.01 to the left, side 2 moves it 0.01 to the right, and any
// other side accepts either range. For an element from 100 to 200, side 1 takes x between about
// 99.98 and 200, side 2 between about 100 and 200.02. An element that ElementEnds does not find
// gives 0.
int FrameModel::IsWithinElement(short group, short number, float x, int side) const {
    float start = 0.0f, end = 0.0f;
    if (!frame_model_steps::ElementEnds(GetInputs().elements, Spans(), group, number, start, end)) return 0;
    auto within = [&](float shift) { return x > start + shift - 0.01f && x < end + shift + 0.01f; };
    if (side == 1) return within(-0.01f) ? 1 : 0;
    if (side == 2) return within(0.01f) ? 1 : 0;
    return within(-0.01f) || within(0.01f) ? 1 : 0;
}

// The strip argument has no effect, as element sections follow the points of strip 1. PlaceSteps
// asks IsWithinElement first, because the walk itself does not check x: with x left of the element
// it would change the element over its whole length.
void FrameModel::StepElementDepthValue(short, short group, short number, short row, float x, float step) {
    frame_model_steps::ChangeElementFromPoint(*this, GetInputs().elements, Spans(), group, number, row, x,
                                              [step](float) { return step; });
}

void FrameModel::StepElementWidthValue(short strip, short group, short number, short row, float x, float step) {
    StepElementDepthValue(strip, group, number, row, x, step);
}

void FrameModel::TaperElementDepthValue(short, short group, short number, short row, float x, float fall,
                                        float length) {
    // With a length of 0 TaperChange would give the whole fall at once, which is a step; such a
    // taper is left out here.
    if (length == 0.0f) return;
    frame_model_steps::ChangeElementFromPoint(*this, GetInputs().elements, Spans(), group, number, row, x,
                                              frame_model_steps::TaperOf(x, fall, length));
}

void FrameModel::TaperElementWidthValue(short strip, short group, short number, short row, float x, float fall,
                                        float length) {
    TaperElementDepthValue(strip, group, number, row, x, fall, length);
}

// Works in three stages: cuts in strip 1 at the steps and at the far ends of their tapers, the
// same points in strip 2, then the changes of value. The cuts come first because a change begins
// at the point nearest its x; without a cut the jump would sit at a neighbouring point.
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
    // The last row is capped to what the table holds. The loops run from 0 up to and including the
    // returned index, so -1 means no rows.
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
                // The taper's length is signed: a step at 300 with a length of -50 puts the second
                // cut at 250. InsertStripPoint merges a cut with a point less than 2 away, so a
                // repeated place adds no second point.
                if (e.taperLength != 0.0f) InsertStripPoint(1, x + e.stepOffset + e.taperLength);
            }
        }
    }
    const int strips = StripCount();
    if (strips == 2) {
        const HeldStrip* listed = HeldStripOf(1);
        // Strip 2 gets a point at, or within 2 of, the points of strip 1, so a change can start at
        // the same x in both strips.
        for (int p = 1; p <= stripPointCount.Get(1); ++p) InsertStripPoint(2, ListedStripLocation(listed, sp, 1, p));
    }

    const bool twoStrips = strips == 2;
    const bool slab = in.general && in.general->memberType == 0;
    const short slabLayer = in.layers ? in.layers->partLayer.Get(InLayersDataSet::kSlabPanel) : -1;
    const std::string middle = LoadStr(kStrMiddleStripWidth), flange = LoadStr(kStrEffectiveBeamFlange);
    for (int k = 1; k <= st->numOfSteps; ++k) {
        const float x = location(k);
        bool hasElementRows = false;
        // Worked out before the rows are handled, because the deck ribs are moved at the last row
        // and need to know whether the step has element rows.
        for (int i = 0; i <= rowsOf(k, true); ++i) hasElementRows = hasElementRows || st->verticalRows.At(k, i).shapeKind >= 3;
        // Levels of layers (shape codes 0 to 2) and of elements (3 and 4).
        for (int i = 0; i <= rowsOf(k, true); ++i) {
            const StepAttributeRecord& e = st->verticalRows.At(k, i);
            if (e.stepThis != 'Y' || e.shapeKind < 0) continue;
            const bool element = e.shapeKind >= 3;
            // Shape kind 3 becomes element group 0 and kind 4 group 1. For a layer the number is
            // negative and is not used.
            const short group = static_cast<short>(e.shapeKind - 3);
            const short row = static_cast<short>(st->verticalAttributes.Get(k, i));
            float xs = x + e.stepOffset;
            const float t = std::fabs(e.taperLength);
            if (e.stepSize != 0.0f) {
                if (!element) StepLayerDepth(1, e.shapeIndex, xs, e.stepSize);
                else if (IsWithinElement(group, e.shapeIndex, xs, 0)) StepElementDepthValue(1, group, e.shapeIndex, row, xs, e.stepSize);
            }
            // A negative length means that the taper ends at the step's place instead of starting
            // there. With xs 300 and a length of -50, xs becomes 250 and t is 50, so the change
            // still runs from left to right. The step above must come first, since it needs the
            // old xs.
            if (e.taperLength < 0.0f) xs += e.taperLength;
            if (t == 0.0f || e.fallSize == 0.0f) continue;
            if (element) {
                // Both ends of the taper must lie on the element; otherwise the taper is left out
                // whole, not cut short.
                if (IsWithinElement(group, e.shapeIndex, xs, 0) && IsWithinElement(group, e.shapeIndex, xs + t, 0))
                    TaperElementDepthValue(1, group, e.shapeIndex, row, xs, e.fallSize, t);
                continue;
            }
            TaperLayerDepth(1, e.shapeIndex, xs, e.fallSize, t);
            // The deck ribs wholly under the last row's taper fall with it.
            if (i == rowsOf(k, true) && hasElementRows && in.elements)
                for (short n = 1; n <= in.elements->GetElementCount(2); ++n) {
                    float start = 0.0f, end = 0.0f;
                    if (!ElementEnds(in.elements, sp, 2, n, start, end) || start < xs || end > xs + t) continue;
                    // The rib falls at the taper's slope over its own length: with a fall of 10
                    // over a t of 200, a rib 50 long falls 50 * 10 / 200 = 2.5. Rows 0 and 1,
                    // value4 and level, get the same fall.
                    const float l = end - start;
                    TaperElementDepthValue(1, 2, n, 0, start, l * e.fallSize / t, l);
                    TaperElementDepthValue(1, 2, n, 1, start, l * e.fallSize / t, l);
                }
        }
        // Widths.
        for (int i = 0; i <= rowsOf(k, false); ++i) {
            const StepAttributeRecord& e = st->horizontalRows.At(k, i);
            if (e.stepThis != 'Y' || e.shapeKind < 0) continue;
            if (e.shapeKind >= 3) {
                const short group = static_cast<short>(e.shapeKind - 3);
                const short row = static_cast<short>(st->horizontalAttributes.Get(k, i));
                float xs = x + e.stepOffset;
                const float t = std::fabs(e.taperLength);
                if (e.stepSize != 0.0f && IsWithinElement(group, e.shapeIndex, xs, 0))
                    StepElementWidthValue(1, group, e.shapeIndex, row, xs, e.stepSize);
                if (e.taperLength < 0.0f) xs += e.taperLength;
                if (t != 0.0f && e.fallSize != 0.0f && IsWithinElement(group, e.shapeIndex, xs, 0) &&
                    IsWithinElement(group, e.shapeIndex, xs + t, 0))
                    TaperElementWidthValue(1, group, e.shapeIndex, row, xs, e.fallSize, t);
                continue;
            }
            const short r = static_cast<short>(st->horizontalAttributes.Get(k, i));
            const std::string a = st->horizontalTitles.Get(k, i).c_str();
            float xs = x + e.stepOffset;
            const float t = std::fabs(e.taperLength);
            // The function sees xs by reference, so the shift made between its two calls below
            // moves the taper but not the step already applied.
            auto apply = [&](bool taper, float amount) {
                auto change = [&](short strip, short row, float by) {
                    if (taper)
                        TaperLayerWidth(strip, e.shapeIndex, row, xs, by, t);
                    else
                        StepLayerWidth(strip, e.shapeIndex, row, xs, by);
                };
                if (twoStrips && a == middle) {
                    // Row r + 2 is the bottom width on the same side: r 4 changes topLeft and
                    // bottomLeft, r 5 topRight and bottomRight.
                    change(2, r, amount);
                    change(2, static_cast<short>(r + 2), amount);
                } else {
                    change(1, r, amount);
                    if (a == flange && (taper ? strips == 1 : (strips == 1 || strips == 2)))
                        change(1, static_cast<short>(r + 2), amount);
                }
                if (twoStrips && slab && a == middle) {
                    // Strip 1 loses on the same rows what the first branch gave strip 2: an amount
                    // of 30 is +30 there and -30 here.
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
