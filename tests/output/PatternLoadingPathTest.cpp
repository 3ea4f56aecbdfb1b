// The live-load pattern arrangements of the design codes and the scaled
// live-load cases, along the user's path: a frame made by File > New > Frame with the shipped design-code file
// of the code, its pattern settings turned on as the grids turn them on, the
// document's own Calculate, the ultimate envelope the reports show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "tests/app/NewFrameCommand.h"

namespace pattern_loading_path_test {

class PatternLoadingPath : public newframecommand::NewFrameCommandTest {
protected:
    static constexpr int kRowPatternLiveLoad = 21;
    static constexpr int kPatternGrid = 191;

    // The run configured with the shipped file of the design code named,
    // and File > New > Frame: a one-way strip of `spans` 6000 spans on
    // knife-edge supports (no columns), a 250 slab 2500 wide, its self
    // weight at 24 kN/m3 the only dead load (24 x 0.25 x 2.5 = 15 kN/m) and
    // `live` kPa of live load; "Pattern Live Load" and the pattern of the
    // ultimate combinations 'Y', as their grids set them.
    CFrameDoc* Strip(const std::string& code, int spans, const char* live) {
        filenewframe::EndRun();
        filenewframe::StartRun(folder_, &window_, code);
        CFrameDoc* doc = KnifeEdgeStrip(spans, "6000", "250", "2500", live, 24.0f);
        if (!doc) return doc;
        FrameDataSets* sets = doc->GetDataSets();
        InGeneralDataSet* general = sets->GetGeneralDataSet();
        general->patternLiveLoad = 'Y';
        general->OnCellValueChanged(0, kRowPatternLiveLoad, 0, 0, 0, nullptr);
        InDesignDataSet* design = sets->GetDesignDataSet();
        design->patternForUltimate = 'Y';
        design->OnCellValueChanged(0, 1, 0, kPatternGrid, 0, nullptr);
        return doc;
    }
    // Three spans and 2 kPa (5 kN/m).
    CFrameDoc* ThreeSpanStrip(const std::string& code) { return Strip(code, 3, "2"); }
};

// An independent solution of three equal pinned spans L under uniform loads
// w1, w2, w3 (sagging positive): the three-moment equation at supports B
// and C, 4 M_B + M_C = -(w1 + w2) L^2 / 4 and M_B + 4 M_C = -(w2 + w3) L^2 / 4,
// then M(x) = M_left (1 - x/L) + M_right x/L + w x (L - x) / 2 in each span.
double ThreeSpanMoment(const double w[3], double L, int span, double x) {
    const double a = -(w[0] + w[1]) * L * L / 4.0, b = -(w[1] + w[2]) * L * L / 4.0;
    const double mB = (4.0 * a - b) / 15.0, mC = (4.0 * b - a) / 15.0;
    const double ends[4] = {0.0, mB, mC, 0.0};
    const double ml = ends[span - 1], mr = ends[span];
    return ml * (1.0 - x / L) + mr * x / L + w[span - 1] * x * (L - x) / 2.0;
}

// The ultimate envelope of the three-span strip of 15 kN/m dead and 5 kN/m
// live load, point by point, against the code's own arrangements solved
// independently, for every ultimate combination of the shipped file (dead
// factor gG, live factor gQ; a combination without live load has all spans
// alike):
// - all spans gG G + gQ Q;
// - alternate spans (1 and 3, or 2) gG G + gQ Q, the other spans 1.0 G
//   where the code takes the dead load of the unloaded spans at its nominal
//   value (BS 8110-1 3.2.1.2.2, and CP 65 and CP 2013 alike), gG G where it
//   does not (SABS-0100);
// - CP 2013 also adjacent pairs (1 and 2, or 2 and 3) gG G + gQ Q, the third
//   span 1.0 G.
// With BS 8110's 1.4 G + 1.6 Q (29 kN/m) the hand values are: span 2's
// greatest moment 29 x 36 / 8 - 0.05 (29 + 15) 36 = 51.3 kNm, its least
// 15 x 36 / 8 - 79.2 = -11.7 kNm at its middle, and span 1 at 2.44 m, with spans 1 and 3
// at 29 and M_B = -79.2, 73.8 x 2.44 - 29 x 2.44^2 / 2 = 93.74 kNm.
TEST_F(PatternLoadingPath, TheUltimateEnvelopeTakesEachCodesArrangements) {
    struct Row {
        const char* file;
        bool nominalDeadOnUnloaded;
        bool adjacentPairs;
    };
    for (const Row& r : {Row{"BS 8110", true, false}, Row{"CP 65", true, false}, Row{"CP 2013", true, true},
                         Row{"SABS-0100", false, false}}) {
        SCOPED_TRACE(r.file);
        CFrameDoc* doc = ThreeSpanStrip(r.file);
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
        const bool done = doc->Calculate(true);
        CErrorList* messages = doc->GetOutputErrorList();
        for (int i = 0; i < messages->GetCount(); ++i)
            if (messages->GetAt(i)->isWarning == 0) ADD_FAILURE() << messages->GetAt(i)->GetText();
        ASSERT_TRUE(done);
        InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
        ASSERT_EQ(loads->numOfLoadCases, 2);
        ASSERT_EQ(loads->loadCaseInfo.Get(1).loadType, InLoadsDataSet::kSelfWeight);
        ASSERT_EQ(loads->loadCaseInfo.Get(2).loadType, InLoadsDataSet::kLiveLoad);
        const double G = 15.0, Q = 5.0, L = 6.0;
        // The arrangements of every combination: loads per span.
        std::vector<std::vector<double>> arrangements;
        const MultiDimArray<float>& factors = loads->ComboFactors(InLoadsDataSet::kUltimate);
        const int combinations = loads->combinationCount.Get(InLoadsDataSet::kUltimate);
        ASSERT_GE(combinations, 1);
        for (int j = 1; j <= combinations; ++j) {
            const double gG = factors.Get(j, 3), gQ = factors.Get(j, 4);
            const double loaded = gG * G + gQ * Q, unloaded = r.nominalDeadOnUnloaded ? G : gG * G;
            arrangements.push_back({loaded, loaded, loaded});
            if (gQ == 0.0) continue;
            arrangements.push_back({loaded, unloaded, loaded});
            arrangements.push_back({unloaded, loaded, unloaded});
            if (!r.adjacentPairs) continue;
            arrangements.push_back({loaded, loaded, unloaded});
            arrangements.push_back({unloaded, loaded, loaded});
        }
        OutFrame* frame = doc->GetOutFrame();
        OutXLocation* xloc = doc->GetOutXLocation();
        double greatest[4] = {-1e9, -1e9, -1e9, -1e9}, leastAtMiddle2 = 1e9;
        for (int s = 1; s <= 3; ++s)
            for (int p = xloc->spanPoints.Get(s, spanpoints::kFirstPoint);
                 p >= 1 && p <= xloc->spanPoints.Get(s, spanpoints::kLastPoint); ++p) {
                const double x = xloc->points.Get(p, 0) / 1000.0 - (s - 1) * L;
                double lo = 1e9, hi = -1e9;
                for (const auto& w : arrangements) {
                    const double m = ThreeSpanMoment(w.data(), L, s, x);
                    lo = std::min(lo, m);
                    hi = std::max(hi, m);
                }
                const double got[2] = {frame->ultimatePointEnvelope.Get(0, p, 0).moment,
                                       frame->ultimatePointEnvelope.Get(0, p, 1).moment};
                const double tolerance = 1e-3 * std::max(10.0, std::max(std::fabs(lo), std::fabs(hi)));
                EXPECT_NEAR(got[0], lo, tolerance) << "span " << s << " x " << x;
                EXPECT_NEAR(got[1], hi, tolerance) << "span " << s << " x " << x;
                greatest[s] = std::max(greatest[s], got[1]);
                if (s == 2 && std::fabs(x - L / 2.0) < 1e-6) leastAtMiddle2 = got[0];
            }
        if (std::string(r.file) != "BS 8110") continue;
        EXPECT_NEAR(greatest[2], 51.3, 0.0513);
        EXPECT_NEAR(leastAtMiddle2, -11.7, 0.0117);
        EXPECT_NEAR(greatest[1], 93.74, 0.0937);
        // The moment regions of span 2 widen over every result that loads
        // it (points at 0.76, 1.32, 1.88 ... 4.68, 5.24 m from its start).
        // All spans at 29 kN/m: M = 14.5 x (6 - x) - 104.4 is above -1 from
        // x (6 - x) > 7.13 (1.88 m, so the left region ends at 1.32) and
        // below -1 again from 4.68 m. Span 2 alone at 29 (spans 1 and 3 at
        // 1.0 G): M = 14.5 x (6 - x) - 79.2 is above +1 where x (6 - x) >
        // 5.53, from 1.32 to 4.68 m; all spans loaded reach only 1.88 to
        // 4.12 m.
        auto pointAt = [&](float x) {
            for (int p = xloc->spanPoints.Get(2, spanpoints::kFirstPoint); p <= xloc->spanPoints.Get(2, spanpoints::kLastPoint); ++p)
                if (std::fabs(xloc->points.Get(p, 0) - x) < 0.5f) return p;
            return -1;
        };
        const int at132 = pointAt(7320.0f), at468 = pointAt(10680.0f);
        ASSERT_GT(at132, 0);
        ASSERT_GT(at468, 0);
        EXPECT_EQ(xloc->spanPoints.Get(2, spanpoints::kLeftNegativeLast), at132);
        EXPECT_EQ(xloc->spanPoints.Get(2, spanpoints::kRightNegativeFirst), at468);
        EXPECT_EQ(xloc->spanPoints.Get(2, spanpoints::kPositiveFirst), at132);
        EXPECT_EQ(xloc->spanPoints.Get(2, spanpoints::kPositiveLast), at468);
    }
}

// The scaled live-load case of a load case is solved and evaluated with the
// same loads: two 6000 spans, 4 kPa on the 2.5 m strip (w = 10 kN/m). As a
// load case, M = 3 w L x / 8 - w x^2 / 2 and V = 3 w L / 8 - w x in span 1
// (mirrored in span 2), reactions 3/8, 10/8 and 3/8 w L; the scaled case is
// the code's share of all of it: BS 8110 0.33 (8.32 kNm at 2.4 m, an end
// reaction of 7.43 kN), ACI-318 0.25 (6.3 kNm at 2.4 m), AS3600-2018 the
// load's own factor, 1.0 as New Frame gives it.
TEST_F(PatternLoadingPath, TheScaledLiveLoadCaseIsTheCodesShareOfTheLoadCase) {
    struct Row {
        const char* file;
        double share;
    };
    for (const Row& r : {Row{"BS 8110", 0.33}, Row{"ACI-318", 0.25}, Row{"AS3600-2018", 1.0}}) {
        SCOPED_TRACE(r.file);
        CFrameDoc* doc = Strip(r.file, 2, "4");
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
        ASSERT_TRUE(doc->Calculate(true));
        InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
        ASSERT_EQ(loads->numOfLoadCases, 2);
        ASSERT_EQ(loads->loadCaseInfo.Get(2).loadType, InLoadsDataSet::kLiveLoad);
        OutFrame* frame = doc->GetOutFrame();
        OutXLocation* xloc = doc->GetOutXLocation();
        const double w = 10.0, L = 6.0;
        int checked = 0;
        for (int s = 1; s <= 2; ++s)
            for (int p = xloc->spanPoints.Get(s, spanpoints::kFirstPoint);
                 p >= 1 && p <= xloc->spanPoints.Get(s, spanpoints::kLastPoint); ++p) {
                const double X = xloc->points.Get(p, 0) / 1000.0;
                const double x = s == 1 ? X : 2.0 * L - X;  // from the outer support
                const double m = 3.0 * w * L * x / 8.0 - w * x * x / 2.0;
                const double v = (3.0 * w * L / 8.0 - w * x) * (s == 1 ? 1.0 : -1.0);
                const PointActions whole = frame->loadCasePointActions.Get(2, 0, 0, p);
                const PointActions scaled = frame->liveCasePointActions.Get(1, 0, 0, p);
                EXPECT_NEAR(whole.moment, m, 1e-3 * std::max(1.0, std::fabs(m))) << X;
                EXPECT_NEAR(scaled.moment, r.share * m, 1e-3 * std::max(1.0, std::fabs(m))) << X;
                EXPECT_NEAR(scaled.shear, r.share * v, 1e-3 * std::max(1.0, std::fabs(v))) << X;
                ++checked;
            }
        EXPECT_GT(checked, 20);
        const double reactions[] = {3.0 / 8.0, 10.0 / 8.0, 3.0 / 8.0};
        for (int j = 1; j <= 3; ++j) {
            const SupportActions a = frame->liveCaseSupportActions.Get(1, 0, j);
            EXPECT_NEAR(a.reaction + a.value3, r.share * reactions[j - 1] * w * L, 1e-3 * w * L) << j;
        }
    }
}

// A combination of the user's without dead load (1.6 Q alone) puts no dead
// load on the spans its patterns leave unloaded: with spans 1 and 3 at
// 1.6 x 5 = 8 kN/m and span 2 empty, M_B = M_C = -(8 x 36 / 4) x 3 / 15 =
// -14.4 kNm, which is also the moment at the middle of span 2 and the least
// of the envelope there (the file's combinations give -11.7). Taking the
// dead load of the unloaded spans to 1.0 G there would have loaded span 2
// with 15 kN/m and left -11.7.
TEST_F(PatternLoadingPath, ACombinationWithoutDeadLoadPutsNoneOnTheUnloadedSpans) {
    CFrameDoc* doc = ThreeSpanStrip("BS 8110");
    ASSERT_NE(doc, nullptr);
    InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
    ASSERT_EQ(loads->AddCombination(InLoadsDataSet::kUltimate, -1), 1);
    const int n = loads->combinationCount.Get(InLoadsDataSet::kUltimate);
    loads->ComboFactors(InLoadsDataSet::kUltimate).At(n, 3) = 0.0f;
    loads->ComboFactors(InLoadsDataSet::kUltimate).At(n, 4) = 1.6f;
    ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
    ASSERT_TRUE(doc->Calculate(true));
    OutXLocation* xloc = doc->GetOutXLocation();
    const double middle = 6000.0 + 3000.0;
    int at = -1;
    for (int p = xloc->spanPoints.Get(2, spanpoints::kFirstPoint);
         p >= 1 && p <= xloc->spanPoints.Get(2, spanpoints::kLastPoint); ++p)
        if (std::fabs(xloc->points.Get(p, 0) - middle) < 1.0) at = p;
    ASSERT_GE(at, 1);
    const double w[3] = {8.0, 0.0, 8.0};
    ASSERT_NEAR(ThreeSpanMoment(w, 6.0, 2, 3.0), -14.4, 1e-9);
    EXPECT_NEAR(doc->GetOutFrame()->ultimatePointEnvelope.Get(0, at, 0).moment, -14.4, 0.0144);
}

}  // namespace pattern_loading_path_test
