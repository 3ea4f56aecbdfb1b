// The prestressing bar sizes of a materials file (data item 37, "Prestress
// Bar", grid 37): the sizes of the strand item's table and, for every size,
// a table of bonded bar tendons (grid 137) and one of unbonded bar tendons
// (grid 138), whose rows hold the duct and anchorage data of a single-bar
// tendon. Grids 137 and 138 belong to grid 37 and take the size row as
// their sub index. Unlike strand and wire, the tendon tables live in this
// item; a new table has one row of zeros.
//
// Record: 8 spare floats, 8 spare int16 (the bar item's own), the size
// table, the int32 number of bonded tables, the bonded tables, the int32
// number of unbonded tables, the unbonded tables. The counts are not
// compared with the number of sizes.
#pragma once

#include "defaults/items/DefStrand.h"
#include "defaults/items/TableList.h"

class DefPrestressBar : public DefStrand {
public:
    explicit DefPrestressBar(CGridDataItemList* owner);
    DefPrestressBar();

    int GetOwnerGridId(int gridId) override { return gridId == 137 || gridId == 138 ? 37 : -1; }
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;
    void DeleteRows(int first, int count, int gridId) override;
    void InsertRow(int row, int gridId) override;

    void ClearBondedTables() { bondedTables.Clear(); }
    void ClearUnbondedTables() { unbondedTables.Clear(); }
    // Converts the stored wobble values to the convention of the type (0 K,
    // 1 B); nothing unless the id is 37.
    void ConvertWobble(int wobbleType, int itemId);

    bool operator==(const DefPrestressBar& other) const;

    defitem::TableList<TendonDuctRecord> bondedTables;    // one per bar size
    defitem::TableList<TendonDuctRecord> unbondedTables;  // one per bar size
    defitem::SpareFields<8, 8> barSpare;

private:
    // The tendon table of grid 137 or 138 for a sub index clamped to the
    // last table; null for a negative sub index or an empty list.
    MultiDimArray<TendonDuctRecord>* TendonTable(int gridId, int sub);
};

namespace defitem {

// The cell of field 0 to 9 of a bar or monostrand tendon row (fields 3 and
// 4 both the wobble).
bool TendonDuctCell(TendonDuctRecord& r, int field, CellValueRef& value);
// The range check of a field of such a row; the smallest duct diameter
// differs between the tables.
bool IsTendonDuctValueValid(const TendonDuctRecord& r, int field, float minDuctDiameter);
// The wobble factor type of the materials general item of the list (0
// without one).
int WobbleFactorTypeOf(CGridDataItemList* list);

}  // namespace defitem
