// The span chart of a frame's concrete outline: the elevation (slab top and
// soffit along the spans) or the plan (the panel edges). The outline is
// drawn on the screen as the outline curve and written to drawing files
// once, from the chart's export lines.
#pragma once

#include "graphics/SpansChart.h"

class CConcreteShapeChart2D : public CSpansChart2D {
public:
    explicit CConcreteShapeChart2D(PrintViewState* view);

    // One outline edge: on the screen (outline curve) and in files (export
    // lines).
    void AddOutlineEdge(float x1, float y1, float x2, float y2);
};
