// Four calculation points' values side by side: float lanes, each taken
// through the same operations, rounded the same, as one value by itself (in
// one instruction where the processor has them), the lanes' tests, and the
// statics of four points of a span row under the row's loads.
#pragma once

#include <cmath>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "input/loads/LoadRecords.h"

namespace pointlanes {

// Four float values side by side, each taken through the same operations,
// rounded the same, as one value by itself (in one instruction where the
// processor has them), and the lanes' tests.
#if defined(__SSE2__)
struct Lanes {
    __m128 v;
};
struct LaneMask {
    __m128 m;
};
inline Lanes All(float a) { return {_mm_set1_ps(a)}; }
inline Lanes Of(const float* a) { return {_mm_loadu_ps(a)}; }
inline void Put(Lanes a, float* to) { _mm_storeu_ps(to, a.v); }
inline Lanes operator+(Lanes a, Lanes b) { return {_mm_add_ps(a.v, b.v)}; }
inline Lanes operator-(Lanes a, Lanes b) { return {_mm_sub_ps(a.v, b.v)}; }
inline Lanes operator*(Lanes a, Lanes b) { return {_mm_mul_ps(a.v, b.v)}; }
inline Lanes operator/(Lanes a, Lanes b) { return {_mm_div_ps(a.v, b.v)}; }
// v where it is greater than high (less than low), else high (low): a
// NaN or an equal value leaves it.
inline Lanes Raise(Lanes v, Lanes high) { return {_mm_max_ps(v.v, high.v)}; }
inline Lanes Lower(Lanes v, Lanes low) { return {_mm_min_ps(v.v, low.v)}; }
inline LaneMask operator==(Lanes a, Lanes b) { return {_mm_cmpeq_ps(a.v, b.v)}; }
inline LaneMask operator<=(Lanes a, Lanes b) { return {_mm_cmple_ps(a.v, b.v)}; }
inline LaneMask operator>=(Lanes a, Lanes b) { return {_mm_cmpge_ps(a.v, b.v)}; }
// !(a > b), true for a NaN as the negated test is.
inline LaneMask NotAbove(Lanes a, Lanes b) { return {_mm_cmpngt_ps(a.v, b.v)}; }
inline LaneMask operator<(Lanes a, Lanes b) { return {_mm_cmplt_ps(a.v, b.v)}; }
inline LaneMask operator>(Lanes a, Lanes b) { return {_mm_cmpgt_ps(a.v, b.v)}; }
inline Lanes Abs(Lanes a) { return {_mm_andnot_ps(_mm_set1_ps(-0.0f), a.v)}; }
inline Lanes Lanes4(float a, float b, float c, float d) { return {_mm_setr_ps(a, b, c, d)}; }
inline LaneMask Bits4(bool a, bool b, bool c, bool d) {
    return {_mm_castsi128_ps(_mm_setr_epi32(a ? -1 : 0, b ? -1 : 0, c ? -1 : 0, d ? -1 : 0))};
}
inline LaneMask NotEqual(Lanes a, Lanes b) { return {_mm_cmpneq_ps(a.v, b.v)}; }
inline LaneMask operator&(LaneMask a, LaneMask b) { return {_mm_and_ps(a.m, b.m)}; }
inline LaneMask operator|(LaneMask a, LaneMask b) { return {_mm_or_ps(a.m, b.m)}; }
// a and not b.
inline LaneMask AndNot(LaneMask a, LaneMask b) { return {_mm_andnot_ps(b.m, a.m)}; }
inline Lanes Choose(LaneMask m, Lanes a, Lanes b) { return {_mm_or_ps(_mm_and_ps(m.m, a.v), _mm_andnot_ps(m.m, b.v))}; }
// The lanes' tests as bits (lane l bit l).
inline unsigned Bits(LaneMask m) { return static_cast<unsigned>(_mm_movemask_ps(m.m)); }
#else
struct Lanes {
    float v[4];
};
struct LaneMask {
    bool m[4];
};
template <class F>
inline Lanes Each(F f) {
    Lanes r;
    for (int l = 0; l < 4; ++l) r.v[l] = f(l);
    return r;
}
template <class F>
inline LaneMask EachTest(F f) {
    LaneMask r;
    for (int l = 0; l < 4; ++l) r.m[l] = f(l);
    return r;
}
inline Lanes All(float a) { return Each([a](int) { return a; }); }
inline Lanes Of(const float* a) { return Each([a](int l) { return a[l]; }); }
inline void Put(Lanes a, float* to) {
    for (int l = 0; l < 4; ++l) to[l] = a.v[l];
}
inline Lanes operator+(Lanes a, Lanes b) { return Each([&](int l) { return a.v[l] + b.v[l]; }); }
inline Lanes operator-(Lanes a, Lanes b) { return Each([&](int l) { return a.v[l] - b.v[l]; }); }
inline Lanes operator*(Lanes a, Lanes b) { return Each([&](int l) { return a.v[l] * b.v[l]; }); }
inline Lanes operator/(Lanes a, Lanes b) { return Each([&](int l) { return a.v[l] / b.v[l]; }); }
inline Lanes Raise(Lanes v, Lanes high) { return Each([&](int l) { return v.v[l] > high.v[l] ? v.v[l] : high.v[l]; }); }
inline Lanes Lower(Lanes v, Lanes low) { return Each([&](int l) { return v.v[l] < low.v[l] ? v.v[l] : low.v[l]; }); }
inline LaneMask operator==(Lanes a, Lanes b) { return EachTest([&](int l) { return a.v[l] == b.v[l]; }); }
inline LaneMask operator<=(Lanes a, Lanes b) { return EachTest([&](int l) { return a.v[l] <= b.v[l]; }); }
inline LaneMask operator>=(Lanes a, Lanes b) { return EachTest([&](int l) { return a.v[l] >= b.v[l]; }); }
inline LaneMask NotAbove(Lanes a, Lanes b) { return EachTest([&](int l) { return !(a.v[l] > b.v[l]); }); }
inline LaneMask operator<(Lanes a, Lanes b) { return EachTest([&](int l) { return a.v[l] < b.v[l]; }); }
inline LaneMask operator>(Lanes a, Lanes b) { return EachTest([&](int l) { return a.v[l] > b.v[l]; }); }
inline Lanes Abs(Lanes a) { return Each([&](int l) { return std::fabs(a.v[l]); }); }
inline Lanes Lanes4(float a, float b, float c, float d) {
    const float v[4] = {a, b, c, d};
    return Of(v);
}
inline LaneMask Bits4(bool a, bool b, bool c, bool d) { return LaneMask{{a, b, c, d}}; }
inline LaneMask NotEqual(Lanes a, Lanes b) { return EachTest([&](int l) { return a.v[l] != b.v[l]; }); }
inline LaneMask operator&(LaneMask a, LaneMask b) { return EachTest([&](int l) { return a.m[l] && b.m[l]; }); }
inline LaneMask operator|(LaneMask a, LaneMask b) { return EachTest([&](int l) { return a.m[l] || b.m[l]; }); }
inline LaneMask AndNot(LaneMask a, LaneMask b) { return EachTest([&](int l) { return a.m[l] && !b.m[l]; }); }
inline Lanes Choose(LaneMask m, Lanes a, Lanes b) { return Each([&](int l) { return m.m[l] ? a.v[l] : b.v[l]; }); }
inline unsigned Bits(LaneMask m) {
    unsigned b = 0;
    for (int l = 0; l < 4; ++l) b |= m.m[l] ? 1u << l : 0u;
    return b;
}
#endif

// The greatest and least values a run of lanes takes (each value within
// the 9.99e30 the combinations mark an unreached slot by), from the run's
// extremes before.
struct LaneExtremes {
    Lanes high, low;
    explicit LaneExtremes(float highest, float lowest) : high(All(highest)), low(All(lowest)) {}
    void Fold(Lanes v) {
        const LaneMask in = (v > All(-9.99e30f)) & (v < All(9.99e30f));
        high = Choose(in & (v > high), v, high);
        low = Choose(in & (v < low), v, low);
    }
    // Into the run's: the greatest and least of the lanes' (whichever lane
    // reached one first, the values being the same).
    void Into(float& highest, float& lowest) const {
        float h[4], l[4];
        Put(high, h);
        Put(low, l);
        for (int k = 0; k < 4; ++k) {
            if (h[k] > highest) highest = h[k];
            if (l[k] < lowest) lowest = l[k];
        }
    }
};

// The loads of one case on one span row, in the order of the case's lists
// (positions in m from the row's start), and the row's statics.
struct RowLoads {
    float sum = 0.0f, start = 0.0f;
    std::vector<PointLoadRecord> points, moments;
    std::vector<LoadSegmentRecord> pieces;
};

// The statics of four points of a span row at x (m into the row, lanes) under
// the row's loads: GetSpanPointActions' of each point, term by term in its
// order (both branches of a distributed piece taken in every lane, each lane
// keeping its own).
inline void RowStatics(const RowLoads& row, Lanes x, Lanes& M, Lanes& V) {
    V = All(row.sum);
    M = All(row.sum) * x + All(row.start);
    for (const PointLoadRecord& r : row.points) {
        const Lanes d = All(r.distance), P = All(r.load);
        const LaneMask on = NotAbove(d, x);
        M = Choose(on, M - (x - d) * P, M);
        V = Choose(on, V - P, V);
    }
    for (const PointLoadRecord& r : row.moments) M = Choose(All(r.distance) <= x, M + All(r.load), M);
    for (const LoadSegmentRecord& r : row.pieces) {
        const float x1 = r.startDistance, x2 = r.endDistance, w1 = r.startLoad, w2 = r.endLoad;
        if (!(x1 > -0.01f) || w1 + w2 == 0.0f) continue;
        const Lanes X1 = All(x1), W1 = All(w1);
        const LaneMask on = X1 < x, inside = x <= All(x2);
        // Inside the piece: the load up to the point.
        const Lanes wx = All(w2 - w1) * (x - X1) / All(x2 - x1) + W1;
        const Lanes d = x - X1;
        const Lanes xc = X1 + d * (All(2.0f) * wx + W1) / (All(3.0f) * (W1 + wx));
        const LaneMask loaded = on & inside & NotEqual(W1 + wx, All(0.0f));
        // Past it: the whole piece.
        const float D = x2 - x1;
        const float Xc = x1 + D * (2.0f * w2 + w1) / (3.0f * (w1 + w2));
        const LaneMask past = AndNot(on, inside);
        M = Choose(loaded, M - (W1 + wx) / All(2.0f) * d * (x - xc), Choose(past, M - All((w1 + w2) / 2.0f * D) * (x - All(Xc)), M));
        V = Choose(loaded, V - (W1 + wx) / All(2.0f) * d, Choose(past, V - All((w1 + w2) / 2.0f * D), V));
    }
}

// The moment and shear at x (m into the span row) less those of a
// distributed piece of the row: the piece's part before x, by its
// trapezium's area and centroid (a piece of no load, or one that starts
// at or past x, takes nothing).
inline void TakePieceStatics(const LoadSegmentRecord& r, int row, float x, float& moment, float& shear) {
    const float x1 = r.startDistance, x2 = r.endDistance, w1 = r.startLoad, w2 = r.endLoad;
    if (r.refColumn != row || !(x1 > -0.01f) || !(x1 < x) || w1 + w2 == 0.0f) return;
    if (x <= x2) {
        const float wx = (w2 - w1) * (x - x1) / (x2 - x1) + w1;
        const float d = x - x1;
        if (w1 + wx == 0.0f) return;
        const float xc = x1 + d * (2.0f * wx + w1) / (3.0f * (w1 + wx));
        moment -= (w1 + wx) / 2.0f * d * (x - xc);
        shear -= (w1 + wx) / 2.0f * d;
    } else {
        const float d = x2 - x1;
        const float xc = x1 + d * (2.0f * w2 + w1) / (3.0f * (w1 + w2));
        moment -= (w1 + w2) / 2.0f * d * (x - xc);
        shear -= (w1 + w2) / 2.0f * d;
    }
}

}  // namespace pointlanes
