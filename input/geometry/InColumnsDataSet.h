// The columns and supports of the frame (data item 2, grid 2). Record r of
// the grid is support r + 1; the per-support tables are indexed by support
// number (1 to numOfSpans + 1).
//
// This holds what the frame-wide operations and the lookups use: the two
// column dimensions along the frame per support, the has-column flags and
// the change mark per support (-1 while unchanged).
#pragma once

#include <string>

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"

class FrameDataSets;
struct NewFrameSettings;

class InColumnsDataSet : public FrameItemDataSet {
public:
    InColumnsDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    InColumnsDataSet();
    InColumnsDataSet(const InColumnsDataSet&) = default;
    InColumnsDataSet& operator=(const InColumnsDataSet&) = default;

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    // Discards the cached record pictures from a record on (-1, -1: all).
    void ResetRecordGraphics(int first, int a, int b) { DeleteAllRecordShapes(); }
    void Serialize(Archive& ar) override;
    int GetRecordAtX(float location, int currentRecord) override { return GetSupportIndexAtX(location); }

    // Makes the per-support tables hold supports 1..supportCount.
    void ResizeSupports(int supportCount);
    int GetSupportCount() const { return columnSize.GetExtent(0) - 1; }
    // Dimension 1 or 2 along the frame of a support's column.
    float GetColumnDimension(int support, int which) const { return columnSize.Get(support, which); }
    void SetColumnDimension(int support, int which, float value) { columnSize.At(support, which) = value; }
    short GetChangeMark(int support) const { return changeMark.Get(support); }
    void SetChangeMark(int support, short mark) { changeMark.At(support) = mark; }

    // Sets the support's has-column flag from its dimensions; true when it
    // changed.
    bool UpdateHasColumn(int support);
    // The support index that a text names (a number); negative when none.
    int FindColumnIndex(const std::string& text) const;
    // "" outside 0..last support, "0" for 0, the number otherwise.
    std::string GetGridReference(int support) const;

    MultiDimArray<float> columnSize;  // (support, 3): [1], [2] dimensions along the frame
    MultiDimArray<short> hasColumn;   // by support
    MultiDimArray<short> changeMark;  // by support, -1 unchanged
};
