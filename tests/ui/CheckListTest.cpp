// The check list with locked items, as the step dialogs use it: the
// state images 1 unchecked, 2 checked, 3 locked unchecked, 4 locked
// checked; a locked item is never ticked, never selected, never in the
// result.
#include <gtest/gtest.h>

#include <vector>

#include "ui/CheckList.h"

namespace check_list_test {

using Key = CMyListCtrl::Key;

CMyListCtrl ThreeRowsSecondLocked() {
    CMyListCtrl list;
    list.InsertItem("Slab Panel");
    list.SetItemLocked(list.InsertItem(""));
    list.InsertItem("Column Strip Width");
    return list;
}

TEST(CheckList, ALockedItemIsNeverTickedSelectedOrCollected) {
    CMyListCtrl list = ThreeRowsSecondLocked();
    EXPECT_EQ(list.GetStateImage(1), CMyListCtrl::kLockedUnchecked);
    EXPECT_FALSE(list.SetCheck(1, true));
    list.ClickCheckBox(1);
    EXPECT_FALSE(list.IsChecked(1));
    EXPECT_TRUE(list.SetCheck(0, true));
    EXPECT_TRUE(list.SetCheck(2, true));
    EXPECT_EQ(list.GetCheckedItems(), (std::vector<int>{0, 2}));
}

TEST(CheckList, ClickingTheCheckBoxNeverLeadsToALockedImage) {
    CMyListCtrl list = ThreeRowsSecondLocked();
    list.ClickCheckBox(0);  // 1 -> 2
    EXPECT_EQ(list.GetStateImage(0), CMyListCtrl::kChecked);
    list.ClickCheckBox(0);  // 2 would go on to 3: unchecked instead
    EXPECT_EQ(list.GetStateImage(0), CMyListCtrl::kUnchecked);
    EXPECT_FALSE(list.IsChecked(0));
}

TEST(CheckList, LockingKeepsTheCheckStateInGreyAndUnlockingGivesTheBoxBack) {
    struct Case {
        const char* name;
        bool checked;
        int lockedImage, unlockedImage;
    };
    const Case cases[] = {
        {"unchecked", false, CMyListCtrl::kLockedUnchecked, CMyListCtrl::kUnchecked},
        {"checked", true, CMyListCtrl::kLockedChecked, CMyListCtrl::kChecked},
    };
    for (const Case& c : cases) {
        CMyListCtrl list;
        list.InsertItem("a");
        list.SetCheck(0, c.checked);
        list.SelectItem(0);
        list.SetItemLocked(0);
        EXPECT_EQ(list.GetStateImage(0), c.lockedImage) << c.name;
        EXPECT_EQ(list.IsChecked(0), c.checked) << c.name;
        EXPECT_EQ(list.GetSelectedItem(), -1) << c.name;  // selection cleared
        list.SetItemLocked(0);  // locked again: nothing changes
        EXPECT_EQ(list.GetStateImage(0), c.lockedImage) << c.name;
        list.SetItemLocked(0, true);
        EXPECT_EQ(list.GetStateImage(0), c.unlockedImage) << c.name;
        list.SetItemLocked(0, true);  // not locked: nothing changes
        EXPECT_EQ(list.GetStateImage(0), c.unlockedImage) << c.name;
        list.SetItemLocked(5);  // outside the list
        EXPECT_EQ(list.GetItemCount(), 1) << c.name;
    }
}

TEST(CheckList, TheSelectionSkipsLockedItemsInTheDirectionOfTheArrowKey) {
    // Items 0 and 4 free, 1 to 3 locked.
    CMyListCtrl list;
    for (int i = 0; i < 5; ++i) list.InsertItem("row");
    for (int i = 1; i <= 3; ++i) list.SetItemLocked(i);
    struct Case {
        const char* name;
        int item;
        Key key;
        int selected;
    };
    const Case cases[] = {
        {"Down onto 1 goes on to 4", 1, Key::kDown, 4},
        {"Up onto 3 goes back to 0", 3, Key::kUp, 0},
        {"a click on 2 selects nothing", 2, Key::kNone, -1},
        {"a free item is selected", 4, Key::kNone, 4},
    };
    for (const Case& c : cases) {
        list.SelectItem(0);
        EXPECT_EQ(list.SelectItem(c.item, c.key), c.selected) << c.name;
    }
    // Nothing free beyond: Down onto the last locked item selects nothing.
    CMyListCtrl tail;
    tail.InsertItem("a");
    tail.SetItemLocked(tail.InsertItem(""));
    EXPECT_EQ(tail.SelectItem(1, Key::kDown), -1);
}

}  // namespace check_list_test
