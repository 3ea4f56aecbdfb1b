// The plane-frame model of a design strip: joints, member ends and
// supports, the member checks and the equation numbering, the member
// stiffnesses and their banded assembly, the factorisation and the solution
// of one load vector, and the member end results.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include "foundation/VectorLanes.h"
#include "output/analysis/LaneRounding.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "output/analysis/AnalysisMessages.h"

namespace stiffnessmodel {

// A member's end results from its local end forces f[1..3] (axial, start
// and end moments) and its joints' displacements u[1..6], less the fixed-end
// moments of its loads; the shear from the end moments over its length.
// Written field by field into `result` (a record in its place is written
// in place: no whole record is built aside and copied over).
inline void WriteEndResults(MemberEndResults& result, double f1, double f2, double f3, double u2, double u3, double u5,
                            double u6, float fixedStartMoment, float fixedEndMoment, float length) {
    const float momentStart = -(static_cast<float>(f2) - fixedStartMoment);
    const float momentEnd = -(static_cast<float>(f3) - fixedEndMoment);
    const float shearStart = (momentEnd + momentStart) / length;
    result.momentStart = momentStart;
    result.momentEnd = momentEnd;
    result.axial = static_cast<float>(f1);
    result.rotationStart = u3;
    result.rotationEnd = u6;
    result.deflectionStart = u2;
    result.deflectionEnd = u5;
    result.shearStart = shearStart;
    result.shearEnd = -shearStart;
}
MemberEndResults EndResults(const double (&f)[4], const double (&u)[7], float fixedStartMoment, float fixedEndMoment,
                            float length) {
    MemberEndResults result;
    WriteEndResults(result, f[1], f[2], f[3], u[2], u[3], u[5], u[6], fixedStartMoment, fixedEndMoment, length);
    return result;
}

// Solves kSweepLanes load vectors (equations 1..n) against the band
// factors K (row width w, the bounds of each column's and row's factors that
// are not zero) into B, each term by term as a vector solved by itself. The
// solutions lie side by side, B[kSweepLanes i + l] equation i of vector l,
// and are swept together, a few lanes in each instruction where the
// processor has them (the same product and difference, rounded the same,
// as one at a time). Vector l's loads are loads[l][i] (lanes without a
// vector all +0); every vector is +0 above equation start (its first loaded
// equation or below), where the forward sweep of each begins: above a
// vector's own first loaded equation it takes away nothing but products
// with its zeros (+0 every one), which leaves each sum as it was. Below
// equation end (the last any vector loads) every load is +0 and is not
// read. Thirty-two at once: each lane's differences form a chain of their
// own, and as many chains side by side as the processor can keep going.
constexpr int kSweepLanes = 32;

void SolveLoadedVectorsPlain(double* B, const double* const* loads, int start, int end, int n, const double* K, int w,
                             const int* firstRow, const int* lastColumn) {
    constexpr int L = kSweepLanes;
    for (int i = 1; i < start && i <= n; ++i)
        for (int l = 0; l < L; ++l) B[L * i + l] = 0.0;
#if defined(__SSE2__)
    for (int i = start; i <= n; ++i) {
        __m128d y[L / 2];
        for (int h = 0; h < L / 2; ++h)
            y[h] = i <= end ? _mm_setr_pd(loads[2 * h][i], loads[2 * h + 1][i]) : _mm_setzero_pd();
        const int first = std::max(start, firstRow[i]);
        for (int j = first; j <= i - 1; ++j) {
            const __m128d k = _mm_set1_pd(K[j * w + (i - j + 1)]);
            for (int h = 0; h < L / 2; ++h) y[h] = _mm_sub_pd(y[h], _mm_mul_pd(k, _mm_loadu_pd(B + L * j + 2 * h)));
        }
        for (int h = 0; h < L / 2; ++h) _mm_storeu_pd(B + L * i + 2 * h, y[h]);
    }
    for (int i = 1; i <= n; ++i) {
        const __m128d d = _mm_set1_pd(K[i * w + 1]);
        for (int h = 0; h < L / 2; ++h) _mm_storeu_pd(B + L * i + 2 * h, _mm_div_pd(_mm_loadu_pd(B + L * i + 2 * h), d));
    }
    for (int i = n; i >= 1; --i) {
        __m128d x[L / 2];
        for (int h = 0; h < L / 2; ++h) x[h] = _mm_loadu_pd(B + L * i + 2 * h);
        const int last = lastColumn[i];
        for (int k = i + 1; k <= last; ++k) {
            const __m128d f = _mm_set1_pd(K[i * w + (k - i + 1)]);
            for (int h = 0; h < L / 2; ++h) x[h] = _mm_sub_pd(x[h], _mm_mul_pd(f, _mm_loadu_pd(B + L * k + 2 * h)));
        }
        for (int h = 0; h < L / 2; ++h) _mm_storeu_pd(B + L * i + 2 * h, x[h]);
    }
#else
    for (int i = start; i <= n; ++i) {
        double y[L];
        for (int l = 0; l < L; ++l) y[l] = i <= end ? loads[l][i] : 0.0;
        const int first = std::max(start, firstRow[i]);
        for (int j = first; j <= i - 1; ++j) {
            const double k = K[j * w + (i - j + 1)];
            for (int l = 0; l < L; ++l) y[l] -= k * B[L * j + l];
        }
        for (int l = 0; l < L; ++l) B[L * i + l] = y[l];
    }
    for (int i = 1; i <= n; ++i) {
        const double d = K[i * w + 1];
        for (int l = 0; l < L; ++l) B[L * i + l] /= d;
    }
    for (int i = n; i >= 1; --i) {
        double x[L];
        for (int l = 0; l < L; ++l) x[l] = B[L * i + l];
        const int last = lastColumn[i];
        for (int k = i + 1; k <= last; ++k) {
            const double f = K[i * w + (k - i + 1)];
            for (int l = 0; l < L; ++l) x[l] -= f * B[L * k + l];
        }
        for (int l = 0; l < L; ++l) B[L * i + l] = x[l];
    }
#endif
}

// A member's end force of stiffness row S (S[1..6]) on the freedoms u
// (u[1..6], each the sweep's lanes side by side), lane by lane summed from
// +0 term by term in the freedoms' order.
inline void AddRowTimesLanes(const double* S, const double* const* u, double* f) {
#if defined(__SSE2__)
    for (int g = 0; g < kSweepLanes; g += 4) {
        __m128d a0 = _mm_setzero_pd(), a1 = _mm_setzero_pd();
        for (int k = 1; k <= 6; ++k) {
            const __m128d s = _mm_set1_pd(S[k]);
            a0 = _mm_add_pd(a0, _mm_mul_pd(s, _mm_loadu_pd(u[k] + g)));
            a1 = _mm_add_pd(a1, _mm_mul_pd(s, _mm_loadu_pd(u[k] + g + 2)));
        }
        _mm_storeu_pd(f + g, a0);
        _mm_storeu_pd(f + g + 2, a1);
    }
#else
    for (int l = 0; l < kSweepLanes; ++l) f[l] = 0.0;
    for (int k = 1; k <= 6; ++k)
        for (int l = 0; l < kSweepLanes; ++l) f[l] += S[k] * u[k][l];
#endif
}

// A member's end moments, axial force and shears of each lane, from its end
// forces f[1..3] (lanes) and the fixed-end moments of its loads in the
// lane's case, as WriteEndResults works each out.
struct LaneEndValues {
    float momentStart[kSweepLanes], momentEnd[kSweepLanes], axial[kSweepLanes], shearStart[kSweepLanes],
        shearEnd[kSweepLanes];
};

inline void EndValuesOfLanesPlain(const double (*f)[kSweepLanes], const float* fixedStart, const float* fixedEnd,
                                  float length, LaneEndValues& v) {
    for (int l = 0; l < kSweepLanes; ++l) {
        const float momentStart = -(static_cast<float>(f[2][l]) - fixedStart[l]);
        const float momentEnd = -(static_cast<float>(f[3][l]) - fixedEnd[l]);
        const float shearStart = (momentEnd + momentStart) / length;
        v.momentStart[l] = momentStart;
        v.momentEnd[l] = momentEnd;
        v.axial[l] = static_cast<float>(f[1][l]);
        v.shearStart[l] = shearStart;
        v.shearEnd[l] = -shearStart;
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same, eight lanes in one instruction: each conversion, difference,
// turn of the sign (the sign bit flipped, as a negation flips it), sum and
// quotient rounded as the lane's own.
__attribute__((target("avx512f") DRUX_NO_FP_CONTRACT)) void EndValuesOfLanesWider(
    const double (*f)[kSweepLanes], const float* fixedStart, const float* fixedEnd, float length, LaneEndValues& v) {
    static_assert(kSweepLanes % 8 == 0, "vectors of eight lanes");
    const __m256 sign = _mm256_set1_ps(-0.0f), L = _mm256_set1_ps(length);
    for (int g = 0; g < kSweepLanes; g += 8) {
        const __m256 f1 = _mm512_maskz_cvtpd_ps(0xff, _mm512_loadu_pd(f[1] + g));
        const __m256 f2 = _mm512_maskz_cvtpd_ps(0xff, _mm512_loadu_pd(f[2] + g));
        const __m256 f3 = _mm512_maskz_cvtpd_ps(0xff, _mm512_loadu_pd(f[3] + g));
        const __m256 momentStart = _mm256_xor_ps(_mm256_sub_ps(f2, _mm256_loadu_ps(fixedStart + g)), sign);
        const __m256 momentEnd = _mm256_xor_ps(_mm256_sub_ps(f3, _mm256_loadu_ps(fixedEnd + g)), sign);
        const __m256 shearStart = _mm256_div_ps(_mm256_add_ps(momentEnd, momentStart), L);
        _mm256_storeu_ps(v.momentStart + g, momentStart);
        _mm256_storeu_ps(v.momentEnd + g, momentEnd);
        _mm256_storeu_ps(v.axial + g, f1);
        _mm256_storeu_ps(v.shearStart + g, shearStart);
        _mm256_storeu_ps(v.shearEnd + g, _mm256_xor_ps(shearStart, sign));
    }
}
#endif

inline void EndValuesOfLanes(const double (*f)[kSweepLanes], const float* fixedStart, const float* fixedEnd,
                             float length, LaneEndValues& v) {
#if defined(__x86_64__) && defined(__GNUC__)
    const bool wider = vectorlanes::Has(vectorlanes::Width::Avx512);
    if (wider) {
        EndValuesOfLanesWider(f, fixedStart, fixedEnd, length, v);
        return;
    }
#endif
    EndValuesOfLanesPlain(f, fixedStart, fixedEnd, length, v);
}

// Lane l's end results, written field by field into `result` as
// WriteEndResults writes them.
inline void WriteLaneEndResults(MemberEndResults& result, const LaneEndValues& v, int l, double u2, double u3,
                                double u5, double u6) {
    result.momentStart = v.momentStart[l];
    result.momentEnd = v.momentEnd[l];
    result.axial = v.axial[l];
    result.rotationStart = u3;
    result.rotationEnd = u6;
    result.deflectionStart = u2;
    result.deflectionEnd = u5;
    result.shearStart = v.shearStart[l];
    result.shearEnd = v.shearEnd[l];
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same for the member's three rows, eight lanes in one instruction
// (each product and sum rounded by itself: no fused multiply-add).
__attribute__((target("avx512f") DRUX_NO_FP_CONTRACT)) void AddRowsTimesLanesWider(
    const double* const* S, const double* const* u, double (*f)[kSweepLanes]) {
    static_assert(kSweepLanes % 16 == 0, "two vectors of eight lanes at a time");
    for (int r = 1; r <= 3; ++r)
        for (int g = 0; g < kSweepLanes; g += 16) {
            __m512d a0 = _mm512_setzero_pd(), a1 = _mm512_setzero_pd();
            for (int k = 1; k <= 6; ++k) {
                const __m512d s = _mm512_set1_pd(S[r][k]);
                a0 = _mm512_add_pd(a0, _mm512_mul_pd(s, _mm512_loadu_pd(u[k] + g)));
                a1 = _mm512_add_pd(a1, _mm512_mul_pd(s, _mm512_loadu_pd(u[k] + g + 8)));
            }
            _mm512_storeu_pd(f[r] + g, a0);
            _mm512_storeu_pd(f[r] + g + 8, a1);
        }
}
#endif

// Rows 1..3 of the member's end forces (f[r], lanes) as AddRowTimesLanes
// gives each.
inline void AddRowsTimesLanes(const double* const* S, const double* const* u, double (*f)[kSweepLanes]) {
#if defined(__x86_64__) && defined(__GNUC__)
    const bool wider = vectorlanes::Has(vectorlanes::Width::Avx512);
    if (wider) {
        AddRowsTimesLanesWider(S, u, f);
        return;
    }
#endif
    for (int r = 1; r <= 3; ++r) AddRowTimesLanes(S[r], u, f[r]);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same, four lanes in one instruction (products and differences
// rounded one by one, as the plain sweep rounds them).
__attribute__((target("avx"))) void SolveLoadedVectorsWide(double* B, const double* const* loads, int start, int end,
                                                            int n, const double* K, int w, const int* firstRow,
                                                            const int* lastColumn) {
    constexpr int L = kSweepLanes, H = L / 4;
    static_assert(L % 4 == 0, "vectors of four lanes");
    for (int i = 1; i < start && i <= n; ++i)
#pragma GCC unroll 8
        for (int h = 0; h < H; ++h) _mm256_storeu_pd(B + L * i + 4 * h, _mm256_setzero_pd());
    for (int i = start; i <= n; ++i) {
        __m256d y[H];
        if (i <= end) {
#pragma GCC unroll 8
            for (int h = 0; h < H; ++h)
                y[h] = _mm256_setr_pd(loads[4 * h][i], loads[4 * h + 1][i], loads[4 * h + 2][i], loads[4 * h + 3][i]);
        } else {
#pragma GCC unroll 8
            for (int h = 0; h < H; ++h) y[h] = _mm256_setzero_pd();
        }
        const int first = std::max(start, firstRow[i]);
        for (int j = first; j <= i - 1; ++j) {
            const __m256d k = _mm256_set1_pd(K[j * w + (i - j + 1)]);
#pragma GCC unroll 8
            for (int h = 0; h < H; ++h) y[h] = _mm256_sub_pd(y[h], _mm256_mul_pd(k, _mm256_loadu_pd(B + L * j + 4 * h)));
        }
#pragma GCC unroll 8
        for (int h = 0; h < H; ++h) _mm256_storeu_pd(B + L * i + 4 * h, y[h]);
    }
    // Each equation divided by its pivot as the back sweep reaches it (the
    // quotient the division of every equation before the sweep gives: the
    // sweep reads an equation only once it has passed it), the divisions
    // beside the sweep's differences.
    for (int i = n; i >= 1; --i) {
        const __m256d d = _mm256_set1_pd(K[i * w + 1]);
        __m256d x[H];
#pragma GCC unroll 8
        for (int h = 0; h < H; ++h) x[h] = _mm256_div_pd(_mm256_loadu_pd(B + L * i + 4 * h), d);
        const int last = lastColumn[i];
        for (int k = i + 1; k <= last; ++k) {
            const __m256d f = _mm256_set1_pd(K[i * w + (k - i + 1)]);
#pragma GCC unroll 8
            for (int h = 0; h < H; ++h) x[h] = _mm256_sub_pd(x[h], _mm256_mul_pd(f, _mm256_loadu_pd(B + L * k + 4 * h)));
        }
#pragma GCC unroll 8
        for (int h = 0; h < H; ++h) _mm256_storeu_pd(B + L * i + 4 * h, x[h]);
    }
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// The same, eight lanes in one instruction. Products and differences are
// kept apart (no fused multiply-add: each rounded by itself, as above).
__attribute__((target("avx512f") DRUX_NO_FP_CONTRACT)) void SolveLoadedVectorsWider(
    double* B, const double* const* loads, int start, int end, int n, const double* K, int w, const int* firstRow,
    const int* lastColumn) {
    constexpr int L = kSweepLanes, H = L / 8;
    static_assert(L % 8 == 0, "vectors of eight lanes");
    for (int i = 1; i < start && i <= n; ++i)
#pragma GCC unroll 8
        for (int h = 0; h < H; ++h) _mm512_storeu_pd(B + L * i + 8 * h, _mm512_setzero_pd());
    for (int i = start; i <= n; ++i) {
        __m512d y[H];
        if (i <= end) {
#pragma GCC unroll 8
            for (int h = 0; h < H; ++h)
                y[h] = _mm512_setr_pd(loads[8 * h][i], loads[8 * h + 1][i], loads[8 * h + 2][i], loads[8 * h + 3][i],
                                      loads[8 * h + 4][i], loads[8 * h + 5][i], loads[8 * h + 6][i], loads[8 * h + 7][i]);
        } else {
#pragma GCC unroll 8
            for (int h = 0; h < H; ++h) y[h] = _mm512_setzero_pd();
        }
        const int first = std::max(start, firstRow[i]);
        for (int j = first; j <= i - 1; ++j) {
            const __m512d k = _mm512_set1_pd(K[j * w + (i - j + 1)]);
#pragma GCC unroll 8
            for (int h = 0; h < H; ++h) y[h] = _mm512_sub_pd(y[h], _mm512_mul_pd(k, _mm512_loadu_pd(B + L * j + 8 * h)));
        }
#pragma GCC unroll 8
        for (int h = 0; h < H; ++h) _mm512_storeu_pd(B + L * i + 8 * h, y[h]);
    }
    for (int i = n; i >= 1; --i) {
        const __m512d d = _mm512_set1_pd(K[i * w + 1]);
        __m512d x[H];
#pragma GCC unroll 8
        for (int h = 0; h < H; ++h) x[h] = _mm512_div_pd(_mm512_loadu_pd(B + L * i + 8 * h), d);
        const int last = lastColumn[i];
        for (int k = i + 1; k <= last; ++k) {
            const __m512d f = _mm512_set1_pd(K[i * w + (k - i + 1)]);
#pragma GCC unroll 8
            for (int h = 0; h < H; ++h) x[h] = _mm512_sub_pd(x[h], _mm512_mul_pd(f, _mm512_loadu_pd(B + L * k + 8 * h)));
        }
#pragma GCC unroll 8
        for (int h = 0; h < H; ++h) _mm512_storeu_pd(B + L * i + 8 * h, x[h]);
    }
}
#endif

void SolveLoadedVectors(double* B, const double* const* loads, int start, int end, int n, const double* K, int w,
                        const int* firstRow, const int* lastColumn) {
#if defined(__x86_64__) && defined(__GNUC__)
    const bool wider = vectorlanes::Has(vectorlanes::Width::Avx512);
    if (wider) {
        SolveLoadedVectorsWider(B, loads, start, end, n, K, w, firstRow, lastColumn);
        return;
    }
    const bool wide = vectorlanes::Has(vectorlanes::Width::Avx);
    if (wide) {
        SolveLoadedVectorsWide(B, loads, start, end, n, K, w, firstRow, lastColumn);
        return;
    }
#endif
    SolveLoadedVectorsPlain(B, loads, start, end, n, K, w, firstRow, lastColumn);
}

}  // namespace stiffnessmodel

// ------------------------------------------------------------ joints and supports

int OutFrame::BuildAnalysisModel() {
    InSpansDataSet* spans = Spans();
    InColumnsDataSet* columns = Columns();
    OutEframe* properties = FrameProperties();
    nodeCount = 0;
    reactionNodeCount = 0;
    floorLevel = 0.0f;
    if (!spans) return 0;
    const int n = spans->numOfSpans;
    const int lines = spans->numOfSupports;
    auto lengthBelow = [properties](int line) { return properties ? properties->columnLength.Get(line, 2) : 0.0f; };
    auto lengthAbove = [properties](int line) { return properties ? properties->columnLength.Get(line, 1) : 0.0f; };
    for (int line = 1; line <= lines; ++line) floorLevel = std::max(floorLevel, lengthBelow(line) / 1000.0f);

    // The joints each line's columns end at (0: none), for the supports.
    std::vector<int> foot(static_cast<size_t>(lines + 2), 0), top(static_cast<size_t>(lines + 2), 0);
    auto newJoint = [this](double x, double y) {
        ++nodeCount;
        if (nodeCount + 1 >= nodeCoords.GetExtent(0)) nodeCoords.Resize(nodeCount + 20, 3);
        nodeCoords.At(nodeCount, 1) = x;
        nodeCoords.At(nodeCount, 2) = y;
        return nodeCount;
    };
    auto addColumns = [&](int line, int floorJoint, double x) {
        const int below = supportColumnMembers.Get(line, 1), above = supportColumnMembers.Get(line, 2);
        if (below > 0) {
            const int j = newJoint(x, floorLevel - lengthBelow(line) / 1000.0f);
            memberNodes.At(below, 1) = floorJoint;
            memberNodes.At(below, 2) = j;
            foot[static_cast<size_t>(line)] = j;
        }
        if (above > 0) {
            const int j = newJoint(x, floorLevel + lengthAbove(line) / 1000.0f);
            memberNodes.At(above, 1) = floorJoint;
            memberNodes.At(above, 2) = j;
            top[static_cast<size_t>(line)] = j;
        }
    };
    memberNodes.Resize(std::max(memberCount + 1, 2), 3);

    newJoint(0.0, floorLevel);
    double s = 0.0;
    for (int j = spans->GetFirstMember(); j <= spans->GetLastMember(); ++j) {
        if (!(spans->spanLength.Get(j) > 0.1f)) continue;
        const int floorJoint = nodeCount;
        if (j > 0) addColumns(j, floorJoint, s);
        const int first = spanNodes.Get(j, 3), last = spanNodes.Get(j, 4);
        int end = floorJoint;
        for (int k = first; first > 0 && k <= last; ++k) {
            memberNodes.At(k, 1) = k == first ? floorJoint : nodeCount;
            end = newJoint(memberEndX.Get(k), floorLevel);
            memberNodes.At(k, 2) = end;
        }
        spanNodes.At(j, 1) = floorJoint;
        spanNodes.At(j, 2) = end;
        s += spans->spanLength.Get(j) / 1000.0;
    }
    if (spans->rightCantilever == 0) addColumns(lines, spanNodes.Get(n, 2), s);

    // Supports.
    reactionNodes.Resize(nodeCount + 1);
    nodeDofFree.Resize(nodeCount + 1, 4);
    auto list = [this](int joint) {
        ++reactionNodeCount;
        reactionNodes.At(reactionNodeCount) = joint;
    };
    auto restrain = [this](int joint, int dof) { nodeDofFree.At(joint, dof) = 0; };
    for (int line = 1; line <= lines; ++line) {
        int floorJoint = spanNodes.Get(line, 1);
        if (line == lines && floorJoint == 0) floorJoint = spanNodes.Get(line - 1, 2);
        if (floorJoint <= 0) continue;
        const float below = columns ? columns->columnHeightBelow.Get(line) : 0.0f;
        const float above = columns ? columns->columnHeightAbove.Get(line) : 0.0f;
        const float percent = columns ? columns->stiffnessPercent.Get(line) : 100.0f;
        const bool braced = columns && columns->bracedFrame.Get(line) == 'Y';
        const bool shortening = columns && columns->shorteningRestrained.Get(line) == 'Y';
        const bool pinned = columns && columns->pinBaseBelow.Get(line) == 'Y';
        if (below == 0.0f && above == 0.0f) {  // knife-edge
            list(floorJoint);
            restrain(floorJoint, 1);
            restrain(floorJoint, 2);
            continue;
        }
        if (below < 0.0f) {  // fixed
            list(floorJoint);
            restrain(floorJoint, 1);
            restrain(floorJoint, 2);
            restrain(floorJoint, 3);
        } else {
            if (braced || percent == 0.0f || shortening) {
                list(floorJoint);
                if (braced) restrain(floorJoint, 1);
                if (shortening) restrain(floorJoint, 2);
            }
            const int f = foot[static_cast<size_t>(line)];
            if (below > 0.0f && f > 0) {
                list(f);
                restrain(f, 1);
                restrain(f, 2);
                if (!(pinned && percent > 0.0f)) restrain(f, 3);
            }
        }
        const int t = top[static_cast<size_t>(line)];
        if (above > 0.0f && t > 0) {
            list(t);
            restrain(t, 1);
            restrain(t, 3);
            if (below == 0.0f) restrain(t, 2);
        }
    }
    return lines;
}

// ------------------------------------------------------------ members

void OutFrame::AssignMemberSection() {
    const int m = memberCount;
    if (m + 1 >= memberSection.GetExtent(0)) {
        memberSection.Resize(m + 20);
        memberEndRelease.Resize(m + 20);
    }
    for (int s = 1; s <= sectionCount; ++s) {
        if (sectionProperties.Get(s, 1) == curSectionArea && sectionProperties.Get(s, 2) == curSectionInertia &&
            sectionProperties.Get(s, 3) == curSectionMaterial) {
            memberEndRelease.At(m) = 0;
            memberSection.At(m) = s;
            return;
        }
    }
    const int row = ++sectionCount;
    if (row + 1 >= sectionProperties.GetExtent(0)) sectionProperties.Resize(row + 20, 4);
    sectionProperties.At(row, 1) = curSectionArea;
    sectionProperties.At(row, 2) = curSectionInertia;
    sectionProperties.At(row, 3) = curSectionMaterial;
    memberSection.At(m) = row;
    memberEndRelease.At(m) = 0;
}

int OutFrame::CheckMembers() {
    bandWidth = 0;
    if (memberCount <= 0) {
        bandWidth = 3;
        return 1;
    }
    for (int m = 1; m <= memberCount; ++m)
        if (!CheckMember(m)) return 0;
    bandWidth = 3 * bandWidth + 3;
    return 1;
}

int OutFrame::CheckMember(int member) {
    curStartNode = memberNodes.Get(member, 1);
    curEndNode = memberNodes.Get(member, 2);
    if (curStartNode >= curEndNode) {
        AddMessage(analysis_msg::kMemberInconsistent, 0);
        return 0;
    }
    const double dx = nodeCoords.Get(curEndNode, 1) - nodeCoords.Get(curStartNode, 1);
    const double dy = nodeCoords.Get(curEndNode, 2) - nodeCoords.Get(curStartNode, 2);
    memberLength.At(member) = static_cast<float>(std::sqrt(dy * dy + dx * dx));
    bandWidth = std::max(bandWidth, curEndNode - curStartNode);
    return 1;
}

int OutFrame::NumberDegreesOfFreedom() {
    numOfEquations = 0;
    numRestrainedDofs = 0;
    dofTotal = 0;
    for (int j = 1; j <= nodeCount; ++j)
        for (int d = 1; d <= 3; ++d)
            if (nodeDofFree.Get(j, d) == 1) nodeEquations.At(j, d) = ++numOfEquations;
    dofTotal = numOfEquations;
    for (int j = 1; j <= nodeCount; ++j)
        for (int d = 1; d <= 3; ++d)
            if (nodeDofFree.Get(j, d) == 0) {
                ++dofTotal;
                ++numRestrainedDofs;
                nodeEquations.At(j, d) = dofTotal;
            }
    return 1;
}

void OutFrame::SetUpMemberStiffness(int m) {
    curStartNode = memberNodes.Get(m, 1);
    curEndNode = memberNodes.Get(m, 2);
    const double L = memberLength.Get(m);
    const double dx = nodeCoords.Get(curEndNode, 1) - nodeCoords.Get(curStartNode, 1);
    const double dy = nodeCoords.Get(curEndNode, 2) - nodeCoords.Get(curStartNode, 2);
    const double cy = dy / L, cx = dx / L;
    const int r = memberSection.Get(m);
    const double A = sectionProperties.Get(r, 1), I = sectionProperties.Get(r, 2);
    const double E = elasticModulus.Get(static_cast<int>(sectionProperties.Get(r, 3)));
    const double eal = E / L * A, b = E / L * I;

    double k[4][4] = {};
    k[1][1] = eal;
    k[2][2] = 4.0 * b;
    k[2][3] = 2.0 * b;
    k[3][2] = 2.0 * b;
    k[3][3] = 4.0 * b;
    switch (memberEndRelease.Get(m)) {
    case 1:
        k[2][2] = k[2][3] = k[3][2] = 1e-30;
        k[3][3] = 3.0 * b;
        break;
    case 2:
        k[2][2] = 3.0 * b;
        k[2][3] = k[3][2] = k[3][3] = 1e-30;
        break;
    case 3: k[2][2] = k[2][3] = k[3][2] = k[3][3] = 1e-30; break;
    default: break;
    }
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) basicStiffness.At(i, j) = k[i][j];

    const double B[7][4] = {{0, 0, 0, 0},
                            {0, -cx, cy / L, cy / L},
                            {0, -cy, -cx / L, -cx / L},
                            {0, 0, 1, 0},
                            {0, cx, -cy / L, -cy / L},
                            {0, cy, cx / L, cx / L},
                            {0, 0, 0, 1}};
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 3; ++j) memberTransform.At(m, i, j) = B[i][j];
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 6; ++j) {
            double sum = 0.0;
            for (int l = 1; l <= 3; ++l) sum += k[i][l] * B[j][l];
            memberStiffness.At(m, i, j) = sum;
        }
}

void OutFrame::AddStiffnessTerm() {
    stiffnessMatrix.At(curEquationRow, curEquationCol - curEquationRow + 1) +=
        memberGlobalStiffness.Get(curLocalRow, curLocalCol);
}

void OutFrame::AssembleMemberStiffness(int m) {
    // The member's rows of B and k B^T where the arrays have their full
    // shape (else each term is looked up as Get looks it up).
    const MultiDimArray<double>&T = memberTransform, &S = memberStiffness;
    const bool rows = T.allocated && T.ndims == 3 && T.extents[1] >= 7 && T.extents[2] >= 4 && S.allocated &&
                      S.ndims == 3 && S.extents[1] >= 4 && S.extents[2] >= 7 &&
                      static_cast<unsigned>(m) < static_cast<unsigned>(std::min(T.extents[0], S.extents[0]));
    const double* t = rows ? T.data + static_cast<ptrdiff_t>(m) * T.strides[0] : nullptr;
    const double* k = rows ? S.data + static_cast<ptrdiff_t>(m) * S.strides[0] : nullptr;
    double G[7][7] = {};
    for (int i = 1; i <= 6; ++i)
        for (int j = i; j <= 6; ++j) {
            double sum = 0.0;
            if (rows) {
                const double* b = t + i * T.strides[1];
                for (int l = 1; l <= 3; ++l) sum += b[l] * k[l * S.strides[1] + j];
            } else {
                for (int l = 1; l <= 3; ++l) sum += T.Get(m, i, l) * S.Get(m, l, j);
            }
            memberGlobalStiffness.At(i, j) = sum;
            G[i][j] = memberGlobalStiffness.Get(i, j);
        }
    const int i0 = memberNodes.Get(m, 1), j0 = memberNodes.Get(m, 2);
    // Member freedom q (1..6) is freedom (q - 1) % 3 + 1 of the start or the
    // end node: whether it is free, and its equation.
    bool free[7] = {};
    int equation[7] = {};
    for (int q = 1; q <= 6; ++q) {
        const int node = q <= 3 ? i0 : j0, dof = q <= 3 ? q : q - 3;
        free[q] = nodeDofFree.Get(node, dof) != 0;
        equation[q] = nodeEquations.Get(node, dof);
    }
    MultiDimArray<double>& K = stiffnessMatrix;
    const bool band = K.allocated && K.ndims == 2;
    bool added = false;
    auto add = [&](int r, int q) {
        if (!free[r] || !free[q]) return;
        const int row = equation[r], column = equation[q] - equation[r] + 1;
        if (band && static_cast<unsigned>(row) < static_cast<unsigned>(K.extents[0]) &&
            static_cast<unsigned>(column) < static_cast<unsigned>(K.extents[1]))
            K.data[static_cast<ptrdiff_t>(row) * K.strides[0] + column] += G[r][q];
        else
            K.At(row, column) += G[r][q];
        curLocalRow = r;
        curLocalCol = q;
        added = true;
    };
    for (int r = 1; r <= 3; ++r)
        for (int q = r; q <= 3; ++q) add(r, q);
    for (int r = 1; r <= 3; ++r)
        for (int q = 4; q <= 6; ++q) add(r, q);
    for (int r = 4; r <= 6; ++r)
        for (int q = r; q <= 6; ++q) add(r, q);
    // The last term added, as the work values keep it.
    if (added) {
        curEquationRow = equation[curLocalRow];
        curEquationCol = equation[curLocalCol];
    }
}

// ------------------------------------------------------------ factorisation and solution

int OutFrame::FactorStiffnessMatrix() {
    ++factorisations;
    factorFirstRow.clear();
    factorLastColumn.clear();
    factorData = nullptr;
    const int n = numOfEquations, b = bandWidth;
    if (n < 1 || !stiffnessMatrix.allocated) return 1;
    const int w = stiffnessMatrix.extents[1];
    double* K = stiffnessMatrix.data;
    // A(r, c) for c >= r inside the band lies at K[r * w + c - r + 1].
    auto at = [K, w](int r, int c) -> double& { return K[r * w + (c - r + 1)]; };
    for (int i = 1; i <= n; ++i) {
        const int p = std::max(1, i - b + 1);
        for (int k = p + 1; k <= i - 1; ++k) {
            double g = at(k, i);
            for (int l = p; l <= k - 1; ++l) g -= at(l, i) * at(l, k);
            at(k, i) = g;
        }
        double s = at(i, i);
        for (int l = p; l <= i - 1; ++l) {
            const double g = at(l, i);
            const double r = g / at(l, l);
            s -= g * r;
            at(l, i) = r;
        }
        if (s < 1.0e-4) {
            AddMessage(analysis_msg::kUnstable, 0);
            return 0;
        }
        at(i, i) = s;
    }
    // The zero factors at the ends of every column and row of the band
    // take no part in a solution.
    factorFirstRow.assign(static_cast<size_t>(n + 1), 0);
    factorLastColumn.assign(static_cast<size_t>(n + 1), 0);
    for (int i = 1; i <= n; ++i) {
        int first = std::max(1, i - b + 1);
        while (first < i && at(first, i) == 0.0) ++first;
        factorFirstRow[static_cast<size_t>(i)] = first;
        int last = std::min(n, i + b - 1);
        while (last > i && at(i, last) == 0.0) --last;
        factorLastColumn[static_cast<size_t>(i)] = last;
    }
    factorData = K;
    factorWidth = w;
    factorBand = b;
    return 1;
}

void OutFrame::SolveLoadVector() {
    // The direct reactions of the support joints, from the loads.
    for (int e = 1; e <= reactionNodeCount; ++e) {
        const int j = reactionNodes.Get(e);
        for (int f = 1; f <= 3; ++f)
            nodeReactions.At(e, f) = static_cast<float>(-loadVector.Get(nodeEquations.Get(j, f)));
    }
    const int n = numOfEquations, b = bandWidth;
    if (n >= 1 && stiffnessMatrix.allocated && loadVector.allocated && loadVector.count > n) {
        const int w = stiffnessMatrix.extents[1];
        const double* K = stiffnessMatrix.data;
        double* R = loadVector.data;
        // The factorisation's bounds of the factors that are not zero, when
        // they are of this matrix.
        const bool bounded = factorData == K && factorWidth == w && factorBand == b &&
                             factorFirstRow.size() == static_cast<size_t>(n + 1) &&
                             factorLastColumn.size() == static_cast<size_t>(n + 1);
        // The loads of a case are on a few joints: above the first loaded
        // equation the forward sweep has nothing but zeros to take away.
        int loaded = 1;
        while (loaded <= n && R[loaded] == 0.0) ++loaded;
        for (int i = loaded; i <= n; ++i) {
            double y = R[i];
            const int first = std::max(loaded, bounded ? factorFirstRow[static_cast<size_t>(i)] : std::max(1, i - b + 1));
            for (int j = first; j <= i - 1; ++j) y -= K[j * w + (i - j + 1)] * R[j];
            R[i] = y;
        }
        for (int i = 1; i <= n; ++i) R[i] /= K[i * w + 1];
        for (int i = n; i >= 1; --i) {
            double x = R[i];
            const int last = bounded ? factorLastColumn[static_cast<size_t>(i)] : std::min(n, i + b - 1);
            for (int k = i + 1; k <= last; ++k) x -= K[i * w + (k - i + 1)] * R[k];
            R[i] = x;
        }
    }
    for (int i = n + 1; i <= n + numRestrainedDofs; ++i) loadVector.At(i) = 0.0;
}

int OutFrame::SolveCasesOfLoads(int first, int last, const std::vector<int>& members) {
    return SolveCasesTogether(first, last, &members, false);
}

int OutFrame::SolveCasesTogether(int first, int last, const std::vector<int>* listedMembers, bool supportLoads) {
    // A case's loads placed on the members and assembled (into `into`, or
    // the load vector): a support case's point load, or a case of loads
    // (the run stops at the next one when the user asks it to).
    // Its distributed loads' pieces are read by its assembly only: they
    // are let go after it, and their room serves the next case.
    auto loadCase = [&](int c, JointLoads* into) {
        bool loaded = false;
        if (supportLoads) {
            CollectCaseLoads(c);
            loaded = PlaceCaseLoads(c) && AssembleMemberLoads(c, into);
        } else if (TheAnalysisProgress().Cancelled()) {
            AddMessage(analysis_msg::kCancelled, 1);
            return false;
        } else {
            loaded = LoadAnalysisCase(c) && PlaceCaseLoads(c) && AssembleMemberLoads(c, into);
        }
        caseDistributedLoads.Drop(c);
        if (c >= 0 && c < caseMemberLoadCounts.GetExtent(0)) caseMemberLoadCounts.At(c, 1) = 0;
        return loaded;
    };
    std::vector<int> cases;
    for (int c = first; c <= last; ++c) cases.push_back(c);
    return SolveCaseList(cases, listedMembers, loadCase);
}

int OutFrame::SolveCaseList(const std::vector<int>& cases, const std::vector<int>* listedMembers,
                            const CaseLoader& loadCase) {
    if (cases.empty()) return 1;
    const int lastCase = cases.back();
    const int maxCase = *std::max_element(cases.begin(), cases.end());
    auto load = [&](int c) { return loadCase(c, nullptr); };
    // The members whose end results are kept: those listed, or every one.
    std::vector<int> everyMember;
    if (!listedMembers)
        for (int m = 1; m <= memberCount; ++m) everyMember.push_back(m);
    const std::vector<int>& members = listedMembers ? *listedMembers : everyMember;
    // A case by itself, its end results stored as StoreMemberEndResults
    // stores them.
    auto byItself = [&](int c) {
        if (!load(c)) return false;
        RoomForEndResults(c);
        SolveLoadVector();
        StoreMemberEndResults(c, listedMembers);
        return true;
    };
    // The members' arrays of their full shape: otherwise each case's end
    // results are looked up as StoreMemberEndResults looks them up.
    const MultiDimArray<int>& equations = nodeEquations;
    const MultiDimArray<double>& S = memberStiffness;
    const bool direct = loadVector.allocated && loadVector.ndims == 1 && equations.allocated && equations.ndims == 2 &&
                        equations.extents[1] >= 4 && S.allocated && S.ndims == 3 && S.extents[0] > memberCount &&
                        S.extents[1] >= 4 && S.extents[2] >= 7;
    if (!direct) {
        for (int c : cases)
            if (!byItself(c)) return 0;
        return 1;
    }
    // The listed members' equations, stiffness rows and lengths, the same
    // for every case: each case's end results are those
    // StoreMemberEndResults gives, term by term, without looking them up
    // again.
    struct ListedMember {
        int member;
        int equation[7];
        const double* rows[4];
        float length;
    };
    std::vector<ListedMember> listed;
    for (int i : members) {
        ListedMember l{};
        l.member = i;
        const int a = memberNodes.Get(i, 1), e = memberNodes.Get(i, 2);
        auto equation = [&](int node, int d) {
            return node >= 0 && node < equations.extents[0] ? equations.data[node * equations.strides[0] + d]
                                                            : equations.defaultValue;
        };
        for (int d = 1; d <= 3; ++d) {
            l.equation[d] = equation(a, d);
            l.equation[d + 3] = equation(e, d);
        }
        for (int r = 1; r <= 3; ++r) l.rows[r] = S.data + i * S.strides[0] + r * S.strides[1];
        l.length = memberLength.Get(i);
        listed.push_back(l);
    }
    // A case's end results from its joints' displacements u(eq) (an entry
    // of the solution), as StoreMemberEndResults gives them.
    auto endResults = [&](size_t m, auto u, const float* fixedEnds) {
        const ListedMember& l = listed[m];
        double d[7];
        for (int k = 1; k <= 6; ++k) d[k] = u(l.equation[k]);
        double f[4] = {};
        for (int r = 1; r <= 3; ++r)
            for (int k = 1; k <= 6; ++k) f[r] += l.rows[r][k] * d[k];
        return stiffnessmodel::EndResults(f, d, fixedEnds[2 * m], fixedEnds[2 * m + 1], l.length);
    };
    auto fromVector = [&](const double* D) {
        const int equationCount = loadVector.extents[0];
        return [D, equationCount, this](int eq) { return eq >= 0 && eq < equationCount ? D[eq] : loadVector.defaultValue; };
    };
    auto store = [&](int c, const double* D, const float* fixedEnds) {
        RoomForEndResults(c);
        for (size_t m = 0; m < listed.size(); ++m) memberEndResults.At(c, listed[m].member) = endResults(m, fromVector(D), fixedEnds);
    };
    auto fixedEndsNow = [&](float* to) {
        for (size_t m = 0; m < listed.size(); ++m) {
            to[2 * m] = memberFixedEndActions.Get(listed[m].member, 3);
            to[2 * m + 1] = memberFixedEndActions.Get(listed[m].member, 6);
        }
    };
    // The cases are solved kSweepLanes at a time against the factors, each as
    // SolveLoadVector solves it (see SolveLoadedVectors), where the
    // factors are this matrix's and every zero load is +0 (a load vector
    // is summed from +0, which no sum turns into -0).
    const int n = numOfEquations;
    const bool together = n >= 1 && stiffnessMatrix.allocated && loadVector.allocated && loadVector.count > n &&
                          factorData == stiffnessMatrix.data && factorWidth == stiffnessMatrix.extents[1] &&
                          factorBand == bandWidth && factorFirstRow.size() == static_cast<size_t>(n + 1) &&
                          factorLastColumn.size() == static_cast<size_t>(n + 1);
    std::vector<float> fixedEnds(2 * listed.size() + 1);
    if (!together && !listedMembers) {
        for (int c : cases)
            if (!byItself(c)) return 0;
        return 1;
    }
    if (!together) {
        for (int c : cases) NoteEndResultsWritten(c, c, &members);
        for (int c : cases) {
            if (!load(c)) return 0;
            SolveLoadVector();
            fixedEndsNow(fixedEnds.data());
            store(c, loadVector.data, fixedEnds.data());
        }
        return 1;
    }
    // The listed members' end results of these cases go to their own rows
    // (CaseEndResults reads them as memberEndResults' cells): their
    // columns, the members' of the rows kept so far when they are the same
    // members (else those rows are written to memberEndResults first).
    // Every member's go to memberEndResults.
    if (!listedMembers) {
        for (int c : cases) NoteEndResultsWritten(c, c, nullptr);
        RoomForEndResults(maxCase);
    }
    if (listedMembers && listedEndMembers != members) {
        bool kept = false;
        for (char c : listedEndCase) kept = kept || c;
        if (kept) {
            const std::vector<MemberEndResults> rows = listedEndResults;
            const std::vector<char> keptCases = listedEndCase;
            const std::vector<int> columns = listedEndMembers;
            listedEndCase.clear();
            for (size_t c = 0; c < keptCases.size(); ++c) {
                if (!keptCases[c]) continue;
                NoteEndResultsWritten(static_cast<int>(c), static_cast<int>(c), &columns);
                RoomForEndResults(static_cast<int>(c));
                for (size_t m = 0; m < columns.size(); ++m)
                    memberEndResults.At(static_cast<int>(c), columns[m]) = rows[c * columns.size() + m];
            }
        }
        listedEndMembers = members;
        listedEndColumn.assign(static_cast<size_t>(std::max(memberCount, 0) + 1), -1);
        for (size_t m = 0; m < members.size(); ++m)
            if (members[m] >= 0 && members[m] <= memberCount) listedEndColumn[static_cast<size_t>(members[m])] = static_cast<int>(m);
        listedEndCase.clear();
    }
    const size_t columns = listed.size();
    if (listedMembers && listedEndCase.size() < static_cast<size_t>(maxCase + 1)) {
        listedEndCase.resize(static_cast<size_t>(maxCase + 1), 0);
        listedEndResults.resize(listedEndCase.size() * columns);
    }
    // Where a case's end results go: its listed row (null for
    // memberEndResults).
    auto row = [&](int c) -> MemberEndResults* {
        if (!listedMembers) return nullptr;
        listedEndCase[static_cast<size_t>(c)] = 1;
        return listedEndResults.data() + static_cast<size_t>(c) * columns;
    };
    // A member's column among those kept (-1 for none).
    auto columnOf = [&](int m) {
        if (!listedMembers) return m >= 1 && m <= memberCount ? m - 1 : -1;
        return m >= 0 && static_cast<size_t>(m) < listedEndColumn.size() ? listedEndColumn[static_cast<size_t>(m)] : -1;
    };
    constexpr int kLanes = stiffnessmodel::kSweepLanes;
    const int length = loadVector.extents[0];
    // The equations of the joints' freedoms, free and restrained (a case
    // loads no other entry, and a solution changes no other).
    const size_t used = std::min(static_cast<size_t>(length), static_cast<size_t>(std::max(dofTotal, n) + 1));
    JointLoads laneLoads[kLanes];
    // The listed members' fixed-end moments of each lane's case: slot 2m
    // (start) and 2m + 1 (end) of column m, the lanes side by side.
    std::vector<float> laneFixedEnds(fixedEnds.size() * kLanes, memberFixedEndActions.defaultValue);
    auto fixedEndOf = [&](size_t slot, int lane) -> float& { return laneFixedEnds[slot * kLanes + static_cast<size_t>(lane)]; };
    int laneCase[kLanes] = {};
    int laneLoaded[kLanes] = {};
    int laneLast[kLanes] = {};
    // The columns of each lane's fixed-end moments its last case set: the
    // next case of the lane clears only those (a moving load's position
    // loads a few members of hundreds).
    std::vector<int> laneEndsSet[kLanes];
    // The lanes the cases fill: no more than there are cases.
    const int lanesUsed = static_cast<int>(std::min(cases.size(), static_cast<size_t>(kLanes)));
    for (int l = 0; l < lanesUsed; ++l) laneLoads[l].Size(length);
    // +0 loads of the lanes without a case, and +0 lanes of a restrained
    // freedom.
    const std::vector<double> noLoads(static_cast<size_t>(std::max(n + 1, kLanes)), 0.0);
    const int w = stiffnessMatrix.extents[1];
    const double* K = stiffnessMatrix.data;
    std::vector<double> side(static_cast<size_t>(kLanes * (n + 1)));
    // Lane l's solution at entry eq: the free equations side by side, the
    // restrained ones 0, any other entry the loads' own.
    auto solution = [&](int l, int eq) {
        if (eq >= 1 && eq <= n) return side[static_cast<size_t>(kLanes * eq + l)];
        if (eq > n && eq <= n + numRestrainedDofs && eq < length) return 0.0;
        return eq >= 0 && eq < length ? laneLoads[l].values[static_cast<size_t>(eq)] : loadVector.defaultValue;
    };
    // The direct reactions of the support joints, from a lane's loads.
    auto reactions = [&](const JointLoads& loads) {
        for (int e = 1; e <= reactionNodeCount; ++e) {
            const int j = reactionNodes.Get(e);
            for (int f = 1; f <= 3; ++f) {
                const int eq = nodeEquations.Get(j, f);
                const double load = eq >= 0 && eq < length ? loads.values[static_cast<size_t>(eq)] : loadVector.defaultValue;
                nodeReactions.At(e, f) = static_cast<float>(-load);
            }
        }
    };
    // The solution of the last case stays in the load vector.
    auto keep = [&](int l) {
        loadVector.FillDefault();
        for (size_t i = 0; i < used; ++i) loadVector.data[i] = solution(l, static_cast<int>(i));
    };
    auto solveLanes = [&](int lanes, bool keepLast) {
        if (lanes <= 0) return;
        int start = n + 1;
        int end = 0;
        for (int l = 0; l < lanes; ++l) {
            start = std::min(start, laneLoaded[l]);
            end = std::max(end, laneLast[l]);
        }
        const double* loads[kLanes];
        for (int l = 0; l < kLanes; ++l) loads[l] = l < lanes ? laneLoads[l].values.data() : noLoads.data();
        stiffnessmodel::SolveLoadedVectors(side.data(), loads, start, end, n, K, w, factorFirstRow.data(),
                                           factorLastColumn.data());
        // The listed members' end results, member by member with the lanes
        // side by side (each lane term by term as endResults gives it).
        MemberEndResults* to[kLanes];
        for (int l = 0; l < lanes; ++l) to[l] = row(laneCase[l]);
        for (size_t m = 0; m < columns; ++m) {
            const ListedMember& member = listed[m];
            // Each freedom's lanes where they lie: a free equation's in the
            // sweep's solution, a restrained one's +0, any other entry's
            // gathered.
            const double* u[7] = {};
            double gathered[7][kLanes];
            for (int k = 1; k <= 6; ++k) {
                const int eq = member.equation[k];
                if (eq >= 1 && eq <= n) {
                    u[k] = side.data() + static_cast<size_t>(kLanes * eq);
                } else if (eq > n && eq <= n + numRestrainedDofs && eq < length) {
                    u[k] = noLoads.data();
                } else {
                    for (int l = 0; l < kLanes; ++l) gathered[k][l] = l < lanes ? solution(l, eq) : 0.0;
                    u[k] = gathered[k];
                }
            }
            double f[4][kLanes];
            stiffnessmodel::AddRowsTimesLanes(member.rows, u, f);
            stiffnessmodel::LaneEndValues v;
            stiffnessmodel::EndValuesOfLanes(f, &fixedEndOf(2 * m, 0), &fixedEndOf(2 * m + 1, 0), member.length, v);
            for (int l = 0; l < lanes; ++l)
                stiffnessmodel::WriteLaneEndResults(to[l] ? to[l][m] : memberEndResults.At(laneCase[l], members[m]), v, l,
                                                    u[2][l], u[3][l], u[5][l], u[6][l]);
        }
        reactions(laneLoads[lanes - 1]);
        if (keepLast) keep(lanes - 1);
        for (int l = 0; l < lanes; ++l) laneLoads[l].Clear();
    };
    int lanes = 0;
    for (int c : cases) {
        JointLoads& into = laneLoads[lanes];
        if (!loadCase(c, &into)) {
            into.Clear();
            solveLanes(lanes, false);
            return 0;
        }
        // The first and last equations loaded. Every entry is summed from
        // +0, which no sum turns into -0: a zero load is +0, and a sweep
        // started at an entry loaded with +0 gives the same solution (its
        // rows before the first load +0 as well), so the entries are told
        // by their numbers alone.
        int loaded = n + 1, lastLoaded = 0;
        for (int e : into.loaded) {
            const bool free = e >= 1 && e <= n;
            loaded = free && e < loaded ? e : loaded;
            lastLoaded = free && e > lastLoaded ? e : lastLoaded;
        }
        // The listed members' fixed-end moments: those the case loaded,
        // every other one's still as the model was cleared.
        std::vector<int>& set = laneEndsSet[lanes];
        for (int column : set) {
            fixedEndOf(2 * static_cast<size_t>(column), lanes) = memberFixedEndActions.defaultValue;
            fixedEndOf(2 * static_cast<size_t>(column) + 1, lanes) = memberFixedEndActions.defaultValue;
        }
        set.clear();
        for (int m : loadedMembers) {
            const int column = columnOf(m);
            if (column < 0) continue;
            fixedEndOf(2 * static_cast<size_t>(column), lanes) = memberFixedEndActions.Get(m, 3);
            fixedEndOf(2 * static_cast<size_t>(column) + 1, lanes) = memberFixedEndActions.Get(m, 6);
            set.push_back(column);
        }
        laneCase[lanes] = c;
        laneLoaded[lanes] = loaded;
        laneLast[lanes] = lastLoaded;
        if (++lanes == kLanes) {
            solveLanes(lanes, c == lastCase);
            lanes = 0;
        }
    }
    solveLanes(lanes, true);
    return 1;
}

std::vector<int> OutFrame::SpanEndAndColumnMembers() {
    std::vector<char> read(static_cast<size_t>(std::max(memberCount, 0) + 1), 0);
    auto mark = [&](int m) {
        if (m >= 1 && m <= memberCount) read[static_cast<size_t>(m)] = 1;
    };
    for (int row = 0; row < spanNodes.GetExtent(0); ++row) {
        mark(spanNodes.Get(row, 3));
        mark(spanNodes.Get(row, 4));
    }
    for (int k = 0; k < supportColumnMembers.GetExtent(0); ++k)
        for (int side = 1; side <= 2; ++side) mark(supportColumnMembers.Get(k, side));
    std::vector<int> members;
    for (int m = 1; m <= memberCount; ++m)
        if (read[static_cast<size_t>(m)]) members.push_back(m);
    return members;
}

void OutFrame::NoteEndResultsWritten(int first, int last, const std::vector<int>* members) {
    if (!endResultsWritesKept || last < first) return;
    if (!endResultsWrites.empty()) {
        EndResultsWrite& back = endResultsWrites.back();
        const bool same = members ? !back.everyMember && back.members == *members : back.everyMember;
        if (same && first >= back.first && first <= back.last + 1) {
            back.last = std::max(back.last, last);
            return;
        }
    }
    constexpr size_t kKeptRuns = 4096;
    if (endResultsWrites.size() >= kKeptRuns) {
        endResultsWritesKept = false;
        endResultsWrites.clear();
        return;
    }
    EndResultsWrite w;
    w.first = first;
    w.last = last;
    w.everyMember = members == nullptr;
    if (members) w.members = *members;
    endResultsWrites.push_back(std::move(w));
}

void OutFrame::ClearMemberEndResults() {
    MultiDimArray<MemberEndResults>& a = memberEndResults;
    if (!endResultsWritesKept || !a.allocated || a.ndims != 2) {
        a.FillDefault();
    } else {
        const MemberEndResults def = a.defaultValue;
        const int rows = a.extents[0], columns = a.extents[1];
        for (const EndResultsWrite& w : endResultsWrites)
            for (int r = std::max(w.first, 0); r <= w.last && r < rows; ++r) {
                MemberEndResults* row = a.data + static_cast<ptrdiff_t>(r) * a.strides[0];
                if (w.everyMember) {
                    std::fill(row, row + columns, def);
                    continue;
                }
                for (int m : w.members)
                    if (m >= 0 && m < columns) row[m] = def;
            }
    }
    endResultsWrites.clear();
    endResultsWritesKept = true;
    std::fill(listedEndCase.begin(), listedEndCase.end(), 0);
}

void OutFrame::SizeMemberEndResults(int rows) {
    const MultiDimArray<MemberEndResults>& a = memberEndResults;
    if (a.allocated && a.ndims == 2 && a.extents[1] == memberCount + 1 && std::max(a.extents[0], endResultsCases) >= rows) {
        endResultsCases = std::max(endResultsCases, a.extents[0]);
        // The rows of these cases are written member by member.
        if (a.extents[0] < rows) memberEndResults.Resize(rows, memberCount + 1);
        return;
    }
    memberEndResults.Resize(rows, memberCount + 1);
    endResultsCases = rows;
}

void OutFrame::RoomForEndResults(int analysisCase) {
    const MultiDimArray<MemberEndResults>& a = memberEndResults;
    if (analysisCase < a.GetExtent(0) || analysisCase >= endResultsCases) return;
    // Every case row it stands for at once: a row written beyond those of
    // the support cases is one of a run.
    memberEndResults.Resize(endResultsCases, std::max(a.GetExtent(1), memberCount + 1));
}

void OutFrame::StoreMemberEndResults(int analysisCase, const std::vector<int>* members) {
    NoteEndResultsWritten(analysisCase, analysisCase, members);
    RoomForEndResults(analysisCase);
    // Every case reads the members' stiffness rows and the joints'
    // displacements: where the arrays have their full shape they are read
    // as runs, each index checked as Get checks it.
    const MultiDimArray<int>& equations = nodeEquations;
    const MultiDimArray<double>& K = memberStiffness;
    const MultiDimArray<double>& D = loadVector;
    const bool direct = equations.allocated && equations.ndims == 2 && equations.extents[1] >= 4 && K.allocated &&
                        K.ndims == 3 && K.extents[0] > memberCount && K.extents[1] >= 4 && K.extents[2] >= 7 &&
                        D.allocated && D.ndims == 1;
    auto displacement = [&](int node, int d) {
        if (!direct) return loadVector.Get(nodeEquations.Get(node, d));
        const int eq = node >= 0 && node < equations.extents[0] ? equations.data[node * equations.strides[0] + d]
                                                                : equations.defaultValue;
        return eq >= 0 && eq < D.extents[0] ? D.data[eq] : D.defaultValue;
    };
    const int count = members ? static_cast<int>(members->size()) : memberCount;
    for (int listed = 1; listed <= count; ++listed) {
        const int i = members ? (*members)[static_cast<size_t>(listed - 1)] : listed;
        const int a = memberNodes.Get(i, 1), e = memberNodes.Get(i, 2);
        double u[7];
        for (int d = 1; d <= 3; ++d) {
            u[d] = displacement(a, d);
            u[d + 3] = displacement(e, d);
        }
        double f[4] = {};
        for (int r = 1; r <= 3; ++r) {
            if (direct) {
                const double* row = K.data + i * K.strides[0] + r * K.strides[1];
                for (int k = 1; k <= 6; ++k) f[r] += row[k] * u[k];
            } else {
                for (int k = 1; k <= 6; ++k) f[r] += memberStiffness.Get(i, r, k) * u[k];
            }
        }
        memberEndResults.At(analysisCase, i) = stiffnessmodel::EndResults(
            f, u, memberFixedEndActions.Get(i, 3), memberFixedEndActions.Get(i, 6), memberLength.Get(i));
    }
}

int OutFrame::AssembleAndFactorise() {
    memberTransform.Resize(memberCount + 1, 7, 4);
    memberStiffness.Resize(memberCount + 1, 4, 7);
    for (int m = 1; m <= memberCount; ++m) {
        SetUpMemberStiffness(m);
        AssembleMemberStiffness(m);
    }
    for (int i = 1; i <= numOfEquations; ++i)
        if (stiffnessMatrix.Get(i, 1) == 0.0) {
            AddMessage(analysis_msg::kNotRestrained, 0);
            return 0;
        }
    return FactorStiffnessMatrix();
}

int OutFrame::SolveStripLoadCases(int) {
    workMomentCount = workPointCount = workDistributedCount = 0;
    workPointLoads.Resize(2);
    caseMemberLoadCounts.Resize(analysisCaseCount + 1, 5);
    if (!AssembleAndFactorise()) return 0;
    return SolveCasesTogether(1, analysisCaseCount, nullptr, true);
}

int OutFrame::SolveFrame() {
    if (!AssembleAndFactorise()) return 0;
    for (int n = 1; n <= analysisCaseCount; ++n) {
        if (!AssembleMemberLoads(n)) return 0;
        SolveLoadVector();
        StoreMemberEndResults(n);
    }
    return 1;
}
