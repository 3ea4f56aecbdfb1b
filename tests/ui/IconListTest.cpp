// The icon list of the reinforcement pattern dialogs: one item stays
// selected, a press on another item's icon or label selects it, emptying
// the list selects item 0 again, and each icon's frame is raised, sunken
// or flat by the item's state, the selected one sunken with its picture
// pushed 1 pixel down and right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/RecordingTarget.h"
#include "ui/IconList.h"

namespace iconlist_test {

using L = CMyShortcutListCtrl;

L ThreePatterns() {
    L list;
    list.InsertItem("Number of Bars", 750);
    list.InsertItem("Spacing of Bars", 751);
    list.InsertItem("General Bar", 777);
    return list;
}

TEST(IconList, APressOnAnotherItemsIconOrLabelSelectsIt) {
    struct Case {
        int item, flags;
        bool changed;
        int selected;
        const char* what;
    };
    // Each case starts from item 0 selected.
    const Case cases[] = {
        {1, L::kOnIcon, true, 1, "icon of item 1"},
        {2, L::kOnLabel, true, 2, "label of item 2"},
        {2, L::kOnIcon | L::kOnLabel, true, 2, "both flags"},
        {0, L::kOnIcon, false, 0, "the selected item again"},
        {1, 0, false, 0, "beside the item's icon and label"},
        {1, 8, false, 0, "another hit-test part only"},
        {-1, L::kOnIcon, false, 0, "no item"},
        {3, L::kOnIcon, false, 0, "past the last item"},
    };
    for (const Case& c : cases) {
        L list = ThreePatterns();
        EXPECT_EQ(list.GetSelectedItem(), 0);
        EXPECT_EQ(list.OnLButtonDown(c.item, c.flags), c.changed) << c.what;
        EXPECT_EQ(list.GetSelectedItem(), c.selected) << c.what;
    }
}

TEST(IconList, EmptyingTheListSelectsItemZeroAndItemsKeepTheirData) {
    L list = ThreePatterns();
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(1), "Spacing of Bars");
    EXPECT_EQ(list.GetItemImage(2), 777);
    EXPECT_EQ(list.GetItemData(1), 0);
    list.SetItemData(1, 2114);
    EXPECT_EQ(list.GetItemData(1), 2114);
    EXPECT_EQ(list.GetItemData(7), 0);  // outside the list
    list.SetSelectedItem(2);
    list.SetHotItem(1);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetSelectedItem(), 0);
    EXPECT_FALSE(list.WantsLButtonUp());
    EXPECT_EQ(list.InsertItem("Continuous", 769), 0);
}

TEST(IconList, AReleaseIsTheListsOnlyWhileAnItemIsHotOrHeld) {
    struct Case {
        int hot, pressed;
        bool wanted;
    };
    const Case cases[] = {{-1, -1, false}, {0, -1, true}, {-1, 2, true}, {1, 1, true}};
    for (const Case& c : cases) {
        L list = ThreePatterns();
        list.SetHotItem(c.hot);
        list.SetPressedItem(c.pressed);
        EXPECT_EQ(list.WantsLButtonUp(), c.wanted) << c.hot << " " << c.pressed;
    }
}

// A 32 x 32 icon in an item 100 wide at (0, 40) of a list whose left edge
// is 0, the icon 4 below the item's top. Large icons: left = 100 / 2 -
// 32 / 2 = 34, top = 40 + 4 = 44; the frame from (33, 43) to 34 + 32 + 2 =
// 68 and 44 + 32 + 2 = 78. Small (16 x 16) icons sit at the item's left:
// x = 0, frame (-1, 43) to (18, 62).
TEST(IconList, TheIconAndItsFrameArePlacedByTheStyleAndTheItemsState) {
    struct Case {
        L::Style style;
        int size;
        int item;  // item 0 is selected, 1 is hot, 2 is held down
        DeviceRect icon, frame;
        L::Bevel bevel;
    };
    const Case cases[] = {
        {L::kLargeIcons, 32, 1, {34, 44, 66, 76}, {33, 43, 68, 78}, L::kRaised},
        {L::kLargeIcons, 32, 2, {34, 44, 66, 76}, {33, 43, 68, 78}, L::kSunken},
        {L::kLargeIcons, 32, 0, {35, 45, 67, 77}, {33, 43, 68, 78}, L::kSunken},
        {L::kSmallIcons, 16, 1, {0, 44, 16, 60}, {-1, 43, 18, 62}, L::kRaised},
        {L::kSmallIcons, 16, 0, {1, 45, 17, 61}, {-1, 43, 18, 62}, L::kSunken},
    };
    for (const Case& c : cases) {
        L list = ThreePatterns();
        list.SetHotItem(1);
        list.SetPressedItem(2);
        const L::IconPlacement p = list.PlaceIcon(c.item, DeviceRect{0, 40, 100, 100}, 0, c.size, c.size, 4, c.style);
        EXPECT_EQ(p.icon, c.icon) << c.item;
        EXPECT_EQ(p.frame, c.frame) << c.item;
        EXPECT_EQ(p.bevel, c.bevel) << c.item;
    }
    // Neither hot, held nor selected: a flat frame.
    L list = ThreePatterns();
    EXPECT_EQ(list.PlaceIcon(2, DeviceRect{0, 0, 100, 60}, 0, 32, 32, 4, L::kLargeIcons).bevel, L::kFlat);
}

// The frame is four one-pixel edges, top and left first: raised is
// highlight over dark, sunken dark over highlight, flat the background.
TEST(IconList, TheFrameEdgesTakeTheBevelsColours) {
    struct Case {
        L::Bevel bevel;
        COLORREF topLeft, bottomRight;
    };
    const COLORREF background = 0x00C0C0C0;
    const Case cases[] = {{L::kRaised, L::kHighlight, L::kDark},
                          {L::kSunken, L::kDark, L::kHighlight},
                          {L::kFlat, background, background}};
    for (const Case& c : cases) {
        L list;
        L::IconPlacement p;
        p.frame = DeviceRect{33, 43, 68, 78};
        p.icon = DeviceRect{34, 44, 66, 76};
        p.bevel = c.bevel;
        DeviceImage image;
        image.width = image.height = 32;
        image.pixels.assign(32 * 32, 0);
        RecordingTarget target(RecordingTarget::Screen(200, 200), false);
        list.DrawItemIcon(target, p, &image, background);
        const std::vector<RecordingTarget::Call> fills = target.CallsOf("FillRect");
        ASSERT_EQ(fills.size(), 4u);
        // top, left, bottom, right: (left, top, right, bottom, colour)
        const std::vector<std::vector<int>> edges = {{33, 43, 68, 44}, {33, 43, 34, 78}, {33, 77, 68, 78},
                                                     {67, 43, 68, 78}};
        for (size_t i = 0; i < 4; ++i) {
            for (size_t k = 0; k < 4; ++k) EXPECT_EQ(fills[i].args[k], edges[i][k]) << i << " " << k;
            EXPECT_EQ(static_cast<COLORREF>(fills[i].args[4]), i < 2 ? c.topLeft : c.bottomRight) << i;
        }
        const std::vector<RecordingTarget::Call> images = target.CallsOf("DrawImage");
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].args[0], 34);
        EXPECT_EQ(images[0].args[1], 44);
        // Without a picture nothing is drawn: no empty frame (an empty
        // drawing counts as none).
        RecordingTarget bare(RecordingTarget::Screen(200, 200), false);
        list.DrawItemIcon(bare, p, nullptr, background);
        const IconDrawing empty;
        list.DrawItemIcon(bare, p, nullptr, background, &empty);
        EXPECT_TRUE(bare.CallsOf("DrawImage").empty());
        EXPECT_TRUE(bare.CallsOf("FillRect").empty());
    }
}

}  // namespace iconlist_test
