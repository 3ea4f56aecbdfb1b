// An icon list that keeps one item visibly selected: the pattern list of
// the cross-section editor's reinforcement dialogs, one picture and label
// per pattern page. Engine side: the items, the selected item, what a
// press and a release do, and how an item's icon and its 3-D frame are
// placed and drawn; the window forwards the mouse and paints through the
// drawing context.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/DrawTarget.h"
#include "ui/IconDrawing.h"

class CMyShortcutListCtrl {
public:
    // The picture size the list shows.
    enum Style { kLargeIcons, kSmallIcons };
    // How an icon's frame is drawn.
    enum Bevel { kFlat, kRaised, kSunken };
    // Where a point lies on an item (hit-test flags).
    static constexpr int kOnIcon = 2;
    static constexpr int kOnLabel = 4;
    // The colours of the frame: the button highlight and the dark edge.
    static constexpr COLORREF kHighlight = 0x00FFFFFF;
    static constexpr COLORREF kDark = 0x00000000;

    virtual ~CMyShortcutListCtrl() = default;

    // Appends an item with its label and picture (a bitmap id, 0 none);
    // its index.
    int InsertItem(const std::string& text, int image);
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    std::string GetItemText(int item) const;
    int GetItemImage(int item) const;
    // The caller's value of an item (0 until set).
    void SetItemData(int item, intptr_t data);
    intptr_t GetItemData(int item) const;
    // Removes every item; the selected item goes back to 0 first.
    virtual void DeleteAllItems();

    // The item shown selected (0 as the list is made, also while it is
    // empty). Setting it repaints nothing: the window does.
    int GetSelectedItem() const { return selected_; }
    void SetSelectedItem(int item) { selected_ = item; }

    // The item under the pointer and the item held down (-1 none): the
    // list's hot and pressed states, kept by the window.
    void SetHotItem(int item) { hot_ = item; }
    void SetPressedItem(int item) { pressed_ = item; }
    int GetHotItem() const { return hot_; }
    int GetPressedItem() const { return pressed_; }

    // A left button press on an item (-1 none) with its hit-test flags:
    // on its icon or label, another item than the selected one becomes
    // the selected one. True when the selection changed (repaint).
    bool OnLButtonDown(int item, int hitFlags);
    // Whether a release is the list's business: only while an item is hot
    // or held down.
    bool WantsLButtonUp() const { return hot_ != -1 || pressed_ != -1; }

    // Where an item's icon goes and how its frame is drawn.
    struct IconPlacement {
        DeviceRect icon;   // the picture, shifted 1 down and right when selected
        DeviceRect frame;  // 1 outside the icon left and top, 2 beyond it right and bottom
        Bevel bevel = kFlat;
    };
    // The item's rectangle is in list coordinates, listLeft the list's
    // left edge; iconOffset the gap above the icon.
    IconPlacement PlaceIcon(int item, const DeviceRect& itemRect, int listLeft, int iconWidth, int iconHeight,
                            int iconOffset, Style style) const;
    // Draws the frame (flat: in the background colour) and the picture:
    // the image, else the drawing scaled to fit the icon box. An item
    // with neither draws nothing, not an empty frame (its label shows the
    // selection).
    void DrawItemIcon(DrawTarget& target, const IconPlacement& placed, const DeviceImage* image,
                      COLORREF background, const IconDrawing* drawing = nullptr) const;
    // A one-pixel 3-D frame just inside the rectangle: around the icon, or
    // around the selected item's label where the item has no picture.
    void DrawFrame(DrawTarget& target, const DeviceRect& frame, Bevel bevel, COLORREF background) const;
    // The gap kept inside the icon box around a drawing, and the dots'
    // radius, in pixels.
    static constexpr int kDrawingMargin = 2;
    static constexpr int kDotRadius = 1;

private:
    static void DrawDrawing(DrawTarget& target, const DeviceRect& box, const IconDrawing& drawing);
    struct Item {
        std::string text;
        int image = 0;
        intptr_t data = 0;
    };
    bool Valid(int item) const { return item >= 0 && item < GetItemCount(); }

    std::vector<Item> items_;
    int selected_ = 0;
    int hot_ = -1;
    int pressed_ = -1;
};
