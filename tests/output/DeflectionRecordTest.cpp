// The deflection item's record in the frame file: written and read back
// whole, a record of the item's first form still read, and damaged records
// refused before anything is allocated, leaving the item as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "output/OutDeflect.h"
#include "platform/Archive.h"
#include "tests/document/DocTestSupport.h"

namespace deflection_record_test {

// An item with a value in every stored array: 1 pattern, 2 strips, 13
// slots, 5 points; span results for 3 span rows; a comment; the envelope.
void Fill(OutDeflect& d) {
    d.deflection.Resize(1, 2, OutDeflect::kSlots, 5);
    d.deflection.At(0, 1, 3, 4) = -12.625;
    d.deflection.At(0, 0, 12, 2) = 0.25;
    d.spanResults.Resize(1, 2, 4, 3, 8);
    d.spanResults.At(0, 1, 3, 2, 7) = 312.5;
    d.designComments.Resize(1, 3, 4);
    d.designComments.At(0, 2, 3) = CStr("Total Deflection greater than user defined limit");
    d.deflectionEnvelope.Resize(2, 4, 5, 2);
    d.deflectionEnvelope.At(1, 3, 4, 1) = -12.625;
    d.SetCalculated(true);
}

TEST(DeflectionRecord, SavedAndReadBackTheArraysAndFlagAreEqual) {
    doctest::TestDoc doc;
    doc.SetFileVersion(70000000);
    OutDeflect stored(&doc);
    Fill(stored);
    Archive out(Archive::store, "", &doc);
    stored.Serialize(out);

    OutDeflect read(&doc);
    read.ResetResults();
    Archive in(out.Bytes(), "", &doc);
    read.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_TRUE(read.IsCalculated());
    EXPECT_EQ(read.deflection.GetExtent(2), OutDeflect::kSlots);
    EXPECT_EQ(read.deflection.Get(0, 1, 3, 4), -12.625);
    EXPECT_EQ(read.deflection.Get(0, 0, 12, 2), 0.25);
    EXPECT_EQ(read.spanResults.Get(0, 1, 3, 2, 7), 312.5);
    EXPECT_STREQ(read.designComments.Get(0, 2, 3).c_str(), "Total Deflection greater than user defined limit");
    EXPECT_TRUE(read.HasDesignComments(0));
    EXPECT_EQ(read.deflectionEnvelope.Get(1, 3, 4, 1), -12.625);
    // Written again, the bytes are the same.
    Archive again(Archive::store, "", &doc);
    read.Serialize(again);
    EXPECT_EQ(again.Bytes(), out.Bytes());
}

// The first form: one float array (ndims 1, extent 3, count 3, three
// floats), then the flag; read in that form, the deflections untouched.
TEST(DeflectionRecord, AFirstFormRecordIsReadInItsOwnForm) {
    doctest::TestDoc doc;
    doc.SetFileVersion(70000000);
    Archive out(Archive::store);
    out << int32_t(1) << int32_t(3) << int32_t(3) << 1.5f << 2.5f << 3.5f << int32_t(1);
    OutDeflect read(&doc);
    read.ResetResults();
    Archive in(out.Bytes(), "", &doc);
    read.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(read.results.Get(2), 3.5f);
    EXPECT_TRUE(read.IsCalculated());
    EXPECT_EQ(read.deflection.GetExtent(0), 1);
}

// Damaged records: each is refused with the archive's exception, nothing
// is allocated for it, and the item keeps what it held.
//   - extents 65536^4 for `deflection`: 2^64 elements, far beyond INT_MAX;
//   - an extent of 65537 (above the largest 65536);
//   - a five-dimensional record where `deflection` has four;
//   - a −1 extent;
//   - a good `deflection` but a count that is not the product for
//     `spanResults` (the arrays read before it are not kept either).
TEST(DeflectionRecord, DamagedRecordsAreRefusedAndLeaveTheItemAsItWas) {
    doctest::TestDoc doc;
    doc.SetFileVersion(70000000);
    struct Case {
        const char* what;
        std::function<void(Archive&)> write;
    };
    const Case cases[] = {
        {"65536^4", [](Archive& a) { a << int32_t(4) << int32_t(65536) << int32_t(65536) << int32_t(65536) << int32_t(65536) << int32_t(0); }},
        {"65537", [](Archive& a) { a << int32_t(4) << int32_t(1) << int32_t(1) << int32_t(1) << int32_t(65537) << int32_t(65537); }},
        {"five dims", [](Archive& a) { a << int32_t(5) << int32_t(1) << int32_t(1) << int32_t(1) << int32_t(1) << int32_t(1) << int32_t(1) << 0.0; }},
        {"-1 extent", [](Archive& a) { a << int32_t(4) << int32_t(1) << int32_t(1) << int32_t(1) << int32_t(-1) << int32_t(0); }},
        {"bad count", [](Archive& a) {
             a << int32_t(4) << int32_t(1) << int32_t(1) << int32_t(1) << int32_t(1) << int32_t(1) << 9.0;
             a << int32_t(5) << int32_t(1) << int32_t(1) << int32_t(1) << int32_t(1) << int32_t(2) << int32_t(3) << 0.0 << 0.0;
         }},
    };
    for (const Case& c : cases) {
        OutDeflect item(&doc);
        Fill(item);
        Archive out(Archive::store);
        c.write(out);
        Archive in(out.Bytes(), "", &doc);
        bool refused = false;
        try {
            item.Serialize(in);
        } catch (const ArchiveException& e) {
            refused = e.cause == ArchiveException::badIndex || e.cause == ArchiveException::endOfFile;
        }
        EXPECT_TRUE(refused) << c.what;
        EXPECT_EQ(item.deflection.GetExtent(1), 2) << c.what;
        EXPECT_EQ(item.deflection.Get(0, 1, 3, 4), -12.625) << c.what;
        EXPECT_EQ(item.spanResults.Get(0, 1, 3, 2, 7), 312.5) << c.what;
    }
}

}  // namespace deflection_record_test
