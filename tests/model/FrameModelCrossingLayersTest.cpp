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

TEST_F(FrameModelCrossingLayers, PastTheCrossingTheBeamFillsTheDropsBand) {
    // Past 6666.67 the beam is the wider: it runs from the slab's soffit
    // (250) to its bottom (600) through the drop's band (250 to 450), so
    // the section is the slab and the beam alone, b x 350 about 425.
    //   7000: b = 2 (200 + 0.3 x 3000) = 2200 > 2000, area 2.0e6 + 2200 x 350
    //         = 2.77e6, centroid (2.5e8 + 7.7e5 x 425) / 2.77e6 = 208.394.
    //   9000 (taper ended at 8000, b = 2800, still inside the drop):
    //         2.0e6 + 9.8e5 = 2.98e6, centroid (2.5e8 + 4.165e8) / 2.98e6
    //         = 223.658.
    //   10000 (the drop ended at 9500): the same 2.98e6 and 223.658, since
    //         the drop lay wholly inside the beam there.
    FrameModel& m = Build();
    struct Case {
        float x;
        double area, centroid;
    };
    for (const Case& c : {Case{7000.0f, 2.77e6, 208.394}, Case{9000.0f, 2.98e6, 223.658},
                          Case{10000.0f, 2.98e6, 223.658}}) {
        const sectiontest::Section s = sectiontest::Properties(m, c.x, 0, 1);
        ASSERT_EQ(s.result, 1) << c.x;
        EXPECT_NEAR(s.props.area, c.area, 0.001 * c.area) << c.x;
        EXPECT_NEAR(s.props.centroid, c.centroid, 0.001 * c.centroid) << c.x;
    }
}

TEST_F(FrameModelCrossingLayers, ThePlanShowsNoDropEdgeInsideTheBeam) {
    // The drop's sides (|y| = 1000) show from its start at 6500 to the
    // crossing at 6666.67 and no further: past it they lie inside the beam.
    // Its end at 9500 (|y| <= 1000) lies inside the beam too (|y| <= 1400
    // there), so nothing is drawn across the frame at 9500. The drop's
    // start shows only where it stands out of the beam: 950 < |y| < 1000
    // (the beam's half width at 6500 is 200 + 0.3 x 2500 = 950).
    const FrameModel& m = Build();
    double dropSide = 0.0, dropStart = 0.0;
    for (const outline_segments::Segment& g : outline_segments::Segments(m, 2)) {
        if (g.style != 1) continue;
        const bool across = std::fabs(g.x1 - g.x2) < 0.5f;
        EXPECT_FALSE(across && std::fabs(g.x1 - 9500.0f) < 0.5f) << g.y1 << " " << g.y2;
        if (across && std::fabs(g.x1 - 6500.0f) < 0.5f) {
            const float lo = std::min(std::fabs(g.y1), std::fabs(g.y2)), hi = std::max(std::fabs(g.y1), std::fabs(g.y2));
            EXPECT_GE(lo, 949.5f);
            EXPECT_LE(hi, 1000.5f);
            dropStart += hi - lo;
        }
        if (!across && std::fabs(std::fabs(g.y1) - 1000.0f) < 0.5f && std::fabs(std::fabs(g.y2) - 1000.0f) < 0.5f) {
            EXPECT_GE(std::min(g.x1, g.x2), 6499.5f);
            EXPECT_LE(std::max(g.x1, g.x2), 6667.2f);
            dropSide += std::fabs(g.x2 - g.x1);
        }
    }
    EXPECT_NEAR(dropStart, 2 * 50.0, 1.0);
    EXPECT_NEAR(dropSide, 2 * 166.67, 1.0);
}

// The drop panel's soffit stepped 300 down at support 1 + 7000, so that
// from there to the drop's end (9500) the drop (450 + 300 = 750) reaches
// below the beam (600). The beam then runs inside the drop: the stack
// keeps its depths in order, the beam's band ends at the drop's soffit and
// no part has a negative thickness.
TEST_F(FrameModelCrossingLayers, ADropSteppedBelowTheBeamTakesTheBeamInside) {
    FrameDataSets& sets = Make(loadstest::OnBeams(loadstest::PlateFrame(3, 8000.0f), 6, 600.0f, 400.0f));
    modeltest::SetDrop(sets, 2, 450.0f, 1500.0f, 1000.0f);
    sets.RebuildModels(0);
    InStepsDataSet& st = *sets.GetStepsDataSet();
    st.InsertStep(-1);
    const short k = static_cast<short>(st.numOfSteps);
    st.stepRecords.At(k).referenceColumn = 1;
    st.stepRecords.At(k).distance = 7000.0f;
    // The drop's bottom is the model's slot 5 (the slab's soffit is slot 4,
    // the beam's bottom slot 6).
    int row = -1;
    for (int r = 0; r <= st.lastVerticalRow.Get(k); ++r)
        if (st.verticalRows.Get(k, r).shapeKind == 0 && st.verticalRows.Get(k, r).shapeIndex == 5) row = r;
    ASSERT_GE(row, 0);
    st.verticalRows.At(k, row).stepThis = 'Y';
    st.verticalRows.At(k, row).stepSize = 300.0f;
    sets.RebuildModels(0);
    FrameModel& m = *sets.GetFrameModel();
    // 6800: slab 2.0e6 about 125, drop 2000 x 200 about 350 (4.0e5), beam
    //   400 x 150 about 525 (6.0e4): 2.46e6, centroid (2.5e8 + 1.4e8 +
    //   3.15e7) / 2.46e6 = 171.341.
    // 7500: slab and the drop 2000 x 500 about 500 (1.0e6), the beam inside
    //   it: 3.0e6, centroid (2.5e8 + 5.0e8) / 3.0e6 = 250.0.
    struct Case {
        float x;
        double area, centroid;
    };
    for (const Case& c : {Case{6800.0f, 2.46e6, 171.341}, Case{7500.0f, 3.0e6, 250.0}}) {
        const sectiontest::Section s = sectiontest::Properties(m, c.x, 0, 1);
        ASSERT_EQ(s.result, 1) << c.x;
        EXPECT_NEAR(s.props.area, c.area, 0.001 * c.area) << c.x;
        EXPECT_NEAR(s.props.centroid, c.centroid, 0.001 * c.centroid) << c.x;
    }
    // Every point's bottom parts run down in order.
    for (int p = 1; p <= m.stripPointCount.Get(1); ++p)
        for (int side = 0; side < 2; ++side)
            for (int w = 5; w <= m.lastLayer.Get(1); ++w)
                EXPECT_LE(m.layerSections.Get(1, p, w - 1, side).level, m.layerSections.Get(1, p, w, side).level)
                    << p << " " << w;
}

}  // namespace model_crossing_layers_test
