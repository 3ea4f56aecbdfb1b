// The bar-size and concrete-strength ranges of a column design rotation:
// one interaction curve per variant.
#include <algorithm>

#include "design/column/OutColumn.h"

namespace columnranges {

// Room in the variant dimension for variants 1 to count.
void GrowVariants(OutColumn& c, int count) {
    const int n = count + 1;
    if (c.interactionPoints.GetExtent(2) < n) c.interactionPoints.Resize(c.interactionPoints.GetExtent(0), 4, n, 252);
    if (c.variantLabels.GetExtent(2) < n) c.variantLabels.Resize(c.variantLabels.GetExtent(0), 5, n);
    if (c.curveInfo.GetExtent(2) < n) c.curveInfo.Resize(c.curveInfo.GetExtent(0), 4, n);
    if (c.reinforcementRatio.GetExtent(2) < n) {
        c.reinforcementRatio.Resize(c.reinforcementRatio.GetExtent(0), 5, n);
        c.plasticCentroidDepth.Resize(c.plasticCentroidDepth.GetExtent(0), 5, n);
        c.effectiveDepth.Resize(c.effectiveDepth.GetExtent(0), 5, n);
    }
}

}  // namespace columnranges

int OutColumn::CalcBarSizeRange(int p, int barType, int firstSize, int lastSize) {
    if (p < 0) return 0;
    if (p >= DesignPointSlices()) InsertDesignPoints(-1, p + 1 - DesignPointSlices());
    const int count = VariantCount(firstSize, lastSize);
    variantCounts.At(p, kBarSizeRange) = static_cast<short>(count);
    if (count == 0 || !barSizeLoader) return 0;
    columnranges::GrowVariants(*this, count);
    int flag = 0;
    const float rotation = DesignPointOf(p).rotation;
    for (int s = firstSize; s <= lastSize; ++s) {
        const int v = s - firstSize + 1;
        CStr label;
        if (!barSizeLoader(*this, rotation, barType, s, &label)) {
            flag = 0;
            continue;
        }
        variantLabels.At(p, kBarSizeRange, v) = label;
        // The loader gave the section: the checks and the working section
        // of the set-up, without loading it again.
        auto loader = std::move(sectionLoader);
        sectionLoader = nullptr;
        const bool ready = SetUpDesignPointSection(p);
        sectionLoader = std::move(loader);
        flag = ready ? CalcInteractionDiagram(p, kBarSizeRange, v) : 0;
    }
    calculated = flag;
    return flag;
}

int OutColumn::CalcStrengthRange(int p, int firstGrade, int lastGrade) {
    if (p < 0) return calculated;
    if (p >= DesignPointSlices()) InsertDesignPoints(-1, p + 1 - DesignPointSlices());
    const int count = VariantCount(firstGrade, lastGrade);
    variantCounts.At(p, kStrengthRange) = static_cast<short>(count);
    if (count == 0 || !gradeLoader) return calculated;
    columnranges::GrowVariants(*this, count);
    for (int g = firstGrade; g <= lastGrade; ++g) {
        const int v = g - firstGrade + 1;
        concreteRow = static_cast<short>(g);
        CStr label;
        const bool graded = gradeLoader(*this, g, &label);
        variantLabels.At(p, kStrengthRange, v) = label;
        if (!graded || !SetUpDesignPointSection(p)) continue;
        calculated = CalcInteractionDiagram(p, kStrengthRange, v);
    }
    return calculated;
}
