// The concrete elements over the segments of the model: each member of an
// element group over every segment it reaches, the planes of a trapezoid's
// faces, and where a trapezoid lies against the faces and corners of strip
// 1's parts.
//
// A trapezoidal member keeps the twelve geometry values of a segment part
// (levels: top and bottom depth at the start, the same at the end;
// firstSides: top-left, bottom-left width at the start, the same at the
// end; secondSides: the right widths likewise). Widths are measured from
// the frame's centreline: a left width w lies at lateral -w.
#include <algorithm>
#include <cmath>

#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "model/FrameModel.h"
#include "model/FrameModelInternal.h"

namespace frame_model_segment_elements {

// Trapezoids are the even kinds from 2 to 8 that ShapeKindOf gives; the odd ones are circles. Kind
// 0, which BuildSegmentElements gives a slot with nothing in it, fails this test as well.
inline bool IsTrapezoid(short kind) { return kind == 2 || kind == 4 || kind == 6 || kind == 8; }
inline bool IsVoid(short kind) { return kind == 2 || kind == 6; }

// The twelve values are addressed by one index: 0 to 3 the depths, 4 to 7 the left widths, 8 to 11
// the right widths. Within each four, the index is face + 2 * end. ElementGeo must keep the same
// numbering, because FaceOf and EdgeAt are used with either of them.
inline float PartGeo(const FramePointProperties& p, int i) {
    return i < 4 ? p.levels[i] : i < 8 ? p.firstSides[i - 4] : p.secondSides[i - 8];
}
inline float ElementGeo(const FramePointRecord& p, int i) {
    return i < 4 ? p.levels[i] : i < 8 ? p.firstSides[i - 4] : p.secondSides[i - 8];
}

// A trapezoid's face (0 top, 1 bottom) at an end: its depth and its left
// and right widths.
struct FaceAtEnd {
    float depth, left, right;
};
template <typename R, typename G>
inline FaceAtEnd FaceOf(const R& r, G geo, int face, int end) {
    // For the bottom face at the far end (face 1, end 1) this picks indices 3, 7 and 11.
    return {geo(r, face + 2 * end), geo(r, 4 + face + 2 * end), geo(r, 8 + face + 2 * end)};
}

// The lateral coordinate of a trapezoid's left (right = false: -width) or
// right edge at depth z, along the line from its top corner to its bottom
// corner at an end.
template <typename R, typename G>
inline float EdgeAt(const R& r, G geo, bool right, int end, float z) {
    const int w = right ? 8 : 4;
    const float top = geo(r, 2 * end), bottom = geo(r, 1 + 2 * end);
    // The sign turns a width into a lateral coordinate before interpolating, so results for left
    // and right edges share one axis. A left edge 10 wide at depth 0 and 6 wide at depth 20 lies
    // at -8 at depth 10.
    const float s = right ? 1.0f : -1.0f;
    return LinearInterpolate(s * geo(r, w + 2 * end), top, s * geo(r, w + 1 + 2 * end), bottom, z);
}

}  // namespace frame_model_segment_elements

namespace sel = frame_model_segment_elements;

// Adds up the members, not the elements: three elements with 4, 1 and -1 in their groups give 5,
// as a negative count is taken as zero.
int FrameModel::ElementMemberTotal() const {
    const InElementsDataSet* el = GetInputs().elements;
    if (!el) return 0;
    int total = 0;
    for (int g = 0; g <= 2; ++g)
        for (int j = 1; j <= el->GetElementCount(g); ++j)
            total += std::max<int>(el->elementRecords.Get(g, j).numberInGroup, 0);
    return total;
}

// ------------------------------------------------------------ members over a segment

void FrameModel::BuildSegmentElements(float x1, float x2, short group, short element, short point, short firstSlot) {
    // Writes the members of one element into slots firstSlot + 1 up to firstSlot + numberInGroup
    // of the segment, so firstSlot is the slot just before the first one used. The section is
    // worked out once for each end, and every member is then a sideways shift of it.
    const InElementsDataSet* el = GetInputs().elements;
    if (!el) return;
    const ElementRecord row = el->elementRecords.Get(group, element);
    const short kind = ShapeKindOf(static_cast<unsigned>(row.flags));
    const bool trapezoid = sel::IsTrapezoid(kind);
    // The nine values of the element's section at x: at a strip-1 point its
    // group on the segment's side, else interpolated between the points
    // around it.
    short i = 0;
    const HeldStrip* held = HeldStripOf(1);
    const InSpansDataSet* spans = Spans();
    // The index i is captured by reference and outlives the call: the lookup for x2 starts with
    // what the lookup for x1 left behind. The two ends are therefore evaluated in that order, and
    // i must not be reset between them.
    auto values = [&](float x, bool start, float v[9]) {
        i = SegmentStripPoint(1, x, i, held, spans);
        FrameSectionRecord r;
        FillElementSectionRecord(i, group, element, &r);
        // The order is local to this method: 3 and 4 are the top and bottom depth, 5 to 8 top
        // left, top right, bottom left, bottom right. GetNine in the shapes file puts the bottom
        // values first, so the indices cannot be carried over from there.
        const auto nine = [](const FrameSectionRecord::Group& g, float out[9]) {
            out[0] = g.circleDepth, out[1] = g.circleDiameter, out[2] = g.circleOffset, out[3] = g.topDepth,
            out[4] = g.bottomDepth, out[5] = g.topLeft, out[6] = g.topRight, out[7] = g.bottomLeft,
            out[8] = g.bottomRight;
        };
        const float from = ListedStripLocation(held, spans, 1, i);
        // At a point the section may step. The segment's start takes the group after the point and
        // its end the group before it, so a step never leaks into the neighbouring segment.
        if (std::fabs(static_cast<double>(x) - from) <= 0.01) {
            nine(start ? r.after : r.before, v);
            return;
        }
        // Between two points the section runs from what holds just after the earlier one to what
        // holds just before the later one; steps at either point stay out of it.
        float a[9], b[9];
        nine(r.after, a);
        ++i;
        FrameSectionRecord next;
        FillElementSectionRecord(i, group, element, &next);
        nine(next.before, b);
        const float to = ListedStripLocation(held, spans, 1, i);
        // With points at 100 and 200, x = 125 gives t = 0.25. Two points at the same place would
        // divide by zero, so there the later point's values are taken whole.
        const float t = to - from == 0.0f ? 1.0f : (x - from) / (to - from);
        for (int k = 0; k < 9; ++k) v[k] = a[k] + (b[k] - a[k]) * t;
    };
    const int members = row.numberInGroup;
    if (members < 1) return;
    // The section at both ends is the same for every member of the group:
    // each member takes it shifted to its own place.
    float ends[2][9];
    for (int end = 0; end < 2; ++end) values(end == 0 ? x1 : x2, end == 0, ends[end]);
    const float length = GetPointLocation(point + 1) - GetPointLocation(point);
    for (int m = 1; m <= members; ++m) {
        // A missing slot ends the whole loop, and the members after it are not written either.
        FramePointRecord* rec = frame_model_detail::ElementAt(pointRecords, point, firstSlot + m);
        if (!rec) return;
        rec->linkElement = element;
        rec->groupNumber = static_cast<short>(m);
        // Members are spread evenly from the left to the right group width: four members between
        // -30 and 30 stand at -30, -10, 10 and 30. A single member stands at the left value, which
        // also keeps members - 1 from being a zero divisor.
        const float offset = members < 2 ? row.groupWidthLeft
                                         : row.groupWidthLeft + (row.groupWidthRight - row.groupWidthLeft) /
                                                                    static_cast<float>(members - 1) *
                                                                    static_cast<float>(m - 1);
        for (int end = 0; end < 2; ++end) {
            const float* v = ends[end];
            if (trapezoid) {
                rec->levels[2 * end] = v[3];
                rec->levels[2 * end + 1] = v[4];
                // The section's right widths go into firstSides with the offset added, and its
                // left widths into secondSides with the offset taken off. A positive offset thus
                // moves the member towards negative lateral values: widths 5 and 5 with offset 20
                // become 25 and -15, a body from -25 to -15. AddPartShape uses the other sense, so
                // the formulas are not interchangeable.
                rec->firstSides[2 * end] = v[6] + offset;
                rec->firstSides[2 * end + 1] = v[8] + offset;
                rec->secondSides[2 * end] = v[5] - offset;
                rec->secondSides[2 * end + 1] = v[7] - offset;
            } else {
                // A circle uses the same arrays differently: levels 0 and 1 are the centre's depth
                // at the start and end, levels 2 and 3 its sideways place, and firstSides 0 and 1
                // the radius. AddCircularElementFaceRecords relies on this layout.
                rec->levels[end] = v[0];
                rec->levels[2 + end] = v[2] + offset;
                rec->firstSides[end] = 0.5f * v[1];
            }
        }
        if (trapezoid) {
            // Only a member without thickness at both ends is dropped. One that tapers to nothing
            // at a single end is still a body and keeps its slot.
            if (rec->levels[1] - rec->levels[0] <= 0.01f && rec->levels[3] - rec->levels[2] <= 0.01f) {
                rec->kind = 0;
                continue;
            }
            rec->kind = kind;
            // The call gets nothing but the point and the slot, so the levels, widths and kind
            // have to be stored in the record before it.
            if (surveyFaces) {
                short slot = static_cast<short>(firstSlot + m);
                BuildPointRecordFaces(&point, &slot);
            }
            continue;
        }
        // As with trapezoids, a circle that shrinks to nothing at one end only is kept.
        if (rec->firstSides[0] <= 0.01f && rec->firstSides[1] <= 0.01f) {
            rec->kind = 0;
            continue;
        }
        rec->kind = kind;
        // For a circle, planes[0].normal holds no normal but the change per unit length of the
        // centre's depth, its sideways place and the radius. A radius going from 10 to 12 over a
        // length of 100 gives 0.02. In a segment of zero length these values stay as they were.
        if (length != 0.0f) {
            rec->planes[0].normal[0] = (rec->levels[1] - rec->levels[0]) / length;
            rec->planes[0].normal[1] = (rec->levels[3] - rec->levels[2]) / length;
            rec->planes[0].normal[2] = (rec->firstSides[1] - rec->firstSides[0]) / length;
        }
    }
}

void FrameModel::FitSegmentElementFace(const float c[4][3], short face, short point, short slot) {
    FramePointRecord* rec = frame_model_detail::ElementAt(pointRecords, point, slot);
    if (!rec || face < 0 || face > 3) return;
    float n[3], d;
    // The fit writes to locals first, so a face whose four corners do not give a plane leaves no
    // half-written plane in the record.
    if (frame_model_detail::FitFacePlane(c, n, &d)) {
        for (int k = 0; k < 3; ++k) rec->planes[face].normal[k] = n[k];
        rec->planes[face].constant = d;
        rec->planes[face].flag = 0;
    } else if (point < pointCount - 1) {
        MarkSegmentElementFaceWarped(face, point, slot);
    }
}

// ------------------------------------------------------------ contacts with the strip parts

void FrameModel::LinkElementsToStripParts() {
    using sel::ElementGeo;
    using sel::PartGeo;
    // Fills sideLink and cornerLink of each trapezoid in each segment: top and bottom here, the
    // sides through LinkElementSide. Links are indexed by the part's side (0 top, 1 bottom, 2
    // left, 3 right), not the element's. They are only set, not cleared, so records must arrive
    // with -1 in them for an untouched face to read as exposed.
    const short firstPart = firstLayer.Get(1), lastPart = lastLayer.Get(1);
    if (segmentElementCount <= 0 || firstPart < 0) return;
    for (short s = 1; s <= pointCount - 1; ++s) {
        short k = 0, j = -1;  // no present part: nothing to link to
        for (short i = firstPart; i <= lastPart; ++i)
            if (pointProperties.Get(s, i).present) {
                // k and j end up as the first and last present parts. Parts between them may still
                // be absent, which is why the loops below test present again.
                k = i;
                break;
            }
        for (short i = lastPart; i >= firstPart; --i)
            if (pointProperties.Get(s, i).present) {
                j = i;
                break;
            }
        for (short m = 1; m <= segmentElementCount; ++m) {
            FramePointRecord* e = frame_model_detail::ElementAt(pointRecords, s, m);
            if (!e || !sel::IsTrapezoid(e->kind)) continue;
            const bool isVoid = sel::IsVoid(e->kind);
            for (short i = k; i <= j; ++i) {
                const FramePointProperties part = pointProperties.Get(s, i);
                if (!part.present) continue;
                for (int f = 0; f <= 1; ++f) {
                    // A void reaches the part's face from inside, a solid
                    // lies on it from outside.
                    const int ef = isVoid ? f : 1 - f;
                    bool touches = true;
                    for (int end = 0; end < 2 && touches; ++end) {
                        const sel::FaceAtEnd pf = sel::FaceOf(part, PartGeo, f, end);
                        const sel::FaceAtEnd xf = sel::FaceOf(*e, ElementGeo, ef, end);
                        // The element's face must be at the part's depth and may not reach past
                        // the part's widths by 0.1 or more on either side. Both ends of the
                        // segment have to pass; touching at one end alone is no contact.
                        touches = frame_model_detail::Diff(xf.depth, pf.depth) < 0.1 && xf.left < pf.left + 0.1f &&
                                  xf.right < pf.right + 0.1f;
                    }
                    if (!touches) continue;
                    // The top of the first present part and the bottom of the last one have no
                    // part across them, so a void reaching them needs no further test.
                    const bool outerFace = (f == 0 && i == k) || (f == 1 && i == j);
                    if (isVoid && !outerFace) {
                        // The void opens onto the part's face only where no
                        // part across it covers the face.
                        short n = -1;
                        // Looks for the nearest present part beyond the face, stepping over absent
                        // ones: downwards from a bottom face, upwards from a top face.
                        if (f == 1) {
                            for (short q = static_cast<short>(i + 1); q <= j; ++q)
                                if (pointProperties.Get(s, q).present) {
                                    n = q;
                                    break;
                                }
                        } else {
                            for (short q = static_cast<short>(i - 1); q >= k; --q)
                                if (pointProperties.Get(s, q).present) {
                                    n = q;
                                    break;
                                }
                        }
                        if (n >= 0) {
                            const FramePointProperties nb = pointProperties.Get(s, n);
                            bool leftOf = true, rightOf = true;
                            // The void clears the neighbour when it lies wholly on one side of it,
                            // the same side at both ends. With a neighbour 10 wide to the left,
                            // its edge is at -10; a void whose right width is -12 ends at -12, and
                            // -12 + 10 is below 0.1, so it lies left of it.
                            for (int end = 0; end < 2; ++end) {
                                const sel::FaceAtEnd facing = sel::FaceOf(nb, PartGeo, f == 1 ? 0 : 1, end);
                                const sel::FaceAtEnd xf = sel::FaceOf(*e, ElementGeo, ef, end);
                                leftOf = leftOf && xf.right + facing.left < 0.1f;
                                rightOf = rightOf && -xf.left > facing.right - 0.1f;
                            }
                            // A void that the neighbour covers even partly gets neither the face
                            // link nor the corner links for this part.
                            if (!leftOf && !rightOf) continue;
                        }
                    }
                    // Parts are visited from first to last, so if several qualify for the same
                    // face the last one stays in the link.
                    e->sideLink[f] = i;
                    // A corner: the element's edge runs along the part's
                    // edge over the part's depth at both ends.
                    for (int side = 0; side < 2; ++side) {
                        const bool right = side == 1;
                        bool along = true;
                        for (int end = 0; end < 2 && along; ++end) {
                            // The element's edge is evaluated at the part's two depths, not at its
                            // own, so a shallow element passes if the line through its edge
                            // coincides with the part's.
                            const float top = PartGeo(part, 2 * end), bottom = PartGeo(part, 1 + 2 * end);
                            const float sign = right ? 1.0f : -1.0f;
                            const int w = right ? 8 : 4;
                            const float partTop = sign * PartGeo(part, w + 2 * end);
                            const float partBottom = sign * PartGeo(part, w + 1 + 2 * end);
                            along = frame_model_detail::Diff(sel::EdgeAt(*e, ElementGeo, right, end, top), partTop) < 0.1 &&
                                    frame_model_detail::Diff(sel::EdgeAt(*e, ElementGeo, right, end, bottom), partBottom) < 0.1;
                        }
                        // Corners are numbered 0 top left, 1 bottom left, 2 top right, 3 bottom
                        // right.
                        if (along) e->cornerLink[(right ? 2 : 0) + f] = i;
                    }
                }
            }
            for (short side = 2; side <= 3; ++side)
                for (short i = k; i <= j; ++i) {
                    const FramePointProperties part = pointProperties.Get(s, i);
                    if (!part.present) continue;
                    // A cheap choice of candidate parts by the depth of the element's top; one end
                    // within the part's depth is enough here, because LinkElementSide makes the
                    // exact test at both ends.
                    auto within = [&](int end) {
                        const float top = e->levels[2 * end];
                        return PartGeo(part, 2 * end) - 0.01f < top && top < PartGeo(part, 1 + 2 * end) + 0.01f;
                    };
                    if (within(0) || within(1)) LinkElementSide(s, m, side, i, j);
                }
        }
    }
}

void FrameModel::LinkElementSide(short segment, short element, short side, short part, short) {
    using sel::ElementGeo;
    using sel::PartGeo;
    FramePointRecord* e = frame_model_detail::ElementAt(pointRecords, segment, element);
    if (!e || (side != 2 && side != 3)) return;
    const FramePointProperties p = pointProperties.Get(segment, part);
    // A void's own side lies on the part's side from inside; a solid's
    // opposite side lies on it from outside.
    const bool partRight = side == 3;
    // For side 3, the part's right, a void is tested with its right edge and a solid with its left
    // edge, since the solid stands outside and faces back towards the part.
    const bool elementRight = sel::IsVoid(e->kind) ? partRight : !partRight;
    bool onFace = true, topCorner = true, bottomCorner = true;
    for (int end = 0; end < 2 && onFace; ++end) {
        const float top = e->levels[2 * end], bottom = e->levels[1 + 2 * end];
        // The element's side corners lie on the line of the part's side.
        const float partAtTop = sel::EdgeAt(p, PartGeo, partRight, end, top);
        const float partAtBottom = sel::EdgeAt(p, PartGeo, partRight, end, bottom);
        const int w = elementRight ? 8 : 4;
        const float sign = elementRight ? 1.0f : -1.0f;
        const float ownTop = sign * ElementGeo(*e, w + 2 * end), ownBottom = sign * ElementGeo(*e, w + 1 + 2 * end);
        // Lying on the part's side line is not enough: the element must also stay within the
        // part's depth to 0.01, so one that runs on into the next part is not linked to this one.
        onFace = frame_model_detail::Diff(ownTop, partAtTop) < 0.1 && frame_model_detail::Diff(ownBottom, partAtBottom) < 0.1 &&
                 top > PartGeo(p, 2 * end) - 0.01f && bottom < PartGeo(p, 1 + 2 * end) + 0.01f;
        // A corner counts only if it is met at both ends. When the loop stops early these flags
        // cover one end only, which does no harm as they are read only after onFace has held
        // throughout.
        topCorner = topCorner && frame_model_detail::Diff(top, PartGeo(p, 2 * end)) < 0.1;
        bottomCorner = bottomCorner && frame_model_detail::Diff(bottom, PartGeo(p, 1 + 2 * end)) < 0.1;
    }
    if (!onFace) return;
    e->sideLink[side] = part;
    // The corner index follows the part's side, like the side link. A solid standing against the
    // part's right side and level with its top sets sideLink[3] and cornerLink[2], although its
    // own left edge makes the contact.
    const int c = partRight ? 2 : 0;
    if (topCorner) e->cornerLink[c] = part;
    if (bottomCorner) e->cornerLink[c + 1] = part;
}

int FrameModel::IsElementFaceExposed(short point, short element, short face) const {
    const FramePointRecord e = pointRecords.Get(point, element);
    if (!sel::IsTrapezoid(e.kind) || face < 0 || face > 3) return 0;
    // For a void the element's face and the linked part side have the same number, so the link can
    // be read directly.
    if (sel::IsVoid(e.kind)) return e.sideLink[face] == -1 ? 1 : 0;
    // A solid touches a part with the face opposite to the part's side. One lying on a part's top
    // has sideLink[0] set, and it is its bottom, face 1, that is covered: kOpposite[1] is 0.
    static constexpr int kOpposite[4] = {1, 0, 3, 2};
    return e.sideLink[kOpposite[face]] == -1 ? 1 : 0;
}

// ------------------------------------------------------------ face records of elements

void FrameModel::AddElementFaceRecord(short point, short element, short side, short linkElement, short groupNumber) {
    FrameOutlineRecord rec;
    // The record is filled first and the visibility, link and group numbers are put over it. They
    // have to be in place before routing, as RouteSideFaceRecord chooses by the group number.
    FillElementFaceRecord(point, element, side, &rec);
    SetElementFaceEdgeVisibility(point, element, side, &rec);
    rec.linkElement = linkElement;
    rec.groupNumber = groupNumber;
    RouteFaceRecord(point, &rec);
}

void FrameModel::SetElementFaceEdgeVisibility(short point, short element, short side, FrameOutlineRecord* rec) const {
    rec->firstEdgeShown = rec->secondEdgeShown = 1;
    const FramePointRecord e = pointRecords.Get(point, element);
    if (e.kind != 4 && e.kind != 8) return;
    // A solid's long edge where it meets a part's corner along a side it
    // lies against is no edge of the concrete.
    auto set = [](short link) { return link >= 0; };
    const bool top = orientationFlag == 1;
    switch (side) {
        case 0:
        case 1:
            // A solid linked to a part's left side touches it with its own right face, so the
            // second, right-hand edge goes; a link to the right side hides the first. At most one
            // edge is hidden, and the left link is asked first.
            if (set(e.sideLink[2]) && set(e.cornerLink[side])) rec->secondEdgeShown = 0;
            else if (set(e.sideLink[3]) && set(e.cornerLink[2 + side])) rec->firstEdgeShown = 0;
            break;
        case 2:
        case 3: {
            const int c = side == 2 ? 0 : 2;
            // On the side faces the hidden edge is an upper or lower one, and which of the two is
            // first depends on orientationFlag. A contact with a part's top hides the solid's
            // lower edge, the second one when the flag is 1.
            if (set(e.sideLink[0]) && set(e.cornerLink[c])) (top ? rec->secondEdgeShown : rec->firstEdgeShown) = 0;
            else if (set(e.sideLink[1]) && set(e.cornerLink[c + 1])) (top ? rec->firstEdgeShown : rec->secondEdgeShown) = 0;
            break;
        }
        default:
            break;
    }
}

void FrameModel::SetFaceEdgeVisibility(short point, short part, short side, FrameOutlineRecord* rec) const {
    rec->firstEdgeShown = rec->secondEdgeShown = 1;
    const FramePointProperties p = pointProperties.Get(point, part);
    // Every element over the segment may hide an edge and none shows it again, so the order of the
    // slots does not matter.
    for (short m : ElementSlotsOver(point)) {
        const FramePointRecord& e = pointRecords.At(point, m);
        if (e.kind == 0) continue;
        // Both the side and the corner must be linked to this very part; links to other parts
        // leave its edges alone.
        auto on = [&](int s, int c) { return e.sideLink[s] == part && e.cornerLink[c] == part; };
        // The element's right face continues the part's right face.
        auto sameRight = [&]() {
            const bool solid = e.kind == 4 || e.kind == 8;
            if (!solid && e.kind != 2 && e.kind != 6) return false;
            const float a[4] = {e.planes[3].normal[0], e.planes[3].normal[1], e.planes[3].normal[2], e.planes[3].constant};
            const float b[4] = {p.planes[3].normal[0], p.planes[3].normal[1], p.planes[3].normal[2], p.planes[3].constant};
            // The four plane coefficients are compared exactly, without a tolerance. For a solid
            // the signs must agree too; for a void only the sizes count, so a plane facing the
            // other way also matches.
            for (int k = 0; k < 4; ++k)
                if (solid ? a[k] != b[k] : std::fabs(a[k]) != std::fabs(b[k])) return false;
            return true;
        };
        switch (side) {
            case 0:
            case 1:
                if (on(2, side)) rec->firstEdgeShown = 0;
                if (on(3, 2 + side) || (on(side, 2 + side) && sameRight())) rec->secondEdgeShown = 0;
                break;
            case 2:
                // The left face runs from its top edge to its bottom edge, and the right face the
                // other way round, so corner 3, the bottom one, belongs to the first edge there.
                if (on(0, 0)) rec->firstEdgeShown = 0;
                if (on(1, 1)) rec->secondEdgeShown = 0;
                break;
            case 3:
                if (on(1, 3)) rec->firstEdgeShown = 0;
                if (on(0, 2)) rec->secondEdgeShown = 0;
                break;
            default:
                break;
        }
    }
}

void FrameModel::AddCircularElementFaceRecords(short point, short element) {
    const FramePointRecord P = pointRecords.Get(point, element);
    const float x0 = GetPointLocation(point), x1 = GetPointLocation(point + 1);
    // A circle is shown by two flat strips through its axis, one upright for the side view and one
    // level for the top view. The values are read in the layout that BuildSegmentElements stores
    // for circles.
    const float d0 = P.levels[0], d1 = P.levels[1], e0 = P.levels[2], e1 = P.levels[3];
    const float r0 = P.firstSides[0], r1 = P.firstSides[1];
    FrameOutlineRecord rec;
    rec.x[0] = rec.x[1] = x0;
    rec.x[2] = rec.x[3] = x1;
    rec.firstEdgeShown = rec.secondEdgeShown = 1;
    rec.sideData[0] = P.planes[0].normal[0], rec.sideData[1] = P.planes[0].normal[1];
    rec.sideData[2] = P.planes[0].normal[2], rec.sideData[3] = P.planes[0].constant;
    rec.elementKind = static_cast<float>(P.kind);
    rec.isElementFace = 1;
    rec.linkElement = P.linkElement;
    rec.groupNumber = P.groupNumber;
    rec.elementSlot = element;
    // Along the circle's top and bottom, at its centre's lateral place.
    FrameOutlineRecord side = rec;
    side.faceSide = 2;
    const float y[4] = {-e0, -e0, -e1, -e1};
    // Heights are negative depths: a centre at depth 20 with radius 5 gives -15 for the upper
    // corner and -25 for the lower.
    const float z[4] = {r0 - d0, -d0 - r0, r1 - d1, -d1 - r1};
    std::copy(y, y + 4, side.y);
    std::copy(z, z + 4, side.z);
    RouteSideFaceRecord(point, side);
    // Across its width at its centre's level.
    FrameOutlineRecord top = rec;
    top.faceSide = 0;
    const float ty[4] = {-e0 - r0, -e0 + r0, -e1 - r1, -e1 + r1};
    const float tz[4] = {-d0, -d0, -d1, -d1};
    std::copy(ty, ty + 4, top.y);
    std::copy(tz, tz + 4, top.z);
    RouteTopBottomFaceRecord(point, top);
}

void FrameModel::RouteSideFaceRecord(short point, const FrameOutlineRecord& rec) {
    const short F = rec.faceSide;
    if (!rec.isElementFace) {
        if (F == 2 || F == 3) AppendFaceRecord(point, 1, rec);
        return;
    }
    // The members of a group share depths and differ only by a sideways shift, so in the side view
    // they fall on one another and the first stands for all. The top view has no such test.
    if (rec.groupNumber != 1) return;
    const float K = rec.elementKind;
    if (K == 1.0f || K == 3.0f || K == 5.0f || K == 7.0f) {
        AppendFaceRecord(point, 1, rec);
        return;
    }
    const FramePointRecord P = pointRecords.Get(point, rec.elementSlot);
    const bool left = P.sideLink[2] != -1, right = P.sideLink[3] != -1;
    bool take = false;
    // A void linked to a part's left side is open there, so its right face is the one left to
    // show; the left link wins if both are set. With neither side linked, a top or bottom face is
    // let in too, but only if it is unlinked while the opposite face and both of that face's
    // corners are linked.
    if (K == 2.0f || K == 6.0f) {
        if (left) take = F == 3;
        else if (right) take = F == 2;
        else
            take = F == 2 || F == 3 ||
                   (F == 0 && P.sideLink[0] < 0 && P.sideLink[1] > -1 && P.cornerLink[1] > -1 && P.cornerLink[3] > -1) ||
                   (F == 1 && P.sideLink[1] < 0 && P.sideLink[0] > -1 && P.cornerLink[0] > -1 && P.cornerLink[2] > -1);
    } else if (K == 4.0f || K == 8.0f) {
        // A solid is the reverse of a void: linked to the part's left side, its right face is
        // covered and its left face stays free.
        if (left) take = F == 2;
        else if (right) take = F == 3;
        else take = F == 2 || F == 3;
    }
    if (take) AppendFaceRecord(point, 1, rec);
}

void FrameModel::RouteTopBottomFaceRecord(short point, const FrameOutlineRecord& rec) {
    const short F = rec.faceSide;
    if (!rec.isElementFace) {
        if (F == 0 || F == 1) AppendFaceRecord(point, 0, rec);
        return;
    }
    const float K = rec.elementKind;
    if (K == 1.0f || K == 3.0f || K == 5.0f || K == 7.0f) {
        AppendFaceRecord(point, 0, rec);
        return;
    }
    const FramePointRecord P = pointRecords.Get(point, rec.elementSlot);
    const bool top = P.sideLink[0] != -1, bottom = P.sideLink[1] != -1;
    bool take = false;
    // A void open at the part's top shows its bottom, while a solid lying on that top shows its
    // own top. The top link is asked first if both are set.
    if (K == 2.0f || K == 6.0f) take = top ? F == 1 : bottom ? F == 0 : (F == 0 || F == 1);
    else if (K == 4.0f || K == 8.0f) take = top ? F == 0 : bottom ? F == 1 : (F == 0 || F == 1);
    if (take) AppendFaceRecord(point, 0, rec);
}

void FrameModel::ClassifyPartLevelsOnFace(short point, short element, const FrameOutlineRecord& face, float band[2][2],
                                          short* secondCode, short* firstCode) const {
    const FramePointRecord e = pointRecords.Get(point, element);
    const bool flag = orientationFlag == 1;
    // Column 0 is the element's level on the side of the face's first edge and column 1 the one
    // towards the second edge; orientationFlag decides which of them is the top.
    for (int end = 0; end < 2; ++end) {
        const float top = -e.levels[2 * end], bottom = -e.levels[2 * end + 1];
        band[end][0] = flag ? top : bottom;
        band[end][1] = flag ? bottom : top;
    }
    constexpr float t = 0.01f;
    // The code is 0 if the level is at or beyond the face's first edge at both ends, 2 if at or
    // beyond the second edge, and 1 if it lies between them or crosses an edge. With the flag at
    // 1, a face from 0 down to -20 and an element from depth 5 to 25, the top at -5 gives 1 and
    // the bottom at -25 gives 2.
    auto code = [&](int column) -> short {
        const float a = band[0][column], b = band[1][column];
        if (flag) {
            if (a >= face.z[0] - t && b >= face.z[2] - t) return 0;
            if (a <= face.z[1] + t && b <= face.z[3] + t) return 2;
            return 1;
        }
        if (a <= face.z[0] + t && b <= face.z[2] + t) return 0;
        if (a >= face.z[1] - t && b >= face.z[3] - t) return 2;
        return 1;
    };
    *firstCode = code(0);
    *secondCode = code(1);
}
