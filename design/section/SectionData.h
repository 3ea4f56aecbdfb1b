// SectionData: the design section, the record through which every design
// item of a frame, cross-section or column document describes the concrete
// cross-section it works on: the concrete as calculation elements and as
// shapes, the reinforcement and tendon layers, the gross properties, the
// concrete properties of the current design case, the design code and
// design parameters, and the scratch values the design routines leave for
// each other. Every design item derives from it and is itself one design
// section, rebuilt for every calculation location in turn.
//
// Arrays are indexed from 1 (record 0 is allocated and never used); an
// index outside an array reaches its default element. Units: mm, mm2, mm4,
// MPa, N or kN as stated. Depths grow downward from `referenceLevel`.
//
// The per-code values of the concrete (SectionConcreteValues.cpp) and of
// the reinforcement (SectionReinforcementValues.cpp) are operations of the
// record; they switch on the design code by name (defitem::DesignCode).
// Canonical names and the other names they go by: design/DesignGlossary.h.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "defaults/items/DesignCodes.h"
#include "design/section/KeptCast.h"
#include "design/section/SectionRecords.h"
#include "foundation/MultiDimArray.h"
#include "output/OutputDataItem.h"

class CShapeList;
class CellValueRef;
class InConcreteDataSet;
class InGeneralDataSet;
class InPrestressDataSet;
class InReinfDataSet;
class InSpansDataSet;
class OutXLocation;
struct BarRow;
struct ConcretePropertySet;

// The strain at which the concrete's parabola meets its rectangle at
// ultimate (ec2): EN 1992-1-1:2004 Table 3.1, 2.0 per mille to fck 50 MPa
// and 2.0 + 0.085 (fck - 50)^0.53 per mille above; BS 8110-1:1997 Figure
// 2.1 (CP 65-1 and SABS 0100-1 alike), e0 = 2.4e-4 sqrt(fcu / gamma-m);
// the Hong Kong Code of Practice 2013 Figure 6.1, e0 = 1.34 (fcu /
// gamma-m) / Ed with Ed = 3.46 sqrt(fcu / gamma-m) + 3.21 GPa; IS 456:2000
// cl. 38.1 (b), and every other code, 0.002. gammaM, the concrete's
// material factor in flexure, matters to the British codes only.
double ParabolaPeakStrain(defitem::DesignCode code, double fck, double gammaM = 1.5);
// Whether a design code's concrete at ultimate is its parabola-rectangle
// (the British family's Figure 2.1 and its peers, IS 456 Figure 21) where
// the section takes the stress-strain curve.
bool UltimateCurveIsParabola(defitem::DesignCode code);
// The exponent n of the parabola (eq. 3.17): EN 1992-1-1:2004 Table 3.1,
// 2.0 to fck 50 MPa, 1.4 + 23.4 [(90 - fck) / 100]^4 above; 2 under the
// other codes.
double ParabolaExponent(defitem::DesignCode code, double fck);

class SectionData : public OutputDataItem {
public:
    // The record empty: 10 zero elements and 10 default layers in each
    // array, a 2 x 4 strain profile, an empty shape list; `documentKind` is
    // the owner document's own kind (-1 without a document).
    explicit SectionData(CDruxDoc* document);
    ~SectionData() override;

    defitem::DesignCode Code() const { return defitem::ToDesignCode(designCode); }

    // ------------------------------------------------------------ concrete values per design code
    // The lower, upper and mean characteristic tensile strengths of the
    // section's grade (the concrete table's row `concreteRow`) scaled to
    // `concreteStrength` by (concreteStrength / characteristicStrength)^n,
    // n = 2/3 for Eurocode 2 and 1/2 otherwise; 0 when the table cannot be
    // read. A characteristic strength of 0 or below takes the ratio 1.
    float GetLowerTensileStrength();
    float GetUpperTensileStrength();
    float GetMeanTensileStrength();
    // strengthRatio^0.3 under Eurocode 2, ^0.5 otherwise.
    float GetModulusStrengthFactor(float strengthRatio) const;
    // The grade's modulus at a strength below its own (at transfer, or a
    // reinforced frame's strength at loading) over its modulus, by the
    // design code's clause; 1 at the grade's own strength.
    float GetTransferModulusFactor(float strength) const;
    float GetCharacteristicStrength() const { return characteristicStrength; }
    // `ultimateStrain` from the grade's strain limit, or the code's value
    // when that lies outside 0.0001 to 0.09.
    void SetUltimateStrain();
    // The signed width of the concrete at the depth (voids subtract).
    float GetConcreteWidthAtDepth(float depth) const;

    // ------------------------------------------------------------ reinforcement values per design code
    // The size and material values of bar size barSizeRow of the bar type
    // `barMaterialRow` (item 27); area and diameter 0 beyond the last size.
    void GetBarData(short barSizeRow, float* barArea, float* barDiameter, float* yieldStress, float* flexureFactor,
                    float* shearFactor);
    // `deepestLayerValue`: the area of one bar of the deepest working layer.
    void SetDeepestLayerBarArea();
    // The shear bond (kPa) of a metal-deck layer's sheet: the sheet's
    // mechanical resistance, a -1 or -2 replaced by its formula value.
    float GetDeckShearBond(short layerIndex);
    // The developed share (0 to 1) of a metal-deck layer's sheet force.
    float GetDeckInteractionRatio(short layerIndex);
    // The ultimate strain, and in design cases 0 and 1 the face strain,
    // limited so that no layer below the neutral axis exceeds its strain limit.
    void LimitUltimateStrain(float neutralAxisDepth);
    // The largest bar spacing the design code allows, mm.
    float GetMaxBarSpacing(float spacing) const;
    // `crackWidthLimit` from the design data's choice and the design code.
    void SetCrackWidthLimit();
    // A negative mechanical resistance of -1 or -2 replaced from the sheet
    // thickness and the number of rib spaces.
    void CalcDeckingMechanicalResistance(float sheetThickness, float ribSpaces, float* resistance) const;

    // ------------------------------------------------------------ layer materials (SectionReinforcementValues.cpp)
    // The layer at layerIndex from row barTypeRow of the bar types and its
    // size barSizeRow (the layer arrays grown to layerIndex + 10 when they
    // do not reach past it); the type's material factor when it is given
    // and larger than the section's, scaled by phi over the type's capacity
    // factor when that is smaller. A row the table does not hold reads
    // nothing.
    void SetUpBarLayer(short layerTag, short barIndex, int barTypeRow, int barSizeRow, short layerIndex);
    // The same from the mesh types and sizes: the main bar's diameter, its
    // area per metre and spacing, and the cross bars.
    void SetUpMeshLayer(short layerTag, short barIndex, int meshTypeRow, int meshSizeRow, short layerIndex);
    // The steel of one drawn bar of a bar type's size (mesh: of a mesh
    // type's size) as SetUpBarLayer and SetUpMeshLayer read it: the size's
    // bar area, or one main-bar spacing of the mesh's area a metre; 0 for a
    // type or size the table does not hold.
    float DrawnBarArea(bool mesh, int typeRow, int sizeRow);
    // One main-bar spacing (mm) of a mesh's main-bar area a metre (mm2/m).
    static float MeshWireArea(float spacing, float areaPerMetre) { return spacing * areaPerMetre / 1000.0f; }
    // The largest and smallest bar diameters of the layer (and the area of
    // the smallest bar) from two sizes of the type; 0 for a size the table
    // does not hold.
    void SetBarLayerLimits(short layerTag, short barIndex, short barTypeRow, short maxSizeRow, short minSizeRow,
                           short layerIndex);
    // SetUpBarLayer and then SetBarLayerLimits of the same type row, the
    // bar table found once.
    void SetUpBarLayerWithLimits(short layerTag, short barIndex, short barTypeRow, int barSizeRow, short maxSizeRow,
                                 short minSizeRow, short layerIndex);
    void SetMeshDiameters(short layerTag, short barIndex, short meshTypeRow, short maxSizeRow, short minSizeRow,
                            short layerIndex);
    // The table a bar (steelType 0) or mesh (1) layer of a design zone
    // reads, when it is the program's own, whose layers read its records
    // straight and only the type's designation through its cells; null
    // otherwise (another table, or another steel).
    CGridDataItem* OwnSteelTable(int steelType);
    // The one cell such a layer reads through the table's cells: the
    // designation of type row typeRow (the read marks the views that show it).
    static void ReadSteelDesignation(CGridDataItem* table, int steelType, int typeRow);
    // An FRP layer from row materialRow of the FRP types and its size
    // sizeRow; a metal-deck layer from sheet materialRow of the active
    // supplier and its property row sizeRow. A cell that cannot be read
    // gives 0.
    void SetFrpLayerMaterial(short layerTag, short barIndex, int materialRow, int sizeRow, short layerIndex);
    void SetMetalDeckLayerMaterial(short layerTag, short barIndex, int materialRow, int sizeRow, short layerIndex);
    // The twin of GetBarData for the mesh types: the yield stress and the
    // two factors of mesh type `barMaterialRow`, and the main bars' area
    // per metre, diameter and spacing of the size (0 beyond the last size).
    void GetMeshData(short meshSizeRow, float* barArea, float* barDiameter, float* yieldStress, float* barSpacing,
                     float* flexureFactor, float* shearFactor);
    // The length of layer arrays of length `extent` once a layer is set up
    // at layerIndex: 10 past it when they reach no further than the layer
    // after it, else as they are. MakeRoomForLayer gives both arrays that
    // length.
    static int LayerRoomFor(int extent, int layerIndex) {
        return extent <= layerIndex + 1 ? layerIndex + 10 : extent;
    }
    void MakeRoomForLayer(short layerIndex);
    // 1 when one of the working layers 1 to `layerCount` is a metal deck.
    int HasDeckingLayer() const;

    // ------------------------------------------------------------ layers at a frame location (FrameSectionLayers.cpp)
    // The record of a reinforcement table of the strip that holds
    // `locationX`, from first to last (the first and last record's outer
    // ends taken with a tolerance), with its cover interpolated there; when
    // none holds it, last with its cover extrapolated.
    short FindDesignZoneRowAtLocation(short last, short first, short strip, short kind, float* cover);
    // The next record from *start to count whose bars pass `locationX`,
    // with its cover (design zones) or face level (the other tables)
    // there; *start moves past it. count + 1 (or *start when already past
    // count) when none does.
    short FindInputLayerAtLocation(short count, short* start, short strip, short kind, float* level);
    // The share (0 to 1) in the flange of the record of the table that
    // holds calculation point `point`; `locationX` is left at the point.
    float GetFlangeShareAtPoint(int strip, short point, int table);
    // The layers started afresh (room for one layer per tendon) with the
    // two design layers of the design zones of the strip at the location:
    // layer 1 the top, layer 2 the bottom.
    void BuildLayersAtLocation(short location, short strip, int webOnly, int endShiftMode);
    // One layer per tendon acting at the location (strictly inside its
    // ends, with strands present): its steel, forces, slope, duct and
    // developed fraction, after the design layers; a tendon developed
    // nowhere (below 2 %) is withdrawn. endShiftMode 1, 2 or 3 also takes
    // the development a layer depth (slot 0) or the rest of the section
    // (slot 1) to the left, the right, or both.
    void BuildTendonLayersAtLocation(short location, short strip, int webOnly, short endShiftMode);
    // The share (0 to 1) of the tendon's force developed at x (held to the
    // span of the location) from its two end zones; 1 for an unbonded layer.
    float GetPrestressDevelopment(short strip, short location, short tendon, short layerIndex, float x, int unused);
    // The span whose first and last point hold the location; spanCount +
    // rightCantilever + 1 when none does.
    short FindSpanOfLocation(short strip, short location);
    // x held to the range of the span of the location; returns it.
    float ClampToSpanRange(int strip, int location, float* x);
    // The user-defined bars, meshes, FRP sheets and metal decking whose
    // records pass the location, one layer each (two for a staggered bar
    // record between its stagger points), placed at their level, with
    // their development fractions from the bar on each side; a layer
    // developed nowhere (every fraction below 0.1) is taken out again.
    // `topLayerDeduction` and `bottomLayerDeduction` sum the developed area
    // of the user-defined top and bottom layers. webOnly 1 keeps only the
    // share outside the flange; endShiftMode as for the tendon layers.
    void AddInputReinforcementAtLocation(int location, int strip, int webOnly, int endShiftMode);
    // The concrete of the strip's section type at the location from the
    // calculation points: elements measured from the section's top
    // (`referenceLevel`), circles and quadrants split into strips unless
    // splitCircles is 0, the gross values, the shapes and the concrete
    // surfaces; `slendernessLength` the length of the span that holds it.
    void BuildSectionAtLocation(short location, short strip, int splitCircles);
    // The gross values of the strip's section type n from the calculation
    // points (none without them), then the concrete of the design case,
    // which reads them: what a section's build sets before its elements.
    void TakeSectionTypeValues(const OutXLocation* xloc, short strip, int n);
    // `shapes` anew from the elements, and the outline's depth range.
    void BuildShapesFromElements();
    // Equal elements (equal strips at any x, equal circular parts) as one
    // of their summed multiplicity.
    void MergeIdenticalElements();
    // The complete section: the concrete with its circles split and equal
    // elements merged, the design layers, the tendons and the input
    // reinforcement, whose developed top and bottom area is taken off the
    // two design layers.
    void BuildConcreteSectionAtLocation(short location, short strip, int webOnly);

    // ------------------------------------------------------------ drawn reinforcement (XSectionBarRows.cpp)
    // One layer per bar position of a row of the steel, numbered on from
    // `layerCount`: reinforcing bars and mesh with their materials from the
    // bar and mesh types and development fractions from the row's first
    // bar (a layer developed nowhere is withdrawn); strand, prestressing
    // bar and wire from their size tables, fully developed, counted in
    // `tendonLayerCount` too.
    void LoadXSectionBarRow(const BarRow& row);
    void LoadXSectionMeshRow(const BarRow& row);
    void LoadXSectionStrandRow(const BarRow& row);
    void LoadXSectionPrestressBarRow(const BarRow& row);
    void LoadXSectionWireRow(const BarRow& row);

    // ------------------------------------------------------------ development lengths (DevelopmentLength.cpp)
    // The bar diameter of a layer; 16 mm (24 mm when `memberType` is not 0)
    // for a layer without one.
    float GetLayerBarDiameter(short layerIndex) const;
    // 1.3 for a lightweight concrete (density below 18.5 kN/m3 in the
    // section's row of the concrete table), 1.0 otherwise.
    float GetLightweightFactor();
    // `devBarDiameter`, the tension and compression development lengths,
    // the factors of the code's rule and the two minimum anchorage lengths
    // of the layer by the rule of `designCode`. Everything it writes starts
    // from 0, so a code without a rule, or a strength of 0 or below, leaves
    // lengths of 0 and nothing of the previous layer.
    void CalcDevelopmentLength(float* minTension, float* minCompression, short layerIndex);
    // The rule of AS3600-2009 (and of AS3600-2018 and AS5100); writes the
    // section's fields.
    void CalcDevelopmentLengthAS3600_2009(float db, short layerIndex);
    // The rule of the first AS3600 into the four locations.
    void CalcDevelopmentLengthAS3600(float db, short layerIndex, float* compressionLength, float* tensionLength,
                                     float* extension1, float* extension2);
    // The six development fractions of the layer at `layerCount` from the
    // lengths of bar beyond the section on its two sides (each over its
    // development length, elements 0, 1 and 2), with the minimum-anchorage
    // test where its flag is set; each fraction ends between 0 and 1.
    void SetLayerDevelopmentFractions(const MultiDimArray<float>& tensionA, const MultiDimArray<float>& tensionB,
                                      const MultiDimArray<float>& compressionA,
                                      const MultiDimArray<float>& compressionB, int checkTensionA,
                                      int checkCompressionA, int checkTensionB, int checkCompressionB);

    // ------------------------------------------------------------ ductility limits (DuctilityLimits.cpp)
    // `kuLimit`, `adoptedKuLimit`, `ductilityStrain` and
    // `ductilitySteelStrain` of the design code for a location in span
    // spanIndex (redistribution counts in spans 1 to `spanCount`); mode 1 is
    // a sway plastic hinge under earthquake.
    void SetDuctilityLimits(short spanIndex, int mode);

    // Sets the concrete of the current design case from the section's grade
    // row, design code and design settings: strength, moduli, peak and
    // ultimate strains, the stress-block factor and, in the long-term cases
    // 13 to 17, the shrinkage and creep. 1.
    int SetUpConcreteProperties();
    // The code's bar-spacing limits (the reinforcement limits of the design
    // code: maximum between centrelines and minimum clear, each overall and
    // proportional) into barSpacingLimits, and the design data's aggregate
    // size into maxAggregateSize; the minimum clear spacing is raised to the
    // aggregate size + 5.
    void SetUpSpacingLimits();
    // The shrinkage model the section's losses basis (or, with basis 0, its
    // design code) selects.
    int GetLongTermModel() const;
    // The rectangular stress-block factor of the design code at strength fc.
    float GetStressBlockFactor(float fc) const;
    // The shrinkage strain (timeFactorA), creep coefficient (timeFactorB)
    // and the creep's loading-age factor (timeFactorC) of a long-term model
    // at age ageDays of concrete loaded at loadingAgeDays.
    void CalcShrinkageAndCreep(float meanStrengthAtLoading, int longTermModel, float ageDays, float loadingAgeDays);
    // The three factors are those of their inputs alone (the arguments, the
    // grade's shrinkage and creep values, the section's exposure and
    // strengths, and the loading-age factor they leave as it was for a
    // stress ratio outside the model's range): the last inputs, bit for
    // bit, are kept with the factors they gave, and the same inputs take
    // them (every design case of every point asks for the same).
    struct ShrinkageCreepInputs {
        std::uint32_t values[17];
    };
    struct KeptShrinkageCreep {
        bool known = false;
        ShrinkageCreepInputs inputs{};
        float a = 0.0f, b = 0.0f, c = 0.0f;
    };
    KeptShrinkageCreep keptShrinkageCreep_;
    // The concrete SetUpConcreteProperties gave each design case while the
    // input items are held (the grades they hold do not change within a
    // hold; forgotten as a hold opens): every input it reads, and what it
    // wrote.
    struct CaseConcreteInputs {
        std::uint32_t values[24];
    };
    struct KeptCaseConcrete {
        bool known = false;
        CaseConcreteInputs inputs{};
        float caseShrinkage = 0.0f, creepDivisor = 0.0f, strainLimit = 0.0f, peakStrain = 0.0f;
        float squashLoadFactor = 0.0f, maxAggregateSize = 0.0f, concreteStrength = 0.0f, ecInitial = 0.0f;
        float ecEffective = 0.0f, stressBlockFactor = 0.0f, ultimateStrain = 0.0f, ecAgeAdjusted = 0.0f;
        float timeFactorA = 0.0f, timeFactorB = 0.0f, timeFactorC = 0.0f;
        int concreteModel = 0;
    };
    static constexpr int kKeptCaseConcreteSlots = 20;  // design cases 0 to 19
    KeptCaseConcrete keptCaseConcrete_[kKeptCaseConcreteSlots];
    CaseConcreteInputs CaseConcreteInputsNow(const ConcretePropertySet* grades) const;
    int SetUpConcretePropertiesOfCase();
    // K and R of the power-formula curve of a prestressing steel from its
    // material row (breaking load kN, 1 % stress in per cent of the breaking
    // stress, area of one tendon, breaking strain, E and the final slope).
    // False with both 0 when the row gives no sensible curve or the fit does
    // not settle within 10 000 passes; true with both 0 under BS 8110,
    // SABS-0100, CP 65 and CP 2013, which take no curve.
    bool FitTendonPowerCurve(float breakingLoad, float onePercentStress, float area, float breakingStrain,
                             float elasticModulus, float plasticModulus, float* R, float* K) const;
    // The shrinkage factor at a depth, between the surface factors of the
    // top (face 1 at depth 0) and the bottom.
    float GetShrinkageFactorAtDepth(int face, float depth) const;

    // The grade table of the section's concrete (the owner's concrete
    // table); null when the owner has none.
    ConcretePropertySet* GetConcreteGrades();
    // A float cell of a materials item of the owner (read through the
    // item's cell interface); 0 when it cannot be read. A 16-bit cell is
    // returned as its number.
    float ReadMaterialCell(int itemId, int gridId, int field, int record, int sub);
    // The same cell of the item already found (table, null without one):
    // a layer that reads many cells of one item finds it once.
    static float ReadMaterialCellOf(CGridDataItem* table, int gridId, int field, int record, int sub);
    // The number a material cell holds (a float, or a 16- or 32-bit whole
    // number); 0 for a cell of another kind.
    static float MaterialCellNumber(const CellValueRef& cell);
    CGridDataItem* MaterialItem(int itemId);
    // The frame's input items (GetDataSet 13, 16, 1 and 0) as their own
    // kinds; null without the item or when it is of another kind.
    InReinfDataSet* InputReinforcement();
    InPrestressDataSet* InputPrestress();
    InSpansDataSet* InputSpans();
    InGeneralDataSet* InputGeneral();
    // The number of records of a grid of a materials item of the owner; 0
    // without the item.
    int CountMaterialRecords(int itemId, int gridId, int sub);
    // From the start of a design run to its end the owner's input items
    // stay as they are: while a hold lasts the concrete grades and the four
    // input items above are those found when it began, instead of being
    // looked up in the owner's item list for every design case of every
    // point. A hold within another adds nothing; the hold ends with the
    // guard.
    class InputItemsHold {
    public:
        explicit InputItemsHold(SectionData& section);
        ~InputItemsHold();
        InputItemsHold(const InputItemsHold&) = delete;
        InputItemsHold& operator=(const InputItemsHold&) = delete;

    private:
        SectionData& section_;
        bool opened_;
    };

    // ------------------------------------------------------------ the record, in declared order
    MultiDimArray<SectionElement> elements;
    MultiDimArray<SectionLayer> layers;
    MultiDimArray<SectionLayer> workingLayers;
    short strainSegmentCount = 1;
    MultiDimArray<double> strainProfile;     // [segment from 1][0 top depth, 1 its strain, 2 bottom depth, 3 its strain]
    MultiDimArray<short> strainSegmentFlags;  // [segment from 1]: 1 one straight line
    short elementCount = 0;
    short layerCount = 0;
    MultiDimArray<SectionElement> workingElements;
    short tendonLayerCount = 0;
    float sectionDepth = 0.0f;
    float grossArea = 0.0f;
    float grossCentroidDepth = 0.0f;
    float grossInertia = 0.0f;
    float centroidDepth = 0.0f;
    float notionalThickness = 0.0f;
    float locationX = 0.0f;
    float minCompressionAnchorage = 0.0f;
    float minTensionAnchorage = 0.0f;
    float devBarDiameter = 0.0f;
    float timeFactorA = 0.0f;
    float timeFactorB = 0.0f;
    float timeFactorC = 0.0f;
    float concreteStrength = 0.0f;
    float squashLoadFactor = 0.0f;
    float peakStrain = 0.0f;
    float strainLimit = 0.0f;
    float ecAgeAdjusted = 0.0f;
    float ecEffective = 0.0f;
    float ecInitial = 0.0f;
    float creepDivisor = 0.0f;
    float caseShrinkage = 0.0f;
    int designCase = 0;
    float stressBlockFactor = 0.0f;
    int concreteModel = 2;  // 0 parabola, 1 rectangular stress block, 2 stress-strain curve
    double topStrain = 0.0;
    float ultimateStrain = 0.0f;
    float bottomLevel = 0.0f;
    float referenceLevel = 0.0f;
    float tensionDevelopmentLength = 0.0f;
    float compressionDevelopmentLength = 0.0f;
    float outlineTop = 0.0f;
    float outlineBottom = 0.0f;
    float topLayerDeduction = 0.0f;
    float bottomLayerDeduction = 0.0f;
    float adoptedKuLimit = 0.0f;
    float ductilityStrain = 0.0f;
    float kuLimit = 0.0f;
    float ductilitySteelStrain = 0.0f;
    float crackWidthLimit = 0.0f;
    float eqMinSpanFaceOfSpan = 0.0f;
    float eqMinSpanFaceOfHinge = 0.0f;
    float eqMinSupportFace = 0.0f;
    float eqNeutralAxisLimit = 0.0f;
    float eqStrainLimit = 0.0f;
    float eqMinReverseFace = 0.0f;
    float eqMinReinfMultiplier = 0.0f;
    float shrinkageFactorTop = 0.0f;
    float shrinkageFactorBottom = 0.0f;
    float shrinkageFactorTopDeck = 0.0f;
    float shrinkageFactorBottomDeck = 0.0f;
    float deepestLayerValue = 0.0f;
    short designCode = 0;
    short prestressType = 'N';
    short reinforcedFlag = 'Y';
    short memberType = 0;
    short stripCount = 1;
    short widthBasis = 0;
    short tensionStiffening = 0;
    float relativeHumidity = 0.0f;
    float strengthAtLoading = 0.0f;
    float loadedPeriodYears = 0.0f;
    float averageTemperature = 0.0f;
    float loadingAgeDays = 0.0f;
    short concreteRow = 0;
    float transferStrength = 0.0f;
    float phiFlexure = 0.0f;
    float phiLowerBound = 0.0f;
    float spansFactor = 0.0f;
    float slendernessLength = 0.0f;
    float concreteMaterialFactor = 0.0f;
    float reinforcementMaterialFactor = 0.0f;
    float crackSpacingCap = 0.0f;
    float crackSpacingFactor = 0.0f;
    short spanCount = 0;
    float deflectionTensileFactor = 0.0f;
    float characteristicStrength = 0.0f;
    float meanStrength = 0.0f;
    short lossesBasis = 0;
    short strengthGainRate = 0;
    float phiShear = 0.0f;
    float concreteShearMaterialFactor = 0.0f;
    float ductilityRatioLimit = 0.0f;
    float ductilityStrainLimit = 0.0f;
    float strengthGainA = 0.0f;
    float strengthGainB = 0.0f;
    float momentRedistribution = 0.0f;
    float minReinforcementBasis = 0.0f;
    float crackWidthMethod = 0.0f;
    float ageAdjustmentFactor = 0.0f;
    float barSpacingLimits[2][2] = {};
    short limitReinforcementStrain = 'N';
    short strainHardening = 'N';
    short initialShrinkageTime = 0;
    int layoutSelector = 1;
    short barMaterialRow = 0;
    std::unique_ptr<CShapeList> shapes;
    short deepestLayer = 0;
    short shallowestLayer = 0;
    // A drawn cross section: every layer is reinforcement the user placed,
    // none a frame's design layer. Its deepest and shallowest layers are
    // sought among all layers, and a bar in tension carries its stress
    // wherever it lies (a frame's input layers in tension above its design
    // layer carry none).
    bool drawnSection = false;
    float surfaceTopDepth = 0.0f;
    float surfaceBottomDepth = 0.0f;
    float flexureValue = 0.0f;
    float maxAggregateSize = 0.0f;
    float lowerBoundFactor = 0.0f;
    float upperBoundFactor = 0.0f;

    // The kind of the owning document: 229 frame, 230 cross section, 952
    // column (CDruxDoc::GetTemplateId of the owner).
    int documentKind = -1;

private:
    // The casts of the items the section finds again and again.
    KeptCast<InConcreteDataSet> concreteCast;
    KeptCast<InReinfDataSet> reinforcementCast;
    KeptCast<InPrestressDataSet> prestressCast;
    KeptCast<InSpansDataSet> spansCast;
    KeptCast<InGeneralDataSet> generalCast;
    // The items of an input hold (InputItemsHold).
    struct HeldInputItems {
        bool held = false;
        ConcretePropertySet* grades = nullptr;
        InReinfDataSet* reinforcement = nullptr;
        InPrestressDataSet* prestress = nullptr;
        InSpansDataSet* spans = nullptr;
        InGeneralDataSet* general = nullptr;
    };
    HeldInputItems heldInputs_;
    // The spans FindSpanOfLocation found last, for the points and spans it
    // read them from: a section's work asks for the span of its own
    // location (and of location 0) over and over, and each answer walks
    // the spans. Forgotten when a section is built.
    struct FoundSpan {
        const void* points = nullptr;
        const void* spans = nullptr;
        int pointCount = -1, spanCount = -1, left = 0, right = 0;
        short location = -1, span = 0;
    };
    FoundSpan foundSpans_[2];
    int nextFoundSpan_ = 0;
public:
    // A design layer as BuildLayersAtLocation builds it from its zone: a
    // function of what the key holds, bit for bit (the zone's record and
    // steel, the cover, axis limit and surface level there, the section's
    // reference level, concrete area and material factors, the bar or mesh
    // table), and of the table's content, which no step of a calculation
    // changes. The layers a calculation builds are kept under its number
    // (CDruxDoc::CalculationRun) and taken again for the same key; a layer
    // whose count reads the section's shapes is not kept.
    struct DesignLayerKey {
        std::uint32_t values[26];
    };

private:
    struct KeptDesignLayer {
        std::uint64_t run = 0;
        DesignLayerKey key{};
        SectionLayer layer;
    };
    KeptDesignLayer keptDesignLayers_[4];
    int nextKeptDesignLayer_ = 0;
    // The shapes BuildShapesFromElements made last: the values each element
    // gave its shape, the list they went into, how many it then held and
    // the depth range of its outline. Nothing else adds to the section's
    // list or takes from it (those who measure it rebuild its outline from
    // the same shapes, which gives the same outline), so the same elements
    // find the shapes and the outline a new build would make, and keep them.
    struct BuiltShapes {
        const CShapeList* list = nullptr;
        int count = -1;
        std::vector<std::uint32_t> elements;  // kShapeValues a element
        float top = 0.0f, bottom = 0.0f;
    };
    static constexpr int kShapeValues = 10;
    BuiltShapes builtShapes_;
    // The values an element gives its shape, as bits, after `into`.
    void AppendShapeValues(const SectionElement& e, std::vector<std::uint32_t>& into) const;
    std::vector<std::uint32_t> shapeValuesScratch_;
    // The strength ratio of the tensile strengths.
    float TensileStrengthRatio() const;
};
