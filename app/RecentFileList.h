// The recent-file list: at most a fixed number of paths, newest first,
// kept in the settings store under the program's key ("DRUX Software", the
// application title) so that it survives a restart.
#pragma once

#include <string>
#include <vector>

class RecentFileList {
public:
    explicit RecentFileList(int capacity = 9) : capacity_(capacity) {}

    // Reads the list from the settings store.
    void Load();
    // Writes the list to the settings store.
    void Save() const;
    // Puts a path at the top (an equal entry, ignoring case, moves up);
    // the oldest entry drops out when the list is full.
    void Add(const std::string& path);
    void Remove(int index);
    int GetSize() const { return static_cast<int>(paths_.size()); }
    int GetCapacity() const { return capacity_; }
    const std::string& operator[](int index) const { return paths_[index]; }
    const std::vector<std::string>& Paths() const { return paths_; }
    void Clear() { paths_.clear(); }

    // The settings section of the list.
    static std::string Section();

private:
    int capacity_;
    std::vector<std::string> paths_;
};
