// How the cracked-section search of a service check ends on a 1000 x 250
// reinforced slab, 32 MPa (fcm 39.28), AS 3600-2018, 500 mm2 of top bars at
// 40 and the bottom bars at 210, under the characteristic service moment
// (check 8, whose steel stress is not limited): a moment the section
// carries is met within the search's tolerance (1 % or 0.25 kN m); a
// moment beyond its strength never ends on a state short of it quietly:
// the search ends failed or unsettled and the section's location is kept
// for the design's warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "design/OutFramedes.h"
#include "tests/design/flexure/ServiceSlab.h"

namespace cracked_search_end_test {
using serviceslab::AddBars;
using serviceslab::BuildSlab;

// Hand values (b = 1000, d = 210, fsy = 500, Es = 200000, AS 3600-2018
// cl. 8.1.3 block: alpha2 = 0.85 - 0.0015 x 32 = 0.802, gamma = 0.97 -
// 0.0025 x 32 = 0.89, eps_cu = 0.003):
//  - As = 1000 (under-reinforced): the bars yield at about As fsy z =
//    1000 x 500 x 0.2 = 100 kN m, their strength As fsy (d - gamma ku d / 2)
//    with ku d = 500000 / (0.802 x 32 x 0.89 x 1000) = 21.9: 1000 x 500 x
//    200.3 = 100.2 kN m. 80 kN m is carried, 200 kN m is twice the
//    strength;
//  - As = 12000 (over-reinforced): the bars stay elastic, the depth c of
//    the block from 22841 c^2 = 12000 x 200000 x 0.003 (210 - c), c = 144.1,
//    C = 22841 x 144.1 = 3.29e6 N at d - gamma c / 2 = 145.9: Mu = 480 kN m
//    (plus some 30 kN m of the top bars); the service curve (the mean
//    strength, no alpha2) carries a little more. 400 kN m is carried,
//    700 kN m is 37 % beyond the strength.
struct Case {
    float bottomArea;  // mm2
    float moment;      // kN m
    bool carried;
};

class CrackedSearchEnd : public ::testing::TestWithParam<Case> {};

TEST_P(CrackedSearchEnd, ACarriedMomentIsMetAndAnUncarriedOneIsNeverAdoptedQuietly) {
    const Case c = GetParam();
    OutFramedes s(nullptr);
    BuildSlab(s, c.bottomArea);
    s.stressCheckMoment = s.referenceMoment = s.designMoment = c.moment * 1.0e6f;
    s.designParamWork = 0.0f;
    s.neutralAxisDepth = 60.0f;
    s.RunStressCheck(8, 1, 1, 1, 0);
    const OutSectanal::CrackedSearchTally& t = s.crackedSearchTally;
    ASSERT_EQ(t.searches, 1);
    const double mt = c.moment * 1.0e6;
    if (c.carried) {
        EXPECT_NEAR(s.sectionMoment, mt, std::max(0.01 * mt, 250000.0));
        EXPECT_EQ(t.unsettled + t.failed, 0);
        EXPECT_TRUE(s.clauseTexts.Get(2).IsEmpty());
        EXPECT_LE(s.topStrain, s.ultimateStrain);
    } else {
        EXPECT_LT(s.sectionMoment, 0.9 * mt);
        EXPECT_GE(t.unsettled + t.failed, 1);
        EXPECT_FALSE(s.clauseTexts.Get(2).IsEmpty());
    }
    EXPECT_GT(s.curvature, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(UnderAndOverReinforced, CrackedSearchEnd,
                         ::testing::Values(Case{1000.0f, 80.0f, true}, Case{1000.0f, 200.0f, false},
                                           Case{12000.0f, 400.0f, true}, Case{12000.0f, 700.0f, false}));

}  // namespace cracked_search_end_test
