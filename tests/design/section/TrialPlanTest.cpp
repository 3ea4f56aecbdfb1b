// The trials of a search under a plan: each planned trial gives the values
// of the same trial evaluated without one, to the bit, in every design case
// whose layer and concrete rules the plan keeps (the transfer case with its
// open ducts and unbonded rule, the service and shrinkage cases, a factored
// ultimate case with its shifted tendon curve), and a plan made after a
// layer changed reads the changed layer.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/design/section/SectionTestSupport.h"

namespace trial_plan_test {

using sectiontest::AddLayer;
using sectiontest::AddTrapezium;
using sectiontest::EngineSection;
using sectiontest::SetCurveConcrete;

// A 1000 x 250 post-tensioned slab of f'c 32: a bar layer at each face, two
// bonded strands side by side in one duct size at 190 (one curve and one
// duct for both), a third strand at 150, an unbonded strand at 170 and a bar
// placed after the pre-existing load at 120.
struct SlabSection {
    EngineSection s;
    SlabSection(int designCase, int concreteModel) {
        SetCurveConcrete(s);
        s.concreteModel = concreteModel;
        s.designCase = designCase;
        s.sectionDepth = 250.0f;
        AddTrapezium(s, 0.0f, 250.0f, 1000.0f, 1000.0f);
        s.grossArea = 250000.0f;
        s.grossCentroidDepth = 125.0f;
        s.grossInertia = 1000.0f * 250.0f * 250.0f * 250.0f / 12.0f;
        s.grossTopModulus = s.grossBottomModulus = s.grossInertia / 125.0f;
        s.ecEffective = 15050.0f;
        s.prestressType = 'Y';
        s.caseShrinkage = -0.0004f;
        s.shrinkageFactorTop = 1.0f;
        s.shrinkageFactorBottom = 0.6f;
        s.preExistingStrainTop = 0.0002f;
        s.preExistingStrainBottom = -0.0003f;
        AddLayer(s, 210.0f, 900.0f);
        AddLayer(s, 40.0f, 450.0f);
        Strand(190.0f, kBondedTendonLayer);
        Strand(190.0f, kBondedTendonLayer);
        Strand(150.0f, kBondedTendonLayer);
        Strand(170.0f, kUnbondedTendonLayer);
        SectionLayer& after = AddLayer(s, 120.0f, 200.0f);
        after.afterPreExisting = 'Y';
        s.tendonLayerCount = 4;
        s.PrepareWorkingSection();
    }
    // A strand of the power-formula curve (Q = 3000 / 195 000, K 1.065,
    // R 6.71), 98.6 mm2 in a 70 x 20 duct, the steel factor 1.15.
    void Strand(float depth, int kind) {
        SectionLayer& t = AddLayer(s, depth, 98.6f, 1866.1f, 195000.0f, kind);
        t.plasticModulus = 3000.0f;
        t.curveCoefficient = 1.065f;
        t.curveExponent = 6.71f;
        t.onePercentStress = 1679.5f;
        t.peakStress = 1679.5f;
        t.steelPeakStrain = t.steelUltimateStrain = 0.035f;
        t.steelStrainLimit = 1.0f;
        t.materialFactor = 1.15f;
        t.serviceForce = 120.0f;
        t.transferForce = 140.0f;
        t.longTermForceLoss = 12.0f;
        t.barCount = 1.0f;
        t.ductHoleWidth = 70.0f;
        t.ductHoleDepth = 20.0f;
        t.ductCentreDepth = depth;
        t.groutedAtTransfer = 'N';
    }
};

// Every value the last trial left, as bits.
std::vector<std::uint64_t> StateBits(const OutSectdes& s) {
    std::vector<std::uint64_t> v;
    auto f = [&](float x) { v.push_back(std::bit_cast<std::uint32_t>(x)); };
    auto d = [&](double x) { v.push_back(std::bit_cast<std::uint64_t>(x)); };
    f(s.sectionForce), f(s.sectionMoment), f(s.layerForceTotal), f(s.layerMomentTotal);
    f(s.tensionForce), f(s.tensionMoment), f(s.fullTensionForce), f(s.lowerTensionForce);
    f(s.compressionLayerForce), f(s.compressionLayerMoment), f(s.compressionForce);
    f(s.prestressForceSum), f(s.prestressMomentSum), f(s.concreteModulus), f(s.stressIntensity);
    d(s.compressionArea), d(s.topStrain);
    for (int i = 1; i <= s.layerCount; ++i) {
        const SectionLayer& w = s.workingLayers.Get(i);
        f(w.workingStress), f(w.workingStrain), f(w.planeStrain);
    }
    return v;
}

// Every value a trial leaves, as bits.
std::vector<std::uint64_t> Trial(OutSectdes& s, double strain, double depth) {
    s.topStrain = strain;
    s.EvaluateTrialDepth(depth, 0, 0, 0, 1.0f, 0);
    return StateBits(s);
}

// The layers one by one at the state of the last trial, as the uncracked
// stress check takes them: each layer's stress and strain, as bits.
std::vector<std::uint64_t> LayersOneByOne(OutSectdes& s) {
    std::vector<std::uint64_t> v;
    for (short i = 1; i <= s.layerCount; ++i) {
        float stress = 0.0f;
        s.ProcessLayer(0, 0, 0, i, &stress, 1, 1.0f);
        v.push_back(std::bit_cast<std::uint32_t>(stress));
        v.push_back(std::bit_cast<std::uint32_t>(s.workingLayers.Get(i).workingStrain));
    }
    v.push_back(std::bit_cast<std::uint32_t>(s.layerForceTotal));
    return v;
}

// Face strains and depths of a search: cracked and uncracked, beyond the
// section and back, and states met twice (the curves' kept values).
const struct {
    double strain, depth;
} kTrials[] = {{0.0004, 60.0},  {0.0004, 60.0},  {0.0008, 95.0},   {0.0002, 400.0}, {0.0002, 1200.0},
               {0.0015, 40.0},  {0.0004, 60.0},  {0.00005, 3000.0}, {0.0025, 30.0},  {0.0008, 95.0}};

TEST(TrialPlan, APlannedTrialGivesTheUnplannedValues) {
    const struct {
        int designCase, model;
    } cases[] = {{2, 2}, {17, 2}, {9, 2}, {5, 2}, {16, 2}, {0, 2}, {9, 0}, {2, 0}};
    for (const auto& c : cases) {
        const std::string where = "case " + std::to_string(c.designCase) + ", model " + std::to_string(c.model);
        SlabSection unplanned(c.designCase, c.model), planned(c.designCase, c.model);
        const OutSectdes::TrialPlanGuard plan(planned.s, 0, 0, 0);
        for (const auto& t : kTrials) {
            const auto expected = Trial(unplanned.s, t.strain, t.depth);
            EXPECT_EQ(Trial(planned.s, t.strain, t.depth), expected) << where << ", " << t.strain << " at " << t.depth;
        }
        EXPECT_EQ(LayersOneByOne(planned.s), LayersOneByOne(unplanned.s)) << where;
    }
}

// A plan holds for the strip, span and point it was made for: the layer
// loop of another point goes unplanned and gives the values of an
// unplanned section.
TEST(TrialPlan, TheLayersOfAnotherPointGoUnplanned) {
    SlabSection unplanned(9, 2), planned(9, 2);
    const OutSectdes::TrialPlanGuard plan(planned.s, 1, 1, 7);
    for (const auto& t : kTrials) EXPECT_EQ(Trial(planned.s, t.strain, t.depth), Trial(unplanned.s, t.strain, t.depth));
}

// Steel added between two searches (as the cracked-section search adds it
// between its passes) is in the second search's plan.
TEST(TrialPlan, APlanAfterALayerChangedReadsTheChange) {
    SlabSection unplanned(2, 2), planned(2, 2);
    {
        const OutSectdes::TrialPlanGuard plan(planned.s, 0, 0, 0);
        Trial(planned.s, 0.0004, 60.0);
    }
    for (SlabSection* section : {&unplanned, &planned}) {
        EngineSection& s = section->s;
        s.layers.At(1).steelArea = s.workingLayers.At(1).steelArea = 1500.0f;
        s.layers.At(5).serviceForce = s.workingLayers.At(5).serviceForce = 90.0f;
        s.layers.At(5).transferForce = s.workingLayers.At(5).transferForce = 100.0f;
    }
    const OutSectdes::TrialPlanGuard plan(planned.s, 0, 0, 0);
    for (const auto& t : kTrials) EXPECT_EQ(Trial(planned.s, t.strain, t.depth), Trial(unplanned.s, t.strain, t.depth));
}

// The state a neutral-axis solve (planned throughout) ends in is that of
// its depth evaluated without a plan.
TEST(TrialPlan, ASolveEndsInTheUnplannedStateOfItsDepth) {
    for (int designCase : {2, 9, 0}) {
        SlabSection solved(designCase, 2), unplanned(designCase, 2);
        solved.s.topStrain = 0.0006;
        solved.s.neutralAxisDepth = 80.0;
        solved.s.SolveNeutralAxisDepth(0, 0, 0, 1.0f);
        const double strain = solved.s.topStrain, depth = solved.s.neutralAxisDepth;
        std::vector<std::uint64_t> ended;
        for (int i = 1; i <= solved.s.layerCount; ++i) {
            const SectionLayer& w = solved.s.workingLayers.Get(i);
            ended.push_back(std::bit_cast<std::uint32_t>(w.workingStress));
        }
        const float force = solved.s.sectionForce, moment = solved.s.sectionMoment;
        Trial(unplanned.s, strain, depth);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(unplanned.s.sectionForce), std::bit_cast<std::uint32_t>(force))
            << designCase;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(unplanned.s.sectionMoment), std::bit_cast<std::uint32_t>(moment))
            << designCase;
        for (int i = 1; i <= unplanned.s.layerCount; ++i)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(unplanned.s.workingLayers.Get(i).workingStress), ended[i - 1])
                << designCase << " layer " << i;
    }
}

// A solve that does not balance ends in the state of its nearest trial,
// the depth it leaves evaluated by itself, bit for bit, whether that trial
// is its last (a face strain too small for the prestress of the strands:
// the force falls short of the target however deep the axis) or an
// earlier one (a tension of 3000 kN, beyond the steel); so does one that
// balances.
TEST(TrialPlan, AnUnbalancedSolveEndsInTheStateOfItsNearestTrial) {
    const struct {
        int designCase;
        double strain, start;
        float axial;
        int solved;
    } solves[] = {{2, 0.00002, 3000.0, 0.0f, 0},      {9, 0.00002, 3000.0, 0.0f, 0}, {2, 0.00004, 300.0, 0.0f, 0},
                  {2, 0.0001, 300.0, -3000.0e3f, 0}, {9, 0.0001, 50.0, -3000.0e3f, 0},
                  {2, 0.0006, 80.0, 0.0f, 1},        {9, 0.0006, 80.0, 0.0f, 1}};
    for (const auto& c : solves) {
        const std::string where = "case " + std::to_string(c.designCase) + ", strain " + std::to_string(c.strain) +
                                  ", axial " + std::to_string(c.axial);
        SlabSection solved(c.designCase, 2), alone(c.designCase, 2);
        solved.s.axialLoad = alone.s.axialLoad = c.axial;
        solved.s.topStrain = c.strain;
        solved.s.neutralAxisDepth = c.start;
        EXPECT_EQ(solved.s.SolveNeutralAxisDepth(0, 0, 0, 1.0f), c.solved) << where;
        // No trial of the solve (rows of `curvePoints`: the force in kN,
        // the depth) came nearer the target than the state it ends in.
        const double miss = std::fabs(solved.s.sectionForce - static_cast<double>(c.axial));
        for (int r = 1; r < solved.s.curvePoints.GetExtent(0) && solved.s.curvePoints.Get(r, 3) != 0.0; ++r)
            EXPECT_GE(std::fabs(solved.s.curvePoints.Get(r, 1) * 1000.0 - c.axial), miss - 0.01) << where << ", row " << r;
        const std::vector<std::uint64_t> ended = StateBits(solved.s);
        EXPECT_EQ(Trial(alone.s, solved.s.topStrain, solved.s.neutralAxisDepth), ended) << where;
    }
}

// The stresses of the prestress alone (the decompression state of a stress
// check) of two strands side by side, the second taking the first's, are
// those of the second worked out itself: a slope of its own (which no stress
// reads) keeps it from taking the first's.
TEST(TrialPlan, AStrandBesideItsTwinHasItsOwnPrestressStresses) {
    for (int designCase : {2, 9, 16}) {
        SlabSection alike(designCase, 2), apart(designCase, 2);
        apart.s.layers.At(4).tendonSlope = apart.s.workingLayers.At(4).tendonSlope = 0.01f;
        for (SlabSection* section : {&alike, &apart}) {
            section->s.designMoment = 1.0e8f;
            section->s.CalcPrestressLayerStresses(0.0f, 0, 0.0f);
        }
        for (int i = 1; i <= alike.s.layerCount; ++i)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(alike.s.workingLayers.Get(i).workingStress),
                      std::bit_cast<std::uint32_t>(apart.s.workingLayers.Get(i).workingStress))
                << designCase << " layer " << i;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(alike.s.layerStrain), std::bit_cast<std::uint32_t>(apart.s.layerStrain));
    }
}

// The layers of an uncracked stress state under a plan (a layer with every
// input of the one before it taking that layer's outcome) give each layer
// the stress and strain it gives by itself unplanned. In the second section
// the two bar layers are alike but for their place: the first is the
// shallowest, of a bar larger than its design size, and is taken at the
// design bar's centre; the second, alike in every input, is not.
TEST(TrialPlan, TheLayersOfAnUncrackedStateAreThoseOfEachLayerByItself) {
    for (bool likeBars : {false, true}) {
        for (int designCase : {2, 5, 9, 14, 16, 17}) {
            SlabSection unplanned(designCase, 2), planned(designCase, 2);
            for (SlabSection* section : {&unplanned, &planned}) {
                if (!likeBars) continue;
                EngineSection& s = section->s;
                for (int i : {1, 2}) {
                    SectionLayer& l = s.layers.At(i);
                    l.depth = 40.0f;
                    l.steelArea = 450.0f;
                    l.barDiameter = 16.0f;
                    l.minBarDiameter = 12.0f;
                }
                s.PrepareWorkingSection();
            }
            const std::string where = std::string(likeBars ? "like bars" : "slab") + ", case " + std::to_string(designCase);
            if (likeBars) ASSERT_EQ(planned.s.shallowestLayer, 1) << where;
            for (const auto& t : kTrials) {
                // A strain that puts the shallow bars in tension, and one
                // that compresses them.
                for (const double strain : {t.strain, -0.5 * t.strain}) {
                    Trial(unplanned.s, strain, t.depth);
                    Trial(planned.s, strain, t.depth);
                    const std::vector<std::uint64_t> expected = LayersOneByOne(unplanned.s);
                    std::vector<std::uint64_t> got;
                    {
                        const OutSectdes::TrialPlanGuard plan(planned.s, 0, 0, 0);
                        planned.s.ProcessEachLayer(0, 0, 0, 1, 1.0f);
                    }
                    for (short i = 1; i <= planned.s.layerCount; ++i) {
                        const SectionLayer& w = planned.s.workingLayers.Get(i);
                        got.push_back(std::bit_cast<std::uint32_t>(w.workingStress));
                        got.push_back(std::bit_cast<std::uint32_t>(w.workingStrain));
                    }
                    got.push_back(std::bit_cast<std::uint32_t>(planned.s.layerForceTotal));
                    EXPECT_EQ(got, expected) << where << ", " << strain << " at " << t.depth;
                    // A trial under a plan too.
                    const auto alone = Trial(unplanned.s, strain, t.depth);
                    const OutSectdes::TrialPlanGuard plan(planned.s, 0, 0, 0);
                    EXPECT_EQ(Trial(planned.s, strain, t.depth), alone) << where << ", trial " << strain << " at " << t.depth;
                }
            }
        }
    }
}

// The tendon set-up of a stress check given the check's own uncracked
// transformed section leaves what it leaves when it works that section out
// itself, in either sense of the design moment.
TEST(TrialPlan, ATendonSetUpOnTheCheckSectionLeavesWhatItWorksOut) {
    for (int designCase : {2, 9, 16}) {
        for (const float moment : {1.0e8f, -1.0e8f}) {
            SlabSection given(designCase, 2), worked(designCase, 2);
            std::vector<std::uint64_t> left[2];
            int k = 0;
            for (SlabSection* section : {&given, &worked}) {
                EngineSection& s = section->s;
                s.designMoment = moment;
                s.stressBlockDepth = s.sectionDepth;
                s.CalcTransformedProperties(0);
                const OutSectdes::TransformedValues uncracked = s.KeptTransformedValues();
                s.SetUpTendonLayers(0, 0, 0, true, section == &given ? &uncracked : nullptr);
                std::vector<std::uint64_t>& v = left[k++];
                auto f = [&](float x) { v.push_back(std::bit_cast<std::uint32_t>(x)); };
                for (int i = 1; i <= s.layerCount; ++i) {
                    const SectionLayer& w = s.workingLayers.Get(i);
                    f(w.decompressionStress), f(w.workingStress), f(w.depth);
                }
                f(s.transformedArea), f(s.transformedInertia), f(s.transformedCentroidDepth);
                f(s.compressionFirstMoment), f(s.compressionSecondMoment), f(s.compressionCentroidDepth);
                f(s.layerStrain), f(s.stressBlockDepth), f(s.centroidDepth);
                v.push_back(std::bit_cast<std::uint64_t>(s.compressionArea));
                v.push_back(std::bit_cast<std::uint64_t>(s.topStrain));
            }
            EXPECT_EQ(left[0], left[1]) << "case " << designCase << ", moment " << moment;
        }
    }
}

// A check that reads no layer's stress change sets up no stresses at
// decompression: the engine is left as the full set-up leaves it, value
// for value, but for the layers' stresses at decompression (and the strain
// of the last layer the set-up evaluated), in either sense of the design
// moment. A working layer changed by itself (its section's layer not) is
// made afresh from the section as the set-up makes it where the prestress
// stresses turned the section to the other sense.
TEST(TrialPlan, ACheckThatReadsNoStressChangeLeavesTheSetUpsEngine) {
    for (int designCase : {6, 13, 16, 17}) {
        for (const float moment : {1.0e8f, -1.0e8f}) {
            const std::string where = "case " + std::to_string(designCase) + ", moment " + std::to_string(moment);
            SlabSection full(designCase, 2), skipped(designCase, 2);
            std::vector<std::uint64_t> left[2];
            std::vector<float> decompression[2];
            int k = 0;
            for (SlabSection* section : {&full, &skipped}) {
                EngineSection& s = section->s;
                s.designMoment = moment;
                s.stressBlockDepth = s.sectionDepth;
                s.CalcTransformedProperties(0);
                const OutSectdes::TransformedValues uncracked = s.KeptTransformedValues();
                s.CalcTransformedProperties(1);
                s.workingLayers.At(1).steelArea += 100.0f;
                s.SetUpTendonLayers(0, 0, 0, true, &uncracked, section == &full);
                std::vector<std::uint64_t>& v = left[k];
                auto f = [&](float x) { v.push_back(std::bit_cast<std::uint32_t>(x)); };
                auto d = [&](double x) { v.push_back(std::bit_cast<std::uint64_t>(x)); };
                for (int i = 1; i <= s.layerCount; ++i) {
                    SectionLayerValues w = s.workingLayers.Get(i);
                    decompression[k].push_back(w.decompressionStress);
                    w.decompressionStress = 0.0f;
                    unsigned char bytes[sizeof w];
                    std::memcpy(bytes, &w, sizeof w);
                    for (unsigned char b : bytes) v.push_back(b);
                }
                f(s.transformedArea), f(s.transformedInertia), f(s.transformedCentroidDepth);
                f(s.transformedCompressionModulus), f(s.transformedTensionModulus), f(s.steelTensileCapacity);
                f(s.compressionFirstMoment), f(s.compressionSecondMoment), f(s.compressionCentroidDepth);
                f(s.compressionInertia), f(s.elementSign), f(s.elementRadius), f(s.segmentAngle);
                f(s.layerLevel), f(s.layerYieldStress), f(s.layerModulusFactor), f(s.layerSteelFactor);
                f(s.prestressMoment), f(s.compressionLayersOnly), f(s.stressBlockDepth), f(s.centroidDepth);
                f(s.compressionFaceModulus), f(s.tensionFaceModulus), f(s.maxSteelDepth);
                d(s.compressionArea), d(s.topStrain);
                v.push_back(static_cast<std::uint64_t>(s.isSagging));
                v.push_back(static_cast<std::uint64_t>(s.deepestLayer));
                v.push_back(static_cast<std::uint64_t>(s.shallowestLayer));
                ++k;
            }
            EXPECT_EQ(left[1], left[0]) << where;
            // The set-up's own work: the strands' stresses at decompression,
            // which the skipped set-up leaves as the working section had them.
            bool differs = false;
            for (size_t i = 0; i < decompression[0].size(); ++i) differs |= decompression[0][i] != decompression[1][i];
            EXPECT_TRUE(differs) << where;
        }
    }
}

}  // namespace trial_plan_test
