// The chart information window's contents and placement: the lines of the
// read-out cursor of a view's charts, stepping every chart of a report, and
// the rectangle the window opens in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/ChartInfo.h"
#include "graphics/Chart2D.h"
#include "graphics/PrintViewState.h"
#include "graphics/ReportSettings.h"

namespace {

struct TwoCharts {
    HeadlessViewWindow window;
    PrintViewState view{&window};
    CGlyph root{&view};
    CChart2D* first = new CChart2D(&view);
    CChart2D* second = new CChart2D(&view);
    TwoCharts() {
        BuiltinSettings().Reset();
        SetReportSettings(nullptr);
        view.SetRoot(&root);
        for (CChart2D* c : {first, second}) {
            for (float l : {0.0f, 6000.0f, 8000.0f, 0.0f}) c->AddSpan(l);
            c->SetSize(400, 100);
            root.AddChild(c);
        }
        first->SetHeaderText("Load Case 1 : Dead");
        for (float x : {0.0f, 3000.0f, 9000.0f}) {
            ChartReadoutPoint p;
            p.x = x;
            p.AddValue(x / 1000.0f, 1, false);
            first->AddReadoutPoint(p);
        }
        ChartReadoutPoint both;
        both.x = 3000.0f;
        both.AddValue(1.5f, 1, false);
        both.AddValue(-2.25f, 2, false);
        second->AddReadoutPoint(both);
    }
};

TEST(ChartInfo, NextPointStepsEveryChartAndWritesItsValues) {
    TwoCharts t;
    ChartInfoContent info;
    ASSERT_TRUE(StepReadoutPoints(&t.root, info, true));
    const std::vector<std::string>& lines = info.GetLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].rfind("Column: ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("Position: ", 0), 0u);
    EXPECT_EQ(lines[2], "Load Case 1 : Dead: 0");
    // A chart without a title is "Chart <n>"; several values get a title
    // line and indented values.
    EXPECT_EQ(lines[3], "Chart 2:");
    EXPECT_EQ(lines[4], "  1.5");
    EXPECT_EQ(lines[5], "  -2.25");
    EXPECT_EQ(info.GetMomentHelpKind(), 1);
    float x = -1;
    ASSERT_TRUE(info.GetReadoutX(&x));
    EXPECT_FLOAT_EQ(x, 0.0f);
    // The next step goes on to x = 3000; the previous one from there wraps
    // back to the first point, the one before that to the last.
    StepReadoutPoints(&t.root, info, true);
    EXPECT_FLOAT_EQ(t.first->GetCursor().x, 3000.0f);
    StepReadoutPoints(&t.root, info, false);
    StepReadoutPoints(&t.root, info, false);
    EXPECT_FLOAT_EQ(t.first->GetCursor().x, 9000.0f);
    EXPECT_EQ(info.ClipboardText().substr(0, lines[0].size() + 2), info.GetLines()[0] + "\r\n");
    info.Reset();
    EXPECT_TRUE(info.GetLines().empty());
    EXPECT_EQ(info.GetMomentHelpKind(), 2);
}

TEST(ChartInfo, ARootWithoutChartsStepsNothing) {
    HeadlessViewWindow window;
    PrintViewState view(&window);
    CGlyph root(&view);
    ChartInfoContent info;
    EXPECT_FALSE(StepReadoutPoints(&root, info, true));
    EXPECT_FALSE(StepReadoutPoints(nullptr, info, true));
    EXPECT_FALSE(info.GetReadoutX(nullptr));
}

TEST(ChartInfo, TheWindowOpensOnTheScreen) {
    const ChartInfoRect screen{0, 0, 1600, 1000};
    const ChartInfoRect fallback{1410, 715, 170, 265};
    struct Case {
        ChartInfoRect saved, expected;
    };
    const Case cases[] = {
        {{100, 100, 200, 300}, {100, 100, 200, 300}},   // inside: kept
        {{0, 0, 0, 0}, fallback},                       // never opened
        {{1500, 100, 200, 300}, fallback},              // beyond the right edge
        {{100, -5, 200, 300}, fallback},                // above the top
        {{100, 800, 200, 300}, fallback},               // below the bottom
        {{100, 100, 50, 300}, fallback},                // too narrow
        {{1400, 700, 200, 300}, {1400, 700, 200, 300}}, // touching the corner
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceChartInfoWindow(c.saved, screen), c.expected) << c.saved.left;
    // An area that does not start at the origin (a panel at the left).
    EXPECT_EQ(PlaceChartInfoWindow({0, 0, 0, 0}, {100, 30, 1500, 970}), (ChartInfoRect{1410, 715, 170, 265}));
}

}  // namespace

// The help page of the window: the load-case and combination topics open
// the moment diagram or envelope page, in any letter case; other topics
// their own page, at the window's name.
TEST(ChartInfo, TheHelpShowsTheTopicAtTheWindowsName) {
    struct Case {
        const char* topic;
        int momentHelpKind;
        const char* target;
    } cases[] = {
        {"FRAME_LOAD_CASES.HTM", 0, "frame_moment_diagram.htm#dlgChartInfo"},
        {"frame_load_cases.htm", 1, "frame_moment_envelope.htm#dlgChartInfo"},
        {"frame_load_combinations.htm", 2, "frame_moment_envelope.htm#dlgChartInfo"},
        {"frame_input_loadscases.htm", 0, "frame_input_loadscases.htm#dlgChartInfo"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        ChartInfoContent info;
        info.SetHelpInfo(c.topic, "dlgChartInfo");
        info.SetMomentHelpKind(c.momentHelpKind);
        EXPECT_EQ(info.HelpTarget(), c.target) << c.topic;
    }
}

// The diagram below the lines: its extents over every segment end, its
// scales in the box (0 for a range of 0), the last pen given to a key,
// and a reset that empties it but keeps the read-out x.
TEST(ChartInfo, TheDiagramScalesItsSegmentsIntoTheBox) {
    ChartInfoContent info;
    EXPECT_FALSE(info.GetPen(1, nullptr, nullptr));
    EXPECT_FLOAT_EQ(info.LayoutDiagram(100, 80).scaleX, 0.0f);
    DrawPen red{DrawPen::kSolid, 1, 0x0000FF}, blue{DrawPen::kSolid, 1, 0xFF0000};
    info.AddSegment(-2, 0, 3, 10, red, 1, "", 0);
    info.AddSegment(3, 10, 8, 10, blue, 1, "", 7);
    info.AddLabel(3, 10, "10", true, -2);
    const ChartInfoDiagram d = info.LayoutDiagram(100, 80);
    EXPECT_FLOAT_EQ(d.minX, -2);
    EXPECT_FLOAT_EQ(d.maxX, 8);
    EXPECT_FLOAT_EQ(d.minY, 0);
    EXPECT_FLOAT_EQ(d.maxY, 10);
    EXPECT_FLOAT_EQ(d.scaleX, 10.0f);
    EXPECT_FLOAT_EQ(d.scaleY, 8.0f);
    DrawPen pen;
    int flag = 0;
    ASSERT_TRUE(info.GetPen(1, &pen, &flag));
    EXPECT_EQ(pen.colour, blue.colour);
    EXPECT_EQ(flag, 7);
    // Level segments only: no vertical range, the y scale is 0.
    ChartInfoContent level;
    level.AddSegment(0, 5, 4, 5, red, 2, "", 0);
    EXPECT_FLOAT_EQ(level.LayoutDiagram(100, 80).scaleY, 0.0f);
    info.SetReadoutX(2500);
    info.Reset();
    EXPECT_TRUE(info.GetSegments().empty());
    EXPECT_TRUE(info.GetLabels().empty());
    EXPECT_FALSE(info.GetPen(1, nullptr, nullptr));
    float x = 0;
    EXPECT_TRUE(info.GetReadoutX(&x));
    EXPECT_FLOAT_EQ(x, 2500);
}

// The window moves out of the cursor's way: to the left edge of the main
// window's client area, else to its right edge, else it stays.
TEST(ChartInfo, TheWindowMovesClearOfTheCursor) {
    const ChartInfoRect client{0, 100, 1200, 800};
    struct Case {
        const char* what;
        int windowLeft, x;
        int left;  // the window's left afterwards
    } cases[] = {
        {"the cursor beside the window", 1000, 500, 1000},
        {"the cursor through the window: to the left edge", 1000, 1050, 0},
        {"a pixel beside still counts", 1000, 999, 0},
        {"the cursor at the left edge too: to the right edge", 0, 50, 1200 - 170},
    };
    for (const Case& c : cases) {
        const ChartInfoRect window{c.windowLeft, 600, 170, 265};
        const ChartInfoRect moved = MoveChartInfoClear(window, c.x, 150, 850, client, 1000);
        EXPECT_EQ(moved.left, c.left) << c.what;
        EXPECT_EQ(moved.top, window.top) << c.what;
    }
    // Both edges meet the line (a window wider than half the area): it stays.
    const ChartInfoRect wide{400, 600, 700, 265};
    EXPECT_EQ(MoveChartInfoClear(wide, 600, 150, 850, client, 1000), wide);
    // Moved below the screen's end it is lifted onto the screen.
    const ChartInfoRect low{1000, 900, 170, 265};
    EXPECT_EQ(MoveChartInfoClear(low, 1050, 150, 1000, client, 1000).top, 1000 - 265);
}

// The window sized to its contents grows away from the main window's
// centre and never leaves the screen. Screen 1280 x 800; the main window's
// client area from (0, 50), 1280 x 700, centre (640, 400). Each result is
// worked out by hand in its comment.
TEST(ChartInfoWindowPlace, AutoSizeGrowsAwayFromTheCentreAndStaysOnTheScreen) {
    const ChartInfoRect screen{0, 0, 1280, 800}, client{0, 50, 1280, 700};
    struct Case {
        const char* what;
        ChartInfoRect window;
        int width, height;
        ChartInfoRect fitted;
    } cases[] = {
        // Centre (185, 232): left of and above the centre, so left and top stay.
        {"upper left grows right and down", {100, 100, 170, 265}, 300, 400, {100, 100, 300, 400}},
        // Centre (1175, 647): right and below, so the right edge 1260 and
        // the bottom 780 stay: left 1260 - 300, top 780 - 400.
        {"lower right grows left and up", {1090, 515, 170, 265}, 300, 400, {960, 380, 300, 400}},
        // Centre (585, 232) is left of the centre: grown right it would end
        // at 500 + 900 = 1400, off the screen, so it goes against the
        // client's left edge and top.
        {"off the screen goes against the client area", {500, 100, 170, 265}, 900, 400, {0, 50, 900, 400}},
        // Limited to 1280 - 20 by 800 - 20; against the client's top at 50
        // its bottom would be 830, so it is lifted to 800 - 780 = 20.
        {"larger than the screen", {100, 100, 170, 265}, 2000, 1000, {0, 20, 1260, 780}},
        // At least 150 wide; it shrinks upward from its bottom 780: top 680.
        {"narrow contents below the centre", {1090, 515, 170, 265}, 80, 100, {1110, 680, 150, 100}},
    };
    for (const Case& c : cases) EXPECT_EQ(AutoSizeChartInfo(c.window, c.width, c.height, client, screen), c.fitted) << c.what;
}

// The window keeps clear of a rectangle as of the cursor line. A window
// 170 x 265 at (800, 300) in a client area from (0, 0) 1000 wide; screen
// 768 high:
// - a rectangle it does not meet: it stays;
// - one it meets: it goes to the client's left edge (left 0);
// - one that meets it there too (0 to 820): to the right edge,
//   1000 - 170 = 830;
// - one as wide as the client: it stays;
// - at the left edge, a window reaching below the screen comes up to end
//   at 768: top 768 - 265 = 503.
TEST(ChartInfoPlacement, TheWindowMovesClearOfTheSelectedEntry) {
    const ChartInfoRect window{800, 300, 170, 265}, client{0, 0, 1000, 700};
    struct Case {
        ChartInfoRect window, area;
        int left, top;
    } cases[] = {
        {window, {100, 100, 50, 20}, 800, 300},
        {window, {850, 350, 40, 2}, 0, 300},
        {window, {0, 350, 820, 2}, 830, 300},
        {window, {0, 350, 1000, 2}, 800, 300},
        {{800, 600, 170, 265}, {850, 650, 40, 2}, 0, 503},
    };
    for (const Case& c : cases) {
        const ChartInfoRect moved = MoveChartInfoClearOfRect(c.window, c.area, client, 768);
        EXPECT_EQ(moved.left, c.left) << c.area.left << "," << c.area.width;
        EXPECT_EQ(moved.top, c.top) << c.area.left << "," << c.area.width;
        EXPECT_EQ(moved.width, c.window.width);
    }
}

namespace {

// A chart of one span in a view of the given kind, with a curve for each
// legend and one read-out point of the values at x = 2000.
struct ViewChart {
    HeadlessViewWindow window;
    PrintViewState view{&window};
    CGlyph root{&view};
    CChart2D* chart = new CChart2D(&view);
    ViewChart(int viewType, const std::vector<std::string>& legends, const std::vector<float>& values) {
        BuiltinSettings().Reset();
        SetReportSettings(nullptr);
        view.SetViewType(viewType);
        view.SetRoot(&root);
        for (float l : {0.0f, 6000.0f, 0.0f}) chart->AddSpan(l);
        chart->SetSize(400, 100);
        chart->SetHeaderText("Shear");
        root.AddChild(chart);
        for (size_t i = 0; i < legends.size(); ++i)
            chart->AddLine(0, 0, 6000, 1, nullptr, static_cast<int>(i), legends[i]);
        ChartReadoutPoint p;
        p.x = 2000.0f;
        for (size_t i = 0; i < values.size(); ++i) p.AddValue(values[i], static_cast<int>(i), false);
        chart->AddReadoutPoint(p);
        chart->SetCurrentReadoutPoint(p);
    }
    // The lines after the two position lines.
    std::vector<std::string> Lines(int index = 0) {
        ChartInfoContent info;
        FillChartInfo(info, *chart, index);
        std::vector<std::string> lines = info.GetLines();
        if (index == 0) {
            EXPECT_GE(lines.size(), 2u);
            EXPECT_EQ(lines[0].rfind("Column: ", 0), 0u);
            EXPECT_EQ(lines[1].rfind("Position: ", 0), 0u);
            float x = 0;
            EXPECT_TRUE(info.GetReadoutX(&x));
            EXPECT_FLOAT_EQ(x, 2000.0f);
            lines.erase(lines.begin(), lines.begin() + std::min<size_t>(2, lines.size()));
        }
        return lines;
    }
};

// The beam shear, deflection and ultimate design views write their own
// lines (the values without a unit as plain numbers).
TEST(ChartInfo, TheDesignViewsWriteTheirOwnLines) {
    struct Case {
        const char* what;
        int viewType;
        int index;
        std::vector<std::string> legends;
        std::vector<float> values;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"shear, one value: the title beside it", 170, 0, {}, {12.5f}, {"Shear: 12.5"}},
        {"shear, three values and three legends", 170, 0, {"Vu", "phiVuc", "phiVu"}, {10, 20, 30},
         {"Shear:", "  Vu     : 10", "  phiVuc : 20", "  phiVu  : 30"}},
        {"shear, four values going round two legends", 170, 0, {"A", "B"}, {1, 2, 3, 4},
         {"Shear:", "  A : 1", "  B : 2", "  A : 3", "  B : 4"}},
        {"deflection, two curves and six values: two rows of three, the columns lined up", 171, 0, {"A", "Bb"},
         {1, 22.5f, 3, 10.25f, 2, 300}, {"Shear:", "  A  : 1     22.5 3", "  Bb : 10.25 2    300"}},
        {"deflection, five values over two curves: the title alone", 171, 0, {"A", "B"}, {1, 2, 3, 4, 5},
         {"Shear:"}},
        {"deflection, a chart after the first: no position lines", 171, 1, {"A"}, {-4, 5},
         {"Shear:", "  A : -4 5"}},
        {"ultimate, a later chart: legends and values without sign", 172, 2, {"Top", "Bottom"}, {-1.5f, 2, -3, 4},
         {"Shear:", "  Top", "    Top    : 1.5", "    Bottom : 2", "  Bottom", "    Top    : 3", "    Bottom : 4"}},
        {"ultimate, the chart at index 1 keeps the sign", 175, 1, {"P", "Q"}, {-1.5f, 2, -3, 4},
         {"Shear:", "  Top", "    P : -1.5", "    Q : 2", "  Bottom", "    P : -3", "    Q : 4"}},
        {"ultimate, one value: the title line alone", 178, 1, {"P"}, {-7}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewChart v(c.viewType, c.legends, c.values);
        EXPECT_EQ(v.Lines(c.index), c.lines);
    }
}

// The reinforcement chart of an ultimate view (index 0) names the rows of
// each face, padded to the longest name of the face's half.
TEST(ChartInfo, TheUltimateReinforcementChartNamesTheRowsOfEachFace) {
    const std::vector<float> values = {1, 2, 3, 4, 5, 6, -7, -8, -9, -10, -11, -12};
    ViewChart v(178, {"a", "b"}, values);
    const std::vector<std::string> expected = {
        "Shear:",          "  Top",           "    Total    : 1", "    Ultimate : 2", "    Shear    : 3",
        "    Service  : 4", "    Transfer : 5", "    Min      : 6", "  Bottom",       "    Total    : 7",
        "    Ultimate : 8", "    Shear    : 9", "    Service  : 10", "    Transfer : 11", "    Min      : 12"};
    EXPECT_EQ(v.Lines(), expected);
    // Four values: two rows a face, padded to "Ultimate".
    ViewChart four(178, {}, {1, 2, 3, 4});
    EXPECT_EQ(four.Lines(), (std::vector<std::string>{"Shear:", "  Top", "    Total    : 1", "    Ultimate : 2",
                                                      "  Bottom", "    Total    : 3", "    Ultimate : 4"}));
}

// Any other view keeps the general lines: each value after its padded
// legend and a single " : ".
TEST(ChartInfo, AnotherViewWritesTheValuesAfterTheirLegends) {
    ViewChart v(-1, {"Dead", "Live"}, {1, 2});
    EXPECT_EQ(v.Lines(), (std::vector<std::string>{"Shear:", "  Dead : 1", "  Live : 2"}));
}

}  // namespace
