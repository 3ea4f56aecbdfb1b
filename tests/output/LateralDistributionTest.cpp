// The lateral distribution of a slab frame: the column strip's fraction at
// every calculation point from the loads data set's percentages, and the
// division of whole-panel results into column-strip and middle-strip
// shares, on filled result arrays and on frames made by New Frame and
// calculated.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "platform/Ports.h"
#include "tests/input/loads/LoadsTestSupport.h"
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

// Each load case's results are split in their own cells: both sides of a
// case given as an envelope, the one side of a case of loads, and no cell
// of another case or side. At F = 0.7 the column strip takes 0.7 of a
// value and the middle strip 0.3.
TEST_F(LateralDistribution, EachCaseAndSideIsSplitInItsOwnCells) {
    OutFrame* frame = Frame(2, 70, 70, 70);
    ASSERT_NE(frame, nullptr);
    Fractions(frame, 0.7f);
    InLoadsDataSet* loads = Loads(doc_);
    loads->numOfLoadCases = 2;
    loads->loadCaseInfo.Resize(3);
    loads->loadCaseInfo.At(2) = loads->loadCaseInfo.Get(1);
    loads->loadCaseInfo.At(1).loadDefinition = 2;  // an envelope: two sides
    loads->loadCaseInfo.At(2).loadDefinition = 0;
    frame->caseGroupTable.At(1, 1) = 2;
    const int points = doc_->GetOutXLocation()->pointCount + 1;
    frame->loadCasePointActions.Create(PointActions{}, 3, 2, 2, points);
    Fill(frame, 1, 0, -50.0f, 20.0f);
    Fill(frame, 1, 1, 40.0f, -10.0f);
    Fill(frame, 2, 0, 30.0f, 5.0f);
    Fill(frame, 2, 1, 99.0f, 99.0f);  // no side of a case of loads
    ASSERT_EQ(frame->DistributeLoadCasesToStrips(), 1);
    struct Cell {
        int c, side;
        float column[2], middle[2];  // moment, shear
    };
    const Cell cells[] = {{1, 0, {-35.0f, 14.0f}, {-15.0f, 6.0f}},
                          {1, 1, {28.0f, -7.0f}, {12.0f, -3.0f}},
                          {2, 0, {21.0f, 3.5f}, {9.0f, 1.5f}},
                          {2, 1, {99.0f, 99.0f}, {0.0f, 0.0f}}};
    for (const Cell& cell : cells)
        for (int p = 1; p < points; ++p) {
            const PointActions c = frame->loadCasePointActions.Get(cell.c, cell.side, 0, p);
            const PointActions m = frame->loadCasePointActions.Get(cell.c, cell.side, 1, p);
            SCOPED_TRACE(testing::Message() << "case " << cell.c << " side " << cell.side << " point " << p);
            EXPECT_FLOAT_EQ(c.moment, cell.column[0]);
            EXPECT_FLOAT_EQ(c.shear, cell.column[1]);
            EXPECT_FLOAT_EQ(m.moment, cell.middle[0]);
            EXPECT_FLOAT_EQ(m.shear, cell.middle[1]);
        }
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


namespace lateral_on_calculate_test {

// A reinforced flat plate of three 8000 spans made by New Frame ("Two way -
// strips": a column and a middle strip, to the shipped AS 3600-2018 code),
// on knife edges, with no load but its self weight at 24 kN/m3:
// w = 24 x 0.25 x 8 = 48 kN/m over the 8000 panel. Whatever the strips'
// stiffnesses, the panel is a uniform beam of three equal spans: in span 1
// M = 0.4 wL x - w x^2 / 2 (its peak at 0.4 L), in span 2
// M = -0.1 wL^2 + 0.5 wL x - w x^2 / 2 (its peak at 0.5 L).
class LateralOnCalculate : public loadstest::NewFrameFixture {
protected:
    static constexpr int kRowStripType = 9;    // general data grid
    static constexpr int kRowUnitWeight = 19;  // general data grid
    static constexpr int kLateralGrid = 11;    // a row per span slot: left, midspan, right, beam
    void MakePlate(bool oneWay) {
        NewFrameSettings s = loadstest::PlateFrame(3, 8000.0f);
        s.heightAbove = s.heightBelow = 0.0f;
        s.internalColumnWidth = s.internalColumnLength = s.edgeColumnWidth = s.edgeColumnLength = 0.0f;
        s.extraDeadLoad = 0.0f;
        Make(s);
        if (oneWay) ASSERT_TRUE(Edit(General(), 0, kRowStripType, 0, static_cast<short>(1)));  // "One way - Full Width"
        ASSERT_TRUE(Edit(General(), 0, kRowUnitWeight, 0, 24.0f));
    }
    static double PanelMoment(int span, double xmm) {
        const double w = 48.0, L = 8.0, x = xmm / 1000.0;
        return span == 1 ? 0.4 * w * L * x - w * x * x / 2.0 : -0.1 * w * L * L + 0.5 * w * L * x - w * x * x / 2.0;
    }
    // The moment of a strip (1 column, 2 middle) at x (mm from the span's
    // start) of a result set as the moment tables read it; false when the
    // span has no point there.
    bool MomentAt(int resultSet, int arg, int strip, int span, float at, double& moment) {
        OutFrame* f = frame->GetOutFrame();
        OutXLocation* xloc = frame->GetOutXLocation();
        const int n = xloc->spanPoints.Get(span, 2) - xloc->spanPoints.Get(span, 1) + 1;
        for (int k = 1; k <= n; ++k) {
            float x, m, v, m2, v2, l1, l2;
            if (f->GetPointValues(resultSet, arg, strip, span, k, x, m, v, m2, v2, l1, l2, 0) && x == at) {
                moment = m;
                return true;
            }
        }
        return false;
    }
};

// Each strip's moments are its share of the panel's by the lateral
// distribution grid's percentages pL, pM, pR of the span: pM at the span's
// moment peak xm (the frame's calculation point nearest it: 3240 in span
// 1, 4000 in span 2) and parabolas to the ends, F = pM + (pR - pM)
// ((x - xm) / (L - xm))^2 right of it, pM + (pL - pM) ((xm - x) / xm)^2
// left of it; at an end given 100 % a hogging moment near that end goes
// wholly to the column strip. New Frame gives 75 / 60 / 75 about support
// 2: 1 mm short of it F = 0.60 + 0.15 (4759 / 4760)^2 = 0.74994, 960 into
// span 2 F = 0.60 + 0.15 (3040 / 4000)^2 = 0.68664. Typed 90 everywhere:
// 0.90. Span 2's left end typed 100: 960 into span 2 (hogging, the
// panel's -145.0) F = 1 where the parabola gives 0.60 + 0.40 x 0.5776 =
// 0.83104; the sagging peak keeps 0.60. A one-way full-width frame is
// one strip and keeps the whole panel. The ultimate envelope the design
// reads has the same share at support 2.
TEST_F(LateralOnCalculate, TheStripsShareThePanelByTheGridsPercentages) {
    struct Typed {
        int slot, column;
        float percent;
    };
    struct Point {
        int span;
        float x;
        double F;
    };
    struct Row {
        const char* what;
        bool oneWay;
        std::vector<Typed> typed;
        std::vector<Point> points;
    };
    std::vector<Typed> ninety;
    for (int slot = 1; slot <= 3; ++slot)
        for (int column = 0; column <= 2; ++column) ninety.push_back({slot, column, 90.0f});
    const Row rows[] = {
        {"as New Frame sets it", false, {}, {{1, 3240.0f, 0.60}, {1, 7999.0f, 0.749937}, {2, 960.0f, 0.68664}, {2, 4000.0f, 0.60}}},
        {"90 % typed everywhere", false, ninety, {{1, 3240.0f, 0.90}, {1, 7999.0f, 0.90}, {2, 960.0f, 0.90}, {2, 4000.0f, 0.90}}},
        {"span 2's left end typed 100 %", false, {{2, 0, 100.0f}},
         {{1, 7999.0f, 0.749937}, {2, 960.0f, 1.0}, {2, 4000.0f, 0.60}}},
        {"one way, full width", true, {}, {{1, 3240.0f, 1.0}, {1, 7999.0f, 1.0}, {2, 960.0f, 1.0}, {2, 4000.0f, 1.0}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        MakePlate(r.oneWay);
        ASSERT_EQ(std::abs(General().numOfStrips), r.oneWay ? 1 : 2);
        if (!r.oneWay)
            for (int slot = 1; slot <= 3; ++slot) {
                EXPECT_FLOAT_EQ(Loads().columnStripPercent.Get(0, slot, 2), 60.0f) << slot;
                if (slot > 1) EXPECT_FLOAT_EQ(Loads().columnStripPercent.Get(0, slot, 1), 75.0f) << slot;
                if (slot < 3) EXPECT_FLOAT_EQ(Loads().columnStripPercent.Get(0, slot, 3), 75.0f) << slot;
            }
        for (const Typed& t : r.typed) ASSERT_TRUE(Edit(Loads(), t.column, t.slot - 1, kLateralGrid, t.percent));
        ASSERT_TRUE(frame->Calculate(true));
        const int c = Loads().FirstSelfWeightCase();
        ASSERT_GT(c, 0);
        for (const Point& p : r.points) {
            SCOPED_TRACE(testing::Message() << "span " << p.span << " x " << p.x);
            const double panel = PanelMoment(p.span, p.x);
            double column = 0.0, middle = 0.0;
            ASSERT_TRUE(MomentAt(32966, c - 1, 1, p.span, p.x, column));
            if (!r.oneWay) ASSERT_TRUE(MomentAt(32966, c - 1, 2, p.span, p.x, middle));
            EXPECT_NEAR(column + middle, panel, 1e-4 * std::fabs(panel));
            EXPECT_NEAR(column, p.F * panel, 1e-3 * std::fabs(p.F * panel)) << column << " of " << panel;
        }
        // The design's ultimate envelope, 1 mm short of support 2.
        if (r.oneWay) continue;
        double share = 0.0;
        for (const Point& p : r.points)
            if (p.span == 1 && p.x == 7999.0f) share = p.F;
        double column = 0.0, middle = 0.0;
        ASSERT_TRUE(MomentAt(21733, 0, 1, 1, 7999.0f, column));
        ASSERT_TRUE(MomentAt(21733, 0, 2, 1, 7999.0f, middle));
        ASSERT_LT(column, 0.0);
        EXPECT_NEAR(column / (column + middle), share, 1e-3);
    }
}


// A post-tensioned plate of a column and a middle strip shares the panel
// by the general data's column-strip percentage: New Frame gives 70, and
// the lateral distribution takes it at every position. The designer types
// 55 on the General page: the grid follows, and the column strip carries
// 0.55 of the panel's self-weight moment everywhere (3240 into span 1:
// 0.55 x (0.4 x 48 x 8 x 3.24 - 48 x 3.24^2 / 2) = 0.55 x 245.76 =
// 135.17 kNm; 1 mm short of support 2: 0.55 x -307.17).
TEST_F(LateralOnCalculate, APrestressedPlateSharesThePanelByThePercentageOfItsGeneralPage) {
    static constexpr int kRowColumnStripLoad = 10;
    NewFrameSettings s = loadstest::PlateFrame(3, 8000.0f);
    s.heightAbove = s.heightBelow = 0.0f;
    s.internalColumnWidth = s.internalColumnLength = s.edgeColumnWidth = s.edgeColumnLength = 0.0f;
    s.extraDeadLoad = 0.0f;
    s.prestressed = 1;
    Make(s);
    // One tendon as the prestress page's Add Tendon gives it.
    InPrestressDataSet* prestress = frame->GetDataSets()->GetPrestressDataSet();
    prestress->AddTendon(-1, 0, 3203, 0);
    ASSERT_GE(prestress->tendonCount, 1);
    ASSERT_TRUE(Edit(General(), 0, kRowUnitWeight, 0, 24.0f));
    ASSERT_EQ(General().numOfStrips, -2);
    for (int slot = 1; slot <= 3; ++slot)
        for (int k = 1; k <= 3; ++k) ASSERT_FLOAT_EQ(Loads().columnStripPercent.Get(0, slot, k), 70.0f) << slot;
    ASSERT_TRUE(Edit(General(), 0, kRowColumnStripLoad, 0, 55.0f));
    for (int slot = 1; slot <= 3; ++slot)
        for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(Loads().columnStripPercent.Get(0, slot, k), 55.0f) << slot;
    // (The frame has no live load, so its deflections are not calculated:
    // the analysis is what is read here.)
    frame->Calculate(true);
    std::string said;
    for (int i = 0; i < frame->GetDataSets()->GetErrorCount(); ++i) said += std::to_string(frame->GetDataSets()->GetError(i)->msgId) + " ";
    for (int i = 0; i < frame->GetOutputErrorList()->GetCount(); ++i) said += frame->GetOutputErrorList()->GetAt(i)->GetText() + "; ";
    ASSERT_TRUE(frame->GetOutFrame()->IsCalculated()) << said;
    const int c = Loads().FirstSelfWeightCase();
    ASSERT_GT(c, 0);
    for (float x : {3240.0f, 7999.0f}) {
        SCOPED_TRACE(x);
        const double panel = PanelMoment(1, x);
        double column = 0.0, middle = 0.0;
        ASSERT_TRUE(MomentAt(32966, c - 1, 1, 1, x, column));
        ASSERT_TRUE(MomentAt(32966, c - 1, 2, 1, x, middle));
        EXPECT_NEAR(column + middle, panel, 1e-4 * std::fabs(panel));
        EXPECT_NEAR(column, 0.55 * panel, 1e-3 * std::fabs(0.55 * panel)) << column << " of " << panel;
    }
}

}  // namespace lateral_on_calculate_test
namespace lateral_on_calculate_test {

// The plate on columns of the worked example (three 8000 spans, 400 x 400
// columns 3000 above and below with fixed bases, braced, the equivalent
// column), 48 kN/m on every span, as New Frame makes it: a column and a
// middle strip. The panel's moments, the two strips' together, are those
// of the whole panel's frame worked by slope deflection: -85.16 at the end
// lines, -303.38 and -281.36 either side of line 2, +102.64 at the centre
// of span 2 (the column strip's share of the column stiffness does not
// follow its share of the load, so the strips' own models would not add
// up to these). The column strip then takes the whole of the end line's
// hogging moment (100 % there) and about 75 % at line 2 (0.6 + 0.15 u^2,
// u within 1e-3 of 1 at the span's first and last points).
TEST_F(LateralOnCalculate, TheStripsDivideTheWholePanelsFrameOnColumns) {
    CFrameDoc* doc = PlateOnColumns(3);
    ASSERT_NE(doc, nullptr);
    frame = doc;
    this->doc.sets = doc->GetDataSets();
    ASSERT_EQ(General().numOfStrips, 2);
    General().patternLiveLoad = 'N';
    General().columnStiffness = 0;
    frameanalysis::Case load{InLoadsDataSet::kExtraDead, 0, {}};
    for (int s = 1; s <= 3; ++s) load.loads.push_back(frameanalysis::Uniform(s, 48, 8000));
    frameanalysis::SetLoadCases(doc, {load});
    ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
    ASSERT_TRUE(doc->Calculate(true));
    OutFrame* f = doc->GetOutFrame();
    OutXLocation* xloc = doc->GetOutXLocation();
    // A strip's moment at a span's start (end) line from the span's first
    // (last) point as the moment table gives it, and its shear.
    auto atLine = [&](int strip, int span, bool start) {
        const int n = xloc->spanPoints.Get(span, 2) - xloc->spanPoints.Get(span, 1) + 1;
        float x, m, v, m2, v2, l1, l2;
        EXPECT_TRUE(f->GetPointValues(32966, 0, strip, span, start ? 1 : n, x, m, v, m2, v2, l1, l2, 0));
        const double line = start ? 0.0 : Spans().spanLength.Get(span);
        return static_cast<double>(m) + v * (line - x) / 1000.0;
    };
    struct Line {
        int span;
        bool start;
        double panel, columnShare;
    };
    const Line lines[] = {
        {1, true, -85.16, 1.0}, {1, false, -303.38, 0.75}, {2, true, -281.36, 0.75}, {3, false, -85.16, 1.0}};
    for (const Line& l : lines) {
        SCOPED_TRACE(testing::Message() << "span " << l.span << (l.start ? " start" : " end"));
        const double column = atLine(1, l.span, l.start), middle = atLine(2, l.span, l.start);
        EXPECT_NEAR(column + middle, l.panel, 1e-3 * std::fabs(l.panel));
        EXPECT_NEAR(column / (column + middle), l.columnShare, 1e-3);
    }
    double column = 0.0, middle = 0.0;
    ASSERT_TRUE(MomentAt(32966, 0, 1, 2, 4000.0f, column));
    ASSERT_TRUE(MomentAt(32966, 0, 2, 2, 4000.0f, middle));
    EXPECT_NEAR(column + middle, 102.64, 1e-3 * 102.64);
    EXPECT_NEAR(column / (column + middle), 0.60, 1e-3);
    double ultimate = 0.0;
    ASSERT_TRUE(MomentAt(21733, 0, 1, 2, 4000.0f, ultimate));

    // Saved, and opened by the program's next run: the strips' shares as
    // they were calculated.
    const std::string path = folder_ + "plate-on-columns.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    doc->SetModifiedFlag(false);
    frame = nullptr;
    filenewframe::EndRun();
    filenewframe::StartRun(folder_, &window_);
    frame = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(path));
    ASSERT_NE(frame, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    this->doc.sets = frame->GetDataSets();
    EXPECT_TRUE(frame->IsResultsValid());
    double read = 0.0;
    ASSERT_TRUE(MomentAt(32966, 0, 1, 2, 4000.0f, read));
    EXPECT_FLOAT_EQ(read, column);
    ASSERT_TRUE(MomentAt(32966, 0, 2, 2, 4000.0f, read));
    EXPECT_FLOAT_EQ(read, middle);
    ASSERT_TRUE(MomentAt(21733, 0, 1, 2, 4000.0f, read));
    EXPECT_FLOAT_EQ(read, ultimate);
}

}  // namespace lateral_on_calculate_test
