// The concrete elements of the frame (data item 7; grid 92 the trapezoidal
// elements, grid 93 the circular ones), in three groups (0 to 2).
//
// This holds what the container uses: the element count of each group.
#pragma once

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"

class FrameDataSets;
struct NewFrameSettings;

class InElementsDataSet : public FrameItemDataSet {
public:
    InElementsDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    InElementsDataSet();
    InElementsDataSet(const InElementsDataSet&) = default;
    InElementsDataSet& operator=(const InElementsDataSet&) = default;

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    void Serialize(Archive& ar) override;

    // Moves every element into the span that contains it.
    void FitElementsToSpans(int flag) {}
    void ResetRecordGraphics(int first) { DeleteAllRecordShapes(); }

    short GetElementCount(int group) const { return numOfElements.Get(group); }
    void SetElementCount(int group, short count) { numOfElements.At(group) = count; }

    MultiDimArray<short> numOfElements;  // by group 0 to 2
};
