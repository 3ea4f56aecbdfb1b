/*
 * Exercises a templated array of one to five dimensions through its public fields as well as its
 * calls: shape and strides, element access, assignment, reshaping, sorting and the binary record.
 * Helpers build small arrays, flatten them into vectors of elements and extents, and produce or
 * load record bytes through an in-memory archive. Many tests walk a table of cases: each case gets
 * a freshly built array, one operation runs on it, and the result is compared together with the
 * field invariants in ExpectConsistent. Load serves both directions, since the mode of the archive
 * decides whether it writes the array or reads it. Later tests put the same changes to small
 * arrays, whose elements lie inside the object itself.
 */
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CStr.h"
#include "foundation/MultiDimArray.h"
#include "platform/Archive.h"

namespace {

// The value differs from the elements the tests write, so a cell filled from the default stands
// out in an expected list.
constexpr float D = -9.0f;  // the default element of the test arrays

using FArr = MultiDimArray<float>;

// An empty vector gives an array with one dimension of extent 0, which is not the same state as an
// array without dimensions.
FArr Make1D(const std::vector<float>& values, float def = D) {
    FArr a(def, static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) a.At(static_cast<int>(i)) = values[i];
    return a;
}

// A 2-D array with the rows given.
FArr Make2D(const std::vector<std::vector<float>>& rows, float def = D) {
    // At least one row is required, because the width is read from rows[0]. A shorter later row
    // leaves the default in its remaining cells.
    FArr a(def, static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < rows[i].size(); ++j)
            a.At(static_cast<int>(i), static_cast<int>(j)) = rows[i][j];
    return a;
}

// Flattens the storage in row-major order, so a 2 x 3 array comes out as row 0 followed by row 1.
template <typename T>
std::vector<T> Elements(const MultiDimArray<T>& a) {
    // Arrays without dimensions and arrays with a zero extent both have allocated 0 and a null
    // data pointer; both come out as an empty vector, and Extents is what tells them apart.
    if (!a.allocated) return {};
    return std::vector<T>(a.data, a.data + a.count);
}

// Lists the array's own dimensions and no more: {} for an array without dimensions, {4, 0} for one
// that is shaped but holds no elements.
template <typename T>
std::vector<int> Extents(const MultiDimArray<T>& a) {
    std::vector<int> e;
    for (int k = 0; k < a.GetNumDims(); ++k) e.push_back(a.GetExtent(k));
    return e;
}

// The fields must always describe one consistent state.
template <typename T>
void ExpectConsistent(const MultiDimArray<T>& a) {
    // A failed ASSERT leaves this helper, not the test that called it. These two come first
    // because the lines below index extents and strides by ndims.
    ASSERT_GE(a.ndims, 0);
    ASSERT_LE(a.ndims, 5);
    // No dimensions means a count of 0, not the 1 an empty product would give. The wider type lets
    // a product beyond the int range show up as a mismatch with count instead of wrapping.
    long long product = a.ndims ? 1 : 0;
    for (int k = 0; k < a.ndims; ++k) {
        ASSERT_GE(a.extents[k], 0);
        product *= a.extents[k];
    }
    // The extent after the last dimension has to be negative, because that is what ends the shape.
    // With all five dimensions in use there is no further slot to look at.
    if (a.ndims < 5) {
        EXPECT_LT(a.extents[a.ndims], 0);
    }
    EXPECT_EQ(a.count, product);
    // Three facts move together: a product above 0, allocated equal to 1 and a non-null data
    // pointer. A zero extent turns all three off while the dimensions stay.
    EXPECT_EQ(a.allocated, product > 0 ? 1 : 0);
    EXPECT_EQ(a.data != nullptr, a.allocated == 1);
    if (a.allocated) {
        // The last stride is 1 and the first stride times the first extent spans the whole table;
        // for 3 x 4 that is 4 * 3 = 12.
        EXPECT_EQ(a.strides[a.ndims - 1], 1);
        EXPECT_EQ(static_cast<long long>(a.strides[0]) * a.extents[0], a.count);
    }
}

// Each value takes four bytes in the archive's own encoding. Bytes({2, 3, 4, 12}) is therefore the
// 16-byte head of a 3 x 4 record: number of dimensions, the extents, then the element count.
std::vector<uint8_t> Bytes(std::initializer_list<int32_t> ints) {
    Archive ar(Archive::store);
    for (int32_t v : ints) ar << v;
    return ar.TakeBytes();
}

// Adds the element part of a record behind a head made by Bytes. No count is written, so the head
// has to state it, rightly or wrongly as the test needs.
void AppendFloats(std::vector<uint8_t>& bytes, const std::vector<float>& values) {
    Archive ar(Archive::store);
    for (float v : values) ar << v;
    const auto& b = ar.Bytes();
    bytes.insert(bytes.end(), b.begin(), b.end());
}

// Load on a storing archive writes the record. The parameter is not const because the same call
// also fills arrays.
template <typename T>
std::vector<uint8_t> Stored(MultiDimArray<T>& a) {
    Archive ar(Archive::store);
    a.Load(ar);
    return ar.TakeBytes();
}

// An array of zeros with dims dimensions (none: the empty array), each of
// the extent given.
FArr ArrayOfDims(int dims, int extent) {
    FArr a;
    if (dims > 0) {
        // Slots that stay -1 end the shape: ArrayOfDims(2, 0) passes 0, 0, -1, -1, -1. The array
        // has five slots, so dims may not exceed 5.
        int e[5] = {-1, -1, -1, -1, -1};
        for (int k = 0; k < dims; ++k) e[k] = extent;
        a.Create(0.0f, e[0], e[1], e[2], e[3], e[4]);
    }
    return a;
}

// Loads the bytes into the array; returns the archive cause (0 when loaded)
// and checks that a successful load used every byte.
template <typename T>
int LoadCause(MultiDimArray<T>& a, std::vector<uint8_t> bytes) {
    // The archive takes over the bytes, which were passed by value, so a caller's vector can be
    // loaded again for the next case.
    Archive ar(std::move(bytes));
    try {
        a.Load(ar);
    } catch (const ArchiveException& e) {
        // Returning here skips the test for leftover bytes, which has a meaning for a completed
        // load alone. Exceptions of other types are not caught and fail the calling test. The
        // array keeps whatever state the refused load left, for the caller to examine.
        return e.cause;
    }
    EXPECT_TRUE(ar.AtEnd());
    return 0;
}

}  // namespace

// ------------------------------------------------------------ shape, access

TEST(MultiDimArray, DefaultConstructedArrayIsEmpty) {
    FArr a;
    EXPECT_EQ(a.GetNumDims(), 0);
    EXPECT_EQ(a.GetExtent(0), 0);
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(a.elemSize, 0);
    EXPECT_EQ(a.defaultValue, 0.0f);
    // Without elements a writable access still has to yield something to refer to, so its value is
    // compared here, while the const access below is compared by address.
    EXPECT_EQ(a.At(0), 0.0f);
    // The cast selects the const overload, which refers to the default element itself instead of a
    // copy.
    EXPECT_EQ(&static_cast<const FArr&>(a).At(0), &a.defaultValue);
    EXPECT_EQ(a.Offset(3), 0);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(a.extents[k], -1);

    MultiDimArray<CStr> s;
    EXPECT_STREQ(s.defaultValue.c_str(), "");
    EXPECT_STREQ(s.Get(0).c_str(), "");
}

TEST(MultiDimArray, ShapeFromExtents) {
    FArr a(0.5f, 3, 4);
    EXPECT_EQ(a.ndims, 2);
    EXPECT_EQ(a.count, 12);
    // A step along the first dimension passes one row of 4 elements, a step along the second
    // passes one element.
    EXPECT_EQ(a.strides[0], 4);
    EXPECT_EQ(a.strides[1], 1);
    EXPECT_EQ(a.elemSize, static_cast<int>(sizeof(float)));
    EXPECT_EQ(Elements(a), std::vector<float>(12, 0.5f));
    ExpectConsistent(a);

    FArr b(1.0f, 5, -1, 7);  // the extent after the first negative one plays no part
    EXPECT_EQ(b.ndims, 1);
    EXPECT_EQ(b.count, 5);
    EXPECT_EQ(b.GetExtent(2), 0);
    // The 3 is an index for a third dimension, which this one-dimensional array lacks. Such an
    // index leads to element 0 and is not added to an offset.
    EXPECT_EQ(b.At(0, -1, 3), b.data[0]);

    // A zero extent is a real dimension: the array keeps both extents and its default, but has no
    // storage. A negative extent, by contrast, ends the shape.
    FArr c(1.0f, 4, 0);
    EXPECT_EQ(c.ndims, 2);
    EXPECT_EQ(c.count, 0);
    EXPECT_EQ(c.allocated, 0);
    EXPECT_EQ(c.data, nullptr);
    EXPECT_EQ(c.GetExtent(0), 4);
    EXPECT_EQ(c.GetExtent(1), 0);
    EXPECT_EQ(&static_cast<const FArr&>(c).At(0, 0), &c.defaultValue);
    EXPECT_EQ(c.At(0, 0), 1.0f);
    ExpectConsistent(c);

    FArr five(2.0f, 2, 3, 4, 5, 6);
    EXPECT_EQ(five.count, 720);
    EXPECT_EQ(five.strides[0], 360);
    // The last element sits at 1*360 + 2*120 + 3*30 + 4*6 + 5 = 719, one below the count of 720.
    EXPECT_EQ(&five.At(1, 2, 3, 4, 5), &five.data[719]);
    ExpectConsistent(five);
}

TEST(MultiDimArray, EveryShapeGetsRowMajorStridesAndItsCount) {
    // Shapes of one to five dimensions, with zero extents, and products
    // that an int holds only because an extent is 0.
    struct Case {
        std::vector<int> extents;  // five, -1 for a dimension the array lacks
        int ndims, count;
        std::vector<int> strides;
    };
    // Strides are built from the last dimension backwards, each the product of the extents after
    // it. For {5, 0, 4} that gives 4 for the second and 0 * 4 = 0 for the first. For {0, 100000,
    // 100000} the first stride would be 10^10, so it is held at INT_MAX; that shape is accepted
    // because its count is 0.
    const Case cases[] = {
        {{-1, -1, -1, -1, -1}, 0, 0, {0, 0, 0, 0, 0}},
        {{7, -1, -1, -1, -1}, 1, 7, {1, 0, 0, 0, 0}},
        {{0, -1, -1, -1, -1}, 1, 0, {1, 0, 0, 0, 0}},
        {{3, 4, -1, -1, -1}, 2, 12, {4, 1, 0, 0, 0}},
        {{2, 3, 4, -1, -1}, 3, 24, {12, 4, 1, 0, 0}},
        {{2, 3, 4, 5, -1}, 4, 120, {60, 20, 5, 1, 0}},
        {{2, 3, 4, 5, 6}, 5, 720, {360, 120, 30, 6, 1}},
        {{5, 0, 4, -1, -1}, 3, 0, {0, 4, 1, 0, 0}},
        {{1, 1, 1, 1, 46340}, 5, 46340, {46340, 46340, 46340, 46340, 1}},
        {{0, 100000, 100000, -1, -1}, 3, 0, {INT_MAX, 100000, 1, 0, 0}},
        {{100000, 100000, 0, -1, -1}, 3, 0, {0, 0, 1, 0, 0}},
        {{3, -1, 9, -1, -1}, 1, 3, {1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<int>& e = c.extents;
        SCOPED_TRACE(::testing::PrintToString(e));
        FArr a(2.5f, e[0], e[1], e[2], e[3], e[4]);
        EXPECT_EQ(a.ndims, c.ndims);
        EXPECT_EQ(a.count, c.count);
        EXPECT_EQ(a.allocated, c.count > 0 ? 1 : 0);
        // Strides of dimensions the array lacks are 0, so all five slots have a defined value to
        // compare.
        EXPECT_EQ(std::vector<int>(a.strides, a.strides + 5), c.strides);
        // The extents field keeps the five values as given. In the case {3, -1, 9} the 9 remains
        // in its slot although the array has one dimension.
        EXPECT_EQ(std::vector<int>(a.extents, a.extents + 5), e);
        EXPECT_EQ(Elements(a), std::vector<float>(static_cast<size_t>(c.count), 2.5f));
    }
    // A product no int holds is refused and leaves the array as it was.
    for (const std::vector<int>& e : {std::vector<int>{2000, 2000, 2000, -1, -1},
                                      std::vector<int>{65536, 65536, -1, -1, -1},
                                      std::vector<int>{2, 2, 2, 2, 1 << 28}}) {
        SCOPED_TRACE(::testing::PrintToString(e));
        FArr a(1.0f, 2, 3);
        // The products are 8*10^9 and twice 2^32. In 32 bits 2^32 wraps to exactly 0 and would
        // pass for a shape without elements, so the test for size has to come before any
        // narrowing, and before the old 2 x 3 storage is given up.
        EXPECT_THROW(a.Create(0.0f, e[0], e[1], e[2], e[3], e[4]), std::bad_alloc);
        EXPECT_EQ(Extents(a), (std::vector<int>{2, 3}));
        EXPECT_EQ(Elements(a), std::vector<float>(6, 1.0f));
        ExpectConsistent(a);
    }
}

TEST(MultiDimArray, AtReachesTheElementOrTheDefault) {
    FArr a(0.5f, 3, 4);
    // Expected places follow from the stride of 4: (2, 3) is 2*4 + 3 = 11 and (1, 2) is 6. The
    // index pairs (0, 4) and (1, -1) would work out to offsets 4 and 3, both inside the storage,
    // yet must give the default. Each index is therefore judged against its own extent, not the
    // sum against the count.
    struct Case { int i0, i1, i2, i3, i4; int element; };  // -1: the default
    const Case cases[] = {
        {2, 3, -1, -1, -1, 11}, {0, 0, -1, -1, -1, 0},  {1, 2, -1, -1, -1, 6},
        {3, 0, -1, -1, -1, -1}, {0, 4, -1, -1, -1, -1}, {1, -1, -1, -1, -1, -1},
        {-1, 0, -1, -1, -1, -1}, {-5, 2, -1, -1, -1, -1}, {0, -2, -1, -1, -1, -1},
        {2147483647, 0, -1, -1, -1, -1},
        // An index for a dimension the array does not have reaches element 0.
        {2, 3, 0, -1, -1, 0}, {1, 1, -1, -1, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.i0 << "," << c.i1 << "," << c.i2 << "," << c.i3 << "," << c.i4);
        // A read reaches the default element itself; a writable access
        // outside the elements reaches a copy of it, never an element.
        const FArr& ca = a;
        // Addresses are compared, not values, since all twelve elements equal the default and a
        // wrong cell would go unnoticed.
        const float* read = c.element < 0 ? &a.defaultValue : &a.data[c.element];
        EXPECT_EQ(&ca.At(c.i0, c.i1, c.i2, c.i3, c.i4), read);
        // For indices inside the array both overloads have to agree on the address. Outside it
        // they differ, because a write through the const overload's target would change the
        // default.
        float* written = &a.At(c.i0, c.i1, c.i2, c.i3, c.i4);
        if (c.element >= 0) {
            EXPECT_EQ(written, &a.data[c.element]);
        } else {
            EXPECT_TRUE(written < a.data || written >= a.data + a.count);
            EXPECT_NE(written, &a.defaultValue);
            EXPECT_EQ(*written, 0.5f);
        }
    }
    a.At(1, 2) = 7.0f;
    EXPECT_EQ(a.Get(1, 2), 7.0f);
    EXPECT_EQ(a.Get(5, 5), 0.5f);
}

TEST(MultiDimArray, AtFollowsTheSameRuleInEveryDimensionCount) {
    // Every index inside and just outside arrays of one to five dimensions,
    // with and without an index for a dimension past the array's own: an
    // element inside is reached at its row-major place (element 0 when a
    // further index is given), anything outside reaches the default.
    const int shape[5] = {2, 3, 2, 3, 2};
    // The shape is cut to its first dims extents by passing -1 for the rest, so the same five
    // numbers serve each dimension count.
    for (int dims = 1; dims <= 5; ++dims) {
        FArr a(0.5f, shape[0], dims > 1 ? shape[1] : -1, dims > 2 ? shape[2] : -1, dims > 3 ? shape[3] : -1,
               dims > 4 ? shape[4] : -1);
        ASSERT_EQ(a.GetNumDims(), dims);
        const FArr& ca = a;
        int idx[5] = {-1, -1, -1, -1, -1};
        // A five-dimensional array has no further dimension to give an index for, so -1 is the one
        // value left to try.
        std::vector<int> extra = dims < 5 ? std::vector<int>{-1, 0, 2} : std::vector<int>{-1};
        for (int further : extra) {
            // Every combination of -1 .. extent along the array's dimensions.
            int pos[5] = {-1, -1, -1, -1, -1};
            for (;;) {
                // The first dims slots take the current position, the next one takes the further
                // index, and the slots after that stay -1.
                for (int k = 0; k < 5; ++k) idx[k] = k < dims ? pos[k] : (k == dims ? further : -1);
                // The offset is built as a running product: for extents 2 x 3 and position (1, 2)
                // it goes from 1 to 1*3 + 2 = 5. Outside positions give a meaningless number,
                // which is not used because inside is then false.
                bool inside = true;
                int offset = 0;
                for (int k = 0; k < dims; ++k) {
                    inside = inside && pos[k] >= 0 && pos[k] < shape[k];
                    offset = offset * shape[k] + pos[k];
                }
                SCOPED_TRACE(::testing::Message() << dims << ": " << idx[0] << "," << idx[1] << "," << idx[2] << ","
                                                  << idx[3] << "," << idx[4]);
                // Being outside takes precedence: a bad position gives the default even when a
                // further index is present. Element 0 is expected when the array's own indices are
                // all in range.
                const float* want = !inside ? &a.defaultValue : further != -1 ? &a.data[0] : &a.data[offset];
                EXPECT_EQ(&ca.At(idx[0], idx[1], idx[2], idx[3], idx[4]), want);
                float* written = &a.At(idx[0], idx[1], idx[2], idx[3], idx[4]);
                if (inside) EXPECT_EQ(written, want);
                else EXPECT_TRUE(written < a.data || written >= a.data + a.count);
                // Counts like an odometer: the last position goes up first, and one that passes
                // its extent returns to -1 and carries to the left. An extent of 2 is thus visited
                // at -1, 0, 1 and 2. With five dimensions that makes 4*5*4*5*4 = 1600 positions.
                int k = dims - 1;
                while (k >= 0 && ++pos[k] > shape[k]) pos[k--] = -1;
                // The carry has run off the first dimension, so each combination has been visited.
                if (k < 0) break;
            }
        }
    }
}

TEST(MultiDimArray, OffsetAndExtentQueries) {
    FArr a(0.0f, 3, 4);
    struct Case { int i0, i1, i2; int offset; };
    const Case cases[] = {
        {1, -1, -1, 3},  // the missing index enters as -1
        {1, 2, -1, 6}, {2, 3, -1, 11}, {1, 2, 5, 0}, {5, 0, -1, 20},
    };
    // Offset is arithmetic without a range test: (5, 0) gives 5*4 = 20 in an array of 12 elements,
    // and (1, -1) gives 4 - 1 = 3. Callers have to check their indices before using the result on
    // data. An index for a dimension the array lacks gives 0.
    for (const Case& c : cases) EXPECT_EQ(a.Offset(c.i0, c.i1, c.i2), c.offset);
    // A 4 x 0 array has strides 0 and 1, so the plain sum for (1, 1) would be 1. Without elements
    // the answer is 0 instead.
    EXPECT_EQ(FArr(0.0f, 4, 0).Offset(1, 1), 0);
    // Dimensions outside the array report 0, not the -1 kept in the field, and a number beyond the
    // five slots is answered the same way.
    EXPECT_EQ(a.GetExtent(-1), 0);
    EXPECT_EQ(a.GetExtent(2), 0);
    EXPECT_EQ(a.GetExtent(1), 4);
    EXPECT_EQ(a.GetExtent(5), 0);
}

TEST(MultiDimArray, WritesOutOfRangeNeverChangeTheDefaultElement) {
    FArr a(0.5f, 2, 2);
    // Both indices are outside the 2 x 2 array, so the 4 lands in a copy of the default that the
    // next writable access resets.
    a.At(9, 9) = 4.0f;
    EXPECT_EQ(a.Get(-1, 0), 0.5f);
    EXPECT_EQ(a.Get(2, 0), 0.5f);
    EXPECT_EQ(a.At(9, 9), 0.5f);  // every writable access starts from the default again
    EXPECT_EQ(a.defaultValue, 0.5f);
    EXPECT_EQ(Elements(a), std::vector<float>(4, 0.5f));  // no element was touched
    a.At(0, 0) = 1.0f;
    a.At(0, -1) = 3.0f;  // the missing index reaches a copy of the default
    a.FillDefault();
    EXPECT_EQ(Elements(a), std::vector<float>(4, 0.5f));
    a.At(0, 0) = 1.0f;
    a.At(0, -1) = 3.0f;
    // Position 2 equals the number of rows, so the new row is appended. It has to hold 0.5, not
    // the 3 written through the missing index just before.
    ASSERT_EQ(a.InsertSlices(0, 2, 1), 1);
    EXPECT_EQ(a.Get(2, 0), 0.5f);  // the inserted row is the fill element
    EXPECT_EQ(a.Get(2, 1), 0.5f);
    EXPECT_EQ(a.Get(0, 0), 1.0f);

    // The default changes only where the array is given one.
    a.SetDefault(2.0f);
    // The new row at the front takes the new default of 2, while cells that already existed keep
    // their values: the 1 from (0, 0) moves down to (1, 0).
    ASSERT_EQ(a.InsertSlices(0, 0, 1), 1);
    EXPECT_EQ(a.Get(0, 1), 2.0f);
    EXPECT_EQ(a.Get(1, 0), 1.0f);

    // An array without elements drops every write.
    FArr empty;
    // There is no storage behind these writes, and the second one names all five dimensions; both
    // still need a valid place to write to.
    empty.At(0) = 2.0f;
    empty.At(1, 2, 3, 4, 5) = 6.0f;
    EXPECT_EQ(empty.Get(7), 0.0f);
    empty.FillDefault();
    EXPECT_EQ(empty.data, nullptr);

    // Records: a field written through an out-of-range row never reaches
    // the rows inserted later.
    MultiDimArray<CStr> texts(CStr("fill"), 2);
    texts.At(5) = "stray";
    // The stray text went to position 5. The slice added at position 2 has to come from the
    // default, whose text the write must not have touched.
    ASSERT_EQ(texts.InsertSlices(0, 2, 1), 1);
    EXPECT_STREQ(texts.Get(2).c_str(), "fill");
    EXPECT_STREQ(texts.Get(-1).c_str(), "fill");
}

TEST(MultiDimArray, CreateReplacesAnEarlierShape) {
    MultiDimArray<CStr> a(CStr("x"), 3);
    a.At(1) = "kept?";
    // Create starts over: none of the earlier elements carries across, so the text at index 1 is
    // gone and all four cells hold the new default.
    a.Create(CStr("y"), 2, 2);
    EXPECT_EQ(Extents(a), (std::vector<int>{2, 2}));
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(a.data[i].c_str(), "y");
    // The default may be passed from the array itself.
    a.Create(a.At(0, 0), 1);
    // At returns a reference into the storage that Create replaces, so the value has to be held
    // before the old elements are released. Index 5 is outside the array and shows that the
    // default took the text too.
    EXPECT_STREQ(a.Get(0).c_str(), "y");
    EXPECT_STREQ(a.Get(5).c_str(), "y");
}

// ------------------------------------------------------------ assignment

TEST(MultiDimArray, AssignmentCopiesShapeDefaultAndElements) {
    FArr src = Make2D({{1, 2, 3}, {4, 5, 6}}, 0.25f);
    FArr empty;
    empty = src;
    EXPECT_EQ(Extents(empty), (std::vector<int>{2, 3}));
    EXPECT_EQ(Elements(empty), Elements(src));
    EXPECT_EQ(empty.defaultValue, 0.25f);
    // Equal elements at another address: the copy has storage of its own.
    EXPECT_NE(empty.data, src.data);

    // Both arrays have two dimensions, but the target's 5 x 1 has to become 2 x 3. The number of
    // elements changes from 5 to 6 as well.
    FArr sameDims(7.0f, 5, 1);  // same number of dimensions, other extents
    sameDims = src;
    EXPECT_EQ(Extents(sameDims), (std::vector<int>{2, 3}));
    EXPECT_EQ(Elements(sameDims), Elements(src));

    FArr copied(src);
    EXPECT_EQ(Elements(copied), Elements(src));
    EXPECT_EQ(copied.defaultValue, 0.25f);

    FArr moved(std::move(copied));
    EXPECT_EQ(Elements(moved), Elements(src));
    // A moved-from array is left without dimensions or storage, and remains an ordinary empty
    // array that can be used again.
    EXPECT_EQ(copied.data, nullptr);
    EXPECT_EQ(copied.GetNumDims(), 0);
    ExpectConsistent(copied);

    // Through the alias both sides are the same object. An assignment that released its storage
    // before copying from it would lose the six elements.
    FArr& same = moved;
    moved = same;  // self-assignment changes nothing
    EXPECT_EQ(Elements(moved), Elements(src));
}

TEST(MultiDimArray, AssignmentFromEmptyOrElementlessSources) {
    FArr target = Make1D({1, 2, 3});
    FArr none;
    none.defaultValue = 8.0f;
    // A source without dimensions has no shape to give, so the target keeps its three elements and
    // takes over the default alone.
    target = none;  // only the default element comes over
    EXPECT_EQ(Elements(target), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(target.defaultValue, 8.0f);

    FArr wide(1.0f, 2, 5);
    FArr shaped(3.0f, 2, 0);
    // This source does have a shape, 2 x 0. Unlike the case above the target therefore gives up
    // its ten elements and becomes 2 x 0 too.
    wide = shaped;
    EXPECT_EQ(Extents(wide), (std::vector<int>{2, 0}));
    EXPECT_EQ(wide.data, nullptr);
    EXPECT_EQ(wide.defaultValue, 3.0f);
    ExpectConsistent(wide);
}

TEST(MultiDimArray, AssignmentBetweenDimensionCountsStaysInsideTheTarget) {
    // A target with elements keeps its own number of dimensions.
    FArr three(0.0f, 2, 2, 2);
    FArr two = Make2D({{1, 2}, {3, 4}}, 9.0f);
    // The target stays three-dimensional. Which elements it ends up with is left open here; the
    // extents and the consistency of the fields are what is required.
    three = two;
    EXPECT_EQ(Extents(three), (std::vector<int>{2, 2, 2}));
    ExpectConsistent(three);

    FArr one = Make1D({1, 2, 3, 4, 5});
    FArr big(0.0f, 4, 4);
    // A one-dimensional target takes the first extent of the 4 x 4 source, which shrinks it from 5
    // elements to 4.
    one = big;  // the extra extent is ignored
    EXPECT_EQ(Extents(one), (std::vector<int>{4}));
    ExpectConsistent(one);

    FArr shapedTwo(0.0f, 3, 0);
    shapedTwo = FArr(2.0f, 2, 2, 2);  // without elements it takes the new shape
    EXPECT_EQ(Extents(shapedTwo), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(Elements(shapedTwo), std::vector<float>(8, 2.0f));
}

TEST(MultiDimArray, AssigningATemporaryGivesWhatTheCopyGives) {
    FArr none;
    none.defaultValue = 8.0f;
    struct Case {
        const char* what;
        FArr target, source;
        // False where the dimension counts of a filled target and the source differ, or where the
        // source has no dimensions; the move then cannot simply adopt the source's storage.
        bool takesElements;  // the source's storage comes over as it is
    };
    const Case cases[] = {
        {"empty target", FArr(), Make2D({{1, 2, 3}, {4, 5, 6}}, 0.25f), true},
        {"large table into an empty target", FArr(), FArr(0.5f, 6, 7), true},
        {"large table into a small one", Make2D({{1, 2}}), FArr(0.5f, 9, 4), true},
        {"small table into a large one", FArr(3.0f, 8, 8), Make2D({{1, 2}, {3, 4}}, 9.0f), true},
        {"target shaped without elements", FArr(0.0f, 3, 0), FArr(2.0f, 2, 2, 2), true},
        {"same dimension count", FArr(7.0f, 5, 1), Make2D({{1, 2}, {3, 4}}, 9.0f), true},
        {"source shaped without elements", FArr(1.0f, 2, 5), FArr(3.0f, 2, 0), true},
        {"other dimension count", FArr(0.0f, 2, 2, 2), Make2D({{1, 2}, {3, 4}}, 9.0f), false},
        {"source without dimensions", Make1D({1, 2, 3}), none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy assignment serves as the reference, so no expected elements are written out.
        // Target and source are copied for each run because the cases are const.
        FArr copied = c.target;
        copied = c.source;
        FArr moved = c.target;
        FArr source = c.source;
        // Noted before the move, since the source's pointer may be cleared by it.
        const float* storage = source.data;
        moved = std::move(source);
        EXPECT_EQ(Extents(moved), Extents(copied));
        EXPECT_EQ(Elements(moved), Elements(copied));
        EXPECT_EQ(moved.defaultValue, copied.defaultValue);
        ExpectConsistent(moved);
        // The source has to keep its invariants whether its storage was adopted or its elements
        // were copied.
        ExpectConsistent(source);
        // Storage on the heap comes over as it is; a small table held
        // inside the source array has its elements copied over.
        const bool heldInside = storage && static_cast<const void*>(storage) >= static_cast<const void*>(&source) &&
                                static_cast<const void*>(storage) < static_cast<const void*>(&source + 1);
        // For the source of extents 2 x 0 the noted pointer is null, which makes this a check that
        // the target ends without storage.
        if (c.takesElements && !heldInside) EXPECT_EQ(moved.data, storage);
    }
}

TEST(MultiDimArray, TextArraysCopyEveryText) {
    MultiDimArray<CStr> a(CStr("-"), 2, 2);
    a.At(0, 1) = "Span 1";
    a.At(1, 0) = "Span 2";
    MultiDimArray<CStr> b;
    b = a;
    a.At(0, 1) = "changed";
    EXPECT_STREQ(b.Get(0, 1).c_str(), "Span 1");
    EXPECT_STREQ(b.Get(1, 0).c_str(), "Span 2");
    EXPECT_STREQ(b.Get(1, 1).c_str(), "-");
    // Offset 1 is element (0, 1). Different character addresses show that each array owns its
    // texts and does not share them.
    EXPECT_NE(b.data[1].c_str(), a.data[1].c_str());
}

// ------------------------------------------------------------ vectors

TEST(MultiDimArray, VectorImportAndExport) {
    FArr a(5.0f, 2);
    // The import sets the extent from the vector, here from 2 to 3, and requires an array with
    // exactly one dimension.
    a.ImportVector({1, 2, 3});
    EXPECT_EQ(Elements(a), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(a.defaultValue, 0.0f);  // the element type's default state
    std::vector<float> out = {42};
    // The export replaces what the vector held; the 42 must not remain in front of the elements.
    a.ExportVector(out);
    EXPECT_EQ(out, (std::vector<float>{1, 2, 3}));

    // An empty vector releases the storage but keeps the one dimension, so the array can take
    // another import.
    a.ImportVector({});
    EXPECT_EQ(a.GetNumDims(), 1);
    EXPECT_EQ(a.GetExtent(0), 0);
    EXPECT_EQ(a.data, nullptr);
    a.ExportVector(out);
    EXPECT_TRUE(out.empty());

    FArr two = Make2D({{1, 2}, {3, 4}});
    try {
        two.ExportVector(out);
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        // The message is compared letter for letter, so the thrown text and this one have to be
        // changed together.
        EXPECT_STREQ(e.what(), "Can only export one dimentional array to vector.");
    }
    try {
        two.ImportVector({1});
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Can only import vector to one dimentional array.");
    }
    // The refused import must leave the four elements alone, which means the dimension count is
    // tested before anything is changed.
    EXPECT_EQ(Elements(two), (std::vector<float>{1, 2, 3, 4}));
    FArr none;
    // Having no dimensions does not count as having one, so this import is refused as well.
    EXPECT_THROW(none.ImportVector({1}), std::runtime_error);
}

// ------------------------------------------------------------ reshaping

TEST(MultiDimArrayReshape, ResizeKeepsTheElementsThatStillFit) {
    struct Case {
        const char* name;
        std::vector<std::vector<float>> rows;  // one row: a 1-D array
        int e0, e1;
        // 1 when the array has elements afterwards. 0 covers two outcomes: a refused call that
        // changed nothing, and a zero extent that emptied the array, so the extents have to be
        // looked at to tell which happened.
        int result;
        std::vector<int> extents;
        std::vector<float> elements;
    };
    // Elements keep their indices, not their offsets. From 3 x 2 to 2 x 3 the rows {1, 2} and {3,
    // 4} each gain a default cell at the end and {5, 6} falls away, giving {1, 2, D, 3, 4, D}. A
    // two-dimensional array given one extent refuses the call.
    const Case cases[] = {
        {"grow 1-D", {{1, 2, 3}}, 5, -1, 1, {5}, {1, 2, 3, D, D}},
        {"shrink 1-D", {{1, 2, 3}}, 2, -1, 1, {2}, {1, 2}},
        {"same 1-D", {{1, 2, 3}}, 3, -1, 1, {3}, {1, 2, 3}},
        {"extra extent ignored", {{1, 2, 3}}, 6, 7, 1, {6}, {1, 2, 3, D, D, D}},
        {"3x2 to 2x3", {{1, 2}, {3, 4}, {5, 6}}, 2, 3, 1, {2, 3}, {1, 2, D, 3, 4, D}},
        {"2x2 to 3x1", {{1, 2}, {3, 4}}, 3, 1, 1, {3, 1}, {1, 3, D}},
        {"own extent missing", {{1, 2}, {3, 4}}, 3, -1, 0, {2, 2}, {1, 2, 3, 4}},
        {"negative first extent", {{1, 2, 3}}, -2, -1, 0, {3}, {1, 2, 3}},
        {"extent 0 empties", {{1, 2}, {3, 4}}, 4, 0, 0, {4, 0}, {}},
        {"first extent 0", {{1, 2, 3}}, 0, -1, 0, {0}, {}},
    };
    for (const Case& c : cases) {
        // One row stands for a one-dimensional array, so this table cannot express a 1 x N array
        // of two dimensions.
        FArr a = c.rows.size() == 1 ? Make1D(c.rows[0]) : Make2D(c.rows);
        EXPECT_EQ(a.Resize(c.e0, c.e1), c.result) << c.name;
        EXPECT_EQ(Extents(a), c.extents) << c.name;
        EXPECT_EQ(Elements(a), c.elements) << c.name;
        ExpectConsistent(a);
    }
}

TEST(MultiDimArrayReshape, ResizeGivesElementsBackToArraysWithoutThem) {
    FArr a = Make2D({{1, 2}, {3, 4}});
    ASSERT_EQ(a.Resize(4, 0), 0);
    // The elements were released by the zero extent. Growing again therefore yields eight
    // defaults, not the earlier 1 to 4.
    ASSERT_EQ(a.Resize(4, 2), 1);
    EXPECT_EQ(Elements(a), std::vector<float>(8, D));

    FArr none;
    none.defaultValue = 2.0f;
    // An array without dimensions takes both its dimension count and its extents from the call.
    EXPECT_EQ(none.Resize(3, 4), 1);
    EXPECT_EQ(Extents(none), (std::vector<int>{3, 4}));
    EXPECT_EQ(Elements(none), std::vector<float>(12, 2.0f));

    FArr shaped(1.0f, 2, 0);  // an array shaped without elements may gain dimensions
    EXPECT_EQ(shaped.Resize(2, 1, 3), 1);
    EXPECT_EQ(Extents(shaped), (std::vector<int>{2, 1, 3}));
    ExpectConsistent(shaped);
}

TEST(MultiDimArrayReshape, InsertSlices) {
    struct Case {
        const char* name;
        std::vector<std::vector<float>> rows;
        int dim, pos, n;
        int result;
        std::vector<int> extents;
        std::vector<float> elements;
    };
    const std::vector<std::vector<float>> line = {{1, 2, 3}};
    const std::vector<std::vector<float>> square = {{1, 2}, {3, 4}};
    // A position is accepted up to extent + n - 1. On three elements with n = 2 that is position
    // 4; the extent grows to 5, and cell 3, between the old end and the position, is filled with
    // the default as well. Position 5 is refused. With n = 0 the limit is 2, so position 3 is
    // refused although nothing would be inserted.
    const Case cases[] = {
        {"middle", line, 0, 1, 2, 1, {5}, {1, D, D, 2, 3}},
        {"front", line, 0, 0, 1, 1, {4}, {D, 1, 2, 3}},
        {"appended", line, 0, 4, 2, 1, {5}, {1, 2, 3, D, D}},
        {"at the old extent", line, 0, 3, 1, 1, {4}, {1, 2, 3, D}},
        {"beyond", line, 0, 5, 2, 0, {3}, {1, 2, 3}},
        {"no such dimension", line, 1, 0, 1, 0, {3}, {1, 2, 3}},
        {"count 0", line, 0, 2, 0, 1, {3}, {1, 2, 3}},
        {"count 0 beyond", line, 0, 3, 0, 0, {3}, {1, 2, 3}},
        {"negative count", line, 0, 0, -1, 0, {3}, {1, 2, 3}},
        {"negative position", line, 0, -1, 2, 0, {3}, {1, 2, 3}},
        {"negative dimension", line, -1, 0, 1, 0, {3}, {1, 2, 3}},
        {"column in front", square, 1, 0, 1, 1, {2, 3}, {D, 1, 2, D, 3, 4}},
        {"row in the middle", square, 0, 1, 1, 1, {3, 2}, {1, 2, D, D, 3, 4}},
    };
    for (const Case& c : cases) {
        FArr a = c.rows.size() == 1 ? Make1D(c.rows[0]) : Make2D(c.rows);
        EXPECT_EQ(a.InsertSlices(c.dim, c.pos, c.n), c.result) << c.name;
        EXPECT_EQ(Extents(a), c.extents) << c.name;
        EXPECT_EQ(Elements(a), c.elements) << c.name;
        ExpectConsistent(a);
    }
}

// Every element of a 3-D array lands where the slices before it put it:
// along each dimension, at every position, for one and two slices.
TEST(MultiDimArrayReshape, SlicesMoveEveryElementOfEachDimension) {
    const int ext[3] = {2, 3, 4};
    // Cells are numbered 1 to 24, so each value names the place it came from and cannot be
    // mistaken for the default.
    auto numbered = [&] {
        FArr a(D, ext[0], ext[1], ext[2]);
        for (int i = 0; i < a.count; ++i) a.data[i] = static_cast<float>(i + 1);
        return a;
    };
    const FArr original = numbered();
    for (int dim = 0; dim < 3; ++dim)
        for (int n = 1; n <= 2; ++n) {
            // Runs to the last position that InsertSlices accepts, which includes positions beyond
            // the old extent.
            for (int pos = 0; pos <= ext[dim] + n - 1; ++pos) {
                FArr a = numbered();
                ASSERT_EQ(a.InsertSlices(dim, pos, n), 1);
                ExpectConsistent(a);
                for (int i = 0; i < a.GetExtent(0); ++i)
                    for (int j = 0; j < a.GetExtent(1); ++j)
                        for (int k = 0; k < a.GetExtent(2); ++k) {
                            int idx[3] = {i, j, k};
                            const int at = idx[dim];
                            float expected = D;
                            // A cell before the new slices comes from the same index, one after
                            // them from n places earlier, and one among them is the default. An
                            // index before pos but beyond the old extent is a default too: with
                            // extent 2, n = 2 and pos 3, index 2 has no old cell behind it.
                            if (at < pos || at >= pos + n) {
                                if (at >= pos + n) idx[dim] -= n;
                                if (idx[dim] < ext[dim]) expected = original.Get(idx[0], idx[1], idx[2]);
                            }
                            ASSERT_EQ(a.Get(i, j, k), expected)
                                << "insert dim " << dim << " pos " << pos << " n " << n << " at " << i << j << k;
                        }
            }
            // The slices removed have to lie wholly inside the extent. Where n equals the extent
            // the array ends without elements and the loops below run zero times.
            for (int pos = 0; pos + n <= ext[dim]; ++pos) {
                FArr a = numbered();
                ASSERT_EQ(a.RemoveSlices(dim, pos, n), 1);
                ExpectConsistent(a);
                EXPECT_EQ(a.GetExtent(dim), ext[dim] - n);
                for (int i = 0; i < a.GetExtent(0); ++i)
                    for (int j = 0; j < a.GetExtent(1); ++j)
                        for (int k = 0; k < a.GetExtent(2); ++k) {
                            int idx[3] = {i, j, k};
                            // Cells at or after the removed slices came from n places further
                            // along the dimension.
                            if (idx[dim] >= pos) idx[dim] += n;
                            ASSERT_EQ(a.Get(i, j, k), original.Get(idx[0], idx[1], idx[2]))
                                << "remove dim " << dim << " pos " << pos << " n " << n << " at " << i << j << k;
                        }
            }
        }
}

TEST(MultiDimArrayReshape, InsertSlicesIntoArraysWithoutElements) {
    FArr a(D, 0);
    // Starting from extent 0, the extent becomes position plus count, 2 + 3 = 5. An array with
    // elements grows by the count alone.
    EXPECT_EQ(a.InsertSlices(0, 2, 3), 1);
    EXPECT_EQ(Extents(a), (std::vector<int>{5}));
    EXPECT_EQ(Elements(a), std::vector<float>(5, D));

    FArr b(D, 0, 0);
    // The result is 0 because there are still no elements, yet the first extent has changed to 2.
    // Here 0 does not mean that the call was refused.
    EXPECT_EQ(b.InsertSlices(0, 0, 2), 0);  // the second extent is still 0
    EXPECT_EQ(Extents(b), (std::vector<int>{2, 0}));
    EXPECT_EQ(b.InsertSlices(1, 0, 3), 1);
    EXPECT_EQ(Extents(b), (std::vector<int>{2, 3}));
    ExpectConsistent(b);

    FArr none;
    EXPECT_EQ(none.InsertSlices(0, 0, 4), 1);  // no dimensions: left as it was
    EXPECT_EQ(none.GetNumDims(), 0);
    // Dimension 7 lies past the five slots, so it has to be rejected before the array's lack of
    // dimensions is considered a success.
    EXPECT_EQ(none.InsertSlices(7, 0, 4), 0);  // never beyond the five extents
    ExpectConsistent(none);
}

TEST(MultiDimArrayReshape, RemoveSlices) {
    struct Case {
        const char* name;
        std::vector<std::vector<float>> rows;
        int dim, pos, n;
        int result;
        std::vector<int> extents;
        std::vector<float> elements;
    };
    const std::vector<std::vector<float>> line = {{1, 2, 3, 4, 5}};
    const std::vector<std::vector<float>> grid = {{1, 2, 3}, {4, 5, 6}};
    // Position plus count may not pass the extent: 4 + 2 on five elements is refused, not clipped,
    // while 5 + 0 is accepted. Removing everything reports 1 although no elements remain, unlike a
    // Resize to extent 0, which reports 0.
    const Case cases[] = {
        {"middle", line, 0, 1, 2, 1, {3}, {1, 4, 5}},
        {"tail", line, 0, 3, 2, 1, {3}, {1, 2, 3}},
        {"past the end", line, 0, 4, 2, 0, {5}, {1, 2, 3, 4, 5}},
        {"everything", line, 0, 0, 5, 1, {0}, {}},
        {"count 0", line, 0, 5, 0, 1, {5}, {1, 2, 3, 4, 5}},
        {"negative count", line, 0, 2, -1, 0, {5}, {1, 2, 3, 4, 5}},
        {"negative position", line, 0, -1, 1, 0, {5}, {1, 2, 3, 4, 5}},
        {"no such dimension", line, 1, 0, 1, 0, {5}, {1, 2, 3, 4, 5}},
        {"middle column", grid, 1, 1, 1, 1, {2, 2}, {1, 3, 4, 6}},
        {"first row", grid, 0, 0, 1, 1, {1, 3}, {4, 5, 6}},
        {"every column", grid, 1, 0, 3, 1, {2, 0}, {}},
    };
    for (const Case& c : cases) {
        FArr a = c.rows.size() == 1 ? Make1D(c.rows[0]) : Make2D(c.rows);
        EXPECT_EQ(a.RemoveSlices(c.dim, c.pos, c.n), c.result) << c.name;
        EXPECT_EQ(Extents(a), c.extents) << c.name;
        EXPECT_EQ(Elements(a), c.elements) << c.name;
        ExpectConsistent(a);
    }
    FArr shaped(D, 0);
    // The same call with count 0 succeeds on an array with elements; it is the lack of elements
    // that decides.
    EXPECT_EQ(shaped.RemoveSlices(0, 0, 0), 0);  // no elements: refused
}

TEST(MultiDimArrayReshape, InsertAndRemoveWithinARun) {
    struct Case {
        const char* name;
        bool insert;
        std::vector<std::vector<float>> rows;
        // i1 stays -1 for a line. In a grid, -1 means that whole rows move, and a column index
        // confines the move to row i0.
        int n, i0, i1;
        int result;
        std::vector<float> elements;
    };
    const std::vector<std::vector<float>> line = {{1, 2, 3, 4, 5}};
    const std::vector<std::vector<float>> grid = {{1, 2, 3}, {4, 5, 6}};
    // The run shifts inside fixed extents. Inserting 2 at index 1 of {1, 2, 3, 4, 5} pushes 4 and
    // 5 off the end; removing 2 there pulls 4 and 5 forward and fills the last two cells with the
    // default. A count larger than the rest of the run is cut down to it. The largest int checks
    // that this happens without adding it to an index, which would overflow.
    const Case cases[] = {
        {"insert into a line", true, line, 2, 1, -1, 1, {1, D, D, 2, 3}},
        {"insert at the end", true, line, 3, 4, -1, 1, {1, 2, 3, 4, D}},
        {"insert more than fit", true, line, 9, 1, -1, 1, {1, D, D, D, D}},
        {"insert the largest count", true, line, std::numeric_limits<int>::max(), 1, -1, 1,
         {1, D, D, D, D}},
        {"insert the largest count into one row", true, grid, std::numeric_limits<int>::max(), 0, 1, 1,
         {1, D, D, 4, 5, 6}},
        {"insert into one row", true, grid, 1, 0, 1, 1, {1, D, 2, 4, 5, 6}},
        {"insert a whole row", true, grid, 1, 1, -1, 1, {1, 2, 3, D, D, D}},
        {"insert a row in front", true, grid, 1, 0, -1, 1, {D, D, D, 1, 2, 3}},
        {"insert past the extent", true, line, 1, 5, -1, 0, {1, 2, 3, 4, 5}},
        {"insert past the second extent", true, grid, 1, 0, 3, 0, {1, 2, 3, 4, 5, 6}},
        {"insert count 0", true, line, 0, 2, -1, 1, {1, 2, 3, 4, 5}},
        {"insert negative count", true, line, -2, 2, -1, 0, {1, 2, 3, 4, 5}},
        {"insert negative index", true, line, 1, -3, -1, 0, {1, 2, 3, 4, 5}},
        {"remove from a line", false, line, 2, 1, -1, 1, {1, 4, 5, D, D}},
        {"remove the last", false, line, 1, 4, -1, 1, {1, 2, 3, 4, D}},
        {"remove reaching past the end", false, line, 3, 3, -1, 1, {1, 2, 3, D, D}},
        {"remove from one row", false, grid, 1, 1, 0, 1, {1, 2, 3, 5, 6, D}},
        {"remove a whole row", false, grid, 1, 0, -1, 1, {4, 5, 6, D, D, D}},
        {"remove past the extent", false, grid, 1, 2, -1, 0, {1, 2, 3, 4, 5, 6}},
        {"remove count 0", false, line, 0, 1, -1, 1, {1, 2, 3, 4, 5}},
        {"remove the largest count", false, grid, std::numeric_limits<int>::max(), 1, 1, 1,
         {1, 2, 3, 4, D, D}},
    };
    for (const Case& c : cases) {
        FArr a = c.rows.size() == 1 ? Make1D(c.rows[0]) : Make2D(c.rows);
        // Taken before the call as the reference, since neither operation may alter the shape of
        // an array that has elements.
        const std::vector<int> extents = Extents(a);
        const int r = c.insert ? a.InsertAt(c.n, c.i0, c.i1) : a.RemoveAt(c.n, c.i0, c.i1);
        EXPECT_EQ(r, c.result) << c.name;
        EXPECT_EQ(Extents(a), extents) << c.name;  // the extents stay
        EXPECT_EQ(Elements(a), c.elements) << c.name;
        ExpectConsistent(a);
    }
}

TEST(MultiDimArrayReshape, RunsOfSubBlocksMoveTogether) {
    // 2 x 3 x 2: inserting at (1, 1) moves the sub-blocks (1, j, *) only.
    FArr a(D, 2, 3, 2);
    for (int i = 0; i < a.count; ++i) a.data[i] = static_cast<float>(i);
    // Row 1 holds the sub-blocks {6, 7}, {8, 9} and {10, 11}. The first stays, a default block
    // enters at place 1, {8, 9} moves to place 2 and {10, 11} drops off.
    ASSERT_EQ(a.InsertAt(1, 1, 1), 1);
    EXPECT_EQ(Elements(a), (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7, D, D, 8, 9}));
    // Taking out {6, 7} moves the two blocks after it one place forward and leaves a default block
    // at the end of row 1. Row 0 is untouched.
    ASSERT_EQ(a.RemoveAt(1, 1, 0), 1);
    EXPECT_EQ(Elements(a), (std::vector<float>{0, 1, 2, 3, 4, 5, D, D, 8, 9, D, D}));
    // An index for a dimension the array does not have is refused.
    EXPECT_EQ(a.InsertAt(1, 0, 0, 0, 0), 0);
    EXPECT_EQ(a.RemoveAt(1, 0, 0, 0, 0, 0), 0);
}

TEST(MultiDimArrayReshape, InsertAtShapesArraysWithoutElements) {
    FArr a(D, 0);
    // An array without elements is shaped just large enough for the index, 0 + 1 = 1. The count of
    // 3 has no part in the extent.
    EXPECT_EQ(a.InsertAt(3, 0), 1);
    EXPECT_EQ(Extents(a), (std::vector<int>{1}));
    EXPECT_EQ(Elements(a), std::vector<float>{D});

    FArr b(D, 3, 0);
    EXPECT_EQ(b.InsertAt(1, 0), 0);  // the second index is missing
    EXPECT_EQ(Extents(b), (std::vector<int>{3, 0}));
    // Each extent grows to index + 1 where that is larger: the first stays 3, since index 0 needs
    // 1, and the second becomes 4 + 1 = 5.
    EXPECT_EQ(b.InsertAt(1, 0, 4), 1);
    EXPECT_EQ(Extents(b), (std::vector<int>{3, 5}));
    ExpectConsistent(b);

    FArr none;
    EXPECT_EQ(none.RemoveAt(1, 0), 0);
    EXPECT_EQ(FArr(D, 0).RemoveAt(1, 0), 0);
}

TEST(MultiDimArrayReshape, TextArraysKeepTheirTextsThroughReshaping) {
    MultiDimArray<CStr> a(CStr("?"), 3);
    a.At(0) = "A";
    a.At(1) = "B";
    a.At(2) = "C";
    // The texts go from A B C to A ? ? B C, then to ? ? B C ? once the first is removed, and
    // Resize adds one more default at the end.
    ASSERT_EQ(a.InsertSlices(0, 1, 2), 1);
    ASSERT_EQ(a.RemoveAt(1, 0), 1);
    ASSERT_EQ(a.Resize(6), 1);
    const char* expect[] = {"?", "?", "B", "C", "?", "?"};
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(a.Get(i).c_str(), expect[i]) << i;
    ASSERT_EQ(a.RemoveSlices(0, 0, 6), 1);
    EXPECT_EQ(a.data, nullptr);
}

TEST(MultiDimArrayReshape, TooLargeShapesFailWithoutChangingTheArray) {
    FArr a = Make1D({1, 2});
    // The extent would be 2 + 2147483647, more than an int holds. The sum has to be tested before
    // the two elements are moved.
    EXPECT_THROW(a.InsertSlices(0, 0, 2147483647), std::bad_alloc);
    EXPECT_EQ(Elements(a), (std::vector<float>{1, 2}));
    FArr b = Make2D({{1, 2}, {3, 4}});
    // The product is 2^32, so the size has to be rejected before the old 2 x 2 elements are
    // released.
    EXPECT_THROW(b.Resize(65536, 65536), std::bad_alloc);
    EXPECT_EQ(Elements(b), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(Extents(b), (std::vector<int>{2, 2}));
    FArr c;
    EXPECT_THROW(c.Create(0.0f, 100000, 100000), std::bad_alloc);
    EXPECT_EQ(c.GetNumDims(), 0);
    ExpectConsistent(c);
    // An index at the top of the int range cannot become an extent.
    FArr d(D, 0);
    // Shaping the array for this index would need the extent 2147483647 + 1.
    EXPECT_THROW(d.InsertAt(1, std::numeric_limits<int>::max()), std::bad_alloc);
    EXPECT_EQ(Extents(d), (std::vector<int>{0}));
    ExpectConsistent(d);
}

TEST(MultiDimArrayReshape, RandomOperationsKeepTheArrayConsistent) {
    // A fixed seed gives the engine the same sequence on each run. The distribution built on it is
    // not specified exactly by the standard, so step numbers may differ between libraries.
    std::mt19937 rng(12345);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    MultiDimArray<CStr> a(CStr("d"), 2, 3, 2);
    for (int step = 0; step < 3000; ++step) {
        const int op = pick(0, 6);
        const int i[5] = {pick(-2, 4), pick(-2, 4), pick(-2, 4), pick(-2, 4), pick(-2, 4)};
        switch (op) {
        // Results of the calls are ignored on purpose of the test: many of the random arguments
        // are out of range, and a refusal is as good an outcome as a change provided that the
        // fields stay consistent.
        case 0: a.Resize(pick(-1, 4), pick(-1, 4), pick(-1, 4), pick(-1, 2), pick(-1, 2)); break;
        case 1: a.InsertSlices(pick(-1, 5), pick(-1, 5), pick(-1, 3)); break;
        case 2: a.RemoveSlices(pick(-1, 5), pick(-1, 5), pick(-1, 3)); break;
        case 3: a.InsertAt(pick(-1, 3), i[0], i[1], i[2], i[3], i[4]); break;
        case 4: a.RemoveAt(pick(-1, 3), i[0], i[1], i[2], i[3], i[4]); break;
        // Some of these indices are outside the array, so the text may go to the copy of the
        // default and be dropped.
        case 5: a.At(i[0], i[1], i[2], i[3], i[4]) = CStr(step); break;
        case 6: {
            MultiDimArray<CStr> b;
            b = a;
            a = b;
            break;
        }
        }
        ExpectConsistent(a);
        // A failed ASSERT inside the helper does not end this loop. Stopping at the first bad step
        // names the operation that caused it, before later ones pile further failures on top.
        if (HasFailure()) {
            ADD_FAILURE() << "step " << step << " op " << op;
            return;
        }
        for (int k = 0; k < a.count; ++k) ASSERT_NE(a.data[k].c_str(), nullptr);
    }
}

// ------------------------------------------------------------ sorting

TEST(MultiDimArraySort, SortsEveryRunOfTheLastDimension) {
    FArr a = Make2D({{3, 1, 2}, {9, 7, 8}});
    // Each row is a run of its own, so 3 and 9 stay in their rows. The argument 0 sorts upwards
    // and 1 downwards.
    a.SortLastDimension(0);
    EXPECT_EQ(Elements(a), (std::vector<float>{1, 2, 3, 7, 8, 9}));
    a.SortLastDimension(1);
    EXPECT_EQ(Elements(a), (std::vector<float>{3, 2, 1, 9, 8, 7}));

    FArr line = Make1D({2.5f, -1, 2.5f, 0});
    line.SortLastDimension(0);
    EXPECT_EQ(Elements(line), (std::vector<float>{-1, 0, 2.5f, 2.5f}));

    // A 2 x 2 x 2 array has four runs of two elements, and each pair is put in order separately.
    FArr three(0.0f, 2, 2, 2);
    const float v[] = {2, 1, 4, 3, 6, 5, 8, 7};
    std::copy(v, v + 8, three.data);
    three.SortLastDimension(0);
    EXPECT_EQ(Elements(three), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));

    FArr none;
    none.SortLastDimension(0);  // nothing to sort
    FArr shaped(0.0f, 3, 0);
    shaped.SortLastDimension(1);
    EXPECT_EQ(shaped.data, nullptr);
}

TEST(MultiDimArraySort, SortRangeTouchesOnlyItsElements) {
    // Both ends belong to the range: 1 to 3 sorts the three elements 4, 3, 2 and leaves the 5 and
    // the 1 at the ends alone. In {2, 5} the last index is one past the final element, and the
    // whole call is dropped, not clipped.
    struct Case { int first, last, descending; std::vector<float> elements; };
    const Case cases[] = {
        {1, 3, 0, {5, 2, 3, 4, 1}},
        {0, 4, 0, {1, 2, 3, 4, 5}},
        {0, 4, 1, {5, 4, 3, 2, 1}},
        {2, 2, 0, {5, 4, 3, 2, 1}},
        {3, 1, 0, {5, 4, 3, 2, 1}},   // first after last: left alone
        {-1, 2, 0, {5, 4, 3, 2, 1}},  // outside the elements: left alone
        {2, 5, 0, {5, 4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        FArr a = Make1D({5, 4, 3, 2, 1});
        a.SortRange(c.first, c.last, c.descending);
        EXPECT_EQ(Elements(a), c.elements) << c.first << ".." << c.last;
    }
    // Offsets 0 to 3 exist in this 2 x 2 array, but a range sort on two dimensions leaves it
    // unchanged.
    FArr two = Make2D({{3, 2}, {1, 0}});
    two.SortRange(0, 3, 0);
    EXPECT_EQ(Elements(two), (std::vector<float>{3, 2, 1, 0}));
}

TEST(MultiDimArraySort, NotANumberDoesNotBreakTheSort) {
    // NaN compares false with every number, in both directions, so a plain less-than is not a
    // valid ordering for a sort. The expected result puts the numbers first and the NaNs behind
    // them.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    FArr a = Make1D({3, nan, 1, nan, 2, 0, nan, -1});
    a.SortLastDimension(0);
    EXPECT_EQ((std::vector<float>(a.data, a.data + 5)), (std::vector<float>{-1, 0, 1, 2, 3}));
    // NaN is the one value unequal to itself. For the same reason the whole list cannot be
    // compared with an expected vector.
    for (int i = 5; i < 8; ++i) EXPECT_TRUE(a.data[i] != a.data[i]);
}

// ------------------------------------------------------------ file record

TEST(MultiDimArrayRecord, StoredBytesFollowTheRecordLayout) {
    FArr a(0.0f, 3, 4);
    for (int i = 0; i < 12; ++i) a.data[i] = static_cast<float>(i) + 0.5f;
    // The head is the number of dimensions, one extent for each and the element count, all four
    // bytes wide; the elements follow in row-major order.
    std::vector<uint8_t> expect = Bytes({2, 3, 4, 12});
    AppendFloats(expect, Elements(a));
    EXPECT_EQ(Stored(a), expect);

    FArr shaped(0.0f, 2, 0);
    // An array without elements still stores its extents, so 2 x 0 can be told from an array
    // without dimensions, whose record is two zeros.
    EXPECT_EQ(Stored(shaped), Bytes({2, 2, 0, 0}));
    FArr none;
    EXPECT_EQ(Stored(none), Bytes({0, 0}));

    MultiDimArray<short> s(0, 2);
    s.At(0) = -2;
    s.At(1) = 0x0102;
    // Low bytes come first: -2 is 0xFFFE and is stored as FE FF, and 0x0102 as 02 01. Elements
    // follow the head without padding.
    EXPECT_EQ(Stored(s), (std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0xFE, 0xFF, 2, 1}));

    MultiDimArray<char> c('x', 1);
    EXPECT_EQ(Stored(c), (std::vector<uint8_t>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 'x'}));

    MultiDimArray<CStr> t(CStr(""), 2);
    t.At(0) = "ab";
    std::vector<uint8_t> texts = Bytes({1, 2, 2});
    // Each text is a length byte and then its characters, without a terminating zero, so the text
    // of no characters is the single byte 0.
    for (int b : {2, int('a'), int('b'), 0}) texts.push_back(static_cast<uint8_t>(b));
    EXPECT_EQ(Stored(t), texts);

    MultiDimArray<double> d(1.0, 1);
    std::vector<uint8_t> dbl = Bytes({1, 1, 1});
    // 1.0 has the bit pattern 0x3FF0000000000000, written from its low byte upwards.
    for (int b : {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}) dbl.push_back(static_cast<uint8_t>(b));
    EXPECT_EQ(Stored(d), dbl);
}

TEST(MultiDimArrayRecord, RoundTripsEveryElementType) {
    MultiDimArray<int> ints(-1, 2, 2);
    for (int i = 0; i < 4; ++i) ints.data[i] = i * 1000000 - 7;
    // The receiving array already has two dimensions, because a record whose dimension count
    // differs from the array's is refused.
    MultiDimArray<int> intsBack(0, 0, 0);
    ASSERT_EQ(LoadCause(intsBack, Stored(ints)), 0);
    EXPECT_EQ(Elements(intsBack), Elements(ints));
    EXPECT_EQ(intsBack.defaultValue, 0);  // the default element is not stored

    MultiDimArray<double> dbl(0.0, 1, 2, 3);
    for (int i = 0; i < 6; ++i) dbl.data[i] = 1.0 / (i + 1);
    MultiDimArray<double> dblBack(0.0, 0, 0, 0);
    ASSERT_EQ(LoadCause(dblBack, Stored(dbl)), 0);
    EXPECT_EQ(Elements(dblBack), Elements(dbl));
    EXPECT_EQ(Extents(dblBack), (std::vector<int>{1, 2, 3}));

    MultiDimArray<CStr> texts(CStr(""), 3);
    texts.At(0) = "Span 1";
    // With 300 characters the length does not fit in one byte, so this text also takes the longer
    // form of the length through the round trip.
    texts.At(2) = std::string(300, 'q').c_str();
    // The target starts with five texts and has to come down to the three stored.
    MultiDimArray<CStr> textsBack(CStr("-"), 5);
    ASSERT_EQ(LoadCause(textsBack, Stored(texts)), 0);
    ASSERT_EQ(textsBack.GetExtent(0), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(textsBack.Get(i), texts.Get(i));

    FArr none;
    FArr noneBack;
    ASSERT_EQ(LoadCause(noneBack, Stored(none)), 0);
    EXPECT_EQ(noneBack.GetNumDims(), 0);
}

namespace {
// A record element with its own fields in its own order.
struct TestRecord {
    int16_t kind = -1;
    float value = 0.0f;
    // One method serves both directions. The two branches have to name the fields in the same
    // order, or a stored record would be read into the wrong ones.
    void Serialize(Archive& ar) {
        if (ar.IsStoring()) ar << kind << value;
        else ar >> kind >> value;
    }
    // Two bytes of kind and four of value as stored. This is not sizeof, which may include padding
    // between the fields that the archive does not write.
    static constexpr unsigned kArchiveMinBytes = 6;
};
// One with archive operators and no declared size.
struct TestPair {
    int32_t a = 0, b = 0;
};
// The two operators have to agree on the field order. No minimum size is declared for this type,
// so Load has to manage without one.
Archive& operator<<(Archive& ar, const TestPair& p) { return ar << p.a << p.b; }
Archive& operator>>(Archive& ar, TestPair& p) { return ar >> p.a >> p.b; }
}  // namespace

TEST(MultiDimArrayRecord, RecordElementsUseTheirOwnForm) {
    MultiDimArray<TestRecord> a(TestRecord{}, 2);
    EXPECT_EQ(a.Get(0).kind, -1);  // the record's own default state
    a.At(1).kind = 7;
    a.At(1).value = 2.5f;
    const std::vector<uint8_t> bytes = Stored(a);
    // Twelve bytes of head for one dimension, its extent and the count, then two records of six
    // bytes.
    EXPECT_EQ(bytes.size(), 12u + 2 * 6);
    MultiDimArray<TestRecord> back(TestRecord{}, 0);
    ASSERT_EQ(LoadCause(back, bytes), 0);
    EXPECT_EQ(back.Get(1).kind, 7);
    EXPECT_EQ(back.Get(1).value, 2.5f);

    // Two records stated with six bytes each need twelve bytes behind the
    // count: the record ends inside its elements.
    std::vector<uint8_t> shortOfBytes = Bytes({1, 2, 2});
    // Eleven bytes are one fewer than the 2 * 6 required.
    shortOfBytes.resize(shortOfBytes.size() + 11);
    MultiDimArray<TestRecord> refused(TestRecord{}, 0);
    EXPECT_EQ(LoadCause(refused, shortOfBytes), ArchiveException::endOfFile);
    // The extent is still 0, so the shortage was noticed before the array was resized.
    EXPECT_EQ(refused.GetExtent(0), 0);

    MultiDimArray<TestPair> p(TestPair{}, 1, 1);
    p.At(0, 0) = {3, 4};
    MultiDimArray<TestPair> pBack(TestPair{}, 0, 0);
    ASSERT_EQ(LoadCause(pBack, Stored(p)), 0);
    EXPECT_EQ(pBack.Get(0, 0).b, 4);
}

namespace {
// A record of plain bytes whose own default state is not all zero.
struct PlainRecord {
    short flag = 3;
    float level = 1.5f;
    float width = -2.0f;
};
// Compares the fields' bits, so that 0.0f and -0.0f count as different. Comparing the raw memory
// of the struct would also take in padding bytes, whose content is not defined.
bool SameBytes(const PlainRecord& a, const PlainRecord& b) {
    return std::bit_cast<uint32_t>(a.level) == std::bit_cast<uint32_t>(b.level) &&
           std::bit_cast<uint32_t>(a.width) == std::bit_cast<uint32_t>(b.width) && a.flag == b.flag;
}
}  // namespace

// Fresh cells of a record array hold the array's default, field by field
// and bit for bit, whether that default is all zero or not, through every
// way an array gets fresh cells.
TEST(MultiDimArrayRecord, FreshRecordsHoldTheDefault) {
    const PlainRecord zero{0, 0.0f, 0.0f};
    // Equal to the zero record under ==, but with the sign bit set. Filling cells with zero bytes
    // on the strength of such a comparison would lose the sign.
    const PlainRecord negativeZero{0, -0.0f, 0.0f};
    const PlainRecord own{};
    for (const PlainRecord& def : {zero, negativeZero, own}) {
        MultiDimArray<PlainRecord> a(def, 2, 3);
        // This cell is followed through the changes: two new columns at place 1 move it from (1,
        // 2) to (1, 4), the added row leaves it there, and the insertion at (0, 0) shifts row 0
        // alone.
        a.At(1, 2).flag = 9;
        ASSERT_EQ(a.InsertSlices(1, 1, 2), 1);
        ASSERT_EQ(a.Resize(3, 5), 1);
        ASSERT_EQ(a.InsertAt(1, 0, 0), 1);
        MultiDimArray<PlainRecord> copy(a);
        for (int i = 0; i < a.count; ++i) {
            // Skips the marked cell wherever it is; the check after the loop makes sure of its
            // place.
            if (a.data[i].flag == 9) continue;  // the one written
            EXPECT_TRUE(SameBytes(a.data[i], def)) << i;
            EXPECT_TRUE(SameBytes(copy.data[i], a.data[i])) << i;
        }
        EXPECT_EQ(a.Get(1, 4).flag, 9);
        // Overwrites a cell with values that differ from all three defaults, so FillDefault has to
        // do real work even where the cell held the default before.
        a.data[0] = PlainRecord{7, 7.0f, 7.0f};
        a.FillDefault();
        EXPECT_TRUE(SameBytes(a.data[0], def));
    }
}

// A large table of wide records (as the reinforcement layers are: a strip,
// kind and layer table grown to thousands of layers) gives every new cell
// the default and keeps the cells that were there, through growing,
// copying and shrinking.
TEST(MultiDimArrayRecord, LargeTablesOfWideRecordsHoldTheDefault) {
    // The 27 values not listed are zero, so the default mixes zero and non-zero bytes. The
    // defaulted comparison covers each field.
    struct WideRecord {
        short kind = 'N';
        float values[30] = {1.0f, -2.0f, 0.5f};
        int index = -1;
        bool operator==(const WideRecord&) const = default;
    };
    const WideRecord def{};
    MultiDimArray<WideRecord> a(def, 3, 6, 1);
    a.At(2, 5, 0).index = 77;
    // The last dimension grows from 1 to 5000, so the existing cells move apart: (2, 5, 0) goes
    // from offset 17 to 17 * 5000 = 85000. The cells between have to be filled, not left with
    // remains of moved ones.
    ASSERT_EQ(a.Resize(3, 6, 5000), 1);
    const MultiDimArray<WideRecord> copy(a);
    // The cast gives both pointers the same const type, which the braced list needs to have one
    // element type.
    for (const MultiDimArray<WideRecord>* t : {static_cast<const MultiDimArray<WideRecord>*>(&a), &copy}) {
        ASSERT_EQ(t->count, 3 * 6 * 5000);
        for (int i = 0; i < t->count; ++i) {
            const bool written = i == (2 * 6 + 5) * 5000;
            EXPECT_EQ(t->data[i].index, written ? 77 : -1) << i;
            if (!written) EXPECT_EQ(t->data[i], def) << i;
        }
    }
    // Shrinking draws the cells together again; the marked one moves to offset 17 * 2 = 34.
    ASSERT_EQ(a.Resize(3, 6, 2), 1);
    EXPECT_EQ(a.Get(2, 5, 0).index, 77);
    EXPECT_EQ(a.Get(2, 5, 1), def);
}

TEST(MultiDimArrayRecord, LoadingTakesTheStoredExtents) {
    std::vector<uint8_t> bytes = Bytes({2, 3, 4, 12});
    std::vector<float> values;
    for (int i = 0; i < 12; ++i) values.push_back(static_cast<float>(i * i));
    AppendFloats(bytes, values);
    FArr a(0.5f, 0, 0);
    ASSERT_EQ(LoadCause(a, bytes), 0);
    EXPECT_EQ(Extents(a), (std::vector<int>{3, 4}));
    EXPECT_EQ(Elements(a), values);
    // The record carries no default element, so loading leaves the array's own in place.
    EXPECT_EQ(a.defaultValue, 0.5f);

    // An array with elements is resized to the stored extents as well.
    FArr b(0.5f, 7, 1);
    // Seven elements become twelve. The earlier shape has to match in its number of dimensions,
    // not in its extents.
    ASSERT_EQ(LoadCause(b, bytes), 0);
    EXPECT_EQ(Extents(b), (std::vector<int>{3, 4}));
    EXPECT_EQ(Elements(b), values);

    FArr c = Make1D({1, 2, 3});
    // A stored extent of 0 with count 0 is a valid record: it empties the array, which keeps its
    // one dimension.
    ASSERT_EQ(LoadCause(c, Bytes({1, 0, 0})), 0);
    EXPECT_EQ(Extents(c), (std::vector<int>{0}));
    EXPECT_EQ(c.data, nullptr);

    FArr none;
    ASSERT_EQ(LoadCause(none, Bytes({0, 0})), 0);
    EXPECT_EQ(none.GetNumDims(), 0);
}

TEST(MultiDimArrayRecord, DamagedRecordsAreRefused) {
    struct Case {
        const char* name;
        int arrayDims;
        std::vector<uint8_t> bytes;
        int cause;
        // Shows how far the load came. Zeros mean the record was refused before the resize; {3}
        // means the extents were taken over first and the count was found wrong afterwards.
        std::vector<int> extentsAfter;  // of the receiving array
    };
    // Puts n floats of 1 behind the head, whatever the head states, so the count and the bytes
    // present can be made to disagree.
    auto withFloats = [](std::vector<uint8_t> head, int n) {
        AppendFloats(head, std::vector<float>(static_cast<size_t>(n), 1.0f));
        return head;
    };
    const int bad = ArchiveException::badIndex;
    // Several heads are consistent on the surface. Two extents of -1 multiply to the stated count
    // of 1, so each extent is judged alone. 65536 * 65536 is 2^32, which wraps to the stated 0 in
    // 32 bits. 65536 * 32767 is 2147418112 and does fit an int, yet the count 0 contradicts it and
    // no resize may happen. With a wrong count and missing elements together, the count decides
    // the cause.
    const Case cases[] = {
        {"dims differ", 1, withFloats(Bytes({2, 1, 1, 1}), 1), bad, {0}},
        {"dims above 5", 1, Bytes({6, 1, 1, 1, 1, 1, 1, 1}), bad, {0}},
        {"negative dims", 1, Bytes({-1, 1, 1}), bad, {0}},
        {"extent 65537", 1, withFloats(Bytes({1, 65537, 65537}), 65537), bad, {0}},
        {"extent below -1", 1, Bytes({1, -2, 0}), bad, {0}},
        {"extents of -1", 2, withFloats(Bytes({2, -1, -1, 1}), 1), bad, {0, 0}},
        {"count short of the product", 1, withFloats(Bytes({1, 3, 2}), 3), bad, {3}},
        {"negative count", 1, withFloats(Bytes({1, 3, -3}), 3), bad, {3}},
        {"count without dims", 0, withFloats(Bytes({0, 1}), 1), bad, {}},
        // Elements that cannot all be in the file: refused before the
        // resize, as the end of the file unless the count itself is wrong.
        {"elements missing", 1, withFloats(Bytes({1, 3, 3}), 2), ArchiveException::endOfFile, {0}},
        {"many elements missing", 1, Bytes({1, 65536, 65536}), ArchiveException::endOfFile, {0}},
        {"count short of the product, elements missing", 1, withFloats(Bytes({1, 3, 2}), 2), bad, {0}},
        {"count missing after large extents", 2, Bytes({2, 300, 300}), ArchiveException::endOfFile,
         {0, 0}},
        {"huge product, count 0", 2, Bytes({2, 65536, 65536, 0}), bad, {0, 0}},
        {"product just below 2^31", 2, Bytes({2, 65536, 32767, 0}), bad, {0, 0}},
        {"five huge extents", 5, Bytes({5, 65536, 65536, 65536, 65536, 65536, 0}), bad,
         {0, 0, 0, 0, 0}},
        {"cut inside the extents", 2, Bytes({2, 3}), ArchiveException::endOfFile, {0, 0}},
        {"cut before the count", 1, Bytes({1, 0}), ArchiveException::endOfFile, {0}},
    };
    for (const Case& c : cases) {
        // Built anew for each case with zero extents, so any other extent afterwards comes from
        // the record.
        FArr a = ArrayOfDims(c.arrayDims, 0);
        EXPECT_EQ(LoadCause(a, c.bytes), c.cause) << c.name;
        EXPECT_EQ(Extents(a), c.extentsAfter) << c.name;
        ExpectConsistent(a);
    }
}

// A refused head leaves the archive just after the value refused, whether
// the file ends there or goes on.
TEST(MultiDimArrayRecord, ARefusedHeadStopsAfterTheValueRefused) {
    struct Case {
        const char* name;
        int arrayDims;
        std::vector<uint8_t> head;
        // Counts four bytes for each value read: 4 after the dimension count, 12 after the second
        // extent, 24 after the fifth.
        size_t stopsAt;
    };
    const Case cases[] = {
        {"dims differ", 1, Bytes({2, 1, 1}), 4},
        {"dims above 5", 2, Bytes({7, 1}), 4},
        {"first extent negative", 2, Bytes({2, -1, 3}), 8},
        {"second extent above 65536", 2, Bytes({2, 3, 65537}), 12},
        {"last of five extents negative", 5, Bytes({5, 1, 1, 1, 1, -5}), 24},
    };
    for (const Case& c : cases)
        for (size_t padding : {size_t{0}, size_t{40}}) {
            // Extents of 2 give the array elements, so the last check can tell whether the refused
            // head disturbed them.
            FArr a = ArrayOfDims(c.arrayDims, 2);
            std::vector<uint8_t> bytes = c.head;
            bytes.resize(bytes.size() + padding, 0);
            // The archive is kept here instead of going through LoadCause, because its position is
            // needed after the exception.
            Archive ar(std::move(bytes));
            int cause = 0;
            try {
                a.Load(ar);
            } catch (const ArchiveException& ex) {
                cause = ex.cause;
            }
            EXPECT_EQ(cause, ArchiveException::badIndex) << c.name << " padding " << padding;
            EXPECT_EQ(ar.Position(), c.stopsAt) << c.name << " padding " << padding;
            EXPECT_EQ(Elements(a), std::vector<float>(static_cast<size_t>(a.count), 0.0f)) << c.name;
        }
}

TEST(MultiDimArrayRecord, ExtentsUpTo65536PassTheExtentTest) {
    // 65536 is the largest extent accepted; the damaged records above include 65537 with all its
    // elements present, and it is refused.
    std::vector<uint8_t> bytes = Bytes({1, 65536, 65536});
    AppendFloats(bytes, std::vector<float>(65536, 3.0f));
    FArr a(0.0f, 0);
    ASSERT_EQ(LoadCause(a, bytes), 0);
    EXPECT_EQ(a.GetExtent(0), 65536);
    EXPECT_EQ(a.Get(65535), 3.0f);
}

TEST(MultiDimArrayRecord, EveryCutOfARecordIsRefused) {
    MultiDimArray<CStr> texts(CStr(""), 2, 2);
    texts.At(0, 0) = "first";
    // A text of 260 characters puts a length of more than one byte into the record, so some cuts
    // fall inside the length itself.
    texts.At(1, 1) = std::string(260, 'w').c_str();
    const std::vector<uint8_t> full = Stored(texts);
    // Stops one byte short of the full record, since the whole one would load.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        MultiDimArray<CStr> a(CStr("-"), 0, 0);
        const int cause = LoadCause(a, std::vector<uint8_t>(full.begin(), full.begin() + cut));
        // The cause depends on where the cut falls, so either is accepted. A return of 0 would
        // mean that a shortened record passed as complete.
        EXPECT_TRUE(cause == ArchiveException::endOfFile || cause == ArchiveException::badIndex)
            << "cut " << cut << " cause " << cause;
        ExpectConsistent(a);
    }

    // Repeated with plain numbers, whose elements have a fixed size, unlike the texts above.
    FArr floats(0.0f, 2, 3);
    const std::vector<uint8_t> fullF = Stored(floats);
    for (size_t cut = 0; cut < fullF.size(); ++cut) {
        FArr a(0.0f, 0, 0);
        const int cause = LoadCause(a, std::vector<uint8_t>(fullF.begin(), fullF.begin() + cut));
        EXPECT_TRUE(cause == ArchiveException::endOfFile || cause == ArchiveException::badIndex)
            << "cut " << cut << " cause " << cause;
        ExpectConsistent(a);
    }
}

TEST(MultiDimArrayRecord, ChangedBytesNeverBreakTheArray) {
    MultiDimArray<CStr> texts(CStr(""), 2, 3);
    for (int i = 0; i < 6; ++i) texts.data[i] = CStr(i * 11);
    const std::vector<uint8_t> full = Stored(texts);
    for (size_t pos = 0; pos < full.size(); ++pos) {
        // Tries each of these values at each byte of the record, which reaches the dimension
        // count, the extents, the element count, the text lengths and the characters alike.
        for (uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF}) {
            std::vector<uint8_t> bytes = full;
            bytes[pos] = value;
            MultiDimArray<CStr> a(CStr(""), 0, 0);
            Archive ar(std::move(bytes));
            // Both outcomes are accepted: a changed character still gives a valid record, a
            // changed extent usually does not. Exceptions of another type are not caught here and
            // fail the test.
            try {
                a.Load(ar);
            } catch (const ArchiveException&) {
            }
            ExpectConsistent(a);
            for (int i = 0; i < a.count; ++i) ASSERT_NE(a.data[i].c_str(), nullptr);
        }
    }
}

namespace {
// The elements' bytes, so that -0 and NaN payloads count.
template <typename T>
std::vector<uint8_t> ElementBytes(const MultiDimArray<T>& a) {
    // The size is 0 for an array without elements; the guard below then keeps the null data
    // pointer away from memcpy.
    std::vector<uint8_t> out(static_cast<size_t>(a.allocated ? a.count : 0) * sizeof(T));
    if (!out.empty()) std::memcpy(out.data(), a.data, out.size());
    return out;
}

// Loads the bytes once the plain way and once one element at a time (the
// way a record of elements of their own form is read): the same cause and
// the same array, element bytes and all, at every cut of the record. The
// targets have the shape of `shape` (the source's when not given), their
// elements not the source's.
template <typename T>
void ExpectBulkLoadAsElementByElement(MultiDimArray<T>& source, const MultiDimArray<T>* shape = nullptr) {
    const std::vector<uint8_t> full = Stored(source);
    // Runs up to and including the full length, so a successful load is compared as well as each
    // refused one.
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        SCOPED_TRACE("cut " + std::to_string(cut));
        const std::vector<uint8_t> bytes(full.begin(), full.begin() + cut);
        MultiDimArray<T> plain(shape ? *shape : source);
        // Old contents are 7 so that cells which a refused load left alone differ from cells it
        // read or filled with the default.
        for (int i = 0; i < plain.count; ++i) plain.data[i] = T(7);
        // Copied after the fill, so both targets start with the same elements and any difference
        // comes from the way of reading.
        MultiDimArray<T> oneByOne(plain);
        const int plainCause = LoadCause(plain, bytes);
        int oneCause = 0;
        // Braces are needed: with round brackets the line would declare a function taking a vector
        // named bytes.
        Archive ar{std::vector<uint8_t>(bytes)};
        try {
            // Hands LoadWith a reader for a single element, so the numbers pass through the
            // archive one at a time instead of in one block.
            oneByOne.LoadWith(ar, [](Archive& a, T& v) { a >> v; });
        } catch (const ArchiveException& e) {
            oneCause = e.cause;
        }
        EXPECT_EQ(plainCause, oneCause);
        EXPECT_EQ(Extents(plain), Extents(oneByOne));
        // On a refused record too, the elements have to match byte for byte, so the block read may
        // not leave behind more or less than the single reads would.
        EXPECT_EQ(ElementBytes(plain), ElementBytes(oneByOne));
    }
}
}  // namespace

TEST(MultiDimArrayRecord, NumbersReadInOneGoMatchReadingThemOneByOne) {
    FArr floats(0.0f, 2, 3);
    // Values that arithmetic or an ordinary comparison could hide: a negative zero, a NaN, an
    // infinity and 3e-42, which is below the smallest normal float.
    const float special[6] = {1.5f, -0.0f, std::numeric_limits<float>::quiet_NaN(),
                              -std::numeric_limits<float>::infinity(), 3e-42f, -7.25f};
    // Copies the bytes, so that no conversion can alter a special value on its way in.
    std::memcpy(floats.data, special, sizeof special);
    floats.data[2] = std::bit_cast<float>(0x7fc01234u);  // a NaN with a payload
    ExpectBulkLoadAsElementByElement(floats);

    MultiDimArray<short> shorts(0, 5);
    // Runs from -32768, the lowest short, up to 3232, which covers both signs.
    for (int i = 0; i < 5; ++i) shorts.data[i] = static_cast<short>(-32768 + 9000 * i);
    ExpectBulkLoadAsElementByElement(shorts);

    MultiDimArray<double> doubles(0.0, 2, 2);
    // Fractions such as -1/3 have no exact binary form, so the low bytes of each double are in
    // use.
    for (int i = 0; i < 4; ++i) doubles.data[i] = -1.0 / (i + 3);
    ExpectBulkLoadAsElementByElement(doubles);

    MultiDimArray<char> chars('N', 4);
    // Includes a zero byte and 0xFF, which must pass as ordinary elements. The hex escape ends
    // before the N, as N is not a hex digit, so the literal holds exactly the four bytes copied.
    std::memcpy(chars.data, "Y\0\xffN", 4);
    ExpectBulkLoadAsElementByElement(chars);
}

TEST(MultiDimArrayRecord, NumbersReadIntoAnotherShapeMatchReadingThemOneByOne) {
    // A stored 2 x 3 table read into arrays that hold other extents: as
    // many cells in another shape, more, fewer, and none yet. A record cut
    // short or with a wrong count leaves each target as the element-wise
    // read does (cells kept where the stored extents still hold them).
    FArr source(0.0f, 2, 3);
    for (int i = 0; i < 6; ++i) source.data[i] = 0.5f * static_cast<float>(i + 1);
    // The -0.0f default shows up in cells that the resize to 2 x 3 adds, where the byte comparison
    // tells it from 0.
    const FArr shapes[] = {FArr(2.0f, 3, 2), FArr(2.0f, 4, 5), FArr(2.0f, 1, 2), FArr(2.0f, 0, 0), FArr(-0.0f, 2, 1)};
    for (const FArr& shape : shapes) {
        SCOPED_TRACE("target " + std::to_string(shape.GetExtent(0)) + " x " + std::to_string(shape.GetExtent(1)));
        ExpectBulkLoadAsElementByElement(source, &shape);
    }
    // A count that does not fit the stored extents.
    std::vector<uint8_t> wrongCount = Bytes({2, 2, 3, 5});
    AppendFloats(wrongCount, {1, 2, 3, 4, 5, 6});
    FArr plain(2.0f, 3, 2), oneByOne(2.0f, 3, 2);
    for (int i = 0; i < 6; ++i) plain.data[i] = oneByOne.data[i] = static_cast<float>(10 + i);
    EXPECT_EQ(LoadCause(plain, wrongCount), ArchiveException::badIndex);
    Archive ar(wrongCount);
    EXPECT_THROW(oneByOne.LoadWith(ar, [](Archive& a, float& v) { a >> v; }), ArchiveException);
    EXPECT_EQ(Extents(plain), (std::vector<int>{2, 3}));
    EXPECT_EQ(ElementBytes(plain), ElementBytes(oneByOne));
    // The target's 13 was at (1, 1) before and stays there when 3 x 2 becomes 2 x 3. Had elements
    // been read, the cell would hold the stored 5. The new third column holds the default of 2.
    EXPECT_EQ(plain.Get(1, 1), 13.0f);
    EXPECT_EQ(plain.Get(1, 2), 2.0f);
}

TEST(MultiDimArray, FreshElementsHoldTheDefaultBitForBit) {
    // -0.0f equals 0.0f and NaN equals nothing under ==, so both would mislead a fill that picks
    // its method by comparing values; hence the comparison of bits.
    for (float def : {0.0f, -0.0f, 1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        FArr a(def, 3, 4);
        a.Resize(5, 6);
        for (int i = 0; i < a.count; ++i)
            EXPECT_EQ(std::bit_cast<uint32_t>(a.data[i]), std::bit_cast<uint32_t>(def)) << i;
        a.data[0] = 9.0f;
        a.FillDefault();
        EXPECT_EQ(std::bit_cast<uint32_t>(a.data[0]), std::bit_cast<uint32_t>(def));
    }
    MultiDimArray<short> s(0, 4);
    // The first argument is the default, the next the extent. The cells go from 0 to -1 and back
    // to 0, so leftovers of the earlier contents would show each time.
    s.Create(-1, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.data[i], -1);
    s.Create(0, 2, 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.data[i], 0);
}

// Small tables of plain elements lie inside the array object: every way an
// array is copied, moved or reshaped keeps each array's own elements, and
// no two arrays ever share them.
TEST(MultiDimArray, SmallTablesKeepTheirElementsThroughEveryChange) {
    struct Case {
        const char* what;
        // Builds and returns the array by value, so the result is carried out of the function
        // before it is examined.
        std::function<FArr()> make;
        std::vector<int> extents;
        std::vector<float> elements;
    };
    const Case cases[] = {
        {"moved", [] { FArr a = Make1D({1, 2, 3}); return FArr(std::move(a)); }, {3}, {1, 2, 3}},
        {"moved into a small table",
         [] {
             // If a still pointed at elements inside b after the move, the assignment of {5} would
             // overwrite them and the result would no longer read 1, 2, 3.
             FArr a = Make1D({7, 8}), b = Make1D({1, 2, 3});
             a = std::move(b);
             b = Make1D({5});  // the source used again after the move
             return a;
         },
         {3}, {1, 2, 3}},
        {"moved into itself",
         [] {
             FArr a = Make1D({1, 2});
             FArr& same = a;
             a = std::move(same);
             return a;
         },
         {2}, {1, 2}},
        {"swapped with a large table",
         [] {
             // std::swap moves three times through a temporary, so elements inside one object
             // change places with storage on the heap.
             FArr a = Make1D({1, 2}), b(4.0f, 40);
             std::swap(a, b);
             return b;
         },
         {2}, {1, 2}},
        {"grown inside its own storage",
         [] {
             FArr a = Make1D({1, 2});
             a.Resize(4);
             return a;
         },
         {4}, {1, 2, D, D}},
        {"shrunk, then grown again",
         [] {
             // The cells of 3 and 4 are given up by the first Resize. They must not come back when
             // the second one grows the array to 2 x 3 again.
             FArr a = Make2D({{1, 2}, {3, 4}});
             a.Resize(1, 2);
             a.Resize(2, 3);
             return a;
         },
         {2, 3}, {1, 2, D, D, D, D}},
        {"grown past its own storage and back",
         [] {
             // The elements go from the object to larger storage and back; the third cell is new
             // and has to hold the default.
             FArr a = Make1D({1, 2});
             a.Resize(100);
             a.Resize(3);
             return a;
         },
         {3}, {1, 2, D}},
        {"made afresh from one of its own elements",
         [] {
             // The argument refers to the 6 in the array's own storage, which Create fills again,
             // so the value has to be taken before the first cell is written.
             FArr a = Make1D({1, 6});
             a.Create(a.At(1), 3);
             return a;
         },
         {3}, {6, 6, 6}},
        {"slice inserted and element removed",
         [] {
             // The new row gives {1, 2}, {D, D}, {3, 4}. Removing (2, 0) then moves the 4 to the
             // front of the last row and leaves a default behind it.
             FArr a = Make2D({{1, 2}, {3, 4}});
             a.InsertSlices(0, 1, 1);
             a.RemoveAt(1, 2, 0);
             return a;
         },
         {3, 2}, {1, 2, D, D, 4, D}},
        {"carried through a growing list of arrays",
         [] {
             // As the list grows it relocates its arrays. A data pointer into the old object would
             // be left dangling, so it has to be set anew for each new place.
             std::vector<FArr> list;
             for (int i = 0; i < 20; ++i) list.push_back(Make1D({float(i), float(i + 1)}));
             return list[13];
         },
         {2}, {13, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FArr a = c.make();
        ExpectConsistent(a);
        EXPECT_EQ(Extents(a), c.extents);
        EXPECT_EQ(Elements(a), c.elements);
        // A copy is a table of its own.
        FArr copy = a;
        // The two writes cover both shapes. In a one-dimensional copy both reach element 0; in a
        // two-dimensional one the first lacks an index and is dropped, and the second reaches
        // element 0.
        copy.At(0) = 99.0f;
        copy.At(0, 0) = 99.0f;
        EXPECT_EQ(Elements(a), c.elements);
        EXPECT_NE(copy.data, a.data);
    }

    // Records with initialised fields, and texts.
    struct Rec {
        short kind = 3;
        float value = 1.5f;
    };
    MultiDimArray<Rec> records(Rec{}, 2, 2);
    records.At(1, 1).kind = 7;
    MultiDimArray<Rec> movedRecords = std::move(records);
    EXPECT_EQ(movedRecords.At(0, 0).kind, 3);
    EXPECT_EQ(movedRecords.At(0, 1).value, 1.5f);
    EXPECT_EQ(movedRecords.At(1, 1).kind, 7);
    // The moved-from array of records has to be consistent as well, not just the one that received
    // them.
    ExpectConsistent(records);
    MultiDimArray<CStr> texts(CStr("a"), 2);
    MultiDimArray<CStr> movedTexts = std::move(texts);
    EXPECT_STREQ(movedTexts.At(1).c_str(), "a");

    // A small table read from a file takes the stored elements.
    FArr read = Make1D({0, 0, 0});
    std::vector<uint8_t> bytes = Bytes({1, 2, 2});
    AppendFloats(bytes, {4.0f, 5.0f});
    // The array shrinks from three elements to the two stored, and the move afterwards has to
    // carry what was loaded.
    EXPECT_EQ(LoadCause(read, bytes), 0);
    EXPECT_EQ(Elements(read), (std::vector<float>{4, 5}));
    FArr afterRead = std::move(read);
    EXPECT_EQ(Elements(afterRead), (std::vector<float>{4, 5}));
}

// Small text tables lie inside the array too: every change must make,
// move and release each text exactly once (the sanitizer build checks the
// releases) and keep each table's texts its own. The texts are short ones
// (inside the text), one of the longest kept inside the text, and long
// ones (in an array of their own).
TEST(MultiDimArray, SmallTextTablesKeepTheirTextsThroughEveryChange) {
    using SArr = MultiDimArray<CStr>;
    // One character fewer than kLocalChars, which leaves room for the terminating zero.
    const std::string edge(CStr::kLocalChars - 1, 'e');  // the longest text kept inside a text
    const std::string longer(CStr::kLocalChars + 9, 'L');
    // Each text is assigned over a cell that already holds the default text, so even this helper
    // replaces texts instead of filling blank cells.
    auto make = [](const std::vector<std::string>& texts, const char* def = "-") {
        SArr a(CStr(def), static_cast<int>(texts.size()));
        for (size_t i = 0; i < texts.size(); ++i) a.At(static_cast<int>(i)) = texts[i].c_str();
        return a;
    };
    struct Case {
        const char* what;
        std::function<SArr()> make;
        std::vector<int> extents;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"moved", [&] { SArr a = make({"a", edge, longer}); return SArr(std::move(a)); }, {3}, {"a", edge, longer}},
        {"moved into a small table",
         [&] {
             // The source gets a new text after the move. Were its storage still shared with a,
             // the three moved texts would change or be released twice.
             SArr a = make({"x", longer}), b = make({"a", edge, longer});
             a = std::move(b);
             b = make({"again"});  // the source used again after the move
             return a;
         },
         {3}, {"a", edge, longer}},
        {"moved into itself",
         [&] {
             SArr a = make({longer, "b"});
             SArr& same = a;
             a = std::move(same);
             return a;
         },
         {2}, {longer, "b"}},
        {"copied into itself",
         [&] {
             // Copying onto itself must not release the long text before reading it. This is a
             // separate path from the self-move above.
             SArr a = make({longer, "b"});
             const SArr& same = a;
             a = same;
             return a;
         },
         {2}, {longer, "b"}},
        {"copied over a table of its shape",
         [&] {
             // With equal shapes the cells can be reused, so short texts are replaced by a long
             // one, one of no characters and one at the limit. Changing b afterwards must not
             // reach a.
             SArr a = make({"p", "q", "r"}), b = make({longer, "", edge});
             a = b;
             b.At(0) = "changed";
             return a;
         },
         {3}, {longer, "", edge}},
        {"swapped with a large table",
         [&] {
             SArr a = make({"a", longer}), b(CStr("big"), 40);
             std::swap(a, b);
             return b;
         },
         {2}, {"a", longer}},
        {"grown inside its own storage",
         [&] {
             SArr a = make({longer, "b"});
             a.Resize(4);
             return a;
         },
         {4}, {longer, "b", "-", "-"}},
        {"shrunk, then grown again",
         [&] {
             // The first Resize gives up three texts, among them a long one with an array of its
             // own. The cells regained later hold the default.
             SArr a = make({"a", longer, edge, "d"});
             a.Resize(1);
             a.Resize(3);
             return a;
         },
         {3}, {"a", "-", "-"}},
        {"grown past its own storage and back",
         [&] {
             SArr a = make({"a", longer});
             a.Resize(100);
             // This long text lies beyond the final extent, so the shrink to 3 has to release it.
             a.At(50) = longer.c_str();
             a.Resize(3);
             return a;
         },
         {3}, {"a", longer, "-"}},
        {"made afresh from one of its own texts",
         [&] {
             SArr a = make({"a", longer});
             // The argument is a long text owned by the array. Releasing the old cells first would
             // take away the characters that three new cells are made from.
             a.Create(a.At(1), 3);
             return a;
         },
         {3}, {longer, longer, longer}},
        {"made afresh, larger, with another default",
         [&] {
             SArr a = make({"a", longer});
             // Two cells become four and the default changes with them, so each cell but the one
             // written next has to show the new text.
             a.Create(CStr(edge.c_str()), 2, 2);
             a.At(1, 1) = "z";
             return a;
         },
         {2, 2}, {edge, edge, edge, "z"}},
        {"slice inserted and text removed",
         [&] {
             SArr a(CStr("-"), 2, 2);
             a.At(0, 0) = "1";
             a.At(0, 1) = longer.c_str();
             a.At(1, 0) = "3";
             a.At(1, 1) = edge.c_str();
             // The rows become {1, longer}, {-, -}, {3, edge}. Removing (2, 0) releases the 3,
             // moves edge to the front of its row and leaves a default after it.
             a.InsertSlices(0, 1, 1);
             a.RemoveAt(1, 2, 0);
             return a;
         },
         {3, 2}, {"1", longer, "-", "-", edge, "-"}},
        {"emptied and shaped again",
         [&] {
             SArr a = make({longer, "b"});
             // After InitEmpty the array has to take a new shape like a fresh one, with neither
             // the old extent of 2 nor the old texts showing.
             a.InitEmpty();
             a.Create(CStr("n"), 1);
             return a;
         },
         {1}, {"n"}},
        {"carried through a growing list of tables",
         [&] {
             std::vector<SArr> list;
             // Each entry pairs a short text with a long one, so relocating the list moves both
             // kinds of text.
             for (int i = 0; i < 20; ++i) list.push_back(make({std::to_string(i), longer + std::to_string(i)}));
             return list[13];
         },
         {2}, {"13", longer + "13"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SArr a = c.make();
        ExpectConsistent(a);
        EXPECT_EQ(Extents(a), c.extents);
        // Turned into strings so that the comparison goes by characters, not by where each text is
        // kept.
        auto texts = [](const SArr& t) {
            std::vector<std::string> all;
            for (const CStr& text : Elements(t)) all.emplace_back(text.c_str());
            return all;
        };
        EXPECT_EQ(texts(a), c.texts);
        // A copy is a table of its own.
        SArr copy = a;
        // As with the number tables, one of these two writes reaches element 0 whichever number of
        // dimensions the copy has.
        copy.At(0) = "99";
        copy.At(0, 0) = "99";
        EXPECT_EQ(texts(a), c.texts);
        EXPECT_NE(copy.data, a.data);
    }

    // A small table read from a file takes the stored texts.
    SArr read = make({"old", longer, "x"});
    Archive store(Archive::store);
    SArr source = make({edge, "new"});
    // The storing archive makes Load write the record that the next line reads back.
    source.Load(store);
    EXPECT_EQ(LoadCause(read, store.TakeBytes()), 0);
    EXPECT_STREQ(read.At(0).c_str(), edge.c_str());
    EXPECT_STREQ(read.At(1).c_str(), "new");
    // The third text, "x", has to go when the array takes the stored extent of 2.
    EXPECT_EQ(read.GetExtent(0), 2);
    SArr afterRead = std::move(read);
    EXPECT_STREQ(afterRead.At(1).c_str(), "new");
}
