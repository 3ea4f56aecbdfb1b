/*
 * Keeps the current track sizes apart from a recorded layout and recomputes the first from the
 * second, so repeated resizing does not pile up rounding losses. SaveLayout or SetLayout fills the
 * record, ApplyLayout spreads it over a new client area through Share, and StopTracking renews it
 * after an accepted drag. Once tracks are set, ApplyLayout returns false until a layout with
 * matching counts has been recorded.
 */
#include "ui/ProportionalSplitter.h"

#include <algorithm>

void CMySplitter::SetTracks(const std::vector<SplitterTrack>& rows, const std::vector<SplitterTrack>& columns) {
    rows_ = rows;
    columns_ = columns;
}

void CMySplitter::SetBorderSize(int width, int height) {
    borderWidth_ = width;
    borderHeight_ = height;
}

void CMySplitter::SetBarSize(int width, int height) {
    barWidth_ = width;
    barHeight_ = height;
}

void CMySplitter::GetBorderSize(int* width, int* height) const {
    if (width) *width = borderWidth_;
    if (height) *height = borderHeight_;
}

void CMySplitter::GetBarSize(int* width, int* height) const {
    if (width) *width = barWidth_;
    if (height) *height = barHeight_;
}

void CMySplitter::SaveLayout() {
    layout_.rows = rows_;
    layout_.columns = columns_;
    layout_.rowTotal = 0;
    layout_.columnTotal = 0;
    for (const SplitterTrack& r : rows_) layout_.rowTotal += r.size;
    for (const SplitterTrack& c : columns_) layout_.columnTotal += c.size;
}

// Needs as many entries in recorded as in tracks; ApplyLayout checks that before it calls.
void CMySplitter::Share(std::vector<SplitterTrack>& tracks, const std::vector<SplitterTrack>& recorded, double total,
                       int room) {
    const size_t n = tracks.size();
    if (n == 0) return;
    // A record of no size keeps the sizes as they are.
    if (n > 1 && total > 0) {
        int used = 0;
        for (size_t i = 0; i + 1 < n; ++i) {
            // The total is a double, so the share is a true fraction. Sizes 100 and 300 in a room
            // of 602 give 150.5, cut to 150, and the last track gets 452.
            const int size = static_cast<int>(recorded[i].size / total * room);
            tracks[i] = SplitterTrack{size, recorded[i].minimum};
            used += size;
        }
        // The last row or column takes the rest, as the window's own layout
        // gives it.
        tracks[n - 1] = SplitterTrack{std::max(0, room - used), recorded[n - 1].minimum};
    } else if (n == 1) {
        tracks[0] = SplitterTrack{room, recorded[0].minimum};
    }
}

bool CMySplitter::ApplyLayout(int clientWidth, int clientHeight) {
    if (layout_.rows.size() != rows_.size() || layout_.columns.size() != columns_.size()) return false;
    const int width = std::max(0, clientWidth - borderWidth_ - barWidth_);
    const int height = std::max(0, clientHeight - borderHeight_ - barHeight_);
    Share(rows_, layout_.rows, layout_.rowTotal, height);
    Share(columns_, layout_.columns, layout_.columnTotal, width);
    return true;
}

bool CMySplitter::SetLayout(const SplitterLayout& layout, int clientWidth, int clientHeight) {
    layout_ = layout;
    return ApplyLayout(clientWidth, clientHeight);
}

bool CMySplitter::CopyLayoutFrom(const CMySplitter& other, int clientWidth, int clientHeight) {
    // The counts are compared first because SetLayout stores the record even when it cannot apply
    // it.
    if (&other == this || other.layout_.rows.size() != rows_.size() || other.layout_.columns.size() != columns_.size())
        return false;
    return SetLayout(other.layout_, clientWidth, clientHeight);
}

void CMySplitter::StopTracking(bool accept, const std::vector<SplitterTrack>& rows,
                               const std::vector<SplitterTrack>& columns) {
    if (!accept) return;
    SetTracks(rows, columns);
    SaveLayout();
}
