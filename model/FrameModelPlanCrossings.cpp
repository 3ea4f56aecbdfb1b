// The plan check after every build pass: over each segment (global point p
// to p + 1) the straight plan lines of the design strips, of strip 1's
// layers and of the trapezoidal elements. Where two of them change their
// order between the segment's ends they cross inside it, the section changes
// its shape there, and the crossing becomes a pending cut that the next
// pass inserts into every strip.
//
// Plan coordinates: a left width w lies at -w, a right width at +w. A
// segment record's face 0 is the segment's start, face 1 its end; its
// firstSides and secondSides hold the left and right widths (top, bottom at
// the start, the same at the end).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "input/geometry/InGeneralDataSet.h"
#include "model/FrameModel.h"
#include "model/FrameModelInternal.h"

namespace frame_model_crossings {

// Two lines that come this close at an end of a segment do not cross.
constexpr double kTouching = 0.1;
// A crossing this close to a pending cut is that cut.
constexpr double kNearCut = 0.5;
// The pending cut list grows by this many entries.
constexpr int kCutGrowth = 5;
// The slot of the segment tables that holds the slab part and the strip
// edges.
constexpr int kStripLineSlot = 3;

// A plan line over a segment: its value at the start and at the end.
struct PlanLine {
    float start = 0.0f, end = 0.0f;
};

// A record's left or right edge at its top (level 0) or bottom (level 1).
template <typename R>
PlanLine LeftEdge(const R& r, int level) {
    return {-r.firstSides[level], -r.firstSides[2 + level]};
}
template <typename R>
PlanLine RightEdge(const R& r, int level) {
    return {r.secondSides[level], r.secondSides[2 + level]};
}

// The slot of strip part k in the segment tables: parts 3 and 4 share one.
inline int SlotOf(int part) { return part <= 3 ? part : part - 1; }

inline int SignOf(float v) { return (v > 0.0f) - (v < 0.0f); }

inline bool IsTrapezoid(short kind) { return kind == 2 || kind == 4 || kind == 6 || kind == 8; }

// The four strip lines the layer edges are checked against: the strip's
// outer and inner edges, with one design strip of full width its slab's
// edges, and with one strip of nominal width the slab's edges outside the
// inner ones.
void StripLines(const FramePointProperties& slab, int strips, int widthMode, PlanLine lines[4]) {
    for (int e = 0; e < 2; ++e) {
        const float left = -slab.firstSides[2 * e], right = slab.secondSides[2 * e];
        const float innerL = -slab.stripEdges[e], innerR = slab.stripEdges[2 + e];
        const float outerL = -slab.stripEdges[4 + e], outerR = slab.stripEdges[6 + e];
        float v[4] = {left, left, right, right};
        if (strips != 1) {
            v[0] = outerL, v[1] = innerL, v[2] = innerR, v[3] = outerR;
        } else if (widthMode == 0) {
            v[1] = innerL, v[2] = innerR;
        }
        for (int j = 0; j < 4; ++j) (e == 0 ? lines[j].start : lines[j].end) = v[j];
    }
}

// A segment's end this close to a strip point takes the point's section.
constexpr float kAtEnd = 0.005f;
// Strip points further apart than this are told apart by the survey's
// search (which takes a location within 0.01 of a point as the point).
constexpr float kApart = 0.02f;

inline bool SameWidths(const FrameSectionPiece& a, const FrameSectionPiece& b) {
    return a.topLeft == b.topLeft && a.topRight == b.topRight && a.bottomLeft == b.bottomLeft &&
           a.bottomRight == b.bottomRight;
}

// Two section pieces give a part the same plan lines: the same widths, and
// depths that are equal (with two strips) or, with one, at least finite
// at both ends (a part's widths count where its depth compares with
// itself).
inline bool SamePlanSection(const FrameSectionPiece& a, const FrameSectionPiece& b, bool depths) {
    if (!SameWidths(a, b)) return false;
    if (a.level == b.level) return true;
    return !depths && std::isfinite(a.level) && std::isfinite(b.level);
}

}  // namespace frame_model_crossings

namespace fmc = frame_model_crossings;

float LinesCrossingX(float x0, float x1, float u0, float u1, float w0, float w1) {
    const float su = (u1 - u0) / (x1 - x0);
    const float sw = (w1 - w0) / (x1 - x0);
    return ((w1 - sw * x1) - (u1 - su * x1)) / (su - sw);
}

void FrameModel::AddCrossingCut(short point, float a0, float a1, float b0, float b1, short* added) {
    if (!(std::fabs(static_cast<double>(a0 - b0)) > fmc::kTouching &&
          std::fabs(static_cast<double>(a1 - b1)) > fmc::kTouching))
        return;
    // Lines that keep their order do not cross.
    if (fmc::SignOf(b0 - a0) == fmc::SignOf(b1 - a1)) return;
    const InSpansDataSet* spans = Spans();
    const float x0 = GlobalLocation(spans, point), x1 = GlobalLocation(spans, point + 1);
    const float x = LinesCrossingX(x0, x1, a0, a1, b0, b1);
    if (!(x0 <= x && x <= x1)) return;
    for (int i = 1; i <= pendingCutCount; ++i)
        if (frame_model_detail::Diff(pendingCuts.Get(i), x) < fmc::kNearCut) return;
    ++pendingCutCount;
    if (pendingCuts.GetExtent(0) <= pendingCutCount + 1)
        pendingCuts.Resize(pendingCutCount + fmc::kCutGrowth);
    frame_model_detail::Put(pendingCuts, x, static_cast<int>(pendingCutCount));
    if (added) ++*added;
}

void FrameModel::InsertPendingCuts() {
    if (pendingCutCount <= 0) return;
    float* first = frame_model_detail::ElementAt(pendingCuts, 1);
    if (!first || pendingCuts.GetExtent(0) <= pendingCutCount) return;
    std::sort(first, first + pendingCutCount);
    for (int i = 1; i <= pendingCutCount; ++i) {
        const float x = pendingCuts.Get(i);
        if (x > 0.0f) InsertCutPoint(x);
    }
    // The new points carry the sections the layers data set gives too.
    ImposeFixedLayers();
}

bool FrameModel::StripPointsApart(short strip) const {
    const int count = stripPointCount.Get(strip);
    const HeldStrip* held = HeldStripOf(strip);
    const InSpansDataSet* spans = Spans();
    float before = ListedStripLocation(held, spans, strip, 1);
    for (int i = 2; i <= count; ++i) {
        const float at = ListedStripLocation(held, spans, strip, i);
        if (!(at - before > fmc::kApart)) return false;
        before = at;
    }
    return true;
}

short FrameModel::StripPointAt(short strip, float x, short* cursor, const HeldStrip* held,
                               const InSpansDataSet* spans) const {
    const int count = held ? static_cast<int>(held->locations.size()) : stripPointCount.Get(strip);
    while (*cursor < count && ListedStripLocation(held, spans, strip, *cursor) < x - fmc::kAtEnd) ++*cursor;
    return frame_model_detail::Diff(ListedStripLocation(held, spans, strip, *cursor), x) < fmc::kAtEnd ? *cursor
                                                                                                        : short(0);
}

bool FrameModel::SegmentPlanSteady(short point, bool elements, short cursors[3]) const {
    using frame_model_detail::ReadFast;
    using frame_model_detail::ReadInPlace;
    const InSpansDataSet* spans = Spans();
    const int strips = std::min(std::max(1, StripCount()), 2);
    // With two strips a middle-strip part widens the column strip's where
    // their depths line up, so the depths count as well.
    const bool depths = strips == 2;
    const float x1 = GlobalLocation(spans, point), x2 = GlobalLocation(spans, point + 1);
    // The segment must run from a strip point to the next one in every
    // strip it is built from, so that its ends take the two points' own
    // sections. With the strip's points in order and apart, the survey
    // finds the same two points.
    short i1 = 0, i2 = 0;
    auto fromPointToNext = [&](short s) {
        const HeldStrip* held = HeldStripOf(s);
        i1 = StripPointAt(s, x1, &cursors[s], held, spans);
        short next = cursors[s];
        i2 = StripPointAt(s, x2, &next, held, spans);
        return i1 > 0 && i2 == i1 + 1;
    };
    const int layers = layerSections.GetExtent(2);
    short e1 = 0, e2 = 0;  // strip 1's two points, where found
    for (short s = 1; s <= strips; ++s) {
        // The survey builds no part of a strip without parts.
        if (firstLayer.Get(s) < 0 || lastLayer.Get(s) < 0) continue;
        if (!fromPointToNext(s)) return false;
        if (s == 1) e1 = i1, e2 = i2;
        for (int k = 0; k < layers; ++k)
            if (!fmc::SamePlanSection(ReadInPlace(layerSections, s, i1, k, 1), ReadInPlace(layerSections, s, i2, k, 0),
                                      depths))
                return false;
    }
    if (!elements) return true;
    // The elements are built from strip 1's points.
    if (e1 == 0) {
        if (!fromPointToNext(1)) return false;
        e1 = i1, e2 = i2;
    }
    const int entries = elementSections.GetExtent(1);
    for (int e = 0; e < entries; ++e)
        if (!fmc::SameWidths(ReadFast(elementSections, e1, e, 1), ReadFast(elementSections, e2, e, 0))) return false;
    return true;
}

short FrameModel::CheckPlanCrossings() {
    short added = 0;
    if (pointCount < 2) return added;
    const short members = SurveyedMemberCount();
    // The segments surveyed for the check go into the work tables: the
    // model keeps the segment tables it had.
    bool surveying = false;
    const short heldMemberCount = segmentElementCount;
    // The short cut needs every strip's points in order and apart (as the
    // survey's search takes them); otherwise every segment is surveyed.
    const int strips = std::min(std::max(1, StripCount()), 2);
    // The check and the surveys it makes look the segments' ends up among
    // the strip points (the check adds cuts, no strip point).
    const frame_model_detail::StripLocationScope listed(*this);
    bool ordered = true;
    for (short s = 1; s <= strips; ++s) ordered = ordered && StripPointsApart(s);
    short cursors[3] = {1, 1, 1};
    for (short p = 1; p <= pointCount - 1; ++p) {
        // Where no plan line changes along the segment, none can cross
        // another there.
        if (ordered && SegmentPlanSteady(p, members > 0, cursors)) continue;
        if (!surveying) {
            surveying = true;
            if (!workSegmentTables) workSegmentTables = std::make_unique<WorkSegmentTables>();
            std::swap(pointProperties, workSegmentTables->properties);
            std::swap(pointRecords, workSegmentTables->records);
            segmentElementCount = members;
            const int rows = std::max<int>(pointCount + 1, 2), slots = std::max<int>(lastLayer.Get(1) + 1, 1);
            if (!frame_model_detail::HoldsShape(pointProperties, 0, rows, slots))
                pointProperties.Create(FramePointProperties(), rows, slots);
            if (!frame_model_detail::HoldsShape(pointRecords, 0, rows, members + 1))
                pointRecords.Create(FramePointRecord(), rows, members + 1);
        }
        // The segment's records as a survey of the whole frame makes them.
        if (FramePointProperties* row = frame_model_detail::ElementAt(pointProperties, p, 0))
            std::fill(row, row + pointProperties.GetExtent(1), pointProperties.defaultValue);
        if (FramePointRecord* row = frame_model_detail::ElementAt(pointRecords, p, 0))
            std::fill(row, row + pointRecords.GetExtent(1), pointRecords.defaultValue);
        surveyFaces = false;
        SurveySegment(p);
        surveyFaces = true;
        CheckSegmentPlanCrossings(p, &added);
    }
    if (surveying) {
        std::swap(pointProperties, workSegmentTables->properties);
        std::swap(pointRecords, workSegmentTables->records);
        segmentElementCount = heldMemberCount;
    }
    return added;
}

short FrameModel::CheckSurveyedPlanCrossings() {
    short added = 0;
    for (short p = 1; p <= pointCount - 1; ++p) CheckSegmentPlanCrossings(p, &added);
    return added;
}

void FrameModel::CheckSegmentPlanCrossings(short p, short* added) {
    using fmc::LeftEdge;
    using fmc::PlanLine;
    using fmc::RightEdge;
    const InGeneralDataSet* general = GetInputs().general;
    const int strips = general ? std::abs(static_cast<int>(general->numOfStrips)) : 1;
    const int widthMode = general ? general->stripWidthType : 0;
    const short firstPart = firstLayer.Get(1), lastPart = lastLayer.Get(1);
    const int firstSlot = firstPart < 0 ? 0 : fmc::SlotOf(firstPart);
    const int lastSlot = lastPart < 0 ? -1 : fmc::SlotOf(lastPart);
    auto check = [&](const PlanLine& a, const PlanLine& b) { AddCrossingCut(p, a.start, a.end, b.start, b.end, added); };
    PlanLine strip[4];
    fmc::StripLines(pointProperties.Get(p, fmc::kStripLineSlot), strips, widthMode, strip);
    // A record's edges against the strip lines, and its top edge against its
    // bottom edge on each side.
    auto checkEdges = [&](const auto& r) {
        for (int l = 0; l < 2; ++l)
            for (const PlanLine& s : strip) check(s, LeftEdge(r, l));
        check(LeftEdge(r, 0), LeftEdge(r, 1));
        for (int l = 0; l < 2; ++l)
            for (const PlanLine& s : strip) check(s, RightEdge(r, l));
        check(RightEdge(r, 0), RightEdge(r, 1));
    };
    for (int k = firstSlot; k <= lastSlot; ++k) {
        const FramePointProperties& r = pointProperties.At(p, k);
        if (r.present) checkEdges(r);
    }
    // A layer's top edges against the bottom edges of the layer above.
    for (int k = firstSlot + 1; k <= lastSlot; ++k) {
        const FramePointProperties& r = pointProperties.At(p, k);
        if (!r.present) continue;
        const FramePointProperties& above = pointProperties.At(p, k - 1);
        for (const PlanLine& own : {LeftEdge(r, 0), RightEdge(r, 0)}) {
            check(own, LeftEdge(above, 1));
            check(own, RightEdge(above, 1));
        }
    }
    for (short e = 1; e <= segmentElementCount; ++e) {
        const FramePointRecord& r = pointRecords.At(p, e);
        if (fmc::IsTrapezoid(r.kind)) checkEdges(r);
    }
}
