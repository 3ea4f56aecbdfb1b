// Queries of the finished model on a band: a section polygon clipped to the
// band between two strip lines, the level of a face record at any place on
// it, and where a 45 degree line from a column capital meets the soffit.
#include <algorithm>
#include <cmath>

#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "model/FrameModel.h"

namespace frame_model_band_queries {

// A transverse coordinate within this of a band's line lies on the line.
constexpr float kBandTolerance = 0.01f;

// Appends a row to the output table, growing it by 16 rows when full.
void AppendRow(MultiDimArray<float>& out, short* count, float t, float y, float x, float edge) {
    *count = static_cast<short>(*count + 1);
    const int r = *count;
    if (out.GetExtent(0) <= r || out.GetExtent(1) < 4) out.Resize(std::max(out.GetExtent(0), r + 1) + 16, 4);
    out.At(r, 0) = t;
    out.At(r, 1) = y;
    out.At(r, 2) = x;
    out.At(r, 3) = edge;
}

}  // namespace frame_model_band_queries

void FrameModel::ClipSectionEdgeToStrip(short point, short line, short end, short lastVertex,
                                        const MultiDimArray<float>& V, short* count, MultiDimArray<float>& O,
                                        short vertex) const {
    using namespace frame_model_band_queries;
    if (!count || lastVertex < 0) return;
    const int e = end == 0 ? 0 : 1;
    const float lo = stripLineOffsets.Get(e, line), hi = stripLineOffsets.Get(e, line + 1);
    const float x = GetPointLocation(point + e);
    const short next = vertex >= lastVertex ? 0 : static_cast<short>(vertex + 1);
    const float ti = V.Get(vertex, 0), yi = V.Get(vertex, 1), edge = V.Get(vertex, 2);
    const float tj = V.Get(next, 0), yj = V.Get(next, 1);
    const bool jInside = tj >= lo - kBandTolerance && tj <= hi + kBandTolerance;

    float crossAt = lo;
    if (ti < lo - kBandTolerance) {
        AppendRow(O, count, lo, yi, x, edge);
        if (tj <= lo + kBandTolerance) {
            // The edge stays beside the band (or ends on its near line).
            O.At(*count, 3) = 0.0f;
            return;
        }
        crossAt = lo;
    } else if (ti > hi + kBandTolerance) {
        AppendRow(O, count, hi, yi, x, edge);
        if (tj >= hi - kBandTolerance) {
            O.At(*count, 3) = 0.0f;
            return;
        }
        crossAt = hi;
    } else {
        AppendRow(O, count, ti, yi, x, edge);
        if (jInside) return;
        crossAt = tj < lo - kBandTolerance ? lo : hi;
    }

    // The edge crosses the band's line crossAt; an edge along the transverse
    // direction meets it nowhere between its ends that matters (its end on
    // the line is the projection of the next vertex).
    const double dt = static_cast<double>(tj) - ti, dy = static_cast<double>(yj) - yi;
    const float len = static_cast<float>(std::sqrt(dt * dt + dy * dy));
    if (!(len > 0.0f)) return;
    double ut = 0.0, uy = 0.0;
    GetSegmentDirection(ti, yi, tj, yj, len, &ut, &uy);
    if (std::fabs(std::fabs(ut) - 1.0) <= 0.0001) return;
    float yc = yj;
    if (ti != tj && yi != yj) yc = (yi - yj) * (crossAt - tj) / (ti - tj) + yj;
    AppendRow(O, count, crossAt, yc, x, edge);
}

float FrameModel::InterpolateFaceLevel(short line, const FrameOutlineRecord* face, float location,
                                       float transverse) {
    if (!face) return 0.0f;
    // Level and transverse coordinate of the long edge from corner a (at the
    // face's start) to corner b (at its end) at the location.
    auto along = [&](int a, int b, float* level, float* lateral) {
        if (face->x[b] == face->x[a]) {
            *level = face->z[a];
            *lateral = face->y[a];
            return;
        }
        const float t = (location - face->x[a]) / (face->x[b] - face->x[a]);
        *level = face->z[a] + (face->z[b] - face->z[a]) * t;
        *lateral = face->y[a] + (face->y[b] - face->y[a]) * t;
    };
    float zA, yA, zB, yB;
    along(0, 2, &zA, &yA);
    along(1, 3, &zB, &yB);
    if (yB == yA) return line == 0 ? zA : zB;
    return zA + (zB - zA) * (transverse - yA) / (yB - yA);
}

short FrameModel::FindSoffitCrossingLeft(short support, float bandLow, float bandHigh, float x, float depth,
                                         float* crossX, float* crossBottom) {
    const InSpansDataSet* spans = Spans();
    const InColumnsDataSet* columns = GetInputs().columns;
    if (!spans || !columns || !crossX || !crossBottom || pointCount < 1) return 1;
    short located = 0;
    auto bottomAt = [&](float u, int side) {
        float top = 0.0f, bottom = 0.0f;
        GetConcreteTopBottomInBand(0, 0, &located, u, side, bandLow, bandHigh, &top, &bottom, -1, -1);
        return bottom;
    };
    // A left cantilever no longer than half the column: the capital's side
    // ends at the frame's start.
    if (support == 1 && spans->spanLength.Get(0) <= 0.5f * columns->parallelDimension.Get(1, 2)) {
        *crossBottom = bottomAt(GetPointLocation(1), 1);
        *crossX = x;
        return 1;
    }
    short p = 1;
    FindGlobalPointIndex(x - 1.0f, &p);
    p = std::max<short>(p, 1);
    float prevX = x, prevLine = depth, b0 = bottomAt(x, 2);
    for (;;) {
        const float u = GetPointLocation(p);
        const float b1 = bottomAt(u, 1);
        const float line = depth - (x - u);
        if (line < b1) {
            // The line lies below the soffit at prevX (by prevLine - b0) and
            // above it at u (by b1 - line): both linear over the segment.
            const float below = prevLine - b0, above = b1 - line;
            const float t = below + above > 0.0f ? std::clamp(above / (below + above), 0.0f, 1.0f) : 1.0f;
            *crossX = u + (prevX - u) * t;
            *crossBottom = b1 + (b0 - b1) * t;
            return p;
        }
        if (p < 2) {
            *crossX = GetPointLocation(1);
            *crossBottom = bottomAt(*crossX, 1);
            return 1;
        }
        b0 = bottomAt(u, 2);
        prevX = u;
        prevLine = line;
        p = static_cast<short>(p - 1);
    }
}

short FrameModel::FindSoffitCrossingRight(short support, float bandLow, float bandHigh, float x, float depth,
                                          float* crossX, float* crossBottom) {
    const InSpansDataSet* spans = Spans();
    const InColumnsDataSet* columns = GetInputs().columns;
    if (!spans || !columns || !crossX || !crossBottom || pointCount < 1) return static_cast<short>(pointCount + 1);
    short located = 0;
    auto bottomAt = [&](float u, int side) {
        float top = 0.0f, bottom = 0.0f;
        GetConcreteTopBottomInBand(0, 0, &located, u, side, bandLow, bandHigh, &top, &bottom, -1, -1);
        return bottom;
    };
    const int last = spans->numOfSpans + 1;
    if (support == last &&
        spans->spanLength.Get(spans->numOfSpans + 1) <= 0.5f * columns->parallelDimension.Get(support, 2)) {
        *crossBottom = bottomAt(GetPointLocation(pointCount), 2);
        *crossX = x;
        return pointCount;
    }
    short p = 1;
    FindGlobalPointIndex(x + 1.0f, &p);
    p = static_cast<short>(std::max<short>(p, 1) + 1);
    if (p > pointCount) return p;
    float prevX = x, prevLine = depth, b0 = bottomAt(x, 1);
    for (;;) {
        const float u = GetPointLocation(p);
        const float b1 = bottomAt(u, 2);
        const float line = depth - (u - x);
        if (line < b1) {
            const float below = prevLine - b0, above = b1 - line;
            const float t = below + above > 0.0f ? std::clamp(below / (below + above), 0.0f, 1.0f) : 0.0f;
            *crossX = prevX + (u - prevX) * t;
            *crossBottom = b0 + (b1 - b0) * t;
            return p;
        }
        if (p >= pointCount) {
            *crossX = GetPointLocation(pointCount);
            *crossBottom = bottomAt(*crossX, 2);
            return pointCount;
        }
        b0 = bottomAt(u, 1);
        prevX = u;
        prevLine = line;
        p = static_cast<short>(p + 1);
    }
}

int FrameModel::IsSectionEdgeCovered(short list, short point, const FrameOutlineRun& a,
                                     const FrameOutlineRun& b) const {
    constexpr float kTolerance = 0.01f;  // the edge lies within the face's extent
    constexpr float kBehind = 0.1f;      // the face lies this far nearer the viewer
    const MultiDimArray<FrameOutlineRecord>& faces = list == 1 ? elevationOutlineRecords : planOutlineRecords;
    // The segment ending at the point (its end corners 2 and 3) and the one
    // starting there (corners 0 and 1).
    for (int k = 0; k < 2; ++k) {
        const short segment = static_cast<short>(point - 1 + k);
        if (segment < 1 || segment > pointCount - 1) continue;
        const int c0 = k == 0 ? 2 : 0, c1 = c0 + 1;
        const short count = outlineRecordCounts.Get(segment, list);
        for (short i = 1; i <= count; ++i) {
            const FrameOutlineRecord& f = faces.At(segment, i);
            // The face's edge at the point, from (u0, v0) to (u1, v1): u the
            // coordinate the section edge runs along (level in the
            // elevation, transverse in the plan), v the one towards the
            // viewer.
            const float u0 = list == 1 ? f.z[c0] : f.y[c0], u1 = list == 1 ? f.z[c1] : f.y[c1];
            const float v0 = list == 1 ? f.y[c0] : f.z[c0], v1 = list == 1 ? f.y[c1] : f.z[c1];
            const float lo = std::min(u0, u1), hi = std::max(u0, u1);
            if (hi - lo <= kTolerance) continue;
            auto behind = [&](const FrameOutlineRun& r) {
                const float u = list == 1 ? r.level : r.transverse, v = list == 1 ? r.transverse : r.level;
                if (u < lo - kTolerance || u > hi + kTolerance) return false;
                const float faceV = LineValueAt(u1, v1, u0, v0, u);
                return v < faceV - kBehind;
            };
            if (behind(a) && behind(b)) return 1;
        }
    }
    return 0;
}

void FrameModel::GetSegmentDirection(float x1, float y1, float x2, float y2, float length, double* dx, double* dy) {
    if (!dx || !dy || !(length > 0.0f)) return;
    const double L = length;
    const bool forward = std::fabs(static_cast<double>(x2) - x1) < 0.1 ? y1 < y2 : x1 < x2;
    *dx = forward ? (static_cast<double>(x2) - x1) / L : (static_cast<double>(x1) - x2) / L;
    *dy = forward ? (static_cast<double>(y2) - y1) / L : (static_cast<double>(y1) - y2) / L;
}

int FrameModel::ClassifyRecordInStripBand(short line, const FrameOutlineRecord& r) const {
    const float s0 = stripLineOffsets.Get(0, line), s1 = stripLineOffsets.Get(0, line + 1);
    const float e0 = stripLineOffsets.Get(1, line), e1 = stripLineOffsets.Get(1, line + 1);
    auto on = [](float v, float at) { return std::fabs(static_cast<double>(v) - at) <= 0.1; };
    // Fields: y[0] line A and y[1] line B at the start, y[2] and y[3] at the end.
    if (on(r.y[0], s0) && on(r.y[1], s0) && on(r.y[2], e0) && on(r.y[3], e0)) return 1;
    if (s0 < r.y[0] && r.y[0] < s1 && s0 < r.y[1] && r.y[1] < s1 && r.y[2] > e0 && r.y[3] < e1) return 2;
    return 0;
}

namespace frame_model_band_queries {

// The walk of the level rows: the top depths before and after every point
// in the request's range, and the rows they give.
template <typename ValueOf>
void WalkLevelRows(FrameModel& m, const FrameModel::LevelRowRequest& q, float kind, short* count,
                   MultiDimArray<float>& rows, ValueOf valueOf) {
    if (!count) return;
    const short last = std::min<short>(q.lastPoint, m.GetPointCount());
    short located = 0;
    for (short p = static_cast<short>(std::max<short>(q.firstPoint, 0) + 1); p <= last; ++p) {
        const float x = m.GetPointLocation(p);
        if (std::fabs(x - q.excluded1) < 0.01f || std::fabs(x - q.excluded2) < 0.01f) continue;
        float before = 0.0f, after = 0.0f, bottom = 0.0f;
        m.GetConcreteTopBottomInBand(0, 0, &located, x, 2, q.bandLow, q.bandHigh, &before, &bottom, -1, -1);
        m.GetConcreteTopBottomInBand(0, 0, &located, x, 1, q.bandLow, q.bandHigh, &after, &bottom, -1, -1);
        const float value = valueOf(before);
        AppendRow(rows, count, value, -before, x, kind);
        if (after != before) AppendRow(rows, count, value, -after, x, kind);
    }
}

}  // namespace frame_model_band_queries

void FrameModel::CollectSupportLevelRows(const LevelRowRequest& q, short* count, MultiDimArray<float>& rows) {
    const InColumnsDataSet* columns = GetInputs().columns;
    const bool columnBelow = columns && columns->columnHeightBelow.Get(q.support) > 0.0f;
    frame_model_band_queries::WalkLevelRows(*this, q, 0.0f, count, rows, [&](float top) {
        if (!columnBelow) return q.value;
        return q.value > 1.0f ? q.value + (q.reference - top) : q.value - (q.reference - top);
    });
}

void FrameModel::CollectLevelRows(const LevelRowRequest& q, short* count, MultiDimArray<float>& rows) {
    frame_model_band_queries::WalkLevelRows(*this, q, 1.0f, count, rows, [&](float) { return q.value; });
}
