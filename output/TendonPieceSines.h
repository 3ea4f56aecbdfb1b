// The sines and cosines of a tendon piece's angle and of its load's
// direction, as the tendon walk takes them for every piece.
#pragma once

#include <cmath>

namespace tendon_actions_calc {

constexpr double kHalfPi = 1.5707963267948966;

// The sine and cosine of a tendon's angle theta (radians) and of the
// direction phi = theta + pi/2 (as the double sum rounds it) of its load.
// A tendon's angle is small: within 0.5 the sine and cosine are their
// series to the 15th and 16th power (the terms left out below 1e-19 of
// them), and phi's are those of theta turned by the quarter turn:
// phi = pi/2 + (theta + eps), eps what the rounded sum adds to theta less
// what the double pi/2 lacks of pi/2, so that sin phi = cos(theta + eps)
// and cos phi = -sin(theta + eps), to first order in eps (below 1e-16).
// Larger angles take the library's sine and cosine.
inline void SinesOfPiece(double theta, double* sinTheta, double* cosTheta, double* sinPhi, double* cosPhi) {
    const double phi = theta + kHalfPi;
    if (!(std::fabs(theta) <= 0.5)) {
        *sinPhi = std::sin(phi);
        *cosPhi = std::cos(phi);
        *sinTheta = std::sin(theta);
        *cosTheta = std::cos(theta);
        return;
    }
    const double x2 = theta * theta;
    // By Horner's rule from the highest power: 1/15!, 1/13!, ... and
    // 1/16!, 1/14!, ...
    double ps = -1.0 / 1307674368000.0;
    ps = ps * x2 + 1.0 / 6227020800.0;
    ps = ps * x2 - 1.0 / 39916800.0;
    ps = ps * x2 + 1.0 / 362880.0;
    ps = ps * x2 - 1.0 / 5040.0;
    ps = ps * x2 + 1.0 / 120.0;
    ps = ps * x2 - 1.0 / 6.0;
    const double s = theta + theta * x2 * ps;
    double pc = 1.0 / 20922789888000.0;
    pc = pc * x2 - 1.0 / 87178291200.0;
    pc = pc * x2 + 1.0 / 479001600.0;
    pc = pc * x2 - 1.0 / 3628800.0;
    pc = pc * x2 + 1.0 / 40320.0;
    pc = pc * x2 - 1.0 / 720.0;
    pc = pc * x2 + 1.0 / 24.0;
    pc = pc * x2 - 0.5;
    const double c = 1.0 + x2 * pc;
    // pi/2 less its double: 6.123233995736766e-17.
    constexpr double kHalfPiLeft = 6.123233995736766e-17;
    const double eps = ((phi - kHalfPi) - theta) - kHalfPiLeft;
    *sinTheta = s;
    *cosTheta = c;
    *sinPhi = c - eps * s;
    *cosPhi = -(s + eps * c);
}

}  // namespace tendon_actions_calc
