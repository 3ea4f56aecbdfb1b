// The clipping drawing context through the recording device: what reaches
// the device, with which coordinates, for the edge cases of its clipping
// and conversion rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/ClipDC.h"
#include "graphics/RecordingTarget.h"

namespace {

std::vector<int> RecordedArgs(const RecordingTarget& t, const std::string& op, size_t index = 0) {
    const auto calls = t.CallsOf(op);
    return index < calls.size() ? calls[index].args : std::vector<int>();
}

}  // namespace

TEST(ClipDC, LinesLeftOfTheClipAndThickPens) {
    struct Case {
        const char* name;
        int penWidth;
        bool drawn;
    };
    // The segment (-10, 5) to (-5, 5) with the clip starting at x = 0: a thin
    // pen draws nothing; a 3-unit pen's band (2 x 3 around the line) reaches
    // x >= 0 and the line is drawn.
    const Case cases[] = {{"thin pen", 0, false}, {"one unit", 1, false}, {"three units", 3, true}};
    for (const Case& c : cases) {
        RecordingTarget t;
        CClipDC dc(&t, 0, 0, 100, 100);
        DrawPen pen;
        pen.width = c.penWidth;
        dc.SelectPen(pen);
        dc.MoveTo(-10, 5);
        EXPECT_EQ(dc.LineTo(-5, 5), c.drawn) << c.name;
        EXPECT_EQ(t.CallsOf("LineTo").size(), c.drawn ? 1u : 0u) << c.name;
        EXPECT_EQ(dc.GetCurrentPosition().x, -5.0f) << c.name;
        EXPECT_EQ(dc.GetCurrentPosition().y, 5.0f) << c.name;
    }
}

TEST(ClipDC, ACrossingSegmentIsDrawnFromItsTrueEnds) {
    RecordingTarget t;
    CClipDC dc(&t, 0, 0, 100, 100);
    dc.MoveTo(-50, 50);
    EXPECT_TRUE(dc.LineTo(150, 50));
    // The recorder's line: from the device's current position to the end.
    EXPECT_EQ(RecordedArgs(t, "LineTo"), (std::vector<int>{-50, 50, 150, 50}));
}

TEST(ClipDC, MeasuringTextOutsideTheClip) {
    RecordingTarget t;
    t.recordMeasures = true;
    CClipDC dc(&t, 0, 0, 100, 100);
    LogFont f;
    f.height = -13;
    dc.SelectFont(f);
    CFRect r(500, 500, 600, 520);
    EXPECT_EQ(dc.DrawText("abc", &r, DT_CALCRECT), 16);
    // Drawing there shows nothing.
    EXPECT_EQ(dc.DrawText("abc", &r, DT_LEFT), 0);
    EXPECT_TRUE(t.Texts().empty());
}

TEST(ClipDC, QuarterTurnTextBelowTheClipReachingIntoIt) {
    struct Case {
        float y;
        bool drawn;
    };
    // The clip is 0..100 high; text of "abcdef" (6 x 8 = 48 long) turned up
    // from below.
    const Case cases[] = {{120, true}, {147, true}, {160, false}};
    for (const Case& c : cases) {
        RecordingTarget t(RecordingTarget::Screen(100, 100));
        CClipDC dc(&t, 0, 0, 100, 100);
        LogFont f;
        f.height = -13;
        f.escapement = 900;
        dc.SelectFont(f);
        EXPECT_EQ(dc.TextOut(50, c.y, "abcdef"), c.drawn) << c.y;
        EXPECT_EQ(t.Texts().size(), c.drawn ? 1u : 0u) << c.y;
    }
}

TEST(ClipDC, APolygonCoveringTheClipWithAllVerticesOutside) {
    RecordingTarget t;
    CClipDC dc(&t, 0, 0, 100, 100);
    const std::vector<CFPoint> big = {CFPoint(-50, -50), CFPoint(150, -50), CFPoint(150, 150), CFPoint(-50, 150)};
    EXPECT_TRUE(dc.Polygon(big));
    EXPECT_EQ(t.CallsOf("Polygon").size(), 1u);
    const std::vector<CFPoint> away = {CFPoint(200, 200), CFPoint(300, 200), CFPoint(250, 300)};
    EXPECT_FALSE(dc.Polygon(away));
    EXPECT_EQ(t.CallsOf("Polygon").size(), 1u);
}

TEST(ClipDC, PointsOnTheEdgesAreInside) {
    CClipDC dc(nullptr, 0, 0, 100, 50);
    struct Case {
        float x, y;
        bool in;
    };
    const Case cases[] = {{100, 25, true}, {0, 0, true}, {100.01f, 25, false}, {50, 50, true}, {50, -0.01f, false}};
    for (const Case& c : cases) EXPECT_EQ(dc.PtInClip(c.x, c.y), c.in) << c.x << ", " << c.y;
}

// A filled rectangle reaches the device when any of it lies in the clip,
// its edges included, whichever way round its corners are given.
TEST(ClipDC, RectanglesReachTheDeviceWhenAnyOfThemIsInTheClip) {
    struct Case {
        float x1, y1, x2, y2;
        bool drawn;
    };
    const Case cases[] = {
        {10, 10, 20, 20, true},      // inside
        {0, 0, 100, 50, true},       // the clip itself
        {20, 20, 10, 10, true},      // corners the other way round
        {-10, 10, 10, 20, true},     // across the left edge
        {90, -5, 120, 60, true},     // across three edges
        {-10, -10, 110, 60, true},   // round the whole clip
        {100, 10, 120, 20, true},    // touching the right edge
        {100.5f, 10, 120, 20, false},
        {10, 50.5f, 20, 60, false},  // below
        {-20, -20, -1, -1, false},
        {30, 30, 30, 30, true},      // a point inside
    };
    for (const Case& c : cases) {
        RecordingTarget t;
        CClipDC dc(&t, 0, 0, 100, 50);
        dc.FillRect(CFRect(c.x1, c.y1, c.x2, c.y2), 0);
        EXPECT_EQ(t.CallsOf("FillRect").size(), c.drawn ? 1u : 0u) << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2;
    }
}

TEST(ClipDC, CoordinatesAreTruncatedAfterOrBeforeTheShift) {
    RecordingTarget t;
    CClipDC dc(&t, 10.7f, 0, 200, 100);
    // A point: trunc(15.2 - 10.7) = 4; a rectangle corner: trunc(15.2) -
    // trunc(10.7) = 5.
    EXPECT_EQ(dc.ToDevice(15.2f, 3).x, 4);
    dc.MoveTo(15.2f, 3);
    dc.LineTo(30.2f, 3);
    EXPECT_EQ(RecordedArgs(t, "MoveTo")[0], 4);
    EXPECT_TRUE(dc.Rectangle(15.2f, 10, 40.9f, 20));
    EXPECT_EQ(RecordedArgs(t, "Rectangle"), (std::vector<int>{5, 10, 30, 20}));
}

TEST(ClipDC, TheParabolicArcHangsFromItsSides) {
    struct Case {
        bool flip, left, right;
        std::vector<int> first, middle, last;  // device points (x, y)
        size_t vertices;
    };
    // The rectangle 0..10 x 0..4: without flip the sides are half the height
    // above the bottom and the middle touches the bottom; with flip it hangs
    // from the top.
    const Case cases[] = {
        {false, true, true, {0, 2}, {5, 4}, {10, 2}, 11},
        {true, true, true, {0, 2}, {5, 0}, {10, 2}, 11},
        {false, false, true, {5, 4}, {8, 3}, {10, 2}, 6},
    };
    for (const Case& c : cases) {
        RecordingTarget t;
        CClipDC dc(&t, 0, 0, 100, 100);
        ASSERT_TRUE(dc.ParabolicArc(CFRect(0, 0, 10, 4), c.flip, c.left, c.right));
        std::vector<std::vector<int>> pts;
        // A line is recorded from its start to its end: its end is the vertex.
        for (const auto& call : t.calls)
            if (call.op == "MoveTo" || call.op == "LineTo")
                pts.push_back({call.args[call.args.size() - 2], call.args.back()});
        // The last move puts the pen back where it was.
        ASSERT_EQ(pts.size(), c.vertices + 1) << c.flip;
        EXPECT_EQ(pts.front(), c.first) << c.flip;
        EXPECT_EQ(pts[c.vertices / 2], c.middle) << c.flip;
        EXPECT_EQ(pts[c.vertices - 1], c.last) << c.flip;
        EXPECT_EQ(pts.back(), (std::vector<int>{0, 0}));
    }
    RecordingTarget t;
    CClipDC dc(&t, 0, 0, 100, 100);
    EXPECT_FALSE(dc.ParabolicArc(CFRect(0, 0, 10, 4), false, false, false));
    EXPECT_TRUE(t.calls.empty());
}
