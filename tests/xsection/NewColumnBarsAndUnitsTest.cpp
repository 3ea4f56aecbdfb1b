// A new column as File > New > Column makes it with the shipped files of
// its code: the Bar Size Range dialog starts on the section's own bar type,
// the interaction table prints every quantity in the units in use with its
// unit, and a new column's slenderness data pass the slenderness check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefReinBar.h"
#include "foundation/UnitConverter.h"
#include "graphics/PrintViewState.h"
#include "platform/Ports.h"
#include "reports/FlexuralDesignReports.h"
#include "reports/ReportGrid.h"
#include "tests/app/FileNewFrame.h"
#include "tests/support/TestEnvironment.h"
#include "tests/verification/ColumnRun.h"
#include "tests/xsection/ColumnFixture.h"
#include "ui/ColumnDialogs.h"
#include "ui/DlgBase.h"
#include "xsection/documents/ColumnDataSets.h"
#include "xsection/documents/ColumnDoc.h"

namespace new_column_bars_units_test {

constexpr int kDefined = 33609, kBarSizeRange = 33608, kSlenderness = 33612;
constexpr double kPi = 3.14159265358979323846;

class NewColumn : public ::testing::Test {
protected:
    void Start(const std::string& code) {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        filenewframe::StartRun(folder_, &window_, code);
        columndialogs::Install();
    }
    void TearDown() override {
        GetMainFrame()->SetUnitSystem(4, false);
        filenewframe::EndRun();
    }
    // File > New > Column, a square of the side with 8 bars (3 a face) of
    // the type and size named, centres `inset` in from the faces, the
    // concrete grade named; null when a name is not in the file.
    CColumnDoc* Draw(const std::string& grade, const std::string& bar, const std::string& size, float side,
                     float inset) {
        CColumnDoc* doc = columnrun::NewColumn();
        if (!doc) return nullptr;
        CColumnDataSets* sets = doc->GetColumnDataSets();
        auto* concrete = dynamic_cast<InConcreteDataSet*>(sets->GetItem(26, 0));
        bars_ = dynamic_cast<DefReinBar*>(sets->GetItem(27, 0));
        if (!concrete || !bars_) return nullptr;
        int g = -1;
        for (int i = 0; i < concrete->GetCodeRecord().GetGradeCount(); ++i)
            if (concrete->GetCodeRecord().description.Get(i).c_str() == grade) g = i;
        if (g < 0 || !columnrun::BarOfNames(*bars_, bar, size, &type_, &row_)) return nullptr;
        sets->GetColumnGeneral()->concreteStrength = g;
        const float diameter = bars_->Sizes(type_)->Get(row_).diameter;
        columnfixture::DrawSquareColumn(doc->GetShapeList(), diameter / 2.0f, inset, type_, row_, side);
        columnrun::SetDesignPoint(*doc, 0.0f, 100.0f, 1000.0f);
        doc->UpdateOutputTree();
        return doc;
    }
    std::string SizeName(int row) const { return bars_->Sizes(type_)->Get(row).nominalSize.c_str(); }
    // The column of the interaction tables: 508 mm (20 in) square, 8 #9
    // A615 Grade 60 bars 63.5 mm (2.5 in) in from the faces, 35 MPa,
    // calculated at its design point; null, with a failure, where it is
    // not made or not calculated.
    CColumnDoc* CalculatedA615Column() {
        CColumnDoc* doc = Draw("35 MPa", "A615 Grade 60", "#9", 508.0f, 63.5f);
        if (!doc) {
            ADD_FAILURE() << "no column of 35 MPa and #9 A615 Grade 60";
            return nullptr;
        }
        if (!columnrun::Calculate(*doc, kDefined)) {
            ADD_FAILURE() << plat::DefaultHeadlessUi().LastMessage();
            return nullptr;
        }
        return doc;
    }
    // A text table of the column's report as the report draws its grid.
    std::unique_ptr<CReportGrid> Grid(const flexreport::Table& t) {
        return std::unique_ptr<CReportGrid>(flexuralreports::MakeGrid(t, &view_));
    }

    std::string folder_;
    filenewframe::FrameKindWindow window_;
    HeadlessViewWindow reportWindow_{800, 600};
    PrintViewState view_{&reportWindow_};
    DefReinBar* bars_ = nullptr;
    int type_ = -1, row_ = -1;
};

// ---------------------------------------------------------------- bar size range

// The code, its bar by name, and the sizes of that bar nearest 200 and
// 1000 mm2 in its shipped file: ASTM A615 Table 1 #5 199 mm2 (#4 129,
// #6 284) and #11 1006 mm2; B500B H16 201.1 mm2 (pi 16^2 / 4; H12 113.1,
// H20 314.2) and H32 804.2 mm2 (the file's next, H40, is 1256.6: 256.6
// from 1000 against 195.8).
struct RangeCase {
    const char* code;
    const char* grade;
    const char* bar;
    const char* size;
    const char* first;
    const char* last;
    int variants;  // sizes first to last in the file
};
const RangeCase kRanges[] = {
    {"ACI-318", "35 MPa", "A615 Grade 60", "#9", "#5", "#11", 7},
    {"Eurocode 2", "C30/37", "B500B", "H25", "H16", "H32", 4},
};

class BarSizeRange : public NewColumn, public ::testing::WithParamInterface<RangeCase> {};

// Before, the dialog preselected type 0 of every file (D500N, N16 to N36)
// and the ACI report printed "D500NN16" ... "D500NN36" diagrams; the
// section's own bar type is offered, its sizes nearest 200 and 1000 mm2,
// and accepting names each diagram by that type and size.
TEST_P(BarSizeRange, TheDialogOffersTheSectionsOwnBarAndItsDiagramsAreNamedByIt) {
    const RangeCase& k = GetParam();
    Start(k.code);
    CColumnDoc* doc = Draw(k.grade, k.bar, k.size, 500.0f, 60.0f);
    ASSERT_NE(doc, nullptr);
    int shownType = -1;
    std::string shownFirst, shownLast;
    DialogPort::SetScript([&](CDlgBase& d) {
        shownType = d.GetComboSelection(CDlgBarSizeRange::kType);
        const int first = d.GetComboSelection(CDlgBarSizeRange::kMinSize);
        const int last = d.GetComboSelection(CDlgBarSizeRange::kMaxSize);
        if (first >= 0) shownFirst = SizeName(first);
        if (last >= 0) shownLast = SizeName(last);
        d.OnCommand(kIdOk);
    });
    ASSERT_TRUE(columnrun::Calculate(*doc, kBarSizeRange)) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(shownType, type_);
    EXPECT_EQ(shownFirst, k.first);
    EXPECT_EQ(shownLast, k.last);

    OutColumn* c = doc->GetColumnResult();
    ASSERT_EQ(c->variantCounts.Get(0, 1), k.variants);
    EXPECT_EQ(std::string(c->variantLabels.Get(0, 1, 1).c_str()), std::string(k.bar) + k.first);
    EXPECT_EQ(std::string(c->variantLabels.Get(0, 1, k.variants).c_str()), std::string(k.bar) + k.last);
    const std::vector<flexreport::Table> tables = doc->BuildTextTables(kBarSizeRange, 0);
    ASSERT_FALSE(tables.empty());
    EXPECT_EQ(tables[0].headerText.rfind("Column Interaction Diagram - " + std::string(k.bar) + k.first, 0), 0u)
        << tables[0].headerText;
    for (const flexreport::Table& t : tables) EXPECT_EQ(t.headerText.find("D500N"), std::string::npos) << t.headerText;
}

INSTANTIATE_TEST_SUITE_P(Codes, BarSizeRange, ::testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.code == std::string("ACI-318") ? "ACI" : "EN"); });

// ---------------------------------------------------------------- units of the table

// The US column: 1'-8" x 1'-8" (508 mm), 8 #9 A615 Grade 60 (3 a face)
// with their centres 2 1/2" (63.5 mm) in from the faces, f'c "35 MPa";
// ACI 318-05 in US units. The "Defined" table as the report composes it.
//
// The reference, by strain compatibility (ACI 318-05 cl. 10.2.7): at the
// neutral axis depth c the face strain 0.003 (cl. 10.2.3), the bars'
// strain 0.003 (c - d) / c, elastic-plastic at fy 420 (ASTM A615M Grade
// 420) with Es 200 000 (cl. 8.5.2), the block 0.85 f'c over beta1 c with
// beta1 = 0.85 - 0.05 (35 - 28) / 7 = 0.80 (cl. 10.2.7.3), a bar whose
// centre lies in the block displacing its concrete. #9: 28.65 mm (1.128
// in), 644.7 mm2.
struct Plane {
    double n, m;  // kN, kNm about mid-depth
};
// Po = 0.85 f'c (Ag - Ast) + fy Ast = 0.85 x 35 x (258 064 - 5 157) + 420 x
// 5 157 = 9 690 kN.
const double kPo = (0.85 * 35.0 * (508.0 * 508.0 - 8.0 * 644.7) + 420.0 * 8.0 * 644.7) / 1000.0;
Plane AtDepth(double c) {
    const double b = 508.0, fc = 35.0, fy = 420.0, es = 200000.0, beta1 = 0.80;
    const double area = kPi * 28.65 * 28.65 / 4.0;
    const double a = std::min(beta1 * c, b);
    double n = 0.85 * fc * b * a, m = n * (b / 2.0 - a / 2.0);
    const struct {
        double depth, bars;
    } layers[] = {{63.5, 3.0}, {254.0, 2.0}, {444.5, 3.0}};
    for (const auto& l : layers) {
        double fs = std::clamp(0.003 * (c - l.depth) / c * es, -fy, fy);
        if (l.depth < a) fs -= 0.85 * fc;  // the block's concrete the bar displaces
        n += fs * l.bars * area;
        m += fs * l.bars * area * (b / 2.0 - l.depth);
    }
    return {n / 1000.0, m / 1.0e6};
}

// Before, the neutral axis depth printed 84.345 (mm, no unit) under ft-in,
// and EI, the curvature, the buckling load and the magnified moment had no
// unit in any system; each column now prints in the units in use with its
// unit. The printed c of each point past the squash point is checked
// against the depth at which the reference's axial force is the point's
// Pn = phi Pn / phi, and its EI (kip in2 x 10^6) against Mn / (0.003 / c)
// of the reference at that depth.
TEST_F(NewColumn, TheInteractionTableOfAUsColumnPrintsEveryColumnInFeetInchesAndKips) {
    Start("ACI-318");
    GetMainFrame()->SetUnitSystem(6, false);
    ASSERT_EQ(UnitConverter::GetQuantityUnit(4), 691);
    CColumnDoc* doc = CalculatedA615Column();
    ASSERT_NE(doc, nullptr);
    const std::vector<flexreport::Table> tables = doc->BuildTextTables(kDefined, 0);
    ASSERT_FALSE(tables.empty());
    std::unique_ptr<CReportGrid> grid = Grid(tables[0]);
    const flexreport::Table& t = tables[0];

    // The unit row under the heads.
    EXPECT_EQ(grid->GetCellText(1, 1), "kft");
    EXPECT_EQ(grid->GetCellText(1, 2), "kip");
    EXPECT_EQ(grid->GetCellText(1, 5), "ft-in");
    EXPECT_EQ(grid->GetCellText(1, 7), "1/ft");
    EXPECT_EQ(grid->GetCellText(1, 8), "kin2");
    EXPECT_EQ(grid->GetCellText(1, 9), "kip");
    EXPECT_EQ(grid->GetCellText(1, 10), "kft");
    EXPECT_EQ(grid->GetCellText(0, 7), "Curvature x 10E-3");
    EXPECT_EQ(grid->GetCellText(0, 8), "EI x 10E6");
    // The squash point's neutral axis lies at infinity: its ratio and its
    // depth print "-" (before, 99999 and 99999').
    EXPECT_EQ(grid->GetCellText(2, 4), "-");
    EXPECT_EQ(grid->GetCellText(2, 5), "-");
    EXPECT_EQ(grid->GetCellText(2, 11).rfind("Pure Axial Nuo - dp = ", 0), 0u) << grid->GetCellText(2, 11);

    int checked = 0;
    for (int r = 3; r < t.rowCount; ++r) {
        const double phi = t.At(r, 3).value;
        if (!(phi > 0.0) || t.At(r, 6).value < 0.0029) continue;  // the face at 0.003 (cl. 10.2.3)
        const double pn = t.At(r, 2).value / phi, mn = t.At(r, 1).value / phi;  // kN, kNm: the table's base values
        // The points the table caps at phi Pn,max = 0.80 phi Po (cl.
        // 10.3.6.2, the squash row's value) state no strain plane.
        if (t.At(r, 2).value >= 0.999 * t.At(2, 2).value) continue;
        const double c = t.At(r, 5).value;  // mm
        // The plane of that neutral axis depth carries the point's Pn and
        // Mn by the reference, within 0.1 % of Po (9.7 kN) and 0.25 % of
        // the moment.
        const Plane ref = AtDepth(c);
        EXPECT_NEAR(ref.n, pn, 0.001 * kPo) << "row " << r << " c " << c;
        EXPECT_NEAR(ref.m, mn, 0.0025 * std::fabs(ref.m) + 0.5) << "row " << r << " c " << c;
        // Printed in ft-in, to the nearest eighth of an inch.
        float printed = 0.0f;
        ASSERT_TRUE(UnitConverter::ParseFeetInches(grid->GetCellText(r, 5), 691, printed)) << grid->GetCellText(r, 5);
        EXPECT_NEAR(printed, std::round(c / 25.4 * 8.0) * 25.4 / 8.0, 0.01) << "row " << r << " " << grid->GetCellText(r, 5);
        // EI = Mn / kappa, kappa = 0.003 / c per mm: N mm2 / 4448.22 /
        // 645.16 = kip in2, printed x 10^-6.
        const double ei = ref.m * 1.0e6 / (0.003 / c) / (4448.22 * 645.16) / 1.0e6;
        EXPECT_NEAR(std::stod(grid->GetCellText(r, 8)), ei, 0.0025 * std::fabs(ei) + 0.001) << "row " << r;
        // kappa per ft x 10^3 = 0.003 / c x 304.8 x 1000.
        const double kappa = 0.003 / c * 304.8 * 1000.0;
        EXPECT_NEAR(std::stod(grid->GetCellText(r, 7)), kappa, 0.001 * kappa + 0.001) << "row " << r;
        ++checked;
    }
    EXPECT_GE(checked, 5);

    // The intersection table's points in kft and kip too.
    ASSERT_GE(tables.size(), 2u);
    std::unique_ptr<CReportGrid> crossings = Grid(tables[1]);
    EXPECT_EQ(crossings->GetCellText(1, 0), "kft");
    EXPECT_EQ(crossings->GetCellText(1, 1), "kip");
    EXPECT_EQ(crossings->GetCellText(1, 6), "kft");
    EXPECT_EQ(crossings->GetCellText(1, 7), "kip");
}

// The SI column of the same section keeps its numbers (EI in N mm2 x
// 10^12, the curvature per m x 10^3 = per mm x 10^6) and shows the units.
TEST_F(NewColumn, TheInteractionTableOfAnSiColumnNamesItsUnits) {
    Start("ACI-318");
    CColumnDoc* doc = CalculatedA615Column();
    ASSERT_NE(doc, nullptr);
    const std::vector<flexreport::Table> tables = doc->BuildTextTables(kDefined, 0);
    ASSERT_FALSE(tables.empty());
    std::unique_ptr<CReportGrid> grid = Grid(tables[0]);
    EXPECT_EQ(grid->GetCellText(1, 5), "mm");
    EXPECT_EQ(grid->GetCellText(1, 7), "1/m");
    EXPECT_EQ(grid->GetCellText(1, 8), "Nmm2");
    EXPECT_EQ(grid->GetCellText(1, 9), "kN");
    EXPECT_EQ(grid->GetCellText(0, 8), "EI x 10E12");
    EXPECT_EQ(grid->GetCellText(2, 4), "-");
    EXPECT_EQ(grid->GetCellText(2, 5), "-");
}

// ---------------------------------------------------------------- slenderness defaults

// Before, a new column's Moment Ratio for Creep was 0, which the
// slenderness check refuses (15194 "Moment Ratio for Creep must be > 0 and
// < 1"); a new column starts at 0.6 and its slenderness runs with only the
// length, end moments and axial load typed. EN 1992-1-1, 400 x 400, 8 H20.
TEST_F(NewColumn, ANewEurocodeColumnsSlendernessDefaultsPassItsCheck) {
    Start("Eurocode 2");
    CColumnDoc* doc = Draw("C30/37", "B500B", "H20", 400.0f, 50.0f);
    ASSERT_NE(doc, nullptr);
    ColumnSlenderness* s = doc->GetColumnDataSets()->GetSlenderness();
    EXPECT_FLOAT_EQ(s->creepMomentRatio, 0.6f);
    s->unsupportedLength = 4000.0f;
    s->momentM1 = s->momentM2 = 100.0f;
    s->appliedAxialLoad = 1000.0f;
    ASSERT_TRUE(columnrun::Calculate(*doc, kDefined));
    const bool done = columnrun::Calculate(*doc, kSlenderness);
    OutColumn* c = doc->GetColumnResult();
    const auto& posted = c->postedMessages;
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 15194), 0) << ::testing::PrintToString(posted);
    EXPECT_TRUE(done) << ::testing::PrintToString(posted);
    EXPECT_TRUE(doc->IsKeyCalculated(kSlenderness, 0));

    // EN 1992 checks a slender column by its second-order eccentricity e2
    // (cl. 5.8.8.2), which the points hold where other codes hold the
    // buckling load: the slenderness table prints it as "es", a length in
    // mm, not as a force (before: the eccentricity / 1000 under no unit).
    const std::vector<flexreport::Table> tables = doc->BuildTextTables(kSlenderness, 0);
    ASSERT_FALSE(tables.empty());
    std::unique_ptr<CReportGrid> grid = Grid(tables[0]);
    EXPECT_EQ(grid->GetCellText(0, 9), "es");
    EXPECT_EQ(grid->GetCellText(1, 9), "mm");
    EXPECT_EQ(grid->GetCellText(1, 10), "kNm");
    bool some = false;
    for (int r = 2; r < tables[0].rowCount; ++r) {
        const float e2 = c->interactionPoints.Get(0, 3, 1, r - 1).bucklingLoad;
        EXPECT_DOUBLE_EQ(tables[0].At(r, 9).value, e2) << r;
        some = some || e2 > 0.0f;
    }
    EXPECT_TRUE(some);
}

}  // namespace new_column_bars_units_test
