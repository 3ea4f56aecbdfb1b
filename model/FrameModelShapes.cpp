// The cross-section at a location as shapes (the strip parts and the
// concrete elements present there), the elements' sections at a location,
// and two point lookups.
#include <cmath>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "model/FrameModel.h"
#include "model/FrameModelInternal.h"
#include "xsection/geometry/ShapeList.h"

namespace frame_model_shapes {

// A location within this of a point is at the point.
constexpr float kAtPoint = frame_model_detail::kAtPoint;

// The order only has to agree with SetNine, which writes the values back after interpolation. It
// has the bottom values before the top ones, unlike the array in BuildSegmentElements.
void GetNine(const FrameSectionRecord::Group& g, float v[9]) {
    v[0] = g.circleDepth, v[1] = g.circleDiameter, v[2] = g.circleOffset, v[3] = g.bottomDepth, v[4] = g.topDepth,
    v[5] = g.bottomLeft, v[6] = g.bottomRight, v[7] = g.topLeft, v[8] = g.topRight;
}
void SetNine(FrameSectionRecord::Group& g, const float v[9]) {
    g.circleDepth = v[0], g.circleDiameter = v[1], g.circleOffset = v[2], g.bottomDepth = v[3], g.topDepth = v[4],
    g.bottomLeft = v[5], g.bottomRight = v[6], g.topLeft = v[7], g.topRight = v[8];
}

// The bottom depth comes from the piece's level and the top depth from value4; value1 to value3
// describe the circle.
void FromPiece(const FrameSectionPiece& p, FrameSectionRecord::Group& g) {
    g.circleDepth = p.value1;
    g.circleDiameter = p.value2;
    g.circleOffset = p.value3;
    g.topDepth = p.value4;
    g.bottomDepth = p.level;
    g.topLeft = p.topLeft;
    g.topRight = p.topRight;
    g.bottomLeft = p.bottomLeft;
    g.bottomRight = p.bottomRight;
}

// The solid argument of a shape of the given kind: 1 solid, 0 void, 2 for
// the kinds that stand for parts not counted as section parts.
int SolidCode(short kind) {
    // Kinds from 9 up are tested first, so their void and circle variants also give 2.
    if (kind >= 9) return 2;
    return (kind == 3 || kind == 4 || kind == 7 || kind == 8) ? 1 : 0;
}

// The recorded calls: a tag, the solid argument and the call's values.
constexpr float kTrapezoidCall = 1.0f;  // six values, as AddTrapezoid takes them
constexpr float kCircleCall = 2.0f;     // three values, as AddCircle takes them

// A trapezoid of the section: top depth t, bottom depth b and the widths
// from the centreline, shifted across by y.
void AddPartShape(std::vector<float>& calls, int solid, const FrameSectionRecord::Group& g, float y) {
    const float tl = g.topLeft, tr = g.topRight, bl = g.bottomLeft, br = g.bottomRight;
    // Written as a negated test so that a value that is not a number drops the shape too. A
    // section that narrows to zero width at its top or bottom is also left out.
    if (!(tl + tr > 0.0f && bl + br > 0.0f && g.bottomDepth - g.topDepth > 0.0f)) return;
    // Widths of 10 and 10 at the top, 6 and 6 at the bottom, depths 0 to 20 and no shift give 20,
    // 12, -4, 20, -10, 0. The third value is how far the bottom left corner lies outside the top
    // left one.
    calls.insert(calls.end(), {kTrapezoidCall, static_cast<float>(solid), tl + tr, bl + br, bl - tl,
                               g.bottomDepth - g.topDepth, -tl + y, g.topDepth});
}

}  // namespace frame_model_shapes

short FrameModel::ShapeKindOf(unsigned flags) {
    // The 8 flag wins over the 2 flag, then 1 takes off two for a void and 4 takes off one for a
    // circle. Flags 0 give 4, a solid trapezoid; 5 gives 4 - 2 - 1 = 1, a round void; 3 gives 8 -
    // 2 = 6.
    short kind = (flags & 8u) ? 12 : (flags & 2u) ? 8 : 4;
    if (flags & 1u) kind = static_cast<short>(kind - 2);
    if (flags & 4u) kind = static_cast<short>(kind - 1);
    return kind;
}

void FrameModel::GetShapeKind(const unsigned* flags, short* kind) { *kind = ShapeKindOf(*flags); }

void FrameModel::FillElementSectionRecord(short point, short group, short element, FrameSectionRecord* out) {
    InElementsDataSet* el = GetInputs().elements;
    // The stored sections number the elements through all groups in turn. With 3 elements in group
    // 0 and 2 in group 1, the first of group 2 has index 6.
    int index = element;
    if (el) {
        if (group >= 1) index += el->GetElementCount(0);
        if (group >= 2) index += el->GetElementCount(1);
    }
    frame_model_shapes::FromPiece(elementSections.Get(point, index, 0), out->before);
    frame_model_shapes::FromPiece(elementSections.Get(point, index, 1), out->after);
}

void FrameModel::GetElementSectionAt(float x, short strip, short* point, short group, short* element,
                                     FrameSectionRecord* out) {
    const short p = *point;
    const float at = HeldStripLocation(strip, p);
    FillElementSectionRecord(p, group, *element, out);
    // At the point itself the record keeps its separate before and after groups, so a step there
    // survives. The last point is used as it is, having no next one to interpolate towards.
    if (std::fabs(at - x) <= frame_model_shapes::kAtPoint || p >= stripPointCount.Get(strip)) return;
    float a[9], b[9];
    // The after group must be copied out before the next call, because that call fills the same
    // record again.
    frame_model_shapes::GetNine(out->after, a);
    FillElementSectionRecord(static_cast<short>(p + 1), group, *element, out);
    frame_model_shapes::GetNine(out->before, b);
    *point = p;
    const float next = HeldStripLocation(strip, p + 1);
    const float t = next - at == 0.0f ? 1.0f : (x - at) / (next - at);
    float v[9];
    for (int i = 0; i < 9; ++i) v[i] = a[i] + (b[i] - a[i]) * t;
    // Between points there is no step, so both groups get the same values and a caller may read
    // either.
    frame_model_shapes::SetNine(out->before, v);
    frame_model_shapes::SetNine(out->after, v);
}

void FrameModel::BuildSectionShapesAt(short point, float x, int side, CShapeList* list, short skipGroup,
                                      short skipElement) {
    std::vector<float> calls;
    RecordSectionShapesAt(point, x, side, &calls, skipGroup, skipElement);
    PlaySectionShapes(calls, list);
}

void FrameModel::PlaySectionShapes(const std::vector<float>& calls, CShapeList* list) {
    using namespace frame_model_shapes;
    // Each call takes a tag, the solid argument and its values: 8 floats for a trapezoid, 5 for a
    // circle. An unknown tag or a record cut short ends the replay, since the start of the next
    // one could not be found.
    for (size_t i = 0; i + 1 < calls.size();) {
        const int solid = static_cast<int>(calls[i + 1]);
        const float* v = calls.data() + i + 2;
        if (calls[i] == kTrapezoidCall && i + 8 <= calls.size()) {
            list->AddTrapezoid(solid, v[0], v[1], v[2], v[3], v[4], v[5]);
            i += 8;
        } else if (calls[i] == kCircleCall && i + 5 <= calls.size()) {
            list->AddCircle(solid, v[0], v[1], v[2]);
            i += 5;
        } else {
            break;
        }
    }
}

void FrameModel::RecordSectionShapesAt(short point, float x, int side, std::vector<float>* calls, short skipGroup,
                                       short skipElement) {
    using namespace frame_model_shapes;
    if (side != 1 && side != 2) return;
    const Inputs in = GetInputs();
    if (!in.layers) return;
    // The strip parts; parts 3 and 4 share one band, drawn with part 3's
    // widths.
    const short first = firstLayer.Get(1), last = lastLayer.Get(1);
    // The test on k ends the loop at once when there is no first part and the layer number is
    // negative.
    for (short k = first; k <= last && k >= 0; ++k) {
        if (k == 4) continue;
        FrameSectionRecord r;
        // GetSectionAt takes the point and the part by pointer, so it gets copies and the loop's
        // own values stay put.
        short p = point, part = k;
        GetSectionAt(x, 1, &p, &part, &r);
        const short kind = ShapeKindOf(static_cast<unsigned>(in.layers->layerReserved.Get(1, k)));
        AddPartShape(*calls, SolidCode(kind), side == 1 ? r.after : r.before, 0.0f);
    }
    if (!in.elements || !in.spans) return;
    const InSpansDataSet& sp = *in.spans;
    InElementsDataSet& el = *in.elements;
    for (short g = 0; g <= 2; ++g) {
        const int count = el.GetElementCount(g);
        for (short i = 1; i <= count; ++i) {
            // A skipElement of -1 leaves out the whole skipGroup, any other value just that one
            // element.
            if (g == skipGroup && (i == skipElement || skipElement == -1)) continue;
            const ElementRecord e = el.elementRecords.Get(g, i);
            const float start = sp.spanPosition.Get(e.leftReferenceColumn, 1) + e.leftDistance;
            const float end = sp.spanPosition.Get(e.rightReferenceColumn, 1) + e.rightDistance;
            // Side 1 looks just after x and side 2 just before it. An element from 100 to 200 is
            // present at x = 100 for side 1 only and at x = 200 for side 2 only.
            const bool present = side == 1 ? (start - 0.01f < x && x < end - 0.01f)
                                           : (start + 0.01f < x && x < end + 0.01f);
            if (!present) continue;
            const short kind = ShapeKindOf(static_cast<unsigned>(e.flags));
            FrameSectionRecord r;
            short p = point, element = i;
            GetElementSectionAt(x, 1, &p, g, &element, &r);
            const FrameSectionRecord::Group& s = side == 1 ? r.after : r.before;
            const int n = e.numberInGroup;
            for (int j = 1; j <= n; ++j) {
                const float y = n < 2 ? e.groupWidthLeft
                                      : e.groupWidthLeft + (e.groupWidthRight - e.groupWidthLeft) *
                                                               static_cast<float>(j - 1) / static_cast<float>(n - 1);
                // Circular elements belong to group 1, trapezoidal ones to
                // groups 0 and 2.
                if ((kind == 1 || kind == 3) && g == 1) {
                    // The call takes the radius and then the left and top limits of the circle. A
                    // diameter of 10 at y = 20, offset 0 and depth 15 gives 5, 15, 10.
                    const float d = s.circleDiameter;
                    if (d / 2.0f > 0.0f)
                        calls->insert(calls->end(), {kCircleCall, static_cast<float>(SolidCode(kind)), d / 2.0f,
                                                     y - d / 2.0f + s.circleOffset, s.circleDepth - d / 2.0f});
                } else if ((kind == 2 || kind == 4) && g != 1) {
                    AddPartShape(*calls, SolidCode(kind), s, y);
                }
            }
        }
    }
}

// ------------------------------------------------------------ lookups

void FrameModel::FindGlobalPointAt(short* index, float x) const {
    // The index is left untouched with fewer than two points, and also when x lies beyond the last
    // point, so the caller has to set it beforehand.
    if (pointCount <= 1) return;
    // The spans are looked up once for the whole walk.
    const InSpansDataSet* spans = Spans();
    for (int i = 2; i <= pointCount; ++i) {
        const float at = GlobalLocation(spans, i);
        // Nearness is tested before order, so a location a hair short of a point counts as that
        // point. With points at 0, 100 and 200, x = 99.995 gives 2 and x = 50 gives 1.
        if (std::fabs(x - at) < 0.01f) {
            *index = static_cast<short>(i);
            return;
        }
        if (x < at) {
            *index = static_cast<short>(i - 1);
            return;
        }
    }
}

short FrameModel::FindStripPointNear(float strip, float x) const {
    const int s = static_cast<int>(strip);
    const int count = stripPointCount.Get(s);
    const InSpansDataSet* spans = Spans();
    const HeldStrip* listed = HeldStripOf(s);
    for (int i = 1; i < count; ++i) {
        const float at = ListedStripLocation(listed, spans, s, i);
        // The first point less than 2 away wins, even if a later one is nearer: with points at 0
        // and 3, x = 1.8 gives point 1.
        if (at - 2.0f < x && x < at + 2.0f) return static_cast<short>(i);
    }
    // The last point is also the answer when no point is near, so this result alone does not show
    // that x is close to it.
    return static_cast<short>(count);
}
