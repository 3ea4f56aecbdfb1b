#include "ui/CheckList.h"

#include <algorithm>

int CMyListCtrl::InsertItem(const std::string& text) {
    items_.push_back(Item{text, kUnchecked});
    return GetItemCount() - 1;
}

void CMyListCtrl::DeleteAllItems() {
    items_.clear();
    locked_.clear();
    selected_ = -1;
}

std::string CMyListCtrl::GetItemText(int item) const { return Valid(item) ? items_[static_cast<size_t>(item)].text : ""; }

bool CMyListCtrl::IsLocked(int item) const { return std::find(locked_.begin(), locked_.end(), item) != locked_.end(); }

int CMyListCtrl::GetStateImage(int item) const { return Valid(item) ? items_[static_cast<size_t>(item)].image : 0; }

bool CMyListCtrl::IsChecked(int item) const {
    const int image = GetStateImage(item);
    return image == kChecked || image == kLockedChecked;
}

void CMyListCtrl::SetItemLocked(int item, bool unlock) {
    if (!Valid(item)) return;
    const bool checked = IsChecked(item);
    int& image = items_[static_cast<size_t>(item)].image;
    if (!unlock) {
        if (IsLocked(item)) return;
        locked_.push_back(item);
        image = checked ? kLockedChecked : kLockedUnchecked;
        if (selected_ == item) selected_ = -1;
        return;
    }
    if (!IsLocked(item)) return;
    locked_.erase(std::remove(locked_.begin(), locked_.end(), item), locked_.end());
    image = checked ? kChecked : kUnchecked;
}

bool CMyListCtrl::SetCheck(int item, bool checked) {
    if (!Valid(item) || IsLocked(item)) return false;
    items_[static_cast<size_t>(item)].image = checked ? kChecked : kUnchecked;
    return true;
}

void CMyListCtrl::ClickCheckBox(int item) {
    if (!Valid(item) || IsLocked(item)) return;
    int& image = items_[static_cast<size_t>(item)].image;
    // The check box cycles through all four images; an item that is not
    // locked would reach a locked one from "checked": it is unchecked.
    const int next = image % 4 + 1;
    image = next == kLockedUnchecked || next == kLockedChecked ? kUnchecked : next;
}

int CMyListCtrl::SelectItem(int item, Key held) {
    if (!Valid(item)) return selected_;
    if (!IsLocked(item)) return selected_ = item;
    int to = -1;
    if (held == Key::kDown)
        for (int i = item + 1; i < GetItemCount() && to < 0; ++i)
            if (!IsLocked(i)) to = i;
    if (held == Key::kUp)
        for (int i = item - 1; i >= 0 && to < 0; --i)
            if (!IsLocked(i)) to = i;
    selected_ = to;
    return selected_;
}

std::vector<int> CMyListCtrl::GetCheckedItems() const {
    std::vector<int> out;
    for (int i = 0; i < GetItemCount(); ++i)
        if (IsChecked(i)) out.push_back(i);
    return out;
}
