// The frame model built from a frame's data sets: points along the strips,
// the global points and the sections read back at locations.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/document/FrameTestSupport.h"
#include "tests/model/FrameModelSupport.h"

using modeltest::Frame;
using modeltest::GlobalLocations;
using modeltest::SectionAt;
using modeltest::StripLocations;
using modeltest::StripPoints;

namespace frame_model_build_test {

using Points = std::vector<std::pair<int, float>>;
using Locations = std::vector<float>;

using FrameModelBuild = frametest::FrameFixture;

// A uniform slab gives a model with no points between its two ends, so every location in between
// has to be answered by interpolation. The frame is three spans of 8000.
TEST_F(FrameModelBuild, FlatPlateHasItsEndsAndTheSlabEverywhere) {
    Frame f;
    f.Rebuild();
    InLayersDataSet* layers = f.layers();
    EXPECT_EQ(layers->lastLayer, 4);
    EXPECT_EQ(std::string(layers->layerDescription.Get(3).c_str()), "Slab Panel");
    EXPECT_EQ(std::string(layers->layerDescription.Get(4).c_str()), "Design Slab Width");

    FrameModel& m = *f.model();
    // Each pair is a row and an offset measured from the support of that number, so {3, 8000} is
    // 16000 + 8000 = 24000, the far end.
    EXPECT_EQ(StripPoints(m, 1), (Points{{1, 0.0f}, {3, 8000.0f}}));
    EXPECT_EQ(GlobalLocations(m), (Locations{0.0f, 24000.0f}));
    EXPECT_EQ(m.firstLayer.Get(1), 3);
    EXPECT_EQ(m.lastLayer.Get(1), 4);
    // Both ends, a support and two places within spans: nothing changes along the frame, so the
    // groups before and after must agree at each of them, even at the ends.
    for (float x : {0.0f, 1000.0f, 8000.0f, 12345.0f, 24000.0f}) {
        SCOPED_TRACE(x);
        const FrameSectionRecord r = SectionAt(m, x, 3);
        for (const FrameSectionRecord::Group* g : {&r.before, &r.after}) {
            EXPECT_FLOAT_EQ(g->topDepth, 0.0f);
            EXPECT_FLOAT_EQ(g->bottomDepth, 200.0f);
            // The slab panel spans the panel width, the design strip its
            // design width.
            EXPECT_FLOAT_EQ(g->topLeft + g->topRight, 6000.0f);
        }
        short point = 0;
        // Started at -1 because the expected top is 0: a call that left it unwritten would
        // otherwise pass.
        float top = -1.0f, bottom = -1.0f;
        m.GetSectionTopBottomAt(x, 1, 1, &point, &top, &bottom);
        EXPECT_FLOAT_EQ(top, 0.0f);
        EXPECT_FLOAT_EQ(bottom, 200.0f);
        float left = 0.0f, right = 0.0f;
        // Takes the point found by GetSectionTopBottomAt above, so that call has to come first.
        EXPECT_FLOAT_EQ(m.GetSectionWidthAt(1, 1, x, point, &left, &right), 6000.0f);
    }
}

TEST_F(FrameModelBuild, SlabStepAtTheColumnsKeepsBothSidesApart) {
    Frame f;
    // Only the middle span is deeper, so the depth runs 200, 250, 200 with steps at 8000 and
    // 16000.
    f.spans()->slabDepth.At(2) = 250.0f;
    f.Rebuild();
    FrameModel& m = *f.model();
    EXPECT_EQ(StripLocations(m, 1), (Locations{0.0f, 8000.0f, 16000.0f, 24000.0f}));
    // The strip table keeps each step as the end of the span before it: {2, 8000} is 8000 + 8000 =
    // 16000, not row 3 with offset 0.
    EXPECT_EQ(StripPoints(m, 1), (Points{{1, 0.0f}, {1, 8000.0f}, {2, 8000.0f}, {3, 8000.0f}}));
    // The first column point is the start of span 2 in the global table.
    ASSERT_EQ(m.pointCount, 4);
    EXPECT_EQ(m.GetPointRow(2), 2);
    EXPECT_FLOAT_EQ(m.GetPointOffset(2), 0.0f);
    EXPECT_EQ(GlobalLocations(m), (Locations{0.0f, 8000.0f, 16000.0f, 24000.0f}));

    FrameSectionRecord at = SectionAt(m, 8000.0f, 3);
    EXPECT_FLOAT_EQ(at.before.bottomDepth, 200.0f);
    EXPECT_FLOAT_EQ(at.after.bottomDepth, 250.0f);
    // Just past the point both groups are the interpolated section.
    FrameSectionRecord past = SectionAt(m, 8000.011f, 3);
    EXPECT_FLOAT_EQ(past.before.bottomDepth, 250.0f);
    EXPECT_FLOAT_EQ(past.after.bottomDepth, 250.0f);
    // At 0.009 past the point the location still counts as the point itself and keeps span 1's 200
    // on its near side; at 0.011 it no longer does. The tolerance lies between the two.
    FrameSectionRecord near = SectionAt(m, 8000.009f, 3);
    EXPECT_FLOAT_EQ(near.before.bottomDepth, 200.0f);

    // The depth band that both sides share at the step is the shallower.
    short point = 0;
    float top = 0.0f, bottom = 0.0f;
    m.GetSectionTopBottomBothSides(8000.0f, 1, &point, &top, &bottom);
    EXPECT_EQ(point, 2);
    EXPECT_FLOAT_EQ(bottom, 200.0f);
    // The second argument picks the side of the step: 1 reads the section after the point (250), 2
    // the one before it (200).
    m.GetSectionTopBottomAt(8000.0f, 1, 1, &point, &top, &bottom);
    EXPECT_FLOAT_EQ(bottom, 250.0f);
    m.GetSectionTopBottomAt(8000.0f, 2, 1, &point, &top, &bottom);
    EXPECT_FLOAT_EQ(bottom, 200.0f);
}

TEST_F(FrameModelBuild, DropPanelAddsItsEdgesAndItsLayer) {
    Frame f;
    // Support 2 stands at 8000, so a reach of 1500 puts the drop's edges at 6500 and 9500. The
    // support gets no point of its own, as the section is the same on both sides of it.
    f.SetDrop(2, 400.0f, 1500.0f);
    f.Rebuild();
    InLayersDataSet* layers = f.layers();
    EXPECT_EQ(layers->partLayer.Get(3), 5);
    EXPECT_EQ(layers->lastLayer, 5);
    FrameModel& m = *f.model();
    EXPECT_EQ(StripLocations(m, 1), (Locations{0.0f, 6500.0f, 9500.0f, 24000.0f}));
    EXPECT_EQ(GlobalLocations(m), (Locations{0.0f, 6500.0f, 9500.0f, 24000.0f}));
    // The drop panel's layer: full depth inside, the slab outside.
    const FrameSectionRecord edge = SectionAt(m, 6500.0f, 5);
    EXPECT_FLOAT_EQ(edge.before.bottomDepth, 200.0f);
    EXPECT_FLOAT_EQ(edge.after.bottomDepth, 400.0f);
    EXPECT_FLOAT_EQ(edge.after.bottomLeft + edge.after.bottomRight, 2000.0f);
    const FrameSectionRecord inside = SectionAt(m, 8000.0f, 5);
    EXPECT_FLOAT_EQ(inside.before.bottomDepth, 400.0f);
    // The layer starts at the slab's soffit, so it holds just the 200 to 400 band below the slab.
    EXPECT_FLOAT_EQ(inside.after.topDepth, 200.0f);
    short point = 0;
    float top = 0.0f, bottom = 0.0f;
    m.GetSectionTopBottomAt(8000.0f, 1, 1, &point, &top, &bottom);
    EXPECT_FLOAT_EQ(bottom, 400.0f);
    m.GetSectionTopBottomAt(5000.0f, 1, 1, &point, &top, &bottom);
    EXPECT_FLOAT_EQ(bottom, 200.0f);
}

TEST_F(FrameModelBuild, LeftCantileverStartsTheFrameAtZero) {
    // The last two arguments give a cantilever at the left end and none at the right.
    Frame f(3, 8000.0f, 200.0f, 1, 0);
    f.Rebuild();
    FrameModel& m = *f.model();
    ASSERT_GE(m.stripPointCount.Get(1), 2);
    // Row 0 is the cantilever. front() needs a list that isn't empty, hence the fatal check on the
    // count before it.
    EXPECT_EQ(StripPoints(m, 1).front(), (std::pair<int, float>{0, 0.0f}));
    EXPECT_FLOAT_EQ(m.GetStripPointLocation(1, 1), 0.0f);
    EXPECT_FLOAT_EQ(f.spans()->spanPosition.Get(1, 1), 1500.0f);
    // The cantilever's 1500 plus 3 x 8000 makes 25500.
    EXPECT_EQ(GlobalLocations(m), (Locations{0.0f, 25500.0f}));

    // A global point on the cantilever is taken from the first support.
    m.SetPoints({{0, 600.0f}});
    m.NormaliseGlobalPoints();
    EXPECT_EQ(m.GetPointRow(1), 1);
    // Support 1 stands at 1500, so 600 from the frame's start becomes 600 - 1500 = -900 from it.
    // Only the reference changes: the location read back is still 600.
    EXPECT_FLOAT_EQ(m.GetPointOffset(1), -900.0f);
    EXPECT_FLOAT_EQ(m.GetPointLocation(1), 600.0f);
}

}  // namespace frame_model_build_test
