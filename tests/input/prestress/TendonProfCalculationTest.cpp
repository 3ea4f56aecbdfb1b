// The tendon-profile calculation along the prestress input's path: a tendon
// added or edited is calculated in every strip; its points, heights,
// segments and control points; the messages of profiles that cannot be
// made; and the notifications of tendon and span changes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "input/geometry/InBeamsDataSet.h"
#include "model/FrameModel.h"
#include "platform/Archive.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/input/prestress/TendonProfTestSupport.h"
#include "platform/StringTable.h"

using tendontest::Drape;
using tendontest::MiddleParabola;
using tendontest::NewFrameOf;
using tendontest::RoundingOption;
using tendontest::Segment;
using tendontest::TendonFrame;

namespace tendoncalctest {

constexpr float kTol = 1e-3f;

// The program's views are registered, as in the program.
class TendonProfCalculation : public frametest::FrameFixture {};

}  // namespace tendoncalctest

using tendoncalctest::TendonProfCalculation;

using tendoncalctest::kTol;

TEST_F(TendonProfCalculation, AMiddleParabolaOverOneSpan) {
    TendonFrame f;
    const short t = f.AddTendon(1, {MiddleParabola()});
    TendonProf& p = f.Profiles();
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(f.Prestress().profileStatus.Get(t, 1), 0);
    EXPECT_EQ(f.sets->GetErrorCount(), 0);

    // A chord and the parabola about the middle of the span.
    ASSERT_EQ(p.segmentCounts.Get(t, 1), 2);
    EXPECT_EQ(Segment(p, t, 1, 1, 1), 3.0f);
    EXPECT_FLOAT_EQ(Segment(p, t, 1, 1, 2), 0.0f);
    EXPECT_FLOAT_EQ(Segment(p, t, 1, 1, 3), 8000.0f);
    EXPECT_EQ(Segment(p, t, 1, 2, 1), 0.0f);
    EXPECT_FLOAT_EQ(Segment(p, t, 1, 2, 4), 4000.0f);
    EXPECT_NEAR(Segment(p, t, 1, 2, 5), 6.25e-6f, 1e-10f);

    // Heights from the frame's top reference line, on the underside of the
    // 20 mm duct; the level query gives the duct's centre line.
    float height = 0, slope = 0, level = 0;
    p.GetProfileAt(t, 1, 2000.0f, &height, &slope);
    EXPECT_NEAR(height, -135.0f, kTol);
    EXPECT_NEAR(slope, -0.025f, 1e-6f);
    p.GetProfileLevelAt(t, 1, 2000.0f, &height, &slope, &level);
    EXPECT_NEAR(height, -125.0f, kTol);
    EXPECT_NEAR(level, 135.0f, kTol);  // without a built model the top level is 0: 0 - (-135)

    // 16 intervals of 500 from the tendon's start to its end.
    ASSERT_EQ(p.pointCounts.Get(t, 1, 1), 16);
    for (int k = 0; k <= 16; ++k) EXPECT_FLOAT_EQ(p.pointX.Get(t, 1, 1, k), 500.0f * k) << k;
    EXPECT_NEAR(p.pointLevels.Get(t, 1, 1, 4), 135.0f, kTol);
    EXPECT_NEAR(p.topHeight.Get(t, 1), -40.0f, kTol);
    EXPECT_NEAR(p.bottomHeight.Get(t, 1), -160.0f, kTol);

    // The tendon's start, the disabled low point and its end.
    ASSERT_EQ(p.controlPointCounts.Get(t, 1), 2);
    const ProfileControlPoint start = p.controlPoints.Get(t, 1, 0);
    const ProfileControlPoint low = p.controlPoints.Get(t, 1, 1);
    const ProfileControlPoint end = p.controlPoints.Get(t, 1, 2);
    EXPECT_EQ(start, (ProfileControlPoint{0.0f, 1, 1, 0, 1, 1}));
    EXPECT_EQ(low, (ProfileControlPoint{4000.0f, 0, 5, 2, -1, 0}));
    EXPECT_EQ(end, (ProfileControlPoint{8000.0f, -1, 9, 4, 3, 1}));
    EXPECT_EQ(f.Prestress().GetProfileStale(t, 1), 0);
    EXPECT_EQ(f.Prestress().chartStale, 1);
}

// Once the frame's model is built, the levels of the profile points lie on
// the model's scale, which grows downward from the top of the slab: a
// centroid 140 above the soffit of a 220 slab (height -80) lies at level
// 0 - (-80) = 80, one 40 above it (height -180) at 180.
TEST_F(TendonProfCalculation, TheLevelsOfABuiltModelGrowDownwardFromTheTop) {
    TendonFrame f(1, 8000.0f, 220.0f);
    f.sets->GetGeneralDataSet()->prestressed = 'Y';
    f.sets->RebuildModels(0);
    const short t = f.AddTendon(1, {Drape{140, 140, 40, 140, 140, 0, 0, 4000, 8000, 8000}}, 0.0f, 0.0f);
    TendonProf& p = f.Profiles();
    ASSERT_EQ(p.pointCounts.Get(t, 1, 1), 16);
    EXPECT_NEAR(p.GetTopLevelAt(1, 4000.0f), 0.0f, kTol);
    EXPECT_NEAR(p.GetSoffitLevelAt(1, 4000.0f), 220.0f, kTol);
    EXPECT_NEAR(p.pointLevels.Get(t, 1, 1, 0), 80.0f, kTol);
    EXPECT_NEAR(p.pointLevels.Get(t, 1, 1, 8), 180.0f, kTol);
    EXPECT_NEAR(p.pointLevels.Get(t, 1, 1, 16), 80.0f, kTol);

    // Levels read from a file are rebuilt from the segments and the model.
    p.pointLevels.At(t, 1, 1, 0) = 140.0f;
    p.pointLevels.At(t, 1, 1, 8) = 40.0f;
    const std::vector<float> segments(p.segments.data, p.segments.data + p.segments.count);
    p.RebuildPointLevels();
    EXPECT_NEAR(p.pointLevels.Get(t, 1, 1, 0), 80.0f, kTol);
    EXPECT_NEAR(p.pointLevels.Get(t, 1, 1, 8), 180.0f, kTol);
    EXPECT_EQ(std::vector<float>(p.segments.data, p.segments.data + p.segments.count), segments);  // nothing solved
}

TEST_F(TendonProfCalculation, AStraightSpan) {
    TendonFrame f;
    Drape straight{100, 0, 0, 0, 200, 0, 0, 4000, 8000, 8000};
    straight.type = 4;
    const short t = f.AddTendon(1, {straight});
    TendonProf& p = f.Profiles();
    ASSERT_EQ(p.solverRowCounts.Get(t, 1), 1);
    EXPECT_EQ(p.solverRows.Get(t, 1, 1, 1), 11.0);
    EXPECT_NEAR(p.solverRows.Get(t, 1, 1, 11), 0.0125, 1e-9);

    float height = 0, slope = 0, level = 0;
    p.GetProfileAt(t, 1, 2000.0f, &height, &slope);
    EXPECT_NEAR(height, -85.0f, kTol);
    EXPECT_NEAR(slope, 0.0125f, 1e-7f);
    p.GetProfileLevelAt(t, 1, 2000.0f, &height, &slope, &level);
    EXPECT_NEAR(height, -75.0f, kTol);
    EXPECT_NEAR(p.topHeight.Get(t, 1), 10.0f, kTol);
    EXPECT_NEAR(p.bottomHeight.Get(t, 1), -110.0f, kTol);
    EXPECT_EQ(p.controlPointCounts.Get(t, 1), 1);  // two points, 0 and 1

    // Outside the tendon the profile reads as at its ends.
    p.GetProfileAt(t, 1, -500.0f, &height, &slope);
    EXPECT_NEAR(height, -110.0f, kTol);
    p.GetProfileAt(t, 1, 9000.0f, &height, &slope);
    EXPECT_NEAR(height, -10.0f, kTol);
}

TEST_F(TendonProfCalculation, PointsPerSectionFollowTheRoundingOption) {
    struct Case {
        int option;
        int intervals;
    };
    // Sections of 1000, 6000 and 1000 at a spacing of 300.
    const Case cases[] = {{3240, 4 + 20 + 4}, {3242, 3 + 20 + 3}, {0, 1 + 1 + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        RoundingOption option(c.option);
        TendonFrame f;
        Drape d{150, 150, 50, 150, 150, 0, 1000, 4000, 7000, 8000};
        d.spacing = 300.0f;
        const short t = f.AddTendon(1, {d});
        EXPECT_EQ(f.Profiles().pointCounts.Get(t, 1, 1), c.intervals);
        EXPECT_FLOAT_EQ(f.Profiles().pointX.Get(t, 1, 1, c.intervals), 8000.0f);
    }
}

TEST_F(TendonProfCalculation, ShortSectionsGetNoPoints) {
    struct Case {
        float length;
        int added;
    };
    const Case cases[] = {{0.4f, 0}, {0.5f, 1}, {0.0f, 0}, {1250.0f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        TendonFrame f;
        const short t = f.AddTendon(1, {MiddleParabola()});
        TendonProf& p = f.Profiles();
        p.pointCounts.At(t, 1, 1) = 0;
        p.AddSectionPoints(0, t, 1, 1, 100.0f, 100.0f + c.length);
        EXPECT_EQ(p.pointCounts.Get(t, 1, 1), c.added);
        if (c.added > 0) {
            EXPECT_FLOAT_EQ(p.pointX.Get(t, 1, 1, c.added), c.length);
        }
    }
    // A harp span whose two point-load positions coincide: the middle
    // section has no length and no points.
    TendonFrame f;
    Drape harp{150, 150, 0, 150, 150, 0, 1000, 0, 7000, 8000};
    harp.type = 6;
    harp.h5 = harp.h6 = 60;
    harp.x37 = harp.x38 = 4000;
    harp.spacing = 1000;
    const short t = f.AddTendon(1, {harp});
    EXPECT_EQ(f.Profiles().pointCounts.Get(t, 1, 1), 1 + 3 + 0 + 3 + 1);
}

TEST_F(TendonProfCalculation, ADuctOffsetOnlyInTheFullMode) {
    // The preliminary pass with the duct offsets runs in mode 1 only: in
    // mode 0 the profile lies on the key points themselves.
    TendonFrame f;
    const short t = f.AddTendon(1, {MiddleParabola()});
    TendonProf& p = f.Profiles();
    float full = 0, plain = 0, slope = 0;
    p.GetProfileAt(t, 1, 0.0f, &full, &slope);
    p.SolveProfile(t, 1, 0);
    p.GetProfileAt(t, 1, 0.0f, &plain, &slope);
    EXPECT_NEAR(full, -60.0f, kTol);
    EXPECT_NEAR(plain, -50.0f, kTol);
}

TEST_F(TendonProfCalculation, ReverseCurvesAtTheSupportsOfTwoParabolas) {
    // Two spans with a parabola each, reverse curves of 2000 at the shared
    // support: the profile is smooth over the support and still passes
    // through the low points.
    TendonFrame f(2);
    Drape d = MiddleParabola();
    d.radius = 2000.0f;
    const short t = f.AddTendon(1, {d, d});
    TendonProf& p = f.Profiles();
    EXPECT_EQ(p.status, 0) << (f.sets->GetErrorCount() ? f.sets->GetError(0)->GetText() : "");
    ASSERT_GT(p.segmentCounts.Get(t, 1), 4);
    float hl = 0, sl = 0, hr = 0, sr = 0;
    p.GetProfileAt(t, 1, 7999.9f, &hl, &sl);
    p.GetProfileAt(t, 1, 8000.1f, &hr, &sr);
    EXPECT_NEAR(hl, hr, 0.01f);
    EXPECT_NEAR(sl, sr, 2e-4f);  // 0.2 apart on a radius of 2000
    EXPECT_NEAR(sl, 0.0f, 1e-3f);
    // The curve over the support has the radius asked for.
    float h0 = 0, h1 = 0, h2 = 0, s0 = 0;
    p.GetProfileAt(t, 1, 7990.0f, &h0, &s0);
    p.GetProfileAt(t, 1, 8000.0f, &h1, &s0);
    p.GetProfileAt(t, 1, 8010.0f, &h2, &s0);
    const float curvature = (h0 - 2 * h1 + h2) / 100.0f;
    EXPECT_NEAR(curvature, -1.0f / 2000.0f, 2e-5f);
    float low = 0;
    p.GetProfileAt(t, 1, 4000.0f, &low, &s0);
    EXPECT_NEAR(low, -160.0f, 0.5f);
}

TEST_F(TendonProfCalculation, AnImpossibleStraightSpanIsReportedAndFallsBackToItsChord) {
    // Span 2 rises 600 over 1000 between reverse curves of 1000 that bend
    // against each other: no straight touches both.
    TendonFrame f(2, 1000.0f, 200.0f, 2);
    Drape flat{0, 0, 0, 0, 0, 0, 0, 500, 1000, 1000};
    flat.type = 4;
    flat.radius = 1000.0f;
    Drape rising{0, 0, 0, 0, 600, 0, 0, 500, 1000, 1000};
    rising.type = 4;
    rising.radius = 1000.0f;
    f.AddTendon(1, {flat, flat});
    InPrestressDataSet& prestress = f.Prestress();
    prestress.tendonCount = 2;
    prestress.ResizeForTendons();
    f.SetTendon(2, 1, {flat, rising}, 20.0f, 0.0f, 'Y');
    f.Profiles().OnTendonAdded(2);

    ASSERT_EQ(f.sets->GetErrorCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const CError* e = f.sets->GetError(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(e->msgId, 15056);
        EXPECT_EQ(e->isWarning, 0);
        EXPECT_EQ(e->record, 1);  // the tendon's second span
        EXPECT_EQ(e->field, 1);
        EXPECT_EQ(e->gridId, 112);
        EXPECT_EQ(e->sub, 2 + i);  // tendon 2 in the column strip, then in the middle strip
        EXPECT_EQ(e->text1, "2");
        EXPECT_EQ(e->text2, "");
    }
    EXPECT_EQ(prestress.profileStatus.Get(2, 1), 1);
    EXPECT_EQ(prestress.profileStatus.Get(1, 1), 0);
    // The chord of span 2 stands in: from -210 to 390 on the duct's underside.
    float height = 0, slope = 0;
    f.Profiles().GetProfileAt(2, 1, 1500.0f, &height, &slope);
    EXPECT_NEAR(slope, 0.6f, 1e-5f);
    EXPECT_NEAR(height, 90.0f, 0.01f);
}

TEST_F(TendonProfCalculation, SuppressedMessagesStillMarkTheStatus) {
    TendonFrame f;
    const short t = f.AddTendon(1, {MiddleParabola()});
    TendonProf& p = f.Profiles();
    f.sets->ClearNeedsUpdate(89);
    struct Case {
        int reportErrors;
        int posted;
    };
    const Case cases[] = {{0, 0}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reportErrors);
        f.sets->ClearErrors();
        p.status = 0;
        p.reportErrors = c.reportErrors;
        p.segmentKind = 0;
        p.ReportImpossibleProfile(t, 1, 1);
        EXPECT_EQ(f.sets->GetErrorCount(), c.posted);
        EXPECT_EQ(p.status, 1);
        EXPECT_EQ(p.solveFailed, 1);
        EXPECT_TRUE(f.sets->NeedsUpdate(89));
    }
    const CError* e = f.sets->GetError(0);
    EXPECT_EQ(e->text2, LoadStr(15059));
    EXPECT_EQ(e->field, 5);
    EXPECT_EQ(e->GetText().substr(e->GetText().find(':') + 1),
              "Tendon 1, profile is impossible to calculate for Main Parabola - Either the reverse curve radii or the "
              "profile shape must be modified.");
}

TEST_F(TendonProfCalculation, ANewTendonIsCalculatedInEveryStrip) {
    TendonFrame f(1, 8000.0f, 200.0f, 2);
    const short t = f.AddTendon(1, {MiddleParabola()});
    for (short s = 1; s <= 2; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(f.Profiles().segmentCounts.Get(t, s), 2);
        EXPECT_EQ(f.Profiles().pointCounts.Get(t, s, 1), 16);
        EXPECT_EQ(f.Prestress().profileStatus.Get(t, s), 0);
    }
}

TEST_F(TendonProfCalculation, DeletingATendonMovesTheOnesAfterItAndCalculatesNothing) {
    TendonFrame f(1, 8000.0f, 200.0f, 2);
    for (float low : {50.0f, 70.0f, 90.0f}) {
        Drape d = MiddleParabola();
        d.h2 = low;
        d.spacing = 1000.0f + low;  // a point count of its own
        f.AddTendon(1, {d});
    }
    TendonProf& p = f.Profiles();
    const TendonProf before = p;
    f.Prestress().chartStale = 0;
    p.OnTendonsDeleted(2, 1);
    EXPECT_EQ(f.Prestress().chartStale, 0);
    for (short s = 1; s <= 2; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(p.solverRowCounts.Get(2, s), before.solverRowCounts.Get(3, s));
        EXPECT_EQ(p.segmentCounts.Get(2, s), before.segmentCounts.Get(3, s));
        for (int i = 1; i <= 2; ++i)
            for (int e = 0; e < 10; ++e) EXPECT_EQ(p.segments.Get(2, s, i, e), before.segments.Get(3, s, i, e));
        EXPECT_EQ(p.pointCounts.Get(2, s, 1), before.pointCounts.Get(3, s, 1));
        for (int k = 0; k <= before.pointCounts.Get(3, s, 1); ++k) {
            EXPECT_EQ(p.pointX.Get(2, s, 1, k), before.pointX.Get(3, s, 1, k));
            EXPECT_EQ(p.pointLevels.Get(2, s, 1, k), before.pointLevels.Get(3, s, 1, k));
        }
        EXPECT_EQ(p.topHeight.Get(2, s), before.topHeight.Get(3, s));
        EXPECT_EQ(p.bottomHeight.Get(2, s), before.bottomHeight.Get(3, s));
        EXPECT_EQ(p.controlPointCounts.Get(2, s), before.controlPointCounts.Get(3, s));
        EXPECT_EQ(p.controlPoints.Get(2, s, 1), before.controlPoints.Get(3, s, 1));
        EXPECT_EQ(p.bottomHeight.Get(1, s), before.bottomHeight.Get(1, s));
    }
    EXPECT_EQ(p.segments.GetExtent(0), 3);
    EXPECT_EQ(p.controlPoints.GetExtent(0), 3);
}

TEST_F(TendonProfCalculation, SpanChangesResizeThePointTablesAndRecalculate) {
    TendonFrame f(2);
    const short t = f.AddTendon(2, {MiddleParabola()});
    TendonProf& p = f.Profiles();
    InSpansDataSet& spans = *f.sets->GetSpansDataSet();
    InPrestressDataSet& prestress = f.Prestress();
    const int segmentSlots = p.segments.GetExtent(2);
    const int pointSlots = p.pointX.GetExtent(2);

    // A span inserted at 1: the frame's data sets first, then the item.
    spans.numOfSpans = 3;
    spans.ResizeRows();
    spans.spanLength.InsertSlices(0, 1, 1);
    spans.spanLength.Resize(spans.GetRowCount());
    spans.spanLength.At(1) = 6000.0f;
    spans.slabDepth.At(1) = 200.0f;
    spans.slabDepth.At(3) = 200.0f;
    spans.UpdateSpanPositions();
    prestress.spanRecords.InsertSlices(2, 1, 1);
    prestress.firstSpan.At(t, 1) = prestress.lastSpan.At(t, 1) = 3;
    prestress.leftAnchoragePosition.At(t, 1) = 14000.0f;
    prestress.rightAnchoragePosition.At(t, 1) = 22000.0f;
    prestress.UpdateSpanLengths();
    f.Prestress().chartStale = 0;
    p.OnSpansInserted(1, 1, 0);
    EXPECT_EQ(p.segments.GetExtent(2), segmentSlots + 1);
    EXPECT_EQ(p.pointX.GetExtent(2), pointSlots + 1);
    EXPECT_EQ(p.pointCounts.Get(t, 1, 3), 16);
    EXPECT_FLOAT_EQ(p.pointX.Get(t, 1, 3, 0), 14000.0f);
    float height = 0, slope = 0;
    p.GetProfileAt(t, 1, 16000.0f, &height, &slope);
    EXPECT_NEAR(height, -135.0f, kTol);
    EXPECT_EQ(f.Prestress().chartStale, 1);

    // A deletion at 0 changes no table and recalculates every tendon.
    const TendonProf before = p;
    prestress.profileCalcState.At(t, 1) = 1;
    p.OnSpansDeleted(0, 1);
    EXPECT_EQ(prestress.profileCalcState.Get(t, 1), 0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(p.segments.GetExtent(k), before.segments.GetExtent(k));
        EXPECT_EQ(p.pointX.GetExtent(k), before.pointX.GetExtent(k));
    }
}

TEST_F(TendonProfCalculation, ARecalculationAfterAnEditOfTheTendon) {
    // The user's path: an edit of the low point's height reaches the
    // profile through the data set's recalculation, and a deferred one
    // through the container's pass over the pending tendons.
    TendonFrame f;
    const short t = f.AddTendon(1, {MiddleParabola()});
    InPrestressDataSet& prestress = f.Prestress();
    prestress.spanRecords.At(t, 1, 1).profileHeight[2] = 30.0f;
    EXPECT_EQ(prestress.RecalculateTendonProfile(t, 1), 0);
    float height = 0, slope = 0;
    f.Profiles().GetProfileAt(t, 1, 4000.0f, &height, &slope);
    EXPECT_NEAR(height, -180.0f, kTol);

    prestress.spanRecords.At(t, 1, 1).profileHeight[2] = 70.0f;
    prestress.SetProfileStale(t, 1, 1);
    f.sets->RecalculateStaleTendonProfiles();
    f.Profiles().GetProfileAt(t, 1, 4000.0f, &height, &slope);
    EXPECT_NEAR(height, -140.0f, kTol);
    EXPECT_EQ(prestress.GetProfileStale(t, 1), 0);
}

TEST_F(TendonProfCalculation, ATendonOrStripTheFrameDoesNotHaveIsNotCalculated) {
    TendonFrame f;
    f.AddTendon(1, {MiddleParabola()});
    const TendonProf before = f.Profiles();
    for (short t : {0, 2, -1}) EXPECT_EQ(f.Profiles().CalculateProfile(t, 1), 0);
    EXPECT_EQ(f.Profiles().CalculateProfile(1, 2), 0);
    EXPECT_EQ(f.Profiles().segments.GetExtent(0), before.segments.GetExtent(0));
    EXPECT_EQ(f.Profiles().pointX.GetExtent(0), before.pointX.GetExtent(0));
}

TEST_F(TendonProfCalculation, AZeroPointSpacingGivesOneIntervalPerSection) {
    TendonFrame f;
    Drape d = MiddleParabola();
    d.spacing = 0.0f;
    const short t = f.AddTendon(1, {d});
    EXPECT_EQ(f.Profiles().pointCounts.Get(t, 1, 1), 1);
    d.spacing = 0.001f;  // far below the span's length
    f.SetTendon(t, 1, {d});
    f.Profiles().CalculateProfile(t, 1);
    EXPECT_EQ(f.Profiles().pointCounts.Get(t, 1, 1), 1000);
}

TEST_F(TendonProfCalculation, TheControlPointCapacityDoesNotGrowWithEveryCalculation) {
    TendonFrame f;
    const short t = f.AddTendon(1, {MiddleParabola()});
    const int capacity = f.Profiles().controlPoints.GetExtent(2);
    for (int i = 0; i < 5; ++i) f.Profiles().CalculateProfile(t, 1);
    EXPECT_EQ(f.Profiles().controlPoints.GetExtent(2), capacity);
}

TEST_F(TendonProfCalculation, ANewItemIsShapedForTheFramesStripsAndSpans) {
    TendonFrame f(3, 8000.0f, 200.0f, 2);
    TendonProf item(f.sets, 1);
    const int segments[] = {1, 3, 11, 10};
    const int points[] = {1, 3, 4, 10};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(item.segments.GetExtent(k), segments[k]) << k;
        EXPECT_EQ(item.pointX.GetExtent(k), points[k]) << k;
        EXPECT_EQ(item.pointLevels.GetExtent(k), points[k]) << k;
    }
    EXPECT_EQ(item.topHeight.Get(0, 1), -1e11f);
    EXPECT_EQ(item.bottomHeight.Get(0, 2), 1e11f);
    EXPECT_EQ(item.controlPoints.Get(0, 1, 9), ProfileControlPoint{});
    EXPECT_EQ(item.reportErrors, 1);
    EXPECT_EQ(item.errorTarget, 1);
    EXPECT_EQ(item.reverseCurveFailed.GetExtent(0), 4);
}

TEST_F(TendonProfCalculation, ACloneIsAnEqualItemOfItsNewOwner) {
    TendonFrame f;
    f.AddTendon(1, {MiddleParabola()});
    TendonFrame other;
    std::unique_ptr<CGridDataItem> copy(f.Profiles().Clone(other.sets));
    auto* clone = dynamic_cast<TendonProf*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetItemList(), other.sets);
    EXPECT_EQ(clone->segmentCounts.Get(1, 1), 2);
    EXPECT_EQ(clone->segments.Get(1, 1, 2, 5), f.Profiles().segments.Get(1, 1, 2, 5));
    EXPECT_EQ(clone->controlPoints.Get(1, 1, 2), f.Profiles().controlPoints.Get(1, 1, 2));
    EXPECT_EQ(clone->errorTarget, 0);
    clone->segments.At(1, 1, 2, 5) = 1.0f;
    EXPECT_NE(f.Profiles().segments.Get(1, 1, 2, 5), 1.0f);
    // A copy of the data set takes its profiles along, bound to the new list.
    std::unique_ptr<CGridDataItem> set(f.Prestress().Clone(other.sets));
    auto* prestress = dynamic_cast<InPrestressDataSet*>(set.get());
    ASSERT_NE(prestress, nullptr);
    EXPECT_EQ(prestress->GetTendonProf()->GetItemList(), other.sets);
    EXPECT_EQ(prestress->GetTendonProf()->segmentCounts.Get(1, 1), 2);
    EXPECT_EQ(prestress->spanRecords.Get(1, 1, 1), f.Prestress().spanRecords.Get(1, 1, 1));
    EXPECT_EQ(prestress->GetFrameModel()->GetDataSets(), other.sets);
}

TEST_F(TendonProfCalculation, ASecondStripIsCalculatedWhenItIsAdded) {
    TendonFrame f;
    const short t = f.AddTendon(1, {MiddleParabola()});
    f.sets->GetGeneralDataSet()->numOfStrips = 2;
    f.Prestress().FitTendonGeometry();
    f.SetTendon(t, 1, {MiddleParabola()});
    EXPECT_EQ(f.Profiles().segmentCounts.GetExtent(1), 2);
    f.Profiles().OnSecondStripAdded();
    EXPECT_EQ(f.Profiles().segmentCounts.GetExtent(1), 3);
    EXPECT_EQ(f.Profiles().segmentCounts.Get(t, 2), 2);
    EXPECT_EQ(f.Profiles().pointCounts.Get(t, 2, 1), 16);
    // Fitting resizes only, and to the same frame keeps the capacities.
    const TendonProf before = f.Profiles();
    f.Prestress().chartStale = 0;
    f.Profiles().FitArrays();
    EXPECT_EQ(f.Prestress().chartStale, 0);
    EXPECT_EQ(f.Profiles().segments.GetExtent(2), before.segments.GetExtent(2));
    EXPECT_EQ(f.Profiles().pointX.GetExtent(3), before.pointX.GetExtent(3));
    EXPECT_EQ(f.Profiles().pointLevels.GetExtent(3), before.pointLevels.GetExtent(3));
    EXPECT_EQ(f.Profiles().segments.Get(t, 2, 2, 5), before.segments.Get(t, 2, 2, 5));
}

TEST_F(TendonProfCalculation, TheAlternateSequenceSolvesRowsButMakesNoSegments) {
    TendonFrame f;
    const short t = f.AddTendon(1, {MiddleParabola()});
    TendonProf& p = f.Profiles();
    EXPECT_EQ(p.SolveProfileAlternate(t, 1), 1);
    EXPECT_EQ(p.segmentCounts.Get(t, 1), 0);
    EXPECT_EQ(p.solverRowCounts.Get(t, 1), 2);
    EXPECT_EQ(p.solverRows.Get(t, 1, 2, 1), 0.0);
    EXPECT_NEAR(p.solverRows.Get(t, 1, 2, 5), -160.0, 1e-3);  // after the duct offsets
    EXPECT_EQ(p.alternateSequence, 0);
    EXPECT_EQ(p.reportErrors, 0);
}

TEST_F(TendonProfCalculation, AnErrorTargetOfNeitherKindPostsNowhere) {
    TendonFrame f;
    const short t = f.AddTendon(1, {MiddleParabola()});
    TendonProf& p = f.Profiles();
    p.errorTarget = 2;
    p.status = 0;
    p.PostError(15056, 0, 0, 1, 112, "1", "", 0);
    EXPECT_EQ(f.sets->GetErrorCount(), 0);
    EXPECT_EQ(p.status, 1);
    // A document's item without a document posts nowhere either.
    TendonProf orphan(f.sets, 1);
    orphan.PostError(15056, 0, 0, 1, 112, "1", "", 0);
    EXPECT_EQ(f.sets->GetErrorCount(), 0);
    EXPECT_EQ(orphan.status, 1);
    EXPECT_EQ(t, 1);
}

TEST_F(TendonProfCalculation, TheDataSetsTendonRowsAndSpans) {
    struct Case {
        short strips, tendon, strip, row;
    };
    const Case cases[] = {{1, 3, 1, 2}, {2, 3, 1, 4}, {2, 3, 2, 5}, {-2, 1, 2, 1}, {2, 3, 3, 0}};
    for (const Case& c : cases) {
        TendonFrame f(1, 8000.0f, 200.0f, c.strips);
        EXPECT_EQ(f.Prestress().GetTendonRow(c.tendon, c.strip), c.row) << c.strips << " " << c.tendon;
    }
    TendonFrame f(3);
    f.AddTendon(2, {MiddleParabola(), MiddleParabola()});
    EXPECT_EQ(f.Prestress().ToTendonSpan(1, 1, 3), 1);
    EXPECT_EQ(f.Prestress().ToTendonSpan(1, 1, 2), 0);
    // The larger of slab and downturn beam; an upturn beam never governs.
    f.sets->GetBeamsDataSet()->beamDepth.At(2) = 500.0f;
    f.sets->GetBeamsDataSet()->beamDepth.At(3) = -400.0f;
    EXPECT_EQ(f.Prestress().GetSpanMaxDepth(1), 200.0f);
    EXPECT_EQ(f.Prestress().GetSpanMaxDepth(2), 500.0f);
    EXPECT_EQ(f.Prestress().GetSpanMaxDepth(3), 200.0f);
    // Span 1 takes the left end portion, the last span the right one.
    InSpansDataSet& spans = *f.sets->GetSpansDataSet();
    spans.spanLength.At(0) = 300.0f;
    spans.spanLength.At(4) = 200.0f;
    spans.UpdateSpanPositions();
    f.Prestress().UpdateSpanLengths();
    EXPECT_EQ(f.Prestress().spanLength.Get(1), 8300.0f);
    EXPECT_EQ(f.Prestress().spanPosition.Get(1, 1), -300.0f);
    EXPECT_EQ(f.Prestress().spanPosition.Get(3, 2), 24200.0f);
    EXPECT_EQ(f.Prestress().frameLength, 24500.0f);
}

TEST_F(TendonProfCalculation, AStoredSpanRangeOutsideTheSpansIsRefused) {
    struct Case {
        short first, last;
        bool accepted;
    };
    const Case cases[] = {{1, 1, true}, {2, 2, true}, {0, 0, true}, {3, 1, false}, {1, -1, false}, {1, 30000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first * 100000 + c.last);
        TendonFrame f;
        const short t = f.AddTendon(1, {MiddleParabola()});
        f.Prestress().firstSpan.At(t, 1) = c.first;
        f.Prestress().lastSpan.At(t, 1) = c.last;
        Archive out(Archive::store);
        f.Prestress().Serialize(out);
        TendonFrame g;
        Archive in(out.TakeBytes());
        if (c.accepted) {
            g.Prestress().Serialize(in);
            EXPECT_EQ(g.Prestress().tendonCount, 1);
            EXPECT_EQ(g.Prestress().lastSpan.Get(t, 1), c.last);
        } else {
            EXPECT_THROW(g.Prestress().Serialize(in), ArchiveException);
            EXPECT_EQ(g.Prestress().tendonCount, 0);
        }
    }
}

TEST_F(TendonProfCalculation, TheProfilePassReadsWhatTheWalkAlongTheSegmentsReads) {
    // Three spans with straights at the supports and reverse curves over
    // them: at most places several segments hold, and the pass's lookup
    // must give what a walk over all of them gives, before and after an
    // edit of the tendon.
    TendonFrame f(3);
    Drape d{150, 150, 40, 150, 150, 0, 400, 4000, 7600, 8000};
    d.radius = 3000.0f;
    const short t = f.AddTendon(1, {d, d, d});
    TendonProf& p = f.Profiles();
    InPrestressDataSet& prestress = f.Prestress();
    ASSERT_GT(p.segmentCounts.Get(t, 1), 6);

    auto expectSameReadings = [&](const char* when) {
        std::vector<float> places;
        for (float x = -200.0f; x <= 24200.0f; x += 37.5f) places.push_back(x);
        for (int i = 1; i <= p.segmentCounts.Get(t, 1); ++i) {
            places.push_back(p.segments.Get(t, 1, i, 2));
            places.push_back(p.segments.Get(t, 1, i, 3));
        }
        std::vector<float> walked;
        for (float x : places) {
            float h = 0, k = 0;
            p.GetProfileAt(t, 1, x, &h, &k);
            walked.push_back(h);
            walked.push_back(k);
        }
        p.BeginProfilePass(t, 1);
        for (size_t i = 0; i < places.size(); ++i) {
            float h = 0, k = 0;
            p.GetProfileAt(t, 1, places[i], &h, &k);
            EXPECT_EQ(h, walked[2 * i]) << when << " at " << places[i];
            EXPECT_EQ(k, walked[2 * i + 1]) << when << " at " << places[i];
        }
        p.EndProfilePass();
        // The point levels were made in the pass.
        for (short sp = 1; sp <= 3; ++sp)
            for (int k = 0; k <= p.pointCounts.Get(t, 1, sp); ++k) {
                float level = 0;
                p.GetProfileLevelAt(t, 1, p.pointX.Get(t, 1, sp, k), nullptr, nullptr, &level);
                EXPECT_EQ(p.pointLevels.Get(t, 1, sp, k), level) << when << " span " << sp << " point " << k;
            }
    };
    expectSameReadings("as added");
    float before = 0, slope = 0;
    p.GetProfileAt(t, 1, 12000.0f, &before, &slope);

    prestress.spanRecords.At(t, 1, 2).profileHeight[2] = 80.0f;
    EXPECT_EQ(prestress.RecalculateTendonProfile(t, 1), 0);
    expectSameReadings("after the edit");
    float after = 0;
    p.GetProfileAt(t, 1, 12000.0f, &after, &slope);
    EXPECT_NEAR(after - before, 40.0f, 1.0f);
}
