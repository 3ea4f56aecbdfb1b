// The reinforcement record of the frame file along the user's path: a frame
// with layers of every kind in both strips is saved, opened by a fresh
// document with every member back, and saved again byte for byte; older
// versions are read through their gates; damaged records are refused with
// the document's message and never crash.
#include <algorithm>
#include <cstring>

#include "document/DocStrings.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/input/reinforcement/ReinforcementTestSupport.h"

using framedoctest::ReadBytes;
using reinftest::ReinforcementFrame;

namespace {

// Checks that saving and loading the reinforcement record keeps its bytes and values, and that
// broken input ends in a message. FilledFrame builds a frame with distinct values, ReinfRecord
// serializes its reinforcement alone, and SaveFilled searches the saved file for those bytes to
// learn where the record lies. The damage tests then alter copies of that file at offsets counted
// from the record's start and pass them to Load, which returns "opened" or the message shown.
// Older versions take another path: OldRecord writes the bytes by hand and a data set reads them
// directly, its owner holding the file version.
class ReinforcementFile : public ReinforcementFrame {
protected:
    // A frame with layers of every kind in both strips, each with values
    // of its own in every field.
    CFrameDoc* FilledFrame() {
        CFrameDoc* doc = NewFrame();
        if (!doc) return nullptr;
        InReinfDataSet& r = Reinf(*doc);
        // Rises by 0.5 before each float is stored, so no two float fields in the frame share a
        // value and a swapped pair would show. 48 layers of 27 floats end at 649; halves of this
        // size are exact in a float, so equality tests need no tolerance.
        float v = 1.0f;
        for (int s = 1; s <= 2; ++s)
            for (int k = 0; k < 6; ++k) {
                // Gives neighbouring lists different lengths: kind 0 of strip 1 has 1 layer, kind
                // 5 of strip 2 has 7. A reader that mixed up strip and kind would find wrong
                // counts.
                const int n = k + s;  // 1 to 7 layers
                // Room is made before the count is raised and before a reference to a layer is
                // taken, so that neither refers to a layer the array does not hold.
                r.EnsureLayerCapacity(n);
                r.layerCounts.At(s, k) = static_cast<short>(n);
                for (int i = 1; i <= n; ++i) {
                    ReinfLayer& l = r.Layer(s, k, i);
                    l.kind = k;
                    // Kind 5 gets steel type 3; in the other kinds the type cycles with the layer:
                    // 1, 2, 0, 1 and so on.
                    l.steelType = static_cast<short>(k == 5 ? 3 : i % 3);
                    l.materialIndex = static_cast<uint16_t>(i);
                    l.materialRow = static_cast<short>(i % 2);
                    l.leftRefColumn = 1;
                    l.rightRefColumn = 3;
                    for (float* f : {&l.leftDistance, &l.leftStagger, &l.leftCover, &l.leftDevTension,
                                     &l.leftDevCompression, &l.rightDistance, &l.rightStagger, &l.rightCover,
                                     &l.rightDevTension, &l.rightDevCompression, &l.maxBarValue, &l.minBarValue,
                                     &l.barValue, &l.barSpacing, &l.minSteelPercent, &l.meshWidth, &l.leftEndRatio,
                                     &l.leftStaggerRatio, &l.rightEndRatio, &l.rightStaggerRatio,
                                     &l.leftEffectiveCover, &l.rightEffectiveCover, &l.governingSurfaceLevel,
                                     &l.previousGoverningSurfaceLevel, &l.flangePercent, &l.leftBarLevel,
                                     &l.rightBarLevel})
                        *f = (v += 0.5f);
                    l.maxBarSize = 3;
                    l.minBarSize = 1;
                    l.barSize = 2;
                    l.numberOfBars = static_cast<short>(i + 3);
                    l.meshFullWidth = i % 2 ? 'Y' : 'N';
                    l.minReinfPlacedAt = static_cast<short>(i % 2);
                    l.placementType = static_cast<short>(i % 7);
                    l.coverFace = k == 5 ? 1 : 0;
                    l.prevLeftRefColumn = 0;
                    l.prevRightRefColumn = 2;
                    l.afterPreExisting = k == 2 ? 'Y' : 'N';
                    // Mixes empty and filled texts, so the layer records in the file differ in
                    // length and a reader cannot step over them by a fixed size.
                    l.description = k == 5 ? "Deck sheet" : "";
                }
            }
        for (int i = 0; i < 6; ++i) {
            GeneralReinfRecord& g = r.generalReinf.At(i);
            g.materialIndex = static_cast<short>(i);
            g.steelType = static_cast<short>(i == 1);
            g.materialRow = static_cast<short>(i % 2);
            g.barSize = static_cast<short>(i + 1);
            g.numberOfLegs = static_cast<short>(2 * i);
            g.barValue = 10.0f * i;
        }
        r.arrangementRules.At(0).staggerBars = 'Y';
        r.arrangementRules.At(1).maxBarSpacing = 310.0f;
        r.arrangementRules.At(1).defaultBarValue = 201.0f;
        // The spare members get nonzero values, two of them negative, so that a lost or shifted
        // spare shows after reopening.
        r.spareInt1 = 5;
        r.spareInt2 = -6;
        r.spareInts[3] = 77;
        r.spareShorts[7] = -3;
        // The deck values an opened frame derives again.
        r.RefreshDeckValues();
        r.UpdateAllDeckDepths();
        return doc;
    }
    // Stores the reinforcement alone in a memory archive. SaveFilled uses the result as the byte
    // pattern to search for, and the round trip test compares it before and after reopening.
    static std::vector<uint8_t> ReinfRecord(CFrameDoc& doc) {
        Archive ar(Archive::store, "", &doc);
        Reinf(doc).Serialize(ar);
        return ar.TakeBytes();
    }
    // Opens the bytes as a frame file in a fresh document: "opened" or the
    // message the user sees.
    std::string Load(const std::vector<uint8_t>& bytes) {
        CFrameDoc doc;
        // The data sets and output items have to exist before Serialize fills them, so each load
        // prepares a fresh document in this order.
        doc.EnsureDataSets(false);
        doc.CreateOutputItems();
        // Clears messages of earlier loads; otherwise LastMessage could return the text of a
        // previous case.
        ui.Reset();
        try {
            Archive ar(bytes, folder + "seed.kpf", &doc);
            doc.Serialize(ar);
        } catch (const std::exception& e) {
            // Turns the exception into the user's message as a failed opening does. An exception
            // not derived from std::exception is not caught here and fails the test.
            doc.ReportSaveLoadException(folder + "seed.kpf", &e, false, kStrFailedToOpenDoc);
            return ui.LastMessage();
        }
        return "opened";
    }
    std::string Damaged() const {
        // The file name must be the one Load passes, since callers compare the whole text. Change
        // both together.
        return FillPlaceholders(LoadStr(kStrNotValidFile), {"seed.kpf", "DRUX Frame"});
    }
    // The saved file and where the reinforcement record lies in it.
    struct Saved {
        std::vector<uint8_t> file;
        size_t at = 0, size = 0;
    };
    Saved SaveFilled() {
        Saved saved;
        CFrameDoc* doc = FilledFrame();
        EXPECT_NE(doc, nullptr);
        // A fatal gtest assertion needs a void function, so the failure is recorded with EXPECT
        // and an empty result is returned. Callers stop on a size of 0.
        if (!doc) return saved;
        // Taken while the document is still open, and without changing it before the save, so that
        // the same bytes occur in the file.
        const std::vector<uint8_t> record = ReinfRecord(*doc);
        const std::string path = folder + "filled.kpf";
        EXPECT_TRUE(doc->OnSaveDocument(path));
        Close(doc);
        saved.file = ReadBytes(path);
        auto it = std::search(saved.file.begin(), saved.file.end(), record.begin(), record.end());
        EXPECT_NE(it, saved.file.end());
        saved.at = static_cast<size_t>(it - saved.file.begin());
        saved.size = record.size();
        return saved;
    }
};

// Overwrites four bytes in place and never grows the buffer, so at + 4 must not exceed its size.
// Copying with memcpy allows an offset that is not aligned for an int32_t.
void PutInt32(std::vector<uint8_t>& b, size_t at, int32_t v) { std::memcpy(&b[at], &v, 4); }

// The element records of an older version, as that version wrote them.
void WriteOldLayer(Archive& ar, const ReinfLayer& l, int version) {
    // The order of the fields is the format, as the bytes carry no names. This common part takes
    // 130 bytes: 27 floats less the two bar levels (100), 13 two-byte values (26) and the kind as
    // int32 (4).
    ar << l.steelType << l.leftRefColumn << l.leftDistance << l.leftStagger << l.leftCover << l.leftDevTension
       << l.leftDevCompression << l.rightRefColumn << l.rightDistance << l.rightStagger << l.rightCover
       << l.rightDevTension << l.rightDevCompression << l.maxBarSize << l.minBarSize << l.barSize << l.numberOfBars
       << l.barSpacing << l.minSteelPercent << l.meshFullWidth << l.meshWidth << l.minReinfPlacedAt
       << l.placementType << l.leftEndRatio << l.leftStaggerRatio << l.rightEndRatio << l.rightStaggerRatio
       << l.coverFace << l.leftEffectiveCover << l.rightEffectiveCover << l.governingSurfaceLevel
       << l.previousGoverningSurfaceLevel << l.prevLeftRefColumn << l.prevRightRefColumn << l.barValue
       << l.maxBarValue << l.minBarValue << l.flangePercent << static_cast<int32_t>(l.kind);
    // Each gate names the last version without the field. A layer thus grows from 130 bytes in
    // 6008 to 134 in 6009, 142 from 6210, 144 in 6214, and 144 plus its text from 6215.
    if (version > 6008) ar << l.materialIndex << l.materialRow;
    if (version > 6209) ar << l.leftBarLevel << l.rightBarLevel;
    if (version > 6213) ar << l.afterPreExisting;
    if (version > 6214) ar << l.description;
}

// A whole record of an older version: kinds 0 to kinds - 1, with the given
// layers (strip 1), six general rows and two rules with the flags given as
// 16-bit values up to 6009.
std::vector<uint8_t> OldRecord(int version, int kinds, const std::vector<std::pair<int, ReinfLayer>>& layers,
                               const std::vector<GeneralReinfRecord>& general, int16_t flagA, int16_t flagB) {
    Archive ar(Archive::store, "");
    // Ten int32 and eight int16 spares make the 56 bytes that come before the counts block.
    for (int i = 0; i < 10; ++i) ar << int32_t(0);
    for (int i = 0; i < 8; ++i) ar << int16_t(0);
    // Indexed by the kind of the layers given, which must therefore lie between 0 and 5.
    int per[6] = {};
    for (const auto& [kind, l] : layers) ++per[kind];
    // Layers are numbered from 1 and slot 0 stays unused, hence one more than the longest list.
    // One layer each of kinds 0 and 2 gives 2; no layers at all give 1.
    const int third = 1 + *std::max_element(per, per + 6);
    // An array starts with its rank, its extents and the product of the extents: for five kinds 2,
    // 2, 5, 10. The layers block below then starts 3, 2, 5, 2, 20.
    ar << int32_t(2) << int32_t(2) << int32_t(kinds) << int32_t(2 * kinds);
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < kinds; ++k) ar << int16_t(s == 1 ? per[k] : 0);
    ar << int32_t(3) << int32_t(2) << int32_t(kinds) << int32_t(third) << int32_t(2 * kinds * third);
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < kinds; ++k) {
            int seen = 0;
            for (int i = 0; i < third; ++i) {
                ReinfLayer l;
                // Strip 0 and slot 0 get default layers. They are written all the same, because
                // the header's product counts them.
                if (s == 1 && i >= 1)
                    for (const auto& [kind, layer] : layers)
                        if (kind == k && ++seen == i) {
                            l = layer;
                            break;
                        }
                // Each slot searches from the start of the list again. Without the reset, slot 2
                // would begin with seen at 1 and take the first layer a second time.
                seen = 0;
                WriteOldLayer(ar, l, version);
            }
        }
    // Promises six rows, so general must hold exactly six; otherwise the reader would be out of
    // step from here on.
    ar << int32_t(1) << int32_t(6) << int32_t(6);
    for (const GeneralReinfRecord& g : general) WriteGeneralReinfRecord(ar, g);
    ar << int32_t(1) << int32_t(2) << int32_t(2);
    for (int j = 0; j < 2; ++j) {
        BarArrangementRecord b;
        // Gives the two rules 300 and 301, so the reading test can tell the second from the first.
        b.maxBarSpacing = 300.0f + j;
        ar << b.defaultSteelType << b.defaultBarSize << b.defaultMaxBarSize << b.defaultMinBarSize << b.maxBarSpacing
           << b.minBarSpacing << b.minContinuous << b.minIntoEndSupport << b.minIntoInternalSupport
           << b.defaultMaxBarValue << b.defaultMinBarValue << b.defaultBarValue;
        // The two flags are characters from 6010 on and 16-bit values before. A reader with the
        // wrong gate takes the wrong number of bytes and misreads the rest.
        if (version > 6009)
            ar << 'Y' << 'N';
        else
            ar << flagA << flagB;
    }
    // The empty float block: rank 0 and count 0, with no extents between them.
    ar << int32_t(0) << int32_t(0);
    return ar.TakeBytes();
}

}  // namespace

TEST_F(ReinforcementFile, SavedReinforcementOpensWithEveryMemberAndSavesAgainTheSame) {
    CFrameDoc* doc = FilledFrame();
    ASSERT_NE(doc, nullptr);
    // A copy, because the document it comes from is closed before the comparison.
    const InReinfDataSet before = Reinf(*doc);
    const std::vector<uint8_t> record = ReinfRecord(*doc);
    const std::string first = folder + "reinforcement.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(first));
    Close(doc);

    CFrameDoc* reopened = Open(first);
    ASSERT_NE(reopened, nullptr) << ui.LastMessage();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    const InReinfDataSet& read = Reinf(*reopened);
    ASSERT_EQ(read.layers.GetNumDims(), 3);
    for (int d = 0; d < 3; ++d) EXPECT_EQ(read.layers.GetExtent(d), before.layers.GetExtent(d)) << d;
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(read.layerCounts.Get(s, k), before.layerCounts.Get(s, k)) << s << " " << k;
            // Starts at slot 0, so the unused slots are compared as well.
            for (int i = 0; i < before.layers.GetExtent(2); ++i)
                EXPECT_TRUE(read.layers.Get(s, k, i) == before.layers.Get(s, k, i)) << s << " " << k << " " << i;
        }
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(read.generalReinf.Get(i) == before.generalReinf.Get(i)) << i;
    for (int j = 0; j < 2; ++j) EXPECT_TRUE(read.arrangementRules.Get(j) == before.arrangementRules.Get(j)) << j;
    EXPECT_STREQ(read.Layer(2, 5, 6).description.c_str(), "Deck sheet");
    EXPECT_EQ(read.spareInt1, 5);
    EXPECT_EQ(read.spareInt2, -6);
    EXPECT_EQ(read.spareInts[3], 77);
    EXPECT_EQ(read.spareShorts[7], -3);
    EXPECT_EQ(read.spareFloats.GetNumDims(), 0);
    // Catches any serialized member that the comparisons above do not name.
    EXPECT_EQ(ReinfRecord(*reopened), record);

    const std::string second = folder + "again.kpf";
    ASSERT_TRUE(reopened->OnSaveDocument(second));
    // The save time differs between the two files, so it is taken out before the bytes are
    // compared.
    EXPECT_EQ(WithoutSaveTime(ReadBytes(second)), WithoutSaveTime(ReadBytes(first)));
    Close(reopened);
}

TEST_F(ReinforcementFile, RecordLayoutOfAOneStripFrameWithoutLayers) {
    // The typed null selects the constructor that takes a list, giving a data set that belongs to
    // none.
    InReinfDataSet r(static_cast<CGridDataItemList*>(nullptr));
    Archive ar(Archive::store, "");
    r.Serialize(ar);
    const std::vector<uint8_t> bytes = ar.TakeBytes();
    // 56 spare bytes; counts 2 x 6 int16; layers 2 x 6 x 1 records of 145
    // bytes (144 and an empty text); six 14-byte rows; two 42-byte rules;
    // the empty float block.
    EXPECT_EQ(bytes.size(), 56u + (16 + 24) + (20 + 12 * 145) + (12 + 6 * 14) + (12 + 2 * 42) + 8);
    // Rank, the two extents and their product. The first extent is 2 for a single strip, because
    // strips are numbered from 1 as well.
    int32_t head[4];
    std::memcpy(head, &bytes[56], 16);
    EXPECT_EQ(head[0], 2);
    EXPECT_EQ(head[1], 2);
    EXPECT_EQ(head[2], 6);
    EXPECT_EQ(head[3], 12);
    int32_t tail[2];
    std::memcpy(tail, &bytes[bytes.size() - 8], 8);
    EXPECT_EQ(tail[0], 0);
    EXPECT_EQ(tail[1], 0);
}

TEST_F(ReinforcementFile, OlderVersionsReadThroughTheirGates) {
    ReinfLayer zone;
    zone.kind = 0;
    zone.steelType = 1;
    zone.leftCover = 25.0f;
    zone.materialIndex = 9;  // not in a 6008 file
    ReinfLayer user;
    user.kind = 2;
    user.steelType = 2;
    user.leftBarLevel = 40.0f;
    user.afterPreExisting = 'Y';
    user.description = "kept";
    std::vector<GeneralReinfRecord> general(6);
    // The zone has steel type 1 and the user layer type 2, so in a 6008 file they take their
    // material from these rows, 1 and 2.
    general[1].materialIndex = 1;
    general[1].materialRow = 1;
    general[2].materialRow = 1;
    struct Case {
        int version, kinds;
        int16_t flagA, flagB;
        char infill, stagger;
    };
    // The versions lie on both sides of the gates. The 16-bit flags show that the low byte
    // decides: 0x5959 and 0x0059 both read as 'Y' (0x59), and 0x004E as 'N'. From 6010 on the
    // flags passed here are not written.
    const Case cases[] = {
        {6008, 5, 0x5959, 0x004E, 'Y', 'N'}, {6009, 5, 0x0059, 0x5959, 'Y', 'Y'}, {6010, 5, 0, 0, 'Y', 'N'},
        {6209, 5, 0, 0, 'Y', 'N'},          {6213, 5, 0, 0, 'Y', 'N'},          {6214, 5, 0, 0, 'Y', 'N'},
        {6215, 5, 0, 0, 'Y', 'N'},          {6216, 6, 0, 0, 'Y', 'N'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        frametest::OwnerDoc owner;
        FrameDataSets& sets = owner.Make();
        // Set before reading, since the gates depend on the owner's file version.
        owner.SetFileVersion(c.version);
        InReinfDataSet& r = *sets.GetReinfDataSet();
        const std::vector<uint8_t> bytes = OldRecord(c.version, c.kinds, {{0, zone}, {2, user}}, general, c.flagA, c.flagB);
        Archive in(bytes, "", &owner);
        r.Serialize(in);
        // Proves that the gates took exactly the bytes written; a field skipped by mistake would
        // leave some over.
        EXPECT_TRUE(in.AtEnd());
        // Files with five kinds must still give arrays of six, with kind 5 empty, or later access
        // to that kind would fall outside them.
        EXPECT_EQ(r.layerCounts.GetExtent(1), 6);
        EXPECT_EQ(r.layers.GetExtent(1), 6);
        EXPECT_EQ(r.GetLayerCount(1, 5), 0);
        EXPECT_EQ(r.GetLayerCount(1, 0), 1);
        EXPECT_FLOAT_EQ(r.Layer(1, 0, 1).leftCover, 25.0f);
        const ReinfLayer& z = r.Layer(1, 0, 1);
        const ReinfLayer& u = r.Layer(1, 2, 1);
        if (c.version <= 6008) {
            // From the general row of the steel type; a user layer gets the
            // combined index of its type.
            EXPECT_EQ(z.materialIndex, 1);
            EXPECT_EQ(z.materialRow, 1);
            short expected = 0;
            r.MakeMaterialIndex(&expected, 2, 1);
            EXPECT_EQ(u.materialIndex, static_cast<uint16_t>(expected));
            EXPECT_EQ(u.materialRow, 1);
        } else {
            EXPECT_EQ(z.materialIndex, 9);
        }
        // Fields the version did not store keep their defaults: level 0, 'N' and an empty text.
        EXPECT_FLOAT_EQ(u.leftBarLevel, c.version > 6209 ? 40.0f : 0.0f);
        EXPECT_EQ(u.afterPreExisting, c.version > 6213 ? 'Y' : 'N');
        EXPECT_STREQ(u.description.c_str(), c.version > 6214 ? "kept" : "");
        EXPECT_EQ(r.arrangementRules.Get(0).infillBars, c.infill);
        EXPECT_EQ(r.arrangementRules.Get(0).staggerBars, c.stagger);
        EXPECT_FLOAT_EQ(r.arrangementRules.Get(1).maxBarSpacing, 301.0f);
    }
}

TEST_F(ReinforcementFile, DamagedRecordsAreRefusedWithTheDocumentsMessage) {
    const Saved saved = SaveFilled();
    ASSERT_GT(saved.size, 0u);
    // The untouched file must open, so that the refusals below can be put down to the damage.
    ASSERT_EQ(Load(saved.file), "opened");
    // Offsets inside the record: counts block at 56 (2 x 3 x 6 int16), then
    // the layers block.
    const size_t counts = saved.at + 56;
    // Skips the rank (4), two extents (8), the product (4) and 18 int16 counts (36), which puts
    // the layers block 52 bytes after the counts block.
    const size_t layersAt = counts + 4 + 8 + 4 + 2 * 3 * 6;
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
    };
    // One header value is wrong in each case. The product of the counts block, for example, lies
    // 12 bytes in and is 3 x 6 = 18, so 17 contradicts the extents.
    const Case cases[] = {
        {"layers of rank 2", layersAt, 2},
        {"an extent above 65536", layersAt + 4, 70000},
        {"an extent of -1", layersAt + 4, -1},
        {"a count not the product of the extents", counts + 12, 17},
        {"rank 6", counts, 6},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = saved.file;
        PutInt32(bytes, c.at, c.value);
        EXPECT_EQ(Load(bytes), Damaged()) << c.what;
    }
    // A negative layer count is refused, and so is a count beyond the
    // layers held (the file holds one layer more than the largest count);
    // the largest count the layers hold opens.
    auto withCount = [&](int16_t n) {
        std::vector<uint8_t> bytes = saved.file;
        // Passes the 16-byte header and the six int16 counts of strip 0.
        std::memcpy(&bytes[counts + 16 + 2 * 6], &n, 2);  // strip 1, top zones
        return bytes;
    };
    EXPECT_EQ(Load(withCount(-1)), Damaged());
    EXPECT_EQ(Load(withCount(40)), Damaged());
    EXPECT_EQ(Load(withCount(32767)), Damaged());
    {
        CFrameDoc fresh;
        fresh.EnsureDataSets(false);
        fresh.CreateOutputItems();
        Archive probe(saved.file, folder + "seed.kpf", &fresh);
        ASSERT_NO_THROW(fresh.Serialize(probe));
        const int held = Reinf(fresh).layers.GetExtent(2);
        ASSERT_GE(held, 2);
        // With slot 0 unused, held slots carry at most held - 1 layers; a count equal to held
        // would already point past the end.
        const std::vector<uint8_t> bytes = withCount(static_cast<int16_t>(held - 1));
        // Read here and not through Load, which discards its document, because the count and
        // extent are checked afterwards.
        CFrameDoc reread;
        reread.EnsureDataSets(false);
        reread.CreateOutputItems();
        Archive ar(bytes, folder + "seed.kpf", &reread);
        ASSERT_NO_THROW(reread.Serialize(ar));
        EXPECT_EQ(Reinf(reread).GetLayerCount(1, 0), held - 1);
        EXPECT_EQ(Reinf(reread).layers.GetExtent(2), held);
    }
    // The file cut inside the record.
    const std::vector<uint8_t> cut(saved.file.begin(), saved.file.begin() + saved.at + saved.size / 2);
    EXPECT_EQ(Load(cut), Damaged());
}

TEST_F(ReinforcementFile, EveryCutAndFlipInTheRecordOpensOrIsRefused) {
    const Saved saved = SaveFilled();
    ASSERT_GT(saved.size, 0u);
    const std::string damaged = Damaged();
    std::string newer = LoadStr(kStrNewerVersion);
    // Cuts the text before the version number, which can vary, so known compares the beginning
    // alone.
    newer = FillPlaceholders(newer.substr(0, newer.find("%d")), {"seed.kpf"});
    auto known = [&](const std::string& result) {
        return result == "opened" || result == damaged || result.rfind(newer, 0) == 0;
    };
    // Every cut in the spares and the first blocks, then every 5th to a
    // little past the record; a flip in every 23rd byte.
    int refused = 0;
    // Byte by byte for the first 160 bytes, which cover the spares (56), the counts block (52),
    // the layers header (20) and the start of the first layer. The file size bounds the loop in
    // case little follows the record.
    for (size_t n = saved.at; n < saved.at + saved.size + 16 && n < saved.file.size(); n += n < saved.at + 160 ? 1 : 5) {
        const std::string result = Load(std::vector<uint8_t>(saved.file.begin(), saved.file.begin() + n));
        ASSERT_TRUE(known(result)) << "cut at " << n << ": " << result;
        if (result == damaged) ++refused;
    }
    // Guards against a loop that passes because every shortened file was simply opened.
    EXPECT_GT(refused, 0);
    // A step of 23 is odd, so successive flips fall on different byte positions within two- and
    // four-byte values.
    for (size_t i = saved.at; i < saved.at + saved.size; i += 23) {
        std::vector<uint8_t> flipped = saved.file;
        // Inverts all eight bits, so the byte is certain to change whatever it held.
        flipped[i] ^= 0xFF;
        const std::string result = Load(flipped);
        ASSERT_TRUE(known(result)) << "flip at " << i << ": " << result;
    }
}
