// The flexural capacity of a cross section's drawing through the section
// engine: the drawing cut into horizontal trapezium strips, bar layers at
// their depths below the top of the section, the concrete of the section's
// grade with the rectangular stress block of its design code, the bars'
// yield strength and modulus; sagging (compression at the top).
#pragma once

#include <vector>

class CXSectionDoc;

struct SectionBarLayer {
    float y = 0.0f;     // drawing y of the layer (mm, downward)
    float area = 0.0f;  // mm²
    bool fromDesign = false;  // the design reinforcement, taken beside the drawing's own sets
};

struct FlexuralCapacity {
    bool solved = false;
    double neutralAxisDepth = 0.0;  // mm below the top of the section
    double moment = 0.0;            // Mu, kN m
    double depth = 0.0;             // D of the section, mm
    double designStrength = 0.0;    // phi Mu, kN m (phi by the design code)
};

// The flexural design of the section for the ultimate design moment of
// the design actions (positive sagging: tension at the bottom). The bars
// of the design reinforcement's tension record are one layer at its cover
// plus half the bar diameter of its size from the tension face; the area
// found is the least that gives phi Mu >= M* with the section's own bars.
struct FlexuralDesign {
    bool solved = false;
    bool top = false;                 // the top record designed (hogging)
    double designMoment = 0.0;        // M*, kN m
    double area = 0.0;                // design reinforcement, mm²
    double layerDepth = 0.0;          // its depth below the compression face, mm
    double designStrength = 0.0;      // phi Mu with it, kN m
    double neutralAxisDepth = 0.0;    // mm below the compression face
    double depth = 0.0;               // D of the section, mm
    bool overReinforced = false;      // no area reaches M*
};

// The bars are those of the drawing's reinforcement sets; a drawing
// without sets takes the layers given. False (nothing solved) for a drawing that is not a valid section or has
// no tension steel.
FlexuralCapacity CalculateFlexuralCapacity(CXSectionDoc& doc, const std::vector<SectionBarLayer>& bars,
                                           float yieldStrength = 500.0f, float modulus = 200000.0f);
// The capacity of the section with the bars, bending either way (sagging:
// compression at the top).
FlexuralCapacity CalculateFlexuralCapacity(CXSectionDoc& doc, const std::vector<SectionBarLayer>& bars,
                                           bool sagging, float yieldStrength, float modulus);
// The design for the ultimate moment of the design actions; the area goes
// into the Area of the design reinforcement's record (the other record's
// area is set to 0). A moment of 0 needs no reinforcement: solved, area 0.
FlexuralDesign CalculateFlexuralDesign(CXSectionDoc& doc, const std::vector<SectionBarLayer>& bars,
                                       float yieldStrength = 500.0f, float modulus = 200000.0f);
