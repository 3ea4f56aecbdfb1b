// The routines of the detailed reinforcement on the flexural design's
// results of a frame made by File > New > Frame: the continuity minimums of
// the reinforcement input, the step zones and the maxima over the runs of
// bars. The calculation points and the results are written here, so that
// every expected value is a hand value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "design/OutDetreinf.h"
#include "design/OutFramedes.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "tests/app/NewFrameCommand.h"

namespace detailed_reinforcement_test {

class DetailedReinforcement : public newframecommand::NewFrameCommandTest {
protected:
    void SetUp() override {
        NewFrameCommandTest::SetUp();
        doc_ = FrameOfSpans(6, 2);
        ASSERT_NE(doc_, nullptr);
        detail_ = doc_->GetOutDetreinf();
        design_ = doc_->GetOutFramedes();
        xloc_ = doc_->GetOutXLocation();
        spans_ = doc_->GetDataSets()->GetSpansDataSet();
        general_ = doc_->GetDataSets()->GetGeneralDataSet();
        reinf_ = dynamic_cast<InReinfDataSet*>(detail_->GetDataSet(13, 0));
        ASSERT_TRUE(detail_ && design_ && xloc_ && spans_ && general_ && reinf_);
        ASSERT_EQ(spans_->numOfSpans, 2);
        savedStrips_ = general_->numOfStrips;
        detail_->supportFace = 0;
        detail_->spanFace = 1;
    }
    void TearDown() override {
        spans_->leftCantilever = spans_->rightCantilever = 0;
        general_->numOfStrips = savedStrips_;
        doc_->SetModifiedFlag(false);
        NewFrameCommandTest::TearDown();
    }
    // Span rows first..last with `counts` points each, numbered along the
    // frame from 1, 1000 mm apart; a span's points are its design points.
    // Returns the first point of each span row.
    std::vector<int> Layout(int firstRow, const std::vector<int>& counts, int strips = 1) {
        general_->numOfStrips = static_cast<short>(strips);
        int total = 0;
        for (int c : counts) total += c;
        xloc_->pointCount = total;
        xloc_->points.Resize(total + 1, 3);
        xloc_->spanPoints.Resize(spans_->numOfSpans + 2, 30);
        for (int p = 1; p <= total; ++p) xloc_->points.At(p, 0) = 1000.0f * (p - 1);
        std::vector<int> first;
        int next = 1;
        for (size_t k = 0; k < counts.size(); ++k) {
            const int row = firstRow + static_cast<int>(k);
            first.push_back(next);
            xloc_->spanPoints.At(row, spanpoints::kFirstPoint) = xloc_->spanPoints.At(row, spanpoints::kFirstDesignPoint) = next;
            const int last = next + counts[k] - 1;
            xloc_->spanPoints.At(row, spanpoints::kLastPoint) = xloc_->spanPoints.At(row, spanpoints::kLastDesignPoint) = last;
            xloc_->spanPoints.At(row, spanpoints::kMomentReference) = (next + last) / 2;
            next = last + 1;
        }
        design_->faceResults.Create(FaceResultRecord{}, strips, total + 1, 2);
        design_->results.Create(SectionResultRecord{}, strips, total + 1, 2);
        return first;
    }
    void Rules(float continuous, float endSupport, float internalSupport) {
        reinf_->arrangementRules.At(0).minContinuous = continuous;
        reinf_->arrangementRules.At(1).minIntoEndSupport = endSupport;
        reinf_->arrangementRules.At(1).minIntoInternalSupport = internalSupport;
        // The other rows' values must not be read.
        reinf_->arrangementRules.At(1).minContinuous = 0.9f;
        reinf_->arrangementRules.At(0).minIntoEndSupport = 0.9f;
        reinf_->arrangementRules.At(0).minIntoInternalSupport = 0.9f;
    }
    float& Area(int strip, int point, int face) { return design_->faceResults.At(strip - 1, point, face).designArea; }

    CFrameDoc* doc_ = nullptr;
    OutDetreinf* detail_ = nullptr;
    OutFramedes* design_ = nullptr;
    OutXLocation* xloc_ = nullptr;
    InSpansDataSet* spans_ = nullptr;
    InGeneralDataSet* general_ = nullptr;
    InReinfDataSet* reinf_ = nullptr;
    short savedStrips_ = 1;
};

TEST_F(DetailedReinforcement, TheContinuousPartOfTheSupportSteelRunsAlongTheSpanOfTheColumnStripOnly) {
    // "Minimum Continuous Reinforcement" 0.25 of the largest top area of
    // the span: 0.25 x 800 = 200 mm2 at every point of span 1 that needs
    // less; span 2, with no top steel, keeps its zeros.
    struct Case {
        float fraction;
        std::vector<float> top;       // span 1, both strips
        std::vector<float> expected;  // span 1, column strip
    };
    const Case cases[] = {
        {0.25f, {800, 300, 0}, {800, 300, 200}},
        {0.5f, {0, 1000, 0}, {500, 1000, 500}},  // 0.5 x 1000
        {0.0f, {800, 300, 0}, {800, 300, 0}},    // no fraction: nothing changes
        {0.25f, {0, 0, 0}, {0, 0, 0}},           // no support steel: nothing changes
    };
    for (const Case& c : cases) {
        const std::vector<int> first = Layout(1, {3, 3}, 2);
        Rules(c.fraction, 0.0f, 0.0f);
        for (int k = 0; k < 3; ++k)
            for (int strip = 1; strip <= 2; ++strip) Area(strip, first[0] + k, 0) = c.top[static_cast<size_t>(k)];
        detail_->ApplyContinuityMinimums();
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(Area(1, first[0] + k, 0), c.expected[static_cast<size_t>(k)]) << c.fraction << " " << k;
            EXPECT_FLOAT_EQ(Area(2, first[0] + k, 0), c.top[static_cast<size_t>(k)]) << "middle strip " << k;
            EXPECT_FLOAT_EQ(Area(1, first[1] + k, 0), 0.0f);
            // The span steel is left alone when its fractions are 0.
            EXPECT_FLOAT_EQ(Area(1, first[0] + k, 1), 0.0f);
        }
    }
}

TEST_F(DetailedReinforcement, TheSpanSteelIsCarriedIntoEachSupportByItsEndsFraction) {
    // Every span needs 1000 mm2 at its middle point and nothing at its two
    // others; its ends carry endFraction x 1000 into an end support,
    // internalFraction x 1000 into an internal one and nothing to the free
    // end of a cantilever, and the span ends with the larger of its two.
    struct Case {
        int left, right;  // cantilevers
        float endFraction, internalFraction;
        std::vector<float> expectedEnds;  // per span row from the first: the area at its end points
    };
    const Case cases[] = {
        // Span 1: end support left, internal right; span 2: the other way.
        {0, 0, 0.5f, 0.2f, {500, 500}},
        {0, 0, 0.2f, 0.5f, {500, 500}},
        // A left cantilever: 0 at its free end, 0.2 at its support; span 1
        // now has two internal ends (0.2), span 2 an end support (0.5).
        {1, 0, 0.5f, 0.2f, {200, 200, 500}},
        // A right cantilever likewise.
        {0, 1, 0.5f, 0.2f, {500, 200, 200}},
        // Both: spans 1 and 2 are internal at both ends.
        {1, 1, 0.5f, 0.3f, {300, 300, 300, 300}},
    };
    for (const Case& c : cases) {
        spans_->leftCantilever = static_cast<short>(c.left);
        spans_->rightCantilever = static_cast<short>(c.right);
        const int rows = static_cast<int>(c.expectedEnds.size());
        const std::vector<int> first = Layout(1 - c.left, std::vector<int>(static_cast<size_t>(rows), 3), 2);
        Rules(0.0f, c.endFraction, c.internalFraction);
        for (int r = 0; r < rows; ++r)
            for (int strip = 1; strip <= 2; ++strip) Area(strip, first[static_cast<size_t>(r)] + 1, 1) = 1000.0f;
        detail_->ApplyContinuityMinimums();
        for (int r = 0; r < rows; ++r)
            for (int strip = 1; strip <= 2; ++strip) {
                const int p = first[static_cast<size_t>(r)];
                const std::string what = "row " + std::to_string(r) + " strip " + std::to_string(strip) + " cantilevers " +
                                         std::to_string(c.left) + std::to_string(c.right);
                EXPECT_FLOAT_EQ(Area(strip, p, 1), c.expectedEnds[static_cast<size_t>(r)]) << what;
                EXPECT_FLOAT_EQ(Area(strip, p + 1, 1), 1000.0f) << what;
                EXPECT_FLOAT_EQ(Area(strip, p + 2, 1), c.expectedEnds[static_cast<size_t>(r)]) << what;
                EXPECT_FLOAT_EQ(Area(strip, p, 0), 0.0f) << what;
            }
    }
}

TEST_F(DetailedReinforcement, ARaiseIsBookedIntoTheDesignCaseWithItsTensionOnThatFace) {
    // The bottom of span 1 raised to 0.5 x 1000 = 500 mm2 at its end
    // points. Case 0's bottom total goes to 500; the increase over the
    // total it had (500 - 400 = 100 mm2) at the design strength 435 MPa is
    // 43500 N on both tension totals of the case whose tension is at the
    // bottom (state 1), and on none when neither case has it there.
    struct Case {
        short state0, state1;
        float total0;
        float expected0[2], expected1[2];  // integrationResult1 and 3 of cases 0 and 1
        float expectedTotal;
    };
    const Case cases[] = {
        {1, 0, 400.0f, {1000.0f + 43500.0f, 2000.0f + 43500.0f}, {1000.0f, 2000.0f}, 500.0f},
        {0, 1, 400.0f, {1000.0f, 2000.0f}, {1000.0f + 43500.0f, 2000.0f + 43500.0f}, 500.0f},
        {0, 0, 400.0f, {1000.0f, 2000.0f}, {1000.0f, 2000.0f}, 500.0f},
        // A total already above the raise books nothing, though the
        // face's required area is raised.
        {1, 0, 600.0f, {1000.0f, 2000.0f}, {1000.0f, 2000.0f}, 600.0f},
    };
    for (const Case& c : cases) {
        const std::vector<int> first = Layout(1, {3, 3});
        Rules(0.0f, 0.5f, 0.5f);
        Area(1, first[0] + 1, 1) = 1000.0f;
        const int p = first[0];
        for (int k = 0; k < 2; ++k) {
            SectionResultRecord& r = design_->results.At(0, p, k);
            r.state = k == 0 ? c.state0 : c.state1;
            r.steelDesignStrength() = 435.0f;
            r.integrationResult1() = 1000.0f;
            r.integrationResult3() = 2000.0f;
            r.bottomTotalArea() = k == 0 ? c.total0 : 0.0f;
        }
        detail_->ApplyContinuityMinimums();
        SectionResultRecord r0 = design_->results.Get(0, p, 0);
        SectionResultRecord r1 = design_->results.Get(0, p, 1);
        EXPECT_FLOAT_EQ(Area(1, p, 1), 500.0f);
        EXPECT_FLOAT_EQ(r0.bottomTotalArea(), c.expectedTotal);
        EXPECT_FLOAT_EQ(r1.bottomTotalArea(), 0.0f);  // only case 0's total
        EXPECT_FLOAT_EQ(r0.integrationResult1(), c.expected0[0]) << c.state0;
        EXPECT_FLOAT_EQ(r0.integrationResult3(), c.expected0[1]) << c.state0;
        EXPECT_FLOAT_EQ(r1.integrationResult1(), c.expected1[0]) << c.state0;
        EXPECT_FLOAT_EQ(r1.integrationResult3(), c.expected1[1]) << c.state0;
    }
}

TEST_F(DetailedReinforcement, ASpanWithoutPointsIsSkipped) {
    // Span 2's first design point after its last: an empty range, nothing
    // read or written, while span 1 is raised as usual (0.5 x 800).
    const std::vector<int> first = Layout(1, {3, 3});
    Rules(0.5f, 0.5f, 0.5f);
    Area(1, 2, 0) = 800.0f;
    Area(1, 5, 1) = 900.0f;
    xloc_->spanPoints.At(2, spanpoints::kFirstDesignPoint) = 6;
    xloc_->spanPoints.At(2, spanpoints::kLastDesignPoint) = 5;
    detail_->ApplyContinuityMinimums();
    EXPECT_FLOAT_EQ(Area(1, 1, 0), 400.0f);
    EXPECT_FLOAT_EQ(Area(1, 4, 1), 0.0f);
    EXPECT_FLOAT_EQ(Area(1, 5, 1), 900.0f);
    EXPECT_FLOAT_EQ(Area(1, 6, 1), 0.0f);
    EXPECT_EQ(first.size(), 2u);
}

TEST_F(DetailedReinforcement, APointInsideAStepZoneTakesTheGoverningFaceRecordFromJustOutsideIt) {
    // Points at 0, 1000, .., 5000; a step zone from 1500 to 3500 holds the
    // points at 2000 and 3000 (3 and 4); it is bounded by the point at 1000
    // (2) before it and the one at 4000 (5) after it. Each face copies the
    // whole record of the bounding point that needs more steel, the one
    // before on a tie.
    struct Case {
        float before[2], after[2];  // areas top, bottom
        int source[2];              // the point each face copies
    };
    const Case cases[] = {
        {{500, 300}, {700, 200}, {5, 2}},
        {{700, 200}, {500, 300}, {2, 5}},
        {{600, 250}, {600, 250}, {2, 2}},
    };
    for (const Case& c : cases) {
        Layout(1, {6}, 2);
        xloc_->stepZones.Resize(2, 2);
        xloc_->stepCount = 1;
        xloc_->stepZones.At(1, 0) = 1500.0f;
        xloc_->stepZones.At(1, 1) = 3500.0f;
        for (int strip = 0; strip < 2; ++strip)
            for (int p = 1; p <= 6; ++p)
                for (int f = 0; f < 2; ++f) {
                    FaceResultRecord& r = design_->faceResults.At(strip, p, f);
                    r.designArea = p == 2 ? c.before[f] : p == 5 ? c.after[f] : 10.0f * p;
                    // Fields that tell which record was copied.
                    r.reinfDepth = 100.0f * p + f;
                    r.crackBarSpacing = 1000.0f * p + strip;
                    r.sizeRow = static_cast<int16_t>(p);
                }
        const std::vector<FaceResultRecord> untouched = {design_->faceResults.Get(0, 1, 0), design_->faceResults.Get(0, 6, 1)};
        detail_->EnvelopeStepZones();
        for (int strip = 0; strip < 2; ++strip)
            for (int p = 3; p <= 4; ++p)
                for (int f = 0; f < 2; ++f) {
                    const FaceResultRecord r = design_->faceResults.Get(strip, p, f);
                    EXPECT_EQ(r, design_->faceResults.Get(strip, c.source[f], f)) << p << " face " << f;
                    EXPECT_FLOAT_EQ(r.reinfDepth, 100.0f * c.source[f] + f);
                    EXPECT_FLOAT_EQ(r.crackBarSpacing, 1000.0f * c.source[f] + strip);
                }
        EXPECT_EQ(design_->faceResults.Get(0, 1, 0), untouched[0]);
        EXPECT_EQ(design_->faceResults.Get(0, 6, 1), untouched[1]);
        EXPECT_FLOAT_EQ(design_->faceResults.Get(0, 2, 0).designArea, c.before[0]);
        EXPECT_FLOAT_EQ(design_->faceResults.Get(0, 5, 0).designArea, c.after[0]);
    }
}

TEST_F(DetailedReinforcement, AStepZoneAtTheEndOfTheFrame) {
    // Points at 0 .. 3000. A zone from 1500 to 9000 runs past the last
    // point: the points after its start (3 and 4) take the record of the
    // point before it (2). A zone from 3000 on holds no point: nothing
    // changes (the frame's records are not emptied).
    struct Case {
        float start, end;
        int source;  // 0: nothing copied
    };
    for (const Case& c : {Case{1500.0f, 9000.0f, 2}, Case{3000.0f, 9000.0f, 0}, Case{5000.0f, 6000.0f, 0}}) {
        Layout(1, {4});
        xloc_->stepZones.Resize(2, 2);
        xloc_->stepCount = 1;
        xloc_->stepZones.At(1, 0) = c.start;
        xloc_->stepZones.At(1, 1) = c.end;
        for (int p = 1; p <= 4; ++p)
            for (int f = 0; f < 2; ++f) {
                design_->faceResults.At(0, p, f).designArea = 100.0f * p + f;
                design_->faceResults.At(0, p, f).reinfDepth = 10.0f * p;
            }
        detail_->EnvelopeStepZones();
        for (int p = 1; p <= 4; ++p)
            for (int f = 0; f < 2; ++f) {
                const int from = c.source != 0 && p > c.source ? c.source : p;
                EXPECT_FLOAT_EQ(design_->faceResults.Get(0, p, f).designArea, 100.0f * from + f) << c.start << " " << p;
                EXPECT_FLOAT_EQ(design_->faceResults.Get(0, p, f).reinfDepth, 10.0f * from) << c.start << " " << p;
            }
    }
}

TEST_F(DetailedReinforcement, TheSupportRunsEndWhereTheSpanFirstNeedsNoTopSteelBesideItsReferencePoint) {
    // Span 1 holds points 1..7 (reference 4), span 2 points 8..14
    // (reference 11, top steel everywhere, so its boundary is 11). The
    // runValue of the top is 10 at point 1 (support 1's run), 20 at point 8
    // (support 2's run from the boundary of span 1 to 11) and 30 at 14
    // (support 3's run, 11..14). So the points of span 1 before its
    // boundary B hold 10 and B..11 hold 20: the table of the boundary rule
    // over span 1's top pattern (Z no steel, N steel).
    struct Case {
        const char* pattern;
        int boundary;
    };
    const Case cases[] = {
        {"NNNZNNN", 4},  // the reference point needs none
        {"NNNNNNN", 4},  // no zero either side: the reference point
        {"NNNNNZN", 6},  // a zero on the right only
        {"NZNNNNN", 2},  // a zero on the left only
        {"ZNNNNNZ", 4},  // zeros both sides, steel again on neither
        {"ZNNNNZN", 1},  // steel again on the right only: the left zero
        {"NZNNNNZ", 7},  // steel again on the left only: the right zero
        {"NZNNNZN", 4},  // steel again on both sides: the reference point
    };
    for (const Case& c : cases) {
        Layout(1, {7, 7});
        for (int p = 1; p <= 14; ++p) {
            Area(1, p, 0) = p <= 7 && c.pattern[p - 1] == 'Z' ? 0.0f : 100.0f;
            design_->faceResults.At(0, p, 0).runValue = p == 1 ? 10.0f : p == 8 ? 20.0f : p == 14 ? 30.0f : 1.0f;
            design_->faceResults.At(0, p, 0).runMaximum = -1.0f;
        }
        detail_->EqualiseOverBarRuns();
        for (int p = 1; p <= 14; ++p) {
            const float expected = p < c.boundary ? 10.0f : p < 11 ? 20.0f : 30.0f;
            EXPECT_FLOAT_EQ(design_->faceResults.Get(0, p, 0).runMaximum, expected) << c.pattern << " point " << p;
        }
        EXPECT_EQ(detail_->regionPass, 1);
    }
}

TEST_F(DetailedReinforcement, EachSpanTakesItsLargestBottomRunValueAlongItsDesignPoints) {
    // Span 1 (points 1..4) the largest 7.5 at point 2, span 2 (5..8) 3.25
    // at point 8; a negative value never replaces the starting 0.
    Layout(1, {4, 4});
    const float values[9] = {0, 1.0f, 7.5f, 2.0f, 0.5f, -4.0f, 1.0f, 2.0f, 3.25f};
    for (int p = 1; p <= 8; ++p) {
        Area(1, p, 0) = 100.0f;
        design_->faceResults.At(0, p, 1).runValue = values[p];
    }
    detail_->EqualiseOverBarRuns();
    for (int p = 1; p <= 8; ++p) EXPECT_FLOAT_EQ(design_->faceResults.Get(0, p, 1).runMaximum, p <= 4 ? 7.5f : 3.25f) << p;
    // All negative: 0.
    for (int p = 5; p <= 8; ++p) design_->faceResults.At(0, p, 1).runValue = -1.0f;
    detail_->EqualiseOverBarRuns();
    for (int p = 5; p <= 8; ++p) EXPECT_FLOAT_EQ(design_->faceResults.Get(0, p, 1).runMaximum, 0.0f) << p;
}

}  // namespace detailed_reinforcement_test
