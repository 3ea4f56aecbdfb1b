// The reinforcement sets of a cross section's shapes as the section file
// keeps them: each set's flags, its bar shapes (each with its kind and the
// file fields of its record) and the record of the pattern that placed
// them (distance to end, tendon force, bar data, bar template and the
// pattern's own parameters).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "xsection/geometry/Shapes.h"

// What the file keeps of a shape beyond its kind, solid flag, origin, id and
// dimensions.
struct ShapeFileFields {
    int32_t selected = 0;
    int32_t placementTag = -1;
    int32_t bar = 0;
    int32_t concreteType = 1;
    int32_t locked = 0;
    friend bool operator==(const ShapeFileFields&, const ShapeFileFields&) = default;
};

// One bar shape of a set (or a pattern's bar template).
struct ReinBar {
    ReinBar() = default;
    ReinBar(const ReinBar& other);
    ReinBar& operator=(const ReinBar& other);
    ReinBar(ReinBar&&) = default;
    ReinBar& operator=(ReinBar&&) = default;

    uint32_t kind = kShapeCircle;
    ShapeFileFields fields;
    std::unique_ptr<CShape2D> shape;
};

// Ids of the placement patterns, as the file's type tag of a pattern.
enum ReinPatternId : int32_t {
    kPatternCircleNumber = 218,
    kPatternCircleSpacing = 221,
    kPatternCircleGeneralBar = 2110,
    kPatternCircleGeneralAngleBar = 2111,
    kPatternCircleCover = 2112,
    kPatternRectNumber = 2113,
    kPatternRectSpacing = 2114,
    kPatternRectSideNumber = 2115,
    kPatternRectSideSpacing = 2116,
    kPatternLineNumber = 2117,
    kPatternQuadNumber = 2118,
    kPatternQuadSpacing = 2119,
    kPatternQuadSideNumber = 2120,
    kPatternQuadSideSpacing = 2121,
    kPatternRectMesh = 2122,
    kPatternQuadMesh = 2123,
    kPatternRectGeneralBar = 2124,
    kPatternQuadGeneralBar = 2125,
    kPatternLineSpacing = 2138,
    kPatternLineMesh = 2139,
    kPatternTrapeNumber = 33129,
    kPatternTrapeSpacing = 33132,
};

// Bar data kinds (entry 0 of the bar data).
enum ReinBarDataKind : int32_t {
    kBarDataBars = 0,
    kBarDataMesh = 1,
    kBarDataStrip = 2,
    kBarDataStrand = 3,
    kBarDataPrestressBar = 4,
    kBarDataWire = 5,
};

// The pattern of a set as its record holds it.
struct ReinPattern {
    int32_t id = kPatternRectGeneralBar;
    float distanceToEnd = 0.0f;
    float tendonForce = 0.0f;
    std::vector<int32_t> barData{kBarDataBars, 0, 0};
    ReinBar barTemplate;
    // The pattern's own fields after the common part, 4 bytes each (int32
    // or float32 as the pattern has them), kept bit for bit.
    std::vector<uint32_t> parameters;
    // The main-wire pitch and the cross-wire diameter of the mesh the bar
    // data names (mm), taken from the materials when the pattern is made or
    // placed again; not part of the file's record. 0 until then.
    float meshPitch = 0.0f;
    float crossWireDiameter = 0.0f;

    int32_t GetBarDataKind() const { return barData.empty() ? -1 : barData[0]; }
    bool IsTendon() const {
        const int32_t k = GetBarDataKind();
        return k == kBarDataStrand || k == kBarDataPrestressBar || k == kBarDataWire;
    }
};

class CReinforcement {
public:
    CReinforcement() = default;
    CReinforcement(const CReinforcement& other);
    CReinforcement& operator=(const CReinforcement& other);
    CReinforcement(CReinforcement&&) = default;
    CReinforcement& operator=(CReinforcement&&) = default;
    virtual ~CReinforcement() = default;

    void ClearBars() { bars.clear(); }
    void AddBar(ReinBar bar) { bars.push_back(std::move(bar)); }
    // Two or more bars, every one a round bar or every one a bundle: only
    // such a set can be split into sets of one bar each.
    bool HasUniformRoundBars() const;

    std::vector<ReinBar> bars;
    std::unique_ptr<ReinPattern> formula;
    int32_t selected = 0;
    int32_t marked = 0;
};

// The number of the pattern's own 4-byte fields in a file of the version
// (-1: the current layout); -1 when the pattern's layout is not one this
// program reads; -2 when the id is no pattern at all.
int PatternParameterCount(int32_t patternId, int version);
// Gives a pattern read from an older file the fields its current layout
// adds, with the values those files meant, so that it is written back in
// the current layout.
void CompletePatternFields(ReinPattern& p);
// True when the shape kind may be a bar shape of a set.
bool IsBarShapeKind(uint32_t kind);
// True for a complete FRP choice of material selections: the entries up to
// the first without a choice (a negative one) are exactly the FRP kind, its
// type and its size. Strips are bonded to the faces, so the circle patterns
// ask no cover of such a choice.
bool IsCompleteFrpChoice(const std::vector<int32_t>& selections);
