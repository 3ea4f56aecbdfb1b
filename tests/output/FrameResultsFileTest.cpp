// The frame analysis's results in the frame file: the record forms, the
// parts a file of an older version holds, the records a load refuses, a
// section cut short, and a calculated New Frame beam saved and opened.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/DruxApp.h"
#include "foundation/MyUtil.h"
#include "output/OutFrame.h"
#include "output/OutPrestressForces.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/output/FrameAnalysisFixture.h"
#include "tests/output/OldFrameSection.h"
#include "tests/support/SecondRun.h"

namespace {

using oldframesection::Count;
using oldframesection::SectionOfVersion;
using oldframesection::Walk;

// Stores one record through its own operator<< and returns just the bytes that operator wrote, so
// the size is the record's size in the file. The same bytes also serve as the input of the loading
// archives below.
template <class R>
std::vector<uint8_t> RecordBytes(const R& r) {
    Archive out(Archive::store);
    out << r;
    return out.Bytes();
}

// Serialize both stores and loads, by the direction of the archive, which is why the frame can't
// be const here. The section is written in the program's current form, with the calculated flag as
// its last four bytes.
std::vector<uint8_t> SectionBytes(OutFrame& frame) {
    Archive out(Archive::store);
    frame.Serialize(out);
    return out.Bytes();
}

using PointSet = std::pair<MultiDimArray<PointActions>*, MultiDimArray<SupportActions>*>;

// The stored result sets in file order.
std::vector<PointSet> StoredSets(OutFrame& f) {
    // Each point array is paired with the support array of the same result set. FillResults
    // numbers the records in this order, so moving a pair changes the values the tests store.
    return {{&f.loadCasePointActions, &f.loadCaseSupportActions},
            {&f.unitSpanPointActions, &f.unitSpanSupportActions},
            {&f.alternateSpanPointActions, &f.alternateSpanSupportActions},
            {&f.movingLoadPointEnvelope, &f.movingLoadSupportEnvelope},
            {&f.prestressPointActions, &f.prestressSupportActions},
            {&f.liveCasePointActions, &f.liveCaseSupportActions},
            {&f.patternPointActions, &f.patternSupportActions},
            {&f.ultimatePointEnvelope, &f.ultimateSupportEnvelope},
            {&f.servicePointEnvelope, &f.serviceSupportEnvelope},
            {&f.permanentPointEnvelope, &f.permanentSupportEnvelope},
            {&f.characteristicPointEnvelope, &f.characteristicSupportEnvelope},
            {&f.transferPointEnvelope, &f.transferSupportEnvelope},
            {&f.preExistingPointEnvelope, &f.preExistingSupportEnvelope},
            {&f.constructionPointEnvelope, &f.constructionSupportEnvelope},
            {&f.deflectionPointEnvelope, &f.deflectionSupportEnvelope},
            {&f.twoSlotPointEnvelope, &f.twoSlotSupportEnvelope},
            {&f.livePointEnvelope, &f.liveSupportEnvelope},
            {&f.liveCasePointEnvelope, &f.liveCaseSupportEnvelope},
            {&f.windPointEnvelope, &f.windSupportEnvelope},
            {&f.quakePointEnvelope, &f.quakeSupportEnvelope}};
}

// A small frame's results: two strips, three points, two supports, every
// stored array with values of its own.
void FillResults(OutFrame& f) {
    // One counter runs through all the arrays and goes up by one for each record, so no two point
    // records are alike and a record read into the wrong place shows. The first one is 1, 1.25,
    // 1.5, 1.75; quarters of such small numbers are exact in a float and can be compared with
    // EXPECT_EQ.
    float v = 1.0f;
    for (auto [points, supports] : StoredSets(f)) {
        // The number of dimensions comes from the OutFrame constructor and is kept; only the
        // extents are set here. Four dimensions give 2 * 2 * 2 * 3 = 24 records, three give 2 * 3
        // * 2 = 12.
        if (points->GetNumDims() == 4) points->Resize(2, 2, 2, 3);
        else points->Resize(2, 3, 2);
        Walk(*points, [&v](PointActions& r) {
            r = PointActions{v, v + 0.25f, v + 0.5f, v + 0.75f};
            v += 1.0f;
        });
        if (supports->GetNumDims() == 3) supports->Resize(2, 2, 3);
        else supports->Resize(3, 2);
        Walk(*supports, [&v](SupportActions& r) {
            // The last two fields take eight bytes each in the file. Sevenths and ninths seldom
            // fit a float exactly, so a value that went through a float on the way would come back
            // changed.
            r = SupportActions{v, -v, 2 * v, 3 * v, v / 7.0, v / 9.0};
            v += 1.0f;
        });
    }
    // 2 * 2 * 2 * 2 * 8 = 128 floats, or 512 bytes. The test that patches a dimension count works
    // out its offset from these extents, so the two must change together.
    f.tendonSecondaryActions.Resize(2, 2, 2, 2, 8);
    Walk(f.tendonSecondaryActions, [&v](float& x) { x = v++ * 0.5f; });
    // The last element, (1, 1, 1, 3), is the one the version test looks at. Starting from 1000
    // keeps every position away from the 0 that an array not read gives.
    f.movingLoadLocation.Resize(2, 2, 2, 4);
    Walk(f.movingLoadLocation, [&v](float& x) { x = 1000.0f + v++; });
    f.extremes[0] = 90.0f;
    f.extremes[1] = -80.0f;
    f.extremes[2] = 70.0f;
    f.extremes[3] = -60.0f;
    // Differs from the 0 a new OutFrame has, so a load shows whether the flag was read or left
    // alone.
    f.deflectionPatterns = 1;
}

// Compares the shape only, not the elements. The number of dimensions is settled first, so the
// loop asks neither array for a dimension it lacks.
bool SameExtents(const auto& a, const auto& b) {
    if (a.GetNumDims() != b.GetNumDims()) return false;
    for (int k = 0; k < a.GetNumDims(); ++k)
        if (a.GetExtent(k) != b.GetExtent(k)) return false;
    return true;
}

}  // namespace

// The sizes are the sums of the fields without the padding of the structs in memory. A linear load
// is 4 + 8 + 4 + 8 + 4 = 28 bytes, and the member end results are 3 * 4 + 4 * 8 + 2 * 4 = 52.
// Writing a struct as one block of memory would break these numbers.
TEST(FrameResultsFile, EveryRecordTakesItsBytesAndReadsBackItsFields) {
    const PointActions p{1.5f, -2.5f, 3.5f, 4.5f};
    const SupportActions s{1, 2, 3, 4, 5.25, -6.125};
    const MemberLinearLoad l{7, 0.5, 2.0f, -0.75, 3.0f};
    const MemberPointLoad pl{3, 1.25, -9.0f};
    const MemberPointMoment pm{4, 2.5, 11.0f};
    const MemberEndResults e{1, 2, 3, 4.5, 5.5, 6.5, 7.5, 8, 9};
    EXPECT_EQ(RecordBytes(p).size(), 16u);
    EXPECT_EQ(RecordBytes(s).size(), 32u);
    EXPECT_EQ(RecordBytes(l).size(), 28u);
    EXPECT_EQ(RecordBytes(pl).size(), 16u);
    EXPECT_EQ(RecordBytes(pm).size(), 16u);
    EXPECT_EQ(RecordBytes(e).size(), 52u);

    // Stores a record, loads it into a zeroed one and returns that. No bytes may be left, so the
    // reader takes as many as the writer gave. decay_t strips the const and the reference from the
    // parameter's type to get a record that can be filled.
    auto back = [](const auto& r) {
        std::decay_t<decltype(r)> out{};
        Archive in(RecordBytes(r));
        in >> out;
        EXPECT_EQ(in.BytesLeft(), 0u);
        return out;
    };
    // The last field of a record is the telling one: a field before it that was skipped or read at
    // the wrong width would shift it.
    const PointActions p2 = back(p);
    EXPECT_EQ(p2.moment, 1.5f);
    EXPECT_EQ(p2.value3, 4.5f);
    const SupportActions s2 = back(s);
    EXPECT_EQ(s2.value3, 4.0f);
    EXPECT_EQ(s2.shortening, -6.125);
    const MemberLinearLoad l2 = back(l);
    EXPECT_EQ(l2.member, 7);
    EXPECT_EQ(l2.endPosition, -0.75);
    EXPECT_EQ(l2.endValue, 3.0f);
    EXPECT_EQ(back(pl).force, -9.0f);
    EXPECT_EQ(back(pm).position, 2.5);
    const MemberEndResults e2 = back(e);
    EXPECT_EQ(e2.deflectionEnd, 7.5);
    EXPECT_EQ(e2.shearEnd, 9.0f);

    // A reader on a storing archive, a writer on a loading one.
    Archive storing(Archive::store);
    // ADD_FAILURE is reached only when the operator doesn't throw; the exception must also name
    // the right cause, writeOnly for a read and readOnly for a write.
    PointActions sink;
    try {
        storing >> sink;
        ADD_FAILURE() << "read from a storing archive";
    } catch (const ArchiveException& x) {
        EXPECT_EQ(x.cause, ArchiveException::writeOnly);
    }
    Archive loading(RecordBytes(p));
    try {
        loading << s;
        ADD_FAILURE() << "written into a loading archive";
    } catch (const ArchiveException& x) {
        EXPECT_EQ(x.cause, ArchiveException::readOnly);
    }
}

TEST(FrameResultsFile, APointRecordOfAFileBefore668TakesTwelveBytesAndKeepsValue3) {
    const PointActions p{1.0f, 2.0f, 3.0f, 4.0f};
    struct Case {
        int version;
        size_t bytes;
        float value3;
    };
    // 6.6.7 and 6.6.8 stand on either side of the change. 6205 is a version given as a plain
    // number, and it has to count as older than 6.6.8 too.
    const Case cases[] = {{CMyUtil::MakeVersionNumber(6, 6, 7, 0), 12, 99.0f},
                          {CMyUtil::MakeVersionNumber(6, 6, 8, 0), 16, 4.0f},
                          {6205, 12, 99.0f}};
    for (const Case& c : cases) {
        Archive in(RecordBytes(p));
        // 99 marks the field beforehand: a short record must leave value3 as the caller had it,
        // not set it to zero.
        PointActions r{0, 0, 0, 99.0f};
        ReadPointActions(in, r, c.version);
        // The archive holds a full 16-byte record each time, so a short read leaves 4 bytes and 16
        // - 4 = 12 were taken.
        EXPECT_EQ(16u - in.BytesLeft(), c.bytes) << c.version;
        EXPECT_EQ(r.shear, 2.0f);
        EXPECT_EQ(r.value2, 3.0f);
        EXPECT_EQ(r.value3, c.value3) << c.version;
    }
}

TEST(FrameResultsFile, TheSectionReadsThePartsAFileOfItsVersionHolds) {
    OutFrame source(nullptr);
    FillResults(source);
    struct Case {
        int version;
        bool moving;     // the alternate-span and moving-load sets (above 6203)
        bool positions;  // the moving-load positions (above 6205)
        bool flag;       // the calculated flag (6003 on)
        bool patterns;   // the pattern flag (6.4.0 on)
        bool value3;     // the fourth value of a point record (6.6.8 on)
    };
    // The versions sit in pairs around the limits: 6002 and 6003 for the calculated flag, 6203 and
    // 6205 for the moving-load sets, 6205 and 6206 for the positions. A limit moved by one
    // version, or a comparison that wrongly includes its end, fails one of these rows.
    const Case cases[] = {
        {6002, false, false, false, false, false},
        {6003, false, false, true, false, false},
        {6203, false, false, true, false, false},
        {6205, true, false, true, false, false},
        {6206, true, true, true, false, false},
        {CMyUtil::MakeVersionNumber(6, 4, 0, 0), true, true, true, true, false},
        {CMyUtil::MakeVersionNumber(6, 6, 8, 0), true, true, true, true, true},
        {CMyUtil::GetProgramVersionNumber(), true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const std::vector<uint8_t> bytes = SectionOfVersion(source, c.version);
        OutFrame read(nullptr);
        // Holds the extents the constructor gives, which a member must keep when the file has no
        // part for it.
        const OutFrame fresh(nullptr);
        Archive in(bytes);
        read.SerializeAtVersion(in, c.version);
        // A part read though the file lacks it, or passed over though the file has it, shifts all
        // that follows, so the section must be used up exactly.
        EXPECT_EQ(in.BytesLeft(), 0u);
        EXPECT_EQ(SameExtents(read.alternateSpanPointActions, source.alternateSpanPointActions), c.moving);
        EXPECT_EQ(SameExtents(read.movingLoadSupportEnvelope, source.movingLoadSupportEnvelope), c.moving);
        if (!c.moving) EXPECT_TRUE(SameExtents(read.movingLoadPointEnvelope, fresh.movingLoadPointEnvelope));
        // An array that wasn't read has no element at (1, 1, 1, 3), and Get then gives the
        // default, 0.
        EXPECT_EQ(read.movingLoadLocation.Get(1, 1, 1, 3), c.positions ? source.movingLoadLocation.Get(1, 1, 1, 3) : 0.0f);
        EXPECT_EQ(read.IsCalculated(), true);  // 7, or the constructor's 1
        EXPECT_EQ(read.deflectionPatterns, c.patterns ? 1 : 0);
        const PointActions& q = read.ultimatePointEnvelope.Get(1, 2, 1);
        const PointActions& want = source.ultimatePointEnvelope.Get(1, 2, 1);
        EXPECT_EQ(q.value2, want.value2);
        // Where the file has no fourth value, the element keeps the 0 it was created with.
        EXPECT_EQ(q.value3, c.value3 ? want.value3 : 0.0f);
        // The last set of the list, so a slip in any set before it would show here as well.
        EXPECT_EQ(read.quakeSupportEnvelope.Get(2, 1).shortening, source.quakeSupportEnvelope.Get(2, 1).shortening);
        EXPECT_EQ(read.extremes[3], -60.0f);
    }
    // The flag itself: read from 6003 on, the constructor's below.
    for (int version : {6002, 6003}) {
        // The table above can't tell a flag that was read from one left alone, as both give true.
        // Zeroing the last four bytes of the 6003 section makes the difference visible; the 6002
        // section ends without a flag and must not be patched.
        std::vector<uint8_t> bytes = SectionOfVersion(source, version);
        if (version == 6003) {
            const int32_t zero = 0;
            std::memcpy(bytes.data() + bytes.size() - 4, &zero, 4);
        }
        OutFrame read(nullptr);
        Archive in(bytes);
        read.SerializeAtVersion(in, version);
        EXPECT_EQ(read.IsCalculated(), version == 6002) << version;
    }
}

TEST(FrameResultsFile, TheProgramsSectionReadsBackEveryArrayWithTheFlagLast) {
    OutFrame source(nullptr);
    FillResults(source);
    // An extent of 0 between two others must survive the trip: the block then holds its extents
    // and no elements.
    source.ultimatePointEnvelope.Resize(2, 0, 3);  // no elements
    const std::vector<uint8_t> bytes = SectionBytes(source);
    // The program's own section is the section of its version, with the
    // flag of the item.
    std::vector<uint8_t> own = SectionOfVersion(source, CMyUtil::GetProgramVersionNumber());
    const int32_t one = 1;
    std::memcpy(own.data() + own.size() - 4, &one, 4);
    EXPECT_TRUE(own == bytes);
    int32_t flag;
    std::memcpy(&flag, bytes.data() + bytes.size() - 4, 4);
    EXPECT_EQ(flag, 1);
    // Clears the calculated flag. The comparisons with source at the end of the test come after
    // this call and count on the array elements still being there.
    source.ResetResults();
    const std::vector<uint8_t> reset = SectionBytes(source);
    std::memcpy(&flag, reset.data() + reset.size() - 4, 4);
    EXPECT_EQ(flag, 0);

    OutFrame read(nullptr);
    Archive in(bytes);
    read.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_TRUE(read.IsCalculated());
    EXPECT_EQ(read.ultimatePointEnvelope.GetExtent(0), 2);
    EXPECT_EQ(read.ultimatePointEnvelope.GetExtent(1), 0);
    EXPECT_EQ(read.ultimatePointEnvelope.GetExtent(2), 3);
    EXPECT_EQ(Count(read.ultimatePointEnvelope), 0);
    // Storing what was loaded must give the same bytes again, which covers every stored array at
    // once; the single elements below only make a failure easier to place.
    EXPECT_EQ(SectionBytes(read), bytes);
    EXPECT_EQ(read.tendonSecondaryActions.Get(1, 1, 1, 1, 7), source.tendonSecondaryActions.Get(1, 1, 1, 1, 7));
    EXPECT_EQ(read.loadCasePointActions.Get(1, 1, 1, 2).value3, source.loadCasePointActions.Get(1, 1, 1, 2).value3);
}

TEST(FrameResultsFile, ARecordOfThreeDimensionsForAFourDimensionMemberIsRefused) {
    OutFrame source(nullptr);
    FillResults(source);
    std::vector<uint8_t> bytes = SectionBytes(source);
    // The first point array (the load cases) follows tendonSecondaryActions
    // ([2][2][2][2][8] floats).
    const size_t at = 4 * (1 + 5 + 1) + 4 * 2 * 2 * 2 * 2 * 8;
    int32_t dims;
    std::memcpy(&dims, bytes.data() + at, 4);
    // Guards the offset: if the layout before this block changes, the test stops here and doesn't
    // overwrite some other number.
    ASSERT_EQ(dims, 4);
    dims = 3;
    std::memcpy(bytes.data() + at, &dims, 4);
    OutFrame read(nullptr);
    Archive in(bytes);
    try {
        read.Serialize(in);
        ADD_FAILURE() << "read";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause, ArchiveException::badIndex);
    }
}

TEST(FrameResultsFile, ASectionCutAnywhereEndsInTheArchiveException) {
    OutFrame source(nullptr);
    FillResults(source);
    const std::vector<uint8_t> bytes = SectionBytes(source);
    // Starts at 0, an empty section, and stops one byte short of the whole, so the cuts fall
    // between blocks, inside their headers, inside single numbers and inside the final flag. Only
    // ArchiveException is caught; any other exception fails the test.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        // A new frame for each cut, so nothing from a load that broke off reaches the next one.
        OutFrame read(nullptr);
        Archive in(cut);
        try {
            read.Serialize(in);
            ADD_FAILURE() << "a section cut at " << n << " was read whole";
        } catch (const ArchiveException&) {
        }
    }
}

namespace {

// The tests that need the fixture have a suite name of their own, because GoogleTest doesn't allow
// TEST and TEST_F in one suite.
class FrameResultsFileTest : public frameanalysis::FrameAnalysisTest {};

}  // namespace

// A beam of three 6 m spans made by New Frame with its own load cases and
// combinations, calculated, saved and opened again:
// the analysis and tendon-force sections are read back as written, and a
// second save is the same file but for its save time.
TEST_F(FrameResultsFileTest, ACalculatedFrameSavedAndOpenedHoldsItsResults) {
    CFrameDoc* doc = NewFrameBy([](D& d) {
        d.SelectComboFromWindow(D::kSystem, 3);  // a one-way slab, designed whole
        Type(d, D::kSpans, "3");
        d.OnEditChange(D::kSpans);
        Type(d, D::kSpanLength, "6000");
        Type(d, D::kSlabDepth, "200");
        Type(d, D::kPanelWidth, "1000");
        if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "1000");
        Type(d, D::kHeightAbove, "0");
        Type(d, D::kHeightBelow, "0");
        Type(d, D::kLive, "10");
    });
    ASSERT_NE(doc, nullptr);
    OutFrame* frame = Prepare(doc);
    ASSERT_EQ(frame->Calculate(), 1);
    // Makes sure there is something to compare: without a moment in the span, two empty result
    // sets would pass as equal.
    ASSERT_NE(frame->ultimatePointEnvelope.Get(0, frameanalysis::PointAt(1, 10), 0).moment, 0.0f);
    OutPrestressForces* forces = doc->GetOutPrestressForces();
    ASSERT_NE(forces, nullptr);
    // The tendon forces are sized and marked by hand, so the value 120 has to come back out of the
    // file and a default can't stand in for it.
    forces->pointForces.Resize(2, 2, 4);
    forces->pointForces.At(1, 1, 2).serviceForce = 120.0f;
    // Has to be set before the save, since the opened document is expected to report its results
    // as valid.
    doc->SetResultsValid(true);
    // Both sections are kept as bytes before the run ends. The comparisons after the restart use
    // these copies and not the first document or its objects.
    const std::vector<uint8_t> frameSection = SectionBytes(*frame);
    Archive forcesOut(Archive::store);
    forces->Serialize(forcesOut);

    const std::string path = folder_ + "beam.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    // The frame-file fuzz target's seed "calculated_frame.kpf" is this
    // file, written where DRUX_WRITE_CALCULATED_FRAME_SEED names.
    if (const char* seed = std::getenv("DRUX_WRITE_CALCULATED_FRAME_SEED")) plat::CopyFile(path, seed);

    // The program quits and starts again.
    doc->SetModifiedFlag(false);
    filenewframe::EndRun();
    filenewframe::StartRun(folder_, &window_);
    // The cast gives null both when the open fails and when the document is of another type; the
    // message of the headless interface then goes into the failure text.
    auto* again = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(path));
    ASSERT_NE(again, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_TRUE(again->IsResultsValid());
    OutFrame* read = again->GetOutFrame();
    EXPECT_TRUE(read->IsCalculated());
    EXPECT_EQ(SectionBytes(*read), frameSection);
    // A storing archive again: the loaded forces are written out once more and their bytes
    // compared with those from before the save.
    Archive forcesBack(Archive::store);
    again->GetOutPrestressForces()->Serialize(forcesBack);
    EXPECT_EQ(forcesBack.Bytes(), forcesOut.Bytes());
    EXPECT_EQ(again->GetOutPrestressForces()->pointForces.Get(1, 1, 2).serviceForce, 120.0f);

    const std::string path2 = folder_ + "beam2.kpf";
    ASSERT_TRUE(again->OnSaveDocument(path2));
    EXPECT_TRUE(secondrun::SameButForSaveTime(path, path2));
    again->SetModifiedFlag(false);
}

TEST(FrameResultsFile, ResultArraysRemoveAndAddSlicesAlongOneDimension) {
    // Each cell holds 10 * row + column, so a moment tells where its record came from: 22 was in
    // row 2, column 2. The first constructor argument is the element that Get returns outside the
    // extents.
    auto grid = [] {
        MultiDimArray<PointActions> a{PointActions{}, 3, 4};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) a.At(r, c).moment = 10.0f * r + c;
        return a;
    };
    {
        MultiDimArray<PointActions> a = grid();
        // The arguments are the dimension, the first slice and the number of slices. The return
        // value is 1 when they were removed and 0 when the call was refused.
        EXPECT_EQ(a.RemoveSlices(0, 1, 1), 1);  // row 1 out, row 2 moves to 1
        EXPECT_EQ(a.GetExtent(0), 2);
        EXPECT_EQ(a.GetExtent(1), 4);
        EXPECT_EQ(a.Get(0, 3).moment, 3.0f);
        EXPECT_EQ(a.Get(1, 2).moment, 22.0f);
    }
    {
        MultiDimArray<PointActions> a = grid();
        // Taking out a column shortens every row, yet (2, 2) must still read 22 afterwards.
        EXPECT_EQ(a.RemoveSlices(1, 3, 1), 1);  // the last column
        EXPECT_EQ(a.GetExtent(1), 3);
        EXPECT_EQ(a.Get(2, 2).moment, 22.0f);
        EXPECT_EQ(a.Get(2, 3).moment, 0.0f);  // outside: the default
    }
    {
        MultiDimArray<PointActions> a = grid();
        // 1 + 3 = 4 goes past the extent of 3, so nothing at all is removed; the call isn't cut
        // down to the rows that exist. 1 + 2 = 3 just reaches the end and is allowed.
        EXPECT_EQ(a.RemoveSlices(0, 1, 3), 0);  // one beyond the end: refused
        EXPECT_EQ(a.GetExtent(0), 3);
        EXPECT_EQ(a.Get(2, 1).moment, 21.0f);
        EXPECT_EQ(a.RemoveSlices(0, 1, 2), 1);  // up to the end
        EXPECT_EQ(a.GetExtent(0), 1);
    }
    {
        MultiDimArray<SupportActions> a{SupportActions{}, 2, 3};
        a.At(1, 2).reaction = 5.0f;
        // Growing keeps each element at its old indices and fills the new rows with the default.
        EXPECT_EQ(a.Resize(4, 3), 1);
        EXPECT_EQ(a.Get(1, 2).reaction, 5.0f);
        EXPECT_EQ(a.Get(3, 2).reaction, 0.0f);
        EXPECT_EQ(a.GetExtent(0), 4);
    }
}

// A frame saved while the tendon forces had their first record (one float
// array and the flag) opens with its input and its results not valid.
TEST_F(FrameResultsFileTest, AFrameOfTheFirstTendonForcesRecordOpensWithoutItsResults) {
    CFrameDoc* doc = NewFrameBy([](D& d) {
        d.SelectComboFromWindow(D::kSystem, 3);
        Type(d, D::kSpans, "2");
        d.OnEditChange(D::kSpans);
        Type(d, D::kSpanLength, "7000");
        Type(d, D::kSlabDepth, "200");
        Type(d, D::kPanelWidth, "1000");
        if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "1000");
    });
    ASSERT_NE(doc, nullptr);
    // The file is saved with its results marked valid, so the opened document can report otherwise
    // only because the load turned the old record down.
    doc->SetResultsValid(true);
    const std::string path = folder_ + "first.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFileBytes(path, bytes));
    Archive now(Archive::store, "", doc);
    doc->GetOutPrestressForces()->Serialize(now);
    // The section is found in the file by its content: the forces are stored once more and those
    // bytes are searched for.
    const auto at = std::search(bytes.begin(), bytes.end(), now.Bytes().begin(), now.Bytes().end());
    ASSERT_NE(at, bytes.end());
    Archive first(Archive::store);
    first << int32_t{1} << int32_t{0} << int32_t{0} << int32_t{1};  // results [0], then the flag
    // The position is kept as a number because erase and insert make the iterator invalid. The 16
    // bytes of the old record take the place of the present section, so whatever follows it moves.
    const long from = at - bytes.begin();
    bytes.erase(bytes.begin() + from, bytes.begin() + from + static_cast<long>(now.Bytes().size()));
    bytes.insert(bytes.begin() + from, first.Bytes().begin(), first.Bytes().end());
    // Read while the first document is still there; after EndRun only this copy is used.
    const float spanLength = doc->GetDataSets()->GetSpansDataSet()->spanLength.Get(2);
    doc->SetModifiedFlag(false);
    filenewframe::EndRun();
    // The read-only mark comes off before the changed bytes replace the file, and the run that
    // saved the file has ended by then.
    plat::SetReadOnly(path, false);
    plat::WriteFileAtomic(path, bytes.data(), bytes.size());

    filenewframe::StartRun(folder_, &window_);
    auto* again = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(path));
    ASSERT_NE(again, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_FALSE(again->IsResultsValid());
    // The spans come through unharmed: a refused result section costs the results, not the input.
    EXPECT_EQ(again->GetDataSets()->GetSpansDataSet()->numOfSpans, 2);
    EXPECT_EQ(again->GetDataSets()->GetSpansDataSet()->spanLength.Get(2), spanLength);
    again->SetModifiedFlag(false);
}

// A saved frame whose analysis section holds a 3-dimension block for a
// 4-dimension member opens with its input and its results not valid.
TEST_F(FrameResultsFileTest, AFrameWithABadResultBlockOpensWithoutItsResults) {
    CFrameDoc* doc = NewFrameBy([](D& d) {
        d.SelectComboFromWindow(D::kSystem, 3);
        Type(d, D::kSpans, "2");
        d.OnEditChange(D::kSpans);
        Type(d, D::kSpanLength, "7000");
        Type(d, D::kSlabDepth, "200");
        Type(d, D::kPanelWidth, "1000");
        if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "1000");
    });
    ASSERT_NE(doc, nullptr);
    OutFrame* frame = doc->GetOutFrame();
    // Nothing is calculated here; a small block with one marked element, 2 * 1 * 1 * 3 records, is
    // enough for the load to meet.
    frame->loadCasePointActions.Resize(2, 1, 1, 3);
    frame->loadCasePointActions.At(1, 0, 0, 2).moment = 12.0f;
    doc->SetResultsValid(true);
    const std::string path = folder_ + "bad.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFileBytes(path, bytes));
    const std::vector<uint8_t> section = SectionBytes(*frame);
    const auto at = std::search(bytes.begin(), bytes.end(), section.begin(), section.end());
    ASSERT_NE(at, bytes.end());
    // The load-case block follows tendonSecondaryActions.
    const size_t dims = static_cast<size_t>(at - bytes.begin()) + 4 * (1 + 5 + 1) +
                        4 * static_cast<size_t>(Count(frame->tendonSecondaryActions));
    // This frame's tendon array has whatever extents it was given, so the offset above counts its
    // elements and doesn't use a fixed 512 bytes. Finding a 4 here confirms that it points at the
    // dimension count.
    int32_t four;
    std::memcpy(&four, bytes.data() + dims, 4);
    ASSERT_EQ(four, 4);
    const int32_t three = 3;
    // Only these four bytes change and the file keeps its length, so the wrong dimension count is
    // the one thing the load can object to.
    std::memcpy(bytes.data() + dims, &three, 4);
    const float spanLength = doc->GetDataSets()->GetSpansDataSet()->spanLength.Get(1);
    doc->SetModifiedFlag(false);
    filenewframe::EndRun();
    plat::SetReadOnly(path, false);
    plat::WriteFileAtomic(path, bytes.data(), bytes.size());

    filenewframe::StartRun(folder_, &window_);
    auto* again = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(path));
    ASSERT_NE(again, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    // The document was saved with valid results, so this shows that the refused block cleared that
    // mark while the open itself still succeeded.
    EXPECT_FALSE(again->IsResultsValid());
    EXPECT_EQ(again->GetDataSets()->GetSpansDataSet()->numOfSpans, 2);
    EXPECT_EQ(again->GetDataSets()->GetSpansDataSet()->spanLength.Get(1), spanLength);
    again->SetModifiedFlag(false);
}
