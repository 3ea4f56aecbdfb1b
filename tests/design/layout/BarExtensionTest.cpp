// The curtailment rules of the bars: the extension past a point, the
// development, depth and half-moment rules at a cut-off, the look-up of
// where the moment halves, and the support bar ends clipped at the
// neighbouring support. On the flat plate of two spans made by File > New
// > Frame, with the points and design moments of span 1 written here so
// that every number follows from a closed form in the comments.
#include <gtest/gtest.h>

#include <vector>

#include "defaults/items/DesignCodes.h"
#include "design/OutDetrebar.h"
#include "design/OutFramedes.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "tests/app/NewFrameCommand.h"

namespace bar_extension_test {

using defitem::DesignCode;
using layout::kNotSet;

class BarExtension : public newframecommand::NewFrameCommandTest {
protected:
    // File > New > Frame: a flat plate of two spans, one strip.
    void SetUp() override {
        NewFrameCommandTest::SetUp();
        doc_ = FrameOfSpans(1, 2);
        ASSERT_NE(doc_, nullptr);
        item_ = doc_->GetOutDetrebar();
        design_ = doc_->GetOutFramedes();
        xloc_ = doc_->GetOutXLocation();
        spans_ = doc_->GetDataSets()->GetSpansDataSet();
        ASSERT_TRUE(item_ && design_ && xloc_ && spans_);
        start_ = spans_->spanPosition.Get(1, 1);
        item_->currentStrip = 1;
        item_->designCode = static_cast<short>(DesignCode::AS3600);
        item_->sectionDepth = 250.0f;
        // Span 1: points 1..7 at 0, 1000, ..., 6000 mm from its start.
        const int n = 7;
        xloc_->pointCount = n;
        xloc_->points.Create(0.0f, n + 1, 3);
        for (int p = 1; p <= n; ++p) xloc_->points.At(p, 0) = start_ + 1000.0f * (p - 1);
        xloc_->spanPoints.Create(0, 4, 25);
        using namespace spanpoints;
        for (int c : {kFirstPoint, kFirstDesignPoint}) xloc_->spanPoints.At(1, c) = 1;
        for (int c : {kLastPoint, kLastDesignPoint}) xloc_->spanPoints.At(1, c) = n;
        design_->results.Create(SectionResultRecord{}, 1, n + 1, 2);
        // The support bar tables of three supports.
        item_->supportValuesA.Create(kNotSet, 2, 5, 6);
        item_->supportValuesB.Create(kNotSet, 2, 5, 6);
        item_->spanValuesA.Create(kNotSet, 2, 4, 3);
        item_->spanValuesB.Create(kNotSet, 2, 4, 3);
        item_->supportBarData.Create(LayoutBarRecord{}, 2, 5);
        item_->spanZoneData.Create(0.0f, 2, 4, 2, 8);
    }
    void TearDown() override {
        if (doc_) doc_->SetModifiedFlag(false);
        NewFrameCommandTest::TearDown();
    }
    // The design moment (kN m) of case 0 (top) at every point from the
    // distance x (mm) from the span start; case 1 (bottom) holds 0.
    template <class F> void TopMoments(F m) {
        for (int p = 1; p <= 7; ++p) design_->results.At(0, p, 0).designMoment() = m(1000.0f * (p - 1));
    }
    template <class F> void BottomMoments(F m) {
        for (int p = 1; p <= 7; ++p) design_->results.At(0, p, 1).designMoment() = m(1000.0f * (p - 1));
    }
    float X(float distance) const { return start_ + distance; }
    CFrameDoc* doc_ = nullptr;
    OutDetrebar* item_ = nullptr;
    OutFramedes* design_ = nullptr;
    OutXLocation* xloc_ = nullptr;
    InSpansDataSet* spans_ = nullptr;
    float start_ = 0.0f;
};

TEST_F(BarExtension, TheExtensionPastAPointDevelopsTheCurtailedShareOfTheDemand) {
    // Section depth 250, E = 100, L = 600.
    struct Case {
        float a, f, ap, ac;
        bool depth;
        float expected;
        const char* why;
    };
    const Case cases[] = {
        // (500 - 400) / (800 - 400) x 600 = 150 > E.
        {300, 500, 800, 400, false, 150.0f, "share of the development length"},
        // The depth rule: min(300, 250) + 100 = 350 > 150.
        {300, 500, 800, 400, true, 350.0f, "depth-limited distance plus E"},
        // (410 - 400) / 400 x 600 = 15 < E = 100.
        {300, 410, 800, 400, false, 100.0f, "at least the extension length"},
        // 400.03 <= 1.0001 x 400 = 400.04: the continuing bars carry it.
        {300, 400.03f, 800, 400, false, 0.0f, "continuing area carries the demand"},
        {300, 400.03f, 800, 400, true, 250.0f, "carried, with the depth rule: the clamped distance"},
        {200, 400.03f, 800, 400, true, 200.0f, "a distance below the depth"},
        // Nothing curtailed (Ap = Ac): E, with or without the depth rule.
        {300, 500, 400, 400, false, 100.0f, "nothing curtailed"},
        {300, 900, 400, 400, true, 100.0f, "nothing curtailed, depth rule"},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(item_->GetExtensionPastPoint(c.a, c.f, c.ap, c.ac, 100.0f, 600.0f, c.depth), c.expected)
            << c.why;
    EXPECT_FLOAT_EQ(item_->ClampToSectionDepth(300.0f), 250.0f);
    EXPECT_FLOAT_EQ(item_->ClampToSectionDepth(180.0f), 180.0f);
}

TEST_F(BarExtension, TheHalfMomentRuleBelongsToItsCodesOnly) {
    // Every stored design code: the rule of ACI 318, BS 8110, SABS 0100,
    // CP 65, CP 2013, IS 456, CSA A23.3 and AS5100; none for the AS3600
    // editions, Eurocode 2, AS1480/81, NZS 3101 or no code.
    for (int code = 0; code <= 14; ++code) {
        const bool expected = code == 1 || code == 3 || code == 5 || code == 6 || code == 7 || code == 8 ||
                              code == 10 || code == 13;
        EXPECT_EQ(OutDetrebar::AppliesHalfMomentRule(code), expected) << "code " << code;
    }
}

TEST_F(BarExtension, TheEndExtensionAddsTheDepthLimitedDistanceAndClearsTheCodeExtensions) {
    item_->tensionExtensionLength = 192.0f;
    item_->compressionExtensionLength = 192.0f;
    // 120 + min(300, 250) = 370.
    EXPECT_FLOAT_EQ(item_->GetEndExtension(300.0f, 120.0f, 1), 370.0f);
    EXPECT_FLOAT_EQ(item_->tensionExtensionLength, 0.0f);
    EXPECT_FLOAT_EQ(item_->compressionExtensionLength, 0.0f);
    item_->tensionExtensionLength = 192.0f;
    EXPECT_FLOAT_EQ(item_->GetEndExtension(300.0f, 120.0f, 0), 120.0f);
    EXPECT_FLOAT_EQ(item_->tensionExtensionLength, 0.0f);
    // 120 + 180 (the distance is below the depth).
    EXPECT_FLOAT_EQ(item_->GetEndExtension(180.0f, 120.0f, 1), 300.0f);
}

TEST_F(BarExtension, TheHalfMomentPointIsWhereTheLinearEnvelopeHalves) {
    // Hogging growing to the right end, M = -0.1 x (kN m, x in mm). From
    // the right end, a cut at 5000 has M = -500; half is -250 at x = 2500.
    TopMoments([](float x) { return -0.1f * x; });
    EXPECT_NEAR(item_->FindHalfMomentPoint(X(5000.0f), 0, 1, 1), X(2500.0f), 0.01f);
    // A cut between points, 4500: M = -450, half -225 at x = 2250.
    EXPECT_NEAR(item_->FindHalfMomentPoint(X(4500.0f), 0, 1, 1), X(2250.0f), 0.01f);
    // Hogging growing to the left end, M = -0.1 (6000 - x). From the left
    // end, a cut at 1000 has M = -500; half is -250 at 6000 - 2500 = 3500.
    TopMoments([](float x) { return -0.1f * (6000.0f - x); });
    EXPECT_NEAR(item_->FindHalfMomentPoint(X(1000.0f), 0, 0, 1), X(3500.0f), 0.01f);
    // Sagging on the bottom face, M = 0.1 (6000 - x): from the right end a
    // cut at 3000 (M = 300) halves at 0.1 (6000 - x) = 150, x = 4500.
    TopMoments([](float) { return 0.0f; });
    BottomMoments([](float x) { return 0.1f * (6000.0f - x); });
    EXPECT_NEAR(item_->FindHalfMomentPoint(X(3000.0f), 1, 1, 1), X(4500.0f), 0.01f);
}

TEST_F(BarExtension, AnEnvelopeThatNeverHalvesGivesTheSpansFirstOrLastPoint) {
    TopMoments([](float) { return -300.0f; });
    EXPECT_FLOAT_EQ(item_->FindHalfMomentPoint(X(3000.0f), 0, 0, 1), X(0.0f));
    EXPECT_FLOAT_EQ(item_->FindHalfMomentPoint(X(3000.0f), 0, 1, 1), X(6000.0f));
}

TEST_F(BarExtension, TheGoverningMomentIsTheSmallerOnTopAndTheLargerBelow) {
    design_->results.At(0, 3, 0).designMoment() = -120.0f;
    design_->results.At(0, 3, 1).designMoment() = 40.0f;
    design_->results.At(0, 2, 0).designMoment() = -80.0f;
    design_->results.At(0, 2, 1).designMoment() = 10.0f;
    design_->results.At(0, 4, 0).designMoment() = -30.0f;
    design_->results.At(0, 4, 1).designMoment() = 60.0f;
    float at = 0.0f, other = 0.0f;
    item_->GetMomentsAtAndBefore(0, 3, &at, &other);
    EXPECT_FLOAT_EQ(at, -120.0f);
    EXPECT_FLOAT_EQ(other, -80.0f);
    item_->GetMomentsAtAndAfter(1, 3, &at, &other);
    EXPECT_FLOAT_EQ(at, 40.0f);
    EXPECT_FLOAT_EQ(other, 60.0f);
}

TEST_F(BarExtension, ASpanEndCutoffTakesTheLongestOfTheExtensionHalfMomentAndDepthRules) {
    item_->leftEndExtensionLength = 120.0f;
    item_->rightEndExtensionLength = 140.0f;
    item_->tensionDevelopmentLength = 2000.0f;
    BottomMoments([](float x) { return 0.1f * (6000.0f - x); });
    item_->spanValuesB.At(1, 1, 0) = X(3000.0f);
    item_->spanValuesA.At(1, 1, 0) = X(3000.0f);
    // AS3600: no half-moment rule; the extension length of the end.
    item_->CalcRightSpanEndExtension(300.0f, 1, false);
    EXPECT_FLOAT_EQ(item_->cutoffExtension, 140.0f);
    // At a point of contraflexure: min(300, 250) + 140 = 390.
    item_->CalcRightSpanEndExtension(300.0f, 1, true);
    EXPECT_FLOAT_EQ(item_->cutoffExtension, 390.0f);
    // ACI 318: M = 0.1 (6000 - x) halves at 4500 from the cut at 3000, so
    // the bars run 1500 further (below Ld = 2000).
    item_->designCode = static_cast<short>(DesignCode::ACI318);
    item_->CalcRightSpanEndExtension(300.0f, 1, false);
    EXPECT_NEAR(item_->halfMomentPoint, X(4500.0f), 0.01f);
    EXPECT_NEAR(item_->halfMomentExtension, 1500.0f, 0.01f);
    EXPECT_NEAR(item_->cutoffExtension, 1500.0f, 0.01f);
    // Limited to Ld = 1000.
    item_->tensionDevelopmentLength = 1000.0f;
    item_->CalcRightSpanEndExtension(300.0f, 1, false);
    EXPECT_NEAR(item_->cutoffExtension, 1000.0f, 0.01f);
    // The left end: M = 0.1 x from the left end halves at 1500 from the cut
    // at 3000: 1500, limited to Ld = 1000.
    BottomMoments([](float x) { return 0.1f * x; });
    item_->CalcLeftSpanEndExtension(300.0f, 1, false);
    EXPECT_NEAR(item_->halfMomentPoint, X(1500.0f), 0.01f);
    EXPECT_NEAR(item_->cutoffExtension, 1000.0f, 0.01f);
    // A cut-off not set: the end's extension length, raised by the depth
    // rule at a point of contraflexure (min(200, 250) + 120 = 320).
    item_->spanValuesA.At(1, 1, 0) = kNotSet;
    item_->CalcLeftSpanEndExtension(200.0f, 1, false);
    EXPECT_FLOAT_EQ(item_->cutoffExtension, 120.0f);
    EXPECT_FLOAT_EQ(item_->halfMomentExtension, 0.0f);
    item_->CalcLeftSpanEndExtension(200.0f, 1, true);
    EXPECT_FLOAT_EQ(item_->cutoffExtension, 320.0f);
}

TEST_F(BarExtension, TheCodesWithoutTheHalfMomentRuleNeverChangeAnExtension) {
    item_->leftEndExtensionLength = 120.0f;
    item_->tensionDevelopmentLength = 2000.0f;
    BottomMoments([](float x) { return 0.1f * x; });
    item_->spanValuesA.At(1, 1, 0) = X(3000.0f);
    for (DesignCode c : {DesignCode::AS3600, DesignCode::AS3600_2009, DesignCode::AS3600_2018,
                         DesignCode::Eurocode2, DesignCode::AS1480, DesignCode::NZS3101}) {
        item_->designCode = static_cast<short>(c);
        item_->CalcLeftSpanEndExtension(300.0f, 1, false);
        EXPECT_FLOAT_EQ(item_->cutoffExtension, 120.0f) << defitem::ToNumber(c);
    }
}

TEST_F(BarExtension, ASupportCutoffWithinADevelopmentLengthOfTheRegionIsDropped) {
    // Support 2 at the right end of span 1; its region (the furthest its
    // bars may reach) starts at the point at 2000. The curtailed bars need
    // a development length (600) between their cut-off and that start.
    item_->currentSupport = 2;
    item_->leftSpanOfSupport = 1;
    item_->supportBarData.At(1, 2).firstPoint = 3;
    item_->leftDevelopmentLength = 600.0f;
    // A cut at 2500: 2000 > 2500 - 600 = 1900, no room: dropped.
    item_->supportValuesA.At(1, 2, 0) = X(2500.0f);
    EXPECT_EQ(item_->ExtendLeftSupportCutoff(300.0f, 120.0f, true), 0);
    EXPECT_EQ(item_->supportValuesA.Get(1, 2, 0), kNotSet);
    // A cut at 3000: 2000 > 2400 is false: kept, and moved away from the
    // support by 120 + min(300, 250) = 370 to 2630.
    item_->supportValuesA.At(1, 2, 0) = X(3000.0f);
    // The continuing end 300 beyond it is moved a development length out:
    // 3000 - 600 = 2400.
    item_->supportValuesA.At(1, 2, 1) = X(2700.0f);
    EXPECT_EQ(item_->ExtendLeftSupportCutoff(300.0f, 120.0f, true), 1);
    EXPECT_NEAR(item_->supportValuesA.Get(1, 2, 0), X(2630.0f), 0.01f);
    EXPECT_NEAR(item_->supportValuesA.Get(1, 2, 1), X(2400.0f), 0.01f);
    // A continuing end already a development length out is left: 2630 -
    // 2000 = 630 >= 600.
    item_->supportValuesA.At(1, 2, 1) = X(2000.0f);
    EXPECT_EQ(item_->ExtendLeftSupportCutoff(300.0f, 120.0f, false), 1);
    EXPECT_NEAR(item_->supportValuesA.Get(1, 2, 1), X(2000.0f), 0.01f);
    EXPECT_NEAR(item_->supportValuesA.Get(1, 2, 0), X(2510.0f), 0.01f);
    // Nothing set: nothing to drop, reported as kept.
    item_->supportValuesA.At(1, 2, 0) = kNotSet;
    EXPECT_EQ(item_->ExtendLeftSupportCutoff(300.0f, 120.0f, false), 1);
    EXPECT_FLOAT_EQ(item_->cutoffExtension, 120.0f);
    // The right side of support 1, whose region ends at the point at 2000:
    // a cut at 1500 is dropped (2000 < 1500 + 600), one at 1000 is moved by
    // 370 to 1370.
    item_->currentSupport = 1;
    item_->rightSpanOfSupport = 1;
    item_->supportBarData.At(1, 1).lastPoint = 3;
    item_->rightDevelopmentLength = 600.0f;
    item_->supportValuesB.At(1, 1, 0) = X(1500.0f);
    EXPECT_EQ(item_->ExtendRightSupportCutoff(300.0f, 120.0f, true), 0);
    EXPECT_EQ(item_->supportValuesB.Get(1, 1, 0), kNotSet);
    item_->supportValuesB.At(1, 1, 0) = X(1000.0f);
    EXPECT_EQ(item_->ExtendRightSupportCutoff(300.0f, 120.0f, true), 1);
    EXPECT_NEAR(item_->supportValuesB.Get(1, 1, 0), X(1370.0f), 0.01f);
}

TEST_F(BarExtension, AHalfMomentCodeRunsTheSupportBarsToWhereTheMomentHalves) {
    // ACI 318, support 2 at the right end of span 1, hogging M = -0.1 x:
    // the cut at 3000 (M = -300) halves (-150) at 1500, 1500 from the cut,
    // limited to Ld = 1000, more than the extension of 120: 3000 - 1000.
    item_->designCode = static_cast<short>(DesignCode::ACI318);
    TopMoments([](float x) { return -0.1f * x; });
    item_->currentSupport = 2;
    item_->leftSpanOfSupport = 1;
    item_->supportBarData.At(1, 2).firstPoint = 1;
    item_->leftDevelopmentLength = 600.0f;
    item_->tensionDevelopmentLength = 1000.0f;
    item_->supportValuesA.At(1, 2, 0) = X(3000.0f);
    EXPECT_EQ(item_->ExtendLeftSupportCutoff(300.0f, 120.0f, false), 1);
    EXPECT_NEAR(item_->halfMomentPoint, X(1500.0f), 0.01f);
    EXPECT_NEAR(item_->halfMomentExtension, 1000.0f, 0.01f);
    EXPECT_NEAR(item_->supportValuesA.Get(1, 2, 0), X(2000.0f), 0.01f);
}

TEST_F(BarExtension, ARightEndIntoTheNextRegionIsClippedAndRecordsItsShortfall) {
    // Support 1; the region of support 2 starts at the point at 4000.
    item_->supportBarData.At(1, 2).firstPoint = 5;
    item_->rightTensionDevLength = 600.0f;
    // 150 past with LdR = 600: clipped, 150 / 600 = 25 %.
    item_->supportValuesB.At(1, 1, 1) = X(4150.0f);
    item_->ClipRightBarEnd(1, 1, 1);
    EXPECT_FLOAT_EQ(item_->supportValuesB.Get(1, 1, 1), X(4000.0f));
    EXPECT_NEAR(item_->supportValuesB.Get(1, 1, 4), 25.0f, 1e-4f);
    // Another group 90 past (15 %): clipped, entry 4 keeps 25.
    item_->supportValuesB.At(1, 1, 0) = X(4090.0f);
    item_->ClipRightBarEnd(1, 1, 0);
    EXPECT_FLOAT_EQ(item_->supportValuesB.Get(1, 1, 0), X(4000.0f));
    EXPECT_NEAR(item_->supportValuesB.Get(1, 1, 4), 25.0f, 1e-4f);
    // An end exactly at the limit is left and records nothing.
    item_->supportValuesB.At(1, 1, 4) = kNotSet;
    item_->ClipRightBarEnd(1, 1, 1);
    EXPECT_EQ(item_->supportValuesB.Get(1, 1, 4), kNotSet);
    // A development length of 0 records 100.
    item_->rightTensionDevLength = 0.0f;
    item_->supportValuesB.At(1, 1, 2) = X(4010.0f);
    item_->ClipRightBarEnd(1, 1, 2);
    EXPECT_FLOAT_EQ(item_->supportValuesB.Get(1, 1, 4), 100.0f);
    // A limit at -1 or less disables the clip.
    xloc_->points.At(5, 0) = -1.0f;
    item_->supportValuesB.At(1, 1, 1) = X(4150.0f);
    item_->ClipRightBarEnd(1, 1, 1);
    EXPECT_FLOAT_EQ(item_->supportValuesB.Get(1, 1, 1), X(4150.0f));
    // The last support without a right cantilever: nothing.
    item_->supportValuesB.At(1, 3, 1) = X(9000.0f);
    item_->ClipRightBarEnd(1, 3, 1);
    EXPECT_FLOAT_EQ(item_->supportValuesB.Get(1, 3, 1), X(9000.0f));
}

TEST_F(BarExtension, AtAFreeEndTheShortfallAlsoRaisesTheCantileversPercentage) {
    // The last support with a right cantilever: the limit is the last point
    // of its own region (at 5000); 300 past with LdR = 600: 50 %.
    spans_->rightCantilever = 1;
    item_->supportBarData.At(1, 3).lastPoint = 6;
    item_->rightTensionDevLength = 600.0f;
    item_->maxPercent[1] = 10.0f;
    item_->supportValuesB.At(1, 3, 1) = X(5300.0f);
    item_->ClipRightBarEnd(1, 3, 1);
    spans_->rightCantilever = 0;
    EXPECT_FLOAT_EQ(item_->supportValuesB.Get(1, 3, 1), X(5000.0f));
    EXPECT_NEAR(item_->maxPercent[1], 50.0f, 1e-4f);
    EXPECT_NEAR(item_->supportValuesB.Get(1, 3, 4), 50.0f, 1e-4f);
}

TEST_F(BarExtension, ALeftEndOverALeftCantileverRaisesItsPercentage) {
    // Support 1 with a left cantilever: the limit is the first point of
    // its own region (at 1000); an end at 700 with LdL = 600 is 300 short:
    // 50 %, also the cantilever's free-end percentage. An end at exactly 0
    // records its percentage but not the free end's.
    spans_->leftCantilever = 1;
    item_->supportBarData.At(1, 1).firstPoint = 2;
    item_->leftTensionDevLength = 600.0f;
    item_->supportValuesA.At(1, 1, 1) = X(700.0f);
    item_->ClipLeftBarEnd(1, 1, 1);
    EXPECT_FLOAT_EQ(item_->supportValuesA.Get(1, 1, 1), X(1000.0f));
    EXPECT_NEAR(item_->supportValuesA.Get(1, 1, 4), 50.0f, 1e-3f);
    EXPECT_NEAR(item_->maxPercent[0], 50.0f, 1e-3f);
    // The frame starts at 0 (span 1 at 0 in this frame): an end there is
    // 1000 / 600 = 167 % short.
    ASSERT_FLOAT_EQ(start_, 0.0f);
    item_->maxPercent[0] = 0.0f;
    item_->supportValuesA.At(1, 1, 0) = 0.0f;
    item_->ClipLeftBarEnd(1, 1, 0);
    spans_->leftCantilever = 0;
    EXPECT_FLOAT_EQ(item_->supportValuesA.Get(1, 1, 0), X(1000.0f));
    EXPECT_NEAR(item_->supportValuesA.Get(1, 1, 4), 1000.0f / 600.0f * 100.0f, 1e-2f);
    EXPECT_FLOAT_EQ(item_->maxPercent[0], 0.0f);
}

TEST_F(BarExtension, ALeftEndStopsAtThePreviousSupportsContinuingBars) {
    item_->leftTensionDevLength = 600.0f;
    // Support 2: span 1's zone bounds differ, so the limit is the right end
    // of support 1's continuing bars, at 3000; 120 past: 20 %.
    item_->spanZoneData.At(1, 1, 0, 0) = 1500.0f;
    item_->spanZoneData.At(1, 1, 0, 1) = 4500.0f;
    item_->supportValuesB.At(1, 1, 1) = X(3000.0f);
    item_->supportValuesA.At(1, 2, 1) = X(2880.0f);
    item_->ClipLeftBarEnd(1, 2, 1);
    EXPECT_FLOAT_EQ(item_->supportValuesA.Get(1, 2, 1), X(3000.0f));
    EXPECT_NEAR(item_->supportValuesA.Get(1, 2, 4), 20.0f, 1e-3f);
    // Without those bars set, nothing is clipped.
    item_->supportValuesB.At(1, 1, 1) = kNotSet;
    item_->supportValuesA.At(1, 2, 0) = X(2500.0f);
    item_->ClipLeftBarEnd(1, 2, 0);
    EXPECT_FLOAT_EQ(item_->supportValuesA.Get(1, 2, 0), X(2500.0f));
    // Coinciding zone bounds: the limit is support 2's own region start,
    // the point at 4000; 1500 past with 600: 250 %.
    item_->spanZoneData.At(1, 1, 0, 1) = 1500.0f;
    item_->supportBarData.At(1, 2).firstPoint = 5;
    item_->ClipLeftBarEnd(1, 2, 0);
    EXPECT_FLOAT_EQ(item_->supportValuesA.Get(1, 2, 0), X(4000.0f));
    EXPECT_NEAR(item_->supportValuesA.Get(1, 2, 4), 250.0f, 1e-3f);
    // Support 1 without a left cantilever: nothing.
    item_->supportValuesA.At(1, 1, 0) = X(-500.0f);
    item_->ClipLeftBarEnd(1, 1, 0);
    EXPECT_FLOAT_EQ(item_->supportValuesA.Get(1, 1, 0), X(-500.0f));
}

}  // namespace bar_extension_test
