// The sum of a scaled run into the pattern tables, taken two points at a
// time: every sum and the extremes it widens are those of the sums one
// point after another, bit for bit, whatever the run's length and values
// (ties of +0 and -0 at the extremes, values beyond 9.99e30 and NaNs that
// the extremes pass over).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "output/combinations/CombinationRows.h"

namespace {

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

struct RunCase {
    const char* name;
    std::vector<float> moments;  // of the unit run; shears are their negatives less one
    float factor;
    float start[4];  // the extremes before the run
    std::vector<float> before = {};  // the moments before the sum, where given
};

// The point-by-point rule, written out: m = d + r f in float, the largest
// and smallest moment and shear raised and lowered by each sum in turn
// where |v| < 9.99e30.
void Reference(std::vector<PointActions>& d, const std::vector<PointActions>& r, float f, float* x) {
    for (size_t k = 0; k < d.size(); ++k) {
        d[k].moment = d[k].moment + r[k].moment * f;
        d[k].shear = d[k].shear + r[k].shear * f;
        const float a = d[k].moment, b = d[k].shear;
        if (std::fabs(a) < 9.99e30f) {
            x[0] = a > x[0] ? a : x[0];
            x[1] = a < x[1] ? a : x[1];
        }
        if (std::fabs(b) < 9.99e30f) {
            x[2] = b > x[2] ? b : x[2];
            x[3] = b < x[3] ? b : x[3];
        }
    }
}

class ScaledRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(ScaledRun, SumsAndExtremesAreThoseOfOnePointAfterAnother) {
    const RunCase& c = GetParam();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<PointActions> r, d;
    for (size_t k = 0; k < c.moments.size(); ++k) {
        const float m = c.moments[k];
        r.push_back(PointActions{m, std::isnan(m) ? nan : -m - 1.0f, 7.0f, 8.0f});
        // The run's own values before the sum: zeros of both signs at first.
        const float before = k < c.before.size() ? c.before[k] : k % 3 == 0 ? -0.0f : 0.0f;
        d.push_back(PointActions{before, k % 2 == 0 ? 0.5f : -0.0f, 3.0f, 4.0f});
    }
    std::vector<PointActions> expected = d;
    float x[4] = {c.start[0], c.start[1], c.start[2], c.start[3]};
    Reference(expected, r, c.factor, x);
    comborows::Extremes e(c.start);
    comborows::AddScaledRun(d.data(), r.data(), static_cast<int>(d.size()), c.factor, e);
    float got[4];
    e.GiveBack(got);
    for (size_t k = 0; k < d.size(); ++k) {
        EXPECT_EQ(Bits(d[k].moment), Bits(expected[k].moment)) << "moment at point " << k;
        EXPECT_EQ(Bits(d[k].shear), Bits(expected[k].shear)) << "shear at point " << k;
        // The other two values of a record are not the sum's.
        EXPECT_EQ(d[k].value2, 3.0f);
        EXPECT_EQ(d[k].value3, 4.0f);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Bits(got[i]), Bits(x[i])) << "extreme " << i;
}

const float kNan = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Runs, ScaledRun,
    ::testing::Values(
        RunCase{"empty", {}, 1.5f, {0.0f, 0.0f, 0.0f, 0.0f}},
        RunCase{"one", {2.0f}, 1.5f, {0.0f, 0.0f, 0.0f, 0.0f}},
        RunCase{"three", {2.0f, -4.0f, 1.0f}, 0.75f, {0.0f, 0.0f, 0.0f, 0.0f}},
        RunCase{"five", {2.0f, -4.0f, 1.0f, 9.0f, -3.0f}, 0.75f, {1.0f, -1.0f, 1.0f, -1.0f}},
        RunCase{"seventeen",
                {0.1f, 0.2f, -0.3f, 0.4f, 5.0f, -6.0f, 7.0f, 0.8f, -0.9f, 1.0f, 11.0f, -12.0f, 0.13f, 14.0f, -15.0f,
                 0.16f, 17.0f},
                0.3f,
                {0.0f, 0.0f, 0.0f, 0.0f}},
        // All sums zero: +0 and -0 tie at both extremes, the first kept.
        RunCase{"zeros of both signs", {-0.0f, 0.0f, -0.0f, 0.0f, 0.0f, -0.0f, 0.0f, 0.0f, -0.0f}, 1.0f,
                {-1.0f, 1.0f, -2.0f, 2.0f}},
        // The first zero (+0, at the third point) comes before a -0 of a
        // point taken earlier two at a time (the fifth).
        RunCase{"first zero in a later pair",
                {-0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f},
                1.0f,
                {-9.0f, 9.0f, -9.0f, 9.0f},
                {-5.0f, -5.0f, 0.0f, -5.0f, -0.0f, -5.0f, -5.0f, -5.0f}},
        RunCase{"zero extremes before the run", {-0.0f, 0.0f, -0.0f, 0.0f, 0.0f, -0.0f}, 1.0f,
                {-0.0f, 0.0f, -0.0f, -0.0f}},
        RunCase{"beyond the extremes' reach", {2.0f, 1.0e31f, -1.0e31f, 3.0f, kNan, -5.0f, 1.0e32f, 0.5f}, 1.0f,
                {0.0f, 0.0f, 0.0f, 0.0f}},
        RunCase{"all beyond", {1.0e31f, kNan, -1.0e31f, kNan, 2.0e31f}, 1.0f, {0.25f, -0.25f, 0.5f, -0.5f}}),
    [](const ::testing::TestParamInfo<RunCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

}  // namespace
