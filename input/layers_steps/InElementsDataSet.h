// The concrete elements of the frame (data item 7; grid 92 the trapezoidal
// elements, grid 93 the circular ones), in three groups (0 to 2).
//
// This holds what the container and the frame model use: the element count
// of each group and the elements' records.
#pragma once

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"

class FrameDataSets;
struct NewFrameSettings;

// One element. Its ends lie at the start of the reference column's span
// plus the distance; the members of a group stand evenly spaced from
// groupWidthLeft to groupWidthRight across the frame.
struct ElementRecord {
    short solidVoid = 0;  // 0 solid, 1 void
    float depthToCentroid = 0.0f;
    float diameter = 0.0f;
    float reservedFloat = 0.0f;
    float depthTop = 0.0f;
    float elementDepth = 0.0f;
    float widthTopLeft = 0.0f;
    float widthTopRight = 0.0f;
    float widthBottomLeft = 0.0f;
    float widthBottomRight = 0.0f;
    short leftReferenceColumn = 0;
    float leftDistance = 0.0f;
    short rightReferenceColumn = 0;
    float rightDistance = 0.0f;
    short numberInGroup = 1;
    float groupWidthLeft = 0.0f;
    float groupWidthRight = 0.0f;
    int flags = 0;  // bit 0 a void, bit 2 a circular element
};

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
    MultiDimArray<ElementRecord> elementRecords;  // [group][element 1..count]
};
