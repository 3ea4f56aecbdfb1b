// Two layers whose edges cross in plan: a beam 400 wide (One-way Beam &
// Slab, 600 deep under the 250 slab) widened by a taper of the Steps page
// from support 1 + 4000 over 4000 by 1200 on each side (half width 200 +
// 0.3 (x - 4000) up to 1400 at 8000), and a drop panel 450 deep, 1000 to
// each side of the centreline, reaching 1500 from support 2 (6500 to
// 9500). The beam's sides cross the drop's at 200 + 0.3 (x - 4000) = 1000,
// x = 6666.67.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "input/layers_steps/InStepsDataSet.h"
#include "model/FrameModel.h"
#include "tests/input/loads/LoadsTestSupport.h"
#include "tests/model/FrameModelSupport.h"
#include "tests/model/FrameSectionTestSupport.h"
#include "tests/model/OutlineSegments.h"

namespace model_crossing_layers_test {

class FrameModelCrossingLayers : public loadstest::NewFrameFixture {
protected:
    FrameModel& Build() {
        FrameDataSets& sets = Make(loadstest::OnBeams(loadstest::PlateFrame(3, 8000.0f), 6, 600.0f, 400.0f));
        modeltest::SetDrop(sets, 2, 450.0f, 1500.0f, 1000.0f);
        sets.RebuildModels(0);
        InStepsDataSet& st = *sets.GetStepsDataSet();
        st.InsertStep(-1);
        const short s = static_cast<short>(st.numOfSteps);
        st.stepRecords.At(s).referenceColumn = 1;
        st.stepRecords.At(s).distance = 4000.0f;
        st.RebuildWidthRows();
        // The beam's corner rows: "Step sides of a layer", both sides, a
        // taper of 4000 widening 1200, no step.
        int row = -1;
        for (int r = 0; r <= st.lastHorizontalRow.Get(s); ++r)
            if (st.horizontalRows.Get(s, r).shapeKind == 0 && st.horizontalAttributes.Get(s, r) == 4) row = r;
        EXPECT_GE(row, 0);
        st.StepLayerSides(s, row, true, false, true, 1200.0f, 4000.0f, 0.0f, 0.0f, 2);
        sets.RebuildModels(0);
        return *sets.GetFrameModel();
    }
};

TEST_F(FrameModelCrossingLayers, TheCrossingIsACutAndTheSectionsFollowTheTaper) {
    FrameModel& m = Build();
    const std::vector<float> points = modeltest::GlobalLocations(m);
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [](float x) { return std::fabs(x - 6666.67f) < 0.5f; }));
    // Slab 8000 x 250 (2.0e6 about 125) and the beam's b x 350 about 425
    // below it: at 2000 b = 400, 2.14e6, centroid (2.5e8 + 1.4e5 x 425) /
    // 2.14e6 = 144.626; at 5000 b = 2 x 500, 2.35e6, centroid (2.5e8 +
    // 3.5e5 x 425) / 2.35e6 = 169.681. At 6600, inside the drop and before
    // the crossing (b = 2 x 980 within the drop's 2000), the drop's 2000 x
    // 200 about 350 and the beam's 1960 x 150 about 525 below it: 2.694e6,
    // centroid (2.5e8 + 4.0e5 x 350 + 2.94e5 x 525) / 2.694e6 = 202.060.
    struct Case {
        float x;
        double area, centroid;
    };
    for (const Case& c : {Case{2000.0f, 2.14e6, 144.626}, Case{5000.0f, 2.35e6, 169.681}, Case{6600.0f, 2.694e6, 202.060}}) {
        const sectiontest::Section s = sectiontest::Properties(m, c.x, 0, 1);
        ASSERT_EQ(s.result, 1) << c.x;
        EXPECT_NEAR(s.props.area, c.area, 0.001 * c.area) << c.x;
        EXPECT_NEAR(s.props.centroid, c.centroid, 0.001 * c.centroid) << c.x;
    }
}

TEST_F(FrameModelCrossingLayers, TheBeamsSidesStayOnTheirLinesAcrossTheCuts) {
    // In the plan, hidden under the slab: every piece of the beam's sides
    // between 4000 and 8000 lies on |y| = 200 + 0.3 (x - 4000), whichever
    // cuts split them; together they cover the 4000 of the taper on each
    // side.
    const FrameModel& m = Build();
    double covered[2] = {0.0, 0.0};
    for (const outline_segments::Segment& g : outline_segments::Segments(m, 2)) {
        if (g.style != 1 || g.x1 < 3999.5f || g.x2 > 8000.5f || std::fabs(g.x2 - g.x1) < 0.5f) continue;
        if (std::fabs(g.y1 - g.y2) < 0.5f) continue;  // the drop's sides along the frame
        auto side = [](float x) { return 200.0f + 0.3f * (x - 4000.0f); };
        EXPECT_NEAR(std::fabs(g.y1), side(g.x1), 0.5) << g.x1;
        EXPECT_NEAR(std::fabs(g.y2), side(g.x2), 0.5) << g.x2;
        covered[g.y1 > 0 ? 1 : 0] += std::fabs(g.x2 - g.x1);
    }
    EXPECT_NEAR(covered[0], 4000.0, 1.0);
    EXPECT_NEAR(covered[1], 4000.0, 1.0);
}

}  // namespace model_crossing_layers_test
