// The tendon actions. The stored record for now: the item's result values (one array
// record), then the base's calculated flag.
//
// The loads the frame analysis builds each tendon's load case from:
// analysisLoads[tendon][strip][kind][k], k = 1..analysisLoadCounts[tendon]
// [strip][kind][3], for the kinds (stages) 2 service and 1 transfer. Each is
// a load along one span row (refColumn the row, distances in mm from the
// row's start) whose values are the ordinates of the tendon's primary
// moment, kNm. The tendon-actions calculation fills them; they are not
// stored.
#pragma once

#include "foundation/MultiDimArray.h"
#include "input/loads/LoadRecords.h"
#include "output/OutputDataItem.h"

class OutPrestact : public OutputDataItem {
public:
    explicit OutPrestact(CDruxDoc* document);
    void ResetResults() override;
    void Serialize(Archive& ar) override;

    MultiDimArray<float> results{0.0f, 0};

    MultiDimArray<short> analysisLoadCounts{0, 0, 0, 0, 4};                           // [tendon][strip][kind][3]
    MultiDimArray<LoadSegmentRecord> analysisLoads{LoadSegmentRecord{}, 0, 0, 0, 0};  // [tendon][strip][kind][k]
};
