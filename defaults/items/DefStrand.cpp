/*
 * Holds the strand or wire sizes, one row each, and keeps whatever depends on a row in step with
 * it. For every size row the item list carries one dependent item per property kind at the same
 * index, so InsertRow and DeleteRows change the table and the list together. Edits are checked
 * after they are stored, and a change that affects the stress-strain curve also has to give a
 * curve that can be fitted. One fitted curve is held at a time, with its row in fittedRow, and
 * GetForceAtStrain refits when asked for another row.
 */
#include "defaults/items/DefStrand.h"

#include <cmath>

#include "defaults/items/DefBondedStrand.h"
#include "defaults/items/DefPretensionedStrand.h"
#include "defaults/items/DefUnbondedMonoStrand.h"
#include "defaults/items/DefUnbondedMultiStrand.h"
#include "defaults/items/FrameDataLink.h"
#include "defaults/items/SteelPowerCurve.h"
#include "defaults/items/TableList.h"
#include "document/GridDataItemList.h"
#include "foundation/Language.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "platform/Archive.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace {

constexpr int kStrandWireGrid = 38;
constexpr int kStrandDefaultField = 16;
constexpr int kStrandIllogicalCurveMessage = 15089;
constexpr int kStrandSizeWord = 21496;

void ShowIllogicalCurve(int row) {
    plat::Ui().MessageBox(FormatMessageArgs(LoadStr(kStrandIllogicalCurveMessage), FormatC("%d", row)),
                          plat::MsgOk | plat::MsgIconWarning);
}

// A copy of the item of the id at index 0, or a new one when there is none.
CGridDataItem* StrandDependentFor(CGridDataItemList& list, int id) {
    // The item of the first row is the template, so a new size starts with that row's properties.
    // A null clone falls through to a new item.
    if (CGridDataItem* first = list.GetItem(id, 0))
        if (CGridDataItem* copy = first->Clone(nullptr)) return copy;
    switch (id) {
    case 32: case 33: case 39: return new DefBondedStrand(&list, id);
    case 34: return new DefUnbondedMonoStrand(&list);
    case 35: return new DefUnbondedMultiStrand(&list);
    // InsertRow gets here with 36 for strand and 40 for wire.
    default: return new DefPretensionedStrand(&list, id);
    }
}

}  // namespace

// The set-up is shared by strand and wire items, so it must not depend on itemId: whichever item
// comes first prepares both grids.
DefStrand::DefStrand(CGridDataItemList* owner, int itemId) : DefStrand(owner, itemId, WithoutGrids{}) {
    // Every strand and wire item heads its grids alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] { SetUpStrandGrids(); });
}

// Sets the fields without touching the grids; the table starts with one default row.
DefStrand::DefStrand(CGridDataItemList* owner, int itemId, WithoutGrids)
    : CGridDataItem(owner), sizes(StrandSizeRecord(), 1) {
    id = itemId;
}

void DefStrand::SetUpStrandGrids() {
    for (int grid : {31, kStrandWireGrid}) {
        defitem::SetRecordGrid(*this, grid);
        SetColumnTitles(grid, 0, 22000, 1);
    }
}

DefStrand::DefStrand() : DefStrand(nullptr, 31) {}

CGridDataItem* DefStrand::Clone(CGridDataItemList* owner) const { return defitem::CloneItem(*this, owner); }

// The grid id is not looked at, because strand and wire rows have the same fields. The case
// numbers must match those of IsSizeValueValid.
bool DefStrand::GetCellValuePointer(CellValueRef& value, int col, int row, int, int, DocView*) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    StrandSizeRecord& s = sizes.At(record);
    switch (field) {
    case 0: value = CellValueRef(&s.diameter); return true;
    case 1: value = CellValueRef(&s.area); return true;
    case 2: value = CellValueRef(&s.breakingLoad); return true;
    case 3: value = CellValueRef(&s.proofStress); return true;
    case 4: value = CellValueRef(&s.onePercentStress); return true;
    case 5: value = CellValueRef(&s.breakingStrain); return true;
    case 6: value = CellValueRef(&s.designStrainLimit); return true;
    case 7: value = CellValueRef(&s.elasticModulus); return true;
    case 8: value = CellValueRef(&s.plasticModulus); return true;
    case 9: value = CellValueRef(&s.basicRelaxation); return true;
    case 10: value = CellValueRef(&s.weight); return true;
    case 11: value = CellValueRef(&s.materialFactorFlexure); return true;
    case 12: value = CellValueRef(&s.materialFactorShear); return true;
    case 13: value = CellValueRef(&s.capacityFactorFlexure); return true;
    case 14: value = CellValueRef(&s.capacityFactorShear); return true;
    case 15: value = CellValueRef(&s.includeForShear); return true;
    case 16: value = CellValueRef(&s.defaultSize); return true;
    case 17: value = CellValueRef(&s.description); return true;
    default: return false;
    }
}

bool DefStrand::IsCellValueValid(int col, int row, int, int, DocView*) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(true, col, row, field, record)) return false;
    return IsSizeValueValid(field, record);
}

// Keeps exactly one row marked once a row has been chosen. With row 0 marked, setting row 2 to 'Y'
// turns row 0 to 'N'; setting row 2 back to 'N' is undone, so the table is not left without a
// default.
void DefStrand::KeepOneDefaultRow(int record) {
    const int n = sizes.GetExtent(0);
    if (record < n) {
        if (sizes.At(record).defaultSize == 'Y') {
            for (int r = 0; r < n; ++r)
                if (r != record) sizes.At(r).defaultSize = 'N';
        } else {
            // The default moves only by choosing another row.
            sizes.At(record).defaultSize = 'Y';
        }
    }
    MarkForUpdate(id);
}

// More than a check: it marks views for update, may move the default row and may replace the held
// curve. It reads the stored row, so the new value has to be in the table before the call.
bool DefStrand::IsSizeValueValid(int field, int record) {
    using defitem::InRange;
    using defitem::NotGivenOr;
    // The prestress input and the materials tree show these.
    if (field == 0 || field == 1 || field == 17) {
        MarkForUpdate(16);
        MarkForUpdate(24);
    }
    const StrandSizeRecord s = sizes.Get(record);
    const auto modulusValid = [&s] { return InRange(s.elasticModulus, 100000.0f, 1000000.0f); };
    bool valid = true;
    bool refit = false;
    switch (field) {
    case 0: valid = s.diameter >= 2.0f; break;
    case 1: valid = s.area >= 10.0f; refit = true; break;
    case 2: valid = s.breakingLoad >= 10.0f; refit = true; break;
    case 3: valid = InRange(s.proofStress, 10.0f, 98.0f); break;
    case 4: valid = InRange(s.onePercentStress, 10.0f, 98.0f); refit = true; break;
    case 5: valid = InRange(s.breakingStrain, 0.01f, 1.0f); refit = true; break;
    // The design strain limit passes only together with a valid elastic modulus, so a bad modulus
    // also shows up when this field is edited.
    case 6: valid = InRange(s.designStrainLimit, 10.0f, 100.0f) && modulusValid(); refit = true; break;
    case 7: valid = modulusValid(); refit = true; break;
    // The plastic modulus has to stay below the elastic one, which keeps their ratio Q in
    // GetForceAtStrain under 1.
    case 8: valid = s.plasticModulus >= 100.0f && s.plasticModulus < s.elasticModulus; refit = true; break;
    case 9: valid = s.basicRelaxation >= 0.1f; break;
    // The bound follows the area of the row: an area of 140 needs a weight of at least 0.98.
    case 10: valid = s.weight >= 0.007f * s.area; break;
    case 11: valid = NotGivenOr(s.materialFactorFlexure, 1.0f, 5.0f); break;
    case 12: valid = NotGivenOr(s.materialFactorShear, 1.0f, 5.0f); break;
    case 13: valid = NotGivenOr(s.capacityFactorFlexure, 0.0f, 1.0f); break;
    case 14: valid = NotGivenOr(s.capacityFactorShear, 0.0f, 1.0f); break;
    // Returns at once, since either setting of the flag is accepted and the curve does not depend
    // on it.
    case kStrandDefaultField: KeepOneDefaultRow(record); return true;
    default: return true;
    }
    if (!valid) return false;
    if (!refit) return true;
    // A value inside its own range is still refused when it gives no curve together with the rest
    // of the row. Rows that are not yet complete pass, because the fit is skipped for them.
    if (!FitStressStrainCurve(record)) return false;
    MarkForUpdate(ChartViewId());
    return true;
}

bool DefStrand::OnCellValueChanged(int, int, int, int, int, DocView*) {
    if (itemList) defitem::FrameData().OnStrandPropertiesChanged(*itemList);
    return true;
}

// Inserts a size before the given row; a negative row or one past the end appends, so -1 in a
// table of 4 rows becomes 4. Inside a list the dependent items get the same index, and the frame
// is told last, when table and list agree again.
void DefStrand::InsertRow(int row, int gridId) {
    const int rows = sizes.GetExtent(0);
    if (row < 0 || row > rows) row = rows;
    if (itemList) {
        const bool wire = gridId == kStrandWireGrid;
        static const int kStrandDependents[] = {32, 33, 34, 35, 36};
        static const int kWireDependents[] = {39, 40};
        // The dependents are all built before anything is changed. If building one throws, those
        // already made are deleted here and the table and the list stay as they were.
        std::vector<CGridDataItem*> made;
        try {
            if (wire) {
                for (int dependent : kWireDependents) made.push_back(StrandDependentFor(*itemList, dependent));
            } else {
                for (int dependent : kStrandDependents) made.push_back(StrandDependentFor(*itemList, dependent));
            }
        } catch (...) {
            for (CGridDataItem* item : made) delete item;
            throw;
        }
        sizes.InsertSlices(0, row, 1);
        // From here the items belong in the list, at the index of the new size row.
        for (CGridDataItem* item : made) itemList->InsertItem(item->GetId(), row, item);
        defitem::FrameData().OnMaterialRowInserted(*itemList, row, wire ? 2 : 0);
    } else {
        sizes.InsertSlices(0, row, 1);
    }
    MarkForUpdate(16);
    MarkForUpdate(24);
    MarkForUpdate(gridId);
    MarkForUpdate(ChartViewId());
}

// Deletes the whole range or nothing: a range outside the table, or one with a row the frame uses,
// leaves everything in place. The views are marked for update in either case.
void DefStrand::DeleteRows(int first, int count, int gridId) {
    const bool wire = gridId == kStrandWireGrid;
    const int kind = wire ? 2 : 0;
    const bool inRange = first >= 0 && count > 0 && first + count <= sizes.GetExtent(0);
    if (inRange && !(itemList && defitem::FrameData().IsMaterialRowUsed(*itemList, first, count, kind))) {
        sizes.RemoveSlices(0, first, count);
        if (itemList) {
            // Runs from the last row down so that the indices still to come stay right: for first
            // 2 and count 2 it removes index 3, then 2. Going upwards, removing 2 would move the
            // old 3 into its place.
            for (int i = first + count - 1; i >= first; --i) {
                if (wire) {
                    for (int dependent : {39, 40}) itemList->RemoveItem(dependent, i);
                } else {
                    for (int dependent : {32, 33, 34, 35, 36}) itemList->RemoveItem(dependent, i);
                }
            }
            defitem::FrameData().OnMaterialRowsDeleted(*itemList, kind, first, count);
        }
        // The fitted row was deleted or has moved to another index, so its curve is dropped and
        // fitted again on demand. A fit of a row before the range stays usable.
        if (fittedRow >= first) {
            fittedRow = -1;
            curveN = curveK = 0.0f;
        }
    }
    MarkForUpdate(gridId);
    MarkForUpdate(ChartViewId());
    MarkForUpdate(16);
    MarkForUpdate(24);
}

// Returns true both for a fitted curve and for a row with values still missing; in the second case
// the held curve is left alone, so a caller that needs a curve has to rule out missing values
// itself.
bool DefStrand::FitStressStrainCurve(int row) {
    const StrandSizeRecord s = sizes.Get(row);
    if (s.area == 0.0f || s.elasticModulus == 0.0f || s.onePercentStress == 0.0f || s.breakingLoad == 0.0f ||
        s.breakingStrain == 0.0f)
        return true;  // not all values given yet: nothing to fit
    float N = 0.0f, K = 0.0f;
    // Illogical values and a fit that does not settle alike: no curve.
    if (!FitSteelPowerCurve(s.breakingLoad, s.onePercentStress, s.area, s.breakingStrain, s.elasticModulus,
                            s.plasticModulus, &N, &K)) {
        // Drops the curve of the earlier fit as well, so that no stale N and K are used for this
        // row.
        fittedRow = -1;
        curveN = curveK = 0.0f;
        ShowIllogicalCurve(row);
        return false;
    }
    curveN = N;
    curveK = K;
    fittedRow = static_cast<short>(row);
    return true;
}

// Gives one point of the curve for step thousandths of strain. Past the breaking strain it returns
// false with strain already set but force untouched; a row with missing values sets neither.
bool DefStrand::GetForceAtStrain(int row, int step, float* force, float* strain) {
    const StrandSizeRecord s = sizes.Get(row);
    if (s.area == 0.0f || s.elasticModulus == 0.0f || s.onePercentStress == 0.0f || s.breakingLoad == 0.0f ||
        s.breakingStrain == 0.0f)
        return false;
    // Missing values were ruled out above, so a true result from the fit means that curveN and
    // curveK belong to this row.
    if (!(fittedRow == row && (curveN != 0.0f || curveK != 0.0f)) && !FitStressStrainCurve(row)) return false;
    // Step 10 is a strain of 0.01, handed back as 1 percent. The small tolerance below lets the
    // step that falls on the breaking strain through despite rounding.
    const float e = static_cast<short>(step) * 0.001f;
    if (strain) *strain = e * 100.0f;
    if (e > s.breakingStrain + 0.0001f) return false;
    const float E = s.elasticModulus;
    // A breaking load of 184 and an area of 100 give fpu 1840; with onePercentStress at 85
    // percent, fpy is 1564.
    const float fpu = s.breakingLoad * 1000.0f / s.area;
    const float fpy = s.onePercentStress * fpu / 100.0f;
    const float Q = s.plasticModulus / E;
    // The power formula of prestressing steel: the slope is close to E at small strain and tends
    // to Q times E at large strain. N sets how sharp the bend is, and K scales the stress at which
    // it comes.
    const float power =
        static_cast<float>(std::pow(static_cast<double>(E * e / curveK / fpy), static_cast<double>(curveN)));
    const float root = static_cast<float>(std::pow(static_cast<double>(power + 1.0f), static_cast<double>(1.0f / curveN)));
    // Stress times area, divided by the 1000 that went into fpu, so the force has the unit of
    // breakingLoad.
    if (force) *force = ((1.0f - Q) / root + Q) * e * E * s.area / 1000.0f;
    return true;
}

// Rows are numbered from 1 for the user, so row 0 reads as 1. A row outside the table gives an
// empty label, and the description is added only when there is one.
std::string DefStrand::GetSizeLabel(int gridId, int row) {
    if (row < 0 || row >= sizes.GetExtent(0)) return std::string();
    const StrandSizeRecord& s = sizes.At(row);
    CUnitFormat* format = CUnitFormatProvider::GetFormatInUse();
    const int unit = format ? format->GetColumnUnit(gridId, 1) : 694;
    std::string diameter;
    UnitConverter::FormatValue(s.diameter, unit, diameter, true);
    std::string label = LoadStr(kStrandSizeWord) + LanguageWordSeparator() + FormatC("%d", row + 1) + ": " + diameter;
    if (!s.description.IsEmpty()) label += std::string(" ") + s.description.c_str();
    return label;
}

// Falls back to row 0 when no row is marked, for example after the default row was deleted. The
// result is 0 for an empty table too, so it is not proof that the row exists.
int DefStrand::GetDefaultRow(int) const {
    for (int r = 0; r < sizes.GetExtent(0); ++r)
        if (sizes.Get(r).defaultSize == 'Y') return r;
    return 0;
}

// The held curve is not part of the record, as it can be worked out from the row again.
void DefStrand::Serialize(Archive& ar) {
    spare.Serialize(ar);
    const int version = ar.IsLoading() ? defitem::FileVersionOf(*this) : -1;
    sizes.LoadWith(ar, [version](Archive& a, StrandSizeRecord& r) { r.Read(a, version); });
}

// The held curve is compared along with the rows, so two items with equal sizes differ when they
// last fitted different rows.
bool DefStrand::operator==(const DefStrand& o) const {
    return defitem::SameTable(sizes, o.sizes) && fittedRow == o.fittedRow && curveN == o.curveN &&
           curveK == o.curveK && spare == o.spare;
}
