/*
 * Holds a single table of friction, transfer, anchorage and jacking properties, one record per
 * row, for whichever item id the constructor is given. Cell access and validation work directly on
 * the stored rows. An edit is reported to the frame link as a change of the properties as a whole.
 * Besides the full clone there is a copy meant for reading, which starts without the source's rows
 * because Serialize supplies them.
 */
#include "defaults/items/DefPretensionedStrand.h"

#include "defaults/items/FrameDataLink.h"
#include "defaults/items/TableList.h"
#include "platform/Archive.h"

DefPretensionedStrand::DefPretensionedStrand(CGridDataItemList* owner, int itemId)
    : CGridDataItem(owner), properties(PretensionedSizeRecord(), 1) {
    id = itemId;
    // Every item of the kind heads its grids alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        // The static flag is common to objects of all ids, so both grids are headed here; heading
        // just the grid of the current id would leave the other without titles.
        for (int grid : {36, 40}) {
            defitem::SetRecordGrid(*this, grid);
            SetColumnTitles(grid, 0, 21643, 1);
        }
    });
}

DefPretensionedStrand::DefPretensionedStrand() : DefPretensionedStrand(nullptr, 36) {}

CGridDataItem* DefPretensionedStrand::Clone(CGridDataItemList* owner) const {
    return defitem::CloneItem(*this, owner);
}

// Base data and spare fields are copied, but the property table comes from EmptyLike, which spares
// copying rows that reading replaces.
DefPretensionedStrand::DefPretensionedStrand(const DefPretensionedStrand& source, defitem::ReadCopy)
    : CGridDataItem(source), properties(EmptyLike(source.properties)), spare(source.spare) {}

CGridDataItem* DefPretensionedStrand::CloneToRead(CGridDataItemList* owner) const {
    return defitem::CopyToRead(*this, owner);
}

bool DefPretensionedStrand::GetCellValuePointer(CellValueRef& value, int col, int row, int, int, DocView*) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    // The grid id is not consulted: any grid passed in addresses the one property table.
    PretensionedSizeRecord& p = properties.At(record);
    switch (field) {
    case 0: value = CellValueRef(&p.friction); return true;
    case 1: value = CellValueRef(&p.transferStrength); return true;
    case 2: value = CellValueRef(&p.anchorFriction); return true;
    case 3: value = CellValueRef(&p.transitionLength); return true;
    case 4: value = CellValueRef(&p.maxJackingForce); return true;
    case 5: value = CellValueRef(&p.minReverseCurveRadius); return true;
    default: return false;
    }
}

bool DefPretensionedStrand::IsCellValueValid(int col, int row, int, int, DocView*) {
    using defitem::InRange;
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    const PretensionedSizeRecord p = properties.Get(record);
    switch (field) {
    case 0: return InRange(p.friction, 0.001f, 20.0f);
    case 1: return InRange(p.transferStrength, 5.0f, 100.0f);
    case 2: return InRange(p.anchorFriction, 0.0f, 20.0f);
    case 3: return InRange(p.transitionLength, 0.0f, 10000.0f);
    case 4: return InRange(p.maxJackingForce, 10.0f, 98.0f);
    // The lower bound is 0, unlike the 500 used for bar tendon rows, so a radius of 300 passes
    // here.
    case 5: return InRange(p.minReverseCurveRadius, 0.0f, 90000.0f);
    default: return true;
    }
}

bool DefPretensionedStrand::OnCellValueChanged(int, int, int, int, int, DocView*) {
    // Neither field nor row is passed on, so an edit of any cell has the same effect. An item
    // without a list has no frame to inform.
    if (itemList) defitem::FrameData().OnPretensionedPropertiesChanged(*itemList);
    return true;
}

void DefPretensionedStrand::Serialize(Archive& ar) {
    // The spare block precedes the table in the record, and the same two calls serve storing and
    // loading, so their sequence fixes the file form.
    spare.Serialize(ar);
    properties.Load(ar);
}

bool DefPretensionedStrand::operator==(const DefPretensionedStrand& o) const {
    return defitem::SameTable(properties, o.properties) && spare == o.spare;
}
