// The welded-mesh catalogue of a materials file (data item 28,
// "Reinforcement Mesh"): a table of mesh types (grid 28; the same type
// record, fields and file form as the bar types) and, for every type, a
// table of its sizes (grid 127, the sizes of the type row the view passes
// as its sub index; grid 127 belongs to grid 28). Areas are per metre width.
//
// An edit of the designation, type or description of a mesh type, and an
// accepted yield stress, marks items 12 and 14 (the frame's reinforcement
// views) for update. In a frame's copy a new main bar area reaches every
// reinforcement entry that uses the size.
#pragma once

#include <string>

#include "defaults/DefaultItemFrame.h"
#include "defaults/items/PassListMemo.h"
#include "defaults/items/ReinforcementRecords.h"
#include "defaults/items/TypeSizeTables.h"
#include "document/GridDataItem.h"

class DefMesh : public CGridDataItem {
public:
    explicit DefMesh(CGridDataItemList* owner);
    DefMesh();

    int GetOwnerGridId(int gridId) override { return gridId == 127 ? 28 : -1; }
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;
    void OnItemsCreated() override { Update(); }
    void Refresh() override {}

    void ClearSizeTables() { tables.sizes.Clear(); }
    int GetTypeCount() const { return tables.TypeCount(); }
    MultiDimArray<ReinfTypeRecord>& Types() { return tables.types; }
    MultiDimArray<MeshSizeRecord>* Sizes(int type) { return tables.sizes.Get(type); }

    // The reinforcement choices of item 25 follow the mesh table.
    void Update() override;

    // ---- choice lists; afterBars numbers the types after the bar types
    // (without a title line when there are bar types).
    std::string GetMeshTypeChoiceList(bool afterBars);
    std::string GetMeshSizeChoiceList(short type, bool withNone);

    // ---- rows (the Add and Delete commands of the views); a negative row
    // appends. Inside a frame its reinforcement's references follow, and
    // types or sizes it uses are not deleted (message 33636).
    void AddTypeRow(int row, int gridId);
    void DeleteTypeRows(int first, int count, int gridId);
    void AddSizeRow(int row, int gridId, int type);
    void DeleteSizeRows(int first, int count, int gridId, int type);
    void ClampReinforcementSelections();

    bool operator==(const DefMesh& other) const { return tables == other.tables; }

    // The choice lists made in the list's current update pass.
    defitem::PassListMemo passLists;

    defitem::TypeSizeTables<ReinfTypeRecord, MeshSizeRecord> tables;

private:
    std::string MakeMeshTypeChoiceList(bool afterBars);
    std::string MakeMeshSizeChoiceList(short type, bool withNone);
};

namespace defitem {

// The cell of field 0 to 9 of a mesh size row (grid 127): nominal size,
// main bar diameter, area per metre, spacing and second moment, cross bar
// diameter, area and spacing, weight, stock length.
bool MeshSizeCell(MeshSizeRecord& size, int field, CellValueRef& value);

}  // namespace defitem
