// From the solved analysis cases to the actions at the calculation points
// and the supports: the end values of every case, the span-end shears and
// the statics of a point, the support-load results and the passes of the
// load cases, the unit-span cases, the live-load cases and the alternate
// spans.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/analysis/PointLanes.h"

// ------------------------------------------------------------ end values of the cases

void OutFrame::SizeCaseEndValues(int cases) {
    // Cases and supports count from 1, and span rows run from 0 (left cantilever) to numOfSpans +
    // 1 (right one), hence the added 1 and 2. The last index is 1 or 2, with 0 unused: 10 cases of
    // 3 spans make the span table 11 x 5 x 3.
    InSpansDataSet* spans = Spans();
    if (!spans) return;
    // Every value cleared at the new shape: an array of three dimensions and
    // another shape is shaped afresh, every value the default (its old
    // values are not brought over only to be cleared); else as Resize
    // shapes it, cleared in place.
    auto clearAt = [](MultiDimArray<float>& a, int rows, int columns) {
        const bool reshaped = !(a.GetExtent(0) == rows && a.GetExtent(1) == columns && a.GetExtent(2) == 3);
        if (reshaped && (!a.allocated || a.GetNumDims() == 3) && rows > 0 && columns > 0) {
            a.Allocate(a.defaultValue, rows, columns, 3);
            return;
        }
        a.Resize(rows, columns, 3);
        a.FillDefault();
    };
    clearAt(supportCaseSpanEnds, cases + 1, spans->numOfSpans + 2);
    clearAt(supportCaseSupportValues, cases + 1, spans->numOfSupports + 1);
}

void OutFrame::WriteCaseEndValues(int first, int last, bool outerEndsOnly) {
    // Copies end moments out of the solved member results into tables that must already have their
    // size; nothing is cleared here, so cells that are not written keep what they held. With
    // outerEndsOnly the column members are left out as well.
    InSpansDataSet* spans = Spans();
    if (!spans) return;
    const int n = spans->numOfSpans, supports = spans->numOfSupports;
    // The highest case is cut to what both target tables hold, an extent being one more than its
    // last index.
    last = std::min(last, std::min(supportCaseSpanEnds.GetExtent(0), supportCaseSupportValues.GetExtent(0)) - 1);
    // A case's results may stand in the full table or in the listed rows, so the larger of the two
    // counts is the limit.
    last = std::min(last, std::max(memberEndResults.GetExtent(0), endResultsCases) - 1);
    // The span rows' end members and the column members, the same for
    // every case.
    struct RowEnds {
        int row, firstMember, lastMember;
        // Which of the row's two end moments are to be written.
        bool start, end;
    };
    std::vector<RowEnds> rows;
    for (int row = 0; row <= n + 1; ++row) {
        // A row of no length, such as a cantilever the frame does not have, has no end members to
        // read.
        if (!(spans->spanLength.Get(row) >= 0.01f)) continue;
        const int firstMember = spanNodes.Get(row, 3), lastMember = spanNodes.Get(row, 4);
        if (firstMember <= 0) continue;
        // With 3 spans and outerEndsOnly, rows 0 and 1 give their start, rows 3 and 4 their end,
        // and row 2 is listed with neither.
        rows.push_back({row, firstMember, lastMember, !outerEndsOnly || row <= 1, !outerEndsOnly || row >= n});
    }
    struct Column {
        int line, side, member;
    };
    std::vector<Column> columns;
    for (int k = 1; !outerEndsOnly && k <= supports; ++k)
        for (int side = 1; side <= 2; ++side) {
            // Side 1 is the column below the floor and side 2 the one above, the order in which
            // CaseSupportActions reads them back.
            const int m = supportColumnMembers.Get(k, side);
            if (m > 0) columns.push_back({k, side, m});
        }
    // A case's cells of a table [case][line][1..2], where At would reach
    // them (null outside the table).
    auto cells = [](MultiDimArray<float>& table, int c, int line) -> float* {
        // The unsigned compare turns a negative index into a huge one, so a single test refuses
        // both ends of the range.
        return table.allocated && table.ndims == 3 && table.extents[2] >= 3 &&
                       static_cast<unsigned>(c) < static_cast<unsigned>(table.extents[0]) &&
                       static_cast<unsigned>(line) < static_cast<unsigned>(table.extents[1])
                   ? table.data + static_cast<ptrdiff_t>(c) * table.strides[0] + static_cast<ptrdiff_t>(line) * table.strides[1]
                   : nullptr;
    };
    // Each member's column among the listed rows (-1: none), as
    // CaseEndResults finds it.
    auto listedColumn = [this](int m) {
        return m >= 0 && static_cast<size_t>(m) < listedEndColumn.size() ? listedEndColumn[static_cast<size_t>(m)] : -1;
    };
    std::vector<int> rowColumns, lineColumns;
    for (const RowEnds& r : rows) {
        // Two entries for each row, first member then last: row entry i finds them again at 2i and
        // 2i + 1 in the loop over the cases.
        rowColumns.push_back(listedColumn(r.firstMember));
        rowColumns.push_back(listedColumn(r.lastMember));
    }
    for (const Column& k : columns) lineColumns.push_back(listedColumn(k.member));
    for (int c = std::max(first, 1); c <= last; ++c) {
        // The case's listed row, where CaseEndResults reads it.
        const MemberEndResults* listed =
            c >= 0 && static_cast<size_t>(c) < listedEndCase.size() && listedEndCase[static_cast<size_t>(c)]
                ? listedEndResults.data() + static_cast<size_t>(c) * listedEndMembers.size()
                : nullptr;
        auto results = [&](int member, int column) -> const MemberEndResults& {
            // A member outside the list, or a case without a listed row, is read from the full
            // table instead.
            return listed && column >= 0 ? listed[column] : memberEndResults.At(c, member);
        };
        for (size_t i = 0; i < rows.size(); ++i) {
            const RowEnds& r = rows[i];
            float* ends = cells(supportCaseSpanEnds, c, r.row);
            if (r.start)
                (ends ? ends[1] : supportCaseSpanEnds.At(c, r.row, 1)) = results(r.firstMember, rowColumns[2 * i]).momentStart;
            if (r.end)
                (ends ? ends[2] : supportCaseSpanEnds.At(c, r.row, 2)) = results(r.lastMember, rowColumns[2 * i + 1]).momentEnd;
        }
        // The column members start at the floor joint; a line without a
        // column keeps 0.
        for (size_t i = 0; i < columns.size(); ++i) {
            const Column& k = columns[i];
            float* line = cells(supportCaseSupportValues, c, k.line);
            (line ? line[k.side] : supportCaseSupportValues.At(c, k.line, k.side)) =
                results(k.member, lineColumns[i]).momentStart;
        }
    }
}

void OutFrame::CollectCaseEndValues() {
    SizeCaseEndValues(analysisCaseCount);
    WriteCaseEndValues(1, analysisCaseCount, false);
}

void OutFrame::ExtractEndSpanMoments() {
    // The count bounds both the new shape and the writing, so cells of inner span ends and of
    // columns stay at the default after this call.
    const int cases = caseGroupTable.Get(8, 1);
    SizeCaseEndValues(cases);
    WriteCaseEndValues(1, cases, true);
}

// Adds a range of cases to the tables as they stand: they must have been sized before, and cases
// beyond their extent are dropped without notice.
void OutFrame::ExtractCaseEndMoments(short first, short last) { WriteCaseEndValues(first, last, false); }

// ------------------------------------------------------------ statics of a span

void OutFrame::CalcSpanShears(int analysisCase) {
    // Finds the end shears of every row as those of a simple beam under the work loads, then
    // corrects them for the case's end moments. The work loads must already be those of
    // analysisCase, and its end moments must be in supportCaseSpanEnds. The results stay in the
    // four span arrays until the next call, and the point and support statics read them from
    // there.
    InSpansDataSet* spans = Spans();
    spanStartValue.FillDefault();
    spanEndValue.FillDefault();
    spanValueSum.FillDefault();
    spanLoadTotal.FillDefault();
    if (!spans) return;
    const int n = spans->numOfSpans, lastRow = n + spans->rightCantilever;
    // The loads' span rows and positions, found once for every row (a point
    // load or moment at the start of the row after the last is at the end
    // of the last); each row sums its own in the lists' order.
    using Placed = PlacedLoad;
    std::vector<Placed>& points = placedPointLoads;
    std::vector<Placed>& moments = placedMoments;
    points.clear();
    moments.clear();
    for (int k = 1; k <= workPointCount; ++k) {
        const PointLoadRecord& r = workPointLoads.Get(k);
        int span = r.refColumn;
        float x = r.distance;
        // With 3 spans and no right cantilever, a load at distance 0 of row 4 becomes one at the
        // full length of row 3; otherwise no row would count it.
        if (span == lastRow + 1 && x == 0.0f) {
            span -= 1;
            x = spans->spanLength.Get(span) / 1000.0f;
        }
        points.push_back({span, x, r.load});
    }
    for (int k = 1; k <= workMomentCount; ++k) {
        const PointLoadRecord& r = workPointMoments.Get(k);
        int span = r.refColumn;
        // No position is kept, since a moment changes the end shears by M / L wherever it stands
        // on the row.
        if (span == lastRow + 1 && r.distance == 0.0f) span -= 1;
        moments.push_back({span, 0.0f, r.load});
    }
    // Each distributed load's centroid and total, taken once for its row.
    std::vector<Placed>& pieces = placedPieces;
    pieces.clear();
    for (int k = 1; k <= workDistributedCount; ++k) {
        const LoadSegmentRecord& r = workDistributedLoads.Get(k);
        // The centroid below divides by the sum of the two ordinates.
        if (r.startLoad + r.endLoad == 0.0f) continue;
        const float x1 = r.startDistance, x2 = r.endDistance, w1 = r.startLoad, w2 = r.endLoad;
        // For ordinates 0 and 10 kN/m between 0 and 6 m the centroid is at 6 x 20 / 30 = 4 m and
        // the total is 5 x 6 = 30 kN. On a row of 6 m this gives 10 kN at the start and 20 kN at
        // the end.
        const float xc = x1 + (x2 - x1) * (w1 + 2.0f * w2) / (3.0f * (w1 + w2));
        const float W = (w1 + w2) / 2.0f * (x2 - x1);
        pieces.push_back({r.refColumn, xc, W});
    }
    // The case's end moments of the rows, where the table has them.
    const MultiDimArray<float>& ends = supportCaseSpanEnds;
    const float* caseEnds = ends.allocated && ends.ndims == 3 && ends.extents[2] >= 3 &&
                                    static_cast<unsigned>(analysisCase) < static_cast<unsigned>(ends.extents[0])
                                ? ends.data + static_cast<ptrdiff_t>(analysisCase) * ends.strides[0]
                                : nullptr;
    auto end = [&](int row, int side) {
        return caseEnds && static_cast<unsigned>(row) < static_cast<unsigned>(ends.extents[1])
                   ? caseEnds[static_cast<ptrdiff_t>(row) * ends.strides[1] + side]
                   : ends.Get(analysisCase, row, side);
    };
    for (int i = 0; i <= n + 1; ++i) {
        const float length = spans->spanLength.Get(i);
        // Rows this short keep the zeros set above, and L is never a divisor near zero.
        if (!(length > 0.1f)) continue;
        const float L = length / 1000.0f;
        float a = 0.0f, T = 0.0f;
        for (const Placed& r : points) {
            if (r.row != i) continue;
            // Moments about the row's end: 40 kN at 2 m on an 8 m row gives 40 x 6 / 8 = 30 kN at
            // the start and leaves 10 kN for the end.
            a += (L - r.x) * r.load / L;
            T += r.load;
        }
        for (const Placed& r : moments)
            if (r.row == i) a -= r.load / L;
        for (const Placed& r : pieces) {
            if (r.row != i) continue;
            a += r.load * (L - r.x) / L;
            T += r.load;
        }
        // The left cantilever is free at its start, so its whole load goes to the support at its
        // end. This has to come before b is taken from a.
        if (i == 0) a = 0.0f;
        float b = T - a;
        // The right cantilever is the mirror case: the support at its start carries everything.
        if (i == n + 1) {
            a = T;
            b = 0.0f;
        }
        float& start = spanStartValue.At(i);
        float& finish = spanEndValue.At(i);
        // The member's end moments turn in one sense at both ends, so only the start changes sign
        // to make sagging positive at both.
        start = -end(i, 1);
        finish = end(i, 2);
        if (i != 0 && i != n + 1) {
            // Unequal end moments shift shear from one end to the other and leave the total as it
            // was: -40 kNm at the start and -10 kNm at the end of a 6 m row add 5 kN at the start
            // and take 5 kN from the end. Cantilevers are left out, as their shears follow from
            // their loads alone.
            a += (spanEndValue.Get(i) - spanStartValue.Get(i)) / L;
            b += (spanStartValue.Get(i) - spanEndValue.Get(i)) / L;
        }
        spanValueSum.At(i) = a;
        // This is the shear at the row's end, which CaseSupportActions takes for the support on
        // the row's right.
        spanLoadTotal.At(i) = b;
    }
}

// Actions at currentPoint, which the caller must set first. Mode 0 works them out from the work
// loads and the last CalcSpanShears; mode 1 interpolates the first curve of the case's given
// diagram and other modes its reversal curve. Both results are zero when no spans, points or
// diagram segment can be found.
void OutFrame::GetPointActions(int mode, int analysisCase, int span, float& moment, float& shear) {
    moment = 0.0f;
    shear = 0.0f;
    InSpansDataSet* spans = passSpans ? passSpans : Spans();
    OutXLocation* xloc = passPoints ? passPoints : Points();
    if (!spans || !xloc) return;
    const float position = xloc->points.Get(currentPoint, 0);
    if (mode == 0) {
        // The loads are gathered afresh at every call; for many points of one span it is cheaper
        // to collect once and call GetSpanPointActions for each.
        SpanWorkLoads own;
        CollectSpanWorkLoads(span, own);
        GetSpanPointActions(span, own, moment, shear);
        return;
    }
    InLoadsDataSet* loads = Loads();
    if (!loads) return;
    const float x = position - spans->GetRowStart(span);
    const int count = loads->diagramPointCount.Get(analysisCase, span);
    for (int i = 1; i <= count - 1; ++i) {
        const DiagramPointRecord& A = loads->spanDiagramPoints.Get(analysisCase, span, i);
        const DiagramPointRecord& B = loads->spanDiagramPoints.Get(analysisCase, span, i + 1);
        // Open on the left and closed on the right: a point on the joint of two segments takes the
        // left one, and two diagram points at one location never match, so t below cannot divide
        // by zero.
        if (!(A.location < x && x <= B.location)) continue;
        const float Ma = mode == 1 ? A.moment : A.reversalMoment, Mb = mode == 1 ? B.moment : B.reversalMoment;
        const float Va = mode == 1 ? A.shear : A.reversalShear, Vb = mode == 1 ? B.shear : B.reversalShear;
        // From 10 kNm at 2000 to 30 kNm at 4000, a point at 2500 has t = 0.25 and a moment of 15
        // kNm.
        const float t = (x - A.location) / (B.location - A.location);
        moment = t * (Mb - Ma) + Ma;
        shear = t * (Vb - Va) + Va;
        return;
    }
}

// Keeps the numbers of the span's loads, not the loads, together with the start shear and moment
// of the last CalcSpanShears. The collection therefore holds only until the work loads or the span
// arrays change.
void OutFrame::CollectSpanWorkLoads(int span, SpanWorkLoads& loads) {
    InSpansDataSet* spans = passSpans ? passSpans : Spans();
    OutXLocation* xloc = passPoints ? passPoints : Points();
    // A null here tells GetSpanPointActions to answer with zeros.
    loads.locations = spans ? xloc : nullptr;
    loads.rowStart = spans ? spans->GetRowStart(span) : 0.0f;
    loads.sum = spanValueSum.Get(span);
    loads.start = spanStartValue.Get(span);
    loads.points.clear();
    loads.moments.clear();
    loads.pieces.clear();
    for (int k = 1; k <= workPointCount; ++k)
        if (workPointLoads.Get(k).refColumn == span) loads.points.push_back(k);
    for (int k = 1; k <= workMomentCount; ++k)
        if (workPointMoments.Get(k).refColumn == span) loads.moments.push_back(k);
    for (int k = 1; k <= workDistributedCount; ++k)
        if (workDistributedLoads.Get(k).refColumn == span) loads.pieces.push_back(k);
}

// Sorts the work loads into rows first to last in one pass over each list, keeping the lists'
// order within a row. The caller provides last - first + 1 entries, and CalcSpanShears must have
// run for the case, since sum and start are taken from it.
void OutFrame::TakeRowLoads(int first, int last, pointlanes::RowLoads* rows) {
    for (int s = first; s <= last; ++s) {
        pointlanes::RowLoads& row = rows[s - first];
        row.sum = spanValueSum.Get(s);
        row.start = spanStartValue.Get(s);
        row.points.clear();
        row.moments.clear();
        row.pieces.clear();
    }
    auto own = [&](int span) { return span >= first && span <= last; };
    for (int k = 1; k <= workPointCount; ++k)
        if (const PointLoadRecord& r = workPointLoads.Get(k); own(r.refColumn)) rows[r.refColumn - first].points.push_back(r);
    for (int k = 1; k <= workMomentCount; ++k)
        if (const PointLoadRecord& r = workPointMoments.Get(k); own(r.refColumn)) rows[r.refColumn - first].moments.push_back(r);
    for (int k = 1; k <= workDistributedCount; ++k)
        if (const LoadSegmentRecord& r = workDistributedLoads.Get(k); own(r.refColumn))
            rows[r.refColumn - first].pieces.push_back(r);
}

// Statics of the part of the row to the left of the point: start moment and start shear, less the
// loads passed on the way. With a start shear of 30 kN, no start moment and 40 kN at 2 m, the
// point at 5 m has 150 - 120 = 30 kNm and -10 kN.
void OutFrame::GetSpanPointActions(int span, const SpanWorkLoads& loads, float& moment, float& shear) {
    moment = 0.0f;
    shear = 0.0f;
    if (!loads.locations) return;
    const float position = loads.locations->points.Get(currentPoint, 0);
    // Each term is brought to metres before the subtraction, as EvaluateCaseFromLoads does for its
    // lanes; another order could round differently and part the two results.
    const float x = position / 1000.0f - loads.rowStart / 1000.0f;
    shear = loads.sum;
    moment = loads.sum * x + loads.start;
    for (int k : loads.points) {
        const PointLoadRecord& r = workPointLoads.Get(k);
        // A load exactly at the point counts as passed, so the shear there is the one just to the
        // right of the load.
        if (r.refColumn != span || r.distance > x) continue;
        moment -= (x - r.distance) * r.load;
        shear -= r.load;
    }
    for (int k : loads.moments) {
        const PointLoadRecord& r = workPointMoments.Get(k);
        if (r.refColumn == span && r.distance <= x) moment += r.load;
    }
    for (int k : loads.pieces) pointlanes::TakePieceStatics(workDistributedLoads.Get(k), span, x, moment, shear);
}

// Puts together one support's actions from the solved case and from the span arrays. The reactions
// do not depend on analysisCase but on the last CalcSpanShears, which must have been run for the
// same case.
SupportActions OutFrame::CaseSupportActions(int analysisCase, int support) {
    InSpansDataSet* spans = Spans();
    SupportActions s;
    s.momentAbove = -supportCaseSupportValues.Get(analysisCase, support, 2);
    s.momentBelow = -supportCaseSupportValues.Get(analysisCase, support, 1);
    // Support k lies between rows k - 1 and k: support 2 takes the end shear of row 1 here and the
    // start shear of row 2 in value3.
    s.reaction = spanLoadTotal.Get(support - 1);
    s.value3 = spanValueSum.Get(support);
    // The last support turns and moves with the end of the last beam
    // member before it, every other with the start of the first after it.
    if (spans && support < spans->numOfSupports) {
        const MemberEndResults& r = CaseEndResults(analysisCase, spanNodes.Get(support, 3));
        s.rotation = r.rotationStart;
        s.shortening = r.deflectionStart;
    } else {
        const MemberEndResults& r = CaseEndResults(analysisCase, spanNodes.Get(support - 1, 4));
        s.rotation = r.rotationEnd;
        s.shortening = r.deflectionEnd;
    }
    return s;
}

// ------------------------------------------------------------ support-load results

void OutFrame::CalcPointResults(int strip) {
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    // Must come before the loop over the cases, because CalcSpanShears reads the end moments this
    // writes.
    CollectCaseEndValues();
    if (!spans || !xloc) return;
    // The points' x from the first member's row start (PointX's), found
    // once for every case.
    const double origin = spans->GetRowStart(spans->GetFirstMember());
    std::vector<double> pointX(static_cast<size_t>(std::max(xloc->pointCount + 1, 1)), 0.0);
    for (size_t p = 0; p < pointX.size(); ++p)
        pointX[p] = (static_cast<double>(xloc->points.Get(static_cast<int>(p), 0)) - origin) / 1000.0;
    auto pointAt = [&](int p) {
        return p >= 0 && static_cast<size_t>(p) < pointX.size()
                   ? pointX[static_cast<size_t>(p)]
                   : (static_cast<double>(xloc->points.Get(p, 0)) - origin) / 1000.0;
    };
    // The member holding each point and the point's place along it, the
    // same in every case: found once, row by row in the points' order (the
    // row's last member holds its end).
    struct HeldPoint {
        int point, member;
        float t;
    };
    std::vector<HeldPoint> held;
    // The member index j only moves forward within a row, so the row's points must be in order of
    // rising x.
    for (int i = spans->GetFirstMember(); i <= spans->GetLastMember(); ++i) {
        const int last = spanNodes.Get(i, 4);
        int j = spanNodes.Get(i, 3);
        if (j <= 0) continue;
        for (int p = xloc->spanPoints.Get(i, 1); p >= 1 && p <= xloc->spanPoints.Get(i, 2); ++p) {
            // The 0.01 m shift gives a point on a member joint to the member that starts there.
            // With member ends at 0, 1.5 and 3.0 m, the point at 1.5 m looks for 1.51 and gets
            // member 2 with t = 0; the point at 3.0 m stays in that last member with t = 1.
            const double d = pointAt(p), Z = d + 0.01;
            while (!(memberEndX.Get(j - 1) <= Z && Z < memberEndX.Get(j)) && j < last) ++j;
            const double x0 = memberEndX.Get(j - 1), x1 = memberEndX.Get(j);
            held.push_back({p, j, static_cast<float>((d - x0) / (x1 - x0))});
        }
    }
    for (int n = 1; n <= analysisCaseCount; ++n) {
        // The loads come first, then the shears from them; CaseSupportActions below relies on both
        // being those of case n.
        CollectCaseLoads(n);
        CalcSpanShears(n);
        for (const HeldPoint& h : held) {
            currentPoint = h.point;
            const float t = h.t;
            const MemberEndResults& R = CaseEndResults(n, h.member);
            PointActions& a = supportCasePointActions.At(strip - 1, h.point, n);
            // A straight line between the member's ends, with the start's sign turned to sagging
            // positive: end moments of 20 and -10 give -20 at t = 0, -15 halfway and -10 at t = 1.
            a.moment = -R.momentStart + t * (R.momentEnd + R.momentStart);
            a.shear = -R.shearStart + t * (R.shearEnd + R.shearStart);
            const float d0 = static_cast<float>(R.deflectionStart), d1 = static_cast<float>(R.deflectionEnd);
            a.value3 = (d0 + t * (d1 - d0)) * 1000.0f;
        }
        // The support table has no strip index, so only the first strip's run fills it.
        if (strip == 1)
            for (int k = 1; k <= spans->numOfSupports; ++k) supportCaseSupportActions.At(k, n) = CaseSupportActions(n, k);
    }
}

// ------------------------------------------------------------ the passes

void OutFrame::EvaluateCaseFromLoads(int analysisCase, MultiDimArray<PointActions>& points,
                                     MultiDimArray<SupportActions>& supports, int slot, bool updateExtremes) {
    using namespace pointlanes;
    // Turns the work loads, which the caller has prepared for this case, into actions at the
    // current strip's points and at the supports, stored under slot. With updateExtremes false the
    // run's extremes stay untouched.
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    if (!spans || !xloc) return;
    ClearSupportMomentLoads();
    // Has to precede TakeRowLoads, which copies the start shear and moment of each row from its
    // results.
    CalcSpanShears(analysisCase);
    // Four points of a span row side by side (a row of fewer repeats its
    // last point in the lanes left over, which store nothing and add no
    // other value to the run's extremes), each lane the statics of its
    // point as GetSpanPointActions gives them.
    LaneExtremes moments(extremes[0], extremes[1]), shears(extremes[2], extremes[3]);
    RowLoads row;
    for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) {
        TakeRowLoads(s, s, &row);
        const int first = xloc->spanPoints.Get(s, 1), last = xloc->spanPoints.Get(s, 2);
        // Each lane's x the point's position in m less the row's start in
        // m, its quotient and difference as the point's own (the lanes
        // taken from the positions as they are read).
        const Lanes rowStart = All(spans->GetRowStart(s) / 1000.0f);
        for (int p0 = first; p0 >= 1 && p0 <= last; p0 += 4) {
            // In a row of points 11 to 16 the second group reads 15, 16, 16, 16, and the storing
            // loop below stops after 16.
            auto position = [&](int l) { return xloc->points.Get(std::min(p0 + l, last), 0); };
            const Lanes x = Lanes4(position(0), position(1), position(2), position(3)) / All(1000.0f) - rowStart;
            Lanes M, V;
            RowStatics(row, x, M, V);
            if (updateExtremes) {
                moments.Fold(M);
                shears.Fold(V);
            }
            float Ml[4], Vl[4];
            Put(M, Ml);
            Put(V, Vl);
            for (int l = 0; l < 4 && p0 + l <= last; ++l) {
                currentPoint = p0 + l;
                PointActions& a = points.At(slot, 0, analysisStrip - 1, p0 + l);
                a.moment = Ml[l];
                a.shear = Vl[l];
            }
        }
    }
    if (updateExtremes) {
        moments.Into(extremes[0], extremes[1]);
        shears.Into(extremes[2], extremes[3]);
    }
    // The span arrays still hold this case's shears, which CaseSupportActions needs.
    for (int k = 1; k <= spans->numOfSupports; ++k)
        StoreCaseSupportActions(supports.At(slot, 0, k), CaseSupportActions(analysisCase, k));
}

// Shapes each group's result tables, then runs the group's pass if it has cases. In caseGroupTable
// the first column is a group's number of cases and the second its first analysis case. Tables are
// shaped for empty groups too, so their index 0 exists in any case.
void OutFrame::AnalyseLoadCases() {
    InLoadsDataSet* loads = Loads();
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    if (!loads || !spans || !xloc) return;
    const int S = StripCount(), P = xloc->pointCount + 1, U = spans->numOfSupports + 1;
    // One envelope among the input cases gives the whole table a second layer for the upper curve;
    // without one a single layer is enough.
    int E = 1;
    for (int c = 1; c <= loads->numOfLoadCases; ++c)
        if (loads->loadCaseInfo.Get(c).loadDefinition == 2) {
            E = 2;
            break;
        }
    loadCasePointActions.Resize(caseGroupTable.Get(1, 1) + 1, E, S, P);
    loadCaseSupportActions.Resize(caseGroupTable.Get(1, 1) + 1, E, U);
    if (caseGroupTable.Get(1, 1) > 0) AnalyseInputLoadCases();
    unitSpanPointActions.Resize(caseGroupTable.Get(2, 1) + 1, 1, S, P);
    unitSpanSupportActions.Resize(caseGroupTable.Get(2, 1) + 1, 1, U);
    if (caseGroupTable.Get(2, 1) > 0) AnalyseSpanPatterns();
    prestressPointActions.Resize(3, 2, S, P);
    prestressSupportActions.Resize(3, 2, U);
    if (caseGroupTable.Get(3, 1) > 0) AnalysePrestressSecondary();
    liveCasePointActions.Resize(caseGroupTable.Get(4, 1) + 1, 1, S, P);
    liveCaseSupportActions.Resize(caseGroupTable.Get(4, 1) + 1, 1, U);
    if (caseGroupTable.Get(4, 1) > 0) AnalyseLiveLoadCases();
    alternateSpanPointActions.Resize(caseGroupTable.Get(5, 1) + 1, 1, S, P);
    alternateSpanSupportActions.Resize(caseGroupTable.Get(5, 1) + 1, 1, U);
    if (caseGroupTable.Get(5, 1) > 0) AnalyseAlternateSpanPatterns();
    if (caseGroupTable.Get(6, 1) > 0) AnalyseSegmentPatterns();
    if (caseGroupTable.Get(7, 1) > 0) AnalyseMovingLoads();
}

void OutFrame::AnalyseInputLoadCases() {
    InLoadsDataSet* loads = Loads();
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    if (!loads || !spans || !xloc) return;
    for (int i = 1; i <= caseGroupTable.Get(1, 1); ++i) {
        // The slot counts within the group and n over the whole analysis: in a group starting at
        // case 5, input case 3 is analysis case 7.
        const int n = caseGroupTable.Get(1, 2) + i - 1;
        const short definition = loads->loadCaseInfo.Get(i).loadDefinition;
        if (definition != 1 && definition != 2) {
            CollectLoadCaseLoads(i);
            EvaluateCaseFromLoads(n, loadCasePointActions, loadCaseSupportActions, i, true);
            continue;
        }
        // A case given as a moment/shear diagram, or as the two curves of
        // an envelope.
        const bool envelope = definition == 2;
        // A diagram case has no work loads of its own, so loads and span values left by the case
        // before are cleared.
        ClearWorkLoads();
        spanStartValue.FillDefault();
        spanEndValue.FillDefault();
        spanValueSum.FillDefault();
        spanLoadTotal.FillDefault();
        const int strip = analysisStrip - 1;
        for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s)
            for (int p = xloc->spanPoints.Get(s, 1); p >= 1 && p <= xloc->spanPoints.Get(s, 2); ++p) {
                currentPoint = p;
                float moment = 0.0f, shear = 0.0f;
                GetPointActions(1, n, s, moment, shear);
                // A diagram given for the panel: the strip's share of it.
                const float share = static_cast<float>(StripLoadShare(loadShareStrip, s));
                moment *= share;
                shear *= share;
                PointActions& a = loadCasePointActions.At(i, 0, strip, p);
                a.moment = moment;
                a.shear = shear;
                // Both layers start from the first curve, which gives the second pass below
                // something to compare with.
                if (envelope) {
                    PointActions& b = loadCasePointActions.At(i, 1, strip, p);
                    b.moment = moment;
                    b.shear = shear;
                }
                UpdateExtremes(moment, shear);
            }
        if (analysisStrip == 1)
            for (int k = 1; k <= spans->numOfSupports; ++k) {
                const ColumnActionRecord& d = loads->columnActions.Get(i, k);
                SupportActions first;
                first.momentAbove = d.momentAbove;
                first.momentBelow = d.momentBelow;
                // The whole reaction is the sum of the two fields, so a given 100 kN is entered as
                // 50 and 50.
                first.reaction = first.value3 = d.reaction / 2.0f;
                loadCaseSupportActions.At(i, 0, k) = first;
                if (envelope) {
                    SupportActions second;
                    second.momentAbove = d.reversalMomentAbove;
                    second.momentBelow = d.reversalMomentBelow;
                    second.reaction = second.value3 = d.reversalReaction / 2.0f;
                    loadCaseSupportActions.At(i, 1, k) = second;
                }
            }
        if (!envelope) continue;
        // The second curve sorts the layers at each point: layer 0 ends with the smaller moment
        // and layer 1 with the larger. With -30 kNm from the first curve, 12 from the second goes
        // to layer 1, while -50 goes to layer 0.
        for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s)
            for (int p = xloc->spanPoints.Get(s, 1); p >= 1 && p <= xloc->spanPoints.Get(s, 2); ++p) {
                currentPoint = p;
                float moment = 0.0f, shear = 0.0f;
                GetPointActions(2, n, s, moment, shear);
                const float share = static_cast<float>(StripLoadShare(loadShareStrip, s));
                moment *= share;
                shear *= share;
                PointActions& low = loadCasePointActions.At(i, 0, strip, p);
                PointActions& high = loadCasePointActions.At(i, 1, strip, p);
                // The shear goes along with its moment and is not an extreme of its own; equal
                // moments keep the first curve's shear.
                if (low.moment > moment) {
                    low.moment = moment;
                    low.shear = shear;
                }
                if (moment > high.moment) {
                    high.moment = moment;
                    high.shear = shear;
                }
            }
    }
}

void OutFrame::AnalyseSpanPatterns() {
    for (int j = 1; j <= caseGroupTable.Get(2, 1); ++j) {
        // Fills the work loads that the next call evaluates, so the two must stay in this order.
        CollectSpanPatternLoads(j);
        EvaluateCaseFromLoads(caseGroupTable.Get(2, 2) + j - 1, unitSpanPointActions, unitSpanSupportActions, j, true);
    }
}

void OutFrame::AnalyseLiveLoadCases() {
    InLoadsDataSet* loads = Loads();
    if (!loads) return;
    int j = 0;
    // j numbers only the cases that pass the filter below and is held to the group's count, which
    // keeps the slot inside the tables.
    for (int i = 1; i <= loads->numOfLoadCases && j < caseGroupTable.Get(4, 1); ++i) {
        const LoadCaseInfo info = loads->loadCaseInfo.Get(i);
        // With a dead case followed by two live ones given as loads, input cases 2 and 3 become
        // slots 1 and 2. The same choice and order must underlie the group's analysis case
        // numbers.
        if (!OutFrame::IsLiveType(info.loadType) || info.loadDefinition != 0) continue;
        ++j;
        // The same scaled loads as the case was solved with.
        PrepareCaseLoads(i);
        // These results are stored without widening the run's extremes, unlike those of the other
        // passes here.
        EvaluateCaseFromLoads(caseGroupTable.Get(4, 2) + j - 1, liveCasePointActions, liveCaseSupportActions, j, false);
    }
}

void OutFrame::AnalyseAlternateSpanPatterns() {
    for (int j = 1; j <= caseGroupTable.Get(5, 1); ++j) {
        // Sets up pattern j for the evaluation that follows; slot j and analysis case first + j -
        // 1 belong to the same pattern.
        LoadPatternRow(j);
        EvaluateCaseFromLoads(caseGroupTable.Get(5, 2) + j - 1, alternateSpanPointActions, alternateSpanSupportActions,
                              j, true);
    }
}
