// The chart glyph on a headless view, drawn through the recording device
// and through a context without a device (as the drawing-file writers get
// it): spans and labels, curves and groups, read-out points, the axis tick
// rule and the secondary axis, support-label bubbles, the legend, print
// pens, and the wrapping of a wide chart into rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Chart2D.h"
#include "graphics/ClipDC.h"
#include "graphics/GdiProvider.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReportSettings.h"
#include "graphics/LoadsChart.h"
#include "graphics/LoadsGraph.h"
#include "graphics/SpansChart.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "platform/Files.h"
#include "tests/support/TestEnvironment.h"

namespace {

// A chart of its own glyph in a view without page margins.
struct ChartView {
    HeadlessViewWindow window;
    PrintViewState view{&window};
    CChart2D chart{&view};
    ChartView(int width = 400, int height = 100) {
        BuiltinSettings().Reset();
        SetReportSettings(nullptr);
        view.SetRoot(&chart);
        view.SetMargin(0, 0, 0, 0);
        chart.SetSize(width, height);
        chart.SetMargins(50, 40, 30, 40, true);
    }
    void Spans(std::initializer_list<float> lengths) {
        for (float l : lengths) chart.AddSpan(l);
    }
};

// A chart drawn at a fixed x scale, as span charts are when printed, so
// that it may be wider than its glyph.
class FixedScaleChart : public CChart2D {
public:
    FixedScaleChart(PrintViewState* view, float xScale) : CChart2D(view), fixed_(xScale) {}
    float GetXScale(CClipDC*, bool) override { return fixed_; }

private:
    float fixed_;
};

// A context without a device that keeps the lines it is given, in the
// coordinates it is given them.
class FileLines : public CClipDC {
public:
    FileLines() : CClipDC(nullptr, -1e9f, -1e9f, 1e9f, 1e9f) {}
    bool IsDeviceDC() const override { return false; }
    CFPoint MoveTo(float x, float y) override {
        const CFPoint old = GetCurrentPosition();
        currentX_ = x;
        currentY_ = y;
        return old;
    }
    bool LineTo(float x, float y) override {
        lines.push_back({currentX_, currentY_, x, y, GetLayer()});
        currentX_ = x;
        currentY_ = y;
        return true;
    }
    bool Polygon(const CFPoint*, int) override {
        ++polygons;
        return true;
    }
    struct Line {
        float x1, y1, x2, y2;
        std::string layer;
    };
    std::vector<Line> lines;
    int polygons = 0;
};

// The lines drawn with a pen of that style and colour.
std::vector<RecordingTarget::Call> LinesWith(const RecordingTarget& t, const DrawPen* pen) {
    std::vector<RecordingTarget::Call> out;
    for (const auto& c : t.CallsOf("LineTo"))
        if (c.pen.colour == pen->colour && c.pen.style == pen->style) out.push_back(c);
    return out;
}

}  // namespace

TEST(Chart, SpansGiveSupportPositionsAndNumberedLabels) {
    ChartView v;
    v.Spans({5000, 6000, 4000});
    EXPECT_EQ(v.chart.GetSupportX(), (std::vector<float>{5000, 11000, 15000}));
    EXPECT_EQ(v.chart.GetSupportLabel(0), "0");
    EXPECT_EQ(v.chart.GetSupportLabel(2), "2");
    EXPECT_EQ(v.chart.GetSupportLabel(3), "3");  // the support after the last span
    EXPECT_EQ(v.chart.GetSupportLabel(4), "");
    EXPECT_EQ(v.chart.GetSupportLabel(-1), "");

    v.chart.SetSupportLabel(1, "  B ");
    v.chart.SetSupportLabel(2, "   ");  // a blank text keeps the number
    EXPECT_EQ(v.chart.GetSupportLabel(1), "B");
    EXPECT_EQ(v.chart.GetSupportLabel(2), "2");

    EXPECT_EQ(v.chart.SetSpanLength(1, 7000), 1);
    EXPECT_EQ(v.chart.GetSupportX(), (std::vector<float>{5000, 12000, 16000}));
    EXPECT_FLOAT_EQ(v.chart.GetTotalLength(), 16000);
    EXPECT_FLOAT_EQ(v.chart.SpanStartX(2, false), 12000);
    EXPECT_FLOAT_EQ(v.chart.SpanStartX(3, false), 3.4028235e38f);
    EXPECT_FLOAT_EQ(v.chart.SpanEndX(-1, false), 0);
    EXPECT_FLOAT_EQ(v.chart.LongestSpan(), 7000);
}

TEST(Chart, ASingleSpanChartTakesNoFurtherSpans) {
    ChartView v;
    v.Spans({5000, 6000});
    v.chart.SetSingleSpan(2500);
    EXPECT_EQ(v.chart.GetSpanCount(), 1);
    EXPECT_FLOAT_EQ(v.chart.GetTotalLength(), 2500);
    v.chart.AddSpan(1000);
    EXPECT_EQ(v.chart.GetSpanCount(), 1);
    EXPECT_EQ(v.chart.SetSpanLength(1, 300), 0);
}

TEST(Chart, LocateXFindsTheSpanAndTheDistances) {
    ChartView v;
    v.Spans({5000, 6000, 4000});
    struct Case {
        float x;
        int span;
        float fromStart, toEnd;
    } cases[] = {
        {0, 0, 0, 5000},
        {4999, 0, 4999, 1},
        {5000, 1, 0, 6000},
        {15000, 2, 4000, 0},  // the chart's end: the last span, nothing to its end
        {15001, -1, -1, -99},
        {-1, -1, -1, -99},
    };
    for (const Case& c : cases) {
        int span = 77;
        float from = 77, to = -99;
        v.chart.LocateX(c.x, &span, &from, &to);
        EXPECT_EQ(span, c.span) << c.x;
        EXPECT_FLOAT_EQ(from, c.fromStart) << c.x;
        EXPECT_FLOAT_EQ(to, c.toEnd) << c.x;
    }
}

TEST(Chart, CurvesKeepTheirFirstRegistrationAndCollectGroups) {
    ChartView v;
    const DrawPen* red = CGDIProvider::GetRedPen();
    const DrawPen* blue = CGDIProvider::GetBluePen();
    v.chart.AddLine(0, 0, 1, 1, red, 5, "first", 1, 2.7f, 3);
    v.chart.AddLine(1, 1, 2, 2, blue, 5, "second", 9, 9, 4);
    v.chart.AddLine(2, 2, 3, 3, blue, 5, "third", 9, 9, 3);
    v.chart.AddSecondaryLine(0, 0, 1, 1, blue, 7, "secondary");
    int style = 0;
    float size = 0;
    EXPECT_EQ(v.chart.GetCurvePen(5, &style, &size), red);
    EXPECT_EQ(style, 1);
    EXPECT_FLOAT_EQ(size, 2);  // the fraction is dropped
    EXPECT_EQ(*v.chart.GetCurveLegend(5), "first");
    EXPECT_EQ(v.chart.GetCurveGroup(5), -1);  // groups 3 and 4
    EXPECT_EQ(v.chart.GetCurveIds(false), (std::vector<int>{5, 1000007}));
    EXPECT_EQ(v.chart.GetCurveIds(true), (std::vector<int>{1000007}));
    EXPECT_EQ(v.chart.GetCurvePen(8, &style, &size), nullptr);
    EXPECT_EQ(style, 0);
    EXPECT_EQ(v.chart.GetSegmentCount(), 4);

    std::vector<std::string> texts;
    EXPECT_EQ(v.chart.GetLegendTexts(&texts, true, true), 2);
    EXPECT_EQ(texts, (std::vector<std::string>{"first     : ", "secondary : "}));
}

TEST(Chart, WhichSegmentsAreShown) {
    ChartView v;
    struct Case {
        ChartSegment s;
        std::vector<int> shown;
        bool expected;
    } cases[] = {
        {{1, 1, 1, 1, 1, 0}, {}, false},  // both ends the same point
        {{0, 0, 1, 1, 1, 0}, {}, true},
        {{0, 0, 1, 1, 1, 2}, {}, true},   // no group filter
        {{0, 0, 1, 1, 1, 2}, {3}, false},
        {{0, 0, 1, 1, 1, 3}, {3}, true},
        {{0, 0, 1, 1, 1, 0}, {3}, true},  // group 0 is always shown
    };
    for (const Case& c : cases) {
        v.chart.SetShownGroups(c.shown);
        EXPECT_EQ(v.chart.IsCurveShown(c.s), c.expected) << c.s.group;
    }
}

TEST(Chart, ReadoutPointsStayInAscendingX) {
    ChartView v;
    for (float x : {0.0f, 10.0f, 5.0f, -1.0f}) {
        ChartReadoutPoint p;
        p.x = x;
        p.AddValue(x * 2, 3, x == 5.0f);
        v.chart.AddReadoutPoint(p);
    }
    std::vector<float> xs;
    for (const ChartReadoutPoint& p : v.chart.GetReadoutPoints()) xs.push_back(p.x);
    EXPECT_EQ(xs, (std::vector<float>{0, 5, 10, -1}));  // a point before the first goes to the end
    const ChartReadoutPoint& five = v.chart.GetReadoutPoints()[1];
    EXPECT_EQ(five.GetCurveId(0), 1000003);
    EXPECT_TRUE(five.IsSecondary(0));
}

// Where each added point lands, and what the read-out finds in the
// result: a point goes before the first pair it lies strictly between,
// else at the end; the nearest point is the first of equally near ones.
TEST(Chart, ReadoutPointsLandAndAreFoundAsAdded) {
    struct Query {
        float x;
        bool found;
        int index;  // of the point found (points are told apart by their value)
    };
    struct Case {
        const char* name;
        std::vector<float> added;
        std::vector<float> order;
        std::vector<Query> nearest;
    };
    const float nan = std::nanf("");
    const std::vector<Case> cases = {
        {"an empty curve", {}, {}, {{0, false, 0}}},
        {"one point", {3}, {3}, {{3, false, 0}}},
        {"in x order", {0, 1, 2, 3}, {0, 1, 2, 3}, {{-5, true, 0}, {1.4f, true, 1}, {1.6f, true, 2}, {9, true, 3}}},
        {"a tie between two points", {0, 2}, {0, 2}, {{1, true, 0}}},
        {"between two points", {0, 10, 5, 7, 6}, {0, 5, 6, 7, 10}, {{6.4f, true, 4}, {10, true, 1}}},
        {"the same x again", {0, 5, 5, 10}, {0, 5, 5, 10}, {{5, true, 1}, {4.9f, true, 1}}},
        {"an x held inside", {0, 5, 10, 5}, {0, 5, 10, 5}, {{5, true, 1}}},
        {"before the first", {0, 10, -1, 5}, {0, 5, 10, -1}, {{-0.4f, true, 0}, {-0.6f, true, 2}}},
        {"after the order is broken", {0, 10, -1, 12, 11, 5}, {0, 5, 10, -1, 11, 12},
         {{11, true, 4}, {4, true, 5}, {-3, true, 2}}},
        {"into a later run, then an earlier one", {0, 10, -1, 12, 5, 11}, {0, 5, 10, -1, 11, 12},
         {{11.4f, true, 5}, {4.4f, true, 4}}},
        {"runs of spans from the same start", {0, 4, 8, 0, 4, 8, 2, 6, 8, 3}, {0, 2, 3, 4, 6, 8, 0, 4, 8, 8},
         {{2.4f, true, 6}, {7, true, 7}}},
        {"not a number", {0, nan, 5, 10, 7}, {0, nan, 5, 7, 10}, {{6, true, 2}}},
        {"the ends again", {0, 10, 10, 0}, {0, 10, 10, 0}, {{0, true, 0}, {10, true, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartView v;
        for (size_t i = 0; i < c.added.size(); ++i) {
            ChartReadoutPoint p;
            p.x = c.added[i];
            p.AddValue(static_cast<float>(i), 1, false);
            v.chart.AddReadoutPoint(p);
        }
        const auto& points = v.chart.GetReadoutPoints();
        ASSERT_EQ(points.size(), c.order.size());
        for (size_t i = 0; i < points.size(); ++i) {
            if (std::isnan(c.order[i])) EXPECT_TRUE(std::isnan(points[i].x)) << i;
            else EXPECT_EQ(points[i].x, c.order[i]) << i;
        }
        for (const Query& q : c.nearest) {
            ChartReadoutPoint out;
            ASSERT_EQ(v.chart.FindNearestReadoutPoint(q.x, 0, &out), q.found) << q.x;
            if (q.found) EXPECT_EQ(out.GetValue(0), static_cast<float>(q.index)) << q.x;
        }
        // The chart cleared takes a new curve from the start.
        v.chart.ClearData();
        for (float x : {0.0f, 10.0f, 5.0f}) {
            ChartReadoutPoint p;
            p.x = x;
            v.chart.AddReadoutPoint(p);
        }
        std::vector<float> xs;
        for (const ChartReadoutPoint& p : v.chart.GetReadoutPoints()) xs.push_back(p.x);
        EXPECT_EQ(xs, (std::vector<float>{0, 5, 10}));
    }
}

TEST(Chart, APrimaryRangeOfNothingTakesTheSecondaryAxis) {
    ChartView v;
    v.chart.SetYRange(0, 0);
    v.chart.SetSecondaryYRange(-20, 50);
    EXPECT_FALSE(v.chart.PromoteSecondaryAxis(false));  // no secondary unit yet
    v.chart.SetSecondaryUnit(12);
    EXPECT_TRUE(v.chart.PromoteSecondaryAxis(false));
    EXPECT_FLOAT_EQ(v.chart.GetYMin(), -20);
    EXPECT_FLOAT_EQ(v.chart.GetYMax(), 50);
    EXPECT_EQ(v.chart.GetYUnit(), 12);
    EXPECT_EQ(v.chart.GetSecondaryUnit(), -1);
    EXPECT_FALSE(v.chart.HasSecondaryAxis());
}

TEST(Chart, ScalesAndMapping) {
    ChartView v(400, 100);
    v.Spans({6000, 8000, 6000});
    v.chart.SetYRange(-10, 40);
    EXPECT_FLOAT_EQ(v.chart.GetXScale(nullptr, true), 0.02f);
    EXPECT_FLOAT_EQ(v.chart.GetYScale(nullptr, true), 2.0f);
    // y up: 40 at the top of the plot, -10 at its bottom.
    const DevicePoint top = v.chart.ChartToDevice(0, 40, 0.02f, 2.0f);
    const DevicePoint bottom = v.chart.ChartToDevice(20000, -10, 0.02f, 2.0f);
    EXPECT_EQ(top.x, 50);
    EXPECT_EQ(top.y, 40);
    EXPECT_EQ(bottom.x, 450);
    EXPECT_EQ(bottom.y, 140);
    const CFPoint back = v.chart.DeviceToChart(250, 90);
    EXPECT_FLOAT_EQ(back.x, 10000);
    EXPECT_FLOAT_EQ(back.y, 15);

    v.chart.SetYRange(3, 3);
    EXPECT_FLOAT_EQ(v.chart.GetYScale(nullptr, true), 0);
    CChart2D alone(nullptr);
    EXPECT_FLOAT_EQ(alone.GetXScale(nullptr, true), 1);
    DeviceSize s;
    alone.GetSize(s, nullptr);
    EXPECT_EQ(s.cx, 100);
    EXPECT_EQ(s.cy, 100);
}

TEST(ChartAxes, TickRule) {
    struct Case {
        float yMin, yMax;
        float step;
        std::vector<float> lines;
        float axis;
    } cases[] = {
        {-12, 30, 10, {10, 20, 30, -10}, 0},
        {5, 25, 5, {10, 15, 20, 25}, 5},
        {-30, -6, 6, {-12, -18, -24, -30}, -6},
        {-100, 100, 50, {50, 100, -50, -100}, 0},
    };
    for (const Case& c : cases) {
        float step = 0;
        CChart2D::ChooseTickCount(c.yMax - c.yMin, 4, -1, &step);
        EXPECT_FLOAT_EQ(step, c.step) << c.yMin << ".." << c.yMax;
        EXPECT_EQ(CChart2D::HorizontalGridValues(c.yMin, c.yMax, step), c.lines) << c.yMin << ".." << c.yMax;
        EXPECT_FLOAT_EQ(CChart2D::AxisValue(c.yMin, c.yMax), c.axis);
    }
    // A step that leaves too many whole steps is traded for fewer intervals.
    float step = 0;
    EXPECT_EQ(CChart2D::ChooseTickCount(79, 4, -1, &step), 3);  // 10 would give 7 steps, 20 gives 3
    EXPECT_FLOAT_EQ(step, 20);
}

TEST(ChartAxes, TheSecondaryAxisFallsOnThePrimaryGrid) {
    ChartView v;
    v.chart.SetYRange(-50, 100);
    v.chart.SetSecondaryYRange(0, 8);
    EXPECT_TRUE(v.chart.AlignSecondaryRange(50));
    EXPECT_FLOAT_EQ(v.chart.GetSecondaryYMin(), -4);
    EXPECT_FLOAT_EQ(v.chart.GetSecondaryYMax(), 8);
    EXPECT_TRUE(v.chart.IsSecondaryAligned());
    EXPECT_FLOAT_EQ(v.chart.SecondaryToPrimaryValue(4), 50);

    // No whole step on either side to bind to: the primary range grows by
    // its own length and the grid starts again.
    ChartView w;
    w.chart.SetYRange(-20, 100);
    w.chart.SetSecondaryYRange(-8, 8);
    EXPECT_FALSE(w.chart.AlignSecondaryRange(50));
    EXPECT_FLOAT_EQ(w.chart.GetYMin(), -140);
    EXPECT_FLOAT_EQ(w.chart.GetYMax(), 100);
    EXPECT_FALSE(w.chart.IsSecondaryAligned());
}

TEST(ChartAxes, SupportLabelBubbleText) {
    const std::pair<std::string, std::string> cases[] = {
        {"AB", "AB"}, {"ABCD", "ABCD"}, {"ABCDE", "ABC.."}, {"\xC3\x84\xC3\x96\xC3\x9C\xC3\x9FX", "\xC3\x84\xC3\x96\xC3\x9C.."}, {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CChart2D::ShortSupportLabel(in), out) << in;
}

TEST(ChartDraw, SupportLinesLabelsAndGridOnTheScreen) {
    ChartView v(400, 100);
    v.Spans({6000, 8000, 6000});
    v.chart.SetSupportLabel(0, "A");
    v.chart.SetSupportLabel(1, "ABCDEF");
    v.chart.SetYRange(-12, 30);
    v.chart.Arrange(nullptr);
    RecordingTarget screen(RecordingTarget::Screen(800, 600));
    CClipDC dc(&screen, 0, 0, 800, 600);
    v.chart.Draw(&dc, nullptr);

    std::vector<int> supportXs;
    for (const auto& c : LinesWith(screen, CGDIProvider::GetPen(8)))
        if (c.args[0] == c.args[2]) supportXs.push_back(c.args[0]);
    EXPECT_EQ(supportXs, (std::vector<int>{50, 170, 330, 450}));
    // Bubbles above and below each support, texts cut to fit.
    const std::vector<std::string> texts = screen.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "A"), 2);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "ABC.."), 2);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "3"), 2);
    EXPECT_EQ(screen.CallsOf("Ellipse").size(), 8u);

    // Horizontal grid at 10, 20, 30 and -10 (y scale 100/42), dotted.
    std::vector<int> gridYs;
    for (const auto& c : LinesWith(screen, CGDIProvider::GetPen(10)))
        if (c.args[1] == c.args[3] && c.args[0] == 50) gridYs.push_back(c.args[1]);
    const float ys = 100.0f / 42.0f;
    auto yOf = [&](float value) { return 40 + static_cast<int>(std::lround((-12 + 30 - value - -12) * ys)); };
    EXPECT_EQ(gridYs, (std::vector<int>{yOf(10), yOf(20), yOf(30), yOf(-10)}));
}

// The units of the axes: the y unit above the topmost y value label,
// ending where the labels end or, where the support circle over the y axis
// stands there, five units left of the circle, and the x unit a blank beside the last x value
// label; plain numbers and formats have no title, nor has an axis whose
// titles are switched off. A new layout or device forgets the places.
TEST(ChartDraw, TheAxisUnitsStandBesideTheirValueLabels) {
    constexpr int kMm = 694, kKnm = 738, kFormat = 652;
    struct Case {
        int xUnit, yUnit;
        bool yTitles, xTitle;
        bool wantX, wantY;
    };
    const Case cases[] = {
        {kMm, kKnm, true, true, true, true},
        {kMm, kKnm, false, true, true, false},
        {kMm, kKnm, true, false, false, true},
        {kFormat, kFormat, true, true, false, false},
        {-1, 734, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xUnit << " " << c.yUnit << " " << c.yTitles << c.xTitle);
        ChartView v(400, 100);
        v.Spans({6000, 8000, 6000});
        v.chart.SetYRange(-12, 30);
        v.chart.SetUnits(c.xUnit, c.yUnit);
        v.chart.ShowXTitle(true);
        v.chart.ShowYTitle(true);
        v.chart.SetOption(kOptYTitles, c.yTitles);
        v.chart.SetOption(kOptXTitle, c.xTitle);
        v.chart.Arrange(nullptr);
        RecordingTarget screen(RecordingTarget::Screen(800, 600));
        CClipDC dc(&screen, 0, 0, 800, 600);
        v.chart.Draw(&dc, nullptr);
        const auto texts = screen.CallsOf("DrawText");
        auto find = [&](const std::string& t) {
            return std::find_if(texts.begin(), texts.end(), [&](const auto& call) { return call.text == t; });
        };
        // The y value labels end 5 units left of the plot (left margin 50).
        int topLabel = 1 << 30;
        for (const auto& call : texts)
            if (call.args[2] == 45 && call.text != "kNm") topLabel = std::min(topLabel, call.args[1]);
        const auto y = find("kNm");
        EXPECT_EQ(y != texts.end(), c.wantY);
        if (y != texts.end() && c.wantY) {
            // The circle of the first support above the plot: the unit
            // keeps clear of it.
            int right = 45;
            for (const auto& e : screen.CallsOf("Ellipse"))
                if (e.args[0] < 45 && e.args[2] > y->args[0] && e.args[1] < y->args[3] && e.args[3] > y->args[1])
                    right = std::min(right, e.args[0] - 5);
            EXPECT_EQ(y->args[2], right);
            EXPECT_EQ(y->args[3], topLabel);
            for (const auto& e : screen.CallsOf("Ellipse"))
                EXPECT_FALSE(e.args[0] < y->args[2] && e.args[2] > y->args[0] && e.args[1] < y->args[3] &&
                             e.args[3] > y->args[1])
                    << "the unit under a support circle";
        }
        const auto x = find("mm");
        EXPECT_EQ(x != texts.end(), c.wantX);
        if (x != texts.end() && c.wantX) {
            // The last x value label is that of the last support, 20000
            // mm; the unit a blank to its right.
            const auto last = find("20000");
            ASSERT_NE(last, texts.end());
            EXPECT_EQ(x->args[0], last->args[2] + RecordingMeasure::CharWidth(x->font));
            EXPECT_EQ(x->args[1], last->args[1]);
        }
        if (c.wantX || c.wantY) {
            EXPECT_GE(std::max(v.chart.GetXTitleAnchor().x, v.chart.GetYTitleAnchor().x), 0.0f);
            v.chart.OnBeginPrinting(&dc);
            EXPECT_EQ(v.chart.GetXTitleAnchor().x, -1.0f);
            EXPECT_EQ(v.chart.GetYTitleAnchor().y, -1.0f);
        }
    }
}

TEST(ChartDraw, NarrowSpansGetFewerGridDivisions) {
    struct Case {
        int width;
        int innerLines;
    } cases[] = {
        {30, 0},    // 3000 mm at 0.01 units a millimetre: one division
        {60, 2},    // 60 units: three divisions of 20
        {400, 4},   // five divisions
    };
    for (const Case& c : cases) {
        ChartView v(c.width, 100);
        v.Spans({3000});
        v.chart.SetYRange(0, 10);
        v.chart.Arrange(nullptr);
        RecordingTarget screen(RecordingTarget::Screen(800, 600));
        CClipDC dc(&screen, 0, 0, 800, 600);
        v.chart.Draw(&dc, nullptr);
        int vertical = 0;
        for (const auto& l : LinesWith(screen, CGDIProvider::GetPen(10)))
            if (l.args[0] == l.args[2]) ++vertical;
        EXPECT_EQ(vertical, c.innerLines) << c.width;
    }
}

TEST(ChartDraw, DashedScreenPensAreLeftOutOfThePrint) {
    ChartView v(400, 100);
    v.Spans({5000});
    v.chart.SetYRange(0, 10);
    v.chart.AddLine(0, 2, 5000, 8, CGDIProvider::GetDashedBluePen(), 1);
    v.chart.AddLine(0, 3, 5000, 3, CGDIProvider::GetRedPen(), 2);
    v.chart.Arrange(nullptr);
    for (bool printing : {false, true}) {
        RecordingTarget target(RecordingTarget::Screen(800, 600), printing);
        CClipDC dc(&target, 0, 0, 800, 600);
        v.chart.Draw(&dc, nullptr);
        EXPECT_EQ(LinesWith(target, CGDIProvider::GetDashedBluePen()).size(), printing ? 0u : 1u);
        EXPECT_EQ(LinesWith(target, CGDIProvider::GetRedPen()).size(), 1u);
    }
}

TEST(ChartDraw, MarkerLabelsThatWouldCoverAnotherAreLeftOut) {
    // Three markers of close values at one place (a curved stretch's
    // pieces all mark their span's middle) and one further along: every
    // marker is drawn, a label only where it covers no label drawn before.
    ChartView v(400, 100);
    v.Spans({6000, 6000});
    v.chart.SetYRange(0, 30);
    for (float y : {22.61f, 22.63f, 22.65f}) v.chart.AddDot(new RoundDot(3000, y, 3, 2));
    v.chart.AddDot(new RoundDot(9000, 22.64f, 3, 2));
    v.chart.AddDot(new RoundDot(3000, 5.0f, 3, 2));
    // Plain numbers on the y axis, so that each label shows its own value.
    v.chart.SetUnits(-1, -1);
    v.chart.Arrange(nullptr);
    RecordingTarget screen(RecordingTarget::Screen(800, 600));
    CClipDC dc(&screen, 0, 0, 800, 600);
    v.chart.Draw(&dc, nullptr);
    const std::vector<std::string> texts = screen.Texts();
    auto count = [&](const RoundDot& d) { return std::count(texts.begin(), texts.end(), d.LabelText(v.chart.GetYUnit())); };
    EXPECT_EQ(count(RoundDot(0, 22.61f, 3, 2)), 1);
    EXPECT_EQ(count(RoundDot(0, 22.63f, 3, 2)), 0);
    EXPECT_EQ(count(RoundDot(0, 22.65f, 3, 2)), 0);
    EXPECT_EQ(count(RoundDot(0, 22.64f, 3, 2)), 1);  // far enough along
    EXPECT_EQ(count(RoundDot(0, 5.0f, 3, 2)), 1);    // far enough below
    EXPECT_GE(screen.CallsOf("Ellipse").size(), 5u);
}

// The two faces of a support fall on one x of a moment diagram: the end
// of the span on the left labelled to the left of its marker, the start
// of the span on the right to the right, both below their markers, the
// two markers a few units apart and near the foot of the plot (hogging
// moments over a support). Each value is read: both labels are drawn,
// neither over the other nor over a marker.
TEST(ChartDraw, BothValuesAtTheFacesOfASupportAreLabelled) {
    struct Case {
        float left, right;  // the values at the end and at the start of the spans
        float low, high;    // the plot's y range
    };
    const Case cases[] = {
        {-123.89f, -113.64f, -150.0f, 100.0f},  // the left face's value the lower
        {-113.64f, -123.89f, -150.0f, 100.0f},  // the right face's
        {-123.89f, -123.0f, -130.0f, 100.0f},   // close together at the plot's foot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        ChartView v(400, 100);
        v.Spans({8000, 8000});
        v.chart.SetYRange(c.low, c.high);
        v.chart.SetUnits(-1, -1);
        v.chart.AddDot(new RoundDot(8000, c.left, 1, 1, 0, 0, 1, std::string(), 1, 0));
        v.chart.AddDot(new RoundDot(8000, c.right, 1, 0, 0, 0, 1, std::string(), 1, 0));
        v.chart.Arrange(nullptr);
        RecordingTarget screen(RecordingTarget::Screen(800, 600));
        CClipDC dc(&screen, 0, 0, 800, 600);
        v.chart.Draw(&dc, nullptr);
        const std::string texts[2] = {RoundDot(0, c.left, 1, 1).LabelText(v.chart.GetYUnit()),
                                      RoundDot(0, c.right, 1, 0).LabelText(v.chart.GetYUnit())};
        std::vector<RecordedCallArgs> rects;
        for (const std::string& t : texts) {
            int drawn = 0;
            for (const auto& call : screen.CallsOf("DrawText"))
                if (call.text == t) {
                    ++drawn;
                    rects.push_back(call.args);
                }
            EXPECT_EQ(drawn, 1) << t;
        }
        ASSERT_EQ(rects.size(), 2u);
        auto overlap = [](const RecordedCallArgs& a, int l, int t, int r, int b) {
            return a[0] < r && l < a[2] && a[1] < b && t < a[3];
        };
        EXPECT_FALSE(overlap(rects[0], rects[1][0], rects[1][1], rects[1][2], rects[1][3]));
        // Neither covers a marker by more than the pixel it may touch.
        for (const auto& e : screen.CallsOf("Ellipse"))
            for (const RecordedCallArgs& r : rects)
                EXPECT_FALSE(overlap(r, e.args[0] + 1, e.args[1] + 1, e.args[2] - 1, e.args[3] - 1));
    }
}

TEST(ChartDraw, AChartToScaleStandsInTheMiddleOfTheClientArea) {
    // 6000 mm over 400 units and 0..1000 over 100: to scale both take the
    // x scale 1/15, so the chart needs 400 + 80 by 1000/15 + 80 of the
    // window's 800 by 600.
    ChartView v(400, 100);
    v.Spans({6000});
    v.chart.SetYRange(0, 1000);
    v.chart.SetIndependentScales(false);
    v.chart.Arrange(nullptr);
    const DeviceSize need = v.chart.GetDeviceExtent();
    EXPECT_EQ(need.cx, 480);
    EXPECT_EQ(need.cy, 146);
    RecordingTarget screen(RecordingTarget::Screen(800, 600));
    CClipDC dc(&screen, 0, 0, 800, 600);
    v.chart.Draw(&dc, nullptr);
    EXPECT_EQ(v.chart.GetMargin(0), 50 + 160);
    EXPECT_EQ(v.chart.GetMargin(2), 30 + 160);
    EXPECT_EQ(v.chart.GetMargin(1), 40 + 227);
    EXPECT_EQ(v.chart.GetMargin(3), 40 + 227);
    // The support at x = 0 is drawn where the centred plot starts.
    bool supportAtStart = false;
    for (const auto& c : LinesWith(screen, CGDIProvider::GetPen(8)))
        if (c.args[0] == c.args[2] && c.args[0] == 210) supportAtStart = true;
    EXPECT_TRUE(supportAtStart);
    // Drawn again it stays where it is; scaled independently it takes its
    // own margins back and is not centred.
    v.chart.Draw(&dc, nullptr);
    EXPECT_EQ(v.chart.GetMargin(0), 210);
    v.chart.SetIndependentScales(true);
    EXPECT_EQ(v.chart.GetMargin(0), 50);
    v.chart.Arrange(nullptr);
    v.chart.Draw(&dc, nullptr);
    EXPECT_EQ(v.chart.GetMargin(0), 50);
    EXPECT_EQ(v.chart.GetMargin(1), 40);
    // A window too small for the chart leaves its margins as they are.
    v.window.width = 300;
    v.window.height = 100;
    v.chart.SetIndependentScales(false);
    v.chart.Arrange(nullptr);
    v.chart.Draw(&dc, nullptr);
    EXPECT_EQ(v.chart.GetMargin(0), 50);
    EXPECT_EQ(v.chart.GetMargin(1), 40);
}

// A curve on the secondary axis stays inside the plot when the chart is
// drawn to scale: 6000 mm over 400 units and 0..1000 over 100 take the x
// scale 1/15, a plot 1000 / 15 = 66.7 high in the glyph's 100. The top of
// the secondary range (10) is drawn where the top of the primary one
// (1000) is, and its middle (5) at the primary's middle, not at the
// glyph's full height beyond the plot's top.
TEST(ChartDraw, ASecondaryCurveStaysInThePlotDrawnToScale) {
    for (bool independent : {false, true}) {
        SCOPED_TRACE(independent);
        ChartView v(400, 100);
        v.Spans({6000});
        v.chart.SetYRange(0, 1000);
        v.chart.SetSecondaryYRange(0, 10);
        v.chart.SetIndependentScales(independent);
        v.chart.AddLine(0, 1000, 6000, 1000, CGDIProvider::GetRedPen(), 1);
        v.chart.AddLine(0, 500, 6000, 500, CGDIProvider::GetBluePen(), 2);
        v.chart.AddSecondaryLine(0, 10, 3000, 10, CGDIProvider::GetMagentaPen(), 3);
        v.chart.AddSecondaryLine(3000, 5, 6000, 5, CGDIProvider::GetLimeGreenPen(), 4);
        v.chart.Arrange(nullptr);
        RecordingTarget screen(RecordingTarget::Screen(800, 600));
        CClipDC dc(&screen, 0, 0, 800, 600);
        v.chart.Draw(&dc, nullptr);
        auto yOf = [&](const DrawPen* pen) {
            const std::vector<RecordingTarget::Call> lines = LinesWith(screen, pen);
            return lines.empty() ? -1.0f : static_cast<float>(lines.front().args[3]);
        };
        const float top = yOf(CGDIProvider::GetRedPen()), middle = yOf(CGDIProvider::GetBluePen());
        ASSERT_GE(top, 0.0f);
        ASSERT_GE(middle, 0.0f);
        EXPECT_NEAR(yOf(CGDIProvider::GetMagentaPen()), top, 1.0f);
        EXPECT_NEAR(yOf(CGDIProvider::GetLimeGreenPen()), middle, 1.0f);
        // The plot's height: 1000 / 15 drawn to scale, the glyph's 100 else.
        EXPECT_NEAR(std::fabs(middle - top) * 2.0f, independent ? 100.0f : 1000.0f / 15.0f, 2.0f);
    }
}

TEST(ChartDraw, TheViewScrollsTheCursorIntoSight) {
    // A chart 2000 wide (10 units a metre) in a window 400 wide.
    ChartView v(2000, 100);
    v.window.width = 400;
    v.Spans({100000, 100000});
    v.chart.SetYRange(0, 10);
    v.chart.Arrange(nullptr);
    v.view.SetScrollSizes(3000, 200);
    const float xs = v.chart.GetXScale(nullptr, false), ys = v.chart.GetYScale(nullptr, false);
    auto cursorAt = [&](float x) {
        ChartReadoutPoint p;
        p.x = x;
        v.chart.SetCurrentReadoutPoint(p);
        return v.chart.ChartToDevice(x, 0, xs, ys).x;
    };
    struct Case {
        float x;
        bool movedLeft;
        int startScroll;
        float keptAt;  // share of the window the cursor ends at; < 0: no scroll
    } cases[] = {
        {150000, false, 0, 0.2f},    // out to the right, stepping on: 20 % in
        {150000, true, 0, 0.8f},     // stepping back: 80 % in
        {10000, false, 0, -1.0f},    // in sight: the view stays
        {80000, true, 1200, 0.8f},   // out to the left
        {20000, true, 1200, 0.8f},   // ... near the start: not before it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        v.view.ScrollToPosition(c.startScroll, 0);
        const int px = cursorAt(c.x);
        v.chart.ScrollToCursor(c.movedLeft);
        if (c.keptAt < 0) {
            EXPECT_EQ(v.view.GetScrollX(), c.startScroll);
            continue;
        }
        EXPECT_EQ(v.view.GetScrollX(), std::max(0, px - static_cast<int>(400 * c.keptAt)));
    }
    // Zoomed in by the band, "Next point" and "Previous point" keep the
    // cursor in sight.
    v.view.ScrollToPosition(0, 0);
    v.view.ToggleZoomToSelection();
    v.view.OnLButtonDown({10, 10});
    v.view.OnMouseMove({210, 110}, true);
    v.view.OnLButtonUp({210, 110});
    ASSERT_TRUE(v.view.IsZoomMode(true));
    v.chart.Arrange(nullptr);
    for (float x : {10000.0f, 190000.0f}) {
        ChartReadoutPoint p;
        p.x = x;
        p.AddValue(1.0f, 1, false);
        v.chart.AddReadoutPoint(p);
    }
    auto inSight = [&] {
        const int px = v.chart.ChartToDevice(v.chart.GetCursor().x, 0, v.chart.GetXScale(nullptr, false),
                                             v.chart.GetYScale(nullptr, false)).x;
        return px >= v.view.GetScrollX() && px < v.view.GetScrollX() + 400;
    };
    v.chart.ShowNextPoint();
    EXPECT_FLOAT_EQ(v.chart.GetCursor().x, 10000.0f);
    EXPECT_TRUE(inSight());
    v.chart.ShowNextPoint();
    EXPECT_FLOAT_EQ(v.chart.GetCursor().x, 190000.0f);
    EXPECT_GT(v.view.GetScrollX(), 0);
    EXPECT_TRUE(inSight());
    v.chart.ShowPreviousPoint();
    EXPECT_FLOAT_EQ(v.chart.GetCursor().x, 10000.0f);
    EXPECT_TRUE(inSight());
}

TEST(ChartDraw, TheLegendIsNarrowedToItsBandOnlyWhenItMustBe) {
    for (bool wide : {false, true}) {
        ChartView v(200, 100);
        v.Spans({5000});
        v.chart.SetYRange(0, 10);
        v.chart.ShowLegend(true);
        const std::string text = wide ? "a long legend text of a curve" : "M";
        v.chart.AddLine(0, 1, 5000, 1, CGDIProvider::GetRedPen(), 1, text);
        v.chart.AddLine(0, 2, 5000, 2, CGDIProvider::GetBluePen(), 2, text);
        v.chart.AddLine(0, 3, 5000, 3, CGDIProvider::GetRedPen(), 3, text);
        v.chart.Arrange(nullptr);
        RecordingTarget screen(RecordingTarget::Screen(800, 600));
        CClipDC dc(&screen, 0, 0, 800, 600);
        v.chart.Draw(&dc, nullptr);
        const auto boxes = screen.CallsOf("Rectangle");
        ASSERT_EQ(boxes.size(), 3u);
        const LogFont font = screen.CallsOf("DrawText").back().font;
        const int textWidth = RecordingMeasure::CharWidth(font) * RecordingMeasure::CharacterCount(text);
        const int textHeight = RecordingMeasure::CharHeight(font);
        if (wide) {
            // The boxes and their gaps fill the band (the plot and the
            // right margin) exactly.
            EXPECT_NEAR(boxes.back().args[2] - boxes.front().args[0], 200 + 30 - 0.5 * textHeight, 2);
        } else {
            EXPECT_EQ(boxes.front().args[2] - boxes.front().args[0], textWidth + 2);
        }
        EXPECT_EQ(v.chart.GetLegendEntries().size(), 3u);
    }
}

// Every legend entry has a box to see on white, solid, whatever its
// curve's pen: a dotted grey limit line, a pale grey average, a solid red
// curve and a dotted blue one.
TEST(ChartDraw, EveryLegendEntryHasASolidBoxThatShowsOnWhite) {
    struct Case {
        const char* name;
        DrawPen pen;
    };
    const Case cases[] = {
        {"dotted grey", {DrawPen::kDot, 0, MakeRgb(96, 96, 96)}},
        {"pale grey", *CGDIProvider::GetLightGrayPen()},
        {"red", *CGDIProvider::GetRedPen()},
        {"dotted blue", {DrawPen::kDot, 0, MakeRgb(0, 0, 255)}},
        {"orange", {DrawPen::kSolid, 0, MakeRgb(255, 165, 0)}},
    };
    ChartView v(400, 100);
    v.Spans({5000});
    v.chart.SetYRange(0, 10);
    v.chart.ShowLegend(true);
    // The chart holds its curves' pens by address.
    std::vector<DrawPen> pens;
    for (const Case& c : cases) pens.push_back(c.pen);
    for (size_t i = 0; i < pens.size(); ++i)
        v.chart.AddLine(0, static_cast<float>(i + 1), 5000, static_cast<float>(i + 1), &pens[i], static_cast<int>(i + 1),
                        cases[i].name);
    v.chart.Arrange(nullptr);
    RecordingTarget screen(RecordingTarget::Screen(800, 600));
    CClipDC dc(&screen, 0, 0, 800, 600);
    v.chart.Draw(&dc, nullptr);
    const auto boxes = screen.CallsOf("Rectangle");
    ASSERT_EQ(boxes.size(), std::size(cases));
    for (size_t i = 0; i < boxes.size(); ++i) {
        const DrawPen& pen = boxes[i].pen;
        EXPECT_EQ(pen.style, DrawPen::kSolid) << cases[i].name;
        const COLORREF c = pen.colour;
        const int fromWhite = std::max({255 - static_cast<int>(c & 0xFF), 255 - static_cast<int>((c >> 8) & 0xFF),
                                        255 - static_cast<int>((c >> 16) & 0xFF)});
        EXPECT_GE(fromWhite, 96) << cases[i].name;
        // A colour that shows keeps its curve's colour.
        if (cases[i].pen.colour != CGDIProvider::GetLightGrayPen()->colour)
            EXPECT_EQ(c, cases[i].pen.colour) << cases[i].name;
    }
}

TEST(ChartDraw, IntoADrawingFileInChartUnitsWithoutOutlineGridOrFills) {
    ChartView v(400, 100);
    v.Spans({6000, 8000, 6000});
    v.chart.SetYRange(-500, 500);
    v.chart.AddLine(0, 0, 20000, 0, CGDIProvider::GetRedPen(), CChart2D::kOutlineCurve);
    v.chart.AddLine(0, 100, 20000, 100, CGDIProvider::GetBluePen(), 4);
    v.chart.AddPolygon({{0, 0}, {100, 0}, {100, 100}}, nullptr, CGDIProvider::GetGrayBrush(), false,
                       CChart2D::kOutlineCurve);
    v.chart.Arrange(nullptr);
    FileLines file;
    v.chart.Draw(&file, nullptr);
    std::vector<float> supports;
    for (const auto& l : file.lines)
        if (l.x1 == l.x2 && l.layer == "Links") supports.push_back(l.x1);
    EXPECT_EQ(supports, (std::vector<float>{0, 6000, 14000, 20000}));
    for (const auto& l : file.lines) {
        EXPECT_FALSE(l.y1 == 0 && l.y2 == 0 && l.layer == "Outline") << "outline written";
        if (l.x1 == l.x2) {
            EXPECT_FLOAT_EQ(std::min(l.y1, l.y2), -500);  // a support spans the range; no grid divisions
            EXPECT_FLOAT_EQ(std::max(l.y1, l.y2), 500);
        }
    }
    EXPECT_EQ(std::count_if(file.lines.begin(), file.lines.end(),
                            [](const FileLines::Line& l) { return l.y1 == 100 && l.layer == "Outline"; }),
              1);
    EXPECT_EQ(file.polygons, 0);

    // With export lines they stand for the curves.
    v.chart.AddExportLine(0, 7, 20000, 7);
    FileLines again;
    v.chart.Draw(&again, nullptr);
    EXPECT_EQ(std::count_if(again.lines.begin(), again.lines.end(),
                            [](const FileLines::Line& l) { return l.layer == "Outline"; }),
              1);
    EXPECT_EQ(again.lines.back().y1, 7);
}

namespace {

// A chart of one span of 8000 mm at 0.1 units a millimetre: 800 units in
// a row of 400.
struct WideChart {
    HeadlessViewWindow window;
    PrintViewState view{&window};
    FixedScaleChart chart{&view, 0.1f};
    WideChart() {
        BuiltinSettings().Reset();
        SetReportSettings(nullptr);
        view.SetMargin(0, 0, 0, 0);
        view.SetRoot(&chart);
        chart.SetSize(400, 100);
        chart.SetMargins(50, 40, 30, 40, true);
        chart.AddSpan(8000);
        chart.SetYRange(0, 100);
    }
};

}  // namespace

TEST(ChartRows, AChartTwiceAsWideAsItsRowWraps) {
    WideChart w;
    CChart2D& chart = w.chart;
    RecordingTarget screen;
    CClipDC dc(&screen, 0, 0, 800, 600);
    const int pitch = 100 + 40 + 40;
    EXPECT_EQ(chart.RowPitch(), pitch);

    DevicePoint p;
    chart.WrapPoint(&p, &dc, 450, 90, true);  // exactly at the row end
    EXPECT_EQ(p.x, 450);
    EXPECT_EQ(p.y, 90);
    chart.WrapPoint(&p, &dc, 451, 90, true);
    EXPECT_EQ(p.x, 51);
    EXPECT_EQ(p.y, 90 + pitch);
    // Past the chart's end (850) in its right margin: kept in the last row
    // when asked, else moved on.
    chart.WrapPoint(&p, &dc, 860, 90, true);
    EXPECT_EQ(p.x, 460);
    EXPECT_EQ(p.y, 90 + pitch);
    chart.WrapPoint(&p, &dc, 860, 90, false);
    EXPECT_EQ(p.x, 60);
    EXPECT_EQ(p.y, 90 + 2 * pitch);

    std::vector<CChart2D::Piece> pieces;
    chart.WrapSegment(&dc, 250, 40, 650, 140, true, &pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].x1, 250);
    EXPECT_EQ(pieces[0].x2, 450);
    EXPECT_EQ(pieces[0].y2, 90);  // halfway down at the cut
    EXPECT_EQ(pieces[1].x1, 50);
    EXPECT_EQ(pieces[1].y1, 90 + pitch);
    EXPECT_EQ(pieces[1].x2, 250);
    EXPECT_EQ(pieces[1].y2, 140 + pitch);

    // Drawn from right to left the pieces keep the direction.
    chart.WrapSegment(&dc, 650, 140, 250, 40, true, &pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].x1, 450);
    EXPECT_EQ(pieces[0].x2, 250);

    DeviceSize size;
    chart.GetSize(size, &dc);
    EXPECT_EQ(size.cx, 400);
    EXPECT_EQ(size.cy, 100 + pitch);
}

TEST(ChartRows, AWrappedRectangleCutByARowEndBecomesTwoPolygons) {
    WideChart w;
    CChart2D& chart = w.chart;
    chart.SetOption(kOptGrid, 0);
    chart.ShowSupportLabels(false, false);
    chart.AddPolygon({{3000, 20}, {5000, 20}, {5000, 60}, {3000, 60}}, nullptr, CGDIProvider::GetGrayBrush(), false,
                     0, true);
    RecordingTarget screen;
    CClipDC dc(&screen, 0, 0, 800, 1000);
    chart.Draw(&dc, nullptr);
    const auto polygons = screen.CallsOf("Polygon");
    ASSERT_EQ(polygons.size(), 2u);
    for (const auto& poly : polygons) EXPECT_EQ(poly.args.size(), 8u);  // four corners each
    // The one on the first row ends at the row end, the other starts at the
    // left edge of the next row.
    auto xs = [](const RecordingTarget::Call& c) {
        std::vector<int> out;
        for (size_t i = 0; i < c.args.size(); i += 2) out.push_back(c.args[i]);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(xs(polygons[0]).front(), 350);
    EXPECT_EQ(xs(polygons[0]).back(), 450);
    EXPECT_EQ(xs(polygons[1]).front(), 50);
    EXPECT_EQ(xs(polygons[1]).back(), 150);
}

namespace {

// Grid references of a frame's supports, as the active frame gives them.
class GridReferences : public SupportReferenceSource {
public:
    std::vector<std::string> refs;
    std::string GetGridReference(int i) const override {
        return i >= 0 && i < static_cast<int>(refs.size()) ? refs[static_cast<size_t>(i)] : std::string();
    }
    int FindColumnIndex(const std::string&) const override { return -1; }
};

}  // namespace

TEST(SpansChart, SupportLabelsAreTheGridReferencesWhereGiven) {
    GridReferences refs;
    refs.refs = {"0", "A", "  ", "C"};
    UnitConverter::SetSupportReferenceSource(&refs);
    HeadlessViewWindow window;
    PrintViewState view(&window);
    CSpansChart2D chart(&view);
    for (float l : {0.0f, 6000.0f, 8000.0f, 6000.0f, 0.0f}) chart.AddSpan(l);
    UnitConverter::SetSupportReferenceSource(nullptr);
    EXPECT_EQ(chart.GetSupportLabel(1), "A");
    EXPECT_EQ(chart.GetSupportLabel(2), "2");  // a blank reference keeps the number
    EXPECT_EQ(chart.GetSupportLabel(3), "C");
    EXPECT_EQ(chart.GetSupportLabel(4), "4");
    EXPECT_EQ(chart.GetOption(kOptEndSupports), 0);
}

TEST(SpansChart, PrintedChartsTakeWholePageWidthsBySpansPerRow) {
    struct Case {
        int spans, perRow, pages;
    } cases[] = {{9, 8, 1}, {10, 8, 1}, {11, 8, 2}, {3, 8, 1}, {16, 8, 2}, {17, 8, 2}, {19, 8, 3}, {5, 1, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(CSpansChart2D::PageWidthsFor(c.spans, c.perRow), c.pages) << c.spans << " by " << c.perRow;

    // Eleven spans at the default of eight a row fill two printable widths.
    BuiltinSettings().Reset();
    SetReportSettings(nullptr);
    HeadlessViewWindow window;
    PrintViewState view(&window);
    view.SetMargin(0, 0, 0, 0);
    CSpansChart2D chart(&view);
    view.SetRoot(&chart);
    chart.SetSize(400, 100);
    chart.SetMargins(50, 40, 30, 40, true);
    chart.AddSpan(0);
    for (int i = 0; i < 11; ++i) chart.AddSpan(5000);
    chart.AddSpan(0);
    view.SetPrinting(true);
    RecordingTarget page(RecordingTarget::A4At600(), true);
    CClipDC dc(&page, 0, 0, static_cast<float>(page.GetDeviceCaps().horzRes),
               static_cast<float>(page.GetDeviceCaps().vertRes));
    DevicePoint p;
    chart.GetPosition(p, &dc, true);
    const float width = static_cast<float>(page.GetDeviceCaps().horzRes - chart.GetInset(0, &dc) - chart.GetInset(2, &dc));
    EXPECT_NEAR(chart.GetXScale(&dc, true) * chart.GetTotalLength(), 2 * width, 0.01 * width);
    view.SetPrinting(false);
    EXPECT_FLOAT_EQ(chart.GetXScale(&dc, true), 400.0f / 55000.0f);
}

TEST(SpansChart, ZoomRangesTakeHalfTheNeighbouringSpans) {
    HeadlessViewWindow window;
    PrintViewState view(&window);
    CSpansChart2D chart(&view);
    for (float l : {0.0f, 6000.0f, 8000.0f, 6000.0f, 0.0f}) chart.AddSpan(l);
    struct Case {
        int first, last;
        int firstAfter, lastAfter;
        float length;
    } cases[] = {
        {1, 1, 0, 1, 0 + 6000 + 4000},       // the placeholder left end comes with span 1
        {2, 2, 2, 2, 3000 + 8000 + 3000},
        {3, 3, 3, 4, 4000 + 6000 + 0},       // and the right placeholder with the last span
        {-1, -1, 0, 1, 10000},
        {4, 9, 3, 4, 4000 + 6000},
    };
    for (const Case& c : cases) {
        int first = c.first, last = c.last;
        EXPECT_FLOAT_EQ(chart.SumSpanLengths(first, last), c.length) << c.first << ".." << c.last;
        EXPECT_EQ(first, c.firstAfter) << c.first;
        EXPECT_EQ(last, c.lastAfter) << c.last;
    }
    // Nothing to show: the whole chart, or 10000 mm for an empty one, and
    // a line in the diagnostic log.
    const std::string folder = testenv::MakeTempFolder("ZoomRangesTakeHalfTheNeighbouringSpans");
    CMyUtil::SetDumpFileFolderForTesting(folder);
    CSpansChart2D empty(&view);
    for (int i = 0; i < 3; ++i) empty.AddSpan(0);
    int first = 1, last = 1;
    EXPECT_FLOAT_EQ(empty.SumSpanLengths(first, last), 10000);
    CMyUtil::SetDumpFileFolderForTesting("");
    std::string log;
    plat::ReadFileText(folder + "DumpFile", log);
    EXPECT_NE(log.find("Total Span Length for zoom <= 0"), std::string::npos);
}

namespace {

// A load whose symbols cover an x interval; it draws one line over it.
class IntervalLoad : public ChartLoadGraph {
public:
    IntervalLoad(int kind, int record, float from, float to) : kind_(kind), record_(record), from_(from), to_(to) {}
    int GetLoadKind() const override { return kind_; }
    int GetRecordNumber() const override { return record_; }
    bool Covers(const ChartLoadGraph& other, float) const override {
        const auto& o = static_cast<const IntervalLoad&>(other);
        return from_ < o.to_ && o.from_ < to_;
    }
    void Draw(CClipDC* dc, CChart2D& chart, float xs, float ys, int, bool selected) override {
        const DevicePoint a = chart.ChartToDevice(from_, 1, xs, ys), b = chart.ChartToDevice(to_, 1, xs, ys);
        dc->SelectPen(selected ? *CGDIProvider::GetRedPen() : *CGDIProvider::GetBluePen());
        dc->Line(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x), static_cast<float>(b.y));
    }

private:
    int kind_, record_;
    float from_, to_;
};

struct LoadsChartView {
    HeadlessViewWindow window;
    PrintViewState view{&window};
    CLoadsChart2D chart{&view};
    LoadsChartView() {
        BuiltinSettings().Reset();
        SetReportSettings(nullptr);
        view.SetRoot(&chart);
        view.SetMargin(0, 0, 0, 0);
        chart.SetSize(400, 100);
        for (float l : {0.0f, 6000.0f, 8000.0f, 6000.0f, 0.0f}) chart.AddSpan(l);
        chart.SetYRange(0, 10);
    }
    std::vector<int> Levels() const {
        std::vector<int> out;
        for (int i = 0; i < chart.GetLoadGraphCount(); ++i) out.push_back(chart.GetLoadGraph(i)->GetLevel());
        return out;
    }
};

}  // namespace

TEST(LoadsChart, OverlappingLoadsGoToFurtherLevels) {
    struct Case {
        std::vector<std::pair<float, float>> loads;
        std::vector<int> levels;
    } cases[] = {
        {{{0, 1000}, {2000, 3000}}, {0, 0}},
        {{{0, 1000}, {500, 3000}}, {0, 1}},  // the later one moves up
        // Three covering each other, and a fourth that covers only the
        // second: it stays at level 0 with the first.
        {{{0, 3000}, {1000, 5000}, {2000, 2500}, {4000, 6000}}, {0, 1, 2, 0}},
    };
    for (const Case& c : cases) {
        std::vector<ChartLoadGraph*> graphs;
        std::vector<std::unique_ptr<IntervalLoad>> owned;
        for (const auto& [a, b] : c.loads) {
            owned.push_back(std::make_unique<IntervalLoad>(0, 1, a, b));
            graphs.push_back(owned.back().get());
        }
        const int highest = CLoadsChart2D::AssignLevels(graphs, 1.0f);
        std::vector<int> levels;
        for (ChartLoadGraph* g : graphs) levels.push_back(g->GetLevel());
        EXPECT_EQ(levels, c.levels);
        EXPECT_EQ(highest, *std::max_element(c.levels.begin(), c.levels.end()));
    }
}

// Loads that all cover each other take a level each up to the top level
// (50); the rest share it, drawn on top of each other. With 52 such loads:
// levels 0 .. 49, then 50 and 50. A graph that comes with a level keeps it
// when nothing before it covers it there; one whose level is taken by an
// earlier cover moves to the lowest level no cover holds.
TEST(LoadsChart, LevelsStopAtTheTopLevelAndKeepTheirOwnWhenFree) {
    std::vector<std::unique_ptr<IntervalLoad>> owned;
    std::vector<ChartLoadGraph*> graphs;
    for (int i = 0; i < 52; ++i) {
        owned.push_back(std::make_unique<IntervalLoad>(0, i + 1, 0.0f, 1000.0f + static_cast<float>(i)));
        graphs.push_back(owned.back().get());
    }
    EXPECT_EQ(CLoadsChart2D::AssignLevels(graphs, 1.0f), CLoadsGraph::kTopLevel);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(graphs[static_cast<size_t>(i)]->GetLevel(), i);
    EXPECT_EQ(graphs[50]->GetLevel(), 50);
    EXPECT_EQ(graphs[51]->GetLevel(), 50);

    IntervalLoad a(0, 1, 0, 1000), b(0, 2, 500, 1500), c(0, 3, 5000, 6000), d(0, 4, 600, 700);
    b.SetLevel(0);
    c.SetLevel(2);  // nothing covers it: it stays at 2
    d.SetLevel(1);  // a (level 0) and b (moved to 1) cover it: level 2
    std::vector<ChartLoadGraph*> mixed{&a, &b, &c, &d};
    EXPECT_EQ(CLoadsChart2D::AssignLevels(mixed, 1.0f), 2);
    EXPECT_EQ(a.GetLevel(), 0);
    EXPECT_EQ(b.GetLevel(), 1);
    EXPECT_EQ(c.GetLevel(), 2);
    EXPECT_EQ(d.GetLevel(), 2);
}

TEST(LoadsChart, RowsStackTheLevelsWithTheLowestAtTheBottom) {
    LoadsChartView v;
    v.chart.AddLoadGraph(new IntervalLoad(0, 1, 0, 10000));
    v.chart.AddLoadGraph(new IntervalLoad(3, 2, 5000, 5000.5f));
    v.chart.AddLoadGraph(new IntervalLoad(0, 3, 12000, 13000));
    EXPECT_EQ(v.chart.StackOverlappingLoads(3, 2), 1);
    ASSERT_EQ(v.chart.GetRowCount(), 2);
    EXPECT_EQ(v.chart.GetLoadGraphCount(), 0);  // the rows own the graphs
    CLoadsChart2D* top = v.chart.GetRow(0);
    CLoadsChart2D* bottom = v.chart.GetRow(1);
    EXPECT_EQ(top->GetLoadGraphCount(), 1);
    EXPECT_EQ(bottom->GetLoadGraphCount(), 2);
    EXPECT_EQ(top->GetKind(), CLoadsChart2D::kRowKind);
    // The point load met is the selection, in the top row.
    EXPECT_EQ(v.chart.GetSelectedRow(), 0);
    ASSERT_NE(v.chart.GetSelectedLoadGraph(), nullptr);
    EXPECT_EQ(v.chart.GetSelectedLoadGraph()->GetRecordNumber(), 2);
    // Labels above the top row, below the bottom row.
    EXPECT_EQ(top->GetOption(kOptSupportLabelsTop), 1);
    EXPECT_EQ(top->GetOption(kOptSupportLabelsBottom), 0);
    EXPECT_EQ(bottom->GetOption(kOptSupportLabelsTop), 0);
    EXPECT_EQ(bottom->GetOption(kOptSupportLabelsBottom), 1);
    EXPECT_EQ(bottom->GetOption(kOptYTitles), 0);
    EXPECT_EQ(top->GetSupportX(), v.chart.GetSupportX());
    // Built once.
    EXPECT_EQ(v.chart.StackOverlappingLoads(3, 2), 0);
    EXPECT_EQ(v.chart.GetRowCount(), 2);
}

TEST(LoadsChart, ASingleRowShowsItsLabelsAboveAndMagnitudes) {
    LoadsChartView v;
    v.chart.AddLoadGraph(new IntervalLoad(0, 1, 0, 10000));
    EXPECT_EQ(v.chart.StackOverlappingLoads(-1, -1), 0);
    ASSERT_EQ(v.chart.GetRowCount(), 1);
    CLoadsChart2D* row = v.chart.GetRow(0);
    EXPECT_EQ(row->GetOption(kOptSupportLabelsTop), 1);
    EXPECT_EQ(row->GetOption(kOptSupportLabelsBottom), 0);
    EXPECT_EQ(v.chart.GetSelectedLoadGraph(), nullptr);

    row->SetYRange(-20, 5);
    RecordingTarget screen;
    CClipDC dc(&screen, 0, 0, 800, 600);
    row->Arrange(&dc);
    EXPECT_FLOAT_EQ(row->GetYMin(), 0);
    EXPECT_FLOAT_EQ(row->GetYMax(), 20);
    CPrintInfo info;
    v.chart.Draw(&dc, &info);
    EXPECT_EQ(LinesWith(screen, CGDIProvider::GetBluePen()).size(), 1u);  // the load drew itself
}

TEST(ChartCursor, NextAndPreviousPointCycleThroughTheReadoutPoints) {
    ChartView v;
    v.Spans({1500, 1500});
    for (float x : {0.0f, 1000.0f, 2000.0f}) {
        ChartReadoutPoint p;
        p.x = x;
        p.AddValue(x / 100, 1, false);
        v.chart.AddReadoutPoint(p);
    }
    std::vector<float> steps;
    for (int i = 0; i < 4; ++i) {
        v.chart.ShowNextPoint();
        steps.push_back(v.chart.GetCursor().x);
    }
    EXPECT_EQ(steps, (std::vector<float>{0, 1000, 2000, 0}));
    EXPECT_TRUE(v.chart.IsReadoutActive());
    EXPECT_EQ(v.chart.GetCursor().GetValueCount(), 1);

    ChartView w;
    w.Spans({1500, 1500});
    for (float x : {0.0f, 1000.0f, 2000.0f}) {
        ChartReadoutPoint p;
        p.x = x;
        w.chart.AddReadoutPoint(p);
    }
    w.chart.ShowPreviousPoint();  // from no point: the last
    EXPECT_FLOAT_EQ(w.chart.GetCursor().x, 2000);
    EXPECT_EQ(w.chart.GetCurrentItem(), 1);
    w.chart.ShowPreviousPoint();
    w.chart.ShowPreviousPoint();
    EXPECT_FLOAT_EQ(w.chart.GetCursor().x, 0);
    EXPECT_EQ(w.chart.GetCurrentItem(), 0);
}

TEST(ChartCursor, TheStatusBarNamesTheSupportsEitherSide) {
    ChartView v;
    v.Spans({5000, 5000});
    v.chart.SetSupportLabel(0, "A");
    v.chart.SetSupportLabel(1, "B");
    ChartReadoutPoint p;
    p.x = 2500;
    v.chart.AddReadoutPoint(p);
    v.chart.ShowNextPoint();
    // The distances in the x unit with its unit text.
    EXPECT_EQ(v.window.status, "Distance to grid A - 2500mm, distance to grid B - 2500mm.");
    // While printing (and in the composed report) the status bar is left alone.
    v.window.status.clear();
    v.view.SetPrinting(true);
    v.chart.ShowCursorStatus();
    EXPECT_EQ(v.window.status, "");
}

TEST(ChartCursor, TheCursorLineIsDrawnOnScreenOnly) {
    ChartView v(400, 100);
    v.Spans({5000});
    v.chart.SetYRange(0, 10);
    ChartReadoutPoint p;
    p.x = 2500;
    v.chart.AddReadoutPoint(p);
    v.chart.Arrange(nullptr);
    v.chart.ShowNextPoint();
    for (bool printing : {false, true}) {
        RecordingTarget target(RecordingTarget::Screen(800, 600), printing);
        CClipDC dc(&target, 0, 0, 800, 600);
        v.chart.Draw(&dc, nullptr);
        const auto red = LinesWith(target, CGDIProvider::GetRedPen());
        ASSERT_EQ(red.size(), printing ? 0u : 1u);
        if (!printing) {
            EXPECT_EQ(red[0].args[0], 50 + 200);
            EXPECT_EQ(red[0].args[2], 50 + 200);
        }
    }
}

TEST(ChartCursor, LegendClicksSelectOneCurveOrAddWithCtrl) {
    ChartView v(300, 100);
    v.Spans({5000});
    v.chart.SetYRange(0, 10);
    v.chart.ShowLegend(true);
    v.chart.AddLine(0, 1, 5000, 1, CGDIProvider::GetRedPen(), 1, "one");
    v.chart.AddLine(0, 2, 5000, 2, CGDIProvider::GetBluePen(), 2, "two");
    v.chart.Arrange(nullptr);
    RecordingTarget screen;
    CClipDC dc(&screen, 0, 0, 800, 600);
    v.chart.Draw(&dc, nullptr);
    const ChartLegendEntry one = v.chart.GetLegendEntries().at(1), two = v.chart.GetLegendEntries().at(2);
    auto centre = [](const ChartLegendEntry& e, int& x, int& y) {
        x = static_cast<int>((e.minX + e.maxX) / 2);
        y = static_cast<int>((e.minY + e.maxY) / 2);
    };
    int x1, y1, x2, y2;
    centre(one, x1, y1);
    centre(two, x2, y2);
    auto selected = [&] {
        return std::make_pair(v.chart.GetLegendEntries().at(1).selected, v.chart.GetLegendEntries().at(2).selected);
    };
    EXPECT_TRUE(v.chart.OnLegendClick(x1, y1, nullptr));
    EXPECT_EQ(selected(), std::make_pair(1, 0));
    EXPECT_TRUE(v.chart.OnLegendClick(x2, y2, nullptr));  // a plain click selects one curve
    EXPECT_EQ(selected(), std::make_pair(0, 1));
    v.window.ctrlDown = true;
    EXPECT_TRUE(v.chart.OnLegendClick(x1, y1, nullptr));
    EXPECT_EQ(selected(), std::make_pair(1, 1));
    EXPECT_TRUE(v.chart.OnLegendClick(x1, y1, nullptr));  // a second click deselects
    EXPECT_EQ(selected(), std::make_pair(0, 1));
    EXPECT_FALSE(v.chart.OnLegendClick(-50, -50, nullptr));
    EXPECT_EQ(v.chart.GetLegendTextAt(x2, y2), "two");
    // Redrawing keeps the selection.
    v.chart.Draw(&dc, nullptr);
    EXPECT_EQ(selected(), std::make_pair(0, 1));
}

TEST(ChartCursor, ClicksNearASupportOrOnASegment) {
    ChartView v(400, 100);
    v.Spans({5000, 5000});
    v.chart.SetYRange(0, 10);
    v.chart.AddLine(0, 2, 4000, 6, CGDIProvider::GetRedPen(), 1);
    v.chart.Arrange(nullptr);
    int span = -1;
    // Support 1 is at device x 50 + 200.
    EXPECT_TRUE(v.chart.HitSupport(252, 90, &span));
    EXPECT_EQ(span, 1);
    EXPECT_FALSE(v.chart.HitSupport(260, 90, &span));
    CFPoint a, b;
    EXPECT_TRUE(v.chart.HitSegment(100, 90, &a, &b));
    EXPECT_FLOAT_EQ(a.x, 0);
    EXPECT_FLOAT_EQ(b.x, 4000);
    EXPECT_FALSE(v.chart.HitSegment(240, 90, &a, &b));  // x 4750: past the segment
    EXPECT_FALSE(v.chart.HitSegment(100, 10, &a, &b));  // above the plot
}
