// The frame model's global cut points (the strip points merged, normalised,
// without near duplicates and in location order), the point searches and
// the section queries at a location.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "model/FrameModel.h"
#include "model/FrameModelInternal.h"

using frame_model_detail::Put;

namespace frame_model_points {

// Global points closer than this are one point.
constexpr double kMergeTolerance = 1.5;
// A location this close before a point counts as the point.
constexpr float kAtPoint = frame_model_detail::kAtPoint;
// The global table keeps this many rows ahead when it grows.
constexpr int kGlobalGrowth = 20;

}  // namespace frame_model_points

// ------------------------------------------------------------ global points

void FrameModel::ReserveGlobalPoints() {
    const int rows = points.GetExtent(0);
    if (rows <= pointCount + 2) frame_model_detail::Regrow(points, rows + frame_model_points::kGlobalGrowth, 3);
}

void FrameModel::MergeStripPoints() {
    auto append = [this](int strip, int p) {
        ReserveGlobalPoints();
        ++pointCount;
        Put(points, stripPoints.Get(strip, p, 1), static_cast<int>(pointCount), 1);
        Put(points, stripPoints.Get(strip, p, 2), static_cast<int>(pointCount), 2);
    };
    for (int i = 1; i <= stripPointCount.Get(1); ++i) append(1, i);
    // The middle strip shares the frame's two ends with the column strip.
    if (StripCount() == 2)
        for (int j = 2; j <= stripPointCount.Get(2) - 1; ++j) append(2, j);
    NormaliseGlobalPoints();
}

void FrameModel::NormaliseGlobalPoints() {
    InSpansDataSet* sp = Spans();
    if (!sp) return;
    const int n = sp->numOfSpans;
    // The table as (span, offset, location) rows; the locations are summed
    // in single precision as everywhere else.
    struct Row {
        float span, offset, location;
    };
    std::vector<Row> rows;
    rows.reserve(pointCount > 0 ? static_cast<size_t>(pointCount) : 0u);
    // Points on the left cantilever are taken from the first support; a
    // point at a span's end is the next span's start.
    for (int p = 1; p <= pointCount; ++p) {
        float span = points.Get(p, 1);
        float offset = points.Get(p, 2);
        if (span == 0.0f) {
            span = 1.0f;
            offset -= sp->spanLength.Get(0);
        }
        const int row = static_cast<int>(span);
        if (row < n + 1 && sp->spanLength.Get(row) <= offset) {
            offset -= sp->spanLength.Get(row);
            span += 1.0f;
        }
        rows.push_back({span, offset, sp->spanPosition.Get(static_cast<int>(span), 1) + offset});
    }

    // Near duplicates: the point earlier in the table survives.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        size_t j = i + 1;
        while (j < rows.size()) {
            const double d = static_cast<double>(rows[i].location) - static_cast<double>(rows[j].location);
            if (std::fabs(d) < frame_model_points::kMergeTolerance)
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(j));
            else
                ++j;
        }
    }

    // Location order, by exchanges over a halving gap.
    const int count = static_cast<int>(rows.size());
    if (count >= 2)
        for (int gap = count / 2; gap >= 1; gap /= 2) {
            bool exchanged = true;
            while (exchanged) {
                exchanged = false;
                for (int k = 0; k + gap < count; ++k)
                    if (rows[k + gap].location < rows[k].location) {
                        std::swap(rows[k], rows[k + gap]);
                        exchanged = true;
                    }
            }
        }

    // The rows dropped keep zeros.
    for (int p = 1; p <= pointCount; ++p) {
        const bool kept = p <= count;
        Put(points, kept ? rows[p - 1].span : 0.0f, p, 1);
        Put(points, kept ? rows[p - 1].offset : 0.0f, p, 2);
    }
    pointCount = static_cast<short>(count);
}

void FrameModel::FindStripPointAt(short strip, short* index, float x) const {
    const InSpansDataSet* sp = Spans();
    for (int k = 2; k <= stripPointCount.Get(strip); ++k) {
        const float at = StripLocation(sp, strip, k);
        if (static_cast<double>(std::fabs(x - at)) < 0.01) {
            *index = static_cast<short>(k);
            return;
        }
        if (x < at) {
            *index = static_cast<short>(k - 1);
            return;
        }
    }
}

// ------------------------------------------------------------ point location

short FrameModel::FindGlobalPointIndex(float x, short* index) const {
    const InSpansDataSet* sp = Spans();
    int i = 2;
    while (i <= pointCount && !(x + frame_model_points::kAtPoint < GlobalLocation(sp, i))) ++i;
    const short found = static_cast<short>(i - 1);
    if (index) *index = found;
    return found;
}

short FrameModel::FindStripPointIndex(short strip, float* x, short* index) const {
    const int count = stripPointCount.Get(strip);
    int i = 2;
    const HeldStrip* held = HeldStripOf(strip);
    if (held && held->rising && count >= 1) {
        const std::vector<float>* known = &held->locations;
        // The locations rise along the strip: the first point past x is
        // found by halving, as the walk below would find it.
        const float past = *x + frame_model_points::kAtPoint;
        const auto it = std::partition_point(known->begin() + 1, known->end(), [past](float at) { return !(past < at); });
        i = 2 + static_cast<int>(it - (known->begin() + 1));
    } else {
        const InSpansDataSet* sp = Spans();
        while (i <= count && !(*x + frame_model_points::kAtPoint < StripLocation(sp, strip, i))) ++i;
    }
    const short found = static_cast<short>(i - 1);
    if (index) *index = found;
    return found;
}

namespace frame_model_points {

const FrameSectionRecord::Group* SideGroup(const FrameSectionRecord& r, int side) {
    if (side == 1) return &r.after;
    if (side == 2) return &r.before;
    return nullptr;
}

}  // namespace frame_model_points

float FrameModel::GetSectionWidthAt(short strip, int side, float x, short point, float* meanLeft,
                                    float* meanRight) {
    FrameSectionRecord record;
    short part = 4;
    GetSectionAt(x, strip, &point, &part, &record);
    const FrameSectionRecord::Group* g = frame_model_points::SideGroup(record, side);
    if (!g) return 0.0f;
    *meanLeft = (g->topLeft + g->bottomLeft) / 2.0f;
    *meanRight = (g->topRight + g->bottomRight) / 2.0f;
    return *meanLeft + *meanRight;
}

float FrameModel::GetMeanSectionWidth(int side, float x, short point) {
    InGeneralDataSet* general = GetInputs().general;
    // A single one-way strip of nominal width in a slab has its width in the
    // slab's companion layer; other frames in the slab panel itself.
    short part = 3;
    if (general && general->numOfStrips == 1 && general->stripWidthType == 0 && general->memberType == 0) part = 4;
    FrameSectionRecord record;
    GetSectionAt(x, 1, &point, &part, &record);
    const FrameSectionRecord::Group* g = frame_model_points::SideGroup(record, side);
    if (!g) return 0.0f;
    return (g->topLeft + g->bottomLeft + g->topRight + g->bottomRight) / 2.0f;
}

void FrameModel::GetSectionWidthParts(int side, float x, short point, float* meanLeft, float* meanRight) {
    FrameSectionRecord record;
    short part = 3;
    GetSectionAt(x, 1, &point, &part, &record);
    const FrameSectionRecord::Group* g = frame_model_points::SideGroup(record, side);
    if (!g) return;
    *meanLeft = (g->topLeft + g->bottomLeft) / 2.0f;
    *meanRight = (g->topRight + g->bottomRight) / 2.0f;
}

namespace frame_model_points {

void SetFullWidthWindow(MultiDimArray<float>& window) {
    Put(window, -frame_model_detail::kUnbounded, 0, 0);
    Put(window, frame_model_detail::kUnbounded, 1, 0);
    Put(window, 0.0f, 0, 1);
    Put(window, 0.0f, 1, 1);
}

}  // namespace frame_model_points

void FrameModel::GetSectionTopBottomAt(float x, int side, short strip, short* point, float* top, float* bottom) {
    FindStripPointIndex(strip, &x, point);
    frame_model_points::SetFullWidthWindow(widthWindow);
    GetStripLevelsOnSide(strip, x, side, bottom, top, *point);
}

void FrameModel::GetSectionTopBottomBothSides(float x, short strip, short* point, float* top, float* bottom) {
    FindStripPointIndex(strip, &x, point);
    frame_model_points::SetFullWidthWindow(widthWindow);
    GetCommonStripLevels(strip, x, bottom, top, *point);
}

// ------------------------------------------------------------ section at a location

namespace frame_model_points {

// The depths of part k's top and bottom on both sides of a point, from the
// point's layer sections.
void FillLevels(const frame_model_detail::InPlaceRow<FrameSectionPiece>& layers, short k, FrameSectionRecord* out) {
    // Parts 0 to 3 are bounded by their own top, parts from 4 by their own
    // bottom.
    const int topPart = k <= 3 ? k : k - 1;
    const int bottomPart = k <= 3 ? k + 1 : k;
    out->before.topDepth = layers.At(topPart, 0).level;
    out->after.topDepth = layers.At(topPart, 1).level;
    out->before.bottomDepth = layers.At(bottomPart, 0).level;
    out->after.bottomDepth = layers.At(bottomPart, 1).level;
}

// The widths of a part on both sides of a point.
void FillWidths(const FrameSectionPiece& before, const FrameSectionPiece& after, FrameSectionRecord* out) {
    out->before.topLeft = before.topLeft;
    out->before.topRight = before.topRight;
    out->before.bottomLeft = before.bottomLeft;
    out->before.bottomRight = before.bottomRight;
    out->after.topLeft = after.topLeft;
    out->after.topRight = after.topRight;
    out->after.bottomLeft = after.bottomLeft;
    out->after.bottomRight = after.bottomRight;
}

}  // namespace frame_model_points

void FrameModel::FillSectionLevels(short s, short p, short k, FrameSectionRecord* out) {
    if (firstLayer.Get(s) < 0 && lastLayer.Get(s) < 0) return;
    frame_model_points::FillLevels(frame_model_detail::InPlaceRow(layerSections, s, p), k, out);
}

void FrameModel::FillSectionRecord(short s, short p, short k, FrameSectionRecord* out) {
    if (firstLayer.Get(s) < 0 && lastLayer.Get(s) < 0) return;
    const frame_model_detail::InPlaceRow layers(layerSections, s, p);
    // Part k bounds itself on one face and takes its neighbour's level on
    // the other: two parts' records, read in place where the row holds them.
    const int topPart = k <= 3 ? k : k - 1;
    const int bottomPart = k <= 3 ? k + 1 : k;
    const FrameSectionPiece* topSides = layers.Sides(topPart);
    const FrameSectionPiece* bottomSides = topSides ? layers.Sides(bottomPart) : nullptr;
    if (bottomSides) {
        const long long other = layers.SideStride();
        const FrameSectionPiece* own = k <= 3 ? topSides : bottomSides;
        out->before.topDepth = topSides[0].level;
        out->after.topDepth = topSides[other].level;
        out->before.bottomDepth = bottomSides[0].level;
        out->after.bottomDepth = bottomSides[other].level;
        frame_model_points::FillWidths(own[0], own[other], out);
        return;
    }
    frame_model_points::FillLevels(layers, k, out);
    frame_model_points::FillWidths(layers.At(k, 0), layers.At(k, 1), out);
}

namespace frame_model_points {

// The six values of a group that vary along a segment.
void SetSix(FrameSectionRecord::Group& g, const float v[6]) {
    g.topDepth = v[0], g.bottomDepth = v[1], g.topLeft = v[2], g.topRight = v[3], g.bottomLeft = v[4],
    g.bottomRight = v[5];
}
void GetSix(const FrameSectionRecord::Group& g, float v[6]) {
    v[0] = g.topDepth, v[1] = g.bottomDepth, v[2] = g.topLeft, v[3] = g.topRight, v[4] = g.bottomLeft,
    v[5] = g.bottomRight;
}

}  // namespace frame_model_points

void FrameModel::GetSectionAt(float x, short s, short* point, short* part, FrameSectionRecord* out) {
    if (firstLayer.Get(s) < 0 && lastLayer.Get(s) < 0) return;
    const short p = *point;
    const float at = HeldStripLocation(s, p);
    FillSectionRecord(s, p, *part, out);
    // At a point the two sides stay apart; beyond the strip's last point
    // there is nothing to interpolate towards.
    if (std::fabs(at - x) <= frame_model_points::kAtPoint || p >= stripPointCount.Get(s)) return;
    float a[6], b[6];
    frame_model_points::GetSix(out->after, a);
    FillSectionRecord(s, static_cast<short>(p + 1), *part, out);
    frame_model_points::GetSix(out->before, b);
    *point = p;
    const float next = HeldStripLocation(s, p + 1);
    const float t = next - at == 0.0f ? 1.0f : (x - at) / (next - at);
    float v[6];
    for (int i = 0; i < 6; ++i) v[i] = a[i] + (b[i] - a[i]) * t;
    frame_model_points::SetSix(out->before, v);
    frame_model_points::SetSix(out->after, v);
}

void FrameModel::GetSectionLevelsAt(float x, short s, short* point, short* part, FrameSectionRecord* out) {
    if (firstLayer.Get(s) < 0 && lastLayer.Get(s) < 0) return;
    const short p = *point;
    const float at = GetStripPointLocation(s, p);
    FillSectionLevels(s, p, *part, out);
    if (!(at < x) || p >= stripPointCount.Get(s)) return;
    const float aTop = out->after.topDepth, aBottom = out->after.bottomDepth;
    FillSectionLevels(s, static_cast<short>(p + 1), *part, out);
    const float bTop = out->before.topDepth, bBottom = out->before.bottomDepth;
    *point = p;
    const float next = GetStripPointLocation(s, p + 1);
    const float t = next - at == 0.0f ? 1.0f : (x - at) / (next - at);
    out->before.topDepth = out->after.topDepth = aTop + (bTop - aTop) * t;
    out->before.bottomDepth = out->after.bottomDepth = aBottom + (bBottom - aBottom) * t;
}

void FrameModel::GetCommonStripLevels(short s, float x, float* bottom, float* top, short point) {
    const short first = firstLayer.Get(s), last = lastLayer.Get(s);
    for (short k = first; k <= last && k >= 0; ++k) {
        FrameSectionRecord record;
        short p = point;
        GetSectionLevelsAt(x, s, &p, &k, &record);
        if (k == first) *top = std::max(record.before.topDepth, record.after.topDepth);
        if (k == last) *bottom = std::min(record.before.bottomDepth, record.after.bottomDepth);
    }
}

void FrameModel::GetStripLevelsOnSide(short s, float x, int side, float* bottom, float* top, short point) {
    const short first = firstLayer.Get(s), last = lastLayer.Get(s);
    for (short k = first; k <= last && k >= 0; ++k) {
        FrameSectionRecord record;
        short p = point;
        GetSectionLevelsAt(x, s, &p, &k, &record);
        const FrameSectionRecord::Group& g = side == 1 ? record.after : record.before;
        if (k == first) *top = g.topDepth;
        if (k == last) *bottom = g.bottomDepth;
    }
}

void FrameModel::GetMarkedPartLevels(short s, short* point, float x, float* bottom, float* top) {
    InLayersDataSet* layers = GetInputs().layers;
    short part = layers ? layers->partLayer.Get(2) : -1;
    FindStripPointIndex(s, &x, point);
    FrameSectionRecord record;
    GetSectionLevelsAt(x, s, point, &part, &record);
    *top = std::max(record.before.topDepth, record.after.topDepth);
    *bottom = std::min(record.before.bottomDepth, record.after.bottomDepth);
}
