// The tendon walk's sines and cosines of a piece's angle and of its load's
// direction against the library's std::sin and std::cos of the same
// doubles: within two units in the last place everywhere a tendon's angle
// goes, on each side of the 0.5 where the series gives way to the library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "output/TendonPieceSines.h"

namespace {

// The distance in units of the last place between two doubles of the same sign.
int64_t UlpsApart(double a, double b) {
    if (a == b) return 0;
    if ((a < 0) != (b < 0)) return INT64_MAX;
    int64_t ia, ib;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    return ia > ib ? ia - ib : ib - ia;
}

// Within ulps of the library's value, or, where that is within 1e-300 of
// zero (the sine at 0), within 1e-300.
void ExpectNear(double got, double library, const char* what, double theta) {
    if (std::fabs(library) < 1e-300) {
        EXPECT_LE(std::fabs(got), 1e-300) << what << " at " << theta;
        return;
    }
    EXPECT_LE(UlpsApart(got, library), 2) << what << " at theta " << theta << ": " << got << " against " << library;
}

TEST(TendonPieceSines, AsTheLibrarysSinesAndCosinesWithinTwoUlps) {
    std::vector<double> angles = {0.0, -0.0, 1e-12, -1e-9, 0.001, -0.02, 0.1, 0.3, -0.45, 0.4999999, 0.5,
                                  -0.5, 0.5000001, 0.7, -1.2, 1.5707963267948966, 3.0};
    // A sweep over the series' range and beyond it, 20001 angles.
    for (int i = -10000; i <= 10000; ++i) angles.push_back(i * 6e-5);
    for (double theta : angles) {
        double s, c, sp, cp;
        tendon_actions_calc::SinesOfPiece(theta, &s, &c, &sp, &cp);
        const double phi = theta + tendon_actions_calc::kHalfPi;
        ExpectNear(s, std::sin(theta), "sin theta", theta);
        ExpectNear(c, std::cos(theta), "cos theta", theta);
        ExpectNear(sp, std::sin(phi), "sin phi", theta);
        ExpectNear(cp, std::cos(phi), "cos phi", theta);
    }
}

}  // namespace
