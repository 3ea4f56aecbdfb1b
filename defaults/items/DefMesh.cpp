/*
 * Serves the mesh type grid and its size grid from one pair of shared tables. A cell request is
 * resolved to a field and a record and answered with the address of the stored member, so the
 * views work on the stored data itself. Validation therefore takes no candidate value: it reads
 * back what the table now holds. For sizes, the sub index selects the type row whose table is
 * meant, and a changed main area is passed on to the frame's reinforcement.
 */
#include "defaults/items/DefMesh.h"

#include "defaults/items/DefReinBar.h"
#include "defaults/items/FrameDataLink.h"
#include "document/GridDataItemList.h"
#include "platform/Archive.h"

namespace {

constexpr int kMeshTypeGrid = 28;
constexpr int kMeshSizeGrid = 127;
constexpr int kMeshMainAreaField = 2;

}  // namespace

DefMesh::DefMesh(CGridDataItemList* owner) : CGridDataItem(owner) {
    id = 28;
    // Every item of the kind heads its grids alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] { defitem::SetUpTypeAndSizeGrids(*this, kMeshTypeGrid, kMeshSizeGrid, 21613); });
}

DefMesh::DefMesh() : DefMesh(nullptr) {}

CGridDataItem* DefMesh::Clone(CGridDataItemList* owner) const { return defitem::CloneItem(*this, owner); }

int DefMesh::GetRecordCount(int gridId, int sub, DocView*) {
    if (gridId == kMeshTypeGrid) return tables.TypeCount();
    if (gridId == kMeshSizeGrid) return tables.SizeRowCount(sub);
    return 0;
}

bool DefMesh::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView*) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    // The field test stands first, so a field above 13 is turned away before the type table is
    // touched.
    if (gridId == kMeshTypeGrid) return field <= 13 && defitem::ReinfTypeCell(tables.types.At(record), field, value);
    if (gridId != kMeshSizeGrid) return false;
    MultiDimArray<MeshSizeRecord>* sizes = tables.SizesOfType(sub);
    if (!sizes) return false;
    return defitem::MeshSizeCell(sizes->At(record), field, value);
}

bool defitem::MeshSizeCell(MeshSizeRecord& s, int field, CellValueRef& value) {
    switch (field) {
    case 0: value = CellValueRef(&s.nominalSize); return true;
    case 1: value = CellValueRef(&s.mainDiameter); return true;
    case 2: value = CellValueRef(&s.mainArea); return true;
    case 3: value = CellValueRef(&s.mainSpacing); return true;
    case 4: value = CellValueRef(&s.mainInertia); return true;
    case 5: value = CellValueRef(&s.crossDiameter); return true;
    case 6: value = CellValueRef(&s.crossArea); return true;
    case 7: value = CellValueRef(&s.crossSpacing); return true;
    case 8: value = CellValueRef(&s.weight); return true;
    case 9: value = CellValueRef(&s.stockLength); return true;
    default: return false;
    }
}

bool DefMesh::IsCellValueValid(int col, int row, int gridId, int sub, DocView*) {
    using defitem::InRange;
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    if (gridId == kMeshTypeGrid) {
        if (field > 13) return false;
        const bool valid = defitem::IsReinfTypeValueValid(tables.types.Get(record), field);
        // The reinforcement input's mesh choices show these values.
        if (field == 0 || field == 1 || field == 13 || (field == 2 && valid)) {
            MarkForUpdate(12);
            MarkForUpdate(14);
        }
        return valid;
    }
    if (gridId != kMeshSizeGrid) return false;
    MultiDimArray<MeshSizeRecord>* sizes = tables.SizesOfType(sub);
    // A type without a size table has nothing to check and counts as valid here, although
    // GetCellValuePointer gives no cell for it.
    if (!sizes) return true;
    const MeshSizeRecord s = sizes->Get(record);
    switch (field) {
    case 0: return true;
    case 1: return InRange(s.mainDiameter, 1.0f, 99.0f);
    case 2: return InRange(s.mainArea, 1.1f, 9999.0f);
    // Spacing is limited to 11 to 500 in both bar directions: 200 passes, 10 is refused.
    case 3: return InRange(s.mainSpacing, 11.0f, 500.0f);
    case 4: return InRange(s.mainInertia, 0.0f, 999999.0f);
    case 5: return InRange(s.crossDiameter, 1.0f, 99.0f);
    case 6: return InRange(s.crossArea, 1.1f, 9999.0f);
    case 7: return InRange(s.crossSpacing, 11.0f, 500.0f);
    case 8: return InRange(s.weight, 0.0f, 99.9f);
    case 9: return InRange(s.stockLength, 1.0f, 99999.9f);
    default: return false;
    }
}

bool DefMesh::OnCellValueChanged(int col, int row, int, int gridId, int sub, DocView*) {
    Update();
    // Only the main area concerns the frame link; the sub index and row together name the size
    // that changed. An item outside a list has no frame to inform and just runs Update.
    if (itemList && gridId == kMeshSizeGrid && col == kMeshMainAreaField)
        defitem::FrameData().UpdateReinforcementArea(*itemList, 1, sub, row);
    return true;
}

void DefMesh::Serialize(Archive& ar) {
    // The file version matters for reading alone, so -1 is passed when storing and the version is
    // not looked up.
    tables.Serialize(ar, ar.IsLoading() ? defitem::FileVersionOf(*this) : -1);
}
