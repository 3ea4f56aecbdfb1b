// What the loads read of the frame's spans: the span slots with their
// starts, ends and lengths, the frame's two ends, and the two location
// operations of the spans (re-expressing a location from the slot that
// holds it, and telling whether a location lies on the frame).
//
// Slots run from 0 to numOfSpans + 1: slot 0 is the left cantilever or,
// without one, the stub left of the first support; slot numOfSpans + 1 the
// right one. Column k stands at the start of slot k. The frame runs from
// the start of slot 0 to the end of slot numOfSpans + 1 (a missing
// cantilever keeps the remaining end length in its slot).
//
// Without a spans data set (a loads data set outside a container) the frame
// has no span and every location lies at 0, on the frame.
#pragma once

#include "input/geometry/InSpansDataSet.h"

namespace loadsframe {

class FrameSpans {
public:
    explicit FrameSpans(const InSpansDataSet* spans) : s_(spans) {}

    bool IsValid() const { return s_ != nullptr; }
    int SpanCount() const { return s_ ? s_->numOfSpans : 0; }
    int LeftCantilever() const { return s_ ? s_->leftCantilever : 0; }
    int RightCantilever() const { return s_ ? s_->rightCantilever : 0; }
    // The first and last slot of the frame: 1 - leftCantilever and
    // numOfSpans + rightCantilever.
    int FirstSlot() const { return 1 - LeftCantilever(); }
    int LastSlot() const { return SpanCount() + RightCantilever(); }
    int ColumnCount() const { return SpanCount() + 1; }
    float Start(int slot) const { return s_ ? s_->spanPosition.Get(slot, 1) : 0.0f; }
    float End(int slot) const { return s_ ? s_->spanPosition.Get(slot, 2) : 0.0f; }
    float Length(int slot) const { return s_ ? s_->spanLength.Get(slot) : 0.0f; }
    float FrameStart() const { return Start(0); }
    float FrameEnd() const { return End(SpanCount() + 1); }

    // Re-expresses (column, distance) from the slot that holds it: a
    // distance beyond the slot's length moves to the following columns, a
    // negative one (or the free end of a right cantilever) to the preceding
    // ones; a location on a support ends at distance 0 from it. 1 when the
    // column changed.
    int NormaliseLocation(short* column, float* distance) const {
        return s_ && column && distance && s_->NormaliseLocation(column, distance) ? 1 : 0;
    }

    // 0 left of the frame, 1 on it (both ends included), 2 right of it.
    int CheckLocation(short column, float distance) const { return s_ ? s_->LocateInFrame(column, distance) : 1; }

    // The location of (column, distance) along the frame. The free end of a
    // right cantilever (column numOfSpans + 2) lies at the frame's end.
    double X(short column, float distance) const {
        if (column == SpanCount() + 2) return static_cast<double>(FrameEnd()) + distance;
        return static_cast<double>(Start(column)) + distance;
    }

private:
    const InSpansDataSet* s_;
};

}  // namespace loadsframe
