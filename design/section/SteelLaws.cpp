// The stress laws of the steel layers of a section at a trial strain:
// bars and mesh (with or without strain hardening), fibre strips, the
// plain elastic-plastic line, the bonded-tendon laws of the design codes
// with the development clamp, and the unbonded-tendon rule. Compression is
// positive; stresses MPa.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "defaults/decking/DefMetalDecking.h"
#include "design/section/EngineRules.h"
#include "design/section/OutSectdes.h"
#include "document/DruxDoc.h"

namespace steellaws {

constexpr int kFrameDocument = 229;

inline bool DividesStrength(int designCase) { return designCase == 0 || designCase == 1 || designCase == 12; }

// A development share carries the layer only above 0.1: a share stored as
// 0.1 carries nothing.
inline bool Carries(float share) { return share > 0.1f; }

// The codes whose bonded tendons take the design curve of the code's own
// figure: BS 8110-1 Figure 2.3 (SABS 0100, CP 65 and CP 2013 the same),
// and IS 1343:1980, whose design curve of stress-relieved wire and strand
// is drawn alike: elastic to 0.8 x 0.87 fp, then straight to 0.87 fp at
// the strain 0.005 + 0.87 fp / Es, 0.87 fp beyond (fp / gamma_m, gamma_m
// 1.15 of the design-code file).
inline bool IsFigureTendonCode(int code) { return code == 3 || code == 5 || code == 6 || code == 7 || code == 8; }

}  // namespace steellaws

using namespace steellaws;

namespace {

// IS 456:2000 cl. 38.1 (e) and Figure 23A: the design curve of cold-worked
// deformed bars (HYSD, Fe 415 and Fe 500): elastic to 0.8 fyd, then the
// stresses 0.85, 0.90, 0.95, 0.975 and 1.0 fyd at the inelastic strains
// 0.0001, 0.0003, 0.0007, 0.001 and 0.002 (the total strain the elastic
// fs / Es and the inelastic part), straight between, fyd beyond.
float HysdDesignStress(float strain, float fyd, float modulus) {
    constexpr double kStress[] = {0.80, 0.85, 0.90, 0.95, 0.975, 1.0};
    constexpr double kInelastic[] = {0.0, 0.0001, 0.0003, 0.0007, 0.001, 0.002};
    const double e = strain;
    double lastStrain = 0.0, lastStress = 0.0;
    for (int i = 0; i < 6; ++i) {
        const double f = kStress[i] * fyd, at = f / modulus + kInelastic[i];
        if (e <= at) return static_cast<float>(lastStress + (e - lastStrain) * (f - lastStress) / (at - lastStrain));
        lastStrain = at;
        lastStress = f;
    }
    return fyd;
}

// The bars of IS 456 at ultimate with a characteristic strength of the
// HYSD grades (415 MPa and above; Fe 250 mild steel keeps the elastic-
// plastic line of Figure 23B).
bool HysdDesignCurve(int designCode, int designCase, const SectionLayer& w) {
    return designCode == 8 && sectionrules::IsUltimateCase(designCase) && w.yieldStrength >= 415.0f &&
           w.elasticModulus > 0.0f;
}

}  // namespace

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
    if (HysdDesignCurve(designCode, designCase, w)) {
        const float phi = e <= 0.0f ? w.tensionDevFraction2 : w.compressionDevFraction2;
        const float s = Carries(phi) ? HysdDesignStress(std::fabs(e), fy, E) * phi : 0.0f;
        *stress = e <= 0.0f ? -s : s;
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

bool OutSectdes::ReadDeckProfile(short layer, DeckProfile* profile) {
    constexpr int kDeckItem = 30, kPropertyGrid = 607, kFlatGrid = 608, kWebGrid = 609;
    *profile = DeckProfile{};
    auto* decking = dynamic_cast<DefMetalDecking*>(document ? document->GetDataItem(kDeckItem, 0) : nullptr);
    if (!decking) return false;
    const SectionLayer& w = workingLayers.At(layer);
    const int supplier = decking->GetActiveSupplierIndex();
    const int sheet = w.materialType;
    auto number = [&](int grid, int field, int record, int sub) {
        CellValueRef v;
        if (!decking->CellOf(v, field, record, grid, sub, supplier)) return 0.0f;
        if (const float* f = v.AsFloat()) return *f;
        if (const short* sh = v.AsShort()) return static_cast<float>(*sh);
        return 0.0f;
    };
    profile->thickness = number(kPropertyGrid, 1, w.barSizeRow, sheet);
    const int flats = decking->RecordCountOf(kFlatGrid, sheet, supplier);
    for (int r = 0; r < flats; ++r)
        profile->flats.push_back({number(kFlatGrid, 0, r, sheet), number(kFlatGrid, 1, r, sheet), number(kFlatGrid, 2, r, sheet)});
    const int webs = decking->RecordCountOf(kWebGrid, sheet, supplier);
    for (int r = 0; r < webs; ++r)
        profile->webs.push_back({number(kWebGrid, 0, r, sheet), number(kWebGrid, 1, r, sheet),
                                 number(kWebGrid, 2, r, sheet), number(kWebGrid, 3, r, sheet)});
    return true;
}

void OutSectdes::CalcDeckLayerForces(short layer, const DeckProfile& profile, float strainSlope, float strainOffset) {
    deckNegativeArea = deckNegativeForce = deckNegativeMoment = 0.0f;
    deckPositiveArea = deckPositiveForce = deckPositiveMoment = 0.0f;
    deckArea = deckForce = deckMoment = deckNegativeLever = deckPositiveLever = 0.0f;
    const SectionLayer& w = workingLayers.At(layer);
    const double E = w.elasticModulus / layerModulusFactor;
    const double fy = layerYieldStress;
    const double slope = strainSlope, offset = strainOffset;
    const double t = profile.thickness;
    const double bottom = static_cast<double>(w.depth) + w.barDiameter;  // depth of the profile's bottom
    auto strainAt = [&](double level) { return slope * level + offset; };
    auto stressAt = [&](double level) { return std::clamp(E * strainAt(level), -fy, fy); };
    auto add = [&](bool negative, double area, double force, double level) {
        const double moment = force * (bottom - level);
        if (negative) {
            deckNegativeArea += static_cast<float>(area);
            deckNegativeForce += static_cast<float>(force);
            deckNegativeMoment += static_cast<float>(moment);
        } else {
            deckPositiveArea += static_cast<float>(area);
            deckPositiveForce += static_cast<float>(force);
            deckPositiveMoment += static_cast<float>(moment);
        }
    };
    // A linear stress block from level a (stress sa) up to level b (sb).
    auto block = [&](bool negative, double a, double sa, double b, double sb, double width) {
        const double h = b - a;
        if (!(h > 0.0)) return;
        const double force = (sa + sb) / 2.0 * h * width;
        const double level = sa + sb != 0.0 ? a + (2.0 * sb + sa) * h / (3.0 * (sa + sb)) : a + h / 2.0;
        add(negative, h * width, force, level);
    };
    const double D = sectionDepth;
    for (const DeckProfile::Flat& f : profile.flats) {
        double level = f.level == 0.0f ? t / 2.0 : f.level - t / 2.0;
        if (isSagging == 0) level = D - level;
        const double area = static_cast<double>(f.count) * f.width * t;
        const double force = area * stressAt(level);
        add(force < 0.0, area, force, level);
    }
    for (const DeckProfile::Web& web : profile.webs) {
        double F = web.top, G = web.top + web.height;
        if (isSagging == 0) {
            G = D - web.top;
            F = G - web.height;
        }
        const double width = t * web.factor * web.count;
        const double eF = strainAt(F), eG = strainAt(G);
        const double z0 = slope != 0.0 ? -offset / slope : F;
        const double zy = slope != 0.0 ? (fy / E - offset) / slope : G;
        const double zn = slope != 0.0 ? (-fy / E - offset) / slope : F;
        if (eG > 0.0) {
            const double u = eF < 0.0 ? z0 : F;
            double end = G;
            if (E * eG > fy) {
                end = std::max(zy, F);
                block(false, end, fy, G, fy, width);
            }
            block(false, u, std::max(0.0, stressAt(F)), end, std::min(fy, E * eG), width);
        }
        if (eF < 0.0) {
            const double v = eG > 0.0 ? z0 : G;
            double start = F;
            if (E * eF < -fy) {
                start = std::min(zn, G);
                block(true, F, -fy, start, -fy, width);
            }
            block(true, start, std::max(-fy, E * eF), v, std::min(0.0, stressAt(G)), width);
        }
    }
    deckArea = deckNegativeArea + deckPositiveArea;
    deckForce = deckNegativeForce + deckPositiveForce;
    deckMoment = deckNegativeMoment + deckPositiveMoment;
    if (deckNegativeForce != 0.0f) deckNegativeLever = deckNegativeMoment / deckNegativeForce;
    if (deckPositiveForce != 0.0f) deckPositiveLever = deckPositiveMoment / deckPositiveForce;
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
    DeckProfile profile;
    ReadDeckProfile(layer, &profile);
    const float tau = GetDeckShearBond(layer);
    float resistance = -w.distanceToEnd * tau * w.lateralPosition / 1000.0f;
    if (resistance < -w.barArea * layerYieldStress) resistance = -w.barArea * layerYieldStress;
    const double xn = neutralAxisDepth;
    if (xn == 0.0 || resistance == 0.0f || w.barArea <= 0.0f) return;

    const float I = layerLevel + w.barDiameter;  // the bottom of the profile
    const double kappa = topStrain / xn;
    // The strain grows upward from the profile's bottom at kappa per mm.
    auto evaluate = [&](double bottomStrain) {
        CalcDeckLayerForces(layer, profile, static_cast<float>(kappa), static_cast<float>(bottomStrain));
        return deckForce;
    };
    const double fullBottom = topStrain - kappa * I;
    float force = evaluate(fullBottom);
    auto off = [&](float f) { return std::fabs((resistance - f) / resistance); };
    if (resistance > force && off(force) >= 0.01f) {
        // Partial interaction: the sheet slips against the concrete until the
        // bond carries its force.
        const float E = w.elasticModulus / layerModulusFactor;
        const float ey = w.yieldStrength / E;
        float Z = static_cast<float>(fullBottom);
        float Y = fullBottom < -ey ? -ey : 0.9f * static_cast<float>(fullBottom);
        force = evaluate(Y);
        for (int pass = 0; pass < 200 && force < resistance; ++pass) {
            Z = Y;
            Y = Y - 0.1f * Y;
            force = evaluate(Y);
        }
        if (off(force) > 0.0025f) {
            for (int halving = 0; halving < 100; ++halving) {
                const float M = Y + (Z - Y) * 0.5f;
                force = evaluate(M);
                if (off(force) < 0.0025f) break;
                if (force < resistance)
                    Z = M;
                else
                    Y = M;
            }
        }
    }
    deckTensionArea = deckNegativeArea;
    deckTensionForce = deckNegativeForce;
    deckTensionDepth = deckNegativeLever;
    deckCompressionArea = deckPositiveArea;
    deckCompressionForce = deckPositiveForce;
    deckCompressionDepth = deckPositiveLever;
    *stress = deckForce / w.barArea;
}

// ------------------------------------------------------------ tendons

float OutSectdes::SectionPrestressDevelopment(int strip, int point, short layer) {
    const SectionLayer& w = workingLayers.At(layer);
    const short tendon = w.barIndex;
    const float x = locationX;
    auto share = [&] {
        return GetPrestressDevelopment(static_cast<short>(strip), static_cast<short>(point), tendon, layer, x, 1);
    };
    if (layer < 0 || layer >= kMemoLayers) return share();
    return developmentMemo_[layer].Get(DevelopmentKey::Of(strip, point, tendon, x), share);
}

float OutSectdes::TensionDevelopment(int strip, int point, short layer) {
    if (designCase == 12 || documentKind != kFrameDocument) return workingLayers.At(layer).tensionDevFraction2;
    return SectionPrestressDevelopment(strip, point, layer);
}

void OutSectdes::ClampTendonTension(int strip, int point, short layer, float p, float plateau, float* stress) {
    ClampTendonTensionBy(TensionDevelopment(strip, point, layer), layer, p, plateau, stress);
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
    else if (IsFigureTendonCode(designCode))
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

OutSectdes::PowerCurve OutSectdes::PowerCurveOf(const SectionLayer& w, float modulusFactor, float yieldStress,
                                                float steelFactor) const {
    PowerCurve c;
    c.E = w.elasticModulus / modulusFactor;
    c.fy = yieldStress;
    c.yieldStrain = c.fy / c.E;
    c.Q = w.plasticModulus / c.E;
    c.R = w.curveExponent;
    c.Kf = static_cast<double>(w.curveCoefficient) * w.onePercentStress;
    c.limit = w.steelStrainLimit * w.steelPeakStrain;
    const float gamma = steelFactor;
    c.shifted = (designCase == 0 || designCase == 1 || designCase == 12) && gamma > 1.001f;
    if (c.shifted) {
        c.shift = w.yieldStrength / gamma - w.yieldStrength;
        c.shiftStrain = c.shift / c.E;
    }
    return c;
}

double OutSectdes::PowerCurveLaw(const PowerCurve& c, double eps) {
    const float E = c.E;
    const double Q = c.Q, R = c.R, Kf = c.Kf;
    return E * eps * (Q + (1.0 - Q) / std::pow(1.0 + std::pow(E * std::fabs(eps) / Kf, R), 1.0 / R));
}

double OutSectdes::CurveValueOfLayer(const PowerCurve& c, double eps, short layer) {
    const CurveKey key{eps, c.E, c.Q, c.R, c.Kf};
    return sharedCurveMemo_.Get(key, [&] {
        if (layer < 0 || layer >= kMemoLayers) return PowerCurveLaw(c, eps);
        return curveMemo_[layer].Get(key, [&] { return PowerCurveLaw(c, eps); });
    });
}

void OutSectdes::CalcTendonStressPowerFormula(int strip, int point, short layer, float p, float* stress) {
    const SectionLayer& w = workingLayers.At(layer);
    PowerFormulaStress(PowerCurveOf(w, layerModulusFactor, layerYieldStress, layerSteelFactor), nullptr, strip, point,
                       layer, p, stress);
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
        // BS 8110-1 cl. 4.3.7.3 eq. 52 (SABS 0100, CP 65, CP 2013 and IS
        // 1343 the same): l is the length of the tendon between its end
        // anchorages. A frame's tendon takes its own length, whatever the
        // span the section is in (the span data's length of the frame where
        // a tendon has none); a cross section its nominal 10 m. The
        // clause's l, in place of a length of the span data scaled by
        // 1, 1/2 and 1/3 for cantilevers, end and interior spans, which
        // the clause does not have.
        double length = 10000.0;
        if (documentKind == kFrameDocument)
            length = h.tendonLength > 0.0f ? static_cast<double>(h.tendonLength) : static_cast<double>(spansFactor);
        const double K = fc * b * dp != 0.0 ? 1.7 * h.yieldStrength * aps / (fc * b * dp) : 0.0;
        double v = length != 0.0 ? p - h.depth * (7000.0 / length) * (1.0 - K) : p;
        v = std::max(v, -0.7 * h.yieldStrength);
        lowered = static_cast<float>(v);
    } else {
        // AS 3600:2018 cl. 8.1.8.2 and ACI 318-05 cl. 18.7.2(b), (c): the
        // span-to-depth ratio of the member is of its overall depth D, not
        // of the tendon's depth. The increase over the effective prestress
        // is 70 + f'c b dp / (100 Ap) up to span / D 35, 70 + f'c b dp /
        // (300 Ap) above; ACI 318-05 (SI) caps it at 420 and 210 MPa (the
        // 60 000 and 30 000 psi of the inch-pound text), the AS 3600 family
        // at 400 and 200.
        const bool aci = Code() == defitem::DesignCode::ACI318;
        double cap = aci ? 210.0 : 200.0, divisor = 300.0;
        const float D = sectionDepth;
        if (D >= 0.1f && slendernessLength > 0.0f && slendernessLength / D <= 35.0f)
            cap = aci ? 420.0 : 400.0, divisor = 100.0;
        const double delta = std::min(70.0 + fc * b * dp / (divisor * aps), cap);
        lowered = static_cast<float>(p - delta);
    }
    // ACI 318-05 cl. 18.7.2: fps is not above fpy, of ASTM A416 strand the
    // stress at 1 % extension (0.90 fpu low relaxation), not its proof
    // stress.
    float cap = fp;
    if (Code() == defitem::DesignCode::ACI318 && h.onePercentStress > 0.0f)
        cap = DividesStrength(designCase) ? h.onePercentStress / layerSteelFactor : h.onePercentStress;
    s = std::max(-cap, lowered);
    if (bonded > s) s = bonded;
    *stress = s;
}
