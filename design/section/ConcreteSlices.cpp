// The closed-form integrals of the concrete stress over a slice whose width
// varies linearly: the stress shapes of the parabola model (uniform, the
// parabola of the strain, linear) and the laws of the curve model (uniform,
// the nonlinear law, linear). Everything in double precision.
#include <cmath>

#include "design/section/OutSectdes.h"

namespace {

// The integrals from 0 to h of poly(y) / (p0 + p1 y) (the force) and of
// y poly(y) / (p0 + p1 y) (the moment), poly of degree 3 given by its
// coefficients from the constant term. The antiderivatives vanish at
// y = 0; where p1 h is small against p0 the quotient is expanded in a
// series, which keeps its precision where the division would cancel. The
// two integrals share their powers of h, the series' ratio and the
// logarithm.
void IntegrateRationalWithMoment(const double* c, double p0, double p1, double h, double* force, double* moment) {
    if (std::fabs(p1 * h) < 0.05 * std::fabs(p0)) {
        // 1 / (p0 + p1 y) = (1 / p0) sum (-p1 / p0)^n y^n
        // The n-th term is about (p1 h / p0)^n of the first: below 0.05^13
        // it no longer shows in a double.
        const double q = -p1 / p0;
        const double ratio = std::fabs(q * h);
        // The force's n-th term: the sum over j of c[j] h^(n+j+1) / (n+j+1).
        auto forceTerm = [&](int n, double hn) {
            double term = 0.0, hp = hn;
            for (int j = 0; j <= 3; ++j) {
                term += c[j] * hp / (j + n + 1);
                hp *= h;
            }
            return term;
        };
        // The moment's n-th term, the sum over j of c[j] h^(n+j+2) /
        // (n+j+2), is the force's (n+1)-th: the same products of h, taken
        // in the same order, over the same divisors. It is worked out once,
        // and serves as the force's term of the next n. (Where the power of
        // h is not finite the two are summed apart: the moment's term then
        // takes the NaN of its leading 0 h^(n+1).)
        double sumF = 0.0, sumM = 0.0, qn = 1.0, hn = h, decay = 1.0;
        double termF = forceTerm(0, hn);
        for (int n = 0; n < 24 && decay > 1e-17; ++n) {
            double termM, nextF;
            if (std::isfinite(hn)) {
                termM = nextF = forceTerm(n + 1, hn * h);
            } else {
                termM = 0.0;
                double hp = hn;
                termM += 0.0 * hp / (n + 1);
                for (int j = 1; j <= 4; ++j) {
                    hp *= h;
                    termM += c[j - 1] * hp / (j + n + 1);
                }
                nextF = forceTerm(n + 1, hn * h);
            }
            sumF += qn * termF;
            sumM += qn * termM;
            qn *= q;
            hn *= h;
            decay *= ratio;
            termF = nextF;
        }
        *force = sumF / p0;
        *moment = sumM / p0;
        return;
    }
    // poly(y) = (y - y0) Q(y) + R with y0 = -p0 / p1, and
    // poly / (p0 + p1 y) = Q / p1 + R / (p0 + p1 y).
    const double y0 = -p0 / p1;
    const double logTerm = std::log1p(p1 * h / p0);
    const double m[5] = {0.0, c[0], c[1], c[2], c[3]};
    auto divide = [&](const double* k, int degree) {
        double b[6] = {};
        double carry = 0.0;
        for (int i = degree; i >= 1; --i) {
            carry = k[i] + y0 * carry;
            b[i - 1] = carry;
        }
        const double remainder = k[0] + y0 * carry;
        double quotient = 0.0, hp = h;
        for (int i = 0; i < degree; ++i) {
            quotient += b[i] * hp / (i + 1);
            hp *= h;
        }
        return quotient / p1 + remainder / p1 * logTerm;
    };
    *force = divide(c, 3);
    *moment = divide(m, 4);
}

}  // namespace

void OutSectdes::IntegrateSliceStress(short slice) {
    const double y = sliceWidthTop, x = sliceWidthSlope, h = integrationLevel;
    const double h2 = h * h, h3 = h2 * h, h4 = h3 * h, h5 = h4 * h;
    const int shape = static_cast<int>(stressZones.Get(slice, 3));
    switch (shape) {
    case 0: {
        const double stress = static_cast<double>(stressIntensity) * concreteStrength;
        integrationArea = x * h2 / 2.0 + y * h;
        integrationForce = integrationArea * stress;
        integrationMoment = stress * (x * h3 / 3.0 + y * h2 / 2.0);
        break;
    }
    case 1: {
        const double denominator = stressZones.Get(slice, 2);
        const double s = denominator != 0.0 ? stressZones.Get(slice, 1) / denominator : 0.0;
        const double a2 = parabolaCoefficient, a1 = concreteModulus;
        integrationArea = x * h2 / 2.0 + y * h;
        integrationForce = a2 * s * s * (y * h3 / 3.0 + x * h4 / 4.0) + a1 * s * (y * h2 / 2.0 + x * h3 / 3.0);
        integrationMoment = a2 * s * s * (y * h4 / 4.0 + x * h5 / 5.0) + a1 * s * (y * h3 / 3.0 + x * h4 / 4.0);
        break;
    }
    case 2: {
        const double g = tensionGradient;
        integrationForce = g * (y * h2 / 2.0 + x * h3 / 3.0);
        integrationMoment = g * (y * h3 / 3.0 + x * h4 / 4.0);
        break;
    }
    default: break;
    }
}

void OutSectdes::IntegrateSliceStressByLaw(float law) {
    const double w0 = subSliceWidthTop, w1 = subSliceWidthSlope, h = integrationLevel;
    const double s = nonlinearPeakStress;
    if (law == 0.0f) {
        integrationArea = (2.0 * w0 + w1 * h) * h / 2.0;
        integrationForce = s * integrationArea;
        integrationMoment = s * (2.0 * w1 * h + 3.0 * w0) * h * h / 6.0;
        return;
    }
    if (law == 2.0f) {
        const double g = tensionGradient;
        integrationArea = 0.0;
        integrationForce = g * (3.0 * w0 + 2.0 * w1 * h) * h * h / 6.0;
        integrationMoment = g * (4.0 * w0 + 3.0 * w1 * h) * h * h * h / 12.0;
        return;
    }
    if (law != 1.0f) return;
    integrationArea = (2.0 * w0 + w1 * h) * h / 2.0;
    const double e1 = peakStrain;
    const double scale = e1 > 0.0 ? s / e1 : 0.0;
    if (std::fabs(nlDenominatorSlope) < 1e-9) {
        const double ratio = nlP0 != 0.0 ? nlA0 / nlP0 : 0.0;
        integrationForce = (2.0 * w0 + w1 * h) * h * ratio / 2.0 * scale;
        integrationMoment = (3.0 * w0 + 2.0 * w1 * h) * h * h * ratio / 6.0 * scale;
        return;
    }
    if (topStrain < 1e-4) {
        const double q = nlLinearGradient;
        integrationForce = q * h * h * (3.0 * w0 + 2.0 * w1 * h) / 6.0;
        integrationMoment = q * h * h * h * (4.0 * w0 + 3.0 * w1 * h) / 12.0;
        return;
    }
    // b(y) N(y) and b(y) N(y) y, N(y) = a0 + a1 y - a2 y^2.
    const double n0 = nlA0, n1 = nlA1, n2 = -nlA2;
    const double force[4] = {w0 * n0, w0 * n1 + w1 * n0, w0 * n2 + w1 * n1, w1 * n2};
    double F = 0.0, M = 0.0;
    IntegrateRationalWithMoment(force, nlP0, nlP1, h, &F, &M);
    integrationForce = scale * F;
    integrationMoment = scale * M;
}
