/*
 * Holds one record of deflection parameters and a table of limits, and serves them to two grids of
 * different orientation. The parameter grid is transposed with a single record, while the limits
 * grid has a row per case and maps its cells into a table numbered from 1. Loading has two paths,
 * chosen by file version; the older one fills in limits from the design code kept in another item
 * of the same list, so that item has to be there first. Validity checks read the members after an
 * edit was stored in them.
 */
#include "defaults/items/DefDeflection.h"

#include "defaults/items/DefGeneral.h"
#include "defaults/items/TableList.h"
#include "document/GridDataItemList.h"
#include "platform/Archive.h"

namespace {

constexpr int kDeflectionGrid = 22;
constexpr int kDeflectionLimitsGrid = 192;
constexpr int kDeflectionTotalOnlyVersion = 6014;

// The code's limits of cases 1 to 5 (ratio, deflection in mm); false for a
// code without them.
bool DeflectionCodeLimits(int code, float ratios[5], float& deflection) {
    // Each group lists the ratios of cases 1 to 5 in order, and the one deflection applies to all
    // five. Code 10, for example, gives 240, 480, 480, 800 and 1000 with 25 mm.
    static const float kGroupA[5] = {250, 500, 500, 800, 1000};
    static const float kGroupB[5] = {240, 480, 480, 800, 1000};
    static const float kGroupC[5] = {350, 500, 500, 800, 1000};
    const float* source = nullptr;
    switch (code) {
    case 0: case 2: case 4: case 9: case 11: case 13: case 14: source = kGroupA; deflection = 25; break;
    case 1: case 10: source = kGroupB; deflection = 25; break;
    case 3: case 5: case 6: case 7: case 8: source = kGroupC; deflection = 20; break;
    // Both outputs are left untouched here, so the caller must not use them after false.
    default: return false;
    }
    for (int i = 0; i < 5; ++i) ratios[i] = source[i];
    return true;
}

}  // namespace

// Seven by three leaves index 0 unused in both directions, so that case numbers 1 to 6 and
// quantities 1 and 2 index the table directly.
DefDeflection::DefDeflection(CGridDataItemList* owner) : CGridDataItem(owner), deflectionLimits(0.0f, 7, 3) {
    id = 22;
    // Every item of the kind heads its grids alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        defitem::SetTransposedGrid(*this, kDeflectionGrid);
        SetRowTitles(kDeflectionGrid, 0, 21657, 1);
        SetChoiceListById(kDeflectionGrid, 4, 2, 21355, false);
        SetRowTitles(kDeflectionLimitsGrid, 0, 33670, 2);
        SetColumnTitles(kDeflectionLimitsGrid, 0, 21662, 1);
    });
}

DefDeflection::DefDeflection() : DefDeflection(nullptr) {}

CGridDataItem* DefDeflection::Clone(CGridDataItemList* owner) const { return defitem::CloneItem(*this, owner); }

bool DefDeflection::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int, DocView*) {
    int field = 0, record = 0;
    if (gridId == kDeflectionLimitsGrid) {
        // The bounds are those of the grid, counted from 0. The last cell allowed, record 5 and
        // field 1, becomes [6][2], the end of the table.
        if (!defitem::ResolveCell(true, col, row, field, record) || record > 5 || field > 1) return false;
        value = CellValueRef(&deflectionLimits.At(record + 1, field + 1));
        return true;
    }
    // The parameters form a single record, so a column other than the first has no cell.
    if (gridId != kDeflectionGrid || !defitem::ResolveCell(false, col, row, field, record) || record != 0)
        return false;
    switch (field) {
    case 0: value = CellValueRef(&loadingAge); return true;
    case 1: value = CellValueRef(&loadingConcreteStrength); return true;
    case 2: value = CellValueRef(&ageAdjustmentFactor); return true;
    case 3: value = CellValueRef(&tensionStiffening); return true;
    default: return false;
    }
}

bool DefDeflection::IsCellValueValid(int col, int row, int gridId, int, DocView*) {
    int field = 0, record = 0;
    if (gridId == kDeflectionLimitsGrid) {
        if (!defitem::ResolveCell(true, col, row, field, record)) return false;
        // Uses the same shift by one as GetCellValuePointer; the two must change together, or the
        // check would judge a different cell from the one edited.
        const float v = deflectionLimits.Get(record + 1, field + 1);
        if (field == 0) return defitem::InRange(v, 100.0f, 9999.0f);
        if (field == 1) return defitem::InRange(v, 0.0f, 99.0f);
        return true;
    }
    if (gridId != kDeflectionGrid) return true;
    if (!defitem::ResolveCell(false, col, row, field, record)) return false;
    switch (field) {
    case 0: return defitem::InRange(loadingAge, 1.0f, 99999.0f);
    case 1: return defitem::InRange(loadingConcreteStrength, 5.0f, 200.0f);
    case 2: return defitem::InRange(ageAdjustmentFactor, 0.1f, 1.0f);
    default: return true;
    }
}

void DefDeflection::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        // The order of these fields is the file layout, and the loading branch below repeats it. A
        // change to one needs the same change in the other.
        ar << loadingAge << loadingConcreteStrength << ageAdjustmentFactor << tensionStiffening;
        spare.Serialize(ar);
        deflectionLimits.Load(ar);
        return;
    }
    ar >> loadingAge >> loadingConcreteStrength >> ageAdjustmentFactor >> tensionStiffening;
    spare.Serialize(ar);
    // Version 6014 itself still takes the older path; 6015 is the first to read the full table.
    if (!defitem::FileAtMost(defitem::FileVersionOf(*this), kDeflectionTotalOnlyVersion)) {
        deflectionLimits.Load(ar);
        // Brings the table to the full shape whatever extents the file held, since the cell
        // methods index up to [6][2].
        deflectionLimits.Resize(7, 3);
        return;
    }
    // Older files hold the total limits only: [1] the ratio, [2] the deflection.
    MultiDimArray<float> total(0.0f, 3);
    // Read before the design code is looked up, so the archive moves past the old table whether or
    // not code limits are found.
    total.Load(ar);
    deflectionLimits.Resize(7, 3);
    // The limits depend on the design code of item 17, which must already be loaded into the list.
    // With no list, no such item or a code without limits, cases 1 to 5 are not filled in and
    // loading goes on.
    auto* general = itemList ? dynamic_cast<DefGeneral*>(itemList->GetItem(17, 0)) : nullptr;
    float ratios[5] = {};
    float deflection = 0.0f;
    if (general && DeflectionCodeLimits(general->GetDesignCode(), ratios, deflection))
        for (int c = 1; c <= 5; ++c) {
            // For code 3, [1][1] becomes 350 and [5][1] becomes 1000, with 20 in column 2 of all
            // five rows.
            deflectionLimits.At(c, 1) = ratios[c - 1];
            deflectionLimits.At(c, 2) = deflection;
        }
    // Case 6 comes from the file and not from the code, so the total limits a user had set are
    // kept.
    deflectionLimits.At(6, 1) = total.Get(1);
    deflectionLimits.At(6, 2) = total.Get(2);
}

bool DefDeflection::operator==(const DefDeflection& o) const {
    return loadingAge == o.loadingAge && loadingConcreteStrength == o.loadingConcreteStrength &&
           ageAdjustmentFactor == o.ageAdjustmentFactor && tensionStiffening == o.tensionStiffening &&
           defitem::SameTable(deflectionLimits, o.deflectionLimits) && spare == o.spare;
}
