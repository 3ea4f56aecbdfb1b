// The strip model built from the frame's own records: a New Frame beam of
// two 8000 mm spans with points every 2000 mm, the flexural design's
// section records (or the gross sections of the points' section types),
// and the frame properties' columns above the end lines.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "design/OutFramedes.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "tests/output/FrameAnalysisFixture.h"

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
    for (const auto [length, area] : {std::pair{1.0f, 160000.0f}, std::pair{3000.0f, 0.0f}}) {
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
