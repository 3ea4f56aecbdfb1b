// The report views in which the user picks items with the mouse and steps
// through them, without a window: the reinforcement layout view (the bars
// of its reinforcement charts, one chart per design strip) and the tendon
// actions view (the loads of its loads charts). A pick writes the item's
// information into the chart information window's lines; the window side
// forwards the clicks and the keys and shows the lines.
#pragma once

#include <string>
#include <vector>

class CChart2D;
class CGlyph;
class CLoadsChart2D;
class CReinChart2D;
class CReinGraph;
class ChartInfoContent;
class PrintViewState;

namespace itempicking {

// What the last left click of a view found: 0 the item that was selected
// already, 1 another item (now selected), 2 nothing; and where the click
// was (client coordinates).
struct PickState {
    int displayMode = 2;
    int clickX = 0, clickY = 0;
};

// ---------------------------------------------------------------- bars

// The reinforcement charts among the group's children, in child order.
std::vector<CReinChart2D*> ReinCharts(CGlyph* group);

// The information lines of one bar: type, size, number of bars, the left
// and the right end (column, location, stagger length, bar depth and the
// tension and compression development) and the length. Lengths in the
// chart's x unit with its label, percentages with the display precision of
// "%".
std::vector<std::string> BarInfoLines(const CReinGraph& bar, const CChart2D& chart);
// The window is cleared and, for every chart from the last to the first
// that has a selected entry, the lines of each bar of that entry are
// added. Nothing without charts.
void ShowBarInfo(CGlyph* group, ChartInfoContent& info);

// A left click (client and document coordinates): each chart selects the
// entry under the point (repeated clicks at one place step through the
// entries found there) or clears its selection; a chart with a selection
// stops its read-out cursor and empties the dialog bar's X field, a chart
// without one reads the clicked place (CSpansChart2D::ReadoutAtPoint) and,
// with Ctrl held after an earlier place, shows the new place and its
// distance from the earlier one in the status bar. Then the bar
// information is written. The click's result (see PickState).
int ClickBar(CGlyph* group, PickState& state, int clientX, int clientY, int docX, int docY, ChartInfoContent& info,
             bool ctrlHeld = false);
// A double click: nothing after a click that hit nothing; at the place of
// that click item by item is turned over; elsewhere, item by item with a
// newly picked entry shows that entry, else item by item is turned over.
void DoubleClickBar(PrintViewState& view, CGlyph* group, const PickState& state, int clientX, int clientY);
// "Show next item" / "Show previous item": the last chart with a selected
// entry steps to its next (previous) entry; without one the first chart
// selects its first entry. The other charts show the same spans, and the
// bar information is written. False without a reinforcement chart.
bool StepBar(PrintViewState& view, CGlyph* group, ChartInfoContent& info, bool next);
// "Show item by item": the flag is turned over (the band zoom ends); on,
// the last chart with a selected entry shows that entry's spans and the
// others the same spans; off, every chart shows all its spans.
void ToggleBarItemByItem(PrintViewState& view, CGlyph* group);

// ---------------------------------------------------------------- loads

// The loads charts among the group's children, in child order.
std::vector<CLoadsChart2D*> LoadsCharts(CGlyph* group);
// The lines of a chart's selected load (its first when none is
// selected): the load kind, then its start and end location and start and
// end value (a point load and a moment: location and value). Locations in
// the x unit, values in the y unit given (0: the chart's own), each with
// its label. The help topic and window name go to the window. False when
// the chart has no load.
bool WriteLoadInfo(ChartInfoContent& info, CLoadsChart2D& chart, int xUnit, int yUnit, const std::string& helpTopic,
                   const std::string& windowName);
// The tendon actions view: the window is cleared and the selected load of
// the chart that holds the selection is written ("tendon_actions.htm").
void ShowLoadInfo(CGlyph* group, ChartInfoContent& info);
// A left click at a document point: the chart whose load symbol lies under
// it selects that load (the others clear theirs). The click's result (see
// PickState); the information is written when another load was picked.
int ClickLoad(CGlyph* group, PickState& state, int docX, int docY, ChartInfoContent& info);
// A double click: item by item with a newly picked load shows its spans;
// else, unless the click hit nothing, item by item is turned over.
void DoubleClickLoad(PrintViewState& view, CGlyph* group, const PickState& state);
// "Show next item" / "Show previous item": the chart with the selection
// selects its next (previous) load, on to the next chart after its last;
// without a selection the first load of the first chart. The information
// is written. False when no chart has a load.
bool StepLoad(PrintViewState& view, CGlyph* group, ChartInfoContent& info, bool next);
// "Show item by item": nothing without a selected load; else the flag is
// turned over and the selected load's spans (or all spans) are shown.
void ToggleLoadItemByItem(PrintViewState& view, CGlyph* group);

// ---------------------------------------------------------------- activation

// The view whose bars a report view shows while it is active: the report
// graphics bars (423: the dialog bar's X read-out, the chart buttons being
// in the view's own window) for every graphic report; none (-1) for the
// text view (153) and the composed report (41).
int ReportBarsView(int viewType);

// A report view became the active view, after its bars were shown. The
// information window (when there is one) takes the view's help topic;
// the charts go back to the read-out place the window keeps, except in
// the picking views: the reinforcement layout keeps no place, and the
// tendon actions view writes its selected load (its first when none is
// selected) again. The reinforcement layout and tendon actions views then
// empty the coordinate display: the dialog bar's X field ("X:", no value)
// and the place the status bar shows, which a click in another view read.
// True when the window's lines were written anew.
bool ActivateReportView(PrintViewState& view, int viewType, CGlyph* group, ChartInfoContent* info,
                        const std::string& helpTopic);

}  // namespace itempicking
