// The spans and cantilevers of the frame (data item 1, grid 1), the spine
// every other data set indexes by.
//
// Span index: with n = numOfSpans, index 0 is the left cantilever, 1 to n
// the spans between supports, n + 1 the right cantilever. Slots 0 and n + 1
// exist whether or not the frame has the cantilever: without one the slot
// holds the end offset, the distance from the end support's centreline to
// the end of the frame. The members that exist are the indices
// 1 - leftCantilever to n + rightCantilever. Supports are numbered 1 to
// numOfSupports = n + 1; support i stands at the left end of span i. Grid
// record r is span index r (n + 2 rows).
//
// Positions: `spanPosition` is measured from the left end of the first
// member that exists (0 at the tip of a left cantilever, else at support
// 1); `edgePosition` from the left end of the frame, end offsets included.
// Both are [index][1] start and [index][2] end, with a zero-length entry at
// n + 2 marking the right end of the frame. Lengths in mm.
#pragma once

#include <string>

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"
#include "input/geometry/GeometryCommon.h"

class FrameDataSets;
struct NewFrameSettings;

class InSpansDataSet : public FrameItemDataSet {
public:
    InSpansDataSet(const NewFrameSettings& settings, CGridDataItemList* owner);
    InSpansDataSet();
    InSpansDataSet(const InSpansDataSet&) = default;
    InSpansDataSet& operator=(const InSpansDataSet&) = default;
    // Takes over a copy that a record was read into.
    InSpansDataSet& operator=(InSpansDataSet&&) = default;

    // ------------------------------------------------ cell interface
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    // Rebuilds the row titles; n + 2.
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override;
    std::string GetDisabledReason(int col, int row, int gridId, int sub) override;
    bool IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) override { return false; }
    int GetRecordAtX(float location, int currentRecord) override { return GetSpanIndexAtX(location); }

    // ------------------------------------------------ file
    void Serialize(Archive& ar) override;
    // The spans' part of a legacy text frame file (numOfSpans and the
    // cantilever flags already set): mode 1 stores what it reads, any other
    // mode reads the same tokens and drops them.
    void ReadLegacy(Archive& ar, int mode, float version);

    // ------------------------------------------------ derived geometry
    // Every table by span or support refitted to numOfSpans, keeping what
    // it holds in the rows that remain (new rows 0).
    void ResizeRows();
    void UpdateSpanPositions();
    void UpdateClearSpans();
    // The columns' transverse spacing at supports span and span + 1 from
    // the panel widths either side.
    void UpdateSupportWidths(int span);
    void UpdateMiddleStripWidth(int span);
    // The effective flange width profile along the frame.
    void UpdateFlangeWidthZones();
    void AddFlangeWidthPoint(float position, float width);
    // The derived values of a new frame, once every data set exists.
    void ApplyNewFrame();
    // The flange width of a beam of web width bw in an available width b
    // for a distance l0 between points of zero moment (internal or external
    // panel by the general data).
    float EffectiveFlangeWidth(float l0, float bw, float b);
    // The design width of a span (in the beams' detailed view also of its
    // neighbours) and the beam flange zones by the design code's rules;
    // force 1 gives a band beam its web width even while the design width
    // is 0. Ignored unless the span exists.
    void RecalculateEffectiveWidth(int span, int force);
    // The column strip widths at both ends of a span and what follows from
    // them. Ignored unless the span exists.
    void RecalculateStripWidth(int span);
    // Every design width back to its default after a change of the strip or
    // member type.
    void ResetDesignWidths();

    // ------------------------------------------------ span changes and cell rules
    bool OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                         int oldSpanCount) override;
    // The third argument is the supports' (see FrameDataSets::DeleteSpans).
    bool OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    // Posts the findings of the input check to the frame's error list;
    // TRUE when none of them is an error.
    bool CheckInput() override;
    std::string GetRefusalReason(int col, int row, int gridId, int sub) override;
    bool OnCellValueChanged(int col, int row, int noApply, int gridId, int sub, DocView* view) override;

    // ------------------------------------------------ location queries
    // 0 before the left end of the frame, 1 on it, 2 beyond its right end.
    int LocateInFrame(int span, float distance) const;
    // Moves a location (distance from the start of span) into the member
    // that holds it; true when the span changed.
    bool NormaliseLocation(short* span, float* distance) const;
    bool NormaliseLocation(int* span, float* distance) const;
    // The member at a position of the spanPosition system; -1 when none.
    int GetSpanAtPosition(float position, bool matchStart, bool matchEnd) const;
    // The larger external edge distance at a support.
    float GetSupportEdgeDistance(int support) const;

    // ------------------------------------------------ sketches and neighbours
    void RebuildRecordGraphics(bool withNeighbours, int first, int last);
    // The span's slab-end sketch of the pane: its left end in pane 0, its
    // right end in pane 1.
    void BuildRecordGraphic(int record, int pane) override;
    // An end zone without a cantilever has no slab of its own: its row
    // shows the sketch of the span beside it.
    int GetPictureRecord(int record, int subGrid) const override;
    void ApplyDefaultLateralDistribution(int first, int last);
    // The row titles: "LC"/"LE", 1..n, "RC"/"RE".
    void BuildSpanNames();

    // ------------------------------------------------ short forms
    int GetRowCount() const { return numOfSpans + 2; }
    int GetLastRow() const { return numOfSpans + 1; }
    int GetSupportCount() const { return numOfSpans + 1; }
    int GetFirstMember() const { return 1 - leftCantilever; }
    int GetLastMember() const { return numOfSpans + rightCantilever; }
    int GetMemberCount() const { return numOfSpans + leftCantilever + rightCantilever; }
    float GetSpanLength(int span) const { return spanLength.Get(span); }
    float GetRowStart(int span) const { return spanPosition.Get(span, 1); }
    float GetRowEnd(int span) const { return spanPosition.Get(span, 2); }
    bool IsRowChanged(int span) const { return lengthChanged.Get(span) != 0; }
    void SetRowChanged(int span, bool changed) { lengthChanged.At(span) = changed ? 1 : 0; }

    // ------------------------------------------------ members
    short numOfSpans = 0;
    short leftCantilever = 0;
    short rightCantilever = 0;
    short numOfSupports = 1;
    MultiDimArray<float> spanLength;          // [n + 2], field 0
    MultiDimArray<float> slabDepth;           // [n + 2], field 1
    MultiDimArray<float> slabDesignWidth;     // [n + 2], field 2
    MultiDimArray<float> panelWidth;          // [n + 2][3], fields 3, 4 (k = 1 left end, 2 right end)
    MultiDimArray<float> edgeDistance;        // [n + 2][2], fields 5, 6 (k = 0 left end, 1 right end)
    MultiDimArray<float> columnStripWidth;    // [n + 3][3], fields 7, 8
    MultiDimArray<float> middleStripWidth;    // [n + 3][3]
    MultiDimArray<float> spanPosition;        // [n + 3][3]
    MultiDimArray<float> edgePosition;        // [n + 3][3]
    float totalLength = 0;                    // the members that exist, end offsets excluded
    MultiDimArray<float> clearSpan;           // [n + 2]
    MultiDimArray<int> lengthChanged;         // [n + 2], not stored
    MultiDimArray<int> widthChanged;          // [n + 2], not stored
    int middleStripDepthMismatch = 0;         // set by the frame model, not stored
    MultiDimArray<float> reservedSpanValues1;  // [n + 2]
    MultiDimArray<float> reservedSpanValues2;  // [n + 2]
    MultiDimArray<short> reservedSupportFlags;  // [n + 1][3]
    MultiDimArray<float> reservedSupportValues;  // [n + 1][3]
    float savedLeftEndLength = 0;
    float savedRightEndLength = 0;
    short flangeWidthPointCount = 0;
    MultiDimArray<float> flangeWidthPoints;   // [m][2]: position, width
    MultiDimArray<CStr> spanName;             // [n + 2], row titles
    int highlightChanges = 1;
    geomdata::ReservedBlock reserved;

private:
    void SetUpGrid();
    void LoadRecord(Archive& ar);
    // The arrays shaped for n spans, every element 0.
    void CreateArrays(int n);
    bool IsInternalPanel();
    // Every array that follows the spans, for slice insertion and removal.
    template <class F>
    void ForEachSpanArray(F f);
    // A cell of this grid or the beams' in the change colour (only while
    // highlightChanges is 1) or back to white (always).
    void HighlightSpanCell(int gridId, int record, int field);
    void RestoreSpanCell(int gridId, int record, int field);
};
