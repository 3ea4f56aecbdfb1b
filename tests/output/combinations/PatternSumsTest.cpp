// The live-load patterns' sums, taken a block of points at a time over
// every pattern: every sum and the extremes they widen are those of the
// patterns' terms added one after another, point after point, bit for bit,
// whether a pattern's terms come together or apart, whatever the runs'
// lengths, and where a tie of +0 and -0, a sum beyond 9.99e30 or a sum that
// is not a number decides the extremes.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "output/combinations/CombinationRows.h"

namespace patternsumstest {

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

constexpr int kPatterns = 3, kTypes = 2, kStrips = 2, kRows = 4, kPoints = 34;

enum class Values { kMixed, kNegativeMoments, kZeros, kBeyond, kNotANumber, kSpike };

struct PatternCase {
    const char* name;
    Values values;
    float start[4];  // the extremes before the sums
    int spike = -1;  // kSpike: the point of the largest moment and the least shear
};

// The unit results of row u, strip i, point k.
PointActions Unit(Values v, int u, int i, int k, int spike) {
    const float m = std::sin(0.37f * static_cast<float>(k + 7 * u + 13 * i)) * static_cast<float>(10 + u);
    const float s = std::cos(0.29f * static_cast<float>(3 * k + u - i)) * static_cast<float>(5 + i);
    switch (v) {
        case Values::kMixed: return PointActions{m, s, 7.0f, 8.0f};
        case Values::kNegativeMoments: return PointActions{-std::fabs(m) - 1.0f, s, 7.0f, 8.0f};
        // -0 x a positive factor added to +0: every sum +0.
        case Values::kZeros: return PointActions{-0.0f, -0.0f, 7.0f, 8.0f};
        case Values::kBeyond: return PointActions{u == 2 && i == 1 && k == 17 ? 2.0e31f : m, s, 7.0f, 8.0f};
        case Values::kSpike:
            return k == spike && u == 3 && i == 1 ? PointActions{500.0f, -400.0f, 7.0f, 8.0f}
                                                  : PointActions{m, s, 7.0f, 8.0f};
        case Values::kNotANumber:
            return PointActions{m, u == 1 && i == 0 && k == 5 ? std::numeric_limits<float>::quiet_NaN() : s, 7.0f,
                                8.0f};
    }
    return {};
}

// Two runs: one of 11 points (a block of eight, a pair and one more), one
// of 17 apart from it; points 0, 12, 13 and 31..33 in neither.
const std::vector<std::pair<int, int>> kRuns = {{1, 11}, {14, 30}};

// Pattern 1 of type 1 takes terms before and after the other patterns'.
const std::vector<comborows::PatternTerm> kTerms = {
    {1, 1, 0, 1.0f}, {1, 1, 2, 0.7f}, {2, 0, 1, 1.0f}, {2, 0, 3, 1.0f},
    {0, 1, 3, 0.35f}, {1, 1, 3, 0.7f}, {2, 0, 0, 0.9f}, {0, 1, 1, 1.0f},
};

// The terms one after another, written out: d = d + r f in float at every
// point of every run of both strips, the largest and smallest moment and
// shear raised and lowered by each sum in turn where |v| < 9.99e30.
void Reference(MultiDimArray<PointActions>& P, const MultiDimArray<PointActions>& U, float* x) {
    auto widen = [](float v, float& hi, float& lo) {
        if (!(std::fabs(v) < 9.99e30f)) return;
        hi = v > hi ? v : hi;
        lo = v < lo ? v : lo;
    };
    for (const comborows::PatternTerm& t : kTerms)
        for (int i = 0; i < kStrips; ++i)
            for (const auto& [lo, hi] : kRuns)
                for (int k = lo; k <= hi; ++k) {
                    PointActions& d = P.At(t.pattern, t.type, i, k);
                    const PointActions r = U.Get(t.row, 0, i, k);
                    d.moment = d.moment + r.moment * t.factor;
                    d.shear = d.shear + r.shear * t.factor;
                    widen(d.moment, x[0], x[1]);
                    widen(d.shear, x[2], x[3]);
                }
}

class PatternSums : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternSums, SumsAndExtremesAreThoseOfOneTermAfterAnother) {
    const PatternCase& c = GetParam();
    MultiDimArray<PointActions> U{PointActions{}, kRows, 1, kStrips, kPoints};
    for (int u = 0; u < kRows; ++u)
        for (int i = 0; i < kStrips; ++i)
            for (int k = 0; k < kPoints; ++k) U.At(u, 0, i, k) = Unit(c.values, u, i, k, c.spike);
    MultiDimArray<PointActions> got{PointActions{}, kPatterns, kTypes, kStrips, kPoints};
    MultiDimArray<PointActions> expected{PointActions{}, kPatterns, kTypes, kStrips, kPoints};
    got.FillDefault();
    expected.FillDefault();
    float x[4] = {c.start[0], c.start[1], c.start[2], c.start[3]};
    Reference(expected, U, x);
    float e[4] = {c.start[0], c.start[1], c.start[2], c.start[3]};
    comborows::SumPatternPoints(got, U, kStrips, kRuns, kTerms, e);
    for (int p = 0; p < kPatterns; ++p)
        for (int t = 0; t < kTypes; ++t)
            for (int i = 0; i < kStrips; ++i)
                for (int k = 0; k < kPoints; ++k) {
                    const PointActions a = got.Get(p, t, i, k), b = expected.Get(p, t, i, k);
                    EXPECT_EQ(Bits(a.moment), Bits(b.moment)) << "moment " << p << " " << t << " " << i << " " << k;
                    EXPECT_EQ(Bits(a.shear), Bits(b.shear)) << "shear " << p << " " << t << " " << i << " " << k;
                    // The other two values of a record are not the sums'.
                    EXPECT_EQ(Bits(a.value2), Bits(b.value2));
                    EXPECT_EQ(Bits(a.value3), Bits(b.value3));
                }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Bits(e[i]), Bits(x[i])) << "extreme " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, PatternSums,
    ::testing::Values(PatternCase{"mixed", Values::kMixed, {0.0f, 0.0f, 0.0f, 0.0f}},
                      // The extremes before the sums hold against them.
                      PatternCase{"wider extremes before", Values::kMixed, {1.0e3f, -1.0e3f, 1.0e3f, -1.0e3f}},
                      // The largest moment stays the extremes' own -0.
                      PatternCase{"negative moments", Values::kNegativeMoments, {-0.0f, 0.0f, 0.0f, 0.0f}},
                      // Every sum +0 against extremes of -0: the first kept.
                      PatternCase{"zeros tie", Values::kZeros, {-0.0f, 0.0f, -0.0f, 0.0f}},
                      PatternCase{"a sum beyond the extremes' reach", Values::kBeyond, {0.0f, 0.0f, 0.0f, 0.0f}},
                      PatternCase{"a sum not a number", Values::kNotANumber, {0.0f, 0.0f, 0.0f, 0.0f}},
                      // The extremes at each place of the runs' points taken
                      // together: the first, middle and last of a set of eight
                      // and of sixteen, a pair, a point by itself.
                      PatternCase{"extremes at point 1", Values::kSpike, {0.0f, 0.0f, 0.0f, 0.0f}, 1},
                      PatternCase{"extremes at point 4", Values::kSpike, {0.0f, 0.0f, 0.0f, 0.0f}, 4},
                      PatternCase{"extremes at point 6", Values::kSpike, {0.0f, 0.0f, 0.0f, 0.0f}, 6},
                      PatternCase{"extremes at point 8", Values::kSpike, {0.0f, 0.0f, 0.0f, 0.0f}, 8},
                      PatternCase{"extremes at point 10", Values::kSpike, {0.0f, 0.0f, 0.0f, 0.0f}, 10},
                      PatternCase{"extremes at point 11", Values::kSpike, {0.0f, 0.0f, 0.0f, 0.0f}, 11},
                      PatternCase{"extremes at point 14", Values::kSpike, {0.0f, 0.0f, 0.0f, 0.0f}, 14},
                      PatternCase{"extremes at point 19", Values::kSpike, {0.0f, 0.0f, 0.0f, 0.0f}, 19},
                      PatternCase{"extremes at point 23", Values::kSpike, {0.0f, 0.0f, 0.0f, 0.0f}, 23},
                      PatternCase{"extremes at point 28", Values::kSpike, {0.0f, 0.0f, 0.0f, 0.0f}, 28},
                      PatternCase{"extremes at point 30", Values::kSpike, {0.0f, 0.0f, 0.0f, 0.0f}, 30}),
    [](const ::testing::TestParamInfo<PatternCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

}  // namespace patternsumstest
