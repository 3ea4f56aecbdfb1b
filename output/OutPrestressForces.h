// The tendon forces. The stored record for now: the item's result values (one array
// record), then the base's calculated flag.
//
// The forces the prestress passes of the frame analysis read, [tendon]
// [strip][point] with tendons and strips from 1: each point's tendon
// record, the strands per tendon and the force factor (a tendon's force at
// a point for a stage is strandCount x pointForceFactor x the stage's force
// per strand), and per span the tendon depths at the span's ends. The
// tendon-force calculation fills them; they are not stored yet.
#pragma once

#include "foundation/MultiDimArray.h"
#include "output/OutputDataItem.h"

// The tendon at one calculation point. Heights in mm, forces in kN per
// strand.
struct TendonPointForce {
    float height = 0.0f;         // profile value: added to the centroid depth it gives the lever arm
    float slope = 0.0f;
    float transferForce = 0.0f;  // stage 1
    float serviceForce = 0.0f;   // stage 2
    float reserved5 = 0.0f;
    float reserved6 = 0.0f;
    float reserved7 = 0.0f;
    float secondHeight = 0.0f;
};

// The tendon over one span: the depths of the tendon at the span's start
// (field 4) and end (field 5), mm.
struct TendonSpanDepth {
    float value1 = 0.0f;
    float value2 = 0.0f;
    float value3 = 0.0f;
    float startDepth = 0.0f;
    float endDepth = 0.0f;
};

class OutPrestressForces : public OutputDataItem {
public:
    explicit OutPrestressForces(CDruxDoc* document);
    void ResetResults() override;
    void Serialize(Archive& ar) override;

    MultiDimArray<float> results{0.0f, 0};

    MultiDimArray<TendonPointForce> tendonPointForces{TendonPointForce{}, 0, 0, 0};  // [tendon][strip][point]
    MultiDimArray<short> strandCount{0, 0, 0, 0};                                    // [tendon][strip][point]
    MultiDimArray<float> pointForceFactor{0.0f, 0, 0, 0};                            // [tendon][strip][point]
    MultiDimArray<TendonSpanDepth> tendonSpanDepths{TendonSpanDepth{}, 0, 0, 0};     // [tendon][strip][span]
    // [tendon][strip][point]: the tendons of the strip present at the point,
    // and the force per strand (kN) the long-term design case takes off the
    // transfer force.
    MultiDimArray<float> tendonCount{0.0f, 0, 0, 0};
    MultiDimArray<float> layerForce{0.0f, 0, 0, 0};
};
