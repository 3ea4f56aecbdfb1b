// The pictures of the reinforcement patterns in the pattern dialogs' list:
// each pattern's own placement rule run with its page's default values on
// a sample shape of the dialog's kind, drawn as the shape's outline and the
// placed bars' centres.
#pragma once

#include <cstdint>

#include "ui/IconDrawing.h"

namespace patternpicture {

// The sample shapes, mm (origin at 0, 0).
constexpr float kRectWidth = 400.0f, kRectHeight = 600.0f;
constexpr float kTrapeTop = 300.0f, kTrapeBottom = 500.0f, kTrapeOffset = 100.0f, kTrapeHeight = 400.0f;
constexpr float kCircleRadius = 300.0f;
constexpr float kQuadRadius = 500.0f;
// The bar diameter of the samples.
constexpr float kBarDiameter = 20.0f;

// The picture of a page of a host of the kind (kShapeRectangle, ...);
// empty when the pattern has no picture there (mesh and line patterns,
// another host).
IconDrawing Make(int pageId, uint32_t hostKind);

}  // namespace patternpicture
