// The tendon-profile item: construction, copies, the stored profiles, the
// messages, the calculation driver and the notifications.
#include "input/prestress/TendonProf.h"

#include <algorithm>
#include <utility>
#include <cmath>

#include "document/DocumentHost.h"
#include "document/DruxDoc.h"
#include "document/ErrorList.h"
#include "document/GridDataItemList.h"
#include "foundation/ExactCast.h"
#include "foundation/MyUtil.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonFrameGeometry.h"
#include "platform/Archive.h"

namespace tendonprofitem {

// Sets entries 0 to width - 1 of the rows from firstRow on of tendon t in
// strip s of a four-dimensional table to zero, as writing each through At
// would (what lies outside the table is not written).
template <typename T>
void ZeroRowsFrom(MultiDimArray<T>& table, int t, int s, int firstRow, int width) {
    if (t >= table.GetExtent(0) || s >= table.GetExtent(1)) return;
    if (!table.allocated || table.ndims != 4) {
        for (int r = firstRow; r < table.GetExtent(2); ++r)
            for (int e = 0; e < width; ++e) table.At(t, s, r, e) = T(0);
        return;
    }
    if (t < 0 || s < 0 || firstRow < 0) return;
    const int n = std::min(width, table.extents[3]);
    if (n <= 0) return;
    T* base = table.data + static_cast<long long>(t) * table.strides[0] + static_cast<long long>(s) * table.strides[1];
    for (int r = firstRow; r < table.extents[2]; ++r) {
        T* row = base + static_cast<long long>(r) * table.strides[2];
        std::fill(row, row + n, T(0));
    }
}

constexpr int kMessageView = 89;
constexpr int kPrestressGraphicsView = 90;
constexpr float kLowestHeight = -1e11f;
constexpr float kHighestHeight = 1e11f;
// The rounding options of the number of spaces in a section.
constexpr int kRoundUp = 3240;
constexpr int kRoundNearest = 3242;
// A section shorter than this gets no points.
constexpr float kShortestSection = 0.5f;
// The most intervals one section is divided into: a point spacing far
// below the section's length (a spacing of 0 included) still gives a table
// of sensible size.
constexpr int kMostSectionIntervals = 1000;

const ProfileControlPoint kDefaultControlPoint{};

}  // namespace tendonprofitem

// ------------------------------------------------------------ construction

TendonProf::TendonProf() : TendonProf(nullptr, 0) {}

TendonProf::TendonProf(CGridDataItemList* owner, int target) : CGridDataItem(owner) {
    errorTarget = target;
    reportErrors = 1;
    const int strips = tendongeom::GetStripCount(owner) + 1;
    const tendongeom::SpanCounts counts = tendongeom::GetSpanCounts(owner);
    const int slots = counts.SpanSlots();
    const int members = counts.MemberCount();
    reverseCurveFailed.Create(0, slots);
    spanKeyPoints.Create(0.0f, 1, 1, 1);
    spanEntryCounts.Create(0, 1, 1);
    spanVertices.Create(0.0f, 1, 1, 1);
    spanBreakPoints.Create(0.0f, 1, 1, 1);
    topHeight.Create(tendonprofitem::kLowestHeight, 1, strips);
    bottomHeight.Create(tendonprofitem::kHighestHeight, 1, strips);
    segments.Create(0.0f, 1, strips, 3 * members + 2, 10);
    segmentCounts.Create(0, 1, strips);
    pointX.Create(0.0f, 1, strips, slots, 10);
    pointCounts.Create(0, 1, strips, slots);
    pointLevels.Create(0.0f, 1, strips, slots, 10);
    solverRows.Create(0.0, 1, strips, 1, 22);
    solverRowCounts.Create(0, 1, strips);
    controlPointCounts.Create(0, 1, strips);
    controlPoints.Create(tendonprofitem::kDefaultControlPoint, 1, strips, 10);
}

CGridDataItem* TendonProf::Clone(CGridDataItemList* owner) const {
    auto* copy = new TendonProf(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

InPrestressDataSet* TendonProf::Prestress() const {
    return itemList ? ExactCast<InPrestressDataSet>(itemList->GetItem(16, 0)) : nullptr;
}

int TendonProf::TendonTotal() const {
    InPrestressDataSet* prestress = Prestress();
    return prestress ? prestress->tendonCount : 0;
}

int TendonProf::StripTotal() const { return tendongeom::GetStripCount(itemList); }

// ------------------------------------------------------------ file

void TendonProf::Serialize(Archive& ar) {
    // A profile read is not known as solved; a stored one may be changed
    // by what is done with the file's bytes.
    runSolves.Forget();
    const int tendons = TendonTotal();
    const int strips = StripTotal();
    if (ar.IsStoring()) {
        solverRowCounts.Load(ar);
        segments.Load(ar);
        segmentCounts.Load(ar);
        pointX.Load(ar);
        pointCounts.Load(ar);
        pointLevels.Load(ar);
        topHeight.Load(ar);
        bottomHeight.Load(ar);
        controlPoints.Resize(tendons + 1, strips + 1, std::max(1, controlPoints.GetExtent(2)));
        controlPointCounts.Resize(tendons + 1, strips + 1);
        return;
    }
    // Read into arrays of the tables' forms: a damaged record leaves the
    // item as it was.
    MultiDimArray<short> rowCounts = EmptyLike(solverRowCounts), counts = EmptyLike(segmentCounts),
                         perSpan = EmptyLike(pointCounts);
    MultiDimArray<float> table = EmptyLike(segments), xs = EmptyLike(pointX), levels = EmptyLike(pointLevels),
                         top = EmptyLike(topHeight), bottom = EmptyLike(bottomHeight);
    rowCounts.Load(ar);
    table.Load(ar);
    counts.Load(ar);
    xs.Load(ar);
    perSpan.Load(ar);
    levels.Load(ar);
    top.Load(ar);
    bottom.Load(ar);
    solverRowCounts = std::move(rowCounts);
    segments = std::move(table);
    segmentCounts = std::move(counts);
    pointX = std::move(xs);
    pointCounts = std::move(perSpan);
    pointLevels = std::move(levels);
    topHeight = std::move(top);
    bottomHeight = std::move(bottom);
    controlPoints.Resize(tendons + 1, strips + 1, std::max(1, controlPoints.GetExtent(2)));
    controlPointCounts.Resize(tendons + 1, strips + 1);
    // The centroids are solved again when they are read.
    centroids.clear();
    centroidLookups.clear();
    centroidHint = CentroidHint{};
    // The stored profiles are complete; only their control points are
    // rebuilt from the drape input.
    for (short t = 1; t <= tendons; ++t)
        for (short s = 1; s <= strips; ++s) BuildControlPoints(s, t);
}

// ------------------------------------------------------------ messages

void TendonProf::PostError(int msgId, int isWarning, int record, int field, int gridId, const std::string& text1,
                           const std::string& text2, int sub) {
    if (reportErrors != 0) {
        if (errorTarget == 1) {
            // The output messages of the document that owns this item's
            // frame, whichever frame document is current.
            CDruxDoc* doc = itemList ? itemList->GetDocument() : nullptr;
            if (CErrorList* list = doc ? doc->GetOutputErrorList() : nullptr)
                list->AddErrorText(msgId, isWarning, record, field, gridId, text1, text2, sub, -1);
        } else if (errorTarget == 0) {
            if (itemList) itemList->AddErrorText(msgId, isWarning, record, field, gridId, text1, text2, sub, -1);
        }
    }
    status = 1;
    MarkForUpdate(tendonprofitem::kMessageView);
}

// ------------------------------------------------------------ calculation

short TendonProf::CalculateProfile(short t, short s) {
    InPrestressDataSet* prestress = Prestress();
    const int tendons = TendonTotal();
    const int strips = StripTotal();
    // A tendon or strip the frame does not have is not calculated.
    if (!prestress || t < 1 || t > tendons || s < 1 || s > strips) return 0;
    // Tables that the prestress data set has not brought to its counts are
    // fitted first, so that nothing is written outside them.
    if (t >= segments.GetExtent(0) || s >= segments.GetExtent(1) || t >= pointCounts.GetExtent(0) ||
        s >= pointCounts.GetExtent(1) || t >= topHeight.GetExtent(0) || s >= topHeight.GetExtent(1) ||
        t >= segmentCounts.GetExtent(0) || s >= segmentCounts.GetExtent(1))
        FitArrays();

    // 1. The control point tables follow the counts; their capacity per
    // tendon is kept (it grows where a tendon needs more points).
    controlPoints.Resize(tendons + 1, strips + 1, std::max(1, controlPoints.GetExtent(2)));
    controlPointCounts.Resize(tendons + 1, strips + 1);
    status = 0;
    const bool statusKept = t < prestress->profileStatus.GetExtent(0) && s < prestress->profileStatus.GetExtent(1);
    if (statusKept) prestress->profileStatus.At(t, s) = 0;
    const tendongeom::SpanCounts spans = tendongeom::GetSpanCounts(itemList);
    if (spans.MemberCount() == 0) return 0;

    // The strands' centroid first, without messages (the duct's solve
    // posts them), so that the solver's tables end as the duct's solve
    // leaves them.
    {
        const MultiDimArray<int> failed = reverseCurveFailed;
        const int target = errorTarget;
        errorTarget = -1;
        SolveProfile(t, s, 0);
        errorTarget = target;
        reverseCurveFailed = failed;
        status = 0;
    }
    BuildProfilePoints(t, s);
    BuildControlPoints(s, t);
    prestress->profileCalcState.At(t, s) = 0;
    MarkForUpdate(tendonprofitem::kPrestressGraphicsView);
    if (statusKept) prestress->profileStatus.At(t, s) = status;
    prestress->SetChartStale(1);

    // The point capacity shrinks to the largest count in use.
    int largest = 0;
    for (int tt = 1; tt <= tendons; ++tt)
        for (int ss = 1; ss <= strips; ++ss) {
            const int first = prestress->firstSpan.Get(tt, ss);
            const int last = prestress->lastSpan.Get(tt, ss);
            for (int sp = first; sp <= last; ++sp) largest = std::max<int>(largest, pointCounts.Get(tt, ss, sp));
        }
    if (largest + 1 < pointX.GetExtent(3)) {
        const int slots = spans.SpanSlots();
        pointX.Resize(tendons + 1, strips + 1, slots, largest + 1);
        pointLevels.Resize(tendons + 1, strips + 1, slots, largest + 1);
    }
    return status;
}

void TendonProf::RebuildPointLevels() {
    InPrestressDataSet* prestress = Prestress();
    if (!prestress) return;
    const int tendons = std::min(TendonTotal(), pointLevels.GetExtent(0) - 1);
    const int strips = std::min(StripTotal(), pointLevels.GetExtent(1) - 1);
    for (short t = 1; t <= tendons; ++t)
        for (short s = 1; s <= strips; ++s) {
            const int first = std::max<int>(0, prestress->firstSpan.Get(t, s));
            const int last = std::min<int>(prestress->lastSpan.Get(t, s), pointLevels.GetExtent(2) - 1);
            BuildSegmentLookup(t, s);
            for (int sp = first; sp <= last; ++sp) {
                const int count = pointCounts.Get(t, s, sp);
                // A span without profile points (as in an item that holds
                // only its solved segments) keeps what the file holds.
                if (count <= 0) continue;
                for (int k = 0; k <= count && k < pointX.GetExtent(3) && k < pointLevels.GetExtent(3); ++k) {
                    float level = 0.0f;
                    GetProfileLevelAt(t, s, pointX.Get(t, s, sp, k), nullptr, nullptr, &level);
                    pointLevels.At(t, s, sp, k) = level;
                }
            }
            DropSegmentLookup();
        }
}

void TendonProf::BuildProfilePoints(short t, short s) {
    InPrestressDataSet* prestress = Prestress();
    if (!prestress) return;
    const int first = prestress->firstSpan.Get(t, s);
    const int last = prestress->lastSpan.Get(t, s);
    for (int sp = first; sp <= last; ++sp) {
        const int count = pointCounts.Get(t, s, sp);
        for (int k = 0; k <= count && k < pointX.GetExtent(3); ++k) {
            pointX.At(t, s, sp, k) = 0.0f;
            pointLevels.At(t, s, sp, k) = 0.0f;
        }
        if (t < pointCounts.GetExtent(0) && s < pointCounts.GetExtent(1) && sp < pointCounts.GetExtent(2))
            pointCounts.At(t, s, sp) = 0;
    }
    for (int sp = first; sp <= last; ++sp) {
        const TendonSpanRecord& r = prestress->spanRecords.At(t, s, sp);
        const short span = static_cast<short>(sp);
        // Copies: the record may be read through the array's default.
        const float f30 = r.leftAnchorageInSpan, f31 = r.leftStraightLength, f33 = r.drapeEnd;
        const float f35 = r.rightAnchorageInSpan, f37 = r.leftPointLoadLocation, f38 = r.rightPointLoadLocation;
        const short type = r.profileType;
        AddSectionPoints(0, t, s, span, f30, f31);
        switch (type) {
            case 0:
            case 1:
            case 2:
            case 3:
                AddSectionPoints(drapeIntervals, t, s, span, f31, f33);
                break;
            case 5:
                AddSectionPoints(drapeIntervals, t, s, span, f31, f37);
                AddSectionPoints(drapeIntervals, t, s, span, f37, f33);
                break;
            case 6:
                AddSectionPoints(drapeIntervals, t, s, span, f31, f37);
                AddSectionPoints(drapeIntervals, t, s, span, f37, f38);
                AddSectionPoints(drapeIntervals, t, s, span, f38, f33);
                break;
            case 4:
            case 7:
                AddSectionPoints(drapeIntervals, t, s, span, f30, f35);
                break;
            default:
                break;
        }
        AddSectionPoints(0, t, s, span, f33, f35);
        const int count = pointCounts.Get(t, s, sp);
        if (count < pointX.GetExtent(3))
            pointX.At(t, s, sp, count) =
                sp == last ? prestress->rightAnchoragePosition.Get(t, s) : prestress->spanPosition.Get(sp, 2);
    }

    SolveProfile(t, s, 1);

    topHeight.At(t, s) = tendonprofitem::kLowestHeight;
    bottomHeight.At(t, s) = tendonprofitem::kHighestHeight;
    const float duct = prestress->ductMaterial.Get(t, s).ductDepth;
    BuildSegmentLookup(t, s);
    for (int sp = first; sp <= last; ++sp) {
        const int count = pointCounts.Get(t, s, sp);
        for (int k = 0; k <= count && k < pointX.GetExtent(3); ++k) {
            float centre = 0.0f, slope = 0.0f, level = 0.0f;
            GetProfileLevelAt(t, s, pointX.Get(t, s, sp, k), &centre, &slope, &level);
            pointLevels.At(t, s, sp, k) = level;
            const float h = centre - duct / 2.0f;
            if (h + duct > topHeight.Get(t, s)) topHeight.At(t, s) = h + duct;
            if (h < bottomHeight.Get(t, s)) bottomHeight.At(t, s) = h;
        }
    }
    DropSegmentLookup();
}

void TendonProf::AddSectionPoints(short n, short t, short s, short sp, float from, float to) {
    InPrestressDataSet* prestress = Prestress();
    if (!prestress) return;
    pointSpacing = std::as_const(prestress->spanRecords).At(t, s, sp).profilePointSpacing;
    const float length = to - from;
    // A section of no length, or of a length that is not a number (a
    // damaged end, which the input check names), has no points.
    if (!(length >= tendonprofitem::kShortestSection)) return;
    int intervals = n;
    if (intervals == 0) {
        const int option = DocHost().GetProfileSpacingRounding();
        if (!(pointSpacing > 0.0f) || !std::isfinite(pointSpacing)) {
            intervals = 1;
        } else if (option == tendonprofitem::kRoundUp) {
            intervals = static_cast<int>(std::min<float>(std::ceil(length / pointSpacing),
                                                         tendonprofitem::kMostSectionIntervals));
        } else if (option == tendonprofitem::kRoundNearest) {
            intervals = std::min(CMyUtil::Round(length / pointSpacing), tendonprofitem::kMostSectionIntervals);
        } else {
            intervals = 1;
        }
        if (intervals <= 0) intervals = 1;
    }
    intervals = std::min(intervals, tendonprofitem::kMostSectionIntervals);
    if (t >= pointCounts.GetExtent(0) || s >= pointCounts.GetExtent(1) || sp < 0 || sp >= pointCounts.GetExtent(2))
        return;
    const int q = pointCounts.Get(t, s, sp);
    if (q + intervals > 32767) return;
    if (pointX.GetExtent(3) < q + intervals + 1) {
        const int tendons = TendonTotal() + 1;
        const int strips = StripTotal() + 1;
        const int slots = tendongeom::GetSpanCounts(itemList).SpanSlots();
        pointX.Resize(std::max(tendons, pointX.GetExtent(0)), std::max(strips, pointX.GetExtent(1)),
                      std::max(slots, pointX.GetExtent(2)), q + intervals + 1);
        pointLevels.Resize(std::max(tendons, pointLevels.GetExtent(0)), std::max(strips, pointLevels.GetExtent(1)),
                           std::max(slots, pointLevels.GetExtent(2)), q + intervals + 1);
    }
    // The span's first point: the tendon's start in its first span, else
    // the span's start.
    if (q == 0)
        pointX.At(t, s, sp, 0) = sp == prestress->firstSpan.Get(t, s) ? prestress->leftAnchoragePosition.Get(t, s)
                                                                       : prestress->spanPosition.Get(sp, 1);
    const float step = length / static_cast<float>(intervals);
    for (int k = q + 1; k <= q + intervals; ++k) pointX.At(t, s, sp, k) = pointX.Get(t, s, sp, k - 1) + step;
    pointCounts.At(t, s, sp) = static_cast<short>(q + intervals);
}

void TendonProf::SolveProfile(short t, short s, short mode) {
    SolveSegments(t, s, mode);
    if (mode != 0) {
        // The tables now hold a solve with the duct offsets.
        runSolves.Forget();
        return;
    }
    // Without the duct offsets the solve runs through the profile heights:
    // the strands' centroid.
    std::vector<float>& rows = centroids[{t, s}];
    centroidLookups.erase({t, s});
    centroidHint = CentroidHint{};
    rows.clear();
    const int count = segmentCounts.Get(t, s);
    for (int i = 1; i <= count; ++i)
        for (int e = 0; e < 10; ++e) rows.push_back(segments.Get(t, s, i, e));
    NoteRunSolve(t, s);
}

std::uint64_t TendonProf::CurrentRun() const {
    const CDruxDoc* doc = itemList ? itemList->GetDocument() : nullptr;
    return doc ? doc->CalculationRun() : 0;
}

void TendonProf::NoteRunSolve(short t, short s) {
    const std::uint64_t run = CurrentRun();
    if (run == 0) {
        runSolves.Forget();
        return;
    }
    if (runSolves.run != run) {
        runSolves.Forget();
        runSolves.run = run;
    }
    std::vector<std::pair<short, short>>& solved = runSolves.solved;
    const std::pair<short, short> key{t, s};
    solved.erase(std::remove(solved.begin(), solved.end(), key), solved.end());
    // A solve that posted a message is made again where it is asked for,
    // so that its messages are posted as often as before.
    if (status == 0) solved.push_back(key);
}

bool TendonProf::SolvedInThisRun(short t, short s) const {
    const std::uint64_t run = CurrentRun();
    if (run == 0 || runSolves.run != run) return false;
    return std::find(runSolves.solved.begin(), runSolves.solved.end(), std::make_pair(t, s)) !=
           runSolves.solved.end();
}

void TendonProf::SolveCentroid(short t, short s) {
    // What the last solve left, put back as it was after the centroid's:
    // the tables the frame file stores keep their shapes too.
    const MultiDimArray<float> duct = segments;
    const MultiDimArray<short> counts = segmentCounts, rowCounts = solverRowCounts;
    const MultiDimArray<double> rows = solverRows;
    const MultiDimArray<int> failed = reverseCurveFailed;
    const short statusKept = status;
    const int target = errorTarget, report = reportErrors;
    RunSolves marks;
    marks.run = runSolves.run;
    marks.solved = runSolves.solved;
    // Its messages are the solved profile's: none is posted twice.
    errorTarget = -1;
    SolveProfile(t, s, 0);
    errorTarget = target;
    reportErrors = report;
    status = statusKept;
    reverseCurveFailed = failed;
    segments = duct;
    segmentCounts = counts;
    solverRowCounts = rowCounts;
    solverRows = rows;
    // The tables are those before the centroid's solve, and so are the
    // profiles known as solved.
    runSolves.run = marks.run;
    runSolves.solved = std::move(marks.solved);
}

void TendonProf::SolveSegments(short t, short s, short mode) {
    const int tendons = TendonTotal();
    const int strips = StripTotal();
    const int slots = tendongeom::GetSpanCounts(itemList).SpanSlots();
    tendonprofitem::ZeroRowsFrom(segments, t, s, 1, 10);
    status = 0;
    if (t < segmentCounts.GetExtent(0) && s < segmentCounts.GetExtent(1)) segmentCounts.At(t, s) = 0;

    spanKeyPoints.Create(0.0f, slots, 11, 7);
    spanEntryCounts.Create(0, slots, 3);
    spanVertices.Create(0.0f, slots, 3, 9);
    spanBreakPoints.Create(0.0f, slots, 3, 6);
    reverseCurveFailed.Resize(slots);

    if (tendons >= solverRowCounts.GetExtent(0) || strips + 1 > solverRowCounts.GetExtent(1))
        solverRowCounts.Resize(tendons + 1, strips + 1);
    reportErrors = 0;
    BuildSpanKeyPoints(t, s, 1);
    const int rows = solverRowCounts.Get(t, s);
    if (tendons >= solverRows.GetExtent(0) || strips >= solverRows.GetExtent(1) ||
        rows + 1 > solverRows.GetExtent(2))
        solverRows.Resize(tendons + 1, strips + 1, rows + 1, 22);
    tendonprofitem::ZeroRowsFrom(solverRows, t, s, 1, 22);

    if (mode == 1) {
        BuildSpanSegments(t, s);
        BuildSpanKeyPoints(t, s, 1);
        ApplyDuctOffsets(t, s);
    }
    reportErrors = 1;
    BuildSpanSegments(t, s);
    if (HasUnsolvedRows(t, s) != 0) return;
    BuildSegmentTable(t, s);
    if (HasFlaggedSegments(t, s) == 0) return;
    // Once more without the reverse curves that overlapped, and without
    // messages.
    reportErrors = 0;
    BuildSpanKeyPoints(t, s, 0);
    if (mode == 1) {
        BuildSpanSegments(t, s);
        BuildSpanKeyPoints(t, s, 0);
        ApplyDuctOffsets(t, s);
    }
    BuildSpanSegments(t, s);
    if (HasUnsolvedRows(t, s) == 0) BuildSegmentTable(t, s);
}

short TendonProf::HasUnsolvedRows(short t, short s) {
    const int rows = solverRowCounts.Get(t, s);
    for (int r = 1; r <= rows; ++r) {
        const double kind = solverRows.Get(t, s, r, 1);
        const bool e15 = solverRows.Get(t, s, r, 15) == 1.0;
        const bool e16 = solverRows.Get(t, s, r, 16) == 1.0;
        if (kind == 0.0 && (e15 || e16)) return 1;
        if ((kind == 1.0 || kind == 2.0) && e16) return 1;
        if ((kind == 5.0 || kind == 6.0 || kind == 9.0 || kind == 10.0 || kind == 11.0) && e15) return 1;
    }
    return 0;
}

short TendonProf::HasFlaggedSegments(short t, short s) {
    const int count = segmentCounts.Get(t, s);
    for (int i = 1; i <= count; ++i)
        if (segments.Get(t, s, i, 8) != 0.0f) return 1;
    return 0;
}

// ------------------------------------------------------------ notifications

namespace tendonprofitem {

// Applies op to each table that holds one slice per tendon. The control
// point counts move with their points.
template <class Op>
void ForEachTendonTable(TendonProf& p, Op op) {
    op(p.solverRowCounts);
    op(p.segments);
    op(p.segmentCounts);
    op(p.pointCounts);
    op(p.pointX);
    op(p.pointLevels);
    op(p.topHeight);
    op(p.bottomHeight);
    op(p.controlPoints);
    op(p.controlPointCounts);
}

}  // namespace tendonprofitem

void TendonProf::OnTendonAdded(short t) {
    runSolves.Forget();
    centroids.clear();
    centroidLookups.clear();
    centroidHint = CentroidHint{};
    tendonprofitem::ForEachTendonTable(*this, [t](auto& table) { table.InsertSlices(0, t, 1); });
    const int strips = StripTotal();
    for (short s = 1; s <= strips; ++s) CalculateProfile(t, s);
}

void TendonProf::OnTendonsDeleted(short t, short n) {
    runSolves.Forget();
    centroids.clear();
    centroidLookups.clear();
    centroidHint = CentroidHint{};
    tendonprofitem::ForEachTendonTable(*this, [t, n](auto& table) { table.RemoveSlices(0, t, n); });
}

void TendonProf::OnSpansInserted(short pos, short n, short flag) {
    runSolves.Forget();
    centroids.clear();
    centroidLookups.clear();
    centroidHint = CentroidHint{};
    const int tendons = TendonTotal() + 1;
    const int strips = StripTotal() + 1;
    if (pos >= 1) {
        segments.Resize(tendons, strips, segments.GetExtent(2) + 1, 10);
        pointCounts.InsertSlices(2, pos, n);
        pointX.InsertSlices(2, pos, n);
        pointLevels.InsertSlices(2, pos, n);
    } else if (flag == 1) {
        const int slots = tendongeom::GetSpanCounts(itemList).SpanSlots();
        segments.Resize(tendons, strips, segments.GetExtent(2) + 1, 10);
        pointX.Resize(tendons, strips, slots, pointX.GetExtent(3) + 1);
        pointLevels.Resize(tendons, strips, slots, pointLevels.GetExtent(3) + 1);
        pointCounts.Resize(tendons, strips, slots);
    }
    for (short t = 1; t < tendons; ++t)
        for (short s = 1; s < strips; ++s) CalculateProfile(t, s);
}

void TendonProf::OnSpansDeleted(short pos, short n) {
    runSolves.Forget();
    centroids.clear();
    centroidLookups.clear();
    centroidHint = CentroidHint{};
    const int tendons = TendonTotal() + 1;
    const int strips = StripTotal() + 1;
    if (pos > 0) {
        segments.Resize(tendons, strips, segments.GetExtent(2) + 1, 10);
        pointCounts.RemoveSlices(2, pos, n);
        pointX.RemoveSlices(2, pos, n);
        pointLevels.RemoveSlices(2, pos, n);
    }
    for (short t = 1; t < tendons; ++t)
        for (short s = 1; s < strips; ++s) CalculateProfile(t, s);
}

void TendonProf::OnSecondStripAdded() {
    FitArrays();
    const int tendons = TendonTotal();
    for (short t = 1; t <= tendons; ++t) CalculateProfile(t, 2);
}

void TendonProf::FitArrays() {
    runSolves.Forget();
    centroids.clear();
    centroidLookups.clear();
    centroidHint = CentroidHint{};
    const int tendons = TendonTotal() + 1;
    const int strips = StripTotal() + 1;
    const int slots = tendongeom::GetSpanCounts(itemList).SpanSlots();
    solverRowCounts.Resize(tendons, strips);
    segmentCounts.Resize(tendons, strips);
    topHeight.Resize(tendons, strips);
    bottomHeight.Resize(tendons, strips);
    // The segment and point capacities are kept (the solve grows them where
    // a profile needs more), so that fitting the tables to the same frame
    // again leaves them, and the file they are saved in, as they are; the
    // segments hold at least segment 1.
    segments.Resize(tendons, strips, std::max(segments.GetExtent(2), 2), 10);
    pointX.Resize(tendons, strips, slots, std::max(pointX.GetExtent(3), 1));
    pointLevels.Resize(tendons, strips, slots, std::max(pointLevels.GetExtent(3), 1));
    pointCounts.Resize(tendons, strips, slots);
}
