// The transverse beam or band that may run across the frame at each
// support (data item 5, grid 5): its type, its depth from the top of the
// slab and its widths on the two sides of the support centreline, at the
// top and at the bottom.
//
// Arrays are indexed by support i (1 to N, index 0 unused); grid record r
// is support r + 1. The side arrays use k = 1 for the side towards span
// i - 1 (left) and k = 2 for the side towards span i (right). At an end
// support without a cantilever the outer side follows the end length of
// the spans data set. Lengths in mm.
#pragma once

#include <string>

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"
#include "input/geometry/GeometryCommon.h"

class FrameDataSets;
struct NewFrameSettings;

class InTransBeamsDataSet : public FrameItemDataSet {
public:
    InTransBeamsDataSet(const NewFrameSettings& settings, CGridDataItemList* owner);
    InTransBeamsDataSet();
    InTransBeamsDataSet(const InTransBeamsDataSet&) = default;
    InTransBeamsDataSet& operator=(const InTransBeamsDataSet&) = default;
    // Takes over a copy that a record was read into.
    InTransBeamsDataSet& operator=(InTransBeamsDataSet&&) = default;

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override;
    std::string GetDisabledReason(int col, int row, int gridId, int sub) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    bool OnCellValueChanged(int col, int row, int noApply, int gridId, int sub, DocView* view) override;
    // Empty when no support has a transverse beam or band.
    bool IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) override;
    void Serialize(Archive& ar) override;
    int GetRecordAtX(float location, int currentRecord) override { return GetSupportIndexAtX(location); }

    // After the view flipped detailView: the simple view makes the bottom
    // widths equal the top ones.
    void ApplyDetailViewChange();
    // The outer side of an end support follows the end length (end 0 the
    // left end, numOfSpans + 1 the right end).
    void UpdateEndSupport(int end);
    void ApplyDefaultLateralDistribution(int first, int last);
    // The support sketches of records first to last (negative: the first
    // or the last record); the first argument is not read.
    void RebuildRecordGraphics(bool withNeighbours, int first, int last);
    // Pane 0's sketch (BuildSupportSketch); pane 1 has none.
    void BuildRecordGraphic(int record, int pane) override;
    // Pane 0 of a record: the slab either side of the support with the
    // transverse beam below it.
    void BuildSupportSketch(int record);
    // The sizes drawn for support i; a substitute paints the shape (when
    // given) in the placeholder colour.
    float GetSketchDepth(int support, Shape2D* shape);
    float GetSketchSideTop(int support, int side, Shape2D* shape);
    float GetSketchSideBottom(int support, int side, Shape2D* shape);
    bool OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                         int oldSpanCount) override;
    bool OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) override;
    // Posts the transverse beams' messages; false when any was posted.
    bool CheckInput() override;
    // The arrays shaped for supportCount supports, every element 0.
    void CreateArrays(int supportCount);
    // The container's per-support mark of a changed transverse beam.
    short GetChangeMark(int support) const { return pendingTransverseChange.Get(support); }
    void SetChangeMark(int support, short mark) { pendingTransverseChange.At(support) = mark; }

    MultiDimArray<short> transverseType;        // field 0: 0 none, 1 band, 2 beam
    MultiDimArray<float> transverseDepth;       // fields 1 and 3
    MultiDimArray<float> transverseWidth;       // field 2: the sum of the top sides
    MultiDimArray<float> transverseSideTop;     // fields 4 (k 1), 6 (k 2)
    MultiDimArray<float> transverseSideBottom;  // fields 5 (k 1), 7 (k 2)
    short detailView = 0;
    MultiDimArray<CStr> recordTitles;
    MultiDimArray<short> pendingTransverseChange;  // not stored
    geomdata::ReservedBlock reserved;

private:
    void SetUpGrid();
    void SerializeRecord(Archive& ar);
    int SupportCount() const;
    template <class F>
    void ForEachSupportArray(F f);
    // Half the column below along the frame, else 200.
    float SketchColumnValue(int support);
};
