// The concrete elements of the Elements page in the input model of frames
// made by File > New > Frame: their members over the model's segments,
// their contacts with the strip parts, and what the elevation and the plan
// draw of them.
//
// The frames: three spans of 8000 with a 250 slab and 8000 panels; the
// supports stand at 0, 8000, 16000 and 24000. Every element runs from 2000
// to 6000 in span 1 (support 1 plus 2000 to support 1 plus 6000).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "input/layers_steps/InElementsDataSet.h"
#include "model/FrameModel.h"
#include "tests/input/loads/LoadsTestSupport.h"

namespace frame_model_element_outline_test {

struct Segment {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int style = 0;
};

std::vector<Segment> Segments(const FrameModel& m, int view) {
    std::vector<Segment> out;
    Segment s;
    for (int i = 1; m.GetOutlineSegment(view, i, &s.x1, &s.y1, &s.x2, &s.y2, &s.style); ++i) out.push_back(s);
    return out;
}

void Dump(const FrameModel& m, int view) {
    for (const Segment& s : Segments(m, view))
        std::printf("view %d: (%g, %g) - (%g, %g) style %d\n", view, s.x1, s.y1, s.x2, s.y2, s.style);
}

// The segment from (x1, y1) to (x2, y2), either way round, and its style;
// -2 when the view has none.
int StyleOf(const FrameModel& m, int view, float x1, float y1, float x2, float y2) {
    auto near = [](float a, float b) { return std::fabs(a - b) < 0.5f; };
    for (const Segment& s : Segments(m, view))
        if ((near(s.x1, x1) && near(s.y1, y1) && near(s.x2, x2) && near(s.y2, y2)) ||
            (near(s.x1, x2) && near(s.y1, y2) && near(s.x2, x1) && near(s.y2, y1)))
            return s.style;
    return -2;
}

// The stretch of [from, to] along the frame at a level (or lateral
// coordinate) that the view's segments of a style cover.
float Covered(const FrameModel& m, int view, float level, float from, float to, int style) {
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

struct Trapezoid {
    bool isVoid = false;
    float top = 0, depth = 0, topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0;
};

class FrameModelElementOutline : public loadstest::NewFrameFixture {
protected:
    // An element added as the Elements page adds it (kind 0 trapezoidal,
    // 1 circular), its values entered, from 2000 to 6000.
    ElementRecord& Add(FrameDataSets& sets, int kind, bool isVoid) {
        InElementsDataSet& el = *sets.GetElementsDataSet();
        EXPECT_TRUE(el.AddElement(isVoid ? 1 : 0, kind, el.GetElementCount(kind)));
        ElementRecord& e = el.elementRecords.At(kind, el.GetElementCount(kind));
        e.leftReferenceColumn = 1, e.leftDistance = 2000.0f;
        e.rightReferenceColumn = 1, e.rightDistance = 6000.0f;
        return e;
    }
    void AddTrapezoid(FrameDataSets& sets, const Trapezoid& t) {
        ElementRecord& e = Add(sets, 0, t.isVoid);
        e.depthTop = t.top, e.elementDepth = t.depth;
        e.widthTopLeft = t.topLeft, e.widthTopRight = t.topRight;
        e.widthBottomLeft = t.bottomLeft, e.widthBottomRight = t.bottomRight;
    }
    void AddCircle(FrameDataSets& sets, bool isVoid, float depth, float diameter, float offset = 0.0f) {
        ElementRecord& e = Add(sets, 1, isVoid);
        e.depthToCentroid = depth, e.diameter = diameter;
        e.groupWidthLeft = e.groupWidthRight = offset;
    }
};

TEST_F(FrameModelElementOutline, DumpRib) {
    FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
    AddTrapezoid(sets, {false, 250, 200, 150, 150, 100, 100});
    sets.RebuildModels(0);
    const FrameModel& m = *sets.GetFrameModel();
    std::printf("members %d\n", m.segmentElementCount);
    Dump(m, 1);
    Dump(m, 2);
}

TEST_F(FrameModelElementOutline, DumpVoid) {
    FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
    AddTrapezoid(sets, {true, 75, 100, 300, 300, 300, 300});
    sets.RebuildModels(0);
    const FrameModel& m = *sets.GetFrameModel();
    Dump(m, 1);
    Dump(m, 2);
}
TEST_F(FrameModelElementOutline, DumpCircle) {
    FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
    AddCircle(sets, true, 125, 150, 500);
    sets.RebuildModels(0);
    const FrameModel& m = *sets.GetFrameModel();
    std::printf("members %d\n", m.segmentElementCount);
    Dump(m, 1);
    Dump(m, 2);
    float x, y, u, r; int st;
    for (int i = 1; m.GetOutlineCircle(2, i, &x, &y, &u, &r, &st); ++i) std::printf("circle %g %g %g %d\n", x, y, r, st);
}

}  // namespace frame_model_element_outline_test
