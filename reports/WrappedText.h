// Column headings broken into lines so that each block of text looks well
// proportioned: among every way of breaking a heading at its blanks the
// layout whose width to height ratio lies nearest to the golden ratio is
// taken, never narrower than a minimum width (the width of the column's
// contents). A list keeps one heading per column and can give all of them
// the same number of lines, so that the headings of a table line up.
//
// Sizes are in the device units of the measure used; a change of device
// needs a reset.
#pragma once

#include <string>
#include <vector>

// The measures a heading is laid out with.
class TextExtentSource {
public:
    virtual ~TextExtentSource() = default;
    virtual int TextWidth(const std::string& text) = 0;
    // The height of one line ("A").
    virtual int LineHeight() = 0;
    // The height of the text broken into lines at the width.
    virtual int WrappedHeight(const std::string& text, int width) = 0;
};

class CWrappedText {
public:
    struct Candidate {
        int width = 0;
        int lines = 0;
        float aspect = 0.0f;  // width / height at that width
    };

    CWrappedText() = default;
    virtual ~CWrappedText() = default;

    void SetText(const std::string& text);
    const std::string& GetText() const { return text_; }
    void SetMinWidth(int width);
    int GetMinWidth() const { return minWidth_; }
    // Forgets the layout.
    void Reset();
    // Width and height of the layout (measured first when needed); lines
    // receives the line count when given.
    void GetSize(TextExtentSource& dc, int& width, int& height, int* lines = nullptr);
    int GetLines(TextExtentSource& dc);
    // The layout whose line count lies nearest to lines (the narrower of
    // two equally near ones).
    void MeasureForLines(TextExtentSource& dc, int lines);
    const std::vector<Candidate>& GetCandidates() const { return candidates_; }

private:
    void Measure(TextExtentSource& dc);
    void Enumerate(TextExtentSource& dc, const std::vector<int>& widths, size_t first, int space, int earlierLines,
                   int widest);
    void AddCandidate(TextExtentSource& dc, int width, int lines);
    void Choose(const Candidate& c);

    std::string text_;
    std::vector<Candidate> candidates_;
    int width_ = 0;
    int height_ = 0;
    int lines_ = 0;
    int minWidth_ = 0;
    bool measured_ = false;
};

class CWrappedTextList {
public:
    virtual ~CWrappedTextList() = default;
    void SetCount(int count);
    int GetCount() const { return static_cast<int>(items_.size()); }
    // Grows the list to index + 1 when needed.
    void SetText(int index, const std::string& text);
    CWrappedText* GetItem(int index);
    // Once until the next reset: every heading gets the largest line count.
    void EqualizeLines(TextExtentSource& dc);
    void Reset();
    bool IsEqualized() const { return equalized_; }

private:
    std::vector<CWrappedText> items_;
    bool equalized_ = false;
};
