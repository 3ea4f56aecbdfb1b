#include "app/RecentFileList.h"

#include <map>

#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

std::string RecentFileList::Section() { return "DRUX Software/" + LoadStr(228) + "/Recent File List"; }

void RecentFileList::Load() {
    paths_.clear();
    plat::Settings& s = plat::Settings::Instance();
    for (int i = 1; i <= capacity_; ++i) {
        std::string p = s.GetString(Section(), FormatC("File%d", i));
        if (!p.empty()) paths_.push_back(p);
    }
}

void RecentFileList::Save() const {
    std::map<std::string, std::string> entries;
    for (int i = 1; i <= GetSize(); ++i) entries[FormatC("File%d", i)] = paths_[i - 1];
    plat::Settings::Instance().SetSection(Section(), entries);
}

void RecentFileList::Add(const std::string& path) {
    for (size_t i = 0; i < paths_.size(); ++i)
        // File names differ by case here: only the same name is the same file.
        if (paths_[i] == path) {
            paths_.erase(paths_.begin() + static_cast<long>(i));
            break;
        }
    paths_.insert(paths_.begin(), path);
    if (GetSize() > capacity_) paths_.resize(capacity_);
    Save();
}

void RecentFileList::Remove(int index) {
    if (index < 0 || index >= GetSize()) return;
    paths_.erase(paths_.begin() + index);
    Save();
}
