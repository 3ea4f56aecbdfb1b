// The profile segment table: the solver rows of a tendon become its curve
// segments in order along the frame; overlapping reverse curves stop the
// build and mark their span.
#include <algorithm>
#include <cmath>
#include <string>

#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonFrameGeometry.h"
#include "input/prestress/TendonProf.h"
#include "platform/StringTable.h"

namespace tendontable {

constexpr int kReverseCurvesOverlap = 15057;
constexpr int kAdoptedProfilesGrid = 112;
constexpr int kForLeftStraightLength = 15058;
constexpr int kForRightStraightLength = 15060;
constexpr int kForLeftPointProfile = 15061;
constexpr int kForRightPointProfile = 15062;
constexpr int kForLeftReverseCurve = 15063;
// A hand-over this close to the piece's end is at the end.
constexpr double kHandOver = 0.1;
// A tested segment this short has no length.
constexpr float kNoLength = 1e-4f;

}  // namespace tendontable

// Each solver row yields up to three segments. A case fills the row at segmentWriteIndex and then
// closes it. Closing moves the index on only when the segment has length, so the next segment
// simply overwrites a dropped one. Kinds 0, 1, 2 and 11 close through CloseSegment; kinds 3 to 6
// and 8 to 10 use the tested form, which can stop the build.
void TendonProf::BuildSegmentTable(short t, short s) {
    using namespace tendontable;
    segmentWriteIndex = 1;
    // The flags are indexed by span alone, so they describe only the tendon and strip built last
    // and must be cleared before each build.
    for (int i = 0; i < reverseCurveFailed.GetExtent(0); ++i) reverseCurveFailed.At(i) = 0;
    short harp = 1;
    overlapFound = 0;
    bool stopped = false;
    const int rows = solverRowCounts.Get(t, s);
    for (int r = 1; r <= rows && !stopped; ++r) {
        auto R = [this, t, s, r](int e) { return solverRows.Get(t, s, r, e); };
        const short span = static_cast<short>(R(0));
        const int kind = static_cast<int>(R(1));
        // The row is looked up anew on each call, so this follows segmentWriteIndex after a close
        // and holds no reference across the Resize that a close may do.
        auto seg = [this, t, s](int e) -> float& { return segments.At(t, s, segmentWriteIndex, e); };
        // Starts the segment at the write index: its span, shape and range;
        // the shape values start empty.
        auto begin = [&](int code, double from, double to) {
            seg(0) = span;
            seg(1) = static_cast<float>(code);
            seg(2) = static_cast<float>(from);
            seg(3) = static_cast<float>(to);
            for (int e = 4; e <= 8; ++e) seg(e) = 0.0f;
        };
        auto set = [&](int e, double value) { seg(e) = static_cast<float>(value); };
        // Closes the segment and tells the case whether to go on. On false the case leaves the
        // switch and stopped ends the row loop, with the index still on the failed row.
        auto tested = [&](short testKind, short ordinal) {
            CloseSegmentWithTests(t, s, span, testKind, ordinal);
            if (overlapFound == 1) stopped = true;
            return !stopped;
        };
        const double xs = R(2), xe = R(6), U = R(19), w = R(18);
        switch (kind) {
            case 0:
            case 11: {
                // With xs = 0, U = 5000, w = 4000 and R(9) = -400 the first curve ends at 600.
                // When U - w + R(9) is within 0.1 of zero, xL is xs itself, so the curve has
                // exactly no length and CloseSegment drops it.
                const double xL = std::fabs(U - w + R(9)) >= kHandOver ? xs + U - w + R(9) : xs;
                // The mirror image at the far end: with xe = 10000, U = 5000, w = 0 and R(10) =
                // 4400, xR is 9400. A difference under 0.1 gives xe, and the last curve drops out.
                const double xR = std::fabs(R(10) - (U + w)) >= kHandOver ? xe - U - w + R(10) : xe;
                const int curve = kind == 0 ? 5 : 4;
                begin(curve, xs, xL);
                set(4, R(2)), set(5, R(13)), set(6, R(4)), set(7, R(3)), set(8, R(15));
                CloseSegment(t, s);
                if (kind == 0) {
                    begin(0, xL, xR);
                    set(4, R(2) + R(19)), set(5, R(12)), set(6, R(11)), set(7, R(5)), set(8, R(16));
                } else {
                    begin(1, xL, xR);
                    set(4, R(11)), set(5, R(5));
                }
                CloseSegment(t, s);
                begin(curve, xR, xe);
                set(4, R(6)), set(5, R(14)), set(6, R(8)), set(7, R(7)), set(8, R(15));
                CloseSegment(t, s);
                break;
            }
            case 1: {
                const double xt = std::fabs(U - w + R(9)) >= kHandOver ? xs + U - w + R(9) : xs;
                begin(5, xs, xt);
                set(4, R(2)), set(5, R(13)), set(6, R(4)), set(7, R(3)), set(8, R(16));
                CloseSegment(t, s);
                begin(0, xt, xe);
                set(4, R(2) + R(19) - R(18)), set(5, R(12)), set(6, R(11)), set(7, R(5)), set(8, R(16));
                CloseSegment(t, s);
                break;
            }
            case 2: {
                const double xt = std::fabs(R(10) - (U + w)) >= kHandOver ? xe - U - w + R(10) : xe;
                begin(0, xs, xt);
                set(4, R(2)), set(5, R(12)), set(6, R(11)), set(7, R(5)), set(8, R(16));
                CloseSegment(t, s);
                begin(5, xt, xe);
                set(4, R(2) + R(19)), set(5, R(14)), set(6, R(8)), set(7, R(7)), set(8, R(16));
                CloseSegment(t, s);
                break;
            }
            case 3: {
                // A harped span has one solver row per harp point. The first writes straight, arc,
                // straight; each later one writes only its arc and the straight after it, since
                // the straight before it is already in the table and just gets its end moved.
                if (harp == 1) {
                    begin(1, R(2), R(9));
                    set(4, R(4)), set(5, R(5));
                    if (!tested(3, 1)) break;
                } else {
                    // The straight leaving the previous harp point ends
                    // where this arc starts.
                    begin(2, R(9), R(10));
                    set(4, R(18)), set(5, R(11)), set(6, R(13)), set(7, R(14));
                    if (segmentWriteIndex > 1)
                        segments.At(t, s, segmentWriteIndex - 1, 3) = static_cast<float>(R(9));
                    CheckArcOverlap(t, s, span, 3);
                    if (overlapFound == 1) {
                        stopped = true;
                        break;
                    }
                }
                if (harp == 1) {
                    begin(2, R(9), R(10));
                    set(4, R(18)), set(5, R(11)), set(6, R(13)), set(7, R(14));
                }
                if (!tested(3, harp)) break;
                begin(1, R(10), R(6));
                set(4, R(8)), set(5, R(12));
                if (!tested(3, harp)) break;
                // With a count of 2 the counter goes 1, 2 and back to 1, so the next harped span's
                // first row writes its leading straight again.
                harp = harp == spanEntryCounts.Get(span, 1) ? 1 : static_cast<short>(harp + 1);
                break;
            }
            case 4:
                begin(3, R(2), R(6));
                set(4, R(4)), set(5, R(5));
                tested(4, 0);
                break;
            case 5:
            case 9: {
                const double L = R(9);
                // Kind 9 has no leading straight, yet its curve still starts at R(2) + L. With
                // R(2) = 0, L = 1000 and R(10) = 3000, kind 5 gives a straight from 0 to 1000 and
                // a curve from 1000 to 3000.
                if (kind == 5) {
                    begin(1, R(2), R(2) + L);
                    set(4, R(4)), set(5, R(12)), set(8, R(15));
                    if (!tested(5, 0)) break;
                }
                begin(4, R(2) + L, R(10));
                set(4, R(10) + R(18)), set(5, R(13)), set(6, 0.0), set(7, R(17)), set(8, R(15));
                tested(static_cast<short>(kind), 0);
                break;
            }
            case 6:
            case 10: {
                const double L = R(9);
                // L is added to the end, so a straight of positive length needs a negative L: R(6)
                // = 8000 and L = -1000 end the curve at 7000 and run the straight from 7000 to
                // 8000.
                begin(4, R(10), R(6) + L);
                set(4, R(10) + R(18)), set(5, R(13)), set(6, 0.0), set(7, R(17)), set(8, R(15));
                if (!tested(static_cast<short>(kind), 0)) break;
                if (kind == 6) {
                    begin(1, R(6) + L, R(6));
                    set(4, R(8)), set(5, R(14)), set(8, R(15));
                    tested(6, 0);
                }
                break;
            }
            case 8:
                // A -1 in column 2 of the span's counts leaves out the leading straight; the same
                // mark on the next span leaves out the trailing one.
                if (spanEntryCounts.Get(span, 2) != -1) {
                    begin(1, R(2), R(9));
                    set(4, R(4)), set(5, R(5));
                    if (!tested(8, 0)) break;
                }
                begin(2, R(9), R(10));
                set(4, R(18)), set(5, R(11)), set(6, R(13)), set(7, R(14));
                if (!tested(8, 0)) break;
                if (spanEntryCounts.Get(span + 1, 2) != -1) {
                    begin(1, R(10), R(6));
                    set(4, R(8)), set(5, R(12));
                    tested(8, 0);
                }
                break;
            default:
                break;
        }
    }
    // After a full build the index stands one past the last segment, so index 4 means 3 segments.
    // After a stop it still stands on the failed row, which is counted too, so that the marked row
    // belongs to the tendon's segments.
    if (t < segmentCounts.GetExtent(0) && s < segmentCounts.GetExtent(1))
        segmentCounts.At(t, s) = static_cast<short>(stopped ? segmentWriteIndex : segmentWriteIndex - 1);
}

void TendonProf::CloseSegment(short t, short s) {
    const short n = segmentWriteIndex;
    const int sp = static_cast<int>(segments.Get(t, s, n, 0));
    const float entry9 = spanEntryCounts.Get(sp, 2) == -1 ? 1.0f : static_cast<float>(spanEntryCounts.Get(sp, 1));
    if (t < segments.GetExtent(0) && s < segments.GetExtent(1) && n < segments.GetExtent(2))
        segments.At(t, s, n, 9) = entry9;
    // Exact equality is enough here: a hand-over snapped to xs or xe puts the same value in both
    // ends. The index stays, so the next begin overwrites this row.
    if (segments.Get(t, s, n, 2) == segments.Get(t, s, n, 3)) return;
    segmentWriteIndex = static_cast<short>(n + 1);
    // Makes room ahead of the next begin, which writes at n + 1. With 4 spans, an extent of 20 and
    // n = 18, the new extent is 6 + 18 + 1 = 25. The max calls keep the first two extents from
    // shrinking.
    if (n + 2 >= segments.GetExtent(2)) {
        const int spans = tendongeom::GetSpanCounts(itemList).numOfSpans + 2;
        segments.Resize(std::max(TendonTotal() + 1, segments.GetExtent(0)),
                        std::max(StripTotal() + 1, segments.GetExtent(1)), spans + n + 1, 10);
    }
}

// A segment with length moves the index on, one with next to none is dropped without an error, and
// one that runs backwards sets overlapFound, marks its row and span and posts a message.
// overlapFound is reset on each call, so the caller must read it straight after.
void TendonProf::CloseSegmentWithTests(short t, short s, short span, short kind, short ordinal) {
    using namespace tendontable;
    const short n = segmentWriteIndex;
    const float entry9 =
        spanEntryCounts.Get(span, 2) == -1 ? 1.0f : static_cast<float>(spanEntryCounts.Get(span, 1));
    const bool inside = t < segments.GetExtent(0) && s < segments.GetExtent(1) && n < segments.GetExtent(2);
    if (inside) segments.At(t, s, n, 9) = entry9;
    overlapFound = 0;
    const float from = segments.Get(t, s, n, 2);
    const float to = segments.Get(t, s, n, 3);
    // This comes before the backwards test, so a rounding slip such as 12.00005 to 12 counts as no
    // length and does not stop the build.
    if (std::fabs(from - to) < kNoLength) {
        if (inside) segments.At(t, s, n, 3) = from;
        return;
    }
    if (from > to) {
        // The segment runs backwards: its neighbours' curves overlap.
        overlapFound = 1;
        // Replaces whatever the case put in entry 8, so it has to follow the set calls.
        if (inside) segments.At(t, s, n, 8) = 1.0f;
        if (span >= 0 && span < reverseCurveFailed.GetExtent(0)) reverseCurveFailed.At(span) = 1;
        int textId = 0;
        int column = -1;
        switch (kind) {
            case 3:
                if (ordinal == 1) {
                    textId = kForLeftPointProfile;
                    column = 11;
                } else if (ordinal == 2) {
                    textId = kForRightPointProfile;
                    column = 13;
                }
                break;
            case 4:
                textId = kForLeftReverseCurve;
                column = 1;
                break;
            case 5:
            case 9:
                textId = kForRightStraightLength;
                column = 7;
                break;
            case 6:
            case 10:
                textId = kForLeftStraightLength;
                column = 3;
                break;
            case 8:
                textId = kForRightStraightLength;
                column = 9;
                break;
            default:
                break;
        }
        InPrestressDataSet* p = Prestress();
        PostError(kReverseCurvesOverlap, 0, p ? p->ToTendonSpan(t, s, span) : 0, column, kAdoptedProfilesGrid,
                  std::to_string(t), textId ? LoadStr(textId) : std::string(), p ? p->GetTendonRow(t, s) : 0);
        return;
    }
    segmentWriteIndex = static_cast<short>(n + 1);
    if (n + 2 >= segments.GetExtent(2)) {
        const int spans = tendongeom::GetSpanCounts(itemList).numOfSpans + 2;
        segments.Resize(std::max(TendonTotal() + 1, segments.GetExtent(0)),
                        std::max(StripTotal() + 1, segments.GetExtent(1)), spans + n + 1, 10);
    }
}

void TendonProf::CheckArcOverlap(short t, short s, short span, short kind) {
    using namespace tendontable;
    const short n = segmentWriteIndex;
    const float entry9 =
        spanEntryCounts.Get(span, 2) == -1 ? 1.0f : static_cast<float>(spanEntryCounts.Get(span, 1));
    const bool inside = t < segments.GetExtent(0) && s < segments.GetExtent(1) && n < segments.GetExtent(2);
    if (inside) segments.At(t, s, n, 9) = entry9;
    overlapFound = 0;
    // Starts are compared because the previous segment's end has just been moved to this arc's
    // start. A straight from 3000 before an arc from 2800 would run backwards. The index is not
    // moved here; the caller closes the arc afterwards.
    if (segments.Get(t, s, n - 1, 2) > segments.Get(t, s, n, 2)) {
        // The new harp point's arc would start before the previous segment.
        overlapFound = 1;
        if (inside) segments.At(t, s, n, 8) = 1.0f;
        InPrestressDataSet* p = Prestress();
        PostError(kReverseCurvesOverlap, 0, p ? p->ToTendonSpan(t, s, span) : 0, 13, kAdoptedProfilesGrid,
                  std::to_string(t), LoadStr(kForRightPointProfile), p ? p->GetTendonRow(t, s) : 0);
        if (span >= 0 && span < reverseCurveFailed.GetExtent(0)) reverseCurveFailed.At(span) = 1;
    }
}
