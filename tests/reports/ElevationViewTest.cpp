// The elevation views' location over a frame made by the New Frame
// command: a location moves the frame input grids to the records there
// (the spans grid to the span, the columns grid to the nearest support),
// the views share it, and point stepping walks the frame model's points.
#include <gtest/gtest.h>

#include "graphics/ConcreteShapeChart.h"
#include "graphics/GraphicsPane.h"
#include "graphics/PrintViewState.h"
#include "reports/ElevationView.h"
#include "reports/ReportProvider.h"
#include "input/geometry/GeometryCommon.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include <memory>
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
