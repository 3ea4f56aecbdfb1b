// The column document's design, code by code: a tied 400 x 400 column
// made through File > New > Column with the shipped files of the code, its
// interaction diagram ("Defined") and its slenderness ("Slenderness")
// calculated as Report > Calculate does, the values read from the report's
// tables and text. The references are the standard's own: the squash load
// and the cap by their formulas, the balanced point, pure bending and a
// point between by strain compatibility with the standard's rectangular
// stress block (the small solver below, written from the clauses, not from
// the program), and the slender column's magnified moment by the clause,
// step by step.
//
// The section of every problem: 400 x 400, 8 bars (3 + 2 + 3) at 50, 200
// and 350 mm from the compression face, 40 mm cover to bars of 20 mm (d =
// do = 350 mm), or of the size the problem names (N24, 25M). Each bar is
// drawn at its size's nominal diameter and has the nominal area its
// standard gives the size (NamedSize: N20 314 mm2, H20 314.2, IS 20 314.3,
// 25M 500, N24 452), which the references take. The numbers worked in the
// comments below for the 20 mm bars take the circle's 314.16 mm2 (As
// 2513.3 mm2), within 0.05 % of those. The section is symmetric: its
// plastic centroid is at mid-depth, about which the moments are taken.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
#include "xsection/items/XSectionItems.h"

namespace column_problems {

using columnlaws::Bisect;
using columnlaws::ElasticPlastic;
using columnlaws::Figure23A;
using columnlaws::Law;
using columnrun::BarOfNames;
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
constexpr double kWidth = 400.0, kDepth = 400.0;

// ---------------------------------------------------------------- the user's path

// A point of the design curve a reference gives: the design axial force at
// which the program's curve is read, and the reference's design moment
// there.
struct Probe {
    std::string label;  // the row's words: "x = 1.05 h", "fs = 0"
    double phiN, phiM;  // kN, kNm
};
using Probes = std::function<std::vector<Probe>(const Values&)>;

// What the user types: the concrete grade, the bars, the design action of
// the rotation and, for a slender column, the slenderness page; the
// points of the curve the references read.
struct ColumnInput {
    float fc = 40.0f;
    float actionAxial = 1000.0f;  // N* of the design rotation's point, kN
    float length = 0.0f;          // Lu of the slenderness page, 0: no slenderness
    float m1 = 50.0f, m2 = 100.0f, slenderAxial = 2000.0f, creepRatio = 0.5f;
    // The grade's Ec set by the clause of the code from f'c (MPa), as the
    // user types it into the materials; 0 keeps the file's.
    std::function<double(double fc)> modulus;
    Probes probes;
    // The bar the user picks by name in the materials and its size; the
    // references take its yield and modulus by its name (NamedBar).
    std::string bar = "D500N";
    std::string size = "N20";
};

// The yield the bar's standard gives the grade the user picked by name,
// and the modulus the codes give every reinforcing bar (200 000 MPa: AS
// 3600 cl. 3.2.2, ACI 318-05 cl. 8.5.2, EN 1992-1-1 cl. 3.2.7 (4), BS
// 8110-1 Figure 2.2, IS 456 cl. 5.6.3, CSA A23.3-04 cl. 8.5.4.1); NAN for
// a bar not listed.
struct NamedBar {
    const char* name;
    double fy;
};
constexpr NamedBar kNamedBars[] = {
    {"D500N", 500.0},          // AS/NZS 4671 grade 500N
    {"A615 Grade 60", 420.0},  // ASTM A615M grade 420
    {"B500B", 500.0},          // EN 1992-1-1 Annex C, BS 4449
    {"Fe 500", 500.0},         // IS 1786
    {"400W", 400.0},           // CSA G30.18
    {"Y450", 450.0},           // SANS 920
};
double NamedYield(const std::string& bar) {
    for (const NamedBar& b : kNamedBars)
        if (bar == b.name) return b.fy;
    return NAN;
}

// The nominal diameter and area the bar's standard gives the size the
// user picked by name: the bar is drawn at the diameter and designs with
// the area (AS/NZS 4671:2001 Table 7, BS 4449:2005 Table 5, IS 1786:2008
// Table 1, SANS 920:2011 (pi d^2 / 4), CSA G30.18-09 Table 1).
struct NamedSize {
    const char* name;
    double diameter, area;  // mm, mm2
};
constexpr NamedSize kNamedSizes[] = {
    {"N20", 20.0, 314.0}, {"N24", 24.0, 452.0},  {"H20", 20.0, 314.2},
    {"20", 20.0, 314.3},  {"Y20", 20.0, 314.2}, {"25M", 25.2, 500.0},
};
const NamedSize* SizeOfName(const std::string& size) {
    for (const NamedSize& s : kNamedSizes)
        if (size == s.name) return &s;
    return nullptr;
}

// File > New > Column, the section drawn with the bar picked by name and
// its pages filled in, the diagram calculated and, with a length, the
// slenderness: the report's values, the bars' fy and Es by the bar's name
// (not the program's record of it), and the values of the files the
// references take as input (the grade's f'c and Ec, the design data's
// factors).
Values RunColumn(const ColumnInput& in) {
    Values v;
    CColumnDoc* doc = NewColumn();
    if (!doc) return v;
    CColumnDataSets* sets = doc->GetColumnDataSets();
    auto* concrete = dynamic_cast<InConcreteDataSet*>(sets->GetItem(26, 0));
    auto* bars = dynamic_cast<DefReinBar*>(sets->GetItem(27, 0));
    XDesignData* design = sets->GetDesignData();
    int grade = concrete ? columnfixture::GradeOf(*concrete, in.fc) : -1;
    int codeId = 0;
    if (concrete && grade < 0 && InConcreteDataSet::ReadDesignCodeId(sets, codeId)) {
        // A grade the file does not ship, typed as a user types one: a row
        // added to the concrete table, its strength and density typed and
        // the rest derived by the code's defaults.
        ConcretePropertySet& type = concrete->GetCodeRecord();
        type.InsertGrade(-1, 26, sets);
        const int g = type.GetGradeCount() - 1;
        type.characteristicStrength.At(g) = in.fc;
        type.density.At(g) = 24.0f;
        type.ApplyCodeDefaults(g, codeId, 1, sets);
        grade = columnfixture::GradeOf(*concrete, in.fc);
    }
    if (grade < 0 || !bars || bars->GetTypeCount() < 1 || !design) return v;
    sets->GetColumnGeneral()->concreteStrength = grade;
    // The bar picked by its name, and its size by the size's name.
    int type = -1, size = -1;
    const NamedSize* named = SizeOfName(in.size);
    if (!named || !BarOfNames(*bars, in.bar, in.size, &type, &size)) return v;
    const float radius = static_cast<float>(named->diameter / 2.0);
    columnfixture::DrawSquareColumn(doc->GetShapeList(), radius, 50.0f, type, size);
    SetDesignPoint(*doc, 0.0f, 150.0f, in.actionAxial);
    // No creep coefficient from a design period: phi_ef of Eurocode 2 is
    // then 0 (K_phi = 1) and its slenderness limit takes A = 0.7.
    design->designPeriod = 0.0f;

    if (in.modulus) concrete->GetCodeRecord().designModulus.At(grade) = static_cast<float>(in.modulus(in.fc));
    // The strength the section is designed with, and the grade's as the
    // user picks it (its strength in the code's own materials file): the
    // references take the latter.
    v["fc"] = concrete->GetCompressiveStrength(false, static_cast<short>(grade));
    v["fcPicked"] = in.fc;
    v["Ec"] = concrete->GetCodeRecord().designModulus.Get(grade);
    v["fy"] = NamedYield(in.bar);
    v["Es"] = 200000.0;
    v["radius"] = radius;
    v["barArea"] = named->area;
    v["phiC"] = design->phiCompression;
    v["phiT"] = design->phiTension;
    v["gammaC"] = design->gammaConcreteFlexure > 0.0f ? design->gammaConcreteFlexure : 1.0f;
    v["gammaS"] = design->gammaReinforcement > 0.0f ? design->gammaReinforcement : 1.0f;

    if (!Calculate(*doc, kDefinedReport)) return v;
    const std::vector<flexreport::Table> tables = doc->BuildTextTables(kDefinedReport, 0);
    if (tables.size() < 2) return v;
    const flexreport::Table& curve = tables[0];
    v["phiN1"] = Cell(curve, 2, 2);
    v["phi1"] = Cell(curve, 2, 3);
    for (int r = 2; r < curve.rowCount; ++r) {
        const std::string remark = curve.cells[static_cast<size_t>(r * curve.columnCount + 11)].text;
        if (remark.rfind("Balanced", 0) == 0) {
            v["phiMb"] = Cell(curve, r, 1);
            v["phiNb"] = Cell(curve, r, 2);
        } else if (remark.rfind("Pure Moment", 0) == 0) {
            v["phiMo"] = Cell(curve, r, 1);
            v["phiNo"] = Cell(curve, r, 2);
        }
    }
    // The last point: all the steel in tension.
    v["phiNt"] = Cell(curve, curve.rowCount - 1, 2);
    // The crossing of the curve with the action's axial line.
    v["phiMat"] = Cell(tables[1], 2, 6);
    if (in.probes)
        for (const Probe& p : in.probes(v)) v["probe " + p.label] = CurveMomentAt(curve, p.phiN);

    if (in.length > 0.0f) {
        ColumnSlenderness* s = sets->GetSlenderness();
        s->unsupportedLength = in.length;
        s->framing = 0;
        s->lengthFactorBraced = 1.0f;
        s->momentM1 = in.m1;
        s->momentM2 = in.m2;
        s->appliedAxialLoad = in.slenderAxial;
        s->creepMomentRatio = in.creepRatio;
        if (!Calculate(*doc, kSlendernessReport)) return v;
        OutColumn* c = doc->GetColumnResult();
        const std::vector<std::string> lines = c->BuildReportText(kSlendernessReport, 0);
        v["state"] = c->slendernessState;
        v["magnified"] = LineValue(lines, "Magnified Moment");
        v["buckling"] = LineValue(lines, "Buckling Load");
        v["es"] = LineValue(lines, "es");
        v["minimum"] = LineValue(lines, "Minimum Moment");
        // The verdict: 1 when the report says the column is OK.
        v["ok"] = std::find(lines.begin(), lines.end(), LoadStr(33745)) != lines.end() ? 1.0 : 0.0;
        // The balanced point of the slenderness curve, which AS 3600 cl.
        // 10.4.4 and IS 456 cl. 39.7.1.1 take as their input.
        const InteractionCurveInfo k = c->curveInfo.Get(0, OutColumn::kSlenderness, 1);
        const InteractionPoint b = c->interactionPoints.Get(0, OutColumn::kSlenderness, 1, k.Balanced());
        v["slenderPhiMb"] = static_cast<double>(b.phi) * b.moment;
        v["slenderPhiNb"] = static_cast<double>(b.phi) * b.axial;
    }
    return v;
}

double Get(const Values& v, const std::string& key, double fallback = NAN) {
    const auto it = v.find(key);
    return it != v.end() ? it->second : fallback;
}

// ---------------------------------------------------------------- the standard's section

// The bars of the section: depth from the compression face, area.
struct Layer {
    double depth, area;
};
// The bars of the section (3 + 2 + 3), each of the area `a`.
std::vector<Layer> Layers(double a) {
    return {{50.0, 3.0 * a}, {200.0, 2.0 * a}, {350.0, 3.0 * a}};
}
double SteelArea(const std::vector<Layer>& layers) {
    double as = 0.0;
    for (const Layer& l : layers) as += l.area;
    return as;
}

// A standard's rectangular stress block and its steel, design values: the
// block's stress (MPa) over depthFactor x c, the ultimate strain at the
// face, the bars' design yield stress and modulus.
struct Block {
    double stress, depthFactor, ecu, fyd, es;
};

// The nominal axial force (kN) and moment about mid-depth (kNm) of the
// plane with the neutral axis c below the compression face; the bars in
// the block displace its concrete.
struct Pair {
    double n, m;
};
Pair AtNeutralAxis(const Block& b, const std::vector<Layer>& layers, double c) {
    const double a = std::min(b.depthFactor * c, kDepth);
    const double cc = b.stress * kWidth * a;
    double n = cc, m = cc * (kDepth / 2.0 - a / 2.0);
    for (const Layer& l : layers) {
        const double strain = b.ecu * (c - l.depth) / c;
        double fs = std::clamp(strain * b.es, -b.fyd, b.fyd);
        if (l.depth < a) fs -= b.stress;
        n += fs * l.area;
        m += fs * l.area * (kDepth / 2.0 - l.depth);
    }
    return {n / 1000.0, m / 1.0e6};
}

// The neutral axis depth at which f(c) = target, f rising with c, by
// bisection between 1 mm and 10 D.
double Solve(const std::function<double(double)>& f, double target) { return Bisect(f, target, 1.0, 10.0 * kDepth); }

// The balanced plane: the extreme tension steel (d = 350) at its design
// yield strain while the face is at the ultimate strain.
double BalancedDepth(const Block& b) { return b.ecu * 350.0 / (b.ecu + b.fyd / b.es); }

// ---------------------------------------------------------------- fibre by fibre

// A strain plane by the strains of the compression face and of the other
// face.
struct Strains {
    double top, bottom;
    double At(double y) const { return top + (bottom - top) * y / kDepth; }
};
Strains AtFace(double ecu, double c) { return {ecu, ecu * (c - kDepth) / c}; }

// A section wholly in compression under EN 1992-1-1 cl. 6.1 (6) and Figure
// 6.1 (IS 456:2000 cl. 39.1 (b) alike): the plane turns about the point C
// at (1 - ec2 / ecu2) h from the compressed face, where the strain is ec2;
// the far face at eb (0 <= eb <= ec2).
Strains AboutPivot(double ec2, double ecu2, double eb) {
    const double yc = (1.0 - ec2 / ecu2) * kDepth;
    return {ec2 + (ec2 - eb) * yc / (kDepth - yc), eb};
}

// The nominal axial force (kN) and moment about mid-depth (kNm) of the
// plane: the concrete by its law in 4000 fibres, the bars by theirs, each
// bar displacing the concrete at its strain.
Pair Fibres(const Law& concrete, const Law& steel, const std::vector<Layer>& layers, const Strains& plane) {
    const int fibres = 4000;
    double n = 0.0, m = 0.0;
    for (int i = 0; i < fibres; ++i) {
        const double y = (i + 0.5) * kDepth / fibres;
        const double f = concrete(plane.At(y)) * kWidth * kDepth / fibres;
        n += f;
        m += f * (kDepth / 2.0 - y);
    }
    for (const Layer& l : layers) {
        const double strain = plane.At(l.depth);
        const double f = (steel(strain) - concrete(strain)) * l.area;
        n += f;
        m += f * (kDepth / 2.0 - l.depth);
    }
    return {n / 1000.0, m / 1.0e6};
}

// The parabola-rectangle: peak (1 - (1 - e / ec2)^n) to ec2 and the peak
// beyond (EN 1992-1-1 eq. (3.17), (3.18); n = 2 to C50/60 and in IS 456
// Figure 21).
Law ParabolaRectangle(double peak, double ec2, double n = 2.0) {
    return [peak, ec2, n](double e) {
        if (e <= 0.0) return 0.0;
        const double r = std::min(e / ec2, 1.0);
        return peak * (1.0 - std::pow(1.0 - r, n));
    };
}

// ---------------------------------------------------------------- the problems

// The interaction rows of one code: each reference worked by the caller's
// function from the run's inputs.
struct Reference {
    std::string quantity, key;
    double value;
};

int RegisterColumn(const std::string& id, const std::string& code, const std::string& title, const std::string& source,
                   const ColumnInput& in, const std::string& input,
                   std::function<std::vector<Reference>(const Values&)> references) {
    return verification::Register({
        .id = id,
        .code = code,
        .title = title,
        .source = source,
        .input = input,
        .run = [in] { return RunColumn(in); },
        .rows =
            [references, probes = in.probes](const Values& v) {
                std::vector<Row> rows;
                if (!std::isfinite(Get(v, "fcPicked")) || !std::isfinite(Get(v, "phiN1"))) {
                    // The run gave nothing: one row that says so.
                    rows.push_back({.check = "Column", .quantity = "the column's diagram", .key = "phiN1",
                                    .reference = 1.0});
                    return rows;
                }
                // The grade designs at the strength it is picked by (a cube
                // grade under a cube-strength code at its own fcu).
                rows.push_back({.check = "Column", .quantity = "the grade's strength the column is designed with (MPa)",
                                .key = "fc", .reference = Get(v, "fcPicked")});
                for (const Reference& r : references(v))
                    rows.push_back({.check = "Column", .quantity = r.quantity, .key = r.key, .reference = r.value});
                if (probes)
                    for (const Probe& p : probes(v)) {
                        char at[64];
                        std::snprintf(at, sizeof at, " (%.1f kN)", p.phiN);
                        rows.push_back({.check = "Column", .quantity = "M at " + p.label + at + " (kNm)",
                                        .key = "probe " + p.label, .reference = p.phiM});
                    }
                return rows;
            },
    });
}

// The point of the curve whose design axial force phi(c) N(c) is the
// action's, and its design moment, for a phi given along the curve.
double DesignMomentAtAxial(const Block& b, const std::vector<Layer>& layers, double nStar,
                           const std::function<double(double c, const Pair&)>& phi) {
    const double c = Solve(
        [&](double x) {
            const Pair p = AtNeutralAxis(b, layers, x);
            return phi(x, p) * p.n;
        },
        nStar);
    const Pair p = AtNeutralAxis(b, layers, c);
    return phi(c, p) * p.m;
}

// ---- ACI 318-05 (the shipped file's edition)

// 400 x 400 tied, 8 bars of 25 mm, f'c 32, fy 500:
//   Po = 0.85 f'c (Ag - Ast) + fy Ast = 0.85 x 32 x 156 073.0 + 3927.0 x
//        500 = 4245.2 + 1963.5 = 6208.7 kN (cl. 10.3.6.2);
//   phi Pn,max = 0.80 phi Po = 0.80 x 0.65 x 6208.7 = 3228.5 kN, the top
//        of the design curve (cl. 10.3.6.2, tied);
//   beta1 = 0.85 - 0.05 (32 - 28) / 7 = 0.8214 (cl. 10.2.7.3), ecu 0.003
//        (cl. 10.2.3), the block 0.85 f'c (cl. 10.2.7.1);
//   balanced: et = fy / Es = 0.0025 at dt 350, c = 0.003 x 350 / 0.0055 =
//        190.9 mm: Pb = 1553.9 kN, Mb = 409.7 kNm, phi 0.65 (compression
//        controlled at et = fy / Es, cl. 10.3.3): phi Pb 1010.1, phi Mb
//        266.3;
//   pure bending: N = 0 at c = 62.9 mm, et = 0.0137: tension controlled,
//        phi 0.90 (cl. 10.3.4);
//   at phi Pn = 1000 kN: c = 188.57, et = 0.002568, phi = 0.65 + 0.25 x
//        0.000068 / 0.0025 = 0.6568 (cl. 9.3.2.2), phi Mn = 268.2 kNm.
double AciPhi(double c, double fy, double es) {
    const double et = 0.003 * (350.0 - c) / c, ety = fy / es;
    if (et <= ety) return 0.65;
    if (et >= 0.005) return 0.90;
    return 0.65 + 0.25 * (et - ety) / (0.005 - ety);
}
// The seven control points of the tied diagram: the cap, fs = 0 at the
// extreme tension steel (c = d), fs = -0.5 fy, the balanced point, et =
// 0.005 (phi 0.90), pure bending and pure tension (-phi fy Ast = -0.90 x
// 500 x 3927.0 = -1767.1 kN); besides them a plane with the neutral axis
// below the section (c = 1.05 h, the block 0.8214 x 420 = 345 mm deep, the
// whole section compressed) and the point between balanced and pure
// bending at phi Pn = 1000 kN.
Block AciBlock(const Values& v) {
    const double fc = Get(v, "fcPicked");
    const double beta1 = std::max(0.65, std::min(0.85, 0.85 - 0.05 * (fc - 28.0) / 7.0));
    return {0.85 * fc, beta1, 0.003, Get(v, "fy"), Get(v, "Es")};
}
std::vector<Probe> AciProbes(const Values& v) {
    const Block b = AciBlock(v);
    const std::vector<Layer> layers = Layers(Get(v, "barArea"));
    const double ey = b.fyd / b.es;
    std::vector<Probe> probes;
    auto at = [&](const std::string& label, double c) {
        const Pair p = AtNeutralAxis(b, layers, c);
        const double phi = AciPhi(c, b.fyd, b.es);
        probes.push_back({label, phi * p.n, phi * p.m});
    };
    at("x = 1.05 h", 1.05 * kDepth);
    at("fs = 0 (c = d)", 350.0);
    at("fs = -0.5 fy", 0.003 * 350.0 / (0.003 + 0.5 * ey));
    at("et = 0.005", 0.003 * 350.0 / (0.003 + 0.005));
    return probes;
}
const int kAci = RegisterColumn(
    "aci318-column-interaction", "ACI-318", "Tied square column: interaction diagram",
    "ACI 318-05 cl. 10.2, 10.3.6.2 (0.80 phi Po), 9.3.2.2, 10.3.3 and 10.3.4 (phi by the net tensile strain, "
    "compression controlled to fy / Es), strain compatibility worked by hand",
    ColumnInput{.fc = 32.0f, .actionAxial = 1000.0f, .probes = AciProbes, .size = "N24"},
    "File > New > Column: 400 x 400, 8 N24 D500N (24 mm, 452 mm2 by AS/NZS 4671 Table 7; 3 + 2 + 3) at 50 / 200 / "
    "350, f'c 32, the design point phi N 1000 kN",
    [](const Values& v) {
        const std::vector<Layer> layers = Layers(Get(v, "barArea"));
        const double as = SteelArea(layers), fc = Get(v, "fcPicked"), fy = Get(v, "fy"), es = Get(v, "Es");
        const Block b = AciBlock(v);
        const double po = (0.85 * fc * (kWidth * kDepth - as) + fy * as) / 1000.0;
        const Pair bal = AtNeutralAxis(b, layers, BalancedDepth(b));
        const double c0 = Solve([&](double x) { return AtNeutralAxis(b, layers, x).n; }, 0.0);
        const double phiMo = AciPhi(c0, fy, es) * AtNeutralAxis(b, layers, c0).m;
        const double between =
            DesignMomentAtAxial(b, layers, 1000.0, [&](double c, const Pair&) { return AciPhi(c, fy, es); });
        return std::vector<Reference>{
            {"phi Pn,max = 0.80 phi Po, the top of the curve (kN)", "phiN1", 0.80 * 0.65 * po},
            {"phi Pb at the balanced point (kN)", "phiNb", 0.65 * bal.n},
            {"phi Mb at the balanced point (kNm)", "phiMb", 0.65 * bal.m},
            {"phi Mn in pure bending (kNm)", "phiMo", phiMo},
            {"phi Mn at phi Pn = 1000 kN (kNm)", "phiMat", between},
            {"phi Pn in pure tension, -0.90 fy Ast (kN)", "phiNt", -0.90 * fy * as / 1000.0},
        };
    });

// ---- the AS 3600 editions

// The AS 3600 family's block and factors:
//   AS 3600:2018 cl. 8.1.3: alpha2 = 0.85 - 0.0015 f'c >= 0.67, gamma =
//     0.97 - 0.0025 f'c >= 0.67; cl. 10.6.2.2 Nuo = alpha1 f'c Ac + As fsy,
//     alpha1 = 1 - 0.003 f'c within 0.72 to 0.85; Table 2.2.2 phi 0.65 at
//     and above Nub, phi0 = 1.24 - 13 kuo / 12 within 0.65 to 0.85 in
//     bending, linear in N between.
//   AS 3600-2009 cl. 8.1.3: alpha2 = 1 - 0.003 f'c, gamma = 1.05 - 0.007
//     f'c, both within 0.67 to 0.85; Nuo with alpha1 as 2018; Table 2.2.2
//     phi 0.6, phi0 = 1.19 - 13 kuo / 12 within 0.6 to 0.8.
//   AS 3600-2001 cl. 8.1.2.2: 0.85 f'c over gamma = 0.85 - 0.007 (f'c -
//     28) within 0.65 to 0.85; cl. 10.6.2.2 Nuo = 0.85 f'c Ac + As fsy;
//     Table 2.3 phi 0.6 at and above Nub, 0.8 in bending, linear between.
//   ecu 0.003 (cl. 8.1.2); the balanced point ku = 0.003 / (0.003 + fsy /
//   Es), 0.545 at fsy 500 (cl. 10.6.2.3).
// f'c 40, 8 N20, fsy 500 (AS 3600:2018): alpha2 = 0.79, gamma = 0.87,
//   alpha1 = 0.88 -> 0.85: Nuo = 0.85 x 40 x 157 486.7 + 2513.3 x 500 =
//   5354.5 + 1256.6 = 6611.2 kN, phi Nuo = 4297.3 kN; balanced c = 190.9
//   mm, a = 166.1 mm: Cc = 0.79 x 40 x 400 x 166.1 = 2099.5 kN, the bars
//   at 50 (942.5 mm2, fs 500 less 31.6), 200 (628.3 mm2, eps 0.000143, fs
//   28.6) and 350 (-500): Nub = 2099.5 + 441.7 + 18.0 - 471.2 = 2088.0 kN.
enum class AsEdition { y2001, y2009, y2018 };
Block AsBlock(AsEdition e, double fc, double fy, double es) {
    double alpha2 = 0.85, gamma = 0.85;
    if (e == AsEdition::y2018) {
        alpha2 = std::max(0.67, 0.85 - 0.0015 * fc);
        gamma = std::max(0.67, 0.97 - 0.0025 * fc);
    } else if (e == AsEdition::y2009) {
        alpha2 = std::clamp(1.0 - 0.003 * fc, 0.67, 0.85);
        gamma = std::clamp(1.05 - 0.007 * fc, 0.67, 0.85);
    } else {
        gamma = std::clamp(0.85 - 0.007 * (fc - 28.0), 0.65, 0.85);
    }
    return {alpha2 * fc, gamma, 0.003, fy, es};
}
std::function<std::vector<Reference>(const Values&)> AsReferences(AsEdition e) {
    return [e](const Values& v) {
        const std::vector<Layer> layers = Layers(Get(v, "barArea"));
        const double as = SteelArea(layers), fc = Get(v, "fcPicked"), fy = Get(v, "fy"), es = Get(v, "Es");
        const Block b = AsBlock(e, fc, fy, es);
        const double alpha1 = e == AsEdition::y2001 ? 0.85 : std::clamp(1.0 - 0.003 * fc, 0.72, 0.85);
        const double phiC = e == AsEdition::y2018 ? 0.65 : 0.6, phiT = e == AsEdition::y2018 ? 0.85 : 0.8;
        const double nuo = (alpha1 * fc * (kWidth * kDepth - as) + fy * as) / 1000.0;
        const Pair bal = AtNeutralAxis(b, layers, BalancedDepth(b));
        const double c0 = Solve([&](double x) { return AtNeutralAxis(b, layers, x).n; }, 0.0);
        const double kuo = c0 / 350.0;
        double phi0 = phiT;
        if (e == AsEdition::y2018) phi0 = std::clamp(1.24 - 13.0 * kuo / 12.0, phiC, phiT);
        if (e == AsEdition::y2009) phi0 = std::clamp(1.19 - 13.0 * kuo / 12.0, phiC, phiT);
        auto phi = [&](double, const Pair& p) {
            return p.n >= bal.n ? phiC : phiC + (phi0 - phiC) * (1.0 - p.n / bal.n);
        };
        return std::vector<Reference>{
            {"phi Nuo (kN)", "phiN1", phiC * nuo},
            {"phi Nub (kN)", "phiNb", phiC * bal.n},
            {"phi Mub (kNm)", "phiMb", phiC * bal.m},
            {"phi Muo in pure bending (kNm)", "phiMo", phi0 * AtNeutralAxis(b, layers, c0).m},
            {"phi Mu at phi Nu = 1000 kN (kNm)", "phiMat", DesignMomentAtAxial(b, layers, 1000.0, phi)},
        };
    };
}
// The whole section in compression, the neutral axis 1.1 h deep (the
// block gamma 1.1 h still within the section): phi the compression value,
// the force above Nub.
Probes AsProbes(AsEdition e) {
    return [e](const Values& v) {
        const Block b = AsBlock(e, Get(v, "fcPicked"), Get(v, "fy"), Get(v, "Es"));
        const double phiC = e == AsEdition::y2018 ? 0.65 : 0.6;
        const Pair p = AtNeutralAxis(b, Layers(Get(v, "barArea")), 1.1 * kDepth);
        return std::vector<Probe>{{"x = 1.1 h", phiC * p.n, phiC * p.m}};
    };
}
const std::string kAsInput =
    "File > New > Column: 400 x 400, 8 N20 (3 + 2 + 3) at 50 / 200 / 350, f'c 40, the design point phi N 1000 kN";
const int kAs2018 = RegisterColumn("as2018-column-interaction", "AS3600-2018", "Tied square column: interaction diagram",
                                   "AS 3600:2018 cl. 8.1.3 (alpha2, gamma), 10.6.2.2 (Nuo with alpha1), 10.6.2.3 and "
                                   "Table 2.2.2 (phi), strain compatibility worked by hand",
                                   ColumnInput{.probes = AsProbes(AsEdition::y2018)}, kAsInput,
                                   AsReferences(AsEdition::y2018));
const int kAs2009 = RegisterColumn("as2009-column-interaction", "AS3600-2009", "Tied square column: interaction diagram",
                                   "AS 3600-2009 cl. 8.1.3, 10.6.2.2 (Nuo with alpha1), 10.6.2.3 and Table 2.2.2, "
                                   "strain compatibility worked by hand",
                                   ColumnInput{.probes = AsProbes(AsEdition::y2009)}, kAsInput,
                                   AsReferences(AsEdition::y2009));
const int kAs2001 = RegisterColumn("as2001-column-interaction", "AS3600", "Tied square column: interaction diagram",
                                   "AS 3600-2001 cl. 8.1.2.2, 10.6.2.2, 10.6.2.3 and Table 2.3, strain compatibility "
                                   "worked by hand",
                                   ColumnInput{.probes = AsProbes(AsEdition::y2001)}, kAsInput,
                                   AsReferences(AsEdition::y2001));

// ---- the material-factor codes: Eurocode 2, the BS 8110 family, CSA A23.3

// Each the design strengths of its clauses (phi of the points 1 in the
// shipped files: the materials carry the factors):
//   EN 1992-1-1 cl. 3.1.7 (3): eta fcd over lambda x, lambda 0.8 and eta 1
//     (fck <= 50), fcd = alpha_cc fck / gamma_c (cl. 3.1.6 (1)); ecu3
//     0.0035 (Table 3.1); fyd = fyk / gamma_s (cl. 3.2.7). The squash load
//     with the strain held to ec2 = 0.002 (cl. 6.1 (5)): the bars at min(fyd,
//     0.002 Es).
//   BS 8110-1 cl. 3.4.4.4 (Figure 3.3): 0.67 fcu / gamma_m over 0.9 x,
//     ecu 0.0035, fy / gamma_m; cl. 3.8.3.1 Nuz = 0.45 fcu Ac + fy /
//     gamma_m Asc (0.87 fy at gamma_m 1.15 of Table 2.2 as amended 2005;
//     taken from the clause, not the program). CP 65-1, SABS 0100-1 and the
//     Hong Kong Code 2013 take the same block (fcu <= 45).
//   CSA A23.3-04 cl. 10.1.7: alpha1 phi_c f'c over beta1 c, alpha1 = 0.85 -
//     0.0015 f'c >= 0.67, beta1 = 0.97 - 0.0025 f'c >= 0.67, ecu 0.0035
//     (cl. 10.1.3), phi_s fy (cl. 8.4.3); cl. 10.10.4 Pr,max = 0.80 Pro
//     for a tied column, Pro = alpha1 phi_c f'c (Ag - Ast) + phi_s fy Ast.
enum class MaterialCode { Eurocode2, British, Csa };
Block CsaBlock(const Values& v) {
    const double fc = Get(v, "fcPicked"), gs = Get(v, "gammaS");
    const double alpha1 = std::max(0.67, 0.85 - 0.0015 * fc), beta1 = std::max(0.67, 0.97 - 0.0025 * fc);
    return {alpha1 * fc / Get(v, "gammaC"), beta1, 0.0035, Get(v, "fy") / gs, Get(v, "Es") / gs};
}
std::function<std::vector<Reference>(const Values&)> MaterialReferences(MaterialCode code, double alphaCc) {
    return [code, alphaCc](const Values& v) {
        const std::vector<Layer> layers = Layers(Get(v, "barArea"));
        const double as = SteelArea(layers), ac = kWidth * kDepth - as, fc = Get(v, "fcPicked"), fy = Get(v, "fy"),
                     es = Get(v, "Es"), gc = Get(v, "gammaC"), gs = Get(v, "gammaS"), phi = Get(v, "phiT");
        Block b{};
        double squash = 0.0;
        if (code == MaterialCode::Eurocode2) {
            b = {alphaCc * fc / gc, 0.8, 0.0035, fy / gs, es};
            squash = (b.stress * ac + std::min(b.fyd, 0.002 * es) * as) / 1000.0;
        } else if (code == MaterialCode::British) {
            // Table 2.2 (BS 8110-1 as amended 2005, CP 65-1, SABS 0100-1 Table
            // 3, CP 2013): gamma_m 1.15 of the reinforcement.
            b = {0.67 * fc / gc, 0.9, 0.0035, fy / 1.15, es};
            squash = (b.stress * ac + b.fyd * as) / 1000.0;
        } else {
            b = CsaBlock(v);
            squash = 0.80 * (b.stress * ac + b.fyd * as) / 1000.0;
        }
        const Pair bal = AtNeutralAxis(b, layers, BalancedDepth(b));
        const double c0 = Solve([&](double x) { return AtNeutralAxis(b, layers, x).n; }, 0.0);
        const double between = DesignMomentAtAxial(b, layers, 1000.0, [phi](double, const Pair&) { return phi; });
        const std::string top = code == MaterialCode::Csa ? "Pr,max = 0.80 Pro, the top of the curve (kN)"
                                                          : "the design squash load (kN)";
        return std::vector<Reference>{
            {top, "phiN1", phi * squash},
            {"N at the balanced point (kN)", "phiNb", phi * bal.n},
            {"M at the balanced point (kNm)", "phiMb", phi * bal.m},
            {"M in pure bending (kNm)", "phiMo", phi * AtNeutralAxis(b, layers, c0).m},
            {"M at N = 1000 kN (kNm)", "phiMat", between},
            {"N in pure tension, -fyd As (kN)", "phiNt", -phi * b.fyd * as / 1000.0},
        };
    };
}

// Eurocode 2 wholly in compression (cl. 6.1 (6), Figure 6.1): the planes
// about the pivot C with the far face at eb, the concrete on the
// parabola-rectangle of cl. 3.1.7 (1) at fcd = fck / gamma_c (alpha_cc
// 1.0), the bars elastic-plastic at fyd.
Pair Ec2Pivot(const Values& v, double eb) {
    const double fcd = Get(v, "fcPicked") / Get(v, "gammaC"), fyd = Get(v, "fy") / Get(v, "gammaS");
    return Fibres(ParabolaRectangle(fcd, 0.002), ElasticPlastic(fyd, Get(v, "Es")), Layers(Get(v, "barArea")),
                  AboutPivot(0.002, 0.0035, eb));
}

// The points of each code's curve read beside the control points: the
// whole section in compression and, under CSA A23.3, the six control
// points of the tied diagram with fs = 0 and fs = -0.5 fy (phi_s fy, the
// elastic stress phi_s Es es, cl. 8.4.3 (a)) and three points between.
Probes MaterialProbes(MaterialCode code) {
    return [code](const Values& v) {
        const std::vector<Layer> layers = Layers(Get(v, "barArea"));
        std::vector<Probe> probes;
        if (code == MaterialCode::Eurocode2) {
            for (double eb : {0.0015, 0.001, 0.0005}) {
                const Pair p = Ec2Pivot(v, eb);
                char label[48];
                std::snprintf(label, sizeof label, "x > h, far face at %.4f", eb);
                probes.push_back({label, p.n, p.m});
            }
        } else if (code == MaterialCode::British) {
            const Block b{0.67 * Get(v, "fcPicked") / Get(v, "gammaC"), 0.9, 0.0035, Get(v, "fy") / Get(v, "gammaS"),
                          Get(v, "Es")};
            const Pair p = AtNeutralAxis(b, layers, 1.1 * kDepth);
            probes.push_back({"x = 1.1 h", p.n, p.m});
        } else {
            const Block b = CsaBlock(v);
            auto at = [&](const std::string& label, double c) {
                const Pair p = AtNeutralAxis(b, layers, c);
                probes.push_back({label, p.n, p.m});
            };
            at("fs = 0 (c = d)", 350.0);
            at("fs = -0.5 fy", 0.0035 * 350.0 / (0.0035 + 0.5 * b.fyd / b.es));
            for (double n : {500.0, 2000.0, 3000.0}) {
                const double c = Solve([&](double x) { return AtNeutralAxis(b, layers, x).n; }, n);
                char label[32];
                std::snprintf(label, sizeof label, "N = %.0f kN", n);
                probes.push_back({label, n, AtNeutralAxis(b, layers, c).m});
            }
        }
        return probes;
    };
}
const std::string kMaterialInput =
    "File > New > Column: 400 x 400, 8 bars of 20 mm (3 + 2 + 3) at 50 / 200 / 350, grade 40, the design point "
    "N 1000 kN";
const int kEc2 = RegisterColumn("ec2-column-interaction", "Eurocode 2", "Tied square column: interaction diagram",
                                "EN 1992-1-1 cl. 3.1.6, 3.1.7 (3), 3.2.7, 6.1 (5), strain compatibility worked by hand "
                                "(alpha_cc 1.0, the value cl. 3.1.6 (1)P recommends)",
                                ColumnInput{.probes = MaterialProbes(MaterialCode::Eurocode2),
                                            .bar = "B500B",
                                            .size = "H20"},
                                kMaterialInput + ", B500B H20",
                                MaterialReferences(MaterialCode::Eurocode2, 1.0));
// The section of the Eurocode 2 problem at fck 32 near its squash load:
// NRd,max = fcd Ac + min(fyd, ec2 Es) As = 21.33 x 157 486.7 + 400 x
// 2513.3 = 4365.0 kN (cl. 6.1 (5)); at NEd 4300, 4200, 4000, 3800 and
// 3600 kN the plane about the pivot C (found by bisection on the far
// face's strain, every NEd above the 3434 kN of x = h) gives MRd 18.4,
// 32.3, 60.4, 88.5 and 116.7 kNm.
Probes Ec2SquashProbes() {
    return [](const Values& v) {
        std::vector<Probe> probes;
        for (double nEd : {4300.0, 4200.0, 4000.0, 3800.0, 3600.0}) {
            double lo = 0.0, hi = 0.002;  // N rises with eb
            for (int i = 0; i < 200; ++i) {
                const double mid = 0.5 * (lo + hi);
                if (Ec2Pivot(v, mid).n > nEd) hi = mid;
                else lo = mid;
            }
            char label[32];
            std::snprintf(label, sizeof label, "NEd = %.0f kN", nEd);
            probes.push_back({label, nEd, Ec2Pivot(v, 0.5 * (lo + hi)).m});
        }
        return probes;
    };
}
const int kEc2Squash = RegisterColumn(
    "ec2-column-wholly-compressed", "Eurocode 2", "Tied square column wholly in compression",
    "EN 1992-1-1 cl. 3.1.7 (1) (the parabola-rectangle), 6.1 (5) and (6) with Figure 6.1 (the pivot C at 3/7 h), "
    "the planes integrated fibre by fibre",
    ColumnInput{.fc = 32.0f, .actionAxial = 4000.0f, .probes = Ec2SquashProbes()},
    "File > New > Column: 400 x 400, 8 bars of 20 mm (3 + 2 + 3) at 50 / 200 / 350, C32, the design point N 4000 "
    "kN",
    [](const Values& v) {
        const double as = SteelArea(Layers(Get(v, "barArea"))), fcd = Get(v, "fcPicked") / Get(v, "gammaC");
        const double fyd = Get(v, "fy") / Get(v, "gammaS");
        const double squash = (fcd * (kWidth * kDepth - as) + std::min(fyd, 0.002 * Get(v, "Es")) * as) / 1000.0;
        return std::vector<Reference>{{"NRd,max (kN)", "phiN1", squash}};
    });
// The same section at C70/85, a grade the file does not ship, typed into
// the concrete table. EN 1992-1-1:2004 Table 3.1 above C50/60: ec2 = 2.0 +
// 0.085 (70 - 50)^0.53 = 2.0 + 0.085 x 4.888 = 2.4155 per mille, ecu2 =
// 2.6 + 35 [(90 - 70) / 100]^4 = 2.6 + 35 x 0.0016 = 2.656 per mille, n =
// 1.4 + 23.4 x 0.0016 = 1.4374; the pivot C at (1 - ec2 / ecu2) h =
// 0.0905 h. NRd,max = fcd Ac + min(fyd, ec2 Es) As (cl. 6.1 (5)); the
// planes about the pivot with the far face at 3/4, 1/2 and 1/4 of ec2,
// the concrete on eq. (3.17) fibre by fibre.
struct HighStrength {
    double ec2, ecu2, n;
};
HighStrength Table31(double fck) {
    return {(2.0 + 0.085 * std::pow(fck - 50.0, 0.53)) / 1000.0,
            (2.6 + 35.0 * std::pow((90.0 - fck) / 100.0, 4.0)) / 1000.0,
            1.4 + 23.4 * std::pow((90.0 - fck) / 100.0, 4.0)};
}
Pair Ec2HighPivot(const Values& v, double eb) {
    const HighStrength t = Table31(Get(v, "fcPicked"));
    const double fcd = Get(v, "fcPicked") / Get(v, "gammaC"), fyd = Get(v, "fy") / Get(v, "gammaS");
    return Fibres(ParabolaRectangle(fcd, t.ec2, t.n), ElasticPlastic(fyd, Get(v, "Es")), Layers(Get(v, "barArea")),
                  AboutPivot(t.ec2, t.ecu2, eb));
}
const int kEc2High = RegisterColumn(
    "ec2-c70-column-wholly-compressed", "Eurocode 2", "Tied square column of C70/85 wholly in compression",
    "EN 1992-1-1 cl. 3.1.7 (1) with Table 3.1 above C50/60 (ec2, ecu2 and n of fck 70), 6.1 (5) and (6) with "
    "Figure 6.1, the planes integrated fibre by fibre",
    ColumnInput{.fc = 70.0f,
                .actionAxial = 6000.0f,
                .probes =
                    [](const Values& v) {
                        std::vector<Probe> probes;
                        for (double share : {0.75, 0.5, 0.25}) {
                            const Pair p = Ec2HighPivot(v, share * Table31(Get(v, "fcPicked")).ec2);
                            char label[48];
                            std::snprintf(label, sizeof label, "x > h, far face at %.2f ec2", share);
                            probes.push_back({label, p.n, p.m});
                        }
                        return probes;
                    }},
    "File > New > Column: 400 x 400, 8 bars of 20 mm (3 + 2 + 3) at 50 / 200 / 350, a grade of fck 70 typed into "
    "the concrete table, the design point N 6000 kN",
    [](const Values& v) {
        const double as = SteelArea(Layers(Get(v, "barArea"))), fcd = Get(v, "fcPicked") / Get(v, "gammaC");
        const double fyd = Get(v, "fy") / Get(v, "gammaS");
        const double ec2 = Table31(Get(v, "fcPicked")).ec2;
        const double squash = (fcd * (kWidth * kDepth - as) + std::min(fyd, ec2 * Get(v, "Es")) * as) / 1000.0;
        return std::vector<Reference>{{"NRd,max (kN)", "phiN1", squash}};
    });
const int kBs = RegisterColumn("bs8110-column-interaction", "BS 8110", "Tied square column: interaction diagram",
                               "BS 8110-1:1997 cl. 3.4.4.4, 3.8.3.1, strain compatibility worked by hand",
                               ColumnInput{.probes = MaterialProbes(MaterialCode::British),
                                           .bar = "B500B",
                                           .size = "H20"},
                                 kMaterialInput + ", B500B H20",
                               MaterialReferences(MaterialCode::British, 0.0));
const int kCp65 = RegisterColumn("cp65-column-interaction", "CP 65", "Tied square column: interaction diagram",
                                 "CP 65-1:1999 cl. 3.4.4.4 (as BS 8110-1), strain compatibility worked by hand",
                                 ColumnInput{.probes = MaterialProbes(MaterialCode::British),
                                             .bar = "B500B",
                                             .size = "H20"},
                                 kMaterialInput + ", B500B H20",
                               MaterialReferences(MaterialCode::British, 0.0));
const int kCp2013 = RegisterColumn("hk2013-column-interaction", "CP 2013", "Tied square column: interaction diagram",
                                   "Code of Practice for Structural Use of Concrete 2013 cl. 6.1.2.4 (0.67 fcu / "
                                   "gamma_m over 0.9 x, fcu <= 45), strain compatibility worked by hand",
                                   ColumnInput{.probes = MaterialProbes(MaterialCode::British),
                                               .bar = "B500B",
                                               .size = "H20"},
                                 kMaterialInput + ", B500B H20",
                               MaterialReferences(MaterialCode::British, 0.0));
const int kSabs = RegisterColumn("sabs0100-column-interaction", "SABS-0100", "Tied square column: interaction diagram",
                                 "SABS 0100-1:1992 cl. 4.3.3 (as BS 8110-1), strain compatibility worked by hand",
                                 ColumnInput{.probes = MaterialProbes(MaterialCode::British),
                                             .bar = "Y450",
                                             .size = "Y20"},
                                 kMaterialInput + ", Y450 Y20",
                               MaterialReferences(MaterialCode::British, 0.0));
const int kCsa = RegisterColumn("csa-column-interaction", "CSA A23.3", "Tied square column: interaction diagram",
                                "CSA A23.3-04 cl. 8.4, 10.1.7, 10.10.4 (Pr,max 0.80 Pro), strain compatibility worked "
                                "by hand",
                                ColumnInput{.probes = MaterialProbes(MaterialCode::Csa),
                                            .bar = "400W",
                                            .size = "25M"},
                                "File > New > Column: 400 x 400, 8 x 25M 400W (25.2 mm, 3 + 2 + 3) at 50 / 200 / 350, "
                                "grade 40, the design point N 1000 kN",
                                MaterialReferences(MaterialCode::Csa, 0.0));

// ---- IS 456: the parabola and plateau of cl. 38.1

// IS 456:2000 cl. 38.1: the concrete at 0.67 fck / gamma_m (0.446 fck at
// gamma_m 1.5) on a parabola to the strain 0.002 and a plateau to 0.0035
// (Figure 21), integrated fibre by fibre (0.36 fck b xu at 0.416 xu for a
// rectangle, Annex G); the bars of the HYSD grades (fy 415 and 500) on the
// design curve of Figure 23A, fyd = fy / 1.15; cl. 39.1 (b): a section
// wholly in compression turns about 0.002 at 3/7 D; cl. 39.6 Puz = 0.45
// fck Ac + 0.75 fy Asc; cl. 39.7.1.1 Pb at 0.0035 in the concrete and
// 0.002 in the outermost tension steel.
Law IsConcrete(const Values& v) { return ParabolaRectangle(0.67 * Get(v, "fcPicked") / Get(v, "gammaC"), 0.002); }
Law IsSteel(const Values& v) {
    const double fy = Get(v, "fy"), fyd = fy / Get(v, "gammaS"), es = Get(v, "Es");
    return fy >= 415.0 ? Figure23A(fyd, es) : ElasticPlastic(fyd, es);
}
Pair IsAtNeutralAxis(const Values& v, double c) {
    return Fibres(IsConcrete(v), IsSteel(v), Layers(Get(v, "barArea")), AtFace(0.0035, c));
}
double IsBalancedDepth() { return 0.0035 * 350.0 / (0.0035 + 0.002); }
Probes IsProbes() {
    return [](const Values& v) {
        std::vector<Probe> probes;
        const double phi = Get(v, "phiT");
        for (double eb : {0.0008, 0.0003}) {
            const Pair p = Fibres(IsConcrete(v), IsSteel(v), Layers(Get(v, "barArea")), AboutPivot(0.002, 0.0035, eb));
            char label[48];
            std::snprintf(label, sizeof label, "x > D, far face at %.4f", eb);
            probes.push_back({label, phi * p.n, phi * p.m});
        }
        return probes;
    };
}
const int kIs = RegisterColumn(
    "is456-column-interaction", "IS 456-1343", "Tied square column: interaction diagram",
    "IS 456:2000 cl. 38.1 (Figures 21 and 23A), 39.1 (b), 39.6 (Puz), 39.7.1.1 (Pb), strain compatibility with "
    "the parabola and plateau integrated fibre by fibre",
    ColumnInput{.probes = IsProbes(), .bar = "Fe 500", .size = "20"}, kMaterialInput + ", Fe 500 size 20",
    [](const Values& v) {
        const std::vector<Layer> layers = Layers(Get(v, "barArea"));
        const double as = SteelArea(layers), fck = Get(v, "fcPicked"), fy = Get(v, "fy");
        const double phi = Get(v, "phiT");
        auto at = [&](double c) { return IsAtNeutralAxis(v, c); };
        const double puz = (0.45 * fck * (kWidth * kDepth - as) + 0.75 * fy * as) / 1000.0;
        const Pair bal = at(IsBalancedDepth());
        const double c0 = Solve([&](double x) { return at(x).n; }, 0.0);
        const double c1 = Solve([&](double x) { return phi * at(x).n; }, 1000.0);
        return std::vector<Reference>{
            {"Puz = 0.45 fck Ac + 0.75 fy Asc (kN)", "phiN1", phi * puz},
            {"Pb at 0.0035 and 0.002 in the tension steel (kN)", "phiNb", phi * bal.n},
            {"Mb there (kNm)", "phiMb", phi * bal.m},
            {"M in pure bending (kNm)", "phiMo", phi * at(c0).m},
            {"M at N = 1000 kN (kNm)", "phiMat", phi * at(c1).m},
        };
    });

// ---------------------------------------------------------------- slender columns

// The slender column of every code: the section above, f'c 40, braced, k
// 1, M2 100 kNm, N* 2000 kN, beta_d 0.5, M1 50 kNm in single curvature
// (entered -50 for the AS 3600 family, whose M1/M2 is negative in single
// curvature). Ig = 400^4 / 12 = 2.1333e9 mm4, Ise = 6 x 314.16 x 150^2 =
// 42.41e6 mm4 about the centroid, r = 115.47 mm.
int RegisterSlender(const std::string& id, const std::string& code, const std::string& source, const ColumnInput& in,
                    std::function<std::vector<Reference>(const Values&)> references) {
    const std::string input = "File > New > Column: 400 x 400, 8 bars of 20 mm (" + in.bar + " " + in.size +
                              "), grade 40; Slenderness: Lu " +
                              std::to_string(static_cast<int>(in.length)) + ", braced, k 1, M1 " +
                              std::to_string(static_cast<int>(in.m1)) + ", M2 " +
                              std::to_string(static_cast<int>(in.m2)) + " kNm, N* " +
                              std::to_string(static_cast<int>(in.slenderAxial)) + " kN, beta_d 0.5";
    return RegisterColumn(id, code, "Slender braced column: magnified moment", source, in, input,
                          [references](const Values& v) {
                              std::vector<Reference> r = {{"slender (1) by the code's limit", "state", 1.0}};
                              for (const Reference& x : references(v)) r.push_back(x);
                              return r;
                          });
}

// ACI 318-05, Lu 6000: k lu / r = 6000 / 115.47 = 52.0 > 34 - 12 x 0.5 =
// 28 (cl. 10.12.2): slender. Ec = 4700 sqrt f'c = 29 725 MPa (cl. 8.5.1,
// normal weight; set so in the materials, as a user types it); EI = 0.4
// Ec Ig / (1 + beta_d) = 0.4 x 29 725 x 2.1333e9 / 1.5 = 1.6910e13 N mm2
// (eq. 10-12; eq. 10-11 (0.2 Ec Ig + Es Ise) / 1.5 = 1.4110e13 is
// smaller, and either may be used); Pc = pi^2 EI / (k lu)^2 = 4636.1 kN;
// Cm = 0.6 + 0.4 x 0.5 = 0.8 (eq. 10-14); dns = Cm / (1 - Pu / 0.75 Pc) =
// 0.8 / (1 - 2000 / 3477.1) = 1.8832 (eq. 10-9); M2,min = Pu (15 + 0.03 h)
// = 54 kNm does not govern (eq. 10-15): Mc = 188.3 kNm.
double AciModulus(double fc) { return 4700.0 * std::sqrt(fc); }
const int kAciSlender = RegisterSlender(
    "aci318-slender-column", "ACI-318",
    "ACI 318-05 cl. 8.5.1 (Ec = 4700 sqrt f'c), 10.12.2 and 10.12.3, eq. (10-9) to (10-15), worked by hand",
    ColumnInput{.length = 6000.0f, .modulus = AciModulus}, [](const Values& v) {
        const double ec = AciModulus(Get(v, "fcPicked")), es = Get(v, "Es"), ig = std::pow(400.0, 4) / 12.0;
        const double ise = 6.0 * Get(v, "barArea") * 150.0 * 150.0;
        const double ei = std::max(0.4 * ec * ig, 0.2 * ec * ig + es * ise) / 1.5;
        const double pc = kPi * kPi * ei / (6000.0 * 6000.0) / 1000.0;
        const double delta = std::max(1.0, 0.8 / (1.0 - 2000.0 / (0.75 * pc)));
        return std::vector<Reference>{{"Pc (kN)", "buckling", pc},
                                      {"Mc = dns M2 (kNm)", "magnified", delta * 100.0}};
    });

// ACI 318-05 sets no limit on Mc / M2 for a braced column (the 1.4 of cl.
// 10.10.2.1 came with ACI 318-08): a column magnified by more than 1.4
// within its strength is OK. Lu 6500, M1 30, M2 90 kNm in single
// curvature, Pu 1500 kN: k lu / r = 56.3 > 34 - 12 x 30 / 90 = 30 (cl.
// 10.12.2); Ec = 4700 sqrt 40 = 29 725 MPa, EI = 1.6910e13 N mm2 (eq.
// 10-12), Pc = pi^2 EI / 6500^2 = 3950.3 kN, Cm = 0.6 + 0.4 / 3 = 0.7333,
// dns = 0.7333 / (1 - 1500 / 2962.7) = 1.4853, Mc = 133.7 kNm = 1.49 M2,
// below phi Mn at 1500 kN (some 245 kNm).
const int kAciVerdict = RegisterSlender(
    "aci318-slender-column-verdict", "ACI-318",
    "ACI 318-05 cl. 10.12.3 (no limit on Mc / M2), eq. (10-9) to (10-14), worked by hand",
    ColumnInput{.length = 6500.0f, .m1 = 30.0f, .m2 = 90.0f, .slenderAxial = 1500.0f, .modulus = AciModulus},
    [](const Values& v) {
        const double ec = AciModulus(Get(v, "fcPicked")), es = Get(v, "Es"), ig = std::pow(400.0, 4) / 12.0;
        const double ise = 6.0 * Get(v, "barArea") * 150.0 * 150.0;
        const double ei = std::max(0.4 * ec * ig, 0.2 * ec * ig + es * ise) / 1.5;
        const double pc = kPi * kPi * ei / (6500.0 * 6500.0) / 1000.0;
        const double delta = std::max(1.0, (0.6 + 0.4 * 30.0 / 90.0) / (1.0 - 1500.0 / (0.75 * pc)));
        return std::vector<Reference>{{"Pc (kN)", "buckling", pc},
                                      {"Mc = dns M2 (kNm)", "magnified", delta * 90.0},
                                      {"the report's verdict OK (1)", "ok", 1.0}};
    });

// CSA A23.3-04, Lu 6000: 52.0 > (25 - 10 x 0.5) / sqrt(2e6 / (40 x
// 160 000)) = 35.8 (cl. 10.15.2): slender. Ec = 4500 sqrt f'c = 28 460
// MPa (cl. 8.6.2.3, set so in the materials); EI as ACI (cl. 10.15.3.1, eq. 10-18 and 10-19), Pc, Cm =
// 0.6 + 0.4 M1/M2 (cl. 10.15.3.2), db = Cm / (1 - Pf / (phi_m Pc)), phi_m
// 0.75 (eq. 10-17), M2 >= Pf (15 + 0.03 h): Pc = 4438.8 kN, the report's
// "Buckling Load".
double CsaModulus(double fc) { return 4500.0 * std::sqrt(fc); }
const int kCsaSlender = RegisterSlender(
    "csa-slender-column", "CSA A23.3",
    "CSA A23.3-04 cl. 8.6.2.3 (Ec = 4500 sqrt f'c), 10.15.2 and 10.15.3, worked by hand",
    ColumnInput{.length = 6000.0f, .modulus = CsaModulus}, [](const Values& v) {
        const double ec = CsaModulus(Get(v, "fcPicked")), es = Get(v, "Es"), ig = std::pow(400.0, 4) / 12.0;
        const double ise = 6.0 * Get(v, "barArea") * 150.0 * 150.0;
        const double ei = std::max(0.4 * ec * ig, 0.2 * ec * ig + es * ise) / 1.5;
        const double pc = kPi * kPi * ei / (6000.0 * 6000.0) / 1000.0;
        const double delta = std::max(1.0, 0.8 / (1.0 - 2000.0 / (0.75 * pc)));
        return std::vector<Reference>{{"Pc, the report's Buckling Load (kN)", "buckling", pc},
                                      {"Mc = db M2 (kNm)", "magnified", delta * 100.0}};
    });

// The AS 3600 family, Lu 5000, M1 -50 (single curvature, M1/M2 = -0.5):
// Le / r = 43.3 > 25 = max(25, (38 - f'c / 15)(1 - 0.5) alpha_c) (cl.
// 10.3.1: 17.7 alpha_c < 25): slender. cl. 10.4.4: Nc = (pi^2 / Le^2) 182
// do (phi Mub) / (1 + beta_d), do = 350 mm, phi Mub the design moment of
// the balanced point by strain compatibility (cl. 10.6.2.3); cl. 10.4.2:
// km = 0.6 - 0.4 M1/M2 = 0.8, db = km / (1 - N* / Nc) >= 1; M* = db M2.
// AS 3600:2018, phi Mub = 243.3 kNm (0.65 x 374.3): Nc = 9.8696 / 25e6 x 182 x 350 x 243.3e6 /
// 1.5 = 4079 kN, db = 0.8 / (1 - 2000 / 4079) = 1.569, M* = 156.9 kNm.
std::function<std::vector<Reference>(const Values&)> AsSlender(AsEdition e) {
    return [e](const Values& v) {
        // phi Mub by cl. 10.6.2.3: ku = 0.003 / (0.003 + fsy / Es) at do,
        // phi the compression value.
        const Block b = AsBlock(e, Get(v, "fcPicked"), Get(v, "fy"), Get(v, "Es"));
        const double phiC = e == AsEdition::y2018 ? 0.65 : 0.6;
        const double phiMub = phiC * AtNeutralAxis(b, Layers(Get(v, "barArea")), BalancedDepth(b)).m * 1.0e6;
        const double nc = kPi * kPi / (5000.0 * 5000.0) * 182.0 * 350.0 * phiMub / 1.5 / 1000.0;
        const double delta = std::max(1.0, 0.8 / (1.0 - 2000.0 / nc));
        return std::vector<Reference>{{"Nc (kN)", "buckling", nc}, {"M* = db M2 (kNm)", "magnified", delta * 100.0}};
    };
}
const ColumnInput kAsSlenderInput{.length = 5000.0f, .m1 = -50.0f};
const int kAs2018Slender = RegisterSlender("as2018-slender-column", "AS3600-2018",
                                           "AS 3600:2018 cl. 10.3.1, 10.4.2 and 10.4.4, worked by hand",
                                           kAsSlenderInput, AsSlender(AsEdition::y2018));
const int kAs2009Slender = RegisterSlender("as2009-slender-column", "AS3600-2009",
                                           "AS 3600-2009 cl. 10.3.1, 10.4.2 and 10.4.4, worked by hand",
                                           kAsSlenderInput, AsSlender(AsEdition::y2009));
const int kAs2001Slender = RegisterSlender("as2001-slender-column", "AS3600",
                                           "AS 3600-2001 cl. 10.3.1, 10.4.2 and 10.4.4, worked by hand",
                                           kAsSlenderInput, AsSlender(AsEdition::y2001));

// Eurocode 2, Lu 6000 (l0 = 6000, lambda 52.0 > lambda_lim = 20 A B C /
// sqrt(n) with A 0.7, cl. 5.8.3.1): the nominal curvature of cl. 5.8.8:
// omega = As fyd / (Ac fcd), n = NEd / (Ac fcd) (fcd = fck / gamma_c, cl.
// 5.8.8.3 (3)); Kr = (1 + omega - n) / (1 + omega - 0.4) <= 1; Kphi 1
// (phi_ef 0); d = h / 2 + is = 200 + sqrt(Ise / As) = 329.9 mm (cl. 5.8.8.3
// (2)); 1/r = Kr eyd / (0.45 d); e2 = (1/r) l0^2 / 10 (cl. 5.8.8.2 (4)); M0e
// = max(0.6 M02 + 0.4 M01, 0.4 M02) + NEd l0 / 400 = 80 + 30 = 110 kNm
// (cl. 5.8.8.2 (2), 5.2 (7)), at least NEd max(h / 30, 20 mm) = 40 kNm (cl.
// 6.1 (4)); MEd = M0e + NEd e2. At gamma_c 1.5, gamma_s 1.15, fyk 500:
// fcd 26.67, fyd 434.8, omega 0.2561, n 0.4688, Kr 0.9197, 1/r = 1.3467e-5
// /mm, e2 = 48.48 mm, MEd = 110 + 96.96 = 207.0 kNm.
const int kEc2Slender = RegisterSlender(
    "ec2-slender-column", "Eurocode 2", "EN 1992-1-1 cl. 5.8.3.1, 5.8.8.2, 5.8.8.3, 5.2 (7) and 6.1 (4), worked by hand",
    ColumnInput{.length = 6000.0f, .bar = "B500B", .size = "H20"}, [](const Values& v) {
        const double as = 8.0 * Get(v, "barArea"), ac = 160000.0, ise = 6.0 * Get(v, "barArea") * 150.0 * 150.0;
        const double fcd = Get(v, "fcPicked") / Get(v, "gammaC"), fyd = Get(v, "fy") / Get(v, "gammaS");
        const double eyd = fyd / Get(v, "Es"), omega = as * fyd / (ac * fcd), n = 2000.0e3 / (ac * fcd);
        const double kr = std::min(1.0, (1.0 + omega - n) / (1.0 + omega - 0.4));
        const double d = 200.0 + std::sqrt(ise / as);
        const double e2 = kr * eyd / (0.45 * d) * 6000.0 * 6000.0 / 10.0;
        const double m0e = std::max(std::max(0.6 * 100.0 + 0.4 * 50.0, 0.4 * 100.0) + 2000.0 * 6000.0 / 400.0 / 1000.0,
                                    2000.0 * 20.0 / 1000.0);
        return std::vector<Reference>{{"e2 (mm)", "es", e2}, {"MEd = M0e + NEd e2 (kNm)", "magnified", m0e + 2.0 * e2}};
    });

// The BS 8110 family, Lu 8000 (le / h = 20 > 15, cl. 3.8.1.3): slender.
// cl. 3.8.3.1: beta_a = (le / b')^2 / 2000 = 0.2; Nuz = 0.67 / gamma_m fcu
// Ac + fy / gamma_m Asc; Nbal = 0.25 fcu b d = 1400 kN; K = (Nuz - N) /
// (Nuz - Nbal) <= 1; au = beta_a K h; Madd = N au. cl. 3.8.3.2: Mt =
// max(M2, Mi + Madd, M1 + Madd / 2, emin N), Mi = 0.4 M1 + 0.6 M2 = 80
// kNm. At fcu 40, fy 500, gamma_m 1.5 and 1.15 (Table 2.2 as amended
// 2005): Nuz = 0.4467 x 40 x 157487 + 434.78 x 2513.3 = 3906.5 kN, K =
// (3906.5 - 2000) / (3906.5 - 1400) = 0.7606, au = 60.85 mm, Madd = 121.7
// kNm, Mt = 201.7 kNm (at the 1997 text's 1.05: Nuz 4010.6, Mt 203.2).
std::function<std::vector<Reference>(const Values&)> BritishSlender() {
    return [](const Values& v) {
        const double as = 8.0 * Get(v, "barArea"), ac = 160000.0 - as, fc = Get(v, "fcPicked");
        const double nuz = (0.67 / Get(v, "gammaC") * fc * ac + Get(v, "fy") / 1.15 * as) / 1000.0;
        const double nbal = 0.25 * fc * 400.0 * 350.0 / 1000.0;
        const double k = std::clamp((nuz - 2000.0) / (nuz - nbal), 0.0, 1.0);
        const double au = 0.2 * k * 400.0, madd = 2000.0 * au / 1000.0;
        // cl. 3.8.2.4: emin = 0.05 h = 20 mm, at most 20 mm: 40 kNm.
        const double minimum = std::min(0.05 * 400.0, 20.0) * 2000.0 / 1000.0;
        const double mt = std::max({100.0, 80.0 + madd, 50.0 + madd / 2.0, minimum});
        return std::vector<Reference>{{"au = beta_a K h (mm)", "es", au},
                                      {"N emin, emin = 0.05 h <= 20 mm (kNm)", "minimum", minimum},
                                      {"Mt (kNm)", "magnified", mt}};
    };
}
const ColumnInput kBritishSlenderInput{.length = 8000.0f, .bar = "B500B", .size = "H20"};
const int kBsSlender = RegisterSlender("bs8110-slender-column", "BS 8110",
                                       "BS 8110-1:1997 cl. 3.8.1.3, 3.8.3.1 and 3.8.3.2, worked by hand",
                                       kBritishSlenderInput, BritishSlender());
const int kCp65Slender = RegisterSlender("cp65-slender-column", "CP 65",
                                         "CP 65-1:1999 cl. 3.8.1.3, 3.8.3.1 and 3.8.3.2 (as BS 8110-1), worked by hand",
                                         kBritishSlenderInput, BritishSlender());
const int kCp2013Slender =
    RegisterSlender("hk2013-slender-column", "CP 2013",
                    "Code of Practice for Structural Use of Concrete 2013 cl. 6.2.1.3 (as BS 8110-1), worked by hand",
                    kBritishSlenderInput, BritishSlender());

// IS 456, Lu 8000 (lex / D = 20 > 12, cl. 25.1.2): slender. cl. 39.7.1:
// Max = Pu (D / 2000)(lex / D)^2 = 2000 x 0.4 x 400 / 2000 / 1000 x ... =
// 160 kNm before k; cl. 39.7.1.1: k = (Puz - Pu) / (Puz - Pb) <= 1, Puz =
// 0.45 fck Ac + 0.75 fy Asc (cl. 39.6), Pb the load at 0.0035 in the
// concrete and 0.002 in the outermost tension steel (cl. 39.7.1.1, by the
// fibres above); the design moment 0.4 M1 + 0.6 M2 (>= 0.4 M2) + k Max, at
// least Pu emin (cl. 25.4).
const int kIsSlender = RegisterSlender(
    "is456-slender-column", "IS 456-1343", "IS 456:2000 cl. 25.1.2, 39.6, 39.7.1 and 39.7.1.1, worked by hand",
    ColumnInput{.length = 8000.0f, .bar = "Fe 500", .size = "20"}, [](const Values& v) {
        const double as = 8.0 * Get(v, "barArea"), ac = 160000.0 - as;
        const double puz = (0.45 * Get(v, "fcPicked") * ac + 0.75 * Get(v, "fy") * as) / 1000.0;
        const double pb = Get(v, "phiT") * IsAtNeutralAxis(v, IsBalancedDepth()).n;
        const double k = std::clamp((puz - 2000.0) / (puz - pb), 0.0, 1.0);
        const double au = 0.2 * k * 400.0, madd = 2000.0 * au / 1000.0;
        // cl. 25.4: emin = l / 500 + D / 30 = 16 + 13.3 = 29.3 mm (at least
        // 20): 58.7 kNm.
        const double minimum = std::max(8000.0 / 500.0 + 400.0 / 30.0, 20.0) * 2000.0 / 1000.0;
        const double mt = std::max({100.0, 80.0 + madd, 50.0 + madd / 2.0, minimum});
        return std::vector<Reference>{{"Pb of cl. 39.7.1.1 (kN)", "slenderPhiNb", pb},
                                      {"k lex^2 / (2000 D) (mm)", "es", au},
                                      {"Pu emin, emin = l / 500 + D / 30 >= 20 mm (kNm)", "minimum", minimum},
                                      {"Mu (kNm)", "magnified", mt}};
    });

}  // namespace column_problems
