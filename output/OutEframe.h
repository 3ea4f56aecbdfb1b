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

class FrameModel;

// The share of the panel a one-way slab on a nominal width (one strip,
// strip type 0, not a beam) stands for: (wLeft + wRight) / l2 for an
// External panel (panelType 1), half that for an Internal one; 1 otherwise.
float CalcTributaryWidthFactor(short numOfStrips, short designWidthMode, short memberType, short panelType,
                               float wLeft, float wRight, float l2);

class OutEframe : public OutputDataItem {
public:
    explicit OutEframe(CDruxDoc* document);
    // Clears the calculated flag; the arrays keep their values.
    void ResetResults() override;
    void Serialize(Archive& ar) override;
    // The "Frame Properties" text report (21727): a table of the integration
    // segments of every span and one of the column members; null while the
    // item is not calculated.
    CGlyph* BuildTable(PrintViewState* view, int reportId, std::vector<int>* context) override;
    // Row headings of the span tables (table 1), column headings of the
    // column-members table (table 2) and the unit of each in the unit
    // system in use.
    std::string GetSpanTableHeading(int tableId, int column);
    std::string GetColumnTableHeading(int tableId, int column);
    int GetHeadingUnitId(int tableId, int column);

    // ------------------------------------------------ calculation
    // The frame model the calculations query (the frame's input-geometry
    // model); not owned, not stored.
    FrameModel* model = nullptr;
    // Sizes the arrays for the frame's spans and supports (their number of
    // dimensions unchanged) and clears them.
    void SizeArrays();
    // The concrete moduli, the panel and analysed widths at the ends of
    // every span row and the drop panel widths of every support.
    void SetUpWidthsAndModuli();
    // c1 and c2 of every support: the larger column dimension along and
    // across the frame (a circular column's diameter across); 0 without a
    // column.
    void SetUpSupportWidths();
    // The integration segments of every span row.
    void CalcSpanSegments(short strip);
    void CalcStretchSegments(short strip, int row, int& count, float leftFace, float rightFace, float xNext,
                             float& xCur, float& xEnd, float centroidA, float centroidB, float inertiaA,
                             float inertiaB);
    void ApplyColumnZoneFactor(int row, int support, int segment, const MultiDimArray<float>& c2Table);
    // The torsional members of a support: their constant and stiffness.
    void CalcTorsionalMembers(short strip, int column, float w3, float w4);
    static float CalcTorsionConstant(float x, float y);
    void GetSlabPropertiesAtColumn(int row, float& fullInertiaA, float& fullInertiaB, float& elementInertiaA,
                                   float& elementInertiaB);
    // The column members above and below a support.
    void CalcEnhancedColumnStiffness(short strip, int column);
    // The whole run: arrays, widths and moduli, c1 and c2, span segments
    // (strip 1), then the torsional members and the columns of every
    // support. False without the frame's data sets or model.
    bool CalculateFrameProperties();

    MultiDimArray<float> columnLength{0.0f, 1, 3};          // [column][1 above, 2 below]
    MultiDimArray<float> columnArea{0.0f, 1, 3};            // [column][1, 2]
    MultiDimArray<float> columnStiffness{0.0f, 1, 4};       // [column][1 above, 2 below, 3 total]
    MultiDimArray<float> columnInertia{0.0f, 1, 3};         // [column][1, 2]
    MultiDimArray<float> segmentInertia{0.0f, 1, 1};        // [span row][segment]
    MultiDimArray<float> segmentLength{0.0f, 1, 1};         // [span row][segment]
    MultiDimArray<float> segmentArea{0.0f, 1, 1};           // [span row][segment]
    MultiDimArray<short> segmentCount{0, 1};                // [span row]
    // The working arrays of the calculation hold no elements until
    // SizeArrays gives them the frame's extents: a new item allocates
    // only the stored arrays.
    MultiDimArray<float> torsionalConstant{0.0f, 0};        // [column]
    MultiDimArray<float> supportTransverseWidth{0.0f, 0};   // [column]: c2
    MultiDimArray<float> columnStiffnessShare{0.0f, 0, 3};  // [column][1, 2]
    MultiDimArray<float> supportParallelWidth{0.0f, 0};     // [column]: c1
    MultiDimArray<float> columnGrossInertia{0.0f, 0};       // [1 above, 2 below] of the column worked on
    MultiDimArray<float> torsionalStiffness{0.0f, 0};       // [column]: Kt
    MultiDimArray<float> panelWidthAtEnds{0.0f, 0, 3};      // [span row][1 left, 2 right]
    MultiDimArray<float> frameWidthAtEnds{0.0f, 0, 3};      // [span row][1 left, 2 right]
    MultiDimArray<float> dropPanelSize{0.0f, 0, 3};         // [column][1 top, 2 bottom]
    float slabModulus = 0.0f;   // mean concrete modulus of the spanning members, MPa
    float columnModulus = 0.0f; // mean concrete modulus of the columns, MPa
};
