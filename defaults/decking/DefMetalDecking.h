// The metal decking catalogue of a materials file (data item 30): profiled
// steel decking sheets grouped by supplier. Six grids: the suppliers (625),
// the sheets of the current supplier (30), and for the current sheet its
// properties rows (607), flanges (608), webs (609) and voids (610); id 129
// stands for the four sheet-part grids together.
//
// Exactly one supplier is meant to be the selected one: the frame's
// metal-deck layers refer to its sheets and properties rows by position,
// and the rest of the program offers its sheets. A new item holds one
// unnamed, selected supplier without sheets; catalogues come from files.
//
// Cell address: (field, record, grid, sub, view). Grid 30's sub is the
// supplier; grids 607-610's sub is the sheet and the view's second linked
// index (0 without a view) the supplier. An index outside a table reaches
// that table's fill row (a fresh copy when written), never an error.
//
// Record: 8 reserved floats, 8 reserved int16, then by file version: the
// supplier table (above 6.5.16); one supplier's sheet and profile tables
// (6215 to 6.5.16); legacy tables read and dropped (6214 and older).
#pragma once

#include <string>
#include <vector>

#include "defaults/DefaultItemFrame.h"
#include "defaults/decking/DeckRecords.h"
#include "document/GridDataItem.h"
#include "foundation/MultiDimArray.h"

class DefMetalDecking : public CGridDataItem {
public:
    explicit DefMetalDecking(CGridDataItemList* owner);
    DefMetalDecking();
    // The base part without owner and the other's suppliers; the reserved
    // values start at zero.
    DefMetalDecking(const DefMetalDecking& other);
    // The base part and the suppliers; the reserved values stay.
    DefMetalDecking& operator=(const DefMetalDecking& other);

    int GetOwnerGridId(int gridId) override;
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    void MarkForUpdate(int id) override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;

    // ---- the cell interface with the supplier given
    bool CellOf(CellValueRef& value, int field, int record, int gridId, int sub, int supplier);
    int RecordCountOf(int gridId, int sub, int supplier);
    bool IsValueValid(int field, int record, int gridId, int sub, int supplier);

    // ---- the selected supplier
    // The first supplier flagged 'Y'; -1 when none is.
    int GetActiveSupplierIndex() const;
    std::string GetSupplierName(int index) const;
    void GetSupplierNames(std::vector<std::string>& names) const;
    // Selects the first supplier of the name (case-sensitive); false when
    // none has it or it is the selected one already.
    bool SelectSupplierByName(const std::string& name);
    // Makes the supplier the selected one; with confirm, inside a frame,
    // asks first (message 22032), and a yes removes the frame's metal-deck
    // layers. The flag of the selected supplier cannot be cleared.
    void SetActiveSupplier(int index, bool confirm);

    // ---- choice lists
    // " \tSheet Designation\tYield Stress\tDescription" and one line per
    // sheet of the supplier, led by its row.
    std::string GetDeckingChoiceList(int supplier);
    // The properties rows of a sheet: row, nominal size, thickness, width,
    // sheet height, area.
    std::string GetSheetPropertiesChoiceList(short sheet, int supplier);
    // The short list: row, nominal size, thickness and width with the length
    // unit's label; with withNone a leading line of value -1.
    std::string GetNominalSizeChoiceList(short sheet, int supplier, bool withNone);

    // ---- rows (the Add and Delete commands of the decking views). A
    // negative position appends. The frame's metal-deck layers follow the
    // sheets and properties rows of the selected supplier only, since they
    // refer to that supplier's rows.
    void AddSupplier(int position);
    void AddSheet(int position, int gridId, int supplier);
    void AddProfileRow(int position, int gridId, int supplier, int sheet);
    void DeleteSuppliers(int first, int count);
    void DeleteSheets(int first, int count, int gridId, int supplier);
    void DeleteProfileRows(int first, int count, int gridId, int supplier, int sheet);

    // 1 when the properties row's area and centroid agree with the sheet's
    // flanges and webs (area within 0.1 %, centroid within 5 %; a zero area
    // or centroid is not compared), else 0.
    int IsSheetProfileConsistent(int supplier, int sheet, int propertiesRow);

    bool operator==(const DefMetalDecking& o) const;

    MultiDimArray<DeckSupplier> suppliers;
    float reservedFloats[8] = {};
    int16_t reservedShorts[8] = {};

private:
    DeckSupplier& Supplier(int index) { return suppliers.At(index); }
    bool IsActive(int supplier) const { return supplier == GetActiveSupplierIndex(); }
    int ColumnUnit(int gridId, int column) const;
    int DocKind() const;
};
