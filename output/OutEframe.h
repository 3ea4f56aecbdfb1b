// The frame properties ("Frame Properties", 21727): the member properties
// from which the frame analysis builds its stiffness model. For every span
// row the integration segments of the spanning members (length, mean gross
// area, mean second moment of area); for every support the column members
// above (1) and below (2) the floor with their length, area, second moment
// and stiffness, and the torsional members of the equivalent frame.
//
// Span rows run 0 .. numOfSpans + 1 of the spans data set, supports
// (columns) 1 .. numOfSpans + 1. Units are the program's: mm, mm2, mm4,
// MPa; stiffnesses in N mm per radian. Sentinels: 9.99e21 the stiffness of
// a fixed support, 1e-20 no column, 1e38 a negative length or a side above
// 1e30, 9.99e20 a rigid torsional member, 1e30 the inertia, 1e10 the area
// and -1 the length of a fixed side.
//
// The stored record: columnArea, columnStiffness, columnInertia,
// segmentInertia, segmentLength, segmentArea, segmentCount, columnLength,
// then the base's calculated flag. Every array keeps the number of
// dimensions it is created with (a record of another is refused); the other
// members are rebuilt by the next calculation.
#pragma once

#include "foundation/MultiDimArray.h"
#include "output/OutputDataItem.h"

class OutEframe : public OutputDataItem {
public:
    explicit OutEframe(CDruxDoc* document);
    // Clears the calculated flag; the arrays keep their values.
    void ResetResults() override;
    void Serialize(Archive& ar) override;

    MultiDimArray<float> columnLength{0.0f, 1, 3};          // [column][1 above, 2 below]
    MultiDimArray<float> columnArea{0.0f, 1, 3};            // [column][1, 2]
    MultiDimArray<float> columnStiffness{0.0f, 1, 4};       // [column][1 above, 2 below, 3 total]
    MultiDimArray<float> columnInertia{0.0f, 1, 3};         // [column][1, 2]
    MultiDimArray<float> segmentInertia{0.0f, 1, 1};        // [span row][segment]
    MultiDimArray<float> segmentLength{0.0f, 1, 1};         // [span row][segment]
    MultiDimArray<float> segmentArea{0.0f, 1, 1};           // [span row][segment]
    MultiDimArray<short> segmentCount{0, 1};                // [span row]
    MultiDimArray<float> torsionalConstant{0.0f, 1};        // [column]
    MultiDimArray<float> supportTransverseWidth{0.0f, 1};   // [column]: c2
    MultiDimArray<float> columnStiffnessShare{0.0f, 1, 3};  // [column][1, 2]
    MultiDimArray<float> supportParallelWidth{0.0f, 1};     // [column]: c1
    MultiDimArray<float> columnGrossInertia{0.0f, 3};       // [1 above, 2 below] of the column worked on
    MultiDimArray<float> torsionalStiffness{0.0f, 1};       // [column]: Kt
    MultiDimArray<float> panelWidthAtEnds{0.0f, 1, 3};      // [span row][1 left, 2 right]
    MultiDimArray<float> frameWidthAtEnds{0.0f, 1, 3};      // [span row][1 left, 2 right]
    MultiDimArray<float> dropPanelSize{0.0f, 1, 3};         // [column][1 top, 2 bottom]
    float slabModulus = 0.0f;   // mean concrete modulus of the spanning members, MPa
    float columnModulus = 0.0f; // mean concrete modulus of the columns, MPa
};
