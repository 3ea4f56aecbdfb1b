// The recalculation gate and the rounding of heights and lengths, the duct
// offsets and limit heights, the drapes and their percentages, and the
// alignment walk and parabola routine, on frames of 8000 mm spans of a
// flat 200 mm slab.
#include <gtest/gtest.h>

#include "tests/document/FrameTestSupport.h"
#include "tests/model/FrameModelSupport.h"

#include <cmath>

#include "model/FrameModel.h"

#include "foundation/UnitContext.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "input/geometry/InColumnsDataSet.h"
#include "tests/input/prestress/TendonProfTestSupport.h"

namespace tendon_profile_edit_test {

// The program's views are registered, as in the program.
class TendonRounding : public frametest::FrameFixture {};
// These fixtures add nothing to FrameFixture and differ in name alone, so the tests fall into
// suites by subject and a test filter can run one subject by itself.
class TendonRecalculationGate : public frametest::FrameFixture {};
class TendonLimits : public frametest::FrameFixture {};
class TendonDrapes : public frametest::FrameFixture {};
class TendonAlignment : public frametest::FrameFixture {};
class TendonParabola : public frametest::FrameFixture {};

using tendontest::TendonFrame;

// Restores the unit format the tests switch.
class UnitFormatScope {
public:
    // The initialiser runs before the body, so the user's format is saved before the null replaces
    // it. In the other order the destructor would put back the null.
    UnitFormatScope() : saved_(Units().GetUnitFormat()) { Units().SetUnitFormat(nullptr); }
    // Leaves SI in force and then puts the saved format back. The format id that held before the
    // scope is not kept, so a caller that had metric or imperial selected finds SI afterwards.
    ~UnitFormatScope() {
        CUnitFormatProvider::TempFormatFromSI();
        Units().SetUnitFormat(saved_);
    }

private:
    // Held, not owned: the scope hands the pointer back and never deletes it.
    CUserDefinedFormat* saved_;
};

// Rounds each value in place twice. The first call must reach the display step, the second must
// leave it there, so a height that passes through several edits does not creep.
TEST_F(TendonRounding, LengthsRoundToTheDisplayStepOfTheFormat) {
    struct Case {
        int format;  // 0 SI, 1 metric, 2 imperial
        float value, rounded;
    };
    // In SI and metric the values straddle the midpoints of a 5 mm step: 12.4 lies below 12.5 and
    // goes down to 10, 12.6 lies above it and goes up to 15, 17.4 lies below 17.5 and comes back
    // to 15. In imperial, 10 mm becomes 3/8 x 25.4 = 9.525 mm.
    const Case cases[] = {
        {0, 12.4f, 10.0f}, {0, 12.6f, 15.0f}, {0, 17.4f, 15.0f}, {1, 12.4f, 10.0f},
        {1, 12.6f, 15.0f}, {2, 10.0f, 9.525f},  // 3/8 in
    };
    // Declared before the frame and so destroyed after it: the frame is torn down under the test's
    // format and the saved one returns last, also when an ASSERT leaves the test early.
    UnitFormatScope scope;
    TendonFrame f(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " value " << c.value);
        if (c.format == 0) CUnitFormatProvider::TempFormatFromSI();
        if (c.format == 1) CUnitFormatProvider::TempFormatFromMetric();
        if (c.format == 2) CUnitFormatProvider::TempFormatFromImperial();
        // Proves that the switch took effect. SI and metric expect the same 10 and 15 here, so the
        // rounded values alone could not tell one from the other.
        ASSERT_EQ(Units().GetUnitFormatId(), c.format);
        float value = c.value;
        f.Prestress().RoundToDisplayStep(&value);
        EXPECT_NEAR(value, c.rounded, 1e-3f);
        f.Prestress().RoundToDisplayStep(&value);
        EXPECT_NEAR(value, c.rounded, 1e-3f);  // rounding again changes nothing
    }
}

// No rounded height is written down. The expected value comes from the display side: the unit of
// the point's column in table 112 is looked up, and rounding the stored height as that column
// shows it must change nothing.
TEST_F(TendonRounding, AProfileHeightRoundsToWhatTheAdoptedProfilesTableShows) {
    UnitFormatScope scope;
    for (int format : {0, 1, 2}) {
        SCOPED_TRACE(format);
        if (format == 0) CUnitFormatProvider::TempFormatFromSI();
        if (format == 1) CUnitFormatProvider::TempFormatFromMetric();
        if (format == 2) CUnitFormatProvider::TempFormatFromImperial();
        TendonFrame f(1);
        InPrestressDataSet& p = f.Prestress();
        p.tendonCount = 1;
        p.ResizeForTendons();
        for (short point = 1; point <= 7; ++point) {
            // Points count from 1 and the array from 0, so point 3 is index 2 and starts at
            // 126.4567.
            p.spanRecords.At(1, 1, 1).profileHeight[point - 1] = 123.4567f + point;
            p.RoundProfileHeight(1, 1, 1, point);
            const float rounded = p.spanRecords.Get(1, 1, 1).profileHeight[point - 1];
            // The points' columns follow the header columns with a stride of two: 2 * point - 1
            // gives 1 for point 1, 3 for point 2 and 13 for point 7.
            const int unit = f.sets->GetColumnUnit(112, p.GetHeaderColCount(112) + 2 * point - 1);
            EXPECT_EQ(UnitConverter::RoundAsDisplayed(rounded, unit), rounded) << point;
            // The line above checks the step. This one checks that the height stayed near its
            // start: 13 mm leaves room for rounding to the nearest multiple of a step as large as
            // 26 mm.
            EXPECT_NEAR(rounded, 123.4567f + point, 13.0f) << point;
            p.RoundProfileHeight(1, 1, 1, point);
            EXPECT_EQ(p.spanRecords.Get(1, 1, 1).profileHeight[point - 1], rounded) << point;
        }
        // A point outside 1 to 7 changes nothing.
        const TendonSpanRecord before = p.spanRecords.Get(1, 1, 1);
        // Point 8 would be index 7, one past the seven heights. Comparing the record as a whole
        // also shows a write that landed in a neighbouring member.
        p.RoundProfileHeight(1, 1, 1, 8);
        EXPECT_EQ(p.spanRecords.Get(1, 1, 1), before);
    }
}

// profileStatus serves as the tell-tale: the test plants 7 there and a calculation overwrites it.
// Three calls follow: a message pending with tendonStatus 1, which holds the calculation back, an
// empty list with status 1, and a message pending with status 0, which both let it run.
TEST_F(TendonRecalculationGate, PendingMessagesRunTheChecksInsteadOfTheProfile) {
    TendonFrame f(1);
    const short t = f.AddTendon(1, {tendontest::MiddleParabola()});
    InPrestressDataSet& p = f.Prestress();
    p.profileStatus.At(t, 1) = 7;
    p.tendonStatus.At(t, 1) = 1;
    f.sets->AddError(12345, 0, 0, 0, 16);
    // Without a pending message the first call would calculate the profile and the test would say
    // nothing about the gate.
    ASSERT_GT(f.sets->GetErrorCount(), 0);
    EXPECT_EQ(p.RecalculateTendonProfile(t, 1), 0);
    EXPECT_EQ(p.profileStatus.Get(t, 1), 7);  // the profile was not calculated
    // Looks for the old id and does not ask for an empty list, because the checks that ran may
    // have added messages of their own.
    for (int i = 0; i < f.sets->GetErrorCount(); ++i)
        EXPECT_NE(f.sets->GetErrorList().GetAt(i)->msgId, 12345);  // the old messages were cleared
    // With the list empty the next call calculates the profile.
    f.sets->GetErrorList().Clear();
    // Such messages are why the list is cleared just above: with tendonStatus still 1, one left
    // over would hold this call back too.
    p.RecalculateTendonProfile(t, 1);
    EXPECT_NE(p.profileStatus.Get(t, 1), 7);
    // A tendon without a positive status is calculated whatever the list holds.
    p.profileStatus.At(t, 1) = 7;
    p.tendonStatus.At(t, 1) = 0;
    f.sets->AddError(12345, 0, 0, 0, 16);
    p.RecalculateTendonProfile(t, 1);
    EXPECT_NE(p.profileStatus.Get(t, 1), 7);
}

// A tendon over spans 1 to 3 with straights of 500 mm at both ends of every
// span, a duct of 20 mm whose strands lie 5 mm off its centre.
short ThreeSpanTendon(TendonFrame& f) {
    InPrestressDataSet& p = f.Prestress();
    // The count is set and the tables resized before the At calls, which need the slot of tendon
    // 1. The count is assigned, not raised, so this tendon takes the place of whatever the frame
    // held, and the tendon number returned is 1.
    p.tendonCount = 1;
    p.ResizeForTendons();
    p.firstSpan.At(1, 1) = 1;
    p.lastSpan.At(1, 1) = 3;
    p.ductMaterial.At(1, 1).ductDepth = 20.0f;
    p.ductMaterial.At(1, 1).centroidDistance = 5.0f;
    p.topCover.At(1, 1) = 25.0f;
    p.bottomCover.At(1, 1) = 30.0f;
    for (short k = 1; k <= 3; ++k) {
        TendonSpanRecord& r = p.spanRecords.At(1, 1, k);
        r = TendonSpanRecord();
        // By index: 0 and 4 are the span's ends, 1 and 3 the parabola's ends, 2 the low point, and
        // 5 the left point load, which a parabola span does not use. The sag is 150 - 50 = 100 mm.
        const float h[7] = {150, 150, 50, 150, 150, 0, 0};
        for (int i = 0; i < 7; ++i) r.profileHeight[i] = h[i];
        r.leftAnchorageInSpan = 0.0f;
        // The lengths agree with one another: the drape runs from 500 to 8000 - 500 = 7500, is
        // 7000 long and has its low point at 500 + 3500 = 4000. A test that changes one of them by
        // hand has to mind the others.
        r.leftStraightLength = 500.0f;
        r.lowPointLocation = 4000.0f;
        r.drapeEnd = 7500.0f;
        r.rightStraightLength = 500.0f;
        r.rightAnchorageInSpan = 8000.0f;
        r.drapeLength = 7000.0f;
        r.endSpanCase = 0;
    }
    p.CalcTendonEndSlopes(1, 1);
    return 1;
}

TEST_F(TendonLimits, DuctOffsetsLieCentredAtTheAnchoragesAndOffCentreElsewhere) {
    TendonFrame f(3);
    const short t = ThreeSpanTendon(f);
    InPrestressDataSet& p = f.Prestress();
    p.spanRecords.At(t, 1, 3).rightAnchorageInSpan = 7549.0f;  // 49 mm beyond the drape end
    p.CalcDuctOffsets(t, 1);
    // Centred means half the duct depth, 20 / 2 = 10, and off centre 10 + 5 = 15. In the first
    // span point 1 alone sits at an anchorage. In the last span point 5 does, and point 4 counts
    // with it because the anchorage was moved to 49 mm from the drape end.
    const float first[7] = {10, 15, 15, 15, 15, 15, 15};
    const float middle[7] = {15, 15, 15, 15, 15, 15, 15};
    const float last[7] = {15, 15, 15, 10, 10, 15, 15};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(p.spanRecords.Get(t, 1, 1).ductOffset[i], first[i]);
        EXPECT_EQ(p.spanRecords.Get(t, 1, 2).ductOffset[i], middle[i]);
        EXPECT_EQ(p.spanRecords.Get(t, 1, 3).ductOffset[i], last[i]);
    }
    // A straight tendon sits in the duct's centre everywhere.
    p.profileOrientation.At(t) = 2;
    p.CalcSpanDuctOffsets(t, 1, 2);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(p.spanRecords.Get(t, 1, 2).ductOffset[i], 10.0f);
    // The cover the axis depth limit asks: limit + 15 - (10 + 5), never below the cover.
    f.sets->GetGeneralDataSet()->bottomAxisDepthLimit = 40.0f;
    // With the limit at 40 the sum is 40 + 15 - 15 = 40, above the bottom cover of 30. With the
    // limit at 20 it gives 20, so the cover of 30 stands.
    EXPECT_EQ(p.GetMinimumCover(t, 1, true), 40.0f);
    f.sets->GetGeneralDataSet()->bottomAxisDepthLimit = 20.0f;
    EXPECT_EQ(p.GetMinimumCover(t, 1, true), 30.0f);
}

TEST_F(TendonLimits, LimitHeightsFollowTheCoversAndTheFaces) {
    TendonFrame f(3);
    const short t = ThreeSpanTendon(f);
    InPrestressDataSet& p = f.Prestress();
    // The calls run from the source to what derives from it: the slab's shape, the models built
    // from it, then the frame model of the prestress data set. A step left out would leave the
    // limit heights measured on an older shape.
    modeltest::ShapePlate(*f.sets, 200.0f);
    f.sets->RebuildModels(0);
    p.RebuildFrameModel();
    p.CalcDuctOffsets(t, 1);
    p.CalcSpanLimitHeights(t, 1, 2);
    const TendonSpanRecord r = p.spanRecords.Get(t, 1, 2);
    // Traced through: under the top face 200 - 25 - 15 = 160, and above the soffit 30 + 15 = 45,
    // as the slab depth and the 200 cancel.
    const float H = 200.0f, tc = 25.0f, bc = 30.0f, d = 15.0f;
    EXPECT_NEAR(r.limitHeight[1], H - tc - d - 0.0f, 1e-3f);    // parabola ends under the top
    EXPECT_NEAR(r.limitHeight[3], H - tc - d - 0.0f, 1e-3f);
    EXPECT_NEAR(r.limitHeight[2], bc + H + d - 200.0f, 1e-3f);  // low point above the soffit
    // The span ends between two straights take the mean parabola-end depth.
    p.CalcSpanLimitHeights(t, 1, 1);
    // The neighbours come first, since the end heights of span 2 are means with the parabola ends
    // of spans 1 and 3.
    p.CalcSpanLimitHeights(t, 1, 3);
    // Planted after span 1 was calculated, which would otherwise overwrite it. It makes the two
    // supports differ: the left end of span 2 becomes (160 + 150) / 2 = 155, while the right end,
    // between 160 and 160, stays at 160.
    p.spanRecords.At(t, 1, 1).limitHeight[3] = 150.0f;
    p.CalcSpanEndLimitHeights(t, 1, 2);
    EXPECT_NEAR(p.spanRecords.Get(t, 1, 2).limitHeight[0], (160.0f + 150.0f) / 2.0f, 1e-3f);
    EXPECT_NEAR(p.spanRecords.Get(t, 1, 2).limitHeight[4], 160.0f, 1e-3f);
}

TEST_F(TendonLimits, DefaultsReplaceTheSpansOutsideTheTendonAndRebuildTheOthers) {
    TendonFrame f(3);
    const short t = ThreeSpanTendon(f);
    InPrestressDataSet& p = f.Prestress();
    modeltest::ShapePlate(*f.sets, 200.0f);
    f.sets->RebuildModels(0);
    p.RebuildFrameModel();
    // Shortens the tendon to spans 1 and 2. The 55 planted in span 3 must then vanish with the
    // rest of that record, while the 1234 in span 2 must outlive the rebuilding of its derived
    // values.
    p.lastSpan.At(t, 1) = 2;
    p.spanRecords.At(t, 1, 3).adoptedParabolaDrape = 55.0f;
    p.spanRecords.At(t, 1, 2).leftPointLoadLocation = 1234.0f;
    p.SetTendonDefaults(t, 1, 0);
    EXPECT_EQ(p.spanRecords.Get(t, 1, 3).adoptedParabolaDrape, 0.0f);
    EXPECT_EQ(p.spanRecords.Get(t, 1, 3).endSpanCase, -1);
    EXPECT_EQ(p.spanRecords.Get(t, 1, 2).leftPointLoadLocation, 1234.0f);  // kept
    const TendonSpanRecord first = p.spanRecords.Get(t, 1, 1);
    const TendonSpanRecord last = p.spanRecords.Get(t, 1, 2);
    EXPECT_EQ(first.ductOffset[0], 10.0f);
    // At the tendon's own ends there is no neighbour to take a mean with, so the span end has the
    // height of its parabola end.
    EXPECT_EQ(first.limitHeight[0], first.limitHeight[1]);  // the tendon's first span
    EXPECT_EQ(last.limitHeight[4], last.limitHeight[3]);    // and its last
    EXPECT_NEAR(last.limitHeight[2], 30.0f + 15.0f, 1e-3f);
}

TEST_F(TendonLimits, ACoverChangeMovesThePointsThatLieAgainstIt) {
    struct Case {
        short orientation;
        bool bottom;      // the bottom cover changed, else the top cover
        float lowPoint;   // span 2's low-point limit afterwards
        float parabolaEnd;  // and its left parabola end
    };
    // Before: bottom cover 30, top cover 25, offsets 15 in a 200 slab.
    const Case cases[] = {
        {0, true, 40.0f + 15.0f, 999.0f},          // normal: the low point follows the bottom cover
        {0, false, 999.0f, 200.0f - 35.0f - 15.0f},  // and the parabola ends the top cover
        {2, true, 999.0f, 999.0f},                 // straight at top: nothing against the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << (c.bottom ? " bottom" : " top"));
        TendonFrame f(3);
        const short t = ThreeSpanTendon(f);
        InPrestressDataSet& p = f.Prestress();
        modeltest::ShapePlate(*f.sets, 200.0f);
        f.sets->RebuildModels(0);
        p.RebuildFrameModel();
        // The orientation is set before the offsets are calculated because they depend on it: with
        // 2 each point lies at 10, not 15.
        p.profileOrientation.At(t) = c.orientation;
        p.CalcDuctOffsets(t, 1);
        for (short k = 1; k <= 3; ++k) {
            // 999 cannot arise as a limit in a 200 mm slab, so a 999 found afterwards means that
            // the handler left the point alone. In the first row the low point becomes 40 + 15 =
            // 55 and the parabola end keeps its 999. In the second the parabola end becomes 200 -
            // 35 - 15 = 150.
            p.spanRecords.At(t, 1, k).limitHeight[2] = 999.0f;
            p.spanRecords.At(t, 1, k).limitHeight[1] = 999.0f;
        }
        // The handlers are given the tendon and strip but no cover, so the new cover has to be
        // stored before they are called.
        if (c.bottom)
            p.bottomCover.At(t, 1) = 40.0f;
        else
            p.topCover.At(t, 1) = 35.0f;
        if (c.bottom)
            p.OnBottomCoverChanged(t, 1);
        else
            p.OnTopCoverChanged(t, 1);
        EXPECT_NEAR(p.spanRecords.Get(t, 1, 2).limitHeight[2], c.lowPoint, 1e-3f);
        EXPECT_NEAR(p.spanRecords.Get(t, 1, 2).limitHeight[1], c.parabolaEnd, 1e-3f);
    }
}

// Both straights of span 2 measure 0.05 mm: 0.05 - 0 on the left and 7500.05 - 7500 on the right.
// The left end takes its own parabola end, 160. The right end still counts as a straight and takes
// the mean of 140 and 160. Had the left been treated alike, it would give 150.
TEST_F(TendonLimits, AStraightOf0_05mmCountsAsAbsentOnTheLeftOnly) {
    TendonFrame f(3);
    const short t = ThreeSpanTendon(f);
    InPrestressDataSet& p = f.Prestress();
    for (short k = 1; k <= 3; ++k) {
        TendonSpanRecord& r = p.spanRecords.At(t, 1, k);
        r.limitHeight[1] = 160.0f;
        r.limitHeight[3] = 140.0f;
    }
    TendonSpanRecord& r = p.spanRecords.At(t, 1, 2);
    r.leftAnchorageInSpan = 0.0f;
    r.leftStraightLength = 0.05f;
    r.rightAnchorageInSpan = 7500.05f;
    p.CalcSpanEndLimitHeights(t, 1, 2);
    EXPECT_EQ(p.spanRecords.Get(t, 1, 2).limitHeight[0], 160.0f);  // no left straight: its parabola end
    EXPECT_NEAR(p.spanRecords.Get(t, 1, 2).limitHeight[4], (140.0f + 160.0f) / 2.0f, 1e-3f);  // a straight
}

TEST_F(TendonDrapes, AdoptedAndAvailableDrapesAndTheirPercentages) {
    TendonFrame f(3);
    const short t = ThreeSpanTendon(f);
    InPrestressDataSet& p = f.Prestress();
    TendonSpanRecord& r = p.spanRecords.At(t, 1, 2);
    // Both drapes are measured from the profile height of the parabola ends: 400 - 100 = 300
    // adopted, and 400 - 60 = 340 down to the limit height of the low point. The percentage is
    // then about 88.2.
    r.profileHeight[1] = r.profileHeight[3] = 400.0f;
    r.profileHeight[2] = 100.0f;
    r.limitHeight[2] = 60.0f;
    p.UpdateSpanDrapes(t, 1, 2);
    EXPECT_EQ(p.spanRecords.Get(t, 1, 2).adoptedParabolaDrape, 300.0f);
    EXPECT_EQ(p.spanRecords.Get(t, 1, 2).availableParabolaDrape, 340.0f);
    p.UpdateDrapePercentages(t, 1, 2);
    EXPECT_NEAR(p.spanRecords.Get(t, 1, 2).parabolaDrapePercent, 300.0f / 340.0f * 100.0f, 1e-3f);

    // An interior point-load span: the drape below the chord of the parabola ends.
    TendonSpanRecord& q = p.spanRecords.At(t, 1, 2);
    q.profileType = 5;
    q.profileHeight[1] = 400.0f;
    q.profileHeight[3] = 200.0f;
    // The chord falls from 400 at 500 mm to 200 at 7500 mm, and 4000 is halfway between. The
    // drapes are 200 to the profile and 250 to the limit, and the parabola's own drape returns to
    // 0.
    q.leftPointLoadLocation = 4000.0f;  // the chord is at 300 there
    q.profileHeight[5] = 100.0f;
    q.limitHeight[5] = 50.0f;
    p.UpdateSpanDrapes(t, 1, 2);
    const TendonSpanRecord pointSpan = p.spanRecords.Get(t, 1, 2);
    EXPECT_NEAR(pointSpan.adoptedLeftPointDrape, 300.0f - 100.0f, 1e-3f);
    EXPECT_NEAR(pointSpan.availableLeftPointDrape, 300.0f - 50.0f, 1e-3f);
    EXPECT_EQ(pointSpan.adoptedParabolaDrape, 0.0f);
    EXPECT_EQ(pointSpan.availableRightPointDrape, 0.0f);
    // Parabola ends that coincide give no chord: a drape of 0.
    p.spanRecords.At(t, 1, 2).drapeEnd = p.spanRecords.Get(t, 1, 2).leftStraightLength;
    // The chord now has no length, and interpolating along it would divide 0 by 0. The result has
    // to be a plain 0, as a NaN would spread into the percentages.
    p.UpdateSpanDrapes(t, 1, 2);
    EXPECT_EQ(p.spanRecords.Get(t, 1, 2).adoptedLeftPointDrape, 0.0f);
    EXPECT_FALSE(std::isnan(p.spanRecords.Get(t, 1, 2).availableLeftPointDrape));

    // A first span covered at most half measures at its interior end.
    TendonSpanRecord& e = p.spanRecords.At(t, 1, 1);
    e.endSpanCase = 2;
    e.profileHeight[3] = 170.0f;
    e.limitHeight[3] = 180.0f;
    // The level 40 at the interior end takes the place of a low point: 170 - 40 = 130 adopted and
    // 180 - 40 = 140 available.
    e.concreteLevels[3][2] = 40.0f;
    p.UpdateSpanDrapes(t, 1, 1);
    EXPECT_EQ(p.spanRecords.Get(t, 1, 1).adoptedParabolaDrape, 130.0f);
    EXPECT_EQ(p.spanRecords.Get(t, 1, 1).availableParabolaDrape, 140.0f);
}

TEST_F(TendonDrapes, PercentagesAndAdoptedDrapesInBothDirections) {
    struct Case {
        float available, adopted, percent;  // the percentage from the drapes
        float entered, adoptedFromEntered;  // the drape from an entered percentage
    };
    // An entered percentage above 100 counts as 100, so 120 of 200 gives 200 and not 240. An
    // available drape of 0 gives 0 percent and no division. Negative values pass unclipped: -50 of
    // 200 is -25 percent, and -10 percent is -20.
    const Case cases[] = {{200, 150, 75, 120, 200}, {200, 150, 75, 100, 200}, {200, 150, 75, 50, 100},
                          {200, 150, 75, 0, 0},     {0, 150, 0, 50, 0},       {200, -50, -25, -10, -20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.available << " " << c.adopted << " " << c.entered);
        TendonFrame f(3);
        const short t = ThreeSpanTendon(f);
        InPrestressDataSet& p = f.Prestress();
        TendonSpanRecord& r = p.spanRecords.At(t, 1, 2);
        r.availableParabolaDrape = c.available;
        r.adoptedParabolaDrape = c.adopted;
        p.UpdateTendonDrapePercentages(t, 1);
        EXPECT_NEAR(p.spanRecords.Get(t, 1, 2).parabolaDrapePercent, c.percent, 1e-3f);
        // Overwrites the percentage just calculated, so the second call has to work from the
        // entered one. It takes the available drape as it stands.
        p.spanRecords.At(t, 1, 2).parabolaDrapePercent = c.entered;
        p.ApplyTendonDrapePercentages(t, 1);
        EXPECT_NEAR(p.spanRecords.Get(t, 1, 2).adoptedParabolaDrape, c.adoptedFromEntered, 1e-3f);
    }
}

TEST_F(TendonDrapes, DrapeEndLowPointAndRightEnd) {
    TendonFrame f(3);
    const short t = ThreeSpanTendon(f);
    InPrestressDataSet& p = f.Prestress();
    TendonSpanRecord& r = p.spanRecords.At(t, 1, 2);
    r.rightStraightLength = 1500.0f;
    r.rightEndOffset = 300.0f;
    // Both are measured back from the span's far end: 8000 - 1500 = 6500 and 8000 - 300 = 7700.
    p.UpdateDrapeEnd(t, 1, 2);
    p.UpdateRightEndLocation(t, 1, 2);
    EXPECT_EQ(p.spanRecords.Get(t, 1, 2).drapeEnd, 6500.0f);
    EXPECT_EQ(p.spanRecords.Get(t, 1, 2).rightAnchorageInSpan, 7700.0f);
    p.spanRecords.At(t, 1, 2).leftStraightLength = 1000.0f;
    // Set by hand against the 1500 mm right straight still in the record. The centring reads the
    // stored drape end: 7000 - 1000 = 6000 long, with the middle at (1000 + 7000) / 2 = 4000.
    p.spanRecords.At(t, 1, 2).drapeEnd = 7000.0f;
    p.CentreLowPoint(t, 1, 2);
    EXPECT_EQ(p.spanRecords.Get(t, 1, 2).drapeLength, 6000.0f);
    EXPECT_EQ(p.spanRecords.Get(t, 1, 2).lowPointLocation, 4000.0f);
}

TEST_F(TendonDrapes, TheAverageStripWidthOfAPrismaticStripIsItsWidth) {
    TendonFrame f(3);
    const short t = ThreeSpanTendon(f);
    InPrestressDataSet& p = f.Prestress();
    modeltest::ShapePlate(*f.sets, 200.0f);
    f.sets->RebuildModels(0);
    p.RebuildFrameModel();
    p.UpdateAverageStripWidths(t, 1);
    // The width itself is not checked against a number: it has to be positive and the same in the
    // three spans. The positive check keeps three zeros from passing.
    const float width = p.spanRecords.Get(t, 1, 2).averageStripWidth;
    EXPECT_GT(width, 0.0f);
    EXPECT_NEAR(p.spanRecords.Get(t, 1, 1).averageStripWidth, width, 1e-2f);
    EXPECT_NEAR(p.spanRecords.Get(t, 1, 3).averageStripWidth, width, 1e-2f);
}

TEST_F(TendonAlignment, CoincidingPointsFollowAnEditedPoint) {
    struct Case {
        const char* name;
        short span, point;
        int across;
        short notOnTendon;  // a span whose endSpanCase is -1, 0 none
        // Heights of span 2 points 4, 5 and span 3 points 1, 2 afterwards.
        float s2p4, s2p5, s3p1, s3p2;
    };
    // Point 5 of span 2 and point 1 of span 3 are one place over the support, so an edit to 170 on
    // either side shows on both. With across set, the walk goes on to point 4 of span 2, which was
    // level with point 5 at 150 and rises with it.
    const Case cases[] = {
        {"to the next span's start", 2, 5, 0, 0, 150, 170, 170, 150},
        {"back from the next span's start", 3, 1, 0, 0, 150, 170, 170, 150},
        {"back across a level straight", 3, 1, 1, 0, 170, 170, 170, 150},
        {"never into a span off the tendon", 2, 5, 0, 3, 150, 170, 150, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TendonFrame f(3);
        const short t = ThreeSpanTendon(f);
        InPrestressDataSet& p = f.Prestress();
        if (c.notOnTendon) p.spanRecords.At(t, 1, c.notOnTendon).endSpanCase = -1;
        // The edit is already in the record when the walk starts; the walk is told which point
        // moved, not its old height.
        p.spanRecords.At(t, 1, c.span).profileHeight[c.point - 1] = 170.0f;
        p.AlignAdjacentProfilePoints(t, 1, c.span, c.point, 0, c.across);
        EXPECT_NEAR(p.spanRecords.Get(t, 1, 2).profileHeight[3], c.s2p4, 1e-3f);
        EXPECT_NEAR(p.spanRecords.Get(t, 1, 2).profileHeight[4], c.s2p5, 1e-3f);
        EXPECT_NEAR(p.spanRecords.Get(t, 1, 3).profileHeight[0], c.s3p1, 1e-3f);
        EXPECT_NEAR(p.spanRecords.Get(t, 1, 3).profileHeight[1], c.s3p2, 1e-3f);
        EXPECT_NEAR(p.spanRecords.Get(t, 1, 2).profileHeight[2], 50.0f, 1e-3f);  // the low point stays
    }
}

TEST_F(TendonParabola, TheParabolaRoutineAdjustsForTheDuctAndGates) {
    struct Case {
        const char* name;
        short span, type;
        float hL, hPL, hPR, hLow, hR;
        float radius;
        bool zero;
        // The arguments the drape parabola receives otherwise.
        double kL, kR, yL, yR, yM, sL, sR;
    };
    // A curve y = k x^2 has the curvature 2k, so a radius of 3000 gives k = 1 / (2 x 3000),
    // negative because it curves downward.
    const double k = -1.0 / 6000.0;
    // With a duct of 20 and strands 5 off centre, the low point drops by 10 + 5 = 15, from 50 to
    // 35, the parabola ends by 10 - 5 = 5, to 145, and a point at the anchorage by 10, to 140. For
    // uneven ends the right slope is (165 - 185) / 500 = -0.04 over the 500 mm straight.
    const Case cases[] = {
        {"another profile type", 2, 1, 150, 150, 150, 50, 150, 0, true},
        {"a sag within 3 mm", 2, 0, 150, 150, 150, 148, 150, 0, true},
        {"an interior span", 2, 0, 150, 150, 150, 50, 150, 0, false, 0, 0, 145, 145, 35, 0, 0},
        {"uneven ends", 2, 0, 150, 150, 170, 50, 190, 0, false, 0, 0, 145, 165, 35, 0, (165.0 - 185.0) / 500.0},
        {"reverse curves", 2, 0, 150, 150, 150, 50, 150, 3000, false, k, k, 145, 145, 35, 0, 0},
        // The tendon's first span starts at its anchorage with no straight
        // and no reverse curve there: centred in the duct, no left curve.
        {"at the anchorage", 1, 0, 150, 150, 150, 50, 150, 3000, false, 0, k, 140, 145, 35, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TendonFrame f(3);
        const short t = ThreeSpanTendon(f);
        InPrestressDataSet& p = f.Prestress();
        p.reverseCurve.At(t, 1, 1) = 'N';
        p.spanRecords.At(t, 1, 1).leftStraightLength = 0.0f;
        p.spanRecords.At(t, 1, 1).drapeEnd = 7500.0f;
        TendonSpanRecord& r = p.spanRecords.At(t, 1, c.span);
        r.profileType = c.type;
        r.reverseCurveRadius = c.radius;
        const float value = p.CalcParabolaValue(t, 1, c.span, c.hL, c.hPL, c.hPR, c.hLow, c.hR);
        if (c.zero) {
            EXPECT_EQ(value, 0.0f);
            continue;
        }
        // The drape is 7000 long in span 2 and 7500 in span 1, whose left straight was removed
        // above. The low point is taken at its middle, 3500 or 3750.
        const double L = p.spanRecords.Get(t, 1, c.span).drapeEnd - p.spanRecords.Get(t, 1, c.span).leftStraightLength;
        // The expected value comes from the solver itself, so this test checks the arguments that
        // the routine derives, not the solver's arithmetic.
        const double expected =
            InPrestressDataSet::SolveDrapeParabola(0, c.kL, c.kR, c.yL, c.yR, c.yM, L * 0.5, c.sL, c.sR);
        EXPECT_NEAR(value, expected, 1e-4);
    }
    // A drape section shorter than 0.1 mm has no parabola.
    TendonFrame f(3);
    const short t = ThreeSpanTendon(f);
    InPrestressDataSet& p = f.Prestress();
    p.spanRecords.At(t, 1, 2).drapeEnd = 500.05f;
    EXPECT_EQ(p.CalcParabolaValue(t, 1, 2, 150, 150, 150, 50, 150), 0.0f);
}

TEST_F(TendonParabola, DrapeLimitsBetweenColumnFaces) {
    TendonFrame f(3);
    InPrestressDataSet& p = f.Prestress();
    InColumnsDataSet& columns = *f.sets->GetColumnsDataSet();
    // Half of each column lies in the span: the drape may start at 400 / 2 = 200 and end at 8000 -
    // 600 / 2 = 7700.
    columns.parallelDimension.At(2, 2) = 400.0f;
    columns.parallelDimension.At(3, 2) = 600.0f;
    float start = -1.0f, end = -1.0f;
    p.GetDrapeLimits(1, 2, 2, 3, &start, &end);
    EXPECT_EQ(start, 200.0f);
    EXPECT_EQ(end, 8000.0f - 300.0f);
    p.GetDrapeLimits(1, 1, 1, 2, &start, &end);
    EXPECT_EQ(start, 0.0f);  // the frame's first span
    // With 2 as first argument the columns are not deducted and the whole span is given.
    p.GetDrapeLimits(2, 2, 2, 3, &start, &end);
    EXPECT_EQ(start, 0.0f);
    EXPECT_EQ(end, 8000.0f);
    // Set back to -1, which no limit in a span can be, so that untouched outputs can be told from
    // a calculated 0.
    start = end = -1.0f;
    p.GetDrapeLimits(3, 2, 2, 3, &start, &end);
    EXPECT_EQ(start, -1.0f);
    EXPECT_EQ(end, -1.0f);
}

}  // namespace tendon_profile_edit_test
