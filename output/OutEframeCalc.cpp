// The frame properties calculated from the frame's input: the concrete
// moduli and widths, the support widths c1 and c2, the integration segments
// of the spanning members, the torsional members at every support and the
// column members above and below the floor. Lengths in mm, moduli in MPa,
// stiffnesses in N mm per radian.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/EngineeringFormulas.h"
#include "input/geometry/FrameCodeValues.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "model/FrameModel.h"
#include "model/GrossSectionProps.h"
#include "output/OutEframe.h"

namespace eframecalc {

constexpr int kMsgNegativeWidth = 14990;
constexpr int kMsgColumnStiffness = 14994;
constexpr float kPi = 3.14159265358979f;

struct Inputs {
    InGeneralDataSet* general = nullptr;
    InSpansDataSet* spans = nullptr;
    InColumnsDataSet* columns = nullptr;
    InDropsDataSet* drops = nullptr;
    InTransBeamsDataSet* trans = nullptr;
    InLayersDataSet* layers = nullptr;
};

// A dynamic_cast gives null when the data set is absent or of another type, so callers test the
// pointers they need. General, spans and columns end a method early when missing; drops,
// transverse beams and layers are optional and are replaced by zero or -1 defaults.
Inputs Read(OutEframe& item) {
    Inputs in;
    in.general = dynamic_cast<InGeneralDataSet*>(item.GetDataSet(0, 0));
    in.spans = dynamic_cast<InSpansDataSet*>(item.GetDataSet(1, 0));
    in.columns = dynamic_cast<InColumnsDataSet*>(item.GetDataSet(2, 0));
    in.drops = dynamic_cast<InDropsDataSet*>(item.GetDataSet(4, 0));
    in.trans = dynamic_cast<InTransBeamsDataSet*>(item.GetDataSet(5, 0));
    in.layers = dynamic_cast<InLayersDataSet*>(item.GetDataSet(6, 0));
    return in;
}

// "One way - Nominal Width": one design strip on the slab design width.
bool NominalWidth(const InGeneralDataSet& g) { return std::abs(static_cast<int>(g.numOfStrips)) == 1 && g.stripTypeIdx == 0; }

// One section query: the strip's (strip query) or the whole width's.
struct Probe {
    int result = 0;
    short point = -1;
    float top = 0.0f, bottom = 0.0f;
    GrossSectionProps props;
};

// Callers pass side 1 at the start of a stretch and side 2 at its end, so that at a step in the
// section the values belong to the stretch itself. withProperties is 1 where area, centroid,
// second moment or part index are read, and 0 where the levels and the section parts are enough.
Probe Query(FrameModel& m, bool stripQuery, short strip, float x, int side, short span, int withProperties) {
    Probe p;
    if (stripQuery) {
        short s = strip;
        p.result = m.GetStripSectionProperties(x, &s, side, &p.point, &p.bottom, &p.top, withProperties, 0, &p.props,
                                               span, 0);
    } else {
        p.result = m.GetFullSectionProperties(x, side, &p.point, &p.bottom, &p.top, withProperties, 0, &p.props, span);
    }
    return p;
}

float RowStart(const InSpansDataSet& s, int row) { return s.spanPosition.Get(row, 1); }
float RowEnd(const InSpansDataSet& s, int row) { return s.spanPosition.Get(row, 2); }
float FrameEnd(const InSpansDataSet& s) { return RowEnd(s, s.GetLastMember()); }

}  // namespace eframecalc

float CalcTributaryWidthFactor(short numOfStrips, short designWidthMode, short memberType, short panelType,
                               float wLeft, float wRight, float l2) {
    // One strip either way of the frame; an edge panel (type 1) takes the
    // whole of both widths, an interior one half of them.
    const short strips = static_cast<short>(std::abs(static_cast<int>(numOfStrips)));
    return SpanLengthRatio(strips, designWidthMode, memberType, panelType == 1 ? 1 : 0, wLeft, wRight, l2);
}

void OutEframe::SizeArrays() {
    using namespace eframecalc;
    Inputs in = Read(*this);
    const int n = in.spans ? in.spans->numOfSpans : 0;
    // Row and support numbers index the arrays directly. Three spans give rows 0 to 4, with 0 and
    // 4 for the cantilevers, and supports 1 to 4. A second extent of 3 leaves index 0 unused, and
    // 17 gives room for segments 1 to 16 before CalcStretchSegments has to enlarge the arrays.
    const int rows = n + 2;
    columnLength.Create(0.0f, rows, 3);
    columnArea.Create(0.0f, rows, 3);
    columnStiffness.Create(0.0f, rows, 4);
    columnInertia.Create(0.0f, rows, 3);
    segmentInertia.Create(0.0f, rows, 17);
    segmentLength.Create(0.0f, rows, 17);
    segmentArea.Create(0.0f, rows, 17);
    segmentCount.Create(0, rows);
    torsionalConstant.Create(0.0f, rows);
    supportTransverseWidth.Create(0.0f, rows);
    columnStiffnessShare.Create(0.0f, rows, 3);
    supportParallelWidth.Create(0.0f, rows);
    columnGrossInertia.Create(0.0f, 3);
    torsionalStiffness.Create(0.0f, rows);
    panelWidthAtEnds.Create(0.0f, rows, 3);
    frameWidthAtEnds.Create(0.0f, rows, 3);
    dropPanelSize.Create(0.0f, rows, 3);
}

void OutEframe::SetUpWidthsAndModuli() {
    using namespace eframecalc;
    Inputs in = Read(*this);
    if (!in.general || !in.spans) return;
    framecode::ConcreteGrade grade;
    // The modulus is assigned only when the grade is read; otherwise the member keeps the value it
    // had before the call.
    if (framecode::ReadConcreteGradeOrDefault(in.general->GetItemList(), in.general->spanConcrete, grade))
        slabModulus = grade.meanModulus;
    if (framecode::ReadConcreteGradeOrDefault(in.general->GetItemList(), in.general->columnConcrete, grade))
        columnModulus = grade.meanModulus;
    const InSpansDataSet& s = *in.spans;
    const int n = s.numOfSpans, last = s.numOfSupports;
    const bool nominal = NominalWidth(*in.general);
    for (int row = 0; row <= last; ++row) {
        float left = s.panelWidth.Get(row, 1), right = s.panelWidth.Get(row, 2);
        float design = s.slabDesignWidth.Get(row);
        // An end row without a cantilever borrows the widths of the adjoining span. The entries
        // must be filled, because the column calculation at support 1 reads row 0 and the one at
        // the last support reads the last row.
        if (row == 0 && !s.leftCantilever) {
            left = right = s.panelWidth.Get(1, 1);
            design = s.slabDesignWidth.Get(1);
        } else if (row == last && !s.rightCantilever) {
            left = right = s.panelWidth.Get(n, 2);
            design = s.slabDesignWidth.Get(n);
        }
        panelWidthAtEnds.At(row, 1) = left;
        panelWidthAtEnds.At(row, 2) = right;
        // In nominal width mode the design width replaces the panel width here, and only the
        // tributary factor of the columns uses it. With 1000 on both sides of a support and a
        // transverse spacing of 5000, an External panel gives 2000 / 5000 = 0.4 and an Internal
        // one 0.2.
        frameWidthAtEnds.At(row, 1) = nominal ? design : left;
        frameWidthAtEnds.At(row, 2) = nominal ? design : right;
    }
    for (int c = 1; c <= last; ++c) {
        dropPanelSize.At(c, 1) = in.drops ? in.drops->widthTop.Get(c, 1) + in.drops->widthTop.Get(c, 2) : 0.0f;
        dropPanelSize.At(c, 2) = in.drops ? in.drops->widthBottom.Get(c, 1) + in.drops->widthBottom.Get(c, 2) : 0.0f;
    }
}

void OutEframe::SetUpSupportWidths() {
    using namespace eframecalc;
    Inputs in = Read(*this);
    if (!in.spans || !in.columns) return;
    const InColumnsDataSet& col = *in.columns;
    for (int c = 1; c <= in.spans->numOfSupports; ++c) {
        float c1 = 0.0f, c2 = 0.0f;
        // The columns above and below are compared dimension by dimension, so c1 and c2 may come
        // from different columns. With 400 along by 300 across above and a circle of 500 below,
        // the circle's missing width is replaced by its diameter and both results are 500.
        for (int k = 1; k <= 2; ++k) {
            const float along = col.parallelDimension.Get(c, k);
            if (!(along > 0.0f)) continue;  // no column on this side
            c1 = std::max(c1, along);
            const float across = col.columnWidth.Get(c, k);
            c2 = std::max(c2, across > 0.0f ? across : along);  // a circle's diameter
        }
        supportParallelWidth.At(c) = c1;
        supportTransverseWidth.At(c) = c2;
    }
}

// ------------------------------------------------------------ span segments

void OutEframe::CalcSpanSegments(short strip) {
    using namespace eframecalc;
    // Needs supportTransverseWidth from SetUpSupportWidths, since segments inside a column zone
    // are adjusted with c2. A row is cut at the model's points, then at the support faces, and
    // CalcStretchSegments divides what remains.
    Inputs in = Read(*this);
    if (!in.general || !in.spans || !in.columns || !model) return;
    const InSpansDataSet& s = *in.spans;
    const InColumnsDataSet& col = *in.columns;
    const bool stripQuery = NominalWidth(*in.general);
    const int supports = s.numOfSupports;
    const int pointCount = model->GetPointCount();
    for (int row = 0; row <= s.numOfSpans + 1; ++row) {
        // Cantilever rows that do not exist are skipped and keep the segment count of 0 set by
        // SizeArrays. A negative length is skipped too; it is added to the neighbouring span
        // further down.
        if (s.spanLength.Get(row) < 0.0001f) continue;
        const float start = RowStart(s, row), end = RowEnd(s, row);
        float leftFace = 0.0f, rightFace = 0.0f;
        // Row r lies between supports r and r + 1. The face is the furthest reach of the column
        // above or of the column below with its capital: 400 wide columns and a capital of 300 put
        // it max(200, 200 + 300) = 500 from the support line. Row 0 has no support at its left and
        // the last row none at its right; that face stays 0 and is not used, as later tests repeat
        // these row conditions.
        if (row >= 1)
            leftFace = start + std::max(col.parallelDimension.Get(row, 1) / 2.0f,
                                        col.parallelDimension.Get(row, 2) / 2.0f + col.capitalDepth.Get(row));
        if (row < supports)
            rightFace = end - std::max(col.parallelDimension.Get(row + 1, 1) / 2.0f,
                                       col.parallelDimension.Get(row + 1, 2) / 2.0f + col.capitalDepth.Get(row + 1));
        int count = 0;
        // Every interval between consecutive cut points that overlaps the row.
        for (int p = 1; p < pointCount; ++p) {
            float xA = model->GetPointLocation(p), xB = model->GetPointLocation(p + 1);
            if (!(xB > start + 0.001f) || !(xA < end - 0.001f)) continue;
            // The section is read at the cut points themselves, before they are clipped to the
            // row, and the two results serve only to decide whether the section varies over the
            // interval.
            const Probe a = Query(*model, stripQuery, strip, xA, 1, static_cast<short>(row), 1);
            const Probe b = Query(*model, stripQuery, strip, xB, 2, static_cast<short>(row), 1);
            xA = std::max(xA, start);
            xB = std::min(xB, end);
            float xCur = xA;
            // Each pass handles the part up to the next support face and moves xCur to its end. An
            // interval from 0 to 6000 with faces at 500 and 5500 is treated as 0 to 500, 500 to
            // 5500 and 5500 to 6000, so no segment straddles a face.
            for (int guard = 0; std::fabs(xCur - xB) >= 0.001f && guard < 16; ++guard) {
                float xEnd = xB;
                if (row >= 1 && xCur < leftFace - 0.001f && xB > leftFace) xEnd = leftFace;
                else if (row < supports && xCur < rightFace - 0.001f && xB > rightFace) xEnd = rightFace;
                CalcStretchSegments(strip, row, count, leftFace, rightFace, xB, xCur, xEnd, a.props.centroid,
                                    b.props.centroid, a.props.secondMoment, b.props.secondMoment);
            }
        }
        // A slab extension beyond an end support without a cantilever.
        if (row == 1 && !s.leftCantilever && s.spanLength.Get(0) < 0.0f)
            segmentLength.At(1, 1) += std::fabs(s.spanLength.Get(0));
        if (row == s.numOfSpans && !s.rightCantilever && s.spanLength.Get(supports) < 0.0f && count > 0)
            segmentLength.At(row, count) += std::fabs(s.spanLength.Get(supports));
        segmentCount.At(row) = static_cast<short>(count);
    }
}

// Divides the stretch from xCur to xEnd into segments and appends them to the row. count is shared
// by all stretches of the row and is raised before each store, so segments are numbered from 1. On
// return xCur stands at the end of the stretch, which the caller's loop relies on to advance.
void OutEframe::CalcStretchSegments(short strip, int row, int& count, float leftFace, float rightFace, float xNext,
                                    float& xCur, float& xEnd, float centroidA, float centroidB, float inertiaA,
                                    float inertiaB) {
    using namespace eframecalc;
    Inputs in = Read(*this);
    if (!in.general || !in.spans || !model) return;
    const InSpansDataSet& s = *in.spans;
    const bool stripQuery = NominalWidth(*in.general);
    const float start = RowStart(s, row), end = RowEnd(s, row);
    float step = xEnd - xCur;
    // A constant section needs one segment. A varying one is divided by a fifteenth of the row
    // length, rounded down: in a 6000 row the unit is 400, so a stretch of 1500 gives 3.75, hence
    // 3 segments of 500. A stretch shorter than the unit still gets one.
    if (std::fabs(centroidA - centroidB) > 0.1f || std::fabs(inertiaA - inertiaB) > 1.0f) {
        const float rowLength = end - start;
        short n = rowLength > 0.0f ? static_cast<short>((xEnd - xCur) / (rowLength / 15.0f)) : 1;
        if (n < 1) n = 1;
        step = (xEnd - xCur) / n;
    }
    if (!(step > 0.0f)) {  // nothing left of the stretch
        xCur = xEnd;
        xEnd = xNext;
        return;
    }
    for (int guard = 0; guard < 64; ++guard) {
        ++count;
        const float x1 = xCur, x2 = xCur + step;
        const Probe a = Query(*model, stripQuery, strip, x1, 1, -1, 1);
        // A failed section query is reported with its position cut to whole millimetres, and the
        // run goes on with the values the probe holds.
        if (!a.result) AddMessage(kMsgNegativeWidth, 0, -1, -1, captionId, static_cast<int>(x1));
        const Probe b = Query(*model, stripQuery, strip, x2, 2, -1, 1);
        if (!b.result) AddMessage(kMsgNegativeWidth, 0, -1, -1, captionId, static_cast<int>(x2));
        const int rows = segmentLength.GetExtent(0);
        // count is used as an index, so the extent has to be greater than it. Segment 17 raises
        // the extent from 17 to 33. The three arrays grow together because they share the same
        // segment index.
        if (count >= segmentLength.GetExtent(1)) {
            const int columns = count + 16;
            segmentLength.Resize(rows, columns);
            segmentArea.Resize(rows, columns);
            segmentInertia.Resize(rows, columns);
        }
        segmentLength.At(row, count) = step;
        segmentArea.At(row, count) = (b.props.area + a.props.area) * 0.5f;
        segmentInertia.At(row, count) = (b.props.secondMoment + a.props.secondMoment) * 0.5f;
        // The start of a segment is enough to tell its zone, since stretches are cut at the faces.
        // The tolerance leaves a segment starting at the left face outside the zone and takes one
        // starting at the right face into it. The left zone belongs to support row, the right one
        // to support row + 1.
        if (row >= 1 && start <= x1 && x1 < leftFace - 0.001f)
            ApplyColumnZoneFactor(row, row, count, supportTransverseWidth);
        else if (row < s.numOfSupports && rightFace - 0.001f <= x1 && x1 < end - 0.001f)
            ApplyColumnZoneFactor(row, row + 1, count, supportTransverseWidth);
        xCur += step;
        // Adding a float step repeatedly may miss xEnd slightly, so the loop ends within 1 mm of
        // it. Setting xCur to xEnd afterwards keeps that drift out of the next stretch.
        if (std::fabs(x2 - xEnd) < 1.0f) break;
    }
    xCur = xEnd;
    xEnd = xNext;
}

// Stiffens a segment within the width of a support by dividing its inertia by (1 - c2 / l2)
// squared. With c2 = 500 and l2 = 5000 the divisor is 0.81, so the inertia grows by about 23
// percent. Without a column, or when c2 reaches l2 and the divisor would lose its meaning, the
// inertia stays as it is.
void OutEframe::ApplyColumnZoneFactor(int row, int support, int segment, const MultiDimArray<float>& c2Table) {
    using namespace eframecalc;
    Inputs in = Read(*this);
    if (!in.columns) return;
    const InColumnsDataSet& col = *in.columns;
    if (col.parallelDimension.Get(support, 1) == 0.0f && col.parallelDimension.Get(support, 2) == 0.0f) return;
    const float l2 = col.transverseSpacing.Get(support), c2 = c2Table.Get(support);
    if (!(l2 > c2)) return;
    const float k = 1.0f - c2 / l2;
    segmentInertia.At(row, segment) = segmentInertia.Get(row, segment) / (k * k);
}

// ------------------------------------------------------------ torsional members

float OutEframe::CalcTorsionConstant(float x, float y) {
    // x has to be the shorter side, and the callers order the arguments for that; with x above
    // about 1.59 y the bracket turns negative. For x = 200 and y = 500 the bracket is 0.748 and
    // the constant about 9.97e8.
    if (!(y > 0.0f)) return 0.0f;
    return (1.0f - 0.63f * x / y) * x * x * x * y / 3.0f;
}

// Reads the row at one position: the outer end for the first and last rows, the middle for the
// others. At an outer end both probes look inwards, since there is no slab beyond. The full values
// are the second moment of the whole section, the element values that of the single part named by
// partIndex, taken as a rectangle about its own centre; they are 0 if the index is out of range.
void OutEframe::GetSlabPropertiesAtColumn(int row, float& fullInertiaA, float& fullInertiaB, float& elementInertiaA,
                                          float& elementInertiaB) {
    using namespace eframecalc;
    fullInertiaA = fullInertiaB = elementInertiaA = elementInertiaB = 0.0f;
    Inputs in = Read(*this);
    if (!in.spans || !model) return;
    const InSpansDataSet& s = *in.spans;
    const int supports = s.numOfSupports;
    float x;
    if (row == 0) x = RowStart(s, 0);
    else if (row == supports) x = RowEnd(s, row);
    else x = (RowStart(s, row) + RowEnd(s, row)) / 2.0f;
    const int sides[2] = {row == 0 ? 1 : 2, row == supports ? 2 : 1};
    for (int q = 0; q < 2; ++q) {
        const Probe p = Query(*model, false, 1, x, sides[q], static_cast<short>(row), 1);
        const int part = p.props.partIndex;
        float element = 0.0f;
        if (part >= 1 && part <= model->sectionPartCount) {
            const float h = model->sectionParts.Get(part, 4) - model->sectionParts.Get(part, 3);
            element = h * h * h * model->sectionParts.Get(part, 6) / 12.0f;
        }
        (q == 0 ? fullInertiaA : fullInertiaB) = p.props.secondMoment;
        (q == 0 ? elementInertiaA : elementInertiaB) = element;
    }
}

// Needs slabModulus, the c1 and c2 of the support and the drop panel sizes, so the three set-up
// methods have to run first. The stiffness it leaves in torsionalStiffness is read by
// CalcEnhancedColumnStiffness for the same support.
void OutEframe::CalcTorsionalMembers(short strip, int c, float w3, float w4) {
    using namespace eframecalc;
    Inputs in = Read(*this);
    if (!in.general || !in.spans || !in.columns || !model) return;
    const InSpansDataSet& s = *in.spans;
    const InColumnsDataSet& col = *in.columns;
    const int supports = s.numOfSupports;
    // Without transverse beam data the type is 0, which keeps the calculation out of the deep beam
    // branch. That branch uses in.trans without testing it.
    const short beamType = in.trans ? in.trans->transverseType.Get(c) : 0;
    const float beamLeft = in.trans ? in.trans->transverseSideTop.Get(c, 1) : 0.0f;
    const float beamRight = in.trans ? in.trans->transverseSideTop.Get(c, 2) : 0.0f;
    const short slabLayer = in.layers ? in.layers->partLayer.Get(InLayersDataSet::kSlabPanel) : -1;
    const short dropLayer = in.layers ? in.layers->partLayer.Get(InLayersDataSet::kDropUnderSlab) : -1;

    // Step 1: the section beside the support, on each side.
    struct Side {
        float h = 0.0f, dSlab = 0.0f, bW = 0.0f, dDrop = 0.0f, dBeam = 0.0f;
    };
    const float c1max = std::max(col.parallelDimension.Get(c, 1), col.parallelDimension.Get(c, 2));
    const float x0 = RowStart(s, c);
    auto probeSide = [&](bool left) {
        Side r;
        float x;
        int side;
        short span;
        if (left) {
            // The probe stands 1 mm outside the wider column's face but within the frame. For a
            // support at 6000 and a column of 400 it is at 5799. If a type 1 beam reaches only 150
            // to the left, the probe moves to 5851, just inside the beam's side.
            x = std::max(x0 - c1max / 2.0f - 1.0f, RowStart(s, 0));
            if (beamType == 1 && x <= x0 - beamLeft) x = x0 - beamLeft + 1.0f;
            side = 2;
            span = static_cast<short>(c - 1);
        } else {
            x = std::min(x0 + c1max / 2.0f + 1.0f, FrameEnd(s));
            if (beamType == 1 && x >= x0 + beamRight) x = x0 + beamRight - 1.0f;
            side = 1;
            span = static_cast<short>(c);
        }
        const Probe p = Query(*model, true, strip, x, side, span, 0);
        const float zT = p.top;
        r.h = p.bottom - p.top;
        // Levels grow downwards, so depths are measured from the top of the section. Later parts
        // overwrite earlier ones, which makes the order of the list matter: the last matching
        // layer sets dSlab, and a drop panel part replaces a width bW found before it.
        for (int e = 1; e <= model->sectionPartCount; ++e) {
            const short layer = static_cast<short>(model->sectionParts.Get(e, 9));
            if (layer > 2 && layer <= slabLayer) r.dSlab = model->sectionParts.Get(e, 4) - zT;
            if (layer == slabLayer) r.bW = model->sectionParts.Get(e, 5);
            if (dropLayer >= 0 && layer == dropLayer) {
                r.dDrop = model->sectionParts.Get(e, 4) - zT;
                r.bW = model->sectionParts.Get(e, 6);
            }
        }
        // The beam depth is read at the probe if that lies within the beam, otherwise at the
        // beam's side, looking towards the support so that the beam and not the slab beside it is
        // measured.
        if (beamType == 2) {
            float xb;
            if (x >= x0 - beamLeft && x <= x0 + beamRight) xb = x;
            else xb = left ? x0 - beamLeft : x0 + beamRight;
            const Probe q = Query(*model, true, strip, xb, left ? 1 : 2, span, 0);
            r.dBeam = q.bottom - q.top;
        }
        return r;
    };
    Side L, R;
    // A side without a slab keeps its zeros, and the mean below then takes the other side alone:
    // 250 and 0 give 250, while 250 and 300 give 275.
    if (c > 1 || (c == 1 && s.leftCantilever)) L = probeSide(true);
    if (c < supports || (c == supports && s.rightCantilever)) R = probeSide(false);

    // Step 2: both sides combined.
    auto mean = [](float a, float b) { return a != 0.0f && b != 0.0f ? (a + b) / 2.0f : (a != 0.0f ? a : b); };
    const float h = mean(L.h, R.h), dSlab = mean(L.dSlab, R.dSlab), bW = mean(L.bW, R.bW);
    const float dDrop = mean(L.dDrop, R.dDrop), dBeam = mean(L.dBeam, R.dBeam);
    float y = std::max(dSlab, h);
    const float hs = h;
    const float l2 = col.transverseSpacing.Get(c), c2 = supportTransverseWidth.Get(c), c1 = supportParallelWidth.Get(c);
    const bool internal = in.general->panelType == 0;

    float C = 0.0f;
    const float dB = dBeam - hs;
    if (beamType != 2 || dB <= 0.0f) {
        // Step 3: slab or drop panel.
        const float x = c1;
        if (y == 0.0f) y = hs;
        const float avgDrop = (dropPanelSize.Get(c, 1) + dropPanelSize.Get(c, 2)) / 2.0f;
        // A cantilever moves the limit past the support numbers, so its support counts as an inner
        // one. With four supports the limits are 1 and 4 without cantilevers, and 0 and 5 with
        // both.
        const int first = 1 - s.leftCantilever, last = supports + s.rightCantilever;
        if ((first < c && c < last && avgDrop <= 2.0f * y) || (c == first && dropPanelSize.Get(c, 2) <= 2.0f * y) ||
            (c == last && dropPanelSize.Get(c, 1) <= 2.0f * y) || avgDrop == bW)
            y = hs;
        const float limit = internal ? l2 / 3.0f : l2 / 6.0f;
        float dropWidth = avgDrop;
        if (c == first) dropWidth = dropPanelSize.Get(c, 2);
        else if (c == last) dropWidth = dropPanelSize.Get(c, 1);
        // A drop panel narrower than the limit adds only a proportional part of its extra depth.
        // With a width of 1500, a limit of 2000, y = 400 and hs = 250 the depth becomes 0.75 * 150
        // + 250 = 362.5.
        if (limit > 0.0f && dropWidth < limit) y = (dropWidth / limit) * (y - hs) + hs;
        if ((2.0f * dDrop < bW || l2 / 3.0f < bW) && y < dDrop && c2 < bW) {
            y = dDrop;
            if (bW < l2 / 3.0f && l2 > 0.0f) y = (bW / l2) * (dDrop - y) / (1.0f / 3.0f) + hs;
        }
        C = CalcTorsionConstant(std::min(x, y), std::max(x, y));
    } else {
        // Step 4: a transverse beam deeper than the slab.
        const float widthSum = beamLeft + beamRight;
        const float farSum = in.trans->transverseSideBottom.Get(c, 1) + in.trans->transverseSideBottom.Get(c, 2);
        const float overall = in.trans->transverseWidth.Get(c);
        float bw;
        if (overall < dBeam || overall - hs == 0.0f) bw = (widthSum + farSum) / 2.0f;
        else bw = ((farSum - widthSum) * dBeam) / (overall - hs) + widthSum;
        const float f = std::max(std::min(dB, 4.0f * hs), c1);
        // The constant is the sum of rectangles: a slab part of thickness hs, doubled where the
        // slab continues on both sides of the support, and the beam below the slab, bw by dB. Each
        // call gets its shorter side first.
        C = hs < bw + f ? CalcTorsionConstant(hs, bw + f) : CalcTorsionConstant(bw + f, hs);
        const bool interior = (1 < c && c < supports) || (c == 1 && s.leftCantilever) ||
                              (c == supports && s.rightCantilever);
        if (interior) C *= 2.0f;
        C += CalcTorsionConstant(std::min(bw, dB), std::max(bw, dB));
    }
    torsionalConstant.At(c) = C;

    // Step 5: the torsional stiffness.
    const float Ecs = slabModulus;
    float Kt;
    // As c2 nears l2 the factor k goes to 0 and the stiffness would grow without bound, so from 98
    // percent on a rigid value or the plain formula is used. A zero l2 also fails this test, which
    // keeps it out of the divisions by l2. With c2 = 500 and l2 = 5000, k cubed is 0.729.
    const bool flexible = c2 < 0.98f * l2 && w3 < 0.98f * l2 && w4 < 0.98f * l2;
    if (flexible) {
        const float k = 1.0f - c2 / l2;
        Kt = 9.0f * Ecs * C / (k * k * k * l2);
    } else if (internal) {
        Kt = 9.99e20f;
    } else {
        Kt = l2 > 0.0f ? 9.0f * Ecs * C / l2 : 9.99e20f;
    }

    // Step 6: beams in the span direction.
    float Isb = 0.0f, Is = 0.0f;
    const int n = s.numOfSpans;
    if (c - 1 > 0 || (c - 1 == 0 && s.leftCantilever && s.rightCantilever + n == 0)) {
        float fa, fb, ea, eb;
        GetSlabPropertiesAtColumn(c - 1, fa, fb, ea, eb);
        Isb = (fa + fb) / 2.0f;
        Is = (ea + eb) / 2.0f;
    }
    if (c <= n || (c == n + 1 && s.rightCantilever && s.leftCantilever + n == 0)) {
        float fa, fb, ea, eb;
        GetSlabPropertiesAtColumn(c, fa, fb, ea, eb);
        // A zero Isb means that the left row gave nothing, so the right row is taken alone;
        // otherwise the two are averaged.
        if (Isb == 0.0f) {
            Isb = (fa + fb) / 2.0f;
            Is = (ea + eb) / 2.0f;
        } else {
            Isb = (Isb + (fa + fb) / 2.0f) / 2.0f;
            Is = (Is + (ea + eb) / 2.0f) / 2.0f;
        }
    }
    // Beams along the span raise the stiffness by the ratio of the whole section's inertia to that
    // of the slab part: 3e9 against 1.5e9 doubles it. With no slab part found the stiffness is
    // left alone.
    if (Is != 0.0f) Kt = Kt * Isb / Is;

    // Step 7.
    if (internal) Kt *= 2.0f;
    torsionalStiffness.At(c) = Kt;
}

// ------------------------------------------------------------ column stiffness

void OutEframe::CalcEnhancedColumnStiffness(short /*strip*/, int c) {
    using namespace eframecalc;
    // Reads torsionalStiffness of the same support, so CalcTorsionalMembers has to come first. It
    // finds a stiffness for each column, joins them with the torsional members and finally turns
    // the result into equivalent inertias for the frame members.
    Inputs in = Read(*this);
    if (!in.general || !in.spans || !in.columns) return;
    const InGeneralDataSet& g = *in.general;
    const InSpansDataSet& s = *in.spans;
    const InColumnsDataSet& col = *in.columns;
    const int supports = s.numOfSupports;
    const float E = columnModulus;
    const float heightAbove = col.columnHeightAbove.Get(c), heightBelow = col.columnHeightBelow.Get(c);
    auto width = [&](int k) { return col.columnWidth.Get(c, k); };
    auto along = [&](int k) { return col.parallelDimension.Get(c, k); };

    // Step 1.
    const float f = CalcTributaryWidthFactor(g.numOfStrips, g.stripTypeIdx, g.memberType, g.panelType,
                                             frameWidthAtEnds.Get(c - 1, 2), frameWidthAtEnds.Get(c, 1),
                                             col.transverseSpacing.Get(c));

    // Step 2.
    const bool noAbove = width(1) < 1.0f && along(1) < 1.0f, noBelow = width(2) < 1.0f && along(2) < 1.0f;
    bool members = true;
    // A height of -1 with no column on that side means a fixed support, which outranks the case of
    // no column at all. Either way the stiffnesses are final, and the length and stiffness steps
    // are passed over.
    if ((noBelow && heightBelow == -1.0f) || (noAbove && heightAbove == -1.0f)) {
        for (int k = 1; k <= 3; ++k) columnStiffness.At(c, k) = 9.99e21f;
        members = false;
    } else if (noAbove && noBelow) {
        for (int k = 1; k <= 3; ++k) columnStiffness.At(c, k) = 1e-20f;
        members = false;
    }

    if (members) {
        // Step 3: gross and capital second moments.
        float Icap[3] = {0.0f, 1e-20f, 1e-20f};
        for (int k = 1; k <= 2; ++k) columnGrossInertia.At(k) = SectionSecondMoment(width(k), along(k));
        const float d = col.capitalDepth.Get(c);
        if (d > 0.0f) {
            for (int k = 1; k <= 2; ++k) {
                float bT = width(k);
                if (width(k) == 0.0f && along(k) > 1.0f) bT = along(k);
                bT += g.panelType == 0 ? d : d / 2.0f;
                float bP = along(k) + d;
                if (c == 1 && (!s.leftCantilever || s.spanLength.Get(0) < d / 2.0f))
                    bP = col.parallelDimension.Get(1, k) + d / 2.0f + s.spanLength.Get(0);
                if (c == supports && (!s.rightCantilever || s.spanLength.Get(supports) < d / 2.0f))
                    bP = along(k) + d / 2.0f + s.spanLength.Get(supports);
                // A round column (no width) has a round capital.
                const bool round = width(k) < 1.0f && along(k) > 1.0f;
                Icap[k] = SectionSecondMoment(round ? 0.0f : bT, bP);
                if (Icap[k] < 0.0f) Icap[k] = 1e-20f;
            }
        }

        // Step 4: the joint's levels.
        const float c1max = std::max(along(1), along(2));
        const float x0 = RowStart(s, c);
        float midLeft = 0.0f, midRight = 0.0f;
        // The extreme start values let a side without a slab drop out of the min and max below.
        float topLeft = 99999.0f, bottomLeft = -99999.0f, topRight = 99999.0f, bottomRight = -99999.0f;
        const bool hasLeft = c > 1 || (c == 1 && s.leftCantilever);
        const bool hasRight = c < supports || (c == supports && s.rightCantilever);
        if (hasLeft && model) {
            const float xa = std::max(x0 - c1max / 2.0f - 1.0f, RowStart(s, 0));
            const float xb = std::max(x0 - 1.0f, RowStart(s, 0));
            const Probe a = Query(*model, true, 1, xa, 2, static_cast<short>(c - 1), 0);
            const Probe b = Query(*model, true, 1, xb, 2, static_cast<short>(c - 1), 0);
            midLeft = (b.top + b.bottom) / 2.0f;
            topLeft = (a.top + b.top) / 2.0f;
            bottomLeft = (a.bottom + b.bottom) / 2.0f;
        }
        if (hasRight && model) {
            const float xa = std::min(x0 + 1.0f, FrameEnd(s));
            const float xb = std::min(x0 + c1max / 2.0f + 1.0f, FrameEnd(s));
            const Probe a = Query(*model, true, 1, xa, 1, static_cast<short>(c), 0);
            const Probe b = Query(*model, true, 1, xb, 1, static_cast<short>(c), 0);
            midRight = (a.top + a.bottom) / 2.0f;
            topRight = (a.top + b.top) / 2.0f;
            bottomRight = (a.bottom + b.bottom) / 2.0f;
        }
        // At an end support the missing side still has a middle level of 0, so the mean would be
        // wrong there and the existing side is used alone.
        float zCentre = (midLeft + midRight) / 2.0f;
        if (c == 1 && !s.leftCantilever) zCentre = midRight;
        else if (c == supports && !s.rightCantilever) zCentre = midLeft;
        const float zTop = std::min(topLeft, topRight), zBottom = std::max(bottomLeft, bottomRight);
        if (!(zTop < zCentre && zCentre < zBottom)) zCentre = (zTop + zCentre) / 2.0f;

        // Step 5: lengths from the joint's centre.
        columnLength.At(c, 1) = heightAbove > 0.0f || heightAbove < -1.0f ? heightAbove + zCentre : heightAbove;
        columnLength.At(c, 2) = heightBelow > 0.0f || heightBelow < -1.0f ? heightBelow - zCentre : heightBelow;

        // Step 6: each side by the column analogy.
        const bool net = g.columnStiffness == 1;
        for (int k = 1; k <= 2; ++k) {
            const float L = columnLength.Get(c, k), Ic = columnGrossInertia.Get(k), Ik = Icap[k];
            if ((width(k) == 0.0f && along(k) == 0.0f) || L == 0.0f) {
                columnStiffness.At(c, k) = 0.0f;
                continue;
            }
            if (L < 0.0f) {
                columnStiffness.At(c, k) = 1e38f;
                continue;
            }
            // t and r are the joint's depths above and below its centre; they count as rigid and
            // add nothing to the flexibility. The net option sets them and the capital to 0,
            // leaving a uniform column over the whole length.
            const float t = net ? 0.0f : zCentre - zTop, r = net ? 0.0f : zBottom - zCentre;
            const float dd = net ? 0.0f : d;
            const float Lp = L - r, sLen = Lp - dd;
            const bool pinned = col.pinBaseBelow.Get(c) == 'Y' && k == 2;
            float A;
            if (pinned) {
                A = sLen / Ic + dd / Ik;
            } else {
                A = (sLen - t) / Ic + dd / Ik;
                if (!(A > 0.0f)) A = sLen / Ic + dd / Ik;
            }
            // The flexible length can vanish in a short column with a deep joint. The plain 4EI /
            // L then replaces the analogy, which divides by A, and a message names the support.
            if (!(A > 0.0f)) {
                columnStiffness.At(c, k) = 4.0f * E * Ic / L;
                AddMessage(kMsgColumnStiffness, 0, -1, -1, captionId, c);
                continue;
            }
            float xbar, u, J;
            if (dd <= 0.0f && pinned) {
                xbar = (Lp * Lp / Ic) / 2.0f / A;
                u = Lp - xbar;
                J = (u * u * u + xbar * xbar * xbar) / 3.0f / Ic;
            } else if (dd <= 0.0f) {
                xbar = ((Lp - t) * (Lp - t) / Ic) / 2.0f / A + t;
                u = Lp - xbar;
                J = (u * u * u + (xbar - t) * (xbar - t) * (xbar - t)) / 3.0f / Ic;
            } else if (pinned) {
                xbar = ((Lp * Lp - sLen * sLen) / Ik + sLen * sLen / Ic) / 2.0f / A;
                u = Lp - xbar;
                const float ud = u - dd;
                J = (xbar * xbar * xbar + ud * ud * ud) / 3.0f / Ic + (u * u * u - ud * ud * ud) / 3.0f / Ik;
            } else {
                const float v = Lp - t, w = v - dd;
                // A is the sum of length over inertia, xbar its centroid and J its second moment
                // about that centroid. The capital's stretch is the difference between the full
                // flexible length v and the shaft w, each divided by its own inertia; t shifts the
                // result back to the member's end.
                xbar = ((v * v - w * w) / Ik + w * w / Ic) / 2.0f / A + t;
                u = Lp - xbar;
                const float ud = u - dd, xt = xbar - t;
                J = (xt * xt * xt + ud * ud * ud) / 3.0f / Ic + (u * u * u - ud * ud * ud) / 3.0f / Ik;
            }
            if (!(J > 0.0f)) {
                columnStiffness.At(c, k) = 4.0f * E * Ic / L;
                AddMessage(kMsgColumnStiffness, 0, -1, -1, captionId, c);
                continue;
            }
            // e is the distance from the centroid to the joint's end, and the stiffness equals E
            // (1 / A + e * e / J). A uniform column without rigid parts has A = L / I, e = L / 2
            // and J = L cubed / 12I, which gives the familiar 4EI / L.
            const float e = k == 1 ? xbar : u + r;
            columnStiffness.At(c, k) = ((e * e * A + J) * E / A) / J;
        }

        // Step 7: the total adopted for the support.
        float K1 = columnStiffness.Get(c, 1), K2 = columnStiffness.Get(c, 2);
        // The limit of 1e30 catches the 1e38 marker of either side, so the total becomes the
        // marker and no factor is applied to it.
        if (K1 <= 1e30f && K2 <= 1e30f) {
            float K3 = K1 + K2;
            if (g.columnStiffness == 0) {
                const float Kt = torsionalStiffness.Get(c);
                // Columns and torsional members act in series: 6e10 for the columns and 3e10 for
                // torsion give 2e10. The percentage then reduces only the total, while the factor
                // f scales the total and both sides.
                K3 = (K1 + K2) / ((K1 + K2) / Kt + 1.0f);
                if (K1 + K2 < K3) K3 = K1 + K2;
            }
            K3 = col.stiffnessPercent.Get(c) * K3 / 100.0f;
            columnStiffness.At(c, 1) = K1 * f;
            columnStiffness.At(c, 2) = K2 * f;
            columnStiffness.At(c, 3) = K3 * f;
        } else {
            columnStiffness.At(c, 3) = 1e38f;
        }
    }

    // Step 8: shares and the members' properties.
    float K1 = columnStiffness.Get(c, 1), K2 = columnStiffness.Get(c, 2);
    // Two sides without stiffness would make the shares a division by nearly nothing, so they are
    // set to 0. Two equal markers, as at a fixed support, give 0.5 each.
    if (K1 <= 1e-20f && K2 <= 1e-20f) {
        columnStiffnessShare.At(c, 1) = columnStiffnessShare.At(c, 2) = 0.0f;
    } else {
        if (K1 < 1e-15f) columnStiffness.At(c, 1) = K1 = 0.0f;
        if (K2 < 1e-15f) columnStiffness.At(c, 2) = K2 = 0.0f;
        columnStiffnessShare.At(c, 1) = K1 / (K1 + K2);
        columnStiffnessShare.At(c, 2) = K2 / (K1 + K2);
    }
    const float K3 = columnStiffness.Get(c, 3);
    for (int k = 1; k <= 2; ++k) {
        if (along(k) > 0.0f) {
            // The inertia is worked back from 4EI / L, so that the member carries its share of the
            // adopted total, torsion and percentage included. A share of 0.5 of 2e10 with L = 3000
            // and E = 30000 gives 2.5e8, which is not the gross inertia of the column.
            if (columnLength.Get(c, k) > 0.0f && E > 0.0f)
                columnInertia.At(c, k) = columnStiffnessShare.Get(c, k) * K3 * columnLength.Get(c, k) * 0.25f / E;
            columnArea.At(c, k) = width(k) > 0.0f ? along(k) * width(k) : kPi * along(k) * along(k) * 0.25f;
            columnArea.At(c, k) *= f;
        } else if (heightAbove == -1.0f || heightBelow == -1.0f) {
            columnInertia.At(c, k) = 1e30f;
            columnArea.At(c, k) = 1e10f;
            columnLength.At(c, k) = -1.0f;
        }
    }
}

// ------------------------------------------------------------ the run

bool OutEframe::CalculateFrameProperties() {
    using namespace eframecalc;
    // The steps depend on each other: the set-up methods fill the widths used by the segments and
    // the torsional members, and each support's torsion precedes its columns. A false return
    // leaves earlier results and the flag untouched. Otherwise the flag is 0 until the last
    // support is done, so partial results do not count as calculated.
    Inputs in = Read(*this);
    if (!in.general || !in.spans || !in.columns || !model) return false;
    calculated = 0;
    SizeArrays();
    SetUpWidthsAndModuli();
    SetUpSupportWidths();
    CalcSpanSegments(1);
    for (int c = 1; c <= in.spans->numOfSupports; ++c) {
        const float c2 = supportTransverseWidth.Get(c);
        CalcTorsionalMembers(1, c, c2, c2);
        CalcEnhancedColumnStiffness(1, c);
    }
    calculated = 1;
    return true;
}
