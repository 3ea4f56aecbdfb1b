// The tendon forces ("Prestress", 412; "Tendon Forces" in the output tree).
// For every tendon, design strip and calculation point the tendon's height,
// slope and force per strand at transfer and at service; per span the mean
// forces per strand; per point the strands of one tendon and the tendons of
// the strip; per tendon its gross extension and the range of points it
// covers; and the working values of the loss routines.
//
// Tendons run from 1 (index 0 not used), strips 1 column strip and 2
// middle strip, points are those of the calculation locations, spans 0 the
// left cantilever to numOfSpans + 1 the right one. Lengths and heights in
// mm, forces in kN, forces per strand in kN per strand. The force of the
// strip at a point is strandCount x tendonCount x the force per strand.
//
// The item's record in the frame file: pointForces, spanForces,
// grossExtension, tendonStartPoint, tendonEndPoint, strandCount,
// tendonCount as array records, then the base's calculated flag. The other
// members are not stored; loading leaves them as they are.
#pragma once

#include <vector>

#include "foundation/MultiDimArray.h"
#include "output/OutputDataItem.h"

class FrameModel;
class InPrestressDataSet;
class InSpansDataSet;
class OutXLocation;
class TendonProf;

// The tendon at one calculation point. Heights in mm, forces in kN per
// strand. In the file seven floats in the order reserved6, height, slope,
// transferForce, reserved5, serviceForce, reserved7; secondHeight is not
// stored and reads back 0.
struct TendonPointForce {
    float height = 0.0f;         // added to the centroid depth it gives the lever arm
    float slope = 0.0f;
    float transferForce = 0.0f;  // stage 1
    float serviceForce = 0.0f;   // stage 2
    float reserved5 = 0.0f;
    float reserved6 = 0.0f;
    float reserved7 = 0.0f;
    float secondHeight = 0.0f;   // the second depth of the section design's tendon layer

    static constexpr unsigned kArchiveMinBytes = 28;
    void Serialize(Archive& ar);
    // The bytes one record takes in a file, and its fields from them.
    static size_t StoredBytes();
    void TakeStored(const uint8_t* p);
};

// The tendon over one span: the length-weighted means of the points' forces
// per strand and the two span values the frame analysis reads (the tendon's
// depth at the span's start and at its end, mm). In the file its five
// floats in this order.
struct TendonSpanForce {
    float reserved1 = 0.0f;
    float serviceForce = 0.0f;
    float transferForce = 0.0f;
    float spanValue1 = 0.0f;
    float spanValue2 = 0.0f;

    static constexpr unsigned kArchiveMinBytes = 20;
    void Serialize(Archive& ar);
    // The bytes one record takes in a file, and its fields from them.
    static size_t StoredBytes();
    void TakeStored(const uint8_t* p);
};

class OutPrestressForces : public OutputDataItem {
public:
    explicit OutPrestressForces(CDruxDoc* document);
    void ResetResults() override;
    void Serialize(Archive& ar) override;
    // The "Tendon Forces" reports: per tendon and strip a table of every
    // calculation point of each span, and a chart of the force per strand
    // along the frame; null while the item is not calculated.
    CGlyph* BuildTable(PrintViewState* view, int reportId, std::vector<int>* context) override;
    CGlyph* BuildGraphic(PrintViewState* view, int reportType, std::vector<int>* context) override;
    // The unit of row q of the tables: 0 the location in the span, 1-4 the
    // forces, 5 the slope, 6 the height (and the gross extension); 0 for
    // any other q. The first argument is not used.
    int GetColumnUnitId(int unused, int q);

    // ---- the calculation (OutPrestressForcesCalc.cpp)
    // Every tendon and strip of the prestress data set: the height, slope
    // and forces per strand at the calculation points from the document's
    // tendon profiles and the prestress data set's force calculation, the
    // strand and tendon counts and the span means. False, with message
    // 14992 posted for the tendon and strip, when a span's mean service
    // force is negative; the item is then not calculated.
    bool CalculateTendonForces();
    // The gross extension of a strand, mm: the forces per strand (kN) at
    // the start and end of each span's part of the tendon (mm long), each
    // span's force falling exponentially between them, over the strand's
    // area (mm2) and modulus (MPa); 0 without a stiffness.
    static float GrossExtensionOf(const std::vector<float>& startForces, const std::vector<float>& endForces,
                                  const std::vector<float>& lengths, float strandArea, float modulus);
    // The length-weighted mean forces per strand over each span of the
    // tendon; 0 at the first span whose mean service force is negative.
    int CalcSpanAverageForces(short strip, short tendon);
    // The transfer and service force per strand at frame location x,
    // linear between the calculation points of `span` (extrapolated before
    // the frame's first and beyond its last point); both outputs keep what
    // they held when x lies outside the span's points.
    void GetForcesAt(short span, short tendon, short strip, float x, float* transfer, float* service);
    // The strands of the tendon and the tendons of the strip at every
    // calculation point of the tendon's range of each span.
    void CalcStrandsAndTendons(short tendon, short strip);
    // The loss routines: the relaxation factor of a stress ratio by the
    // curve `relaxationCurve`; the total change of slope between points
    // a - 1 and a through the profile's breaks in [intervalStart,
    // intervalEnd]; the force after lock-off mirrored about the force of
    // trial end point e and the area between the two lines from the left or
    // right anchorage to e.
    void CalcRelaxationFactor(float* ratio, int32_t* tendon);
    void SumAngleChanges(int a, int32_t* breakCount, float* lastLocation, float* sum, short strip, short tendon);
    void CalcDrawInAreaLeft(int e, int32_t* strip, int32_t* tendon);
    void CalcDrawInAreaRight(int e, int32_t* strip, int32_t* tendon);
    InSpansDataSet* SpansData();
    InPrestressDataSet* PrestressData();

    // What the calculation reads, set by the frame document for its run
    // (null: the step is left out).
    TendonProf* profile = nullptr;     // the document's tendon profiles
    FrameModel* model1 = nullptr;      // the document's mode-1 model (strip widths)
    OutXLocation* points = nullptr;    // the calculation points
    // The spans and tendons, bound for a run (looked up when null).
    InSpansDataSet* boundSpans = nullptr;
    InPrestressDataSet* boundPrestress = nullptr;

    // ---- stored
    MultiDimArray<TendonPointForce> pointForces{TendonPointForce{}, 0, 0, 0};  // [tendon][strip][point]
    MultiDimArray<TendonSpanForce> spanForces{TendonSpanForce{}, 0, 0, 0};     // [tendon][strip][span]
    MultiDimArray<float> grossExtension{0.0f, 10, 10};                         // [strip][tendon], mm
    MultiDimArray<float> tendonStartPoint{0.0f, 0, 0};                         // [tendon][strip]: first point
    MultiDimArray<float> tendonEndPoint{0.0f, 0, 0};                           // [tendon][strip]: last point
    MultiDimArray<short> strandCount{0, 0, 0, 0};                              // [tendon][strip][point]: per tendon
    MultiDimArray<float> tendonCount{0.0f, 0, 0, 0};                           // [tendon][strip][point]: tendons of the strip

    // ---- not stored
    // [tendon][strip][point]: the per-strand force the long-term design
    // case takes off the transfer force.
    MultiDimArray<float> layerForce{0.0f, 0, 0, 0};
    // [tendon][strip][k]: distance from the tendon's start to the end of
    // the draw-in zone at the left (k 1) and right (k 2) stressing end; 0
    // or less none.
    MultiDimArray<float> drawInEnds{-1.0f, 0, 2};
    float intervalStart = 0.0f;
    float drawInArea = 0.0f;
    MultiDimArray<float> mirroredForce{0.0f, 0};  // [point]: force per strand after draw-in
    float intervalEnd = 0.0f;
    float relaxationFactor = 0.0f;
    int32_t relaxationCurve = 0;
    MultiDimArray<float> breakLocations{0.0f, 0};  // 1-based scratch list of profile breaks
};
