// The bar zones of a span and their largest requirements, and the
// reinforcement the section already holds between two locations, on a
// frame made by File > New > Frame (a flat plate of two 8000 spans).
//
// The zone tests write the calculation points by hand: one strip, points
// 1 to 21 every 800 mm from the first support (x(p) = x0 + 800 (p - 1)),
// span 1 points 1 .. 11 (middle 6), span 2 points 11 .. 21 (middle 16);
// supports 1, 2 and 3 at points 1, 11 and 21. The span steel is on the
// bottom face (spanFace 1), the support steel on the top (supportFace 0).
#include <gtest/gtest.h>

#include <cmath>

#include "design/OutDetrebar.h"
#include "design/OutFramedes.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "tests/app/NewFrameCommand.h"

namespace bar_zones_test {

using namespace spanpoints;

class BarZones : public newframecommand::NewFrameCommandTest {
protected:
    void SetUp() override {
        NewFrameCommandTest::SetUp();
        doc_ = FrameOfSpans(1, 2);
        ASSERT_NE(doc_, nullptr);
        item_ = doc_->GetOutDetrebar();
        design_ = doc_->GetOutFramedes();
        xloc_ = doc_->GetOutXLocation();
        general_ = doc_->GetDataSets()->GetGeneralDataSet();
        spans_ = doc_->GetDataSets()->GetSpansDataSet();
        ASSERT_TRUE(item_ && design_ && xloc_ && general_ && spans_);
        ASSERT_EQ(spans_->numOfSpans, 2);
        ASSERT_EQ(spans_->leftCantilever, 0);
        ASSERT_EQ(spans_->rightCantilever, 0);
    }
    void TearDown() override {
        if (doc_) doc_->SetModifiedFlag(false);
        NewFrameCommandTest::TearDown();
    }
    // The hand-written points and tables, every requirement 0 and every
    // bar end not set.
    void Prepare() {
        general_->numOfStrips = 1;
        item_->LoadDesignSettings();
        x0_ = spans_->spanPosition.Get(1, 1);
        xloc_->pointCount = 21;
        xloc_->points.Create(0.0f, 22, 3);
        for (int p = 1; p <= 21; ++p) {
            xloc_->points.At(p, 0) = X(p);
            xloc_->points.At(p, 1) = 1.0f;
        }
        xloc_->spanPoints.Create(0, 4, 30);
        const int rows[3][3] = {{1, 11, 6}, {11, 21, 16}, {21, 21, 21}};
        for (int j = 1; j <= 3; ++j) {
            xloc_->spanPoints.At(j, kFirstPoint) = xloc_->spanPoints.At(j, kFirstDesignPoint) = rows[j - 1][0];
            xloc_->spanPoints.At(j, kLastPoint) = xloc_->spanPoints.At(j, kLastDesignPoint) = rows[j - 1][1];
            xloc_->spanPoints.At(j, kMomentReference) = rows[j - 1][2];
        }
        design_->faceResults.Create(FaceResultRecord{}, 1, 22, 2);
        item_->SizeWorkingTables();
        item_->currentStrip = 1;
        item_->spanValuesA.Create(layout::kNotSet, 2, 4, 3);
        item_->spanValuesB.Create(layout::kNotSet, 2, 4, 3);
        item_->supportValuesA.Create(layout::kNotSet, 2, 5, 6);
        item_->supportValuesB.Create(layout::kNotSet, 2, 5, 6);
    }
    float X(int p) const { return x0_ + 800.0f * (p - 1); }
    float& R(int p, int face) { return item_->requiredSteel.At(0, p, face); }
    void Region(int support, short first, short last) {
        item_->supportBarData.At(1, support).firstPoint = first;
        item_->supportBarData.At(1, support).lastPoint = last;
    }
    void ClearMaxima() {
        item_->spanZoneMaxSteel = item_->spanLeftMaxSteel = item_->spanRightMaxSteel = 0.0f;
        item_->supportCoreMaxSteel = item_->supportOuterMaxSteel = 0.0f;
        item_->nextSupportCoreMaxSteel = item_->nextSupportOuterMaxSteel = 0.0f;
        item_->spanMiddleDesignMax = 0.0f;
    }
    // The zone maxima of support a as the layer design asks them.
    void CollectAt(short a) {
        ClearMaxima();
        item_->currentSupport = a;
        item_->SetSupportBarBounds(a);
        item_->CollectSupportZoneMaxima();
    }
    float& A(int support, int c) { return item_->supportValuesA.At(1, support, c); }
    float& B(int support, int c) { return item_->supportValuesB.At(1, support, c); }

    CFrameDoc* doc_ = nullptr;
    OutDetrebar* item_ = nullptr;
    OutFramedes* design_ = nullptr;
    OutXLocation* xloc_ = nullptr;
    InGeneralDataSet* general_ = nullptr;
    InSpansDataSet* spans_ = nullptr;
    float x0_ = 0.0f;
};

TEST_F(BarZones, TheSpanPeakIsTheFirstLargestRequirementWithinTheSpanBars) {
    Prepare();
    // Span 1's bars from x(3) to x(9): zones [.., x3], [x3, x9], [x9, x11].
    item_->spanValuesA.At(1, 1, 0) = X(3);
    item_->spanValuesB.At(1, 1, 0) = X(9);
    // Bottom steel: 700 at points 5 and 7 (the first, 5, wins), 400 at
    // points 1 and 2 left of the bars, 900 at point 10 right of them;
    // point 3 (at the zone's end, 650) still belongs to the zone.
    const float bottom[12] = {0, 400, 300, 650, 500, 700, 600, 700, 200, 100, 900, 800};
    for (int p = 1; p <= 11; ++p) R(p, 1) = bottom[p];
    // The top steel, larger everywhere, is not the span face.
    for (int p = 1; p <= 11; ++p) R(p, 0) = 5000.0f;
    item_->SetSpanBarBounds(1);
    ASSERT_EQ(item_->intervalBounds.Get(2), X(3));
    ASSERT_EQ(item_->intervalBounds.Get(3), X(9));
    ClearMaxima();
    EXPECT_EQ(item_->FindSpanPeakPoint(1), 5);
    EXPECT_EQ(item_->spanZoneMaxSteel, 700.0f);
    EXPECT_EQ(item_->spanLeftMaxSteel, 400.0f);   // points 1, 2
    EXPECT_EQ(item_->spanRightMaxSteel, 900.0f);  // points 10, 11
}

TEST_F(BarZones, ASpanWithoutSteelInItsBarZoneGivesItsMiddlePoint) {
    Prepare();
    // No bar ends set: span 2, the last, is one zone [x11, x21 + the
    // frame's right end beyond support 3], the end zone beyond it empty.
    item_->SetSpanBarBounds(2);
    EXPECT_EQ(item_->intervalBounds.Get(2), X(11));
    EXPECT_EQ(item_->intervalBounds.Get(3), X(21) + spans_->GetSpanLength(3));
    EXPECT_EQ(item_->intervalBounds.Get(4), item_->intervalBounds.Get(3));
    ClearMaxima();
    EXPECT_EQ(item_->FindSpanPeakPoint(2), 16);
    EXPECT_EQ(item_->spanZoneMaxSteel, 0.0f);
    // Steel in span 1 only does not reach span 2.
    for (int p = 1; p <= 10; ++p) R(p, 1) = 300.0f;
    ClearMaxima();
    EXPECT_EQ(item_->FindSpanPeakPoint(2), 16);
    // One point of span 2 with steel is its peak.
    R(19, 1) = 10.0f;
    ClearMaxima();
    EXPECT_EQ(item_->FindSpanPeakPoint(2), 19);
    EXPECT_EQ(item_->spanZoneMaxSteel, 10.0f);
}

TEST_F(BarZones, AnInteriorSupportKeepsItsCoreAndOuterMaxima) {
    Prepare();
    // Support 2's bars: left ends x(9) (first) and x(8) (second), right
    // ends x(13) and x(14): outer [x8, x9), core [x9, x13], outer (x13,
    // x14]. Its region holds points 6 .. 16.
    A(2, 0) = X(9), A(2, 1) = X(8);
    B(2, 0) = X(13), B(2, 1) = X(14);
    Region(2, 6, 16);
    Region(3, 16, 21);
    // Top steel r(p) = 100 p, point 11 (over the support) 2500; points 6,
    // 7, 15 and 16 lie outside the zones.
    for (int p = 1; p <= 21; ++p) R(p, 0) = 100.0f * p;
    R(11, 0) = 2500.0f;
    // The design's own top areas in span 2: 40 p.
    for (int p = 1; p <= 21; ++p) design_->faceResults.At(0, p, 0).designArea = 40.0f * p;
    CollectAt(2);
    EXPECT_EQ(item_->intervalBounds.Get(1), X(8));
    EXPECT_EQ(item_->intervalBounds.Get(2), X(9));
    EXPECT_EQ(item_->intervalBounds.Get(3), X(13));
    EXPECT_EQ(item_->intervalBounds.Get(4), X(14));
    // Support 3 takes the frame's end: bounds 5 to 8 at x(21).
    EXPECT_EQ(item_->intervalBounds.Get(5), X(21));
    EXPECT_EQ(item_->intervalBounds.Get(8), X(21));
    EXPECT_EQ(item_->supportCoreMaxSteel, 2500.0f);   // points 9 .. 13
    EXPECT_EQ(item_->supportOuterMaxSteel, 1400.0f);  // points 8 and 14
    // The middle of span 2, [x14, x21]: the design's 40 x 21 = 840.
    EXPECT_EQ(item_->spanMiddleDesignMax, 840.0f);
    // Support 3's bars have no ends: nothing of it is scanned.
    EXPECT_EQ(item_->nextSupportCoreMaxSteel, 0.0f);
    EXPECT_EQ(item_->nextSupportOuterMaxSteel, 0.0f);
}

TEST_F(BarZones, OuterZonesWithoutSteelTakeHalfTheCoreAtAnInteriorSupport) {
    Prepare();
    A(2, 0) = X(9), A(2, 1) = X(8);
    B(2, 0) = X(13), B(2, 1) = X(14);
    Region(2, 6, 16);
    for (int p = 9; p <= 13; ++p) R(p, 0) = 1200.0f;
    CollectAt(2);
    EXPECT_EQ(item_->supportCoreMaxSteel, 1200.0f);
    EXPECT_EQ(item_->supportOuterMaxSteel, 600.0f);  // 1200 x 0.5
    // Support 1 (the frame's end, no span on its left) keeps its 0.
    B(1, 0) = X(3), B(1, 1) = X(4);
    Region(1, 1, 6);
    for (int p = 1; p <= 3; ++p) R(p, 0) = 800.0f;
    CollectAt(1);
    EXPECT_EQ(item_->supportCoreMaxSteel, 800.0f);
    EXPECT_EQ(item_->supportOuterMaxSteel, 0.0f);
    // Support 2 is the next support there: half its core, 1200.
    EXPECT_EQ(item_->nextSupportCoreMaxSteel, 1200.0f);
    EXPECT_EQ(item_->nextSupportOuterMaxSteel, 600.0f);
}

TEST_F(BarZones, BarEndsWithoutSecondEndsContributeNoPoints) {
    Prepare();
    // Only the first ends of support 2 are set: its points are skipped
    // whatever their steel, and no half-core default follows (the core is
    // 0).
    A(2, 0) = X(9);
    B(2, 0) = X(13);
    Region(2, 6, 16);
    for (int p = 1; p <= 21; ++p) R(p, 0) = 1000.0f;
    CollectAt(2);
    EXPECT_EQ(item_->supportCoreMaxSteel, 0.0f);
    EXPECT_EQ(item_->supportOuterMaxSteel, 0.0f);
    // A single end (column 2) overrides both ends of its side.
    A(2, 1) = X(8);
    A(2, 2) = X(10);
    B(2, 1) = X(14);
    item_->SetSupportBarBounds(2);
    EXPECT_EQ(item_->intervalBounds.Get(1), X(10));
    EXPECT_EQ(item_->intervalBounds.Get(2), X(10));
    EXPECT_EQ(item_->intervalBounds.Get(3), X(13));
    EXPECT_EQ(item_->intervalBounds.Get(4), X(14));
}

TEST_F(BarZones, OverlappingOuterZonesCountForNeitherSupport) {
    Prepare();
    // Support 1's bars run to x(3) (first end) and x(7) (second); support
    // 2's start at x(9) and x(5): support 1's right outer zone (x3, x7]
    // reaches into support 2's left outer zone (x5, x9). Points 5 to 7
    // count for neither.
    B(1, 0) = X(3), B(1, 1) = X(7);
    A(2, 0) = X(9), A(2, 1) = X(5);
    B(2, 0) = X(13), B(2, 1) = X(14);
    Region(1, 1, 8);
    Region(2, 4, 16);
    for (int p = 1; p <= 21; ++p) R(p, 0) = 100.0f * p;
    R(6, 0) = R(7, 0) = 5000.0f;
    R(14, 0) = 50.0f;
    CollectAt(1);
    EXPECT_EQ(item_->intervalBounds.Get(4), X(7));
    EXPECT_EQ(item_->intervalBounds.Get(5), X(5));
    EXPECT_EQ(item_->supportCoreMaxSteel, 300.0f);          // points 1 .. 3
    EXPECT_EQ(item_->supportOuterMaxSteel, 400.0f);         // point 4; 5 .. 7 skipped
    EXPECT_EQ(item_->nextSupportCoreMaxSteel, 1300.0f);     // points 9 .. 13
    EXPECT_EQ(item_->nextSupportOuterMaxSteel, 800.0f);     // point 8 and 14 (50); 6, 7 skipped
}

TEST_F(BarZones, WithoutAMiddleZoneThePointsAtTheGapGiveTheDesignMaximum) {
    Prepare();
    // Support 1's bars stop at x(7) where support 2's start: no middle
    // zone in span 1 (b4 = b5 = x7); the design maximum is point 7's.
    B(1, 0) = X(3), B(1, 1) = X(7);
    A(2, 0) = X(9), A(2, 1) = X(7);
    Region(1, 1, 8);
    for (int p = 1; p <= 21; ++p) design_->faceResults.At(0, p, 0).designArea = p == 6 ? 999.0f : 10.0f * p;
    CollectAt(1);
    EXPECT_EQ(item_->spanMiddleDesignMax, 70.0f);
}

TEST_F(BarZones, AJointOfTwoSupportsBarsIsCoveredByTheSteelRecordedThere) {
    Prepare();
    // Support 2's bars start (second end, no first end) at x(8), where
    // support 1's bars stop: point 8 is at the core's edge. Its top steel
    // 900 is the steel support 1 recorded there (B(1, 3)), so the point is
    // covered: the core takes support 2's own recorded 500 and not 900.
    B(1, 0) = X(4), B(1, 1) = X(8), B(1, 3) = 900.0f;
    A(2, 1) = X(8), A(2, 3) = 500.0f;
    B(2, 0) = X(13), B(2, 1) = X(14);
    Region(2, 8, 16);
    R(8, 0) = 900.0f;
    for (int p = 9; p <= 13; ++p) R(p, 0) = 300.0f;
    CollectAt(2);
    ASSERT_EQ(item_->intervalBounds.Get(2), X(8));
    EXPECT_EQ(item_->supportCoreMaxSteel, 500.0f);
    // Steel other than either recorded value: the point is not covered.
    R(8, 0) = 700.0f;
    CollectAt(2);
    EXPECT_EQ(item_->supportCoreMaxSteel, 700.0f);
}

// ---------------------------------------------------------------- calculated plate

class CalculatedPlate : public newframecommand::NewFrameCommandTest {
protected:
    void TearDown() override {
        if (doc_) doc_->SetModifiedFlag(false);
        NewFrameCommandTest::TearDown();
    }
    CFrameDoc* doc_ = nullptr;
};

TEST_F(CalculatedPlate, AnInputTopLayerIsFoundStrictlyBetweenTwoLocations) {
    doc_ = FrameOfSpans(1, 2);
    ASSERT_NE(doc_, nullptr);
    auto* reinf = doc_->GetDataSets()->GetReinfDataSet();
    auto* spans = doc_->GetDataSets()->GetSpansDataSet();
    OutDetrebar* item = doc_->GetOutDetrebar();
    ASSERT_TRUE(reinf && spans && item);
    // Ten N16 top bars (201 mm2 each) from 1000 to 7000 into span 1.
    reinf->EnsureLayerCapacity(1);
    ReinfLayer& top = reinf->Layer(1, 2, 1);
    top = reinf->Layer(1, 0, 1);
    top.steelType = 0;
    top.materialRow = reinf->generalReinf.Get(0).materialRow;
    top.barSize = 2;  // N16 of the shipped bar type
    top.numberOfBars = 10;
    top.barSpacing = 0.0f;
    top.leftRefColumn = top.rightRefColumn = 1;
    top.leftDistance = 1000.0f;
    top.rightDistance = 7000.0f;
    top.leftStagger = top.rightStagger = 0.0f;
    top.coverFace = 0;
    top.kind = 2;
    reinf->layerCounts.At(1, 2) = 1;
    // Five N12 bottom bars (113 mm2 each) from 2000 to 6000.
    ReinfLayer& bottom = reinf->Layer(1, 3, 1);
    bottom = reinf->Layer(1, 1, 1);
    bottom.steelType = 0;
    bottom.materialRow = top.materialRow;
    bottom.barSize = 1;
    bottom.numberOfBars = 5;
    bottom.barSpacing = 0.0f;
    bottom.leftRefColumn = bottom.rightRefColumn = 1;
    bottom.leftDistance = 2000.0f;
    bottom.rightDistance = 6000.0f;
    bottom.leftStagger = bottom.rightStagger = 0.0f;
    bottom.coverFace = 1;
    bottom.kind = 3;
    reinf->layerCounts.At(1, 3) = 1;
    // The bar levels from the covers, as the grid sets them on an edit.
    reinf->RefreshLayerCovers(1, 2, 1);
    reinf->RefreshLayerCovers(1, 3, 1);
    doc_->GetOutXLocation()->CalculatePoints();
    ASSERT_TRUE(doc_->Calculate(true));
    const OutXLocation* xl = doc_->GetOutXLocation();
    const float s0 = spans->spanPosition.Get(1, 1);
    item->currentStrip = 1;
    // The point nearest 4000 lies a long way (well beyond a development
    // length of an N16) from both bar ends: 10 x 201 = 2010 mm2 on the top.
    int mid = 1;
    for (int p = 1; p <= xl->pointCount; ++p)
        if (std::fabs(xl->points.Get(p, 0) - (s0 + 4000.0f)) < std::fabs(xl->points.Get(mid, 0) - (s0 + 4000.0f))) mid = p;
    ASSERT_LT(std::fabs(xl->points.Get(mid, 0) - (s0 + 4000.0f)), 1500.0f);
    EXPECT_NEAR(item->GetProvidedSteel(0, static_cast<short>(mid), false), 2010.0f, 5.0f);
    // The bottom third holds the bottom bars, 5 x 113 = 565 mm2; all
    // layers together 2010 + 565 = 2575 mm2.
    EXPECT_NEAR(item->GetProvidedSteel(1, static_cast<short>(mid), false), 565.0f, 2.0f);
    EXPECT_NEAR(item->GetProvidedSteel(2, static_cast<short>(mid), false), 2575.0f, 6.0f);
    // As a force: the bars' yield force times the design data's phi for
    // flexure (0.85, AS 3600-2018 Table 2.2.2 for bending) at 500 MPa:
    // 2010 x 500 x 0.85 = 854 250 N.
    EXPECT_FLOAT_EQ(item->phiFlexure, 0.85f);
    EXPECT_NEAR(item->GetProvidedSteel(0, static_cast<short>(mid), true), 854250.0f, 2500.0f);
    const float xm = xl->points.Get(mid, 0);
    EXPECT_TRUE(item->HasProvidedSteelBetween(xm - 1.0f, xm + 1.0f, 0));
    EXPECT_TRUE(item->HasProvidedSteelBetween(xm - 1.0f, xm + 1.0f, 1));
    EXPECT_TRUE(item->HasProvidedSteelBetween(s0 - 100.0f, s0 + 16100.0f, 0));
    // The bars end at 7000: span 2 has none on either face.
    EXPECT_FALSE(item->HasProvidedSteelBetween(s0 + 8000.0f, s0 + 16100.0f, 0));
    EXPECT_FALSE(item->HasProvidedSteelBetween(s0 + 8000.0f, s0 + 16100.0f, 1));
    // The locations themselves are not examined.
    EXPECT_FALSE(item->HasProvidedSteelBetween(xm, xm, 0));
    EXPECT_FALSE(item->HasProvidedSteelBetween(xm, xm + 1.0f, 0));
}

TEST_F(CalculatedPlate, AFaceWithoutBarsOfItsOwnDoesNotTakeTheOtherFacesBars) {
    // Five N12 bottom bars (113 mm2 each) from 2000 to 6000 into span 1 and
    // nothing on the top: the top face holds no layer in its two thirds of
    // the 250 depth (the bars lie under the bottom cover, below 2/3 x 250 =
    // 167), so it provides 0; the bottom face 5 x 113 = 565 mm2.
    doc_ = FrameOfSpans(1, 2);
    ASSERT_NE(doc_, nullptr);
    auto* reinf = doc_->GetDataSets()->GetReinfDataSet();
    auto* spans = doc_->GetDataSets()->GetSpansDataSet();
    OutDetrebar* item = doc_->GetOutDetrebar();
    ASSERT_TRUE(reinf && spans && item);
    reinf->EnsureLayerCapacity(1);
    ReinfLayer& bottom = reinf->Layer(1, 3, 1);
    bottom = reinf->Layer(1, 1, 1);
    bottom.steelType = 0;
    bottom.materialRow = reinf->generalReinf.Get(0).materialRow;
    bottom.barSize = 1;
    bottom.numberOfBars = 5;
    bottom.barSpacing = 0.0f;
    bottom.leftRefColumn = bottom.rightRefColumn = 1;
    bottom.leftDistance = 2000.0f;
    bottom.rightDistance = 6000.0f;
    bottom.leftStagger = bottom.rightStagger = 0.0f;
    bottom.coverFace = 1;
    bottom.kind = 3;
    reinf->layerCounts.At(1, 3) = 1;
    reinf->RefreshLayerCovers(1, 3, 1);
    doc_->GetOutXLocation()->CalculatePoints();
    ASSERT_TRUE(doc_->Calculate(true));
    const OutXLocation* xl = doc_->GetOutXLocation();
    const float s0 = spans->spanPosition.Get(1, 1);
    item->currentStrip = 1;
    int mid = 1;
    for (int p = 1; p <= xl->pointCount; ++p)
        if (std::fabs(xl->points.Get(p, 0) - (s0 + 4000.0f)) < std::fabs(xl->points.Get(mid, 0) - (s0 + 4000.0f))) mid = p;
    EXPECT_EQ(item->GetProvidedSteel(0, static_cast<short>(mid), false), 0.0f);
    EXPECT_EQ(item->GetProvidedSteel(0, static_cast<short>(mid), true), 0.0f);
    EXPECT_NEAR(item->GetProvidedSteel(1, static_cast<short>(mid), false), 565.0f, 2.0f);
    const float xm = xl->points.Get(mid, 0);
    EXPECT_FALSE(item->HasProvidedSteelBetween(xm - 1.0f, xm + 1.0f, 0));
    EXPECT_TRUE(item->HasProvidedSteelBetween(xm - 1.0f, xm + 1.0f, 1));
}

TEST_F(CalculatedPlate, TheSpanPeakOfACalculatedPlateLiesNearThreeEighthsOfTheEndSpan) {
    // Calculate as the program gives it, then the layout's requirements
    // from the design. In an end span of two equal continuous spans under
    // a uniform load the sagging moment peaks 3/8 L from the end support
    // (closed form), 3000 of 8000; the pattern of the live load moves it
    // little. Without bar ends the whole span is the span-bar zone.
    doc_ = FrameOfSpans(1, 2);
    ASSERT_NE(doc_, nullptr);
    OutDetrebar* item = doc_->GetOutDetrebar();
    auto* spans = doc_->GetDataSets()->GetSpansDataSet();
    ASSERT_TRUE(item && spans);
    doc_->GetOutXLocation()->CalculatePoints();
    ASSERT_TRUE(doc_->Calculate(true));
    item->LoadDesignSettings();
    item->SizeWorkingTables();
    item->InitialiseRequiredSteel();
    item->spanValuesA.Create(layout::kNotSet, 2, 4, 3);
    item->spanValuesB.Create(layout::kNotSet, 2, 4, 3);
    item->currentStrip = 1;
    const OutXLocation* xl = doc_->GetOutXLocation();
    const float s0 = spans->spanPosition.Get(1, 1);
    item->SetSpanBarBounds(1);
    item->spanZoneMaxSteel = item->spanLeftMaxSteel = item->spanRightMaxSteel = 0.0f;
    const short peak = item->FindSpanPeakPoint(1);
    ASSERT_GT(item->spanZoneMaxSteel, 0.0f);
    EXPECT_EQ(item->spanZoneMaxSteel, item->requiredSteel.Get(0, peak, 1));
    const float at = xl->points.Get(peak, 0) - s0;
    EXPECT_GT(at, 0.3f * 8000.0f);
    EXPECT_LT(at, 0.45f * 8000.0f);
    // The second span mirrors the first: 3/8 L from support 3.
    item->SetSpanBarBounds(2);
    item->spanZoneMaxSteel = item->spanLeftMaxSteel = item->spanRightMaxSteel = 0.0f;
    const float at2 = spans->spanPosition.Get(2, 2) - xl->points.Get(item->FindSpanPeakPoint(2), 0);
    EXPECT_GT(at2, 0.3f * 8000.0f);
    EXPECT_LT(at2, 0.45f * 8000.0f);
}

}  // namespace bar_zones_test
