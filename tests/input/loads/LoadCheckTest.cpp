// Check Logic of the loads: every message with its id, severity, grid,
// record, field and sub; false on warnings too; no input changes but the
// redistribution flag; Check Logic of the whole frame lists them. Frames
// are made by File > New > Frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/MainFrame.h"
#include "document/ErrorList.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "tests/input/loads/LoadsTestSupport.h"

namespace load_check_test {

// id, warning, grid, record, field, sub.
using Message = std::tuple<int, int, int, int, int, int>;

// Starts each test from a loaded plate that checks clean, spoils some inputs, runs the loads check
// and looks for the messages it posts. Check() turns the document's error list into tuples, which
// Has() and CountOf() search. Messages count from 0 and the arrays from 1, so case 4 is record 3
// in grid 9 and sub 3 in the load grids; messages of grids 9 and 105 carry sub -1. The last test
// runs the check of the whole frame through the main frame instead.
class LoadCheck : public loadstest::NewFrameFixture {
protected:
    void SetUp() override {
        NewFrameFixture::SetUp();
        Make(loadstest::LoadedPlate());
    }
    // Clears the list first, so what it returns comes from this run alone and a test can call it
    // again after each change. The result pointer is for tests that also need the check's return
    // value.
    std::vector<Message> Check(bool* result = nullptr) {
        doc.sets->ClearErrors();
        const bool ok = Loads().CheckInput();
        if (result) *result = ok;
        std::vector<Message> out;
        for (int i = 0; i < doc.sets->GetErrorCount(); ++i) {
            const CError* e = doc.sets->GetError(i);
            out.emplace_back(e->msgId, e->isWarning, e->gridId, e->record, e->field, e->sub);
        }
        return out;
    }
    // Order and additional messages do not matter. A missing message adds a failure that lists
    // everything posted, so this cannot be used to show that a message is absent; compare
    // CountOf() with 0 for that.
    bool Has(const std::vector<Message>& m, const Message& one) {
        if (std::find(m.begin(), m.end(), one) != m.end()) return true;
        std::string all;
        for (const Message& x : m)
            all += " (" + std::to_string(std::get<0>(x)) + "," + std::to_string(std::get<1>(x)) + "," +
                   std::to_string(std::get<2>(x)) + "," + std::to_string(std::get<3>(x)) + "," +
                   std::to_string(std::get<4>(x)) + "," + std::to_string(std::get<5>(x)) + ")";
        ADD_FAILURE() << "posted:" << all;
        return false;
    }
    // Counts by id alone, whatever the severity or place, which makes a count of 0 a strong
    // statement.
    int CountOf(const std::vector<Message>& m, int id) {
        return static_cast<int>(std::count_if(m.begin(), m.end(), [id](const Message& x) { return std::get<0>(x) == id; }));
    }
    // Stores the data set in memory so that two states can be compared whole. A member that
    // Serialize does not write is not covered by the comparison.
    std::vector<uint8_t> Bytes() {
        Archive ar(Archive::store);
        Loads().Serialize(ar);
        return ar.TakeBytes();
    }
};

}  // namespace load_check_test

using load_check_test::LoadCheck;
using load_check_test::Message;

// The other tests rest on this: a message from the untouched plate would blur which change caused
// what.
TEST_F(LoadCheck, ANewFrameIsClean) {
    bool ok = false;
    const std::vector<Message> m = Check(&ok);
    EXPECT_TRUE(m.empty()) << m.size() << " first " << (m.empty() ? 0 : std::get<0>(m[0]));
    EXPECT_TRUE(ok);
}

TEST_F(LoadCheck, TheEurocodeXiFactor) {
    InLoadsDataSet& l = Loads();
    // The factor is tested under this code family and combination basis, and both stay set for the
    // whole loop; just the factor changes from value to value.
    l.designCodeFamily = 2;
    General().eurocodeCombinationBasis = 1;
    struct Case {
        float xi;
        int id, warning;
    };
    // Both edges matter: 0.85 still gets the warning while 0.84 is an error, and 1.01 is an error
    // as well. 0.9 warns but 0.95 is quiet, which id 0 stands for.
    for (const Case c : {Case{0.9f, 15190, 1}, Case{0.85f, 15190, 1}, Case{0.84f, 15189, 0}, Case{1.01f, 15189, 0},
                         Case{0.95f, 0, 0}}) {
        l.factorTm = c.xi;
        bool ok = true;
        const std::vector<Message> m = Check(&ok);
        if (c.id == 0) {
            EXPECT_EQ(CountOf(m, 15189) + CountOf(m, 15190), 0) << c.xi;
            continue;
        }
        EXPECT_TRUE(Has(m, Message{c.id, c.warning, 105, 0, 3, -1})) << c.xi;
        EXPECT_FALSE(ok) << c.xi;  // a warning makes the check fail too
    }
}

TEST_F(LoadCheck, TheDeflectionCase) {
    InLoadsDataSet& l = Loads();
    // Takes the mark from the one deflection case the plate has. The message then points to record
    // 2, which is case 3.
    l.loadCaseInfo.At(3).liveLoadDeflectionCase = 'N';
    std::vector<Message> m = Check();
    EXPECT_EQ(CountOf(m, 14327), 1);
    EXPECT_TRUE(Has(m, Message{14327, 1, 9, 2, 2, -1}));
    // Without cases: on record -1.
    l.numOfLoadCases = 0;
    m = Check();
    EXPECT_TRUE(Has(m, Message{14327, 1, 9, -1, 2, -1}));
    // The exact size shows that an empty case list brings no further messages from the other
    // checks.
    EXPECT_EQ(m.size(), 1u);
}

TEST_F(LoadCheck, ZeroAndMisplacedLoads) {
    InLoadsDataSet& l = Loads();
    l.InsertLoadCase(-1, InLoadsDataSet::kInitialDead);  // case 4, in the combinations
    short row = -1;
    ASSERT_EQ(l.InsertLineLoad(4, row, 1, 2, 0.0f, 0.0f, 0.0f, 0.0f), 1);
    std::vector<Message> m = Check();
    // Two warnings come from the same zero load: one on the load's own row, and one on row 3 of
    // grid 9 for a case that has no load at all.
    EXPECT_TRUE(Has(m, Message{15123, 1, 96, 0, 3, 3}));
    EXPECT_TRUE(Has(m, Message{15166, 1, 9, 3, 0, -1}));
    // Its ends the wrong way round and off the frame; a small reduction.
    l.lineLoads.At(4, 1) = LineLoadRecord{1, -500.0f, 1.0f, 1, -1000.0f, 1.0f, 0.4f};
    m = Check();
    // The left end is at -500 and the right at -1000. The same id is posted twice and the field
    // tells the problems apart: 0 for ends in the wrong order, 1 for a left end off the frame.
    // Field 5 below is a right end off the frame.
    EXPECT_TRUE(Has(m, Message{15122, 0, 96, 0, 0, 3}));
    EXPECT_TRUE(Has(m, Message{15122, 0, 96, 0, 1, 3}));
    EXPECT_TRUE(Has(m, Message{15121, 1, 96, 0, 8, 3}));
    l.lineLoads.At(4, 1) = LineLoadRecord{1, 0.0f, 1.0f, 4, 300.0f, 1.0f, 1.2f};
    m = Check();
    EXPECT_TRUE(Has(m, Message{15122, 0, 96, 0, 5, 3}));
    // The reduction factor is the seventh value of the record. 0.4 above was a warning, while 1.2
    // is an error with another id.
    EXPECT_TRUE(Has(m, Message{15142, 0, 96, 0, 8, 3}));
    // The loads are 1.0 now, so the case is no longer empty and its warning must be gone.
    EXPECT_EQ(CountOf(m, 15166), 0);
    // Reference columns outside the spans table stand at the default
    // location (0): the load has no length there and lies on the frame.
    l.lineLoads.At(4, 1) = LineLoadRecord{-7, 0.0f, 1.0f, 300, 0.0f, 1.0f};
    m = Check();
    EXPECT_EQ(CountOf(m, 15122), 0);
}

TEST_F(LoadCheck, OtherLoadsAndCombinations) {
    InLoadsDataSet& l = Loads();
    l.InsertLoadCase(-1, InLoadsDataSet::kOtherNormal);  // case 4, in no combination
    short row = -1;
    ASSERT_EQ(l.InsertLineLoad(4, row, 1, 2, 0.0f, 0.0f, 1.0f, 1.0f), 1);
    std::vector<Message> m = Check();
    // The first warning concerns ultimate combinations and the second concerns combinations of any
    // kind. A new case that is in none gets both.
    EXPECT_TRUE(Has(m, Message{15120, 1, 9, 3, 0, -1}));
    EXPECT_TRUE(Has(m, Message{15167, 1, 9, 3, 0, -1}));
    // In a short term combination only: not ultimate, but combined.
    l.shortTermComboFactor.At(1, 5) = 1.0f;
    m = Check();
    EXPECT_TRUE(Has(m, Message{15120, 1, 9, 3, 0, -1}));
    EXPECT_EQ(CountOf(m, 15167), 0);
    // A characteristic combination is a combination too.
    l.shortTermComboFactor.At(1, 5) = 0.0f;
    // The short term factor was set back to 0 just before, so the characteristic factor alone has
    // to keep the second warning away.
    l.characteristicComboFactor.At(1, 5) = 1.0f;
    m = Check();
    EXPECT_EQ(CountOf(m, 15167), 0);
}

TEST_F(LoadCheck, MovingLoadExtents) {
    InLoadsDataSet& l = Loads();
    l.loadCaseInfo.At(3).loadDefinition = 3;
    // A moving case cannot serve as the deflection case. Without the mark the check also posts its
    // deflection warning, which this test leaves aside.
    l.loadCaseInfo.At(3).liveLoadDeflectionCase = 'N';
    l.loadCaseInfo.At(2).loadDefinition = 3;  // a dead load may not move
    short row = -1;
    ASSERT_EQ(l.InsertMovingPointLoad(3, row, 0.0f, 50.0f, 0.0f), 1);
    l.movingLoadLimitExtent.At(3, 0) = 'Y';
    l.movingLoadLimitExtent.At(3, 1) = 'Y';
    // Two increments are 2000. Both limits below refer to column 1, at 500 and 2000, so they are
    // 1500 apart and too close.
    l.movingLoadMaxIncrement.At(3) = 1000.0f;
    // Limits 1500 mm apart: less than two increments.
    l.movingLoadExtentColumn.At(3, 0) = 1;
    l.movingLoadExtentDistance.At(3, 0) = 500.0f;
    l.movingLoadExtentColumn.At(3, 1) = 1;
    l.movingLoadExtentDistance.At(3, 1) = 2000.0f;
    std::vector<Message> m = Check();
    // Grid 204 shows its settings as rows, so the record names the setting: 4 and 5 are the column
    // and distance of the first limit, and 8 is the distance of the second.
    EXPECT_TRUE(Has(m, Message{15162, 0, 204, 4, 0, 2}));
    // The dead load that was made to move gets two errors on the same cell, its load definition in
    // row 1 of grid 9.
    EXPECT_TRUE(Has(m, Message{15169, 0, 9, 1, 1, -1}));
    EXPECT_TRUE(Has(m, Message{15156, 0, 9, 1, 1, -1}));
    // A column the frame does not have; limits beyond the frame's ends.
    l.movingLoadExtentColumn.At(3, 0) = 9;
    l.movingLoadExtentColumn.At(3, 1) = 4;
    l.movingLoadExtentDistance.At(3, 1) = 1000.0f;
    m = Check();
    EXPECT_TRUE(Has(m, Message{15164, 0, 204, 4, 0, 2}));
    EXPECT_TRUE(Has(m, Message{15186, 1, 204, 8, 0, 2}));
    // Column 0 is accepted as a reference, so the unknown column error goes away; the distance of
    // -100 still puts the limit before the frame and moves the warning to row 5.
    l.movingLoadExtentColumn.At(3, 0) = 0;
    l.movingLoadExtentDistance.At(3, 0) = -100.0f;
    m = Check();
    EXPECT_TRUE(Has(m, Message{15186, 1, 204, 5, 0, 2}));
    EXPECT_EQ(CountOf(m, 15164), 0);
}

TEST_F(LoadCheck, TheCheckChangesNoInputButTheRedistributionFlag) {
    InLoadsDataSet& l = Loads();
    General().momentRedistribution = 10.0f;
    // Gives the check something to report, so the comparison also covers a run that posts a
    // message.
    l.loadCaseInfo.At(3).liveLoadDeflectionCase = 'N';
    // Starts from the opposite of the expected value, so that the change to 1 can be seen.
    l.redistributionAllowed = 0;
    // Taken after the test's own edits, which would otherwise show up as differences.
    const std::vector<uint8_t> before = Bytes();
    Check();
    EXPECT_EQ(l.redistributionAllowed, 1);
    // The flag went from 0 to 1 and the bytes are still equal, so the flag is not part of what
    // Serialize writes.
    EXPECT_EQ(Bytes(), before);
    // A live envelope forbids redistribution.
    l.loadCaseInfo.At(3).loadDefinition = 2;
    Check();
    EXPECT_EQ(l.redistributionAllowed, 0);
}

TEST_F(LoadCheck, CaseRulesAndMovingLoadsWithTheirCells) {
    struct Case {
        const char* what;
        std::function<void(InLoadsDataSet&, InGeneralDataSet&, InDesignDataSet&)> make;
        Message expected;
    };
    // Case 3 is the live load and the deflection case; case 2 the extra
    // dead load. A moving live load is no deflection case.
    const auto MovingLive = [](InLoadsDataSet& l) {
        // The mark is removed together with the change to moving loads, so the deflection rules do
        // not add an error of their own to the rows about moving cells.
        l.loadCaseInfo.At(3).liveLoadDeflectionCase = 'N';
        l.loadCaseInfo.At(3).loadDefinition = 3;
    };
    // The expected message must be among those posted; others may stand beside it. Case 3 appears
    // as record 2 in grid 9 and as sub 2 in the load grids. Id 15123 is a warning for a zero
    // static line load, but the moving loads here expect it as an error.
    const Case cases[] = {
        {"a patterned deflection case that is not applied loads",
         [](InLoadsDataSet& l, InGeneralDataSet& g, InDesignDataSet& d) {
             // The pattern must be switched on in general and also for a purpose, here deflection.
             // The next row uses the ultimate purpose instead.
             g.patternLiveLoad = 'Y';
             d.patternForDeflection = 'Y';
             l.loadCaseInfo.At(3).loadDefinition = 1;
         },
         Message{15145, 0, 9, 2, 1, -1}},
        {"a patterned live load that is not applied loads",
         [](InLoadsDataSet& l, InGeneralDataSet& g, InDesignDataSet& d) {
             g.patternLiveLoad = 'Y';
             d.patternForUltimate = 'Y';
             // Without the mark the case is an ordinary live load, which brings 15146 instead of
             // the 15145 of the row above.
             l.loadCaseInfo.At(3).liveLoadDeflectionCase = 'N';
             l.loadCaseInfo.At(3).loadDefinition = 2;
         },
         Message{15146, 0, 9, 2, 1, -1}},
        {"an alternate live load without a live load",
         [](InLoadsDataSet& l, InGeneralDataSet&, InDesignDataSet&) {
             // Retypes the plate's live load case, so that an alternate live load is left with no
             // live load beside it.
             l.loadCaseInfo.At(3).loadType = InLoadsDataSet::kAlternateLive;
         },
         Message{15171, 0, 9, 2, 1, -1}},
        {"a static load of a moving case with an impact factor below 1",
         [MovingLive](InLoadsDataSet& l, InGeneralDataSet&, InDesignDataSet&) {
             MovingLive(l);
             short row = -1;
             l.InsertLineLoad(3, row, 1, 2, 0.0f, 0.0f, 1.0f, 1.0f);
             // Set after the insert, because the insert call has no argument for the impact
             // factor.
             l.lineLoads.At(3, 1).impactFactor = 0.9f;
         },
         Message{15157, 0, 96, 0, 9, 2}},
        {"a moving line load without length",
         [MovingLive](InLoadsDataSet& l, InGeneralDataSet&, InDesignDataSet&) {
             MovingLive(l);
             short row = -1;
             l.InsertMovingLineLoad(3, row, 0.0f, 0.0f, 2.0f, 2.0f);
         },
         Message{15158, 0, 201, 0, 6, 2}},
        {"a moving point load of no load is an error",
         [MovingLive](InLoadsDataSet& l, InGeneralDataSet&, InDesignDataSet&) {
             MovingLive(l);
             short row = -1;
             l.InsertMovingPointLoad(3, row, 0.0f, 0.0f, 0.0f);
         },
         Message{15123, 0, 203, 0, 3, 2}},
        {"a moving area load of no width is an error",
         [MovingLive](InLoadsDataSet& l, InGeneralDataSet&, InDesignDataSet&) {
             MovingLive(l);
             short row = -1;
             l.InsertMovingAreaLoad(3, row, 0.0f, 1000.0f, 5.0f, 0.0f, 0.0f);
         },
         Message{15123, 0, 202, 0, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh plate for each row keeps one row's damage out of the next. The clean check that
        // follows ties the expected message to that row's change.
        Make(loadstest::LoadedPlate());
        ASSERT_TRUE(Check().empty());
        c.make(Loads(), General(), *doc.sets->GetDesignDataSet());
        bool ok = true;
        const std::vector<Message> m = Check(&ok);
        EXPECT_TRUE(Has(m, c.expected));
        EXPECT_FALSE(ok);
    }
}

// Tools > Check Logic on the frame: the loads check runs with the others,
// its messages stand in the document's list with their texts, an error
// fails the check, and once mended the frame checks clean again.
TEST_F(LoadCheck, CheckLogicOfTheFrameListsTheLoadsProblems) {
    // CheckCurrentDoc takes no document, so the frame has to be made the current one first.
    GetMainFrame()->SetCurrentDoc(229, frame);
    // Reads the list at the moment it is called, so it must be called after each check to see the
    // new messages.
    const auto loadsMessages = [this] {
        std::vector<std::pair<Message, std::string>> out;
        for (int i = 0; i < doc.sets->GetErrorCount(); ++i) {
            const CError* e = doc.sets->GetError(i);
            // The list now holds messages of the other data sets too. The filter keeps the ids
            // that the tests in this fixture expect.
            if (e->msgId == 14327 || (e->msgId >= 15120 && e->msgId <= 15190))
                out.emplace_back(Message{e->msgId, e->isWarning, e->gridId, e->record, e->field, e->sub}, e->GetText());
        }
        return out;
    };
    EXPECT_EQ(GetMainFrame()->CheckCurrentDoc(1, -1, 1), 1) << doc.sets->GetErrorCount();
    EXPECT_TRUE(loadsMessages().empty());

    // A line load of the live case whose end lies before its start.
    short row = -1;
    ASSERT_EQ(Loads().InsertLineLoad(3, row, 1, 1, 1000.0f, 2000.0f, 2.0f, 2.0f), 1);
    // The load is inserted in good order, from 1000 to 2000, and then spoiled directly in the
    // record, so the fault reaches the check without passing through the insert.
    Loads().lineLoads.At(3, 1).rightDistance = 500.0f;
    EXPECT_EQ(GetMainFrame()->CheckCurrentDoc(1, -1, 1), 0);
    const auto m = loadsMessages();
    ASSERT_FALSE(m.empty());
    const Message endBeforeStart{15122, 0, 96, 0, 0, 2};
    const auto got = std::find_if(m.begin(), m.end(), [&](const auto& x) { return x.first == endBeforeStart; });
    ASSERT_NE(got, m.end()) << std::get<0>(m[0].first);
    // Looks for the message string inside the text rather than comparing the two, so the text may
    // have more around it.
    EXPECT_NE(got->second.find(LoadStr(15122)), std::string::npos) << got->second;

    // 3000 lies past the start at 1000 again. The test never clears the list itself, so the empty
    // result below shows that a new check drops the old messages.
    Loads().lineLoads.At(3, 1).rightDistance = 3000.0f;
    EXPECT_EQ(GetMainFrame()->CheckCurrentDoc(1, -1, 1), 1);
    EXPECT_TRUE(loadsMessages().empty());
}
