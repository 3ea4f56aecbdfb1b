#include "defaults/items/DefGeneral.h"

#include "defaults/items/DesignCodes.h"
#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

namespace {

constexpr int kGeneralGrid = 17;
constexpr int kGeneralMomentRedistributionField = 13;
constexpr int kGeneralLastField = 15;
constexpr int kGeneralUnitWeightResetVersion = 6222;
constexpr int kStrCodeFixedByItsFile = 79320;

}  // namespace

DefGeneral::DefGeneral(CGridDataItemList* owner) : CGridDataItem(owner) {
    id = 17;
    // Every item of the kind heads its grids alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        defitem::SetTransposedGrid(*this, kGeneralGrid);
        SetRowTitles(kGeneralGrid, 0, 21519, 1);
        // The choice lists sit on the value column (after the two header columns).
        SetChoiceList(kGeneralGrid, 1, 2, defitem::GetDesignCodeChoiceList(), false);
        SetChoiceListById(kGeneralGrid, 4, 2, 32968, false);
        SetChoiceListById(kGeneralGrid, 5, 2, 32969, false);
        SetChoiceListById(kGeneralGrid, 6, 2, 32970, false);
        SetChoiceListById(kGeneralGrid, 9, 2, 32971, false);
        SetChoiceListById(kGeneralGrid, 15, 2, 33641, false);
    });
}

DefGeneral::DefGeneral() : DefGeneral(nullptr) {}

CGridDataItem* DefGeneral::Clone(CGridDataItemList* owner) const { return defitem::CloneItem(*this, owner); }

bool DefGeneral::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int, DocView*) {
    int field = 0, record = 0;
    if (gridId != kGeneralGrid || !defitem::ResolveCell(false, col, row, field, record) || record != 0) return false;
    switch (field) {
    case 0: value = CellValueRef(&designCode); return true;
    case 1: value = CellValueRef(&country); return true;
    case 2: value = CellValueRef(&description); return true;
    case 3: value = CellValueRef(&reinforcementType); return true;
    case 4: value = CellValueRef(&memberType); return true;
    case 5: value = CellValueRef(&systemType); return true;
    case 6: value = CellValueRef(&bracedFrame); return true;
    case 7: value = CellValueRef(&pinBasedColumns); return true;
    case 8: value = CellValueRef(&columnShortening); return true;
    case 9: value = CellValueRef(&patternLiveLoadFactor); return true;
    case 10: value = CellValueRef(&designPeriod); return true;
    case 11: value = CellValueRef(&relativeHumidity); return true;
    case 12: value = CellValueRef(&averageTemperature); return true;
    case 13: value = CellValueRef(&momentRedistribution); return true;
    case 14: value = CellValueRef(&concreteStrengthBasis); return true;
    case 15: value = CellValueRef(&concreteUnitWeight); return true;
    default: return false;
    }
}

bool DefGeneral::IsFieldEnabled(int field, int, int, DocView*) {
    if (field == -1) return false;
    return !(field == kGeneralMomentRedistributionField && codeFixed);
}

int DefGeneral::GetCellState(int col, int row, int, int, DocView*) {
    return col == 0 && row == 0 && codeFixed ? 1 : 0;
}

std::string DefGeneral::GetDisabledReason(int col, int row, int gridId, int sub) {
    // Only a record read from a file that names its code fixes the code: a
    // file for another code is a new one, based on that code's standard.
    const int state = GetCellState(col, row, gridId, sub, nullptr);
    if (state != 1 && state != 2) return std::string();
    return LoadStr(kStrCodeFixedByItsFile);
}

bool DefGeneral::IsCellValueValid(int col, int row, int gridId, int, DocView*) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(false, col, row, field, record)) return false;
    switch (field) {
    case 9: return defitem::InRange(patternLiveLoadFactor, 0.0f, 100.0f);
    case 10: return defitem::InRange(designPeriod, 1.0f, 999.0f);
    case 11: return defitem::InRange(relativeHumidity, 0.0f, 100.0f);
    case 12: return defitem::InRange(averageTemperature, -20.0f, 99.0f);
    case 13: return defitem::InRange(momentRedistribution, 0.0f, 40.0f);
    case 15: return defitem::InRange(concreteUnitWeight, 15.0f, 30.0f);
    default: return field <= kGeneralLastField;
    }
}

void DefGeneral::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << designCode << country << description << reinforcementType << memberType << systemType << bracedFrame
           << pinBasedColumns << columnShortening << patternLiveLoadFactor << designPeriod << relativeHumidity
           << averageTemperature << momentRedistribution << concreteUnitWeight;
        for (float f : spare.floats) ar << f;
        ar << concreteStrengthBasis;
        for (int16_t s : spare.shorts) ar << s;
        return;
    }
    ar >> designCode;
    if (designCode >= 0) codeFixed = 1;
    ar >> country >> description >> reinforcementType >> memberType >> systemType >> bracedFrame >>
        pinBasedColumns >> columnShortening >> patternLiveLoadFactor >> designPeriod >> relativeHumidity >>
        averageTemperature >> momentRedistribution >> concreteUnitWeight;
    for (float& f : spare.floats) ar >> f;
    ar >> concreteStrengthBasis;
    for (int16_t& s : spare.shorts) ar >> s;
    if (concreteStrengthBasis < 0 || concreteStrengthBasis > 1) concreteStrengthBasis = 0;
    if (defitem::FileAtMost(defitem::FileVersionOf(*this), kGeneralUnitWeightResetVersion)) {
        concreteUnitWeight = 25.0f;
        if (CDruxDoc* doc = itemList ? itemList->GetDocument() : nullptr) doc->SetModifiedFlag(true);
    }
}

bool DefGeneral::operator==(const DefGeneral& o) const {
    return designCode == o.designCode && country == o.country && description == o.description &&
           reinforcementType == o.reinforcementType && memberType == o.memberType && systemType == o.systemType &&
           bracedFrame == o.bracedFrame && pinBasedColumns == o.pinBasedColumns &&
           columnShortening == o.columnShortening && patternLiveLoadFactor == o.patternLiveLoadFactor &&
           designPeriod == o.designPeriod && relativeHumidity == o.relativeHumidity &&
           averageTemperature == o.averageTemperature && momentRedistribution == o.momentRedistribution &&
           concreteStrengthBasis == o.concreteStrengthBasis && concreteUnitWeight == o.concreteUnitWeight &&
           codeFixed == o.codeFixed && spare == o.spare;
}
