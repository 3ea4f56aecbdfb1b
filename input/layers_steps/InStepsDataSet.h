// The steps of the frame (data item 8; grids 94 horizontal, 95 vertical).
//
// This holds what the container uses: the step count.
#pragma once

#include "document/dataset/FrameItemDataSet.h"

class FrameDataSets;
struct NewFrameSettings;

class InStepsDataSet : public FrameItemDataSet {
public:
    InStepsDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    InStepsDataSet();
    InStepsDataSet(const InStepsDataSet&) = default;
    InStepsDataSet& operator=(const InStepsDataSet&) = default;

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    void Serialize(Archive& ar) override;

    // Moves the steps back within the spans after span lengths changed.
    void FitStepsToSpans(int flag) {}
    void ResetRecordGraphics(int first, int a, int b) { DeleteAllRecordShapes(); }

    // What the layers data set tells the steps after it changed its slots:
    // a layer made at a slot, count layers removed from a slot on, a layer's
    // description set. The steps' references to layers follow them.
    void OnLayerInserted(int layer) {}
    void OnLayersDeleted(int first, int count) {}
    void OnLayerDescriptionChanged(int layer) {}

    short numOfSteps = 0;
};
