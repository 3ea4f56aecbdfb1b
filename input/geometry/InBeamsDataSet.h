// The beam of every span and cantilever (data item 3, grid 3): its depth
// (positive for a downturn beam, negative for an upturn beam, 0 for none),
// its width where it meets the slab and at its far face, and the effective
// flange width of the slab acting with it: one width per span in the simple
// view (the span's slab design width of the spans data set), or a left
// zone, a centre zone (the slab design width) and a right zone in the
// detailed view.
//
// The arrays are indexed by span index (0 the left cantilever's slot, n + 1
// the right one's). The grid has one row per member that exists: record r
// is span index r + 1 without a left cantilever and r with one.
#pragma once

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"
#include "input/geometry/GeometryCommon.h"

class FrameDataSets;
struct NewFrameSettings;

class InBeamsDataSet : public FrameItemDataSet {
public:
    InBeamsDataSet(const NewFrameSettings& settings, CGridDataItemList* owner);
    InBeamsDataSet();
    InBeamsDataSet(const InBeamsDataSet&) = default;
    InBeamsDataSet& operator=(const InBeamsDataSet&) = default;
    // Takes over a copy that a record was read into.
    InBeamsDataSet& operator=(InBeamsDataSet&&) = default;

    // ------------------------------------------------ cell interface
    // Switches the detailed view on for Eurocode 2 and CP 2013; never off.
    void OnGeneralDataChanged(int arg) override;
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override;
    // Why a greyed cell takes no value (empty where it takes one).
    std::string GetDisabledReason(int col, int row, int gridId, int sub) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    bool OnCellValueChanged(int col, int row, int noApply, int gridId, int sub, DocView* view) override;
    // Empty unless the frame is of beams.
    bool IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) override;
    void Serialize(Archive& ar) override;
    int GetRecordAtX(float location, int currentRecord) override;

    // ------------------------------------------------ records
    short RecordToSpanIndex(short record) const;
    short SpanIndexToRecord(short span) const;
    void BuildRecordTitles();
    // The arrays shaped for n spans, every element 0.
    void CreateArrays(int n);

    // ------------------------------------------------ commands and neighbours
    void ToggleDetailView();
    void ApplyDefaultLateralDistribution(int first, int last);
    // The section sketches of records first to last (negative: the first
    // or the last record); with neighbours also the spans' sketches and
    // the transverse beams' and drops' at the supports of those spans.
    void RebuildRecordGraphics(bool withNeighbours, int first, int last);
    // One record's sketch for pane 0 (left end) or 1 (right end): the slab
    // and the beam below (or above) it.
    void BuildRecordGraphic(int record, int pane) override;
    // The sizes drawn for a span; a substitute paints the shape (when
    // given) in the placeholder colour.
    float GetSketchDepth(int span, Shape2D* shape);
    float GetSketchTopWidth(int span, Shape2D* shape);
    float GetSketchBottomWidth(int span, Shape2D* shape);

    // ------------------------------------------------ span changes and check
    bool OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                         int oldSpanCount) override;
    bool OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) override;
    // Posts the beams' messages; false when any was posted (the warning
    // that a beam is wider than its column strip included).
    bool CheckInput() override;

    // ------------------------------------------------ members
    MultiDimArray<float> beamDepth;              // [n + 2], field 0
    MultiDimArray<float> beamWidthTop;           // [n + 3], field 1
    MultiDimArray<float> beamWidthBottom;        // [n + 3], field 2
    MultiDimArray<float> leftFlangeZoneLength;   // [n + 3], field 4
    MultiDimArray<float> leftFlangeZoneWidth;    // [n + 3], field 5
    MultiDimArray<float> rightFlangeZoneLength;  // [n + 3], field 7
    MultiDimArray<float> rightFlangeZoneWidth;   // [n + 3], field 8
    MultiDimArray<CStr> recordTitles;            // row titles by span index
    int detailView = 0;
    int beamWiderThanColumnStrip = 0;            // set by the frame model, not stored
    geomdata::ReservedBlock reserved;

private:
    void SetUpGrid();
    void LoadRecord(Archive& ar);
    // 1 when some member has a left or right zone of length and width.
    int DetailViewFromData();
    int SpanCount() const;
    int LeftCantilever() const;
    int RightCantilever() const;
    template <class F>
    void ForEachSpanArray(F f);
    // The eight values of a span (the spans' design width included).
    void CopySpanValues(int to, int from);
    void ClearSpanValues(int span);
};
