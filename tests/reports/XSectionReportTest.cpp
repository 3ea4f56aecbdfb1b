// The report pages of a cross section's output tree, as a click on a node
// gives them: the flexural-capacity page calculates the section and shows
// Mu against the rectangular stress block worked by hand; a drawing that
// fails its check shows the check's message and colours the node red.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefReinBar.h"
#include "document/DruxRegistry.h"
#include "graphics/PrintViewState.h"
#include "graphics/TextGlyph.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "reports/ReportGrid.h"
#include "reports/XSectionReport.h"
#include "tests/app/FileNewFrame.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/support/TestEnvironment.h"
#include "tests/xsection/CrossSectionRun.h"
#include "tests/xsection/PlacedSets.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/geometry/Reinforcement.h"
#include "xsection/geometry/Shapes.h"
#include "xsection/items/OutXSection.h"
#include "xsection/items/XSectionItems.h"
#include "tests/reports/PageGlyphs.h"

namespace xsreporttest {

using pageglyphs::GridsOf;

class XSectionReport : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        crosssectionrun::Start(folder_);
        TheApp().OnNewCrossSection();
        doc_ = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230));
        ASSERT_NE(doc_, nullptr);
        XSectionDataSets* sets = doc_->GetDataSets();
        auto* concrete = dynamic_cast<InConcreteDataSet*>(sets->GetItem(26, 0));
        ASSERT_NE(concrete, nullptr);
        int grade = -1;
        for (short g = 0; g < 30 && grade < 0; ++g)
            if (std::fabs(concrete->GetCompressiveStrength(false, g) - 32.0f) < 1e-3f) grade = g;
        ASSERT_GE(grade, 0) << "no 32 MPa grade";
        sets->GetGeneral()->concreteStrength = grade;
    }
    void TearDown() override {
        crosssectionrun::End();
    }
    // The lines of the page of the node of a label (under a parent label
    // when given).
    std::vector<std::string> Page(int label, int parentLabel = 0) {
        CTreeDoc* tree = doc_->GetOutputTreeDoc();
        const int node = parentLabel ? tree->FindItemByLabelPath(label, parentLabel) : tree->FindItemByLabel(label);
        EXPECT_GE(node, 0) << label;
        std::unique_ptr<CGlyph> page(xsreport::BuildOutputGlyph(*doc_, tree, node, &view_));
        std::vector<std::string> lines;
        // The text glyphs of the page in their order (a page of tables
        // holds its text beside them).
        std::function<void(const CGlyph*)> collect = [&](const CGlyph* g) {
            if (!g) return;
            if (auto* text = dynamic_cast<const CTextGlyph*>(g))
                for (const TextGlyphLine& l : text->GetLines()) lines.push_back(l.text);
            for (int i = 0; i < g->GetChildCount(); ++i) collect(g->GetChild(i));
        };
        collect(page.get());
        return lines;
    }
    std::string folder_;
    CXSectionDoc* doc_ = nullptr;
    HeadlessViewWindow window_{800, 600};
    PrintViewState view_{&window_};
};

constexpr int kCapacity = 33793;
constexpr COLORREF kRed = 0x000000FF;

// R: a 300 x 550 rectangle with 1500 mm2 at 500 mm, f'c 32 MPa, fsy 500
// MPa, AS 3600-2018 cl. 8.1.3: alpha2 = 0.85 - 0.0015 x 32 = 0.802, gamma =
// 0.97 - 0.0025 x 32 = 0.89; T = 1500 x 500 = 750 kN; dn = 750000 / (0.802
// x 32 x 0.89 x 300) = 109.45 mm; Mu = 750 x (0.500 - 0.89 x 0.10945 / 2)
// = 338.47 kN m.
TEST_F(XSectionReport, FlexuralCapacityPageShowsTheHandWorkedMoment) {
    doc_->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 550.0f));
    doc_->SetBarLayers({{500.0f, 1500.0f}});
    const std::vector<std::string> lines = Page(kCapacity);
    ASSERT_GE(lines.size(), 4u);
    auto number = [&](const std::string& start) {
        for (const std::string& l : lines)
            if (l.rfind(start, 0) == 0) return std::atof(l.c_str() + l.find(':') + 1);
        ADD_FAILURE() << "no line " << start;
        return 0.0;
    };
    EXPECT_NEAR(number("Flexural capacity Mu"), 338.47, 338.47 * 0.001);
    EXPECT_NEAR(number("Depth of neutral axis dn"), 109.45, 109.45 * 0.005);
    EXPECT_NEAR(number("Depth of section D"), 550.0, 0.05);
    EXPECT_EQ(doc_->GetOutputTreeDoc()->GetColour(doc_->GetOutputTreeDoc()->FindItemByLabel(kCapacity)), 0u);
}

// Two overlapping solids: the page says why and lists the check's message;
// the node turns red.
TEST_F(XSectionReport, ADrawingThatFailsItsCheckShowsTheMessage) {
    doc_->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 550.0f));
    auto over = std::make_unique<CRecta>(1, 100.0f, 100.0f);
    over->MoveTo(100.0f, 100.0f);
    doc_->GetShapeList().AddShape(std::move(over));
    doc_->SetBarLayers({{500.0f, 1500.0f}});
    const std::vector<std::string> lines = Page(kCapacity);
    bool overlapped = false;
    // The error list's entry: its kind, then the check's text.
    for (const std::string& l : lines) overlapped = overlapped || l == "Error:Solid shapes overlapped.";
    EXPECT_TRUE(overlapped) << ::testing::PrintToString(lines);
    EXPECT_EQ(doc_->GetOutputTreeDoc()->GetColour(doc_->GetOutputTreeDoc()->FindItemByLabel(kCapacity)), kRed);
}

// A section without tension steel cannot be calculated: the page says why
// and never adds that no errors or warnings were found.
TEST_F(XSectionReport, ASectionWithoutBarsSaysWhyAndNotThatAllIsWell) {
    doc_->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 550.0f));
    const std::vector<std::string> lines = Page(kCapacity);
    EXPECT_NE(std::find(lines.begin(), lines.end(), LoadStr(70659)), lines.end()) << ::testing::PrintToString(lines);
    EXPECT_EQ(std::find(lines.begin(), lines.end(), LoadStr(32994)), lines.end()) << ::testing::PrintToString(lines);
    EXPECT_EQ(doc_->GetOutputTreeDoc()->GetColour(doc_->GetOutputTreeDoc()->FindItemByLabel(kCapacity)), kRed);
}

// The input page holds a table a shape kind, each shape with its place
// from the origin point, and the "Rotation: 0" heading even with no bar;
// a node the tree does not hold gives no page.
TEST_F(XSectionReport, InputAndWarningsPages) {
    auto hole = std::make_unique<CCircle>(0, 50.0f);
    hole->MoveTo(100.0f, 200.0f);
    doc_->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 550.0f));
    doc_->GetShapeList().AddShape(std::move(hole));
    CTreeDoc* tree = doc_->GetOutputTreeDoc();
    std::unique_ptr<CGlyph> page(
        xsreport::BuildOutputGlyph(*doc_, tree, tree->FindItemByLabelPath(21724, 233), &view_));  // Input > Text
    ASSERT_NE(page, nullptr);
    const CReportGrid* rect = nullptr;
    const CReportGrid* circle = nullptr;
    for (const CReportGrid* g : GridsOf(page.get())) {
        if (g->GetHeaderText() == "Rectangle") rect = g;
        if (g->GetHeaderText() == "Circle") circle = g;
    }
    ASSERT_NE(rect, nullptr);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(rect->GetRowCount(), 3);
    EXPECT_EQ(rect->GetCellText(2, 1), "Solid");
    EXPECT_EQ(rect->GetCellText(0, 4), "Width");
    EXPECT_EQ(std::atof(rect->GetCellText(2, 4).c_str()), 300.0);
    EXPECT_EQ(std::atof(rect->GetCellText(2, 5).c_str()), 550.0);
    // The circle's reference point is its centre, (150, 250).
    EXPECT_EQ(circle->GetCellText(2, 1), "Void");
    EXPECT_EQ(std::atof(circle->GetCellText(2, 2).c_str()), 150.0);
    EXPECT_EQ(std::atof(circle->GetCellText(2, 3).c_str()), 250.0);
    EXPECT_EQ(std::atof(circle->GetCellText(2, 4).c_str()), 50.0);
    const std::vector<std::string> input = Page(21724, 233);
    EXPECT_NE(std::find(input.begin(), input.end(), "Rotation: 0"), input.end()) << ::testing::PrintToString(input);
    EXPECT_EQ(xsreport::BuildOutputGlyph(*doc_, tree, tree->GetCount(), &view_), nullptr);  // no such node
}

// A trapezium of top width 200, bottom width 300 and height 100 whose top
// left corner lies 50 right of its bottom left one (its dialog's and the
// palette's Top Left X 50), its top left corner at (400, 0): the Input
// page prints the four values the dialog takes, so that the shape can be
// built again from them.
TEST_F(XSectionReport, TheTrapeziumPrintsItsTopLeftXAsItsDialogShows) {
    auto trapezium = std::make_unique<CTrape>(1, 200.0f, 300.0f, 50.0f, 100.0f);
    trapezium->MoveTo(400.0f, 0.0f);
    doc_->GetShapeList().AddShape(std::move(trapezium));
    CTreeDoc* tree = doc_->GetOutputTreeDoc();
    std::unique_ptr<CGlyph> page(
        xsreport::BuildOutputGlyph(*doc_, tree, tree->FindItemByLabelPath(21724, 233), &view_));  // Input > Text
    ASSERT_NE(page, nullptr);
    const CReportGrid* grid = nullptr;
    for (const CReportGrid* g : GridsOf(page.get()))
        if (g->GetHeaderText() == "Trapezium") grid = g;
    ASSERT_NE(grid, nullptr);
    const std::vector<std::pair<std::string, double>> columns = {
        {"Top Width", 200.0}, {"Bottom Width", 300.0}, {"Height", 100.0}, {"Top Left X", 50.0}};
    for (size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(columns[i].first);
        EXPECT_EQ(grid->GetCellText(0, 4 + static_cast<int>(i)), columns[i].first);
        EXPECT_EQ(std::atof(grid->GetCellText(2, 4 + static_cast<int>(i)).c_str()), columns[i].second);
    }
}

float Value(const CReportGrid& grid, int row, int col) {
    const CReportGrid::UnitRecord* unit = grid.GetUnitRecord(col);
    return unit && row < static_cast<int>(unit->values.size()) ? unit->values[static_cast<size_t>(row)] : -1.0f;
}

// The flexural table of "Flexural Capacity" on case R (AS 3600-2018 cl.
// 8.1.3): phi Mu = 0.85 x 338.47 = 287.70 kN m in the initial and final
// condition, ku = 109.45 / 500 = 0.2189, dtens 500 mm; one data row (no
// reversed moment) and one layer table of the one bar (1500 mm2 at 500 mm,
// strained 0.003 x (500 - 109.45) / 109.45 = 0.010705, 4.28 times its
// yield strain 500 / 200000). Without design comments the table keeps a
// bottom margin and no report id is registered.
TEST_F(XSectionReport, FlexuralCapacityPageHoldsTheResultTables) {
    doc_->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 550.0f));
    doc_->SetBarLayers({{500.0f, 1500.0f}});
    CTreeDoc* tree = doc_->GetOutputTreeDoc();
    std::unique_ptr<CGlyph> page(xsreport::BuildOutputGlyph(*doc_, tree, tree->FindItemByLabel(kCapacity), &view_));
    const std::vector<const CReportGrid*> grids = GridsOf(page.get());
    ASSERT_EQ(grids.size(), 2u);
    const CReportGrid& summary = *grids[0];
    EXPECT_EQ(summary.GetColumnCount(), 13);
    EXPECT_EQ(summary.GetRowCount(), 4);
    EXPECT_EQ(summary.GetStoredText(1, 3), "Phi Mu");
    EXPECT_EQ(summary.GetStoredText(0, 3), "Initial Condition");
    EXPECT_EQ(summary.GetStoredText(2, 3), "kNm");
    EXPECT_NEAR(Value(summary, 3, 3), 287.70, 287.70 * 0.001);
    EXPECT_NEAR(Value(summary, 3, 4), 0.2189, 0.2189 * 0.005);
    EXPECT_NEAR(Value(summary, 3, 5), 287.70, 287.70 * 0.001);
    EXPECT_NEAR(Value(summary, 3, 7), 500.0, 0.01);
    EXPECT_FALSE(doc_->GetResultsItem()->ContainsReportId(13361));
    const CReportGrid& layers = *grids[1];
    EXPECT_EQ(layers.GetRowCount(), 3);  // two header rows and the bar
    EXPECT_EQ(layers.GetStoredText(0, 2), "Depth");
    EXPECT_NEAR(Value(layers, 2, 1), 1500.0, 1e-3);
    EXPECT_NEAR(Value(layers, 2, 2), 500.0, 1e-3);
    EXPECT_NEAR(std::fabs(Value(layers, 2, 9)), 0.010705, 0.010705 * 0.01);
    EXPECT_NEAR(Value(layers, 2, 10), 4.282, 4.282 * 0.01);
}

// The working-stress page under Ms = 150 kN m on case R: the cracked
// section's neutral axis and steel stress by hand (n = Es / Ec of the
// grade, rho n = 1500 n / (300 x 500), kd = 500 (sqrt(2 rho n + (rho n)^2)
// - rho n), Icr = 300 kd^3 / 3 + n 1500 (500 - kd)^2, fs = n Ms (500 - kd)
// / Icr) in the summary row and the service layer table.
TEST_F(XSectionReport, WorkingStressPageShowsTheCrackedSection) {
    doc_->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 550.0f));
    doc_->SetBarLayers({{500.0f, 1500.0f}});
    doc_->GetDataSets()->GetDesignAction()->actions[1][0] = 150.0f;
    auto* concrete = dynamic_cast<InConcreteDataSet*>(doc_->GetDataSets()->GetItem(26, 0));
    const double Ec = concrete->GetCodeRecord().designModulus.Get(
        static_cast<short>(doc_->GetDataSets()->GetGeneral()->concreteStrength));
    const double n = 200000.0 / Ec;
    const double rn = 1500.0 * n / (300.0 * 500.0);
    const double kd = 500.0 * (std::sqrt(2.0 * rn + rn * rn) - rn);
    const double Icr = 300.0 * kd * kd * kd / 3.0 + n * 1500.0 * (500.0 - kd) * (500.0 - kd);
    const double fs = n * 150.0e6 * (500.0 - kd) / Icr;
    CTreeDoc* tree = doc_->GetOutputTreeDoc();
    const int node = tree->FindItemByLabelPath(21724, 33794);  // Working Stress Check > Text
    ASSERT_GE(node, 0);
    std::unique_ptr<CGlyph> page(xsreport::BuildOutputGlyph(*doc_, tree, node, &view_));
    const std::vector<const CReportGrid*> grids = GridsOf(page.get());
    ASSERT_EQ(grids.size(), 2u);
    const CReportGrid& summary = *grids[0];
    EXPECT_EQ(summary.GetRowCount(), 4);
    EXPECT_EQ(summary.GetStoredText(1, 7), "Kdser");
    EXPECT_NEAR(Value(summary, 3, 0), 150.0, 1e-3);
    EXPECT_NEAR(Value(summary, 3, 7), kd, kd * 0.002);
    EXPECT_NEAR(Value(summary, 3, 8), fs, fs * 0.002);
    EXPECT_NEAR(Value(summary, 3, 12), Icr, Icr * 0.002);
    EXPECT_NEAR(Value(*grids[1], 2, 7), -fs, fs * 0.002);
}

// "Transfer Stress Check" > "Text" on case R under the transfer total
// moment 150 kN m of the design actions: the stress limits of the section
// (n = Es / Ec of the grade, rho n = 1500 n / (300 x 500), kd = 500
// (sqrt(2 rho n + (rho n)^2) - rho n), Icr = 300 kd^3 / 3 + n 1500 (500 -
// kd)^2, fc = M kd / Icr; the gross-section faces at +-150e6 / (300 x
// 550^2 / 6) = +-9.917 MPa; P / A = 0 with no prestress and no axial
// force; no steel added), and the layer table of its snapshot with the bar
// at its stress -n M (500 - kd) / Icr.
TEST_F(XSectionReport, TransferStressPageShowsTheStressLimits) {
    doc_->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 550.0f));
    doc_->SetBarLayers({{500.0f, 1500.0f}});
    doc_->GetDataSets()->GetDesignAction()->actions[3][0] = 150.0f;
    auto* concrete = dynamic_cast<InConcreteDataSet*>(doc_->GetDataSets()->GetItem(26, 0));
    const double Ec = concrete->GetCodeRecord().designModulus.Get(
        static_cast<short>(doc_->GetDataSets()->GetGeneral()->concreteStrength));
    const double n = 200000.0 / Ec;
    const double rn = 1500.0 * n / (300.0 * 500.0);
    const double kd = 500.0 * (std::sqrt(2.0 * rn + rn * rn) - rn);
    const double Icr = 300.0 * kd * kd * kd / 3.0 + n * 1500.0 * (500.0 - kd) * (500.0 - kd);
    const double fc = 150.0e6 * kd / Icr, fs = n * 150.0e6 * (500.0 - kd) / Icr;
    const double face = 150.0e6 / (300.0 * 550.0 * 550.0 / 6.0);
    ASSERT_NEAR(face, 9.917, 0.0005);
    CTreeDoc* tree = doc_->GetOutputTreeDoc();
    const int node = tree->FindItemByLabelPath(21724, 33795);  // "Text" under the check
    ASSERT_GE(node, 0);
    std::unique_ptr<CGlyph> page(xsreport::BuildOutputGlyph(*doc_, tree, node, &view_));
    ASSERT_NE(page, nullptr);
    const std::vector<const CReportGrid*> grids = GridsOf(page.get());
    ASSERT_EQ(grids.size(), 2u);
    const CReportGrid& summary = *grids[0];
    EXPECT_EQ(summary.GetStoredText(1, 0), "P/A");
    EXPECT_EQ(summary.GetStoredText(1, 4), "Kdser");
    EXPECT_NEAR(Value(summary, 3, 0), 0.0, 1e-6);
    EXPECT_NEAR(Value(summary, 3, 1), face, 0.005);
    EXPECT_NEAR(Value(summary, 3, 2), -face, 0.005);
    EXPECT_NEAR(Value(summary, 3, 3), fc, fc * 0.002);
    EXPECT_NEAR(Value(summary, 3, 4), kd, kd * 0.002);
    EXPECT_NEAR(Value(summary, 3, 5), 0.0, 1e-6);
    EXPECT_NEAR(Value(summary, 3, 6), 0.0, 1e-6);
    EXPECT_NEAR(Value(*grids[1], 2, 1), 1500.0, 1e-3);
    EXPECT_NEAR(Value(*grids[1], 2, 7), -fs, fs * 0.002);
    EXPECT_EQ(tree->GetColour(node), 0u);
}

// "Flexural Design" with bars of its own: 300 x 600, 942 mm2 drawn at 550
// mm, the bottom record N20 at 40 cover (its centre also at 550 mm), M* =
// 250 kN m. AS 3600-2018 cl. 8.1.3 with phi 0.85: 0.85 T (550 - T / (2 x
// 0.802 x 32 x 300)) = 250 kN m gives T = 573.61 kN, As = 1147.2 mm2, so
// the design adds 1147.2 - 942 = 205.2 mm2. The section analysis accepts
// phi Mu from M* to 0.5 % above it: the area added lies between that of
// M* and that of 1.005 M* (the same steps for 251.25 kN m). The page's
// table shows that area as the bottom steel added for strength, phi Mu of
// the final condition at M*, and the design snapshot's two layers.
TEST_F(XSectionReport, FlexuralDesignPageHoldsTheDesignTables) {
    doc_->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 600.0f));
    doc_->SetBarLayers({{550.0f, 942.0f}});
    XSectionDataSets* sets = doc_->GetDataSets();
    auto* bars = dynamic_cast<DefReinBar*>(sets->GetItem(27, 0));
    ASSERT_TRUE(bars && bars->Sizes(0));
    int n20 = -1;
    for (int i = 0; i < bars->GetRecordCount(141, 0, nullptr) && n20 < 0; ++i)
        if (std::fabs(bars->Sizes(0)->At(i).diameter - 20.0f) < 1e-3f) n20 = i;
    ASSERT_GE(n20, 0);
    for (DesignReinforcement::Layer& l : sets->GetDesignRein()->rein.layers) {
        l.type = 0;
        l.size = n20;
        l.cover = 40.0f;
        l.area = 0.0f;
    }
    sets->GetDesignAction()->actions[0][0] = 250.0f;
    const double k = 2.0 * 0.802 * 32.0 * 300.0;
    auto addedFor = [&](double moment) {
        const double T = (550.0 - std::sqrt(550.0 * 550.0 - 4.0 * (moment * 1.0e6 / 0.85) / k)) * k / 2.0;
        return T / 500.0 - 942.0;
    };
    const double low = addedFor(250.0), high = addedFor(1.005 * 250.0);
    ASSERT_NEAR(low, 205.2, 0.1);
    CTreeDoc* tree = doc_->GetOutputTreeDoc();
    std::unique_ptr<CGlyph> page(xsreport::BuildOutputGlyph(*doc_, tree, tree->FindItemByLabel(21740), &view_));
    const std::vector<const CReportGrid*> grids = GridsOf(page.get());
    ASSERT_EQ(grids.size(), 2u);
    EXPECT_EQ(grids[1]->GetRowCount(), 4);  // the drawn bars and the design layer
    for (const double area : {static_cast<double>(sets->GetDesignRein()->rein.layers[1].area),
                              static_cast<double>(Value(*grids[0], 3, 10)), static_cast<double>(Value(*grids[0], 3, 12)),
                              static_cast<double>(Value(*grids[1], 3, 1))}) {
        EXPECT_GE(area, low - 0.5);
        EXPECT_LE(area, high + 0.5);
    }
    EXPECT_GE(Value(*grids[0], 3, 5), 250.0 - 0.01);
    EXPECT_LE(Value(*grids[0], 3, 5), 1.005 * 250.0 + 0.01);
    EXPECT_NEAR(Value(*grids[1], 3, 2), 550.0, 1e-3);
}

// "Flexural Design" of a section without bars of its own, both ways: 300 x
// 600, both design records N20 at 40 cover (centres 50 mm from the faces,
// d = 550 mm), M* = +250 kN m (the bottom record in tension) and -250 kN m
// (the top one). AS 3600-2018 cl. 8.1.3 with phi 0.85 (ku well below
// 0.36): 0.85 T (550 - T / (2 x 0.802 x 32 x 300)) = M gives T, As = T /
// 500 = 1147.2 mm2 at M = 250 kN m. The section analysis accepts phi Mu
// from M* to 0.5 % above it, so As lies between the areas of M = 250 and
// of M = 251.25 kN m; the other record gets nothing, and the page gives
// the area with its place.
TEST_F(XSectionReport, FlexuralDesignOfASectionWithoutBarsEitherWay) {
    doc_->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 600.0f));
    XSectionDataSets* sets = doc_->GetDataSets();
    auto* bars = dynamic_cast<DefReinBar*>(sets->GetItem(27, 0));
    ASSERT_TRUE(bars && bars->Sizes(0));
    int n20 = -1;
    for (int i = 0; i < bars->GetRecordCount(141, 0, nullptr) && n20 < 0; ++i)
        if (std::fabs(bars->Sizes(0)->At(i).diameter - 20.0f) < 1e-3f) n20 = i;
    ASSERT_GE(n20, 0);
    for (DesignReinforcement::Layer& l : sets->GetDesignRein()->rein.layers) {
        l.type = 0;
        l.size = n20;
        l.cover = 40.0f;
    }
    const double k = 2.0 * 0.802 * 32.0 * 300.0;
    auto areaFor = [&](double moment) {
        const double T = (550.0 - std::sqrt(550.0 * 550.0 - 4.0 * (moment * 1.0e6 / 0.85) / k)) * k / 2.0;
        return T / 500.0;
    };
    const double low = areaFor(250.0), high = areaFor(1.005 * 250.0);
    ASSERT_NEAR(low, 1147.2, 0.1);
    struct Case {
        float moment;
        int tension;           // the record in tension
        const char* placed;    // the page's line of it
    };
    const Case cases[] = {{250.0f, 1, "Bottom design reinforcement: "}, {-250.0f, 0, "Top design reinforcement: "}};
    for (const Case& c : cases) {
        for (DesignReinforcement::Layer& l : sets->GetDesignRein()->rein.layers) l.area = 0.0f;
        sets->GetDesignAction()->actions[0][0] = c.moment;
        doc_->SetModifiedFlag(true);
        const std::vector<std::string> lines = Page(21740);
        const float tension = sets->GetDesignRein()->rein.layers[c.tension].area;
        EXPECT_GE(tension, low - 0.5) << c.moment;
        EXPECT_LE(tension, high + 0.5) << c.moment;
        EXPECT_EQ(sets->GetDesignRein()->rein.layers[1 - c.tension].area, 0.0f) << c.moment;
        bool placed = false;
        for (const std::string& l : lines)
            if (l.rfind(c.placed, 0) == 0) {
                placed = true;
                // "... mm2, its centre 550.0 mm below the top" (or above the bottom).
                EXPECT_NE(l.find("550.0 mm"), std::string::npos) << l;
            }
        EXPECT_TRUE(placed) << c.moment << " " << ::testing::PrintToString(lines);
        EXPECT_EQ(doc_->GetOutputTreeDoc()->GetColour(doc_->GetOutputTreeDoc()->FindItemByLabel(21740)), 0u);
    }
}

// A section without bars and without a design moment (the design actions
// as a new section has them): the design needs no reinforcement, the node
// is calculated (black) and the page says so.
TEST_F(XSectionReport, FlexuralDesignWithoutAMomentNeedsNoReinforcement) {
    doc_->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 600.0f));
    const std::vector<std::string> lines = Page(21740);
    EXPECT_NE(std::find(lines.begin(), lines.end(), LoadStr(70695)), lines.end()) << ::testing::PrintToString(lines);
    EXPECT_EQ(doc_->GetDataSets()->GetDesignRein()->rein.layers[0].area, 0.0f);
    EXPECT_EQ(doc_->GetDataSets()->GetDesignRein()->rein.layers[1].area, 0.0f);
    EXPECT_EQ(doc_->GetOutputTreeDoc()->GetColour(doc_->GetOutputTreeDoc()->FindItemByLabel(21740)), 0u);
}

using placedsets::CircleBar;

// "Flexural Design" past the neutral-axis limit, the section as a user
// draws it: 300 x 600, three N20 bars of the general-bar pattern with their
// centres 50 mm above the bottom, both design records N20 at 40 cover (the
// bottom one's centre also at d = 550 mm, the top one's at d' = 50 mm), f'c
// 32 MPa, fsy 500 MPa, Es 200 000 MPa, M* = 700 kN m, AS 3600-2018.
//
// Cl. 8.1.3: alpha2 = 0.85 - 0.0015 x 32 = 0.802, gamma = 0.97 - 0.0025 x
// 32 = 0.89, eps_cu = 0.003. Tension steel alone at the limit ku = 0.36 of
// cl. 8.1.5 (dn = 0.36 x 550 = 198 mm, phi = 1.24 - 13 x 0.36 / 12 = 0.85,
// cl. 2.2.2): Cc = 0.802 x 32 x 0.89 x 198 x 300 = 1356.7 kN, Mu = Cc (550
// - 0.89 x 198 / 2) = 626.6 kN m, phi Mu = 532.6 kN m < M*: compression
// steel takes the rest with dn held at 198 mm. Its strain 0.003 (198 - 50)
// / 198 = 0.002242, below yield (0.0025): sigma' = 448.5 MPa, less the
// displaced concrete 0.802 x 32 = 25.66 MPa. M* / phi = 823.5 kN m:
//   Asc = (823.5 - 626.6) 10^6 / ((448.5 - 25.66) x (550 - 50)) = 931 mm2,
//   Ast = (Cc + Asc x (448.5 - 25.66)) / 500 = 3501 mm2,
// the design adding Ast less the three bars at the bottom and Asc at the
// top. The page lists both, the flexural table the same areas as the steel
// added for strength, and the design comments the compression steel with
// its clause.
TEST_F(XSectionReport, FlexuralDesignPastTheNeutralAxisLimitAddsCompressionSteelAndSaysSo) {
    CShape2D* rect = doc_->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 600.0f));
    XSectionDataSets* sets = doc_->GetDataSets();
    auto* bars = dynamic_cast<DefReinBar*>(sets->GetItem(27, 0));
    ASSERT_TRUE(bars && bars->Sizes(0));
    int n20 = -1;
    for (int i = 0; i < bars->GetRecordCount(141, 0, nullptr) && n20 < 0; ++i)
        if (std::fabs(bars->Sizes(0)->At(i).diameter - 20.0f) < 1e-3f) n20 = i;
    ASSERT_GE(n20, 0);
    const double barArea = bars->Sizes(0)->At(n20).area;
    {
        CReinforcement set;
        for (float x : {60.0f, 150.0f, 240.0f}) set.AddBar(CircleBar(10.0f, x, 550.0f));
        set.formula = std::make_unique<ReinPattern>();
        set.formula->id = kPatternRectGeneralBar;
        set.formula->distanceToEnd = 100000.0f;
        set.formula->barData = {kBarDataBars, 0, n20};
        set.formula->barTemplate = CircleBar(10.0f, 10.0f, 10.0f);
        set.formula->parameters = {0, 0, 0};
        std::vector<CReinforcement> list;
        list.push_back(std::move(set));
        doc_->GetShapeList().SetReinforcement(rect, std::move(list));
    }
    for (DesignReinforcement::Layer& l : sets->GetDesignRein()->rein.layers) {
        l.type = 0;
        l.size = n20;
        l.cover = 40.0f;
        l.area = 0.0f;
    }
    sets->GetDesignAction()->actions[0][0] = 700.0f;

    const double alpha2 = 0.85 - 0.0015 * 32.0, gamma = 0.97 - 0.0025 * 32.0;
    const double d = 550.0, dc = 50.0, dn = 0.36 * d, phi = 1.24 - 13.0 * 0.36 / 12.0;
    const double Cc = alpha2 * 32.0 * gamma * dn * 300.0;
    const double Mc = Cc * (d - gamma * dn / 2.0);
    const double sigma = std::min(500.0, 200000.0 * 0.003 * (dn - dc) / dn) - alpha2 * 32.0;
    const double Asc = (700.0e6 / phi - Mc) / (sigma * (d - dc));
    const double Ast = (Cc + Asc * sigma) / 500.0;
    const double addedBottom = Ast - 3.0 * barArea;
    ASSERT_NEAR(phi, 0.85, 1e-9);
    ASSERT_NEAR(Asc, 931.0, 1.0);
    ASSERT_NEAR(Ast, 3501.0, 1.0);

    CTreeDoc* tree = doc_->GetOutputTreeDoc();
    std::unique_ptr<CGlyph> page(xsreport::BuildOutputGlyph(*doc_, tree, tree->FindItemByLabel(21740), &view_));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(tree->GetColour(tree->FindItemByLabel(21740)), 0u);
    // The records' Area cells take what the design added.
    EXPECT_NEAR(sets->GetDesignRein()->rein.layers[0].area, Asc, Asc * 0.005);
    EXPECT_NEAR(sets->GetDesignRein()->rein.layers[1].area, addedBottom, addedBottom * 0.005);
    const std::vector<const CReportGrid*> grids = GridsOf(page.get());
    ASSERT_GE(grids.size(), 1u);
    EXPECT_NEAR(Value(*grids[0], 3, 5), 700.0, 700.0 * 0.005);  // phi Mu of the final condition
    EXPECT_NEAR(Value(*grids[0], 3, 6), 0.36, 0.36 * 0.005);    // its ku
    EXPECT_NEAR(Value(*grids[0], 3, 9), Asc, Asc * 0.005);      // top steel added
    EXPECT_NEAR(Value(*grids[0], 3, 10), addedBottom, addedBottom * 0.005);

    std::vector<std::string> lines;
    std::function<void(const CGlyph*)> collect = [&](const CGlyph* g) {
        if (auto* text = dynamic_cast<const CTextGlyph*>(g))
            for (const TextGlyphLine& l : text->GetLines()) lines.push_back(l.text);
        for (int i = 0; i < g->GetChildCount(); ++i) collect(g->GetChild(i));
    };
    collect(page.get());
    auto line = [&](const std::string& start) {
        for (const std::string& l : lines)
            if (l.rfind(start, 0) == 0) return l;
        return std::string();
    };
    EXPECT_FALSE(line("Compression reinforcement added at the top:").empty()) << ::testing::PrintToString(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Design Comments:-"), lines.end()) << ::testing::PrintToString(lines);
    const std::string comment = line("    -  AS3600 cl.8.1.5. Asc = ");
    ASSERT_FALSE(comment.empty()) << ::testing::PrintToString(lines);
    const double noted = std::atof(comment.c_str() + std::string("    -  AS3600 cl.8.1.5. Asc = ").size());
    EXPECT_NEAR(noted, Asc, Asc * 0.005) << comment;
}

// A moment tension steel alone carries only beyond the neutral-axis limit
// of cl. 8.1.5 (case R under M* = 600 kN m: at ku = 0.36, dn = 0.36 x 500 =
// 180 mm, the block's force 0.802 x 32 x 0.89 x 300 x 180 = 1233.4 kN, Mu =
// 1233.4 x (500 - 0.89 x 180 / 2) = 517.9 kN m and phi Mu = 0.85 x 517.9 =
// 440.2 kN m by cl. 8.1.3): the section analysis holds the neutral axis at
// the limit and carries the rest with compression steel, about 188 kN m
// over a 450 mm lever arm, some 840 mm2 more at each face, well within the
// 4 % of the section a face may hold. The node is calculated (black), phi Mu
// of the final condition is M* to 0.5 % above it (the analysis' acceptance),
// and the design comments give the compression steel with its clause, with
// the flexural table's report id registered.
TEST_F(XSectionReport, AMomentBeyondTheTensionSteelIsCarriedWithCompressionSteel) {
    doc_->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 550.0f));
    doc_->SetBarLayers({{500.0f, 1500.0f}});
    doc_->GetDataSets()->GetDesignAction()->actions[0][0] = 600.0f;
    EXPECT_TRUE(doc_->CalculateNode(true, kCapacity));
    EXPECT_EQ(doc_->GetOutputTreeDoc()->GetColour(doc_->GetOutputTreeDoc()->FindItemByLabel(kCapacity)), 0u);
    OutXSection* item = doc_->GetResultsItem();
    ASSERT_NE(item, nullptr);
    EXPECT_GE(item->Result(0).finalPhiMu(), 600.0f - 0.5f);
    EXPECT_LE(item->Result(0).finalPhiMu(), 1.005f * 600.0f + 0.5f);
    EXPECT_LE(item->Result(0).finalKu(), 0.36f + 0.0005f);
    EXPECT_GT(item->Result(0).topSteelArea(), 0.0f);
    HeadlessViewWindow window(800, 600);
    PrintViewState view(&window);
    std::unique_ptr<CGlyph> table(xsreport::BuildFlexuralTable(*item, &view, kCapacity));
    std::vector<std::string> lines;
    std::function<void(const CGlyph*)> collect = [&](const CGlyph* g) {
        if (auto* text = dynamic_cast<const CTextGlyph*>(g))
            for (const TextGlyphLine& l : text->GetLines()) lines.push_back(l.text);
        for (int i = 0; i < g->GetChildCount(); ++i) collect(g->GetChild(i));
    };
    collect(table.get());
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "Design Comments:-");
    EXPECT_EQ(lines[1].rfind("    -  AS3600 cl.8.1.5. Asc = ", 0), 0u) << lines[1];
    EXPECT_TRUE(item->ContainsReportId(13361));
}

// Both ways: a section symmetric about mid-depth (300 x 550, 1500 mm2 at 50
// and at 500 mm) under M* = +200 kN m in the first action set and -200 kN m
// (the reverse moment) in the second. By symmetry the hogging capacity
// equals the sagging one, so both rows of the flexural table show the same
// phi Mu; there are two layer tables, and the hogging one gives the layers
// at their depths from the top (50 and 500 mm) like the sagging one.
TEST_F(XSectionReport, BothBendingDirectionsGiveTwoRowsAndTwoLayerTables) {
    doc_->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 550.0f));
    doc_->SetBarLayers({{50.0f, 1500.0f}, {500.0f, 1500.0f}});
    doc_->GetDataSets()->GetDesignAction()->actions[0][0] = 200.0f;
    doc_->GetDataSets()->GetDesignAction()->actions[0][2] = -200.0f;
    ASSERT_TRUE(doc_->CalculateNode(true, kCapacity));
    OutXSection* item = doc_->GetResultsItem();
    ASSERT_NE(item, nullptr);
    EXPECT_GT(item->Result(0).initialPhiMu(), 200.0f);
    EXPECT_NEAR(item->Result(1).initialPhiMu(), item->Result(0).initialPhiMu(), 0.01);
    EXPECT_NEAR(item->Result(1).designMoment(), -200.0f, 1e-3f);
    CTreeDoc* tree = doc_->GetOutputTreeDoc();
    std::unique_ptr<CGlyph> page(xsreport::BuildOutputGlyph(*doc_, tree, tree->FindItemByLabel(kCapacity), &view_));
    const std::vector<const CReportGrid*> grids = GridsOf(page.get());
    ASSERT_EQ(grids.size(), 3u);
    EXPECT_EQ(grids[0]->GetRowCount(), 5);
    EXPECT_NEAR(Value(*grids[0], 4, 3), Value(*grids[0], 3, 3), 0.01);
    for (int t = 1; t <= 2; ++t) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(Value(*grids[t], 2, 2), 50.0, 1e-3);
        EXPECT_NEAR(Value(*grids[t], 3, 2), 500.0, 1e-3);
    }
}

// The second service row: shown when the moments change sign or the second
// direction's is the larger.
TEST(XSectionReportRows, SecondServiceRow) {
    const struct {
        float a, b, ma, mb;
        bool shown;
    } cases[] = {{50, 0, 40, 45, true}, {50, -20, 50, -20, true}, {50, 0, 50, 0, false}, {50, 20, 50, 20, false},
                 {50, 60, 50, 50, true}};
    for (const auto& c : cases)
        EXPECT_EQ(OutXSection::HasSecondServiceRow(c.a, c.b, c.ma, c.mb), c.shown) << c.a << " " << c.b;
}

// The "Shear Design" page of case R under V* = 250 kN (AS 3600-2018 cl.
// 8.2, worked in full in tests/xsection/XSectionShearTest.cpp): dv = 450
// mm, phi Vuc = 0.75 x 0.15 x 300 x 450 x sqrt 32 = 85.913 kN (cl. 8.2.4),
// Asv/s = (250 / 0.75 - 114.551) / (500 x 450 x cot 36 / 1000) = 0.70646
// mm2/mm (cl. 8.2.5.2) above Asv.min/s 0.27153 (cl. 8.2.1.7), theta 36
// degrees, phi Vu.max = 847.391 kN (cl. 8.2.3.3): one row under its
// headings and units; no shear comment, no design comments. Under V* =
// 900 kN the section fails: the comment cell gives phi Vu.max and the
// design comment follows the table.
TEST_F(XSectionReport, ShearDesignPageHoldsTheSectionsShearRow) {
    doc_->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 550.0f));
    doc_->SetBarLayers({{500.0f, 1500.0f}});
    doc_->GetDataSets()->GetDesignAction()->actions[0][1] = 250.0f;
    CTreeDoc* tree = doc_->GetOutputTreeDoc();
    {
        std::unique_ptr<CGlyph> page(xsreport::BuildOutputGlyph(*doc_, tree, tree->FindItemByLabel(33359), &view_));
        const std::vector<const CReportGrid*> grids = GridsOf(page.get());
        ASSERT_EQ(grids.size(), 1u);
        const CReportGrid& g = *grids[0];
        EXPECT_EQ(g.GetColumnCount(), xsreport::kShearTableColumns);
        EXPECT_EQ(g.GetRowCount(), 3);
        EXPECT_EQ(g.GetStoredText(0, 0), LoadStr(33250));   // V*
        EXPECT_EQ(g.GetStoredText(0, 11), LoadStr(33254));  // Asv/s
        EXPECT_EQ(g.GetStoredText(1, 0), "kN");
        EXPECT_NEAR(Value(g, 2, 0), 250.0, 1e-3);
        EXPECT_NEAR(Value(g, 2, 2), 500.0, 1e-3);
        EXPECT_NEAR(Value(g, 2, 3), 1500.0, 1e-2);
        EXPECT_NEAR(Value(g, 2, 4), 300.0, 1e-2);
        EXPECT_NEAR(Value(g, 2, 5), 85.913, 0.01);
        EXPECT_NEAR(Value(g, 2, 6), 250.0, 0.02);
        EXPECT_NEAR(Value(g, 2, 7), 847.391, 0.05);
        EXPECT_NEAR(Value(g, 2, 10), 36.0, 1e-3);
        EXPECT_NEAR(Value(g, 2, 11), 0.70646, 1e-4);
        EXPECT_EQ(g.GetStoredText(2, 12), "");
        const std::vector<std::string> lines = Page(33359);
        EXPECT_EQ(std::find(lines.begin(), lines.end(), LoadStr(79911)), lines.end()) << ::testing::PrintToString(lines);
    }
    doc_->GetDataSets()->GetDesignAction()->actions[0][1] = 900.0f;
    doc_->SetModifiedFlag(true);
    ASSERT_TRUE(doc_->CalculateNode(true, 33359));
    std::unique_ptr<CGlyph> page(xsreport::BuildOutputGlyph(*doc_, tree, tree->FindItemByLabel(33359), &view_));
    const std::vector<const CReportGrid*> grids = GridsOf(page.get());
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_EQ(grids[0]->GetStoredText(2, 12), LoadStr(33248) + "847.4");
    const std::vector<std::string> lines = Page(33359);
    EXPECT_NE(std::find(lines.begin(), lines.end(), LoadStr(79911)), lines.end()) << ::testing::PrintToString(lines);
}

}  // namespace xsreporttest
