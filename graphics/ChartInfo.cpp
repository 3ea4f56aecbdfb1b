#include "graphics/ChartInfo.h"

#include <algorithm>
#include <cfloat>
#include <utility>

#include "foundation/MyUtil.h"
#include "platform/Text.h"
#include "foundation/UnitConverter.h"
#include "graphics/Chart2D.h"
#include "graphics/PrintViewState.h"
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
    segments_.clear();
    labels_.clear();
    pens_.clear();
    momentHelpKind_ = 2;
}

void ChartInfoContent::AddSegment(float x1, float y1, float x2, float y2, const DrawPen& pen, int key,
                                  const std::string& label, int flag) {
    pens_[key] = ChartInfoPen{pen, label, flag};
    segments_.push_back(ChartInfoSegment{x1, y1, x2, y2, key});
}

void ChartInfoContent::AddLabel(float x, float y, const std::string& text, bool horizontal, int placement) {
    labels_.push_back(ChartInfoLabel{x, y, text, horizontal, placement});
}

bool ChartInfoContent::GetPen(int key, DrawPen* pen, int* flag) const {
    const auto it = pens_.find(key);
    if (it == pens_.end()) return false;
    if (pen) *pen = it->second.pen;
    if (flag) *flag = it->second.flag;
    return true;
}

ChartInfoDiagram ChartInfoContent::LayoutDiagram(int boxWidth, int boxHeight) const {
    ChartInfoDiagram d;
    bool first = true;
    for (const ChartInfoSegment& s : segments_) {
        for (const auto& [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
            if (first) {
                d.minX = d.maxX = x;
                d.minY = d.maxY = y;
                first = false;
            }
            d.minX = std::min(d.minX, x);
            d.maxX = std::max(d.maxX, x);
            d.minY = std::min(d.minY, y);
            d.maxY = std::max(d.maxY, y);
        }
    }
    d.scaleX = d.maxX > d.minX ? static_cast<float>(boxWidth) / (d.maxX - d.minX) : 0.0f;
    d.scaleY = d.maxY > d.minY ? static_cast<float>(boxHeight) / (d.maxY - d.minY) : 0.0f;
    return d;
}

std::string ChartInfoContent::HelpTarget() const {
    if (helpTopic_.empty()) return std::string();
    if (EqualsNoCase(helpTopic_, "frame_load_cases.htm") || EqualsNoCase(helpTopic_, "frame_load_combinations.htm"))
        return std::string(momentHelpKind_ != 0 ? "frame_moment_envelope.htm#" : "frame_moment_diagram.htm#") +
               windowName_;
    return helpTopic_ + "#" + windowName_;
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
    if (chart.GetView() && IsPositionReportView(chart.GetView()->GetViewType())) {
        FillSectionCheckInfo(info, chart, index);
        return;
    }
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
        // A value of the secondary axis in its unit (the kind's, when the
        // chart draws no secondary axis of its own).
        int unit = chart.GetYUnit();
        if (p.IsSecondary(i))
            unit = chart.GetSecondaryUnit() >= 1 ? chart.GetSecondaryUnit()
                                                 : UnitConverter::GetChartAxisUnit(chart.GetKind(), 4);
        std::string text = chartinfo::Format(p.GetValue(i), unit, true);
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

namespace {
bool LineMeets(const ChartInfoRect& r, int x, int top, int bottom) {
    const int left = x - 2, right = x + 2;
    return left < r.left + r.width && right > r.left && top < r.top + r.height && bottom > r.top;
}
}  // namespace

ChartInfoRect MoveChartInfoClear(const ChartInfoRect& window, int x, int top, int bottom, const ChartInfoRect& client,
                                 int screenHeight) {
    if (top > bottom) std::swap(top, bottom);
    if (!LineMeets(window, x, top, bottom)) return window;
    ChartInfoRect moved = window;
    moved.left = client.left;
    if (LineMeets(moved, x, top, bottom)) {
        moved.left = client.left + client.width - window.width;
        if (LineMeets(moved, x, top, bottom)) return window;
    }
    if (moved.top + moved.height > screenHeight) moved.top = screenHeight - moved.height;
    if (moved.top < 0) moved.top = 0;
    return moved;
}

namespace chartinfo_rect {
bool Meets(const ChartInfoRect& a, const ChartInfoRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}
}  // namespace chartinfo_rect

ChartInfoRect MoveChartInfoClearOfRect(const ChartInfoRect& window, const ChartInfoRect& area,
                                       const ChartInfoRect& client, int screenHeight) {
    using chartinfo_rect::Meets;
    if (!Meets(window, area)) return window;
    ChartInfoRect moved = window;
    moved.left = client.left;
    if (Meets(moved, area)) {
        moved.left = client.left + client.width - window.width;
        if (Meets(moved, area)) return window;
    }
    if (moved.top + moved.height > screenHeight) moved.top = screenHeight - moved.height;
    if (moved.top < 0) moved.top = 0;
    return moved;
}

ChartInfoRect AutoSizeChartInfo(const ChartInfoRect& window, int width, int height, const ChartInfoRect& client,
                                const ChartInfoRect& screen) {
    ChartInfoRect r = window;
    r.width = std::max(150, std::min(width, screen.width - 20));
    r.height = std::max(1, std::min(height, screen.height - 20));
    // Twice the centres, to stay in whole pixels.
    const bool leftOfCentre = 2 * window.left + window.width < 2 * client.left + client.width;
    const bool aboveCentre = 2 * window.top + window.height < 2 * client.top + client.height;
    if (!leftOfCentre) r.left = window.left + window.width - r.width;
    if (!aboveCentre) r.top = window.top + window.height - r.height;
    const bool offScreen = r.left < screen.left || r.top < screen.top || r.left + r.width > screen.left + screen.width ||
                           r.top + r.height > screen.top + screen.height;
    if (offScreen) {
        r.left = leftOfCentre ? client.left : client.left + client.width - r.width;
        r.top = aboveCentre ? client.top : client.top + client.height - r.height;
    }
    // On the screen whatever the client area.
    r.left = std::clamp(r.left, screen.left, std::max(screen.left, screen.left + screen.width - r.width));
    r.top = std::clamp(r.top, screen.top, std::max(screen.top, screen.top + screen.height - r.height));
    return r;
}
