// The loads record of the frame file: a record read back gives every field
// again, records of older versions read to the values their versions
// stand for, and damaged counts and extents are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "tests/input/loads/LoadsTestSupport.h"
#include "tests/input/loads/OldLoadsRecord.h"

using loadstest::LoadsFixture;

namespace {

// Stores whatever the data set holds without complaint, damaged counts included, so the tests use
// it both to make records and to compare two data sets byte for byte.
std::vector<uint8_t> Store(InLoadsDataSet& d) {
    Archive ar(Archive::store);
    d.Serialize(ar);
    return ar.TakeBytes();
}

}  // namespace

namespace loads_record_test {

// Fill is called by each test that needs the frame, not on set-up. The loops call it again on
// every pass, because a pass may change or damage the source data set and the next one has to
// start from a whole frame.
class LoadsRecord : public LoadsFixture {
protected:
    // A frame with loads of every kind, combinations, moving-load settings
    // and the values that are only kept.
    void Fill() {
        MakeFrame({6000, 7000}, 0, 1500);
        // Case 1 is the frame's Self Weight, so the two cases added here are 2 (initial dead) and
        // 3 (live load). The indices below and the factor columns in the tests count on this
        // order.
        AddCases({InLoadsDataSet::kInitialDead, InLoadsDataSet::kLiveLoad});
        InLoadsDataSet& d = Loads();
        ASSERT_EQ(AddLine(2, 1, 500, 2, 2, 1000, 3), 1);
        // The impact factors 1.3, 1.4 and 1.2 differ from each other and from the default 1.0, so
        // a factor read into the wrong table, or a default in place of a stored value, shows up.
        d.lineLoads.At(2, 1).impactFactor = 1.3f;
        d.lineLoads.At(2, 1).liveLoadReduction = 0.8f;
        d.lineLoadDescription.At(2, 1) = CStr("line");
        short row = -1;
        ASSERT_EQ(d.InsertAreaLoad(2, row, 1, 1, 0, 2000, 4, 1000, 2000), 1);
        d.areaLoads.At(2, 1).impactFactor = 1.4f;
        row = -1;
        ASSERT_EQ(d.InsertPointLoad(3, row, 2, 3000, 25, 300), 1);
        PointLoadRecord& p = d.pointLoads.At(3, 1);
        p.impactFactor = 1.2f;
        p.spareA = 7.5f;
        p.spareCode = -3;
        p.spareC = 1e-3f;
        row = -1;
        ASSERT_EQ(d.InsertMovingLineLoad(3, row, 100, 900, 2, 4), 1);
        // 15, 800 and 2 are deliberately not 20, 1000 and 0, the values a record without these
        // settings reads to; with equal values the version test could not tell a stored setting
        // from a default.
        d.movingLoadPointCount.At(3) = 15;
        d.movingLoadMaxIncrement.At(3) = 800;
        d.movingLoadDirection.At(3) = 2;
        d.movingLoadLimitExtent.At(3, 0) = 'Y';
        d.movingLoadExtentColumn.At(3, 0) = 1;
        d.movingLoadExtentDistance.At(3, 0) = 100;
        // 300 characters are more than one length byte could count (255), so a length kept in a
        // single byte would cut the text.
        d.loadCaseDescription.At(3) = CStr(std::string(300, 'x').c_str());
        // The count and the highest point index agree at 2. The table goes no further, which is
        // why a count of 3 is refused as damage below.
        d.diagramPointCount.At(2, 1) = 2;
        d.spanDiagramPoints.At(2, 1, 2) = DiagramPointRecord{6000, 12, -3, 4, 5};
        d.columnActions.At(2, 2) = ColumnActionRecord{1, 2, 3, 4, 5, 6};
        d.reservedInts[3] = 77;
        d.reservedShorts[7] = -5;
        d.legacySpanTable.At(1, 1) = 2.25f;
        d.legacyComboCount.At(4) = 3;
        d.legacyComboFactor.At(1, 2, 3) = 0.125f;
        d.beamMomentPercent.At(0, 2) = 80;
        d.columnStripPercent.At(1, 2, 3) = 65;
        d.buildingTypeIdx = 2055;
        d.spareFactor = 0.5f;
        // Has to come last. The impact factors above were set directly in the tables after the
        // loads were inserted, and the tests expect load segment (2, 1) to carry the 1.3 of its
        // line load.
        d.UpdateAllLoadCases();
    }
};

}  // namespace loads_record_test

using loads_record_test::LoadsRecord;

// The record is read into the data set of a second, new document and stored again. Equal bytes
// cover the stored fields together; the single checks after them catch a field that the writer and
// the reader both pass over, which equal bytes would not show.
TEST_F(LoadsRecord, ReadBackGivesEveryFieldAndTheSameBytes) {
    Fill();
    const std::vector<uint8_t> bytes = Store(Loads());
    // The header: 112 bytes before the first table.
    int32_t dims = 0;
    // A table starts with its number of dimensions as a 32-bit integer. A header field added,
    // dropped or resized moves this position, and the value found here is then no longer 1.
    std::memcpy(&dims, bytes.data() + 112, 4);
    EXPECT_EQ(dims, 1);

    frametest::OwnerDoc other;
    other.sets = std::make_unique<FrameDataSets>(&other);
    InLoadsDataSet& read = *other.sets->GetLoadsDataSet();
    Archive in(bytes);
    read.Serialize(in);
    // Bytes left over would mean that the reader takes less than the writer puts out, and whatever
    // follows the record in the same archive would be read from the wrong place.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(Store(read), bytes);
    EXPECT_EQ(read.numOfLoadCases, 3);
    EXPECT_EQ(read.lineLoads.Get(2, 1), Loads().lineLoads.Get(2, 1));
    EXPECT_EQ(read.pointLoads.Get(3, 1), Loads().pointLoads.Get(3, 1));
    EXPECT_EQ(read.loadSegments.Get(2, 1), Loads().loadSegments.Get(2, 1));
    EXPECT_STREQ(read.loadCaseDescription.Get(3).c_str(), std::string(300, 'x').c_str());
    EXPECT_EQ(read.reservedInts[3], 77);
    EXPECT_EQ(read.buildingTypeIdx, 2055);
    // The characteristic table's names and codes follow the short-term one.
    EXPECT_EQ(read.combinationCount.Get(8), read.combinationCount.Get(2));
    // Combination rows count from 1; row 0 is no combination.
    for (int r = 1; r <= read.combinationCount.Get(8); ++r) {
        EXPECT_EQ(read.characteristicComboType.Get(r), read.shortTermComboType.Get(r));
        EXPECT_STREQ(read.characteristicComboName.Get(r).c_str(), read.shortTermComboName.Get(r).c_str());
    }
    // A table without elements keeps its extents.
    EXPECT_EQ(read.spareFactorTable.GetExtent(0), 12);
    EXPECT_EQ(read.spareFactorTable.GetExtent(1), 0);
    EXPECT_EQ(read.spareFactorTable.GetExtent(2), Loads().spareFactorTable.GetExtent(2));
}

// Each pass writes the filled frame as the given version would, reads it into a new document set
// to that version, and compares the result with the stored value or the default. For example,
// point load (3, 1) was inserted with a load length of 300: version 6205 has no such field and
// reads 0, version 6206 reads 300.
TEST_F(LoadsRecord, OlderVersionsReadToTheValuesTheyStandFor) {
    struct Case {
        int version;
        float impact;      // of the records that gained it in 6213
        float loadLength;  // gained in 6206
        bool movingSettings, movingExtents, movingLoads, stageRows, characteristic;
    };
    // Each gate from both sides: the last version without the field and
    // the first one with it.
    const Case cases[] = {
        {6010, 1.0f, 0.0f, false, false, false, false, false},
        {6100, 1.0f, 0.0f, false, false, false, false, false},
        {6203, 1.0f, 0.0f, false, false, false, false, false},
        {6204, 1.0f, 0.0f, true, false, false, false, false},
        {6205, 1.0f, 0.0f, true, false, false, false, false},
        {6206, 1.0f, 300, true, false, true, false, false},
        {6207, 1.0f, 300, true, false, true, false, false},
        {6208, 1.0f, 300, true, true, true, false, false},
        {6210, 1.0f, 300, true, true, true, false, false},
        {6211, 1.0f, 300, true, true, true, true, false},
        {6212, 1.0f, 300, true, true, true, true, false},
        {6213, 1.3f, 300, true, true, true, true, false},
        {60504000, 1.3f, 300, true, true, true, true, false},
        {60504001, 1.3f, 300, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Fill();
        InLoadsDataSet& src = Loads();
        // Files up to 6128 number the building types 50 higher here: 2105 is stored and 2055 read.
        // Storing the old number lets the single expectation of 2055 below hold for all the
        // versions listed.
        if (c.version <= 6128) src.buildingTypeIdx = 2105;
        const std::vector<uint8_t> bytes = oldloads::Record(src, c.version);
        const LineLoadRecord line = src.lineLoads.Get(2, 1);
        const int shortTermRows = src.combinationCount.Get(2);

        frametest::OwnerDoc other;
        other.sets = std::make_unique<FrameDataSets>(&other);
        other.SetFileVersion(c.version);
        InLoadsDataSet& d = *other.sets->GetLoadsDataSet();
        Archive in(bytes, "old.kpf", &other);
        // Ends the test on a throw, because a refused record leaves the new data set as it was,
        // and the checks below index the rows of cases 2 and 3.
        ASSERT_NO_THROW(d.Serialize(in));
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(d.buildingTypeIdx, 2055);
        EXPECT_FLOAT_EQ(d.lineLoads.Get(2, 1).impactFactor, c.impact);
        EXPECT_FLOAT_EQ(d.lineLoads.Get(2, 1).liveLoadReduction, line.liveLoadReduction);
        // The impact column doubles as a flag: 1.0 says the version has no such field, and any
        // other value says that area and point loads keep their own factors, 1.4 and 1.2.
        EXPECT_FLOAT_EQ(d.areaLoads.Get(2, 1).impactFactor, c.impact == 1.0f ? 1.0f : 1.4f);
        EXPECT_FLOAT_EQ(d.pointLoads.Get(3, 1).impactFactor, c.impact == 1.0f ? 1.0f : 1.2f);
        EXPECT_FLOAT_EQ(d.pointLoads.Get(3, 1).loadLength, c.loadLength);
        EXPECT_FLOAT_EQ(d.pointLoads.Get(3, 1).spareA, 7.5f);
        EXPECT_EQ(d.pointLoads.Get(3, 1).spareCode, -3);
        EXPECT_FLOAT_EQ(d.loadSegments.Get(2, 1).impactFactor, c.impact);
        // Moving-load settings, extents and loads.
        EXPECT_EQ(d.movingLoadPointCount.Get(3), c.movingSettings ? 15 : 20);
        EXPECT_FLOAT_EQ(d.movingLoadMaxIncrement.Get(3), c.movingSettings ? 800.0f : 1000.0f);
        EXPECT_EQ(d.movingLoadDirection.Get(3), c.movingSettings ? 2 : 0);
        EXPECT_EQ(d.movingLoadLimitExtent.Get(3, 0), c.movingExtents ? 'Y' : 'N');
        EXPECT_EQ(d.movingLoadExtentColumn.Get(3, 0), c.movingExtents ? 1 : 0);
        EXPECT_FLOAT_EQ(d.movingLoadExtentDistance.Get(3, 0), c.movingExtents ? 100.0f : 0.0f);
        EXPECT_EQ(d.movingLoadCount.Get(3, 1), c.movingLoads ? 1 : 0);
        // Where the version has no moving loads the table has only row 0, so this counts on Get
        // answering an index past the extent with an empty record.
        EXPECT_FLOAT_EQ(d.movingLineLoads.Get(3, 1).rightDistance, c.movingLoads ? 900.0f : 0.0f);
        // Three cases and entry 0. The moving-load tables are sized to the cases even when the
        // file holds none of these loads.
        EXPECT_EQ(d.movingLineLoads.GetExtent(0), 4);
        // Every case of a file without a field takes its default.
        for (int k = 0; k <= d.numOfLoadCases; ++k) {
            SCOPED_TRACE(k);
            if (!c.movingExtents)
                for (int side = 0; side < 2; ++side) {
                    EXPECT_EQ(d.movingLoadLimitExtent.Get(k, side), 'N');
                    EXPECT_EQ(d.movingLoadExtentColumn.Get(k, side), 0);
                    EXPECT_FLOAT_EQ(d.movingLoadExtentDistance.Get(k, side), 0.0f);
                }
            if (!c.movingLoads) {
                for (int kind = 0; kind < 10; ++kind) EXPECT_EQ(d.movingLoadCount.Get(k, kind), 0);
                // An extent of 1 leaves only row 0, which holds no load.
                EXPECT_EQ(d.movingLineLoads.GetExtent(1), 1);
                EXPECT_EQ(d.movingAreaLoads.GetExtent(1), 1);
                EXPECT_EQ(d.movingPointLoads.GetExtent(1), 1);
                EXPECT_EQ(d.movingMomentLoads.GetExtent(1), 1);
                EXPECT_EQ(d.movingLineLoadDescription.GetExtent(1), 1);
            }
            // The settings of entry 0, which stands for no case, are not looked at.
            if (!c.movingSettings && k > 0) {
                EXPECT_EQ(d.movingLoadPointCount.Get(k), 20);
                EXPECT_FLOAT_EQ(d.movingLoadMaxIncrement.Get(k), 1000.0f);
                EXPECT_EQ(d.movingLoadDirection.Get(k), 0);
            }
        }
        // The construction-stage kinds: one default row each.
        EXPECT_EQ(d.combinationCount.GetExtent(0), 9);
        // Kind 6 counts the pre-existing combinations and kind 7 the construction ones. The
        // default row of each is row 1, whose name comes from the string table.
        EXPECT_EQ(d.combinationCount.Get(6), 1);
        EXPECT_EQ(d.combinationCount.Get(7), 1);
        EXPECT_STREQ(d.preExistingComboName.Get(1).c_str(), LoadStr(13399).c_str());
        EXPECT_STREQ(d.constructionComboName.Get(1).c_str(), LoadStr(13400).c_str());
        // A case's factor stands in the column one past its number: Self Weight, case 1, in column
        // 2 and Live Load, case 3, in column 4. Column 1 is the prestress.
        EXPECT_FLOAT_EQ(d.preExistingComboFactor.Get(1, 2), 1.0f);  // Self Weight
        EXPECT_FLOAT_EQ(d.preExistingComboFactor.Get(1, 4), 0.0f);  // Live Load
        // The characteristic table: read, or made from the short-term one.
        EXPECT_EQ(d.combinationCount.Get(8), shortTermRows);
        // A table that was read keeps the extents it was stored with, while a rebuilt one has
        // exactly one row per short-term combination and the unused row 0.
        EXPECT_EQ(d.characteristicComboFactor.GetExtent(0), c.characteristic ? src.characteristicComboFactor.GetExtent(0)
                                                                              : shortTermRows + 1);
        EXPECT_FLOAT_EQ(d.characteristicComboFactor.Get(1, 4), 1.0f);  // Live Load, code 0
        EXPECT_FLOAT_EQ(d.characteristicComboFactor.Get(1, 1), 0.0f);  // not prestressed
        EXPECT_EQ(d.characteristicComboType.Get(1), d.shortTermComboType.Get(1));
        // What the file had stays in a second save.
        EXPECT_EQ(d.reservedShorts[7], -5);
    }
}

// Version 6009 keeps the load cases as a plain table of shorts, which is handed to the record
// writer separately; the version test above begins at 6010, where none is needed. The second half
// reads building types on their own.
TEST_F(LoadsRecord, OldLoadCaseTablesAndBuildingTypes) {
    struct Flag {
        short value;
        char flag;
    };
    // 89 is the character code of 'Y', and 22873 is 89 * 256 + 89, the same code in both bytes;
    // both read as 'Y'. 78 is 'N', and an empty 0 reads as 'N' too.
    for (const Flag f : {Flag{89, 'Y'}, Flag{22873, 'Y'}, Flag{78, 'N'}, Flag{0, 'N'}}) {
        Fill();
        // Four rows for entry 0 and the three cases. Column 0 holds the load type and column 2 the
        // deflection flag, set for case 3 alone.
        MultiDimArray<short> old(0, 4, 3);
        for (int c = 1; c <= 3; ++c) {
            old.At(c, 0) = Loads().loadCaseInfo.Get(c).loadType;
            old.At(c, 1) = 0;
        }
        old.At(3, 2) = f.value;
        const std::vector<uint8_t> bytes = oldloads::Record(Loads(), 6009, &old);
        frametest::OwnerDoc other;
        other.sets = std::make_unique<FrameDataSets>(&other);
        other.SetFileVersion(6009);
        InLoadsDataSet& d = *other.sets->GetLoadsDataSet();
        Archive in(bytes, "old.kpf", &other);
        ASSERT_NO_THROW(d.Serialize(in)) << f.value;
        EXPECT_EQ(d.loadCaseInfo.Get(3).loadType, InLoadsDataSet::kLiveLoad);
        EXPECT_EQ(d.loadCaseInfo.Get(3).liveLoadDeflectionCase, f.flag) << f.value;
    }
    struct Type {
        int version;
        short stored, read;
    };
    // 6128 and 6129 stand on either side of the change of numbering: 2110 loses 50 in the first,
    // 2060 stays in the second. Short numbers are brought into the 2000s (55 to 2055, 4 to 2054),
    // and 2061 reads to 2053.
    const Type types[] = {{6100, 2105, 2055}, {6100, 55, 2055}, {6100, 5, 2053},   {6200, 4, 2054},
                          {6200, 2058, 2058}, {6200, 2061, 2053}, {6128, 2110, 2060}, {6129, 2060, 2060}};
    for (const Type& t : types) {
        Fill();
        Loads().buildingTypeIdx = t.stored;
        const std::vector<uint8_t> bytes = oldloads::Record(Loads(), t.version);
        frametest::OwnerDoc other;
        other.sets = std::make_unique<FrameDataSets>(&other);
        other.SetFileVersion(t.version);
        InLoadsDataSet& d = *other.sets->GetLoadsDataSet();
        Archive in(bytes, "old.kpf", &other);
        d.Serialize(in);
        EXPECT_EQ(d.buildingTypeIdx, t.read) << t.version << " " << t.stored;
    }
}

TEST_F(LoadsRecord, OldCombinationCodesAreRenumbered) {
    Fill();
    InLoadsDataSet& src = Loads();
    // Old codes and, in the same order, what they read to: 17 becomes 50 and 5 becomes 11, while 2
    // stays 2.
    const short old[] = {17, 16, 13, 9, 5, 2};
    const short now[] = {50, 40, 31, 21, 11, 2};
    // Seven rows are the unused row 0 and six combinations. The three tables and the count have to
    // be changed together, and the factor columns must stay at the number of cases plus 3 (here
    // 6), or the reader refuses the record before any code is renumbered.
    src.ultimateComboName.Resize(7);
    src.ultimateComboType.Resize(7);
    src.ultimateComboFactor.Resize(7, src.numOfLoadCases + 3);
    for (int r = 1; r <= 6; ++r) src.ultimateComboType.At(r) = old[r - 1];
    src.combinationCount.At(1) = 6;
    const std::vector<uint8_t> bytes = oldloads::Record(src, 60504000);
    frametest::OwnerDoc other;
    other.sets = std::make_unique<FrameDataSets>(&other);
    other.SetFileVersion(60504000);
    InLoadsDataSet& d = *other.sets->GetLoadsDataSet();
    Archive in(bytes, "old.kpf", &other);
    d.Serialize(in);
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(d.ultimateComboType.Get(r), now[r - 1]) << r;
}

TEST_F(LoadsRecord, ARebuiltCharacteristicTableTakesThePrestressOfAPrestressedFrame) {
    for (char prestressed : {'Y', 'N'}) {
        SCOPED_TRACE(prestressed);
        Fill();
        InLoadsDataSet& src = Loads();
        // Neither 0 nor 1, so a prestress column of 0.85 can only have come from this factor.
        src.servicePrestressFactor = 0.85f;
        const int rows = src.combinationCount.Get(2);
        // Without a row the loop at the end would pass having compared nothing.
        ASSERT_GT(rows, 0);
        const std::vector<uint8_t> bytes = oldloads::Record(src, 60504000);
        frametest::OwnerDoc other;
        other.sets = std::make_unique<FrameDataSets>(&other);
        other.SetFileVersion(60504000);
        // The rebuild goes by the general data set of the document being read into, not by the
        // source frame, so the flag has to be set before the loads are read.
        other.sets->GetGeneralDataSet()->prestressed = prestressed;
        InLoadsDataSet& d = *other.sets->GetLoadsDataSet();
        Archive in(bytes, "old.kpf", &other);
        ASSERT_NO_THROW(d.Serialize(in));
        for (int r = 1; r <= rows; ++r)
            EXPECT_FLOAT_EQ(d.characteristicComboFactor.Get(r, 1), prestressed == 'Y' ? 0.85f : 0.0f) << r;
    }
}

TEST_F(LoadsRecord, DamagedCountsAndExtentsAreRefused) {
    struct Case {
        const char* what;
        std::function<void(InLoadsDataSet&)> damage;
    };
    // Each entry breaks one rule of a filled frame with three cases, whose case tables have four
    // entries. Counts are wrong in both directions, since 4 and 2 cases disagree with the tables
    // alike.
    const Case cases[] = {
        {"more load cases than the tables hold", [](InLoadsDataSet& d) { d.numOfLoadCases = 4; }},
        {"fewer load cases than the tables hold", [](InLoadsDataSet& d) { d.numOfLoadCases = 2; }},
        {"no load case", [](InLoadsDataSet& d) { d.numOfLoadCases = 0; }},
        {"a line load count past its table", [](InLoadsDataSet& d) { d.loadCount.At(2, 1) = 9; }},
        {"a negative point load count", [](InLoadsDataSet& d) { d.loadCount.At(3, 2) = -1; }},
        {"a segment count past its table", [](InLoadsDataSet& d) { d.loadCount.At(2, 9) = 300; }},
        {"a moving load count past its table", [](InLoadsDataSet& d) { d.movingLoadCount.At(3, 1) = 5; }},
        {"a combination count past its rows", [](InLoadsDataSet& d) { d.combinationCount.At(1) = 40; }},
        {"factor columns that are not the cases'",
         [](InLoadsDataSet& d) { d.shortTermComboFactor.Resize(d.shortTermComboFactor.GetExtent(0), 9); }},
        {"load cases stored with two dimensions", [](InLoadsDataSet& d) { d.loadCaseInfo.Create(LoadCaseInfo{}, 4, 2); }},
        {"an extent past 65536", [](InLoadsDataSet& d) { d.spareFactorTable.Create(0.0f, 12, 0, 65537); }},
        {"a diagram point count past its table", [](InLoadsDataSet& d) { d.diagramPointCount.At(2, 0) = 3; }},
        {"count kinds missing", [](InLoadsDataSet& d) { d.loadCount.Resize(4, 8); }},
        {"combination kinds missing", [](InLoadsDataSet& d) { d.combinationCount.Resize(8); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill();
        c.damage(Loads());
        const std::vector<uint8_t> bytes = Store(Loads());
        frametest::OwnerDoc other;
        other.sets = std::make_unique<FrameDataSets>(&other);
        InLoadsDataSet& d = *other.sets->GetLoadsDataSet();
        // Taken before the read. The reader may not leave a half-read record behind, so the bytes
        // stored after the refusal have to equal these.
        const std::vector<uint8_t> before = Store(d);
        Archive in(bytes);
        // Caught by hand, not with EXPECT_THROW, because the cause matters: damage must be
        // reported as badIndex and not, say, as the end of the data.
        try {
            d.Serialize(in);
            ADD_FAILURE() << "read";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause, ArchiveException::badIndex);
        }
        EXPECT_EQ(Store(d), before) << "a refused record changes nothing";
    }
    // An extent of 65536 is accepted.
    Fill();
    // With a middle extent of 0 the table has 12 * 0 * 65536 = 0 elements, so the large extent
    // needs no data. The 65537 above is therefore refused for its size alone.
    Loads().spareFactorTable.Create(0.0f, 12, 0, 65536);
    const std::vector<uint8_t> bytes = Store(Loads());
    frametest::OwnerDoc other;
    other.sets = std::make_unique<FrameDataSets>(&other);
    Archive in(bytes);
    EXPECT_NO_THROW(other.sets->GetLoadsDataSet()->Serialize(in));
    // A record cut short is refused too, and leaves the data set and its
    // load model as they were.
    InLoadsDataSet& read = *other.sets->GetLoadsDataSet();
    const std::vector<uint8_t> whole = Store(read);
    // The address is kept, not the contents: after a failed read the data set must still hold the
    // very same model object.
    const FrameModel* model = read.GetLoadModel();
    // 50 bytes end inside the 112-byte header, half ends further on, and one byte short fails only
    // at the very end, which shows that nothing is taken over before the last field has been read.
    for (size_t cut : {size_t{50}, bytes.size() / 2, bytes.size() - 1}) {
        Archive part(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
        EXPECT_THROW(read.Serialize(part), ArchiveException) << cut;
        EXPECT_EQ(Store(read), whole) << cut;
        EXPECT_EQ(read.GetLoadModel(), model) << cut;
    }
}

TEST_F(LoadsRecord, RecordReadersAndWritersRefuseTheWrongDirection) {
    Archive storing(Archive::store);
    LineLoadRecord r;
    try {
        ReadLoadRecord(storing, r);
        ADD_FAILURE();
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause, ArchiveException::writeOnly);
    }
    // 64 bytes are more than a line load needs, so the refusal comes from the direction and not
    // from a lack of room.
    Archive loading(std::vector<uint8_t>(64, 0));
    try {
        WriteLoadRecord(loading, r);
        ADD_FAILURE();
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause, ArchiveException::readOnly);
    }
    // A version below 6213 reads 24 bytes of a line load, later ones 28.
    for (int version : {6212, 6213}) {
        // ReadLoadRecord takes no version argument; it goes by the one announced here, so this
        // object has to be made before the read and live until after it.
        loadrec::RecordVersion announce(version);
        Archive in(std::vector<uint8_t>(28, 0));
        ReadLoadRecord(in, r);
        // Of the 28 bytes, version 6212 takes 24 and leaves 4, the size of the impact factor that
        // line loads gained in 6213.
        EXPECT_EQ(in.BytesLeft(), version == 6212 ? 4u : 0u);
    }
}
