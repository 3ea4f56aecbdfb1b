#include "document/CommentList.h"

#include <algorithm>

#include "document/DruxDoc.h"
#include "platform/Archive.h"

namespace {

int32_t ReadCount(Archive& ar) {
    int32_t n = ar.ReadInt32();
    if (n < 0 || n > CommentList::kMaxCount) ar.Fail(ArchiveException::badIndex);
    return n;
}

// The part of a path after position depth.
std::vector<int> After(const std::vector<int>& path, int depth) {
    size_t from = depth < 0 ? 0 : static_cast<size_t>(depth) + 1;
    if (from > path.size()) return {};
    return std::vector<int>(path.begin() + static_cast<long>(from), path.end());
}

// Walks over one stored entry as CommentEntry::Serialize reads it, with the
// same checks and failures (the counts' ranges, the bytes the path, the ids
// and the lines take), copying nothing.
void SkipEntry(Archive& ar) {
    int32_t n = ReadCount(ar);
    ar.TakeSpan(static_cast<size_t>(n) * 4 + 8);  // the path, the item id and the depth
    int32_t m = ReadCount(ar);
    ar.RequireBytes(static_cast<uint64_t>(m), 1);
    ar.SkipTexts(static_cast<uint64_t>(m));
}

}  // namespace

void CommentEntry::SetAnchor(int itemId, int depth, const std::vector<int>& path) {
    itemId_ = itemId;
    depth_ = depth;
    path_ = path;
}

void CommentEntry::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(path_.size());
        for (int p : path_) ar << static_cast<int32_t>(p);
        ar << static_cast<int32_t>(itemId_) << static_cast<int32_t>(depth_);
        ar << static_cast<int32_t>(lines_.size());
        for (const auto& l : lines_) ar << l;
    } else {
        int32_t n = ReadCount(ar);
        ArchiveBytes stored(ar.TakeSpan(static_cast<size_t>(n) * 4));
        std::vector<int> path(static_cast<size_t>(n));
        for (int& p : path) stored >> p;
        int itemId = ar.ReadInt32();
        int depth = ar.ReadInt32();
        int32_t m = ReadCount(ar);
        ar.RequireBytes(static_cast<uint64_t>(m), 1);  // each line takes at least its length byte
        std::vector<std::string> lines;
        lines.reserve(static_cast<size_t>(m));
        for (int32_t i = 0; i < m; ++i) lines.emplace_back(ar.ReadText());
        path_ = std::move(path);
        itemId_ = itemId;
        depth_ = depth;
        lines_ = std::move(lines);
    }
}

bool CommentAnchorsMatch(const std::vector<int>& a, int depthA, const std::vector<int>& b, int depthB) {
    return After(a, depthA) == After(b, depthB);
}

void CommentList::Insert(int itemId, int depth, const std::vector<int>& path, const std::vector<std::string>& lines) {
    ShiftAnchors(itemId, depth, path, true);
    CommentEntry e;
    e.SetAnchor(itemId, depth, path);
    e.SetLines(lines);
    entries_.push_back(std::move(e));
}

void CommentList::Remove(int itemId, int depth, const std::vector<int>& path) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->GetItemId() == itemId && CommentAnchorsMatch(it->GetPath(), it->GetDepth(), path, depth)) {
            entries_.erase(it);
            break;
        }
    }
    ShiftAnchors(itemId, depth, path, false);
}

CommentEntry* CommentList::Find(int itemId, int depth, const std::vector<int>& path) {
    for (auto& e : entries_)
        if (e.GetItemId() == itemId && CommentAnchorsMatch(e.GetPath(), e.GetDepth(), path, depth)) return &e;
    return nullptr;
}

CommentEntry* CommentList::GetAt(int index) {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &entries_[index];
}

void CommentList::Sort() {
    std::stable_sort(entries_.begin(), entries_.end(), [](const CommentEntry& a, const CommentEntry& b) {
        return std::lexicographical_compare(a.GetPath().begin(), a.GetPath().end(), b.GetPath().begin(),
                                            b.GetPath().end());
    });
}

void CommentList::ShiftAnchors(int itemId, int depth, const std::vector<int>& path, bool insert) {
    if (path.empty()) return;
    std::vector<int> parent = After(path, depth);
    if (parent.empty()) return;
    parent.pop_back();
    int p = path.back();
    for (auto& e : entries_) {
        if (e.GetItemId() != itemId) continue;
        std::vector<int> own = After(e.GetPath(), e.GetDepth());
        if (own.empty()) continue;
        own.pop_back();
        if (own != parent) continue;
        int& last = e.GetPath().back();
        if (insert ? last >= p : last > p) last += insert ? 1 : -1;
    }
}

void CommentList::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(entries_.size());
        for (auto& e : entries_) e.Serialize(ar);
        return;
    }
    const CDruxDoc* doc = ar.GetDocument();
    if (doc && doc->GetFileVersion() < 6220) return;
    int32_t n = ReadCount(ar);
    ar.RequireBytes(static_cast<uint64_t>(n), 16);  // each entry takes at least four counts
    // A damaged list is refused before any of it is copied: its entries are
    // first walked over, on the same bytes, and made only once all of them
    // are whole. (A damaged file can hold tens of thousands of lines before
    // the damage.)
    Archive check = ar.Ahead();
    for (int32_t i = 0; i < n; ++i) SkipEntry(check);
    std::vector<CommentEntry> entries(static_cast<size_t>(n));
    for (auto& e : entries) e.Serialize(ar);
    entries_ = std::move(entries);
}
