// A drop list whose items are rows of a small table: rows of text columns
// shown side by side, column titles in a header beside the open list,
// columns fitted to their contents and hidden columns that carry data the
// user does not see. Filled from one text: lines are rows, tabs separate
// columns, and a first line with a tab after its first character holds the
// titles (a blank title hides its column). The window side draws what
// this model says; text measures come from it.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CMultiColCombo {
public:
    // The width of a text in pixels on the drawing device.
    using Measure = std::function<int(const std::string&)>;

    void SetItemsFromText(const std::string& text);
    // Appends a row; -1 (nothing added) for an empty one.
    int AddItem(const std::vector<std::string>& columns);
    int AddTextItem(const std::string& text) { return AddItem({text}); }
    void ResetContent();
    // With hideBlank a column with an empty or blank title is hidden and
    // every other one shown; without it every titled column is shown.
    void SetHeaders(const std::vector<std::string>& titles, bool hideBlank);
    void HideColumn(int column);
    void ShowColumn(int column);
    bool IsColumnHidden(int column) const;
    // "" for a row or column that does not exist.
    std::string GetCellText(int row, int column) const;
    void SetCurSel(int index) { selection_ = index; }
    int GetCurSel() const { return selection_; }

    int GetCount() const { return static_cast<int>(rows_.size()); }
    int GetColumnCount() const;
    const std::vector<std::string>& GetTitles() const { return titles_; }
    // The combo's own string of an item: the row's first column.
    std::string GetItemString(int row) const { return GetCellText(row, 0); }
    // The visible cells of a row side by side (what a plain list shows).
    std::string GetVisibleText(int row) const;

    // Column widths fitted to the texts (hidden columns 0), recomputed
    // after every change; the margin is 5 pixels without titles, 15 with.
    const std::vector<int>& GetColumnWidths(const Measure& measure);
    int GetTotalWidth(const Measure& measure);
    // Where an open list of a width at a left edge goes on a screen of a
    // width: widened to the table, kept on the screen.
    void PlaceList(int& left, int& width, int screenWidth, const Measure& measure);

    // Item height of the drawn list (pixels).
    static constexpr int kItemHeight = 30;

private:
    std::vector<std::vector<std::string>> rows_;
    std::vector<std::string> titles_;
    std::vector<int> hidden_;
    std::vector<int> widths_;
    int total_ = 0;
    bool recompute_ = true;
    int selection_ = -1;
};
