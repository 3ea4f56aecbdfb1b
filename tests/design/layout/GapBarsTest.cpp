// Gap (infill) bars between the designed layers of a face and the
// development at their laps, on calculated flat plates made by File > New
// > Frame (8000 spans, columns c1, c2, ...) without input bars, the layers
// written by hand. The nominal bar of a slab is the shipped bar type's
// first within 50 mm2 of 130 mm2: N12, 113 mm2 (N10's 78.5 is 51.5 off).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "design/OutDetrebar.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutXLocation.h"
#include "tests/app/NewFrameCommand.h"

namespace gap_bars_test {

constexpr float kN12Area = 113.0f, kN16Area = 201.0f;

TEST(GapBarCount, OneBarAndOneMoreForEvery500mmOfTheFaceBeyond100) {
    struct Case {
        float width;
        short bars;
    };
    // ceil((w - 100) / 500) + 1: 1800 -> ceil(3.4) + 1 = 5; 600 -> 2;
    // 601 -> ceil(1.002) + 1 = 3; a face of 100 or less (or none) -> 1.
    const Case cases[] = {{1800.0f, 5}, {600.0f, 2}, {601.0f, 3}, {101.0f, 2}, {100.0f, 1}, {50.0f, 1}, {0.0f, 1}};
    for (const Case& c : cases) EXPECT_EQ(OutDetrebar::NominalBarCount(c.width), c.bars) << c.width;
}

class GapBars : public newframecommand::NewFrameCommandTest {
protected:
    void Open(int spans, const std::function<void()>& beforeCalculate = nullptr) {
        doc_ = FrameOfSpans(1, spans);
        ASSERT_NE(doc_, nullptr);
        item_ = doc_->GetOutDetrebar();
        spans_ = doc_->GetDataSets()->GetSpansDataSet();
        xloc_ = doc_->GetOutXLocation();
        ASSERT_TRUE(item_ && spans_ && xloc_);
        ASSERT_EQ(spans_->numOfSpans, spans);
        ASSERT_EQ(spans_->leftCantilever, 0);
        ASSERT_EQ(spans_->rightCantilever, 0);
        if (beforeCalculate) beforeCalculate();
        xloc_->CalculatePoints();
        ASSERT_TRUE(doc_->Calculate(true));
        item_->LoadDesignSettings();
        item_->SizeWorkingTables();
        item_->currentStrip = 1;
        item_->currentFace = 1;
        item_->layoutLayerCount.At(0) = 0;
        item_->gapGroupFirstLayer = 1;
        item_->currentSupport = 2;
        for (int c = 1; c <= spans + 1; ++c) col_[c] = spans_->spanPosition.Get(c, 1);
        // The support regions: from the point nearest 1000 before each
        // column to the one nearest 1000 after it, held to the frame.
        item_->supportBarData.Create(LayoutBarRecord(), 2, spans + 2);
        for (int c = 1; c <= spans + 1; ++c) {
            item_->supportBarData.At(1, c).firstPoint = Nearest(col_[c] - 1000.0f);
            item_->supportBarData.At(1, c).lastPoint = Nearest(col_[c] + 1000.0f);
        }
    }
    void TearDown() override {
        if (doc_) doc_->SetModifiedFlag(false);
        NewFrameCommandTest::TearDown();
    }
    short Nearest(float x) const {
        short best = 1;
        for (int p = 1; p <= xloc_->pointCount; ++p)
            if (std::fabs(xloc_->points.Get(p, 0) - x) < std::fabs(xloc_->points.Get(best, 0) - x)) best = short(p);
        return best;
    }
    float RegionLast(int c) const { return xloc_->points.Get(item_->supportBarData.Get(1, c).lastPoint, 0); }
    float RegionFirst(int c) const { return xloc_->points.Get(item_->supportBarData.Get(1, c).firstPoint, 0); }
    // A bottom layer of n bars of the area from a to b (x), referred to column c.
    void Add(short column, float a, float b, short n, float area) {
        const int k = item_->layoutLayerCount.Get(0) + 1;
        if (item_->layoutLayers.GetExtent(1) <= k) item_->layoutLayers.Resize(2, k + 10);
        ReinfLayer L;
        L.leftRefColumn = L.rightRefColumn = column;
        L.leftDistance = a - spans_->spanPosition.Get(column, 1);
        L.rightDistance = b - spans_->spanPosition.Get(column, 1);
        L.numberOfBars = n;
        L.barValue = area;
        L.leftDevTension = L.leftDevCompression = L.rightDevTension = L.rightDevCompression = 50.0f;
        L.kind = 6;
        item_->layoutLayers.At(0, k) = L;
        item_->layoutLayerCount.At(0) = static_cast<short>(k);
    }
    short Count() const { return item_->layoutLayerCount.Get(0); }
    const ReinfLayer& Layer(int i) const { return item_->layoutLayers.At(0, i); }
    float LeftEnd(const ReinfLayer& L) const { return spans_->spanPosition.Get(L.leftRefColumn, 1) + L.leftDistance; }
    float RightEnd(const ReinfLayer& L) const {
        return spans_->spanPosition.Get(L.rightRefColumn, 1) + L.rightDistance;
    }

    CFrameDoc* doc_ = nullptr;
    OutDetrebar* item_ = nullptr;
    InSpansDataSet* spans_ = nullptr;
    OutXLocation* xloc_ = nullptr;
    float col_[8] = {};
};

TEST_F(GapBars, TheSpanAtALocationIsTheOneWhoseStartItLiesPast) {
    Open(2);
    struct Case {
        float x;
        short span;
    };
    const Case cases[] = {
        {col_[1] - 10.0f, 3},  // before the first span: one past the last
        {col_[1], 3},          // a span's start is not in it
        {col_[1] + 1.0f, 1}, {col_[2], 1}, {col_[2] + 1.0f, 2}, {col_[3], 2},
        {col_[3] + 10.0f, 3},  // beyond the last span
    };
    for (const Case& c : cases) EXPECT_EQ(item_->FindSpanAt(c.x), c.span) << c.x - col_[1];
}

TEST_F(GapBars, AGapInOneSpanIsFilledWithNominalBarsLappedByTheirShareOfTheSteel) {
    Open(2);
    // Layer 1: 4 N16 (804 mm2) from c1 to c1 + 2000; layer 2: 2 N16 (402)
    // from c1 + 5000 to c2 + 1000. The gap [c1 + 2000, c1 + 5000] lies in
    // span 1.
    Add(1, col_[1], col_[1] + 2000.0f, 4, kN16Area);
    Add(1, col_[1] + 5000.0f, col_[2] + 1000.0f, 2, kN16Area);
    item_->gapLayer = 2;
    item_->FillGapBeforeLayer();
    EXPECT_EQ(item_->gapPrecedingLayer, 1);
    EXPECT_NEAR(item_->gapEndX, col_[1] + 5000.0f, 0.01f);
    ASSERT_EQ(Count(), 3);
    // A flat plate has no beam face: one N12.
    const ReinfLayer& G = Layer(3);
    EXPECT_EQ(G.numberOfBars, 1);
    EXPECT_FLOAT_EQ(G.barValue, kN12Area);
    EXPECT_FLOAT_EQ(item_->gapNominalArea, kN12Area);
    EXPECT_EQ(G.leftRefColumn, 1);
    EXPECT_NEAR(LeftEnd(G), col_[1] + 2000.0f, 0.01f);
    EXPECT_NEAR(RightEnd(G), col_[1] + 5000.0f, 0.01f);
    // The laps: 804 > 113, so layer 1 needs 113 / 804 x 100 = 14.05 % at
    // its right end and the infill 100 % at its left; 402 > 113, so layer
    // 2 needs 113 / 402 x 100 = 28.11 % at its left end and the infill
    // 100 % at its right. Tension and compression alike.
    EXPECT_NEAR(Layer(1).rightDevTension, 14.05f, 0.01f);
    EXPECT_NEAR(Layer(1).rightDevCompression, 14.05f, 0.01f);
    EXPECT_NEAR(Layer(2).leftDevTension, 28.11f, 0.01f);
    EXPECT_NEAR(Layer(2).leftDevCompression, 28.11f, 0.01f);
    EXPECT_EQ(G.leftDevTension, 100.0f);
    EXPECT_EQ(G.rightDevTension, 100.0f);
    EXPECT_EQ(G.rightDevCompression, 100.0f);
    // The far ends are left alone.
    EXPECT_EQ(Layer(1).leftDevTension, 50.0f);
    EXPECT_EQ(Layer(2).rightDevTension, 50.0f);
}

TEST_F(GapBars, LessSteelBesideTheLapLeavesTheInfillTheShare) {
    Open(2);
    // One N12 each side (113 = the infill's 113): the layer beside keeps
    // 100 % and the infill d / A x 100 = 100 %. A 100 mm2 layer beside
    // it: the infill needs 100 / 113 x 100 = 88.50 %.
    Add(1, col_[1], col_[1] + 2000.0f, 1, kN12Area);
    Add(1, col_[1] + 5000.0f, col_[2] + 1000.0f, 1, 100.0f);
    item_->gapLayer = 2;
    item_->FillGapBeforeLayer();
    ASSERT_EQ(Count(), 3);
    EXPECT_EQ(Layer(1).rightDevTension, 100.0f);
    EXPECT_NEAR(Layer(3).leftDevTension, 100.0f, 1e-4f);
    EXPECT_EQ(Layer(2).leftDevTension, 100.0f);
    EXPECT_NEAR(Layer(3).rightDevTension, 88.50f, 0.01f);
}

TEST_F(GapBars, NoGapOrOneHoldingSteelGetsNothing) {
    Open(2);
    // Layer 2 starts 1 mm after layer 1 ends: no gap.
    Add(1, col_[1], col_[1] + 2000.0f, 4, kN16Area);
    Add(1, col_[1] + 2001.0f, col_[2] + 1000.0f, 2, kN16Area);
    item_->gapLayer = 2;
    item_->FillGapBeforeLayer();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(item_->gapNominalArea, 0.0f);
    EXPECT_EQ(Layer(1).rightDevTension, 50.0f);
    EXPECT_EQ(Layer(2).leftDevTension, 50.0f);
    // The right end exactly at the gap's end counts as preceding.
    item_->layoutLayerCount.At(0) = 0;
    Add(1, col_[1], col_[1] + 2000.0f, 4, kN16Area);
    Add(1, col_[1] + 2000.0f, col_[2] + 1000.0f, 2, kN16Area);
    item_->gapLayer = 2;
    item_->gapEndX = col_[1] + 2000.0f;
    item_->FindPrecedingLayer();
    EXPECT_EQ(item_->gapPrecedingLayer, 1);
    // Nothing before it: the group's first layer.
    item_->gapGroupFirstLayer = 2;
    item_->gapEndX = col_[1] + 100.0f;
    item_->FindPrecedingLayer();
    EXPECT_EQ(item_->gapPrecedingLayer, 2);
}

TEST_F(GapBars, AGapOverSeveralSpansGetsOneLayerPerSpan) {
    Open(4);
    // Layer 1 ends 2000 into span 1, layer 2 starts 3000 into span 3.
    Add(1, col_[1], col_[1] + 2000.0f, 4, kN16Area);
    Add(3, col_[3] + 3000.0f, col_[4] + 1000.0f, 2, kN16Area);
    item_->gapLayer = 2;
    item_->FillGapBeforeLayer();
    // Spans 1 to 3: stretches to the last point of support 2's region, to
    // that of support 3's, and to the gap's end, referred to columns 2, 3.
    ASSERT_EQ(Count(), 4);
    const ReinfLayer& A = Layer(3);
    const ReinfLayer& B = Layer(4);
    EXPECT_EQ(A.leftRefColumn, 2);
    EXPECT_EQ(B.leftRefColumn, 3);
    EXPECT_NEAR(LeftEnd(A), col_[1] + 2000.0f, 0.01f);
    EXPECT_NEAR(RightEnd(A), RegionLast(2), 0.01f);
    EXPECT_NEAR(LeftEnd(B), RegionLast(2), 0.01f);
    EXPECT_NEAR(RightEnd(B), col_[3] + 3000.0f, 0.01f);
    // The first stretch laps layer 1 (804 > 113: 14.05 % for layer 1) and
    // runs fully developed into the next; the last laps layer 2 (402 >
    // 113: 28.11 % for layer 2).
    EXPECT_NEAR(Layer(1).rightDevTension, 14.05f, 0.01f);
    EXPECT_EQ(A.leftDevTension, 100.0f);
    EXPECT_EQ(A.rightDevTension, 100.0f);
    EXPECT_EQ(B.leftDevTension, 100.0f);
    EXPECT_EQ(B.rightDevTension, 100.0f);
    EXPECT_NEAR(Layer(2).leftDevTension, 28.11f, 0.01f);
}

TEST_F(GapBars, AGapFromInsideSpanTwoToInsideSpanFiveGetsThreeLayers) {
    Open(5);
    Add(2, col_[2] + 2000.0f, col_[2] + 3000.0f, 4, kN16Area);
    Add(5, col_[5] + 3000.0f, col_[5] + 5000.0f, 2, kN16Area);
    item_->gapLayer = 2;
    item_->FillGapBeforeLayer();
    ASSERT_EQ(Count(), 5);
    const float ends[3] = {RegionLast(3), RegionLast(4), col_[5] + 3000.0f};
    float start = col_[2] + 3000.0f;
    for (int k = 0; k < 3; ++k) {
        const ReinfLayer& L = Layer(3 + k);
        EXPECT_EQ(L.leftRefColumn, 3 + k);
        EXPECT_NEAR(LeftEnd(L), start, 0.01f);
        EXPECT_NEAR(RightEnd(L), ends[k], 0.01f);
        start = ends[k];
    }
    // The middle stretch is fully developed at both ends.
    EXPECT_EQ(Layer(4).leftDevTension, 100.0f);
    EXPECT_EQ(Layer(4).rightDevTension, 100.0f);
}

TEST_F(GapBars, TheGapAfterTheLastLayerRunsToTheEndOfTheBarRegions) {
    Open(2);
    Add(1, col_[1], col_[2] + 1000.0f, 3, kN16Area);  // 603 mm2 at its right end
    item_->gapLayer = 1;
    item_->currentSupport = 4;  // supports + 1: after the last layer
    item_->FillGapBeforeLayer();
    EXPECT_EQ(item_->gapPrecedingLayer, 1);
    EXPECT_NEAR(item_->gapEndX, RegionLast(3), 0.01f);
    ASSERT_EQ(Count(), 2);
    const ReinfLayer& G = Layer(2);
    EXPECT_NEAR(LeftEnd(G), col_[2] + 1000.0f, 0.01f);
    EXPECT_NEAR(RightEnd(G), RegionLast(3), 0.01f);
    // 603 > 113: layer 1 needs 113 / 603 x 100 = 18.74 %.
    EXPECT_NEAR(Layer(1).rightDevTension, 18.74f, 0.01f);
    EXPECT_EQ(G.leftDevTension, 100.0f);
}

TEST_F(GapBars, AGroupWithoutLayersIsFilledOverTheWholeBarRegionInOneStretch) {
    Open(2);
    item_->currentSupport = 4;
    item_->gapLayer = 0;
    // The bar regions run from the first calculation point (1 mm past
    // column 1, in span 1) to the last (1 mm before column 3, in span 2):
    // a gap that reaches just into the next span is one stretch, referred to
    // the column of its first span.
    ASSERT_EQ(item_->FindSpanAt(RegionFirst(1)), 1);
    ASSERT_EQ(item_->FindSpanAt(RegionLast(3)), 2);
    item_->FillGapBeforeLayer();
    EXPECT_EQ(item_->gapPrecedingLayer, -1);
    ASSERT_EQ(Count(), 1);
    const ReinfLayer& G = Layer(1);
    EXPECT_EQ(G.leftRefColumn, 1);
    EXPECT_NEAR(LeftEnd(G), RegionFirst(1), 0.01f);
    EXPECT_NEAR(RightEnd(G), RegionLast(3), 0.01f);
    EXPECT_EQ(G.numberOfBars, 1);
    EXPECT_FLOAT_EQ(G.barValue, kN12Area);
}

TEST_F(GapBars, AStretchOverInputBarsIsLeftUnfilledAndTheOtherStretchesKeepTheirLaps) {
    // Five N12 bottom bars of the input in span 2, 2000 to 6000 past column 2.
    Open(3, [this] {
        auto* reinf = doc_->GetDataSets()->GetReinfDataSet();
        reinf->EnsureLayerCapacity(1);
        ReinfLayer& bottom = reinf->Layer(1, 3, 1);
        bottom = reinf->Layer(1, 1, 1);
        bottom.steelType = 0;
        bottom.materialRow = reinf->generalReinf.Get(0).materialRow;
        bottom.barSize = 1;
        bottom.numberOfBars = 5;
        bottom.barSpacing = 0.0f;
        bottom.leftRefColumn = bottom.rightRefColumn = 2;
        bottom.leftDistance = 2000.0f;
        bottom.rightDistance = 6000.0f;
        bottom.leftStagger = bottom.rightStagger = 0.0f;
        bottom.coverFace = 1;
        bottom.kind = 3;
        reinf->layerCounts.At(1, 3) = 1;
        reinf->RefreshLayerCovers(1, 3, 1);
    });
    // Layer 1: one bar of 100 mm2 to 2000 into span 1; layer 2 from 3000
    // into span 3. The gap crosses span 2: its first stretch (to support 2's
    // region end, 1000 into span 2) is filled with one N12 (113 mm2); the
    // second holds the input bars and gets nothing.
    Add(1, col_[1], col_[1] + 2000.0f, 1, 100.0f);
    Add(3, col_[3] + 3000.0f, col_[4] - 1000.0f, 2, kN16Area);
    ASSERT_LT(RegionLast(2), col_[2] + 2000.0f);
    item_->gapLayer = 2;
    item_->FillGapBeforeLayer();
    ASSERT_EQ(Count(), 3);
    const ReinfLayer& A = Layer(3);
    EXPECT_NEAR(LeftEnd(A), col_[1] + 2000.0f, 0.01f);
    EXPECT_NEAR(RightEnd(A), RegionLast(2), 0.01f);
    // The lap with layer 1: 100 < 113, so layer 1 keeps 100 % and the
    // infill needs 100 / 113 x 100 = 88.50 % at its left end; it runs on
    // fully developed at its right. The unfilled stretch changes no layer:
    // neither the infill's left end nor layer 2's left end.
    EXPECT_EQ(Layer(1).rightDevTension, 100.0f);
    EXPECT_NEAR(A.leftDevTension, 88.50f, 0.01f);
    EXPECT_NEAR(A.leftDevCompression, 88.50f, 0.01f);
    EXPECT_EQ(A.rightDevTension, 100.0f);
    EXPECT_EQ(Layer(2).leftDevTension, 50.0f);
}

}  // namespace gap_bars_test
