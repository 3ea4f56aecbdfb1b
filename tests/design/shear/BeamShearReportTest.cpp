// The "Beam" report under "Shear Design" of a frame made by File > New >
// Frame with the shipped design-code file: a reinforced T-beam of two
// 9000 mm spans on knife-edge supports, calculated as the program does,
// the table row near the interior support against a hand calculation.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "design/OutBeamShear.h"
#include "design/OutDetreinf.h"
#include "design/flexure/FlexureItems.h"
#include "design/flexure/reports/ReportRecords.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/ChartInfo.h"
#include "graphics/Glyph.h"
#include "graphics/PrintViewState.h"
#include "graphics/SpansChart.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "output/SpanPointColumns.h"
#include "output/OutputTreeDoc.h"
#include "reports/ReportGrid.h"
#include "reports/ReportProvider.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/reports/GlyphsOf.h"

namespace beam_shear_report_test {

class BeamShearReport : public newframecommand::NewFrameCommandTest {
protected:
    // The T-beam: two spans of 9000, a 150 slab in panels 3000 wide, the
    // web 400 wide and 600 deep overall, no columns (knife-edge supports),
    // 1 kPa extra dead and 5 kPa live load (patterned as New Frame sets it:
    // the interior support's greatest shear is that of both spans loaded).
    CFrameDoc* TBeam() {
        CFrameDoc* doc = NewFrameBy([](D& d) { filenewframe::FillTBeam(d, "5", "9000"); });
        return doc;
    }
    // The last location of span 1's shear range.
    static int xlocLast(CFrameDoc* doc) { return doc->GetOutXLocation()->spanPoints.Get(1, spanpoints::kLastShearPoint); }
    // The report of the node (21724 "Text", 21725 "Graphics") under "Beam"
    // under "Shear Design", as the output tree opens it.
    static CGlyph* BeamReport(CFrameDoc* doc, PrintViewState* view, int label) {
        CReportProvider::RefreshOutputTree(doc);
        CTreeDoc* tree = doc->GetOutputTreeDoc();
        int node = -1;
        for (int k = 0; tree && k < tree->GetCount() && node < 0; ++k) {
            const int parent = tree->GetParentIndex(k);
            if (tree->GetLabelId(k) != label || !tree->IsValidIndex(parent) || tree->GetLabelId(parent) != 21742) continue;
            const int folder = tree->GetParentIndex(parent);
            if (tree->IsValidIndex(folder) && tree->GetLabelId(folder) == 33359) node = k;
        }
        return node < 0 ? nullptr : CReportProvider::BuildReportGlyph(doc, tree, node, view);
    }
    static std::vector<CReportGrid*> BeamTables(CFrameDoc* doc, PrintViewState* view, std::unique_ptr<CGlyph>* holder) {
        holder->reset(BeamReport(doc, view, 21724));
        if (!*holder) return {};
        return GlyphsOf<CReportGrid>(holder->get());
    }
};

// The frame: w = 1.2 G + 1.5 Q (AS/NZS 1170.0 cl. 4.2.2) with G = (3000 x
// 150 + 400 x 450) mm2 x 25 kN/m3 + 1 kPa x 3 m = 15.75 + 3 = 18.75 kN/m and
// Q = 5 kPa x 3 m = 15 kN/m: w = 22.5 + 22.5 = 45 kN/m. Both spans loaded
// give the greatest shear at the interior support, 5 w L / 8 = 253.125 kN;
// the last location of span 1 lies 480 from it (x = 8520): V* = 253.125 -
// 45 x 0.48 = 231.525 kN, M* = 3 w L / 8 x - w x^2 / 2 = 151.875 x 8.52 -
// 22.5 x 8.52^2 = -339.31 kNm (hogging: the top steel in tension).
// AS 3600:2018 with f'c 32, d = 564 (the flexural design's depth to the top
// steel of the 600 deep section), bv = 400:
//   dv = max(0.72 x 600, 0.9 x 564) = 507.6 (cl. 8.2.1.9);
//   kv = 0.15 with shear steel, theta-v 36 deg (cl. 8.2.4.3);
//   Vuc = 0.15 x 400 x 507.6 x sqrt 32 = 172.29 kN, phi Vuc = 129.21 kN;
//   Vus = 231.525 / 0.75 - 172.29 = 136.41 kN = Asv/s x 500 x 507.6 x cot 36
//   (cl. 8.2.5.2): Asv/s = 136410 / 349325 = 0.3905 mm2/mm, above Asv.min/s
//   = 0.08 sqrt 32 x 400 / 500 = 0.3620 (cl. 8.2.1.7);
//   phi Vu.min = 0.75 (172.29 + 0.3620 x 500 x 507.6 x 1.37638 / 1000) =
//   224.06 kN < V*, so s <= min(0.5 D, 300) = 300 (cl. 8.2.12.2): set 1 (2
//   N10 legs, 157 mm2) 157 / 0.3905 = 402 -> 300;
//   phi Vu.max = 0.75 x 0.55 x 32 x 400 x 507.6 x 1.37638 / (1 + 1.37638^2)
//   = 1274.47 kN (cl. 8.2.3.3);
//   legs at most min(D, 600) = 600 apart across the web (cl. 8.2.12.2): a
//   400 web takes 2; set 4, the minimum set's N10 in those 2 legs, is 157
//   mm2 as set 1: 300 again.
TEST_F(BeamShearReport, TheRowNearTheInteriorSupportIsTheHandCalculation) {
    CFrameDoc* doc = TBeam();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Calculate(true));
    HeadlessViewWindow window;
    PrintViewState view(&window);
    std::unique_ptr<CGlyph> report;
    const std::vector<CReportGrid*> grids = BeamTables(doc, &view, &report);
    ASSERT_EQ(grids.size(), 2u);
    // One row per location of each span's shear range under the three
    // header rows.
    const OutXLocation* xloc = doc->GetOutXLocation();
    for (int s = 1; s <= 2; ++s) {
        const int first = xloc->spanPoints.Get(s, spanpoints::kFirstShearPoint);
        const int last = xloc->spanPoints.Get(s, spanpoints::kLastShearPoint);
        ASSERT_GT(first, 0);
        EXPECT_EQ(grids[static_cast<size_t>(s - 1)]->GetRowCount(), 3 + last - first + 1) << s;
        EXPECT_EQ(grids[static_cast<size_t>(s - 1)]->GetHeaderText(), "Span " + std::to_string(s));
    }
    const CReportGrid& g = *grids[0];
    const int row = g.GetRowCount() - 1;
    auto cell = [&](int c) { return std::atof(g.GetCellText(row, c).c_str()); };
    struct Column {
        int column;
        double expected;
    };
    const Column columns[] = {{0, 8520.0}, {1, 231.525}, {2, -339.31}, {5, 564.0},  {7, 400.0},     {8, 129.21},
                              {10, 231.525}, {11, 1274.47}, {12, 224.06}, {14, 36.0}, {15, 0.3905}, {16, 300.0},
                              {19, 300.0}, {20, 2.0}};
    for (const Column& c : columns)
        EXPECT_NEAR(cell(c.column), c.expected, std::abs(c.expected) * 0.01) << g.GetCellText(0, c.column);
    // Theta, 36 degrees: its unit cell (the last header row) says so,
    // beside V* in kN.
    EXPECT_EQ(g.GetCellText(2, 14), "deg");
    EXPECT_EQ(g.GetCellText(2, 1), "kN");
    // More than the minimum: no comment.
    EXPECT_EQ(g.GetCellText(row, 21), "");
    // The span's design comments: none for this beam.
    EXPECT_FALSE(doc->GetOutBeamShear()->HasDesignComments(0, 2));

    // The charts: the requirement (set 1 at 300 there; "no shear steel"
    // locations at the clamp 500) and the capacity, whose capacity line
    // lies on or above the design shear at every location.
    std::unique_ptr<CGlyph> graphic(BeamReport(doc, &view, 21725));
    ASSERT_NE(graphic, nullptr);
    const std::vector<CSpansChart2D*> charts = GlyphsOf<CSpansChart2D>(graphic.get());
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(charts[0]->GetKind(), 1);
    EXPECT_EQ(charts[1]->GetKind(), 2);
    // Both charts lay the spans out as the frame has them: the end places
    // (of no length without cantilevers) and the two 9000 spans from x = 0,
    // so that support 1 stands at 0 and support 3 at 18000.
    for (const CSpansChart2D* c : charts) {
        ASSERT_EQ(c->GetSpanCount(), 4);
        EXPECT_FLOAT_EQ(c->SpanStartX(1, true), 0.0f);
        EXPECT_FLOAT_EQ(c->SpanEndX(1, true), 9000.0f);
        EXPECT_FLOAT_EQ(c->SpanEndX(2, true), 18000.0f);
    }
    const int last = xlocLast(doc);
    const float x = xloc->points.Get(last, 0);
    bool found = false, clamped = false;
    for (const ChartReadoutPoint& p : charts[0]->GetReadoutPoints()) {
        if (p.x == x && !found) {
            found = true;
            EXPECT_NEAR(p.GetValue(0), 300.0, 3.0);
        }
        clamped = clamped || p.GetValue(0) == 500.0f;
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(clamped);
    ASSERT_FALSE(charts[1]->GetReadoutPoints().empty());
    for (const ChartReadoutPoint& p : charts[1]->GetReadoutPoints()) {
        ASSERT_EQ(p.GetValueCount(), 5);
        EXPECT_GE(p.GetValue(1) + 0.01f, p.GetValue(4)) << p.x;  // capacity, applied V*
        EXPECT_GT(p.GetValue(4), 0.0f) << p.x;
    }
    EXPECT_LE(charts[1]->GetYMin(), 0.0f);
    EXPECT_GE(charts[1]->GetYMax(), 231.5f);
}

// The capacity chart's read-out at the last location of span 1 names all
// five of its values, phi Vu.max too, whose curve lies above the chart's
// range and draws no legend: the values of the hand calculation above,
// each after its curve's name. There the steel is what V* asks for, phi Vu
// = V* = 231.525 kN (the table's capacity column): 0.5 phi Vu = 115.76,
// phi Vu = 231.525, phi Vu.min = 224.06, phi Vu.max = 1274.47, V* =
// 231.525 kN.
TEST_F(BeamShearReport, TheCapacityReadOutNamesEveryValue) {
    CFrameDoc* doc = TBeam();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Calculate(true));
    HeadlessViewWindow window;
    PrintViewState view(&window);
    view.SetViewType(170);  // the beam shear report's view
    std::unique_ptr<CGlyph> graphic(BeamReport(doc, &view, 21725));
    ASSERT_NE(graphic, nullptr);
    const std::vector<CSpansChart2D*> charts = GlyphsOf<CSpansChart2D>(graphic.get());
    ASSERT_EQ(charts.size(), 2u);
    CSpansChart2D* capacity = charts[1];
    // Four legends: the maximum's curve is clipped off the range.
    std::vector<std::string> legends;
    capacity->GetLegendTexts(&legends, false, true);
    EXPECT_EQ(legends.size(), 4u);
    EXPECT_GT(1274.0f, capacity->GetYMax());
    const float x = doc->GetOutXLocation()->points.Get(xlocLast(doc), 0);
    const std::vector<ChartReadoutPoint>& points = capacity->GetReadoutPoints();
    const auto at = std::find_if(points.begin(), points.end(), [x](const ChartReadoutPoint& p) { return p.x == x; });
    ASSERT_NE(at, points.end());
    capacity->SetCurrentReadoutPoint(*at);
    ChartInfoContent info;
    FillChartInfo(info, *capacity, 1);
    const std::vector<std::string> lines = info.GetLines();
    ASSERT_EQ(lines.size(), 6u) << ::testing::PrintToString(lines);
    const std::pair<int, double> named[] = {{33265, 115.76}, {33266, 231.525}, {33268, 224.06}, {33269, 1274.47},
                                            {33267, 231.525}};
    for (size_t i = 0; i < 5; ++i) {
        const std::string& l = lines[i + 1];
        SCOPED_TRACE(l);
        const std::string name = LoadStr(named[i].first);
        EXPECT_EQ(l.find("  " + name), 0u);
        const size_t colon = l.find(" : ");
        ASSERT_NE(colon, std::string::npos);
        EXPECT_NEAR(std::atof(l.c_str() + colon + 3), named[i].second, named[i].second * 0.01);
    }
}

// The comment column follows the first rule that applies, in order: check
// ignored (8888), no shear steel (9999), no depth, no web, a failing section
// (all four spacings 0, with its phi Vu.max), else the steel with "Minimum
// Steel" where the minimum governs. The columns of the concrete terms that
// AS 3600:2018 does not have are hidden for it and shown for ACI 318; CSA
// A23.3 hides its decompression moment and web-shear cracking columns only.
TEST_F(BeamShearReport, TheCommentColumnTakesTheFirstRuleThatApplies) {
    CFrameDoc* doc = TBeam();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Calculate(true));
    OutBeamShear& shear = *doc->GetOutBeamShear();
    const int first = doc->GetOutXLocation()->spanPoints.Get(1, spanpoints::kFirstShearPoint);
    ShearLocationRecord normal;
    normal.effectiveDepth = 500.0f;
    normal.webWidth = 300.0f;
    normal.maxShearCapacity = 648.0f;
    normal.steelRatio = 0.5f;
    normal.minimumLegs = 2.0f;
    normal.setSpacing[0] = 314.0f;
    struct Case {
        const char* what;
        std::function<void(ShearLocationRecord&)> change;
        std::string comment;
        float ratioShown;
    };
    const Case cases[] = {
        {"ignored with no depth", [](ShearLocationRecord& r) { r.setSpacing[0] = 8888.0f, r.effectiveDepth = 0.0f; },
         "Shear Check Ignored", 0.0f},
        {"no steel with no web", [](ShearLocationRecord& r) { r.setSpacing[0] = 9999.0f, r.webWidth = 0.0f; },
         "No shear steel", 0.0f},
        {"no depth", [](ShearLocationRecord& r) { r.effectiveDepth = 0.05f; }, "No Flexure Steel Available\"", 0.0f},
        {"no web", [](ShearLocationRecord& r) { r.webWidth = 19.0f; }, "Web width too small", 0.0f},
        {"fails", [](ShearLocationRecord& r) { r.setSpacing[0] = 0.0f; }, "Fails - PHI Vumax = ", 0.0f},
        {"the minimum", [](ShearLocationRecord& r) { r.minSteelCode = -1; }, "Minimum Steel", 0.5f},
        {"more than the minimum", [](ShearLocationRecord&) {}, "", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShearLocationRecord r = normal;
        c.change(r);
        shear.locationResults.At(first) = r;
        std::vector<flexreport::Block> blocks;
        shear.BuildShearTables(blocks);
        ASSERT_FALSE(blocks.empty());
        ASSERT_TRUE(blocks[0].table);
        const flexreport::Table& t = *blocks[0].table;
        const std::string comment = t.At(3, 21).text;
        if (std::string(c.what) == "fails") {
            EXPECT_EQ(comment.rfind(c.comment, 0), 0u) << comment;
            EXPECT_NE(comment.find("648"), std::string::npos) << comment;
        } else {
            EXPECT_EQ(comment, c.comment);
        }
        EXPECT_EQ(t.At(3, 15).value, c.ratioShown);
        EXPECT_EQ(t.At(3, 16).value, c.ratioShown > 0.0f ? 314.0 : 0.0);
        EXPECT_EQ(t.hiddenColumns, (std::vector<int>{4, 8, 9}));
    }
    shear.designCode = 1;
    std::vector<flexreport::Block> blocks;
    shear.BuildShearTables(blocks);
    ASSERT_FALSE(blocks.empty());
    EXPECT_TRUE(blocks[0].table->hiddenColumns.empty());
    // CSA A23.3: no decompression moment or web-shear cracking capacity, but
    // its Vc.
    shear.designCode = 10;
    blocks.clear();
    shear.BuildShearTables(blocks);
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks[0].table->hiddenColumns, (std::vector<int>{4, 9}));
}

// Every design code, the ones without beam shear rules among them, gives
// numbers in every cell of the table and every value of the charts.
TEST_F(BeamShearReport, EveryCodeGivesFiniteCellsAndChartValues) {
    CFrameDoc* doc = TBeam();
    ASSERT_NE(doc, nullptr);
    InGeneralDataSet* general = doc->GetDataSets()->GetGeneralDataSet();
    for (int code = 0; code <= 11; ++code) {
        SCOPED_TRACE(code);
        general->designCodeIdx = static_cast<short>(code);
        ASSERT_TRUE(doc->Calculate(true));
        OutBeamShear& shear = *doc->GetOutBeamShear();
        ASSERT_TRUE(shear.IsCalculated());
        std::vector<flexreport::Block> blocks;
        shear.BuildShearTables(blocks);
        ASSERT_FALSE(blocks.empty());
        for (const flexreport::Block& b : blocks)
            for (const flexreport::Cell& c : b.table ? b.table->cells : std::vector<flexreport::Cell>{})
                EXPECT_TRUE(!c.isNumber || std::isfinite(c.value));
        HeadlessViewWindow window;
        PrintViewState view(&window);
        std::unique_ptr<CGlyph> graphic(shear.BuildGraphic(&view, 170, nullptr));
        ASSERT_NE(graphic, nullptr);
        for (const CSpansChart2D* chart : GlyphsOf<CSpansChart2D>(graphic.get())) {
            EXPECT_TRUE(std::isfinite(chart->GetYMin()) && std::isfinite(chart->GetYMax()));
            for (const ChartReadoutPoint& p : chart->GetReadoutPoints())
                for (int i = 0; i < p.GetValueCount(); ++i) EXPECT_TRUE(std::isfinite(p.GetValue(i))) << p.x;
        }
    }
}

// The detailed reinforcement table shows the beam shear of its locations:
// at the last location of span 1 the Asv/s 0.3905, the 300 spacing of set 1
// and the 2 legs of the hand calculation above.
TEST_F(BeamShearReport, TheDetailedReinforcementTableShowsTheShearOfItsLocations) {
    CFrameDoc* doc = TBeam();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Calculate(true));
    OutDetreinf* detail = flexitems::ItemOf<OutDetreinf>(doc);
    ASSERT_NE(detail, nullptr);
    std::vector<flexreport::Block> blocks;
    detail->BuildDetailTables(blocks);
    ASSERT_FALSE(blocks.empty());
    ASSERT_TRUE(blocks[0].table);
    const flexreport::Table& t = *blocks[0].table;
    const int first = doc->GetOutXLocation()->spanPoints.Get(1, spanpoints::kFirstDesignPoint);
    const int row = t.headerRowCount + xlocLast(doc) - first;
    ASSERT_LT(row, t.rowCount);
    EXPECT_NEAR(t.At(row, 0).value, 8520.0, 0.5);
    EXPECT_NEAR(t.At(row, 13).value, 0.3905, 0.004);
    EXPECT_NEAR(t.At(row, 14).value, 300.0, 3.0);
    EXPECT_EQ(t.At(row, 18).value, 2.0);
    // The set reads as the program names the bar elsewhere: its size "N10",
    // not the type and the size run together ("D500NN10").
    EXPECT_EQ(t.At(2, 14).text, "2 legs N10");
}

// The T-beam saved and opened by the program's next run: its results are
// valid, every location record and the span tables read as calculated.
TEST_F(BeamShearReport, ASavedFrameOpensWithTheSameRecordsAndTables) {
    CFrameDoc* doc = TBeam();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Calculate(true));
    const MultiDimArray<ShearLocationRecord> calculated = doc->GetOutBeamShear()->locationResults;
    std::vector<flexreport::Block> before;
    doc->GetOutBeamShear()->BuildShearTables(before);
    const std::string path = folder_ + "t-beam.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    doc->SetModifiedFlag(false);
    filenewframe::EndRun();
    filenewframe::StartRun(folder_, &window_);
    auto* read = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(path));
    ASSERT_NE(read, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_TRUE(read->IsResultsValid());
    const OutBeamShear& shear = *read->GetOutBeamShear();
    ASSERT_TRUE(shear.IsCalculated());
    ASSERT_EQ(shear.locationResults.GetExtent(0), calculated.GetExtent(0));
    ASSERT_GT(calculated.GetExtent(0), 1);
    for (int p = 0; p < calculated.GetExtent(0); ++p) EXPECT_EQ(shear.locationResults.Get(p), calculated.Get(p)) << p;
    std::vector<flexreport::Block> after;
    shear.BuildShearTables(after);
    ASSERT_EQ(after.size(), before.size());
    for (size_t b = 0; b < before.size(); ++b) {
        ASSERT_EQ(static_cast<bool>(after[b].table), static_cast<bool>(before[b].table));
        if (!before[b].table) continue;
        ASSERT_EQ(after[b].table->cells.size(), before[b].table->cells.size());
        for (size_t c = 0; c < before[b].table->cells.size(); ++c) {
            EXPECT_EQ(after[b].table->cells[c].text, before[b].table->cells[c].text) << b << " " << c;
            EXPECT_EQ(after[b].table->cells[c].value, before[b].table->cells[c].value) << b << " " << c;
        }
    }
}

// The unit of each column by unit system (0 SI, 1 Metric, 2 Imperial, 3 the
// user's own).
TEST(BeamShearTableUnits, EachColumnHasItsUnitInEverySystem) {
    struct Case {
        int column, si, metric, imperial, own;
    };
    const Case cases[] = {{0, 694, 693, 691, 652},  {1, 711, 730, 733, 652},  {2, 738, 736, 737, 652},
                          {4, 738, 736, 737, 652},  {5, 694, 690, 692, 652},  {6, 680, 681, 683, 652},
                          {11, 711, 730, 733, 652}, {14, 652, 652, 652, 652}, {15, 533, 534, 535, 652},
                          {19, 694, 690, 692, 652}, {20, 735, 735, 735, 735}, {21, 654, 654, 654, 654},
                          {22, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(OutBeamShear::TableColumnUnitOf(c.column, 0), c.si) << c.column;
        EXPECT_EQ(OutBeamShear::TableColumnUnitOf(c.column, 1), c.metric) << c.column;
        EXPECT_EQ(OutBeamShear::TableColumnUnitOf(c.column, 2), c.imperial) << c.column;
        EXPECT_EQ(OutBeamShear::TableColumnUnitOf(c.column, 3), c.own) << c.column;
    }
}

// The same beam with the shipped ACI 318 and Eurocode 2 files, the last
// location of span 1 (x = 8520, 480 from the interior support).
// ACI 318-05: w = 1.2 x 18.75 + 1.6 x 15 = 46.5 kN/m (cl. 9.2.1); V* = 5/8 x
//   46.5 x 9 - 46.5 x 0.48 = 239.24 kN; d = 550 (the flexural design's);
//   Vc = sqrt 32 / 6 x 400 x 550 = 207.42 kN, phi Vc = 155.56 (eq. 11-3);
//   Vs = 239.24 / 0.75 - 207.42 = 111.57 kN, fyt 500 taken 420 (cl. 11.5.2):
//   Av/s = 111570 / (420 x 550) = 0.4830 (eq. 11-15) above 0.062 sqrt 32 x
//   400 / 420 = 0.3340 (eq. 11-13);
//   s = 157 / 0.4830 = 325 -> d / 2 = 275 (cl. 11.5.5.1, Vs below sqrt f'c /
//   3 bw d = 414.8 kN); phi (Vc + 2/3 sqrt f'c bw d) = 0.75 x (207.42 +
//   829.68) = 777.82 kN (cl. 11.5.7.9).
// EN 1992-1-1: the design shear is the analysis' (the shipped file's load
//   factors 1.35 / 1.0 G and 1.5 Q, EN 1990 Table A1.2(B)): VEd = 243.45 kN;
//   d = 563, Asl = 1506.91 mm2: k = 1 + sqrt(200 / 563) = 1.5960, rho =
//   1506.91 / (400 x 563) = 0.006691, VRd,c = 0.12 x 1.5960 x (100 x
//   0.006691 x 32)^(1/3) x 400 x 563 = 119.80 kN (cl. 6.2.2 (1)); z = 0.9 d
//   = 506.7, nu1 = 0.6 (1 - 32/250) = 0.5232, fcd = 21.333: VRd,max at cot
//   2.5 = 400 x 506.7 x 0.5232 x 21.333 / 2.9 = 780.1 kN > VEd, so theta =
//   21.80 deg, Asw/s = 243450 / (434.78 x 506.7 x 2.5) = 0.4420 (eq. 6.8),
//   s = 157 / 0.4420 = 355.2 < 0.75 d = 422 (cl. 9.2.2 (6)); VRd,max at 45
//   deg = 1131.12 kN (eq. 6.9).
TEST_F(BeamShearReport, TheSameBeamToACI318AndEurocode2) {
    struct Case {
        const char* file;
        int code;
        double V, d, Ast, phiVuc, phiVuMax, thetaDeg, asvPerS, s1;
    };
    const Case cases[] = {
        {"ACI-318", 1, 239.24, 550.0, 0.0, 155.56, 777.82, 45.0, 0.4830, 275.0},
        {"Eurocode 2", 2, 243.45, 563.0, 1506.91, 119.80, 1131.12, 21.80, 0.4420, 355.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        filenewframe::EndRun();
        filenewframe::StartRun(folder_, &window_, c.file, shippeddefaults::Materials::AsOfTheCodesCountry);
        CFrameDoc* doc = TBeam();
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->GetDataSets()->GetGeneralDataSet()->designCodeIdx, c.code);
        ASSERT_TRUE(doc->Calculate(true));
        HeadlessViewWindow window;
        PrintViewState view(&window);
        std::unique_ptr<CGlyph> report;
        const std::vector<CReportGrid*> grids = BeamTables(doc, &view, &report);
        ASSERT_EQ(grids.size(), 2u);
        const CReportGrid& g = *grids[0];
        const int row = g.GetRowCount() - 1;
        auto cell = [&](int column) { return std::atof(g.GetCellText(row, column).c_str()); };
        EXPECT_NEAR(cell(0), 8520.0, 0.5);
        EXPECT_NEAR(cell(1), c.V, c.V * 0.01);
        EXPECT_NEAR(cell(5), c.d, c.d * 0.01);
        if (c.Ast > 0.0) EXPECT_NEAR(cell(6), c.Ast, c.Ast * 0.01);
        EXPECT_NEAR(cell(8), c.phiVuc, c.phiVuc * 0.01);
        EXPECT_NEAR(cell(11), c.phiVuMax, c.phiVuMax * 0.01);
        EXPECT_NEAR(cell(14), c.thetaDeg, 0.05);
        EXPECT_NEAR(cell(15), c.asvPerS, c.asvPerS * 0.02);  // the cell shows two decimals
        EXPECT_NEAR(doc->GetOutBeamShear()->ResultAt(xlocLast(doc)).steelRatio, c.asvPerS, c.asvPerS * 0.01);
        EXPECT_NEAR(cell(16), c.s1, c.s1 * 0.01);
    }
}

// The headings of the spacing columns and the chart legends name each set's
// bar by its size as the reinforcement input shows it: New Frame's sets are
// N10 bars in the legs of the reinforcement data, the minimum set "Min legs
// N10".
TEST_F(BeamShearReport, TheSetsNameTheirBarBySize) {
    CFrameDoc* doc = TBeam();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Calculate(true));
    OutBeamShear& shear = *doc->GetOutBeamShear();
    const InReinfDataSet* reinf = doc->GetDataSets()->GetReinfDataSet();
    ASSERT_NE(reinf, nullptr);
    for (int set = 2; set <= 4; ++set) {
        const int legs = reinf->generalReinf.Get(set).numberOfLegs;
        EXPECT_EQ(shear.GetSetDescription(set), std::to_string(legs) + " legs N10") << set;
    }
    EXPECT_EQ(shear.GetSetDescription(5), "Min legs N10");
    std::vector<flexreport::Block> blocks;
    shear.BuildShearTables(blocks);
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks[0].table->At(1, 16).text, shear.GetSetDescription(2));
    HeadlessViewWindow window;
    PrintViewState view(&window);
    std::unique_ptr<CGlyph> graphic(shear.BuildGraphic(&view, 170, nullptr));
    ASSERT_NE(graphic, nullptr);
    const std::vector<CSpansChart2D*> charts = GlyphsOf<CSpansChart2D>(graphic.get());
    ASSERT_EQ(charts.size(), 2u);
    const std::string* legend = charts[0]->GetCurveLegend(3);
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(*legend, "Min legs N10*");
}

// The markers of the record never print as numbers: a section without a
// web-shear cracking check (99999), a capacity without a limit and a
// failing section's required reinforcement (99999) leave their cells empty;
// real values beside them print as they are.
TEST_F(BeamShearReport, NoValueMarkersLeaveTheirCellsEmpty) {
    CFrameDoc* doc = TBeam();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Calculate(true));
    OutBeamShear& shear = *doc->GetOutBeamShear();
    const int first = doc->GetOutXLocation()->spanPoints.Get(1, spanpoints::kFirstShearPoint);
    ShearLocationRecord r;
    r.designShear = 700.0f;
    r.effectiveDepth = 500.0f;
    r.webWidth = 300.0f;
    r.concreteShearCapacity = 120.0f;
    r.webCrackingCapacity = 99999.0f;
    r.shearCapacity = 99999.0f;
    r.maxShearCapacity = 648.0f;
    r.steelRatio = 99999.0f;  // a failing section: all four spacings 0
    shear.locationResults.At(first) = r;
    std::vector<flexreport::Block> blocks;
    shear.BuildShearTables(blocks);
    ASSERT_FALSE(blocks.empty());
    const flexreport::Table& t = *blocks[0].table;
    for (int c : {9, 10}) {
        EXPECT_FALSE(t.At(3, c).isNumber) << c;
        EXPECT_EQ(t.At(3, c).text, "") << c;
    }
    EXPECT_TRUE(t.At(3, 8).isNumber);
    EXPECT_EQ(t.At(3, 8).value, 120.0);
    EXPECT_EQ(t.At(3, 11).value, 648.0);
    EXPECT_EQ(t.At(3, 15).value, 0.0);  // the failing section: the comment says why
    EXPECT_EQ(t.At(3, 21).text.rfind("Fails - PHI Vumax = ", 0), 0u);
    // Through the report grid the row shows no "99999" anywhere.
    HeadlessViewWindow window;
    PrintViewState view(&window);
    std::unique_ptr<CGlyph> report;
    const std::vector<CReportGrid*> grids = BeamTables(doc, &view, &report);
    ASSERT_FALSE(grids.empty());
    for (int c = 0; c < grids[0]->GetColumnCount(); ++c)
        EXPECT_EQ(grids[0]->GetCellText(3, c).find("99999"), std::string::npos) << c;
}

// Capacity design with a section capacity multiplier of 0: the end moments
// are laid at zero, so each design row becomes the shear of a simply
// supported span under its own load. The T-beam's span 1 with both spans
// loaded (w = 45 kN/m, the row of the greatest shear in size): the applied
// shear at x = 8520 is 5 w L / 8 - w x of the continuous beam, -231.525
// kN; the capacity shear adds (M(F) - M(E)) / L = (0 + w L^2 / 8) / L = w L /
// 8 = 50.625 kN, giving w L / 2 - w x = 202.5 - 383.4 = -180.9 kN, in size
// 180.9 kN.
TEST_F(BeamShearReport, CapacityShearsWithNoEndCapacityAreTheSimplySupportedShears) {
    CFrameDoc* doc = TBeam();
    ASSERT_NE(doc, nullptr);
    InDesignDataSet* design = doc->GetDataSets()->GetDesignDataSet();
    design->earthquakeParams.shearCapacityBasis = 1;
    design->earthquakeParams.sectionCapacityMultiplier = 0.0f;
    ASSERT_TRUE(doc->Calculate(true));
    ASSERT_EQ(design->earthquakeParams.shearCapacityBasis, 1);
    const OutBeamShear& shear = *doc->GetOutBeamShear();
    const OutXLocation* xloc = doc->GetOutXLocation();
    const double L = 9.0;  // m
    const int last = xlocLast(doc);
    ASSERT_NEAR(xloc->points.Get(last, 0), 8520.0f, 0.5f);
    EXPECT_NEAR(shear.ResultAt(last).designShear, 180.9, 180.9 * 0.01);
    // Elsewhere each envelope row moves by (M(F) - M(E)) / L of its own
    // moments at the span's ends; the greater in size is designed for.
    const OutFrame* frame = doc->GetOutFrame();
    const int F = xloc->spanPoints.Get(1, spanpoints::kFirstPoint), E = xloc->spanPoints.Get(1, spanpoints::kLastPoint);
    const int first = xloc->spanPoints.Get(1, spanpoints::kFirstShearPoint);
    double expected = 0.0;
    for (int slot : {2, 3}) {
        const double v = frame->ultimatePointEnvelope.Get(0, first, slot).shear +
                         (frame->ultimatePointEnvelope.Get(0, F, slot).moment -
                          frame->ultimatePointEnvelope.Get(0, E, slot).moment) / L;
        expected = std::max(expected, std::abs(v));
    }
    EXPECT_NEAR(shear.ResultAt(first).designShear, expected, expected * 0.001);
    // "Applied Shear" designs for the envelope's shear again.
    design->earthquakeParams.shearCapacityBasis = 0;
    ASSERT_TRUE(doc->Calculate(true));
    EXPECT_NEAR(doc->GetOutBeamShear()->ResultAt(last).designShear, 231.525, 231.525 * 0.01);
}

// The distance to the nearer support face: span 1 of the T-beam (supports
// at 0 and 9000) with a 400 deep column and a 100 capital at support 2 —
// the face 200 + 100 from the support line — measured from the last
// location (8520): 9000 - 8520 - 300 = 180, with the 600 overall depth of
// the section there; from the first location the knife edge's line at 0.
TEST_F(BeamShearReport, TheSupportFaceDistanceIsToTheNearerFace) {
    CFrameDoc* doc = TBeam();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Calculate(true));
    InColumnsDataSet* columns = doc->GetDataSets()->GetColumnsDataSet();
    columns->columnLength.At(2, 2) = 400.0f;
    columns->capitalDepth.At(2) = 100.0f;
    const OutBeamShear& shear = *doc->GetOutBeamShear();
    const OutXLocation* xloc = doc->GetOutXLocation();
    const int last = xlocLast(doc);
    float depth = 0.0f;
    EXPECT_NEAR(shear.GetSupportFaceDistance(1, last, &depth), 180.0, 0.5);
    EXPECT_NEAR(depth, 600.0, 0.5);
    const int first = xloc->spanPoints.Get(1, spanpoints::kFirstShearPoint);
    const float x0 = xloc->points.Get(first, 0) - std::max(0.0f, columns->columnLength.Get(1, 2)) * 0.5f -
                     std::max(0.0f, columns->capitalDepth.Get(1));
    EXPECT_NEAR(shear.GetSupportFaceDistance(1, first, &depth), x0, 0.5);
    EXPECT_NEAR(depth, 600.0, 0.5);
}

}  // namespace beam_shear_report_test
