// What the tendon-profile chart puts on a tendon: its control points (the
// drape parabola's low point, the point-load points), the positions of its
// coarse export polyline, its sampling step and the samples it leaves out
// off the screen, the room its height labels take; on segment tables given
// by hand and on the post-tensioned plate File > New > Frame makes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UnitContext.h"
#include "foundation/UnitFormat.h"
#include "graphics/PrestressChart.h"
#include "graphics/PrintViewState.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "output/OutputTreeDoc.h"
#include "reports/ReportProvider.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/input/prestress/TendonProfTestSupport.h"

namespace tendon_chart_points_test {

using tendontest::TendonFrame;

// Restores the unit format the tests switch.
class UnitFormatScope {
public:
    UnitFormatScope() : saved_(Units().GetUnitFormat()) { Units().SetUnitFormat(nullptr); }
    ~UnitFormatScope() {
        CUnitFormatProvider::TempFormatFromSI();
        Units().SetUnitFormat(saved_);
    }

private:
    CUserDefinedFormat* saved_;
};

class TendonChartPoints : public frametest::FrameFixture {
protected:
    // Segments (kind, start, end, point, a, b) of tendon 1, strip 1.
    static void SetSegments(TendonFrame& f, const std::vector<std::array<float, 6>>& rows) {
        InPrestressDataSet& p = f.Prestress();
        if (p.tendonCount < 1) {
            p.tendonCount = 1;
            p.ResizeForTendons();
        }
        TendonProf& prof = f.Profiles();
        prof.segments.Resize(2, 2, static_cast<int>(rows.size()) + 1, 10);
        prof.segmentCounts.Resize(2, 2);
        prof.segmentCounts.At(1, 1) = static_cast<short>(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            for (int e = 0; e < 6; ++e) prof.segments.At(1, 1, static_cast<int>(i) + 1, e + 1) = rows[i][e];
    }
    static void SetSpanRecord(TendonFrame& f, short span, short type, float leftStraight, float drapeEnd) {
        TendonSpanRecord& r = f.Prestress().spanRecords.At(1, 1, span);
        r.profileType = type;
        r.leftStraightLength = leftStraight;
        r.drapeEnd = drapeEnd;
    }
    // Tendon 1 of strip 1 from a to b over spans first..last.
    static void SetTendonExtent(TendonFrame& f, short first, short last, float a, float b) {
        InPrestressDataSet& p = f.Prestress();
        p.firstSpan.At(1, 1) = first;
        p.lastSpan.At(1, 1) = last;
        p.leftAnchoragePosition.At(1, 1) = a;
        p.rightAnchoragePosition.At(1, 1) = b;
    }
};

// The parabola y = a u^2 + b u + c, u from the drape's middle
// m = S0 + (leftStraightLength + drapeEnd) / 2, is lowest where
// dy/du = 2 a u + b = 0: u = -b / 2a.
TEST_F(TendonChartPoints, TheParabolaLowPointIsWhereItsSlopeVanishes) {
    TendonFrame f(2, 8000.0f, 220.0f, 1);
    const float s1 = f.sets->GetSpansDataSet()->spanPosition.Get(1, 1);
    struct Case {
        const char* what;
        short type;
        float leftStraight, drapeEnd;
        std::vector<std::array<float, 6>> segments;
        bool found;
        float x;  // from the span's start
    } cases[] = {
        // A symmetric drape over the whole span: b = 0, the low point at
        // mid-span, 8000 / 2 = 4000.
        {"symmetric", 0, 0.0f, 8000.0f, {{0, s1, s1 + 8000.0f, 0, 1.25e-5f, 0.0f}}, true, 4000.0f},
        // Straights of 800 at both ends: m = (800 + 7200) / 2 = 4000,
        // u = 0.01 / (2 x 1e-5) = 500: 4500.
        {"shifted", 0, 800.0f, 7200.0f, {{0, s1 + 800.0f, s1 + 7200.0f, 0, 1e-5f, -0.01f}}, true, 4500.0f},
        // Segments left out (kind 3) and straights (kind 1) are passed by.
        {"after others", 0, 0.0f, 8000.0f,
         {{3, s1, s1 + 8000.0f, 0, 1e-5f, 0.0f}, {1, s1, s1 + 1000.0f, 0, 1e-5f, 0.0f},
          {0, s1 + 1000.0f, s1 + 8000.0f, 0, 1e-5f, -0.002f}},
         true, 4100.0f},
        {"straight line", 0, 0.0f, 8000.0f, {{0, s1, s1 + 8000.0f, 0, 0.0f, -0.01f}}, false, 0.0f},
        // u = -0.1 / 2e-5 = -5000: 4000 - 5000 lies before the segment.
        {"outside the segment", 0, 0.0f, 8000.0f, {{0, s1, s1 + 8000.0f, 0, 1e-5f, 0.1f}}, false, 0.0f},
        {"not a parabolic span", 1, 0.0f, 8000.0f, {{0, s1, s1 + 8000.0f, 0, 1.25e-5f, 0.0f}}, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSegments(f, c.segments);
        SetSpanRecord(f, 1, c.type, c.leftStraight, c.drapeEnd);
        float x = -1.0f;
        EXPECT_EQ(f.Prestress().FindParabolaLowPoint(1, 1, 1, &x), c.found);
        if (c.found)
            EXPECT_NEAR(x, s1 + c.x, 0.5f);
        else
            EXPECT_EQ(x, -1.0f);  // left as it was
    }
}

TEST_F(TendonChartPoints, PointLoadPointsOneOrTwoInsideTheSpan) {
    TendonFrame f(2, 8000.0f, 220.0f, 1);
    const float s1 = f.sets->GetSpansDataSet()->spanPosition.Get(1, 1);
    const float e1 = f.sets->GetSpansDataSet()->spanPosition.Get(1, 2);
    struct Case {
        const char* what;
        short type;
        std::vector<std::array<float, 6>> segments;
        bool first;
        float firstX;
        int second;
        float secondX;
    } cases[] = {
        {"one point", 5, {{2, s1 + 1000.0f, s1 + 3000.0f, s1 + 2500.0f, 0, 0}}, true, 2500.0f, 0, 0.0f},
        // Type 5 takes one point even when two segments hold one.
        {"type 5 stops at one", 5,
         {{2, s1 + 1000.0f, s1 + 3000.0f, s1 + 2500.0f, 0, 0}, {2, s1 + 5000.0f, s1 + 7000.0f, s1 + 5500.0f, 0, 0}},
         true, 2500.0f, 0, 0.0f},
        {"two points", 6,
         {{1, s1, s1 + 1000.0f, s1 + 500.0f, 0, 0}, {2, s1 + 1000.0f, s1 + 3000.0f, s1 + 2500.0f, 0, 0},
          {3, s1 + 3000.0f, s1 + 5000.0f, s1 + 4000.0f, 0, 0}, {2, s1 + 5000.0f, s1 + 7000.0f, s1 + 5500.0f, 0, 0}},
         true, 2500.0f, 1, 5500.0f},
        {"only the first of two", 6, {{2, s1 + 1000.0f, s1 + 3000.0f, s1 + 2500.0f, 0, 0}}, true, 2500.0f, 0, 0.0f},
        // A point outside its segment gives the segment's midpoint,
        // (1000 + 3000) / 2 = 2000; one at the segment's end gives nothing
        // and the search goes on.
        {"outside: the midpoint", 5, {{2, s1 + 1000.0f, s1 + 3000.0f, s1 + 6000.0f, 0, 0}}, true, 2000.0f, 0, 0.0f},
        {"at the end: the next", 6,
         {{2, s1 + 1000.0f, s1 + 3000.0f, s1 + 3000.0f, 0, 0}, {2, s1 + 4000.0f, s1 + 6000.0f, s1 + 4500.0f, 0, 0}},
         true, 4500.0f, 0, 0.0f},
        // A point past the span's end is not the span's.
        {"beyond the span", 5, {{2, e1 + 1000.0f, e1 + 3000.0f, e1 + 2000.0f, 0, 0}}, false, 0.0f, 0, 0.0f},
        {"not a point-load span", 0, {{2, s1 + 1000.0f, s1 + 3000.0f, s1 + 2500.0f, 0, 0}}, false, 0.0f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSegments(f, c.segments);
        SetSpanRecord(f, 1, c.type, 0.0f, 8000.0f);
        float first = -1.0f, second = -1.0f;
        int secondFound = -1;
        EXPECT_EQ(f.Prestress().FindPointLoadPoints(1, 1, 1, &first, &second, &secondFound), c.first);
        EXPECT_EQ(secondFound, c.second);
        if (c.first) EXPECT_NEAR(first, s1 + c.firstX, 0.01f);
        if (c.second) EXPECT_NEAR(second, s1 + c.secondX, 0.01f);
    }
}

// The coarse polyline: the points of interest, a gap longer than the step
// cut into r = ceil(d / step) equal parts; the last point closes it.
TEST_F(TendonChartPoints, ExportPolylinePositionsCutTheGapsIntoEqualParts) {
    TendonFrame f(2, 8000.0f, 220.0f, 1);
    const float s1 = f.sets->GetSpansDataSet()->spanPosition.Get(1, 1);
    struct Case {
        const char* what;
        std::vector<std::array<float, 6>> segments;
        float step;
        std::vector<float> want;  // from the span's start
    } cases[] = {
        // 3000 apart at 500: six parts, 0, 500, ..., 2500 from the first.
        {"3000 at 500", {{1, s1 + 1000.0f, s1 + 4000.0f, 0, 0, 0}}, 500.0f,
         {1000, 1500, 2000, 2500, 3000, 3500, 4000}},
        // A step of 0 means 500.
        {"step 0", {{1, s1 + 1000.0f, s1 + 4000.0f, 0, 0, 0}}, 0.0f, {1000, 1500, 2000, 2500, 3000, 3500, 4000}},
        // 300 is within the step and kept whole; 2700 at 500 takes
        // ceil(5.4) = 6 parts of 450.
        {"short then long", {{1, s1 + 1000.0f, s1 + 1300.0f, 0, 0, 0}, {1, s1 + 1300.0f, s1 + 4000.0f, 0, 0, 0}},
         500.0f, {1000, 1300, 1750, 2200, 2650, 3100, 3550, 4000}},
        // 1000 at 400: ceil(2.5) = 3 parts of 333.3.
        {"1000 at 400", {{1, s1 + 1000.0f, s1 + 2000.0f, 0, 0, 0}}, 400.0f, {1000, 1333.33f, 1666.67f, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSegments(f, c.segments);
        SetTendonExtent(f, 1, 1, s1 + 1000.0f, s1 + 4000.0f);
        short count = -1;
        MultiDimArray<float> positions;
        f.Prestress().CollectTendonSamplePositions(1, 1, &count, &positions, c.step);
        ASSERT_EQ(count, static_cast<short>(c.want.size()));
        for (short i = 1; i <= count; ++i) EXPECT_NEAR(positions.Get(i), s1 + c.want[i - 1], 0.05f) << i;
    }
}

// One device unit at the chart's x scale, never below 20 mm.
TEST(TendonChartSampling, TheStepIsOneDeviceUnitButAtLeast20Millimetres) {
    struct Case {
        float mmPerDeviceUnit;
        float step;
    } cases[] = {{5.0f, 20.0f}, {20.0f, 20.0f}, {50.0f, 50.0f}, {250.0f, 250.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(InPrestressDataSet::ChartSampleStep(1.0f / c.mmPerDeviceUnit), c.step) << c.mmPerDeviceUnit;
    EXPECT_FLOAT_EQ(InPrestressDataSet::ChartSampleStep(0.0f), 20.0f);  // no scale yet
}

TEST(TendonChartSampling, OffTheScreenBeyondFiveDeviceUnitsUnlessPrinting) {
    struct Case {
        float x;
        bool printing;
        bool shown;
    } cases[] = {{-5.0f, false, true},  {-5.5f, false, false}, {-500.0f, true, true}, {100.0f, false, true},
                 {1005.0f, false, true}, {1005.5f, false, false}, {5000.0f, true, true}};
    for (const Case& c : cases)
        EXPECT_EQ(InPrestressDataSet::IsChartSampleShown(c.x, 0.0f, 1000.0f, c.printing), c.shown)
            << c.x << " printing " << c.printing;
}

// Every segment is sampled from its start while below its end; a skipped
// sample computes nothing, and the tendon's end is always there.
TEST_F(TendonChartPoints, SamplesAlongTheSegmentsSkippedOffScreenKeptPrinted) {
    TendonFrame f(2, 8000.0f, 220.0f, 1);
    const float s1 = f.sets->GetSpansDataSet()->spanPosition.Get(1, 1);
    SetSegments(f, {{1, s1 + 1000.0f, s1 + 2500.0f, 0, 0, 0}, {1, s1 + 2500.0f, s1 + 4000.0f, 0, 0, 0}});
    SetTendonExtent(f, 1, 1, s1 + 1000.0f, s1 + 4000.0f);
    // At 1000 mm a device unit, the window 2 units wide from s1: kept up to
    // 2 + 5 units, 7000 mm.
    const float xScale = 1.0f / 1000.0f;
    for (bool printing : {false, true}) {
        SCOPED_TRACE(printing);
        const std::vector<float> got = f.Prestress().ChartSamplePositions(1, 1, 1000.0f, [&](float x) {
            return InPrestressDataSet::IsChartSampleShown((x - s1) * xScale, 0.0f, 2.0f, printing);
        });
        // Segments 1000..2500 and 2500..4000 at 1000: 1000, 2000, 2500,
        // 3500, then the end 4000.
        const std::vector<float> all = {1000, 2000, 2500, 3500, 4000};
        ASSERT_EQ(got.size(), all.size());
        for (size_t i = 0; i < all.size(); ++i) EXPECT_FLOAT_EQ(got[i], s1 + all[i]);
    }
    // The window from 8.5 to 10.5 units: kept from 8.5 - 5 = 3.5 units,
    // 3500 mm, on; printed, every sample.
    const std::vector<float> screen = f.Prestress().ChartSamplePositions(1, 1, 1000.0f, [&](float x) {
        return InPrestressDataSet::IsChartSampleShown((x - s1) * xScale, 8.5f, 10.5f, false);
    });
    EXPECT_EQ(screen, (std::vector<float>{s1 + 3500.0f, s1 + 4000.0f}));
    const std::vector<float> printed = f.Prestress().ChartSamplePositions(1, 1, 1000.0f, [&](float x) {
        return InPrestressDataSet::IsChartSampleShown((x - s1) * xScale, 8.5f, 10.5f, true);
    });
    EXPECT_EQ(printed.size(), 5u);
}

// An anchorage of type 1 is drawn as type 3 (a plate) where the tendon
// cannot have it: in an unbonded frame, for a bar and for a pre-tensioned
// tendon; every other type as it is.
TEST_F(TendonChartPoints, AnAnchorageOfType1IsDrawnAsType3WhereItCannotBe) {
    TendonFrame f(1);
    InPrestressDataSet& p = f.Prestress();
    p.tendonCount = 1;
    p.ResizeForTendons();
    struct Case {
        short code;
        bool unbonded;
        short steel;     // 0 strand, 1 bar
        short stressed;  // 1 multistrand post-tensioned, 2 pre-tensioned
        short drawn;
    } cases[] = {{1, false, 0, 1, 1}, {1, true, 0, 1, 3}, {1, false, 1, 1, 3}, {1, false, 0, 2, 3},
                 {0, true, 1, 2, 0}, {2, true, 0, 1, 2},  {3, false, 0, 1, 3}, {7, false, 0, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " unbonded " << c.unbonded << " steel " << c.steel
                                        << " type " << c.stressed);
        p.steelType.At(1) = c.steel;
        p.prestressType.At(1) = c.stressed;
        EXPECT_EQ(p.ChartAnchorageCode(1, c.code, c.unbonded), c.drawn);
    }
}

// The label room: n characters and the marker, n = 7 in the imperial
// format (5' 10 3/8"), else 4; in whole mm at the chart's y scale.
TEST_F(TendonChartPoints, LabelRoomIsSevenCharactersImperialFourOtherwise) {
    UnitFormatScope scope;
    struct Case {
        int format;  // 0 SI, 1 metric, 2 imperial
        float charWidth, dot, yScale;
        int chars;
        float room;
    } cases[] = {
        // (4 x 8 + 6) / 0.5 = 76; (7 x 8 + 6) / 0.5 = 124.
        {0, 8.0f, 6.0f, 0.5f, 4, 76.0f},
        {1, 8.0f, 6.0f, 0.5f, 4, 76.0f},
        {2, 8.0f, 6.0f, 0.5f, 7, 124.0f},
        // Truncated: 38 / 0.3 = 126.7 -> 126; 62 / 0.3 = 206.7 -> 206.
        {0, 8.0f, 6.0f, 0.3f, 4, 126.0f},
        {2, 8.0f, 6.0f, 0.3f, 7, 206.0f},
        {0, 8.0f, 6.0f, 0.0f, 4, 0.0f},  // no scale yet: no room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " y scale " << c.yScale);
        if (c.format == 0) CUnitFormatProvider::TempFormatFromSI();
        if (c.format == 1) CUnitFormatProvider::TempFormatFromMetric();
        if (c.format == 2) CUnitFormatProvider::TempFormatFromImperial();
        ASSERT_EQ(Units().GetUnitFormatId(), c.format);
        EXPECT_EQ(InPrestressDataSet::ChartLabelChars(), c.chars);
        EXPECT_FLOAT_EQ(InPrestressDataSet::ChartLabelRoom(c.charWidth, c.dot, c.yScale), c.room);
    }
}

// The chart of the post-tensioned plate File > New > Frame makes with the
// shipped files: three 8000 spans, two tendons.
class TendonChartOnNewFrame : public newframecommand::NewFrameCommandTest {
protected:
    CFrameDoc* PostTensionedPlate() {
        if (auto* before = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229))) before->SetModifiedFlag(false);
        return NewFrameBy([&](D& d) {
            d.SelectComboFromWindow(D::kSystem, 1);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            d.CheckItem(D::kPrestressed, true);
            d.OnCommand(D::kPrestressed);
            TypeFrameDimensions(d);
            ASSERT_TRUE(d.IsItemEnabled(D::kTendons));
            Type(d, D::kTendons, "2");
        });
    }
};

TEST_F(TendonChartOnNewFrame, MarkersAtTheControlPointsRoundedToTheDisplayStep) {
    UnitFormatScope scope;
    CUnitFormatProvider::TempFormatFromSI();
    CFrameDoc* doc = PostTensionedPlate();
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet* p = doc->GetDataSets()->GetPrestressDataSet();
    InSpansDataSet* spans = doc->GetDataSets()->GetSpansDataSet();
    ASSERT_GE(p->tendonCount, 1);
    short tendon = 0, strip = 0;
    p->GetTendonAndStrip(0, &tendon, &strip);
    ASSERT_GE(tendon, 1);
    HeadlessViewWindow window(1000, 700);
    PrintViewState view(&window);
    std::unique_ptr<CPrestressChart2D> chart(CReportProvider::CreateTendonProfileChart(doc, 0, &view));
    ASSERT_NE(chart, nullptr);
    const float origin = spans->GetRowStart(spans->GetFirstMember());
    const float start = p->leftAnchoragePosition.Get(tendon, strip);
    const float end = p->rightAnchoragePosition.Get(tendon, strip);

    // The middle span's drape, symmetric between equal supports, is lowest
    // at mid-span: 8000 + 8000 / 2 = 12000 from the frame's first support.
    const float mid = (spans->spanPosition.Get(2, 1) + spans->spanPosition.Get(2, 2)) / 2.0f;
    EXPECT_NEAR(spans->spanPosition.Get(2, 2) - spans->spanPosition.Get(2, 1), 8000.0f, 0.5f);
    if (p->spanRecords.Get(tendon, strip, 2).profileType == 0) {
        float low = 0;
        ASSERT_TRUE(p->FindParabolaLowPoint(tendon, strip, 2, &low));
        EXPECT_NEAR(low, mid, 1.0f);
    }
    // The labels are the heights above the soffit that the adopted-profile
    // grid shows, rounded to the 5 mm step of the SI format; the chart
    // draws the level below the top (0), the soffit 250 below it.
    const TendonSpanRecord middle = p->spanRecords.Get(tendon, strip, 2);
    const float lowHeight = middle.profileHeight[2];
    const float roundedLow = 5.0f * std::round(lowHeight / 5.0f);
    // At both ends of the tendon the label is the duct's centre line: the
    // duct's underside as the profile solver gives it (a level below the
    // top, the soffit 250 below it) plus half the duct's depth.
    const float duct = p->ductMaterial.Get(tendon, strip).ductDepth;
    ASSERT_GT(duct, 0.0f);
    bool atMid = false;
    int ends = 0;
    for (const auto& dot : chart->GetDots()) {
        SCOPED_TRACE(testing::Message() << "marker at " << dot->GetX());
        const float v = dot->GetLabelValue();
        const bool isEnd = std::fabs(dot->GetX() + origin - start) < 1.0f || std::fabs(dot->GetX() + origin - end) < 1.0f;
        EXPECT_NEAR(v / 5.0f, std::round(v / 5.0f), 1e-3f);
        EXPECT_LE(std::fabs(v - (250.0f + dot->GetY())), 2.5f + 1e-3f);
        if (std::fabs(dot->GetX() + origin - mid) < 1.0f) EXPECT_FLOAT_EQ(v, roundedLow);
        atMid = atMid || std::fabs(dot->GetX() + origin - mid) < 1.0f;
        if (isEnd) {
            float underside = 0, slope = 0;
            p->GetTendonProf()->GetProfileAt(tendon, strip, dot->GetX() + origin, &underside, &slope);
            EXPECT_FLOAT_EQ(v, 5.0f * std::round((250.0f + underside + duct / 2.0f) / 5.0f));
        }
        // The tendon's ends carry the centre-line template.
        if (isEnd) {
            ++ends;
            EXPECT_EQ(dot->GetLabelTemplate(), "%1 cl");
        } else {
            EXPECT_TRUE(dot->GetLabelTemplate().empty());
        }
    }
    EXPECT_TRUE(atMid);
    EXPECT_EQ(ends, 2);

    // The drawn tendon: samples no further apart than the step at the
    // window's width (1000 units over the chart: 24000 / 1000 = 24 mm, at
    // least 20), from anchorage to anchorage.
    const float step = InPrestressDataSet::ChartSampleStep(1000.0f / chart->GetTotalLength());
    float first = 1e30f, last = -1e30f;
    for (int i = 0; i < chart->GetSegmentCount(); ++i) {
        const ChartSegment& s = chart->GetSegment(i);
        if (s.curveId != 1) continue;
        EXPECT_LE(s.x2 - s.x1, step + 0.01f);
        EXPECT_GT(s.x2, s.x1);
        first = std::min(first, s.x1);
        last = std::max(last, s.x2);
    }
    EXPECT_NEAR(first + origin, start, 0.5f);
    EXPECT_NEAR(last + origin, end, 0.5f);

    // In a report view the height is labelled at the start of every
    // profile segment too: a marker at each point of interest of each span.
    view.SetViewType(41);
    std::unique_ptr<CPrestressChart2D> report(CReportProvider::CreateTendonProfileChart(doc, 0, &view));
    ASSERT_NE(report, nullptr);
    MultiDimArray<float> locations;
    for (short k = p->firstSpan.Get(tendon, strip); k <= p->lastSpan.Get(tendon, strip); ++k) {
        short m = 0;
        p->CollectSpanProfileLocations(tendon, strip, k, &m, &locations);
        for (short i = 1; i <= m; ++i) {
            const float at = locations.Get(i);
            if (at < start || at > end) continue;
            bool found = false;
            for (const auto& dot : report->GetDots()) found = found || std::fabs(dot->GetX() + origin - at) < 1.5f;
            EXPECT_TRUE(found) << "span " << k << " at " << at;
        }
    }

    // The export polyline's positions: from anchorage to anchorage, rising,
    // never more than 500 mm apart.
    short count = 0;
    MultiDimArray<float> positions;
    p->CollectTendonSamplePositions(tendon, strip, &count, &positions, 0.0f);
    ASSERT_GT(count, 1);
    EXPECT_NEAR(positions.Get(1), start, 0.5f);
    EXPECT_NEAR(positions.Get(count), end, 0.5f);
    for (short i = 2; i <= count; ++i) {
        EXPECT_GT(positions.Get(i), positions.Get(i - 1)) << i;
        EXPECT_LE(positions.Get(i) - positions.Get(i - 1), 500.0f + 0.01f) << i;
    }
}

}  // namespace tendon_chart_points_test
