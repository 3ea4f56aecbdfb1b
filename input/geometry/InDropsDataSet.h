// The drop panels and drop caps per support (data item 4, grid 4).
//
// This holds what the container uses: the drop lengths left and right of a
// support and the change mark per support (-1 while unchanged).
#pragma once

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"

class FrameDataSets;
struct NewFrameSettings;

class InDropsDataSet : public FrameItemDataSet {
public:
    InDropsDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    InDropsDataSet();
    InDropsDataSet(const InDropsDataSet&) = default;
    InDropsDataSet& operator=(const InDropsDataSet&) = default;

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    void Serialize(Archive& ar) override;
    int GetRecordAtX(float location, int currentRecord) override { return GetSupportIndexAtX(location); }
    void ResetRecordGraphics(int first, int a, int b) { DeleteAllRecordShapes(); }

    void ResizeSupports(int supportCount);
    short GetChangeMark(int support) const { return changeMark.Get(support); }
    void SetChangeMark(int support, short mark) { changeMark.At(support) = mark; }

    // When the drops at both ends of the span row are together longer than
    // the span, shrinks both to a sixth of the span length, rounded.
    void FitDropsToSpan(int row);

    MultiDimArray<float> dropLength;  // (support, 3): [1] left of the support, [2] right of it
    MultiDimArray<short> changeMark;  // by support, -1 unchanged
};
