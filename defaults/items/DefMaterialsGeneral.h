// The general record of a materials file (data item 24, "Material
// General"): the country and description of the material set, the
// convention in which every tendon table of the file stores its wobble
// values, the default concrete type and grades, and the concrete strength
// basis (cylinder or cube).
//
// Grid 24 is transposed: 9 rows (row 4 "Concrete Strength" is a heading).
// Changing the wobble factor type converts every stored wobble value of the
// materials (bonded and unbonded strand and wire items, the prestressing
// bar item) to the new convention with the duct friction of its row.
//
// Record: country, description, spanningMembers, compositeElements,
// columns, wobbleFactorType (int16), 8 spare floats, concreteStrengthBasis,
// defaultConcreteType (int16), 6 spare int16. Reading repairs a strength
// basis outside 0 and 1 (0); files of version 6.5.4 (60504000) or older
// give the default concrete type 0.
#pragma once

#include <string>

#include "defaults/DefaultItemFrame.h"
#include "document/GridDataItem.h"

class DefMaterialsGeneral : public CGridDataItem {
public:
    explicit DefMaterialsGeneral(CGridDataItemList* owner);
    DefMaterialsGeneral();

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool IsRecordPerRow(int gridId) override { return false; }
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override { return 1; }
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override { return field != -1; }
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override { return 0; }
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;
    // The concrete choices follow the concrete table of the same list.
    void Update() override;

    std::string GetCountry() const { return country.c_str(); }
    std::string GetDescription() const { return description.c_str(); }
    short GetWobbleFactorType() const { return wobbleFactorType; }
    short GetDefaultConcreteType() const { return defaultConcreteType; }
    // True when the country equals the string-table text of the id exactly.
    bool IsCountry(int stringId) const;
    // Converts every stored wobble value of the list's tendon items to the
    // convention of the type (0 K, 1 B).
    void ConvertAllWobbles(int wobbleType);

    bool operator==(const DefMaterialsGeneral& other) const;

    CStr country;
    CStr description;
    short wobbleFactorType = 0;     // 0 unintentional friction (K), 1 unintentional angle change (B)
    short defaultConcreteType = 0;  // row of the concrete table's types (grid 216)
    short spanningMembers = 0;      // grade rows of the concrete table
    short columns = 0;
    short compositeElements = 0;
    short concreteStrengthBasis = 0;  // 0 cylinder, 1 cube
    defitem::SpareFields<8, 6> spare;
};
