/*
 * Keeps the bar sizes together with two parallel lists of duct tables, bonded and unbonded, paired
 * with the sizes by row index. Inserting and deleting a size therefore changes all three at the
 * same position and then informs the frame, whose references use these rows. The size grid is
 * delegated to the strand base class, while the two tendon grids are answered here through
 * TendonTable. A duct row stores one wobble value, whose convention comes from the materials
 * general item of the list. The helper functions in the defitem namespace work on a bare duct row
 * and need no bar item.
 */
#include "defaults/items/DefPrestressBar.h"

#include "defaults/items/DefMaterialsGeneral.h"
#include "defaults/items/FrameDataLink.h"
#include "document/ColoredCellList.h"
#include "document/DocumentPorts.h"
#include "document/GridDataItemList.h"
#include "platform/Archive.h"

namespace {

constexpr int kBarSizeGridId = 37;
constexpr int kBondedBarGrid = 137;
constexpr int kUnbondedBarGrid = 138;

}  // namespace

namespace defitem {

bool TendonDuctCell(TendonDuctRecord& r, int field, CellValueRef& value) {
    switch (field) {
    case 0: value = CellValueRef(&r.ductDiameter); return true;
    case 1: value = CellValueRef(&r.centroidDistance); return true;
    case 2: value = CellValueRef(&r.ductFriction); return true;
    case 3: case 4: value = CellValueRef(&r.wobble); return true;
    case 5: value = CellValueRef(&r.transferStrength); return true;
    case 6: value = CellValueRef(&r.anchorFriction); return true;
    case 7: value = CellValueRef(&r.drawIn); return true;
    case 8: value = CellValueRef(&r.maxJackingForce); return true;
    case 9: value = CellValueRef(&r.minReverseCurveRadius); return true;
    default: return false;
    }
}

bool IsTendonDuctValueValid(const TendonDuctRecord& r, int field, float minDuctDiameter) {
    switch (field) {
    case 0: return r.ductDiameter >= minDuctDiameter;
    // The upper limit follows the duct of the same row: a diameter of 60 allows a distance of up
    // to 30.
    case 1: return InRange(r.centroidDistance, 0.0f, 0.5f * r.ductDiameter);
    case 2: return InRange(r.ductFriction, 0.001f, 20.0f);
    // Both wobble columns share this lower bound, whichever convention is in force, and there is
    // no upper one.
    case 3: case 4: return r.wobble >= 0.00001f;
    case 5: return InRange(r.transferStrength, 5.0f, 100.0f);
    case 6: return InRange(r.anchorFriction, 0.0f, 20.0f);
    case 7: return InRange(r.drawIn, 0.0f, 100.0f);
    case 8: return InRange(r.maxJackingForce, 10.0f, 98.0f);
    case 9: return InRange(r.minReverseCurveRadius, 500.0f, 90000.0f);
    default: return true;
    }
}

int WobbleFactorTypeOf(CGridDataItemList* list) {
    // A null list, a missing item 24 and an item of another class all end in type 0.
    auto* general = list ? dynamic_cast<DefMaterialsGeneral*>(list->GetItem(24, 0)) : nullptr;
    return general ? general->GetWobbleFactorType() : 0;
}

}  // namespace defitem

// WithoutGrids selects the base constructor for this item, and the strand grids are headed by the
// SetUpStrandGrids call in the lambda below.
DefPrestressBar::DefPrestressBar(CGridDataItemList* owner) : DefStrand(owner, 37, WithoutGrids{}) {
    // With one table in each list, TendonTable has something to return for sub index 0 on a new
    // item.
    bondedTables.Append(bondedTables.MakeTable());
    unbondedTables.Append(unbondedTables.MakeTable());
    // Every bar item heads the strand grids and its own alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        SetUpStrandGrids();
        defitem::SetRecordGrid(*this, kBarSizeGridId);
        SetColumnTitles(kBarSizeGridId, 0, 22000, 1);
        for (int grid : {kBondedBarGrid, kUnbondedBarGrid}) {
            defitem::SetRecordGrid(*this, grid);
            SetColumnTitles(grid, 0, 20022, 1);
        }
    });
}

DefPrestressBar::DefPrestressBar() : DefPrestressBar(nullptr) {}

CGridDataItem* DefPrestressBar::Clone(CGridDataItemList* owner) const { return defitem::CloneItem(*this, owner); }

MultiDimArray<TendonDuctRecord>* DefPrestressBar::TendonTable(int gridId, int sub) {
    // Any grid other than 137 selects the unbonded list, so callers must have ruled out foreign
    // grids first.
    defitem::TableList<TendonDuctRecord>& list = gridId == kBondedBarGrid ? bondedTables : unbondedTables;
    if (sub < 0 || list.Empty()) return nullptr;
    // With three tables, a sub index of 5 yields table 2. The table stays owned by the list, so
    // the pointer must not be kept across an insert or delete.
    return list.Get(sub >= list.Count() ? list.Count() - 1 : sub);
}

int DefPrestressBar::GetRecordCount(int gridId, int sub, DocView* view) {
    if (gridId == kBarSizeGridId) return sizes.GetExtent(0);
    if (gridId != kBondedBarGrid && gridId != kUnbondedBarGrid) return 0;
    MultiDimArray<TendonDuctRecord>* table = TendonTable(gridId, sub);
    return table ? table->GetExtent(0) : 0;
}

bool DefPrestressBar::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub,
                                          DocView* view) {
    // Besides empty tables this turns away unknown grids, whose record count is 0; otherwise
    // TendonTable would treat them as unbonded.
    if (GetRecordCount(gridId, sub, view) <= 0) return false;
    if (gridId == kBarSizeGridId) return DefStrand::GetCellValuePointer(value, col, row, gridId, sub, view);
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    MultiDimArray<TendonDuctRecord>* table = TendonTable(gridId, sub);
    return table && defitem::TendonDuctCell(table->At(record), field, value);
}

bool DefPrestressBar::IsFieldEnabled(int field, int gridId, int, DocView*) {
    if (gridId != kBondedBarGrid && gridId != kUnbondedBarGrid) return true;
    // One stored wobble, shown in the column of the materials' convention.
    const int type = defitem::WobbleFactorTypeOf(itemList);
    // Type 0 enables field 3 alone and type 1 field 4 alone. Any other stored type leaves both
    // enabled.
    if (field == 3) return type != 1;
    if (field == 4) return type != 0;
    return true;
}

bool DefPrestressBar::IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) {
    if (gridId == kBarSizeGridId) return DefStrand::IsCellValueValid(col, row, gridId, sub, view);
    if (gridId != kBondedBarGrid && gridId != kUnbondedBarGrid) return true;
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    MultiDimArray<TendonDuctRecord>* table = TendonTable(gridId, sub);
    if (!table) return true;
    // The smallest duct differs by grid: a diameter of 3 passes as unbonded, where the limit is
    // 0.5, but not as bonded, where it is 5.
    return defitem::IsTendonDuctValueValid(table->Get(record), field, gridId == kBondedBarGrid ? 5.0f : 0.5f);
}

void DefPrestressBar::InsertRow(int row, int gridId) {
    if (gridId == kBarSizeGridId) {
        const int rows = sizes.GetExtent(0);
        // A row outside the table means append: with four sizes, -1 and 9 both become 4. The
        // adjusted row is the one used for all later steps.
        if (row < 0 || row > rows) row = rows;
        sizes.InsertSlices(0, row, 1);
        // Both lists must grow at the same index as the sizes, or later sizes would be paired with
        // their neighbours' tendon tables.
        bondedTables.Insert(row, bondedTables.MakeTable());
        unbondedTables.Insert(row, unbondedTables.MakeTable());
        if (itemList) {
            // The frame is told after the insertion and receives the adjusted row, not the
            // requested one.
            defitem::FrameData().OnMaterialRowInserted(*itemList, row, 1);
            // The open bar view selects the new size.
            if (DocView* view = itemList->FindView(gridId)) {
                int r = 0, c = 0;
                // Without a current cell the first column after the headers is taken; otherwise
                // the column is kept. View rows count the headers, hence the offset on the record
                // row.
                if (!view->GetCurrentCell(r, c)) c = view->GetHeaderColCount();
                view->SetCurrentCell(view->GetHeaderRowCount() + row, c);
            }
        }
    }
    MarkForUpdate(gridId);
    MarkForUpdate(16);
    MarkForUpdate(24);
}

void DefPrestressBar::DeleteRows(int first, int count, int gridId) {
    if (gridId == kBarSizeGridId) {
        // Deletion is all or nothing: with five sizes, first 3 and count 3 reaches past the end
        // and removes no row.
        const bool inRange = first >= 0 && count > 0 && first + count <= sizes.GetExtent(0);
        // Usage is asked before anything is removed, while the row numbers still match the frame's
        // references. One used row in the range blocks the whole deletion.
        if (inRange && !(itemList && defitem::FrameData().IsMaterialRowUsed(*itemList, first, count, 1))) {
            sizes.RemoveSlices(0, first, count);
            bondedTables.Remove(first, count);
            unbondedTables.Remove(first, count);
            // Rows from first onward are gone or have moved, so a fitted row among them no longer
            // names the same size and its curve values are dropped with it. With first 3, a fitted
            // row 2 remains valid.
            if (fittedRow >= first) {
                fittedRow = -1;
                curveN = curveK = 0.0f;
            }
            if (itemList) {
                defitem::FrameData().OnMaterialRowsDeleted(*itemList, 1, first, count);
                itemList->HighlightRecordRange(kBarSizeGridId, first, first + count - 1, kColourWhite);
            }
        }
        // The open bar view's current size stays within the sizes.
        if (DocView* view = itemList ? itemList->FindView(gridId) : nullptr) {
            int r = 0, c = 0;
            // The extent is read after the deletion. With no sizes left, last is -1 and the
            // current cell is left as it is.
            const int last = sizes.GetExtent(0) - 1;
            if (view->GetCurrentCell(r, c) && last >= 0 && r - view->GetHeaderRowCount() > last)
                view->SetCurrentCell(view->GetHeaderRowCount() + last, c);
        }
    }
    MarkForUpdate(gridId);
    MarkForUpdate(16);
    MarkForUpdate(24);
}

void DefPrestressBar::ConvertWobble(int wobbleType, int itemId) {
    if (itemId != 37) return;
    // The loop runs over the sizes, not over the list lengths, and the pointer test skips an index
    // for which a list gives no table.
    for (int i = 0; i < sizes.GetExtent(0); ++i)
        for (auto* list : {&unbondedTables, &bondedTables})
            if (MultiDimArray<TendonDuctRecord>* table = list->Get(i))
                for (int r = 0; r < table->GetExtent(0); ++r) {
                    TendonDuctRecord& row = table->At(r);
                    // The namespace must be written out: inside this class the plain name finds
                    // the member function, which takes other arguments. The wobble is converted in
                    // place with the friction of its own row.
                    defitem::ConvertWobble(row.wobble, row.ductFriction, wobbleType);
                }
    MarkForUpdate(kUnbondedBarGrid);
    MarkForUpdate(kBondedBarGrid);
}

void DefPrestressBar::Serialize(Archive& ar) {
    // The base class's Serialize is not called, as the bar item has its own record layout
    // beginning with its own spare block.
    barSpare.Serialize(ar);
    const int version = ar.IsLoading() ? defitem::FileVersionOf(*this) : -1;
    // Size rows are read according to the file version, which is captured before the table is
    // processed; the tendon tables take no version.
    sizes.LoadWith(ar, [version](Archive& a, StrandSizeRecord& r) { r.Read(a, version); });
    bondedTables.Serialize(ar);
    unbondedTables.Serialize(ar);
}

bool DefPrestressBar::operator==(const DefPrestressBar& o) const {
    // The bar's own spare block is compared in addition to whatever the strand comparison covers.
    return DefStrand::operator==(o) && bondedTables == o.bondedTables && unbondedTables == o.unbondedTables &&
           barSpare == o.barSpare;
}
