// Columns reinforced with the bar of the code's own materials file: File >
// New > Column with the shipped files of the code, the grade and the bar
// picked by their names in that file, the bars drawn as the user places
// them (type and size of the bar data), the interaction diagram
// ("Defined") calculated as Report > Calculate does and read from the
// report's table. Each bar designs with its own type's yield: the
// references start from the yield the bar's standard gives its grade (the
// name the user picked), never from a value the program holds, and work
// the rest by the code's clauses.
//
// Every section: square, 8 bars (3 + 2 + 3) with their centres `inset` in
// from the faces, the moments about mid-depth (the section is symmetric).
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefReinBar.h"
#include "tests/verification/ColumnLaws.h"
#include "tests/verification/ColumnRun.h"
#include "tests/verification/Verification.h"
#include "tests/xsection/ColumnFixture.h"
#include "xsection/documents/ColumnDataSets.h"
#include "xsection/documents/ColumnDoc.h"
#include "xsection/geometry/Reinforcement.h"
#include "xsection/geometry/Shapes.h"
#include "xsection/items/XSectionItems.h"

namespace column_bar_type_problems {

using columnrun::Cell;
using verification::Row;
using verification::Values;

constexpr int kDefinedReport = 33609;

// What the user picks and draws.
struct Column {
    std::string grade;  // the concrete grade's name in the materials ("35 MPa"); empty: the file's default
    std::string bar;    // the bar type's designation ("A615 Grade 60")
    std::string size;   // the size's name ("#9")
    double side;        // mm
    double inset;       // bar centre to face, mm
    double diameter;    // of the drawn bar, mm
    double area;        // of the bar, the nominal area its standard gives the size, mm2
};

// File > New > Column, the grade and bar picked by name, the section
// drawn, "Defined" calculated: the top of the design curve (phiN1), its
// pure-moment point (phiMo) and its last point, all the steel in tension
// (phiNt); "found" 1 when the names were in the file.
Values RunColumn(const Column& in) {
    Values v;
    CColumnDoc* doc = columnrun::NewColumn();
    if (!doc) return v;
    CColumnDataSets* sets = doc->GetColumnDataSets();
    auto* concrete = dynamic_cast<InConcreteDataSet*>(sets->GetItem(26, 0));
    auto* bars = dynamic_cast<DefReinBar*>(sets->GetItem(27, 0));
    if (!concrete || !bars) return v;
    if (!in.grade.empty()) {
        int grade = -1;
        const ConcretePropertySet& grades = concrete->GetCodeRecord();
        for (int g = 0; g < grades.GetGradeCount(); ++g)
            if (grades.description.Get(g).c_str() == in.grade) grade = g;
        if (grade < 0) return v;
        sets->GetColumnGeneral()->concreteStrength = grade;
    }
    int type = -1, size = -1;
    if (!columnrun::BarOfNames(*bars, in.bar, in.size, &type, &size)) return v;
    v["found"] = 1.0;

    columnfixture::DrawSquareColumn(doc->GetShapeList(), static_cast<float>(in.diameter / 2.0),
                                    static_cast<float>(in.inset), type, size, static_cast<float>(in.side));
    columnrun::SetDesignPoint(*doc, 0.0f, 100.0f, 1000.0f);

    if (!columnrun::Calculate(*doc, kDefinedReport)) return v;
    const std::vector<flexreport::Table> tables = doc->BuildTextTables(kDefinedReport, 0);
    if (tables.empty()) return v;
    const flexreport::Table& curve = tables[0];
    v["phiN1"] = Cell(curve, 2, 2);
    for (int r = 2; r < curve.rowCount; ++r)
        if (curve.cells[static_cast<size_t>(r * curve.columnCount + 11)].text.rfind("Pure Moment", 0) == 0)
            v["phiMo"] = Cell(curve, r, 1);
    v["phiNt"] = Cell(curve, curve.rowCount - 1, 2);
    return v;
}

// ---------------------------------------------------------------- the standard's section

// A rectangular stress block and the steel, design values: the block's
// stress (MPa) over depthFactor x c, the face's ultimate strain, the bars'
// design yield and their modulus (the elastic stress factor x Es x strain).
struct Block {
    double stress, depthFactor, ecu, fyd, es;
};

// The bars of a square column: depth from the compression face, area.
struct Layer {
    double depth, area;
};
std::vector<Layer> Layers(const Column& c) {
    const double a = c.area;
    return {{c.inset, 3.0 * a}, {c.side / 2.0, 2.0 * a}, {c.side - c.inset, 3.0 * a}};
}
double SteelArea(const Column& c) { return 8.0 * c.area; }

// The axial force (kN) and moment about mid-depth (kNm) of the plane with
// the neutral axis c below the compression face; the bars in the block
// displace its concrete.
struct Pair {
    double n, m;
};
Pair AtNeutralAxis(const Block& b, const Column& col, double c) {
    const double a = std::min(b.depthFactor * c, col.side);
    const double cc = b.stress * col.side * a;
    double n = cc, m = cc * (col.side / 2.0 - a / 2.0);
    for (const Layer& l : Layers(col)) {
        double fs = std::clamp(b.ecu * (c - l.depth) / c * b.es, -b.fyd, b.fyd);
        if (l.depth < a) fs -= b.stress;
        n += fs * l.area;
        m += fs * l.area * (col.side / 2.0 - l.depth);
    }
    return {n / 1000.0, m / 1.0e6};
}

// The neutral axis depth of no axial force, by bisection (N rises with c).
double PureBendingDepth(const Block& b, const Column& col) {
    return columnlaws::Bisect([&](double c) { return AtNeutralAxis(b, col, c).n; }, 0.0, 1.0, col.side);
}

int RegisterProblem(const std::string& id, const std::string& code, const std::string& title,
                    const std::string& source, const std::string& input, const Column& column,
                    std::function<std::vector<Row>(const Values&)> rows) {
    return verification::Register({
        .id = id,
        .code = code,
        .title = title,
        .source = source,
        .input = input,
        .run = [column] { return RunColumn(column); },
        .rows =
            [rows](const Values& v) {
                if (!v.count("found") || !v.count("phiN1")) {
                    // The run gave nothing: one row that says so.
                    return std::vector<Row>{
                        {.check = "Column", .quantity = "the column's diagram", .key = "phiN1", .reference = 1.0}};
                }
                return rows(v);
            },
    });
}

// ---- ACI 318-05: 16 x 16 in, 8 #9 ASTM A615 Grade 60, f'c 35 MPa (5000 psi)
//
// fy 420 (ASTM A615M Grade 420, the "A615 Grade 60" of the file), Es
// 200 000 (cl. 8.5.2); #9 bars of 28.65 mm (1.128 in, ASTM A615 Table 1),
// drawn at 28.65 mm: 8 x pi 28.65^2 / 4 = 8 x 644.7 = 5157.4 mm2, their
// centres 2.5 in (63.5 mm) in from the faces; b = h = 406.4 mm, Ag =
// 165 161 mm2.
//   phi Pn,max = 0.80 phi Po (cl. 10.3.6.2, tied, phi 0.65 of cl. 9.3.2.2):
//     Po = 0.85 x 35 x (165 161 - 5157) + 420 x 5157 = 4760.1 + 2166.1 =
//     6926.2 kN; 0.80 x 0.65 x 6926.2 = 3601.6 kN.
//   Pure bending: the block 0.85 f'c over beta1 c, beta1 = 0.85 - 0.05 (35
//     - 28) / 7 = 0.80 (cl. 10.2.7.3), ecu 0.003 (cl. 10.2.3), the bars
//     elastic-plastic at fy; c by N = 0; the extreme steel's strain well
//     past 0.005, phi 0.90 (cl. 10.3.4, 9.3.2).
//   Pure tension: -phi fy Ast = -0.90 x 420 x 5157.4 = -1949.5 kN.
const Column kAciColumn{"35 MPa", "A615 Grade 60", "#9", 406.4, 63.5, 28.65, 645.0};
const int kAci = RegisterProblem(
    "aci318-column-own-bars", "ACI-318", "Tied square column of A615 Grade 60 bars: interaction diagram",
    "ACI 318-05 cl. 8.5.2, 10.2, 10.3.6.2 (0.80 phi Po), 9.3.2.2, 10.3.4; ASTM A615M Grade 420 (fy 420), worked "
    "by hand",
    "File > New > Column (the ACI 318 materials): 16 x 16 in (406.4 mm), 8 #9 A615 Grade 60 (3 + 2 + 3) at 2.5 in "
    "from the faces, 35 MPa",
    kAciColumn, [](const Values&) {
        const Column& c = kAciColumn;
        const double fc = 35.0, fy = 420.0, es = 200000.0;
        const double as = SteelArea(c), ag = c.side * c.side;
        const double po = (0.85 * fc * (ag - as) + fy * as) / 1000.0;
        const double beta1 = 0.85 - 0.05 * (fc - 28.0) / 7.0;
        const Block b{0.85 * fc, beta1, 0.003, fy, es};
        const double c0 = PureBendingDepth(b, c);
        const double et = 0.003 * (c.side - c.inset - c0) / c0;
        const double phi = et >= 0.005 ? 0.90 : NAN;  // tension controlled, or the case is not what it says
        return std::vector<Row>{
            {.check = "Column", .quantity = "phi Pn,max = 0.80 x 0.65 Po (kN)", .key = "phiN1",
             .reference = 0.80 * 0.65 * po},
            {.check = "Column", .quantity = "phi Mn in pure bending, fy 420 (kNm)", .key = "phiMo",
             .reference = phi * AtNeutralAxis(b, c, c0).m},
            {.check = "Column", .quantity = "phi Pn in pure tension, -0.90 x 420 Ast (kN)", .key = "phiNt",
             .reference = -0.90 * fy * as / 1000.0},
        };
    });

}  // namespace column_bar_type_problems
