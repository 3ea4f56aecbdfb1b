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
};
