// The strands' stress laws of the prestressed problems' references, written
// from the shipped materials' data, not from the program.
#pragma once

#include <algorithm>
#include <cmath>

namespace strandlaws {

// A strand of the shipped materials of `area` mm2 breaking at `breaking` N,
// 90 % of it at 1 % extension, breaking strain 3.5 % (its design limit 90 %
// of it), Ep 195000, the slope after yield 6000 MPa: its stress at a
// tensile strain e by the power formula f = Ep e [Q + (1 - Q) / (1 + (Ep e
// / Kf)^R)^(1/R)], Q = Epl / Ep, Kf through the breaking point, R by
// halving until f(0.01) is the 1 % stress.
inline double PowerFormulaStrandStress(double area, double breaking, double e) {
    const double fpb = breaking / area, f1 = 0.9 * fpb, eu = 0.035, limit = 0.9 * eu, Ep = 195000.0, Epl = 6000.0;
    const double Q = Epl / Ep, Kf = (fpb - Epl * eu) / (1.0 - Q);
    auto curve = [&](double x, double r) { return Ep * x * (Q + (1.0 - Q) / std::pow(1.0 + std::pow(Ep * x / Kf, r), 1.0 / r)); };
    double lo = 1.0, hi = 100.0;
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        (curve(0.01, mid) < f1 ? lo : hi) = mid;
    }
    return std::min(curve(std::min(e, limit), 0.5 * (lo + hi)), fpb);
}

// The strand "ASTM A416 Grade 270, 0.5 in": 98.7 mm2 breaking at 183.7 kN.
inline double A416Stress(double e) { return PowerFormulaStrandStress(98.7, 183.7e3, e); }

// The strand "AS/NZS 4672.1 12.7 mm": 98.6 mm2 breaking at 184 kN
// (AS/NZS 4672.1:2007 Table 2), Ep 195000 (AS 3600-2018 cl. 3.3.2).
inline double As4672Stress(double e) { return PowerFormulaStrandStress(98.6, 184.0e3, e); }

}  // namespace strandlaws
