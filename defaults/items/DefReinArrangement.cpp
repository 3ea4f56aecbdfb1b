/*
 * Serves two small factor tables to the grid views through shared index mappings, so that showing
 * a cell and checking it reach the same element. A grid call first resolves column and row to a
 * field and a record; CaseOfRecord and FaceOfField, or a plain shift by one for the cut-off grid,
 * then turn these into table indices. GetCellValuePointer hands out a reference into the table
 * itself, and IsCellValueValid reads the stored value back. The tables are saved by their own
 * indices, so the display order does not reach the file.
 */
#include "defaults/items/DefReinArrangement.h"

#include "defaults/items/TableList.h"
#include "platform/Archive.h"

namespace {

constexpr int kArrangementGrid = 20;
constexpr int kArrangementCutOffGrid = 144;

}  // namespace

DefReinArrangement::DefReinArrangement(CGridDataItemList* owner)
    : CGridDataItem(owner), arrangementFactors(0.0f, 7, 5), cutOffFactors(0.0f, 3, 3) {
    id = 20;
    // Every item of the kind heads its grids alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        defitem::SetRecordGrid(*this, kArrangementGrid);
        SetRowTitles(kArrangementGrid, 0, 21853, 2);
        SetColumnTitles(kArrangementGrid, 0, 21861, 1);
        SetRowTitles(kArrangementCutOffGrid, 0, 21865, 2);
        SetColumnTitles(kArrangementCutOffGrid, 0, 21867, 1);
    });
}

DefReinArrangement::DefReinArrangement() : DefReinArrangement(nullptr) {}

CGridDataItem* DefReinArrangement::Clone(CGridDataItemList* owner) const {
    return defitem::CloneItem(*this, owner);
}

// Steps over the heading at record 4: record 3 is case 3, but record 5 is case 4 and record 7 is
// case 6.
int DefReinArrangement::CaseOfRecord(int record) {
    if (record >= 1 && record <= 3) return record;
    if (record >= 5 && record <= 7) return record - 1;
    return -1;
}

int DefReinArrangement::FaceOfField(int field) {
    static const int faces[4] = {1, 4, 2, 3};
    return field >= 0 && field < 4 ? faces[field] : -1;
}

int DefReinArrangement::GetRecordCount(int gridId, int, DocView*) {
    return gridId == kArrangementGrid ? 8 : gridId == kArrangementCutOffGrid ? 2 : 0;
}

bool DefReinArrangement::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int, DocView*) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    if (gridId == kArrangementCutOffGrid) {
        if (record > 1 || field > 1) return false;
        // The grid counts from 0 and the table from 1: record 1, field 0 is cutOffFactors[2][1],
        // the bottom main bars.
        value = CellValueRef(&cutOffFactors.At(record + 1, field + 1));
        return true;
    }
    if (gridId != kArrangementGrid) return false;
    const int c = CaseOfRecord(record), face = FaceOfField(field);
    if (c < 0 || face < 0) return false;
    value = CellValueRef(&arrangementFactors.At(c, face));
    return true;
}

bool DefReinArrangement::IsCellValueValid(int col, int row, int gridId, int, DocView*) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    if (gridId == kArrangementCutOffGrid) {
        if (record > 1 || field > 1) return true;
        return defitem::InRange(cutOffFactors.Get(record + 1, field + 1), 0.0f, 1.0f);
    }
    if (gridId != kArrangementGrid) return true;
    const int c = CaseOfRecord(record), face = FaceOfField(field);
    // Cells that hold no value pass as valid, although GetCellValuePointer refuses them.
    if (c < 0 || face < 0) return true;
    return defitem::InRange(arrangementFactors.Get(c, face), 0.0f, 1.0f);
}

void DefReinArrangement::Serialize(Archive& ar) {
    // The order of these three calls is the layout of the record; changing it would misread
    // existing files.
    spare.Serialize(ar);
    arrangementFactors.Load(ar);
    cutOffFactors.Load(ar);
}

bool DefReinArrangement::operator==(const DefReinArrangement& o) const {
    return defitem::SameTable(arrangementFactors, o.arrangementFactors) &&
           defitem::SameTable(cutOffFactors, o.cutOffFactors) && spare == o.spare;
}
