// Reinforcement sets placed on a cross section's drawing as the pattern
// dialog places them: the general-bar pattern of the bar data the user
// picks, its bars (or tendons) at the centres given.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "xsection/documents/ReinPlacement.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/geometry/Reinforcement.h"
#include "xsection/geometry/Shapes.h"

namespace placedsets {

// A circle bar (or tendon) of the radius centred at (x, y), flagged as a bar.
inline ReinBar CircleBar(float radius, float x, float y) {
    ReinBar bar;
    bar.kind = kShapeCircle;
    bar.shape = std::make_unique<CCircle>(0, radius);
    bar.shape->MoveTo(x - radius, y - radius);
    bar.fields.bar = 1;
    return bar;
}

// A set of the general-bar pattern of the bar data at the centres given.
inline CReinforcement SetOf(CXSectionDoc& doc, std::vector<int32_t> barData,
                            const std::vector<std::pair<float, float>>& at, float tendonForce) {
    CReinforcement set;
    set.formula = std::make_unique<ReinPattern>(
        reinplace::MakePattern(doc, kPatternRectGeneralBar, std::move(barData), {0, 0, 0}));
    set.formula->distanceToEnd = 100000.0f;
    set.formula->tendonForce = tendonForce;
    const float radius = std::max(1.0f, reinplace::BarDataDiameter(doc, set.formula->barData) / 2.0f);
    for (const auto& p : at) set.AddBar(CircleBar(radius, p.first, p.second));
    return set;
}

// The first choice whose text starts with `start`; -1 when none does.
inline int ChoiceStarting(const std::vector<reinplace::Choice>& choices, const std::string& start) {
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].text.rfind(start, 0) == 0) return static_cast<int>(i);
    return -1;
}

}  // namespace placedsets
