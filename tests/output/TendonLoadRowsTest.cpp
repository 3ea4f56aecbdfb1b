// The tendon actions' load tables hold each row's own records, and write
// the bytes of the full four-dimensional array they stand for: a frame
// file holds the same record as before, and a record written as a full
// array reads back and is written again byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "defaults/DefaultItemFrame.h"
#include "document/DruxRegistry.h"
#include "document/frame/FrameDoc.h"
#include "foundation/MultiDimArray.h"
#include "input/loads/LoadRecords.h"
#include "output/OutPrestact.h"
#include "output/TendonLoadRows.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/support/TestEnvironment.h"

namespace tendon_load_rows_test {

// A record that is not the default, from a number.
PointLoadRecord Point(int n) {
    PointLoadRecord r;
    r.refColumn = static_cast<short>(n % 7 + 1);
    r.distance = 125.0f * static_cast<float>(n);
    r.load = -3.5f * static_cast<float>(n);
    r.spareCode = static_cast<short>(-(n % 7));
    return r;
}

// One write to both tables: a record at [a][b][c][k], or (k < 0) both
// resized to the extents a, b, c and -k.
struct Write {
    int a, b, c, k;
    int n;  // the record's number; 0 the default record; -1 the default with -0 for its load
};

struct Case {
    const char* name;
    int extents[4];
    std::vector<Write> writes;
};

std::vector<uint8_t> Stored(auto& table) {
    Archive out(Archive::store);
    table.Serialize(out);
    return out.TakeBytes();
}

// The case's writes and reshapes made alike in the full array and in the
// rows: record(n) is the record a write of n makes (the default for 0, a
// −0 field for n < 0), put(rows, w, r) writes it in the rows.
template <typename R, typename Rows, typename Make, typename Write>
void WriteAlike(const Case& c, const R& def, MultiDimArray<R>& full, Rows& rows, Make record, Write put) {
    for (const auto& w : c.writes) {
        if (w.k < 0) {
            full.Resize(w.a, w.b, w.c, -w.k);
            rows.Resize(w.a, w.b, w.c, -w.k);
            continue;
        }
        const R r = w.n != 0 ? record(w.n) : def;
        full.At(w.a, w.b, w.c, w.k) = r;
        put(rows, w, r);
    }
}

class TendonLoadRowsBytes : public ::testing::TestWithParam<Case> {};

TEST_P(TendonLoadRowsBytes, AreTheFullArraysBytesAndReadBackAsWritten) {
    const Case& c = GetParam();
    const PointLoadRecord def{};
    MultiDimArray<PointLoadRecord> full(def, c.extents[0], c.extents[1], c.extents[2], c.extents[3]);
    TendonLoadRows<PointLoadRecord> rows(def, c.extents[0], c.extents[1], c.extents[2], c.extents[3]);
    WriteAlike(
        c, def, full, rows,
        [&](int n) {
            PointLoadRecord r = n > 0 ? Point(n) : def;
            if (n < 0) r.load = -0.0f;
            return r;
        },
        [](auto& t, const Write& w, const PointLoadRecord& r) { t.At(w.a, w.b, w.c, w.k) = r; });
    // Every cell reads the same, inside the extents and out.
    for (int a = -1; a <= c.extents[0] + 1; ++a)
        for (int b = -1; b <= full.GetExtent(1); ++b)
            for (int k = -1; k <= full.GetExtent(3); ++k)
                EXPECT_EQ(rows.Get(a, b, 1, k), full.Get(a, b, 1, k)) << a << " " << b << " " << k;
    const std::vector<uint8_t> bytes = Stored(full);
    EXPECT_EQ(Stored(rows), bytes);
    // The full array's record read and written again.
    TendonLoadRows<PointLoadRecord> read(def, 0, 0, 0, 0);
    Archive in(std::vector<uint8_t>(bytes), "rows.bin");
    read.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(Stored(read), bytes);
    for (int k = 0; k < full.GetExtent(3); ++k) EXPECT_EQ(read.Get(1, 1, 1, k), full.Get(1, 1, 1, k)) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Writes, TendonLoadRowsBytes,
    ::testing::Values(Case{"empty", {3, 2, 3, 10}, {}},
                      Case{"noCells", {3, 2, 3, 0}, {}},
                      Case{"oneRowToItsEnd", {3, 2, 3, 10}, {{1, 1, 1, 1, 1}, {1, 1, 1, 9, 2}}},
                      // A record past the count kept from an earlier walk and a
                      // default with a signed zero are written as they are.
                      Case{"staleAndSignedZero", {3, 3, 3, 6}, {{2, 1, 2, 5, 3}, {1, 1, 1, 4, -1}, {2, 2, 1, 0, 4}}},
                      Case{"defaultWrittenLast", {2, 2, 3, 5}, {{1, 1, 1, 1, 5}, {1, 1, 1, 3, 0}}},
                      Case{"grownAndCut", {3, 2, 3, 4},
                           {{1, 1, 2, 3, 6}, {0, 0, 0, 0, 1}, {3, 2, 3, -14}, {1, 1, 2, 12, 7}, {3, 2, 3, -8}}},
                      Case{"reshaped", {3, 2, 3, 4}, {{2, 1, 2, 3, 8}, {1, 1, 1, 1, 9}, {4, 3, 3, -6}, {3, 2, 1, 5, 2}}},
                      Case{"outsideIsLost", {2, 2, 3, 4}, {{2, 1, 1, 1, 3}, {1, 1, 1, 4, 3}, {-1, 0, 0, 0, 1}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A load segment that is not the default, from a number: n above 100 also
// sets a field the compact rows do not hold (a second factor, a load kind,
// a link, a factor of -0), kept whole.
LoadSegmentRecord Segment(int n) {
    LoadSegmentRecord r;
    r.refColumn = static_cast<short>(n % 5 + 1);
    r.startDistance = 40.0f * static_cast<float>(n);
    r.endDistance = r.startDistance + 80.0f;
    r.startLoad = -1.25f * static_cast<float>(n);
    r.endLoad = 0.5f * static_cast<float>(n);
    r.spareValue = 1000.0f + static_cast<float>(n);
    r.spareCode = -6;
    switch (n > 100 ? n % 4 : -1) {
    case 0: r.impactFactor = 1.3f; break;
    case 1: r.loadKind = 4; break;
    case 2: r.spareLink = 17; break;
    case 3: r.liveLoadReduction = -0.0f; break;
    default: break;
    }
    return r;
}

bool SameBits(const LoadSegmentRecord& x, const LoadSegmentRecord& y) {
    bool same = true;
    LoadSegmentRecord a = x, b = y;
    a.Fields([&](auto&... u) {
        b.Fields([&](auto&... v) {
            same = ((std::memcmp(static_cast<const void*>(&u), static_cast<const void*>(&v), sizeof(u)) == 0) && ...);
        });
    });
    return same;
}

class TendonSegmentRowsReads : public ::testing::TestWithParam<Case> {};

// The compact rows of the primary-moment pieces read every cell as the
// full array written alike holds it, bit for bit.
TEST_P(TendonSegmentRowsReads, AsTheFullArrayWrittenAlike) {
    const Case& c = GetParam();
    const LoadSegmentRecord def{};
    MultiDimArray<LoadSegmentRecord> full(def, c.extents[0], c.extents[1], c.extents[2], c.extents[3]);
    TendonSegmentRows<LoadSegmentRecord> rows(def, c.extents[0], c.extents[1], c.extents[2], c.extents[3]);
    WriteAlike(
        c, def, full, rows,
        [&](int n) {
            LoadSegmentRecord r = n > 0 ? Segment(n) : def;
            if (n < 0) r.startLoad = -0.0f;
            return r;
        },
        [](auto& t, const Write& w, const LoadSegmentRecord& r) { t.Put(w.a, w.b, w.c, w.k, r); });
    for (int a = -1; a <= full.GetExtent(0); ++a)
        for (int b = -1; b <= full.GetExtent(1); ++b)
            for (int cc = -1; cc <= full.GetExtent(2); ++cc)
                for (int k = -1; k <= full.GetExtent(3); ++k)
                    EXPECT_TRUE(SameBits(rows.Get(a, b, cc, k), full.Get(a, b, cc, k)))
                        << a << " " << b << " " << cc << " " << k;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(rows.GetExtent(k), full.GetExtent(k)) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Writes, TendonSegmentRowsReads,
    ::testing::Values(Case{"empty", {3, 2, 3, 10}, {}},
                      Case{"oneRowToItsEnd", {3, 2, 3, 10}, {{1, 1, 1, 1, 1}, {1, 1, 1, 9, 2}}},
                      Case{"keptWhole", {3, 2, 3, 6}, {{1, 1, 2, 1, 101}, {1, 1, 2, 2, 102}, {2, 1, 1, 5, 103}, {1, 0, 1, 0, 104}}},
                      // A record kept whole written over by one that is not,
                      // and the other way round.
                      Case{"overwritten", {2, 2, 3, 5}, {{1, 1, 1, 1, 105}, {1, 1, 1, 1, 5}, {1, 1, 1, 2, 6}, {1, 1, 1, 2, 106}, {1, 1, 1, 3, -1}}},
                      Case{"grownAndCut", {3, 2, 3, 4},
                           {{1, 1, 2, 3, 106}, {0, 0, 0, 0, 1}, {3, 2, 3, -14}, {1, 1, 2, 12, 107}, {3, 2, 3, -8}}},
                      Case{"reshaped", {3, 2, 3, 4}, {{2, 1, 2, 3, 108}, {1, 1, 1, 1, 9}, {4, 3, 3, -6}, {3, 2, 1, 5, 102}, {2, 2, 3, -6}}},
                      Case{"outsideIsLost", {2, 2, 3, 4}, {{2, 1, 1, 1, 103}, {1, 1, 1, 4, 3}, {-1, 0, 0, 0, 101}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A row copied onto another of the same strip and kind reads every cell as
// the full array does after the same copy cell by cell, bit for bit: the
// source's records (those kept whole too), none left of the row written
// over; a copy from or to a row outside the extents, or onto itself,
// changes nothing.
TEST(TendonRowsCopy, ARowCopiedReadsAsTheFullArrayCopiedCellByCell) {
    struct Copy {
        const char* what;
        int from, a, b, c;
    };
    const Copy copies[] = {
        {"onto an empty row", 1, 2, 1, 2},
        {"onto a longer row", 1, 2, 1, 1},
        {"an empty row onto a written one", 2, 1, 1, 2},
        {"records kept whole", 2, 0, 0, 1},
        {"onto itself", 1, 1, 1, 2},
        {"from outside", 3, 1, 1, 2},
        {"to outside", 1, 3, 1, 2},
    };
    const Case writes{"copied",
                      {3, 2, 3, 6},
                      {{1, 1, 2, 1, 1}, {1, 1, 2, 4, 102}, {2, 1, 1, 5, 2}, {1, 1, 1, 2, 3}, {2, 0, 1, 1, 101},
                       {2, 0, 1, 3, 4}, {0, 0, 1, 2, 103}}};
    for (const Copy& c : copies) {
        SCOPED_TRACE(c.what);
        const LoadSegmentRecord def{};
        const int* e = writes.extents;
        MultiDimArray<LoadSegmentRecord> full(def, e[0], e[1], e[2], e[3]);
        TendonSegmentRows<LoadSegmentRecord> segments(def, e[0], e[1], e[2], e[3]);
        MultiDimArray<PointLoadRecord> fullPoints(PointLoadRecord{}, e[0], e[1], e[2], e[3]);
        TendonLoadRows<PointLoadRecord> points(PointLoadRecord{}, e[0], e[1], e[2], e[3]);
        WriteAlike(
            writes, def, full, segments, [](int n) { return Segment(n); },
            [](auto& t, const Write& w, const LoadSegmentRecord& r) { t.Put(w.a, w.b, w.c, w.k, r); });
        WriteAlike(
            writes, PointLoadRecord{}, fullPoints, points, [](int n) { return Point(n); },
            [](auto& t, const Write& w, const PointLoadRecord& r) { t.At(w.a, w.b, w.c, w.k) = r; });
        const bool inside = c.from >= 0 && c.from < e[0] && c.a >= 0 && c.a < e[0];
        if (inside)
            for (int k = 0; k < e[3]; ++k) {
                full.At(c.a, c.b, c.c, k) = full.Get(c.from, c.b, c.c, k);
                fullPoints.At(c.a, c.b, c.c, k) = fullPoints.Get(c.from, c.b, c.c, k);
            }
        segments.CopyRow(c.from, c.a, c.b, c.c);
        points.CopyRow(c.from, c.a, c.b, c.c);
        for (int a = 0; a < e[0]; ++a)
            for (int b = 0; b < e[1]; ++b)
                for (int cc = 0; cc < e[2]; ++cc)
                    for (int k = 0; k <= e[3]; ++k) {
                        EXPECT_TRUE(SameBits(segments.Get(a, b, cc, k), full.Get(a, b, cc, k)))
                            << a << " " << b << " " << cc << " " << k;
                        EXPECT_TRUE(points.Get(a, b, cc, k) == fullPoints.Get(a, b, cc, k))
                            << a << " " << b << " " << cc << " " << k;
                    }
        EXPECT_EQ(Stored(points), Stored(fullPoints));
    }
}

// A frame saved by an earlier build with its tendons calculated (the frame
// file fuzz target's seed): its tendon actions' record read and written
// again is the record the file holds, byte for byte.
TEST(TendonLoadRowsFile, AFrameSavedBeforeWritesItsTendonLoadsAsTheFileHoldsThem) {
    const std::string path = testenv::SourceDir() + "/fuzz/seeds/fuzz_frame_file/calculated_tendons.kpf";
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFileBytes(path, bytes)) << path;
    CDruxRegistry::Reset();
    RegisterProgramViews({});
    defitem::InstallItemFactories();
    plat::DefaultHeadlessUi().Reset();
    {
        CFrameDoc doc;
        doc.DeleteContents();
        std::string refused;
        try {
            Archive ar(std::vector<uint8_t>(bytes), "calculated_tendons.kpf", &doc);
            doc.Serialize(ar);
        } catch (const std::exception& e) {
            refused = e.what();
        }
        ASSERT_EQ(refused, "");
        OutPrestact* actions = doc.GetOutPrestact();
        ASSERT_NE(actions, nullptr);
        ASSERT_GT(actions->distributedLoads.HeldRecords(), 0u);
        // The rows hold the records, not the room of the longest row.
        EXPECT_LT(actions->pointLoads.HeldRecords(),
                  static_cast<size_t>(actions->pointLoads.GetExtent(0) * actions->pointLoads.GetExtent(1) *
                                      actions->pointLoads.GetExtent(2) * actions->pointLoads.GetExtent(3)));
        Archive out(Archive::store);
        actions->Serialize(out);
        const std::vector<uint8_t>& record = out.Bytes();
        ASSERT_GT(record.size(), 100u);
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), record.begin(), record.end()), bytes.end())
            << "the record written (" << record.size() << " bytes) is not in the file";
    }
    CDruxRegistry::Reset();
}

}  // namespace tendon_load_rows_test
