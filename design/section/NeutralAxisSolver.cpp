// The neutral-axis depth of axial equilibrium: a guarded root search over
// the depth (a proportional first step, secant steps, then bracketing with
// bisection) and a refinement between the best trial and the nearest trial
// on the other side of the target. Depths beyond the section are stepped
// through the strain of the bottom fibre. Every trial is one row of
// `curvePoints`; the moment search of the compression design reads the
// rows afterwards.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "design/section/EngineRules.h"
#include "design/section/OutSectdes.h"

using sectionrules::IsUltimateCase;

using sectionrules::Sign;

void OutSectdes::EvaluateTrialDepth(double dn, int mode1, int mode2, int mode3, float forceFactor, int row) {
    SetNeutralAxisDepth(dn);
    CalcConcreteCompression();
    sectionForce *= forceFactor;
    sectionMoment *= forceFactor;
    if (row > 0) {
        curveRowsInUse = std::max(curveRowsInUse, row + 1);
        curvePoints.At(row, 4) = sectionForce / 1000.0;
    }
    ProcessAllLayers(mode1, mode2, mode3, forceFactor);
    if (row > 0) curvePoints.At(row, 5) = layerForceTotal / 1000.0;
    AccumulateSectionTotals();
    AddAxialLoadMoment();
    if (row > 0) {
        curvePoints.At(row, 3) = dn;
        curvePoints.At(row, 1) = sectionForce / 1000.0;
    }
}

void OutSectdes::ClearCurvePoints() {
    const int rows = std::min(curveRowsInUse, curvePoints.GetExtent(0));
    const int columns = curvePoints.GetExtent(1);
    if (curvePoints.allocated && curvePoints.ndims == 2 && rows > 0 && columns > 0 &&
        curvePoints.strides[0] == columns && curvePoints.strides[1] == 1) {
        // The rows in use are one run of the table.
        std::fill(curvePoints.data, curvePoints.data + static_cast<std::ptrdiff_t>(rows) * columns, 0.0);
    } else {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) curvePoints.At(r, c) = 0.0;
    }
    curveRowsInUse = 1;
}

int OutSectdes::SolveNeutralAxisDepth(int mode1, int mode2, int mode3, float forceFactor) {
    // Only the depth moves from one trial to the next.
    const TrialPlanGuard plan(*this, mode1, mode2, mode3);
    ClearCurvePoints();
    const double depth = sectionDepth;
    const double target = axialLoad;      // N
    const double targetKn = target / 1000.0;
    if (neutralAxisDepth < 0.05 * depth) neutralAxisDepth = 0.05 * depth;
    const double start = neutralAxisDepth;

    // The squash check: the whole section at the uniform face strain. In
    // the ultimate cases that is the strain the profile of a depth of 10 D
    // takes, so that a fresh section is not checked at no strain at all.
    if (target > 0.1) {
        neutralAxisDepth = 10.0 * depth;
        if (designCase == 0 || designCase == 1) LimitUltimateStrain(static_cast<float>(neutralAxisDepth));
        strainSegmentCount = 1;
        strainProfile.At(1, 0) = 0.0;
        strainProfile.At(1, 1) = topStrain;
        strainProfile.At(1, 2) = depth;
        strainProfile.At(1, 3) = topStrain;
        strainSegmentFlags.At(1) = 1;
        CalcConcreteCompression();
        ProcessAllLayers(0, mode2, 0, forceFactor);
        AccumulateSectionTotals();
        if (target > sectionForce) return 0;
        neutralAxisDepth = start;
    }

    auto bottomStrain = [&](double dn) { return (dn - depth) / dn * topStrain; };
    auto depthAtStrain = [&](double e) { return topStrain / (topStrain - e) * depth; };
    auto force = [&](int row) { return curvePoints.Get(row, 1); };
    auto depthOf = [&](int row) { return curvePoints.Get(row, 3); };

    double bestForce = 0.0, bestDepth = start;
    int bestRow = 0;
    auto offer = [&](double f, double dn, int row) {
        if (bestRow == 0 || std::fabs(f - target) < std::fabs(bestForce - target)) {
            bestForce = f;
            bestDepth = dn;
            bestRow = row;
        }
    };

    // The brackets of the search from trial 8: the smallest force above the
    // target and the largest below it.
    bool upper = false, lower = false;
    double upperForce = 0.0, upperDepth = 0.0, upperStrain = 0.0;
    double lowerForce = 0.0, lowerDepth = 0.0, lowerStrain = 0.0;
    auto takeUpper = [&](double f, double dn) {
        upper = true;
        upperForce = f;
        upperDepth = dn;
        if (dn > depth) upperStrain = bottomStrain(dn);
    };
    auto takeLower = [&](double f, double dn) {
        lower = true;
        lowerForce = f;
        lowerDepth = dn;
        if (dn > depth) lowerStrain = bottomStrain(dn);
    };

    // Beyond the section the force of a stress analysis (elastic strains)
    // runs as F(inf) - k / dn towards that of the uniform strain of the
    // compression face, its largest. Two trials beyond twice the depth that
    // put F(inf) short of the target by more than 5 % of the force show
    // that no depth balances it (the strain is too small for the force):
    // the bracketing search, wherever it is, would only step the depth on
    // (and through the strain of the bottom fibre beyond the section) until
    // it passes 1e10, and its nearest trial is the last of those steps,
    // which is then evaluated alone.
    const bool elasticAnalysis = !IsUltimateCase(designCase) && designCase != 12 && target >= 0.0;
    double farDepth = 0.0, farForce = 0.0;
    bool outOfReach = false;
    auto unreachable = [&](double dnNow, double fNow) {
        if (outOfReach) return true;
        if (!elasticAnalysis || dnNow <= 2.0 * depth) return false;
        const bool known = farDepth > 0.0 && dnNow > 1.001 * farDepth;
        const double prevDepth = farDepth, prevForce = farForce;
        if (farDepth == 0.0 || dnNow > farDepth) {
            farDepth = dnNow;
            farForce = fNow;
        }
        if (!known || fNow >= target || fNow < prevForce) return false;
        const double k = (fNow - prevForce) / (1.0 / prevDepth - 1.0 / dnNow);
        const double limit = fNow + k / dnNow;
        outOfReach = limit < target - std::max(1000.0, 0.05 * std::fabs(fNow));
        return outOfReach;
    };
    auto stepBeyond = [&](double d) {
        if (d <= depth) return 1.1 * d;
        const double e = bottomStrain(d);
        return depthAtStrain(e < topStrain / 1.11 ? 1.1 * e : (e + topStrain) / 2.0);
    };

    // The section holds the state of the last trial evaluated: where the
    // search ends on that trial, with the face strain it was evaluated
    // at, the state is already the one its evaluation again would give.
    bool evaluatedKnown = false;
    std::uint64_t evaluatedDepthBits = 0, evaluatedStrainBits = 0;
    auto evaluate = [&](double at, int row) {
        const std::uint64_t strainBefore = std::bit_cast<std::uint64_t>(topStrain);
        EvaluateTrialDepth(at, mode1, mode2, mode3, forceFactor, row);
        // A trial that moved the face strain (the ultimate strain limited
        // at its depth) is not taken as known.
        evaluatedKnown = std::bit_cast<std::uint64_t>(topStrain) == strainBefore;
        evaluatedDepthBits = std::bit_cast<std::uint64_t>(at);
        evaluatedStrainBits = strainBefore;
    };

    double dn = neutralAxisDepth;
    int rows = 0;
    for (int i = 1; i <= 100; ++i) {
        solverTrial = static_cast<short>(i);
        evaluate(dn, i);
        rows = i;
        const double f = sectionForce;
        const double factor = IsUltimateCase(designCase) && i >= 17 ? 0.005 : 0.0025;
        if (std::fabs(f - target) <= std::max(100.0, factor * std::fabs(tensionForce))) return 1;
        if (i > 20 && target < -1.0 && dn < 1.0 && f > target) {
            offer(f, dn, i);
            break;
        }
        offer(f, dn, i);
        if (unreachable(dn, f) && i > 8 && !upper) {
            double d = dn;
            int k = i;
            for (double next = stepBeyond(d); k < 100 && next <= 1e10; next = stepBeyond(d)) {
                d = next;
                ++k;
            }
            if (k > i) {
                rows = k;
                solverTrial = static_cast<short>(k);
                evaluate(d, rows);
                offer(sectionForce, d, rows);
            }
            break;
        }

        const double fi = force(i), dni = depthOf(i);
        if (i == 1) {
            const double k = designCase == 0 ? 0.6 : (tendonLayerCount > 0 ? 0.1 : 0.2);
            dn = dn - Sign(fi) * k * dn;
            continue;
        }
        if (i <= 7) {
            const double fp = force(i - 1), dnp = depthOf(i - 1);
            const bool within = dnp <= depth || dni <= depth;
            if (fi == fp) {
                dn = 1.001 * dni;
            } else if (std::fabs(fi - fp) < 1.0) {
                const double s = Sign(fi - targetKn);
                if (within) {
                    const double q = std::fabs(fi - targetKn) < 0.01 * std::fabs(tensionForce) / 1000.0 ? 0.001 : 0.02;
                    dn = dni - s * q * dni;
                } else {
                    const double e = bottomStrain(dni);
                    dn = depthAtStrain(e - s * 0.02 * e);
                }
            } else {
                const double aim = std::fabs(target) > 1000.001 ? targetKn : 0.0;
                if (within) {
                    const double slope = (dni - dnp) / (fi - fp);
                    secantSlope = static_cast<float>(slope);
                    dn = dni - slope * (fi - aim);
                } else {
                    const double slope = (bottomStrain(dni) - bottomStrain(dnp)) / (fi - fp);
                    secantSlope = static_cast<float>(slope);
                    dn = depthAtStrain(bottomStrain(dni) - slope * (fi - aim));
                }
            }
            if (dn <= 0.0 && target >= 0.0) dn = std::fabs(0.2 * dni);
            continue;
        }

        // Bracketing.
        bool bisect = false;
        if (i == 8) {
            for (int r = 1; r <= 7; ++r) {
                const double fr = force(r);
                if (fr > targetKn && (!upper || fr < upperForce)) takeUpper(fr, depthOf(r));
                if (fr < targetKn && (!lower || fr > lowerForce)) takeLower(fr, depthOf(r));
            }
        }
        if (!upper) {
            if (i > 8 && fi > targetKn) {
                takeUpper(fi, dni);
            } else {
                if (dn <= depth) {
                    dn *= 1.1;
                } else {
                    const double e = bottomStrain(dn);
                    dn = depthAtStrain(e < topStrain / 1.11 ? 1.1 * e : (e + topStrain) / 2.0);
                }
                if (dn > 1e10) break;
                continue;
            }
        }
        if (!lower) {
            if (i > 8 && fi < targetKn) {
                takeLower(fi, dni);
            } else {
                if (dn <= depth) {
                    dn /= 1.1;
                } else if (dn > 0.0) {
                    const double x = topStrain - bottomStrain(dn) / 1.1;
                    if (x != 0.0) {
                        dn = topStrain / x * depth;
                    } else if (topStrain == 0.0) {
                        dn = 0.0;
                        break;
                    }
                }
                if (dn < 0.1) break;
                continue;
            }
        }
        if (i == 8) {
            bisect = true;
        } else if (fi > targetKn && fi < upperForce) {
            takeUpper(fi, dni);
            bisect = true;
        } else if (fi < targetKn && fi > lowerForce) {
            takeLower(fi, dni);
            bisect = true;
        } else if (fi == targetKn) {
            bisect = true;
        } else if (fi > targetKn) {
            if (dn <= depth) dn -= 0.4 * (upperDepth - lowerDepth);
            else dn = depthAtStrain(bottomStrain(dn) - 0.4 * (upperStrain - lowerStrain));
            if (dn <= 0.0 && target >= 0.0) dn = 1.001 * i * lowerDepth;
        } else {
            if (dn <= depth) dn += 0.6 * (upperDepth - lowerDepth);
            else dn = depthAtStrain(bottomStrain(dn) + 0.6 * (upperStrain - lowerStrain));
        }
        if (bisect) {
            if (upperDepth <= depth || lowerDepth <= depth) dn = (upperDepth + lowerDepth) / 2.0;
            else dn = depthAtStrain((upperStrain + lowerStrain) / 2.0);
        }
    }

    // Refinement between the best trial and the nearest one across the target.
    while (bestRow > 0 && rows < 200 && bestForce != target) {
        int across = 0;
        double nearest = 0.0;
        for (int r = 1; r <= rows; ++r) {
            if (r == bestRow) continue;
            const double fr = force(r) * 1000.0;
            const bool other = bestForce > target ? fr < target : fr > target;
            if (other && (across == 0 || std::fabs(fr - target) < nearest)) {
                across = r;
                nearest = std::fabs(fr - target);
            }
        }
        if (across == 0) break;
        ++rows;
        const double trial = (depthOf(across) + bestDepth) / 2.0;
        evaluate(trial, rows);
        const double f = sectionForce;
        if (std::fabs(f - target) <= std::max(1000.0, 0.0025 * std::fabs(tensionForce))) return 1;
        if (std::fabs(f - target) < std::fabs(bestForce - target)) {
            bestForce = f;
            bestDepth = trial;
            bestRow = rows;
        }
    }

    const bool holdsBest = evaluatedKnown && std::bit_cast<std::uint64_t>(bestDepth) == evaluatedDepthBits &&
                           std::bit_cast<std::uint64_t>(topStrain) == evaluatedStrainBits;
    if (!holdsBest) EvaluateTrialDepth(bestDepth, mode1, mode2, mode3, forceFactor, 0);
    return 0;
}

int OutSectdes::InterpolateNeutralAxisDepth(int count) {
    const double x = 1.0025 * designMomentMagnitude;
    double dn = 0.0;
    for (int i = 1; i <= count - 1; ++i) {
        const double xi = curvePoints.Get(i, 2);
        double term = curvePoints.Get(i, 3);
        bool skip = false;
        for (int j = 1; j <= count - 1 && !skip; ++j) {
            if (j == i) continue;
            const double xj = curvePoints.Get(j, 2);
            if (xj == xi) skip = true;
            else term *= (x - xj) / (xi - xj);
        }
        if (!skip) dn += term;
    }
    neutralAxisDepth = dn;
    return 1;
}

bool OutSectdes::NextTrialDepth(int k) {
    const int last = k - 1;
    if (last < 2) return false;
    // Aimed a quarter of a per cent above the moment, as the interpolation
    // above is: a search that closes in on the moment itself would land
    // just below it as often as above.
    const double m = 1.0025 * designMomentMagnitude;
    // The nearest pair of rows whose capacities bracket the design moment.
    int below = 0, above = 0;
    for (int r = 1; r <= last; ++r) {
        const double c = curvePoints.Get(r, 2);
        if (c <= m && (below == 0 || c > curvePoints.Get(below, 2))) below = r;
        if (c >= m && (above == 0 || c < curvePoints.Get(above, 2))) above = r;
    }
    int a = last - 1, b = last;
    if (below != 0 && above != 0 && below != above) {
        a = below;
        b = above;
    }
    const double ca = curvePoints.Get(a, 2), cb = curvePoints.Get(b, 2);
    if (std::fabs(cb - ca) < 1.0) return false;
    const double da = curvePoints.Get(a, 3), db = curvePoints.Get(b, 3);
    neutralAxisDepth = da + (m - ca) * (db - da) / (cb - ca);
    return true;
}

float OutSectdes::TensionResultantDepth() const {
    if (tensionForce != 0.0f && tensionMoment != 0.0f) return tensionMoment / tensionForce;
    return deepestBarDepth;
}
