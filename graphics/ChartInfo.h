// The contents of the chart information window: the text lines that tell
// the values at the read-out cursor of a view's charts, and the read-out x
// the window keeps so that a view can put its cursors back there. The
// window (window side) only shows these lines.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "graphics/DrawTarget.h"

class CChart2D;
class CGlyph;

// A segment of the small diagram below the lines, drawn with its key's pen.
struct ChartInfoSegment {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int key = 0;
};
// A label of the diagram: horizontal, or turned a quarter turn reading
// upward; placement -2 centred on the point's height, 0 below it, any
// other value above it.
struct ChartInfoLabel {
    float x = 0, y = 0;
    std::string text;
    bool horizontal = true;
    int placement = 0;
};
// The pen of a key (the last registration wins), its label and flag.
struct ChartInfoPen {
    DrawPen pen;
    std::string label;
    int flag = 0;
};
// The diagram's extents over every segment end ((0, 0) without segments)
// and its scales in a box of the given size; a range of 0 gives scale 0.
struct ChartInfoDiagram {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    float scaleX = 0, scaleY = 0;
};

class ChartInfoContent {
public:
    void Reset();
    void AddLine(const std::string& line) { lines_.push_back(line); }
    void AddSegment(float x1, float y1, float x2, float y2, const DrawPen& pen, int key, const std::string& label,
                    int flag);
    void AddLabel(float x, float y, const std::string& text, bool horizontal, int placement);
    const std::vector<ChartInfoSegment>& GetSegments() const { return segments_; }
    const std::vector<ChartInfoLabel>& GetLabels() const { return labels_; }
    // The pen of a key and its flag; false when the key is unknown.
    bool GetPen(int key, DrawPen* pen, int* flag) const;
    ChartInfoDiagram LayoutDiagram(int boxWidth, int boxHeight) const;
    // The help page the window's help shows: the load-case and
    // combination topics open the moment diagram (kind 0) or envelope
    // page at the window's name; any other topic at the window's name.
    void SetHelpInfo(const std::string& topic, const std::string& windowName) {
        helpTopic_ = topic;
        windowName_ = windowName;
    }
    std::string HelpTarget() const;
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
    std::vector<ChartInfoSegment> segments_;
    std::vector<ChartInfoLabel> labels_;
    std::map<int, ChartInfoPen> pens_;
    std::string helpTopic_, windowName_;
    float readoutX_ = 0;
    bool hasReadoutX_ = false;
    int momentHelpKind_ = 2;
};

// "Column: <support>" and "Position: <from start> (<to end>, <x>)" of the
// chart's cursor position; the span holding x.
int WriteReadoutPosition(ChartInfoContent& info, const CChart2D& chart, float x);
// The lines of one chart's cursor (the position first for index 0); in
// the views of the flexural design's stress charts the section check
// there (FillSectionCheckInfo).
void FillChartInfo(ChartInfoContent& info, const CChart2D& chart, int index);
// The views whose charts' read-out points carry the section check: the
// service, permanent, pre-existing, characteristic, construction and
// transfer stress charts of the strips and of the cross sections.
bool IsPositionReportView(int viewType);
// The section check at the first chart's cursor (index 0; later charts add
// nothing): the position lines, then for a point of the stress charts' 37
// values the lines P/A, the tension stress change, the crack-control bar
// spacing and size where the check gave them, the stress limits that are
// set, and the small diagram of the section's stresses (stress across,
// drawn negated, depth down) with its labels.
void FillSectionCheckInfo(ChartInfoContent& info, const CChart2D& chart, int index);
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

// Keeps the window clear of the read-out cursor, a vertical line at x from
// top to bottom (screen coordinates): when the line, widened by 2 on
// either side, meets the window, the window goes to the left edge of the
// main window's client area, else when it meets it there too to its right
// edge; when it meets it in both places it stays. The new place is kept
// on the screen vertically.
ChartInfoRect MoveChartInfoClear(const ChartInfoRect& window, int x, int top, int bottom, const ChartInfoRect& client,
                                 int screenHeight);
// reinforcement chart: the same for a rectangle (the selected entry, screen
// coordinates) in place of the cursor line: when it meets the window, the
// window goes to the client area's left edge, else when it meets it there
// too to its right edge, and stays when it meets it in both places.
ChartInfoRect MoveChartInfoClearOfRect(const ChartInfoRect& window, const ChartInfoRect& area,
                                       const ChartInfoRect& client, int screenHeight);

// The window resized to its contents (width by height, the whole window):
// at most the screen less 20 pixels, at least 150 wide. It grows or
// shrinks on the side away from the centre of the main window's client
// area: to the right while its centre lies left of the client's centre,
// else to the left; downward while above, else upward. A result partly off
// the screen goes against the client area (its right edge to the client's
// right when it lies right of the centre, else its left edge to the
// client's left; its top to the client's top when above the centre, else
// its bottom to the client's bottom) and is kept on the screen.
ChartInfoRect AutoSizeChartInfo(const ChartInfoRect& window, int width, int height, const ChartInfoRect& client,
                                const ChartInfoRect& screen);

