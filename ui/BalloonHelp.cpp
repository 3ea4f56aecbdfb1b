/*
 * Works out the size, place and tail of a speech balloon and decides when it closes. Sizes build
 * on each other: header, then client, then window, which goes into Place with an anchor and a work
 * area. CBalloonHelp holds the state of one balloon and reaches the screen through the callbacks
 * in window_, testing each before the call because an empty std::function throws. Input handlers
 * end in RequestClose, which either hides the balloon or, once per showing, turns a delayed close
 * into a running timer.
 */
#include "ui/BalloonHelp.h"

#include <algorithm>
#include <cstdlib>

namespace balloon {

Size HeaderSize(const HeaderContents& p) {
    Size s;
    if (p.iconWidth > 0 || p.iconHeight > 0) {
        s.width += p.iconWidth;
        s.height = std::max(s.height, p.iconHeight);
    }
    if (p.closeButton) {
        // The gap is added only after something already placed: a 16 by 16 icon and a 12 by 12
        // button give 16 + 8 + 12 = 36 wide, 16 high.
        if (s.width > 0) s.width += 8;
        s.width += p.closeWidth;
        s.height = std::max(s.height, p.closeHeight);
    }
    if (p.titleWidth > 0 || p.titleHeight > 0) {
        if (s.width > 0) s.width += 8;
        s.width += p.titleWidth;
        s.height = std::max(s.height, p.titleHeight);
    }
    return s;
}

Size ClientSize(Size header, Size body) {
    // The gap of 8 is there even for an empty header. A 36 by 16 header over a 200 by 40 body
    // gives 200 by 64, and so a 216 by 100 window.
    return {std::max(header.width, body.width), header.height + 8 + body.height};
}

Size WindowSize(Size client) { return {client.width + 16, client.height + 36}; }

Placement Place(Size window, Point anchor, const Rect& work) {
    Placement p;
    const int w = window.width, h = window.height;
    p.width = w;
    p.height = h;
    const int centreY = work.top + (work.bottom - work.top) / 2;
    const int centreX = work.left + (work.right - work.left) / 2;
    const bool lower = anchor.y >= centreY;
    const bool left = anchor.x < centreX;
    p.quadrant = (lower ? 2 : 0) + (left ? 1 : 0);
    // Puts the tip about a quarter of the width in from the side nearer the anchor's screen half,
    // so the body extends towards the middle. For w = 216, d is 49 and the tip is at 49 (left) or
    // 167 (right).
    const int d = (w - 20) / 4;
    switch (p.quadrant) {
        case 0:
            p.tail[0] = {3 * d, 21};
            p.tail[1] = {3 * d + 20, 1};
            p.tail[2] = {3 * d + 20, 21};
            break;
        case 1:
            p.tail[0] = {d + 20, 21};
            p.tail[1] = {d, 1};
            p.tail[2] = {d, 21};
            break;
        case 2:
            p.tail[0] = {3 * d, h - 22};
            p.tail[1] = {3 * d + 20, h - 2};
            p.tail[2] = {3 * d + 20, h - 22};
            break;
        default:
            p.tail[0] = {d + 20, h - 22};
            p.tail[1] = {d, h - 2};
            p.tail[2] = {d, h - 22};
            break;
    }
    p.bodyTop = lower ? 0 : 20;
    p.bodyBottom = lower ? h - 20 : h;
    // The tail stays off the rounded corners.
    for (Point& t : p.tail) t.x = std::clamp(t.x, 8, std::max(8, w - 8));

    int x = anchor.x - p.tail[1].x;
    int y = anchor.y - p.tail[1].y;
    int dx = 0, dy = 0;
    // With w = 216, work.left = 0 and an anchor at x = 20, x is 20 - 49 = -29, so dx is 29 and the
    // tip moves from 49 to 20. A window too wide for the area keeps its left edge visible when
    // both sides overflow.
    if (x < work.left)
        dx = work.left - x;
    else if (x + w >= work.right)
        dx = work.right - x - w;
    // Up to 20 pixels, the height of the tail strip, may hang over the top or bottom edge.
    if (y + 20 < work.top)
        dy = work.top - y - 20;
    else if (y + h - 20 >= work.bottom)
        dy = work.bottom - y - h + 20;
    // Shifted sideways, the tip moves back to keep pointing at the anchor.
    p.tail[1].x -= dx;
    p.x = x + dx;
    p.y = y + dy;
    return p;
}

// ---------------------------------------------------------------- the balloon

bool CBalloonHelp::ShowBalloon(const std::string& title, const std::string& body, Point anchor, unsigned options,
                               const std::string& target, const std::string& link, int autoCloseMs,
                               Point cursor) {
    if (target.empty()) return false;
    title_ = title;
    body_ = body;
    anchor_ = anchor;
    options_ = options;
    target_ = target;
    link_ = link;
    autoCloseMs_ = autoCloseMs;
    cursor_ = cursor;
    closePressed_ = false;
    // Must be set before SetAutoCloseTime, which only stores the time while the balloon is not
    // shown.
    shown_ = true;
    if (window_.show) window_.show();
    if (!(options_ & kDelayedClose)) SetAutoCloseTime(autoCloseMs_);
    return true;
}

void CBalloonHelp::SetAutoCloseTime(int ms) {
    autoCloseMs_ = ms;
    if (!shown_) return;
    if (ms != 0) {
        if (window_.startTimer) window_.startTimer(ms);
    } else if (window_.stopTimer) {
        window_.stopTimer();
    }
}

void CBalloonHelp::OnEvent(Event e) {
    if (!shown_) return;
    unsigned bit = 0;
    switch (e) {
        case Event::lButtonUp: bit = kCloseOnLButtonUp; break;
        case Event::mButtonUp: bit = kCloseOnMButtonUp; break;
        case Event::rButtonUp: bit = kCloseOnRButtonUp; break;
        case Event::lButtonDown: bit = kCloseOnLButtonDown; break;
        case Event::mButtonDown: bit = kCloseOnMButtonDown; break;
        case Event::rButtonDown: bit = kCloseOnRButtonDown; break;
        case Event::keyDown: bit = kCloseOnKeyPress; break;
        case Event::doubleClick: return;  // double clicks never close it
    }
    if (options_ & bit) RequestClose();
}

void CBalloonHelp::OnMouseMove(Point c) {
    if (!shown_ || !(options_ & kCloseOnMouseMove)) return;
    // Distance is measured from the cursor given to ShowBalloon, not from the last move, so slow
    // drift adds up. With the default tolerance of 3, the fourth pixel on either axis closes.
    if (std::abs(c.x - cursor_.x) > tolerance_ || std::abs(c.y - cursor_.y) > tolerance_) RequestClose();
}

void CBalloonHelp::OnTimer() {
    if (!shown_) return;
    if (window_.stopTimer) window_.stopTimer();
    // The timer ends a delayed close too.
    options_ &= ~kDelayedClose;
    RequestClose();
}

void CBalloonHelp::OnBodyClick(bool inside) {
    // A press that began on the close button does not count as a body click.
    if (!shown_ || closePressed_ || link_.empty() || !inside) return;
    if (window_.openLink) window_.openLink(link_);
    RequestClose();
}

void CBalloonHelp::OnCloseButtonUp(bool inside) {
    if (!closePressed_) return;
    closePressed_ = false;
    if (inside && (options_ & kShowCloseButton)) RequestClose();
}

void CBalloonHelp::RequestClose() {
    if (!shown_) return;
    if (options_ & kDelayedClose) {
        // Mouse events no longer close it; a key (when asked) or the timer does.
        options_ &= ~(kCloseOnMouseOptions | kDelayedClose);
        // kDelayedClose is now cleared, so the next request hides the balloon.
        if (window_.startTimer) window_.startTimer(autoCloseMs_);
        return;
    }
    // Cleared before the callbacks, so a handler called from within hide returns at once.
    shown_ = false;
    if (window_.stopTimer) window_.stopTimer();
    if (window_.hide) window_.hide();
}

}  // namespace balloon
