// What a view that shows a glyph tree does with its charts, without a
// window: item-by-item display, stepping the charts span by span, the
// charts' height while printing and the text a Copy gathers. The window
// side's views call these with their own root glyph.
#pragma once

#include <string>
#include <vector>

class CChart2D;
class CGlyph;
class ChartInfoContent;
class PrintViewState;

namespace graphicview {

// Charts are printed at this height (layout units).
constexpr int kPrintChartHeight = 120;

// The charts of a view: the root itself when it is a chart without
// children, else the root's children that are charts, in child order. A
// root whose only child is a group (a report view's own root around the
// report's glyph) gives that group's charts.
std::vector<CChart2D*> ViewCharts(CGlyph* root);

// "Show item by item": the flag is turned over (zoom back to 1); every
// chart then shows its current span, or all of them again.
void ToggleItemByItem(PrintViewState& view, CGlyph* root);

// "Show next item" / "Show previous item": a root that is one chart steps
// it; otherwise the window's lines are reset and every chart steps to its
// next (previous) span and writes its values. False without a chart.
bool StepItems(CGlyph* root, ChartInfoContent& info, bool next);

// Before printing: item by item and the zoom are left, and every chart
// (not those of the composed report, view type 41) takes the print
// height. The charts' own heights are given back.
std::vector<int> BeginPrintingCharts(PrintViewState& view, CGlyph* root);
// After printing: every chart gets its own height back and the tree is
// laid out again at the next drawing.
void EndPrintingCharts(PrintViewState& view, CGlyph* root, const std::vector<int>& heights);

// The report views' stacked charts: the number of children of the group
// when every child is a chart, else 0.
int ReportChartCount(CGlyph* group);
// Stacked charts share one row of support labels (the top chart's) and one
// x title (the bottom chart's) on the screen; printed, every chart shows
// its x title and its support labels above the plot. Not for the composed
// report (41), the text view (153) and view 169.
void UpdateChartAxisLabels(CGlyph* group, int viewType, bool printing);
// Shares the window's height among the stacked charts, none below
// minHeight (the page then scrolls): each takes an equal part of the
// client height less the margins; one chart alone half of it; when the
// margins alone pass half the screen each chart gets its part of the
// height with its margins.
constexpr int kMinChartHeight = 90;
void DistributeChartHeights(CGlyph* group, int viewType, int clientHeight, int screenHeight,
                            int minHeight = kMinChartHeight);

// A left click at a document point of a report view (not the composed
// report): the first chart whose span holds the point makes that span the
// current item of every chart, and each chart's cursor moves to its
// read-out point nearest the click and writes its values (a chart without
// one stops its read-out); the charts before it take the click on their
// legend. Gives the span (-1 when no span was hit) and whether it was the
// charts' current item already.
struct SpanClick {
    int span = -1;
    bool wasCurrent = false;
};
SpanClick ClickSpan(CGlyph* group, int viewType, int px, int py, ChartInfoContent& info);
// A double click after that click: item by item of the clicked span, or
// back to all spans when it was shown already.
void DoubleClickSpan(PrintViewState& view, CGlyph* group, const SpanClick& click);

// The read-out position the information window keeps comes back: each
// chart of the group (up to the first child that is no single chart)
// takes its read-out point nearest to it and writes its values. False
// when the window keeps no position or the group has no such chart.
bool RestoreReadout(CGlyph* group, ChartInfoContent& info);

// The legend text under a document point: the first chart of the group
// with a legend entry there (not in the composed report); empty when none.
std::string LegendTextAt(CGlyph* group, int viewType, int px, int py);

// The report views that offer "Run Y Range/Local Y Range" (the choice is
// CScaleImp's): the load-case and combination results (157 to 168, 207
// and 208).
bool OffersRunYRange(int viewType);

// The texts of the selected glyphs, depth first, joined by CR LF (Copy).
std::string SelectedText(CGlyph* root);
// Whether some glyph of the tree has selected text (Copy is enabled).
bool HasSelectedText(CGlyph* root);

}  // namespace graphicview
