// A column designed by its standard, along the user's path: a square
// column made through File > New > Column with a shipped design-code
// file, saved and opened again, its pages filled in, Report > Calculate on
// the report's node, and the values read from the report's tables and
// text against hand calculations of the standard's clauses. The section
// values the program reads from the files (fy, Es of the bars; Ec and f'c
// of the grade; the design data's factors) are taken from the document.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/DefMaterialsGeneral.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefReinBar.h"
#include "document/DocTemplate.h"
#include "platform/Ports.h"
#include "tests/app/FileNewFrame.h"
#include "tests/app/MessageWindowPort.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/support/TestEnvironment.h"
#include "tests/xsection/ColumnFixture.h"
#include "xsection/documents/ColumnDataSets.h"
#include "xsection/documents/ColumnDoc.h"
#include "xsection/items/XSectionItems.h"

namespace columndesignbycodetest {

constexpr int kDefined = 33609;
constexpr int kSlenderness = 33612;
constexpr double kPi = 3.14159265358979323846;

// A D500N bar of the AS materials by its size: its row in the size table,
// and the diameter and nominal area AS/NZS 4671:2001 Table 7 gives it.
struct Bar {
    int sizeRow;
    double diameter, area;  // mm, mm2
};
constexpr Bar kN20{3, 20.0, 314.0};
constexpr Bar kN24{4, 24.0, 452.0};

class ColumnByCode : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        columnfixture::Start(folder_);
    }
    void TearDown() override {
        ColumnDocHooksRef() = ColumnDocHooks{};
        columnfixture::End();
    }
    // The fixture's square column under the shipped design-code file,
    // written, every document closed, and opened again.
    // The column of the code with the AS 3600 grades and bars (the user's
    // materials file of the code's country holding them), which the hand
    // values below are worked for.
    CColumnDoc* OpenColumn(const std::string& code, float fc, const Bar& bar = kN20) {
        shippeddefaults::Configure(folder_, code, shippeddefaults::Materials::AsOfTheCodesCountry);
        const std::string path = folder_ + "column.kpo";
        if (!columnfixture::WriteSquareColumn(path, {0.0f}, fc, static_cast<float>(bar.diameter / 2.0), bar.sizeRow))
            return nullptr;
        filenewframe::CloseEveryDocument();
        return columnfixture::Open(path);
    }
    std::string folder_;
};

// Report > Calculate with the node of the label chosen.
bool CalculateReport(CColumnDoc& doc, int label) {
    CTreeDoc* tree = doc.GetOutputTreeDoc();
    const int node = tree ? tree->FindItemByLabel(label) : -1;
    if (node < 0) return false;
    doc.SelectOutputNode(node);
    return doc.Calculate(true);
}

// The number after " = " of the report line that starts with the text;
// NaN when no line does.
double ValueOfLine(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0) {
            const size_t at = l.find("= ");
            if (at != std::string::npos) return std::strtod(l.c_str() + at + 2, nullptr);
        }
    return std::nan("");
}

bool HasLineWith(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// The section values the program reads from the files.
struct Section {
    double fy = 0.0, es = 0.0, ec = 0.0, fc = 0.0, phiC = 0.0, phiT = 0.0, gammaC = 1.0, gammaS = 1.0;
};
Section SectionOf(CColumnDoc& doc) {
    Section s;
    CColumnDataSets* sets = doc.GetColumnDataSets();
    auto* rein = dynamic_cast<DefReinBar*>(sets->GetItem(27, 0));
    auto* concrete = dynamic_cast<InConcreteDataSet*>(sets->GetItem(26, 0));
    XDesignData* design = sets->GetDesignData();
    const int grade = sets->GetColumnGeneral()->concreteStrength;
    if (rein && rein->GetTypeCount() > 0) {
        s.fy = rein->Types().Get(0).yieldStress;
        s.es = rein->Types().Get(0).elasticModulus;
    }
    if (concrete) {
        s.fc = concrete->GetCompressiveStrength(false, static_cast<short>(grade));
        s.ec = concrete->GetCodeRecord().designModulus.Get(grade);
    }
    if (design) {
        s.phiC = design->phiCompression;
        s.phiT = design->phiTension;
        s.gammaC = design->gammaConcreteFlexure > 0.0f ? design->gammaConcreteFlexure : 1.0;
        s.gammaS = design->gammaReinforcement > 0.0f ? design->gammaReinforcement : 1.0;
    }
    return s;
}

// A cell value of the Defined table (rows from 2 for point 1).
// The type and size row of a bar or mesh item picked by their names, as the
// reinforcement dialog lists them (any type for an empty type name); -1
// when not there.
template <class Item>
void FindSize(Item& item, const std::string& typeName, const std::string& sizeName, int& type, int& row) {
    type = row = -1;
    for (int t = 0; t < item.GetTypeCount() && row < 0; ++t) {
        if (!typeName.empty() && std::string(item.Types().Get(t).designation.c_str()) != typeName) continue;
        const auto* sizes = item.Sizes(t);
        for (int i = 0; sizes && i < sizes->GetExtent(0) && row < 0; ++i)
            if (std::string(sizes->Get(i).nominalSize.c_str()) == sizeName) {
                type = t;
                row = i;
            }
    }
}

double CellOf(const flexreport::Table& t, int row, int col) {
    return t.cells[static_cast<size_t>(row * t.columnCount + col)].value;
}

// The 400 x 400 section: Ag 160 000 mm2; 8 bars at centres 50, 200 and
// 350 mm from the top face (3 + 2 + 3).
constexpr double kAg = 160000.0;

// ---------------------------------------------------------------- squash load

// The squash load of the AS 3600 editions, each by its own cl. 10.6.2.2:
// Nuo = alpha1 f'c (Ag - As) + As fsy, with alpha1 = 1 - 0.003 f'c within
// 0.72 to 0.85 (AS 3600-2018 and -2009) and 0.85 (AS 3600-2001). 8 N24
// (452 mm2 each, AS/NZS 4671 Table 7): As = 3616 mm2, Ag - As = 156 384
// mm2, fsy 500:
//   f'c 32: alpha1 = 1 - 0.096 = 0.904, held to 0.85:
//           Nuo = 0.85 x 32 x 156 384 + 3616 x 500 = 4253.6 + 1808.0 = 6061.6 kN
//   f'c 65: alpha1 = 1 - 0.195 = 0.805: 0.805 x 65 x 156 384 + 1808.0 = 9990.8 kN
//   f'c 100: alpha1 = 0.70, raised to 0.72: 0.72 x 100 x 156 384 + 1808.0 = 13 067.6 kN
// The report's table gives phi N of point 1, phi = phiC of the design
// data (AS 3600 Table 2.2.2: compression above the balanced load).
TEST_F(ColumnByCode, TheSquashLoadOfEachAs3600EditionTakesItsOwnIntensity) {
    struct Case {
        const char* code;
        float fc;
        double alpha1;
    } cases[] = {{"AS3600-2018", 32.0f, 0.85}, {"AS3600-2018", 65.0f, 0.805}, {"AS3600-2018", 100.0f, 0.72},
                 {"AS3600-2009", 32.0f, 0.85}, {"AS3600-2009", 65.0f, 0.805}, {"AS3600", 32.0f, 0.85}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.code) + " f'c " + std::to_string(k.fc));
        CColumnDoc* doc = OpenColumn(k.code, k.fc, kN24);
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        ASSERT_TRUE(CalculateReport(*doc, kDefined));
        const Section s = SectionOf(*doc);
        ASSERT_NEAR(s.fc, k.fc, 1e-3);
        const double as = 8.0 * kN24.area;
        const double nuo = (k.alpha1 * k.fc * (kAg - as) + as * s.fy) / 1000.0;
        const std::vector<flexreport::Table> tables = doc->BuildTextTables(kDefined, 0);
        ASSERT_FALSE(tables.empty());
        EXPECT_NEAR(CellOf(tables[0], 2, 3), s.phiC, 1e-6);
        EXPECT_NEAR(CellOf(tables[0], 2, 2), s.phiC * nuo, 0.005 * s.phiC * nuo) << "Nuo " << nuo;
        filenewframe::CloseEveryDocument();
    }
}

// ---------------------------------------------------------------- ACI 318 cap and phi

// ACI 318-05 (the shipped file's edition), 400 x 400 tied, 8 N24 D500N
// (24 mm, 452 mm2 each by AS/NZS 4671 Table 7: Ast = 3616 mm2), f'c 32,
// fy 500, Es 200 000:
//   Po = 0.85 f'c (Ag - Ast) + fy Ast = 0.85 x 32 x 156 384 + 3616 x 500
//      = 6061.6 kN (cl. 10.3.6); the cap of a tied column phi Pn,max = 0.80
//      phi Po = 0.80 x 0.65 x 6061.6 = 3152.1 kN (cl. 10.3.6.2).
//   phi by the net tensile strain of the extreme steel at dt = 350 mm,
//      et = 0.003 (dt - c) / c: 0.65 while et <= fy / Es = 0.0025 (cl.
//      10.3.3), 0.90 from 0.005 (cl. 10.3.4), linear between (cl. 9.3.2.2).
//   The design moment at phi Pn = 1000 kN (beta1 = 0.85 - 0.05 (32 - 28) / 7
//      = 0.8214, a = beta1 c, bars in the block less 0.85 f'c): c = 186.53
//      mm, et = 0.002629, phi = 0.65 + 0.25 x 0.000129 / 0.0025 = 0.6629,
//      Pn = 0.85 x 32 x 400 x 153.22 + sum As fs = 1508.5 kN, Mn = 391.19
//      kNm, phi Mn = 259.3 kNm (the limits 0.002 / 0.005 would give 280.7).
TEST_F(ColumnByCode, AnAci318ColumnIsCappedAndItsPhiFollowsTheStrainLimitsOfItsEdition) {
    CColumnDoc* doc = OpenColumn("ACI-318", 32.0f, kN24);
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ColumnDesignPoint* points = doc->GetDesignPoints();
    points->rotations[0].points[0].axial = 1000.0f;
    ASSERT_TRUE(CalculateReport(*doc, kDefined));
    const Section s = SectionOf(*doc);
    ASSERT_NEAR(s.fy, 500.0, 1e-3);
    ASSERT_NEAR(s.es, 200000.0, 1e-3);
    ASSERT_NEAR(s.phiC, 0.65, 1e-6);
    ASSERT_NEAR(s.phiT, 0.90, 1e-6);
    const double as = 8.0 * kN24.area;
    const double po = (0.85 * 32.0 * (kAg - as) + as * 500.0) / 1000.0;
    EXPECT_NEAR(po, 6061.6, 0.05);
    const double cap = 0.80 * 0.65 * po;
    const std::vector<flexreport::Table> tables = doc->BuildTextTables(kDefined, 0);
    ASSERT_EQ(tables.size(), 2u);
    const flexreport::Table& curve = tables[0];
    EXPECT_NEAR(CellOf(curve, 2, 2), cap, 0.005 * cap);
    double top = 0.0, previousPhi = 0.0;
    int rated = 0;
    for (int r = 2; r < curve.rowCount; ++r) {
        top = std::max(top, CellOf(curve, r, 2));
        const double phi = CellOf(curve, r, 3), c = CellOf(curve, r, 5);
        // phi never falls from one point to the next (no jump at N = 0).
        EXPECT_GE(phi, previousPhi - 1e-6) << "row " << r;
        previousPhi = phi;
        if (r == 2 || !(c > 0.0) || c > 4000.0) continue;
        const double et = 0.003 * (350.0 - c) / c;
        const double expected = et <= 0.0025 ? 0.65 : et >= 0.005 ? 0.90 : 0.65 + 0.25 * (et - 0.0025) / 0.0025;
        EXPECT_NEAR(phi, expected, 0.002) << "row " << r << " c " << c;
        ++rated;
    }
    EXPECT_GT(rated, 100);
    EXPECT_LE(top, cap * 1.0001);
    // The crossing of the curve with the action's axial line: phi M at phi
    // N = 1000 kN.
    const flexreport::Table& crossings = tables[1];
    EXPECT_NEAR(CellOf(crossings, 2, 6), 259.3, 0.005 * 259.3);
}

// The bars design with the area their standard gives their size, as the
// materials hold it, not the area of the circle drawn at its diameter.
// Each of the 8 bars of the section (drawn at the size's diameter) is a
// layer of that area:
//   - ASTM A615 Grade 60 #8: 25.4 mm, 510 mm2 (ASTM A615 Table 1), where
//     the circle is 506.7 mm2;
//   - a main wire of AS/NZS 4671 SL62 mesh: 6 mm at 200 mm, 141 mm2 a
//     metre (Table 8), so one wire is 200 x 141 / 1000 = 28.2 mm2, where
//     the circle is 28.27.
// Under ACI 318-05 with the #8 bars, f'c 32, fy 420: Po = 0.85 f'c (Ag -
// Ast) + fy Ast = 0.85 x 32 x 155 920 + 420 x 4080 = 5954.6 kN; phi Pn,max =
// 0.80 x 0.65 x Po = 3096.4 kN (cl. 10.3.6.2), where the circles' 4053.7
// mm2 give 3091.0 kN.
TEST_F(ColumnByCode, TheBarsDesignWithTheAreaTheirStandardGivesTheirSize) {
    struct Case {
        bool mesh;
        const char* type;  // the designation picked in the dialog (a mesh: any)
        const char* size;
        float diameter;    // drawn, mm
        double area;       // each bar's, mm2
    } cases[] = {{false, "A615 Grade 60", "#8", 25.4f, 510.0}, {true, "", "SL62", 6.0f, 200.0 * 141.0 / 1000.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.size);
        shippeddefaults::Configure(folder_, "ACI-318", shippeddefaults::Materials::AsOfTheCodesCountry);
        TheApp().OnNewColumn();
        auto* doc = dynamic_cast<CColumnDoc*>(GetMainFrame()->GetCurrentDoc(952));
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        CColumnDataSets* sets = doc->GetColumnDataSets();
        auto* concrete = dynamic_cast<InConcreteDataSet*>(sets->GetItem(26, 0));
        ASSERT_NE(concrete, nullptr);
        const int grade = columnfixture::GradeOf(*concrete, 32.0f);
        ASSERT_GE(grade, 0);
        sets->GetColumnGeneral()->concreteStrength = static_cast<short>(grade);
        // The type and size picked by their names, as the dialog lists them.
        int type = -1, size = -1;
        if (k.mesh) {
            auto* meshes = dynamic_cast<DefMesh*>(sets->GetItem(28, 0));
            ASSERT_NE(meshes, nullptr);
            FindSize(*meshes, "", k.size, type, size);
        } else {
            auto* bars = dynamic_cast<DefReinBar*>(sets->GetItem(27, 0));
            ASSERT_NE(bars, nullptr);
            FindSize(*bars, k.type, k.size, type, size);
        }
        ASSERT_GE(size, 0);
        columnfixture::DrawSquareColumn(doc->GetShapeList(), k.diameter / 2.0f, 50.0f, type, size, 400.0f,
                                        k.mesh ? kBarDataMesh : kBarDataBars);
        ASSERT_TRUE(CalculateReport(*doc, kDefined));
        const OutColumn* column = doc->GetColumnResult();
        ASSERT_NE(column, nullptr);
        ASSERT_EQ(column->layerCount, 8);
        for (int i = 1; i <= column->layerCount; ++i)
            EXPECT_NEAR(column->layers.Get(i).steelArea, k.area, 1e-3) << "layer " << i;
        if (!k.mesh) {
            const double as = 8.0 * k.area;
            const double cap = 0.80 * 0.65 * (0.85 * 32.0 * (kAg - as) + 420.0 * as) / 1000.0;
            EXPECT_NEAR(cap, 3096.4, 0.05);
            const std::vector<flexreport::Table> tables = doc->BuildTextTables(kDefined, 0);
            ASSERT_FALSE(tables.empty());
            EXPECT_NEAR(CellOf(tables[0], 2, 2), cap, 1e-4 * cap);
        }
        filenewframe::CloseEveryDocument();
    }
}

// ---------------------------------------------------------------- slenderness

// The slenderness page of the user: braced, k 1, M1 50 (unless another is
// given), M2 100 kNm, N* 2000 kN, moment ratio for creep 0.5.
void FillSlenderness(CColumnDoc& doc, float length, float m1 = 50.0f) {
    ColumnSlenderness* s = doc.GetColumnDataSets()->GetSlenderness();
    s->unsupportedLength = length;
    s->framing = 0;
    s->lengthFactorBraced = 1.0f;
    s->momentM1 = m1;
    s->momentM2 = 100.0f;
    s->appliedAxialLoad = 2000.0f;
    s->creepMomentRatio = 0.5f;
}

// Each code family classifies the 400 x 400 column (8 N20, f'c 40) by its
// own limit with the section's own gross properties: r = sqrt(Ig / Ag) =
// 400 / sqrt(12) = 115.47 mm.
//   ACI 318-05 cl. 10.12.2: short while k lu / r <= 34 - 12 M1/M2 = 28:
//     Lu 3000: 26.0 short; Lu 6000: 52.0 slender.
//   AS 3600-2018 cl. 10.3.1(b): Le / r <= 25 or (38 - f'c / 15)(1 + M1/M2)
//     alpha_c, alpha_c = sqrt(2.25 - 2.5 N* / (0.65 Nuo)) (Nuo 6595.7 kN):
//     n = 0.4665, alpha_c = 1.0386, limit 35.33 x 1.5 x 1.0386 = 55.0;
//     Lu 4000: 34.6 short; Lu 8000: 69.3 slender.
//   CSA A23.3-04 cl. 10.15.2: (25 - 10 M1/M2) / sqrt(Pf / (f'c Ag)) = 20 /
//     sqrt(2e6 / 6.4e6) = 35.8: Lu 3000 short, Lu 6000 slender.
//   BS 8110-1 cl. 3.8.1.3: braced le / h <= 15: Lu 6000 short, 8000 slender.
//   IS 456 cl. 25.1.2: short while lex / D < 12: Lu 4000 (10) short, 6000
//     (15) slender.
TEST_F(ColumnByCode, EachCodeClassifiesTheColumnByItsOwnSlendernessLimit) {
    struct Case {
        const char* code;
        float length;
        bool stocky;
    } cases[] = {{"ACI-318", 3000.0f, true},    {"ACI-318", 6000.0f, false},   {"AS3600-2018", 4000.0f, true},
                 {"AS3600-2018", 8000.0f, false}, {"AS3600-2009", 8000.0f, false}, {"CSA A23.3", 3000.0f, true},
                 {"CSA A23.3", 6000.0f, false},  {"BS 8110", 6000.0f, true},    {"BS 8110", 8000.0f, false},
                 {"IS 456-1343", 4000.0f, true}, {"IS 456-1343", 6000.0f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.code) + " Lu " + std::to_string(k.length));
        CColumnDoc* doc = OpenColumn(k.code, 40.0f);
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        FillSlenderness(*doc, k.length);
        ASSERT_TRUE(CalculateReport(*doc, kSlenderness)) << ::testing::PrintToString(doc->GetColumnResult()->postedMessages);
        OutColumn* c = doc->GetColumnResult();
        EXPECT_NEAR(c->grossArea, kAg, 0.001 * kAg);
        EXPECT_NEAR(c->grossInertia, 400.0 * 400.0 * 400.0 * 400.0 / 12.0, 0.001 * 2.1333e9);
        const std::vector<std::string> lines = c->BuildReportText(kSlenderness, 0);
        EXPECT_EQ(HasLineWith(lines, "STOCKY"), k.stocky) << ::testing::PrintToString(lines);
        EXPECT_EQ(c->slendernessState == 0, k.stocky) << ::testing::PrintToString(lines);
        filenewframe::CloseEveryDocument();
    }
}

// One slender column per code family, 400 x 400, 8 N20 (As 2513.3 mm2;
// Ise = 6 x 314.16 x 150^2 = 42.41e6 mm4 about the centroid), f'c 40,
// braced, k 1, M1 50, M2 100 kNm, N* 2000 kN, beta_d 0.5; Ig = 2.1333e9
// mm4. The magnified moment of the report against the clause:
//
// AS 3600 (2018, 2009, 2001), Lu 5000, M1 -50 kNm (the ratio M1/M2 =
//   -0.5 of the clauses' sign: single curvature; the limit of cl. 10.3.1 is
//   then 25 and Le / r = 43.3 slender): Nc = (pi^2 / Le^2) 182 do (phi Mub)
//   / (1 + beta_d) (cl. 10.4.4), do = 350, phi Mub the design moment of the
//   balanced point of the report's curve; km = 0.6 - 0.4 M1/M2 = 0.8 (cl.
//   10.4.2), db = km / (1 - N* / Nc) >= 1, M = db M2. (At Lu 8000 Nc of the
//   clause is about 1140 kN, below N*: the report says the column buckles.)
// ACI 318-05, Lu 6000: EI = max(0.2 Ec Ig + Es Ise, 0.4 Ec Ig) / (1 +
//   beta_d) (cl. 10.12.3, eq. 10-11 and 10-12), Pc = pi^2 EI / (k lu)^2, Cm
//   = 0.6 + 0.4 M1/M2 = 0.8 (eq. 10-16), dns = Cm / (1 - Pu / 0.75 Pc) >= 1
//   (eq. 10-9), M = dns M2 (M2,min = Pu (15 + 0.03 h) = 54 kNm does not
//   govern). Ec is the grade's of the file (cl. 8.5.1, wc^1.5 0.043 sqrt
//   f'c: 31 236 MPa): EI = 0.4 x 31 236 x 2.1333e9 / 1.5 = 1.7770e13,
//   Pc = 4871.7 kN, dns = 0.8 / (1 - 2000 / 3653.8) = 1.7675, M = 176.7
//   kNm (with 4700 sqrt f'c = 29 725 MPa: Pc 4636 kN, dns 1.883).
// CSA A23.3-04, Lu 6000: the same with Ec of the file (4500 sqrt f'c) and
//   phi_m 0.75 (cl. 10.15.3).
TEST_F(ColumnByCode, ASlenderColumnIsMagnifiedByTheClauseOfItsCode) {
    struct Case {
        const char* code;
        float length;
        bool asFamily;
    } cases[] = {{"AS3600-2018", 5000.0f, true},
                 {"AS3600-2009", 5000.0f, true},
                 {"AS3600", 5000.0f, true},
                 {"ACI-318", 6000.0f, false},
                 {"CSA A23.3", 6000.0f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        CColumnDoc* doc = OpenColumn(k.code, 40.0f);
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        FillSlenderness(*doc, k.length, k.asFamily ? -50.0f : 50.0f);
        ASSERT_TRUE(CalculateReport(*doc, kSlenderness)) << ::testing::PrintToString(doc->GetColumnResult()->postedMessages);
        OutColumn* c = doc->GetColumnResult();
        const std::vector<std::string> lines = c->BuildReportText(kSlenderness, 0);
        ASSERT_EQ(c->slendernessState, 1) << ::testing::PrintToString(lines);
        const Section s = SectionOf(*doc);
        const double le = k.length, betaD = 0.5, nStar = 2000.0e3, m2 = 100.0;
        double delta = 0.0;
        if (k.asFamily) {
            // phi Mub from the slenderness report's own curve: its balanced
            // point, as the table of the curve shows it.
            const InteractionCurveInfo info = c->curveInfo.Get(0, OutColumn::kSlenderness, 1);
            const InteractionPoint b = c->interactionPoints.Get(0, OutColumn::kSlenderness, 1, info.Balanced());
            const double phiMub = static_cast<double>(b.phi) * b.moment * 1.0e6;  // N mm
            ASSERT_GT(phiMub, 0.0);
            const double nc = kPi * kPi / (le * le) * 182.0 * 350.0 * phiMub / (1.0 + betaD);
            EXPECT_NEAR(ValueOfLine(lines, "Buckling Load"), nc / 1000.0, 0.005 * nc / 1000.0)
                << ::testing::PrintToString(lines);
            delta = std::max(1.0, 0.8 / (1.0 - nStar / nc));
        } else {
            ASSERT_GT(s.ec, 20000.0);
            const double ig = 400.0 * 400.0 * 400.0 * 400.0 / 12.0, ise = 6.0 * kPi * 100.0 * 150.0 * 150.0;
            const double ei = std::max(0.2 * s.ec * ig + s.es * ise, 0.4 * s.ec * ig) / (1.0 + betaD);
            const double pc = kPi * kPi * ei / (le * le);
            delta = std::max(1.0, 0.8 / (1.0 - nStar / (0.75 * pc)));
        }
        ASSERT_GT(delta, 1.0);
        const double magnified = delta * m2;
        EXPECT_NEAR(ValueOfLine(lines, "Magnified Moment"), magnified, 0.005 * magnified)
            << ::testing::PrintToString(lines);
        filenewframe::CloseEveryDocument();
    }
}

// Eurocode 2, nominal curvature (EN 1992-1-1 cl. 5.8.8), the same column
// with Lu 6000 (l0 = 6000, lambda 52.0, slender: lambda_lim = 20 x 0.7 x
// B x C / sqrt(n) = 30.2, no creep known without a design period, cl.
// 5.8.3.1), fck 40, gamma_c and gamma_s of the design data (fcd = fck /
// gamma_c, fyd = fyk / gamma_s):
//   omega = As fyd / (Ac fcd); n = NEd / (Ac fcd); Kr = (1 + omega - n) /
//     (1 + omega - 0.4) <= 1 (cl. 5.8.8.3 (3)); Kphi = 1 (phi_ef 0);
//   d = h / 2 + is, is = sqrt(Ise / As) = 129.9 mm, d = 329.9 (cl. 5.8.8.3
//     (2)); 1/r = Kr eyd / (0.45 d); e2 = (1/r) l0^2 / 10 (cl. 5.8.8.2 (4));
//   M0Ed = max(0.6 M02 + 0.4 M01, 0.4 M02) + NEd l0 / 400 = 80 + 30 = 110
//     kNm (cl. 5.8.8.2 (2), 5.2 (7)), at least NEd max(h / 30, 20) = 40 kNm
//     (cl. 6.1 (4)); MEd = M0Ed + NEd e2.
//   At gamma_c 1.5, gamma_s 1.15, fyk 500, Es 200 000: fcd 26.67, fyd 434.8,
//   omega 0.2561, n 0.4688, Kr 0.9197, 1/r = 1.3467e-5, e2 48.48 mm, MEd
//   = 110 + 96.96 = 207.0 kNm.
TEST_F(ColumnByCode, AEurocode2ColumnIsMagnifiedByTheNominalCurvature) {
    CColumnDoc* doc = OpenColumn("Eurocode 2", 40.0f);
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    FillSlenderness(*doc, 6000.0f);
    doc->GetColumnDataSets()->GetDesignData()->designPeriod = 0.0f;
    ASSERT_TRUE(CalculateReport(*doc, kSlenderness)) << ::testing::PrintToString(doc->GetColumnResult()->postedMessages);
    OutColumn* c = doc->GetColumnResult();
    const std::vector<std::string> lines = c->BuildReportText(kSlenderness, 0);
    ASSERT_EQ(c->slendernessState, 1) << ::testing::PrintToString(lines);
    const Section s = SectionOf(*doc);
    const double as = 8.0 * kPi * 100.0, ise = 6.0 * kPi * 100.0 * 150.0 * 150.0;
    const double fcd = s.fc / s.gammaC, fyd = s.fy / s.gammaS, eyd = fyd / s.es;
    const double omega = as * fyd / (kAg * fcd), n = 2000.0e3 / (kAg * fcd);
    const double kr = std::min(1.0, (1.0 + omega - n) / (1.0 + omega - 0.4));
    const double d = 200.0 + std::sqrt(ise / as);
    const double e2 = kr * eyd / (0.45 * d) * 6000.0 * 6000.0 / 10.0;
    const double m0ed = std::max(0.6 * 100.0 + 0.4 * 50.0, 0.4 * 100.0) + 2000.0 * 6000.0 / 400.0 / 1000.0;
    const double med = std::max(m0ed, 2000.0 * 20.0 / 1000.0) + 2000.0 * e2 / 1000.0;
    EXPECT_NEAR(ValueOfLine(lines, "es"), e2, 0.005 * e2) << ::testing::PrintToString(lines);
    EXPECT_NEAR(ValueOfLine(lines, "Magnified Moment"), med, 0.005 * med) << ::testing::PrintToString(lines);
    EXPECT_NEAR(ValueOfLine(lines, "Minimum Moment"), 40.0, 0.05);
}

// The BS 8110 family and IS 456, the same column with Lu 8000 (le / h =
// 20, above 15 and 12: slender), braced, k 1, M1 50, M2 100 kNm, N* 2000
// kN; As = 8 x 314.16 = 2513.3 mm2, Ac = 160 000 - 2513.3 = 157 486.7
// mm2, b = h = 400, d = 350. The additional moment of the clause, not of
// the curve's curvature:
//   BS 8110-1 cl. 3.8.3.1 (CP 65, SABS 0100 and the Hong Kong Code 2013
//   alike): beta_a = (le / b')^2 / 2000 = 20^2 / 2000 = 0.2; Nuz = 0.67 /
//   gamma_c fcu Ac + fy / gamma_s Asc (0.45 fcu Ac + 0.95 fy Asc at
//   gamma_c 1.5, gamma_s 1.05); Nbal = 0.25 fcu b d = 0.25 x 40 x 400 x
//   350 = 1400 kN; K = (Nuz - N) / (Nuz - Nbal) <= 1; au = beta_a K h;
//   Madd = N au. At gamma_s 1.05: Nuz = 2834.8 + 1196.8 = 4031.6 kN, K =
//   0.7720, au = 61.76 mm, Madd = 123.5 kNm.
//   cl. 3.8.3.2: Mt = max(M2, Mi + Madd, M1 + Madd / 2, emin N), Mi = 0.4
//   M1 + 0.6 M2 >= 0.4 M2 = 80 kNm: Mt = 80 + 123.5 = 203.5 kNm.
//   IS 456 cl. 39.7.1: Max = Pu (D / 2000)(lex / D)^2 = 2000 x 0.2 x 0.4 =
//   160 kNm before k; cl. 39.7.1.1 k = (Puz - Pu) / (Puz - Pb) <= 1, Puz =
//   0.45 fck Ac + 0.75 fy Asc (cl. 39.6), Pb the balanced load of the
//   report's curve; the design moment 0.4 M1 + 0.6 M2 + k Max.
TEST_F(ColumnByCode, ABritishFamilyColumnTakesTheAdditionalMomentOfItsClause) {
    struct Case {
        const char* code;
        bool indian;
    } cases[] = {{"BS 8110", false}, {"CP 65", false}, {"CP 2013", false}, {"IS 456-1343", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        CColumnDoc* doc = OpenColumn(k.code, 40.0f);
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        FillSlenderness(*doc, 8000.0f);
        ASSERT_TRUE(CalculateReport(*doc, kSlenderness)) << ::testing::PrintToString(doc->GetColumnResult()->postedMessages);
        OutColumn* c = doc->GetColumnResult();
        const std::vector<std::string> lines = c->BuildReportText(kSlenderness, 0);
        ASSERT_EQ(c->slendernessState, 1) << ::testing::PrintToString(lines);
        const Section s = SectionOf(*doc);
        const double as = 8.0 * kPi * 100.0, ac = kAg - as, n = 2000.0;
        double nuz = 0.0, nbal = 0.0;
        if (k.indian) {
            nuz = (0.45 * s.fc * ac + 0.75 * s.fy * as) / 1000.0;
            const InteractionCurveInfo info = c->curveInfo.Get(0, OutColumn::kSlenderness, 1);
            const InteractionPoint b = c->interactionPoints.Get(0, OutColumn::kSlenderness, 1, info.Balanced());
            nbal = b.phi * b.axial;
        } else {
            nuz = (0.67 / s.gammaC * s.fc * ac + s.fy / s.gammaS * as) / 1000.0;
            nbal = 0.25 * s.fc * 400.0 * 350.0 / 1000.0;
        }
        ASSERT_GT(nuz, n);
        const double kFactor = std::min(1.0, (nuz - n) / (nuz - nbal));
        const double au = 0.2 * kFactor * 400.0;
        const double madd = n * au / 1000.0;
        const double mt = std::max({100.0, 80.0 + madd, 50.0 + madd / 2.0, static_cast<double>(c->minimumMoment)});
        EXPECT_NEAR(ValueOfLine(lines, "es"), au, 0.005 * au) << ::testing::PrintToString(lines);
        EXPECT_NEAR(ValueOfLine(lines, "Magnified Moment"), mt, 0.005 * mt) << ::testing::PrintToString(lines);
        filenewframe::CloseEveryDocument();
    }
}

// ---------------------------------------------------------------- the report's code and materials

// A file designed with ACI-318, opened while the user's default is AS
// 3600-2018: the General page shows the file's own code (its "*SAVED*"
// entry), the calculation uses it, and the report names the code, the
// materials and the concrete.
TEST_F(ColumnByCode, AnOpenedColumnShowsAndReportsItsOwnCodeAndMaterials) {
    shippeddefaults::Configure(folder_, "ACI-318", shippeddefaults::Materials::AsOfTheCodesCountry);
    const std::string path = folder_ + "aci.kpo";
    ASSERT_TRUE(columnfixture::WriteSquareColumn(path, {0.0f}, 40.0f));
    filenewframe::CloseEveryDocument();
    shippeddefaults::Configure(folder_, "AS3600-2018");
    CColumnDoc* doc = columnfixture::Open(path);
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ColumnGeneral* general = doc->GetColumnDataSets()->GetColumnGeneral();
    ASSERT_EQ(general->designCodeFile, 0);
    // The page's cell: the label of the value in the cell's list.
    const int row = general->GetHeaderRowCount(general->GetId()) + 4, col = general->GetHeaderColCount(general->GetId());
    general->ExtendChoiceLists(general->GetId(), row, col);
    EXPECT_EQ(general->GetChoiceLabelForValue(general->GetId(), row, col, 0), "USA - ACI-318");
    const ChoiceListInfo list = general->GetChoiceList(general->GetId(), row, col);
    EXPECT_NE(list.choices.find("*SAVED*"), std::string::npos) << list.choices;

    ASSERT_TRUE(CalculateReport(*doc, kDefined));
    OutColumn* c = doc->GetColumnResult();
    EXPECT_EQ(c->designCode, 1);
    const std::vector<std::string> lines = c->BuildReportText(kDefined, 0);
    EXPECT_TRUE(HasLineWith(lines, "USA - ACI-318")) << ::testing::PrintToString(lines);
    EXPECT_FALSE(HasLineWith(lines, "*SAVED*")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(HasLineWith(lines, "Concrete Type - ")) << ::testing::PrintToString(lines);
    // The materials line: the materials file's own entry.
    auto* materials = dynamic_cast<DefMaterialsGeneral*>(doc->GetDataItem(24, 0));
    ASSERT_NE(materials, nullptr);
    EXPECT_TRUE(HasLineWith(lines, materials->GetCountry() + " - " + materials->GetDescription()))
        << ::testing::PrintToString(lines);
}

// File > New > Column in a run to CSA A23.3 (configured with the shipped AS
// 3600 materials, so the column takes the CSA file): 400 x 400, 8 400W 25M
// bars (25.2 mm, 500 mm2 by CSA G30.18 Table 1) with centres 62.5 from
// the faces (Ise = 6 x 500 x 137.5^2 = 56.72e6 mm4), the file's 40 MPa grade, Lu 7000, braced, k 1, M1
// 40, M2 120 kNm, Pf 1800 kN, beta_d 0.6. The magnifier of CSA A23.3-04
// cl. 10.15.3 with the modulus worked from the grade's f'c and density by
// cl. 8.6.2.2:
//   gamma_c = 24 000 / 9.80665 = 2447.3 kg/m3, Ec = (3300 sqrt(40) + 6900)
//     (2447.3 / 2300)^1.5 = 27 771 x 1.0976 = 30 481 MPa (the AS grade's
//     32 800 before);
//   EI = max(0.2 Ec Ig + Es Ist, 0.4 Ec Ig) / (1 + beta_d) (eq. 10-18,
//     10-19) = max(1.3005e13 + 1.1344e13, 2.6009e13) / 1.6 = 1.6256e13 N mm2;
//   Pc = pi^2 EI / (k Lu)^2 = 3274.4 kN; Cm = 0.6 + 0.4 x 40 / 120 = 0.7333;
//   delta_b = Cm / (1 - Pf / (phi_m Pc)), phi_m 0.75: 0.7333 / (1 - 1800 /
//     2455.8) = 2.746; Mc = delta_b M2 = 329.5 kNm (M2,min = Pf (15 + 0.03
//     h) = 48.6 kNm does not govern).
// The section's resistance at Pf is below Mc: the report says the column
// fails (with the AS modulus it passed, Mc 276.0 kNm).
TEST_F(ColumnByCode, ACsaSlenderColumnIsMagnifiedWithTheModulusOfItsStandard) {
    shippeddefaults::Configure(folder_, "CSA A23.3");
    messagewindow::Port messages;
    TheApp().OnNewColumn();
    auto* doc = dynamic_cast<CColumnDoc*>(GetMainFrame()->GetCurrentDoc(952));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    CColumnDataSets* sets = doc->GetColumnDataSets();
    auto* materials = dynamic_cast<DefMaterialsGeneral*>(doc->GetDataItem(24, 0));
    ASSERT_NE(materials, nullptr);
    EXPECT_EQ(materials->GetCountry(), "Canada");
    EXPECT_EQ(messages.LinesWith(messagewindow::kFamilyMaterialsTaken).size(), 1u) << messages.view.GetText();
    auto* concrete = dynamic_cast<InConcreteDataSet*>(sets->GetItem(26, 0));
    ASSERT_NE(concrete, nullptr);
    const int grade = columnfixture::GradeOf(*concrete, 40.0f);
    ASSERT_GE(grade, 0);
    sets->GetColumnGeneral()->concreteStrength = static_cast<short>(grade);
    auto* bars = dynamic_cast<DefReinBar*>(sets->GetItem(27, 0));
    ASSERT_NE(bars, nullptr);
    int type = -1, size = -1;
    FindSize(*bars, "400W", "25M", type, size);
    ASSERT_GE(size, 0);
    columnfixture::DrawSquareColumn(doc->GetShapeList(), 12.6f, 62.5f, type, size);
    ColumnSlenderness* slender = sets->GetSlenderness();
    slender->unsupportedLength = 7000.0f;
    slender->framing = 0;
    slender->lengthFactorBraced = 1.0f;
    slender->momentM1 = 40.0f;
    slender->momentM2 = 120.0f;
    slender->appliedAxialLoad = 1800.0f;
    slender->creepMomentRatio = 0.6f;
    ASSERT_TRUE(CalculateReport(*doc, kSlenderness)) << ::testing::PrintToString(doc->GetColumnResult()->postedMessages);
    OutColumn* c = doc->GetColumnResult();
    const std::vector<std::string> lines = c->BuildReportText(kSlenderness, 0);
    ASSERT_EQ(c->slendernessState, 1) << ::testing::PrintToString(lines);
    const double wc = 24000.0 / 9.80665;
    const double ec = (3300.0 * std::sqrt(40.0) + 6900.0) * std::pow(wc / 2300.0, 1.5);
    EXPECT_NEAR(ec, 30481.0, 1.0);
    const Section s = SectionOf(*doc);
    EXPECT_NEAR(s.ec, ec, 1e-4 * ec);
    const double ig = 400.0 * 400.0 * 400.0 * 400.0 / 12.0, ise = 6.0 * 500.0 * 137.5 * 137.5;
    const double ei = std::max(0.2 * ec * ig + 200000.0 * ise, 0.4 * ec * ig) / 1.6;
    const double pc = kPi * kPi * ei / (7000.0 * 7000.0);
    const double cm = 0.6 + 0.4 * 40.0 / 120.0;
    const double mc = cm / (1.0 - 1800.0e3 / (0.75 * pc)) * 120.0;
    EXPECT_NEAR(pc / 1000.0, 3274.4, 0.2);
    EXPECT_NEAR(mc, 329.5, 0.2);
    EXPECT_NEAR(ValueOfLine(lines, "Magnified Moment"), mc, 0.005 * mc) << ::testing::PrintToString(lines);
    EXPECT_TRUE(HasLineWith(lines, "FAILED")) << ::testing::PrintToString(lines);
    filenewframe::CloseEveryDocument();
}

}  // namespace columndesignbycodetest
