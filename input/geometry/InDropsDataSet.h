// The drop at every support (data item 4, grid 4): a drop panel or a drop
// cap, a local thickening of the slab soffit around the support. Per
// support: the type, the total depth from the top of the slab, and the plan
// dimensions in two forms. The simple view holds one transverse width and
// one length into the span on each side; the detailed view, which the rest
// of the program reads, holds the widths on each side of the frame line at
// the top and the bottom of the drop and the lengths into each adjacent
// span at the top and the bottom.
//
// Arrays are indexed by support s (1 to N, index 0 unused); grid record r
// is support r + 1. Widths [s][1] are on the right side of the frame line
// (seen from the frame's right end; the free edge side of an external
// panel), [s][2] on the left side. Bottom lengths [s][1] reach into the span
// on the left, [s][2] into the span on the right. Lengths in mm.
#pragma once

#include <string>

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"
#include "input/geometry/GeometryCommon.h"

class FrameDataSets;
struct NewFrameSettings;

class InDropsDataSet : public FrameItemDataSet {
public:
    InDropsDataSet(const NewFrameSettings& settings, CGridDataItemList* owner);
    InDropsDataSet();
    InDropsDataSet(const InDropsDataSet&) = default;
    InDropsDataSet& operator=(const InDropsDataSet&) = default;
    // Takes over a copy that a record was read into.
    InDropsDataSet& operator=(InDropsDataSet&&) = default;

    // ------------------------------------------------ cell interface
    // Posts the drop input's messages; false when any was posted.
    bool CheckInput() override;
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    // The values of the parts of a drop that does not exist are set to 0
    // when their state is asked for.
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override;
    std::string GetDisabledReason(int col, int row, int gridId, int sub) override;
    // The values of the absent parts of every support's drop at 0, as the
    // cells' states keep them.
    void KeepAbsentPartsAtZero();
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    // What follows from an accepted value; false when noApply is set.
    bool OnCellValueChanged(int col, int row, int noApply, int gridId, int sub, DocView* view) override;
    bool OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                         int oldSpanCount) override;
    bool OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) override;
    bool IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) override;
    void Serialize(Archive& ar) override;
    int GetRecordAtX(float location, int currentRecord) override { return GetSupportIndexAtX(location); }

    // ------------------------------------------------ queries and rules
    // 1 when the drops reaching into span k meet, -1 when they are together
    // longer than it, else 0.
    short GetSpanDropContinuity(int span);
    // Drops that together reach beyond the span are cut back to a sixth of
    // it (rounded up to 100 mm) from each side.
    void FitDropsToSpan(int span);
    // After the view flipped detailView: leaving the detailed view makes
    // every drop prismatic with its top dimensions.
    void ApplyViewChange();
    // The edge-side widths of a support follow the slab edge of an external
    // panel (the callers look at the panel type).
    void SetEdgeSideWidths(int support);
    void ApplyDefaultLateralDistribution(int first, int last);
    // Whether a drop exists on the left or right side of a support, or on
    // either.
    bool HasDropLeft(int support);
    bool HasDropRight(int support);
    // The sketches of records first to last (negative: the first or the
    // last record; the flag is not read): pane 0 a section across the frame
    // through the support, pane 1 an elevation along it.
    void RebuildRecordGraphics(bool withNeighbours, int first, int last);
    void BuildRecordGraphic(int record, int pane) override;
    // The sizes drawn for support s; a substitute paints the shape (when
    // given) in the placeholder colour. Side 1: the left length or the
    // right width; side 2: the right length or the left width.
    float GetSketchDepth(int support, Shape2D* shape);
    float GetSketchLengthTop(int support, int side, Shape2D* shape);
    float GetSketchLengthBottom(int support, int side, Shape2D* shape);
    float GetSketchWidthTop(int support, int side, Shape2D* shape);
    float GetSketchWidthBottom(int support, int side, Shape2D* shape);
    void BuildRecordTitles(int count);
    // The legacy text file's drops and bands (mode 1 stores them).
    void ReadLegacy(Archive& ar, int mode, float version);
    // The container's per-support mark of a changed drop (-1: none).
    short GetChangeMark(int support) const { return pendingDropChange.Get(support); }
    void SetChangeMark(int support, short mark) { pendingDropChange.At(support) = mark; }

    // ------------------------------------------------ members (grid field)
    MultiDimArray<float> dropDepth;        // 0 and 4, [N + 2]
    MultiDimArray<float> dropWidth;        // 1, [N + 1]
    MultiDimArray<float> dropLengthLeft;   // 2, [N + 1]
    MultiDimArray<float> dropLengthRight;  // 3, [N + 1]
    MultiDimArray<float> widthTop;         // 5 (k 1), 7 (k 2), [N + 2][3]
    MultiDimArray<float> widthBottom;      // 6 (k 1), 8 (k 2)
    MultiDimArray<float> lengthLeftTop;    // 9, [N + 2]
    MultiDimArray<float> lengthRightTop;   // 11, [N + 2]
    MultiDimArray<float> lengthBottom;     // 10 (k 1 left), 12 (k 2 right)
    MultiDimArray<short> dropType;         // 13: 0 drop panel, 1 drop cap
    int detailView = 0;
    int dropWiderThanColumnStrip = 0;      // set by the frame model, not stored
    MultiDimArray<CStr> recordTitles;
    MultiDimArray<short> pendingDropChange;  // not stored
    geomdata::ReservedBlock reserved;

private:
    void SetUpGrid();
    void SerializeRecord(Archive& ar);
    void CreateArrays(int supportCount);
    int SupportCount() const;
    template <class F>
    void ForEachSupportArray(F f);
    // A cell in the change colour; detailed-view fields by their column.
    void HighlightDropCell(int record, int field);
    float SupportEdgeDistance(int support);
    // A sixth of the narrower panel either side of the support.
    float PanelSubstitute(int support);
    bool HasLeftSide(int support);
    bool HasRightSide(int support);
    // The input check's parts.
    void CheckDropType(int span, float reach, int support, bool continuous);
    void CheckStripWidth(int span, int end, int support);
};
