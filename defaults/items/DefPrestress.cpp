/*
 * Presents one record of prestress parameters as a transposed grid in which the row selects the
 * field. Scalars and two-element tables are addressed through the same field numbers, which the
 * cell lookup and the range checks must share. Slab values sit in element 0 of a table and beam
 * values in element 1. The maximum jacking rows also depend on item 17 of the same list. Reading
 * and writing follow a fixed sequence that differs from the sequence of the rows.
 */
#include "defaults/items/DefPrestress.h"

#include "defaults/items/DefGeneral.h"
#include "defaults/items/TableList.h"
#include "document/GridDataItemList.h"
#include "platform/Archive.h"

namespace {

constexpr int kPrestressGrid = 18;

}  // namespace

// The tables are built with two elements from the start because the cell lookup addresses elements
// 0 and 1 without testing the extent.
DefPrestress::DefPrestress(CGridDataItemList* owner)
    : CGridDataItem(owner),
      drapeToFaces(0, 2),
      topCoverToDuct(0.0f, 2),
      bottomCoverEndSpans(0.0f, 2),
      bottomCoverInternalSpans(0.0f, 2),
      reverseCurveRadius(0.0f, 2) {
    id = 18;
    // Every item of the kind heads its grids alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        defitem::SetTransposedGrid(*this, kPrestressGrid);
        SetRowTitles(kPrestressGrid, 0, 21551, 1);
        SetChoiceListById(kPrestressGrid, 1, 2, 21572, false);
        SetChoiceListById(kPrestressGrid, 2, 2, 21363, false);
        SetChoiceListById(kPrestressGrid, 3, 2, 21573, false);
    });
}

DefPrestress::DefPrestress() : DefPrestress(nullptr) {}

CGridDataItem* DefPrestress::Clone(CGridDataItemList* owner) const { return defitem::CloneItem(*this, owner); }

bool DefPrestress::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int, DocView*) {
    int field = 0, record = 0;
    // The grid holds a single record, so a cell that resolves to another record is refused instead
    // of showing the same values again.
    if (gridId != kPrestressGrid || !defitem::ResolveCell(false, col, row, field, record) || record != 0) return false;
    switch (field) {
    case 0: value = CellValueRef(&lossBasis); return true;
    case 1: value = CellValueRef(&tendonType); return true;
    case 2: value = CellValueRef(&minimumRebarBasis); return true;
    case 3: value = CellValueRef(&profileSpacing); return true;
    case 4: value = CellValueRef(&bondedMaxJacking); return true;
    case 5: value = CellValueRef(&unbondedMaxJacking); return true;
    case 6: value = CellValueRef(&pretensionedMaxJacking); return true;
    case 8: value = CellValueRef(&drapeToFaces.At(0)); return true;
    case 9: value = CellValueRef(&drapeToFaces.At(1)); return true;
    // The beam row of a cover or radius lies five below its slab row: field 12 is element 0 of
    // bottomCoverEndSpans and field 17 is element 1. A new row in either block shifts this pairing
    // and must be matched in IsCellValueValid.
    case 11: value = CellValueRef(&topCoverToDuct.At(0)); return true;
    case 12: value = CellValueRef(&bottomCoverEndSpans.At(0)); return true;
    case 13: value = CellValueRef(&bottomCoverInternalSpans.At(0)); return true;
    case 14: value = CellValueRef(&reverseCurveRadius.At(0)); return true;
    case 16: value = CellValueRef(&topCoverToDuct.At(1)); return true;
    case 17: value = CellValueRef(&bottomCoverEndSpans.At(1)); return true;
    case 18: value = CellValueRef(&bottomCoverInternalSpans.At(1)); return true;
    case 19: value = CellValueRef(&reverseCurveRadius.At(1)); return true;
    default: return false;  // the headings 7, 10 and 15, and no such field
    }
}

bool DefPrestress::IsFieldEnabled(int field, int, int, DocView*) {
    // Fields outside 4 to 6 are enabled regardless of the code. Without a list there is no general
    // item to ask, so the jacking rows stay enabled too.
    if (field < 4 || field > 6 || !itemList) return true;
    // The maximum jacking rows belong to the code a loaded file names.
    auto* general = dynamic_cast<DefGeneral*>(itemList->GetItem(17, 0));
    // A missing item 17, or one of another class, gives null from the cast and leaves the rows
    // enabled.
    return !(general && general->IsCodeFixed());
}

bool DefPrestress::IsCellValueValid(int col, int row, int, int, DocView*) {
    int field = 0, record = 0;
    if (!defitem::ResolveCell(false, col, row, field, record)) return false;
    // The two lambdas keep the slab and beam limits identical: covers 20 to 99.9, radii 500 to
    // 90000.
    const auto cover = [](float v) { return defitem::InRange(v, 20.0f, 99.9f); };
    const auto radius = [](float v) { return defitem::InRange(v, 500.0f, 90000.0f); };
    switch (field) {
    // Both ends are excluded here: 500 and 5000 are refused, and the default of 1000 passes.
    case 3: return profileSpacing > 500.0f && profileSpacing < 5000.0f;
    case 11: return cover(topCoverToDuct.Get(0));
    case 12: return cover(bottomCoverEndSpans.Get(0));
    case 13: return cover(bottomCoverInternalSpans.Get(0));
    case 14: return radius(reverseCurveRadius.Get(0));
    case 16: return cover(topCoverToDuct.Get(1));
    case 17: return cover(bottomCoverEndSpans.Get(1));
    case 18: return cover(bottomCoverInternalSpans.Get(1));
    case 19: return radius(reverseCurveRadius.Get(1));
    // Fields without a case accept what is stored, among them the three jacking limits and the
    // choice fields 0 to 2.
    default: return true;
    }
}

void DefPrestress::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        // The stream is positional, so both branches must name the seven values in the same
        // sequence. profileSpacing comes last here although its row precedes the jacking rows;
        // sorting the list by row would misread existing files.
        ar << lossBasis << tendonType << minimumRebarBasis << bondedMaxJacking << unbondedMaxJacking
           << pretensionedMaxJacking << profileSpacing;
    } else {
        ar >> lossBasis >> tendonType >> minimumRebarBasis >> bondedMaxJacking >> unbondedMaxJacking >>
            pretensionedMaxJacking >> profileSpacing;
    }
    // From here on the same calls serve storing and loading, so the spare block and the five
    // tables have one sequence to maintain.
    spare.Serialize(ar);
    drapeToFaces.Load(ar);
    topCoverToDuct.Load(ar);
    bottomCoverEndSpans.Load(ar);
    bottomCoverInternalSpans.Load(ar);
    reverseCurveRadius.Load(ar);
}

bool DefPrestress::operator==(const DefPrestress& o) const {
    using defitem::SameTable;
    // The spare fields take part, so two items that agree in all visible rows still differ if
    // their spare values do. Scalar floats are compared exactly, without a tolerance.
    return lossBasis == o.lossBasis && tendonType == o.tendonType && minimumRebarBasis == o.minimumRebarBasis &&
           profileSpacing == o.profileSpacing && bondedMaxJacking == o.bondedMaxJacking &&
           unbondedMaxJacking == o.unbondedMaxJacking && pretensionedMaxJacking == o.pretensionedMaxJacking &&
           SameTable(drapeToFaces, o.drapeToFaces) && SameTable(topCoverToDuct, o.topCoverToDuct) &&
           SameTable(bottomCoverEndSpans, o.bottomCoverEndSpans) &&
           SameTable(bottomCoverInternalSpans, o.bottomCoverInternalSpans) &&
           SameTable(reverseCurveRadius, o.reverseCurveRadius) && spare == o.spare;
}
