// Every geometry edit that changes the concrete rebuilds the models and the
// self weight: a flat plate made by File > New > Frame gets drop panels
// typed into the drops grid field by field, as the grid view stores and
// reports each value, and after every edit the elevation's model holds the
// concrete and the Self Weight case weighs it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/MainFrame.h"
#include "document/GridDataItem.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "model/FrameModel.h"
#include "tests/app/FileNewFrame.h"
#include "tests/document/FrameTestSupport.h"

namespace concrete_edits_path_test {

class ConcreteEditsPath : public filenewframe::FreshRunTest {
protected:
    // A value typed into a cell, stored and reported as the grid view does.
    static void TypeCell(CGridDataItem& item, int gridId, int col, int row, float value) {
        frametest::TypeNumber(item, gridId, col, row, value);
    }
    // The concrete of a model in mm³: its whole section's area taken
    // linearly between the two ends of every model segment.
    static double Volume(FrameModel& m, InSpansDataSet& spans) {
        double v = 0.0;
        auto at = [&](int p) { return spans.GetRowStart(m.GetPointRow(p)) + m.GetPointOffset(p); };
        for (int p = 1; p < m.GetPointCount(); ++p) {
            const float x1 = at(p), x2 = at(p + 1);
            if (x2 <= x1) continue;
            double a[2] = {0.0, 0.0};
            for (int end = 1; end <= 2; ++end) {
                GrossSectionProps props;
                short point = 0;
                float bottom = 0.0f, top = 0.0f;
                m.GetFullSectionProperties(end == 1 ? x1 : x2, end, &point, &bottom, &top, 1, 0, &props, -1);
                a[end - 1] = props.area;
            }
            v += 0.5 * (a[0] + a[1]) * (x2 - x1);
        }
        return v;
    }
    // The weight of the generated panel loads of the Self Weight case in kN
    // over a panel of the given width (mm).
    static double SelfWeight(InLoadsDataSet& l, InSpansDataSet& spans, float panelWidth) {
        double w = 0.0;
        for (int r = 1; r <= l.loadCount.Get(0, 7); ++r) {
            const auto& p = l.panelLoads.Get(1, r);
            const float x1 = spans.GetRowStart(p.leftRefColumn) + p.leftDistance;
            const float x2 = spans.GetRowStart(p.rightRefColumn) + p.rightDistance;
            w += 0.5 * (p.leftLoad + p.rightLoad) * (x2 - x1) / 1000.0 * panelWidth / 1000.0;
        }
        return w;
    }
    // The weight of the generated line loads of the Self Weight case (kN).
    static double LineSelfWeight(InLoadsDataSet& l, InSpansDataSet& spans) {
        double w = 0.0;
        for (int r = 1; r <= l.loadCount.Get(0, 1); ++r) {
            const auto& p = l.lineLoads.Get(1, r);
            const float x1 = spans.GetRowStart(p.leftRefColumn) + p.leftDistance;
            const float x2 = spans.GetRowStart(p.rightRefColumn) + p.rightDistance;
            w += 0.5 * (p.leftLoad + p.rightLoad) * (x2 - x1) / 1000.0;
        }
        return w;
    }
    // The largest generated panel load (kPa).
    static float PeakLoad(InLoadsDataSet& l) {
        float peak = 0.0f;
        for (int r = 1; r <= l.loadCount.Get(0, 7); ++r)
            peak = std::max({peak, l.panelLoads.Get(1, r).leftLoad, l.panelLoads.Get(1, r).rightLoad});
        return peak;
    }
};

}  // namespace concrete_edits_path_test

using concrete_edits_path_test::ConcreteEditsPath;

// A 3 x 8000 flat plate, 250 slab, 8000 panels. Drops are typed at columns
// 2 and 3 (records 1 and 2 of the drops grid: 0 depth, 1 width, 2 left and
// 3 right length, measured from the column's centreline); a drop of depth
// D, width W and lengths Ll + Lr adds (Ll + Lr) W (D - 250) of concrete.
TEST_F(ConcreteEditsPath, EveryDropFieldTypedRebuildsTheModelAndTheSelfWeight) {
    CFrameDoc* doc = filenewframe::NewFrame(filenewframe::FillThreeSpanFlatPlate);
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    InSpansDataSet& spans = *sets.GetSpansDataSet();
    InDropsDataSet& drops = *sets.GetDropsDataSet();
    InLoadsDataSet& loads = *sets.GetLoadsDataSet();
    ASSERT_NE(doc->m_pModelMode1, nullptr);
    FrameModel& elevation = *doc->m_pModelMode1;
    const float gamma = sets.GetGeneralDataSet()->concreteUnitWeight;
    ASSERT_FLOAT_EQ(gamma, 25.0f);
    const double plainVolume = Volume(elevation, spans);
    const double plainWeight = SelfWeight(loads, spans, 8000.0f);
    // 3 spans of 8000 x 8000 x 250 at least: 48 m³, 1200 kN.
    ASSERT_GE(plainVolume, 4.8e10 - 1.0e6);
    ASSERT_NEAR(plainWeight, gamma * plainVolume * 1e-9, 0.01 * plainWeight);

    struct Case {
        const char* what;
        int record, col;
        float value;
        double extra;  // mm³ of drop concrete after the edit, by hand
    };
    const Case cases[] = {
        {"depth 400 at column 2, no width or length yet", 1, 0, 400.0f, 0.0},
        {"width 2400 at column 2, no length yet", 1, 1, 2400.0f, 0.0},
        // 1000 x 2400 x 150 = 3.6e8
        {"left length 1000 at column 2", 1, 2, 1000.0f, 3.6e8},
        // 2000 x 2400 x 150 = 7.2e8
        {"right length 1000 at column 2", 1, 3, 1000.0f, 7.2e8},
        {"depth 400 at column 3", 2, 0, 400.0f, 7.2e8},
        {"width 2400 at column 3", 2, 1, 2400.0f, 7.2e8},
        {"left length 1000 at column 3", 2, 2, 1000.0f, 1.08e9},
        // Two drops of 7.2e8.
        {"right length 1000 at column 3", 2, 3, 1000.0f, 1.44e9},
        // Column 2: 2500 x 2400 x 150 = 9.0e8, column 3 7.2e8.
        {"a later right length 1500 at column 2", 1, 3, 1500.0f, 1.62e9},
        // Column 3: 2000 x 2400 x 100 = 4.8e8.
        {"a later depth 350 at column 3", 2, 0, 350.0f, 1.38e9},
        // Column 3: 2000 x 3000 x 100 = 6.0e8.
        {"a later width 3000 at column 3", 2, 1, 3000.0f, 1.5e9},
        // Column 2: 1800 x 2400 x 150 = 6.48e8.
        {"a later left length 300 at column 2", 1, 2, 300.0f, 1.248e9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypeCell(drops, 4, c.col, c.record, c.value);
        EXPECT_NEAR(Volume(elevation, spans) - plainVolume, c.extra, 1.0e6);
        // The Self Weight case weighs the drops at the concrete's unit
        // weight: 1e9 mm³ is 1 m³, 25 kN.
        EXPECT_NEAR(SelfWeight(loads, spans, 8000.0f) - plainWeight, gamma * c.extra * 1e-9, 0.05);
    }
    // Over a 400 drop 2400 wide in the 8000 panel: (8000 x 250 + 2400 x 150)
    // / 8000 mm = 295 mm of concrete, 7.375 kPa.
    EXPECT_NEAR(PeakLoad(loads), 7.375f, 1e-3f);
}

// The transverse beams grid (5) of the same plate: a beam 500 deep and
// 1000 wide across column 2 adds 1000 x 8000 x 250 of concrete under the
// slab in the 8000 panel, if its width lies along the frame.
TEST_F(ConcreteEditsPath, ATransverseBeamTypedIntoItsGridWeighsInTheSelfWeight) {
    CFrameDoc* doc = filenewframe::NewFrame(filenewframe::FillThreeSpanFlatPlate);
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    InSpansDataSet& spans = *sets.GetSpansDataSet();
    InLoadsDataSet& loads = *sets.GetLoadsDataSet();
    InTransBeamsDataSet& trans = *sets.GetTransBeamsDataSet();
    const double plainWeight = SelfWeight(loads, spans, 8000.0f);
    TypeCell(trans, 5, 0, 1, 1.0f);
    TypeCell(trans, 5, 1, 1, 500.0f);
    TypeCell(trans, 5, 2, 1, 1000.0f);
    // 1.0 x 8.0 x 0.25 m³ at 25 kN/m³ = 50 kN.
    EXPECT_NEAR(SelfWeight(loads, spans, 8000.0f) - plainWeight, 50.0, 0.1);
}

// A beam frame (One-way Beam & Slab, 600 deep beams 400 wide under a 250
// slab, 8000 spans) gets span 2's beam typed 700 deep in the beams grid (1,
// field 0): 100 x 400 x 8000 = 3.2e8 mm³ more concrete, 8 kN at 25 kN/m³
// in the line loads of the Self Weight case.
TEST_F(ConcreteEditsPath, ABeamDepthTypedIntoItsGridWeighsInTheSelfWeight) {
    CFrameDoc* doc = filenewframe::NewFrame([](CNewFrameDialog& d) {
        using D = CNewFrameDialog;
        d.SelectComboFromWindow(D::kSystem, 6);
        filenewframe::TypeInto(d, D::kSpans, "3");
        d.OnEditChange(D::kSpans);
        filenewframe::TypeInto(d, D::kSpanLength, "8000");
        filenewframe::TypeInto(d, D::kSlabDepth, "250");
        filenewframe::TypeInto(d, D::kPanelWidth, "7000");
        if (d.IsItemEnabled(D::kDesignWidth)) filenewframe::TypeInto(d, D::kDesignWidth, "1000");
        filenewframe::TypeInto(d, D::kHeightAbove, "3000");
        if (d.IsItemEnabled(D::kIntWidth)) filenewframe::TypeInto(d, D::kIntWidth, "400");
        filenewframe::TypeInto(d, D::kBeamDepth, "600");
        filenewframe::TypeInto(d, D::kBeamTop, "400");
        filenewframe::TypeInto(d, D::kLive, "3");
    });
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    InSpansDataSet& spans = *sets.GetSpansDataSet();
    InLoadsDataSet& loads = *sets.GetLoadsDataSet();
    InBeamsDataSet& beams = *sets.GetBeamsDataSet();
    ASSERT_GT(loads.loadCount.Get(0, 1), 0);
    const double plainWeight = LineSelfWeight(loads, spans);
    ASSERT_NE(doc->m_pModelMode1, nullptr);
    const double plainVolume = Volume(*doc->m_pModelMode1, spans);
    TypeCell(beams, 3, 0, beams.SpanIndexToRecord(2), 700.0f);
    ASSERT_FLOAT_EQ(beams.beamDepth.Get(2), 700.0f);
    EXPECT_NEAR(Volume(*doc->m_pModelMode1, spans) - plainVolume, 3.2e8, 1.0e6);
    EXPECT_NEAR(LineSelfWeight(loads, spans) - plainWeight, 8.0, 0.05);
}
