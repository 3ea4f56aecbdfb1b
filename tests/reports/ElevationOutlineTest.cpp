// The frame elevation chart over frames made by File > New > Frame: the
// outline segments of the frame model's view with the pen and the curve of
// their line style, the support symbols kept out of drawing files, the
// chart of the spans alone, the frame graphics' drawing file with each
// edge of the elevation and of the plan written once, and the docked plan
// view showing the columns above in front of the columns below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/MainFrame.h"
#include "graphics/Chart2D.h"
#include "graphics/ClipDC.h"
#include "graphics/ConcreteShapeChart.h"
#include "graphics/GdiProvider.h"
#include "graphics/Glyph.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReportSettings.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "model/FrameModel.h"
#include "platform/Files.h"
#include "reports/DxfExport.h"
#include "reports/ElevationView.h"
#include "reports/ReportProvider.h"
#include "tests/graphics/BuiltinReportSettingsScope.h"
#include "tests/input/loads/LoadsTestSupport.h"
#include "tests/model/FrameModelSupport.h"
#include "tests/support/TestEnvironment.h"

namespace elevation_outline_test {

class ElevationOutline : public loadstest::NewFrameFixture {
protected:
    // The chart of a view of the frame, as the report (subdued 1) or the
    // docked view (0) makes it.
    std::unique_ptr<CConcreteShapeChart2D> Chart(int view, int subdued) {
        return std::unique_ptr<CConcreteShapeChart2D>(CReportProvider::CreateElevationChart(Spans(), nullptr, view, subdued));
    }
    static int CountCurve(const CChart2D& c, int curve) {
        int n = 0;
        for (int i = 0; i < c.GetSegmentCount(); ++i) n += c.GetSegment(i).curveId == curve ? 1 : 0;
        return n;
    }
    static int CountModelSegments(const FrameModel& m, int view, int style) {
        float a, b, c, d;
        int s = 0, n = 0;
        for (int i = 1; m.GetOutlineSegment(view, i, &a, &b, &c, &d, &s); ++i) n += s == style ? 1 : 0;
        return n;
    }
};

// Every segment of the model's view is in the chart at its place along the
// frame (the first support at x = 0), visible edges under curve 6, hidden
// ones under curve 7, the columns under curves 10 and 11, each drawn in
// the pen of its style: grey, or dark grey when the outline is a
// background.
TEST_F(ElevationOutline, SegmentsTakeThePenAndCurveOfTheirStyle) {
    FrameDataSets& sets = Make(loadstest::WithDrops(loadstest::PlateFrame(3, 8000.0f)));
    const FrameModel& m = *sets.GetFrameModel();
    for (int view : {0, 1, 2}) {
        SCOPED_TRACE(view);
        auto chart = Chart(view, 0);
        for (int style = 0; style <= 5; ++style)
            EXPECT_EQ(CountCurve(*chart, 6 + style), CountModelSegments(m, view, style)) << style;
        EXPECT_GT(CountCurve(*chart, 6), 0);
        EXPECT_EQ(chart->GetCurvePen(6, nullptr, nullptr), CGDIProvider::GetPen(2));
        if (view == 2) {
            EXPECT_GT(CountCurve(*chart, 7), 0);  // the drops' sides under the slab
            EXPECT_EQ(chart->GetCurvePen(7, nullptr, nullptr), CGDIProvider::GetPen(13));
            EXPECT_EQ(chart->GetCurvePen(10, nullptr, nullptr), CGDIProvider::GetPen(7));
            // Every column below stands under a column above of its own
            // size: only the ones above are drawn (a column below that
            // reaches beyond, in its dotted pen, is the plan tests').
            EXPECT_EQ(CountCurve(*chart, 11), 0);
        }
        auto subdued = Chart(view, 1);
        EXPECT_EQ(subdued->GetCurvePen(6, nullptr, nullptr), CGDIProvider::GetPen(1));
    }
    // The elevation's first segment where the model has it: the slab's end
    // face at the frame's start, 200 before the first support.
    auto chart = Chart(1, 0);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int style = 0;
    ASSERT_TRUE(m.GetOutlineSegment(1, 1, &x1, &y1, &x2, &y2, &style));
    const ChartSegment& first = chart->GetSegment(0);
    EXPECT_FLOAT_EQ(first.x1, x1 - Spans().GetRowStart(1));
    EXPECT_FLOAT_EQ(first.x1, -200.0f);
    EXPECT_FLOAT_EQ(first.y2, y2);
    // The y range is the model's extents of the view.
    float top = 0, bottom = 0;
    m.GetExtents(1, &top, &bottom);
    EXPECT_FLOAT_EQ(chart->GetYMax(), top);
    EXPECT_FLOAT_EQ(chart->GetYMin(), bottom);
}

// The support symbols: the elevations draw them (hatched bases on the
// columns' far ends in the full elevation, break lines in the elevation)
// under curve 12345, which no drawing file receives; the plan draws none.
// Each view's chart is of the kind that titles its axes: lengths along the
// frame, depths in the elevations in the unit of small lengths, widths in
// the plan in that of lengths; support labels above the chart only.
TEST_F(ElevationOutline, EachViewsChartTitlesItsAxesByItsKind) {
    Make(loadstest::PlateFrame(3, 8000.0f));
    struct Case {
        int view, kind;
    };
    for (const Case c : {Case{0, 16}, Case{1, 15}, Case{2, 17}}) {
        SCOPED_TRACE(c.view);
        auto chart = Chart(c.view, 0);
        EXPECT_EQ(chart->GetKind(), c.kind);
        EXPECT_EQ(chart->GetHeight(), 120);
        EXPECT_TRUE(chart->GetOption(kOptSupportLabelsTop));
        EXPECT_FALSE(chart->GetOption(kOptSupportLabelsBottom));
    }
    // In the metric system the elevation's depths are in cm and the plan's
    // widths in m.
    GetMainFrame()->SetUnitSystem(5, false);
    auto elevation = Chart(1, 0);
    auto plan = Chart(2, 0);
    elevation->OnUnitsChanged();
    plan->OnUnitsChanged();
    EXPECT_EQ(elevation->GetXUnit(), 693);
    EXPECT_EQ(elevation->GetYUnit(), 690);
    EXPECT_EQ(plan->GetYUnit(), 693);
    GetMainFrame()->SetUnitSystem(4, false);
}

TEST_F(ElevationOutline, SupportSymbolsInTheElevationsOnly) {
    Make(loadstest::PlateFrame(3, 8000.0f));
    // Full elevation: 8 hatched bases of a line and four strokes each.
    EXPECT_EQ(CountCurve(*Chart(0, 0), CChart2D::kOutlineCurve), 8 * 5);
    // Elevation: 8 break lines of five lines each.
    EXPECT_EQ(CountCurve(*Chart(1, 0), CChart2D::kOutlineCurve), 8 * 5);
    auto plan = Chart(2, 0);
    EXPECT_EQ(CountCurve(*plan, CChart2D::kOutlineCurve), 0);
    EXPECT_EQ(plan->GetPolygonCount(), 0);
}

// View kind 3: the spans alone, as long as the frame has them (no end-row
// rule), with no outline and no symbols.
TEST_F(ElevationOutline, ViewKindThreeGivesTheSpansOnly) {
    Make(loadstest::PlateFrame(3, 8000.0f));
    auto chart = Chart(3, 0);
    EXPECT_EQ(chart->GetSegmentCount(), 0);
    EXPECT_EQ(chart->GetPolygonCount(), 0);
    EXPECT_FLOAT_EQ(chart->SpanEndX(1, true), 8000.0f);
    // With the end-row rule the first row is half the 400 end column long.
    EXPECT_FLOAT_EQ(Chart(1, 0)->SpanStartX(0, true), -200.0f);
}

// With a left cantilever of 1500 the chart starts at the cantilever's tip:
// the outline from x = 0, the first support's symbols at 1500.
TEST_F(ElevationOutline, ALeftCantileverMovesTheOutlineWithTheSpans) {
    NewFrameSettings settings = loadstest::PlateFrame(3, 8000.0f);
    settings.leftCantilever = 1;
    Make(settings);
    auto chart = Chart(0, 0);
    float least = 1e9f;
    for (int i = 0; i < chart->GetSegmentCount(); ++i) {
        const ChartSegment& s = chart->GetSegment(i);
        if (s.curveId == 6) least = std::min({least, s.x1, s.x2});
    }
    EXPECT_FLOAT_EQ(least, 0.0f);
    EXPECT_FLOAT_EQ(chart->SpanEndX(0, true), 1500.0f);
    // The hatched base on the first upper column, 600 wide around 1500.
    bool found = false;
    for (int i = 0; i < chart->GetSegmentCount(); ++i) {
        const ChartSegment& s = chart->GetSegment(i);
        found = found || (s.curveId == CChart2D::kOutlineCurve && s.x1 == 1200.0f && s.x2 == 1800.0f && s.y1 == 3000.0f);
    }
    EXPECT_TRUE(found);
}

// The three symbols in chart coordinates, a symbol of width 60 and height
// 30 at (1000, 0).
TEST_F(ElevationOutline, TheSymbolsShapes) {
    CConcreteShapeChart2D chart(nullptr);
    // A pin below the level: the triangle's apex 10 under it, its base 30
    // under it and 60 wide.
    CReportProvider::DrawSupportSymbol(chart, 1000, 0, 60, 30, 0, 0, 0);
    ASSERT_EQ(chart.GetPolygonCount(), 1);
    EXPECT_EQ(chart.GetSegmentCount(), 0);
    // A hatched base above the level (side 1): the base line and strokes
    // rising to the left from 1000 - 30 + i x 15, i = 1 to 4.
    CReportProvider::DrawSupportSymbol(chart, 1000, 0, 60, 30, 1, 1, 0);
    ASSERT_EQ(chart.GetSegmentCount(), 5);
    const ChartSegment& base = chart.GetSegment(0);
    EXPECT_FLOAT_EQ(base.x1, 970.0f);
    EXPECT_FLOAT_EQ(base.x2, 1030.0f);
    const ChartSegment& stroke = chart.GetSegment(1);
    EXPECT_FLOAT_EQ(stroke.x1, 985.0f);
    EXPECT_FLOAT_EQ(stroke.x2, 955.0f);
    EXPECT_FLOAT_EQ(stroke.y2, 30.0f);
    // A break line: five lines through the zigzag of height 30.
    CReportProvider::DrawSupportSymbol(chart, 1000, 0, 60, 30, 0, 2, 0);
    ASSERT_EQ(chart.GetSegmentCount(), 10);
    EXPECT_FLOAT_EQ(chart.GetSegment(6).y2, -30.0f);
    EXPECT_FLOAT_EQ(chart.GetSegment(7).y2, 30.0f);
    // Any other kind draws nothing.
    CReportProvider::DrawSupportSymbol(chart, 1000, 0, 60, 30, 0, 3, 0);
    EXPECT_EQ(chart.GetSegmentCount(), 10);
}

// The entities of a DXF file (CR LF lines, a group code then its value)
// of one kind on one layer, each with its group codes' numbers.
struct DxfEntity {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, radius = 0;
};

std::vector<DxfEntity> DxfEntitiesOnLayer(const std::string& path, const std::string& kind, const std::string& layer) {
    std::string text;
    plat::ReadFileText(path, text);
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string l = text.substr(start, end - start);
        const size_t first = l.find_first_not_of(' ');
        lines.push_back(first == std::string::npos ? std::string() : l.substr(first));
        start = end + 2;
    }
    std::vector<DxfEntity> out;
    bool open = false, onLayer = false;
    DxfEntity cur;
    auto close = [&] {
        if (open && onLayer) out.push_back(cur);
        open = onLayer = false;
    };
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const std::string& code = lines[i];
        const std::string& value = lines[i + 1];
        if (code == "0") {
            close();
            open = value == kind;
            cur = DxfEntity{};
            continue;
        }
        if (!open) continue;
        const double v = std::atof(value.c_str());
        if (code == "8") onLayer = value == layer;
        else if (code == "10") cur.x1 = v;
        else if (code == "20") cur.y1 = v;
        else if (code == "11") cur.x2 = v;
        else if (code == "21") cur.y2 = v;
        else if (code == "40") cur.radius = v;
    }
    close();
    return out;
}

// The LINE entities on one layer: their two points.
using DxfLine = DxfEntity;
std::vector<DxfLine> DxfLinesOnLayer(const std::string& path, const std::string& layer) {
    return DxfEntitiesOnLayer(path, "LINE", layer);
}

// A report's glyphs laid out as a 1200 x 800 report window shows them,
// then written to `path` by Export to DXF.
void LayOutAndExportToDxf(PrintViewState& state, CGlyph* root, const std::string& path) {
    {
        RecordingTarget target(RecordingTarget::Screen(1200, 800), false);
        state.SetRoot(root);
        state.OnPrepareDC(target, false);
        CClipDC dc(&target, 0, 0, 1200, 800);
        root->RecalcLayout(&dc, 1200);
    }
    std::string error;
    ASSERT_TRUE(ExportViewToDxf(state, path, &error)) << error;
    state.SetRoot(nullptr);
}

// The tolerance of the drawing's comparisons: a thousandth of its extent
// across.
double DrawingTolerance(const std::vector<DxfLine>& lines) {
    double lo = 1e300, hi = -1e300;
    for (const DxfLine& l : lines) lo = std::min({lo, l.x1, l.x2}), hi = std::max({hi, l.x1, l.x2});
    return 1e-3 * (hi - lo);
}

// The length two lines share: 0 unless they lie on one line (each end of
// the second within tolerance of the first's line) and overlap along it.
double SharedLength(const DxfLine& a, const DxfLine& b, double tolerance) {
    const double dx = a.x2 - a.x1, dy = a.y2 - a.y1, len = std::hypot(dx, dy);
    if (len < tolerance) return 0.0;
    const double ux = dx / len, uy = dy / len;
    auto off = [&](double x, double y) { return std::fabs((x - a.x1) * uy - (y - a.y1) * ux); };
    if (off(b.x1, b.y1) > tolerance || off(b.x2, b.y2) > tolerance) return 0.0;
    auto along = [&](double x, double y) { return (x - a.x1) * ux + (y - a.y1) * uy; };
    const double b0 = along(b.x1, b.y1), b1 = along(b.x2, b.y2);
    return std::min(len, std::max(b0, b1)) - std::max(0.0, std::min(b0, b1));
}

// The elevation chart of the frame graphics exported to a drawing file: on
// the outline layer no two lines lie one on the other. In a drawing file a
// hidden edge is a line like any other, so an edge hidden behind a drawn
// edge at the same place of the section (a drop's side behind a
// transverse beam's side) would be a second line on the first; the point
// profiles keep the front one only. (The plan's file is the next test's.)
TEST_F(ElevationOutline, TheElevationsDrawingFileWritesEachEdgeOnce) {
    BuiltinReportSettingsScope settings;
    BuiltinSettings().dxfLayers[kDxfLayerOutline].name = "Outline";
    struct Case {
        const char* what;
        bool transverseBeam;
    };
    const Case cases[] = {{"the New Frame dialog's drop panels", false},
                          {"a transverse beam crossing the drop at support 2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDataSets& sets = Make(loadstest::WithDrops(loadstest::PlateFrame(3, 8000.0f)));
        if (c.transverseBeam) {
            // 500 deep from the top, 300 to each side of the support.
            modeltest::SetTransverseBeam(sets, 2, 1, 500.0f, 300.0f, 300.0f);
            sets.RebuildModels(0);
        }
        HeadlessViewWindow window(1200, 800);
        PrintViewState state(&window);
        // The frame graphics' elevation chart, as the report makes it.
        auto root = std::make_unique<CGlyph>(&state);
        root->AddChild(CReportProvider::CreateElevationChart(Spans(), &state, 1));
        const std::string path =
            testenv::MakeTempFolder("frame_graphics_dxf") + (c.transverseBeam ? "crossing.dxf" : "drops.dxf");
        ASSERT_NO_FATAL_FAILURE(LayOutAndExportToDxf(state, root.get(), path));
        const std::vector<DxfLine> lines = DxfLinesOnLayer(path, "Outline");
        ASSERT_GT(lines.size(), 20u);
        const double tolerance = DrawingTolerance(lines);
        int doubled = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            for (size_t j = i + 1; j < lines.size(); ++j)
                if (SharedLength(lines[i], lines[j], tolerance) > tolerance) {
                    ++doubled;
                    ADD_FAILURE() << "lines on one another: (" << lines[i].x1 << ", " << lines[i].y1 << ")-("
                                  << lines[i].x2 << ", " << lines[i].y2 << ") and (" << lines[j].x1 << ", "
                                  << lines[j].y1 << ")-(" << lines[j].x2 << ", " << lines[j].y2 << ")";
                    if (doubled > 5) return;
                }
    }
}

// The frames of the plan's tests: made by File > New > Frame, then edited
// on the columns page as its grid makes the edit (record r is support
// r + 1; field 2 the height above, 3 the diameter above, 7 below, 9 the
// length along the frame below).
enum class PlanFrame {
    kColumnsAboveAndBelow,
    kDropPanels,
    kTransverseBeam,
    kLongerColumnBelow,
    kRoundColumns,
    kNoColumnAboveSupport1
};

struct PlanCase {
    const char* what;
    PlanFrame frame;
};

const PlanCase kPlanCases[] = {
    {"a flat slab on 400 x 400 columns above and below", PlanFrame::kColumnsAboveAndBelow},
    {"the New Frame dialog's drop panels", PlanFrame::kDropPanels},
    {"a transverse beam at support 2", PlanFrame::kTransverseBeam},
    {"a column below support 2 600 long along the frame", PlanFrame::kLongerColumnBelow},
    {"round columns 400 across above and below support 2", PlanFrame::kRoundColumns},
    {"no column above support 1", PlanFrame::kNoColumnAboveSupport1},
};

class PlanDrawing : public ElevationOutline {
protected:
    FrameDataSets& MakePlanFrame(PlanFrame kind) {
        NewFrameSettings settings = loadstest::PlateFrame(3, 8000.0f);
        if (kind == PlanFrame::kDropPanels) settings = loadstest::WithDrops(settings);
        FrameDataSets& sets = Make(settings);
        InColumnsDataSet& columns = *sets.GetColumnsDataSet();
        switch (kind) {
            case PlanFrame::kTransverseBeam:
                // 500 deep from the top, 300 to each side of the support.
                modeltest::SetTransverseBeam(sets, 2, 1, 500.0f, 300.0f, 300.0f);
                sets.RebuildModels(0);
                break;
            case PlanFrame::kLongerColumnBelow:
                EXPECT_TRUE(Edit(columns, 9, 1, 2, 600.0f));
                sets.RebuildModels(0);
                break;
            case PlanFrame::kRoundColumns:
                EXPECT_TRUE(Edit(columns, 3, 1, 2, 400.0f));
                EXPECT_TRUE(Edit(columns, 7, 1, 2, 400.0f));
                sets.RebuildModels(0);
                break;
            case PlanFrame::kNoColumnAboveSupport1:
                EXPECT_TRUE(Edit(columns, 2, 0, 2, 0.0f));
                sets.RebuildModels(0);
                break;
            default:
                break;
        }
        return sets;
    }
};

// The frame graphics report (the elevation and the plan) exported to a
// drawing file, as Export to DXF writes it: on the outline layer no line
// lies on another and no circle on another. In a file every edge is a
// line of the layer's own line type, so a column's outline below the slab
// drawn where the column above has its own would double the column's
// outline; the column above, the one seen, is kept. Where the column
// below reaches beyond the one above, that part of its outline stays.
TEST_F(PlanDrawing, ThePlansDrawingFileWritesEachEdgeOnce) {
    BuiltinReportSettingsScope settings;
    BuiltinSettings().dxfLayers[kDxfLayerOutline].name = "Outline";
    for (const PlanCase& c : kPlanCases) {
        SCOPED_TRACE(c.what);
        MakePlanFrame(c.frame);
        HeadlessViewWindow window(1200, 800);
        PrintViewState state(&window);
        std::unique_ptr<CGlyph> root(CReportProvider::BuildFrameGraphics(frame, nullptr, &state));
        ASSERT_NE(root, nullptr);
        const std::string path = testenv::MakeTempFolder("frame_plan_dxf") + "plan.dxf";
        ASSERT_NO_FATAL_FAILURE(LayOutAndExportToDxf(state, root.get(), path));
        const std::vector<DxfLine> lines = DxfLinesOnLayer(path, "Outline");
        ASSERT_GT(lines.size(), 20u);
        const double tolerance = DrawingTolerance(lines);
        auto same = [&](double a, double b) { return std::fabs(a - b) <= tolerance; };
        int coincident = 0, overlapping = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            for (size_t j = i + 1; j < lines.size(); ++j) {
                const DxfLine& a = lines[i];
                const DxfLine& b = lines[j];
                const bool forward = same(a.x1, b.x1) && same(a.y1, b.y1) && same(a.x2, b.x2) && same(a.y2, b.y2);
                const bool backward = same(a.x1, b.x2) && same(a.y1, b.y2) && same(a.x2, b.x1) && same(a.y2, b.y1);
                coincident += forward || backward ? 1 : 0;
                if (SharedLength(a, b, tolerance) > tolerance) {
                    if (++overlapping <= 5)
                        ADD_FAILURE() << "lines on one another: (" << a.x1 << ", " << a.y1 << ")-(" << a.x2 << ", "
                                      << a.y2 << ") and (" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2
                                      << ")";
                }
            }
        EXPECT_EQ(coincident, 0);
        EXPECT_EQ(overlapping, 0);

        // What is written of the columns, in the file's millimetres: the
        // plan's centreline lies midway between the slab's edges, the two
        // levels 8000 apart whose lines along the frame add up to its whole
        // 24400 (the elevation's top and soffit do too, 250 apart).
        std::map<long, double> along;
        for (const DxfLine& l : lines)
            if (std::fabs(l.y1 - l.y2) < 1.0) along[std::lround(l.y1)] += std::fabs(l.x2 - l.x1);
        double centre = 0.0;
        bool found = false;
        for (const auto& a : along)
            for (const auto& b : along)
                if (!found && a.second > 24399.0 && b.second > 24399.0 && std::labs(a.first - b.first - 8000) <= 1)
                    centre = 0.5 * static_cast<double>(a.first + b.first), found = true;
        ASSERT_TRUE(found);
        auto written = [&](double x1, double y1, double x2, double y2) {
            y1 += centre, y2 += centre;
            auto near = [](double a, double b) { return std::fabs(a - b) < 1.0; };
            for (const DxfLine& l : lines)
                if ((near(l.x1, x1) && near(l.y1, y1) && near(l.x2, x2) && near(l.y2, y2)) ||
                    (near(l.x1, x2) && near(l.y1, y2) && near(l.x2, x1) && near(l.y2, y1)))
                    return true;
            return false;
        };
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "support " << i + 1);
            const double x = 8000.0 * i;
            const bool round = i == 1 && c.frame == PlanFrame::kRoundColumns;
            const bool belowOnly = i == 0 && c.frame == PlanFrame::kNoColumnAboveSupport1;
            // The column above: its four sides, 400 x 400 around the
            // support (none where it is round). Where only the column below
            // stands, its sides are the same but the one on the slab's end:
            // the end, seen, is in front of it there.
            EXPECT_EQ(written(x - 200, -200, x - 200, 200), !round && !belowOnly);
            EXPECT_EQ(written(x + 200, -200, x + 200, 200), !round);
            EXPECT_EQ(written(x - 200, 200, x + 200, 200), !round);
            EXPECT_EQ(written(x - 200, -200, x + 200, -200), !round);
            if (i == 1 && c.frame == PlanFrame::kLongerColumnBelow) {
                // The column below, 600 along the frame: its ends at 300
                // from the support and its sides' 100 beyond the column
                // above at either end.
                EXPECT_TRUE(written(x - 300, -200, x - 300, 200));
                EXPECT_TRUE(written(x + 300, -200, x + 300, 200));
                for (double y : {-200.0, 200.0}) {
                    EXPECT_TRUE(written(x - 300, y, x - 200, y)) << y;
                    EXPECT_TRUE(written(x + 200, y, x + 300, y)) << y;
                }
            }
        }
        // The slab's ends: either side of the end column's face; whole
        // where no column stands above.
        for (double x : {-200.0, 24200.0}) {
            if (x < 0 && c.frame == PlanFrame::kNoColumnAboveSupport1) {
                EXPECT_TRUE(written(x, -4000, x, 4000));
                continue;
            }
            EXPECT_TRUE(written(x, -4000, x, -200)) << x;
            EXPECT_TRUE(written(x, 200, x, 4000)) << x;
        }
        // The round columns: one circle, 400 across, where the column above
        // stands on the one below of the same size.
        const std::vector<DxfEntity> circles = DxfEntitiesOnLayer(path, "CIRCLE", "Outline");
        ASSERT_EQ(circles.size(), c.frame == PlanFrame::kRoundColumns ? 1u : 0u);
        if (!circles.empty()) {
            EXPECT_NEAR(circles[0].x1, 8000.0, 1.0);
            EXPECT_NEAR(circles[0].y1, centre, 1.0);
            EXPECT_NEAR(circles[0].radius, 200.0, 1.0);
        }
    }
}

// The pen of the last line drawn through a device point (what is seen
// there: a later line covers an earlier one), null when none passes.
const DrawPen* SeenPen(const RecordingTarget& target, DevicePoint p, DrawPen* out) {
    const DrawPen* seen = nullptr;
    for (const RecordingTarget::Call& call : target.calls) {
        if (call.op != "LineTo") continue;  // from (args 0, 1) to (args 2, 3)
        const DevicePoint at{call.args[0], call.args[1]}, to{call.args[2], call.args[3]};
        const double dx = to.x - at.x, dy = to.y - at.y, len = std::hypot(dx, dy);
        const double along = len > 0 ? ((p.x - at.x) * dx + (p.y - at.y) * dy) / len : 0.0;
        const double off = len > 0 ? std::fabs((p.x - at.x) * dy - (p.y - at.y) * dx) / len
                                   : std::hypot(p.x - at.x, p.y - at.y);
        if (off <= 0.5 && along >= -0.5 && along <= len + 0.5) {
            *out = call.pen;
            seen = out;
        }
    }
    return seen;
}

// The docked plan view on the screen: what is seen at the columns is what
// the view showed when the column below was drawn under the column above:
// the column above's sides in its pen (solid magenta), the column below
// only where it reaches beyond the column above (dotted magenta), the
// slab's ends in the edge pen (grey). A round column above seen on one of
// the same size below: its circle drawn last there, in the pen of the
// column above. Only where a column below has no column above and its
// side lies on the slab's end is the end, seen, now in front of that
// side, as a seen edge is in front of a hidden one everywhere else
// (before, the dotted side was drawn over the end). Supports at 0, 8000,
// 16000 and 24000 along the chart, the slab's ends 200 beyond the end
// supports (half the 400 end columns).
TEST_F(PlanDrawing, TheDockedPlanShowsTheColumnsAsBefore) {
    struct Probe {
        float x, y;
        int pen;  // -1: no line there
    };
    const DrawPen* above = CGDIProvider::GetPen(7);
    for (const PlanCase& c : kPlanCases) {
        SCOPED_TRACE(c.what);
        MakePlanFrame(c.frame);
        std::vector<Probe> probes = {{-200.0f, 3000.0f, 2}, {24200.0f, -3000.0f, 2}};
        for (int i = 0; i < 4; ++i) {
            const float x = 8000.0f * static_cast<float>(i);
            if (i == 1 && c.frame == PlanFrame::kRoundColumns) {
                // No side of a square where the circle stands.
                probes.push_back({x + 200.0f, 100.0f, -1});
                continue;
            }
            if (i == 0 && c.frame == PlanFrame::kNoColumnAboveSupport1) {
                // The column below seen through the slab, dotted; its
                // side on the slab's end is behind the end, which is seen.
                for (const Probe p : {Probe{x - 200.0f, 0.0f, 2}, Probe{x + 200.0f, 0.0f, 17},
                                      Probe{x, 200.0f, 17}, Probe{x, -200.0f, 17}})
                    probes.push_back(p);
                continue;
            }
            for (const Probe p : {Probe{x - 200.0f, 0.0f, 7}, Probe{x + 200.0f, 0.0f, 7}, Probe{x, 200.0f, 7},
                                  Probe{x, -200.0f, 7}})
                probes.push_back(p);
            if (i == 1 && c.frame == PlanFrame::kLongerColumnBelow)
                for (const Probe p : {Probe{x - 300.0f, 0.0f, 17}, Probe{x + 300.0f, 0.0f, 17},
                                      Probe{x - 250.0f, 200.0f, 17}, Probe{x + 250.0f, -200.0f, 17}})
                    probes.push_back(p);
        }
        HeadlessViewWindow window(1600, 700);
        PrintViewState state(&window);
        CElevationView plan(CElevationView::kPlan);
        plan.RefreshView(frame, &state);
        CConcreteShapeChart2D* chart = plan.GetChart();
        ASSERT_NE(chart, nullptr);
        RecordingTarget target(RecordingTarget::Screen(1600, 700), false);
        state.SetRoot(chart);
        state.OnPrepareDC(target, false);
        CClipDC dc(&target, 0, 0, 1600, 700);
        chart->RecalcLayout(&dc, 1600);
        chart->Draw(&dc, nullptr);
        state.SetRoot(nullptr);
        const float xs = chart->GetXScale(&dc, false), ys = chart->GetYScale(&dc, false);
        ASSERT_GT(xs, 0.0f);
        ASSERT_GT(ys, 0.0f);
        for (const Probe& p : probes) {
            SCOPED_TRACE(testing::Message() << "at (" << p.x << ", " << p.y << ")");
            DrawPen pen;
            const DrawPen* seen = SeenPen(target, chart->ChartToDevice(p.x, p.y, xs, ys), &pen);
            if (p.pen < 0) {
                EXPECT_EQ(seen, nullptr);
                continue;
            }
            ASSERT_NE(seen, nullptr);
            EXPECT_EQ(*seen, *CGDIProvider::GetPen(p.pen));
        }
        if (c.frame != PlanFrame::kRoundColumns) continue;
        // The circles centred on support 2: the last one drawn is the
        // column above's.
        const DevicePoint centre = chart->ChartToDevice(8000.0f, 0.0f, xs, ys);
        const RecordingTarget::Call* last = nullptr;
        for (const RecordingTarget::Call& call : target.calls)
            if (call.op == "Ellipse" && std::abs((call.args[0] + call.args[2]) / 2 - centre.x) <= 1 &&
                std::abs((call.args[1] + call.args[3]) / 2 - centre.y) <= 1)
                last = &call;
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->pen, *above);
    }
}

}  // namespace elevation_outline_test
