// The capacity reduction factor of the points of a column interaction
// curve and the nominal axial force of a design axial force, by design
// code, on a curve given point by point.
#include <gtest/gtest.h>

#include <cmath>

#include "design/column/OutColumn.h"

namespace column_phi_test {

// A four-point curve of design rotation 0: 1 squash 5000 kN, 2 balanced
// 2000 kN, 3 pure moment (0 kN, 200 kNm), 4 pure tension -1000 kN. Point
// 5 is a point past the pure-moment point.
struct Curve {
    OutColumn column{nullptr};
    Curve(int code, float phiC, float phiT) {
        column.designPoints = {ColumnRotation{}};
        column.SyncWithDesignPoints();
        column.designCode = static_cast<short>(code);
        column.phiCompression = phiC;
        column.phiTension = phiT;
        auto& pts = column.interactionPoints;
        pts.At(0, 0, 1, 1).axial = 5000.0f;
        pts.At(0, 0, 1, 2).axial = 2000.0f;
        pts.At(0, 0, 1, 3).axial = 0.0f;
        pts.At(0, 0, 1, 3).moment = 200.0f;
        pts.At(0, 0, 1, 4).axial = -1000.0f;
        InteractionCurveInfo& k = column.curveInfo.At(0, 0, 1);
        k.PureMoment() = 3;
        k.Balanced() = 2;
        k.Last() = 4;
    }
    // phi of a point at index i with axial force n and tension steel strain et.
    float Phi(short i, float n, float et = 0.0f) {
        InteractionPoint& pt = column.interactionPoints.At(0, 0, 1, i);
        pt.axial = n;
        pt.tensionSteelStrain = et;
        return column.SetPointReductionFactor(0, 0, 1, i).phi;
    }
};

// ACI 318-14 Table 21.2.2, tied column, phiC 0.65, phiT 0.90: compression
// controlled down to a tension strain of 0.002, tension controlled from
// 0.005, linear between: at 0.0030, 0.65 + 0.25 x 0.001 / 0.003 = 0.7333.
// A point in tension is tension controlled whatever its strain.
TEST(ColumnReductionFactor, AciByTensionSteelStrain) {
    struct Row {
        float n, et, phi;
    } rows[] = {
        {1000.0f, -0.0015f, 0.65f},  {1000.0f, -0.0030f, 0.73333f}, {1000.0f, -0.0035f, 0.775f},
        {1000.0f, -0.0060f, 0.90f},  {-200.0f, -0.0010f, 0.90f},    {1000.0f, -0.0020f, 0.65f},
    };
    for (const Row& r : rows) {
        Curve c(1, 0.65f, 0.9f);
        EXPECT_NEAR(c.Phi(2, r.n, r.et), r.phi, 1e-5) << r.et << " " << r.n;
    }
}

// AS 3600-2009 Table 2.2.2, phiC 0.6, phiT 0.8: phi0 = 1.19 - 13 ku / 12
// within 0.6 to 0.8: ku 0.3 gives 0.865 (held to 0.8), 0.5 gives 0.64833,
// 0.6 gives 0.54 (raised to 0.6). phi = 0.6 + (phi0 - 0.6)(1 - N / Nb):
// phi0 at N = 0 and 0.6 + (phi0 - 0.6) / 2 at N = Nb / 2 (1000 kN). In
// tension, from phi0 to phiT at the last point: at -500 kN the mean.
TEST(ColumnReductionFactor, As3600_2009ByNeutralAxisParameter) {
    struct Row {
        float ku, atZero, atHalfNb, atHalfTension;
    } rows[] = {
        {0.3f, 0.8f, 0.7f, 0.8f},
        {0.5f, 0.648333f, 0.624167f, 0.724167f},
        {0.6f, 0.6f, 0.6f, 0.7f},
    };
    for (int code : {9, 11, 13}) {
        for (const Row& r : rows) {
            Curve c(code, 0.6f, 0.8f);
            c.column.pointKu = r.ku;
            EXPECT_NEAR(c.Phi(5, 0.0f), r.atZero, 1e-5) << code << " ku " << r.ku;
            EXPECT_NEAR(c.Phi(5, 1000.0f), r.atHalfNb, 1e-5) << code << " ku " << r.ku;
            EXPECT_NEAR(c.Phi(5, -500.0f), r.atHalfTension, 1e-5) << code << " ku " << r.ku;
            EXPECT_NEAR(c.Phi(5, 2500.0f), 0.6f, 1e-6) << "above Nb";
        }
    }
}

// AS 3600-2001 Table 2.3, phiC 0.6, phiT 0.8. With phiOption phi0 is 0.8:
// 0.7 at Nb / 2, 0.8 at N = 0. Without it phi0 = M* x 0.8 / Mpm within 0.6
// to 0.8: M* 175 kNm over 200 kNm gives 0.7 (0.65 at Nb / 2), M* 100 kNm
// gives 0.4, raised to 0.6. At or above Nb: 0.6.
TEST(ColumnReductionFactor, As3600WithAndWithoutTheFixedBranch) {
    // Points up to the pure-moment point (index 1, which no rule reads) and past it (index 5).
    struct Row {
        float option, designMomentKnm, n;
        short i;
        float phi;
    } rows[] = {
        {1.0f, 0.0f, 1000.0f, 1, 0.7f},   {1.0f, 0.0f, 0.0f, 1, 0.8f},      {1.0f, 0.0f, 2000.0f, 1, 0.6f},
        {0.0f, 175.0f, 1000.0f, 1, 0.65f}, {0.0f, 175.0f, 0.0f, 1, 0.7f},   {0.0f, 100.0f, 1000.0f, 1, 0.6f},
        {0.0f, 400.0f, 1000.0f, 1, 0.7f},  // 1.6 held to 0.8
        {1.0f, 0.0f, -500.0f, 5, 0.8f},    // tension side: phi0 to phiT, both 0.8
        {0.0f, 175.0f, -500.0f, 5, 0.75f}, // 0.7 + 0.5 x (0.8 - 0.7)
    };
    for (const Row& r : rows) {
        Curve c(0, 0.6f, 0.8f);
        c.column.phiOption = r.option;
        c.column.designMomentMagnitude = r.designMomentKnm * 1.0e6f;
        EXPECT_NEAR(c.Phi(r.i, r.n), r.phi, 1e-5) << r.option << " " << r.designMomentKnm << " " << r.n;
    }
}

// The codes that factor the materials take phiT; the final clamp puts the
// compression limit first and the tension limit last.
TEST(ColumnReductionFactor, MaterialFactorCodesAndTheClamp) {
    for (int code : {2, 3, 5, 6, 7, 8, 10, 14}) {
        Curve c(code, 0.6f, 0.85f);
        EXPECT_FLOAT_EQ(c.Phi(2, 3000.0f), 0.85f) << code;
    }
    Curve c(2, 0.9f, 0.8f);
    EXPECT_FLOAT_EQ(c.Phi(2, 3000.0f), 0.8f);
    Curve none(12, 0.6f, 0.8f);
    EXPECT_FLOAT_EQ(none.Phi(2, 3000.0f), 0.6f);  // no rule: the clamp alone
}

// The nominal force Nu whose design value phi(Nu) Nu is N*, with Nb 2000,
// Nlast -1000, Mpm 200. The roots are checked by putting them back.
TEST(ColumnReductionFactor, NominalAxialForceRoots) {
    struct Row {
        int code;
        float option, nStar, nu;
        const char* why;
    } rows[] = {
        {9, 0.0f, 1200.0f, 2000.0f, "0.6 Nb: N* / 0.6"},
        {9, 0.0f, 1500.0f, 2500.0f, "above 0.6 Nb"},
        // (0.8 - 0.2 Nu / 2000) Nu = 600: Nu = (0.8 - sqrt(0.64 - 0.24)) /
        // 0.0002 = 837.72; phi 0.71623 x 837.72 = 600.
        {9, 1.0f, 600.0f, 837.72f, "fixed branch"},
        {0, 1.0f, 0.0f, 0.0f, "no force"},
        {11, 1.0f, -400.0f, -500.0f, "tension, F 0.8: N* / 0.8"},
        // F 0.6: phi constant 0.6 on the compression side, Nu = N* / 0.6.
        {13, 2.0f, 600.0f, 1000.0f, "F 0.6 compression"},
        // (0.6 + 0.2 Nu / -1000) Nu = -400: Nu = -1000 (-0.6 + sqrt(0.36 +
        // 0.32)) / 0.4 = -561.55; phi 0.71231 x -561.55 = -400.
        {9, 2.0f, -400.0f, -561.55f, "F 0.6 tension"},
        {1, 0.0f, 1400.0f, 2000.0f, "ACI 0.7 Nb: N* / 0.7"},
        // (0.9 Nb + sqrt(0.81 Nb^2 - 0.8 Nb N*)) / 2 Nb at 700: phi 0.814006,
        // Nu 859.95 (phi = 0.9 - 0.2 Nu / Nb there).
        {1, 0.0f, 700.0f, 859.95f, "ACI between"},
        {4, 0.0f, 0.0f, 0.0f, "AS1480 no force"},
        {1, 0.0f, -90.0f, -100.0f, "ACI tension: N* / 0.9"},
        {2, 0.0f, 700.0f, 700.0f, "Eurocode 2: N*"},
    };
    for (const Row& r : rows) {
        Curve c(r.code, 0.6f, 0.8f);
        c.column.phiOption = r.option;
        EXPECT_NEAR(c.column.NominalAxialForce(r.nStar, 2000.0f, -1000.0f, 200.0f), r.nu, 0.02) << r.why;
    }
}

// Point 0 at the design axial force: the applied N* turned into Nu (AS
// 3600-2009, N* 1500 kN, Nb 2000: Nu 2500 kN) and the curve's point
// there, between points 1 (5000 kN, 0 kNm) and 2 (2000 kN, 300 kNm):
// M = 300 x 2500 / 3000 = 250 kNm; phi 0.6 above Nb.
TEST(ColumnReductionFactor, PointAtTheDesignAxialForce) {
    Curve c(9, 0.6f, 0.8f);
    c.column.interactionPoints.At(0, 0, 1, 2).moment = 300.0f;
    c.column.axialLoad = 1500.0f;
    const InteractionPoint& p0 = c.column.CalcCapacityReductionFactor(0, 0, 1);
    EXPECT_NEAR(c.column.axialLoad, 2500.0e3f, 1.0f);  // stored in N
    EXPECT_NEAR(p0.axial, 2500.0f, 0.01f);
    EXPECT_NEAR(p0.moment, 250.0f, 0.01f);
    EXPECT_FLOAT_EQ(p0.phi, 0.6f);
}

TEST(ColumnModes, TheModeIndexWrapsAndOneAdvanceEndsInNine) {
    OutColumn c(nullptr);
    c.modeIndex = 13;
    EXPECT_EQ(c.SetModeIndex(0), 8);
    c.modeIndex = 7;
    EXPECT_EQ(c.SetModeIndex(0), 12);
    c.AdvanceMode(0, 0, 0);
    EXPECT_EQ(c.modeIndex, 9);
    c.MarkTendonLayers();
    EXPECT_EQ(c.tendonMark, 'N');
}

}  // namespace column_phi_test
