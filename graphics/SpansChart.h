// The chart of values along the spans of a frame. Its span list has one
// entry per span position of the frame, cantilevers included: entry 0 the
// left cantilever, 1..n the spans, n + 1 the right cantilever; an end entry
// the frame does not have is a placeholder that is never shown on its own.
// The support labels are the column grid references of the active frame;
// printed, the chart is spread over as many page widths as its spans need
// at the user's number of spans per graphics row.
#pragma once

#include "graphics/Chart2D.h"

class FrameItemDataSet;

class CSpansChart2D : public CChart2D {
public:
    explicit CSpansChart2D(PrintViewState* view);

    void AddSpan(float length) override;
    float GetXScale(CClipDC* dc, bool recompute) override;
    float GetYScale(CClipDC* dc, bool recompute) override;
    // Normalises the span range in place and answers the length a zoom to
    // it shows: from the middle of the entry before to the middle of the
    // entry after.
    float SumSpanLengths(int& first, int& last) const override;
    void ShowItems(int first, int last, int mode) override;
    void ShowNextItem() override;
    void ShowPreviousItem() override;
    // The spans per graphics row setting, at least 1.
    virtual int GetSpansPerPage() const;
    // Page widths a printed chart of that many real spans takes.
    static int PageWidthsFor(int realSpans, int spansPerPage);

    // A click at a device point of the chart puts its read-out cursor at
    // the clicked place along the frame, snapped to the nearest cut point
    // of the frame model within 5 device units, and shows that place in
    // the dialog bar's X field. The frame is the one whose spans data set
    // is given (null: the current frame document's). False, with nothing
    // changed, for a point off the chart or a chart of no length.
    bool ReadoutAtPoint(int x, int y, FrameItemDataSet* spans = nullptr);

    void SetNoLeftCantilever(bool on) { noLeftCantilever_ = on; }
    void SetNoRightCantilever(bool on) { noRightCantilever_ = on; }
    bool HasNoLeftCantilever() const { return noLeftCantilever_; }
    bool HasNoRightCantilever() const { return noRightCantilever_; }

private:
    bool noLeftCantilever_ = true;
    bool noRightCantilever_ = true;
};
