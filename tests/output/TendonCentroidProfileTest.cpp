// One tendon, one profile: the post-tensioned flat plate of File > New >
// Frame with the shipped files (three 8000 spans, a 250 slab), calculated.
// The centroid of its strands is read at five places through the Adopted
// Profiles grid, the tendon-profile chart of the prestress view and of the
// report, the profile the calculation reads and the tendon forces report;
// they all give one height, and the duct's underside lies below it by half
// the duct and, where the duct curves, the strands' offset in it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "document/ErrorList.h"
#include "document/frame/FrameDoc.h"
#include "graphics/Chart2D.h"
#include "graphics/PrestressChart.h"
#include "graphics/PrestressGraphicsView.h"
#include "graphics/PrintViewState.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "output/OutPrestressForces.h"
#include "output/OutXLocation.h"
#include "output/OutputTreeDoc.h"
#include "reports/ReportGrid.h"
#include "reports/ReportProvider.h"
#include "app/DruxApp.h"
#include "platform/Ports.h"
#include "tests/app/FileNewFrame.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/reports/GlyphsOf.h"
#include "tests/support/DesignFindings.h"

namespace tendon_centroid_profile_test {

class TendonCentroidProfile : public newframecommand::NewFrameCommandTest {};

// The chart's line of a curve at x (chart units), between its samples.
bool LineAt(const CChart2D& chart, int curve, float x, float* y) {
    for (int i = 0; i < chart.GetSegmentCount(); ++i) {
        const ChartSegment& g = chart.GetSegment(i);
        if (g.curveId != curve || x < std::min(g.x1, g.x2) - 0.01f || x > std::max(g.x1, g.x2) + 0.01f) continue;
        *y = g.x2 != g.x1 ? g.y1 + (g.y2 - g.y1) * (x - g.x1) / (g.x2 - g.x1) : g.y1;
        return true;
    }
    return false;
}

// The tendon of the New Frame plate: anchorages 200 beyond the end
// supports at the slab's mid-depth, over the interior supports and at the
// interior span's low point as near the faces as the covers allow. The
// shipped design code's cover is 25 to the duct, the shipped 90 x 19 flat
// duct holds its strands' centroid e = 2.65 from its centre. Heights are
// measured up from the slab's top (mm):
// - anchorage: the section's centroid, -250 / 2 = -125; the duct is
//   straight there, its underside d / 2 = 9.5 lower, -134.5;
// - interior support: the duct hogs over it, the strands bear on its
//   underside and their centroid lies e below its centre: the duct's top
//   at the cover, -25, the centroid -(25 + 9.5 + 2.65) = -37.15, the
//   underside -(25 + 19) = -44;
// - interior low point: the duct sags, the strands bear on its top, the
//   centroid e above its centre: the underside at the bottom cover,
//   -(250 - 25) = -225, the centroid -225 + 9.5 + 2.65 = -212.85.
// The grids show the heights rounded to 0.1 mm.
TEST_F(TendonCentroidProfile, EveryGridChartReportAndTheCalculationReadTheOneCentroid) {
    CFrameDoc* doc = ThreeSpanFlatPlate(true, "1");
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet& p = *doc->GetDataSets()->GetPrestressDataSet();
    InSpansDataSet& spans = *doc->GetDataSets()->GetSpansDataSet();
    ASSERT_EQ(p.tendonCount, 1);
    const short t = 1, s = 1;
    const TendonMaterialRecord duct = p.ductMaterial.Get(t, s);
    ASSERT_FLOAT_EQ(duct.ductDepth, 19.0f);
    ASSERT_FLOAT_EQ(duct.centroidDistance, 2.65f);
    ASSERT_FLOAT_EQ(p.leftAnchoragePosition.Get(t, s), -200.0f);
    ASSERT_FLOAT_EQ(p.rightAnchoragePosition.Get(t, s), 24200.0f);
    ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
    ASSERT_TRUE(doc->Calculate(true));
    for (int i = 0; i < doc->GetOutputErrorList()->GetCount(); ++i)
        if (!IsDesignFinding(*doc->GetOutputErrorList()->GetAt(i)))
            ADD_FAILURE() << doc->GetOutputErrorList()->GetAt(i)->GetText();

    struct Place {
        const char* what;
        float x;           // along the frame
        short span, point;  // the profile point of the Adopted Profiles grid
        double centroid, underside;
        bool calculationPoint;  // a point of the tendon forces report
    };
    const Place places[] = {
        {"left anchorage", -200.0f, 1, 1, -125.0, -134.5, false},
        {"first interior support", 8000.0f, 2, 1, -37.15, -44.0, true},
        {"interior low point", 12000.0f, 2, 3, -212.85, -225.0, true},
        {"second interior support", 16000.0f, 2, 5, -37.15, -44.0, true},
        {"right anchorage", 24200.0f, 3, 5, -125.0, -134.5, false},
    };

    // The prestress view's chart of the tendon, and the report's.
    std::unique_ptr<CPrestressChart2D> chart(CReportProvider::CreateTendonProfileChart(doc, 0, nullptr));
    ASSERT_NE(chart, nullptr);
    CPrestressGraphicsView view;
    view.MarkAndRefresh(doc, nullptr);
    const std::vector<CPrestressGraphicsView::ProfilePoint> points = view.ProfilePoints(0);
    ASSERT_FALSE(points.empty());
    const float origin = spans.GetRowStart(spans.GetFirstMember());

    // The tendon forces report: its "Height" row (row 6) by span.
    CReportProvider::RefreshOutputTree(doc);
    auto* tree = dynamic_cast<COutputTreeDoc*>(doc->GetOutputTreeDoc());
    ASSERT_NE(tree, nullptr);
    // "Text" (21724) under "Tendon Forces" (21729).
    const int forcesNode = tree->FindItemByLabelPath(21724, 21729);
    ASSERT_GE(forcesNode, 0);
    HeadlessViewWindow window;
    PrintViewState state(&window);
    std::unique_ptr<CGlyph> report(CReportProvider::BuildReportGlyph(doc, tree, forcesNode, &state));
    ASSERT_NE(report, nullptr);
    const std::vector<CReportGrid*> tables = GlyphsOf<CReportGrid>(report.get());
    // Three spans of the column strip; the middle strip, where New Frame
    // lays no tendon, shows none.
    ASSERT_EQ(p.GetStripCount(), 2);
    ASSERT_EQ(tables.size(), 3u);
    // The height the table shows at x in span k (its locations are
    // measured from the span's start; a span's first point lies 1 mm into
    // it, where the profile over a support is still level).
    auto tableHeight = [&](short span, float x, double* height) {
        const CReportGrid& g = *tables[static_cast<size_t>(span - 1)];
        for (int c = 3; c < g.GetColumnCount(); ++c)
            if (std::fabs(std::atof(g.GetCellText(0, c).c_str()) - (x - spans.GetRowStart(span))) < 1.5) {
                *height = std::atof(g.GetCellText(6, c).c_str());
                return true;
            }
        return false;
    };

    TendonProf& calculation = *doc->GetTendonProf();
    TendonProf& input = *p.GetTendonProf();
    const short row = p.GetTendonRow(t, s);
    for (const Place& at : places) {
        SCOPED_TRACE(at.what);
        // The Adopted Profiles grid: the height of the profile point over
        // the span's datum, as the grid hands the cell out.
        CellValueRef datum, shown;
        const short record = p.ToTendonSpan(t, s, at.span);
        ASSERT_TRUE(p.GetCellValuePointer(datum, 0, record, 112, row, nullptr));
        ASSERT_TRUE(p.GetCellValuePointer(shown, 2 * at.point - 1, record, 112, row, nullptr));
        ASSERT_NE(datum.AsFloat(), nullptr);
        ASSERT_NE(shown.AsFloat(), nullptr);
        EXPECT_NEAR(*shown.AsFloat() - *datum.AsFloat(), at.centroid, 0.06);

        // The profile the calculation reads, and the prestress input's
        // centroid: one curve.
        float h = 0, slope = 0;
        calculation.GetProfileAt(t, s, at.x, &h, &slope);
        EXPECT_NEAR(h, at.centroid, 0.06) << "calculation";
        input.GetCentroidAt(t, s, at.x, &h, &slope);
        EXPECT_NEAR(h, at.centroid, 0.06) << "input's centroid";
        // The duct's underside, the input's solved profile.
        input.GetProfileAt(t, s, at.x, &h, &slope);
        EXPECT_NEAR(h, at.underside, 0.06) << "duct underside";

        // The chart: the current tendon's line (curve 1), sampled every
        // quarter metre or so; a chord of the interior parabola (a = 175 /
        // 4000^2) over 250 lies at most a h^2 / 4 = 0.17 below it. Over the
        // supports the reverse curves turn within a sample: there the
        // profile-point marker gives the height.
        float y = 0;
        if (at.point == 3) {
            ASSERT_TRUE(LineAt(*chart, 1, at.x - origin, &y));
            EXPECT_NEAR(y, at.centroid, 0.2) << "chart line";
        } else {
            bool marked = false;
            for (const auto& dot : chart->GetDots())
                if (std::fabs(dot->GetX() - (at.x - origin)) < 0.5f) {
                    EXPECT_NEAR(dot->GetY(), at.centroid, 0.06) << "chart marker";
                    marked = true;
                }
            EXPECT_TRUE(marked) << "chart marker";
        }
        // The prestress view's profile points.
        bool seen = false;
        for (const auto& pt : points)
            if (std::fabs(pt.x - (at.x - origin)) < 0.5f) {
                EXPECT_NEAR(pt.height, at.centroid, 0.06) << "view point";
                seen = true;
            }
        EXPECT_TRUE(seen) << "view point";

        // The tendon forces report's "Height" row.
        if (at.calculationPoint) {
            double shownHeight = 0;
            ASSERT_TRUE(tableHeight(at.span, at.x, &shownHeight));
            EXPECT_NEAR(shownHeight, at.centroid, 0.1) << "tendon forces report (to 0.1)";
            // The duct the section design takes out of the concrete there:
            // its centre line, half the duct above the underside.
            const OutXLocation& xs = *doc->GetOutXLocation();
            const OutPrestressForces& forces = *doc->GetOutPrestressForces();
            int found = 0;
            for (int q = 1; q <= xs.pointCount; ++q)
                if (std::fabs(xs.points.Get(q, 0) - at.x) < 1.5f) {
                    EXPECT_NEAR(forces.pointForces.Get(t, s, q).height, at.centroid, 0.06) << "point " << q;
                    EXPECT_NEAR(forces.pointForces.Get(t, s, q).secondHeight, at.underside + 9.5, 0.06) << "point " << q;
                    ++found;
                }
            EXPECT_GE(found, 1);
        }
    }
    // The chart's anchorage symbols sit on the centroid at both ends.
    ASSERT_GE(chart->GetAnchorages().size(), 2u);
    for (const AnchorageSymbol& a : chart->GetAnchorages()) EXPECT_NEAR(a.anchor.y, -125.0, 0.06);

    // Saved and opened by the next run, the chart of the frame as read
    // (nothing recalculated) shows the same centroid, the duct's underside
    // as stored.
    const std::string path = folder_ + "centroid.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    doc->SetModifiedFlag(false);
    filenewframe::EndRun();
    filenewframe::StartRun(folder_, &window_);
    auto* again = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(path));
    ASSERT_NE(again, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    InPrestressDataSet& read = *again->GetDataSets()->GetPrestressDataSet();
    std::unique_ptr<CPrestressChart2D> reread(CReportProvider::CreateTendonProfileChart(again, 0, nullptr));
    ASSERT_NE(reread, nullptr);
    for (const Place& at : places) {
        SCOPED_TRACE(at.what);
        float h = 0, slope = 0;
        read.GetTendonProf()->GetProfileAt(t, s, at.x, &h, &slope);
        EXPECT_NEAR(h, at.underside, 0.06) << "duct underside";
        read.GetTendonProf()->GetCentroidAt(t, s, at.x, &h, &slope);
        EXPECT_NEAR(h, at.centroid, 0.06) << "centroid";
        if (at.point == 3) {
            float y = 0;
            ASSERT_TRUE(LineAt(*reread, 1, at.x - origin, &y));
            EXPECT_NEAR(y, at.centroid, 0.2) << "chart line";
        }
    }
    again->SetModifiedFlag(false);
}

}  // namespace tendon_centroid_profile_test
