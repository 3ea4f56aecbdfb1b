// The spans' derived geometry (positions, clear spans, support spacing,
// middle strips, the flange width profile) and the location queries along
// the frame.
#include <algorithm>
#include <cstdlib>

#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

namespace span_geometry {

// An end length down to this (a slightly negative offset read from a file)
// still counts as a length.
constexpr float kLengthTolerance = -0.001f;
// Locations this close to a span end count as at it.
constexpr double kLocationTolerance = 0.000001;

// The design codes whose lateral distribution is not reset by geometry
// edits (BS 8110, SABS-0100, CP 65, CP 2013, IS 456/1343).
bool KeepsLateralDistribution(int code) { return code == 3 || code == 5 || code == 6 || code == 7 || code == 8; }

}  // namespace span_geometry

// Lays the members out twice along the frame. In spanPosition, 0 is the left end of the first
// member, so an end length without a cantilever lies at negative x. In edgePosition, 0 is the
// outer edge of the slab. With ends of 200 and spans of 6000 and 5000, spanPosition holds -200 to
// 0, 0 to 6000, 6000 to 11000 and 11000 to 11200, and edgePosition holds 0 to 200, 200 to 6200,
// 6200 to 11200 and 11200 to 11400. The flange profile and the location queries read these arrays,
// so this must run first after a length changes.
void InSpansDataSet::UpdateSpanPositions() {
    using span_geometry::kLengthTolerance;
    const int n = numOfSpans;
    // A left cantilever does not get its edgePosition(0, 1) written below; it relies on the
    // default set here.
    spanPosition.FillDefault();
    edgePosition.FillDefault();
    totalLength = 0.0f;
    const float leftEnd = spanLength.Get(0);
    // A cantilever is a member and gets its positions in the loop. A plain end length is only an
    // offset outside the members and is left out of totalLength.
    if (!leftCantilever) {
        spanPosition.At(0, 1) = -leftEnd;
        spanPosition.At(0, 2) = 0.0f;
        edgePosition.At(0, 1) = 0.0f;
        edgePosition.At(0, 2) = leftEnd >= kLengthTolerance ? leftEnd : 0.0f;
    }
    float s = 0.0f;
    for (int i = GetFirstMember(); i <= GetLastMember(); ++i) {
        const float length = spanLength.Get(i);
        totalLength += length;
        spanPosition.At(i, 1) = s;
        spanPosition.At(i, 2) = s + length;
        if (i == 0) {
            edgePosition.At(0, 2) = length >= kLengthTolerance ? length : 0.0f;
        } else {
            edgePosition.At(i, 1) = edgePosition.Get(i - 1, 2);
            edgePosition.At(i, 2) = edgePosition.Get(i, 1) + length;
        }
        s += length;
    }
    const int k = n + 1;
    const float rightEnd = spanLength.Get(k);
    if (!rightCantilever) {
        spanPosition.At(k, 1) = totalLength;
        spanPosition.At(k, 2) = totalLength + rightEnd;
        edgePosition.At(k, 1) = edgePosition.Get(n, 2);
        edgePosition.At(k, 2) = rightEnd >= kLengthTolerance ? edgePosition.Get(n, 2) + rightEnd : edgePosition.Get(n, 2);
    }
    // The zero-length entry that marks the right end of the frame.
    const float end = spanPosition.Get(k, 1) + rightEnd;
    // LocateInFrame accepts span n + 2 when there is a right cantilever, and this entry gives that
    // index a position.
    spanPosition.At(k + 1, 1) = end;
    spanPosition.At(k + 1, 2) = end;
    const float edgeEnd = rightEnd >= kLengthTolerance ? edgePosition.Get(k, 1) + rightEnd : edgePosition.Get(k, 1);
    edgePosition.At(k + 1, 1) = edgeEnd;
    edgePosition.At(k + 1, 2) = edgeEnd;
}

// Takes from each length half the column and the capital at both ends. A 6000 span between 400
// columns without capitals has a clear span of 5600. The loop covers members only, so an end
// length without a cantilever gets no clear span here.
void InSpansDataSet::UpdateClearSpans() {
    const int n = numOfSpans;
    InColumnsDataSet* columns = geomdata::ItemAs<InColumnsDataSet>(itemList, 2);
    for (int i = GetFirstMember(); i <= GetLastMember(); ++i) {
        float clear = spanLength.Get(i);
        // Only the column below the floor makes the face of a support.
        if (columns && i > 0) clear -= 0.5f * columns->parallelDimension.Get(i, 2) + columns->capitalDepth.Get(i);
        // Member i runs from support i to support i + 1. Cantilever 0 therefore has a support only
        // at its right end, and cantilever n + 1 only at its left end.
        if (columns && i < n + 1)
            clear -= 0.5f * columns->parallelDimension.Get(i + 1, 2) + columns->capitalDepth.Get(i + 1);
        clearSpan.At(i) = clear;
    }
}

// Derives the transverse column spacing at the two supports of a span from the panel widths
// meeting there. An internal panel averages both sides; otherwise the sides are added, each less
// its edge distance. With widths of 4000 and edge distances of 500, that gives 3500 + 3500 = 7000.
// An outer support without a cantilever has one side only, which is doubled.
void InSpansDataSet::UpdateSupportWidths(int span) {
    InColumnsDataSet* columns = geomdata::ItemAs<InColumnsDataSet>(itemList, 2);
    if (!columns) return;
    const int n = numOfSpans;
    const bool internal = IsInternalPanel();
    for (int i = span; i <= span + 1; ++i) {
        if (i < 1 || i > numOfSupports) continue;
        const bool onlyRight = i == 1 && !leftCantilever;
        const bool onlyLeft = !onlyRight && i == numOfSupports && !rightCantilever;
        const float left = panelWidth.Get(i - 1, 2);
        const float right = panelWidth.Get(i, 1);
        float w = 0.0f;
        if (onlyRight) {
            // A width of 0 is treated as not entered yet, and the spacing keeps its former value.
            if (right == 0.0f) continue;
            w = internal ? right : 2.0f * (panelWidth.Get(1, 1) - edgeDistance.Get(1, 0));
        } else if (onlyLeft) {
            if (left == 0.0f) continue;
            w = internal ? left : 2.0f * (panelWidth.Get(n, 2) - edgeDistance.Get(n, 1));
        } else {
            if (left == 0.0f || right == 0.0f) continue;
            w = internal ? 0.5f * (left + right)
                         : (left - edgeDistance.Get(i - 1, 1)) + (right - edgeDistance.Get(i, 0));
        }
        // Nothing is coloured or marked unless the value differs, so repeated calls leave the
        // columns grid alone.
        if (w == columns->transverseSpacing.Get(i)) continue;
        columns->transverseSpacing.At(i) = w;
        const bool hasColumn = columns->columnHeightAbove.Get(i) > 0.0f || columns->columnHeightBelow.Get(i) > 0.0f;
        if (highlightChanges == 1 && hasColumn && itemList)
            itemList->HighlightCells(2, i - 1, 10, i - 1, 10, geomdata::kChangeColour, 0, 0, 0, true);
        MarkForUpdate(2);
    }
}

// Must follow a change of the column strip, as the middle strip is what remains of the panel
// width. The absolute value makes -2 count as two strips here too.
void InSpansDataSet::UpdateMiddleStripWidth(int span) {
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    const bool twoStrips = general && std::abs(static_cast<int>(general->numOfStrips)) == 2;
    for (int k = 1; k <= 2; ++k)
        middleStripWidth.At(span, k) = twoStrips ? panelWidth.Get(span, k) - columnStripWidth.Get(span, k) : 0.0f;
}

// Appends a step of the width profile: the width holds from the previous point up to this
// position. Row 0 is the start of the frame and is not counted, so count points need count + 1
// rows. The extra rows save a resize for each point.
void InSpansDataSet::AddFlangeWidthPoint(float position, float width) {
    ++flangeWidthPointCount;
    const int count = flangeWidthPointCount;
    if (flangeWidthPoints.GetExtent(0) < count + 1) flangeWidthPoints.Resize(count + 10, 2);
    flangeWidthPoints.At(count, 0) = position;
    flangeWidthPoints.At(count, 1) = width;
}

// Rebuilds the whole profile, whichever span changed. Two zones of 900 in a 6000 span, 1200 and
// 1100 wide with 2000 between them, give the points 900/1200, 5100/2000 and 6000/1100, measured
// from the start of the span.
void InSpansDataSet::UpdateFlangeWidthZones() {
    flangeWidthPointCount = 0;
    flangeWidthPoints.FillDefault();
    flangeWidthPoints.At(0, 0) = spanPosition.Get(0, 1);
    flangeWidthPoints.At(0, 1) = 0.0f;

    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    InBeamsDataSet* beams = geomdata::ItemAs<InBeamsDataSet>(itemList, 3);
    // Leaving here or at the next return means a profile without points, which is the result for
    // every other strip arrangement.
    if (!general || !beams) return;
    const bool nominalOneStrip = std::abs(static_cast<int>(general->numOfStrips)) == 1 && general->stripWidthType == 0;
    const bool beamTwoStrips = general->numOfStrips == 2 && general->memberType == 1;
    if (!nominalOneStrip && !beamTwoStrips) return;

    const int n = numOfSpans;
    for (int i = GetFirstMember(); i <= GetLastMember(); ++i) {
        const float length = spanLength.Get(i);
        const float leftLength = beams->leftFlangeZoneLength.Get(i);
        const float leftWidth = beams->leftFlangeZoneWidth.Get(i);
        const float rightLength = beams->rightFlangeZoneLength.Get(i);
        const float rightWidth = beams->rightFlangeZoneWidth.Get(i);
        if (leftLength > 0.0f) AddFlangeWidthPoint(spanPosition.Get(i, 1) + leftLength, leftWidth);
        float endWidth = 0.0f;
        if (leftLength != length) {
            endWidth = slabDesignWidth.Get(i);
            if (rightLength > 0.0f) {
                endWidth = rightWidth;
                // When the two zones meet or overlap there is no centre part, and its point is
                // left out so that positions do not run backwards.
                if (length > leftLength + rightLength)
                    AddFlangeWidthPoint(spanPosition.Get(i, 2) - rightLength, slabDesignWidth.Get(i));
            }
            AddFlangeWidthPoint(spanPosition.Get(i, 2), endWidth);
        } else {
            // The left zone covers the whole span.
            endWidth = leftWidth;
        }
        // The profile runs on over the end length beyond the last support at the width with which
        // the last span ended.
        if (i == n && !rightCantilever && spanLength.Get(n + 1) > 0.0f)
            AddFlangeWidthPoint(spanPosition.Get(n + 1, 2), endWidth);
    }
    // Row 0 takes the width of the first step, so the profile starts at its real width and not at
    // 0.
    if (flangeWidthPointCount >= 1) flangeWidthPoints.At(0, 1) = flangeWidthPoints.Get(1, 1);
}

// Derives everything that depends on the spans of a newly set up frame. Highlighting is off
// meanwhile, so that values worked out for the first time are not coloured as changes. Positions
// come first because the strip widths rebuild the flange profile from them.
void InSpansDataSet::ApplyNewFrame() {
    highlightChanges = 0;
    UpdateSpanPositions();
    if (InPrestressDataSet* prestress = geomdata::ItemAs<InPrestressDataSet>(itemList, 16))
        prestress->UpdateSpanLengths();
    UpdateClearSpans();
    for (int i = GetFirstMember(); i <= GetLastMember(); ++i) {
        RecalculateStripWidth(i);
        RecalculateEffectiveWidth(i, 1);
        UpdateSupportWidths(i);
    }
    // The end lengths the next change of the spans starts from.
    savedLeftEndLength = spanLength.Get(0);
    savedRightEndLength = spanLength.Get(numOfSpans + 1);
    highlightChanges = 1;
}

// ------------------------------------------------------------ location queries

int InSpansDataSet::LocateInFrame(int span, float distance) const {
    // Returns 0 before the frame, 1 inside it and 2 beyond it. End lengths without a cantilever
    // count as inside when reached by distance from a member: span 1 at -150 is inside if the left
    // end is 200. Naming span 0 itself without a cantilever gives 0.
    if (span < 1 - leftCantilever) return 0;
    if (span > numOfSupports + rightCantilever) return 2;
    const float p = spanPosition.Get(span, 1) + distance;
    if (p < spanPosition.Get(0, 1)) return 0;
    if (p > spanPosition.Get(numOfSpans + 1, 2)) return 2;
    return 1;
}

// Moves a location into the member it really lies in. In a 6000 span, a distance of 7000 becomes
// 1000 in the next span, and -500 in span 2 becomes 5500 in span 1. A distance equal to the length
// becomes 0 in the next span. Returns whether the span index changed.
bool InSpansDataSet::NormaliseLocation(int* span, float* distance) const {
    using span_geometry::kLocationTolerance;
    if (!span || !distance) return false;
    const int n = numOfSpans;
    const int start = *span;
    int s = *span;
    float d = *distance;
    // The tolerance is far below a float's resolution at span lengths:
    // the comparisons are made in double precision.
    if (d > kLocationTolerance) {
        while (s <= n + rightCantilever) {
            if (static_cast<double>(d) <= static_cast<double>(spanLength.Get(s)) - kLocationTolerance) break;
            // A location beyond the end of the last member stays in it.
            if (s == n + 1) break;
            d -= spanLength.Get(s);
            ++s;
        }
    } else if (d < -kLocationTolerance || s == n + 2) {
        // The first member has nothing to its left, so a location before it stays there with a
        // negative distance.
        while (s > 1 - leftCantilever) {
            --s;
            d += spanLength.Get(s);
            if (static_cast<double>(d) >= -kLocationTolerance && s != n + 2) break;
        }
    }
    *span = s;
    *distance = d;
    return s != start;
}

bool InSpansDataSet::NormaliseLocation(short* span, float* distance) const {
    if (!span) return false;
    int s = *span;
    const bool changed = NormaliseLocation(&s, distance);
    *span = static_cast<short>(s);
    return changed;
}

// Finds the member or end length at x, or -1. The flags say who owns a boundary: at 6000 between
// spans 1 and 2, matchStart alone gives 2, matchEnd alone gives 1, both give 1 and neither gives
// -1. The comparisons are exact, so x should come from spanPosition itself when a boundary is
// meant.
int InSpansDataSet::GetSpanAtPosition(float x, bool matchStart, bool matchEnd) const {
    const int n = numOfSpans;
    // A negative end length makes its from position larger than its to position, so the range test
    // fails and the search goes on to the members.
    if (!leftCantilever && (x < 0.0f || (x <= 0.0f && matchEnd)))
        if (spanPosition.Get(0, 1) <= x && x <= spanPosition.Get(0, 2)) return 0;
    const float lastEnd = spanPosition.Get(n, 2);
    if (!rightCantilever && (x > lastEnd || (x >= lastEnd && matchStart)))
        if (spanPosition.Get(n + 1, 1) <= x && x <= spanPosition.Get(n + 1, 2)) return n + 1;
    for (int i = GetFirstMember(); i <= GetLastMember(); ++i) {
        const float from = spanPosition.Get(i, 1);
        const float to = spanPosition.Get(i, 2);
        if (matchStart && x == from) return i;
        if (matchEnd && x == to) return i;
        if (from < x && x < to) return i;
    }
    return -1;
}

// Takes the larger edge distance of the two members meeting at the support. At an outer support
// without a cantilever only the inner member is asked.
float InSpansDataSet::GetSupportEdgeDistance(int support) const {
    float r = 0.0f;
    if (support > 1 - leftCantilever) r = edgeDistance.Get(support - 1, 1);
    if (support < numOfSupports + rightCantilever && edgeDistance.Get(support, 0) > r) r = edgeDistance.Get(support, 0);
    return r;
}

// ------------------------------------------------------------ sketches and neighbours

void InSpansDataSet::RebuildRecordGraphics(bool withNeighbours, int first, int last) {
    // A negative first or last stands for the first or last member.
    const int b = std::max(first, GetFirstMember());
    int e = last < GetFirstMember() ? GetLastMember() : last;
    e = std::max(e, b);
    DeleteRecordGraphics(b, e, 0);
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    InBeamsDataSet* beams = geomdata::ItemAs<InBeamsDataSet>(itemList, 3);
    // The spans with a slab-end picture are one run of records.
    if (const InSpansDataSet* frame = GetSpans())
        MarkRecordsStale(std::max(b, frame->GetFirstMember()), std::min(e, frame->GetLastMember()), 0);
    for (int i = b; i <= e; ++i) {
        if (withNeighbours && general && general->memberType == 1 && beams) {
            const int record = beams->SpanIndexToRecord(static_cast<short>(i));
            beams->RebuildRecordGraphics(false, record, record);
        }
    }
    if (withNeighbours) {
        // Span i rests on supports i and i + 1, and support records count from 0. Span 2 of three
        // gives records 1 and 2. The limits keep a cantilever on its single support.
        const int g = std::min(std::max(b, 1), static_cast<int>(numOfSupports)) - 1;
        const int h = std::min(static_cast<int>(numOfSupports), e + 1) - 1;
        if (auto* trans = geomdata::ItemAs<InTransBeamsDataSet>(itemList, 5)) trans->RebuildRecordGraphics(false, g, h);
        if (auto* drops = geomdata::ItemAs<InDropsDataSet>(itemList, 4)) drops->RebuildRecordGraphics(false, g, h);
    }
}

void InSpansDataSet::BuildRecordGraphic(int record, int pane) { BuildSlabSketch(record, pane + 1, record, pane); }

int InSpansDataSet::GetPictureRecord(int record, int subGrid) const {
    if (subGrid != 0 || numOfSpans < 1) return record;
    // An end length without a cantilever shows the picture of the span next to it.
    if (record == 0 && !leftCantilever) return 1;
    if (record == numOfSpans + 1 && !rightCantilever) return numOfSpans;
    return record;
}

// Here only +2 strips qualify; -2 does not, unlike in the strip width code.
void InSpansDataSet::ApplyDefaultLateralDistribution(int first, int last) {
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    if (!general || general->numOfStrips != 2 || span_geometry::KeepsLateralDistribution(general->designCodeIdx))
        return;
    if (InLoadsDataSet* loads = geomdata::ItemAs<InLoadsDataSet>(itemList, 9))
        loads->SetDefaultLateralDistribution(first, last);
}
