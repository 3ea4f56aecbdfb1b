// The layers of a trial neutral axis: the strain of each working layer from
// the strain profile (with a tendon's prestrain), its stress by the layer's
// law, the concrete it displaces when in compression, and the layer sums.
//
// The laws of the layer kinds are in SteelLaws.cpp.
#include <algorithm>
#include <cmath>
#include <utility>

#include "design/EngineRules.h"
#include "design/OutSectdes.h"

using sectionrules::IsUltimateCase;

float OutSectdes::CalcStrainAtLevel(short) const {
    const double y = layerLevel;
    const int rows = strainSegmentCount;
    for (int r = 1; r <= rows; ++r) {
        const double top = strainProfile.Get(r, 0), topValue = strainProfile.Get(r, 1);
        const double bottom = strainProfile.Get(r, 2), bottomValue = strainProfile.Get(r, 3);
        if (y == top) return static_cast<float>(r == 1 ? topValue : (strainProfile.Get(r - 1, 3) + topValue) / 2.0);
        if (y < top) return 0.0f;  // above the profile
        if (y > top && y < bottom) return static_cast<float>(topValue + (y - top) / (bottom - top) * (bottomValue - topValue));
        if (r == rows) return static_cast<float>(bottomValue);  // below the profile
        if (y == bottom) return static_cast<float>((bottomValue + strainProfile.Get(r + 1, 1)) / 2.0);
    }
    return 0.0f;
}

float OutSectdes::GetDisplacedConcreteStress(float strain, float scale) const {
    const double fc = concreteStrength, alpha = stressIntensity;
    double stress = 0.0;
    switch (concreteModel) {
    case 0: {
        const double a1 = concreteModulus, a2 = parabolaCoefficient;
        if (a2 == 0.0 || strain >= -a1 / (2.0 * a2)) stress = fc * alpha;
        else stress = a2 * strain * strain + a1 * strain;
        break;
    }
    case 1: stress = stressBlockFactor * neutralAxisDepth > layerLevel ? fc * alpha : 0.0; break;
    case 2: {
        const double e1 = peakStrain;
        const double phi = alpha > 0.0 ? alpha : 1.0;
        const double fcd = fc / phi * serviceFactor * scale;
        if (strain <= 0.0f || !(e1 > 0.0) || !(fcd > 0.0)) break;
        if (strain > e1) {
            stress = fcd;
            break;
        }
        const double kappa = IsUltimateCase(designCase)
                                 ? 1.05
                                 : 1.778e-5 * nonlinearPeakStress * nonlinearPeakStress - 0.004375 * nonlinearPeakStress + 1.28667;
        const double k = kappa * concreteModulus / phi * e1 / fcd;
        const double n = strain / e1;
        stress = (k * n - n * n) * fcd / (1.0 + (k - 2.0) * n);
        break;
    }
    default: break;
    }
    return static_cast<float>(std::max(0.0, stress));
}

void OutSectdes::ProcessAllLayers(int strip, int span, int point, float concreteStressScale) {
    tendonForceSum = tendonMomentSum = barForceSum = barMomentSum = 0.0f;
    compressionLayerForce = 0.0f;
    const bool ultimate = IsUltimateCase(designCase);
    const bool transferForces = designCase == 2 || designCase == 15 || designCase == 17;
    const double dn = neutralAxisDepth;
    const int layersInUse = std::min<int>(layerCount, workingLayers.GetExtent(0) - 1);
    for (short i = 1; i <= layersInUse; ++i) {
        SectionLayer& w = workingLayers.At(i);
        const bool tendon = IsTendonKind(w.kind);
        layerLevel = w.depth;
        const float plane = CalcStrainAtLevel(i);
        layerStrain = plane;
        float prestress = 0.0f;
        if (tendon && w.steelArea != 0.0f && w.elasticModulus > 0.0f) {
            const float force = transferForces ? w.transferForce : w.serviceForce;
            prestress = -force * 1000.0f / w.steelArea;
            layerStrain += -force * 1000.0f / w.steelArea / w.elasticModulus;
        }
        const bool modulusCase = ultimate || designCase == 11;
        layerModulusFactor = modulusCase && w.modulusFactor > 0.0f ? w.modulusFactor : 1.0f;
        layerSteelFactor = modulusCase && w.materialFactor > 0.0f ? w.materialFactor : 1.0f;
        layerYieldStress = ultimate ? w.yieldStrength / layerSteelFactor : w.yieldStrength;
        float stress = 0.0f;
        if (w.kind == kUnbondedTendonLayer) CalcUnbondedTendonStress(strip, span, point, i, prestress, &stress);
        else if (tendon) CalcBondedTendonStress(strip, span, point, i, prestress, &stress);
        else if (w.kind == kFrpLayer) CalcFrpStress(i, &stress);
        else if (w.kind == kMetalDeckLayer) CalcDeckStress(i, &stress);
        else if (IsBarOrMeshKind(w.kind)) CalcBarStress(i, &stress);
        else CalcElasticPlasticStress(i, &stress);
        displacedConcreteStress =
            (stress > 0.0f && layerLevel > 0.0f && plane > 0.0f) ? GetDisplacedConcreteStress(plane, concreteStressScale) : 0.0f;
        const float force = (stress - displacedConcreteStress) * w.steelArea;
        tendonForceSum += force;
        tendonMomentSum += force * layerLevel;
        if (stress >= 0.0f) {
            compressionLayerForce += force;
        } else if (!ultimate || layerLevel > dn) {
            const float tension = -w.steelArea * stress;
            barForceSum += tension;
            barMomentSum += tension * layerLevel;
        }
        w.workingStress = stress;
        w.planeStrain = plane;
        w.workingStrain = layerStrain;
    }
}

int OutSectdes::AccumulateSectionTotals() {
    sectionForce += tendonForceSum;
    sectionMoment -= tendonMomentSum;
    return 1;
}
