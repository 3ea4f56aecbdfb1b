// The calculation locations along the frame. The stored record for now: the item's result values (one array
// record), then the base's calculated flag.
//
// The points the frame analysis evaluates its results at: pointCount points
// numbered 1..pointCount along the frame; points[p][0] the x of point p in
// mm, on the axis of the spans' start and end positions; spanPoints[row][1]
// and [row][2] the first and last point of a span row (a point on a support
// may belong to both rows beside it). The point layout that fills them is
// a calculation of its own; until it runs they are filled by whoever runs
// the analysis, and they are not stored.
#pragma once

#include "foundation/MultiDimArray.h"
#include "output/OutputDataItem.h"

class OutXLocation : public OutputDataItem {
public:
    explicit OutXLocation(CDruxDoc* document);
    void ResetResults() override;
    void Serialize(Archive& ar) override;

    MultiDimArray<float> results{0.0f, 0};

    int pointCount = 0;
    MultiDimArray<float> points{0.0f, 0, 0};     // [point][0 x in mm]
    MultiDimArray<int> spanPoints{0, 0, 0};      // [span row][0 count, 1 first, 2 last]

    // The section types of each strip and the concrete surfaces at each
    // point, read by the design sections of the frame; filled like the
    // points and not stored. points[p][s] (s 1 column strip, 2 middle
    // strip) is the number of the section type of strip s at point p.
    // sectionProperties [strip][type][0 element count, 1 centroid level,
    // 2 gross area, 3 second moment, 4 2A/u, 5 top level, 6 bottom level,
    // 7 spare]; sectionShapes [strip][type][element from 1][0 multiplicity,
    // 1 kind, 2 solidity, 3..8 the element's levels, widths and x];
    // sectionLevels [point][strip][0 top, 1 bottom surface level]. Levels
    // in mm, growing downward.
    MultiDimArray<float> sectionProperties{0.0f, 0, 0, 0};
    MultiDimArray<float> sectionShapes{0.0f, 0, 0, 0, 0};
    MultiDimArray<float> sectionLevels{0.0f, 0, 0, 0};
};
