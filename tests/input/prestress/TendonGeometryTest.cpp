// A tendon's material values and steel curve, the drape parabola and the
// low-point iteration, heights and covers at the profile points, the tendon
// ends and span states, drape locations, profile-type choices and the
// point setters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "model/FrameModel.h"
#include "tests/model/FrameModelSupport.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/input/prestress/TendonProfTestSupport.h"

namespace {

// Checks the calculations that turn a tendon's input into its geometry, and the steel curve it is
// given. Most tests build a three-span frame, let OneTendon put a single tendon in it, write the
// few record fields that matter and call one method, then read the result back from the same span
// record. Profile points are numbered from 1 in the calls but sit one lower in the record arrays,
// so point 3, the low point, is index 2. Spans, strips and tendons count from 1 in the tables.
class TendonMaterials : public frametest::FrameFixture {};
class TendonSteelCurve : public frametest::FrameFixture {};
class TendonDrapeParabola : public frametest::FrameFixture {};
class TendonHeights : public frametest::FrameFixture {};
class TendonEnds : public frametest::FrameFixture {};
class TendonDrapeLocations : public frametest::FrameFixture {};
class TendonRows : public frametest::FrameFixture {};
class TendonFaceGradient : public frametest::FrameFixture {};

using tendontest::TendonFrame;

// Sets up tendon 1 over spans 1 to 3 of each strip, so the frame needs at least three spans. The
// count comes before ResizeForTendons, which has to make the rows that the loop fills. The
// reference belongs to the frame and is valid only as long as the frame is.
InPrestressDataSet& OneTendon(TendonFrame& frame) {
    InPrestressDataSet& p = frame.Prestress();
    p.tendonCount = 1;
    p.ResizeForTendons();
    for (short s = 1; s <= frame.Strips(); ++s) {
        p.firstSpan.At(1, s) = 1;
        p.lastSpan.At(1, s) = 3;
    }
    return p;
}

// ---------------------------------------------------------------- materials

TEST_F(TendonMaterials, TheItemAndTableOfEveryKindOfTendon) {
    struct Case {
        short type, steel;
        char bonded;
        int anchorageGrid, ductGrid;
    };
    // Expected grid numbers for each mix of tendon type, steel and bond. Bond matters for some
    // kinds only: type 1 with steel 0 moves from 33 and 134 to 35 and 136, while with steel 2 both
    // stay at 39 and 140.
    const Case cases[] = {
        {0, 0, 'Y', 32, 132}, {0, 0, 'N', -1, -1},  {0, 1, 'Y', 37, 137}, {0, 1, 'N', 37, 138},
        {0, 2, 'Y', -2, -2},  {0, 2, 'N', -2, -2},  {1, 0, 'Y', 33, 134}, {1, 0, 'N', 35, 136},
        {1, 1, 'Y', 37, -2},  {1, 1, 'N', 37, -2},  {1, 2, 'Y', 39, 140}, {1, 2, 'N', 39, 140},
        {2, 0, 'Y', 36, -1},  {2, 0, 'N', 36, -1},  {2, 2, 'N', 40, -1},  {2, 1, 'Y', -2, -1},
        {3, 0, 'Y', -2, -2},
    };
    TendonFrame frame(3);
    InPrestressDataSet& p = OneTendon(frame);
    for (const Case& c : cases) {
        p.prestressType.At(1) = c.type;
        p.steelType.At(1) = c.steel;
        frame.sets->GetGeneralDataSet()->bonded = c.bonded;
        // No case expects 0, so a call that leaves its output unwritten fails the comparison.
        int anchorage = 0, duct = 0;
        // The first argument is 0 for the tendon that the tables hold at 1. The second picks the
        // anchorage table with 1 and the duct table with 0.
        p.GetTendonMaterialItem(0, 1, &anchorage);
        p.GetTendonMaterialItem(0, 0, &duct);
        EXPECT_EQ(anchorage, c.anchorageGrid) << "type " << c.type << " steel " << c.steel << " " << c.bonded;
        EXPECT_EQ(duct, c.ductGrid) << "type " << c.type << " steel " << c.steel << " " << c.bonded;
    }
}

TEST_F(TendonMaterials, ATendonWhoseMaterialItemIsMissingKeepsItsRecords) {
    TendonFrame frame(3);
    InPrestressDataSet& p = OneTendon(frame);
    p.steelType.At(1) = 0;
    p.prestressType.At(1) = 1;
    p.steelDiameter.At(1) = 900;  // no strand size of that row
    p.anchorageSize.At(1, 1) = 4;
    p.ductMaterial.At(1, 1).drawIn = 6.0f;
    p.ductMaterial.At(1, 1).cableCount = 12;
    p.anchorageEnds.At(1, 0, 1).transitionLength = 300.0f;
    // Confirms that the lookup really finds nothing before the update runs; otherwise the checks
    // below would prove nothing. The grid pointer may be null when the caller does not need the
    // number.
    ASSERT_EQ(p.GetTendonMaterialItem(0, 1, nullptr), nullptr);
    // With no item to read from, the update must leave the duct, transition length and anchorage
    // size as entered instead of writing zeros over them.
    p.UpdateTendonMaterials(1);
    EXPECT_EQ(p.ductMaterial.Get(1, 1).drawIn, 6.0f);
    EXPECT_EQ(p.ductMaterial.Get(1, 1).cableCount, 12);
    EXPECT_EQ(p.anchorageEnds.Get(1, 0, 1).transitionLength, 300.0f);
    EXPECT_EQ(p.anchorageSize.Get(1, 1), 4);
}

TEST_F(TendonSteelCurve, ParametersOfTheStressStrainCurve) {
    TendonSteelRecord st;
    st.strandArea = 100.0f;
    st.breakingLoad = 186.0f;     // 1860 MPa
    st.onePercentStress = 90.0f;  // of the breaking stress
    st.elasticModulus = 195000.0f;
    st.plasticModulus = 195000.0f / 40.0f;
    st.breakingStrain = 0.035f;
    ASSERT_TRUE(InPrestressDataSet::CalcSteelCurve(st));
    // Parameter B is K in the curve formula. Setting Q to the ratio of the moduli, 1/40, gives
    // (1860 - 1674 K) / (6825 - 1674 K) = 0.025, so K is about 1.035.
    const float k = st.curveParameterB;
    EXPECT_GT(k, 1.0f);
    EXPECT_LT(k, 1.1f);
    const float fpu = 1860.0f, fpy = 1674.0f;
    const float q = (fpu - fpy * k) / (st.elasticModulus * st.breakingStrain - fpy * k);
    // Puts the fitted K back into the definition of Q. It must return the ratio of plastic to
    // elastic modulus, which ties the curve's last branch to the entered plastic modulus.
    EXPECT_NEAR(q, st.plasticModulus / st.elasticModulus, 1e-4);
    EXPECT_NEAR(st.curveParameterA, 8.0f, 1.0f);

    // A missing value leaves the record as it was.
    TendonSteelRecord missing = st;
    missing.breakingStrain = 0.0f;
    // An incomplete record returns false before anything is written, so an earlier fit survives.
    EXPECT_FALSE(InPrestressDataSet::CalcSteelCurve(missing));
    EXPECT_EQ(missing.curveParameterA, st.curveParameterA);

    // A 1 % stress at the breaking stress is illogical.
    TendonSteelRecord flat = st;
    flat.onePercentStress = 100.0f;
    EXPECT_FALSE(InPrestressDataSet::CalcSteelCurve(flat));
    // Unlike a missing value, this failure clears both parameters, so the fit copied from st
    // cannot be taken for one that belongs to the new stress.
    EXPECT_EQ(flat.curveParameterA, 0.0f);
    EXPECT_EQ(flat.curveParameterB, 0.0f);
}

// A tendon's steel record takes the one curve fit of its row, and its
// values meet the row: the curve passes through the 1 % stress within
// 0.1 % (the fit's tolerance), f(0.01) = E 0.01 [Q + (1 - Q) / (1 + (E 0.01
// / (K fpy))^R)^(1/R)] with Q = (fpu - fpy K) / (E eu - fpy K). A row whose
// exponent would have to fall far below 1 (about 17 000 passes of 0.01 %
// each) is not settled within the fit's 10 000 passes: its record holds no
// curve (both 0, which Check Logic reports) where it used to be given a
// near-zero exponent as if fitted.
TEST_F(TendonSteelCurve, TheRecordTakesTheOneFitOfItsRow) {
    struct Row {
        const char* what;
        float breakingLoad, onePercent, area, breakingStrain, E, E2;
        bool fitted;
    };
    const Row rows[] = {
        {"15.2 mm strand", 250.0f, 90.0f, 143.0f, 0.035f, 195000.0f, 3000.0f, true},
        {"12.7 mm strand", 184.0f, 90.0f, 98.6f, 0.035f, 195000.0f, 3000.0f, true},
        {"a bar", 1000.0f, 80.0f, 1000.0f, 0.04f, 170000.0f, 2000.0f, true},
        {"an exponent far below 1", 184.0f, 10.0f, 98.6f, 0.07f, 360000.0f, 15000.0f, false},
    };
    TendonFrame frame(3);
    InPrestressDataSet& p = OneTendon(frame);
    // Index 0 is a design code that uses the fitted curve; index 3, tested further down, does not.
    frame.sets->GetGeneralDataSet()->designCodeIdx = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TendonSteelRecord& st = p.steel.At(1);
        st.breakingLoad = r.breakingLoad;
        st.onePercentStress = r.onePercent;
        st.strandArea = r.area;
        st.breakingStrain = r.breakingStrain;
        st.elasticModulus = r.E;
        st.plasticModulus = r.E2;
        // Neither outcome leaves -1 behind. For the row that cannot be fitted, the zeros below
        // must therefore have been written by the call.
        st.curveParameterA = st.curveParameterB = -1.0f;
        p.CalcSteelCurveParameters(1);
        const float R = p.steel.Get(1).curveParameterA, K = p.steel.Get(1).curveParameterB;
        if (!r.fitted) {
            EXPECT_EQ(R, 0.0f);
            EXPECT_EQ(K, 0.0f);
            // With K and R both 0 the formula below would divide by zero, so an unfitted row ends
            // here.
            continue;
        }
        // The load in kN over the area in mm2 gives MPa: for the 15.2 mm strand fpu = 1748 and fpy
        // = 1573.
        const double fpu = r.breakingLoad * 1000.0 / r.area, fpy = fpu * r.onePercent / 100.0;
        const double Q = (fpu - fpy * K) / (r.E * r.breakingStrain - fpy * K);
        const double e = 0.01;
        const double f = r.E * e * (Q + (1.0 - Q) / std::pow(1.0 + std::pow(r.E * e / (K * fpy), R), 1.0 / R));
        // The margin of 0.11 % is slightly wider than the fit's own 0.1 %, so a fit that stops
        // right at its tolerance still passes.
        EXPECT_NEAR(f, fpy, fpy * 0.0011);
    }
}

TEST_F(TendonSteelCurve, BritishStandardUsesNoCurve) {
    TendonFrame frame(3);
    InPrestressDataSet& p = OneTendon(frame);
    frame.sets->GetGeneralDataSet()->designCodeIdx = 3;
    // Values left from another design code must be cleared, not just ignored.
    p.steel.At(1).curveParameterA = 5.0f;
    p.steel.At(1).curveParameterB = 1.2f;
    p.CalcSteelCurveParameters(1);
    EXPECT_EQ(p.steel.Get(1).curveParameterA, 0.0f);
    EXPECT_EQ(p.steel.Get(1).curveParameterB, 0.0f);
}

// ---------------------------------------------------------------- drape parabola

TEST_F(TendonDrapeParabola, ShiftOfTheVertex) {
    struct Case {
        const char* what;
        double kL, kR, yL, yR, yM, H, sL, sR;
        double expected;
    };
    // With equal ends the vertex stays in the middle. A flat drape and a zero length must give a
    // plain 0, as a NaN from a division would fail the comparison too.
    const Case cases[] = {
        {"ends at different heights", 0, 0, 0, 100, -200, 1000, 0, 0, 2.5},
        {"equal end heights", 0, 0, 50, 50, -200, 1000, 0, 0, 0.0},
        {"a flat drape", 0, 0, 0, 0, 0, 1000, 0, 0, 0.0},
        {"no drape length", 0, 0, 0, 100, -200, 0, 0, 0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(InPrestressDataSet::SolveDrapeParabola(0, c.kL, c.kR, c.yL, c.yR, c.yM, c.H, c.sL, c.sR),
                    c.expected, 1e-9)
            << c.what;
    // Reverse curves at both ends move the vertex by a finite amount.
    const double curved = InPrestressDataSet::SolveDrapeParabola(0, 1.0 / 20000, 1.0 / 20000, 0, 100, -200, 1000, 0, 0);
    // Only finiteness is checked here; the size of the shift is not pinned down.
    EXPECT_TRUE(std::isfinite(curved));
}

TEST_F(TendonDrapeParabola, TheLowPointIterationMakesAtMostElevenEvaluations) {
    // Each call sets the counter anew instead of adding to it: the last check expects exactly 11
    // after two earlier calls.
    int evaluations = 0;
    // A first shift of 0.1 or less is taken as it is.
    EXPECT_FLOAT_EQ(InPrestressDataSet::IterateShift([](float) { return 0.05f; }, &evaluations), 0.05f);
    EXPECT_EQ(evaluations, 1);
    // A shift that settles: the fixed point of s = s / 2 + 1.
    EXPECT_NEAR(InPrestressDataSet::IterateShift([](float s) { return s * 0.5f + 1.0f; }, &evaluations), 2.0f, 0.01);
    // From a start of 0 the values run 1, 1.5, 1.75 and so on, halving the distance to 2 each
    // time. The eighth, 1.992, is the first within 0.01, so the limit leaves room to settle.
    EXPECT_LE(evaluations, 11);
    // One that never settles keeps its last value after eleven evaluations.
    EXPECT_FLOAT_EQ(InPrestressDataSet::IterateShift([](float s) { return s + 1.0f; }, &evaluations), 11.0f);
    // The function adds 1 per evaluation from a start of 0, so the returned 11 also counts the
    // evaluations.
    EXPECT_EQ(evaluations, 11);
}

// ---------------------------------------------------------------- heights and covers

TEST_F(TendonHeights, CoversAndHeightsThroughTheNearFace) {
    TendonFrame frame(3, 8000.0f, 200.0f);
    InPrestressDataSet& p = OneTendon(frame);
    TendonSpanRecord& r = p.spanRecords.At(1, 1, 2);
    // Column 0 of the levels is the soffit and column 1 the top face, here 0 and 200 at each of
    // the seven points.
    for (int k = 0; k < 7; ++k) {
        r.concreteLevels[k][0] = 0.0f;
        r.concreteLevels[k][1] = 200.0f;
        r.ductOffset[k] = 10.0f;
    }
    r.profileCover[0] = 40.0f;
    r.profileCover[2] = 30.0f;
    // The last argument of 0 leaves out the band check, so the height follows from the cover
    // alone.
    p.UpdatePointHeight(1, 1, 2, 1, 0);
    p.UpdatePointHeight(1, 1, 2, 3, 0);
    // Point 1 hangs from the top face, 200 - 40 = 160, and point 3 rises from the soffit, 0 + 30.
    // The duct offset of 10 plays no part in these heights.
    EXPECT_NEAR(p.spanRecords.Get(1, 1, 2).profileHeight[0], 160.0f, 0.5f);  // from the top face
    EXPECT_NEAR(p.spanRecords.Get(1, 1, 2).profileHeight[2], 30.0f, 0.5f);   // from the bottom face
    p.CalcProfileCover(1, 1, 2, 1);
    EXPECT_NEAR(p.spanRecords.Get(1, 1, 2).profileCover[0], 40.0f, 0.5f);

    // Allowable cover and allowable height are inverse of each other.
    p.spanRecords.At(1, 1, 2).limitHeight[2] = 45.0f;
    p.CalcAllowableCover(1, 1, 2, 3);
    // The allowable cover, unlike the profile cover above, takes off the duct offset: 45 - 0 - 10
    // = 35.
    EXPECT_FLOAT_EQ(p.spanRecords.Get(1, 1, 2).allowableCover[2], 45.0f - 0.0f - 10.0f);
    // Clearing the limit first means that the 45 below can only come from the cover, 35 + 10.
    p.spanRecords.At(1, 1, 2).limitHeight[2] = 0.0f;
    p.CalcAllowableHeight(1, 1, 2, 3);
    EXPECT_FLOAT_EQ(p.spanRecords.Get(1, 1, 2).limitHeight[2], 45.0f);

    // Upside down the faces swap; straight-only tendons leave the low point.
    p.profileOrientation.At(1) = 1;
    p.CalcProfileCover(1, 1, 2, 1);
    // The height of 160 has not moved, but the cover is now measured from the soffit at 0.
    EXPECT_NEAR(p.spanRecords.Get(1, 1, 2).profileCover[0], 160.0f, 0.5f);
    p.profileOrientation.At(1) = 2;
    p.UpdatePointHeight(1, 1, 2, 3, 0);
    // Point 3 stood at 30 in the first check, so the 0 shows that the call clears it and does not
    // merely skip it.
    EXPECT_EQ(p.spanRecords.Get(1, 1, 2).profileHeight[2], 0.0f);
}

TEST_F(TendonHeights, TheBandCheckResetsALowPointBelowItsLimit) {
    TendonFrame frame(3, 8000.0f, 200.0f);
    InPrestressDataSet& p = OneTendon(frame);
    p.ductMaterial.At(1, 1).ductDepth = 20.0f;
    p.topCover.At(1, 1) = 20.0f;
    p.bottomCover.At(1, 1) = 20.0f;
    TendonSpanRecord& r = p.spanRecords.At(1, 1, 2);
    for (int k = 0; k < 7; ++k) r.concreteLevels[k][1] = 200.0f;
    r.profileCover[2] = 30.0f;
    r.limitHeight[2] = 40.0f;
    // The last argument of 1 turns the band check on, and the return value tells whether the
    // height was reset. A cover of 30 puts the low point at 30, under its limit of 40, so it is
    // lifted to 40.
    EXPECT_EQ(p.UpdatePointHeight(1, 1, 2, 3, 1), 1);
    EXPECT_NEAR(p.spanRecords.Get(1, 1, 2).profileHeight[2], 40.0f, 0.5f);
    // A height at the limit is kept.
    p.spanRecords.At(1, 1, 2).profileCover[2] = 40.0f;
    EXPECT_EQ(p.UpdatePointHeight(1, 1, 2, 3, 1), 0);
    // The tendon's own end points are never reset.
    TendonSpanRecord& first = p.spanRecords.At(1, 1, 1);
    first.profileCover[0] = 190.0f;
    first.limitHeight[0] = 160.0f;
    // Point 1 of the first span is the tendon's left end. It keeps 200 - 190 = 10 despite a limit
    // of 160, and the call reports no reset.
    EXPECT_EQ(p.UpdatePointHeight(1, 1, 1, 1, 1), 0);
    EXPECT_NEAR(p.spanRecords.Get(1, 1, 1).profileHeight[0], 10.0f, 0.5f);
    EXPECT_FLOAT_EQ(p.TransferHeightToSpan(1, 2, 123.0f), 123.0f);
}

TEST_F(TendonHeights, ShownHeightAndTheAdoptedHeightAreInverse) {
    TendonFrame frame(3, 8000.0f, 200.0f);
    InPrestressDataSet& p = OneTendon(frame);
    TendonSpanRecord& r = p.spanRecords.At(1, 1, 2);
    r.profileHeightDatum = 150.0f;
    r.shownHeight[3] = 50.0f;
    r.profileHeight[3] = 77.0f;
    p.ApplyAdoptedHeight(1, 1, 2, 4);
    // The shown height is measured down from the datum: 150 - 50 = 100. The same subtraction leads
    // back, which makes the two calls inverse.
    EXPECT_NEAR(p.spanRecords.Get(1, 1, 2).profileHeight[3], 100.0f, 0.01f);
    // The height being replaced is kept in oldProfileHeight, so it has to be stored before the new
    // one is written.
    EXPECT_EQ(p.oldProfileHeight, 77.0f);
    // Cleared so that the 50 below must be worked out again from the datum and the height of 100.
    p.spanRecords.At(1, 1, 2).shownHeight[3] = 0.0f;
    p.UpdateDisplayedHeight(1, 1, 2, 4);
    EXPECT_NEAR(p.spanRecords.Get(1, 1, 2).shownHeight[3], 50.0f, 0.01f);
}

TEST_F(TendonHeights, AdoptedDrapesSetTheHeightsOfBothShortEndSpans) {
    TendonFrame frame(3, 8000.0f, 200.0f);
    InPrestressDataSet& p = OneTendon(frame);
    p.highlightChanges = 0;
    TendonSpanRecord& first = p.spanRecords.At(1, 1, 1);
    // Case 2 marks a short end span. Its drape is measured up from the centroid level at the inner
    // support and not down from a chord between two high points.
    first.endSpanCase = 2;
    first.adoptedParabolaDrape = 60.0f;
    first.concreteLevels[3][2] = 100.0f;
    TendonSpanRecord& last = p.spanRecords.At(1, 1, 3);
    last.endSpanCase = 2;
    last.adoptedParabolaDrape = 50.0f;
    last.concreteLevels[1][3] = 100.0f;
    TendonSpanRecord& middle = p.spanRecords.At(1, 1, 2);
    middle.profileHeight[1] = 160.0f;
    middle.profileHeight[3] = 160.0f;
    middle.adoptedParabolaDrape = 120.0f;
    middle.leftStraightLength = 0.0f;
    middle.drapeEnd = 8000.0f;
    p.ApplyAdoptedDrapes(1, 1, 2);
    p.ApplyAdoptedDrapes(1, 1, 1);
    p.ApplyAdoptedDrapes(1, 1, 3);
    // The first span sets its inner point 4 from level column 2, 100 + 60 = 160. The last span
    // sets its inner point 2 from column 3, 100 + 50 = 150.
    EXPECT_NEAR(p.spanRecords.Get(1, 1, 1).profileHeight[3], 160.0f, 0.5f);
    EXPECT_NEAR(p.spanRecords.Get(1, 1, 3).profileHeight[1], 150.0f, 0.5f);
    // Between two high points of 160 the low point lies the full drape below them: 160 - 120 = 40.
    EXPECT_NEAR(p.spanRecords.Get(1, 1, 2).profileHeight[2], 40.0f, 0.5f);
}

// ---------------------------------------------------------------- tendon ends and strands

TEST_F(TendonEnds, ExtentCodeFromTheEndPositions) {
    struct Case {
        float startDistance, endDistance;
        short expected;
    };
    // Code 1 is a tendon over the full length, 2 stops short at the right, 3 starts late at the
    // left and 4 does both. At the right end 50 already counts as short and 49 does not.
    const Case cases[] = {{0, 0, 1}, {60, 0, 3}, {40, 0, 1}, {0, -50, 2}, {60, -50, 4}, {0, -49, 1}};
    TendonFrame frame(3);
    InPrestressDataSet& p = OneTendon(frame);
    for (const Case& c : cases) {
        p.leftAnchorageColumn.At(1, 1) = 1;
        p.leftAnchorageDistance.At(1, 1) = c.startDistance;
        p.rightAnchorageColumn.At(1, 1) = 4;
        p.rightAnchorageDistance.At(1, 1) = c.endDistance;
        p.UpdateTendonEnds(1, 1);
        EXPECT_EQ(p.tendonExtent.Get(1, 1), c.expected) << c.startDistance << " " << c.endDistance;
    }
    EXPECT_FLOAT_EQ(p.leftAnchoragePosition.Get(1, 1), 0.0f);
    // The last case is still in place. Its 49 is too little to change the extent code, yet the
    // stored position keeps it exactly: 23951.
    EXPECT_FLOAT_EQ(p.rightAnchoragePosition.Get(1, 1), 24000.0f - 49.0f);
}

TEST_F(TendonEnds, StrandsThatRunTheFullLength) {
    TendonFrame frame(3);
    InPrestressDataSet& p = OneTendon(frame);
    p.ductMaterial.At(1, 1).cableCount = 12;
    p.spanRecords.At(1, 1, 2).leftTerminatingStrands = 2;
    p.UpdateFullLengthStrands(1, 1);
    EXPECT_EQ(p.spanRecords.Get(1, 1, 1).fullLengthStrands, 12);
    // Two strands from the left stop in span 2, so that span and the one after it have 12 - 2 =
    // 10. The span where a strand stops no longer counts it.
    EXPECT_EQ(p.spanRecords.Get(1, 1, 2).fullLengthStrands, 10);
    EXPECT_EQ(p.spanRecords.Get(1, 1, 3).fullLengthStrands, 10);
    // Span 4 lies beyond the tendon's last span and gets 0, not the strand count.
    EXPECT_EQ(p.spanRecords.Get(1, 1, 4).fullLengthStrands, 0);

    p.spanRecords.At(1, 1, 2).leftTerminatingStrands = 0;
    p.spanRecords.At(1, 1, 2).rightTerminatingStrands = 3;
    p.leftAnchorageType.At(1, 1) = 1;
    p.UpdateFullLengthStrands(1, 1);
    // Strands that stop from the right work the other way: spans 1 and 2 lose three, and span 3
    // keeps 12.
    EXPECT_EQ(p.spanRecords.Get(1, 1, 1).fullLengthStrands, 9);
    EXPECT_EQ(p.spanRecords.Get(1, 1, 2).fullLengthStrands, 9);
    EXPECT_EQ(p.spanRecords.Get(1, 1, 3).fullLengthStrands, 12);
}

TEST_F(TendonEnds, AFirstSpanCoveredHalfIsShort) {
    TendonFrame frame(3);
    InPrestressDataSet& p = OneTendon(frame);
    p.leftAnchoragePosition.At(1, 1) = 4000.0f;
    p.tendonExtent.At(1, 1) = 3;
    // The tendon starts at 4000 and covers half of the 8000 span, which makes it a short span,
    // state 2. A start at 1000 leaves most of the span covered and gives state 1.
    EXPECT_EQ(p.GetFirstSpanTendonState(1, 1), 2);
    p.profileOrientation.At(1) = 2;
    // A straight-only tendon does not take the short state, even with the same half-covered span.
    EXPECT_EQ(p.GetFirstSpanTendonState(1, 1), 1);
    p.profileOrientation.At(1) = 0;
    p.leftAnchoragePosition.At(1, 1) = 1000.0f;
    EXPECT_EQ(p.GetFirstSpanTendonState(1, 1), 1);
    p.tendonExtent.At(1, 1) = 1;
    // The extent code decides first: with 1 the span counts as fully covered, although the
    // position still says 1000.
    EXPECT_EQ(p.GetFirstSpanTendonState(1, 1), 0);
}

// ---------------------------------------------------------------- drape locations

TEST_F(TendonDrapeLocations, PointLoadLocationsAtTheMiddleAndTheThirds) {
    TendonFrame frame(3);
    InPrestressDataSet& p = OneTendon(frame);
    TendonSpanRecord& r = p.spanRecords.At(1, 1, 2);
    r.leftStraightLength = 1000.0f;
    r.drapeEnd = 7000.0f;
    r.profileType = 6;
    p.SetPointLoadLocations(1, 1, 2);
    // The thirds are those of the drape and not of the span: 1000 + 6000 / 3 = 3000 and 1000 + 2 x
    // 6000 / 3 = 5000.
    EXPECT_FLOAT_EQ(p.spanRecords.Get(1, 1, 2).leftPointLoadLocation, 3000.0f);
    EXPECT_FLOAT_EQ(p.spanRecords.Get(1, 1, 2).rightPointLoadLocation, 5000.0f);
    p.spanRecords.At(1, 1, 2).profileType = 5;
    p.SetPointLoadLocations(1, 1, 2);
    EXPECT_FLOAT_EQ(p.spanRecords.Get(1, 1, 2).leftPointLoadLocation, 4000.0f);
    // With a single point load the right location must go back to 0, or the 5000 of the type
    // before would remain.
    EXPECT_FLOAT_EQ(p.spanRecords.Get(1, 1, 2).rightPointLoadLocation, 0.0f);
}

TEST_F(TendonDrapeLocations, WithoutDropPanelsOrTransverseBeamsTheDrapeRunsTheSpan) {
    TendonFrame frame(3, 8000.0f, 200.0f, 2);
    InPrestressDataSet& p = OneTendon(frame);
    float start = 0.0f, end = 0.0f;
    p.CalcDropPanelDrapeLimits(2, 2, 2, 3, &start, &end);
    // The limits are distances from the start of the span, so 0 and 8000 mean that nothing
    // shortens the drape.
    EXPECT_EQ(start, 0.0f);
    EXPECT_EQ(end, 8000.0f);
    p.CalcTransverseBeamDrapeLimits(2, 2, 3, &start, &end);
    EXPECT_EQ(start, 0.0f);
    EXPECT_EQ(end, 8000.0f);
}

TEST_F(TendonDrapeLocations, TransverseBeamFacesByDepthAndStiffness) {
    TendonFrame frame(3, 8000.0f, 200.0f);
    InPrestressDataSet& p = OneTendon(frame);
    InTransBeamsDataSet* trans = frame.sets->GetTransBeamsDataSet();
    ASSERT_NE(trans, nullptr);
    // Supports 2 and 3: beams 400 deep (H/d = 2), 8000 wide on each side
    // (L/w = 1): the ratio 2 is below the 2.2 of an interior span.
    for (int s : {2, 3}) {
        trans->transverseType.At(s) = 2;
        trans->transverseDepth.At(s) = 400.0f;
        trans->transverseSideTop.At(s, 1) = 8000.0f;
        trans->transverseSideTop.At(s, 2) = 8000.0f;
    }
    // Starts from values that no result can have, so the 0 below must have been written by the
    // call.
    float start = -1.0f, end = -1.0f;
    p.CalcTransverseBeamDrapeLimits(2, 2, 3, &start, &end);
    EXPECT_EQ(start, 0.0f);
    EXPECT_EQ(end, 8000.0f);
    // Narrower beams are stiff enough: the drape runs between their faces.
    for (int s : {2, 3}) {
        trans->transverseSideTop.At(s, 1) = 300.0f;
        trans->transverseSideTop.At(s, 2) = 300.0f;
    }
    p.CalcTransverseBeamDrapeLimits(2, 2, 3, &start, &end);
    // At a width of 300 the product is 2 x 8000 / 300 = 53, far above 2.2. The drape then starts
    // 300 into the span and ends at 8000 - 300 = 7700.
    EXPECT_EQ(start, 300.0f);
    EXPECT_EQ(end, 7700.0f);
    // A beam only 1.1 times as deep as the slab never limits the drape.
    for (int s : {2, 3}) trans->transverseDepth.At(s) = 220.0f;
    // The width is still 300, so the stiffness ratio, 1.1 x 8000 / 300 = 29, would pass. The depth
    // condition alone rules the beam out.
    p.CalcTransverseBeamDrapeLimits(2, 2, 3, &start, &end);
    EXPECT_EQ(start, 0.0f);
    EXPECT_EQ(end, 8000.0f);
}

// ---------------------------------------------------------------- rows, choices, setters

TEST_F(TendonRows, ProfileTypeChoicesByOrientation) {
    // rfind with position 0 tests the beginning of the string only. Each choice is a profile type,
    // a tab, a bitmap reference and a line end, and the order of the lines matters.
    EXPECT_EQ(InPrestressDataSet::BuildProfileTypeChoices(0).rfind("0\t#BMP(492)\n1\t#BMP(495)\n", 0), 0u);
    EXPECT_NE(InPrestressDataSet::BuildProfileTypeChoices(1).find("6\t#BMP(512)\n"), std::string::npos);
    // Orientations 2 and 3 offer the straight type 4 alone, each with its own bitmap; an
    // orientation past them gives an empty list.
    EXPECT_EQ(InPrestressDataSet::BuildProfileTypeChoices(2), "4\t#BMP(506)\n");
    EXPECT_EQ(InPrestressDataSet::BuildProfileTypeChoices(3), "4\t#BMP(510)\n");
    EXPECT_EQ(InPrestressDataSet::BuildProfileTypeChoices(4), "");
    TendonFrame frame(3);
    InPrestressDataSet& p = OneTendon(frame);
    EXPECT_EQ(p.UpdateProfileTypeChoices(0, 1), 0);
    EXPECT_EQ(p.UpdateProfileTypeChoices(-1, 0), 0);
    EXPECT_EQ(p.UpdateProfileTypeChoices(0, 0), 1);
}

TEST_F(TendonRows, PointSettersAndTheWalkOverThePoints) {
    TendonFrame frame(3);
    InPrestressDataSet& p = OneTendon(frame);
    p.highlightChanges = 0;
    p.SetPointAllowables(1, 1, 2, 4, 150.0f, 40.0f);
    p.spanRecords.At(1, 1, 2).ductOffset[3] = 10.0f;
    // Called again because the stored cover depends on the duct offset at the time of the call: 40
    // - 10 = 30. Changing the offset alone does not update it.
    p.SetPointAllowables(1, 1, 2, 4, 150.0f, 40.0f);
    EXPECT_EQ(p.spanRecords.Get(1, 1, 2).limitHeight[3], 150.0f);
    EXPECT_EQ(p.spanRecords.Get(1, 1, 2).allowableCover[3], 30.0f);
    float h = 0.0f, c = 0.0f;
    p.GetPointAllowableValues(1, 1, 2, 4, &h, &c);
    EXPECT_EQ(h, 150.0f);
    // The getter adds the offset back, so a caller sees the 40 it passed in and not the stored 30.
    EXPECT_EQ(c, 40.0f);

    short span = 3;
    // Point 5 is the last of a span, so the walk goes on at point 1 of the next and raises span
    // through the pointer.
    EXPECT_EQ(p.GetNextProfilePoint(1, 1, &span, 5), 1);
    EXPECT_EQ(span, 4);
    span = 2;
    p.spanRecords.At(1, 1, 2).profileType = 6;
    // With two point loads the walk runs 2, 6, 7, 4. The low point 3 is left out, and the numbers
    // do not rise along the span.
    EXPECT_EQ(p.GetPreviousProfilePoint(1, 1, &span, 4), 7);
    EXPECT_EQ(p.GetNextProfilePoint(1, 1, &span, 2), 6);
    EXPECT_EQ(p.GetNextProfilePoint(1, 1, &span, 6), 7);
}

TEST_F(TendonRows, KindCodeOfATendonInADesignSection) {
    TendonFrame frame(3);
    InPrestressDataSet& p = OneTendon(frame);
    InGeneralDataSet* general = frame.sets->GetGeneralDataSet();
    general->bonded = 'N';
    p.prestressType.At(1) = 2;
    EXPECT_EQ(p.GetTendonKindCode(1), 6);
    general->bonded = 'Y';
    EXPECT_EQ(p.GetTendonKindCode(1), 5);
    p.prestressType.At(1) = 1;
    EXPECT_EQ(p.GetTendonKindCode(1), 4);
    p.externalTendon.At(1) = 'Y';
    // An external tendon takes the code 6 of an unbonded one, although the general data still says
    // bonded.
    EXPECT_EQ(p.GetTendonKindCode(1), 6);
}

TEST_F(TendonHeights, SectionLevelsAtTheProfilePointsOfAFlatSlab) {
    modeltest::Frame f(3, 8000.0f, 200.0f);
    // The section levels are read from the frame model, so it is built before they are asked for.
    f.Rebuild();
    // Works on the data sets that f owns, so f has to outlive this object.
    TendonFrame frame(f.sets.get());
    InPrestressDataSet& p = OneTendon(frame);
    TendonSpanRecord& r = p.spanRecords.At(1, 1, 2);
    r.profileType = 0;
    // Places the five points at 0, 1000, 4000, 7000 and 8000. On a flat slab the levels must come
    // out the same at each.
    r.leftStraightLength = 1000.0f;
    r.lowPointLocation = 4000.0f;
    r.drapeEnd = 7000.0f;
    r.rightAnchorageInSpan = 8000.0f;
    p.UpdateSpanSectionLevels(1, 1, 2);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(p.spanRecords.Get(1, 1, 2).concreteLevels[k][0], 0.0f, 0.01f) << "point " << k + 1;
        EXPECT_NEAR(p.spanRecords.Get(1, 1, 2).concreteLevels[k][1], 200.0f, 0.01f) << "point " << k + 1;
        // The drape of an end span is measured from the centroid.
        EXPECT_NEAR(p.spanRecords.Get(1, 1, 2).concreteLevels[k][2], 100.0f, 0.01f) << "point " << k + 1;
        EXPECT_NEAR(p.spanRecords.Get(1, 1, 2).concreteLevels[k][3], 100.0f, 0.01f) << "point " << k + 1;
    }
    // A straight span leaves the low point as it was.
    p.spanRecords.At(1, 1, 2).profileType = 4;
    // An impossible level as a marker: it survives only if the update passes over point 3.
    p.spanRecords.At(1, 1, 2).concreteLevels[2][1] = -7.0f;
    p.UpdateSpanSectionLevels(1, 1, 2);
    EXPECT_EQ(p.spanRecords.Get(1, 1, 2).concreteLevels[2][1], -7.0f);
}

TEST_F(TendonFaceGradient, NoDrapeOrNoStepGivesNoGradient) {
    TendonFrame frame(3);
    InPrestressDataSet& p = OneTendon(frame);
    TendonSpanRecord& r = p.spanRecords.At(1, 1, 2);
    r.leftStraightLength = 4000.0f;
    r.drapeEnd = 4000.0f;
    // Start and end of the drape coincide, so there is no length to divide a level difference by,
    // and the gradient is 0.
    EXPECT_EQ(p.CalcSoffitGradientUnderDrape(1, 1, 2), 0.0f);
    r.drapeEnd = 8000.0f;
    r.leftStraightLength = 0.0f;
    // Now the drape has a length, but the slab has no step, so the 0 comes from equal levels at
    // both ends and not from the missing length.
    EXPECT_EQ(p.CalcSoffitGradientUnderDrape(1, 1, 2), 0.0f);
    EXPECT_EQ(p.CalcTopFaceGradientUnderDrape(1, 1, 2), 0.0f);
}

}  // namespace
