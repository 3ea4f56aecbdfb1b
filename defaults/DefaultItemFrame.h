// What every default item of the design-code and materials files shares:
// which item ids each defaults list holds and in which order it makes them,
// the makers of the item classes, the two grid layouts (transposed: one
// field per row; record-per-row: one record per row) with their header
// counts, the mapping of a cell to a field and a record, the yes/no
// convention, the run of spare fields that ends most records, and the file
// version a record is read against.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Archive.h"

class CGridDataItem;
class CGridDataItemList;
class CDesignCodeDataItemList;
class CMaterialDataItemList;

namespace defitem {

// The ids of the design-code list (17 to 23) and of the materials list
// (24 to 40), in the order the lists make their items.
const std::vector<int>& DesignCodeItemIds();
const std::vector<int>& MaterialItemIds();

// Makes a new item of an id owned by the list (the id is passed for the
// classes that serve several ids).
using ItemMaker = CGridDataItem* (*)(CGridDataItemList* owner, int id);
// Registers the maker of an id of the two lists (17 to 40; others are
// ignored); null removes it. GetMaker gives null for an id without one.
void RegisterMaker(int id, ItemMaker maker);
ItemMaker GetMaker(int id);
// Installs the list factories: a new design-code or materials list gets
// one item of each of its ids that has a maker, in the order above.
void InstallItemFactories();
void CreateDesignCodeItems(CDesignCodeDataItemList& list);
void CreateMaterialItems(CMaterialDataItemList& list);

// Header counts of the two layouts of the design-code items (a grid never
// set has 2 header rows and 1 header column).
void SetTransposedGrid(CGridDataItem& item, int gridId);  // 1 header row, 2 header columns
void SetRecordGrid(CGridDataItem& item, int gridId);      // 2 header rows, 1 header column

// The headings of a type grid and its size grid, as the bar and mesh items
// have them: the type grid a record grid with the type-name titles, its
// first two fields drop-down lists of the two string-table lists given,
// and the size grid titled from `sizeTitlesId`.
void SetUpTypeAndSizeGrids(CGridDataItem& item, int typeGrid, int sizeGrid, int sizeTitlesId);

// The field and record of a cell (offsets from the first body column and
// row). False for a negative offset. A record-per-row grid has its fields
// across; a transposed grid has them down, with its single record in the
// first column.
bool ResolveCell(bool recordPerRow, int col, int row, int& field, int& record);

// Yes/no fields hold 'Y' or 'N'; anything but 'Y' or 'y' shows as "N".
std::string YesNoText(int value);
char YesNoValue(const std::string& text);

// The version of the file being read into the item's document; -1 when
// none is (a new document, or an item without an owner).
int FileVersionOf(const CGridDataItem& item);

// Version gates of the records. A negative version (no file version known)
// reads the current layout; only a known older version takes an older one.
inline bool FileOlderThan(int version, int firstVersionWithField) {
    return version >= 0 && version < firstVersionWithField;
}
inline bool FileAtMost(int version, int lastOldVersion) { return version >= 0 && version <= lastOldVersion; }
// For the records that cannot be read without a version: fails the load
// with cause 5 (bad index) when none is known.
void RequireKnownVersion(const Archive& ar, int version);

// The count of a run of owned tables in a file (size tables, duct tables,
// tendon tables): at most 1,000,000 (taken unsigned, so a negative count
// too), and no more than the bytes left can hold (every table takes 12
// bytes at least), else cause 5. Checked before any table is made.
int32_t ReadTableCount(Archive& ar);
constexpr uint32_t kMaxTableCount = 1000000;

// Range tests of the value checks: bounds inclusive, in single precision.
inline bool InRange(float value, float low, float high) { return value >= low && value <= high; }
// -1 stands for "not given" (the design code's own value applies).
inline bool NotGivenOr(float value, float low, float high) { return value == -1.0f || InRange(value, low, high); }

// The item's own copy for Clone: the copy constructor of the class, owned
// by the given list, or by the source's list when none is given.
template <class T>
CGridDataItem* CloneItem(const T& source, CGridDataItemList* owner);

// The item's copy for CloneToRead, for the kinds whose Serialize replaces
// every table and field of their own: made by the class's constructor
// T(const T&, ReadCopy), which copies the item's grid tables and ownership
// and gives each table only what reading it needs of the source's (the
// number of dimensions and the fill element; see EmptyLike), owned as
// by CloneItem.
struct ReadCopy {};
template <class T>
CGridDataItem* CopyToRead(const T& source, CGridDataItemList* owner);

// The run of spare 32-bit floats and 16-bit integers that ends the fixed
// part of most records: zero when made, written and read whole, copied by
// Clone.
template <int Floats, int Shorts>
struct SpareFields {
    float floats[Floats > 0 ? Floats : 1] = {};
    int16_t shorts[Shorts > 0 ? Shorts : 1] = {};

    void Serialize(Archive& ar) {
        if (ar.IsStoring()) {
            for (int i = 0; i < Floats; ++i) ar << floats[i];
            for (int i = 0; i < Shorts; ++i) ar << shorts[i];
        } else {
            ar.RequireBytes(static_cast<uint64_t>(Floats) * 4 + static_cast<uint64_t>(Shorts) * 2);
            if constexpr (Floats > 0) ar.ReadFields(floats);
            if constexpr (Shorts > 0) ar.ReadFields(shorts);
        }
    }
    bool operator==(const SpareFields& o) const {
        for (int i = 0; i < Floats; ++i)
            if (floats[i] != o.floats[i]) return false;
        for (int i = 0; i < Shorts; ++i)
            if (shorts[i] != o.shorts[i]) return false;
        return true;
    }
};

template <class T>
CGridDataItem* CloneItem(const T& source, CGridDataItemList* owner) {
    auto* copy = new T(source);
    copy->SetItemList(owner ? owner : source.GetItemList());
    return copy;
}

template <class T>
CGridDataItem* CopyToRead(const T& source, CGridDataItemList* owner) {
    auto* copy = new T(source, ReadCopy{});
    copy->SetItemList(owner ? owner : source.GetItemList());
    return copy;
}

}  // namespace defitem
