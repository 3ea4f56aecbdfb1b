// Loading a drawn cross section into a design section: the drawing's
// concrete becomes the section's trapezium elements (its depths measured
// down from the top of the drawing), its reinforcement the section's
// layers, one layer per bar with the bar's area at its centre's depth, and
// its tendons tendon layers.
#pragma once

#include <vector>

#include "design/SectionData.h"
#include "xsection/geometry/ShapeList.h"

// One bar of a drawing: its centre in drawing coordinates (mm, y down),
// its area (mm²) and, for a tendon, its layer kind and force.
struct XSectionBar {
    float x = 0.0f;
    float y = 0.0f;
    float area = 0.0f;
    int layerKind = kDeformedBarLayer;
    float tendonForce = 0.0f;
    float distanceToEnd = 0.0f;
};

// The reinforcing steel of the section's bar layers.
struct XSectionSteel {
    float yieldStrength = 500.0f;
    float modulus = 200000.0f;
    float materialFactor = 1.0f;
};

struct XSectionExtent {
    float top = 0.0f;     // drawing y of the top of the concrete
    float bottom = 0.0f;  // drawing y of its bottom
};

// The concrete of the shapes (reference lines left out) cut into strips
// with horizontal sides, arcs in arcSegments chords, as elements 1 to n of
// the section; the section's depth set. The drawing is cut in a frame
// turned by `rotation` degrees (x' = x cos - y sin, y' = x sin + y cos, y
// downward), so that the strips run across the bending axis of that
// rotation; the extent is in the turned frame. False, with no element,
// when the shapes give no strip.
bool LoadXSectionShapes(SectionData& section, const CShapeList& shapes, int arcSegments, XSectionExtent& extent,
                        double rotation = 0.0);
// The bars as layers 1 to n (bars of no area left out), their depths below
// the top of the concrete; tendons as tendon layers. False when no layer
// results.
bool LoadXSectionBars(SectionData& section, const std::vector<XSectionBar>& bars, const XSectionExtent& extent,
                      const XSectionSteel& steel);
