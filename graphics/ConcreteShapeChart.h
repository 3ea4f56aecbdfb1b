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

    // After the read-out line, in the docked elevation views (not printed,
    // not in the composed report): two red arrows from the cursor towards
    // smaller x, at the bottom and the top of the y range.
    void DrawCursor(CClipDC* dc) override;
    // Whether a view type is one of the docked elevation views (elevation,
    // plan, full elevation).
    static bool IsElevationViewType(int viewType) { return viewType >= 85 && viewType <= 87; }
};
