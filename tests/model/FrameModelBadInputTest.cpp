// Frames with input the model cannot build as it stands, made by File >
// New > Frame and the pages' edits: the model refuses them through Check
// Logic with its message, or builds what lies inside the frame; never a
// crash or an endless rebuild.
//
// The frames: three spans of 8000 with a 250 slab in 8000 panels (full
// width 8000), supports at 0, 8000, 16000 and 24000, frame ends at -200 and
// 24200.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "input/geometry/InDropsDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "model/FrameModel.h"
#include "tests/input/loads/LoadsTestSupport.h"
#include "tests/model/FrameSectionTestSupport.h"

namespace model_bad_input_test {

class FrameModelBadInput : public loadstest::NewFrameFixture {
protected:
    // Check Logic's messages, one a line.
    static std::string Messages(FrameDataSets& sets) {
        sets.ClearErrors();
        sets.CheckAllItems(-1, true);
        std::string out;
        for (int i = 0; i < sets.GetErrorCount(); ++i) out += sets.GetError(i)->GetText() + "\n";
        return out;
    }
    // A solid rib 200 x 200 under the slab (depths 250 to 450), added as the
    // Elements page adds it, from support 1 + from to support 1 + to, its
    // centre offset laterally.
    static void AddRib(FrameDataSets& sets, float from, float to, float offset) {
        InElementsDataSet& el = *sets.GetElementsDataSet();
        ASSERT_TRUE(el.AddElement(0, 0, el.GetElementCount(0)));
        ElementRecord& e = el.elementRecords.At(0, el.GetElementCount(0));
        e.leftReferenceColumn = 1, e.leftDistance = from;
        e.rightReferenceColumn = 1, e.rightDistance = to;
        e.depthTop = 250.0f, e.elementDepth = 200.0f;
        e.widthTopLeft = e.widthTopRight = e.widthBottomLeft = e.widthBottomRight = 100.0f;
        e.groupWidthLeft = e.groupWidthRight = offset;
        sets.GetStepsDataSet()->SyncElementInSteps(0, el.GetElementCount(0));
    }
    // The rebuilt model's global points lie in order along the frame.
    static void ExpectPointsInOrder(const FrameModel& m) {
        ASSERT_GE(m.pointCount, 2);
        for (int p = 1; p <= m.pointCount; ++p) {
            EXPECT_TRUE(std::isfinite(m.GetPointLocation(p))) << p;
            if (p > 1) EXPECT_GT(m.GetPointLocation(p), m.GetPointLocation(p - 1)) << p;
        }
    }
};

TEST_F(FrameModelBadInput, EachIsRefusedByCheckLogicOrBuiltWithinTheFrame) {
    struct Case {
        const char* what;
        bool drops;
        std::function<void(FrameDataSets&)> edit;
        const char* message;  // a line of Check Logic's, "" for none
    };
    const Case cases[] = {
        // A rib whose centre lies 9000 off the centreline, beyond the slab's
        // edge at 4000.
        {"an element beside the slab", false, [](FrameDataSets& s) { AddRib(s, 2000.0f, 6000.0f, 9000.0f); },
         "Error:A Concrete Shape is positioned illegally, at the Right of location 2000"},
        // The top stepped 400 down at 10000 in a 250 slab: its top below its
        // soffit, so no reinforcement zone fits in the section.
        {"a step deeper than the slab", false,
         [](FrameDataSets& s) {
             InStepsDataSet& st = *s.GetStepsDataSet();
             st.InsertStep(-1);
             st.stepRecords.At(st.numOfSteps).referenceColumn = 2;
             st.stepRecords.At(st.numOfSteps).distance = 2000.0f;
             st.AddTopStep(static_cast<short>(st.numOfSteps), true, true, false, 0.0f, 0.0f, 0.0f, 400.0f);
         },
         "Error:Top Design Zone 1, at 10000mm from left of frame,  Reinforcing Design Zone is outside the section"},
        // The drop at support 2 of no width on either side.
        {"a drop of no width", true,
         [](FrameDataSets& s) {
             InDropsDataSet& d = *s.GetDropsDataSet();
             for (int k = 1; k <= 2; ++k) d.widthTop.At(2, k) = d.widthBottom.At(2, k) = 0.0f;
         },
         "Warning:Drop 2, The dimensions of this Drop Panel are significantly less than the minimum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewFrameSettings settings = loadstest::PlateFrame(3, 8000.0f);
        FrameDataSets& sets = Make(c.drops ? loadstest::WithDrops(settings) : settings);
        c.edit(sets);
        sets.RebuildModels(0);
        FrameModel& m = *sets.GetFrameModel();
        ExpectPointsInOrder(m);
        EXPECT_NE(Messages(sets).find(c.message), std::string::npos) << Messages(sets);
        // Every view is drawn to its end.
        float x1, y1, x2, y2;
        int style;
        for (int view = 0; view < 3; ++view) {
            int n = 0;
            while (m.GetOutlineSegment(view, n + 1, &x1, &y1, &x2, &y2, &style)) ++n;
            EXPECT_GT(n, 0) << view;
        }
    }
}

TEST_F(FrameModelBadInput, AnElementBesideTheSlabGivesNoSectionWhereItLies) {
    FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
    AddRib(sets, 2000.0f, 6000.0f, 9000.0f);
    sets.RebuildModels(0);
    FrameModel& m = *sets.GetFrameModel();
    // Where the rib lies the section is refused; beyond it the slab alone,
    // 8000 x 250: 2.0e6, centroid 125.
    EXPECT_EQ(sectiontest::Properties(m, 4000.0f, 0, 1).result, 0);
    const sectiontest::Section beyond = sectiontest::Properties(m, 12000.0f, 0, 1);
    ASSERT_EQ(beyond.result, 1);
    EXPECT_NEAR(beyond.props.area, 2.0e6, 2.0e3);
    EXPECT_NEAR(beyond.props.centroid, 125.0, 0.125);
}

TEST_F(FrameModelBadInput, ADropOfNoWidthAddsNothingToTheSection) {
    FrameDataSets& sets = Make(loadstest::WithDrops(loadstest::PlateFrame(3, 8000.0f)));
    InDropsDataSet& d = *sets.GetDropsDataSet();
    for (int k = 1; k <= 2; ++k) d.widthTop.At(2, k) = d.widthBottom.At(2, k) = 0.0f;
    sets.RebuildModels(0);
    // At support 2 the slab alone, 8000 x 250: 2.0e6, centroid 125; at
    // support 3 the slab and its drop's 2000 x 100 below it: 2.2e6,
    // centroid (2.5e8 + 2.0e5 x 300) / 2.2e6 = 140.909.
    FrameModel& m = *sets.GetFrameModel();
    const sectiontest::Section at2 = sectiontest::Properties(m, 8000.0f, 0, 1);
    const sectiontest::Section at3 = sectiontest::Properties(m, 16000.0f, 0, 1);
    ASSERT_EQ(at2.result, 1);
    ASSERT_EQ(at3.result, 1);
    EXPECT_NEAR(at2.props.area, 2.0e6, 2.0e3);
    EXPECT_NEAR(at2.props.centroid, 125.0, 0.125);
    EXPECT_NEAR(at3.props.area, 2.2e6, 2.2e3);
    EXPECT_NEAR(at3.props.centroid, 140.909, 0.141);
}

TEST_F(FrameModelBadInput, AnElementPastTheFramesEndIsBuiltUpToTheEnd) {
    // A rib from 20000 to 40000, the frame ending at 24200: from 20000 to
    // the end the slab and the rib, 2.0e6 + 200 x 200 = 2.04e6, centroid
    // (2.5e8 + 4.0e4 x 350) / 2.04e6 = 129.412; before it the slab alone.
    FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
    AddRib(sets, 20000.0f, 40000.0f, 0.0f);
    sets.RebuildModels(0);
    FrameModel& m = *sets.GetFrameModel();
    ExpectPointsInOrder(m);
    EXPECT_LE(m.GetPointLocation(m.pointCount), 24200.0f);
    struct Case {
        float x;
        double area, centroid;
    };
    for (const Case& c : {Case{12000.0f, 2.0e6, 125.0}, Case{22000.0f, 2.04e6, 129.412}, Case{24100.0f, 2.04e6, 129.412}}) {
        const sectiontest::Section s = sectiontest::Properties(m, c.x, 0, 1);
        ASSERT_EQ(s.result, 1) << c.x;
        EXPECT_NEAR(s.props.area, c.area, 0.001 * c.area) << c.x;
        EXPECT_NEAR(s.props.centroid, c.centroid, 0.001 * c.centroid) << c.x;
    }
}

TEST_F(FrameModelBadInput, AStepDeeperThanTheSlabGivesNoSectionPastIt) {
    // The top stepped 400 down at 10000 in the 250 slab: past the step the
    // slab's top lies 150 below its soffit, which is no section (it was
    // measured as a slab 150 thick between 250 and 400); before the step
    // the slab, 8000 x 250: 2.0e6, centroid 125.
    FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
    InStepsDataSet& st = *sets.GetStepsDataSet();
    st.InsertStep(-1);
    st.stepRecords.At(st.numOfSteps).referenceColumn = 2;
    st.stepRecords.At(st.numOfSteps).distance = 2000.0f;
    st.AddTopStep(static_cast<short>(st.numOfSteps), true, true, false, 0.0f, 0.0f, 0.0f, 400.0f);
    sets.RebuildModels(0);
    for (FrameModel* m : {sets.GetFrameModel(), sets.GetSectionModel()}) {
        SCOPED_TRACE(m->GetMode());
        const sectiontest::Section before = sectiontest::Properties(*m, 5000.0f, 0, 1);
        ASSERT_EQ(before.result, 1);
        EXPECT_NEAR(before.props.area, 2.0e6, 2.0e3);
        EXPECT_NEAR(before.props.centroid, 125.0, 0.125);
        EXPECT_EQ(sectiontest::Properties(*m, 12000.0f, 0, 1).result, 0);
        EXPECT_EQ(sectiontest::Properties(*m, 12000.0f, 1, 1).result, 0);
    }
}

}  // namespace model_bad_input_test
