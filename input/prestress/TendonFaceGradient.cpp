// The mean gradient of the concrete face next to the low point of a drape,
// which the parabola routine takes into account: 0 unless a taper of the
// layer that forms the face reaches into the middle of the drape.
#include <cmath>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "model/FrameModel.h"

// The soffit is the bottom of the strip's last layer.
float InPrestressDataSet::CalcSoffitGradientUnderDrape(short tendon, short strip, short span) {
    return CalcFaceGradientUnderDrape(tendon, strip, span, false);
}

// The top face is the top of the strip's first layer.
float InPrestressDataSet::CalcTopFaceGradientUnderDrape(short tendon, short strip, short span) {
    return CalcFaceGradientUnderDrape(tendon, strip, span, true);
}

// Shared by both faces. A quick scan of the steps first decides whether a taper matters at all;
// only then are the face levels sampled along the strip, which takes many more model calls.
float InPrestressDataSet::CalcFaceGradientUnderDrape(short tendon, short strip, short span, bool topFace) {
    const TendonSpanRecord r = spanRecords.Get(tendon, strip, span);
    const float length = r.drapeEnd - r.leftStraightLength;
    // A drape without length has no gradient, and its length is the divisor at the end.
    if (length <= 0.0f) return 0.0f;
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    InLayersDataSet* layers = sets ? sets->GetLayersDataSet() : nullptr;
    InStepsDataSet* steps = sets ? sets->GetStepsDataSet() : nullptr;
    FrameModel* model = sets ? sets->GetSectionModel() : nullptr;
    if (!spans || !steps || !model) return 0.0f;

    const float s = spans->spanPosition.Get(span, 1);
    // The window is the middle of the drape, a fifteenth of its length to either side. A drape
    // from 1000 to 7000 in a span starting at 0 gives 3600 to 4400.
    const float windowStart = s + r.leftStraightLength + length / 2.0f - length / 15.0f;
    const float windowEnd = s + r.drapeEnd - length / 2.0f + length / 15.0f;

    // The layer column of the face's layer among the layers of the strip.
    const int faceLayer = topFace ? model->firstLayer.Get(strip) : model->lastLayer.Get(strip);
    int firstReal = 0;
    const int layerCount = layers ? layers->lastLayer + 1 : 0;
    for (int e = 0; e <= layerCount; ++e) {
        const float kind = layers ? layers->layerKind.Get(1, e) : -1.0f;
        if (kind != -1.0f && kind != 2.0f) {
            firstReal = e;
            break;
        }
    }
    // The step rows are read by a column counted from the first layer of a kind other than -1 and
    // 2, so the face's layer number is shifted by that layer's index.
    const int column = faceLayer - firstReal;

    if (steps->numOfSteps <= 0) return 0.0f;
    bool reaches = false;
    for (int k = 1; k <= steps->numOfSteps && !reaches; ++k) {
        const StepAttributeRecord a = steps->verticalRows.Get(k, column);
        if (a.stepThis != 'Y' || a.taperLength == 0.0f || a.fallSize == 0.0f) continue;
        const StepRecord step = steps->stepRecords.Get(k);
        const float p = spans->spanPosition.Get(step.referenceColumn, 1) + step.distance + a.stepOffset;
        // The sign of the taper length gives its direction. A step at 5000 with a taper of -800
        // covers 4200 to 5000, and low and high stay in ascending order.
        const float low = a.taperLength > 0.0f ? p : p + a.taperLength;
        const float high = a.taperLength > 0.0f ? p + a.taperLength : p;
        // The comparisons are strict, so a taper that just touches the window's edge does not
        // count.
        if (high > windowStart && low < windowEnd) reaches = true;
    }
    if (!reaches) return 0.0f;

    // As used below, side 2 gives the level arriving at x from the left and side 1 the level
    // leaving it to the right. At a sudden step the two differ.
    auto level = [&](float x, int side) {
        float top = 0.0f, bottom = 0.0f;
        short point = 0;
        model->GetConcreteTopBottom(strip, &point, x, side, &top, &bottom, -1, -1, 0);
        return topFace ? top : bottom;
    };
    const float drapeStart = s + r.leftStraightLength;
    const float drapeStop = s + r.drapeEnd;
    float v = level(drapeStart, 1);
    float sum = 0.0f;
    const int cutStrip = topFace ? strip : 1;
    const int cuts = model->stripPointCount.Get(cutStrip);
    for (int i = 2; i <= cuts; ++i) {
        const int row = static_cast<int>(model->stripPoints.Get(cutStrip, i, 1));
        const float x = spans->spanPosition.Get(row, 1) + model->stripPoints.Get(cutStrip, i, 2);
        // Leaving the loop here relies on the strip's points being in ascending order.
        if (x >= drapeStop) break;
        if (x <= drapeStart) continue;
        // Adds the change since the last point and then restarts from the level just beyond this
        // one, so vertical jumps stay out of the sum. A face going from 200 to 180 and then
        // jumping to 150 adds -20, not -50.
        sum += level(x, 2) - v;
        v = level(x, 1);
    }
    sum += level(spans->spanPosition.Get(span, 2), 2) - v;
    return sum / length;
}
