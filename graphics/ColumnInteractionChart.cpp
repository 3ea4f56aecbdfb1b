#include "graphics/ColumnInteractionChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "foundation/UnitConverter.h"
#include "graphics/ChartInfo.h"
#include "graphics/ChartPens.h"
#include "graphics/GdiProvider.h"
#include "output/OutputDataItem.h"
#include "platform/StringTable.h"

namespace columnchart {

constexpr int kDefinedReport = 33609;
constexpr int kSlendernessReport = 33612;
constexpr int kStrMinimum = 33230;
constexpr int kStrDecompression = 33095;
constexpr int kStrBalanced = 33716;
constexpr int kStrSlenderness = 33612;
// Chart kinds: moments along x and forces along y, the slenderness chart
// with its own kind.
constexpr int kInteractionKind = 25;
constexpr int kSlendernessKind = 26;

// A value in the unit of an axis of the chart kind.
std::string AxisText(float value, int kind, int axis) {
    std::string text;
    UnitConverter::FormatValue(value, UnitConverter::GetChartAxisUnit(kind, axis), text);
    return text;
}

std::string PointText(float x, float y, int kind) { return AxisText(x, kind, 1) + ", " + AxisText(y, kind, 2); }

// The data ranges of the chart, from 0 on both axes.
struct Ranges {
    float xMin = 0.0f, xMax = 0.0f, yMin = 0.0f, yMax = 0.0f;
    void Take(float x, float y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
    }
};

}  // namespace columnchart

CXSectionChart::CXSectionChart(PrintViewState* view) : CFillHeightChart(view) {
    // A small window (after Window > Cascade) scrolls to a diagram that
    // stays readable, at least half as high as wide.
    SetMinimumHeightOverWidth(0.5f);
}

void CXSectionChart::DrawSpans(CClipDC* dc, float xScale, float yScale) {
    CFillHeightChart::DrawSpans(dc, xScale, yScale);
    // The single span of the chart draws no divisions of its own.
    const float length = GetTotalLength();
    if (!GetOption(kOptGrid) || !dc->IsDeviceDC() || !(length > 0.0f) || !(xScale > 0.0f)) return;
    float step = 0.0f;
    ChooseTickCount(length, std::max(1, GetXDivisions()), GetXUnit(), &step);
    if (!(step > 0.0f) || !std::isfinite(step)) return;
    // Never closer than a value's width apart. The lines run on to the end
    // of the axis, so that its values reach as far as the curves (within a
    // step); the last stops where its value would run into the unit, which
    // stands a blank beyond the axis' end.
    const float room = static_cast<float>(dc->GetTextExtent("00000").cx);
    while (step * xScale < room) step *= 2.0f;
    const float clear = room / 2.0f + static_cast<float>(dc->GetTextExtent(" ").cx);
    constexpr int kGridPen = 10;
    const DrawPen oldPen = dc->SelectPen(*CGDIProvider::GetPen(kGridPen));
    const float start = GetXOrigin(), end = start + length;
    for (int k = 1; k < 10000; ++k) {
        const float x = start + step * static_cast<float>(k);
        if ((end - x) * xScale < clear) break;
        DrawLine(dc, x, yMin_, x, yMax_, keepEndInRow_, xScale, yScale, true, x, false, 0, false);
    }
    dc->SelectPen(oldPen);
}

void CXSectionChart::UpdateMargins(bool recurse) {
    const bool laidOut = IsLayoutValid();
    CFillHeightChart::UpdateMargins(recurse);
    if (laidOut || !children_.empty()) return;
    // The y axis's title stands a line and a half above the plot's top (a
    // line above its topmost value, which is centred on the top): the top
    // margin holds it, clear of the glyph above the chart.
    DeviceSize cs;
    GetCharSize(cs, false);
    if (cs.cy > 0 && GetMarginPixels(1) < static_cast<int>(1.7f * cs.cy)) SetMarginsFromCharSize(-1, 1.7f, -1, -1, cs);
}

void CXSectionChart::OnBeginPrinting(CClipDC* dc) {
    CFillHeightChart::OnBeginPrinting(dc);
    screenWidth_ = GetWidth();
    screenHeight_ = GetHeight();
}

void CXSectionChart::OnEndPrinting(CClipDC* dc) {
    CFillHeightChart::OnEndPrinting(dc);
    if (screenWidth_ >= 0 && screenHeight_ >= 0) SetSize(screenWidth_, screenHeight_);
    screenWidth_ = screenHeight_ = -1;
}

void CXSectionChart::FindDefaultCurve() {
    defaultCurve_ = -1;
    for (const auto& entry : curves_) {
        const ChartCurve& c = entry.second;
        // The guides are an overlay, not a curve; a special point's line
        // belongs to its curve's group, not to one of its own.
        if (entry.first == kGuideCurve || c.groups.size() != 1 || c.groups.front() != entry.first) continue;
        defaultCurve_ = std::max(defaultCurve_, entry.first);
    }
}

bool CXSectionChart::IsCurveShown(const ChartSegment& s) const {
    if (!CChart2D::IsCurveShown(s)) return false;
    if (singleCurve_ || !interactiveLegend_) return true;
    return s.group == 0 || s.group == s.curveId || s.group == defaultCurve_;
}

bool CXSectionChart::OnClick(int x, int y, ChartLegendEntry* out) {
    if (!interactiveLegend_) return false;
    if (!children_.empty()) {
        for (CGlyph* c : children_)
            if (auto* chart = dynamic_cast<CXSectionChart*>(c))
                if (chart->OnClick(x, y, out)) return true;
        return false;
    }
    PrintViewState* view = GetView();
    if (!view) return false;
    {
        CClipDC dc = MeasureDC();
        DeviceRect r;
        GetBoundingRect(&dc, r);
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return false;
    }
    int hit = -1, group = 0;
    for (const auto& entry : legendEntries_) {
        const ChartLegendEntry& e = entry.second;
        if (x < e.minX || x > e.maxX || y < e.minY || y > e.maxY) continue;
        auto curve = curves_.find(entry.first);
        if (curve == curves_.end() || curve->second.groups.size() != 1 || curve->second.groups.front() <= 0)
            continue;
        hit = entry.first;
        group = curve->second.groups.front();
        break;
    }
    if (hit < 0) return false;
    if (defaultCurve_ < 0) FindDefaultCurve();
    ChartLegendEntry& entry = legendEntries_[hit];
    entry.selected = entry.selected ? 0 : 1;
    int chosen = defaultCurve_;
    if (entry.selected) {
        singleCurve_ = 1;
        chosen = group;
        SetShownGroups({group});
    } else {
        singleCurve_ = 0;
        SetShownGroups({});
    }
    // The chosen curve's markers stand out; with one curve chosen the
    // markers of the others are hidden (those of no curve stay).
    for (const auto& dot : dots_) {
        if (dynamic_cast<const DesignPtDot*>(dot.get())) continue;
        dot->SetHighlighted(dot->GetTag() == chosen);
        dot->SetShown(!(singleCurve_ && dot->GetTag() != 0 && dot->GetTag() != chosen));
    }
    if (out) *out = entry;
    // The guides follow the curves now shown.
    RemoveLinesByCurve(kGuideCurve);
    RemoveDotsByTag(kGuideCurve);
    if (guideSource_) guideSource_(*this);
    for (auto& other : legendEntries_)
        if (other.first != hit) other.second.selected = 0;
    view->Window().InvalidateAll();
    return true;
}

void CXSectionChart::AddMark(const InteractionMark& mark) {
    marks_.push_back(mark);
    std::string label = mark.label;
    if (!mark.description.empty()) label = label.empty() ? mark.description : mark.description + ": " + label;
    // A label text without a place for the value is shown as it stands;
    // an unlabelled marker gets a blank one (not its y value).
    if (!mark.text1.empty() || !mark.text2.empty()) {
        AddDot(new DesignPtDot(mark.x, mark.y, mark.text1, mark.text2, mark.description));
        return;
    }
    auto* dot = new RoundDot(mark.x, mark.y, mark.labelSide, 0, mark.style1, mark.style2, 1, label.empty() ? " " : label,
                             mark.lastVariant ? 1 : 0);
    dot->SetTag(mark.variant);
    AddDot(dot);
}

bool CXSectionChart::ReadPointAt(int px, int py) {
    if (curvePoints_.empty()) return false;
    const float xs = GetXScale(nullptr, false), ys = GetYScale(nullptr, false);
    double best = -1.0;
    for (size_t i = 0; i < curvePoints_.size(); ++i) {
        const CurvePoint& c = curvePoints_[i];
        // A curve hidden by the legend's choice is not read.
        bool shown = true;
        if (singleCurve_) {
            shown = false;
            for (const auto& dot : dots_)
                if (dot->GetTag() == c.variant && dot->IsShown()) shown = true;
        }
        if (!shown) continue;
        const DevicePoint d = ChartToDevice(c.x, c.y, xs, ys);
        const double dx = d.x - px, dy = d.y - py, r = dx * dx + dy * dy;
        if (best < 0.0 || r < best) {
            best = r;
            readPoint_ = static_cast<int>(i);
        }
    }
    return best >= 0.0;
}

bool CXSectionChart::FillReadout(ChartInfoContent& info) const {
    if (curvePoints_.empty()) return false;
    int at = readPoint_;
    if (at < 0 || at >= static_cast<int>(curvePoints_.size())) {
        // The pure-moment point of the last curve (the default one).
        at = 0;
        for (size_t i = 0; i < curvePoints_.size(); ++i)
            if (curvePoints_[i].pureMoment) at = static_cast<int>(i);
    }
    const CurvePoint& c = curvePoints_[static_cast<size_t>(at)];
    const int kind = GetKind();
    std::string depth;
    UnitConverter::FormatValue(c.neutralAxis, UnitConverter::GetQuantityUnit(4), depth, true);
    char phi[32];
    std::snprintf(phi, sizeof phi, "%.3f", static_cast<double>(c.phi));
    info.Reset();
    // The captions of the report's table: Point, Moment, Axial, Phi, Neutral Axis.
    info.AddLine((c.legend.empty() ? std::string() : c.legend + " - ") + LoadStr(33753) + " " +
                 std::to_string(c.point));
    info.AddLine("  " + LoadStr(33754) + " : " + columnchart::AxisText(c.x, kind, 1));
    info.AddLine("  " + LoadStr(33755) + " : " + columnchart::AxisText(c.y, kind, 2));
    info.AddLine("  " + LoadStr(33756) + " : " + phi);
    info.AddLine("  " + LoadStr(33758) + " : " + depth);
    return true;
}

float MinimumEccentricity(int designCode, float depth, float length) {
    using defitem::DesignCode;
    const DesignCode code = defitem::ToDesignCode(designCode);
    // ACI 318 and CSA A23.3 have no minimum eccentricity for a short
    // column: its axial capacity is capped instead (ACI 318-05 cl.
    // 10.3.6.2, CSA A23.3-04 cl. 10.10.4).
    if (code == DesignCode::ACI318 || code == DesignCode::CSA_A23_3) return 0.0f;
    // EN 1992-1-1 cl. 6.1 (4): e0 = h / 30, at least 20 mm.
    if (code == DesignCode::Eurocode2) return std::max(depth / 30.0f, 20.0f);
    // IS 456:2000 cl. 25.4: emin = l / 500 + D / 30, at least 20 mm, l the
    // unsupported length (none given: D / 30).
    if (code == DesignCode::IS456) return std::max(std::max(length, 0.0f) / 500.0f + depth / 30.0f, 20.0f);
    // 0.05 D (AS 3600-2018 cl. 10.1.2); the BS 8110 family caps it at 20 mm
    // (BS 8110-1:1997 cl. 3.8.2.4, and the codes derived from it).
    float e = 0.05f * depth;
    switch (code) {
    case DesignCode::BS8110:
    case DesignCode::SABS0100:
    case DesignCode::CP65:
    case DesignCode::CP2013: e = std::min(e, 20.0f); break;
    default: break;
    }
    return e;
}

CXSectionChart* BuildInteractionChart(OutColumn& column, PrintViewState* view, int reportId, short p,
                                      const std::vector<ColumnAction>& actions,
                                      const DesignPointDisplay* display) {
    using namespace columnchart;
    auto chart = std::make_unique<CXSectionChart>(view);
    const bool slenderness = reportId == kSlendernessReport;
    const int kind = OutColumn::KindOfReport(reportId);
    const int chartKind = slenderness ? kSlendernessKind : kInteractionKind;
    chart->ShowSupportLabels(false, false);
    chart->SetKind(chartKind);
    chart->SetOption(kOptXTitle, 1);
    chart->SetOption(kOptYTitles, 1);
    chart->ShowXTitle(true);
    chart->ShowYTitle(true);
    chart->SetYIntervals(10);
    chart->SetXDivisions(10);
    chart->ShowLegend(true);
    // Moments and forces are not measured alike: each axis takes its own
    // scale.
    chart->SetIndependentScales(true);
    chart->SetMarginsInChars(0, 1, 0, 0);
    chart->SetGuideLabelMargin(true);
    chart->OnUnitsChanged();

    const DrawPen* curvePen = chartpens::Get(0);
    const DrawPen* minimumPen = chartpens::Get(1);
    const DrawPen* decompressionPen = chartpens::Get(2);
    const DrawPen* balancedPen = chartpens::Get(3);
    const DrawPen* magnifiedPen = chartpens::Get(4);
    const DrawPen* actionPen = chartpens::Get(5);
    const std::string minimumText = LoadStr(kStrMinimum), decompressionText = LoadStr(kStrDecompression),
                      balancedText = LoadStr(kStrBalanced), slendernessText = LoadStr(kStrSlenderness);

    Ranges range;
    // The variants the arrays hold (a count never calculated is -1).
    const bool held = kind >= 0 && p >= 0 && p < column.variantCounts.GetExtent(0) &&
                      p < column.interactionPoints.GetExtent(0) && p < column.curveInfo.GetExtent(0);
    int nv = held ? column.variantCounts.Get(p, kind) : -1;
    if (held)
        nv = std::min({nv, column.interactionPoints.GetExtent(2) - 1, column.curveInfo.GetExtent(2) - 1});
    const float emin =
        MinimumEccentricity(column.designCode, column.sectionDepth, column.slendernessInput.length);
    auto mark = [&](InteractionMark::Kind k, float x, float y, int v, bool labelled, std::string label) {
        InteractionMark m;
        m.kind = k;
        m.x = x;
        m.y = y;
        m.variant = v;
        m.style1 = k == InteractionMark::kPureAxial || k == InteractionMark::kMinimumEccentricity ||
                           k == InteractionMark::kDecompression || k == InteractionMark::kBalanced ||
                           k == InteractionMark::kSlendernessAction || k == InteractionMark::kDesignAction
                       ? 1
                       : 0;
        m.style2 = labelled ? 1 : 0;
        m.lastVariant = v > 0 && v == nv;
        m.label = std::move(label);
        // The actions designed for and their magnified moment are design
        // points.
        if (k == InteractionMark::kSlendernessAction || k == InteractionMark::kMagnifiedMoment ||
            k == InteractionMark::kDesignAction) {
            m.text1 = AxisText(x, chartKind, 1);
            m.text2 = AxisText(y, chartKind, 2);
        }
        return m;
    };

    for (int v = 1; v <= nv; ++v) {
        const bool labelled = p < column.variantLabels.GetExtent(0) && v < column.variantLabels.GetExtent(2);
        const std::string legend = labelled ? column.variantLabels.Get(p, kind, v).c_str() : std::string();
        const InteractionCurveInfo info = column.curveInfo.Get(p, kind, v);
        const int last = std::min<int>(info.Last(), column.interactionPoints.GetExtent(3) - 1);
        InteractionPoint prev;
        float px = 0.0f, py = 0.0f;
        for (int i = 1; i <= last; ++i) {
            const InteractionPoint pt = column.interactionPoints.Get(p, kind, v, i);
            const float x = pt.phi * pt.moment, y = pt.phi * pt.axial;
            range.Take(x, y);
            chart->AddCurvePoint({v, i, x, y, pt.phi, pt.neutralAxisDepth, legend, i == info.PureMoment()});
            if (i > 1) {
                chart->AddLine(px, py, x, y, curvePen, v, legend, 0, 0, v);
                // Where the segment crosses the line M = N emin: the point
                // of the minimum eccentricity, in design values.
                if (emin > 0.0f) {
                    const float e = emin / 1000.0f;
                    if (prev.axial * e >= prev.moment && pt.moment >= pt.axial * e) {
                        float nm = 0.0f;
                        const float dm = pt.moment - prev.moment;
                        if (dm != 0.0f) {
                            const float s = (pt.axial - prev.axial) / dm;
                            const float d = 1.0f - s * e;
                            nm = d != 0.0f ? (pt.axial - s * pt.moment) / d * pt.phi : 0.0f;
                        } else {
                            nm = pt.moment / e * pt.phi;  // a segment of one moment
                        }
                        const float mm = e * nm;
                        chart->AddMark(mark(InteractionMark::kMinimumEccentricity, mm, nm, v, true,
                                            PointText(mm, nm, chartKind)));
                        chart->AddLine(0.0f, 0.0f, mm, nm, minimumPen, nv + CXSectionChart::kMinimumLine,
                                       minimumText, 0, 0, v);
                    }
                }
            }
            if (i == 1) chart->AddMark(mark(InteractionMark::kPureAxial, x, y, v, false, std::string()));
            if (i == info.PureMoment()) {
                InteractionMark m = mark(InteractionMark::kPureMoment, x, y, v, true, AxisText(x, chartKind, 1));
                m.labelSide = v % 2 == 0 ? 1 : 0;
                chart->AddMark(m);
            }
            const bool decompression = i == info.Decompression();
            const bool balanced = i == info.Balanced() && info.Balanced() != info.PureMoment();
            if (decompression || balanced) {
                if (decompression)
                    chart->AddLine(0.0f, 0.0f, x, y, decompressionPen, nv + CXSectionChart::kDecompressionLine,
                                   decompressionText, 0, 0, v);
                else
                    chart->AddLine(0.0f, 0.0f, x, y, balancedPen, nv + CXSectionChart::kBalancedLine, balancedText,
                                   0, 0, v);
                chart->AddMark(mark(decompression ? InteractionMark::kDecompression : InteractionMark::kBalanced, x,
                                    y, v, true, PointText(x, y, chartKind)));
            }
            if (column.markLastPoint && i == last)
                chart->AddMark(mark(InteractionMark::kLastPoint, x, y, v, false, std::string()));
            prev = pt;
            px = x;
            py = y;
        }
    }

    if (slenderness) {
        if (column.slendernessState == 0 || column.slendernessState == 1) {
            const float ma = column.auxValues[3], na = column.auxValues[4];
            const float xmax = range.xMax, ymax = range.yMax;
            // The action line from the origin through the action point to
            // the top of the curves, or to their right where it leaves them
            // there.
            float ex = na != 0.0f ? ymax / na * ma : 0.0f, ey = ymax;
            if (ma > 0.0f && ex > xmax) {
                ex = xmax;
                ey = xmax / ma * na;
            }
            chart->AddLine(0.0f, 0.0f, ex, ey, actionPen, nv + CXSectionChart::kActionLine);
            chart->AddMark(mark(InteractionMark::kSlendernessAction, ma, na, 0, true, PointText(ma, na, chartKind)));
            range.Take(ma, na);
            if (column.slendernessState == 1 && nv >= 1) {
                const InteractionCurveInfo info = column.curveInfo.Get(p, kind, 1);
                float px = 0.0f, py = 0.0f;
                for (int j = info.PureMoment(); j >= 1; --j) {
                    const InteractionPoint pt = column.interactionPoints.Get(p, kind, 1, j);
                    if (j < info.PureMoment() && pt.magnifiedMoment == 0.0f) break;
                    const float x = pt.magnifiedMoment, y = pt.phi * pt.axial;
                    if (x > xmax) break;
                    chart->AddLine(px, py, x, y, magnifiedPen, nv + CXSectionChart::kMagnifiedCurve, slendernessText);
                    px = x;
                    py = y;
                }
                const float mag = column.slendernessResults[2];
                if (mag > 0.0f && mag <= column.slendernessResults[0]) {
                    const float ns = column.slendernessInput.axialLoad;
                    chart->AddMark(
                        mark(InteractionMark::kMagnifiedMoment, mag, ns, 0, true, PointText(mag, ns, chartKind)));
                }
            }
        }
    } else {
        // Every action is a design point of the chart, its values and
        // its description kept; the display then shows, hides and
        // labels them (and does so again on the shown chart when the
        // user switches it). A hidden point still widens the axes: they
        // do not jump when the user switches the marks off and on.
        for (const ColumnAction& a : actions) {
            range.Take(a.moment, a.axial);
            InteractionMark m =
                mark(InteractionMark::kDesignAction, a.moment, a.axial, 0, true, PointText(a.moment, a.axial, chartKind));
            m.description = a.label;
            chart->AddMark(m);
        }
        const DesignPointDisplay all;
        const DesignPointDisplay& shown = display ? *display : all;
        chart->ShowDesignPoints(shown.IsShown(), shown);
    }

    float ylo = range.yMin, yhi = range.yMax, xlo = range.xMin, xhi = range.xMax;
    ExpandRangeByFraction(&ylo, &yhi, 0.05f);
    ExpandRangeByFraction(&xlo, &xhi, 0.075f);
    // An empty chart still has an extent to draw its axes over.
    if (!(yhi > ylo)) yhi = ylo + 1.0f;
    if (!(xhi > 0.0f)) xhi = 1.0f;
    chart->SetYRange(ylo, yhi);
    chart->SetSingleSpan(xhi);
    chart->FindDefaultCurve();
    return chart.release();
}

CTextGlyph* BuildColumnReportText(OutColumn& column, PrintViewState* view, int reportId, short p) {
    auto text = std::make_unique<CTextGlyph>(view);
    text->SetFlowRight(true);
    text->SetWidthFraction(0.5f);
    // Each line wraps at the block's width, clear of the picture beside it.
    for (const std::string& line : column.BuildReportText(reportId, p)) text->AddLine(line, 0, false);
    // The block stands beside the section picture at its own height: the
    // diagram below it takes the taller of the two, on the page and on
    // paper alike. (A block as high as the printable page would not fit
    // below the page's heading: printed, it went to the next page, over
    // the table there, and left a page empty before the diagram.)
    return text.release();
}
