// The live-load segment passes of the ultimate combinations, the critical
// and contraflexure points of the spans, and the moment redistribution of
// the ultimate envelope.

#include <cmath>

#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/combinations/CombinationRows.h"

namespace redist {

// Zero is a class of its own here. A zero change on one side of a support therefore never matches
// a nonzero one on the other side, and CalcMomentRedistribution then cancels both.
int RedistSign(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }

// The columns of the per-span point table read and written here.
constexpr int kColLowerInner = 3, kColUpperInner = 4, kColReference = 7, kColLowerBound = 10, kColUpperBound = 11;
// A zero in these four columns means nothing has been stored yet, so point number 0 cannot be
// recorded in them.
constexpr int kColLeftContraflexure = 12, kColRightContraflexure = 13, kColPositiveFirst = 14, kColPositiveLast = 15;

}  // namespace redist

// ------------------------------------------------------------ live-load segments

void OutFrame::AddSelectedSegmentEnvelope(int strip, int combination, int which, float factor) {
    (void)combination;
    // Adds one of the segment envelope's slots 2 and 3 to the working actions, chosen point by
    // point on shear. The moment comes from the same slot as the chosen shear, so the two stay a
    // matching pair instead of two separate extremes.
    const comborows::PointRows rows(*this);
    MultiDimArray<PointActions>& E = liveSegmentPointEnvelope;
    for (int s = rows.first; s <= rows.last; ++s) {
        const int lo = rows.First(s), hi = rows.Last(s);
        auto add = [&](auto W, auto S) {
            for (int p = lo; p <= hi; ++p) {
                const PointActions& a = S.At(p, 2);
                const PointActions& b = S.At(p, 3);
                // Pass 0 takes the smaller shear and pass 1 the larger, with ties going to slot 2.
                // With shears of -40 in slot 2 and 25 in slot 3, pass 0 adds slot 2 and pass 1
                // adds slot 3. Other values of which take slot 3.
                const bool takeA = which == 0 ? !(b.shear < a.shear) : (which == 1 ? b.shear <= a.shear : false);
                PointActions& w = W.At(p);
                w.moment += (takeA ? a : b).moment * factor;
                w.shear += (takeA ? a : b).shear * factor;
            }
        };
        // The point range is tested once per span, and the same lambda then runs over either kind
        // of accessor, so the arithmetic cannot differ between the two branches.
        if (comborows::Inside(pointActions, lo, hi) &&
            comborows::InsideSlots(E, liveSegmentCaseCount, strip - 1, lo, hi, 4))
            add(comborows::Row<PointActions>(pointActions), comborows::Slots<PointActions>(E, liveSegmentCaseCount, strip - 1));
        else
            add(comborows::AnyRow<PointActions>(pointActions),
                comborows::AnyCaseSlots<MultiDimArray<PointActions>>(E, liveSegmentCaseCount, strip - 1));
    }
}

void OutFrame::EnvelopeLiveSegmentCombination(int strip, int combination, int envelopeCase, int slotBase) {
    if (envelopeCase == 1) {
        AddSpecialCasesUltimateSegments(strip, combination, slotBase);
        return;
    }
    InGeneralDataSet* general = General();
    SaveCaseActions(strip);
    const float f = CaseFactor(InLoadsDataSet::kUltimate, combination, liveLoadCase);
    // Returning here needs no restore, because nothing has been added to the working actions yet.
    if (liveLoadCase == 0 || f == 0.0f) return;
    for (int which = 0; which <= 1; ++which) {
        // Each pass must start from the saved actions. The live load, the prestress and the
        // redistribution done inside the fold all change the working points, so without the
        // restore at the end, pass 1 would be built on top of pass 0.
        AddSelectedSegmentEnvelope(strip, combination, which, f);
        if (general && general->prestressed != 'N') AddPrestressActionsUltimate(strip, combination);
        FoldUltimateResult(strip, -1, -1, slotBase, 1);
        RestoreCaseActions(strip);
    }
}

// Same save, add, fold and restore cycle as the live-load passes, with mode choosing the pass.
// Prestress is added again in each round because the restore takes it out together with the rest.
void OutFrame::AddSpecialCasesUltimateSegments(int strip, int combination, int selector) {
    InGeneralDataSet* general = General();
    SaveCaseActions(strip);
    for (int mode = 0; mode <= 1; ++mode) {
        // The reversing and envelope cases by shear, the live load from
        // the segment envelope.
        AddSpecialCasesPass(InLoadsDataSet::kUltimate, strip, combination, 0, 1, mode, selector, true);
        if (general && general->prestressed != 'N') AddPrestressActionsUltimate(strip, combination);
        FoldUltimateResult(strip, -1, -1, selector, 1);
        RestoreCaseActions(strip);
    }
}

void OutFrame::FoldUltimateResult(int strip, int firstSpan, int lastSpan, int slotBase, int flag) {
    InLoadsDataSet* loads = Loads();
    InGeneralDataSet* general = General();
    // Redistribution has to come first, so that the contraflexure points and the envelope both see
    // the changed moments. It reads the table and slot that CalcMomentRedistribution leaves
    // behind, so that method must have run for this strip beforehand.
    if (loads && loads->redistributionAllowed && general && general->momentRedistribution != 0.0f)
        ApplyMomentRedistribution(strip);
    // A result of a span range widens the negative and positive moment
    // regions of its spans.
    if (flag == 0 && slotBase == 0 && firstSpan != -1 && lastSpan != -1)
        UpdateContraflexurePoints(strip, firstSpan, lastSpan);
    // Runs for each result, including those passed with -1 as span range, which skip the
    // contraflexure update above.
    UpdateUltimateEnvelope(strip, firstSpan, lastSpan, slotBase, flag);
}

// ------------------------------------------------------------ critical and contraflexure points

bool OutFrame::FindSpanPeak(int span, int strip, bool stripTwoRule, int& pos, int& lo, int& hi) {
    // Searches the ultimate envelope between two bounds for the span's peak moment. It first
    // decides from the end and reference moments whether the peak is a greatest or a least value,
    // then scans both slots. On false pos is left untouched, so callers must test the result
    // before using it.
    OutXLocation* xloc = Points();
    if (!xloc) return false;
    const MultiDimArray<int>& table = xloc->spanPoints;
    lo = table.Get(span, redist::kColLowerBound);
    hi = table.Get(span, redist::kColUpperBound);
    // A bound of zero falls back to the inner point. Under stripTwoRule, strip 2 uses the inner
    // points even when its bounds are set.
    if (lo == 0 || (stripTwoRule && strip == 2)) lo = table.Get(span, redist::kColLowerInner);
    if (hi == 0 || (stripTwoRule && strip == 2)) hi = table.Get(span, redist::kColUpperInner);
    const int m = table.Get(span, redist::kColReference);
    // Spans whose inner points and reference point are not laid out have no
    // peak to find.
    if (lo <= 0 || hi < lo || m <= 0) return false;
    const MultiDimArray<PointActions>& e = ultimatePointEnvelope;
    auto E = [&](int k, int slot) { return e.Get(strip - 1, k, slot).moment; };
    const int f = table.Get(span, 1), l = table.Get(span, 2);
    const float minMean = (E(f, 0) + E(l, 0)) * 0.5f, maxMean = (E(f, 1) + E(l, 1)) * 0.5f;
    float r = 0.0f, R = 0.0f;
    // The slot whose mean end moment is larger in size is compared with the opposite slot at the
    // reference point. With slot 0 ends of -300 and -200 and slot 1 ends of -50 and -30, the means
    // are -250 and -40. So r is -250, and R is the slot 1 moment at the reference point. If that
    // is 180, r <= R holds and the greatest value is sought.
    if (std::fabs(minMean) >= 1.0f || std::fabs(maxMean) >= 1.0f) {
        if (std::fabs(minMean) - std::fabs(maxMean) <= -0.001f) {
            r = maxMean;
            R = E(m, 0);
        } else {
            r = minMean;
            R = E(m, 1);
        }
    } else {
        // With both means below 1 the ends say nothing useful, so r stays 0 and the sign of the
        // larger reference moment decides: a positive one seeks the greatest value, a negative one
        // the least.
        R = std::fabs(E(m, 0)) < std::fabs(E(m, 1)) ? E(m, 1) : E(m, 0);
    }
    const bool greatest = r <= R;
    float v;
    // The search is seeded from the two ends, the lower one winning a tie.
    if (greatest) {
        v = E(lo, 0);
        pos = lo;
        if (v < E(hi, 0)) {
            v = E(hi, 0);
            pos = hi;
        }
    } else {
        v = E(lo, 1);
        pos = lo;
        if (E(hi, 1) < v) {
            v = E(hi, 1);
            pos = hi;
        }
    }
    // The comparison is strict, so an interior point that only equals the seeded end does not
    // displace it. This matters because both callers treat a peak at a bound differently from one
    // inside.
    for (int slot = 0; slot <= 1; ++slot)
        for (int k = lo; k <= hi; ++k) {
            const float x = E(k, slot);
            if (greatest ? v < x : x < v) {
                v = x;
                pos = k;
            }
        }
    return true;
}

void OutFrame::FindCriticalSpanPoints(int strip) {
    OutXLocation* xloc = Points();
    if (!xloc) return;
    int first, last;
    SpanRows(first, last);
    for (int s = first; s <= last; ++s) {
        int pos = 0, lo = 0, hi = 0;
        if (!FindSpanPeak(s, strip, true, pos, lo, hi)) continue;
        // A peak on a bound is not a true interior peak, so the reference point is stored in its
        // place.
        if (pos <= lo || pos >= hi) pos = xloc->spanPoints.Get(s, redist::kColReference);
        // Strip 1 writes column 8 and strip 2 column 9. A strip number of 3 would overwrite the
        // lower bound in column 10.
        xloc->spanPoints.At(s, redist::kColReference + strip) = static_cast<short>(pos);
    }
}

void OutFrame::SetPeakContraflexurePoints() {
    OutXLocation* xloc = Points();
    InSpansDataSet* spans = Spans();
    if (!xloc || !spans) return;
    MultiDimArray<int>& table = xloc->spanPoints;
    for (int s = 1; s <= spans->numOfSpans; ++s) {
        // Spans with a value in at least one of the four columns keep what they have, so this only
        // fills rows that are still empty.
        if (table.Get(s, redist::kColLeftContraflexure) || table.Get(s, redist::kColRightContraflexure) || table.Get(s, redist::kColPositiveFirst) ||
            table.Get(s, redist::kColPositiveLast))
            continue;
        int pos = 0, lo = 0, hi = 0;
        if (!FindSpanPeak(s, 1, false, pos, lo, hi)) continue;
        // With the peak at the lower bound only the right column is set, and it takes the inner
        // point, which can differ from lo when column 10 supplied the bound. The upper end mirrors
        // this.
        if (pos == lo) {
            table.At(s, redist::kColRightContraflexure) = table.Get(s, redist::kColLowerInner);
        } else if (pos == hi) {
            table.At(s, redist::kColLeftContraflexure) = table.Get(s, redist::kColUpperInner);
        } else {
            // Both columns get the same point, so the stretch between them shrinks to the peak
            // itself.
            table.At(s, redist::kColLeftContraflexure) = pos;
            table.At(s, redist::kColRightContraflexure) = pos;
        }
    }
}

// Only strip 1 keeps these columns. Across calls the left point can only rise and the right one
// only fall, while the positive range can only grow, so the row collects the widest regions over
// all results folded with a span range. The two outer rows are reset on each call instead.
void OutFrame::UpdateContraflexurePoints(int strip, int firstSpan, int lastSpan) {
    OutXLocation* xloc = Points();
    InSpansDataSet* spans = Spans();
    if (strip != 1 || lastSpan < firstSpan || !xloc || !spans) return;
    MultiDimArray<int>& t = xloc->spanPoints;
    for (int s = firstSpan; s <= lastSpan; ++s) {
        bool leftFound = false, rightFound = false, positiveFound = false;
        if (s == 0 || s == spans->numOfSpans + 1) {
            if (s == 0) {
                t.At(s, redist::kColLeftContraflexure) = 0;
                t.At(s, redist::kColRightContraflexure) = t.Get(s, redist::kColLowerInner);
            } else {
                t.At(s, redist::kColLeftContraflexure) = t.Get(s, redist::kColUpperInner);
                t.At(s, redist::kColRightContraflexure) = 0;
            }
            t.At(s, redist::kColPositiveFirst) = 0;
            t.At(s, redist::kColPositiveLast) = 0;
            // With the flags set, the walk leaves columns 12 to 14 as written here. Column 15 can
            // still rise at points where q exceeds 1.
            leftFound = rightFound = positiveFound = true;
        }
        auto M = [&](int k) { return pointActions.Get(k).moment; };
        const float mean = (M(t.Get(s, 1)) + M(t.Get(s, 2))) * 0.5f;
        // Turns the moments so that the reference point lies on the positive side of the ends.
        // Ends averaging 75 with -80 at the reference point give -1, and q there becomes 80.
        const float sense = mean > M(t.Get(s, redist::kColReference)) ? -1.0f : 1.0f;
        const int kFirst = t.Get(s, redist::kColLowerInner), kEnd = t.Get(s, redist::kColUpperInner);
        // The walk over the inner points: C the row's columns 12 to 15,
        // W the working points.
        auto walk = [&](auto& C, auto W) {
            // For points 11 to 16 with q of -50, -10, 20, 30, -5 and -40 and an empty row, the
            // walk stores 12 as left, 15 as right, 13 as first positive and 14 as last positive.
            // Values within 1 of zero count as neither sign, which keeps small noise from starting
            // a region.
            for (int k = kFirst; k <= kEnd; ++k) {
                const float q = sense * W.Get(k).moment;
                bool stepB = true;
                if (!leftFound) {
                    if (q > -1.0f) {
                        // The point before the crossing is stored, so the negative region is taken
                        // one point too long rather than too short. If the first inner point
                        // already passes, that is kFirst - 1.
                        if (C.Get(redist::kColLeftContraflexure) < k - 1) C.Set(redist::kColLeftContraflexure, k - 1);
                        leftFound = true;
                    } else {
                        stepB = false;
                    }
                }
                if (stepB && leftFound && !rightFound && q < -1.0f) {
                    if (C.Get(redist::kColRightContraflexure) == 0 || k < C.Get(redist::kColRightContraflexure))
                        C.Set(redist::kColRightContraflexure, k);
                    rightFound = true;
                }
                if (!positiveFound) {
                    if (q > 1.0f) {
                        if (C.Get(redist::kColPositiveFirst) == 0 || k < C.Get(redist::kColPositiveFirst))
                            C.Set(redist::kColPositiveFirst, k);
                        positiveFound = true;
                    } else {
                        continue;
                    }
                }
                if (q > 1.0f && k > C.Get(redist::kColPositiveLast)) C.Set(redist::kColPositiveLast, k);
            }
        };
        if (t.allocated && t.ndims == 2 && s >= 0 && s < t.extents[0] && redist::kColPositiveLast < t.extents[1] &&
            (kFirst > kEnd || comborows::Inside(pointActions, kFirst, kEnd))) {
            // The row's four columns held over the walk, and written back.
            struct Held {
                int* row;
                int Get(int c) const { return row[c]; }
                void Set(int c, int v) { row[c] = v; }
            };
            // Indexed by the table's own column numbers, so entries 0 to 11 stay unset and must
            // not be read. Only 12 to 15 are loaded and written back.
            int columns[redist::kColPositiveLast + 1];
            int* const cells = t.data + s * t.strides[0];
            for (int c = redist::kColLeftContraflexure; c <= redist::kColPositiveLast; ++c) columns[c] = cells[c];
            Held held{columns};
            walk(held, comborows::Row<PointActions>(pointActions));
            for (int c = redist::kColLeftContraflexure; c <= redist::kColPositiveLast; ++c) cells[c] = columns[c];
        } else {
            struct InTable {
                MultiDimArray<int>& t;
                int s;
                int Get(int c) const { return t.Get(s, c); }
                void Set(int c, int v) { t.At(s, c) = v; }
            } inTable{t, s};
            walk(inTable, comborows::AnyRow<PointActions>(pointActions));
        }
        if (t.Get(s, redist::kColPositiveLast) < t.Get(s, redist::kColPositiveFirst)) t.At(s, redist::kColPositiveLast) = t.Get(s, redist::kColUpperInner);
    }
}

// ------------------------------------------------------------ moment redistribution

void OutFrame::CalcMomentRedistribution(int strip) {
    // Turns the percentage into a change of moment at both ends of each span. A positive
    // percentage acts on the end moments, a negative one on the moment at the critical point. The
    // changes then go straight into the envelope, or stay in the table for
    // ApplyMomentRedistribution to use result by result.
    InGeneralDataSet* general = General();
    InSpansDataSet* spans = Spans();
    InLoadsDataSet* loads = Loads();
    OutXLocation* xloc = Points();
    if (!general || !spans || !loads || !xloc) return;
    const float p = general->momentRedistribution;
    const int u = strip - 1, n = spans->numOfSpans;
    auto X = [&](int k) { return xloc->points.Get(k, 0); };
    auto F = [&](int s) { return RowFirstPoint(s); };
    auto L = [&](int s) { return RowLastPoint(s); };
    MultiDimArray<PointActions>& env = ultimatePointEnvelope;
    // Indexed by strip, span, side (0 left, 1 right) and item. Item 0 is the change to subtract;
    // item 1 starts as the original moment and becomes the limit further down.
    MultiDimArray<float>& tbl = redistributionMoments;
    // The slot of the moments to redistribute.
    redistributionSlot = -1;
    int first, last;
    SpanRows(first, last);
    float sum = 0.0f;
    for (int s = first; s <= last; ++s)
        sum += env.Get(u, L(s), 0).shear + env.Get(u, L(s), 1).shear - env.Get(u, F(s), 0).shear -
               env.Get(u, F(s), 1).shear;
    // The slot follows from how shear runs along the spans. If both slots go from 100 at the first
    // point to -100 at the last, the sum is -400 and slot 0 is used.
    const int o = sum > 0.0f ? 1 : 0;
    redistributionSlot = static_cast<short>(o);
    // Must precede the loop, which reads the critical point of each span from the columns this
    // fills.
    if (p < 0.0f) FindCriticalSpanPoints(strip);
    auto critical = [&](int j) { return xloc->spanPoints.Get(j, 7 + strip); };
    for (int j = 1; j <= n; ++j) {
        const float M1 = env.Get(u, F(j), o).moment, M2 = env.Get(u, L(j), o).moment;
        float left = 0.0f, right = 0.0f;
        if (p > 0.0f) {
            // The outer ends of the first and last span get no change. At 20 percent an end moment
            // of -250 gives -50, and subtracting that leaves -200.
            left = j > 1 ? p * M1 / 100.0f : 0.0f;
            right = j < n ? p * M2 / 100.0f : 0.0f;
            tbl.At(u, j, 0, 1) = M1;
            tbl.At(u, j, 1, 1) = M2;
        } else {
            const int q = critical(j);
            const float a0 = env.Get(u, q, 0).moment, a1 = env.Get(u, q, 1).moment;
            const float Ms = std::fabs(a1) > std::fabs(a0) ? a1 : a0;
            const float a = X(q) - spans->GetRowStart(j);
            const float length = spans->spanLength.Get(j);
            // The minus sign cancels that of p: with p at -10 and Ms at 200, b is 20, the amount
            // to take off at the critical point.
            const float b = -(Ms * p) / 100.0f;
            if (q <= 0 || n == 1) {
                left = right = 0.0f;
            } else if (j == 1) {
                // The change grows linearly from zero at the outer end and must equal b at the
                // critical point. For a length of 10, a of 4 and b of 20 the right end gets 50,
                // and 4/10 of that is 20 again.
                right = a > 0.0f ? ((length - a) / a + 1.0f) * b : 0.0f;
            } else if (j == n) {
                left = length - a > 0.0f ? (a / (length - a) + 1.0f) * b : 0.0f;
            } else {
                // The straight line between the end moments, read at the critical point. Ends of
                // -100 and -200 with a at 4 of 10 give -140. For b of 20, t is 1/7 and the ends
                // change by about 14.3 and 28.6, which is 20 at the critical point. Scaling both
                // ends by one factor keeps their ratio.
                const float m = length > 0.0f ? (M2 - M1) * a / length + M1 : M1;
                if (m == 0.0f) {
                    left = right = b;
                } else {
                    const float t = std::fabs(b / m);
                    const float sign = static_cast<float>(redist::RedistSign(p));
                    left = sign * t * M1;
                    right = sign * t * M2;
                }
            }
            tbl.At(u, j, 0, 1) = Ms;
            tbl.At(u, j, 1, 1) = Ms;
        }
        tbl.At(u, j, 0, 0) = left;
        tbl.At(u, j, 1, 0) = right;
    }
    // Both sides of an interior support change by the smaller amount, or
    // not at all when they ask for changes of opposite sign.
    if (p < 0.0f && spans->numOfSupports > 2)
        for (int k = 2; k <= spans->numOfSupports - 1; ++k) {
            const float q = tbl.Get(u, k - 1, 1, 0), r = tbl.Get(u, k, 0, 0);
            // Equal changes on both sides keep the moment from being moved by different amounts at
            // one support. Changes of 50 and 14.3 both become 14.3, while 50 and 0 count as
            // different signs and both become 0.
            if (redist::RedistSign(q) == redist::RedistSign(r)) {
                if (std::fabs(r) <= std::fabs(q)) tbl.At(u, k - 1, 1, 0) = r;
                else tbl.At(u, k, 0, 0) = q;
            } else {
                tbl.At(u, k - 1, 1, 0) = 0.0f;
                tbl.At(u, k, 0, 0) = 0.0f;
            }
        }
    const bool again = loads->redistributionAllowed != 0;
    for (int k = 1; k <= n; ++k) {
        const float cl = tbl.Get(u, k, 0, 0), cr = tbl.Get(u, k, 1, 0);
        if (!again) {
            const float width = X(L(k)) - X(F(k));
            if (width == 0.0f) continue;  // a span of one point has no slope
            const float g = (cr - cl) / width;
            for (int slot = 0; slot <= 3; ++slot)
                for (int m = F(k), mEnd = L(k); m <= mEnd; ++m) {
                    PointActions& e = env.At(u, m, slot);
                    // The change runs linearly from cl at the first point to cr at the last, and
                    // is applied alike to all four slots.
                    e.moment -= (X(m) - X(F(k))) * g + cl;
                    // A linear change of moment shifts the shear by a constant. With cr - cl of 50
                    // over a width of 5000, g is 0.01 and the shear drops by 10.
                    e.shear += -g * 1000.0f;
                    UpdateExtremes(e.moment, e.shear);
                }
        } else if (p > 0.0f) {
            tbl.At(u, k, 0, 1) -= cl;
            tbl.At(u, k, 1, 1) -= cr;
        } else {
            const int q = critical(k);
            const float length = spans->spanLength.Get(k);
            // Has to be worked out anew, since the support matching above may have reduced the end
            // changes. With cl 10, cr 20 and the critical point at 4 of 10, d is 14; an Ms of 200
            // then leaves a limit of 186 beside the drop of 14.
            const float d = length > 0.0f ? (cr - cl) * (X(q) - spans->GetRowStart(k)) / length + cl : cl;
            tbl.At(u, k, 0, 1) -= d;
            tbl.At(u, k, 1, 1) = d;
        }
    }
    // The changes are already in the envelope, so the table is cleared to keep them from being
    // applied a second time.
    if (!again) tbl.FillDefault();
}

// Subtracts the stored changes from the working actions of one result, cut back so that no more is
// taken than is needed to reach the limit. A result already within the limit keeps its moments.
void OutFrame::ApplyMomentRedistribution(int strip) {
    InGeneralDataSet* general = General();
    OutXLocation* xloc = Points();
    if (!general || !xloc) return;
    const float p = general->momentRedistribution;
    const int u = strip - 1, o = redistributionSlot;
    auto X = [&](int k) { return xloc->points.Get(k, 0); };
    auto M = [&](int k) { return pointActions.Get(k).moment; };
    int first, last;
    SpanRows(first, last);
    for (int i = first; i <= last; ++i) {
        const int f = RowFirstPoint(i), l = RowLastPoint(i);
        float cL = redistributionMoments.Get(u, i, 0, 0), cR = redistributionMoments.Get(u, i, 1, 0);
        const float BL = redistributionMoments.Get(u, i, 0, 1), BR = redistributionMoments.Get(u, i, 1, 1);
        if (p > 0.0f && o == 0) {
            if (cL != 0.0f) {
                // With a limit of -200 and a change of -50, an end moment of -180 stays as it is,
                // -230 gets only -30 and lands on the limit, and -250 takes the full change.
                if (BL <= M(f)) cL = 0.0f;
                else if (M(f) - cL > BL) cL = M(f) - BL;
            }
            if (cR != 0.0f) {
                if (BR <= M(l)) cR = 0.0f;
                else if (M(l) - cR > BR) cR = M(l) - BR;
            }
        } else if (p > 0.0f && o == 1) {
            if (cL != 0.0f) {
                // The mirror case for slot 1: with a limit of 200 and a change of 50, a moment of
                // 230 is lowered by 30 only.
                if (M(f) <= BL) cL = 0.0f;
                else if (M(f) - cL < BL) cL = M(f) - BL;
            }
            if (cR != 0.0f) {
                if (M(l) <= BR) cR = 0.0f;
                else if (M(l) - cR < BR) cR = M(l) - BR;
            }
        } else if (p < 0.0f && (o == 0 || o == 1) && BR != 0.0f) {
            // For a negative percentage the right-hand item holds the drop D at the critical
            // point, not a moment. The test for nonzero BR above is what allows the divisions by
            // D.
            const float Mc = M(xloc->spanPoints.Get(i, 7 + strip)), Bc = BL, D = BR;
            if (o == 0) {
                if (Mc <= Bc) continue;
                if (Mc - D < Bc) {
                    // With a limit of 186 and a drop of 14, a moment of 193 gives r = 0.5. Halving
                    // both end changes halves the drop at the critical point too, so the result
                    // lands on 186.
                    const float r = (Mc - Bc) / D;
                    cL *= r;
                    cR *= r;
                }
            } else {
                if (Bc <= Mc) continue;
                if (Mc - D > Bc) {
                    const float r = (Mc - Bc) / D;
                    cL *= r;
                    cR *= r;
                }
            }
        }
        if (cL == 0.0f && cR == 0.0f) continue;
        const float width = X(l) - X(f);
        if (l <= f || width == 0.0f) continue;  // no slope over a span of one point
        // Taken from the cut-back end changes, so shear and moment stay consistent for this result
        // even where only part of the change applies.
        const float g = (cR - cL) / width;
        const float shearChange = static_cast<float>(-static_cast<double>(g) * 1000.0);
        for (int k = f; k <= l; ++k) {
            PointActions& w = pointActions.At(k);
            w.moment -= (X(k) - X(f)) * g + cL;
            w.shear += shearChange;
        }
    }
}
