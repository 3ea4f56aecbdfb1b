// The unbonded monostrand tendon systems of one strand size (data item 34,
// "Unbonded Monostrand", grid 34): one row per system with its sheathing
// size, friction, wobble, transfer and anchorage data. The list holds one
// item per strand size row, at the index of the row. The grid offers no
// row commands: the table keeps the rows it was made or read with.
//
// Record: 8 spare floats, 8 spare int16, the tendon table.
#pragma once

#include "defaults/DefaultItemFrame.h"
#include "defaults/items/TendonRecords.h"
#include "document/GridDataItem.h"
#include "foundation/MultiDimArray.h"

class DefUnbondedMonoStrand : public CGridDataItem {
public:
    explicit DefUnbondedMonoStrand(CGridDataItemList* owner);
    DefUnbondedMonoStrand();

    // The copy CloneToRead gives: Serialize replaces every table and field
    // of the item's own (the spare fields are copied, the tables are
    // EmptyLike of the source's).
    DefUnbondedMonoStrand(const DefUnbondedMonoStrand& source, defitem::ReadCopy);
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    CGridDataItem* CloneToRead(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override { return tendons.GetExtent(0); }
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;

    // Converts the stored wobble values to the convention of the type (0 K,
    // 1 B).
    void ConvertWobble(int wobbleType);

    bool operator==(const DefUnbondedMonoStrand& other) const;

    MultiDimArray<TendonDuctRecord> tendons;
    defitem::SpareFields<8, 8> spare;
};
