// The design sections the design benchmarks set up in place: a rectangle of
// concrete and its bar layers, as a design point's section holds them.
#pragma once

#include "design/OutFramedes.h"

namespace benchsections {

// A layer of 500 MPa steel of the bar diameter at the depth, fully
// developed both ways.
inline SectionLayer& AddSteelLayer(OutFramedes& s, float depth, int kind, float barDiameter) {
    const int i = ++s.layerCount;
    SectionLayer& l = s.layers.At(i);
    l = SectionLayer{};
    l.kind = kind;
    l.depth = depth;
    l.yieldStrength = l.peakStress = 500.0f;
    l.elasticModulus = 200000.0f;
    l.barDiameter = l.minBarDiameter = l.maxBarDiameter = barDiameter;
    l.tensionDevFraction0 = l.tensionDevFraction1 = l.tensionDevFraction2 = 1.0f;
    l.compressionDevFraction0 = l.compressionDevFraction1 = l.compressionDevFraction2 = 1.0f;
    return l;
}

// A solid rectangle, width by depth, of 32 MPa concrete in the design code,
// with room for the layers and the concrete model given.
inline void SetUpRectangle(OutFramedes& s, short code, float width, float depth, short concreteModel, int layerRoom) {
    s.designCode = code;
    s.concreteStrength = s.characteristicStrength = 32.0f;
    s.concreteMaterialFactor = 1.0f;
    s.concreteModel = concreteModel;
    s.creepDivisor = 1.0f;
    s.sectionDepth = depth;
    s.elements.Resize(4);
    s.workingElements.Resize(4);
    s.elementCount = 1;
    SectionElement& e = s.elements.At(1);
    e.multiplicity = 1;
    e.solidity = 1;
    e.topY = 0.0f;
    e.bottomY = depth;
    e.topWidth = e.bottomWidth = width;
    e.leftX = e.bottomLeftX = -width / 2.0f;
    s.layers.Resize(layerRoom);
    s.workingLayers.Resize(layerRoom);
    s.grossArea = width * depth;
    s.grossCentroidDepth = depth / 2.0f;
    s.phiFlexure = 0.8f;
    s.phiLowerBound = 0.6f;
    s.reinforcementMaterialFactor = 1.0f;
}

}  // namespace benchsections
