// Columns whose compression zone is not a rectangle, code by code: a
// circular column D 500 with 8 bars of 20 mm on a radius of 190 mm, and the
// 400 x 400 square of 8 bars of 20 mm (3 + 2 + 3, 50 mm in from each face)
// designed at a rotation of 30 degrees; and the AS 3600 sway column. Each
// made through File > New > Column with the shipped files, the bars of the
// code's own bar type, Report > Calculate on the node, the values read
// from the report's tables and text.
//
// The references are a small strain-compatibility solver written here from
// the clauses: the concrete integrated strip by strip across the depth of
// the section (the chord of the circle, the chord of the turned square) on
// the code's own stress block or parabola-rectangle, the bars as points
// with their own stress law, each bar's area taken out of the concrete at
// its strain. It starts from the grade and the bar the user picks by name
// in the code's materials file (f'c, fy) and works the rest by the clause.
// From the program it takes nothing but the section and bars drawn.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefReinBar.h"
#include "platform/StringTable.h"
#include "tests/app/FileNewFrame.h"
#include "tests/verification/ColumnLaws.h"
#include "tests/verification/ColumnRun.h"
#include "tests/verification/Verification.h"
#include "tests/xsection/ColumnFixture.h"
#include "xsection/documents/ColumnDataSets.h"
#include "xsection/documents/ColumnDoc.h"
#include "xsection/geometry/Shapes.h"
#include "xsection/items/XSectionItems.h"

namespace column_shape_problems {

using columnlaws::Bisect;
using columnlaws::ElasticPlastic;
using columnlaws::Figure23A;
using columnlaws::Law;
using columnrun::Calculate;
using columnrun::Cell;
using columnrun::CurveMomentAt;
using columnrun::LineValue;
using columnrun::NewColumn;
using columnrun::SetDesignPoint;
using verification::Row;
using verification::Values;

constexpr double kPi = 3.14159265358979323846;
constexpr int kDefinedReport = 33609;
constexpr int kSlendernessReport = 33612;

// ---------------------------------------------------------------- the sections

enum class Shape { Circle, TurnedSquare, Square };

// A bar: its depth below the compression face (mm).
struct Section {
    double depth = 0.0;                     // h along the bending direction
    std::function<double(double)> width;    // the chord at a depth
    std::vector<double> breaks;             // depths where the chord has a corner
    std::vector<double> bars;               // bar depths
    double barArea = 0.0;                   // each bar's, mm2
};

// The circle D 500, 8 bars on a radius of 190 mm, one at the top: bars at
// 250 - 190 cos(k 45 deg) below the compression face.
Section Circle(double barArea) {
    Section s;
    s.barArea = barArea;
    const double r = 250.0;
    s.depth = 2.0 * r;
    s.width = [r](double y) {
        const double u = y - r;
        return std::fabs(u) < r ? 2.0 * std::sqrt(r * r - u * u) : 0.0;
    };
    for (int k = 0; k < 8; ++k) s.bars.push_back(r - 190.0 * std::cos(k * kPi / 4.0));
    return s;
}

// The 400 x 400 square turned by the angle: the depth of a point (x, y)
// (from the square's corner, y down) is its distance along the turned
// downward direction from the highest corner, the chord the square's at
// that depth.
Section Square(double degrees, double barArea) {
    Section s;
    s.barArea = barArea;
    const double a = degrees * kPi / 180.0, c = std::cos(a), sn = std::sin(a);
    auto depthOf = [&](double x, double y) { return (y - 200.0) * c + (x - 200.0) * sn; };
    const double corners[4][2] = {{0, 0}, {400, 0}, {400, 400}, {0, 400}};
    double top = 1e30, bottom = -1e30;
    for (const auto& p : corners) {
        top = std::min(top, depthOf(p[0], p[1]));
        bottom = std::max(bottom, depthOf(p[0], p[1]));
    }
    s.depth = bottom - top;
    // The corners in (across, depth) coordinates, the chord by the edges.
    std::vector<std::pair<double, double>> v;
    for (const auto& p : corners)
        v.push_back({(p[0] - 200.0) * c - (p[1] - 200.0) * sn, depthOf(p[0], p[1]) - top});
    for (const auto& q : v) s.breaks.push_back(q.second);
    s.width = [v](double y) {
        double lo = 1e30, hi = -1e30;
        for (size_t i = 0; i < v.size(); ++i) {
            const auto& p = v[i];
            const auto& q = v[(i + 1) % v.size()];
            const double y0 = std::min(p.second, q.second), y1 = std::max(p.second, q.second);
            if (y < y0 || y > y1 || y1 - y0 < 1e-12) continue;
            const double x = p.first + (q.first - p.first) * (y - p.second) / (q.second - p.second);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        return hi > lo ? hi - lo : 0.0;
    };
    for (double y : {50.0, 200.0, 350.0})
        for (double x : {50.0, 200.0, 350.0})
            if (!(x == 200.0 && y == 200.0)) s.bars.push_back(depthOf(x, y) - top);
    return s;
}

// ---------------------------------------------------------------- the solver

using Law = std::function<double(double strain)>;

// A strain plane: the strain at the compression face and its fall per mm
// of depth.
struct Plane {
    double top, slope;
    double At(double y) const { return top - slope * y; }
};
Plane AtFace(double ecu, double c) { return {ecu, ecu / c}; }

struct Pair {
    double n, m;  // kN, kNm about mid-depth (the plastic centroid of these symmetric sections)
};

// The concrete of the law over the depth, strip by strip with a 4-point
// Gauss rule on 400 panels between the corners of the chord and of the
// law (the block's edge, the parabola's end and the neutral axis); the
// bars at their law, each less the concrete it displaces.
Pair Integrate(const Section& s, const Law& concrete, const Law& steel, const Plane& plane,
               const std::vector<double>& lawBreaks) {
    std::vector<double> cuts = {0.0, s.depth};
    for (double b : s.breaks)
        if (b > 0.0 && b < s.depth) cuts.push_back(b);
    for (double b : lawBreaks)
        if (b > 0.0 && b < s.depth) cuts.push_back(b);
    std::sort(cuts.begin(), cuts.end());
    const double g[4] = {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563, 0.8611363115940526};
    const double w[4] = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461, 0.3478548451374538};
    const double mid = s.depth / 2.0;
    double n = 0.0, m = 0.0;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double a = cuts[k], b = cuts[k + 1];
        if (b - a < 1e-12) continue;
        const int panels = 400;
        const double h = (b - a) / panels;
        for (int p = 0; p < panels; ++p) {
            const double c0 = a + (p + 0.5) * h;
            for (int i = 0; i < 4; ++i) {
                const double y = c0 + g[i] * h / 2.0;
                const double f = concrete(plane.At(y)) * s.width(y) * w[i] * h / 2.0;
                n += f;
                m += f * (mid - y);
            }
        }
    }
    for (double y : s.bars) {
        const double e = plane.At(y);
        const double f = (steel(e) - concrete(e)) * s.barArea;
        n += f;
        m += f * (mid - y);
    }
    return {n / 1000.0, m / 1.0e6};
}

// The code's concrete and steel and the depths where its law has a corner
// for a plane.
struct Code {
    Law concrete;
    Law steel;
    std::function<std::vector<double>(const Plane&)> breaks;
    double ecu = 0.0035;
};

// A rectangular block of the stress over depthFactor x c.
Code BlockCode(double stress, double depthFactor, double ecu, const Law& steel, double c) {
    Code k;
    k.ecu = ecu;
    const double a = depthFactor * c;
    // The block is a function of depth, not of strain: the strain at depth
    // a is the law's edge.
    const double edge = ecu * (c - a) / c;
    k.concrete = [stress, edge](double e) { return e > edge + 1e-15 ? stress : 0.0; };
    k.steel = steel;
    k.breaks = [a](const Plane&) { return std::vector<double>{a}; };
    return k;
}

// The parabola-rectangle: peak (1 - (1 - e / ec2)^2) to ec2, the peak on
// (EN 1992-1-1 eq. (3.17) with n = 2 to C50/60; IS 456:2000 Figure 21).
Law ParabolaRectangle(double peak, double ec2) {
    return [peak, ec2](double e) {
        if (e <= 0.0) return 0.0;
        const double r = std::min(e / ec2, 1.0);
        return peak * (1.0 - (1.0 - r) * (1.0 - r));
    };
}
std::vector<double> ParabolaBreaks(const Plane& p, double ec2) {
    std::vector<double> out;
    if (p.slope > 0.0) {
        out.push_back(p.top / p.slope);           // the neutral axis
        out.push_back((p.top - ec2) / p.slope);   // the end of the parabola
    }
    return out;
}

// ---------------------------------------------------------------- the codes

// The standards, each from the grade and bar by name:
//   ACI 318-05: 0.85 f'c over beta1 c (cl. 10.2.7.1, beta1 0.85 - 0.05 (f'c
//     - 28) / 7 within 0.65..0.85), ecu 0.003 (cl. 10.2.3), bars elastic-
//     plastic at fy, Es 200 000 (cl. 8.5.2); phi 0.65 to et = fy / Es, 0.90
//     from 0.005, straight between (cl. 9.3.2.2, 10.3.3, 10.3.4); phi
//     Pn,max = 0.80 phi Po, Po = 0.85 f'c (Ag - Ast) + fy Ast (cl.
//     10.3.6.2). ASTM A615 Grade 60: fy 420.
//   CSA A23.3-04: alpha1 phi_c f'c over beta1 c, alpha1 = 0.85 - 0.0015 f'c,
//     beta1 = 0.97 - 0.0025 f'c (cl. 10.1.7), ecu 0.0035 (cl. 10.1.3),
//     phi_c 0.65, phi_s 0.85 on the bar's stress (cl. 8.4.2, 8.4.3); Pr,max
//     = 0.80 Pro (cl. 10.10.4). 400W: fy 400.
//   AS 3600:2018: alpha2 f'c over gamma dn, alpha2 = 0.85 - 0.0015 f'c, gamma
//     = 0.97 - 0.0025 f'c (cl. 8.1.3), ecu 0.003, Nuo = alpha1 f'c Ac + As
//     fsy, alpha1 = 1 - 0.003 f'c within 0.72..0.85 (cl. 10.6.2.2); phi
//     (Table 2.2.2) 0.65 at and above Nub, 1.24 - 13 kuo / 12 within
//     0.65..0.85 in bending, straight in N between. D500N: fsy 500.
//   EN 1992-1-1: the parabola-rectangle of cl. 3.1.7 (1) at fcd = fck / 1.5
//     (alpha_cc 1.0, cl. 3.1.6 (1)P), ec2 0.002, ecu2 0.0035 (Table 3.1):
//     the rectangle of cl. 3.1.7 (3) would take 0.9 eta fcd on a zone that
//     narrows toward the extreme fibre; bars at fyd = fyk / 1.15 (cl. 3.2.7);
//     x > h about the pivot C at 3/7 h (cl. 6.1 (6)), the squash load with
//     the bars at min(fyd, 0.002 Es) (cl. 6.1 (5)). B500B: fyk 500.
//   BS 8110-1:1997 as amended 2005: 0.67 fcu / 1.5 over 0.9 x, ecu 0.0035
//     (cl. 3.4.4.4), bars at fy / 1.15 (Table 2.2 as amended), Es 200 000;
//     Nuz = 0.45 fcu Ac + 0.87 fy Asc (cl. 3.8.3.1, 0.67 / 1.5 and 1 /
//     1.15). B500B: fy 500.
//   IS 456:2000: the parabola-rectangle of cl. 38.1 at 0.67 fck / 1.5 to
//     0.002, ecu 0.0035 (its rectangle 0.36 fck xu is that curve over a
//     rectangular zone only), bars Fe 500 on Figure 23A at fy / 1.15; x >
//     D about 0.002 at 3/7 D (cl. 39.1 (b)); Puz = 0.45 fck Ac + 0.75 fy Asc
//     (cl. 39.6). Fe 500: fy 500.
enum class Std { Aci, Csa, As2018, Ec2, Bs, Is };

struct Spec {
    Std std;
    std::string code;    // the design-code file
    std::string grade;   // the concrete grade by name in the code's materials file
    std::string bar;     // the bar type by name there
    std::string size;    // the bar's size by name
    double fc, fy;       // the grade's and the bar's strength, by name
    double diameter;     // the size's nominal diameter, by name (mm)
    // The size's nominal area, by name (mm2): the bar's standard's, which
    // the column designs with, not the circle of the nominal diameter
    // drawn (the #6's circle is 286.5 mm2 where ASTM A615 Table 1 gives
    // 284, the 20M's 298.6 where CSA G30.18 Table 1 gives 300).
    double nominalArea;
    double area() const { return nominalArea; }
};

struct Point {
    double phiN, phiM;
};

double AciBeta1(double fc) { return std::clamp(0.85 - 0.05 * (fc - 28.0) / 7.0, 0.65, 0.85); }

// The design point (phi N, phi M) of the plane with the neutral axis c
// below the compression face (c <= h for the codes whose whole section
// beyond is worked about their pivot).
Point DesignAt(const Spec& sp, const Section& s, double c) {
    const double es = 200000.0, fc = sp.fc, fy = sp.fy;
    const double dt = *std::max_element(s.bars.begin(), s.bars.end());
    switch (sp.std) {
    case Std::Aci: {
        const Code k = BlockCode(0.85 * fc, AciBeta1(fc), 0.003, ElasticPlastic(fy, es), c);
        const Pair p = Integrate(s, k.concrete, k.steel, AtFace(0.003, c), k.breaks(AtFace(0.003, c)));
        const double et = 0.003 * (dt - c) / c, ey = fy / es;
        const double phi = et <= ey ? 0.65 : et >= 0.005 ? 0.90 : 0.65 + 0.25 * (et - ey) / (0.005 - ey);
        return {phi * p.n, phi * p.m};
    }
    case Std::Csa: {
        const double a1 = std::max(0.67, 0.85 - 0.0015 * fc), b1 = std::max(0.67, 0.97 - 0.0025 * fc);
        const Code k = BlockCode(a1 * 0.65 * fc, b1, 0.0035, ElasticPlastic(0.85 * fy, 0.85 * es), c);
        const Pair p = Integrate(s, k.concrete, k.steel, AtFace(0.0035, c), k.breaks(AtFace(0.0035, c)));
        return {p.n, p.m};
    }
    case Std::Bs: {
        const Code k = BlockCode(0.67 * fc / 1.5, 0.9, 0.0035, ElasticPlastic(fy / 1.15, es), c);
        const Pair p = Integrate(s, k.concrete, k.steel, AtFace(0.0035, c), k.breaks(AtFace(0.0035, c)));
        return {p.n, p.m};
    }
    case Std::Ec2: {
        const Plane pl = AtFace(0.0035, c);
        const Pair p = Integrate(s, ParabolaRectangle(fc / 1.5, 0.002), ElasticPlastic(fy / 1.15, es), pl,
                                 ParabolaBreaks(pl, 0.002));
        return {p.n, p.m};
    }
    case Std::Is: {
        const Plane pl = AtFace(0.0035, c);
        const Pair p = Integrate(s, ParabolaRectangle(0.67 * fc / 1.5, 0.002), Figure23A(fy / 1.15, es), pl,
                                 ParabolaBreaks(pl, 0.002));
        return {p.n, p.m};
    }
    case Std::As2018: break;
    }
    return {NAN, NAN};
}

// AS 3600:2018's nominal point of a plane (phi follows from the curve).
Pair AsNominal(const Spec& sp, const Section& s, double c) {
    const double fc = sp.fc;
    const double a2 = std::max(0.67, 0.85 - 0.0015 * fc), g = std::max(0.67, 0.97 - 0.0025 * fc);
    const Code k = BlockCode(a2 * fc, g, 0.003, ElasticPlastic(sp.fy, 200000.0), c);
    return Integrate(s, k.concrete, k.steel, AtFace(0.003, c), k.breaks(AtFace(0.003, c)));
}

// Eurocode 2 and IS 456 beyond x = h: the plane about the pivot at 3/7 h
// with the far face at eb.
Point PivotPoint(const Spec& sp, const Section& s, double eb) {
    const double yc = 3.0 / 7.0 * s.depth, top = 0.002 + (0.002 - eb) * yc / (s.depth - yc);
    const Plane pl{top, (top - eb) / s.depth};
    const bool is = sp.std == Std::Is;
    const Law concrete = ParabolaRectangle((is ? 0.67 : 1.0) * sp.fc / 1.5, 0.002);
    const Law steel = is ? Figure23A(sp.fy / 1.15, 200000.0) : ElasticPlastic(sp.fy / 1.15, 200000.0);
    const Pair p = Integrate(s, concrete, steel, pl, ParabolaBreaks(pl, 0.002));
    return {p.n, p.m};
}

double ConcreteArea(const Section& s) {
    // A unit stress over the whole depth, the bars' own unit less the
    // concrete's: the gross area.
    return Integrate(s, [](double) { return 1.0; }, [](double) { return 1.0; }, Plane{1.0, 0.0}, {}).n * 1000.0;
}

// The top of the design curve.
double TopOfCurve(const Spec& sp, const Section& s) {
    const double ag = ConcreteArea(s), as = s.bars.size() * s.barArea, ac = ag - as, fc = sp.fc, fy = sp.fy;
    switch (sp.std) {
    case Std::Aci: return 0.80 * 0.65 * (0.85 * fc * ac + fy * as) / 1000.0;
    case Std::Csa: {
        const double a1 = std::max(0.67, 0.85 - 0.0015 * fc);
        return 0.80 * (a1 * 0.65 * fc * ac + 0.85 * fy * as) / 1000.0;
    }
    case Std::As2018: return 0.65 * (std::clamp(1.0 - 0.003 * fc, 0.72, 0.85) * fc * ac + fy * as) / 1000.0;
    case Std::Ec2: return (fc / 1.5 * ac + std::min(fy / 1.15, 0.002 * 200000.0) * as) / 1000.0;
    // The block's intensity over the net concrete and the bars at fy /
    // 1.15: 0.447 fcu Ac + 0.870 fy Asc, which cl. 3.8.4.1 rounds to 0.45
    // and 0.87.
    case Std::Bs: return (0.67 / 1.5 * fc * ac + fy / 1.15 * as) / 1000.0;
    case Std::Is: return (0.45 * fc * ac + 0.75 * fy * as) / 1000.0;
    }
    return NAN;
}

// The design points the rows read, each as the moment at its design N:
// the plane with the neutral axis half-way between the far face and the
// deepest bar, at 0.8 h and 0.5 h and the plane whose design N is nil
// (pure bending); for Eurocode 2 and IS 456 planes about the pivot beyond
// x = h too.
struct Probe {
    std::string label;
    Point at;
};
std::vector<Probe> Probes(const Spec& sp, const Section& s) {
    std::vector<Probe> out;
    const double h = s.depth;
    if (sp.std == Std::As2018) {
        // phi by Table 2.2.2: 0.65 at and above Nub, phi0 in bending, linear
        // in N between; Nub at ku = 0.003 / (0.003 + fsy / Es) on do.
        const double dOut = *std::max_element(s.bars.begin(), s.bars.end());
        const Pair bal = AsNominal(sp, s, 0.003 * dOut / (0.003 + sp.fy / 200000.0));
        const double c0 = Bisect([&](double c) { return AsNominal(sp, s, c).n; }, 0.0, 1.0, 2.0 * h);
        const double phi0 = std::clamp(1.24 - 13.0 * (c0 / dOut) / 12.0, 0.65, 0.85);
        auto phi = [&](const Pair& p) { return p.n >= bal.n ? 0.65 : 0.65 + (phi0 - 0.65) * (1.0 - p.n / bal.n); };
        {
            // Between dn = h and the deepest bar.
            const Pair p = AsNominal(sp, s, 0.5 * (h + dOut));
            char label[48];
            std::snprintf(label, sizeof label, "dn = %.0f mm (h to the deepest bar)", 0.5 * (h + dOut));
            out.push_back({label, {phi(p) * p.n, phi(p) * p.m}});
        }
        for (double f : {0.8, 0.5}) {
            const Pair p = AsNominal(sp, s, f * h);
            char label[32];
            std::snprintf(label, sizeof label, "dn = %.1f h", f);
            out.push_back({label, {phi(p) * p.n, phi(p) * p.m}});
        }
        out.push_back({"pure bending", {0.0, phi0 * AsNominal(sp, s, c0).m}});
        return out;
    }
    // Beyond x = h the planes with the far face at a half and a quarter of
    // ec2. Near the squash load the moment at a given N is sensitive to
    // the concrete's area (0.07 % of the squash load moves it by some 0.5
    // % there): the rows hold the circle's strips to the circle itself.
    if (sp.std == Std::Ec2 || sp.std == Std::Is)
        for (double eb : {0.001, 0.0005}) {
            char label[48];
            std::snprintf(label, sizeof label, "x > h, far face at %.4f", eb);
            out.push_back({label, PivotPoint(sp, s, eb)});
        }
    // Between x = h and the deepest bar (440 mm on the circle, 478 mm on
    // the turned square): no bar in tension yet, the compressed zone
    // gaining its widest strips.
    // Under ACI 318 and CSA A23.3 the plane lies above the cap on the
    // design curve, where the curve runs flat: no row there.
    {
        const double dt = *std::max_element(s.bars.begin(), s.bars.end());
        const Point p = DesignAt(sp, s, 0.5 * (h + dt));
        char label[48];
        std::snprintf(label, sizeof label, "x = %.0f mm (h to the deepest bar)", 0.5 * (h + dt));
        if (p.phiN < 0.99 * TopOfCurve(sp, s)) out.push_back({label, p});
    }
    for (double f : {0.8, 0.5}) {
        char label[32];
        std::snprintf(label, sizeof label, "x = %.1f h", f);
        out.push_back({label, DesignAt(sp, s, f * h)});
    }
    const double c0 = Bisect([&](double c) { return DesignAt(sp, s, c).phiN; }, 0.0, 1.0, h);
    out.push_back({"pure bending", {0.0, DesignAt(sp, s, c0).phiM}});
    return out;
}

// ---------------------------------------------------------------- the user's path

// The bar type of the name in the materials and its size of the diameter.
bool BarOfName(DefReinBar& bars, const std::string& name, double diameter, int* type, int* size) {
    for (int t = 0; t < bars.GetTypeCount(); ++t) {
        if (std::string(bars.Types().Get(t).designation.c_str()) != name) continue;
        MultiDimArray<BarSizeRecord>* sizes = bars.Sizes(t);
        if (!sizes) return false;
        for (int i = 0; i < sizes->GetExtent(0); ++i)
            if (std::fabs(sizes->Get(i).diameter - diameter) < 0.01) {
                *type = t;
                *size = i;
                return true;
            }
    }
    return false;
}

// The grade of the name in the concrete table; -1 when none has it.
int GradeOfName(InConcreteDataSet& concrete, const std::string& name) {
    ConcretePropertySet& grades = concrete.GetCodeRecord();
    for (int g = 0; g < grades.GetGradeCount(); ++g)
        if (std::string(grades.description.Get(g).c_str()) == name) return g;
    return -1;
}

// What the user draws and types.
struct Input {
    Spec spec;
    Shape shape;
    float rotation = 0.0f;
    // The slenderness page of a sway column (AS 3600), none when 0.
    float length = 0.0f, kBraced = 1.0f, kSway = 1.0f, m1 = 0.0f, m2 = 0.0f, axial = 0.0f, creep = 0.6f;
};

Values Run(const Input& in) {
    Values v;
    CColumnDoc* doc = NewColumn();
    if (!doc) return v;
    CColumnDataSets* sets = doc->GetColumnDataSets();
    auto* concrete = dynamic_cast<InConcreteDataSet*>(sets->GetItem(26, 0));
    auto* bars = dynamic_cast<DefReinBar*>(sets->GetItem(27, 0));
    if (!concrete || !bars) return v;
    const int grade = GradeOfName(*concrete, in.spec.grade);
    int type = -1, size = -1;
    if (grade < 0 || !BarOfName(*bars, in.spec.bar, in.spec.diameter, &type, &size)) return v;
    sets->GetColumnGeneral()->concreteStrength = static_cast<short>(grade);
    CXSectionShapeList& list = doc->GetShapeList();
    const float radius = static_cast<float>(in.spec.diameter / 2.0);
    if (in.shape == Shape::Circle) {
        CShape2D* circle = list.AddShape(std::make_unique<CCircle>(1, 250.0f));
        std::vector<std::pair<float, float>> at;
        for (int k = 0; k < 8; ++k)
            at.push_back({static_cast<float>(250.0 + 190.0 * std::sin(k * kPi / 4.0)),
                          static_cast<float>(250.0 - 190.0 * std::cos(k * kPi / 4.0))});
        columnfixture::PlaceBars(list, circle, kPatternCircleGeneralBar, at, radius, type, size);
    } else {
        columnfixture::DrawSquareColumn(list, radius, 50.0f, type, size);
    }
    SetDesignPoint(*doc, in.rotation, 100.0f, 1000.0f);
    if (XDesignData* design = sets->GetDesignData()) design->designPeriod = 0.0f;

    if (in.length > 0.0f) {
        ColumnSlenderness* s = sets->GetSlenderness();
        s->unsupportedLength = in.length;
        s->framing = 1;
        s->lengthFactorBraced = in.kBraced;
        s->lengthFactorSway = in.kSway;
        s->momentM1 = in.m1;
        s->momentM2 = in.m2;
        s->appliedAxialLoad = in.axial;
        s->creepMomentRatio = in.creep;
        s->axialLoadRatio = 0.0f;
        v["calculated"] = Calculate(*doc, kSlendernessReport) ? 1.0 : 0.0;
        OutColumn* c = doc->GetColumnResult();
        const std::vector<std::string> lines = c->BuildReportText(kSlendernessReport, 0);
        v["magnified"] = LineValue(lines, "Magnified Moment");
        v["buckling"] = LineValue(lines, "Buckling Load");
        v["ok"] = std::find(lines.begin(), lines.end(), LoadStr(33745)) != lines.end() ? 1.0 : 0.0;
        return v;
    }

    v["calculated"] = Calculate(*doc, kDefinedReport) ? 1.0 : 0.0;
    const std::vector<flexreport::Table> tables = doc->BuildTextTables(kDefinedReport, 0);
    if (tables.empty() || tables[0].rowCount < 3) return v;
    const flexreport::Table& curve = tables[0];
    v["phiN1"] = Cell(curve, 2, 2);
    const Section s = in.shape == Shape::Circle ? Circle(in.spec.area()) : Square(in.rotation, in.spec.area());
    for (const Probe& p : Probes(in.spec, s))
        v["probe " + p.label] = CurveMomentAt(curve, p.at.phiN);
    return v;
}

// ---------------------------------------------------------------- the problems

std::string ShapeInput(const Input& in) {
    char grade[64];
    std::snprintf(grade, sizeof grade, "%s, %s %s bars", in.spec.grade.c_str(), in.spec.bar.c_str(),
                  in.spec.size.c_str());
    if (in.shape == Shape::Circle)
        return "File > New > Column: a circle D 500, 8 bars on a radius of 190 mm (one at the top), " +
               std::string(grade);
    return "File > New > Column: 400 x 400, 8 bars (3 + 2 + 3) 50 mm in from each face, " +
           std::string(grade) + ", the design rotation 30 degrees";
}

int RegisterShape(const std::string& id, const std::string& title, const std::string& source, const Input& in) {
    return verification::Register({
        .id = id,
        .code = in.spec.code,
        .title = title,
        .source = source,
        .input = ShapeInput(in),
        .run = [in] { return Run(in); },
        .rows =
            [in](const Values& v) {
                std::vector<Row> rows;
                rows.push_back({.check = "Column", .quantity = "the diagram calculated (1)", .key = "calculated",
                                .reference = 1.0});
                const Section s = in.shape == Shape::Circle ? Circle(in.spec.area()) : Square(in.rotation, in.spec.area());
                rows.push_back({.check = "Column", .quantity = "the top of the design curve (kN)", .key = "phiN1",
                                .reference = TopOfCurve(in.spec, s)});
                for (const Probe& p : Probes(in.spec, s)) {
                    char at[64];
                    std::snprintf(at, sizeof at, " (%.1f kN)", p.at.phiN);
                    rows.push_back({.check = "Column", .quantity = "M at " + p.label + at + " (kNm)",
                                    .key = "probe " + p.label, .reference = p.at.phiM});
                }
                return rows;
            },
    });
}

// The grades by name (f'c, fck or fcu as the name gives it), the bars by
// name: ASTM A615 Grade 60 fy 420 and its #6 of 19.1 mm, 284 mm2 (ASTM
// A615 Table 1); CSA G30.18 400W fy 400 and its 20M of 19.5 mm, 300 mm2
// (CSA G30.18 Table 1); D500N (AS/NZS 4671 Table 7: N20 314 mm2), B500B
// (BS 4449 Table 5: H20 314.2 mm2) and Fe 500 (IS 1786 Table 1: 20 mm
// 314.3 mm2) fy 500, bars of 20 mm.
const Spec kAci{Std::Aci, "ACI-318", "28 MPa", "A615 Grade 60", "#6", 28.0, 420.0, 19.1, 284.0};
const Spec kCsa{Std::Csa, "CSA A23.3", "30 MPa", "400W", "20M", 30.0, 400.0, 19.5, 300.0};
const Spec kAs{Std::As2018, "AS3600-2018", "N40", "D500N", "N20", 40.0, 500.0, 20.0, 314.0};
const Spec kEc2{Std::Ec2, "Eurocode 2", "C30/37", "B500B", "H20", 30.0, 500.0, 20.0, 314.2};
const Spec kBs{Std::Bs, "BS 8110", "C30", "B500B", "H20", 30.0, 500.0, 20.0, 314.2};
const Spec kIs{Std::Is, "IS 456-1343", "M30", "Fe 500", "20", 30.0, 500.0, 20.0, 314.3};

const char* const kSolver = ", strain compatibility by the fibre solver of the problem's file";

const int kShapes[] = {
    RegisterShape("aci318-circular-column", "Tied circular column: interaction diagram",
                  std::string("ACI 318-05 cl. 10.2, 10.3.6.2, 9.3.2.2") + kSolver, {kAci, Shape::Circle}),
    RegisterShape("aci318-column-turned-30", "Tied square column at a design rotation of 30 degrees",
                  std::string("ACI 318-05 cl. 10.2, 10.3.6.2, 9.3.2.2") + kSolver, {kAci, Shape::TurnedSquare, 30.0f}),
    RegisterShape("csa-circular-column", "Tied circular column: interaction diagram",
                  std::string("CSA A23.3-04 cl. 8.4, 10.1.7, 10.10.4") + kSolver, {kCsa, Shape::Circle}),
    RegisterShape("csa-column-turned-30", "Tied square column at a design rotation of 30 degrees",
                  std::string("CSA A23.3-04 cl. 8.4, 10.1.7, 10.10.4") + kSolver, {kCsa, Shape::TurnedSquare, 30.0f}),
    RegisterShape("as2018-circular-column", "Tied circular column: interaction diagram",
                  std::string("AS 3600:2018 cl. 8.1.3, 10.6.2.2, Table 2.2.2") + kSolver, {kAs, Shape::Circle}),
    RegisterShape("as2018-column-turned-30", "Tied square column at a design rotation of 30 degrees",
                  std::string("AS 3600:2018 cl. 8.1.3, 10.6.2.2, Table 2.2.2") + kSolver,
                  {kAs, Shape::TurnedSquare, 30.0f}),
    RegisterShape("ec2-circular-column", "Tied circular column: interaction diagram",
                  std::string("EN 1992-1-1 cl. 3.1.7 (1) and (3) (the zone narrows), 3.2.7, 6.1 (5), (6)") + kSolver,
                  {kEc2, Shape::Circle}),
    RegisterShape("ec2-column-turned-30", "Tied square column at a design rotation of 30 degrees",
                  std::string("EN 1992-1-1 cl. 3.1.7 (1) and (3) (the zone narrows), 3.2.7, 6.1 (5), (6)") + kSolver,
                  {kEc2, Shape::TurnedSquare, 30.0f}),
    RegisterShape("bs8110-circular-column", "Tied circular column: interaction diagram",
                  std::string("BS 8110-1:1997 cl. 3.4.4.4, 3.8.3.1, Table 2.2") + kSolver, {kBs, Shape::Circle}),
    RegisterShape("bs8110-column-turned-30", "Tied square column at a design rotation of 30 degrees",
                  std::string("BS 8110-1:1997 cl. 3.4.4.4, 3.8.3.1, Table 2.2") + kSolver,
                  {kBs, Shape::TurnedSquare, 30.0f}),
    RegisterShape("is456-circular-column", "Tied circular column: interaction diagram",
                  std::string("IS 456:2000 cl. 38.1 (Figures 21, 23A), 39.1 (b), 39.6") + kSolver, {kIs, Shape::Circle}),
    RegisterShape("is456-column-turned-30", "Tied square column at a design rotation of 30 degrees",
                  std::string("IS 456:2000 cl. 38.1 (Figures 21, 23A), 39.1 (b), 39.6") + kSolver,
                  {kIs, Shape::TurnedSquare, 30.0f}),
};

// ---- AS 3600:2018 sway columns

// The 400 x 400 square, 8 N20, N40, sway: Le = kb Lu, Les = ks Lu. AS
// 3600:2018 cl. 10.4.4: Nc = (pi^2 / Le^2) 182 do (phi Mub) / (1 + beta_d),
// do 350, phi Mub the balanced point's (ku = 0.003 / (0.003 + 500 /
// 200 000) = 0.5455, dn = 190.9 mm, phi 0.65) by the solver; cl. 10.4.3:
// delta_s = 1 / (1 - N* / Nc) at Les (km belongs to delta_b of cl. 10.4.2
// only) and the column fails where delta_s passes 1.5. M* = max(M2, 0.05 D
// N*) = max(40, 30) = 40 kNm; delta_b = km / (1 - N* / Nc(Le)) <= 1 here.
//   Lu 4000, ks 1.5: Les 6000, Nc about 2656 kN, delta_s = 1 / (1 - 1500 /
//   2656) = 2.30, M 91.9 kNm: FAILED (> 1.5).
//   Lu 3000, ks 1.2: Les 3600, Nc about 7377 kN, delta_s = 1.255, M 50.2
//   kNm: OK.
struct Sway {
    float length, kSway;
};
double AsSwayBuckling(const Sway& w) {
    const Section s = Square(0.0, kAs.area());
    const Pair bal = AsNominal(kAs, s, 0.003 * 350.0 / (0.003 + 500.0 / 200000.0));
    const double phiMub = 0.65 * bal.m * 1.0e6, les = w.kSway * w.length;
    return kPi * kPi / (les * les) * 182.0 * 350.0 * phiMub / (1.0 + 0.6) / 1000.0;
}
int RegisterSway(const std::string& id, const Sway& w) {
    Input in{kAs, Shape::Square, 0.0f};
    in.length = w.length;
    in.kBraced = 1.0f;
    in.kSway = w.kSway;
    in.m1 = 20.0f;
    in.m2 = 40.0f;
    in.axial = 1500.0f;
    in.creep = 0.6f;
    char input[200];
    std::snprintf(input, sizeof input,
                  "File > New > Column: 400 x 400, 8 N20, N40; Slenderness: Sway, Lu %.0f, braced factor 1.0, "
                  "sway factor %.1f, M1 20, M2 40 kNm, N* 1500 kN, creep ratio 0.6, user N*/Nc 0",
                  w.length, w.kSway);
    return verification::Register({
        .id = id,
        .code = "AS3600-2018",
        .title = "Slender sway column: the sway magnifier",
        .source = "AS 3600:2018 cl. 10.4.3 (delta_s = 1 / (1 - N* / Nc), at most 1.5) and 10.4.4 (Nc by Les), "
                  "phi Mub by the fibre solver of the problem's file",
        .input = input,
        .run = [in] { return Run(in); },
        .rows =
            [w](const Values&) {
                const double nc = AsSwayBuckling(w), ds = 1.0 / (1.0 - 1500.0 / nc);
                return std::vector<Row>{
                    {.check = "Column", .quantity = "the sway buckling load Nc (kN)", .key = "buckling", .reference = nc},
                    {.check = "Column", .quantity = "the magnified moment delta_s M* (kNm)", .key = "magnified",
                     .reference = ds * 40.0},
                    {.check = "Column", .quantity = "the column OK (1) or failed, delta_s against 1.5 (0)", .key = "ok",
                     .reference = ds <= 1.5 ? 1.0 : 0.0},
                };
            },
    });
}
const int kSway[] = {
    RegisterSway("as2018-sway-column-fails", {4000.0f, 1.5f}),
    RegisterSway("as2018-sway-column-ok", {3000.0f, 1.2f}),
};

}  // namespace column_shape_problems
