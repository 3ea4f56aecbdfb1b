// Where the section panes of the steps page draw a step: the section just
// before its stepped stretch (left pane) and just after it (right pane).
#include <algorithm>
#include <cmath>

#include "document/dataset/FrameDataSets.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "model/FrameModel.h"

bool InStepsDataSet::GetStepGraphicPlace(int stepIndex, int pane, StepGraphicPlace& place) const {
    if (stepIndex < 0 || stepIndex >= numOfSteps) return false;
    const int step = stepIndex + 1;
    const float at = GetStepLocation(stepIndex);
    float low = at, high = at;
    // Every row with a taper, stepped or not, widens the stretch.
    auto widen = [&](const MultiDimArray<StepAttributeRecord>& rows, int last) {
        for (int r = 0; r <= last && r < rows.GetExtent(1); ++r) {
            const StepAttributeRecord& row = rows.Get(step, r);
            if (row.taperLength == 0.0f) continue;
            const float end = at + row.stepOffset + row.taperLength;
            low = std::min(low, end);
            high = std::max(high, end);
        }
    };
    widen(verticalRows, lastVerticalRow.Get(step));
    widen(horizontalRows, lastHorizontalRow.Get(step));
    place.pane = pane;
    place.x = pane == 0 ? low : high;
    place.side = pane == 0 ? 2 : 1;
    place.point = -1;
    place.ratio = 0.0f;
    const FrameDataSets* sets = dynamic_cast<const FrameDataSets*>(itemList);
    const FrameModel* model = sets ? sets->GetFrameModel() : nullptr;
    if (!model || model->pointCount < 1) return true;
    short n = model->FindGlobalPointIndex(place.x, nullptr);
    const float from = model->GetPointLocation(n);
    const float d = place.x - from;
    const float g = n < model->pointCount ? model->GetPointLocation(n + 1) - from : 0.0f;
    place.ratio = g != 0.0f ? d / g : 0.0f;
    // On a point, the left pane shows the stretch that ends there.
    if (std::fabs(d) < 0.01f && pane == 0 && n > 1) {
        --n;
        place.pane = 0;
    }
    place.point = n;
    return true;
}

void InStepsDataSet::RebuildRecordGraphics(short first, short last) {
    if (first < 0) first = 0;
    if (last < 0) last = static_cast<short>(numOfSteps - 1);
    // Pictures of steps not cached yet have nothing to delete.
    const RecordShapes* cached = recordShapes.empty() ? nullptr : &recordShapes[0];
    const int lastCached = cached ? static_cast<int>(cached->size()) - 1 : -1;
    DeleteRecordGraphics(first, std::min<int>(std::max(first, last), lastCached), 0);
    if (numOfSteps < 1) return;
    // A step has pictures where a pane finds its place among the model's
    // points.
    const FrameDataSets* sets = dynamic_cast<const FrameDataSets*>(itemList);
    const FrameModel* model = sets ? sets->GetFrameModel() : nullptr;
    if (!model) return;
    MarkRecordsStaleWhere(first, last, 0, [&](int step) {
        for (int pane = 0; pane < 2; ++pane) {
            StepGraphicPlace place;
            if (GetStepGraphicPlace(step, pane, place) && place.point >= 1 && place.point <= model->pointCount)
                return true;
        }
        return false;
    });
}

void InStepsDataSet::BuildRecordGraphic(int stepIndex, int pane) {
    StepGraphicPlace place;
    if (!GetStepGraphicPlace(stepIndex, pane, place) || place.point < 1) return;
    BuildModelSection(1, place.x, -1, place.point, place.side, place.pane, place.ratio, stepIndex, 0);
    BuildElementsSection(1, -1, -1, place.point, place.side, place.pane, place.ratio, stepIndex, 0);
}
