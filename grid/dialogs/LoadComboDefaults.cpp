#include "grid/dialogs/LoadComboDefaults.h"

#include "document/DocumentHost.h"
#include "document/DruxDoc.h"
#include "document/GridDataItem.h"

namespace loadcombo {

constexpr int kFrameDocKind = 229;

CGridDataItem* CurrentLoadCombo() {
    CDruxDoc* doc = DocHost().GetCurrentDoc(kFrameDocKind);
    return doc ? doc->GetDataItem(kItemId, 0) : nullptr;
}

bool ReadFactor(CGridDataItem* combo, int gridId, int record, int field, float& out) {
    CellValueRef ref;
    if (!combo || !combo->GetCellValuePointer(ref, field, record, gridId, 0, nullptr) || !ref.AsFloat()) return false;
    out = *ref.AsFloat();
    return true;
}

bool WriteFactor(CGridDataItem* combo, int gridId, int record, int field, float value) {
    CellValueRef ref;
    if (!combo || !combo->GetCellValuePointer(ref, field, record, gridId, 0, nullptr) || !ref.AsFloat()) return false;
    *ref.AsFloat() = value;
    return true;
}

void ReadWindFactors(CGridDataItem* combo, float& ulsSls, float& combination, float& shortTerm) {
    ReadFactor(combo, kUltimateGrid, 3, 0, ulsSls);
    ReadFactor(combo, kPartialGrid, 0, kWindField, combination);
    ReadFactor(combo, kPartialGrid, 2, kWindField, shortTerm);
}

void WriteWindFactors(CGridDataItem* combo, float ulsSls, float combination, float shortTerm) {
    WriteFactor(combo, kUltimateGrid, 3, 0, ulsSls);
    WriteFactor(combo, kPartialGrid, 0, kWindField, combination);
    WriteFactor(combo, kPartialGrid, 2, kWindField, shortTerm);
}

}  // namespace loadcombo
