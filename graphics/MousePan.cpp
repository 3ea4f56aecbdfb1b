#include "graphics/MousePan.h"

#include <algorithm>
#include <cstdlib>

int CMyIMousePlugin::Speed(int d) {
    using S = MousePanSettings;
    if (d < S::kDeadZone) return 0;
    if (d < S::kSlowZone) return 1;
    return (d - S::kSlowZone) / S::kDivisor + 1;
}

int CMyIMousePlugin::StepDivisor(int d) { return std::max((d - 10) / MousePanSettings::kDivisor, 1); }

int CMyIMousePlugin::CursorOf(int direction) {
    switch (direction) {
    case kUp: return kCursorUp;
    case kLeft: return kCursorLeft;
    case kDown: return kCursorDown;
    case kRight: return kCursorRight;
    case kDeadVertical: return kCursorVertical;
    case kDeadHorizontal: return kCursorHorizontal;
    default: return kCursorBoth;
    }
}

bool CMyIMousePlugin::OnMButtonDown(int x, int y, bool ctrl, bool middleOnly, bool canHorizontal, bool canVertical,
                                    std::int64_t nowMs) {
    if (panning_) {
        End();
        return true;
    }
    if (ctrl || !middleOnly) return false;
    canH_ = canHorizontal;
    canV_ = canVertical;
    // The marker is centred on the clicked point and the cursor stays
    // where it is: the point clicked is the origin.
    originX_ = mouseX_ = x;
    originY_ = mouseY_ = y;
    panning_ = true;
    start_ = std::max<std::int64_t>(nowMs, 1);
    lastStep_ = 0;
    interval_ = 0;
    direction_ = kNone;
    timer_ = canH_ || canV_;
    if (canH_ && canV_) {
        cursor_ = kCursorBoth, bitmap_ = kMarkerBoth;
    } else if (canV_) {
        cursor_ = kCursorVertical, bitmap_ = kMarkerVertical;
    } else if (canH_) {
        cursor_ = kCursorHorizontal, bitmap_ = kMarkerHorizontal;
    } else {
        cursor_ = 0, bitmap_ = kMarkerNone;
    }
    return true;
}

bool CMyIMousePlugin::OnMButtonUp(std::int64_t nowMs) {
    if (!panning_) return false;
    // Held still for the click time: panning stays on.
    if (start_ != 0 && nowMs - start_ >= MousePanSettings::kClickTime) return false;
    End();
    return true;
}

bool CMyIMousePlugin::OnMouseMove(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
    return panning_;
}

std::optional<MousePanStep> CMyIMousePlugin::OnTimer(std::int64_t nowMs) {
    if (!panning_ || !timer_) return std::nullopt;
    const int dx = mouseX_ - originX_, dy = mouseY_ - originY_;
    const int ax = std::abs(dx), ay = std::abs(dy);
    const bool horizontal = (ax > ay && canH_) || !canV_;
    int direction = horizontal ? (dx > 0 ? kRight : kLeft) : (dy > 0 ? kDown : kUp);
    const int d = horizontal ? ax : ay;
    const int speed = Speed(d);
    const int divisor = StepDivisor(d);
    if (speed == 0 && ax < MousePanSettings::kDeadZone && ay < MousePanSettings::kDeadZone) {
        direction = canV_ && !canH_ ? kDeadVertical : canH_ && !canV_ ? kDeadHorizontal : kNone;
    } else {
        start_ = 0;
    }
    direction_ = direction;
    cursor_ = CursorOf(direction);
    if (speed > 0 && nowMs - lastStep_ > interval_) {
        lastStep_ = nowMs;
        interval_ = MousePanSettings::kIntervalBase / divisor;
        return MousePanStep{horizontal, direction == kRight || direction == kDown, speed};
    }
    return std::nullopt;
}

void CMyIMousePlugin::End() {
    if (!panning_) return;
    panning_ = false;
    timer_ = false;
    start_ = 0;
    direction_ = kNone;
    cursor_ = 0;
}
