// The outline segments of a view of a built frame model, and what the tests
// of the outline ask of them.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "model/FrameModel.h"

namespace outline_segments {

struct Segment {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int style = 0;
};

inline std::vector<Segment> Segments(const FrameModel& m, int view) {
    std::vector<Segment> out;
    Segment s;
    for (int i = 1; m.GetOutlineSegment(view, i, &s.x1, &s.y1, &s.x2, &s.y2, &s.style); ++i) out.push_back(s);
    return out;
}

// The segment from (x1, y1) to (x2, y2), either way round, and its style;
// -2 when the view has none.
inline int StyleOf(const FrameModel& m, int view, float x1, float y1, float x2, float y2) {
    auto near = [](float a, float b) { return std::fabs(a - b) < 0.5f; };
    for (const Segment& s : Segments(m, view))
        if ((near(s.x1, x1) && near(s.y1, y1) && near(s.x2, x2) && near(s.y2, y2)) ||
            (near(s.x1, x2) && near(s.y1, y2) && near(s.x2, x1) && near(s.y2, y1)))
            return s.style;
    return -2;
}

// The stretch of [from, to] along the frame at a level (or lateral
// coordinate) that the view's segments of a style cover.
inline float Covered(const FrameModel& m, int view, float level, float from, float to, int style) {
    std::vector<std::pair<float, float>> pieces;
    for (const Segment& s : Segments(m, view))
        if (s.style == style && std::fabs(s.y1 - level) < 0.5f && std::fabs(s.y2 - level) < 0.5f)
            pieces.emplace_back(std::max(from, std::min(s.x1, s.x2)), std::min(to, std::max(s.x1, s.x2)));
    std::sort(pieces.begin(), pieces.end());
    float covered = 0.0f, reach = from;
    for (const auto& [a, b] : pieces) {
        if (b <= reach) continue;
        covered += b - std::max(a, reach);
        reach = b;
    }
    return covered;
}

}  // namespace outline_segments
