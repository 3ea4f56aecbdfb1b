// The pretensioned properties of one strand size (data item 36, grid 36)
// or wire size (data item 40, grid 40): friction, transfer strength,
// anchor friction, transition length, maximum jacking force and minimum
// reverse curve radius. The list holds one item per size row, at the index
// of the row. Both grids are set up whatever the id.
//
// Record: 8 spare floats, 8 spare int16, the property table.
#pragma once

#include "defaults/DefaultItemFrame.h"
#include "defaults/items/TendonRecords.h"
#include "document/GridDataItem.h"
#include "foundation/MultiDimArray.h"

class DefPretensionedStrand : public CGridDataItem {
public:
    // id 36 strand, 40 wire.
    DefPretensionedStrand(CGridDataItemList* owner, int itemId);
    DefPretensionedStrand();

    // The copy CloneToRead gives: Serialize replaces every table and field
    // of the item's own (the spare fields are copied, the tables are
    // EmptyLike of the source's).
    DefPretensionedStrand(const DefPretensionedStrand& source, defitem::ReadCopy);
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    CGridDataItem* CloneToRead(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override { return properties.GetExtent(0); }
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;

    bool operator==(const DefPretensionedStrand& other) const;

    MultiDimArray<PretensionedSizeRecord> properties;  // one row
    defitem::SpareFields<8, 8> spare;
};
