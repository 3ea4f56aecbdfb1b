#include "reports/ReportProvider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "design/OutBeamShear.h"
#include "design/OutDetrebar.h"
#include "design/OutDetreinf.h"
#include "design/OutFramedes.h"
#include "design/OutPunchShear.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/Chart2D.h"
#include "graphics/ConcreteShapeChart.h"
#include "graphics/PrestressChart.h"
#include "foundation/UnitConverter.h"
#include "graphics/FontProvider.h"
#include "graphics/GdiProvider.h"
#include "graphics/LoadsChart.h"
#include "graphics/LoadsGraph.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReinChart.h"
#include "graphics/ReportSettings.h"
#include "graphics/TextGlyph.h"
#include "input/geometry/GeometryCommon.h"
#include "input/geometry/InGeneralDataSet.h"
#include "reports/HeaderFooter.h"
#include "reports/TableGlyph.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "model/FrameModel.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "input/loads/LoadsFrame.h"
#include "output/OutDeflect.h"
#include "output/OutEframe.h"
#include "reports/FrameResultGraphs.h"
#include "reports/FrameResultTables.h"
#include "output/OutFrame.h"
#include "output/OutPrestact.h"
#include "output/OutPrestressForces.h"
#include "output/OutputTreeDoc.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace reportbuild {

constexpr int kStrLoadCase = 13351;
constexpr int kStrWarningsTitle = 33341;  // "Errors and Warnings"
constexpr int kStrNoMessages = 32994;     // "No errors or warnings were found."
constexpr int kStrWarningsNode = 21726;   // "Warnings"
constexpr int kStrInput = 233;
constexpr int kStrCentreLine = 33555;  // "cl", a tendon end's height at its centre line
constexpr int kStrOutput = 21728;
// The Warnings page's list of the checks the calculation has not made.
constexpr int kStrChecksNotMade = 84640;   // "Checks not made"
constexpr int kStrCheckNotMade = 84641;    // "%1: not checked by this calculation; ..."
constexpr int kStrElevationView = 77400;  // "Elevation view"
constexpr int kStrPlanView = 32987;       // "Plan view"

enum ItemKind { kFrame, kFramedes, kBeamShear, kDeflect, kDetrebar, kDetreinf, kEframe, kPrestact, kPrestressForces,
                kPunchShear };

OutputDataItem* Item(CFrameDoc* doc, ItemKind kind) {
    if (!doc) return nullptr;
    switch (kind) {
    case kFrame: return doc->GetOutFrame();
    case kFramedes: return doc->GetOutFramedes();
    case kBeamShear: return doc->GetOutBeamShear();
    case kDeflect: return doc->GetOutDeflect();
    case kDetrebar: return doc->GetOutDetrebar();
    case kDetreinf: return doc->GetOutDetreinf();
    case kEframe: return doc->GetOutEframe();
    case kPrestact: return doc->GetOutPrestact();
    case kPrestressForces: return doc->GetOutPrestressForces();
    case kPunchShear: return doc->GetOutPunchShear();
    }
    return nullptr;
}

CGlyph* Table(CFrameDoc* doc, ItemKind kind, PrintViewState* view, int id, std::vector<int> context,
              bool withContext) {
    OutputDataItem* item = Item(doc, kind);
    if (!item) return nullptr;
    return item->BuildTable(view, id, withContext ? &context : nullptr);
}

CGlyph* Graphic(CFrameDoc* doc, ItemKind kind, PrintViewState* view, int type, std::vector<int> context,
                bool withContext) {
    OutputDataItem* item = Item(doc, kind);
    if (!item) return nullptr;
    return item->BuildGraphic(view, type, withContext ? &context : nullptr);
}

bool Among(int v, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), v) != list.end(); }

constexpr int kStrNoEarthquakeResults = 87653;

// The earthquake pages ("Earthquake Defined", "Earthquake Capacity Shear",
// group label gl) of a frame whose ultimate combinations take no earthquake
// case: their envelopes hold nothing, and the page says so instead of
// showing empty charts and tables. nullptr for any other page.
CGlyph* NoEarthquakeNote(CFrameDoc* doc, int gl, PrintViewState* view) {
    if (!doc || !Among(gl, {21796, 21797})) return nullptr;
    FrameDataSets* sets = doc->GetDataSets();
    InLoadsDataSet* loads = sets ? sets->GetLoadsDataSet() : nullptr;
    if (!loads || loads->HasEarthquakeCombination()) return nullptr;
    auto page = std::make_unique<CGlyph>(view);
    auto* text = new CTextGlyph(view);
    text->AddLine(LoadStr(kStrNoEarthquakeResults), 0, false);
    page->AddChild(text);
    return page.release();
}

// The spans of a chart along the frame, x from the first support (the
// end places without a cantilever hold no length of their own). The end
// rows are drawn at least as long as half of each column at their
// support, so that the end columns show whole; without a left cantilever
// the chart starts that far left of the first support. Returns the frame
// position of the chart's x = 0.
double AddFrameSpans(CSpansChart2D& chart, const InSpansDataSet& spans, const loadsframe::FrameSpans& frame,
                     bool endRowRule) {
    const int last = frame.SpanCount() + 1;
    const bool left = frame.LeftCantilever(), right = frame.RightCantilever();
    const InColumnsDataSet* columns = geomdata::ItemAs<InColumnsDataSet>(spans.GetItemList(), 2);
    auto endRowLength = [&](int row, int support) {
        float length = std::max(0.0f, static_cast<float>(frame.End(row) - frame.Start(row)));
        if (endRowRule && columns && support < columns->parallelDimension.GetExtent(0))
            for (int k = 1; k <= 2; ++k) length = std::max(length, 0.5f * columns->parallelDimension.Get(support, k));
        return length;
    };
    const float firstLength = endRowLength(0, 1);
    chart.AddSpan(firstLength);
    for (int s = 1; s < last; ++s) chart.AddSpan(frame.Length(s));
    chart.AddSpan(endRowLength(last, last));
    chart.SetXOrigin(left ? 0.0f : -firstLength);
    chart.SetNoLeftCantilever(!left);
    chart.SetNoRightCantilever(!right);
    return left ? frame.Start(0) : frame.Start(1);
}

}  // namespace reportbuild

using namespace reportbuild;

void CReportProvider::GetLoadPeaks(const InLoadsDataSet& loads, int first, int last, float* distributed,
                                   float* point) {
    *distributed = *point = 0.0f;
    for (int c = first + 1; c <= last + 1; ++c) {
        // The line, panel and area loads as the load segments have them, in
        // kN/m.
        for (int j = 1; j <= loads.loadCount.Get(c, 8); ++j) {
            const LoadSegmentRecord l = loads.loadSegments.Get(c, j);
            *distributed = std::max({*distributed, std::fabs(l.startLoad), std::fabs(l.endLoad)});
        }
        for (int j = 1; j <= loads.loadCount.Get(c, 2); ++j)
            *point = std::max(*point, std::fabs(loads.pointLoads.Get(c, j).load));
        // The moving loads of a moving-load case; its area loads as line
        // loads of their width (kN/m = width / 1000 x kPa).
        auto areaPeak = [&](const MultiDimArray<AreaLoadRecord>& table, int count) {
            for (int j = 1; j <= count; ++j) {
                const AreaLoadRecord a = table.Get(c, j);
                *distributed = std::max({*distributed, std::fabs(a.leftWidth / 1000.0f * a.load),
                                         std::fabs(a.rightWidth / 1000.0f * a.load)});
            }
        };
        if (loads.loadCaseInfo.Get(c).loadDefinition != 3) continue;
        for (int j = 1; j <= loads.movingLoadCount.Get(c, 1); ++j) {
            const LineLoadRecord l = loads.movingLineLoads.Get(c, j);
            *distributed = std::max({*distributed, std::fabs(l.leftLoad), std::fabs(l.rightLoad)});
        }
        areaPeak(loads.movingAreaLoads, loads.movingLoadCount.Get(c, 6));
        for (int j = 1; j <= loads.movingLoadCount.Get(c, 2); ++j)
            *point = std::max(*point, std::fabs(loads.movingPointLoads.Get(c, j).load));
    }
}

CLoadsChart2D* CReportProvider::CreateLoadCaseChart(const InLoadsDataSet& loads, const InSpansDataSet& spans,
                                                    PrintViewState* view, int loadCase, float distributedPeak,
                                                    float pointPeak) {
    auto chart = std::make_unique<CLoadsChart2D>(view);
    const loadsframe::FrameSpans frame(&spans);
    const double origin = AddFrameSpans(*chart, spans, frame, true);
    auto at = [&](short column, float distance) { return static_cast<float>(frame.X(column, distance) - origin); };

    const int c = loadCase + 1;
    float peak = 0.0f;
    std::vector<ChartReadoutPoint> points;
    // The read-out stays on the chart: a load that starts beyond an end
    // support is read at that support.
    const float chartLength = chart->GetTotalLength();
    auto readout = [&](float x, float v, bool force = false) {
        ChartReadoutPoint p;
        p.x = std::clamp(x, 0.0f, chartLength);
        // A point load is a force, read on the secondary axis.
        p.AddValue(v, force ? 3 : 1, force);
        points.push_back(p);
    };
    // Every line, panel and area load is drawn from the load segments the
    // load-case update made of it: straight pieces of line load in kN/m
    // (a panel load is its pressure times the panel's width, an area load
    // its pressure times its width at each end), so that all of them
    // stand on the one kN/m axis. Each piece is labelled by its load's
    // prefix and row number alone, the value being read off the axis.
    auto addDistributed = [&](int kind, int number, float a, float va, float b, float vb) {
        if (!(b > a)) return;
        chart->AddLoadGraph(new CLoadsGraph(chart.get(), number, a, va, kind, b, vb));
        peak = std::max({peak, std::fabs(va), std::fabs(vb)});
        readout(a, va);
        readout(b, vb);
    };
    for (int j = 1; j <= loads.loadCount.Get(c, 8); ++j) {
        const LoadSegmentRecord l = loads.loadSegments.Get(c, j);
        addDistributed(l.loadKind, l.sourceRow, at(l.refColumn, l.startDistance), l.startLoad,
                       at(l.refColumn, l.endDistance), l.endLoad);
    }
    // The moving loads of a moving-load case: each kind a train from the
    // left extent limit (or the left end of the frame), every load placed
    // after the previous one of its kind.
    const bool moving = loads.loadCaseInfo.Get(c).loadDefinition == 3;
    float origin0 = static_cast<float>(frame.Start(0) - origin);
    if (moving && loads.movingLoadLimitExtent.Get(c, 0) == 'Y')
        origin0 = at(loads.movingLoadExtentColumn.Get(c, 0), loads.movingLoadExtentDistance.Get(c, 0));
    if (moving) {
        float p = origin0;
        for (int j = 1; j <= loads.movingLoadCount.Get(c, 1); ++j) {
            const LineLoadRecord l = loads.movingLineLoads.Get(c, j);
            const float x1 = p + l.leftDistance, x2 = x1 + l.rightDistance;
            addDistributed(5, j, x1, l.leftLoad, x2, l.rightLoad);
            p = x2;
        }
        p = origin0;
        for (int j = 1; j <= loads.movingLoadCount.Get(c, 6); ++j) {
            const AreaLoadRecord l = loads.movingAreaLoads.Get(c, j);
            const float x1 = p + l.leftDistance, x2 = x1 + l.rightDistance;
            addDistributed(6, j, x1, l.leftWidth / 1000.0f * l.load, x2, l.rightWidth / 1000.0f * l.load);
            p = x2;
        }
    }
    if (!(pointPeak > 0)) {
        for (int j = 1; j <= loads.loadCount.Get(c, 2); ++j)
            pointPeak = std::max(pointPeak, std::fabs(loads.pointLoads.Get(c, j).load));
        if (moving)
            for (int j = 1; j <= loads.movingLoadCount.Get(c, 2); ++j)
                pointPeak = std::max(pointPeak, std::fabs(loads.movingPointLoads.Get(c, j).load));
    }
    if (distributedPeak > 0) peak = distributedPeak;
    const float top = peak > 0 ? peak : 1.0f;
    // A point load spread over a length stands over that length, centred
    // on its place. Point loads stand on the distributed loads' scale: the
    // largest reaches the top of the chart.
    auto addPoint = [&](int kind, int number, float x, const PointLoadRecord& p) {
        const float half = p.loadLength > 0 ? p.loadLength / 2 : 0.0f;
        const float h = pointPeak > 0 ? top * std::fabs(p.load) / pointPeak : top;
        chart->AddLoadGraph(new CLoadsGraph(chart.get(), number, x - half, h, kind, x + half, h));
        readout(x, p.load, true);
    };
    for (int j = 1; j <= loads.loadCount.Get(c, 2); ++j) {
        const PointLoadRecord p = loads.pointLoads.Get(c, j);
        addPoint(3, j, at(p.refColumn, p.distance), p);
    }
    if (moving) {
        float x = origin0;
        for (int j = 1; j <= loads.movingLoadCount.Get(c, 2); ++j) {
            const PointLoadRecord p = loads.movingPointLoads.Get(c, j);
            x += p.distance;
            addPoint(7, j, x, p);
        }
    }
    // load symbols: the moments, a half circle each at a fixed size
    for (int j = 1; j <= loads.loadCount.Get(c, 3); ++j) {
        const PointLoadRecord m = loads.momentLoads.Get(c, j);
        const float x = at(m.refColumn, m.distance);
        chart->AddLoadGraph(new CLoadsGraph(chart.get(), j, x, m.load, 4, x, m.load));
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const ChartReadoutPoint& a, const ChartReadoutPoint& b) { return a.x < b.x; });
    for (const ChartReadoutPoint& p : points) chart->AddReadoutPoint(p);
    // load symbols: loads that overlap along the frame stand one above the
    // other, each row a quarter higher than the largest load for its label
    chart->LayOutLevels(1.25f * top);
    chart->EnableReadout(true);
    // Lengths along the frame, line loads up the chart, point loads on the
    // secondary axis.
    chart->SetKind(CLoadsChart2D::kRowKind);
    // The y axis gives the loads' size: its values and its unit (kN/m).
    chart->ShowYTitle(true);
    chart->SetSize(600, 160);
    // Room for the support bubbles at both ends.
    chart->SetMarginsInChars(3, 0, 3, 0);
    return chart.release();
}

CGlyph* CReportProvider::BuildLoadGraphics(CFrameDoc* doc, PrintViewState* view) {
    auto group = std::make_unique<CGlyph>(view);
    FrameDataSets* sets = doc ? doc->GetDataSets() : nullptr;
    InLoadsDataSet* loads = sets ? sets->GetLoadsDataSet() : nullptr;
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    if (!loads || !spans) return group.release();
    std::vector<std::string> titles;
    loads->GetLoadCaseTitles(titles);
    // Every case on the scale of all cases, so that a case's loads are as
    // high beside another's as their sizes are.
    float distributed = 0.0f, point = 0.0f;
    GetLoadPeaks(*loads, 0, loads->numOfLoadCases - 1, &distributed, &point);
    for (int i = 0; i < loads->numOfLoadCases; ++i) {
        // loads graphics: a diagram or envelope case prints its moment and shear charts
        const int definition = loads->loadCaseInfo.Get(i + 1).loadDefinition;
        if (definition == 1 || definition == 2) {
            CGlyph* charts = BuildMomentShearCharts(*loads, *spans, view, i, definition == 2);
            charts->SetHeaderText(LoadStr(kStrLoadCase) + " " + std::to_string(i + 1) + " : " +
                                  (i < static_cast<int>(titles.size()) ? titles[static_cast<size_t>(i)] : std::string()));
            group->AddChild(charts);
            continue;
        }
        CLoadsChart2D* chart = CreateLoadCaseChart(*loads, *spans, view, i, distributed, point);
        chart->SetSpacing(10);
        const std::string title = i < static_cast<int>(titles.size()) ? titles[static_cast<size_t>(i)] : std::string();
        chart->SetHeaderText(LoadStr(kStrLoadCase) + " " + std::to_string(i + 1) + " : " + title);
        group->AddChild(chart);
    }
    return group.release();
}

// ---- loads graphics: the moment and shear charts of a diagram or envelope case
CGlyph* CReportProvider::BuildMomentShearCharts(const InLoadsDataSet& loads, const InSpansDataSet& spans,
                                                PrintViewState* view, int loadCase, bool envelope) {
    constexpr int kStrMoment = 13360, kStrShear = 21744;
    const int c = loadCase + 1;
    const loadsframe::FrameSpans frame(&spans);
    auto group = std::make_unique<CGlyph>(view);
    const int count = envelope ? 4 : 2;
    std::vector<CSpansChart2D*> charts;
    double origin = 0;
    for (int k = 0; k < count; ++k) {
        auto* chart = new CSpansChart2D(view);
        const bool moment = k % 2 == 0;
        // The quantity kinds that title the axes: moment 19, shear 20.
        chart->SetKind(moment ? 19 : 20);
        chart->SetSpacing(20);
        chart->SetSize(600, 120);
        chart->SetMarginsInChars(3, 0, 3, 0);
        chart->ShowSupportLabels(true, false);
        chart->ShowLegend(true);
        // Positive moments are drawn downward, positive shears upward.
        chart->SetYAxisUp(!moment);
        origin = AddFrameSpans(*chart, spans, frame, true);
        charts.push_back(chart);
        group->AddChild(chart);
    }
    // The value of chart k at a point: diagram moment, shear; envelope
    // primary moment, shear, reversal moment, reversal shear.
    auto value = [&](const DiagramPointRecord& p, int k) {
        switch (k) {
        case 0: return p.moment;
        case 1: return p.shear;
        case 2: return p.reversalMoment;
        default: return p.reversalShear;
        }
    };
    std::vector<CFPoint> previous(static_cast<size_t>(count), CFPoint(0, 0));
    float mMax = 0.0f, vMax = 0.0f;
    for (int s = frame.FirstSlot(); s <= frame.LastSlot(); ++s) {
        const float start = static_cast<float>(frame.Start(s) - origin);
        for (int p = 1; p <= loads.diagramPointCount.Get(c, s); ++p) {
            const DiagramPointRecord point = loads.spanDiagramPoints.Get(c, s, p);
            const float x = start + point.location;
            for (int k = 0; k < count; ++k) {
                const float v = value(point, k);
                CSpansChart2D* chart = charts[static_cast<size_t>(k)];
                chart->AddLine(previous[static_cast<size_t>(k)].x, previous[static_cast<size_t>(k)].y, x, v,
                               CGDIProvider::GetBluePen(), 0, LoadStr(k % 2 == 0 ? kStrMoment : kStrShear));
                previous[static_cast<size_t>(k)] = CFPoint(x, v);
                // The read-out gives the grid row back: the span slot and
                // the point's index in it.
                ChartReadoutPoint r;
                r.x = x;
                r.AddValue(static_cast<float>(s), 0, false);
                r.AddValue(static_cast<float>(p - 1), 0, false);
                chart->AddReadoutPoint(r);
                if (k % 2 == 0) mMax = std::max(mMax, std::fabs(v));
                else vMax = std::max(vMax, std::fabs(v));
            }
        }
    }
    for (int k = 0; k < count; ++k) {
        CSpansChart2D* chart = charts[static_cast<size_t>(k)];
        const CFPoint& last = previous[static_cast<size_t>(k)];
        chart->AddLine(last.x, last.y, last.x, 0, CGDIProvider::GetBluePen(), 0,
                       LoadStr(k % 2 == 0 ? kStrMoment : kStrShear));
        const float m = k % 2 == 0 ? mMax : vMax;
        chart->SetYRange(m > 0 ? -m : -10.0f, m > 0 ? m : 10.0f);
        chart->EnableReadout(true);
    }
    // The columns: the moments above and below each joint drawn as the
    // columns' bending (the far end carries half the joint moment with the
    // opposite sign, nothing at a pinned base), scaled so that the largest
    // is a fifteenth of the longest span; the reactions as bars on the
    // shear charts to the same length.
    constexpr int kStrColumnMoment = 21328, kStrReaction = 33144;
    const InColumnsDataSet* columns = geomdata::ItemAs<InColumnsDataSet>(spans.GetItemList(), 2);
    const float length = charts[0]->LongestSpan() / 15.0f;
    float cMax = 0.0f, rMax = 0.0f;
    for (int i = 1; i <= frame.ColumnCount(); ++i) {
        const ColumnActionRecord a = loads.columnActions.Get(c, i);
        cMax = std::max({cMax, std::fabs(a.momentAbove), std::fabs(a.momentBelow)});
        rMax = std::max(rMax, std::fabs(a.reaction));
        if (envelope) {
            cMax = std::max({cMax, std::fabs(a.reversalMomentAbove), std::fabs(a.reversalMomentBelow)});
            rMax = std::max(rMax, std::fabs(a.reversalReaction));
        }
    }
    if (cMax > 0) {
        const DrawPen* pen = CGDIProvider::GetRedPen();
        for (int i = 1; i <= frame.ColumnCount(); ++i) {
            const ColumnActionRecord a = loads.columnActions.Get(c, i);
            const float x = static_cast<float>(frame.Start(i) - origin);
            const bool pinned = columns && i < columns->pinBaseBelow.GetExtent(0) && columns->pinBaseBelow.Get(i) == 'Y';
            for (int k = 0; k < count; k += 2) {
                CSpansChart2D* mc = charts[static_cast<size_t>(k)];
                const bool reversal = k == 2;
                const float above = (reversal ? a.reversalMomentAbove : a.momentAbove) / cMax * length;
                const float below = (reversal ? a.reversalMomentBelow : a.momentBelow) / cMax * length;
                // Positive moments go down: the chart's top is the lower
                // end of its range.
                const float top = mc->GetYMin(), bottom = mc->GetYMax();
                const std::string legend = LoadStr(kStrColumnMoment);
                mc->AddLine(x + above, 0, x - below, 0, pen, 1, legend);
                mc->AddLine(x + above, 0, x - above / 2, top, pen, 1, legend);
                mc->AddLine(x - above / 2, top, x, top, pen, 1, legend);
                if (pinned) {
                    mc->AddLine(x - below, 0, x, bottom, pen, 1, legend);
                } else {
                    mc->AddLine(x - below, 0, x + below / 2, bottom, pen, 1, legend);
                    mc->AddLine(x + below / 2, bottom, x, bottom, pen, 1, legend);
                }
                if (envelope && !(rMax > 0)) continue;
                CSpansChart2D* vc = charts[static_cast<size_t>(k + 1)];
                const float reaction = reversal ? a.reversalReaction : a.reaction;
                const float r = rMax > 0 ? reaction / rMax * length : 0.0f;
                const float edge = vc->GetYMin();
                const std::string legendR = LoadStr(kStrReaction);
                vc->AddLine(x, 0, x + r, 0, pen, 1, legendR);
                vc->AddLine(x + r, 0, x + r, edge, pen, 1, legendR);
                vc->AddLine(x + r, edge, x, edge, pen, 1, legendR);
            }
        }
    }
    return group.release();
}

CConcreteShapeChart2D* CReportProvider::CreateElevationChart(const InSpansDataSet& spans, PrintViewState* view,
                                                            int type, int subdued) {
    auto chart = std::make_unique<CConcreteShapeChart2D>(view);
    // The quantity kind that titles the axes: the full elevation, the
    // elevation or the plan.
    if (type >= 0 && type <= 2) chart->SetKind(type == 0 ? 16 : type == 1 ? 15 : 17);
    // The chart takes the width of its window or page when it is laid out.
    chart->SetSize(600, 120);
    chart->SetMarginsInChars(5, 2, 5, 1);
    chart->ShowSupportLabels(true, false);
    AddElevationOutline(*chart, spans, type, subdued);
    return chart.release();
}

void CReportProvider::FillElevationChart(CConcreteShapeChart2D& chart, const InSpansDataSet& spans, int type) {
    AddElevationOutline(chart, spans, type, 1);
    chart.SetSize(600, type == 2 ? 140 : 100);
    chart.SetMarginsInChars(3, 0, 3, 0);
}

namespace reportbuild {

// The pen and the curve of an outline segment by its line style: 0 a
// visible edge, 1 a hidden one, 2 and 3 the strip edges of the plan, 4 and 5
// the columns above and below.
const DrawPen* OutlinePen(int style, int subdued) {
    switch (style) {
        case 0: return CGDIProvider::GetPen(subdued ? 1 : 2);
        case 1: return CGDIProvider::GetPen(subdued ? 12 : 13);
        case 3: return CGDIProvider::GetPen(19);
        case 4: return CGDIProvider::GetPen(7);
        case 5: return CGDIProvider::GetPen(17);
        default: return CGDIProvider::GetPen(18);
    }
}

int OutlineCurve(int style) { return style >= 0 && style <= 5 ? 6 + style : 8; }

}  // namespace reportbuild

void CReportProvider::AddElevationOutline(CSpansChart2D& chart, const InSpansDataSet& spans, int viewKind,
                                          int subdued) {
    chart.ClearAll();
    chart.ShowYTitle(true);
    const loadsframe::FrameSpans frame(&spans);
    const double origin = AddFrameSpans(chart, spans, frame, viewKind != 3);
    chart.ShowXTitle(true);
    if (viewKind == 3) return;
    FrameDataSets* sets = dynamic_cast<FrameDataSets*>(spans.GetItemList());
    const FrameModel* model = sets ? sets->GetFrameModel() : nullptr;
    if (!model) return;
    float maximum = 0.0f, minimum = 0.0f;
    model->GetExtents(viewKind, &maximum, &minimum);
    chart.SetYRange(std::min(minimum, 0.0f), std::max(maximum, 0.0f));
    const auto at = [&](float location) { return static_cast<float>(location - origin); };
    float x1, y1, x2, y2, unused;
    int style = 0;
    for (int i = 1; model->GetOutlineSegment(viewKind, i, &x1, &y1, &x2, &y2, &style); ++i)
        chart.AddLine(at(x1), y1, at(x2), y2, OutlinePen(style, subdued), OutlineCurve(style), "");
    float radius = 0.0f;
    for (int i = 1; model->GetOutlineCircle(viewKind, i, &x1, &y1, &unused, &radius, &style); ++i) {
        const DrawPen* pen = CGDIProvider::GetPen(style == 4 ? 7 : style == 5 ? 17 : 18);
        chart.AddCircle(at(x1), y1, radius, pen, nullptr, 0, true, 0);
    }
    if (viewKind == 2) return;
    int kind = 0;
    float side = 0.0f, width = 0.0f, height = 0.0f;
    for (int i = 0; model->GetSupportSymbol(viewKind, i, &x1, &y1, &kind, &side, &width, &height); ++i)
        DrawSupportSymbol(chart, at(x1), y1, width, height, side == 0.0f ? 1 : 0, kind, subdued);
}

void CReportProvider::DrawSupportSymbol(CChart2D& chart, float x, float y, float w, float h, int side, int kind,
                                        int subdued) {
    constexpr int kSymbolCurve = CChart2D::kOutlineCurve;
    const DrawPen* pen = CGDIProvider::GetPen(subdued ? 1 : 2);
    const DrawBrush* brush = subdued ? CGDIProvider::GetDarkGrayBrush() : CGDIProvider::GetBrush(4);
    const float s = side ? 1.0f : -1.0f;
    switch (kind) {
        case 0:  // a pin: a circle on a triangle
            chart.AddCircle(x, y + s * h / 6.0f, h / 6.0f, pen, brush, 1, true, kSymbolCurve);
            chart.AddPolygon({CFPoint(x, y + s * h / 3.0f), CFPoint(x - w / 2.0f, y + s * h), CFPoint(x + w / 2.0f, y + s * h)},
                             pen, brush, false, kSymbolCurve);
            break;
        case 1:  // a hatched base
            chart.AddLine(x - w / 2.0f, y, x + w / 2.0f, y, nullptr, kSymbolCurve, "");
            if (s < 0) {
                for (int i = 0; i <= 3; ++i) {
                    const float a = x - w / 2.0f + i * w / 4.0f;
                    chart.AddLine(a, y, a + h, y - h, pen, kSymbolCurve, "");
                }
            } else {
                for (int i = 1; i <= 4; ++i) {
                    const float a = x - w / 2.0f + i * w / 4.0f;
                    chart.AddLine(a, y, a - h, y + h, pen, kSymbolCurve, "");
                }
            }
            break;
        case 2: {  // a break line where the view cuts a column
            const CFPoint p[6] = {CFPoint(x - w / 2.0f, y), CFPoint(x - w / 6.0f, y), CFPoint(x, y - h),
                                  CFPoint(x, y + h),        CFPoint(x + w / 6.0f, y), CFPoint(x + w / 2.0f, y)};
            for (int i = 0; i < 5; ++i) chart.AddLine(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, pen, kSymbolCurve, "");
            break;
        }
        default:
            break;
    }
}

CGlyph* CReportProvider::BuildFrameGraphics(CFrameDoc* doc, CTreeDoc* tree, PrintViewState* view) {
    FrameDataSets* sets = doc ? doc->GetDataSets() : nullptr;
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    if (!spans || spans->numOfSpans <= 0) return nullptr;
    auto group = std::make_unique<CGlyph>(view);
    const int itemId = tree ? tree->FindNthItemByLabel(21891, 1) : -1;
    const std::pair<int, int> charts[] = {{1, kStrElevationView}, {2, kStrPlanView}};
    for (const auto& [type, title] : charts) {
        CConcreteShapeChart2D* chart = CreateElevationChart(*spans, view, type);
        chart->SetItemId(itemId);
        chart->SetSpacing(10);
        chart->SetHeaderText(LoadStr(title));
        group->AddChild(chart);
    }
    return group.release();
}

void CReportProvider::BuildTendonProfileCharts(CFrameDoc* doc, CGlyph* container, PrintViewState* view) {
    if (!container) return;
    container->DeleteChildren();
    container->SetTag(kTendonProfileTag);
    FrameDataSets* sets = doc ? doc->GetDataSets() : nullptr;
    InPrestressDataSet* prestress = sets ? sets->GetPrestressDataSet() : nullptr;
    const int rows = prestress ? prestress->GetRecordCount(16, 0, nullptr) : 0;
    for (int r = 0; r < rows; ++r)
        if (CPrestressChart2D* chart = CreateTendonProfileChart(doc, r, view)) container->AddChild(chart);
}

namespace {

// The prestress data of a frame whose tendon profiles can be charted (it has
// spans and a profile table), with its spans; null where it has none.
InPrestressDataSet* ChartedPrestress(CFrameDoc* doc, InSpansDataSet** spansOut) {
    FrameDataSets* sets = doc ? doc->GetDataSets() : nullptr;
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    InPrestressDataSet* prestress = sets ? sets->GetPrestressDataSet() : nullptr;
    if (!spans || !prestress || !prestress->GetTendonProf() || spans->numOfSpans <= 0) return nullptr;
    if (spansOut) *spansOut = spans;
    return prestress;
}

}  // namespace

bool CReportProvider::TendonProfileChartsShown(CFrameDoc* doc) {
    // CreateTendonProfileChart's own tests, of each row.
    InPrestressDataSet* prestress = ChartedPrestress(doc, nullptr);
    if (!prestress) return false;
    const int rows = prestress->GetRecordCount(16, 0, nullptr);
    for (int r = 0; r < rows; ++r) {
        short tendon = 0;
        prestress->GetTendonAndStrip(r, &tendon, nullptr);
        if (tendon >= 1) return true;
    }
    return false;
}

CPrestressChart2D* CReportProvider::CreateTendonProfileChart(CFrameDoc* doc, int row, PrintViewState* view) {
    InSpansDataSet* spans = nullptr;
    InPrestressDataSet* prestress = ChartedPrestress(doc, &spans);
    if (!prestress) return nullptr;
    FrameDataSets* sets = doc->GetDataSets();
    TendonProf* profiles = prestress->GetTendonProf();
    OutputDataItem* titles = doc->GetOutFrame();
    const float origin = spans->GetRowStart(spans->GetFirstMember());
    const int rows = prestress->GetRecordCount(16, 0, nullptr);
    if (row < 0 || row >= rows) return nullptr;
    std::vector<std::pair<short, short>> tendons;  // (tendon, strip) by row
    for (int r = 0; r < rows; ++r) {
        short tendon = 0, strip = 0;
        prestress->GetTendonAndStrip(r, &tendon, &strip);
        tendons.emplace_back(tendon, strip);
    }
    // Plain names, not structured bindings: the lambdas below use them.
    const short tendon = tendons[static_cast<size_t>(row)].first;
    const short strip = tendons[static_cast<size_t>(row)].second;
    if (tendon < 1) return nullptr;
    auto chart = std::make_unique<CPrestressChart2D>(view);
    FillElevationChart(*chart, *spans, 1);
    std::string title = titles ? titles->FormatStripTitle(strip, 1, tendon, 0, 0.0f, 0) : std::string();
    if (title.size() > 3 && title.compare(title.size() - 3, 3, " : ") == 0) title.resize(title.size() - 3);
    chart->SetHeaderText(title);
    chart->SetItemId(-1);
    chart->SetItemRange(0, chart->GetSpanCount() - 1);
    // Printed, the chart is spread so that the profile points of the
    // tendon can be told apart.
    chart->SetShownTendon(tendon, prestress->GetProfileChartInterval(row));
    // Every tendon of the strip, one plan row each; the chart's own
    // tendon is the current one and lies on top.
    int planRow = 0;
    const bool showAll = ReportSettings().IsShowAllTendons();
    const InGeneralDataSet* general = sets->GetGeneralDataSet();
    const bool unbonded = general && general->bonded == 'N';
    for (const auto& entry : tendons) {
        const short other = entry.first;
        if (other < 1 || entry.second != strip) continue;
        ++planRow;
        const bool current = other == tendon;
        // tendon chart: without "Show all prestress tendons" the current
        // tendon is drawn alone.
        if (!current && !showAll) continue;
        const float start = prestress->leftAnchoragePosition.Get(other, strip);
        const float end = prestress->rightAnchoragePosition.Get(other, strip);
        if (!(end > start)) continue;
        // A tendon without a profile (it covers no span) has nothing to
        // draw: no line, no anchorage, no tag.
        if (prestress->firstSpan.Get(other, strip) > prestress->lastSpan.Get(other, strip)) continue;
        // The strands' centroid from anchorage to anchorage, as the
        // grids give its heights and the calculation reads it, sampled
        // finely enough for its parabolas to read as curves.
        chart->MarkTendonCurve(current ? 1 : 2 + planRow);
        chart->SetTendonThickness(current ? 1 : 2 + planRow, prestress->ductMaterial.Get(other, strip).ductDepth);
        // The profile is sampled along its segments one device unit apart
        // at the width the chart takes in its window (never closer than
        // 20 mm); without a window as if a device unit were 250 mm. The
        // chart is not rebuilt when its view scrolls or zooms, so the range
        // kept on the screen is the chart's whole width: samples are left
        // out only beyond it.
        const bool printing = !view || view->IsPrinting();
        const int client = view ? view->GetClientWidth() : 0;
        const float length = std::max(1.0f, chart->GetTotalLength());
        const float xScale = client > 0 ? static_cast<float>(client) / length : 1.0f / 250.0f;
        const float step = InPrestressDataSet::ChartSampleStep(xScale);
        const float chartLeft = chart->GetXOrigin();
        const float left = 0.0f, right = length * xScale;
        // The profile locations of each span come with the samples: the
        // markers below are placed at them.
        std::vector<std::vector<float>> spanLocations;
        const std::vector<float> samples =
            prestress->ChartSamplePositions(other, strip, step, [&](float x) {
                return InPrestressDataSet::IsChartSampleShown((x - origin - chartLeft) * xScale, left, right, printing);
            }, &spanLocations);
        std::vector<float> levels;
        profiles->GetChartLevelsAt(other, strip, samples, levels);
        std::vector<CFPoint> profile(samples.size());
        for (size_t k = 0; k < samples.size(); ++k) profile[k] = CFPoint(samples[k] - origin, levels[k]);
        chart->AddChainedLines(profile, current ? CGDIProvider::GetBluePen() : CGDIProvider::GetLightGrayPen(),
                               current ? 1 : 2 + planRow);
        {
            // The profile points of the tendon, labelled with their heights
            // rounded to the display step; the tendon's two ends are
            // labelled as its centre line. The current tendon's markers are
            // drawn on the chart; the other tendons' are kept for a drawing
            // file only, which writes the heights of every tendon drawn.
            const std::string endTemplate = "%1 " + LoadStr(kStrCentreLine);
            // A marker at a place marked before joins it (the chart keeps
            // one per place, standing for every kind it was marked as).
            // The markers are gathered first and placed in the order they
            // were marked, their profile read for all of them at once.
            struct Marker {
                float x;
                bool atEnd;
                int kinds;
                bool shownOnCurrent;
            };
            std::vector<Marker> markers;
            std::vector<float> markerXs;
            auto mark = [&](float x, bool atEnd, int kinds, bool shownOnCurrent) {
                markers.push_back({x, atEnd, kinds, shownOnCurrent});
                markerXs.push_back(x);
            };
            const int control = CPrestressChart2D::kControlMarker, segment = CPrestressChart2D::kSegmentMarker;
            const int last = profiles->controlPointCounts.Get(other, strip);
            for (int k = 0; k <= last; ++k) {
                const ProfileControlPoint point = profiles->controlPoints.Get(other, strip, k);
                if (!point.enabled || point.x < start - 1.0f || point.x > end + 1.0f) continue;
                const bool atEnd = k == 0 || k == last;
                // The tendon's ends are where its first segment starts and
                // its last one ends: heights of both kinds.
                mark(point.x, atEnd, atEnd ? control | segment : control, true);
            }
            // The drape parabolas' low points and the point-load points.
            // Printed, in a report and item by item the height is labelled
            // at the start of every profile segment as well; elsewhere the
            // segment starts are kept for a drawing file that asks for the
            // chair heights.
            const bool segmentLabels =
                view && (view->IsPrinting() || view->IsItemByItem() || view->GetViewType() == 41);
            MultiDimArray<float> locations;
            locations.Create(0.0f, 20);
            const short firstSpan = prestress->firstSpan.Get(other, strip);
            const short lastSpan = prestress->lastSpan.Get(other, strip);
            const bool collected = static_cast<int>(spanLocations.size()) == lastSpan - firstSpan + 1;
            for (short k = firstSpan; k <= lastSpan; ++k) {
                float x = 0, second = 0;
                int secondFound = 0;
                if (prestress->FindParabolaLowPoint(other, strip, k, &x)) mark(x, false, control, true);
                if (prestress->FindPointLoadPoints(other, strip, k, &x, &second, &secondFound)) {
                    mark(x, false, control, true);
                    if (secondFound) mark(second, false, control, true);
                }
                if (collected) {
                    for (const float at : spanLocations[static_cast<size_t>(k - firstSpan)])
                        if (at > start + 1.0f && at < end - 1.0f) mark(at, false, segment, segmentLabels);
                    continue;
                }
                short m = 0;
                prestress->CollectSpanProfileLocations(other, strip, k, &m, &locations);
                for (short i = 1; i <= m; ++i) {
                    const float at = locations.Get(i);
                    if (at > start + 1.0f && at < end - 1.0f) mark(at, false, segment, segmentLabels);
                }
            }
            // The label is the chair height, the profile height the grids
            // show: the strands' centroid above the soffit. At an anchorage
            // the strands lie on the duct's axis, so the value at either end
            // is already the duct's centre line (the duct's underside plus
            // half its depth); nothing is added.
            std::vector<float> heights, chairs;
            profiles->GetChartLevelsAndChairsAt(other, strip, markerXs, heights, chairs);
            for (size_t k = 0; k < markers.size(); ++k) {
                const Marker& m = markers[k];
                float label = chairs[k];
                prestress->RoundToDisplayStep(&label);
                chart->AddProfileMarker(m.x - origin, heights[k], planRow, m.atEnd ? endTemplate : std::string(), label,
                                        m.kinds, current && m.shownOnCurrent);
            }
        }
        // Both ends: the anchorage with its strands, the number tag.
        const float screenRun = std::max(1.0f, chart->GetTotalLength() / 60.0f);
        const float fileRun = 100.0f;
        const short strands = prestress->strandCount.Get(other, strip);
        for (int side : {1, 0}) {
            const float x = side == 1 ? start : end;
            float height = 0, slope = 0;
            profiles->GetChartProfileAt(other, strip, x, &height, &slope, nullptr);
            const float cx = x - origin;
            const float e = side == 1 ? -1.0f : 1.0f;
            const short kind = side == 1 ? prestress->leftAnchorageType.Get(other, strip)
                                         : prestress->rightAnchorageType.Get(other, strip);
            chart->AddAnchorage(CFPoint(cx, height), CFPoint(cx + e * screenRun, height + e * screenRun * slope),
                                CFPoint(cx + e * fileRun, height + e * fileRun * slope), side,
                                prestress->ChartAnchorageCode(other, kind, unbonded), current, strands,
                                static_cast<short>(planRow));
            chart->AddTendonTag(cx, height, CPrestressChart2D::TagPointsUp(height, side), other, current, planRow,
                                side);
        }
        // Strand terminations: a mark where strands stressed from either
        // end stop inside the tendon, once per location and end.
        float lastLeft = -1.0f, lastRight = -1.0f;
        for (short k = prestress->firstSpan.Get(other, strip); k <= prestress->lastSpan.Get(other, strip); ++k) {
            int leftCount = 0, rightCount = 0;
            float leftX = 0, rightX = 0;
            prestress->GetTerminatingStrands(other, strip, k, &leftCount, &leftX, &rightCount, &rightX);
            const std::pair<int, float> ends[] = {{rightCount, rightX}, {leftCount, leftX}};
            for (int e = 0; e < 2; ++e) {
                const auto [count, x] = ends[e];
                const bool fromLeft = e == 1;
                float& last = fromLeft ? lastLeft : lastRight;
                if (count <= 0 || x == last || x < start - 1.0f || x > end + 1.0f) continue;
                last = x;
                float height = 0, slope = 0;
                profiles->GetChartProfileAt(other, strip, x, &height, &slope, nullptr);
                chart->AddStrandTermination(x - origin, height, CPrestressChart2D::TerminationSide(slope, fromLeft),
                                            count, current, planRow, fromLeft);
            }
        }
    }
    chart->SetSpacing(10);
    chart->SetHeight(120);
    return chart.release();
}

void CReportProvider::RebuildTendonProfileCharts(CFrameDoc* doc, PrintViewState* view, CClipDC* dc, CGlyph* root) {
    if (!root) return;
    CGlyph* found = nullptr;
    std::vector<CGlyph*> stack{root};
    while (!stack.empty() && !found) {
        CGlyph* g = stack.back();
        stack.pop_back();
        if (g->GetTag() == kTendonProfileTag) {
            found = g;
            break;
        }
        for (int i = g->GetChildCount() - 1; i >= 0; --i) stack.push_back(g->GetChild(i));
    }
    if (!found) return;
    BuildTendonProfileCharts(doc, found, view);
    root->Arrange(dc);
}

CGlyph* CReportProvider::BuildErrorsAndWarningsPage(CFrameDoc* doc, PrintViewState* view) {
    auto page = std::make_unique<CGlyph>(view);
    page->SetHeaderText(LoadStr(kStrWarningsTitle));
    page->SetMarginsInChars(0, 1, 1, 1);
    page->SetSpacing(2);
    // The messages are those of the frame's input as it is now, not of the
    // last check the user ran.
    if (doc) doc->CheckInput(0, -1, true);
    auto section = [&](int titleId, const std::vector<const CError*>& messages) {
        auto* group = new CGlyph(view);
        group->SetHeaderText(LoadStr(titleId));
        group->SetMarginsInChars(1, 1, 1, 1);
        auto line = [&](const std::string& text) {
            auto* glyph = new CTextGlyph(view);
            glyph->AddLine(text, 0, false);
            group->AddChild(glyph);
        };
        for (const CError* e : messages) line(e->GetText());
        if (messages.empty()) line(LoadStr(kStrNoMessages));
        page->AddChild(group);
    };
    std::vector<const CError*> input, output;
    if (FrameDataSets* sets = doc ? doc->GetDataSets() : nullptr)
        for (int i = 0; i < sets->GetErrorCount(); ++i)
            if (const CError* e = sets->GetError(i)) input.push_back(e);
    if (CErrorList* errors = doc ? doc->GetOutputErrorList() : nullptr)
        for (int i = 0; i < errors->GetCount(); ++i)
            if (const CError* e = errors->GetAt(i)) output.push_back(e);
    section(kStrInput, input);
    section(kStrOutput, output);
    // The checks the frame's Calculate does not make, so that a page
    // without messages is not read as a full design.
    const std::vector<int> checks = doc ? doc->ChecksNotMade() : std::vector<int>();
    if (!checks.empty()) {
        auto* notMade = new CGlyph(view);
        notMade->SetHeaderText(LoadStr(kStrChecksNotMade));
        notMade->SetMarginsInChars(1, 1, 1, 1);
        for (int nameId : checks) {
            auto* glyph = new CTextGlyph(view);
            glyph->AddLine(FormatMessageArgs(LoadStr(kStrCheckNotMade), LoadStr(nameId)), 0, false);
            notMade->AddChild(glyph);
        }
        page->AddChild(notMade);
    }
    return page.release();
}

CGlyph* CReportProvider::BuildGraphicReport(CFrameDoc* doc, CTreeDoc* tree, int node, PrintViewState* view) {
    if (!tree || !tree->IsValidIndex(node)) return nullptr;
    const int r = tree->GetViewId(node);
    const int p = tree->GetParentIndex(node);
    const int pl = tree->IsValidIndex(p) ? tree->GetLabelId(p) : 0;
    const int g = tree->IsValidIndex(p) ? tree->GetParentIndex(p) : -1;
    const int gl = tree->IsValidIndex(g) ? tree->GetLabelId(g) : 0;
    auto* outputTree = dynamic_cast<COutputTreeDoc*>(tree);
    if (r == 156) return Graphic(doc, kPrestressForces, view, r, {}, false);
    if ((r >= 157 && r <= 160) || r == 164 || r == 165 || (r >= 207 && r <= 209) || r == 268)
        return Graphic(doc, kFrame, view, r, {}, false);
    if (r == 161) return Graphic(doc, kFrame, view, r, {outputTree ? outputTree->GetLoadCaseIndex(node) : 0, pl}, true);
    if (r == 162 || r == 163 || (r >= 390 && r <= 393)) {
        if (CGlyph* note = NoEarthquakeNote(doc, gl, view)) return note;
        return Graphic(doc, kFrame, view, r, {gl}, true);
    }
    if (r >= 166 && r <= 168) return Graphic(doc, kFrame, view, r, {gl}, Among(gl, {33867, 33868, 33869}));
    if (r == 170) return Graphic(doc, kBeamShear, view, r, {}, false);
    if (r == 171) return Graphic(doc, kDeflect, view, r, {pl}, true);
    if ((r >= 172 && r <= 180) || (r >= 210 && r <= 215) || r == 269 || r == 270 || (r >= 394 && r <= 396))
        return Graphic(doc, kFramedes, view, r, {}, false);
    if (r == 181) return Graphic(doc, kPrestact, view, r, {}, false);
    if (r == 182) return Graphic(doc, kDetrebar, view, r, {}, false);
    return nullptr;
}

CGlyph* CReportProvider::BuildReportGlyph(CFrameDoc* doc, CTreeDoc* tree, int node, PrintViewState* view) {
    if (!tree || !tree->IsValidIndex(node)) return nullptr;
    const int l = tree->GetLabelId(node);
    const int p = tree->GetParentIndex(node);
    const int pl = tree->IsValidIndex(p) ? tree->GetLabelId(p) : 0;
    const int g = tree->IsValidIndex(p) ? tree->GetParentIndex(p) : -1;
    const int gl = tree->IsValidIndex(g) ? tree->GetLabelId(g) : 0;
    auto* outputTree = dynamic_cast<COutputTreeDoc*>(tree);
    const int caseIndex = outputTree ? outputTree->GetLoadCaseIndex(node) : 0;

    if (Among(l, {413, 13361, 13365, 13399, 13400, 13401, 21735, 33888})) {
        if (!tree->IsValidIndex(p) || !Among(gl, {21740, 33021, 33022})) return nullptr;
        if (pl == 21725) return BuildGraphicReport(doc, tree, node, view);
        return Table(doc, kFramedes, view, l, {gl}, true);
    }
    switch (l) {
    case 21724: break;  // "Text": below
    case 21725:
        if (pl == 33380) {
            auto container = std::make_unique<CGlyph>(view);
            BuildTendonProfileCharts(doc, container.get(), view);
            // A frame without tendons has no profiles to show.
            if (container->GetChildCount() == 0) return nullptr;
            return container.release();
        }
        return BuildGraphicReport(doc, tree, node, view);
    case kStrWarningsNode: return BuildErrorsAndWarningsPage(doc, view);
    case 21727: return Table(doc, kEframe, view, 21727, {}, false);
    case 21730: return Table(doc, kFrame, view, 21730, {}, false);
    case 21737:
        if (pl == 21485 || pl == 21732) return Table(doc, kFrame, view, 21737, {pl}, true);
        return nullptr;
    case 21743: return Table(doc, kPunchShear, view, 21743, {}, false);
    case 21890: return BuildLoadGraphics(doc, view);
    case 21891: return BuildFrameGraphics(doc, tree, view);
    // "Reinforcement Graphics": the current strip's design zones and,
    // when it has any, its user-defined bars and decks.
    case 21893: return reinchart::BuildReportChart(doc, view);
    case 33235: return tree->IsValidIndex(p) ? nullptr : Table(doc, kDetreinf, view, 33235, {}, false);
    default: return nullptr;
    }

    // "Text" nodes.
    // --- prestress profile heights report
    if (l == 21724 && pl == 33380) return BuildProfileHeightsReport(doc, view);
    // --- end of prestress profile heights report
    if (gl == 0 && pl == kStrInput) {
        // The input tables: the Input section without its graphics.
        auto holder = std::make_unique<CGlyph>(view);
        BuildInputSection(doc, holder.get(), tree, true, -1, -1, -1, -1, -1, node);
        if (holder->GetChildCount() == 0) return nullptr;
        return holder.release();
    }
    if (gl == 0) return pl == 33244 ? Table(doc, kDetrebar, view, 33244, {}, false) : nullptr;
    if (gl == 10037 && pl == 21729) return Table(doc, kPrestressForces, view, 21729, {}, false);
    if (gl == 10037 && pl == 33243) return Table(doc, kPrestact, view, 33243, {}, false);
    if (gl == 21485) return Table(doc, kFrame, view, pl, {}, false);
    if (gl == 21486) return Table(doc, kDeflect, view, pl, {pl}, true);
    if (gl == 21732) {
        if (pl == 32966) return Table(doc, kFrame, view, 32966, {caseIndex, 32966}, true);
        return Table(doc, kFrame, view, pl, {}, false);
    }
    if (gl == 21744 || gl == 33359) return Table(doc, kBeamShear, view, pl, {}, false);
    if (Among(gl, {21795, 21796, 21797})) {
        if (CGlyph* note = NoEarthquakeNote(doc, gl, view)) return note;
        return Table(doc, kFrame, view, pl, {gl}, true);
    }
    if (gl == 32966 && (pl == 15150 || pl == 15151) && tree->IsValidIndex(tree->GetParentIndex(g)))
        return Table(doc, kFrame, view, 32966, {caseIndex, pl}, true);
    if (Among(gl, {33867, 33868, 33869})) return Table(doc, kFrame, view, pl, {gl}, true);
    return nullptr;
}

namespace {

// The chosen nodes of the output tree as the report shows them: folders
// with what was chosen below them.
struct ReportTreeNode {
    int node = -1;  // -1: the root
    std::vector<ReportTreeNode> children;
};

// The nodes of the output tree that one report is composed of.
struct ReportChoice {
    CTreeDoc* tree = nullptr;
    bool all = false;        // every check box that is not disabled, ticked or not
    bool inputOnly = false;  // only the branch of "Input"
};

bool TakenForReport(const ReportChoice& c, int node) {
    CTreeDoc* tree = c.tree;
    const int type = tree->GetNodeType(node);
    bool taken = type == kNodeFolder || type == kNodeItem;
    if (type == kNodeCheckBox) taken = !tree->IsItemDisabled(node) && (c.all || tree->GetNodeState(node) == kStateOn);
    if (taken && c.inputOnly) taken = tree->GetLabelId(tree->GetRootIndex(node)) == kStrInput;
    return taken;
}

void AddReportTreeNodes(const ReportChoice& c, int parent, ReportTreeNode& into) {
    for (int child : c.tree->GetChildren(parent)) {
        if (!TakenForReport(c, child)) continue;
        into.children.push_back({child, {}});
        AddReportTreeNodes(c, child, into.children.back());
    }
}

// Removes the folders that hold nothing; true when one was removed.
bool PruneEmptyFolders(CTreeDoc* tree, ReportTreeNode& node) {
    bool removed = false;
    for (size_t i = node.children.size(); i-- > 0;) {
        ReportTreeNode& child = node.children[i];
        removed |= PruneEmptyFolders(tree, child);
        if (child.children.empty() && tree->GetNodeType(child.node) == kNodeFolder) {
            node.children.erase(node.children.begin() + static_cast<long>(i));
            removed = true;
        }
    }
    return removed;
}

// The input nodes that the Input section is built from.
struct InputNodes {
    bool tables = false;
    int frame = -1, loads = -1, profileText = -1, profileGraphics = -1, reinforcement = -1, text = -1;
};

InputNodes SplitSpecialReportNodes(CTreeDoc* tree, const std::vector<int>& collected) {
    InputNodes in;
    for (int node : collected) {
        if (tree->GetViewId(node) == COutputTreeDoc::kInputTextView) in.tables = true;
        const int l = tree->GetLabelId(node);
        const int p = tree->GetParentIndex(node);
        const int pl = tree->IsValidIndex(p) ? tree->GetLabelId(p) : 0;
        if (l == 21891) in.frame = node;
        else if (l == 21890) in.loads = node;
        else if (l == 21725 && pl == 33380) in.profileGraphics = node;
        else if (l == 21724 && pl == 33380) in.profileText = node;
        else if (l == 21893) in.reinforcement = node;
        else if (l == 21724 && pl == kStrInput) in.text = node;
    }
    return in;
}

struct ReportComposer {
    CFrameDoc* doc;
    ReportChoice choice;
    PrintViewState* view;
    InputNodes input;
    bool incomplete = false;

    void Build(const ReportTreeNode& node, CGlyph* parent) {
        CTreeDoc* tree = choice.tree;
        if (!node.children.empty()) {
            const int l = node.node >= 0 ? tree->GetLabelId(node.node) : 0;
            if (l == kStrInput) {
                // The Input section carries its own heading.
                CReportProvider::BuildInputSection(doc, parent, tree, input.tables, input.frame, input.loads,
                                                   input.profileText, input.profileGraphics, input.reinforcement,
                                                   input.text);
                return;
            }
            CGlyph* container = parent;
            if (node.node >= 0 && l != COutputTreeDoc::kLabelText && l != COutputTreeDoc::kLabelGraphics && l != 33201) {
                container = new CGlyph(view);
                container->SetHeaderText(tree->GetLabel(node.node));
                container->SetItemId(node.node);
                container->SetSpacing(20);
                parent->AddChild(container);
            }
            for (const ReportTreeNode& child : node.children) Build(child, container);
            return;
        }
        if (tree->GetNodeType(node.node) != kNodeCheckBox) return;
        CGlyph* glyph = CReportProvider::BuildReportGlyph(doc, tree, node.node, view);
        if (!glyph) {
            // A ticked node is marked in the tree; the report says so once.
            if (tree->GetNodeState(node.node) == kStateOn) tree->SetColour(node.node, kTreeColourRed);
            incomplete = true;
            return;
        }
        // Each node's part carries the node, which anchors the comments.
        if (glyph->GetItemId() < 0) glyph->SetItemId(node.node);
        // A table after a chart keeps its distance.
        if (parent->GetChildCount() > 0) {
            CGlyph* last = parent->GetChild(parent->GetChildCount() - 1);
            if (dynamic_cast<CChart2D*>(parent->GetLastLeaf()) && dynamic_cast<CTableGlyph*>(glyph->GetFirstLeaf()) &&
                last->GetSpacingPixels() <= 20)
                last->SetSpacing(20);
        }
        glyph->SetSpacing(20);
        const int l = tree->GetLabelId(node.node);
        if (glyph->GetHeaderText().empty() && l != COutputTreeDoc::kLabelText && l != COutputTreeDoc::kLabelGraphics)
            glyph->SetHeaderText(LoadStr(l));
        parent->AddChild(glyph);
    }
};

}  // namespace

bool CReportProvider::BuildReport(CFrameDoc* doc, CGlyph* root, CTreeDoc* tree, bool allNodes, bool inputOnly) {
    if (!root || !tree) return false;
    ReportChoice choice{tree, allNodes, inputOnly};
    std::vector<int> collected;
    for (int k = 0; k < tree->GetCount(); ++k)
        if (tree->GetNodeType(k) != kNodeFolder && !tree->IsItemDisabled(k) &&
            (allNodes || tree->GetNodeState(k) == kStateOn))
            collected.push_back(k);
    ReportTreeNode top;
    AddReportTreeNodes(choice, -1, top);
    while (PruneEmptyFolders(tree, top)) {
    }
    ReportComposer composer{doc, choice, root->GetView(), SplitSpecialReportNodes(tree, collected)};
    composer.Build(top, root);
    return composer.incomplete;
}

namespace reportprovider {
// A report is composed anew: the report ids its items registered while an
// earlier report was built (a text report on screen, say) are not in it.
void ForgetReportIds(CFrameDoc* doc) {
    if (COutputDataItemList* items = doc ? doc->GetOutputItemList() : nullptr)
        for (int i = 0; i < items->GetCount(); ++i)
            if (OutputDataItem* item = items->GetAt(i)) item->ClearReportIds();
}
}  // namespace reportprovider

CGlyph* CReportProvider::BuildComposedReport(CFrameDoc* doc, CTreeDoc* tree, PrintViewState* view,
                                             bool* incompleteOut) {
    auto root = std::make_unique<CGlyph>(view);
    reportprovider::ForgetReportIds(doc);
    auto* outputTree = dynamic_cast<COutputTreeDoc*>(tree);
    if (!outputTree) return root.release();
    if (FrameDataSets* sets = doc ? doc->GetDataSets() : nullptr)
        if (InGeneralDataSet* general = sets->GetGeneralDataSet())
            CReportHeaderFooter::SetDesignerName(general->designerName.c_str());
    root->AddChild(BuildTitlePage(doc, view));
    // With messages of the input check or of the calculation, the errors
    // and warnings page is part of the report.
    {
        FrameDataSets* sets = doc ? doc->GetDataSets() : nullptr;
        CErrorList* output = doc ? doc->GetOutputErrorList() : nullptr;
        const int messages = (sets ? sets->GetErrorList().GetCount() : 0) + (output ? output->GetCount() : 0);
        const int warnings = messages > 0 ? tree->FindItemByLabel(21726) : -1;
        if (warnings >= 0) tree->SetNodeState(warnings, kStateOn);
    }
    const bool incomplete = BuildReport(doc, root.get(), tree, false, false);
    if (incompleteOut) *incompleteOut = incomplete;
    return root.release();
}

CGlyph* CReportProvider::BuildResultsReport(CFrameDoc* doc, PrintViewState* view, bool inputOnly) {
    auto root = std::make_unique<CGlyph>(view);
    auto* tree = doc ? dynamic_cast<COutputTreeDoc*>(doc->GetOutputTreeDoc()) : nullptr;
    reportprovider::ForgetReportIds(doc);
    if (tree) BuildReport(doc, root.get(), tree, true, inputOnly);
    return root.release();
}

void CReportProvider::WriteResultsXml(CFrameDoc& doc, Archive& ar, bool inputOnly) {
    HeadlessViewWindow window;
    PrintViewState view(&window);
    std::unique_ptr<CGlyph> root(BuildResultsReport(&doc, &view, inputOnly));
    root->WriteXml(ar, 0);
}

namespace {

// The results of an item of the frame as its reports show them (the item
// calculated and the document's results valid).
bool ItemShown(CFrameDoc* doc, reportbuild::ItemKind kind) {
    const OutputDataItem* item = reportbuild::Item(doc, kind);
    return item && item->HasShownResults();
}

// The earthquake note NoEarthquakeNote gives in place of a page.
bool EarthquakeNoteShown(CFrameDoc* doc, int gl) {
    if (!doc || (gl != 21796 && gl != 21797)) return false;
    FrameDataSets* sets = doc->GetDataSets();
    InLoadsDataSet* loads = sets ? sets->GetLoadsDataSet() : nullptr;
    return loads && !loads->HasEarthquakeCombination();
}

}  // namespace

std::optional<bool> CReportProvider::KnownReportShown(CFrameDoc* doc, CTreeDoc* tree, int node) {
    using namespace reportbuild;
    if (!tree || !tree->IsValidIndex(node)) return false;
    // The program's own builders of the items' charts and tables: each
    // gives a glyph whenever its item's results are shown, but for the
    // cases named below.
    using Builder = CGlyph* (*)(OutputDataItem&, PrintViewState*, int, std::vector<int>*);
    const OutputGlyphHooks& hooks = OutputGlyphHooksRef();
    const Builder* graphics = hooks.buildGraphic.target<Builder>();
    const Builder* tables = hooks.buildTable.target<Builder>();
    const bool ownGraphics = graphics && *graphics == &frameresults::BuildItemGraphic;
    const bool ownTables = tables && *tables == &frameresults::BuildItemTable;
    const int l = tree->GetLabelId(node);
    const int p = tree->GetParentIndex(node);
    const int pl = tree->IsValidIndex(p) ? tree->GetLabelId(p) : 0;
    const int g = tree->IsValidIndex(p) ? tree->GetParentIndex(p) : -1;
    const int gl = tree->IsValidIndex(g) ? tree->GetLabelId(g) : 0;
    const std::optional<bool> unknown;
    auto frameTable = [&]() -> std::optional<bool> { return ownTables ? ItemShown(doc, kFrame) : unknown; };
    // BuildGraphicReport's charts.
    auto graphic = [&]() -> std::optional<bool> {
        if (!ownGraphics) return unknown;
        const int r = tree->GetViewId(node);
        // The tendon force charts, the frame's diagrams and envelopes, the
        // tendon action charts: a glyph whatever the results hold.
        if (r == 156) return ItemShown(doc, kPrestressForces);
        if ((r >= 157 && r <= 161) || (r >= 164 && r <= 168) || (r >= 207 && r <= 209) || r == 268)
            return ItemShown(doc, kFrame);
        if (r == 162 || r == 163 || (r >= 390 && r <= 393)) return EarthquakeNoteShown(doc, gl) || ItemShown(doc, kFrame);
        if (r == 170) return ItemShown(doc, kBeamShear);
        // The deflection charts of a pattern the run formed.
        if (r == 171) {
            auto* deflect = dynamic_cast<OutDeflect*>(Item(doc, kDeflect));
            return deflect && deflect->HasShownResults() && frameresults::DeflectionChartsShown(*deflect, pl);
        }
        if ((r >= 172 && r <= 180) || (r >= 210 && r <= 215) || r == 269 || r == 270 || (r >= 394 && r <= 396))
            return ItemShown(doc, kFramedes);
        if (r == 181) return ItemShown(doc, kPrestact);
        if (r == 182) {
            const OutputDataItem* layout = Item(doc, kDetrebar);
            return layout && layout->IsCalculated() && layout->HasShownResults();
        }
        return false;
    };

    if (Among(l, {413, 13361, 13365, 13399, 13400, 13401, 21735, 33888})) {
        if (!tree->IsValidIndex(p) || !Among(gl, {21740, 33021, 33022})) return false;
        if (pl == 21725) return graphic();
        // The ultimate tables note the comments they show in the design
        // for the charts of a composed report to leave out; a composed
        // report forgets the notes made before it (ForgetReportIds), so
        // telling them without building loses nothing.
        if (!ownTables) return unknown;
        // A frame without prestress has no transfer table.
        const auto* design = dynamic_cast<const OutFramedes*>(Item(doc, kFramedes));
        if (!design || !design->HasShownResults()) return false;
        return !(l == 13365 && design->prestressType == 'N');
    }
    switch (l) {
    case 21724: break;  // "Text": below
    case 21725:
        if (pl == 33380) return TendonProfileChartsShown(doc);
        return graphic();
    case 21730: return frameTable();
    case 21737:
        if (pl == 21485 || pl == 21732) return frameTable();
        return false;
    case 21891: {
        FrameDataSets* sets = doc ? doc->GetDataSets() : nullptr;
        InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
        return spans && spans->numOfSpans > 0;
    }
    // The detailed reinforcement's tables: a glyph whenever its results
    // are shown.
    case 33235: {
        if (tree->IsValidIndex(p)) return false;
        if (!ownTables) return unknown;
        const OutputDataItem* detail = Item(doc, kDetreinf);
        return detail && detail->HasShownResults();
    }
    case 21727: {
        if (!ownTables) return unknown;
        const OutputDataItem* properties = Item(doc, kEframe);
        return properties && properties->HasShownResults();
    }
    // The punching tables of a check that covers every support.
    case 21743: {
        if (!ownTables) return unknown;
        const auto* punch = dynamic_cast<const OutPunchShear*>(Item(doc, kPunchShear));
        FrameDataSets* sets = doc ? doc->GetDataSets() : nullptr;
        const InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
        return punch && punch->HasShownResults() && spans && punch->CoversSupports(spans->numOfSpans + 1);
    }
    // The load graphics: a group whatever the loads hold.
    case 21890: return true;
    case 21726: case 21893: return unknown;
    default: return false;
    }
    // "Text" nodes.
    if (pl == 33380) return ProfileHeightsShown(doc);
    if (gl == 0 && pl == kStrInput) return unknown;  // the input tables
    // The layout's bar tables: a glyph whenever its results are shown.
    if (gl == 0 && pl == 33244) {
        if (!ownTables) return unknown;
        const OutputDataItem* layout = Item(doc, kDetrebar);
        return layout && layout->HasShownResults();
    }
    if (gl == 0) return false;
    if (!ownTables) return unknown;
    // The tendon force and tendon action tables: a glyph whatever the
    // results hold.
    if (gl == 10037 && pl == 21729) return ItemShown(doc, kPrestressForces);
    if (gl == 10037 && pl == 33243) return ItemShown(doc, kPrestact);
    if (gl == 21485 || gl == 21732) return ItemShown(doc, kFrame);
    // The deflection tables of a pattern the run formed (the note of the
    // comments they show is one a composed report forgets, as above).
    if (gl == 21486) {
        if (!ownTables) return unknown;
        auto* deflect = dynamic_cast<OutDeflect*>(Item(doc, kDeflect));
        return deflect && deflect->HasShownResults() && frameresults::DeflectionTablesShown(*deflect, pl);
    }
    if (gl == 21744 || gl == 33359) return ItemShown(doc, kBeamShear);
    if (Among(gl, {21795, 21796, 21797})) return EarthquakeNoteShown(doc, gl) || ItemShown(doc, kFrame);
    if (gl == 32966 && (pl == 15150 || pl == 15151) && tree->IsValidIndex(tree->GetParentIndex(g)))
        return ItemShown(doc, kFrame);
    if (Among(gl, {33867, 33868, 33869})) return ItemShown(doc, kFrame);
    return false;
}

void CReportProvider::RefreshOutputTree(CFrameDoc* doc) {
    auto* tree = doc ? dynamic_cast<COutputTreeDoc*>(doc->GetOutputTreeDoc()) : nullptr;
    if (!tree) return;
    FrameDataSets* sets = doc->GetDataSets();
    if (InLoadsDataSet* loads = sets ? sets->GetLoadsDataSet() : nullptr) {
        std::vector<std::string> titles;
        std::vector<short> definitions;
        loads->GetLoadCaseTitles(titles, false, &definitions);
        tree->SetLoadCaseCount(loads->numOfLoadCases);
        tree->RefreshLoadCaseNodes(titles, definitions);
    }
    HeadlessViewWindow window;
    PrintViewState view(&window);
    for (int k = 0; k < tree->GetCount(); ++k) {
        if (tree->GetNodeType(k) != kNodeCheckBox) continue;
        const COLORREF was = tree->GetColour(k);
        if (tree->GetViewId(k) == COutputTreeDoc::kInputTextView) continue;  // the input text of the composed report
        // The warnings page is always there; building it would run the
        // input check at every refresh of the tree.
        const bool warnings = tree->GetLabelId(k) == kStrWarningsNode;
        // A node's report is built only where what it would hold is not
        // known without it.
        bool shown = warnings;
        if (!warnings) {
            if (const std::optional<bool> known = KnownReportShown(doc, tree, k)) {
                shown = *known;
            } else {
                std::unique_ptr<CGlyph> glyph(BuildReportGlyph(doc, tree, k, &view));
                shown = glyph != nullptr;
            }
        }
        // The input reports, which need no calculation, are green.
        const int root = tree->GetRootIndex(k), parent = tree->GetParentIndex(k);
        const bool input = tree->GetLabelId(root) == 233 &&
                           !(tree->GetLabelId(k) == COutputTreeDoc::kLabelText && tree->GetLabelId(parent) == 33380);
        if (shown) {
            if (was == kTreeColourNoOutput) tree->SetColour(k, input ? kTreeColourGreen : 0);
        } else {
            tree->SetColour(k, kTreeColourNoOutput);
        }
    }
}
