/*
 * Keeps the concrete materials as a table of types, each a set of parallel columns with one entry
 * per grade. The table is shown as two grids, one listing the types and one the grades of a single
 * type, and cells are handed out as pointers into the stored data. By the time an edit is checked
 * or handled its new value is therefore already in the table; the handler then derives dependent
 * properties from the design code and informs the frame data or the section item in the owning
 * list. Grade numbers held by those items are positions in the current type, so inserting and
 * deleting grades has to keep them in step. Loading fills in the columns that older records lack.
 */
#include "defaults/concrete/InConcreteDataSet.h"

#include <algorithm>
#include <cmath>

#include "defaults/DefaultItemFrame.h"
#include "defaults/items/DesignCodes.h"
#include "defaults/items/TableList.h"
#include "defaults/DefaultsDialogs.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/FrameDataLink.h"
#include "document/DocumentHost.h"
#include "document/DocumentPorts.h"
#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace {

constexpr int kConcTypeGrid = 216;
constexpr int kConcGradeGrid = 26;
constexpr int kConcMaterialsGeneralItem = 24;
constexpr int kConcCodeGeneralItem = 17;
constexpr int kConcSectionGeneralItem = 183;
constexpr int kConcColumnGeneralItem = 184;
constexpr int kConcStrStandardConcrete = 33978;
constexpr int kConcStrStrengthBasisTitle = 33977;
constexpr int kConcStrStrengthBases = 33641;
constexpr int kConcStrGainRates = 21342;
constexpr int kConcStrModels = 21572;
constexpr int kConcUnitMPa = 657;
constexpr uint32_t kConcWhite = 0x00FFFFFF;
// Record gates: shrinkage multiplier and friends from 6223 on; the type's
// own fields from 6.4.5.1; the aggregate size from 6.5.18.1.
constexpr int kConcVersionFirstMultipliers = 6222;
constexpr int kConcVersionTypeFields = 60405000;
constexpr int kConcVersionAggregate = 60518000;

// Every column of a type, for the operations that act on all of them.
template <typename F>
void ConcForEachColumn(ConcretePropertySet& s, F&& f) {
    f(s.density);
    f(s.characteristicStrength);
    f(s.reserved1);
    f(s.strainLimit);
    f(s.basicShrinkageStrain);
    f(s.basicCreepFactor);
    f(s.meanStrength);
    f(s.lowerTensileStrength);
    f(s.upperTensileStrength);
    f(s.designModulus);
    f(s.meanModulus);
    f(s.reserved2);
    f(s.shrinkageMultiplier);
    f(s.creepMultiplier);
    f(s.strainAtPeakStress);
    f(s.squashLoadFactor);
    f(s.strengthGainRate);
    f(s.maxAggregateSize);
    f(s.description);
}

// The float column of a property of grid 26 (1 to 14 and 16); null for 0
// (description) and 15 (gain rate).
MultiDimArray<float>* ConcFloatColumn(ConcretePropertySet& s, int property) {
    // Row numbers of the grade grid, not the order of the columns in the record. Rows 0 and 15 are
    // not floats, so GetCellValuePointer serves them before it comes here and takes null to mean
    // that there is no such cell.
    switch (property) {
    case 1: return &s.characteristicStrength;
    case 2: return &s.meanStrength;
    case 3: return &s.lowerTensileStrength;
    case 4: return &s.upperTensileStrength;
    case 5: return &s.density;
    case 6: return &s.designModulus;
    case 7: return &s.meanModulus;
    case 8: return &s.basicShrinkageStrain;
    case 9: return &s.shrinkageMultiplier;
    case 10: return &s.basicCreepFactor;
    case 11: return &s.creepMultiplier;
    case 12: return &s.strainAtPeakStress;
    case 13: return &s.squashLoadFactor;
    case 14: return &s.strainLimit;
    case 16: return &s.maxAggregateSize;
    default: return nullptr;
    }
}

// Tells a frame's list from the others; a null list counts as having no frame data. The callers
// choose between the frame link and the single section item by this answer.
bool ConcHasGeneralData(CGridDataItemList* list) { return list && defitem::FrameData().HasGeneralData(*list); }

// The cross-section or column general item, where the list holds one.
CGridDataItem* ConcSectionGeneralItem(CGridDataItemList* list) {
    if (!list) return nullptr;
    if (CGridDataItem* item = list->GetItem(kConcSectionGeneralItem, 0)) return item;
    return list->GetItem(kConcColumnGeneralItem, 0);
}

void ConcUpdateSectionGeneral(CGridDataItemList* list) {
    if (CGridDataItem* item = ConcSectionGeneralItem(list)) item->Update();
}

void ConcUpdateMaterialsGeneral(CGridDataItemList* list) {
    if (CGridDataItem* general = list ? list->GetItem(kConcMaterialsGeneralItem, 0) : nullptr) general->Update();
}

// Marks the grade grid and the items that show or use a grade. Id 0 and both general items are
// marked without checking which of them the list holds.
void ConcMarkGradeDependants(CGridDataItemList* list) {
    if (!list) return;
    for (int id : {kConcGradeGrid, 0, kConcSectionGeneralItem, kConcColumnGeneralItem}) list->SetNeedsUpdate(id);
}

// The grade index of a cross-section or column general item (its record 7).
short* ConcSectionGradeIndex(CGridDataItemList* list) {
    // The result points at the item's own cell, so InsertGrade can correct the index in place. It
    // is null when the list has neither general item or when the cell is not a short.
    CGridDataItem* item = ConcSectionGeneralItem(list);
    if (!item) return nullptr;
    CellValueRef v;
    if (!item->GetCellValuePointer(v, 0, 7, item->GetId(), 0, nullptr)) return nullptr;
    return v.AsShort();
}

}  // namespace

// ------------------------------------------------------------ ConcretePropertySet

ConcretePropertySet::ConcretePropertySet() { SetDefaults(); }

void ConcretePropertySet::SetDefaults() {
    // Create comes first for every column because it also sets the fill value; done after the
    // SetDefault calls below it would put the 1 and 20 back to zero. The extent of 0 means that a
    // new set holds no grades, only the values that later grades start with.
    ConcForEachColumn(*this, [](auto& column) {
        using T = std::decay_t<decltype(column.defaultValue)>;
        column.Create(T(), 0);
    });
    shrinkageMultiplier.SetDefault(1.0f);
    creepMultiplier.SetDefault(1.0f);
    strengthGainRate.SetDefault(1);
    maxAggregateSize.SetDefault(20.0f);
    // Sets are made often (each table of them makes its fill sets too): the
    // name is read from the string table without a temporary copy.
    designation = StrView(kConcStrStandardConcrete).data();
    shrinkageCreepModel = 0;
    typeDescription = "";
    setAsDefault = 0;
}

// Overwrites one existing grade with another across all columns. Equal or out-of-range indexes do
// nothing, so callers need not test them first.
void ConcretePropertySet::CopyGrade(int from, int to) {
    const int n = GetGradeCount();
    if (from == to || from < 0 || to < 0 || from >= n || to >= n) return;
    ConcForEachColumn(*this, [from, to](auto& column) { column.At(to) = column.Get(from); });
}

// Adds one grade and fills it from an existing one, then moves the references to later grades. A
// position outside 0 to n appends. With a null list the set itself still changes, but no reference
// is adjusted and nothing is refreshed.
void ConcretePropertySet::InsertGrade(int position, int gridId, CGridDataItemList* list) {
    if (gridId != kConcGradeGrid) return;
    const int n = GetGradeCount();
    if (position < 0 || position > n) position = n;
    // Indexes here are those after the insertion: a new grade at 0 pushes the old first grade to
    // 1, while for any later position the first grade is still at 0.
    const int source = position == 0 && n > 2 ? 1 : 0;
    // The slices must go in before CopyGrade, which checks its indexes against the current grade
    // count; when appending to n grades, position n would otherwise be out of range.
    ConcForEachColumn(*this, [position](auto& column) { column.InsertSlices(0, position, 1); });
    CopyGrade(source, position);
    if (ConcHasGeneralData(list)) {
        defitem::FrameData().OnConcreteGradeInserted(*list, position);
    } else if (short* grade = ConcSectionGradeIndex(list)) {
        // Keeps the section on the same concrete: with the index at 3, inserting at 2 moves it to
        // 4, while inserting at 4 leaves it at 3.
        if (*grade >= position) ++*grade;
    }
    ConcUpdateMaterialsGeneral(list);
    ConcMarkGradeDependants(list);
}

void ConcretePropertySet::DeleteGrades(int first, int count, int gridId, CGridDataItemList* list) {
    // The range must exist in full and is never trimmed: with 5 grades, first 3 and count 2 are
    // accepted, but count 3 needs 6 grades and is refused.
    if (gridId != kConcGradeGrid || first < 0 || count <= 0 || GetGradeCount() < first + count) return;
    const bool frame = ConcHasGeneralData(list);
    // Asked before anything is removed, so a refusal leaves the set untouched. One grade in use
    // blocks the whole range. The caller gets no result and has to compare grade counts to learn
    // what happened.
    if (frame && defitem::FrameData().IsConcreteGradeInUse(*list, first, count)) return;
    ConcForEachColumn(*this, [first, count](auto& column) { column.RemoveSlices(0, first, count); });
    if (frame) defitem::FrameData().OnConcreteGradesDeleted(*list, first, count);
    if (list) list->HighlightRecordRange(kConcGradeGrid, first, first + count - 1, kConcWhite);
    ConcUpdateMaterialsGeneral(list);
    ConcMarkGradeDependants(list);
}

// The order here is the file format and must match Read line for line; a new field belongs at the
// end, with a version gate in Read. The columns use Load in both directions, the archive deciding
// which, hence the cast away from const.
void ConcretePropertySet::Write(Archive& ar) const {
    auto& s = const_cast<ConcretePropertySet&>(*this);
    s.description.Load(ar);
    s.characteristicStrength.Load(ar);
    s.meanStrength.Load(ar);
    s.lowerTensileStrength.Load(ar);
    s.upperTensileStrength.Load(ar);
    s.density.Load(ar);
    s.designModulus.Load(ar);
    s.meanModulus.Load(ar);
    s.basicShrinkageStrain.Load(ar);
    s.basicCreepFactor.Load(ar);
    s.reserved1.Load(ar);
    s.strainLimit.Load(ar);
    s.reserved2.Load(ar);
    s.shrinkageMultiplier.Load(ar);
    s.strainAtPeakStress.Load(ar);
    s.squashLoadFactor.Load(ar);
    ar << designation << shrinkageCreepModel << typeDescription << setAsDefault;
    s.strengthGainRate.Load(ar);
    s.creepMultiplier.Load(ar);
    s.maxAggregateSize.Load(ar);
}

// Reads the fields in the order of Write, leaving out the groups that a file of version v does not
// have. Each missing column is rebuilt with its fill value instead, so the rest of the program
// finds a value for every grade.
void ConcretePropertySet::Read(Archive& ar, int v) {
    using defitem::FileAtMost;
    description.Load(ar);
    characteristicStrength.Load(ar);
    meanStrength.Load(ar);
    lowerTensileStrength.Load(ar);
    upperTensileStrength.Load(ar);
    density.Load(ar);
    designModulus.Load(ar);
    meanModulus.Load(ar);
    basicShrinkageStrain.Load(ar);
    basicCreepFactor.Load(ar);
    reserved1.Load(ar);
    strainLimit.Load(ar);
    reserved2.Load(ar);
    if (!FileAtMost(v, kConcVersionFirstMultipliers)) {
        shrinkageMultiplier.Load(ar);
        strainAtPeakStress.Load(ar);
        squashLoadFactor.Load(ar);
    } else {
        // The length comes from a column that has just been read, because the missing ones have no
        // extent of their own to go by. Create empties the column and keeps its fill value, which
        // Resize then repeats n times; in a new set that is 1 for the shrinkage multiplier and 0
        // for the other two.
        const int n = basicShrinkageStrain.GetExtent(0);
        for (auto* column : {&shrinkageMultiplier, &strainAtPeakStress, &squashLoadFactor}) {
            column->Create(column->defaultValue, 0);
            column->Resize(n);
        }
    }
    if (!FileAtMost(v, kConcVersionTypeFields)) {
        ar >> designation >> shrinkageCreepModel >> typeDescription >> setAsDefault;
        strengthGainRate.Load(ar);
        creepMultiplier.Load(ar);
    } else {
        // The creep multiplier is newer than the shrinkage multiplier and sits behind the type's
        // fields in the record, so it shares their gate and not the earlier one.
        creepMultiplier.Create(creepMultiplier.defaultValue, 0);
        creepMultiplier.Resize(shrinkageMultiplier.GetExtent(0));
        strengthGainRate.Create(strengthGainRate.defaultValue, 0);
        strengthGainRate.Resize(strainLimit.GetExtent(0));
    }
    if (!FileAtMost(v, kConcVersionAggregate)) {
        maxAggregateSize.Load(ar);
    } else {
        maxAggregateSize.Create(maxAggregateSize.defaultValue, 0);
        maxAggregateSize.Resize(strainLimit.GetExtent(0));
    }
    // Every column holds one entry per grade, whatever the file held.
    const int grades = description.GetExtent(0);
    ConcForEachColumn(*this, [grades](auto& column) {
        if (column.GetExtent(0) != grades) column.Resize(grades);
    });
}

bool ConcretePropertySet::operator==(const ConcretePropertySet& o) const {
    // The plain fields are compared first, and the && chain then stops at the first column that
    // differs. The title text is left out, being only a buffer that GetCellValuePointer refills.
    bool same = designation == o.designation && shrinkageCreepModel == o.shrinkageCreepModel &&
                typeDescription == o.typeDescription && setAsDefault == o.setAsDefault;
    auto& a = const_cast<ConcretePropertySet&>(*this);
    auto& b = const_cast<ConcretePropertySet&>(o);
    same = same && defitem::SameTable(a.density, b.density) &&
           defitem::SameTable(a.characteristicStrength, b.characteristicStrength) &&
           defitem::SameTable(a.reserved1, b.reserved1) && defitem::SameTable(a.strainLimit, b.strainLimit) &&
           defitem::SameTable(a.basicShrinkageStrain, b.basicShrinkageStrain) &&
           defitem::SameTable(a.basicCreepFactor, b.basicCreepFactor) &&
           defitem::SameTable(a.meanStrength, b.meanStrength) &&
           defitem::SameTable(a.lowerTensileStrength, b.lowerTensileStrength) &&
           defitem::SameTable(a.upperTensileStrength, b.upperTensileStrength) &&
           defitem::SameTable(a.designModulus, b.designModulus) &&
           defitem::SameTable(a.meanModulus, b.meanModulus) && defitem::SameTable(a.reserved2, b.reserved2) &&
           defitem::SameTable(a.shrinkageMultiplier, b.shrinkageMultiplier) &&
           defitem::SameTable(a.creepMultiplier, b.creepMultiplier) &&
           defitem::SameTable(a.strainAtPeakStress, b.strainAtPeakStress) &&
           defitem::SameTable(a.squashLoadFactor, b.squashLoadFactor) &&
           defitem::SameTable(a.strengthGainRate, b.strengthGainRate) &&
           defitem::SameTable(a.maxAggregateSize, b.maxAggregateSize) &&
           defitem::SameTable(a.description, b.description);
    return same;
}

// ------------------------------------------------------------ InConcreteDataSet

InConcreteDataSet::InConcreteDataSet(CGridDataItemList* owner) : CGridDataItem(owner) { InitGrids(); }

InConcreteDataSet::InConcreteDataSet() { InitGrids(); }

void InConcreteDataSet::InitGrids() {
    // The item's id equals the number of its grade grid, so 26 serves for both in calls on the
    // list; the type grid has a number of its own.
    id = 26;
    // One new type: the fresh table's fill row is a new type already, so
    // none is built to copy from.
    types.Resize(1);
    // Index 0 needs a type to refer to, so the table gets its first row before this call.
    SetCodeIndex(0);
    // Every concrete item heads its grids alike.
    static SharedTables made;
    // The headings are kept in a static and shared by later items, so nothing in this block may
    // depend on the data of one particular item.
    SetUpTablesOnce(made, [this] {
        SetHeaderCounts(kConcTypeGrid, 2, 1);
        SetHeaderCounts(kConcGradeGrid, 1, 2);
        SetRowTitles(kConcGradeGrid, 0, 13590, 1);
        SetColumnTitles(kConcTypeGrid, 0, 13607, 1);
        SetChoiceListById(kConcTypeGrid, GetHeaderRowCount(kConcTypeGrid), GetHeaderColCount(kConcTypeGrid) + 1,
                          kConcStrModels, true);
        // The grades run across this grid and the properties down it, so the list belongs to
        // property row 15, the gain rate. In the type grid above, the types run down and the model
        // is column 1.
        SetChoiceListById(kConcGradeGrid, GetHeaderRowCount(kConcGradeGrid) + 15, GetHeaderColCount(kConcGradeGrid),
                          kConcStrGainRates, true);
    });
}

CGridDataItem* InConcreteDataSet::Clone(CGridDataItemList* owner) const { return defitem::CloneItem(*this, owner); }

// Gives the designation alone, or "designation - description" when the current type has a
// description. Other grids keep the title of the base class.
std::string InConcreteDataSet::GetGridTitle(int gridId) {
    if (gridId != kConcGradeGrid) return CGridDataItem::GetGridTitle(gridId);
    const ConcretePropertySet& type = GetCodeRecord();
    std::string title = type.designation.c_str();
    if (!type.typeDescription.IsEmpty()) title += std::string(" - ") + type.typeDescription.c_str();
    return title;
}

// For the grade grid, sub is the index of the type whose grades are counted; the type grid ignores
// it.
int InConcreteDataSet::GetRecordCount(int gridId, int sub, DocView*) {
    if (gridId == kConcGradeGrid) return types.At(sub).GetGradeCount();
    if (gridId == kConcTypeGrid) return GetTypeCount();
    return 0;
}

// On failure basis is left as it was, so callers set it to 0 beforehand and may then ignore the
// result, as the strength conversions do.
bool InConcreteDataSet::ReadMaterialsStrengthBasis(CGridDataItemList* list, short& basis) {
    CGridDataItem* general = list ? list->GetItem(kConcMaterialsGeneralItem, 0) : nullptr;
    CellValueRef v;
    if (!general || !general->GetCellValuePointer(v, 0, 8, kConcMaterialsGeneralItem, 0, nullptr) || !v.AsShort())
        return false;
    basis = *v.AsShort();
    return true;
}

// Returns the code as a string id, the base added to the stored code number, not the number
// itself. On failure codeId is unchanged.
bool InConcreteDataSet::ReadDesignCodeId(CGridDataItemList* list, int& codeId) {
    auto* code = list ? dynamic_cast<DefGeneral*>(list->GetItem(kConcCodeGeneralItem, 0)) : nullptr;
    if (!code) return false;
    codeId = defitem::kDesignCodeNameBase + code->GetDesignCode();
    return true;
}

// Hands out the address of the stored value, so writing through it changes the table directly. In
// the grade grid col is the grade, row the property and sub the type; in the type grid row is the
// type and col the field.
bool InConcreteDataSet::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView*) {
    if (gridId == kConcGradeGrid) {
        ConcretePropertySet& type = types.At(sub);
        // The heading cell has no stored value, so its text is composed on request. It is put in
        // the type's own title text because the returned pointer has to stay valid after this
        // call; a local string would be gone by then.
        if (col == -2 && row == -1) {
            short basis = 0;
            if (!ReadMaterialsStrengthBasis(itemList, basis)) return false;
            const std::string label = CMyUtil::LoadSubString(kConcStrStrengthBases, basis, 1);
            type.titleText = FillPlaceholders(LoadStr(kConcStrStrengthBasisTitle), {label}).c_str();
            value = CellValueRef(&type.titleText);
            return true;
        }
        if (col < 0 || row < 0) return false;
        if (row == 0) {
            value = CellValueRef(&type.description.At(col));
            return true;
        }
        if (row == 15) {
            value = CellValueRef(&type.strengthGainRate.At(col));
            return true;
        }
        if (MultiDimArray<float>* column = ConcFloatColumn(type, row)) {
            value = CellValueRef(&column->At(col));
            return true;
        }
        value = CellValueRef();
        return false;
    }
    if (gridId == kConcTypeGrid) {
        if (col < 0) return false;
        ConcretePropertySet& type = types.At(row);
        switch (col) {
        case 0: value = CellValueRef(&type.designation); return true;
        case 1: value = CellValueRef(&type.shrinkageCreepModel); return true;
        case 2: value = CellValueRef(&type.typeDescription); return true;
        default: return false;
        }
    }
    return false;
}

// Checks the value that is already stored in the cell, not a proposed one. Text and gain rate rows
// have no float column; they read as 0 here and fall through to the default, which accepts them.
bool InConcreteDataSet::IsCellValueValid(int col, int row, int gridId, int sub, DocView*) {
    if (col < 0) return false;
    if (gridId == kConcTypeGrid) {
        if (col != 0) return true;
        // The row's own name is already in the table, so it must be excluded or every name would
        // count as a duplicate of itself.
        return !IsDesignationUsed(types.Get(row).designation.c_str(), row);
    }
    if (gridId != kConcGradeGrid) return true;
    if (row > 16) return false;
    const ConcretePropertySet& type = types.At(sub);
    const float v = [&] {
        auto& t = const_cast<ConcretePropertySet&>(type);
        MultiDimArray<float>* column = ConcFloatColumn(t, row);
        return column ? column->Get(col) : 0.0f;
    }();
    switch (row) {
    case 9:
    case 11: return v >= 0.1f && v <= 10.0f;
    // Together with row 14 this keeps 0.001 <= strain at peak stress <= strain limit <= 0.008.
    // With a peak strain of 0.002, a limit of 0.0035 passes and one of 0.0015 is refused. To move
    // both past each other's old value, the order of the two edits matters.
    case 12: return v >= 0.001f && v <= type.strainLimit.Get(col);
    case 13: return v <= 1.0f;
    case 14: return v <= 0.008f && type.strainAtPeakStress.Get(col) <= v;
    default: return true;
    }
}

// Asks the user only when the list has no general item to supply the code. False means that no
// code was obtained and nothing may be derived.
bool InConcreteDataSet::CodeIdForDerivation(int& codeId) {
    if (ReadDesignCodeId(itemList, codeId)) return true;
    return defdlg::Dialogs().ChooseDesignCode(codeId);
}

// Follows up an edit that is already stored: derives what depends on it, then informs the frame or
// the section item. Rows without dependants, such as the mean strength in row 2, return true at
// once and notify nobody.
bool InConcreteDataSet::OnCellValueChanged(int col, int row, int, int gridId, int sub, DocView*) {
    if (gridId == kConcTypeGrid) return col >= 0;
    if (gridId != kConcGradeGrid || row > 16 || row < 0) return false;
    ConcretePropertySet& type = types.At(sub);
    // The code matters only for the rows whose defaults follow it.
    int codeId = -1;
    if (row == 1 || row == 5 || row == 8) {
        // The code is fetched before any property is derived, so giving up in the dialog leaves
        // the other properties of the grade as they were.
        if (!CodeIdForDerivation(codeId)) return false;
    }
    bool gradeChanged = false, densityChanged = false, describe = false;
    switch (row) {
    case 0: describe = true; break;
    case 1:
        // A new characteristic strength derives with the full flag set, a new density below with
        // it clear; ApplyCodeDefaults of the set tells the two cases apart by this argument.
        type.ApplyCodeDefaults(col, codeId, 1, itemList);
        gradeChanged = true;
        break;
    case 5:
        type.ApplyCodeDefaults(col, codeId, 0, itemList);
        densityChanged = true;
        break;
    case 6:
    case 10:
    case 15: gradeChanged = true; break;
    case 16:
        // A frame's design data take the spanning members' aggregate size.
        if (!ConcHasGeneralData(itemList)) return true;
        gradeChanged = true;
        break;
    case 8:
        type.EditBasicShrinkageStrain(col, codeId, itemList);
        gradeChanged = true;
        break;
    default: return true;
    }
    // A frame is told which grade changed and in what way; a single section or column has one
    // general item, which just updates itself.
    if (ConcHasGeneralData(itemList)) {
        defitem::FrameDataLink& frame = defitem::FrameData();
        if (describe) frame.UpdateGeneralData(*itemList);
        if (gradeChanged) frame.OnConcreteGradeChanged(*itemList, col);
        if (densityChanged) frame.OnConcreteDensityChanged(*itemList, col);
        if (describe || gradeChanged)
            for (int id : {0, kConcSectionGeneralItem, kConcColumnGeneralItem}) MarkForUpdate(id);
    } else {
        ConcUpdateSectionGeneral(itemList);
    }
    MarkForUpdate(kConcGradeGrid);
    return true;
}

void InConcreteDataSet::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        types.LoadWith(ar, [](Archive&, ConcretePropertySet&) {});
        return;
    }
    const int version = defitem::FileVersionOf(*this);
    // Read aside: a record that fails leaves the table as it was.
    if (defitem::FileAtMost(version, kConcVersionTypeFields)) {
        // Files up to this version hold one bare record without a table around it, so it is read
        // alone and wrapped as a table with one type.
        ConcretePropertySet one;
        one.Read(ar, version);
        MultiDimArray<ConcretePropertySet> read;
        read.Create(ConcretePropertySet(), 1);
        read.At(0) = one;
        types = std::move(read);
    } else {
        MultiDimArray<ConcretePropertySet> read(types);
        read.LoadWith(ar, [version](Archive& a, ConcretePropertySet& r) { r.Read(a, version); });
        types = std::move(read);
    }
    if (defitem::FileAtMost(version, kConcVersionFirstMultipliers)) {
        // The files of that time held no derived properties.
        int codeId = -1;
        // The design code is looked for in three places, from least to most intrusive: the list's
        // general item, the document through the hook, and finally the dialog. If all of them
        // fail, the missing columns keep the fill values they got in Read.
        bool known = ReadDesignCodeId(itemList, codeId);
        if (!known && documentDesignCodeId) {
            CDruxDoc* doc = itemList ? itemList->GetDocument() : nullptr;
            const int fromDoc = doc ? documentDesignCodeId(doc) : -1;
            if (fromDoc > 0) {
                codeId = fromDoc;
                known = true;
            }
        }
        if (!known) known = defdlg::Dialogs().ChooseDesignCode(codeId);
        if (known) ApplyCodeDefaults(codeId, 1);
        if (CDruxDoc* doc = itemList ? itemList->GetDocument() : nullptr) doc->SetModifiedFlag(true);
    }
}

// Optional hook, null until it is set; Serialize tests it before the call and accepts only a
// result above 0 as a code.
int (*InConcreteDataSet::documentDesignCodeId)(CDruxDoc* doc) = nullptr;

// ------------------------------------------------------------ strengths

float InConcreteDataSet::ConvertStrengthToCodeBasis(float value) {
    short fileBasis = 0;
    ReadMaterialsStrengthBasis(itemList, fileBasis);
    short codeBasis = fileBasis;
    if (auto* code = itemList ? itemList->GetItem(kConcCodeGeneralItem, 0) : nullptr) {
        CellValueRef v;
        if (code->GetCellValuePointer(v, 0, 14, kConcCodeGeneralItem, 0, nullptr) && v.AsShort()) codeBasis = *v.AsShort();
    }
    if (fileBasis == codeBasis) return value;
    return codeBasis == 1 ? value / 0.8f : value * 0.8f;
}

// Uses the current type and returns the strength in the design code's basis. An unknown grade
// gives 0, which callers should be ready to meet before dividing by it.
float InConcreteDataSet::GetCompressiveStrength(bool mean, short grade) {
    ConcretePropertySet& type = GetCodeRecord();
    if (grade < 0 || grade >= type.GetGradeCount()) return 0.0f;
    return ConvertStrengthToCodeBasis(mean ? type.meanStrength.Get(grade) : type.characteristicStrength.Get(grade));
}

float InConcreteDataSet::GetCylinderStrength(short basis, short grade) {
    ConcretePropertySet& type = GetCodeRecord();
    if (grade < 0 || grade >= type.GetGradeCount()) return 0.0f;
    const float f = type.characteristicStrength.Get(grade);
    // Only basis 1 is scaled: a stored 40 gives 32. For any other basis the stored value is
    // returned as it is.
    return basis == 1 ? f * 0.8f : f;
}

// Compares on the scale of GetCylinderStrength, so strength must be given on that scale too. In
// basis 1, grades of 30, 40 and 50 count as 24, 32 and 40; a strength of 35 is 11, 3 and 5 away
// and gives index 1. The strict comparison lets the first of two equally near grades win. Without
// grades the result is 2.
short InConcreteDataSet::FindNearestGrade(short, float strength) {
    const int n = GetCodeRecord().GetGradeCount();
    if (n == 0) return 2;
    short basis = 0;
    ReadMaterialsStrengthBasis(itemList, basis);
    float best = 10000000.0f;
    short result = 2;
    for (int i = 0; i < n; ++i) {
        const float d = CMyUtil::Abs(strength - GetCylinderStrength(basis, static_cast<short>(i)));
        if (d < best) {
            if (d == 0.0f) return static_cast<short>(i);
            result = static_cast<short>(i);
            best = d;
        }
    }
    return result;
}

// ------------------------------------------------------------ choice lists

std::string InConcreteDataSet::GetConcreteChoiceList() {
    // The keys 0 here and 1 in the next method keep the two lists apart in the shared holder.
    return passLists.Get(itemList, 0, [&] { return MakeConcreteChoiceList(); });
}

std::string InConcreteDataSet::GetShrinkageCreepChoiceList() {
    return passLists.Get(itemList, 1, [&] { return MakeShrinkageCreepChoiceList(); });
}

// Builds a tab-separated text with a heading line, then one line per grade of the current type
// holding index, description and strength with unit. Strengths are stored in MPa and converted
// only if a stress unit is set; 40 without one appears as 40.000000 followed by the MPa label.
std::string InConcreteDataSet::MakeConcreteChoiceList() {
    const int n = GetRecordCount(kConcGradeGrid, codeIndex, nullptr);
    const int stressUnit = UnitConverter::GetQuantityUnit(6);
    const std::string unitLabel = stressUnit > 0 ? LoadStr(stressUnit) : LoadStr(kConcUnitMPa);
    std::string list;
    list.reserve(64 + 32 * static_cast<size_t>(std::max(n, 0)));
    list.append(" \t").append(LoadStr(13590)).append("\t").append(LoadStr(13591)).append("\n");
    for (int g = 0; g < n; ++g) {
        CellValueRef text, strength;
        GetCellValuePointer(text, g, 0, kConcGradeGrid, codeIndex, nullptr);
        GetCellValuePointer(strength, g, 1, kConcGradeGrid, codeIndex, nullptr);
        std::string value = FormatC("%f", strength.AsFloat() ? *strength.AsFloat() : 0.0f);
        std::string shown;
        if (stressUnit > 0 && UnitConverter::ConvertText(kConcUnitMPa, value, stressUnit, shown)) value = shown;
        list.append(FormatC("%d", g)).append("\t").append(text.AsText() ? text.AsText()->c_str() : "").append("\t");
        list.append(value).append(unitLabel).append("\n");
    }
    return list;
}

std::string InConcreteDataSet::MakeShrinkageCreepChoiceList() {
    const int n = GetTypeCount();
    std::string list;
    list.reserve(64 + 48 * static_cast<size_t>(std::max(n, 0)));
    list.append(" \t").append(LoadStr(13607)).append("\t").append(LoadStr(13608)).append("\n");
    for (int i = 0; i < n; ++i) {
        const ConcretePropertySet& type = types.At(i);
        list.append(FormatC("%d", i)).append("\t").append(type.designation.c_str()).append("\t");
        list.append(type.typeDescription.c_str()).append("\n");
    }
    return list;
}

// ------------------------------------------------------------ types

bool InConcreteDataSet::IsDesignationUsed(const std::string& name, int except) const {
    for (int i = 0; i < GetTypeCount(); ++i)
        if (i != except && name == types.At(i).designation.c_str()) return true;
    return false;
}

void InConcreteDataSet::AddType(int position, int) {
    const int n = GetTypeCount();
    if (position < 0 || position > n) position = n;
    types.InsertSlices(0, position, 1);
    if (itemList && itemList->GetDocument())
        if (DocView* view = DocWindow().FindView(kConcTypeGrid, itemList->GetDocument()->GetTemplateId(), -1))
            view->SetCurrentCell(GetHeaderRowCount(kConcTypeGrid) + position, GetHeaderColCount(kConcTypeGrid));
    const std::string base = LoadStr(kConcStrStandardConcrete);
    std::string name = base;
    // The new row is excluded because its fill value may already carry the standard name. The
    // first free name wins: the base itself, then the base followed by 1, by 2 and so on.
    for (int counter = 1; IsDesignationUsed(name, position); ++counter) name = base + FormatC("%d", counter);
    // After an insertion at 0 the former first type is at 1; otherwise it is still at 0. The whole
    // record is copied, grades included, so the unique name has to be assigned after the copy.
    const int source = position == 0 ? 1 : 0;
    types.At(position) = types.Get(source);
    types.At(position).designation = name.c_str();
    if (ConcHasGeneralData(itemList)) {
        defitem::FrameData().UpdateGeneralData(*itemList);
        MarkForUpdate(0);
    }
    MarkForUpdate(kConcTypeGrid);
    MarkForUpdate(kConcGradeGrid);
}

void InConcreteDataSet::DeleteTypes(int first, int count, int) {
    const int n = GetTypeCount();
    // With fewer than two types nothing is removed, and a range that runs past the end is refused
    // as a whole, not shortened.
    if (n < 2 || first < 0 || count <= 0 || first + count > n) return;
    types.RemoveSlices(0, first, count);
    if (ConcHasGeneralData(itemList)) {
        defitem::FrameData().UpdateGeneralData(*itemList);
        MarkForUpdate(0);
    }
    MarkForUpdate(kConcTypeGrid);
    MarkForUpdate(kConcGradeGrid);
}

void InConcreteDataSet::InsertGrade(int type, int position, int gridId) {
    if (type < 0 || type >= GetTypeCount()) return;
    // The frame's grade references are indexes into the current type.
    CGridDataItemList* list = type == codeIndex ? itemList : nullptr;
    types.At(type).InsertGrade(position, gridId, list);
    // With another type edited, the set was given no list and refreshed nothing, so the displays
    // are brought up to date here. The grade references stay as they are, since they do not point
    // into that type.
    if (!list && itemList) {
        ConcUpdateMaterialsGeneral(itemList);
        ConcMarkGradeDependants(itemList);
    }
}

void InConcreteDataSet::DeleteGrades(int type, int first, int count, int gridId) {
    if (type < 0 || type >= GetTypeCount()) return;
    CGridDataItemList* list = type == codeIndex ? itemList : nullptr;
    ConcretePropertySet& set = types.At(type);
    // The set can refuse the deletion without saying so; comparing the counts before and after
    // shows whether there is anything to repaint. For a type that is not current, the null list
    // also skips the check for grades in use.
    const int before = set.GetGradeCount();
    set.DeleteGrades(first, count, gridId, list);
    if (!list && itemList && set.GetGradeCount() != before) {
        itemList->HighlightRecordRange(kConcGradeGrid, first, first + count - 1, kConcWhite);
        ConcUpdateMaterialsGeneral(itemList);
        ConcMarkGradeDependants(itemList);
    }
}

// The code last used for defaults is not compared, so two items with equal types and the same
// current type are equal even if their defaults were derived at different times.
bool InConcreteDataSet::operator==(const InConcreteDataSet& o) const {
    return defitem::SameTable(types, o.types) && codeIndex == o.codeIndex;
}

// ------------------------------------------------------------ whole-table derivations

void InConcreteDataSet::ApplyCodeDefaults(int codeId, int full) {
    defaultsCode = codeId;
    ConcretePropertySet& type = GetCodeRecord();
    const int n = GetRecordCount(kConcGradeGrid, codeIndex, nullptr);
    for (int g = 0; g < n; ++g) type.ApplyCodeDefaults(g, codeId, full, itemList);
    MarkForUpdate(kConcGradeGrid);
}

// A negative type is refused here, before it can serve as an index; otherwise the result is that
// of the type's own method.
bool InConcreteDataSet::GetStressStrainPoint(short type, short grade, short strain, float* stress, float* strainOut) {
    if (type < 0) return false;
    return GetTypeRecord(type).GetStressStrainPoint(grade, strain, stress, strainOut);
}
