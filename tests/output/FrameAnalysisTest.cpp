// The frame analysis on beams whose results are known by hand: continuous
// prismatic beams on knife-edge supports and a fixed-ended span under a
// uniform load, the alternate-span and segment patterns of a live load, the
// secondary moments of a straight tendon, two design strips, and a load
// the member loads cannot take.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/ErrorList.h"
#include "input/prestress/InPrestressDataSet.h"
#include "output/OutPrestact.h"
#include "output/OutPrestressForces.h"
#include "output/analysis/AnalysisStepWindow.h"
#include "platform/StepProgress.h"
#include "tests/output/FrameAnalysisFixture.h"

using frameanalysis::Case;
using frameanalysis::FrameAnalysisTest;
using frameanalysis::Load;
using frameanalysis::PointAt;
using frameanalysis::Uniform;

namespace {

// Within 1e-4 of the value, relative (absolute near 0).
::testing::AssertionResult Near(double actual, double expected) {
    const double tolerance = 1e-4 * std::max(1.0, std::fabs(expected));
    if (std::fabs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

float Reaction(const SupportActions& s) { return s.reaction + s.value3; }

}  // namespace

// ------------------------------------------------------------ load cases

TEST_F(FrameAnalysisTest, ContinuousBeamsUnderAUniformLoad) {
    struct Point {
        int row, tenth;
        double moment;
    };
    struct Beam {
        const char* what;
        int spans;
        bool fixedEnds;
        std::vector<Point> moments;
        std::vector<double> reactions;
    };
    // w = 10 kN/m, L = 6 m: wL^2 = 360, wL = 60.
    const Beam beams[] = {
        {"three spans", 3, false,
         {{1, 0, 0.0}, {1, 4, 28.8}, {1, 10, -36.0}, {2, 0, -36.0}, {2, 5, 9.0}, {2, 10, -36.0}, {3, 0, -36.0},
          {3, 6, 28.8}, {3, 10, 0.0}},
         {24.0, 66.0, 66.0, 24.0}},
        {"two spans", 2, false, {{1, 4, 25.2}, {1, 10, -45.0}, {2, 0, -45.0}, {2, 6, 25.2}}, {22.5, 75.0, 22.5}},
        {"one span, fixed ends", 1, true, {{1, 0, -30.0}, {1, 5, 15.0}, {1, 10, -30.0}}, {30.0, 30.0}},
    };
    for (const Beam& b : beams) {
        SCOPED_TRACE(b.what);
        CFrameDoc* doc = NewBeam(b.spans);
        ASSERT_NE(doc, nullptr);
        if (b.fixedEnds)
            for (int k = 1; k <= 2; ++k) Columns(doc)->columnHeightBelow.At(k) = -1.0f;
        std::vector<Load> loads;
        for (int s = 1; s <= b.spans; ++s) loads.push_back(Uniform(s, 10.0f));
        frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kExtraDead, 0, loads}});
        OutFrame* frame = Prepare(doc);

        ASSERT_EQ(frame->Calculate(), 1);
        EXPECT_TRUE(frame->IsCalculated());
        EXPECT_EQ(frame->factorisations, 1);
        EXPECT_EQ(doc->GetOutputErrorList()->GetCount(), 0);
        for (const Point& p : b.moments)
            EXPECT_TRUE(Near(frame->loadCasePointActions.Get(1, 0, 0, PointAt(p.row, p.tenth)).moment, p.moment))
                << "span " << p.row << " at " << p.tenth << "/10";
        for (size_t k = 0; k < b.reactions.size(); ++k)
            EXPECT_TRUE(Near(Reaction(frame->loadCaseSupportActions.Get(1, 0, static_cast<int>(k) + 1)),
                             b.reactions[k]))
                << "support " << k + 1;
        // The shear at a support's two sides: the end span's reaction, and
        // the reaction less the load.
        EXPECT_TRUE(Near(frame->loadCasePointActions.Get(1, 0, 0, PointAt(1, 0)).shear, b.reactions[0]));
        EXPECT_TRUE(Near(frame->loadCasePointActions.Get(1, 0, 0, PointAt(1, 10)).shear, b.reactions[0] - 60.0));
    }
}

TEST_F(FrameAnalysisTest, AlternateSpanPatternsOfTheLiveLoad) {
    CFrameDoc* doc = NewBeam(3);
    ASSERT_NE(doc, nullptr);
    doc->GetDataSets()->GetDesignDataSet()->patternFactor = 1.0f;
    frameanalysis::SetLoadCases(
        doc, {Case{InLoadsDataSet::kLiveLoad, 0, {Uniform(1, 10.0f), Uniform(2, 10.0f), Uniform(3, 10.0f)}}});
    OutFrame* frame = Prepare(doc);
    ASSERT_EQ(frame->Calculate(), 1);
    EXPECT_EQ(frame->liveLoadCase, 1);
    ASSERT_EQ(frame->caseGroupTable.Get(5, 1), 2);

    // Pattern 1 loads the centre span (the spans 2, 4, ...), pattern 2 the
    // end spans: -wL^2/20 at both interior supports either way.
    for (int pattern = 1; pattern <= 2; ++pattern) {
        SCOPED_TRACE(pattern);
        EXPECT_TRUE(Near(frame->alternateSpanPointActions.Get(pattern, 0, 0, PointAt(1, 10)).moment, -18.0));
        EXPECT_TRUE(Near(frame->alternateSpanPointActions.Get(pattern, 0, 0, PointAt(3, 0)).moment, -18.0));
    }
    EXPECT_TRUE(Near(frame->alternateSpanPointActions.Get(1, 0, 0, PointAt(2, 5)).moment, 27.0));
    EXPECT_TRUE(Near(frame->alternateSpanPointActions.Get(2, 0, 0, PointAt(2, 5)).moment, -18.0));
    // The unit-span cases: span 2 alone is pattern 1.
    EXPECT_TRUE(Near(frame->unitSpanPointActions.Get(2, 0, 0, PointAt(2, 5)).moment, 27.0));
    EXPECT_TRUE(Near(frame->unitSpanPointActions.Get(1, 0, 0, PointAt(1, 10)).moment +
                         frame->unitSpanPointActions.Get(3, 0, 0, PointAt(1, 10)).moment,
                     -18.0));
    // The live-load case itself is the whole load.
    EXPECT_TRUE(Near(frame->liveCasePointActions.Get(1, 0, 0, PointAt(2, 0)).moment, -36.0));
}

TEST_F(FrameAnalysisTest, SegmentPatternsOfALiveLoadCase) {
    CFrameDoc* doc = NewBeam(2);
    ASSERT_NE(doc, nullptr);
    frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kLiveLoad, 0, {Uniform(1, 10.0f), Uniform(2, 10.0f)}}});
    OutFrame* frame = Prepare(doc);
    ASSERT_EQ(frame->Calculate(), 1);
    ASSERT_EQ(frame->liveSegmentCaseCount, 1);
    EXPECT_EQ(frame->caseGroupTable.Get(6, 1), 16);  // eight segments in each span

    const int support = PointAt(1, 10), quarter = PointAt(1, 5);
    struct Slot {
        int point, slot;
        double moment;
    };
    const Slot slots[] = {{support, 0, -45.0}, {support, 1, 0.0}, {quarter, 1, 33.75}, {quarter, 0, -11.25}};
    for (const Slot& s : slots) {
        EXPECT_TRUE(Near(frame->liveSegmentPointEnvelope.Get(0, 0, s.point, s.slot).moment, s.moment))
            << s.point << " slot " << s.slot;
        // With one live case the combined slot is that case's.
        EXPECT_TRUE(Near(frame->liveSegmentPointEnvelope.Get(1, 0, s.point, s.slot).moment, s.moment))
            << s.point << " combined slot " << s.slot;
    }
}

TEST_F(FrameAnalysisTest, MovingLoadEnvelopesKeepTheGoverningPosition) {
    // One span of 6 m on knife-edge supports and a moving-load case whose
    // one load, 100 kN, stands at 1.5, 3.0 and 4.5 m in turn; once as one
    // strip, once as two strips of half the panel each: each strip's
    // envelope is half the load's, the supports' is the whole load's.
    for (const int strips : {1, 2}) {
        SCOPED_TRACE(strips);
        CFrameDoc* doc = NewBeam(1);
        ASSERT_NE(doc, nullptr);
        if (strips == 2) frameanalysis::HalfPanelStrips(doc);
        const double share = strips == 2 ? 0.5 : 1.0;
        frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kLiveLoad, 3, {}}});
        InLoadsDataSet* loads = Loads(doc);
        const int positions = 3;
        loads->numOfMovingCases = 1;
        loads->numOfMovingGeneratedCases = positions;
        loads->movingGeneratedCases.Create(0, positions + 1, 2);
        loads->movingPositionX.Create(0.0f, 2, positions + 1);
        loads->movingPositionLoadCount.Create(0, 2, positions + 1, 4);
        loads->movingPositionPieces.Create(LoadSegmentRecord{}, 2, positions + 1, 2);
        loads->movingPositionPointLoads.Create(PointLoadRecord{}, 2, positions + 1, 2);
        loads->movingPositionMoments.Create(PointLoadRecord{}, 2, positions + 1, 2);
        for (int p = 1; p <= positions; ++p) {
            loads->movingGeneratedCases.At(p, 0) = 1;
            loads->movingGeneratedCases.At(p, 1) = p;
            loads->movingPositionX.At(1, p) = 1500.0f * p;
            loads->movingPositionLoadCount.At(1, p, 2) = 1;
            PointLoadRecord& r = loads->movingPositionPointLoads.At(1, p, 1);
            r.refColumn = 1;
            r.distance = 1500.0f * p;
            r.load = 100.0f;
        }
        OutFrame* frame = Prepare(doc);
        ASSERT_EQ(frame->Calculate(), 1) << doc->GetOutputErrorList()->GetCount();
        ASSERT_EQ(frame->caseGroupTable.Get(7, 1), positions);

        // Slot 1 the largest sagging moment, slot 3 the largest shear, each
        // with the position that gives it: M = P a b / L under the load, R = P b / L.
        struct Slot {
            int point, slot;
            double moment, shear;
            float at;
        };
        const Slot slots[] = {
            {PointAt(1, 5), 1, 150.0, -50.0, 3000.0f},  // the load at mid-span: PL/4
            {PointAt(1, 2), 1, 90.0, 75.0, 1500.0f},    // 1.2 m: R1 = 75 with the load at 1.5 m
            {PointAt(1, 2), 3, 90.0, 75.0, 1500.0f},
        };
        for (int strip = 0; strip < strips; ++strip)
            for (const Slot& e : slots) {
                const PointActions& a = frame->movingLoadPointEnvelope.Get(0, strip, e.point, e.slot);
                EXPECT_TRUE(Near(a.moment, share * e.moment)) << e.point << " slot " << e.slot;
                EXPECT_TRUE(Near(std::fabs(a.shear), share * std::fabs(e.shear))) << e.point << " slot " << e.slot << ": " << a.shear;
                EXPECT_EQ(frame->movingLoadLocation.Get(0, strip, e.point, e.slot), e.at) << e.point << " slot " << e.slot;
            }
        // The largest reaction at each end support: the load nearest it.
        EXPECT_TRUE(Near(frame->movingLoadSupportEnvelope.Get(0, 1, 3).reaction, 75.0))
            << frame->movingLoadSupportEnvelope.Get(0, 1, 3).reaction;
        EXPECT_TRUE(Near(frame->movingLoadSupportEnvelope.Get(0, 2, 3).reaction, 75.0))
            << frame->movingLoadSupportEnvelope.Get(0, 2, 3).reaction;
    }
}

// ------------------------------------------------------------ prestress

using frameanalysis::GiveStraightTendon;

TEST_F(FrameAnalysisTest, SecondaryMomentsOfAStraightTendon) {
    CFrameDoc* doc = NewBeam(2);
    ASSERT_NE(doc, nullptr);
    frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kExtraDead, 0, {}}});
    OutFrame* frame = Prepare(doc);
    GiveStraightTendon(doc);
    ASSERT_EQ(frame->Calculate(), 1);
    ASSERT_EQ(frame->caseGroupTable.Get(3, 1), 2);

    // The secondary moment: linear from 0 at the end supports to 1.5 times
    // the primary, of opposite sign, at the interior support; the total
    // adds the primary -50.
    struct Point {
        int row, tenth;
        double secondary, total;
    };
    const Point points[] = {{1, 0, 0.0, -50.0}, {1, 5, 37.5, -12.5}, {1, 10, 75.0, 25.0}, {2, 0, 75.0, 25.0},
                            {2, 10, 0.0, -50.0}};
    for (const Point& p : points) {
        const int at = PointAt(p.row, p.tenth);
        EXPECT_TRUE(Near(frame->prestressPointActions.Get(2, 1, 0, at).moment, p.secondary)) << at;
        EXPECT_TRUE(Near(frame->prestressPointActions.Get(2, 0, 0, at).moment, p.total)) << at;
    }
    // The secondary reactions are in equilibrium by themselves.
    const double reactions[] = {12.5, -25.0, 12.5};
    for (int k = 1; k <= 3; ++k)
        for (int sub = 0; sub <= 1; ++sub)
            EXPECT_TRUE(Near(Reaction(frame->prestressSupportActions.Get(2, sub, k)), reactions[k - 1])) << k;
    // The span-end table: tendon depth, centroid depth, e, Peff, MTotal,
    // MSec, reaction and transfer factor at the end of span 1.
    const double row[8] = {50.0, 0.0, -50.0, 1000.0, 25.0, 75.0, -12.5, 1.2};
    for (int c = 0; c < 8; ++c) EXPECT_TRUE(Near(frame->tendonSecondaryActions.Get(1, 0, 1, 1, c), row[c])) << c;
    // At transfer the force is 1200 kN: the total takes its primary moment.
    EXPECT_TRUE(Near(frame->prestressPointActions.Get(1, 0, 0, PointAt(1, 0)).moment, -60.0));
    EXPECT_TRUE(Near(frame->prestressPointActions.Get(1, 1, 0, PointAt(1, 10)).moment, 75.0));
}

TEST_F(FrameAnalysisTest, TendonWithoutSecondaryEffectsGivesItsPrimaryActionsOnly) {
    CFrameDoc* doc = NewBeam(2);
    ASSERT_NE(doc, nullptr);
    frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kExtraDead, 0, {}}});
    OutFrame* frame = Prepare(doc);
    GiveStraightTendon(doc, 'N');
    ASSERT_EQ(frame->Calculate(), 1);
    for (int at : {PointAt(1, 0), PointAt(1, 10), PointAt(2, 5)}) {
        EXPECT_EQ(frame->prestressPointActions.Get(2, 1, 0, at).moment, 0.0f) << at;
        EXPECT_TRUE(Near(frame->prestressPointActions.Get(2, 0, 0, at).moment, -50.0)) << at;
    }
    EXPECT_EQ(frame->tendonSecondaryActions.Get(1, 0, 1, 1, 5), 0.0f);
}

// ------------------------------------------------------------ two design strips

TEST_F(FrameAnalysisTest, EachStripIsSolvedWithItsOwnModel) {
    // Strip 2 is twice as stiff in the centre span, which draws moment to
    // the interior supports; the panel is the two strips' members side by
    // side. Each run's frame is closed by the next New Frame, so its
    // results are kept.
    struct Run {
        int done = 0, factorisations = 0, points = 0;
        MultiDimArray<PointActions> cases{PointActions{}, 1, 1, 1, 1};
        MultiDimArray<PointActions> prestress{PointActions{}, 1, 1, 1, 1};
        MultiDimArray<SupportActions> supports{SupportActions{}, 1, 1, 1};
    };
    auto run = [this](int strips, int tableOfStrip1) {
        CFrameDoc* doc = NewBeam(3);
        General(doc)->numOfStrips = static_cast<short>(strips);
        if (strips == 2) frameanalysis::HalfPanelStrips(doc);
        frameanalysis::SetLoadCases(
            doc, {Case{InLoadsDataSet::kExtraDead, 0, {Uniform(1, 10.0f), Uniform(2, 10.0f), Uniform(3, 10.0f)}},
                  Case{InLoadsDataSet::kExtraDead, 0, {Load{1, 2, 3000.0f, 0.0f, 50.0f, 0.0f}}},
                  Case{InLoadsDataSet::kWindLoad, 0, {Uniform(1, 4.0f), Uniform(3, 4.0f)}}});
        frameanalysis::FillPoints(doc);
        OutFrame* frame = doc->GetOutFrame();
        const StripMemberTable plain = frameanalysis::MemberTable(doc, 10);
        const StripMemberTable stiff = frameanalysis::MemberTable(doc, 10, {0.0, 6.67e-4, 1.334e-3, 6.67e-4});
        // The two side by side: areas and second moments added.
        StripMemberTable both = frameanalysis::MemberTable(doc, 10, {0.0, 1.334e-3, 2.001e-3, 1.334e-3});
        for (auto& row : both.spanRows)
            for (auto& m : row) m.area = 0.4;
        frame->stripMemberTables.clear();
        frame->stripMemberTables.push_back(tableOfStrip1 == 1 ? plain : tableOfStrip1 == 2 ? stiff : both);
        if (strips == 2) frame->stripMemberTables.push_back(stiff);
        GiveStraightTendon(doc);
        Run r;
        r.done = frame->Calculate();
        r.factorisations = frame->factorisations;
        r.points = frame->Points()->pointCount;
        r.cases = frame->loadCasePointActions;
        r.prestress = frame->prestressPointActions;
        r.supports = frame->loadCaseSupportActions;
        return r;
    };
    const Run both = run(2, 1);
    ASSERT_EQ(both.done, 1);
    const Run first = run(1, 1);
    ASSERT_EQ(first.done, 1);
    const Run second = run(1, 2);
    ASSERT_EQ(second.done, 1);
    const Run panel = run(1, 3);
    ASSERT_EQ(panel.done, 1);
    // Two strips: each strip's own model, and the panel's.
    EXPECT_EQ(both.factorisations, 3);
    // The stiffer centre span takes more than -wL^2/10 at the supports.
    EXPECT_LT(second.cases.Get(1, 0, 0, PointAt(2, 0)).moment, -36.5f);
    // The load cases are the panel's, both strips' members together under
    // the whole load, and the lateral distribution (50 % at every
    // position) gives each strip half of them.
    for (int c = 1; c <= 2; ++c)
        for (int p = 1; p <= both.points; ++p) {
            const float whole = panel.cases.Get(c, 0, 0, p).moment;
            EXPECT_NEAR(both.cases.Get(c, 0, 0, p).moment, 0.5f * whole, 1e-4f) << c << " " << p;
            EXPECT_NEAR(both.cases.Get(c, 0, 1, p).moment, 0.5f * whole, 1e-4f) << c << " " << p;
        }
    // A wind case is each strip's own: its model's half of the load.
    for (int p = 1; p <= both.points; ++p) {
        EXPECT_NEAR(both.cases.Get(3, 0, 0, p).moment, 0.5f * first.cases.Get(3, 0, 0, p).moment, 1e-4f) << p;
        EXPECT_NEAR(both.cases.Get(3, 0, 1, p).moment, 0.5f * second.cases.Get(3, 0, 0, p).moment, 1e-4f) << p;
    }
    EXPECT_GT(std::fabs(first.cases.Get(3, 0, 0, PointAt(2, 0)).moment - second.cases.Get(3, 0, 0, PointAt(2, 0)).moment), 1.0f);
    // The tendon in each strip is its own: never shared.
    for (int p = 1; p <= both.points; ++p) {
        EXPECT_FLOAT_EQ(both.prestress.Get(2, 1, 0, p).moment, first.prestress.Get(2, 1, 0, p).moment) << p;
        EXPECT_FLOAT_EQ(both.prestress.Get(2, 1, 1, p).moment, second.prestress.Get(2, 1, 0, p).moment) << p;
    }
    // The column lines carry the panel.
    for (int k = 1; k <= 4; ++k)
        EXPECT_NEAR(Reaction(both.supports.Get(1, 0, k)), Reaction(panel.supports.Get(1, 0, k)), 1e-4f);
}

// Strips whose members do not line up (ten a span in one, five in the
// other) make no panel model: the panel is the two strips' own models
// together, each under half the load of three 6000 spans at 10 kN/m, and
// the lateral distribution (50 %) gives each strip half of it. Span 1 is
// the exact end span of three equal spans either way: 0.4 wL u - w u^2 / 2.
TEST_F(FrameAnalysisTest, StripsWithoutAPanelModelShareTheirSum) {
    CFrameDoc* doc = NewBeam(3);
    ASSERT_NE(doc, nullptr);
    frameanalysis::HalfPanelStrips(doc);
    frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kExtraDead, 0, {Uniform(1, 10.0f), Uniform(2, 10.0f), Uniform(3, 10.0f)}}});
    frameanalysis::FillPoints(doc);
    OutFrame* frame = doc->GetOutFrame();
    frame->stripMemberTables = {frameanalysis::MemberTable(doc, 10), frameanalysis::MemberTable(doc, 5)};
    ASSERT_EQ(frame->Calculate(), 1);
    EXPECT_FALSE(frame->panelModelAnalysed);
    EXPECT_EQ(frame->factorisations, 2);
    for (int k = 0; k <= 10; ++k)
        for (int strip = 0; strip <= 1; ++strip)
            EXPECT_TRUE(Near(frame->loadCasePointActions.Get(1, 0, strip, PointAt(1, k)).moment,
                             0.5 * frameanalysis::EndSpanMoment(10.0, 6000.0, 600.0 * k)))
                << "tenth " << k << " strip " << strip;
}

// ------------------------------------------------------------ failures

TEST_F(FrameAnalysisTest, LoadThatChangesSignEndsTheRun) {
    struct Row {
        float w1, w2;
        int calculated;
        int message;
    };
    // The load runs from 1.0 m to 4.0 m of span 1; 5 to -5 crosses zero at
    // 2.5 m, inside the member from 2.4 m to 3.0 m, whose own piece of the
    // load then changes sign.
    const Row rows[] = {{5.0f, -5.0f, 0, 14329}, {0.0f, -5.0f, 1, 0}, {-5.0f, 0.0f, 1, 0}};
    for (const Row& r : rows) {
        CFrameDoc* doc = NewBeam(2);
        ASSERT_NE(doc, nullptr);
        frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kExtraDead, 0, {Load{0, 1, 1000.0f, 4000.0f, r.w1, r.w2}}}});
        OutFrame* frame = Prepare(doc);
        EXPECT_EQ(frame->Calculate(), r.calculated) << r.w1 << " " << r.w2;
        EXPECT_EQ(frame->IsCalculated(), r.calculated == 1);
        CErrorList* messages = doc->GetOutputErrorList();
        if (r.message == 0) {
            EXPECT_EQ(messages->GetCount(), 0);
        } else {
            ASSERT_EQ(messages->GetCount(), 1);
            EXPECT_EQ(messages->GetAt(0)->msgId, r.message);
            EXPECT_EQ(messages->GetAt(0)->isWarning, 0);
            EXPECT_EQ(messages->GetAt(0)->gridId, 21731);
        }
    }
}

TEST_F(FrameAnalysisTest, ACancelStopsTheRunAtTheNextCase) {
    // The progress the window shows: it records the steps and asks to stop
    // once the load cases of strip 1 begin.
    struct Progress : AnalysisProgress {
        std::vector<std::pair<int, int>> steps;
        void Step(int textId, int strip) override { steps.emplace_back(textId, strip); }
        bool Cancelled() override { return !steps.empty() && steps.back().first == 76402; }
    } progress;
    CFrameDoc* doc = NewBeam(2);
    ASSERT_NE(doc, nullptr);
    frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kExtraDead, 0, {Uniform(1, 10.0f), Uniform(2, 10.0f)}}});
    OutFrame* frame = Prepare(doc);
    SetAnalysisProgress(&progress);
    const int done = frame->Calculate();
    SetAnalysisProgress(nullptr);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(frame->IsCalculated());
    const std::vector<std::pair<int, int>> steps = {{76401, 1}, {76402, 1}};
    EXPECT_EQ(progress.steps, steps);
    ASSERT_EQ(doc->GetOutputErrorList()->GetCount(), 1);
    EXPECT_EQ(doc->GetOutputErrorList()->GetAt(0)->msgId, 76404);
    // Without the window's progress the same frame is calculated.
    EXPECT_EQ(frame->Calculate(), 1);
    EXPECT_TRUE(frame->IsCalculated());
}

// The program's progress window as Calculate shows it, through its port:
// it opens at the first step with the run's caption, its line names each
// step with its strip, a cancel there stops the run at the next case, and
// it closes when the run ends. Without a window installed the run goes on
// unseen.
TEST_F(FrameAnalysisTest, TheStepWindowNamesEachStepAndItsCancelStopsTheRun) {
    struct Window : plat::StepProgressPort {
        std::vector<std::string> events;
        bool cancelAtCases = false;
        void ShowSteps(const std::string& caption) override { events.push_back("open " + caption); }
        void SetStep(const std::string& text) override { events.push_back(text); }
        bool StepsCancelled() override {
            return cancelAtCases && events.back().rfind("Load cases", 0) == 0;
        }
        void EndSteps() override { events.push_back("close"); }
    };
    struct Row {
        const char* what;
        bool cancel;
        int done;
        std::vector<std::string> events;
    };
    const Row rows[] = {
        {"run through", false, 1,
         {"open Calculating", "Stiffness analysis - Strip 1", "Load cases - Strip 1",
          "Envelopes and load combinations", "close"}},
        {"cancelled at the cases", true, 0,
         {"open Calculating", "Stiffness analysis - Strip 1", "Load cases - Strip 1", "close"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CFrameDoc* doc = NewBeam(2);
        ASSERT_NE(doc, nullptr);
        frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kExtraDead, 0, {Uniform(1, 10.0f), Uniform(2, 10.0f)}}});
        OutFrame* frame = Prepare(doc);
        Window window;
        window.cancelAtCases = r.cancel;
        plat::StepProgressPort* before = plat::SetStepProgress(&window);
        int done = -1;
        {
            AnalysisStepWindow shown;
            done = frame->Calculate();
        }
        plat::SetStepProgress(before);
        EXPECT_EQ(done, r.done);
        EXPECT_EQ(frame->IsCalculated(), r.done == 1);
        EXPECT_EQ(window.events, r.events);
    }
    // No window: nothing shown, the run completes.
    CFrameDoc* doc = NewBeam(2);
    ASSERT_NE(doc, nullptr);
    frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kExtraDead, 0, {Uniform(1, 10.0f)}}});
    OutFrame* frame = Prepare(doc);
    AnalysisStepWindow unseen;
    EXPECT_EQ(frame->Calculate(), 1);
    EXPECT_EQ(unseen.Steps(), 3);
}

TEST_F(FrameAnalysisTest, FrameWithoutItsStandInsIsNotCalculated) {
    struct Row {
        const char* what;
        bool points, members;
    };
    const Row rows[] = {{"no points", false, true}, {"no members", true, false}, {"neither", false, false}};
    for (const Row& r : rows) {
        CFrameDoc* doc = NewBeam(3);
        ASSERT_NE(doc, nullptr);
        frameanalysis::SetLoadCases(doc, {Case{InLoadsDataSet::kExtraDead, 0, {Uniform(1, 10.0f)}}});
        OutFrame* frame = doc->GetOutFrame();
        if (r.points) frameanalysis::FillPoints(doc);
        if (r.members) frame->stripMemberTables.assign(1, frameanalysis::MemberTable(doc, 10));
        EXPECT_EQ(frame->Calculate(), 0) << r.what;
        EXPECT_FALSE(frame->IsCalculated()) << r.what;
        ASSERT_EQ(doc->GetOutputErrorList()->GetCount(), 1) << r.what;
        EXPECT_EQ(doc->GetOutputErrorList()->GetAt(0)->msgId, 76400) << r.what;
        EXPECT_EQ(frame->factorisations, 0) << r.what;
    }
}
