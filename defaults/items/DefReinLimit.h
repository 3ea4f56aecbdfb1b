// The reinforcement limits of a design code (data item 19, "Reinforcement
// Limit"): for the support and span reinforcement of slabs and beams the
// cover, the axis depth, the maximum and minimum bar spacing and whether
// infill bars and staggered bars are used; and the code's overall and
// proportional limits of the spacing between bars.
//
// Positions (index of the five-element tables; 0 is not used): 1 slab
// support, 2 slab span, 3 beam support, 4 beam span. Grid 19 (6 records,
// 6 fields) interleaves the headings "Slabs" (record 0) and "Beams"
// (record 3), which hold no values. Grid 143 (2 x 2) is codeSpacingLimits.
//
// Record: 8 spare floats, 8 spare int16, then the tables cover, spacing,
// codeSpacingLimits, infillBars and staggerBars (files of version 6005 on;
// older files give 'N'), axisDepth (6300 on; older files give 20 mm for the
// slab and 30 mm for the beam positions).
#pragma once

#include "defaults/DefaultItemFrame.h"
#include "document/GridDataItem.h"
#include "foundation/MultiDimArray.h"

class DefReinLimit : public CGridDataItem {
public:
    explicit DefReinLimit(CGridDataItemList* owner);
    DefReinLimit();

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;

    // The position of a record of grid 19; -1 for the headings and any
    // other record.
    static int PositionOfRecord(int record);

    bool operator==(const DefReinLimit& other) const;

    MultiDimArray<float> cover;              // [5], mm
    MultiDimArray<float> axisDepth;          // [5], mm
    MultiDimArray<float> spacing;            // [5][3]: [p][1] maximum, [p][2] minimum, mm
    MultiDimArray<short> infillBars;         // [5], 'Y'/'N'
    MultiDimArray<short> staggerBars;        // [5], 'Y'/'N'
    MultiDimArray<float> codeSpacingLimits;  // [2][2]: row 0 maximum between centrelines, row 1 minimum clear;
                                             // column 0 overall (mm), column 1 proportional
    defitem::SpareFields<8, 8> spare;
};
