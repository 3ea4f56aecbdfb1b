#include "defaults/items/DefUnbondedMultiStrand.h"

#include "defaults/items/DefBondedStrand.h"
#include "defaults/items/DefPrestressBar.h"
#include "defaults/items/FrameDataLink.h"
#include "document/GridDataItemList.h"
#include "platform/Archive.h"

namespace {

constexpr int kUnbondedAnchorageGrid = 35;
constexpr int kUnbondedDuctGrid = 136;
constexpr int kUnbondedDuctTypeField = 2;

}  // namespace

DefUnbondedMultiStrand::DefUnbondedMultiStrand(CGridDataItemList* owner)
    : CGridDataItem(owner), anchorages(AnchorageRecord(), 1) {
    id = 35;
    ducts.Append(ducts.MakeTable());
    // Every item of the kind heads its grids alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        defitem::SetRecordGrid(*this, kUnbondedAnchorageGrid);
        SetColumnTitles(kUnbondedAnchorageGrid, 0, 21687, 1);
        SetColumnTitles(kUnbondedDuctGrid, 0, 20010, 1);
    });
}

DefUnbondedMultiStrand::DefUnbondedMultiStrand() : DefUnbondedMultiStrand(nullptr) {}

CGridDataItem* DefUnbondedMultiStrand::Clone(CGridDataItemList* owner) const {
    return defitem::CloneItem(*this, owner);
}

DefUnbondedMultiStrand::DefUnbondedMultiStrand(const DefUnbondedMultiStrand& source, defitem::ReadCopy)
    : CGridDataItem(source), anchorages(EmptyLike(source.anchorages)), spare(source.spare) {}

CGridDataItem* DefUnbondedMultiStrand::CloneToRead(CGridDataItemList* owner) const {
    return defitem::CopyToRead(*this, owner);
}

int DefUnbondedMultiStrand::GetRecordCount(int gridId, int sub, DocView*) {
    if (gridId == kUnbondedAnchorageGrid) return anchorages.GetExtent(0);
    if (gridId != kUnbondedDuctGrid) return 0;
    MultiDimArray<DuctRecord>* table = defitem::DuctTableOf(ducts, sub);
    return table ? table->GetExtent(0) : 0;
}

bool DefUnbondedMultiStrand::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub,
                                                 DocView* view) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record) || GetRecordCount(gridId, sub, view) <= 0)
        return false;
    if (gridId == kUnbondedAnchorageGrid)
        return field != kUnbondedDuctTypeField && defitem::AnchorageCell(anchorages.At(record), field, value);
    MultiDimArray<DuctRecord>* table = defitem::DuctTableOf(ducts, sub);
    return table && defitem::DuctCell(table->At(record), field, value);
}

bool DefUnbondedMultiStrand::IsFieldEnabled(int field, int gridId, int, DocView*) {
    if (gridId == kUnbondedAnchorageGrid) return field != kUnbondedDuctTypeField;
    if (gridId != kUnbondedDuctGrid) return true;
    if (field == 1 || field == 2) return false;  // round ducts
    const int type = defitem::WobbleFactorTypeOf(itemList);
    if (field == 7) return type != 1;
    if (field == 8) return type != 0;
    return true;
}

bool DefUnbondedMultiStrand::IsCellValueValid(int col, int row, int gridId, int sub, DocView*) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    if (gridId == kUnbondedAnchorageGrid) {
        if (field == 7) {
            defitem::KeepOneDefaultAnchorage(anchorages, record);
            MarkForUpdate(kUnbondedAnchorageGrid);
            return true;
        }
        return defitem::IsAnchorageValueValid(anchorages.Get(record), field);
    }
    if (gridId != kUnbondedDuctGrid) return true;
    MultiDimArray<DuctRecord>* table = defitem::DuctTableOf(ducts, sub);
    if (!table) return true;
    const int a = sub >= ducts.Count() ? ducts.Count() - 1 : sub;
    return defitem::IsDuctValueValid(*table, record, field, anchorages.Get(a).anchorageSize);
}

bool DefUnbondedMultiStrand::OnCellValueChanged(int, int, int, int gridId, int, DocView*) {
    if (itemList) defitem::FrameData().OnPretensionedPropertiesChanged(*itemList);
    if (gridId == kUnbondedAnchorageGrid) {
        MarkForUpdate(16);
        MarkForUpdate(125);
    }
    return true;
}

void DefUnbondedMultiStrand::ConvertWobble(int wobbleType) {
    for (int t = 0; t < ducts.Count(); ++t) {
        MultiDimArray<DuctRecord>& table = *ducts.Get(t);
        for (int r = 0; r < table.GetExtent(0); ++r) {
            DuctRecord& d = table.At(r);
            defitem::ConvertWobble(d.wobble, d.friction, wobbleType);
        }
    }
    MarkForUpdate(kUnbondedDuctGrid);
}

void DefUnbondedMultiStrand::Serialize(Archive& ar) {
    spare.Serialize(ar);
    const int version = ar.IsLoading() ? defitem::FileVersionOf(*this) : -1;
    anchorages.LoadWith(ar, [version](Archive& a, AnchorageRecord& r) { r.Read(a, version); });
    ducts.Serialize(ar);
}

bool DefUnbondedMultiStrand::operator==(const DefUnbondedMultiStrand& o) const {
    return defitem::SameTable(anchorages, o.anchorages) && ducts == o.ducts && spare == o.spare;
}
