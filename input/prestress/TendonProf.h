// The tendon-profile item: the calculated profiles of the frame's tendons.
//
// For every tendon and design strip it keeps the profile as a table of curve
// segments along the frame (parabolas, straights, circular arcs and reverse
// curves), the profile points of every span with their levels, the highest
// and lowest profile heights and the control points, and the tables the
// solvers fill on the way. A frame document has two: one embedded in the
// prestress data set (error target 0: its messages go to the input
// messages), recalculated after every edit of a tendon; and one owned by
// the frame document (error target 1: its messages go to that document's
// output messages), solved by the prestress input check and kept with the
// results in the frame file.
//
// Indices: tendon t = 1..T (the prestress data set's tendon count), strip
// s = 1..S (the magnitude of the general data's strip setting), span slots
// 0..numOfSpans + rightCantilever (0 the left cantilever). Positions x run
// along the frame on the spans' position scale; heights are in mm on the
// scale of the span records' profile heights less the span's depth (upward
// from the frame's top reference line), on the underside of the duct.
//
// Everything runs on one thread; the solvers keep their working values in
// the item's registers, so one calculation runs at a time on one item.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "document/GridDataItem.h"
#include "foundation/MultiDimArray.h"
#include "input/prestress/TendonProfileSum.h"

class CGridDataItemList;
class FrameModel;
class InPrestressDataSet;
class InSpansDataSet;

// A place along a tendon where the drape input fixes the profile.
struct ProfileControlPoint {
    float x = 0.0f;          // along the frame
    short boundary = 0;      // +1 a run of the profile opens, -1 it closes, 0 otherwise
    short heightColumn = -1;  // the height's column in the adopted-profiles grid (1, 3, ..., 13)
    short heightIndex = -1;   // the height's index among the span record's seven heights
    short pointCode = -1;     // 1 start, 2 low point of a type-1 profile, 3 end, 4 and 5 point loads
    int enabled = 1;          // 0 at the low point of a type-0 profile

    friend bool operator==(const ProfileControlPoint&, const ProfileControlPoint&) = default;
};

class TendonProf : public CGridDataItem {
public:
    // The item of a frame (the owner list is its data-set container);
    // errorTarget 0 the owner list's messages, 1 the output messages of the
    // document that owns the list, any other value none.
    TendonProf(CGridDataItemList* owner, int errorTarget);
    // An item without owner, its tables shaped for one strip and one span.
    TendonProf();
    TendonProf(const TendonProf&) = default;
    TendonProf& operator=(const TendonProf&) = default;
    ~TendonProf() override = default;

    // A new item equal to this one, owned by `owner` (this one's owner
    // when null).
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    // The stored profiles: solverRowCounts, segments, segmentCounts, pointX,
    // pointCounts, pointLevels, topHeight, bottomHeight in the array form;
    // loading rebuilds the control points and solves nothing. A damaged
    // record leaves the item as it was.
    void Serialize(Archive& ar) override;
    // Posts a message while reporting is on; always sets status 1 and marks
    // the message view (89).
    void PostError(int msgId, int isWarning, int record, int field, int gridId, const std::string& text1,
                   const std::string& text2, int sub);

    // ------------------------------------------------ calculation
    // Calculates one tendon's profile in one strip; the status (0 no
    // message posted, 1 at least one).
    short CalculateProfile(short tendon, short strip);
    void BuildProfilePoints(short tendon, short strip);
    // Adds the points of one section of a span (from, to measured from the
    // span's left support); intervals 0 derives their number from the
    // span's point spacing and the rounding option.
    void AddSectionPoints(short intervals, short tendon, short strip, short span, float from, float to);
    // Solves the profile into segments; mode 1 runs a preliminary pass and
    // moves the key points to the centroid of the strands first.
    void SolveProfile(short tendon, short strip, short mode);
    short HasUnsolvedRows(short tendon, short strip);
    short HasFlaggedSegments(short tendon, short strip);

    // ------------------------------------------------ notifications
    // Made by the prestress data set after it changed its own counts.
    void OnTendonAdded(short tendon);
    void OnTendonsDeleted(short firstTendon, short count);
    void OnSpansInserted(short position, short count, short flag);
    void OnSpansDeleted(short position, short count);
    void OnSecondStripAdded();
    void FitArrays();

    // ------------------------------------------------ queries
    // The solved profile. Solved with the duct offsets (CalculateProfile,
    // the prestress input's own item) it is the underside of the duct;
    // solved without them (SolveProfile mode 0, the frame document's item
    // that the calculation reads) it is the centroid of the strands.
    [[gnu::always_inline]] void GetProfileAt(short tendon, short strip, float x, float* height, float* slope) {
        if (lookup.tendon == tendon && lookup.strip == strip && tendon > 0) IndexedProfileAt(x, height, slope);
        else ScanProfileAt(tendon, strip, x, height, slope);
    }
    // The height and slope of the centroid of the tendon's strands: the
    // curve through the span records' profile heights themselves, which
    // the grids show, solved without the duct offsets. Every chart, grid
    // and the calculation read this one profile; the duct's underside
    // (GetProfileAt after CalculateProfile) lies half the duct and, where
    // the duct curves, the strands' offset in it below.
    void GetCentroidAt(short tendon, short strip, float x, float* height, float* slope);
    // The profile as the tendon chart draws it at x (mm along the frame):
    // the chart's level of the strands' centroid, its slope, and the chair
    // height that the chart's height labels show, the centroid's height
    // above the soffit as the grids give it.
    void GetChartProfileAt(short tendon, short strip, float x, float* level, float* slope, float* chair);
    // The chart's levels (as GetChartProfileAt gives them) at each of the
    // positions, in order: the tendon's anchorages are read once for all.
    void GetChartLevelsAt(short tendon, short strip, const std::vector<float>& xs, std::vector<float>& levels);
    // The chart's levels and chair heights (as GetChartProfileAt gives
    // them) at each of the positions, in order: the tendon's anchorages,
    // the frame model and its spans are read once for all.
    void GetChartLevelsAndChairsAt(short tendon, short strip, const std::vector<float>& xs, std::vector<float>& levels,
                                   std::vector<float>& chairs);
    // The height of the duct's centre line (half the duct above a profile
    // solved with the duct offsets, its underside), the slope and the level
    // of the solved profile on the frame model's scale (levels grow
    // downward from the top: the top level at x less the solved height).
    void GetProfileLevelAt(short tendon, short strip, float x, float* height, float* slope, float* level);
    // The bottom and top concrete levels of the model at x (0 without a
    // model).
    float GetSoffitLevelAt(short strip, float x);
    float GetTopLevelAt(short strip, float x);
    // The profile points' levels from the solved segments and the frame
    // model as it is built now; nothing is solved (after reading a frame,
    // whose stored levels may come from an older program).
    void RebuildPointLevels();
    void GetProfileRange(short strip, float* highest, float* lowest);
    // A pass that reads one tendon's profile at many places: the segments
    // indexed by position until EndProfilePass (the values read are those
    // of the scan of every segment).
    void BeginProfilePass(short tendon, short strip) { BuildSegmentLookup(tendon, strip); }
    void EndProfilePass() { DropSegmentLookup(); }
    // What the pass under way reads every height and slope from: whether
    // the anchorages bound the places read, the anchorages and the
    // segments' entries. Two passes of equal reads (bit for bit) give the
    // same height and slope at every place.
    struct PassReads {
        bool clamp = false;
        float start = 0.0f, end = 0.0f;
        std::vector<float> rows;
    };
    void CopyPassReads(PassReads& into) const;
    bool PassReadsAs(const PassReads& reads) const;
    // Whether the profile of the tendon and strip is the one SolveProfile
    // without the duct offsets (mode 0) left, posting no message, in the
    // calculation run under way on the document that owns the item's list
    // (CDruxDoc::CalculationRun, in which the input stays as it is), with no
    // other solve, fitting, reading or change of tendons or spans of the
    // item since: solving it again in that run leaves the item as it is.
    // False outside a run.
    bool SolvedInThisRun(short tendon, short strip) const;

    // ------------------------------------------------ control points
    void BuildControlPoints(short strip, short tendon);
    void EnsureControlPointCapacity(short tendon, short strip, short point);

    // ------------------------------------------------ solver steps
    void BuildSpanKeyPoints(short tendon, short strip, int keepReverseCurves);
    void ApplyDuctOffsets(short tendon, short strip);
    short* BuildSpanSegments(short tendon, short strip);
    void MeasureSpanPoints(short span);
    static float SlopeBetween(float a, float b, float length);
    void MatchLeftApproach();
    void MatchRightApproach();
    short FindDrapeRow(short tendon, short strip, short span, short rowCount);
    int SolveProfileAlternate(short tendon, short strip);
    void SolveSegment(short tendon, short strip, short span, short& rowIndex);
    void SolveQuadratic(short tendon, short strip, short span);
    void SetTransitionBendSign(short tendon, short strip, short row);
    void ReportImpossibleProfile(short tendon, short strip, short span);
    short SolveMainParabola(short tendon, short strip, short span);
    short SolveLeftHalfParabola(short tendon, short strip, short span, short row);
    short SolveRightHalfParabola(short tendon, short strip, short span, short row);
    void SetStartCurveSign(short tendon, short strip, short row, float x);
    void SetEndCurveSign(short tendon, short strip, short row, float x);
    void CheckCurvature(short tendon, short strip, short span);
    void GetBreakPointBendSign(short span, short point);
    void AdjustBreakPointRadius(short span, short point);
    void BuildSegmentTable(short tendon, short strip);
    void CloseSegment(short tendon, short strip);
    void CloseSegmentWithTests(short tendon, short strip, short span, short kind, short pointOrdinal);
    void CheckArcOverlap(short tendon, short strip, short span, short kind);

    // A concrete level (the soffit, or the top) between the points of a
    // model from the levels beside them: point locations xs[1..n] and
    // bottom(p, e) the level at end e (0 start, 1 end) of the segment from
    // point p to point p + 1; i the located point. Where the level steps
    // at a point the smaller of the two is taken.
    template <class Location, class Bottom>
    static float InterpolateSoffit(float x, int i, int n, Location xs, Bottom bottom);

    // ------------------------------------------------ members
    short drapeIntervals = 0;  // intervals of the inner sections; 0: from the point spacing
    float pointSpacing = 0.0f;

    // Solver registers: the piece handed to the segment solver and the
    // segmentation pass's working values; they are not reset between pieces.
    short segmentKind = 0;
    float startX = 0, startY = 0, midX = 0, midY = 0, endX = 0, endY = 0;
    float startSlope = 0, endSlope = 0;
    float startRadius = 0, endRadius = 0, reverseRadius = 0;
    float leftApproachLength = 0, leftStraightLength = 0, leftBreakLength = 0, drapeLength = 0;
    float rightBreakLength = 0, rightStraightLength = 0, rightApproachLength = 0;
    float leftApproachSlope = 0, rightApproachSlope = 0;
    float leftTestSlope = 0, rightTestSlope = 0;
    float leftStraightSlope = 0, rightStraightSlope = 0;
    float leftDrapeSlope = 0, rightDrapeSlope = 0;
    int alternateSequence = 0;
    float halfLength = 0;
    float startCurveCoef = 0, endCurveCoef = 0;
    double quadA = 0, quadB = 0, quadC = 0, quadRoot = 0;
    double mainCoef = 0;
    float bendSign = 0;
    float startTangentX = 0, endTangentX = 0;
    float vertexOffset = 0, vertexLevel = 0;
    short solveFailed = 0, curvatureFailed = 0;
    float curvatureLimit = 0;
    short segmentWriteIndex = 0;
    short overlapFound = 0;

    MultiDimArray<int> reverseCurveFailed;   // (span)
    MultiDimArray<float> spanKeyPoints;      // (span, point 1..10, component 1..6)
    MultiDimArray<short> spanEntryCounts;    // (span, [1] break points, [2] vertex entries or -1)
    MultiDimArray<float> spanVertices;       // (span, entry 1..2, component 1..8)
    MultiDimArray<float> spanBreakPoints;    // (span, entry 1..2, component 1..5)
    MultiDimArray<float> topHeight;          // (tendon, strip)
    MultiDimArray<float> bottomHeight;       // (tendon, strip)
    int errorTarget = 0;
    int reportErrors = 1;
    short status = 0;
    MultiDimArray<float> segments;           // (tendon, strip, segment 1.., entry 0..9)
    MultiDimArray<short> segmentCounts;      // (tendon, strip)
    MultiDimArray<float> pointX;             // (tendon, strip, span, point 0..count)
    MultiDimArray<short> pointCounts;        // (tendon, strip, span)
    MultiDimArray<float> pointLevels;        // (tendon, strip, span, point)
    MultiDimArray<double> solverRows;        // (tendon, strip, row 1.., entry 0..21)
    MultiDimArray<short> solverRowCounts;    // (tendon, strip)
    MultiDimArray<short> controlPointCounts;  // (tendon, strip): the last control point's index
    MultiDimArray<ProfileControlPoint> controlPoints;  // (tendon, strip, point 0..count)

private:
    // The centroid profiles by (tendon, strip): the segment rows (ten
    // entries each) of a solve without the duct offsets. Kept by every such
    // solve, not stored; a profile missing (after reading a frame, or after
    // the tendons or spans changed) is solved when it is first read.
    std::map<std::pair<short, short>, std::vector<float>> centroids;
    // Solves the centroid profile of a tendon and strip without changing
    // the solved profile, its solver rows or the status.
    void SolveCentroid(short tendon, short strip);
    // The solver's steps of SolveProfile.
    void SolveSegments(short tendon, short strip, short mode);
    // The segments of one tendon in one strip by position, for a pass that
    // reads the profile at many places: the segments' entries (ten a row, in
    // segment order) and every segment end as a break; between two breaks,
    // and at each, the same segments hold, listed in segment order. Built
    // for the pass and dropped after it; the profile reads from it exactly
    // what the scan of every segment reads.
    struct SegmentLookup {
        short tendon = 0, strip = 0;
        float start = 0.0f, end = 0.0f;  // the tendon's anchorages
        float duct = 0.0f;               // its duct's depth
        bool clamp = false;              // the anchorages bound the places read
        FrameModel* model = nullptr;     // the model the levels are read from
        // The spans data set the model's point locations are read with: a
        // lookup is made for a walk over the tendon's profile points, which
        // changes nothing it reads.
        const InSpansDataSet* spans = nullptr;
        std::vector<float> rows;
        std::vector<float> breaks;
        // The segment rows that give each part of the profile's sum at a
        // place (2 k a break, 2 k + 1 the run after it), -1 for none.
        struct Writers {
            int base = -1, local = -1, chord = -1, marker = -1;
        };
        std::vector<Writers> writers;
        // The break at or before the place read last: a walk along the
        // tendon reads at it or the next one.
        int lastBreak = 0;
    };
    void BuildSegmentLookup(short tendon, short strip);
    // GetProfileAt of the tendon the lookup holds, and of any other by the
    // scan of its segments.
    void IndexedProfileAt(float x, float* height, float* slope);
    void ScanProfileAt(short tendon, short strip, float x, float* height, float* slope);
    void DropSegmentLookup() {
        lookup.tendon = lookup.strip = 0;
        lookup.spans = nullptr;
    }
    SegmentLookup lookup;
    // The centroid profiles' break points and, per place, the rows that
    // write each part of the sum, by (tendon, strip): made when a centroid
    // is first read after its solve, dropped with the centroids.
    struct CentroidLookup {
        std::vector<float> breaks;
        std::vector<SegmentLookup::Writers> writers;
    };
    std::map<std::pair<short, short>, CentroidLookup> centroidLookups;
    static void BuildCentroidLookup(const std::vector<float>& rows, CentroidLookup& into);
    // The centroid read last, for a walk along one tendon: its rows, its
    // lookup and the break at or before the place read.
    // A copy of the profiles starts without one: it points into the maps
    // of the profiles it was read from.
    struct CentroidHint {
        short tendon = 0, strip = 0;
        const std::vector<float>* rows = nullptr;
        const CentroidLookup* index = nullptr;
        int lastBreak = 0;
        CentroidHint() = default;
        CentroidHint(const CentroidHint&) noexcept {}
        CentroidHint& operator=(const CentroidHint&) noexcept {
            Set(0, 0, nullptr, nullptr);
            return *this;
        }
        void Set(short t, short s, const std::vector<float>* r, const CentroidLookup* i) {
            tendon = t;
            strip = s;
            rows = r;
            index = i;
            lastBreak = 0;
        }
    };
    CentroidHint centroidHint;
    // The profiles solved in one calculation run (SolvedInThisRun): the
    // run's number and the tendons and strips. A copy of the profiles
    // starts without any.
    struct RunSolves {
        std::uint64_t run = 0;
        std::vector<std::pair<short, short>> solved;
        RunSolves() = default;
        RunSolves(const RunSolves&) noexcept {}
        RunSolves& operator=(const RunSolves&) noexcept {
            Forget();
            return *this;
        }
        void Forget() {
            run = 0;
            solved.clear();
        }
    };
    RunSolves runSolves;
    // The calculation run of the document that owns the item's list; 0
    // outside one or without such a document.
    std::uint64_t CurrentRun() const;
    // Notes the solve without the duct offsets just made of a tendon and
    // strip in the run under way.
    void NoteRunSolve(short tendon, short strip);
    // The centroid at x already brought within the tendon's anchorages.
    void CentroidWithinAnchorages(short tendon, short strip, float x, float* height, float* slope);

    InPrestressDataSet* Prestress() const;
    // The model whose concrete levels the level queries read, and its top
    // (face 0) or bottom (face 1) level at x.
    FrameModel* LevelModel();
    float ModelLevelAt(short strip, float x, int face);
    int TendonTotal() const;
    int StripTotal() const;
    // The pieces at the two ends of a span in the second walk of the
    // segmentation pass.
    void SolveLeftSpanEnd(short tendon, short strip, short span, short& row);
    void SolveRightSpanEnd(short tendon, short strip, short span, short& row);
    // The harp point, straight, transition and straight-span kinds.
    void SolveHarpPoint(short tendon, short strip, short span, short row);
    void SolveStraight(short tendon, short strip, short span, short row);
    void SolveStraightThenCurve(short tendon, short strip, short span, short row);
    void SolveCurveThenStraight(short tendon, short strip, short span, short row);
    void SolveStraightSpan(short tendon, short strip, short span, short row);
    void SolveParabolaKind(short tendon, short strip, short span, short row);
};

template <class Location, class Bottom>
float TendonProf::InterpolateSoffit(float x, int i, int n, Location xs, Bottom bottom) {
    constexpr float kAtPoint = 0.1f;
    if (i >= n) i = n - 1;
    if (i < 1) return 0.0f;
    const float xi = xs(i);
    const float xn = xs(i + 1);
    auto lower = [](float a, float b) { return a < b ? a : b; };
    if (i > 1 && (x - xi < kAtPoint && xi - x < kAtPoint)) return lower(bottom(i - 1, 1), bottom(i, 0));
    if (i == 1 && (x - xi < kAtPoint && xi - x < kAtPoint)) return bottom(1, 0);
    if (i < n - 1 && (x - xn < kAtPoint && xn - x < kAtPoint)) return lower(bottom(i, 1), bottom(i + 1, 0));
    if (i == n - 1 && (x - xn < kAtPoint && xn - x < kAtPoint)) return bottom(i, 1);
    if (xi < x && x < xn) {
        const float v0 = bottom(i, 0);
        const float v1 = bottom(i, 1);
        return v0 + (v1 - v0) * (x - xi) / (xn - xi);
    }
    return 0.0f;
}

[[gnu::always_inline]] inline void TendonProf::IndexedProfileAt(float x, float* height, float* slope) {
    if (lookup.clamp) {
        if (x < lookup.start) x = lookup.start;
        if (x > lookup.end) x = lookup.end;
    }
    tendonprofquery::ProfileSum p;
    const std::vector<float>& b = lookup.breaks;
    if (!b.empty() && b.front() <= x && x <= b.back()) {
        // The last break at or before x: the one read last or one beside
        // it (a walk), else the one searched for.
        const int n = static_cast<int>(b.size());
        int k = lookup.lastBreak;
        auto holds = [&](int i) { return i >= 0 && i < n && b[i] <= x && (i + 1 == n || x < b[i + 1]); };
        if (!holds(k)) {
            if (holds(k + 1)) ++k;
            else if (holds(k - 1)) --k;
            else k = static_cast<int>(std::upper_bound(b.begin(), b.end(), x) - b.begin()) - 1;
        }
        lookup.lastBreak = k;
        const int place = b[k] == x ? 2 * k : 2 * k + 1;
        const SegmentLookup::Writers& w = lookup.writers[static_cast<size_t>(place)];
        auto row = [this](int i) { return &lookup.rows[static_cast<size_t>(i) * 10]; };
        if (w.base >= 0) tendonprofquery::SetBase(p, row(w.base), x);
        if (w.local >= 0) tendonprofquery::SetLocal(p, row(w.local), x);
        if (w.chord >= 0) tendonprofquery::SetChord(p, row(w.chord), x);
        if (w.marker >= 0) tendonprofquery::SetMarker(p, row(w.marker));
    }
    tendonprofquery::Finish(p, height, slope);
}
