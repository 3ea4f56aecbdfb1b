// The shrinkage side of a section: the curvature of restrained shrinkage,
// the tensile stress that restrained shrinkage leaves at the tension face,
// the centroid of the tension steel, the width of the section at a depth
// and the area under a tabulated curve.
#include <algorithm>
#include <cmath>
#include <utility>

#include "design/section/OutSectdes.h"

float OutSectdes::ShrinkageProfileAt(float depth) const {
    const float d = sectionDepth;
    if (!(d > 0.0f)) return shrinkageFactorTop;
    // The profile's two face values belong to the section's own top and
    // bottom; the working depth runs from the compression face.
    const float from = isSagging == 1 ? shrinkageFactorTop : shrinkageFactorBottom;
    const float to = isSagging == 1 ? shrinkageFactorBottom : shrinkageFactorTop;
    return from + (to - from) * depth / d;
}

void OutSectdes::CalcShrinkageCurvature(short location, short strip, short caseIndex) {
    const float d = sectionDepth;
    stressBlockDepth = static_cast<float>(std::min<double>(neutralAxisDepth, d));
    CalcTransformedProperties(0);
    if (uncrackedState == 1) {
        double sum = 0.0;
        for (int i = 1; i <= layerCount; ++i) {
            const SectionLayer& w = workingLayers.At(i);
            tendonAreaFactor = tendonForceFactor = 1.0f;
            sum += w.elasticModulus / tendonAreaFactor * w.steelArea * (w.depth - transformedCentroidDepth) *
                   caseShrinkage * ShrinkageProfileAt(w.depth);
        }
        curvatureIncrement = ecAgeAdjusted != 0.0f && transformedInertia != 0.0f
                                 ? static_cast<float>(sum / ecAgeAdjusted / transformedInertia)
                                 : 0.0f;
        curvature += curvatureIncrement;
    }
    StoreShrinkageGradientCurvature(location, strip, caseIndex);
    curvature += curvatureIncrement;
}

void OutSectdes::StoreShrinkageGradientCurvature(short location, short strip, short caseIndex) {
    const float d = sectionDepth;
    curvatureIncrement = d > 0.0f ? caseShrinkage * (ShrinkageProfileAt(0.0f) - ShrinkageProfileAt(d)) / d : 0.0f;
    curvatures.At(caseIndex, strip - 1, location, 0) = isSagging ? curvatureIncrement : -curvatureIncrement;
}

float OutSectdes::CrackingReduction(short, short strip, short location) {
    const float dt = deepestBarDepth, dc = shallowestBarDepth;
    double tension = 0.0, compression = 0.0;
    for (int i = 1; i <= layerCount; ++i) {
        const SectionLayer& w = workingLayers.At(i);
        if (w.kind == kUnbondedTendonLayer) continue;
        const double share = w.kind == kMetalDeckLayer ? 0.5 : 1.0;
        if (w.depth > centroidDepth && dt != 0.0f) tension += share * w.steelArea * w.depth / dt;
        else if (w.depth < centroidDepth && dc != 0.0f) compression += share * w.steelArea * w.depth / dc;
    }
    const int tensionFace = isSagging ? 0 : 1;
    float bt = std::as_const(results).At(strip - 1, location, tensionFace).Value(1);
    if (bt == 0.0f && sectionDepth != 0.0f) bt = grossArea / sectionDepth;
    const float bc = std::as_const(results).At(strip - 1, location, 1 - tensionFace).Value(1);
    const double p = dt * bt != 0.0f ? tension / (dt * bt) : 0.0;
    const double pc = dc * bc != 0.0f ? compression / (dc * bc) : 0.0;
    const double es = workingLayers.At(deepestLayer).elasticModulus;
    return static_cast<float>((1.5 * p - 0.05 * pc) / (1.0 + 50.0 * p) * caseShrinkage * es);
}

float OutSectdes::TensionSteelCentroidDepth() const {
    double weighted = 0.0, sum = 0.0;
    for (int i = 1; i <= layerCount; ++i) {
        const SectionLayer& w = workingLayers.At(i);
        if (!(w.depth > sectionDepth / 2.0f) || w.steelArea == 0.0f) continue;
        double m = w.tensionDevFraction2;
        if (w.kind == kPretensionedTendonLayer && m < 1.0) {
            const double f = (w.kind == kPretensionedTendonLayer ? w.peakStress : w.yieldStrength) /
                             (tendonForceFactor != 0.0f ? tendonForceFactor : 1.0f);
            const double s = 1000.0 * w.serviceForce / w.steelArea;
            if (f != 0.0) m = std::min(1.0, (s + m * (f - s)) / f);
        }
        weighted += w.steelArea * w.depth * m;
        sum += w.steelArea * m;
    }
    return sum != 0.0 ? static_cast<float>(weighted / sum) : TensionResultantDepth();
}

void OutSectdes::GetSectionWidthAt(float depth, float* width) const {
    double total = 0.0;
    for (int i = 1; i <= elementCount; ++i) {
        const SectionElement& e = workingElements.At(i);
        if (!IsTrapeziumKind(e.kind) || e.solidity == 2) continue;
        if (!(e.topY < depth && e.bottomY >= depth) || e.bottomY == e.topY) continue;
        const double top = e.EffectiveTopWidth(), bottom = e.EffectiveBottomWidth();
        const double w = top + (depth - e.topY) * (bottom - top) / (e.bottomY - e.topY);
        total += w * (e.solidity == 0 ? -1.0 : 1.0) * e.multiplicity;
    }
    *width = static_cast<float>(total);
}

void OutSectdes::PointTableArea(int first, int second) {
    pointTableArea = static_cast<float>((pointTable.Get(second, 1) + pointTable.Get(first, 1)) / 2.0 *
                                        (pointTable.Get(second, 2) - pointTable.Get(first, 2)));
}

void OutSectdes::CalcTendonLayerStress(float modeA, int modeB, float modeC, short layer, float initialStress,
                                       float* stress) {
    CalcBondedTendonStress(modeA, modeB, modeC, layer, initialStress, stress);
}
