#include "document/ColoredCellList.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "platform/Archive.h"

namespace {

// A mark lies in the file as it lies in memory on a little-endian machine
// (row, column, colour, four bytes each).
constexpr bool kCellsAsBytes = std::endian::native == std::endian::little &&
                               std::is_trivially_copyable_v<ColoredCell> && sizeof(ColoredCell) == 12 &&
                               offsetof(ColoredCell, row) == 0 && offsetof(ColoredCell, col) == 4 &&
                               offsetof(ColoredCell, colour) == 8;

}  // namespace

bool IsMarkedCellColor(uint32_t colour) { return colour == kColourError || colour == kColourEarlierError; }

void CColoredCellList::SetCells(int row1, int col1, int row2, int col2, uint32_t colour, int shift, bool byRow) {
    int firstRow = std::min(row1, row2), lastRow = row2;
    int firstCol = std::min(col1, col2), lastCol = col2;
    int size = byRow ? lastRow - firstRow + 1 : lastCol - firstCol + 1;

    if (colour == kColourError)
        for (auto& c : cells_)
            if (c.colour == kColourError) c.colour = kColourEarlierError;

    if (shift > 0)
        for (auto& c : cells_) {
            if (c.colour == kColourCurrentRecord) continue;
            if (byRow ? c.row >= firstRow : c.col >= firstCol) (byRow ? c.row : c.col) += size;
        }

    if (colour == kColourCurrentRecord && shift >= 0) ClearPaleYellow();

    bool removing = colour == kColourWhite || shift == -1;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c) {
            int at = Find(r, c);
            if (!removing) {
                if (at < 0) cells_.push_back(ColoredCell{r, c, colour});
                else if (colour == kColourRed ||
                         (cells_[at].colour != kColourRed && cells_[at].colour != kColourCurrentRecord))
                    cells_[at].colour = colour;
            } else if (at >= 0) {
                RemoveAt(at);
            }
        }

    if (shift < 0)
        for (auto& c : cells_)
            if (byRow ? c.row > lastRow : c.col > lastCol) (byRow ? c.row : c.col) -= size;
}

int CColoredCellList::Find(int row, int col) const {
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].row == row && cells_[i].col == col) return static_cast<int>(i);
    return -1;
}

uint32_t CColoredCellList::GetColour(int row, int col) const {
    int at = Find(row, col);
    return at < 0 ? kColourWhite : cells_[at].colour;
}

void CColoredCellList::RemoveAt(int index) {
    if (index >= 0 && index < GetCount()) cells_.erase(cells_.begin() + index);
}

void CColoredCellList::RemoveColumn(int col) {
    cells_.erase(std::remove_if(cells_.begin(), cells_.end(), [col](const ColoredCell& c) { return c.col == col; }),
                 cells_.end());
}

bool CColoredCellList::ClearPaleYellow() {
    bool had = false;
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (cells_[i].colour != kColourCurrentRecord) continue;
        had = true;
        RemoveAt(i);
    }
    return had;
}

bool CColoredCellList::HasNoMarks() const {
    for (const auto& c : cells_)
        if (c.colour != kColourWhite && c.colour != kColourCurrentRecord) return false;
    return true;
}

void CColoredCellList::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(cells_.size());
        for (auto& c : cells_) {
            if (c.colour == kColourRed || c.colour == kColourCurrentRecord) c.colour = kColourWhite;
            ar << c.row << c.col << c.colour;
        }
    } else {
        int32_t count = ar.ReadInt32();
        if (count < 0) ar.Fail(ArchiveException::badIndex);
        ar.RequireBytes(static_cast<uint64_t>(count), 12, ArchiveException::badIndex);
        // The cells are all there by now: they are taken in one go.
        const uint8_t* bytes = ar.TakeSpan(static_cast<size_t>(count) * 12);
        std::vector<ColoredCell> cells(static_cast<size_t>(count));
        if constexpr (kCellsAsBytes) {
            if (count > 0) std::memcpy(cells.data(), bytes, static_cast<size_t>(count) * 12);
        } else {
            ArchiveBytes stored(bytes);
            for (auto& c : cells) stored.ReadFields(c.row, c.col, c.colour);
        }
        cells_ = std::move(cells);
    }
}
