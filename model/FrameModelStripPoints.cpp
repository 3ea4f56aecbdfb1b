// The strip point tables of the frame model: appending and inserting strip
// points, the cut points of one build pass (frame ends, drop panel edges,
// the faces of transverse beams, column points where the section differs on
// the two sides) and the insertion of a cut point in every strip.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "model/FrameModel.h"
#include "model/FrameModelInternal.h"

using frame_model_detail::Cell;
using frame_model_detail::Diff;
using frame_model_detail::Put;

namespace frame_model_strips {

// Points are added to the tables 20 at a time.
constexpr int kGrowth = 20;
// An inserted strip point merges with a point this close.
constexpr float kInsertWindow = 2.0f;
// A cut point merges with a point of a strip this close.
constexpr float kCutTolerance = 0.5f;

// The groups of drop kinds that give the same section on both sides of a
// column: none, panels under the slab or a beam, caps and continuous drops.
int DropKindGroup(short kind) {
    if (kind == 0) return 0;
    // Kinds 1 to 3 count as one section: kinds 1 and 3 on the two sides of a column need no point
    // for that reason, while 3 and 4 do. Any kind outside 0 to 3 falls in group 2.
    if (kind >= 1 && kind <= 3) return 1;
    return 2;
}

// The change of a width per unit of length: 200 to 260 over 600 gives 0.1. A length of 0 gives 0,
// so nothing is divided by zero and such a span compares as even.
float Gradient(float start, float end, float length) { return length > 0.0f ? (end - start) / length : 0.0f; }

}  // namespace frame_model_strips

// ------------------------------------------------------------ growth

void FrameModel::GrowStripTables(int layerExtraPoints) {
    const int strips = StripCount();
    const int cap = stripPoints.GetExtent(1) + frame_model_strips::kGrowth;
    // The three tables grow together because they share the point index. Strips and elements count
    // from 1, hence the extra place in those dimensions, while layers count from 0. Take pointers
    // into the tables after a growth, as InsertStripPoint does.
    frame_model_detail::Regrow(stripPoints, strips + 1, cap, 3);
    frame_model_detail::Regrow(layerSections, strips + 1, cap + layerExtraPoints, LayerCount(), 2);
    frame_model_detail::Regrow(elementSections, cap + layerExtraPoints, ElementTotal() + 1, 2);
}

// ------------------------------------------------------------ adding and inserting

void FrameModel::ReadHeldStrip(int strip, const InSpansDataSet* spans) {
    // Builds the strip's list anew from the point table. Entry p - 1 holds the location of point
    // p, and AddStripPoint and InsertStripPoint keep to that order when they update the list.
    HeldStrip& held = heldStrips[static_cast<size_t>(strip)];
    std::vector<float>& list = held.locations;
    list.clear();
    held.rising = true;
    const int count = stripPointCount.Get(strip);
    list.reserve(std::max(frame_model_detail::kListedPoints, static_cast<size_t>(std::max(count, 0))));
    for (int p = 1; p <= count; ++p) {
        const float at = StripLocation(spans, strip, p);
        // Written as not (a <= b), so a location that is not a number also clears rising. Equal
        // neighbours still count as rising.
        if (!list.empty() && !(list.back() <= at)) held.rising = false;
        list.push_back(at);
    }
}

// Turns the lists of locations on or off. The flag is down while the lists are filled and goes up
// as the last step, so it does not announce a half-read list. While the lists are held,
// AddStripPoint and InsertStripPoint change them along with the table.
void FrameModel::HoldStripLocations(bool hold) {
    stripLocationsHeld = false;
    if (!hold) {
        for (HeldStrip& held : heldStrips) held.locations.clear();
        return;
    }
    const InSpansDataSet* sp = Spans();
    heldStrips.resize(static_cast<size_t>(std::max(StripCount(), 0)) + 1);
    // Strip 0 has no points.
    heldStrips[0].locations.clear();
    heldStrips[0].rising = true;
    for (size_t s = 1; s < heldStrips.size(); ++s) ReadHeldStrip(static_cast<int>(s), sp);
    stripLocationsHeld = true;
}

// Points stand in the order in which they are added, so BuildStripPointTables works from left to
// right. A location the strip already has, compared exactly, adds nothing and leaves the count
// alone; a caller that then builds sections at the last point builds over what that point held.
void FrameModel::AddStripPoint(short strip, short span, float offset) {
    const InSpansDataSet* sp = Spans();
    const float location = (sp ? sp->spanPosition.Get(span, 1) : 0.0f) + offset;
    const int count = stripPointCount.Get(strip);
    HeldStrip* held = nullptr;
    if (stripLocationsHeld && strip >= 0 && static_cast<size_t>(strip) < heldStrips.size()) {
        held = &heldStrips[static_cast<size_t>(strip)];
        // A list whose size differs from the count is out of date, for example after the count was
        // set back to 0, and is read again before the search for a repeat.
        if (held->locations.size() != static_cast<size_t>(std::max(count, 0))) ReadHeldStrip(strip, sp);
        // A repeat is most likely the point added last.
        const std::vector<float>& known = held->locations;
        for (auto it = known.rbegin(); it != known.rend(); ++it)
            if (*it == location) return;
    } else {
        for (int p = count; p >= 1; --p)
            if (StripLocation(sp, strip, p) == location) return;
    }
    if (!frame_model_detail::Inside(stripPointCount, strip)) return;
    const int newCount = count + 1;
    stripPointCount.At(strip) = static_cast<short>(newCount);
    // Grows early, so that one place stays free after the new point: with 21 places the growth
    // comes when point 20 is added, although index 20 still exists.
    if (newCount + 1 >= stripPoints.GetExtent(1)) GrowStripTables(0);
    Put(stripPoints, static_cast<float>(span), strip, newCount, 1);
    Put(stripPoints, offset, strip, newCount, 2);
    if (held) {
        // Read back from the table, so the list holds the value a later reading of the table would
        // give, rounding included.
        const float at = StripLocation(sp, strip, newCount);
        if (!held->locations.empty() && !(held->locations.back() <= at)) held->rising = false;
        held->locations.push_back(at);
    }
}

// Makes room for one point by moving points first to last one place up, with both sides of their
// layer and element sections. The caller sees to it that place last + 1 exists and raises the
// count itself. Place first keeps its old contents, which InsertStripPoint uses as the start of
// the new point.
void FrameModel::MoveStripPointsUp(short strip, int first, int last, int layers, int elements) {
    if (last < first) return;
    using frame_model_detail::ElementAt;
    // The strip's points first..last lie one after another in the point
    // table and in the layer sections (a point's layers and sides in one
    // block) when the tables hold every index moved: a block then moves
    // at once, cell for cell the copy the moves one by one give.
    const bool pointsFit = stripPoints.GetNumDims() == 3 && stripPoints.GetExtent(2) == 3 &&
                           last + 1 < stripPoints.GetExtent(1);
    const bool layersFit = layerSections.GetNumDims() == 4 && layerSections.GetExtent(2) == layers &&
                           layerSections.GetExtent(3) == 2 && last + 1 < layerSections.GetExtent(1);
    float* pointCells = pointsFit ? ElementAt(stripPoints, strip, first, 0) : nullptr;
    FrameSectionPiece* layerCells = layersFit && layers > 0 ? ElementAt(layerSections, strip, first, 0, 0) : nullptr;
    // Points and layers take the fast way together; if either table does not fit, both are moved
    // cell by cell.
    if (pointCells && (layers == 0 || layerCells)) {
        // Offsets 1 and 2 of every point move; offset 0 of a point moves
        // with them, and is never written (it stays the default).
        std::copy_backward(pointCells, pointCells + 3LL * (last - first + 1), pointCells + 3LL * (last - first + 2));
        if (layerCells) {
            // A point holds layers * 2 records, 6 for 3 layers. Source and target overlap when
            // more than one point moves, so the copy runs from the back; a forward copy would
            // overwrite blocks not yet moved.
            const long long block = 2LL * layers;
            std::copy_backward(layerCells, layerCells + block * (last - first + 1),
                               layerCells + block * (last - first + 2));
        }
    } else {
        // From the highest point down, for the same reason: point j + 1 has been moved on before
        // point j is written over it.
        for (int j = last; j >= first; --j) {
            Put(stripPoints, stripPoints.Get(strip, j, 1), strip, j + 1, 1);
            Put(stripPoints, stripPoints.Get(strip, j, 2), strip, j + 1, 2);
            for (int k = 0; k < layers; ++k)
                for (int side = 0; side < 2; ++side)
                    Put(layerSections, layerSections.Get(strip, j, k, side), strip, j + 1, k, side);
        }
    }
    if (elements <= 0) return;
    // An element's sections: elements 1..elements of each point, both sides.
    const bool elementsFit = elementSections.GetNumDims() == 3 && elementSections.GetExtent(2) == 2 &&
                             elements < elementSections.GetExtent(1) && last + 1 < elementSections.GetExtent(0);
    // A point's element sections lie a point's stride after the last's.
    FrameSectionPiece* firstRow = elementsFit ? ElementAt(elementSections, first, 1, 0) : nullptr;
    // With both ends of the range in the table, the rows between are reached by stride alone. A
    // turn copies one point's row from entry 1 on, 2 * elements records; entry 0 is not moved.
    if (firstRow && ElementAt(elementSections, last, 1, 0)) {
        const long long stride = elementSections.strides[0];
        for (int j = last; j >= first; --j) {
            FrameSectionPiece* from = firstRow + (j - first) * stride;
            std::copy(from, from + 2LL * elements, from + stride);
        }
        return;
    }
    for (int j = last; j >= first; --j) {
        if (elementsFit) {
            const FrameSectionPiece* from = ElementAt(elementSections, j, 1, 0);
            FrameSectionPiece* to = ElementAt(elementSections, j + 1, 1, 0);
            std::copy(from, from + 2LL * elements, to);
            continue;
        }
        for (int e = 1; e <= elements; ++e)
            for (int side = 0; side < 2; ++side)
                Put(elementSections, elementSections.Get(j, e, side), j + 1, e, side);
    }
}

// Finds or makes the point at x and returns its index. With points at 100 and 200, x 101.5 gives
// the point at 100, x 199 the one at 200, and x 150 a new point between them. A place past the
// last point adds nothing and returns the last index. A strip without points gives 0.
short FrameModel::InsertStripPoint(short strip, float x) {
    const int count = stripPointCount.Get(strip);
    // The build always starts a strip with its first point.
    if (count < 1) return 0;
    const InSpansDataSet* sp = Spans();
    const HeldStrip* listed = HeldStripOf(strip);
    int i = 1;
    // Each point's location is worked out once: the next point's location
    // of one turn is the point's own of the next.
    float here = ListedStripLocation(listed, sp, strip, 1);
    for (;; ++i) {
        if (i == count ||
            (here - frame_model_strips::kInsertWindow < x && x < here + frame_model_strips::kInsertWindow))
            return static_cast<short>(i);
        // The gap test below uses <= where the merge test uses <, so a place exactly 2 from a
        // neighbour gets its own point if the other neighbour is far enough away.
        const float next = ListedStripLocation(listed, sp, strip, i + 1);
        if (here + frame_model_strips::kInsertWindow <= x && x <= next - frame_model_strips::kInsertWindow) break;
        here = next;
    }
    // The growth comes before the move, which needs place count + 1, and before pointers into the
    // tables are taken.
    if (count + 1 >= stripPoints.GetExtent(1)) GrowStripTables(0);

    const int layers = LayerCount();
    const int elements = elementCounter;
    // The points after i move up one place; the new point starts as a copy
    // of its right neighbour.
    MoveStripPointsUp(strip, i + 1, count, layers, strip == 1 ? elements : 0);
    Put(stripPointCount, static_cast<short>(count + 1), static_cast<int>(strip));

    const int at = i + 1;
    // The new point belongs to the span of its left neighbour and stores its offset from that
    // span's start: a span that starts at 500 and x 620 give 120.
    const float span = stripPoints.Get(strip, i, 1);
    Put(stripPoints, span, strip, at, 1);
    Put(stripPoints, x - SpanStart(static_cast<int>(span)), strip, at, 2);
    // The list takes the new point's location as the table gives it.
    if (listed) {
        HeldStrip& held = heldStrips[static_cast<size_t>(strip)];
        std::vector<float>& list = held.locations;
        const float made = StripLocation(sp, strip, at);
        list.insert(list.begin() + i, made);
        // The table's location of the point may round past a neighbour's.
        const size_t k = static_cast<size_t>(i);
        if (!(list[k - 1] <= made) || (k + 1 < list.size() && !(made <= list[k + 1]))) held.rising = false;
    }

    // Point i + 2 is the old right neighbour after the move. The search left about 2 or more on
    // either side of x, so the divisor cannot be 0. With neighbours at 100 and 200 and x 125, t is
    // 0.25, and levels 10 and 20 give 12.5.
    const float left = GetStripPointLocation(strip, i);
    const float t = (x - left) / (GetStripPointLocation(strip, i + 2) - left);
    auto lerp = [t](float a, float b) { return a + (b - a) * t; };

    // The parts of the strip's layers vary linearly between the neighbours.
    InLayersDataSet* layerSet = GetInputs().layers;
    // Writes the level and the four widths; the piece's other fields keep what was copied from the
    // right neighbour.
    auto between = [&](FrameSectionPiece& piece, const FrameSectionPiece& a, const FrameSectionPiece& b) {
        piece.level = lerp(a.level, b.level);
        piece.topLeft = lerp(a.topLeft, b.topLeft);
        piece.topRight = lerp(a.topRight, b.topRight);
        piece.bottomLeft = lerp(a.bottomLeft, b.bottomLeft);
        piece.bottomRight = lerp(a.bottomRight, b.bottomRight);
    };
    const MultiDimArray<FrameSectionPiece>& ls = layerSections;
    // The casts to unsigned turn a negative strip into a huge number, so one comparison rejects
    // both ends. When the table does not hold the three points and every layer, the second loop
    // does the same work through LayerPiece, Get and Put.
    if (ls.ndims == 4 && ls.allocated && static_cast<unsigned>(strip) < static_cast<unsigned>(ls.extents[0]) &&
        i + 2 < ls.extents[1] && layers <= ls.extents[2] && ls.extents[3] >= 2) {
        // The three points' records of every layer lie in the table: read
        // and written in place, a layer's records a layer's stride apart.
        FrameSectionPiece* row = layerSections.data + static_cast<long long>(strip) * ls.strides[0];
        const FrameSectionPiece* left = row + static_cast<long long>(i) * ls.strides[1];
        const FrameSectionPiece* right = row + static_cast<long long>(i + 2) * ls.strides[1];
        FrameSectionPiece* made = row + static_cast<long long>(at) * ls.strides[1];
        const long long layerStride = ls.strides[2], sideStride = ls.strides[3];
        for (int k = 0; k < layers; ++k) {
            const float code = layerSet ? layerSet->layerKind.Get(1, k) : 2.0f;
            // Layers with another code are not interpolated and keep the copy of the right
            // neighbour. Without layer data the code is 2, so this goes for every layer.
            if (code != 0.0f && code != 1.0f) continue;
            const long long o = k * layerStride;
            // Side 1 of the left neighbour and side 0 of the right one face the gap, so a jump at
            // either neighbour is not smeared into the new point. The section does not jump at the
            // new point, hence the same record on both its sides.
            const FrameSectionPiece a = left[o + sideStride];
            const FrameSectionPiece b = right[o];
            FrameSectionPiece& piece = made[o];
            between(piece, a, b);
            made[o + sideStride] = piece;
        }
    } else {
        for (int k = 0; k < layers; ++k) {
            const float code = layerSet ? layerSet->layerKind.Get(1, k) : 2.0f;
            if (code != 0.0f && code != 1.0f) continue;
            FrameSectionPiece* piece = LayerPiece(strip, at, k, 0);
            if (!piece) continue;
            const FrameSectionPiece a = layerSections.Get(strip, i, k, 1);
            const FrameSectionPiece b = layerSections.Get(strip, i + 2, k, 0);
            between(*piece, a, b);
            Put(layerSections, *piece, strip, at, k, 1);
        }
    }

    // So do the concrete elements of the column strip.
    if (strip == 1) {
        InElementsDataSet* elementSet = GetInputs().elements;
        const int g0 = elementSet ? elementSet->GetElementCount(0) : 0;
        const int g1 = elementSet ? elementSet->GetElementCount(1) : 0;
        for (int e = 1; e <= elements; ++e) {
            FrameSectionPiece* piece = Cell(elementSections, at, e, 0);
            if (!piece) continue;
            const FrameSectionPiece a = elementSections.Get(i, e, 1);
            const FrameSectionPiece b = elementSections.Get(i + 2, e, 0);
            // Entries after g0 up to g0 + g1 are group 1: with 3 and 2 elements these are entries
            // 4 and 5. They are described by value1 to value3, the others by value4, level and the
            // widths. The fields of the other sort are set to 0, which clears what the right
            // neighbour's copy left there.
            const bool circular = e > g0 && e <= g0 + g1;
            if (circular) {
                piece->value1 = lerp(a.value1, b.value1);
                piece->value2 = lerp(a.value2, b.value2);
                piece->value3 = lerp(a.value3, b.value3);
                piece->value4 = piece->level = 0.0f;
                piece->topLeft = piece->topRight = piece->bottomLeft = piece->bottomRight = 0.0f;
            } else {
                piece->value1 = piece->value2 = piece->value3 = 0.0f;
                piece->value4 = lerp(a.value4, b.value4);
                piece->level = lerp(a.level, b.level);
                piece->topLeft = lerp(a.topLeft, b.topLeft);
                piece->topRight = lerp(a.topRight, b.topRight);
                piece->bottomLeft = lerp(a.bottomLeft, b.bottomLeft);
                piece->bottomRight = lerp(a.bottomRight, b.bottomRight);
            }
            Put(elementSections, *piece, at, e, 1);
        }
    }
    return static_cast<short>(at);
}

void FrameModel::ClearLayerSections(short strip, int layer, int lastPoint) {
    // The layer's records of points 0 to lastPoint lie a point's stride
    // apart, both sides of a point side by side: walked in place when the
    // table holds the strip and the layer.
    FrameSectionPiece* first = frame_model_detail::ElementAt(layerSections, strip, 0, layer, 0);
    if (first && layerSections.ndims == 4 && layerSections.extents[3] >= 2) {
        const long long stride = layerSections.strides[1];
        // Places past the table are left out: lastPoint 40 in a table of 30 places clears places 0
        // to 29.
        const int points = std::min(lastPoint + 1, layerSections.extents[1]);
        FrameSectionPiece* piece = first;
        for (int p = 0; p < points; ++p, piece += stride) {
            MakeEmptyPartRecord(piece[0]);
            MakeEmptyPartRecord(piece[1]);
        }
        return;
    }
    for (int p = 0; p <= lastPoint; ++p)
        for (int side = 0; side < 2; ++side)
            if (FrameSectionPiece* piece = LayerPiece(strip, p, layer, side)) MakeEmptyPartRecord(*piece);
}

// ------------------------------------------------------------ a cut in every strip

void FrameModel::InsertCutPoint(float x) {
    const Inputs in = GetInputs();
    if (!in.spans || !in.drops) return;
    InSpansDataSet& sp = *in.spans;
    PointSectionValues values;
    const int strips = StripCount();
    // Strips are searched one by one, so the same cut may merge with a point in one strip and be
    // added in another.
    for (int s = 1; s <= strips; ++s) {
        const int count = stripPointCount.Get(s);
        // A cut never comes before point 2.
        int p = 2;
        bool near = false;
        for (int j = 1; j <= count; ++j) {
            const float at = StripLocation(&sp, s, j);
            if (Diff(at, x) < frame_model_strips::kCutTolerance) {
                near = true;
                break;
            }
            // p ends one past the last point before x: with points at 0, 300 and 600, x 450 gives
            // p 3 and x 700 gives p 4. A point less than 0.5 from x leaves the strip unchanged.
            if (x > at) p = j + 1;
        }
        if (near || !frame_model_detail::Inside(stripPointCount, s)) continue;
        stripPointCount.At(s) = static_cast<short>(count + 1);
        // The section tables keep 20 points ahead of the point table.
        if (count + 2 >= stripPoints.GetExtent(1)) GrowStripTables(frame_model_strips::kGrowth);
        // The tables open the same place p, so the sections of later points move along with their
        // points.
        stripPoints.InsertAt(1, s, p);
        layerSections.InsertAt(1, s, p);
        // The element sections belong to the points of strip 1 alone.
        if (s == 1) elementSections.InsertAt(1, p);

        // The first span that holds x wins, so a place on the joint of two spans becomes the end
        // of the left one, with the offset measured from that span's start.
        short span = -1;
        float offset = 0.0f;
        for (int i = 0; i <= sp.numOfSpans + 1; ++i)
            if (sp.spanPosition.Get(i, 1) <= x && x <= sp.spanPosition.Get(i, 2)) {
                span = static_cast<short>(i);
                offset = x - sp.spanPosition.Get(i, 1);
                break;
            }
        Put(stripPoints, static_cast<float>(span), s, p, 1);
        Put(stripPoints, offset, s, p, 2);

        const float dL = in.drops->lengthRightTop.Get(span);
        const float dR = in.drops->lengthLeftTop.Get(span + 1);
        const float length = sp.spanLength.Get(span);
        const short point = static_cast<short>(p);
        const short strip = static_cast<short>(s);
        // A cut at the end of a drop takes the drop's section on the side
        // facing the drop.
        if (dL > 0.1f && offset <= dL)
            SetDropPartsAtSpanStart(strip, offset, span, 0, &values, point);
        else if (dR > 0.1f && offset > length - dR)
            SetDropPartsAtSpanEnd(strip, offset, span, 0, &values, point);
        else
            SetLayerSectionsAtPoint(strip, span, 0, offset, &values, point);
        // Side 1 uses < and >= where side 0 used <= and >. In a span of 600 with both drops 100
        // long, a cut at 100 has the drop on side 0 and the plain section on side 1; a cut at 500
        // has the plain section on side 0 and the drop on side 1.
        if (dL > 0.1f && offset < dL)
            SetDropPartsAtSpanStart(strip, offset, span, 1, &values, point);
        else if (dR > 0.1f && offset >= length - dR)
            SetDropPartsAtSpanEnd(strip, offset, span, 1, &values, point);
        else
            SetLayerSectionsAtPoint(strip, span, 1, offset, &values, point);
    }
}

// ------------------------------------------------------------ the pass's strip tables

void FrameModel::SetPartsByKind(short strip, short kind, short span, short side, float offset,
                                PointSectionValues* values) {
    // The sections go to the strip's last point, so this call must follow the AddStripPoint that
    // made it. Kind 1 builds from the drop at the span's start, kind 2 the section without a drop,
    // and any other kind from the drop at the span's end. The Builder values in
    // BuildStripPointTables follow the same numbers.
    const short point = stripPointCount.Get(strip);
    if (kind == 1)
        SetDropPartsAtSpanStart(strip, offset, span, side, values, point);
    else if (kind == 2)
        SetLayerSectionsAtPoint(strip, span, side, offset, values, point);
    else
        SetDropPartsAtSpanEnd(strip, offset, span, side, values, point);
}

// Gives the offset at which the sloping face of the transverse beam is as deep as the span's beam.
// With slab 10, beam 20, transverse beam 30, bottom 20 and top 40 it is 20 + 20 * 10 / 20 = 30. If
// the three depths do not rise strictly in that order, x stays 0; the strict order also keeps the
// divisor above 0.
void FrameModel::GetTransverseBeamTaperCutLeft(short span, float* x) {
    *x = 0.0f;
    const Inputs in = GetInputs();
    if (!in.Complete() || in.general->memberType != 1) return;
    const float d = in.beams->beamDepth.Get(span);
    const float s = in.spans->slabDepth.Get(span);
    const float t = in.trans->transverseDepth.Get(span);
    if (!(d > s) || !(t > d)) return;
    const float bottom = in.trans->transverseSideBottom.Get(span, 2);
    const float top = in.trans->transverseSideTop.Get(span, 2);
    *x = bottom + (top - bottom) * (t - d) / (t - s);
}

// The mirror at the span's end: it takes side 1 of the beam at column span + 1 and measures back
// from the span's length. In a span of 600 the same depths and sides give 600 - 20 - 0.5 * 20 =
// 570.
void FrameModel::GetTransverseBeamTaperCutRight(short span, float* x) {
    *x = 0.0f;
    const Inputs in = GetInputs();
    if (!in.Complete() || in.general->memberType != 1) return;
    const float d = in.beams->beamDepth.Get(span);
    const float s = in.spans->slabDepth.Get(span);
    const float t = in.trans->transverseDepth.Get(span + 1);
    if (!(d > s) || !(t > d)) return;
    const float length = in.spans->spanLength.Get(span);
    const float bottom = in.trans->transverseSideBottom.Get(span + 1, 1);
    const float top = in.trans->transverseSideTop.Get(span + 1, 1);
    *x = length - bottom - (t - d) / (t - s) * (top - bottom);
}

// Adds up to three cuts for the beam's face towards the span: bottom, crossing with the beam's
// depth, top. Points are appended, and the offsets rise in that order when the top reaches further
// than the bottom. A cut must lie inside r.from and r.to, so a face on a limit adds no point
// beside the caller's own; a face at 0 with r.from 0 is the exception.
void FrameModel::AddTransverseBeamCutsLeft(CutRequest r) {
    const Inputs in = GetInputs();
    if (!in.Complete()) return;
    auto add = [&](float t) {
        AddStripPoint(r.strip, r.span, t);
        SetPartsByKind(r.strip, r.kind, r.span, 0, t, r.values);
        SetPartsByKind(r.strip, r.kind, r.span, 1, t, r.values);
    };
    const float bottom = in.trans->transverseSideBottom.Get(r.span, 2);
    const float top = in.trans->transverseSideTop.Get(r.span, 2);
    if ((bottom > r.from + 0.001f && bottom < r.to - 0.001f) || (r.from == 0.0f && bottom == 0.0f)) add(bottom);
    // An upright face has its top and bottom at one offset, so the cut above serves for both.
    if (Diff(top, bottom) <= 0.001) return;
    float t = 0.0f;
    GetTransverseBeamTaperCutLeft(r.span, &t);
    if (t > r.from + 0.1f && t < r.to - 0.0001f) add(t);
    if ((top > r.from + 0.001f && top < r.to - 0.001f) || (r.from == 0.0f && top == 0.0f)) add(top);
}

// Works towards the column, so the order is top, crossing, bottom: in a span of 600 a top side of
// 40 and a bottom side of 20 give 560, the crossing, then 580. The limits work as on the left,
// with the exception for a side of 0 when r.from is the span's length.
void FrameModel::AddTransverseBeamCutsRight(CutRequest r) {
    const Inputs in = GetInputs();
    if (!in.Complete()) return;
    auto add = [&](float t) {
        AddStripPoint(r.strip, r.span, t);
        SetPartsByKind(r.strip, r.kind, r.span, 0, t, r.values);
        SetPartsByKind(r.strip, r.kind, r.span, 1, t, r.values);
    };
    const float length = in.spans->spanLength.Get(r.span);
    const float top = in.trans->transverseSideTop.Get(r.span + 1, 1);
    const float bottom = in.trans->transverseSideBottom.Get(r.span + 1, 1);
    if ((length - top > r.from + 0.001f && length - top < r.to - 0.001f) || (r.from == length && top == 0.0f))
        add(length - top);
    if (Diff(top, bottom) <= 0.001) return;
    float t = 0.0f;
    GetTransverseBeamTaperCutRight(r.span, &t);
    if (t > r.from + 0.1f && t < r.to - 0.001f) add(t);
    if ((length - bottom > r.from + 0.001f && length - bottom < r.to - 0.001f) ||
        (r.from == length && bottom == 0.0f))
        add(length - bottom);
}

// Applies to memberType 1 when the beam is deeper than the slab, the drop deeper than the beam,
// and the beam narrower at the top than the drop. With fullDepthEnd 50, taperEnd 150 and depths of
// 30, 20 and 10 for drop, beam and slab, t is 50 + 100 * 10 / 20 = 100.
void FrameModel::AddDropTaperCutLeft(short strip, short span, float taperEnd, float fullDepthEnd, float dropDepth,
                                     float width1, float width2, PointSectionValues* values) {
    const Inputs in = GetInputs();
    if (!in.Complete() || in.general->memberType != 1) return;
    const float d = in.beams->beamDepth.Get(span);
    const float s = in.spans->slabDepth.Get(span);
    if (!(d > s) || !(dropDepth > d) || !(in.beams->beamWidthTop.Get(span) < width1 + width2)) return;
    // Where the drop, full depth up to fullDepthEnd and sloping to the slab
    // at taperEnd, is as deep as the beam.
    const float t = fullDepthEnd + (taperEnd - fullDepthEnd) * (dropDepth - d) / (dropDepth - s);
    AddStripPoint(strip, span, t);
    const short point = stripPointCount.Get(strip);
    SetDropPartsAtSpanStart(strip, t, span, 0, values, point);
    SetDropPartsAtSpanStart(strip, t, span, 1, values, point);
}

// The mirror at the span's end. The two lengths come in the other order here, fullDepthEnd before
// taperEnd; both are floats, so the compiler does not notice a mix-up. In a span of 600 the
// numbers of the left side give 600 - 50 - 0.5 * 100 = 500.
void FrameModel::AddDropTaperCutRight(short strip, short span, float fullDepthEnd, float taperEnd, float dropDepth,
                                      float width1, float width2, PointSectionValues* values) {
    const Inputs in = GetInputs();
    if (!in.Complete() || in.general->memberType != 1) return;
    const float d = in.beams->beamDepth.Get(span);
    const float s = in.spans->slabDepth.Get(span);
    if (!(d > s) || !(dropDepth > d) || !(in.beams->beamWidthTop.Get(span) < width1 + width2)) return;
    const float length = in.spans->spanLength.Get(span);
    const float t = length - fullDepthEnd - (dropDepth - d) / (dropDepth - s) * (taperEnd - fullDepthEnd);
    AddStripPoint(strip, span, t);
    const short point = stripPointCount.Get(strip);
    SetDropPartsAtSpanEnd(strip, t, span, 0, values, point);
    SetDropPartsAtSpanEnd(strip, t, span, 1, values, point);
}

// Fills each strip from left to right: the frame's left end, then span by span the drop ends, the
// beam faces and a point at the right column where the section changes, and finally the right end.
// A point is appended first and its two sides are built after, because the builders are given the
// last point. The order of the calls is therefore the order of the points.
void FrameModel::BuildStripPointTables() {
    const Inputs in = GetInputs();
    if (!in.Complete()) return;
    InSpansDataSet& sp = *in.spans;
    InDropsDataSet& dr = *in.drops;
    InBeamsDataSet& bm = *in.beams;
    InTransBeamsDataSet& tb = *in.trans;
    InGeneralDataSet& gen = *in.general;
    InLayersDataSet& layers = *in.layers;
    PointSectionValues* ctx = &passValues;
    const int n = sp.numOfSpans;
    // cl and cr are 1 when that end has a cantilever, so 1 - cl and n + cr below are the first and
    // last spans: 0 and n + 1 with cantilevers, 1 and n without.
    const int cl = sp.leftCantilever ? 1 : 0;
    const int cr = sp.rightCantilever ? 1 : 0;
    const int strips = std::abs(static_cast<int>(gen.numOfStrips));
    const int lastColumn = n + 1;
    auto L = [&](int s) { return sp.spanLength.Get(s); };
    auto tbk = [&](int k) { return transverseBeamKind.Get(k); };
    auto cdk = [&](int strip, int k, int side) { return columnDropKind.Get(strip, k, side); };

    stripPointCount.FillDefault();
    stripPoints.FillDefault();
    // The strips hold no points yet: the lists start empty.
    const frame_model_detail::StripLocationScope listed(*this);

    enum Builder { kStart = 1, kPlain = 2, kEnd = 3 };
    for (short strip = 1; strip <= strips; ++strip) {
        Put(stripPointCount, short(0), static_cast<int>(strip));
        // Adds (span, x) and builds its two sides.
        auto addPoint = [&](short span, float x, int before, float xBefore, int after, float xAfter) {
            // The two sides may be built at different offsets, which is needed where two drops
            // meet and each side is measured by its own drop.
            AddStripPoint(strip, span, x);
            SetPartsByKind(strip, static_cast<short>(before), span, 0, xBefore, ctx);
            SetPartsByKind(strip, static_cast<short>(after), span, 1, xAfter, ctx);
        };
        auto add = [&](short span, float x, int before, int after) { addPoint(span, x, before, x, after, x); };

        // The first point: the tip of a left cantilever, else the frame's
        // left end before the first support.
        const short first = static_cast<short>(1 - cl);
        // Without a cantilever the point lies in span 1 at a negative offset: an L(0) of 25 puts
        // it at -25, before the first support.
        const float x0 = cl ? 0.0f : -L(0);
        int firstBuilder = kPlain;
        if (strip == 1) {
            if (cl) {
                // A drop as long as the cantilever reaches its tip, so the tip is built from the
                // drop at the span's end.
                if (cdk(1, 1, 1) != 0 && Diff(L(0), dr.lengthLeftTop.Get(1)) < 0.1) firstBuilder = kEnd;
            } else if (cdk(1, 1, 2) != 0 && dr.lengthRightTop.Get(1) > 0.1f) {
                firstBuilder = kStart;
            }
        }
        add(first, x0, firstBuilder, firstBuilder);

        // A transverse beam at the first support that lies only over the
        // left end.
        if (!cl && tbk(1) != 0 && tb.transverseDepth.Get(1) > sp.slabDepth.Get(1) &&
            tb.transverseSideTop.Get(1, 2) < 0.001f && tb.transverseSideBottom.Get(1, 2) < 0.001f)
            AddTransverseBeamCutsLeft({strip, 1, x0, 0.1f, static_cast<short>(dr.lengthRightTop.Get(1) > 0.1f ? 1 : 2),
                                       ctx});

        for (int si = 1 - cl; si <= n + cr; ++si) {
            const short s = static_cast<short>(si);
            const float len = L(s);
            // Span 0 has no column at its start and span n + 1 none at its end. The drop lengths
            // on such a side stay 0, which the tests below take as no drop.
            const bool startColumn = s >= 1;
            const bool endColumn = s <= n;
            // The drops reaching into the span from its two columns.
            float bL = 0, tL = 0, dL = 0, wL[5] = {0, 0, 0, 0, 0};
            float bR = 0, tR = 0, dR = 0, wR[5] = {0, 0, 0, 0, 0};
            if (startColumn && (strip != 2 || cdk(2, s, 2) != 0)) {
                bL = dr.lengthBottom.Get(s, 2);
                tL = dr.lengthRightTop.Get(s);
                dL = dr.dropDepth.Get(s);
                wL[1] = dr.widthTop.Get(s, 1), wL[2] = dr.widthTop.Get(s, 2);
                wL[3] = dr.widthBottom.Get(s, 1), wL[4] = dr.widthBottom.Get(s, 2);
            }
            if (endColumn && (strip != 2 || cdk(2, s + 1, 1) != 0)) {
                bR = dr.lengthBottom.Get(s + 1, 1);
                tR = dr.lengthLeftTop.Get(s + 1);
                dR = dr.dropDepth.Get(s + 1);
                wR[1] = dr.widthTop.Get(s + 1, 1), wR[2] = dr.widthTop.Get(s + 1, 2);
                wR[3] = dr.widthBottom.Get(s + 1, 1), wR[4] = dr.widthBottom.Get(s + 1, 2);
            }
            const float startOffset = (s == 1 && !cl) ? x0 : 0.0f;

            // Up to bL the sections come from the drop, hence kind 1. The beam's cuts in the free
            // part of the span follow further down with kind 2.
            if (startColumn && tbk(s) != 0 && tL > 0.1f) AddTransverseBeamCutsLeft({strip, s, startOffset, bL, 1, ctx});

            // These are called between the points at the two ends of a drop's slope, which keeps
            // the offsets rising.
            auto startCrossing = [&] { AddDropTaperCutLeft(strip, s, tL, bL, dL, wL[1], wL[2], ctx); };
            auto endCrossing = [&] { AddDropTaperCutRight(strip, s, bR, tR, dR, wR[1], wR[2], ctx); };

            // The cases go by which ends of the two drops meet, within 0.1: bottom with bottom,
            // the left top with the right bottom, the right top with the left bottom, and top with
            // top. In a span of 600, bL 200 and bR 400 fall in the first case.
            if (Diff(bR + bL, len) < 0.1) {
                // The bottoms of the two drops meet: a point only where the
                // section changes from one drop to the other.
                bool same = startColumn && endColumn && Diff(dL, dR) < 0.1;
                for (int k = 1; k <= 4 && same; ++k) same = Diff(wL[k], wR[k]) < 0.1;
                same = same && cdk(strip, s, 2) == cdk(strip, s + 1, 1);
                if (same && strip == 1 && strips == 2) same = cdk(2, s, 2) == cdk(2, s + 1, 1);
                if (!same) addPoint(s, bL, kStart, bL, kEnd, len - bR);
            } else if (Diff(bR + tL, len) < 0.1) {
                if (bL > 1.0f) add(s, bL, kStart, kStart);
                startCrossing();
                if (bR > 1.0f) add(s, len - bR, kStart, kEnd);
            } else if (Diff(tR + bL, len) < 0.1) {
                if (bL > 1.0f) add(s, bL, kStart, kEnd);
                endCrossing();
                if (bR > 1.0f) add(s, len - bR, kEnd, kEnd);
            } else if (Diff(tR + tL, len) < 0.1) {
                if (bL > 1.0f) add(s, bL, kStart, kStart);
                startCrossing();
                // The two slopes touch here, so the one point takes its left side from the first
                // drop and its right side from the second.
                add(s, tL, kStart, kEnd);
                endCrossing();
                if (bR > 1.0f) add(s, len - bR, kEnd, kEnd);
            } else {
                // Separate drops.
                if (startColumn && tL > 0.1f) {
                    // An upright drop face has equal top and bottom lengths and needs the point at
                    // tL alone.
                    if (Diff(bL, tL) >= 0.1) {
                        if (bL > 1.0f) add(s, bL, kStart, kStart);
                        startCrossing();
                    }
                    add(s, tL, kStart, kPlain);
                }
                if (startColumn && tbk(s) != 0) AddTransverseBeamCutsLeft({strip, s, tL, len - tR, 2, ctx});
                if (endColumn) {
                    if (tbk(s + 1) != 0) AddTransverseBeamCutsRight({strip, s, tL, len - tR, 2, ctx});
                    if (tR > 0.1f) {
                        if (Diff(bR, tR) > 0.1) {
                            add(s, len - tR, kPlain, kEnd);
                            endCrossing();
                            if (bR > 1.0f) add(s, len - bR, kEnd, kEnd);
                        } else {
                            add(s, len - bR, kPlain, kEnd);
                        }
                    }
                }
            }

            if (endColumn && tbk(s + 1) != 0 && tR > 0.1f) {
                // In the last span without a cantilever the beam may reach past the support to the
                // frame's end: a span of 600 with 25 after it gives a limit of 625.
                const float to = (s == n && !cr) ? len + L(n + 1) : len;
                AddTransverseBeamCutsRight({strip, s, len - bR, to, 3, ctx});
            }

            // The column at the span's end: a point where the section is not
            // the same on its two sides.
            if (s < n + cr) {
                // The last span of the walk has no next one, so its far end is left to the point
                // added after the loop.
                const short next = static_cast<short>(s + 1);
                const int col = s + 1;
                bool same = frame_model_strips::DropKindGroup(cdk(strip, col, 1)) ==
                            frame_model_strips::DropKindGroup(cdk(strip, col, 2));
                if (same && strip == 1) {
                    same = Diff(bm.beamDepth.Get(s), bm.beamDepth.Get(next)) < 0.1 &&
                           Diff(bm.beamWidthTop.Get(s), bm.beamWidthTop.Get(next)) < 0.1 &&
                           Diff(bm.beamWidthBottom.Get(s), bm.beamWidthBottom.Get(next)) < 0.1;
                    if (same && (gen.memberType == 1 || (strips == 1 && gen.stripWidthType == 0)))
                        same = Diff(sp.slabDesignWidth.Get(s), sp.slabDesignWidth.Get(next)) < 0.1;
                }
                // The loads model makes no point where the strip's width
                // alone changes; the other models do (after the checks below).
                bool widthsAgree = true;
                if (same && mode != 3) {
                    if (strip == 1 && gen.numOfStrips != 1)
                        widthsAgree = Diff(sp.columnStripWidth.Get(s, 2), sp.columnStripWidth.Get(next, 1)) < 0.1;
                    if (strip == 2)
                        widthsAgree = Diff(sp.middleStripWidth.Get(s, 2), sp.middleStripWidth.Get(next, 1)) < 0.1;
                }
                if (same) {
                    // A drop that slopes from the column itself, with a bottom length below 0.1
                    // and a top length above 1, changes depth right from the column, so a point is
                    // made even when the drops on both sides are alike.
                    const bool upright = (dr.lengthBottom.Get(col, 1) < 0.1f && dr.lengthLeftTop.Get(col) > 1.0f) ||
                                         (dr.lengthBottom.Get(col, 2) < 0.1f && dr.lengthRightTop.Get(col) > 1.0f);
                    same = !upright;
                }
                if (same) {
                    const MultiDimArray<float>& widths = strip == 1 ? sp.columnStripWidth : sp.middleStripWidth;
                    // Equal widths at the column are not enough: a strip that widens from 200 to
                    // 260 over 600 and then stays at 260 has slopes of 0.1 and 0, and that bend
                    // needs a point.
                    float g0 = frame_model_strips::Gradient(widths.Get(s, 1), widths.Get(s, 2), len);
                    float g1 = frame_model_strips::Gradient(widths.Get(next, 1), widths.Get(next, 2), L(next));
                    if (strip == 1 && ((gen.numOfStrips == 2 && gen.memberType == 1) ||
                                       (gen.numOfStrips == 1 && gen.stripWidthType == 0)))
                        g0 = g1 = 0.0f;
                    same = Diff(g0, g1) < 0.0001;
                }
                if (same) {
                    same = Diff(sp.panelWidth.Get(s, 2), sp.panelWidth.Get(next, 1)) < 0.1 &&
                           Diff(frame_model_strips::Gradient(sp.panelWidth.Get(s, 1), sp.panelWidth.Get(s, 2), len),
                                frame_model_strips::Gradient(sp.panelWidth.Get(next, 1), sp.panelWidth.Get(next, 2),
                                                             L(next))) < 0.0001;
                }
                if (same) {
                    const bool beam = tbk(col) != 0;
                    // A change of slab depth needs no point where a transverse beam stands,
                    // provided its four side lengths are each more than 0.001, so that it covers
                    // both sides of the column line.
                    same = Diff(sp.slabDepth.Get(s), sp.slabDepth.Get(next)) < 0.1 || beam;
                    if (same && beam) {
                        const float w[4] = {tb.transverseSideTop.Get(col, 1), tb.transverseSideTop.Get(col, 2),
                                            tb.transverseSideBottom.Get(col, 1), tb.transverseSideBottom.Get(col, 2)};
                        for (float v : w) same = same && std::fabs(v) > 0.001f;
                    }
                }
                // Tested last, so columnPointsAtWidthChanges is set when the strip's width is the
                // sole reason for the point.
                if (same && !widthsAgree) {
                    same = false;
                    columnPointsAtWidthChanges = true;
                }
                if (!same) {
                    // The side after the column belongs to the next span.
                    AddStripPoint(strip, s, len);
                    // The two sides share one point but are built in two spans: side 0 at offset
                    // len of span s, side 1 at offset 0 of the next. A side is built from a drop
                    // when the drop reaches more than 0.1 into its span.
                    SetPartsByKind(strip, dr.lengthLeftTop.Get(col) > 0.1f ? kEnd : kPlain, s, 0, len, ctx);
                    SetPartsByKind(strip, dr.lengthRightTop.Get(col) > 0.1f ? kStart : kPlain, next, 1, 0.0f, ctx);
                }
            }
        }

        // A transverse beam at the last support that lies over the right end.
        if (!cr && tbk(lastColumn) != 0 && tb.transverseDepth.Get(lastColumn) > sp.slabDepth.Get(n) &&
            !(tb.transverseSideTop.Get(lastColumn, 1) >= 0.001f && tb.transverseSideBottom.Get(lastColumn, 1) >= 0.001f))
            AddTransverseBeamCutsRight({strip, static_cast<short>(n), L(n) - 0.1f, L(n) + L(n + 1),
                                        static_cast<short>(dr.lengthLeftTop.Get(lastColumn) > 0.1f ? 3 : 2), ctx});

        // The last point: the tip of a right cantilever, else the frame's
        // right end after the last support.
        const short lastSpan = static_cast<short>(n + cr);
        // Without a cantilever the point stays in span n, with an offset past that span's length.
        const float xe = cr ? L(n + 1) : L(n) + L(n + 1);
        int lastBuilder = kPlain;
        if (strip == 1) {
            if (cr) {
                if (Diff(L(n + 1), dr.lengthRightTop.Get(lastColumn)) < 0.1) lastBuilder = kStart;
            } else if (dr.lengthLeftTop.Get(lastColumn) > 0.1f) {
                lastBuilder = kEnd;
            }
        }
        add(lastSpan, xe, lastBuilder, lastBuilder);

        // Layers that are not part of the strip have no section in it.
        const int count = stripPointCount.Get(strip);
        // Done after the last point, when the count is final and nothing more is built in this
        // strip that could fill these layers again.
        for (int w = 0; w <= layers.lastLayer; ++w) {
            const float code = layers.layerKind.Get(strip, w);
            if (code != -1.0f && code != 2.0f) continue;
            ClearLayerSections(strip, w, count);
        }
    }
}
