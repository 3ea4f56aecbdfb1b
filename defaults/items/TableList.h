// An ordered list of owned one-dimensional record tables: the size tables
// of the reinforcement types (one per type row), the duct tables of the
// anchorages (one per anchorage row) and the tendon tables of the
// prestressing bar sizes (one per size row). A copy owns copies of every
// table and shares nothing with its source.
//
// In a file the list is an int32 count followed by the tables in order,
// each in the array form. Reading replaces every table: the count is
// checked (defitem::ReadTableCount) before any table is made, then each
// table takes the extents stored in the file, its new rows the fill
// element; a load that fails keeps the tables read before.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "defaults/DefaultItemFrame.h"
#include "foundation/MultiDimArray.h"
#include "platform/Archive.h"

namespace defitem {

// Same shape, elements and fill element.
template <typename T>
bool SameTable(const MultiDimArray<T>& a, const MultiDimArray<T>& b) {
    if (a.GetNumDims() != b.GetNumDims() || !(a.defaultValue == b.defaultValue)) return false;
    for (int k = 0; k < a.GetNumDims(); ++k)
        if (a.GetExtent(k) != b.GetExtent(k)) return false;
    const int n = a.allocated ? a.count : 0;
    for (int i = 0; i < n; ++i)
        if (!(a.data[i] == b.data[i])) return false;
    return true;
}

template <typename R>
class TableList {
public:
    using Table = MultiDimArray<R>;

    TableList() = default;
    TableList(const TableList& other) { *this = other; }
    TableList& operator=(const TableList& other) {
        if (this == &other) return *this;
        std::vector<std::unique_ptr<Table>> copies;
        copies.reserve(other.tables_.size());
        for (const auto& t : other.tables_) copies.push_back(std::make_unique<Table>(*t));
        tables_ = std::move(copies);
        return *this;
    }

    int Count() const { return static_cast<int>(tables_.size()); }
    bool Empty() const { return tables_.empty(); }
    // The table at the index; null outside the list.
    Table* Get(int index) const {
        return index >= 0 && index < Count() ? tables_[static_cast<size_t>(index)].get() : nullptr;
    }
    // A new table of one fill row.
    static std::unique_ptr<Table> MakeTable(const R& fill = R()) { return std::make_unique<Table>(fill, 1); }
    void Append(std::unique_ptr<Table> table) { tables_.push_back(std::move(table)); }
    // Inserts at the index (appends when it lies beyond the end or is
    // negative).
    void Insert(int index, std::unique_ptr<Table> table) {
        if (index < 0 || index > Count()) index = Count();
        tables_.insert(tables_.begin() + index, std::move(table));
    }
    // Deletes the tables first .. first + count - 1 that exist.
    void Remove(int first, int count) {
        if (first < 0 || count <= 0 || first >= Count()) return;
        const int last = first + count > Count() ? Count() : first + count;
        tables_.erase(tables_.begin() + first, tables_.begin() + last);
    }
    void Clear() { tables_.clear(); }

    bool operator==(const TableList& other) const {
        if (Count() != other.Count()) return false;
        for (int i = 0; i < Count(); ++i)
            if (!SameTable(*tables_[static_cast<size_t>(i)], *other.tables_[static_cast<size_t>(i)])) return false;
        return true;
    }

    // Writes the list, or reads one (read(ar, element) reads one element).
    template <typename Reader>
    void Serialize(Archive& ar, Reader&& read) {
        SerializeTables(ar, [&ar, &read](Table& t) { t.LoadWith(ar, read); });
    }
    // The same with the records' own form (a record of a fixed stored
    // form is read in one pass over a table that is whole).
    void Serialize(Archive& ar) {
        if constexpr (mdarray_detail::HasStoredForm<R>)
            SerializeTables(ar, [&ar](Table& t) { t.Load(ar); });
        else
            Serialize(ar, [](Archive& a, R& r) { r.Serialize(a); });
    }

private:
    template <typename LoadTable>
    void SerializeTables(Archive& ar, LoadTable&& load) {
        if (ar.IsStoring()) {
            ar << static_cast<int32_t>(tables_.size());
            for (auto& t : tables_) t->Load(ar);
            return;
        }
        const int32_t n = ReadTableCount(ar);
        tables_.clear();
        // Each table is made when its turn comes, so that a damaged file
        // fails before tables it cannot hold are made.
        for (int32_t i = 0; i < n; ++i) {
            // A fresh table's fill row would be replaced by the stored ones:
            // the table starts shaped without elements, with the same fill.
            auto t = std::make_unique<Table>(R(), 0);
            load(*t);
            Append(std::move(t));
        }
    }

    std::vector<std::unique_ptr<Table>> tables_;
};

}  // namespace defitem
