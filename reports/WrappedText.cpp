/*
 * Finds how wide a text should be so that, broken at its blanks, it comes closest to the golden
 * ratio. Measure splits the text, Enumerate walks the ways of breaking it, AddCandidate keeps one
 * entry per distinct width and Choose copies the winner into the stored size. The work is done on
 * the first query after a change and then kept, so the setters that change the outcome call Reset.
 * MeasureForLines picks again among the kept candidates without measuring the text anew.
 */
#include "reports/WrappedText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/MyUtil.h"

namespace wrappedtext {
constexpr float kGoldenRatio = 1.618f;
}  // namespace wrappedtext

void CWrappedText::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    Reset();
}

void CWrappedText::SetMinWidth(int width) {
    if (width < 0 || width == minWidth_) return;
    minWidth_ = width;
    Reset();
}

void CWrappedText::Reset() {
    measured_ = false;
    candidates_.clear();
    width_ = height_ = lines_ = 0;
}

void CWrappedText::Choose(const Candidate& c) {
    width_ = c.width;
    height_ = c.aspect > 0.0f ? static_cast<int>(static_cast<float>(c.width) / c.aspect) : 0;
    lines_ = c.lines;
}

void CWrappedText::AddCandidate(TextExtentSource& dc, int width, int lines) {
    // The clamp comes before the search for an equal width, so all breakings narrower than the
    // minimum share one entry, with the smallest line count among them.
    width = std::max(width, minWidth_);
    for (Candidate& c : candidates_)
        if (c.width == width) {
            c.lines = std::min(c.lines, lines);
            return;
        }
    int height = dc.WrappedHeight(text_, width);
    // Guards the division below against a zero or negative height from the measure.
    if (height <= 0) height = 13;
    candidates_.push_back({width, lines, static_cast<float>(width) / static_cast<float>(height)});
}

// Takes the first i + 1 remaining words as one line and recurses while more than one word is left.
// Widths 30, 40, 20 with a blank of 5 give the candidates 100 (one line), 75 and 65 (two lines)
// and 40 (three lines). The number of breakings doubles with each further word.
void CWrappedText::Enumerate(TextExtentSource& dc, const std::vector<int>& widths, size_t first, int space,
                             int earlierLines, int widest) {
    const size_t n = widths.size() - first;
    for (size_t i = 0; i < n; ++i) {
        int line = 0;
        for (size_t k = 0; k <= i; ++k) line += widths[first + k];
        line += static_cast<int>(i) * space;
        int rest = 0;
        const size_t restCount = n - i - 1;
        for (size_t k = i + 1; k < n; ++k) rest += widths[first + k];
        if (restCount > 1) rest += static_cast<int>(restCount - 1) * space;
        if (restCount <= 1) {
            int w = std::max({line, rest, widest});
            int lines = earlierLines + 1 + (restCount > 0 ? 1 : 0);
            AddCandidate(dc, w, lines);
        } else {
            Enumerate(dc, widths, first + i + 1, space, earlierLines + 1, std::max(widest, line));
        }
    }
}

void CWrappedText::Measure(TextExtentSource& dc) {
    candidates_.clear();
    measured_ = true;
    if (text_.empty()) {
        width_ = 0;
        height_ = dc.LineHeight();
        lines_ = 1;
        return;
    }
    std::vector<std::string> words;
    CMyUtil::SplitString(words, text_, " ");
    std::vector<int> widths;
    widths.reserve(words.size());
    for (const std::string& w : words) widths.push_back(dc.TextWidth(w));
    Enumerate(dc, widths, 0, dc.TextWidth(" "), 0, 0);
    // With no words there is no candidate, and the zero size left by Reset stands.
    if (candidates_.empty()) return;
    const Candidate* best = &candidates_.front();
    for (const Candidate& c : candidates_) {
        float d = std::fabs(c.aspect - wrappedtext::kGoldenRatio);
        float b = std::fabs(best->aspect - wrappedtext::kGoldenRatio);
        // At equal distance from the ratio the narrower layout wins, whatever the order of
        // enumeration.
        if (d < b || (d == b && c.width < best->width)) best = &c;
    }
    Choose(*best);
}

void CWrappedText::GetSize(TextExtentSource& dc, int& width, int& height, int* lines) {
    if (!measured_) Measure(dc);
    width = width_;
    height = height_;
    if (lines) *lines = lines_;
}

int CWrappedText::GetLines(TextExtentSource& dc) {
    if (!measured_) Measure(dc);
    return lines_;
}

void CWrappedText::MeasureForLines(TextExtentSource& dc, int lines) {
    if (text_.empty()) return;
    if (!measured_) Measure(dc);
    if (candidates_.empty()) return;
    const Candidate* best = &candidates_.front();
    for (const Candidate& c : candidates_) {
        int d = std::abs(c.lines - lines), b = std::abs(best->lines - lines);
        if (d < b || (d == b && c.width < best->width)) best = &c;
    }
    Choose(*best);
}

void CWrappedTextList::SetCount(int count) {
    if (count < 0) return;
    items_.resize(static_cast<size_t>(count));
}

void CWrappedTextList::SetText(int index, const std::string& text) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= items_.size()) items_.resize(static_cast<size_t>(index) + 1);
    items_[static_cast<size_t>(index)].SetText(text);
}

// The pointer is invalid once SetText or SetCount resizes the list.
CWrappedText* CWrappedTextList::GetItem(int index) {
    return index >= 0 && static_cast<size_t>(index) < items_.size() ? &items_[static_cast<size_t>(index)] : nullptr;
}

void CWrappedTextList::EqualizeLines(TextExtentSource& dc) {
    if (equalized_) return;
    equalized_ = true;
    int most = 0;
    // The first pass measures every heading, so the second only chooses again for those with fewer
    // lines. A heading with too few words takes its nearest count.
    for (CWrappedText& t : items_) most = std::max(most, t.GetLines(dc));
    for (CWrappedText& t : items_)
        if (t.GetLines(dc) < most) t.MeasureForLines(dc, most);
}

void CWrappedTextList::Reset() {
    equalized_ = false;
    for (CWrappedText& t : items_) t.Reset();
}
