// The level table of the slab's section at a punching check point: the
// width and the first moment of the concrete above every level where the
// outline changes, and the least width, which the steel ratio of the
// concrete shear stress is taken over.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "design/OutBeamShear.h"
#include "design/OutPunchShear.h"
#include "design/shear/PunchingRules.h"

void OutPunchShear::ScanWebLevels() {
    constexpr float kStep = 0.01f;  // just above and just below a level
    const int count = std::max<int>(0, std::min<int>(elementCount, elements.GetExtent(0) - 1));
    levelTable.Resize(2 * count + 1, 3);
    levelTable.FillDefault();
    levelRowCount = -1;
    minWebWidth = 1.0e8f;
    std::vector<SectionElement> concrete;
    for (int i = 1; i <= count; ++i) concrete.push_back(elements.Get(i));
    const int n = static_cast<int>(concrete.size());
    const float h = sectionDepth;
    // The concrete above a level: the beam section's rule on the same
    // elements.
    if (!levelSection_) levelSection_ = std::make_shared<OutBeamShear>(nullptr);
    OutBeamShear& above = *levelSection_;
    above.elements = elements;
    above.elementCount = static_cast<short>(count);
    auto addRow = [&](float level) {
        const float wA = static_cast<float>(punching::WidthAtLevel(concrete.data(), n, level - kStep));
        const float wB = static_cast<float>(punching::WidthAtLevel(concrete.data(), n, level + kStep));
        if (level <= 0.1f) {
            minWebWidth = std::min(minWebWidth, wB);
            return;
        }
        if (level >= h - 0.1f) {
            minWebWidth = std::min(minWebWidth, wA);
            return;
        }
        for (int r = 0; r <= levelRowCount; ++r)
            if (levelTable.Get(r, 2) == level) return;
        if (levelRowCount + 1 >= levelTable.GetExtent(0)) return;
        ++levelRowCount;
        above.currentLevel = level;
        above.CalcPropertiesAboveLevel(0);
        levelTable.At(levelRowCount, 2) = level;
        levelTable.At(levelRowCount, 1) =
            above.areaAbove != 0.0f ? (grossCentroidDepth - above.centroidAbove) * above.areaAbove : 0.0f;
        levelTable.At(levelRowCount, 0) = std::min(wA, wB);
        minWebWidth = std::min(minWebWidth, levelTable.Get(levelRowCount, 0));
    };
    if (!(h > 0.0f) || n == 0) return;
    addRow(grossCentroidDepth);
    for (const SectionElement& e : concrete) {
        if (e.solidity == 2 || std::fabs(e.bottomY - e.topY) <= 0.1f) continue;
        addRow(e.topY);
        // A quarter circle above its centre ends at the centre level, which
        // its neighbour below lists.
        if (!IsUpperQuadrant(e.kind)) addRow(e.bottomY);
    }
}
