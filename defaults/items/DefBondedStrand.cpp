/*
 * Serves the grids of bonded tendon systems: it hands out pointers to stored cell values, checks
 * edits, and reads and writes the tables. A grid id is first turned into one of three kinds by its
 * column in a small id table, and the kind then selects the record table, so three item ids share
 * one code path. The anchorage row is the key throughout: the sub index picks the row of the end
 * tables and the duct table that belong to it. Validation looks at values already stored in the
 * tables, so an edit must be written through the cell pointer before it is checked. The four end
 * tables are reached by number, and grid rows and file order both follow that numbering.
 */
#include "defaults/items/DefBondedStrand.h"

#include "defaults/items/DefPrestressBar.h"
#include "defaults/items/FrameDataLink.h"
#include "document/GridDataItemList.h"
#include "platform/Archive.h"

namespace {

// The grids of each id: anchorages, anchorage ends, ducts.
constexpr int kBondedGrids[3][3] = {{32, 131, 132}, {33, 133, 134}, {39, 139, 140}};

// Matches the first column only, which is both the item id and its anchorage grid. 33 gives {33,
// 133, 134}, while 133 gives null, so callers test the result.
const int* BondedGridsOf(int itemId) {
    for (const auto& g : kBondedGrids)
        if (g[0] == itemId) return g;
    return nullptr;
}

}  // namespace

namespace defitem {

// The kind is the column in which the id stands: 133 gives 1 and 140 gives 2. Callers switch on
// it, so reordering a row of the table would change what its grids show.
int BondedGridKind(int gridId) {
    for (const auto& g : kBondedGrids)
        for (int k = 0; k < 3; ++k)
            if (g[k] == gridId) return k;
    return -1;
}

bool AnchorageCell(AnchorageRecord& a, int field, CellValueRef& value) {
    switch (field) {
    case 0: value = CellValueRef(&a.anchorageSize); return true;
    case 1: value = CellValueRef(&a.description); return true;
    case 2: value = CellValueRef(&a.ductType); return true;
    case 3: value = CellValueRef(&a.transferStrength); return true;
    case 4: value = CellValueRef(&a.anchorFriction); return true;
    case 5: value = CellValueRef(&a.drawIn); return true;
    case 6: value = CellValueRef(&a.maxJackingForce); return true;
    case 7: value = CellValueRef(&a.setAsDefault); return true;
    default: return false;
    }
}

bool IsAnchorageValueValid(const AnchorageRecord& a, int field) {
    switch (field) {
    case 0: return a.anchorageSize >= 0 && a.anchorageSize <= 200;
    case 3: return InRange(a.transferStrength, 5.0f, 100.0f);
    case 4: return InRange(a.anchorFriction, 0.0f, 20.0f);
    case 5: return InRange(a.drawIn, 0.0f, 100.0f);
    case 6: return InRange(a.maxJackingForce, 10.0f, 98.0f);
    default: return true;
    }
}

// Expects the edited flag to be in the row already. With flags Y, N, Y after row 2 was chosen, row
// 0 is cleared; if the user clears the flagged row instead, its Y is put back, so the table is not
// left without a default.
void KeepOneDefaultAnchorage(MultiDimArray<AnchorageRecord>& anchorages, int record) {
    const int n = anchorages.GetExtent(0);
    if (record >= n) return;
    if (anchorages.At(record).setAsDefault == 'Y') {
        for (int r = 0; r < n; ++r)
            if (r != record) anchorages.At(r).setAsDefault = 'N';
    } else {
        // The default moves only by choosing another row.
        anchorages.At(record).setAsDefault = 'Y';
    }
}

bool DuctCell(DuctRecord& d, int field, CellValueRef& value) {
    switch (field) {
    case 0: value = CellValueRef(&d.cableCount); return true;
    case 1: value = CellValueRef(&d.depth); return true;
    case 2: value = CellValueRef(&d.width); return true;
    case 3: value = CellValueRef(&d.diameter); return true;
    case 4: value = CellValueRef(&d.wallThickness); return true;
    case 5: value = CellValueRef(&d.centroidDistance); return true;
    case 6: value = CellValueRef(&d.friction); return true;
    // Both wobble columns lead to the same stored number. IsFieldEnabled decides which column is
    // open, and ConvertWobble changes the number when the convention changes.
    case 7: case 8: value = CellValueRef(&d.wobble); return true;
    case 9: value = CellValueRef(&d.minReverseCurveRadius); return true;
    default: return false;
    }
}

bool IsDuctValueValid(const MultiDimArray<DuctRecord>& ducts, int record, int field, int anchorageSize) {
    const DuctRecord d = ducts.Get(record);
    // A flat duct is sized by its depth, a round one by its diameter.
    const float size = d.depth != 0.0f ? d.depth : d.diameter;
    // Wall and centroid limits scale with the duct. A round duct with depth 0 and diameter 80
    // allows a wall up to 20 and a centroid distance up to 40; a flat one of depth 20 allows 5 and
    // 10, whatever its diameter field holds.
    switch (field) {
    case 0:
        if (d.cableCount < 1 || d.cableCount > anchorageSize) return false;
        // Cable counts rise strictly from row to row: below a row for 3 cables, 3 is refused and 4
        // passes, provided the anchorage size is at least 4. The first row has no predecessor and
        // meets just the range test.
        return record == 0 || d.cableCount > ducts.Get(record - 1).cableCount;
    case 1: return d.depth >= 5.0f;
    case 2: return d.width >= d.depth;
    case 3: return InRange(d.diameter, 5.0f, 999.0f);
    case 4: return InRange(d.wallThickness, 0.0f, 0.25f * size);
    case 5: return InRange(d.centroidDistance, 0.0f, 0.5f * size);
    case 6: return InRange(d.friction, 0.001f, 20.0f);
    case 7: case 8: return d.wobble >= 0.00001f;
    case 9: return InRange(d.minReverseCurveRadius, 500.0f, 90000.0f);
    default: return true;
    }
}

MultiDimArray<DuctRecord>* DuctTableOf(TableList<DuctRecord>& ducts, int sub) {
    if (sub < 0 || ducts.Empty()) return nullptr;
    return ducts.Get(sub >= ducts.Count() ? ducts.Count() - 1 : sub);
}

}  // namespace defitem

DefBondedStrand::DefBondedStrand(CGridDataItemList* owner, int itemId)
    : CGridDataItem(owner),
      anchorages(AnchorageRecord(), 1),
      ineffectiveLength(AnchorageEndRecord(), 1),
      forceAtStart(AnchorageEndRecord(), 1),
      transitionLength(AnchorageEndRecord(), 1),
      forceAtEnd(AnchorageEndRecord(), 1) {
    id = itemId;
    // The other tables start with one row, so one duct table is appended to keep a duct table for
    // each anchorage from the beginning.
    ducts.Append(ducts.MakeTable());
    // Every bonded strand item heads its grids alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        // The static above is shared by items of all three ids, so the loop covers each row of the
        // id table and not just the item's own grids.
        for (const auto& g : kBondedGrids) {
            defitem::SetRecordGrid(*this, g[0]);
            SetColumnTitles(g[0], 0, 21687, 1);
            SetChoiceListById(g[0], 2, 1 + 2, 21703, true);
            defitem::SetTransposedGrid(*this, g[1]);
            SetRowTitles(g[1], 0, 21699, 1);
            SetColumnTitles(g[1], 0, 21695, 2);
            SetColumnTitles(g[2], 0, 20010, 1);
        }
    });
}

DefBondedStrand::DefBondedStrand() : DefBondedStrand(nullptr, 32) {}

// Both dependent grids name the anchorage grid as owner: 139 and 140 give 39. An anchorage grid
// has no owner here and gives -1.
int DefBondedStrand::GetOwnerGridId(int gridId) {
    for (const auto& g : kBondedGrids)
        if (gridId == g[1] || gridId == g[2]) return g[0];
    return -1;
}

CGridDataItem* DefBondedStrand::Clone(CGridDataItemList* owner) const { return defitem::CloneItem(*this, owner); }

DefBondedStrand::DefBondedStrand(const DefBondedStrand& source, defitem::ReadCopy)
    : CGridDataItem(source),
      anchorages(EmptyLike(source.anchorages)),
      ineffectiveLength(EmptyLike(source.ineffectiveLength)),
      forceAtStart(EmptyLike(source.forceAtStart)),
      transitionLength(EmptyLike(source.transitionLength)),
      forceAtEnd(EmptyLike(source.forceAtEnd)),
      spare(source.spare) {}

CGridDataItem* DefBondedStrand::CloneToRead(CGridDataItemList* owner) const {
    return defitem::CopyToRead(*this, owner);
}

// The order is a contract: the number is the row in the anchorage-end grid, the case in
// IsCellValueValid and the position in the file. Swapping two cases would make stored files load
// into the wrong tables.
MultiDimArray<AnchorageEndRecord>* DefBondedStrand::EndTable(int quantity) {
    switch (quantity) {
    case 0: return &ineffectiveLength;
    case 1: return &forceAtStart;
    case 2: return &transitionLength;
    case 3: return &forceAtEnd;
    default: return nullptr;
    }
}

int DefBondedStrand::GetRecordCount(int gridId, int sub, DocView*) {
    switch (defitem::BondedGridKind(gridId)) {
    case 0: return anchorages.GetExtent(0);
    // The records of this grid are the four end types, shown as columns, so the count does not
    // depend on the number of anchorages beyond there being at least one.
    case 1: return anchorages.GetExtent(0) >= 1 ? 4 : 0;
    case 2: {
        MultiDimArray<DuctRecord>* table = defitem::DuctTableOf(ducts, sub);
        return table ? table->GetExtent(0) : 0;
    }
    default: return 0;
    }
}

bool DefBondedStrand::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub,
                                          DocView* view) {
    const int kind = defitem::BondedGridKind(gridId);
    int field = 0, record = 0;
    // The end grids are transposed, hence the flag: there the row gives the field and the column
    // the record. The count test also turns away unknown grid ids, whose count is 0, and empty
    // tables.
    if (!defitem::ResolveCell(kind != 1, col, row, field, record) || GetRecordCount(gridId, sub, view) <= 0)
        return false;
    if (kind == 0) return defitem::AnchorageCell(anchorages.At(record), field, value);
    if (kind == 1) {
        // The grid row is the quantity, the grid column the end type.
        const int n = ineffectiveLength.GetExtent(0);
        // A sub index past the end falls back to the last anchorage: with 3 rows, 5 becomes 2.
        // With no rows it becomes -1, which the test below catches before the table is touched.
        if (sub >= n) sub = n - 1;
        MultiDimArray<AnchorageEndRecord>* table = EndTable(field);
        if (sub < 0 || !table || record > 3) return false;
        float* end = table->At(sub).End(record);
        if (!end) return false;
        value = CellValueRef(end);
        return true;
    }
    if (kind == 2) {
        MultiDimArray<DuctRecord>* table = defitem::DuctTableOf(ducts, sub);
        return table && defitem::DuctCell(table->At(record), field, value);
    }
    return false;
}

bool DefBondedStrand::IsFieldEnabled(int field, int gridId, int, DocView*) {
    if (defitem::BondedGridKind(gridId) != 2) return true;
    // Monostrand ducts are flat, the others round.
    if (gridId == 132 && field == 3) return false;
    // The wobble choice below applies to both duct shapes, so the shape test returns early only
    // for columns to be closed.
    if (gridId != 132 && (field == 1 || field == 2)) return false;
    const int type = defitem::WobbleFactorTypeOf(itemList);
    // The two wobble columns exclude each other for types 0 and 1: type 0 leaves field 7 open,
    // type 1 leaves field 8.
    if (field == 7) return type != 1;
    if (field == 8) return type != 0;
    return true;
}

bool DefBondedStrand::IsCellValueValid(int col, int row, int gridId, int sub, DocView*) {
    const int kind = defitem::BondedGridKind(gridId);
    int field = 0, record = 0;
    if (!defitem::ResolveCell(kind != 1, col, row, field, record)) return false;
    if (kind == 0) {
        if (field == 7) {
            // This check also edits: it settles the flags of the other rows, so the whole grid is
            // marked to show them. The outcome is accepted in either case, since the flags have
            // been put right by then.
            defitem::KeepOneDefaultAnchorage(anchorages, record);
            MarkForUpdate(gridId);
            return true;
        }
        return defitem::IsAnchorageValueValid(anchorages.Get(record), field);
    }
    if (kind == 1) {
        // field: the quantity (grid row); record: the end type (grid column).
        const int n = ineffectiveLength.GetExtent(0);
        if (sub >= n) sub = n - 1;
        MultiDimArray<AnchorageEndRecord>* table = EndTable(field);
        if (sub < 0 || !table || record > 3) return true;
        // This is a copy of the record, and its name hides the grid row parameter. The row is no
        // longer needed, because field and record were resolved from it above.
        AnchorageEndRecord row = table->Get(sub);
        const float v = *row.End(record);
        switch (field) {
        case 0: return defitem::InRange(v, 0.0f, 1000.0f);
        case 1: return defitem::InRange(v, 0.0f, 100.0f);
        case 2: return defitem::InRange(v, 0.0f, 10000.0f);
        // Reached only for quantity 3, as EndTable gives null for numbers outside 0 to 3. The
        // force at the end may not fall below the force at the start for the same end type: with
        // 40 at the start, 40 to 100 passes and 35 is refused.
        default: {
            AnchorageEndRecord start = forceAtStart.Get(sub);
            return v >= *start.End(record) && v <= 100.0f;
        }
        }
    }
    if (kind == 2) {
        MultiDimArray<DuctRecord>* table = defitem::DuctTableOf(ducts, sub);
        if (!table) return true;
        // Clamped the same way as in DuctTableOf, so the cable limit comes from the anchorage that
        // owns the table being checked. This relies on anchorages and duct tables being equal in
        // number.
        const int a = sub >= ducts.Count() ? ducts.Count() - 1 : sub;
        return defitem::IsDuctValueValid(*table, record, field, anchorages.Get(a).anchorageSize);
    }
    return true;
}

bool DefBondedStrand::OnCellValueChanged(int, int, int, int gridId, int, DocView*) {
    if (itemList) defitem::FrameData().OnPretensionedPropertiesChanged(*itemList);
    if (defitem::BondedGridKind(gridId) == 0) {
        MarkForUpdate(16);
        MarkForUpdate(125);
    }
    return true;
}

// Goes by the id passed in, not the item's own, so one item can mark the grids of another id. An
// id other than 32, 33 or 39 marks nothing.
void DefBondedStrand::MarkAnchorageGrids(int itemId) {
    if (const int* g = BondedGridsOf(itemId))
        for (int k = 0; k < 3; ++k) MarkForUpdate(g[k]);
}

void DefBondedStrand::ConvertWobble(int wobbleType) {
    for (int t = 0; t < ducts.Count(); ++t) {
        MultiDimArray<DuctRecord>& table = *ducts.Get(t);
        for (int r = 0; r < table.GetExtent(0); ++r) {
            DuctRecord& d = table.At(r);
            // The row's own friction goes into the conversion, so wobble and friction must belong
            // together when this runs.
            defitem::ConvertWobble(d.wobble, d.friction, wobbleType);
        }
    }
    if (const int* g = BondedGridsOf(id)) MarkForUpdate(g[2]);
}

void DefBondedStrand::Serialize(Archive& ar) {
    spare.Serialize(ar);
    // The file version matters only when reading the anchorage records; when storing, -1 is passed
    // in its place.
    const int version = ar.IsLoading() ? defitem::FileVersionOf(*this) : -1;
    anchorages.LoadWith(ar, [version](Archive& a, AnchorageRecord& r) { r.Read(a, version); });
    ducts.Serialize(ar);
    // The end tables come last, in EndTable order. The sequence of calls in this method is the
    // file layout, so a table added in between would shift all that follows.
    for (int q = 0; q < 4; ++q) EndTable(q)->Load(ar);
}

bool DefBondedStrand::operator==(const DefBondedStrand& o) const {
    using defitem::SameTable;
    return SameTable(anchorages, o.anchorages) && ducts == o.ducts &&
           SameTable(ineffectiveLength, o.ineffectiveLength) && SameTable(forceAtStart, o.forceAtStart) &&
           SameTable(transitionLength, o.transitionLength) && SameTable(forceAtEnd, o.forceAtEnd) &&
           spare == o.spare;
}
