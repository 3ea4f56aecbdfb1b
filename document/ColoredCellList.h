// Coloured cells of one table: (row, column, colour) marks in body
// coordinates, with the rules that decide which mark wins, how marks follow
// inserted and deleted rows or columns, and how they are stored.
//
// Colours are 0x00BBGGRR values. White means no mark; pale yellow marks the
// current record (one range at a time, never moved, stored as white); red
// wins over everything (stored as white); sky blue marks the newest check
// errors, which turn steel blue when newer ones are applied.
#pragma once

#include <cstdint>
#include <vector>

class Archive;

constexpr uint32_t MakeRgb(int r, int g, int b) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}

constexpr uint32_t kColourWhite = MakeRgb(255, 255, 255);
constexpr uint32_t kColourCurrentRecord = MakeRgb(255, 255, 192);  // pale yellow
constexpr uint32_t kColourRed = MakeRgb(255, 0, 0);
constexpr uint32_t kColourError = MakeRgb(135, 206, 250);          // sky blue
constexpr uint32_t kColourEarlierError = MakeRgb(176, 196, 222);   // steel blue

// True for the error and earlier-error colours.
bool IsMarkedCellColor(uint32_t colour);

struct ColoredCell {
    int32_t row = 0;
    int32_t col = 0;
    uint32_t colour = kColourWhite;
};

class CColoredCellList {
public:
    CColoredCellList() = default;
    virtual ~CColoredCellList() = default;

    // Applies a colour to a range, after rows (byRow) or columns were
    // inserted (shift > 0) or before they are deleted (shift < 0). White or
    // shift -1 removes the range's marks.
    void SetCells(int row1, int col1, int row2, int col2, uint32_t colour, int shift, bool byRow);
    int Find(int row, int col) const;
    uint32_t GetColour(int row, int col) const;
    int GetCount() const { return static_cast<int>(cells_.size()); }
    ColoredCell GetAt(int index) const { return cells_.at(index); }
    ColoredCell& GetEntry(int index) { return cells_.at(index); }
    void RemoveAt(int index);
    void RemoveAll() { cells_.clear(); }
    void RemoveColumn(int col);
    // Removes every pale-yellow mark; true when there was one.
    bool ClearPaleYellow();
    // True when empty or every mark is white or pale yellow.
    bool HasNoMarks() const;

    // int32 count, then per mark int32 row, int32 column, uint32 colour.
    // Red and pale-yellow marks turn white before they are written. The
    // count is bounded by the bytes left when loading.
    virtual void Serialize(Archive& ar);

private:
    std::vector<ColoredCell> cells_;
};
