// MultiDimArray: the program's resizable array of one to five dimensions
// with its own default element.
//
// Elements lie in one contiguous block in row-major order (the last index
// runs fastest). Indices are passed as five ints, the first index first; an
// index that is not given is -1. Any access that falls outside the extents
// reaches the array's default element (the fill element) instead of failing;
// callers rely on this instead of testing extents. A read sees the fill
// element itself. A writable access (the non-const At) reaches a fresh copy
// of it that the array keeps aside: a stray write through an index outside
// the extents is lost and never changes what later fills and new cells
// receive. The fill element changes only where the array is created or
// given one (Create, the shaped constructor, assignment, ImportVector,
// SetDefault).
//
// The reshaping operations (Resize, InsertSlices, RemoveSlices, InsertAt,
// RemoveAt) return 1 when done and 0 when refused, and leave the array
// unchanged when they refuse. New cells always receive the current default
// element. They build the new storage before they release the old one, so an
// out-of-memory exception leaves the array as it was.
//
// Load writes or reads the array's record in a document file: int32 number
// of dimensions, one int32 extent per dimension, int32 element count, then
// the elements in storage order, each in its element type's own form:
//   short int16, int int32, char one byte, float 4 bytes, double 8 bytes,
//   CStr a framework string record,
//   records: the record's own fields. A record type provides either the
//   archive operators (Archive& << const R&, Archive& >> R&) or a member
//   `void Serialize(Archive&)` that stores or loads by ar.IsLoading(). A
//   record whose layout depends on the version of the file being read
//   provides `void Write(Archive&) const` and is loaded with LoadWith and a
//   reader that knows the version. It may declare `static constexpr unsigned
//   kArchiveMinBytes` (at least 1), the fewest bytes one stored element can
//   take (in any layout); 1 is assumed otherwise. A record of fixed layout
//   in the file being read may provide `static size_t StoredBytes()` (the
//   bytes one element takes in that file, at least kArchiveMinBytes) and
//   `void TakeStored(const uint8_t*)` (its fields from those bytes, as
//   Serialize reads them); a record whose elements are all whole in the
//   bytes left is then read in one pass over them.
#pragma once

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <concepts>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/CStr.h"
#include "platform/Archive.h"

namespace mdarray_detail {

// Fewest bytes one element takes in an array record; bounds the element
// count of a record by the bytes left in the file before anything is
// allocated.
template <typename T>
constexpr uint64_t MinArchiveBytes() {
    if constexpr (std::is_arithmetic_v<T>) {
        return sizeof(T);
    } else if constexpr (requires { T::kArchiveMinBytes; }) {
        static_assert(T::kArchiveMinBytes >= 1, "an array element takes at least one byte");
        return T::kArchiveMinBytes;
    } else {
        return 1;  // CStr (one length byte at least) and records
    }
}

template <typename T>
concept HasArchiveOperators = requires(Archive& ar, T& v, const T& c) {
    ar << c;
    ar >> v;
};

template <typename T>
concept HasSerializeMember = requires(Archive& ar, T& v) { v.Serialize(ar); };

template <typename T>
concept HasStoredForm = requires(T& v, const uint8_t* p) {
    { T::StoredBytes() } -> std::convertible_to<size_t>;
    v.TakeStored(p);
};

template <typename T>
concept HasWriteMember = requires(Archive& ar, const T& c) { c.Write(ar); };

template <typename T>
void StoreElement(Archive& ar, const T& v) {
    if constexpr (HasArchiveOperators<T>) {
        ar << v;
    } else if constexpr (HasSerializeMember<T>) {
        const_cast<T&>(v).Serialize(ar);
    } else if constexpr (HasWriteMember<T>) {
        v.Write(ar);
    } else {
        static_assert(HasArchiveOperators<T> || HasSerializeMember<T> || HasWriteMember<T>,
                      "array element type has no archive form");
    }
}

template <typename T>
void LoadElement(Archive& ar, T& v) {
    if constexpr (HasArchiveOperators<T>) {
        ar >> v;
    } else if constexpr (HasSerializeMember<T>) {
        v.Serialize(ar);
    } else {
        static_assert(HasArchiveOperators<T> || HasSerializeMember<T>,
                      "array element type has no archive form of its own: load it with LoadWith");
    }
}

// Numbers whose file form is their little-endian bytes, read straight into
// an array's elements on a little-endian machine.
// Single bytes are that on any machine.
template <typename T>
constexpr bool kReadsAsBytes =
    (std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>) ||
    (std::endian::native == std::endian::little &&
     (std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, int16_t> ||
      std::is_same_v<T, uint16_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t>));

// Sets n elements to v. Numbers whose bytes are all zero (0, but not -0.0)
// are written as bytes in one go, which is what most fresh tables hold; so
// are records that are plain bytes (trivially copyable) and all zero. Other
// numbers and plain records are copied as bytes in a few runs.
template <typename T>
void FillElements(T* first, int n, const T& v) {
    if (n <= 0) return;
    if constexpr (std::is_class_v<T> && std::is_trivially_copyable_v<T>) {
        static constexpr unsigned char kZeros[sizeof(T)] = {};
        if (std::memcmp(static_cast<const void*>(&v), kZeros, sizeof(T)) == 0) {
            std::memset(static_cast<void*>(first), 0, static_cast<size_t>(n) * sizeof(T));
            return;
        }
    } else if constexpr (std::is_arithmetic_v<T>) {
        // The bytes tested as one unsigned number of the element's width.
        using Bits = std::conditional_t<sizeof(T) == 1, uint8_t,
                     std::conditional_t<sizeof(T) == 2, uint16_t,
                     std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
        bool zero;
        if constexpr (sizeof(Bits) == sizeof(T)) {
            zero = std::bit_cast<Bits>(v) == 0;
        } else {
            unsigned char bytes[sizeof(T)];
            std::memcpy(bytes, &v, sizeof(T));
            zero = true;
            for (unsigned char b : bytes) zero = zero && b == 0;
        }
        if (zero) {
            std::memset(static_cast<void*>(first), 0, static_cast<size_t>(n) * sizeof(T));
            return;
        }
    }
    if constexpr (std::is_trivially_copyable_v<T>) {
        // The first element, then the elements made so far copied behind
        // them as bytes, doubling the run each time.
        first[0] = v;
        for (size_t done = 1, total = static_cast<size_t>(n); done < total;) {
            const size_t copied = std::min(done, total - done);
            std::memcpy(static_cast<void*>(first + done), static_cast<const void*>(first), copied * sizeof(T));
            done += copied;
        }
        return;
    }
    std::fill(first, first + n, v);
}

// Sets n freshly made elements to v: default-constructed ones, or plain
// records whose values are not yet given (every one is written). An empty
// text is what a fresh text already holds.
template <typename T>
void FillFreshElements(T* first, int n, const T& v) {
    if constexpr (std::is_same_v<T, CStr>) {
        if (v.IsEmpty()) return;
    }
    FillElements(first, n, v);
}

// Moves (or, for elements whose move may throw, copies) n elements to the
// elements at to.
template <typename T>
void MoveElements(T* from, long long n, T* to) {
    if constexpr (std::is_trivially_copyable_v<T>) {
        if (n > 0) std::memmove(static_cast<void*>(to), static_cast<const void*>(from), static_cast<size_t>(n) * sizeof(T));
    } else {
        for (long long i = 0; i < n; ++i) {
            if constexpr (std::is_nothrow_move_assignable_v<T>)
                to[i] = std::move(from[i]);
            else
                to[i] = from[i];
        }
    }
}

// Ascending comparison for the sorts: -1, 1 or 0. NaN values sort after
// every number and equal to each other, so the order stays a total one.
inline int CompareFloatAscending(const void* a, const void* b) {
    float x = *static_cast<const float*>(a);
    float y = *static_cast<const float*>(b);
    bool nx = x != x, ny = y != y;
    if (nx || ny) return nx == ny ? 0 : (nx ? 1 : -1);
    if (x < y) return -1;
    if (x > y) return 1;
    return 0;
}
inline int CompareFloatDescending(const void* a, const void* b) {
    return -CompareFloatAscending(a, b);
}

}  // namespace mdarray_detail

template <typename T>
class MultiDimArray {
public:
    // The fields are readable by the owners: a run along the last dimension
    // starts at data + Offset(first indices of the run) and is as long as
    // the last extent.
    T* data = nullptr;           // count elements, owned; null without elements
    int ndims = 0;               // leading extents that are 0 or more, 0..5
    int extents[5] = {-1, -1, -1, -1, -1};  // -1: dimension the array lacks
    int strides[5] = {0, 0, 0, 0, 0};       // row-major strides
    int count = 0;               // product of the ndims extents (0 when none)
    int allocated = 0;           // 1 when data holds count (> 0) elements
    int elemSize = 0;            // size of one element once shaped
    T defaultValue{};            // the array's own default element

    // ---------------------------------------------------------- construction

    // An empty array: no dimensions, the element type's default state.
    MultiDimArray() = default;
    // An array of the given shape, every element def (an extent of 0 gives
    // an array shaped without elements).
    MultiDimArray(const T& def, int e0, int e1 = -1, int e2 = -1, int e3 = -1, int e4 = -1) {
        Allocate(def, e0, e1, e2, e3, e4);
    }
    // An exact copy of other: its shape, default element and elements.
    MultiDimArray(const MultiDimArray& other) : defaultValue(other.defaultValue) {
        if (other.ndims != 0) CopyShapeAndElements(other);
    }
    MultiDimArray(MultiDimArray&& other) noexcept(std::is_nothrow_move_constructible_v<T>)
        : ndims(other.ndims), count(other.count), allocated(other.allocated),
          elemSize(other.elemSize), defaultValue(std::move(other.defaultValue)) {
        CopyFive(other.extents, extents);
        CopyFive(other.strides, strides);
        data = TakeStorage(other);
        other.InitEmpty();
    }
    ~MultiDimArray() { FreeStorage(data, count); }

    // Gives the array its default element and shape, every element def.
    // Elements the array held before are released first. Returns 1.
    int Create(const T& def, int e0, int e1 = -1, int e2 = -1, int e3 = -1, int e4 = -1) {
        Allocate(def, e0, e1, e2, e3, e4);
        return 1;
    }

    // ---------------------------------------------------------- queries

    int GetNumDims() const { return ndims; }
    // The extent of dimension k; 0 for a dimension the array does not have.
    int GetExtent(int k) const { return (k >= 0 && k < ndims && k < 5) ? extents[k] : 0; }

    // The linear element number of the indices: 0 without elements or when
    // an index other than -1 is given for a dimension the array does not
    // have; otherwise the sum of index x stride over the array's own
    // dimensions (indices are not compared with the extents).
    int Offset(int i0, int i1 = -1, int i2 = -1, int i3 = -1, int i4 = -1) const {
        if (!allocated) return 0;
        const int idx[5] = {i0, i1, i2, i3, i4};
        for (int k = (ndims > 1 ? ndims : 1); k < 5; ++k)
            if (idx[k] != -1) return 0;
        long long off = 0;
        for (int k = 0; k < ndims; ++k) off += static_cast<long long>(idx[k]) * strides[k];
        return static_cast<int>(off);
    }

    // The element at the indices, or the default element when the array has
    // no elements or one of its own dimensions is not indexed or out of range.
    // An index given for a dimension the array does not have reaches the
    // first element. Outside the elements the writable form gives a fresh
    // copy of the default element, valid until the next such access; what is
    // written there is dropped.
    // The reads of an element inside an array of one to four dimensions,
    // indexed in its own dimensions, are written out where they are made;
    // every other read goes through the general one.
    [[gnu::always_inline]] T& At(int i0, int i1 = -1, int i2 = -1, int i3 = -1, int i4 = -1) {
        if (T* element = InsideElement(i0, i1, i2, i3, i4)) return *element;
        return AtAny(i0, i1, i2, i3, i4);
    }
    [[gnu::always_inline]] const T& At(int i0, int i1 = -1, int i2 = -1, int i3 = -1, int i4 = -1) const {
        if (const T* element = InsideElement(i0, i1, i2, i3, i4)) return *element;
        return AtAny(i0, i1, i2, i3, i4);
    }
    // A copy of what At reaches.
    [[gnu::always_inline]] T Get(int i0, int i1 = -1, int i2 = -1, int i3 = -1, int i4 = -1) const {
        return At(i0, i1, i2, i3, i4);
    }

    // ---------------------------------------------------------- changes

    // Gives the array a new default element (the elements stay).
    void SetDefault(const T& def) { defaultValue = def; }

    // Sets every element to the default element.
    void FillDefault() {
        if (!allocated) return;
        const T def = defaultValue;
        mdarray_detail::FillElements(data, count, def);
    }

    // Takes other's default element; when other has dimensions, brings this
    // array to other's extents (Resize) and copies every element within this
    // array's extents from other.Get of the same indices. For a target that
    // is empty, shaped without elements or has other's number of dimensions
    // the result is an exact copy. A target with elements and another number
    // of dimensions keeps its own shape.
    MultiDimArray& operator=(const MultiDimArray& other) {
        if (&other == this) return *this;
        defaultValue = other.defaultValue;
        if (other.ndims == 0) return *this;
        if (!allocated && other.ndims >= ndims) {
            // What the resize below gives such a target (its shape afresh),
            // without filling cells the copy writes over.
            CopyShapeAndElements(other);
            return *this;
        }
        int e[5] = {-1, -1, -1, -1, -1};
        for (int k = 0; k < other.ndims; ++k) e[k] = other.extents[k];
        Resize(e[0], e[1], e[2], e[3], e[4]);
        if (!allocated) return *this;
        if (SameShape(other)) {
            std::copy(other.data, other.data + count, data);
            return *this;
        }
        int idx[5];
        for (int i = 0; i < count; ++i) {
            IndicesOf(i, idx);
            data[i] = other.Get(idx[0], idx[1], idx[2], idx[3], idx[4]);
        }
        return *this;
    }

    // What the copy gives, taking other's elements instead of copying them
    // wherever the copy would be exact (a target that is empty, shaped
    // without elements or has other's number of dimensions); other is left
    // empty then, its default element unspecified. Any other target is
    // copied into as by the copy.
    MultiDimArray& operator=(MultiDimArray&& other) {
        if (&other == this) return *this;
        if (other.ndims == 0 || (allocated && ndims != other.ndims)) return *this = std::as_const(other);
        FreeStorage(data, count);
        data = TakeStorage(other);
        ndims = other.ndims;
        CopyFive(other.extents, extents);
        CopyFive(other.strides, strides);
        count = other.count;
        allocated = other.allocated;
        elemSize = other.elemSize;
        defaultValue = std::move(other.defaultValue);
        other.InitEmpty();
        return *this;
    }

    // Makes a one-dimensional array a copy of the vector, with the element
    // type's default state as its default element. Throws std::runtime_error
    // (array unchanged) when the array is not one-dimensional.
    void ImportVector(const std::vector<T>& source) {
        if (ndims != 1) throw std::runtime_error("Can only import vector to one dimentional array.");
        if (source.size() > static_cast<size_t>(INT_MAX)) throw std::bad_array_new_length();
        Allocate(T{}, static_cast<int>(source.size()));
        std::copy(source.begin(), source.end(), data);
    }
    // Replaces the vector's contents by the elements of a one-dimensional
    // array. Throws std::runtime_error when the array is not one-dimensional.
    void ExportVector(std::vector<T>& target) const {
        if (ndims != 1) throw std::runtime_error("Can only export one dimentional array to vector.");
        target.clear();
        if (allocated) target.assign(data, data + count);
    }

    // ---------------------------------------------------------- reshaping

    // Gives the array the extents e0..e4, keeping the elements whose indices
    // still lie inside; new cells get the default element.
    // - 0 when one of the array's own dimensions is given a negative extent
    //   (nothing changes);
    // - an array without elements is shaped afresh (it takes as many
    //   dimensions as are given), result 1;
    // - an extent of 0 leaves the array shaped without elements with the new
    //   extents, result 0;
    // - otherwise extents beyond the array's dimensions are ignored, result 1.
    int Resize(int e0, int e1 = -1, int e2 = -1, int e3 = -1, int e4 = -1) {
        const int e[5] = {e0, e1, e2, e3, e4};
        for (int k = 0; k < ndims; ++k)
            if (e[k] < 0) return 0;
        if (!allocated) {
            Allocate(defaultValue, e0, e1, e2, e3, e4);
            return 1;
        }
        bool zero = false;
        for (int k = 0; k < ndims; ++k) zero = zero || e[k] == 0;
        if (zero) {
            Release();
            std::copy(e, e + ndims, extents);
            ComputeStrides();
            return 0;
        }
        if (HasExtents(e)) return 1;
        int ne[5];
        CopyFive(extents, ne);
        std::copy(e, e + ndims, ne);
        Reshape(ne);
        return 1;
    }

    // Inserts n slices of default elements along dimension dim before
    // position pos (pos up to the extent + n - 1; from the old extent on the
    // slices are appended). On an array without elements, a dimension of
    // extent 0 takes the extent pos + n, and the array gets its elements
    // when no extent of its dimensions is 0 any more (result 1; 0 otherwise).
    int InsertSlices(int dim, int pos, int n) {
        if (dim < 0 || dim >= 5 || pos < 0 || n < 0) return 0;
        if (!allocated) {
            if (extents[dim] == 0) extents[dim] = CheckedExtent(static_cast<long long>(pos) + n);
            for (int k = 0; k < ndims; ++k)
                if (extents[k] == 0) {
                    ComputeStrides();
                    return 0;
                }
            Allocate(defaultValue, extents[0], extents[1], extents[2], extents[3], extents[4]);
            return 1;
        }
        if (dim >= ndims) return 0;
        if (static_cast<long long>(pos) >= static_cast<long long>(extents[dim]) + n) return 0;
        if (n == 0) return 1;
        // The slices before pos stay; those from pos on move up by n.
        const int at = std::min(pos, extents[dim]);
        RebuildSlices(dim, CheckedExtent(static_cast<long long>(extents[dim]) + n), at, at, at + n);
        return 1;
    }

    // Removes the n slices pos..pos+n-1 along dimension dim. Removing every
    // slice leaves the array shaped without elements (result 1). Refused
    // (0) without elements or when the slices do not all exist.
    int RemoveSlices(int dim, int pos, int n) {
        if (!allocated || dim < 0 || dim >= ndims || pos < 0 || n < 0) return 0;
        if (static_cast<long long>(pos) + n > extents[dim]) return 0;
        if (n == 0) return 1;
        if (extents[dim] == n) {
            Release();
            extents[dim] = 0;
            ComputeStrides();
            return 1;
        }
        // The slices before pos stay; those after the removed ones move
        // down to pos.
        RebuildSlices(dim, extents[dim] - n, pos, pos + n, pos);
        return 1;
    }

    // Inserts n default elements at the position i0..i4 within its run: the
    // run lies along the highest of the dimensions 1..4 whose index is given
    // (0 when only i0 is); when that is not the last dimension, its members
    // are whole sub-blocks. Members pushed past the extent are dropped; the
    // extents stay. On an array without elements, every dimension of extent
    // 0 takes the extent index + 1 (n plays no part) and the array gets its
    // elements when none is 0 any more (result 1; 0 otherwise).
    int InsertAt(int n, int i0, int i1 = -1, int i2 = -1, int i3 = -1, int i4 = -1) {
        const int idx[5] = {i0, i1, i2, i3, i4};
        for (int k = 0; k < 5; ++k)
            if (idx[k] < -1) return 0;
        if (!allocated) {
            for (int k = 0; k < ndims; ++k)
                if (extents[k] == 0) extents[k] = CheckedExtent(static_cast<long long>(idx[k]) + 1);
            for (int k = 0; k < ndims; ++k)
                if (extents[k] == 0) {
                    ComputeStrides();
                    return 0;
                }
            Allocate(defaultValue, extents[0], extents[1], extents[2], extents[3], extents[4]);
            return 1;
        }
        int L;
        if (!RunPosition(n, idx, L)) return 0;
        if (n == 0) return 1;
        const int pos = idx[L];
        // A count beyond the extent pushes every member from pos out, as the
        // extent itself does; holding it there keeps the shifted index in
        // range of an int.
        const int shift = std::min(n, extents[L]);
        Rebuild(extents, [&idx, L, pos, shift](int* e) {
            for (int k = 0; k < L; ++k)
                if (e[k] != idx[k]) return true;
            if (e[L] >= pos) e[L] += shift;
            return true;
        });
        return 1;
    }

    // Removes n elements at the position i0..i4 within its run (see
    // InsertAt); the members after them close the gap, the last n places of
    // the run get the default element and the extents stay. Refused (0)
    // without elements.
    int RemoveAt(int n, int i0, int i1 = -1, int i2 = -1, int i3 = -1, int i4 = -1) {
        const int idx[5] = {i0, i1, i2, i3, i4};
        if (!allocated) return 0;
        for (int k = 0; k < 5; ++k)
            if (idx[k] < -1) return 0;
        int L;
        if (!RunPosition(n, idx, L)) return 0;
        if (n == 0) return 1;
        const long long pos = idx[L];
        Rebuild(extents, [&idx, L, pos, n](int* e) {
            for (int k = 0; k < L; ++k)
                if (e[k] != idx[k]) return true;
            if (e[L] >= pos + n) e[L] = static_cast<int>(e[L] - n);
            else if (e[L] >= pos) return false;
            return true;
        });
        return 1;
    }

    // Sorts every run along the last dimension (a one-dimensional array
    // whole), ascending, or descending when descending is not 0.
    template <typename U = T>
        requires std::is_same_v<U, float>
    void SortLastDimension(int descending)
    {
        if (!allocated || ndims < 1) return;
        const int run = extents[ndims - 1];
        for (int start = 0; start + run <= count; start += run) SortSpan(start, run, descending);
    }
    // Sorts the elements first..last of a one-dimensional array; other
    // arrays and ranges outside the elements are left alone.
    template <typename U = T>
        requires std::is_same_v<U, float>
    void SortRange(int first, int last, int descending)
    {
        if (!allocated || ndims != 1) return;
        if (first < 0 || first > last || last >= count) return;
        SortSpan(first, last - first + 1, descending);
    }

    // ---------------------------------------------------------- file record

    // Stores the array's record, or loads one into the array. A record that
    // does not fit the array (another number of dimensions, an extent
    // outside 0..65536, a count that is not the product of the extents)
    // raises ArchiveException badIndex; by then the array may have been
    // resized to the stored extents. Reading beyond the end raises the
    // archive's endOfFile; a record whose elements cannot all be in the
    // bytes left raises it before the array is resized.
    void Load(Archive& ar) {
        ReadRecordOf<mdarray_detail::kReadsAsBytes<T>, mdarray_detail::HasStoredForm<T>>(
            ar, [](Archive& a, T& v) { mdarray_detail::LoadElement(a, v); });
    }
    // The same, with the elements read by read(ar, element) when loading
    // (records whose layout depends on the file's version).
    template <typename Reader>
    void LoadWith(Archive& ar, Reader&& read) {
        LoadRecord<false>(ar, std::forward<Reader>(read));
    }
    // The record operation; with asBytes the elements that are whole in the
    // bytes left are copied in one go (numbers stored as they lie in memory).
    template <bool asBytes, typename Reader>
    void LoadRecord(Archive& ar, Reader&& read) {
        ReadRecordOf<asBytes, false>(ar, std::forward<Reader>(read));
    }
    // The same, with records of a fixed stored form (stored) read in one
    // pass when all are whole in the bytes left.
    template <bool asBytes, bool stored, typename Reader>
    void ReadRecordOf(Archive& ar, Reader&& read) {
        if (ar.IsStoring()) {
            ar << static_cast<int32_t>(ndims);
            for (int k = 0; k < ndims; ++k) ar << static_cast<int32_t>(extents[k]);
            const int32_t n = allocated ? count : 0;
            ar << n;
            for (int32_t i = 0; i < n; ++i) mdarray_detail::StoreElement(ar, data[i]);
            return;
        }
        int e[5] = {-1, -1, -1, -1, -1};
        bool hasZeroExtent = false;
        const int32_t dims = ReadRecordShape(ar, e, hasZeroExtent);
        // The product in 64 bits, bounded by the bytes left (count field
        // and elements) before anything is allocated.
        uint64_t product = dims > 0 && !hasZeroExtent ? 1 : 0;
        if (product != 0) {
            for (int k = 0; k < dims; ++k) {
                product *= static_cast<uint64_t>(e[k]);
                if (product > static_cast<uint64_t>(INT_MAX)) ar.Fail(ArchiveException::badIndex);
            }
            const uint64_t left = ar.BytesLeft();
            if (left < 4 || product > (left - 4) / mdarray_detail::MinArchiveBytes<T>()) {
                // Nothing is allocated for such a record. It fails as it
                // would after the resize: badIndex when its count does not
                // fit the extents, else at the end of the file that reading
                // its elements reaches (a missing count reaches it first).
                const int32_t n = ar.ReadInt32();
                if (n < 0 || static_cast<uint64_t>(n) != product) ar.Fail(ArchiveException::badIndex);
                ar.Fail(ArchiveException::endOfFile);
            }
        }
        if constexpr (asBytes) {
            // A record with elements is whole in the bytes left by now: when
            // its count fits, every cell is read over, so the array takes
            // the stored extents without keeping or filling its cells.
            if (product != 0) {
                const int32_t n = ar.ReadInt32();
                if (static_cast<uint64_t>(n) != product) {
                    Resize(e[0], e[1], e[2], e[3], e[4]);
                    ar.Fail(ArchiveException::badIndex);
                }
                ShapeToReadOver(e);
                ar.ReadExact(data, static_cast<size_t>(product) * sizeof(T));
                return;
            }
        }
        if constexpr (stored) {
            // The same for records of a fixed layout in this file: when the
            // count fits and every element is whole in the bytes after it,
            // each cell is read over from those bytes. Otherwise the record
            // is read the element way below, and fails where that fails.
            if (product != 0) {
                const size_t size = T::StoredBytes();
                if (ar.BytesLeft() >= 4 && product <= (ar.BytesLeft() - 4) / size) {
                    const int32_t n = ar.ReadInt32();
                    if (static_cast<uint64_t>(n) != product) {
                        Resize(e[0], e[1], e[2], e[3], e[4]);
                        ar.Fail(ArchiveException::badIndex);
                    }
                    ShapeToReadOver(e);
                    const uint8_t* p = ar.TakeSpan(static_cast<size_t>(product) * size);
                    for (int32_t i = 0; i < n; ++i, p += size) data[i].TakeStored(p);
                    return;
                }
            }
        }
        if (dims > 0) Resize(e[0], e[1], e[2], e[3], e[4]);
        const int32_t n = ar.ReadInt32();
        if (n < 0 || static_cast<uint64_t>(n) != product) ar.Fail(ArchiveException::badIndex);
        if (n != (allocated ? count : 0)) ar.Fail(ArchiveException::badIndex);
        int32_t i = 0;
        if constexpr (asBytes) {
            // Only whole elements: one cut short fails the element way.
            const uint64_t whole = std::min<uint64_t>(static_cast<uint64_t>(n), ar.BytesLeft() / sizeof(T));
            if (whole > 0) ar.Read(data, static_cast<size_t>(whole) * sizeof(T));
            i = static_cast<int32_t>(whole);
        }
        for (; i < n; ++i) read(ar, data[i]);
    }
    // The same record operation under the name the owners' Serialize uses.
    void Serialize(Archive& ar) { Load(ar); }

private:
    // Reads a record's number of dimensions (which must be the array's)
    // and its extents into e (each 0 to 65536), failing with badIndex at
    // the first that does not fit; tells whether an extent is 0.
    int32_t ReadRecordShape(Archive& ar, int* e, bool& hasZeroExtent) const {
        const int32_t dims = ar.ReadInt32();
        if (static_cast<uint32_t>(dims) > 5u || dims != ndims) ar.Fail(ArchiveException::badIndex);
        for (int k = 0; k < dims; ++k) {
            const int32_t v = ar.ReadInt32();
            if (!IsRecordExtent(v)) ar.Fail(ArchiveException::badIndex);
            e[k] = v;
            if (v == 0) hasZeroExtent = true;
        }
        return dims;
    }
    // True when the extents of the array's dimensions are e's (compared one
    // by one: a comparison of the bytes costs more for a few extents).
    bool HasExtents(const int* e) const {
        int k = 0;
        while (k < ndims && e[k] == extents[k]) ++k;
        return k == ndims;
    }
    // -1 would pass a plain range test but cannot be given to a dimension
    // the array has: such a record is damaged.
    static bool IsRecordExtent(int32_t v) { return static_cast<uint32_t>(v) <= 65536u; }

public:
    // ---------------------------------------------------------- internal steps

    // The empty state: no dimensions, no storage; the default element stays.
    void InitEmpty() {
        FreeStorage(data, count);
        data = nullptr;
        ndims = 0;
        std::fill(extents, extents + 5, -1);
        std::fill(strides, strides + 5, 0);
        count = 0;
        allocated = 0;
        elemSize = 0;
    }

    // Gives the array the default element def and the extents e0..e4 (the
    // number of dimensions is the number of leading extents that are 0 or
    // more), every element def. Storage the array held is released once the
    // new storage is ready.
    void Allocate(const T& def, int e0, int e1 = -1, int e2 = -1, int e3 = -1, int e4 = -1) {
        const int e[5] = {e0, e1, e2, e3, e4};
        const int nd = LeadingExtents(e);
        int st[5];
        const int n = CheckedShape(e, nd, st);
        if constexpr (kInlineCount > 0) {
            if (n > 0 && n <= kInlineCount && data == InlineData()) {
                // Elements held inside the array stay there: def (which may
                // be one of them) is taken first.
                const T d = def;
                ResizeOwnRoom(count, n);
                TakeShape(e, st, nd, n);
                mdarray_detail::FillElements(InlineData(), n, d);
                defaultValue = d;
                return;
            }
        }
        T* fresh = n > 0 ? NewFilled(n, def) : nullptr;
        // def may be this array's default or one of its elements: it is
        // taken before the old elements go.
        if (&def != &defaultValue) {
            try {
                defaultValue = def;
            } catch (...) {
                FreeStorage(fresh, n);
                throw;
            }
        }
        FreeStorage(data, count);
        data = fresh;
        TakeShape(e, st, nd, n);
    }

    // Derives count and strides from ndims and extents.
    void ComputeStrides() {
        count = HeldInInt(ShapeOf(extents, ndims, strides));
        if (ndims == 0) allocated = 0;
    }

private:
    // What an out-of-range writable access reaches (see At); never copied.
    T scratch_{};

    // A small table lies in the array itself instead of on the heap: up to
    // 64 bytes of plain elements (a few numbers or records: most tables of
    // a frame with one strip and no tendons), or up to four texts (the
    // names and descriptions of a frame's few load cases and combinations).
    // Storage made while the array's elements are held there goes to the
    // heap, so new storage is always ready before the old is released.
    // Plain elements are moved as bytes; the others must be made in their
    // empty state and moved by assignment without throwing (a text is), so
    // that moving them in or out of the array cannot fail half-way.
    static constexpr bool kPlainInline = std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>;
    static constexpr bool kMovedInline = !kPlainInline && std::is_nothrow_default_constructible_v<T> &&
                                         std::is_nothrow_move_assignable_v<T> &&
                                         std::is_nothrow_destructible_v<T> && sizeof(T) <= 32;
    static constexpr size_t kInlineBytes = kPlainInline ? 64 : (kMovedInline ? 4 * sizeof(T) : 0);
    static constexpr int kInlineCount = static_cast<int>(kInlineBytes / sizeof(T));
    struct NoInlineStorage {};
    struct InlineStorage {
        alignas(T) unsigned char bytes[kInlineBytes > 0 ? kInlineBytes : 1];
    };
    [[no_unique_address]] std::conditional_t<(kInlineCount > 0), InlineStorage, NoInlineStorage> inline_;

    // Copies five extents or strides one by one: a copy of a range would be
    // a call to the sanitizers' checked memmove for every table shaped.
    [[gnu::always_inline]] static void CopyFive(const int* from, int* to) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = from[3];
        to[4] = from[4];
    }
    // The shape Allocate gives (the storage is in place). Made where it is
    // used, where e and st are the caller's own arrays: out of line, each
    // of the ten copies tests where the pointers point.
    [[gnu::always_inline]] void TakeShape(const int* e, const int* st, int nd, int n) {
        elemSize = static_cast<int>(sizeof(T));
        CopyFive(e, extents);
        CopyFive(st, strides);
        ndims = nd;
        count = n;
        allocated = n > 0 ? 1 : 0;
    }

    T* InlineData() {
        if constexpr (kInlineCount > 0)
            return reinterpret_cast<T*>(inline_.bytes);
        else
            return nullptr;
    }
    // Plain records (made as aggregates, copied as bytes, nothing to
    // destroy) lie on the heap in storage of their size, made by the fill
    // or copy that gives them their values: made by new[] first, every
    // element of a large table would be written twice.
    static constexpr bool kRawHeap = std::is_class_v<T> && std::is_aggregate_v<T> &&
                                     std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T> &&
                                     alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    // True when new storage for n (above 0) elements is the array's own
    // room: they fit there and the elements held now are not there.
    bool NewStorageIsOwnRoom(int n) {
        if constexpr (kInlineCount > 0)
            return n <= kInlineCount && data != InlineData();
        else
            return false;
    }
    // Heap storage for n (above 0) plain records, their values not yet given.
    static T* RawHeapStorage(int n) {
        return static_cast<T*>(::operator new[](static_cast<size_t>(n) * sizeof(T)));
    }
    // Storage for n (above 0) elements that the caller gives every value:
    // plain records on the heap are left as they are made, any other
    // element is default-initialised (NewStorage).
    T* StorageToWriteOver(int n) {
        if constexpr (kRawHeap) {
            if (!NewStorageIsOwnRoom(n)) return RawHeapStorage(n);
        }
        return NewStorage(n);
    }
    // Storage for n (above 0) elements, each default-initialised as new[]
    // leaves it.
    T* NewStorage(int n) {
        if constexpr (kInlineCount > 0) {
            T* own = InlineData();
            if (NewStorageIsOwnRoom(n)) {
                for (int i = 0; i < n; ++i) ::new (static_cast<void*>(own + i)) T;
                return own;
            }
        }
        if constexpr (kRawHeap) {
            T* fresh = RawHeapStorage(n);
            for (int i = 0; i < n; ++i) ::new (static_cast<void*>(fresh + i)) T;
            return fresh;
        } else {
            return new T[static_cast<size_t>(n)];
        }
    }
    // Releases storage p holding n elements: the array's own room keeps
    // no elements afterwards.
    void FreeStorage(T* p, int n) {
        if constexpr (kInlineCount > 0) {
            if (p == InlineData()) {
                std::destroy_n(p, n);
                return;
            }
        }
        if constexpr (kRawHeap)
            ::operator delete[](p);
        else
            delete[] p;
    }
    // Gives the array's own room, which holds live elements, n of them:
    // new ones in the default state, those beyond n destroyed.
    void ResizeOwnRoom(int live, int n) noexcept {
        T* own = InlineData();
        for (int i = live; i < n; ++i) ::new (static_cast<void*>(own + i)) T;
        if (live > n) std::destroy(own + n, own + live);
    }
    // Moves the n elements at from into the array's own room, which holds
    // no elements then; from keeps its elements (emptied, for texts).
    void MoveIntoOwnRoom(T* from, int n) noexcept {
        T* own = InlineData();
        if constexpr (kPlainInline) {
            std::memcpy(static_cast<void*>(own), static_cast<const void*>(from), static_cast<size_t>(n) * sizeof(T));
        } else {
            for (int i = 0; i < n; ++i) {
                ::new (static_cast<void*>(own + i)) T;
                own[i] = std::move(from[i]);
            }
        }
    }
    // other's storage for this array (whose own room holds no elements),
    // other left without it: elements held inside other are moved into this
    // array.
    T* TakeStorage(MultiDimArray& other) {
        T* taken = std::exchange(other.data, nullptr);
        if constexpr (kInlineCount > 0) {
            if (taken == other.InlineData()) {
                MoveIntoOwnRoom(taken, other.count);
                std::destroy_n(taken, other.count);
                return InlineData();
            }
        }
        return taken;
    }

    [[gnu::noinline]] T& AtAny(int i0, int i1, int i2, int i3, int i4) {
        if (T* element = Element(i0, i1, i2, i3, i4)) return *element;
        scratch_ = defaultValue;
        return scratch_;
    }
    [[gnu::noinline]] const T& AtAny(int i0, int i1, int i2, int i3, int i4) const {
        const T* element = Element(i0, i1, i2, i3, i4);
        return element ? *element : defaultValue;
    }

    // The element at indices inside an array of one to four dimensions
    // given for exactly its dimensions, as Element finds it; null for every
    // other access.
    [[gnu::always_inline]] T* InsideElement(int i0, int i1, int i2, int i3, int i4) const {
        if (!allocated || i4 != -1) return nullptr;
        switch (ndims) {
        case 1:
            if ((i1 & i2 & i3) != -1 || static_cast<unsigned>(i0) >= static_cast<unsigned>(extents[0])) return nullptr;
            return data + static_cast<long long>(i0) * strides[0];
        case 2:
            if ((i2 & i3) != -1 || static_cast<unsigned>(i0) >= static_cast<unsigned>(extents[0]) ||
                static_cast<unsigned>(i1) >= static_cast<unsigned>(extents[1]))
                return nullptr;
            return data + static_cast<int>(static_cast<long long>(i0) * strides[0] + static_cast<long long>(i1) * strides[1]);
        case 3:
            if (i3 != -1 || static_cast<unsigned>(i0) >= static_cast<unsigned>(extents[0]) ||
                static_cast<unsigned>(i1) >= static_cast<unsigned>(extents[1]) ||
                static_cast<unsigned>(i2) >= static_cast<unsigned>(extents[2]))
                return nullptr;
            return data + static_cast<int>(static_cast<long long>(i0) * strides[0] +
                                           static_cast<long long>(i1) * strides[1] +
                                           static_cast<long long>(i2) * strides[2]);
        case 4:
            if (static_cast<unsigned>(i0) >= static_cast<unsigned>(extents[0]) ||
                static_cast<unsigned>(i1) >= static_cast<unsigned>(extents[1]) ||
                static_cast<unsigned>(i2) >= static_cast<unsigned>(extents[2]) ||
                static_cast<unsigned>(i3) >= static_cast<unsigned>(extents[3]))
                return nullptr;
            return data + static_cast<int>(static_cast<long long>(i0) * strides[0] +
                                           static_cast<long long>(i1) * strides[1] +
                                           static_cast<long long>(i2) * strides[2] +
                                           static_cast<long long>(i3) * strides[3]);
        default: return nullptr;
        }
    }

    // The element At reaches, or null outside the elements. Every shape is
    // read without the general loops: the same range test and offset
    // written out.
    [[gnu::always_inline]] T* Element(int i0, int i1, int i2, int i3, int i4) const {
        if (!allocated) return nullptr;
        switch (ndims) {
        case 1:
            if (static_cast<unsigned>(i0) >= static_cast<unsigned>(extents[0])) return nullptr;
            if ((i1 & i2 & i3 & i4) != -1) return data;
            return data + static_cast<long long>(i0) * strides[0];
        case 2:
            if (static_cast<unsigned>(i0) >= static_cast<unsigned>(extents[0]) ||
                static_cast<unsigned>(i1) >= static_cast<unsigned>(extents[1]))
                return nullptr;
            if ((i2 & i3 & i4) != -1) return data;
            return data + static_cast<int>(static_cast<long long>(i0) * strides[0] + static_cast<long long>(i1) * strides[1]);
        case 3:
            if (static_cast<unsigned>(i0) >= static_cast<unsigned>(extents[0]) ||
                static_cast<unsigned>(i1) >= static_cast<unsigned>(extents[1]) ||
                static_cast<unsigned>(i2) >= static_cast<unsigned>(extents[2]))
                return nullptr;
            if ((i3 & i4) != -1) return data;
            return data + static_cast<int>(static_cast<long long>(i0) * strides[0] +
                                           static_cast<long long>(i1) * strides[1] +
                                           static_cast<long long>(i2) * strides[2]);
        case 4:
            if (static_cast<unsigned>(i0) >= static_cast<unsigned>(extents[0]) ||
                static_cast<unsigned>(i1) >= static_cast<unsigned>(extents[1]) ||
                static_cast<unsigned>(i2) >= static_cast<unsigned>(extents[2]) ||
                static_cast<unsigned>(i3) >= static_cast<unsigned>(extents[3]))
                return nullptr;
            if (i4 != -1) return data;
            return data + static_cast<int>(static_cast<long long>(i0) * strides[0] +
                                           static_cast<long long>(i1) * strides[1] +
                                           static_cast<long long>(i2) * strides[2] +
                                           static_cast<long long>(i3) * strides[3]);
        case 5:
            if (static_cast<unsigned>(i0) >= static_cast<unsigned>(extents[0]) ||
                static_cast<unsigned>(i1) >= static_cast<unsigned>(extents[1]) ||
                static_cast<unsigned>(i2) >= static_cast<unsigned>(extents[2]) ||
                static_cast<unsigned>(i3) >= static_cast<unsigned>(extents[3]) ||
                static_cast<unsigned>(i4) >= static_cast<unsigned>(extents[4]))
                return nullptr;
            return data + static_cast<int>(static_cast<long long>(i0) * strides[0] +
                                           static_cast<long long>(i1) * strides[1] +
                                           static_cast<long long>(i2) * strides[2] +
                                           static_cast<long long>(i3) * strides[3] +
                                           static_cast<long long>(i4) * strides[4]);
        default:
            return InRange(i0, i1, i2, i3, i4) ? data + Offset(i0, i1, i2, i3, i4) : nullptr;
        }
    }

    bool InRange(int i0, int i1, int i2, int i3, int i4) const {
        if (!allocated) return false;
        const int idx[5] = {i0, i1, i2, i3, i4};
        for (int k = 0; k < ndims; ++k)
            if (static_cast<unsigned>(idx[k]) >= static_cast<unsigned>(extents[k])) return false;
        return true;
    }

    bool SameShape(const MultiDimArray& other) const {
        if (ndims != other.ndims || !other.allocated) return false;
        for (int k = 0; k < ndims; ++k)
            if (extents[k] != other.extents[k]) return false;
        return true;
    }

    // The indices of element number i (the array's own dimensions; -1 for
    // the others).
    void IndicesOf(int i, int* idx) const {
        for (int k = 0; k < 5; ++k) idx[k] = -1;
        for (int k = 0; k < ndims; ++k) {
            idx[k] = i / strides[k];
            i %= strides[k];
        }
    }

    // Position test of InsertAt and RemoveAt on an array with elements; L
    // receives the run's dimension.
    bool RunPosition(int n, const int* idx, int& L) const {
        if (n < 0 || idx[0] < 0 || idx[0] >= extents[0]) return false;
        L = 0;
        for (int k = 1; k < 5; ++k) {
            if (idx[k] == -1) continue;
            if (k >= ndims || idx[k] >= extents[k]) return false;
            L = k;
        }
        return true;
    }

    // The shape of a table is worked out without integer tests and loops,
    // in the caller (every table made pays it, and under the fuzzer's
    // coverage each such test is a call, as is each test of where a pointer
    // argument points).
    //
    // The number of leading extents of e[0..4] that are 0 or more: the
    // position of the first negative one, found from the sign bits.
    [[gnu::always_inline]] static int LeadingExtents(const int* e) {
        const unsigned negative = (static_cast<unsigned>(e[0]) >> 31) | (static_cast<unsigned>(e[1]) >> 31 << 1) |
                                  (static_cast<unsigned>(e[2]) >> 31 << 2) | (static_cast<unsigned>(e[3]) >> 31 << 3) |
                                  (static_cast<unsigned>(e[4]) >> 31 << 4) | (1u << 5);
        return std::countr_zero(negative);
    }
    // A product of extents as an int: held at INT_MAX beyond the int range.
    [[gnu::always_inline]] static int HeldInInt(double product) {
        constexpr double kMax = INT_MAX;
        return static_cast<int>(product < kMax ? product : kMax);
    }
    // The row-major strides of the nd (0..5) leading extents e, all 0 or
    // more (strides past them 0), each held at INT_MAX; returns the product
    // of the extents (0 without extents). The products are exact as long as
    // they are below 2^53, far beyond the int range.
    [[gnu::always_inline]] static double ShapeOf(const int* e, int nd, int* st) {
        st[0] = st[1] = st[2] = st[3] = st[4] = 0;
        double s = 1.0;
        switch (nd) {
        case 5: st[4] = HeldInInt(s); s *= e[4]; [[fallthrough]];
        case 4: st[3] = HeldInInt(s); s *= e[3]; [[fallthrough]];
        case 3: st[2] = HeldInInt(s); s *= e[2]; [[fallthrough]];
        case 2: st[1] = HeldInInt(s); s *= e[1]; [[fallthrough]];
        case 1: st[0] = HeldInInt(s); s *= e[0]; return s;
        default: return 0.0;
        }
    }
    // The strides and number of elements for nd extents; throws
    // std::bad_array_new_length when the elements cannot be held (an extent
    // of 0 gives no elements, whatever the others).
    [[gnu::always_inline]] static int CheckedShape(const int* e, int nd, int* st) {
        const double n = ShapeOf(e, nd, st);
        constexpr double kMost = static_cast<uint64_t>(INT_MAX) < static_cast<uint64_t>(PTRDIFF_MAX) / sizeof(T)
                                     ? static_cast<double>(INT_MAX)
                                     : static_cast<double>(static_cast<uint64_t>(PTRDIFF_MAX) / sizeof(T));
        if (n > kMost) throw std::bad_array_new_length();
        return static_cast<int>(n);
    }
    // Storage for n (above 0) elements, each def.
    T* NewFilled(int n, const T& def) {
        T* fresh = StorageToWriteOver(n);
        try {
            mdarray_detail::FillFreshElements(fresh, n, def);
        } catch (...) {
            FreeStorage(fresh, n);
            throw;
        }
        return fresh;
    }
    // Gives an array without elements whose dimensions are at most other's
    // (other has dimensions) other's shape afresh, as Allocate does, and
    // other's elements.
    void CopyShapeAndElements(const MultiDimArray& other) {
        int e[5] = {-1, -1, -1, -1, -1};
        std::copy(other.extents, other.extents + other.ndims, e);
        int st[5];
        const int n = CheckedShape(e, other.ndims, st);
        T* fresh = nullptr;
        if (n > 0 && other.allocated) {
            fresh = StorageToWriteOver(n);
            try {
                std::copy(other.data, other.data + n, fresh);
            } catch (...) {
                FreeStorage(fresh, n);
                throw;
            }
        } else if (n > 0) {
            fresh = NewFilled(n, defaultValue);
        }
        FreeStorage(data, count);
        data = fresh;
        TakeShape(e, st, other.ndims, n);
    }
    static int CheckedExtent(long long e) {
        if (e > INT_MAX) throw std::bad_array_new_length();
        return static_cast<int>(e);
    }

    // Gives an array of numbers the extents e of its own dimensions (all
    // above 0) as Resize does, but with cells whose values are left to be
    // written over: kept storage of the same size is reused.
    void ShapeToReadOver(const int* e) {
        if (allocated && HasExtents(e)) return;
        int st[5];
        const int n = CheckedShape(e, ndims, st);
        if (!allocated || count != n) {
            // Cells read over: storage held inside the array is used again
            // when the new cells fit there.
            bool reused = false;
            if constexpr (kInlineCount > 0) {
                if (n <= kInlineCount && data == InlineData()) {
                    ResizeOwnRoom(count, n);
                    reused = true;
                }
            }
            if (!reused) {
                T* fresh = NewStorage(n);
                FreeStorage(data, count);
                data = fresh;
            }
        }
        if (!allocated) elemSize = static_cast<int>(sizeof(T));
        std::copy(e, e + ndims, extents);
        CopyFive(st, strides);
        count = n;
        allocated = 1;
    }

    void Release() {
        FreeStorage(data, count);
        data = nullptr;
        allocated = 0;
        count = 0;
    }

    // Shapes the array afresh with the new extents of its own dimensions
    // (same number of dimensions, all above 0), every element the default,
    // then writes each old element back at the indices that map(indices)
    // leaves in place; map returns false to drop an element, and elements
    // whose indices end up outside the new extents are dropped too.
    template <typename Map>
    void Rebuild(const int* newExtents, Map map) {
        RebuildWith(newExtents, [this, &map](T* fresh, const int* ne, const int* ns) {
            int idx[5];
            for (int i = 0; i < count; ++i) {
                IndicesOf(i, idx);
                if (!map(idx)) continue;
                long long off = 0;
                bool inside = true;
                for (int k = 0; k < ndims && inside; ++k) {
                    inside = idx[k] >= 0 && idx[k] < ne[k];
                    off += static_cast<long long>(idx[k]) * ns[k];
                }
                if (!inside) continue;
                if constexpr (std::is_nothrow_move_assignable_v<T>)
                    fresh[off] = std::move(data[i]);
                else
                    fresh[off] = data[i];
            }
        });
    }

    // The frame of every rebuild: new storage for the new extents of the
    // array's own dimensions (all above 0), every element the default; then
    // bring(fresh, new extents, new strides) brings the old elements over,
    // and only then does the old storage go.
    template <typename Bring>
    void RebuildWith(const int* newExtents, Bring bring) {
        int ne[5];
        CopyFive(newExtents, ne);
        int ns[5];
        const int n = CheckedShape(ne, ndims, ns);
        if constexpr (kInlineCount > 0) {
            if (n <= kInlineCount && data == InlineData()) {
                // Elements held inside the array that stay there: the new
                // ones are built aside, then moved in.
                alignas(T) unsigned char built[kInlineBytes];
                T* fresh = reinterpret_cast<T*>(built);
                for (int i = 0; i < n; ++i) ::new (static_cast<void*>(fresh + i)) T;
                try {
                    mdarray_detail::FillFreshElements(fresh, n, defaultValue);
                    bring(fresh, static_cast<const int*>(ne), static_cast<const int*>(ns));
                } catch (...) {
                    std::destroy_n(fresh, n);
                    throw;
                }
                std::destroy_n(data, count);
                MoveIntoOwnRoom(fresh, n);
                std::destroy_n(fresh, n);
                std::copy(ne, ne + ndims, extents);
                CopyFive(ns, strides);
                count = n;
                allocated = 1;
                return;
            }
        }
        T* fresh = NewFilled(n, defaultValue);
        try {
            bring(fresh, static_cast<const int*>(ne), static_cast<const int*>(ns));
        } catch (...) {
            FreeStorage(fresh, n);
            throw;
        }
        FreeStorage(data, count);
        data = fresh;
        std::copy(ne, ne + ndims, extents);
        CopyFive(ns, strides);
        count = n;
        allocated = 1;
    }

    // InsertSlices' and RemoveSlices' rebuild: the array takes the extent
    // newExtent (above 0) along dim, every element the default; then in each
    // block of slices the first `keep` slices stay where they are and the
    // slices from `from` to the old extent move to start at slice `to`.
    void RebuildSlices(int dim, int newExtent, int keep, int from, int to) {
        int ne[5];
        CopyFive(extents, ne);
        ne[dim] = newExtent;
        RebuildWith(ne, [&](T* fresh, const int*, const int*) {
            // A slice is the same run of elements in both shapes.
            const long long slice = strides[dim];
            const long long oldBlock = slice * extents[dim];
            const long long newBlock = slice * newExtent;
            const long long blocks = count / oldBlock;
            const long long moved = slice * (extents[dim] - from);
            for (long long b = 0; b < blocks; ++b) {
                T* source = data + b * oldBlock;
                T* target = fresh + b * newBlock;
                mdarray_detail::MoveElements(source, slice * keep, target);
                mdarray_detail::MoveElements(source + slice * from, moved, target + slice * to);
            }
        });
    }

    // Resize's rebuild: the same as Rebuild with every element kept where
    // it still lies inside, copied run by run along the last dimension.
    void Reshape(const int* newExtents) {
        RebuildWith(newExtents, [this](T* fresh, const int* ne, const int* ns) {
            const int last = ndims - 1;
            const int oldRun = extents[last];
            const int kept = std::min(oldRun, ne[last]);
            const int runs = count / oldRun;
            int idx[5] = {0, 0, 0, 0, 0};  // the leading indices of run r
            for (int r = 0; r < runs; ++r) {
                bool inside = true;
                long long off = 0;
                for (int k = 0; k < last && inside; ++k) {
                    inside = idx[k] < ne[k];
                    off += static_cast<long long>(idx[k]) * ns[k];
                }
                if (inside) mdarray_detail::MoveElements(data + static_cast<long long>(r) * oldRun, kept, fresh + off);
                for (int k = last - 1; k >= 0; --k) {
                    if (++idx[k] < extents[k]) break;
                    idx[k] = 0;
                }
            }
        });
    }

    template <typename U = T>
        requires std::is_same_v<U, float>
    void SortSpan(int start, int length, int descending)
    {
        if (length < 2) return;
        std::qsort(data + start, static_cast<size_t>(length), sizeof(float),
                   descending ? mdarray_detail::CompareFloatDescending
                              : mdarray_detail::CompareFloatAscending);
    }
};

// An array with a's number of dimensions and default element and no
// elements: what loading a stored table takes of the array it is read into
// (the load refuses another number of dimensions, gives the stored extents,
// fills rows it adds with the default, then reads every element). An array
// without dimensions, which a load leaves as it is, is copied whole.
template <typename T>
MultiDimArray<T> EmptyLike(const MultiDimArray<T>& a) {
    const int nd = a.GetNumDims();
    if (nd == 0) return a;
    auto extent = [nd](int k) { return k < nd ? 0 : -1; };
    return MultiDimArray<T>(a.defaultValue, extent(0), extent(1), extent(2), extent(3), extent(4));
}

// The common instantiations are compiled once, in MultiDimArray.cpp.
extern template class MultiDimArray<float>;
extern template class MultiDimArray<double>;
extern template class MultiDimArray<short>;
extern template class MultiDimArray<int>;
extern template class MultiDimArray<char>;
extern template class MultiDimArray<CStr>;
