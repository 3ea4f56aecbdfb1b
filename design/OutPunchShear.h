// The punching shear check of every support with a column below the slab:
// per support the column-head critical section (section 1) and the
// drop-face section (section 2), checked by the design code's family; the
// report values, the shear reinforcement and the verdicts per section and
// support. Supports are numbered from 1; index 0 of every array unused.
//
// The frame-file record, in this order: shearReinforcement, momentTransfer-
// Text, resultText, tableValues, sideBeamText, then the base's calculated
// flag. Units: tableValues in mm, mm4, MPa, kN and kNm (forces as phi x
// capacity where the report says "phi"); the checks work in N and N mm.
#pragma once

#include <memory>

#include "design/section/SectionData.h"
#include "design/shear/PunchingRules.h"
#include "foundation/CStr.h"
#include "foundation/MultiDimArray.h"

class OutBeamShear;
class OutFramedes;

class OutPunchShear : public SectionData {
public:
    explicit OutPunchShear(CDruxDoc* document);
    void ResetResults() override;
    void Serialize(Archive& ar) override;
    CGlyph* BuildTable(PrintViewState* view, int reportId, std::vector<int>* context) override;

    // The check of every support for the support-action cases 0 to 4, after
    // the frame analysis, the calculation points and the flexural design.
    // False, with its message, when it cannot run.
    bool CalculatePunchingShear();
    // True when the result arrays cover the frame's supports (the report
    // reads nothing beyond them).
    bool CoversSupports(int supportCount) const;

    // The stored results.
    MultiDimArray<float> shearReinforcement{0.0f, 1, 1};  // [section][support]
    MultiDimArray<CStr> momentTransferText{CStr(), 1};    // [support]
    MultiDimArray<CStr> resultText{CStr(), 1, 1};         // [section][support]
    MultiDimArray<float> tableValues{0.0f, 0, 0, 0};      // [section][quantity 1-15][support]
    MultiDimArray<CStr> sideBeamText{CStr(), 1};          // [support]

    // The quantities of tableValues.
    enum Quantity : int {
        kSideRatio = 1, kDimensionA, kSlabDepth, kPerimeter, kDepth, kConcreteStress, kPrestress, kMinReinf,
        kDesignShear, kDesignMoment, kQuantity11, kQuantity12, kQuantity13, kQuantity14, kQuantity15,
    };
    static constexpr int kQuantities = 16;
    // Sizes every result array for the supports and sets the default texts.
    void SizeResults(int supportCount);

    // The effective depth of a side at its check point: the slab's section
    // there with the flexural design's areas, its layers on the tension side
    // of the neutral axis, the code's rule and the transverse depth
    // difference delta.
    punching::SideDepth SideDepthAt(int location, const OutFramedes* flexure, float delta, int side = 0);

    // --- The check section of a side: its layers, P / A and the points ---
    // The largest material factors of the last section built: of its
    // tendon layers (A) and of its bar and mesh layers (B), never below the
    // design data's factor for reinforcement.
    float maxLayerFactorA = 1.0f, maxLayerFactorB = 1.0f;
    // The calculation point of a span at one of its punching check
    // distances (the shear faces and the drop edges, kept by the
    // calculation points), 0 where no point lies there.
    enum CheckPoint : int { kLeftShearFace = 19, kRightShearFace = 20, kLeftDropEdge = 21, kRightDropEdge = 22 };
    int CheckPointOf(int span, int which) const;

    // --- The frame's half widths beside the supports ---
    // Per support with a column below: the least first and second half
    // widths of the frame (the slab's reach either side of the frame line)
    // over the calculation points left of the support [s][1], [s][2] and
    // right of it [s][3], [s][4]; they bound the critical perimeter at free
    // slab edges. Rows of supports without a column keep what they held.
    void CalcSupportHalfWidths();
    MultiDimArray<float> supportHalfWidths{0.0f, 1, 5};  // [support][1-4]

    // --- The level table of the section built last ---
    // One row per level where the concrete outline changes (the centroid
    // level first, then the elements' tops and bottoms in order, each level
    // once; the top and bottom faces give no row): [row][0] the width
    // there (the smaller of the widths just above and below), [row][1] the
    // first moment of the concrete above it about the centroid, [row][2]
    // the level below the section top. `minWebWidth` the least width met,
    // the faces' inside widths included.
    void ScanWebLevels();
    MultiDimArray<float> levelTable{0.0f, 0, 3};
    short levelRowCount = -1;
    float minWebWidth = 1.0e8f;

private:
    // The section ScanWebLevels finds the concrete above a level with (the
    // beam section's rule, which reads its elements and the level alone),
    // made once for every scan of the item.
    std::shared_ptr<OutBeamShear> levelSection_;
    void LoadDesignSettings();
    float faceStressParameter = 0.0f;  // the design data's "Maximum Shear Stress for BS8110"
    float panelScale = 1.0f;           // the support's one-way panel scale of the actions
    short astBasis = 0;                // the design data's "Ast Value in Shear Calculations"
};
