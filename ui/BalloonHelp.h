// The balloon help: a borderless pop-up shaped as a speech balloon, a
// rounded body with a triangular tail pointing at the control it explains.
// It holds an optional icon, a bold title, an optional close button and a
// word-wrapped body; it closes after a time, on a click, a key or a mouse
// move as its options say, and can open a link when its body is clicked.
//
// The engine side keeps the texts, the anchor (the target control and a
// point in it), the options and the close rules, and computes the balloon's
// size, place and outline from the sizes the window side measures.
#pragma once

#include <functional>
#include <string>

namespace balloon {

// Options.
constexpr unsigned kCloseOnLButtonUp = 0x0001;
constexpr unsigned kCloseOnMButtonUp = 0x0002;
constexpr unsigned kCloseOnRButtonUp = 0x0004;
constexpr unsigned kCloseOnLButtonDown = 0x0008;
constexpr unsigned kCloseOnMButtonDown = 0x0010;
constexpr unsigned kCloseOnRButtonDown = 0x0020;
constexpr unsigned kCloseOnMouseMove = 0x0040;
constexpr unsigned kCloseOnKeyPress = 0x0080;
constexpr unsigned kDelayedClose = 0x0100;
constexpr unsigned kDeleteThisOnClose = 0x0200;
constexpr unsigned kShowCloseButton = 0x0400;
constexpr unsigned kShowInnerShadow = 0x0800;
constexpr unsigned kShowTopmost = 0x1000;
constexpr unsigned kDisableXPShadow = 0x2000;
constexpr unsigned kDisableFadeIn = 0x4000;
constexpr unsigned kDisableFadeOut = 0x8000;
// The mouse-button close options.
constexpr unsigned kCloseOnMouseOptions = 0x007F;

// Screen geometry.
struct Point {
    int x = 0, y = 0;
};
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// What the header holds, measured by the window side (0 for what is
// not there).
struct HeaderContents {
    int iconWidth = 0, iconHeight = 0;
    bool closeButton = false;
    int closeWidth = 0, closeHeight = 0;
    int titleWidth = 0, titleHeight = 0;  // 0 for an empty title
};

struct Size {
    int width = 0, height = 0;
};

// Icon, close button and title side by side, 8 pixels apart.
Size HeaderSize(const HeaderContents& contents);
// Client: the wider of header and body, header + 8 + body high.
Size ClientSize(Size header, Size body);
// The window: the client with a border of 8 and the 20-pixel tail.
Size WindowSize(Size client);

// Where the balloon goes: its window rectangle, the tail (first point, tip,
// last point, window coordinates) and the body's top and bottom.
struct Placement {
    int quadrant = 0;  // 2 for the lower half + 1 for the left half
    int x = 0, y = 0, width = 0, height = 0;
    Point tail[3];
    int bodyTop = 0, bodyBottom = 0;
};

// The balloon of the window size pointing at the anchor (screen
// coordinates), fitted on the work area of the monitor nearest to it.
Placement Place(Size window, Point anchor, const Rect& workArea);

// Mouse and key events the close rules look at.
enum class Event { lButtonDown, lButtonUp, mButtonDown, mButtonUp, rButtonDown, rButtonUp, keyDown, doubleClick };

class CBalloonHelp {
public:
    // The window side: shows, hides, (re)starts and stops the auto-close
    // timer, opens a link.
    struct Window {
        std::function<void()> show, hide;
        std::function<void(int ms)> startTimer;
        std::function<void()> stopTimer;
        std::function<void(const std::string&)> openLink;
    };

    void SetWindow(Window w) { window_ = std::move(w); }

    // Shows the balloon for the target control (its name) pointing at the
    // anchor; false (nothing shown) without a target.
    bool ShowBalloon(const std::string& title, const std::string& body, Point anchor, unsigned options,
                     const std::string& target, const std::string& link = {}, int autoCloseMs = 0,
                     Point cursor = {});
    bool IsShown() const { return shown_; }
    const std::string& GetTitle() const { return title_; }
    const std::string& GetBody() const { return body_; }
    const std::string& GetTarget() const { return target_; }
    const std::string& GetLink() const { return link_; }
    Point GetAnchor() const { return anchor_; }
    unsigned GetOptions() const { return options_; }
    int GetAutoCloseTime() const { return autoCloseMs_; }
    int GetMoveTolerance() const { return tolerance_; }

    void SetAnchor(Point anchor) { anchor_ = anchor; }
    void SetTitleText(const std::string& t) { title_ = t; }
    void SetBodyText(const std::string& t) { body_ = t; }
    void SetLinkTarget(const std::string& t) { link_ = t; }
    void SetMoveTolerance(int pixels) { tolerance_ = pixels; }
    // A non-zero time (re)starts the timer while shown; 0 stops it.
    void SetAutoCloseTime(int ms);

    // Input while shown.
    void OnEvent(Event e);
    void OnMouseMove(Point cursor);
    void OnTimer();
    // A left click released on the body (inside: within the client area).
    void OnBodyClick(bool inside);
    // The close button: pressed inside, moved, released (inside or not).
    void OnCloseButtonDown() { closePressed_ = true; }
    void OnCloseButtonUp(bool inside);

    // The close routine: with delayed close only the timer starts (a key
    // still closes when asked); otherwise the balloon hides.
    void RequestClose();

private:
    Window window_;
    bool shown_ = false;
    std::string title_, body_, target_, link_;
    Point anchor_, cursor_;
    unsigned options_ = 0;
    int autoCloseMs_ = 0;
    int tolerance_ = 3;
    bool closePressed_ = false;
};

}  // namespace balloon
