// The graphic report of the deflections of one load pattern: a chart per
// reported case ("Transfer", "Short Term", "Incremental", "Total Long
// Term") with the deflected shape of every strip along the frame, the
// other patterns' curves (never on the Transfer chart), each span's
// deflection from its deflected support line shaded for strip 1, markers
// at the span's reported deflections and, per span, its span/deflection
// ratio and deflection from the support line as labels.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "design/flexure/FlexureItems.h"
#include "foundation/UnitConverter.h"
#include "graphics/GdiProvider.h"
#include "graphics/PrintViewState.h"
#include "graphics/SpansChart.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutDeflect.h"
#include "output/OutXLocation.h"
#include "platform/StringTable.h"
#include "reports/DeflectionComments.h"
#include "reports/FrameResultGraphs.h"

namespace deflectioncharts {

constexpr int kComposedReportView = 41;

}  // namespace deflectioncharts

namespace frameresults {

namespace {

constexpr int kChartKindDeflection = 3;
constexpr int kChartCaseTitles[4] = {33096, 21736, 33184, 33185};
constexpr int kStrSeeTextComments = 33576;  // "* See text output for design comments"


std::string ChartNumber(double v, int decimals) {
    char buffer[48];
    if (std::fabs(v) >= 1e7) std::snprintf(buffer, sizeof buffer, "%.*e", decimals, v);
    else std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

// A span's span/deflection label: "-" for a span that does not deflect
// (the calculation keeps 0 for its ratio), as the tables print it.
std::string RatioLabel(double ratio) {
    if (!std::isfinite(ratio) || std::fabs(ratio) < 0.5) return "-";
    return ChartNumber(ratio, 0);
}

// A span's deflection label (mm inside) in the y axis's unit: mm to a
// tenth, cm and inches to a hundredth.
std::string DeflectionLabel(double deflection) {
    constexpr int kMillimetres = 694;
    const int unit = UnitConverter::GetChartAxisUnit(kChartKindDeflection, 2);
    std::string text;
    if (unit == 652 || unit == kMillimetres ||
        !UnitConverter::FormatValue(static_cast<float>(deflection), unit, text, false, true, 2))
        return ChartNumber(deflection, 1);
    return text;
}

}  // namespace

bool DeflectionChartsShown(OutDeflect& item, int reportId) {
    // The even and odd patterns exist only when the run formed them.
    return item.IsCalculated() && dynamic_cast<InSpansDataSet*>(item.GetDataSet(1, 0)) &&
           flexitems::ItemOf<OutXLocation>(item.GetDocument()) && OutDeflect::PatternOfReport(reportId) < item.patternCount;
}

CGlyph* BuildDeflectionCharts(OutDeflect& item, PrintViewState* view, int reportId) {
    if (!DeflectionChartsShown(item, reportId)) return nullptr;
    auto* general = dynamic_cast<InGeneralDataSet*>(item.GetDataSet(0, 0));
    auto* spans = dynamic_cast<InSpansDataSet*>(item.GetDataSet(1, 0));
    OutXLocation* xloc = flexitems::ItemOf<OutXLocation>(item.GetDocument());
    const short selected = OutDeflect::PatternOfReport(reportId);
    const int others = item.patternCount - 1;
    const int strips = general ? std::max(1, std::abs(static_cast<int>(general->numOfStrips))) : 1;
    const int first = spans->GetFirstMember(), last = spans->GetLastMember();
    const float origin = spans->GetRowStart(first);
    auto X = [&](int p) { return xloc->points.Get(p, 0) - origin; };
    auto value = [&](int k, int j, int slot, int p) { return static_cast<float>(item.deflection.Get(k, j - 1, slot, p)); };

    float ymin = FLT_MAX, ymax = -FLT_MAX;
    for (int k = 0; k < item.patternCount; ++k)
        for (int c = 0; c < 4; ++c)
            for (int j = 1; j <= strips; ++j)
                for (int s = first; s <= last; ++s)
                    for (int p = xloc->spanPoints.Get(s, 1); p >= 1 && p <= xloc->spanPoints.Get(s, 2); ++p) {
                        ymin = std::min(ymin, value(k, j, c, p));
                        ymax = std::max(ymax, value(k, j, c, p));
                    }
    if (ymin > ymax) ymin = ymax = 0.0f;

    auto container = std::make_unique<CGlyph>(view);
    std::vector<CSpansChart2D*> charts;
    const bool left = spans->leftCantilever != 0, right = spans->rightCantilever != 0;
    for (int q = 0; q < 4; ++q) {
        auto* chart = new CSpansChart2D(view);
        charts.push_back(chart);
        container->AddChild(chart);
        chart->SetKind(kChartKindDeflection);
        const bool legend = !(strips == 1 && (others == 0 || q == 0));
        chart->ShowLegend(legend);
        chart->EnableReadout(true);
        chart->ShowYTitle(true);
        chart->ShowSupportLabels(true, false);
        chart->ShowXTitle(true);
        chart->SetXTitleOnTop(false);
        chart->SetHeaderText(LoadStr(kChartCaseTitles[q]));
        chart->SetYIntervals(4);
        chart->SetSpacing(10);
        chart->SetSize(600, 120);
        chart->SetMarginsInChars(3, 0, 3, 0);
        chart->AddSpan(left ? spans->spanLength.Get(0) : 0.0f);
        for (int s = 1; s <= spans->numOfSpans; ++s) chart->AddSpan(spans->spanLength.Get(s));
        chart->AddSpan(right ? spans->spanLength.Get(spans->numOfSpans + 1) : 0.0f);
        chart->SetNoLeftCantilever(!left);
        chart->SetNoRightCantilever(!right);

        int curve = 0;
        std::vector<ChartReadoutPoint> readout;
        auto drawCurve = [&](int k, int j, const DrawPen* pen) {
            const std::string title = item.FormatStripPatternTitle(static_cast<short>(j), static_cast<short>(k));
            bool started = false;
            float px = 0, py = 0;
            size_t n = 0;
            for (int s = first; s <= last; ++s)
                for (int p = xloc->spanPoints.Get(s, 1); p >= 1 && p <= xloc->spanPoints.Get(s, 2); ++p, ++n) {
                    const float x = X(p), y = value(k, j, q, p);
                    if (started) chart->AddLine(px, py, x, y, pen, curve, title);
                    started = true;
                    px = x, py = y;
                    if (readout.size() <= n) {
                        ChartReadoutPoint r;
                        r.x = x;
                        readout.push_back(r);
                    }
                    readout[n].AddValue(y, curve, false);
                    readout[n].AddValue(value(selected, j, OutDeflect::kSecondSlot + q, p), -1, false);
                }
            ++curve;
        };
        if (q != 0)
            for (int j = 1; j <= strips; ++j)
                for (int k = 0; k < item.patternCount; ++k)
                    if (k != selected) drawCurve(k, j, CGDIProvider::GetPen(j != 1 ? 2 : 3));
        for (int j = 1; j <= strips; ++j) drawCurve(selected, j, j != 1 ? CGDIProvider::GetRedPen() : CGDIProvider::GetBluePen());
        // Strip 1: each span's deflection from its support line shaded.
        for (int s = first; s <= last; ++s) {
            const int a = xloc->spanPoints.Get(s, 1), b = xloc->spanPoints.Get(s, 2);
            if (a < 1 || b <= a) continue;
            float yF = value(selected, 1, q, a), yL = value(selected, 1, q, b);
            if (s == 0) yF = yL;
            if (s == spans->numOfSpans + 1) yL = yF;
            std::vector<CFPoint> shape;
            for (int p = a; p <= b; ++p) shape.push_back(CFPoint(X(p), value(selected, 1, q, p)));
            shape.push_back(CFPoint(X(b), yL));
            shape.push_back(CFPoint(X(a), yF));
            chart->AddPolygon(shape, nullptr, CGDIProvider::GetLightGrayBrush(), true);
            chart->AddLine(X(a), yF, X(b), yL, CGDIProvider::GetLightGrayPen(), -1, std::string());
            const int at = static_cast<int>(item.spanResults.Get(selected, 0, q, s, 3));
            if (at >= 1)
                chart->AddDot(new RoundDot(X(at), static_cast<float>(item.spanResults.Get(selected, 0, q, s, 1)),
                                           std::fabs(ymax) > std::fabs(ymin) ? 1 : 0, 2, 0, 0, 1, std::string(), 1, 0));
        }
        for (const ChartReadoutPoint& r : readout) chart->AddReadoutPoint(r);
    }

    // One y range for all four charts, three times the values, from 0 when
    // every value has one sign.
    float lo = 3.0f * ymin, hi = 3.0f * ymax;
    if ((lo >= 0.0f) == (hi >= 0.0f)) {
        if (std::fabs(lo) < std::fabs(hi)) lo = 0.0f;
        else hi = 0.0f;
    }
    if (lo == hi) lo -= 1.0f, hi += 1.0f;
    for (CSpansChart2D* chart : charts) chart->SetYRange(lo, hi);
    const float r = hi - lo;
    float h1 = lo, h2 = lo + std::fabs(r) * 0.125f;
    if (hi > 0.0f && std::fabs(hi) > std::fabs(lo)) h1 = hi - r / 5.0f, h2 = hi - std::fabs(r) / 12.0f;
    // Each span's ratio and deflection are labels without a marker, in the
    // middle of the span; the point of the deflection is marked on the
    // curve.
    auto label = [](float x, float y, const std::string& text) {
        auto* dot = new RoundDot(x, y, 2, 2, 0, 0, 1, text, 1, 0);
        dot->SetMarkerShown(false);
        return dot;
    };
    for (int q = 0; q < 4; ++q)
        for (int s = first; s <= last; ++s) {
            const float xm = 0.5f * (spans->GetRowStart(s) + spans->GetRowEnd(s)) - origin;
            charts[static_cast<size_t>(q)]->AddDot(label(xm, h1, RatioLabel(item.spanResults.Get(selected, 0, q, s, 7))));
            const int at = static_cast<int>(item.spanResults.Get(selected, 0, q, s, 6));
            if (at >= 1) charts[static_cast<size_t>(q)]->AddDot(new RoundDot(X(at), value(selected, 1, q, at), 3, 2, 0, 0, 1, std::string(), 1, 0));
            charts[static_cast<size_t>(q)]->AddDot(label(xm, h2, DeflectionLabel(item.spanResults.Get(selected, 0, q, s, 0))));
        }
    // The design comments: in a composed report below the charts unless the
    // text report of the same pattern has shown them; elsewhere a note
    // where they are.
    const bool textShown = item.ContainsReportId(kDeflectionPatternReports[selected]) ||
                           (selected == 0 && item.ContainsReportId(kDeflectionTextReport));
    if (view && view->GetViewType() == deflectioncharts::kComposedReportView && !textShown)
        AddDeflectionComments(item, view, container.get(), true, selected);
    else if (item.HasDesignComments(selected))
        container->SetFooterText(LoadStr(kStrSeeTextComments));
    return container.release();
}

}  // namespace frameresults
