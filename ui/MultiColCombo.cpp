#include "ui/MultiColCombo.h"

#include <algorithm>

#include "foundation/MyUtil.h"

namespace multicolcombo {

std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return parts;
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace multicolcombo

void CMultiColCombo::ResetContent() {
    rows_.clear();
    hidden_.clear();
    selection_ = -1;
    recompute_ = true;
}

int CMultiColCombo::AddItem(const std::vector<std::string>& columns) {
    if (columns.empty()) return -1;
    rows_.push_back(columns);
    recompute_ = true;
    return static_cast<int>(rows_.size()) - 1;
}

void CMultiColCombo::SetHeaders(const std::vector<std::string>& titles, bool hideBlank) {
    titles_ = titles;
    for (int c = 0; c < static_cast<int>(titles_.size()); ++c) {
        if (hideBlank && multicolcombo::IsBlank(titles_[static_cast<size_t>(c)])) HideColumn(c);
        else ShowColumn(c);
    }
    recompute_ = true;
}

void CMultiColCombo::HideColumn(int column) {
    if (!IsColumnHidden(column)) hidden_.push_back(column);
    recompute_ = true;
}

void CMultiColCombo::ShowColumn(int column) {
    hidden_.erase(std::remove(hidden_.begin(), hidden_.end(), column), hidden_.end());
    recompute_ = true;
}

bool CMultiColCombo::IsColumnHidden(int column) const {
    return std::find(hidden_.begin(), hidden_.end(), column) != hidden_.end();
}

std::string CMultiColCombo::GetCellText(int row, int column) const {
    if (row < 0 || row >= GetCount() || column < 0) return std::string();
    const std::vector<std::string>& r = rows_[static_cast<size_t>(row)];
    return column < static_cast<int>(r.size()) ? r[static_cast<size_t>(column)] : std::string();
}

int CMultiColCombo::GetColumnCount() const {
    size_t count = titles_.size();
    for (const auto& r : rows_) count = std::max(count, r.size());
    return static_cast<int>(count);
}

std::string CMultiColCombo::GetVisibleText(int row) const {
    std::string text;
    for (int c = 0; c < GetColumnCount(); ++c) {
        if (IsColumnHidden(c)) continue;
        if (!text.empty()) text += "   ";
        text += GetCellText(row, c);
    }
    return text;
}

void CMultiColCombo::SetItemsFromText(const std::string& text) {
    ResetContent();
    std::vector<std::string> lines = multicolcombo::SplitAt(text, '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (i == 0) {
            const size_t tab = line.find('\t');
            if (tab != std::string::npos && tab > 0) {
                SetHeaders(multicolcombo::SplitAt(line, '\t'), true);
                continue;
            }
            titles_.clear();
        }
        AddItem(multicolcombo::SplitAt(line, '\t'));
    }
    if (GetCount() > 0) SetCurSel(0);
}

const std::vector<int>& CMultiColCombo::GetColumnWidths(const Measure& measure) {
    if (!recompute_) return widths_;
    const int count = GetColumnCount();
    const int margin = titles_.empty() ? 5 : 15;
    widths_.assign(static_cast<size_t>(count), 0);
    total_ = 0;
    for (int c = 0; c < count; ++c) {
        if (IsColumnHidden(c)) continue;
        int widest = c < static_cast<int>(titles_.size()) ? measure(titles_[static_cast<size_t>(c)]) : 0;
        for (int r = 0; r < GetCount(); ++r)
            if (c < static_cast<int>(rows_[static_cast<size_t>(r)].size())) widest = std::max(widest, measure(GetCellText(r, c)));
        widths_[static_cast<size_t>(c)] = widest + margin;
        total_ += widths_[static_cast<size_t>(c)];
    }
    recompute_ = false;
    return widths_;
}

int CMultiColCombo::GetTotalWidth(const Measure& measure) {
    GetColumnWidths(measure);
    return total_;
}

void CMultiColCombo::PlaceList(int& left, int& width, int screenWidth, const Measure& measure) {
    width = std::max(width, GetTotalWidth(measure));
    if (left + width > screenWidth) left -= left + width - screenWidth;
    else if (left < 0) left = 0;
}
