// The small engineering formulas against hand calculations.
#include <gtest/gtest.h>

#include "foundation/EngineeringFormulas.h"

namespace engineering_formulas_test {

// Within a relative tolerance (single precision throughout).
::testing::AssertionResult Near(double actual, double expected, double relative = 1e-6) {
    const double scale = std::max(std::abs(expected), 1e-12);
    if (std::abs(actual - expected) <= relative * scale) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

}  // namespace engineering_formulas_test

using engineering_formulas_test::Near;

// I = b d^3 / 12 for a rectangle; pi d^4 / 64 for a circle of diameter d.
TEST(EngineeringFormulas, SectionSecondMoment) {
    struct Case {
        float b, d;
        double expected;  // mm^4
    };
    const Case cases[] = {
        {300.0f, 600.0f, 5.4e9},              // 300 * 600^3 / 12 = 300 * 2.16e8 / 12
        {400.0f, 400.0f, 2.1333333e9},        // 400^4 / 12 = 2.56e10 / 12
        {0.0f, 500.0f, 3.0679616e9},         // pi * 500^4 / 64 = pi * 9.765625e8
        {0.5f, 450.0f, 2.0128894e9},          // width below 1: circle, pi * 4.100625e10 / 64
        {0.5f, 1.0f, 0.5 / 12.0},             // a depth of 1 is no circle: 0.5 * 1 / 12
        {0.0f, 0.0f, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(SectionSecondMoment(c.b, c.d), c.expected, 1e-4)) << c.b << " x " << c.d;
}

TEST(EngineeringFormulas, SpanLengthRatio) {
    struct Case {
        short s1, s2, s3, s4;
        float L1, L2, H;
        float expected;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 3000.0f, 5000.0f, 8000.0f, 0.5f},   // (3000 + 5000) / 2 / 8000
        {1, 0, 0, 1, 3000.0f, 5000.0f, 8000.0f, 1.0f},   // (3000 + 5000) / 8000
        {1, 0, 0, 1, 1000.0f, 1000.0f, 8000.0f, 0.25f},  // 2000 / 8000
        {2, 0, 0, 0, 3000.0f, 5000.0f, 8000.0f, 1.0f},   // two strips
        {1, 1, 0, 0, 3000.0f, 5000.0f, 8000.0f, 1.0f},   // not the nominal width
        {1, 0, 1, 0, 3000.0f, 5000.0f, 8000.0f, 1.0f},   // a beam
        {1, 0, 0, 0, 3000.0f, 5000.0f, 0.0f, 1.0f},      // no transverse span
        {1, 0, 0, 0, 3000.0f, 5000.0f, -10.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SpanLengthRatio(c.s1, c.s2, c.s3, c.s4, c.L1, c.L2, c.H), c.expected)
            << c.s1 << c.s2 << c.s3 << c.s4 << " H " << c.H;
}

TEST(EngineeringFormulas, ChooseOrFallbackAndClampOneBasedIndex) {
    // v unset and the setting the case: the alternative.
    EXPECT_EQ(ChooseOrFallback(0, 3, 7, 3), 7);
    EXPECT_EQ(ChooseOrFallback(0, 2, 7, 3), 0);
    EXPECT_EQ(ChooseOrFallback(5, 3, 7, 3), 5);
    struct Case {
        short i;
        float b;
        short n, flag, u, expected;
    };
    const Case cases[] = {
        {0, 0.0f, 5, 0, 10, 1},   // unset with no value: the first
        {0, 2.5f, 5, 0, 10, 0},   // a value given: as it is
        {6, 0.0f, 5, 0, 10, 5},   // one past the last: the last
        {6, 0.0f, 5, 1, 10, 6},   // ... unless the flag is set
        {3, 0.0f, 5, 0, 10, 3},
        {8, 0.0f, 5, 0, 4, 4},    // limited to u
        {0, 0.0f, 5, 0, 0, 0},    // 1, then limited to 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampOneBasedIndex(c.i, c.b, c.n, c.flag, c.u), c.expected) << c.i << " " << c.b << " " << c.u;
}

// E = E0 (f / f0)^p: p = 0.5 (AS 3600 and the others), 0.3 for Eurocode 2,
// BS 8110, SABS 0100 and CP 65; at least 5000.
TEST(EngineeringFormulas, ScaleByStrengthRatio) {
    struct Case {
        short code;
        float E0, f, f0;
        double expected;  // MPa
    };
    const Case cases[] = {
        {1, 30100.0f, 40.0f, 32.0f, 33652.823},  // 30100 * 1.25^0.5 = 30100 * 1.1180340
        {4, 30100.0f, 40.0f, 32.0f, 33652.823},
        {2, 30000.0f, 50.0f, 20.0f, 39491.466},  // 30000 * 2.5^0.3 = 30000 * exp(0.3 * 0.9162907) = 30000 * 1.3163822
        {3, 30000.0f, 50.0f, 20.0f, 39491.466},
        {5, 30000.0f, 50.0f, 20.0f, 39491.466},
        {6, 30000.0f, 50.0f, 20.0f, 39491.466},
        {1, 6000.0f, 10.0f, 40.0f, 5000.0},     // 6000 * 0.5 = 3000, raised to the least 5000
        {1, 30000.0f, 32.0f, 32.0f, 30000.0},
        {1, 30000.0f, 40.0f, 0.0f, 30000.0},    // no reference strength: E0
        {1, 3000.0f, 40.0f, 0.0f, 5000.0},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(ScaleByStrengthRatio(c.code, c.E0, c.f, c.f0), c.expected, 2e-6))
            << "code " << c.code << " f " << c.f << " f0 " << c.f0;
}

// The combined width, step by step (x, y, z = widths; s1 to s4 settings):
// w = 2z + y, or y + z when s2 = 1 or s1 = s2, back to 2z + y when s3 = 1
// and s2 = 1 or s4 = 1 and s1 = s2; then at least x and y. pR defaults to
// y and pL to x; the result is the larger of pR + z (flag) or pR + 2z and
// the larger of pL and pR.
TEST(EngineeringFormulas, CombinedWidth) {
    struct Case {
        float x, y, z;
        short s1, s2, s3, s4;
        bool flag;
        float pL, pR;
        float out, expectedL, expectedR, result;
    };
    const Case cases[] = {
        // 2*100 + 400 = 600; pR = 400, pL = 300; max(400 + 200, 400) = 600
        {300, 400, 100, 0, 2, 0, 0, false, 0, 0, 600, 300, 400, 600},
        // s2 = 1: 400 + 100 = 500; pL given 250; flag: max(400 + 100, 400) = 500
        {300, 400, 100, 1, 1, 0, 0, true, 250, 0, 500, 250, 400, 500},
        // s1 = s2 and s4 = 1: back to 600; x = 0.5 leaves pL unset
        {0.5f, 400, 100, 3, 3, 0, 1, false, 0, 0, 600, 0, 400, 600},
        // s2 = 1 and s3 = 1: back to 600
        {300, 400, 100, 0, 1, 1, 0, false, 0, 0, 600, 300, 400, 600},
        // s1 = s2: 500, but x = 900 is wider; pL = 900 is the larger
        {900, 400, 100, 0, 0, 0, 0, false, 0, 0, 900, 900, 400, 900},
        // 2*10 + 400 = 420, s1 = s2: 410; pR given 700 stays; flag: max(700 + 10, 700) = 710
        {0, 400, 10, 2, 2, 0, 0, true, 0, 700, 410, 0, 700, 710},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z << " s " << c.s1 << c.s2 << c.s3 << c.s4);
        float out = -1.0f, pL = c.pL, pR = c.pR;
        const float r = CombinedWidth(out, pL, pR, c.x, c.y, c.z, c.s1, c.s2, c.s3, c.s4, c.flag);
        EXPECT_FLOAT_EQ(out, c.out);
        EXPECT_FLOAT_EQ(pL, c.expectedL);
        EXPECT_FLOAT_EQ(pR, c.expectedR);
        EXPECT_FLOAT_EQ(r, c.result);
    }
}
