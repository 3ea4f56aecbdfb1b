#include "xsection/geometry/Reinforcement.h"

#include <algorithm>

ReinBar::ReinBar(const ReinBar& other)
    : kind(other.kind), fields(other.fields), shape(other.shape ? other.shape->Clone() : nullptr) {}

ReinBar& ReinBar::operator=(const ReinBar& other) {
    if (this != &other) *this = ReinBar(other);
    return *this;
}

CReinforcement::CReinforcement(const CReinforcement& other)
    : bars(other.bars),
      formula(other.formula ? std::make_unique<ReinPattern>(*other.formula) : nullptr),
      selected(other.selected),
      marked(other.marked) {}

CReinforcement& CReinforcement::operator=(const CReinforcement& other) {
    if (this != &other) *this = CReinforcement(other);
    return *this;
}

bool CReinforcement::HasUniformRoundBars() const {
    if (bars.size() < 2) return false;
    const uint32_t kind = bars.front().kind;
    if (kind != kShapeCircle && kind != kShapeMultiCircle) return false;
    return std::all_of(bars.begin(), bars.end(), [kind](const ReinBar& b) { return b.kind == kind && b.shape; });
}

namespace xsrein {
// The rectangle mesh pattern keeps its four no-mesh flags from this version.
constexpr int kFirstMeshFlagsVersion = 6110;
// The circle patterns keep their start-at-top flag from this version.
constexpr int kFirstStartAtTopVersion = 6219;
// The quadrant-circle mesh pattern keeps its three no-mesh flags from this
// version.
constexpr int kFirstQuadMeshFlagsVersion = 6112;
}  // namespace xsrein

void CompletePatternFields(ReinPattern& p) {
    const size_t current = static_cast<size_t>(std::max(0, PatternParameterCount(p.id, -1)));
    if (p.parameters.size() >= current) return;
    switch (p.id) {
    // Older circle patterns put their first bar at the top.
    case kPatternCircleNumber:
    case kPatternCircleSpacing: p.parameters.resize(current, 1u); break;
    // Older meshes have every side meshed.
    default: p.parameters.resize(current, 0u); break;
    }
}

int PatternParameterCount(int32_t patternId, int version) {
    switch (patternId) {
    // 4 covers, 4 numbers, the no-corner flag.
    case kPatternRectNumber:
    case kPatternTrapeNumber: return 9;
    // 4 covers, 4 spacings, rounding mode, no-corner flag, 4 no-bar flags.
    case kPatternRectSpacing:
    case kPatternTrapeSpacing: return 14;
    // 4 numbers, 8 end covers.
    case kPatternRectSideNumber: return 12;
    // 4 spacings, 8 end covers, rounding mode.
    case kPatternRectSideSpacing: return 13;
    // 4 covers, then the 4 no-mesh flags.
    case kPatternRectMesh: return (version < 0 || version >= xsrein::kFirstMeshFlagsVersion) ? 8 : 4;
    // x offset, y offset, direction.
    case kPatternRectGeneralBar:
    case kPatternCircleGeneralBar:
    case kPatternQuadGeneralBar: return 3;
    // Circle: count (or spacing), cover, and from version 6219 the flag
    // that puts the first bar at the top.
    case kPatternCircleNumber:
    case kPatternCircleSpacing: return (version < 0 || version >= xsrein::kFirstStartAtTopVersion) ? 3 : 2;
    // Quadrant circle: three covers, three counts, the no-corner flag.
    case kPatternQuadNumber: return 7;
    // Line: cover, start cover, end cover, then the count and the
    // no-corner flag, or the spacing, the rounding mode and the flag.
    case kPatternLineNumber: return 5;
    case kPatternLineSpacing: return 6;
    // Quadrant-circle strips: six end distances, then three counts, or
    // three spacings and the rounding mode.
    case kPatternQuadSideNumber: return 9;
    case kPatternQuadSideSpacing: return 10;
    // Quadrant circle by spacing: three covers, three spacings, the
    // rounding mode, the no-corner flag, three no-bar flags.
    case kPatternQuadSpacing: return 11;
    // One circle bar: angle, cover, direction.
    case kPatternCircleGeneralAngleBar: return 3;
    // Circle mesh: the cover.
    case kPatternCircleCover: return 1;
    // Line mesh: cover, start cover, end cover.
    case kPatternLineMesh: return 3;
    // Quadrant-circle mesh: three covers, then the three no-mesh flags.
    case kPatternQuadMesh: return (version < 0 || version >= xsrein::kFirstQuadMeshFlagsVersion) ? 6 : 3;
    default: return -2;
    }
}

bool IsCompleteFrpChoice(const std::vector<int32_t>& selections) {
    size_t chosen = 0;
    while (chosen < selections.size() && selections[chosen] >= 0) ++chosen;
    return chosen == 3 && selections[0] == kBarDataStrip;
}

bool IsBarShapeKind(uint32_t kind) {
    switch (kind) {
    case kShapeRectangle:
    case kShapeTrapezium:
    case kShapeQuadCircle:
    case kShapeCircle:
    case kShapeHorizontalRefLine:
    case kShapeVerticalRefLine:
    case kShapeRing:
    case kShapeLine:
    case kShapeMultiCircle: return true;
    default: return false;
    }
}
