// The reinforcement arrangement of a design code (data item 20,
// "Reinforcement Arrangement"): for slabs and beams, each non-seismic,
// moderate-risk and high-risk seismic, four factors of where reinforcement
// must reach (continuous support face, continuous span face, span face into
// end supports, span face into internal supports); and the factors of the
// bar cut-offs of top and bottom, main and short bars.
//
// arrangementFactors[case][face]: cases 1 slab non-seismic, 2 slab
// moderate, 3 slab high, 4 beam non-seismic, 5 beam moderate, 6 beam high;
// faces 1 continuous support, 2 span face into end supports, 3 span face
// into internal supports, 4 continuous span face (index 0 not used). Grid
// 20 (8 records with the headings "Slabs" 0 and "Beams" 4) shows the faces
// in the order 1, 4, 2, 3; the file keeps the face indices.
// cutOffFactors[1 top / 2 bottom][1 main / 2 short]; grid 144 (2 x 2).
//
// Record: 8 spare floats, 8 spare int16, arrangementFactors,
// cutOffFactors. No field depends on the file version.
#pragma once

#include "defaults/DefaultItemFrame.h"
#include "document/GridDataItem.h"
#include "foundation/MultiDimArray.h"

class DefReinArrangement : public CGridDataItem {
public:
    explicit DefReinArrangement(CGridDataItemList* owner);
    DefReinArrangement();

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;

    // The case of a record of grid 20 (-1 for the headings and beyond) and
    // the face of a field (-1 beyond the four).
    static int CaseOfRecord(int record);
    static int FaceOfField(int field);

    bool operator==(const DefReinArrangement& other) const;

    MultiDimArray<float> arrangementFactors;  // [7][5]
    MultiDimArray<float> cutOffFactors;       // [3][3]
    defitem::SpareFields<8, 8> spare;
};
