// What the tendon profiles read of the frame's geometry data sets, in one
// place: the span counts, the start, length and depths of a span row, and
// the strip layout. Every value reads as 0 when the data set is missing.
#pragma once

class CGridDataItemList;
class InSpansDataSet;

namespace tendongeom {

struct SpanCounts {
    short numOfSpans = 0;
    short leftCantilever = 0;
    short rightCantilever = 0;
    // Span slots of the per-span tables: span rows 0 to
    // numOfSpans + rightCantilever.
    int SpanSlots() const { return numOfSpans + rightCantilever + 1; }
    // The spans the frame has, cantilevers included.
    int MemberCount() const { return numOfSpans + leftCantilever + rightCantilever; }
};

SpanCounts GetSpanCounts(CGridDataItemList* owner);
// The spans data set the values of the spans are read from (null where
// missing).
const InSpansDataSet* GetSpans(CGridDataItemList* owner);
// The start of a span row along the frame (the spans' position scale).
float GetSpanStart(CGridDataItemList* owner, int span);
float GetSpanLength(CGridDataItemList* owner, int span);
float GetSlabDepth(CGridDataItemList* owner, int span);
float GetBeamDepth(CGridDataItemList* owner, int span);
// The general data's strip setting: 1 one design strip, 2 or -2 a column
// strip and a middle strip.
short GetStripSetting(CGridDataItemList* owner);
// The magnitude of the strip setting, at least 1.
int GetStripCount(CGridDataItemList* owner);
// 1 a one-way strip of full width, 2 the two-way average strip, 0 a one-way
// strip of nominal width.
short GetStripWidthCode(CGridDataItemList* owner);

}  // namespace tendongeom
