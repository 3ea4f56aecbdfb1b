// The design parameters of a design code (data item 21, "Design"): limits
// of effective stiffness, bar cut-off and ductility, the switches for
// earthquake design, crack widths, shear enhancement and transverse beams,
// the maximum service stress change, the flexural critical sections, the
// capacity reduction and material factors, the beam side-face covers; and
// four records of earthquake design parameters (moderate-risk slabs,
// high-risk slabs, moderate-risk beams, high-risk beams).
//
// Grid 21 is transposed (24 field rows, headings 6, 9, 12, 17 and 21 without
// a value); grid 147 has one earthquake record per row (11 fields).
//
// Record: maxIeffRatio, minimumRebarCutOff (float), earthquakeDesign
// (int16), maxNeutralAxisDepth (float), crackWidthCalculations,
// shearEnhancement (int16), maxStressChangePrestressed,
// maxStressChangeReinforced (float), considerTransverseBeams (int16),
// criticalSectionDistance, phiFlexureTension, phiShear,
// materialFactorConcreteFlexure, materialFactorConcreteShear,
// materialFactorReinforcement, phiFlexureCompression, phiShearTransverse
// (float), 6 spare floats, 8 spare int16, the earthquake records, the
// side-face covers. Reading repairs a negative phiFlexureCompression (0);
// a negative phiShearTransverse, or any in a file of version 6.5.18 or
// older, is set by the code; a file of version 6.6.4 or older holds nine
// fields per earthquake record and its records are reset to the code's
// earthquake defaults.
#pragma once

#include "defaults/DefaultItemFrame.h"
#include "defaults/items/EarthquakeDesignRecord.h"
#include "document/GridDataItem.h"
#include "foundation/MultiDimArray.h"

class DefDesign : public CGridDataItem {
public:
    explicit DefDesign(CGridDataItemList* owner);
    DefDesign();

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool IsRecordPerRow(int gridId) override { return gridId != 21; }
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;

    // Fills the record with the earthquake design defaults of a design code
    // for a risk (1 moderate, 2 high) and a member (0 slab, 1 beam). Any
    // other risk or member, code 12 or a code outside 0 to 14 leaves the
    // record as it is. The "x / phi" values use phiFlexureTension and are
    // left as they are while it is not above 0.
    void SetEarthquakeDefaults(int risk, int member, int code, EarthquakeDesignRecord& record) const;

    bool operator==(const DefDesign& other) const;

    float maxIeffRatio = 0.0f;
    float minimumRebarCutOff = 0.0f;
    short earthquakeDesign = 0;          // 0 none, 1 moderate risk, 2 high risk
    float maxNeutralAxisDepth = 0.0f;
    short crackWidthCalculations = 0;    // 'Y'/'N'
    short shearEnhancement = 0;          // 'Y'/'N'
    float maxStressChangePrestressed = 0.0f;  // MPa
    float maxStressChangeReinforced = 0.0f;   // MPa
    short considerTransverseBeams = 0;   // 'Y'/'N'
    float criticalSectionDistance = 0.0f;     // -1: not given
    float phiFlexureTension = 0.0f;
    float phiFlexureCompression = 0.0f;
    float phiShear = 0.0f;
    float phiShearTransverse = 0.0f;
    float materialFactorConcreteFlexure = 0.0f;
    float materialFactorConcreteShear = 0.0f;
    float materialFactorReinforcement = 0.0f;
    MultiDimArray<float> sideFaceCover;                      // [3]: [1] internal, [2] external, mm
    MultiDimArray<EarthquakeDesignRecord> earthquakeRecords;  // [4]
    defitem::SpareFields<6, 8> spare;

private:
    // The code of the list's general design-code item; -1 without one.
    int ListDesignCode() const;
};
