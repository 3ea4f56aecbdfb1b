// The engine-side form of the flexural design's text reports: a table with
// its header rows, merged cells, margins, title and column units, and a
// block of text lines (the design comments). The glyph floor draws them;
// the records hold everything a table shows, cell by cell.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace flexreport {

struct Cell {
    std::string text;
    double value = 0.0;
    bool isNumber = false;
};

struct Table {
    int columnCount = 0;
    int rowCount = 0;
    int headerRowCount = 0;
    int headerColumnCount = 0;
    std::vector<Cell> cells;                  // row-major
    std::vector<std::array<int, 4>> merges;   // first row, first column, last row, last column
    std::vector<int> columnUnits;             // the unit id of a column, 0 none
    float margins[4] = {0, 0, 0, 0};          // left, top, right, bottom, in characters
    std::string headerText;
    std::vector<int> hiddenColumns;           // columns the table does not show

    void SetColumnCount(int n) {
        columnCount = n;
        Resize();
    }
    void SetRowCount(int n) {
        rowCount = n;
        Resize();
    }
    Cell& At(int row, int column) { return cells[static_cast<size_t>(row * columnCount + column)]; }
    const Cell& At(int row, int column) const { return cells[static_cast<size_t>(row * columnCount + column)]; }
    void SetCellText(int row, int column, const std::string& text) { At(row, column).text = text; }
    void SetCellValue(int row, int column, double value) {
        Cell& c = At(row, column);
        c.value = value;
        c.isNumber = true;
    }
    void MergeCells(int row1, int column1, int row2, int column2) { merges.push_back({row1, column1, row2, column2}); }
    // The unit's label in header row 2 and the column converted into it.
    void SetColumnUnit(int column, int unitId, const std::string& label) {
        columnUnits[static_cast<size_t>(column)] = unitId;
        if (headerRowCount > 2) SetCellText(2, column, label);
    }
    void SetMargins(float left, float top, float right, float bottom) {
        margins[0] = left;
        margins[1] = top;
        margins[2] = right;
        margins[3] = bottom;
    }

private:
    void Resize() {
        cells.assign(static_cast<size_t>(rowCount * columnCount), Cell{});
        columnUnits.assign(static_cast<size_t>(columnCount), 0);
    }
};

struct TextBlock {
    float margins[4] = {0, 0, 0, 0};
    std::string headerText;
    std::vector<std::string> lines;  // left-aligned, in the output font
};

// One piece of a report, in order: a table or a text block.
struct Block {
    std::unique_ptr<Table> table;
    std::unique_ptr<TextBlock> text;
};

}  // namespace flexreport

namespace ultimatetable {
// The title of a span's table: "Span" and the span number.
std::string SpanTitle(int span);
// The line under the table of a span without design points.
flexreport::Block NoDesignPointsNote();
}  // namespace ultimatetable
