// The cracked-section search of the transfer curvature near a support of a
// lightly stressed post-tensioned slab: a 1000 x 250 strip, 32 MPa, AS
// 3600-2009, a bonded tendon of 740 mm2 at 175 kN at transfer on a
// parabola 60 mm below the face at the support and 190 mm at mid-span, the
// bars of the ultimate design (the section of the service-check benchmark).
// At transfer the frame's moment there is small beside the prestress, and
// the first trials of the search balance no force at all: the trials'
// force answers a change of strain far more weakly than the elastic step
// of the search assumes. The search must still reach a state of the
// section under its moment:
//  - the resultant of the concrete and the steel balances the applied
//    axial force (none: the prestress is the tendon layer's own force),
//    within 1 kN of the 175 kN in play;
//  - its moment is the applied moment within the search's tolerance, 1 %
//    or 0.25 kN m, whichever is larger.
// Both references are the loading the test applies, not the search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "design/OutFramedes.h"

namespace transfer_search_settles_test {

constexpr int kPoints = 21;

// A layer of 500 MPa bars fully developed both ways.
SectionLayer& AddSteelLayer(OutFramedes& s, float depth, int kind) {
    const int i = ++s.layerCount;
    SectionLayer& l = s.layers.At(i);
    l = SectionLayer{};
    l.kind = kind;
    l.depth = depth;
    l.yieldStrength = l.peakStress = 500.0f;
    l.elasticModulus = 200000.0f;
    l.barDiameter = l.minBarDiameter = l.maxBarDiameter = 12.0f;
    l.tensionDevFraction0 = l.tensionDevFraction1 = l.tensionDevFraction2 = 1.0f;
    l.compressionDevFraction0 = l.compressionDevFraction1 = l.compressionDevFraction2 = 1.0f;
    return l;
}

// The solid 1000 x 250 rectangle of 32 MPa concrete under the curve model.
void SetUpRectangle(OutFramedes& s) {
    s.designCode = 11;
    s.concreteStrength = s.characteristicStrength = 32.0f;
    s.concreteMaterialFactor = 1.0f;
    s.concreteModel = 2;
    s.creepDivisor = 1.0f;
    s.sectionDepth = 250.0f;
    s.elements.Resize(4);
    s.workingElements.Resize(4);
    s.elementCount = 1;
    SectionElement& e = s.elements.At(1);
    e.multiplicity = 1;
    e.solidity = 1;
    e.topY = 0.0f;
    e.bottomY = 250.0f;
    e.topWidth = e.bottomWidth = 1000.0f;
    e.leftX = e.bottomLeftX = -500.0f;
    s.layers.Resize(8);
    s.workingLayers.Resize(8);
    s.grossArea = 1000.0f * 250.0f;
    s.grossCentroidDepth = 125.0f;
    s.phiFlexure = 0.8f;
    s.phiLowerBound = 0.6f;
    s.reinforcementMaterialFactor = 1.0f;
}

void SetUpSlab(OutFramedes& s) {
    SetUpRectangle(s);
    s.peakStrain = 0.002f;
    s.squashLoadFactor = 0.85f;
    s.grossInertia = 1000.0f * 250.0f * 250.0f * 250.0f / 12.0f;
    s.grossTopModulus = s.grossBottomModulus = s.grossInertia / 125.0f;
    s.prestressType = 'Y';
    s.transferStrength = 25.0f;
    s.transferParam = 1.0f;
    s.crackWidthMethod = 3.0f;
    s.minClearSpacing = 25.0f;
    s.minClearSpacingFactor = 1.0f;
    s.maxAggregateSize = 20.0f;
    s.recordMode = 3;
    s.sectionMode = 1;
    s.predominantSign = -1;
    s.results.Resize(1, kPoints + 1, 2);
    s.faceResults.Resize(1, kPoints + 1, 2);
    s.designNotes.Resize(1, 3, 19);
    s.curvatures.Resize(1, 1, kPoints + 1, 6);
}

// t: 0 at the support to 1 at the next support.
void BuildPoint(OutFramedes& s, float t) {
    s.layerCount = 0;
    AddSteelLayer(s, 40.0f, kDeformedBarLayer);
    AddSteelLayer(s, 210.0f, kDeformedBarLayer);
    const float drape = 4.0f * t * (1.0f - t);
    SectionLayer& tendon = AddSteelLayer(s, 60.0f + 130.0f * drape, kBondedTendonLayer);
    tendon.steelArea = 740.0f;
    tendon.yieldStrength = 1600.0f;
    tendon.peakStress = 1860.0f;
    tendon.elasticModulus = 195000.0f;
    tendon.steelStrainLimit = 1.0f;
    tendon.steelPeakStrain = tendon.steelUltimateStrain = 0.035f;
    tendon.serviceForce = 150.0f;
    tendon.transferForce = 175.0f;
    tendon.groutedAtTransfer = 'Y';
    s.tendonLayerCount = 1;
    s.ecInitial = 30100.0f;
    s.designCase = 0;
    s.SetUltimateStrain();
    s.SetDuctilityLimits(0, 0);
}

class TransferSearchSettles : public ::testing::TestWithParam<int> {};

TEST_P(TransferSearchSettles, TheTransferCurvatureStateBalancesTheForceAndTheMoment) {
    const int p = GetParam();
    OutFramedes s(nullptr);
    SetUpSlab(s);
    const float t = static_cast<float>(p - 1) / (kPoints - 1);
    const float m = 400.0f * t * (1.0f - t) * 4.0f - 200.0f;  // kN m: -200 at the supports
    BuildPoint(s, t);
    s.designActions.FillDefault();
    s.noValueRows.FillDefault();
    s.designActions.At(1, 1) = std::min(m, 0.6f * m) * 1.0e6f;
    s.designActions.At(1, 2) = std::max(m, 0.6f * m) * 1.0e6f;
    for (int a = 1; a <= 2; ++a) {
        const float service = 1.6f * s.designActions.Get(1, a);
        s.designActions.At(2, a) = s.designActions.At(3, a) = service;
        s.designActions.At(19, a) = s.designActions.At(20, a) = 0.6f * service;
        s.designActions.At(21, a) = s.designActions.At(22, a) = 0.85f * service;
        s.designActions.At(4, a) = -0.3f * service;
        for (int row : {17, 18}) s.noValueRows.At(row, a) = 1;
    }
    s.OrderDesignActions();
    // The ultimate design gives the point its bars (the service moments
    // exceed the ultimate ones, as in the benchmark).
    s.DesignUltimateAtPoint(0, 1, static_cast<short>(p), 1, s.firstAction, s.secondAction);
    s.CheckServiceAndTransferAtPoint(static_cast<short>(p), 1, 1);

    // The transfer curvature's check is the point's last: the engine holds
    // its state. The applied moment is the transfer row's second value
    // (-0.3 x 1.6 x the ultimate moment), in the sense the check takes it.
    ASSERT_EQ(s.designCase, 17);
    const double applied = std::fabs(s.designActions.Get(4, 2));
    const double mt = (s.stressCheckMoment > 0.0f) == (s.referenceMoment > 0.0f) ? applied : -applied;
    EXPECT_NE(s.uncrackedState, 1) << "the search fell back on the elastic state";
    EXPECT_NEAR(s.sectionForce, s.axialLoad, 1000.0) << "point " << p;
    EXPECT_NEAR(s.sectionMoment, mt, std::max(0.01 * std::fabs(mt), 250000.0)) << "point " << p;
    EXPECT_GT(std::fabs(s.curvature), 0.0f);  // signed by the moment's sense
}

// The points a tenth to a fifth of the span from the support, whose first
// trials balance no force (the searches of two of them ran out of trials
// on a state 40 % short of the moment, the third's gave up on it).
INSTANTIATE_TEST_SUITE_P(NearASupport, TransferSearchSettles, ::testing::Values(3, 4, 5));

}  // namespace transfer_search_settles_test
