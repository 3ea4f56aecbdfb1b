// The spans and cantilevers of the frame (data item 1, grid 1). Rows run
// from 0 to numOfSpans + 1: row 0 the left cantilever (or, without one, the
// left end), rows 1..numOfSpans the spans, the last row the right
// cantilever (or the right end).
//
// This holds what the frame-wide operations and the lookups along the frame
// use: the span count, the cantilever flags, the length of every row, the
// row starts and ends in row coordinates, the changed flag per row, the
// middle-strip warning and the two stored end lengths.
#pragma once

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"

class FrameDataSets;
struct NewFrameSettings;

class InSpansDataSet : public FrameItemDataSet {
public:
    InSpansDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    InSpansDataSet();
    InSpansDataSet(const InSpansDataSet&) = default;
    InSpansDataSet& operator=(const InSpansDataSet&) = default;

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    // Discards the cached record pictures from a record on (-1, -1: all).
    void ResetRecordGraphics(int first, int a, int b) { DeleteAllRecordShapes(); }
    void Serialize(Archive& ar) override;
    int GetRecordAtX(float location, int currentRecord) override;

    // The number of span rows (numOfSpans + 2) and of supports.
    int GetRowCount() const { return numOfSpans + 2; }
    int GetSupportCount() const { return numOfSpans + 1; }
    int GetLastRow() const { return numOfSpans + 1; }
    float GetSpanLength(int row) const { return spanLength.Get(row); }
    void SetSpanLength(int row, float length) { spanLength.At(row) = length; }
    float GetRowStart(int row) const { return spanPosition.Get(row, 1); }
    float GetRowEnd(int row) const { return spanPosition.Get(row, 2); }
    bool IsRowChanged(int row) const { return lengthChanged.Get(row) != 0; }
    void SetRowChanged(int row, bool changed) { lengthChanged.At(row) = changed ? 1 : 0; }

    // Makes the tables fit numOfSpans (new rows take the default length).
    void ResizeRows();
    void RecalculatePositions();
    void RecalculateClearSpans();
    void RecalculateStripWidth(int row) {}
    void RecalculateEffectiveWidth(int row, int flag) {}
    void RecalculateAllSpans();

    short numOfSpans = 5;
    short leftCantilever = 0;
    short rightCantilever = 0;
    MultiDimArray<float> spanLength;    // by row
    MultiDimArray<float> clearSpan;     // by row
    MultiDimArray<float> spanPosition;  // by row: [1] start, [2] end (row coordinates)
    MultiDimArray<float> slabDepth;     // by row (mm)
    MultiDimArray<short> lengthChanged; // by row
    int middleStripWarning = 0;
    float savedLeftEndLength = 0.0f;
    float savedRightEndLength = 0.0f;
};
