// Tables of records of a fixed layout (the loads records, the tendon loads
// and forces of the results) are read in one pass when every record is
// whole in the bytes left. Such a read must give what reading the records
// one at a time gives: the same refusal (cause and message) at every cut
// and for every damaged count, the same extents and the same records, in
// the layout of every file version.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "defaults/items/TableList.h"
#include "defaults/items/TendonRecords.h"
#include "foundation/MultiDimArray.h"
#include "input/loads/LoadRecords.h"
#include "output/OutPrestact.h"
#include "output/OutPrestressForces.h"
#include "platform/Archive.h"

namespace stored_record_form_test {

// Records compared field by field (padding aside).
bool Same(const TendonPointForce& a, const TendonPointForce& b) {
    return a.height == b.height && a.slope == b.slope && a.transferForce == b.transferForce &&
           a.serviceForce == b.serviceForce && a.reserved5 == b.reserved5 && a.reserved6 == b.reserved6 &&
           a.reserved7 == b.reserved7 && a.secondHeight == b.secondHeight;
}
bool Same(const TendonSpanForce& a, const TendonSpanForce& b) {
    return a.reserved1 == b.reserved1 && a.serviceForce == b.serviceForce && a.transferForce == b.transferForce &&
           a.spanValue1 == b.spanValue1 && a.spanValue2 == b.spanValue2;
}
template <typename R>
bool Same(const R& a, const R& b) {
    return a == b;
}

// Fills every field of a record with bytes that differ from record to
// record (no NaNs: the records are compared by value), through its own
// reader from such bytes.
template <typename R>
R Distinct(int seed) {
    std::vector<uint8_t> bytes(256);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((seed * 37 + i * 11) % 61 + 1);
    Archive ar(bytes);
    R r;
    r.Serialize(ar);
    return r;
}

struct Outcome {
    int cause = 0;
    std::string message;
    std::vector<int> extents;
    template <typename R>
    static Outcome Of(MultiDimArray<R>& a, const std::vector<uint8_t>& bytes, bool oneByOne) {
        Outcome o;
        Archive ar(bytes, "frame.kpf");
        try {
            if (oneByOne)
                a.LoadWith(ar, [](Archive& in, R& v) { v.Serialize(in); });
            else
                a.Load(ar);
        } catch (const ArchiveException& e) {
            o.cause = e.cause;
            o.message = e.what();
        }
        for (int k = 0; k < 5; ++k) o.extents.push_back(a.GetExtent(k));
        return o;
    }
};

template <typename R>
void ExpectOnePassAsOneByOne(const MultiDimArray<R>& source, const MultiDimArray<R>& shape, bool newestLayout) {
    Archive out(Archive::store);
    MultiDimArray<R>(source).Load(out);
    const std::vector<uint8_t> full = out.Bytes();
    // Every cut, and a count one off at the place of the count.
    std::vector<std::vector<uint8_t>> inputs;
    for (size_t cut = 0; cut <= full.size(); ++cut) inputs.emplace_back(full.begin(), full.begin() + cut);
    const size_t countAt = 4 + 4 * static_cast<size_t>(source.ndims);
    for (int32_t delta : {-1, 1}) {
        std::vector<uint8_t> damaged = full;
        int32_t n;
        std::memcpy(&n, damaged.data() + countAt, 4);
        n += delta;
        std::memcpy(damaged.data() + countAt, &n, 4);
        inputs.push_back(damaged);
    }
    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE("input " + std::to_string(i) + " of " + std::to_string(full.size()) + " bytes");
        MultiDimArray<R> onePass(shape), oneByOne(shape);
        const Outcome a = Outcome::Of(onePass, inputs[i], false);
        const Outcome b = Outcome::Of(oneByOne, inputs[i], true);
        EXPECT_EQ(a.cause, b.cause);
        EXPECT_EQ(a.message, b.message);
        EXPECT_EQ(a.extents, b.extents);
        ASSERT_EQ(onePass.allocated ? onePass.count : 0, oneByOne.allocated ? oneByOne.count : 0);
        for (int k = 0; k < (onePass.allocated ? onePass.count : 0); ++k)
            EXPECT_TRUE(Same(onePass.data[k], oneByOne.data[k])) << "element " << k;
        // The records are written in the newest layout: read in it, the
        // whole table gives them back.
        if (i == full.size()) EXPECT_EQ(a.cause, 0);
        if (i == full.size() && newestLayout)
            for (int k = 0; k < source.count; ++k) EXPECT_TRUE(Same(onePass.data[k], source.data[k])) << k;
    }
}

// A 2 x 3 table of distinct records read into a target of the same shape,
// of another shape holding records of its own, and an empty one.
template <typename R>
void ExpectTableReadsAsOneByOne(bool newestLayout) {
    MultiDimArray<R> source(R(), 2, 3);
    for (int i = 0; i < 6; ++i) source.data[i] = Distinct<R>(i);
    MultiDimArray<R> same(R(), 2, 3), other(R(), 3, 1), empty(R(), 0, 0);
    for (int i = 0; i < 3; ++i) other.data[i] = Distinct<R>(10 + i);
    for (const MultiDimArray<R>* shape : {&same, &other, &empty}) ExpectOnePassAsOneByOne(source, *shape, newestLayout);
}

// The versions where the loads records' layouts change, an old one and
// the newest.
class StoredRecordForm : public ::testing::TestWithParam<int> {};

TEST_P(StoredRecordForm, ATableReadInOnePassIsTheTableReadRecordByRecord) {
    const loadrec::RecordVersion announce(GetParam());
    const bool newest = GetParam() < 0 || GetParam() >= 6213;
    ExpectTableReadsAsOneByOne<LoadCaseInfo>(newest);
    ExpectTableReadsAsOneByOne<LineLoadRecord>(newest);
    ExpectTableReadsAsOneByOne<AreaLoadRecord>(newest);
    ExpectTableReadsAsOneByOne<PointLoadRecord>(newest);
    ExpectTableReadsAsOneByOne<LoadSegmentRecord>(newest);
    ExpectTableReadsAsOneByOne<ColumnActionRecord>(newest);
    ExpectTableReadsAsOneByOne<DiagramPointRecord>(newest);
    ExpectTableReadsAsOneByOne<TendonLineLoad>(newest);
    ExpectTableReadsAsOneByOne<TendonPointForce>(newest);
    ExpectTableReadsAsOneByOne<TendonSpanForce>(newest);
    ExpectTableReadsAsOneByOne<TendonDuctRecord>(newest);
    ExpectTableReadsAsOneByOne<PretensionedSizeRecord>(newest);
    ExpectTableReadsAsOneByOne<AnchorageEndRecord>(newest);
    ExpectTableReadsAsOneByOne<DuctRecord>(newest);
}

INSTANTIATE_TEST_SUITE_P(Versions, StoredRecordForm, ::testing::Values(6000, 6205, 6206, 6212, 6213, -1));

// A list of duct tables (one per anchorage) read in one pass per table is
// the list read record by record: the same refusal at every cut, the same
// tables up to it.
TEST(StoredRecordForm, AListOfDuctTablesReadsAsRecordByRecord) {
    defitem::TableList<DuctRecord> list;
    for (int t = 0; t < 3; ++t) {
        auto table = defitem::TableList<DuctRecord>::MakeTable();
        table->Resize(2 + t);
        for (int i = 0; i < table->count; ++i) table->data[i] = Distinct<DuctRecord>(10 * t + i);
        list.Append(std::move(table));
    }
    Archive out(Archive::store);
    list.Serialize(out);
    const std::vector<uint8_t> full = out.Bytes();
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        SCOPED_TRACE("cut " + std::to_string(cut));
        const std::vector<uint8_t> bytes(full.begin(), full.begin() + cut);
        defitem::TableList<DuctRecord> onePass, oneByOne;
        std::string a, b;
        try {
            Archive in(bytes);
            onePass.Serialize(in);
        } catch (const ArchiveException& e) {
            a = e.what();
        }
        try {
            Archive in(bytes);
            oneByOne.Serialize(in, [](Archive& ar, DuctRecord& r) { r.Serialize(ar); });
        } catch (const ArchiveException& e) {
            b = e.what();
        }
        EXPECT_EQ(a, b);
        EXPECT_TRUE(onePass == oneByOne);
        if (cut == full.size()) EXPECT_TRUE(onePass == list);
    }
}

// A tendon load cut short is refused at the end of the file, with the
// fields wholly before the cut read and the rest as they were; the second
// factor is 1 once the fields before it are read.
TEST(StoredRecordForm, ATendonLoadCutShortKeepsTheFieldsBeforeTheCut) {
    const TendonLineLoad stored = Distinct<TendonLineLoad>(3), before = Distinct<TendonLineLoad>(8);
    Archive out(Archive::store);
    TendonLineLoad(stored).Serialize(out);
    const std::vector<uint8_t> full = out.Bytes();
    ASSERT_EQ(full.size(), 40u);
    for (size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE("cut " + std::to_string(cut));
        TendonLineLoad read = before, expected = before;
        size_t end = 0;
        auto field = [&](auto member) {
            end += sizeof(stored.*member);
            if (end <= cut) expected.*member = stored.*member;
        };
        field(&TendonLineLoad::column);
        field(&TendonLineLoad::startLocation);
        field(&TendonLineLoad::startValue);
        field(&TendonLineLoad::endLocation);
        field(&TendonLineLoad::endValue);
        field(&TendonLineLoad::factor1);
        if (end <= cut) expected.factor2 = 1.0f;
        field(&TendonLineLoad::factor2);
        field(&TendonLineLoad::spare1);
        field(&TendonLineLoad::spare2);
        field(&TendonLineLoad::prestressForce);
        field(&TendonLineLoad::typeCode);
        field(&TendonLineLoad::transferFactor);
        int cause = 0;
        try {
            Archive in(std::vector<uint8_t>(full.begin(), full.begin() + static_cast<long>(cut)));
            read.Serialize(in);
        } catch (const ArchiveException& e) {
            cause = e.cause;
        }
        EXPECT_EQ(cause, ArchiveException::endOfFile);
        EXPECT_TRUE(read == expected);
    }
}

// The bytes a record takes in each layout, as its file form gives them.
TEST(StoredRecordBytes, EachLayoutTakesTheBytesOfItsFields) {
    struct Case {
        int version;
        size_t line, area, point, segment, tendonLine;
    };
    for (const Case c : {Case{6205, 24, 28, 28, 36, 36}, Case{6206, 24, 28, 32, 36, 36},
                         Case{6213, 28, 32, 36, 40, 40}, Case{-1, 28, 32, 36, 40, 40}}) {
        SCOPED_TRACE(c.version);
        const loadrec::RecordVersion announce(c.version);
        EXPECT_EQ(LoadCaseInfo::StoredBytes(), 5u);
        EXPECT_EQ(LineLoadRecord::StoredBytes(), c.line);
        EXPECT_EQ(AreaLoadRecord::StoredBytes(), c.area);
        EXPECT_EQ(PointLoadRecord::StoredBytes(), c.point);
        EXPECT_EQ(LoadSegmentRecord::StoredBytes(), c.segment);
        EXPECT_EQ(ColumnActionRecord::StoredBytes(), 24u);
        EXPECT_EQ(DiagramPointRecord::StoredBytes(), 20u);
        EXPECT_EQ(TendonLineLoad::StoredBytes(), c.tendonLine);
        EXPECT_EQ(TendonPointForce::StoredBytes(), 28u);
        EXPECT_EQ(TendonSpanForce::StoredBytes(), 20u);
        EXPECT_EQ(TendonDuctRecord::StoredBytes(), 36u);
        EXPECT_EQ(PretensionedSizeRecord::StoredBytes(), 24u);
        EXPECT_EQ(AnchorageEndRecord::StoredBytes(), 20u);
        EXPECT_EQ(DuctRecord::StoredBytes(), 34u);
    }
}

}  // namespace stored_record_form_test
