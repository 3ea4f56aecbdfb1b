// The lateral distribution of a slab frame: the column strip's fraction at
// every calculation point from the loads data set's percentages, and the
// division of whole-panel results into column-strip and middle-strip
// shares (on filled result arrays, since every calculation here analyses
// each strip with its own model).
#include <gtest/gtest.h>

#include <cmath>

#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "tests/output/FrameAnalysisFixture.h"

namespace lateral_distribution_test {

using frameanalysis::PointAt;

class LateralDistribution : public frameanalysis::FrameAnalysisTest {
protected:
    // A beam of `spans` 6000 spans with its points every tenth, the lateral
    // percentages (left, middle, right) of both sets on every span, and one
    // load case.
    OutFrame* Frame(int spans, float pL, float pM, float pR) {
        doc_ = NewBeam(spans);
        if (!doc_) return nullptr;
        frameanalysis::SetLoadCases(doc_, {frameanalysis::Case{InLoadsDataSet::kExtraDead, 0, {}}});
        frameanalysis::FillPoints(doc_);
        InLoadsDataSet* loads = Loads(doc_);
        loads->columnStripPercent.Create(0.0f, 2, spans + 2, 4);
        loads->beamMomentPercent.Create(0.0f, 2, spans + 2);
        for (int set = 0; set <= 1; ++set)
            for (int s = 1; s <= spans; ++s) {
                loads->columnStripPercent.At(set, s, 1) = pL;
                loads->columnStripPercent.At(set, s, 2) = pM;
                loads->columnStripPercent.At(set, s, 3) = pR;
            }
        OutFrame* frame = doc_->GetOutFrame();
        frame->caseGroupTable.At(1, 1) = 1;
        const int points = doc_->GetOutXLocation()->pointCount + 1;
        frame->loadCasePointActions.Create(PointActions{}, 2, 2, 2, points);
        return frame;
    }
    // The first ultimate combination: the load case at factor 1.
    void FirstUltimateCombination() {
        MultiDimArray<float>& table = Loads(doc_)->ComboFactors(InLoadsDataSet::kUltimate);
        table.Create(0.0f, 2, 4);
        table.At(1, 3) = 1.0f;
        Loads(doc_)->combinationCount.At(InLoadsDataSet::kUltimate) = 1;
    }
    // A fraction F at every point, the left end governing up to `split`.
    void Fractions(OutFrame* frame, float F, float split = 3000.0f) {
        const int points = doc_->GetOutXLocation()->pointCount + 1;
        frame->columnStripFraction.Create(F, 2, Spans(doc_)->numOfSpans + 2, points);
        frame->midspanSplitDistance.Create(split, Spans(doc_)->numOfSpans + 2);
    }
    // Moment m and shear v at every point of case `c`, side `side`, strip 0.
    void Fill(OutFrame* frame, int c, int side, float m, float v) {
        for (int p = 1; p <= doc_->GetOutXLocation()->pointCount; ++p)
            frame->loadCasePointActions.At(c, side, 0, p) = PointActions{m, v, 7.0f, 9.0f};
    }
    CFrameDoc* doc_ = nullptr;
};

// Equal percentages at both ends, 60 % at the moment peak 0.4 L from the
// span's start: 0.6 at the peak, 0.6 + 0.2 (0.2 / 0.4)^2 = 0.65 at 0.2 L,
// 0.8 at the ends; equal percentages everywhere give a constant fraction.
TEST_F(LateralDistribution, FractionsAlongTheSpanFromTheMomentPeak) {
    struct Row {
        float pL, pM, pR;
        double atPeak, atFifth, atEnds;
    };
    for (const Row& r : {Row{80, 60, 80, 0.60, 0.65, 0.80}, Row{70, 70, 70, 0.70, 0.70, 0.70}}) {
        OutFrame* frame = Frame(1, r.pL, r.pM, r.pR);
        ASSERT_NE(frame, nullptr);
        FirstUltimateCombination();
        // A span moment peaking at 0.4 L, hogging at both ends.
        for (int k = 0; k <= 10; ++k) {
            const float x = k / 10.0f - 0.4f;
            frame->loadCasePointActions.At(1, 0, 0, PointAt(1, k)).moment = 100.0f - 1000.0f * x * x;
        }
        frame->CalcColumnStripFractions();
        EXPECT_FLOAT_EQ(frame->spanMomentPeakLocation.Get(1), 2400.0f);
        EXPECT_FLOAT_EQ(frame->midspanSplitDistance.Get(1), 2400.0f);
        for (int set = 0; set <= 1; ++set) {
            EXPECT_NEAR(frame->columnStripFraction.Get(set, 1, PointAt(1, 4)), r.atPeak, 1e-6);
            EXPECT_NEAR(frame->columnStripFraction.Get(set, 1, PointAt(1, 2)), r.atFifth, 1e-6);
            EXPECT_NEAR(frame->columnStripFraction.Get(set, 1, PointAt(1, 0)), r.atEnds, 1e-6);
            EXPECT_NEAR(frame->columnStripFraction.Get(set, 1, PointAt(1, 10)), r.atEnds, 1e-6);
        }
    }
}

// Below 100 % the split is F : 1 - F of moment and shear; the other two
// values stay.
TEST_F(LateralDistribution, ASplitBelowAHundredPercentIsFAndOneMinusF) {
    OutFrame* frame = Frame(2, 70, 60, 70);
    ASSERT_NE(frame, nullptr);
    Fractions(frame, 0.7f);
    Fill(frame, 1, 0, -50.0f, 20.0f);
    ASSERT_EQ(frame->DistributeLoadCasesToStrips(), 1);
    for (int p = 1; p <= doc_->GetOutXLocation()->pointCount; ++p) {
        const PointActions c = frame->loadCasePointActions.Get(1, 0, 0, p);
        const PointActions m = frame->loadCasePointActions.Get(1, 0, 1, p);
        EXPECT_FLOAT_EQ(c.moment, -35.0f) << p;
        EXPECT_FLOAT_EQ(c.shear, 14.0f) << p;
        EXPECT_FLOAT_EQ(m.moment, -15.0f) << p;
        EXPECT_FLOAT_EQ(m.shear, 6.0f) << p;
        EXPECT_EQ(c.value2, 7.0f) << p;
    }
    // A second split of the same results is refused: they stay as split.
    EXPECT_EQ(frame->DistributeLoadCasesToStrips(), 0);
    EXPECT_EQ(frame->DistributeCasesToStrips(1, frame->loadCasePointActions), 0);
    EXPECT_FLOAT_EQ(frame->loadCasePointActions.Get(1, 0, 0, PointAt(1, 5)).moment, -35.0f);
    // A new calculation may split its own results again.
    frame->stripSplitDone = 0;
    EXPECT_EQ(frame->DistributeCasesToStrips(1, frame->loadCasePointActions), 1);
    EXPECT_FLOAT_EQ(frame->loadCasePointActions.Get(1, 0, 0, PointAt(1, 5)).moment, -24.5f);
}

// At 100 % the governing end sends an action of the support sign wholly to
// the column strip; the opposite sign, the other end and the point exactly
// at the split distance follow the rules of the ends.
TEST_F(LateralDistribution, AHundredPercentEndTakesTheSupportSignWhole) {
    OutFrame* frame = Frame(1, 100, 60, 75);
    ASSERT_NE(frame, nullptr);
    Fractions(frame, 0.6f, 3000.0f);
    // The shear rises by 20 over the span: the support sign is +1.
    for (int k = 0; k <= 10; ++k) {
        const int p = PointAt(1, k);
        frame->loadCasePointActions.At(1, 0, 0, p) = PointActions{k % 2 == 0 ? 10.0f : -10.0f, -10.0f + 2.0f * k, 0, 0};
    }
    ASSERT_EQ(frame->DistributeLoadCasesToStrips(), 1);
    struct Row {
        int k;
        float column, middle;
    };
    // Tenth 5 lies exactly at the split distance: the left end governs.
    for (const Row& r : {Row{0, 10.0f, 0.0f}, Row{1, -6.0f, -4.0f}, Row{4, 10.0f, 0.0f}, Row{5, -6.0f, -4.0f},
                         Row{6, 6.0f, 4.0f}, Row{10, 6.0f, 4.0f}}) {
        SCOPED_TRACE(r.k);
        EXPECT_FLOAT_EQ(frame->loadCasePointActions.Get(1, 0, 0, PointAt(1, r.k)).moment, r.column);
        EXPECT_FLOAT_EQ(frame->loadCasePointActions.Get(1, 0, 1, PointAt(1, r.k)).moment, r.middle);
    }
    // A shear change of exactly 0.1 gives the support sign -1: the hogging
    // points near the left end then go whole to the column strip.
    OutFrame* again = Frame(1, 100, 60, 75);
    Fractions(again, 0.6f, 3000.0f);
    for (int k = 0; k <= 10; ++k)
        again->loadCasePointActions.At(1, 0, 0, PointAt(1, k)) = PointActions{-10.0f, k == 10 ? 0.1f : 0.0f, 0, 0};
    ASSERT_EQ(again->DistributeLoadCasesToStrips(), 1);
    EXPECT_FLOAT_EQ(again->loadCasePointActions.Get(1, 0, 0, PointAt(1, 2)).moment, -10.0f);
    EXPECT_FLOAT_EQ(again->loadCasePointActions.Get(1, 0, 0, PointAt(1, 8)).moment, -6.0f);
}

// A beam frame keeps the beam's share of the column strip; the middle
// strip still gets 1 - F.
TEST_F(LateralDistribution, ABeamKeepsItsShareOfTheColumnStrip) {
    OutFrame* frame = Frame(2, 70, 70, 70);
    ASSERT_NE(frame, nullptr);
    General(doc_)->memberType = 1;
    for (int s = 1; s <= 2; ++s) Loads(doc_)->beamMomentPercent.At(0, s) = 80.0f;
    Fractions(frame, 0.7f);
    Fill(frame, 1, 0, 100.0f, -40.0f);
    ASSERT_EQ(frame->DistributeLoadCasesToStrips(), 1);
    EXPECT_FLOAT_EQ(frame->loadCasePointActions.Get(1, 0, 0, PointAt(2, 3)).moment, 0.8f * 0.7f * 100.0f);
    EXPECT_FLOAT_EQ(frame->loadCasePointActions.Get(1, 0, 0, PointAt(2, 3)).shear, 0.8f * 0.7f * -40.0f);
    EXPECT_FLOAT_EQ(frame->loadCasePointActions.Get(1, 0, 1, PointAt(2, 3)).moment, 30.0f);
}

// Wind, earthquake and support-strip cases stay whole; an envelope case has
// both sides split, a case of applied loads side 0 only.
TEST_F(LateralDistribution, WhichCasesAndSidesAreSplit) {
    OutFrame* frame = Frame(2, 70, 70, 70);
    ASSERT_NE(frame, nullptr);
    InLoadsDataSet* loads = Loads(doc_);
    const short types[] = {InLoadsDataSet::kExtraDead, InLoadsDataSet::kWindLoad, InLoadsDataSet::kEarthquakeLoad,
                           InLoadsDataSet::kOtherSupportStrip, InLoadsDataSet::kLiveLoad};
    const int n = 5;
    loads->numOfLoadCases = n;
    loads->loadCaseInfo.Resize(n + 1);
    for (int c = 1; c <= n; ++c) loads->loadCaseInfo.At(c).loadType = types[c - 1];
    loads->loadCaseInfo.At(5).loadDefinition = 2;
    frame->caseGroupTable.At(1, 1) = n;
    frame->loadCasePointActions.Create(PointActions{}, n + 1, 2, 2, doc_->GetOutXLocation()->pointCount + 1);
    Fractions(frame, 0.7f);
    for (int c = 1; c <= n; ++c)
        for (int side = 0; side <= 1; ++side) Fill(frame, c, side, 10.0f, 0.0f);
    ASSERT_EQ(frame->DistributeLoadCasesToStrips(), 1);
    const int p = PointAt(1, 5);
    struct Row {
        int c, side;
        float column;
    };
    for (const Row& r : {Row{1, 0, 7.0f}, Row{1, 1, 10.0f}, Row{2, 0, 10.0f}, Row{3, 0, 10.0f}, Row{4, 0, 10.0f},
                         Row{5, 0, 7.0f}, Row{5, 1, 7.0f}}) {
        SCOPED_TRACE(testing::Message() << "case " << r.c << " side " << r.side);
        EXPECT_FLOAT_EQ(frame->loadCasePointActions.Get(r.c, r.side, 0, p).moment, r.column);
        EXPECT_FLOAT_EQ(frame->loadCasePointActions.Get(r.c, r.side, 1, p).moment, r.column == 10.0f ? 0.0f : 3.0f);
    }
}

// The segment envelope splits every slot, the moving-load envelopes only
// when there are moving-load cases, and a group without cases changes
// nothing.
TEST_F(LateralDistribution, EnvelopesAndEmptyGroups) {
    OutFrame* frame = Frame(2, 70, 70, 70);
    ASSERT_NE(frame, nullptr);
    Fractions(frame, 0.7f);
    const int points = doc_->GetOutXLocation()->pointCount + 1;
    const int p = PointAt(2, 5);
    frame->liveSegmentCaseCount = 0;
    frame->liveSegmentPointEnvelope.Create(PointActions{}, 1, 1, points, 4);
    for (int v = 0; v <= 3; ++v) frame->liveSegmentPointEnvelope.At(0, 0, p, v) = PointActions{10.0f * (v + 1), 0, 0, 0};
    ASSERT_EQ(frame->DistributeEnvelopesToStrips(), 1);
    for (int v = 0; v <= 3; ++v) {
        EXPECT_FLOAT_EQ(frame->liveSegmentPointEnvelope.Get(0, 0, p, v).moment, 7.0f * (v + 1)) << v;
        EXPECT_FLOAT_EQ(frame->liveSegmentPointEnvelope.Get(0, 1, p, v).moment, 3.0f * (v + 1)) << v;
    }
    EXPECT_EQ(frame->DistributeEnvelopesToStrips(), 0);

    frame->movingLoadPointEnvelope.Create(PointActions{}, 1, 1, points, 4);
    frame->movingLoadPointEnvelope.At(0, 0, p, 0).moment = 10.0f;
    Loads(doc_)->numOfMovingCases = 0;
    EXPECT_EQ(frame->DistributeMovingLoadEnvelopesToStrips(), 0);
    EXPECT_FLOAT_EQ(frame->movingLoadPointEnvelope.Get(0, 0, p, 0).moment, 10.0f);
    Loads(doc_)->numOfMovingCases = 1;
    EXPECT_EQ(frame->DistributeMovingLoadEnvelopesToStrips(), 1);
    EXPECT_FLOAT_EQ(frame->movingLoadPointEnvelope.Get(0, 0, p, 0).moment, 7.0f);
    EXPECT_FLOAT_EQ(frame->movingLoadPointEnvelope.Get(0, 1, p, 0).moment, 3.0f);

    frame->caseGroupTable.At(4, 1) = 0;
    frame->liveCasePointActions.Create(PointActions{}, 2, 1, 2, points);
    frame->liveCasePointActions.At(1, 0, 0, p).moment = 10.0f;
    frame->DistributeScaledCasesToStrips();
    EXPECT_FLOAT_EQ(frame->liveCasePointActions.Get(1, 0, 0, p).moment, 10.0f);
}

}  // namespace lateral_distribution_test
