// The docked loads view and the "Load Graphics" report of a three-span
// flat plate made by File > New > Frame (8000 mm spans), with a live load
// case holding a line load, a point load and a moment: one labelled symbol
// per load drawn on the recording target, overlapping loads one above the
// other, a click picking a load, the scale of this case or of all cases,
// and a moment/shear diagram case as its two charts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "graphics/ClipDC.h"
#include "graphics/GdiProvider.h"
#include "graphics/Glyph.h"
#include "graphics/LoadsChart.h"
#include "graphics/LoadsGraph.h"
#include "graphics/LoadsGraphicsView.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "platform/StringTable.h"
#include "reports/ReportProvider.h"
#include "tests/app/NewFrameCommand.h"

namespace loadsgraphicsview_test {

class LoadsGraphicsViewFrame : public newframecommand::NewFrameCommandTest {
protected:
    void SetUp() override {
        NewFrameCommandTest::SetUp();
        CLoadsGraphicsView::SetLocalYRange(false);
        doc = ThreeSpanFlatPlate(false, "0");
        ASSERT_NE(doc, nullptr);
        live = Loads().InsertLoadCase(-1, InLoadsDataSet::kLiveLoad) > 0 ? Loads().numOfLoadCases - 1 : -1;
        ASSERT_GE(live, 0);
    }
    void TearDown() override {
        if (doc) doc->SetModifiedFlag(false);
        CLoadsGraphicsView::SetLocalYRange(false);
        NewFrameCommandTest::TearDown();
    }
    InLoadsDataSet& Loads() { return *doc->GetDataSets()->GetLoadsDataSet(); }
    // The live case: 5 kN/m over the whole frame (column 1 to column 4),
    // 20 kN at 3000 mm into span 2, 30 kNm at column 3.
    void AddLiveLoads() {
        ASSERT_GT(Loads().AddGeneralTrapezoidalLineLoad(96, live, -1, 1, 4, 0, 0, 5, 5), 0);
        ASSERT_GT(Loads().AddSinglePointLoad(99, live, -1, 2, 3000, 20, 0), 0);
        ASSERT_GT(Loads().AddPointMoment(live, -1, 3, 0, 30), 0);
    }
    // The chart laid out and drawn on a screen 1000 x 400.
    void DrawChart(CGlyph* root) {
        target.Clear();
        CClipDC dc(&target, 0, 0, 1000, 400);
        root->SetSize(1000, 300);
        root->Arrange(&dc);
        root->Draw(&dc, nullptr);
    }
    bool HasText(const std::string& text) const {
        const std::vector<std::string> texts = target.Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    size_t CountOf(const char* op) const { return target.CallsOf(op).size(); }
    // The loads symbol of a kind and number in a chart.
    static const CLoadsGraph* Symbol(CLoadsChart2D* chart, int kind, int number) {
        const int i = chart->FindLoadGraph(kind, number);
        return i < 0 ? nullptr : dynamic_cast<const CLoadsGraph*>(chart->GetLoadGraph(i));
    }

    CFrameDoc* doc = nullptr;
    int live = -1;
    HeadlessViewWindow window{1000, 400};
    PrintViewState state{&window};
    RecordingTarget target{RecordingTarget::Screen(1000, 400), false};
    CLoadsGraphicsView view;
};

// One symbol per load: the line load and the point load as filled shapes,
// the moment as a half circle, each labelled with its number (a prefix "L"
// for the line load) and its value.
TEST_F(LoadsGraphicsViewFrame, TheLiveCaseShowsOneLabelledSymbolPerLoad) {
    AddLiveLoads();
    // The case's own scale (the dead cases of New Frame carry more).
    CLoadsGraphicsView::SetLocalYRange(true);
    view.RebuildGraphics(doc, live, &state);
    CLoadsChart2D* chart = view.GetLoadsChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(view.GetLoadDefinition(), 0);
    EXPECT_EQ(chart->GetLoadGraphCount(), 3);
    DrawChart(chart);
    EXPECT_TRUE(HasText("L1 5.00"));
    EXPECT_TRUE(HasText("1 20.00"));
    EXPECT_TRUE(HasText("1 30.00"));
    // The trapezoid and the point load's zero-width outline; the moment's
    // arc.
    EXPECT_EQ(CountOf("Polygon"), 2u);
    EXPECT_EQ(CountOf("Arc"), 1u);
    // The point load and the moment stand on the line load, which runs
    // under both: level 1, the chart two levels high, each 1.25 x 5 kN/m
    // (a quarter above the largest load for the labels).
    EXPECT_EQ(Symbol(chart, 0, 1)->GetLevel(), 0);
    EXPECT_EQ(Symbol(chart, 3, 1)->GetLevel(), 1);
    EXPECT_EQ(Symbol(chart, 4, 1)->GetLevel(), 1);
    EXPECT_FLOAT_EQ(chart->GetLevelHeight(), 6.25f);
    EXPECT_FLOAT_EQ(chart->GetYMax(), 12.5f);
}

// Two line loads over the same length of the frame (span 1, and from the
// middle of span 1 to the middle of span 2) stand in two rows: the
// second's base is above the first's top. Loads that meet end to end
// (span 2 and span 3) share a row.
TEST_F(LoadsGraphicsViewFrame, OverlappingLoadsStandInTwoRows) {
    ASSERT_GT(Loads().AddGeneralTrapezoidalLineLoad(96, live, -1, 1, 2, 0, 0, 4, 4), 0);
    ASSERT_GT(Loads().AddGeneralTrapezoidalLineLoad(96, live, -1, 1, 2, 4000, 4000, 4, 4), 0);
    ASSERT_GT(Loads().AddGeneralTrapezoidalLineLoad(96, live, -1, 3, 4, 0, 0, 4, 4), 0);
    view.RebuildGraphics(doc, live, &state);
    CLoadsChart2D* chart = view.GetLoadsChart();
    ASSERT_NE(chart, nullptr);
    DrawChart(chart);
    const CLoadsGraph* first = Symbol(chart, 0, 1);
    const CLoadsGraph* second = Symbol(chart, 0, 2);
    const CLoadsGraph* third = Symbol(chart, 0, 3);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->GetLevel(), 0);
    EXPECT_EQ(second->GetLevel(), 1);
    EXPECT_EQ(third->GetLevel(), 0);
    const float xs = chart->GetXScale(nullptr, false), ys = chart->GetYScale(nullptr, false);
    const DeviceRect a = first->GetBoundingRect(*chart, xs, ys), b = second->GetBoundingRect(*chart, xs, ys);
    EXPECT_LE(b.bottom, a.top);
    // Three trapezoids, three labels.
    EXPECT_EQ(CountOf("Polygon"), 3u);
    EXPECT_TRUE(HasText("L1 4.00"));
    EXPECT_TRUE(HasText("L2 4.00"));
    EXPECT_TRUE(HasText("L3 4.00"));
}

// A click on a symbol makes its load current (1), a second click on it
// keeps it (0), a click where no load is hits nothing (2); the current
// load is drawn in the selection colour, light yellow.
TEST_F(LoadsGraphicsViewFrame, AClickOnASymbolMakesItsLoadCurrent) {
    AddLiveLoads();
    view.RebuildGraphics(doc, live, &state);
    CLoadsChart2D* chart = view.GetLoadsChart();
    ASSERT_NE(chart, nullptr);
    DrawChart(chart);
    const float xs = chart->GetXScale(nullptr, false), ys = chart->GetYScale(nullptr, false);
    const DeviceRect r = Symbol(chart, 3, 1)->GetBoundingRect(*chart, xs, ys);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    EXPECT_EQ(view.ClickAt(x, y), 1);
    EXPECT_EQ(view.GetCurrentGridId(), 99);
    EXPECT_EQ(view.GetCurrentRow(), 0);
    EXPECT_EQ(view.ClickAt(x, y), 0);
    EXPECT_EQ(view.ClickAt(2, 2), 2);
    EXPECT_EQ(view.GetCurrentGridId(), 99);
    DrawChart(chart);
    const COLORREF yellow = CGDIProvider::GetLightYellowBrush()->colour;
    int highlighted = 0;
    for (const auto& call : target.CallsOf("Polygon"))
        if (call.brush.colour == yellow) ++highlighted;
    EXPECT_EQ(highlighted, 1);
    // Next steps to the moment (the load after it in the chart), Previous
    // back to the point load.
    EXPECT_TRUE(view.StepLoad(state, true));
    EXPECT_EQ(view.GetCurrentGridId(), 100);
    EXPECT_TRUE(view.StepLoad(state, false));
    EXPECT_EQ(view.GetCurrentGridId(), 99);
}

// "Run Y Range" draws every case to the largest loads of all cases;
// "Local Y Range" each case to its own. The live case's 5 kN/m against a
// second case's 20 kN/m: rows 1.25 x 20 high on the run range, 1.25 x 5
// on the local one.
TEST_F(LoadsGraphicsViewFrame, TheScaleIsThatOfAllCasesOrOfThisCase) {
    ASSERT_GT(Loads().AddGeneralTrapezoidalLineLoad(96, live, -1, 1, 2, 0, 0, 5, 5), 0);
    ASSERT_GT(Loads().InsertLoadCase(-1, InLoadsDataSet::kLiveLoad), 0);
    const int other = Loads().numOfLoadCases - 1;
    ASSERT_GT(Loads().AddGeneralTrapezoidalLineLoad(96, other, -1, 1, 2, 0, 0, 20, 20), 0);
    float peak = 0, point = 0;
    CReportProvider::GetLoadPeaks(Loads(), 0, Loads().numOfLoadCases - 1, &peak, &point);
    ASSERT_GE(peak, 20.0f);
    view.RebuildGraphics(doc, live, &state);
    ASSERT_NE(view.GetLoadsChart(), nullptr);
    EXPECT_FLOAT_EQ(view.GetLoadsChart()->GetLevelHeight(), 1.25f * peak);
    CLoadsGraphicsView::SetLocalYRange(true);
    view.RebuildGraphics(doc, live, &state);
    EXPECT_FLOAT_EQ(view.GetLoadsChart()->GetLevelHeight(), 6.25f);
}

// A load of no length draws nothing of itself and the rest as before; a
// point load of 0 kN is a line on the base with its label.
TEST_F(LoadsGraphicsViewFrame, ALoadOfNoLengthDrawsWhatItCan) {
    AddLiveLoads();
    const short n = Loads().loadCount.Get(live + 1, 1);
    LineLoadRecord& l = Loads().lineLoads.At(live + 1, n);
    l.rightRefColumn = l.leftRefColumn;
    l.rightDistance = l.leftDistance;
    ASSERT_GT(Loads().AddSinglePointLoad(99, live, -1, 3, 1000, 0, 0), 0);
    view.RebuildGraphics(doc, live, &state);
    CLoadsChart2D* chart = view.GetLoadsChart();
    ASSERT_NE(chart, nullptr);
    DrawChart(chart);
    EXPECT_FALSE(HasText("L1 5.00"));
    EXPECT_TRUE(HasText("1 20.00"));
    EXPECT_TRUE(HasText("2 0.00"));
    EXPECT_TRUE(HasText("1 30.00"));
}

// A moment/shear diagram case: its moment chart and its shear chart, the
// diagram through its points from (0, 0) and closed back to the axis,
// each y range the largest value either way. Span 1: M = -40 kNm at
// 4000 mm, V = 25 kN; span 2: M = 60 kNm at 2000 mm, V = -10 kN.
TEST_F(LoadsGraphicsViewFrame, ADiagramCaseShowsItsMomentAndShearCharts) {
    InLoadsDataSet& loads = Loads();
    loads.loadCaseInfo.At(live + 1).loadDefinition = 1;
    loads.diagramPointCount.At(live + 1, 1) = 1;
    loads.diagramPointCount.At(live + 1, 2) = 1;
    DiagramPointRecord p1;
    p1.location = 4000;
    p1.moment = -40;
    p1.shear = 25;
    DiagramPointRecord p2;
    p2.location = 2000;
    p2.moment = 60;
    p2.shear = -10;
    loads.spanDiagramPoints.At(live + 1, 1, 1) = p1;
    loads.spanDiagramPoints.At(live + 1, 2, 1) = p2;
    view.RebuildGraphics(doc, live, &state);
    ASSERT_NE(view.GetRoot(), nullptr);
    EXPECT_EQ(view.GetLoadDefinition(), 1);
    EXPECT_EQ(view.GetLoadsChart(), nullptr);
    ASSERT_EQ(view.GetRoot()->GetChildCount(), 2);
    auto* moment = dynamic_cast<CChart2D*>(view.GetRoot()->GetChild(0));
    auto* shear = dynamic_cast<CChart2D*>(view.GetRoot()->GetChild(1));
    ASSERT_TRUE(moment && shear);
    EXPECT_FLOAT_EQ(moment->GetYMin(), -60.0f);
    EXPECT_FLOAT_EQ(moment->GetYMax(), 60.0f);
    EXPECT_FLOAT_EQ(shear->GetYMin(), -25.0f);
    EXPECT_FLOAT_EQ(shear->GetYMax(), 25.0f);
    // Three lines each: from (0, 0) to the first point, on to the second,
    // back to the axis. Span 2 starts 8000 mm after column 1.
    ASSERT_EQ(moment->GetSegmentCount(), 3);
    EXPECT_FLOAT_EQ(moment->GetSegment(0).x1, 0.0f);
    EXPECT_FLOAT_EQ(moment->GetSegment(0).x2, 4000.0f);
    EXPECT_FLOAT_EQ(moment->GetSegment(1).x2, 10000.0f);
    EXPECT_FLOAT_EQ(moment->GetSegment(1).y2, 60.0f);
    EXPECT_FLOAT_EQ(moment->GetSegment(2).y2, 0.0f);
    // The read-out points give the span slot and the point's index back.
    ASSERT_EQ(shear->GetReadoutPoints().size(), 2u);
    EXPECT_FLOAT_EQ(shear->GetReadoutPoints()[1].GetValue(0), 2.0f);
    EXPECT_FLOAT_EQ(shear->GetReadoutPoints()[1].GetValue(1), 0.0f);
    // Laid out as the view lays out its root: both charts draw.
    state.SetRoot(view.GetRoot());
    CClipDC dc(&target, 0, 0, 1000, 1000);
    view.GetRoot()->RecalcLayout(&dc, 1000);
    CPrintInfo info;
    view.GetRoot()->Draw(&dc, &info);
    EXPECT_GT(CountOf("LineTo"), 0u);
    state.SetRoot(nullptr);
}

// An envelope case: four charts, primary moment and shear, reversal
// moment and shear; the moment charts share the largest moment of either
// kind (primary -40, reversal 90: 90), the shear charts the largest shear
// (primary 25, reversal -30: 30).
TEST_F(LoadsGraphicsViewFrame, AnEnvelopeCaseShowsFourCharts) {
    InLoadsDataSet& loads = Loads();
    loads.loadCaseInfo.At(live + 1).loadDefinition = 2;
    loads.diagramPointCount.At(live + 1, 1) = 1;
    DiagramPointRecord p;
    p.location = 4000;
    p.moment = -40;
    p.shear = 25;
    p.reversalMoment = 90;
    p.reversalShear = -30;
    loads.spanDiagramPoints.At(live + 1, 1, 1) = p;
    view.RebuildGraphics(doc, live, &state);
    ASSERT_NE(view.GetRoot(), nullptr);
    EXPECT_EQ(view.GetLoadDefinition(), 2);
    ASSERT_EQ(view.GetRoot()->GetChildCount(), 4);
    const float expected[4] = {90, 30, 90, 30};
    const float last[4] = {-40, 25, 90, -30};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        auto* chart = dynamic_cast<CChart2D*>(view.GetRoot()->GetChild(k));
        ASSERT_NE(chart, nullptr);
        EXPECT_FLOAT_EQ(chart->GetYMax(), expected[k]);
        EXPECT_FLOAT_EQ(chart->GetYMin(), -expected[k]);
        ASSERT_GE(chart->GetSegmentCount(), 2);
        EXPECT_FLOAT_EQ(chart->GetSegment(0).y2, last[k]);
    }
}

// The column actions of a diagram case: column 2 (x = 8000 mm, pinned at
// its base) with 20 kNm above and 30 kNm below and a 100 kN reaction, the
// only column with actions. L = longest span / 15 = 8000 / 15 = 533.33;
// a = 20 / 30 x L = 355.56, b = L, r = 100 / 100 x L = 533.33. The column
// below runs from X - b on the axis to X at the bottom edge with no return
// line; the reaction is a bar from X to X + r down to the shear chart's
// lower edge.
TEST_F(LoadsGraphicsViewFrame, TheColumnActionsOfADiagramCaseAreDrawnToScale) {
    InLoadsDataSet& loads = Loads();
    loads.loadCaseInfo.At(live + 1).loadDefinition = 1;
    ColumnActionRecord a;
    a.momentAbove = 20;
    a.momentBelow = 30;
    a.reaction = 100;
    loads.columnActions.At(live + 1, 2) = a;
    InColumnsDataSet* columns = doc->GetDataSets()->GetColumnsDataSet();
    columns->pinBaseBelow.At(2) = 'Y';
    view.RebuildGraphics(doc, live, &state);
    ASSERT_NE(view.GetRoot(), nullptr);
    ASSERT_EQ(view.GetRoot()->GetChildCount(), 2);
    auto* moment = dynamic_cast<CChart2D*>(view.GetRoot()->GetChild(0));
    auto* shear = dynamic_cast<CChart2D*>(view.GetRoot()->GetChild(1));
    ASSERT_TRUE(moment && shear);
    const float L = 8000.0f / 15.0f, x = 8000.0f;
    std::vector<ChartSegment> column, reaction;
    for (int i = 0; i < moment->GetSegmentCount(); ++i)
        if (moment->GetSegment(i).curveId == 1) column.push_back(moment->GetSegment(i));
    for (int i = 0; i < shear->GetSegmentCount(); ++i)
        if (shear->GetSegment(i).curveId == 1) reaction.push_back(shear->GetSegment(i));
    // Every column's axis line, column above (two lines) and column below
    // (one line when pinned, else two); columns 1, 3 and 4 carry nothing.
    ASSERT_GE(column.size(), 16u);
    const ChartSegment* axis = nullptr;
    const ChartSegment* below = nullptr;
    for (const ChartSegment& sgm : column) {
        if (std::fabs(sgm.x1 - (x + 20.0f / 30.0f * L)) < 0.5f && sgm.y1 == 0 && sgm.y2 == 0) axis = &sgm;
        if (std::fabs(sgm.x1 - (x - L)) < 0.5f && sgm.y2 == moment->GetYMax()) below = &sgm;
    }
    ASSERT_NE(axis, nullptr);
    EXPECT_NEAR(axis->x2, x - L, 0.5f);
    ASSERT_NE(below, nullptr);
    EXPECT_NEAR(below->x2, x, 0.5f);
    // Three lines per column.
    ASSERT_EQ(reaction.size(), 12u);
    bool bar = false;
    for (const ChartSegment& sgm : reaction)
        if (std::fabs(sgm.x1 - (x + L)) < 0.5f && std::fabs(sgm.x2 - (x + L)) < 0.5f && sgm.y2 == shear->GetYMin())
            bar = true;
    EXPECT_TRUE(bar);
}

// The "Load Graphics" report draws the moment loads and keeps
// overlapping loads apart, as the docked view does.
TEST_F(LoadsGraphicsViewFrame, TheLoadGraphicsReportDrawsTheSymbols) {
    AddLiveLoads();
    state.SetViewType(41);
    std::unique_ptr<CGlyph> group(CReportProvider::BuildLoadGraphics(doc, &state));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetChildCount(), Loads().numOfLoadCases);
    auto* chart = dynamic_cast<CLoadsChart2D*>(group->GetChild(live));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(Symbol(chart, 3, 1)->GetLevel(), 1);
    DrawChart(chart);
    EXPECT_EQ(CountOf("Arc"), 1u);
    EXPECT_TRUE(HasText("1 30.00"));
    EXPECT_TRUE(HasText("L1 5.00"));
}

}  // namespace loadsgraphicsview_test
