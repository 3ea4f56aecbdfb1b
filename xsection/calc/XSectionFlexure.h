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
};

struct FlexuralCapacity {
    bool solved = false;
    double neutralAxisDepth = 0.0;  // mm below the top of the section
    double moment = 0.0;            // Mu, kN m
    double depth = 0.0;             // D of the section, mm
};

// The bars are those of the drawing's reinforcement sets; a drawing
// without sets takes the layers given. False (nothing solved) for a drawing that is not a valid section or has
// no tension steel.
FlexuralCapacity CalculateFlexuralCapacity(CXSectionDoc& doc, const std::vector<SectionBarLayer>& bars,
                                           float yieldStrength = 500.0f, float modulus = 200000.0f);
