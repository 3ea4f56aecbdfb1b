// The envelopes of the live load: the segment pieces of every live-load
// case summed into the least and greatest actions a choice of loaded
// segments gives, with the combined slot over the cases of applied loads,
// and the envelopes of the moving-load positions built on them.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "foundation/MyUtil.h"
#include "foundation/VectorLanes.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/analysis/LaneRounding.h"
#include "output/analysis/PointLanes.h"

namespace {

using namespace pointlanes;

constexpr float kNoValue = 1e31f;


bool IsLiveCase(const LoadCaseInfo& info) {
    return (info.loadDefinition == 0 || info.loadDefinition == 3) && OutFrame::IsLiveType(info.loadType);
}

void Add(SupportActions& to, const SupportActions& a) {
    to.momentAbove += a.momentAbove;
    to.momentBelow += a.momentBelow;
    to.reaction += a.reaction;
    to.value3 += a.value3;
    to.rotation += a.rotation;
    to.shortening += a.shortening;
}

float Moments(const SupportActions& s) { return s.momentAbove + s.momentBelow; }
float Shears(const SupportActions& s) { return s.reaction + s.value3; }

// Whether a candidate of value v (o the other value) takes a slot of the
// least (or the greatest) value slotV (slotO): a value beyond the slot's,
// or the same to the envelopes' tolerance (CMyUtil::IsEqual's at 1e-5)
// with the larger other value. Lane by lane.
inline LaneMask Wins(Lanes v, Lanes o, Lanes slotV, Lanes slotO, bool least) {
    const Lanes tolerance = All(1e-5f);
    const LaneMask beyond = least ? v < slotV : v > slotV;
    const Lanes d = Abs(v - slotV);
    const LaneMask same = (d < tolerance) | (d < Abs(v + slotV) * tolerance * All(0.5f));
    return beyond | (same & (Abs(o) > Abs(slotO)));
}

// One calculation point's walk through the positions of a moving case: its
// four slots (0 and 2 the least, 1 and 3 the greatest; 0 and 1 by moment,
// 2 and 3 by shear) side by side as lanes, each with the governing position
// of its value, and the candidates each position gives them. A candidate's
// tests of the four slots are each of one slot only, and are made side by
// side: a greatest slot's lane holds its own value, and its bound, with the
// sign turned, so that every lane takes the least (the sign's turn is exact,
// and a test of the turned values is the same test).
struct PointWalk {
    // Each slot's own value (signed) and other value, its governing
    // position and its bound past which a candidate does not take it.
    Lanes own, other, where, bound;
    // The moving case's segment envelope at the point (every candidate 0
    // without one).
    float em[4] = {}, es[4] = {};
    bool segmented = false;
    // A candidate that is the same at every position (a slot of the
    // segment envelope this position adds nothing to) against a slot that
    // has not changed since it last did not take it does not take it now:
    // each such candidate's slots it has still to be tried against (every
    // slot at first, and each slot again once the slot changes).
    LaneMask untried[4];
    // The run's extremes over the values each slot takes (none without).
    bool withExtremes = true;
    Lanes highMoment, lowMoment, highShear, lowShear;

    static Lanes Signs() { return Lanes4(1.0f, -1.0f, 1.0f, -1.0f); }
    static LaneMask MomentSlots() { return Bits4(true, true, false, false); }
    // A bound past which no value takes the slot of a value (Wins): past it
    // a value is neither beyond the slot's nor the same to the tolerance,
    // which holds a value within 1e-5 of the slot's or 1e-5 of its size (the
    // bound is twice that away, room enough for the rounding of the tests).
    static Lanes Bound(Lanes signedValue) { return signedValue + All(2e-5f) * (All(1.0f) + Abs(signedValue)); }

    void Start(const float (&Em)[4], const float (&Es)[4], const float (&at)[4], const float* extremes) {
        own = Lanes4(Em[0], -Em[1], Es[2], -Es[3]);
        other = Lanes4(Es[0], Es[1], Em[2], Em[3]);
        where = Lanes4(at[0], at[1], at[2], at[3]);
        bound = Bound(own);
        for (LaneMask& u : untried) u = Bits4(true, true, true, true);
        highMoment = All(extremes[0]);
        lowMoment = All(extremes[1]);
        highShear = All(extremes[2]);
        lowShear = All(extremes[3]);
    }
    void Finish(float (&Em)[4], float (&Es)[4], float (&at)[4], float* extremes) const {
        float o[4], t[4];
        Put(own * Signs(), o);
        Put(other, t);
        Put(where, at);
        for (int k = 0; k < 4; ++k) {
            Em[k] = k < 2 ? o[k] : t[k];
            Es[k] = k < 2 ? t[k] : o[k];
        }
        // The slots' extremes into the run's: the greatest and least
        // values, whichever slot reached them first.
        float hm[4], lm[4], hs[4], ls[4];
        Put(highMoment, hm);
        Put(lowMoment, lm);
        Put(highShear, hs);
        Put(lowShear, ls);
        for (int k = 0; k < 4; ++k) {
            if (hm[k] > extremes[0]) extremes[0] = hm[k];
            if (lm[k] < extremes[1]) extremes[1] = lm[k];
            if (hs[k] > extremes[2]) extremes[2] = hs[k];
            if (ls[k] < extremes[3]) extremes[3] = ls[k];
        }
    }
    // The slots candidate (rm, rs) takes of those it is tried against
    // (the least of the slot's own value, the other value breaking a tie).
    LaneMask Takes(float rm, float rs, LaneMask tried) const {
        const Lanes v = Lanes4(rm, -rm, rs, -rs);
        const LaneMask inside = AndNot(tried, v >= bound);
        if (Bits(inside) == 0u) return inside;
        return inside & Wins(v, Lanes4(rs, rs, rm, rm), own, other, true);
    }
    // One position of actions M and V at the point.
    // One position of actions M and V at the point; true when it takes a
    // slot. Known to take none with the candidates it adds to (each past
    // every slot's bound), only the candidates that are the same are tried.
    [[gnu::always_inline]] bool Step(float M, float V, float governing, bool first, bool addedPast = false) {
        // Candidate 0 or 1 takes the position's actions as its moment is
        // hogging or not, candidate 2 or 3 as its shear is negative or not
        // (none without a segment envelope).
        const bool hogging = segmented && M <= 0.0f, negative = segmented && V <= 0.0f;
        const bool changed[4] = {hogging, segmented && !hogging, negative, segmented && !negative};
        // The case's first position reaches every slot; after it a slot's
        // extremes change only with the slot.
        LaneMask taken = Bits4(first, first, first, first);
        bool took = false;
#pragma GCC unroll 4
        for (int c = 0; c < 4; ++c) {
            const bool same = !changed[c];
            if (same ? Bits(untried[c]) == 0u : addedPast) continue;
            const float rm = changed[c] ? em[c] + M : em[c];
            const float rs = changed[c] ? es[c] + V : es[c];
            const LaneMask take = Takes(rm, rs, same ? untried[c] : Bits4(true, true, true, true));
            // A same candidate tried and not taking a slot is not tried
            // against it again until the slot changes.
            if (same) untried[c] = take;
            if (Bits(take) == 0u) continue;
            const Lanes v = Lanes4(rm, -rm, rs, -rs);
            own = Choose(take, v, own);
            other = Choose(take, Lanes4(rs, rs, rm, rm), other);
            where = Choose(take, All(governing), where);
            bound = Choose(take, Bound(v), bound);
#pragma GCC unroll 4
            for (LaneMask& u : untried) u = u | take;
            taken = taken | take;
            took = true;
        }
        if (!withExtremes || Bits(taken) == 0u) return took;
        // The run's extremes over every value a slot takes.
        const Lanes signedOwn = own * Signs();
        const Lanes Em = Choose(MomentSlots(), signedOwn, other), Es = Choose(MomentSlots(), other, signedOwn);
        const Lanes big = All(9.99e30f), small = All(-9.99e30f);
        const LaneMask a = taken & (Em > small) & (Em < big), b = taken & (Es > small) & (Es < big);
        highMoment = Choose(a & (Em > highMoment), Em, highMoment);
        lowMoment = Choose(a & (Em < lowMoment), Em, lowMoment);
        highShear = Choose(b & (Es > highShear), Es, highShear);
        lowShear = Choose(b & (Es < lowShear), Es, lowShear);
        return took;
    }
    // Whether four positions of actions M and V (lanes, after the case's
    // first) take no slot: every candidate they add to is past every
    // slot's bound, and every candidate the same at one of them that has
    // slots to be tried against does not take one (its test, which the
    // first of them makes, clears them). Those four steps are then taken:
    // the only change they make is that clearing. Else `past` has the
    // positions whose added candidates are past every slot's bound.
    bool SkipsFour(Lanes M, Lanes V, unsigned& pastLanes) {
        pastLanes = 15u;
        unsigned hogging = 0u, negative = 0u;
        if (segmented) {
            float b[4];
            Put(bound * Signs(), b);
            const Lanes zero = All(0.0f);
            const LaneMask hog = M <= zero, neg = V <= zero;
            hogging = Bits(hog);
            negative = Bits(neg);
            // The candidates of each position: 0 or 1 (a), 2 or 3 (b).
            const Lanes ma = Choose(hog, All(em[0]) + M, All(em[1]) + M);
            const Lanes sa = Choose(hog, All(es[0]) + V, All(es[1]) + V);
            const Lanes mb = Choose(neg, All(em[2]) + M, All(em[3]) + M);
            const Lanes sb = Choose(neg, All(es[2]) + V, All(es[3]) + V);
            const Lanes b0 = All(b[0]), b1 = All(b[1]), b2 = All(b[2]), b3 = All(b[3]);
            const LaneMask past = (ma >= b0) & (mb >= b0) & (ma <= b1) & (mb <= b1) & (sa >= b2) & (sb >= b2) &
                                  (sa <= b3) & (sb <= b3);
            pastLanes = Bits(past);
            if (pastLanes != 15u) return false;
        }
        // The positions where each candidate is the same.
        const unsigned same[4] = {segmented ? ~hogging & 15u : 15u, segmented ? hogging : 15u,
                                  segmented ? ~negative & 15u : 15u, segmented ? negative : 15u};
        unsigned cleared = 0u;
        for (int c = 0; c < 4; ++c) {
            if (same[c] == 0u || Bits(untried[c]) == 0u) continue;
            if (Bits(Takes(em[c], es[c], untried[c])) != 0u) return false;
            cleared |= 1u << c;
        }
        for (int c = 0; c < 4; ++c)
            if (cleared & (1u << c)) untried[c] = Bits4(false, false, false, false);
        return true;
    }
};

#if defined(__x86_64__) && defined(__GNUC__)

// RowStatics of sixteen points of the row side by side, each lane term by
// term as RowStatics gives a point's.
__attribute__((target("avx512f") DRUX_NO_FP_CONTRACT)) inline void RowStaticsSixteen(const RowLoads& row, __m512 x,
                                                                                        __m512& M, __m512& V) {
    V = _mm512_set1_ps(row.sum);
    M = _mm512_add_ps(_mm512_mul_ps(_mm512_set1_ps(row.sum), x), _mm512_set1_ps(row.start));
    for (const PointLoadRecord& r : row.points) {
        const __m512 d = _mm512_set1_ps(r.distance), P = _mm512_set1_ps(r.load);
        const __mmask16 on = _mm512_cmp_ps_mask(d, x, _CMP_NGT_UQ);
        M = _mm512_mask_sub_ps(M, on, M, _mm512_mul_ps(_mm512_sub_ps(x, d), P));
        V = _mm512_mask_sub_ps(V, on, V, P);
    }
    for (const PointLoadRecord& r : row.moments)
        M = _mm512_mask_add_ps(M, _mm512_cmp_ps_mask(_mm512_set1_ps(r.distance), x, _CMP_LE_OQ), M, _mm512_set1_ps(r.load));
    for (const LoadSegmentRecord& r : row.pieces) {
        const float x1 = r.startDistance, x2 = r.endDistance, w1 = r.startLoad, w2 = r.endLoad;
        if (!(x1 > -0.01f) || w1 + w2 == 0.0f) continue;
        const __m512 X1 = _mm512_set1_ps(x1), W1 = _mm512_set1_ps(w1);
        const __mmask16 on = _mm512_cmp_ps_mask(X1, x, _CMP_LT_OQ), inside = _mm512_cmp_ps_mask(x, _mm512_set1_ps(x2), _CMP_LE_OQ);
        const __m512 wx = _mm512_add_ps(_mm512_div_ps(_mm512_mul_ps(_mm512_set1_ps(w2 - w1), _mm512_sub_ps(x, X1)), _mm512_set1_ps(x2 - x1)), W1);
        const __m512 d = _mm512_sub_ps(x, X1);
        const __m512 xc = _mm512_add_ps(
            X1, _mm512_div_ps(_mm512_mul_ps(d, _mm512_add_ps(_mm512_mul_ps(_mm512_set1_ps(2.0f), wx), W1)),
                              _mm512_mul_ps(_mm512_set1_ps(3.0f), _mm512_add_ps(W1, wx))));
        const __mmask16 loaded = on & inside & _mm512_cmp_ps_mask(_mm512_add_ps(W1, wx), _mm512_set1_ps(0.0f), _CMP_NEQ_UQ);
        const float D = x2 - x1;
        const float Xc = x1 + D * (2.0f * w2 + w1) / (3.0f * (w1 + w2));
        const __mmask16 past = on & static_cast<__mmask16>(~inside);
        const __m512 half = _mm512_div_ps(_mm512_add_ps(W1, wx), _mm512_set1_ps(2.0f));
        const __m512 whole = _mm512_set1_ps((w1 + w2) / 2.0f * D);
        const __m512 pastM = _mm512_mask_sub_ps(M, past, M, _mm512_mul_ps(whole, _mm512_sub_ps(x, _mm512_set1_ps(Xc))));
        M = _mm512_mask_blend_ps(loaded, pastM, _mm512_sub_ps(M, _mm512_mul_ps(_mm512_mul_ps(half, d), _mm512_sub_ps(x, xc))));
        const __m512 pastV = _mm512_mask_sub_ps(V, past, V, whole);
        V = _mm512_mask_blend_ps(loaded, pastV, _mm512_sub_ps(V, _mm512_mul_ps(half, d)));
    }
}

// Value v into the greatest and least values of lanes high and low, as
// AnalyseSegmentPatterns folds a value (each within 9.99e30, the first of
// two the same kept).
__attribute__((target("avx512f"))) inline void FoldSegmentSixteen(__m512 v, __m512& high, __m512& low) {
    const __mmask16 in = _mm512_cmp_ps_mask(v, _mm512_set1_ps(-9.99e30f), _CMP_GT_OQ) &
                         _mm512_cmp_ps_mask(v, _mm512_set1_ps(9.99e30f), _CMP_LT_OQ);
    high = _mm512_mask_mov_ps(high, in & _mm512_cmp_ps_mask(v, high, _CMP_GT_OQ), v);
    low = _mm512_mask_mov_ps(low, in & _mm512_cmp_ps_mask(v, low, _CMP_LT_OQ), v);
}

// One live-load case's run of pieces (their loads on the row, in order) at
// sixteen points of a span row (x), as AnalyseSegmentPatterns adds each
// piece at four: values [slot][moment, shear][lane] the points' segment
// envelope, in and out, and high, low [moment, shear][lane] the greatest
// and least values each lane has folded, in and out.
__attribute__((target("avx512f") DRUX_NO_FP_CONTRACT)) void SegmentRunSixteen(const RowLoads* const* pieces,
                                                                                 int count, const float* x,
                                                                                 float (*values)[2][16],
                                                                                 float (*high)[16], float (*low)[16]) {
    const __m512 X = _mm512_loadu_ps(x), zero = _mm512_setzero_ps();
    __m512 Em[4], Es[4];
    for (int k = 0; k < 4; ++k) {
        Em[k] = _mm512_loadu_ps(values[k][0]);
        Es[k] = _mm512_loadu_ps(values[k][1]);
    }
    __m512 hi[2] = {_mm512_loadu_ps(high[0]), _mm512_loadu_ps(high[1])};
    __m512 lo[2] = {_mm512_loadu_ps(low[0]), _mm512_loadu_ps(low[1])};
    for (int n = 0; n < count; ++n) {
        __m512 M, V;
        RowStaticsSixteen(*pieces[n], X, M, V);
        const __mmask16 sagging = _mm512_cmp_ps_mask(M, zero, _CMP_GT_OQ), positive = _mm512_cmp_ps_mask(V, zero, _CMP_GT_OQ);
        const __mmask16 hogging = static_cast<__mmask16>(~sagging), negative = static_cast<__mmask16>(~positive);
        Em[1] = _mm512_mask_add_ps(Em[1], sagging, Em[1], M);
        Es[1] = _mm512_mask_add_ps(Es[1], sagging, Es[1], V);
        Em[0] = _mm512_mask_add_ps(Em[0], hogging, Em[0], M);
        Es[0] = _mm512_mask_add_ps(Es[0], hogging, Es[0], V);
        Em[3] = _mm512_mask_add_ps(Em[3], positive, Em[3], M);
        Es[3] = _mm512_mask_add_ps(Es[3], positive, Es[3], V);
        Em[2] = _mm512_mask_add_ps(Em[2], negative, Em[2], M);
        Es[2] = _mm512_mask_add_ps(Es[2], negative, Es[2], V);
        FoldSegmentSixteen(Em[0], hi[0], lo[0]);
        FoldSegmentSixteen(Es[0], hi[1], lo[1]);
        FoldSegmentSixteen(Em[1], hi[0], lo[0]);
        FoldSegmentSixteen(Es[1], hi[1], lo[1]);
    }
    for (int k = 0; k < 4; ++k) {
        _mm512_storeu_ps(values[k][0], Em[k]);
        _mm512_storeu_ps(values[k][1], Es[k]);
    }
    for (int q = 0; q < 2; ++q) {
        _mm512_storeu_ps(high[q], hi[q]);
        _mm512_storeu_ps(low[q], lo[q]);
    }
}
#endif

}  // namespace

void OutFrame::AnalyseSegmentPatterns() {
    InSpansDataSet* spans = Spans();
    InLoadsDataSet* loads = Loads();
    OutXLocation* xloc = Points();
    if (!spans || !loads || !xloc) return;
    const int strip = analysisStrip - 1;
    const int firstMember = spans->GetFirstMember(), lastMember = spans->GetLastMember();
    const int rows = std::max(lastMember - firstMember + 1, 0);
    // Each piece's loads on each span row and the row's statics, and its
    // actions at the column lines (a middle strip's model adds its share
    // there).
    const int pieces = std::max(caseGroupTable.Get(6, 1), 0);
    std::vector<RowLoads> rowLoads(static_cast<size_t>(pieces) * static_cast<size_t>(rows));
    std::vector<int> liveCase(static_cast<size_t>(pieces) + 1);
    for (int n = 1; n <= pieces; ++n) {
        const int q = caseGroupTable.Get(6, 2) + n - 1;
        const int lc = segmentCaseMap.Get(n, 0) - 1;
        liveCase[static_cast<size_t>(n)] = lc;
        CollectSegmentLoads(n);
        ClearSupportMomentLoads();
        CalcSpanShears(q);
        TakeRowLoads(firstMember, lastMember, rowLoads.data() + static_cast<size_t>(n - 1) * static_cast<size_t>(rows));
        for (int k = 1; k <= spans->numOfSupports; ++k) {
            const SupportActions a = CaseSupportActions(q, k);
            Add(liveSegmentSupportEnvelope.At(lc, k, Moments(a) < 0.0f ? 0 : 1), a);
            Add(liveSegmentSupportEnvelope.At(lc, k, Shears(a) < 0.0f ? 2 : 3), a);
        }
    }
    // The pieces added at every point, four points of a span row side by
    // side (a row of fewer repeats its last point in the lanes left over,
    // which store nothing and add no other value to the run's extremes):
    // each point's slots take each piece's actions in the pieces' order, its
    // moment into the least or the greatest moment's slot as it is sagging
    // or not, and the same of its shear, and the run's extremes take the
    // moment slots' values after every piece.
    Lanes high[2] = {All(extremes[0]), All(extremes[2])}, low[2] = {All(extremes[1]), All(extremes[3])};
    const Lanes big = All(9.99e30f), small = All(-9.99e30f), zero = All(0.0f);
    auto fold = [&](int q, Lanes v) {
        const LaneMask in = (v > small) & (v < big);
        high[q] = Choose(in & (v > high[q]), v, high[q]);
        low[q] = Choose(in & (v < low[q]), v, low[q]);
    };
    // The end of the run of pieces of one live-load case from piece n, and
    // the case's segment envelope at points of a row before the run: its
    // four slots' moments and shears, each [slot][moment, shear][lane].
    auto caseRunEnd = [&](int n) {
        const int lc = liveCase[static_cast<size_t>(n)];
        int end = n;
        while (end <= pieces && liveCase[static_cast<size_t>(end)] == lc) ++end;
        return end;
    };
    auto readEnvelope = [&]<size_t W>(int lc, const int (&point)[W], float (&values)[4][2][W]) {
        for (size_t l = 0; l < W; ++l)
            for (int k = 0; k < 4; ++k) {
                currentPoint = point[l];
                const PointActions& e = liveSegmentPointEnvelope.At(lc, strip, point[l], k);
                values[k][0][l] = e.moment;
                values[k][1][l] = e.shear;
            }
    };
    bool sixteenDone = false;
#if defined(__x86_64__) && defined(__GNUC__)
    // Four of those chunks of four points side by side where the processor
    // has sixteen lanes: each lane's values and folds the same, term by
    // term and in the same order, as its chunk's own. A chunk's lane
    // folds from the run's extremes of its lane before the chunks, and
    // takes what it reaches after the chunks before it have given theirs
    // (a value beyond theirs): the first of the greatest (or least)
    // values in the chunks' order, as one lane through them gives.
    const bool sixteen = vectorlanes::Has(vectorlanes::Width::Avx512);
    if (sixteen) {
        float running[2][2][4];  // [high, low][moment, shear][lane]
        for (int q = 0; q < 2; ++q) {
            Put(high[q], running[0][q]);
            Put(low[q], running[1][q]);
        }
        std::vector<const RowLoads*> run;
        for (int s = firstMember; s <= lastMember; ++s) {
            const int first = xloc->spanPoints.Get(s, 1), last = xloc->spanPoints.Get(s, 2);
            for (int g0 = first; g0 >= 1 && g0 <= last; g0 += 16) {
                const int chunks = std::min(4, (last - g0) / 4 + 1);
                int point[16];
                float xl[16];
                for (int i = 0; i < 4; ++i)
                    for (int l = 0; l < 4; ++l) {
                        const int p0 = std::min(g0 + 4 * i, g0 + 4 * (chunks - 1));
                        point[4 * i + l] = std::min(p0 + l, last);
                        xl[4 * i + l] = xloc->points.Get(point[4 * i + l], 0) / 1000.0f - spans->GetRowStart(s) / 1000.0f;
                    }
                float hi[2][16], lo[2][16];
                for (int q = 0; q < 2; ++q)
                    for (int k = 0; k < 16; ++k) {
                        hi[q][k] = running[0][q][k % 4];
                        lo[q][k] = running[1][q][k % 4];
                    }
                for (int n = 1; n <= pieces;) {
                    const int lc = liveCase[static_cast<size_t>(n)];
                    const int end = caseRunEnd(n);
                    float values[4][2][16];
                    readEnvelope(lc, point, values);
                    run.clear();
                    for (int i = n; i < end; ++i)
                        run.push_back(&rowLoads[static_cast<size_t>(i - 1) * static_cast<size_t>(rows) + static_cast<size_t>(s - firstMember)]);
                    SegmentRunSixteen(run.data(), end - n, xl, values, hi, lo);
                    n = end;
                    for (int i = 0; i < chunks; ++i) {
                        const int p0 = g0 + 4 * i, lanes = std::min(4, last - p0 + 1);
                        for (int l = 0; l < lanes; ++l)
                            for (int j = 0; j < 4; ++j) {
                                currentPoint = point[4 * i + l];
                                PointActions& e = liveSegmentPointEnvelope.At(lc, strip, point[4 * i + l], j);
                                e.moment = values[j][0][4 * i + l];
                                e.shear = values[j][1][4 * i + l];
                            }
                    }
                }
                for (int i = 0; i < chunks; ++i)
                    for (int q = 0; q < 2; ++q)
                        for (int l = 0; l < 4; ++l) {
                            if (hi[q][4 * i + l] > running[0][q][l]) running[0][q][l] = hi[q][4 * i + l];
                            if (lo[q][4 * i + l] < running[1][q][l]) running[1][q][l] = lo[q][4 * i + l];
                        }
            }
        }
        for (int q = 0; q < 2; ++q) {
            high[q] = Of(running[0][q]);
            low[q] = Of(running[1][q]);
        }
        sixteenDone = true;
    }
#endif
    for (int s = firstMember; s <= lastMember && !sixteenDone; ++s) {
        const int first = xloc->spanPoints.Get(s, 1), last = xloc->spanPoints.Get(s, 2);
        for (int p0 = first; p0 >= 1 && p0 <= last; p0 += 4) {
            int point[4];
            float xl[4];
            for (int l = 0; l < 4; ++l) {
                point[l] = std::min(p0 + l, last);
                xl[l] = xloc->points.Get(point[l], 0) / 1000.0f - spans->GetRowStart(s) / 1000.0f;
            }
            const Lanes x = Of(xl);
            const int lanes = std::min(4, last - p0 + 1);
            for (int n = 1; n <= pieces;) {
                // The run of pieces of one live-load case.
                const int lc = liveCase[static_cast<size_t>(n)];
                const int end = caseRunEnd(n);
                float values[4][2][4];
                readEnvelope(lc, point, values);
                Lanes Em[4], Es[4];
                for (int k = 0; k < 4; ++k) {
                    Em[k] = Of(values[k][0]);
                    Es[k] = Of(values[k][1]);
                }
                for (; n < end; ++n) {
                    Lanes M, V;
                    RowStatics(rowLoads[static_cast<size_t>(n - 1) * static_cast<size_t>(rows) + static_cast<size_t>(s - firstMember)], x,
                               M, V);
                    const LaneMask sagging = M > zero, positive = V > zero;
                    Em[1] = Choose(sagging, Em[1] + M, Em[1]);
                    Es[1] = Choose(sagging, Es[1] + V, Es[1]);
                    Em[0] = Choose(sagging, Em[0], Em[0] + M);
                    Es[0] = Choose(sagging, Es[0], Es[0] + V);
                    Em[3] = Choose(positive, Em[3] + M, Em[3]);
                    Es[3] = Choose(positive, Es[3] + V, Es[3]);
                    Em[2] = Choose(positive, Em[2], Em[2] + M);
                    Es[2] = Choose(positive, Es[2], Es[2] + V);
                    fold(0, Em[0]);
                    fold(1, Es[0]);
                    fold(0, Em[1]);
                    fold(1, Es[1]);
                }
                for (int k = 0; k < 4; ++k) {
                    Put(Em[k], values[k][0]);
                    Put(Es[k], values[k][1]);
                }
                for (int l = 0; l < lanes; ++l)
                    for (int k = 0; k < 4; ++k) {
                        currentPoint = point[l];
                        PointActions& e = liveSegmentPointEnvelope.At(lc, strip, point[l], k);
                        e.moment = values[k][0][l];
                        e.shear = values[k][1][l];
                    }
            }
        }
    }
    float hi[2][4], lo[2][4];
    for (int q = 0; q < 2; ++q) {
        Put(high[q], hi[q]);
        Put(low[q], lo[q]);
    }
    for (int l = 0; l < 4; ++l) {
        if (hi[0][l] > extremes[0]) extremes[0] = hi[0][l];
        if (lo[0][l] < extremes[1]) extremes[1] = lo[0][l];
        if (hi[1][l] > extremes[2]) extremes[2] = hi[1][l];
        if (lo[1][l] < extremes[3]) extremes[3] = lo[1][l];
    }

    // The combined slot: the extremes over the live-load cases of applied
    // loads.
    const int combined = liveSegmentCaseCount;
    for (int i = 0; i < liveSegmentCaseCount; ++i) {
        int seen = 0, loadCase = 0;
        for (int c = 1; c <= loads->numOfLoadCases && loadCase == 0; ++c)
            if (IsLiveCase(loads->loadCaseInfo.Get(c)) && ++seen == i + 1) loadCase = c;
        if (loadCase == 0 || loads->loadCaseInfo.Get(loadCase).loadDefinition != 0) continue;
        for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s)
            for (int p = xloc->spanPoints.Get(s, 1); p >= 1 && p <= xloc->spanPoints.Get(s, 2); ++p) {
                currentPoint = p;
                auto Q = [&](int slot) { return liveSegmentPointEnvelope.Get(i, strip, p, slot); };
                auto K = [&](int slot) -> PointActions& { return liveSegmentPointEnvelope.At(combined, strip, p, slot); };
                auto take = [](PointActions& to, const PointActions& from) {
                    to.moment = from.moment;
                    to.shear = from.shear;
                };
                if (K(0).moment > Q(0).moment) take(K(0), Q(0));
                if (Q(1).moment > K(1).moment) take(K(1), Q(1));
                if (K(2).shear > Q(2).shear) take(K(2), Q(2));
                if (Q(3).shear > K(3).shear) take(K(3), Q(3));
            }
        for (int k = 1; k <= spans->numOfSupports; ++k) {
            auto Q = [&](int slot) { return liveSegmentSupportEnvelope.Get(i, k, slot); };
            auto K = [&](int slot) -> SupportActions& { return liveSegmentSupportEnvelope.At(combined, k, slot); };
            if (Moments(K(0)) > Moments(Q(0))) K(0) = Q(0);
            if (Moments(Q(1)) > Moments(K(1))) K(1) = Q(1);
            if (Shears(K(2)) > Shears(Q(2))) K(2) = Q(2);
            if (Shears(Q(3)) > Shears(K(3))) K(3) = Q(3);
        }
    }
}

// The live-case ordinal - 1 of moving-load case g (0-based), -1 when there
// is none.
static int LiveOrdinalOfMovingCase(InLoadsDataSet* loads, int g) {
    if (!loads) return -1;
    int moving = 0, live = -1;
    for (int c = 1; c <= loads->numOfLoadCases; ++c) {
        const LoadCaseInfo info = loads->loadCaseInfo.Get(c);
        if (!IsLiveCase(info)) continue;
        ++live;
        if (info.loadDefinition == 3 && moving++ == g) return live;
    }
    return -1;
}

// A moving-load position's own actions at a support, its reaction with
// the third value folded in. The column line carries both strips: the
// column strip's own actions at this position, kept by its pass, join the
// middle strip's.
SupportActions OutFrame::MovingPositionSupportActions(int analysisCase, int support) {
    SupportActions own = CaseSupportActions(analysisCase, support);
    if (analysisStrip == 2) {
        const SupportActions& first = movingColumnStripSupports.Get(analysisCase, support);
        own.momentAbove += first.momentAbove;
        own.momentBelow += first.momentBelow;
        own.reaction += first.reaction;
        own.value3 += first.value3;
    }
    own.reaction += own.value3;
    own.value3 = 0.0f;
    return own;
}

void OutFrame::BuildMovingSupportCandidates(int support, int analysisCase, int live, SupportActions* U) {
    if (live < 0) return;
    for (int j = 0; j < 4; ++j) {
        const SupportActions& q = liveSegmentSupportEnvelope.Get(live, support, j);
        U[j].momentAbove = q.momentAbove;
        U[j].momentBelow = q.momentBelow;
        U[j].reaction = q.reaction + q.value3;
        U[j].rotation = q.rotation;
        U[j].shortening = q.shortening;
    }
    const SupportActions own = MovingPositionSupportActions(analysisCase, support);
    auto add = [](SupportActions& to, const SupportActions& a) {
        to.momentAbove += a.momentAbove;
        to.momentBelow += a.momentBelow;
        to.reaction += a.reaction;
        to.rotation += a.rotation;
        to.shortening += a.shortening;
    };
    add(U[Moments(own) < 0.0f ? 0 : 1], own);
    add(U[own.reaction < 0.0f ? 2 : 3], own);
}

// What the walk of a moving load's positions through the calculation
// points of one strip's model reads: the points, and of each moving case
// its positions' loads and span statics and its segment envelope at the
// points, taken when the strip's model was analysed.
struct MovingLoadWalk {
    int strip = 0;  // strip - 1
    struct Point {
        int span, point;
        float x;  // m into the span, as the statics of a point take it
    };
    std::vector<Point> points;
    int firstMember = 0;
    // The point loads or point moments of the positions load by load, each
    // the positions' k-th in their order (k beyond a position's loads on no
    // row): [k][position].
    struct Packed {
        std::vector<float> row, distance, load;
    };
    struct Case {
        int g = 0;
        // The positions, and beyond them (up to a multiple of four) the
        // last one again: a lane of four positions side by side.
        size_t count = 0, lanes = 0;
        std::vector<float> governing;    // [position]
        std::vector<float> sums, starts;  // [span row - firstMember][position]
        int pointsEach = 0, momentsEach = 0;
        Packed pointLoads, pointMoments;
        std::vector<char> pieced;            // [position]
        bool anyPieced = false;              // a position of pieces
        std::vector<int> pieceFirst, pieceCount;  // [position]
        std::vector<LoadSegmentRecord> pieces;
        // The segment envelope's four slots at each point: [point][slot]
        // moment, shear; none without a live-case ordinal.
        bool segmented = false;
        std::vector<float> segmentMoments, segmentShears;
    };
    std::vector<Case> cases;

    // The statics of point w of case c at position n (GetPointActions' of
    // a case of loads, term by term in its order).
    void Statics(const Case& c, size_t w, size_t n, float& M, float& V) const {
        const int s = points[w].span;
        const float x = points[w].x, row = static_cast<float>(s);
        const size_t r = static_cast<size_t>(s - firstMember) * c.lanes;
        V = c.sums[r + n];
        M = c.sums[r + n] * x + c.starts[r + n];
        for (int k = 0; k < c.pointsEach; ++k) {
            const size_t i = static_cast<size_t>(k) * c.lanes + n;
            if (c.pointLoads.row[i] != row || c.pointLoads.distance[i] > x) continue;
            M -= (x - c.pointLoads.distance[i]) * c.pointLoads.load[i];
            V -= c.pointLoads.load[i];
        }
        for (int k = 0; k < c.momentsEach; ++k) {
            const size_t i = static_cast<size_t>(k) * c.lanes + n;
            if (c.pointMoments.row[i] == row && c.pointMoments.distance[i] <= x) M += c.pointMoments.load[i];
        }
        for (int k = 0; k < c.pieceCount[n]; ++k)
            pointlanes::TakePieceStatics(c.pieces[static_cast<size_t>(c.pieceFirst[n] + k)], s, x, M, V);
    }
    // The same at positions n..n + 3 side by side, each lane term by term
    // as a position's own.
    [[gnu::always_inline]] void Statics4(const Case& c, size_t w, size_t n, Lanes& M, Lanes& V) const {
        if (c.anyPieced && (c.pieced[n] || c.pieced[n + 1] || c.pieced[n + 2] || c.pieced[n + 3])) {
            float Ml[4], Vl[4];
            for (size_t l = 0; l < 4; ++l) Statics(c, w, n + l, Ml[l], Vl[l]);
            M = Of(Ml);
            V = Of(Vl);
            return;
        }
        const int s = points[w].span;
        const Lanes x = All(points[w].x), row = All(static_cast<float>(s));
        const size_t r = static_cast<size_t>(s - firstMember) * c.lanes;
        V = Of(c.sums.data() + r + n);
        M = V * x + Of(c.starts.data() + r + n);
        for (int k = 0; k < c.pointsEach; ++k) {
            const size_t i = static_cast<size_t>(k) * c.lanes + n;
            const Lanes d = Of(c.pointLoads.distance.data() + i), P = Of(c.pointLoads.load.data() + i);
            const LaneMask on = (Of(c.pointLoads.row.data() + i) == row) & NotAbove(d, x);
            M = Choose(on, M - (x - d) * P, M);
            V = Choose(on, V - P, V);
        }
        for (int k = 0; k < c.momentsEach; ++k) {
            const size_t i = static_cast<size_t>(k) * c.lanes + n;
            const LaneMask on = (Of(c.pointMoments.row.data() + i) == row) & (Of(c.pointMoments.distance.data() + i) <= x);
            M = Choose(on, M + Of(c.pointMoments.load.data() + i), M);
        }
    }
};

namespace {

#if defined(__x86_64__) && defined(__GNUC__)

// One slot of sixteen points side by side (PointWalk's lane of the slot at
// each point): its own value (signed, as PointWalk turns a greatest slot's),
// its other value, its governing position and its bound.
struct SlotLanes {
    __m512 own, other, where, bound;
};

// PointWalk::Bound, lane by lane.
__attribute__((target("avx512f") DRUX_NO_FP_CONTRACT)) inline __m512 BoundSixteen(__m512 v) {
    return _mm512_add_ps(v, _mm512_mul_ps(_mm512_set1_ps(2e-5f), _mm512_add_ps(_mm512_set1_ps(1.0f), _mm512_abs_ps(v))));
}

// A candidate of slot values v and other values o tried against a slot of
// sixteen points, as PointWalk::Takes tries it, and the slot where it takes
// it, as PointWalk::Step takes it. Every candidate is tried against every
// slot: the tests PointWalk leaves out (a candidate past every bound, one
// the same at every position against a slot that has not changed since it
// did not take it) are of candidates that do not take the slot.
__attribute__((target("avx512f") DRUX_NO_FP_CONTRACT)) inline void TrySixteen(SlotLanes& s, __m512 v, __m512 o,
                                                                                  __m512 governing) {
    const __mmask16 inside = static_cast<__mmask16>(~_mm512_cmp_ps_mask(v, s.bound, _CMP_GE_OQ));
    if (inside == 0) return;
    const __m512 tolerance = _mm512_set1_ps(1e-5f);
    const __mmask16 beyond = _mm512_cmp_ps_mask(v, s.own, _CMP_LT_OQ);
    const __m512 d = _mm512_abs_ps(_mm512_sub_ps(v, s.own));
    const __m512 near = _mm512_mul_ps(_mm512_mul_ps(_mm512_abs_ps(_mm512_add_ps(v, s.own)), tolerance), _mm512_set1_ps(0.5f));
    const __mmask16 same = _mm512_cmp_ps_mask(d, tolerance, _CMP_LT_OQ) | _mm512_cmp_ps_mask(d, near, _CMP_LT_OQ);
    const __mmask16 larger = _mm512_cmp_ps_mask(_mm512_abs_ps(o), _mm512_abs_ps(s.other), _CMP_GT_OQ);
    const __mmask16 take = inside & (beyond | (same & larger));
    if (take == 0) return;
    s.own = _mm512_mask_mov_ps(s.own, take, v);
    s.other = _mm512_mask_mov_ps(s.other, take, o);
    s.where = _mm512_mask_mov_ps(s.where, take, governing);
    s.bound = _mm512_mask_mov_ps(s.bound, take, BoundSixteen(v));
}

// The sign bit flipped, as a negation flips it.
__attribute__((target("avx512f"))) inline __m512 NegatedSixteen(__m512 v) {
    return _mm512_castsi512_ps(_mm512_xor_si512(_mm512_castps_si512(v), _mm512_set1_epi32(static_cast<int>(0x80000000u))));
}

// The walk of the points first..first + count - 1 (count 1..16, all of one
// span row) through every position of case c, sixteen points side by side
// (the lanes past count repeat the last point and store nothing): at each
// point the same slots, taken by the same candidates in the same order, as
// PointWalk's walk of the point by itself gives (each slot's test of a
// candidate is of that slot only, so the points' lanes of a slot are tried
// as the slots' lanes of a point are). Envelope and location are each
// point's four slots, read and written. Without pieces (their statics are
// taken position by position).
__attribute__((target("avx512f") DRUX_NO_FP_CONTRACT)) void WalkPointsSixteen(
    const MovingLoadWalk& walk, const MovingLoadWalk::Case& c, size_t first, size_t count, PointActions* const* envelope,
    float* const* location) {
    constexpr int L = 16;
    float x[L], em[4][L] = {}, es[4][L] = {}, start[8][L], at[4][L];
    for (int l = 0; l < L; ++l) {
        const size_t k = static_cast<size_t>(std::min<size_t>(static_cast<size_t>(l), count - 1));
        const size_t w = first + k;
        x[l] = walk.points[w].x;
        for (int j = 0; j < 4; ++j) {
            if (c.segmented) {
                em[j][l] = c.segmentMoments[4 * w + static_cast<size_t>(j)];
                es[j][l] = c.segmentShears[4 * w + static_cast<size_t>(j)];
            }
            start[j][l] = envelope[k][j].moment;
            start[4 + j][l] = envelope[k][j].shear;
            at[j][l] = location[k][j];
        }
    }
    const __m512 X = _mm512_loadu_ps(x);
    __m512 E[4], S[4];
    for (int j = 0; j < 4; ++j) {
        E[j] = _mm512_loadu_ps(em[j]);
        S[j] = _mm512_loadu_ps(es[j]);
    }
    // PointWalk::Start: the least slots' own values as they are, the
    // greatest slots' with the sign turned.
    SlotLanes slot[4];
    slot[0].own = _mm512_loadu_ps(start[0]);
    slot[1].own = NegatedSixteen(_mm512_loadu_ps(start[1]));
    slot[2].own = _mm512_loadu_ps(start[4 + 2]);
    slot[3].own = NegatedSixteen(_mm512_loadu_ps(start[4 + 3]));
    slot[0].other = _mm512_loadu_ps(start[4 + 0]);
    slot[1].other = _mm512_loadu_ps(start[4 + 1]);
    slot[2].other = _mm512_loadu_ps(start[2]);
    slot[3].other = _mm512_loadu_ps(start[3]);
    for (int j = 0; j < 4; ++j) {
        slot[j].where = _mm512_loadu_ps(at[j]);
        slot[j].bound = BoundSixteen(slot[j].own);
    }
    const int s = walk.points[first].span;
    const float row = static_cast<float>(s);
    const size_t r = static_cast<size_t>(s - walk.firstMember) * c.lanes;
    const __m512 zero = _mm512_setzero_ps();
    for (size_t n = 0; n < c.count; ++n) {
        // The statics of the points at position n, term by term as
        // MovingLoadWalk::Statics gives each (the loads are on the points'
        // row or not, for every lane alike).
        __m512 V = _mm512_set1_ps(c.sums[r + n]);
        __m512 M = _mm512_add_ps(_mm512_mul_ps(V, X), _mm512_set1_ps(c.starts[r + n]));
        for (int k = 0; k < c.pointsEach; ++k) {
            const size_t i = static_cast<size_t>(k) * c.lanes + n;
            if (c.pointLoads.row[i] != row) continue;
            const __m512 d = _mm512_set1_ps(c.pointLoads.distance[i]), P = _mm512_set1_ps(c.pointLoads.load[i]);
            const __mmask16 on = _mm512_cmp_ps_mask(d, X, _CMP_NGT_UQ);
            M = _mm512_mask_sub_ps(M, on, M, _mm512_mul_ps(_mm512_sub_ps(X, d), P));
            V = _mm512_mask_sub_ps(V, on, V, P);
        }
        for (int k = 0; k < c.momentsEach; ++k) {
            const size_t i = static_cast<size_t>(k) * c.lanes + n;
            if (c.pointMoments.row[i] != row) continue;
            const __mmask16 on = _mm512_cmp_ps_mask(_mm512_set1_ps(c.pointMoments.distance[i]), X, _CMP_LE_OQ);
            M = _mm512_mask_add_ps(M, on, M, _mm512_set1_ps(c.pointMoments.load[i]));
        }
        // Candidate 0 or 1 takes the position's actions as its moment is
        // hogging or not, 2 or 3 as its shear is negative or not (none
        // without a segment envelope); each is tried against the four
        // slots in its turn.
        const __mmask16 hogging = c.segmented ? _mm512_cmp_ps_mask(M, zero, _CMP_LE_OQ) : 0;
        const __mmask16 negative = c.segmented ? _mm512_cmp_ps_mask(V, zero, _CMP_LE_OQ) : 0;
        const __mmask16 all = c.segmented ? 0xffff : 0;
        const __mmask16 changed[4] = {hogging, static_cast<__mmask16>(all & ~hogging), negative,
                                      static_cast<__mmask16>(all & ~negative)};
        const __m512 governing = _mm512_set1_ps(c.governing[n]);
        for (int k = 0; k < 4; ++k) {
            const __m512 rm = _mm512_mask_add_ps(E[k], changed[k], E[k], M);
            const __m512 rs = _mm512_mask_add_ps(S[k], changed[k], S[k], V);
            TrySixteen(slot[0], rm, rs, governing);
            TrySixteen(slot[1], NegatedSixteen(rm), rs, governing);
            TrySixteen(slot[2], rs, rm, governing);
            TrySixteen(slot[3], NegatedSixteen(rs), rm, governing);
        }
    }
    // PointWalk::Finish: the signs turned back.
    float own[4][L], other[4][L], where[4][L];
    for (int j = 0; j < 4; ++j) {
        const float sign = j % 2 == 0 ? 1.0f : -1.0f;
        _mm512_storeu_ps(own[j], _mm512_mul_ps(slot[j].own, _mm512_set1_ps(sign)));
        _mm512_storeu_ps(other[j], slot[j].other);
        _mm512_storeu_ps(where[j], slot[j].where);
    }
    for (size_t l = 0; l < count; ++l)
        for (int j = 0; j < 4; ++j) {
            envelope[l][j].moment = j < 2 ? own[j][l] : other[j][l];
            envelope[l][j].shear = j < 2 ? other[j][l] : own[j][l];
            location[l][j] = where[j][l];
        }
}
#endif

}  // namespace

void OutFrame::WalkMovingLoadPoints(const MovingLoadWalk& walk, bool withExtremes) {
    // Each point through every position of each moving case in turn (a
    // point's slots are its own: the order of the positions at each point
    // is that of the positions).
    float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float* runExtremes = withExtremes ? extremes : none;
#if defined(__x86_64__) && defined(__GNUC__)
    const bool sixteen = vectorlanes::Has(vectorlanes::Width::Avx512);
#endif
    for (const MovingLoadWalk::Case& c : walk.cases) {
#if defined(__x86_64__) && defined(__GNUC__)
        // Sixteen points of a span row side by side, where the run's
        // extremes are not taken, no position has pieces and every point's
        // slots lie in the envelopes.
        auto inside = [&](const auto& a, int p) {
            return a.allocated && a.ndims == 4 && a.extents[3] >= 4 && static_cast<unsigned>(c.g) < static_cast<unsigned>(a.extents[0]) &&
                   static_cast<unsigned>(walk.strip) < static_cast<unsigned>(a.extents[1]) &&
                   static_cast<unsigned>(p) < static_cast<unsigned>(a.extents[2]);
        };
        bool wide = sixteen && !withExtremes && !c.anyPieced && c.count > 0;
        for (size_t w = 0; wide && w < walk.points.size(); ++w)
            wide = inside(movingLoadPointEnvelope, walk.points[w].point) && inside(movingLoadLocation, walk.points[w].point);
        if (wide) {
            for (size_t w = 0; w < walk.points.size();) {
                size_t count = 1;
                while (count < 16 && w + count < walk.points.size() && walk.points[w + count].span == walk.points[w].span) ++count;
                PointActions* envelopes[16];
                float* locations[16];
                for (size_t l = 0; l < count; ++l) {
                    const int p = walk.points[w + l].point;
                    currentPoint = p;
                    envelopes[l] = &movingLoadPointEnvelope.At(c.g, walk.strip, p, 0);
                    locations[l] = &movingLoadLocation.At(c.g, walk.strip, p, 0);
                }
                WalkPointsSixteen(walk, c, w, count, envelopes, locations);
                w += count;
            }
            continue;
        }
#endif
        for (size_t w = 0; w < walk.points.size(); ++w) {
            const int p = walk.points[w].point;
            currentPoint = p;
            PointActions* envelope = &movingLoadPointEnvelope.At(c.g, walk.strip, p, 0);
            float* at = &movingLoadLocation.At(c.g, walk.strip, p, 0);
            PointWalk point;
            point.segmented = c.segmented;
            point.withExtremes = withExtremes;
            float Em[4], Es[4], where[4];
            for (int k = 0; k < 4; ++k) {
                Em[k] = envelope[k].moment;
                Es[k] = envelope[k].shear;
                where[k] = at[k];
                if (c.segmented) {
                    point.em[k] = c.segmentMoments[4 * w + static_cast<size_t>(k)];
                    point.es[k] = c.segmentShears[4 * w + static_cast<size_t>(k)];
                }
            }
            point.Start(Em, Es, where, runExtremes);
            float M, V;
            walk.Statics(c, w, 0, M, V);
            point.Step(M, V, c.governing[0], true);
            size_t n = 1;
            // Four positions at a time: most take no slot.
            for (; n + 4 <= c.count; n += 4) {
                Lanes M4, V4;
                walk.Statics4(c, w, n, M4, V4);
                unsigned past = 0u;
                if (point.SkipsFour(M4, V4, past)) continue;
                float Ml[4], Vl[4];
                Put(M4, Ml);
                Put(V4, Vl);
                // The positions before the first to take a slot keep the
                // slots' bounds their added candidates were found past.
                bool took = false;
                for (size_t l = 0; l < 4; ++l)
                    took = point.Step(Ml[l], Vl[l], c.governing[n + l], false, !took && (past >> l & 1u)) || took;
            }
            for (; n < c.count; ++n) {
                walk.Statics(c, w, n, M, V);
                point.Step(M, V, c.governing[n], false);
            }
            point.Finish(Em, Es, where, runExtremes);
            for (int k = 0; k < 4; ++k) {
                envelope[k].moment = Em[k];
                envelope[k].shear = Es[k];
                at[k] = where[k];
            }
        }
    }
}

namespace {

// The greatest and least moments (q 0) and shears (1) among a walk's
// candidates, lanes of each from the run's extremes before. Exactly, the
// values within the 9.99e30 the combinations mark an unreached slot by;
// else every value, which is the same when no lane ends beyond that.
template <bool kWithin>
void FoldWalkCandidates(const MovingLoadWalk& walk, Lanes (&high)[2], Lanes (&low)[2]) {
    const Lanes big = All(9.99e30f), small = All(-9.99e30f);
    auto fold = [&](int q, Lanes v) {
        if constexpr (kWithin) {
            const LaneMask in = (v > small) & (v < big);
            high[q] = Choose(in & (v > high[q]), v, high[q]);
            low[q] = Choose(in & (v < low[q]), v, low[q]);
        } else {
            high[q] = Raise(v, high[q]);
            low[q] = Lower(v, low[q]);
        }
    };
    const Lanes zero = All(0.0f);
    for (const MovingLoadWalk::Case& c : walk.cases) {
        for (size_t w = 0; w < walk.points.size(); ++w) {
            float em[4] = {}, es[4] = {};
            if (c.segmented)
                for (int k = 0; k < 4; ++k) {
                    em[k] = c.segmentMoments[4 * w + static_cast<size_t>(k)];
                    es[k] = c.segmentShears[4 * w + static_cast<size_t>(k)];
                }
            const Lanes m[4] = {All(em[0]), All(em[1]), All(em[2]), All(em[3])};
            const Lanes v[4] = {All(es[0]), All(es[1]), All(es[2]), All(es[3])};
            // The candidates that are the same at one of the positions.
            unsigned same = c.segmented ? 0u : 15u;
            for (size_t n = 0; c.segmented && n < c.count; n += 4) {
                Lanes M, V;
                walk.Statics4(c, w, n, M, V);
                const LaneMask hog = M <= zero, neg = V <= zero;
                const unsigned h = Bits(hog), g = Bits(neg);
                same |= (h != 15u ? 1u : 0u) | (h != 0u ? 2u : 0u) | (g != 15u ? 4u : 0u) | (g != 0u ? 8u : 0u);
                fold(0, Choose(hog, m[0] + M, m[1] + M));
                fold(1, Choose(hog, v[0] + V, v[1] + V));
                fold(0, Choose(neg, m[2] + M, m[3] + M));
                fold(1, Choose(neg, v[2] + V, v[3] + V));
            }
            for (int k = 0; k < 4; ++k)
                if (same & (1u << k)) {
                    fold(0, m[k]);
                    fold(1, v[k]);
                }
        }
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// The statics of point w of case c at positions n..n + 7 side by side,
// each lane term by term as Statics4 gives a position's (a position of
// pieces by Statics itself, as Statics4 takes it).
__attribute__((target("avx2"))) inline void Statics8(const MovingLoadWalk& walk, const MovingLoadWalk::Case& c,
                                                     size_t w, size_t n, __m256& M, __m256& V) {
    bool pieced = false;
    for (size_t l = 0; c.anyPieced && l < 8; ++l) pieced = pieced || c.pieced[n + l];
    if (pieced) {
        float Ml[8], Vl[8];
        for (size_t l = 0; l < 8; ++l) walk.Statics(c, w, n + l, Ml[l], Vl[l]);
        M = _mm256_loadu_ps(Ml);
        V = _mm256_loadu_ps(Vl);
        return;
    }
    const int s = walk.points[w].span;
    const __m256 x = _mm256_set1_ps(walk.points[w].x), row = _mm256_set1_ps(static_cast<float>(s));
    const size_t r = static_cast<size_t>(s - walk.firstMember) * c.lanes;
    V = _mm256_loadu_ps(c.sums.data() + r + n);
    M = _mm256_add_ps(_mm256_mul_ps(V, x), _mm256_loadu_ps(c.starts.data() + r + n));
    for (int k = 0; k < c.pointsEach; ++k) {
        const size_t i = static_cast<size_t>(k) * c.lanes + n;
        const __m256 d = _mm256_loadu_ps(c.pointLoads.distance.data() + i);
        const __m256 P = _mm256_loadu_ps(c.pointLoads.load.data() + i);
        const __m256 on = _mm256_and_ps(_mm256_cmp_ps(_mm256_loadu_ps(c.pointLoads.row.data() + i), row, _CMP_EQ_OQ),
                                        _mm256_cmp_ps(d, x, _CMP_NGT_UQ));
        M = _mm256_blendv_ps(M, _mm256_sub_ps(M, _mm256_mul_ps(_mm256_sub_ps(x, d), P)), on);
        V = _mm256_blendv_ps(V, _mm256_sub_ps(V, P), on);
    }
    for (int k = 0; k < c.momentsEach; ++k) {
        const size_t i = static_cast<size_t>(k) * c.lanes + n;
        const __m256 on =
            _mm256_and_ps(_mm256_cmp_ps(_mm256_loadu_ps(c.pointMoments.row.data() + i), row, _CMP_EQ_OQ),
                          _mm256_cmp_ps(_mm256_loadu_ps(c.pointMoments.distance.data() + i), x, _CMP_LE_OQ));
        M = _mm256_blendv_ps(M, _mm256_add_ps(M, _mm256_loadu_ps(c.pointMoments.load.data() + i)), on);
    }
}

// Value v into the greatest and least values of lanes high and low as
// FoldWalkCandidates folds it.
template <bool kWithin>
__attribute__((target("avx2"))) inline void FoldEight(__m256 v, __m256& high, __m256& low) {
    if constexpr (kWithin) {
        const __m256 in = _mm256_and_ps(_mm256_cmp_ps(v, _mm256_set1_ps(-9.99e30f), _CMP_GT_OQ),
                                        _mm256_cmp_ps(v, _mm256_set1_ps(9.99e30f), _CMP_LT_OQ));
        high = _mm256_blendv_ps(high, v, _mm256_and_ps(in, _mm256_cmp_ps(v, high, _CMP_GT_OQ)));
        low = _mm256_blendv_ps(low, v, _mm256_and_ps(in, _mm256_cmp_ps(v, low, _CMP_LT_OQ)));
    } else {
        high = _mm256_max_ps(v, high);
        low = _mm256_min_ps(v, low);
    }
}

// FoldWalkCandidates eight positions at a time (a case's last four, when
// its lanes end there, in both halves), the lanes' greatest and least
// values from hi and lo and back into them. Each lane's values are of
// other positions than FoldWalkCandidates' lanes: the greatest and least
// of all lanes are the same values, but of two the same (a tie) the one
// kept may be another, which differs only for a tie of +0 and -0.
template <bool kWithin>
__attribute__((target("avx2"))) void FoldWalkCandidatesEight(const MovingLoadWalk& walk, float (&hi)[2][8],
                                                             float (&lo)[2][8]) {
    __m256 high[2] = {_mm256_loadu_ps(hi[0]), _mm256_loadu_ps(hi[1])};
    __m256 low[2] = {_mm256_loadu_ps(lo[0]), _mm256_loadu_ps(lo[1])};
    const __m256 zero = _mm256_setzero_ps();
    for (const MovingLoadWalk::Case& c : walk.cases) {
        for (size_t w = 0; w < walk.points.size(); ++w) {
            float em[4] = {}, es[4] = {};
            if (c.segmented)
                for (int k = 0; k < 4; ++k) {
                    em[k] = c.segmentMoments[4 * w + static_cast<size_t>(k)];
                    es[k] = c.segmentShears[4 * w + static_cast<size_t>(k)];
                }
            const __m256 m[4] = {_mm256_set1_ps(em[0]), _mm256_set1_ps(em[1]), _mm256_set1_ps(em[2]),
                                 _mm256_set1_ps(em[3])};
            const __m256 v[4] = {_mm256_set1_ps(es[0]), _mm256_set1_ps(es[1]), _mm256_set1_ps(es[2]),
                                 _mm256_set1_ps(es[3])};
            unsigned same = c.segmented ? 0u : 15u;
            for (size_t n = 0; c.segmented && n < c.count; n += 8) {
                __m256 M, V;
                if (n + 8 <= c.lanes) {
                    Statics8(walk, c, w, n, M, V);
                } else {
                    Lanes M4, V4;
                    walk.Statics4(c, w, n, M4, V4);
                    M = _mm256_set_m128(M4.v, M4.v);
                    V = _mm256_set_m128(V4.v, V4.v);
                }
                const __m256 hog = _mm256_cmp_ps(M, zero, _CMP_LE_OQ), neg = _mm256_cmp_ps(V, zero, _CMP_LE_OQ);
                const unsigned h = static_cast<unsigned>(_mm256_movemask_ps(hog));
                const unsigned g = static_cast<unsigned>(_mm256_movemask_ps(neg));
                same |= (h != 255u ? 1u : 0u) | (h != 0u ? 2u : 0u) | (g != 255u ? 4u : 0u) | (g != 0u ? 8u : 0u);
                FoldEight<kWithin>(_mm256_blendv_ps(_mm256_add_ps(m[1], M), _mm256_add_ps(m[0], M), hog), high[0], low[0]);
                FoldEight<kWithin>(_mm256_blendv_ps(_mm256_add_ps(v[1], V), _mm256_add_ps(v[0], V), hog), high[1], low[1]);
                FoldEight<kWithin>(_mm256_blendv_ps(_mm256_add_ps(m[3], M), _mm256_add_ps(m[2], M), neg), high[0], low[0]);
                FoldEight<kWithin>(_mm256_blendv_ps(_mm256_add_ps(v[3], V), _mm256_add_ps(v[2], V), neg), high[1], low[1]);
            }
            for (int k = 0; k < 4; ++k)
                if (same & (1u << k)) {
                    FoldEight<kWithin>(m[k], high[0], low[0]);
                    FoldEight<kWithin>(v[k], high[1], low[1]);
                }
        }
    }
    for (int q = 0; q < 2; ++q) {
        _mm256_storeu_ps(hi[q], high[q]);
        _mm256_storeu_ps(lo[q], low[q]);
    }
}

// The run's extremes after the walk's candidates, eight lanes at a time;
// false (the extremes as they were) where one of them is +0 or -0, the
// only value of which a tie can keep other bits than FoldMovingLoadExtremes'
// four lanes keep: any other value is the same, bit for bit, whichever of
// its ties is kept.
__attribute__((target("avx2"))) bool FoldMovingLoadExtremesEight(const MovingLoadWalk& walk, float (&extremes)[4]) {
    float hi[2][8], lo[2][8];
    auto start = [&] {
        for (int l = 0; l < 8; ++l) {
            hi[0][l] = extremes[0];
            lo[0][l] = extremes[1];
            hi[1][l] = extremes[2];
            lo[1][l] = extremes[3];
        }
    };
    start();
    FoldWalkCandidatesEight<false>(walk, hi, lo);
    bool within = true;
    for (int q = 0; q < 2; ++q)
        for (int l = 0; l < 8; ++l) within = within && hi[q][l] < 9.99e30f && lo[q][l] > -9.99e30f;
    if (!within) {
        start();
        FoldWalkCandidatesEight<true>(walk, hi, lo);
    }
    float result[4];
    std::copy(std::begin(extremes), std::end(extremes), result);
    for (int l = 0; l < 8; ++l) {
        if (hi[0][l] > result[0]) result[0] = hi[0][l];
        if (lo[0][l] < result[1]) result[1] = lo[0][l];
        if (hi[1][l] > result[2]) result[2] = hi[1][l];
        if (lo[1][l] < result[3]) result[3] = lo[1][l];
    }
    for (float r : result)
        if (r == 0.0f) return false;
    std::copy(std::begin(result), std::end(result), extremes);
    return true;
}
#endif

}  // namespace

void OutFrame::FoldMovingLoadExtremes(const MovingLoadWalk& walk) {
#if defined(__x86_64__) && defined(__GNUC__)
    const bool eight = vectorlanes::Has(vectorlanes::Width::Avx2);
    if (eight && FoldMovingLoadExtremesEight(walk, extremes)) return;
#endif
    // The values the walk's slots take are those of its candidates, and
    // every greatest and least value among the candidates is taken (by the
    // greatest or least slot of its kind, the first time it is beyond the
    // slot's value; a candidate that is the same at every position is
    // tried against every slot at the first position it is the same at):
    // the walk's extremes are those of its candidates. The run's extremes
    // before lie within 9.99e30, so the lanes of every value give the
    // extremes within it unless one ends beyond it.
    Lanes high[2] = {All(extremes[0]), All(extremes[2])}, low[2] = {All(extremes[1]), All(extremes[3])};
    FoldWalkCandidates<false>(walk, high, low);
    float hi[2][4], lo[2][4];
    auto take = [&] {
        for (int q = 0; q < 2; ++q) {
            Put(high[q], hi[q]);
            Put(low[q], lo[q]);
        }
    };
    take();
    bool within = true;
    for (int q = 0; q < 2; ++q)
        for (int l = 0; l < 4; ++l) within = within && hi[q][l] < 9.99e30f && lo[q][l] > -9.99e30f;
    if (!within) {
        for (int q = 0; q < 2; ++q) {
            high[q] = All(extremes[2 * q]);
            low[q] = All(extremes[2 * q + 1]);
        }
        FoldWalkCandidates<true>(walk, high, low);
        take();
    }
    for (int l = 0; l < 4; ++l) {
        if (hi[0][l] > extremes[0]) extremes[0] = hi[0][l];
        if (lo[0][l] < extremes[1]) extremes[1] = lo[0][l];
        if (hi[1][l] > extremes[2]) extremes[2] = hi[1][l];
        if (lo[1][l] < extremes[3]) extremes[3] = lo[1][l];
    }
}

void OutFrame::WalkPendingMovingLoads() {
    for (const auto& walk : pendingMovingWalks) WalkMovingLoadPoints(*walk, false);
    pendingMovingWalks.clear();
}

void OutFrame::AnalyseMovingLoads() {
    InSpansDataSet* spans = Spans();
    InLoadsDataSet* loads = Loads();
    OutXLocation* xloc = Points();
    if (!spans || !loads || !xloc) return;
    const int strip = analysisStrip - 1;
    // Every slot starts unreached.
    for (int g = 0; g < loads->numOfMovingCases; ++g) {
        for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s)
            for (int p = xloc->spanPoints.Get(s, 1); p >= 1 && p <= xloc->spanPoints.Get(s, 2); ++p) {
                currentPoint = p;
                for (int k = 0; k < 4; ++k) movingLoadPointEnvelope.At(g, strip, p, k) = PointActions{};
                movingLoadPointEnvelope.At(g, strip, p, 0).moment = kNoValue;
                movingLoadPointEnvelope.At(g, strip, p, 1).moment = -kNoValue;
                movingLoadPointEnvelope.At(g, strip, p, 2).shear = kNoValue;
                movingLoadPointEnvelope.At(g, strip, p, 3).shear = -kNoValue;
            }
        if (analysisStrip != 1) continue;
        for (int k = 1; k <= spans->numOfSupports; ++k) {
            for (int j = 0; j < 4; ++j) movingLoadSupportEnvelope.At(g, k, j) = SupportActions{};
            movingLoadSupportEnvelope.At(g, k, 0).momentAbove = movingLoadSupportEnvelope.At(g, k, 0).momentBelow = kNoValue;
            movingLoadSupportEnvelope.At(g, k, 1).momentAbove = movingLoadSupportEnvelope.At(g, k, 1).momentBelow = -kNoValue;
            movingLoadSupportEnvelope.At(g, k, 2).reaction = kNoValue;
            movingLoadSupportEnvelope.At(g, k, 3).reaction = -kNoValue;
        }
    }

    // Each moving case's live-case ordinal, looked up once for the run.
    std::vector<int> ordinals(static_cast<size_t>(std::max<int>(loads->numOfMovingCases, 0)));
    for (int g = 0; g < loads->numOfMovingCases; ++g) ordinals[static_cast<size_t>(g)] = LiveOrdinalOfMovingCase(loads, g);
    const int firstMember = spans->GetFirstMember(), lastMember = spans->GetLastMember();
    auto walk = std::make_shared<MovingLoadWalk>();
    walk->strip = strip;
    walk->firstMember = firstMember;
    // The points of the spans in the order they are walked.
    for (int s = firstMember; s <= lastMember; ++s)
        for (int p = xloc->spanPoints.Get(s, 1); p >= 1 && p <= xloc->spanPoints.Get(s, 2); ++p)
            walk->points.push_back({s, p, xloc->points.Get(p, 0) / 1000.0f - spans->GetRowStart(s) / 1000.0f});
    // Each position's loads and the statics of its spans, kept for the
    // walk of the points.
    struct Position {
        int g;
        float governing;
        int points, moments, pieces;  // the first of each in the lists
        int pointCount, momentCount, pieceCount;
    };
    std::vector<Position> positions;
    std::vector<PointLoadRecord> positionPoints, positionMoments;
    std::vector<LoadSegmentRecord> positionPieces;
    const int rows = std::max(lastMember - firstMember + 1, 0);
    std::vector<float> spanSums, spanStarts;  // [position][span row - firstMember]
    const int positionCount = std::max(caseGroupTable.Get(7, 1), 0);
    positions.reserve(static_cast<size_t>(positionCount));
    spanSums.reserve(static_cast<size_t>(positionCount) * static_cast<size_t>(rows));
    spanStarts.reserve(spanSums.capacity());
    // The panel's model stands in for the strips' (their points' envelopes
    // divided from its own), which then walk only for the run's extremes;
    // the panel's walk gives no extremes (the run keeps the strips'), nor
    // do its column lines (the strips' stay).
    const bool forExtremes = panelStandsIn && loadShareStrip >= 1;
    const bool panelPass = panelStandsIn && loadShareStrip < 1;
    SupportActions U[4];
    // Each moving case's candidates at each support of the segment envelope
    // alone, and the slots each has still to be tried against.
    struct MovingSupportWalk {
        bool started = false;
        SupportActions segment[4];
        unsigned untried[4] = {15u, 15u, 15u, 15u};
    };
    const size_t supportRows = static_cast<size_t>(std::max<int>(spans->numOfSupports, 0)) + 1;
    std::vector<MovingSupportWalk> supportWalks(static_cast<size_t>(std::max<int>(loads->numOfMovingCases, 0)) * supportRows);
    for (int i = 1; i <= caseGroupTable.Get(7, 1); ++i) {
        const int n = caseGroupTable.Get(7, 2) - 1 + i;
        const int m = loads->movingGeneratedCases.Get(i, 0), position = loads->movingGeneratedCases.Get(i, 1);
        const int g = m - 1;
        CollectMovingPositionLoads(i);
        ClearSupportMomentLoads();
        CalcSpanShears(n);
        Position kept{g,
                      loads->movingPositionX.Get(m, position),
                      static_cast<int>(positionPoints.size()),
                      static_cast<int>(positionMoments.size()),
                      static_cast<int>(positionPieces.size()),
                      std::max(workPointCount, 0),
                      std::max(workMomentCount, 0),
                      std::max(workDistributedCount, 0)};
        for (int k = 1; k <= workPointCount; ++k) positionPoints.push_back(workPointLoads.Get(k));
        for (int k = 1; k <= workMomentCount; ++k) positionMoments.push_back(workPointMoments.Get(k));
        for (int k = 1; k <= workDistributedCount; ++k) positionPieces.push_back(workDistributedLoads.Get(k));
        positions.push_back(kept);
        for (int s = firstMember; s <= lastMember; ++s) {
            spanSums.push_back(spanValueSum.Get(s));
            spanStarts.push_back(spanStartValue.Get(s));
        }
        if (panelPass) continue;
        // With two strips the column lines' envelope is built in the middle
        // strip's pass, from both strips' actions at each position.
        if (StripCount() == 2 && analysisStrip == 1) {
            if (movingColumnStripSupports.GetExtent(0) <= n || movingColumnStripSupports.GetExtent(1) <= spans->numOfSupports)
                movingColumnStripSupports.Resize(std::max(n + 1, analysisCaseCount + 1), spans->numOfSupports + 1);
            for (int k = 1; k <= spans->numOfSupports; ++k) movingColumnStripSupports.At(n, k) = CaseSupportActions(n, k);
            continue;
        }
        if (analysisStrip != StripCount()) continue;
        const int live = ordinals[static_cast<size_t>(g)];
        for (int k = 1; k <= spans->numOfSupports; ++k) {
            // The support's slots, found once for its candidates where the
            // envelope has them (else each as At reaches it).
            MultiDimArray<SupportActions>& E = movingLoadSupportEnvelope;
            SupportActions* const slots =
                E.allocated && E.ndims == 3 && E.extents[2] >= 4 && static_cast<unsigned>(g) < static_cast<unsigned>(E.extents[0]) &&
                        static_cast<unsigned>(k) < static_cast<unsigned>(E.extents[1])
                    ? E.data + static_cast<ptrdiff_t>(g) * E.strides[0] + static_cast<ptrdiff_t>(k) * E.strides[1]
                    : nullptr;
            auto S = [&](int slot) -> SupportActions& { return slots ? slots[slot] : E.At(g, k, slot); };
            auto take = [&](int slot, const SupportActions& u) {
                S(slot).momentAbove = u.momentAbove;
                S(slot).momentBelow = u.momentBelow;
                S(slot).reaction = u.reaction;
                S(slot).rotation = u.rotation;
                S(slot).shortening = u.shortening;
            };
            // Whether candidate u takes a slot: beyond its value, or the
            // same to the tolerance (CMyUtil::IsEqual's at 1e-5) with the
            // larger other value (the cheaper test first: both are only
            // tests).
            auto same = [](float a, float b) {
                const float tolerance = 1e-5f;
                const float d = std::fabs(a - b);
                return d < tolerance || d < std::fabs(a + b) * tolerance * 0.5f;
            };
            auto takes = [&](int slot, const SupportActions& u) __attribute__((always_inline)) {
                const SupportActions& t = S(slot);
                switch (slot) {
                case 0: return Moments(u) < Moments(t) || (std::fabs(u.reaction) > std::fabs(t.reaction) && same(Moments(u), Moments(t)));
                case 1: return Moments(u) > Moments(t) || (std::fabs(u.reaction) > std::fabs(t.reaction) && same(Moments(u), Moments(t)));
                case 2: return u.reaction < t.reaction || (std::fabs(Moments(u)) > std::fabs(Moments(t)) && same(u.reaction, t.reaction));
                default: return u.reaction > t.reaction || (std::fabs(Moments(u)) > std::fabs(Moments(t)) && same(u.reaction, t.reaction));
                }
            };
            MovingSupportWalk* sw = live >= 0 ? &supportWalks[static_cast<size_t>(g) * supportRows + static_cast<size_t>(k)] : nullptr;
            if (!sw) {
                BuildMovingSupportCandidates(k, n, live, U);
                for (const SupportActions& u : U)
                    for (int slot = 0; slot < 4; ++slot)
                        if (takes(slot, u)) take(slot, u);
                continue;
            }
            // The candidates: the case's segment envelope at the support,
            // the position's own actions added to one of 0 and 1 (by their
            // moments) and one of 2 and 3 (by the reaction), as
            // BuildMovingSupportCandidates gives them.
            if (!sw->started) {
                for (int j = 0; j < 4; ++j) {
                    const SupportActions& q = liveSegmentSupportEnvelope.Get(live, k, j);
                    sw->segment[j] = U[j];
                    sw->segment[j].momentAbove = q.momentAbove;
                    sw->segment[j].momentBelow = q.momentBelow;
                    sw->segment[j].reaction = q.reaction + q.value3;
                    sw->segment[j].rotation = q.rotation;
                    sw->segment[j].shortening = q.shortening;
                }
                sw->started = true;
            }
            const SupportActions own = MovingPositionSupportActions(n, k);
            const int byMoment = Moments(own) < 0.0f ? 0 : 1, byReaction = own.reaction < 0.0f ? 2 : 3;
            for (int j = 0; j < 4; ++j) {
                const float value3 = U[j].value3;
                U[j] = sw->segment[j];
                U[j].value3 = value3;
            }
            auto addOwn = [&own](SupportActions& to) {
                to.momentAbove += own.momentAbove;
                to.momentBelow += own.momentBelow;
                to.reaction += own.reaction;
                to.rotation += own.rotation;
                to.shortening += own.shortening;
            };
            addOwn(U[byMoment]);
            addOwn(U[byReaction]);
            // A candidate that is the segment envelope's own, tried against a
            // slot that has not changed since it last did not take it, does
            // not take it now: it is tried only against the slots changed
            // since (every slot at first).
            for (int c = 0; c < 4; ++c) {
                const bool segmentOnly = c != byMoment && c != byReaction;
                for (int slot = 0; slot < 4; ++slot) {
                    const unsigned bit = 1u << slot;
                    if (segmentOnly && !(sw->untried[c] & bit)) continue;
                    if (takes(slot, U[c])) {
                        take(slot, U[c]);
                        for (unsigned& u : sw->untried) u |= bit;
                    } else if (segmentOnly) {
                        sw->untried[c] &= ~bit;
                    }
                }
            }
        }
    }

    // Each moving case's positions in their order, four side by side.
    for (size_t g = 0; g < ordinals.size(); ++g) {
        std::vector<size_t> ofCase;
        for (size_t i = 0; i < positions.size(); ++i)
            if (positions[i].g == static_cast<int>(g)) ofCase.push_back(i);
        if (ofCase.empty()) continue;
        MovingLoadWalk::Case c;
        c.g = static_cast<int>(g);
        c.count = ofCase.size();
        c.lanes = (c.count + 3) / 4 * 4;
        // A lane beyond the positions repeats the last one.
        auto from = [&](size_t n) { return ofCase[std::min(n, c.count - 1)]; };
        for (size_t n = 0; n < c.lanes; ++n) {
            const Position& at = positions[from(n)];
            c.governing.push_back(at.governing);
            c.pointsEach = std::max(c.pointsEach, at.pointCount);
            c.momentsEach = std::max(c.momentsEach, at.momentCount);
            c.pieced.push_back(at.pieceCount > 0);
            c.anyPieced = c.anyPieced || at.pieceCount > 0;
            c.pieceFirst.push_back(static_cast<int>(c.pieces.size()));
            c.pieceCount.push_back(at.pieceCount);
            for (int k = 0; k < at.pieceCount; ++k) c.pieces.push_back(positionPieces[static_cast<size_t>(at.pieces + k)]);
        }
        c.sums.resize(static_cast<size_t>(rows) * c.lanes);
        c.starts.resize(c.sums.size());
        for (size_t n = 0; n < c.lanes; ++n)
            for (size_t row = 0; row < static_cast<size_t>(rows); ++row) {
                const size_t k0 = from(n) * static_cast<size_t>(rows) + row;
                c.sums[row * c.lanes + n] = spanSums[k0];
                c.starts[row * c.lanes + n] = spanStarts[k0];
            }
        auto pack = [&](int each, const std::vector<PointLoadRecord>& list, int Position::*first, int Position::*count) {
            MovingLoadWalk::Packed p;
            const size_t size = static_cast<size_t>(each) * c.lanes;
            p.row.assign(size, -1.0f);
            p.distance.assign(size, 0.0f);
            p.load.assign(size, 0.0f);
            for (size_t n = 0; n < c.lanes; ++n) {
                const Position& at = positions[from(n)];
                for (int k = 0; k < at.*count; ++k) {
                    const PointLoadRecord& r = list[static_cast<size_t>(at.*first + k)];
                    const size_t to = static_cast<size_t>(k) * c.lanes + n;
                    p.row[to] = static_cast<float>(r.refColumn);
                    p.distance[to] = r.distance;
                    p.load[to] = r.load;
                }
            }
            return p;
        };
        c.pointLoads = pack(c.pointsEach, positionPoints, &Position::points, &Position::pointCount);
        c.pointMoments = pack(c.momentsEach, positionMoments, &Position::moments, &Position::momentCount);
        // The case's segment envelope at the points (none without a
        // live-case ordinal).
        const int live = ordinals[g];
        c.segmented = live >= 0;
        for (size_t w = 0; c.segmented && w < walk->points.size(); ++w) {
            currentPoint = walk->points[w].point;
            const PointActions* e = &liveSegmentPointEnvelope.At(live, strip, walk->points[w].point, 0);
            for (int k = 0; k < 4; ++k) {
                c.segmentMoments.push_back(e[k].moment);
                c.segmentShears.push_back(e[k].shear);
            }
        }
        walk->cases.push_back(std::move(c));
    }
    if (!forExtremes) {
        WalkMovingLoadPoints(*walk, !panelPass);
        return;
    }
    // A strip's points' envelopes are walked only when the panel's model
    // has not stood in for them after all.
    FoldMovingLoadExtremes(*walk);
    pendingMovingWalks.push_back(std::move(walk));
}
