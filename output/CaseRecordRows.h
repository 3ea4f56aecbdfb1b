// CaseRecordRows: a table of records by [row][slot] whose rows are each as
// long as the records written to them.
//
// A frame's analysis cases place very different numbers of member load
// records: a tendon's case places a piece on nearly every member of its
// strip, the other cases none. One rectangular block would give every case
// the room of the longest; here each row holds its own run. Reads outside
// the records written reach the table's default record, as a MultiDimArray
// read outside its extents does; a write makes room for its slot.
#pragma once

#include <vector>

template <typename R>
class CaseRecordRows {
public:
    CaseRecordRows() = default;
    explicit CaseRecordRows(const R& fill) : fill_(fill) {}

    // The number of rows (dimension 0) or the longest row's records
    // (dimension 1).
    int GetExtent(int dim) const {
        if (dim == 0) return static_cast<int>(rows_.size());
        if (dim != 1) return -1;
        size_t longest = 0;
        for (const std::vector<R>& row : rows_) if (row.size() > longest) longest = row.size();
        return static_cast<int>(longest);
    }

    // Rows 0..rows-1, the records of the rows kept left as they are.
    void Resize(int rows) { rows_.resize(static_cast<size_t>(rows > 0 ? rows : 0)); }

    // Room for the records 0..records of a row without moving its records
    // again (a row without room takes that of the row dropped last).
    void Reserve(int row, int records) {
        if (row < 0) return;
        if (static_cast<size_t>(row) >= rows_.size()) rows_.resize(static_cast<size_t>(row) + 1);
        std::vector<R>& r = rows_[static_cast<size_t>(row)];
        if (r.empty() && r.capacity() < spare_.capacity()) r.swap(spare_);
        r.reserve(static_cast<size_t>(records > 0 ? records : 0) + 1);
    }

    // The records of a row let go (every slot reads the default record
    // again); the room of the largest row dropped is kept for the next row
    // that is written or reserved.
    void Drop(int row) {
        if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
        std::vector<R>& r = rows_[static_cast<size_t>(row)];
        r.clear();
        if (r.capacity() > spare_.capacity()) r.swap(spare_);
        std::vector<R>().swap(r);
    }

    const R& Get(int row, int slot) const {
        if (row < 0 || slot < 0 || static_cast<size_t>(row) >= rows_.size()) return fill_;
        const std::vector<R>& r = rows_[static_cast<size_t>(row)];
        return static_cast<size_t>(slot) < r.size() ? r[static_cast<size_t>(slot)] : fill_;
    }

    // The record at [row][slot], the row (and the table) grown to hold it
    // with default records; a negative index reaches a scratch record whose
    // writes are lost.
    R& At(int row, int slot) {
        if (row < 0 || slot < 0) {
            scratch_ = fill_;
            return scratch_;
        }
        if (static_cast<size_t>(row) >= rows_.size()) rows_.resize(static_cast<size_t>(row) + 1);
        std::vector<R>& r = rows_[static_cast<size_t>(row)];
        const size_t at = static_cast<size_t>(slot);
        if (r.capacity() == 0 && spare_.capacity() > 0) r.swap(spare_);
        if (at == r.size()) return r.emplace_back(fill_);  // the row's next record, as loads are placed
        if (at > r.size()) r.resize(at + 1, fill_);
        return r[at];
    }

    // The records a row holds, slot 0 first (null for a row without any).
    const R* Row(int row) const {
        if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return nullptr;
        const std::vector<R>& r = rows_[static_cast<size_t>(row)];
        return r.empty() ? nullptr : r.data();
    }
    int RowSlots(int row) const {
        if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return 0;
        return static_cast<int>(rows_[static_cast<size_t>(row)].size());
    }

private:
    std::vector<std::vector<R>> rows_;
    std::vector<R> spare_;  // empty, with the room of a row dropped
    R fill_{};
    R scratch_{};
};
