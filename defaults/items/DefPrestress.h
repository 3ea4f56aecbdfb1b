// The prestress design-code parameters (data item 18, "Prestress"): the
// basis of prestress losses, the default tendon type, the basis of the
// minimum reinforcement, the tendon profile spacing, the maximum jacking
// stresses, where tendons are draped to, and the duct covers and reverse
// curve radii of slabs (element 0 of each table) and beams (element 1).
//
// Grid 18 is transposed: 20 field rows, three of them headings ("Drape
// Tendons to", "SLABS", "BEAMS") without a value. The three maximum-jacking
// rows are hidden once the design-code file's general item has loaded a
// record that names a code.
//
// Record: lossBasis, tendonType, minimumRebarBasis (int16),
// bondedMaxJacking, unbondedMaxJacking, pretensionedMaxJacking,
// profileSpacing (float; note the order), 8 spare floats, 8 spare int16,
// then the tables drapeToFaces (int16), topCoverToDuct,
// bottomCoverEndSpans, bottomCoverInternalSpans, reverseCurveRadius
// (floats). No field depends on the file version.
#pragma once

#include "defaults/DefaultItemFrame.h"
#include "document/GridDataItem.h"
#include "foundation/MultiDimArray.h"

class DefPrestress : public CGridDataItem {
public:
    explicit DefPrestress(CGridDataItemList* owner);
    DefPrestress();

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool IsRecordPerRow(int gridId) override { return false; }
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override { return 1; }
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;

    bool operator==(const DefPrestress& other) const;

    short lossBasis = 0;
    short tendonType = 0;
    short minimumRebarBasis = 0;
    float profileSpacing = 1000.0f;        // mm
    float bondedMaxJacking = 0.0f;         // %
    float unbondedMaxJacking = 0.0f;       // %
    float pretensionedMaxJacking = 0.0f;   // %
    MultiDimArray<short> drapeToFaces;     // [0] to column faces, [1] to transverse beam faces ('Y'/'N')
    MultiDimArray<float> topCoverToDuct;   // [0] slabs, [1] beams, mm
    MultiDimArray<float> bottomCoverEndSpans;
    MultiDimArray<float> bottomCoverInternalSpans;
    MultiDimArray<float> reverseCurveRadius;
    defitem::SpareFields<8, 8> spare;
};
