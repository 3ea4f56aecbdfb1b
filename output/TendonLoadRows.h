// TendonLoadRows: a table of load records by [tendon][strip][kind][k] whose
// rows [tendon][strip][kind] are each as long as the records written to
// them, under the extents of the four-dimensional array it stands for.
//
// The tendon actions' load arrays grow their last extent to the room of
// the longest tendon walk, and most of their rows (the unused index 0 of
// tendon, strip and kind, the kind that is not made, a strip a tendon does
// not cross) hold no load at all. Here the extents are kept as numbers and
// each row holds only the records up to the last one written: a read past
// them, or outside the extents, reaches the default record, as a
// MultiDimArray read of a cell never written gives its fill. A write
// outside the extents reaches a scratch record whose writes are lost.
//
// In the frame file the table is the MultiDimArray record of its extents
// (int32 number of dimensions 4, the four extents, the element count,
// every element in row-major order), the cells not held written as the
// default record, so that the bytes are those of the full array; a record
// read is taken by MultiDimArray's own reader, with its checks and
// failures, and then held row by row.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "foundation/MultiDimArray.h"
#include "platform/Archive.h"

// The shape of a table of rows [e0][e1][e2], each of up to e3 records
// of type S as they are held: its extents, whether it was made, where a
// row lies among the rows, and the rows.
template <typename S>
class TendonRowsShape {
public:
    // Room for the records 0..k-1 of a row, so that writing them moves the
    // row's records no more.
    void ReserveRow(int a, int b, int c, int k) {
        if (!Inside(a, b, c, 0) || k <= 0) return;
        rows_[RowOf(a, b, c)].reserve(static_cast<size_t>(std::min(k, extents_[3])));
    }
    // The records row [a][b][c] holds (every index past them reads the
    // default record).
    int HeldIn(int a, int b, int c) const {
        return Inside(a, b, c, 0) ? static_cast<int>(rows_[RowOf(a, b, c)].size()) : 0;
    }
    // The records the rows hold (those written and the defaults before
    // them).
    size_t HeldRecords() const {
        size_t n = 0;
        for (const std::vector<S>& r : rows_) n += r.size();
        return n;
    }

    // Row [a][b][c] made the same as row [from][b][c], record for record
    // (nothing outside the extents).
    void CopyRow(int from, int a, int b, int c) {
        if (!Inside(from, b, c, 0) || !Inside(a, b, c, 0) || from == a) return;
        rows_[RowOf(a, b, c)] = rows_[RowOf(from, b, c)];
    }

    int GetNumDims() const { return created_ ? 4 : 0; }
    int GetExtent(int k) const { return created_ && k >= 0 && k < 4 ? extents_[k] : 0; }

protected:
    void SetExtents(int e0, int e1, int e2, int e3) {
        extents_[0] = e0 > 0 ? e0 : 0;
        extents_[1] = e1 > 0 ? e1 : 0;
        extents_[2] = e2 > 0 ? e2 : 0;
        extents_[3] = e3 > 0 ? e3 : 0;
        created_ = true;
    }
    size_t RowCount() const {
        return static_cast<size_t>(extents_[0]) * static_cast<size_t>(extents_[1]) * static_cast<size_t>(extents_[2]);
    }
    bool Inside(int a, int b, int c, int k) const {
        return a >= 0 && b >= 0 && c >= 0 && k >= 0 && a < extents_[0] && b < extents_[1] && c < extents_[2] &&
               k < extents_[3];
    }
    size_t RowOf(int a, int b, int c) const {
        return (static_cast<size_t>(a) * static_cast<size_t>(extents_[1]) + static_cast<size_t>(b)) *
                   static_cast<size_t>(extents_[2]) +
               static_cast<size_t>(c);
    }

    // The extents e0..e3 (negative ones taken as 0), every row empty, their
    // storage kept where the rows stay.
    void ClearRows(int e0, int e1, int e2, int e3) {
        SetExtents(e0, e1, e2, e3);
        const size_t rows = RowCount();
        if (rows_.size() != rows) rows_.resize(rows);
        for (std::vector<S>& r : rows_) r.clear();
    }

    int extents_[4] = {0, 0, 0, 0};
    bool created_ = false;
    std::vector<std::vector<S>> rows_;
};

// A primary-moment piece as TendonSegmentRows holds it: the fields that
// differ from record to record.
struct TendonSegmentPacked {
    short refColumn = 0, spareCode = 0;
    float startDistance = 0.0f, startLoad = 0.0f, endDistance = 0.0f, endLoad = 0.0f, spareValue = 0.0f;
};

template <typename R>
class TendonLoadRows : public TendonRowsShape<R> {
    using Shape = TendonRowsShape<R>;
    using Shape::created_, Shape::extents_, Shape::rows_, Shape::Inside, Shape::RowCount, Shape::RowOf,
        Shape::SetExtents;

public:
    TendonLoadRows() = default;
    TendonLoadRows(const R& def, int e0, int e1, int e2, int e3) { Create(def, e0, e1, e2, e3); }

    // Every row empty (their storage kept where the rows stay), the extents
    // e0..e3 (negative ones taken as 0) and the default record def.
    void Create(const R& def, int e0, int e1, int e2, int e3) {
        fill_ = def;
        this->ClearRows(e0, e1, e2, e3);
    }

    // The extents e0..e3, each row keeping its records at the same
    // indices; records past a smaller last extent are dropped. Always 1, as
    // MultiDimArray::Resize done.
    int Resize(int e0, int e1, int e2, int e3) {
        if (e0 == extents_[0] && e1 == extents_[1] && e2 == extents_[2]) {
            extents_[3] = e3 > 0 ? e3 : 0;
            for (std::vector<R>& r : rows_)
                if (r.size() > static_cast<size_t>(extents_[3])) r.resize(static_cast<size_t>(extents_[3]));
            return 1;
        }
        const int old[4] = {extents_[0], extents_[1], extents_[2], extents_[3]};
        std::vector<std::vector<R>> held = std::move(rows_);
        SetExtents(e0, e1, e2, e3);
        rows_.assign(RowCount(), {});
        for (int a = 0; a < old[0] && a < extents_[0]; ++a)
            for (int b = 0; b < old[1] && b < extents_[1]; ++b)
                for (int c = 0; c < old[2] && c < extents_[2]; ++c) {
                    std::vector<R>& from = held[(static_cast<size_t>(a) * old[1] + b) * old[2] + c];
                    if (from.size() > static_cast<size_t>(extents_[3])) from.resize(static_cast<size_t>(extents_[3]));
                    rows_[RowOf(a, b, c)] = std::move(from);
                }
        return 1;
    }

    void SetDefault(const R& def) { fill_ = def; }
    // True when every extent is above 0 (the full array would hold cells).
    bool HasCells() const {
        return created_ && extents_[0] > 0 && extents_[1] > 0 && extents_[2] > 0 && extents_[3] > 0;
    }

    const R& Get(int a, int b, int c, int k) const {
        if (!Inside(a, b, c, k)) return fill_;
        const std::vector<R>& r = rows_[RowOf(a, b, c)];
        return static_cast<size_t>(k) < r.size() ? r[static_cast<size_t>(k)] : fill_;
    }
    // The record at [a][b][c][k], its row grown with default records to
    // hold it.
    R& At(int a, int b, int c, int k) {
        if (!Inside(a, b, c, k)) {
            scratch_ = fill_;
            return scratch_;
        }
        std::vector<R>& r = rows_[RowOf(a, b, c)];
        const size_t at = static_cast<size_t>(k);
        if (at == r.size()) return r.emplace_back(fill_);  // the next record of the row, as loads are made
        if (at > r.size()) r.resize(at + 1, fill_);
        return r[at];
    }
    // The records of row [a][b][c] (null outside the extents), for a
    // writer that appends to it: the record at k of the row is its k-th,
    // the row grown with default records to hold it (no further than the
    // last extent). Valid until the table is reshaped.
    std::vector<R>* RowRecords(int a, int b, int c) { return Inside(a, b, c, 0) ? &rows_[RowOf(a, b, c)] : nullptr; }
    R& AtIn(std::vector<R>& r, int k) {
        const size_t at = static_cast<size_t>(k);
        if (at == r.size()) return r.emplace_back(fill_);
        if (at > r.size()) r.resize(at + 1, fill_);
        return r[at];
    }
    void Serialize(Archive& ar) {
        if (ar.IsStoring()) {
            ar << static_cast<int32_t>(this->GetNumDims());
            if (!created_) {
                ar << static_cast<int32_t>(0);
                return;
            }
            for (int k = 0; k < 4; ++k) ar << static_cast<int32_t>(extents_[k]);
            if (!HasCells()) {
                ar << static_cast<int32_t>(0);
                return;
            }
            ar << static_cast<int32_t>(RowCount() * static_cast<size_t>(extents_[3]));
            for (const std::vector<R>& r : rows_) {
                for (const R& v : r) mdarray_detail::StoreElement(ar, v);
                for (size_t k = r.size(); k < static_cast<size_t>(extents_[3]); ++k)
                    mdarray_detail::StoreElement(ar, fill_);
            }
            return;
        }
        // The full array read by its own reader, then held row by row: each
        // row up to its last record that is not the default in every byte
        // it is written with.
        MultiDimArray<R> full(fill_, 0, 0, 0, 0);
        full.Serialize(ar);
        const int e[4] = {full.GetExtent(0), full.GetExtent(1), full.GetExtent(2), full.GetExtent(3)};
        Create(fill_, e[0], e[1], e[2], e[3]);
        if (!full.allocated) return;
        StoredAsFill sameAsFill(fill_);
        for (int a = 0; a < e[0]; ++a)
            for (int b = 0; b < e[1]; ++b)
                for (int c = 0; c < e[2]; ++c) {
                    const R* row = &full.At(a, b, c, 0);
                    int last = e[3];
                    while (last > 0 && sameAsFill(row[last - 1])) --last;
                    if (last > 0) rows_[RowOf(a, b, c)].assign(row, row + last);
                }
    }

private:
    // Whether a record is written with the same bytes as the default record
    // (floats compared bit for bit: -0 is not 0). The default's bytes are
    // written once; a record equal to it in value but not in memory (its
    // padding) is written after the others into one archive, started again
    // every few thousand records, so that a table of many such records is
    // not an archive made and dropped for each.
    static constexpr bool kHasFields = requires(R& r) { r.Fields([](auto&...) {}); };
    class StoredAsFill {
    public:
        explicit StoredAsFill(const R& fill) : fill_(fill) {
            Archive once(Archive::store);
            mdarray_detail::StoreElement(once, fill_);
            fillBytes_ = once.Bytes();
        }
        bool operator()(const R& v) {
            if (!(v == fill_)) return false;
            if (std::memcmp(static_cast<const void*>(&v), static_cast<const void*>(&fill_), sizeof(R)) == 0)
                return true;
            if constexpr (kHasFields) {
                // Every field is written as its bytes: the two are written
                // alike when each field has the same bits (the padding
                // between the fields is not written).
                R a = v, b = fill_;
                bool same = true;
                a.Fields([&](auto&... x) {
                    b.Fields([&](auto&... y) {
                        same = ((std::memcmp(static_cast<const void*>(&x), static_cast<const void*>(&y), sizeof(x)) ==
                                 0) &&
                                ...);
                    });
                });
                return same;
            }
            constexpr int kRecordsAnArchive = 4096;
            if (written_ == 0) probe_ = Archive(Archive::store);
            written_ = (written_ + 1) % kRecordsAnArchive;
            const size_t at = probe_.Bytes().size();
            mdarray_detail::StoreElement(probe_, v);
            const std::vector<uint8_t>& bytes = probe_.Bytes();
            return bytes.size() - at == fillBytes_.size() &&
                   std::equal(fillBytes_.begin(), fillBytes_.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        }

    private:
        const R& fill_;
        std::vector<uint8_t> fillBytes_;
        Archive probe_{Archive::store};
        int written_ = 0;
    };

    R fill_{};
    R scratch_{};
};

// TendonSegmentRows: the tendon's primary-moment pieces (load segment
// records) by [tendon][strip][kind][k], read and written as
// TendonLoadRows<LoadSegmentRecord> reads and writes them, each record
// held in 24 bytes rather than 44: its span row, code, distances,
// ordinates and force, the other fields (the live load reduction and
// impact factors, the load kind, the source row and the link) those of
// the default record. A record whose other fields are not the default's,
// bit for bit, is kept whole beside the rows and read as it was written.
// The table is not stored.
template <typename R>
class TendonSegmentRows : public TendonRowsShape<TendonSegmentPacked> {
    using Packed = TendonSegmentPacked;

public:
    TendonSegmentRows() = default;
    TendonSegmentRows(const R& def, int e0, int e1, int e2, int e3) { Create(def, e0, e1, e2, e3); }

    // Every row empty (their storage kept where the rows stay), the extents
    // e0..e3 (negative ones taken as 0) and the default record def.
    void Create(const R& def, int e0, int e1, int e2, int e3) {
        fill_ = def;
        packedFill_ = Pack(def);
        ClearRows(e0, e1, e2, e3);
        whole_.clear();
    }
    // The extents e0..e3, each row keeping its records at the same
    // indices; records past a smaller last extent are dropped. Always 1.
    int Resize(int e0, int e1, int e2, int e3) {
        const int old[4] = {extents_[0], extents_[1], extents_[2], extents_[3]};
        if (e0 == old[0] && e1 == old[1] && e2 == old[2]) {
            extents_[3] = e3 > 0 ? e3 : 0;
            const size_t last = static_cast<size_t>(extents_[3]);
            for (std::vector<Packed>& r : rows_)
                if (r.size() > last) r.resize(last);
            for (auto it = whole_.begin(); it != whole_.end();)
                it = it->first.second >= extents_[3] ? whole_.erase(it) : std::next(it);
            return 1;
        }
        std::vector<std::vector<Packed>> held = std::move(rows_);
        std::map<std::pair<size_t, int>, R> wholeHeld = std::move(whole_);
        whole_.clear();
        SetExtents(e0, e1, e2, e3);
        rows_.assign(RowCount(), {});
        for (int a = 0; a < old[0] && a < extents_[0]; ++a)
            for (int b = 0; b < old[1] && b < extents_[1]; ++b)
                for (int c = 0; c < old[2] && c < extents_[2]; ++c) {
                    const size_t from = (static_cast<size_t>(a) * old[1] + b) * old[2] + c;
                    std::vector<Packed>& row = held[from];
                    if (row.size() > static_cast<size_t>(extents_[3])) row.resize(static_cast<size_t>(extents_[3]));
                    rows_[RowOf(a, b, c)] = std::move(row);
                    for (auto it = wholeHeld.lower_bound({from, 0}); it != wholeHeld.end() && it->first.first == from;
                         ++it)
                        if (it->first.second < extents_[3]) whole_.emplace(std::make_pair(RowOf(a, b, c), it->first.second), it->second);
                }
        return 1;
    }


    // Row [a][b][c] made the same as row [from][b][c], record for record,
    // the records kept whole with it (nothing outside the extents).
    void CopyRow(int from, int a, int b, int c) {
        if (!Inside(from, b, c, 0) || !Inside(a, b, c, 0) || from == a) return;
        const size_t source = RowOf(from, b, c), row = RowOf(a, b, c);
        rows_[row] = rows_[source];
        if (whole_.empty()) return;
        for (auto it = whole_.lower_bound({row, 0}); it != whole_.end() && it->first.first == row;)
            it = whole_.erase(it);
        std::vector<std::pair<int, R>> kept;
        for (auto it = whole_.lower_bound({source, 0}); it != whole_.end() && it->first.first == source; ++it)
            kept.emplace_back(it->first.second, it->second);
        for (const auto& [k, v] : kept) whole_.emplace(std::make_pair(row, k), v);
    }

    // The record at [a][b][c][k]; the default record outside the extents
    // and past the row's last record.
    R Get(int a, int b, int c, int k) const {
        if (!Inside(a, b, c, k)) return fill_;
        const size_t row = RowOf(a, b, c);
        const std::vector<Packed>& r = rows_[row];
        if (static_cast<size_t>(k) >= r.size()) return fill_;
        if (!whole_.empty())
            if (auto it = whole_.find({row, k}); it != whole_.end()) return it->second;
        return Unpack(r[static_cast<size_t>(k)]);
    }
    // Writes the record at [a][b][c][k], its row grown with default
    // records to hold it; a write outside the extents is lost.
    [[gnu::always_inline]] void Put(int a, int b, int c, int k, const R& v) {
        if (!Inside(a, b, c, k)) return;
        const size_t row = RowOf(a, b, c);
        std::vector<Packed>& r = rows_[row];
        const size_t at = static_cast<size_t>(k);
        // The next record of a row, as loads are made, with the other
        // fields of the default record and none kept whole: appended.
        // Its fields are written one by one in the row's new record (not
        // packed aside first and copied in whole).
        if (at == r.size() && whole_.empty() && OthersAsFill(v)) [[likely]] {
            PackInto(r.emplace_back(), v);
            return;
        }
        PutElsewhere(row, at, v);
    }
private:
    static Packed Pack(const R& v) {
        Packed p;
        PackInto(p, v);
        return p;
    }
    static void PackInto(Packed& p, const R& v) {
        p.refColumn = v.refColumn;
        p.spareCode = v.spareCode;
        p.startDistance = v.startDistance;
        p.startLoad = v.startLoad;
        p.endDistance = v.endDistance;
        p.endLoad = v.endLoad;
        p.spareValue = v.spareValue;
    }
    R Unpack(const Packed& p) const {
        R v = fill_;
        v.refColumn = p.refColumn;
        v.spareCode = p.spareCode;
        v.startDistance = p.startDistance;
        v.startLoad = p.startLoad;
        v.endDistance = p.endDistance;
        v.endLoad = p.endLoad;
        v.spareValue = p.spareValue;
        return v;
    }
    template <typename T>
    static bool SameBits(const T& x, const T& y) {
        return std::memcmp(static_cast<const void*>(&x), static_cast<const void*>(&y), sizeof(T)) == 0;
    }
    bool OthersAsFill(const R& v) const {
        return SameBits(v.liveLoadReduction, fill_.liveLoadReduction) && SameBits(v.impactFactor, fill_.impactFactor) &&
               v.loadKind == fill_.loadKind && v.sourceRow == fill_.sourceRow && v.spareLink == fill_.spareLink;
    }
    // Put of a record that is not simply the next of its row.
    [[gnu::noinline]] void PutElsewhere(size_t row, size_t at, const R& v) {
        std::vector<Packed>& r = rows_[row];
        const int k = static_cast<int>(at);
        if (at == r.size()) r.push_back(Pack(v));
        else {
            if (at > r.size()) r.resize(at + 1, packedFill_);
            r[at] = Pack(v);
        }
        if (OthersAsFill(v)) {
            if (!whole_.empty()) whole_.erase({row, k});
        } else {
            whole_[{row, k}] = v;
        }
    }

    std::map<std::pair<size_t, int>, R> whole_;
    R fill_{};
    Packed packedFill_{};
};
