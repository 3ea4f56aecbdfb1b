// The small steps the load combinations are built from: the factors of a
// combination, adding factored load-case actions, reversing and envelope
// cases and span patterns to the working actions, saving and restoring
// them, and folding them into the envelopes of each combination kind.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "foundation/VectorLanes.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/analysis/LaneRounding.h"
#include "output/combinations/CombinationRows.h"

namespace combostep {

// Adds f x R to a working or envelope support record: the whole reaction
// of R goes into `reaction`.
inline void AddSupport(SupportActions& w, const SupportActions& r, float f) {
    w.momentAbove += f * r.momentAbove;
    w.momentBelow += f * r.momentBelow;
    w.reaction += f * (r.reaction + r.value3);
    w.rotation += static_cast<double>(f) * r.rotation;
    w.shortening += static_cast<double>(f) * r.shortening;
}

inline void AddPoint(PointActions& w, const PointActions& r, float f) {
    w.moment += f * r.moment;
    w.shear += f * r.shear;
}

inline float ColumnMoment(const SupportActions& s) { return s.momentAbove + s.momentBelow; }

// Copies what an envelope keeps of a support record.
inline void TakeSupport(SupportActions& e, const SupportActions& w) {
    e.momentAbove = w.momentAbove;
    e.momentBelow = w.momentBelow;
    e.reaction = w.reaction;
    e.rotation = w.rotation;
    e.shortening = w.shortening;
}

// The member of a pair that a selection takes: which 0 the lesser, 1 the
// greater (ties the first), any other value the second.
inline bool TakeFirst(int which, float a, float b) {
    if (which == 0) return !(b < a);
    if (which == 1) return b <= a;
    return false;
}

inline int StepSign(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }

// A point's working actions w into the envelope E's slots at point p where
// they lie beyond what the slots hold: slot 0 the least moment, 1 the
// greatest, and by shear 2 the least shear, 3 the greatest; each slot's
// companion, companion slots on, takes them with it.
template <class Envelope>
inline void TakeBeyond(Envelope& E, int p, const PointActions& w, int companion, bool byShear) {
    auto take = [&](int slot) {
        PointActions& e = E.At(p, slot);
        e.moment = w.moment;
        e.shear = w.shear;
        if (companion > 0) {
            PointActions& c = E.At(p, slot + companion);
            c.moment = w.moment;
            c.shear = w.shear;
        }
    };
    if (E.Get(p, 0).moment > w.moment) take(0);
    if (w.moment > E.Get(p, 1).moment) take(1);
    if (byShear) {
        if (E.Get(p, 2).shear > w.shear) take(2);
        if (w.shear > E.Get(p, 3).shear) take(3);
    }
}

// A support's working actions w into the envelope S's slots at support j
// where they lie beyond what the slots hold, as TakeBeyond takes a point's:
// by the column moment, and by shear by the reaction.
template <class Envelope>
inline void TakeSupportBeyond(Envelope& S, int j, const SupportActions& w, int companion, bool byShear) {
    auto take = [&](int slot) {
        TakeSupport(S.At(j, slot), w);
        if (companion > 0) TakeSupport(S.At(j, slot + companion), w);
    };
    if (ColumnMoment(S.Get(j, 0)) > ColumnMoment(w)) take(0);
    if (ColumnMoment(w) > ColumnMoment(S.Get(j, 1))) take(1);
    if (byShear) {
        if (S.Get(j, 2).reaction > w.reaction) take(2);
        if (w.reaction > S.Get(j, 3).reaction) take(3);
    }
}

// The factor of the secondary prestress: the beneficial one where the
// working value and the prestress's have opposite signs, else the adverse.
inline float PrestressFactorFor(float working, float prestress, float adverse, float beneficial) {
    const int a = StepSign(working), b = StepSign(prestress);
    return (a != 0 && b != 0 && a != b) ? beneficial : adverse;
}

}  // namespace combostep

void OutFrame::SpanRows(int& first, int& last) {
    InSpansDataSet* spans = Spans();
    first = spans ? spans->GetFirstMember() : 1;
    last = spans ? spans->GetLastMember() : 0;
}

int OutFrame::RowFirstPoint(int row) const {
    OutXLocation* xloc = Points();
    return xloc ? xloc->spanPoints.Get(row, 1) : 1;
}

int OutFrame::RowLastPoint(int row) const {
    OutXLocation* xloc = Points();
    return xloc ? xloc->spanPoints.Get(row, 2) : 0;
}

float OutFrame::CaseFactor(int kind, int combination, int loadCase) {
    InLoadsDataSet* loads = Loads();
    if (!loads || kind < InLoadsDataSet::kUltimate || kind > InLoadsDataSet::kCharacteristic) return 0.0f;
    const int column = kind == InLoadsDataSet::kUltimate ? loadCase + 2 : loadCase + 1;
    return loads->ComboFactors(kind).Get(combination, column);
}

float OutFrame::PrestressFactor(int kind, int combination, int column) {
    InLoadsDataSet* loads = Loads();
    if (!loads || kind < InLoadsDataSet::kUltimate || kind > InLoadsDataSet::kCharacteristic) return 0.0f;
    return loads->ComboFactors(kind).Get(combination, column);
}

int OutFrame::ClassifyCombinationEnvelopeCases(int combination, int kind, int excludeEarthquake) {
    liveEnvelopeInCombination = windEnvelopeInCombination = quakeEnvelopeInCombination = 0;
    InLoadsDataSet* loads = Loads();
    // Kind 8, the characteristic table, is classified like the other
    // service tables.
    const bool known = kind >= 0 && (kind <= 3 || kind == InLoadsDataSet::kCharacteristic);
    if (!loads || !known) return 0;
    int result = 0;
    const comborows::CaseFactors factors(*this, kind == 0 ? 1 : kind, combination);
    for (int i = 1; i <= loads->numOfLoadCases; ++i) {
        const LoadCaseInfo info = loads->loadCaseInfo.Get(i);
        const short t = info.loadType, d = info.loadDefinition;
        const bool alternate = t == InLoadsDataSet::kAlternateLive || t == InLoadsDataSet::kAlternateWind ||
                               t == InLoadsDataSet::kAlternateEarthquake;
        if (d != 2 && d != 3 && !alternate) continue;
        float f = factors.Of(i);
        if (kind <= 1 && excludeEarthquake == 1 &&
            (t == InLoadsDataSet::kEarthquakeLoad || t == InLoadsDataSet::kAlternateEarthquake))
            f = 0.0f;
        if (f == 0.0f) continue;
        if (kind != 0) result = 1;
        if ((t == InLoadsDataSet::kLiveLoad && d == 2) || t == InLoadsDataSet::kAlternateLive || d == 3) {
            if (kind != 0) liveEnvelopeInCombination = 1;
        } else if ((t == InLoadsDataSet::kWindLoad && d == 2) || t == InLoadsDataSet::kAlternateWind) {
            windEnvelopeInCombination = 1;
        } else if ((t == InLoadsDataSet::kEarthquakeLoad && d == 2) || t == InLoadsDataSet::kAlternateEarthquake) {
            quakeEnvelopeInCombination = 1;
        }
    }
    return result;
}

void OutFrame::AddLoadCaseActions(int strip, int combination, int loadCase, float factor) {
    (void)combination;
    int first, last;
    SpanRows(first, last);
    // Every combination adds every case: the case's points are read as one
    // run of its array where the indices lie inside it.
    const MultiDimArray<PointActions>& R = loadCasePointActions;
    const bool direct = R.allocated && R.ndims == 4 && loadCase >= 0 && loadCase < R.extents[0] && R.extents[1] >= 1 &&
                        strip >= 1 && strip - 1 < R.extents[2] && pointActions.allocated && pointActions.ndims == 1;
    const PointActions* run = direct ? R.data + loadCase * R.strides[0] + (strip - 1) * R.strides[2] : nullptr;
    // The points inside both arrays are added as one run (each point's sum
    // is its own, whatever the order of the points).
    const int inside = direct ? std::min(R.extents[3], pointActions.extents[0]) : 0;
    for (int s = first; s <= last; ++s) {
        const int jFirst = RowFirstPoint(s), jEnd = RowLastPoint(s);
        const int lo = std::max(jFirst, 0), hi = std::min(jEnd, inside - 1);
        for (int j = jFirst; j <= jEnd; ++j) {
            if (j == lo && lo <= hi) {
                PointActions* to = pointActions.data;
                for (int k = lo; k <= hi; ++k) combostep::AddPoint(to[k], run[k], factor);
                j = hi;
                continue;
            }
            combostep::AddPoint(pointActions.At(j), R.Get(loadCase, 0, strip - 1, j), factor);
        }
    }
    if (strip != 1) return;
    InSpansDataSet* spans = Spans();
    const int supports = spans ? spans->numOfSupports : 0;
    for (int j = 1; j <= supports; ++j) combostep::AddSupport(supportActions.At(j), loadCaseSupportActions.Get(loadCase, 0, j), factor);
}

namespace combostep {

// w.moment += f * r.moment and w.shear += f * r.shear for each term r, f in
// turn, at points lo..hi of the working points w, every point inside w and
// inside each term's run. Each sum is held in a register over the terms;
// two points' moments and shears go side by side in the four float lanes
// of one instruction where the processor has them, each lane rounded as
// the value by itself.
void SumTermPoints(PointActions* w, int lo, int hi, const std::vector<OutFrame::CaseTerm>& terms) {
    int p = lo;
#if defined(__SSE2__)
    static_assert(sizeof(PointActions) == 4 * sizeof(float) && offsetof(PointActions, moment) == 0 &&
                      offsetof(PointActions, shear) == sizeof(float),
                  "a point's moment and shear are its first two floats");
    // Lanes moment, shear of point q and moment, shear of point q + 1.
    auto pair = [](const PointActions* q) {
        return _mm_movelh_ps(_mm_loadu_ps(&q[0].moment), _mm_loadu_ps(&q[1].moment));
    };
    auto put = [](PointActions* q, __m128 v) {
        _mm_storel_pi(reinterpret_cast<__m64*>(&q[0].moment), v);
        _mm_storeh_pi(reinterpret_cast<__m64*>(&q[1].moment), v);
    };
    for (; p + 7 <= hi; p += 8) {
        __m128 a = pair(w + p), b = pair(w + p + 2), c = pair(w + p + 4), d = pair(w + p + 6);
        for (const OutFrame::CaseTerm& t : terms) {
            const __m128 f = _mm_set1_ps(t.factor);
            const PointActions* r = t.points + p;
            a = _mm_add_ps(a, _mm_mul_ps(f, pair(r)));
            b = _mm_add_ps(b, _mm_mul_ps(f, pair(r + 2)));
            c = _mm_add_ps(c, _mm_mul_ps(f, pair(r + 4)));
            d = _mm_add_ps(d, _mm_mul_ps(f, pair(r + 6)));
        }
        put(w + p, a);
        put(w + p + 2, b);
        put(w + p + 4, c);
        put(w + p + 6, d);
    }
    for (; p + 1 <= hi; p += 2) {
        __m128 a = pair(w + p);
        for (const OutFrame::CaseTerm& t : terms) a = _mm_add_ps(a, _mm_mul_ps(_mm_set1_ps(t.factor), pair(t.points + p)));
        put(w + p, a);
    }
#endif
    for (; p <= hi; ++p) {
        float moment = w[p].moment, shear = w[p].shear;
        for (const OutFrame::CaseTerm& t : terms) {
            moment += t.factor * t.points[p].moment;
            shear += t.factor * t.points[p].shear;
        }
        w[p].moment = moment;
        w[p].shear = shear;
    }
}

// to[i] = from[i] for i = lo..hi, in place where both arrays hold them.
template <class T>
void CopyRange(MultiDimArray<T>& to, MultiDimArray<T>& from, int lo, int hi) {
    if (lo > hi) return;
    if (comborows::Inside(to, lo, hi) && comborows::Inside(from, lo, hi)) {
        std::copy(from.data + lo, from.data + hi + 1, to.data + lo);
        return;
    }
    for (int i = lo; i <= hi; ++i) to.At(i) = from.Get(i);
}

}  // namespace combostep

void OutFrame::AddLoadCaseTerms(int strip, int combination, std::vector<CaseTerm>& terms) {
    if (terms.empty()) return;
    const comborows::PointRows rows(*this);
    InSpansDataSet* spans = Spans();
    const int supports = spans ? spans->numOfSupports : 0;
    const MultiDimArray<PointActions>& R = loadCasePointActions;
    const MultiDimArray<SupportActions>& S = loadCaseSupportActions;
    // The sums are taken point by point where every case's run of the strip
    // and the working points hold every point of the rows and no point lies
    // in two rows (each point then takes each term once, in their order),
    // and support by support where the cases' and the working supports hold
    // every support; otherwise each case is added in turn.
    bool direct = pointActions.allocated && pointActions.ndims == 1 && R.allocated && R.ndims == 4 &&
                  R.extents[1] >= 1 && strip >= 1 && strip - 1 < R.extents[2];
    const bool withSupports = strip == 1 && supports >= 1;
    if (withSupports)
        direct = direct && supportActions.allocated && supportActions.ndims == 1 &&
                 supports < supportActions.extents[0] && S.allocated && S.ndims == 3 && S.extents[1] >= 1 &&
                 supports < S.extents[2];
    for (CaseTerm& t : terms) {
        direct = direct && t.loadCase >= 0 && t.loadCase < R.extents[0] && (!withSupports || t.loadCase < S.extents[0]);
        if (!direct) break;
        t.points = R.data + t.loadCase * R.strides[0] + (strip - 1) * R.strides[2];
        t.supports = withSupports ? S.data + t.loadCase * S.strides[0] : nullptr;
    }
    const int inside = direct ? std::min(R.extents[3], pointActions.extents[0]) : 0;
    for (int s = rows.first, previous = -1; direct && s <= rows.last; ++s) {
        const int lo = rows.First(s), hi = rows.Last(s);
        if (lo > hi) continue;
        direct = lo > previous && hi < inside;
        previous = hi;
    }
    if (!direct) {
        for (const CaseTerm& t : terms) AddLoadCaseActions(strip, combination, t.loadCase, t.factor);
        return;
    }
    for (int s = rows.first; s <= rows.last; ++s) combostep::SumTermPoints(pointActions.data, rows.First(s), rows.Last(s), terms);
    if (!withSupports) return;
    for (int j = 1; j <= supports; ++j) {
        SupportActions w = supportActions.data[j];
        for (const CaseTerm& t : terms) combostep::AddSupport(w, t.supports[j], t.factor);
        supportActions.data[j] = w;
    }
}

// The saved actions are read only by RestoreCaseActions, at the points (and
// for strip 1 the supports) that the SaveCaseActions of the same strip
// before it wrote: every step that restores saves first.
void OutFrame::SaveCaseActions(int strip) {
    const comborows::PointRows rows(*this);
    for (int s = rows.first; s <= rows.last; ++s)
        combostep::CopyRange(savedPointActions, pointActions, rows.First(s), rows.Last(s));
    if (strip != 1) return;
    InSpansDataSet* spans = Spans();
    if (spans) combostep::CopyRange(savedSupportActions, supportActions, 1, spans->numOfSupports);
}

void OutFrame::RestoreCaseActions(int strip) {
    const comborows::PointRows rows(*this);
    for (int s = rows.first; s <= rows.last; ++s)
        combostep::CopyRange(pointActions, savedPointActions, rows.First(s), rows.Last(s));
    if (strip != 1) return;
    InSpansDataSet* spans = Spans();
    if (spans) combostep::CopyRange(supportActions, savedSupportActions, 1, spans->numOfSupports);
}

namespace combostep {

// Factor x the member of slots `slot` and `slot` + 1 of a four-slot
// envelope that a selection takes by key(member), at the points of the
// span rows, added to the working points.
template <class Key>
void AddSelectedSlots(OutFrame& frame, int strip, const MultiDimArray<PointActions>& points, int slot, int mode,
                      float factor, Key key) {
    const comborows::PointRows rows(frame);
    for (int s = rows.first; s <= rows.last; ++s) {
        const int lo = rows.First(s), hi = rows.Last(s);
        auto add = [&](auto W, auto E) {
            for (int p = lo; p <= hi; ++p) {
                const PointActions& a = E.At(p, slot);
                const PointActions& b = E.At(p, slot + 1);
                const bool takeA = TakeFirst(mode, key(a), key(b));
                AddPoint(W.At(p), takeA ? a : b, factor);
            }
        };
        if (comborows::Inside(frame.pointActions, lo, hi) &&
            comborows::InsideSlots(points, strip - 1, lo, hi, slot + 2))
            add(comborows::Row<PointActions>(frame.pointActions), comborows::Slots<const PointActions>(points, strip - 1));
        else
            add(comborows::AnyRow<PointActions>(frame.pointActions),
                comborows::AnySlots<const MultiDimArray<PointActions>>(points, strip - 1));
    }
}

}  // namespace combostep

void OutFrame::AddSelectedEnvelope(int strip, int combination, int mode, float factor,
                                   const MultiDimArray<PointActions>& points,
                                   const MultiDimArray<SupportActions>& supports) {
    (void)combination;
    combostep::AddSelectedSlots(*this, strip, points, 0, mode, factor,
                                [](const PointActions& r) { return r.moment; });
    if (strip != 1) return;
    InSpansDataSet* spans = Spans();
    for (int j = 1; spans && j <= spans->numOfSupports; ++j) {
        const SupportActions& a = supports.At(j, 0);
        const SupportActions& b = supports.At(j, 1);
        const bool takeA = combostep::TakeFirst(mode, combostep::ColumnMoment(a), combostep::ColumnMoment(b));
        combostep::AddSupport(supportActions.At(j), takeA ? a : b, factor);
    }
}

void OutFrame::AddSelectedEnvelopeByShear(int strip, int combination, int mode, float factor,
                                  const MultiDimArray<PointActions>& points,
                                  const MultiDimArray<SupportActions>& supports) {
    (void)combination;
    combostep::AddSelectedSlots(*this, strip, points, 2, mode, factor,
                                [](const PointActions& r) { return r.shear; });
    if (strip != 1) return;
    InSpansDataSet* spans = Spans();
    for (int j = 1; spans && j <= spans->numOfSupports; ++j) {
        const SupportActions& a = supports.At(j, 2);
        const SupportActions& b = supports.At(j, 3);
        const float ra = a.reaction + a.value3, rb = b.reaction + b.value3;
        const bool takeA = combostep::TakeFirst(mode, ra, rb);
        combostep::AddSupport(supportActions.At(j), takeA ? a : b, factor);
    }
}

void OutFrame::AddSelectedLoadCase(int strip, int combination, int loadCase, int mode, float factor) {
    (void)combination;
    int first, last;
    SpanRows(first, last);
    for (int s = first; s <= last; ++s)
        for (int p = RowFirstPoint(s), pEnd = RowLastPoint(s); p <= pEnd; ++p) {
            const PointActions& a = loadCasePointActions.At(loadCase, 0, strip - 1, p);
            const PointActions& b = loadCasePointActions.At(loadCase, 1, strip - 1, p);
            const bool takeA = combostep::TakeFirst(mode, a.moment, b.moment);
            combostep::AddPoint(pointActions.At(p), takeA ? a : b, factor);
        }
    if (strip != 1) return;
    InSpansDataSet* spans = Spans();
    for (int j = 1; spans && j <= spans->numOfSupports; ++j) {
        const SupportActions& a = loadCaseSupportActions.At(loadCase, 0, j);
        const SupportActions& b = loadCaseSupportActions.At(loadCase, 1, j);
        const bool takeA = combostep::TakeFirst(mode, combostep::ColumnMoment(a), combostep::ColumnMoment(b));
        combostep::AddSupport(supportActions.At(j), takeA ? a : b, factor);
    }
}

void OutFrame::AddSelectedLoadCaseByShear(int strip, int combination, int loadCase, int mode, float factor) {
    (void)combination;
    if (factor == 0.0f) return;
    int first, last;
    SpanRows(first, last);
    for (int s = first; s <= last; ++s)
        for (int p = RowFirstPoint(s), pEnd = RowLastPoint(s); p <= pEnd; ++p) {
            const PointActions& a = loadCasePointActions.At(loadCase, 0, strip - 1, p);
            const PointActions& b = loadCasePointActions.At(loadCase, 1, strip - 1, p);
            const bool takeA = combostep::TakeFirst(mode, a.shear, b.shear);
            combostep::AddPoint(pointActions.At(p), takeA ? a : b, factor);
        }
    if (strip != 1) return;
    InSpansDataSet* spans = Spans();
    for (int j = 1; spans && j <= spans->numOfSupports; ++j) {
        const SupportActions& a = loadCaseSupportActions.At(loadCase, 0, j);
        const SupportActions& b = loadCaseSupportActions.At(loadCase, 1, j);
        const float ra = a.reaction + a.value3, rb = b.reaction + b.value3;
        const bool takeA = combostep::TakeFirst(mode, ra, rb);
        combostep::AddSupport(supportActions.At(j), takeA ? a : b, factor);
    }
}

void OutFrame::AddSpanPattern(int strip, int span, int mode, float factor) {
    int first, last;
    SpanRows(first, last);
    const auto& patterns = std::as_const(patternPointActions);
    for (int s = first; s <= last; ++s) {
        const int lo = RowFirstPoint(s), hi = RowLastPoint(s);
        // A row inside both tables runs along their last dimension (the
        // same sums as element by element).
        const bool inside =
            comborows::Inside(pointActions, lo, hi) && comborows::InsideRun(patterns, span, mode, strip - 1, lo, hi);
        if (inside && lo <= hi) {
            PointActions* w = pointActions.data;
            const PointActions* r = patterns.data + span * patterns.strides[0] + mode * patterns.strides[1] +
                                    (strip - 1) * patterns.strides[2];
            for (int p = lo; p <= hi; ++p) combostep::AddPoint(w[p], r[p], factor);
            continue;
        }
        for (int p = lo; p <= hi; ++p)
            combostep::AddPoint(pointActions.At(p), patternPointActions.Get(span, mode, strip - 1, p), factor);
    }
    if (strip != 1) return;
    InSpansDataSet* spans = Spans();
    for (int j = 1; spans && j <= spans->numOfSupports; ++j)
        combostep::AddSupport(supportActions.At(j), patternSupportActions.Get(span, mode, j), factor);
}

// ------------------------------------------------------------ folds

void OutFrame::FoldEnvelope(MultiDimArray<PointActions>& points, MultiDimArray<SupportActions>& supports, int strip,
                            int companionOffset, bool byShear) {
    const comborows::PointRows rows(*this);
    const int slots = (byShear ? 4 : 2) + std::max(companionOffset, 0);
    for (int s = rows.first; s <= rows.last; ++s) {
        const int lo = rows.First(s), hi = rows.Last(s);
        auto fold = [&](auto W, auto E) {
            comborows::Extremes run(extremes);
            for (int p = lo; p <= hi; ++p) {
                const PointActions w = W.Get(p);
                combostep::TakeBeyond(E, p, w, companionOffset, byShear);
                run.Widen(w.moment, w.shear);
            }
            run.GiveBack(extremes);
        };
        if (comborows::Inside(pointActions, lo, hi) && comborows::InsideSlots(points, strip - 1, lo, hi, slots))
            fold(comborows::Row<PointActions>(pointActions), comborows::Slots<PointActions>(points, strip - 1));
        else
            fold(comborows::AnyRow<PointActions>(pointActions),
                 comborows::AnySlots<MultiDimArray<PointActions>>(points, strip - 1));
    }
    if (strip != 1) return;
    InSpansDataSet* spans = Spans();
    for (int j = 1; spans && j <= spans->numOfSupports; ++j)
        combostep::TakeSupportBeyond(supports, j, supportActions.Get(j), companionOffset, byShear);
}

namespace comborows {

#if defined(__x86_64__) && defined(__GNUC__)
// FoldSpanPatterns' points eight at a time in the sixteen float lanes of
// one instruction, each point's moment and shear side by side: the points'
// slots (and their saved actions and secondary prestress) are packed once
// for all the patterns into groups of eight points (PackedPoints), each
// pattern is folded into them over every group in turn, each lane's sums
// the same products and sums in the same order as the point's own and each
// of its slots taken where the point's own test takes it, and the slots go
// back into the envelope after the last pattern (a companion where its
// slot was taken).
struct PackedGroup {
    int p0 = 0, points = 0;
};
struct PackedPoints {
    std::vector<PackedGroup> groups;
    // [group][slot][16], [group][16], [group][16]; the slots taken,
    // [group][slot] as lane masks.
    std::vector<float> slots, held, secondary;
    std::vector<uint16_t> taken;
    int slotCount = 0;
};
// The moments and shears of `points` (up to 8) records from q, side by
// side (the records' other values left out), nothing past them read.
__attribute__((target("avx512f"), always_inline)) inline __m512 MomentsAndShears(const PointActions* q, int points) {
    static_assert(sizeof(PointActions) == 16 && offsetof(PointActions, shear) == sizeof(float));
    const double* d = reinterpret_cast<const double*>(q);
    const int first = std::min(points, 4), second = std::max(points - 4, 0);
    const __m512d a = _mm512_maskz_loadu_pd(static_cast<__mmask8>((1u << (2 * first)) - 1u), d);
    const __m512d b = _mm512_maskz_loadu_pd(static_cast<__mmask8>((1u << (2 * second)) - 1u), d + 8);
    const __m512i even = _mm512_set_epi64(14, 12, 10, 8, 6, 4, 2, 0);
    return _mm512_castpd_ps(_mm512_permutex2var_pd(a, even, b));
}
// The slots' moments and shears (each record's first eight bytes) of the
// group's points, by their index in eight bytes from the envelope's base.
__attribute__((target("avx512f"))) inline __m256i SlotIndex(const PackedGroup& g, int stride) {
    alignas(32) int at[8];
    for (int l = 0; l < 8; ++l) at[l] = (g.p0 + std::min(l, g.points - 1)) * stride * 2;
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(at));
}
__attribute__((target("avx512f"))) void PackPatternPoints(PackedPoints& packed, const PointActions* saved,
                                                            const PointActions* secondary, const PointActions* envelope,
                                                            int stride) {
    const double* base = reinterpret_cast<const double*>(envelope);
    const size_t n = packed.groups.size();
    const int slots = packed.slotCount;
    packed.slots.assign(n * static_cast<size_t>(slots) * 16, 0.0f);
    packed.held.assign(n * 16, 0.0f);
    packed.secondary.assign(n * 16, 0.0f);
    packed.taken.assign(n * static_cast<size_t>(slots), 0);
    for (size_t i = 0; i < n; ++i) {
        const PackedGroup& g = packed.groups[i];
        const __mmask8 rows = static_cast<__mmask8>((1u << g.points) - 1u);
        const __m256i index = SlotIndex(g, stride);
        for (int k = 0; k < slots; ++k)
            _mm512_storeu_pd(reinterpret_cast<double*>(&packed.slots[(i * slots + k) * 16]),
                             _mm512_mask_i32gather_pd(_mm512_setzero_pd(), rows, index, base + 2 * k, 8));
        _mm512_storeu_ps(&packed.held[i * 16], MomentsAndShears(saved + g.p0, g.points));
        if (secondary) _mm512_storeu_ps(&packed.secondary[i * 16], MomentsAndShears(secondary + g.p0, g.points));
    }
}
// The lanes t of a into the slot at E, marked taken. (A function of its
// own, not a lambda: a lambda does not take on the lanes of the function
// it is in.)
__attribute__((target("avx512f"), always_inline)) inline void TakeLanes(float* E, uint16_t& taken, __mmask16 t,
                                                                       __m512 a) {
    _mm512_storeu_ps(E, _mm512_mask_mov_ps(_mm512_loadu_ps(E), t, a));
    taken = static_cast<uint16_t>(taken | t);
}
// One pattern (its live load's and dead load's reduction's rows) through
// every group; its greatest and least values (the moments in the even
// lanes, the shears in the odd) into high and low.
__attribute__((target("avx512f") DRUX_NO_FP_CONTRACT)) void FoldPatternSixteen(
    PackedPoints& packed, const PointActions* live, const PointActions* dead, bool prestressed, float factor,
    float reduction, float adverse, float beneficial, bool byShear, float* high, float* low) {
    const __m512 F = _mm512_set1_ps(factor), R = _mm512_set1_ps(reduction), zero = _mm512_setzero_ps();
    const __m512 A = _mm512_set1_ps(adverse), B = _mm512_set1_ps(beneficial);
    const __m512 kept = _mm512_set1_ps(9.99e30f);
    const __m512i magnitude = _mm512_set1_epi32(0x7fffffff);
    constexpr unsigned kMoments = 0x5555u, kShears = 0xAAAAu;
    auto pairs = [](__mmask16 m, bool moments) {
        const unsigned v = m;
        return static_cast<__mmask16>(moments ? (v & kMoments) | ((v & kMoments) << 1) : (v & kShears) | ((v & kShears) >> 1));
    };
    __m512 hi = _mm512_set1_ps(-std::numeric_limits<float>::infinity());
    __m512 lo = _mm512_set1_ps(std::numeric_limits<float>::infinity());
    const int slots = packed.slotCount;
    for (size_t i = 0; i < packed.groups.size(); ++i) {
        const PackedGroup& g = packed.groups[i];
        const __mmask16 lanes = static_cast<__mmask16>((1u << (2 * g.points)) - 1u);
        __m512 a = _mm512_loadu_ps(&packed.held[i * 16]);
        if (dead) a = _mm512_add_ps(a, _mm512_mul_ps(R, MomentsAndShears(dead + g.p0, g.points)));
        a = _mm512_add_ps(a, _mm512_mul_ps(F, MomentsAndShears(live + g.p0, g.points)));
        if (prestressed) {
            // The beneficial factor where the working moment and the
            // prestress moment have opposite signs, else the adverse.
            const __m512 e = _mm512_loadu_ps(&packed.secondary[i * 16]);
            const __m512 am = _mm512_moveldup_ps(a), em = _mm512_moveldup_ps(e);
            const __mmask16 opposite =
                (_mm512_cmp_ps_mask(am, zero, _CMP_GT_OQ) & _mm512_cmp_ps_mask(em, zero, _CMP_LT_OQ)) |
                (_mm512_cmp_ps_mask(am, zero, _CMP_LT_OQ) & _mm512_cmp_ps_mask(em, zero, _CMP_GT_OQ));
            a = _mm512_add_ps(a, _mm512_mul_ps(_mm512_mask_blend_ps(opposite, A, B), e));
        }
        float* E = &packed.slots[i * slots * 16];
        uint16_t* taken = &packed.taken[i * slots];
        const __m512 E0 = _mm512_loadu_ps(E), E1 = _mm512_loadu_ps(E + 16);
        TakeLanes(E, taken[0], pairs(_mm512_cmp_ps_mask(E0, a, _CMP_GT_OQ), true) & lanes, a);
        TakeLanes(E + 16, taken[1], pairs(_mm512_cmp_ps_mask(a, E1, _CMP_GT_OQ), true) & lanes, a);
        if (byShear) {
            const __m512 E2 = _mm512_loadu_ps(E + 32), E3 = _mm512_loadu_ps(E + 48);
            TakeLanes(E + 32, taken[2], pairs(_mm512_cmp_ps_mask(E2, a, _CMP_GT_OQ), false) & lanes, a);
            TakeLanes(E + 48, taken[3], pairs(_mm512_cmp_ps_mask(a, E3, _CMP_GT_OQ), false) & lanes, a);
        }
        // The values inside the sizes the extremes keep.
        const __m512 size = _mm512_castsi512_ps(_mm512_and_si512(_mm512_castps_si512(a), magnitude));
        const __mmask16 in = _mm512_cmp_ps_mask(size, kept, _CMP_LT_OQ) & lanes;
        hi = _mm512_mask_max_ps(hi, in, hi, a);
        lo = _mm512_mask_min_ps(lo, in, lo, a);
    }
    _mm512_storeu_ps(high, hi);
    _mm512_storeu_ps(low, lo);
}
__attribute__((target("avx512f"))) void PutPatternPoints(const PackedPoints& packed, PointActions* envelope, int stride,
                                                           int companion) {
    double* base = reinterpret_cast<double*>(envelope);
    const int slots = packed.slotCount;
    for (size_t i = 0; i < packed.groups.size(); ++i) {
        const PackedGroup& g = packed.groups[i];
        const __mmask8 rows = static_cast<__mmask8>((1u << g.points) - 1u);
        const __m256i index = SlotIndex(g, stride);
        for (int k = 0; k < slots; ++k) {
            const __m512d v = _mm512_loadu_pd(reinterpret_cast<const double*>(&packed.slots[(i * slots + k) * 16]));
            _mm512_mask_i32scatter_pd(base + 2 * k, rows, index, v, 8);
            if (companion > 0) {
                // A point's two lanes are taken together: its even lane says.
                const unsigned t = packed.taken[i * slots + k];
                unsigned points = 0;
                for (int l = 0; l < 8; ++l)
                    if (t & (1u << (2 * l))) points |= 1u << l;
                _mm512_mask_i32scatter_pd(base + 2 * (k + companion), static_cast<__mmask8>(points & rows), index, v, 8);
            }
        }
    }
}
#endif

bool FoldSpanPatterns(OutFrame& frame, int strip, float factor, float reduction, bool pairs, const PatternFold& fold) {
    InSpansDataSet* spans = frame.Spans();
    if (!fold.points || !fold.supports || !spans || strip < 1) return false;
    const PointRows rows(frame);
    int first, last;
    frame.SpanRows(first, last);
    if (last < first) return false;
    const MultiDimArray<PointActions>& patterns = frame.patternPointActions;
    const int types = patterns.GetExtent(1);
    // The pattern types a pair and a single span take, with the dead load's
    // reduction's where it is added.
    const int pairReduction = reduction != 0.0f && types > 3 ? 3 : -1;
    const int singleReduction = reduction != 0.0f && types > 2 ? 2 : -1;
    const int slots = (fold.byShear ? 4 : 2) + std::max(fold.companionOffset, 0);
    // Every row's points inside every array the pass reaches, the rows'
    // points one after another without overlapping.
    int previous = -1;
    for (int s = rows.first; s <= rows.last; ++s) {
        const int lo = rows.First(s), hi = rows.Last(s);
        if (lo > hi) continue;
        if (lo <= previous) return false;
        previous = hi;
        if (!Inside(frame.pointActions, lo, hi) || !Inside(frame.savedPointActions, lo, hi) ||
            !InsideSlots(*fold.points, strip - 1, lo, hi, slots))
            return false;
        if (fold.prestressed && !InsideRun(frame.prestressPointActions, 2, 1, strip - 1, lo, hi)) return false;
        for (const int span : {first, last})
            for (const int type : {pairs ? 0 : 1, 1, pairs ? pairReduction : singleReduction, singleReduction})
                if (type >= 0 && !InsideRun(patterns, span, type, strip - 1, lo, hi)) return false;
    }
    auto factorFor = [&](float working, float prestress) {
        return combostep::PrestressFactorFor(working, prestress, fold.adverse, fold.beneficial);
    };
    // The patterns in their order: the pairs, then the single spans.
    struct Pattern {
        int span, lower, type, firstSpan, lastSpan;
        const PointActions *live, *dead;
    };
    const auto runOf = [&](int span, int type) {
        return patterns.data + span * patterns.strides[0] + type * patterns.strides[1] + (strip - 1) * patterns.strides[2];
    };
    std::vector<Pattern> list;
    if (pairs)
        for (int i = first; i <= last - 1; ++i)
            list.push_back({i, pairReduction, 0, i, i + 1, runOf(i, 0), pairReduction >= 0 ? runOf(i, pairReduction) : nullptr});
    for (int i = first; i <= last; ++i)
        list.push_back({i, singleReduction, 1, i, i, runOf(i, 1), singleReduction >= 0 ? runOf(i, singleReduction) : nullptr});
    frame.SaveCaseActions(strip);
    const PointActions* saved = frame.savedPointActions.data;
    const PointActions* secondary = fold.prestressed ? frame.prestressPointActions.data +
                                                           2 * frame.prestressPointActions.strides[0] +
                                                           frame.prestressPointActions.strides[1] +
                                                           (strip - 1) * frame.prestressPointActions.strides[2]
                                                     : nullptr;
    // A point's working actions under a pattern, each sum as the steps make
    // it: the saved actions, the dead load's reduction, the live load, the
    // secondary prestress.
    auto working = [&](const Pattern& q, int p) {
        PointActions a = saved[p];
        if (q.dead) combostep::AddPoint(a, q.dead[p], reduction);
        combostep::AddPoint(a, q.live[p], factor);
        if (secondary) {
            const PointActions e = secondary[p];
            combostep::AddPoint(a, e, factorFor(a.moment, e.moment));
        }
        return a;
    };
    // The points a block at a time, every pattern in turn over the block:
    // each point takes the patterns in their order, as the steps give them
    // to it, while its slots stay in the cache. Each pattern's extremes
    // widen over its points in their order, from nothing; they are joined
    // into the frame's in the patterns' order below: the greatest (least)
    // of a pattern's values is its first such value, which the steps would
    // also have kept, where it is beyond what the patterns before reached.
    const Slots<PointActions> E(*fold.points, strip - 1);
    const int companion = fold.companionOffset;
    constexpr float kNone = std::numeric_limits<float>::infinity();
    std::vector<float> ranges(list.size() * 4);
    for (size_t n = 0; n < list.size(); ++n) {
        ranges[4 * n] = -kNone, ranges[4 * n + 1] = kNone, ranges[4 * n + 2] = -kNone, ranges[4 * n + 3] = kNone;
    }
    bool folded = false;
#if defined(__x86_64__) && defined(__GNUC__)
    // Eight points at a time through every pattern where the processor has
    // sixteen lanes. A pattern's greatest and least values are the same
    // whatever order its points come in, but for a tie of +0 and -0, where
    // the points' order decides which is the first: a pattern whose bound
    // is a zero has its bounds widened again point after point.
    const bool sixteen = vectorlanes::Has(vectorlanes::Width::Avx512);
    if (sixteen) {
        PackedPoints packed;
        packed.slotCount = fold.byShear ? 4 : 2;
        for (int s = rows.first; s <= rows.last; ++s)
            for (int lo = rows.First(s), hi = rows.Last(s); lo <= hi; lo += 8)
                packed.groups.push_back({lo, std::min(8, hi - lo + 1)});
        PackPatternPoints(packed, saved, secondary, E.base, E.stride);
        std::vector<float> lanes(list.size() * 32);
        auto* bounds = reinterpret_cast<float(*)[2][16]>(lanes.data());
        for (size_t n = 0; n < list.size(); ++n)
            FoldPatternSixteen(packed, list[n].live, list[n].dead, secondary != nullptr, factor, reduction, fold.adverse,
                               fold.beneficial, fold.byShear, bounds[n][0], bounds[n][1]);
        PutPatternPoints(packed, E.base, E.stride, companion);
        for (size_t n = 0; n < list.size(); ++n) {
            float* r = &ranges[4 * n];
            for (int l = 0; l < 16; l += 2) {
                r[0] = std::max(r[0], bounds[n][0][l]);
                r[1] = std::min(r[1], bounds[n][1][l]);
                r[2] = std::max(r[2], bounds[n][0][l + 1]);
                r[3] = std::min(r[3], bounds[n][1][l + 1]);
            }
            if (r[0] == 0.0f || r[1] == 0.0f || r[2] == 0.0f || r[3] == 0.0f) {
                r[0] = -kNone, r[1] = kNone, r[2] = -kNone, r[3] = kNone;
                Extremes run(r);
                for (int row = rows.first; row <= rows.last; ++row)
                    for (int p = rows.First(row), hi = rows.Last(row); p <= hi; ++p) {
                        const PointActions a = working(list[n], p);
                        run.Widen(a.moment, a.shear);
                    }
                run.GiveBack(r);
            }
        }
        folded = true;
    }
#endif
    constexpr int kBlock = 64;
    for (int s = rows.first; s <= rows.last && !folded; ++s)
        for (int lo = rows.First(s), hi = rows.Last(s); lo <= hi; lo += kBlock) {
            const int end = std::min(hi, lo + kBlock - 1);
            for (size_t n = 0; n < list.size(); ++n) {
                const Pattern& q = list[n];
                Extremes run(&ranges[4 * n]);
                for (int p = lo; p <= end; ++p) {
                    const PointActions a = working(q, p);
                    combostep::TakeBeyond(E, p, a, companion, fold.byShear);
                    run.Widen(a.moment, a.shear);
                }
                run.GiveBack(&ranges[4 * n]);
            }
        }
    float* x = frame.extremes;
    for (size_t n = 0; n < list.size(); ++n) {
        const float* r = &ranges[4 * n];
        x[0] = r[0] > x[0] ? r[0] : x[0];
        x[1] = r[1] < x[1] ? r[1] : x[1];
        x[2] = r[2] > x[2] ? r[2] : x[2];
        x[3] = r[3] < x[3] ? r[3] : x[3];
    }
    // The contraflexure walk of a loaded span reads the working moments at
    // its row's points: the loaded spans' rows are worked out for it (every
    // row, where a span's walk reaches a point outside its own row).
    const MultiDimArray<int>* table = frame.Points() ? &frame.Points()->spanPoints : nullptr;
    auto ownRow = [&](int span) {
        if (!table || table->GetExtent(1) <= 7) return false;
        const int lo = table->Get(span, 1), hi = table->Get(span, 2);
        auto in = [&](int k) { return k >= lo && k <= hi; };
        const int a = table->Get(span, 3), b = table->Get(span, 4);
        return in(table->Get(span, 7)) && (a > b || (in(a) && in(b)));
    };
    MultiDimArray<SupportActions>& supportEnvelope = *fold.supports;
    const int supportCount = spans->numOfSupports;
    for (const Pattern& q : list) {
        if (fold.contraflexure) {
            const bool own = ownRow(q.firstSpan) && ownRow(q.lastSpan);
            for (int s = own ? q.firstSpan : rows.first; s <= (own ? q.lastSpan : rows.last); ++s)
                for (int p = rows.First(s), hi = rows.Last(s); p <= hi; ++p) frame.pointActions.data[p] = working(q, p);
            frame.UpdateContraflexurePoints(strip, q.firstSpan, q.lastSpan);
        }
        if (strip != 1) continue;
        // The supports as the steps one after another take them.
        combostep::CopyRange(frame.supportActions, frame.savedSupportActions, 1, supportCount);
        for (int j = 1; j <= supportCount; ++j) {
            SupportActions& a = frame.supportActions.At(j);
            if (q.lower >= 0) combostep::AddSupport(a, frame.patternSupportActions.Get(q.span, q.lower, j), reduction);
            combostep::AddSupport(a, frame.patternSupportActions.Get(q.span, q.type, j), factor);
        }
        if (fold.prestressed)
            for (int j = 1; j <= supportCount; ++j) {
                const SupportActions r = frame.prestressSupportActions.Get(2, 1, j);
                SupportActions& a = frame.supportActions.At(j);
                combostep::AddSupport(a, r, factorFor(a.momentAbove, r.momentAbove));
            }
        for (int j = 1; j <= supportCount; ++j)
            combostep::TakeSupportBeyond(supportEnvelope, j, frame.supportActions.Get(j), companion, fold.byShear);
    }
    frame.RestoreCaseActions(strip);
    return true;
}

}  // namespace comborows

void OutFrame::UpdateCharacteristicEnvelope(int strip) {
    FoldEnvelope(characteristicPointEnvelope, characteristicSupportEnvelope, strip, 2, false);
}

void OutFrame::UpdatePermanentEnvelope(int strip) {
    FoldEnvelope(permanentPointEnvelope, permanentSupportEnvelope, strip, 2, false);
}

// The short-term envelope: slots 0..3 by moment and shear, with their
// companions 4..7, which later receive the secondary prestress instead of
// the full one.
void OutFrame::UpdateServiceEnvelope(int strip) {
    FoldEnvelope(servicePointEnvelope, serviceSupportEnvelope, strip, 4, true);
}

void OutFrame::UpdateUltimateEnvelope(int strip, int firstSpan, int lastSpan, int slotBase, int flag) {
    // The span range of a result names the spans it loads; the merge covers
    // every span, for a pattern's moments reach the spans it leaves unloaded.
    (void)firstSpan;
    (void)lastSpan;
    const comborows::PointRows rows(*this);
    // flag 1: the live-load segment passes, which fold by shear only.
    const bool moments = flag != 1;
    for (int s = rows.first; s <= rows.last; ++s) {
        const int lo = rows.First(s), hi = rows.Last(s);
        auto fold = [&](auto W, auto E) {
            comborows::Extremes run(extremes);
            for (int p = lo; p <= hi; ++p) {
                const PointActions w = W.Get(p);
                auto take = [&](int slot) {
                    PointActions& e = E.At(p, slotBase + slot);
                    e.moment = w.moment;
                    e.shear = w.shear;
                };
                if (moments && E.Get(p, slotBase).moment > w.moment) take(0);
                if (moments && w.moment > E.Get(p, slotBase + 1).moment) take(1);
                if (E.Get(p, slotBase + 2).shear > w.shear) take(2);
                if (w.shear > E.Get(p, slotBase + 3).shear) take(3);
                run.Widen(w.moment, w.shear);
            }
            run.GiveBack(extremes);
        };
        if (slotBase >= 0 && comborows::Inside(pointActions, lo, hi) &&
            comborows::InsideSlots(ultimatePointEnvelope, strip - 1, lo, hi, slotBase + 4))
            fold(comborows::Row<PointActions>(pointActions),
                 comborows::Slots<PointActions>(ultimatePointEnvelope, strip - 1));
        else
            fold(comborows::AnyRow<PointActions>(pointActions),
                 comborows::AnySlots<MultiDimArray<PointActions>>(ultimatePointEnvelope, strip - 1));
    }
    // The segment passes carry their live load at the points only: the
    // column envelopes take nothing from them.
    if (strip != 1 || !moments) return;
    InSpansDataSet* spans = Spans();
    for (int j = 1; spans && j <= spans->numOfSupports; ++j) {
        const SupportActions w = supportActions.Get(j);
        if (moments && combostep::ColumnMoment(ultimateSupportEnvelope.Get(j, slotBase)) > combostep::ColumnMoment(w))
            combostep::TakeSupport(ultimateSupportEnvelope.At(j, slotBase), w);
        if (moments && combostep::ColumnMoment(w) > combostep::ColumnMoment(ultimateSupportEnvelope.Get(j, slotBase + 1)))
            combostep::TakeSupport(ultimateSupportEnvelope.At(j, slotBase + 1), w);
        if (ultimateSupportEnvelope.Get(j, slotBase + 2).reaction > w.reaction)
            combostep::TakeSupport(ultimateSupportEnvelope.At(j, slotBase + 2), w);
        if (w.reaction > ultimateSupportEnvelope.Get(j, slotBase + 3).reaction)
            combostep::TakeSupport(ultimateSupportEnvelope.At(j, slotBase + 3), w);
    }
}

void OutFrame::UpdateUltimatePatternEnvelope(int strip) {
    FoldEnvelope(ultimatePatternEnvelopePoints, ultimatePatternEnvelopeSupports, strip, 0, false);
}

void OutFrame::UpdateTwoSlotEnvelope(int strip) {
    FoldEnvelope(twoSlotPointEnvelope, twoSlotSupportEnvelope, strip, 0, false);
}

// ------------------------------------------------------------ reversing and envelope cases

void OutFrame::AddSpecialCasesPass(int kind, int strip, int combination, int skipLiveLoad, int byShear, int mode,
                                   int selector, bool liveFromSegments) {
    InLoadsDataSet* loads = Loads();
    if (!loads) return;
    InDesignDataSet* design = Design();
    const comborows::CaseFactors factors(*this, kind, combination);
    for (int k = 1; k <= loads->numOfLoadCases; ++k) {
        const LoadCaseInfo info = loads->loadCaseInfo.Get(k);
        const short t = info.loadType;
        const float f = factors.Of(k);
        if (t == InLoadsDataSet::kAlternateLive || t == InLoadsDataSet::kAlternateWind ||
            t == InLoadsDataSet::kAlternateEarthquake)
            continue;
        auto reversal = [&](float factor, const MultiDimArray<PointActions>& p, const MultiDimArray<SupportActions>& s) {
            if (byShear) AddSelectedEnvelopeByShear(strip, combination, mode, factor, p, s);
            else AddSelectedEnvelope(strip, combination, mode, factor, p, s);
        };
        if (t == InLoadsDataSet::kLiveLoad && liveFromSegments) {
            if (f != 0.0f) AddSelectedSegmentEnvelope(strip, combination, mode, f);
            continue;
        }
        if (t == InLoadsDataSet::kLiveLoad && !skipLiveLoad) {
            if (f == 0.0f) continue;
            if (liveEnvelopeInCombination == 1) reversal(f, livePointEnvelope, liveSupportEnvelope);
            // Without a reversal every live-load case of applied loads
            // counts once, with its own factor.
            else if (liveLoadCase >= 1 && info.loadDefinition == 0) AddLoadCaseActions(strip, combination, k, f);
            continue;
        }
        if (t == InLoadsDataSet::kWindLoad) {
            if (f != 0.0f && windEnvelopeInCombination == 1) reversal(f, windPointEnvelope, windSupportEnvelope);
            continue;
        }
        if (t == InLoadsDataSet::kEarthquakeLoad) {
            if (f == 0.0f || quakeEnvelopeInCombination != 1) continue;
            float factor = f;
            if (kind == InLoadsDataSet::kUltimate && selector == 5) factor = 0.0f;
            if (kind == InLoadsDataSet::kUltimate && selector == 9 && design &&
                design->earthquakeParams.shearCapacityBasis != 0)
                factor = comborows::CapacityShearFactor(f, design->earthquakeParams.earthquakeLoadMultiplier);
            if (factor != 0.0f) reversal(factor, quakePointEnvelope, quakeSupportEnvelope);
            continue;
        }
        if ((info.loadDefinition == 2 || info.loadDefinition == 3) && f != 0.0f) {
            if (byShear) AddSelectedLoadCaseByShear(strip, combination, k, mode, f);
            else AddSelectedLoadCase(strip, combination, k, mode, f);
        }
    }
}

void OutFrame::AddSpecialCasesCharacteristic(int strip, int combination, int skipLiveLoad) {
    SaveCaseActions(strip);
    for (int mode = 0; mode <= 1; ++mode) {
        AddSpecialCasesPass(InLoadsDataSet::kCharacteristic, strip, combination, skipLiveLoad, 0, mode, 0);
        UpdateCharacteristicEnvelope(strip);
        RestoreCaseActions(strip);
    }
}

void OutFrame::AddSpecialCasesPermanent(int strip, int combination, int skipLiveLoad) {
    SaveCaseActions(strip);
    for (int mode = 0; mode <= 1; ++mode) {
        AddSpecialCasesPass(InLoadsDataSet::kPermanent, strip, combination, skipLiveLoad, 0, mode, 0);
        UpdatePermanentEnvelope(strip);
        RestoreCaseActions(strip);
    }
}

void OutFrame::AddSpecialCasesShortTerm(int strip, int combination, int skipLiveLoad) {
    SaveCaseActions(strip);
    for (int pass = 0; pass < 4; ++pass) {
        AddSpecialCasesPass(InLoadsDataSet::kShortTerm, strip, combination, skipLiveLoad, pass / 2, pass % 2, 0);
        UpdateServiceEnvelope(strip);
        RestoreCaseActions(strip);
    }
}

void OutFrame::AddSpecialCasesUltimate(int strip, int combination, int skipLiveLoad, int firstSpan, int lastSpan,
                                       int selector) {
    InGeneralDataSet* general = General();
    const bool prestressed = general && general->prestressed != 'N';
    SaveCaseActions(strip);
    for (int pass = 0; pass < 4; ++pass) {
        AddSpecialCasesPass(InLoadsDataSet::kUltimate, strip, combination, skipLiveLoad, pass / 2, pass % 2,
                            selector);
        if (prestressed) AddPrestressActionsUltimate(strip, combination);
        FoldUltimateResult(strip, firstSpan, lastSpan, selector, 0);
        RestoreCaseActions(strip);
    }
}

// ------------------------------------------------------------ prestress

void OutFrame::AddPrestressActionsUltimate(int strip, int combination) {
    const float adverse = PrestressFactor(InLoadsDataSet::kUltimate, combination, 1);
    const float beneficial = PrestressFactor(InLoadsDataSet::kUltimate, combination, 2);
    auto factorFor = [&](float working, float prestress) {
        return combostep::PrestressFactorFor(working, prestress, adverse, beneficial);
    };
    const comborows::PointRows rows(*this);
    for (int s = rows.first; s <= rows.last; ++s) {
        const int lo = rows.First(s), hi = rows.Last(s);
        // A row inside both tables is reached in place (the same sums).
        if (lo <= hi && comborows::Inside(pointActions, lo, hi) &&
            comborows::InsideRun(prestressPointActions, 2, 1, strip - 1, lo, hi)) {
            const comborows::Run<PointActions> secondary(prestressPointActions, 2, 1, strip - 1);
            PointActions* w = pointActions.data;
            for (int p = lo; p <= hi; ++p) {
                const PointActions e = secondary.Get(p);
                combostep::AddPoint(w[p], e, factorFor(w[p].moment, e.moment));
            }
            continue;
        }
        for (int p = lo; p <= hi; ++p) {
            const PointActions e = prestressPointActions.Get(2, 1, strip - 1, p);
            PointActions& w = pointActions.At(p);
            combostep::AddPoint(w, e, factorFor(w.moment, e.moment));
        }
    }
    if (strip != 1) return;
    InSpansDataSet* spans = Spans();
    for (int j = 1; spans && j <= spans->numOfSupports; ++j) {
        const SupportActions r = prestressSupportActions.Get(2, 1, j);
        SupportActions& w = supportActions.At(j);
        combostep::AddSupport(w, r, factorFor(w.momentAbove, r.momentAbove));
    }
}

void OutFrame::AddPrestressActionsShortTerm(int strip, int combination) {
    const float f = PrestressFactor(InLoadsDataSet::kShortTerm, combination, 1);
    int first, last;
    SpanRows(first, last);
    for (int s = first; s <= last; ++s)
        for (int p = RowFirstPoint(s), pEnd = RowLastPoint(s); p <= pEnd; ++p) {
            const PointActions full = prestressPointActions.Get(2, 0, strip - 1, p);
            const PointActions secondary = prestressPointActions.Get(2, 1, strip - 1, p);
            for (int slot = 0; slot < 8; ++slot)
                combostep::AddPoint(servicePointEnvelope.At(strip - 1, p, slot), slot < 4 ? full : secondary, f);
            for (int slot = 0; slot < 8; ++slot) {
                const PointActions e = servicePointEnvelope.Get(strip - 1, p, slot);
                UpdateExtremes(e.moment, e.shear);
            }
        }
    if (strip != 1) return;
    InSpansDataSet* spans = Spans();
    for (int j = 1; spans && j <= spans->numOfSupports; ++j)
        for (int slot = 0; slot < 4; ++slot)
            combostep::AddSupport(serviceSupportEnvelope.At(j, slot), prestressSupportActions.Get(2, 0, j), f);
}

namespace combostep {

// The service prestress into slots 0/1 (full) and 2/3 (secondary) of a
// four-slot service envelope.
template <class Frame>
void AddServicePrestress(Frame& frame, MultiDimArray<PointActions>& points, MultiDimArray<SupportActions>& supports,
                         int strip, float f) {
    int first, last;
    frame.SpanRows(first, last);
    for (int s = first; s <= last; ++s)
        for (int p = frame.RowFirstPoint(s), pEnd = frame.RowLastPoint(s); p <= pEnd; ++p) {
            const PointActions full = frame.prestressPointActions.Get(2, 0, strip - 1, p);
            const PointActions secondary = frame.prestressPointActions.Get(2, 1, strip - 1, p);
            for (int slot = 0; slot < 4; ++slot) AddPoint(points.At(strip - 1, p, slot), slot < 2 ? full : secondary, f);
            for (int slot = 0; slot < 4; ++slot) {
                const PointActions e = points.Get(strip - 1, p, slot);
                frame.UpdateExtremes(e.moment, e.shear);
            }
        }
    if (strip != 1) return;
    InSpansDataSet* spans = frame.Spans();
    for (int j = 1; spans && j <= spans->numOfSupports; ++j)
        for (int slot = 0; slot < 4; ++slot)
            AddSupport(supports.At(j, slot), frame.prestressSupportActions.Get(2, slot < 2 ? 0 : 1, j), f);
}

}  // namespace combostep

void OutFrame::AddCharacteristicPrestress(int strip, int combination) {
    combostep::AddServicePrestress(*this, characteristicPointEnvelope, characteristicSupportEnvelope, strip,
                        PrestressFactor(InLoadsDataSet::kCharacteristic, combination, 1));
}

void OutFrame::AddPermanentPrestress(int strip, int combination) {
    combostep::AddServicePrestress(*this, permanentPointEnvelope, permanentSupportEnvelope, strip,
                        PrestressFactor(InLoadsDataSet::kPermanent, combination, 1));
}
