#include "graphics/Chart2D.h"

#include <algorithm>
#include <utility>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "foundation/MyUtil.h"
#include "design/column/OutColumn.h"
#include "foundation/UnitConverter.h"
#include "graphics/FontProvider.h"
#include "graphics/GdiProvider.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReportSettings.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "xsection/geometry/GeomFunctions.h"

namespace {

std::string ChartLayerName(int id) { return ReportSettings().GetDxfLayer(id).name; }

constexpr int kChartSupportPen = 8;
constexpr int kChartGridPen = 10;
constexpr unsigned kChartCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE;  // format 37

bool IsDashedChartPen(const DrawPen* pen) {
    return pen && (pen == CGDIProvider::GetDashedLimeGreenPen() || pen == CGDIProvider::GetDashedBluePen());
}

const DrawPen& ChartBlackPen() {
    static const DrawPen black{DrawPen::kSolid, 0, MakeRgb(0, 0, 0)};
    return black;
}

// UTF-8 sequences count as one character.
int Utf8CharCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string Utf8FirstChars(const std::string& s, int count) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == count) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

std::string FormatChartAxisValue(float value, int unit, int decimals) {
    std::string text;
    if (unit >= 1 && unit != 734 && UnitConverter::FormatValue(value, unit, text, false)) return text;
    return CMyUtil::FormatNumber(value, decimals, true, false);
}

}  // namespace

// ---------------------------------------------------------------- read-out points

void ChartReadoutPoint::AddValue(float value, int curveId, bool secondary) {
    values_.push_back({value, secondary ? curveId + CChart2D::kSecondaryOffset : curveId, secondary ? 1 : 0});
}

void ChartReadoutPoint::SetValues(const std::vector<int>& numbers) {
    values_.clear();
    for (int n : numbers) values_.push_back({static_cast<float>(n), -1, 0});
}

// ---------------------------------------------------------------- construction

CChart2D::CChart2D(PrintViewState* view) : CGlyph(view) {}

CChart2D::~CChart2D() = default;

void CChart2D::SetWidth(int w) {
    if (w != GetWidth()) {
        CGlyph::SetWidth(w);
        xScale_ = 0;
    }
}

void CChart2D::SetHeight(int h) {
    if (h != GetHeight()) {
        CGlyph::SetHeight(h);
        yScale_ = 0;
    }
}

// ---------------------------------------------------------------- building

void CChart2D::AddSpan(float length) {
    if (singleSpanFrozen_ && !spans_.empty()) return;
    spans_.push_back(length);
    totalLength_ += length;
    supportX_.push_back(totalLength_);
    supportLabels_.push_back(std::to_string(static_cast<int>(spans_.size()) - 1));
}

void CChart2D::SetSupportLabel(int index, const std::string& text) {
    if (index < 0 || index >= static_cast<int>(supportLabels_.size())) return;
    std::string t = text;
    CMyUtil::TrimSpaces(t);
    if (!t.empty()) supportLabels_[static_cast<size_t>(index)] = t;
}

int CChart2D::SetSpanLength(int index, float length) {
    if (singleSpanFrozen_ && index > 0) return 0;
    if (index < 0 || index >= static_cast<int>(spans_.size())) return 0;
    const float d = length - spans_[static_cast<size_t>(index)];
    totalLength_ += d;
    for (size_t i = static_cast<size_t>(index); i < supportX_.size(); ++i) supportX_[i] += d;
    spans_[static_cast<size_t>(index)] = length;
    return 1;
}

void CChart2D::SetSingleSpan(float x) {
    spans_.clear();
    supportX_.clear();
    supportLabels_.clear();
    totalLength_ = 0;
    singleSpanFrozen_ = false;
    AddSpan(x - xOrigin_);
    singleSpanFrozen_ = true;
}

void CChart2D::AddOrExtendSingleSpan(float length) {
    if (!lastSpanExtendable_) {
        AddSpan(length);
        lastSpanExtendable_ = true;
    } else if (!spans_.empty()) {
        SetSpanLength(static_cast<int>(spans_.size()) - 1, length);
    }
}

void CChart2D::RegisterCurve(int curveId, const std::string& legend, const DrawPen* pen, int styleValue,
                             float sizeValue, int group) {
    auto it = curves_.find(curveId);
    if (it == curves_.end()) {
        curves_[curveId] = ChartCurve{pen, curveId, {group}, styleValue, sizeValue, legend};
        return;
    }
    std::vector<int>& g = it->second.groups;
    if (std::find(g.begin(), g.end(), group) == g.end()) g.push_back(group);
}

void CChart2D::AddLine(float x1, float y1, float x2, float y2, const DrawPen* pen, int curveId,
                       const std::string& legend, int styleValue, float sizeValue, int group) {
    RegisterCurve(curveId, legend, pen, styleValue, std::trunc(sizeValue), group);
    segments_.push_back({x1, y1, x2, y2, curveId, group});
}

void CChart2D::AddChainedLines(const std::vector<CFPoint>& points, const DrawPen* pen, int curveId) {
    if (points.size() < 2) return;
    RegisterCurve(curveId, std::string(), pen, 0, 0.0f, 0);
    ReserveLines(points.size() - 1);
    for (size_t k = 1; k < points.size(); ++k)
        segments_.push_back({points[k - 1].x, points[k - 1].y, points[k].x, points[k].y, curveId, 0});
}

void CChart2D::AddLine(const ChartLine& l) {
    AddLine(l.x1, l.y1, l.x2, l.y2, l.pen, l.curveId, l.legend, l.styleValue, l.sizeValue, l.group);
}

void CChart2D::AddSecondaryLine(float x1, float y1, float x2, float y2, const DrawPen* pen, int curveId,
                                const std::string& legend, int styleValue, float sizeValue, int group) {
    AddLine(x1, y1, x2, y2, pen, curveId + kSecondaryOffset, legend, styleValue, sizeValue, group);
}

void CChart2D::AddSecondaryLine(const ChartLine& l) {
    AddSecondaryLine(l.x1, l.y1, l.x2, l.y2, l.pen, l.curveId, l.legend, l.styleValue, l.sizeValue, l.group);
}

void CChart2D::AddLines(const std::vector<ChartLine>& lines) {
    for (const ChartLine& l : lines) AddLine(l);
}

void CChart2D::AddSecondaryLines(const std::vector<ChartLine>& lines) {
    for (const ChartLine& l : lines) AddSecondaryLine(l);
}

void CChart2D::AddExportLine(float x1, float y1, float x2, float y2) {
    if (!curves_.count(kExportCurve)) RegisterCurve(kExportCurve, std::string(), nullptr, 0, 0, 0);
    exportLines_.push_back({x1, y1, x2, y2, kExportCurve, 0});
}

void CChart2D::AddPolygon(const std::vector<CFPoint>& points, const DrawPen* pen, const DrawBrush* brush,
                          bool background, int tag, bool wrap) {
    polygons_.push_back({brush, background, pen, points, tag, wrap});
}

void CChart2D::AddCircle(float x, float y, float radius, const DrawPen* pen, const DrawBrush* brush, int equalRadii,
                         bool background, int tag) {
    circles_.push_back({CFPoint(x, y), radius, pen, brush, equalRadii, background, tag});
}

void CChart2D::AddArc(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      const DrawPen* pen) {
    arcs_.push_back({{CFPoint(x1, y1), CFPoint(x2, y2), CFPoint(x3, y3), CFPoint(x4, y4)}, pen, nullptr, false});
}

void CChart2D::AddPie(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      const DrawPen* pen, const DrawBrush* brush, bool background) {
    pies_.push_back({{CFPoint(x1, y1), CFPoint(x2, y2), CFPoint(x3, y3), CFPoint(x4, y4)}, pen, brush, background});
}

void CChart2D::RemoveLinesByCurve(int curveId) {
    segments_.erase(std::remove_if(segments_.begin(), segments_.end(),
                                   [curveId](const ChartSegment& s) { return s.curveId == curveId; }),
                    segments_.end());
}

void CChart2D::RemoveDotsByTag(int tag) {
    dots_.erase(std::remove_if(dots_.begin(), dots_.end(),
                               [tag](const std::shared_ptr<RoundDot>& d) { return d->GetTag() == tag; }),
                dots_.end());
}

void CChart2D::AddReadoutPoint(const ChartReadoutPoint& point) {
    // A point goes in before the first neighbour pair whose x values it
    // lies strictly between, else at the end. The points are kept as runs
    // of ascending x (a curve handed over in x order is one run); a run
    // holds at most one such pair for an x, found by halving, and no pair
    // across two runs holds one.
    const float x = point.x;
    std::vector<ChartReadoutPoint>& points = readoutPoints_;
    if (points.empty() || (readoutRuns_.size() == 1 && x >= points.back().x)) {
        if (points.empty()) readoutRuns_.assign(1, 0);
        points.push_back(point);
        return;
    }
    for (size_t k = 0; k < readoutRuns_.size(); ++k) {
        const auto first = points.begin() + static_cast<long>(readoutRuns_[k]);
        const auto last =
            k + 1 < readoutRuns_.size() ? points.begin() + static_cast<long>(readoutRuns_[k + 1]) : points.end();
        const auto after =
            std::upper_bound(first, last, x, [](float v, const ChartReadoutPoint& p) { return v < p.x; });
        if (after != first && after != last && std::prev(after)->x < x) {
            points.insert(after, point);
            for (size_t m = k + 1; m < readoutRuns_.size(); ++m) ++readoutRuns_[m];
            return;
        }
    }
    // Before a run's end (or not a number): a new run.
    if (!(x >= points.back().x)) readoutRuns_.push_back(points.size());
    points.push_back(point);
}

void CChart2D::ShowGroup(int group) {
    if (std::find(shownGroups_.begin(), shownGroups_.end(), group) == shownGroups_.end())
        shownGroups_.push_back(group);
}

void CChart2D::HideGroup(int group) {
    auto it = std::find(shownGroups_.begin(), shownGroups_.end(), group);
    if (it != shownGroups_.end()) shownGroups_.erase(it);
}

void CChart2D::SetYRange(float a, float b) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    if (lo != yMin_ || hi != yMax_) secondaryAligned_ = false;
    yMin_ = lo;
    yMax_ = hi;
}

void CChart2D::SetSecondaryYRange(float a, float b) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    if (lo != secondaryYMin_ || hi != secondaryYMax_) {
        hasSecondaryAxis_ = true;
        secondaryAligned_ = false;
    }
    secondaryYMin_ = lo;
    secondaryYMax_ = hi;
}

void CChart2D::SetSecondaryUnit(int unitId) {
    if (unitId == secondaryUnit_) return;
    secondaryUnit_ = unitId;
    hasSecondaryAxis_ = true;
    secondaryAligned_ = false;
}

bool CChart2D::PromoteSecondaryAxis(bool recurse) {
    if (recurse)
        for (CGlyph* c : children_)
            if (auto* chart = dynamic_cast<CChart2D*>(c)) chart->PromoteSecondaryAxis(true);
    if (!hasSecondaryAxis_ || !(secondaryYMax_ - secondaryYMin_ > 0) || yMin_ != 0 || yMax_ != 0 ||
        secondaryUnit_ < 0)
        return false;
    yMin_ = secondaryYMin_;
    yMax_ = secondaryYMax_;
    yUnit_ = secondaryUnit_;
    secondaryYMin_ = secondaryYMax_ = -1;
    secondaryUnit_ = -1;
    hasSecondaryAxis_ = false;
    return true;
}

RoundDot::RoundDot(float x, float y, int vertical, int horizontal, int style1, int style2, int style3,
                   const std::string& labelTemplate, int style4, int style5)
    : x_(x), y_(y), vertical_(vertical), horizontal_(horizontal), style1_(style1), style2_(style2), style3_(style3),
      style4_(style4), style5_(style5), template_(labelTemplate) {}

std::string RoundDot::LabelText(int unitId) const {
    const std::string value = FormatChartAxisValue(hasLabelValue_ ? labelValue_ : y_, unitId, 2);
    if (template_.empty()) return value;
    std::string text = template_;
    const size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

void RoundDot::DrawMarker(CClipDC* dc, float cx, float cy, float r) const {
    const DrawBrush oldBrush = dc->SelectBrush(1);
    dc->Ellipse(cx - r, cy - r, cx + r + 1, cy + r + 1);
    dc->SelectBrush(oldBrush);
}

void RoundDot::DrawFileMarker(CClipDC* dc, float rx, float ry) const {
    dc->Ellipse(x_ - rx, y_ - ry, x_ + rx, y_ + ry);
}

void CrossDot::DrawFileMarker(CClipDC* dc, float rx, float ry) const {
    dc->MoveTo(GetX(), GetY() - ry);
    dc->LineTo(GetX(), GetY() + ry);
    dc->MoveTo(GetX() - rx, GetY());
    dc->LineTo(GetX() + rx, GetY());
}

void CrossDot::DrawMarker(CClipDC* dc, float cx, float cy, float r) const {
    dc->MoveTo(cx, cy - r);
    dc->LineTo(cx, cy + r + 1);
    dc->MoveTo(cx - r, cy);
    dc->LineTo(cx + r + 1, cy);
}

// Centred on the point across, to its right along: vertical 2, horizontal 0.
DesignPtDot::DesignPtDot(float x, float y, const std::string& text1, const std::string& text2,
                         const std::string& caption)
    : CrossDot(x, y, 2, 0, 1, 0, 1, text1, 1, 0), text1_(text1), text2_(text2), caption_(caption) {
    ShowBothTexts();
}

std::string DesignPtDot::LabelText(int) const {
    if (!showCaption_ || caption_.empty()) return template_;
    return template_.empty() ? caption_ : caption_ + ": " + template_;
}

void CChart2D::ShowDesignPoints(bool show, const DesignPointDisplay& display) {
    for (const auto& dot : dots_) {
        auto* point = dynamic_cast<DesignPtDot*>(dot.get());
        if (!point) continue;
        point->SetShown(show);
        point->SetHighlighted(show);
        if (!show) continue;
        int mode = display.mode;
        if (mode == DesignPointDisplay::kSelected) {
            // Only the listed points stay, labelled by the second mode.
            if (!display.HasName(point->GetCaption())) {
                point->SetShown(false);
                continue;
            }
            mode = display.detail;
        }
        switch (mode) {
        case 0: point->SetLabelParts(false, false); break;
        case DesignPointDisplay::kValues: point->SetLabelParts(true, false); break;
        case DesignPointDisplay::kDescription: point->SetLabelParts(false, true); break;
        case DesignPointDisplay::kValuesAndDescription: point->SetLabelParts(true, true); break;
        default: point->SetShown(false); break;
        }
    }
    if (GetView()) GetView()->Window().InvalidateAll();
}

void CChart2D::AddDot(RoundDot* dot) {
    if (dot) dots_.emplace_back(dot);
}

void CChart2D::DrawDots(CClipDC* dc, float xScale, float yScale) {
    if (!dc->IsDeviceDC()) {
        DrawFileDots(dc);
        return;
    }
    if (dots_.empty()) return;
    const int ch = GetCharHeight(dc, false);
    const float radius = std::max(2.0f, ch / 5.0f);
    const DrawPen oldPen = dc->SelectPen(ChartBlackPen());
    // Markers close together would print their labels over each other: a
    // label that would cover that of a marker at the same place
    // (the pieces of one curved stretch all mark the middle of their span)
    // is left out, its marker stays; one that would cover another label, a
    // marker or a support's circle moves a line up or down, then to the
    // other side of its marker, as far as the plot reaches, or is left out
    // where none of these is free (the pure moments of a strength range's
    // curves, side by side on the axis). A label beside a marker may touch
    // another marker at the same x (the two faces of a support drawn at one
    // place): the pixel the two share covers neither.
    std::vector<CFRect> labels(topCircles_);
    labels.insert(labels.end(), bottomCircles_.begin(), bottomCircles_.end());
    // The marker each label is of (none for a circle).
    std::vector<CFPoint> labelOf(labels.size(), CFPoint(-1e9f, -1e9f));
    std::vector<CFRect> markers(dots_.size());
    std::vector<CFPoint> centres(dots_.size());
    for (size_t i = 0; i < dots_.size(); ++i) {
        const RoundDot& dot = *dots_[i];
        const DevicePoint d = ChartToDevice(dot.GetX(), dot.GetY(), xScale, yScale);
        DevicePoint w;
        WrapPoint(&w, dc, d.x, d.y, keepEndInRow_);
        centres[i] = CFPoint(static_cast<float>(w.x), static_cast<float>(w.y));
        const float r = dot.IsHighlighted() ? radius * 1.5f : radius;
        if (dot.IsShown() && dot.IsMarkerShown())
            markers[i] = CFRect(centres[i].x - r, centres[i].y - r, centres[i].x + r + 1, centres[i].y + r + 1);
    }
    for (size_t i = 0; i < dots_.size(); ++i) {
        const auto& dot = dots_[i];
        if (!dot->IsShown()) continue;
        const float cx = centres[i].x, cy = centres[i].y;
        if (dot->IsMarkerShown()) dot->DrawMarker(dc, cx, cy, dot->IsHighlighted() ? radius * 1.5f : radius);
        if (!showDotLabels_) continue;
        const std::string text = dot->LabelText(dot->IsLabelOnXAxis() ? xUnit_ : yUnit_);
        // A marker without a label keeps no room for one.
        if (text.empty()) continue;
        const DeviceSize e = dc->GetTextExtent(text);
        const float tw = static_cast<float>(e.cx), th = static_cast<float>(e.cy);
        // Above the marker on the screen is towards a smaller device y.
        int vertical = dot->GetVertical();
        if (vertical == 3) {
            const bool up = options_[kOptYAxisUp] != 0;
            vertical = (dot->GetY() >= 0) == up ? 0 : 1;
        }
        float top = cy - th / 2;
        if (vertical == 0) top = cy - radius - th;
        else if (vertical == 1) top = cy + radius;
        float left = cx - tw / 2;
        if (dot->GetHorizontal() == 0) left = cx + radius;
        else if (dot->GetHorizontal() == 1) left = cx - radius - tw;
        // Over the plot: a label centred on a marker at the first support
        // would reach over the y axis' value labels, one at the last over
        // the secondary axis' (labels put beside their markers stay).
        const int side = dot->GetHorizontal();
        if (!spans_.empty() && side != 0 && side != 1) {
            const float plotLeft = static_cast<float>(PlotOrigin().x + 1);
            const float plotRight = plotLeft + static_cast<float>(RowWidth() - 2);
            if (tw + 1 < plotRight - plotLeft) {
                if (options_[kOptYValueLabels]) left = std::max(left, plotLeft);
                if (hasSecondaryAxis_) left = std::min(left, plotRight - tw - 1);
            }
        }
        CFRect r(left, top, left + tw + 1, top + th);
        auto over = [&r](const CFRect& o) {
            return r.minX < o.maxX && o.minX < r.maxX && r.minY < o.maxY && o.minY < r.maxY;
        };
        // Labels side by side keep a gap between them: two that touch would
        // read as one number ("259.73279.97").
        const float gap = radius;
        auto nearLabel = [&r, gap](const CFRect& o) {
            return r.minX < o.maxX + gap && o.minX < r.maxX + gap && r.minY < o.maxY && o.minY < r.maxY;
        };
        // A marker's rectangle holds its last pixel; a label that only
        // touches it does not cover it.
        auto overMarker = [&r](const CFRect& m) {
            return m.maxX > m.minX && r.minX < m.maxX - 1 && m.minX + 1 < r.maxX && r.minY < m.maxY - 1 &&
                   m.minY + 1 < r.maxY;
        };
        auto covers = [&] {
            bool any = std::any_of(labels.begin(), labels.end(), nearLabel);
            for (size_t k = 0; k < markers.size() && !any; ++k) any = k != i && overMarker(markers[k]);
            return any;
        };
        bool samePlace = false;
        for (size_t k = 0; k < labels.size(); ++k)
            samePlace = samePlace || (over(labels[k]) && std::fabs(labelOf[k].x - cx) <= 2.0f &&
                                      std::fabs(labelOf[k].y - cy) <= 2.0f);
        if (samePlace) continue;
        if (covers()) {
            // The plot's top and bottom at the marker.
            DevicePoint a = ChartToDevice(dot->GetX(), yMax_, xScale, yScale), b = ChartToDevice(dot->GetX(), yMin_, xScale, yScale);
            DevicePoint wa, wb;
            WrapPoint(&wa, dc, a.x, a.y, keepEndInRow_);
            WrapPoint(&wb, dc, b.x, b.y, keepEndInRow_);
            const float plotTop = static_cast<float>(std::min(wa.y, wb.y)), plotBottom = static_cast<float>(std::max(wa.y, wb.y));
            const CFRect at = r;
            // The other side of the marker, for a label put beside it.
            const float across = side == 0 ? -(tw + 2 * radius) : side == 1 ? tw + 2 * radius : 0.0f;
            bool placed = false;
            for (const auto& [dx, dy] : {std::pair{0.0f, -th}, std::pair{0.0f, th}, std::pair{across, 0.0f},
                                         std::pair{across, -th}, std::pair{across, th}}) {
                if (dx == 0.0f && dy == 0.0f) continue;
                r = CFRect(at.minX + dx, at.minY + dy, at.maxX + dx, at.maxY + dy);
                // Moved, it keeps off its own marker too.
                if (r.minY >= plotTop && r.maxY <= plotBottom && !covers() && !overMarker(markers[i])) {
                    placed = true;
                    break;
                }
            }
            if (!placed) continue;
        }
        labels.push_back(r);
        labelOf.push_back(CFPoint(cx, cy));
        if (dot->HasTextColour()) dc->SetTextColour(dot->GetTextColour());
        dc->DrawText(text, &r, kChartCentredLine);
        if (dot->HasTextColour()) dc->SetTextColour(0);
    }
    dc->SelectPen(oldPen);
}

void CChart2D::ClearData() {
    dots_.clear();
    curves_.clear();
    segments_.clear();
    exportLines_.clear();
    readoutPoints_.clear();
    readoutRuns_.clear();
    polygons_.clear();
}

void CChart2D::ClearAll() {
    ClearData();
    spans_.clear();
    supportLabels_.clear();
    supportX_.clear();
    totalLength_ = 0;
    cursor_.x = 0;
    cursor_.ClearValues();
    readoutEnabled_ = false;
    currentItem_ = 0;
    xScale_ = yScale_ = -1;
}

// ---------------------------------------------------------------- options

void CChart2D::SetOption(int option, int value) {
    if (option < 0 || option >= kOptionCount) return;
    if (options_[option] != value) {
        options_[option] = value;
        SetLayoutValid(false, false);
    }
}

void CChart2D::ShowSupportLabels(bool top, bool bottom) {
    const bool changed = options_[kOptSupportLabelsTop] != static_cast<int>(top) ||
                         options_[kOptSupportLabelsBottom] != static_cast<int>(bottom);
    options_[kOptSupportLabelsTop] = top;
    options_[kOptSupportLabelsBottom] = bottom;
    if (changed) SetLayoutValid(false, false);
}

void CChart2D::SetIndependentScales(bool on) {
    if (on == independentScales_) return;
    independentScales_ = on;
    xScale_ = yScale_ = 0;
    ResetTitleAnchors();
    // Independent scales take the whole area again: the centring goes.
    if (on) WidenFixedMargins(0, 0);
}

// ---------------------------------------------------------------- queries

float CChart2D::SpanStartX(int i, bool addOrigin) const {
    if (i < 0 || i >= static_cast<int>(spans_.size())) return FLT_MAX;
    float s = 0;
    for (int k = 0; k < i; ++k) s += spans_[static_cast<size_t>(k)];
    return addOrigin ? s + xOrigin_ : s;
}

float CChart2D::SpanEndX(int i, bool addOrigin) const {
    float s = 0;
    for (int k = 0; k <= i && k < static_cast<int>(spans_.size()); ++k) s += spans_[static_cast<size_t>(k)];
    return addOrigin ? s + xOrigin_ : s;
}

float CChart2D::LongestSpan() const {
    float m = 0;
    for (float s : spans_) m = std::max(m, s);
    return m;
}

void CChart2D::LocateX(float x, int* span, float* fromStart, float* toEnd) const {
    if (!children_.empty()) return;
    if (span) *span = -1;
    if (fromStart) *fromStart = -1;
    if (x < xOrigin_ || x > xOrigin_ + totalLength_) return;
    float start = xOrigin_;
    for (size_t i = 0; i < spans_.size(); ++i) {
        const float len = spans_[i];
        if (start <= x && x < start + len) {
            if (span) *span = static_cast<int>(i);
            if (fromStart) *fromStart = x - start;
            if (toEnd) *toEnd = len - (x - start);
            return;
        }
        start += len;
    }
    if (!spans_.empty() && x == xOrigin_ + totalLength_) {
        if (span) *span = static_cast<int>(spans_.size()) - 1;
        if (fromStart) *fromStart = spans_.back();
        if (toEnd) *toEnd = 0;
    }
}

bool CChart2D::FindSpanIndex(float x, int lo, int hi, int* span) const {
    const int n = static_cast<int>(supportX_.size());
    lo = std::max(0, lo);
    hi = std::min(n - 1, hi);
    x -= xOrigin_;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const float start = mid == 0 ? 0.0f : supportX_[static_cast<size_t>(mid) - 1];
        const float end = supportX_[static_cast<size_t>(mid)];
        if (x < start) hi = mid - 1;
        else if (x > end) lo = mid + 1;
        else {
            if (span) *span = mid;
            return true;
        }
    }
    return false;
}

int CChart2D::CountSpansInRange(float start, float length) const {
    int count = 0;
    float s = xOrigin_;
    for (float len : spans_) {
        if (s < start + length && s + len > start) ++count;
        s += len;
    }
    return count;
}

bool CChart2D::SpanAt(float x, float y, int* span) const {
    if (span) *span = -1;
    if (x < xOrigin_ || x >= xOrigin_ + totalLength_ || y < yMin_ || y > yMax_) return false;
    float s = xOrigin_;
    for (size_t i = 0; i < spans_.size(); ++i) {
        if (s <= x && x < s + spans_[i]) {
            if (span) *span = static_cast<int>(i);
            return true;
        }
        s += spans_[i];
    }
    return false;
}

std::string CChart2D::GetSupportLabel(int index) const {
    const int n = static_cast<int>(supportLabels_.size());
    if (index < 0 || index > n) return std::string();
    if (index == n) return std::to_string(index);
    return supportLabels_[static_cast<size_t>(index)];
}

const DrawPen* CChart2D::GetCurvePen(int curveId, int* styleValue, float* sizeValue) const {
    auto it = curves_.find(curveId);
    if (styleValue) *styleValue = it == curves_.end() ? 0 : it->second.styleValue;
    if (sizeValue) *sizeValue = it == curves_.end() ? 0 : it->second.sizeValue;
    return it == curves_.end() ? nullptr : it->second.pen;
}

const std::string* CChart2D::GetCurveLegend(int curveId) const {
    auto it = curves_.find(curveId);
    return it == curves_.end() ? nullptr : &it->second.legend;
}

int CChart2D::GetCurveGroup(int curveId) const {
    auto it = curves_.find(curveId);
    if (it == curves_.end() || it->second.groups.size() != 1) return -1;
    return it->second.groups.front();
}

std::vector<int> CChart2D::GetCurveIds(bool onlySingleGroup) const {
    std::vector<int> ids;
    for (const auto& [id, c] : curves_)
        if (!onlySingleGroup || c.groups.size() == 1) ids.push_back(id);
    return ids;
}

int CChart2D::GetLegendEntryCount() const {
    int n = 0;
    for (const auto& [id, c] : curves_)
        if (!c.legend.empty()) ++n;
    return n;
}

std::string CChart2D::GetReadoutName(int curveId) const {
    const auto c = curves_.find(curveId);
    if (c != curves_.end() && !c->second.legend.empty()) return c->second.legend;
    const auto n = readoutNames_.find(curveId);
    return n != readoutNames_.end() ? n->second : std::string();
}

int CChart2D::GetLegendTexts(std::vector<std::string>* out, bool pad, bool skipEmpty) const {
    std::vector<std::string> texts;
    for (const auto& [id, c] : curves_)
        if (!skipEmpty || !c.legend.empty()) texts.push_back(c.legend);
    if (pad) {
        size_t longest = 0;
        for (const std::string& t : texts) longest = std::max(longest, static_cast<size_t>(Utf8CharCount(t)));
        for (std::string& t : texts) t += std::string(longest - static_cast<size_t>(Utf8CharCount(t)), ' ') + " : ";
    }
    const int n = static_cast<int>(texts.size());
    if (out) *out = std::move(texts);
    return n;
}

const ChartPolygon* CChart2D::FindPolygonByTag(int tag) const {
    for (const ChartPolygon& p : polygons_)
        if (p.tag == tag) return &p;
    return nullptr;
}

int CChart2D::GuideLabelChars() const {
    if (!guideLabelMargin_) return 0;
    // The widest level label is that of one of the range's ends (the
    // longest number in magnitude, or the one with a sign).
    int widest = 0;
    for (float v : {yMin_, yMax_}) {
        RoundDot probe(xOrigin_, v, 2, 1);
        widest = std::max(widest, Utf8CharCount(probe.LabelText(yUnit_)));
    }
    return widest;
}

bool CChart2D::IsCurveShown(const ChartSegment& s) const {
    if (std::fabs(s.x1 - s.x2) < 0.000001f && std::fabs(s.y1 - s.y2) < 0.000001f) return false;
    if (shownGroups_.empty() || s.group == 0) return true;
    return std::find(shownGroups_.begin(), shownGroups_.end(), s.group) != shownGroups_.end();
}

// ---------------------------------------------------------------- scales and mapping

float CChart2D::GetXScale(CClipDC*, bool recompute) {
    if (!GetView()) return 1;
    if (!recompute && xScale_ > 0) return xScale_;
    xScale_ = totalLength_ > 0 ? static_cast<float>(RowWidth()) / totalLength_ : -1.0f;
    return xScale_;
}

float CChart2D::GetYScale(CClipDC* dc, bool recompute) {
    if (!GetView()) return 1;
    if (!recompute && yScale_ > 0) return yScale_;
    if (yMax_ - yMin_ == 0) return 0;
    yScale_ = static_cast<float>(PlotHeight()) / (yMax_ - yMin_);
    if (!independentScales_ && !Printing()) {
        GetXScale(dc, false);
        EqualiseScales();
    }
    return yScale_;
}

DeviceSize CChart2D::GetDeviceExtent() {
    const bool fixed = GetFixedMargin(0) >= 0;
    int m[4];
    for (int side = 0; side < 4; ++side) m[side] = fixed ? std::max(0, GetFixedMargin(side)) : GetMargin(side);
    const float fx = GetView() ? GetView()->GetScaleX() : 1.0f, fy = GetView() ? GetView()->GetScaleY() : 1.0f;
    const float xs = GetXScale(nullptr, false), ys = GetYScale(nullptr, false);
    DeviceSize e;
    e.cx = static_cast<int>(totalLength_ * xs) + static_cast<int>(fx * static_cast<float>(m[0] + m[2]));
    e.cy = static_cast<int>(ys * (yMax_ - yMin_) + static_cast<float>(static_cast<int>(fy * static_cast<float>(m[1] + m[3]))));
    return e;
}

void CChart2D::CentreInClient() {
    PrintViewState* view = GetView();
    if (!view || Printing()) return;
    const DeviceSize e = GetDeviceExtent();
    const float fx = view->GetScaleX(), fy = view->GetScaleY();
    if (!(fx > 0) || !(fy > 0)) return;
    const int dx = static_cast<int>(static_cast<float>((view->GetClientWidth() - e.cx) / 2) / fx);
    const int dy = static_cast<int>(static_cast<float>((view->GetClientHeight() - e.cy) / 2) / fy);
    WidenFixedMargins(std::max(0, dx), std::max(0, dy));
}

void CChart2D::EqualiseScales() {
    if (GetView() && GetView()->IsItemByItem()) {
        yScale_ = xScale_;
    } else {
        const float m = std::min(xScale_, yScale_);
        xScale_ = yScale_ = m;
    }
}

void CChart2D::HoldDrawGeometry(CClipDC* dc) {
    drawGeometry_.held = false;
    if (!GetView() || Printing() || !dc) return;
    DrawGeometry g;
    g.origin = PlotOrigin();
    g.rowWidth = RowWidth();
    g.rowPitch = RowPitch();
    for (int side = 0; side < 4; ++side) g.margin[side] = GetMarginPixels(side);
    g.chartEnd = g.origin.x + leadPixels_ + CMyUtil::Round(totalLength_ * GetXScale(dc, false));
    g.held = true;
    drawGeometry_ = g;
}

DevicePoint CChart2D::PlotOrigin() const {
    if (drawGeometry_.held) return drawGeometry_.origin;
    DevicePoint p;
    const_cast<CChart2D*>(this)->GetPosition(p, nullptr, false);
    return {p.x + GetMarginPixels(0), p.y + GetMarginPixels(1)};
}

DevicePoint CChart2D::ChartToDevice(float x, float y, float xScale, float yScale) const {
    if (options_[kOptYAxisUp]) {
        const float m = (yMin_ + yMax_) / 2;
        y = m - (y - m);
    }
    const DevicePoint o = PlotOrigin();
    return {CMyUtil::Round((x - xOrigin_) * xScale) + o.x + leadPixels_, CMyUtil::Round((y - yMin_) * yScale) + o.y};
}

void CChart2D::GetOverhangs(float* before, float* after) const {
    float lo = xOrigin_, hi = xOrigin_ + totalLength_;
    auto take = [&](float x) {
        if (!std::isfinite(x)) return;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    };
    for (const ChartSegment& s : segments_) {
        take(s.x1);
        take(s.x2);
    }
    for (const ChartPolygon& p : polygons_)
        for (const CFPoint& q : p.points) take(q.x);
    for (const ChartCircle& c : circles_) {
        take(c.centre.x - c.radius);
        take(c.centre.x + c.radius);
    }
    for (const auto* list : {&arcs_, &pies_})
        for (const ChartArc& a : *list) {
            take(a.p[0].x);
            take(a.p[1].x);
        }
    for (const auto& d : dots_) take(d->GetX());
    *before = xOrigin_ - lo;
    *after = hi - (xOrigin_ + totalLength_);
}

float CChart2D::FitPrintedRows(float rowWidth, float rows) {
    leadPixels_ = tailPixels_ = 0;
    if (!(totalLength_ > 0) || !(rowWidth > 0)) return 0.0f;
    float before = 0, after = 0;
    GetOverhangs(&before, &after);
    // Each row holds its share of the chart and room for both overhangs:
    // the first row starts with the one before the chart, the last ends
    // with the one after it, and nothing passes the page's edge.
    const float scale = rowWidth / (totalLength_ / std::max(rows, 1.0f) + before + after);
    leadPixels_ = CMyUtil::Round(before * scale);
    tailPixels_ = CMyUtil::Round(after * scale);
    return scale;
}

DevicePoint CChart2D::ChartToDeviceSecondary(float x, float y, float xScale) const {
    if (!hasSecondaryAxis_ || secondaryYMax_ == secondaryYMin_) return {0, 0};
    if (options_[kOptYAxisUp]) {
        const float m = (secondaryYMin_ + secondaryYMax_) / 2;
        y = m - (y - m);
    }
    const float sy = static_cast<float>(PlotHeight()) / (secondaryYMax_ - secondaryYMin_);
    const DevicePoint o = PlotOrigin();
    return {CMyUtil::Round((x - xOrigin_) * xScale) + o.x + leadPixels_,
            CMyUtil::Round((y - secondaryYMin_) * sy) + o.y};
}

CFPoint CChart2D::DeviceToChart(int px, int py) const {
    if (!(xScale_ > 0) || !(yScale_ > 0)) return CFPoint(xOrigin_ - 1, yMin_ - 1);
    const DevicePoint o = PlotOrigin();
    const float x = (px - o.x - leadPixels_) / xScale_ + xOrigin_;
    float y = (py - o.y) / yScale_ + yMin_;
    if (options_[kOptYAxisUp]) {
        const float m = (yMin_ + yMax_) / 2;
        y = m - (y - m);
    }
    return CFPoint(x, y);
}

float CChart2D::SecondaryToPrimaryValue(float v) const {
    if (!hasSecondaryAxis_ || secondaryYMax_ == secondaryYMin_ || !secondaryAligned_) return 0;
    return (yMax_ - yMin_) * v / (secondaryYMax_ - secondaryYMin_);
}

CFPoint CChart2D::SecondaryToFileCoordinates(float x, float y) const {
    if (!hasSecondaryAxis_ || secondaryYMax_ == secondaryYMin_) return CFPoint(0, 0);
    // The same place in the plot: the fraction of the secondary range on
    // the primary one.
    const float t = (y - secondaryYMin_) / (secondaryYMax_ - secondaryYMin_);
    return CFPoint(x, yMin_ + t * (yMax_ - yMin_));
}

// ---------------------------------------------------------------- margins and layout

void CChart2D::UpdateMargins(bool recurse) {
    if (!children_.empty()) {
        CGlyph::UpdateMargins(recurse);
        return;
    }
    if (!IsVisible() || IsLayoutValid()) return;
    DeviceSize cs;
    GetCharSize(cs, false);
    if (cs.cx <= 0) return;
    float l = 0, t = 0, r = 0, b = 0;
    bool legendBelow = false;
    if (options_[kOptLegend] && GetLegendEntryCount() > 0) {
        if (legendPosition_ == 2) {
            std::vector<std::string> texts;
            GetLegendTexts(&texts, true, true);
            r = texts.empty() ? 0.0f : static_cast<float>(Utf8CharCount(texts.front()) - 3);
        } else if (legendPosition_ == 3) {
            legendBelow = true;
        } else if (legendPosition_ == 1) {
            t = 1.5f;
        }
    }
    if (!spans_.empty()) {
        if (options_[kOptYValueLabels]) l = 5;
        // A guide's level label stands left of the y axis: one character
        // more than its text keeps it clear of the marker and the edge.
        if (guideLabelMargin_) l = std::max(l, static_cast<float>(GuideLabelChars() + 1));
        r += hasSecondaryAxis_ ? 5.0f : 4.0f;
        // The x unit stands a blank beside the last x value label, which is
        // centred on the chart's end: two characters more keep it in the
        // margin.
        if (options_[kOptXValueLabels] && options_[kOptXTitle] && HasAxisTitle(xUnit_) && !hasSecondaryAxis_) r += 2;
        // Measured, the half label and the unit may be wider than so many
        // average characters ("mm" is): the margin holds them as drawn,
        // with a secondary axis as without one, so that the window's edge
        // does not cut them.
        r = std::max(r, XEndLabelChars(cs));
        if (options_[kOptSupportLabelsTop]) t += 1.8f + 0.2f;
        if (options_[kOptSupportLabelsBottom]) b += 1.8f + 0.2f;
        // The first support's circle (1.8 lines across) reaches half its
        // width left of the plot: the margin holds it.
        const float halfCircle = 0.9f * static_cast<float>(cs.cy) / static_cast<float>(cs.cx);
        if (options_[kOptSupportLabelsTop] || options_[kOptSupportLabelsBottom] || supportLabelRoom_)
            l = std::max(l, halfCircle + 0.2f);
        // The y unit stands left of the first support's circle over the
        // axis (a character apart): the margin holds it there.
        if (options_[kOptYValueLabels] && options_[kOptYTitles] && options_[kOptSupportLabelsTop] && HasAxisTitle(yUnit_))
            l = std::max(l, halfCircle + 1.0f + static_cast<float>(Utf8CharCount(LoadStr(yUnit_))));
        if (options_[kOptXValueLabels]) {
            if (options_[kOptXTitleOnTop]) t += 1;
            else b += 1;
        }
        // Half a line between the plot and what stands beside it.
        if (options_[kOptSupportLabelsTop] || (options_[kOptXValueLabels] && options_[kOptXTitleOnTop])) t += 0.5f;
        if (options_[kOptSupportLabelsBottom] || (options_[kOptXValueLabels] && !options_[kOptXTitleOnTop])) b += 0.5f;
    }
    // A legend below the plot takes a row a line high for as many entries
    // as fit across the chart at their own widths, and half a line over
    // them: a legend too long for one row is not squeezed into it. On the
    // screen the rows are counted at the least width a window gives the
    // chart, so that the stack keeps its heights however its window is
    // resized; a page is laid out at its own width.
    if (legendBelow) {
        float width = static_cast<float>(GetWidth());
        if (!Printing() && !FitsNarrowWindow())
            width = static_cast<float>(plat::Ui().ScreenWidth()) * 0.5f * GetWidthFraction();
        legendRows_ = LegendRowCount(width - l * static_cast<float>(cs.cx));
        b += 0.5f + static_cast<float>(legendRows_);
    }
    if (!GetHeaderText().empty()) t += 1;
    if (!GetFooterText().empty() && !legendBelow) b += 1;
    if (!yCaption_.empty()) l += static_cast<float>(cs.cy) / static_cast<float>(cs.cx);
    if (!xCaption_.empty()) b += 1;
    if (t < 0.2f) {
        const float d = 0.2f - t;
        t = 0.2f;
        b = std::max(b, 0.2f) - d;
    }
    SetMarginsFromCharSize(l, t, r, b, cs);
    SetLayoutValid(true, false);
}

void CChart2D::Arrange(CClipDC* dc) {
    if (children_.empty()) {
        ResetTitleAnchors();
        GetXScale(dc, true);
        GetYScale(dc, true);
    }
    CGlyph::Arrange(dc);
}

void CChart2D::RecalcLayout(CClipDC* dc, int minWidth) {
    if (IsScreenLayoutWhilePrinting(dc)) return;
    // A chart of its own (not a row of charts) takes the width of the page,
    // or of the window unless that is zoomed in or shows the items one by
    // one. It is laid out first, so that its margins and its place in its
    // parent are known to the fitting, and laid out again at its new width.
    // A chart drawn to scale is not laid out before it is fitted: its
    // margins are its fixed ones.
    if (children_.empty()) {
        if (independentScales_) CGlyph::RecalcLayout(dc, minWidth);
        else if (IsVisible()) UpdateMargins(false);
        FitToViewWidth(dc, minWidth);
        ResetTitleAnchors();
    }
    CGlyph::RecalcLayout(dc, minWidth);
}

void CChart2D::OnBeginPrinting(CClipDC* dc) {
    CGlyph::OnBeginPrinting(dc);
    supportLabelHeight_ = 0;
    if (children_.empty()) ResetTitleAnchors();
}

void CChart2D::OnEndPrinting(CClipDC* dc) {
    CGlyph::OnEndPrinting(dc);
    supportLabelHeight_ = 0;
    if (children_.empty()) ResetTitleAnchors();
}

void CChart2D::OnUnitsChanged() {
    if (!children_.empty()) {
        CGlyph::OnUnitsChanged();
        return;
    }
    const int x = UnitConverter::GetChartAxisUnit(GetKind(), 1), y = UnitConverter::GetChartAxisUnit(GetKind(), 2);
    // The margin beside the x axis's unit depends on it.
    if (x != xUnit_) SetLayoutValid(false, false);
    xUnit_ = x;
    yUnit_ = y;
    if (hasSecondaryAxis_) SetSecondaryUnit(UnitConverter::GetChartAxisUnit(GetKind(), 4));
}

void CChart2D::ResetTitleAnchors() {
    xTitleAnchor_ = CFPoint(-1, -1);
    yTitleAnchor_ = CFPoint(-1, -1);
}

bool CChart2D::HasAxisTitle(int unitId) {
    return unitId > 0 && unitId != 652 && unitId != 691 && unitId != 692 && unitId != 734;
}

void CChart2D::DrawXTitle(CClipDC* dc) {
    if (!options_[kOptXValueLabels] || !options_[kOptXTitle]) return;
    if (!dc->IsDeviceDC()) {
        // A drawing file: the unit to the right of the last value label.
        const bool written = fileXTitle_;
        fileXTitle_ = false;
        if (!written || !HasAxisTitle(xUnit_) || LoadStr(xUnit_).empty()) return;
        const std::string oldLayer = dc->SetLayer(ChartLayerName(kDxfLayerText));
        const float x = fileXTitleAnchor_.x + totalLength_ / 25.0f;
        CFRect r(x, fileXTitleAnchor_.y, x, fileXTitleAnchor_.y);
        dc->DrawText(LoadStr(xUnit_), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        dc->SetLayer(oldLayer);
        return;
    }
    if (xTitleAnchor_.x < 0 || xTitleAnchor_.y < 0 || !HasAxisTitle(xUnit_)) return;
    const std::string text = LoadStr(xUnit_);
    if (text.empty()) return;
    // To the right of the last value label, in its band, a blank apart
    // ("24000 mm", not "24000mm").
    const DeviceSize e = dc->GetTextExtent(text);
    const float left = xTitleAnchor_.x + static_cast<float>(dc->GetTextExtent(" ").cx);
    CFRect r(left, xTitleAnchor_.y, left + static_cast<float>(e.cx) + 1, xTitleAnchor_.y + static_cast<float>(e.cy));
    dc->DrawText(text, &r, DT_LEFT | DT_TOP | DT_SINGLELINE);
}

void CChart2D::DrawYTitles(CClipDC* dc) {
    if (!options_[kOptYValueLabels] || !options_[kOptYTitles] || !dc->IsDeviceDC()) return;
    if (yTitleAnchor_.x < 0 || yTitleAnchor_.y < 0) return;
    const int ch = GetCharHeight(dc, false);
    if (HasAxisTitle(yUnit_)) {
        const std::string text = LoadStr(yUnit_);
        if (!text.empty()) {
            // Above the topmost value label, ending where the labels end, or
            // left of a support circle it would run into.
            const float w = static_cast<float>(dc->GetTextExtent(text).cx);
            CFRect r(yTitleAnchor_.x - w - 1, yTitleAnchor_.y, yTitleAnchor_.x,
                     yTitleAnchor_.y + static_cast<float>(ch));
            for (const CFRect& c : topCircles_)
                if (r.minX < c.maxX && c.minX < r.maxX && r.minY < c.maxY && c.minY < r.maxY) {
                    r.maxX = c.minX - static_cast<float>(AxisLabelGap());
                    r.minX = r.maxX - w - 1;
                }
            dc->DrawText(text, &r, DT_RIGHT | DT_TOP | DT_SINGLELINE);
        }
    }
    if (!hasSecondaryAxis_ || !HasAxisTitle(secondaryUnit_)) return;
    const std::string text = LoadStr(secondaryUnit_);
    if (text.empty()) return;
    const DevicePoint o = PlotOrigin();
    int right = o.x + RowWidth();
    if (GetView() && !Printing()) {
        const int windowRight = GetView()->GetScrollX() + GetView()->GetClientWidth() - GetMarginPixels(2);
        right = std::min(right, windowRight);
    }
    DevicePoint w;
    WrapPoint(&w, dc, right, static_cast<int>(yTitleAnchor_.y), true);
    const float left = static_cast<float>(w.x + AxisLabelGap());
    const float tw = static_cast<float>(dc->GetTextExtent(text).cx);
    CFRect r(left, static_cast<float>(w.y), left + tw + 1, static_cast<float>(w.y) + static_cast<float>(ch));
    // Right of a support circle it would run into.
    for (const CFRect& c : topCircles_)
        if (r.minX < c.maxX && c.minX < r.maxX && r.minY < c.maxY && c.minY < r.maxY) {
            r.minX = c.maxX + static_cast<float>(AxisLabelGap());
            r.maxX = r.minX + tw + 1;
        }
    dc->DrawText(text, &r, DT_LEFT | DT_TOP | DT_SINGLELINE);
}

int CChart2D::EdgeOffset(bool above) const {
    // What stands above the plot on the page: the support circles, the x
    // values when they stand on top; below it the others.
    const bool circles = options_[above ? kOptSupportLabelsTop : kOptSupportLabelsBottom] != 0;
    const bool values = options_[kOptXValueLabels] && (options_[kOptXTitleOnTop] != 0) == above;
    if (spans_.empty() || (!circles && !values) || charHeight_ <= 0) return 0;
    // Half a line (a value label at the plot's edge reaches that far past
    // it), as far as the margin holds it with what stands there.
    const int used = (circles ? supportLabelHeight_ : 0) + (values ? charHeight_ : 0);
    return std::clamp(GetMarginPixels(above ? 1 : 3) - used, 0, charHeight_ / 2);
}

int CChart2D::AxisLabelGap() const {
    return CMyUtil::Round(5.0f * (GetView() ? GetView()->GetScaleX() : 1.0f));
}

int CChart2D::RowWidth() const {
    if (drawGeometry_.held) return drawGeometry_.rowWidth;
    return GetView() ? CMyUtil::Round(GetWidth() * GetView()->GetScaleX()) : 0;
}

int CChart2D::PlotHeight() const { return GetView() ? CMyUtil::Round(GetHeight() * GetView()->GetScaleY()) : 0; }

int CChart2D::RowPitch() const {
    if (drawGeometry_.held) return drawGeometry_.rowPitch;
    return PlotHeight() + GetMarginPixels(1) + GetMarginPixels(3);
}

void CChart2D::GetSize(DeviceSize& out, CClipDC* dc) {
    if (!GetView()) {
        out = {100, 100};
        return;
    }
    if (!children_.empty()) {
        CGlyph::GetSize(out, dc);
        return;
    }
    const int e = PlotHeight();
    const DevicePoint o = PlotOrigin();
    const int f = o.y + e;
    const float xs = GetXScale(dc, false);
    DevicePoint w;
    // The rows reach to where the drawing ends, past the chart's end.
    const int end = xs > 0 ? leadPixels_ + CMyUtil::Round(totalLength_ * xs) + tailPixels_ : 0;
    WrapPoint(&w, dc, o.x + end, f, keepEndInRow_);
    out = {RowWidth(), e + (w.y - f)};
}

bool CChart2D::IsNearChartEnd(CClipDC* dc, int x) {
    const int g = drawGeometry_.held ? drawGeometry_.chartEnd
                                     : PlotOrigin().x + leadPixels_ + CMyUtil::Round(totalLength_ * GetXScale(dc, false));
    return x > g - 0.05f * RowWidth() && x <= g + tailPixels_ + HeldMarginPixels(2);
}

void CChart2D::WrapPoint(DevicePoint* out, CClipDC* dc, int x, int y, bool keepEndInRow) {
    *out = {x, y};
    const int rowWidth = RowWidth();
    if (rowWidth <= 0) return;
    const DevicePoint o = PlotOrigin();
    const int rowEnd = o.x + rowWidth;
    const int remaining = x - o.x;
    const int y0 = y;
    PrintViewState* view = GetView();
    if (view && Printing() && dc) view->SetPageNumber(view->GetPageOfY(*dc, y));
    const bool nearEnd = IsNearChartEnd(dc, x);
    for (int consumed = 0; consumed < remaining; consumed += rowWidth) {
        const bool inEndMargin = nearEnd && x > rowEnd && x <= rowEnd + HeldMarginPixels(2);
        if (x <= rowEnd || (inEndMargin && keepEndInRow)) break;
        x -= rowWidth;
        DevicePoint p{x, y};
        DevicePoint glyph;
        GetPosition(glyph, dc, false);
        if (view && Printing() && dc && view->IsSkipToNextPage(*dc, &p, 2 * RowPitch() + glyph.y - y0))
            y = p.y + HeldMarginPixels(1) + (y0 - o.y);
        else
            y += RowPitch();
    }
    *out = {x, y};
}

void CChart2D::WrapSegment(CClipDC* dc, int x1, int y1, int x2, int y2, bool keepEndInRow, std::vector<Piece>* out) {
    out->clear();
    if (x1 == x2 && y1 == y2) {
        out->push_back({x1, y1, x2, y2});
        return;
    }
    const int rowWidth = RowWidth();
    if (rowWidth <= 0) return;
    const bool swapped = x1 > x2;
    if (swapped) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    DevicePoint w;
    WrapPoint(&w, dc, x1, std::min(y1, y2), keepEndInRow);
    const int dx = w.x - x1, dy = w.y - std::min(y1, y2);
    x1 += dx;
    y1 += dy;
    x2 += dx;
    y2 += dy;
    const DevicePoint o = PlotOrigin();
    const int rowEnd = o.x + rowWidth;
    // Whether the (unwrapped) second end is at the chart's end, within the
    // right margin, where it may stay in its row.
    const bool endNearChartEnd = keepEndInRow && IsNearChartEnd(dc, x2 - dx);
    PrintViewState* view = GetView();
    int cx = x1, cy = y1;
    while (x2 > rowEnd && !(endNearChartEnd && x2 <= rowEnd + HeldMarginPixels(2))) {
        const int cutY = GeomLineYAtX(cx, cy, x2, y2, rowEnd);
        out->push_back({cx, cy, rowEnd, cutY});
        // The rest continues at the left edge of the next row, or of the
        // next page.
        DevicePoint next{o.x, cutY};
        int nextY = cutY + RowPitch();
        if (view && Printing() && dc && view->IsSkipToNextPage(*dc, &next, 2 * RowPitch()))
            nextY = next.y + HeldMarginPixels(1) + (cutY - o.y) % std::max(1, RowPitch());
        const int d = nextY - cutY;
        cx = o.x;
        cy = nextY;
        x2 -= rowWidth;
        y2 += d;
    }
    out->push_back({cx, cy, x2, y2});
    if (swapped)
        for (Piece& p : *out) {
            std::swap(p.x1, p.x2);
            std::swap(p.y1, p.y2);
        }
}

std::vector<std::vector<CFPoint>> CChart2D::ChainPieces(std::vector<Piece> pieces) {
    std::vector<std::vector<CFPoint>> outlines;
    auto same = [](int ax, int ay, int bx, int by) { return ax == bx && ay == by; };
    while (!pieces.empty()) {
        // Start at an open end when there is one.
        size_t start = 0;
        bool startAtSecond = false;
        bool found = false;
        for (size_t i = 0; i < pieces.size() && !found; ++i) {
            for (int end = 0; end < 2 && !found; ++end) {
                const int px = end ? pieces[i].x2 : pieces[i].x1, py = end ? pieces[i].y2 : pieces[i].y1;
                bool shared = false;
                for (size_t k = 0; k < pieces.size() && !shared; ++k)
                    if (k != i && (same(px, py, pieces[k].x1, pieces[k].y1) || same(px, py, pieces[k].x2, pieces[k].y2)))
                        shared = true;
                if (!shared) {
                    start = i;
                    startAtSecond = end == 1;
                    found = true;
                }
            }
        }
        std::vector<size_t> chain{start};
        std::vector<CFPoint> pts;
        const Piece& s = pieces[start];
        int cx = startAtSecond ? s.x1 : s.x2, cy = startAtSecond ? s.y1 : s.y2;
        pts.emplace_back(static_cast<float>(startAtSecond ? s.x2 : s.x1), static_cast<float>(startAtSecond ? s.y2 : s.y1));
        pts.emplace_back(static_cast<float>(cx), static_cast<float>(cy));
        size_t current = start;
        for (;;) {
            bool next = false;
            for (size_t step = 1; step < pieces.size(); ++step) {
                const size_t k = (current + step) % pieces.size();
                if (std::find(chain.begin(), chain.end(), k) != chain.end()) continue;
                const Piece& p = pieces[k];
                if (same(cx, cy, p.x1, p.y1)) {
                    cx = p.x2;
                    cy = p.y2;
                } else if (same(cx, cy, p.x2, p.y2)) {
                    cx = p.x1;
                    cy = p.y1;
                } else {
                    continue;
                }
                chain.push_back(k);
                current = k;
                pts.emplace_back(static_cast<float>(cx), static_cast<float>(cy));
                next = true;
                break;
            }
            if (!next) break;
        }
        if (pts.size() > 1 && pts.front().x == pts.back().x && pts.front().y == pts.back().y) pts.pop_back();
        outlines.push_back(pts);
        std::sort(chain.rbegin(), chain.rend());
        for (size_t k : chain) pieces.erase(pieces.begin() + static_cast<long>(k));
    }
    return outlines;
}

// ---------------------------------------------------------------- axis arithmetic

int CChart2D::ChooseTickCount(float range, int count, int unit, float* step) {
    float best = UnitConverter::RoundToNiceValue(unit, range / static_cast<float>(count), true);
    if (!(best > 0)) {
        if (step) *step = best;
        return count;
    }
    const int e = static_cast<int>(std::trunc(range / best - static_cast<float>(count)));
    int bestCount = count;
    int bestExcess = e;
    int tries = 0;
    for (int n = count - 1; n > 0 && tries < e - 1; --n, ++tries) {
        const float s = UnitConverter::RoundToNiceValue(unit, range / static_cast<float>(n), true);
        if (!(s > 0)) continue;
        const int excess = std::abs(static_cast<int>(std::trunc(range / s)) - count);
        if (excess < bestExcess) {
            bestExcess = excess;
            bestCount = n;
            best = s;
        }
    }
    if (step) *step = best;
    return bestCount;
}

std::vector<float> CChart2D::HorizontalGridValues(float yMin, float yMax, float step) {
    std::vector<float> values;
    if (!(step > 0)) return values;
    auto run = [&](float start, float end, bool upward) {
        for (int k = 1;; ++k) {
            const float v = upward ? start + k * step : start - k * step;
            if (std::fabs(v) > std::fabs(end) * (1 + 1e-6f) || k > 10000) break;
            values.push_back(v);
        }
    };
    if (yMax < 0) run(yMax, yMin, false);
    else if (yMin > 0) run(yMin, yMax, true);
    else {
        run(0, yMax, true);
        run(0, yMin, false);
    }
    return values;
}

float CChart2D::AxisValue(float yMin, float yMax) {
    if (yMin < 0 && 0 < yMax) return 0;
    return std::fabs(yMin) < std::fabs(yMax) ? yMin : yMax;
}

bool CChart2D::AlignSecondaryRange(float s) {
    const float P = std::max(0.0f, yMax_), N = std::max(0.0f, -yMin_);
    const float P2 = std::max(0.0f, secondaryYMax_), N2 = std::max(0.0f, -secondaryYMin_);
    const int nP = static_cast<int>(std::trunc(P / s)), nN = static_cast<int>(std::trunc(N / s));
    const float K = P / (N == 0 ? 1e-10f : N), L = P2 / (N2 == 0 ? 1e-10f : N2);
    float t;
    bool maxBinding = false, minBinding = false;
    if (nP > 0 && (L >= K || (N == 0 && N2 == 0)) && secondaryYMax_ > 0) {
        t = secondaryYMax_ / static_cast<float>(nP);
        maxBinding = true;
    } else if (nN > 0 && K >= L && secondaryYMin_ < 0) {
        t = -secondaryYMin_ / static_cast<float>(nN);
        minBinding = true;
    } else if (nP == 0 && nN == 0) {
        t = 0;
        maxBinding = minBinding = true;
    } else {
        const float len = yMax_ - yMin_;
        if (nP >= nN) SetYRange(yMin_ - len, yMax_);
        else SetYRange(yMin_, yMax_ + len);
        return false;
    }
    float nice = UnitConverter::RoundToNiceValue(secondaryUnit_, t, true);
    float lo = yMin_ * nice / s, hi = yMax_ * nice / s;
    if ((maxBinding && hi < secondaryYMax_) || (minBinding && lo > secondaryYMin_)) {
        nice = UnitConverter::RoundToNiceValue(secondaryUnit_, t, false);
        lo = yMin_ * nice / s;
        hi = yMax_ * nice / s;
    }
    secondaryYMin_ = lo;
    secondaryYMax_ = hi;
    secondaryAligned_ = true;
    return true;
}

std::string CChart2D::ShortSupportLabel(const std::string& label) {
    if (Utf8CharCount(label) <= 4) return label;
    return Utf8FirstChars(label, 3) + "..";
}

float CChart2D::LegendCompression(float bandWidth, float sumWidths, float sumHalfHeights) {
    if (sumWidths == 0) return 1;
    return std::min(1.0f, (bandWidth - sumHalfHeights) / sumWidths);
}

std::vector<std::vector<size_t>> CChart2D::LegendRows(const std::vector<float>& widths, const std::vector<float>& gaps,
                                                      float bandWidth, int maxRows) {
    std::vector<std::vector<size_t>> rows;
    float x = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        const bool full = !rows.empty() && !rows.back().empty() && x + widths[i] > bandWidth;
        if (rows.empty() || (full && (maxRows <= 0 || static_cast<int>(rows.size()) < maxRows))) {
            rows.emplace_back();
            x = 0;
        }
        rows.back().push_back(i);
        x += widths[i] + gaps[i];
    }
    return rows;
}

float CChart2D::XEndLabelChars(const DeviceSize& cs) const {
    if (!options_[kOptXValueLabels] || cs.cx <= 0 || !GetView() || !GetView()->Window().HasWindow()) return 0.0f;
    DrawTarget& t = GetView()->Window().MeasureTarget();
    const LogFont old = t.GetFont();
    t.SelectFont(CFontProvider::CreateOutputFont(Printing(), GetView()->GetZoomY(), 0, false));
    const std::string last = xUnit_ < 1 || xUnit_ == 734 ? CMyUtil::FormatNumber(totalLength_, 3, true, false)
                                                         : FormatChartAxisValue(totalLength_, xUnit_, 3);
    // The label centred on the chart's end, one pixel each side of it; the
    // unit a blank to its right.
    float px = static_cast<float>(t.GetTextExtent(last).cx) / 2.0f + 1.0f;
    if (options_[kOptXTitle] && HasAxisTitle(xUnit_))
        px += static_cast<float>(cs.cx + t.GetTextExtent(LoadStr(xUnit_)).cx + 1);
    t.SelectFont(old);
    // Half a character more keeps the last pixel off the edge.
    return px / static_cast<float>(cs.cx) + 0.5f;
}

int CChart2D::LegendRowCount(float bandWidth) const {
    if (!GetView() || !GetView()->Window().HasWindow()) return 1;
    DrawTarget& t = GetView()->Window().MeasureTarget();
    const LogFont old = t.GetFont();
    t.SelectFont(CFontProvider::CreateOutputFont(Printing(), GetView()->GetZoomY(), 0, true));
    std::vector<float> widths, gaps;
    for (const auto& [id, c] : curves_) {
        if (c.legend.empty()) continue;
        const DeviceSize e = t.GetTextExtent(c.legend);
        widths.push_back(static_cast<float>(e.cx + 2));
        gaps.push_back(static_cast<float>(e.cy) / 2);
    }
    t.SelectFont(old);
    return std::max<int>(1, static_cast<int>(LegendRows(widths, gaps, bandWidth, 0).size()));
}

// ---------------------------------------------------------------- drawing

DrawPen CChart2D::MakePrintPen(CClipDC* dc, const DrawPen& pen, bool) const {
    DrawPen p = pen;
    if (GetView() && Printing() && dc) {
        const int w = GetView()->GetPrintLineWidth(*dc);
        if (w > 0) p.width = std::max(1, w);
    }
    return p;
}

int CChart2D::GetCharHeight(CClipDC* dc, bool remeasure) {
    if (remeasure || charHeight_ < 0) charHeight_ = dc ? dc->GetTextExtent("A").cy : 0;
    return charHeight_;
}

void CChart2D::Draw(CClipDC* dc, const CPrintInfo* info) {
    if (!children_.empty()) {
        CGlyph::Draw(dc, info);
        return;
    }
    if (!dc) return;
    const float xScale = GetXScale(dc, false);
    float yScale = GetYScale(dc, false);
    if (!independentScales_ && dc->IsDeviceDC()) CentreInClient();
    HoldDrawGeometry(dc);
    struct Release {
        CChart2D* chart;
        ~Release() { chart->ReleaseDrawGeometry(); }
    } release{this};
    const std::string oldLayer = dc->SetLayer(ChartLayerName(kDxfLayerText));
    DrawHeaderFooter(dc);
    const LogFont oldFont =
        dc->SelectFont(CFontProvider::CreateOutputFont(Printing(), GetView() ? GetView()->GetScaleY() : 1.0f, 0, false));
    DeviceSize cs;
    GetCharSize(cs, true);
    supportLabelHeight_ = static_cast<int>(cs.cy * 1.8f);
    GetCharHeight(dc, true);
    if (!(xScale > 0) || !(yScale > 0)) {
        dc->SelectFont(oldFont);
        dc->SetLayer(oldLayer);
        return;
    }
    if (GetView()) GetView()->ResetPageNumber();
    dc->SetLayer(ChartLayerName(kDxfLayerLinks));
    topCircles_.clear();
    bottomCircles_.clear();
    DrawSpans(dc, xScale, yScale);
    DrawGrid(dc, xScale, &yScale);
    dc->SetLayer(ChartLayerName(kDxfLayerOutline));
    for (bool background : {true, false}) {
        DrawPolygons(dc, xScale, yScale, background);
        DrawPies(dc, xScale, yScale, background);
        DrawCircles(dc, xScale, yScale, background);
    }
    DrawCurves(dc, xScale, yScale);
    DrawArcs(dc, xScale, yScale);
    DrawDots(dc, xScale, yScale);
    DrawLegend(dc);
    DrawCursor(dc);
    dc->SetLayer(ChartLayerName(kDxfLayerOutline));
    dc->SelectFont(oldFont);
    if (GetView()) GetView()->ResetPageNumber();
    DrawSelection(dc);
}

void CChart2D::DrawLine(CClipDC* dc, float x1, float y1, float x2, float y2, bool keepEndInRow, float xScale,
                        float yScale, bool xLabel, float xValue, bool yLabel, float yValue, bool secondary) {
    const bool device = dc->IsDeviceDC();
    auto segment = [&](float ax, float ay, float bx, float by) {
        const CFPoint cur = dc->GetCurrentPosition();
        if (cur.x != ax || cur.y != ay) dc->MoveTo(ax, ay);
        dc->LineTo(bx, by);
        // The x values at the end of a support line the page has them at:
        // under the plot, or over it with the x title on top. A drawing
        // file's y grows upward, and it turns a chart whose values go down
        // the page round: its page's foot is then the line's greatest y.
        const bool a = device ? options_[kOptXTitleOnTop] != 0
                              : (options_[kOptXTitleOnTop] == 0) == (options_[kOptYAxisUp] != 0);
        const bool xAtSecond = a != (by > ay);
        if (xLabel) DrawXValueLabel(dc, xAtSecond ? bx : ax, xAtSecond ? by : ay, xValue);
        if (yLabel) DrawYValueLabel(dc, xAtSecond ? ax : bx, xAtSecond ? ay : by, yValue, true);
    };
    if (!device) {
        if (secondary) {
            const CFPoint a = SecondaryToFileCoordinates(x1, y1), b = SecondaryToFileCoordinates(x2, y2);
            segment(a.x, a.y, b.x, b.y);
        } else {
            segment(x1, y1, x2, y2);
        }
        return;
    }
    // A secondary value is drawn at the same fraction of the primary range,
    // on the primary's scale: with the scales equalised the plot is shorter
    // than the glyph, and the secondary curve stays inside it.
    if (secondary) {
        const CFPoint pa = SecondaryToFileCoordinates(x1, y1), pb = SecondaryToFileCoordinates(x2, y2);
        x1 = pa.x, y1 = pa.y, x2 = pb.x, y2 = pb.y;
    }
    const DevicePoint a = ChartToDevice(x1, y1, xScale, yScale);
    const DevicePoint b = ChartToDevice(x2, y2, xScale, yScale);
    WrapSegment(dc, a.x, a.y, b.x, b.y, keepEndInRow, &linePieces_);
    for (const Piece& p : linePieces_)
        segment(static_cast<float>(p.x1), static_cast<float>(p.y1), static_cast<float>(p.x2), static_cast<float>(p.y2));
}

void CChart2D::DrawSpans(CClipDC* dc, float xScale, float yScale) {
    const int n = static_cast<int>(spans_.size());
    const bool device = dc->IsDeviceDC();
    float x = xOrigin_;
    for (int d = 0; d <= n; ++d) {
        if (d > 0) x += spans_[static_cast<size_t>(d) - 1];
        bool skipped = false;
        if (!options_[kOptEndSupports]) {
            if (d == 0) skipped = true;
            else if (lastSpanExtendable_ ? d >= n - 1 : d == n) skipped = true;
        }
        if (singleSpanFrozen_ && d == n && xUnit_ > 0 && device) {
            // No line at the end of a frozen span; the x title goes beside
            // the end of the line it would have been, on the title's side.
            const DevicePoint a = ChartToDevice(x, yMin_, xScale, yScale);
            const DevicePoint b = ChartToDevice(x, yMax_, xScale, yScale);
            const bool upper = options_[kOptXTitleOnTop] != 0;
            const DevicePoint& e = (a.y < b.y) == upper ? a : b;
            DevicePoint w;
            WrapPoint(&w, dc, e.x, e.y, keepEndInRow_);
            if (static_cast<float>(w.x) > xTitleAnchor_.x) xTitleAnchor_.x = static_cast<float>(w.x);
        }
        if (!skipped && !(singleSpanFrozen_ && d == n)) {
            dc->SelectPen(MakePrintPen(dc, *CGDIProvider::GetPen(kChartSupportPen), true));
            DrawLine(dc, x, yMin_, x, yMax_, keepEndInRow_, xScale, yScale, true, x, false, 0, false);
            const float topY = options_[kOptYAxisUp] ? yMax_ : yMin_;
            const float bottomY = options_[kOptYAxisUp] ? yMin_ : yMax_;
            DrawSupportLabel(dc, x, topY, d, true, yScale);
            DrawSupportLabel(dc, x, bottomY, d, false, yScale);
        }
        if (d < n && options_[kOptGrid] && device && !singleSpanFrozen_) {
            const float len = spans_[static_cast<size_t>(d)];
            int parts = xIntervalsPerSpan_;
            // Parts narrower than 20 device units are merged, so that each
            // division stays at least that wide.
            if (len / static_cast<float>(parts) * xScale < 20)
                parts = std::max(1, static_cast<int>(len / 20 * xScale + 1e-4f));
            dc->SelectPen(*CGDIProvider::GetPen(kChartGridPen));
            for (int k = 1; k < parts; ++k) {
                const float gx = x + len * static_cast<float>(k) / static_cast<float>(parts);
                DrawLine(dc, gx, yMin_, gx, yMax_, keepEndInRow_, xScale, yScale, false, 0, false, 0, false);
            }
        }
    }
    DrawXTitle(dc);
    DrawYCaption(dc);
}

void CChart2D::DrawSupportLabel(CClipDC* dc, float x, float y, int index, bool top, float yScale) {
    const int n = static_cast<int>(spans_.size());
    if (lastSpanExtendable_ && index == n - 1) return;
    if (top ? !options_[kOptSupportLabelsTop] : !options_[kOptSupportLabelsBottom]) return;
    if (singleSpanFrozen_) return;
    if (top && supportLabelHeight_ > GetMarginPixels(1)) return;
    if (!top && supportLabelHeight_ > GetMarginPixels(3)) return;
    const bool device = dc->IsDeviceDC();
    const float h = device ? static_cast<float>(supportLabelHeight_) : supportLabelHeight_ / yScale;
    float px = x, py = y;
    if (!device) {
        // A drawing file sizes its texts itself: the circle is as wide as
        // 1.8 of its texts are high (as on the page), in the chart's x and
        // in its y units, so that it is round and holds its number.
        const CFPoint t = dc->GetFileTextSize();
        if (t.x > 0 && t.y > 0) {
            const float w = 1.8f * t.x, hy = 1.8f * t.y;
            const float y1 = top ? py : py - hy, y2 = top ? py + hy : py;
            const DrawBrush oldBrush = dc->SelectHollowBrush();
            dc->Ellipse(px - w / 2, y1, px + w / 2, y2);
            dc->SelectBrush(oldBrush);
            CFRect r(px - w / 2, y1, px + w / 2, y2);
            dc->DrawText(ShortSupportLabel(GetSupportLabel(index)), &r, kChartCentredLine);
            return;
        }
    }
    if (device) {
        const float xs = GetXScale(dc, false);
        const DevicePoint d = ChartToDevice(x, y, xs, yScale);
        DevicePoint w;
        WrapPoint(&w, dc, d.x, d.y, true);
        px = static_cast<float>(w.x);
        py = static_cast<float>(w.y);
    }
    const bool above = device ? top : !top;
    // Off the plot by the offset of its side, clear of a value label at
    // the plot's edge.
    if (device) py += above ? -static_cast<float>(EdgeOffset(true)) : static_cast<float>(EdgeOffset(false));
    const float y1 = above ? py - h : py, y2 = above ? py : py + h;
    if (device) {
        // The axis titles keep clear of the circles above the plot, the
        // markers' labels of all of them.
        (top ? topCircles_ : bottomCircles_).push_back(CFRect(px - h / 2, y1, px + h / 2, y2));
    }
    const DrawBrush oldBrush = dc->SelectHollowBrush();
    dc->Ellipse(px - h / 2, y1, px + h / 2, y2);
    dc->SelectBrush(oldBrush);
    CFRect r(px - h / 2, y1, px + h / 2, y2);
    dc->DrawText(ShortSupportLabel(GetSupportLabel(index)), &r, kChartCentredLine);
}

void CChart2D::DrawGrid(CClipDC* dc, float xScale, float* yScale) {
    if (options_[kOptGrid] && dc->IsDeviceDC()) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            int count = yIntervals_;
            const float range = yMax_ - yMin_;
            // Grid lines at least 20 screen units apart, as far apart on the
            // page: 20 of a printer's units put the value labels on one
            // another.
            const float least = 20.0f * (GetView() ? GetView()->GetScaleY() : 1.0f);
            if (range / static_cast<float>(count) * *yScale < least) count = static_cast<int>(range / least * *yScale + 1e-4f);
            if (count < 1) break;
            float step = 0;
            ChooseTickCount(range, count, yUnit_, &step);
            if (hasSecondaryAxis_ && !secondaryAligned_ && !AlignSecondaryRange(step)) {
                *yScale = GetYScale(dc, true);
                continue;
            }
            dc->SelectPen(*CGDIProvider::GetPen(kChartGridPen));
            drawnGridStep_ = step;
            for (float v : HorizontalGridValues(yMin_, yMax_, step))
                DrawLine(dc, xOrigin_, v, xOrigin_ + totalLength_, v, keepEndInRow_, xScale, *yScale, false, 0, true, v,
                         false);
            break;
        }
    }
    if (!dc->IsDeviceDC()) DrawFileAxisLabels(dc, xScale, *yScale);
    DrawXAxis(dc, xScale, *yScale);
    DrawXCaption(dc);
    DrawYTitles(dc);
    dc->SelectPen(ChartBlackPen());
}

void CChart2D::DrawFileAxisLabels(CClipDC* dc, float xScale, float yScale) {
    if (!fileAxisLabels_ || !options_[kOptYValueLabels] || !(yMax_ > yMin_) || !(totalLength_ > 0)) return;
    // As on the screen: a value at every grid line (none without the grid)
    // and at the x axis.
    const CFPoint t = dc->GetFileTextSize();
    std::vector<float> values;
    if (options_[kOptGrid]) {
        float step = drawnGridStep_;
        if (!(step > 0)) ChooseTickCount(yMax_ - yMin_, std::max(yIntervals_, 1), yUnit_, &step);
        // The file's texts are as high as its scale makes them: every
        // second value (every fourth, ...) when the screen's would stand on
        // one another, each 1.4 text heights (a line's pitch) above the next.
        if (step > 0 && t.y > 0)
            while (step < 1.4f * t.y) step *= 2.0f;
        if (step > 0) values = HorizontalGridValues(yMin_, yMax_, step);
    }
    const float axis = AxisValue(yMin_, yMax_);
    if (std::none_of(values.begin(), values.end(), [&](float v) { return std::fabs(v - axis) < 1e-6f * (yMax_ - yMin_); }))
        values.push_back(axis);
    // Chart units: x along the frame, y the value, growing upward. The
    // labels stand clear of the support circles at the y axis (1.8 texts
    // wide).
    const float tick = totalLength_ / 100.0f, gap = std::max(2.0f * tick, 1.5f * t.x);
    const float right = xOrigin_ + totalLength_;
    dc->SelectPen(MakePrintPen(dc, *CGDIProvider::GetPen(kChartSupportPen), false));
    for (float v : values) {
        DrawLine(dc, xOrigin_ - tick, v, xOrigin_, v, keepEndInRow_, xScale, yScale, false, 0, false, 0, false);
        if (hasSecondaryAxis_) DrawLine(dc, right, v, right + tick, v, keepEndInRow_, xScale, yScale, false, 0, false, 0, false);
    }
    // A text stands on its base line at the rectangle's middle (or its
    // bottom): half a text lower, its capitals are centred on the value.
    const std::string oldLayer = dc->SetLayer(ChartLayerName(kDxfLayerText));
    auto write = [&](const std::string& text, float x, float at, bool leftOfX) {
        const float base = at - 0.5f * t.y;
        CFRect r(x, base, x, base);
        dc->DrawText(text, &r, (leftOfX ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE);
    };
    float highest = yMin_, lowest = yMax_;
    for (float v : values) {
        write(FormatChartAxisValue(YLabelValue(v), yUnit_, 4), xOrigin_ - gap, v, true);
        // The secondary axis' values at the same heights, right of the plot.
        if (hasSecondaryAxis_)
            write(FormatChartAxisValue(v * (secondaryYMax_ - secondaryYMin_) / (yMax_ - yMin_), secondaryUnit_, 4),
                  right + gap, v, false);
        highest = std::max(highest, v);
        lowest = std::min(lowest, v);
    }
    // The units two lines above the value drawn topmost, each over its
    // axis, as on the page: the highest value, or the lowest where the
    // chart's values go down the page (the file turns its y round).
    const float lines = std::max((yMax_ - yMin_) / 8.0f, 2.0f * t.y);
    const float y = options_[kOptYAxisUp] ? highest + lines : lowest - lines;
    if (HasAxisTitle(yUnit_) && !LoadStr(yUnit_).empty()) write(LoadStr(yUnit_), xOrigin_ - gap, y, true);
    if (hasSecondaryAxis_ && HasAxisTitle(secondaryUnit_) && !LoadStr(secondaryUnit_).empty())
        write(LoadStr(secondaryUnit_), right + gap, y, false);
    dc->SetLayer(oldLayer);
}

void CChart2D::DrawFileDots(CClipDC* dc) {
    if (dots_.empty() || !(yMax_ > yMin_)) return;
    const std::string oldLayer = dc->SetLayer(ChartLayerName(kDxfLayerText));
    const CFPoint t = dc->GetFileTextSize();
    // The markers, a third of a text's height across their middle (half as
    // large again where the screen highlights them), with their labels.
    const DrawPen oldPen = dc->SelectPen(ChartBlackPen());
    for (const auto& dot : dots_) {
        if (!dot->IsShown() || !dot->IsMarkerShown()) continue;
        const float k = dot->IsHighlighted() ? 0.25f : 1.0f / 6.0f;
        dot->DrawFileMarker(dc, k * t.x, k * t.y);
    }
    dc->SelectPen(oldPen);
    if (!showDotLabels_) {
        dc->SetLayer(oldLayer);
        return;
    }
    // A label stands off its marker away from the axis, by a sixteenth of
    // the value range (a line at least).
    const float off = std::max((yMax_ - yMin_) / 16.0f, t.y);
    // Each shown marker has its label in the file, as on the page: one
    // that would cover a label already written goes a line further out
    // (the peaks of a support's two faces, a few millimetres apart), as
    // often as it takes. Only the same text at the same place is written
    // once (the pieces of one curved stretch all mark their span's
    // middle). A label's box runs from a third of a text below its base
    // line to its capitals, a text's height a character wide.
    struct Written {
        CFRect box;
        std::string text;
        CFPoint at;
    };
    std::vector<Written> written;
    for (const auto& dot : dots_) {
        // A hidden marker has no label in the file either.
        if (!dot->IsShown()) continue;
        const std::string text = dot->LabelText(dot->IsLabelOnXAxis() ? xUnit_ : yUnit_);
        if (text.empty()) continue;
        const CFPoint at(dot->GetX(), dot->GetY());
        const bool same = std::any_of(written.begin(), written.end(), [&](const Written& w) {
            return w.text == text && std::fabs(w.at.x - at.x) < t.x && std::fabs(w.at.y - at.y) < t.y;
        });
        if (same) continue;
        const float outward = dot->GetY() >= 0 ? 1.0f : -1.0f;
        float y = dot->GetY() + outward * off;
        const float halfW = 0.5f * t.x * static_cast<float>(RecordingMeasure::CharacterCount(text)),
                    halfH = 2.0f / 3.0f * t.y;
        auto boxAt = [&](float cy) { return CFRect(at.x - halfW, cy - halfH, at.x + halfW, cy + halfH); };
        auto covers = [&](const CFRect& box) {
            return std::any_of(written.begin(), written.end(), [&box](const Written& o) {
                return box.minX < o.box.maxX && o.box.minX < box.maxX && box.minY < o.box.maxY && o.box.minY < box.maxY;
            });
        };
        for (size_t moves = 0; covers(boxAt(y)) && moves <= written.size(); ++moves) y += outward * 2.0f * halfH;
        written.push_back({boxAt(y), text, at});
        CFRect r(at.x, y, at.x, y);
        dc->DrawText(text, &r, kChartCentredLine);
    }
    dc->SetLayer(oldLayer);
}

void CChart2D::DrawXAxis(CClipDC* dc, float xScale, float yScale) {
    dc->SelectPen(MakePrintPen(dc, *CGDIProvider::GetPen(kChartSupportPen), false));
    const float y0 = AxisValue(yMin_, yMax_);
    DrawLine(dc, xOrigin_, y0, xOrigin_ + totalLength_, y0, keepEndInRow_, xScale, yScale, false, 0, true, y0, false);
}

void CChart2D::DrawXValueLabel(CClipDC* dc, float x, float y, float value) {
    if (!options_[kOptXValueLabels]) return;
    if (!dc->IsDeviceDC()) {
        // A drawing file: centred an eighth of the value range off the
        // line's end, away from the plot, on the text layer.
        if (!fileAxisLabels_ || !(yMax_ > yMin_)) return;
        const std::string text = xUnit_ < 1 || xUnit_ == 734 ? CMyUtil::FormatNumber(value, 3, true, false)
                                                             : FormatChartAxisValue(value, xUnit_, 3);
        // Below the support circles (1.8 texts high) when there are some.
        const float off = std::max((yMax_ - yMin_) / 8.0f, 2.8f * dc->GetFileTextSize().y);
        const float at = y <= (yMin_ + yMax_) / 2.0f ? y - off : y + off;
        const std::string oldLayer = dc->SetLayer(ChartLayerName(kDxfLayerText));
        CFRect r(x, at, x, at);
        dc->DrawText(text, &r, kChartCentredLine);
        dc->SetLayer(oldLayer);
        if (!fileXTitle_ || x > fileXTitleAnchor_.x) fileXTitleAnchor_ = CFPoint(x, at);
        fileXTitle_ = true;
        return;
    }
    const int ch = GetCharHeight(dc, false);
    const bool above = options_[kOptXTitleOnTop] != 0;
    float top;
    if (above) top = y - ch - (options_[kOptSupportLabelsTop] ? supportLabelHeight_ : 0) - EdgeOffset(true);
    else top = y + (options_[kOptSupportLabelsBottom] ? supportLabelHeight_ : 0) + EdgeOffset(false);
    const std::string text = xUnit_ < 1 || xUnit_ == 734 ? CMyUtil::FormatNumber(value, 3, true, false)
                                                         : FormatChartAxisValue(value, xUnit_, 3);
    const float w = static_cast<float>(dc->GetTextExtent(text).cx);
    CFRect r(x - w / 2 - 1, top, x + w / 2 + 1, top + static_cast<float>(ch));
    dc->DrawText(text, &r, kChartCentredLine);
    if (xUnit_ > 0) xTitleAnchor_ = CFPoint(r.maxX, top);
}

void CChart2D::DrawYValueLabel(CClipDC* dc, float, float y, float value, bool secondaryToo) {
    if (!options_[kOptYValueLabels] || !dc->IsDeviceDC()) return;
    const int ch = GetCharHeight(dc, false);
    const DevicePoint o = PlotOrigin();
    // Five screen units from the axis, as many on the page: at a
    // printer's resolution five of its units left the labels on the
    // markers at the axis.
    const int gap = AxisLabelGap();
    float right = static_cast<float>(o.x - gap - yLabelClearance_);
    if (GetView() && !Printing() && GetView()->GetScrollX() > o.x - GetMarginPixels(0))
        right = static_cast<float>(GetView()->GetScrollX() + GetMarginPixels(0) - gap - yLabelClearance_);
    const std::string text = FormatChartAxisValue(YLabelValue(value), yUnit_, 4);
    const float w = static_cast<float>(dc->GetTextExtent(text).cx);
    CFRect r(right - w - 1, y - ch / 2.0f, right, y + ch / 2.0f);
    dc->DrawText(text, &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    if (HasAxisTitle(yUnit_)) {
        // The title stands one line above the topmost label, ending where
        // the labels end.
        const float titleTop = r.minY - static_cast<float>(ch);
        if (yTitleAnchor_.y < 0 || titleTop < yTitleAnchor_.y) yTitleAnchor_.y = titleTop;
        yTitleAnchor_.x = right;
    }
    if (secondaryToo && hasSecondaryAxis_ && yMax_ != yMin_) {
        const float sv = value * (secondaryYMax_ - secondaryYMin_) / (yMax_ - yMin_);
        const std::string st = FormatChartAxisValue(sv, secondaryUnit_, 4);
        const float sw = static_cast<float>(dc->GetTextExtent(st).cx);
        const float left = static_cast<float>(o.x + RowWidth() + gap);
        CFRect sr(left, y - ch / 2.0f, left + sw + 1, y + ch / 2.0f);
        dc->DrawText(st, &sr, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}

void CChart2D::DrawXCaption(CClipDC* dc) {
    if (xCaption_.empty()) return;
    const int ch = GetCharHeight(dc, false);
    const DevicePoint o = PlotOrigin();
    float top = static_cast<float>(o.y + PlotHeight());
    if (options_[kOptSupportLabelsBottom]) top += static_cast<float>(supportLabelHeight_);
    if (options_[kOptXValueLabels]) top += static_cast<float>(CMyUtil::Round(ch * 1.5f));
    top += static_cast<float>(EdgeOffset(false));
    CFRect r(static_cast<float>(o.x), top, static_cast<float>(o.x + RowWidth()), top + static_cast<float>(ch));
    dc->DrawText(xCaption_, &r, DT_CENTER | DT_SINGLELINE);
}

void CChart2D::DrawYCaption(CClipDC* dc) {
    if (yCaption_.empty()) return;
    DevicePoint p;
    GetPosition(p, dc, false);
    const LogFont old = dc->GetFont();
    LogFont turned = old;
    turned.escapement = 900;
    turned.orientation = 900;
    dc->SelectFont(turned);
    const int th = dc->GetTextExtent(yCaption_).cx;
    dc->TextOut(static_cast<float>(p.x), static_cast<float>(p.y + GetOuterHeight() / 2 + th / 2), yCaption_);
    dc->SelectFont(old);
}

void CChart2D::DrawPolygons(CClipDC* dc, float xScale, float yScale, bool background) {
    if (dc->IsPrinting() && !printPolygons_) return;
    const bool device = dc->IsDeviceDC();
    for (const ChartPolygon& poly : polygons_) {
        if (poly.background != background || poly.points.empty()) continue;
        if (!device && poly.tag == kOutlineCurve) continue;
        const DrawBrush oldBrush = poly.brush ? dc->SelectBrush(*poly.brush) : dc->SelectHollowBrush();
        const DrawPen oldPen = dc->SelectPen(poly.pen ? *poly.pen : ChartBlackPen());
        if (!device) {
            dc->Polygon(poly.points);
        } else if (poly.wrap) {
            std::vector<Piece> all, pieces;
            for (size_t i = 0; i < poly.points.size(); ++i) {
                const CFPoint& a = poly.points[i];
                const CFPoint& b = poly.points[(i + 1) % poly.points.size()];
                const DevicePoint da = ChartToDevice(a.x, a.y, xScale, yScale);
                const DevicePoint db = ChartToDevice(b.x, b.y, xScale, yScale);
                WrapSegment(dc, da.x, da.y, db.x, db.y, keepEndInRow_, &pieces);
                all.insert(all.end(), pieces.begin(), pieces.end());
            }
            for (const std::vector<CFPoint>& outline : ChainPieces(all)) dc->Polygon(outline);
        } else {
            std::vector<CFPoint> pts;
            const DevicePoint first = ChartToDevice(poly.points[0].x, poly.points[0].y, xScale, yScale);
            DevicePoint w;
            WrapPoint(&w, dc, first.x, first.y, keepEndInRow_);
            for (const CFPoint& p : poly.points) {
                const DevicePoint d = ChartToDevice(p.x, p.y, xScale, yScale);
                pts.emplace_back(static_cast<float>(d.x + w.x - first.x), static_cast<float>(d.y + w.y - first.y));
            }
            dc->Polygon(pts);
        }
        dc->SelectPen(oldPen);
        dc->SelectBrush(oldBrush);
    }
}

void CChart2D::DrawCircles(CClipDC* dc, float xScale, float yScale, bool background) {
    const bool device = dc->IsDeviceDC();
    for (const ChartCircle& c : circles_) {
        if (c.background != background) continue;
        if (!device && c.tag == kOutlineCurve) continue;
        float cx = c.centre.x, cy = c.centre.y, rx = c.radius, ry = c.radius, grow = 0;
        if (device) {
            const DevicePoint d = ChartToDevice(cx, cy, xScale, yScale);
            DevicePoint w;
            WrapPoint(&w, dc, d.x, d.y, keepEndInRow_);
            cx = static_cast<float>(w.x);
            cy = static_cast<float>(w.y);
            ry = std::trunc(c.radius * yScale);
            rx = c.equalRadii ? ry : std::trunc(c.radius * xScale);
            grow = 1;
        }
        const DrawBrush oldBrush = c.brush ? dc->SelectBrush(*c.brush) : dc->SelectHollowBrush();
        const DrawPen oldPen = dc->SelectPen(c.pen ? *c.pen : ChartBlackPen());
        if (device && c.radius > 0 && rx == 0 && ry == 0) dc->Line(cx, cy, cx + 1, cy);
        else dc->Ellipse(cx - rx, cy - ry, cx + rx + grow, cy + ry + grow);
        dc->SelectPen(oldPen);
        dc->SelectBrush(oldBrush);
    }
}

void CChart2D::DrawPies(CClipDC* dc, float xScale, float yScale, bool background) {
    const bool device = dc->IsDeviceDC();
    for (const ChartArc& pie : pies_) {
        if (pie.background != background) continue;
        CFPoint p[4];
        int sx = 0, sy = 0;
        for (int i = 0; i < 4; ++i) {
            if (!device) {
                p[i] = pie.p[i];
                continue;
            }
            const DevicePoint d = ChartToDevice(pie.p[i].x, pie.p[i].y, xScale, yScale);
            if (i == 0) {
                DevicePoint w;
                WrapPoint(&w, dc, d.x, d.y, keepEndInRow_);
                sx = w.x - d.x;
                sy = w.y - d.y;
            }
            p[i] = CFPoint(static_cast<float>(d.x + sx), static_cast<float>(d.y + sy));
        }
        const DrawBrush oldBrush =
            dc->SelectBrush(pie.brush ? *pie.brush : *CGDIProvider::GetBlackBrush());
        const DrawPen oldPen = dc->SelectPen(pie.pen ? *pie.pen : ChartBlackPen());
        dc->Pie(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
        dc->SelectPen(oldPen);
        dc->SelectBrush(oldBrush);
    }
}

void CChart2D::DrawArcs(CClipDC* dc, float xScale, float yScale) {
    const bool device = dc->IsDeviceDC();
    for (const ChartArc& arc : arcs_) {
        CFPoint p[4];
        for (int i = 0; i < 4; ++i) {
            if (!device) {
                p[i] = arc.p[i];
                continue;
            }
            const DevicePoint d = ChartToDevice(arc.p[i].x, arc.p[i].y, xScale, yScale);
            p[i] = CFPoint(static_cast<float>(d.x), static_cast<float>(d.y));
        }
        const DrawPen oldPen = dc->SelectPen(arc.pen ? *arc.pen : ChartBlackPen());
        dc->Arc(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
        dc->SelectPen(oldPen);
    }
}

void CChart2D::DrawCurves(CClipDC* dc, float xScale, float yScale) {
    const bool device = dc->IsDeviceDC();
    const std::vector<ChartSegment>& list = !device && !exportLines_.empty() ? exportLines_ : segments_;
    const bool printing = dc->IsPrinting();
    for (const ChartSegment& s : list) {
        if (!IsCurveShown(s)) continue;
        if (!device && s.curveId == kOutlineCurve) continue;
        const DrawPen* pen = GetCurvePen(s.curveId, nullptr, nullptr);
        // The dashed screen pens stay off the printed page; a drawing file
        // is no printer and keeps them (the plan's strip edges).
        if (printing && device && IsDashedChartPen(pen)) continue;
        dc->SelectPen(MakePrintPen(dc, pen ? *pen : ChartBlackPen(), true));
        DrawLine(dc, s.x1, s.y1, s.x2, s.y2, keepEndInRow_, xScale, yScale, false, 0, false, 0,
                 s.curveId > kGuideCurve);
        if (options_[kOptSegmentValues] && device) {
            const DevicePoint d = ChartToDevice(s.x1, s.y1, xScale, yScale);
            DevicePoint w;
            WrapPoint(&w, dc, d.x, d.y, keepEndInRow_);
            const std::string t = CMyUtil::FormatNumber(s.y1, 3, true, false);
            const DeviceSize e = dc->GetTextExtent(t);
            CFRect r(static_cast<float>(w.x), static_cast<float>(w.y - e.cy), static_cast<float>(w.x + e.cx + 1),
                     static_cast<float>(w.y));
            dc->DrawText(t, &r, kChartCentredLine);
        }
    }
}

// How far at least a legend box's colour stands from white in one of its
// channels.
constexpr int kLegendBoxContrast = 96;

void CChart2D::DrawFileLegend(CClipDC* dc) {
    if (!(yMax_ > yMin_) || !(totalLength_ > 0)) return;
    const CFPoint t = dc->GetFileTextSize();
    if (!(t.x > 0) || !(t.y > 0)) return;
    // Below the plot as the file has it (y grows upward there; a chart
    // whose values go down the page is written turned round), clear of
    // the support circles and the x axis' values under it: the entries in
    // rows as wide as the plot, each its curve's box with its legend in
    // it, as on the page.
    const bool up = options_[kOptYAxisUp] != 0;
    const float down = up ? -1.0f : 1.0f;
    const float clear = std::max((yMax_ - yMin_) / 8.0f, 2.8f * t.y) + 2.0f * t.y;
    float rowMiddle = (up ? yMin_ : yMax_) + down * clear;
    const float boxHalf = 0.75f * t.y, pitch = 2.0f * t.y;
    const std::string oldLayer = dc->SetLayer(ChartLayerName(kDxfLayerText));
    float x = xOrigin_;
    bool any = false;
    for (const auto& [id, c] : curves_) {
        if (c.legend.empty()) continue;
        const float w = t.x * (static_cast<float>(RecordingMeasure::CharacterCount(c.legend)) + 1.0f);
        if (any && x + w > xOrigin_ + totalLength_) {
            x = xOrigin_;
            rowMiddle += down * pitch;
        }
        any = true;
        const CFPoint box[5] = {{x, rowMiddle - boxHalf}, {x + w, rowMiddle - boxHalf}, {x + w, rowMiddle + boxHalf},
                                {x, rowMiddle + boxHalf}, {x, rowMiddle - boxHalf}};
        DrawPen pen = c.pen ? *c.pen : ChartBlackPen();
        pen.style = DrawPen::kSolid;
        const DrawPen oldPen = dc->SelectPen(MakePrintPen(dc, pen, false));
        dc->SetLayer(ChartLayerName(kDxfLayerOutline));
        dc->Polyline(box, 5);
        dc->SetLayer(ChartLayerName(kDxfLayerText));
        dc->SelectPen(oldPen);
        CFRect r(x + w / 2.0f, rowMiddle, x + w / 2.0f, rowMiddle);
        dc->DrawText(c.legend, &r, kChartCentredLine);
        x += w + t.x;
    }
    dc->SetLayer(oldLayer);
}

void CChart2D::DrawLegend(CClipDC* dc) {
    if (!options_[kOptLegend] || legendPosition_ != 3) return;
    if (!dc->IsDeviceDC()) {
        DrawFileLegend(dc);
        return;
    }
    DevicePoint origin;
    GetPosition(origin, dc, false);
    origin.x += GetMarginPixels(0);
    origin.y += GetMarginPixels(1);
    DeviceSize plot;
    GetSize(plot, dc);
    const int ch = GetCharHeight(dc, false);
    const CFPoint& footerEnd = GetFooterEnd();
    const float top = footerEnd.y;
    const float left = std::max(static_cast<float>(origin.x), footerEnd.x);
    const float right = left + static_cast<float>(plot.cx + GetMarginPixels(2));
    struct Entry {
        int id;
        const ChartCurve* curve;
        float w, hc;
    };
    std::vector<Entry> entries;
    std::vector<float> widths, gaps;
    for (const auto& [id, c] : curves_) {
        if (c.legend.empty()) continue;
        const DeviceSize e = dc->GetTextExtent(c.legend);
        entries.push_back({id, &c, static_cast<float>(e.cx + 2), static_cast<float>(e.cy)});
        widths.push_back(static_cast<float>(e.cx + 2));
        gaps.push_back(static_cast<float>(e.cy) / 2);
    }
    if (entries.empty()) return;
    dc->SetBackgroundTransparent(true);
    // The entries flow into the rows the margin holds; only where they
    // still do not fit is a row's text squeezed.
    const std::vector<std::vector<size_t>> rows = LegendRows(widths, gaps, right - left, std::max(1, legendRows_));
    for (size_t row = 0; row < rows.size(); ++row) {
        float sumW = 0, sumH = 0;
        for (size_t i : rows[row]) {
            sumW += widths[i];
            sumH += gaps[i];
        }
        const float f = LegendCompression(right - left, sumW, sumH);
        // The last row stands where a one-row legend stands, the others
        // above it in the margin held for them.
        const float rowTop = top - static_cast<float>((rows.size() - 1 - row) * static_cast<size_t>(ch));
        float x = left;
        for (size_t i : rows[row]) {
            const Entry& e = entries[i];
            auto it = legendEntries_.find(e.id);
            const bool selected = it != legendEntries_.end() && it->second.selected;
            // The entry's box is its curve's colour, drawn solid: a dotted
            // or pale curve (the limits, the average force) would leave it
            // no box to see on white, so a colour too near white is drawn
            // mid grey.
            DrawPen boxPen = e.curve->pen ? *e.curve->pen : ChartBlackPen();
            boxPen.style = DrawPen::kSolid;
            const COLORREF c = boxPen.colour;
            const int nearWhite = std::max({255 - static_cast<int>(c & 0xFF), 255 - static_cast<int>((c >> 8) & 0xFF),
                                            255 - static_cast<int>((c >> 16) & 0xFF)});
            if (nearWhite < kLegendBoxContrast) boxPen.colour = MakeRgb(128, 128, 128);
            const DrawPen oldPen = dc->SelectPen(MakePrintPen(dc, boxPen, false));
            const DrawBrush oldBrush = selected && !Printing() ? dc->SelectBrush(*CGDIProvider::GetLightGrayBrush())
                                                               : dc->SelectHollowBrush();
            CFRect box(x, rowTop, x + f * e.w, rowTop + static_cast<float>(ch));
            dc->Rectangle(box);
            dc->DrawText(e.curve->legend, &box, DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS);
            dc->SelectBrush(oldBrush);
            dc->SelectPen(oldPen);
            if (interactiveLegend_) {
                ChartLegendEntry& entry = legendEntries_[e.id];
                entry.minX = box.minX;
                entry.maxX = box.maxX;
                entry.minY = box.minY;
                entry.maxY = box.maxY;
            }
            x += f * e.w + e.hc / 2;
        }
    }
}

// ---------------------------------------------------------------- read-out cursor

void CChart2D::SetCurrentReadoutPoint(const ChartReadoutPoint& point) {
    cursor_ = point;
    cursorSet_ = true;
    for (size_t i = 0; i < readoutPoints_.size(); ++i)
        if (readoutPoints_[i].x == point.x) {
            cursorIndex_ = static_cast<int>(i);
            break;
        }
    ShowCursorStatus();
}

int CChart2D::SpanHolding(float x, bool fromLast) const {
    const int n = static_cast<int>(spans_.size());
    for (int k = 0; k < n; ++k) {
        const int i = fromLast ? n - 1 - k : k;
        const float start = SpanStartX(i, true), end = SpanEndX(i, true);
        if ((start <= x && x < end) || (i == n - 1 && x == end)) return i;
    }
    return -1;
}

void CChart2D::ShowNextPoint() {
    if (readoutPoints_.empty()) return;
    int i = cursorIndex_ + 1;
    if (cursorIndex_ < 0 || i >= static_cast<int>(readoutPoints_.size())) i = 0;
    cursorIndex_ = i;
    cursor_ = readoutPoints_[static_cast<size_t>(i)];
    cursorSet_ = true;
    readoutEnabled_ = true;
    ShowCursorStatus();
    if (GetView() && GetView()->IsItemByItem()) {
        const int shown = SpanHolding(cursor_.x, false);
        if (shown >= 0) ShowItems(shown, shown, 0);
    } else if (GetView() && GetView()->IsZoomMode(true)) {
        ScrollToCursor(false);
    }
    int span = -1;
    if (SpanAt(cursor_.x, yMin_, &span) && (span > currentItem_ || span == 0)) currentItem_ = span;
    if (GetView()) GetView()->Window().InvalidateAll();
}

void CChart2D::ScrollToCursor(bool movedLeft) {
    PrintViewState* view = GetView();
    if (!view) return;
    const DevicePoint d = ChartToDevice(cursor_.x, 0, GetXScale(nullptr, false), GetYScale(nullptr, false));
    const int left = view->GetScrollX(), width = view->GetClientWidth();
    if (d.x >= left && d.x < left + width) return;
    const int x = d.x - static_cast<int>(width * (movedLeft ? 0.8f : 0.2f));
    view->ScrollToPosition(std::max(0, x), view->GetScrollY());
}

void CChart2D::ShowPreviousPoint() {
    if (readoutPoints_.empty()) return;
    int i = cursorIndex_ - 1;
    if (cursorIndex_ < 0 || i < 0) i = static_cast<int>(readoutPoints_.size()) - 1;
    cursorIndex_ = i;
    cursor_ = readoutPoints_[static_cast<size_t>(i)];
    cursorSet_ = true;
    readoutEnabled_ = true;
    ShowCursorStatus();
    const int span = SpanHolding(cursor_.x, true);
    if (span >= 0 && GetView() && GetView()->IsItemByItem()) ShowItems(span, span, 0);
    else if (GetView() && GetView()->IsZoomMode(true)) ScrollToCursor(true);
    if (span >= 0 && (span < currentItem_ || span == static_cast<int>(spans_.size()) - 1)) currentItem_ = span;
    if (GetView()) GetView()->Window().InvalidateAll();
}

// ---------------------------------------------------------------- item by item

float CChart2D::SumSpanLengths(int& first, int& last) const {
    const int n = static_cast<int>(spans_.size());
    const int requestedFirst = first, requestedLast = last;
    first = std::max(first - 1, 0);
    if (last < n - 1) last = last + 1;
    float length = 0;
    for (int i = first; i <= last && i < n; ++i) {
        const float l = spans_[static_cast<size_t>(i)];
        const bool added = (i == first && first < requestedFirst) || (i == last && last > requestedLast);
        length += added ? l / 2 : l;
    }
    return length;
}

int CChart2D::ZoomedWidth(int& first, int& last, int clientWidth, CClipDC* dc, bool insetsAtEndsOnly, float* scale) {
    const int n = static_cast<int>(spans_.size());
    const int left = GetInset(0, dc), right = GetInset(2, dc);
    int w = 0;
    float s = 0;
    for (;;) {
        int f = first, l = last;
        const float length = SumSpanLengths(f, l);
        int width = clientWidth;
        if (insetsAtEndsOnly ? f == 0 : f <= 1) width -= left;
        if (l == n - 1) width -= right;
        s = length > 0 ? static_cast<float>(width) / length : 0.0f;
        w = static_cast<int>(std::lround(totalLength_ * s)) + left + right;
        if (w < 0x8000) {
            first = f;
            last = l;
            break;
        }
        if (last < n - 1) ++last;
        else if (first > 0) --first;
        else {
            first = f;
            last = l;
            break;
        }
    }
    if (scale) *scale = s;
    return w;
}

void CChart2D::ShowItems(int first, int last, int mode) {
    PrintViewState* view = GetView();
    if (!view || view->GetZoomX() != 1.0f || view->GetZoomY() != 1.0f || spans_.empty()) return;
    const int n = static_cast<int>(spans_.size());
    if (first < 0) {
        first = 0;
        last = n - 1;
    } else if (last < 0) {
        last = first;
    }
    const int w = ZoomedWidth(first, last, view->GetClientWidth(), nullptr, false, nullptr);
    SetTotalWidth(w, nullptr);
    if (w != view->GetDocWidth()) view->SetScrollSizes(w, view->GetDocHeight());
    if (first == 0) {
        view->ScrollToPosition(0, view->GetScrollY());
        if (mode == 1) MoveCursorToSpanStart(0, &cursor_);
        else if (mode == 2) MoveCursorToSpanEnd(0, &cursor_);
    }
    view->Window().InvalidateAll();
}

void CChart2D::ShowNextItem() {
    const int n = static_cast<int>(spans_.size());
    if (n == 0) return;
    currentItem_ = currentItem_ + 1 >= n ? 0 : currentItem_ + 1;
    ShowItems(currentItem_, -1, 0);
}

void CChart2D::ShowPreviousItem() {
    const int n = static_cast<int>(spans_.size());
    if (n == 0) return;
    currentItem_ = currentItem_ - 1 < 0 ? n - 1 : currentItem_ - 1;
    ShowItems(currentItem_, -1, 0);
}

bool CChart2D::MoveCursorToSpanStart(int span, ChartReadoutPoint* out) {
    const float start = SpanStartX(span, true);
    for (size_t i = 0; i < readoutPoints_.size(); ++i)
        if (readoutPoints_[i].x >= start) {
            cursorIndex_ = static_cast<int>(i);
            if (out) *out = readoutPoints_[i];
            if (out == &cursor_) {
                cursorSet_ = true;
                ShowCursorStatus();
            }
            return true;
        }
    return false;
}

bool CChart2D::MoveCursorToSpanEnd(int span, ChartReadoutPoint* out) {
    const float end = SpanEndX(span, true);
    for (size_t k = readoutPoints_.size(); k-- > 0;)
        if (readoutPoints_[k].x <= end) {
            cursorIndex_ = static_cast<int>(k);
            if (out) *out = readoutPoints_[k];
            if (out == &cursor_) {
                cursorSet_ = true;
                ShowCursorStatus();
            }
            return true;
        }
    return false;
}

bool CChart2D::FindNearestReadoutPoint(float x, float, ChartReadoutPoint* out) const {
    if (readoutPoints_.size() < 2) return false;
    size_t best = 0;
    for (size_t i = 1; i < readoutPoints_.size(); ++i)
        if (std::fabs(x - readoutPoints_[i].x) < std::fabs(x - readoutPoints_[best].x)) best = i;
    if (out) *out = readoutPoints_[best];
    return true;
}

std::string CChart2D::CursorStatusText() const {
    int span = -1;
    float fromStart = 0, toEnd = 0;
    LocateX(cursor_.x, &span, &fromStart, &toEnd);
    if (span < 0) return std::string();
    auto distance = [this](float v) {
        std::string text;
        if (xUnit_ >= 1 && UnitConverter::FormatValue(v, xUnit_, text, true)) return text;
        return CMyUtil::FormatNumber(v, 3, true, false);
    };
    return FillPlaceholders(LoadStr(33864),
                            {GetSupportLabel(span), distance(fromStart), GetSupportLabel(span + 1), distance(toEnd)});
}

void CChart2D::ShowCursorStatus() {
    PrintViewState* view = GetView();
    if (!readoutEnabled_ || !view || view->IsPrinting() || view->GetViewType() == 41) return;
    const std::string text = CursorStatusText();
    if (!text.empty()) view->Window().SetStatusText(text);
}

void CChart2D::DrawCursor(CClipDC* dc) {
    if (!readoutEnabled_ || !cursorSet_ || dc->IsPrinting() || !dc->IsDeviceDC()) return;
    if (GetView() && GetView()->GetViewType() == 41) return;
    if (cursor_.x < xOrigin_ || cursor_.x > std::trunc(xOrigin_ + totalLength_)) return;
    const DrawPen old = dc->SelectPen(*CGDIProvider::GetRedPen());
    DrawLine(dc, cursor_.x, yMin_, cursor_.x, yMax_, keepEndInRow_, GetXScale(dc, false), GetYScale(dc, false), false, 0,
             false, 0, false);
    dc->SelectPen(old);
}

bool CChart2D::OnLegendClick(int px, int py, ChartLegendEntry* out) {
    if (!interactiveLegend_) return false;
    if (!children_.empty()) {
        for (CGlyph* c : children_)
            if (auto* chart = dynamic_cast<CChart2D*>(c))
                if (chart->OnLegendClick(px, py, out)) return true;
        return false;
    }
    int hit = -1;
    for (auto& [id, entry] : legendEntries_) {
        if (px >= entry.minX && px <= entry.maxX && py >= entry.minY && py <= entry.maxY) {
            entry.selected = entry.selected ? 0 : 1;
            if (out) *out = entry;
            hit = id;
            break;
        }
    }
    if (hit < 0) return false;
    const bool ctrl = GetView() && GetView()->Window().IsCtrlDown();
    if (!ctrl)
        for (auto& [id, entry] : legendEntries_)
            if (id != hit) entry.selected = 0;
    if (GetView()) GetView()->Window().InvalidateAll();
    return true;
}

bool CChart2D::IsAnyLegendEntrySelected() const {
    for (const auto& [id, entry] : legendEntries_)
        if (entry.selected) return true;
    return false;
}

std::string CChart2D::GetLegendTextAt(int px, int py) const {
    if (!children_.empty()) {
        for (CGlyph* c : children_)
            if (auto* chart = dynamic_cast<CChart2D*>(c)) {
                const std::string t = chart->GetLegendTextAt(px, py);
                if (!t.empty()) return t;
            }
        return std::string();
    }
    for (const auto& [id, entry] : legendEntries_)
        if (px >= entry.minX && px <= entry.maxX && py >= entry.minY && py <= entry.maxY) {
            const std::string* legend = GetCurveLegend(id);
            return legend ? *legend : std::string();
        }
    return std::string();
}

bool CChart2D::HitSupport(int px, int py, int* span) {
    const CFPoint p = DeviceToChart(px, py);
    if (p.x < xOrigin_ || p.x > xOrigin_ + totalLength_ || p.y < yMin_ || p.y > yMax_ || !(xScale_ > 0)) return false;
    for (int i = 0; i < static_cast<int>(spans_.size()); ++i)
        if (std::fabs(SpanStartX(i, true) - p.x) <= 3 / xScale_) {
            if (span) *span = i;
            OnSupportClicked(i);
            return true;
        }
    return false;
}

bool CChart2D::HitSegment(int px, int py, CFPoint* a, CFPoint* b) {
    const CFPoint p = DeviceToChart(px, py);
    if (p.x < xOrigin_ || p.x > xOrigin_ + totalLength_ || p.y < yMin_ || p.y > yMax_) return false;
    for (const ChartSegment& s : segments_) {
        if ((s.x1 <= p.x && p.x < s.x2) || (s.x2 <= p.x && p.x < s.x1)) {
            const bool firstLeft = s.x1 <= s.x2;
            const CFPoint l = firstLeft ? CFPoint(s.x1, s.y1) : CFPoint(s.x2, s.y2);
            const CFPoint r = firstLeft ? CFPoint(s.x2, s.y2) : CFPoint(s.x1, s.y1);
            if (a) *a = l;
            if (b) *b = r;
            OnSegmentClicked(l.x, l.y, r.x, r.y);
            return true;
        }
    }
    return false;
}
