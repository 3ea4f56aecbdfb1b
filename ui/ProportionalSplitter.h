// The splitter of the splitter child frames, engine side: it remembers its
// rows' and columns' sizes as proportions and lays them out again by those
// proportions after its window was resized, or takes them from another
// splitter. The window side tells it the sizes the user left (a drag that
// was accepted) and sets the sizes it gives back.
#pragma once

#include <vector>

// One row or column: its current and its smallest size, in pixels.
struct SplitterTrack {
    int size = 0;
    int minimum = 0;
    bool operator==(const SplitterTrack&) const = default;
};

// The record of a layout: every row and column, and the totals of their
// current sizes.
struct SplitterLayout {
    std::vector<SplitterTrack> rows;
    std::vector<SplitterTrack> columns;
    double rowTotal = 0;
    double columnTotal = 0;
    bool operator==(const SplitterLayout&) const = default;
};

class CMySplitter {
public:
    CMySplitter() = default;
    virtual ~CMySplitter() = default;

    // The splitter's own rows and columns, as its window has them now.
    void SetTracks(const std::vector<SplitterTrack>& rows, const std::vector<SplitterTrack>& columns);
    const std::vector<SplitterTrack>& GetRows() const { return rows_; }
    const std::vector<SplitterTrack>& GetColumns() const { return columns_; }
    int GetRowCount() const { return static_cast<int>(rows_.size()); }
    int GetColumnCount() const { return static_cast<int>(columns_.size()); }

    // The width and height of the splitter's border, and of its bars
    // (all bars of a direction together).
    void SetBorderSize(int width, int height);
    void SetBarSize(int width, int height);
    void GetBorderSize(int* width, int* height) const;
    void GetBarSize(int* width, int* height) const;

    // Records the current and smallest size of every row and column and
    // the totals of the current sizes.
    void SaveLayout();
    // Lays the rows and columns out by the record in a parent client area
    // of that size: the room is the client less the border and the bars
    // (never below 0); every row but the last (when there are several)
    // takes its recorded share of it, truncated to whole pixels, with its
    // recorded smallest size; the last takes the rest. Columns alike.
    // False, and nothing changed, when the record has other numbers of
    // rows or columns than the splitter.
    bool ApplyLayout(int clientWidth, int clientHeight);
    const SplitterLayout& GetLayout() const { return layout_; }
    // Takes the record, then applies it.
    bool SetLayout(const SplitterLayout& layout, int clientWidth, int clientHeight);
    // The record of another splitter with as many rows and columns as this
    // one is copied and applied; otherwise nothing happens.
    bool CopyLayoutFrom(const CMySplitter& other, int clientWidth, int clientHeight);
    // The end of a drag of a bar: an accepted drag records the layout the
    // user left (the tracks given are the splitter's sizes after it).
    void StopTracking(bool accept, const std::vector<SplitterTrack>& rows, const std::vector<SplitterTrack>& columns);

private:
    static void Share(std::vector<SplitterTrack>& tracks, const std::vector<SplitterTrack>& recorded, double total,
                      int room);

    std::vector<SplitterTrack> rows_, columns_;
    SplitterLayout layout_;
    int borderWidth_ = 0, borderHeight_ = 0;
    int barWidth_ = 0, barHeight_ = 0;
};
