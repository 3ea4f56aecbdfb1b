// The tendon forces item's record in the frame file: what a new item
// stores, the file order of a point's record, the members that stay out of
// the file, the records a load refuses, and a filled item read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "output/OutPrestressForces.h"
#include "platform/Archive.h"

namespace {

std::vector<uint8_t> StoredBytes(OutPrestressForces& item) {
    Archive out(Archive::store);
    item.Serialize(out);
    return out.Bytes();
}

// A reader over stored bytes, a number at a time.
struct ByteReader {
    const std::vector<uint8_t>& bytes;
    size_t pos = 0;
    int32_t Int() {
        int32_t v;
        std::memcpy(&v, bytes.data() + pos, 4);
        pos += 4;
        return v;
    }
    float Float() {
        float v;
        std::memcpy(&v, bytes.data() + pos, 4);
        pos += 4;
        return v;
    }
};

// An item with two tendons, two strips and three points filled.
void FillForces(OutPrestressForces& f) {
    f.pointForces.Resize(3, 3, 4);
    f.spanForces.Resize(3, 3, 3);
    f.tendonStartPoint.Resize(3, 3);
    f.tendonEndPoint.Resize(3, 3);
    f.strandCount.Resize(3, 3, 4);
    f.tendonCount.Resize(3, 3, 4);
    for (int t = 1; t <= 2; ++t)
        for (int s = 1; s <= 2; ++s) {
            f.grossExtension.At(s, t) = 100.0f * s + t;
            f.tendonStartPoint.At(t, s) = 1.0f;
            f.tendonEndPoint.At(t, s) = 3.0f;
            for (int p = 1; p <= 3; ++p) {
                TendonPointForce& r = f.pointForces.At(t, s, p);
                r.height = -50.0f * p;
                r.slope = 0.01f * t;
                r.transferForce = 150.0f + p;
                r.serviceForce = 120.0f + p;
                f.strandCount.At(t, s, p) = static_cast<short>(4 + t);
                f.tendonCount.At(t, s, p) = 2.5f;
            }
            TendonSpanForce& span = f.spanForces.At(t, s, 1);
            span.serviceForce = 121.0f;
            span.transferForce = 151.0f;
            span.spanValue1 = 40.0f;
            span.spanValue2 = 60.0f;
        }
    // a new item is calculated (flag 1)
}

}  // namespace

TEST(OutPrestressForces, ANewItemStoresEmptyArraysAndTenByTenGrossExtensions) {
    OutPrestressForces item(nullptr);
    const std::vector<uint8_t> bytes = StoredBytes(item);
    ByteReader r{bytes};
    // pointForces, spanForces: three dimensions of extent 0, no elements.
    for (int a = 0; a < 2; ++a) {
        EXPECT_EQ(r.Int(), 3);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(r.Int(), 0);
        EXPECT_EQ(r.Int(), 0);
    }
    EXPECT_EQ(r.Int(), 2);  // grossExtension [10][10] of zeros
    EXPECT_EQ(r.Int(), 10);
    EXPECT_EQ(r.Int(), 10);
    EXPECT_EQ(r.Int(), 100);
    for (int k = 0; k < 100; ++k) EXPECT_EQ(r.Float(), 0.0f);
    const int dims[] = {2, 2, 3, 3};  // start point, end point, strands, tendons
    for (int d : dims) {
        EXPECT_EQ(r.Int(), d);
        for (int k = 0; k < d; ++k) EXPECT_EQ(r.Int(), 0);
        EXPECT_EQ(r.Int(), 0);
    }
    EXPECT_EQ(r.Int(), 1);  // the calculated flag of a new item, last
    EXPECT_EQ(r.pos, bytes.size());
}

TEST(OutPrestressForces, APointRecordIsStoredInItsFileOrderWithoutItsSecondHeight) {
    OutPrestressForces item(nullptr);
    item.pointForces.Resize(1, 1, 1);
    TendonPointForce& f = item.pointForces.At(0, 0, 0);
    f.height = 1.0f;
    f.slope = 2.0f;
    f.transferForce = 3.0f;
    f.serviceForce = 4.0f;
    f.reserved5 = 5.0f;
    f.reserved6 = 6.0f;
    f.reserved7 = 7.0f;
    f.secondHeight = 8.0f;
    const std::vector<uint8_t> bytes = StoredBytes(item);
    ByteReader r{bytes, 4 * 5};  // dimensions, three extents, count
    const float fileOrder[] = {6, 1, 2, 3, 5, 4, 7};
    for (float v : fileOrder) EXPECT_EQ(r.Float(), v);

    OutPrestressForces back(nullptr);
    Archive in(bytes);
    back.Serialize(in);
    const TendonPointForce& g = back.pointForces.Get(0, 0, 0);
    EXPECT_EQ(g.height, 1.0f);
    EXPECT_EQ(g.slope, 2.0f);
    EXPECT_EQ(g.transferForce, 3.0f);
    EXPECT_EQ(g.serviceForce, 4.0f);
    EXPECT_EQ(g.reserved5, 5.0f);
    EXPECT_EQ(g.reserved6, 6.0f);
    EXPECT_EQ(g.reserved7, 7.0f);
    EXPECT_EQ(g.secondHeight, 0.0f);
}

TEST(OutPrestressForces, AFilledItemReadsBackEqualAndStoresTheSameBytesAgain) {
    OutPrestressForces item(nullptr);
    FillForces(item);
    item.layerForce.Resize(3, 3, 4);
    item.layerForce.At(1, 1, 1) = 9.0f;
    item.drawInEnds.Resize(3, 3);
    item.drawInEnds.At(1, 1) = 500.0f;
    item.mirroredForce.Resize(4);
    item.mirroredForce.At(2) = 7.0f;
    const std::vector<uint8_t> bytes = StoredBytes(item);

    OutPrestressForces back(nullptr);
    back.ResetResults();
    Archive in(bytes);
    back.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_TRUE(back.IsCalculated());
    EXPECT_EQ(StoredBytes(back), bytes);
    EXPECT_EQ(back.grossExtension.Get(2, 1), 201.0f);  // strip first
    EXPECT_EQ(back.pointForces.Get(2, 1, 3).transferForce, 153.0f);
    EXPECT_EQ(back.spanForces.Get(1, 2, 1).spanValue2, 60.0f);
    EXPECT_EQ(back.strandCount.Get(2, 2, 2), 6);
    EXPECT_EQ(back.tendonCount.Get(1, 1, 1), 2.5f);
    // The members outside the file are those of a new item.
    const OutPrestressForces fresh(nullptr);
    for (const MultiDimArray<float>* a : {&back.layerForce, &back.drawInEnds, &back.mirroredForce}) {
        const MultiDimArray<float>* f = a == &back.layerForce ? &fresh.layerForce
                                        : a == &back.drawInEnds ? &fresh.drawInEnds
                                                                : &fresh.mirroredForce;
        EXPECT_EQ(a->GetNumDims(), f->GetNumDims());
        for (int k = 0; k < a->GetNumDims(); ++k) EXPECT_EQ(a->GetExtent(k), f->GetExtent(k));
    }
    EXPECT_EQ(back.drawInEnds.Get(1, 1), -1.0f);
}

TEST(OutPrestressForces, ARecordThatDoesNotFitItsArrayFailsTheLoad) {
    OutPrestressForces item(nullptr);
    FillForces(item);
    const std::vector<uint8_t> good = StoredBytes(item);
    // The record of tendonStartPoint follows pointForces, spanForces and
    // grossExtension; its dimension count is at that offset.
    auto arrayBytes = [](int dims, size_t elementBytes, size_t count) { return 4 * (2 + static_cast<size_t>(dims)) + elementBytes * count; };
    const size_t start = arrayBytes(3, 28, 3 * 3 * 4) + arrayBytes(3, 20, 3 * 3 * 3) + arrayBytes(2, 4, 100);
    struct Case {
        const char* what;
        size_t offset;
        int32_t value;
    };
    const Case cases[] = {
        {"6 dimensions", start, 6},
        {"another dimension count", start, 3},
        {"an extent of -2", start + 4, -2},
        {"an extent of 65537", start + 8, 65537},
        {"a count that is not the product", start + 12, 8},
        {"a negative count", start + 12, -9},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        std::memcpy(bad.data() + c.offset, &c.value, 4);
        OutPrestressForces back(nullptr);
        Archive in(bad);
        try {
            back.Serialize(in);
            ADD_FAILURE() << c.what << " was read";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause, ArchiveException::badIndex) << c.what;
        }
    }
    // The untouched record reads (the offsets above are those of the
    // array they change).
    OutPrestressForces back(nullptr);
    Archive in(good);
    back.Serialize(in);
    int32_t dims;
    std::memcpy(&dims, good.data() + start, 4);
    EXPECT_EQ(dims, 2);
}
