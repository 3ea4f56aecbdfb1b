// The load-combination factors of a design code (data item 23, "Load
// Combinations"): the ultimate load factors of prestress, dead, live, wind
// and earthquake load acting adversely, and of prestress and dead load
// acting beneficially (grid 23, 5 x 2; the beneficial cells of live, wind
// and earthquake load hold no value); and four rows of partial load factors
// "Tc", "Tm", "Ts", "Tl" for ten occupancy and load kinds (grid 130, 4 x
// 10): 0 domestic, 1 parking, 2 office, 3 retail, 4 storage, 5 roof,
// 6 assembly, 7 heavy traffic, 8 wind load, 9 snow load.
//
// Record: adverseFactors (5 floats), beneficialFactors (2 floats), 8 spare
// floats, 8 spare int16, then the tables Tc, Tm, Ts, Tl. Files older than
// 6129 hold 7 kinds per row (0 to 5 and the wind load); the new kinds take
// the code's factors.
#pragma once

#include <string>

#include "defaults/DefaultItemFrame.h"
#include "document/GridDataItem.h"
#include "foundation/MultiDimArray.h"

class DefLoadCombo : public CGridDataItem {
public:
    explicit DefLoadCombo(CGridDataItemList* owner);
    DefLoadCombo();

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override;
    // A load without a beneficial factor says so.
    std::string GetDisabledReason(int col, int row, int gridId, int sub) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    // A prestress that never acts adversely (factor 0) cannot act
    // beneficially either: its beneficial factor is cleared and the cell
    // highlighted.
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;

    // The table of partial factors of a row of grid 130 (0 Tc to 3 Tl).
    MultiDimArray<float>* PartialFactors(int row);

    bool operator==(const DefLoadCombo& other) const;

    float adverseFactors[5] = {};     // prestress, dead, live, wind, earthquake
    float beneficialFactors[2] = {};  // prestress, dead
    MultiDimArray<float> partialFactorsTc;  // [10]
    MultiDimArray<float> partialFactorsTm;
    MultiDimArray<float> partialFactorsTs;
    MultiDimArray<float> partialFactorsTl;
    defitem::SpareFields<8, 8> spare;
};
