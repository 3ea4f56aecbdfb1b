// The transformed section (concrete above `stressBlockDepth`, the steel at
// its modular ratio, less the holes of ducts that carry no load) and the
// stresses of the layers under the prestress alone. At the full depth it is
// the uncracked section; at a neutral-axis depth, the cracked one.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "design/section/EngineRules.h"
#include "design/section/OutSectdes.h"

using sectionrules::IsTransferCase;
using sectionrules::kPi;

namespace {

int SignOfStrain(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }

// A duct that carries no load: an internal unbonded tendon, or a bonded
// tendon not yet grouted at transfer.
bool IsOpenDuct(const SectionLayer& w, int designCase) {
    if (w.kind == kUnbondedTendonLayer) return w.externalTendon == 'N';
    return w.kind == kBondedTendonLayer && w.groutedAtTransfer == 'N' && IsTransferCase(designCase);
}

}  // namespace

void OutSectdes::CalcTransformedProperties(int useInitialModulus) {
    const double ec = useInitialModulus != 0 ? ecInitial : ecEffective;
    const double d = sectionDepth;
    // The concrete counted ends at the stress-block depth: a bar or a duct
    // below it sits in concrete that is not there (cracked).
    const double concreteEnd = std::clamp<double>(stressBlockDepth, 0.0, d);
    const bool cracked = concreteEnd < d;
    compressionSecondMoment = 0.0f;
    steelTensileCapacity = 0.0f;
    CalcConcreteProperties();
    double area = compressionArea;
    double first = static_cast<double>(compressionCentroidDepth) * compressionArea;
    double second = compressionSecondMoment;
    const auto& working = std::as_const(workingLayers);
    const auto& section = std::as_const(layers);
    for (int i = 1; i <= layerCount; ++i) {
        const SectionLayer& w = working.At(i);
        layerModulusFactor = 1.0f;
        layerSteelFactor = 1.0f;
        if (IsOpenDuct(w, designCase)) {
            const double f = w.ductHoleWidth == w.ductHoleDepth ? std::sqrt(kPi / 4.0) : 1.0;
            const double top = std::clamp(w.ductCentreDepth - w.ductHoleDepth * f / 2.0, 0.0, concreteEnd);
            const double bottom = std::clamp(w.ductCentreDepth + w.ductHoleDepth * f / 2.0, 0.0, concreteEnd);
            const double b = bottom <= top ? 0.0 : w.ductHoleWidth * f;
            const double h = bottom - top, yh = (top + bottom) / 2.0, n = w.barCount;
            if (h > 0.0 && b > 0.0) {
                first -= n * h * b * yh;
                area -= n * h * b;
                second -= n * h * h * h * b / 12.0;
                second -= n * h * b * yh * yh;
            }
            continue;
        }
        // Without a concrete modulus the steel is not transformed. A bar in
        // the concrete counts (m - 1) As, less the concrete it displaces; a
        // bar below the cracked depth displaces none and counts m As (the
        // cracked transformed section of AS 3600:2018 cl. 8.5.3.1 and of
        // AS 3600-2009 and -2001, ACI 318-05 cl. 9.5.2.3, EN 1992-1-1
        // cl. 7.4.3: n As in tension, (n - 1) Asc in compression). The
        // cracked section counts each bar as its area at its depth and no
        // more: Icr of AS 3600:2018 cl. 8.5.3.1 and ACI 318-05 cl. 9.5.2.3
        // holds no bar's second moment about its own centre; the uncracked
        // section keeps it.
        const double m = ec > 0.0 ? w.elasticModulus / ec : 1.0;
        const double y = w.depth, as = w.steelArea;
        const double k = y > concreteEnd ? m : m - 1.0;
        first += as * k * y;
        area += as * k;
        second += as * k * y * y;
        if (!cracked) second += w.barInertia * m * w.barCount;
        const SectionLayer& built = section.At(i);
        steelTensileCapacity += (IsTendonKind(built.kind) ? w.peakStress : w.yieldStrength) * w.steelArea;
    }
    transformedArea = static_cast<float>(area);
    if (area > 0.0) {
        const double centroid = first / area;
        const double inertia = second - centroid * centroid * area;
        transformedCentroidDepth = static_cast<float>(centroid);
        transformedInertia = static_cast<float>(inertia);
        transformedCompressionModulus = centroid != 0.0 ? static_cast<float>(inertia / centroid) : 0.0f;
        transformedTensionModulus = d != centroid ? static_cast<float>(inertia / (d - centroid)) : 0.0f;
    } else {
        transformedCentroidDepth = static_cast<float>(d / 2.0);
        transformedInertia = 0.0f;
        transformedCompressionModulus = 0.0f;
        transformedTensionModulus = 0.0f;
    }
}

OutSectdes::TransformedValues OutSectdes::KeptTransformedValues() const {
    TransformedValues v;
    v.area = transformedArea;
    v.centroidDepth = transformedCentroidDepth;
    v.inertia = transformedInertia;
    v.compressionModulus = transformedCompressionModulus;
    v.tensionModulus = transformedTensionModulus;
    v.steelCapacity = steelTensileCapacity;
    v.layerModulusFactor = layerModulusFactor;
    v.layerSteelFactor = layerSteelFactor;
    v.concreteArea = compressionArea;
    v.concreteFirstMoment = compressionFirstMoment;
    v.concreteSecondMoment = compressionSecondMoment;
    v.concreteInertia = compressionInertia;
    v.concreteCentroid = compressionCentroidDepth;
    v.elementSign = elementSign;
    v.elementRadius = elementRadius;
    v.segmentAngle = segmentAngle;
    return v;
}

void OutSectdes::PutTransformedValues(const TransformedValues& v) {
    transformedArea = v.area;
    transformedCentroidDepth = v.centroidDepth;
    transformedInertia = v.inertia;
    transformedCompressionModulus = v.compressionModulus;
    transformedTensionModulus = v.tensionModulus;
    steelTensileCapacity = v.steelCapacity;
    layerModulusFactor = v.layerModulusFactor;
    layerSteelFactor = v.layerSteelFactor;
    compressionArea = v.concreteArea;
    compressionFirstMoment = v.concreteFirstMoment;
    compressionSecondMoment = v.concreteSecondMoment;
    compressionInertia = v.concreteInertia;
    compressionCentroidDepth = v.concreteCentroid;
    elementSign = v.elementSign;
    elementRadius = v.elementRadius;
    segmentAngle = v.segmentAngle;
}

void OutSectdes::CalcPrestressLayerStresses(float modeA, int modeB, float modeC, bool prepared,
                                            const TransformedValues* uncracked) {
    const float d = sectionDepth;
    stressBlockDepth = d;
    const int sagging = designMoment > 0.0f ? 1 : 0;
    // A working section made for this sense is the one made again (the
    // prestress moment it would sum is summed below).
    const bool turned = sagging != isSagging;
    if (!prepared || turned) {
        isSagging = sagging;
        PrepareWorkingSection();
    }
    // The uncracked transformed section of the working section as it now
    // stands: its centroid and moduli are measured from the same face as
    // the layer depths and the gross centroid below. The check's own
    // uncracked section serves only where the working section was not
    // turned to the other face for the sense of the design moment.
    if (uncracked && !turned) PutTransformedValues(*uncracked);
    else CalcTransformedProperties(0);

    // The prestress totals of the design case: its moment about the gross
    // centroid and, for the concrete strain it gives on the uncracked
    // transformed section, about that section's own centroid.
    prestressMoment = 0.0f;
    double p = 0.0, transformedMoment = 0.0;
    const bool transferTotals = designCase == 2 || designCase == 15 || designCase == 17;
    for (int i = 1; i <= layerCount; ++i) {
        const SectionLayer& w = std::as_const(workingLayers).At(i);
        const float force = transferTotals ? w.transferForce : w.serviceForce;
        p += force * 1000.0;
        prestressMoment += (w.depth - centroidDepth) * force * 1000.0f;
        transformedMoment += (static_cast<double>(w.depth) - transformedCentroidDepth) * force * 1000.0;
    }
    const double at = transformedArea, zc = transformedCompressionModulus, zt = transformedTensionModulus;
    topStrain = (at > 0.0 && zc != 0.0 && ecEffective > 0.0f) ? p / at * (1.0 + zt / zc) / ecEffective : 0.0;

    // A bonded tendon within the section with every input of the tendon
    // before it and its developed share (tendons of one profile side by
    // side) takes its stress, the engine's layer values staying as that
    // tendon left them.
    const int st = static_cast<int>(modeA), pt = static_cast<int>(modeC);
    // The developed share of the layer last compared, which the next
    // layer's comparison takes as that of the layer before it.
    short comparedLayer = -1;
    float comparedDevelopment = 0.0f;
    auto twinOfPrevious = [&](short i) {
        const SectionLayer& w = std::as_const(workingLayers).At(i);
        if (i < 2 || !(w.kind == kBondedTendonLayer || w.kind == kPretensionedTendonLayer)) return false;
        if (w.depth < -0.1f || w.depth > d + 0.1f) return false;
        if (!SameTrialInputs(w, std::as_const(workingLayers).At(i - 1))) return false;
        const float a = comparedLayer == i - 1 ? comparedDevelopment : TensionDevelopment(st, pt, static_cast<short>(i - 1));
        const float b = TensionDevelopment(st, pt, i);
        comparedLayer = i;
        comparedDevelopment = b;
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    };
    float previousStress = 0.0f;
    for (short i = 1; i <= layerCount; ++i) {
        if (i >= workingLayers.GetExtent(0)) break;
        SectionLayer& w = workingLayers.At(i);
        if (twinOfPrevious(i)) {
            w.workingStress = previousStress;
            continue;
        }
        layerYieldStress = w.yieldStrength;
        layerLevel = w.depth;
        layerModulusFactor = 1.0f;
        layerSteelFactor = 1.0f;
        float concreteStrain = d > 0.0f ? static_cast<float>((1.0 - w.depth / d) * topStrain) : 0.0f;
        float initial = 0.0f, prestrain = 0.0f, decompression = 0.0f;
        if (IsTendonKind(w.kind) && w.steelArea != 0.0f) {
            const float force = IsTransferCase(designCase) ? w.transferForce : w.serviceForce;
            initial = -force * 1000.0f / w.steelArea;
            prestrain = w.elasticModulus > 0.0f ? initial / w.elasticModulus : 0.0f;
        }
        // The concrete strain at the tendon under the prestress alone on
        // the uncracked transformed section, P / A + P e y / I with e and y
        // from its centroid, undone.
        if ((w.kind == kBondedTendonLayer || w.kind == kUnbondedTendonLayer) && transformedInertia != 0.0f &&
            transformedArea != 0.0f && ecEffective > 0.0f) {
            decompression = static_cast<float>(
                -((w.depth - transformedCentroidDepth) * transformedMoment / transformedInertia + p / transformedArea) /
                ecEffective);
        }
        const bool unbonded = (w.kind == kUnbondedTendonLayer && designCase != 0 && designCase != 1) ||
                              (w.kind == kBondedTendonLayer && w.groutedAtTransfer == 'N' && IsTransferCase(designCase));
        if (unbonded) {
            if (SignOfStrain(prestrain) == SignOfStrain(concreteStrain)) concreteStrain = 0.0f;
            if (SignOfStrain(decompression) == SignOfStrain(prestrain)) decompression = 0.0f;
        }
        layerStrain = prestrain + concreteStrain + decompression;
        float stress = initial;
        if (!(layerLevel < -0.1f || layerLevel > d + 0.1f)) {
            float s = 0.0f;
            if (w.kind == kBondedTendonLayer || w.kind == kPretensionedTendonLayer) {
                CalcBondedTendonStress(modeA, modeB, modeC, i, initial, &s);
            } else if (w.kind == kUnbondedTendonLayer) {
                CalcUnbondedTendonStress(modeA, modeB, modeC, i, initial, &s);
            } else if (IsBarOrMeshKind(w.kind)) {
                CalcBarStress(i, &s);
                if (i == shallowestLayer && designCase != 12 && w.barDiameter > w.minBarDiameter && w.steelArea > 0.0f &&
                    s < 0.0f) {
                    layerLevel -= (w.barDiameter - w.minBarDiameter) / 2.0f;
                    if (concreteModel == 2) layerStrain = GetProfileStrainAtLayer(i);
                    else layerStrain = static_cast<float>(
                        neutralAxisDepth != 0.0 ? (1.0 - layerLevel / neutralAxisDepth) * topStrain : topStrain);
                    CalcBarStress(i, &s);
                    s = std::min(s, 0.0f);
                }
            } else if (w.kind == kFrpLayer) {
                CalcFrpStress(i, &s);
            } else {
                CalcDeckStress(i, &s);
            }
            const float modulus = w.elasticModulus / layerModulusFactor;
            const float yieldStrain = modulus > 0.0f ? layerYieldStress / modulus : 0.0f;
            const float e = layerStrain;
            if (!IsBarOrMeshKind(w.kind)) {
                if (e > yieldStrain) stress = layerYieldStress;
                else if (e > 0.0f) stress = modulus * e;
                else stress = s;
            } else if (e <= 0.0f) {
                stress = s;
            } else {
                const float k = w.compressionDevFraction2;
                if (k <= 0.1f) stress = 0.0f;
                else if (e > yieldStrain) stress = layerYieldStress * k;
                else stress = modulus * e * k;
            }
        }
        w.workingStress = stress;
        previousStress = stress;
    }
    compressionLayersOnly = 0.0f;
}
