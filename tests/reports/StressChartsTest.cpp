// The stress charts of the flexural design as the output tree opens them,
// on a two-span post-tensioned one-way slab made by File > New > Frame
// with the shipped AS 3600-2018 files and calculated by Calculate: every
// curve passes through the stresses the design stored at each point, one
// point is checked by hand, the limit lines are those of the standard's
// clauses, and the read-out points carry the section check that the chart
// information window shows at the cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "defaults/concrete/InConcreteDataSet.h"
#include "design/OutFramedes.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/ChartInfo.h"
#include "graphics/GraphicView.h"
#include "graphics/PrintViewState.h"
#include "foundation/UnitConverter.h"
#include "graphics/SpansChart.h"
#include "ui/tree/TreeDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "reports/FlexuralDesignReports.h"
#include "reports/ReportProvider.h"
#include "reports/StressCharts.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/reports/GlyphsOf.h"

namespace stress_charts_test {

using stresscharts::IdsInUse;

constexpr int kSecondary = CChart2D::kSecondaryOffset;

// A chart's segment of a curve ending at x; null when there is none.
const ChartSegment* SegmentEndingAt(const CChart2D& chart, const std::vector<int>& ids, float x) {
    for (int i = 0; i < chart.GetSegmentCount(); ++i) {
        const ChartSegment& s = chart.GetSegment(i);
        if (std::find(ids.begin(), ids.end(), s.curveId) != ids.end() && s.x2 == x && s.x1 != s.x2) return &s;
    }
    for (int i = 0; i < chart.GetSegmentCount(); ++i) {
        const ChartSegment& s = chart.GetSegment(i);
        if (std::find(ids.begin(), ids.end(), s.curveId) != ids.end() && s.x2 == x) return &s;
    }
    return nullptr;
}

// The last read-out point at x; null when there is none.
const ChartReadoutPoint* PointAt(const CChart2D& chart, float x) {
    const ChartReadoutPoint* found = nullptr;
    for (const ChartReadoutPoint& p : chart.GetReadoutPoints())
        if (p.x == x) found = &p;
    return found;
}

int CountCurve(const CChart2D& chart, int id) {
    int n = 0;
    for (int i = 0; i < chart.GetSegmentCount(); ++i) n += chart.GetSegment(i).curveId == id;
    return n;
}

// The uncracked transformed section of a rectangle b x h (steel layers of
// area, depth and modulus at the concrete modulus ec): under the force p
// (N) on the gross centroid h / 2 and the frame's moment m (N mm, sagging
// positive) about it, the face stresses are -P/A -+ M/Z with compression
// positive: P/A +- (m + p (yt - h / 2)) / Z, Z = I / yt (top) and
// I / (h - yt) (bottom).
struct Layer {
    double area, depth, modulus;
};
struct Faces {
    double area, top, bottom;
};
Faces HandFaces(double b, double h, const std::vector<Layer>& steel, double ec, double p, double m) {
    double a = b * h, q = b * h * h / 2.0, s = b * h * h * h / 3.0;
    for (const Layer& l : steel) {
        const double extra = l.area * (l.modulus / ec - 1.0);
        a += extra;
        q += extra * l.depth;
        s += extra * l.depth * l.depth;
    }
    const double yt = q / a, inertia = s - yt * yt * a;
    const double mt = m + p * (yt - h / 2.0);
    return {a, p / a + mt * yt / inertia, p / a - mt * (h - yt) / inertia};
}

class StressCharts : public newframecommand::NewFrameCommandTest {
protected:
    void SetUp() override {
        NewFrameCommandTest::SetUp();
        view_ = std::make_unique<PrintViewState>(&headless_);
    }
    void TearDown() override {
        view_.reset();
        NewFrameCommandTest::TearDown();
    }
    // File > New > Frame: "One-way Slab & Walls", two spans of 9000, a
    // 200 slab designed in a 1000 width, post-tensioned with one tendon.
    CFrameDoc* CalculatedSlab() {
        CFrameDoc* doc = NewFrameBy([](D& d) {
            d.SelectComboFromWindow(D::kSystem, 3);
            Type(d, D::kSpans, "2");
            d.OnEditChange(D::kSpans);
            d.CheckItem(D::kPrestressed, true);
            d.OnCommand(D::kPrestressed);
            Type(d, D::kSpanLength, "9000");
            Type(d, D::kSlabDepth, "200");
            if (d.IsItemEnabled(D::kPanelWidth)) Type(d, D::kPanelWidth, "1000");
            if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "1000");
            if (d.IsItemEnabled(D::kHeightAbove)) Type(d, D::kHeightAbove, "3000");
            if (d.IsItemEnabled(D::kTendons)) Type(d, D::kTendons, "1");
        });
        if (!doc) return nullptr;
        InPrestressDataSet* prestress = doc->GetDataSets()->GetPrestressDataSet();
        if (!prestress) return nullptr;
        if (prestress->tendonCount == 0 && prestress->AddTendon(-1, 2, 3203, 0) != 1) return nullptr;
        EXPECT_TRUE(doc->Calculate(true)) << (doc->GetOutputErrorList()->GetCount() > 0
                                                  ? doc->GetOutputErrorList()->GetAt(0)->GetText()
                                                  : std::string());
        CReportProvider::RefreshOutputTree(doc);
        return doc;
    }
    // The node with the label under "Graphics" of the "Flexural Design"
    // branch.
    static int GraphicNode(CFrameDoc* doc, int label) {
        CTreeDoc* tree = doc->GetOutputTreeDoc();
        for (int k = 0; tree && k < tree->GetCount(); ++k) {
            if (tree->GetLabelId(k) != label) continue;
            const int p = tree->GetParentIndex(k);
            const int g = tree->IsValidIndex(p) ? tree->GetParentIndex(p) : -1;
            if (tree->IsValidIndex(g) && tree->GetLabelId(g) == 21740 && tree->GetLabelId(p) == 21725) return k;
        }
        return -1;
    }
    // The node's report as its view gets it.
    std::unique_ptr<CGlyph> OpenGraphic(CFrameDoc* doc, int label) {
        const int node = GraphicNode(doc, label);
        if (node < 0) return nullptr;
        view_->SetViewType(doc->GetOutputTreeDoc()->GetViewId(node));
        return std::unique_ptr<CGlyph>(CReportProvider::BuildReportGlyph(doc, doc->GetOutputTreeDoc(), node, view_.get()));
    }

    HeadlessViewWindow headless_;
    std::unique_ptr<PrintViewState> view_;
};

// The values of a load kind in a record: top, bottom, cracked compression,
// neutral axis depth and steel stress.
struct Kind {
    float top, bottom, comp, kd, steel;
};
Kind KindOf(SectionResultRecord r, int kind) {
    switch (kind) {
    case 1: return {r.permanentGroup().values[2], r.permanentGroup().values[3], r.permanentGroup().values[4],
                    r.permanentGroup().values[5], r.permanentGroup().values[6]};
    case 2: return {r.preExistingGroup().values[2], r.preExistingGroup().values[3], r.preExistingGroup().values[4],
                    r.preExistingGroup().values[5], r.preExistingGroup().values[6]};
    case 3: return {r.characteristicGroup().values[2], r.characteristicGroup().values[3],
                    r.characteristicGroup().values[4], r.characteristicGroup().values[5],
                    r.characteristicGroup().values[6]};
    case -1: return {r.transferTopStress(), r.transferBottomStress(), r.crackedCompStress(), r.crackedKd(),
                     r.tensionStressChange()};
    default: return {r.serviceTopStress(), r.serviceBottomStress(), r.serviceCrackedCompStress(),
                     r.serviceNeutralAxisDepth(), r.serviceSteelStress()};
    }
}

// Every graphic node of the flexural design: each chart's curves pass
// through the values stored at every design point (gross top and bottom,
// cracked compression, the reinforcement stress negated on the secondary
// axis, P/A on the first chart), and the read-out point there carries the
// same values with the point's depth.
TEST_F(StressCharts, EveryCurvePassesThroughTheStoredStressesAtEveryPoint) {
    CFrameDoc* doc = CalculatedSlab();
    ASSERT_NE(doc, nullptr);
    OutFramedes& item = *doc->GetOutFramedes();
    ASSERT_TRUE(item.IsCalculated());
    ASSERT_EQ(item.designCode, 11);  // AS3600-2018
    ASSERT_NE(item.prestressType, 'N');
    const OutXLocation& xloc = *doc->GetOutXLocation();
    struct Node {
        int label, loadKind;
        size_t charts;
    };
    for (const Node& node : {Node{21735, 0, 2}, Node{33888, 1, 2}, Node{13399, 2, 2}, Node{13401, 3, 2},
                             Node{13365, -1, 1}}) {
        std::unique_ptr<CGlyph> glyph = OpenGraphic(doc, node.label);
        ASSERT_NE(glyph, nullptr) << node.label;
        const std::vector<CChart2D*> charts = GlyphsOf<CChart2D>(glyph.get());
        ASSERT_EQ(charts.size(), node.charts) << node.label;
        EXPECT_EQ(charts[0]->GetHeaderText(), "Maximum Moment Condition");
        if (node.charts == 2) EXPECT_EQ(charts[1]->GetHeaderText(), "Reversal Moment Condition");
        int checked = 0;
        for (size_t n = 0; n < charts.size(); ++n) {
            const CChart2D& chart = *charts[n];
            for (int s = 1; s <= 2; ++s)
                for (int j = xloc.spanPoints.Get(s, spanpoints::kFirstDesignPoint);
                     j <= xloc.spanPoints.Get(s, spanpoints::kLastDesignPoint); ++j) {
                    SectionResultRecord r = item.results.Get(0, j, static_cast<int>(n));
                    const Kind k = KindOf(r, node.loadKind);
                    const float x = xloc.points.Get(j, 0);
                    struct Curve {
                        std::vector<int> ids;
                        float value;
                    };
                    const float axial = node.loadKind < 0 ? 0.0f : r.serviceAxialStress();
                    std::vector<Curve> curves = {{{0}, k.top}, {{1}, k.bottom}, {{2, 5}, k.comp}};
                    if (chart.HasSecondaryAxis()) curves.push_back({{kSecondary + 3, kSecondary + 6}, -k.steel});
                    if (n == 0 && node.loadKind >= 0) curves.push_back({{4}, axial});
                    for (const Curve& c : curves) {
                        if (c.value == 0.0f) continue;
                        const ChartSegment* seg = SegmentEndingAt(chart, c.ids, x);
                        ASSERT_NE(seg, nullptr) << node.label << " " << n << " " << j << " " << *c.ids.begin();
                        EXPECT_EQ(seg->y2, c.value) << node.label << " " << n << " " << j << " " << *c.ids.begin();
                        ++checked;
                    }
                    const ChartReadoutPoint* p = PointAt(chart, x);
                    ASSERT_NE(p, nullptr) << node.label << " " << j;
                    ASSERT_EQ(p->GetValueCount(), 37);
                    EXPECT_EQ(p->GetValue(0), k.comp);
                    EXPECT_EQ(p->GetValue(8), k.top);
                    EXPECT_EQ(p->GetValue(14), k.bottom);
                    EXPECT_EQ(p->GetValue(15), r.sectionDepthValue());
                    EXPECT_EQ(p->GetValue(28), node.loadKind < 0 ? r.transferAxialStress() : r.serviceAxialStress());
                    EXPECT_EQ(p->GetValue(29), -k.steel);
                    if (node.loadKind == 0) {
                        EXPECT_EQ(p->GetValue(30), r.crackBarSpacing());
                        EXPECT_EQ(p->GetValue(31), r.crackBarDiameter());
                    } else if (node.loadKind == 1) {
                        EXPECT_EQ(p->GetValue(30), r.permanentCrackBarSpacing());
                    }
                }
        }
        if (node.loadKind == 0 || node.loadKind == -1) EXPECT_GT(checked, 40) << node.label;
    }
    // The construction charts have no node of their own: the report types
    // give them; a type the item has no chart of gives an empty container.
    for (int type : {212, 215}) {
        std::unique_ptr<CGlyph> g(item.BuildGraphic(view_.get(), type, nullptr));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(GlyphsOf<CChart2D>(g.get()).size(), 2u) << type;
    }
    std::unique_ptr<CGlyph> other(item.BuildGraphic(view_.get(), 181, nullptr));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetChildCount(), 0);
    // Not calculated: no report at all.
    item.ResetResults();
    EXPECT_EQ(item.BuildGraphic(view_.get(), 179, nullptr), nullptr);
    doc->SetModifiedFlag(false);
}

// At the design point nearest mid-span of span 1, the curves of the
// "Service" and "Transfer Prestress" charts against a hand calculation on
// the slab's own section, 1000 x 200 with the tendon's strand (its area,
// depth and modulus as the section holds them) at the concrete modulus of
// the frame's grade: face stresses P/A +- M/Z of the transformed section
// (HandFaces), with P the tendon's force at service or at transfer and M
// the frame's moment about the gross centroid at the point. For a
// 1000 x 200 section alone A = 2e5 mm2, Z = 1000 x 200^2 / 6 = 6.667e6
// mm3; with the strand the centroid moves down by a fraction of a
// millimetre, which the hand calculation keeps. Within 0.5 % of the larger
// face stress.
TEST_F(StressCharts, TheServiceAndTransferCurvesAtMidSpanAgreeWithAHandCalculation) {
    CFrameDoc* doc = CalculatedSlab();
    ASSERT_NE(doc, nullptr);
    OutFramedes& item = *doc->GetOutFramedes();
    const OutXLocation& xloc = *doc->GetOutXLocation();
    const OutFrame& frame = *doc->GetOutFrame();
    const int first = xloc.spanPoints.Get(1, spanpoints::kFirstDesignPoint);
    const int last = xloc.spanPoints.Get(1, spanpoints::kLastDesignPoint);
    const double mid = doc->GetDataSets()->GetSpansDataSet()->spanPosition.Get(1, 1) + 4500.0;
    int p = first;
    for (int q = first; q <= last; ++q)
        if (std::fabs(xloc.points.Get(q, 0) - mid) < std::fabs(xloc.points.Get(p, 0) - mid)) p = q;
    SectionResultRecord r0 = item.results.Get(0, p, 0);
    item.locationX = xloc.points.Get(p, 0);
    item.designCase = 0;
    item.BuildConcreteSectionAtLocation(static_cast<short>(p), 1, 0);
    std::vector<Layer> service;
    double ps = 0.0;
    const SectionLayer* tendon = nullptr;
    for (int i = 1; i <= item.layerCount; ++i)
        if (IsTendonKind(item.layers.At(i).kind)) tendon = &item.layers.At(i);
    ASSERT_NE(tendon, nullptr);
    ps = 1000.0 * tendon->serviceForce;
    service.push_back({tendon->steelArea, tendon->depth, tendon->elasticModulus});
    // The designed bars at the point, where the design put any.
    if (r0.topTotalArea() > 0.0f) service.push_back({r0.topTotalArea(), r0.topLayerDepth(), 200000.0});
    if (r0.bottomTotalArea() > 0.0f) service.push_back({r0.bottomTotalArea(), r0.bottomLayerDepth(), 200000.0});
    const ConcretePropertySet* grades = item.GetConcreteGrades();
    ASSERT_NE(grades, nullptr);
    const double ec = grades->designModulus.Get(item.concreteRow);
    const double ms = 1.0e6 * frame.servicePointEnvelope.Get(0, p, 0).moment;
    const Faces hand = HandFaces(1000.0, 200.0, service, ec, ps, ms);
    EXPECT_NEAR(hand.area, 2.0e5, 0.05 * 2.0e5);

    std::unique_ptr<CGlyph> glyph = OpenGraphic(doc, 21735);
    ASSERT_NE(glyph, nullptr);
    const std::vector<CChart2D*> charts = GlyphsOf<CChart2D>(glyph.get());
    ASSERT_EQ(charts.size(), 2u);
    const float x = xloc.points.Get(p, 0);
    const double tolerance = 0.005 * std::max(std::fabs(hand.top), std::fabs(hand.bottom));
    const ChartSegment* top = SegmentEndingAt(*charts[0], {0}, x);
    const ChartSegment* bottom = SegmentEndingAt(*charts[0], {1}, x);
    const ChartSegment* axial = SegmentEndingAt(*charts[0], {4}, x);
    ASSERT_TRUE(top && bottom && axial);
    EXPECT_NEAR(top->y2, hand.top, tolerance);
    EXPECT_NEAR(bottom->y2, hand.bottom, tolerance);
    EXPECT_NEAR(axial->y2, ps / hand.area, 0.005 * ps / hand.area);
    doc->SetModifiedFlag(false);
}

// The limit lines of the slab's charts are those of AS 3600-2018, each
// drawn only where it lies within the values charted, and the read-out
// points carry a limit's value where its line is drawn: at service the
// tension limit 0.25 sqrt(f'c) of cl. 8.6.2 and no compression limit, at
// transfer 0.25 sqrt(f'ci) in tension and 0.5 f'ci in compression (cl.
// 8.1.6.2). The grade's f'c is 32 (0.25 x 5.657 = 1.414), the shipped
// f'ci 25 (0.25 x 5 = 1.25; 0.5 x 25 = 12.5), whatever strength the last
// design case left in the section. The slab as calculated stays in
// compression within the limits; a stored record that passes them draws
// them.
TEST_F(StressCharts, TheLimitLinesAreThoseOfTheStandard) {
    CFrameDoc* doc = CalculatedSlab();
    ASSERT_NE(doc, nullptr);
    OutFramedes& item = *doc->GetOutFramedes();
    ASSERT_FLOAT_EQ(item.characteristicStrength, 32.0f);
    ASSERT_FLOAT_EQ(item.transferStrength, 25.0f);
    const OutXLocation& xloc = *doc->GetOutXLocation();
    struct Limit {
        int label;
        float value;  // MPa
        int readoutEntry;
    };
    const Limit limits[] = {{21735, -1.41421f, 34}, {13365, -1.25f, 34}, {13365, 12.5f, 32}};
    auto check = [&](bool passed) {
        for (const Limit& l : limits) {
            std::unique_ptr<CGlyph> glyph = OpenGraphic(doc, l.label);
            ASSERT_NE(glyph, nullptr);
            const CChart2D& chart = *GlyphsOf<CChart2D>(glyph.get()).at(0);
            // The unpadded range: every value the curves pass through.
            float lo = 1e9f, hi = -1e9f;
            for (int i = 0; i < chart.GetSegmentCount(); ++i) {
                const ChartSegment& s = chart.GetSegment(i);
                if (s.curveId >= 18) continue;
                lo = std::min({lo, s.y1, s.y2});
                hi = std::max({hi, s.y1, s.y2});
            }
            const bool inRange = l.value >= lo && l.value <= hi;
            EXPECT_EQ(inRange, passed) << l.label << " " << l.value << " in " << lo << " .. " << hi;
            int drawn = 0;
            for (int i = 0; i < chart.GetSegmentCount(); ++i) {
                const ChartSegment& s = chart.GetSegment(i);
                if (s.curveId == 19 && std::fabs(s.y1 - l.value) < 1e-4f && s.y1 == s.y2) ++drawn;
            }
            EXPECT_EQ(drawn, inRange ? 1 : 0) << l.label << " " << l.value;
            for (const ChartReadoutPoint& p : chart.GetReadoutPoints())
                EXPECT_NEAR(p.GetValue(l.readoutEntry), inRange ? l.value : 0.0f, 1e-4f) << l.label;
            // AS 3600 has no service compression limit.
            if (l.label == 21735)
                for (const ChartReadoutPoint& p : chart.GetReadoutPoints()) {
                    EXPECT_EQ(p.GetValue(32), 0.0f);
                    EXPECT_EQ(p.GetValue(33), 0.0f);
                }
        }
    };
    check(false);
    // A point whose stored stresses pass every limit.
    const int p = xloc.spanPoints.Get(1, spanpoints::kFirstDesignPoint) + 1;
    SectionResultRecord& r = item.results.At(0, p, 0);
    r.serviceTopStress() = -2.0f;
    r.transferTopStress() = -2.0f;
    r.transferBottomStress() = 13.0f;
    check(true);
    doc->SetModifiedFlag(false);
}

// The read-out at a cursor x: the window side steps the cursor, the
// engine fills the chart information window with the section check of
// the point there (its P/A and stresses as stored), and keeps the x.
TEST_F(StressCharts, TheReadoutAtACursorGivesThatPointsSectionCheck) {
    CFrameDoc* doc = CalculatedSlab();
    ASSERT_NE(doc, nullptr);
    OutFramedes& item = *doc->GetOutFramedes();
    const OutXLocation& xloc = *doc->GetOutXLocation();
    std::unique_ptr<CGlyph> glyph = OpenGraphic(doc, 21735);
    ASSERT_NE(glyph, nullptr);
    ASSERT_EQ(view_->GetViewType(), 179);
    ChartInfoContent info;
    const int point = xloc.spanPoints.Get(1, spanpoints::kFirstDesignPoint) + 2;
    const float x = xloc.points.Get(point, 0);
    // The view lays the report out in the units in use.
    for (CChart2D* c : GlyphsOf<CChart2D>(glyph.get())) c->OnUnitsChanged();
    CChart2D* chart = GlyphsOf<CChart2D>(glyph.get()).at(0);
    ChartReadoutPoint nearest;
    ASSERT_TRUE(chart->FindNearestReadoutPoint(x, 0.0f, &nearest));
    EXPECT_EQ(nearest.x, x);
    info.SetReadoutX(x);
    ASSERT_TRUE(graphicview::RestoreReadout(glyph.get(), info));
    SectionResultRecord r = item.results.Get(0, point, 0);
    std::string axial;
    ASSERT_TRUE(UnitConverter::FormatValue(r.serviceAxialStress(), chart->GetYUnit(), axial, true));
    const std::vector<std::string>& lines = info.GetLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("Column: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[2], "P/A: " + axial);
    EXPECT_EQ(lines[3].rfind("Tension Stress Change : ", 0), 0u) << lines[3];
    EXPECT_EQ(info.GetSegments().size(), 7u + (r.serviceNeutralAxisDepth() > r.sectionDepthValue() ? 1u : 0u));
    float kept = 0;
    ASSERT_TRUE(info.GetReadoutX(&kept));
    EXPECT_EQ(kept, x);
    doc->SetModifiedFlag(false);
}

}  // namespace stress_charts_test
