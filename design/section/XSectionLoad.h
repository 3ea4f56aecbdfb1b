// Loading a drawn cross section into a design section: the drawing's
// concrete becomes the section's trapezium elements (its depths measured
// down from the top of the drawing), its reinforcement the section's
// layers, one layer per bar with the bar's area at its centre's depth, and
// its tendons tendon layers.
#pragma once

#include <functional>
#include <vector>

#include "design/section/SectionData.h"
#include "xsection/geometry/ShapeList.h"

// One bar of a drawing: its centre in drawing coordinates (mm, y down),
// its area (mm²), for a bar or mesh the row of its type in the materials'
// bar or mesh types (-1 when not known) and, for a tendon, its layer kind
// and force.
struct XSectionBar {
    float x = 0.0f;
    float y = 0.0f;
    float area = 0.0f;
    int layerKind = kDeformedBarLayer;
    int materialType = -1;
    // The size row of a bar's or a mesh's type (-1 for none): the
    // materials give its area.
    int materialSize = -1;
    float tendonForce = 0.0f;
    float distanceToEnd = 0.0f;
};

// The reinforcing steel of the section's bar layers.
struct XSectionSteel {
    float yieldStrength = 500.0f;
    float modulus = 200000.0f;
    float materialFactor = 1.0f;
};

// One bar position of a bar row: its centre in the section's design axes
// (x across, y the depth below the top of the concrete, mm), the length of
// bar beyond the section (mm) and, for prestressing steel, the force of one
// strand or wire (kN).
struct BarPosition {
    float x = 0.0f;
    float y = 0.0f;
    float distanceToEnd = 0.0f;
    float tendonForce = 0.0f;
};

// The bars of every reinforcement set whose bar data are equal: the bar
// data (the steel kind in element 0, then the rows chosen from the
// materials for it) and the positions in shape, set and bar order.
struct BarRow {
    std::vector<int> barData;
    std::vector<BarPosition> bars;
    int Kind() const { return barData.empty() ? -1 : barData[0]; }
    // Element i of the bar data; 0 when the row holds fewer.
    int Data(size_t i) const { return i < barData.size() ? barData[i] : 0; }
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
// The same, each bar with the steel `steelOf` gives it.
bool LoadXSectionBars(SectionData& section, const std::vector<XSectionBar>& bars, const XSectionExtent& extent,
                      const std::function<XSectionSteel(const XSectionBar&)>& steelOf);
// Appends one bar as the next layer (layers grown as needed) with the
// steel given; a bar of no area adds nothing.
void AppendXSectionBar(SectionData& section, const XSectionBar& bar, const XSectionExtent& extent,
                       const XSectionSteel& steel);
// The reinforcement of a drawing from its bar rows: no layer, no tendon
// layer and no prestressing to begin with, then every row read by the
// reader of its steel (bars, mesh, strand, prestressing bar, wire; FRP and
// unknown kinds are skipped), each bar position one layer with its steel
// from the owner document's materials. True when extraLayers + the layers
// read reach 1 and the section has concrete.
bool LoadXSectionReinforcement(SectionData& section, const std::vector<BarRow>& rows, int extraLayers = 0);
