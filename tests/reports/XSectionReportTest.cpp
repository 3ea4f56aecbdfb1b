// The report pages of a cross section's output tree, as a click on a node
// gives them: the flexural-capacity page calculates the section and shows
// Mu against the rectangular stress block worked by hand; a drawing that
// fails its check shows the check's message and colours the node red.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "document/DruxRegistry.h"
#include "graphics/PrintViewState.h"
#include "graphics/TextGlyph.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "reports/XSectionReport.h"
#include "tests/app/FileNewFrame.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/support/TestEnvironment.h"
#include "tests/xsection/CrossSectionRun.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/items/XSectionItems.h"

namespace xsreporttest {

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
        if (auto* text = dynamic_cast<CTextGlyph*>(page.get()))
            for (const TextGlyphLine& l : text->GetLines()) lines.push_back(l.text);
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

// The input page lists each shape with its place from the origin point;
// a node that shows no page gives none.
TEST_F(XSectionReport, InputAndWarningsPages) {
    auto hole = std::make_unique<CCircle>(0, 50.0f);
    hole->MoveTo(100.0f, 200.0f);
    doc_->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 550.0f));
    doc_->GetShapeList().AddShape(std::move(hole));
    // The circle's reference point is its centre, (150, 250).
    const std::vector<std::string> input = Page(21724, 233);  // Input > Text
    EXPECT_NE(std::find(input.begin(), input.end(), "Rectangle  Solid  at (0, 0)"), input.end());
    EXPECT_NE(std::find(input.begin(), input.end(), "Circle  Void  at (150, 250)"), input.end());
    CTreeDoc* tree = doc_->GetOutputTreeDoc();
    EXPECT_EQ(xsreport::BuildOutputGlyph(*doc_, tree, tree->FindItemByLabel(33092), &view_), nullptr);  // Strain
}

}  // namespace xsreporttest
