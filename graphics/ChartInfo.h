// The contents of the chart information window: the text lines that tell
// the values at the read-out cursor of a view's charts, and the read-out x
// the window keeps so that a view can put its cursors back there. The
// window (window side) only shows these lines.
#pragma once

#include <string>
#include <vector>

class CChart2D;
class CGlyph;

class ChartInfoContent {
public:
    void Reset();
    void AddLine(const std::string& line) { lines_.push_back(line); }
    const std::vector<std::string>& GetLines() const { return lines_; }
    void SetReadoutX(float x) {
        readoutX_ = x;
        hasReadoutX_ = true;
    }
    // False while no read-out was written.
    bool GetReadoutX(float* x) const;
    // Every line followed by CR LF (what Ctrl+C puts on the clipboard).
    std::string ClipboardText() const;
    // 0 or 1 after a fill (1 when a chart gave several values), 2 after a
    // reset.
    int GetMomentHelpKind() const { return momentHelpKind_; }
    void SetMomentHelpKind(int kind) { momentHelpKind_ = kind; }

private:
    std::vector<std::string> lines_;
    float readoutX_ = 0;
    bool hasReadoutX_ = false;
    int momentHelpKind_ = 2;
};

// "Column: <support>" and "Position: <from start> (<to end>, <x>)" of the
// chart's cursor position; the span holding x.
int WriteReadoutPosition(ChartInfoContent& info, const CChart2D& chart, float x);
// The lines of one chart's cursor (the position first for index 0).
void FillChartInfo(ChartInfoContent& info, const CChart2D& chart, int index);
// Next (or previous) point: the window is reset and every chart child of
// the root steps its cursor and fills the window. False when the root has
// no chart child with two read-out points or more.
bool StepReadoutPoints(CGlyph* root, ChartInfoContent& info, bool next);

// Where the window opens: the saved rectangle when it lies wholly inside the
// screen's available area, else the default 170 x 265 at the area's bottom
// right, 20 pixels from its edges.
struct ChartInfoRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ChartInfoRect&) const = default;
};
ChartInfoRect PlaceChartInfoWindow(const ChartInfoRect& saved, const ChartInfoRect& screen);
