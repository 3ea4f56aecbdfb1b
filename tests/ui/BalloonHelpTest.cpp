// The balloon help: its size from what it holds, its place and tail on
// the work area, and the rules that close it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ui/BalloonHelp.h"

namespace balloonhelp_test {

using namespace balloon;

TEST(BalloonHelp, TheHeaderPutsIconButtonAndTitleSideBySideEightApart) {
    struct Case {
        HeaderContents contents;
        int width, height;
    } cases[] = {
        {{}, 0, 0},
        // title alone: its own size
        {{0, 0, false, 0, 0, 60, 13}, 60, 13},
        // close button alone: no gap before it
        {{0, 0, true, 17, 17, 0, 0}, 17, 17},
        // icon 16 + 8 + button 17 + 8 + title 60 = 109; tallest 17
        {{16, 16, true, 17, 17, 60, 13}, 109, 17},
        // icon 32 high + 8 + title 60 = 92 wide, 32 high
        {{24, 32, false, 0, 0, 60, 13}, 92, 32},
    };
    for (const Case& c : cases) {
        const Size s = HeaderSize(c.contents);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
    }
    // An empty balloon: client 0 x (0 + 8 + 0); window 16 x 44.
    const Size client = ClientSize({0, 0}, {0, 0});
    EXPECT_EQ(client.width, 0);
    EXPECT_EQ(client.height, 8);
    EXPECT_EQ(WindowSize(client).width, 16);
    EXPECT_EQ(WindowSize(client).height, 44);
    // The wider of header and body: 109 x (17 + 8 + 40).
    const Size both = ClientSize({109, 17}, {150, 40});
    EXPECT_EQ(both.width, 150);
    EXPECT_EQ(both.height, 65);
}

TEST(BalloonHelp, TheTailPointsAtTheAnchorInEachQuadrant) {
    // Client 200 x 50: window 216 x 86; d = (216 - 20) / 4 = 49. Work area
    // 1280 x 800, centre (640, 400).
    const Rect work{0, 0, 1280, 800};
    const Size window{216, 86};
    struct Case {
        Point anchor;
        int quadrant;
        Point tip;  // window coordinates
        int x, y;   // window origin
        int bodyTop, bodyBottom;
    } cases[] = {
        // upper left: tip (d, 1) = (49, 1); origin (100 - 49, 100 - 1)
        {{100, 100}, 1, {49, 1}, 51, 99, 20, 86},
        // upper right, away from the edge: tip (3d + 20, 1) = (167, 1)
        {{700, 100}, 0, {167, 1}, 533, 99, 20, 86},
        // lower left: tip (d, H - 2) = (49, 84); origin (51, 600 - 84)
        {{100, 600}, 3, {49, 84}, 51, 516, 0, 66},
        // lower right: tip (167, 84)
        {{900, 400}, 2, {167, 84}, 733, 316, 0, 66},
    };
    for (const Case& c : cases) {
        const Placement p = Place(window, c.anchor, work);
        EXPECT_EQ(p.quadrant, c.quadrant) << c.anchor.x;
        EXPECT_EQ(p.tail[1].x, c.tip.x) << c.anchor.x;
        EXPECT_EQ(p.tail[1].y, c.tip.y) << c.anchor.x;
        EXPECT_EQ(p.x, c.x) << c.anchor.x;
        EXPECT_EQ(p.y, c.y) << c.anchor.x;
        EXPECT_EQ(p.bodyTop, c.bodyTop);
        EXPECT_EQ(p.bodyBottom, c.bodyBottom);
        // The tip lies on the anchor.
        EXPECT_EQ(p.x + p.tail[1].x, c.anchor.x);
        EXPECT_EQ(p.y + p.tail[1].y, c.anchor.y);
    }
}

TEST(BalloonHelp, NearTheRightEdgeTheBalloonShiftsLeftAndTheTipRight) {
    // Anchor (1270, 100), upper right: tip 167, origin x = 1103, and
    // 1103 + 216 >= 1280, so dx = 1280 - 1103 - 216 = -39: the window goes
    // to 1064 and the tip to 167 + 39 = 206, still on the anchor.
    const Placement p = Place({216, 86}, {1270, 100}, {0, 0, 1280, 800});
    EXPECT_EQ(p.x, 1064);
    EXPECT_EQ(p.tail[1].x, 206);
    EXPECT_EQ(p.x + p.width, 1280);
    EXPECT_EQ(p.x + p.tail[1].x, 1270);
    // The tail's other points stay where they were.
    EXPECT_EQ(p.tail[0].x, 147);
    EXPECT_EQ(p.tail[2].x, 167);
}

TEST(BalloonHelp, AboveTheWorkAreaTheBalloonShiftsDownAndTheTipKeepsItsHeight) {
    // Anchor (100, -30): origin y = -31; y + 20 = -11 < 0, so
    // dy = 0 - (-31) - 20 = 11 and the window goes to y = -20.
    const Placement p = Place({216, 86}, {100, -30}, {0, 0, 1280, 800});
    EXPECT_EQ(p.y, -20);
    EXPECT_EQ(p.tail[1].y, 1);
}

TEST(BalloonHelp, TheTailIsClampedBeforeTheShift) {
    // The empty balloon, 16 x 44: d = (16 - 20) / 4 = -1, so quadrant 0's
    // x values -3, 17, 17 are all clamped to 8 .. 16 - 8 = 8.
    const Placement p = Place({16, 44}, {700, 100}, {0, 0, 1280, 800});
    for (const Point& t : p.tail) EXPECT_EQ(t.x, 8);
    // At the right edge the shift moves the tip alone, past that range:
    // origin 1279 - 8 = 1271, dx = 1280 - 1271 - 16 = -7, tip 8 + 7 = 15.
    const Placement edge = Place({16, 44}, {1279, 100}, {0, 0, 1280, 800});
    EXPECT_EQ(edge.tail[1].x, 15);
    EXPECT_EQ(edge.tail[0].x, 8);
}

// The window side as a record of what it was asked.
struct Recorder {
    std::vector<std::string> calls;
    CBalloonHelp::Window Window() {
        CBalloonHelp::Window w;
        w.show = [this] { calls.push_back("show"); };
        w.hide = [this] { calls.push_back("hide"); };
        w.startTimer = [this](int ms) { calls.push_back("timer " + std::to_string(ms)); };
        w.stopTimer = [this] { calls.push_back("stop"); };
        w.openLink = [this](const std::string& l) { calls.push_back("open " + l); };
        return w;
    }
};

TEST(BalloonHelp, EachOptionClosesOnItsOwnEvent) {
    struct Case {
        unsigned option;
        Event event;
        bool closes;
    } cases[] = {
        {kCloseOnLButtonUp, Event::lButtonUp, true},   {kCloseOnLButtonUp, Event::lButtonDown, false},
        {kCloseOnMButtonUp, Event::mButtonUp, true},   {kCloseOnRButtonUp, Event::rButtonUp, true},
        {kCloseOnLButtonDown, Event::lButtonDown, true}, {kCloseOnMButtonDown, Event::mButtonDown, true},
        {kCloseOnRButtonDown, Event::rButtonDown, true}, {kCloseOnKeyPress, Event::keyDown, true},
        {kCloseOnKeyPress, Event::lButtonUp, false},   {kCloseOnMouseOptions, Event::doubleClick, false},
    };
    for (const Case& c : cases) {
        CBalloonHelp b;
        ASSERT_TRUE(b.ShowBalloon("Title", "Body", {10, 10}, c.option, "3222"));
        b.OnEvent(c.event);
        EXPECT_EQ(!b.IsShown(), c.closes) << c.option;
    }
}

TEST(BalloonHelp, AMouseMoveClosesOnlyBeyondTheTolerance) {
    CBalloonHelp b;
    b.ShowBalloon("", "Body", {0, 0}, kCloseOnMouseMove, "edit", {}, 0, {100, 100});
    b.OnMouseMove({103, 97});  // 3 in x and y: within the tolerance of 3
    EXPECT_TRUE(b.IsShown());
    b.OnMouseMove({100, 104});
    EXPECT_FALSE(b.IsShown());
}

TEST(BalloonHelp, TheAutoCloseTimerHidesItAndZeroKeepsItOpen) {
    Recorder r;
    CBalloonHelp b;
    b.SetWindow(r.Window());
    b.ShowBalloon("Update", "Body", {0, 0}, 0, "status", {}, 10000);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"show", "timer 10000"}));
    b.OnTimer();
    EXPECT_FALSE(b.IsShown());

    Recorder none;
    CBalloonHelp open;
    open.SetWindow(none.Window());
    open.ShowBalloon("Note", "Body", {0, 0}, kCloseOnKeyPress, "status", {}, 0);
    open.OnEvent(Event::lButtonUp);
    EXPECT_TRUE(open.IsShown());
    EXPECT_EQ(none.calls, (std::vector<std::string>{"show", "stop"}));
}

TEST(BalloonHelp, DelayedCloseStartsTheTimerAndAKeyStillCloses) {
    Recorder r;
    CBalloonHelp b;
    b.SetWindow(r.Window());
    b.ShowBalloon("T", "B", {0, 0}, kDelayedClose | kCloseOnLButtonUp | kCloseOnKeyPress, "edit", {}, 500);
    // No timer at show with delayed close.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"show"}));
    b.OnEvent(Event::lButtonUp);
    EXPECT_TRUE(b.IsShown());
    EXPECT_EQ(r.calls.back(), "timer 500");
    // Mouse events no longer close it; a key does.
    b.OnEvent(Event::lButtonUp);
    EXPECT_TRUE(b.IsShown());
    b.OnEvent(Event::keyDown);
    EXPECT_FALSE(b.IsShown());
    EXPECT_EQ(r.calls.back(), "hide");
}

TEST(BalloonHelp, ABodyClickOpensTheLinkOnlyWhenThereIsOne) {
    Recorder r;
    CBalloonHelp b;
    b.SetWindow(r.Window());
    b.ShowBalloon("T", "B", {0, 0}, 0, "edit");
    b.OnBodyClick(true);
    EXPECT_TRUE(b.IsShown());
    b.SetLinkTarget("help:topic");
    b.OnBodyClick(false);
    EXPECT_TRUE(b.IsShown());
    b.OnBodyClick(true);
    EXPECT_FALSE(b.IsShown());
    EXPECT_NE(std::find(r.calls.begin(), r.calls.end(), "open help:topic"), r.calls.end());
}

TEST(BalloonHelp, ADragOffTheCloseButtonDoesNotClose) {
    CBalloonHelp b;
    b.ShowBalloon("T", "B", {0, 0}, kShowCloseButton, "edit");
    b.OnCloseButtonDown();
    b.OnCloseButtonUp(false);
    EXPECT_TRUE(b.IsShown());
    b.OnCloseButtonDown();
    b.OnCloseButtonUp(true);
    EXPECT_FALSE(b.IsShown());
    // Without a target control nothing is shown.
    CBalloonHelp none;
    EXPECT_FALSE(none.ShowBalloon("T", "B", {0, 0}, 0, ""));
    EXPECT_FALSE(none.IsShown());
}

}  // namespace balloonhelp_test
