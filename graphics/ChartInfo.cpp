#include "graphics/ChartInfo.h"

#include <cfloat>

#include "foundation/MyUtil.h"
#include "platform/Text.h"
#include "foundation/UnitConverter.h"
#include "graphics/Chart2D.h"
#include "platform/StringTable.h"

namespace chartinfo {

constexpr int kStrColumn = 33170;    // "Column: %s"
constexpr int kStrPosition = 33168;  // "Position: %s (%s, %s)"
constexpr int kStrChart = 33178;     // "Chart"
constexpr int kNoUnit = 734;

std::string Format(float value, int unit, bool withUnit) {
    std::string text;
    if (unit > 0 && unit != kNoUnit && UnitConverter::FormatValue(value, unit, text, withUnit)) return text;
    return CMyUtil::FormatNumber(value, 3, true, false);
}

}  // namespace chartinfo

void ChartInfoContent::Reset() {
    lines_.clear();
    momentHelpKind_ = 2;
}

bool ChartInfoContent::GetReadoutX(float* x) const {
    if (!hasReadoutX_) return false;
    if (x) *x = readoutX_;
    return true;
}

std::string ChartInfoContent::ClipboardText() const {
    std::string text;
    for (const std::string& l : lines_) text += l + "\r\n";
    return text;
}

int WriteReadoutPosition(ChartInfoContent& info, const CChart2D& chart, float x) {
    int span = -1;
    float fromStart = 0, toEnd = 0;
    chart.LocateX(x, &span, &fromStart, &toEnd);
    const int unit = chart.GetXUnit();
    info.AddLine(FillPlaceholders(LoadStr(chartinfo::kStrColumn), {chart.GetSupportLabel(span)}));
    info.AddLine(FillPlaceholders(LoadStr(chartinfo::kStrPosition),
                                  {chartinfo::Format(fromStart, unit, true), chartinfo::Format(toEnd, unit, true),
                                   chartinfo::Format(x, unit, true)}));
    return span;
}

void FillChartInfo(ChartInfoContent& info, const CChart2D& chart, int index) {
    const ChartReadoutPoint p = chart.GetCursor();
    if (index == 0) WriteReadoutPosition(info, chart, p.x);
    std::string title = chart.GetHeaderText();
    if (title.empty()) title = chart.GetFooterText();
    if (title.empty()) title = LoadStr(chartinfo::kStrChart) + " " + std::to_string(index + 1);
    const int n = p.GetValueCount();
    if (n > 1) info.AddLine(title + ":");
    info.SetMomentHelpKind(n > 1 ? 1 : 0);
    std::vector<std::string> legends;
    chart.GetLegendTexts(&legends, true, false);
    for (std::string& l : legends) l += " : ";
    const int L = static_cast<int>(legends.size());
    for (int i = 0; i < n; ++i) {
        std::string text = chartinfo::Format(p.GetValue(i), chart.GetYUnit(), true);
        if (n >= L && L > 1 && n % L == 0) text = legends[static_cast<size_t>(i % L)] + text;
        info.AddLine(n > 1 ? "  " + text : title + ": " + text);
    }
    if (index == 0) info.SetReadoutX(p.x);
}

bool StepReadoutPoints(CGlyph* root, ChartInfoContent& info, bool next) {
    if (!root || root->GetChildCount() == 0) return false;
    bool stepped = false;
    info.Reset();
    int index = 0;
    for (int i = 0; i < root->GetChildCount(); ++i) {
        auto* chart = dynamic_cast<CChart2D*>(root->GetChild(i));
        if (!chart) continue;
        if (chart->GetReadoutPoints().size() >= 2) stepped = true;
        if (next) chart->ShowNextPoint();
        else chart->ShowPreviousPoint();
        FillChartInfo(info, *chart, index++);
    }
    return stepped;
}

ChartInfoRect PlaceChartInfoWindow(const ChartInfoRect& saved, const ChartInfoRect& screen) {
    const bool inside = saved.width > 60 && saved.height > 40 && saved.width < screen.width &&
                        saved.height < screen.height && saved.left >= screen.left && saved.top >= screen.top &&
                        saved.left + saved.width <= screen.left + screen.width &&
                        saved.top + saved.height <= screen.top + screen.height;
    if (inside) return saved;
    return ChartInfoRect{screen.left + screen.width - 190, screen.top + screen.height - 285, 170, 265};
}
