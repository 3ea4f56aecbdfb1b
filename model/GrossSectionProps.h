// The gross section properties of a cross-section at a location, as the
// frame model's section-property queries measure them. Depths grow downwards
// from the frame's datum; the second moment is taken about the horizontal
// axis through the centroid.
#pragma once

struct GrossSectionProps {
    // The part row whose two sloping sides may be cut faces rather than
    // exposed concrete (0: none), and whether its right and left sides are
    // left out of the exposed perimeter.
    int partIndex = 0;
    int excludeRightSide = 0;
    int excludeLeftSide = 0;
    float centroid = 0.0f;  // depth of the centroid
    float area = 0.0f;
    float secondMoment = 0.0f;
    float notionalSize = 0.0f;  // twice the area over the exposed perimeter; 0 without perimeter
    float bottom = 0.0f;        // depth of the section's bottom
    float top = 0.0f;           // depth of the section's top
};
