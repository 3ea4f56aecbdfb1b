// The lookups along the frame: the left-end offset between view and row
// coordinates, the span row and the support at a location, and stepping and
// snapping between the points of the container's frame model.
#include <algorithm>
#include <cmath>

#include "document/dataset/FrameDataSets.h"
#include "document/dataset/FrameItemDataSet.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "model/FrameModel.h"

namespace {

constexpr float kSnapMinimum = 0.1f;

}  // namespace

float FrameItemDataSet::PointLocation(FrameModel* model, InSpansDataSet* spans, int point) {
    return spans->GetRowStart(model->GetPointRow(point)) + model->GetPointOffset(point);
}

float FrameItemDataSet::GetLeftEndOffset() {
    InSpansDataSet* spans = GetSpans();
    if (!spans || spans->leftCantilever) return 0.0f;
    float offset = spans->GetSpanLength(0);
    auto* columns = itemList ? dynamic_cast<InColumnsDataSet*>(itemList->GetItem(2, 0)) : nullptr;
    if (columns) {
        offset = std::max(offset, 0.5f * columns->parallelDimension.Get(1, 1));
        offset = std::max(offset, 0.5f * columns->parallelDimension.Get(1, 2));
    }
    return offset;
}

bool FrameItemDataSet::ClampToFrame(float location, float* rowLocation) {
    InSpansDataSet* spans = GetSpans();
    float x = location - GetLeftEndOffset();
    if (spans) {
        const float start = spans->GetRowStart(0);
        const float end = spans->GetRowEnd(spans->GetLastRow());
        if (x < start) x = start;
        if (x > end) x = end;
    }
    *rowLocation = x;
    return spans != nullptr;
}

int FrameItemDataSet::GetSpanIndexAtX(float location) {
    InSpansDataSet* spans = GetSpans();
    if (!spans) return -1;
    float x = 0.0f;
    ClampToFrame(location, &x);
    for (int r = 0; r <= spans->GetLastRow(); ++r)
        if (spans->GetRowStart(r) <= x && x <= spans->GetRowEnd(r)) return r;
    return -1;
}

int FrameItemDataSet::GetSupportIndexAtX(float location) {
    InSpansDataSet* spans = GetSpans();
    if (!spans) return -1;
    float x = 0.0f;
    ClampToFrame(location, &x);
    const int supports = spans->GetSupportCount();
    auto middle = [&](int row) { return spans->GetRowStart(row) + 0.5f * spans->GetSpanLength(row); };
    for (int i = 1; i <= supports; ++i) {
        const float from = i == 1 ? spans->GetRowStart(0) : middle(i - 1);
        const float to = i == supports ? spans->GetRowEnd(i) : middle(i);
        if (from <= x && x <= to) return i - 1;
    }
    return -1;
}

int FrameItemDataSet::SnapToModelPoint(float* location, float tolerance) {
    if (!location) return 0;
    float x = 0.0f;
    ClampToFrame(*location, &x);
    const float offset = GetLeftEndOffset();
    FrameModel* model = GetContainerModel();
    InSpansDataSet* spans = GetSpans();
    int snapped = 0;
    if (model && spans && model->GetPointCount() > 0 && std::fabs(tolerance) >= kSnapMinimum) {
        short index = 1;
        int p = model->FindGlobalPointIndex(x, &index);
        if (p >= 1) {
            const float atP = PointLocation(model, spans, p);
            if (std::fabs(x - atP) >= kSnapMinimum) {
                float best = atP;
                float distance = std::fabs(x - atP);
                if (p + 1 <= model->GetPointCount()) {
                    const float atNext = PointLocation(model, spans, p + 1);
                    if (std::fabs(atNext - x) < distance) {
                        best = atNext;
                        distance = std::fabs(atNext - x);
                    }
                }
                // The size of the tolerance only decides whether snapping is
                // on at all; the point must lie within the tolerance itself,
                // so a negative one never reaches a point.
                if (distance <= tolerance) {
                    x = best;
                    snapped = 1;
                }
            }
        }
    }
    *location = x + offset;
    return snapped;
}

int FrameItemDataSet::GetNextPointLocation(float* location) {
    if (!location) return 1;
    float x = 0.0f;
    ClampToFrame(*location, &x);
    FrameModel* model = GetContainerModel();
    InSpansDataSet* spans = GetSpans();
    if (!model || !spans || model->GetPointCount() < 1) return 1;
    short index = 1;
    int p = model->FindGlobalPointIndex(x, &index) + 1;
    if (p > model->GetPointCount() || p < 1) p = 1;
    *location = PointLocation(model, spans, p) + GetLeftEndOffset();
    return 1;
}

int FrameItemDataSet::GetPreviousPointLocation(float* location) {
    if (!location) return 1;
    float x = 0.0f;
    ClampToFrame(*location, &x);
    FrameModel* model = GetContainerModel();
    InSpansDataSet* spans = GetSpans();
    if (!model || !spans || model->GetPointCount() < 1) return 1;
    const int count = model->GetPointCount();
    short index = 1;
    int p = model->FindGlobalPointIndex(x, &index);
    if (p < 1) p = count;
    if (x == PointLocation(model, spans, p)) {
        --p;
        if (p < 1) p = count;
    }
    *location = PointLocation(model, spans, p) + GetLeftEndOffset();
    return 1;
}
