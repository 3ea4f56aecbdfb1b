// The flexural design. The stored record for now: the item's result values (one array
// record), then the base's calculated flag.
#pragma once

#include "design/SectionData.h"
#include "foundation/MultiDimArray.h"

class OutFramedes : public SectionData {
public:
    explicit OutFramedes(CDruxDoc* document);
    void ResetResults() override;
    void Serialize(Archive& ar) override;

    MultiDimArray<float> results{0.0f, 0};
};
