#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "output/OutEframe.h"
#include "platform/Archive.h"
#include "tests/document/DocTestSupport.h"

namespace {

std::vector<uint8_t> Stored(OutEframe& item) {
    Archive out(Archive::store);
    item.Serialize(out);
    return out.Bytes();
}

// An item whose eight stored arrays and working arrays all hold values.
void Fill(OutEframe& item) {
    item.columnArea.Resize(4, 3);
    item.columnArea.At(2, 1) = 160000.0f;
    item.columnStiffness.Resize(4, 4);
    item.columnStiffness.At(3, 3) = 9.99e21f;
    item.columnInertia.Resize(4, 3);
    item.columnInertia.At(1, 2) = 2.13e9f;
    item.segmentInertia.Resize(5, 11);
    item.segmentInertia.At(1, 10) = 6.67e8f;
    item.segmentLength.Resize(5, 11);
    item.segmentLength.At(4, 1) = 600.0f;
    item.segmentArea.Resize(5, 11);
    item.segmentArea.At(2, 3) = 2.0e5f;
    item.segmentCount.Resize(5);
    item.segmentCount.At(3) = 10;
    item.columnLength.Resize(4, 3);
    item.columnLength.At(2, 2) = 3000.0f;
    item.torsionalConstant.Resize(4);
    item.torsionalConstant.At(1) = 5.0f;
    item.torsionalStiffness.Resize(4);
    item.torsionalStiffness.At(2) = 9.99e20f;
    item.slabModulus = 30000.0f;
}

}  // namespace

TEST(OutEframe, NewItemIsCalculatedUntilReset) {
    OutEframe item(nullptr);
    EXPECT_TRUE(item.IsCalculated());
    EXPECT_EQ(item.GetCaption(), "Frame Properties");
    EXPECT_EQ(item.segmentCount.GetNumDims(), 1);
    EXPECT_EQ(item.segmentInertia.GetNumDims(), 2);
    EXPECT_EQ(item.columnStiffness.GetExtent(1), 4);
    item.ResetResults();
    EXPECT_FALSE(item.IsCalculated());
}

TEST(OutEframe, SavedAndReadBackHoldsTheEightStoredArraysOnly) {
    doctest::TestDoc doc;
    doc.SetFileVersion(70000000);
    OutEframe stored(&doc);
    Fill(stored);
    const std::vector<uint8_t> bytes = Stored(stored);

    OutEframe read(&doc);
    read.ResetResults();
    Archive in(bytes, "", &doc);
    read.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_TRUE(read.IsCalculated());
    EXPECT_EQ(read.columnArea.Get(2, 1), 160000.0f);
    EXPECT_EQ(read.columnStiffness.Get(3, 3), 9.99e21f);
    EXPECT_EQ(read.columnInertia.Get(1, 2), 2.13e9f);
    EXPECT_EQ(read.segmentInertia.Get(1, 10), 6.67e8f);
    EXPECT_EQ(read.segmentLength.Get(4, 1), 600.0f);
    EXPECT_EQ(read.segmentArea.Get(2, 3), 2.0e5f);
    EXPECT_EQ(read.segmentCount.Get(3), 10);
    EXPECT_EQ(read.columnLength.Get(2, 2), 3000.0f);
    // The working arrays are rebuilt by the next calculation, not stored.
    EXPECT_EQ(read.torsionalConstant.GetExtent(0), 0);
    EXPECT_EQ(read.torsionalStiffness.GetExtent(0), 0);
    EXPECT_EQ(read.slabModulus, 0.0f);
    EXPECT_EQ(Stored(read), bytes);
}

TEST(OutEframe, RecordOrderIsTheStoredOrder) {
    // The first array of the record is columnArea, the last before the flag
    // columnLength: the eight arrays written one after the other.
    OutEframe item(nullptr);
    item.columnArea.Resize(2, 3);
    item.columnArea.At(1, 1) = 1.0f;
    item.columnLength.Resize(2, 3);
    item.columnLength.At(1, 2) = 2.0f;
    const std::vector<uint8_t> bytes = Stored(item);

    Archive expect(Archive::store);
    item.columnArea.Serialize(expect);
    item.columnStiffness.Serialize(expect);
    item.columnInertia.Serialize(expect);
    item.segmentInertia.Serialize(expect);
    item.segmentLength.Serialize(expect);
    item.segmentArea.Serialize(expect);
    item.segmentCount.Serialize(expect);
    item.columnLength.Serialize(expect);
    expect << int32_t(1);
    EXPECT_EQ(bytes, expect.Bytes());
}

TEST(OutEframe, ArrayStoredWithAnotherShapeIsRefused) {
    doctest::TestDoc doc;
    doc.SetFileVersion(70000000);
    OutEframe source(&doc);
    Archive out(Archive::store);
    source.columnArea.Serialize(out);
    source.columnStiffness.Serialize(out);
    source.columnInertia.Serialize(out);
    source.segmentInertia.Serialize(out);
    source.segmentLength.Serialize(out);
    source.segmentArea.Serialize(out);
    MultiDimArray<short> twoDims{0, 3, 2};  // segmentCount with two dimensions
    twoDims.Serialize(out);
    source.columnLength.Serialize(out);
    out << int32_t(1);

    OutEframe read(&doc);
    Archive in(out.Bytes(), "", &doc);
    try {
        read.Serialize(in);
        FAIL() << "accepted";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause, ArchiveException::badIndex);
    }
    EXPECT_EQ(read.segmentCount.GetNumDims(), 1);
}
