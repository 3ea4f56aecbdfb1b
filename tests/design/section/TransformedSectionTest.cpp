// The uncracked transformed section and the layer stresses under the
// prestress alone.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "tests/design/section/SectionTestSupport.h"

namespace transformed_section_test {

using namespace sectiontest;

constexpr double kPi = 3.14159265358979323846;

// A slab b 1000, D 200, 1000 mm2 at 160, m = 200 000 / 30 000 = 6.667:
// A = 200 000 + 1000 x 5.667, centroid 101.65, I = 6.865e8 mm4.
TEST(TransformedSection, ReinforcedSlab) {
    EngineSection s;
    s.sectionDepth = 200.0f;
    s.ecEffective = 30000.0f;
    s.ecInitial = 36000.0f;
    AddTrapezium(s, 0, 200, 1000, 1000);
    AddLayer(s, 160.0f, 1000.0f);
    s.PrepareWorkingSection();
    s.stressBlockDepth = 200.0f;
    s.CalcTransformedProperties(0);
    EXPECT_NEAR(s.transformedArea, 205667.0, 1.0);
    EXPECT_NEAR(s.transformedCentroidDepth, 101.65, 0.01);
    EXPECT_NEAR(s.transformedInertia, 6.865e8, 0.001e8);
    EXPECT_NEAR(s.transformedCompressionModulus, s.transformedInertia / s.transformedCentroidDepth, 1.0);
    EXPECT_NEAR(s.transformedTensionModulus, s.transformedInertia / (200.0 - s.transformedCentroidDepth), 1.0);
    EXPECT_NEAR(s.steelTensileCapacity, 500.0 * 1000.0, 1e-3);
    // The initial modulus gives the smaller ratio.
    s.CalcTransformedProperties(1);
    EXPECT_NEAR(s.transformedArea, 200000.0 + 1000.0 * (200000.0 / 36000.0 - 1.0), 1.0);
}

TEST(TransformedSection, WithoutLayersTheConcreteAlone) {
    EngineSection s;
    s.sectionDepth = 400.0f;
    s.ecEffective = 30000.0f;
    AddTrapezium(s, 0, 400, 300, 300);
    s.PrepareWorkingSection();
    s.stressBlockDepth = 400.0f;
    s.CalcTransformedProperties(0);
    EXPECT_NEAR(s.transformedArea, 120000.0, 1e-3);
    EXPECT_NEAR(s.transformedCentroidDepth, 200.0, 1e-4);
    EXPECT_NEAR(s.transformedInertia, 300.0 * 400.0 * 400.0 * 400.0 / 12.0, 1e3);
    // Nothing prestresses it: no face strain.
    s.CalcPrestressLayerStresses(0.0f, 0, 0.0f);
    EXPECT_EQ(s.topStrain, 0.0);
}

TEST(TransformedSection, NoConcreteGivesTheMidDepthAndNoInertia) {
    EngineSection s;
    s.sectionDepth = 400.0f;
    s.ecEffective = 30000.0f;
    s.PrepareWorkingSection();
    s.stressBlockDepth = 400.0f;
    s.CalcTransformedProperties(0);
    EXPECT_EQ(s.transformedArea, 0.0f);
    EXPECT_EQ(s.transformedCentroidDepth, 200.0f);
    EXPECT_EQ(s.transformedInertia, 0.0f);
    EXPECT_EQ(s.transformedCompressionModulus, 0.0f);
    EXPECT_EQ(s.transformedTensionModulus, 0.0f);
}

// A circular duct of 80 is a square of side 80 sqrt(pi / 4); a duct
// wholly outside the depth removes nothing. A duct that carries no load
// adds no steel either; every other tendon is steel at its modular ratio.
TEST(TransformedSection, OpenDuctsAreRemovedAsTheirEquivalentSquare) {
    const double hole = 80.0 * 80.0 * kPi / 4.0, steel = 300.0 * (195000.0 / 30000.0 - 1.0);
    struct Case {
        const char* what;
        int kind;
        char grouted, external;
        int designCase;
        float centre;
        double areaChange, capacity;
    };
    const Case cases[] = {
        {"bonded, not grouted, at transfer", kBondedTendonLayer, 'N', 'N', 2, 300.0f, -2.0 * hole, 0.0},
        {"the same with mean strengths", kBondedTendonLayer, 'N', 'N', 17, 300.0f, -2.0 * hole, 0.0},
        {"unbonded inside", kUnbondedTendonLayer, 'N', 'N', 9, 300.0f, -2.0 * hole, 0.0},
        {"grouted at transfer", kBondedTendonLayer, 'Y', 'N', 2, 300.0f, steel, 1640.0 * 300.0},
        {"bonded in service", kBondedTendonLayer, 'N', 'N', 9, 300.0f, steel, 1640.0 * 300.0},
        {"external", kUnbondedTendonLayer, 'N', 'Y', 9, 300.0f, steel, 1640.0 * 300.0},
        {"duct below the section", kUnbondedTendonLayer, 'N', 'N', 9, 700.0f, 0.0, 0.0},
        {"duct above the face", kUnbondedTendonLayer, 'N', 'N', 9, -100.0f, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        EngineSection s;
        s.designCase = c.designCase;
        s.sectionDepth = 500.0f;
        s.ecEffective = 30000.0f;
        AddTrapezium(s, 0, 500, 400, 400);
        SectionLayer& t = AddLayer(s, c.centre, 300.0f, 1640.0f, 195000.0f, c.kind);
        t.ductHoleWidth = t.ductHoleDepth = 80.0f;
        t.ductCentreDepth = c.centre;
        t.barCount = 2.0f;
        t.groutedAtTransfer = c.grouted;
        t.externalTendon = c.external;
        s.PrepareWorkingSection();
        s.stressBlockDepth = 500.0f;
        s.CalcTransformedProperties(0);
        EXPECT_NEAR(s.transformedArea, 200000.0 + c.areaChange, 0.5) << c.what;
        EXPECT_NEAR(s.steelTensileCapacity, c.capacity, 1e-2) << c.what;
    }
}

// The transformed section with its concrete ending at a cracked depth: a
// bar below that depth sits in no concrete and counts n As, a bar above it
// (n - 1) As (the cracked transformed section of AS 3600:2018 cl. 8.5.3.1,
// ACI 318-05 cl. 9.5.2.3), each bar as its area at its depth: Icr holds no
// bar's second moment about its own centre. A rectangle 400 x 600, Ec
// 30 100, n = 200 000 / 30 100 = 6.6445, tension bars 4 of 658 mm2 (db =
// 28.94, pi db^4 / 64 = 34 455 mm4 each) at 564, compression bars 2 of 200
// mm2 (db 15.96, 3 183 mm4 each) at 40, by hand:
//  - concrete to kd = 182.62, the root of 200 kd^2 + n As kd - n As 564 = 0
//    (n As = 17 488): A = 400 x 182.62 + 17 488 = 90 535; the first moment
//    400 x 182.62^2 / 2 + 17 488 x 564 = 16.533e6, centroid 182.62 = kd;
//    I = 400 x 182.62^3 / 3 + 17 488 x 381.38^2 = 0.812e9 + 2.544e9 =
//    3.356e9 (with (n - 1) As for the bars, 2.96e9; with the bars' own
//    second moments n x 4 x 34 455 = 0.92e6 more, 0.03 %);
//  - concrete to 200 and 400 mm2 more at 40: A = 80 000 + 5.6445 x 400 +
//    17 488 = 99 746; first 8.000e6 + 2258 x 40 + 17 488 x 564 = 17.954e6,
//    centroid 179.99; about the top 400 x 200^3 / 3 + 2258 x 40^2 + 17 488 x
//    564^2 = 6.6333e9, I = 6.6333e9 - 179.99^2 x 99 746 = 3.402e9;
//  - the full depth, both at (n - 1) As, the uncracked section: A = 240 000
//    + 5.6445 x 3032 = 257 114; first 72.0e6 + 5.6445 x (400 x 40 + 2632 x
//    564) = 80.469e6, centroid 312.97; about the top 400 x 600^3 / 3 +
//    5.6445 x (400 x 40^2 + 2632 x 564^2) = 33.529e9, I = 33.529e9 -
//    312.97^2 x 257 114 = 8.345e9, and the bars' own n (4 x 34 455 + 2 x
//    3 183) = 0.96e6 (the uncracked section keeps them).
TEST(TransformedSection, BarsBelowTheCrackedDepthCountNAs) {
    const double n = 200000.0 / 30100.0, nAs = n * 2632.0, asc = (n - 1.0) * 400.0;
    const double kd = (-nAs + std::sqrt(nAs * nAs + 2.0 * 400.0 * nAs * 564.0)) / 400.0;
    const double tensionBar = kPi * std::pow(std::sqrt(4.0 * 658.0 / kPi), 4) / 64.0;
    const double compressionBar = kPi * std::pow(std::sqrt(4.0 * 200.0 / kPi), 4) / 64.0;
    const double at200 = 80000.0 + asc + nAs, first200 = 8.0e6 + asc * 40.0 + nAs * 564.0;
    const double full = 240000.0 + (n - 1.0) * 3032.0;
    const double firstFull = 72.0e6 + (n - 1.0) * (400.0 * 40.0 + 2632.0 * 564.0);
    struct Case {
        const char* what;
        double concreteTo, compressionBars, area, centroid, inertia;
    };
    const Case cases[] = {
        {"at kd, tension bars alone", kd, 0.0, 400.0 * kd + nAs, kd,
         400.0 * kd * kd * kd / 3.0 + nAs * (564.0 - kd) * (564.0 - kd)},
        {"at 200, bars both sides", 200.0, 400.0, at200, first200 / at200,
         400.0 * 200.0 * 200.0 * 200.0 / 3.0 + asc * 40.0 * 40.0 + nAs * 564.0 * 564.0 -
             first200 * first200 / at200},
        {"the full depth, uncracked", 600.0, 400.0, full, firstFull / full,
         400.0 * 600.0 * 600.0 * 600.0 / 3.0 + (n - 1.0) * (400.0 * 40.0 * 40.0 + 2632.0 * 564.0 * 564.0) -
             firstFull * firstFull / full + n * (4.0 * tensionBar + 2.0 * compressionBar)},
    };
    for (const Case& c : cases) {
        EngineSection s;
        s.sectionDepth = 600.0f;
        s.ecEffective = 30100.0f;
        AddTrapezium(s, 0, 600, 400, 400);
        SectionLayer& t = AddLayer(s, 564.0f, 2632.0f);
        t.barCount = 4.0f;
        t.barInertia = static_cast<float>(tensionBar);
        if (c.compressionBars > 0.0) {
            SectionLayer& b = AddLayer(s, 40.0f, static_cast<float>(c.compressionBars));
            b.barCount = 2.0f;
            b.barInertia = static_cast<float>(compressionBar);
        }
        s.PrepareWorkingSection();
        s.stressBlockDepth = static_cast<float>(c.concreteTo);
        s.CalcTransformedProperties(0);
        EXPECT_NEAR(s.transformedArea, c.area, 2e-6 * c.area) << c.what;
        EXPECT_NEAR(s.transformedCentroidDepth, c.centroid, 2e-6 * c.centroid) << c.what;
        EXPECT_NEAR(s.transformedInertia, c.inertia, 2e-6 * c.inertia) << c.what;
    }
    EXPECT_NEAR(400.0 * kd * kd * kd / 3.0 + nAs * (564.0 - kd) * (564.0 - kd), 3.356e9, 0.0005e9);
    EXPECT_NEAR(first200 / at200, 179.99, 0.01);
    EXPECT_NEAR(firstFull / full, 312.97, 0.01);
    EXPECT_NEAR(tensionBar, 34455.0, 1.0);
}

// An open duct below the cracked depth sits in no concrete and removes
// none; above it, its equivalent square (80 sqrt(pi / 4) a side, two
// ducts) comes out of the concrete: 400 x 250 - 2 x 5027 = 89 947.
TEST(TransformedSection, AnOpenDuctBelowTheCrackedDepthRemovesNothing) {
    const double hole = 80.0 * 80.0 * kPi / 4.0;
    for (const auto& [centre, area] : {std::pair<float, double>{450.0f, 100000.0}, {150.0f, 100000.0 - 2.0 * hole}}) {
        EngineSection s;
        s.designCase = 9;
        s.sectionDepth = 500.0f;
        s.ecEffective = 30000.0f;
        AddTrapezium(s, 0, 500, 400, 400);
        SectionLayer& t = AddLayer(s, centre, 300.0f, 1640.0f, 195000.0f, kUnbondedTendonLayer);
        t.ductHoleWidth = t.ductHoleDepth = 80.0f;
        t.ductCentreDepth = centre;
        t.barCount = 2.0f;
        t.externalTendon = 'N';
        s.PrepareWorkingSection();
        s.stressBlockDepth = 250.0f;
        s.CalcTransformedProperties(0);
        EXPECT_NEAR(s.transformedArea, area, 0.5) << centre;
    }
}

// A rectangle 300 x 600 with its centroid at mid-depth, Ec 30 000, and a
// tendon of 1000 mm2 at the depth with the service and transfer forces;
// the moment sagging.
SectionLayer& PrestressedRectangle(EngineSection& s, int designCase, int kind, float depth, float service,
                                   float transfer = 0.0f) {
    s.designCase = designCase;
    s.sectionDepth = 600.0f;
    s.grossCentroidDepth = 300.0f;
    s.ecEffective = 30000.0f;
    s.ecInitial = 30000.0f;
    s.designMoment = 1.0f;
    AddTrapezium(s, 0, 600, 300, 300);
    SectionLayer& t = AddLayer(s, depth, 1000.0f, 1640.0f, 195000.0f, kind);
    t.serviceForce = service;
    t.transferForce = transfer;
    t.groutedAtTransfer = 'Y';
    return t;
}

// A prestressed rectangle, tendon 1000 mm2 at 400 of 600 with 1000 kN:
// the face strain from P / At x D / (D - centroid) / Ec, the tendon's
// prestrain and the strain of the concrete at its level.
TEST(PrestressLayerStresses, BondedTendonAndBarsUnderThePrestressAlone) {
    EngineSection s;
    s.concreteModel = 1;
    PrestressedRectangle(s, 9, kBondedTendonLayer, 400.0f, 1000.0f, 1200.0f);
    AddLayer(s, 550.0f, 500.0f);
    SectionLayer& top = AddLayer(s, 50.0f, 300.0f);
    top.compressionDevFraction2 = 0.05f;  // hardly developed: carries nothing in compression
    s.designMoment = 1.0f;
    s.PrepareWorkingSection();
    s.CalcPrestressLayerStresses(0.0f, 0, 0.0f);
    EXPECT_EQ(s.isSagging, 1);
    const double at = s.transformedArea, yt = s.transformedCentroidDepth;
    const double expectedTop = 1.0e6 / at * 600.0 / (600.0 - yt) / 30000.0;
    EXPECT_NEAR(s.topStrain, expectedTop, expectedTop * 1e-5);
    EXPECT_NEAR(s.prestressMoment, 100.0 * 1.0e6, 1.0);
    const SectionLayer& w = s.workingLayers.Get(1);
    const double prestrain = -1.0e6 / 1000.0 / 195000.0;
    const double concrete = (1.0 - 400.0 / 600.0) * expectedTop;
    const double decompression =
        -((400.0 - yt) * s.prestressMoment / s.transformedInertia + 1.0e6 / at) / 30000.0;
    EXPECT_NEAR(w.workingStress, 195000.0 * (prestrain + concrete + decompression), 1.0);
    // The bottom bar is compressed by the prestress: E x strain.
    const double barStrain = (1.0 - 550.0 / 600.0) * expectedTop;
    EXPECT_NEAR(s.workingLayers.Get(2).workingStress, 200000.0 * barStrain, 0.01);
    EXPECT_EQ(s.workingLayers.Get(3).workingStress, 0.0f);
    EXPECT_EQ(s.compressionLayersOnly, 0.0f);
}

// Transfer uses the transfer force throughout; design case 15 puts it in
// the totals while the layer's own prestrain takes the service force.
TEST(PrestressLayerStresses, TransferForcesByDesignCase) {
    auto run = [](int designCase, float* top, float* stress) {
        EngineSection s;
        PrestressedRectangle(s, designCase, kBondedTendonLayer, 400.0f, 1000.0f, 1200.0f);
        s.PrepareWorkingSection();
        s.CalcPrestressLayerStresses(0.0f, 0, 0.0f);
        *top = static_cast<float>(s.topStrain);
        *stress = s.workingLayers.Get(1).workingStress;
    };
    float top2, stress2, top15, stress15, top9, stress9;
    run(2, &top2, &stress2);
    run(15, &top15, &stress15);
    run(9, &top9, &stress9);
    EXPECT_NEAR(top2 / top9, 1.2, 1e-5);
    EXPECT_NEAR(top15 / top9, 1.2, 1e-5);
    // Case 15: the totals of the transfer force, the prestrain of the
    // service force, 200 kN / 1000 mm2 less tension than at transfer.
    EXPECT_NEAR(stress15 - stress2, 200.0, 0.01);
    EXPECT_LT(stress9, 0.0f);
}

// A tendon more than 0.1 mm outside the section keeps its initial stress.
TEST(PrestressLayerStresses, ATendonOutsideTheSectionKeepsItsInitialStress) {
    EngineSection s;
    PrestressedRectangle(s, 9, kBondedTendonLayer, 600.2f, 800.0f);
    s.PrepareWorkingSection();
    s.CalcPrestressLayerStresses(0.0f, 0, 0.0f);
    EXPECT_NEAR(s.workingLayers.Get(1).workingStress, -800.0, 1e-3);
}

// Unbonded tendons outside the ultimate cases do not follow the concrete
// strain of the same sign as their prestrain.
TEST(PrestressLayerStresses, UnbondedTendonKeepsOnlyItsPrestrain) {
    EngineSection s;
    PrestressedRectangle(s, 9, kUnbondedTendonLayer, 400.0f, 1000.0f).externalTendon = 'Y';
    s.PrepareWorkingSection();
    s.CalcPrestressLayerStresses(0.0f, 0, 0.0f);
    // The concrete at the tendon is compressed (positive) while the
    // prestrain is negative: that strain stays; the decompression strain is
    // negative like the prestrain and is dropped.
    const double concrete = (1.0 - 400.0 / 600.0) * s.topStrain;
    EXPECT_NEAR(s.workingLayers.Get(1).workingStress, 195000.0 * (-1.0e6 / 1000.0 / 195000.0 + concrete), 0.5);
}

// The stress of a bonded tendon at decompression in a T-beam, the check's
// working section made for the sense of its own moment and the design
// moment of either sense: the stress analysis of the prestress turns the
// working section to the design moment's compression face, and every depth
// of it is then measured from that face. Flange 1200 x 150, web 300 to D
// 600, N32 concrete (Ec 30 100, resources/defaults/materials.tsv, AS
// 3600-2018 Table 3.1.2), a strand tendon of 1000 mm2 (Ep 195 000, AS 3600
// cl. 3.3.2) at 500 from the top with 1000 kN. By hand, from the top:
//  - gross: Ag = 180 000 + 135 000 = 315 000, centroid
//    (180 000 x 75 + 135 000 x 375) / Ag = 203.571;
//  - transformed: n = 195 000 / 30 100 = 6.4784, (n - 1) Ap = 5478.4 at
//    500; A = 320 478, centroid yt = 208.639, I = Ig + Ag (yt - 203.571)^2
//    + 5478.4 (500 - yt)^2 = 1.00316e10 (Ig = 9.5585e9);
//  - the concrete at the tendon under the prestress alone, e = y = 500 -
//    yt = 291.36 from the transformed centroid: P / A + P e y / I =
//    3.1203 + 8.4624 = 11.583 MPa, a decompression strain of -11.583 /
//    30 100 = -3.8481e-4, the same seen from either face;
//  - the tendon's prestrain -P / (Ap Ep) = -5.1282e-3 and the engine's
//    strain of the prestress's axial part at the tendon, (1 - dp / D) P / A
//    D / (D - yc) / Ec with dp and yc from the compression face: 2.649e-5
//    from the top (dp 500, yc 208.64), 2.4843e-4 from the bottom (dp 100,
//    yc 391.36);
//  - the stress at decompression Ep x the sum: -1069.87 MPa sagging,
//    -1026.59 hogging, whichever sense the check's working section had.
TEST(PrestressLayerStresses, TheDecompressionOfATBeamIsMeasuredFromTheDesignMomentsFace) {
    const double ec = 30100.0, ep = 195000.0, ap = 1000.0, force = 1.0e6, dp = 500.0, depth = 600.0;
    const double bf = 1200.0, hf = 150.0, bw = 300.0;
    const double af = bf * hf, aw = bw * (depth - hf), ag = af + aw;
    const double cg = (af * hf / 2.0 + aw * (hf + (depth - hf) / 2.0)) / ag;
    const double ig = bf * hf * hf * hf / 12.0 + af * (hf / 2.0 - cg) * (hf / 2.0 - cg) +
                      bw * (depth - hf) * (depth - hf) * (depth - hf) / 12.0 +
                      aw * (hf + (depth - hf) / 2.0 - cg) * (hf + (depth - hf) / 2.0 - cg);
    const double steel = (ep / ec - 1.0) * ap;
    const double area = ag + steel, yt = (ag * cg + steel * dp) / area;
    const double inertia = ig + ag * (cg - yt) * (cg - yt) + steel * (dp - yt) * (dp - yt);
    ASSERT_NEAR(cg, 203.571, 1e-3);
    ASSERT_NEAR(yt, 208.639, 1e-3);
    ASSERT_NEAR(inertia, 1.00316e10, 1e6);
    const double e = dp - yt;
    const double decompression = -(force / area + force * e * e / inertia) / ec;
    ASSERT_NEAR(decompression, -3.8481e-4, 1e-8);
    const double prestrain = -force / ap / ep;
    auto expected = [&](bool sagging) {
        const double dpFace = sagging ? dp : depth - dp, ytFace = sagging ? yt : depth - yt;
        const double axial = (1.0 - dpFace / depth) * force / area * depth / (depth - ytFace) / ec;
        return ep * (prestrain + axial + decompression);
    };
    EXPECT_NEAR(expected(true), -1069.87, 0.01);
    EXPECT_NEAR(expected(false), -1026.59, 0.01);

    struct Case {
        const char* what;
        int checkSagging;
        float designMoment;
    };
    const Case cases[] = {
        {"sagging check, sagging design moment", 1, 1.0f},
        {"hogging check, hogging design moment", 0, -1.0f},
        {"sagging check, hogging design moment", 1, -1.0f},
        {"hogging check, sagging design moment", 0, 1.0f},
    };
    for (const Case& c : cases) {
        EngineSection s;
        s.designCase = 9;
        s.concreteModel = 1;
        s.sectionDepth = static_cast<float>(depth);
        s.grossCentroidDepth = static_cast<float>(cg);
        s.ecEffective = s.ecInitial = static_cast<float>(ec);
        AddTrapezium(s, 0.0f, 150.0f, 1200.0f, 1200.0f);
        AddTrapezium(s, 150.0f, 600.0f, 300.0f, 300.0f);
        SectionLayer& t = AddLayer(s, 500.0f, 1000.0f, 1640.0f, 195000.0f, kBondedTendonLayer);
        t.serviceForce = 1000.0f;
        t.groutedAtTransfer = 'Y';
        s.tendonLayerCount = 1;
        // As a stress check sets up its tendons: the working section and
        // its uncracked transformed section for the check's own moment.
        s.isSagging = c.checkSagging;
        s.PrepareWorkingSection();
        s.stressBlockDepth = s.sectionDepth;
        s.CalcTransformedProperties(0);
        const OutSectdes::TransformedValues uncracked = s.KeptTransformedValues();
        s.designMoment = c.designMoment;
        s.SetUpTendonLayers(0, 0, 0, true, &uncracked, true);
        EXPECT_EQ(s.isSagging, c.checkSagging) << c.what;
        EXPECT_NEAR(s.workingLayers.Get(1).decompressionStress, expected(c.designMoment > 0.0f), 0.01) << c.what;
    }
}

}  // namespace transformed_section_test
