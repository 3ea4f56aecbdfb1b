// Where a chart's curves cross a level, an abscissa and a line through the
// origin, and the guide lines built on those crossings, on a hand-made
// curve whose crossings are worked out by hand from its straight segments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/Chart2D.h"
#include "graphics/ChartPens.h"
#include "graphics/GdiProvider.h"
#include "graphics/PrintViewState.h"

namespace chart_crossings_test {

// A capacity-like curve drawn with the main curve pen (curve 1):
//   A (0, 3000) - B (200, 1500) - C (250, 500) - D (150, -500) - E (0, -1000)
// and, away from it, a horizontal segment F (300, 800) - G (400, 800).
// A curve of another pen (curve 2) and a secondary-axis curve lie on the
// same places and must never be crossed by the pen's queries.
struct HandCurve {
    HeadlessViewWindow window{800, 600};
    PrintViewState view{&window};
    CChart2D chart{&view};
    HandCurve() {
        const DrawPen* pen = chartpens::Get(0);
        const float pts[][2] = {{0, 3000}, {200, 1500}, {250, 500}, {150, -500}, {0, -1000}};
        for (int i = 0; i + 1 < 5; ++i) chart.AddLine(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], pen, 1);
        chart.AddLine(300, 800, 400, 800, pen, 1);
        chart.AddLine(0, 3000, 250, 500, chartpens::Get(1), 2);
        chart.AddSecondaryLine(0, 3000, 250, 500, pen, 3);
        chart.SetSingleSpan(500);
        chart.SetYRange(-1200, 3200);
    }
};

std::vector<float> Sorted(const std::vector<ChartCrossing>& c, bool second = false) {
    std::vector<float> v;
    for (const ChartCrossing& x : c) v.push_back(second ? x.b : x.a);
    std::sort(v.begin(), v.end());
    return v;
}

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.05f) << i;
}

TEST(ChartCrossings, LevelsAndAbscissasMeetTheHandWorkedPoints) {
    HandCurve h;
    struct Case {
        const char* what;
        bool atY;
        float value;
        std::vector<float> want;  // the crossings' a, ascending
    };
    const std::vector<Case> cases = {
        // B-C: x = 200 + 50 (1500 - 1000) / 1000 = 225.
        {"a level inside one segment", true, 1000, {225}},
        // B lies on the level: A-B and B-C both end there.
        {"a vertex on the level counts for both segments", true, 1500, {200, 200}},
        // C-D: x = 250 - 100 x 500 / 1000 = 200.
        {"the zero level", true, 0, {200}},
        // B-C: x = 200 + 50 x 700 / 1000 = 235; F-G lies on the level and
        // gives x = 0 (the line at a level of a horizontal segment).
        {"a horizontal segment on the level gives x = 0", true, 800, {0, 235}},
        {"above the curve", true, 3100, {}},
        // A-B: y = 3000 - 1500 x 100 / 200 = 2250; D-E: y = -1000 + 500 x
        // 100 / 150 = -666.67.
        {"an abscissa meets the upper and the lower branch", false, 100, {-666.67f, 2250}},
        // C alone reaches x = 250 (B-C and C-D both end there).
        {"the farthest vertex", false, 250, {500, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ChartCrossing> out = {{9, 9, 9}};
        const int n = c.atY ? h.chart.FindCrossingsAtY(c.value, chartpens::Get(0), &out)
                            : h.chart.FindCrossingsAtX(c.value, chartpens::Get(0), &out);
        EXPECT_EQ(n, static_cast<int>(c.want.size()));
        ExpectNear(Sorted(out), c.want);
        for (const ChartCrossing& x : out) EXPECT_EQ(x.b, 0.0f);
    }
}

TEST(ChartCrossings, TheLineThroughTheOriginMeetsTheCurveWhereItsSlopeDoes) {
    HandCurve h;
    std::vector<ChartCrossing> out;
    // The line y = 10 x through (100, 1000). A-B: y = 3000 - 7.5 x, so
    // 17.5 x = 3000, x = 171.43, y = 1714.29. B-C (y = 5500 - 20 x) meets
    // it at x = 183.3, outside B-C; C-D is parallel to it; D-E (y = -1000
    // + 3.33 x) at x = -150, outside D-E.
    ASSERT_EQ(h.chart.FindCrossingsOnRay(100, 1000, chartpens::Get(0), &out), 1);
    EXPECT_NEAR(out[0].a, 3000.0f / 17.5f, 0.05f);
    EXPECT_NEAR(out[0].b, 30000.0f / 17.5f, 0.5f);
}

TEST(ChartCrossings, OtherPensAndTheSecondaryAxisAreNeverCrossed) {
    HandCurve h;
    std::vector<ChartCrossing> out;
    // Curve 2 (A to C straight) at y = 1000: x = 250 x 2000 / 2500 = 200.
    EXPECT_EQ(h.chart.FindCrossingsAtY(1000, chartpens::Get(1), &out), 1);
    ExpectNear(Sorted(out), {200});
    EXPECT_EQ(h.chart.FindCrossingsAtY(1000, chartpens::Get(5), &out), 0);
    // By curve id, whatever the pen: curves 1 and 2 at y = 1000.
    EXPECT_EQ(h.chart.FindCrossingsAtYForCurves(1000, {1, 2}, &out), 2);
    ExpectNear(Sorted(out), {200, 225});
    EXPECT_EQ(h.chart.FindCrossingsAtXForCurves(100, {2}, &out), 1);
    ExpectNear(Sorted(out), {2000});  // 3000 - 2500 x 100 / 250
    // The per-point crossings hold only the main pen's curve: no 200 from
    // curve 2 and nothing of the secondary curve 3.
    const auto points = h.chart.FindCrossingsForPoints({CFPoint(100, 1000)});
    ASSERT_EQ(points.size(), 1u);
    ASSERT_EQ(points[0].size(), 1u);
    const ChartPointCrossings& g = points[0].at(0);
    ASSERT_EQ(g.atY.size(), 1u);
    EXPECT_NEAR(g.atY[0].x, 225.0f, 0.05f);
    EXPECT_EQ(g.atY[0].y, 1000.0f);
    ASSERT_EQ(g.atX.size(), 2u);
    EXPECT_EQ(g.onRay.size(), 1u);
}

// The guides' lines as (x1, y1, x2, y2), sorted.
std::vector<std::vector<float>> GuideLines(const CChart2D& c) {
    std::vector<std::vector<float>> lines;
    for (int i = 0; i < c.GetSegmentCount(); ++i) {
        const ChartSegment& s = c.GetSegment(i);
        if (s.curveId == CChart2D::kGuideCurve) lines.push_back({s.x1, s.y1, s.x2, s.y2});
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

struct Mark {
    float x, y;
    std::string label;
    bool operator<(const Mark& o) const { return x != o.x ? x < o.x : y < o.y; }
};

std::vector<Mark> GuideMarks(const CChart2D& c) {
    std::vector<Mark> marks;
    for (const auto& d : c.GetDots()) {
        if (d->GetTag() != CChart2D::kGuideCurve) continue;
        EXPECT_TRUE(d->HasTextColour());
        EXPECT_EQ(RgbRed(d->GetTextColour()), 255);
        EXPECT_EQ(RgbGreen(d->GetTextColour()), 0);
        // Labels in plain numbers (no unit set on the chart).
        marks.push_back({d->GetX(), d->GetY(), d->LabelText(d->IsLabelOnXAxis() ? c.GetXUnit() : c.GetYUnit())});
    }
    std::sort(marks.begin(), marks.end());
    return marks;
}

TEST(ChartCrossings, LevelGuidesRunToTheCrossingAndDownAndReplaceTheEarlierOnes) {
    HandCurve h;
    h.chart.AddDot(new RoundDot(50, 50, 0, 0));  // a chart's own marker stays
    h.chart.AddLevelGuides({1000});
    // Across from the y axis (x origin 0) to 225 at 1000, then down to the
    // foot of the chart (y minimum -1200).
    using Lines = std::vector<std::vector<float>>;
    EXPECT_EQ(GuideLines(h.chart), (Lines{{0, 1000, 225, 1000}, {225, 1000, 225, -1200}}));
    const DrawPen* pen = h.chart.GetCurvePen(CChart2D::kGuideCurve, nullptr, nullptr);
    EXPECT_EQ(pen, CGDIProvider::GetRedPen());
    std::vector<Mark> marks = GuideMarks(h.chart);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].x, 0.0f);
    EXPECT_EQ(marks[0].y, 1000.0f);
    EXPECT_NE(marks[0].label.find("1000"), std::string::npos) << marks[0].label;
    EXPECT_EQ(marks[1].x, 225.0f);
    EXPECT_EQ(marks[1].y, -1200.0f);
    EXPECT_NE(marks[1].label.find("225"), std::string::npos) << marks[1].label;
    for (const auto& d : h.chart.GetDots())
        if (d->GetTag() == CChart2D::kGuideCurve) EXPECT_FALSE(d->IsMarkerShown());

    // A second run leaves only its own guides: at 0 the crossing is 200.
    h.chart.AddLevelGuides({0});
    EXPECT_EQ(GuideLines(h.chart), (Lines{{0, 0, 200, 0}, {200, 0, 200, -1200}}));
    EXPECT_EQ(GuideMarks(h.chart).size(), 2u);
    // An empty list changes nothing, not even the old guides.
    h.chart.AddLevelGuides({});
    EXPECT_EQ(GuideLines(h.chart).size(), 2u);
    // The curves themselves and the chart's own marker are untouched.
    EXPECT_EQ(h.chart.GetDots().size(), 3u);
    h.chart.RemoveLinesByCurve(CChart2D::kGuideCurve);
    h.chart.RemoveDotsByTag(CChart2D::kGuideCurve);
    EXPECT_EQ(h.chart.GetDots().size(), 1u);
    EXPECT_EQ(h.chart.GetSegmentCount(), 7);
}

TEST(ChartCrossings, DesignPointGuidesMarkThePointItsLevelItsAbscissaAndItsEccentricity) {
    HandCurve h;
    h.chart.AddLevelGuides({1500});
    h.chart.AddDesignPointGuides({CFPoint(100, 1000)});
    // The level 1000 meets B-C at 225; the abscissa 100 meets A-B at 2250
    // and D-E at -666.67; the line y = 10 x meets A-B at (171.43,
    // 1714.29) (hand values of the tests above).
    const std::vector<std::vector<float>> lines = GuideLines(h.chart);
    ASSERT_EQ(lines.size(), 7u);
    auto has = [&lines](float x1, float y1, float x2, float y2) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::vector<float>& l) {
            return std::abs(l[0] - x1) < 0.05f && std::abs(l[1] - y1) < 0.5f && std::abs(l[2] - x2) < 0.05f &&
                   std::abs(l[3] - y2) < 0.5f;
        });
    };
    EXPECT_TRUE(has(0, 1000, 225, 1000));
    EXPECT_TRUE(has(225, 1000, 225, -1200));
    EXPECT_TRUE(has(100, -1200, 100, 2250));
    EXPECT_TRUE(has(100, 2250, 0, 2250));
    EXPECT_TRUE(has(100, -1200, 100, -666.67f));
    EXPECT_TRUE(has(100, -666.67f, 0, -666.67f));
    EXPECT_TRUE(has(0, 0, 171.43f, 1714.29f));
    EXPECT_FALSE(has(0, 1500, 200, 1500)) << "the level guides of 1500 were replaced";
    // The point and the eccentricity crossing are labelled "x, y" in whole
    // numbers and drawn with their symbol; the axis markers are labels
    // alone.
    std::vector<std::string> labelled;
    for (const auto& d : h.chart.GetDots())
        if (d->GetTag() == CChart2D::kGuideCurve && d->IsMarkerShown()) labelled.push_back(d->GetLabelTemplate());
    std::sort(labelled.begin(), labelled.end());
    EXPECT_EQ(labelled, (std::vector<std::string>{"100, 1000", "171, 1714"}));
    EXPECT_EQ(GuideMarks(h.chart).size(), 8u);
}

}  // namespace chart_crossings_test
