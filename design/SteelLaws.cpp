// The stress laws of the steel layers of a section at a trial strain:
// bars and mesh (with or without strain hardening), fibre strips, the
// plain elastic-plastic line, the bonded-tendon laws of the design codes
// with the development clamp, and the unbonded-tendon rule. Compression is
// positive; stresses MPa.
#include <algorithm>
#include <cmath>

#include "design/EngineRules.h"
#include "design/OutSectdes.h"

namespace steellaws {

constexpr int kFrameDocument = 229;

inline bool DividesStrength(int designCase) { return designCase == 0 || designCase == 1 || designCase == 12; }

// A development share carries the layer only above 0.1: a share stored as
// 0.1 carries nothing.
inline bool Carries(float share) { return share > 0.1f; }

inline bool IsBritishTendonCode(int code) { return code == 3 || code == 5 || code == 6 || code == 7; }

}  // namespace steellaws

using namespace steellaws;

void OutSectdes::CalcBarStress(short layer, float* stress) {
    const SectionLayer& w = workingLayers.At(layer);
    const float k = layerModulusFactor;
    const float E = w.elasticModulus / k;
    const float fy = layerYieldStress;
    const float ey = fy / E;
    float e = layerStrain;
    if (limitReinforcementStrain == 'Y' && strainHardening == 'Y') {
        const float limit = w.steelStrainLimit * w.steelPeakStrain;
        const float eu = w.steelPeakStrain;
        const float fu = w.peakStress / layerSteelFactor;
        const float slope = (fu - fy) / (eu - ey);
        if (e <= 0.0f && e < -limit) e = -limit;
        if (e > 0.0f && e > limit) e = limit;
        layerStrain = e;
        if (e <= 0.0f) {
            const float phi = w.tensionDevFraction2;
            if (!Carries(phi)) {
                *stress = 0.0f;
                return;
            }
            if (e < -eu)
                *stress = -w.peakStress * phi;
            else if (e < -ey)
                *stress = -(fy + slope * (std::fabs(e) - ey)) / k * phi;
            else
                *stress = E * e * phi;
        } else {
            const float phi = w.compressionDevFraction2;
            if (!Carries(phi)) {
                *stress = 0.0f;
                return;
            }
            if (e > eu)
                *stress = fu * phi;
            else if (e > ey)
                *stress = (fy + slope * (e - ey)) / k * phi;
            else
                *stress = E * e * phi;
        }
        return;
    }
    if (e <= 0.0f) {
        const float phi = w.tensionDevFraction2;
        *stress = !Carries(phi) ? 0.0f : (e < -ey ? -fy * phi : E * e * phi);
    } else {
        const float phi = w.compressionDevFraction2;
        *stress = !Carries(phi) ? 0.0f : (e > ey ? fy * phi : E * e * phi);
    }
}

void OutSectdes::CalcFrpStress(short layer, float* stress) const {
    const SectionLayer& w = workingLayers.At(layer);
    const float E = w.elasticModulus / layerModulusFactor;
    const float fy = layerYieldStress;
    const float e = layerStrain;
    if (e <= 0.0f) {
        const float phi = w.tensionDevFraction2;
        *stress = Carries(phi) && e >= -fy / E ? E * e * phi : 0.0f;
    } else {
        const float phi = w.compressionDevFraction2;
        *stress = Carries(phi) && e <= fy / E ? E * e * phi : 0.0f;
    }
}

void OutSectdes::CalcElasticPlasticStress(short layer, float* stress) const {
    const SectionLayer& w = workingLayers.At(layer);
    float fy = layerYieldStress;
    if (w.kind == kBondedTendonLayer || w.kind == kPretensionedTendonLayer)
        fy = DividesStrength(designCase) ? w.yieldStrength / layerSteelFactor : w.yieldStrength;
    const float E = w.elasticModulus / layerModulusFactor;
    const float ey = fy / E;
    const float e = layerStrain;
    if (e < -ey)
        *stress = -fy;
    else if (e < 0.0f || (e > 0.0f && e <= ey))
        *stress = E * e;
    else if (e > ey)
        *stress = fy;
}

void OutSectdes::CalcDeckStress(short layer, float* stress) {
    const SectionLayer& w = workingLayers.At(layer);
    deckCompressionArea = deckCompressionForce = deckCompressionDepth = 0.0f;
    deckTensionArea = deckTensionForce = deckTensionDepth = deckForce = 0.0f;
    *stress = 0.0f;
    // No force reaches a section nearer the deck's end than its depth.
    if (sectionDepth >= w.distanceToEnd) {
        layerLevel = 0.0f;
        return;
    }
    const float tau = GetDeckShearBond(layer);
    float resistance = -w.distanceToEnd * tau * w.lateralPosition / 1000.0f;
    if (resistance < -w.barArea * layerYieldStress) resistance = -w.barArea * layerYieldStress;
    if (neutralAxisDepth == 0.0 || resistance == 0.0f || w.barArea <= 0.0f) return;
    // The sheet at its centroid under the strain of the concrete there (full
    // interaction), then brought back to the resistance when it pulls harder
    // by 1 % or more: the slip between sheet and concrete.
    const float E = w.elasticModulus / layerModulusFactor;
    float force = std::clamp(E * layerStrain, -layerYieldStress, layerYieldStress) * w.barArea;
    if (resistance > force && std::fabs((resistance - force) / resistance) >= 0.01f) force = resistance;
    deckForce = force;
    if (force < 0.0f) {
        deckTensionArea = w.barArea;
        deckTensionForce = force;
        deckTensionDepth = layerLevel;
    } else if (force > 0.0f) {
        deckCompressionArea = w.barArea;
        deckCompressionForce = force;
        deckCompressionDepth = layerLevel;
    }
    *stress = deckForce / w.barArea;
}

// ------------------------------------------------------------ tendons

void OutSectdes::ClampTendonTension(int strip, int point, short layer, float p, float plateau, float* stress) {
    const SectionLayer& w = workingLayers.At(layer);
    float D = 0.0f;
    if (designCase == 12 || documentKind != kFrameDocument)
        D = w.tensionDevFraction2;
    else
        D = GetPrestressDevelopment(static_cast<short>(strip), static_cast<short>(point), w.barIndex, layer,
                                    locationX, 1);
    const float L = std::min(1.0f, D);
    float s = *stress;
    if (L < 1.0f && p > s) {
        if (w.kind == kPretensionedTendonLayer)
            s = std::max(s, p + L * (s - p));
        else
            s = std::max(s, -L * plateau);
    }
    *stress = s;
}

void OutSectdes::ClampTendonCompression(short layer, float p, float* stress) const {
    const SectionLayer& w = workingLayers.At(layer);
    const float c = w.compressionDevFraction2;
    float s = *stress;
    if (c < 1.0f && s > -p) {
        if (w.kind == kPretensionedTendonLayer)
            s = std::min(s, (s + p) * c - p);
        else
            s = std::min(s, c * layerYieldStress);
    }
    *stress = s;
}

void OutSectdes::CalcBondedTendonStress(float strip, int, float point, short layer, float p, float* stress) {
    const int st = static_cast<int>(strip), pt = static_cast<int>(point);
    if (designCode == 2)
        CalcTendonStressEC2(st, pt, layer, p, stress);
    else if (IsBritishTendonCode(designCode))
        CalcTendonStressBS(st, pt, layer, p, stress);
    else if (workingLayers.At(layer).plasticModulus > 0.0f)
        CalcTendonStressPowerFormula(st, pt, layer, p, stress);
    else
        CalcTendonStressLinear(st, pt, layer, p, stress);
}

void OutSectdes::CalcTendonStressEC2(int strip, int point, short layer, float p, float* stress) {
    const SectionLayer& w = workingLayers.At(layer);
    const float E = w.elasticModulus / layerModulusFactor;
    const float fy = layerYieldStress;
    const float fp = DividesStrength(designCase) ? w.peakStress / layerSteelFactor : w.peakStress;
    const float ep = fp / E;
    float e = layerStrain;
    if (e <= 0.0f) {
        const float limit = w.steelStrainLimit * w.steelPeakStrain;
        if (e < -limit) e = -limit;
        layerStrain = e;
        float s;
        if (limitReinforcementStrain == 'Y') {
            const float eu = w.steelUltimateStrain;
            if (e <= -eu)
                s = -fy;
            else if (e >= -ep)
                s = E * e;
            else
                s = -(fp + (std::fabs(e) - ep) / (eu - ep) * (fy - fp));
            s = std::max(s, -fy);
            *stress = s;
            ClampTendonTension(strip, point, layer, p, fy, stress);
        } else {
            s = e < -ep ? -fp : E * e;
            s = std::max(s, -fp);
            *stress = s;
            ClampTendonTension(strip, point, layer, p, fp, stress);
        }
        return;
    }
    *stress = e > ep ? fp : E * e;
}

void OutSectdes::CalcTendonStressPowerFormula(int strip, int point, short layer, float p, float* stress) {
    const SectionLayer& w = workingLayers.At(layer);
    const float E = w.elasticModulus / layerModulusFactor;
    const float fy = layerYieldStress;
    const double Q = w.plasticModulus / E, R = w.curveExponent;
    const double Kf = static_cast<double>(w.curveCoefficient) * w.onePercentStress;
    auto curve = [&](double eps) {
        return E * eps * (Q + (1.0 - Q) / std::pow(1.0 + std::pow(E * std::fabs(eps) / Kf, R), 1.0 / R));
    };
    float e = layerStrain;
    if (e <= 0.0f) {
        const float limit = w.steelStrainLimit * w.steelPeakStrain;
        if (e < -limit) e = -limit;
        layerStrain = e;
        float s;
        const float gamma = layerSteelFactor;
        if ((designCase == 0 || designCase == 1 || designCase == 12) && gamma > 1.001f) {
            const float shift = w.yieldStrength / gamma - w.yieldStrength;
            const double shifted = static_cast<double>(e) + shift / E;
            s = static_cast<float>(curve(shifted) - shift);
        } else {
            s = static_cast<float>(curve(e));
        }
        s = std::max(s, -fy);
        *stress = s;
        ClampTendonTension(strip, point, layer, p, fy, stress);
        return;
    }
    *stress = e > fy / E ? fy : E * e;
    ClampTendonCompression(layer, p, stress);
}

void OutSectdes::CalcTendonStressLinear(int strip, int point, short layer, float p, float* stress) {
    const SectionLayer& w = workingLayers.At(layer);
    const float E = w.elasticModulus / layerModulusFactor;
    const float fy = layerYieldStress;
    const float e = layerStrain;
    if (e <= 0.0f) {
        *stress = e >= -fy / E ? E * e : 0.0f;
        ClampTendonTension(strip, point, layer, p, fy, stress);
        return;
    }
    *stress = e <= fy / E ? E * e : 0.0f;
    ClampTendonCompression(layer, p, stress);
}

void OutSectdes::CalcTendonStressBS(int strip, int point, short layer, float p, float* stress) {
    const SectionLayer& w = workingLayers.At(layer);
    const float E = w.elasticModulus / layerModulusFactor;
    const float fy = layerYieldStress;
    const double ey = fy / E;
    const double knee = 0.8 * ey, ek = ey + 0.005;
    const float e = layerStrain;
    if (e <= 0.0f) {
        float s = E * e;
        if (-knee > e && e > -ek)
            s = static_cast<float>(-(0.8 * fy + (std::fabs(e) - knee) / (ek - knee) * 0.2 * fy));
        if (e <= -ek) s = -fy;
        *stress = s * w.tensionDevFraction2;
        ClampTendonTension(strip, point, layer, p, fy, stress);
        return;
    }
    *stress = (e > ey ? fy : E * e) * w.compressionDevFraction2;
    ClampTendonCompression(layer, p, stress);
}

void OutSectdes::CalcUnbondedTendonStress(float strip, int span, float point, short layer, float p, float* stress) {
    const SectionLayer& h = workingLayers.At(layer);
    const float fp = DividesStrength(designCase) ? h.peakStress / layerSteelFactor : h.peakStress;
    double b = 0.0;
    for (int i = 1; i <= elementCount; ++i) {
        const SectionElement& el = workingElements.At(i);
        if (el.solidity != 2 && el.topY == 0.0f) b += el.topWidth;
    }
    double aps = 0.0, moment = 0.0;
    for (short i = 1; i <= layerCount; ++i) {
        const SectionLayer& w = workingLayers.At(i);
        if (w.kind != kUnbondedTendonLayer && i != layer) continue;
        aps += w.steelArea;
        moment += static_cast<double>(w.depth) * w.steelArea;
    }
    float bonded = 0.0f;
    CalcBondedTendonStress(strip, span, point, layer, p, &bonded);
    if (aps <= 0.01) {
        *stress = 0.0f;
        return;
    }
    const double dp = moment / aps;
    float s;
    if (designCase != 0 && designCase != 1) {
        s = std::max(-fp, p);
        if (bonded > s) s = bonded;
        *stress = s;
        return;
    }
    const double fc = concreteStrength;
    const double xn = neutralAxisDepth;
    float lowered;
    if (designCode == 2 || designCode == 10) {
        const double length = documentKind == kFrameDocument ? h.tendonLength : 30000.0;
        double delta = length != 0.0 ? 8000.0 / length * (dp - xn) : 0.0;
        if (designCode == 2) delta = std::min(delta, 100.0);
        lowered = std::max(-fp, static_cast<float>(p - delta));
    } else if (designCode == 3 || designCode == 5 || designCode == 6 || designCode == 7 || designCode == 8) {
        double length = 10000.0;
        if (documentKind == kFrameDocument) {
            const int sp = span;
            if (sp == 0 || sp == spanCount + 1)
                length = spansFactor;
            else if (sp == 1 || sp == spanCount)
                length = spansFactor / 2.0;
            else
                length = spansFactor / 3.0;
            length = std::min(length, static_cast<double>(h.tendonLength));
        }
        const double K = fc * b * dp != 0.0 ? 1.7 * h.yieldStrength * aps / (fc * b * dp) : 0.0;
        double v = length != 0.0 ? p - h.depth * (7000.0 / length) * (1.0 - K) : p;
        v = std::max(v, -0.7 * h.yieldStrength);
        lowered = static_cast<float>(v);
    } else {
        double cap = 200.0, divisor = 300.0;
        if (h.depth >= 0.1f && slendernessLength > 0.0f && slendernessLength / h.depth <= 35.0f) cap = 400.0, divisor = 100.0;
        const double delta = std::min(70.0 + fc * b * dp / (divisor * aps), cap);
        lowered = static_cast<float>(p - delta);
    }
    s = std::max(-fp, lowered);
    if (bonded > s) s = bonded;
    *stress = s;
}
