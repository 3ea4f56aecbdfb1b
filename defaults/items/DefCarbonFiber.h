// The fibre-reinforced polymer catalogue of a materials file (data item
// 29, "FRP"): a table of FRP types (grid 29, one type per row) and, for
// every type, a table of its sheet sizes (grid 128, the sizes of the type
// row the view passes as its sub index; grid 128 belongs to grid 29).
#pragma once

#include <string>

#include "defaults/DefaultItemFrame.h"
#include "defaults/items/ReinforcementRecords.h"
#include "defaults/items/TypeSizeTables.h"
#include "document/GridDataItem.h"

class DefCarbonFiber : public CGridDataItem {
public:
    explicit DefCarbonFiber(CGridDataItemList* owner);
    DefCarbonFiber();

    int GetOwnerGridId(int gridId) override { return gridId == 128 ? 29 : -1; }
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;

    void ClearSizeTables() { tables.sizes.Clear(); }
    int GetTypeCount() const { return tables.TypeCount(); }
    MultiDimArray<CarbonFiberTypeRecord>& Types() { return tables.types; }
    MultiDimArray<CarbonFiberSizeRecord>* Sizes(int type) { return tables.sizes.Get(type); }

    // ---- choice lists; afterBarsAndMeshes numbers the types after the bar
    // and mesh types (without a title line when there are any).
    std::string GetFiberTypeChoiceList(bool afterBarsAndMeshes);
    std::string GetFiberSizeChoiceList(short type, bool withNone);

    // ---- rows (the Add and Delete commands of the views); a negative row
    // appends. Inside a frame its reinforcement's references follow, and
    // types or sizes it uses are not deleted (message 33636).
    void AddTypeRow(int row, int gridId);
    void DeleteTypeRows(int first, int count, int gridId);
    void AddSizeRow(int row, int gridId, int type);
    void DeleteSizeRows(int first, int count, int gridId, int type);

    bool operator==(const DefCarbonFiber& other) const { return tables == other.tables; }

    defitem::TypeSizeTables<CarbonFiberTypeRecord, CarbonFiberSizeRecord> tables;
};
