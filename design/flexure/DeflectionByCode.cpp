// The deflection curvatures of a reinforced member by its design code.
//
// Member methods: the effective second moment of area of the member from
// those of its critical sections, the curvature M / (Ec Ief) along the
// span and the code's long-term deflection on top of the immediate one:
//   AS 3600-2018 cl. 8.5.3.1 (Ief, Mcr = Z (f'ctf - sigma_cs)) and 8.5.3.2 (kcs);
//   AS 3600-2009 and -2001 cl. 8.5.3.1 (Ief of the cube, Ief.max) and 8.5.3.2;
//   ACI 318-05 cl. 9.5.2.3 (Ie, fr = 7.5 sqrt(f'c) psi), 9.5.2.4 and 9.5.2.5 (lambda);
//   CSA A23.3-04 cl. 9.8.2.3 (Ie, fr half of eq. 8.3), 9.8.2.4 and 9.8.2.5;
//   IS 456:2000 Annex C (C-2 Ieff, C-3 shrinkage, C-4 creep).
// Section methods: the curvature of every section from its own moment,
// integrated along the member:
//   EN 1992-1-1:2004 cl. 7.4.3 (zeta, beta, the effective modulus and the
//   shrinkage curvature), its most rigorous method of 7.4.3(7);
//   BS 8110-2:1985 cl. 3.6 (the larger of the uncracked and the cracked
//   section's curvature, concrete in tension at the tension steel 1 MPa
//   short term and 0.55 MPa long term, the shrinkage curvature) and 3.7.
// Units: N, mm, MPa.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "defaults/concrete/InConcreteDataSet.h"
#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"

using flexitems::ItemOf;

namespace deflection_by_code {

enum class Method { None, AS2018, AS2009, ACI, CSA, Eurocode2, BS8110, IS456 };

// The design codes' methods. AS 1480 frames take those of AS 3600-2001, the
// standard that replaced it (resources/defaults/README.md); SABS 0100, CP 65
// and the Hong Kong Code of Practice 2013 take BS 8110-2's.
Method MethodOf(int code) {
    switch (code) {
    case 11: return Method::AS2018;
    case 0:
    case 4:
    case 9: return Method::AS2009;
    case 1: return Method::ACI;
    case 10: return Method::CSA;
    case 2: return Method::Eurocode2;
    case 3:
    case 5:
    case 6:
    case 7: return Method::BS8110;
    case 8: return Method::IS456;
    default: return Method::None;
    }
}

bool SectionBySection(Method m) { return m == Method::Eurocode2 || m == Method::BS8110; }

// The tensile strength for cracking at the characteristic strength fc:
// AS 3600-2018 and -2009 cl. 3.1.1.3, AS 3600-2001 cl. 6.1.1.2
// f'ct.f = 0.6 sqrt(f'c); ACI 318-05 cl. 9.5.2.3 fr = 7.5 lambda sqrt(f'c)
// psi = 0.62 sqrt(f'c) MPa (normal-weight concrete, lambda 1); CSA A23.3-04
// cl. 9.8.2.3 half the fr = 0.6 lambda sqrt(f'c) of eq. 8.3; EN 1992-1-1
// Table 3.1 fctm = 0.30 fck^(2/3), above C50/60 2.12 ln(1 + fcm / 10);
// IS 456 cl. 6.2.2 fcr = 0.7 sqrt(fck). A factor given in the design data
// (k >= 0) takes k sqrt(fc), or k fc^(2/3) under Eurocode 2.
double CrackingStrength(Method m, double fc, double k) {
    if (fc <= 0.0) return 0.0;
    if (k >= 0.0) return m == Method::Eurocode2 ? k * std::pow(fc, 2.0 / 3.0) : k * std::sqrt(fc);
    switch (m) {
    case Method::AS2018:
    case Method::AS2009: return 0.6 * std::sqrt(fc);
    case Method::ACI: return 0.62 * std::sqrt(fc);
    case Method::CSA: return 0.5 * 0.6 * std::sqrt(fc);
    case Method::Eurocode2: return fc <= 50.0 ? 0.30 * std::pow(fc, 2.0 / 3.0) : 2.12 * std::log(1.0 + (fc + 8.0) / 10.0);
    case Method::IS456: return 0.7 * std::sqrt(fc);
    default: return 0.0;
    }
}

// ACI 318-05 cl. 9.5.2.5 and CSA A23.3-04 cl. 9.8.2.5: the time-dependent
// factor for sustained loads of 3 months 1.0, 6 months 1.2, 12 months 1.4,
// 5 years or more 2.0, between them on straight lines (the figure of
// R9.5.2.5).
double SustainedLoadFactor(double years) {
    const double months = 12.0 * years;
    static constexpr double kMonths[] = {0.0, 3.0, 6.0, 12.0, 60.0};
    static constexpr double kXi[] = {0.0, 1.0, 1.2, 1.4, 2.0};
    if (months >= 60.0) return 2.0;
    for (int i = 1; i < 5; ++i)
        if (months <= kMonths[i])
            return kXi[i - 1] + (kXi[i] - kXi[i - 1]) * (months - kMonths[i - 1]) / (kMonths[i] - kMonths[i - 1]);
    return 2.0;
}

// IS 456:2000 cl. 6.2.5.1: the ultimate creep coefficient of concrete
// loaded at 7 days 2.2, at 28 days 1.6, at one year 1.1; between them on a
// straight line in the logarithm of the age.
double IsCreepCoefficient(double days) {
    static constexpr double kDays[] = {7.0, 28.0, 365.0};
    static constexpr double kTheta[] = {2.2, 1.6, 1.1};
    if (!(days > kDays[0])) return kTheta[0];
    if (days >= kDays[2]) return kTheta[2];
    const int i = days <= kDays[1] ? 0 : 1;
    const double f = std::log(days / kDays[i]) / std::log(kDays[i + 1] / kDays[i]);
    return kTheta[i] + f * (kTheta[i + 1] - kTheta[i]);
}
// IS 456:2000 cl. 6.2.4.1: the total shrinkage strain, 0.0003.
constexpr double kIsShrinkage = 0.0003;

// IS 456:2000 Annex C-2.2, Table 25: the coefficient k1 of the support
// values of a continuous span by k2 = (M1 + M2) / (MF1 + MF2), between the
// rows on straight lines.
double IsContinuityCoefficient(double k2) {
    static constexpr double kK2[] = {0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4};
    static constexpr double kK1[] = {0.0, 0.03, 0.08, 0.16, 0.30, 0.50, 0.73, 0.91, 0.97, 1.0};
    if (!(k2 > kK2[0])) return 0.0;
    if (k2 >= kK2[9]) return 1.0;
    int i = 0;
    while (k2 > kK2[i + 1]) ++i;
    return kK1[i] + (kK1[i + 1] - kK1[i]) * (k2 - kK2[i]) / (kK2[i + 1] - kK2[i]);
}

// The moment of a deflection combination along the segment from a point
// (u = 0) to the next (u = h), N mm: the cubic that takes the moments m0, m1
// and the slopes dM/dx (the shears) s0, s1 at both ends, which is the
// parabola of a uniform load exactly and the cubic of a linearly varying
// one. A segment whose end shears do not fit its end moments (a
// concentrated load at one of its points, whose shear the point holds from
// one side only) takes the straight line between the moments.
struct SegmentMoment {
    double h = 0.0, m0 = 0.0, m1 = 0.0, s0 = 0.0, s1 = 0.0;
    bool cubic = false;
    double At(double u) const {
        if (!(h > 0.0)) return m0;
        const double t = u / h;
        if (!cubic) return m0 + (m1 - m0) * t;
        const double t2 = t * t, t3 = t2 * t;
        return (2.0 * t3 - 3.0 * t2 + 1.0) * m0 + (t3 - 2.0 * t2 + t) * h * s0 + (3.0 * t2 - 2.0 * t3) * m1 +
               (t3 - t2) * h * s1;
    }
    // The integral of the moment over the segment and its first moment
    // about u = 0 (the cubic's closed forms).
    double Area() const {
        return cubic ? h * (m0 + m1) / 2.0 + h * h * (s0 - s1) / 12.0 : h * (m0 + m1) / 2.0;
    }
    double FirstMoment() const {
        return cubic ? h * h * (3.0 * m0 + 7.0 * m1) / 20.0 + h * h * h * (s0 / 30.0 - s1 / 20.0)
                     : h * h * (m0 + 2.0 * m1) / 6.0;
    }
};

// The frame analysis' moment (kN m, sagging positive) and shear (kN) at the
// two ends of a segment h long (mm): the moment rises along x with the
// shear, dM/dx = V.
SegmentMoment MomentBetween(double h, double m0, double v0, double m1, double v1) {
    SegmentMoment s{h, 1.0e6 * m0, 1.0e6 * m1, 1.0e3 * v0, 1.0e3 * v1, false};
    const double scale = std::max({std::fabs(s.m0), std::fabs(s.m1), 0.5 * h * (std::fabs(s.s0) + std::fabs(s.s1))});
    s.cubic = h > 0.0 && scale > 0.0 && std::fabs(s.m1 - s.m0 - 0.5 * h * (s.s0 + s.s1)) <= 0.01 * scale;
    return s;
}

// A curvature at a moment and the state it is in (the sense of the
// moment, the section cracked or not): the curvature may jump where the
// state changes, never within one.
struct StatedCurvature {
    double kappa = 0.0;
    int state = 0;
};

// The integral over [a, b] of a segment of a curvature along it, and its
// first moment about u = 0, by Simpson's rule on `panels` panels; a panel
// in which the state changes is split where it changes (found by
// bisection), so that the rule never spans a jump.
template <class Curvature>
void IntegrateCurvature(double a, double b, int panels, Curvature at, double& area, double& first) {
    auto simpson = [&](double u0, double k0, double u1, double k1, double km) {
        const double w = (u1 - u0) / 6.0, um = 0.5 * (u0 + u1);
        area += w * (k0 + 4.0 * km + k1);
        first += w * (k0 * u0 + 4.0 * km * um + k1 * u1);
    };
    if (!(b > a) || panels < 1) return;
    double u0 = a;
    StatedCurvature e0 = at(u0);
    for (int i = 1; i <= panels; ++i) {
        const double u1 = a + (b - a) * i / panels, um = 0.5 * (u0 + u1);
        const StatedCurvature e1 = at(u1), em = at(um);
        if (e1.state == e0.state && em.state == e0.state) {
            simpson(u0, e0.kappa, u1, e1.kappa, em.kappa);
        } else {
            double lo = u0, hi = em.state != e0.state ? um : u1;
            StatedCurvature eLo = e0, eHi = em.state != e0.state ? em : e1;
            for (int k = 0; k < 40 && hi - lo > 1e-9 * (b - a); ++k) {
                const double c = 0.5 * (lo + hi);
                const StatedCurvature e = at(c);
                if (e.state == e0.state) lo = c, eLo = e;
                else hi = c, eHi = e;
            }
            simpson(u0, e0.kappa, lo, eLo.kappa, at(0.5 * (u0 + lo)).kappa);
            simpson(hi, eHi.kappa, u1, e1.kappa, at(0.5 * (hi + u1)).kappa);
        }
        u0 = u1;
        e0 = e1;
    }
}

// The panels of Simpson's rule on each half segment: the curvature of a
// section method is smooth within a state, and four panels of a half
// segment hold its integral to far within the design's precision.
constexpr int kHalfSegmentPanels = 4;

// The steps of a bisection of [lo, hi] (to the tolerance, `step` of 60 at
// most) whose midpoints lie above `above` or below `below`, each taken to
// its side without a trial; it stops at the first midpoint between them.
// Apart from the search it shortens, its bounds stay in registers.
[[gnu::noinline]] void BisectOutside(double& lo, double& hi, int& step, double below, double above,
                                     double tolerance) {
    double l = lo, h = hi;
    int i = step;
    for (; i < 60 && h - l > tolerance; ++i) {
        const double x = 0.5 * (l + h);
        const bool up = x > above;
        // One jump on both sides' tests: the side of a midpoint changes from
        // step to step, and a jump on it alone is mostly mispredicted.
#if defined(__SSE2__)
        const __m128d vx = _mm_set_sd(x);
        const __m128d outside = _mm_or_pd(_mm_cmpgt_sd(vx, _mm_set_sd(above)), _mm_cmplt_sd(vx, _mm_set_sd(below)));
        if (!(_mm_movemask_pd(outside) & 1)) break;
#else
        if (!up && !(x < below)) break;
#endif
        h = up ? x : h;
        l = up ? l : x;
    }
    lo = l;
    hi = h;
    step = i;
}

}  // namespace deflection_by_code

bool OutFramedes::UsesCodeDeflectionMethod() const {
    return documentKind == 229 && prestressType == 'N' && tendonLayerCount == 0 &&
           deflection_by_code::MethodOf(designCode) != deflection_by_code::Method::None;
}

bool OutFramedes::CodeDeflectionReplacesSpanCurvatures(short strip, short span) {
    using namespace deflection_by_code;
    if (everyDeflectionCurvatureCheck || !UsesCodeDeflectionMethod() || SectionBySection(MethodOf(designCode))) return false;
    // ApplyCodeDeflectionMethod puts its curvatures in place of those of
    // every point of the span where it finds the frame analysis, the
    // points and the spans, and every point's section valid (Ec > 0 and
    // Ig > 0): the same tests, made before the span is designed.
    const OutFrame* frame = FrameAnalysis();
    const OutXLocation* xloc = Locations();
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    const ConcretePropertySet* grades = GetConcreteGrades();
    if (!frame || !xloc || !spans || !grades) return false;
    const int first = xloc->spanPoints.Get(span, spanpoints::kFirstDesignPoint);
    const int last = xloc->spanPoints.Get(span, spanpoints::kLastDesignPoint);
    if (first < 1 || last < first) return false;
    if (static_cast<size_t>(strip - 1) * static_cast<size_t>(codeDeflectionStride) + last >= codeDeflectionSections.size())
        return false;
    // Ec: the modulus SetUpConcreteProperties works out for the deflection
    // kind 13 (a long-term kind, without creep), of the frame's concrete,
    // whose row and strengths stay as the run's settings set them.
    auto ratio = [](float a, float b) { return b != 0.0f ? a / b : 1.0f; };
    const float strength = characteristicStrength * ratio(meanStrength, characteristicStrength);
    const float ec = grades->meanModulus.Get(concreteRow) * GetModulusStrengthFactor(ratio(strength, meanStrength));
    if (!(static_cast<double>(ec) > 0.0)) return false;
    // Ig: the gross second moment the section of each point is built with
    // (a frame's gross properties are not worked out again).
    for (int p = first; p <= last; ++p) {
        const int n = static_cast<int>(xloc->points.Get(p, strip));
        if (!(static_cast<double>(xloc->sectionProperties.Get(strip, n, 3)) > 0.0)) return false;
    }
    return true;
}

double OutFramedes::LinearCrackedInertia(double ec, double* depth) {
    const double d = sectionDepth;
    const auto& working = std::as_const(workingLayers);
    // Each bar's modular ratio n, n - 1, area and depth, read once for all
    // the trials.
    struct Bar {
        double n, nLess1, area, depth;
    };
    std::array<Bar, 32> held;
    std::vector<Bar> more;
    const int count = std::max(0, static_cast<int>(layerCount));
    Bar* bars = held.data();
    if (count > static_cast<int>(held.size())) {
        more.resize(static_cast<size_t>(count));
        bars = more.data();
    }
    for (int i = 1; i <= count; ++i) {
        const SectionLayer& w = working.At(i);
        Bar& b = bars[i - 1];
        b.n = ec > 0.0 ? w.elasticModulus / ec : 1.0;
        b.nLess1 = b.n - 1.0;
        b.area = w.steelArea;
        b.depth = w.depth;
    }
    // The transformed first moment about a trial neutral axis x: the
    // concrete above it, each bar at n (below) or n - 1 (above, the concrete
    // it displaces) times its area; it rises with x. The working elements
    // stay as they are over the trials, which read the concrete's area and
    // first moment alone (its second moment is that of the last).
    PlanConcreteAbove(concreteAbovePlan_);
    const bool trapezia = concreteAbovePlan_.TrapeziaOnly();
    auto first = [&](double x) {
        stressBlockDepth = static_cast<float>(x);
        if (trapezia)
            ConcreteAreaAndFirstMomentBy(concreteAbovePlan_);
        else
            CalcConcretePropertiesBy(concreteAbovePlan_);
        double f = compressionArea * x - compressionFirstMoment;
        for (int i = 0; i < count; ++i) {
            const Bar& b = bars[i];
            f += (b.depth < x ? b.nLess1 : b.n) * b.area * (x - b.depth);
        }
        return f;
    };
    // The slope of f at the x last tried: the concrete's area above it and
    // the bars' transformed areas (the moment of the area about x changes
    // by the area alone).
    auto slope = [&](double x) {
        double s = compressionArea;
        for (int i = 0; i < count; ++i) s += (bars[i].depth < x ? bars[i].nLess1 : bars[i].n) * bars[i].area;
        return s;
    };
    double lo = 0.0, hi = d;
    const double fd = first(hi);
    if (fd <= 0.0) lo = hi;
    // The bisection's outcome is the side of the axis each of its trials
    // falls on. Newton's steps from the bottom face first find the axis
    // between a (f <= 0) and b (f > 0): a trial of the bisection further
    // than `margin` below a or above b lies on that side (f rises with x,
    // and its rounding, of a float first moment, is some 1e-7 of its
    // terms, far within the margin's change of f), and only those near the
    // axis are tried as the bisection tries them.
    const double margin = 2e-6 * d;
    double a = -1.0, b = d;  // a < 0: no trial below the axis yet
    // Newton's steps start from the axis of the section of this sense and
    // the nearest modulus before (the next point's section is much the
    // same), else from the bottom face; where they start changes only how
    // many trials the bisection is spared.
    CrackedAxisStart* start = nullptr;
    for (CrackedAxisStart& c : crackedAxisStarts_)
        if (c.sagging == isSagging && (!start || std::fabs(c.ec - ec) < std::fabs(start->ec - ec))) start = &c;
    if (lo < hi) {
        double x = d, fx = fd, sx = slope(d);
        // A Newton trial at t: f and its slope there, and the side it lies on.
        auto tryAt = [&](double t) {
            x = t;
            fx = first(x);
            sx = slope(x);
            if (fx > 0.0)
                b = x;
            else
                a = x;
        };
        if (start && start->ratio > 0.0 && start->ratio < 1.0) tryAt(start->ratio * d);
        for (int i = 0; i < 10 && sx > 0.0; ++i) {
            const double next = x - fx / sx;
            if (!(next > std::max(a, 0.0) && next < b)) break;
            const double step = x - next;
            tryAt(next);
            if (std::fabs(step) < 0.1 * margin) break;
        }
        // A trial just below the last above the axis, when none is near.
        if (b - a > 0.5 * margin && b - 0.5 * margin > 0.0) {
            const double t = b - 0.5 * margin;
            if (first(t) > 0.0)
                b = t;
            else
                a = t;
        }
    }
    if (start && lo < hi && a >= 0.0) {
        start->ec = ec;
        start->ratio = 0.5 * (a + b) / d;
    }
    const double below = a < 0.0 ? -1.0 : a - margin, above = b + margin, tolerance = 1e-6 * d;
    int i = 0;
    // The trials plainly on their side, without trying them.
    deflection_by_code::BisectOutside(lo, hi, i, below, above, tolerance);
    for (; i < 60 && hi - lo > tolerance; ++i) {
        const double x = 0.5 * (lo + hi);
        const bool up = x > above ? true : x < below ? false : first(x) > 0.0;
        if (up)
            hi = x;
        else
            lo = x;
    }
    const double x = 0.5 * (lo + hi);
    stressBlockDepth = static_cast<float>(x);
    CalcConcretePropertiesBy(concreteAbovePlan_);
    double inertia = compressionSecondMoment - 2.0 * x * compressionFirstMoment + x * x * compressionArea;
    for (int i = 0; i < count; ++i) {
        const Bar& b = bars[i];
        inertia += (b.depth < x ? b.nLess1 : b.n) * b.area * (b.depth - x) * (b.depth - x);
    }
    if (depth) *depth = x;
    return inertia;
}

double OutFramedes::TensionStiffenedCurvature(double m, double ec, double fct, double d, double ig) {
    const double uncracked = ec > 0.0 && ig > 0.0 ? m / (ec * ig) : 0.0;
    const double h = sectionDepth;
    if (!(m > 0.0) || !(ec > 0.0) || !(d > 0.0) || !(d <= h)) return uncracked;
    const auto& working = std::as_const(workingLayers);
    // The whole concrete about the compression face. The working elements
    // stay as they are over the trials below.
    PlanConcreteAbove(concreteAbovePlan_);
    stressBlockDepth = static_cast<float>(h);
    CalcConcretePropertiesBy(concreteAbovePlan_);
    const double at = compressionArea, qt = compressionFirstMoment, it = compressionSecondMoment;
    // At a trial neutral axis x: the force and moment about the axis, per
    // unit curvature, of the concrete above it and of the bars (f, g), and
    // the force and moment of the concrete in tension below it (t, tm),
    // whose stress rises from 0 at the axis to fct at the depth d.
    struct Parts {
        double f, g, t, tm;
    };
    auto parts = [&](double x) {
        stressBlockDepth = static_cast<float>(x);
        CalcConcretePropertiesBy(concreteAbovePlan_);
        const double a = compressionArea, q = compressionFirstMoment, i = compressionSecondMoment;
        Parts p{};
        p.f = ec * (a * x - q);
        p.g = ec * (i - 2.0 * x * q + x * x * a);
        for (int k = 1; k <= layerCount; ++k) {
            const SectionLayer& w = working.At(k);
            const double es = w.elasticModulus > 0.0f ? w.elasticModulus : 200000.0;
            const double e = w.depth < x ? es - ec : es;
            p.f += e * w.steelArea * (x - w.depth);
            p.g += e * w.steelArea * (x - w.depth) * (x - w.depth);
        }
        const double ab = at - a, qb = qt - q, ib = it - i;
        const double k = d > x ? fct / (d - x) : 0.0;
        p.t = k * (qb - x * ab);
        p.tm = k * (ib - 2.0 * x * qb + x * x * ab);
        return p;
    };
    // The fully cracked neutral axis: no net force of the concrete above and
    // the bars (f rises with x).
    double lo = 0.0, hi = d;
    if (parts(hi).f <= 0.0) return uncracked;
    for (int i = 0; i < 60 && hi - lo > 1e-7 * d; ++i) {
        const double x = 0.5 * (lo + hi);
        (parts(x).f > 0.0 ? hi : lo) = x;
    }
    const double xcr = hi;
    // Equilibrium of the cracked section with the concrete in tension: the
    // curvature that balances the force, t / f, is the one that balances
    // the moment, (m - tm) / g. Just below the axis where the concrete in
    // tension first is balanced the residual is positive; the first axis
    // below xcr (deeper) where it turns negative holds the solution.
    auto residual = [&](double x) {
        const Parts p = parts(x);
        return p.t * p.g - (m - p.tm) * p.f;
    };
    constexpr int kSteps = 64;
    double prev = xcr, found = -1.0;
    for (int s = 1; s <= kSteps; ++s) {
        const double x = xcr + (d - xcr) * s / (kSteps + 1.0);
        if (residual(x) < 0.0) {
            lo = prev;
            hi = x;
            found = x;
            break;
        }
        prev = x;
    }
    if (found < 0.0) return uncracked;
    for (int i = 0; i < 60 && hi - lo > 1e-9 * d; ++i) {
        const double x = 0.5 * (lo + hi);
        (residual(x) < 0.0 ? hi : lo) = x;
    }
    const Parts p = parts(0.5 * (lo + hi));
    const double cracked = p.g > 0.0 ? (m - p.tm) / p.g : 0.0;
    return std::max(uncracked, cracked);
}

void OutFramedes::StoreCodeDeflectionSection(short location, short strip, short span, int patterns) {
    using namespace deflection_by_code;
    const size_t at = static_cast<size_t>(strip - 1) * codeDeflectionStride + location;
    if (at >= codeDeflectionSections.size()) return;
    const Method method = MethodOf(designCode);
    const int savedCase = designCase;
    const short savedSagging = isSagging;
    CodeDeflectionSection s;
    const double fcr = CrackingStrength(method, characteristicStrength, deflectionTensileFactor);
    // The short-term cases' modulus (the mean modulus) and, from the
    // long-term case, the creep coefficient and the shrinkage strain; IS 456
    // takes its own (cl. 6.2.5.1 and 6.2.4.1).
    designCase = 16;
    SetUpConcreteProperties();
    s.phi = method == Method::IS456 ? IsCreepCoefficient(loadingAgeDays) : std::max(0.0f, timeFactorB);
    s.shrinkage = method == Method::IS456 ? kIsShrinkage : caseShrinkage;
    designCase = 13;
    SetUpConcreteProperties();
    s.ec = ecEffective;
    s.ecLong = s.ec / (1.0 + s.phi);
    // The member's effective second moment reads the cracked sections of
    // the span's ends and critical sections alone (the section methods read
    // every point's). Elsewhere only the last of the four searches is made:
    // the engine's concrete values it leaves are those the four leave, as
    // its last evaluation sets every one of them where the section is of
    // trapezia with concrete above the axis; any other section makes the
    // four again, from the first.
    const CodeDeflectionSection before = s;
    bool lastSearchOnly =
        !everyCodeDeflectionSearch && !SectionBySection(method) && !CodeDeflectionReadsPoint(location, strip, span, patterns);
    for (int sense = 0; sense < 2; ++sense) {
        isSagging = sense == 0 ? 1 : 0;
        PrepareWorkingSection();
        const auto& working = std::as_const(workingLayers);
        CodeDeflectionSense& q = s.sense[sense];
        s.ig = grossInertia;
        s.h = sectionDepth;
        if (!lastSearchOnly) {
            q.icr = LinearCrackedInertia(s.ec, &q.x);
            q.icrLong = LinearCrackedInertia(s.ecLong, &q.xLong);
        } else if (sense == 1) {
            q.icrLong = LinearCrackedInertia(s.ecLong, &q.xLong);
            if (!(compressionArea != 0.0 && concreteAbovePlan_.TrapeziaOnly())) {
                s = before;
                lastSearchOnly = false;
                sense = -1;
                continue;
            }
        }
        double astDepth = 0.0, ascDepth = 0.0, sCracked = 0.0, sUncracked = 0.0;
        for (int i = 1; i <= layerCount; ++i) {
            const SectionLayer& w = working.At(i);
            if (w.depth > centroidDepth) {
                q.ast += w.steelArea;
                astDepth += w.steelArea * w.depth;
                if (w.elasticModulus > 0.0f) s.es = w.elasticModulus;
            } else {
                q.asc += w.steelArea;
                ascDepth += w.steelArea * w.depth;
            }
            sCracked += w.steelArea * (w.depth - q.xLong);
            sUncracked += w.steelArea * (w.depth - centroidDepth);
        }
        q.d = q.ast > 0.0 ? astDepth / q.ast : sectionDepth;
        q.dc = q.asc > 0.0 ? ascDepth / q.asc : 0.0;
        float b = 0.0f, bw = 0.0f;
        GetSectionWidthAt(0.5f, &b);
        GetSectionWidthAt(static_cast<float>(std::min<double>(q.d, sectionDepth - 0.5)), &bw);
        const double bMean = sectionDepth > 0.0f ? grossArea / sectionDepth : 0.0;
        q.b = b > 0.0f ? b : bMean;
        q.bw = bw > 0.0f ? bw : bMean;
        q.rho = q.bw > 0.0 && q.d > 0.0 ? q.ast / (q.bw * q.d) : 0.0;
        q.rhoC = q.bw > 0.0 && q.d > 0.0 ? q.asc / (q.bw * q.d) : 0.0;
        // The shrinkage curvature's S / I, turned to the sagging sense: the
        // hogging section's depths run from the bottom face.
        const double turn = sense == 0 ? 1.0 : -1.0;
        q.shrinkCracked = q.icrLong > 0.0 ? turn * sCracked / q.icrLong : 0.0;
        if (sense == 0 && s.ig > 0.0) s.shrinkUncracked = sUncracked / s.ig;
        q.z = tensionFaceModulus;
        // The cracking moment: AS 3600-2018 cl. 8.5.3.1 Mcr = Z (f'ct.f - sigma_cs),
        // sigma_cs = (2.5 pw - 0.8 pcw) / (1 + 50 pw) Es e_cs (pw = Ast / (bw d),
        // pcw = Asc / (bw d)); AS 3600-2009 and -2001 cl. 8.5.3.1 Mcr = Z (f'cf - fcs),
        // fcs = 1.5 p / (1 + 50 p) Es e_cs (p = Ast / (b d)); the others fcr Z.
        double sigmaCs = 0.0;
        if (method == Method::AS2018) {
            sigmaCs = (2.5 * q.rho - 0.8 * q.rhoC) / (1.0 + 50.0 * q.rho) * s.es * s.shrinkage;
        } else if (method == Method::AS2009) {
            const double p = q.b > 0.0 && q.d > 0.0 ? q.ast / (q.b * q.d) : 0.0;
            sigmaCs = 1.5 * p / (1.0 + 50.0 * p) * s.es * s.shrinkage;
        }
        q.mcr = std::max(0.0, fcr - std::max(0.0, sigmaCs)) * q.z;
    }
    s.valid = s.ec > 0.0 && s.ig > 0.0;
    codeDeflectionSections[at] = s;

    // The section methods: the curvatures of the point from its own moments,
    // and of the parts of the segments on either side of it nearer to it
    // than to the next point, by its section, from the moment along them.
    // The frame analysis is looked for only where its moments are read.
    const OutFrame* frame = s.valid && SectionBySection(method) ? FrameAnalysis() : nullptr;
    if (frame) {
        static constexpr int kCombination[4] = {1, 2, 3, 2};
        const double ratio = maxIeffRatio > 0.0f && maxIeffRatio < 1.0f ? maxIeffRatio : 1.0;
        const OutXLocation* xloc = Locations();
        const int firstDesign = xloc ? xloc->spanPoints.Get(span, spanpoints::kFirstDesignPoint) : 0;
        const int lastDesign = xloc ? xloc->spanPoints.Get(span, spanpoints::kLastDesignPoint) : 0;
        const bool halves = xloc && firstDesign > 0 && location >= firstDesign && location <= lastDesign &&
                            curvatureSegments.GetNumDims() == 5 && location + 1 < curvatureSegments.GetExtent(2);
        // The working section of the sense of a moment (BS 8110-2's
        // curvature reads it), made when the sense changes.
        int prepared = -1;
        auto prepare = [&](int sense) {
            if (prepared == sense) return;
            isSagging = sense == 0 ? 1 : 0;
            PrepareWorkingSection();
            prepared = sense;
        };
        // No section is stiffer than the design data's largest Ieff / Ig
        // lets it be.
        auto capped = [&](double kappa, double m, double e) {
            const double least = e > 0.0 ? std::fabs(m) / (e * ratio * s.ig) : 0.0;
            return (m < 0.0 ? -1.0 : 1.0) * std::max(std::fabs(kappa), least);
        };
        // EN 1992-1-1 cl. 7.4.3(3) eq. 7.18 on the curvature:
        // 1/r = zeta M / (E Icr) + (1 - zeta) M / (E I), zeta = 1 - beta (Mcr / M)^2
        // (eq. 7.19 with sigma_sr / sigma_s = Mcr / M), 0 below the cracking moment.
        auto eurocode = [&](double m, double beta, double e, bool longTerm, double* zetaOut) {
            const CodeDeflectionSense& q = s.sense[m >= 0.0 ? 0 : 1];
            const double a = std::fabs(m), icr = longTerm ? q.icrLong : q.icr;
            const double zeta = a > q.mcr && icr > 0.0 ? std::clamp(1.0 - beta * (q.mcr / a) * (q.mcr / a), 0.0, 1.0) : 0.0;
            if (zetaOut) *zetaOut = zeta;
            const double k = icr > 0.0 ? m / e * (zeta / icr + (1.0 - zeta) / s.ig) : m / (e * s.ig);
            return capped(k, m, e);
        };
        // The curvature of case c (1 short term, 2 permanent, 3 initial, 4
        // long term) of the point's section under the moment m (N mm), with
        // its state: the sense, and cracked or not where the curvature
        // jumps there.
        auto curvatureOf = [&](int c, double m) -> StatedCurvature {
            const int sense = m >= 0.0 ? 0 : 1;
            const CodeDeflectionSense& q = s.sense[sense];
            if (method == Method::Eurocode2) {
                double zeta = 0.0;
                if (c <= 3) {
                    // Beta 1.0 for a single short-term loading (cl. 7.4.3(3)).
                    const double k = eurocode(m, 1.0, s.ec, false, &zeta);
                    return {k, 2 * sense + (zeta > 0.0 ? 1 : 0)};
                }
                // The permanent load at the effective modulus Ec / (1 + phi) of
                // cl. 7.4.3(5), beta 0.5 for sustained loads, and the shrinkage
                // curvature of cl. 7.4.3(6) eq. 7.21, e_cs alpha_e S / I, of the
                // uncracked and the cracked section interpolated by the same zeta.
                const double creep = eurocode(m, 0.5, s.ecLong, true, &zeta);
                const double alpha = s.es / s.ecLong;
                return {creep + s.shrinkage * alpha * (zeta * q.shrinkCracked + (1.0 - zeta) * s.shrinkUncracked),
                        2 * sense + (zeta > 0.0 ? 1 : 0)};
            }
            // BS 8110-2:1985 cl. 3.6: instantaneous curvatures at Ec with
            // the concrete in tension at 1 MPa at the tension steel, the
            // long-term curvature of the permanent load at Ec / (1 + phi)
            // with 0.55 MPa, and the shrinkage curvature e_cs alpha_e Ss / I
            // (eq. 9) of the cracked or the gross section, whichever the
            // permanent load's long-term curvature is of.
            prepare(sense);
            const bool longTerm = c == 4;
            const double e = longTerm ? s.ecLong : s.ec;
            const double k = TensionStiffenedCurvature(std::fabs(m), e, longTerm ? 0.55 : 1.0, q.d, s.ig);
            StatedCurvature r{capped(m < 0.0 ? -k : k, m, e), 2 * sense};
            if (longTerm) {
                const bool cracked = k > std::fabs(m) / (e * s.ig) * (1.0 + 1e-9);
                r.kappa += s.shrinkage * s.es / s.ecLong * (cracked ? q.shrinkCracked : s.shrinkUncracked);
                r.state += cracked ? 1 : 0;
            }
            return r;
        };
        for (int k = 0; k < patterns; ++k) {
            const int mode = frame->deflectionPointEnvelope.GetExtent(0) > k ? k : 0;
            auto actions = [&](int p, int c) {
                PointActions a = frame->deflectionPointEnvelope.Get(mode, strip - 1, p, 2 * kCombination[c - 1] - 2);
                if (OutFrame::IsNoValue(a.moment)) a.moment = 0.0f;
                if (OutFrame::IsNoValue(a.shear)) a.shear = 0.0f;
                return a;
            };
            for (int c = 1; c <= 4; ++c)
                curvatures.At(k, strip - 1, location, c) = curvatureOf(c, 1.0e6 * actions(location, c).moment).kappa;
            if (!halves) continue;
            // Side 0 the part of the segment from the point before, side 1
            // that of the segment to the point after.
            for (int side = 0; side < 2; ++side) {
                if (side == 0 ? location <= firstDesign : location >= lastDesign) continue;
                const int a = side == 0 ? location - 1 : location, b = a + 1;
                const double h = xloc->points.Get(b, 0) - xloc->points.Get(a, 0);
                for (int c = 1; c <= 4; ++c) {
                    const PointActions pa = actions(a, c), pb = actions(b, c);
                    const SegmentMoment along = MomentBetween(h, pa.moment, pa.shear, pb.moment, pb.shear);
                    double area = 0.0, first = 0.0;
                    if (h > 0.0)
                        IntegrateCurvature(side == 0 ? h / 2.0 : 0.0, side == 0 ? h : h / 2.0, kHalfSegmentPanels,
                                           [&](double u) { return curvatureOf(c, along.At(u)); }, area, first);
                    const int at = side == 0 ? 2 : 0;
                    curvatureSegments.At(k, strip - 1, location, c, at) = area;
                    curvatureSegments.At(k, strip - 1, location, c, at + 1) = first;
                    curvatureSegments.At(k, strip - 1, location, c, side == 0 ? 5 : 4) = 1.0;
                }
            }
        }
    }
    designCase = savedCase;
    isSagging = savedSagging;
}

int OutFramedes::CodeDeflectionCriticalPoint(const OutFrame& frame, short strip, int mode, int first, int last,
                                             bool cantilever) const {
    // The short-term case's moment at a point, N mm, sagging positive.
    auto moment = [&](int p) {
        const double m = frame.deflectionPointEnvelope.Get(mode, strip - 1, p, 0).moment;
        return OutFrame::IsNoValue(static_cast<float>(m)) ? 0.0 : 1.0e6 * m;
    };
    int mid = first;
    for (int p = first; p <= last; ++p) {
        const double m = moment(p), best = moment(mid);
        if (cantilever ? std::fabs(m) > std::fabs(best) : m > best) mid = p;
    }
    return mid;
}

bool OutFramedes::CodeDeflectionReadsPoint(short location, short strip, short span, int patterns) {
    using namespace deflection_by_code;
    if (SectionBySection(MethodOf(designCode))) return false;
    // The span's points read, found once for its points.
    CodeDeflectionReadPoints& r = codeDeflectionReadPoints_;
    if (!(r.known && r.strip == strip && r.span == span && r.patterns == patterns)) {
        r = CodeDeflectionReadPoints{};
        r.strip = strip;
        r.span = span;
        r.patterns = patterns;
        r.known = true;
        const OutFrame* frame = FrameAnalysis();
        const OutXLocation* xloc = Locations();
        auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
        // Without them the member's values are not worked out: no point is read.
        if (!frame || !xloc || !spans) return false;
        r.first = xloc->spanPoints.Get(span, spanpoints::kFirstDesignPoint);
        r.last = xloc->spanPoints.Get(span, spanpoints::kLastDesignPoint);
        if (r.first >= 1 && r.last >= r.first) {
            const bool cantilever = span == 0 || span == spans->numOfSpans + 1;
            for (int k = 0; k < patterns && k < static_cast<int>(std::size(r.critical)); ++k) {
                const int mode = frame->deflectionPointEnvelope.GetExtent(0) > k ? k : 0;
                r.critical[r.criticalCount++] = CodeDeflectionCriticalPoint(*frame, strip, mode, r.first, r.last, cantilever);
            }
            // More patterns than the room holds: every point is read.
            r.everyPoint = patterns > static_cast<int>(std::size(r.critical));
        }
    }
    if (r.first < 1 || r.last < r.first || location < r.first || location > r.last) return false;
    if (r.everyPoint || location == r.first || location == r.last) return true;
    for (int k = 0; k < r.criticalCount; ++k)
        if (location == r.critical[k]) return true;
    return false;
}

void OutFramedes::ApplyCodeDeflectionMethod(short strip, short span, int patterns) {
    using namespace deflection_by_code;
    const Method method = MethodOf(designCode);
    if (SectionBySection(method)) return;
    const OutFrame* frame = FrameAnalysis();
    const OutXLocation* xloc = Locations();
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    if (!frame || !xloc || !spans) return;
    const int first = xloc->spanPoints.Get(span, spanpoints::kFirstDesignPoint);
    const int last = xloc->spanPoints.Get(span, spanpoints::kLastDesignPoint);
    if (first < 1 || last < first) return;
    const size_t perStrip = static_cast<size_t>(codeDeflectionStride);
    auto section = [&](int p) -> const CodeDeflectionSection& {
        return codeDeflectionSections[static_cast<size_t>(strip - 1) * perStrip + p];
    };
    for (int p = first; p <= last; ++p)
        if (static_cast<size_t>(strip - 1) * perStrip + p >= codeDeflectionSections.size() || !section(p).valid) return;
    const bool cantilever = span == 0 || span == spans->numOfSpans + 1;
    const double ratio = maxIeffRatio > 0.0f && maxIeffRatio < 1.0f ? maxIeffRatio : 1.0;
    static constexpr int kCombination[4] = {1, 2, 3, 2};
    for (int k = 0; k < patterns; ++k) {
        const int mode = frame->deflectionPointEnvelope.GetExtent(0) > k ? k : 0;
        // The moment of deflection case c (1 short term, 2 permanent, 3
        // initial) at a point, N mm, sagging positive.
        auto moment = [&](int p, int c) {
            const double m = frame->deflectionPointEnvelope.Get(mode, strip - 1, p, 2 * kCombination[c - 1] - 2).moment;
            return OutFrame::IsNoValue(static_cast<float>(m)) ? 0.0 : 1.0e6 * m;
        };
        // Its moment (kN m) and shear (kN).
        auto actions = [&](int p, int c) {
            PointActions a = frame->deflectionPointEnvelope.Get(mode, strip - 1, p, 2 * kCombination[c - 1] - 2);
            if (OutFrame::IsNoValue(a.moment)) a.moment = 0.0f;
            if (OutFrame::IsNoValue(a.shear)) a.shear = 0.0f;
            return a;
        };
        // The long-term case's curvature: a multiple of the permanent case's,
        // or (IS 456) M / (Ece Ieff) and a shrinkage curvature of its own.
        double longFactor = 0.0, longStiffness = 0.0, longShrinkage = 0.0;
        // The critical sections: the largest sagging moment of the span (of
        // a span that sags nowhere its least hogging one; of a cantilever
        // the largest moment at all) and the continuous ends.
        const int mid = CodeDeflectionCriticalPoint(*frame, strip, mode, first, last, cantilever);
        const bool leftContinuous = !cantilever && span > spans->GetFirstMember() && moment(first, 1) < 0.0;
        const bool rightContinuous = !cantilever && span < spans->GetLastMember() && moment(last, 1) < 0.0;
        const double ms = moment(mid, 1);
        const int midSense = ms >= 0.0 ? 0 : 1;

        // The effective second moment of the section at p under the moment m
        // (the short-term or, IS 456's creep, the long-term transformed
        // section), with the section values given (IS 456 C-2.2 changes them
        // for a continuous span).
        auto branson = [&](double ig, double icr, double mcr, double a) {
            if (!(a > mcr) || !(icr > 0.0)) return ig;
            const double r = mcr / a;
            return std::min(ig, icr + (ig - icr) * r * r * r);
        };
        auto effective = [&](int p, double m, bool longTerm) {
            const CodeDeflectionSection& s = section(p);
            const CodeDeflectionSense& q = s.sense[m >= 0.0 ? 0 : 1];
            const double ig = s.ig, icr = longTerm ? q.icrLong : q.icr, a = std::fabs(m);
            double ie = ig;
            switch (method) {
            case Method::AS2018:
                // AS 3600-2018 cl. 8.5.3.1: Ief = Icr / (1 - (1 - Icr / I) (Mcr / Ms*)^2) <= I.
                if (a > q.mcr && icr > 0.0) {
                    const double r = q.mcr / a;
                    ie = std::min(ig, icr / (1.0 - (1.0 - icr / ig) * r * r));
                }
                break;
            case Method::AS2009: {
                // AS 3600-2009 and -2001 cl. 8.5.3.1: Ief = Icr + (I - Icr) (Mcr / Ms*)^3
                // <= Ief.max, Ief.max = I where p = Ast / (b d) >= 0.005, else 0.6 I.
                const double p = q.b > 0.0 && q.d > 0.0 ? q.ast / (q.b * q.d) : 0.0;
                ie = std::min(branson(ig, icr, q.mcr, a), (p >= 0.005 ? 1.0 : 0.6) * ig);
                break;
            }
            case Method::ACI:
            case Method::CSA:
                // ACI 318-05 cl. 9.5.2.3 eq. 9-8 and CSA A23.3-04 cl. 9.8.2.3 eq. 9.1:
                // Ie = (Mcr / Ma)^3 Ig + (1 - (Mcr / Ma)^3) Icr <= Ig.
                ie = branson(ig, icr, q.mcr, a);
                break;
            default: break;
            }
            return std::min(ie, ratio * ig);
        };
        // IS 456:2000 Annex C-2.1: Ieff = Ir / (1.2 - (Mr / M) (z / d) (1 - x / d) (bw / b)),
        // Ir <= Ieff <= Igr, z = d - x / 3 the lever arm of the cracked
        // section; C-2.2: for a continuous span Ir, Igr and Mr are taken as
        // Xe = k1 (X1 + X2) / 2 + (1 - k1) X0 with k1 of Table 25.
        auto isEffective = [&](double m, bool longTerm, double k1) {
            const CodeDeflectionSection& s0 = section(mid);
            const CodeDeflectionSense& q = s0.sense[m >= 0.0 ? 0 : 1];
            auto value = [&](auto get) {
                const double x0 = get(mid);
                return k1 > 0.0 ? k1 * 0.5 * (get(first) + get(last)) + (1.0 - k1) * x0 : x0;
            };
            auto senseAt = [&](int p) -> const CodeDeflectionSense& { return section(p).sense[moment(p, 1) >= 0.0 ? 0 : 1]; };
            const double ir = value([&](int p) { return longTerm ? senseAt(p).icrLong : senseAt(p).icr; });
            const double igr = value([&](int p) { return section(p).ig; });
            const double mr = value([&](int p) { return senseAt(p).mcr; });
            const double x = longTerm ? q.xLong : q.x, d = q.d, a = std::fabs(m);
            double ie = igr;
            if (a > 0.0 && d > 0.0 && ir > 0.0) {
                const double z = d - x / 3.0;
                const double den = 1.2 - mr / a * (z / d) * (1.0 - x / d) * (q.b > 0.0 ? q.bw / q.b : 1.0);
                ie = den > 0.0 ? std::clamp(ir / den, ir, igr) : igr;
            }
            return std::min(ie, ratio * igr);
        };
        double k1 = 0.0;
        if (method == Method::IS456 && (leftContinuous || rightContinuous)) {
            // k2 = (M1 + M2) / (MF1 + MF2): the support moments against the
            // fixed-end moments of the span's own loading, MF1 + MF2 = 2 / L
            // times the area of its free moment diagram.
            const double x0 = xloc->points.Get(first, 0), x1 = xloc->points.Get(last, 0), L = x1 - x0;
            const double m1 = moment(first, 1), m2 = moment(last, 1);
            double area = 0.0;
            for (int p = first; p < last; ++p) {
                const double xa = xloc->points.Get(p, 0), xb = xloc->points.Get(p + 1, 0);
                auto free = [&](int q, double x) { return moment(q, 1) - (m1 + (m2 - m1) * (x - x0) / L); };
                area += 0.5 * (free(p, xa) + free(p + 1, xb)) * (xb - xa);
            }
            const double fixed = L > 0.0 ? 2.0 * area / L : 0.0;
            if (fixed > 0.0) k1 = IsContinuityCoefficient((std::fabs(std::min(0.0, m1)) + std::fabs(std::min(0.0, m2))) / fixed);
        }
        // The member's value from its critical sections: AS 3600-2018 and
        // -2009 cl. 8.5.3.1 a simply supported span its mid-span value, an
        // end span half that and half the continuous support's, an interior
        // span half the mid-span value and a quarter of each support's, a
        // cantilever the support's; ACI 318-05 cl. 9.5.2.4 the average of the
        // critical positive and negative moment sections, the same weights;
        // CSA A23.3-04 cl. 9.8.2.4 an end span 0.85 and 0.15, an interior
        // span 0.70 and 0.15 at each support.
        // Case c's (the short-term moment's for the short-term and the
        // permanent case, the initial moment's for the initial case).
        auto member = [&](int c, bool longTerm) {
            const int by = c == 3 ? 3 : 1;
            if (method == Method::IS456) return isEffective(moment(mid, by), longTerm, k1);
            auto at = [&](int p) { return effective(p, moment(p, by), longTerm); };
            const double mw = method == Method::CSA ? (leftContinuous && rightContinuous ? 0.70 : 0.85) : 0.5;
            double v = at(mid);
            if (leftContinuous && rightContinuous) v = mw * v + 0.5 * (1.0 - mw) * (at(first) + at(last));
            else if (leftContinuous) v = mw * v + (1.0 - mw) * at(first);
            else if (rightContinuous) v = mw * v + (1.0 - mw) * at(last);
            return v;
        };
        const CodeDeflectionSection& critical = section(mid);
        const CodeDeflectionSense& cq = critical.sense[midSense];
        const double ec = critical.ec;
        // The immediate cases. AS 3600 takes Ief at the short-term service
        // moment Ms* for the sustained load as well (cl. 8.5.3.1), ACI 318
        // and CSA A23.3 at the largest service moment Ma (cl. 9.5.2.3,
        // 9.8.2.3), IS 456 at the largest moment under service loads
        // (C-2.1); the initial load at its own moment.
        double ie[4] = {};
        for (int c = 1; c <= 3; ++c) {
            ie[c] = member(c, false);
            for (int p = first; p <= last; ++p)
                curvatures.At(k, strip - 1, p, c) = ie[c] > 0.0 ? moment(p, c) / (ec * ie[c]) : 0.0;
        }
        // The long-term deflection of the permanent load.
        if (method == Method::AS2018 || method == Method::AS2009) {
            // AS 3600-2018 (and -2009, -2001) cl. 8.5.3.2: the additional
            // long-term deflection of creep and shrinkage is kcs times the
            // short-term deflection of the sustained load, kcs = 2 - 1.2 Asc / Ast >= 0.8
            // with the ratio at mid-span (at the support of a cantilever).
            const double kcs = std::max(0.8, 2.0 - 1.2 * (cq.ast > 0.0 ? cq.asc / cq.ast : 0.0));
            for (int p = first; p <= last; ++p)
                curvatures.At(k, strip - 1, p, 4) = (1.0 + kcs) * curvatures.Get(k, strip - 1, p, 2);
            longTermMultipliers.At(k, strip - 1, span) = 1.0 + kcs;
            longFactor = 1.0 + kcs;
        } else if (method == Method::ACI || method == Method::CSA) {
            // ACI 318-05 cl. 9.5.2.5 and CSA A23.3-04 cl. 9.8.2.5: the
            // additional deflection lambda = xi / (1 + 50 rho') times the
            // immediate deflection of the sustained load, rho' = As' / (b d)
            // at mid-span (at the support of a cantilever).
            const double rhoC = cq.b > 0.0 && cq.d > 0.0 ? cq.asc / (cq.b * cq.d) : 0.0;
            const double lambda = SustainedLoadFactor(loadedPeriodYears) / (1.0 + 50.0 * rhoC);
            for (int p = first; p <= last; ++p)
                curvatures.At(k, strip - 1, p, 4) = (1.0 + lambda) * curvatures.Get(k, strip - 1, p, 2);
            longTermMultipliers.At(k, strip - 1, span) = 1.0 + lambda;
            longFactor = 1.0 + lambda;
        } else if (method == Method::IS456) {
            // IS 456:2000 Annex C-4: the initial plus creep deflection of the
            // permanent loads by an elastic analysis at Ece = Ec / (1 + theta);
            // C-3: the shrinkage curvature psi_cs = k4 e_cs / D along the span,
            // k4 = 0.72 (pt - pc) / sqrt(pt) for pt - pc < 1.0 %, 0.65 (pt - pc) / sqrt(pt)
            // from 1.0 %, not above 1.0, of the mid-span section (the support
            // of a cantilever).
            const double ieLong = member(1, true);
            const double pt = 100.0 * cq.rho, pc = 100.0 * cq.rhoC, dp = pt - pc;
            const double k4 = pt > 0.0 ? std::min(1.0, (dp < 1.0 ? 0.72 : 0.65) * std::fabs(dp) / std::sqrt(pt)) : 0.0;
            const double sign = (dp >= 0.0 ? 1.0 : -1.0) * (midSense == 0 ? 1.0 : -1.0);
            const double psi = critical.h > 0.0 ? sign * k4 * critical.shrinkage / critical.h : 0.0;
            const double ece = critical.ecLong;
            for (int p = first; p <= last; ++p)
                curvatures.At(k, strip - 1, p, 4) = (ieLong > 0.0 && ece > 0.0 ? moment(p, 2) / (ece * ieLong) : 0.0) + psi;
            longStiffness = ieLong > 0.0 && ece > 0.0 ? ece * ieLong : 0.0;
            longShrinkage = psi;
        }
        // The curvature M / (Ec Ief) integrated over each segment from the
        // moment along it (the cubic of its end moments and shears), and
        // the long-term case's as the code takes it: the permanent one's
        // multiple, or IS 456's creep and shrinkage curvatures.
        const bool store = curvatureSegments.GetNumDims() == 5 && last + 1 < curvatureSegments.GetExtent(2);
        for (int p = first; store && p < last; ++p) {
            const double h = xloc->points.Get(p + 1, 0) - xloc->points.Get(p, 0);
            auto along = [&](int c) {
                const PointActions a = actions(p, c), b = actions(p + 1, c);
                return MomentBetween(h, a.moment, a.shear, b.moment, b.shear);
            };
            double area[5] = {}, firstMoment[5] = {};
            for (int c = 1; c <= 3; ++c) {
                const SegmentMoment m = along(c);
                const double ei = ec * ie[c];
                area[c] = ei > 0.0 ? m.Area() / ei : 0.0;
                firstMoment[c] = ei > 0.0 ? m.FirstMoment() / ei : 0.0;
            }
            if (method == Method::IS456) {
                const SegmentMoment m = along(2);
                area[4] = (longStiffness > 0.0 ? m.Area() / longStiffness : 0.0) + longShrinkage * h;
                firstMoment[4] = (longStiffness > 0.0 ? m.FirstMoment() / longStiffness : 0.0) + longShrinkage * h * h / 2.0;
            } else {
                area[4] = longFactor * area[2];
                firstMoment[4] = longFactor * firstMoment[2];
            }
            for (int c = 1; c <= 4; ++c) {
                curvatureSegments.At(k, strip - 1, p, c, 0) = area[c];
                curvatureSegments.At(k, strip - 1, p, c, 1) = firstMoment[c];
                curvatureSegments.At(k, strip - 1, p, c, 4) = 1.0;
                curvatureSegments.At(k, strip - 1, p + 1, c, 2) = 0.0;
                curvatureSegments.At(k, strip - 1, p + 1, c, 3) = 0.0;
                curvatureSegments.At(k, strip - 1, p + 1, c, 5) = 1.0;
            }
        }
    }
}
