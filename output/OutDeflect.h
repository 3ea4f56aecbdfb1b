// The deflections of a frame. From the curvatures of the flexural design's
// service and long-term analyses the item integrates each curvature
// diagram twice along the frame by the moment-area method, passes the
// shape through the displacements of the end supports, corrects it at the
// interior supports with the frame analysis' unit support cases and adds
// the cantilevers with the rotations of their supports.
//
// Indices: pattern 0 all spans loaded, 1 even, 2 odd; strip − 1; span
// 0 the left cantilever .. numOfSpans + 1 the right one; points as
// OutXLocation numbers them (1 .. pointCount).
// `deflection` [pattern][strip − 1][slot][point], mm, upward positive:
//   slots 0..3 the reported cases "Transfer", "Short Term", "Incremental",
//   "Total Long Term"; 4..8 the components 1..5 (slot component + 3):
//   1 short term, 2 permanent, 3 initial, 4 long-term (permanent), 5 the
//   transfer stage; 9..12 the deflection of cases 0..3 from the span's
//   deflected support line.
// `spanResults` [pattern][strip − 1][case][span][value]: 0 the largest
//   deflection from the span's support line, 1 the largest from the zero
//   datum, 2 its location (mm from the span's first support), 3 its point,
//   4 effective span / |value 1|, 5 location of value 0, 6 its point,
//   7 effective span / |value 0| (a ratio is 0 below 0.001 mm).
// `designComments` [pattern][span][case]; `deflectionEnvelope`
//   [strip − 1][case][point][0 greatest, 1 least] over the patterns.
// Stored: deflection, spanResults, designComments, deflectionEnvelope, the
// calculated flag. A record of the item's first form (one float array
// `results`, then the flag) is still read.
#pragma once

#include <vector>

#include "foundation/CStr.h"
#include "foundation/MultiDimArray.h"
#include "output/OutputDataItem.h"

class FrameModel;
class InSpansDataSet;
class OutXLocation;
class OutFrame;

class OutDeflect : public OutputDataItem {
public:
    static constexpr int kSlots = 13;
    static constexpr int kComponentSlot = 3;  // component k in slot k + 3
    static constexpr int kSecondSlot = 9;     // case c's second value in slot 9 + c

    explicit OutDeflect(CDruxDoc* document);
    void ResetResults() override;
    void Serialize(Archive& ar) override;

    // ---- the run
    // The whole calculation on the frame's points and analysis and the
    // curvatures given ([pattern][strip − 1][point][m], m 1..4 the service
    // and long-term analyses, 5 the transfer stage, per mm; a pattern the
    // array lacks reads pattern 0); false (nothing calculated) when the
    // points, the analysis or the spans are missing.
    // A span whose code takes its long-term deflection as a multiple of the
    // immediate deflection of the sustained load (AS 3600 cl. 8.5.3.2, ACI
    // 318-05 cl. 9.5.2.5, CSA A23.3-04 cl. 9.8.2.5) has that multiple in
    // `longTermMultipliers` [pattern][strip − 1][span] (0 elsewhere): the
    // long-term component of its points is the permanent one times it.
    // Where the design integrated a segment's curvature itself (the code
    // methods: the curvature between the points of the moment there, not a
    // straight line between the points' values), `segmentIntegrals`
    // [pattern][strip − 1][point p][m 1..4][k] holds, of the segment from p
    // to p + 1, k 0 and 1 the area and first moment about p of the part
    // next to p, 2 and 3 those of the part next to p + 1 held at point
    // p + 1 (its first moment about p), 4 and 5 whether the parts are set:
    // the integration takes them in place of the straight line.
    bool CalculateDeflections(const MultiDimArray<double>& curvatures,
                              const MultiDimArray<double>* longTermMultipliers = nullptr,
                              const MultiDimArray<double>* segmentIntegrals = nullptr);
    // The frame model the effective span measures depths in (may be null:
    // no shortening).
    FrameModel* model = nullptr;
    // The span less, at each supported end, the part of half the support
    // width beyond half the section depth there (never longer than L).
    double CalcEffectiveSpan(short span);
    // The support-zone factors of a span applied to the item's working
    // copy of the curvatures (`curvatureCopy`).
    void ApplySupportZoneFactors(short span);
    // The factor of the support-zone curvatures of strip j at support I.
    double SupportZoneFactor(short support, short strip, double inertia) const;
    // Moment-area integration of the cantilevers (span 0, numOfSpans + 1).
    void IntegrateLeftCantilever(const std::vector<double>& curvature, short span, short strip, short component,
                                 short pattern);
    void IntegrateRightCantilever(const std::vector<double>& curvature, short span, short strip, short component,
                                  double rotation, short pattern);
    // The rotations at supports 1 and N of the interior taken as one member.
    void CalcEndRotations(const std::vector<double>& curvature, short strip, short component, short pattern);
    // The deflected shape of one component: free shape, cantilevers,
    // interior-support correction, end-support line.
    void CalcDeflectedShape(const std::vector<double>& curvature, short strip, short component, short pattern);
    // The span-end values of the span left and right of each interior
    // support made to agree when they differ by more than 5 %.
    void MatchSpanEndsAtSupports(short strip, short component, short pattern);
    void CalcPatternEnvelope();
    // The reported cases from the components, the span results and the
    // design comments against the design data's limits.
    void CalcReportedCases();
    void CalcSpanResults();
    void CalcDesignComments();

    // ---- reports
    // The text report of a pattern (the first report id of the context:
    // 33867 all, 33868 even, 33869 odd spans loaded, anything else all):
    // per strip the tables from the zero datum and from the deflected
    // support line, then the design comments. Null while not calculated.
    CGlyph* BuildTable(PrintViewState* view, int reportId, std::vector<int>* context) override;
    // The charts of a pattern, one per reported case (the same context).
    CGlyph* BuildGraphic(PrintViewState* view, int reportType, std::vector<int>* context) override;
    // The unit of a table line 0..12 in the unit system in use.
    static int GetColumnUnitId(int table, int line);
    // The pattern a report id selects.
    static short PatternOfReport(int reportId);
    bool HasDesignComments(short pattern) const;
    std::string FormatStripPatternTitle(short strip, short pattern);
    // The design comment lines of a pattern ("Span n", "Design Comments:-",
    // "    -  " + comment), empty when there is none.
    std::vector<std::string> DesignCommentLines(short pattern, bool withSpanHeadings) const;

    // ---- stored
    MultiDimArray<double> deflection{0.0, 1, 10, kSlots, 10};
    MultiDimArray<double> spanResults{0.0, 0, 0, 0, 0, 0};
    MultiDimArray<CStr> designComments{CStr(), 1, 1, 4};
    MultiDimArray<double> deflectionEnvelope{0.0, 1, 4, 10, 2};
    // The record of the item's first form, read from such a file.
    MultiDimArray<float> results{0.0f, 0};

    // ---- working
    MultiDimArray<double> supportMatrix{0.0, 1, 10, 10};           // [strip − 1][support][support]
    MultiDimArray<double> supportWorkA{0.0, 1, 10, 10, kSlots};    // displacement
    MultiDimArray<double> supportWorkB{0.0, 1, 10, 10, kSlots};    // end-support line
    MultiDimArray<double> supportWorkC{0.0, 1, 10, 10, kSlots};    // residual
    MultiDimArray<double> supportWorkD{0.0, 1, 10, 10, kSlots};    // unit-case coefficient
    MultiDimArray<double> curvatureCopy{0.0, 1, 1, 1, 6};          // [pattern][strip − 1][point][m]
    std::vector<double> pointDistance;     // from the right-hand end of the span being integrated
    std::vector<double> locationDistance;  // from the last support of the frame
    std::vector<double> pointMoment;       // moment at each point of the component's combination
    MultiDimArray<double> leftEndRotation{0.0, 1, 10, kSlots};
    MultiDimArray<double> rightEndRotation{0.0, 1, 10, kSlots};
    MultiDimArray<double> segmentMoments{0.0, 10, 3};  // [point][1 area, 2 centroid]
    MultiDimArray<double> curvatureWork{0.0, 1, 10, 10, kSlots, 4};  // span-end values
    short patternCount = 1;
    // True when the last run found no support flexibility to correct with.
    bool supportSolveFailed = false;
    // The frame has a transfer stage (it is prestressed): without one the
    // "Transfer" component and its support displacements are nil.
    bool transferStage = true;
    // The moment-area split list of one run (second triangles), grown as
    // needed: {segment, area, centroid}.
    struct SplitRow {
        int segment;
        double area;
        double centroid;
    };

private:
    // The shapes of a strip's interior supports that correct its deflected
    // shape: each depends on the strip, the frame's unit support cases and
    // the geometry only, not on the pattern or the component, and is worked
    // out once for the strip in a run of CalculateDeflections (kept until
    // the run ends; a call of CalcDeflectedShape outside a run works it out
    // for that call). Shape k (1 to m) of point j: its value less its chord
    // between the end supports, chordFree[(k - 1) * (points + 1) + j], once
    // chordFreeMade says so.
    struct SupportShapes {
        bool made = false;
        std::vector<char> fromFrame;
        std::vector<double> shapeScale, shapeAtFirst, shapeAtLast, chordFree;
        std::vector<char> chordFreeMade;  // by k - 1: chordFree holds shape k
        // The elimination of the interior supports' matrix of shapes, which
        // is the same for every pattern and component: `eliminated` m rows
        // of m + 1 (the last column unused) as the elimination leaves them,
        // the row each step swapped in and each row's factor of each step
        // (factor[p * m + r]), and whether a pivot fell below the limit.
        bool factored = false, singular = false;
        std::vector<double> eliminated, factor;
        std::vector<int> pivotRow;
    };
    std::vector<SupportShapes> supportShapes;
    bool keepsSupportShapes = false;
    // The segment from point i to i + 1 at distances x1 > x2: its first
    // triangle or trapezoid into segmentMoments[i], a second triangle into
    // split.
    void DecomposeSegment(int i, double x1, double x2, double m1, double m2, double u1, double u2,
                          std::vector<SplitRow>& split);
    // The segment from point i to i + 1 (distances x1 > x2) as the design
    // integrated it for the run's pattern and component, when it did:
    // its area and first moment put as two parts, at a third of the
    // segment from each end, that hold both.
    bool PlaceIntegratedSegment(int i, double x1, double x2, std::vector<SplitRow>& split);
    // The segment from point i to i + 1 of a span, integrated or by its
    // points' values.
    void PlaceSegment(int i, const std::vector<double>& c, std::vector<SplitRow>& split);
    const MultiDimArray<double>* segmentIntegrals_ = nullptr;
    short integratedPattern_ = 0, integratedStrip_ = 0, integratedComponent_ = 0;
    // The interior spans' segments as CalcEndRotations placed them, for
    // CalcDeflectedShape of the same curvatures, strip, component and
    // pattern in a run of CalculateDeflections (which calls the two in turn
    // on one curvature vector): the area and centroid of each segment i
    // (placedRows[2 i], [2 i + 1]) and the second triangles of the spans in
    // order.
    struct PlacedSegments {
        bool kept = false;  // the run keeps them
        bool made = false;  // for the strip, component and pattern below
        short strip = 0, component = 0, pattern = 0;
        std::vector<double> rows;
        std::vector<SplitRow> split;
    };
    PlacedSegments placed_;
    void CantileverFirstPass(const std::vector<double>& curvature, short span, std::vector<SplitRow>& split);
    void FillSpanDistances(short span);
    // The row of the deflections of a pattern, strip (from 1) and slot
    // where the table holds points 0 to pts of it (element j point j);
    // null where it does not.
    double* PointRow(short pattern, short strip, int slot, int pts);
    int Strips() const;
    InSpansDataSet* Spans();
    OutXLocation* Points() const;
    OutFrame* Frame() const;
};
