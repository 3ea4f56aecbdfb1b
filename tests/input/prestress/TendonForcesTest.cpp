// The force per strand of a tendon: angle changes, friction from the
// stressed ends, anchorage draw-in, the force at the middle of the drape and
// the time-dependent loss divisor; the minimum tendon ratio of a span.
#include <gtest/gtest.h>

#include <cmath>

#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/input/prestress/TendonProfTestSupport.h"

namespace {

// Checks the strand-force calculations of a prestressed tendon against hand-worked numbers on a
// frame of three 8000 spans. ThreeSpanTendon fills the data sets so that friction comes from
// wobble alone, and the tests then change the inputs they are about. StrandForceWork carries the
// results from step to step: CalcFrictionForces fills it, or a test does so by hand, before
// ApplyDrawIn or CalcDrapeForce reads it. Its force1 and force2 are the forces at the left and
// right end of a span, indexed from 1; loss and length use 0 for the left anchorage and 1 for the
// right.
class TendonForces : public frametest::FrameFixture {};
class TendonMinimumRatio : public frametest::FrameFixture {};

using tendontest::TendonFrame;

// One tendon over the three 8000 spans of the frame, both ends stressed,
// straight in every span; 100 kN breaking load jacked to 80 %.
struct ThreeSpanTendon {
    explicit ThreeSpanTendon(short strips = 1) : frame(3, 8000.0f, 200.0f, strips) {
        InPrestressDataSet& p = frame.Prestress();
        // The count is set before ResizeForTendons, so that the tables have a row for tendon 1
        // when the writes below index it.
        p.tendonCount = 1;
        p.ResizeForTendons();
        p.steel.At(1).breakingLoad = 100.0f;
        p.steel.At(1).strandArea = 100.0f;
        p.steel.At(1).elasticModulus = 195000.0f;
        for (short s = 1; s <= frame.Strips(); ++s) {
            p.firstSpan.At(1, s) = 1;
            p.lastSpan.At(1, s) = 3;
            p.leftAnchoragePosition.At(1, s) = 0.0f;
            p.rightAnchoragePosition.At(1, s) = 24000.0f;
            p.tendonExtent.At(1, s) = 1;
            p.leftAnchorageType.At(1, s) = 0;
            p.rightAnchorageType.At(1, s) = 0;
            p.jackingForcePercent.At(1, s) = 80.0f;
            p.ductMaterial.At(1, s).ductFriction = 0.2f;
            p.ductMaterial.At(1, s).wobbleFactor = 0.05f;
            for (short k = 1; k <= 3; ++k) {
                TendonSpanRecord& r = p.spanRecords.At(1, s, k);
                // Type 4 is a straight profile and adds no angle change. The drape limits still
                // run from 0 to 8000, so a test that switches the type to a parabola gets one over
                // the whole span.
                r.profileType = 4;
                r.leftAnchorageInSpan = 0.0f;
                r.leftStraightLength = 0.0f;
                r.drapeEnd = 8000.0f;
                r.rightAnchorageInSpan = 8000.0f;
                r.lowPointLocation = 4000.0f;
            }
        }
    }
    InPrestressDataSet& P() { return frame.Prestress(); }
    // Takes the span first and then the strip, the reverse of spanRecords.At. It returns a
    // reference into the table, so writes through it reach the next calculation directly.
    TendonSpanRecord& Span(short k, short s = 1) { return P().spanRecords.At(1, s, k); }
    TendonFrame frame;
};

constexpr float kP = 80.0f;
// Wobble is per metre: 8 m x 0.05 = 0.4 rad, times the friction 0.2 gives exp(-0.08) = 0.923.
const float kF = std::exp(-0.2f * (8.0f * 0.05f));  // friction factor of one span

// Jacking from the left gives 80, 73.85, 68.17 and 62.93 kN at the four supports, and jacking from
// the right gives the mirror image. Taking the larger at each support leaves 73.85 at both ends of
// the middle span, so the force is lowest there and symmetric.
TEST_F(TendonForces, BothEndsStressedCarryTheLargerForceOfEachDirection) {
    ThreeSpanTendon t;
    InPrestressDataSet::StrandForceWork w;
    ASSERT_TRUE(t.P().CalcFrictionForces(1, 1, 0, w));
    const float expected[3][2] = {{kP, kF * kP}, {kF * kP, kF * kP}, {kF * kP, kP}};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(w.force1[k], expected[k - 1][0], 1e-4) << "span " << k;
        EXPECT_NEAR(w.force2[k], expected[k - 1][1], 1e-4) << "span " << k;
    }
}

TEST_F(TendonForces, JackingForceAfterAnchorFrictionAndNoForceWithoutAStressedEnd) {
    ThreeSpanTendon t;
    t.P().ductMaterial.At(1, 1).anchorFriction = 5.0f;
    t.P().rightAnchorageType.At(1, 1) = 1;
    InPrestressDataSet::StrandForceWork w;
    ASSERT_TRUE(t.P().CalcFrictionForces(1, 1, 0, w));
    // Anchor friction is a percentage taken off before the tendon friction starts: 100 x 0.8 x
    // 0.95 = 76 kN.
    EXPECT_NEAR(w.force1[1], 0.95f * 100.0f * 0.8f, 1e-4);
    // With the right end dead, the force falls through three spans from the left end only: 76 x
    // 0.787 = 59.8 kN.
    EXPECT_NEAR(w.force2[3], 0.95f * 80.0f * kF * kF * kF, 1e-3);

    t.P().leftAnchorageType.At(1, 1) = 2;
    // The same work object is passed again, so the forces of the run before must be cleared.
    // Having no stressed end is not a failure: the call still returns true.
    ASSERT_TRUE(t.P().CalcFrictionForces(1, 1, 0, w));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(w.force1[k] + w.force2[k], 0.0f);
}

TEST_F(TendonForces, AngleChangeOfASpan) {
    struct Case {
        const char* what;
        short span;
        short type;
        float drapeStart, drapeEnd;
        char leftCurve, rightCurve;
        short endSpanCase;
        float extra;
        float expected;
    };
    // The ratio of drape to span, 0.0125. The end slope of a parabola is 4a = 0.05. Reverse curves
    // at both ends bring the total to 16a = 0.2, and a tendon end without one drops a single 4a,
    // giving 12a = 0.15. The reverse curve flags count only at the tendon's own ends, so the
    // interior span gives 16a even with both at N.
    const float a = 100.0f / 8000.0f;
    const Case cases[] = {
        {"first span without reverse curve", 1, 0, 0, 8000, 'N', 'N', 0, 0, 12 * a},
        {"first span with reverse curve", 1, 0, 0, 8000, 'Y', 'Y', 0, 0, 16 * a},
        {"interior span", 2, 0, 0, 8000, 'N', 'N', 0, 0, 16 * a},
        {"last span without reverse curve", 3, 0, 0, 8000, 'N', 'N', 0, 0, 12 * a},
        {"last span with reverse curve", 3, 0, 0, 8000, 'N', 'Y', 0, 0, 16 * a},
        {"short first span", 1, 0, 0, 8000, 'Y', 'Y', 2, 0, 4 * a},
        {"a drape section of 10 mm uses the parabola", 2, 0, 4000, 4010, 'N', 'N', 0, 0, 16 * 100.0f / 10.0f},
        {"a drape section under 10 mm takes the straight sections", 2, 0, 4000, 4009.9f, 'N', 'N', 0, 0, 0},
        {"a straight span", 2, 4, 0, 8000, 'N', 'N', 0, 0, 0},
        {"the extra angle change is per metre", 2, 4, 0, 8000, 'N', 'N', 0, 0.01f, 0.08f},
        {"extra over a parabola", 2, 0, 0, 8000, 'N', 'N', 0, 0.01f, std::sqrt(16 * a * 16 * a + 0.08f * 0.08f)},
    };
    for (const Case& c : cases) {
        // A new tendon for each case, so that no profile type, drape limit or extra angle carries
        // over from the case before.
        ThreeSpanTendon t;
        t.P().reverseCurve.At(1, 1, 1) = c.leftCurve;
        t.P().reverseCurve.At(1, 1, 2) = c.rightCurve;
        TendonSpanRecord& r = t.Span(c.span);
        r.profileType = c.type;
        r.leftStraightLength = c.drapeStart;
        r.drapeEnd = c.drapeEnd;
        r.adoptedParabolaDrape = 100.0f;
        r.endSpanCase = c.endSpanCase;
        r.extraAngleChange = c.extra;
        // The extra angle joins the parabola's as a root of squares, not as a sum: 0.2 and 0.08
        // give 0.215. On a straight span it stands alone, 0.01 x 8 m = 0.08.
        EXPECT_NEAR(t.P().CalcSpanAngleChange(1, 1, c.span, 0), c.expected, 1e-5) << c.what;
    }
}

TEST_F(TendonForces, PointLoadSpansCountSegmentsLongerThanTenAndUseThePassHeights) {
    ThreeSpanTendon t;
    TendonSpanRecord& r = t.Span(2);
    r.profileType = 5;
    r.leftStraightLength = 1000.0f;
    r.leftPointLoadLocation = 4000.0f;
    r.drapeEnd = 7000.0f;
    // Points 2, 6 and 4 sit at indexes 1, 5 and 3. Only limitHeight is filled, and the last
    // argument of 1 in the calls below selects it as the source of the heights.
    r.limitHeight[1] = 150.0f;
    r.limitHeight[5] = 30.0f;
    r.limitHeight[3] = 150.0f;
    // Each leg drops or rises 120 over 3000, a slope of 0.04, so the total is 2 x 0.08 = 0.16.
    const float expected = 2.0f * (120.0f / 3000.0f + 120.0f / 3000.0f);
    EXPECT_NEAR(t.P().CalcSpanAngleChange(1, 1, 2, 1), expected, 1e-6);
    // A segment of exactly 10 mm is left out.
    r.leftPointLoadLocation = 1010.0f;
    EXPECT_NEAR(t.P().CalcSpanAngleChange(1, 1, 2, 1), 2.0f * 120.0f / 5990.0f, 1e-6);
}

TEST_F(TendonForces, DrawInNearTheStressedEnd) {
    ThreeSpanTendon t;
    t.P().rightAnchorageType.At(1, 1) = 1;  // a dead right end
    t.P().ductMaterial.At(1, 1).drawIn = 6.0f;
    InPrestressDataSet::StrandForceWork w;
    ASSERT_TRUE(t.P().CalcFrictionForces(1, 1, 0, w));
    // Draw-in x strand area x modulus, divided by 1000 to give kN mm: 117000. This is the area
    // that the triangle of lost force along the tendon must have.
    const float product = 6.0f * 100.0f * 195000.0f / 1000.0f;
    // The friction loss per mm in the first span, 6.15 / 8000 = 0.00077 kN.
    const float p = (kP - kF * kP) / 8000.0f;
    const float span2Left = w.force1[2];
    t.P().ApplyDrawIn(1, 1, w);
    // The loss at the anchorage is 18.97 kN and fades to nothing at 12336 mm, inside span 2. The
    // triangle checks out: 0.5 x 18.97 x 12336 = 117000.
    EXPECT_NEAR(w.loss[0], 2.0f * std::sqrt(product * p), 1e-3);
    EXPECT_NEAR(w.length[0], std::sqrt(product / p), 1.0);
    EXPECT_EQ(w.loss[1], 0.0f);
    EXPECT_NEAR(w.force1[1], kP - w.loss[0], 1e-3);
    // At 8000 mm about 35 % of the draw-in length is still ahead, so 6.67 kN of the 18.97 is lost
    // there.
    EXPECT_NEAR(w.force1[2], span2Left - (1.0f - 8000.0f / w.length[0]) * w.loss[0], 1e-3);
    // Both spans must hold the same force at the support they share, so the two entries are
    // changed together.
    EXPECT_EQ(w.force2[1], w.force1[2]);
    // Beyond the draw-in length the forces stay.
    EXPECT_NEAR(w.force1[3], kF * kF * kP, 1e-4);
}

TEST_F(TendonForces, ADrawInLongerThanTheTendonActsOverTheWholeTendon) {
    ThreeSpanTendon t;
    t.P().rightAnchorageType.At(1, 1) = 1;
    t.P().ductMaterial.At(1, 1).drawIn = 100.0f;
    InPrestressDataSet::StrandForceWork w;
    ASSERT_TRUE(t.P().CalcFrictionForces(1, 1, 0, w));
    // 1950000 kN mm. The triangle formula would need a length of about 50000 mm, more than twice
    // the tendon, so the length is capped at 24000.
    const float product = 100.0f * 100.0f * 195000.0f / 1000.0f;
    const float df = w.force1[1] - w.force2[3];
    t.P().ApplyDrawIn(1, 1, w);
    EXPECT_EQ(w.length[0], 24000.0f);
    // The average loss is 1950000 / 24000 = 81.25 kN. The loss falls by twice the friction
    // difference from end to end, so the anchorage loses that average plus one difference, 17.07.
    EXPECT_NEAR(w.loss[0], product / 24000.0f + df, 1e-3);
}

TEST_F(TendonForces, WithoutDrawInTheForcesStay) {
    ThreeSpanTendon t;
    InPrestressDataSet::StrandForceWork w;
    ASSERT_TRUE(t.P().CalcFrictionForces(1, 1, 0, w));
    const auto before = w.force1;
    t.P().ApplyDrawIn(1, 1, w);
    EXPECT_EQ(w.force1, before);
    EXPECT_EQ(w.loss[0] + w.loss[1] + w.length[0] + w.length[1], 0.0f);
}

TEST_F(TendonForces, LossDivisor) {
    EXPECT_FLOAT_EQ(InPrestressDataSet::CalcLossDivisor(100.0f, 100.0f, 3.2f, 1.0f, 700.0f, 1.0f), 1.0f);
    // Only the second argument differs from the call above. A divisor of 1.25 leaves 80 % of the
    // force.
    EXPECT_NEAR(InPrestressDataSet::CalcLossDivisor(100.0f, 50.0f, 3.2f, 1.0f, 700.0f, 1.0f), 1.25f, 1e-6);
}

TEST_F(TendonForces, ForceAtTheMiddleOfTheDrapeAndABeamsExtraLoss) {
    ThreeSpanTendon t;
    FrameDataSets* sets = t.frame.sets;
    sets->GetDesignDataSet()->relativeHumidity = 100.0f;  // no time-dependent loss
    InPrestressDataSet::StrandForceWork w;
    w.force1.assign(6, 0.0f);
    w.force2.assign(6, 0.0f);
    w.force1[2] = 80.0f;
    w.force2[2] = 60.0f;
    TendonSpanRecord& r = t.Span(2);
    r.leftStraightLength = 1000.0f;
    r.drapeEnd = 5000.0f;  // middle at 3000 of 8000
    // The force is interpolated over the full span and not over the drape: 80 - 20 x 3/8 = 72.5.
    EXPECT_NEAR(t.P().CalcDrapeForce(1, 1, 2, w), 80.0f - 20.0f * 3000.0f / 8000.0f, 1e-4);

    // A beam whose depth below the slab is more than half its width loses
    // a further 2.0 kN.
    r.leftStraightLength = 0.0f;
    r.drapeEnd = 8000.0f;
    sets->GetGeneralDataSet()->memberType = 1;
    InBeamsDataSet* beams = sets->GetBeamsDataSet();
    beams->beamDepth.At(2) = 600.0f;
    beams->beamWidthTop.At(2) = 300.0f;
    beams->beamWidthBottom.At(2) = 300.0f;
    EXPECT_NEAR(t.P().CalcDrapeForce(1, 1, 2, w), 70.0f - 2.0f, 1e-4);
    // The beam reaches 600 - 200 = 400 below the slab. Half of the 300 width was 150, so the loss
    // applied; half of 1000 is 500, so it no longer does. The bottom width stays at 300.
    beams->beamWidthTop.At(2) = 1000.0f;
    EXPECT_NEAR(t.P().CalcDrapeForce(1, 1, 2, w), 70.0f, 1e-4);
}

TEST_F(TendonForces, TheStoredForceFollowsThePass) {
    ThreeSpanTendon t;
    t.frame.sets->GetDesignDataSet()->relativeHumidity = 100.0f;
    t.P().CalculateStrandForces(1, 1, 0);
    EXPECT_NEAR(t.Span(2).prestressForce, kF * kP, 1e-3);
    // Pass 0 writes prestressForce only; strandForce is left for pass 1.
    EXPECT_EQ(t.Span(2).strandForce, 0.0f);
    t.P().CalculateStrandForces(1, 1, 1);
    EXPECT_NEAR(t.Span(2).strandForce, kF * kP, 1e-3);
}

// The losses take the decking shrinkage factors over a span that one of
// the strip's metal decks covers end to end: the reinforcement answers.
TEST_F(TendonForces, ASpanIsUnderMetalDeckingWhenADeckOfItsStripCoversItWhole) {
    ThreeSpanTendon t;
    EXPECT_FALSE(t.P().IsCoveredByMetalDeck(1, 2));
    InReinfDataSet* reinf = t.frame.sets->GetReinfDataSet();
    ASSERT_NE(reinf, nullptr);
    // The layer table needs room before layers.At can hand out a reference to layer 1.
    reinf->EnsureLayerCapacity(1);
    reinf->layerCounts.At(1, 5) = 1;
    ReinfLayer& deck = reinf->layers.At(1, 5, 1);
    deck.steelType = 3;
    deck.leftRefColumn = 2;
    deck.rightRefColumn = 3;
    // The distances are measured from the reference columns, so a right distance of 8000 from
    // column 3 ends the deck at 24000. A start 100 inside span 2 is enough to lose that span.
    const struct {
        float left, right;
        bool span1, span2, span3;
    } cases[] = {
        {0.0f, 0.0f, false, true, false},     // column 2 to column 3
        {100.0f, 0.0f, false, false, false},  // starts inside span 2
        {0.0f, 8000.0f, false, true, true},   // on to the end of span 3
    };
    for (const auto& c : cases) {
        deck.leftDistance = c.left;
        deck.rightDistance = c.right;
        EXPECT_EQ(t.P().IsCoveredByMetalDeck(1, 1), c.span1) << c.left << " " << c.right;
        EXPECT_EQ(t.P().IsCoveredByMetalDeck(1, 2), c.span2) << c.left << " " << c.right;
        EXPECT_EQ(t.P().IsCoveredByMetalDeck(1, 3), c.span3) << c.left << " " << c.right;
    }
}

TEST_F(TendonMinimumRatio, RequiredForceOverTheFullLengthStrands) {
    ThreeSpanTendon t;
    TendonSpanRecord& r = t.Span(2);
    r.profileType = 0;
    r.endSpanCase = 0;
    r.fullLengthStrands = 4;
    r.strandForce = 100.0f;
    r.adoptedParabolaDrape = 100.0f;
    const float loads[3] = {80.0f, 0.0f, 0.0f};
    // The required force is the load over the drape in metres, 80 / 0.1 = 800 kN. Four strands of
    // 100 kN carry 400, so the ratio is 2; eight strands halve it.
    EXPECT_NEAR(t.P().CalcSpanMinTendonRatio(1, 1, 2, loads), (80.0f / 0.1f) / 400.0f, 1e-4);
    r.fullLengthStrands = 8;
    EXPECT_NEAR(t.P().CalcSpanMinTendonRatio(1, 1, 2, loads), (80.0f / 0.1f) / 800.0f, 1e-4);
    r.endSpanCase = 2;
    EXPECT_EQ(t.P().CalcSpanMinTendonRatio(1, 1, 2, loads), 0.0f);
    r.endSpanCase = 0;
    // A harped interior span counts only its point drapes.
    r.profileType = 5;
    r.adoptedLeftPointDrape = 50.0f;
    const float pointLoads[3] = {80.0f, 20.0f, 0.0f};
    // The distributed 80 is ignored. The point load needs 20 / 0.05 = 400 kN against 800
    // available, which gives 0.5.
    EXPECT_NEAR(t.P().CalcSpanMinTendonRatio(1, 1, 2, pointLoads), (20.0f / 0.05f) / 800.0f, 1e-4);
    r.drapeEnd = r.leftStraightLength;
    // A drape of no length balances no load, so the result is 0 whatever the loads are.
    EXPECT_EQ(t.P().CalcSpanMinTendonRatio(1, 1, 2, pointLoads), 0.0f);
}

TEST_F(TendonMinimumRatio, EachStripFollowsItsOwnLoadShare) {
    ThreeSpanTendon t(2);
    for (short s = 1; s <= 2; ++s) {
        TendonSpanRecord& r = t.Span(2, s);
        r.profileType = 0;
        r.endSpanCase = 0;
        r.fullLengthStrands = 4;
        r.strandForce = 100.0f;
        r.adoptedParabolaDrape = 100.0f;
        r.availableParabolaDrape = 100.0f;
        r.loadEffect[0][3] = 80.0f;  // extra load to balance
    }
    t.Span(2, 1).stripLoadFraction = 0.0f;
    t.Span(2, 2).stripLoadFraction = 0.5f;
    // The call names no strip, so it has to update both. The strips differ only in their load
    // share: the first needs nothing, the second 0.5 x 80 / 0.1 = 400 kN over 400 kN, one tendon.
    t.P().UpdateSpanForTendon(1, 2);
    EXPECT_EQ(t.Span(2, 1).minTendonNumber, 0.0f);
    EXPECT_NEAR(t.Span(2, 2).minTendonNumber, (0.5f * 80.0f / 0.1f) / 400.0f, 1e-3);
}

}  // namespace
