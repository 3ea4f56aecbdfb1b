// The elevation views' location over a frame made by the New Frame
// command: a location moves the frame input grids to the records there
// (the spans grid to the span, the columns grid to the nearest support),
// the views share it, and point stepping walks the frame model's points.
#include <gtest/gtest.h>

#include "graphics/ConcreteShapeChart.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicsPane.h"
#include "graphics/PrintViewState.h"
#include "reports/ElevationView.h"
#include "reports/ReportProvider.h"
#include "input/geometry/GeometryCommon.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include <map>
#include <set>
#include <memory>
#include "graphics/ViewMixins.h"
#include "tests/grid/GeometryPageFixture.h"

namespace elevationview_test {

class ElevationViewTest : public geometrypagetest::GeometryPageFixture {
protected:
    void SetUp() override {
        GeometryPageFixture::SetUp();
        CElevationView::ResetLocation();
    }
    void TearDown() override {
        CElevationView::ResetLocation();
        CGraphicsView::SetGraphicLocation(CGraphicsView::kNoLocation);
        GeometryPageFixture::TearDown();
    }
    static int CurrentRecord(CGridBaseView& v) {
        int row = -1, col = -1;
        return v.GetCurrentCell(row, col) ? row - v.GetHeaderRowCount() : -1;
    }
};

TEST_F(ElevationViewTest, ALocationMovesEveryInputGridToItsRecordThere) {
    CSpanView& spans = OpenSpans();
    CColumnView& columns = OpenView<CColumnView>(2);
    const int hc = spans.GetHeaderColCount();
    spans.SetCurrentCell(spans.GetHeaderRowCount() + 1, hc + 1, 0);
    // 4 spans of 8000 after a left end of 200: 12 000 lies in span 2,
    // nearest to support 2 (record 1).
    ASSERT_FLOAT_EQ(Spans().GetLeftEndOffset(), 200.0f);
    struct Case {
        float x;
        int span, support;
    };
    // Beyond the ends: the nearest end. Each support's record reaches
    // from the middle of the span before it to the middle of the next.
    const Case cases[] = {{12000.0f, 2, 1}, {100.0f, 0, 0}, {20300.0f, 3, 3}, {40000.0f, 5, 4}, {-500.0f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        FollowFrameLocation(c.x, {&spans, &columns});
        EXPECT_EQ(CurrentRecord(spans), c.span);
        EXPECT_EQ(CurrentRecord(columns), c.support);
        EXPECT_FLOAT_EQ(CGraphicsView::GetGraphicLocation(), c.x);
    }
    // The spans grid keeps its column where the record has it, and takes
    // the first one at the ends.
    int row = -1, col = -1;
    ASSERT_TRUE(spans.GetCurrentCell(row, col));
    EXPECT_EQ(col, hc);
    FollowFrameLocation(12000.0f, {&spans});
    spans.SetCurrentCell(spans.GetHeaderRowCount() + 2, hc + 1, 0);
    FollowFrameLocation(20000.0f, {&spans});
    ASSERT_TRUE(spans.GetCurrentCell(row, col));
    EXPECT_EQ(row - spans.GetHeaderRowCount(), 3);
    EXPECT_EQ(col, hc + 1);
}

TEST_F(ElevationViewTest, TheViewsShareTheLocationAndStepThroughTheModelPoints) {
    OpenSpans();
    CElevationView elevation(CElevationView::kElevation), plan(CElevationView::kPlan);
    EXPECT_EQ(CElevationView::ViewIdOfMode(plan.GetMode()), 86);
    EXPECT_EQ(CElevationView::ModeOfViewId(87), CElevationView::kFullElevation);
    elevation.RefreshView(doc, nullptr);
    plan.RefreshView(doc, nullptr);
    ASSERT_NE(elevation.GetChart(), nullptr);
    ASSERT_NE(plan.GetChart(), nullptr);
    EXPECT_EQ(CElevationView::GetSelectedLocation(), CElevationView::kNoLocation);

    // The first step goes to the frame's first model point, the next ones
    // along the frame; Previous comes back.
    float first = -1.0f;
    ASSERT_TRUE(elevation.StepPoint(true, &first));
    EXPECT_FLOAT_EQ(first, 0.0f);
    EXPECT_FLOAT_EQ(CElevationView::GetSelectedLocation(), first);
    float next = 0.0f;
    ASSERT_TRUE(plan.StepPoint(true, &next));  // the plan steps from the shared location
    EXPECT_GT(next, first);
    float back = 0.0f;
    ASSERT_TRUE(elevation.StepPoint(false, &back));
    EXPECT_LT(back, next);
    // The chart's cursor stands at the location less the left end.
    EXPECT_FLOAT_EQ(elevation.GetChart()->GetCursor().x, back - Spans().GetLeftEndOffset());

    // At the last point Next stays there.
    float last = 0.0f, again = 0.0f;
    for (int i = 0; i < 500; ++i) elevation.StepPoint(true, &last);
    ASSERT_TRUE(elevation.StepPoint(true, &again));
    EXPECT_FLOAT_EQ(again, last);
    EXPECT_FLOAT_EQ(last, 32400.0f);  // the right end: 200 + 4 x 8000 + 200

    ASSERT_TRUE(elevation.EnterLocation(12345.0f));
    EXPECT_FLOAT_EQ(CElevationView::GetSelectedLocation(), 12345.0f);
    ASSERT_TRUE(elevation.EnterLocation(1.0e6f));
    EXPECT_LT(CElevationView::GetSelectedLocation(), 1.0e6f);
    elevation.ClearLocation();
    EXPECT_EQ(CElevationView::GetSelectedLocation(), CElevationView::kNoLocation);
}

}  // namespace elevationview_test

namespace elevationview_test {

// Without a left cantilever the chart starts half the larger column at
// support 1 left of it, even where the frame has no slab beyond the
// column; the supports stay where the frame has them.
TEST_F(ElevationViewTest, TheChartStartsHalfTheLargerEndColumnLeftOfTheFirstSupport) {
    OpenSpans();
    InSpansDataSet& spans = Spans();
    ASSERT_EQ(spans.leftCantilever, 0);
    InColumnsDataSet* columns = geomdata::ItemAs<InColumnsDataSet>(spans.GetItemList(), 2);
    ASSERT_NE(columns, nullptr);
    columns->parallelDimension.At(1, 1) = 600.0f;
    columns->parallelDimension.At(1, 2) = 400.0f;
    struct Case {
        float endLength;
        float start;
    };
    // No slab beyond the column; a slab end shorter and one longer than
    // half the column.
    for (const Case c : {Case{0.0f, -300.0f}, Case{200.0f, -300.0f}, Case{450.0f, -450.0f}}) {
        spans.spanLength.At(0) = c.endLength;
        spans.UpdateSpanPositions();
        std::unique_ptr<CConcreteShapeChart2D> chart(CReportProvider::CreateElevationChart(spans, nullptr, 1));
        ASSERT_NE(chart, nullptr);
        EXPECT_FLOAT_EQ(chart->SpanStartX(0, true), c.start) << c.endLength;
        EXPECT_FLOAT_EQ(chart->SpanEndX(0, true), 0.0f) << c.endLength;
        EXPECT_FLOAT_EQ(chart->SpanEndX(1, true), spans.spanLength.Get(1)) << c.endLength;
    }
}

}  // namespace elevationview_test

namespace elevationview_test {

// The main window's dialog bar as the views see it: the X field and its
// label, and the beeps given.
class RecordingDialogBar : public DialogBarPort {
public:
    bool HasDialogBar() override { return true; }
    std::string GetControlText(int id) override { return texts[id]; }
    void SetControlText(int id, const std::string& text) override { texts[id] = text; }
    void WarningBeep() override { ++beeps; }
    std::map<int, std::string> texts;
    int beeps = 0;
};

class DialogBarLocationTest : public ElevationViewTest {
protected:
    void SetUp() override {
        ElevationViewTest::SetUp();
        SetDialogBarPort(&bar);
    }
    void TearDown() override {
        SetDialogBarPort(nullptr);
        ElevationViewTest::TearDown();
    }
    RecordingDialogBar bar;
};

// Typed in the X field and Enter: "column;distance" from the column, a
// distance alone from the frame's left end; a place beyond the frame is
// kept on it with a beep; text naming no place beeps and changes nothing.
TEST_F(DialogBarLocationTest, TheTypedLocationMovesTheReadOutCursor) {
    OpenSpans();
    CElevationView elevation(CElevationView::kElevation);
    elevation.RefreshView(doc, nullptr);
    CConcreteShapeChart2D* chart = elevation.GetChart();
    ASSERT_NE(chart, nullptr);
    // 4 spans of 8000 between ends of 200: supports at 200, 8200, ...
    // 32 200, the frame's end at 32 400.
    ASSERT_FLOAT_EQ(Spans().GetLeftEndOffset(), 200.0f);
    ASSERT_FLOAT_EQ(chart->GetTotalLength(), 32400.0f);
    ASSERT_EQ(chart->GetSpanCount(), 6);
    const std::string third = Sets().GetColumnsDataSet()->GetGridReference(3);
    ASSERT_FALSE(third.empty());
    struct Case {
        std::string text;
        bool moves;
        float x;
        bool beep;
        std::string shown;
    };
    const Case cases[] = {
        {"#2;1500", true, 9700.0f, false, "9700"},
        {third + ";0", true, 16200.0f, false, "16200"},
        {"1500", true, 1500.0f, false, "1500"},
        {"#5;1000", true, 32400.0f, true, "32400"},   // past the right end
        {"#2;-9000", true, 0.0f, true, "0"},          // before the left end
        {"#6;0", false, 0.0f, true, ""},              // the column after the last span
        {"abc", false, 0.0f, true, ""},
        {"1;2;3", false, 0.0f, true, ""},
    };
    float before = CElevationView::kNoLocation;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bar.texts[CInputDlgBarImp::kFieldX] = c.text;
        bar.beeps = 0;
        float x = -1.0f;
        EXPECT_EQ(elevation.OnEnterLocation(&x), c.moves);
        EXPECT_EQ(bar.beeps, c.beep ? 1 : 0);
        if (!c.moves) {
            EXPECT_FLOAT_EQ(CElevationView::GetSelectedLocation(), before);
            EXPECT_EQ(bar.texts[CInputDlgBarImp::kFieldX], c.text);
            continue;
        }
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(CElevationView::GetSelectedLocation(), c.x);
        EXPECT_EQ(bar.texts[CInputDlgBarImp::kFieldX], c.shown);
        // The cursor stands on the chart at the location less the left end.
        EXPECT_TRUE(chart->IsReadoutActive());
        EXPECT_FLOAT_EQ(chart->GetCursor().x, c.x - 200.0f);
        before = c.x;
    }
}

// The label names the length unit; activating the view again puts the
// cursor back at the location applied last.
TEST_F(DialogBarLocationTest, TheLabelNamesTheUnitAndTheLocationComesBack) {
    OpenSpans();
    CElevationView elevation(CElevationView::kElevation);
    elevation.RefreshView(doc, nullptr);
    bar.texts[CInputDlgBarImp::kFieldX] = "#3;250";
    ASSERT_TRUE(elevation.OnEnterLocation(nullptr));
    bar.texts[CInputDlgBarImp::kFieldX] = "99";
    CElevationView plan(CElevationView::kPlan);
    plan.RefreshView(doc, nullptr);
    plan.UpdateDialogBarLabel();
    EXPECT_EQ(bar.texts[CInputDlgBarImp::kLabelX], "X (mm):");
    EXPECT_EQ(bar.texts[CInputDlgBarImp::kFieldX], "16450");
    EXPECT_FLOAT_EQ(plan.GetChart()->GetCursor().x, 16250.0f);
    EXPECT_EQ(bar.beeps, 0);
}

// Without a dialog bar (a headless run) the field reads empty and nothing
// moves; a view without a chart ignores the field.
TEST_F(ElevationViewTest, NoDialogBarOrNoChartMovesNothing) {
    OpenSpans();
    CElevationView elevation(CElevationView::kElevation);
    elevation.RefreshView(doc, nullptr);
    EXPECT_FALSE(elevation.OnEnterLocation(nullptr));
    RecordingDialogBar bar;
    SetDialogBarPort(&bar);
    bar.texts[CInputDlgBarImp::kFieldX] = "1000";
    CElevationView empty(CElevationView::kElevation);
    EXPECT_FALSE(empty.OnEnterLocation(nullptr));
    EXPECT_EQ(bar.beeps, 0);
    SetDialogBarPort(nullptr);
    EXPECT_EQ(CElevationView::GetSelectedLocation(), CElevationView::kNoLocation);
}

// "Scale/No Scale" turns the chart to scale and back; the next chart
// shown takes the last choice. Charts start not to scale.
TEST_F(ElevationViewTest, TheScaleChoiceGoesToTheNextChartShown) {
    OpenSpans();
    ASSERT_TRUE(CScaleImp::GetScaleDefault());
    CElevationView elevation(CElevationView::kElevation), plan(CElevationView::kPlan), none(CElevationView::kPlan);
    elevation.RefreshView(doc, nullptr);
    bool enabled = false, checked = true;
    elevation.OnUpdateScale(&enabled, &checked);
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(checked);
    EXPECT_TRUE(elevation.GetChart()->HasIndependentScales());

    ASSERT_TRUE(elevation.ToggleScale());
    EXPECT_FALSE(elevation.GetChart()->HasIndependentScales());
    elevation.OnUpdateScale(&enabled, &checked);
    EXPECT_TRUE(checked);
    plan.RefreshView(doc, nullptr);
    EXPECT_FALSE(plan.GetChart()->HasIndependentScales());

    // A view without a chart offers no toggle and keeps the choice.
    none.OnUpdateScale(&enabled, &checked);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(checked);
    EXPECT_FALSE(none.ToggleScale());
    EXPECT_FALSE(CScaleImp::GetScaleDefault());

    // A chart rebuilt keeps the choice; toggled back, not to scale again.
    elevation.RefreshView(doc, nullptr);
    EXPECT_FALSE(elevation.GetChart()->HasIndependentScales());
    ASSERT_TRUE(plan.ToggleScale());
    EXPECT_TRUE(CScaleImp::GetScaleDefault());
    elevation.SyncScale();
    EXPECT_TRUE(elevation.GetChart()->HasIndependentScales());
}

// The elevation view of the frame in a window of 800 x 300, its chart laid
// out 700 x 100.
struct ShownElevation {
    HeadlessViewWindow window{800, 300};
    PrintViewState state{&window};
    CElevationView elevation{CElevationView::kElevation};
    explicit ShownElevation(CFrameDoc* doc) {
        elevation.RefreshView(doc, &state);
        if (CConcreteShapeChart2D* chart = elevation.GetChart()) {
            state.SetRoot(chart);
            chart->SetSize(700, 100);
            chart->Arrange(nullptr);
        }
    }
};

// Ctrl+Right and Ctrl+Left show the spans one at a time (item by item
// comes on first); a click on a span makes it the current one, a double
// click shows it alone and a double click on the span shown brings all
// spans back.
TEST_F(ElevationViewTest, ItemsStepAndADoubleClickShowsTheClickedSpan) {
    OpenSpans();
    ShownElevation shown(doc);
    HeadlessViewWindow& window = shown.window;
    PrintViewState& state = shown.state;
    CElevationView& elevation = shown.elevation;
    CConcreteShapeChart2D* chart = elevation.GetChart();
    ASSERT_NE(chart, nullptr);
    const int client = window.width;
    auto pointIn = [&](int span) {
        chart->Arrange(nullptr);
        const float xs = chart->GetXScale(nullptr, false), ys = chart->GetYScale(nullptr, false);
        const float mid = (chart->SpanStartX(span, true) + chart->SpanEndX(span, true)) / 2;
        return chart->ChartToDevice(mid, (chart->GetYMin() + chart->GetYMax()) / 2, xs, ys);
    };

    // Item by item a span fills the window, so the chart grows wider than
    // the window; all spans shown fit in it.
    ASSERT_TRUE(elevation.StepItem(state, true));
    EXPECT_TRUE(state.IsItemByItem());
    const int stepped = chart->GetCurrentItem();
    EXPECT_GE(stepped, 2);  // span 1 is shown first, then the next
    EXPECT_GT(chart->GetWidth(), client);
    ASSERT_TRUE(elevation.StepItem(state, false));
    EXPECT_TRUE(state.IsItemByItem());
    EXPECT_EQ(chart->GetCurrentItem(), stepped - 1);
    graphicview::ToggleItemByItem(state, chart);
    ASSERT_FALSE(state.IsItemByItem());
    EXPECT_LE(chart->GetWidth(), client);

    DevicePoint p = pointIn(2);
    ASSERT_TRUE(elevation.PickAt(p.x, p.y, nullptr));
    EXPECT_EQ(elevation.LastClick().span, 2);
    EXPECT_FALSE(elevation.LastClick().wasCurrent);
    EXPECT_EQ(chart->GetCurrentItem(), 2);
    ASSERT_TRUE(elevation.DoubleClick(state));
    EXPECT_TRUE(state.IsItemByItem());
    EXPECT_EQ(chart->GetCurrentItem(), 2);
    EXPECT_GT(chart->GetWidth(), client);
    p = pointIn(2);
    ASSERT_TRUE(elevation.PickAt(p.x, p.y, nullptr));
    EXPECT_TRUE(elevation.LastClick().wasCurrent);
    ASSERT_TRUE(elevation.DoubleClick(state));
    EXPECT_FALSE(state.IsItemByItem());
    EXPECT_LE(chart->GetWidth(), client);
    // Stepping the points goes from span to span: the span holding the
    // point is the current one, shown alone when item by item is on.
    graphicview::ToggleItemByItem(state, chart);
    ASSERT_TRUE(state.IsItemByItem());
    elevation.ClearLocation();
    std::set<int> visited;
    float x = -1.0f, before = -2.0f;
    for (int i = 0; i < 100 && x != before; ++i) {
        before = x;
        ASSERT_TRUE(elevation.StepPoint(true, &x));
        int span = -1;
        float fromStart = 0, toEnd = 0;
        chart->LocateX(x - Spans().GetLeftEndOffset(), &span, &fromStart, &toEnd);
        if (span < 0) span = x <= Spans().GetLeftEndOffset() ? 0 : chart->GetSpanCount() - 1;  // the frame's ends
        EXPECT_EQ(chart->GetCurrentItem(), span) << x;
        visited.insert(span);
        EXPECT_GT(chart->GetWidth(), client) << x;
    }
    EXPECT_GE(visited.size(), 2u);
    graphicview::ToggleItemByItem(state, chart);
    ASSERT_FALSE(state.IsItemByItem());
    // A click beside the chart hits no span: a double click does nothing.
    EXPECT_FALSE(elevation.PickAt(-1000, -1000, nullptr));
    EXPECT_FALSE(elevation.DoubleClick(state));
    EXPECT_FALSE(state.IsItemByItem());
    state.SetRoot(nullptr);
}

// "Zoom to selection" arms the band: a band dragged beside the chart zooms
// the view to it, a release that zoomed nothing ends the mode; "Show item
// by item" shows the spans one at a time and all again.
TEST_F(ElevationViewTest, TheZoomBandAndItemByItemOfTheToolBar) {
    OpenSpans();
    ShownElevation shown(doc);
    HeadlessViewWindow& window = shown.window;
    PrintViewState& state = shown.state;
    CElevationView& elevation = shown.elevation;
    CConcreteShapeChart2D* chart = elevation.GetChart();
    ASSERT_NE(chart, nullptr);

    // A click that zooms nothing ends the mode.
    elevation.ToggleZoomToSelection(state);
    ASSERT_TRUE(state.IsZoomMode(false));
    state.OnLButtonDown({600, 280});
    state.OnLButtonUp({602, 281});
    EXPECT_TRUE(elevation.EndUnusedZoom(state));
    EXPECT_FALSE(state.IsZoomMode(false));
    EXPECT_FALSE(elevation.EndUnusedZoom(state));

    // A band of 200 x 100 in a window of 800 x 300 zooms by 3.
    elevation.ToggleZoomToSelection(state);
    state.OnLButtonDown({100, 50});
    state.OnMouseMove({300, 150}, true);
    DeviceRect band;
    ASSERT_TRUE(state.GetBandRect(&band));
    EXPECT_EQ(band.left, 100);
    EXPECT_EQ(band.bottom, 150);
    state.OnLButtonUp({300, 150});
    EXPECT_FALSE(state.GetBandRect(&band));
    EXPECT_FLOAT_EQ(state.GetZoomX(), 3.0f);
    EXPECT_FALSE(elevation.EndUnusedZoom(state));
    EXPECT_TRUE(state.IsZoomMode(true));
    // Pressed again, the button ends the zoom.
    elevation.ToggleZoomToSelection(state);
    EXPECT_FLOAT_EQ(state.GetZoomX(), 1.0f);
    EXPECT_FALSE(state.IsZoomMode(false));

    const int client = window.width;
    ASSERT_TRUE(elevation.ToggleItemByItem(state));
    EXPECT_TRUE(state.IsItemByItem());
    EXPECT_GT(chart->GetWidth(), client);
    ASSERT_TRUE(elevation.ToggleItemByItem(state));
    EXPECT_FALSE(state.IsItemByItem());
    EXPECT_LE(chart->GetWidth(), client);
    state.SetRoot(nullptr);

    CElevationView empty(CElevationView::kElevation);
    EXPECT_FALSE(empty.ToggleItemByItem(state));
}

// The switch buttons in their order down the top right corner; the view in
// front checks its own, any view that is no elevation view the 3D one,
// which is hidden.
TEST(ViewSwitchButtons, OrderPlaceAndTheCheckedButton) {
    const std::vector<viewswitch::Button>& b = viewswitch::Buttons();
    ASSERT_EQ(b.size(), 4u);
    const int order[] = {32986, 32988, 32987, 32990};
    const std::vector<viewswitch::Rect> rects = viewswitch::Layout(500, 30);
    ASSERT_EQ(rects.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b[i].commandId, order[i]);
        EXPECT_EQ(b[i].visible, i != 3);
        EXPECT_EQ(b[i].checked, i == 0);
        EXPECT_EQ(rects[i].x, 480);
        EXPECT_EQ(rects[i].y, 30 + 20 * i);
        EXPECT_EQ(rects[i].w, 20);
        EXPECT_EQ(rects[i].h, 20);
    }
    const struct {
        int kind, checked;
    } cases[] = {{0, 32988}, {1, 32986}, {2, 32987}, {3, 32990}, {-1, 32990}};
    for (const auto& c : cases) EXPECT_EQ(viewswitch::CheckedButton(c.kind), c.checked) << c.kind;
}

}  // namespace elevationview_test
