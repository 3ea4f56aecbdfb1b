// The points of the span rows that the combination steps walk, and the
// reads and writes of the arrays they walk them through.
//
// Each step goes through the points of one span row at a time. Where every
// point of the row lies inside an array, the row's elements are reached in
// place (the accessors without "Any"); otherwise through the array's At and
// Get (the "Any" accessors), which reach its default element outside it.
// A step's body is written once, as a generic lambda, and run with one kind
// of accessor or the other: the same elements, the same operations in the
// same order.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/MultiDimArray.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"

namespace comborows {

// The span rows of the frame and the first and last point of each, as
// OutFrame::SpanRows, RowFirstPoint and RowLastPoint give them.
class PointRows {
public:
    explicit PointRows(OutFrame& frame) {
        frame.SpanRows(first, last);
        OutXLocation* xloc = frame.Points();
        table = xloc ? &xloc->spanPoints : nullptr;
    }
    int First(int row) const { return table ? table->Get(row, 1) : 1; }
    int Last(int row) const { return table ? table->Get(row, 2) : 0; }

    int first = 1, last = 0;

private:
    const MultiDimArray<int>* table = nullptr;
};

// The factors of one row of a kind's combination table, as
// OutFrame::CaseFactor gives them, the table looked up once.
class CaseFactors {
public:
    CaseFactors(OutFrame& frame, int kind, int combination) : row(combination) {
        InLoadsDataSet* loads = frame.Loads();
        if (!loads || kind < InLoadsDataSet::kUltimate || kind > InLoadsDataSet::kCharacteristic) return;
        table = &loads->ComboFactors(kind);
        offset = kind == InLoadsDataSet::kUltimate ? 2 : 1;
    }
    float Of(int loadCase) const { return table ? table->Get(row, loadCase + offset) : 0.0f; }

private:
    const MultiDimArray<float>* table = nullptr;
    int row = 0, offset = 0;
};

// Whether points lo..hi (lo <= hi) lie inside a one-index array, inside row
// `row` of a [row][point][slot] array with at least `slots` slots, inside a
// [point][slot] array so, or inside the run [i0][i1][i2] of a four-index
// array.
template <class T>
bool Inside(const MultiDimArray<T>& a, int lo, int hi) {
    return a.allocated && a.ndims == 1 && lo >= 0 && hi < a.extents[0];
}
template <class T>
bool InsideSlots(const MultiDimArray<T>& a, int row, int lo, int hi, int slots) {
    return a.allocated && a.ndims == 3 && row >= 0 && row < a.extents[0] && lo >= 0 && hi < a.extents[1] &&
           slots <= a.extents[2];
}
template <class T>
bool InsideSlots(const MultiDimArray<T>& a, int lo, int hi, int slots) {
    return a.allocated && a.ndims == 2 && lo >= 0 && hi < a.extents[0] && slots <= a.extents[1];
}
template <class T>
bool InsideSlots(const MultiDimArray<T>& a, int i0, int row, int lo, int hi, int slots) {
    return a.allocated && a.ndims == 4 && i0 >= 0 && i0 < a.extents[0] && row >= 0 && row < a.extents[1] && lo >= 0 &&
           hi < a.extents[2] && slots <= a.extents[3];
}
template <class T>
bool InsideRun(const MultiDimArray<T>& a, int i0, int i1, int i2, int lo, int hi) {
    return a.allocated && a.ndims == 4 && i0 >= 0 && i0 < a.extents[0] && i1 >= 0 && i1 < a.extents[1] && i2 >= 0 &&
           i2 < a.extents[2] && lo >= 0 && hi < a.extents[3];
}

// A one-index array: Get(i), At(i).
template <class T>
struct Row {
    T* data;
    explicit Row(MultiDimArray<T>& a) : data(a.data) {}
    T Get(int i) const { return data[i]; }
    T& At(int i) const { return data[i]; }
};
template <class T>
struct AnyRow {
    MultiDimArray<T>* a;
    explicit AnyRow(MultiDimArray<T>& x) : a(&x) {}
    T Get(int i) const { return a->Get(i); }
    T& At(int i) const { return a->At(i); }
};

// The slots of the points of one row of a [row][point][slot] array, of
// row [i0][row] of a [i0][row][point][slot] array, or of a [point][slot]
// array: Get(i, slot), At(i, slot). E is the element type, const for an
// array only read.
template <class E>
struct Slots {
    E* base;
    int stride;
    template <class T>
    Slots(const MultiDimArray<T>& a, int row) : base(a.data + row * a.strides[0]), stride(a.strides[1]) {}
    template <class T>
    Slots(const MultiDimArray<T>& a, int i0, int row)
        : base(a.data + i0 * a.strides[0] + row * a.strides[1]), stride(a.strides[2]) {}
    template <class T>
    explicit Slots(const MultiDimArray<T>& a) : base(a.data), stride(a.strides[0]) {}
    std::remove_const_t<E> Get(int i, int slot) const { return base[i * stride + slot]; }
    E& At(int i, int slot) const { return base[i * stride + slot]; }
};
template <class Array>
struct AnySlots {
    Array* a;
    int row;
    AnySlots(Array& x, int r) : a(&x), row(r) {}
    auto Get(int i, int slot) const { return a->Get(row, i, slot); }
    auto& At(int i, int slot) const { return a->At(row, i, slot); }
};
template <class Array>
struct AnyCaseSlots {
    Array* a;
    int i0, row;
    AnyCaseSlots(Array& x, int j0, int r) : a(&x), i0(j0), row(r) {}
    auto Get(int i, int slot) const { return a->Get(i0, row, i, slot); }
    auto& At(int i, int slot) const { return a->At(i0, row, i, slot); }
};
template <class Array>
struct AnyPointSlots {
    Array* a;
    explicit AnyPointSlots(Array& x) : a(&x) {}
    auto Get(int i, int slot) const { return a->Get(i, slot); }
    auto& At(int i, int slot) const { return a->At(i, slot); }
};

// The points of the run [i0][i1][i2] of a four-index array, read: Get(i).
template <class T>
struct Run {
    const T* base;
    Run(const MultiDimArray<T>& a, int i0, int i1, int i2)
        : base(a.data + i0 * a.strides[0] + i1 * a.strides[1] + i2 * a.strides[2]) {}
    T Get(int i) const { return base[i]; }
};
template <class T>
struct AnyRun {
    const MultiDimArray<T>* a;
    int i0, i1, i2;
    AnyRun(const MultiDimArray<T>& x, int j0, int j1, int j2) : a(&x), i0(j0), i1(j1), i2(j2) {}
    T Get(int i) const { return a->Get(i0, i1, i2, i); }
};

// The run's extremes (OutFrame::extremes: the largest and smallest moment,
// the largest and smallest shear) widened by the values a fold passes, or
// one pair at a time by OutFrame::UpdateExtremes: a value inside +-9.99e30
// (|v| < 9.99e30 is -9.99e30 < v < 9.99e30, false for a NaN as both are)
// raises the largest where it is greater and lowers the smallest where it
// is less (the test itself as one instruction where the processor has it).
// Taken as values for a row of points (a local of the fold, held in
// registers) and given back when the row is done.
struct Extremes {
    float x0, x1, x2, x3;
    explicit Extremes(const float* run) : x0(run[0]), x1(run[1]), x2(run[2]), x3(run[3]) {}
    void Widen(float a, float b) {
        if (std::fabs(a) < 9.99e30f) {
            x0 = a > x0 ? a : x0;
            x1 = a < x1 ? a : x1;
        }
        if (std::fabs(b) < 9.99e30f) {
            x2 = b > x2 ? b : x2;
            x3 = b < x3 ? b : x3;
        }
    }
    void GiveBack(float* run) const {
        run[0] = x0;
        run[1] = x1;
        run[2] = x2;
        run[3] = x3;
    }
};

// f x the n points of run r added to the moments and shears of run d, the
// extremes widened by each sum in turn. Where the processor has the
// instructions, two points are summed at once (the same product and sum of
// each value, in float) and the extremes kept for four sets of points
// apart, then joined: the largest and the smallest of a set of
// values are the same whichever order they come in, but for a tie of +0
// and -0, where the sums' order decides which of the two is kept; a row
// where such a tie decides is widened again one sum after another.
inline void AddScaledRun(PointActions* d, const PointActions* r, int n, float f, Extremes& e) {
    int k = 0;
#if defined(__SSE2__)
    if (n >= 4) {
        const Extremes start = e;
        const __m128 f4 = _mm_set1_ps(f);
        const __m128 limit = _mm_set1_ps(9.99e30f);
        const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
        // The extremes of two pairs of points at a time: lanes 0 and 2 the
        // moments, 1 and 3 the shears.
        __m128 hi[2], lo[2];
        hi[0] = hi[1] = _mm_setr_ps(e.x0, e.x2, e.x0, e.x2);
        lo[0] = lo[1] = _mm_setr_ps(e.x1, e.x3, e.x1, e.x3);
        auto pair = [&](int j, __m128& h, __m128& l) {
            // moment and shear of point j, then of point j + 1
            const __m128 dj = _mm_movelh_ps(_mm_loadu_ps(&d[j].moment), _mm_loadu_ps(&d[j + 1].moment));
            const __m128 rj = _mm_movelh_ps(_mm_loadu_ps(&r[j].moment), _mm_loadu_ps(&r[j + 1].moment));
            const __m128 sum = _mm_add_ps(dj, _mm_mul_ps(rj, f4));
            _mm_storel_pi(reinterpret_cast<__m64*>(&d[j].moment), sum);
            _mm_storeh_pi(reinterpret_cast<__m64*>(&d[j + 1].moment), sum);
            // |v| < 9.99e30, false for a NaN
            const __m128 ok = _mm_cmplt_ps(_mm_and_ps(sum, magnitude), limit);
            h = _mm_or_ps(_mm_and_ps(ok, _mm_max_ps(sum, h)), _mm_andnot_ps(ok, h));
            l = _mm_or_ps(_mm_and_ps(ok, _mm_min_ps(sum, l)), _mm_andnot_ps(ok, l));
        };
        for (; k + 3 < n; k += 4) {
            pair(k, hi[0], lo[0]);
            pair(k + 2, hi[1], lo[1]);
        }
        alignas(16) float h[2][4], l[2][4];
        for (int a = 0; a < 2; ++a) {
            _mm_store_ps(h[a], hi[a]);
            _mm_store_ps(l[a], lo[a]);
        }
        bool tied = false;
        auto join = [&](const float (*v)[4], int lane, bool larger) {
            float x = v[0][lane];
            for (const float c : {v[0][lane + 2], v[1][lane], v[1][lane + 2]}) {
                if (c == x && std::bit_cast<std::uint32_t>(c) != std::bit_cast<std::uint32_t>(x)) tied = true;
                x = (larger ? c > x : c < x) ? c : x;
            }
            return x;
        };
        e.x0 = join(h, 0, true);
        e.x1 = join(l, 0, false);
        e.x2 = join(h, 1, true);
        e.x3 = join(l, 1, false);
        if (tied) {
            e = start;
            for (int j = 0; j < k; ++j) e.Widen(d[j].moment, d[j].shear);
        }
    }
#endif
    for (; k < n; ++k) {
        const float m = d[k].moment + r[k].moment * f;
        const float v = d[k].shear + r[k].shear * f;
        d[k].moment = m;
        d[k].shear = v;
        e.Widen(m, v);
    }
}

// The greatest and least moment and shear of a set of sums, every sum
// taken whatever its size (the callers test the sizes once at the end):
// the moments in lanes 0 and 2, the shears in lanes 1 and 3, two sets of
// lanes apart.
struct SumBounds {
#if defined(__SSE2__)
    __m128 hi[2], lo[2];
    __m128 nan;
    SumBounds() {
        hi[0] = hi[1] = _mm_set1_ps(-INFINITY);
        lo[0] = lo[1] = _mm_set1_ps(INFINITY);
        nan = _mm_setzero_ps();
    }
#endif
    float hiMoment = -INFINITY, loMoment = INFINITY, hiShear = -INFINITY, loShear = INFINITY;
    bool notANumber = false;

    // The four bounds joined: greatest moment, least moment, greatest
    // shear, least shear; whether a sum was not a number.
    void Join(float out[4], bool& anyNaN) const {
        out[0] = hiMoment;
        out[1] = loMoment;
        out[2] = hiShear;
        out[3] = loShear;
        anyNaN = notANumber;
#if defined(__SSE2__)
        alignas(16) float h[2][4], l[2][4], n[4];
        for (int a = 0; a < 2; ++a) {
            _mm_store_ps(h[a], hi[a]);
            _mm_store_ps(l[a], lo[a]);
        }
        _mm_store_ps(n, nan);
        for (int a = 0; a < 2; ++a)
            for (int lane = 0; lane < 4; lane += 2) {
                out[0] = std::fmax(out[0], h[a][lane]);
                out[1] = std::fmin(out[1], l[a][lane]);
                out[2] = std::fmax(out[2], h[a][lane + 1]);
                out[3] = std::fmin(out[3], l[a][lane + 1]);
            }
        for (const float v : n) anyNaN = anyNaN || std::bit_cast<std::uint32_t>(v) != 0;
#endif
    }
};

// One term of a sum of runs: f x the run that starts at `points`.
struct RunTerm {
    const PointActions* points;
    float factor;
};

// The points lo..hi of run d, each with the terms t[0..n) added in turn
// (d + r x f, as AddScaledRun sums), every sum bounded in b. A sum that
// is not a number stays so through the sums after it, so the run's final
// values tell whether one was.
inline void SumRunTerms(PointActions* d, int lo, int hi, const RunTerm* t, int n, SumBounds& b) {
    int p = lo;
#if defined(__SSE2__)
    auto pair = [](const PointActions* q) {
        return _mm_movelh_ps(_mm_loadu_ps(&q[0].moment), _mm_loadu_ps(&q[1].moment));
    };
    auto put = [](PointActions* q, __m128 v) {
        _mm_storel_pi(reinterpret_cast<__m64*>(&q[0].moment), v);
        _mm_storeh_pi(reinterpret_cast<__m64*>(&q[1].moment), v);
    };
    __m128 h0 = b.hi[0], h1 = b.hi[1], l0 = b.lo[0], l1 = b.lo[1];
    for (; p + 7 <= hi; p += 8) {
        __m128 a = pair(d + p), c = pair(d + p + 2), e = pair(d + p + 4), g = pair(d + p + 6);
        for (int j = 0; j < n; ++j) {
            const __m128 f = _mm_set1_ps(t[j].factor);
            const PointActions* r = t[j].points + p;
            a = _mm_add_ps(a, _mm_mul_ps(pair(r), f));
            c = _mm_add_ps(c, _mm_mul_ps(pair(r + 2), f));
            e = _mm_add_ps(e, _mm_mul_ps(pair(r + 4), f));
            g = _mm_add_ps(g, _mm_mul_ps(pair(r + 6), f));
            // (each bound's chain one step a term)
            h0 = _mm_max_ps(_mm_max_ps(a, c), h0);
            l0 = _mm_min_ps(_mm_min_ps(a, c), l0);
            h1 = _mm_max_ps(_mm_max_ps(e, g), h1);
            l1 = _mm_min_ps(_mm_min_ps(e, g), l1);
        }
        put(d + p, a);
        put(d + p + 2, c);
        put(d + p + 4, e);
        put(d + p + 6, g);
        b.nan = _mm_or_ps(b.nan, _mm_or_ps(_mm_cmpunord_ps(a, c), _mm_cmpunord_ps(e, g)));
    }
    for (; p + 1 <= hi; p += 2) {
        __m128 a = pair(d + p);
        for (int j = 0; j < n; ++j) {
            a = _mm_add_ps(a, _mm_mul_ps(pair(t[j].points + p), _mm_set1_ps(t[j].factor)));
            h0 = _mm_max_ps(a, h0);
            l0 = _mm_min_ps(a, l0);
        }
        put(d + p, a);
        b.nan = _mm_or_ps(b.nan, _mm_cmpunord_ps(a, a));
    }
    b.hi[0] = h0;
    b.hi[1] = h1;
    b.lo[0] = l0;
    b.lo[1] = l1;
#endif
    for (; p <= hi; ++p) {
        float m = d[p].moment, v = d[p].shear;
        for (int j = 0; j < n; ++j) {
            m = m + t[j].points[p].moment * t[j].factor;
            v = v + t[j].points[p].shear * t[j].factor;
            b.hiMoment = m > b.hiMoment ? m : b.hiMoment;
            b.loMoment = m < b.loMoment ? m : b.loMoment;
            b.hiShear = v > b.hiShear ? v : b.hiShear;
            b.loShear = v < b.loShear ? v : b.loShear;
        }
        d[p].moment = m;
        d[p].shear = v;
        b.notANumber = b.notANumber || std::isnan(m) || std::isnan(v);
    }
}

// One term of a live-load pattern: factor x row `row` of the unit span
// results added to pattern `pattern` of type `type`.
struct PatternTerm {
    int pattern, type, row;
    float factor;
};

// The term's points added to the pattern table P from the unit results U,
// strips 0..strips-1, the points of each run, widening the extremes.
void AddPatternTermPoints(MultiDimArray<PointActions>& P, const MultiDimArray<PointActions>& U, int strips,
                          const std::vector<std::pair<int, int>>& runs, const PatternTerm& t, float* extremes);

// Every term added, in their order, to P as FillDefault leaves it: the
// sums and the extremes bit for bit those of AddPatternTermPoints term
// after term.
void SumPatternPoints(MultiDimArray<PointActions>& P, const MultiDimArray<PointActions>& U, int strips,
                      const std::vector<std::pair<int, int>>& runs, const std::vector<PatternTerm>& terms,
                      float* extremes);

// f x the points lo..hi of runs ra and rb added to slots a and b of the
// envelope rows e, each sum widening the run's extremes as it goes.
template <class E, class RA, class RB>
void AddRunPair(E e, RA ra, RB rb, int lo, int hi, int a, int b, float f, float* extremes) {
    Extremes run(extremes);
    for (int p = lo; p <= hi; ++p) {
        const PointActions xa = ra.Get(p), xb = rb.Get(p);
        PointActions& ea = e.At(p, a);
        PointActions& eb = e.At(p, b);
        ea.moment += f * xa.moment;
        ea.shear += f * xa.shear;
        eb.moment += f * xb.moment;
        eb.shear += f * xb.shear;
        run.Widen(ea.moment, ea.shear);
        run.Widen(eb.moment, eb.shear);
    }
    run.GiveBack(extremes);
}

// The factor of an earthquake case in a combination whose shears are
// designed for capacity: the capacity-shear multiplier where the case's own
// factor is smaller in size, with the case's own sign (0.9 D - 1.0 E takes
// -2.5 E, not +2.5 E).
inline float CapacityShearFactor(float caseFactor, float multiplier) {
    return std::fabs(caseFactor) >= multiplier ? caseFactor : std::copysign(multiplier, caseFactor);
}

// The loaded-span patterns of one strip and combination (the adjacent
// pairs where `pairs`, then every single span) folded into an envelope, the
// points a block at a time through every pattern: a point's working
// actions are its saved actions plus the pattern's (the dead load's
// reduction first, where there is one, then the live load), plus the
// secondary prestress where it is taken, each sum as the steps one after
// another make it, then folded as OutFrame::FoldEnvelope folds it
// (`points` and `supports` the envelope, with its companions and shear
// slots), the contraflexure points of the loaded spans widened where
// asked; the same envelopes, extremes and contraflexure points as the
// steps give. False, with nothing changed, where a step would reach
// outside an array, where the span rows' points overlap or run backwards,
// or where there are no span rows: the steps are to be taken one after
// another instead.
struct PatternFold {
    MultiDimArray<PointActions>* points = nullptr;
    MultiDimArray<SupportActions>* supports = nullptr;
    int companionOffset = 0;
    bool byShear = false;
    // The ultimate kind's: the contraflexure points, and the secondary
    // prestress with its adverse and beneficial factors.
    bool contraflexure = false;
    bool prestressed = false;
    float adverse = 0.0f, beneficial = 0.0f;
};
bool FoldSpanPatterns(OutFrame& frame, int strip, float factor, float reduction, bool pairs, const PatternFold& fold);

}  // namespace comborows
