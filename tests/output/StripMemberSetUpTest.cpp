// The strip model built from the frame's own records: a New Frame beam of
// two 8000 mm spans with points every 2000 mm, the flexural design's
// section records (or the gross sections of the points' section types),
// and the frame properties' columns above the end lines.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "design/OutFramedes.h"
#include "graphics/PrintViewState.h"
#include "reports/ReportGrid.h"
#include "reports/ReportProvider.h"
#include "tests/reports/GlyphsOf.h"
#include "document/ErrorList.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/OutputTreeDoc.h"
#include "output/SpanPointColumns.h"
#include "tests/output/FrameAnalysisFixture.h"
#include "tests/support/DesignFindings.h"

namespace {

bool Close(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b)); }

class StripMemberSetUpTest : public frameanalysis::FrameAnalysisTest {
protected:
    // The points of the spans every 2000 mm (a support's point shared by
    // both spans), the analysis points the same, and one section type a
    // strip: 300 000 mm2 and 6.25e9 mm4.
    void FillPoints(CFrameDoc* doc, const std::vector<float>& extra = {}) {
        InSpansDataSet* spans = Spans(doc);
        OutXLocation* xloc = doc->GetOutXLocation();
        std::vector<float> xs;
        std::vector<std::pair<int, int>> ranges(static_cast<size_t>(spans->numOfSpans + 2));
        for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) {
            const float start = spans->GetRowStart(s), end = spans->GetRowEnd(s);
            const bool firstRow = xs.empty();
            const int first = firstRow ? 1 : static_cast<int>(xs.size());
            for (float x = firstRow ? start : start + 2000.0f; x <= end + 0.5f; x += 2000.0f) xs.push_back(x);
            for (float x : extra)
                if (x > start && x <= end) xs.push_back(x);
            ranges[static_cast<size_t>(s)] = {first, static_cast<int>(xs.size())};
        }
        xloc->pointCount = static_cast<int>(xs.size());
        xloc->points.Create(0.0f, xloc->pointCount + 1, 3);
        for (size_t i = 0; i < xs.size(); ++i) {
            xloc->points.At(static_cast<int>(i) + 1, 0) = xs[i];
            xloc->points.At(static_cast<int>(i) + 1, 1) = 1.0f;
            xloc->points.At(static_cast<int>(i) + 1, 2) = 1.0f;
        }
        xloc->spanPoints.Create(0, spans->numOfSpans + 2, 5);
        for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) {
            const auto [first, last] = ranges[static_cast<size_t>(s)];
            for (int c : {1, 3}) xloc->spanPoints.At(s, c) = first;
            for (int c : {2, 4}) xloc->spanPoints.At(s, c) = last;
        }
        xloc->sectionProperties.Create(0.0f, 3, 2, 8);
        for (int strip = 1; strip <= 2; ++strip) {
            xloc->sectionProperties.At(strip, 1, 2) = 300000.0f;
            xloc->sectionProperties.At(strip, 1, 3) = 6.25e9f;
        }
    }
    // The flexural design's records of every point: 300 000 mm2, 6.25e9 mm4
    // and a limit of 8e9 mm4.
    void FillRecords(CFrameDoc* doc) {
        OutFramedes* design = doc->GetOutFramedes();
        const int points = doc->GetOutXLocation()->pointCount;
        design->results.Create(SectionResultRecord{}, 2, points + 1, 2);
        for (int s = 0; s < 2; ++s)
            for (int p = 1; p <= points; ++p) {
                SectionResultRecord& r = design->results.At(s, p, 0);
                r.analysisArea() = 300000.0f;
                r.analysisInertia() = 6.25e9f;
                r.inertiaLimit() = 8.0e9f;
            }
    }
    // Columns above the first and last lines: 3000 long, 400 x 400.
    void FillColumns(CFrameDoc* doc, float length = 3000.0f, float area = 160000.0f) {
        OutEframe* properties = doc->GetOutEframe();
        const int lines = Spans(doc)->numOfSupports;
        properties->columnLength.Resize(lines + 1, 3);
        properties->columnArea.Resize(lines + 1, 3);
        properties->columnInertia.Resize(lines + 1, 3);
        for (int R : {1, lines}) {
            properties->columnLength.At(R, 1) = length;
            properties->columnArea.At(R, 1) = area;
            properties->columnInertia.At(R, 1) = 2.1333e9f;
        }
    }
    CFrameDoc* TwoSpans() {
        CFrameDoc* doc = NewBeam(2, 8000);
        if (doc) doc->GetDataSets()->GetDesignDataSet()->maxIeffRatio = 1.0f;
        return doc;
    }
    static std::vector<double> EndsOf(const StripMemberTable& t) {
        std::vector<double> ends;
        for (const auto& row : t.spanRows)
            for (const auto& m : row) ends.push_back(m.endX);
        return ends;
    }
};

}  // namespace

TEST_F(StripMemberSetUpTest, EveryAnalysisPointGetsItsMemberAndTheEndLinesTheirColumns) {
    CFrameDoc* doc = TwoSpans();
    ASSERT_NE(doc, nullptr);
    FillPoints(doc);
    FillRecords(doc);
    FillColumns(doc);
    OutFrame* frame = doc->GetOutFrame();
    ASSERT_TRUE(frame->BuildStripMemberTables());
    ASSERT_EQ(frame->stripMemberTables.size(), 1u);
    EXPECT_EQ(EndsOf(frame->stripMemberTables[0]),
              (std::vector<double>{1.0, 3.0, 5.0, 7.0, 8.0, 9.0, 11.0, 13.0, 15.0, 16.0}));
    EXPECT_TRUE(Close(frame->endColumnFactors[0], 0.0625));  // (8000 / 16 000)^4
    EXPECT_TRUE(Close(frame->endColumnFactors[1], 0.0625));

    ASSERT_EQ(frame->SetUpStripModel(1), 1);
    EXPECT_EQ(frame->memberCount, 12);
    EXPECT_EQ(frame->sectionCount, 2);
    EXPECT_TRUE(Close(frame->sectionProperties.Get(1, 1), 0.3));
    EXPECT_TRUE(Close(frame->sectionProperties.Get(1, 2), 0.00625));
    EXPECT_EQ(frame->sectionProperties.Get(1, 3), 1.0);
    EXPECT_TRUE(Close(frame->sectionProperties.Get(2, 1), 0.16));
    EXPECT_TRUE(std::fabs(frame->sectionProperties.Get(2, 2) - 1.3333e-4) < 1e-8) << frame->sectionProperties.Get(2, 2);
    EXPECT_EQ(frame->sectionProperties.Get(2, 3), 2.0);
    for (int m = 1; m <= 10; ++m) EXPECT_EQ(frame->memberSection.Get(m), 1) << m;
    EXPECT_EQ(frame->memberSection.Get(11), 2);
    EXPECT_EQ(frame->memberSection.Get(12), 2);
    EXPECT_EQ(frame->spanNodes.Get(1, 3), 1);
    EXPECT_EQ(frame->spanNodes.Get(1, 4), 5);
    EXPECT_EQ(frame->spanNodes.Get(2, 3), 6);
    EXPECT_EQ(frame->spanNodes.Get(2, 4), 10);
    EXPECT_EQ(frame->supportColumnMembers.Get(1, 2), 11);
    EXPECT_EQ(frame->supportColumnMembers.Get(3, 2), 12);
    EXPECT_EQ(frame->supportColumnMembers.Get(2, 2), 0);
    EXPECT_GT(frame->elasticModulus.Get(1), 1.0e7);  // the grade's mean modulus x 1000
    EXPECT_GT(frame->elasticModulus.Get(2), 1.0e7);
}

TEST_F(StripMemberSetUpTest, TheStripsShareTheEndColumnsByTheColumnStripPercentage) {
    CFrameDoc* doc = TwoSpans();
    ASSERT_NE(doc, nullptr);
    FillPoints(doc);
    FillRecords(doc);
    FillColumns(doc);
    General(doc)->numOfStrips = 2;
    InLoadsDataSet* loads = Loads(doc);
    loads->columnStripPercent.Resize(2, 4, 4);
    loads->columnStripPercent.At(0, 1, 1) = 75.0f;
    loads->columnStripPercent.At(0, 2, 3) = 75.0f;
    // The middle strip's record at point 3 has no second moment.
    doc->GetOutFramedes()->results.At(1, 3, 0).analysisInertia() = 0.0f;
    OutFrame* frame = doc->GetOutFrame();
    struct Case {
        int strip;
        double Z;
    };
    for (const Case c : {Case{1, 0.046875}, Case{2, 0.015625}}) {
        const StripMemberTable t = frame->BuildStripMemberTable(c.strip);
        EXPECT_TRUE(Close(frame->endColumnFactors[0], c.Z)) << c.strip << ": " << frame->endColumnFactors[0];
        EXPECT_TRUE(Close(frame->endColumnFactors[1], c.Z)) << c.strip;
        EXPECT_TRUE(std::fabs(t.above[1].inertia - 2.1333e-3 * c.Z) < 1e-9) << c.strip;
        EXPECT_TRUE(t.above[3].present);
        EXPECT_FALSE(t.below[1].present);
        // Point 3 is the third member of span 1.
        const StripMemberTable::SpanMember m = t.spanRows[1][2];
        EXPECT_TRUE(Close(m.inertia, c.strip == 1 ? 0.00625 : 0.003125)) << c.strip << ": " << m.inertia;
        EXPECT_TRUE(Close(m.area, c.strip == 1 ? 0.3 : 0.15)) << c.strip;
        EXPECT_TRUE(Close(t.spanRows[1][1].inertia, 0.00625));
    }
}

// The design's records give the members their sections only while the
// design is current and a record holds an effective second moment; the
// service checks alone leave an area without one. Otherwise each strip
// keeps its own gross section (300 000 mm2, 6.25e9 mm4), as a first
// calculation does, and the middle strip takes half the column strip's only
// where the design gave the column strip a section and the middle strip none.
TEST_F(StripMemberSetUpTest, OnlyACurrentDesignWithAnEffectiveSecondMomentGivesTheMembersTheirSections) {
    struct Case {
        const char* name;
        bool current;
        float inertia[2];  // the records' effective second moments, strips 1 and 2
        double area[2], second[2];
    };
    const Case cases[] = {
        {"a current design", true, {4.0e9f, 4.0e9f}, {0.2, 0.2}, {0.004, 0.004}},
        {"a design reset by an edit", false, {4.0e9f, 4.0e9f}, {0.3, 0.3}, {0.00625, 0.00625}},
        {"the service checks' areas alone", true, {0.0f, 0.0f}, {0.3, 0.3}, {0.00625, 0.00625}},
        {"a middle strip without its own", true, {4.0e9f, 0.0f}, {0.2, 0.1}, {0.004, 0.002}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFrameDoc* doc = TwoSpans();
        ASSERT_NE(doc, nullptr);
        FillPoints(doc);
        FillRecords(doc);
        General(doc)->numOfStrips = 2;
        Loads(doc)->columnStripPercent.Resize(2, 4, 4);
        OutFramedes* design = doc->GetOutFramedes();
        for (int s = 0; s < 2; ++s)
            for (int p = 1; p <= doc->GetOutXLocation()->pointCount; ++p) {
                SectionResultRecord& r = design->results.At(s, p, 0);
                r.analysisArea() = 200000.0f;
                r.analysisInertia() = c.inertia[s];
            }
        design->SetCalculated(c.current);
        for (int strip = 1; strip <= 2; ++strip) {
            const StripMemberTable t = doc->GetOutFrame()->BuildStripMemberTable(strip);
            ASSERT_EQ(t.spanRows.size(), 4u);
            for (int span = 1; span <= 2; ++span)
                for (const StripMemberTable::SpanMember& m : t.spanRows[static_cast<size_t>(span)]) {
                    EXPECT_TRUE(Close(m.area, c.area[strip - 1])) << strip << ": " << m.area;
                    EXPECT_TRUE(Close(m.inertia, c.second[strip - 1])) << strip << ": " << m.inertia;
                }
        }
    }
}

TEST_F(StripMemberSetUpTest, EdgesOfTheMembersAndColumns) {
    // A single span: g is 1.
    {
        CFrameDoc* doc = NewBeam(1, 8000);
        ASSERT_NE(doc, nullptr);
        doc->GetDataSets()->GetDesignDataSet()->maxIeffRatio = 1.0f;
        FillPoints(doc);
        FillRecords(doc);
        FillColumns(doc);
        const StripMemberTable t = doc->GetOutFrame()->BuildStripMemberTable(1);
        EXPECT_TRUE(Close(doc->GetOutFrame()->endColumnFactors[0], 1.0));
        EXPECT_TRUE(std::fabs(t.above[1].inertia - 2.1333e-3) < 1e-9);
        EXPECT_TRUE(t.above[2].present);
    }
    // A column 1 mm long, or of no area, is not modelled.
    for (const auto& [length, area] : {std::pair{1.0f, 160000.0f}, std::pair{3000.0f, 0.0f}}) {
        CFrameDoc* doc = TwoSpans();
        ASSERT_NE(doc, nullptr);
        FillPoints(doc);
        FillRecords(doc);
        FillColumns(doc, length, area);
        const StripMemberTable t = doc->GetOutFrame()->BuildStripMemberTable(1);
        EXPECT_FALSE(t.above[1].present) << length << " " << area;
        EXPECT_FALSE(t.above[3].present);
    }
    // Columns above and below both end lines: above first, then below.
    {
        CFrameDoc* doc = TwoSpans();
        ASSERT_NE(doc, nullptr);
        FillPoints(doc);
        FillRecords(doc);
        FillColumns(doc);
        OutEframe* properties = doc->GetOutEframe();
        for (int R : {1, 3}) {
            properties->columnLength.At(R, 2) = 3500.0f;
            properties->columnArea.At(R, 2) = 160000.0f;
            properties->columnInertia.At(R, 2) = 2.1333e9f;
        }
        OutFrame* frame = doc->GetOutFrame();
        ASSERT_TRUE(frame->BuildStripMemberTables());
        EXPECT_EQ(frame->memberKind, 3);  // a column below last
        ASSERT_EQ(frame->SetUpStripModel(1), 1);
        EXPECT_EQ(frame->supportColumnMembers.Get(1, 2), 11);
        EXPECT_EQ(frame->supportColumnMembers.Get(1, 1), 12);
        EXPECT_EQ(frame->supportColumnMembers.Get(3, 2), 13);
        EXPECT_EQ(frame->supportColumnMembers.Get(3, 1), 14);
    }
    // A left cantilever of 2000 mm: its own members before span 1's, on the
    // axis from the cantilever's end; g still takes the spans only.
    {
        if (auto* before = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229))) before->SetModifiedFlag(false);
        CFrameDoc* doc = NewFrameBy([&](D& d) {
            d.SelectComboFromWindow(D::kSystem, 3);
            Type(d, D::kSpans, "2");
            d.OnEditChange(D::kSpans);
            d.CheckItem(D::kLeft, true);
            d.OnCommand(D::kLeft);
            Type(d, D::kSpanLength, "8000");
            Type(d, D::kCantileverLength, "2000");
            Type(d, D::kSlabDepth, "200");
            Type(d, D::kPanelWidth, "1000");
            if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "1000");
            Type(d, D::kHeightAbove, "0");
            Type(d, D::kHeightBelow, "0");
        });
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(Spans(doc)->leftCantilever, 1);
        ASSERT_EQ(Spans(doc)->spanLength.Get(0), 2000.0f);
        doc->GetDataSets()->GetDesignDataSet()->maxIeffRatio = 1.0f;
        FillPoints(doc);
        FillRecords(doc);
        FillColumns(doc);
        const StripMemberTable t = doc->GetOutFrame()->BuildStripMemberTable(1);
        EXPECT_EQ(t.spanRows[0].size(), 2u);
        EXPECT_EQ(EndsOf(t), (std::vector<double>{1.0, 2.0, 3.0, 5.0, 7.0, 9.0, 10.0, 11.0, 13.0, 15.0, 17.0, 18.0}));
        EXPECT_TRUE(Close(doc->GetOutFrame()->endColumnFactors[0], 0.0625));
    }
    // A point on the end of span 1 twice: no member for the second, and
    // the members are those of the frame without it.
    {
        CFrameDoc* doc = TwoSpans();
        ASSERT_NE(doc, nullptr);
        FillPoints(doc, {8000.0f});
        FillRecords(doc);
        ASSERT_EQ(doc->GetOutXLocation()->spanPoints.Get(1, 4), 6);
        const StripMemberTable t = doc->GetOutFrame()->BuildStripMemberTable(1);
        ASSERT_EQ(t.spanRows[1].size(), 5u);
        EXPECT_EQ(EndsOf(t), (std::vector<double>{1.0, 3.0, 5.0, 7.0, 8.0, 9.0, 11.0, 13.0, 15.0, 16.0}));
    }
    // Records the flexural design has not filled: the gross section of the
    // point's section type.
    {
        CFrameDoc* doc = TwoSpans();
        ASSERT_NE(doc, nullptr);
        FillPoints(doc);
        const StripMemberTable t = doc->GetOutFrame()->BuildStripMemberTable(1);
        ASSERT_EQ(t.spanRows[2].size(), 5u);
        EXPECT_TRUE(Close(t.spanRows[2][4].area, 0.3));
        EXPECT_TRUE(Close(t.spanRows[2][4].inertia, 0.00625));
    }
}

// The analysis on the model built from the records: two equal spans under
// 10 kN/m on knife-edge supports give -wL^2/8 = -80 kNm over the middle
// support and 3wL/8 = 30 kN at the ends.
TEST_F(StripMemberSetUpTest, TheAnalysisRunsOnTheModelBuiltFromTheRecords) {
    using frameanalysis::Uniform;
    CFrameDoc* doc = TwoSpans();
    ASSERT_NE(doc, nullptr);
    frameanalysis::SetLoadCases(doc, {{InLoadsDataSet::kExtraDead, 0, {Uniform(1, 10, 8000), Uniform(2, 10, 8000)}}});
    General(doc)->patternLiveLoad = 'N';
    General(doc)->prestressed = 'N';
    FillPoints(doc);
    FillRecords(doc);
    OutFrame* frame = doc->GetOutFrame();
    frame->stripMemberTables.clear();
    ASSERT_EQ(frame->Calculate(), 1);
    ASSERT_EQ(frame->stripMemberTables.size(), 1u);
    EXPECT_EQ(frame->stripMemberTables[0].spanRows[2].size(), 5u);
    EXPECT_TRUE(std::fabs(frame->loadCasePointActions.Get(1, 0, 0, 5).moment + 80.0f) < 0.01f)
        << frame->loadCasePointActions.Get(1, 0, 0, 5).moment;
    const SupportActions end = frame->loadCaseSupportActions.Get(1, 0, 1);
    EXPECT_TRUE(std::fabs(end.reaction + end.value3 - 30.0f) < 0.01f) << end.reaction + end.value3;
}

// A calculation gives every column line its columns, each scaled by the
// strip's lateral factor of its line only: the column strip takes p / 100
// and the middle strip the rest, with no end-column factor.
TEST_F(StripMemberSetUpTest, ACalculationGivesEveryColumnLineItsColumnsWithTheLateralFactorOnly) {
    using frameanalysis::Uniform;
    CFrameDoc* doc = TwoSpans();
    ASSERT_NE(doc, nullptr);
    frameanalysis::SetLoadCases(doc, {{InLoadsDataSet::kExtraDead, 0, {Uniform(1, 10, 8000), Uniform(2, 10, 8000)}}});
    General(doc)->patternLiveLoad = 'N';
    General(doc)->prestressed = 'N';
    FillPoints(doc);
    FillRecords(doc);
    FillColumns(doc);
    OutEframe* properties = doc->GetOutEframe();
    properties->columnLength.At(2, 1) = 3000.0f;
    properties->columnArea.At(2, 1) = 160000.0f;
    properties->columnInertia.At(2, 1) = 2.1333e9f;
    General(doc)->numOfStrips = 2;
    InLoadsDataSet* loads = Loads(doc);
    loads->columnStripPercent.Resize(2, 4, 4);
    loads->columnStripPercent.At(0, 1, 1) = 75.0f;  // line 1: span 1's start
    loads->columnStripPercent.At(0, 2, 1) = 60.0f;  // line 2: span 2's start
    loads->columnStripPercent.At(0, 2, 3) = 80.0f;  // line 3: span 2's end
    OutFrame* frame = doc->GetOutFrame();
    frame->stripMemberTables.clear();
    ASSERT_EQ(frame->Calculate(), 1);
    ASSERT_EQ(frame->stripMemberTables.size(), 2u);
    const double share[2][3] = {{0.75, 0.6, 0.8}, {0.25, 0.4, 0.2}};
    for (int s = 1; s <= 2; ++s) {
        const StripMemberTable& t = frame->stripMemberTables[static_cast<size_t>(s - 1)];
        for (int line = 1; line <= 3; ++line) {
            SCOPED_TRACE(testing::Message() << "strip " << s << " line " << line);
            ASSERT_TRUE(t.above[static_cast<size_t>(line)].present);
            EXPECT_FALSE(t.below[static_cast<size_t>(line)].present);
            EXPECT_TRUE(Close(t.above[static_cast<size_t>(line)].area, 0.16));
            EXPECT_TRUE(std::fabs(t.above[static_cast<size_t>(line)].inertia -
                                  2.1333e-3 * share[s - 1][line - 1]) < 1e-9)
                << t.above[static_cast<size_t>(line)].inertia;
        }
    }
    // The table set-up alone still gives only the end columns, with their factors.
    const StripMemberTable ends = frame->BuildStripMemberTable(1);
    EXPECT_TRUE(Close(frame->endColumnFactors[0], 0.046875));
    EXPECT_FALSE(ends.above[2].present);
}

namespace {

// A flat plate on columns made by File > New > Frame: three 8000 mm spans,
// a 250 mm slab in 8000 mm panels, 400 x 400 columns 3000 mm high above and
// below every support with fixed bases, braced with their shortening
// restrained (so only the rotations act), the slab's concrete for the
// columns too. The slab takes its gross section 8000 x 250 and carries
// 48 kN/m on every span. The hand values come from slope deflection with
// the columns of the frame properties.
class PlateOnColumnsAnalysisTest : public frameanalysis::FrameAnalysisTest {
protected:
    CFrameDoc* AnalysedPlateOnColumns(int spanCount = 3) {
        if (auto* before = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229))) before->SetModifiedFlag(false);
        CFrameDoc* doc = PlateOnColumns(spanCount);
        if (!doc) return doc;
        General(doc)->patternLiveLoad = 'N';
        General(doc)->prestressed = 'N';
        // The whole panel as one design strip ("One way - Full").
        General(doc)->stripTypeIdx = 1;
        General(doc)->DeriveStripSetup();
        EXPECT_EQ(General(doc)->numOfStrips, 1);
        doc->GetDataSets()->GetDesignDataSet()->maxIeffRatio = 1.0f;
        // The strip the whole 8000 mm panel, as the spans page takes it.
        for (int row = 0; row <= spanCount + 1; ++row)
            for (int k = 1; k <= 2; ++k) Spans(doc)->columnStripWidth.At(row, k) = 8000.0f;
        doc->GetDataSets()->RebuildModels(0);
        using frameanalysis::Uniform;
        frameanalysis::Case selfWeight{InLoadsDataSet::kExtraDead, 0, {}};
        for (int s = 1; s <= spanCount; ++s) selfWeight.loads.push_back(Uniform(s, 48, 8000));
        frameanalysis::SetLoadCases(doc, {selfWeight});
        return doc;
    }
    // The calculation point of span `row` at u mm from its left support
    // (0 when the layout made none there).
    static int PointAt(CFrameDoc* doc, int row, float u) {
        OutXLocation* xloc = doc->GetOutXLocation();
        const float start = Spans(doc)->spanPosition.Get(row, 1);
        for (int p = xloc->spanPoints.Get(row, spanpoints::kFirstPoint);
             p >= 1 && p <= xloc->spanPoints.Get(row, spanpoints::kLastPoint); ++p)
            if (std::fabs(xloc->points.Get(p, 0) - start - u) < 0.01f) return p;
        return 0;
    }
    // The moment at u mm in a span of 8000 under 48 kN/m with the end
    // moments left and right, by statics.
    static double SpanMoment(double left, double right, double u) {
        const double l = 8.0, x = u / 1000.0;
        return left + (right - left) * x / l + 48.0 * x * (l - x) / 2.0;
    }
    static float Moment(CFrameDoc* doc, int point) {
        return doc->GetOutFrame()->loadCasePointActions.Get(1, 0, 0, point).moment;
    }
    static bool Near(double value, double expected) {
        return std::fabs(value - expected) <= 1e-3 * std::fabs(expected);
    }
};

}  // namespace

// Calculate analyses the plate with the columns of every column line, of
// the frame properties' equivalent (or net) second moments, without the
// end-column factor.
TEST_F(PlateOnColumnsAnalysisTest, EveryColumnLineCarriesItsColumnsInTheAnalysis) {
    struct Row {
        const char* what;
        short stiffness;
        double support1, support2Left, support2Right, span2Centre;
    };
    const Row rows[] = {
        {"equivalent column", 0, -85.16, -303.38, -281.36, 102.64},
        {"net column stiffness", 1, -140.21, -295.37, -268.35, 115.65},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CFrameDoc* doc = AnalysedPlateOnColumns();
        ASSERT_NE(doc, nullptr);
        General(doc)->columnStiffness = r.stiffness;
        OutFrame* frame = doc->GetOutFrame();
        frame->stripMemberTables.clear();
        const bool done = doc->Calculate(true);
        CErrorList* messages = doc->GetOutputErrorList();
        for (int i = 0; i < messages->GetCount(); ++i)
            if (!IsDesignFinding(*messages->GetAt(i))) ADD_FAILURE() << messages->GetAt(i)->GetText();
        ASSERT_TRUE(done);
        ASSERT_EQ(frame->StripCount(), 1);
        ASSERT_EQ(frame->stripMemberTables.size(), 1u);
        // Columns above and below all four lines, of the properties' values.
        const StripMemberTable& t = frame->stripMemberTables[0];
        OutEframe* properties = doc->GetOutEframe();
        for (int line = 1; line <= 4; ++line) {
            SCOPED_TRACE(line);
            ASSERT_TRUE(t.above[static_cast<size_t>(line)].present);
            ASSERT_TRUE(t.below[static_cast<size_t>(line)].present);
            EXPECT_TRUE(Near(t.above[static_cast<size_t>(line)].inertia, properties->columnInertia.Get(line, 1) / 1e12));
            EXPECT_TRUE(Near(t.below[static_cast<size_t>(line)].inertia, properties->columnInertia.Get(line, 2) / 1e12));
            EXPECT_TRUE(Near(t.above[static_cast<size_t>(line)].area, 0.16));
            EXPECT_GT(frame->supportColumnMembers.Get(line, 1), 0);
            EXPECT_GT(frame->supportColumnMembers.Get(line, 2), 0);
        }
        // The points 1 mm inside the supports and at mid-span, of the
        // calculation points laid out from the frame.
        const int a1 = PointAt(doc, 1, 1.0f), b1 = PointAt(doc, 1, 7999.0f), b2 = PointAt(doc, 2, 1.0f);
        const int m2 = PointAt(doc, 2, 4000.0f), d3 = PointAt(doc, 3, 7999.0f);
        for (int p : {a1, b1, b2, m2, d3}) ASSERT_GT(p, 0);
        EXPECT_TRUE(Near(Moment(doc, a1), SpanMoment(r.support1, r.support2Left, 1.0))) << Moment(doc, a1);
        EXPECT_TRUE(Near(Moment(doc, b1), SpanMoment(r.support1, r.support2Left, 7999.0))) << Moment(doc, b1);
        EXPECT_TRUE(Near(Moment(doc, b2), SpanMoment(r.support2Right, r.support2Right, 1.0))) << Moment(doc, b2);
        EXPECT_TRUE(Near(Moment(doc, m2), r.span2Centre)) << Moment(doc, m2);
        EXPECT_TRUE(Near(SpanMoment(r.support2Right, r.support2Right, 4000.0), r.span2Centre));
        // By symmetry the other end is the same.
        EXPECT_TRUE(Near(Moment(doc, d3), SpanMoment(r.support2Left, r.support1, 7999.0))) << Moment(doc, d3);
        if (r.stiffness == 0) {
            EXPECT_TRUE(Near(properties->columnInertia.Get(2, 1), 8.3768e8)) << properties->columnInertia.Get(2, 1);
            EXPECT_TRUE(Near(properties->columnInertia.Get(2, 2), 8.5414e8)) << properties->columnInertia.Get(2, 2);
            for (int line : {1, 2}) {
                const SupportActions a = frame->loadCaseSupportActions.Get(1, 0, line);
                EXPECT_TRUE(Near(a.reaction + a.value3, line == 1 ? 164.72 : 411.28))
                    << line << ": " << a.reaction << " + " << a.value3;
            }
        }
    }
}

// One span on the same equivalent columns: the end moments are
// -F K3 / (K3 + 2EIs/L), and mid-span takes the rest of wL^2/8.
TEST_F(PlateOnColumnsAnalysisTest, ASingleSpanOnEquivalentColumns) {
    CFrameDoc* doc = AnalysedPlateOnColumns(1);
    ASSERT_NE(doc, nullptr);
    OutFrame* frame = doc->GetOutFrame();
    frame->stripMemberTables.clear();
    ASSERT_TRUE(doc->Calculate(true));
    ASSERT_EQ(frame->stripMemberTables.size(), 1u);
    for (int line : {1, 2}) {
        EXPECT_GT(frame->supportColumnMembers.Get(line, 1), 0) << line;
        EXPECT_GT(frame->supportColumnMembers.Get(line, 2), 0) << line;
    }
    const int a = PointAt(doc, 1, 1.0f), b = PointAt(doc, 1, 7999.0f), m = PointAt(doc, 1, 4000.0f);
    for (int p : {a, b, m}) ASSERT_GT(p, 0);
    EXPECT_TRUE(Near(Moment(doc, a), SpanMoment(-118.96, -118.96, 1.0))) << Moment(doc, a);
    EXPECT_TRUE(Near(Moment(doc, b), SpanMoment(-118.96, -118.96, 7999.0))) << Moment(doc, b);
    EXPECT_TRUE(Near(Moment(doc, m), 265.04)) << Moment(doc, m);
}

// The output tree's "Column Actions" by load case of the plate on its
// equivalent columns: support 1 carries the end moment 85.16 split by
// the stiffnesses of the columns above (8.3768e8 over 3125) and below
// (8.5414e8 over 2875), and the reaction 164.72 of the analysis.
TEST_F(PlateOnColumnsAnalysisTest, TheColumnActionsReportOfThePlateOnEquivalentColumns) {
    CFrameDoc* doc = AnalysedPlateOnColumns();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Calculate(true)) << doc->GetOutputErrorList()->GetCount();
    CReportProvider::RefreshOutputTree(doc);
    CTreeDoc* tree = doc->GetOutputTreeDoc();
    int node = -1;
    for (int k = 0; k < tree->GetCount() && node < 0; ++k) {
        const int parent = tree->GetParentIndex(k);
        if (tree->GetLabelId(k) == 21737 && tree->IsValidIndex(parent) && tree->GetLabelId(parent) == 21732) node = k;
    }
    ASSERT_GE(node, 0);
    HeadlessViewWindow window;
    PrintViewState view(&window);
    std::unique_ptr<CGlyph> report(CReportProvider::BuildReportGlyph(doc, tree, node, &view));
    ASSERT_NE(report, nullptr);
    const std::vector<CReportGrid*> grids = GlyphsOf<CReportGrid>(report.get());
    ASSERT_EQ(grids.size(), 4u);  // one per support
    auto number = [](const CReportGrid& g, int r, int c) {
        const std::string text = g.GetCellText(r, c);
        EXPECT_FALSE(text.empty()) << r << "," << c;
        return std::atof(text.c_str());
    };
    // The load case's column follows the four prestress columns; the
    // supports at the ends are alike by symmetry.
    for (size_t s : {size_t{0}, size_t{3}}) {
        SCOPED_TRACE(s);
        const CReportGrid& g = *grids[s];
        ASSERT_EQ(g.GetColumnCount(), 7);
        EXPECT_NEAR(std::fabs(number(g, 1, 6)), 40.39, 0.01) << g.GetCellText(1, 0);
        EXPECT_NEAR(std::fabs(number(g, 2, 6)), 44.77, 0.01) << g.GetCellText(2, 0);
        EXPECT_NEAR(number(g, 3, 6), 164.72, 0.01) << g.GetCellText(3, 0);
    }
    EXPECT_NEAR(number(*grids[1], 3, 6), 411.28, 0.01);
}
