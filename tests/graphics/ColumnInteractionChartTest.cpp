// The interaction chart of a column on the hand-worked rectangular column
// (400 x 400, f'c 40, 8 N20 at 40 cover): its curve, drawn through the
// recording device, reaches the squash load and the pure-moment capacity
// worked by hand; the minimum-eccentricity, decompression and balanced
// marks by design code; the design actions; the slenderness chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "design/column/OutColumn.h"
#include "foundation/UnitConverter.h"
#include "graphics/ChartPens.h"
#include "graphics/ClipDC.h"
#include "graphics/ColumnInteractionChart.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReportSettings.h"
#include "platform/StringTable.h"
#include "tests/design/section/SectionTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace column_chart_test {

using namespace sectiontest;

constexpr int kDefined = 33609, kBarSizes = 33608, kStrengths = 33610, kSlenderness = 33612;

// 400 x 400, f'c 40, three N20 a face with the corner bars shared: 930 mm2
// at 50 and at 350, 620 mm2 at 200 (As 2480), fsy 500, Es 200 000;
// AS 3600-2009 (stored 9) cl. 8.1.3 gamma = 1.05 - 0.007 x 40 = 0.77.
void LoadRectangularColumn(OutColumn& c, int code) {
    SetConcrete(c, code, 40.0f, 0.77f, 1.0f, 1);
    c.sectionDepth = 400.0f;
    AddTrapezium(c, 0.0f, 400.0f, 400.0f, 400.0f);
    AddLayer(c, 50.0f, 930.0f);
    AddLayer(c, 200.0f, 620.0f);
    AddLayer(c, 350.0f, 930.0f);
}

struct Column {
    OutColumn c{nullptr};
    explicit Column(int code = 9) {
        c.designPoints.assign(1, ColumnRotation{90.0f, 2000.0f, 150.0f});
        c.SyncWithDesignPoints();
        LoadRectangularColumn(c, code);
    }
    InteractionPoint P(int i) const { return c.interactionPoints.Get(0, 0, 1, i); }
    InteractionCurveInfo K() const { return c.curveInfo.Get(0, 0, 1); }
};

// A view holding the chart as its root, drawn on a recording screen.
struct ChartView {
    HeadlessViewWindow window{800, 600};
    PrintViewState view{&window};
    std::unique_ptr<CXSectionChart> chart;
    RecordingTarget screen{RecordingTarget::Screen(800, 600)};
    ChartView() {
        BuiltinSettings().Reset();
        SetReportSettings(nullptr);
        view.SetMargin(0, 0, 0, 0);
    }
    void Build(OutColumn& c, int report, const std::vector<ColumnAction>& actions = {}) {
        chart.reset(BuildInteractionChart(c, &view, report, 0, actions));
        view.SetRoot(chart.get());
        chart->SetSize(600, 500);
    }
    void Draw() {
        chart->Arrange(nullptr);
        CClipDC dc(&screen, 0, 0, 800, 600);
        chart->Draw(&dc, nullptr);
    }
    // The chart points of the ends of the lines drawn with the pen.
    std::vector<CFPoint> PointsDrawnWith(const DrawPen* pen) const {
        std::vector<CFPoint> out;
        for (const auto& call : screen.CallsOf("LineTo"))
            if (call.pen.colour == pen->colour && call.pen.style == pen->style)
                out.push_back(chart->DeviceToChart(call.args[0], call.args[1]));
        return out;
    }
    std::vector<InteractionMark> MarksOf(InteractionMark::Kind kind) const {
        std::vector<InteractionMark> out;
        for (const InteractionMark& m : chart->GetMarks())
            if (m.kind == kind) out.push_back(m);
        return out;
    }
    // The segments of a curve.
    std::vector<ChartSegment> Segments(int curveId) const {
        std::vector<ChartSegment> out;
        for (int i = 0; i < chart->GetSegmentCount(); ++i)
            if (chart->GetSegment(i).curveId == curveId) out.push_back(chart->GetSegment(i));
        return out;
    }
};

std::string PointText(float x, float y) {
    std::string a, b;
    UnitConverter::FormatValue(x, UnitConverter::GetChartAxisUnit(25, 1), a);
    UnitConverter::FormatValue(y, UnitConverter::GetChartAxisUnit(25, 2), b);
    return a + ", " + b;
}

// The top of the curve is the squash load in design values: Nuo =
// alpha1 f'c (Ag - As) + As fsy (AS 3600-2009 cl. 10.6.2.2, alpha1 = 1 -
// 0.003 x 40 = 0.88 held to 0.85) = 0.85 x 40 x 157 520 + 2480 x 500 =
// 6595.7 kN, times phi 0.6 (Table 2.2.2, pure compression): 3957.4 kN at
// no moment. Where N = 0 the curve stands at the pure-moment capacity by
// strain compatibility: 0.85 x 40 x 400 x 0.77 dn + 930 x 600 (1 - 50 /
// dn) - 1550 x 500 = 0 gives dn = 63.008, Mu = 202.99 kNm (concrete 659.8
// kN at 24.26 from the top, the top bars 115.2 kN, the lower layers 310
// and 465 kN in tension), times phi 0.8: 162.39 kNm.
TEST(ColumnInteractionChart, TheCurveReachesTheSquashLoadAndThePureMomentCapacity) {
    const double nuo = (0.85 * 40.0 * (160000.0 - 2480.0) + 2480.0 * 500.0) / 1000.0;
    const double a = 10472.0, b = -217000.0, cc = -27.9e6;
    const double dn = (-b + std::sqrt(b * b - 4.0 * a * cc)) / (2.0 * a);
    const double mu = (a * dn * (200.0 - 0.77 * dn / 2.0) + 930.0 * 600.0 * (1.0 - 50.0 / dn) * 150.0 +
                       465000.0 * 150.0) / 1e6;
    ASSERT_NEAR(mu, 202.99, 0.05);
    Column col;
    ASSERT_EQ(col.c.CalcDefinedPoint(0), 1);
    ChartView v;
    v.Build(col.c, kDefined);

    // The chart's own curve.
    const std::vector<ChartSegment> curve = v.Segments(1);
    ASSERT_EQ(static_cast<int>(curve.size()), col.K().Last() - 1);
    float top = -1e9f;
    for (const ChartSegment& s : curve) top = std::max({top, s.y1, s.y2});
    EXPECT_NEAR(top, 0.6 * nuo, 0.005 * 0.6 * nuo);
    EXPECT_FLOAT_EQ(top, col.P(1).phi * col.P(1).axial);
    EXPECT_FLOAT_EQ(curve.front().x1, 0.0f);
    const InteractionPoint pm = col.P(col.K().PureMoment());
    const std::vector<InteractionMark> pure = v.MarksOf(InteractionMark::kPureMoment);
    ASSERT_EQ(pure.size(), 1u);
    EXPECT_NEAR(pure[0].y, 0.0, 0.5);
    EXPECT_NEAR(pure[0].x, 0.8 * mu, 0.01 * 0.8 * mu);
    EXPECT_FLOAT_EQ(pure[0].x, pm.phi * pm.moment);
    std::string x;
    UnitConverter::FormatValue(pure[0].x, UnitConverter::GetChartAxisUnit(25, 1), x);
    EXPECT_EQ(pure[0].label, x);  // the moment alone

    // Drawn: the highest point of the curve's pen and the place it crosses
    // N = 0, read back from the device within a pixel's worth.
    v.Draw();
    const std::vector<CFPoint> drawn = v.PointsDrawnWith(chartpens::Get(0));
    ASSERT_FALSE(drawn.empty());
    const float yPixel = (v.chart->GetYMax() - v.chart->GetYMin()) / 100.0f;
    float drawnTop = -1e9f, drawnRight = -1e9f;
    for (const CFPoint& q : drawn) {
        drawnTop = std::max(drawnTop, q.y);
        drawnRight = std::max(drawnRight, q.x);
    }
    EXPECT_NEAR(drawnTop, 0.6 * nuo, 0.005 * 0.6 * nuo + yPixel);
    EXPECT_GT(drawnRight, 0.8 * mu);  // the curve bulges past the pure moment

    // The ranges from 0: y widened by 5 % of its length at each end, x by
    // 7.5 % beyond the largest moment.
    float xmax = 0.0f, ymin = 0.0f;
    for (const ChartSegment& s : curve) {
        xmax = std::max({xmax, s.x1, s.x2});
        ymin = std::min({ymin, s.y1, s.y2});
    }
    const float len = top - ymin;
    EXPECT_NEAR(v.chart->GetYMax(), top + 0.05f * len, 1e-3f * len);
    EXPECT_NEAR(v.chart->GetYMin(), ymin - 0.05f * len, 1e-3f * len);
    EXPECT_NEAR(v.chart->GetTotalLength(), 1.075f * xmax, 1e-3f * xmax);
    EXPECT_EQ(v.chart->GetKind(), 25);
    EXPECT_EQ(v.chart->GetXDivisions(), 10);
}

// The moment axis carries its values as the axial axis does: drawn on the
// screen (and so on paper, which draws through the same device calls), the
// chart writes numbers beyond the plot's top or bottom edge, each centred on
// the x of its value, at least four of them past 0 at one round step (1, 2,
// 2.5 or 5 times a power of ten) that reach past half the moment range.
// Before, the axis showed "0" and its unit only.
TEST(ColumnInteractionChart, TheMomentAxisCarriesItsValues) {
    Column col;
    ASSERT_EQ(col.c.CalcDefinedPoint(0), 1);
    ChartView v;
    v.Build(col.c, kDefined);
    v.Draw();
    const float xs = v.chart->GetXScale(nullptr, false), ys = v.chart->GetYScale(nullptr, false);
    const DevicePoint low = v.chart->ChartToDevice(0.0f, v.chart->GetYMin(), xs, ys);
    const DevicePoint high = v.chart->ChartToDevice(0.0f, v.chart->GetYMax(), xs, ys);
    const int plotTop = std::min(low.y, high.y), plotBottom = std::max(low.y, high.y);
    std::vector<double> values;
    for (const auto& call : v.screen.CallsOf("DrawText")) {
        std::string digits;
        for (char c : call.text)
            if (c != ',') digits += c;
        if (digits.empty()) continue;
        char* end = nullptr;
        const double value = std::strtod(digits.c_str(), &end);
        if (end != digits.c_str() + digits.size() || !(value > 0.0)) continue;
        if (call.args[1] < plotBottom && call.args[3] > plotTop) continue;  // beside the plot, not off its edge
        const DevicePoint at = v.chart->ChartToDevice(static_cast<float>(value), 0.0f, xs, ys);
        if (std::abs((call.args[0] + call.args[2]) / 2.0 - at.x) > 2.0) continue;
        values.push_back(value);
    }
    std::sort(values.begin(), values.end());
    ASSERT_GE(values.size(), 4u) << ::testing::PrintToString(values);
    const double step = values[0];
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], step * static_cast<double>(i + 1), 1e-6 * step);
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
    EXPECT_TRUE(std::fabs(mantissa - 1.0) < 1e-6 || std::fabs(mantissa - 2.0) < 1e-6 ||
                std::fabs(mantissa - 2.5) < 1e-6 || std::fabs(mantissa - 5.0) < 1e-6)
        << step;
    EXPECT_GT(values.back(), 0.5 * v.chart->GetTotalLength());
    EXPECT_LT(values.back(), v.chart->GetTotalLength());
}

// The moment axis's values reach the curve: at every width of the chart
// the last value stands within one step of the largest moment the curves
// reach (the axis ends 7.5 % beyond it), and the unit after the axis' end
// stays clear of that value.
TEST(ColumnInteractionChart, TheMomentAxisValuesReachTheCurve) {
    Column col;
    ASSERT_EQ(col.c.CalcDefinedPoint(0), 1);
    for (int width : {600, 480, 420, 360, 300, 240}) {
        SCOPED_TRACE(width);
        ChartView v;
        v.Build(col.c, kDefined);
        v.chart->SetSize(width, 500);
        v.Draw();
        float reach = 0.0f;
        for (int i = 0; i < v.chart->GetSegmentCount(); ++i)
            reach = std::max({reach, v.chart->GetSegment(i).x1, v.chart->GetSegment(i).x2});
        ASSERT_GT(reach, 0.0f);
        const float xs = v.chart->GetXScale(nullptr, false), ys = v.chart->GetYScale(nullptr, false);
        const DevicePoint low = v.chart->ChartToDevice(0.0f, v.chart->GetYMin(), xs, ys);
        const DevicePoint high = v.chart->ChartToDevice(0.0f, v.chart->GetYMax(), xs, ys);
        const int plotTop = std::min(low.y, high.y), plotBottom = std::max(low.y, high.y);
        std::vector<std::pair<double, RecordedCallArgs>> labels;
        const std::string unit = LoadStr(v.chart->GetXUnit());
        RecordedCallArgs unitAt;
        bool unitShown = false;
        for (const auto& call : v.screen.CallsOf("DrawText")) {
            if (call.args[1] < plotBottom && call.args[3] > plotTop) continue;  // beside the plot
            if (call.text == unit) {
                unitAt = call.args;
                unitShown = true;
                continue;
            }
            std::string digits;
            for (char c : call.text)
                if (c != ',') digits += c;
            char* end = nullptr;
            const double value = std::strtod(digits.c_str(), &end);
            if (digits.empty() || end != digits.c_str() + digits.size() || !(value > 0.0)) continue;
            const DevicePoint at = v.chart->ChartToDevice(static_cast<float>(value), 0.0f, xs, ys);
            if (std::abs((call.args[0] + call.args[2]) / 2.0 - at.x) > 2.0) continue;
            labels.emplace_back(value, call.args);
        }
        std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        ASSERT_GE(labels.size(), 2u);
        const double step = labels[1].first - labels[0].first;
        EXPECT_GT(labels.back().first + step, reach) << "the last value " << labels.back().first;
        EXPECT_LT(labels.back().first, v.chart->GetTotalLength());
        ASSERT_TRUE(unitShown);
        for (const auto& [value, r] : labels)
            EXPECT_FALSE(r[0] < unitAt[2] && unitAt[0] < r[2] && r[1] < unitAt[3] && unitAt[1] < r[3])
                << value << " under the unit";
    }
}

// The special points: the squash point unlabelled; the decompression and
// balanced points each with a line from the origin and "x, y"; the last
// point marked only when the tension curve is asked for; every mark of the
// only variant carries the last-variant flag.
TEST(ColumnInteractionChart, SpecialPointsAndTheirLines) {
    for (int markLast : {0, 1}) {
        Column col;
        ASSERT_EQ(col.c.CalcDefinedPoint(0), 1);
        col.c.markLastPoint = markLast;
        ChartView v;
        v.Build(col.c, kDefined);
        const std::vector<InteractionMark> axial = v.MarksOf(InteractionMark::kPureAxial);
        ASSERT_EQ(axial.size(), 1u);
        EXPECT_EQ(axial[0].style1, 1);
        EXPECT_EQ(axial[0].style2, 0);
        for (auto [kind, index, curve] :
             {std::tuple{InteractionMark::kDecompression, col.K().Decompression(), 1 + 2},
              std::tuple{InteractionMark::kBalanced, col.K().Balanced(), 1 + 3}}) {
            const InteractionPoint pt = col.P(index);
            const std::vector<InteractionMark> m = v.MarksOf(kind);
            ASSERT_EQ(m.size(), 1u) << kind;
            EXPECT_FLOAT_EQ(m[0].x, pt.phi * pt.moment);
            EXPECT_FLOAT_EQ(m[0].y, pt.phi * pt.axial);
            EXPECT_EQ(m[0].label, PointText(m[0].x, m[0].y));
            EXPECT_EQ(m[0].style1, 1);
            EXPECT_EQ(m[0].style2, 1);
            const std::vector<ChartSegment> line = v.Segments(curve);
            ASSERT_EQ(line.size(), 1u) << kind;
            EXPECT_FLOAT_EQ(line[0].x1, 0.0f);
            EXPECT_FLOAT_EQ(line[0].y1, 0.0f);
            EXPECT_FLOAT_EQ(line[0].x2, m[0].x);
            EXPECT_FLOAT_EQ(line[0].y2, m[0].y);
        }
        EXPECT_EQ(*v.chart->GetCurveLegend(3), "Decompression");
        EXPECT_EQ(*v.chart->GetCurveLegend(4), "Balanced");
        EXPECT_EQ(v.MarksOf(InteractionMark::kLastPoint).size(), static_cast<size_t>(markLast));
        for (const InteractionMark& m : v.chart->GetMarks())
            if (m.variant == 1) EXPECT_TRUE(m.lastVariant) << m.kind;
    }
}

// When the balanced point falls on the pure-moment point only the
// pure-moment mark stands there, and no balanced line is drawn.
TEST(ColumnInteractionChart, ABalancedPointAtThePureMomentIsNotMarkedTwice) {
    Column col;
    ASSERT_EQ(col.c.CalcDefinedPoint(0), 1);
    col.c.curveInfo.At(0, 0, 1).Balanced() = col.K().PureMoment();
    ChartView v;
    v.Build(col.c, kDefined);
    EXPECT_TRUE(v.MarksOf(InteractionMark::kBalanced).empty());
    EXPECT_EQ(v.MarksOf(InteractionMark::kPureMoment).size(), 1u);
    EXPECT_TRUE(v.Segments(1 + 3).empty());
}

// The minimum eccentricity by design code: 0.05 D (AS 3600-2018 cl.
// 10.1.2), at most 20 mm in the BS 8110 family (BS 8110-1 cl. 3.8.2.4), so
// that a 500 mm section takes 20 mm, not 25; Eurocode 2 h / 30, at least
// 20 mm (EN 1992-1-1 cl. 6.1 (4): 20 at 600, 30 at 900; restated from
// 0.05 D); none in ACI 318 and CSA A23.3, whose axial capacity is capped
// (restated from CSA's 0.05 D). IS 456:2000 cl. 25.4: l / 500 + D / 30,
// at least 20 mm: 4000 / 500 + 400 / 30 = 8 + 13.33 = 21.33 mm for a
// 400 mm column 4 m long (BS 8110's rule gave 20), 3000 / 500 + 600 / 30
// = 26 mm (BS 8110's 20), 400 / 30 = 13.3 without a length: 20 mm.
TEST(ColumnInteractionChart, MinimumEccentricityByDesignCode) {
    const struct Case {
        int code;
        float depth, expected;
        float length = 0.0f;
    } cases[] = {
        {1, 500.0f, 0.0f},  {3, 500.0f, 20.0f}, {3, 300.0f, 15.0f}, {5, 600.0f, 20.0f}, {6, 600.0f, 20.0f},
        {7, 600.0f, 20.0f}, {8, 600.0f, 20.0f}, {9, 500.0f, 25.0f}, {2, 600.0f, 20.0f}, {2, 900.0f, 30.0f},
        {11, 400.0f, 20.0f}, {10, 800.0f, 0.0f}, {14, 500.0f, 25.0f},
        {8, 400.0f, 8.0f + 400.0f / 30.0f, 4000.0f}, {8, 600.0f, 26.0f, 3000.0f}, {8, 400.0f, 20.0f},
        {3, 400.0f, 20.0f, 4000.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MinimumEccentricity(c.code, c.depth, c.length), c.expected) << c.code << " " << c.length;
}

// The minimum-eccentricity point lies on the design curve where M = N e:
// at e = 0.05 x 400 = 20 mm, Mm = 0.020 Nm, with Nm between the design
// forces of the segment it crosses; one line from the origin to it. ACI
// 318 draws none.
TEST(ColumnInteractionChart, TheMinimumEccentricityPointLiesOnTheCurve) {
    const struct Case {
        int code;
        float length, e;  // mm, m
    } cases[] = {{9, 0.0f, 0.020f}, {1, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        const int code = c.code;
        Column col(code);
        col.c.slendernessInput.length = c.length;
        ASSERT_EQ(col.c.CalcDefinedPoint(0), 1) << code;
        ChartView v;
        v.Build(col.c, kDefined);
        const std::vector<InteractionMark> m = v.MarksOf(InteractionMark::kMinimumEccentricity);
        const std::vector<ChartSegment> line = v.Segments(1 + 1);
        if (code == 1) {
            EXPECT_TRUE(m.empty());
            EXPECT_TRUE(line.empty());
            continue;
        }
        ASSERT_EQ(m.size(), 1u);
        ASSERT_EQ(line.size(), 1u);
        EXPECT_NEAR(m[0].x, c.e * m[0].y, 1e-4 * m[0].y) << code;
        EXPECT_EQ(m[0].label, PointText(m[0].x, m[0].y));
        EXPECT_EQ(*v.chart->GetCurveLegend(2), "Minimum");
        // Nominally on the segment from the last point with M < N e to the
        // first with M >= N e.
        int i = 2;
        while (i <= col.K().Last() && !(col.P(i).moment >= col.P(i).axial * c.e)) ++i;
        ASSERT_LE(i, col.K().Last());
        const double nominal = m[0].y / col.P(i).phi;
        EXPECT_LE(nominal, col.P(i - 1).axial + 1e-3);
        EXPECT_GE(nominal, col.P(i).axial - 1e-3);
        EXPECT_FLOAT_EQ(line[0].x2, m[0].x);
        EXPECT_FLOAT_EQ(line[0].y2, m[0].y);
    }
}

// A kind never calculated (count -1) or a report of no kind draws no
// curve: only the design actions, labelled "x, y" with their description,
// the ranges taking them in.
TEST(ColumnInteractionChart, AnUncalculatedKindShowsOnlyTheDesignActions) {
    for (int report : {kStrengths, kBarSizes, 12345}) {
        Column col;
        ChartView v;
        v.Build(col.c, report, {{150.0f, 2000.0f, "A1"}, {-20.0f, -300.0f, ""}});
        EXPECT_EQ(v.chart->GetSegmentCount(), 0) << report;
        const std::vector<InteractionMark> a = v.MarksOf(InteractionMark::kDesignAction);
        ASSERT_EQ(a.size(), 2u) << report;
        EXPECT_EQ(a[0].label, PointText(150.0f, 2000.0f));
        EXPECT_EQ(a[0].description, "A1");
        EXPECT_EQ(a[0].style1, 1);
        EXPECT_EQ(v.chart->GetMarks().size(), 2u);
        EXPECT_NEAR(v.chart->GetYMax(), 2000.0f + 0.05f * 2300.0f, 0.01f);
        EXPECT_NEAR(v.chart->GetYMin(), -300.0f - 0.05f * 2300.0f, 0.01f);
        EXPECT_NEAR(v.chart->GetTotalLength(), 150.0f + 0.075f * 170.0f, 0.01f);
        v.Draw();  // an empty chart draws
    }
}

// The slenderness chart: the action line from the origin through (M*, N*)
// to the top of the curve, or to its right edge when it would pass it; the
// action's dot; with a slender column the magnified-moment curve from the
// origin up the points from the pure-moment point, stopping at a
// magnified moment of 0, and the magnified design moment's dot. No design
// actions are marked.
TEST(ColumnInteractionChart, TheSlendernessChartShowsTheActionAndTheMagnifiedMoments) {
    Column col;
    ASSERT_EQ(col.c.CalcDefinedPoint(0), 1);
    // The slenderness curve: the defined one copied to kind 3, with stand-in
    // magnified moments of 0.9 phi M (inside the curve, so that none passes
    // its largest moment) from the pure-moment point up to point 11, 0
    // above.
    const InteractionCurveInfo k = col.K();
    col.c.variantCounts.At(0, 3) = 1;
    col.c.curveInfo.At(0, 3, 1) = k;
    int stop = 11;
    for (int i = 1; i <= k.Last(); ++i) {
        InteractionPoint pt = col.P(i);
        pt.magnifiedMoment = i >= stop && i <= k.PureMoment() ? 0.9f * pt.phi * pt.moment : 0.0f;
        col.c.interactionPoints.At(0, 3, 1, i) = pt;
    }
    float ymax = 0.0f, xmax = 0.0f;
    for (int i = 1; i <= k.Last(); ++i) {
        ymax = std::max(ymax, col.P(i).phi * col.P(i).axial);
        xmax = std::max(xmax, col.P(i).phi * col.P(i).moment);
    }
    const struct Case {
        short state;
        float ma, na;
        bool line, magnified;
    } cases[] = {
        {0, 100.0f, 2000.0f, true, false},  // short: no magnified curve
        {1, 100.0f, 2000.0f, true, true},
        {1, 200.0f, 200.0f, true, true},  // a flat line meets the right edge
        {2, 100.0f, 2000.0f, false, false},
    };
    for (const Case& c : cases) {
        col.c.slendernessState = c.state;
        col.c.auxValues[3] = c.ma;
        col.c.auxValues[4] = c.na;
        col.c.slendernessInput.axialLoad = c.na;
        col.c.slendernessResults[0] = 300.0f;
        col.c.slendernessResults[2] = 1.25f * c.ma;
        ChartView v;
        v.Build(col.c, kSlenderness, {{150.0f, 2000.0f, "not shown"}});
        EXPECT_EQ(v.chart->GetKind(), 26);
        EXPECT_TRUE(v.MarksOf(InteractionMark::kDesignAction).empty());
        const std::vector<ChartSegment> action = v.Segments(1 + 5);
        ASSERT_EQ(action.size(), c.line ? 1u : 0u) << c.state;
        if (c.line) {
            // End on the ray through (Ma, Na): at the top, y = ymax, x =
            // ymax / Na x Ma, unless that passes xmax.
            const float ex = ymax / c.na * c.ma;
            const bool clipped = ex > xmax;
            EXPECT_NEAR(action[0].x2, clipped ? xmax : ex, 1e-3f * xmax) << c.ma;
            EXPECT_NEAR(action[0].y2, clipped ? xmax / c.ma * c.na : ymax, 1e-3f * ymax) << c.ma;
            const std::vector<InteractionMark> dot = v.MarksOf(InteractionMark::kSlendernessAction);
            ASSERT_EQ(dot.size(), 1u);
            EXPECT_FLOAT_EQ(dot[0].x, c.ma);
            EXPECT_FLOAT_EQ(dot[0].y, c.na);
        }
        const std::vector<ChartSegment> magnified = v.Segments(1 + 4);
        if (!c.magnified) {
            EXPECT_TRUE(magnified.empty()) << c.state;
            continue;
        }
        // From the origin to the pure-moment point, then up to point 11.
        ASSERT_EQ(static_cast<int>(magnified.size()), k.PureMoment() - stop + 1);
        EXPECT_FLOAT_EQ(magnified.front().x1, 0.0f);
        EXPECT_FLOAT_EQ(magnified.front().y1, 0.0f);
        const InteractionPoint top = col.P(stop);
        EXPECT_FLOAT_EQ(magnified.back().x2, 0.9f * top.phi * top.moment);
        EXPECT_FLOAT_EQ(magnified.back().y2, top.phi * top.axial);
        EXPECT_EQ(*v.chart->GetCurveLegend(5), "Slenderness");
        const std::vector<InteractionMark> mm = v.MarksOf(InteractionMark::kMagnifiedMoment);
        ASSERT_EQ(mm.size(), 1u);
        EXPECT_FLOAT_EQ(mm[0].x, 1.25f * c.ma);
        EXPECT_FLOAT_EQ(mm[0].y, c.na);
        EXPECT_EQ(mm[0].style1, 0);
        v.Draw();
    }
}

// The report's text block holds the column's report lines in order.
TEST(ColumnInteractionChart, TheReportTextBlockHoldsTheReportLines) {
    Column col;
    col.c.designPoints[0].rotation = 270.0f;
    ASSERT_EQ(col.c.CalcDefinedPoint(0), 1);
    ChartView v;
    std::unique_ptr<CTextGlyph> text(BuildColumnReportText(col.c, &v.view, kDefined, 0));
    const std::vector<std::string> expected = col.c.BuildReportText(kDefined, 0);
    ASSERT_EQ(text->GetLines().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(text->GetLines()[i].text, expected[i]);
    EXPECT_EQ(expected.back(), "Composite Elements 270.00 degrees clockwise. - Right Face in Compression");
    // 100 x 2480 / 160 000 = 1.55 %.
    EXPECT_EQ(expected.front(), "Reinforcement Ratio - 1.55%");
}

}  // namespace column_chart_test

namespace column_chart_test {

// A design action is a design point: an upright cross at the action (a
// vertical and a horizontal stroke of the black pen meeting at (M*, N*),
// no filled circle there), labelled "A1: x, y" in the axes' units to the
// right of the cross and centred on it; showing the first or the second
// text alone relabels it with that text, the cross staying.
TEST(ColumnInteractionChart, ADesignActionIsACrossLabelledWithItsTwoTexts) {
    Column col;
    ChartView v;
    v.Build(col.c, kStrengths, {{150.0f, 2000.0f, "A1"}});
    ASSERT_EQ(v.chart->GetDots().size(), 1u);
    auto* point = dynamic_cast<DesignPtDot*>(v.chart->GetDots()[0].get());
    ASSERT_NE(point, nullptr);
    std::string mText, nText;
    UnitConverter::FormatValue(150.0f, UnitConverter::GetChartAxisUnit(25, 1), mText);
    UnitConverter::FormatValue(2000.0f, UnitConverter::GetChartAxisUnit(25, 2), nText);
    EXPECT_EQ(point->GetText1(), mText);
    EXPECT_EQ(point->GetText2(), nText);

    struct Case {
        void (DesignPtDot::*show)();
        std::string label;
    };
    const Case cases[] = {
        {nullptr, "A1: " + mText + ", " + nText},
        {&DesignPtDot::ShowFirstText, "A1: " + mText},
        {&DesignPtDot::ShowSecondText, "A1: " + nText},
        {&DesignPtDot::ShowBothTexts, "A1: " + mText + ", " + nText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.show) (point->*c.show)();
        v.screen.Clear();
        v.Draw();
        // The device point of the action, from the chart's own mapping.
        const float xs = v.chart->GetXScale(nullptr, false), ys = v.chart->GetYScale(nullptr, false);
        const DevicePoint at = v.chart->ChartToDevice(150.0f, 2000.0f, xs, ys);
        // The strokes of the cross are short (a marker's size); the lines
        // of the chart through the point are not counted.
        int vertical = 0, horizontal = 0;
        for (const auto& call : v.screen.CallsOf("LineTo")) {
            const auto& a = call.args;
            if (std::abs(a[3] - a[1]) < 20 && a[0] == at.x && a[2] == at.x && std::min(a[1], a[3]) < at.y &&
                std::max(a[1], a[3]) > at.y)
                ++vertical;
            if (std::abs(a[2] - a[0]) < 20 && a[1] == at.y && a[3] == at.y && std::min(a[0], a[2]) < at.x &&
                std::max(a[0], a[2]) > at.x)
                ++horizontal;
        }
        EXPECT_EQ(vertical, 1);
        EXPECT_EQ(horizontal, 1);
        for (const auto& call : v.screen.CallsOf("Ellipse")) {
            const auto& a = call.args;
            EXPECT_FALSE(a[0] <= at.x && at.x <= a[2] && a[1] <= at.y && at.y <= a[3]) << "a circle at the action";
        }
        int labels = 0;
        for (const auto& call : v.screen.CallsOf("DrawText")) {
            if (call.text != c.label) continue;
            ++labels;
            // Its rectangle starts right of the point and spans its height.
            EXPECT_GT(call.args[0], at.x);
            EXPECT_LT(call.args[1], at.y);
            EXPECT_GT(call.args[3], at.y);
        }
        EXPECT_EQ(labels, 1);
    }
}


// The level guides' labels stand left of the y axis. The chart laid out on
// the recording screen (characters 8 wide for the chart's font of 13: its
// left margin holds the widest label the axis can get, "-1234.56" style
// texts of the range's ends plus one character), each case a level whose
// label is as wide as the axis allows (none a value the axis labels
// itself): its text's box starts inside the chart (x >= 0, the window's
// left edge) and ends left of the axis. With the axis's usual 5
// characters (40 pixels) a 7-character label (56 pixels) would start at
// 40 - 56 - the marker's radius < 0.
TEST(ColumnInteractionChart, AGuideLabelAtTheYAxisLiesInsideTheChart) {
    Column col;
    ASSERT_EQ(col.c.CalcDefinedPoint(0), 1);
    for (float level : {3612.53f, -733.96f, 1234.56f}) {
        SCOPED_TRACE(level);
        ChartView v;
        v.Build(col.c, kDefined);
        {
            CClipDC dc(&v.screen, 0, 0, 800, 600);
            v.chart->RecalcLayout(&dc, 0);
        }
        v.chart->AddLevelGuides({level});
        v.Draw();
        std::string text;
        UnitConverter::FormatValue(level, UnitConverter::GetChartAxisUnit(25, 2), text);
        const DevicePoint axis = v.chart->ChartToDevice(0.0f, level, v.chart->GetXScale(nullptr, false),
                                                        v.chart->GetYScale(nullptr, false));
        int found = 0;
        for (const auto& call : v.screen.CallsOf("DrawText")) {
            if (call.text != text) continue;
            if (call.args[2] > axis.x) continue;  // a crossing's label at the foot
            ++found;
            EXPECT_GE(call.args[0], 0) << text << " is cut at the chart's left edge";
            EXPECT_LE(call.args[2], axis.x);
        }
        EXPECT_EQ(found, 1) << text;
    }
}

// The design-point display on a built chart: every action is a design
// point, and ShowDesignPoints shows and highlights them (or hides them
// all) and labels them as the mode says: 1245 the values "M, N", 1246 the
// description, 1247 "description: M, N", 0 no label; 1248 shows only the
// points whose description is listed, labelled by the second mode; any
// other mode hides them. What the screen draws and what a drawing file
// receives follow: a hidden point writes no label into the file. Each
// case: shown, mode, names, second mode, the labels of the shown points.
TEST(ColumnInteractionChart, TheDisplayShowsHidesAndLabelsTheDesignPoints) {
    Column col;
    ChartView v;
    v.Build(col.c, kStrengths, {{150.0f, 2000.0f, "A1"}, {80.0f, 1200.0f, "Wind"}, {20.0f, 500.0f, "A1"}});
    ASSERT_EQ(v.chart->GetDots().size(), 3u);
    const std::string p1 = PointText(150.0f, 2000.0f), p2 = PointText(80.0f, 1200.0f), p3 = PointText(20.0f, 500.0f);
    using Labels = std::vector<std::string>;
    // Built without a display: all of them, with both.
    {
        Labels shown;
        for (const auto& dot : v.chart->GetDots())
            if (dot->IsShown()) shown.push_back(dot->LabelText(0));
        EXPECT_EQ(shown, (Labels{"A1: " + p1, "Wind: " + p2, "A1: " + p3}));
    }
    const struct Case {
        const char* what;
        bool show;
        int mode;
        std::vector<std::string> names;
        int detail;
        Labels labels;
    } cases[] = {
        {"values", true, 1245, {}, 0, {p1, p2, p3}},
        {"description", true, 1246, {}, 0, {"A1", "Wind", "A1"}},
        {"both", true, 1247, {}, 0, {"A1: " + p1, "Wind: " + p2, "A1: " + p3}},
        {"no label", true, 0, {}, 0, {"", "", ""}},
        {"selected Wind with values", true, 1248, {"Wind"}, 1245, {p2}},
        {"selected A1 with both", true, 1248, {"A1"}, 1247, {"A1: " + p1, "A1: " + p3}},
        {"selected, none listed", true, 1248, {}, 1247, {}},
        {"selected with a description not cased alike", true, 1248, {"wind"}, 1246, {}},
        {"another mode", true, 1300, {}, 0, {}},
        {"hidden", false, 1247, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesignPointDisplay display;
        display.mode = c.mode;
        display.names = c.names;
        display.detail = c.detail;
        v.chart->ShowDesignPoints(c.show, display);
        Labels shown;
        for (const auto& dot : v.chart->GetDots()) {
            EXPECT_EQ(dot->IsHighlighted(), c.show);
            if (dot->IsShown()) shown.push_back(dot->LabelText(0));
        }
        EXPECT_EQ(shown, c.labels);
        // The screen writes the shown labels, no others.
        v.screen.Clear();
        v.Draw();
        const Labels texts = v.screen.Texts();
        for (const std::string& l : Labels{"A1", "Wind", p1, p2, p3, "A1: " + p1, "Wind: " + p2, "A1: " + p3})
            EXPECT_EQ(std::count(texts.begin(), texts.end(), l), std::count(c.labels.begin(), c.labels.end(), l))
                << l;
        // So does a drawing file.
        struct FileDC : CClipDC {
            using CClipDC::CClipDC;
            bool IsDeviceDC() const override { return false; }
        };
        RecordingTarget file;
        // Chart units reach beyond any window: nothing is clipped.
        FileDC fdc(&file, -1000000, -1000000, 1000000, 1000000);
        v.chart->Draw(&fdc, nullptr);
        const Labels written = file.Texts();
        for (const std::string& l : Labels{"A1", "Wind", "A1: " + p1, "Wind: " + p2, "A1: " + p3})
            EXPECT_EQ(std::count(written.begin(), written.end(), l), std::count(c.labels.begin(), c.labels.end(), l))
                << l << " in the file";
    }
}

}  // namespace column_chart_test

namespace column_chart_test {

// A strength range of f'c 40 and 50: the two pure-moment capacities lie
// close together on the moment axis, and their labels (each the moment
// alone) stand on alternate sides of the axis: above for the first curve,
// below for the second, so that neither runs into the other; each label
// is drawn once, apart from the other's box by a gap.
TEST(ColumnInteractionChart, ThePureMomentLabelsOfARangeDoNotRunTogether) {
    Column col;
    col.c.gradeLoader = [](OutColumn& c, int grade, CStr* label) {
        SetConcrete(c, 9, grade == 0 ? 40.0f : 50.0f, grade == 0 ? 0.77f : 0.70f, 1.0f, 1);
        if (label) *label = CStr(grade == 0 ? "N40" : "N50");
        return true;
    };
    ASSERT_EQ(col.c.CalcStrengthRange(0, 0, 1), 1);
    ChartView v;
    v.Build(col.c, kStrengths);
    const std::vector<InteractionMark> m = v.MarksOf(InteractionMark::kPureMoment);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].labelSide, 0);
    EXPECT_EQ(m[1].labelSide, 1);
    ASSERT_NE(m[0].label, m[1].label);
    v.Draw();
    std::vector<RecordedCallArgs> boxes;
    for (const InteractionMark& k : m) {
        int drawn = 0;
        for (const auto& call : v.screen.CallsOf("DrawText"))
            if (call.text == k.label) {
                ++drawn;
                boxes.push_back(call.args);
            }
        EXPECT_EQ(drawn, 1) << k.label;
    }
    ASSERT_EQ(boxes.size(), 2u);
    // left, top, right, bottom: the two boxes share no point.
    const bool apart = boxes[0][2] < boxes[1][0] || boxes[1][2] < boxes[0][0] || boxes[0][3] <= boxes[1][1] ||
                       boxes[1][3] <= boxes[0][1];
    EXPECT_TRUE(apart) << boxes[0][0] << "," << boxes[0][1] << " " << boxes[1][0] << "," << boxes[1][1];
    // The second below the first (a larger device y).
    EXPECT_GT(boxes[1][1], boxes[0][1]);
}

}  // namespace column_chart_test
