// The deflection parameters of a design code (data item 22,
// "Deflections"): the age of loading, the concrete strength at loading, the
// age adjustment factor, the tension-stiffening approach, and the
// deflection limits (maximum span/deflection ratio and maximum deflection)
// of six cases: 1 non-brittle attachment, 2 masonry partitions, 3 brittle
// finishes, 4 vehicular/pedestrian, 5 transfer, 6 total.
//
// Grid 22 is transposed (4 fields); grid 192 has one case per row:
// deflectionLimits[case][1 ratio / 2 deflection].
//
// Record: loadingAge, loadingConcreteStrength, ageAdjustmentFactor (float),
// tensionStiffening (int16), 8 spare floats, 8 spare int16,
// deflectionLimits. A file of version 6014 or older holds only the total
// limits as a table of 3 floats; the other five cases then take the code's
// limits.
#pragma once

#include "defaults/DefaultItemFrame.h"
#include "document/GridDataItem.h"
#include "foundation/MultiDimArray.h"

class DefDeflection : public CGridDataItem {
public:
    explicit DefDeflection(CGridDataItemList* owner);
    DefDeflection();

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool IsRecordPerRow(int gridId) override { return gridId == 192; }
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override { return gridId == 192 ? 6 : 1; }
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;

    bool operator==(const DefDeflection& other) const;

    float loadingAge = 0.0f;               // days
    float loadingConcreteStrength = 0.0f;  // MPa
    float ageAdjustmentFactor = 0.0f;
    short tensionStiffening = 0;           // choice 21355
    MultiDimArray<float> deflectionLimits;  // [7][3]
    defitem::SpareFields<8, 8> spare;
};
