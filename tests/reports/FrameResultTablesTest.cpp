// The analysis results as the output tree shows them: a frame made by
// File > New > Frame, calculated, and its result nodes opened through the
// report builder: the moment and shear tables with the column moments, the
// column actions, the frame properties, the secondary forces and the
// tendon forces, and the moment and shear charts with their markers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "graphics/ClipDC.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/SpansChart.h"
#include "graphics/TextGlyph.h"
#include "input/prestress/InPrestressDataSet.h"
#include "output/OutEframe.h"
#include "output/OutPrestressForces.h"
#include "output/OutputTreeDoc.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "reports/FrameResultGraphs.h"
#include "reports/FrameResultTables.h"
#include "reports/ReportGrid.h"
#include "reports/ReportProvider.h"
#include "platform/StringTable.h"
#include "tests/reports/GlyphsOf.h"
#include "tests/output/FrameAnalysisFixture.h"

using frameanalysis::Case;
using frameanalysis::FrameAnalysisTest;
using frameanalysis::PointAt;
using frameanalysis::Uniform;

namespace frame_result_tables_test {

// Three equal continuous spans of L mm on knife edges, every span under w
// kN/m: the moment (kNm) and the shear (kN) at u mm from the start of span
// 1, 2 or 3.
double ThreeSpanMoment(int span, double w, double L, double u) {
    const double l = L / 1000.0, x = u / 1000.0;
    if (span == 2) return -0.1 * w * l * l + 0.5 * w * l * x - w * x * x / 2.0;
    const double r = span == 1 ? x : l - x;
    return 0.4 * w * l * r - w * r * r / 2.0;
}
double ThreeSpanShear(int span, double w, double L, double u) {
    const double l = L / 1000.0, x = u / 1000.0;
    const double left = span == 1 ? 0.4 : (span == 2 ? 0.5 : 0.6);
    return left * w * l - w * x;
}

// The points of a span, first to last, as the calculation laid them out.
std::vector<int> SpanPointsOf(CFrameDoc* doc, int span) {
    const OutXLocation* xloc = doc->GetOutXLocation();
    std::vector<int> out;
    for (int p = xloc->spanPoints.Get(span, spanpoints::kFirstPoint);
         p >= 1 && p <= xloc->spanPoints.Get(span, spanpoints::kLastPoint); ++p)
        out.push_back(p);
    return out;
}

// The cell's number as the table shows it.
double Number(const CReportGrid& grid, int row, int col) {
    const std::string text = grid.GetCellText(row, col);
    EXPECT_FALSE(text.empty()) << row << "," << col;
    return std::atof(text.c_str());
}

class FrameResultTables : public FrameAnalysisTest {
protected:
    void SetUp() override {
        FrameAnalysisTest::SetUp();
        view_ = std::make_unique<PrintViewState>(&window_);
    }
    void TearDown() override {
        GetMainFrame()->SetUnitSystem(4, false);
        FrameAnalysisTest::TearDown();
    }
    // Three 8000 spans on knife edges with 48 kN/m on every span, its
    // stand-ins filled, calculated with the document's Calculate.
    CFrameDoc* CalculatedPlate(int spans = 3) {
        CFrameDoc* doc = NewBeam(spans, 8000);
        if (!doc) return nullptr;
        std::vector<frameanalysis::Load> loads;
        for (int s = 1; s <= spans; ++s) loads.push_back(Uniform(s, 48.0f, 8000.0f));
        frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kExtraDead, 0, loads}});
        Prepare(doc);
        EXPECT_TRUE(doc->Calculate(true)) << doc->GetOutputErrorList()->GetCount();
        CReportProvider::RefreshOutputTree(doc);
        return doc;
    }
    // The node of the output tree with that label whose parent has the
    // parent label (any parent for 0) and, for load-case nodes, the case.
    static int Node(CFrameDoc* doc, int label, int parentLabel, int loadCase = -1) {
        auto* tree = dynamic_cast<COutputTreeDoc*>(doc->GetOutputTreeDoc());
        for (int k = 0; tree && k < tree->GetCount(); ++k) {
            if (tree->GetLabelId(k) != label) continue;
            const int p = tree->GetParentIndex(k);
            if (parentLabel != 0 && (!tree->IsValidIndex(p) || tree->GetLabelId(p) != parentLabel)) continue;
            if (loadCase >= 0 && tree->GetLoadCaseIndex(k) != loadCase) continue;
            return k;
        }
        return -1;
    }
    std::unique_ptr<CGlyph> Open(CFrameDoc* doc, int node) {
        return std::unique_ptr<CGlyph>(CReportProvider::BuildReportGlyph(doc, doc->GetOutputTreeDoc(), node, view_.get()));
    }

    HeadlessViewWindow window_;
    std::unique_ptr<PrintViewState> view_;
};

TEST_F(FrameResultTables, TheLoadCaseTextNodeShowsTheColumnMomentsAndTheSpanTables) {
    CFrameDoc* doc = CalculatedPlate();
    ASSERT_NE(doc, nullptr);
    const int node = Node(doc, 21724, 32966, 0);
    ASSERT_GE(node, 0);
    std::unique_ptr<CGlyph> report = Open(doc, node);
    ASSERT_NE(report, nullptr);
    const std::vector<CReportGrid*> grids = GlyphsOf<CReportGrid>(report.get());
    ASSERT_EQ(grids.size(), 4u);  // the column moments, then spans 1, 2, 3

    const CReportGrid& columns = *grids[0];
    EXPECT_EQ(columns.GetHeaderText(), "Total Panel Column Moments And Reactions");
    EXPECT_EQ(columns.GetRowCount(), 6);
    EXPECT_EQ(columns.GetColumnCount(), 4);
    EXPECT_EQ(columns.GetCellText(0, 3), "Reaction");
    EXPECT_EQ(columns.GetCellText(1, 1), "kNm");
    EXPECT_EQ(columns.GetCellText(1, 3), "kN");
    const double reactions[4] = {153.6, 422.4, 422.4, 153.6};
    for (int s = 1; s <= 4; ++s) {
        EXPECT_NEAR(Number(columns, s + 1, 3), reactions[s - 1], 0.05) << s;
        EXPECT_NEAR(Number(columns, s + 1, 1), 0.0, 1e-9) << s;
    }

    // The span tables: n + 3 columns for the n points of a span, the rows
    // "Location", "Moment" and "Shear" with their units; every point at its
    // place in the span with the moment and shear that statics gives there.
    const OutXLocation* xloc = doc->GetOutXLocation();
    for (int span = 1; span <= 3; ++span) {
        const CReportGrid& t = *grids[static_cast<size_t>(span)];
        SCOPED_TRACE(span);
        const std::vector<int> points = SpanPointsOf(doc, span);
        ASSERT_GE(points.size(), 11u);
        EXPECT_EQ(t.GetColumnCount(), static_cast<int>(points.size()) + 3);
        EXPECT_EQ(t.GetRowCount(), 4);
        EXPECT_FALSE(t.IsRowVisible(0));
        EXPECT_EQ(t.GetCellText(1, 0), "Span " + std::to_string(span));
        EXPECT_EQ(t.GetCellText(1, 1), "Location");
        EXPECT_EQ(t.GetCellText(2, 1), "Moment");
        EXPECT_EQ(t.GetCellText(3, 1), "Shear");
        EXPECT_EQ(t.GetCellText(1, 2), "mm");
        const double start = 8000.0 * (span - 1);
        for (size_t k = 0; k < points.size(); ++k) {
            const double u = xloc->points.Get(points[k], 0) - start;
            const int col = 3 + static_cast<int>(k);
            EXPECT_NEAR(Number(t, 1, col), u, 0.5) << k;
            EXPECT_NEAR(Number(t, 2, col), ThreeSpanMoment(span, 48.0, 8000.0, u), 0.05) << k;
            EXPECT_NEAR(Number(t, 3, col), ThreeSpanShear(span, 48.0, 8000.0, u), 0.05) << k;
        }
    }
    EXPECT_EQ(grids[1]->GetParent()->GetHeaderText(), "Moment Shear Diagram");

    // Every node of the calculated frame opens.
    for (int k = 0; k < doc->GetOutputTreeDoc()->GetCount(); ++k) std::unique_ptr<CGlyph> any(Open(doc, k));

    // In imperial units the same report shows kft and kip, converted.
    GetMainFrame()->SetUnitSystem(6, false);
    std::unique_ptr<CGlyph> imperial = Open(doc, node);
    const std::vector<CReportGrid*> g2 = GlyphsOf<CReportGrid>(imperial.get());
    ASSERT_EQ(g2.size(), 4u);
    EXPECT_EQ(g2[1]->GetCellText(2, 2), "kft");
    EXPECT_EQ(g2[1]->GetCellText(3, 2), "kip");
    EXPECT_EQ(g2[1]->GetCellText(1, 2), "ft-in");
    // The last point of span 1, 1 mm before the support: kNm / 1.35582.
    const std::vector<int> first = SpanPointsOf(doc, 1);
    const double uLast = xloc->points.Get(first.back(), 0);
    const int lastCol = 3 + static_cast<int>(first.size()) - 1;
    EXPECT_NEAR(Number(*g2[1], 2, lastCol), ThreeSpanMoment(1, 48.0, 8000.0, uLast) / 1.3558179, 0.05);
}

TEST_F(FrameResultTables, TheLoadCaseGraphicsCarryMarkersAtTheSpansMarkedPoints) {
    CFrameDoc* doc = CalculatedPlate();
    ASSERT_NE(doc, nullptr);
    // The marker entries of span 2 as the calculation laid them out: its
    // two design points and the column strip's critical span point for the
    // moment, its two shear points.
    OutXLocation* xloc = doc->GetOutXLocation();
    const int designFirst = xloc->spanPoints.Get(2, spanpoints::kFirstDesignPoint);
    const int designLast = xloc->spanPoints.Get(2, spanpoints::kLastDesignPoint);
    const int critical = xloc->spanPoints.Get(2, spanpoints::CriticalSpanPointColumn(1));
    ASSERT_GT(designFirst, 0);
    ASSERT_LT(designFirst, critical);
    ASSERT_LT(critical, designLast);
    const int node = Node(doc, 21725, 32966, 0);
    ASSERT_GE(node, 0);
    std::unique_ptr<CGlyph> report(
        CReportProvider::BuildGraphicReport(doc, doc->GetOutputTreeDoc(), node, view_.get()));
    ASSERT_NE(report, nullptr);
    const std::vector<CSpansChart2D*> charts = GlyphsOf<CSpansChart2D>(report.get());
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(charts[0]->GetKind(), 5);
    EXPECT_EQ(charts[1]->GetKind(), 6);
    // Three moment markers and two shear markers in every span; those of
    // span 2 lie between its supports at 8000 and 16000.
    ASSERT_EQ(charts[0]->GetDots().size(), 9u);
    ASSERT_EQ(charts[1]->GetDots().size(), 6u);
    auto ofSpan2 = [](const CSpansChart2D* chart) {
        std::vector<const RoundDot*> out;
        for (const auto& d : chart->GetDots())
            if (d->GetX() > 8000.0f && d->GetX() < 16000.0f) out.push_back(d.get());
        return out;
    };
    const std::vector<const RoundDot*> moments2 = ofSpan2(charts[0]);
    const std::vector<const RoundDot*> shears2 = ofSpan2(charts[1]);
    ASSERT_EQ(moments2.size(), 3u);
    ASSERT_EQ(shears2.size(), 2u);
    const OutFrame* frame = doc->GetOutFrame();
    // Placed along the frame: the first design point, the critical point,
    // the last design point, each at its point's moment.
    const int byX[3] = {designFirst, critical, designLast};
    for (int k = 0; k < 3; ++k) {
        const RoundDot& d = *moments2[static_cast<size_t>(k)];
        EXPECT_NEAR(d.GetX(), xloc->points.Get(byX[k], 0), 0.5f);
        EXPECT_NEAR(d.GetY(), frame->loadCasePointActions.Get(1, 0, 0, byX[k]).moment, 1e-3);
    }
    // The critical point of the inner span at mid-span: wL2/10 = 307.2
    // less the simple span's parabola.
    EXPECT_NEAR(xloc->points.Get(critical, 0), 12000.0, 0.5);
    EXPECT_NEAR(moments2[1]->GetY(), -307.2 + 48.0 * 64 / 8, 0.05);
    // The labels of the design points beside the marker, towards the
    // span; the critical point's centred.
    EXPECT_EQ(moments2[0]->GetHorizontal(), 0);
    EXPECT_EQ(moments2[2]->GetHorizontal(), 1);
    EXPECT_EQ(moments2[1]->GetHorizontal(), 2);
    // The shear falls along every span: the design points' labels go
    // below their markers (1), the critical point's above (0); a rising
    // shear turns them round.
    EXPECT_FALSE(frameresults::HasRisingShear(*doc->GetOutFrame(), 32966, 0, 1, -1));
    EXPECT_EQ(moments2[0]->GetVertical(), 1);
    EXPECT_EQ(moments2[1]->GetVertical(), 0);
    for (int p = 1; p <= doc->GetOutXLocation()->pointCount; ++p) {
        PointActions& a = doc->GetOutFrame()->loadCasePointActions.At(1, 0, 0, p);
        a.shear = -a.shear;
    }
    EXPECT_TRUE(frameresults::HasRisingShear(*doc->GetOutFrame(), 32966, 0, 1, -1));
    std::unique_ptr<CGlyph> rising(
        CReportProvider::BuildGraphicReport(doc, doc->GetOutputTreeDoc(), node, view_.get()));
    const std::vector<CSpansChart2D*> risingCharts = GlyphsOf<CSpansChart2D>(rising.get());
    const std::vector<const RoundDot*> risingMoments2 = ofSpan2(risingCharts[0]);
    ASSERT_EQ(risingMoments2.size(), 3u);
    EXPECT_EQ(risingMoments2[0]->GetVertical(), 0);
    EXPECT_EQ(risingMoments2[1]->GetVertical(), 1);
    // The shear markers sit away from the zero line; placed centred.
    for (const auto& d : charts[1]->GetDots()) {
        EXPECT_EQ(d->GetVertical(), 3);
        EXPECT_EQ(d->GetHorizontal(), 2);
    }
    // Drawn: every marker is a filled circle with its value beside it.
    RecordingTarget target(RecordingTarget::Screen(1000, 400), false);
    CClipDC dc(&target, 0, 0, 1000, 400);
    charts[0]->Arrange(&dc);
    charts[0]->Draw(&dc, nullptr);
    EXPECT_GE(target.CallsOf("Ellipse").size(), 3u);
    const std::vector<std::string> texts = target.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), moments2[1]->LabelText(738)), texts.end());
}

TEST_F(FrameResultTables, ColumnActionsAndFramePropertiesOfTheCalculatedFrame) {
    CFrameDoc* doc = CalculatedPlate(2);
    ASSERT_NE(doc, nullptr);
    // By load case: one grid per support, the prestress columns hidden on
    // a reinforced frame, the load case's column after them.
    const int byCase = Node(doc, 21737, 21732);
    ASSERT_GE(byCase, 0);
    std::unique_ptr<CGlyph> report = Open(doc, byCase);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetHeaderText(), "Load Case - Column Actions");
    std::vector<CReportGrid*> grids = GlyphsOf<CReportGrid>(report.get());
    ASSERT_EQ(grids.size(), 3u);
    const double reactions[3] = {0.375 * 48 * 8, 1.25 * 48 * 8, 0.375 * 48 * 8};
    for (int s = 0; s < 3; ++s) {
        const CReportGrid& g = *grids[static_cast<size_t>(s)];
        EXPECT_EQ(g.GetColumnCount(), 7);
        EXPECT_EQ(g.GetRowCount(), 6);
        EXPECT_EQ(g.GetCellText(0, 2), "Secondary Transfer");
        EXPECT_FALSE(g.IsColumnVisible(2));
        EXPECT_TRUE(g.IsColumnVisible(6));
        EXPECT_EQ(g.GetCellText(4, 0), "Elastic Rotation");
        // The joint's rotation is a plain number of radians.
        EXPECT_EQ(g.GetCellText(4, 1), "rad");
        EXPECT_EQ(g.GetCellText(5, 1), "mm");
        EXPECT_NEAR(Number(g, 3, 6), reactions[s], 0.05) << s;
        // The case's column is headed by its load type's label.
        EXPECT_EQ(g.GetCellText(0, 6), "Extra Dead Load");
    }
    // By combination: ten columns, a pair per combination kind; no
    // combination was defined, so the cells the combinations mark as
    // reached by none stay empty.
    const int byCombination = Node(doc, 21737, 21485);
    ASSERT_GE(byCombination, 0);
    report = Open(doc, byCombination);
    ASSERT_NE(report, nullptr);
    grids = GlyphsOf<CReportGrid>(report.get());
    ASSERT_EQ(grids.size(), 3u);
    EXPECT_EQ(grids[0]->GetColumnCount(), 10);
    EXPECT_EQ(grids[0]->GetCellText(0, 7), "Ultimate Flexure (Reversal)");
    EXPECT_EQ(grids[0]->GetCellText(4, 1), "rad");
    for (int r = 1; r <= 5; ++r)
        for (int c = 2; c < 10; ++c) EXPECT_EQ(grids[0]->GetCellText(r, c).find("e+"), std::string::npos);

    // Frame properties: a table per span and the column members with the
    // supports' rows after two header rows.
    const int properties = Node(doc, 21727, 0);
    ASSERT_GE(properties, 0);
    report = Open(doc, properties);
    ASSERT_NE(report, nullptr);
    grids = GlyphsOf<CReportGrid>(report.get());
    ASSERT_EQ(grids.size(), 3u);
    EXPECT_EQ(grids[0]->GetHeaderText(), "Span 1");
    EXPECT_EQ(grids[0]->GetCellText(1, 0), "Length");
    EXPECT_EQ(grids[0]->GetCellText(2, 1), "mm4");
    OutEframe* eframe = doc->GetOutEframe();
    EXPECT_EQ(grids[0]->GetColumnCount(), 2 + eframe->segmentCount.Get(0) + eframe->segmentCount.Get(1));
    double length = 0;
    for (int c = 2; c < grids[0]->GetColumnCount(); ++c) length += Number(*grids[0], 1, c);
    EXPECT_NEAR(length, 8000.0 + doc->GetDataSets()->GetSpansDataSet()->spanLength.Get(0), 1.0);
    const CReportGrid& members = *grids[2];
    EXPECT_EQ(members.GetHeaderText(), "Column Members");
    EXPECT_EQ(members.GetRowCount(), 5);
    EXPECT_EQ(members.GetColumnCount(), 7);
    EXPECT_EQ(members.GetCellText(0, 3), "Length Above");
    EXPECT_EQ(members.GetCellText(1, 2), "mm4");
    EXPECT_EQ(members.GetCellText(1, 3), "mm");
    EXPECT_EQ(members.GetCellText(4, 0), "3");
}

TEST_F(FrameResultTables, NodesOfANewFrameOpenWithoutResults) {
    CFrameDoc* doc = NewBeam(2, 8000);
    ASSERT_NE(doc, nullptr);
    CReportProvider::RefreshOutputTree(doc);
    CTreeDoc* tree = doc->GetOutputTreeDoc();
    for (int k = 0; k < tree->GetCount(); ++k) std::unique_ptr<CGlyph> g(Open(doc, k));
    for (int label : {21727, 21730, 21737}) {
        const int node = Node(doc, label, 0);
        ASSERT_GE(node, 0) << label;
        EXPECT_EQ(Open(doc, node), nullptr) << label;
    }
}

// ------------------------------------------------------------ tables from the arrays

// The moment chart of a load case shown in a view takes the units of the
// unit system in use: its values in that unit, the unit above its y value
// labels and beside its last x value label.
TEST_F(FrameResultTables, TheLoadCaseChartsShowTheirValuesInTheUnitSystemInUse) {
    CFrameDoc* doc = CalculatedPlate();
    ASSERT_NE(doc, nullptr);
    const int node = Node(doc, 21725, 32966, 0);
    ASSERT_GE(node, 0);
    // The critical point of span 2: wL2/10 less the simple span's
    // parabola, 76.8 kNm; in kip-ft (1.35582 kNm each) 56.64.
    struct Case {
        int system;
        int x, y;
        float moment;
    };
    const Case cases[] = {{4, 694, 738, 76.8f}, {5, 693, 736, 76.8f / 9.80665f}, {6, 691, 737, 76.8f / 1.355818f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        GetMainFrame()->SetUnitSystem(c.system, false);
        std::unique_ptr<CGlyph> report(
            CReportProvider::BuildGraphicReport(doc, doc->GetOutputTreeDoc(), node, view_.get()));
        ASSERT_NE(report, nullptr);
        view_->SetRoot(report.get());
        const std::vector<CSpansChart2D*> charts = GlyphsOf<CSpansChart2D>(report.get());
        ASSERT_EQ(charts.size(), 2u);
        EXPECT_EQ(charts[0]->GetXUnit(), c.x);
        EXPECT_EQ(charts[0]->GetYUnit(), c.y);
        charts[0]->ShowXTitle(true);
        charts[0]->ShowYTitle(true);
        RecordingTarget target(RecordingTarget::Screen(1000, 400), false);
        CClipDC dc(&target, 0, 0, 1000, 400);
        charts[0]->Arrange(&dc);
        charts[0]->Draw(&dc, nullptr);
        const std::vector<std::string> texts = target.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), LoadStr(c.y)), texts.end());
        bool found = false;
        for (const std::string& t : texts) {
            char* end = nullptr;
            const float v = std::strtof(t.c_str(), &end);
            if (end && *end == 0 && end != t.c_str() && std::fabs(v - c.moment) < 0.01f * std::fabs(c.moment))
                found = true;
        }
        EXPECT_TRUE(found) << c.moment;
        view_->SetRoot(nullptr);
    }
    GetMainFrame()->SetUnitSystem(4, false);
}

TEST_F(FrameResultTables, HeadingsAndUnitsPerUnitSystem) {
    CFrameDoc* doc = NewBeam(2);
    ASSERT_NE(doc, nullptr);
    OutFrame* frame = doc->GetOutFrame();
    OutEframe* eframe = doc->GetOutEframe();
    OutPrestressForces* forces = doc->GetOutPrestressForces();
    struct Row {
        int system;  // SetUnitSystem's choice
        int length, force, moment, shortening, ftIn, colLength, inertia, forceLocation, height;
    };
    const Row rows[] = {{4, 694, 711, 738, 694, 694, 694, 422, 694, 694},
                        {5, 690, 730, 736, 690, 690, 693, 420, 693, 690},
                        {6, 691, 733, 737, 692, 691, 691, 424, 691, 692}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.system);
        GetMainFrame()->SetUnitSystem(r.system, false);
        EXPECT_EQ(frame->GetHeadingUnitId(101, 0, 0), r.length);
        EXPECT_EQ(frame->GetHeadingUnitId(101, 1, 0), r.moment);
        EXPECT_EQ(frame->GetHeadingUnitId(101, 2, 0), r.force);
        EXPECT_EQ(frame->GetHeadingUnitId(-1, 5, 0), r.shortening);
        EXPECT_EQ(frame->GetHeadingUnitId(-1, 4, 0), 655);
        EXPECT_EQ(frame->GetHeadingUnitId(103, 3, 3), r.length);
        EXPECT_EQ(frame->GetHeadingUnitId(103, 3, 0), r.moment);
        EXPECT_EQ(frame->GetHeadingUnitId(0, 9, 0), 652);
        EXPECT_EQ(frame->GetHeadingUnitId(7, 1, 0), 652);
        EXPECT_EQ(eframe->GetHeadingUnitId(1, 0), r.ftIn);
        EXPECT_EQ(eframe->GetHeadingUnitId(2, 3), r.colLength);
        EXPECT_EQ(eframe->GetHeadingUnitId(2, 2), r.inertia);
        EXPECT_EQ(forces->GetColumnUnitId(-1, 0), r.forceLocation);
        EXPECT_EQ(forces->GetColumnUnitId(-1, 6), r.height);
        EXPECT_EQ(forces->GetColumnUnitId(-1, 5), 652);
        EXPECT_EQ(forces->GetColumnUnitId(-1, 7), 0);
    }
    EXPECT_EQ(frame->GetSpanTableHeading(103, 3, 3), "Load Location");
    EXPECT_EQ(frame->GetSpanTableHeading(103, 3, 0), "Reverse Moment");
    EXPECT_EQ(frame->GetSpanTableHeading(103, 6, 3), "Load Location");
    EXPECT_EQ(frame->GetSpanTableHeading(103, 6, 0), "");
    EXPECT_EQ(frame->GetSpanTableHeading(101, 3, 0), "");
    EXPECT_EQ(frame->GetSpanTableHeading(102, 0, 0), "");
    EXPECT_EQ(frame->GetColumnTableHeading(100, 6), "Reversal Reaction");
    EXPECT_EQ(eframe->GetColumnTableHeading(2, 0), "Col No.");
    EXPECT_EQ(eframe->GetSpanTableHeading(1, 1), "Inertia");
}

TEST_F(FrameResultTables, EnvelopeTablesShowBothCurvesAndLeaveUnreachedSlotsEmpty) {
    CFrameDoc* doc = CalculatedPlate(2);
    ASSERT_NE(doc, nullptr);
    OutFrame* frame = doc->GetOutFrame();
    // An ultimate envelope as the combinations leave it: the flexure pair
    // at slots 0 and 1, the shear pair at 2 and 3, one point unreached.
    const int points = doc->GetOutXLocation()->pointCount;
    frame->ultimatePointEnvelope.Create(PointActions{}, 1, points + 1, 13);
    for (int p = 1; p <= points; ++p)
        for (int slot = 0; slot < 4; ++slot) {
            PointActions& a = frame->ultimatePointEnvelope.At(0, p, slot);
            a.moment = (slot % 2 == 0 ? -1.0f : 1.0f) * static_cast<float>(p);
            a.shear = 10.0f * (slot + 1);
        }
    frame->ultimatePointEnvelope.At(0, PointAt(1, 5), 3).moment = 1e31f;
    frame->ultimatePointEnvelope.At(0, PointAt(1, 5), 3).shear = 1e31f;
    const std::vector<int> context{-1};
    struct Case {
        int reportId;
        float moment, moment2;
    };
    const Case cases[] = {{21798, -6, 6}, {21744, -6, 6}};
    for (const Case& c : cases) {
        std::unique_ptr<CGlyph> report(frameresults::BuildFrameTables(*frame, view_.get(), c.reportId, &context));
        const std::vector<CReportGrid*> grids = GlyphsOf<CReportGrid>(report.get());
        ASSERT_EQ(grids.size(), 3u) << c.reportId;  // column moments (7 columns), spans 1 and 2
        EXPECT_EQ(grids[0]->GetColumnCount(), 7);
        const CReportGrid& t = *grids[1];
        EXPECT_EQ(t.GetRowCount(), 6);
        EXPECT_EQ(t.GetParent()->GetHeaderText(), "Moment Shear Envelope");
        // The rows named by what they hold: the least moment (or shear)
        // with its concurrent value, then the greatest.
        EXPECT_EQ(t.GetCellText(2, 1), c.reportId == 21798 ? "Minimum Moment" : "Moment at Minimum Shear");
        EXPECT_EQ(t.GetCellText(4, 1), c.reportId == 21798 ? "Maximum Moment" : "Moment at Maximum Shear");
        EXPECT_NEAR(Number(t, 2, 3 + 5), c.moment, 1e-6);
        EXPECT_NEAR(Number(t, 3, 3), c.reportId == 21798 ? 10 : 30, 1e-6);
        if (c.reportId == 21798) {
            EXPECT_NEAR(Number(t, 4, 3 + 5), c.moment2, 1e-6);
        } else {
            // Slot 3 holds the unreached mark: an empty cell.
            EXPECT_EQ(t.GetCellText(4, 3 + 5), "");
            EXPECT_EQ(t.GetCellText(5, 3 + 5), "");
            EXPECT_NEAR(Number(t, 4, 3 + 4), 5, 1e-6);
        }
    }
    // View ids 390 and 392 build the graphs of 162, "Ultimate Flexure".
    std::unique_ptr<CGlyph> flexure(frameresults::BuildFrameGraphic(*frame, view_.get(), 162, &context));
    for (int viewId : {390, 392}) {
        std::unique_ptr<CGlyph> same(frameresults::BuildFrameGraphic(*frame, view_.get(), viewId, &context));
        const std::vector<CSpansChart2D*> a = GlyphsOf<CSpansChart2D>(flexure.get()), b = GlyphsOf<CSpansChart2D>(same.get());
        ASSERT_EQ(a.size(), b.size()) << viewId;
        for (size_t c = 0; c < a.size(); ++c) {
            EXPECT_EQ(a[c]->GetFooterText(), b[c]->GetFooterText());
            EXPECT_EQ(a[c]->GetReadoutPoints()[5].GetValue(0), b[c]->GetReadoutPoints()[5].GetValue(0));
        }
    }
    // The chart's first curve is the envelope's maximum, its second the
    // minimum, named so in the legend: at the fifth point the moments are
    // -6 and +6 (a point's slots hold -p and +p).
    const CSpansChart2D& moments = *GlyphsOf<CSpansChart2D>(flexure.get())[0];
    EXPECT_EQ(moments.GetReadoutPoints()[5].GetValue(0), 6.0f);
    EXPECT_EQ(moments.GetReadoutPoints()[5].GetValue(1), -6.0f);
    ASSERT_NE(moments.GetCurveLegend(0), nullptr);
    ASSERT_NE(moments.GetCurveLegend(1), nullptr);
    EXPECT_EQ(*moments.GetCurveLegend(0), "Maximum Moment");
    EXPECT_EQ(*moments.GetCurveLegend(1), "Minimum Moment");
    for (const ChartReadoutPoint& p : moments.GetReadoutPoints())
        if (p.GetValueCount() == 2) EXPECT_GE(p.GetValue(0), p.GetValue(1)) << p.x;

    // The graph leaves the unreached point out of the curve and out of its
    // y range.
    std::unique_ptr<CGlyph> graphs(frameresults::BuildFrameGraphic(*frame, view_.get(), 163, &context));
    const std::vector<CSpansChart2D*> charts = GlyphsOf<CSpansChart2D>(graphs.get());
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_LT(charts[0]->GetYMax(), 1e6f);
    EXPECT_LT(charts[1]->GetYMax(), 1e6f);
}

TEST_F(FrameResultTables, ColumnActionValuesByResultSet) {
    CFrameDoc* doc = NewBeam(2);
    ASSERT_NE(doc, nullptr);
    OutFrame* frame = doc->GetOutFrame();
    frame->prestressSupportActions.Create(SupportActions{}, 3, 2, 4);
    SupportActions a;
    a.momentAbove = 12;
    a.momentBelow = -8;
    a.reaction = 30;
    a.value3 = 45;
    a.rotation = 0.002;
    a.shortening = 0.0015;
    frame->prestressSupportActions.At(2, 1, 2) = a;
    frame->serviceSupportEnvelope.Create(SupportActions{}, 4, 8);
    frame->serviceSupportEnvelope.At(2, 0) = a;
    frame->serviceSupportEnvelope.At(2, 1) = SupportActions{5, 6, 7, 8, 0.5, 0.25};
    float v[10];
    ASSERT_EQ(frame->GetColumnActionValues(32963, -1, 2, v, -1), 1);
    EXPECT_FLOAT_EQ(v[2], 75.0f);  // the two sides' sum
    EXPECT_FLOAT_EQ(v[6], 0.002f);
    EXPECT_FLOAT_EQ(v[8], 1.5f);  // mm
    EXPECT_FLOAT_EQ(v[3], 0.0f);
    ASSERT_EQ(frame->GetColumnActionValues(21735, -1, 2, v, -1), 1);
    EXPECT_FLOAT_EQ(v[2], 30.0f);  // an envelope's reaction alone
    EXPECT_FLOAT_EQ(v[3], 5.0f);
    EXPECT_FLOAT_EQ(v[5], 7.0f);
    EXPECT_FLOAT_EQ(v[9], 250.0f);
    // A deflection pattern that was not analysed gives zeros and 0.
    doc->GetDataSets()->GetDesignDataSet()->patternForDeflection = 'N';
    EXPECT_EQ(frame->GetColumnActionValues(10050, 33868, 2, v, -1), 0);
    EXPECT_EQ(frame->GetColumnActionValues(10050, 33867, 2, v, -1), 1);
    EXPECT_EQ(frame->GetColumnActionValues(99999, -1, 2, v, -1), 1);
    for (float x : v) EXPECT_EQ(x, 0.0f);
}

TEST_F(FrameResultTables, SecondaryForcesAndTendonForceTables) {
    CFrameDoc* doc = CalculatedPlate(2);
    ASSERT_NE(doc, nullptr);
    OutFrame* frame = doc->GetOutFrame();
    InPrestressDataSet* prestress = doc->GetDataSets()->GetPrestressDataSet();
    prestress->tendonCount = 1;
    prestress->firstSpan.Create(0, 2, 2);
    prestress->lastSpan.Create(0, 2, 2);
    prestress->firstSpan.At(1, 1) = 1;
    prestress->lastSpan.At(1, 1) = 2;
    prestress->tendonSpacing.Create(0.0f, 2, 2);
    prestress->tendonNumber.Create(0.0f, 2, 2);
    prestress->tendonNumber.At(1, 1) = 2.5f;
    frame->tendonSecondaryActions.Create(0.0f, 2, 1, 4, 2, 8);
    const float end[8] = {200, 200, 0, 1000, 0, 150, -18.75f, 1};
    for (int q = 0; q < 8; ++q) frame->tendonSecondaryActions.At(1, 0, 1, 1, q) = end[q];

    std::unique_ptr<CGlyph> report(Open(doc, Node(doc, 21730, 0)));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetHeaderText(), "Secondary Forces");
    std::vector<CReportGrid*> grids = GlyphsOf<CReportGrid>(report.get());
    ASSERT_EQ(grids.size(), 1u);
    const CReportGrid& t = *grids[0];
    EXPECT_EQ(t.GetHeaderText(), "Tendon 1 : ");
    EXPECT_EQ(t.GetRowCount(), 6);
    EXPECT_EQ(t.GetColumnCount(), 10);
    EXPECT_EQ(t.GetCellText(0, 7), "MSec");
    EXPECT_EQ(t.GetCellText(1, 7), "kNm");
    EXPECT_EQ(t.GetCellText(3, 0), "1");
    EXPECT_EQ(t.GetCellText(3, 1), "Right");
    EXPECT_NEAR(Number(t, 3, 7), 150.0, 1e-6);
    EXPECT_NEAR(Number(t, 3, 2), 200.0, 1e-6);
    EXPECT_EQ(t.GetCellText(4, 1), "Left");

    // The tendon forces: 12 strands, 2.5 tendons, 150 kN per strand at
    // transfer show 150 and 4500.
    OutPrestressForces* forces = doc->GetOutPrestressForces();
    const int points = doc->GetOutXLocation()->pointCount;
    forces->pointForces.Create(TendonPointForce{}, 2, 2, points + 1);
    forces->strandCount.Create(0, 2, 2, points + 1);
    forces->tendonCount.Create(0.0f, 2, 2, points + 1);
    for (int p = 1; p <= points; ++p) {
        TendonPointForce& P = forces->pointForces.At(1, 1, p);
        P.transferForce = 150.0f;
        P.serviceForce = 125.0f + 50.0f * static_cast<float>(p) / points;
        forces->strandCount.At(1, 1, p) = 12;
        forces->tendonCount.At(1, 1, p) = 2.5f;
    }
    report.reset(Open(doc, [&] {
        for (int k = 0; k < doc->GetOutputTreeDoc()->GetCount(); ++k)
            if (doc->GetOutputTreeDoc()->GetLabelId(k) == 21724 &&
                doc->GetOutputTreeDoc()->GetLabelId(doc->GetOutputTreeDoc()->GetParentIndex(k)) == 21729)
                return k;
        return -1;
    }()).release());
    ASSERT_NE(report, nullptr);
    grids = GlyphsOf<CReportGrid>(report.get());
    ASSERT_EQ(grids.size(), 2u);
    // The points of span 1 and the three heading columns.
    EXPECT_EQ(grids[0]->GetColumnCount(), static_cast<int>(SpanPointsOf(doc, 1).size()) + 3);
    EXPECT_EQ(grids[0]->GetRowCount(), 7);
    EXPECT_EQ(grids[0]->GetCellText(2, 1), "Total");
    EXPECT_EQ(grids[0]->GetCellText(2, 2), "kN");
    EXPECT_NEAR(Number(*grids[0], 1, 3), 150.0, 1e-6);
    EXPECT_NEAR(Number(*grids[0], 2, 3), 4500.0, 1e-6);
    EXPECT_EQ(grids[0]->GetParent()->GetHeaderText().rfind("Tendon 1 : ", 0), 0u);
    EXPECT_NE(grids[0]->GetParent()->GetHeaderText().find(" - 2.5 - "), std::string::npos);

    // The chart: forces from 125 to 175 give the range 110 to 185.
    prestress->effectiveStart.Create(0.0f, 2, 2);
    prestress->effectiveEnd.Create(0.0f, 2, 2);
    prestress->effectiveEnd.At(1, 1) = 1e9f;
    for (int p = 1; p <= points; ++p) forces->pointForces.At(1, 1, p).transferForce = 175.0f;
    forces->pointForces.At(1, 1, 1).serviceForce = 125.0f;
    forces->spanForces.Create(TendonSpanForce{}, 2, 2, 4);
    forces->spanForces.At(1, 1, 2).serviceForce = 150.0f;
    std::unique_ptr<CGlyph> chartReport(frameresults::BuildTendonForceCharts(*forces, view_.get()));
    const std::vector<CSpansChart2D*> charts = GlyphsOf<CSpansChart2D>(chartReport.get());
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0]->GetKind(), 14);
    EXPECT_NEAR(charts[0]->GetYMin(), 110.0f, 1e-3);
    EXPECT_NEAR(charts[0]->GetYMax(), 185.0f, 1e-3);
    // The span means: a light grey line over each span with its value
    // marked at the middle.
    ASSERT_EQ(charts[0]->GetDots().size(), 2u);
    EXPECT_NEAR(charts[0]->GetDots()[1]->GetX(), 12000.0f, 0.5f);
    EXPECT_FLOAT_EQ(charts[0]->GetDots()[1]->GetY(), 150.0f);
}

}  // namespace frame_result_tables_test

namespace frame_result_tables_test {

TEST_F(FrameResultTables, FramePropertiesOfThePlateOnEquivalentColumns) {
    CFrameDoc* doc = PlateOnColumns();
    ASSERT_NE(doc, nullptr);
    frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kExtraDead, 0, {}}});
    Prepare(doc);
    ASSERT_TRUE(doc->Calculate(true)) << doc->GetOutputErrorList()->GetCount();
    CReportProvider::RefreshOutputTree(doc);
    std::unique_ptr<CGlyph> report = Open(doc, Node(doc, 21727, 0));
    ASSERT_NE(report, nullptr);
    const std::vector<CReportGrid*> grids = GlyphsOf<CReportGrid>(report.get());
    // Spans 1, 2, 3, the column members and the column stiffness each
    // strip's model takes.
    ASSERT_EQ(grids.size(), 5u);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(grids[static_cast<size_t>(s)]->GetHeaderText(), "Span " + std::to_string(s + 1));
    const CReportGrid& members = *grids[3];
    ASSERT_EQ(members.GetRowCount(), 4 + 2);
    auto near = [](double actual, double expected) { return std::fabs(actual - expected) <= 1e-3 * std::fabs(expected); };
    for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE(s);
        EXPECT_NEAR(Number(members, s + 1, 0), s, 1e-9);
        EXPECT_TRUE(near(Number(members, s + 1, 1), 160000.0)) << members.GetCellText(s + 1, 1);
        EXPECT_TRUE(near(Number(members, s + 1, 2), 8.3768e8)) << members.GetCellText(s + 1, 2);
        EXPECT_TRUE(near(Number(members, s + 1, 3), 3125.0)) << members.GetCellText(s + 1, 3);
        EXPECT_TRUE(near(Number(members, s + 1, 4), 160000.0)) << members.GetCellText(s + 1, 4);
        EXPECT_TRUE(near(Number(members, s + 1, 5), 8.5414e8)) << members.GetCellText(s + 1, 5);
        EXPECT_TRUE(near(Number(members, s + 1, 6), 2875.0)) << members.GetCellText(s + 1, 6);
    }
    // The columns each strip's model takes: the second moments above times
    // the strip's share of the line, the column strip taking 100 % at the
    // end supports and 75 % at the interior ones (AS 3600-2018 cl. 6.9.5.3):
    // 8.3768e8 x 0.75 = 6.2826e8 above and 8.5414e8 x 0.75 = 6.4061e8 below
    // for the column strip, x 0.25 = 2.0942e8 and 2.1354e8 for the middle.
    const CReportGrid& used = *grids[4];
    EXPECT_EQ(used.GetHeaderText(), "Stiffness Used by the Analysis");
    ASSERT_EQ(used.GetRowCount(), 3 + 4);
    EXPECT_EQ(used.GetCellText(0, 2), "Column Strip");
    EXPECT_EQ(used.GetCellText(0, 4), "Middle Strip");
    EXPECT_EQ(used.GetCellText(2, 1), "%");
    struct Line {
        int support;
        double share, stripAbove, stripBelow, middleAbove, middleBelow;
    };
    const Line lines[] = {{1, 100, 8.3768e8, 8.5414e8, 0, 0},
                          {2, 75, 6.2826e8, 6.4061e8, 2.0942e8, 2.1354e8},
                          {4, 100, 8.3768e8, 8.5414e8, 0, 0}};
    for (const Line& l : lines) {
        SCOPED_TRACE(l.support);
        const int r = l.support + 2;
        EXPECT_NEAR(Number(used, r, 1), l.share, 1e-3);
        const double values[4] = {l.stripAbove, l.stripBelow, l.middleAbove, l.middleBelow};
        for (int c = 0; c < 4; ++c) {
            if (values[c] == 0) EXPECT_NEAR(Number(used, r, 2 + c), 0.0, 1e-9);
            // Shown to three figures.
            else EXPECT_NEAR(Number(used, r, 2 + c), values[c], 5e-3 * values[c]) << used.GetCellText(r, 2 + c);
        }
    }
    // The note says what the spanning members, the strips' columns and the
    // panel's own model take.
    const std::vector<CTextGlyph*> notes = GlyphsOf<CTextGlyph>(report.get());
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->GetHeaderText(), "Stiffness Used by the Analysis");
    ASSERT_EQ(notes[0]->GetLines().size(), 3u);
    std::string said;
    for (const TextGlyphLine& line : notes[0]->GetLines()) said += line.text + "\n";
    for (const char* what : {"not used by the analysis", "column strip percentage", "whole panel"})
        EXPECT_NE(said.find(what), std::string::npos) << said;
    // A fixed support has no column above or below: on a plate of one span
    // (a frame of more spans takes no fixed end) whose support 1 is made
    // fixed on the columns page, its support type typed as the grid takes
    // it, the members table shows the sentinels of both empty sides as the
    // numbers they are.
    report.reset();
    doc->SetModifiedFlag(false);
    {
        CFrameDoc* single = PlateOnColumns(1);
        ASSERT_NE(single, nullptr);
        frameanalysis::SetLoadCases(single, {Case{InLoadsDataSet::kExtraDead, 0, {}}});
        Prepare(single);
        InColumnsDataSet* columns = single->GetDataSets()->GetColumnsDataSet();
        constexpr int kSupportTypeField = 1, kColumnsGrid = 2;
        columns->supportType.At(1) = 1;
        ASSERT_TRUE(columns->IsCellValueValid(kSupportTypeField, 0, kColumnsGrid, 0, nullptr));
        columns->OnCellValueChanged(kSupportTypeField, 0, 0, kColumnsGrid, 0, nullptr);
        ASSERT_TRUE(single->Calculate(true));
        CReportProvider::RefreshOutputTree(single);
        std::unique_ptr<CGlyph> fixedReport = Open(single, Node(single, 21727, 0));
        ASSERT_NE(fixedReport, nullptr);
        const std::vector<CReportGrid*> fixed = GlyphsOf<CReportGrid>(fixedReport.get());
        ASSERT_FALSE(fixed.empty());
        ASSERT_GE(fixed.size(), 2u);
        const CReportGrid& row = *fixed[fixed.size() - 2];
        for (int side : {1, 4}) {
            EXPECT_TRUE(near(Number(row, 2, side), 1e10)) << row.GetCellText(2, side);
            EXPECT_TRUE(near(Number(row, 2, side + 1), 1e30)) << row.GetCellText(2, side + 1);
            EXPECT_NEAR(Number(row, 2, side + 2), -1.0, 1e-9) << row.GetCellText(2, side + 2);
        }
        single->SetModifiedFlag(false);
    }
    doc = PlateOnColumns();
    ASSERT_NE(doc, nullptr);
    frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kExtraDead, 0, {}}});
    Prepare(doc);
    ASSERT_TRUE(doc->Calculate(true));

    // Imperial: the lengths in feet and inches, the second moments in in4.
    GetMainFrame()->SetUnitSystem(6, false);
    report = Open(doc, Node(doc, 21727, 0));
    const std::vector<CReportGrid*> imperial = GlyphsOf<CReportGrid>(report.get());
    ASSERT_EQ(imperial.size(), 5u);
    EXPECT_EQ(imperial[3]->GetCellText(1, 3), "ft-in");
    EXPECT_EQ(imperial[3]->GetCellText(1, 2), "in4");
    EXPECT_EQ(imperial[0]->GetCellText(1, 1), "ft-in");
}

TEST_F(FrameResultTables, TwoDesignStripsGiveTwoTablesAndGraphsColumnStripFirst) {
    CFrameDoc* doc = CalculatedPlate(2);
    ASSERT_NE(doc, nullptr);
    OutFrame* frame = doc->GetOutFrame();
    doc->GetDataSets()->GetGeneralDataSet()->numOfStrips = 2;
    const std::vector<int> context{0, 32966};
    std::unique_ptr<CGlyph> tables(frameresults::BuildFrameTables(*frame, view_.get(), 32966, &context));
    ASSERT_EQ(tables->GetChildCount(), 3);  // the column moments, then one group per strip
    EXPECT_EQ(tables->GetChild(1)->GetHeaderText(), "Moment Shear Diagram - Column Strip");
    EXPECT_EQ(tables->GetChild(2)->GetHeaderText(), "Moment Shear Diagram - Middle Strip");
    EXPECT_EQ(tables->GetChild(1)->GetChildCount(), 2);
    std::unique_ptr<CGlyph> graphs(frameresults::BuildFrameGraphic(*frame, view_.get(), 161, &context));
    const std::vector<CSpansChart2D*> charts = GlyphsOf<CSpansChart2D>(graphs.get());
    ASSERT_EQ(charts.size(), 4u);
    EXPECT_EQ(charts[0]->GetFooterText(), "Moment : Column Strip");
    EXPECT_EQ(charts[3]->GetFooterText(), "Shear : Middle Strip");
    // The strips share one local range.
    EXPECT_EQ(charts[0]->GetYMin(), charts[2]->GetYMin());
    EXPECT_EQ(charts[0]->GetYMax(), charts[2]->GetYMax());
}

}  // namespace frame_result_tables_test

namespace frame_result_tables_test {

// The straight tendon of the frame analysis' tests, calculated: the
// secondary forces and the secondary service moments as the analysis
// leaves them.
TEST_F(FrameResultTables, TheTendonsSecondaryForcesAsTheAnalysisLeavesThem) {
    CFrameDoc* doc = NewBeam(2);
    ASSERT_NE(doc, nullptr);
    frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kExtraDead, 0, {}}});
    Prepare(doc);
    frameanalysis::GiveStraightTendon(doc);
    ASSERT_TRUE(doc->Calculate(true)) << doc->GetOutputErrorList()->GetCount();
    CReportProvider::RefreshOutputTree(doc);

    std::unique_ptr<CGlyph> report = Open(doc, Node(doc, 21730, 0));
    ASSERT_NE(report, nullptr);
    const std::vector<CReportGrid*> grids = GlyphsOf<CReportGrid>(report.get());
    ASSERT_EQ(grids.size(), 1u);
    const CReportGrid& t = *grids[0];
    ASSERT_EQ(t.GetRowCount(), 2 * 2 + 2);
    // Span 1, right end: tendon depth, centroid depth, e, Peff, MTotal,
    // MSec, reaction and transfer factor as the analysis stored them (the
    // depths from the slab's top of the document's section model): the
    // force 1000 kN, the secondary moment 75 kNm, the reaction -12.5 kN.
    EXPECT_EQ(t.GetCellText(3, 1), "Right");
    const OutFrame* frame = doc->GetOutFrame();
    for (int c = 0; c < 8; ++c)
        EXPECT_NEAR(Number(t, 3, 2 + c), frame->tendonSecondaryActions.Get(1, 0, 1, 1, c), 1e-3) << c;
    EXPECT_NEAR(Number(t, 3, 5), 1000.0, 1e-3);
    EXPECT_NEAR(Number(t, 3, 7), 75.0, 1e-3);
    EXPECT_NEAR(Number(t, 3, 8), -12.5, 1e-3);
    EXPECT_NEAR(Number(t, 3, 9), 1.2, 1e-3);
    // Span 2 starts with the same secondary moment.
    EXPECT_EQ(t.GetCellText(4, 0), "2");
    EXPECT_NEAR(Number(t, 4, 7), 75.0, 1e-3);

    // "Secondary Service": the moment at the interior support 75, the
    // reaction the two sides' sum.
    const std::vector<int> none;
    std::unique_ptr<CGlyph> secondary(frameresults::BuildFrameTables(*doc->GetOutFrame(), view_.get(), 32963, &none));
    const std::vector<CReportGrid*> tables = GlyphsOf<CReportGrid>(secondary.get());
    ASSERT_EQ(tables.size(), 3u);
    // The secondary moment grows linearly from the end supports to the 75
    // at the interior one: the last point of span 1 and the first of span
    // 2 stand 1 mm beside it.
    const OutXLocation* xloc = doc->GetOutXLocation();
    const float L = doc->GetDataSets()->GetSpansDataSet()->spanLength.Get(1);
    const std::vector<int> span1 = SpanPointsOf(doc, 1), span2 = SpanPointsOf(doc, 2);
    ASSERT_FALSE(span1.empty());
    ASSERT_FALSE(span2.empty());
    const double uLast = xloc->points.Get(span1.back(), 0);
    const double uFirst = xloc->points.Get(span2.front(), 0) - L;
    EXPECT_NEAR(Number(*tables[1], 2, 2 + static_cast<int>(span1.size())), 75.0 * uLast / L, 1e-2);
    EXPECT_NEAR(Number(*tables[2], 2, 3), 75.0 * (1.0 - uFirst / L), 1e-2);
    EXPECT_NEAR(Number(*tables[0], 3, 3), -25.0, 1e-3);
}

}  // namespace frame_result_tables_test

namespace frame_result_tables_test {

// An envelope's two records at a point, in whichever order they are held,
// are shown least first under heads that say so: the flexure envelope's
// record of the least moment with its concurrent shear, then that of the
// greatest; the shear envelope's records by their shears; and a load case
// given as a moment/shear envelope, whose moment curves and shear curves
// are each sorted alone.
TEST_F(FrameResultTables, EnvelopeRowsShowTheLeastRecordFirstUnderHeadsThatSaySo) {
    CFrameDoc* doc = CalculatedPlate(2);
    ASSERT_NE(doc, nullptr);
    OutFrame* frame = doc->GetOutFrame();
    const int points = doc->GetOutXLocation()->pointCount;
    const int p = PointAt(1, 5);
    // Records out of order at the fifth point of span 1.
    frame->ultimatePointEnvelope.Create(PointActions{}, 1, points + 1, 13);
    frame->ultimatePointEnvelope.At(0, p, 0) = PointActions{50.0f, 7.0f};
    frame->ultimatePointEnvelope.At(0, p, 1) = PointActions{-40.0f, 9.0f};
    frame->ultimatePointEnvelope.At(0, p, 2) = PointActions{3.0f, 20.0f};
    frame->ultimatePointEnvelope.At(0, p, 3) = PointActions{4.0f, -15.0f};
    frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kExtraDead, 0, {}}, Case{InLoadsDataSet::kLiveLoad, 2, {}}});
    frame->loadCasePointActions.Create(PointActions{}, 3, 2, 1, points + 1);
    frame->loadCasePointActions.At(2, 0, 0, p) = PointActions{30.0f, -5.0f};
    frame->loadCasePointActions.At(2, 1, 0, p) = PointActions{-20.0f, 8.0f};
    struct Row {
        const char* head;
        double value;
    };
    struct Shown {
        int reportId;
        std::vector<int> context;
        Row rows[4];  // rows 2 to 5: moment, shear, second moment, second shear
    };
    const Shown cases[] = {
        {21798, {-1}, {{"Minimum Moment", -40}, {"Shear at Minimum Moment", 9}, {"Maximum Moment", 50},
                       {"Shear at Maximum Moment", 7}}},
        {21744, {-1}, {{"Moment at Minimum Shear", 4}, {"Minimum Shear", -15}, {"Moment at Maximum Shear", 3},
                       {"Maximum Shear", 20}}},
        {32966, {1, -1}, {{"Minimum Moment", -20}, {"Minimum Shear", -5}, {"Maximum Moment", 30},
                          {"Maximum Shear", 8}}},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.reportId);
        std::unique_ptr<CGlyph> report(frameresults::BuildFrameTables(*frame, view_.get(), c.reportId, &c.context));
        const std::vector<CReportGrid*> grids = GlyphsOf<CReportGrid>(report.get());
        ASSERT_EQ(grids.size(), 3u);
        const CReportGrid& t = *grids[1];
        ASSERT_EQ(t.GetRowCount(), 6);
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(t.GetCellText(r + 2, 1), c.rows[r].head) << r;
            EXPECT_NEAR(Number(t, r + 2, 3 + 5), c.rows[r].value, 1e-6) << r;
        }
    }
}

TEST_F(FrameResultTables, MovingLoadAndDeflectionTablesFromTheirArrays) {
    CFrameDoc* doc = CalculatedPlate(2);
    ASSERT_NE(doc, nullptr);
    OutFrame* frame = doc->GetOutFrame();
    const int points = doc->GetOutXLocation()->pointCount;
    // Case 2 given as moving loads (the first moving case): its envelopes
    // and the load positions that give them.
    frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kExtraDead, 0, {}}, Case{InLoadsDataSet::kLiveLoad, 3, {}}});
    frame->movingLoadPointEnvelope.Create(PointActions{}, 1, 1, points + 1, 4);
    frame->movingLoadLocation.Create(0.0f, 1, 1, points + 1, 4);
    for (int p = 1; p <= points; ++p)
        for (int j = 0; j < 4; ++j) {
            frame->movingLoadPointEnvelope.At(0, 0, p, j).moment = 100.0f * (j + 1);
            frame->movingLoadLocation.At(0, 0, p, j) = 1000.0f * (j + 1);
        }
    for (int kind : {15150, 15151}) {
        SCOPED_TRACE(kind);
        const std::vector<int> context{1, kind};
        std::unique_ptr<CGlyph> report(frameresults::BuildFrameTables(*frame, view_.get(), 32966, &context));
        const std::vector<CReportGrid*> grids = GlyphsOf<CReportGrid>(report.get());
        ASSERT_EQ(grids.size(), 3u);
        EXPECT_EQ(grids[0]->GetColumnCount(), 7);  // with the reversal columns
        const CReportGrid& t = *grids[1];
        ASSERT_EQ(t.GetRowCount(), 8);
        EXPECT_EQ(t.GetCellText(4, 1), "Load Location");
        EXPECT_EQ(t.GetCellText(7, 1), "Load Location");
        EXPECT_EQ(t.GetCellText(5, 1), kind == 15150 ? "Maximum Moment" : "Moment at Maximum Shear");
        EXPECT_EQ(t.GetCellText(4, 2), "mm");
        const int j = kind == 15150 ? 0 : 2;
        EXPECT_NEAR(Number(t, 2, 5), 100.0 * (j + 1), 1e-6);
        EXPECT_NEAR(Number(t, 4, 5), 1000.0 * (j + 1), 1e-3);
        EXPECT_NEAR(Number(t, 5, 5), 100.0 * (j + 2), 1e-6);
        EXPECT_NEAR(Number(t, 7, 5), 1000.0 * (j + 2), 1e-3);
    }
    // A diagram case's table has no load locations.
    const std::vector<int> first{0, 32966};
    std::unique_ptr<CGlyph> diagram(frameresults::BuildFrameTables(*frame, view_.get(), 32966, &first));
    EXPECT_EQ(GlyphsOf<CReportGrid>(diagram.get())[1]->GetRowCount(), 4);

    // "Even Spans Loaded" while pattern live load is off: the locations as
    // usual, zeros for the moments and shears.
    frame->deflectionPointEnvelope.Create(PointActions{}, 3, 1, points + 1, 6);
    for (int p = 1; p <= points; ++p) frame->deflectionPointEnvelope.At(1, 0, p, 0).moment = 9.0f;
    doc->GetDataSets()->GetDesignDataSet()->patternForDeflection = 'N';
    const std::vector<int> even{33868};
    std::unique_ptr<CGlyph> deflection(frameresults::BuildFrameTables(*frame, view_.get(), 10050, &even));
    std::vector<CReportGrid*> grids = GlyphsOf<CReportGrid>(deflection.get());
    ASSERT_EQ(grids.size(), 3u);
    const std::vector<int> span1 = SpanPointsOf(doc, 1);
    ASSERT_FALSE(span1.empty());
    EXPECT_NEAR(Number(*grids[1], 1, 2 + static_cast<int>(span1.size())),
                doc->GetOutXLocation()->points.Get(span1.back(), 0), 0.5);
    EXPECT_NEAR(Number(*grids[1], 2, 8), 0.0, 1e-9);
    doc->GetDataSets()->GetDesignDataSet()->patternForDeflection = 'Y';
    deflection.reset(frameresults::BuildFrameTables(*frame, view_.get(), 10050, &even));
    grids = GlyphsOf<CReportGrid>(deflection.get());
    EXPECT_NEAR(Number(*grids[1], 2, 8), 9.0, 1e-6);
}

TEST_F(FrameResultTables, FramePropertiesTablesTakeTheEndRowsIntoTheEndSpans) {
    CFrameDoc* doc = NewBeam(3);
    ASSERT_NE(doc, nullptr);
    InSpansDataSet* spans = doc->GetDataSets()->GetSpansDataSet();
    OutEframe* item = doc->GetOutEframe();
    item->segmentCount.Create(0, 5);
    item->segmentLength.Create(0.0f, 5, 6);
    const int counts[5] = {1, 4, 5, 4, 1};
    for (int r = 0; r < 5; ++r) {
        item->segmentCount.At(r) = static_cast<short>(counts[r]);
        for (int k = 1; k <= counts[r]; ++k) item->segmentLength.At(r, k) = 100.0f * r + k;
    }
    std::unique_ptr<CGlyph> report(frameresults::BuildFramePropertiesTables(*item, view_.get()));
    std::vector<CReportGrid*> grids = GlyphsOf<CReportGrid>(report.get());
    ASSERT_EQ(grids.size(), 4u);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(grids[static_cast<size_t>(s)]->GetColumnCount(), 2 + 5) << s;
    // Span 1 starts with the segment beyond the first support.
    EXPECT_NEAR(Number(*grids[0], 1, 2), 1.0, 1e-6);
    EXPECT_NEAR(Number(*grids[0], 1, 3), 101.0, 1e-6);
    EXPECT_NEAR(Number(*grids[2], 1, 6), 401.0, 1e-6);
    EXPECT_EQ(grids[3]->GetRowCount(), 4 + 2);
    // With a left cantilever its own table comes first, and span 1 shows
    // only its own segments.
    spans->leftCantilever = 1;
    report.reset(frameresults::BuildFramePropertiesTables(*item, view_.get()));
    grids = GlyphsOf<CReportGrid>(report.get());
    ASSERT_EQ(grids.size(), 5u);
    EXPECT_EQ(grids[0]->GetHeaderText(), "Span 0");
    EXPECT_EQ(grids[0]->GetColumnCount(), 2 + 1);
    EXPECT_EQ(grids[1]->GetColumnCount(), 2 + 4);
    spans->leftCantilever = 0;
}

}  // namespace frame_result_tables_test

namespace frame_result_tables_test {

// The common value range of the tendon-force charts.
TEST_F(FrameResultTables, TendonForceChartsShareOneRoundedRange) {
    CFrameDoc* doc = CalculatedPlate(2);
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet* prestress = doc->GetDataSets()->GetPrestressDataSet();
    prestress->tendonCount = 2;
    prestress->firstSpan.Create(0, 3, 2);
    prestress->lastSpan.Create(0, 3, 2);
    prestress->effectiveStart.Create(0.0f, 3, 2);
    prestress->effectiveEnd.Create(0.0f, 3, 2);
    for (int t = 1; t <= 2; ++t) {
        prestress->firstSpan.At(t, 1) = 1;
        prestress->lastSpan.At(t, 1) = 2;
        prestress->effectiveEnd.At(t, 1) = 1e9f;
    }
    OutPrestressForces* forces = doc->GetOutPrestressForces();
    const int points = doc->GetOutXLocation()->pointCount;
    // Both tendons of 4 strands in the strip.
    forces->strandCount.Create(4, 3, 2, points + 1);
    forces->tendonCount.Create(1.0f, 3, 2, points + 1);
    struct Range {
        float first, low, high;  // the first chart's first force, the extremes
        float min, max;
    };
    const Range ranges[] = {{150, 125, 175, 110, 185}, {0, -5, 180, -42, 217}, {20, 20, 60, 0, 116}};
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.high);
        forces->pointForces.Create(TendonPointForce{}, 3, 2, points + 1);
        for (int p = 1; p <= points; ++p)
            for (int t = 1; t <= 2; ++t) {
                TendonPointForce& f = forces->pointForces.At(t, 1, p);
                f.transferForce = f.serviceForce = p == 2 ? r.first : (t == 1 ? r.low : r.high);
            }
        std::unique_ptr<CGlyph> report(frameresults::BuildTendonForceCharts(*forces, view_.get()));
        const std::vector<CSpansChart2D*> charts = GlyphsOf<CSpansChart2D>(report.get());
        ASSERT_EQ(charts.size(), 2u);
        for (CSpansChart2D* chart : charts) {
            EXPECT_NEAR(chart->GetYMin(), r.min, 1e-3);
            EXPECT_NEAR(chart->GetYMax(), r.max, 1e-3);
        }
    }
    // A point outside the tendon's effective extent draws no segment, and
    // its read-out holds no value.
    prestress->effectiveStart.At(1, 1) = 2000.0f;
    std::unique_ptr<CGlyph> report(frameresults::BuildTendonForceCharts(*forces, view_.get()));
    CSpansChart2D* first = GlyphsOf<CSpansChart2D>(report.get())[0];
    int empty = 0;
    for (const ChartReadoutPoint& p : first->GetReadoutPoints())
        if (p.x < 2000.0f) {
            ++empty;
            EXPECT_EQ(p.GetValueCount(), 2);
        }
    // The points the calculation laid out before 2000.
    int before = 0;
    for (int p = 1; p <= points; ++p) before += doc->GetOutXLocation()->points.Get(p, 0) < 2000.0f ? 1 : 0;
    EXPECT_GE(before, 3);
    EXPECT_EQ(empty, before);
    for (int i = 0; i < first->GetSegmentCount(); ++i)
        if (first->GetSegment(i).curveId < 2) EXPECT_GE(first->GetSegment(i).x1, 2000.0f);
}

}  // namespace frame_result_tables_test

#include <bit>

#include "output/OutPrestact.h"
#include "reports/TendonActionTables.h"

namespace frame_result_tables_test {

// The tendon-actions tables on the loads of a parabolic tendon over one
// span as the tendon-actions calculation leaves them.
TEST_F(FrameResultTables, TendonActionTablesOfAParabolicTendon) {
    CFrameDoc* doc = NewBeam(1, 6000);
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet* prestress = doc->GetDataSets()->GetPrestressDataSet();
    prestress->tendonCount = 1;
    prestress->tendonSpacing.Create(0.0f, 2, 2);
    prestress->tendonNumber.Create(0.0f, 2, 2);
    prestress->tendonNumber.At(1, 1) = 1.0f;
    MultiDimArray<short> counts{0, 2, 2, 3, 4};
    TendonLoadRows<LoadSegmentRecord> distributed{LoadSegmentRecord{}, 2, 2, 3, 3};
    TendonLoadRows<PointLoadRecord> points{PointLoadRecord{}, 2, 2, 3, 6};
    TendonLoadRows<PointLoadRecord> moments{PointLoadRecord{}, 2, 2, 3, 3};
    LoadSegmentRecord& w = distributed.At(1, 1, 2, ++counts.At(1, 1, 2, 1));
    w.refColumn = 1;
    w.startDistance = 0;
    w.endDistance = 6000;
    w.startLoad = w.endLoad = -14.815f;
    w.spareValue = 1000.0f;
    w.spareCode = -6;
    w.spareLink = std::bit_cast<int32_t>(1.2f);
    auto point = [&](TendonLoadRows<PointLoadRecord>& list, int slot, short column, float x, float value, short code) {
        PointLoadRecord& r = list.At(1, 1, 2, ++counts.At(1, 1, 2, slot));
        r.refColumn = column;
        r.distance = x;
        r.load = value;
        r.spareA = 25.0f;
        r.spareB = 1000.0f;
        r.spareCode = code;
        r.spareC = 1.2f;
    };
    point(points, 2, 1, 0, 66.67f, -1);
    point(points, 2, 2, 0, 66.67f, -2);
    point(points, 2, 1, 0, 5.0f, -7);   // a change of centroid at column line 1
    point(points, 2, 1, 300, 9.0f, -8);  // shown nowhere
    point(moments, 3, 1, 0, 12.5f, -1);  // the start anchorage only
    const tendonactions::TendonLoads loads{counts, distributed, points, moments};
    std::unique_ptr<CGlyph> report(
        tendonactions::BuildTendonActionTables(*doc->GetOutPrestact(), loads, view_.get(), 0));
    ASSERT_EQ(report->GetChildCount(), 1);
    const std::vector<CReportGrid*> grids = GlyphsOf<CReportGrid>(report.get());
    ASSERT_EQ(grids.size(), 4u);

    const CReportGrid& shape = *grids[0];
    EXPECT_EQ(shape.GetHeaderText().rfind("Distributed Forces Induced By Tendon Shape - Tendon 1 - ", 0), 0u)
        << shape.GetHeaderText();
    EXPECT_EQ(shape.GetRowCount(), 3);
    EXPECT_EQ(shape.GetCellText(1, 4), "kN/m");
    EXPECT_NEAR(Number(shape, 2, 4), -14.815, 0.01);
    EXPECT_NEAR(Number(shape, 2, 6), -14.815, 0.01);
    EXPECT_NEAR(Number(shape, 2, 7), 1.2, 1e-6);
    EXPECT_EQ(shape.GetCellText(2, 2), doc->GetDataSets()->GetColumnsDataSet()->GetColumnLabel(1));

    // The anchorages' forces; the change of centroid and the code -8 are
    // not among them.
    const CReportGrid& concentrated = *grids[1];
    ASSERT_EQ(concentrated.GetRowCount(), 2 + 2);
    EXPECT_NEAR(Number(concentrated, 2, 4), 66.67, 1e-3);
    EXPECT_NEAR(Number(concentrated, 3, 4), 66.67, 1e-3);
    EXPECT_EQ(concentrated.GetCellText(3, 0), "2");

    // Only the start anchorage's moment: the end half stays empty.
    const CReportGrid& anchorage = *grids[2];
    EXPECT_EQ(anchorage.GetColumnCount(), 12);
    EXPECT_NEAR(Number(anchorage, 2, 0), 12.5, 1e-6);
    EXPECT_EQ(anchorage.GetCellText(2, 6), "");

    // The change of centroid at column line 1.
    const CReportGrid& centroid = *grids[3];
    ASSERT_EQ(centroid.GetRowCount(), 3 + 1);
    EXPECT_EQ(centroid.GetCellText(0, 3), "Point Loads");
    EXPECT_EQ(centroid.GetCellText(1, 4), "Vertical Load");
    EXPECT_NEAR(Number(centroid, 3, 4), 5.0, 1e-6);
    EXPECT_NEAR(Number(centroid, 3, 6), 0.0, 1e-9);

    // Imperial units: the distributed loads in k/ft, the lengths in ft-in.
    GetMainFrame()->SetUnitSystem(6, false);
    EXPECT_EQ(tendonactions::GetTableColumnUnitId(0, 4), 731);
    EXPECT_EQ(tendonactions::GetTableColumnUnitId(0, 3), 691);
    EXPECT_EQ(tendonactions::GetTableColumnUnitId(3, 9), 0);
    EXPECT_EQ(tendonactions::GetTableColumnUnitId(4, 0), 652);

    // Two strips: the headings carry " : " and the strip's name, the
    // column strip's tables first; with one strip none does.
    EXPECT_EQ(shape.GetHeaderText().find(" : "), std::string::npos);
    doc->GetDataSets()->GetGeneralDataSet()->numOfStrips = -2;
    std::unique_ptr<CGlyph> split(
        tendonactions::BuildTendonActionTables(*doc->GetOutPrestact(), loads, view_.get(), 0));
    const std::vector<CReportGrid*> twoStrips = GlyphsOf<CReportGrid>(split.get());
    ASSERT_FALSE(twoStrips.empty());
    EXPECT_EQ(twoStrips[0]->GetHeaderText().rfind("Distributed Forces Induced By Tendon Shape - Tendon 1 : Column Strip", 0), 0u)
        << twoStrips[0]->GetHeaderText();
    doc->GetDataSets()->GetGeneralDataSet()->numOfStrips = 1;
}

}  // namespace frame_result_tables_test

namespace frame_result_tables_test {

TEST_F(FrameResultTables, TendonActionChartsShareOneScale) {
    CFrameDoc* doc = NewBeam(2, 6000);
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet* prestress = doc->GetDataSets()->GetPrestressDataSet();
    prestress->tendonCount = 2;
    MultiDimArray<short> counts{0, 3, 2, 3, 4};
    TendonLoadRows<LoadSegmentRecord> distributed{LoadSegmentRecord{}, 3, 2, 3, 4};
    TendonLoadRows<PointLoadRecord> points{PointLoadRecord{}, 3, 2, 3, 4};
    TendonLoadRows<PointLoadRecord> moments{PointLoadRecord{}, 3, 2, 3, 4};
    const tendonactions::TendonLoads loads{counts, distributed, points, moments};
    // Without a load to draw the report says so.
    std::unique_ptr<CGlyph> none(tendonactions::BuildTendonActionCharts(*doc->GetOutPrestact(), loads, view_.get(), 0));
    ASSERT_EQ(none->GetChildCount(), 1);
    EXPECT_EQ(dynamic_cast<CChart2D*>(none->GetChild(0)), nullptr);
    // Tendon 2's loads ten times tendon 1's; a change of centroid at the
    // first point of the section model for tendon 1.
    for (int t = 1; t <= 2; ++t) {
        LoadSegmentRecord& w = distributed.At(t, 1, 2, ++counts.At(t, 1, 2, 1));
        w.refColumn = 1;
        w.endDistance = 6000;
        w.startLoad = w.endLoad = -10.0f * (t == 2 ? 10.0f : 1.0f);
        PointLoadRecord& p = points.At(t, 1, 2, ++counts.At(t, 1, 2, 2));
        p.refColumn = 1;
        p.load = 50.0f * (t == 2 ? 10.0f : 1.0f);
        p.spareCode = -1;
    }
    PointLoadRecord& change = points.At(1, 1, 2, ++counts.At(1, 1, 2, 2));
    change.refColumn = 2;
    change.load = 7.0f;
    change.spareCode = 1;
    std::unique_ptr<CGlyph> report(tendonactions::BuildTendonActionCharts(*doc->GetOutPrestact(), loads, view_.get(), 1));
    std::vector<CChart2D*> charts;
    for (int i = 0; i < report->GetChildCount(); ++i)
        if (auto* c = dynamic_cast<CChart2D*>(report->GetChild(i))) charts.push_back(c);
    ASSERT_EQ(charts.size(), 3u);  // tendon 1 profile and section change, tendon 2 profile
    EXPECT_EQ(charts[0]->GetKind(), 12);
    EXPECT_EQ(charts[1]->GetKind(), 13);
    EXPECT_EQ(charts[2]->GetKind(), 12);
    EXPECT_EQ(charts[0]->GetHeaderText().rfind("Forces from Tendon Profiles - Tendon 1", 0), 0u);
    // Both profile charts on the larger one's scale: the range of the
    // uniform 100 kN/m, which has no spread to pad, made symmetric.
    EXPECT_FLOAT_EQ(charts[0]->GetYMin(), charts[2]->GetYMin());
    EXPECT_FLOAT_EQ(charts[0]->GetYMax(), charts[2]->GetYMax());
    EXPECT_FLOAT_EQ(charts[0]->GetYMax(), 100.0f);
    EXPECT_FLOAT_EQ(charts[0]->GetYMin(), -100.0f);
    // The section-change chart takes in its point load: 0 to 7 padded.
    EXPECT_NEAR(charts[1]->GetYMax(), 7.0f * 1.2f, 1e-4);
    EXPECT_NEAR(charts[1]->GetYMin(), -7.0f * 0.2f, 1e-4);
    // Drawn: the distributed load's line and the point load's.
    RecordingTarget target(RecordingTarget::Screen(1000, 400), false);
    CClipDC dc(&target, 0, 0, 1000, 400);
    charts[0]->Arrange(&dc);
    charts[0]->Draw(&dc, nullptr);
    EXPECT_GE(target.CallsOf("LineTo").size(), 2u);
    EXPECT_GE(target.CallsOf("Polygon").size(), 1u);
    // The upward distributed load stands inside the plot, as tall as its
    // magnitude, not below the plot's bottom edge.
    const float xs = charts[0]->GetXScale(&dc, false), ys = charts[0]->GetYScale(&dc, false);
    const int yA = charts[0]->ChartToDevice(0, charts[0]->GetYMin(), xs, ys).y;
    const int yB = charts[0]->ChartToDevice(0, charts[0]->GetYMax(), xs, ys).y;
    const int plotTop = std::min(yA, yB), plotBottom = std::max(yA, yB);
    int polygons = 0;
    for (const RecordingTarget::Call& c : target.CallsOf("Polygon")) {
        for (size_t i = 1; i < c.args.size(); i += 2) {
            EXPECT_GE(c.args[i], plotTop - 1) << "a polygon above the plot";
            EXPECT_LE(c.args[i], plotBottom + 1) << "a polygon below the plot";
        }
        ++polygons;
    }
    EXPECT_GE(polygons, 1);
    const ChartPolygon& drawn = charts[0]->GetPolygon(0);
    ASSERT_GE(drawn.points.size(), 3u);
    EXPECT_FLOAT_EQ(drawn.points[1].y, 10.0f);
}

}  // namespace frame_result_tables_test

namespace frame_result_tables_test {

// No ultimate combination is defined: the combinations mark every slot as
// reached by none; the tables show blanks and the graphs no curve.
TEST_F(FrameResultTables, ACombinationKindWithoutCombinationsShowsBlanksAndNoCurve) {
    CFrameDoc* doc = CalculatedPlate(2);
    ASSERT_NE(doc, nullptr);
    OutFrame* frame = doc->GetOutFrame();
    ASSERT_TRUE(OutFrame::IsNoValue(frame->ultimatePointEnvelope.Get(0, 3, 0).moment))
        << frame->ultimatePointEnvelope.Get(0, 3, 0).moment;
    const std::vector<int> context{-1};
    std::unique_ptr<CGlyph> tables(frameresults::BuildFrameTables(*frame, view_.get(), 21798, &context));
    const std::vector<CReportGrid*> grids = GlyphsOf<CReportGrid>(tables.get());
    ASSERT_EQ(grids.size(), 3u);
    EXPECT_EQ(grids[1]->GetCellText(2, 5), "");
    EXPECT_EQ(grids[1]->GetCellText(4, 5), "");
    // The locations stay: column 5 is the third point of span 1.
    const std::vector<int> span1 = SpanPointsOf(doc, 1);
    ASSERT_GE(span1.size(), 3u);
    EXPECT_NEAR(Number(*grids[1], 1, 5), doc->GetOutXLocation()->points.Get(span1[2], 0), 0.5);
    std::unique_ptr<CGlyph> graphs(frameresults::BuildFrameGraphic(*frame, view_.get(), 162, &context));
    const std::vector<CSpansChart2D*> charts = GlyphsOf<CSpansChart2D>(graphs.get());
    ASSERT_EQ(charts.size(), 2u);
    for (CSpansChart2D* chart : charts) {
        int curve = 0;
        for (int i = 0; i < chart->GetSegmentCount(); ++i)
            if (chart->GetSegment(i).curveId == 0 || chart->GetSegment(i).curveId == 1) ++curve;
        EXPECT_EQ(curve, 0);
        EXPECT_TRUE(chart->GetDots().empty());
        EXPECT_LT(chart->GetYMax(), 1e6f);
    }
}

}  // namespace frame_result_tables_test
namespace frame_result_tables_test {
// A load case whose definition cannot be read (a case number beyond the
// frame's cases) builds no table and no graph, and a report id that is
// not listed leaves the container empty; none of them fails.
TEST_F(FrameResultTables, AnUnreadableLoadCaseAndAnUnlistedReportBuildAnEmptyContainer) {
    CFrameDoc* doc = CalculatedPlate(2);
    ASSERT_NE(doc, nullptr);
    OutFrame* frame = doc->GetOutFrame();
    struct Row {
        bool graphic;
        int reportId;
        std::vector<int> context;
    };
    const Row rows[] = {
        {false, 32966, {7}}, {false, 32966, {-3}}, {true, 161, {7}}, {false, 12345, {}}, {true, 12345, {}},
        {false, 21737, {12345}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.reportId);
        std::unique_ptr<CGlyph> g(r.graphic ? frameresults::BuildFrameGraphic(*frame, view_.get(), r.reportId, &r.context)
                                            : frameresults::BuildFrameTables(*frame, view_.get(), r.reportId, &r.context));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->GetChildCount(), 0);
    }
    // The frame's own case still builds its column moments and two spans.
    const std::vector<int> first{0};
    std::unique_ptr<CGlyph> ok(frameresults::BuildFrameTables(*frame, view_.get(), 32966, &first));
    EXPECT_EQ(GlyphsOf<CReportGrid>(ok.get()).size(), 3u);
}
}  // namespace frame_result_tables_test
namespace frame_result_tables_test {
// The tendon-force reports: with no tendon both builders give an empty
// root; with the strip setting -2 both cover the column strip and the
// middle strip, one table group and one chart per tendon and strip.
TEST_F(FrameResultTables, TendonForceReportsCoverBothStripsOfASetting) {
    CFrameDoc* doc = CalculatedPlate(2);
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet* prestress = doc->GetDataSets()->GetPrestressDataSet();
    OutPrestressForces* forces = doc->GetOutPrestressForces();
    prestress->tendonCount = 0;
    std::unique_ptr<CGlyph> none(frameresults::BuildTendonForceTables(*forces, view_.get()));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetChildCount(), 0);
    none.reset(frameresults::BuildTendonForceCharts(*forces, view_.get()));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(GlyphsOf<CSpansChart2D>(none.get()).size(), 0u);

    doc->GetDataSets()->GetGeneralDataSet()->numOfStrips = -2;
    prestress->tendonCount = 1;
    prestress->firstSpan.Create(0, 2, 3);
    prestress->lastSpan.Create(0, 2, 3);
    prestress->effectiveStart.Create(0.0f, 2, 3);
    prestress->effectiveEnd.Create(0.0f, 2, 3);
    const int points = doc->GetOutXLocation()->pointCount;
    forces->pointForces.Create(TendonPointForce{}, 2, 3, points + 1);
    forces->strandCount.Create(0, 2, 3, points + 1);
    forces->tendonCount.Create(0.0f, 2, 3, points + 1);
    for (int s = 1; s <= 2; ++s) {
        prestress->firstSpan.At(1, s) = 1;
        prestress->lastSpan.At(1, s) = 2;
        prestress->effectiveEnd.At(1, s) = 1e9f;
        for (int p = 1; p <= points; ++p) {
            forces->pointForces.At(1, s, p).transferForce = 100.0f * s;
            forces->pointForces.At(1, s, p).serviceForce = 90.0f * s;
            forces->strandCount.At(1, s, p) = 4;
            forces->tendonCount.At(1, s, p) = 1.0f;
        }
    }
    std::unique_ptr<CGlyph> tables(frameresults::BuildTendonForceTables(*forces, view_.get()));
    ASSERT_EQ(tables->GetChildCount(), 2);
    for (int s = 1; s <= 2; ++s) {
        SCOPED_TRACE(s);
        const std::vector<CReportGrid*> grids = GlyphsOf<CReportGrid>(tables->GetChild(s - 1));
        ASSERT_EQ(grids.size(), 2u);  // spans 1 and 2
        EXPECT_NEAR(Number(*grids[0], 1, 3), 100.0 * s, 1e-6);
        EXPECT_NEAR(Number(*grids[0], 2, 3), 400.0 * s, 1e-6);
        EXPECT_NEAR(Number(*grids[1], 4, 3), 360.0 * s, 1e-6);
    }
    EXPECT_NE(tables->GetChild(0)->GetHeaderText().find("Column Strip"), std::string::npos)
        << tables->GetChild(0)->GetHeaderText();
    EXPECT_NE(tables->GetChild(1)->GetHeaderText().find("Middle Strip"), std::string::npos)
        << tables->GetChild(1)->GetHeaderText();
    std::unique_ptr<CGlyph> charts(frameresults::BuildTendonForceCharts(*forces, view_.get()));
    EXPECT_EQ(GlyphsOf<CSpansChart2D>(charts.get()).size(), 2u);
}
}  // namespace frame_result_tables_test
namespace frame_result_tables_test {
// The plate on its columns designed in a column strip and a middle strip,
// calculated: the load case's text report holds the column moments and a
// group of span tables per strip, the column strip's first, and its
// graphic report a moment and a shear chart per strip.
TEST_F(FrameResultTables, APlateCalculatedInTwoStripsShowsBothStripsColumnStripFirst) {
    CFrameDoc* doc = PlateOnColumns();
    ASSERT_NE(doc, nullptr);
    std::vector<frameanalysis::Load> loads;
    for (int s = 1; s <= 3; ++s) loads.push_back(Uniform(s, 48.0f, 8000.0f));
    frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kExtraDead, 0, loads}});
    Prepare(doc);
    ASSERT_TRUE(doc->Calculate(true)) << doc->GetOutputErrorList()->GetCount();
    CReportProvider::RefreshOutputTree(doc);
    OutFrame* frame = doc->GetOutFrame();
    ASSERT_EQ(frame->StripCount(), 2);
    std::unique_ptr<CGlyph> text = Open(doc, Node(doc, 21724, 32966, 0));
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->GetChildCount(), 3);
    EXPECT_EQ(text->GetChild(0)->GetHeaderText(), "Total Panel Column Moments And Reactions");
    const char* names[2] = {"Moment Shear Diagram - Column Strip", "Moment Shear Diagram - Middle Strip"};
    const OutXLocation* xloc = doc->GetOutXLocation();
    for (int strip = 1; strip <= 2; ++strip) {
        SCOPED_TRACE(strip);
        CGlyph* group = text->GetChild(strip);
        EXPECT_EQ(group->GetHeaderText(), names[strip - 1]);
        const std::vector<CReportGrid*> spans = GlyphsOf<CReportGrid>(group);
        ASSERT_EQ(spans.size(), 3u);
        // Each strip's table holds that strip's own moments and shears.
        for (int span = 1; span <= 3; ++span) {
            const std::vector<int> points = SpanPointsOf(doc, span);
            const CReportGrid& t = *spans[static_cast<size_t>(span - 1)];
            ASSERT_EQ(t.GetColumnCount(), static_cast<int>(points.size()) + 3);
            for (size_t k = 0; k < points.size(); ++k) {
                const PointActions a = frame->loadCasePointActions.Get(1, 0, strip - 1, points[k]);
                EXPECT_NEAR(Number(t, 2, 3 + static_cast<int>(k)), a.moment, 0.01) << span << "," << k;
                EXPECT_NEAR(Number(t, 3, 3 + static_cast<int>(k)), a.shear, 0.01) << span << "," << k;
            }
        }
    }
    // The two strips carry different shares: the column strip's moment
    // at the middle of span 2 is not the middle strip's.
    const std::vector<int> span2 = SpanPointsOf(doc, 2);
    const int mid = span2[span2.size() / 2];
    EXPECT_NE(frame->loadCasePointActions.Get(1, 0, 0, mid).moment, frame->loadCasePointActions.Get(1, 0, 1, mid).moment);
    EXPECT_GT(xloc->points.Get(mid, 0), 8000.0f);

    std::unique_ptr<CGlyph> graphics(
        CReportProvider::BuildGraphicReport(doc, doc->GetOutputTreeDoc(), Node(doc, 21725, 32966, 0), view_.get()));
    ASSERT_NE(graphics, nullptr);
    const std::vector<CSpansChart2D*> charts = GlyphsOf<CSpansChart2D>(graphics.get());
    ASSERT_EQ(charts.size(), 4u);
    EXPECT_EQ(charts[0]->GetFooterText(), "Moment : Column Strip");
    EXPECT_EQ(charts[1]->GetFooterText(), "Shear : Column Strip");
    EXPECT_EQ(charts[2]->GetFooterText(), "Moment : Middle Strip");
    EXPECT_EQ(charts[3]->GetFooterText(), "Shear : Middle Strip");
}
}  // namespace frame_result_tables_test

namespace frame_result_tables_test {

// A span's label on the tendon-actions chart is the load of its main
// curved piece, whatever short pieces come before it: a 6 mm transition
// piece of 2.14 kN/m and a reverse curve of 900 kN/m beside a parabola
// from -18.56 to -17.97 kN/m over 5988 mm read as the parabola's mean,
// (18.56 + 17.97) / 2 = 18.265 in the chart's magnitudes; the reverse
// curve's peak is cut so that the span's load reads.
TEST_F(FrameResultTables, ATendonActionSpanIsLabelledWithItsMainPiece) {
    CFrameDoc* doc = NewBeam(1, 6000);
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet* prestress = doc->GetDataSets()->GetPrestressDataSet();
    prestress->tendonCount = 1;
    prestress->firstSpan.Create(0, 2, 2);
    prestress->lastSpan.Create(0, 2, 2);
    prestress->firstSpan.At(1, 1) = 1;
    prestress->lastSpan.At(1, 1) = 1;
    MultiDimArray<short> counts{0, 2, 2, 3, 4};
    TendonLoadRows<LoadSegmentRecord> distributed{LoadSegmentRecord{}, 2, 2, 3, 4};
    TendonLoadRows<PointLoadRecord> points{PointLoadRecord{}, 2, 2, 3, 2};
    TendonLoadRows<PointLoadRecord> moments{PointLoadRecord{}, 2, 2, 3, 2};
    struct Piece {
        float from, to, startLoad, endLoad;
    };
    const Piece pieces[] = {{0, 6, 2.14f, 2.14f}, {6, 5994, -18.56f, -17.97f}, {5994, 6000, 900.0f, 900.0f}};
    for (const Piece& p : pieces) {
        LoadSegmentRecord& w = distributed.At(1, 1, 2, ++counts.At(1, 1, 2, 1));
        w.refColumn = 1;
        w.startDistance = p.from;
        w.endDistance = p.to;
        w.startLoad = p.startLoad;
        w.endLoad = p.endLoad;
        w.spareCode = -6;
    }
    const tendonactions::TendonLoads loads{counts, distributed, points, moments};
    std::unique_ptr<CGlyph> report(tendonactions::BuildTendonActionCharts(*doc->GetOutPrestact(), loads, view_.get(), 1));
    CChart2D* chart = nullptr;
    for (int i = 0; i < report->GetChildCount() && !chart; ++i) chart = dynamic_cast<CChart2D*>(report->GetChild(i));
    ASSERT_NE(chart, nullptr);
    // The cut peak first (it is marked with the loads), then the span.
    ASSERT_EQ(chart->GetDots().size(), 2u);
    const RoundDot& span = *chart->GetDots()[1];
    EXPECT_NEAR(span.GetY(), 18.265f, 1e-3f);
    EXPECT_NEAR(span.GetX(), 3000.0f, 1.0f);
    // The reverse curve's 900, past four times the span's load, is cut at
    // three times it, 3 x 18.265 = 54.795, and labelled with its value;
    // the plot's range is the cut one from -18.56 to 54.795, padded by a
    // fifth of its span: 54.795 + 0.2 x 73.355 = 69.466.
    const RoundDot& peak = *chart->GetDots()[0];
    EXPECT_NEAR(peak.GetX(), 5997.0f, 1.0f);
    EXPECT_NEAR(peak.GetY(), 54.795f, 1e-2f);
    EXPECT_NE(peak.LabelText(chart->GetYUnit()).find("900"), std::string::npos) << peak.LabelText(chart->GetYUnit());
    EXPECT_NEAR(chart->GetYMax(), 69.466f, 0.01f);
    for (int i = 0; i < chart->GetPolygonCount(); ++i)
        for (const CFPoint& q : chart->GetPolygon(i).points) EXPECT_LE(std::fabs(q.y), 54.8f);
}

}  // namespace frame_result_tables_test
