// The deflections. The stored record for now: the item's result values (one array
// record), then the base's calculated flag.
#pragma once

#include "foundation/MultiDimArray.h"
#include "output/OutputDataItem.h"

class OutDeflect : public OutputDataItem {
public:
    explicit OutDeflect(CDruxDoc* document);
    void ResetResults() override;
    void Serialize(Archive& ar) override;

    MultiDimArray<float> results{0.0f, 0};
};
