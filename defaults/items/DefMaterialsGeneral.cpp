/*
 * Holds the general material defaults as one record shown with its fields down the rows, and
 * passes changes on to the items that depend on them. Choosing another wobble factor type converts
 * the strand, wire and prestressing bar items in the same list, while other edits at most mark
 * grids for update. Update refills the concrete drop-downs from the concrete item, and Serialize
 * reads and writes the fields in one fixed order.
 */
#include "defaults/items/DefMaterialsGeneral.h"

#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefBondedStrand.h"
#include "defaults/items/DefPrestressBar.h"
#include "defaults/items/DefUnbondedMonoStrand.h"
#include "defaults/items/DefUnbondedMultiStrand.h"
#include "document/GridDataItemList.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

namespace {

constexpr int kMaterialsGeneralGrid = 24;
constexpr int kMaterialsConcreteTypeResetVersion = 60504000;  // 6.5.4

}  // namespace

DefMaterialsGeneral::DefMaterialsGeneral(CGridDataItemList* owner) : CGridDataItem(owner) {
    id = 24;
    // Every item of the kind heads its grids alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        defitem::SetTransposedGrid(*this, kMaterialsGeneralGrid);
        SetRowTitles(kMaterialsGeneralGrid, 0, 21783, 1);
        // Positions here count one heading row, so a field sits at its number + 1: rows 3, 4 and 9
        // are fields 2, 3 and 8 of GetCellValuePointer.
        SetChoiceListById(kMaterialsGeneralGrid, 3, 2, 21571, false);
        SetChoiceListById(kMaterialsGeneralGrid, 4, 2, 21375, false);
        SetChoiceListById(kMaterialsGeneralGrid, 9, 2, 33641, false);
    });
}

DefMaterialsGeneral::DefMaterialsGeneral() : DefMaterialsGeneral(nullptr) {}

CGridDataItem* DefMaterialsGeneral::Clone(CGridDataItemList* owner) const {
    return defitem::CloneItem(*this, owner);
}

bool DefMaterialsGeneral::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int, DocView*) {
    int field = 0, record = 0;
    if (gridId != kMaterialsGeneralGrid || !defitem::ResolveCell(false, col, row, field, record) || record != 0)
        return false;
    switch (field) {
    case 0: value = CellValueRef(&country); return true;
    case 1: value = CellValueRef(&description); return true;
    case 2: value = CellValueRef(&wobbleFactorType); return true;
    case 3: value = CellValueRef(&defaultConcreteType); return true;
    case 5: value = CellValueRef(&spanningMembers); return true;
    case 6: value = CellValueRef(&columns); return true;
    case 7: value = CellValueRef(&compositeElements); return true;
    case 8: value = CellValueRef(&concreteStrengthBasis); return true;
    default: return false;  // the heading 4 and no such field
    }
}

// Matches by text, not by a stored id: the country equals an entry only if it is spelled exactly
// like the string table's text.
bool DefMaterialsGeneral::IsCountry(int stringId) const { return LoadStr(stringId) == country.c_str(); }

void DefMaterialsGeneral::ConvertAllWobbles(int type) {
    if (!itemList) return;
    // The count of item 32 also bounds the loop for items 33, 34 and 35, so these are taken to run
    // in parallel. An entry that is null or of another class is skipped by the cast.
    const int sizes = itemList->GetItemCount(32);
    for (int i = 0; i < sizes; ++i) {
        for (int id : {32, 33})
            if (auto* item = dynamic_cast<DefBondedStrand*>(itemList->GetItem(id, i))) item->ConvertWobble(type);
        if (auto* item = dynamic_cast<DefUnbondedMonoStrand*>(itemList->GetItem(34, i))) item->ConvertWobble(type);
        if (auto* item = dynamic_cast<DefUnbondedMultiStrand*>(itemList->GetItem(35, i))) item->ConvertWobble(type);
    }
    // Item 39 has a count of its own but shares the class of items 32 and 33.
    const int wires = itemList->GetItemCount(39);
    for (int i = 0; i < wires; ++i)
        if (auto* item = dynamic_cast<DefBondedStrand*>(itemList->GetItem(39, i))) item->ConvertWobble(type);
    if (auto* bar = dynamic_cast<DefPrestressBar*>(itemList->GetItem(37, 0))) bar->ConvertWobble(type, 37);
}

bool DefMaterialsGeneral::OnCellValueChanged(int col, int row, int, int gridId, int, DocView*) {
    switch (row) {
    case 0:
        MarkForUpdate(30);
        MarkForUpdate(129);
        break;
    // Reads the member, not the cell, so the new type must already be stored when this is called.
    case 2: ConvertAllWobbles(wobbleFactorType); break;
    case 8: MarkForUpdate(216); break;
    default: break;
    }
    return true;
}

void DefMaterialsGeneral::Update() {
    if (!itemList) return;
    // Without a concrete item the lists stay as they are, but the grid is still marked below.
    if (auto* concrete = dynamic_cast<InConcreteDataSet*>(itemList->GetItem(26, 0))) {
        const std::string grades = concrete->GetConcreteChoiceList();
        // Grid rows 6, 7 and 8 are the fields spanningMembers, columns and compositeElements,
        // which all choose from the same grades.
        for (int row : {6, 8, 7})
            SetChoiceList(kMaterialsGeneralGrid, row, 2, grades, false, 1, 0, 0, 0, 0, "0,50,50");
        // Replaces the fixed list that the constructor gave to the default concrete type in row 4.
        SetChoiceList(kMaterialsGeneralGrid, 4, 2, concrete->GetShrinkageCreepChoiceList(), false, 1, 0, 0, 0, 0,
                      "0,50,50");
    }
    MarkForUpdate(kMaterialsGeneralGrid);
}

void DefMaterialsGeneral::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        // This order must match the reading below step by step. It differs from the grid's order:
        // compositeElements comes before columns, and two fields follow the spare floats.
        ar << country << description << spanningMembers << compositeElements << columns << wobbleFactorType;
        for (float f : spare.floats) ar << f;
        ar << concreteStrengthBasis << defaultConcreteType;
        for (int16_t s : spare.shorts) ar << s;
        return;
    }
    ar >> country >> description >> spanningMembers >> compositeElements >> columns >> wobbleFactorType;
    for (float& f : spare.floats) ar >> f;
    ar >> concreteStrengthBasis >> defaultConcreteType;
    for (int16_t& s : spare.shorts) ar >> s;
    // A value other than 0 or 1 falls back to 0, so a file with 5 here loads as 0.
    if (concreteStrengthBasis < 0 || concreteStrengthBasis > 1) concreteStrengthBasis = 0;
    // The stored value is still read for old files, to keep the position in the record, and only
    // then replaced by 0.
    if (defitem::FileAtMost(defitem::FileVersionOf(*this), kMaterialsConcreteTypeResetVersion))
        defaultConcreteType = 0;
}

bool DefMaterialsGeneral::operator==(const DefMaterialsGeneral& o) const {
    // The spare fields count too: two items that look alike in the grid are unequal if those
    // differ.
    return country == o.country && description == o.description && wobbleFactorType == o.wobbleFactorType &&
           defaultConcreteType == o.defaultConcreteType && spanningMembers == o.spanningMembers &&
           columns == o.columns && compositeElements == o.compositeElements &&
           concreteStrengthBasis == o.concreteStrengthBasis && spare == o.spare;
}
