// The reinforcement chart: the bars of the current strip over the frame's
// outline, their labels kept apart, the selection by click and by step,
// and the chart of a frame made by New Frame drawn on the recording target.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/ClipDC.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReinChart.h"
#include "graphics/ReportSettings.h"
#include "graphics/ViewMixins.h"
#include "foundation/UnitConverter.h"
#include "platform/StringTable.h"
#include "tests/graphics/BuiltinReportSettingsScope.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "model/FrameModel.h"
#include "tests/output/FrameAnalysisFixture.h"

namespace reinchart_test {

// A chart of one row of three 8 m spans, bare of outline.
std::unique_ptr<CReinChart2D> BareChart(PrintViewState* state) {
    auto chart = std::make_unique<CReinChart2D>(state);
    for (int i = 0; i < 3; ++i) chart->AddSpan(8000.0f);
    chart->SetYRange(-250.0f, 0.0f);
    return chart;
}

CReinGraphList* OneBar(int kind, int zone, float x1, float x2, float y) {
    auto* g = new CReinGraph;
    g->kind = kind;
    g->zone = zone;
    g->x1 = x1;
    g->x2 = x2;
    g->y1 = g->y2 = y;
    g->diameter = 16;
    g->labelShown = 1;
    g->sizeName = "N16";
    auto* list = new CReinGraphList;
    list->Add(g);
    return list;
}

bool Overlapping(const CFRect& a, const CFRect& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

// Draws a root as the docked view draws it, 1000 x 400 device units.
RecordingTarget DrawOn(PrintViewState& state, CGlyph* root) {
    RecordingTarget target(RecordingTarget::Screen(1000, 400), false);
    state.SetRoot(root);
    state.OnPrepareDC(target, false);
    CClipDC dc(&target, 0, 0, 1000, 400);
    root->RecalcLayout(&dc, 1000);
    target.Clear();
    root->Draw(&dc, nullptr);
    state.SetRoot(nullptr);
    return target;
}

TEST(ReinChart, LabelTextJoinsCountSizeAndSpacing) {
    struct Case {
        int bracketed;
        float count, spacing;
        const char* prefix;
        const char* size;
        const char* text;
    };
    const Case cases[] = {
        {1, 3, 200, "N", "16", "(3-N16@200)"},
        {0, 3, 200, "N", "16", "3-N16@200"},
        {0, 0, 0, "N", "16", "N16"},
        {0, 12, 0, "", "N12", "12-N12"},
    };
    for (const Case& c : cases) {
        CReinGraph g;
        g.bracketed = c.bracketed;
        g.count = c.count;
        g.spacing = c.spacing;
        g.unitId = 694;  // mm
        g.prefix = c.prefix;
        g.sizeName = c.size;
        EXPECT_EQ(g.LabelText(), c.text);
    }
}

TEST(ReinChart, GraphValidityNeedsItsMarksInsideTheBar) {
    CReinGraph g;
    g.x1 = 0, g.x2 = 1000;
    EXPECT_TRUE(g.IsValid());
    g.startMark = 400, g.endMark = 500;
    EXPECT_TRUE(g.IsValid());
    g.endMark = 600;  // 400 + 600 reaches past the start mark
    EXPECT_FALSE(g.IsValid());
    g.startMark = -1, g.endMark = 0;
    EXPECT_FALSE(g.IsValid());
    g.startMark = 0, g.x2 = 0;
    EXPECT_FALSE(g.IsValid());
}

TEST(ReinChart, ThreeLabelsAtOnePlaceMoveRightOneAndTwoWidths) {
    HeadlessViewWindow window(1000, 400);
    PrintViewState state(&window);
    auto chart = BareChart(&state);
    // Labels 100 wide at x = 500, free to move anywhere in [0, 10000].
    EXPECT_FALSE(chart->PlaceLabel("a", 500, 0, 100, 10, false, false, 0, 10000));
    EXPECT_TRUE(chart->PlaceLabel("b", 500, 0, 100, 10, false, false, 0, 10000));
    EXPECT_TRUE(chart->PlaceLabel("c", 500, 0, 100, 10, false, false, 0, 10000));
    const auto& labels = chart->GetPlacedLabels();
    ASSERT_EQ(labels.size(), 3u);
    // The second overlaps the first, before which no label lies: one width
    // right. The third fails one width right (the second) and takes two.
    EXPECT_FLOAT_EQ(labels[0].x, 500);
    EXPECT_FLOAT_EQ(labels[1].x, 600);
    EXPECT_FLOAT_EQ(labels[2].x, 700);
}

TEST(ReinChart, LabelThatCannotMoveFreelyIsClampedIntoItsBand) {
    struct Case {
        float wideMin, wideMax;  // the band of a wide label placed first
        float x;                 // where the second label ends up
    };
    // A label 1000 wide at 500 (0..1000), then one 100 wide at 500 in the
    // band [480, 520]. It overlaps the first (j = 0, n = 1): no left try
    // (L = 1 at i = 1), the right try at 550..650 is taken, and the tries
    // end at i = n without R noted (R = -1). L > R: moved right by R = -1
    // widths, to 350..450, then into the band, the union of its own and
    // the first label's.
    const Case cases[] = {
        {0, 1000, 400},   // 350..450 lies in [0, 1000]: x = 400
        {450, 550, 500},  // clamped to start at 450: 450..550, x = 500
    };
    for (const Case& c : cases) {
        HeadlessViewWindow window(1000, 400);
        PrintViewState state(&window);
        auto chart = BareChart(&state);
        EXPECT_FALSE(chart->PlaceLabel("wide", 500, 0, 1000, 10, false, false, c.wideMin, c.wideMax));
        EXPECT_TRUE(chart->PlaceLabel("b", 500, 0, 100, 10, false, false, 480, 520));
        const auto& labels = chart->GetPlacedLabels();
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_FLOAT_EQ(labels[1].bandMin, std::min(480.0f, c.wideMin));
        EXPECT_FLOAT_EQ(labels[1].bandMax, std::max(520.0f, c.wideMax));
        EXPECT_FLOAT_EQ(labels[1].x, c.x);
    }
}

TEST(ReinChart, ClampingUsesTheBandOfTheLabelOverlappedFirst) {
    HeadlessViewWindow window(1000, 400);
    PrintViewState state(&window);
    auto chart = BareChart(&state);
    chart->PlaceLabel("a", 500, 0, 100, 10, false, false, 450, 550);
    // One width right: 550..650, band [450, 650].
    chart->PlaceLabel("b", 500, 0, 100, 10, false, false, 450, 650);
    // The third overlaps "a" first (band [400, 600] with a's [450, 550]):
    // one width right is taken by "b", two widths right (650..750) is
    // free and is then moved back into the band to end at 600: x = 550.
    chart->PlaceLabel("c", 500, 0, 100, 10, false, false, 400, 600);
    const auto& labels = chart->GetPlacedLabels();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_FLOAT_EQ(labels[1].x, 600);
    EXPECT_FLOAT_EQ(labels[2].bandMin, 400);
    EXPECT_FLOAT_EQ(labels[2].bandMax, 600);
    EXPECT_FLOAT_EQ(labels[2].x, 550);
}

TEST(ReinChart, LabelsBelowAndAboveTheirAnchor) {
    HeadlessViewWindow window(1000, 400);
    PrintViewState state(&window);
    auto chart = BareChart(&state);
    chart->PlaceLabel("up", 0, 10, 20, 5, false, false, -100, 100);
    chart->PlaceLabel("down", 0, -10, 20, 5, true, false, -100, 100);
    const auto& labels = chart->GetPlacedLabels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_FLOAT_EQ(labels[0].rect.minY, 10);
    EXPECT_FLOAT_EQ(labels[0].rect.maxY, 15);
    EXPECT_FLOAT_EQ(labels[1].rect.minY, -15);
    EXPECT_FLOAT_EQ(labels[1].rect.maxY, -10);
    // Apart in y, neither moved.
    EXPECT_FLOAT_EQ(labels[1].x, 0);
}

TEST(ReinChart, EmptyListIsDeletedAndNothingIsSelectedByStepping) {
    HeadlessViewWindow window(1000, 400);
    PrintViewState state(&window);
    auto chart = BareChart(&state);
    chart->AddReinGraphList(new CReinGraphList);
    EXPECT_EQ(chart->GetReinGraphListCount(), 0);
    EXPECT_EQ(chart->GetReinGraphList(0), nullptr);
    chart->AddReinGraphList(OneBar(2, 0, 1000, 3000, -40));
    chart->ShowNextItem();
    EXPECT_FALSE(chart->HasSelection());
    EXPECT_EQ(chart->GetSelectedIndex(), -1);
}

TEST(ReinChart, SelectionByKindZoneAndSteppingWrapsAround) {
    HeadlessViewWindow window(1000, 400);
    PrintViewState state(&window);
    auto chart = BareChart(&state);
    chart->AddReinGraphList(OneBar(2, 0, 1000, 3000, -40));
    chart->AddReinGraphList(OneBar(2, 1, 7000, 9000, -40));
    chart->AddReinGraphList(OneBar(3, 0, 2000, 6000, -210));
    chart->SelectByKindZone(2, 1);
    ASSERT_TRUE(chart->HasSelection());
    EXPECT_EQ(chart->GetSelectedIndex(), 1);
    chart->ShowNextItem();
    EXPECT_EQ(chart->GetSelectedKind(), 3);
    EXPECT_EQ(chart->GetSelectedZone(), 0);
    chart->ShowNextItem();
    EXPECT_EQ(chart->GetSelectedIndex(), 0);
    chart->ShowPreviousItem();
    EXPECT_EQ(chart->GetSelectedIndex(), 2);
    chart->SelectByKindZone(4, 0);
    EXPECT_FALSE(chart->HasSelection());
}

TEST(ReinChart, SpanRangeOfAListFromItsBars) {
    HeadlessViewWindow window(1000, 400);
    PrintViewState state(&window);
    auto chart = BareChart(&state);
    chart->AddReinGraphList(OneBar(2, 0, 7000, 9000, -40));
    int first = 0, last = 0;
    // Spans of 8 m: 7000 lies in the first span, 9000 in the second.
    chart->GetReinGraphList(0)->GetSpanRange(&first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    CReinGraphList empty;
    empty.GetSpanRange(&first, &last);
    EXPECT_EQ(first, 100000);
    EXPECT_EQ(last, 0);
}

TEST(ReinChart, RepeatedClicksCycleThroughOverlappingEntries) {
    HeadlessViewWindow window(1000, 400);
    PrintViewState state(&window);
    auto chart = BareChart(&state);
    chart->SetSize(1000, 200);
    // Two top bars over the same length at the same level, a third apart.
    chart->AddReinGraphList(OneBar(2, 0, 6000, 10000, -40));
    chart->AddReinGraphList(OneBar(2, 1, 6000, 10000, -40));
    chart->AddReinGraphList(OneBar(2, 2, 18000, 22000, -40));
    RecordingTarget target = DrawOn(state, chart.get());
    ASSERT_GT(chart->GetXScale(nullptr, false), 0);
    const DevicePoint at = chart->ChartToDevice(8000, -40, chart->GetXScale(nullptr, false), chart->GetYScale(nullptr, false));
    std::vector<int> picked;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(chart->SelectAtPoint(at.x, at.y));
        picked.push_back(chart->GetSelectedZone());
    }
    EXPECT_EQ(picked, (std::vector<int>{0, 1, 0}));
    const DevicePoint other =
        chart->ChartToDevice(20000, -40, chart->GetXScale(nullptr, false), chart->GetYScale(nullptr, false));
    ASSERT_TRUE(chart->SelectAtPoint(other.x, other.y));
    EXPECT_EQ(chart->GetSelectedZone(), 2);
    // Far from every bar nothing is hit and the selection stays.
    const DevicePoint none =
        chart->ChartToDevice(14000, -200, chart->GetXScale(nullptr, false), chart->GetYScale(nullptr, false));
    EXPECT_FALSE(chart->SelectAtPoint(none.x, none.y));
    EXPECT_EQ(chart->GetSelectedZone(), 2);
}

TEST(ReinChart, OverlappingLabelsDrawnApartAndTheSelectionInBlue) {
    HeadlessViewWindow window(1000, 400);
    PrintViewState state(&window);
    auto chart = BareChart(&state);
    chart->SetSize(1000, 200);
    chart->AddReinGraphList(OneBar(2, 0, 6000, 10000, -40));
    chart->AddReinGraphList(OneBar(2, 1, 6000, 10000, -40));
    chart->SelectByKindZone(2, 1);
    RecordingTarget target = DrawOn(state, chart.get());
    const auto& labels = chart->GetPlacedLabels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_FALSE(Overlapping(labels[0].rect, labels[1].rect));
    EXPECT_EQ(labels[1].highlighted, 1);
    int texts = 0;
    for (const std::string& t : target.Texts()) texts += t == "N16";
    EXPECT_EQ(texts, 2);
    // The selected bar was drawn with a blue pen at least once.
    bool blue = false;
    for (const auto& c : target.calls)
        if (c.op == "LineTo" && c.pen.colour == MakeRgb(0, 0, 255)) blue = true;
    EXPECT_TRUE(blue);
}

// ---------------------------------------------------------------- along the user's path

class ReinChartFrame : public frameanalysis::FrameAnalysisTest {
protected:
    InReinfDataSet& Reinf() { return *doc->GetDataSets()->GetReinfDataSet(); }
    // A top bar over a support: 1500 mm either side, 30 mm cover.
    void AddTopBarOverColumn(short column) {
        Reinf().AddLayer(2, 0, -1, column, column, -1500.0f, 1500.0f, 30.0f, 30.0f);
    }
    // File > New > Frame: four 8 m spans of a 200 mm one-way slab on
    // knife-edge supports.
    void NewSlab() {
        doc = NewBeam(4, 8000);
        ASSERT_NE(doc, nullptr);
        Reinf().currentStrip = 0;
    }
    CFrameDoc* doc = nullptr;
    HeadlessViewWindow headless{1000, 400};
    PrintViewState state{&headless};
};

TEST_F(ReinChartFrame, TwoTopBarRowsGiveTwoLabelledBarsApart) {
    NewSlab();
    const int before = Reinf().GetLayerCount(1, 2);
    AddTopBarOverColumn(2);
    AddTopBarOverColumn(3);
    ASSERT_EQ(Reinf().GetLayerCount(1, 2), before + 2);
    std::unique_ptr<CReinChart2D> chart(BuildReinforcementChart(doc, &state, 2));
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->GetReinGraphListCount(), before + 2);
    const CReinGraph& bar = *chart->GetReinGraphList(before)->Get(0);
    // Column 2 stands 8 m from column 1 (the chart's origin): the bar runs
    // from 8000 - 1500 to 8000 + 1500. Its axis lies under the flat top at
    // level 0 by the cover and half the bar: y = -(30 + d / 2).
    EXPECT_NEAR(bar.x1, 6500.0f, 1.0f);
    EXPECT_NEAR(bar.x2, 9500.0f, 1.0f);
    const float d = Reinf().GetLayerBarDiameter(1, 2, static_cast<short>(before + 1));
    ASSERT_GT(d, 0);
    EXPECT_NEAR(bar.y1, -(30.0f + d / 2), 0.5f);
    EXPECT_NEAR(bar.y2, -(30.0f + d / 2), 0.5f);
    EXPECT_FALSE(bar.sizeName.empty());

    RecordingTarget target = DrawOn(state, chart.get());
    const auto& labels = chart->GetPlacedLabels();
    ASSERT_EQ(static_cast<int>(labels.size()), before + 2);
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(Overlapping(labels[i].rect, labels[j].rect)) << i << " " << j;
    const std::string text = bar.LabelText();
    int drawn = 0;
    for (const std::string& t : target.Texts()) drawn += t == text;
    EXPECT_GE(drawn, 2);
}

TEST_F(ReinChartFrame, BarRowOutsideTheFrameDrawsWhatItCan) {
    NewSlab();
    const int before = Reinf().GetLayerCount(1, 2);
    AddTopBarOverColumn(2);
    // One row reaching far past the frame's right end, one wholly beyond it.
    Reinf().AddLayer(2, 0, -1, 5, 5, -1000.0f, 50000.0f, 30.0f, 30.0f);
    Reinf().AddLayer(2, 0, -1, 5, 5, 20000.0f, 30000.0f, 30.0f, 30.0f);
    std::unique_ptr<CReinChart2D> chart(BuildReinforcementChart(doc, &state, 2));
    ASSERT_TRUE(chart);
    // The first two are drawn, the one beyond the frame is not.
    EXPECT_EQ(chart->GetReinGraphListCount(), before + 2);
    const CReinGraph& cut = *chart->GetReinGraphList(before + 1)->Get(0);
    // Four spans of 8 m on knife edges: the frame ends 32 m from support 1.
    EXPECT_NEAR(cut.x2, 32000.0f, 1.0f);
    RecordingTarget target = DrawOn(state, chart.get());
    EXPECT_FALSE(target.calls.empty());
}

TEST_F(ReinChartFrame, DesignZonesOfANewFrameAreDrawnInModeZero) {
    NewSlab();
    std::unique_ptr<CReinChart2D> chart(BuildReinforcementChart(doc, &state, 0));
    ASSERT_TRUE(chart);
    const int zones = Reinf().GetLayerCount(1, 0) + Reinf().GetLayerCount(1, 1);
    EXPECT_GT(zones, 0);
    EXPECT_LE(chart->GetReinGraphListCount(), zones);
    for (int i = 0; i < chart->GetReinGraphListCount(); ++i) {
        const int kind = chart->GetReinGraphList(i)->GetKind();
        EXPECT_TRUE(kind == 0 || kind == 1);
        const CReinGraph& g = *chart->GetReinGraphList(i)->Get(0);
        // Inside the 200 mm slab, the top zones in its upper half, the
        // bottom zones in its lower half.
        EXPECT_LT(g.y1, 0.0f);
        EXPECT_GT(g.y1, -200.0f);
        if (kind == 0) EXPECT_GT(g.y1, -100.0f);
        else EXPECT_LT(g.y1, -100.0f);
    }
    RecordingTarget target = DrawOn(state, chart.get());
    EXPECT_FALSE(target.calls.empty());
}

// The dialog bar as the chart sees it: the texts set, by control.
class RecordingDialogBar : public DialogBarPort {
public:
    bool HasDialogBar() override { return true; }
    void SetControlText(int id, const std::string& text) override { texts[id] = text; }
    std::map<int, std::string> texts;
};

// A click off the entries reads the place clicked, snapped to the frame
// model's cut point within 5 device units; a click off the chart, or on a
// chart without length, reads nothing and leaves the cursor as it was.
TEST_F(ReinChartFrame, AClickReadsThePlaceSnappedToTheNearestCutPoint) {
    NewSlab();
    // The model's cut points, by span row and offset along the row: the
    // frame's ends, supports 2 and 4, and the point 800 mm into span 2.
    FrameModel* model = doc->GetDataSets()->GetFrameModel();
    ASSERT_NE(model, nullptr);
    model->SetPoints({{1, 0.0f}, {2, 0.0f}, {2, 800.0f}, {4, 0.0f}, {4, 8000.0f}});
    std::unique_ptr<CReinChart2D> chart(BuildReinforcementChart(doc, &state, 2));
    ASSERT_TRUE(chart);
    RecordingTarget target = DrawOn(state, chart.get());
    const float xs = chart->GetXScale(nullptr, false), ys = chart->GetYScale(nullptr, false);
    ASSERT_GT(xs, 0);
    RecordingDialogBar bar;
    SetDialogBarPort(&bar);
    const int unit = CInputDlgBarImp::CurrentLengthUnit();
    const float tolerance = 5.0f / xs;  // 5 device units, in mm
    InSpansDataSet* spans = Spans(doc);
    // The supports of the four 8 m spans stand at 0, 8000, ... 32000 mm
    // from support 1 (the chart's x = 0): the cut points lie at 0, 8000,
    // 8800, 24000 and 32000 mm. A click 0.4 tolerance beside one (0.1 of
    // it to spare for the rounding to whole device units) reads the point;
    // a click half way between 8000 and 8800, 400 mm from each and more
    // than the tolerance, reads the place clicked within the one device
    // unit of rounding.
    ASSERT_LT(tolerance, 400.0f);
    struct Case {
        float clicked, expected, within;
    };
    const float pixel = 1.0f / xs;
    const Case cases[] = {{8000.0f + 0.4f * tolerance, 8000.0f, 0.5f},
                          {24000.0f - 0.4f * tolerance, 24000.0f, 0.5f},
                          {8800.0f - 0.4f * tolerance, 8800.0f, 0.5f},  // the first tenth of span 2
                          {32000.0f - 0.4f * tolerance, 32000.0f, 0.5f},
                          {8400.0f, 8400.0f, pixel}};
    for (const Case& c : cases) {
        const DevicePoint at = chart->ChartToDevice(c.clicked, -100.0f, xs, ys);
        ASSERT_TRUE(chart->ReadoutAtPoint(at.x, at.y, spans)) << c.clicked;
        EXPECT_TRUE(chart->IsReadoutActive());
        EXPECT_NEAR(chart->GetCursor().x, c.expected, c.within) << c.clicked;
        std::string text;
        UnitConverter::FormatValue(chart->GetCursor().x, unit, text);
        EXPECT_EQ(bar.texts[CInputDlgBarImp::kFieldX], text);
        EXPECT_EQ(bar.texts[CInputDlgBarImp::kLabelX], "X (" + LoadStr(unit) + "):");
    }
    // Far above the chart: nothing read, the cursor stays where it was.
    bar.texts.clear();
    const float before = chart->GetCursor().x;
    EXPECT_FALSE(chart->ReadoutAtPoint(100, -5000, spans));
    EXPECT_EQ(chart->GetCursor().x, before);
    EXPECT_TRUE(bar.texts.empty());

    // A chart without spans has no length.
    HeadlessViewWindow window(1000, 400);
    PrintViewState empty(&window);
    CReinChart2D bare(&empty);
    bare.SetYRange(-250.0f, 0.0f);
    RecordingTarget drawn = DrawOn(empty, &bare);
    EXPECT_FALSE(bare.ReadoutAtPoint(500, 200, spans));
    EXPECT_FALSE(bare.IsReadoutActive());
    EXPECT_TRUE(bar.texts.empty());
    SetDialogBarPort(nullptr);
}


// ---- reinforcement chart: spans per printed row, the selection brought into view

// Printed, the chart takes the user's "Spans per reinforcement graphics row"
// across a page width, not the setting of the other charts. Twelve spans:
// 12 / 4 = 3 page widths at the default of 4, 12 / 6 = 2, 12 / 12 = 1;
// an ordinary spans chart at its default of 8 a row takes 12 / 8 = 1.5,
// a fraction above a quarter: 2.
TEST(ReinChart, PrintedChartsTakeWholePageWidthsByReinforcementSpansPerRow) {
    BuiltinReportSettingsScope settings;
    HeadlessViewWindow window;
    PrintViewState view(&window);
    view.SetMargin(0, 0, 0, 0);
    auto fill = [](CSpansChart2D& c) {
        c.SetSize(400, 100);
        c.SetMargins(50, 40, 30, 40, true);
        c.AddSpan(0);
        for (int i = 0; i < 12; ++i) c.AddSpan(5000);
        c.AddSpan(0);
    };
    RecordingTarget page(RecordingTarget::A4At600(), true);
    CClipDC dc(&page, 0, 0, static_cast<float>(page.GetDeviceCaps().horzRes),
               static_cast<float>(page.GetDeviceCaps().vertRes));
    auto widths = [&](CSpansChart2D& c) {
        view.SetRoot(&c);
        view.SetPrinting(true);
        DevicePoint p;
        c.GetPosition(p, &dc, true);
        const float w = static_cast<float>(page.GetDeviceCaps().horzRes - c.GetInset(0, &dc) - c.GetInset(2, &dc));
        const float n = c.GetXScale(&dc, true) * c.GetTotalLength() / w;
        view.SetPrinting(false);
        view.SetRoot(nullptr);
        return n;
    };
    const struct {
        int perRow;
        float pages;
    } cases[] = {{4, 3}, {6, 2}, {12, 1}};
    for (const auto& c : cases) {
        BuiltinSettings().reinSpansPerRow = c.perRow;
        CReinChart2D chart(&view);
        fill(chart);
        EXPECT_EQ(chart.GetSpansPerPage(), c.perRow);
        EXPECT_NEAR(widths(chart), c.pages, 0.01f * c.pages) << c.perRow;
    }
    // A setting of 0 reads as 1 span a row.
    BuiltinSettings().reinSpansPerRow = 0;
    EXPECT_EQ(CReinChart2D(&view).GetSpansPerPage(), 1);
    BuiltinSettings().reinSpansPerRow = 4;
    CSpansChart2D other(&view);
    fill(other);
    EXPECT_NEAR(widths(other), 2.0f, 0.02f);
}

// Zoomed in twice (a band of half the window), the selected bar's first
// span comes to the window's left edge: a bar from 9000 to 10000 mm lies in
// the second 8 m span, which starts at 8000 mm. Without a selection
// nothing moves. Item by item the chart shows the bar's spans alone.
TEST(ReinChart, ScrollToSelectionBringsTheEntrysFirstSpanIntoView) {
    HeadlessViewWindow window(1000, 400);
    PrintViewState state(&window);
    auto chart = BareChart(&state);
    chart->SetSize(1000, 200);
    chart->AddReinGraphList(OneBar(2, 0, 1000, 3000, -40));
    chart->AddReinGraphList(OneBar(2, 1, 9000, 10000, -40));
    DrawOn(state, chart.get());
    EXPECT_FALSE(chart->ScrollToSelection());
    chart->SelectByKindZone(2, 1);
    // Not zoomed: the view stays where it is.
    EXPECT_TRUE(chart->ScrollToSelection());
    EXPECT_EQ(state.GetScrollX(), 0);

    state.SetRoot(chart.get());
    state.ToggleZoomToSelection();
    state.OnLButtonDown({0, 0});
    state.OnLButtonUp({500, 200});
    ASSERT_FLOAT_EQ(state.GetZoomX(), 2.0f);
    state.ScrollToPosition(0, 0);
    RecordingTarget target(RecordingTarget::Screen(1000, 400), false);
    state.OnPrepareDC(target, false);
    CClipDC dc(&target, 0, 0, 1000, 400);
    chart->RecalcLayout(&dc, 1000);
    EXPECT_TRUE(chart->ScrollToSelection());
    const DevicePoint start = chart->ChartToDevice(8000, chart->GetYMax(), chart->GetXScale(nullptr, false),
                                                   chart->GetYScale(nullptr, false));
    EXPECT_GT(state.GetScrollX(), 0);
    EXPECT_EQ(state.DocToClient(start.x, start.y).x, 0);
    state.SetRoot(nullptr);
}


// The selected entry's device rectangle: a level bar from 9000 to 10000 mm
// at 1000 x the x scale wide; of no height, widened by 1 up and down: 2
// high. Both bars of an entry of two are united. Without a selection there
// is none.
TEST(ReinChart, TheSelectionRectCoversTheEntrysBars) {
    HeadlessViewWindow window(1000, 400);
    PrintViewState state(&window);
    auto chart = BareChart(&state);
    chart->SetSize(1000, 200);
    chart->AddReinGraphList(OneBar(2, 0, 1000, 3000, -40));
    CReinGraphList* two = OneBar(2, 1, 9000, 10000, -40);
    auto* second = new CReinGraph(*two->Get(0));
    second->x1 = 12000;
    second->x2 = 13000;
    two->Add(second);
    chart->AddReinGraphList(two);
    DrawOn(state, chart.get());
    DeviceRect r{};
    EXPECT_FALSE(chart->GetSelectionRect(&r));
    chart->SelectByKindZone(2, 1);
    ASSERT_TRUE(chart->GetSelectionRect(&r));
    const float xs = chart->GetXScale(nullptr, false);
    EXPECT_NEAR(r.right - r.left, (13000 - 9000) * xs, 2.0f);
    EXPECT_EQ(r.bottom - r.top, 2);
    const DevicePoint mid = chart->ChartToDevice(11000, -40, xs, chart->GetYScale(nullptr, false));
    EXPECT_TRUE(mid.x > r.left && mid.x < r.right && mid.y > r.top && mid.y < r.bottom);
}

}  // namespace reinchart_test
