// The steps data set: a new frame's empty tables, deleting steps, copies,
// and the steps record with its two older record layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/layers_steps/InStepsDataSet.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "tests/document/FrameTestSupport.h"

using frametest::FrameFixture;
using frametest::OwnerDoc;

namespace {

// Runs the data set through a storing archive and takes the bytes it wrote. The tests feed them to
// a loading archive, or compare two such results to show that two data sets hold the same record.
std::vector<uint8_t> Store(InStepsDataSet& d) {
    Archive ar(Archive::store);
    d.Serialize(ar);
    return ar.TakeBytes();
}

// Gives the data set n steps, step s with reference column s, distance
// 100 s, a description and rows of its own.
void MakeSteps(InStepsDataSet& d, int n, int rows) {
    // Steps are numbered from 1 and entry 0 of each table stays as a spare, so n steps need n + 1
    // entries. Five steps give an extent of 6.
    d.numOfSteps = static_cast<short>(n);
    d.stepRecords.Resize(n + 1);
    d.stepDescription.Resize(n + 1);
    d.lastVerticalRow.Resize(n + 1);
    d.lastHorizontalRow.Resize(n + 1);
    for (auto* t : {&d.horizontalRows, &d.verticalRows}) t->Resize(n + 1, rows);
    for (auto* t : {&d.verticalAttributes, &d.horizontalAttributes}) t->Resize(n + 1, rows);
    for (auto* t : {&d.verticalTitles, &d.horizontalTitles}) t->Resize(n + 1, rows);
    for (int s = 1; s <= n; ++s) {
        // The type alternates with the step number: steps 1 and 3 get 1, step 2 gets 0. The round
        // trip test relies on this when it expects step 3 to read as {3, 300, 1}.
        d.stepRecords.At(s) = StepRecord{static_cast<short>(s), 100.0f * s, static_cast<short>(s % 2)};
        d.stepDescription.At(s) = CStr(("step " + std::to_string(s)).c_str());
        // This is the index of the last row in use, not a row count, so three rows give 2.
        d.lastVerticalRow.At(s) = static_cast<short>(rows - 1);
        d.lastHorizontalRow.At(s) = static_cast<short>(rows - 1);
        for (int r = 0; r < rows; ++r) {
            // The offset of a vertical row and the fall size of a horizontal row carry the step
            // number (step 4 has 40 and 4). After steps are deleted, a row can still be traced to
            // the step it came from.
            d.verticalRows.At(s, r) = StepAttributeRecord{0, static_cast<short>(r), 'Y', 10.0f * s, -5, 20, 3};
            d.horizontalRows.At(s, r) = StepAttributeRecord{3, 1, 'N', 1, 2, 3, float(s)};
            d.verticalAttributes.At(s, r) = r % 2;
            d.horizontalAttributes.At(s, r) = 4 + r % 4;
            d.verticalTitles.At(s, r) = CStr(("layer " + std::to_string(r)).c_str());
        }
    }
}

// A steps record of an older file: the record layouts of the version.
std::vector<uint8_t> OldRecord(InStepsDataSet& d, int version, int16_t flag) {
    // Nothing in the bytes marks a field, so the order here has to be the order Serialize reads:
    // the count, the reserved values, then the ten tables.
    Archive ar(Archive::store);
    ar << d.numOfSteps;
    for (int32_t v : d.reservedInts) ar << v;
    for (int16_t v : d.reservedShorts) ar << v;
    // Writes a table as its number of dimensions, each extent, the entry count and then the
    // entries in storage order. The four 32-bit header values of a two-dimensional table take 16
    // bytes, the three of a one-dimensional one 12.
    auto table = [&](auto& t, auto put) {
        ar << static_cast<int32_t>(t.GetNumDims());
        for (int k = 0; k < t.GetNumDims(); ++k) ar << static_cast<int32_t>(t.GetExtent(k));
        ar << static_cast<int32_t>(t.count);
        for (int i = 0; i < t.count; ++i) put(t.data[i]);
    };
    auto text = [&](const CStr& s) { ar << std::string(s.c_str()); };
    auto step = [&](const StepRecord& r) {
        ar << r.referenceColumn << r.distance;
        // Step records before 6013 end after the distance, so the type set by MakeSteps is lost in
        // them.
        if (version >= 6013) ar << r.stepType;
    };
    auto row = [&](const StepAttributeRecord& r) {
        ar << r.shapeKind << r.shapeIndex;
        // From 6010 on the row's own character is written and the flag argument is ignored. Before
        // that the 16-bit flag takes its place, which makes each row one byte longer.
        if (version >= 6010)
            ar << r.stepThis;
        else
            ar << flag;
        ar << r.stepOffset << r.stepSize << r.taperLength << r.fallSize;
    };
    auto i16 = [&](short v) { ar << v; };
    auto i32 = [&](int v) { ar << static_cast<int32_t>(v); };
    table(d.stepRecords, step);
    table(d.stepDescription, text);
    table(d.lastVerticalRow, i16);
    table(d.verticalAttributes, i32);
    table(d.verticalTitles, text);
    table(d.verticalRows, row);
    table(d.lastHorizontalRow, i16);
    table(d.horizontalAttributes, i32);
    table(d.horizontalTitles, text);
    table(d.horizontalRows, row);
    return ar.TakeBytes();
}

}  // namespace

namespace steps_data_set_test {

class StepsDataSet : public FrameFixture {
protected:
    // Usable only once SetUp has run doc.Make(), since it dereferences the data set of that
    // document.
    InStepsDataSet& Steps() { return *doc.sets->GetStepsDataSet(); }
    void SetUp() override {
        FrameFixture::SetUp();
        doc.Make();
    }
    OwnerDoc doc;
};

}  // namespace steps_data_set_test

using steps_data_set_test::StepsDataSet;

TEST_F(StepsDataSet, ANewFrameHasNoStepsAndDefaultTables) {
    InStepsDataSet& d = Steps();
    EXPECT_EQ(d.numOfSteps, 0);
    EXPECT_EQ(d.initialised, 1);
    EXPECT_EQ(d.stepRecords.GetExtent(0), 1);
    EXPECT_EQ(d.stepRecords.Get(0), StepRecord{});
    EXPECT_EQ(d.verticalRows.GetExtent(1), 1);
    const StepAttributeRecord none{-1, 0, 'N', 0, 0, 0, 0};
    EXPECT_EQ(d.verticalRows.Get(0, 0), none);
    // The index lies outside the one-row table, and reading it still gives the default row.
    EXPECT_EQ(d.horizontalRows.Get(7, 9), none);
    EXPECT_EQ(d.stepNumbers.GetExtent(0), 0);
    // Grid 94 belongs to grid 8, while grid 8 has no owner and answers -1.
    EXPECT_EQ(d.GetOwnerGridId(94), 8);
    EXPECT_EQ(d.GetOwnerGridId(8), -1);
    EXPECT_EQ(d.GetHeaderRowCount(8), 2);
    EXPECT_EQ(d.GetGridBitmapId(94), 320);
    EXPECT_EQ(d.GetGridCornerTitleId(8), 13975);
    const std::string choices = d.GetChoiceList(8, 2, 4).choices;
    EXPECT_NE(choices.find("Rigid Step"), std::string::npos);
}

TEST_F(StepsDataSet, DeletingStepsMovesTheLaterStepsDown) {
    InStepsDataSet& d = Steps();
    MakeSteps(d, 5, 3);
    // Cleared first, so that the flag found set below can only come from the deletion.
    d.SetGeometryChanged(0);
    // The first argument counts from 0 while steps count from 1: position 1 with a count of 2
    // removes steps 2 and 3. Old steps 4 and 5 become 2 and 3, hence the columns 1, 4, 5.
    EXPECT_EQ(d.DeleteSteps(1, 2), 1);  // steps 2 and 3
    EXPECT_EQ(d.numOfSteps, 3);
    EXPECT_TRUE(d.IsGeometryChanged());
    const short columns[] = {1, 4, 5};
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(d.stepRecords.Get(s).referenceColumn, columns[s - 1]);
        EXPECT_STREQ(d.stepDescription.Get(s).c_str(), ("step " + std::to_string(columns[s - 1])).c_str());
        EXPECT_FLOAT_EQ(d.verticalRows.Get(s, 2).stepOffset, 10.0f * columns[s - 1]);
        EXPECT_FLOAT_EQ(d.horizontalRows.Get(s, 0).fallSize, float(columns[s - 1]));
    }
    // The tables shrink with the steps: three steps and the spare entry 0 make 4.
    EXPECT_EQ(d.stepRecords.GetExtent(0), 4);
    EXPECT_EQ(d.horizontalTitles.GetExtent(0), 4);
    EXPECT_EQ(d.DeleteSteps(0, 3), 1);
    EXPECT_EQ(d.numOfSteps, 0);
    // Nothing to delete: nothing changes.
    EXPECT_EQ(d.DeleteSteps(0, 1), 1);
    EXPECT_EQ(d.numOfSteps, 0);
}

TEST_F(StepsDataSet, ACopyIsIndependent) {
    InStepsDataSet& d = Steps();
    MakeSteps(d, 2, 2);
    d.reservedInts[2] = 9;
    d.reservedShorts[5] = -4;
    std::unique_ptr<CGridDataItem> copy(d.Clone(doc.sets.get()));
    auto& c = dynamic_cast<InStepsDataSet&>(*copy);
    // Only the copy is changed. The original has to keep the -5 that MakeSteps gave it, which it
    // would lose if the two shared a table.
    c.verticalRows.At(1, 1).stepSize = 99.0f;
    EXPECT_FLOAT_EQ(d.verticalRows.Get(1, 1).stepSize, -5.0f);
    EXPECT_EQ(c.reservedInts[2], 9);
    EXPECT_EQ(c.reservedShorts[5], -4);
    EXPECT_EQ(c.GetItemList(), doc.sets.get());
}

TEST_F(StepsDataSet, RecordReadsBackAndKeepsTheReservedValues) {
    InStepsDataSet& d = Steps();
    MakeSteps(d, 3, 4);
    d.reservedInts[0] = 123456;
    d.reservedShorts[7] = 321;
    const std::vector<uint8_t> bytes = Store(d);
    OwnerDoc other;
    other.Make();
    InStepsDataSet& read = *other.sets->GetStepsDataSet();
    Archive in(bytes);
    read.Serialize(in);
    // The reader must use up exactly what the writer produced. Storing the result again and
    // comparing bytes then covers the fields that are not checked one by one.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(Store(read), bytes);
    EXPECT_EQ(read.numOfSteps, 3);
    EXPECT_EQ(read.stepRecords.Get(3), (StepRecord{3, 300.0f, 1}));
    EXPECT_EQ(read.reservedInts[0], 123456);
    // A new frame's block holds every table too: the count and the reserved
    // values (50 bytes), four one-dimensional tables of one entry (step 8,
    // text 1, two counts 2 bytes, each after 12 bytes of header) and six
    // tables of one row (attribute codes 4, titles 1, rows 21 bytes, after
    // 16 bytes of header).
    OwnerDoc fresh;
    fresh.Make();
    const std::vector<uint8_t> empty = Store(*fresh.sets->GetStepsDataSet());
    // The sum is 50 + 61 + 2 * 74 = 259 bytes. A field added to the record or to a row changes it.
    EXPECT_EQ(empty.size(), 50u + (20 + 13 + 14 + 14) + 2 * (20 + 17 + 37));
}

TEST_F(StepsDataSet, OlderRecordLayouts) {
    struct Case {
        int version;
        int16_t flag;  // the 16-bit flag of files before 6010
        short stepType;
        char stepThis;
    };
    // MakeSteps gives step 1 type 1 and 'Y' in its rows. Only 6013 keeps the type; the older
    // versions read 0. In 6009 the flag decides instead of the row: 89 and 22873 (89 * 256 + 89)
    // must give 'Y', 78 and 0 must give 'N'.
    const Case cases[] = {
        {6013, 0, 1, 'Y'},      {6012, 0, 0, 'Y'},     {6010, 0, 0, 'Y'},
        {6009, 89, 0, 'Y'},     {6009, 22873, 0, 'Y'}, {6009, 78, 0, 'N'}, {6009, 0, 0, 'N'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " " + std::to_string(c.flag));
        OwnerDoc source;
        source.Make();
        InStepsDataSet& src = *source.sets->GetStepsDataSet();
        MakeSteps(src, 1, 2);
        const std::vector<uint8_t> bytes = OldRecord(src, c.version, c.flag);
        OwnerDoc other;
        other.Make();
        // The version has to be set before Serialize, because the bytes themselves do not say
        // which layout they have.
        other.SetFileVersion(c.version);
        InStepsDataSet& read = *other.sets->GetStepsDataSet();
        Archive in(bytes, "old.kpf", &other);
        ASSERT_NO_THROW(read.Serialize(in));
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(read.stepRecords.Get(1).stepType, c.stepType);
        EXPECT_FLOAT_EQ(read.stepRecords.Get(1).distance, 100.0f);
        EXPECT_EQ(read.verticalRows.Get(1, 1).stepThis, c.stepThis);
        // The fall size is the last field of a row, so a flag read with the wrong width would
        // shift it.
        EXPECT_FLOAT_EQ(read.verticalRows.Get(1, 1).fallSize, 3.0f);
    }
}

TEST_F(StepsDataSet, DamagedRecordsAreRefused) {
    struct Case {
        const char* what;
        void (*damage)(InStepsDataSet&);
    };
    // With two steps each per-step table has 3 entries. A count of 3 would need 4, and a row table
    // of 2 entries reaches only step 1. The third case keeps the extent of 3 but adds a second
    // dimension.
    const Case cases[] = {
        {"more steps than the tables hold", [](InStepsDataSet& d) { d.numOfSteps = 3; }},
        {"a negative step count", [](InStepsDataSet& d) { d.numOfSteps = -1; }},
        {"a per-step table with two dimensions", [](InStepsDataSet& d) { d.lastVerticalRow.Create(0, 3, 2); }},
        {"a row table too short for the steps", [](InStepsDataSet& d) { d.horizontalRows.Create(StepAttributeRecord{}, 2, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnerDoc source;
        source.Make();
        InStepsDataSet& src = *source.sets->GetStepsDataSet();
        MakeSteps(src, 2, 2);
        // Damage comes after MakeSteps, which would otherwise overwrite it, and before Store, so
        // that the bytes carry it.
        c.damage(src);
        const std::vector<uint8_t> bytes = Store(src);
        OwnerDoc other;
        other.Make();
        InStepsDataSet& read = *other.sets->GetStepsDataSet();
        Archive in(bytes);
        try {
            read.Serialize(in);
            // Reached only if the damaged record was accepted. ADD_FAILURE does not stop the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "read";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause, ArchiveException::badIndex);
        }
        EXPECT_EQ(read.numOfSteps, 0);
    }
    // Fewer steps than the tables hold is what the file holds.
    InStepsDataSet& src = Steps();
    MakeSteps(src, 2, 2);
    // The tables keep their 3 entries while one step needs 2. Tables may be longer than the count
    // requires, but not shorter.
    src.numOfSteps = 1;
    const std::vector<uint8_t> bytes = Store(src);
    OwnerDoc other;
    other.Make();
    Archive in(bytes);
    EXPECT_NO_THROW(other.sets->GetStepsDataSet()->Serialize(in));
    EXPECT_EQ(other.sets->GetStepsDataSet()->numOfSteps, 1);
}

TEST(StepRecords, ReadersAndWritersRefuseTheWrongDirection) {
    struct Case {
        const char* what;
        void (*use)(Archive&);
        Archive::Mode mode;
        int cause;
    };
    // The cause names what the archive is, not what was tried: reading from a storing archive
    // gives writeOnly, writing into a loading one gives readOnly.
    const Case cases[] = {
        {"a step read from a storing archive",
         [](Archive& ar) { StepRecord r; InStepsDataSet::ReadStepRecord(ar, r, -1); }, Archive::store,
         ArchiveException::writeOnly},
        {"a row read from a storing archive",
         [](Archive& ar) { StepAttributeRecord r; InStepsDataSet::ReadStepAttributeRecord(ar, r, 6009); },
         Archive::store, ArchiveException::writeOnly},
        {"a step written into a loading archive",
         [](Archive& ar) { InStepsDataSet::WriteStepRecord(ar, StepRecord{}); }, Archive::load,
         ArchiveException::readOnly},
        {"a row written into a loading archive",
         [](Archive& ar) { InStepsDataSet::WriteStepAttributeRecord(ar, StepAttributeRecord{}); }, Archive::load,
         ArchiveException::readOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both kinds of archive get a path, because the exception is expected to carry the file
        // name of the archive that refused.
        Archive ar = c.mode == Archive::load ? Archive(std::vector<uint8_t>(32, 0), "/tmp/steps.kpf")
                                             : Archive(Archive::store, "/tmp/steps.kpf");
        try {
            c.use(ar);
            ADD_FAILURE() << "no exception";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause, c.cause);
            EXPECT_EQ(e.fileName, ar.GetFilePath());
        }
    }
}
