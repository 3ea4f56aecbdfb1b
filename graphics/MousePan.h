// Panning with the middle mouse button in the report and graphic views.
//
// A middle-button press shows an origin marker under the mouse; while the
// mouse is away from the marker a timer scrolls the view in that
// direction, faster the farther the mouse is. A quick click (released
// within the click time without leaving the dead zone) or a release after
// the mouse left the dead zone ends panning; a press held still for the
// click time leaves panning on until the next click of any button, the
// wheel or a second middle press.
//
// This class holds the state and decides; the window forwards the mouse,
// the timer and the wheel, draws the marker and cursor it names and
// scrolls the view by the steps it hands back.
#pragma once

#include <cstdint>
#include <optional>

// The fixed panning settings.
struct MousePanSettings {
    static constexpr int kClickTime = 400;     // ms
    static constexpr int kIntervalBase = 600;  // ms, divided by the step divisor
    static constexpr int kDivisor = 2;
    static constexpr int kSlowZone = 40;       // pixels: below it speed 1
    static constexpr int kDeadZone = 8;        // pixels
    static constexpr int kMarkerSize = 30;     // pixels
    static constexpr int kTimerId = 991;
    static constexpr int kTimerPeriod = 10;    // ms
};

// One scroll step: along the horizontal or vertical axis, forward (right,
// down) or back (left, up), by the speed.
struct MousePanStep {
    bool horizontal = false;
    bool forward = false;
    int speed = 0;
};

class CMyIMousePlugin {
public:
    // Directions: -1 none (or the dead zone with both or no axis), 1 up,
    // 2 left, 3 down, 4 right, 5 the dead zone with only vertical
    // scrolling, 6 with only horizontal.
    enum Direction { kNone = -1, kUp = 1, kLeft = 2, kDown = 3, kRight = 4, kDeadVertical = 5, kDeadHorizontal = 6 };
    // The marker's pictures and the cursors.
    enum Bitmap { kMarkerNone = 453, kMarkerBoth = 20033, kMarkerVertical = 20034, kMarkerHorizontal = 20035 };
    enum Cursor {
        kCursorBoth = 20202,
        kCursorVertical = 454,
        kCursorHorizontal = 455,
        kCursorUp = 20198,
        kCursorLeft = 20199,
        kCursorDown = 20201,
        kCursorRight = 20200
    };

    // The speed and step divisor for a distance d (pixels) along the axis.
    static int Speed(int d);
    static int StepDivisor(int d);
    // The cursor of a direction.
    static int CursorOf(int direction);

    // A middle-button press at (x, y) (client pixels); ctrl: the Ctrl key
    // is down; middleOnly: the middle button is the only one down;
    // canHorizontal/canVertical: the view is larger than its window that
    // way. True when handled (the view sees nothing of it); false when the
    // press is the view's own (Ctrl, other buttons).
    bool OnMButtonDown(int x, int y, bool ctrl, bool middleOnly, bool canHorizontal, bool canVertical,
                       std::int64_t nowMs);
    // The release: true when panning ended with it.
    bool OnMButtonUp(std::int64_t nowMs);
    // The mouse moved to (x, y); true while panning (the cursor stays).
    bool OnMouseMove(int x, int y);
    // A tick of the timer: the step to scroll now, if any.
    std::optional<MousePanStep> OnTimer(std::int64_t nowMs);
    // Another button, the wheel, a lost capture: panning ends. The events
    // go on to the view.
    void End();

    bool IsPanning() const { return panning_; }
    bool IsTimerRunning() const { return timer_; }
    int GetOriginX() const { return originX_; }
    int GetOriginY() const { return originY_; }
    int GetMarkerBitmap() const { return bitmap_; }
    // 0: the view's own cursor.
    int GetCursor() const { return cursor_; }
    int GetDirection() const { return direction_; }
    int GetStepInterval() const { return interval_; }
    bool HasLeftDeadZone() const { return panning_ && start_ == 0; }

private:
    bool panning_ = false;
    bool timer_ = false;
    std::int64_t start_ = 0;  // 0 once the mouse left the dead zone
    std::int64_t lastStep_ = 0;
    int interval_ = 0;
    int direction_ = kNone;
    int originX_ = 0, originY_ = 0;
    int mouseX_ = 0, mouseY_ = 0;
    bool canH_ = true, canV_ = true;
    int bitmap_ = kMarkerNone;
    int cursor_ = 0;
};
