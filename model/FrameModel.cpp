#include "model/FrameModel.h"

#include <algorithm>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InSpansDataSet.h"

namespace {

constexpr float kAtPointTolerance = 0.01f;

}  // namespace

FrameModel::FrameModel(int mode, FrameDataSets* sets) : globalPoints(0.0f, 1, 2), mode(mode), dataSets(sets) {}

FrameModel::FrameModel(const FrameModel& other, FrameDataSets* sets)
    : numOfPoints(other.numOfPoints),
      globalPoints(other.globalPoints),
      sectionMinX(other.sectionMinX),
      sectionMinY(other.sectionMinY),
      sectionMaxX(other.sectionMaxX),
      sectionMaxY(other.sectionMaxY),
      mode(other.mode),
      dataSets(sets) {}

FrameModel::~FrameModel() = default;

void FrameModel::SetPoints(const std::vector<std::pair<int, float>>& points) {
    const int n = static_cast<int>(std::min<size_t>(points.size(), 32766));
    globalPoints.Create(0.0f, n + 1, 2);
    for (int i = 0; i < n; ++i) {
        globalPoints.At(i + 1, 0) = static_cast<float>(points[i].first);
        globalPoints.At(i + 1, 1) = points[i].second;
    }
    numOfPoints = static_cast<short>(n);
}

void FrameModel::Recalculate() {
    // The points of the frame's outline: the start of every row the frame
    // has and the end of the last one.
    InSpansDataSet* spans = dataSets ? dataSets->GetSpansDataSet() : nullptr;
    std::vector<std::pair<int, float>> points;
    if (spans) {
        const int last = spans->GetLastRow();
        int lastRow = -1;
        for (int r = 0; r <= last; ++r) {
            if (spans->GetSpanLength(r) <= 0.0f) continue;
            points.emplace_back(r, 0.0f);
            lastRow = r;
        }
        if (lastRow >= 0) points.emplace_back(lastRow, spans->GetSpanLength(lastRow));
    }
    SetPoints(points);
}

int FrameModel::FindGlobalPointIndex(float location, short* index) const {
    int start = index ? *index : 1;
    if (start < 1) start = 1;
    int found = 0;
    InSpansDataSet* spans = dataSets ? dataSets->GetSpansDataSet() : nullptr;
    for (int p = start; p <= numOfPoints; ++p) {
        const float at = (spans ? spans->GetRowStart(GetPointRow(p)) : 0.0f) + GetPointOffset(p);
        if (at > location + kAtPointTolerance) break;
        found = p;
    }
    if (index) *index = static_cast<short>(found);
    return found;
}

void FrameModel::GetSectionExtents(float* minX, float* minY, float* maxX, float* maxY) const {
    if (minX) *minX = sectionMinX;
    if (minY) *minY = sectionMinY;
    if (maxX) *maxX = sectionMaxX;
    if (maxY) *maxY = sectionMaxY;
}

void FrameModel::GetExtents(int view, float* maximum, float* minimum) const {
    if (maximum) *maximum = 0.0f;
    if (minimum) *minimum = 0.0f;
}

bool FrameModel::GetOutlineCircle(int, int, float*, float*, float*, float*, int*) const { return false; }

bool FrameModel::GetOutlineSegment(int, int, float*, float*, float*, float*, int*) const { return false; }

bool FrameModel::GetSupportSymbol(int, int, float*, float*, int* kind, float*, float*, float*) const {
    if (kind) *kind = 3;  // the end marker
    return false;
}
