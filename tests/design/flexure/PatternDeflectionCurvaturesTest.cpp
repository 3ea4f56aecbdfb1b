// The deflection curvatures of a post-tensioned flat plate with pattern
// live loading, made by File > New > Frame with the shipped standard
// files: three 8 m spans, a 250 mm slab in 7 m panels, 4 tendons. The
// design analyses the four deflection kinds of each of the three patterns
// (all spans, even spans, odd spans loaded); a pattern whose permanent,
// initial and long-term moments are those of the first pattern takes the
// first pattern's curvatures of those kinds. Such a frame edited after a
// Calculate and calculated again gives the curvatures and deflections of
// a frame made with the edit and calculated once, value for value, for
// edits that move the permanent moments in every pattern alike or in each
// pattern its own way, and for one that moves the short-term moments
// only; each edit moves the curvatures it reaches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "design/OutFramedes.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutDeflect.h"
#include "output/OutFrame.h"
#include "tests/app/NewFrameCommand.h"

namespace pattern_deflection_curvatures_test {

// Every curvature of the design (pattern, strip, point, slot) and every
// deflection of the deflection item, in table order.
struct Numbers {
    std::vector<double> curvatures, deflections;
};

Numbers NumbersOf(CFrameDoc* doc) {
    Numbers n;
    const MultiDimArray<double>& c = doc->GetOutFramedes()->curvatures;
    for (int k = 0; k < c.GetExtent(0); ++k)
        for (int s = 0; s < c.GetExtent(1); ++s)
            for (int p = 0; p < c.GetExtent(2); ++p)
                for (int m = 0; m < c.GetExtent(3); ++m) n.curvatures.push_back(c.Get(k, s, p, m));
    const MultiDimArray<double>& d = doc->GetOutDeflect()->deflection;
    for (int k = 0; k < d.GetExtent(0); ++k)
        for (int s = 0; s < d.GetExtent(1); ++s)
            for (int slot = 0; slot < d.GetExtent(2); ++slot)
                for (int p = 0; p < d.GetExtent(3); ++p) n.deflections.push_back(d.Get(k, s, slot, p));
    return n;
}

// The number of values at which two lists differ, bit for bit (a NaN
// differs from everything).
int Differences(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i])) ++count;
    return count;
}

// The load cases of the New Frame plate: 1 the dead load, 2 the live
// load; the deflection combinations 1 short term, 2 permanent, 3 initial,
// whose factor of load case k is in column k + 1.
constexpr int kShortTerm = 1, kPermanent = 2, kDeadColumn = 2, kLiveColumn = 3;

struct Edit {
    const char* name;
    std::function<void(FrameDataSets&)> apply;
    // The patterns whose permanent and long-term curvatures the edit
    // moves (bit k for pattern k); 0: the short-term curvatures of every
    // pattern move, and none of the others.
    int movesPermanent;
};

class PatternDeflectionCurvatures : public newframecommand::NewFrameCommandTest,
                                    public ::testing::WithParamInterface<int> {
protected:
    // The plate with pattern live loading for deflection.
    CFrameDoc* Plate() {
        CFrameDoc* doc = FlatPlateOfSpans(3, true, "4");
        if (!doc) return nullptr;
        FrameDataSets* sets = doc->GetDataSets();
        sets->GetGeneralDataSet()->patternLiveLoad = 'Y';
        sets->GetDesignDataSet()->patternForDeflection = 'Y';
        return doc;
    }
    static bool Calculated(CFrameDoc* doc) {
        return doc->Calculate(true) && doc->GetOutFramedes() && doc->GetOutDeflect() &&
               doc->GetOutFrame()->deflectionPatterns == 3;
    }
};

float& DeflectionFactor(FrameDataSets& sets, int combination, int column) {
    return sets.GetLoadsDataSet()->ComboFactors(InLoadsDataSet::kDeflection).At(combination, column);
}

const Edit kEdits[] = {
    // Every pattern's permanent moments move alike.
    {"the dead load's factor in the permanent combination",
     [](FrameDataSets& sets) { DeflectionFactor(sets, kPermanent, kDeadColumn) = 1.2f; }, 0b111},
    {"the live load's factor in the permanent combination",
     [](FrameDataSets& sets) { DeflectionFactor(sets, kPermanent, kLiveColumn) = 0.6f; }, 0b111},
    // The permanent combination takes the patterns' live load: the even
    // and odd spans' patterns each move their own way, the pattern of all
    // spans loaded is the live load case as before.
    {"the patterns reaching the permanent combination",
     [](FrameDataSets& sets) { sets.GetDesignDataSet()->patternForPermanentDeflection = 'Y'; }, 0b110},
    // The short-term moments alone move.
    {"the live load's factor in the short-term combination",
     [](FrameDataSets& sets) { DeflectionFactor(sets, kShortTerm, kLiveColumn) = 0.45f; }, 0},
};

TEST_P(PatternDeflectionCurvatures, AnEditAfterACalculateGivesTheNumbersOfAFrameMadeWithIt) {
    const Edit& edit = kEdits[GetParam()];
    SCOPED_TRACE(edit.name);
    CFrameDoc* doc = Plate();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(Calculated(doc)) << newframecommand::CalculateRefusal(doc);
    const Numbers before = NumbersOf(doc);
    edit.apply(*doc->GetDataSets());
    ASSERT_TRUE(Calculated(doc)) << newframecommand::CalculateRefusal(doc);
    const Numbers again = NumbersOf(doc);

    CFrameDoc* fresh = Plate();
    ASSERT_NE(fresh, nullptr);
    edit.apply(*fresh->GetDataSets());
    ASSERT_TRUE(Calculated(fresh)) << newframecommand::CalculateRefusal(fresh);
    const Numbers once = NumbersOf(fresh);

    EXPECT_EQ(Differences(again.curvatures, once.curvatures), 0);
    EXPECT_EQ(Differences(again.deflections, once.deflections), 0);
    // The edit reached the curvatures: of the permanent and long-term
    // kinds (slots 2 and 4) of the patterns whose moments it moves, else of
    // the short-term kind (slot 1) and of no permanent one.
    const MultiDimArray<double>& c = fresh->GetOutFramedes()->curvatures;
    ASSERT_EQ(c.GetExtent(0), 3);
    const int strips = c.GetExtent(1), points = c.GetExtent(2), slots = c.GetExtent(3);
    ASSERT_EQ(before.curvatures.size(), once.curvatures.size());
    for (int k = 0; k < 3; ++k) {
        int moved[6] = {};
        for (int s = 0; s < strips; ++s)
            for (int p = 0; p < points; ++p)
                for (int m = 0; m < slots && m < 6; ++m) {
                    const size_t i = ((static_cast<size_t>(k) * strips + s) * points + p) * slots + m;
                    if (!(before.curvatures[i] == once.curvatures[i])) ++moved[m];
                }
        if (edit.movesPermanent == 0) {
            EXPECT_GT(moved[1], 0) << "pattern " << k;
            EXPECT_EQ(moved[2], 0) << "pattern " << k;
            EXPECT_EQ(moved[4], 0) << "pattern " << k;
        } else if (edit.movesPermanent & (1 << k)) {
            EXPECT_GT(moved[2], 0) << "pattern " << k;
            EXPECT_GT(moved[4], 0) << "pattern " << k;
        } else {
            EXPECT_EQ(moved[2], 0) << "pattern " << k;
            EXPECT_EQ(moved[4], 0) << "pattern " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, PatternDeflectionCurvatures, ::testing::Range(0, static_cast<int>(std::size(kEdits))));

}  // namespace pattern_deflection_curvatures_test
