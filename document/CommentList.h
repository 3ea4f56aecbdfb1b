// Comments on reports: blocks of text lines anchored in a report's glyph
// tree (the positions from the root down to the comment), kept by every
// document's data-item list because report glyph trees are rebuilt each
// time a report opens.
#pragma once

#include <string>
#include <vector>

class Archive;

class CommentEntry {
public:
    void SetAnchor(int itemId, int depth, const std::vector<int>& path);
    void SetLines(const std::vector<std::string>& lines) { lines_ = lines; }
    void AddLine(const std::string& line) { lines_.push_back(line); }
    std::vector<int>& GetPath() { return path_; }
    const std::vector<int>& GetPath() const { return path_; }
    int GetItemId() const { return itemId_; }
    int GetDepth() const { return depth_; }
    std::vector<std::string>& GetLines() { return lines_; }
    const std::vector<std::string>& GetLines() const { return lines_; }
    // int32 path length, the path, int32 item id, int32 depth, int32 line
    // count, the lines as archive texts. Counts above 32767 or below 0 are
    // refused (badIndex).
    void Serialize(Archive& ar);

private:
    std::vector<int> path_;
    int itemId_ = -1;
    int depth_ = -1;
    std::vector<std::string> lines_;
};

// True when the parts of the two paths after their depths are equal.
bool CommentAnchorsMatch(const std::vector<int>& a, int depthA, const std::vector<int>& b, int depthB);

class CommentList {
public:
    static constexpr int kMaxCount = 32767;
    virtual ~CommentList() = default;

    void Insert(int itemId, int depth, const std::vector<int>& path, const std::vector<std::string>& lines);
    void Remove(int itemId, int depth, const std::vector<int>& path);
    void RemoveAll() { entries_.clear(); }
    CommentEntry* Find(int itemId, int depth, const std::vector<int>& path);
    CommentEntry* GetAt(int index);
    int GetCount() const { return static_cast<int>(entries_.size()); }
    // Ascending by path, element by element; a prefix comes first.
    void Sort();
    // Moves the anchors of the comments under the same parent glyph of the
    // same report item: on insert those at or after the position one on, on
    // removal those after it one back.
    void ShiftAnchors(int itemId, int depth, const std::vector<int>& path, bool insert);
    // int32 count, then the entries. Nothing is read from files older than
    // version 6220 (the archive's document gives the version).
    void Serialize(Archive& ar);

private:
    std::vector<CommentEntry> entries_;
};
