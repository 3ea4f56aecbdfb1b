// The closed-form slice integrals against the exact integrals of the same
// width and stress, worked here by Simpson's rule on a fine grid.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/design/section/SectionTestSupport.h"

namespace slice_integrals_test {

using sectiontest::EngineSection;

// Force and moment (about y = 0) of b(y) s(y) over 0..h by Simpson's rule.
void Simpson(const std::function<double(double)>& bs, double h, double* force, double* moment) {
    const int n = 20000;
    const double step = h / n;
    *force = *moment = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double y = i * step;
        const double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        const double v = bs(y);
        *force += w * v;
        *moment += w * v * y;
    }
    *force *= step / 3.0;
    *moment *= step / 3.0;
}

TEST(SliceStress, EachShapeAgainstItsExactIntegral) {
    EngineSection s;
    s.concreteStrength = 32.0f;
    s.stressIntensity = 0.75f;
    s.concreteModulus = 30000.0f;
    s.parabolaCoefficient = -6.0e6f;
    s.tensionGradient = 0.02;
    s.stressZones.At(1, 1) = 0.003;
    s.stressZones.At(1, 2) = 150.0;
    s.sliceWidthTop = 250.0f;
    s.sliceWidthSlope = -0.375f;
    s.integrationLevel = 120.0;
    const double slope = 0.003 / 150.0;
    const std::function<double(double)> stresses[] = {
        [](double) { return 0.75 * 32.0; },
        [=](double y) { return -6.0e6 * (slope * y) * (slope * y) + 30000.0 * slope * y; },
        [](double y) { return 0.02 * y; },
    };
    for (int shape = 0; shape < 3; ++shape) {
        s.stressZones.At(1, 3) = shape;
        s.integrationArea = -1.0;
        s.IntegrateSliceStress(1);
        double force, moment;
        Simpson([&](double y) { return (250.0 - 0.375 * y) * stresses[shape](y); }, 120.0, &force, &moment);
        EXPECT_NEAR(s.integrationForce, force, std::fabs(force) * 1e-9) << shape;
        EXPECT_NEAR(s.integrationMoment, moment, std::fabs(moment) * 1e-9) << shape;
        if (shape < 2) EXPECT_NEAR(s.integrationArea, 250.0 * 120.0 - 0.1875 * 120.0 * 120.0, 1e-6) << shape;
        else EXPECT_EQ(s.integrationArea, -1.0);  // shape 2 leaves the area
    }
    // A shape outside 0 to 2 leaves every output.
    s.stressZones.At(1, 3) = 5;
    s.integrationForce = s.integrationMoment = 3.0;
    s.IntegrateSliceStress(1);
    EXPECT_EQ(s.integrationForce, 3.0);
    EXPECT_EQ(s.integrationMoment, 3.0);
}

TEST(SliceStress, RectangularSliceOfUniformStress) {
    EngineSection s;
    s.concreteStrength = 40.0f;
    s.stressIntensity = 0.5f;
    s.sliceWidthTop = 300.0f;
    s.sliceWidthSlope = 0.0f;
    s.integrationLevel = 80.0;
    s.stressZones.At(2, 3) = 0;
    s.IntegrateSliceStress(2);
    EXPECT_DOUBLE_EQ(s.integrationForce, 20.0 * 300.0 * 80.0);
    EXPECT_DOUBLE_EQ(s.integrationMoment, 20.0 * 300.0 * 80.0 * 80.0 / 2.0);
}

// The curve-model laws, through the coefficients of a zone as the driver
// sets them: strain e(y) = e0 + e1 y, k 2.3, peak strain 0.002, S 27.2.
// The peak strain is held in single precision; the laws use its value.
constexpr double kPeak = static_cast<double>(0.002f);
struct Law {
    double e0, e1, k, peak, peakStress;
    void Apply(EngineSection& s) const {
        s.peakStrain = static_cast<float>(peak);
        s.nonlinearPeakStress = peakStress;
        s.nlDenominatorSlope = e1;
        s.nlA0 = k * e0 - e0 * e0 / peak;
        s.nlA1 = k * e1 - 2.0 * e0 * e1 / peak;
        s.nlA2 = e1 * e1 / peak;
        s.nlP0 = 1.0 + (k - 2.0) * e0 / peak;
        s.nlP1 = (k - 2.0) * e1 / peak;
    }
    double Stress(double y) const {
        const double n = (e0 + e1 * y) / peak;
        return peakStress * (k * n - n * n) / (1.0 + (k - 2.0) * n);
    }
};

TEST(SliceStressByLaw, TheNonlinearLawAgainstItsExactIntegral) {
    const Law laws[] = {
        {0.0, 0.002 / 60.0, 2.324, kPeak, 27.2},     // from the axis to the peak strain
        {0.0005, 0.0015 / 40.0, 1.6, kPeak, 30.0},   // k below 2
        {0.0, 0.002 / 60.0, 2.0 + 1e-7, kPeak, 27.2},  // k near 2: the denominator hardly varies
        {0.0, 0.002 / 60.0, 2.0, kPeak, 27.2},         // k at 2: a constant denominator
        // The denominator's change over the slice just under 5 % of its
        // value: the series, to its last terms, on either side of k 2.
        {0.0, 0.002 / 60.0, 2.055, kPeak, 27.2},
        {0.0, 0.002 / 60.0, 1.945, kPeak, 27.2},
    };
    for (const Law& law : laws) {
        EngineSection s;
        s.topStrain = 0.0035;
        law.Apply(s);
        s.subSliceWidthTop = 300.0;
        s.subSliceWidthSlope = 1.5;
        // The difference of two edges is the sub-slice between them.
        s.integrationLevel = 50.0;
        s.IntegrateSliceStressByLaw(1.0f);
        const double f50 = s.integrationForce, m50 = s.integrationMoment;
        s.integrationLevel = 10.0;
        s.IntegrateSliceStressByLaw(1.0f);
        double force, moment, f10, m10;
        Simpson([&](double y) { return (300.0 + 1.5 * y) * law.Stress(y); }, 50.0, &force, &moment);
        Simpson([&](double y) { return (300.0 + 1.5 * y) * law.Stress(y); }, 10.0, &f10, &m10);
        EXPECT_NEAR(f50 - s.integrationForce, force - f10, std::fabs(force - f10) * 1e-8) << law.k;
        EXPECT_NEAR(m50 - s.integrationMoment, moment - m10, std::fabs(moment - m10) * 1e-8) << law.k;
        EXPECT_NEAR(s.integrationArea, (600.0 + 15.0) * 10.0 / 2.0, 1e-9);
    }
}

TEST(SliceStressByLaw, UniformLinearAndOtherLaws) {
    EngineSection s;
    s.subSliceWidthTop = 200.0;
    s.subSliceWidthSlope = -1.0;
    s.integrationLevel = 30.0;
    s.nonlinearPeakStress = 25.0;
    s.tensionGradient = -0.05;
    // law 0: uniform S
    s.IntegrateSliceStressByLaw(0.0f);
    EXPECT_NEAR(s.integrationArea, 200.0 * 30.0 - 450.0, 1e-9);
    EXPECT_NEAR(s.integrationForce, 25.0 * (200.0 * 30.0 - 450.0), 1e-6);
    EXPECT_NEAR(s.integrationMoment, 25.0 * (200.0 * 450.0 - 9000.0), 1e-6);
    // law 2: linear, no area
    s.IntegrateSliceStressByLaw(2.0f);
    EXPECT_EQ(s.integrationArea, 0.0);
    EXPECT_NEAR(s.integrationForce, -0.05 * (200.0 * 450.0 - 9000.0), 1e-6);
    EXPECT_NEAR(s.integrationMoment, -0.05 * (200.0 * 9000.0 - 30.0 * 30.0 * 30.0 * 30.0 / 4.0), 1e-6);
    // law 3: nothing changes
    s.integrationArea = s.integrationForce = s.integrationMoment = 9.0;
    s.IntegrateSliceStressByLaw(3.0f);
    EXPECT_EQ(s.integrationArea, 9.0);
    EXPECT_EQ(s.integrationForce, 9.0);
    EXPECT_EQ(s.integrationMoment, 9.0);
}

// A strain slope of 1e-10 counts as uniform: the stress of the strain at
// the reference level over the whole slice.
TEST(SliceStressByLaw, ADenominatorSlopeOfOneTenBillionthIsUniform) {
    const Law law{0.001, 1e-10, 2.324, kPeak, 27.2};
    EngineSection s;
    s.topStrain = 0.0035;
    law.Apply(s);
    s.subSliceWidthTop = 300.0;
    s.subSliceWidthSlope = 0.0;
    s.integrationLevel = 40.0;
    s.IntegrateSliceStressByLaw(1.0f);
    EXPECT_NEAR(s.integrationForce, law.Stress(0.0) * 300.0 * 40.0, 1e-6);
    EXPECT_NEAR(s.integrationMoment, law.Stress(0.0) * 300.0 * 40.0 * 20.0, 1e-4);
}

// Below a face strain of 1e-4 the law is its initial line.
TEST(SliceStressByLaw, SmallFaceStrainsTakeTheLinearStress) {
    EngineSection s;
    s.topStrain = 5e-5;
    s.nlDenominatorSlope = 1e-6;
    s.nlLinearGradient = 0.04;
    s.peakStrain = 0.002f;
    s.subSliceWidthTop = 100.0;
    s.subSliceWidthSlope = 0.0;
    s.integrationLevel = 10.0;
    s.IntegrateSliceStressByLaw(1.0f);
    EXPECT_NEAR(s.integrationForce, 0.04 * 100.0 * 100.0 / 2.0, 1e-9);
    EXPECT_NEAR(s.integrationMoment, 0.04 * 100.0 * 1000.0 / 3.0, 1e-9);
}

}  // namespace slice_integrals_test
