// The concrete layers of the frame (data item 6, grid 6).
//
// This holds what the container uses: the layer count and the table of the
// seven part numbers that say which model parts are the beam, the slab and
// the drop panels.
#pragma once

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"

class FrameDataSets;
struct NewFrameSettings;

class InLayersDataSet : public FrameItemDataSet {
public:
    InLayersDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    InLayersDataSet();
    InLayersDataSet(const InLayersDataSet&) = default;
    InLayersDataSet& operator=(const InLayersDataSet&) = default;

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    void Serialize(Archive& ar) override;

    // Rebuild the layers' geometry and labels; nothing while the layer
    // count is negative.
    void RebuildLayerGeometry() {}
    void RebuildLayerLabels() {}
    // Discards the record pictures from a record on (-1, -1: all).
    void ResetRecordGraphics(int first, int a, int b) { DeleteAllRecordShapes(); }

    short numOfLayers = 0;
    MultiDimArray<short> partNumbers;  // entries 0 to 6
};
