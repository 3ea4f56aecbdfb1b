// The general data of the frame (data item 0, grid 0): the project texts,
// the choice of the design-code and materials files, the reinforcement,
// member, panel and strip types, the concrete grades, covers, unit weight
// and the options that steer loads, analysis and design.
//
// Grid 0 is one vertical grid with one record: the fields are its rows
// (0 to 25 shown, row 26 reachable through the cell interface only), the
// value column is column 0. Every other frame data set reads these members
// directly.
//
// Y/N members are shorts holding 'Y' or 'N'. The derived members follow
// the entered ones: `prestressed` and `bonded` the reinforcement type;
// `stripWidthType`, `numOfStrips` and `columnStripLoadPercent` the strip
// type. `numOfStrips` is 1 (one design strip), 2 (column and middle strips
// of a reinforced frame) or -2 (the same for a prestressed frame); readers
// take its absolute value.
#pragma once

#include <string>
#include <vector>

#include "document/dataset/FrameItemDataSet.h"
#include "input/geometry/GeometryCommon.h"

class FrameDataSets;
struct MaterialUsage;
struct NewFrameSettings;

class InGeneralDataSet : public FrameItemDataSet {
public:
    // A new frame's general data from the New Frame choices (owner may be
    // null: then no defaults item is read).
    InGeneralDataSet(const NewFrameSettings& settings, CGridDataItemList* owner);
    // An empty data set, filled by a copy or a file.
    InGeneralDataSet();
    InGeneralDataSet(const InGeneralDataSet&) = default;
    InGeneralDataSet& operator=(const InGeneralDataSet&) = default;
    // Takes over a copy that a record was read into.
    InGeneralDataSet& operator=(InGeneralDataSet&&) = default;

    // ------------------------------------------------ cell interface
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool IsRecordPerRow(int gridId) override { return false; }
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override { return 1; }
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override;
    std::string GetDisabledReason(int col, int row, int gridId, int sub) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    bool IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) override { return false; }
    // Reloads the concrete choice lists from the concrete table.
    void Update() override;
    // After the frame's materials were made or changed: a grade not chosen
    // yet takes the materials' default grade of its members, and the cached
    // strengths follow. notify 1 highlights the changed rows.
    void OnMaterialsChanged(int notify) override;
    // After the design code was made or changed: the code number, the
    // pattern live load and its factor, the covers and axis depth limits
    // and the unit weight. notify 1 highlights the changed rows.
    void OnGeneralDataChanged(int notify) override;
    // The consequences of an accepted edit of a row of grid 0 in the other
    // data sets; TRUE for the rows 1 to 26.
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;
    // Checks the general data and its concrete grades; TRUE when nothing
    // was posted to the frame's error list.
    bool CheckInput() override;

    // ------------------------------------------------ file record and preview
    void Serialize(Archive& ar) override;
    // The frame file's preview block, in the binary or the XML form; refuses
    // a loading archive.
    void SerializePreview(Archive& ar);
    // Reads a binary preview block into its nine display lines; refuses a
    // storing archive.
    static void ReadPreviewLines(Archive& ar, std::vector<std::string>& lines);

    // ------------------------------------------------ queries and concrete grades
    // Compressive strength of the grades in use (characteristic, or mean),
    // in MPa; converted when the materials' strength basis is not the
    // design code's.
    float GetSpanConcreteStrength(bool mean);
    float GetColumnConcreteStrength(bool mean);
    float GetCompositeConcreteStrength(bool mean);
    // False when the materials and the design code use the same strength
    // basis (the factor is left alone); else true with 1.25 (code on cubes)
    // or 0.8 (code on cylinders).
    bool GetStrengthBasisFactor(float* factor);
    // Takes the materials' strength basis, the set's name and the cached
    // strengths of the three grades.
    void RefreshConcreteProperties();
    // The grade of the set in use whose strength is nearest (the first of
    // equal distances); 0 when the set has none.
    short FindClosestConcreteGrade(float strength);
    // Appends the concrete grades in use.
    void CollectMaterialUsage(std::vector<MaterialUsage>& usage);
    // The materials' concrete type, taken over without further effect.
    void SetConcreteType(short type) { concreteType = type; }

    // Short forms the frame-wide operations use.
    char GetPrestressedIndicator() const { return prestressed == 'Y' ? 'Y' : 'N'; }
    short GetStripCount() const { return numOfStrips; }
    short GetSelfWeightDefinition() const { return selfWeightDefinition; }
    bool IsStripLayoutChanged() const { return stripsChanged != 0; }
    void SetStripLayoutChanged(bool changed) { stripsChanged = changed ? 1 : 0; }

    // The derived members of the reinforcement type and of the strip type.
    void DeriveReinforcementFlags();
    // The flags of the reinforcement type and the sign of numOfStrips
    // (-2 for two strips of a prestressed frame, 2 of a reinforced one).
    void ApplyReinforcementType();
    void DeriveStripSetup();
    // The covers and axis depth limits of the design code for the member
    // type (slab or beam); a changed row is highlighted while changes are
    // shown.
    void ApplyCoverDefaults();
    // The strip set-up of a new strip (or reinforcement) type, with the
    // design widths, the strips of the other data sets and the models
    // following it.
    void ApplyStripType();
    // The unit weight of reinforced concrete of a density: one kN/m3 more,
    // to one decimal.
    static float UnitWeightOfDensity(float density);
    // The unit weight from the spanning members' grade; true when it
    // changed (highlighted with notify 1).
    bool ApplySpanUnitWeight(int notify);

    // ------------------------------------------------ members (grid row)
    CStr designerName;                    // 0
    CStr projectName;                     // 1
    CStr projectNumber;                   // 2
    CStr frameDescription;                // 3
    short designCodeFileIdx = 0;          // 4: value of the design-code file entry (0 "*SAVED*")
    short materialFileIdx = 0;            // 5: value of the materials file entry
    short reinTypeIdx = 0;                // 6: 0 Reinforced, 1 Bonded Prestressed, 2 Unbonded Post-Tensioned
    short memberType = 0;                 // 7: 0 Slab, 1 Beam
    short panelType = 0;                  // 8: 0 Internal, 1 External
    short stripTypeIdx = 0;               // 9: 0 One way - Nominal, 1 One way - Full, 2 Two way, 3 Two way - Average
    float columnStripLoadPercent = 100;   // 10
    short columnStiffness = 0;            // 11
    short concreteType = 0;               // 12: the concrete property set in use
    short spanConcrete = -1;              // 13: grades of the set (-1: none chosen yet)
    short columnConcrete = -1;            // 14
    float topCover = 0;                   // 15, mm
    float bottomCover = 0;                // 16
    float topAxisDepthLimit = 0;          // 17
    float bottomAxisDepthLimit = 20;      // 18
    float concreteUnitWeight = 25;        // 19, kN/m3
    short selfWeightDefinition = 0;       // 20: 0 Program Calculated, 1 User Defined
    short patternLiveLoad = 'N';          // 21, Y/N
    short earthquakeDesign = 0;           // 22: 0 None, 1 Moderate, 2 High Risk
    float momentRedistribution = 0;       // 23, %
    short designSurfaceLevels = 1;        // 24: 0 Reduced Levels, 1 Extreme Surfaces
    short eurocodeCombinationBasis = 0;   // 25: 0 Eqn 6.10, 1 Eqns 6.10a and 6.10b
    short hiddenChoice = 0;               // 26 (not shown)

    short numOfStrips = 1;
    short stripWidthType = 0;
    int designCodeIdx = 0;
    int previousDesignCodeIdx = -1;
    short prestressed = 'N';
    short bonded = 'Y';
    short columnShortening = 0;
    short compositeConcrete = -1;
    int stripsChanged = 0;
    short spareShort1 = 0, spareShort2 = 0, spareShort3 = 0;
    short recordFlag = 'Y';
    CStr recordText = "6.00";
    short codeStrengthBasis = 0;
    short materialStrengthBasis = 0;
    float spanConcreteProperty = 0, columnConcreteProperty = 0, compositeConcreteProperty = 0;
    CStr concreteSetName;
    geomdata::ReservedValues<8, 5> reserved;  // eight ints and five shorts of the record
    int notifyChanges = 1;

    // The drop-down lists of the design-code and materials file cells.
    void SetDefaultsFileLists(const std::string& codeFiles, const std::string& materialsFiles);

private:
    void SetUpGrid();
    void LoadRecord(Archive& ar);
    // Strength of a grade of the set in use; with the basis 1 (cube)
    // multiplied by 0.8; 0 outside the set.
    float GradeStrengthOnBasis(int grade, int basis);
    float GradeStrength(int grade, bool mean);
};
