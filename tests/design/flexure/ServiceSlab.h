// The 1000 x 250 reinforced slab of the service-check tests: 32 MPa
// (fcm 39.28), AS 3600-2018, the concrete's curve, 500 mm2 of N16 top bars
// at 40 and the given area of N16 bottom bars at 210.
#pragma once

#include "design/OutFramedes.h"

namespace serviceslab {

inline SectionLayer& AddBars(OutFramedes& s, float depth, float area) {
    const int i = ++s.layerCount;
    SectionLayer& l = s.layers.At(i);
    l = SectionLayer{};
    l.kind = kDeformedBarLayer;
    l.depth = depth;
    l.steelArea = area;
    l.yieldStrength = l.peakStress = 500.0f;
    l.elasticModulus = 200000.0f;
    l.barDiameter = l.minBarDiameter = l.maxBarDiameter = 16.0f;
    l.tensionDevFraction0 = l.tensionDevFraction1 = l.tensionDevFraction2 = 1.0f;
    l.compressionDevFraction0 = l.compressionDevFraction1 = l.compressionDevFraction2 = 1.0f;
    return l;
}

inline void BuildSlab(OutFramedes& s, float bottomArea) {
    s.designCode = 11;
    s.concreteStrength = s.characteristicStrength = 32.0f;
    s.meanStrength = 39.28f;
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
    s.grossInertia = 1000.0f * 250.0f * 250.0f * 250.0f / 12.0f;
    s.phiFlexure = 0.8f;
    s.phiLowerBound = 0.6f;
    s.reinforcementMaterialFactor = 1.0f;
    s.peakStrain = 0.002f;
    s.squashLoadFactor = 0.85f;
    s.prestressType = 'N';
    s.transferParam = 1.0f;
    s.ecInitial = 30100.0f;
    s.results.Resize(1, 3, 2);
    s.faceResults.Resize(1, 3, 2);
    s.designNotes.Resize(1, 3, 19);
    s.curvatures.Resize(1, 1, 3, 6);
    s.layerCount = 0;
    AddBars(s, 40.0f, 500.0f);
    AddBars(s, 210.0f, bottomArea);
    s.tendonLayerCount = 0;
    s.designCase = 0;
    s.SetUltimateStrain();
}

}  // namespace serviceslab
