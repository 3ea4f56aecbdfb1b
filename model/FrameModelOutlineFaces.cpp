// The input model's parts over every segment and the face records of their
// visible faces, with the long edges those faces give the elevation and the
// plan.
//
// A segment part keeps its twelve geometry values in its levels (top and
// bottom depth at the start, the same at the end), firstSides (top-left,
// bottom-left width at the start, the same at the end) and secondSides (the
// right widths in the same order); planes holds the plane of each face
// (0 top, 1 bottom, 2 left, 3 right) and its flag 1 when the face is
// twisted.
#include <algorithm>
#include <cmath>

#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "model/FrameModel.h"
#include "model/FrameModelInternal.h"

namespace frame_model_outline {

// Geometry value i (0 to 11) of a segment part.
inline float Geo(const FramePointProperties& p, int i) {
    return i < 4 ? p.levels[i] : i < 8 ? p.firstSides[i - 4] : p.secondSides[i - 8];
}
inline float& GeoAt(FramePointProperties& p, int i) {
    return i < 4 ? p.levels[i] : i < 8 ? p.firstSides[i - 4] : p.secondSides[i - 8];
}

// The six values of a section group in the order the segment build uses.
inline void Six(const FrameSectionRecord::Group& g, float v[6]) {
    v[0] = g.topDepth, v[1] = g.bottomDepth, v[2] = g.topLeft, v[3] = g.topRight, v[4] = g.bottomLeft,
    v[5] = g.bottomRight;
}

inline void SideDataOf(const FrameFacePlane& plane, float out[4]) {
    out[0] = plane.normal[0], out[1] = plane.normal[1], out[2] = plane.normal[2], out[3] = plane.constant;
}

// The two planes agree: the first three values within 0.0001, the fourth
// within 0.01.
inline bool SamePlane(const float a[4], const float b[4]) {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(static_cast<double>(a[i] - b[i])) > 0.0001) return false;
    return std::fabs(static_cast<double>(a[3] - b[3])) <= 0.01;
}

// Geometry value i of a segment part or a trapezoidal segment element.
template <typename R>
inline float AnyGeo(const R& p, int i) {
    return i < 4 ? p.levels[i] : i < 8 ? p.firstSides[i - 4] : p.secondSides[i - 8];
}

// The face record of a face of a part or element (A), or for a side face of
// a run of parts from A to B: corners 0 and 1 at the segment's start (x0),
// 2 and 3 at its end; a top or bottom face's first edge on its left; a side
// face's corners top first (*flag 1) unless the face leans out at its
// bottom (*flag 0).
template <typename R>
inline void FillFace(const R& A, const R& B, short kind, float x0, float x1, short side, FrameOutlineRecord* rec,
                     short* flag) {
    rec->x[0] = rec->x[1] = x0;
    rec->x[2] = rec->x[3] = x1;
    rec->spare[0] = rec->spare[1] = 0;
    rec->elementKind = static_cast<float>(kind);
    rec->faceSide = side;
    auto set = [&](float z0, float z1, float z2, float z3, float y0, float y1, float y2, float y3) {
        rec->z[0] = z0, rec->z[1] = z1, rec->z[2] = z2, rec->z[3] = z3;
        rec->y[0] = y0, rec->y[1] = y1, rec->y[2] = y2, rec->y[3] = y3;
    };
    const auto g = [](const R& p, int i) { return AnyGeo(p, i); };
    if (side == 0 || side == 1) {
        const int d0 = side, d1 = side + 2;
        set(-g(A, d0), -g(A, d0), -g(A, d1), -g(A, d1), -g(A, 4 + side), g(A, 8 + side), -g(A, 6 + side),
            g(A, 10 + side));
        SideDataOf(A.planes[side], rec->sideData);
        *flag = 1;
        return;
    }
    const float m = side == 2 ? -1.0f : 1.0f;
    const int w = side == 2 ? 4 : 8;  // the top width at the start; +1 bottom, +2 the end
    short f = 1;
    const float ts = g(A, w), bs = g(A, w + 1), te = g(A, w + 2), be = g(A, w + 3);
    if (side == 2) {
        if (bs > ts + 0.1f || (std::fabs(ts - bs) <= 0.1f && be > te + 0.1f)) f = 0;
    } else {
        if (bs < ts + 0.1f || (std::fabs(ts - bs) <= 0.1f && be < te + 0.1f)) f = 0;
    }
    *flag = f;
    if (f == 1)
        set(-g(A, 0), -g(B, 1), -g(A, 2), -g(B, 3), m * g(A, w), m * g(B, w + 1), m * g(A, w + 2), m * g(B, w + 3));
    else
        set(-g(B, 1), -g(A, 0), -g(B, 3), -g(A, 2), m * g(B, w + 1), m * g(A, w), m * g(B, w + 3), m * g(A, w + 2));
    SideDataOf(A.planes[side], rec->sideData);
}

}  // namespace frame_model_outline

using frame_model_outline::Geo;
using frame_model_outline::GeoAt;

// ------------------------------------------------------------ segment parts

short FrameModel::SegmentStripPoint(short strip, float x, short from) const {
    return SegmentStripPoint(strip, x, from, HeldStripOf(strip), Spans());
}

short FrameModel::SegmentStripPoint(short strip, float x, short from, const HeldStrip* held,
                                    const InSpansDataSet* spans) const {
    // The strip point at x (within 0.01) or before it, as FindStripPointAt
    // finds it, by halving: the strip's locations rise. Beyond the strip's
    // last point the point found before stays.
    const int count = held ? static_cast<int>(held->locations.size()) : stripPointCount.Get(strip);
    int lo = 2, hi = count + 1;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (ListedStripLocation(held, spans, strip, mid) > x - 0.01f) hi = mid;
        else lo = mid + 1;
    }
    if (lo > count) return from;
    return static_cast<double>(std::fabs(x - ListedStripLocation(held, spans, strip, lo))) < 0.01
               ? static_cast<short>(lo)
               : static_cast<short>(lo - 1);
}


void FrameModel::SurveySegments() {
    frame_model_detail::ResizeToDefault(pointProperties, std::max<int>(pointCount + 1, 2),
                                        std::max<int>(lastLayer.Get(1) + 1, 1));
    segmentElementCount = SurveyedMemberCount();
    frame_model_detail::ResizeToDefault(pointRecords, std::max<int>(pointCount + 1, 2), segmentElementCount + 1);
    // The segments look their ends up among the strip points many times
    // over: the locations are read from the tables once.
    const frame_model_detail::StripLocationScope listed(*this);
    for (short point = 1; point <= pointCount - 1; ++point) SurveySegment(point);
}

short FrameModel::SurveyedMemberCount() const {
    // The element members: one slot each, the same number every survey.
    // A group of members is a row of ducts or ribs across the width; the
    // table holds a record per member and segment, so it takes at most
    // kMaxSurveyedMembers of them (the later ones are left out of the
    // segment tables and the drawing).
    return static_cast<short>(std::min(Spans() ? ElementMemberTotal() : 0, kMaxSurveyedMembers));
}

void FrameModel::SurveySegment(short point) {
    const int strips = std::max(1, StripCount());
    InElementsDataSet* el = GetInputs().elements;
    const InSpansDataSet* spans = Spans();
    const float x1 = GetPointLocation(point), x2 = GetPointLocation(point + 1);
    for (short s = 1; s <= std::min(strips, 2); ++s) {
        const short first = firstLayer.Get(s), last = lastLayer.Get(s);
        if (first < 0 || last < 0) continue;
        const SegmentEnds ends = LocateSegmentEnds(s, x1, x2);
        for (short k = first; k <= last; ++k) {
            if (s == 2 && k == 3) continue;
            BuildSegmentPart(x1, x2, s, k, point, static_cast<short>(k <= 3 ? k : k - 1), ends);
        }
    }
    // The members of every element that reaches 0.1 into the segment;
    // every member keeps its slot in every segment.
    if (!el || segmentElementCount == 0) return;
    short slot = 0;
    for (short g = 0; g <= 2; ++g)
        for (short j = 1; j <= el->GetElementCount(g); ++j) {
            const ElementRecord& r = el->elementRecords.At(g, j);
            const double a = static_cast<double>(spans->spanPosition.Get(r.leftReferenceColumn, 1) + r.leftDistance);
            const double b = static_cast<double>(spans->spanPosition.Get(r.rightReferenceColumn, 1) + r.rightDistance);
            if (a <= static_cast<double>(x2) - 0.1 && static_cast<double>(x1) + 0.1 <= b)
                BuildSegmentElements(x1, x2, g, j, point, slot);
            slot = static_cast<short>(slot + std::max<short>(r.numberInGroup, 0));
        }
}

FrameModel::SegmentEnds FrameModel::LocateSegmentEnds(short strip, float x1, float x2) const {
    SegmentEnds ends;
    // The search for the end starts from the point the start lies on, or
    // from the one after the point before the start.
    short i = 0;
    const HeldStrip* held = HeldStripOf(strip);
    const InSpansDataSet* spans = Spans();
    for (int end = 0; end < 2; ++end) {
        const float x = end == 0 ? x1 : x2;
        i = SegmentStripPoint(strip, x, i, held, spans);
        ends.point[end] = i;
        ends.from[end] = ListedStripLocation(held, spans, strip, i);
        ends.onPoint[end] = static_cast<double>(std::fabs(x - ends.from[end])) <= 0.01;
        if (ends.onPoint[end]) continue;
        ++i;
        ends.to[end] = ListedStripLocation(held, spans, strip, i);
    }
    return ends;
}

void FrameModel::BuildSegmentPart(float x1, float x2, short strip, short part, short point, short slot,
                                  const SegmentEnds& ends) {
    FramePointProperties* rec = frame_model_detail::ElementAt(pointProperties, point, slot);
    if (!rec) return;
    // The six section values at one end: at a strip point its group on the
    // segment's side, else interpolated between the points around.
    auto endValues = [&](int end, float v[6]) {
        const float x = end == 0 ? x1 : x2;
        const short i = ends.point[end];
        FrameSectionRecord r;
        FillSectionRecord(strip, i, part, &r);
        if (ends.onPoint[end]) {
            frame_model_outline::Six(end == 0 ? r.after : r.before, v);
            return;
        }
        float a[6], b[6];
        frame_model_outline::Six(r.after, a);
        FrameSectionRecord next;
        FillSectionRecord(strip, static_cast<short>(i + 1), part, &next);
        frame_model_outline::Six(next.before, b);
        const float from = ends.from[end], to = ends.to[end];
        const float t = to - from == 0.0f ? 1.0f : (x - from) / (to - from);
        for (int k = 0; k < 6; ++k) v[k] = a[k] + (b[k] - a[k]) * t;
    };
    for (int end = 0; end < 2; ++end) {
        float v[6];
        endValues(end, v);
        const int top = 2 * end, bottom = 2 * end + 1;
        const int tl = 4 + 2 * end, bl = 5 + 2 * end, tr = 8 + 2 * end, br = 9 + 2 * end;
        if (part == 4) {
            // The strips' band edges in the slot parts 3 and 4 share.
            if (strip == 1) {
                rec->stripEdges[0 + end] = v[3];
                rec->stripEdges[2 + end] = v[2];
            } else {
                rec->stripEdges[4 + end] = Geo(*rec, tl) - v[3];
                rec->stripEdges[6 + end] = Geo(*rec, tr) - v[2];
                if (end == 1) return;
            }
            continue;
        }
        if (strip == 1) {
            GeoAt(*rec, top) = v[0];
            GeoAt(*rec, bottom) = v[1];
        }
        // A part of another strip widens strip 1's where the two line up:
        // the record's left widths take the section's right widths.
        const bool lined = part >= 5 ? std::fabs(static_cast<double>(Geo(*rec, bottom) - v[1])) < 0.1
                                     : std::fabs(static_cast<double>(Geo(*rec, top) - v[0])) < 0.1;
        if (lined) {
            GeoAt(*rec, tl) += v[3];
            GeoAt(*rec, bl) += v[5];
            GeoAt(*rec, tr) += v[2];
            GeoAt(*rec, br) += v[4];
        }
        if (strip != 1 && end == 1) return;
    }
    if (strip != 1) return;
    if (Geo(*rec, 1) - Geo(*rec, 0) <= 0.01f && Geo(*rec, 3) - Geo(*rec, 2) <= 0.01f) {
        rec->present = 0;
        return;
    }
    rec->present = 4;
    if (surveyFaces) BuildPointPropertyFaces(&point, &slot);
}

void FrameModel::FindSideRun(short point, short s, short last, short side, short* runEnd) const {
    const FramePointProperties first = pointProperties.Get(point, s);
    float ref[4];
    frame_model_outline::SideDataOf(first.planes[side], ref);
    short end = s;
    for (short j = static_cast<short>(s + 1); j <= last; ++j) {
        const FramePointProperties p = pointProperties.Get(point, j);
        if (p.planes[side].flag == 1) break;
        if (!p.present) continue;
        float v[4];
        frame_model_outline::SideDataOf(p.planes[side], v);
        if (!frame_model_outline::SamePlane(ref, v)) break;
        end = j;
    }
    *runEnd = end;
}

// ------------------------------------------------------------ face records

void FrameModel::FillPartFaceRecord(short point, short firstPart, short lastPart, short side,
                                    FrameOutlineRecord* rec) {
    const FramePointProperties A = pointProperties.Get(point, firstPart);
    const FramePointProperties B = pointProperties.Get(point, lastPart);
    frame_model_outline::FillFace(A, B, A.present, GetPointLocation(point), GetPointLocation(point + 1), side, rec,
                                  &orientationFlag);
    rec->isElementFace = 0;
}

void FrameModel::FillElementFaceRecord(short point, short element, short side, FrameOutlineRecord* rec) {
    const FramePointRecord A = pointRecords.Get(point, element);
    frame_model_outline::FillFace(A, A, A.kind, GetPointLocation(point), GetPointLocation(point + 1), side, rec,
                                  &orientationFlag);
    rec->isElementFace = 1;
    rec->linkElement = rec->groupNumber = 0;
    rec->elementSlot = element;
}

void FrameModel::FindCoverBand(short strip, short point, short part, short side, float band[2][2]) const {
    band[0][0] = band[0][1] = band[1][0] = band[1][1] = 0.0f;
    if (side != 0 && side != 1) return;
    const short first = firstLayer.Get(strip), last = lastLayer.Get(strip);
    for (int end = 0; end < 2; ++end) {
        const int step = side == 0 ? -1 : 1;
        for (int j = part + step; side == 0 ? j >= first : j <= last; j += step) {
            const FramePointProperties p = pointProperties.Get(point, j);
            if (!p.present) continue;
            // The neighbour's bottom widths above a top face, its top widths
            // below a bottom face.
            const int off = side == 0 ? 1 : 0;
            band[end][0] = -Geo(p, 4 + off + 2 * end);
            band[end][1] = Geo(p, 8 + off + 2 * end);
            break;
        }
    }
}

void FrameModel::ClassifyBandOnFace(short* rightCode, short* leftCode, const FrameOutlineRecord& f,
                                    const float band[2][2]) {
    constexpr float t = 0.01f;
    auto position = [](float v, float lo, float hi) -> int {
        if (hi - t < v && v < hi + t) return 4;
        if (lo - t < v && v < lo + t) return 5;
        if (lo + t < v && v < hi - t) return 1;
        if (v <= lo + t) return 0;
        if (v >= hi - t) return 2;
        return 0;
    };
    // Rows s1 (0, 1, 2, 4, 5), columns s2 in the same order; -1 leaves the
    // caller's code.
    static constexpr int kTable[6][6] = {
        {-1, 3, 4, -1, -1, 3}, {5, 1, 6, -1, 1, 1}, {7, 8, -1, -1, 8, -1},
        {-1, -1, -1, -1, -1, -1}, {-1, 1, 6, -1, -1, 1}, {5, 1, -1, -1, 1, -1}};
    auto code = [&](float a, float b, short* out) {
        if (a <= f.y[0] + t && b <= f.y[2] + t) {
            *out = 0;
            return;
        }
        if (a >= f.y[1] - t && b >= f.y[3] - t) {
            *out = 2;
            return;
        }
        const int s1 = position(a, f.y[0], f.y[1]), s2 = position(b, f.y[2], f.y[3]);
        const int c = kTable[s1][s2];
        if (c >= 0) *out = static_cast<short>(c);
    };
    code(band[0][0], band[1][0], leftCode);
    code(band[0][1], band[1][1], rightCode);
}

void FrameModel::RecomputeFaceLevels(const FrameOutlineRecord& src, FrameOutlineRecord* target) {
    // Each corner's level on the source face: corners 0 and 2 lie on line A,
    // 1 and 3 on line B.
    for (int c = 0; c < 4; ++c)
        target->z[c] = InterpolateFaceLevel(c == 0 || c == 2 ? 0 : 1, &src, target->x[c], target->y[c]);
}

void FrameModel::AddPartFaceRecord(short strip, short point, short firstPart, short lastPart, short side) {
    FrameOutlineRecord rec;
    FillPartFaceRecord(point, firstPart, lastPart, side, &rec);
    SetFaceEdgeVisibility(point, firstPart, side, &rec);
    float band[2][2];
    FindCoverBand(strip, point, firstPart, side, band);
    if (side == 2 || side == 3) {
        CutFaceRecordByParts(point, firstPart, side, &rec);
        return;
    }
    if (std::fabs(static_cast<double>(band[0][0] - band[0][1])) <= 0.01 &&
        std::fabs(static_cast<double>(band[1][0] - band[1][1])) <= 0.01) {
        CutFaceRecordByParts(point, firstPart, side, &rec);
        return;
    }
    short e = 0, f = 0;
    ClassifyBandOnFace(&e, &f, rec, band);
    if ((e == 0 && f == 0) || (e == 2 && f == 2)) {
        CutFaceRecordByParts(point, firstPart, side, &rec);
    } else if ((f == 1 && e <= 2) || (e == 1 && f <= 2)) {
        AddFaceRecordAroundBand(point, firstPart, side, e, f, band, rec);
    }
    // Any other pair: the neighbour covers the face.
}

void FrameModel::AddFaceRecordAroundBand(short point, short part, short side, short rightCode, short leftCode,
                                         const float band[2][2], const FrameOutlineRecord& record) {
    if (leftCode == 1) {
        FrameOutlineRecord piece = record;
        piece.y[1] = band[0][0];
        piece.y[3] = band[1][0];
        RecomputeFaceLevels(record, &piece);
        piece.secondEdgeShown = 1;
        CutFaceRecordByParts(point, part, side, &piece);
    }
    if (rightCode == 1) {
        FrameOutlineRecord piece = record;
        piece.y[0] = band[0][1];
        piece.y[2] = band[1][1];
        RecomputeFaceLevels(record, &piece);
        piece.firstEdgeShown = 1;
        CutFaceRecordByParts(point, part, side, &piece);
    }
}

void FrameModel::CutFaceRecordByParts(short point, short part, short side, FrameOutlineRecord* f) {
    // Every stretch of the face that an element lies against is cut away;
    // the pieces left are cut again from the first element on.
    for (short p : ElementSlotsOver(point)) {
        const FramePointRecord& e = pointRecords.At(point, p);
        const bool isVoid = e.kind == 2 || e.kind == 6;
        if (!isVoid && e.kind != 4 && e.kind != 8) continue;
        short left = 0, right = 0;
        float band[2][2];
        if (side == 0 || side == 1) {
            if (e.sideLink[side] != part) continue;
            // A void opens the face by its own face of that side, a solid
            // covers it by its opposite face.
            const int face = isVoid ? side : 1 - side;
            for (int end = 0; end < 2; ++end) {
                band[end][0] = -e.firstSides[face + 2 * end];
                band[end][1] = e.secondSides[face + 2 * end];
            }
            if (!(std::fabs(static_cast<double>(band[0][0] - band[0][1])) > 0.01 ||
                  std::fabs(static_cast<double>(band[1][0] - band[1][1])) > 0.01))
                continue;
            ClassifyBandOnFace(&right, &left, *f, band);
            if ((left == 0 && right == 0) || (left == 2 && right == 2)) continue;
            if ((left == 1 && right <= 2) || (right == 1 && left <= 2)) {
                AddFaceRecordAroundBand(point, part, side, right, left, band, *f);
                for (float& y : f->y) y = 0.0f;
                continue;
            }
            if (left == 0 && right == 2) return;
            continue;
        }
        if (side != 2 && side != 3) continue;
        const int c = side == 2 ? 0 : 2;
        if (e.sideLink[0] == part && e.cornerLink[c] == part && e.sideLink[1] == part && e.cornerLink[c + 1] == part) {
            // The element lies against the whole side: the face moves past
            // it by the element's width.
            const float g = side == 2 ? 1.0f : -1.0f;
            const float topStart = e.firstSides[0] + e.secondSides[0], bottomStart = e.firstSides[1] + e.secondSides[1];
            const float topEnd = e.firstSides[2] + e.secondSides[2], bottomEnd = e.firstSides[3] + e.secondSides[3];
            const bool up = f->z[1] > f->z[0];
            f->y[1] += g * (up ? topStart : bottomStart);
            f->y[0] += g * (up ? bottomStart : topStart);
            f->y[3] += g * (up ? topEnd : bottomEnd);
            f->y[2] += g * (up ? bottomEnd : topEnd);
            f->firstEdgeShown = f->secondEdgeShown = 1;
            continue;
        }
        if (e.sideLink[side] != part) continue;
        ClassifyPartLevelsOnFace(point, p, *f, band, &right, &left);
        if ((left == 0 && right == 0) || (left == 2 && right == 2)) continue;
        if ((left == 1 && right <= 2) || (right == 1 && left <= 2)) {
            AddFaceRecordAroundLevels(point, part, side, right, left, band, *f);
            for (float& z : f->z) z = 0.0f;
            continue;
        }
        if (left == 0 && right == 2) return;
    }
    const bool along = static_cast<double>(f->x[3] - f->x[1]) > 0.1 || static_cast<double>(f->x[2] - f->x[0]) > 0.1;
    bool across;
    if (side == 0 || side == 1)
        across = static_cast<double>(f->y[1] - f->y[0]) > 0.1 || static_cast<double>(f->y[3] - f->y[2]) > 0.1;
    else
        across = std::fabs(static_cast<double>(f->z[1] - f->z[0])) > 0.1 ||
                 std::fabs(static_cast<double>(f->z[3] - f->z[2])) > 0.1;
    if (along && across) RouteFaceRecord(point, f);
}

void FrameModel::AddFaceRecordAroundLevels(short point, short part, short side, short keepSecond, short keepFirst,
                                           const float band[2][2], const FrameOutlineRecord& record) {
    // The piece of the face on one side of the band: its corners on that
    // side (at and at + 2) moved to the band's level, the edge made there
    // shown.
    auto keep = [&](int at, int level, int FrameOutlineRecord::*shown) {
        FrameOutlineRecord piece = record;
        piece.z[at] = band[0][level];
        piece.z[at + 2] = band[1][level];
        piece.y[at] = LinearInterpolate(record.y[0], record.z[0], record.y[1], record.z[1], piece.z[at]);
        piece.y[at + 2] = LinearInterpolate(record.y[2], record.z[2], record.y[3], record.z[3], piece.z[at + 2]);
        piece.*shown = 1;
        CutFaceRecordByParts(point, part, side, &piece);
    };
    if (keepFirst == 1) keep(1, 0, &FrameOutlineRecord::secondEdgeShown);
    if (keepSecond == 1) keep(0, 1, &FrameOutlineRecord::firstEdgeShown);
}

void FrameModel::RouteFaceRecord(short point, FrameOutlineRecord* rec) {
    RouteSideFaceRecord(point, *rec);
    RouteTopBottomFaceRecord(point, *rec);
}

void FrameModel::AppendFaceRecord(short point, short list, const FrameOutlineRecord& rec) {
    MultiDimArray<FrameOutlineRecord>& table = list == 1 ? elevationOutlineRecords : planOutlineRecords;
    short* count = frame_model_detail::ElementAt(outlineRecordCounts, point, list);
    if (!count) return;
    const short n = static_cast<short>(*count + 1);
    if (n + 1 >= table.GetExtent(1))
        table.Resize(std::max<int>(pointCount + 1, table.GetExtent(0)), std::max(n + 5, 2 * table.GetExtent(1)));
    if (FrameOutlineRecord* slot = frame_model_detail::ElementAt(table, point, n)) {
        *slot = rec;
        *count = n;
    }
}

// ------------------------------------------------------------ long edges

short FrameModel::TestEdgeAgainstFaces(short list, short segment, const FrameOutlineRun& a, const FrameOutlineRun& b,
                                       short flag) const {
    const MultiDimArray<FrameOutlineRecord>& faces = list == 1 ? elevationOutlineRecords : planOutlineRecords;
    const short count = outlineRecordCounts.Get(segment, list);
    for (short i = 1; i <= count; ++i) {
        const FrameOutlineRecord& f = faces.At(segment, i);
        if (list == 1) {
            // Side faces: the edge lies behind a face that spans its levels.
            const bool up = f.z[0] < f.z[1];
            const float lo0 = up ? f.z[0] : f.z[1], hi0 = up ? f.z[1] : f.z[0];
            const float lo1 = up ? f.z[2] : f.z[3], hi1 = up ? f.z[3] : f.z[2];
            if (!(a.level >= lo0 && a.level <= hi0 && b.level >= lo1 && b.level <= hi1)) continue;
            float ys = f.y[0], ye = f.y[2];
            if (f.y[1] != f.y[0] && f.z[1] != f.z[0]) ys = f.y[0] + (a.level - f.z[0]) * (f.y[1] - f.y[0]) / (f.z[1] - f.z[0]);
            if (f.y[3] != f.y[2] && f.z[3] != f.z[2]) ye = f.y[2] + (b.level - f.z[2]) * (f.y[3] - f.y[2]) / (f.z[3] - f.z[2]);
            if (a.transverse < ys || b.transverse < ye) return 1;
            flag = 0;
        } else {
            // Top and bottom faces: the edge lies below a face that spans it
            // across.
            if (!(f.y[0] <= a.transverse && a.transverse <= f.y[1] && f.y[2] <= b.transverse && b.transverse <= f.y[3]))
                continue;
            float zs = f.z[0], ze = f.z[2];
            if (f.z[1] != f.z[0] && f.y[1] != f.y[0]) zs = f.z[0] + (a.transverse - f.y[0]) * (f.z[1] - f.z[0]) / (f.y[1] - f.y[0]);
            if (f.z[3] != f.z[2] && f.y[3] != f.y[2]) ze = f.z[2] + (b.transverse - f.y[2]) * (f.z[3] - f.z[2]) / (f.y[3] - f.y[2]);
            if (a.level < zs || b.level < ze) return 1;
            flag = 0;
        }
    }
    return flag;
}

void FrameModel::CollectSideEdges() {
    for (short s = 1; s <= pointCount - 1; ++s)
        for (short e = 1; e <= outlineLineCounts.Get(s, 1); ++e) {
            const FrameOutlineRun a = elevationOutlineLines.Get(s, e, 0), b = elevationOutlineLines.Get(s, e, 1);
            if (a.state != -1 && AcceptSideEdge(s, e, 0)) AppendLine(elevationLines, a, b);
            for (const FrameOutlineRun* p : {&a, &b}) {
                extents[2] = std::max(extents[2], p->level);
                extents[3] = std::min(extents[3], p->level);
            }
        }
}

void FrameModel::CollectTopBottomEdges() {
    for (short s = 1; s <= pointCount - 1; ++s)
        for (short e = 1; e <= outlineLineCounts.Get(s, 0); ++e) {
            const FrameOutlineRun a = planOutlineLines.Get(s, e, 0), b = planOutlineLines.Get(s, e, 1);
            if (AcceptTopBottomEdge(s, e, 0)) AppendLine(planLines, a, b);
            for (const FrameOutlineRun* p : {&a, &b}) {
                extents[0] = std::max(extents[0], p->transverse);
                extents[1] = std::min(extents[1], p->transverse);
            }
        }
}

int FrameModel::LineCount(const MultiDimArray<FrameOutlineRun>& list) const {
    if (&list == &elevationLines) return elevationLineCount;
    if (&list == &fullElevationLines) return fullElevationLineCount;
    if (&list == &planLines) return planLineCount;
    return 0;
}

void FrameModel::AppendLine(MultiDimArray<FrameOutlineRun>& list, const FrameOutlineRun& a, const FrameOutlineRun& b) {
    short* count = &list == &elevationLines       ? &elevationLineCount
                   : &list == &fullElevationLines ? &fullElevationLineCount
                   : &list == &planLines          ? &planLineCount
                                                  : nullptr;
    if (!count) return;
    const int n = *count + 1;
    if (n + 1 >= list.GetExtent(0)) list.Resize(std::max(n + 5, 2 * list.GetExtent(0)), 2);
    list.At(n, 0) = a;
    list.At(n, 1) = b;
    *count = static_cast<short>(n);
}
