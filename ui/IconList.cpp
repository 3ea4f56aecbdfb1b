#include "ui/IconList.h"

#include <algorithm>
#include <cmath>

int CMyShortcutListCtrl::InsertItem(const std::string& text, int image) {
    items_.push_back(Item{text, image, 0});
    return GetItemCount() - 1;
}

std::string CMyShortcutListCtrl::GetItemText(int item) const {
    return Valid(item) ? items_[static_cast<size_t>(item)].text : std::string();
}

int CMyShortcutListCtrl::GetItemImage(int item) const {
    return Valid(item) ? items_[static_cast<size_t>(item)].image : 0;
}

void CMyShortcutListCtrl::SetItemData(int item, intptr_t data) {
    if (Valid(item)) items_[static_cast<size_t>(item)].data = data;
}

intptr_t CMyShortcutListCtrl::GetItemData(int item) const {
    return Valid(item) ? items_[static_cast<size_t>(item)].data : 0;
}

void CMyShortcutListCtrl::DeleteAllItems() {
    selected_ = 0;
    items_.clear();
    hot_ = pressed_ = -1;
}

bool CMyShortcutListCtrl::OnLButtonDown(int item, int hitFlags) {
    if (!Valid(item) || (hitFlags & (kOnIcon | kOnLabel)) == 0 || item == selected_) return false;
    selected_ = item;
    return true;
}

CMyShortcutListCtrl::IconPlacement CMyShortcutListCtrl::PlaceIcon(int item, const DeviceRect& itemRect, int listLeft,
                                                                  int iconWidth, int iconHeight, int iconOffset,
                                                                  Style style) const {
    IconPlacement p;
    int x = 0;
    // Large icons are centred across the item, small ones sit at its left.
    if (style == kLargeIcons) x = listLeft + (itemRect.right - itemRect.left) / 2 - iconWidth / 2;
    else x = itemRect.left;
    const int y = itemRect.top + iconOffset;
    p.frame = DeviceRect{x - 1, y - 1, x + iconWidth + 2, y + iconHeight + 2};
    if (item == selected_) {
        // The selected item always looks pressed in, its picture with it.
        p.bevel = kSunken;
        p.icon = DeviceRect{x + 1, y + 1, x + 1 + iconWidth, y + 1 + iconHeight};
        return p;
    }
    p.icon = DeviceRect{x, y, x + iconWidth, y + iconHeight};
    if (item == pressed_) p.bevel = kSunken;
    else if (item == hot_) p.bevel = kRaised;
    return p;
}

void CMyShortcutListCtrl::DrawItemIcon(DrawTarget& target, const IconPlacement& placed, const DeviceImage* image,
                                       COLORREF background, const IconDrawing* drawing) const {
    const bool hasImage = image && image->width > 0 && image->height > 0;
    const bool hasDrawing = drawing && !drawing->Empty();
    if (!hasImage && !hasDrawing) return;
    DrawFrame(target, placed.frame, placed.bevel, background);
    if (hasImage) target.DrawImage(placed.icon, *image);
    else DrawDrawing(target, placed.icon, *drawing);
}

void CMyShortcutListCtrl::DrawFrame(DrawTarget& target, const DeviceRect& f, Bevel bevel, COLORREF background) const {
    COLORREF topLeft = background, bottomRight = background;
    if (bevel == kRaised) topLeft = kHighlight, bottomRight = kDark;
    if (bevel == kSunken) topLeft = kDark, bottomRight = kHighlight;
    // One-pixel edges: top and left, then bottom and right.
    target.FillRect(DeviceRect{f.left, f.top, f.right, f.top + 1}, topLeft);
    target.FillRect(DeviceRect{f.left, f.top, f.left + 1, f.bottom}, topLeft);
    target.FillRect(DeviceRect{f.left, f.bottom - 1, f.right, f.bottom}, bottomRight);
    target.FillRect(DeviceRect{f.right - 1, f.top, f.right, f.bottom}, bottomRight);
}

void CMyShortcutListCtrl::DrawDrawing(DrawTarget& target, const DeviceRect& box, const IconDrawing& d) {
    // One scale for both directions, the drawing centred in the box.
    const double w = std::max(d.maxX - d.minX, 1e-9), h = std::max(d.maxY - d.minY, 1e-9);
    const double roomX = box.right - box.left - 2.0 * kDrawingMargin, roomY = box.bottom - box.top - 2.0 * kDrawingMargin;
    const double s = std::min(roomX / w, roomY / h);
    const double x0 = box.left + kDrawingMargin + (roomX - w * s) / 2.0;
    const double y0 = box.top + kDrawingMargin + (roomY - h * s) / 2.0;
    auto X = [&](double x) { return static_cast<int>(std::lround(x0 + (x - d.minX) * s)); };
    auto Y = [&](double y) { return static_cast<int>(std::lround(y0 + (y - d.minY) * s)); };
    target.SelectPen(DrawPen{DrawPen::kSolid, 1, kDark});
    for (const auto& line : d.lines) {
        if (line.empty()) continue;
        target.MoveTo(X(line.front().first), Y(line.front().second));
        for (size_t i = 1; i < line.size(); ++i) target.LineTo(X(line[i].first), Y(line[i].second));
    }
    target.SelectBrush(DrawBrush{DrawBrush::kSolid, kDark});
    for (const auto& dot : d.dots) {
        const int cx = X(dot.first), cy = Y(dot.second);
        target.Ellipse(cx - kDotRadius, cy - kDotRadius, cx + kDotRadius + 1, cy + kDotRadius + 1);
    }
}
