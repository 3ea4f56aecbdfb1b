// The transverse beams per support (data item 5, grid 5).
//
// This holds what the container uses: the change mark per support (-1 while
// unchanged) and the transverse beam type per support.
#pragma once

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"

class FrameDataSets;
struct NewFrameSettings;

class InTransBeamsDataSet : public FrameItemDataSet {
public:
    InTransBeamsDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    InTransBeamsDataSet();
    InTransBeamsDataSet(const InTransBeamsDataSet&) = default;
    InTransBeamsDataSet& operator=(const InTransBeamsDataSet&) = default;

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    void Serialize(Archive& ar) override;
    int GetRecordAtX(float location, int currentRecord) override { return GetSupportIndexAtX(location); }
    void ResetRecordGraphics(int first, int a, int b) { DeleteAllRecordShapes(); }

    void ResizeSupports(int supportCount);
    short GetChangeMark(int support) const { return changeMark.Get(support); }
    void SetChangeMark(int support, short mark) { changeMark.At(support) = mark; }

    MultiDimArray<short> beamType;    // by support (2 is a beam)
    MultiDimArray<short> changeMark;  // by support, -1 unchanged
};
