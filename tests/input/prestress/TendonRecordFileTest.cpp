// The prestress data set in the frame file, along the user's path: a
// prestressed flat slab with cantilevers and two design strips gets two
// tendons, is saved, opened again by a fresh document with every stored
// item back, and saved again identically; older versions read as the
// file gives them; damaged sections are refused with the document's
// message and never crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "app/MainFrame.h"
#include "defaults/DefaultItemFrame.h"
#include "document/DocStrings.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "platform/Archive.h"
#include "foundation/MyUtil.h"
#include "platform/Files.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "tests/app/FileNewFrame.h"
#include "tests/defaults/items/ItemTestSupport.h"
#include "tests/document/FrameDocTestSupport.h"

using framedoctest::NewFrameFixture;
using framedoctest::ReadBytes;

namespace tendon_record_file_test {

// Same extents and elements.
template <class T>
bool Same(const MultiDimArray<T>& a, const MultiDimArray<T>& b) {
    // The shape is compared before the elements: tables of 2 x 6 and 3 x 4 both hold 12 elements
    // and could match one by one.
    if (a.GetNumDims() != b.GetNumDims()) return false;
    for (int k = 0; k < a.GetNumDims(); ++k)
        if (a.GetExtent(k) != b.GetExtent(k)) return false;
    // An array that is not allocated counts as empty whatever its count says, so its data is not
    // read, and it equals an allocated array without elements.
    const int n = a.allocated ? a.count : 0;
    if (n != (b.allocated ? b.count : 0)) return false;
    for (int i = 0; i < n; ++i)
        if (!(a.data[i] == b.data[i])) return false;
    return true;
}

// Makes the frame the tests share and gives them ways round the file: Section writes one item to
// memory, Records does so for the items of the whole document, and ReadSection reads a prestress
// section back as a file of a chosen version. Most tests can so work on the bytes of one section
// without saving a file.
class TendonRecordFile : public NewFrameFixture {
protected:
    void SetUp() override {
        NewFrameFixture::SetUp();
        NewFrameSettings& s = Settings();
        // Three spans and a cantilever at each end give the span indices 0 to 4, with the
        // cantilevers at 0 and 4.
        s.spanCount = 3;
        s.leftCantilever = 1;
        s.rightCantilever = 1;
        s.prestressed = 1;
        s.structuralSystem = 2;  // flat slab: column and middle strips
        s.spanLength = 8000.0f;
        s.cantileverLength = 1500.0f;
        s.slabDepth = 220.0f;
        s.slabPanelWidth = 7500.0f;
        s.slabDesignWidth = 7500.0f;
        s.heightAbove = 3200.0f;
        s.heightBelow = 3400.0f;
        s.internalColumnWidth = 450.0f;
        s.internalColumnLength = 500.0f;
        s.edgeColumnWidth = 400.0f;
        s.edgeColumnLength = 400.0f;
        s.dropPanelDepth = 350.0f;
        s.dropPanelWidth = 2500.0f;
        s.dropPanelLength = 2400.0f;
        s.loadingType = 3;
    }

    static InPrestressDataSet& Prestress(CFrameDoc& doc) { return *doc.GetDataSets()->GetPrestressDataSet(); }
    static int Strips(CFrameDoc& doc) {
        // The stored number can be negative; its size is the count of strips.
        return std::abs(static_cast<int>(doc.GetDataSets()->GetGeneralDataSet()->numOfStrips));
    }

    // Appends a tendon over spans first..last of every strip with values
    // that differ per tendon, strip and span in every stored member.
    static void AddTendon(CFrameDoc& doc, short first, short last, float seed) {
        InPrestressDataSet& p = Prestress(doc);
        InSpansDataSet& spans = *doc.GetDataSets()->GetSpansDataSet();
        // The count is raised before the resize, which makes the slot that the lines below fill.
        // Tendons already there stay, so calls build up a frame tendon by tendon.
        p.tendonCount = static_cast<short>(p.tendonCount + 1);
        p.ResizeForTendons();
        const short t = p.tendonCount;
        p.profileOrientation.At(t) = static_cast<short>(t % 2);
        p.steelType.At(t) = 0;
        p.steelDiameter.At(t) = 1;
        p.prestressType.At(t) = static_cast<short>(t == 1 ? 1 : 0);
        p.spareTendonValue.At(t) = seed;
        p.includeSecondaryEffects.At(t) = 'Y';
        p.externalTendon.At(t) = t == 2 ? 'Y' : 'N';
        p.groutedAtTransfer.At(t) = 'N';
        // Sets entries 4 to 15 of the tendon; the entries below 4 stay as the resize left them.
        for (int i = 4; i < 16; ++i) p.jackingSequence.At(t, i) = seed + static_cast<float>(i);
        for (short s = 1; s <= Strips(doc); ++s) {
            // Gives each tendon and strip a value of its own: 11 and 21 for the first tendon, 12
            // and 22 for the second. A reader that swapped the two indices would therefore show
            // up.
            const float v = seed + 10.0f * s;
            p.anchorageSize.At(t, s) = s;
            p.strandCount.At(t, s) = static_cast<short>(4 + s);
            p.tendonNumber.At(t, s) = 3.0f + s;
            p.tendonSpacing.At(t, s) = 900.0f + v;
            p.topCover.At(t, s) = 25.0f + s;
            p.bottomCover.At(t, s) = 30.0f + s;
            p.endSpanBottomCover.At(t, s) = 35.0f + s;
            p.leftAnchorageColumn.At(t, s) = first;
            p.leftAnchorageDistance.At(t, s) = 100.0f;
            p.leftAnchorageType.At(t, s) = 0;
            // Span k lies between columns k and k + 1, so the right anchorage of a tendon ending
            // in span 2 is at column 3.
            p.rightAnchorageColumn.At(t, s) = static_cast<short>(last + 1);
            p.rightAnchorageDistance.At(t, s) = 100.0f;
            p.rightAnchorageType.At(t, s) = 3;
            p.stackedTendons.At(t, s) = 1;
            p.leftAnchorageOffset.At(t, s) = v;
            p.rightAnchorageOffset.At(t, s) = v + 1.0f;
            // Positions along the frame, 50 mm inside the tendon's end spans. They match the
            // in-span locations set below: 50 in the first span and the length less 50 in the
            // last.
            p.leftAnchoragePosition.At(t, s) = spans.GetRowStart(first) + 50.0f;
            p.rightAnchoragePosition.At(t, s) = spans.GetRowStart(last) + spans.spanLength.Get(last) - 50.0f;
            p.tendonExtent.At(t, s) = 4;
            p.firstSpan.At(t, s) = first;
            p.lastSpan.At(t, s) = last;
            p.spareFlags.At(t, s, 1) = s;
            p.reverseCurve.At(t, s, 1) = 'Y';
            p.reverseCurve.At(t, s, 2) = 'N';
            // The coupler's last index counts from 0, that of the reverse curves from 1. The
            // single 'Y' in strip 2 is what the test of older versions looks for.
            p.coupler.At(t, s, 0) = s == 2 ? 'Y' : 'N';
            p.coupler.At(t, s, 1) = 'N';
            p.jackingForcePercent.At(t, s) = 80.0f;
            p.tendonStatus.At(t, s) = 0;
            for (short k = first; k <= last; ++k) {
                // A copy: the changes take effect when it is stored back at the end of the loop,
                // and members not named here keep their values.
                TendonSpanRecord r = p.spanRecords.Get(t, s, k);
                const float len = spans.spanLength.Get(k);
                for (int i = 0; i < 7; ++i) {
                    r.profileHeight[i] = i == 2 ? 50.0f : 170.0f;
                    r.limitHeight[i] = 40.0f + i;
                    r.allowableCover[i] = 25.0f;
                    r.ductOffset[i] = 10.0f;
                    r.profileCover[i] = 30.0f + i;
                    for (int j = 0; j < 4; ++j) r.concreteLevels[i][j] = v + i + j;
                }
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 4; ++j) r.loadEffect[i][j] = v * (i + 1) + j;
                r.adoptedParabolaDrape = 120.0f;
                r.leftAnchorageInSpan = k == first ? 50.0f : 0.0f;
                // Fractions of the length keep the points in order in a cantilever as well: at
                // 1500 mm they are 150, 750 and 1350, still between anchorages at 50 and 1450.
                r.leftStraightLength = 0.1f * len;
                r.lowPointLocation = 0.5f * len;
                r.drapeEnd = 0.9f * len;
                r.rightAnchorageInSpan = k == last ? len - 50.0f : len;
                r.profileType = 0;
                r.profilePointSpacing = 500.0f;
                r.spareValue126 = v + k;
                r.leftTerminatingStrands = static_cast<short>(k);
                r.endSpanCase = static_cast<short>(k % 3);
                r.drapeTo = 3203;
                p.spanRecords.At(t, s, k) = r;
            }
        }
        // Runs over the extent of the table and not over the tendon's spans, so spans that the
        // tendon does not reach are filled too.
        for (short k = 0; k < p.balanceFractions.GetExtent(1); ++k)
            for (int i = 0; i < 4; ++i) p.balanceFractions.At(t, k, i) = 0.1f * i + k;
        // The profile item keeps tables of its own per tendon and is told of the new one after the
        // data set's tables are filled.
        p.GetTendonProf()->OnTendonAdded(t);
    }

    // A saved frame with two tendons in two strips; its document stays open.
    CFrameDoc* MakeFrame() {
        CFrameDoc* doc = NewFrame();
        if (!doc) return nullptr;
        // A new prestressed frame may bring tendons of its own. They go first, so that the two
        // added below are numbers 1 and 2 and the tests can count on exactly two.
        filenewframe::DeleteTheNewFramesTendons(doc);
        // An EXPECT, because googletest's ASSERT macros return without a value and cannot be used
        // in a function that returns one.
        EXPECT_EQ(Strips(*doc), 2);
        // The first tendon starts in the left cantilever and the second ends in the right one.
        // They overlap in spans 1 and 2, so each leaves some spans unused.
        AddTendon(*doc, 0, 2, 1.0f);
        AddTendon(*doc, 1, 4, 2.0f);
        return doc;
    }

    static std::vector<uint8_t> Section(CFrameDoc& doc, CGridDataItem& item) {
        // A storing archive with no file behind it: Serialize writes into memory, and the document
        // goes along for the items that ask it for their context.
        Archive ar(Archive::store, "", &doc);
        item.Serialize(ar);
        return ar.TakeBytes();
    }
    static std::vector<std::vector<uint8_t>> Records(CFrameDoc& doc) {
        std::vector<std::vector<uint8_t>> records;
        FrameDataSets& sets = *doc.GetDataSets();
        // Goes through the ids in the sets' own order and each id's items in turn, so two lists
        // are equal when the same items stand in the same places with the same bytes.
        for (int id : sets.GetIds())
            for (int i = 0; i < sets.GetItemCount(id); ++i) records.push_back(Section(doc, *sets.GetItemVector(id)->at(i)));
        return records;
    }
    // Reads a prestress section into a copy of the document's data set as a
    // file of the version would; "" when read, else the failure.
    static std::string ReadSection(CFrameDoc& doc, const std::vector<uint8_t>& bytes, int version,
                                   InPrestressDataSet* into) {
        // The version has to stand before Serialize runs, as it decides which layout is expected.
        // Each way out sets it back to -1, so a refused read does not leave an old version in
        // force for the next one.
        doc.SetFileVersion(version);
        try {
            Archive ar(bytes, "", &doc);
            into->Serialize(ar);
        } catch (const ArchiveException& e) {
            doc.SetFileVersion(-1);
            return "cause " + std::to_string(e.cause);
        } catch (const std::exception& e) {
            doc.SetFileVersion(-1);
            return e.what();
        }
        doc.SetFileVersion(-1);
        return "";
    }

};

// Offsets in the section of the newest layout.
constexpr size_t kTendonCountOffset = 2;
// Adds up to 64: the shown cover column and the tendon count at 2 bytes each, three values of 4
// bytes, then eight reserved integers of 4 bytes and eight of 2.
constexpr size_t kFirstBlockOffset = 2 + 2 + 4 + 4 + 4 + 8 * 4 + 8 * 2;

TEST_F(TendonRecordFile, SavedTendonsOpenEqualAndSaveAgainTheSame) {
    CFrameDoc* doc = MakeFrame();
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet& p = Prestress(*doc);
    ASSERT_EQ(p.tendonCount, 2);
    const std::string first = folder + "tendons.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(first));
    const std::vector<std::vector<uint8_t>> before = Records(*doc);
    const std::vector<uint8_t> section = Section(*doc, p);
    // A copy that outlives the document, for the table comparisons after the reopening. The
    // reference p belongs to the document and is not used once that is closed.
    const InPrestressDataSet kept(p);
    Close(doc);

    // A fresh process: program-wide state reset, the file read back.
    GetMainFrame()->SetCurrentDoc(229, nullptr);
    CFrameDoc* reopened = Open(first);
    ASSERT_NE(reopened, nullptr) << ui.LastMessage();
    InPrestressDataSet& q = Prestress(*reopened);
    EXPECT_EQ(q.tendonCount, 2);
    // Equal bytes already cover what the section stores. The table checks below name the member
    // when something differs, and they look at the values in memory.
    EXPECT_EQ(Section(*reopened, q), section);
    EXPECT_EQ(Records(*reopened), before);
    // Stored members, as tables.
    EXPECT_TRUE(Same(q.spanRecords, kept.spanRecords));
    EXPECT_TRUE(Same(q.coupler, kept.coupler));
    EXPECT_TRUE(Same(q.reverseCurve, kept.reverseCurve));
    EXPECT_TRUE(Same(q.jackingSequence, kept.jackingSequence));
    EXPECT_TRUE(Same(q.balanceFractions, kept.balanceFractions));
    EXPECT_EQ(q.externalTendon.Get(2), 'Y');
    EXPECT_EQ(q.rightAnchorageType.Get(1, 2), 3);
    // The tendon-profile item's section came back with it.
    EXPECT_TRUE(Same(q.GetTendonProf()->segments, kept.GetTendonProf()->segments));
    EXPECT_TRUE(Same(q.GetTendonProf()->segmentCounts, kept.GetTendonProf()->segmentCounts));
    // The derived per-tendon tables have their tendon slots again.
    EXPECT_EQ(q.steel.GetExtent(0), 3);
    // 3 is two tendons and the unused slot 0, since tendons count from 1.
    EXPECT_EQ(q.tendonEnds.GetExtent(0), 3);
    EXPECT_EQ(q.endSlopes.GetExtent(0), 3);

    const std::string second = folder + "again.kpf";
    ASSERT_TRUE(reopened->OnSaveDocument(second));
    // The time of saving is taken out of both files first, as it is the one part expected to
    // differ between two saves.
    EXPECT_EQ(WithoutSaveTime(ReadBytes(second)), WithoutSaveTime(ReadBytes(first)));
    Close(reopened);
}

TEST_F(TendonRecordFile, SectionLayoutAndSpanRecordSize) {
    CFrameDoc* doc = MakeFrame();
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet& p = Prestress(*doc);
    // One record: 506 bytes whatever its size in memory.
    {
        Archive ar(Archive::store, "", doc);
        InPrestressDataSet::WriteTendonSpanRecord(ar, p.spanRecords.Get(1, 1, 1));
        const std::vector<uint8_t> bytes = ar.TakeBytes();
        EXPECT_EQ(bytes.size(), 506u);
        Archive in(bytes, "", doc);
        TendonSpanRecord back;
        InPrestressDataSet::ReadTendonSpanRecord(in, back);
        // The shown heights are not among the 506 bytes. They are copied over by hand, or the
        // comparison of the whole records would fail on them.
        back.shownHeight[0] = p.spanRecords.Get(1, 1, 1).shownHeight[0];
        for (int i = 1; i < 7; ++i) back.shownHeight[i] = p.spanRecords.Get(1, 1, 1).shownHeight[i];
        EXPECT_TRUE(back == p.spanRecords.Get(1, 1, 1));
        // The reader must use up exactly what the writer wrote. A byte more or less would shift
        // each record that follows in the block.
        EXPECT_TRUE(in.AtEnd());
    }
    // The span-record block: T x S x K elements of 506 bytes, after the
    // block's 4 + 3 x 4 + 4 bytes of head.
    const std::vector<uint8_t> section = Section(*doc, p);
    int16_t count = 0;
    // Copied out byte by byte, since a pointer into the byte vector is not bound to be aligned for
    // a 16-bit read.
    std::memcpy(&count, section.data() + kTendonCountOffset, 2);
    EXPECT_EQ(count, 2);
    MultiDimArray<TendonSpanRecord> empty;
    const int K = p.spanRecords.GetExtent(2);
    // Spans 0 to 4, cantilevers included. The extents of 3 below are two tendons and two strips,
    // each with the unused slot 0.
    EXPECT_EQ(K, 3 + 2);
    EXPECT_EQ(p.spanRecords.GetExtent(0), 3);
    EXPECT_EQ(p.spanRecords.GetExtent(1), 3);
    Archive blockAr(Archive::store, "", doc);
    // Load works in the direction of its archive: on a storing one it writes the block.
    p.spanRecords.Load(blockAr);
    // 4 for the number of dimensions, 12 for three extents and 4 for the element count, then 3 x 3
    // x 5 = 45 records of 506 bytes: 22790 in all.
    EXPECT_EQ(blockAr.TakeBytes().size(), 4u + 12u + 4u + 3u * 3u * static_cast<size_t>(K) * 506u);
    Close(doc);
}

TEST_F(TendonRecordFile, OlderVersionsReadAsTheirFilesGiveThem) {
    CFrameDoc* doc = MakeFrame();
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet& p = Prestress(*doc);
    p.prestressType.At(1) = 2;  // pre-tensioned
    p.prestressType.At(2) = 0;
    p.leftAnchorageType.At(1, 1) = 3;
    p.leftAnchorageType.At(2, 1) = 3;
    // Taken after the types above are set, because the older layouts are cut from these bytes.
    const std::vector<uint8_t> newest = Section(*doc, p);

    // Build the older layouts from the newest: items 58-61 are the last
    // four blocks (T x S x 2 chars, then three blocks of T chars).
    const size_t couplerBlock = 4 + 12 + 4 + 3 * 3 * 2;
    // A head of 4 + 4 + 4 bytes and three characters, 15 bytes in all. The coupler block has 20
    // bytes of head and 18 characters, 38 in all.
    const size_t flagBlock = 4 + 4 + 4 + 3;
    // The cuts below step back 45 and then 38 bytes from the end; in a shorter section the
    // iterators would run past its start.
    ASSERT_GT(newest.size(), couplerBlock + 3 * flagBlock);
    const std::vector<uint8_t> withCouplers(newest.begin(), newest.end() - static_cast<long>(3 * flagBlock));
    const std::vector<uint8_t> beforeCouplers(withCouplers.begin(), withCouplers.end() - static_cast<long>(couplerBlock));

    struct Case {
        const char* what;
        const std::vector<uint8_t>* bytes;
        int version;
        char coupler12;           // strip 2 left coupler of tendon 1
        char secondary1, grouted1, secondary2, grouted2;
        short leftType1, leftType2;
    };
    // Where the file has no flags, the expected values follow the prestress type: tendon 1 of type
    // 2 reads as 'N' and 'Y', tendon 2 of type 0 as 'Y' and 'N'. The anchorage types stay 3
    // throughout, as these versions all lie above the bound at which they are converted.
    const Case cases[] = {
        {"newest", &newest, 60505000, 'Y', 'Y', 'N', 'Y', 'N', 3, 3},
        {"no details flags", &withCouplers, 60504000, 'Y', 'N', 'Y', 'Y', 'N', 3, 3},
        {"couplers from 6.3.19", &withCouplers, 60319000, 'Y', 'N', 'Y', 'Y', 'N', 3, 3},
        {"no couplers", &beforeCouplers, 60318000, 'N', 'N', 'Y', 'Y', 'N', 3, 3},
    };
    for (const Case& c : cases) {
        // The target starts as a copy of p, in which the coupler is 'Y' and the flags of tendon 1
        // are 'Y' and 'N'. A reader that merely skipped the absent blocks would leave those values
        // and fail the older rows.
        InPrestressDataSet into(p);
        ASSERT_EQ(ReadSection(*doc, *c.bytes, c.version, &into), "") << c.what;
        EXPECT_EQ(into.coupler.Get(1, 2, 0), c.coupler12) << c.what;
        EXPECT_EQ(into.coupler.GetExtent(2), 2) << c.what;
        EXPECT_EQ(into.includeSecondaryEffects.Get(1), c.secondary1) << c.what;
        EXPECT_EQ(into.groutedAtTransfer.Get(1), c.grouted1) << c.what;
        EXPECT_EQ(into.includeSecondaryEffects.Get(2), c.secondary2) << c.what;
        EXPECT_EQ(into.groutedAtTransfer.Get(2), c.grouted2) << c.what;
        EXPECT_EQ(into.externalTendon.Get(2), c.version >= 60505000 ? 'Y' : 'N') << c.what;
        EXPECT_EQ(into.leftAnchorageType.Get(1, 1), c.leftType1) << c.what;
        EXPECT_EQ(into.leftAnchorageType.Get(2, 1), c.leftType2) << c.what;
    }
    Close(doc);
}

TEST_F(TendonRecordFile, ShortReverseCurvesAndOldAnchorageTypes) {
    CFrameDoc* doc = MakeFrame();
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet& p = Prestress(*doc);
    p.prestressType.At(1) = 2;
    p.prestressType.At(2) = 0;
    p.leftAnchorageType.At(1, 1) = 3;
    p.leftAnchorageType.At(2, 1) = 3;
    // Write the section of a 6.0.0.9 file by hand: the reverse curves as a
    // short block, no couplers and no Details flags.
    const std::vector<short> shorts = {22873, 89, 0, 78, 1, 22873};
    Archive ar(Archive::store, "", doc);
    {
        // Items 1-49 as the newest form has them.
        const std::vector<uint8_t> newest = Section(*doc, p);
        Archive probe(Archive::store, "", doc);
        // From here the items are written one at a time in the order of the file. The order is the
        // layout, so moving a line changes the section.
        probe << p.shownCoverColumn << p.tendonCount << p.transferConcreteStrength << p.spacingWidth << p.frameLength;
        for (int i = 0; i < 8; ++i) probe << static_cast<int32_t>(p.reservedInts[i]);
        for (int i = 0; i < 8; ++i) probe << p.reservedShorts[i];
        // The tables go in groups because a braced list in a range-for takes one element type: the
        // short tables here, the float ones in the next loop.
        for (auto* t : {&p.profileOrientation, &p.steelType, &p.steelDiameter, &p.prestressType, &p.anchorageSize,
                        &p.strandCount, &p.tendonStatus})
            t->Load(probe);
        for (auto* t : {&p.tendonNumber, &p.tendonSpacing, &p.topCover, &p.bottomCover, &p.endSpanBottomCover})
            t->Load(probe);
        p.leftAnchorageColumn.Load(probe);
        p.leftAnchorageDistance.Load(probe);
        p.leftAnchorageType.Load(probe);
        p.rightAnchorageColumn.Load(probe);
        p.rightAnchorageDistance.Load(probe);
        p.rightAnchorageType.Load(probe);
        p.stackedTendons.Load(probe);
        p.spareTendonValue.Load(probe);
        for (auto* t : {&p.leftAnchorageOffset, &p.rightAnchorageOffset, &p.leftAnchoragePosition,
                        &p.rightAnchoragePosition})
            t->Load(probe);
        p.tendonExtent.Load(probe);
        p.firstSpan.Load(probe);
        p.lastSpan.Load(probe);
        p.spareFlags.Load(probe);
        const std::vector<uint8_t> head = probe.TakeBytes();
        // The hand-written head must equal the start of the real section. This catches a wrong
        // order here, before the older layout built on it is read.
        ASSERT_EQ(std::vector<uint8_t>(newest.begin(), newest.begin() + static_cast<long>(head.size())), head);
        MultiDimArray<short> curves;
        curves.Create(static_cast<short>('N'), 3, 3, 3);
        int i = 0;
        // Eight cells are filled from six values, so the list starts over at the seventh: tendon
        // 2, strip 2 gets 22873 and 89 again. Slot 0 of each index keeps the 'N' from Create.
        for (int t = 1; t < 3; ++t)
            for (int s = 1; s < 3; ++s)
                for (int e = 1; e < 3; ++e) curves.At(t, s, e) = shorts[static_cast<size_t>(i++ % shorts.size())];
        // The rest of the section follows the curves and ends with the profile item; nothing is
        // written for couplers or flags, which such a file does not have.
        Archive tail(Archive::store, "", doc);
        curves.Load(tail);
        p.jackingForcePercent.Load(tail);
        p.jackingSequence.Load(tail);
        p.spanRecords.Load(tail);
        p.balanceFractions.Load(tail);
        p.spanLength.Load(tail);
        p.spanPosition.Load(tail);
        p.GetTendonProf()->Serialize(tail);
        std::vector<uint8_t> bytes = head;
        const std::vector<uint8_t> rest = tail.TakeBytes();
        bytes.insert(bytes.end(), rest.begin(), rest.end());

        // The two versions lie on either side of 6008, where the conversion of the anchorage type
        // stops; both read the curves as shorts.
        for (const int version : {6007, 6009}) {
            InPrestressDataSet into(p);
            ASSERT_EQ(ReadSection(*doc, bytes, version, &into), "") << version;
            // Starts again with the same loop order as the filling, so that each cell meets the
            // value written to it.
            i = 0;
            for (int t = 1; t < 3; ++t)
                for (int s = 1; s < 3; ++s)
                    for (int e = 1; e < 3; ++e) {
                        const short v = shorts[static_cast<size_t>(i++ % shorts.size())];
                        EXPECT_EQ(into.reverseCurve.Get(t, s, e), (v == 22873 || v == 89) ? 'Y' : 'N')
                            << version << " " << t << s << e;
                    }
            // The pre-tensioned tendon's dead end of type 3 reads as 1 in a
            // file of 6.0.0.7; the bonded post-tensioned one keeps it.
            EXPECT_EQ(into.leftAnchorageType.Get(1, 1), version < 6008 ? 1 : 3) << version;
            EXPECT_EQ(into.leftAnchorageType.Get(2, 1), 3) << version;
            EXPECT_EQ(into.coupler.Get(1, 2, 0), 'N');
            EXPECT_EQ(into.groutedAtTransfer.Get(1), 'Y');
        }
        // The same bytes are no file of 6.0.1.0 (the flags are characters).
        InPrestressDataSet into(p);
        // Read as characters, the 27 elements take 27 of the block's 54 bytes, and the head of the
        // next block is then looked for in the remainder. The test asks for a failure, not for a
        // certain cause.
        EXPECT_NE(ReadSection(*doc, bytes, 6010, &into), "");
    }
    Close(doc);
}

// Damaged sections: each refused with cause 5 (bad index) or the end of
// the file, the data set as it was.
TEST_F(TendonRecordFile, DamagedSectionsAreRefusedAndChangeNothing) {
    CFrameDoc* doc = MakeFrame();
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet& p = Prestress(*doc);
    const std::vector<uint8_t> good = Section(*doc, p);
    // Overwrites bytes in place and leaves the length alone, so each damaged number is the one
    // thing wrong with the section.
    auto put32 = [](std::vector<uint8_t>& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); };
    auto put16 = [](std::vector<uint8_t>& b, size_t at, int16_t v) { std::memcpy(b.data() + at, &v, 2); };
    // The first block (profileOrientation): dims, extent, count, 3 shorts.
    const size_t b = kFirstBlockOffset;
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        std::string expected;
    };
    // The block's number of dimensions is at 64, its extent at 68 and its count at 72. Extent and
    // count must both be 3 for two tendons, so a tendon count of 1 is refused just as 3 is. The
    // last row stops at byte 70, halfway through the extent.
    const std::vector<Case> cases = {
        {"count of three tendons over blocks of two", [&](auto& v) { put16(v, kTendonCountOffset, 3); }, "cause 5"},
        {"count of one tendon over blocks of two", [&](auto& v) { put16(v, kTendonCountOffset, 1); }, "cause 5"},
        {"negative tendon count", [&](auto& v) { put16(v, kTendonCountOffset, -1); }, "cause 5"},
        {"two dimensions for one", [&](auto& v) { put32(v, b, 2); }, "cause 5"},
        {"six dimensions", [&](auto& v) { put32(v, b, 6); }, "cause 5"},
        {"extent -1", [&](auto& v) { put32(v, b + 4, -1); }, "cause 5"},
        {"extent 65537", [&](auto& v) { put32(v, b + 4, 65537); }, "cause 5"},
        {"count one short", [&](auto& v) { put32(v, b + 8, 2); }, "cause 5"},
        {"negative count", [&](auto& v) { put32(v, b + 8, -3); }, "cause 5"},
        {"cut inside the profile item", [&](auto& v) { v.resize(v.size() - 40); }, "cause 3"},
        {"cut in the first block", [&](auto& v) { v.resize(b + 6); }, "cause 3"},
    };
    const std::vector<uint8_t> before = Section(*doc, p);
    // The address is kept, not the contents: a refused read must not even replace the frame model
    // by an equal one.
    const FrameModel* model = p.GetFrameModel();
    ASSERT_NE(model, nullptr);
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so the faults do not add up.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        // Reads into the live data set and not into a copy, because the point is what a refused
        // read leaves behind. That the section is written the same again shows that no table was
        // half taken over.
        EXPECT_EQ(ReadSection(*doc, bytes, CMyUtil::GetProgramVersionNumber(), &p), c.expected) << c.what;
        EXPECT_EQ(Section(*doc, p), before) << c.what;
        EXPECT_EQ(p.tendonCount, 2) << c.what;
        // The data set keeps its own frame model.
        EXPECT_EQ(p.GetFrameModel(), model) << c.what;
    }
    Close(doc);
}

TEST_F(TendonRecordFile, EveryCutAndFlipOfAFrameWithTendonsOpensOrIsRefused) {
    CFrameDoc* made = MakeFrame();
    ASSERT_NE(made, nullptr);
    const std::string seedPath = folder + "made.kpf";
    ASSERT_TRUE(made->OnSaveDocument(seedPath));
    // The sweep is given the bytes of the saved file, so the document that made them is closed
    // first. The seed is the whole frame file, with the prestress section among its neighbours.
    Close(made);
    ExpectEveryCutAndFlipOpensOrIsRefused(ReadBytes(seedPath));
}

}  // namespace tendon_record_file_test
