/*
 * Gives the grid views access to a two-level catalogue, in which the sub index picks the size
 * table of one type. The cell lookups and the range check of a type row are free functions that
 * take a bare record, so they need nothing from the item. GetCellValuePointer gives a reference
 * into the tables, IsCellValueValid checks what is stored there, and OnCellValueChanged carries an
 * accepted edit on to the frame's reinforcement and to Update.
 */
#include "defaults/items/DefReinBar.h"

#include "defaults/items/FrameDataLink.h"
#include "document/GridDataItemList.h"
#include "platform/Archive.h"

namespace {

constexpr int kBarTypeGrid = 27;
constexpr int kBarSizeGrid = 141;
constexpr int kBarAreaField = 2;

}  // namespace

namespace defitem {

// The field numbers have to agree with those of IsReinfTypeValueValid, which checks the same cells
// by number; a field put in the middle shifts both. For an unknown field the result is false and
// value stays as it was.
bool ReinfTypeCell(ReinfTypeRecord& t, int field, CellValueRef& value) {
    switch (field) {
    case 0: value = CellValueRef(&t.designation); return true;
    case 1: value = CellValueRef(&t.surfaceType); return true;
    case 2: value = CellValueRef(&t.yieldStress); return true;
    case 3: value = CellValueRef(&t.elasticModulus); return true;
    case 4: value = CellValueRef(&t.ductilityClass); return true;
    case 5: value = CellValueRef(&t.peakStrain); return true;
    case 6: value = CellValueRef(&t.peakStress); return true;
    case 7: value = CellValueRef(&t.designStrainLimit); return true;
    case 8: value = CellValueRef(&t.materialFactorFlexure); return true;
    case 9: value = CellValueRef(&t.materialFactorShear); return true;
    case 10: value = CellValueRef(&t.capacityFactorFlexure); return true;
    case 11: value = CellValueRef(&t.capacityFactorShear); return true;
    case 12: value = CellValueRef(&t.includeForShear); return true;
    case 13: value = CellValueRef(&t.description); return true;
    default: return false;
    }
}

bool BarSizeCell(BarSizeRecord& s, int field, CellValueRef& value) {
    switch (field) {
    case 0: value = CellValueRef(&s.nominalSize); return true;
    case 1: value = CellValueRef(&s.diameter); return true;
    case 2: value = CellValueRef(&s.area); return true;
    case 3: value = CellValueRef(&s.inertia); return true;
    case 4: value = CellValueRef(&s.weight); return true;
    case 5: value = CellValueRef(&s.stockLength); return true;
    default: return false;
    }
}

// Checks the value already stored in the record, not a proposed one. Fields without a case, such
// as the designation and the description, have no range and pass. The four factors also pass when
// not given, while a yield stress of 5 fails because it has to lie between 10 and 999.
bool IsReinfTypeValueValid(const ReinfTypeRecord& t, int field) {
    switch (field) {
    case 2: return InRange(t.yieldStress, 10.0f, 999.0f);
    case 3: return InRange(t.elasticModulus, 10001.0f, 999999.0f);
    case 5: return InRange(t.peakStrain, 0.00001f, 0.999f);
    case 6: return InRange(t.peakStress, 10.0f, 999.0f);
    case 7: return InRange(t.designStrainLimit, 10.0f, 100.0f);
    case 8: return NotGivenOr(t.materialFactorFlexure, 1.0f, 5.0f);
    case 9: return NotGivenOr(t.materialFactorShear, 1.0f, 5.0f);
    case 10: return NotGivenOr(t.capacityFactorFlexure, 0.0f, 1.0f);
    case 11: return NotGivenOr(t.capacityFactorShear, 0.0f, 1.0f);
    default: return true;
    }
}

}  // namespace defitem

DefReinBar::DefReinBar(CGridDataItemList* owner) : CGridDataItem(owner) {
    id = 27;
    // Every item of the kind heads its grids alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] { defitem::SetUpTypeAndSizeGrids(*this, kBarTypeGrid, kBarSizeGrid, 21714); });
}

DefReinBar::DefReinBar() : DefReinBar(nullptr) {}

CGridDataItem* DefReinBar::Clone(CGridDataItemList* owner) const { return defitem::CloneItem(*this, owner); }

int DefReinBar::GetRecordCount(int gridId, int sub, DocView*) {
    if (gridId == kBarTypeGrid) return tables.TypeCount();
    if (gridId == kBarSizeGrid) return tables.SizeRowCount(sub);
    return 0;
}

bool DefReinBar::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView*) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    if (gridId == kBarTypeGrid) {
        if (field > 13) return false;
        // The reinforcement input shows these values in its views.
        if (field == 0 || field == 1 || field == 2 || field == 13) {
            MarkForUpdate(12);
            MarkForUpdate(14);
        }
        return defitem::ReinfTypeCell(tables.types.At(record), field, value);
    }
    if (gridId != kBarSizeGrid) return false;
    MultiDimArray<BarSizeRecord>* sizes = tables.SizesOfType(sub);
    // A type without a size table gives no cell, so the table is tested before a row of it is
    // touched.
    if (!sizes) return false;
    return defitem::BarSizeCell(sizes->At(record), field, value);
}

bool DefReinBar::IsCellValueValid(int col, int row, int gridId, int sub, DocView*) {
    using defitem::InRange;
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    if (gridId == kBarTypeGrid) return defitem::IsReinfTypeValueValid(tables.types.Get(record), field);
    // A grid unknown to this item passes here, while GetCellValuePointer returns false for it.
    if (gridId != kBarSizeGrid) return true;
    MultiDimArray<BarSizeRecord>* sizes = tables.SizesOfType(sub);
    if (!sizes) return true;
    const BarSizeRecord s = sizes->Get(record);
    switch (field) {
    case 1: return InRange(s.diameter, 1.0f, 99.0f);
    case 2: return InRange(s.area, 1.1f, 9999.0f);
    case 3: return InRange(s.inertia, 0.0f, 999999.0f);
    // The lower bound follows the area in the same row: an area of 100 needs a weight of at least
    // 0.7, and an area of 500 at least 3.5. The upper bound is fixed.
    case 4: return s.weight >= 0.007f * s.area && s.weight <= 99.9f;
    case 5: return InRange(s.stockLength, 1.0f, 999999.9f);
    default: return true;
    }
}

bool DefReinBar::OnCellValueChanged(int col, int row, int, int gridId, int sub, DocView*) {
    // An item outside a list has no frame data to bring up to date, so just Update runs. Inside
    // one, the reinforcement is updated first, and a changed area is then passed on for the type
    // in sub and the size in row.
    if (itemList) {
        defitem::FrameDataLink& frame = defitem::FrameData();
        frame.UpdateReinforcement(*itemList);
        if (gridId == kBarSizeGrid && col == kBarAreaField) frame.UpdateReinforcementArea(*itemList, 0, sub, row);
    }
    Update();
    return true;
}

void DefReinBar::Serialize(Archive& ar) {
    // The file version matters for reading alone; saving passes -1 in its place.
    tables.Serialize(ar, ar.IsLoading() ? defitem::FileVersionOf(*this) : -1);
}
