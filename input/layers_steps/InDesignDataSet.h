// The design parameters of the frame (data item 15): capacity reduction
// and material factors, ductility and critical sections, service stress
// limits, shrinkage, creep and concrete age, deflection options and warning
// limits, the earthquake design parameters and the pattern live load.
//
// Five grids, each one record (the frame) in one column with one row per
// field: 15 the design parameters, 189 service stresses, shrinkage and
// concrete age, 190 deflection, 117 earthquake design, 191 pattern live
// load. Most values are defaults of the frame's design code (refilled when
// the code or the materials change); the engineer may override any of
// them. Y/N values are 'Y'/'N', held as one byte (char) or as a short as
// the members say; a one-byte cell is read and written as one byte.
#pragma once

#include "defaults/items/EarthquakeDesignRecord.h"
#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"

class FrameDataSets;
struct NewFrameSettings;

class InDesignDataSet : public FrameItemDataSet {
public:
    InDesignDataSet(const NewFrameSettings& settings, CGridDataItemList* owner);
    InDesignDataSet();
    InDesignDataSet(const InDesignDataSet&) = default;
    InDesignDataSet& operator=(const InDesignDataSet&) = default;
    // Takes over a copy that a record was read into.
    InDesignDataSet& operator=(InDesignDataSet&&) = default;

    // ------------------------------------------------ cell interface
    // The materials refill: the shrinkage and creep model of the concrete.
    void OnMaterialsChanged(int arg) override;
    // The design-code refill of every code dependent value; arg 1
    // highlights the rows whose value changed.
    void OnGeneralDataChanged(int arg) override;
    bool CheckInput() override;
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool IsRecordPerRow(int gridId) override { return false; }
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override;
    std::string GetDisabledReason(int col, int row, int gridId, int sub) override;
    int GetTitleStringId(int gridId, int index) const override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    bool OnCellValueChanged(int col, int row, int noApply, int gridId, int sub, DocView* view) override;
    bool IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) override;
    void Serialize(Archive& ar) override;

    // ------------------------------------------------ refills and rules
    void UpdateEarthquakeDesign(int arg);
    // The field of a row of the earthquake grid; false for another row.
    static bool EarthquakeField(EarthquakeDesignRecord& record, int row, CellValueRef& value);
    // s / (s + 1) of s = sqrt(loadingAge), to 2 decimals.
    float CalcAgeAdjustmentFactor() const;
    // The concrete strength of the spanning members at loadingAge.
    void RecalculateStrengthAtLoading();
    // aggregateSize taken from the spanning members' concrete (its grade's
    // "Maximum Aggregate Size"), as the input check takes it; unchanged
    // without a concrete to read. False when there is none.
    bool TakeAggregateSize();
    // Keeps the pattern values consistent with the general data's pattern
    // live load and the number of members; arg 1 highlights changes.
    void ApplyPatternLiveLoad(int arg);
    // Enables or disables the pattern-loading nodes of the output tree.
    void UpdatePatternLoadingNodes();

    short GetLossCalculationBasis() const { return lossesMethod; }

    // ------------------------------------------------ grid 15
    float phiFlexure = 0;                       // 0
    float phiShear = 0;                         // 1
    float phiShearTransverse = 0;               // 2
    float materialFactorConcreteFlexure = 0;    // 3
    float materialFactorConcreteShear = 0;      // 4
    float materialFactorReinforcement = 0;      // 5
    float maxNeutralAxisRatio = 0;              // 6
    float ductilityStrainLimit = -1.0f;         // 7
    MultiDimArray<char> endColumnDuctilityCheck;  // 8 [1], 9 [2]
    float minReinfStrengthFactor = 0;           // 10
    char criticalSectionAtTransBeams = 'N';     // 11
    float criticalSectionDistanceFactor = 0;    // 12
    MultiDimArray<float> beamSideCover;         // 13 [1], 14 [2]
    short prestressMinReinfBasis = 0;           // 15
    char shearEnhancement = 'N';                // 16
    short shearAstBasis = 0;                    // 17
    float maxShearStressBS8110 = 0;             // 18
    short limitReinforcementStrain = 'Y';       // 19
    short strainHardening = 'N';                // 20
    short beamShearCriticalSection = 0;         // 21
    // The basis of the moment shift: 1 by the design code, 2 the overall
    // depth, 3 0.45 x the effective depth, 4 the effective depth, any other
    // value (0 "None" in a new frame) no shift.
    short momentShiftBasis = 0;                 // 22
    // CSA A23.3 beam shear: 0 the simplified method (cl. 11.3.6.3) where it
    // applies and the general method elsewhere, 1 the general method
    // (cl. 11.3.6.4) everywhere. Stored in the file's fourth reserved short.
    short csaShearMethod = 0;                   // 23
    float flexureShearTensileFactor = 0;        // 24 (not shown)
    // ------------------------------------------------ grid 189
    float maxStressChangePrestressed = 0;       // 0
    float maxStressChangeReinforced = 0;        // 1
    float relativeHumidity = 0;                 // 2
    float averageTemperature = 0;               // 3
    short lossesMethod = 0;                     // 4
    short crackWidthOption = 0;                 // 5
    short shrinkageTempReinfCheck = 2;          // 6
    MultiDimArray<float> restraintDegree;       // 7 [0], 8 [1]
    short strengthGainRate = 1;                 // 9
    float strengthGainA = 4.0f;                 // 10
    float strengthGainB = 0.85f;                // 11
    // ------------------------------------------------ grid 190
    float deflectionTensileFactor = -1.0f;      // 0
    float maxIeffRatio = 0;                     // 1
    MultiDimArray<float> totalDeflectionLimit;  // 2 [1], 3 [2]
    MultiDimArray<float> incrementalDeflectionLimit;  // 4 [1], 5 [2]
    short initialShrinkageTime = 0;             // 6
    float loadingAge = 0;                       // 7, days
    float ageAdjustmentFactor = 0.76f;          // 8
    float strengthAtLoading = 0;                // 9, MPa
    float loadedPeriod = 0;                     // 10, years
    short tensionStiffening = 0;                // 11
    float topShrinkageFactor = 1.0f;            // 12
    float bottomShrinkageFactor = 1.0f;         // 13
    float topShrinkageFactorDecking = 1.2f;     // 14
    float bottomShrinkageFactorDecking = 0.2f;  // 15
    // ------------------------------------------------ grid 117
    EarthquakeDesignRecord earthquakeParams;
    // ------------------------------------------------ grid 191
    float patternFactor = 0;                    // 0
    char patternForUltimate = 'N';              // 1
    char patternForCrackControl = 'N';          // 2
    char patternForDeflection = 'N';            // 3
    char patternForPermanentDeflection = 'N';   // 4
    // ------------------------------------------------ without a grid row
    float phiFlexureCompression = 0;
    // The spanning members' concrete's: taken again by every input check,
    // after a file is read and when the concrete it comes from changes.
    float aggregateSize = 20.0f;
    short deflectionLoadingType = 1;            // row of the code's deflection limits
    char adjacentSpanPatterns = 'Y';
    short sectionDesignFlag = 1;
    int reservedInt1 = 0, reservedInt2 = 0, reservedInt3 = 0;
    // The third reserved short of the file holds momentShiftBasis, the
    // fourth csaShearMethod.
    short reservedShort1 = 0, reservedShort2 = 0;

private:
    void SetUpGrids();
    void SerializeRecord(Archive& ar);
    // Stores a new value and highlights the row when it differs (arg 1).
    template <class T>
    void Refill(T& member, T value, int gridId, int row, int arg);
    void HighlightRow(int gridId, int row);
};
