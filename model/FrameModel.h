// The geometric model of the frame, built from the input data sets of a
// data-set container. A model has a mode (the container keeps modes 0 and
// 4, the frame document modes 1 and 5 for the calculations).
//
// The global point table: points numbered from 1 to numOfPoints, each a
// span row and an offset from that row's start; a point's location in row
// coordinates is the row's start plus the offset.
#pragma once

#include "foundation/MultiDimArray.h"

class FrameDataSets;

class FrameModel {
public:
    FrameModel(int mode, FrameDataSets* sets);
    // A copy of the other model bound to sets.
    FrameModel(const FrameModel& other, FrameDataSets* sets);
    FrameModel(const FrameModel&) = delete;
    FrameModel& operator=(const FrameModel&) = delete;
    ~FrameModel();

    int GetMode() const { return mode; }
    FrameDataSets* GetDataSets() const { return dataSets; }

    // Rebuilds the model from the container's data sets.
    void Recalculate();

    // The last point at or before the location (row coordinates; a point up
    // to 0.01 after it counts as at it), searching from *index (at least 1);
    // 0 when there is none. *index receives the result.
    int FindGlobalPointIndex(float location, short* index) const;
    short GetPointCount() const { return numOfPoints; }
    int GetPointRow(int point) const { return static_cast<short>(globalPoints.Get(point, 0)); }
    float GetPointOffset(int point) const { return globalPoints.Get(point, 1); }
    // Replaces the point table (rows and offsets of points 1..n).
    void SetPoints(const std::vector<std::pair<int, float>>& points);

    // Drawing extents of the cross-section pictures of the whole frame.
    void GetSectionExtents(float* minX, float* minY, float* maxX, float* maxY) const;
    // Drawing extents and outline of a model view (0-2).
    void GetExtents(int view, float* maximum, float* minimum) const;
    bool GetOutlineCircle(int view, int index, float* x, float* y, float* unused, float* radius, int* style) const;
    bool GetOutlineSegment(int view, int index, float* x1, float* y1, float* x2, float* y2, int* style) const;
    bool GetSupportSymbol(int view, int index, float* x, float* y, int* kind, float* side, float* width,
                          float* height) const;

    short numOfPoints = 0;
    MultiDimArray<float> globalPoints;  // (point, 2): [0] span row, [1] offset
    float sectionMinX = 0.0f, sectionMinY = 0.0f, sectionMaxX = 0.0f, sectionMaxY = 0.0f;

private:
    int mode = 0;
    FrameDataSets* dataSets = nullptr;
};
