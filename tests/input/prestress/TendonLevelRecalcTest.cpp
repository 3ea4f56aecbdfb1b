// Recalculations of a whole tendon: a new number or spacing of tendons,
// forces recalculated when the profile points stay, the profile moved by a
// changed duct offset, and the default profile rebuilt for a changed
// orientation.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/input/prestress/TendonTableReactionsSupport.h"

namespace tendon_level_recalc_test {

using tendonreactionstest::ExpectNothingStale;
using tendonreactionstest::PrestressedFrame;

class TendonLevelRecalc : public PrestressedFrame {};

TEST_F(TendonLevelRecalc, QuantityEditByNumberAndBySpacing) {
    InPrestressDataSet& p = MakeFrame();
    const short t = AddTendon();
    const short first = p.firstSpan.Get(t, 1), last = p.lastSpan.Get(t, 1);
    ASSERT_LE(first, last);

    // By number: every span counts the number of tendons.
    p.tendonNumber.At(t, 1) = 3.0f;
    p.tendonSpacing.At(t, 1) = 0.0f;
    ClearMarks();
    p.OnTendonQuantityEdited(t, 1);
    for (int id : {110, 111, 112}) EXPECT_TRUE(Marked(id)) << id;
    std::vector<float> effectOfThree;
    for (short k = first; k <= last; ++k) {
        EXPECT_FLOAT_EQ(p.spanTendonCount.Get(t, 1, k), 3.0f) << k;
        effectOfThree.push_back(p.spanRecords.Get(t, 1, k).balancingEffect[0]);
    }
    // Twice the number of tendons balances twice the moment.
    p.tendonNumber.At(t, 1) = 6.0f;
    p.OnTendonQuantityEdited(t, 1);
    bool someEffect = false;
    for (short k = first; k <= last; ++k) {
        const float e3 = effectOfThree[static_cast<size_t>(k - first)];
        someEffect = someEffect || std::fabs(e3) > 1e-6f;
        EXPECT_NEAR(p.spanRecords.Get(t, 1, k).balancingEffect[0], 2.0f * e3, 1e-3f * std::fabs(e3) + 1e-6f) << k;
    }
    EXPECT_TRUE(someEffect);

    // By spacing (number 0): the strip width over the spacing.
    p.tendonNumber.At(t, 1) = 0.0f;
    p.tendonSpacing.At(t, 1) = 500.0f;
    ClearMarks();
    p.OnTendonQuantityEdited(t, 1);
    for (int id : {110, 111, 112}) EXPECT_TRUE(Marked(id)) << id;
    for (short k = first; k <= last; ++k) {
        const float width = p.spanRecords.Get(t, 1, k).averageStripWidth;
        ASSERT_GT(width, 0.0f);
        EXPECT_FLOAT_EQ(p.spanTendonCount.Get(t, 1, k), width / 500.0f) << k;
    }
    // The forces and balanced loads are those of a full recalculation.
    p.tendonNumber.At(t, 1) = 4.0f;
    p.OnTendonQuantityEdited(t, 1);
    const auto records = p.spanRecords;
    tendonreactionstest::RecalculateTendonFresh(p, t);
    for (short k = first; k <= last; ++k) {
        EXPECT_NEAR(records.Get(t, 1, k).balancedUniformLoad, p.spanRecords.Get(t, 1, k).balancedUniformLoad, 1e-4f)
            << k;
        EXPECT_NEAR(records.Get(t, 1, k).strandForce, p.spanRecords.Get(t, 1, k).strandForce, 1e-4f) << k;
    }
}

TEST_F(TendonLevelRecalc, ForcesRecalculatedWithoutMovingTheProfile) {
    InPrestressDataSet& p = MakeFrame(2);
    const short t = AddTendon();
    const auto before = p.spanRecords;
    for (short s = 1; s <= 2; ++s)
        for (short k = p.firstSpan.Get(t, s); k <= p.lastSpan.Get(t, s); ++k) {
            TendonSpanRecord& r = p.spanRecords.At(t, s, k);
            r.strandForce = r.prestressForce = r.balancedUniformLoad = -1.0f;
            r.relativeMinTendonRatio = -1.0f;
        }
    ClearMarks();
    for (short s = 1; s <= 2; ++s) p.RecalculateTendonForces(t, s);
    // Nothing is marked; the profile points are where they were.
    for (int id : {16, 110, 111, 112}) EXPECT_FALSE(Marked(id)) << id;
    for (short s = 1; s <= 2; ++s)
        for (short k = p.firstSpan.Get(t, s); k <= p.lastSpan.Get(t, s); ++k)
            tendonreactionstest::ExpectSameCalculatedValues(p.spanRecords.Get(t, s, k), before.Get(t, s, k),
                                                            "span " + std::to_string(k));
}

TEST_F(TendonLevelRecalc, ShiftedDuctMovesTheAllowableProfile) {
    InPrestressDataSet& p = MakeFrame();
    const short t = AddTendon();
    const short first = p.firstSpan.Get(t, 1), last = p.lastSpan.Get(t, 1);
    const auto before = p.spanRecords;

    // A shift of 0 still recalculates the allowable heights and the forces.
    for (short k = first; k <= last; ++k) {
        TendonSpanRecord& r = p.spanRecords.At(t, 1, k);
        r.limitHeight[2] = -7.0f;  // the low point's height follows its allowable cover
        r.strandForce = -1.0f;
    }
    p.ShiftTendonProfile(t, 1, 0.0f);
    for (short k = first; k <= last; ++k)
        tendonreactionstest::ExpectSameCalculatedValues(p.spanRecords.Get(t, 1, k), before.Get(t, 1, k),
                                                        "shift 0, span " + std::to_string(k));

    // A steel centroid 6 mm further from the duct face lowers the reach of
    // the tendon by 6 mm at the points it governs.
    CGridDataItem* mono = Sets().GetItem(32, p.steelDiameter.Get(t));
    const short a = p.anchorageSize.Get(t, 1), d = p.strandCount.Get(t, 1);
    const float centroid = tendonreactionstest::GetCell(mono, 5, d, 132, a);
    ASSERT_TRUE(tendonreactionstest::SetCell(mono, 5, d, 132, a, centroid + 6.0f));
    p.UpdateTendonMaterials(t);
    ASSERT_FLOAT_EQ(p.ductMaterial.Get(t, 1).centroidDistance, centroid + 6.0f);
    p.ShiftTendonProfile(t, 1, 6.0f);
    bool moved = false;
    for (short k = first; k <= last; ++k) {
        const TendonSpanRecord& a = before.Get(t, 1, k);
        const TendonSpanRecord& b = p.spanRecords.Get(t, 1, k);
        EXPECT_NEAR(b.ductOffset[2], a.ductOffset[2] + 6.0f, 1e-3f) << k;
        for (int i = 0; i < 7; ++i) moved = moved || std::fabs(b.limitHeight[i] - a.limitHeight[i]) > 1.0f;
    }
    EXPECT_TRUE(moved);
    ExpectNothingStale(p, t, "after the shift");
}

TEST_F(TendonLevelRecalc, ResetSpanRecordsRebuildsTheDefaultsOfEveryStripKeepingTerminations) {
    InPrestressDataSet& p = MakeFrame(2);
    const short t = AddTendon();
    const auto fresh = p.spanRecords;
    for (short s = 1; s <= 2; ++s)
        for (short k = p.firstSpan.Get(t, s); k <= p.lastSpan.Get(t, s); ++k) {
            TendonSpanRecord& r = p.spanRecords.At(t, s, k);
            for (float& h : r.profileHeight) h += 13.0f;
            r.leftStraightLength += 250.0f;
            r.profileType = 5;
            r.leftTerminatingStrands = static_cast<short>(k);
            r.leftRestartingStrands = 1;
            r.leftTerminationLocation = 1000.0f + static_cast<float>(k);
            r.rightTerminatingStrands = 2;
            r.rightTerminationLocation = 2000.0f;
            r.stripLoadFraction = 0.3f * static_cast<float>(s);
        }
    p.ResetTendonSpanRecords(t);
    for (short s = 1; s <= 2; ++s)
        for (short k = p.firstSpan.Get(t, s); k <= p.lastSpan.Get(t, s); ++k) {
            const TendonSpanRecord& r = p.spanRecords.Get(t, s, k);
            const TendonSpanRecord& d = fresh.Get(t, s, k);
            const std::string where = "strip " + std::to_string(s) + ", span " + std::to_string(k);
            // The entered profile is back to the defaults ...
            EXPECT_EQ(r.profileType, d.profileType) << where;
            EXPECT_NEAR(r.leftStraightLength, d.leftStraightLength, 0.01f) << where;
            for (int i = 0; i < 5; ++i) EXPECT_NEAR(r.profileHeight[i], d.profileHeight[i], 0.01f) << where << i;
            // ... the strand terminations and the strip's share are kept.
            EXPECT_EQ(r.leftTerminatingStrands, k) << where;
            EXPECT_EQ(r.leftRestartingStrands, 1) << where;
            EXPECT_FLOAT_EQ(r.leftTerminationLocation, 1000.0f + static_cast<float>(k)) << where;
            EXPECT_EQ(r.rightTerminatingStrands, 2) << where;
            EXPECT_FLOAT_EQ(r.rightTerminationLocation, 2000.0f) << where;
            EXPECT_FLOAT_EQ(r.stripLoadFraction, 0.3f * static_cast<float>(s)) << where;
            EXPECT_FLOAT_EQ(r.reverseCurveRadius, d.reverseCurveRadius) << where;
        }

    // Upside down: the default profile of both strips is built again for
    // the new orientation (its low points lie high in the span).
    p.profileOrientation.At(t) = 1;
    p.ResetTendonSpanRecords(t);
    for (short s = 1; s <= 2; ++s) {
        const short k = p.firstSpan.Get(t, s) + 1;
        const TendonSpanRecord& r = p.spanRecords.Get(t, s, k);
        const TendonSpanRecord& d = fresh.Get(t, s, k);
        EXPECT_GT(r.profileHeight[2], d.profileHeight[2] + 10.0f) << s;
    }
    ExpectNothingStale(p, t, "after the reset");
}

}  // namespace tendon_level_recalc_test
