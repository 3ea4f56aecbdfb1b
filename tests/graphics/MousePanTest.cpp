// Middle-button panning: when a press starts and ends panning, what the
// marker and cursor show, and how far and how often a timer tick scrolls.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/MousePan.h"

namespace mouse_pan_test {

using P = CMyIMousePlugin;

// Starts panning at (100, 100) of a view that scrolls both ways, at t = 1000 ms.
P Started(bool canH = true, bool canV = true) {
    P pan;
    EXPECT_TRUE(pan.OnMButtonDown(100, 100, false, true, canH, canV, 1000));
    return pan;
}

}  // namespace mouse_pan_test

using mouse_pan_test::P;
using mouse_pan_test::Started;

// Speed: 0 inside the dead zone (d < 8), 1 in the slow zone (d < 40), then
// (d - 40) / 2 + 1; the step divisor (d - 10) / 2, at least 1, and the step
// interval 600 ms / divisor. Hand values:
//   d = 30:  speed 1, divisor 10, interval 60 ms
//   d = 100: speed (60 / 2) + 1 = 31, divisor 45, interval 600 / 45 = 13 ms
//   d = 41:  speed 0 + 1 = 1 (1 / 2 = 0), divisor 15, interval 40 ms
TEST(MousePan, SpeedAndStepDivisorOfADistance) {
    struct Case {
        int d, speed, divisor;
    };
    const Case cases[] = {{0, 0, 1}, {7, 0, 1}, {8, 1, 1}, {11, 1, 1}, {12, 1, 1}, {30, 1, 10},
                          {39, 1, 14}, {40, 1, 15}, {41, 1, 15}, {42, 2, 16}, {100, 31, 45}};
    for (const Case& c : cases) {
        EXPECT_EQ(P::Speed(c.d), c.speed) << c.d;
        EXPECT_EQ(P::StepDivisor(c.d), c.divisor) << c.d;
    }
}

TEST(MousePan, ThirtyPixelsRightStepsOnceThenEverySixtyMilliseconds) {
    P pan = Started();
    pan.OnMouseMove(130, 100);
    auto step = pan.OnTimer(1010);
    ASSERT_TRUE(step);
    EXPECT_TRUE(step->horizontal);
    EXPECT_TRUE(step->forward);
    EXPECT_EQ(step->speed, 1);
    EXPECT_EQ(pan.GetStepInterval(), 60);
    EXPECT_EQ(pan.GetDirection(), P::kRight);
    EXPECT_EQ(pan.GetCursor(), P::kCursorRight);
    // The next step comes only once more than 60 ms have passed.
    EXPECT_FALSE(pan.OnTimer(1050));
    EXPECT_FALSE(pan.OnTimer(1070));
    EXPECT_TRUE(pan.OnTimer(1071));
}

// The axis is the one the mouse is farther along, unless that way cannot
// scroll; the direction codes and cursors follow it.
TEST(MousePan, TheAxisAndDirectionOfTheMouse) {
    struct Case {
        int x, y;
        bool canH, canV;
        int direction, cursor;
        bool horizontal, forward;
    };
    const Case cases[] = {
        {100, 160, true, true, P::kDown, P::kCursorDown, false, true},
        {100, 40, true, true, P::kUp, P::kCursorUp, false, false},
        {40, 110, true, true, P::kLeft, P::kCursorLeft, true, false},
        {160, 90, true, true, P::kRight, P::kCursorRight, true, true},
        // Farther right, but only vertical scrolling: vertical (down).
        {160, 120, false, true, P::kDown, P::kCursorDown, false, true},
        // Farther down, but only horizontal scrolling: horizontal (left).
        {80, 200, true, false, P::kLeft, P::kCursorLeft, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        P pan = Started(c.canH, c.canV);
        pan.OnMouseMove(c.x, c.y);
        auto step = pan.OnTimer(1010);
        ASSERT_TRUE(step);
        EXPECT_EQ(pan.GetDirection(), c.direction);
        EXPECT_EQ(pan.GetCursor(), c.cursor);
        EXPECT_EQ(step->horizontal, c.horizontal);
        EXPECT_EQ(step->forward, c.forward);
    }
}

TEST(MousePan, TheMarkerAndCursorShowWhichWaysTheViewScrolls) {
    struct Case {
        bool canH, canV;
        int bitmap, cursor, deadDirection;
        bool timer;
    };
    const Case cases[] = {
        {true, true, P::kMarkerBoth, P::kCursorBoth, P::kNone, true},
        {false, true, P::kMarkerVertical, P::kCursorVertical, P::kDeadVertical, true},
        {true, false, P::kMarkerHorizontal, P::kCursorHorizontal, P::kDeadHorizontal, true},
        // The whole page fits: no timer, the plain marker at the point.
        {false, false, P::kMarkerNone, 0, P::kNone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.canH << c.canV);
        P pan = Started(c.canH, c.canV);
        EXPECT_EQ(pan.GetMarkerBitmap(), c.bitmap);
        EXPECT_EQ(pan.GetCursor(), c.cursor);
        EXPECT_EQ(pan.IsTimerRunning(), c.timer);
        EXPECT_EQ(pan.GetOriginX(), 100);
        EXPECT_EQ(pan.GetOriginY(), 100);
        // A tick inside the dead zone scrolls nothing.
        pan.OnMouseMove(103, 104);
        EXPECT_FALSE(pan.OnTimer(1010));
        if (c.timer) {
            EXPECT_EQ(pan.GetDirection(), c.deadDirection);
            EXPECT_FALSE(pan.HasLeftDeadZone());
        }
    }
}

TEST(MousePan, AQuickClickEndsPanningAndAHeldStillPressKeepsIt) {
    {
        P pan = Started();
        EXPECT_TRUE(pan.OnMButtonUp(1000 + 399));
        EXPECT_FALSE(pan.IsPanning());
    }
    {
        // Held 500 ms without moving: panning stays on, the view scrolls when
        // the mouse moves away, and the next click of any button ends it.
        P pan = Started();
        EXPECT_FALSE(pan.OnMButtonUp(1500));
        EXPECT_TRUE(pan.IsPanning());
        pan.OnMouseMove(100, 200);
        EXPECT_TRUE(pan.OnTimer(1600));
        pan.End();  // a left-button press
        EXPECT_FALSE(pan.IsPanning());
        EXPECT_FALSE(pan.OnTimer(1700));
    }
    {
        // Dragged away from the marker, then released after the click time:
        // panning ends with the release.
        P pan = Started();
        pan.OnMouseMove(100, 200);
        ASSERT_TRUE(pan.OnTimer(1010));
        EXPECT_TRUE(pan.HasLeftDeadZone());
        EXPECT_TRUE(pan.OnMButtonUp(2000));
        EXPECT_FALSE(pan.IsPanning());
    }
    {
        // A second middle press ends panning and is not the view's.
        P pan = Started();
        EXPECT_FALSE(pan.OnMButtonUp(1500));
        EXPECT_TRUE(pan.OnMButtonDown(120, 120, false, true, true, true, 1600));
        EXPECT_FALSE(pan.IsPanning());
    }
}

TEST(MousePan, CtrlOrAnotherButtonLeavesThePressToTheView) {
    P pan;
    EXPECT_FALSE(pan.OnMButtonDown(10, 10, true, true, true, true, 1000));
    EXPECT_FALSE(pan.OnMButtonDown(10, 10, false, false, true, true, 1000));
    EXPECT_FALSE(pan.IsPanning());
    EXPECT_FALSE(pan.OnMButtonUp(1100));
}
