#include "graphics/GraphicView.h"

#include "graphics/Chart2D.h"
#include "graphics/ChartInfo.h"
#include "graphics/Glyph.h"
#include "graphics/PrintViewState.h"

namespace graphicview {

namespace {

constexpr int kComposedReportViewType = 41;

void GatherSelected(CGlyph* glyph, std::string& out) {
    if (glyph->GetChildCount() > 0) {
        for (int i = 0; i < glyph->GetChildCount(); ++i) GatherSelected(glyph->GetChild(i), out);
        return;
    }
    if (!glyph->IsSelected()) return;
    std::string text;
    glyph->GetText(text);
    if (text.empty()) return;
    if (!out.empty()) out += "\r\n";
    out += text;
}

bool AnyTextSelected(CGlyph* glyph) {
    if (glyph->IsTextSelected()) return true;
    for (int i = 0; i < glyph->GetChildCount(); ++i)
        if (AnyTextSelected(glyph->GetChild(i))) return true;
    return false;
}

}  // namespace

std::vector<CChart2D*> ViewCharts(CGlyph* root) {
    std::vector<CChart2D*> out;
    if (!root) return out;
    if (root->GetChildCount() == 0) {
        if (auto* chart = dynamic_cast<CChart2D*>(root)) out.push_back(chart);
        return out;
    }
    for (int i = 0; i < root->GetChildCount(); ++i)
        if (auto* chart = dynamic_cast<CChart2D*>(root->GetChild(i))) out.push_back(chart);
    if (out.empty() && root->GetChildCount() == 1 && !dynamic_cast<CChart2D*>(root->GetChild(0)))
        return ViewCharts(root->GetChild(0));
    return out;
}

void ToggleItemByItem(PrintViewState& view, CGlyph* root) {
    view.ToggleItemByItem();
    const std::vector<CChart2D*> charts = ViewCharts(root);
    for (auto it = charts.rbegin(); it != charts.rend(); ++it) {
        if (view.IsItemByItem()) (*it)->ShowCurrentItem();
        else (*it)->ShowItems(-1, -1, 0);
    }
}

bool StepItems(CGlyph* root, ChartInfoContent& info, bool next) {
    const std::vector<CChart2D*> charts = ViewCharts(root);
    if (charts.empty()) return false;
    if (charts.size() == 1 && charts[0] == root) {
        if (next) charts[0]->ShowNextItem();
        else charts[0]->ShowPreviousItem();
        return true;
    }
    info.Reset();
    int index = 0;
    for (CChart2D* chart : charts) {
        if (next) chart->ShowNextItem();
        else chart->ShowPreviousItem();
        FillChartInfo(info, *chart, index++);
    }
    return true;
}

std::vector<int> BeginPrintingCharts(PrintViewState& view, CGlyph* root) {
    if (view.IsItemByItem()) ToggleItemByItem(view, root);
    else if (view.IsZoomMode(false)) view.ToggleZoomToSelection();
    std::vector<int> heights;
    if (view.GetViewType() == kComposedReportViewType) return heights;
    for (CChart2D* chart : ViewCharts(root)) {
        heights.push_back(chart->GetHeight());
        chart->SetSize(chart->GetWidth(), kPrintChartHeight);
    }
    return heights;
}

void EndPrintingCharts(PrintViewState& view, CGlyph* root, const std::vector<int>& heights) {
    if (view.GetViewType() == kComposedReportViewType || !root) return;
    const std::vector<CChart2D*> charts = ViewCharts(root);
    for (size_t i = 0; i < charts.size() && i < heights.size(); ++i)
        charts[i]->SetSize(charts[i]->GetWidth(), heights[i]);
    root->SetLayoutValid(false, true);
}

std::string SelectedText(CGlyph* root) {
    std::string out;
    if (root) GatherSelected(root, out);
    return out;
}

bool HasSelectedText(CGlyph* root) { return root && AnyTextSelected(root); }

}  // namespace graphicview
