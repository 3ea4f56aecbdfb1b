// The tables of a reinforcement catalogue item (bars, meshes, FRP sheets):
// a table of types, one row per type, and for every type a table of its
// sizes, in type order. A new catalogue holds one default type and, for
// it, one default size. The spare fields end the record's fixed part.
//
// Record: 8 spare floats, 8 spare int16, the type table (one dimension),
// the int32 number of size tables and the size tables.
#pragma once

#include "defaults/DefaultItemFrame.h"
#include "defaults/items/TableList.h"
#include "foundation/MultiDimArray.h"
#include "platform/Archive.h"

namespace defitem {

template <typename TypeRecord, typename SizeRecord>
struct TypeSizeTables {
    MultiDimArray<TypeRecord> types{TypeRecord(), 1};
    TableList<SizeRecord> sizes;
    SpareFields<8, 8> spare;

    TypeSizeTables() { sizes.Append(TableList<SizeRecord>::MakeTable()); }

    int TypeCount() const { return types.GetExtent(0); }
    // The size table of the type row that the sub index names, clamped to
    // the last type; null without types, for a negative sub index, or when
    // the file held fewer size tables than types.
    MultiDimArray<SizeRecord>* SizesOfType(int sub) {
        const int n = TypeCount();
        if (n <= 0 || sub < 0) return nullptr;
        return sizes.Get(sub >= n ? n - 1 : sub);
    }
    // The number of size rows of a sub index, clamped to the last size
    // table; 0 without types or for a negative sub index.
    int SizeRowCount(int sub) const {
        if (TypeCount() <= 0 || sub < 0 || sizes.Empty()) return 0;
        auto* t = sizes.Get(sub >= sizes.Count() ? sizes.Count() - 1 : sub);
        return t ? t->GetExtent(0) : 0;
    }

    // Reads the type rows with the file's version (the type records cannot
    // be read without one).
    void Serialize(Archive& ar, int fileVersion) {
        spare.Serialize(ar);
        types.LoadWith(ar, [fileVersion](Archive& a, TypeRecord& r) { r.Read(a, fileVersion); });
        sizes.Serialize(ar);
    }

    bool operator==(const TypeSizeTables& o) const {
        return SameTable(types, o.types) && sizes == o.sizes && spare == o.spare;
    }
};

}  // namespace defitem
