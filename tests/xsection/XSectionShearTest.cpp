// The shear design of a cross section, along the document's own Calculate
// of the "Shear Design" node: the section of hand case R (300 x 550, 1500
// mm2 at 500 mm, f'c 32 MPa, AS 3600-2018 with the shipped design-code
// files) under the design shear of the design-actions page, each number of
// the shear item's record against AS 3600-2018 cl. 8.2 worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "design/OutBeamShear.h"
#include "platform/StringTable.h"
#include "graphics/PrintViewState.h"
#include "reports/ReportGrid.h"
#include "reports/XSectionReport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/xsection/CrossSectionRun.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/items/OutXSection.h"
#include "xsection/items/XSectionItems.h"

namespace xsectionsheartest {

constexpr int kShear = 33359;
constexpr COLORREF kRed = 0x000000FF;

class XSectionShear : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        crosssectionrun::Start(folder_);
        TheApp().OnNewCrossSection();
        doc_ = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230));
        ASSERT_NE(doc_, nullptr);
        sets_ = doc_->GetDataSets();
        auto* concrete = dynamic_cast<InConcreteDataSet*>(sets_->GetItem(26, 0));
        ASSERT_NE(concrete, nullptr);
        short grade = -1;
        for (short g = 0; g < 30 && grade < 0; ++g)
            if (std::fabs(concrete->GetCompressiveStrength(false, g) - 32.0f) < 1e-3f) grade = g;
        ASSERT_GE(grade, 0) << "no 32 MPa grade";
        sets_->GetGeneral()->concreteStrength = grade;
        doc_->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 550.0f));
        doc_->SetBarLayers({{500.0f, 1500.0f}});
    }
    void TearDown() override { crosssectionrun::End(); }
    COLORREF Colour(int label) {
        CTreeDoc* tree = doc_->GetOutputTreeDoc();
        return tree->GetColour(tree->FindItemByLabel(label));
    }
    std::string folder_;
    CXSectionDoc* doc_ = nullptr;
    XSectionDataSets* sets_ = nullptr;
};

// The hand working common to every case (AS 3600-2018, the section of case
// R with no design moment, so the design adds no steel and d = 500 mm):
//   phi = 0.75 for shear (Table 2.2.2, the shipped design data);
//   bv = 300 mm, the least web width of the rectangle;
//   dv = max(0.72 D, 0.9 d) = max(396, 450) = 450 mm (cl. 8.2.1.9);
//   sqrt(f'c) = sqrt 32 = 5.65685 MPa (below the 8 MPa limit, cl. 8.2.1.8);
//   Vuc by cl. 8.2.4.1 with the simplified kv of cl. 8.2.4.3:
//     without shear steel kv = 200 / (1000 + 1.3 x 450) = 0.1262, at most
//     0.10: Vuc = 0.10 x 300 x 450 x 5.65685 = 76.368 kN, phi Vuc = 57.276;
//     with at least the minimum kv = 0.15: Vuc = 114.551 kN, phi Vuc =
//     85.913 kN; theta-v = 36 degrees, cot = 1.376382;
//   Vu.max = 0.55 f'c bv dv cot / (1 + cot^2) = 0.55 x 32 x 300 x 450 x
//     0.475528 = 1129.855 kN, phi Vu.max = 847.391 kN (cl. 8.2.3.3);
//   Asv.min / s = 0.08 sqrt(f'c) bv / fsy.f = 0.08 x 5.65685 x 300 / 500 =
//     0.27153 mm2/mm (cl. 8.2.1.7, N-grade stirrups fsy.f = 500 MPa);
//   Vus = (Asv / s) fsy.f dv cot = (Asv / s) x 309685.9 N (cl. 8.2.5.2), so
//     phi Vu.min = 0.75 (114551 + 0.27153 x 309685.9) = 148.980 kN;
//   no shear steel where V* <= 0.5 phi Vuc = 28.638 kN (cl. 8.2.1.6, D < 750).
struct ShearCase {
    const char* name;
    float vStar;          // kN, the ultimate shear of the design actions
    float steelRatio;     // Asv/s, mm2/mm (0: none needed; 99999: fails)
    float concrete;       // phi Vuc, kN
    float capacity;       // phi Vu, kN
    float steel;          // phi Vus, kN
    int minGoverns;       // the minimum reinforcement governs
    bool noSteel;         // the "no shear steel" code of the record
    int comment;          // the design comment's string (0 none)
};

// V* = 250 kN: Asv/s = (250 / 0.75 - 114.551) / 309.6859 = 0.70646 mm2/mm
//   above the minimum; phi Vus = 250 - 85.913 = 164.087, phi Vu = 250.0.
// V* = 120 kN: (160 - 114.551) / 309.6859 = 0.14676 below 0.27153: the
//   minimum governs, phi Vus = 0.75 x 0.27153 x 309.6859 = 63.067, phi Vu =
//   85.913 + 63.067 = 148.980.
// V* = 20 kN <= 28.638: no shear steel, phi Vu = phi Vuc of kv 0.10 = 57.276.
// V* = 900 kN > phi Vu.max = 847.391: the section fails in shear; phi Vu
//   reads phi Vu.max and the design comment says so.
const ShearCase kCases[] = {
    {"RequiredSteel", 250.0f, 0.70646f, 85.913f, 250.0f, 164.087f, 0, false, 0},
    {"MinimumGoverns", 120.0f, 0.27153f, 85.913f, 148.980f, 63.067f, 1, false, 0},
    {"NoShearSteel", 20.0f, 0.0f, 57.276f, 57.276f, 0.0f, 0, true, 0},
    {"FailsInShear", 900.0f, 99999.0f, 85.913f, 847.391f, 0.0f, 0, false, 85200},
};

TEST_F(XSectionShear, ShearDesignNodeDesignsTheSectionByTheCodesShearRules) {
    for (const ShearCase& c : kCases) {
        SCOPED_TRACE(c.name);
        sets_->GetDesignAction()->actions[0][1] = c.vStar;
        ASSERT_TRUE(doc_->CalculateNode(true, kShear));
        EXPECT_EQ(Colour(kShear), 0u);
        OutXSection& item = *doc_->GetResultsItem();
        EXPECT_FLOAT_EQ(item.GetShearCapacityFactor(), 0.75f);
        OutBeamShear& shear = *doc_->GetShearItem();
        ASSERT_TRUE(shear.IsCalculated());
        const ShearLocationRecord r = shear.ResultAt(0);
        EXPECT_FLOAT_EQ(r.designShear, c.vStar);
        EXPECT_NEAR(r.webWidth, 300.0f, 0.01f);
        EXPECT_NEAR(r.effectiveDepth, 500.0f, 0.01f);
        // The tension steel of the capacity: the one layer below dn.
        EXPECT_NEAR(r.tensionSteelArea, 1500.0f, 0.01f);
        EXPECT_NEAR(r.maxShearCapacity, 847.391f, 0.05f);
        EXPECT_NEAR(r.concreteShearCapacity, c.concrete, 0.01f);
        EXPECT_NEAR(r.shearCapacity, c.capacity, 0.02f);
        if (c.steelRatio >= 99998.0f) {
            EXPECT_GE(r.steelRatio, 99998.0f);
        } else {
            EXPECT_NEAR(r.steelRatio, c.steelRatio, 1e-4f);
        }
        EXPECT_NEAR(r.steelShearCapacity, c.steel, 0.02f);
        EXPECT_EQ(r.minSteelCode, c.minGoverns);
        EXPECT_EQ(r.setSpacing[0] == 9999.0f, c.noSteel);
        if (!c.noSteel && c.steelRatio < 99998.0f) {
            EXPECT_NEAR(r.strutAngle * 180.0f / 3.14159265f, 36.0f, 1e-3f);
            // The report's table shows Theta in degrees, and says so.
            HeadlessViewWindow window;
            PrintViewState view(&window);
            std::unique_ptr<CGlyph> table(xsreport::BuildShearTable(shear, &view));
            ASSERT_NE(table, nullptr);
            ASSERT_GT(table->GetChildCount(), 0);
            auto* grid = dynamic_cast<CReportGrid*>(table->GetChild(0));
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->GetCellText(0, 10), "Theta");
            EXPECT_EQ(grid->GetCellText(1, 10), "deg");
            EXPECT_NEAR(std::atof(grid->GetCellText(2, 10).c_str()), 36.0, 0.01);
        }
        const std::string comment = shear.designComments.Get(0, 0).c_str();
        if (c.comment == 0) {
            EXPECT_TRUE(comment.empty()) << comment;
        } else {
            // The location text without its position: the section is one place.
            EXPECT_EQ(LoadStr(c.comment).rfind(comment, 0), 0u) << comment;
            EXPECT_FALSE(comment.empty());
        }
    }
}

// A reversed ultimate shear designs by its size: -250 kN gives the 250 kN
// case's Asv/s 0.70646 mm2/mm (cl. 8.2.5.2 on |V*|).
TEST_F(XSectionShear, AReversedShearIsDesignedByItsSize) {
    sets_->GetDesignAction()->actions[0][1] = -250.0f;
    ASSERT_TRUE(doc_->CalculateNode(true, kShear));
    const ShearLocationRecord r = doc_->GetShearItem()->ResultAt(0);
    EXPECT_FLOAT_EQ(r.designShear, 250.0f);
    EXPECT_NEAR(r.steelRatio, 0.70646f, 1e-4f);
}

// Without concrete the shear item has no section: it is not calculated
// and says so (no record is designed on nothing).
TEST_F(XSectionShear, ASectionWithoutConcreteIsNotDesignedForShear) {
    OutBeamShear& shear = *doc_->GetShearItem();
    SectionShearInput in;
    in.designCode = 11;
    in.designShear = 100.0f;
    CXSectionShapeList empty;
    EXPECT_FALSE(shear.CalculateSectionShear(empty, in));
    EXPECT_FALSE(shear.IsCalculated());
}

}  // namespace xsectionsheartest
