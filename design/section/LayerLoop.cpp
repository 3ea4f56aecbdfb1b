// The layers of a trial neutral axis: the strain of each working layer from
// the strain profile (with a tendon's prestrain), its stress by the layer's
// law, the concrete it displaces when in compression, and the layer sums.
//
// The laws of the layer kinds are in SteelLaws.cpp.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "design/section/EngineRules.h"
#include "design/section/OutSectdes.h"

using sectionrules::IsUltimateCase;

float OutSectdes::GetProfileStrainAtLayer(short) const {
    const double y = layerLevel;
    const int rows = strainSegmentCount;
    for (int r = 1; r <= rows; ++r) {
        double top, topValue, bottom, bottomValue;
        ProfileSegment(r, top, topValue, bottom, bottomValue);
        if (y == top) return static_cast<float>(r == 1 ? topValue : (strainProfile.Get(r - 1, 3) + topValue) / 2.0);
        if (y < top) return 0.0f;  // above the profile
        if (y > top && y < bottom) return static_cast<float>(topValue + (y - top) / (bottom - top) * (bottomValue - topValue));
        if (r == rows) return static_cast<float>(bottomValue);  // below the profile
        if (y == bottom) return static_cast<float>((bottomValue + strainProfile.Get(r + 1, 1)) / 2.0);
    }
    return 0.0f;
}

float OutSectdes::DisplacedConcreteStressAtLayer(const SectionLayer& w) {
    if (!(w.planeStrain > 0.0f && w.depth > 0.0f)) return 0.0f;
    const float keep = layerLevel;
    layerLevel = w.depth;
    const float stress = GetDisplacedConcreteStress(w.planeStrain, 1.0f);
    layerLevel = keep;
    return stress;
}

OutSectdes::DisplacedCurve OutSectdes::DisplacedCurveOf(float scale) const {
    DisplacedCurve c;
    c.scale = scale;
    c.intensity = stressIntensity;
    c.factor = serviceFactor;
    c.modulus = concreteModulus;
    c.peak = nonlinearPeakStress;
    const double fc = concreteStrength, alpha = stressIntensity;
    c.e1 = peakStrain;
    const double phi = alpha > 0.0 ? alpha : 1.0;
    c.fcd = fc / phi * serviceFactor * scale;
    c.valid = c.e1 > 0.0 && c.fcd > 0.0;
    if (!c.valid) return c;
    const double kappa = IsUltimateCase(designCase) ? 1.05
                                                    : 1.778e-5 * nonlinearPeakStress * nonlinearPeakStress -
                                                          0.004375 * nonlinearPeakStress + 1.28667;
    c.k = CurveShapeIsParabola() ? 2.0 : kappa * concreteModulus / phi * c.e1 / c.fcd;
    return c;
}

bool OutSectdes::DisplacedCurve::Holds(const OutSectdes& s, float withScale) const {
    using std::bit_cast;
    return known && bit_cast<std::uint32_t>(scale) == bit_cast<std::uint32_t>(withScale) &&
           bit_cast<std::uint32_t>(intensity) == bit_cast<std::uint32_t>(s.stressIntensity) &&
           bit_cast<std::uint32_t>(factor) == bit_cast<std::uint32_t>(s.serviceFactor) &&
           bit_cast<std::uint32_t>(modulus) == bit_cast<std::uint32_t>(s.concreteModulus) &&
           bit_cast<std::uint64_t>(peak) == bit_cast<std::uint64_t>(s.nonlinearPeakStress);
}

float OutSectdes::GetDisplacedConcreteStress(float strain, float scale) const {
    if (concreteModel == 2 && !ElasticServiceConcrete()) return DisplacedCurveStress(DisplacedCurveOf(scale), strain);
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
    case 2:
        // The elastic service section's concrete (see CalcConcreteCompression).
        stress = strain > 0.0f ? static_cast<double>(concreteModulus) * strain * scale : 0.0;
        break;
    default: break;
    }
    return static_cast<float>(std::max(0.0, stress));
}

float OutSectdes::DisplacedCurveStress(const DisplacedCurve& c, float strain) {
    double stress = 0.0;
    if (strain <= 0.0f || !c.valid) {
        stress = 0.0;
    } else if (strain > c.e1) {
        stress = c.fcd;
    } else {
        const double k = c.k, fcd = c.fcd;
        const double n = strain / c.e1;
        stress = (k * n - n * n) * fcd / (1.0 + (k - 2.0) * n);
    }
    return static_cast<float>(std::max(0.0, stress));
}

namespace layerloop {

inline int SignOf(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }

// The force of a tendon layer in the design case (kN): the initial force in
// the transfer and the first long-term cases, the initial less the later
// force in case 16, the working force otherwise.
inline float CaseForce(const SectionLayer& w, int designCase) {
    if (designCase == 2 || designCase == 14 || designCase == 15 || designCase == 17) return w.transferForce;
    if (designCase == 16) return w.transferForce - w.longTermForceLoss;
    return w.serviceForce;
}

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace layerloop

// The layer's numbers (every field but its name) are one block. Its fields
// run in groups of one size without room between them, each group compared
// as its bytes.
bool OutSectdes::SameTrialInputs(const SectionLayer& a, const SectionLayer& b) {
    using layerloop::SameBits;
    using L = SectionLayerValues;
    static_assert(sizeof(L) == 248, "a field added to SectionLayer is compared here too");
    static_assert(std::is_standard_layout_v<L>);
    constexpr std::size_t f = sizeof(float);
    static_assert(offsetof(L, minBarArea) - offsetof(L, barDiameter) == 3 * f);
    static_assert(offsetof(L, steelUltimateStrain) - offsetof(L, depth) == 9 * f);
    static_assert(offsetof(L, distanceToEnd) - offsetof(L, barInertia) == 15 * f);
    static_assert(offsetof(L, requiredSteelArea) - offsetof(L, crossBarDiameter) == 7 * f);
    static_assert(offsetof(L, minAreaFactor) - offsetof(L, afterPreExisting) == 12 * f);
    const auto* pa = reinterpret_cast<const unsigned char*>(static_cast<const L*>(&a));
    const auto* pb = reinterpret_cast<const unsigned char*>(static_cast<const L*>(&b));
    auto run = [&](std::size_t first, std::size_t last, std::size_t lastSize) {
        return std::memcmp(pa + first, pb + first, last + lastSize - first) == 0;
    };
    return SameBits(a.kind, b.kind) && SameBits(a.depth, b.depth) && SameBits(a.steelArea, b.steelArea) &&
           SameBits(a.materialType, b.materialType) && SameBits(a.layerTag, b.layerTag) &&
           SameBits(a.barSizeRow, b.barSizeRow) && SameBits(a.ductilityClass, b.ductilityClass) &&
           SameBits(a.minSteelPlacement, b.minSteelPlacement) &&
           run(offsetof(L, barDiameter), offsetof(L, minBarArea), f) &&
           run(offsetof(L, depth), offsetof(L, steelUltimateStrain), f) &&
           run(offsetof(L, barInertia), offsetof(L, distanceToEnd), f) &&
           run(offsetof(L, crossBarDiameter), offsetof(L, requiredSteelArea), f) &&
           run(offsetof(L, afterPreExisting), offsetof(L, minAreaFactor), f);
}

inline void OutSectdes::AddTensionToTotals(float tension, bool tendon) {
    const double xn = neutralAxisDepth;
    if (IsUltimateCase(designCase)) {
        if ((tendon && layerLevel > xn) || (!tendon && layerLevel >= sectionDepth / 2.0f)) lowerTensionForce += tension;
        if (layerLevel > xn) {
            tensionForce += tension;
            tensionMoment += tension * layerLevel;
        }
        fullTensionForce += tension;
        fullTensionMoment += tension * layerLevel;
    } else {
        tensionForce += tension;
        tensionMoment += tension * layerLevel;
    }
}

inline void OutSectdes::AddLayerToTotals(const SectionLayer& w, float force, float stress, int noTensionTotals) {
    layerForceTotal += force;
    layerMomentTotal += force * layerLevel;
    if (stress >= 0.0f) {
        compressionLayerForce += force;
        compressionLayerMoment += force * layerLevel;
    }
    if (noTensionTotals != 0 || stress >= 0.0f) return;
    AddTensionToTotals(-w.steelArea * stress, IsTendonKind(w.kind));
}

OutSectdes::TrialPlanGuard::TrialPlanGuard(OutSectdes& section, int strip, int span, int point)
    : section_(section), opened_(!section.plan_.active) {
    if (!opened_) return;
    TrialPlan& plan = section_.plan_;
    plan.active = true;
    plan.strip = strip;
    plan.span = span;
    plan.point = point;
    plan.layersPlanned = false;
    plan.concretePlanned = false;
    plan.displaced.known = false;
}

OutSectdes::TrialPlanGuard::~TrialPlanGuard() {
    if (opened_) section_.plan_.active = false;
}

[[gnu::always_inline]] inline void OutSectdes::SetLayerPlaceRules(LayerCaseValues& c, const SectionLayer& w,
                                                                  short layer) const {
    c.barCentre = designCase != 12 && !everyBarAtItsStrain && layer == shallowestLayer && w.barDiameter > w.minBarDiameter &&
                  w.steelArea > 0.0f;
    c.shallowCut = !drawnSection && !everyBarAtItsStrain && (designCase == 0 || designCase == 1) && layer != deepestLayer &&
                   !IsTendonKind(w.kind);
}

[[gnu::always_inline]] inline OutSectdes::LayerCaseValues OutSectdes::LayerCaseValuesOf(const SectionLayer& w,
                                                                                          short layer) const {
    LayerCaseValues c;
    SetLayerCaseValues(c, w, layer);
    return c;
}

[[gnu::always_inline]] inline void OutSectdes::SetLayerCaseValues(LayerCaseValues& c, const SectionLayer& w,
                                                                  short layer) const {
    using namespace layerloop;
    // Made afresh where it is kept (an assigned default is a temporary that
    // is stored field by field and read back whole).
    static_assert(std::is_trivially_destructible_v<LayerCaseValues>);
    std::construct_at(&c);
    const bool tendon = IsTendonKind(w.kind);
    const bool factored = designCase == 0 || designCase == 1 || designCase == 11 || designCase == 12;
    const bool dividesStrength = IsUltimateCase(designCase);
    if (factored) {
        c.modulusFactor = w.modulusFactor > 0.0f ? w.modulusFactor : 1.0f;
        const float factor = excludeTendons == 1 ? reinforcementMaterialFactor : w.materialFactor;
        c.steelFactor = factor > 0.0f ? factor : 1.0f;
    }
    // CSA A23.3-04 cl. 8.4.3 (b): the factored force of a prestressing
    // tendon is phi_p Aps fp, fp the stress of the steel's own law at the
    // tendon's strain (power formula, line or the unbonded rule alike): the
    // law is taken unfactored and its stress times phi_p, the reciprocal of
    // the layer's factor. The modulus stays the steel's, so that the
    // prestrain P / (Aps Ep) does not move.
    if (factored && dividesStrength && designCode == 10 && tendon) {
        c.stressFactor = 1.0f / c.steelFactor;
        c.steelFactor = 1.0f;
    }
    c.yieldStress = dividesStrength ? w.yieldStrength / c.steelFactor : w.yieldStrength;
    // CSA A23.3-04 cl. 8.4.3 (a): the factored resistance of the bars is
    // phi_s As fs with fs = Es es up to fy, so that phi_s factors the
    // elastic stress as it does the yield: phi_s Es es <= phi_s fy.
    if (factored && dividesStrength && designCode == 10 && IsBarOrMeshKind(w.kind)) c.modulusFactor *= c.steelFactor;

    c.modulus = w.elasticModulus / c.modulusFactor;
    if (tendon && w.steelArea != 0.0f) {
        c.prestressed = true;
        c.p = -CaseForce(w, designCase) * 1000.0f / w.steelArea;
        c.prestrain = c.modulus != 0.0f ? c.p / c.modulus : 0.0f;
    }
    // Decompression of the concrete at a post-tensioned tendon; nothing on
    // a section without gross properties or modulus.
    if ((w.kind == kBondedTendonLayer || w.kind == kUnbondedTendonLayer) && grossInertia != 0.0f &&
        grossArea != 0.0f && ecInitial != 0.0f) {
        c.decompression = -((w.depth - centroidDepth) * prestressMomentSum / grossInertia +
                            prestressForceSum / grossArea) /
                          ecInitial;
        if (!std::isfinite(c.decompression)) c.decompression = 0.0f;
    }
    const bool unbondedStrain =
        w.kind == kUnbondedTendonLayer ||
        (w.kind == kBondedTendonLayer && w.groutedAtTransfer == 'N' && (designCase == 2 || designCase == 17));
    if (unbondedStrain && designCase != 0 && designCase != 1) {
        c.unbondedRule = true;
        c.prestrainSign = SignOf(c.prestrain);
        if (SignOf(c.decompression) == c.prestrainSign) c.decompression = 0.0f;
    }
    c.shrinkage = designCase == 16 ? GetShrinkageFactorAtDepth(isSagging, w.depth) * caseShrinkage : 0.0f;

    if (w.afterPreExisting == 'Y' && designCase != 2 && designCase != 7 && designCase != 12) {
        float top = preExistingStrainTop, bottom = preExistingStrainBottom;
        if (isSagging != preExistingMomentSign) std::swap(top, bottom);
        c.preExisting = true;
        c.existing = sectionDepth != 0.0f ? top + (bottom - top) * w.depth / sectionDepth : top;
    }
    SetLayerPlaceRules(c, w, layer);
    c.lowDuctility = IsBarOrMeshKind(w.kind) && w.ductilityClass == 1 && (designCode == 0 || designCode == 4);
}

inline OutSectdes::LayerPlan* OutSectdes::PlannedLayers(int strip, int span, int point) {
    TrialPlan& plan = plan_;
    if (!plan.active || strip != plan.strip || span != plan.span || point != plan.point) return nullptr;
    const int layersInUse = std::min<int>(layerCount, workingLayers.GetExtent(0) - 1);
    if (plan.layersPlanned) return layersInUse == plan.layersInUse ? plan.layers.data() : nullptr;
    return BeginLayerPlan(layersInUse);
}

OutSectdes::LayerPlan* OutSectdes::BeginLayerPlan(int layersInUse) {
    TrialPlan& plan = plan_;
    plan.layersPlanned = true;
    // The layers of a section without tendons are worked out as quickly
    // as their plan would be: they go unplanned.
    if (tendonLayerCount <= 0) {
        plan.layersInUse = -1;
        return nullptr;
    }
    // The prestress sums first: the decompression of each layer reads them.
    // Each layer is planned when the loop first comes to it.
    SumCasePrestress();
    plan.layersInUse = std::max(layersInUse, 0);
    plan.layers.resize(static_cast<size_t>(plan.layersInUse) + 1);
    plan.groupValues.resize(static_cast<size_t>(plan.layersInUse) + 1);
    for (LayerPlan& lp : plan.layers) lp.planned = false;
    plan.layersPlanned = true;
    return plan.layers.data();
}

OutSectdes::LayerPlan& OutSectdes::PlanLayer(LayerPlan* planned, short layer) {
    LayerPlan& lp = planned[layer];
    TrialPlan& plan = plan_;
    const SectionLayer& w = std::as_const(workingLayers).At(layer);
    // A layer with every input of the planned layer before it (tendons of
    // one profile side by side) has that layer's values but for the rules
    // of its place, and its curve.
    const LayerPlan* like = nullptr;
    if (layer >= 2 && planned[layer - 1].planned && SameTrialInputs(w, std::as_const(workingLayers).At(layer - 1)))
        like = &planned[layer - 1];
    lp.likePrevious = like != nullptr;
    if (like) {
        lp.values = like->values;
        SetLayerPlaceRules(lp.values, w, layer);
    } else {
        // Set where they are kept: values made apart and copied in would
        // be read back whole before their last fields are stored.
        SetLayerCaseValues(lp.values, w, layer);
    }
    const bool powerCode =
        designCode != 2 && !(designCode == 3 || designCode == 5 || designCode == 6 || designCode == 7 || designCode == 8);
    lp.power = (w.kind == kBondedTendonLayer || w.kind == kPretensionedTendonLayer) && powerCode &&
               w.plasticModulus > 0.0f;
    lp.tendon.developmentKnown = false;
    lp.tendon.last.known = false;
    lp.place.known = false;
    lp.twin = -1;
    lp.outcome.loop = 0;
    lp.planned = true;
    plan.groupValues[static_cast<size_t>(layer)] = KnownCurveValue{};
    if (!lp.power) return lp;
    PlannedTendon& t = lp.tendon;
    t.curve = like ? like->tendon.curve : PowerCurveOf(w, lp.values.modulusFactor, lp.values.yieldStress, lp.values.steelFactor);
    // Layers of one steel share their curve's last value.
    t.group = layer;
    for (int j = 1; j < layer; ++j) {
        const LayerPlan& other = planned[j];
        const PowerCurve& a = other.tendon.curve;
        const PowerCurve& b = t.curve;
        if (other.planned && other.power && std::bit_cast<std::uint32_t>(a.E) == std::bit_cast<std::uint32_t>(b.E) &&
            std::bit_cast<std::uint64_t>(a.Q) == std::bit_cast<std::uint64_t>(b.Q) &&
            std::bit_cast<std::uint64_t>(a.R) == std::bit_cast<std::uint64_t>(b.R) &&
            std::bit_cast<std::uint64_t>(a.Kf) == std::bit_cast<std::uint64_t>(b.Kf)) {
            t.group = other.tendon.group;
            break;
        }
    }
    return lp;
}

void OutSectdes::FindTwin(LayerPlan* planned, short layer) {
    // A bar or bonded tendon inside the section with every input of the
    // layer before it (as its plan found), the rules of its place and, for
    // a tendon, the developed share.
    LayerPlan& lp = planned[layer];
    lp.twin = 0;
    if (layer < 2) return;
    const SectionLayer& w = std::as_const(workingLayers).At(layer);
    LayerPlan& other = planned[layer - 1];
    if (!other.planned) return;
    const bool bonded = w.kind == kBondedTendonLayer || w.kind == kPretensionedTendonLayer;
    if (!(IsBarOrMeshKind(w.kind) || bonded) || !(w.depth > -0.1f) || w.depth > sectionDepth + 0.1f) return;
    if (!lp.likePrevious || lp.values.barCentre != other.values.barCentre ||
        lp.values.shallowCut != other.values.shallowCut)
        return;
    if (bonded) {
        // The share the tension clamp takes, as the layer loop gives it the
        // strip and point.
        const int st = static_cast<int>(static_cast<float>(plan_.strip));
        const int pt = static_cast<int>(static_cast<float>(plan_.point));
        auto development = [&](PlannedTendon& t, short l) {
            if (!t.developmentKnown) {
                t.development = TensionDevelopment(st, pt, l);
                t.developmentKnown = true;
            }
            return t.development;
        };
        const float a = development(other.tendon, static_cast<short>(layer - 1));
        const float b = development(lp.tendon, layer);
        if (std::bit_cast<std::uint32_t>(a) != std::bit_cast<std::uint32_t>(b)) return;
    }
    lp.twin = other.twin > 0 ? other.twin : layer - 1;
}

[[gnu::always_inline]] inline void OutSectdes::ProcessLayerWith(const LayerCaseValues& c, LayerPlan* planned,
                                                                SectionLayer& w, int strip, int span, int point,
                                                                short layer, float* stress, int noTensionTotals,
                                                                float concreteStressScale) {
    using namespace layerloop;
    deckCompressionArea = deckCompressionForce = deckCompressionDepth = 0.0f;
    deckTensionArea = deckTensionForce = deckTensionDepth = deckForce = 0.0f;
    *stress = 0.0f;

    const bool tendon = IsTendonKind(w.kind);
    layerModulusFactor = c.modulusFactor;
    layerSteelFactor = c.steelFactor;
    layerYieldStress = c.yieldStress;

    layerLevel = w.depth;
    const double xn = neutralAxisDepth;
    // The strain of the plane at a depth (uniform at a neutral axis of 0).
    auto planeAt = [&](float depth) {
        if (concreteModel == 2) return GetProfileStrainAtLayer(layer);
        return static_cast<float>(xn != 0.0 ? (1.0 - depth / xn) * topStrain : topStrain);
    };
    float plane = planned && concreteModel == 2 ? ProfileStrainAtPlace(planned->place) : planeAt(layerLevel);
    // The plane's strain at the layer's own depth, which the displaced
    // concrete below takes again unless a law moved the layer.
    const float planeLevel = layerLevel, planeAtLevel = plane;

    const float p = c.p;
    if (c.prestressed) *stress = p;
    if (c.unbondedRule && SignOf(plane) == c.prestrainSign) plane = 0.0f;
    layerStrain = designCase == 4 ? plane : c.prestrain + plane + c.decompression + c.shrinkage;

    if (c.preExisting) {
        const float existing = c.existing;
        if (SignOf(layerStrain) == SignOf(existing) && std::fabs(layerStrain) < std::fabs(existing))
            layerStrain = 0.0f;
        else
            layerStrain -= existing;
    }
    w.workingStrain = layerStrain;
    w.planeStrain = plane;

    auto flag = [&](int slot) { layerFlags.At(slot) = CStr("1"); };
    if (layerLevel > -0.1f) {
        if (layerLevel > sectionDepth + 0.1f) {
            if (tendon) {
                CalcUnbondedTendonStress(static_cast<float>(strip), span, static_cast<float>(point), layer, p, stress);
                flag(5);
            } else if (w.kind == kFrpLayer && layerLevel < 0.5f * w.barDiameter + sectionDepth + 0.1f) {
                CalcFrpStress(layer, stress);
            } else {
                w.workingStress = *stress;
                flag(7);
                return;
            }
        } else if (w.kind == kMetalDeckLayer) {
            if (isSagging == 1 && std::fabs(topStrain) > 1e-6)
                CalcDeckStress(layer, stress);
            else
                deckCompressionForce = deckTensionForce = *stress = 0.0f;
        } else if (w.kind == kUnbondedTendonLayer) {
            CalcUnbondedTendonStress(static_cast<float>(strip), span, static_cast<float>(point), layer, p, stress);
        } else if (tendon) {
            if (planned && planned->power) {
                // The planned power formula, as CalcBondedTendonStress takes
                // the strip and point.
                const int st = static_cast<int>(static_cast<float>(strip));
                const int pt = static_cast<int>(static_cast<float>(point));
                PowerFormulaStress(planned->tendon.curve, &planned->tendon, st, pt, layer, p, stress);
            } else {
                CalcBondedTendonStress(static_cast<float>(strip), span, static_cast<float>(point), layer, p, stress);
            }
        } else if (w.kind == kFrpLayer) {
            CalcFrpStress(layer, stress);
        } else if (IsBarOrMeshKind(w.kind)) {
            CalcBarStress(layer, stress);
            // The layer nearest the compression face, in tension, of bars
            // larger than its design size is taken at the centre of the
            // design bar: its cover is measured from that face, so the
            // smaller bar sits nearer it. (The deepest layer's cover is
            // measured from the tension face: a smaller bar there would sit
            // deeper, and the section's trials, which take that layer at
            // its depth, must agree with the section they design.)
            if (c.barCentre && *stress < 0.0f) {
                layerLevel -= (w.barDiameter - w.minBarDiameter) / 2.0f;
                layerStrain = planeAt(layerLevel);
                CalcBarStress(layer, stress);
                if (*stress > 0.0f) *stress = 0.0f;
            }
        } else {
            CalcElasticPlasticStress(layer, stress);
        }
    } else {
        if (tendon) {
            flag(6);
        } else {
            w.workingStress = *stress;
            flag(8);
            return;
        }
    }
    if (tendon) *stress *= c.stressFactor;

    if (designCase == 0 && tensionLayersOff == 1.0f && layerStrain <= 0.0f) return;
    if (c.shallowCut && *stress < 0.0f) {
        const float designDepth = std::as_const(workingLayers).At(deepestLayer).depth;
        if (layerLevel < std::max(designDepth, sectionDepth / 3.0f)) *stress = 0.0f;
    }
    if (c.lowDuctility) *stress = std::max(*stress, -0.8f * layerYieldStress);
    w.workingStress = *stress;

    const bool deck = w.kind == kMetalDeckLayer;
    if (deck) {
        if (deckCompressionArea > 0.0f) {
            *stress = deckCompressionForce / deckCompressionArea;
            layerLevel = deckCompressionDepth;
        } else {
            *stress = 0.0f;
            layerLevel = 0.0f;
        }
    }
    displacedConcreteStress = 0.0f;
    if (*stress > 0.0f && layerLevel > 0.0f) {
        if (std::bit_cast<std::uint32_t>(layerLevel) == std::bit_cast<std::uint32_t>(planeLevel))
            layerStrain = planeAtLevel;
        else
            layerStrain = planeAt(layerLevel);
        if (!(layerStrain > 0.0f)) {
            displacedConcreteStress = 0.0f;
        } else if (planned && concreteModel == 2) {
            // The planned curve of the displaced concrete, while the concrete
            // of the trials and the scale are those it was worked out for.
            DisplacedCurve& curve = plan_.displaced;
            if (!curve.Holds(*this, concreteStressScale)) {
                curve = DisplacedCurveOf(concreteStressScale);
                curve.known = true;
                curve.elastic = ElasticServiceConcrete();
            }
            displacedConcreteStress = curve.elastic ? GetDisplacedConcreteStress(layerStrain, concreteStressScale)
                                                    : DisplacedCurveStress(curve, layerStrain);
        } else {
            displacedConcreteStress = GetDisplacedConcreteStress(layerStrain, concreteStressScale);
        }
    }
    const float force = (*stress - displacedConcreteStress) * w.steelArea;
    if (!deck) {
        if (planned) {
            LayerOutcome& o = planned->outcome;
            o.loop = plan_.loop;
            o.workingStrain = w.workingStrain;
            o.planeStrain = w.planeStrain;
            o.workingStress = w.workingStress;
            o.level = layerLevel;
            o.strain = layerStrain;
            o.displaced = displacedConcreteStress;
            o.stress = *stress;
            o.force = force;
        }
        AddLayerToTotals(w, force, *stress, noTensionTotals);
        return;
    }
    // A deck: its compressed part, then its part in tension.
    if (deckCompressionArea > 0.0f) {
        const float t = deckCompressionForce - displacedConcreteStress * deckCompressionArea;
        layerForceTotal += w.barCount * t;
        layerMomentTotal += w.barCount * deckCompressionDepth * t;
    }
    if (deckTensionArea > 0.0f) {
        layerForceTotal += w.barCount * deckTensionForce;
        layerMomentTotal += w.barCount * deckTensionDepth * deckTensionForce;
    }
    if (*stress >= 0.0f) {
        compressionLayerForce += force;
        compressionLayerMoment += force * layerLevel;
    }
    if (deckTensionArea > 0.0f) {
        *stress = deckTensionForce / deckTensionArea;
        layerLevel = deckTensionDepth;
    }
    if (noTensionTotals != 0 || *stress >= 0.0f) return;
    if (deckTensionArea <= 0.0f) return;
    AddTensionToTotals(-w.barCount * deckTensionForce, false);
}

void OutSectdes::ProcessAllLayers(int strip, int span, int point, float concreteStressScale) {
    layerForceTotal = layerMomentTotal = tensionForce = tensionMoment = 0.0f;
    compressionLayerForce = compressionLayerMoment = 0.0f;
    fullTensionForce = fullTensionMoment = lowerTensionForce = 0.0f;
    // A plan has the prestress sums of the case already.
    LayerPlan* planned = PlannedLayers(strip, span, point);
    if (!planned) SumCasePrestress();
    else ++plan_.loop;
    prestressSumsOfLoop_ = true;
    const int layersInUse = std::min<int>(layerCount, workingLayers.GetExtent(0) - 1);
    for (short i = 1; i <= layersInUse; ++i) {
        SectionLayer& w = workingLayers.At(i);
        if (IsTendonKind(w.kind) && excludeTendons == 1) continue;
        if (designCase == 7 && w.afterPreExisting == 'Y') continue;
        if (w.kind == kMetalDeckLayer && isSagging != 1) {
            w.workingStress = 0.0f;
            continue;
        }
        float stress = 0.0f;
        if (planned) {
            LayerPlan& lp = planned[i].planned ? planned[i] : PlanLayer(planned, i);
            if (lp.twin < 0) FindTwin(planned, i);
            if (lp.twin != 0 && planned[lp.twin].outcome.loop == plan_.loop) {
                TakeTwinOutcome(lp, planned[lp.twin].outcome, w);
                continue;
            }
            ProcessLayerWith(lp.values, &lp, w, strip, span, point, i, &stress, 0, concreteStressScale);
        } else {
            ProcessLayer(strip, span, point, i, &stress, 0, concreteStressScale);
        }
    }
    prestressSumsOfLoop_ = false;
}

void OutSectdes::ProcessEachLayer(int strip, int span, int point, int noTensionTotals, float concreteStressScale) {
    LayerPlan* planned = plan_.active ? PlannedLayers(strip, span, point) : nullptr;
    if (planned) ++plan_.loop;
    for (short i = 1; i <= layerCount; ++i) {
        float stress = 0.0f;
        if (planned && i <= plan_.layersInUse) {
            LayerPlan& lp = planned[i].planned ? planned[i] : PlanLayer(planned, i);
            if (lp.twin < 0) FindTwin(planned, i);
            SectionLayer& w = workingLayers.At(i);
            if (lp.twin != 0 && planned[lp.twin].outcome.loop == plan_.loop) {
                const LayerOutcome& o = planned[lp.twin].outcome;
                TakeTwinOutcome(lp, o, w, noTensionTotals);
                stress = o.stress;
            } else {
                ProcessLayerWith(lp.values, &lp, w, strip, span, point, i, &stress, noTensionTotals, concreteStressScale);
            }
        } else {
            ProcessLayer(strip, span, point, i, &stress, noTensionTotals, concreteStressScale);
        }
        workingLayers.At(i).workingStress = stress;
    }
}

namespace {

// The engine's members a tendon set-up works on besides the layers, kept
// before it and put back after.
struct SetUpMembers {
    float blockDepth, area, centroid, inertia, z1, z2, capacity, moment, level, yield, modulusFactor, steelFactor,
        layersOnly;
    double strain;
    template <class Engine>
    static SetUpMembers Of(const Engine& e) {
        return {e.stressBlockDepth,
                e.transformedArea,
                e.transformedCentroidDepth,
                e.transformedInertia,
                e.transformedCompressionModulus,
                e.transformedTensionModulus,
                e.steelTensileCapacity,
                e.prestressMoment,
                e.layerLevel,
                e.layerYieldStress,
                e.layerModulusFactor,
                e.layerSteelFactor,
                e.compressionLayersOnly,
                e.topStrain};
    }
    template <class Engine>
    void PutBack(Engine& e) const {
        e.stressBlockDepth = blockDepth;
        e.transformedArea = area;
        e.transformedCentroidDepth = centroid;
        e.transformedInertia = inertia;
        e.transformedCompressionModulus = z1;
        e.transformedTensionModulus = z2;
        e.steelTensileCapacity = capacity;
        e.prestressMoment = moment;
        e.layerLevel = level;
        e.layerYieldStress = yield;
        e.layerModulusFactor = modulusFactor;
        e.layerSteelFactor = steelFactor;
        e.compressionLayersOnly = layersOnly;
        e.topStrain = strain;
    }
};

}  // namespace

void OutSectdes::SetUpTendonLayers(short strip, short spanIndex, short location, bool prepared,
                                   const TransformedValues* uncracked, bool stressChangeRead) {
    const int layersInUse = std::min<int>(layerCount, workingLayers.GetExtent(0) - 1);
    bool deck = false;
    for (int i = 1; i <= layersInUse && !deck; ++i) deck = std::as_const(workingLayers).At(i).kind == kMetalDeckLayer;
    if (!stressChangeRead && uncracked && !deck) {
        // What the set-up leaves besides the stresses: the uncracked
        // section's concrete values, the members it puts back, and the
        // working section made afresh for the present sense where the
        // prestress stresses would have made it for the other.
        const SetUpMembers members = SetUpMembers::Of(*this);
        PutTransformedValues(*uncracked);
        if (!prepared || (designMoment > 0.0f ? 1 : 0) != isSagging) PrepareWorkingSection();
        members.PutBack(*this);
        return;
    }
    // Every layer's stress at decompression, the state from which the code
    // measures the steel stress change (AS 3600-2018 cl. 8.6.2, BS 8110-1
    // 4.3.4.3): the stress of the layer under the prestress alone, with the
    // tendons' own prestrain, the strain of the concrete at their level
    // undone. The stress analysis of the prestress works on the engine's
    // section state, which the check that asks for it goes on with: that
    // state is kept and put back.
    std::vector<float>& kept = setUpLayerValues_;
    if (kept.size() < 4u * static_cast<size_t>(std::max(layersInUse, 0))) kept.resize(4u * static_cast<size_t>(layersInUse));
    for (int i = 1; i <= layersInUse; ++i) {
        const SectionLayer& w = std::as_const(workingLayers).At(i);
        float* k = &kept[4u * static_cast<size_t>(i - 1)];
        k[0] = w.workingStress;
        k[1] = w.workingStrain;
        k[2] = w.planeStrain;
    }
    const SetUpMembers members = SetUpMembers::Of(*this);
    const int sagging = isSagging;
    CalcPrestressLayerStresses(strip, spanIndex, location, prepared, uncracked);
    for (int i = 1; i <= layersInUse; ++i) kept[4u * static_cast<size_t>(i - 1) + 3] = std::as_const(workingLayers).At(i).workingStress;
    // The prestress stresses made the working section afresh for the sense
    // of the design moment and changed only its layers' stresses, which are
    // put back below: for the same sense that working section is the one
    // made again.
    // Turned back, it takes again the uncracked section of its own face
    // (the concrete's values among them), which the check goes on with.
    if (isSagging != sagging) {
        isSagging = sagging;
        PrepareWorkingSection();
        if (uncracked) {
            PutTransformedValues(*uncracked);
        } else {
            stressBlockDepth = sectionDepth;
            CalcTransformedProperties(0);
        }
    }
    members.PutBack(*this);
    for (short i = 1; i <= layersInUse; ++i) {
        SectionLayer& w = workingLayers.At(i);
        const float* k = &kept[4u * static_cast<size_t>(i - 1)];
        w.workingStress = k[0];
        w.workingStrain = k[1];
        w.planeStrain = k[2];
        w.decompressionStress = k[3];
    }
}

OutSectdes::LayerLoopSums::LayerLoopSums(OutSectdes& section)
    : section_(section), opened_(section.tendonLayerCount <= 0 && !section.prestressSumsOfLoop_) {
    if (!opened_) return;
    section_.SumCasePrestress();
    section_.prestressSumsOfLoop_ = true;
}

OutSectdes::LayerLoopSums::~LayerLoopSums() {
    if (opened_) section_.prestressSumsOfLoop_ = false;
}

void OutSectdes::SumCasePrestress() {
    const int layersInUse = std::min<int>(layerCount, workingLayers.GetExtent(0) - 1);
    prestressForceSum = prestressMomentSum = 0.0f;
    for (short i = 1; i <= layersInUse; ++i) {
        const SectionLayer& l = std::as_const(workingLayers).At(i);
        const float f = layerloop::CaseForce(l, designCase) * 1000.0f;
        prestressForceSum += f;
        prestressMomentSum += (l.depth - centroidDepth) * f;
    }
}


void OutSectdes::ProcessPlannedLayer(LayerPlan* planned, int strip, int span, int point, short layer, float* stress,
                                     int noTensionTotals, float concreteStressScale) {
    LayerPlan& lp = planned[layer].planned ? planned[layer] : PlanLayer(planned, layer);
    ProcessLayerWith(lp.values, &lp, workingLayers.At(layer), strip, span, point, layer, stress, noTensionTotals,
                     concreteStressScale);
}

void OutSectdes::ProcessLayer(int strip, int span, int point, short layer, float* stress, int noTensionTotals,
                              float concreteStressScale) {
    if (plan_.active) {
        if (LayerPlan* planned = PlannedLayers(strip, span, point); planned && layer >= 1 && layer <= plan_.layersInUse) {
            ProcessPlannedLayer(planned, strip, span, point, layer, stress, noTensionTotals, concreteStressScale);
            return;
        }
    }
    // The prestress of the case over every layer (once for the whole loop).
    if (!prestressSumsOfLoop_) SumCasePrestress();
    SectionLayer& w = workingLayers.At(layer);
    ProcessLayerWith(LayerCaseValuesOf(w, layer), nullptr, w, strip, span, point, layer, stress, noTensionTotals,
                     concreteStressScale);
}

float OutSectdes::ProfileStrainAtPlace(ProfilePlace& place) const {
    const double y = layerLevel;
    const double* row = strainSegmentCount == 1 ? TableRow(strainProfile, 1, 4) : nullptr;
    if (!row) return GetProfileStrainAtLayer(0);
    const double top = row[0], bottom = row[2];
    using std::bit_cast;
    if (!place.known || bit_cast<std::uint64_t>(place.level) != bit_cast<std::uint64_t>(y) ||
        bit_cast<std::uint64_t>(place.top) != bit_cast<std::uint64_t>(top) ||
        bit_cast<std::uint64_t>(place.bottom) != bit_cast<std::uint64_t>(bottom)) {
        // A level within the segment takes the line between its ends.
        if (!(y > top && y < bottom)) return GetProfileStrainAtLayer(0);
        place = ProfilePlace{true, y, top, bottom, (y - top) / (bottom - top)};
    }
    return static_cast<float>(row[1] + place.ratio * (row[3] - row[1]));
}


void OutSectdes::TakeTwinOutcome(const LayerPlan& planned, const LayerOutcome& o, SectionLayer& w,
                                 int noTensionTotals) {
    deckCompressionArea = deckCompressionForce = deckCompressionDepth = 0.0f;
    deckTensionArea = deckTensionForce = deckTensionDepth = deckForce = 0.0f;
    layerModulusFactor = planned.values.modulusFactor;
    layerSteelFactor = planned.values.steelFactor;
    layerYieldStress = planned.values.yieldStress;
    w.workingStrain = o.workingStrain;
    w.planeStrain = o.planeStrain;
    w.workingStress = o.workingStress;
    layerLevel = o.level;
    layerStrain = o.strain;
    displacedConcreteStress = o.displaced;
    AddLayerToTotals(w, o.force, o.stress, noTensionTotals);
}

int OutSectdes::AccumulateSectionTotals() {
    compressionSteelForce += compressionLayerForce;
    const float M = sectionMoment, N = sectionForce;
    const float r1 = N != 0.0f ? M / N : 0.0f;
    sectionForce = N + layerForceTotal;
    sectionMoment = M - layerMomentTotal;
    if (designCase == 12) {
        const double bottom = strainProfile.Get(1, 2);
        profileCurvature = bottom != 0.0 ? static_cast<float>((strainProfile.Get(1, 1) - strainProfile.Get(1, 3)) / bottom) : 0.0f;
        return 1;
    }
    // The other cases keep the moment of the forces about the compression
    // face, which their stress checks read.
    if (designCase != 0 && designCase != 1) return 1;
    if (tensionForce != 0.0f) {
        leverArm = std::fabs(sectionMoment / tensionForce);
        if (leverArm > 0.0f && leverArm < 0.5f * sectionDepth) leverArm = TensionResultantDepth() - r1;
    }
    return 1;
}
