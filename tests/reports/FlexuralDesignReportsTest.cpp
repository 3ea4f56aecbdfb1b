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
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "document/dataset/FrameDataSets.h"
#include "output/OutputTreeDoc.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "reports/FlexuralDesignReports.h"
#include "reports/ReportGrid.h"
#include "reports/ReportProvider.h"
#include "tests/reports/GlyphsOf.h"
#include "tests/graphics/RecordingPrinter.h"
#include "graphics/PrintJob.h"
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

// The branch and node captions choose the table: the reinforcement, the
// ultimate and the four service nodes give a table per span; a branch the item does not know and
// the construction node, which has no table, give an empty container; the
// transfer node of a reinforced beam and an item not calculated give
// nothing.
TEST_F(FlexuralDesignReports, TheCaptionsChooseTheTableAndANotCalculatedItemGivesNone) {
    CFrameDoc* doc = DesignedBeam();
    ASSERT_NE(doc, nullptr);
    OutFramedes& design = *doc->GetOutFramedes();
    struct Case {
        int branch, caption;
        size_t grids;
    };
    for (const Case& c : {Case{21740, 13361, 2}, Case{33021, 13361, 2}, Case{33022, 13361, 2}, Case{12345, 13361, 0},
                          Case{21740, 13400, 0}, Case{21740, 21735, 2}, Case{33022, 33888, 2}, Case{21740, 13399, 2},
                          Case{33021, 13401, 2}, Case{12345, 21735, 0}, Case{21740, 413, 2}}) {
        std::vector<int> context{c.branch};
        std::unique_ptr<CGlyph> g(design.BuildTable(view_.get(), c.caption, &context));
        ASSERT_NE(g, nullptr) << c.branch << " " << c.caption;
        EXPECT_EQ(GlyphsOf<CReportGrid>(g.get()).size(), c.grids) << c.branch << " " << c.caption;
    }
    // The transfer table of a beam without prestress says there is no
    // output.
    ASSERT_EQ(design.prestressType, 'N');
    for (int caption : {13365}) {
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

namespace flexural_design_reports_test {

// The Ultimate table of the beam printed on the recording printer, as the
// report window prints it: every page carries some of the table between
// its header and its footer; none is blank. Its heads are whole and a
// ratio shows no unit.
TEST_F(FlexuralDesignReports, TheUltimateTablePrintsNoBlankPage) {
    CFrameDoc* doc = DesignedBeam();
    ASSERT_NE(doc, nullptr);
    std::unique_ptr<CGlyph> glyph = Open(doc, Node(doc, 13361, 21740));
    ASSERT_NE(glyph, nullptr);
    // Its heads whole, and no unit under the ratios: the neutral axis
    // ratio is in mm/mm, the strain ratio is a plain number.
    for (const CReportGrid* grid : GlyphsOf<CReportGrid>(glyph.get())) {
        EXPECT_EQ(grid->GetCellText(1, 0), "Location");
        EXPECT_EQ(grid->GetCellText(2, 7), "mm/mm");
        EXPECT_EQ(grid->GetCellText(2, 9), "");
    }
    view_->SetViewType(162);
    view_->SetRoot(glyph.get());
    RecordingPrinter printer;
    const PrintJobResult result = PrintGlyphTree(*view_, printer);
    ASSERT_GE(result.pagesPrinted, 1);
    const int bodyTop = view_->GetHeaderRect().bottom, bodyBottom = view_->GetFooterRect().top;
    for (size_t page = 0; page < printer.pages.size(); ++page) {
        int inBody = 0;
        for (const auto& c : printer.pages[page]->calls) {
            const std::string op = c.op;
            if ((op == "DrawText" || op == "TextOut") && !c.text.empty() && c.args.size() >= 2 &&
                c.args[1] > bodyTop && c.args[1] < bodyBottom)
                ++inBody;
        }
        EXPECT_GT(inBody, 0) << "page " << page + 1 << " of " << printer.pages.size();
    }
    view_->SetRoot(nullptr);
}

}  // namespace flexural_design_reports_test

namespace flexural_design_reports_test {

// The "Reinforcement" node of the beam with two rows of top bars added on
// the reinforcement page's user-defined top grid: four 16 mm bars over the
// whole of span 1 and 1000 mm on, with their tops 40 below the section's
// top, and two over its first 3000 mm with their tops 60 below. Calculated, each row has its two columns in span 1's
// table: area n x pi 16^2 / 4 (804.2 and 402.1 mm2, within the bar table's
// rounding of 1 %) and depth 40 + 8 = 48 and 60 + 8 = 68 mm at every point
// it reaches developed (checked a development length of 1000 mm from the
// rows' ends: from 1000, the short row up to 2000); past 3000 the short
// row's cells are 0. In span 2 only the long row has its columns.
TEST_F(FlexuralDesignReports, TheReinforcementNodeListsEachEntryAtEveryPoint) {
    CFrameDoc* doc = DesignedBeam();
    ASSERT_NE(doc, nullptr);
    OutFramedes& design = *doc->GetOutFramedes();
    OutXLocation* xloc = doc->GetOutXLocation();
    InReinfDataSet& reinf = *doc->GetDataSets()->GetReinfDataSet();
    InSpansDataSet& spans = *doc->GetDataSets()->GetSpansDataSet();
    // The section's top at a point of span 1, as the design builds it.
    const int first = xloc->spanPoints.Get(1, spanpoints::kFirstDesignPoint);
    design.locationX = xloc->points.Get(first, 0);
    design.designCase = 0;
    design.BuildConcreteSectionAtLocation(static_cast<short>(first), 1, 0);
    const float top = design.referenceLevel;
    const short barType = reinf.generalReinf.Get(0).materialRow;
    short bar16 = -1;
    for (int row = 0; row < design.CountMaterialRecords(27, 141, barType); ++row)
        if (design.ReadMaterialCell(27, 141, 1, row, barType) == 16.0f) bar16 = static_cast<short>(row);
    ASSERT_GE(bar16, 0);
    constexpr short kUserTop = 2;
    const float spanStart = spans.spanPosition.Get(1, 1), spanLength = spans.spanPosition.Get(2, 1) - spanStart;
    auto addRow = [&](short bars, float from, float to, float below) {
        if (reinf.layers.GetExtent(2) < 4) reinf.layers.Resize(reinf.layers.GetExtent(0), 6, 10);
        const short r = ++reinf.layerCounts.At(1, kUserTop);
        ReinfLayer& z = reinf.layers.At(1, kUserTop, r);
        z = ReinfLayer{};
        z.steelType = 0;
        z.materialRow = barType;
        z.barSize = bar16;
        z.numberOfBars = bars;
        z.leftRefColumn = z.rightRefColumn = 1;
        z.leftDistance = from;
        z.rightDistance = to;
        z.leftBarLevel = z.rightBarLevel = top + below;
        z.coverFace = 0;
        z.afterPreExisting = 'N';
    };
    const short before = reinf.layerCounts.Get(1, kUserTop);
    addRow(4, 0.0f, spanLength + 1000.0f, 40.0f);
    addRow(2, 0.0f, 3000.0f, 60.0f);
    ASSERT_TRUE(doc->Calculate(true));
    ASSERT_TRUE(design.IsCalculated());

    const int node = Node(doc, 413, 21740);
    ASSERT_GE(node, 0);
    std::unique_ptr<CGlyph> glyph = Open(doc, node);
    ASSERT_NE(glyph, nullptr);
    const std::vector<CReportGrid*> grids = GlyphsOf<CReportGrid>(glyph.get());
    ASSERT_EQ(grids.size(), 2u);
    const CReportGrid& span1 = *grids[0];
    EXPECT_EQ(span1.GetHeaderText(), "Span 1");
    EXPECT_EQ(span1.GetCellText(1, 0), "Location");
    // The columns of the two rows, by their heads.
    auto columnOf = [](const CReportGrid& g, const std::string& head) {
        for (int c = 1; c < g.GetColumnCount(); ++c)
            if (g.GetCellText(0, c) == head) return c;
        return -1;
    };
    const int full = columnOf(span1, "Top (" + std::to_string(before + 1) + ")");
    const int part = columnOf(span1, "Top (" + std::to_string(before + 2) + ")");
    ASSERT_GT(full, 0);
    ASSERT_GT(part, 0);
    EXPECT_EQ(span1.GetCellText(1, full), "Area");
    EXPECT_EQ(span1.GetCellText(1, full + 1), "Depth");
    EXPECT_EQ(span1.GetCellText(2, full), "mm2");
    const double bar = 3.14159265 * 16.0 * 16.0 / 4.0;
    const int last = xloc->spanPoints.Get(1, spanpoints::kLastDesignPoint);
    ASSERT_EQ(span1.GetRowCount(), last - first + 4);
    int past = 0;
    for (int p = first; p <= last; ++p) {
        const int row = 3 + p - first;
        const double x = xloc->points.Get(p, 0) - spanStart;
        SCOPED_TRACE("x " + std::to_string(x));
        if (x < 1000.0) continue;  // within a development length of the frame's end
        EXPECT_NEAR(std::atof(span1.GetCellText(row, full).c_str()), 4.0 * bar, 0.01 * 4.0 * bar);
        EXPECT_NEAR(std::atof(span1.GetCellText(row, full + 1).c_str()), 48.0, 0.05);
        if (x < 2000.0) {
            EXPECT_NEAR(std::atof(span1.GetCellText(row, part).c_str()), 2.0 * bar, 0.01 * 2.0 * bar);
            EXPECT_NEAR(std::atof(span1.GetCellText(row, part + 1).c_str()), 68.0, 0.05);
        } else if (x > 3001.0) {
            ++past;
            EXPECT_EQ(std::atof(span1.GetCellText(row, part).c_str()), 0.0);
            EXPECT_EQ(std::atof(span1.GetCellText(row, part + 1).c_str()), 0.0);
        }
    }
    EXPECT_GT(past, 3);
    // Span 2: the long row reaches 1000 mm into it and has its columns,
    // with 0 at its last point; the short row has none.
    const CReportGrid& span2 = *grids[1];
    const int reaching = columnOf(span2, "Top (" + std::to_string(before + 1) + ")");
    ASSERT_GT(reaching, 0);
    EXPECT_EQ(std::atof(span2.GetCellText(span2.GetRowCount() - 1, reaching).c_str()), 0.0);
    EXPECT_LT(columnOf(span2, "Top (" + std::to_string(before + 2) + ")"), 0);
    doc->SetModifiedFlag(false);
}

}  // namespace flexural_design_reports_test
