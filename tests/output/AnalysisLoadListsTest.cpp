// The loads of an analysis case as the analysis takes them: the live-load
// cases of applied loads at the design code's scale, the moments at a span
// end cleared, and the unfactored gravity envelope of the ultimate
// combinations. Frames made by File > New > Frame.
#include <gtest/gtest.h>

#include <cmath>

#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "tests/output/FrameAnalysisFixture.h"

namespace analysis_load_lists_test {

using frameanalysis::Case;
using frameanalysis::Load;
using frameanalysis::PointAt;
using frameanalysis::Uniform;

class AnalysisLoadLists : public frameanalysis::FrameAnalysisTest {
protected:
    static void SetUltimateRows(CFrameDoc* doc, const std::vector<std::vector<float>>& rows) {
        InLoadsDataSet* loads = Loads(doc);
        MultiDimArray<float>& table = loads->ComboFactors(InLoadsDataSet::kUltimate);
        table.Create(0.0f, static_cast<int>(rows.size()) + 1, loads->numOfLoadCases + 3);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                table.At(static_cast<int>(r) + 1, static_cast<int>(c) + 3) = rows[r][c];
        loads->combinationCount.At(InLoadsDataSet::kUltimate) = static_cast<short>(rows.size());
    }
    static bool Near(double value, double expected) {
        return std::fabs(value - expected) <= 1e-4 * std::max(1.0, std::fabs(expected));
    }
};

// A live-load case of applied loads, 10 to 20 kN/m from 2000 to 5000 mm,
// its own first factor 0.4: the scaled lists hold it in m at the code's
// scale; a point load spread over a length is not among the point loads.
TEST_F(AnalysisLoadLists, TheScaledCaseTakesTheDesignCodesShare) {
    CFrameDoc* doc = NewBeam(2);
    ASSERT_NE(doc, nullptr);
    frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kLiveLoad, 0,
                                           {Load{0, 1, 2000, 5000, 10, 20}, Load{1, 1, 3000, 0, 8, 0},
                                            Load{1, 2, 1000, 0, 6, 0}}}});
    InLoadsDataSet* loads = Loads(doc);
    loads->spanLoadSegments.At(1, 1).liveLoadReduction = 0.4f;
    loads->pointLoads.At(1, 1).liveLoadReduction = 0.4f;
    loads->pointLoads.At(1, 2).loadLength = 500.0f;
    OutFrame* frame = doc->GetOutFrame();
    struct Row {
        int code;
        short prestressed;
        float w1, w2, point;
    };
    for (const Row& r : {Row{1, 'N', 2.5f, 5.0f, 2.0f}, Row{3, 'N', 3.3f, 6.6f, 0.33f * 8.0f},
                         Row{0, 'N', 4.0f, 8.0f, 3.2f}, Row{0, 'Y', 2.5f, 5.0f, 2.0f},
                         Row{11, 'N', 4.0f, 8.0f, 3.2f}, Row{8, 'Y', 3.3f, 6.6f, 0.33f * 8.0f},
                         // AS5100 is stored as 13 and takes the own factor;
                         // NZS 3101 (14) and 12, no code, a quarter.
                         Row{13, 'N', 4.0f, 8.0f, 3.2f}, Row{14, 'N', 2.5f, 5.0f, 2.0f},
                         Row{12, 'N', 2.5f, 5.0f, 2.0f}}) {
        SCOPED_TRACE(r.code);
        General(doc)->designCodeIdx = r.code;
        General(doc)->prestressed = r.prestressed;
        frame->PrepareCaseLoads(1);
        ASSERT_EQ(frame->workDistributedCount, 1);
        const LoadSegmentRecord w = frame->workDistributedLoads.Get(1);
        EXPECT_FLOAT_EQ(w.startDistance, 2.0f);
        EXPECT_FLOAT_EQ(w.endDistance, 5.0f);
        EXPECT_NEAR(w.startLoad, r.w1, 1e-6);
        EXPECT_NEAR(w.endLoad, r.w2, 1e-6);
        ASSERT_EQ(frame->workPointCount, 1);
        EXPECT_FLOAT_EQ(frame->workPointLoads.Get(1).distance, 3.0f);
        EXPECT_NEAR(frame->workPointLoads.Get(1).load, r.point, 1e-6);
    }
    // The load case itself (row 1) carries its loads as entered: the
    // load's own factor acts in the scaled case only.
    frame->CollectLoadCaseLoads(1);
    EXPECT_FLOAT_EQ(frame->workDistributedLoads.Get(1).startLoad, 10.0f);
    EXPECT_FLOAT_EQ(frame->workDistributedLoads.Get(1).endLoad, 20.0f);
    EXPECT_FLOAT_EQ(frame->workPointLoads.Get(1).load, 8.0f);
}

// Through a calculation: a live load of 10 kN/m on both 6000 spans gives
// -wL^2/8 = -45 kNm over the middle support as a load case, and its scaled
// case the code's share of it, once.
TEST_F(AnalysisLoadLists, TheScaledLiveCaseIsScaledOnceInTheCalculation) {
    CFrameDoc* doc = NewBeam(2);
    ASSERT_NE(doc, nullptr);
    frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kLiveLoad, 0, {Uniform(1, 10.0f), Uniform(2, 10.0f)}}});
    General(doc)->patternLiveLoad = 'N';
    struct Row {
        int code;
        short prestressed;
        float reduction;  // the loads' own first factor
        double share;
    };
    // The load case carries its loads as entered (reactions 3/8, 10/8 and
    // 3/8 of w L each, 120 kN in all), whatever their factors; the scaled
    // case takes the share, for an Australian code on a reinforced frame the
    // loads' own factor.
    for (const Row& r : {Row{0, 'N', 1.0f, 1.0}, Row{0, 'N', 0.6f, 0.6}, Row{1, 'N', 0.6f, 0.25},
                         Row{3, 'N', 1.0f, 0.33}}) {
        SCOPED_TRACE(r.code);
        General(doc)->designCodeIdx = r.code;
        General(doc)->prestressed = r.prestressed;
        for (int k = 1; k <= 2; ++k) Loads(doc)->spanLoadSegments.At(1, k).liveLoadReduction = r.reduction;
        OutFrame* frame = Prepare(doc);
        ASSERT_EQ(frame->Calculate(), 1);
        const int support = PointAt(1, 10);
        EXPECT_TRUE(Near(frame->loadCasePointActions.Get(1, 0, 0, support).moment, -45.0));
        EXPECT_TRUE(Near(frame->liveCasePointActions.Get(1, 0, 0, support).moment, -45.0 * r.share))
            << frame->liveCasePointActions.Get(1, 0, 0, support).moment;
        double whole = 0.0, scaled = 0.0;
        for (int j = 1; j <= 3; ++j) {
            const SupportActions a = frame->loadCaseSupportActions.Get(1, 0, j);
            const SupportActions b = frame->liveCaseSupportActions.Get(1, 0, j);
            whole += a.reaction + a.value3;
            scaled += b.reaction + b.value3;
        }
        EXPECT_TRUE(Near(whole, 120.0)) << whole;
        EXPECT_TRUE(Near(scaled, 120.0 * r.share)) << scaled;
    }
}

// A moment within 0.1 mm of a span end carries nothing; one 0.2 mm in
// keeps its value.
TEST_F(AnalysisLoadLists, AMomentAtASpanEndIsCleared) {
    CFrameDoc* doc = NewBeam(2);
    ASSERT_NE(doc, nullptr);
    frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kExtraDead, 0,
                                           {Load{2, 1, 0.05f, 0, 5, 0}, Load{2, 1, 0.2f, 0, 6, 0},
                                            Load{2, 1, 5999.95f, 0, 7, 0}, Load{2, 2, 3000, 0, 8, 0}}}});
    OutFrame* frame = doc->GetOutFrame();
    frame->CollectLoadCaseLoads(1);
    frame->ClearSupportMomentLoads();
    ASSERT_EQ(frame->workMomentCount, 4);
    EXPECT_EQ(frame->workPointMoments.Get(1).load, 0.0f);
    EXPECT_EQ(frame->workPointMoments.Get(2).load, 6.0f);
    EXPECT_EQ(frame->workPointMoments.Get(3).load, 0.0f);
    EXPECT_EQ(frame->workPointMoments.Get(4).load, 8.0f);
}

// The unfactored gravity envelope: the dead cases of a combination at 1.0
// whatever their factor, a case of factor 0 left out, wind never in, and
// the live load of the combination added in full.
TEST_F(AnalysisLoadLists, TheUnfactoredGravityEnvelopeOfTheUltimateCombinations) {
    CFrameDoc* doc = NewBeam(2);
    ASSERT_NE(doc, nullptr);
    frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kInitialDead, 0, {Uniform(1, 10.0f), Uniform(2, 10.0f)}},
                                      Case{InLoadsDataSet::kExtraDead, 0, {Uniform(1, 4.0f), Uniform(2, 4.0f)}},
                                      Case{InLoadsDataSet::kWindLoad, 0, {Uniform(1, 3.0f), Uniform(2, 3.0f)}},
                                      Case{InLoadsDataSet::kLiveLoad, 0, {Uniform(1, 2.0f), Uniform(2, 2.0f)}}});
    General(doc)->patternLiveLoad = 'N';
    General(doc)->designCodeIdx = 0;
    General(doc)->prestressed = 'N';
    // Row 1: dead at 1.2, extra dead at 0, wind 1.0, live 1.5; row 2: dead
    // at 0.9 and wind only.
    SetUltimateRows(doc, {{1.2f, 0.0f, 1.0f, 1.5f}, {0.9f, 0.0f, 1.0f, 0.0f}});
    OutFrame* frame = Prepare(doc);
    ASSERT_EQ(frame->Calculate(), 1);
    const int support = PointAt(1, 10), centre = PointAt(1, 5);
    // -wL^2/8 at the middle support, wL^2/16 at the centre of a span.
    const double dead = -10.0 * 36.0 / 8.0, live = -2.0 * 36.0 / 8.0;
    EXPECT_TRUE(Near(frame->twoSlotPointEnvelope.Get(0, support, 0).moment, dead + live))
        << frame->twoSlotPointEnvelope.Get(0, support, 0).moment;
    EXPECT_TRUE(Near(frame->twoSlotPointEnvelope.Get(0, support, 1).moment, dead))
        << frame->twoSlotPointEnvelope.Get(0, support, 1).moment;
    EXPECT_TRUE(Near(frame->twoSlotPointEnvelope.Get(0, centre, 1).moment, 12.0 * 36.0 / 16.0))
        << frame->twoSlotPointEnvelope.Get(0, centre, 1).moment;
    // The support's reaction of the greatest column moment sum: both
    // combinations have none (no columns), so slot 0 is the first one.
    const SupportActions s = frame->twoSlotSupportEnvelope.Get(2, 0);
    EXPECT_TRUE(Near(s.reaction, 1.25 * 12.0 * 6.0)) << s.reaction;

    // Without ultimate combinations the envelope keeps its markers.
    SetUltimateRows(doc, {});
    ASSERT_EQ(frame->Calculate(), 1);
    EXPECT_GT(frame->twoSlotPointEnvelope.Get(0, support, 0).moment, 9.9e30f);
    EXPECT_LT(frame->twoSlotPointEnvelope.Get(0, support, 1).moment, -9.9e30f);
}

// The live load's span patterns of the ultimate combinations: adjacent
// pairs loaded give the least moment over support 2 of three equal spans,
// -0.1167 wL^2 = -21.0 kNm for 5 kN/m on 6 m; the codes that leave the
// pairs out (BS 8110, SABS-0100, CP 65, and Eurocode 2 unless its adjacent
// pattern flag is set) keep -0.1 wL^2 of all spans loaded, single spans
// giving less.
TEST_F(AnalysisLoadLists, WhichCodesPatternAdjacentPairs) {
    struct Row {
        int code;
        char adjacent;
        double least;
    };
    for (const Row& r : {Row{1, 'Y', -0.11667}, Row{3, 'Y', -0.1}, Row{5, 'Y', -0.1}, Row{6, 'Y', -0.1},
                         Row{2, 'N', -0.1}, Row{2, 'Y', -0.11667}}) {
        SCOPED_TRACE(r.code);
        CFrameDoc* doc = NewBeam(3);
        ASSERT_NE(doc, nullptr);
        frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kLiveLoad, 0, {Uniform(1, 5.0f), Uniform(2, 5.0f), Uniform(3, 5.0f)}}});
        General(doc)->patternLiveLoad = 'Y';
        General(doc)->designCodeIdx = r.code;
        General(doc)->prestressed = 'N';
        InDesignDataSet* design = doc->GetDataSets()->GetDesignDataSet();
        design->patternForUltimate = 'Y';
        design->patternFactor = 1.0f;
        design->adjacentSpanPatterns = r.adjacent;
        SetUltimateRows(doc, {{1.0f}});
        OutFrame* frame = Prepare(doc);
        ASSERT_EQ(frame->Calculate(), 1);
        const float least = frame->ultimatePointEnvelope.Get(0, PointAt(1, 10), 0).moment;
        EXPECT_NEAR(least, r.least * 5.0 * 36.0, 0.05) << least;
    }
}

}  // namespace analysis_load_lists_test
