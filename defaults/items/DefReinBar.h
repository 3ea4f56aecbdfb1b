// The reinforcing bar catalogue of a materials file (data item 27,
// "Reinforcement Bar"): a table of bar types (grid 27, one type per row)
// and, for every type, a table of its sizes (grid 141, the sizes of the
// type row the view passes as its sub index; grid 141 belongs to grid 27).
// The rest of the program names a bar by its type row and size row.
//
// Edits of the designation, type, yield stress and description change what
// the frame's reinforcement views show: asking for those cells marks items
// 12 and 14 for update. In a frame's copy an accepted edit rebuilds the
// reinforcement's material choices, and a new bar area reaches every
// reinforcement entry that uses the size.
#pragma once

#include <string>

#include "defaults/DefaultItemFrame.h"
#include "defaults/items/PassListMemo.h"
#include "defaults/items/ReinforcementRecords.h"
#include "defaults/items/TypeSizeTables.h"
#include "document/GridDataItem.h"

class DefReinBar : public CGridDataItem {
public:
    explicit DefReinBar(CGridDataItemList* owner);
    DefReinBar();

    int GetOwnerGridId(int gridId) override { return gridId == 141 ? 27 : -1; }
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;
    void Refresh() override {}

    // Deletes every size table.
    void ClearSizeTables() { tables.sizes.Clear(); }
    int GetTypeCount() const { return tables.TypeCount(); }
    MultiDimArray<ReinfTypeRecord>& Types() { return tables.types; }
    // The size table of a type row; null when there is none.
    MultiDimArray<BarSizeRecord>* Sizes(int type) { return tables.sizes.Get(type); }

    // The reinforcement choices of item 25 follow the bar table.
    void Update() override;

    // ---- choice lists and lookups (a title line, then one line per row
    // led by the row index)
    std::string GetBarTypeChoiceList();
    std::string GetBarSizeChoiceList(short type, bool withNone);
    // A combined index: the bar types first, then the mesh types.
    std::string GetBarOrMeshSizeChoiceList(short index);
    // The size of the type nearest in area; the number of sizes.
    short FindNearestBarSize(short type, float value, short* row, float* found);

    // ---- rows (the Add and Delete commands of the views); a negative row
    // appends. Inside a frame its reinforcement's references follow, and
    // types or sizes it uses are not deleted (message 33636).
    void AddTypeRow(int row, int gridId);
    void DeleteTypeRows(int first, int count, int gridId);
    void AddSizeRow(int row, int gridId, int type);
    void DeleteSizeRows(int first, int count, int gridId, int type);
    // Brings item 25's bar choices back inside the table.
    void ClampReinforcementSelections();

    bool operator==(const DefReinBar& other) const { return tables == other.tables; }

    // The choice lists made in the list's current update pass.
    defitem::PassListMemo passLists;

    defitem::TypeSizeTables<ReinfTypeRecord, BarSizeRecord> tables;

private:
    std::string MakeBarSizeChoiceList(short type, bool withNone);
};

namespace defitem {

// The cell of field 0 to 13 of a bar or mesh type row (grids 27 and 28):
// designation, surface type, yield stress, elastic modulus, ductility, peak
// strain, peak stress, design strain limit, the two material factors, the
// two capacity reduction factors, the include flag, the description.
bool ReinfTypeCell(ReinfTypeRecord& type, int field, CellValueRef& value);
// The cell of field 0 to 5 of a bar size row (grid 141): nominal size,
// diameter, area, second moment, weight, stock length.
bool BarSizeCell(BarSizeRecord& size, int field, CellValueRef& value);
// The range check of a field of a bar or mesh type row.
bool IsReinfTypeValueValid(const ReinfTypeRecord& type, int field);

}  // namespace defitem
