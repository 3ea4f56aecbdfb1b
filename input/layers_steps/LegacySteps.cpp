// Steps made from the layer profile points of a legacy text frame file.
#include <cmath>
#include <string>

#include "input/geometry/GeometryCommon.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "platform/StringTable.h"

namespace legacy_steps {

constexpr int kLayers = 13;
constexpr int kDepthKind = 1, kWidthKind = 2;
constexpr int kMiddleStripTitle = 10055;  // "Middle Strip Width"

struct Tables {
    MultiDimArray<short>& counts;
    MultiDimArray<float>& depth;
    MultiDimArray<float>& width;
    const InSpansDataSet* spans;

    int Count(int strip, int kind, int layer) const { return counts.Get(strip, kind, layer); }
    float& Value(bool isDepth, int strip, int layer, int point, int value) const {
        return isDepth ? depth.At(strip, layer, point, value) : width.At(strip, layer, point, value);
    }
    float Location(bool isDepth, int strip, int layer, int point) const {
        const int column = static_cast<int>(Value(isDepth, strip, layer, point, 3));
        const float start = spans ? spans->spanPosition.Get(column, 1) : 0.0f;
        return start + Value(isDepth, strip, layer, point, 4);
    }
    // Every point of a strip: the depth points (strip 1 only), then the
    // width points.
    template <class Visit>
    void Each(int strip, Visit visit) const {
        for (int pass = 0; pass < 2; ++pass) {
            const bool isDepth = pass == 0;
            if (isDepth && strip != 1) continue;
            for (int layer = 1; layer <= kLayers; ++layer)
                for (int p = 1; p <= Count(strip, isDepth ? kDepthKind : kWidthKind, layer); ++p)
                    visit(isDepth, layer, p);
        }
    }
};

}  // namespace legacy_steps

int InStepsDataSet::FindNextLegacyStepLocation(MultiDimArray<short>& counts, MultiDimArray<float>& depthPoints,
                                               MultiDimArray<float>& widthPoints, float& location) {
    const InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    const int strips = general ? std::abs(general->GetStripCount()) : 1;
    if (strips < 1) return 0;
    const legacy_steps::Tables t{counts, depthPoints, widthPoints, geomdata::ItemAs<InSpansDataSet>(itemList, 1)};
    bool found = false;
    for (int s = 1; s <= strips; ++s)
        t.Each(s, [&](bool isDepth, int layer, int p) {
            if (t.Value(isDepth, s, layer, p, 0) != 0.0f) return;
            location = std::min(location, t.Location(isDepth, s, layer, p));
            found = true;
        });
    if (!found) return 0;
    for (int s = 1; s <= strips; ++s)
        t.Each(s, [&](bool isDepth, int layer, int p) {
            if (t.Value(isDepth, s, layer, p, 0) == 0.0f && std::fabs(t.Location(isDepth, s, layer, p) - location) < 1.0f)
                t.Value(isDepth, s, layer, p, 0) = 1.0f;
        });
    return 1;
}

void InStepsDataSet::ConvertLegacyLayerProfiles(MultiDimArray<short>& counts, MultiDimArray<float>& depthPoints,
                                                MultiDimArray<float>& widthPoints) {
    using namespace legacy_steps;
    const InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    const InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    const int strips = general ? std::abs(general->GetStripCount()) : 1;
    const Tables t{counts, depthPoints, widthPoints, spans};
    const std::string middleTitle = LoadStr(kMiddleStripTitle);
    initialised = 0;
    float location = 1e11f;
    while (FindNextLegacyStepLocation(counts, depthPoints, widthPoints, location)) {
        short column = static_cast<short>(spans ? 1 - spans->leftCantilever : 1);
        float distance = location;
        if (spans) spans->NormaliseLocation(&column, &distance);
        InsertStep(-1);
        const short step = numOfSteps;
        stepRecords.At(step).referenceColumn = column;
        stepRecords.At(step).distance = distance;
        // The rows of the elements that hold the step's place.
        SyncStepElementRows(step);
        const float at = GetStepLocation(step - 1);
        const float columnZero = spans ? spans->spanPosition.Get(0, 1) : 0.0f;
        // The first row of a table whose layer is the point's.
        auto target = [&](bool vertical, int layer, bool middle) {
            const int last = vertical ? lastVerticalRow.Get(step) : lastHorizontalRow.Get(step);
            for (int r = 0; r <= last; ++r) {
                const StepAttributeRecord& row = vertical ? verticalRows.Get(step, r) : horizontalRows.Get(step, r);
                if (row.shapeIndex != layer) continue;
                if (middle && std::string(horizontalTitles.Get(step, r).c_str()) != middleTitle) continue;
                return r;
            }
            return -1;
        };
        for (int s = 1; s <= strips; ++s) {
            if (s == 1)
                for (int layer = 1; layer <= kLayers; ++layer)
                    for (int p = 1; p <= t.Count(1, kDepthKind, layer); ++p) {
                        if (t.Value(true, 1, layer, p, 0) != 1.0f) continue;
                        t.Value(true, 1, layer, p, 0) = 2.0f;
                        const int r = target(true, static_cast<int>(t.Value(true, 1, layer, p, 2)), false);
                        if (r < 0) continue;
                        StepAttributeRecord& row = verticalRows.At(step, r);
                        row.stepThis = 'Y';
                        row.stepOffset = 0.0f;
                        row.stepSize = t.Value(true, 1, layer, p, 6);
                        const bool hasNext = p < t.Count(1, kDepthKind, layer);
                        if (t.Value(true, 1, layer, p, 5) != 0.0f) {
                            const float previous = p > 1 ? t.Location(true, 1, layer, p - 1) : columnZero;
                            row.taperLength = previous - at;
                            row.fallSize = t.Value(true, 1, layer, p, 5);
                        } else if (hasNext && t.Value(true, 1, layer, p + 1, 0) == 0.0f &&
                                   t.Value(true, 1, layer, p + 1, 5) != 0.0f) {
                            row.taperLength = t.Location(true, 1, layer, p + 1) - at;
                            row.fallSize = t.Value(true, 1, layer, p + 1, 5);
                            if (t.Value(true, 1, layer, p + 1, 6) == 0.0f) t.Value(true, 1, layer, p + 1, 0) = 2.0f;
                            else t.Value(true, 1, layer, p + 1, 5) = 0.0f;
                        }
                    }
            const bool middle = s == 2;
            for (int layer = 1; layer <= kLayers; ++layer)
                for (int p = 1; p <= t.Count(s, kWidthKind, layer); ++p) {
                    if (middle && layer != 4) {
                        t.Value(false, s, layer, p, 0) = 2.0f;
                        continue;
                    }
                    if (t.Value(false, s, layer, p, 0) != 1.0f) continue;
                    t.Value(false, s, layer, p, 0) = 2.0f;
                    const int first = target(false, static_cast<int>(t.Value(false, s, layer, p, 2)), middle);
                    if (first < 0) continue;
                    const int rows = (middle || layer == 4) ? 2 : 4;
                    const bool hasNext = p < t.Count(s, kWidthKind, layer);
                    for (int k = 0; k < rows && first + k <= lastHorizontalRow.Get(step); ++k) {
                        StepAttributeRecord& row = horizontalRows.At(step, first + k);
                        row.stepThis = 'Y';
                        row.stepOffset = 0.0f;
                        row.stepSize = t.Value(false, s, layer, p, 9 + k);
                        const float fall = t.Value(false, s, layer, p, 5 + k);
                        if (fall == 0.0f) {
                            if (hasNext && t.Value(false, s, layer, p + 1, 0) == 0.0f &&
                                t.Value(false, s, layer, p + 1, 5 + k) != 0.0f) {
                                row.taperLength = t.Location(false, s, layer, p + 1) - at;
                                row.fallSize = t.Value(false, s, layer, p + 1, 5 + k);
                                t.Value(false, s, layer, p + 1, 5 + k) = 0.0f;
                            }
                        } else {
                            const float previous =
                                p > 1 ? t.Location(false, s, layer, p - 1) : (middle ? 0.0f : columnZero);
                            row.taperLength = previous - at;
                            row.fallSize = fall;
                        }
                    }
                    if (hasNext) {
                        t.Value(false, s, layer, p + 1, 0) = 2.0f;
                        const int from = middle ? 6 : 9, to = middle ? 9 : 12;
                        for (int v = from; v <= to; ++v)
                            if (t.Value(false, s, layer, p + 1, v) != 0.0f) t.Value(false, s, layer, p + 1, 0) = 0.0f;
                    }
                }
        }
        location = 1e11f;
    }
    initialised = 1;
}
