// The engine's state and its working section: the copy of the section
// turned to the compression face, and the strain profile of a trial
// neutral axis.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "design/section/OutSectdes.h"

OutSectdes::OutSectdes(CDruxDoc* doc)
    : SectionData(doc),
      results(SectionResultRecord{}, 1, 1, 2),
      curvatures(0.0, 0, 0, 0, 0),
      pieceForces(0.0, 3),
      pointTable(0.0, 0, 0),
      stressZones(0.0, 4, 6),
      elementLevels(0.0f, 10),
      curvePoints(0.0, 302, 6),
      clauseTexts(CStr(""), 11) {
    elementCount = 0;
    deepestLayer = 0;
}

OutSectdes::~OutSectdes() = default;

namespace {

// The kind of an element seen upside down.
short MirrorKind(short kind) {
    switch (kind) {
    case kTriangleApexTop: return kTriangleApexBottom;
    case kTriangleApexBottom: return kTriangleApexTop;
    case kTriangleApexTopAlt: return kTriangleApexBottomAlt;
    case kTriangleApexBottomAlt: return kTriangleApexTopAlt;
    case kQuadrantUpperRight: return kQuadrantLowerRight;
    case kQuadrantLowerRight: return kQuadrantUpperRight;
    case kQuadrantLowerLeft: return kQuadrantUpperLeft;
    case kQuadrantUpperLeft: return kQuadrantLowerLeft;
    default: return kind;
    }
}

// A layer copied into the working layer: its numbers as one block, its name
// by assignment, which leaves an equal name as it is.
void CopyLayer(SectionLayer& to, const SectionLayer& from) {
    static_cast<SectionLayerValues&>(to) = from;
    to.name = from.name;
}

// The elements of a one-dimensional array as one run (element i at [i]),
// or null for any other array: a loop whose indices lie within the array
// reads the run as At would read each element.
template <typename T>
T* RunOf(MultiDimArray<T>& a) {
    return a.allocated && a.ndims == 1 && a.strides[0] == 1 ? a.data : nullptr;
}
template <typename T>
const T* RunOf(const MultiDimArray<T>& a) {
    return a.allocated && a.ndims == 1 && a.strides[0] == 1 ? a.data : nullptr;
}

}  // namespace

void OutSectdes::ForgetPointValues() {
    for (auto& m : developmentMemo_) m.known = false;
    caseModulusMemo_.known = false;
}

void OutSectdes::PrepareWorkingSection() {
    if (!pointInputHeld_) ForgetPointValues();
    const float d = sectionDepth;
    const bool top = isSagging == 1;

    // Elements.
    const auto& built = std::as_const(elements);
    const int elementsInUse = std::min<int>(elementCount, workingElements.GetExtent(0) - 1);
    auto copyElement = [&](const SectionElement& e, SectionElement& w) {
        w.multiplicity = e.multiplicity;
        w.solidity = e.solidity;
        if (top) {
            w = e;
            return;
        }
        w.kind = MirrorKind(e.kind);
        w.topWidth = e.bottomWidth;
        w.bottomWidth = e.topWidth;
        w.leftX = e.bottomLeftX;
        w.bottomLeftX = e.leftX;
        if (!IsCircularKind(e.kind)) {
            w.topY = d - e.bottomY;
            w.bottomY = d - e.topY;
            return;
        }
        const float yc = d - e.centreY, r = e.radius;
        w.centreY = yc;
        w.radius = r;
        if (w.kind == kCircleElement) {
            w.topY = yc - r;
            w.bottomY = yc + r;
        } else if (IsUpperQuadrant(w.kind)) {
            w.topY = yc - r;
            w.bottomY = yc;
        } else {
            w.topY = yc;
            w.bottomY = yc + r;
        }
    };
    // Both arrays hold every element in use: they are read as runs.
    const SectionElement* builtRun = RunOf(built);
    SectionElement* workingRun = RunOf(workingElements);
    if (builtRun && workingRun && elementsInUse < built.extents[0]) {
        for (int i = 1; i <= elementsInUse; ++i) copyElement(builtRun[i], workingRun[i]);
    } else {
        for (int i = 1; i <= elementsInUse; ++i) copyElement(built.At(i), workingElements.At(i));
    }

    // Centroid and moduli.
    if (top) {
        centroidDepth = grossCentroidDepth;
        compressionFaceModulus = grossTopModulus;
        tensionFaceModulus = grossBottomModulus;
    } else {
        centroidDepth = d - grossCentroidDepth;
        compressionFaceModulus = grossBottomModulus;
        tensionFaceModulus = grossTopModulus;
    }

    // Layers: a copy of each, except the values the engine keeps in its
    // working entries.
    prestressMoment = 0.0f;
    const auto& section = std::as_const(layers);
    const int layersInUse = std::min({static_cast<int>(layerCount), workingLayers.GetExtent(0) - 1,
                                      layers.GetExtent(0) - 1});
    auto copyLayer = [&](const SectionLayer& from, SectionLayer& w) {
        const float slope = w.tendonSlope, ductWidth = w.ductWidth, spare = w.yieldSpare;
        const float stress = w.workingStress, plane = w.planeStrain, strain = w.workingStrain;
        CopyLayer(w, from);
        w.tendonSlope = slope;
        w.ductWidth = ductWidth;
        w.yieldSpare = spare;
        w.workingStress = stress;
        w.planeStrain = plane;
        w.workingStrain = strain;
        if (!top) {
            w.depth = d - w.depth;
            w.ductCentreDepth = d - w.ductCentreDepth;
        }
        prestressMoment += (w.depth - centroidDepth) * w.serviceForce * 1000.0f;
    };
    const SectionLayer* sectionRun = RunOf(section);
    SectionLayer* layerRun = RunOf(workingLayers);
    if (sectionRun && layerRun) {
        for (int i = 1; i <= layersInUse; ++i) copyLayer(sectionRun[i], layerRun[i]);
    } else {
        for (int i = 1; i <= layersInUse; ++i) copyLayer(section.At(i), workingLayers.At(i));
    }

    // Deepest and shallowest layer: layers 1 and 2, or every layer in the
    // column design and in a drawn cross section. A layer past the array's
    // end reads as the default layer.
    const auto& working = std::as_const(workingLayers);
    const int workingExtent = layerRun ? working.extents[0] : 0;
    auto workingLayer = [&](int i) -> const SectionLayer& {
        return i >= 0 && i < workingExtent ? layerRun[i] : working.At(i);
    };
    shallowestBarDepth = 9.999e10f;
    deepestBarDepth = 0.0f;
    const int examined = designCase == 12 || drawnSection ? layerCount : 2;
    for (int i = 1; i <= examined; ++i) {
        const float depth = workingLayer(i).depth;
        if (depth > deepestBarDepth) {
            deepestLayer = static_cast<short>(i);
            deepestBarDepth = depth;
        }
        if (depth < shallowestBarDepth) {
            shallowestLayer = static_cast<short>(i);
            shallowestBarDepth = depth;
        }
    }

    // The depth of the extreme tension steel, from 0 in every preparation.
    maxSteelDepth = 0.0f;
    if (designCase >= 12 && designCase <= 18) {
        for (int i = 1; i <= layerCount; ++i) {
            const SectionLayer& w = workingLayer(i);
            if ((i == deepestLayer || w.steelArea > 0.0f) && w.depth > maxSteelDepth) maxSteelDepth = w.depth;
        }
    }
    if (deepestBarDepth > maxSteelDepth) maxSteelDepth = deepestBarDepth;

    if (documentKind == 229) SetDeepestLayerBarArea();
}

void OutSectdes::SetStrainProfile(double dn) {
    if (designCase == 0 || designCase == 1) LimitUltimateStrain(static_cast<float>(dn));
    strainSegmentCount = 1;
    const double d = sectionDepth;
    const double bottomStrain = dn == 0.0 ? topStrain : topStrain - (d / dn) * topStrain;
    if (double* row = TableRow(strainProfile, 1, 4)) {
        row[0] = 0.0;
        row[1] = topStrain;
        row[2] = d;
        row[3] = bottomStrain;
    } else {
        strainProfile.At(1, 0) = 0.0;
        strainProfile.At(1, 1) = topStrain;
        strainProfile.At(1, 2) = d;
        strainProfile.At(1, 3) = bottomStrain;
    }
    strainSegmentFlags.At(1) = 1;
}
