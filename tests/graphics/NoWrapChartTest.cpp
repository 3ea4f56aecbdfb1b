// The charts that are never split into page rows: their scales come from
// their own plot, points and segments stay where they are however far
// right they reach, and a fill-height chart on the screen takes the
// window less the scroll bars and the taller of the two glyphs above it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "graphics/ClipDC.h"
#include "graphics/NoWrapChart.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReportSettings.h"
#include "tests/support/TestEnvironment.h"

namespace nowrap_chart_test {

// Neither class is meant to stand alone; the tests make the smallest
// charts of them.
class PlainNoWrap : public CNoWrapChart {
public:
    using CNoWrapChart::CNoWrapChart;
};
class PlainFill : public CFillHeightChart {
public:
    using CFillHeightChart::CFillHeightChart;
};

struct Screen {
    HeadlessViewWindow window{800, 600};
    PrintViewState view{&window};
    RecordingTarget target{RecordingTarget::Screen(800, 600)};
    Screen() {
        BuiltinSettings().Reset();
        SetReportSettings(nullptr);
        view.SetMargin(0, 0, 0, 0);
    }
};

// Scales at a zoom of 1 (a device unit per layout unit): x = round(width)
// / length, y = round(height) / (ymax - ymin); -1 without a length and 0
// for an empty range. Each case: width, height, length, y range, the two
// scales by hand.
TEST(NoWrapChart, ScalesComeFromThePlotsOwnSize) {
    const struct Case {
        int w, h;
        float length, y0, y1, xs, ys;
    } cases[] = {
        {600, 300, 1000.0f, 0.0f, 500.0f, 0.6f, 0.6f},     // 600 / 1000, 300 / 500
        {400, 250, 8000.0f, -100.0f, 400.0f, 0.05f, 0.5f},  // 400 / 8000, 250 / 500
        {300, 200, 0.0f, 0.0f, 100.0f, -1.0f, 2.0f},       // no length
        {300, 200, 100.0f, 5.0f, 5.0f, 3.0f, 0.0f},        // an empty y range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        Screen s;
        PlainNoWrap chart(&s.view);
        if (c.length > 0) chart.SetSingleSpan(c.length);
        chart.SetYRange(c.y0, c.y1);
        chart.SetSize(c.w, c.h);
        EXPECT_FLOAT_EQ(chart.GetXScale(nullptr, true), c.xs);
        EXPECT_FLOAT_EQ(chart.GetYScale(nullptr, true), c.ys);
    }
}

// A point far right of the plot's width and a segment across three
// widths stay whole: one row, one piece.
TEST(NoWrapChart, PointsAndSegmentsAreNeverWrapped) {
    Screen s;
    PlainNoWrap chart(&s.view);
    chart.SetSingleSpan(1000.0f);
    chart.SetYRange(0.0f, 100.0f);
    chart.SetSize(200, 100);
    CClipDC dc(&s.target, 0, 0, 800, 600);
    DevicePoint p;
    chart.WrapPoint(&p, &dc, 5000, 40, true);
    EXPECT_EQ(p.x, 5000);
    EXPECT_EQ(p.y, 40);
    std::vector<CChart2D::Piece> pieces;
    chart.WrapSegment(&dc, 10, 20, 650, 70, true, &pieces);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].x1, 10);
    EXPECT_EQ(pieces[0].y2, 70);
    EXPECT_EQ(pieces[0].x2, 650);
}

// The screen's fill height in a page of the window's width: the chart
// below two glyphs (one beside the other) takes the window's width less
// two scroll bars (2 x 17) and its margins, and its height less two
// scroll bars, the taller glyph above and its margins; at least 10.
// Each case: the window, the two heights above, the chart's size by hand
// (the margins read from the laid-out chart).
TEST(FillHeightChart, OnTheScreenTheChartTakesTheWindowBelowItsSiblings) {
    const struct Case {
        int cw, ch, above1, above2;
    } cases[] = {
        {800, 600, 100, 150},  // width 800 - 34, height 600 - 34 - 150
        {640, 480, 200, 40},   // 640 - 34, 480 - 34 - 200
        {500, 200, 180, 0},    // 200 - 34 - 180 < 10: held at 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cw);
        Screen s;
        s.window.width = c.cw;
        s.window.height = c.ch;
        CGlyph page(&s.view);
        auto* first = new CGlyph(&s.view);
        first->SetSize(100, c.above1);
        first->SetFlowRight(true);
        auto* second = new CGlyph(&s.view);
        second->SetSize(100, c.above2);
        auto* chart = new PlainFill(&s.view);
        chart->SetSingleSpan(1000.0f);
        chart->SetYRange(0.0f, 100.0f);
        chart->SetSize(50, 50);
        page.AddChild(first);
        page.AddChild(second);
        page.AddChild(chart);
        s.view.SetRoot(&page);
        CClipDC dc(&s.target, 0, 0, c.cw, c.ch);
        page.RecalcLayout(&dc, 0);
        const int across = chart->GetMarginPixels(0) + chart->GetMarginPixels(2);
        const int up = chart->GetMarginPixels(1) + chart->GetMarginPixels(3);
        const int above = std::max(c.above1, c.above2);
        EXPECT_EQ(chart->GetWidth(), c.cw - 34 - across);
        EXPECT_EQ(chart->GetHeight(), std::max(10, c.ch - 34 - above - up));
        // The page layout counts it one unit high.
        EXPECT_EQ(chart->GetOuterHeight(), 1);
    }
}

// A cross-section picture on an 800 x 600 window: the space is the window
// less twice the 17-pixel scroll bars, its width times the width fraction:
// 383 x 566 at a half, 766 x 566 at the full width. The picture keeps the
// section's ratio e (width over height) in that space and is at most 0.14
// of the 566 high (79.24) beside other output, 0.35 (198.1) at the full
// width. Where the width binds, the plot's width is the space's less the
// chart's margins across (read from the laid-out chart, they hold its axis
// labels). Each case: the section's width and height, the width fraction,
// the picture's width and height by hand (-1: the width less the margins,
// and that over e).
TEST(ShapesGlyph, ThePictureKeepsTheSectionsRatioUnderTheHeightCap) {
    const struct Case {
        float across, up, fraction;
        int w, h;
    } cases[] = {
        {400.0f, 400.0f, 0.5f, 79, 79},     // e 1: the cap 0.14 x 566 = 79.24 binds
        {1000.0f, 100.0f, 0.5f, -1, -1},   // e 10: the width 383 less the margins binds
        {400.0f, 400.0f, 1.0f, 198, 198},   // e 1: the cap 0.35 x 566 = 198.1
        {100.0f, 1000.0f, 1.0f, 20, 198},   // e 0.1: 198.1 high, 19.81 across
        {600.0f, 300.0f, 1.0f, 396, 198},   // e 2: 198.1 high, 396.2 across
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.across);
        SCOPED_TRACE(c.fraction);
        Screen s;
        CGlyph page(&s.view);
        auto* chart = new CShapesGlyph(&s.view);
        chart->SetSingleSpan(c.across);
        chart->SetYRange(0.0f, c.up);
        chart->SetWidthFraction(c.fraction);
        page.AddChild(chart);
        s.view.SetRoot(&page);
        CClipDC dc(&s.target, 0, 0, 800, 600);
        page.RecalcLayout(&dc, 0);
        const int across = chart->GetMarginPixels(0) + chart->GetMarginPixels(2);
        EXPECT_EQ(chart->GetKind(), 23);
        if (c.w < 0) {
            const float plot = 383.0f - static_cast<float>(across);
            EXPECT_EQ(chart->GetWidth(), static_cast<int>(std::lround(plot)));
            EXPECT_EQ(chart->GetHeight(), static_cast<int>(std::lround(plot / 10.0f)));
        } else {
            EXPECT_EQ(chart->GetWidth(), c.w);
            EXPECT_EQ(chart->GetHeight(), c.h);
        }
        // One millimetre as long across as up.
        EXPECT_NEAR(chart->GetXScale(&dc, true), chart->GetYScale(&dc, true), 0.02f);
    }
}

}  // namespace nowrap_chart_test
