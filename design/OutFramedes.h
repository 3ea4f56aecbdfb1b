// The flexural design: the section analysis of the frame's design
// locations. The stored record for now: the item's result values (one
// array record), then the base's calculated flag.
#pragma once

#include "design/OutSectanal.h"
#include "foundation/MultiDimArray.h"

class OutFramedes : public OutSectanal {
public:
    explicit OutFramedes(CDruxDoc* document);
    void ResetResults() override;
    void Serialize(Archive& ar) override;

    MultiDimArray<float> storedValues{0.0f, 0};
};
