// Where a chart's curves cross horizontal and vertical lines and lines
// through the origin, and the guide lines and markers built on those
// crossings (the capacity at an axial force, the intersections of a
// defined point on an interaction diagram).
#include <algorithm>
#include <cstdio>
#include <string>

#include "graphics/Chart2D.h"
#include "graphics/ChartPens.h"
#include "graphics/GdiProvider.h"
#include "xsection/geometry/GeomFunctions.h"

namespace {

constexpr COLORREF kGuideTextColour = 0x0000FF;  // red

// "x, y" of a point, as whole numbers of the chart's units.
std::string PointLabel(float x, float y) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f, %.0f", static_cast<double>(x), static_cast<double>(y));
    return buf;
}

bool InRange(float v, float a, float b) { return v >= std::min(a, b) && v <= std::max(a, b); }

}  // namespace

const DrawPen* CChart2D::GuideCurvePen() { return chartpens::Get(0); }

int CChart2D::FindCrossingsAtY(float y, const DrawPen* pen, std::vector<ChartCrossing>* out) const {
    out->clear();
    for (const ChartSegment& s : segments_) {
        if (s.curveId >= kSecondaryOffset || !IsCurveShown(s)) continue;
        if (GetCurvePen(s.curveId, nullptr, nullptr) != pen || !InRange(y, s.y1, s.y2)) continue;
        out->push_back({s.group, GeomLineXAtY(s.x1, s.y1, s.x2, s.y2, y), 0.0f});
    }
    return static_cast<int>(out->size());
}

int CChart2D::FindCrossingsAtX(float x, const DrawPen* pen, std::vector<ChartCrossing>* out) const {
    out->clear();
    for (const ChartSegment& s : segments_) {
        if (s.curveId >= kSecondaryOffset || !IsCurveShown(s)) continue;
        if (GetCurvePen(s.curveId, nullptr, nullptr) != pen || !InRange(x, s.x1, s.x2)) continue;
        out->push_back({s.group, GeomLineYAtX(s.x1, s.y1, s.x2, s.y2, x), 0.0f});
    }
    return static_cast<int>(out->size());
}

int CChart2D::FindCrossingsOnRay(float x, float y, const DrawPen* pen, std::vector<ChartCrossing>* out) const {
    out->clear();
    for (const ChartSegment& s : segments_) {
        if (s.curveId >= kSecondaryOffset || !IsCurveShown(s)) continue;
        if (GetCurvePen(s.curveId, nullptr, nullptr) != pen) continue;
        CFPoint p;
        // The segment against the unbounded line through the origin and
        // the point: a meeting point on the segment counts.
        if (GeomIntersectLines(CFPoint(s.x1, s.y1), CFPoint(s.x2, s.y2), CFPoint(0.0f, 0.0f), CFPoint(x, y), &p, 0,
                               1, false))
            out->push_back({s.group, p.x, p.y});
    }
    return static_cast<int>(out->size());
}

int CChart2D::FindCrossingsAtYForCurves(float y, const std::vector<int>& curveIds,
                                        std::vector<ChartCrossing>* out) const {
    out->clear();
    for (const ChartSegment& s : segments_) {
        if (std::find(curveIds.begin(), curveIds.end(), s.curveId) == curveIds.end()) continue;
        if (!InRange(y, s.y1, s.y2)) continue;
        out->push_back({s.group, GeomLineXAtY(s.x1, s.y1, s.x2, s.y2, y), 0.0f});
    }
    return static_cast<int>(out->size());
}

int CChart2D::FindCrossingsAtXForCurves(float x, const std::vector<int>& curveIds,
                                        std::vector<ChartCrossing>* out) const {
    out->clear();
    for (const ChartSegment& s : segments_) {
        if (std::find(curveIds.begin(), curveIds.end(), s.curveId) == curveIds.end()) continue;
        if (!InRange(x, s.x1, s.x2)) continue;
        out->push_back({s.group, GeomLineYAtX(s.x1, s.y1, s.x2, s.y2, x), 0.0f});
    }
    return static_cast<int>(out->size());
}

std::vector<std::map<int, ChartPointCrossings>> CChart2D::FindCrossingsForPoints(
    const std::vector<CFPoint>& points) const {
    std::vector<std::map<int, ChartPointCrossings>> result;
    const DrawPen* pen = GuideCurvePen();
    std::vector<ChartCrossing> found;
    for (const CFPoint& p : points) {
        std::map<int, ChartPointCrossings> byGroup;
        FindCrossingsAtY(p.y, pen, &found);
        for (const ChartCrossing& c : found) byGroup[c.group].atY.emplace_back(c.a, p.y);
        FindCrossingsAtX(p.x, pen, &found);
        for (const ChartCrossing& c : found) byGroup[c.group].atX.emplace_back(p.x, c.a);
        FindCrossingsOnRay(p.x, p.y, pen, &found);
        for (const ChartCrossing& c : found) byGroup[c.group].onRay.emplace_back(c.a, c.b);
        result.push_back(std::move(byGroup));
    }
    return result;
}

namespace {

// A guide marker: red text, tagged as a guide. `value` is what it shows
// (in the x axis's unit when onXAxis); a marker with a label text shows
// that text instead.
RoundDot* GuideDot(float x, float y, int vertical, int horizontal, bool symbol, float value, bool onXAxis,
                   const std::string& text = std::string()) {
    auto* dot = new RoundDot(x, y, vertical, horizontal, 0, 0, 1, text);
    dot->SetTag(CChart2D::kGuideCurve);
    dot->SetTextColour(kGuideTextColour);
    dot->SetMarkerShown(symbol);
    if (text.empty()) {
        dot->SetLabelValue(value);
        dot->SetLabelOnXAxis(onXAxis);
    }
    return dot;
}

}  // namespace

void CChart2D::AddLevelGuides(const std::vector<float>& values) {
    if (values.empty()) return;
    RemoveLinesByCurve(kGuideCurve);
    RemoveDotsByTag(kGuideCurve);
    const DrawPen* red = CGDIProvider::GetRedPen();
    std::vector<ChartCrossing> found;
    for (float v : values) {
        FindCrossingsAtY(v, GuideCurvePen(), &found);
        for (const ChartCrossing& c : found) {
            // Across from the y axis at the level, labelled with the level.
            AddLine(xOrigin_, v, c.a, v, red, kGuideCurve);
            AddDot(GuideDot(xOrigin_, v, 2, 1, false, v, false));
            // Down to the foot of the chart, labelled with the crossing.
            AddLine(c.a, v, c.a, yMin_, red, kGuideCurve);
            AddDot(GuideDot(c.a, yMin_, 3, 2, false, c.a, true));
        }
    }
}

void CChart2D::AddDesignPointGuides(const std::vector<CFPoint>& points) {
    if (points.empty()) return;
    RemoveLinesByCurve(kGuideCurve);
    RemoveDotsByTag(kGuideCurve);
    const DrawPen* red = CGDIProvider::GetRedPen();
    const DrawPen* pen = GuideCurvePen();
    std::vector<ChartCrossing> found;
    for (const CFPoint& p : points) {
        AddDot(GuideDot(p.x, p.y, 0, 0, true, 0.0f, false, PointLabel(p.x, p.y)));
        // The curves at the point's axial force: across and down.
        FindCrossingsAtY(p.y, pen, &found);
        for (const ChartCrossing& c : found) {
            AddLine(xOrigin_, p.y, c.a, p.y, red, kGuideCurve);
            AddDot(GuideDot(xOrigin_, p.y, 2, 1, false, p.y, false));
            AddLine(c.a, p.y, c.a, yMin_, red, kGuideCurve);
            AddDot(GuideDot(c.a, yMin_, 3, 2, false, c.a, true));
        }
        // The curves at the point's moment: up from the foot and across.
        FindCrossingsAtX(p.x, pen, &found);
        for (const ChartCrossing& c : found) {
            AddLine(p.x, yMin_, p.x, c.a, red, kGuideCurve);
            AddDot(GuideDot(p.x, yMin_, 3, 2, false, p.x, true));
            AddLine(p.x, c.a, xOrigin_, c.a, red, kGuideCurve);
            AddDot(GuideDot(xOrigin_, c.a, 2, 1, false, c.a, false));
        }
        // The curves at the point's eccentricity: out from the origin.
        FindCrossingsOnRay(p.x, p.y, pen, &found);
        for (const ChartCrossing& c : found) {
            AddLine(0.0f, 0.0f, c.a, c.b, red, kGuideCurve);
            AddDot(GuideDot(c.a, c.b, 3, 0, true, 0.0f, false, PointLabel(c.a, c.b)));
        }
    }
}
