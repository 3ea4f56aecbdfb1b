/*
 * Gives grid access to a two-level catalogue, in which each type row has a table of sizes of its
 * own. The type grid works on the type table directly, while the size grid first finds its table
 * through the sub index, which is the type row. Cell pointers lead straight into the stored
 * records, and the validity check reads the value back from there, so it runs on an edit already
 * stored. Row counts, comparison and file access are passed on to the shared pair of tables.
 */
#include "defaults/items/DefCarbonFiber.h"

#include "platform/Archive.h"

namespace {

constexpr int kFrpTypeGrid = 29;
constexpr int kFrpSizeGrid = 128;

bool FrpTypeValueValid(const CarbonFiberTypeRecord& t, int field) {
    using defitem::InRange;
    using defitem::NotGivenOr;
    switch (field) {
    case 1: return InRange(t.breakingStress, 1.0f, 9999.0f);
    case 2: return InRange(t.elasticModulus, 999.0f, 999999.0f);
    case 3: return InRange(t.designStrainLimit, 10.0f, 100.0f);
    case 4: return NotGivenOr(t.materialFactorFlexure, 1.0f, 5.0f);
    case 5: return NotGivenOr(t.materialFactorShear, 1.0f, 5.0f);
    // The modulus factor is accepted only with valid capacity factors.
    case 6: return NotGivenOr(t.materialFactorModulus, 1.0f, 5.0f) && FrpTypeValueValid(t, 7);
    // Fields 6 to 8 form a chain by recursion: 7 also tests 8, and 6 reaches both through 7. A
    // modulus factor of 1.2 is therefore refused while the shear capacity factor stands at 1.5,
    // although 1.2 itself is in range. Field 8 ends the chain.
    case 7: return NotGivenOr(t.capacityFactorFlexure, 0.0f, 1.0f) && FrpTypeValueValid(t, 8);
    case 8: return NotGivenOr(t.capacityFactorShear, 0.0f, 1.0f);
    default: return true;
    }
}

}  // namespace

DefCarbonFiber::DefCarbonFiber(CGridDataItemList* owner) : CGridDataItem(owner) {
    id = 29;
    // Every item of the kind heads its grids alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        defitem::SetRecordGrid(*this, kFrpTypeGrid);
        SetColumnTitles(kFrpTypeGrid, 0, 21624, 1);
        SetColumnTitles(kFrpSizeGrid, 0, 21637, 1);
    });
}

DefCarbonFiber::DefCarbonFiber() : DefCarbonFiber(nullptr) {}

CGridDataItem* DefCarbonFiber::Clone(CGridDataItemList* owner) const { return defitem::CloneItem(*this, owner); }

int DefCarbonFiber::GetRecordCount(int gridId, int sub, DocView*) {
    if (gridId == kFrpTypeGrid) return tables.TypeCount();
    if (gridId != kFrpSizeGrid) return 0;
    // The sub index is a type row here. Without a size table for it the count is 0, so the grid
    // shows as empty.
    MultiDimArray<CarbonFiberSizeRecord>* sizes = tables.SizesOfType(sub);
    return sizes ? sizes->GetExtent(0) : 0;
}

bool DefCarbonFiber::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView*) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    if (gridId == kFrpTypeGrid) {
        // Taken by reference, because the cell refers to the record's own member; a copy would
        // leave it pointing at a local that is gone on return. Adding or deleting rows may move
        // the records, so fetch the cell again afterwards.
        CarbonFiberTypeRecord& t = tables.types.At(record);
        switch (field) {
        case 0: value = CellValueRef(&t.designation); return true;
        case 1: value = CellValueRef(&t.breakingStress); return true;
        case 2: value = CellValueRef(&t.elasticModulus); return true;
        case 3: value = CellValueRef(&t.designStrainLimit); return true;
        case 4: value = CellValueRef(&t.materialFactorFlexure); return true;
        case 5: value = CellValueRef(&t.materialFactorShear); return true;
        case 6: value = CellValueRef(&t.materialFactorModulus); return true;
        case 7: value = CellValueRef(&t.capacityFactorFlexure); return true;
        case 8: value = CellValueRef(&t.capacityFactorShear); return true;
        case 9: value = CellValueRef(&t.includeForShear); return true;
        case 10: value = CellValueRef(&t.description); return true;
        default: return false;
        }
    }
    if (gridId != kFrpSizeGrid) return false;
    // Here the record is a size row, and the type comes from the sub index alone.
    MultiDimArray<CarbonFiberSizeRecord>* sizes = tables.SizesOfType(sub);
    if (!sizes) return false;
    CarbonFiberSizeRecord& s = sizes->At(record);
    switch (field) {
    case 0: value = CellValueRef(&s.nominalSize); return true;
    case 1: value = CellValueRef(&s.thickness); return true;
    case 2: value = CellValueRef(&s.width); return true;
    case 3: value = CellValueRef(&s.area); return true;
    case 4: value = CellValueRef(&s.weight); return true;
    case 5: value = CellValueRef(&s.stockLength); return true;
    default: return false;
    }
}

bool DefCarbonFiber::IsCellValueValid(int col, int row, int gridId, int sub, DocView*) {
    using defitem::InRange;
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    if (gridId == kFrpTypeGrid) return FrpTypeValueValid(tables.types.Get(record), field);
    if (gridId != kFrpSizeGrid) return true;
    MultiDimArray<CarbonFiberSizeRecord>* sizes = tables.SizesOfType(sub);
    // Without a size table there is no value to judge, so the cell passes, whereas
    // GetCellValuePointer reports failure in the same situation.
    if (!sizes) return true;
    const CarbonFiberSizeRecord s = sizes->Get(record);
    // Each range stands alone. The area is not derived from or compared with the other columns: a
    // thickness of 1 and a width of 100 do not force an area of 100. The nominal size, field 0,
    // has no limit.
    switch (field) {
    case 1: return InRange(s.thickness, 0.1f, 99.9f);
    case 2: return InRange(s.width, 0.99f, 999.9f);
    case 3: return InRange(s.area, 9.99f, 99999.9f);
    case 4: return InRange(s.weight, 0.1f, 99999.9f);
    case 5: return InRange(s.stockLength, 999.9f, 99999.9f);
    default: return true;
    }
}

void DefCarbonFiber::Serialize(Archive& ar) {
    // The version is looked up only when loading; a storing archive gets -1.
    tables.Serialize(ar, ar.IsLoading() ? defitem::FileVersionOf(*this) : -1);
}
