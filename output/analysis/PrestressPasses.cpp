// The tendons in the frame analysis: one case per tendon, strip and stage
// loaded by the tendon's primary moment diagram and solved against the
// strip's factors; its end moments are the tendon's secondary moments,
// which with the primary actions give the total prestress actions.

#include <cmath>
#include <limits>
#include <vector>

#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "model/FrameModel.h"
#include "model/GrossSectionProps.h"
#include "output/OutFrame.h"
#include "output/OutPrestressForces.h"
#include "output/OutXLocation.h"

// The strip of tendon case n of the row that starts at `first`.
static int TendonCaseStrip(int first, int n, int strips) { return ((n - first) / 2) % strips + 1; }

// Numbers the cases tendon by tendon, strip by strip, stage 2 before stage 1, and solves those of
// the current strip. With first = 10 and two strips, cases 10 and 11 are tendon 1 on strip 1, 12
// and 13 the same tendon on strip 2, and 14 opens tendon 2 on strip 1. AnalysePrestressSecondary
// counts in the same order, so the two loops must change together. Returns 0 when a case fails to
// load; without tendons the list is empty and the result is 1.
int OutFrame::AnalysePrestressActions(int first, int last) {
    InPrestressDataSet* prestress = Prestress();
    const int tendons = prestress ? prestress->tendonCount : 0;
    const int strips = StripCount();
    // The strip's own cases, each of one tendon's stage (a strip's tendon
    // cases are solved with that strip's model); every other case places
    // nothing.
    struct TendonCase {
        int tendon, strip, stage;
    };
    std::vector<int> cases;
    // Indexed by case number itself, hence one entry more than the highest number; entries of
    // cases not in the list stay unread.
    std::vector<TendonCase> ofCase(static_cast<size_t>(std::max(last, first) + 1));
    int n = first - 1;
    for (int t = 1; t <= tendons; ++t)
        for (int k = 1; k <= strips; ++k)
            for (int stage = 2; stage >= 1; --stage) {
                ++n;
                // The counts are cleared before the strip test, so that cases skipped below hold
                // no member loads from earlier work either.
                for (int kind = 1; kind <= 4; ++kind) caseMemberLoadCounts.At(n, kind) = 0;
                if (k != analysisStrip || n > last || TendonCaseStrip(first, n, strips) != analysisStrip) continue;
                cases.push_back(n);
                ofCase[static_cast<size_t>(n)] = {t, k, stage};
            }
    // Each case's pieces are assembled as they are placed: none is kept.
    auto loadCase = [&](int c, JointLoads* into) {
        const TendonCase& w = ofCase[static_cast<size_t>(c)];
        // SolveCaseList may load many cases before it solves the first of them, so a case's loads
        // must end up in `into` (null for the load vector) and not wait in the shared work lists,
        // which the next case reuses.
        CollectTendonEquivalentLoads(w.tendon, w.strip, w.stage);
        return AssembleMemberLoads(c, into, true) != 0;
    };
    // End results are kept for these members only: the first and last member of each span, whose
    // shears CalcPrestressSpanShears reads, and the columns. Reading another member's results for
    // a tendon case would need it added to this list.
    const std::vector<int> members = SpanEndAndColumnMembers();
    const int solved = SolveCaseList(cases, &members, loadCase);
    ClearWorkLoads();
    return solved;
}

// Brings one case's span end moments and end shears into the four span work arrays, unscaled. The
// arrays are cleared first, so a span that is skipped, or a missing span set, leaves defaults and
// not the previous case's values.
int OutFrame::CalcPrestressSpanShears(int analysisCase) {
    InSpansDataSet* spans = Spans();
    spanStartValue.FillDefault();
    spanEndValue.FillDefault();
    spanValueSum.FillDefault();
    spanLoadTotal.FillDefault();
    if (!spans) return 0;
    // Rows 0 and numOfSpans + 1 lie outside the numbered spans and are read as well; a row no
    // longer than 0.1 counts as absent.
    for (int i = 0; i <= spans->numOfSpans + 1; ++i) {
        if (!(spans->spanLength.Get(i) > 0.1f)) continue;
        // The start moment changes sign and the end moment does not; AddTendonSecondaryActions
        // applies the same rule to the same table.
        spanStartValue.At(i) = -supportCaseSpanEnds.Get(analysisCase, i, 1);
        spanEndValue.At(i) = supportCaseSpanEnds.Get(analysisCase, i, 2);
        spanValueSum.At(i) = CaseEndResults(analysisCase, spanNodes.Get(i, 3)).shearStart;
        spanLoadTotal.At(i) = CaseEndResults(analysisCase, spanNodes.Get(i, 4)).shearEnd;
    }
    return spans->numOfSpans + 1;
}

// Mean of the strip's widths on the two sides of x, to be multiplied by the caller's 1 / spacing.
// Widths 5 and 7 at a spacing of 1.5 give 6 / 1.5 = 4 tendons. With no spacing entered both
// factors are 1, so the case counts once.
float OutFrame::TendonWidthFactor(int tendon, int strip, float x) {
    InPrestressDataSet* prestress = Prestress();
    if (!prestress || !(prestress->tendonSpacing.Get(tendon, strip) > 0.001f)) return 1.0f;
    FrameModel* sectionModel = prestress->GetFrameModel();
    FrameModel* model = OutputModel(1);
    if (!sectionModel || !model) return 1.0f;
    // The search gets a copy through its pointer, so the width calls below still receive the x
    // that was asked for.
    float at = x;
    short point = 0;
    sectionModel->FindStripPointIndex(static_cast<short>(strip), &at, &point);
    float left = 0.0f, right = 0.0f;
    const float d2 = model->GetSectionWidthAt(static_cast<short>(strip), 2, x, point, &left, &right);
    const float d1 = model->GetSectionWidthAt(static_cast<short>(strip), 1, x, point, &left, &right);
    return (d1 + d2) * 0.5f;
}

// Interpolates the centroid linearly between the model points on either side of x. With points at
// 2000 and 4000 and centroids 100 and 140, x = 2500 gives 100 + 0.25 * 40 = 110. Returns 0 without
// a model or a point.
float OutFrame::CentroidDepthAt(int strip, int span, float x, bool spanStart, bool spanEnd) {
    FrameModel* model = OutputModel(5);
    if (!model) return 0.0f;
    short q = 0;
    // At a span's end the search is moved 0.1 into the span, so that it finds the segment inside
    // it and not the neighbour's across a step in section. Only the search is moved; the
    // interpolation uses x itself.
    model->FindGlobalPointAt(&q, spanStart ? x + 0.1f : (spanEnd ? x - 0.1f : x));
    if (q < 1) return 0.0f;
    auto centroid = [&](short point, int side, float at) {
        // Within a stiffness run's prestress passes a model point's section
        // on a side, read for the same span row, is measured once.
        PassCentroid* kept = nullptr;
        const size_t slots = static_cast<size_t>(model->GetPointCount()) + 2;
        // The layout must match the size KeepSectionDepths gives the vector. With 10 model points
        // there are 12 slots a strip, so strip 1, point 3, side 2 is entry (12 + 3) * 2 + 1 = 31.
        const size_t at2 = (static_cast<size_t>(strip) * slots + static_cast<size_t>(point)) * 2 +
                           static_cast<size_t>(side - 1);
        if (strip >= 0 && point >= 0 && static_cast<size_t>(point) < slots && (side == 1 || side == 2) &&
            at2 < centroidsOfPass.size()) {
            kept = &centroidsOfPass[at2];
            // One entry serves one span row at a time: another row's request measures again and
            // replaces it. A fresh PassCentroid must therefore carry a span number that no row
            // uses.
            if (kept->span == span) return kept->centroid;
        }
        GrossSectionProps props;
        float bottom = 0.0f, top = 0.0f;
        short s = static_cast<short>(strip), p = point;
        model->GetStripSectionProperties(at, &s, side, &p, &bottom, &top, 1, 0, &props, static_cast<short>(span), 1);
        if (kept) *kept = {span, props.centroid};
        return props.centroid;
    };
    const float x1 = model->GetPointLocation(q), x2 = model->GetPointLocation(q + 1);
    const float c1 = centroid(q, 1, x1);
    // Two model points at one location mark a segment of no length, which would divide by zero
    // below.
    if (x2 == x1) return c1;
    const float c2 = centroid(static_cast<short>(q + 1), 2, x2);
    return c1 + (x - x1) / (x2 - x1) * (c2 - c1);
}

// Sizes the three stores and marks each entry as not yet found, NaN for the depths. Strips count
// from 1, hence StripCount() + 1 rows. A store whose data set is missing stays empty, and its
// reader then works out each depth directly.
void OutFrame::KeepSectionDepths() {
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    sectionDepthsOfPass.assign(xloc ? static_cast<size_t>(StripCount() + 1) * static_cast<size_t>(xloc->pointCount + 1) : 0,
                               std::numeric_limits<float>::quiet_NaN());
    spanEndDepthsOfPass.assign(
        spans ? static_cast<size_t>(StripCount() + 1) * static_cast<size_t>(spans->numOfSpans + 2) * 2 : 0,
        std::numeric_limits<float>::quiet_NaN());
    const FrameModel* sectionModel = OutputModel(5);
    centroidsOfPass.assign(
        sectionModel ? static_cast<size_t>(StripCount() + 1) * (static_cast<size_t>(sectionModel->GetPointCount()) + 2) * 2
                     : 0,
        PassCentroid{});
}

// Needed before the sections change, as the stores do not notice it. Once they are empty the
// readers' bounds tests fail and each depth is computed afresh.
void OutFrame::ForgetSectionDepths() {
    sectionDepthsOfPass.clear();
    spanEndDepthsOfPass.clear();
    centroidsOfPass.clear();
    sectionDepthsOfRun = false;
}

// Fills its entry on the first request. The entry is keyed by strip and point; the span only feeds
// that first reading.
float OutFrame::PointCentroidDepth(int strip, int span, int point) {
    OutXLocation* xloc = Points();
    if (!xloc) return 0.0f;
    const int points = xloc->pointCount + 1;
    const size_t at = static_cast<size_t>(strip) * static_cast<size_t>(points) + static_cast<size_t>(point);
    if (strip < 1 || point < 0 || point >= points || at >= sectionDepthsOfPass.size())
        return CentroidDepthAt(strip, span, xloc->points.Get(point, 0), false, false);
    if (std::isnan(sectionDepthsOfPass[at]))
        sectionDepthsOfPass[at] = CentroidDepthAt(strip, span, xloc->points.Get(point, 0), false, false);
    return sectionDepthsOfPass[at];
}

// Keeps span ends apart from the points, because their search is moved into the span. With 3 spans
// there are 5 rows, so strip 1, span 2, end 2 is entry (5 + 2) * 2 + 1 = 15. The location x is not
// in the key: an end must be asked for with the same x each time.
float OutFrame::SpanEndCentroidDepth(int strip, int span, int end, float x) {
    InSpansDataSet* spans = Spans();
    const int rows = spans ? spans->numOfSpans + 2 : 0;
    const size_t at = (static_cast<size_t>(strip) * static_cast<size_t>(rows) + static_cast<size_t>(span)) * 2 +
                      static_cast<size_t>(end - 1);
    if (strip < 1 || span < 0 || span >= rows || end < 1 || end > 2 || at >= spanEndDepthsOfPass.size())
        return CentroidDepthAt(strip, span, x, end == 1, end == 2);
    if (std::isnan(spanEndDepthsOfPass[at])) spanEndDepthsOfPass[at] = CentroidDepthAt(strip, span, x, end == 1, end == 2);
    return spanEndDepthsOfPass[at];
}

// Reads back the solved tendon cases of the current strip and adds them, scaled to the number of
// tendons, to the prestress totals. Strip 1 has to run first, since its pass alone clears the
// totals.
void OutFrame::AnalysePrestressSecondary() {
    InPrestressDataSet* prestress = Prestress();
    InSpansDataSet* spans = Spans();
    int n = caseGroupTable.Get(3, 2) - 1;
    // The pass of each strip adds to what the strips before it left.
    if (analysisStrip == 1) {
        prestressPointActions.FillDefault();
        prestressSupportActions.FillDefault();
    }
    if (!prestress || !spans) return;
    // The sections' depths found in the run's passes before (a panel's
    // pass reads the column strip's sections again), else this pass's own.
    const bool ownDepths = !sectionDepthsOfRun;
    if (ownDepths) KeepSectionDepths();
    // The destructor drops the depths on whatever way the pass ends, but only when this pass made
    // them; those of a whole run stay for the next strip.
    struct PassEnd {
        OutFrame& frame;
        bool own;
        ~PassEnd() {
            if (own) frame.ForgetSectionDepths();
        }
    } passEnd{*this, ownDepths};
    for (int t = 1; t <= prestress->tendonCount; ++t)
        for (int j = 1; j <= StripCount(); ++j) {
            const float spacing = prestress->tendonSpacing.Get(t, j);
            const float f = spacing > 0.001f ? static_cast<float>(1.0 / static_cast<double>(spacing)) : 1.0f;
            for (int m = 2; m >= 1; --m) {
                // Counted before the strip test, because other strips' cases take up numbers too.
                ++n;
                if (j != analysisStrip) continue;
                ClearWorkLoads();
                CalcPrestressSpanShears(n);
                for (int k = 1; k <= spans->numOfSupports; ++k) {
                    const float w = TendonWidthFactor(t, j, spans->GetRowStart(k));
                    const float scale = w * f;
                    const SupportActions a = CaseSupportActions(n, k);
                    // Row 0 holds total actions and row 1 the secondary ones alone, as in the
                    // point actions. Both receive the same support actions, as no primary part is
                    // added at a support.
                    for (int sub = 0; sub <= 1; ++sub) AddScaledSupport(prestressSupportActions.At(m, sub, k), a, scale);
                }
                AddTendonSecondaryActions(j, t, m, n);
            }
        }
}

// Spreads one case's secondary end moments along each span as a straight line and adds the
// tendon's primary actions at each point. With secondary effects set to 'N' the line is zero and
// the primary part is still added.
void OutFrame::AddTendonSecondaryActions(int strip, int tendon, int stage, int analysisCase) {
    InPrestressDataSet* prestress = Prestress();
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    OutPrestressForces* forces = TendonForces();
    if (!prestress || !spans || !xloc) return;
    const int t = tendon, j = strip, m = stage, n = analysisCase;
    const float spacing = prestress->tendonSpacing.Get(t, j);
    const float f = spacing > 0.001f ? static_cast<float>(1.0 / static_cast<double>(spacing)) : 1.0f;
    const bool secondary = prestress->includeSecondaryEffects.Get(t) != 'N';
    spanValueSum.FillDefault();
    spanLoadTotal.FillDefault();
    auto stageForce = [m](const TendonPointForce& r) { return m == 2 ? r.serviceForce : r.transferForce; };
    // Strands times tendons times the force per strand at the stage. The tendon count is already
    // in it, so it is not multiplied by width over spacing as the secondary moments are.
    auto force = [&](int p) {
        if (!forces) return 0.0f;
        return static_cast<float>(forces->strandCount.Get(t, j, p)) * forces->tendonCount.Get(t, j, p) *
               stageForce(forces->pointForces.Get(t, j, p));
    };
    const float tendonStart = prestress->leftAnchoragePosition.Get(t, j);
    const float tendonEnd = prestress->rightAnchoragePosition.Get(t, j);

    for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) {
        const float length = spans->spanLength.Get(s);
        float Ms = 0.0f, Me = 0.0f;
        if (secondary) {
            for (int d = 1; d <= 2; ++d) {
                const float x = d == 1 ? spans->GetRowStart(s) : spans->GetRowEnd(s);
                const float Y = SpanEndCentroidDepth(j, s, d, x);
                // A tendon that only touches a span's end from outside does not reach it. One
                // running from 0 to 8000 reaches the end of a span at 8000, but not the start of
                // the next span there.
                const bool reaches =
                    d == 1 ? (tendonStart <= x && x < tendonEnd) : (tendonStart < x && x <= tendonEnd);
                float T = 0.0f, e = 0.0f;
                if (reaches) {
                    const TendonSpanForce depth = forces ? forces->spanForces.Get(t, j, s) : TendonSpanForce{};
                    T = d == 1 ? depth.spanValue1 : depth.spanValue2;
                    e = Y - T;
                }
                const int p = xloc->spanPoints.Get(s, d);
                const float w = TendonWidthFactor(t, j, xloc->points.Get(p, 0));
                float msec;
                if (d == 1) msec = Ms = -supportCaseSpanEnds.Get(n, s, 1) * w * f;
                else msec = Me = supportCaseSpanEnds.Get(n, s, 2) * w * f;
                const float P = force(p);
                const TendonPointForce r = forces ? forces->pointForces.Get(t, j, p) : TendonPointForce{};
                const float F = r.serviceForce > 0.001f ? r.transferForce / r.serviceForce : 0.0f;
                if (m == 2) {
                    const float row[8] = {T, Y, e, P, P * e / 1000.0f + msec, msec, 0.0f, F};
                    // Column 6 is the shear, which needs the moments of both ends and is filled in
                    // after this loop.
                    for (int c = 0; c < 8; ++c)
                        if (c != 6) tendonSecondaryActions.At(t, j - 1, s, d - 1, c) = row[c];
                }
            }
            // The 1000 offsets lengths given in thousandths of the moment's length unit. Ms = 20,
            // Me = 50 and length 6000 give -5, stored as +5 at the start and -5 at the end.
            const double shear = static_cast<double>((Ms - Me) / length) * 1000.0;
            spanValueSum.At(s) = static_cast<float>(-shear);
            spanLoadTotal.At(s) = static_cast<float>(shear);
            if (m == 2) {
                tendonSecondaryActions.At(t, j - 1, s, 0, 6) = spanValueSum.Get(s);
                tendonSecondaryActions.At(t, j - 1, s, 1, 6) = spanLoadTotal.Get(s);
            }
        }
        for (int p = xloc->spanPoints.Get(s, 1); p >= 1 && p <= xloc->spanPoints.Get(s, 2); ++p) {
            float M2 = 0.0f, V2 = 0.0f;
            if (secondary) {
                // With those numbers, a point 2000 from the start gets 2000 / 6000 * 30 + 20 = 30.
                M2 = (xloc->points.Get(p, 0) - spans->GetRowStart(s)) / length * (Me - Ms) + Ms;
                V2 = spanValueSum.Get(s);
                PointActions& B = prestressPointActions.At(m, 1, j - 1, p);
                B.moment += M2;
                B.shear += V2;
                UpdateExtremes(B.moment, B.shear);
            }
            PointActions& A = prestressPointActions.At(m, 0, j - 1, p);
            A.moment += M2;
            A.shear += V2;
            const float Y = PointCentroidDepth(j, s, p);
            const TendonPointForce r = forces ? forces->pointForces.Get(t, j, p) : TendonPointForce{};
            const float P = force(p);
            A.moment += P * (r.height + Y) / 1000.0f;
            A.shear += P * r.slope;
            // The extremes are updated after the primary part is in, so they do not see a total
            // with the secondary part alone just added.
            UpdateExtremes(A.moment, A.shear);
        }
    }
}

// The primary actions of one tendon on their own, and the end actions of a
// member added to an extra node.

void OutFrame::AddPrimaryTendonActions(short strip, short tendon, short kind, short) {
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    OutPrestressForces* forces = TendonForces();
    if (!spans || !xloc || !forces) return;
    const int t = tendon, j = strip;
    for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s)
        for (int p = xloc->spanPoints.Get(s, 1); p >= 1 && p <= xloc->spanPoints.Get(s, 2); ++p) {
            const TendonPointForce r = forces->pointForces.Get(t, j, p);
            const float perStrand = kind == 2 ? r.serviceForce : r.transferForce;
            const float P = static_cast<float>(forces->strandCount.Get(t, j, p)) * forces->tendonCount.Get(t, j, p) * perStrand;
            // Points without force would add nothing, and leaving here saves measuring the
            // section.
            if (P == 0.0f) continue;
            const float Y = CentroidDepthAt(j, s, xloc->points.Get(p, 0), false, false);
            PointActions& A = prestressPointActions.At(kind, 0, j - 1, p);
            A.moment += P * (r.height + Y) / 1000.0f;
            A.shear += P * r.slope;
        }
}

// Adds three entries of the member end vector, starting after memberEndOffset: an offset of 3
// takes entries 4 to 6. The caller sets the vector and the offset beforehand; a node outside the
// table is ignored.
void OutFrame::AddMemberEndActionsToJoint(int node) {
    if (node < 0 || node >= extraNodeValues.GetExtent(0)) return;
    for (int i = 1; i <= 3; ++i) extraNodeValues.At(node, i) += memberEndVector.Get(memberEndOffset + i);
}
