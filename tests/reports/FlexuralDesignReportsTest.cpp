// The flexural design's text reports as the output tree opens them: a
// beam made by File > New > Frame, calculated by Calculate (the analysis,
// then the flexural design) and its "Ultimate" node under "Flexural
// Design" opened through the report builder: a table per span of the
// design at each of the span's points, as the design records hold it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "design/OutFramedes.h"
#include "graphics/PrintViewState.h"
#include "graphics/TextGlyph.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "output/OutputTreeDoc.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "reports/FlexuralDesignReports.h"
#include "reports/ReportGrid.h"
#include "reports/ReportProvider.h"
#include "tests/reports/GlyphsOf.h"
#include "tests/output/FrameAnalysisFixture.h"

using frameanalysis::FrameAnalysisTest;

namespace flexural_design_reports_test {

class FlexuralDesignReports : public FrameAnalysisTest {
protected:
    void SetUp() override {
        FrameAnalysisTest::SetUp();
        view_ = std::make_unique<PrintViewState>(&window_);
    }
    void TearDown() override {
        GetMainFrame()->SetUnitSystem(4, false);
        FrameAnalysisTest::TearDown();
    }
    // New Frame's two-span beam of 8000 spans with its own loads and
    // combinations, designed to AS3600-2009 with the design values set
    // here.
    CFrameDoc* DesignedBeam() {
        if (auto* before = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229))) before->SetModifiedFlag(false);
        CFrameDoc* doc = NewFrameBy([](D& d) {
            d.SelectComboFromWindow(D::kSystem, 6);
            Type(d, D::kSpans, "2");
            d.OnEditChange(D::kSpans);
            TypeFrameDimensions(d);
        });
        if (!doc) return nullptr;
        doc->GetDataSets()->GetGeneralDataSet()->designCodeIdx = 9;
        InDesignDataSet& design = *doc->GetDataSets()->GetDesignDataSet();
        design.phiFlexure = 0.8f;
        design.phiFlexureCompression = 0.6f;
        design.materialFactorConcreteFlexure = 1.0f;
        design.materialFactorReinforcement = 1.0f;
        design.maxNeutralAxisRatio = 0.36f;
        design.minReinfStrengthFactor = 1.2f;
        EXPECT_TRUE(doc->Calculate(true)) << doc->GetOutputErrorList()->GetCount();
        CReportProvider::RefreshOutputTree(doc);
        return doc;
    }
    // The node of the output tree with the label whose grandparent has the
    // branch label.
    static int Node(CFrameDoc* doc, int label, int branchLabel) {
        CTreeDoc* tree = doc->GetOutputTreeDoc();
        for (int k = 0; tree && k < tree->GetCount(); ++k) {
            if (tree->GetLabelId(k) != label) continue;
            const int p = tree->GetParentIndex(k);
            const int g = tree->IsValidIndex(p) ? tree->GetParentIndex(p) : -1;
            if (tree->IsValidIndex(g) && tree->GetLabelId(g) == branchLabel && tree->GetLabelId(p) == 21724) return k;
        }
        return -1;
    }
    std::unique_ptr<CGlyph> Open(CFrameDoc* doc, int node) {
        return std::unique_ptr<CGlyph>(CReportProvider::BuildReportGlyph(doc, doc->GetOutputTreeDoc(), node, view_.get()));
    }

    HeadlessViewWindow window_;
    std::unique_ptr<PrintViewState> view_;
};

TEST_F(FlexuralDesignReports, TheUltimateNodeShowsATableOfTheDesignPerSpan) {
    CFrameDoc* doc = DesignedBeam();
    ASSERT_NE(doc, nullptr);
    OutFramedes& design = *doc->GetOutFramedes();
    ASSERT_TRUE(design.IsCalculated());
    GetMainFrame()->SetUnitSystem(0, false);
    const int node = Node(doc, 13361, 21740);
    ASSERT_GE(node, 0);
    std::unique_ptr<CGlyph> glyph = Open(doc, node);
    ASSERT_NE(glyph, nullptr);
    const std::vector<CReportGrid*> grids = GlyphsOf<CReportGrid>(glyph.get());
    ASSERT_EQ(grids.size(), 2u);
    const OutXLocation* xloc = doc->GetOutXLocation();
    for (int s = 1; s <= 2; ++s) {
        const CReportGrid& grid = *grids[static_cast<size_t>(s - 1)];
        EXPECT_EQ(grid.GetHeaderText(), "Span " + std::to_string(s));
        EXPECT_EQ(grid.GetColumnCount(), 13);
        EXPECT_EQ(grid.GetCellText(1, 2), "M*");
        EXPECT_EQ(grid.GetCellText(2, 2), "kNm");
        EXPECT_EQ(grid.GetCellText(2, 11), "mm2");
        const int first = xloc->spanPoints.Get(s, spanpoints::kFirstDesignPoint);
        const int last = xloc->spanPoints.Get(s, spanpoints::kLastDesignPoint);
        ASSERT_GT(last, first);
        // A row a point, two where its two designs bend it both ways.
        int row = 3;
        for (int p = first; p <= last; ++p) {
            SectionResultRecord r = design.results.Get(0, p, 0);
            SectionResultRecord second = design.results.Get(0, p, 1);
            const bool two = r.designMoment() * second.designMoment() < 0.0f;
            EXPECT_NEAR(std::atof(grid.GetCellText(row, 2).c_str()), r.designMoment(), 0.01) << s << " " << p;
            EXPECT_NEAR(std::atof(grid.GetCellText(row, 6).c_str()), r.finalPhiMu(), 0.01) << s << " " << p;
            EXPECT_NEAR(std::atof(grid.GetCellText(row, 11).c_str()), r.bottomSteelArea(), 0.5) << s << " " << p;
            EXPECT_NEAR(std::atof(grid.GetCellText(row, 10).c_str()), r.topSteelArea(), 0.5) << s << " " << p;
            ++row;
            if (two) {
                EXPECT_NEAR(std::atof(grid.GetCellText(row, 2).c_str()), second.designMoment(), 0.01) << s << " " << p;
                EXPECT_EQ(grid.GetCellText(row, 0), grid.GetCellText(row - 1, 0)) << s << " " << p;
                ++row;
            }
        }
        EXPECT_EQ(grid.GetRowCount(), row) << s;
    }
    // The span's sagging point with the most steel and the support's
    // hogging one are in the table.
    double bottom = 0.0, top = 0.0;
    for (int row = 3; row < grids[0]->GetRowCount(); ++row) {
        bottom = std::max(bottom, std::atof(grids[0]->GetCellText(row, 11).c_str()));
        top = std::max(top, std::atof(grids[0]->GetCellText(row, 10).c_str()));
    }
    EXPECT_GT(bottom, 100.0);
    EXPECT_GT(top, 100.0);
}

// The branch and node captions choose the table: a branch the item does
// not know and the construction node, which has no table, give an empty
// container; the nodes whose tables are still to come and an item not
// calculated give nothing.
TEST_F(FlexuralDesignReports, TheCaptionsChooseTheTableAndANotCalculatedItemGivesNone) {
    CFrameDoc* doc = DesignedBeam();
    ASSERT_NE(doc, nullptr);
    OutFramedes& design = *doc->GetOutFramedes();
    struct Case {
        int branch, caption;
        size_t grids;
    };
    for (const Case& c : {Case{21740, 13361, 2}, Case{33021, 13361, 2}, Case{33022, 13361, 2}, Case{12345, 13361, 0},
                          Case{21740, 13400, 0}}) {
        std::vector<int> context{c.branch};
        std::unique_ptr<CGlyph> g(design.BuildTable(view_.get(), c.caption, &context));
        ASSERT_NE(g, nullptr) << c.branch << " " << c.caption;
        EXPECT_EQ(GlyphsOf<CReportGrid>(g.get()).size(), c.grids) << c.branch << " " << c.caption;
    }
    // The nodes of the tables still to come say there is no output.
    for (int caption : {413, 13365, 21735, 33888, 13399, 13401}) {
        std::vector<int> context{21740};
        EXPECT_EQ(design.BuildTable(view_.get(), caption, &context), nullptr) << caption;
    }
    EXPECT_EQ(flexuralreports::StripOfBranch(33022), 2);
    design.ResetResults();
    std::vector<int> context{21740};
    EXPECT_EQ(design.BuildTable(view_.get(), 13361, &context), nullptr);
    EXPECT_EQ(Open(doc, Node(doc, 13361, 21740)), nullptr);
}

}  // namespace flexural_design_reports_test
