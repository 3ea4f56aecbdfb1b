// The column design item: its arrays, kept in step with the design
// rotations, and its record.
#include "design/column/OutColumn.h"

#include "platform/Archive.h"

OutColumn::OutColumn(CDruxDoc* document) : OutSectanal(document) {
    InteractionPoint point;
    designPointRecords.Create(ColumnDesignRecord{}, 2, 3);
    curveInfo.Create(InteractionCurveInfo{}, 2, 4, 20);
    interactionPoints.Create(point, 2, 4, 3, 252);
    variantLabels.Create(CStr(), 2, 5, 3);
    reinforcementRatio.Create(0.0f, 2, 5, 20);
    plasticCentroidDepth.Create(0.0f, 2, 5, 20);
    effectiveDepth.Create(0.0f, 2, 5, 20);
    variantCounts.Create(static_cast<short>(-1), 2, 5);
    barPropertyTable.Create(0.0f, 10, 10);
    layerCount = 0;
    SyncWithDesignPoints();
}

OutColumn::~OutColumn() = default;

void OutColumn::Serialize(Archive& ar) { SerializeBase(ar); }

int OutColumn::InsertDesignPoints(int position, int count) {
    if (count <= 0) return 0;
    if (position < 0) position = interactionPoints.GetExtent(0);
    int r = interactionPoints.InsertSlices(0, position, count);
    r = curveInfo.InsertSlices(0, position, count);
    r = variantLabels.InsertSlices(0, position, count);
    r = reinforcementRatio.InsertSlices(0, position, count);
    r = plasticCentroidDepth.InsertSlices(0, position, count);
    r = effectiveDepth.InsertSlices(0, position, count);
    r = variantCounts.InsertSlices(0, position, count);
    r = designPointRecords.InsertSlices(0, position, count);
    return r;
}

int OutColumn::RemoveDesignPoints(int position, int count) {
    if (count <= 0 || position < 0) return 0;
    int r = interactionPoints.RemoveSlices(0, position, count);
    r = curveInfo.RemoveSlices(0, position, count);
    r = variantLabels.RemoveSlices(0, position, count);
    r = reinforcementRatio.RemoveSlices(0, position, count);
    r = plasticCentroidDepth.RemoveSlices(0, position, count);
    r = effectiveDepth.RemoveSlices(0, position, count);
    r = variantCounts.RemoveSlices(0, position, count);
    r = designPointRecords.RemoveSlices(0, position, count);
    return r;
}

void OutColumn::SyncWithDesignPoints() {
    const int a = static_cast<int>(designPoints.size());
    const int b = interactionPoints.GetExtent(0);
    if (b < a) InsertDesignPoints(b, a - b);
    if (a < b) RemoveDesignPoints(a, b - a);
}

ColumnRotation OutColumn::DesignPointOf(int p) const {
    if (p < 0 || p >= static_cast<int>(designPoints.size())) return ColumnRotation{};
    return designPoints[static_cast<size_t>(p)];
}

void OutColumn::ResetResults() {
    calculated = 1;
    for (int i = 0; i < static_cast<int>(designPoints.size()); ++i) CalcDefinedPoint(i);
}

void OutColumn::PostColumnMessage(int id) {
    postedMessages.push_back(id);
    PostSectionMessage(id, 0, std::string(), std::string());
}
