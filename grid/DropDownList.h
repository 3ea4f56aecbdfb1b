// The drop-down list of the choice cells (unit 650 "List") of a grid view:
// it shows the cell's choices (value and label columns, more when the
// description asks for them), opens with the Space key or its button and
// stores the chosen value as soon as the list closes. Each grid view makes
// one for itself on its first choice cell (control id 238).
//
// The window side draws the list and tells it when it closes; everything
// that decides (which line is chosen, the colour of an item, the frame of
// a selected picture item, the list height, the cell margin) is here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CGridBaseView;

class CDropDownList {
public:
    explicit CDropDownList(CGridBaseView* view = nullptr) : view_(view) {}

    CGridBaseView* GetView() const { return view_; }

    // A list index to select when the list closes (-1 none).
    void SetPendingSelection(int index) { pendingSelection_ = index; }
    int GetPendingSelection() const { return pendingSelection_; }

    // Opens the list of the view's current cell; false when it is open
    // already.
    bool ShowDropDown();
    bool IsDroppedDown() const { return dropped_; }
    // The key hook of the list: Space opens it.
    void OnKeyDown(int key);
    // The list closed; chosenLine is the line picked (-1 none): the cell
    // takes that line's key value and is stored at once.
    void OnCloseUp(int chosenLine);

    // The lines of the current cell's list as fields (the title line, when
    // the cell shows titles, left out), and its titles.
    std::vector<std::vector<std::string>> GetLines() const;
    std::vector<std::string> GetTitles() const;
    // The line whose key field is the value; -1 when none.
    int FindLine(const std::string& value) const;

    // Drawing: the background of an item (the tool-tip colour; green for
    // the first item when the second line carries "*SAVED*" in its fourth
    // field); whether a selected item is outlined (the first item is a
    // picture reference); the open list's rectangle bottom; the right edge
    // of a right-aligned cell.
    uint32_t GetItemColour(int item) const;
    bool IsItemFramed(int item, bool selected) const;
    static int GetDropDownBottom(int top) { return top + 300; }
    static int GetCellRight(int right, bool rightAligned, int frameWidth);

    static constexpr uint32_t kInfoBackground = 0x00E1FFFFu;  // the tool-tip colour
    static constexpr uint32_t kSavedColour = 0x0000FF00u;     // green

private:
    std::string ChoiceText() const;
    int KeyColumn() const;
    bool ShowsTitles() const;

    CGridBaseView* view_ = nullptr;
    int pendingSelection_ = -1;
    bool dropped_ = false;
};
