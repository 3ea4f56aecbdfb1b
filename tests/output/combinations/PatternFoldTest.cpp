// The loaded-span patterns of a combination folded in one pass over the
// points (comborows::FoldSpanPatterns) against the steps one after another
// (each pattern added to the saved actions, the secondary prestress added,
// the result folded, the actions restored), on plates File > New > Frame
// makes: the envelopes, the extremes, the contraflexure points and the
// working actions the same bit for bit, for the ultimate kind and the
// service kinds' folds. And the pass through the real path: the live load
// typed between two Calculates gives a fresh frame's results.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "design/section/DesignCodeRows.h"
#include "document/GridDataItem.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/combinations/CombinationRows.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/support/VectorLanesLimit.h"

namespace pattern_fold_test {

using newframecommand::CalculateRefusal;

template <class T>
bool SameBits(const MultiDimArray<T>& a, const MultiDimArray<T>& b) {
    if (a.allocated != b.allocated || a.ndims != b.ndims) return false;
    size_t n = a.allocated ? 1 : 0;
    for (int k = 0; k < a.ndims; ++k) {
        if (a.extents[k] != b.extents[k]) return false;
        n *= static_cast<size_t>(a.extents[k]);
    }
    return n == 0 || std::memcmp(a.data, b.data, n * sizeof(T)) == 0;
}

// The first live case of the frame.
int LiveCase(InLoadsDataSet& loads) {
    for (int c = 1; c <= loads.numOfLoadCases; ++c)
        if (loads.loadCaseInfo.Get(c).loadType == InLoadsDataSet::kLiveLoad) return c;
    return 0;
}
// The live case's panel load (the panel grid's first row), its left and
// right value typed in, each cell checked and stored as the grid stores
// an accepted entry.
void TypeLiveLoad(CFrameDoc* doc, float kPa) {
    InLoadsDataSet& loads = *doc->GetDataSets()->GetLoadsDataSet();
    const int live = LiveCase(loads);
    ASSERT_GT(live, 0);
    ASSERT_GE(loads.loadCount.Get(live, 7), 1);
    for (int field : {2, 5}) {
        CellValueRef ref;
        ASSERT_TRUE(loads.GetCellValuePointer(ref, field, 0, InLoadsDataSet::kPanelGrid, live - 1, nullptr));
        ASSERT_NE(ref.AsFloat(), nullptr);
        *ref.AsFloat() = kPa;
        ASSERT_TRUE(loads.IsCellValueValid(field, 0, InLoadsDataSet::kPanelGrid, live - 1, nullptr));
        ASSERT_TRUE(loads.OnCellValueChanged(field, 0, 1, InLoadsDataSet::kPanelGrid, live - 1, nullptr));
    }
}

// What a fold of the patterns changes in the frame.
struct FoldState {
    MultiDimArray<PointActions> points, working;
    MultiDimArray<SupportActions> supports, workingSupports;
    MultiDimArray<int> spanPoints;
    float extremes[4] = {};
};

// The envelope folds of the kinds: the ultimate (moments and shears, the
// contraflexure points and the secondary prestress, where the frame has
// it), the short-term (moments and shears with four companions) and the
// permanent (moments with two companions).
enum class Kind { kUltimate, kShortTerm, kPermanent };

struct Case {
    const char* name;
    bool prestressed;
    Kind kind;
    // The dead load's reduction on the unloaded spans (the ultimate kind of
    // the codes that pattern the dead load), 0 for none.
    float reduction;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PatternFold : public newframecommand::NewFrameCommandTest, public ::testing::WithParamInterface<Case> {
protected:
    static MultiDimArray<PointActions>& PointEnvelope(OutFrame& f, Kind k) {
        return k == Kind::kUltimate ? f.ultimatePointEnvelope
                                    : (k == Kind::kShortTerm ? f.servicePointEnvelope : f.permanentPointEnvelope);
    }
    static MultiDimArray<SupportActions>& SupportEnvelope(OutFrame& f, Kind k) {
        return k == Kind::kUltimate ? f.ultimateSupportEnvelope
                                    : (k == Kind::kShortTerm ? f.serviceSupportEnvelope : f.permanentSupportEnvelope);
    }
    static FoldState Take(OutFrame& f, Kind k) {
        FoldState s;
        s.points = PointEnvelope(f, k);
        s.supports = SupportEnvelope(f, k);
        s.working = f.pointActions;
        s.workingSupports = f.supportActions;
        s.spanPoints = f.Points()->spanPoints;
        std::memcpy(s.extremes, f.extremes, sizeof s.extremes);
        return s;
    }
    static void Put(OutFrame& f, Kind k, const FoldState& s) {
        PointEnvelope(f, k) = s.points;
        SupportEnvelope(f, k) = s.supports;
        f.pointActions = s.working;
        f.supportActions = s.workingSupports;
        f.Points()->spanPoints = s.spanPoints;
        std::memcpy(f.extremes, s.extremes, sizeof s.extremes);
    }
};

// The patterns of every strip and every ultimate combination that loads
// the live case, folded from an envelope started afresh: the one pass and
// the steps leave the same envelope, extremes, contraflexure points and
// working actions.
TEST_P(PatternFold, OnePassFoldsAsTheStepsOneAfterAnother) {
    const Case c = GetParam();
    CFrameDoc* doc = FlatPlateOfSpans(5, c.prestressed, "4");
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Calculate(true)) << CalculateRefusal(doc);
    OutFrame& f = *doc->GetOutFrame();
    InGeneralDataSet* general = f.General();
    InDesignDataSet* design = f.Design();
    InLoadsDataSet* loads = f.Loads();
    ASSERT_TRUE(general && design && loads);
    // New Frame's plate patterns its live load: the patterns are there.
    ASSERT_EQ(general->patternLiveLoad, 'Y');
    ASSERT_GT(f.liveLoadCase, 0);
    ASSERT_GT(f.patternPointActions.GetExtent(0), 5);
    ASSERT_EQ(general->prestressed != 'N', c.prestressed);
    const bool pairs = !coderows::LeavesOutAdjacentPairs(general->designCodeIdx, design->adjacentSpanPatterns == 'N');
    const int types = f.patternPointActions.GetExtent(1);
    const int kind = c.kind == Kind::kUltimate ? InLoadsDataSet::kUltimate
                                               : (c.kind == Kind::kShortTerm ? InLoadsDataSet::kShortTerm
                                                                             : InLoadsDataSet::kPermanent);
    int first, last;
    f.SpanRows(first, last);
    ASSERT_EQ(last - first + 1, 5);
    int folds = 0;
    for (int j = 1; j <= loads->combinationCount.Get(kind); ++j)
        for (int s = 1; s <= f.StripCount(); ++s) {
            const float factor = f.CaseFactor(kind, j, f.liveLoadCase);
            if (factor == 0.0f) continue;
            // The combination's sum without its live load, an envelope with
            // nothing folded yet, no contraflexure points found.
            if (c.kind == Kind::kUltimate) {
                f.StartEnvelope(f.ultimatePointEnvelope, f.ultimateSupportEnvelope, 0, false, true);
                f.SumUltimateCombination(s, j, 0);
            } else {
                f.StartEnvelope(PointEnvelope(f, c.kind), SupportEnvelope(f, c.kind), 0, c.kind != Kind::kShortTerm, true);
                f.SumServiceCombination(kind, s, j, true);
            }
            for (int row = 0; row < f.Points()->spanPoints.GetExtent(0); ++row)
                for (int col = 12; col <= 15; ++col) f.Points()->spanPoints.At(row, col) = 0;
            const FoldState before = Take(f, c.kind);
            const bool prestressed = c.kind == Kind::kUltimate && c.prestressed;

            // The steps one after another.
            auto fold = [&](int firstSpan, int lastSpan) {
                if (prestressed) f.AddPrestressActionsUltimate(s, j);
                if (c.kind == Kind::kUltimate) f.FoldUltimateResult(s, firstSpan, lastSpan, 0, 0);
                else if (c.kind == Kind::kShortTerm) f.UpdateServiceEnvelope(s);
                else f.UpdatePermanentEnvelope(s);
            };
            f.SaveCaseActions(s);
            if (pairs)
                for (int i = first; i <= last - 1; ++i) {
                    if (c.reduction != 0.0f && types > 3) f.AddSpanPattern(s, i, 3, c.reduction);
                    f.AddSpanPattern(s, i, 0, factor);
                    fold(i, i + 1);
                    f.RestoreCaseActions(s);
                }
            for (int i = first; i <= last; ++i) {
                if (c.reduction != 0.0f && types > 2) f.AddSpanPattern(s, i, 2, c.reduction);
                f.AddSpanPattern(s, i, 1, factor);
                fold(i, i);
                f.RestoreCaseActions(s);
            }
            const FoldState steps = Take(f, c.kind);

            // The one pass from the same start.
            Put(f, c.kind, before);
            comborows::PatternFold one;
            one.points = &PointEnvelope(f, c.kind);
            one.supports = &SupportEnvelope(f, c.kind);
            one.byShear = c.kind != Kind::kPermanent;
            one.companionOffset = c.kind == Kind::kUltimate ? 0 : (c.kind == Kind::kShortTerm ? 4 : 2);
            one.contraflexure = c.kind == Kind::kUltimate;
            one.prestressed = prestressed;
            if (prestressed) {
                one.adverse = f.PrestressFactor(InLoadsDataSet::kUltimate, j, 1);
                one.beneficial = f.PrestressFactor(InLoadsDataSet::kUltimate, j, 2);
            }
            ASSERT_TRUE(comborows::FoldSpanPatterns(f, s, factor, c.reduction, pairs, one));
            const FoldState pass = Take(f, c.kind);

            const std::string where = "combination " + std::to_string(j) + " strip " + std::to_string(s);
            // The patterns widened the envelope (the fold is not empty).
            EXPECT_FALSE(SameBits(steps.points, before.points)) << where;
            EXPECT_TRUE(SameBits(pass.points, steps.points)) << where;
            EXPECT_TRUE(SameBits(pass.supports, steps.supports)) << where;
            EXPECT_TRUE(SameBits(pass.working, steps.working)) << where;
            EXPECT_TRUE(SameBits(pass.workingSupports, steps.workingSupports)) << where;
            EXPECT_TRUE(SameBits(pass.spanPoints, steps.spanPoints)) << where;
            EXPECT_EQ(std::memcmp(pass.extremes, steps.extremes, sizeof pass.extremes), 0) << where;
            if (c.kind == Kind::kUltimate && s == 1) EXPECT_FALSE(SameBits(steps.spanPoints, before.spanPoints)) << where;
            ++folds;
        }
    EXPECT_GT(folds, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PatternFold,
    ::testing::Values(Case{"ReinforcedUltimate", false, Kind::kUltimate, 0.0f},
                      Case{"PostTensionedUltimate", true, Kind::kUltimate, 0.0f},
                      Case{"PostTensionedShortTerm", true, Kind::kShortTerm, 0.0f},
                      Case{"ReinforcedPermanent", false, Kind::kPermanent, 0.0f}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The live load typed between two Calculates of a patterned post-tensioned
// plate: every pattern, envelope and design result of the second Calculate
// is a fresh frame's, typed the same before its first, bit for bit.
class PatternEdit : public newframecommand::NewFrameCommandTest {};

TEST_F(PatternEdit, PatternedPlateLiveLoadTypedBetweenCalculatesGivesAFreshFramesResults) {
    CFrameDoc* doc = FlatPlateOfSpans(5, true, "4");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetDataSets()->GetGeneralDataSet()->patternLiveLoad, 'Y');
    ASSERT_TRUE(doc->Calculate(true)) << CalculateRefusal(doc);
    const auto first = filenewframe::OutputItemBlocks(doc);
    const MultiDimArray<PointActions> envelopeBefore = doc->GetOutFrame()->ultimatePointEnvelope;
    TypeLiveLoad(doc, 4.5f);
    ASSERT_TRUE(doc->Calculate(true)) << CalculateRefusal(doc);
    const auto second = filenewframe::OutputItemBlocks(doc);
    EXPECT_NE(second, first);
    EXPECT_FALSE(SameBits(doc->GetOutFrame()->ultimatePointEnvelope, envelopeBefore));
    const MultiDimArray<PointActions> ultimate = doc->GetOutFrame()->ultimatePointEnvelope;
    const MultiDimArray<PointActions> service = doc->GetOutFrame()->servicePointEnvelope;
    const MultiDimArray<PointActions> patterns = doc->GetOutFrame()->patternPointActions;

    doc->SetModifiedFlag(false);
    CFrameDoc* fresh = FlatPlateOfSpans(5, true, "4");
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, doc);
    TypeLiveLoad(fresh, 4.5f);
    ASSERT_TRUE(fresh->Calculate(true)) << CalculateRefusal(fresh);
    EXPECT_TRUE(SameBits(fresh->GetOutFrame()->patternPointActions, patterns));
    EXPECT_TRUE(SameBits(fresh->GetOutFrame()->ultimatePointEnvelope, ultimate));
    EXPECT_TRUE(SameBits(fresh->GetOutFrame()->servicePointEnvelope, service));
    const auto again = filenewframe::OutputItemBlocks(fresh);
    ASSERT_EQ(again.size(), second.size());
    for (size_t i = 0; i < second.size(); ++i) EXPECT_TRUE(again[i] == second[i]) << "output item " << i;
}

// The patterned post-tensioned plate calculated on each vector path this
// processor has: the patterns, the envelopes and every output item the
// widest path's, bit for bit (the pattern sums, the one-pass fold and the
// deflections' support shapes each have a plain path, which a processor
// without the wider lanes takes).
TEST_F(PatternEdit, EveryVectorPathGivesTheWidestPathsResults) {
    struct Taken {
        MultiDimArray<PointActions> patterns, ultimate, service, permanent;
        std::vector<std::vector<uint8_t>> blocks;
    };
    std::vector<Taken> taken;
    for (vectorlanes::Width w : vectorlaneslimit::WidthsWidestFirst()) {
        SCOPED_TRACE(vectorlanes::NameOf(w));
        const vectorlaneslimit::Hold hold(w);
        CFrameDoc* doc = FlatPlateOfSpans(5, true, "4");
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->GetDataSets()->GetGeneralDataSet()->patternLiveLoad, 'Y');
        ASSERT_TRUE(doc->Calculate(true)) << CalculateRefusal(doc);
        OutFrame& f = *doc->GetOutFrame();
        taken.push_back({f.patternPointActions, f.ultimatePointEnvelope, f.servicePointEnvelope,
                         f.permanentPointEnvelope, filenewframe::OutputItemBlocks(doc)});
        doc->SetModifiedFlag(false);
        const Taken& a = taken.back();
        const Taken& b = taken.front();
        EXPECT_TRUE(SameBits(a.patterns, b.patterns));
        EXPECT_TRUE(SameBits(a.ultimate, b.ultimate));
        EXPECT_TRUE(SameBits(a.service, b.service));
        EXPECT_TRUE(SameBits(a.permanent, b.permanent));
        ASSERT_EQ(a.blocks.size(), b.blocks.size());
        for (size_t i = 0; i < a.blocks.size(); ++i) EXPECT_TRUE(a.blocks[i] == b.blocks[i]) << "output item " << i;
    }
}

}  // namespace pattern_fold_test
