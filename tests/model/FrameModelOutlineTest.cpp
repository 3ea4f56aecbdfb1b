// The drawing data of the input model of frames made by File > New > Frame:
// the member outline of the elevation and the plan, the columns and the
// support symbols, read through the model's outline readers.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "model/FrameModel.h"
#include "tests/input/loads/LoadsTestSupport.h"

namespace frame_model_outline_test {

struct Segment {
    float x1, y1, x2, y2;
    int style;
};

std::vector<Segment> Segments(const FrameModel& m, int view) {
    std::vector<Segment> out;
    Segment s{};
    for (int i = 1; m.GetOutlineSegment(view, i, &s.x1, &s.y1, &s.x2, &s.y2, &s.style); ++i) out.push_back(s);
    return out;
}

class FrameModelOutline : public loadstest::NewFrameFixture {};

TEST_F(FrameModelOutline, Dump) {
    FrameDataSets& sets = Make(loadstest::WithDrops(loadstest::PlateFrame(3, 8000.0f)));
    const FrameModel& m = *sets.GetFrameModel();
    for (int v = 0; v < 3; ++v) {
        float mx = 0, mn = 0;
        m.GetExtents(v, &mx, &mn);
        std::printf("view %d extents %g %g\n", v, mx, mn);
        for (const Segment& s : Segments(m, v)) std::printf("  (%g, %g) - (%g, %g) %d\n", s.x1, s.y1, s.x2, s.y2, s.style);
    }
    for (int v = 0; v < 2; ++v) {
        float x, y, side, w, h;
        int kind;
        for (int i = 0; m.GetSupportSymbol(v, i, &x, &y, &kind, &side, &w, &h); ++i)
            std::printf("symbol %d: %g %g kind %d side %g %g %g\n", v, x, y, kind, side, w, h);
    }
}

}  // namespace frame_model_outline_test
