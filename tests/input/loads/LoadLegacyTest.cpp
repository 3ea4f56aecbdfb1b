// The loads section of a legacy frame text file, read in its two passes on
// a frame made from New Frame settings: a hand-made section with load cases
// of the legacy numbering, a distributed load, a point load and one
// ultimate combination; damaged counts are refused and change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/loads/InLoadsDataSet.h"
#include "platform/Archive.h"
#include "tests/input/loads/LoadsTestSupport.h"

namespace load_legacy_test {

class LoadLegacy : public loadstest::NewFrameFixture {
protected:
    void SetUp() override {
        NewFrameFixture::SetUp();
        // Columns 1000 mm along the frame: end lengths of 500 mm.
        Prepare(loadstest::PlateFrame(3, 8000.0f, 1000.0f));
    }
    void Prepare(const NewFrameSettings& s) {
        Make(s);
        // The loads as the frame-level reader starts them: a data set of
        // its own, with the legacy case count (two further cases plus 5).
        Loads() = InLoadsDataSet(s, doc.sets);
        Loads().numOfLoadCases = 5;
        Loads().legacyComboCount.At(1) = 1;
        const int ultimate[] = {3, 4, 5};
        const float factors[] = {1.2f, 1.25f, 1.5f};
        for (int k = 0; k < 3; ++k) Loads().legacyComboFactor.At(1, ultimate[k], 1) = factors[k];
    }
    // The section: slots, a title, the largest counts, five case blocks,
    // and (above version 4.9) the span table.
    static std::string Section(int distributed = 1, bool spanTable = true) {
        std::string t = "0,0,0\n\"loads\"\n2\n0\n1\n1\n0\n";
        t += "\"SW\",0,0,0,0,0\n";
        t += "\"DL\",0," + std::to_string(distributed) + ",0,0,0\n";
        for (int d = 0; d < distributed; ++d) t += "1,0,2,4000,4\n";
        t += "\"LL\",0,0,1,0,0\n2,1000,15\n";
        t += "\"W\",0,0,0,0,0\n\"E\",0,0,0,0,0\n";
        if (spanTable) t += "1,2,3,4,5\n1,2,3,4,5\n1,2,3,4,5\n";
        return t;
    }
    void Read(const std::string& text, short pass, float version) {
        doc.sets->GetTokenBuffer().clear();
        Archive ar(std::vector<uint8_t>(text.begin(), text.end()), "frame.dat");
        Loads().ReadLegacyText(ar, pass, version, pass == 1 ? 0 : 1);
    }
    std::vector<uint8_t> Bytes() {
        Archive ar(Archive::store);
        Loads().Serialize(ar);
        return ar.TakeBytes();
    }
};

}  // namespace load_legacy_test

using load_legacy_test::LoadLegacy;

TEST_F(LoadLegacy, TheSectionReadsInItsTwoPasses) {
    Read(Section(), 1, 5.0f);
    InLoadsDataSet& l = Loads();
    ASSERT_EQ(l.numOfLoadCases, 5);
    EXPECT_EQ(l.loadCaseInfo.Get(2).loadType, InLoadsDataSet::kInitialDead);
    EXPECT_EQ(l.loadCaseInfo.Get(3).loadType, InLoadsDataSet::kLiveLoad);
    EXPECT_EQ(l.loadCaseInfo.Get(3).liveLoadDeflectionCase, 'Y');
    EXPECT_EQ(l.loadCaseInfo.Get(4).loadType, InLoadsDataSet::kWindLoad);
    // A slab: the distributed load is a panel load, carried over the 500 mm
    // end length to the frame's left end.
    ASSERT_EQ(l.loadCount.Get(2, 7), 1);
    const LineLoadRecord p = l.panelLoads.Get(2, 1);
    EXPECT_FLOAT_EQ(Spans().GetRowStart(p.leftRefColumn) + p.leftDistance, -500.0f);
    EXPECT_FLOAT_EQ(p.leftLoad, 1.75f);
    EXPECT_FLOAT_EQ(p.rightLoad, 4.0f);
    EXPECT_FLOAT_EQ(Spans().GetRowStart(p.rightRefColumn) + p.rightDistance, 4000.0f);
    ASSERT_EQ(l.loadCount.Get(3, 2), 1);
    EXPECT_EQ(l.pointLoads.Get(3, 1).refColumn, 2);
    EXPECT_FLOAT_EQ(l.pointLoads.Get(3, 1).distance, 1000.0f);
    EXPECT_FLOAT_EQ(l.pointLoads.Get(3, 1).load, 15.0f);
    EXPECT_FLOAT_EQ(l.legacySpanTable.Get(2, 3), 3.0f);
    EXPECT_EQ(l.combinationCount.Get(1), 1);
    EXPECT_FLOAT_EQ(l.ultimateComboFactor.Get(1, 4), 1.25f);
    EXPECT_EQ(l.combinationCount.Get(6), 1);
    EXPECT_EQ(l.combinationCount.Get(7), 1);

    // The second pass drops the empty cases (the self weight, wind and
    // earthquake of the legacy numbering).
    Read(Section(), 0, 5.0f);
    ASSERT_EQ(l.numOfLoadCases, 2);
    EXPECT_EQ(l.loadCaseInfo.Get(1).loadType, InLoadsDataSet::kInitialDead);
    EXPECT_EQ(l.loadCaseInfo.Get(2).loadType, InLoadsDataSet::kLiveLoad);
    EXPECT_FLOAT_EQ(l.panelLoads.Get(1, 1).leftLoad, 1.75f);
    EXPECT_FLOAT_EQ(l.pointLoads.Get(2, 1).load, 15.0f);
    ASSERT_EQ(l.combinationCount.Get(1), 1);
    EXPECT_FLOAT_EQ(l.ultimateComboFactor.Get(1, 3), 1.25f);
    EXPECT_FLOAT_EQ(l.ultimateComboFactor.Get(1, 4), 1.5f);
}

TEST_F(LoadLegacy, ASpanTableOnlyAboveVersionFourNine) {
    // Version 4.9 has no span table: the same text without it reads.
    Read(Section(1, false), 1, 4.9f);
    EXPECT_EQ(Loads().loadCount.Get(3, 2), 1);
    // Version 4.91 wants it: without it the tokens run out.
    Prepare(loadstest::PlateFrame(3, 8000.0f, 1000.0f));
    EXPECT_THROW(Read(Section(1, false), 1, 4.91f), ArchiveException);
}

TEST_F(LoadLegacy, DamagedCountsAreRefusedAndChangeNothing) {
    const std::vector<uint8_t> before = Bytes();
    struct Case {
        std::string text;
        const char* what;
    };
    std::string negative = Section();
    negative.replace(negative.find("\n1\n1\n0\n"), 7, "\n-1\n1\n0\n");
    const Case cases[] = {
        {Section(2), "more loads in a case than the largest count"},
        {negative, "a negative largest count"},
        {Section().substr(0, 40), "a section cut short"},
    };
    for (const Case& c : cases) {
        try {
            Read(c.text, 1, 5.0f);
            ADD_FAILURE() << c.what;
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause, ArchiveException::badIndex) << c.what;
        }
        EXPECT_EQ(Bytes(), before) << c.what;
    }
    // A combination count beyond the legacy table.
    Loads().legacyComboCount.At(5) = 40;
    EXPECT_THROW(Read(Section(), 1, 5.0f), ArchiveException);
    EXPECT_EQ(Loads().numOfLoadCases, 5);
    EXPECT_EQ(Loads().loadCount.Get(2, 7), 0);
}

TEST_F(LoadLegacy, ABeamStripReadsItsDistributedLoadsAsLineLoads) {
    // A one-way beam frame (one design strip): the same section.
    NewFrameSettings s = loadstest::OnBeams(loadstest::PlateFrame(3, 8000.0f, 1000.0f), 6, 600.0f, 400.0f);
    s.slabPanelWidth = 2000.0f;
    s.slabDesignWidth = 2000.0f;
    Prepare(s);
    ASSERT_EQ(General().memberType, 1);
    ASSERT_EQ(General().numOfStrips, 1);
    Read(Section(), 1, 5.0f);
    Read(Section(), 0, 5.0f);
    InLoadsDataSet& l = Loads();
    ASSERT_EQ(l.numOfLoadCases, 2);
    EXPECT_EQ(l.loadCount.Get(1, 7), 0);
    ASSERT_EQ(l.loadCount.Get(1, 1), 1);
    const LineLoadRecord line = l.lineLoads.Get(1, 1);
    EXPECT_FLOAT_EQ(X(line.leftRefColumn, line.leftDistance), -500.0f);
    EXPECT_FLOAT_EQ(line.leftLoad, 1.75f);
    EXPECT_FLOAT_EQ(X(line.rightRefColumn, line.rightDistance), 4000.0f);
    EXPECT_FLOAT_EQ(line.rightLoad, 4.0f);
    EXPECT_FLOAT_EQ(line.liveLoadReduction, 1.0f);
    ASSERT_EQ(l.loadCount.Get(2, 2), 1);
    EXPECT_FLOAT_EQ(l.pointLoads.Get(2, 1).load, 15.0f);
    ASSERT_EQ(l.combinationCount.Get(1), 1);
    EXPECT_FLOAT_EQ(l.ultimateComboFactor.Get(1, 3), 1.25f);
}
