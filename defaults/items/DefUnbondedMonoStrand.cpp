#include "defaults/items/DefUnbondedMonoStrand.h"

#include "defaults/items/DefPrestressBar.h"
#include "defaults/items/FrameDataLink.h"
#include "defaults/items/TableList.h"
#include "platform/Archive.h"

DefUnbondedMonoStrand::DefUnbondedMonoStrand(CGridDataItemList* owner)
    : CGridDataItem(owner), tendons(TendonDuctRecord(), 1) {
    id = 34;
    // Every item of the kind heads its grids alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        defitem::SetRecordGrid(*this, 34);
        SetColumnTitles(34, 0, 20022, 1);
    });
}

DefUnbondedMonoStrand::DefUnbondedMonoStrand() : DefUnbondedMonoStrand(nullptr) {}

CGridDataItem* DefUnbondedMonoStrand::Clone(CGridDataItemList* owner) const {
    return defitem::CloneItem(*this, owner);
}

DefUnbondedMonoStrand::DefUnbondedMonoStrand(const DefUnbondedMonoStrand& source, defitem::ReadCopy)
    : CGridDataItem(source), tendons(EmptyLike(source.tendons)), spare(source.spare) {}

CGridDataItem* DefUnbondedMonoStrand::CloneToRead(CGridDataItemList* owner) const {
    return defitem::CopyToRead(*this, owner);
}

bool DefUnbondedMonoStrand::GetCellValuePointer(CellValueRef& value, int col, int row, int, int, DocView*) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    return defitem::TendonDuctCell(tendons.At(record), field, value);
}

bool DefUnbondedMonoStrand::IsFieldEnabled(int field, int, int, DocView*) {
    const int type = defitem::WobbleFactorTypeOf(itemList);
    if (field == 3) return type != 1;
    if (field == 4) return type != 0;
    return true;
}

bool DefUnbondedMonoStrand::IsCellValueValid(int col, int row, int, int, DocView*) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    return defitem::IsTendonDuctValueValid(tendons.Get(record), field, 5.0f);
}

bool DefUnbondedMonoStrand::OnCellValueChanged(int, int, int, int, int, DocView*) {
    if (itemList) defitem::FrameData().OnPretensionedPropertiesChanged(*itemList);
    return true;
}

void DefUnbondedMonoStrand::ConvertWobble(int wobbleType) {
    for (int r = 0; r < tendons.GetExtent(0); ++r) {
        TendonDuctRecord& row = tendons.At(r);
        defitem::ConvertWobble(row.wobble, row.ductFriction, wobbleType);
    }
    MarkForUpdate(34);
}

void DefUnbondedMonoStrand::Serialize(Archive& ar) {
    spare.Serialize(ar);
    tendons.Load(ar);
}

bool DefUnbondedMonoStrand::operator==(const DefUnbondedMonoStrand& o) const {
    return defitem::SameTable(tendons, o.tendons) && spare == o.spare;
}
