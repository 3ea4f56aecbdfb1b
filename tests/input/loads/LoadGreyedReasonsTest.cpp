// The greyed factors of the combination grids say why: an alternate wind or
// earthquake case's factor is its base case's, and the long-term prestress
// of a prestressed frame's service combinations is the first row's; the
// base case's own factor and the first row take values and say nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/StringTable.h"
#include "tests/input/loads/LoadsTestSupport.h"

using loadstest::LoadsFixture;

namespace load_greyed_reasons_test {

class LoadGreyedReasons : public LoadsFixture {};

}  // namespace load_greyed_reasons_test

using load_greyed_reasons_test::LoadGreyedReasons;

TEST_F(LoadGreyedReasons, AnAlternateCasesFactorFollowsItsBaseCase) {
    MakeFrame({6000, 6000, 6000});
    const short WL = InLoadsDataSet::kWindLoad, AW = InLoadsDataSet::kAlternateWind,
                EQ = InLoadsDataSet::kEarthquakeLoad, AE = InLoadsDataSet::kAlternateEarthquake;
    AddCases({InLoadsDataSet::kLiveLoad, WL, AW, EQ, AE});
    InLoadsDataSet& l = Loads();
    auto caseOf = [&](short type) {
        for (int c = 1; c <= l.numOfLoadCases; ++c)
            if (l.loadCaseInfo.Get(c).loadType == type) return c;
        return -1;
    };
    const std::string wind = LoadStr(78886), quake = LoadStr(78887);
    ASSERT_FALSE(wind.empty());
    ASSERT_FALSE(quake.empty());
    struct Case {
        int grid, fieldOfCase;  // the field of a case's factor is its number plus this
        short type;
        const std::string* reason;
    };
    const Case cases[] = {{105, 2, AW, &wind}, {105, 2, AE, &quake}, {105, 2, WL, nullptr}, {105, 2, EQ, nullptr},
                          {106, 1, AW, &wind}, {106, 1, AE, &quake}, {106, 1, WL, nullptr}, {107, 1, AW, &wind},
                          {267, 1, AE, &quake}, {108, 1, AW, nullptr}, {109, 1, AE, nullptr}};
    for (const Case& c : cases) {
        const int loadCase = caseOf(c.type);
        ASSERT_GT(loadCase, 0) << c.type;
        SCOPED_TRACE(std::to_string(c.grid) + ", type " + std::to_string(c.type));
        EXPECT_EQ(l.GetDisabledReason(loadCase + c.fieldOfCase, 0, c.grid, 0), c.reason ? *c.reason : std::string());
    }
    // What the reason says: the wind case's factor typed is the alternate's.
    const int windColumn = InLoadsDataSet::CaseColumn(InLoadsDataSet::kUltimate, caseOf(WL));
    const int alternateColumn = InLoadsDataSet::CaseColumn(InLoadsDataSet::kUltimate, caseOf(AW));
    ASSERT_EQ(windColumn, caseOf(WL) + 2);
    frametest::TypeNumber(l, 105, windColumn, 0, 0.75f);
    EXPECT_FLOAT_EQ(l.ultimateComboFactor.Get(1, alternateColumn), 0.75f);
}

TEST_F(LoadGreyedReasons, TheLongTermPrestressOfAPrestressedFrameIsTheFirstRows) {
    MakeFrame({6000, 6000});
    AddCases({InLoadsDataSet::kLiveLoad, InLoadsDataSet::kLiveLoad});
    InLoadsDataSet& l = Loads();
    // The default rows of the two live cases, as the code gives them.
    l.OnGeneralDataChanged(0);
    ASSERT_GE(l.combinationCount.Get(InLoadsDataSet::kShortTerm), 2);
    const std::string first = LoadStr(78884);
    ASSERT_FALSE(first.empty());
    // Reinforced: every row's long-term prestress is no value of its own.
    ASSERT_EQ(General().GetPrestressedIndicator(), 'N');
    for (int grid : {106, 107, 267}) EXPECT_EQ(l.GetDisabledReason(1, 1, grid, 0), "") << grid;
    // Bonded Prestressed chosen as the Reinforcement Type on the General page.
    frametest::TypeNumber(General(), 0, 0, 6, 1.0f);
    ASSERT_EQ(General().GetPrestressedIndicator(), 'Y');
    for (int grid : {106, 107, 267}) {
        SCOPED_TRACE(grid);
        EXPECT_EQ(l.GetCellState(1, 0, grid, 0, nullptr), 0);
        EXPECT_EQ(l.GetDisabledReason(1, 0, grid, 0), "");
        EXPECT_EQ(l.GetDisabledReason(1, 1, grid, 0), first);
    }
    // The ultimate grid's field 1 is the adverse prestress factor of each row.
    EXPECT_EQ(l.GetDisabledReason(1, 1, 105, 0), "");
    // The first row's value is every row's.
    frametest::TypeNumber(l, 106, 1, 0, 1.15f);
    EXPECT_FLOAT_EQ(l.shortTermComboFactor.Get(2, 1), 1.15f);
}
