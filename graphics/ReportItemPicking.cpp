/*
 * Handles clicks, double clicks and stepping on the bars and loads drawn in report charts, and
 * fills the chart information with the picked item. The picking functions gather the charts from
 * the glyph group afresh and keep nothing between calls: the selection lives in the charts, the
 * outcome of the last click in PickState. A click must therefore run before the double click that
 * reads its outcome: 0 the item was selected already, 1 another item was picked, 2 nothing was
 * hit. Stepping item by item brings the group's charts to the same spans.
 */
#include "graphics/ReportItemPicking.h"

#include "graphics/ViewMixins.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/MyUtil.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitConverter.h"
#include "graphics/ChartInfo.h"
#include "graphics/GraphicView.h"
#include "graphics/Glyph.h"
#include "graphics/LoadsChart.h"
#include "graphics/LoadsGraph.h"
#include "graphics/PrintViewState.h"
#include "graphics/ReinChart.h"
#include "platform/StringTable.h"

namespace itempicking {

namespace {

// The bar information's captions (the layout's bar table's own headings).
constexpr int kStrType = 79957;           // "Type"
constexpr int kStrSize = 79958;           // "Size"
constexpr int kStrNumberOfBars = 14265;   // "Number of Bars" (prompt part)
constexpr int kStrLeftEnd = 79954;        // "Left end of bar"
constexpr int kStrRightEnd = 79955;       // "Right end of bar"
constexpr int kStrColumn = 14080;         // "Column"
constexpr int kStrLocation = 79780;       // "Locat"
constexpr int kStrStagger = 79962;        // "Stagger Length"
constexpr int kStrBarDepth = 79963;       // "Bar Depth"
constexpr int kStrDevelopment = 79964;    // "% Development"
constexpr int kStrTension = 79965;        // "Tension"
constexpr int kStrCompression = 79966;    // "Compression"
constexpr int kStrLength = 32775;         // "Length"
constexpr int kUnitPercent = 653;
// The load information's captions and the names of the load kinds.
constexpr int kStrLoadType = 13352;       // "Load Type"
constexpr int kStrStartLocation = 33310;  // "Start Location"
constexpr int kStrStartValue = 33311;     // "Start Value"
constexpr int kStrEndLocation = 33312;    // "End Location"
constexpr int kStrEndValue = 33313;       // "End Value"
constexpr int kStrFirstLoadKind = 87610;  // "Line Load" .. "Moving Point Load", kinds 0 to 7
constexpr const char* kTendonActionsTopic = "tendon_actions.htm";
constexpr const char* kInfoWindowName = "dlgChartInfo";

// The first line of a string: the prompt part of a "prompt\ntip" text.
std::string Prompt(int id) {
    std::string text = LoadStr(id);
    const size_t nl = text.find('\n');
    if (nl != std::string::npos) text.erase(nl);
    return text;
}

std::string Line(int captionId, const std::string& value) { return Prompt(captionId) + " : " + value; }

// A chart unit below 1 counts as not set and gives way to the default axis unit of the chart's
// kind.
int XUnitOf(const CChart2D& chart) {
    return chart.GetXUnit() >= 1 ? chart.GetXUnit() : UnitConverter::GetChartAxisUnit(chart.GetKind(), 1);
}

std::string Length(float value, int unit) {
    std::string text;
    UnitConverter::FormatValue(value, unit, text, true);
    return text;
}

std::string Percent(float value) {
    return CMyUtil::FormatNumber(value, std::max(0, Units().GetPrecision(kUnitPercent)), false, false);
}

// Adds seven lines. The indent shows the nesting: two spaces under the end's heading, four under
// the development caption.
void AddEndLines(std::vector<std::string>& out, int unit, const std::string& column, float location, float stagger,
                 float depth, float tension, float compression) {
    out.push_back("  " + Line(kStrColumn, column));
    out.push_back("  " + Line(kStrLocation, Length(location, unit)));
    out.push_back("  " + Line(kStrStagger, Length(stagger, unit)));
    out.push_back("  " + Line(kStrBarDepth, Length(depth, unit)));
    out.push_back("  " + Prompt(kStrDevelopment));
    out.push_back("    " + Line(kStrTension, Percent(tension)));
    out.push_back("    " + Line(kStrCompression, Percent(compression)));
}

// The chart's span range of its selected entry; false without one.
bool SelectedSpans(const CReinChart2D& chart, int* first, int* last) {
    const CReinGraphList* list = chart.HasSelection() ? chart.GetReinGraphList(chart.GetSelectedIndex()) : nullptr;
    if (!list) return false;
    list->GetSpanRange(first, last);
    // An empty list yields 100000 and 0, so this comparison rejects it too; callers may use the
    // range only on true.
    return *first <= *last;
}

// Every chart other than `shown` shows the spans `shown` shows now.
void ShareShownSpans(const std::vector<CReinChart2D*>& charts, const CReinChart2D* shown) {
    // The other charts are left alone when shown has no selection, because the range comes from
    // its selected entry and not from what it displays.
    int first = 0, last = 0;
    if (!shown || !SelectedSpans(*shown, &first, &last)) return;
    for (CReinChart2D* chart : charts)
        if (chart != shown) chart->ShowItems(first, last, 0);
}

// The loads chart that holds the selection, or null.
CLoadsChart2D* SelectedChart(const std::vector<CLoadsChart2D*>& charts) {
    // The index is checked at both ends, so callers may use it to fetch the load. ClickLoad and
    // StepLoad leave at most one chart with a selection; should several hold one, the first in the
    // group's order wins.
    for (CLoadsChart2D* chart : charts)
        if (chart->GetSelectedIndex() >= 0 && chart->GetSelectedIndex() < chart->GetLoadGraphCount()) return chart;
    return nullptr;
}

// The spans of the selected load of a chart: first and last; false when
// the chart has no selected load.
bool SelectedLoadSpans(CLoadsChart2D& chart, int* first, int* last) {
    const auto* load = dynamic_cast<const CLoadsGraph*>(chart.GetSelectedLoadGraph());
    if (!load) return false;
    load->GetSpanRange(first, last);
    if (*first < 0 && *last < 0) return false;
    // A negative end takes the span of the other end: first -1 and last 2 become 2 and 2.
    if (*first < 0) *first = *last;
    if (*last < 0) *last = *first;
    return true;
}

// The force or moment unit of a load unit: kN/m gives kN (or kNm), t/m
// tonne (tm), k/ft kip (kft); another unit stays.
int ConcentratedUnit(int loadUnit, bool moment) {
    switch (loadUnit) {
    case 712: return moment ? 738 : 711;
    case 714: return moment ? 736 : 730;
    case 731: return moment ? 737 : 733;
    default: return loadUnit;
    }
}

}  // namespace

// ---------------------------------------------------------------- bars

std::vector<CReinChart2D*> ReinCharts(CGlyph* group) {
    // The charts come in the group's child order, which matters to the callers: several of them
    // search from the back. A null group gives an empty list.
    std::vector<CReinChart2D*> out;
    for (int i = 0; group && i < group->GetChildCount(); ++i)
        if (auto* chart = dynamic_cast<CReinChart2D*>(group->GetChild(i))) out.push_back(chart);
    return out;
}

// One bar makes 20 lines: three on the bar itself, a heading and seven lines for each end, and the
// length.
std::vector<std::string> BarInfoLines(const CReinGraph& bar, const CChart2D& chart) {
    const int unit = XUnitOf(chart);
    std::vector<std::string> out;
    out.push_back(Line(kStrType, bar.typeText));
    out.push_back(Line(kStrSize, bar.sizeName));
    out.push_back(Line(kStrNumberOfBars, CMyUtil::FormatNumber(bar.count, 0, false, false)));
    out.push_back(Prompt(kStrLeftEnd));
    AddEndLines(out, unit, bar.leftColumnLabel, bar.leftDistance, bar.leftStagger, bar.leftDepth, bar.leftDevTension,
                bar.leftDevCompression);
    out.push_back(Prompt(kStrRightEnd));
    AddEndLines(out, unit, bar.rightColumnLabel, bar.rightDistance, bar.rightStagger, bar.rightDepth,
                bar.rightDevTension, bar.rightDevCompression);
    out.push_back(Line(kStrLength, Length(std::fabs(bar.x2 - bar.x1), unit)));
    return out;
}

// With charts but no selection the information ends up empty; a group without bar charts leaves it
// untouched.
void ShowBarInfo(CGlyph* group, ChartInfoContent& info) {
    const std::vector<CReinChart2D*> charts = ReinCharts(group);
    if (charts.empty()) return;
    info.Reset();
    // Runs from the last chart to the first, the order in which StepBar and ToggleBarItemByItem
    // also look for the selection, so the entry they act on is listed first.
    for (auto it = charts.rbegin(); it != charts.rend(); ++it) {
        CReinChart2D* chart = *it;
        if (!chart->HasSelection()) continue;
        const CReinGraphList* list = chart->GetReinGraphList(chart->GetSelectedIndex());
        for (int i = 0; list && i < list->GetCount(); ++i)
            for (const std::string& line : BarInfoLines(*list->Get(i), *chart)) info.AddLine(line);
    }
}

// Every chart receives the click, since a miss must also clear that chart's selection. The client
// point is only stored, for DoubleClickBar to compare; the hit test uses the document point.
int ClickBar(CGlyph* group, PickState& state, int clientX, int clientY, int docX, int docY, ChartInfoContent& info,
             bool ctrlHeld) {
    const std::vector<CReinChart2D*> charts = ReinCharts(group);
    if (charts.empty()) return state.displayMode;
    state.clickX = clientX;
    state.clickY = clientY;
    // Stays 2 unless a chart is hit; when several are hit, the last one decides the value.
    state.displayMode = 2;
    for (CReinChart2D* chart : charts) {
        // Needed to tell a repeated hit from a new pick: SelectAtPoint changes the index when it
        // cycles to another entry at the same place.
        const int before = chart->GetSelectedIndex();
        if (chart->SelectAtPoint(docX, docY)) {
            state.displayMode = chart->GetSelectedIndex() == before ? 0 : 1;
            // A bar was picked, not a place: no place to show.
            CInputDlgBarImp::ClearCoordinateDisplay();
            chart->EnableReadout(false);
            continue;
        }
        chart->ClearSelection();
        // Off the bars the click reads the place: with Ctrl held after an
        // earlier place, the status bar tells the distance between them.
        const bool wasActive = chart->IsReadoutActive();
        // The old place and the active flag are read ahead of ReadoutAtPoint, because the cursor
        // read after that call is the new place and the distance would come out as 0.
        const float previous = chart->GetCursor().x;
        if (!chart->ReadoutAtPoint(docX, docY)) {
            chart->EnableReadout(false);
            continue;
        }
        PrintViewState* view = chart->GetView();
        if (view && wasActive && ctrlHeld) {
            const float x = chart->GetCursor().x;
            // With the earlier place at 4 and the new one at 6.5 the distance passed is 2.5, in
            // the chart's own x units and without a sign.
            view->Window().SetStatusText(CInputDlgBarImp::StatusPositionText(x, true, std::fabs(x - previous)));
        }
        if (view) view->Window().InvalidateAll();
    }
    // Runs after the whole loop, so the lines reflect the final selection of every chart; a click
    // that missed all the charts empties them.
    ShowBarInfo(group, info);
    return state.displayMode;
}

void DoubleClickBar(PrintViewState& view, CGlyph* group, const PickState& state, int clientX, int clientY) {
    const std::vector<CReinChart2D*> charts = ReinCharts(group);
    if (charts.empty() || state.displayMode == 2) return;
    // The pointer may drift by 1 in each direction and still count as being at the same place; a
    // drift of 2 goes on to the tests below.
    if (std::abs(clientX - state.clickX) < 2 && std::abs(clientY - state.clickY) < 2) {
        ToggleBarItemByItem(view, group);
        return;
    }
    if (view.IsItemByItem() && state.displayMode == 1) {
        for (CReinChart2D* chart : charts) chart->ShowCurrentItem();
        return;
    }
    ToggleBarItemByItem(view, group);
}

bool StepBar(PrintViewState& view, CGlyph* group, ChartInfoContent& info, bool next) {
    const std::vector<CReinChart2D*> charts = ReinCharts(group);
    if (charts.empty()) return false;
    // Stepping leaves the band zoom: the charts show their spans again.
    if (view.IsZoomMode(false)) view.ToggleZoomToSelection();
    CReinChart2D* stepped = nullptr;
    for (auto it = charts.rbegin(); it != charts.rend() && !stepped; ++it)
        if ((*it)->HasSelection()) {
            stepped = *it;
            if (next) stepped->ShowNextItem();
            else stepped->ShowPreviousItem();
        }
    // Next and previous start alike from here. An empty first chart has no list 0, so nothing gets
    // selected, yet the call still returns true.
    if (!stepped) {
        // Nothing selected: the first chart's first entry.
        stepped = charts.front();
        if (const CReinGraphList* list = stepped->GetReinGraphList(0))
            stepped->SelectByKindZone(list->GetKind(), list->GetZone());
        if (view.IsItemByItem()) stepped->ShowCurrentItem();
    }
    ShareShownSpans(charts, stepped);
    ShowBarInfo(group, info);
    return true;
}

void ToggleBarItemByItem(PrintViewState& view, CGlyph* group) {
    // The mode switches even when nothing is selected; switched on that way, the charts keep the
    // spans they show. ToggleLoadItemByItem differs: it does not switch without a selected load.
    view.ToggleItemByItem();
    const std::vector<CReinChart2D*> charts = ReinCharts(group);
    if (!view.IsItemByItem()) {
        for (CReinChart2D* chart : charts) chart->ShowItems(-1, -1, 0);
        return;
    }
    for (auto it = charts.rbegin(); it != charts.rend(); ++it)
        if ((*it)->HasSelection()) {
            (*it)->ShowCurrentItem();
            ShareShownSpans(charts, *it);
            return;
        }
}

// ---------------------------------------------------------------- loads

std::vector<CLoadsChart2D*> LoadsCharts(CGlyph* group) {
    std::vector<CLoadsChart2D*> out;
    for (int i = 0; group && i < group->GetChildCount(); ++i)
        if (auto* chart = dynamic_cast<CLoadsChart2D*>(group->GetChild(i))) out.push_back(chart);
    return out;
}

// Falls back to the first load when none is selected. On false the old lines are gone already and
// the help topic is set, since both happen ahead of the checks.
bool WriteLoadInfo(ChartInfoContent& info, CLoadsChart2D& chart, int xUnit, int yUnit, const std::string& helpTopic,
                   const std::string& windowName) {
    info.Reset();
    info.SetHelpInfo(helpTopic, windowName);
    const CLoadsGraph* load = dynamic_cast<const CLoadsGraph*>(chart.GetSelectedLoadGraph());
    if (!load && chart.GetLoadGraphCount() > 0) load = dynamic_cast<const CLoadsGraph*>(chart.GetLoadGraph(0));
    if (!load) return false;
    const int kind = load->GetLoadKind();
    // The kind is added to the id of the first caption, so kind 4 reads string 87614; a value
    // outside 0 to 7 would name an unrelated string.
    if (kind < 0 || kind > 7) return false;
    if (xUnit < 1) xUnit = XUnitOf(chart);
    if (yUnit < 1) yUnit = chart.GetYUnit() >= 1 ? chart.GetYUnit() : UnitConverter::GetChartAxisUnit(chart.GetKind(), 2);
    auto value = [](float v, int unit) {
        std::string text;
        UnitConverter::FormatValue(v, unit, text, true);
        return text;
    };
    info.AddLine(Prompt(kStrLoadType) + ": " + Prompt(kStrFirstLoadKind + kind));
    info.AddLine(Prompt(kStrStartLocation) + ": " + value(load->GetStartX(), xUnit));
    // These kinds have one position only, so the end lines are left out and the distributed unit
    // becomes one of force or moment: with yUnit 712, kind 4 prints in 738, kinds 3 and 7 in 711.
    if (kind == 3 || kind == 7 || kind == 4) {
        info.AddLine(Prompt(kStrStartValue) + ": " + value(load->GetStartValue(), ConcentratedUnit(yUnit, kind == 4)));
        return true;
    }
    info.AddLine(Prompt(kStrStartValue) + ": " + value(load->GetStartValue(), yUnit));
    info.AddLine(Prompt(kStrEndLocation) + ": " + value(load->GetEndX(), xUnit));
    info.AddLine(Prompt(kStrEndValue) + ": " + value(load->GetEndValue(), yUnit));
    return true;
}

void ShowLoadInfo(CGlyph* group, ChartInfoContent& info) {
    const std::vector<CLoadsChart2D*> charts = LoadsCharts(group);
    CLoadsChart2D* chart = SelectedChart(charts);
    // Unlike in ShowBarInfo, the earlier information stays when nothing is selected.
    if (!chart) return;
    WriteLoadInfo(info, *chart, chart->GetXUnit(), chart->GetYUnit(), kTendonActionsTopic, kInfoWindowName);
}

int ClickLoad(CGlyph* group, PickState& state, int docX, int docY, ChartInfoContent& info) {
    const std::vector<CLoadsChart2D*> charts = LoadsCharts(group);
    // The old selection is kept as chart and index together, because the same index in another
    // chart is a different load.
    CLoadsChart2D* before = SelectedChart(charts);
    const int beforeIndex = before ? before->GetSelectedIndex() : -1;
    CLoadsChart2D* hitChart = nullptr;
    int hit = -1;
    for (CLoadsChart2D* chart : charts) {
        const float xs = chart->GetXScale(nullptr, false), ys = chart->GetYScale(nullptr, false);
        // Written as a negation so that a NaN scale is skipped as well as a zero or negative one.
        if (!(xs > 0) || !(ys > 0)) continue;
        // Of the symbols under the point the narrowest: a point load or a
        // moment drawn over a distributed load is picked, not the area
        // beneath it.
        int narrowest = 0;
        for (int i = 0; i < chart->GetLoadGraphCount(); ++i) {
            const auto* g = dynamic_cast<const CLoadsGraph*>(chart->GetLoadGraph(i));
            if (!g || !g->HitTest(*chart, docX, docY, xs, ys)) continue;
            const auto* mark = dynamic_cast<const CLoadPickMark*>(g);
            const DeviceRect r = mark ? mark->GetPickRect(*chart, xs, ys) : g->GetBoundingRect(*chart, xs, ys);
            // The first hit is taken whatever its width, so the starting 0 is never compared.
            // Widths of 200, 6 and 6 leave the second load picked, as a tie keeps the earlier one.
            if (hit < 0 || r.right - r.left < narrowest) {
                hit = i;
                narrowest = r.right - r.left;
            }
        }
        if (hit >= 0) {
            hitChart = chart;
            break;
        }
    }
    if (!hitChart) {
        // A miss keeps the selection and the information, where ClickBar would clear them.
        state.displayMode = 2;
        return state.displayMode;
    }
    // Clearing the other charts keeps one selection for the whole group, which SelectedChart and
    // StepLoad count on.
    for (CLoadsChart2D* chart : charts) chart->SetSelectedIndex(chart == hitChart ? hit : -1);
    state.displayMode = hitChart == before && hit == beforeIndex ? 0 : 1;
    if (state.displayMode == 1) ShowLoadInfo(group, info);
    return state.displayMode;
}

void DoubleClickLoad(PrintViewState& view, CGlyph* group, const PickState& state) {
    const std::vector<CLoadsChart2D*> charts = LoadsCharts(group);
    CLoadsChart2D* chart = SelectedChart(charts);
    int first = 0, last = 0;
    // A newly picked load moves the charts without leaving the mode. If it has no spans, the
    // toggle below runs instead.
    if (view.IsItemByItem() && state.displayMode == 1 && chart && SelectedLoadSpans(*chart, &first, &last)) {
        for (CLoadsChart2D* c : charts) c->ShowItems(first, last, 0);
        return;
    }
    if (state.displayMode != 2) ToggleLoadItemByItem(view, group);
}

bool StepLoad(PrintViewState& view, CGlyph* group, ChartInfoContent& info, bool next) {
    const std::vector<CLoadsChart2D*> charts = LoadsCharts(group);
    // The loads of every chart in one cycle, chart by chart.
    std::vector<std::pair<CLoadsChart2D*, int>> loads;
    int current = -1;
    for (CLoadsChart2D* chart : charts)
        for (int i = 0; i < chart->GetLoadGraphCount(); ++i) {
            if (chart->GetSelectedIndex() == i) current = static_cast<int>(loads.size());
            loads.emplace_back(chart, i);
        }
    if (loads.empty()) return false;
    const int n = static_cast<int>(loads.size());
    // Wraps at both ends, with n added so that the remainder never goes negative: with 5 loads,
    // next after 4 gives 0 and previous from 0 gives 4. Without a selection either direction picks
    // 0.
    const int pick = current < 0 ? 0 : next ? (current + 1) % n : (current + n - 1) % n;
    for (CLoadsChart2D* chart : charts) chart->SetSelectedIndex(chart == loads[static_cast<size_t>(pick)].first
                                                                    ? loads[static_cast<size_t>(pick)].second
                                                                    : -1);
    int first = 0, last = 0;
    if (view.IsItemByItem() && SelectedLoadSpans(*loads[static_cast<size_t>(pick)].first, &first, &last))
        for (CLoadsChart2D* c : charts) c->ShowItems(first, last, 0);
    ShowLoadInfo(group, info);
    return true;
}

void ToggleLoadItemByItem(PrintViewState& view, CGlyph* group) {
    const std::vector<CLoadsChart2D*> charts = LoadsCharts(group);
    CLoadsChart2D* chart = SelectedChart(charts);
    if (!chart) return;
    view.ToggleItemByItem();
    int first = 0, last = 0;
    // SelectedLoadSpans can fail with the mode on; all spans are then shown, as when the mode is
    // switched off.
    const bool spans = view.IsItemByItem() && SelectedLoadSpans(*chart, &first, &last);
    for (CLoadsChart2D* c : charts) {
        if (spans) c->ShowItems(first, last, 0);
        else c->ShowItems(-1, -1, 0);
    }
}

// ---------------------------------------------------------------- activation

namespace {
constexpr int kTendonActionsViewType = 181;
constexpr int kReinfLayoutViewType = 182;
constexpr int kTextViewType = 153;
constexpr int kComposedViewType = 41;
constexpr int kReportGraphicsBars = 423;
constexpr int kStrIdleStatus = 57345;  // "For Help, press F1"
}  // namespace

int ReportBarsView(int viewType) {
    return viewType == kTextViewType || viewType == kComposedViewType ? -1 : kReportGraphicsBars;
}

bool ActivateReportView(PrintViewState& view, int viewType, CGlyph* group, ChartInfoContent* info,
                        const std::string& helpTopic) {
    const bool picking = viewType == kReinfLayoutViewType || viewType == kTendonActionsViewType;
    bool written = false;
    if (info) {
        // The help topic is set even when no lines follow, as for the reinforcement layout, where
        // the result is false.
        info->SetHelpInfo(helpTopic, kInfoWindowName);
        if (viewType == kTendonActionsViewType) {
            // Asked separately because the result of ShowLoadInfo does not tell whether it wrote:
            // it returns nothing and skips a group without a selected load.
            written = SelectedChart(LoadsCharts(group)) != nullptr;
            ShowLoadInfo(group, *info);
        } else if (!picking) {
            written = graphicview::RestoreReadout(group, *info);
        }
    }
    if (picking) {
        // A place shown now would be one another view read: this view
        // reads its own again at the next click.
        CInputDlgBarImp::ClearCoordinateDisplay();
        view.Window().SetStatusText(LoadStr(kStrIdleStatus));
    }
    return written;
}

}  // namespace itempicking
