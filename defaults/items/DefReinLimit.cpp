/*
 * Keeps cover, axis depth, spacing and bar flags in parallel tables that share one position index,
 * and shows them as the columns of one grid. PositionOfRecord is the link between grid and tables,
 * and both the cell lookup and the range check go through it, so they agree on which records are
 * headings. The code spacing limits stand apart, with their own grid and indices from 0. Serialize
 * fills in the tables that older files do not have, so that the item is complete after any load.
 */
#include "defaults/items/DefReinLimit.h"

#include "defaults/items/TableList.h"
#include "platform/Archive.h"

namespace {

constexpr int kReinLimitGrid = 19;
constexpr int kReinLimitCodeGrid = 143;
constexpr int kReinLimitFlagsVersion = 6005;
constexpr int kReinLimitAxisDepthVersion = 6300;

}  // namespace

DefReinLimit::DefReinLimit(CGridDataItemList* owner)
    : CGridDataItem(owner),
      cover(0.0f, 5),
      axisDepth(0.0f, 5),
      spacing(0.0f, 5, 3),
      infillBars(short('N'), 5),
      staggerBars(short('N'), 5),
      codeSpacingLimits(0.0f, 2, 2) {
    id = 19;
    // Every item of the kind heads its grids alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        defitem::SetRecordGrid(*this, kReinLimitGrid);
        SetRowTitles(kReinLimitGrid, 0, 21840, 2);
        SetColumnTitles(kReinLimitGrid, 0, 22020, 1);
        SetRowTitles(kReinLimitCodeGrid, 0, 21849, 2);
        SetColumnTitles(kReinLimitCodeGrid, 0, 21851, 1);
    });
}

DefReinLimit::DefReinLimit() : DefReinLimit(nullptr) {}

CGridDataItem* DefReinLimit::Clone(CGridDataItemList* owner) const { return defitem::CloneItem(*this, owner); }

// The headings at records 0 and 3 push the positions apart from the records: record 2 is position
// 2, but record 4 is position 3.
int DefReinLimit::PositionOfRecord(int record) {
    switch (record) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 5: return 4;
    default: return -1;
    }
}

int DefReinLimit::GetRecordCount(int gridId, int, DocView*) {
    return gridId == kReinLimitGrid ? 6 : gridId == kReinLimitCodeGrid ? 2 : 0;
}

bool DefReinLimit::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int, DocView*) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    if (gridId == kReinLimitCodeGrid) {
        if (record > 1 || field > 1) return false;
        // Record and field index this table directly, without the shift the position tables need.
        value = CellValueRef(&codeSpacingLimits.At(record, field));
        return true;
    }
    if (gridId != kReinLimitGrid) return false;
    const int p = PositionOfRecord(record);
    if (p < 0) return false;
    switch (field) {
    case 0: value = CellValueRef(&cover.At(p)); return true;
    case 1: value = CellValueRef(&axisDepth.At(p)); return true;
    case 2: value = CellValueRef(&spacing.At(p, 1)); return true;
    case 3: value = CellValueRef(&spacing.At(p, 2)); return true;
    case 4: value = CellValueRef(&infillBars.At(p)); return true;
    case 5: value = CellValueRef(&staggerBars.At(p)); return true;
    default: return false;
    }
}

bool DefReinLimit::IsCellValueValid(int col, int row, int gridId, int, DocView*) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    if (gridId == kReinLimitCodeGrid) {
        const float v = codeSpacingLimits.Get(record, field);
        if (field == 0) return defitem::InRange(v, 9.99f, 999.9f);
        if (field == 1) return defitem::InRange(v, 0.1f, 9.99f);
        return true;
    }
    if (gridId != kReinLimitGrid) return true;
    const int p = PositionOfRecord(record);
    // A heading has nothing to check and passes as valid.
    if (p < 0) return true;
    switch (field) {
    case 0: return defitem::InRange(cover.Get(p), 15.0f, 99.9f);
    case 1: return defitem::InRange(axisDepth.Get(p), 0.0f, 99.9f);
    case 2: return defitem::InRange(spacing.Get(p, 1), 99.9f, 999.9f);
    // The minimum spacing is bounded by the maximum of the same position: with a maximum of 300,
    // values from 9.9 to 300 pass.
    case 3: return spacing.Get(p, 2) >= 9.9f && spacing.Get(p, 2) <= spacing.Get(p, 1);
    default: return true;
    }
}

// The tables are read in the order in which they entered the record, not in the order of the
// members, so a new table belongs at the end behind a version test of its own.
void DefReinLimit::Serialize(Archive& ar) {
    spare.Serialize(ar);
    cover.Load(ar);
    spacing.Load(ar);
    codeSpacingLimits.Load(ar);
    // Saving has no file version and passes -1, which must not count as older, or the branches
    // below would skip writing the later tables.
    const int version = ar.IsLoading() ? defitem::FileVersionOf(*this) : -1;
    // The two tests are independent: a file of version 6100 holds the flags but not the axis
    // depths, so it loads the former and gets the latter from the defaults.
    if (defitem::FileOlderThan(version, kReinLimitFlagsVersion)) {
        infillBars.SetDefault('N');
        infillBars.FillDefault();
        staggerBars.SetDefault('N');
        staggerBars.FillDefault();
    } else {
        infillBars.Load(ar);
        staggerBars.Load(ar);
    }
    if (defitem::FileOlderThan(version, kReinLimitAxisDepthVersion)) {
        // Index 0 is cleared too, so nothing the item held before the load stays behind in the
        // table.
        for (int p = 0; p < axisDepth.GetExtent(0); ++p) axisDepth.At(p) = 0.0f;
        for (int p : {1, 2}) axisDepth.At(p) = 20.0f;
        for (int p : {3, 4}) axisDepth.At(p) = 30.0f;
    } else {
        axisDepth.Load(ar);
    }
}

bool DefReinLimit::operator==(const DefReinLimit& o) const {
    using defitem::SameTable;
    return SameTable(cover, o.cover) && SameTable(axisDepth, o.axisDepth) && SameTable(spacing, o.spacing) &&
           SameTable(infillBars, o.infillBars) && SameTable(staggerBars, o.staggerBars) &&
           SameTable(codeSpacingLimits, o.codeSpacingLimits) && spare == o.spare;
}
