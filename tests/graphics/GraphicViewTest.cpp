// A view's charts item by item, stepped span by span, printed at the print
// height and copied: the engine side of the glyph views, on a headless
// view and the recording printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "graphics/ChartInfo.h"
#include "graphics/ClipDC.h"
#include "graphics/GdiProvider.h"
#include "graphics/RecordingTarget.h"
#include "graphics/GraphicView.h"
#include "graphics/PrintJob.h"
#include "graphics/PrintViewState.h"
#include "graphics/ReportSettings.h"
#include "graphics/SpansChart.h"
#include "tests/graphics/RecordingPrinter.h"

namespace graphic_view_test {

// A span chart that notes the height it is drawn at.
class NotingChart : public CSpansChart2D {
public:
    using CSpansChart2D::CSpansChart2D;
    void Draw(CClipDC* dc, const CPrintInfo* info) override {
        drawnHeights.push_back(GetHeight());
        CSpansChart2D::Draw(dc, info);
    }
    std::vector<int> drawnHeights;
};

// A view 800 wide without page margins; its root holds span charts of a
// frame of three spans without cantilevers (6000, 8000, 6000), read-out
// points every 1000.
struct ChartsView {
    HeadlessViewWindow window{800, 600};
    PrintViewState view{&window};
    CGlyph root{&view};
    std::vector<NotingChart*> charts;
    explicit ChartsView(std::initializer_list<int> heights = {100}) {
        BuiltinSettings().Reset();
        SetReportSettings(nullptr);
        view.SetRoot(&root);
        view.SetMargin(0, 0, 0, 0);
        for (int h : heights) {
            auto* chart = new NotingChart(&view);
            chart->SetSize(800, h);
            for (float l : {0.0f, 6000.0f, 8000.0f, 6000.0f, 0.0f}) chart->AddSpan(l);
            chart->SetYRange(0, 10);
            for (int x = 0; x <= 20000; x += 1000) {
                ChartReadoutPoint p;
                p.x = static_cast<float>(x);
                p.AddValue(static_cast<float>(x) / 1000, 0, false);
                chart->AddReadoutPoint(p);
            }
            root.AddChild(chart);
            charts.push_back(chart);
        }
    }
};

TEST(GraphicView, TheChartsOfAViewAreTheRootsChartChildrenOrTheRootItself) {
    ChartsView v({100, 100});
    EXPECT_EQ(graphicview::ViewCharts(&v.root).size(), 2u);
    // A report view's own root around the report's group.
    CGlyph outer(&v.view);
    CGlyph* group = new CGlyph(&v.view);
    outer.AddChild(group);
    group->AddChild(new CSpansChart2D(&v.view));
    EXPECT_EQ(graphicview::ViewCharts(&outer).size(), 1u);
    CSpansChart2D alone(&v.view);
    ASSERT_EQ(graphicview::ViewCharts(&alone).size(), 1u);
    EXPECT_EQ(graphicview::ViewCharts(&alone)[0], &alone);
    EXPECT_TRUE(graphicview::ViewCharts(nullptr).empty());
}

// Item by item: each step zooms the view to one span with half of each
// neighbour, its middle at the left edge; the placeholder ends are never
// an item of their own; the cursor goes to the span's first point.
TEST(GraphicView, ItemByItemStepsThroughTheRealSpans) {
    ChartsView v;
    NotingChart& chart = *v.charts[0];
    graphicview::ToggleItemByItem(v.view, &v.root);
    ASSERT_TRUE(v.view.IsItemByItem());
    EXPECT_EQ(chart.GetCurrentItem(), 1);
    struct Step {
        int item;
        int docWidth;   // the chart's full width at that zoom
        int scrollX;    // the middle of the span before at the left edge
        float cursorX;  // the first read-out point of the span
    } steps[] = {
        {2, 1143, 171, 6000},  // 3000 + 8000 + 3000 shown
        {3, 1600, 800, 14000},  // 4000 + 6000 + the right placeholder
        {1, 1600, 0, 0},        // past the last span: the first again
    };
    ChartInfoContent info;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.item);
        ASSERT_TRUE(graphicview::StepItems(&v.root, info, true));
        EXPECT_EQ(chart.GetCurrentItem(), s.item);
        EXPECT_EQ(v.view.GetDocWidth(), s.docWidth);
        EXPECT_EQ(v.view.GetScrollX(), s.scrollX);
        EXPECT_FLOAT_EQ(chart.GetCursor().x, s.cursorX);
        EXPECT_FALSE(info.GetLines().empty());
    }
    // Backwards from the first span: the last span, its last point.
    ASSERT_TRUE(graphicview::StepItems(&v.root, info, false));
    EXPECT_EQ(chart.GetCurrentItem(), 3);
    EXPECT_FLOAT_EQ(chart.GetCursor().x, 20000);
    // Off again: the whole frame in the window.
    graphicview::ToggleItemByItem(v.view, &v.root);
    EXPECT_FALSE(v.view.IsItemByItem());
    EXPECT_EQ(v.view.GetDocWidth(), 800);
    EXPECT_EQ(chart.GetWidth(), 800);
}

// Next point, item by item, zooms to the span the cursor enters.
TEST(GraphicView, TheReadoutCursorTakesTheZoomAlongItemByItem) {
    ChartsView v;
    NotingChart& chart = *v.charts[0];
    graphicview::ToggleItemByItem(v.view, &v.root);
    for (int i = 0; i < 8; ++i) chart.ShowNextPoint();  // x = 7000, in span 2
    EXPECT_FLOAT_EQ(chart.GetCursor().x, 7000);
    EXPECT_EQ(chart.GetCurrentItem(), 2);
    EXPECT_EQ(v.view.GetDocWidth(), 1143);
}

// The zoom keeps the chart below 32768 device units, the limit of the
// drawing coordinates, by showing more spans.
TEST(GraphicView, AZoomWiderThanTheDrawingLimitShowsMoreSpans) {
    HeadlessViewWindow window(2000, 600);
    PrintViewState view(&window);
    view.SetMargin(0, 0, 0, 0);
    CGlyph root(&view);
    view.SetRoot(&root);
    auto* shown = new CSpansChart2D(&view);
    root.AddChild(shown);
    CSpansChart2D& chart = *shown;
    chart.SetSize(2000, 100);
    chart.AddSpan(0);
    for (int i = 0; i < 40; ++i) chart.AddSpan(1000);
    chart.AddSpan(0);

    struct Case {
        int first, last;
        int firstAfter, lastAfter;
    } cases[] = {
        {5, 5, 5, 6},     // one span would be 40000 wide: two are shown
        {10, 13, 10, 13}, // four spans fit
        {40, 40, 39, 41}, // at the end the range grows to the left
    };
    for (const Case& c : cases) {
        int first = c.first, last = c.last;
        const int w = chart.ZoomedWidth(first, last, 2000, nullptr, true, nullptr);
        EXPECT_LT(w, 32768) << c.first;
        EXPECT_GT(w, 2000) << c.first;
        EXPECT_EQ(first, c.firstAfter) << c.first;
        EXPECT_EQ(last, c.lastAfter) << c.first;
    }
    // One span less on either side would pass the limit.
    int first = 5, last = 5;
    chart.SumSpanLengths(first, last);
    EXPECT_EQ(last, 5);
    first = 5;
    last = 6;
    const int two = chart.ZoomedWidth(first, last, 2000, nullptr, true, nullptr);
    view.ToggleItemByItem();
    chart.ShowItems(5, 5, 0);
    EXPECT_EQ(view.GetDocWidth(), two);
    // A view zoomed by a band ignores the zoom to spans.
    CSpansChart2D other(&view);
    other.SetSize(2000, 100);
    other.AddSpan(0);
    other.AddSpan(1000);
    other.AddSpan(0);
    view.ToggleZoomToSelection();
    view.OnLButtonDown({0, 0});
    view.OnLButtonUp({500, 300});
    ASSERT_GT(view.GetZoomX(), 1.0f);
    other.ShowItems(1, 1, 0);
    EXPECT_EQ(other.GetWidth(), 2000);
}

// Printed, every chart of the view is drawn at 120 and keeps its own
// height afterwards; the view is left unzoomed and not item by item. The
// composed report keeps its charts' heights.
TEST(GraphicView, ChartsArePrintedAtTheirPrintHeight) {
    for (int viewType : {154, 41}) {
        SCOPED_TRACE(viewType);
        ChartsView v({300, 200});
        v.view.SetViewType(viewType);
        graphicview::ToggleItemByItem(v.view, &v.root);
        RecordingPrinter printer;
        const PrintJobResult result = PrintGlyphTree(v.view, printer);
        EXPECT_GE(result.pagesPrinted, 1);
        const std::vector<int> printed = viewType == 41 ? std::vector<int>{300, 200} : std::vector<int>{120, 120};
        for (size_t i = 0; i < v.charts.size(); ++i) {
            ASSERT_FALSE(v.charts[i]->drawnHeights.empty()) << i;
            EXPECT_EQ(v.charts[i]->drawnHeights[0], printed[i]) << i;
        }
        EXPECT_EQ(v.charts[0]->GetHeight(), 300);
        EXPECT_EQ(v.charts[1]->GetHeight(), 200);
        EXPECT_FALSE(v.view.IsItemByItem());
        EXPECT_FALSE(v.view.IsZoomMode(false));
        EXPECT_FLOAT_EQ(v.view.GetZoomX(), 1.0f);
    }
}

// The window's height shared among stacked charts, none below 90: the
// charts with their margins fill the client height; one chart alone takes
// half of it; when the margins alone pass half the screen, each chart gets
// its share of the whole height.
TEST(GraphicView, StackedChartsShareTheWindowsHeight) {
    enum Rule { kFill, kHalf, kShare };
    struct Case {
        const char* what;
        int charts, clientHeight, screenHeight;
        Rule rule;
    } cases[] = {
        {"three charts in 600", 3, 600, 1000, kFill},
        {"three charts in 200: 90 each, the page scrolls", 3, 200, 1000, kFill},
        {"one chart takes half the window", 1, 1000, 1000, kHalf},
        {"margins beyond half the screen", 3, 600, 20, kShare},
        {"margins beyond half the screen in a small window", 3, 150, 20, kShare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChartsView v;
        v.window.height = c.clientHeight;
        for (int i = 1; i < c.charts; ++i) {
            auto* chart = new NotingChart(&v.view);
            chart->SetSize(800, 100);
            chart->AddSpan(6000);
            chart->SetYRange(0, 10);
            v.root.AddChild(chart);
            v.charts.push_back(chart);
        }
        graphicview::DistributeChartHeights(&v.root, 154, c.clientHeight, c.screenHeight);
        const int b = v.root.GetMarginPixels(1) + v.root.GetMarginPixels(3);
        int used = b;
        for (size_t i = 0; i < v.charts.size(); ++i) {
            NotingChart* chart = v.charts[i];
            EXPECT_EQ(chart->GetHeight(), v.charts[0]->GetHeight());
            EXPECT_GE(chart->GetHeight(), 90);
            used += chart->GetHeight() + chart->GetMarginPixels(1) + chart->GetMarginPixels(3);
            if (i + 1 < v.charts.size()) used += chart->GetSpacingPixels();
        }
        const int n = c.charts;
        switch (c.rule) {
        case kFill:
            if (v.charts[0]->GetHeight() > 90) {
                EXPECT_LE(used, c.clientHeight);
                EXPECT_GT(used, c.clientHeight - n);
            } else {
                EXPECT_GT(used, c.clientHeight);  // the page scrolls
            }
            break;
        case kHalf: {
            NotingChart* chart = v.charts[0];
            const int margins = chart->GetMarginPixels(1) + chart->GetMarginPixels(3) + chart->GetSpacingPixels();
            EXPECT_EQ(chart->GetHeight(), std::max((c.clientHeight - b) / 2 - margins, 90));
            break;
        }
        case kShare: EXPECT_EQ(v.charts[0]->GetHeight(), std::max((c.clientHeight - b) / n, 90)); break;
        }
    }
    // Not in the composed report, nor when a child is no chart.
    HeadlessViewWindow window(800, 600);
    PrintViewState view(&window);
    CGlyph group(&view);
    auto* chart = new CSpansChart2D(&view);
    chart->SetSize(800, 100);
    group.AddChild(chart);
    graphicview::DistributeChartHeights(&group, 41, 600, 1000);
    EXPECT_EQ(chart->GetHeight(), 100);
    group.AddChild(new CGlyph(&view));
    EXPECT_EQ(graphicview::ReportChartCount(&group), 0);
    graphicview::DistributeChartHeights(&group, 154, 600, 1000);
    EXPECT_EQ(chart->GetHeight(), 100);
}

// On the screen stacked charts share the top chart's support labels and
// the bottom chart's x title; printed, each shows its own.
TEST(GraphicView, StackedChartsShareTheirSupportLabelsAndXTitle) {
    ChartsView v({100, 100, 100});
    for (NotingChart* c : v.charts) {
        c->ShowXTitle(true);
        c->ShowSupportLabels(true, true);
    }
    graphicview::UpdateChartAxisLabels(&v.root, 154, false);
    struct Shown {
        int xTitle, top, bottom;
    } screen[] = {{0, 1, 1}, {0, 0, 0}, {1, 0, 0}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v.charts[i]->GetOption(kOptXValueLabels), screen[i].xTitle);
        EXPECT_EQ(v.charts[i]->GetOption(kOptSupportLabelsTop), screen[i].top);
        EXPECT_EQ(v.charts[i]->GetOption(kOptSupportLabelsBottom), screen[i].bottom);
    }
    graphicview::UpdateChartAxisLabels(&v.root, 154, true);
    for (NotingChart* c : v.charts) {
        EXPECT_EQ(c->GetOption(kOptXValueLabels), 1);
        EXPECT_EQ(c->GetOption(kOptSupportLabelsTop), 1);
        EXPECT_EQ(c->GetOption(kOptSupportLabelsBottom), 0);
    }
    // The composed report keeps its charts as built.
    ChartsView composed({100, 100});
    composed.charts[1]->ShowSupportLabels(true, false);
    graphicview::UpdateChartAxisLabels(&composed.root, 41, false);
    EXPECT_EQ(composed.charts[1]->GetOption(kOptSupportLabelsTop), 1);
}

// A click on a span of the second chart selects that span in every chart
// and moves every cursor to the point nearest the click; a double click
// there shows that span item by item, and another on it all spans again.
TEST(GraphicView, AClickOnASpanSelectsItInEveryChart) {
    ChartsView v({100, 100});
    CClipDC dc(&v.window.MeasureTarget(), 0, 0, 800, 600);
    v.root.RecalcLayout(&dc, 800);
    NotingChart& second = *v.charts[1];
    const float xs = second.GetXScale(&dc, false), ys = second.GetYScale(&dc, false);
    const DevicePoint at = second.ChartToDevice(10200, 5, xs, ys);  // in span 2, nearest point 10000
    ChartInfoContent info;
    const graphicview::SpanClick click = graphicview::ClickSpan(&v.root, 154, at.x, at.y, info);
    EXPECT_EQ(click.span, 2);
    EXPECT_FALSE(click.wasCurrent);
    for (NotingChart* chart : v.charts) {
        EXPECT_EQ(chart->GetCurrentItem(), 2);
        EXPECT_TRUE(chart->IsReadoutActive());
        EXPECT_FLOAT_EQ(chart->GetCursor().x, 10000);
    }
    ASSERT_FALSE(info.GetLines().empty());
    EXPECT_EQ(info.GetLines()[0].rfind("Column: ", 0), 0u);
    graphicview::DoubleClickSpan(v.view, &v.root, click);
    EXPECT_TRUE(v.view.IsItemByItem());
    EXPECT_EQ(second.GetCurrentItem(), 2);
    EXPECT_GT(v.view.GetDocWidth(), 800);
    // The same span again: it is the current one; the double click ends
    // item by item.
    const graphicview::SpanClick again = graphicview::ClickSpan(&v.root, 154, at.x, at.y, info);
    EXPECT_TRUE(again.wasCurrent);
    graphicview::DoubleClickSpan(v.view, &v.root, again);
    EXPECT_FALSE(v.view.IsItemByItem());
    // Beside the charts, and in the composed report, nothing is hit.
    EXPECT_EQ(graphicview::ClickSpan(&v.root, 154, -50, -50, info).span, -1);
    EXPECT_EQ(graphicview::ClickSpan(&v.root, 41, at.x, at.y, info).span, -1);
}

// The legend text under the mouse, from the first chart that has one
// there; none in the composed report.
TEST(GraphicView, TheLegendTextUnderTheMouse) {
    ChartsView v({100, 100});
    NotingChart& second = *v.charts[1];
    second.ShowLegend(true);
    second.AddLine(0, 1, 5000, 1, CGDIProvider::GetRedPen(), 1, "Moment1");
    second.AddLine(0, 2, 5000, 2, CGDIProvider::GetBluePen(), 2, "Moment2");
    second.Arrange(nullptr);
    RecordingTarget screen;
    CClipDC draw(&screen, 0, 0, 800, 600);
    second.Draw(&draw, nullptr);
    ASSERT_EQ(second.GetLegendEntries().count(2), 1u);
    const ChartLegendEntry two = second.GetLegendEntries().at(2);
    const int x = static_cast<int>((two.minX + two.maxX) / 2), y = static_cast<int>((two.minY + two.maxY) / 2);
    EXPECT_EQ(graphicview::LegendTextAt(&v.root, 154, x, y), "Moment2");
    EXPECT_EQ(graphicview::LegendTextAt(&v.root, 154, -50, -50), "");
    EXPECT_EQ(graphicview::LegendTextAt(&v.root, 41, x, y), "");
}

// A report built again, or another report opened, puts its cursors at the
// read-out position the information window keeps.
TEST(GraphicView, TheKeptReadoutPositionComesBack) {
    ChartsView v({100, 100});
    ChartInfoContent info;
    EXPECT_FALSE(graphicview::RestoreReadout(&v.root, info));  // nothing kept yet
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(StepReadoutPoints(&v.root, info, true));
    float kept = 0;
    ASSERT_TRUE(info.GetReadoutX(&kept));
    EXPECT_FLOAT_EQ(kept, 4000);
    ChartsView other({100, 100});
    ASSERT_TRUE(graphicview::RestoreReadout(&other.root, info));
    for (NotingChart* chart : other.charts) {
        EXPECT_TRUE(chart->IsReadoutActive());
        EXPECT_FLOAT_EQ(chart->GetCursor().x, 4000);
    }
    ASSERT_FALSE(info.GetLines().empty());
    EXPECT_EQ(info.GetLines()[0].rfind("Column: ", 0), 0u);
}

// A glyph whose text is fixed.
class TextLeaf : public CGlyph {
public:
    TextLeaf(PrintViewState* view, std::string text) : CGlyph(view), text_(std::move(text)) {}
    void GetText(std::string& out) const override { out = text_; }
    bool IsTextSelected() const override { return IsSelected() && !text_.empty(); }

private:
    std::string text_;
};

TEST(GraphicView, CopyGathersTheSelectedTextsDepthFirst) {
    HeadlessViewWindow window;
    PrintViewState view(&window);
    CGlyph root(&view);
    auto* a = new TextLeaf(&view, "first");
    auto* group = new CGlyph(&view);
    auto* b = new TextLeaf(&view, "");
    auto* c = new TextLeaf(&view, "second");
    root.AddChild(a);
    root.AddChild(group);
    group->AddChild(b);
    group->AddChild(c);
    EXPECT_FALSE(graphicview::HasSelectedText(&root));
    EXPECT_EQ(graphicview::SelectedText(&root), "");
    c->SetSelected(true);
    b->SetSelected(true);  // selected, but without text: left out
    a->SetSelected(true);
    EXPECT_TRUE(graphicview::HasSelectedText(&root));
    EXPECT_EQ(graphicview::SelectedText(&root), "first\r\nsecond");
}

}  // namespace graphic_view_test
