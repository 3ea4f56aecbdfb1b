// A check-box list in which some items are locked: a locked item is shown
// grey and can be neither ticked nor selected. The step dialogs list the
// layer rows a step may apply to with it (rows without a name, the
// headings, locked) and collect the ticked ones. Engine side: the items'
// states; the window shows them and forwards the clicks and keys.
#pragma once

#include <string>
#include <vector>

class CMyListCtrl {
public:
    // The item's state image: its check box.
    enum StateImage { kUnchecked = 1, kChecked = 2, kLockedUnchecked = 3, kLockedChecked = 4 };
    // The key held while the selection moves onto a locked item.
    enum class Key { kNone, kDown, kUp };

    virtual ~CMyListCtrl() = default;

    // Adds an unchecked item; its index.
    int InsertItem(const std::string& text);
    void DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    std::string GetItemText(int item) const;

    // Locks an item (unlock false) or unlocks it (unlock true). A locked
    // item shows its check state in grey and loses selection and focus;
    // an unlocked one gets its check box back. An item already in the
    // state asked for, or an index outside the list, changes nothing.
    void SetItemLocked(int item, bool unlock = false);
    bool IsLocked(int item) const;
    // Checked: state image 2 or 4.
    bool IsChecked(int item) const;
    int GetStateImage(int item) const;
    // The user sets an item's check box. A locked item refuses it.
    bool SetCheck(int item, bool checked);
    // A click on an item's check box moves it on to its next state image;
    // an item that is not locked never reaches a locked image: the click
    // that would lead it there unchecks it.
    void ClickCheckBox(int item);

    // The user selects an item (a click or an arrow key). A locked item is
    // not selected: with Down held the selection goes on to the next item
    // that is not locked, with Up to the previous one; without such an
    // item, or without a key, nothing is selected. The selected item
    // (-1 none).
    int SelectItem(int item, Key held = Key::kNone);
    int GetSelectedItem() const { return selected_; }

    // The indices of the checked items, in list order.
    std::vector<int> GetCheckedItems() const;

private:
    struct Item {
        std::string text;
        int image = kUnchecked;
    };
    bool Valid(int item) const { return item >= 0 && item < GetItemCount(); }

    std::vector<Item> items_;
    std::vector<int> locked_;
    int selected_ = -1;
};
