#include "grid/DropDownList.h"

#include "foundation/MyUtil.h"
#include "grid/GridBaseView.h"
#include "platform/StringTable.h"

namespace dropdownlist {
constexpr int kSavedMarker = 33006;  // "*SAVED*"
}  // namespace dropdownlist

std::string CDropDownList::ChoiceText() const {
    int row = 0, col = 0;
    if (!view_ || !view_->GetCurrentCell(row, col)) return std::string();
    const GridStyle s = view_->GetStyleRowCol(row, col);
    return s.choiceList ? *s.choiceList : view_->GetChoiceListText(row, col);
}

int CDropDownList::KeyColumn() const {
    int row = 0, col = 0;
    if (!view_ || !view_->GetCurrentCell(row, col)) return 0;
    short v = 0;
    return CMyUtil::ParseShort(view_->GetStyleRowCol(row, col).GetAttribute(kAttrTabKeyColumn), &v) == 1 ? v : 0;
}

bool CDropDownList::ShowsTitles() const {
    int row = 0, col = 0;
    if (!view_ || !view_->GetCurrentCell(row, col)) return false;
    return view_->GetStyleRowCol(row, col).GetAttribute(kAttrTabDisplayTitles) == "1";
}

std::vector<std::vector<std::string>> CDropDownList::GetLines() const {
    std::vector<std::string> lines;
    CMyUtil::SplitString(lines, ChoiceText(), "\n");
    std::vector<std::vector<std::string>> out;
    for (size_t i = ShowsTitles() ? 1 : 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        std::vector<std::string> fields;
        CMyUtil::SplitString(fields, lines[i], "\t");
        out.push_back(std::move(fields));
    }
    return out;
}

std::vector<std::string> CDropDownList::GetTitles() const {
    std::vector<std::string> fields;
    if (!ShowsTitles()) return fields;
    std::vector<std::string> lines;
    CMyUtil::SplitString(lines, ChoiceText(), "\n");
    if (!lines.empty()) CMyUtil::SplitString(fields, lines.front(), "\t");
    return fields;
}

int CDropDownList::FindLine(const std::string& value) const {
    const int key = KeyColumn();
    const auto lines = GetLines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (key >= 0 && key < static_cast<int>(lines[i].size()) && lines[i][static_cast<size_t>(key)] == value)
            return static_cast<int>(i);
    return -1;
}

bool CDropDownList::ShowDropDown() {
    CMyUtil::WriteDumpFile("ShowDropDown");
    if (dropped_ || !view_) return false;
    if (!view_->StartEditing()) return false;
    dropped_ = true;
    view_->GridRequestDropDown();
    return true;
}

void CDropDownList::OnKeyDown(int key) {
    if (key == kKeySpace) ShowDropDown();
}

void CDropDownList::OnCloseUp(int chosenLine) {
    dropped_ = false;
    if (!view_) return;
    if (pendingSelection_ >= 0) {
        chosenLine = pendingSelection_;
        pendingSelection_ = -1;
    }
    const auto lines = GetLines();
    const int key = KeyColumn();
    if (chosenLine >= 0 && chosenLine < static_cast<int>(lines.size()) && key >= 0 &&
        key < static_cast<int>(lines[static_cast<size_t>(chosenLine)].size())) {
        const std::string value = lines[static_cast<size_t>(chosenLine)][static_cast<size_t>(key)];
        if (value != view_->GetControlText()) view_->SetEditorText(value);
    }
    view_->CommitCurrentCell();
}

uint32_t CDropDownList::GetItemColour(int item) const {
    if (item == 0) {
        std::vector<std::string> lines;
        CMyUtil::SplitString(lines, ChoiceText(), "\n");
        if (lines.size() >= 2) {
            std::vector<std::string> fields;
            CMyUtil::SplitString(fields, lines[1], "\t");
            if (fields.size() >= 4 && fields[3] == LoadStr(dropdownlist::kSavedMarker)) return kSavedColour;
        }
    }
    return kInfoBackground;
}

bool CDropDownList::IsItemFramed(int item, bool selected) const {
    if (!selected || item > 1024) return false;
    const auto lines = GetLines();
    if (lines.empty() || lines.front().empty()) return false;
    // The first item as the list shows it: its label.
    const std::string& label = lines.front().size() > 1 ? lines.front()[1] : lines.front()[0];
    return label.size() >= 5 && label.compare(0, 4, "#BMP") == 0;
}

int CDropDownList::GetCellRight(int right, bool rightAligned, int frameWidth) {
    if (!rightAligned) return right;
    const int half = frameWidth / 2;
    return half >= 3 ? right - (half + 1) : right - 3;
}
