#include "defaults/items/DefLoadCombo.h"

#include "defaults/items/DefGeneral.h"
#include "defaults/items/TableList.h"
#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

namespace {

constexpr int kLoadComboGrid = 23;
constexpr int kLoadComboPartialGrid = 130;
constexpr int kLoadComboTenKindsVersion = 6129;
constexpr int kStrNoBeneficialFactor = 79321;

// The code's partial factors of the kinds 6 (assembly), 7 (heavy traffic),
// 8 (wind) and 9 (snow), per row Tc, Tm, Ts, Tl; false for a code without
// them.
bool LoadComboCodeFactors(int code, float factors[4][4]) {
    static const float kGroupA[4][4] = {{0.4f, 1.0f, 0.7f, 0.4f}, {0.4f, 1.0f, 0.7f, 0.4f},
                                        {0.6f, 1.0f, 0.2f, 0.0f}, {0.7f, 1.0f, 0.5f, 0.2f}};
    static const float kGroupB[4][4] = {{1.0f, 1.0f, 1.0f, 0.25f}, {1.0f, 1.0f, 1.0f, 0.25f},
                                        {0.8f, 1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.25f}};
    static const float kGroupC[4][4] = {{0.7f, 1.0f, 0.7f, 0.6f}, {0.7f, 1.0f, 0.5f, 0.3f},
                                        {0.6f, 1.0f, 0.2f, 0.0f}, {0.7f, 1.0f, 0.5f, 0.2f}};
    static const float kGroupD[4][4] = {{1.0f, 1.2f, 1.0f, 0.25f}, {1.0f, 1.2f, 1.0f, 0.25f},
                                        {1.0f, 1.2f, 1.0f, 0.0f}, {1.0f, 1.2f, 1.0f, 0.25f}};
    const float(*source)[4] = nullptr;
    switch (code) {
    case 0: case 4: case 9: case 11: case 13: case 14: source = kGroupA; break;
    case 1: case 10: source = kGroupB; break;
    case 2: source = kGroupC; break;
    case 3: case 5: case 6: case 7: case 8: source = kGroupD; break;
    default: return false;
    }
    // source[kind][row] -> factors[kind][row]
    for (int k = 0; k < 4; ++k)
        for (int r = 0; r < 4; ++r) factors[k][r] = source[k][r];
    return true;
}

}  // namespace

DefLoadCombo::DefLoadCombo(CGridDataItemList* owner)
    : CGridDataItem(owner),
      partialFactorsTc(0.0f, 10),
      partialFactorsTm(0.0f, 10),
      partialFactorsTs(0.0f, 10),
      partialFactorsTl(0.0f, 10) {
    id = 23;
    // Every item of the kind heads its grids alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        defitem::SetRecordGrid(*this, kLoadComboGrid);
        SetRowTitles(kLoadComboGrid, 0, 21667, 2);
        SetColumnTitles(kLoadComboGrid, 0, 21664, 0);
        SetRowTitles(kLoadComboPartialGrid, 0, 21683, 2);
        SetColumnTitles(kLoadComboPartialGrid, 0, 21672, 0);
    });
}

DefLoadCombo::DefLoadCombo() : DefLoadCombo(nullptr) {}

CGridDataItem* DefLoadCombo::Clone(CGridDataItemList* owner) const { return defitem::CloneItem(*this, owner); }

MultiDimArray<float>* DefLoadCombo::PartialFactors(int row) {
    switch (row) {
    case 0: return &partialFactorsTc;
    case 1: return &partialFactorsTm;
    case 2: return &partialFactorsTs;
    case 3: return &partialFactorsTl;
    default: return nullptr;
    }
}

int DefLoadCombo::GetRecordCount(int gridId, int, DocView*) {
    return gridId == kLoadComboGrid ? 5 : gridId == kLoadComboPartialGrid ? 4 : 0;
}

bool DefLoadCombo::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int, DocView*) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    if (gridId == kLoadComboGrid) {
        if (record > 4) return false;
        if (field == 0) value = CellValueRef(&adverseFactors[record]);
        else if (field == 1 && record < 2) value = CellValueRef(&beneficialFactors[record]);
        else return false;
        return true;
    }
    if (gridId != kLoadComboPartialGrid || field > 9) return false;
    MultiDimArray<float>* table = PartialFactors(record);
    if (!table) return false;
    value = CellValueRef(&table->At(field));
    return true;
}

int DefLoadCombo::GetCellState(int col, int row, int gridId, int, DocView*) {
    if (gridId == kLoadComboGrid) return col == 1 && row >= 2 && row <= 4 ? 2 : 0;
    return gridId == kLoadComboPartialGrid ? 0 : 3;
}

std::string DefLoadCombo::GetDisabledReason(int col, int row, int gridId, int sub) {
    // The beneficial column of the live, wind and earthquake rows: the
    // combinations give those loads their adverse factor alone.
    const int state = GetCellState(col, row, gridId, sub, nullptr);
    if (state != 1 && state != 2) return std::string();
    return LoadStr(kStrNoBeneficialFactor);
}

bool DefLoadCombo::IsCellValueValid(int col, int row, int gridId, int, DocView*) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    if (gridId == kLoadComboGrid) {
        if (record > 4) return false;
        if (field == 0) {
            const float v = adverseFactors[record];
            // A prestress factor of 0 or below stands for prestress left out.
            if (record == 0 && v <= 0.0f) return true;
            return defitem::InRange(v, 1.0f, 9.99f);
        }
        if (field == 1 && record < 2) return defitem::InRange(beneficialFactors[record], 0.0f, 1.0f);
        return false;
    }
    if (gridId != kLoadComboPartialGrid) return false;
    MultiDimArray<float>* table = PartialFactors(record);
    if (!table) return false;
    return field > 9 || defitem::InRange(table->Get(field), 0.0f, 2.0f);
}

bool DefLoadCombo::OnCellValueChanged(int col, int row, int, int gridId, int, DocView*) {
    if (gridId != kLoadComboGrid || row != 0) return true;
    if (adverseFactors[0] == 0.0f && beneficialFactors[0] != 0.0f) {
        beneficialFactors[0] = 0.0f;
        if (itemList) itemList->HighlightCells(kLoadComboGrid, 0, 1, 0, 1, kColourError);
    }
    return true;
}

void DefLoadCombo::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        for (float f : adverseFactors) ar << f;
        for (float f : beneficialFactors) ar << f;
        spare.Serialize(ar);
        for (int r = 0; r < 4; ++r) PartialFactors(r)->Load(ar);
        return;
    }
    for (float& f : adverseFactors) ar >> f;
    for (float& f : beneficialFactors) ar >> f;
    spare.Serialize(ar);
    if (!defitem::FileOlderThan(defitem::FileVersionOf(*this), kLoadComboTenKindsVersion)) {
        for (int r = 0; r < 4; ++r) PartialFactors(r)->Load(ar);
        return;
    }
    // Seven kinds per row: 0 to 5, then the wind load.
    for (int r = 0; r < 4; ++r) {
        MultiDimArray<float> stored(0.0f, 7);
        stored.Load(ar);
        MultiDimArray<float>& table = *PartialFactors(r);
        table.Resize(10);
        for (int k = 0; k <= 5; ++k) table.At(k) = stored.Get(k);
        table.At(8) = stored.Get(6);
    }
    auto* general = itemList ? dynamic_cast<DefGeneral*>(itemList->GetItem(17, 0)) : nullptr;
    float factors[4][4];
    if (!general || !LoadComboCodeFactors(general->GetDesignCode(), factors)) return;
    for (int k = 0; k < 4; ++k)
        for (int r = 0; r < 4; ++r) PartialFactors(r)->At(6 + k) = factors[k][r];
}

bool DefLoadCombo::operator==(const DefLoadCombo& o) const {
    for (int i = 0; i < 5; ++i)
        if (adverseFactors[i] != o.adverseFactors[i]) return false;
    for (int i = 0; i < 2; ++i)
        if (beneficialFactors[i] != o.beneficialFactors[i]) return false;
    using defitem::SameTable;
    return SameTable(partialFactorsTc, o.partialFactorsTc) && SameTable(partialFactorsTm, o.partialFactorsTm) &&
           SameTable(partialFactorsTs, o.partialFactorsTs) && SameTable(partialFactorsTl, o.partialFactorsTl) &&
           spare == o.spare;
}
