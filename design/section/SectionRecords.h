// The records of a design section: one concrete calculation element, one
// reinforcement, tendon, metal-deck or fibre-reinforced polymer layer, and
// the per-location result record of a design item.
//
// Units: mm, mm2, mm4, MPa; layer forces in kN; result records in kN m.
// Depths grow downward from the section's reference level (in the engine's
// working copies, from the compression face).
#pragma once

#include <cstdint>
#include <type_traits>

#include "foundation/CStr.h"

class Archive;

// Element kinds (SectionElement::kind).
enum SectionElementKind : short {
    kTrapeziumElement = 0,        // horizontal top and bottom
    kTriangleApexTop = 1,         // top width taken as 0
    kTriangleApexBottom = 2,      // bottom width taken as 0
    kTriangleApexTopAlt = 3,      // as 1
    kTriangleApexBottomAlt = 4,   // as 2
    kQuadrantUpperRight = 5,      // above and right of the centre
    kQuadrantLowerRight = 6,
    kQuadrantLowerLeft = 7,
    kQuadrantUpperLeft = 8,
    kCircleElement = 9,
};

inline bool IsTrapeziumKind(int kind) { return kind >= kTrapeziumElement && kind <= kTriangleApexBottomAlt; }
inline bool IsCircularKind(int kind) { return kind >= kQuadrantUpperRight && kind <= kCircleElement; }
// A quadrant lying above its centre (5, 8) or below it (6, 7).
inline bool IsUpperQuadrant(int kind) { return kind == kQuadrantUpperRight || kind == kQuadrantUpperLeft; }
inline bool IsLowerQuadrant(int kind) { return kind == kQuadrantLowerRight || kind == kQuadrantLowerLeft; }

// One concrete calculation element (a plain record).
struct SectionElement {
    short multiplicity = 0;  // identical elements the record stands for
    short kind = 0;          // SectionElementKind
    short solidity = 0;      // 1 solid, 0 void (area counts negative), 2 left out
    float topY = 0.0f;
    float bottomY = 0.0f;
    float topWidth = 0.0f;     // circles: a copy value of the source
    float bottomWidth = 0.0f;
    float leftX = 0.0f;        // circles: x of the centre
    float bottomLeftX = 0.0f;
    float centreY = 0.0f;      // circles and quadrants
    float radius = 0.0f;

    // The widths of a trapezium strip as the design engine takes them: a
    // triangle's apex end has none, whatever its field holds.
    float EffectiveTopWidth() const {
        return kind == kTriangleApexTop || kind == kTriangleApexTopAlt ? 0.0f : topWidth;
    }
    float EffectiveBottomWidth() const {
        return kind == kTriangleApexBottom || kind == kTriangleApexBottomAlt ? 0.0f : bottomWidth;
    }

    bool operator==(const SectionElement&) const = default;
};

// Layer kinds (SectionLayer::kind).
enum SectionLayerKind : int {
    kRoundBarLayer = 0,
    kDeformedBarLayer = 1,
    kRoundMeshLayer = 2,
    kDeformedMeshLayer = 3,
    kBondedTendonLayer = 4,
    kPretensionedTendonLayer = 5,
    kUnbondedTendonLayer = 6,
    kMetalDeckLayer = 7,
    kFrpLayer = 8,
};

inline bool IsTendonKind(int kind) { return kind >= kBondedTendonLayer && kind <= kUnbondedTendonLayer; }
inline bool IsBarOrMeshKind(int kind) { return kind >= kRoundBarLayer && kind <= kDeformedMeshLayer; }

// The name of a layer: a text whose copy leaves an equal text where it is,
// so that the working copy of a section, made before every analysis,
// allocates nothing once it holds the names.
struct LayerName : CStr {
    using CStr::CStr;
    LayerName() = default;
    LayerName(const LayerName&) = default;
    LayerName& operator=(const LayerName& other) {
        // Two texts at one place (two empty names share theirs) are equal.
        const char* a = c_str();
        const char* b = other.c_str();
        if (a == b) return *this;
        // A layer's name is a few characters (a bar type's designation and
        // its size): compared here character by character, without a call,
        // as the working copy of every analysis compares each layer's.
        for (;; ++a, ++b) {
            if (*a != *b) break;
            if (*a == '\0') return *this;
        }
        CStr::operator=(other);
        return *this;
    }
    LayerName& operator=(const char* text) {
        CStr::operator=(text);
        return *this;
    }
};

// The numbers of a layer: every field of SectionLayer but its name, in one
// block that is copied as a whole (a section copies and resets its layers
// at every location and before every analysis).
struct SectionLayerValues {
    int kind = kDeformedBarLayer;
    short materialType = 0;  // row of the material type; a frame tendon: its steel type
    short layerTag = 0;      // design layers 0 top, 1 bottom; input layers their input kind
    short barIndex = 0;      // source record, tendon number, or bar position in its row
    float barDiameter = 0.0f;  // mesh: main bar; tendon: strand; FRP: sheet thickness; deck: centroid height
    float maxBarDiameter = 0.0f;
    float minBarDiameter = 0.0f;
    float minBarArea = 0.0f;
    short barSizeRow = 0;      // deck: the sheet's property row
    float depth = 0.0f;
    float lateralPosition = 0.0f;  // FRP and deck: the sheet width
    float steelArea = 0.0f;
    float yieldStrength = 0.0f;
    float yieldSpare = 0.0f;       // not used by the design section; not carried by the working copy
    float peakStress = 0.0f;       // prestressing steel: the proof stress
    float elasticModulus = 0.0f;
    float steelStrainLimit = 0.0f;  // the design strain limit as a fraction
    float steelPeakStrain = 0.0f;
    float steelUltimateStrain = 0.0f;  // prestressing steel: the breaking strain
    short ductilityClass = 0;          // 0 N, 1 L, 2 E
    float barInertia = 0.0f;
    float plasticModulus = 0.0f;
    float onePercentStress = 0.0f;
    float serviceForce = 0.0f;      // kN
    float longTermForceLoss = 0.0f;  // kN
    float transferForce = 0.0f;     // kN
    float tendonSlope = 0.0f;
    float ductWidth = 0.0f;   // duct width or diameter times the ducts side by side
    float barCount = 0.0f;    // frame mesh: its width in m; deck: sheets; tendon layer: tendons present
    // Development fractions, in this declared order: slot 2 tension and
    // compression (the section itself), slot 0 (a point shifted by the
    // depth d), slot 1 (shifted by D - d).
    float tensionDevFraction2 = 0.0f;
    float compressionDevFraction2 = 0.0f;
    float tensionDevFraction0 = 0.0f;
    float compressionDevFraction0 = 0.0f;
    float tensionDevFraction1 = 0.0f;
    float compressionDevFraction1 = 0.0f;
    float distanceToEnd = 0.0f;  // 100000 when not limited
    short minSteelPlacement = 0;
    float crossBarDiameter = 0.0f;
    float mainBarSpacing = 0.0f;
    float crossBarSpacing = 0.0f;
    float barArea = 0.0f;   // one bar; mesh: main bar area per metre; FRP and deck: sheet area
    float crossBarArea = 0.0f;
    float curveCoefficient = 0.0f;
    float curveExponent = 0.0f;
    float requiredSteelArea = 0.0f;
    // Filled by the engine for a working layer.
    float decompressionStress = 0.0f;
    float workingStress = 0.0f;
    float stressChange = 0.0f;
    float planeStrain = 0.0f;
    float workingStrain = 0.0f;
    int afterPreExisting = 0;  // 'Y' when attached after the PreExisting load case
    int afterPreExistingSpare = 0;
    float materialFactor = 1.0f;
    float shearMaterialFactor = 1.0f;
    float modulusFactor = 1.0f;
    int includeForShear = 'Y';
    float tendonLength = 0.0f;
    float ductHoleWidth = 0.0f;
    float ductHoleDepth = 0.0f;
    float ductCentreDepth = 0.0f;
    char externalTendon = 'N';
    char groutedAtTransfer = 'N';
    short ductType = 0;
    // A layer made from a record of the reinforcement input: the record's
    // row in its input group (a design layer: the design zone's); 0 for a
    // layer of no such record (a tendon).
    int inputRef = 0;
    // A design layer: the minimum area the design zone asks for as a
    // fraction of the concrete area ("Minimum Reinforcement area as % of
    // concrete area" / 100); 0 for every other layer.
    float minAreaFactor = 0.0f;
};
static_assert(std::is_trivially_copyable_v<SectionLayerValues>, "a layer's numbers copy as one block");

// One reinforcement, tendon, metal-deck or FRP layer of a design section:
// its numbers and its name. The fields stand in their declared order; the
// later design routines rely on every one of them.
struct SectionLayer : SectionLayerValues {
    // A default layer: kind 1, every number 0, the name empty, the three
    // material factors 1.0, included for shear, not external, not grouted
    // at transfer.
    SectionLayer() = default;

    LayerName name;

    // The development fraction of a slot (0, 1 or 2); another slot reads 0.
    float TensionDevFraction(int slot) const;
    float CompressionDevFraction(int slot) const;
};

// The per-location result record of a design item: a fixed block of
// numbers whose meaning the design items give. Four-byte values are held as
// floats and eight-byte values as doubles; the file form copies every value
// bit for bit.
struct SectionResultRecord {
    struct Group {
        float values[7] = {};
        double wide[2] = {};
        bool operator==(const Group&) const = default;
    };
    struct Group4 {
        float values[8] = {};
        double wide[2] = {};
        bool operator==(const Group4&) const = default;
    };

    int16_t state = 2;
    float values[53] = {};  // value n (from 1) is values[n - 1]
    double wideValues[6] = {};
    Group group1;
    Group group2;
    Group group3;
    Group4 group4;
    float endValues[12] = {};  // E value n (from 1) is endValues[n - 1]

    static constexpr unsigned kArchiveMinBytes = 490;

    // The values the section engine and the frame analysis name.
    float& Value(int n) { return values[n - 1]; }
    float Value(int n) const { return values[n - 1]; }
    float& faceWidth() { return values[0]; }
    float& designMoment() { return values[1]; }      // kN m
    float& minimumStrength() { return values[2]; }   // kN m
    float& designStrength() { return values[3]; }    // kN m
    float& kuo() { return values[4]; }
    float& strengthProvided() { return values[5]; }
    float& analysisArea() { return values[20]; }     // mm2
    float& inertiaLimit() { return values[21]; }     // mm4
    float& minAreaHogging() { return values[32]; }
    float& minAreaSagging() { return values[33]; }
    float& analysisInertia() { return endValues[10]; }  // mm4

    // The flexural design's names of the values (kN m, mm, mm2, MPa, N).
    // `tensionFace` is the state: 0 tension at the top, 1 at the bottom.
    float& sectionWidth() { return values[0]; }
    float& minMoment() { return values[2]; }
    float& initialPhiMu() { return values[3]; }
    float& initialKu() { return values[4]; }
    float& finalPhiMu() { return values[5]; }
    float& finalKu() { return values[6]; }
    float& dTens() { return values[7]; }
    float& topSteelArea() { return values[8]; }
    float& bottomSteelArea() { return values[9]; }
    float& minHingeCapacity() { return values[10]; }
    float& serviceMoment() { return values[11]; }
    float& serviceModMoment() { return values[12]; }
    float& serviceAxialStress() { return values[13]; }
    float& serviceTopStress() { return values[14]; }
    float& serviceBottomStress() { return values[15]; }
    float& serviceCrackedCompStress() { return values[16]; }
    float& serviceNeutralAxisDepth() { return values[17]; }
    float& serviceSteelStress() { return values[18]; }
    float& serviceExtraTensionArea() { return values[19]; }
    float& serviceSectionArea() { return values[20]; }
    float& serviceGrossSecondMoment() { return values[21]; }
    float& topTotalArea() { return values[22]; }
    float& topLayerDepth() { return values[23]; }
    float& bottomTotalArea() { return values[24]; }
    float& bottomLayerDepth() { return values[25]; }
    float& transferMoment() { return values[26]; }
    float& transferModMoment() { return values[27]; }
    float& transferTopStress() { return values[28]; }
    float& transferBottomStress() { return values[29]; }
    float& minWidth() { return values[30]; }
    float& minTopArea() { return values[32]; }
    float& minBottomArea() { return values[33]; }
    float& crackBarDiameter() { return values[34]; }
    float& crackBarSpacing() { return values[35]; }
    float& transferAxialStress() { return values[36]; }
    float& crackedCompStress() { return values[37]; }
    float& crackedKd() { return values[38]; }
    float& tensionStressChange() { return values[39]; }
    float& maxStrainRatio() { return values[40]; }
    float& crackedSecondMoment() { return values[41]; }
    float& sectionDepthValue() { return values[42]; }
    float& serviceExtraTopArea() { return values[43]; }
    float& extraTopTensionArea() { return values[44]; }
    float& serviceExtraBottomArea() { return values[45]; }
    float& extraBottomTensionArea() { return values[46]; }
    float& permanentCrackBarDiameter() { return values[47]; }
    float& permanentCrackBarSpacing() { return values[48]; }
    float& integrationResult1() { return values[49]; }
    float& leverArm() { return values[50]; }
    // The tension layer's strength over its material factor (MPa).
    float& steelDesignStrength() { return values[51]; }
    float& layoutExtraTopArea() { return values[52]; }
    float& layoutExtraBottomArea() { return endValues[0]; }
    float& phi() { return endValues[1]; }
    float& tensionForce() { return endValues[2]; }
    float& integrationResult2() { return endValues[3]; }
    float& integrationResult3() { return endValues[4]; }
    float& serviceAuxiliaryValue() { return endValues[5]; }
    // The compression steel the design of this case added at the
    // compression face for the neutral-axis limit (mm2; 0 none).
    float& compressionSteelAdded() { return endValues[6]; }
    float compressionSteelAdded() const { return endValues[6]; }
    double& ultimateCompressionFaceStrain() { return wideValues[0]; }
    double& ultimateOppositeFaceStrain() { return wideValues[1]; }
    double& serviceCompressionFaceStrain() { return wideValues[2]; }
    double& serviceOppositeFaceStrain() { return wideValues[3]; }
    double& transferCompressionFaceStrain() { return wideValues[4]; }
    double& transferOppositeFaceStrain() { return wideValues[5]; }
    // The groups of the service load kinds (values 1 moment, 2 modified
    // moment, 3 top and 4 bottom stress, 5 cracked compression stress, 6
    // neutral-axis depth, 7 steel stress; wide 1 and 2 the face strains).
    Group& permanentGroup() { return group1; }
    Group& characteristicGroup() { return group2; }
    Group& preExistingGroup() { return group3; }
    Group4& constructionGroup() { return group4; }

    bool operator==(const SectionResultRecord&) const = default;
};

// The 490-byte file form: the state, the 53 values, the 6 wide values, then
// the groups in the order 1, 3, 4, 2 (each its four-byte values, then its
// eight-byte values), then the 12 end values. Reading from a storing archive
// and writing to a loading one raise the archive exception.
Archive& operator<<(Archive& ar, const SectionResultRecord& record);
Archive& operator>>(Archive& ar, SectionResultRecord& record);
