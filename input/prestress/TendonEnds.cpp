// Where a tendon lies along the frame: its end positions and how they sit
// against the frame's ends, where it starts and ends inside its first and
// last span, the state of a short end span, the strands that run its full
// length in each span, and the default drape locations of its spans between
// the faces of drop panels, columns and transverse beams.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "defaults/items/DefPrestress.h"
#include "document/dataset/FrameDataSets.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

// ---------------------------------------------------------------- tendon ends

float InPrestressDataSet::GetLeftEndLength() const {
    // Finds the largest distance from the frame's left end to the effective start of a tendon
    // anchored to the left of the first support. It reads the stored anchorage positions, so
    // UpdateTendonEnds must have run for the tendons first. With the frame starting at -2000 and
    // the support at 0, effective starts of -1800 and -1500 give 200 and 500, and the result is
    // 500.
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    // Without a left cantilever there is no end span to measure, so the result is 0.
    if (!spans || spans->leftCantilever == 0) return 0.0f;
    const float frameStart = TendonSpanStart(0), support = TendonSpanStart(1);
    float longest = 0.0f;
    const int strips = GetStripCount();
    // Tendons and strips count from 1. A tendon anchored exactly on the support does not pass the
    // strict test below and adds nothing.
    for (short t = 1; t <= tendonCount; ++t)
        for (short s = 1; s <= strips; ++s)
            if (leftAnchoragePosition.Get(t, s) < support)
                longest = std::max(longest, EffectiveStartOf(t, s) - frameStart);
    return longest;
}

// Mirror of GetLeftEndLength: distances are taken back from the frame's right end, for tendons
// whose right anchorage lies beyond the last support.
float InPrestressDataSet::GetRightEndLength() const {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    if (!spans || spans->rightCantilever == 0) return 0.0f;
    const short n = spans->numOfSpans;
    // Slot n + 1 of the span tables is the right cantilever, so its end is the frame's end, while
    // the end of span n is the last support.
    const float frameEnd = TendonSpanEnd(static_cast<short>(n + 1)), support = TendonSpanEnd(n);
    float longest = 0.0f;
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t)
        for (short s = 1; s <= strips; ++s)
            if (rightAnchoragePosition.Get(t, s) > support)
                longest = std::max(longest, frameEnd - EffectiveEndOf(t, s));
    return longest;
}

// Turns a tendon's anchorage input, a column plus a distance from it, into positions along the
// frame, offsets from the frame's two ends and the extent code. The other placement methods read
// these stored values, so run this first after an anchorage changes. Without span data nothing is
// written and the old values stay.
void InPrestressDataSet::UpdateTendonEnds(short tendon, short strip) {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    if (!spans) return;
    const int n = spans->numOfSpans;
    // Column k stands where span k starts, so a column number can be used directly as a span index
    // here. A column at 8000 with a distance of 1500 puts the anchorage at 9500.
    const float start = TendonSpanStart(leftAnchorageColumn.Get(tendon, strip)) +
                        leftAnchorageDistance.Get(tendon, strip);
    const float end = TendonSpanStart(rightAnchorageColumn.Get(tendon, strip)) +
                      rightAnchorageDistance.Get(tendon, strip);
    leftAnchoragePosition.At(tendon, strip) = start;
    rightAnchoragePosition.At(tendon, strip) = end;
    // Both offsets grow inwards from the frame's ends, so one threshold with the same sign serves
    // the two tests that follow.
    leftAnchorageOffset.At(tendon, strip) = start - TendonSpanStart(0);
    rightAnchorageOffset.At(tendon, strip) = TendonSpanEnd(static_cast<short>(n + 1)) - end;
    // Measured from the frame's ends: the spans' positions start at the
    // first support, not at the frame's left end.
    const bool startInside = leftAnchorageOffset.Get(tendon, strip) >= 50.0f;
    const bool endInside = rightAnchorageOffset.Get(tendon, strip) >= 50.0f;
    // The extent is 1 when both anchorages are at the frame's ends, 2 when just the right one lies
    // inside, 3 when just the left one does and 4 when both do. Offsets of 0 and 3000 give 2; an
    // offset of 49 still counts as being at the end. Tests for "3 or 4" elsewhere therefore mean
    // an inside start, and "2 or 4" an inside end.
    short extent = 1;
    if (!startInside && endInside) extent = 2;
    else if (startInside && !endInside) extent = 3;
    else if (startInside && endInside) extent = 4;
    tendonExtent.At(tendon, strip) = extent;
}

// Stores where the tendon starts and stops within one span, measured from the span's start. In a
// span the tendon passes right through these are 0 and the span length. It needs the first and
// last span and the anchorage positions to be up to date, and it changes the stored record in
// place.
void InPrestressDataSet::UpdateSpanTendonExtent(short tendon, short strip, short span) {
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const float length = TendonSpanLength(span);
    r.leftAnchorageInSpan =
        span == firstSpan.Get(tendon, strip) ? leftAnchoragePosition.Get(tendon, strip) - TendonSpanStart(span) : 0.0f;
    r.rightAnchorageInSpan = span == lastSpan.Get(tendon, strip)
                                 ? rightAnchoragePosition.Get(tendon, strip) - TendonSpanStart(span)
                                 : length;
    // The distance left between the tendon's end and the span's end; 0 in a span other than the
    // tendon's last. An end at 6000 in an 8000 span leaves 2000.
    r.rightEndOffset = length - r.rightAnchorageInSpan;
}

// Works out how many strands run the full length of each span by carrying a count from left to
// right. First it finds the count entering the first span, then it corrects that count at each
// support for the strands that stop or start there.
void InPrestressDataSet::UpdateFullLengthStrands(short tendon, short strip) {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    if (!spans) return;
    const short a = firstSpan.Get(tendon, strip);
    const short b = lastSpan.Get(tendon, strip);
    const short cables = ductMaterial.Get(tendon, strip).cableCount;
    const bool leftLive = leftAnchorageType.Get(tendon, strip) == 0;
    const bool rightLive = rightAnchorageType.Get(tendon, strip) == 0;
    // With a live left end and a dead right end the full cable count enters the first span, and
    // neither branch below changes it.
    short entering = cables;
    // With both ends live, restarting strands are added and right-terminating ones taken off over
    // the whole tendon. For 5 cables over two spans, with 2 strands terminating at the right in
    // the first, 5 - 2 = 3 strands enter; the loop below then stores 3 for the first span and 3 +
    // 2 = 5 for the second.
    if (leftLive && rightLive) {
        for (int k = a; k <= b; ++k) {
            const TendonSpanRecord& r = spanRecords.At(tendon, strip, k);
            entering = static_cast<short>(entering + r.leftRestartingStrands - r.rightTerminatingStrands);
        }
    } else if (!leftLive) {
        // With a dead left end, whatever the right end is, the right-terminating strands of all
        // the tendon's spans are missing from the count that enters at the left.
        for (int k = a; k <= b; ++k)
            entering = static_cast<short>(entering - spanRecords.At(tendon, strip, k).rightTerminatingStrands);
    }
    // Covers the whole frame with its cantilevers, not just the tendon's own spans, so that counts
    // left from an earlier, longer tendon are cleared to 0. It must run upwards, because a span's
    // count is built on the one just stored for the span before it.
    for (int k = 1 - spans->leftCantilever; k <= spans->numOfSpans + spans->rightCantilever; ++k) {
        TendonSpanRecord& r = spanRecords.At(tendon, strip, k);
        if (k < a || k > b) {
            r.fullLengthStrands = 0;
            continue;
        }
        short count = k == a ? entering : spanRecords.At(tendon, strip, k - 1).fullLengthStrands;
        count = static_cast<short>(count - r.leftRestartingStrands - r.leftTerminatingStrands);
        // Strands marked as right-terminating in the previous span were not in its full-length
        // count but are present from this span on, so they join here. The first span has no
        // predecessor within the tendon and skips this.
        if (k != a) count = static_cast<short>(count + spanRecords.At(tendon, strip, k - 1).rightTerminatingStrands);
        spanRecords.At(tendon, strip, k).fullLengthStrands = count;
    }
}

// Reports the strands that stop short at either side of a span and where they do so along the
// frame. A caller can pass null for a result it does not need.
void InPrestressDataSet::GetTerminatingStrands(short tendon, short strip, short span, int* leftCount, float* leftX,
                                               int* rightCount, float* rightX) {
    const TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    // Strands that terminate at the left and strands that restart there are reported as one number
    // at one location.
    if (leftCount) *leftCount = r.leftTerminatingStrands + r.leftRestartingStrands;
    if (leftX) *leftX = TendonSpanStart(span) + r.leftTerminationLocation;
    if (rightCount) *rightCount = r.rightTerminatingStrands;
    // The right location is stored as a distance back from the span's end: in a span from 8000 to
    // 16000 a value of 2000 gives 14000.
    if (rightX) *rightX = TendonSpanEnd(span) - r.rightTerminationLocation;
}

// Classifies the tendon's first span by how much of it the tendon occupies, from the left
// anchorage to the span's end. It needs the anchorage position and extent that UpdateTendonEnds
// stores.
short InPrestressDataSet::GetFirstSpanTendonState(short tendon, short strip) {
    const short s0 = firstSpan.Get(tendon, strip);
    const float length = TendonSpanLength(s0);
    // A zero-length span gets a share of 0 instead of a division by zero, and so lands in the
    // short-span branch below.
    const float share = length != 0.0f ? (TendonSpanEnd(s0) - leftAnchoragePosition.Get(tendon, strip)) / length : 0.0f;
    const short orientation = profileOrientation.Get(tendon);
    // Half the span or less counts as short. An anchorage 5000 into an 8000 span leaves 3000 /
    // 8000 = 0.375, which gives 2 for orientation 0 or 1 and 1 for the others. A share of exactly
    // 0.5 is still short.
    if (share <= 0.5f) return (orientation == 0 || orientation == 1) ? 2 : 1;
    const short extent = tendonExtent.Get(tendon, strip);
    // In a span more than half occupied, 1 marks an anchorage inside the frame and 0 a tendon that
    // starts at the frame's end.
    return (extent == 3 || extent == 4) ? 1 : 0;
}

// Mirror of GetFirstSpanTendonState for the last span: the share runs from the span's start to the
// right anchorage, and extents 2 and 4 mean an inside end.
short InPrestressDataSet::GetLastSpanTendonState(short tendon, short strip) {
    const short s1 = lastSpan.Get(tendon, strip);
    const float length = TendonSpanLength(s1);
    const float share =
        length != 0.0f ? (rightAnchoragePosition.Get(tendon, strip) - TendonSpanStart(s1)) / length : 0.0f;
    const short orientation = profileOrientation.Get(tendon);
    if (share <= 0.5f) return (orientation == 0 || orientation == 1) ? 2 : 1;
    const short extent = tendonExtent.Get(tendon, strip);
    return (extent == 2 || extent == 4) ? 1 : 0;
}

// Sets the end-span case of one span. The value 2 matters beyond this file's placement work:
// CalcSpanAngleChange then uses its smallest slope factor, 4, when the span is the tendon's first
// or last.
void InPrestressDataSet::SetAnchorSpanState(short tendon, short strip, short span) {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    const int n = spans ? spans->numOfSpans : 0;
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const short orientation = profileOrientation.Get(tendon);
    const short extent = tendonExtent.Get(tendon, strip);
    // Outside orientations 0 and 1, or for a profile type other than 2 and 3, the case just says
    // whether the tendon has an anchorage inside the frame in this span.
    if ((orientation != 0 && orientation != 1) || (r.profileType != 2 && r.profileType != 3)) {
        const bool interiorStart = span == firstSpan.Get(tendon, strip) && (extent == 3 || extent == 4);
        const bool interiorEnd = span == lastSpan.Get(tendon, strip) && (extent == 2 || extent == 4);
        r.endSpanCase = (interiorStart || interiorEnd) ? 1 : 0;
        return;
    }
    // Profile type 2 in the left cantilever and type 3 in the right one are the ordinary shapes
    // there and get 0. The same types in another span get 2.
    if ((r.profileType == 2 && span == 0) || (r.profileType == 3 && span == n + 1)) r.endSpanCase = 0;
    else r.endSpanCase = 2;
}

// ---------------------------------------------------------------- drape limits at transverse beams

void InPrestressDataSet::CalcTransverseBeamDrapeLimits(short span, short leftSupport, short rightSupport, float* left,
                                                      float* right) {
    // Finds how far the drape must stay from the supports because of transverse beams. Both limits
    // are measured from the span's start; a limit that is dropped falls back to the support line,
    // 0 at the left and the span length at the right. If the span data or an output pointer is
    // missing, the outputs keep the caller's values.
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    InBeamsDataSet* beams = sets ? sets->GetBeamsDataSet() : nullptr;
    InTransBeamsDataSet* trans = sets ? sets->GetTransBeamsDataSet() : nullptr;
    if (!spans || !left || !right) return;
    const int n = spans->numOfSpans;
    const float length = spans->spanLength.Get(span);
    const float slab = spans->slabDepth.Get(span);
    const short memberType = general ? general->memberType : 0;
    const float beamDepth = beams ? beams->beamDepth.Get(span) : 0.0f;
    // The member depth that a transverse beam is compared with: the slab, or the beam for member
    // type 1 when it has a depth of its own.
    float d = slab;
    if (memberType == 1) d = beamDepth < 0.001f ? slab : beamDepth;
    auto type = [&](int s) { return trans ? trans->transverseType.Get(s) : 0; };
    auto depthAt = [&](int s) { return trans ? trans->transverseDepth.Get(s) : 0.0f; };
    auto widthAt = [&](int s, int side) { return trans ? trans->transverseSideTop.Get(s, side) : 0.0f; };
    // Compares the depth ratio, scaled by the fourth root of span over width, with a threshold.
    // For a 250 deep beam on a 200 member in an 8000 span, a width of 500 gives 1.25 * 2 = 2.5 and
    // a width of 1000 gives 1.25 * 1.68 = 2.1. Against 2.2 the first limit stays and the second is
    // dropped. A zero width or depth answers false, which also avoids the division.
    auto ratioBelow = [&](float h, float w, float threshold) {
        if (w <= 0.0f || d == 0.0f) return false;
        return (h / d) * std::pow(length / w, 0.25f) < threshold;
    };
    // Decides whether a transverse beam is too slight to hold the drape back. The cantilever flag
    // refers to the end of a cantilever at its support and selects threshold 1.8; interior spans
    // use 2.2. Member types other than 0 and 1 keep the limit.
    auto memberTests = [&](float w, float h, bool cantilever, bool interior) {
        // true: the limit is dropped (support line)
        if (memberType == 1) {
            if (beamDepth < 0.0f) return true;
            if (w > 0.001f) {
                // A beam no more than a tenth deeper than the member has no effect: for a 500
                // member, anything up to 550 is dropped.
                if (1.1f * beamDepth >= h) return true;
                if (d > 0.001f) {
                    if (cantilever && ratioBelow(h, w, 1.8f)) return true;
                    if (interior && ratioBelow(h, w, 2.2f)) return true;
                }
            }
        } else if (memberType == 0) {
            if (w > 0.001f) {
                if (1.1f * slab >= h) return true;
                if (slab > 0.0f) {
                    if (cantilever && ratioBelow(h, w, 1.8f)) return true;
                    if (interior && ratioBelow(h, w, 2.2f)) return true;
                }
            }
        }
        return false;
    };
    const bool interior = span >= 1 && span <= n;

    // Left limit.
    const int b = leftSupport;
    // Support k stands at the start of span k and support k + 1 at its end. A left support number
    // below 1 lies outside the frame, and type 0 means no transverse beam there.
    if (b < 1 || type(b) == 0) {
        *left = 0.0f;
    } else {
        // Side 2 is the part of the beam to the right of its support, the part that reaches into
        // this span. The right limit below uses side 1 of the next support for the same reason.
        const float w = widthAt(b, 2);
        *left = w;
        // At the frame's left end the drape may start at the span's very start, whatever beam
        // stands there. That is span 0 with a left cantilever and span 1 without one.
        if (span == 1 - spans->leftCantilever) *left = 0.0f;
        else if (memberTests(w, depthAt(b), span == n + 1, interior)) *left = 0.0f;
    }

    // Right limit.
    const int c = rightSupport;
    // The right limit is the span length at the frame's right end, which is span n + 1 with a
    // right cantilever and span n without one.
    if (c > n + 1 || type(c) == 0 || span == n + spans->rightCantilever) {
        *right = length;
    } else {
        const float w = widthAt(c, 1);
        *right = length - w;
        if (memberTests(w, depthAt(c), span == 0, interior)) *right = length;
    }
}

// ---------------------------------------------------------------- default drape locations

void InPrestressDataSet::CalcDefaultDrapeLocations(short tendon, short strip) {
    // The first and last span must already match the anchorages, since spans outside that range
    // keep their old locations.
    for (short k = firstSpan.Get(tendon, strip); k <= lastSpan.Get(tendon, strip); ++k)
        CalcSpanDrapeLocations(tendon, strip, k);
}

// Sets the default straight and draped parts of one span, then the point loads, low point and
// height datum that depend on them. The anchorage locations are refreshed first, because the copy
// of the record taken below must already contain them.
void InPrestressDataSet::CalcSpanDrapeLocations(short tendon, short strip, short span) {
    UpdateSpanTendonExtent(tendon, strip, span);
    FrameDataSets* sets = GetDataSets();
    auto* defaults = dynamic_cast<DefPrestress*>(itemList ? itemList->GetItem(18, 0) : nullptr);
    // The two flags widen choice 3203: the first adds the column faces and the second the
    // transverse beam faces to the drop panel limits. If the defaults are missing, drop panels
    // alone count.
    const bool toColumns = defaults && defaults->drapeToFaces.Get(0) == 'Y';
    const bool toBeams = defaults && defaults->drapeToFaces.Get(1) == 'Y';
    const float length = TendonSpanLength(span);
    const short a = firstSpan.Get(tendon, strip);
    const short b = lastSpan.Get(tendon, strip);
    // This is a working copy. Changes to it reach the stored record at the write-back further
    // down, so a method called before then would still see the old values.
    TendonSpanRecord r = spanRecords.Get(tendon, strip, span);
    const short type = r.profileType;
    // These profile types have a drape between two faces. Types 4 and 7 take the other branch and
    // run from anchorage to anchorage.
    if ((type >= 0 && type <= 3) || type == 5 || type == 6) {
        float start = 0.0f, end = 0.0f;
        const short left = span;
        const short right = static_cast<short>(span + 1);
        switch (r.drapeTo) {
            case 3203: {
                CalcDropPanelDrapeLimits(strip, span, left, right, &start, &end);
                if (toColumns) {
                    float c1 = 0.0f, c2 = 0.0f;
                    GetDrapeLimits(strip, span, left, right, &c1, &c2);
                    // The innermost face governs, so the larger start and the smaller end win.
                    // Starts of 1200 from the drop panel, 200 from the column and 300 from the
                    // beam give 1200.
                    start = std::max(start, c1);
                    end = std::min(end, c2);
                }
                if (toBeams) {
                    float b1 = 0.0f, b2 = 0.0f;
                    CalcTransverseBeamDrapeLimits(span, left, right, &b1, &b2);
                    start = std::max(start, b1);
                    end = std::min(end, b2);
                }
                break;
            }
            case 3204: GetDrapeLimits(strip, span, left, right, &start, &end); break;
            case 3205: CalcTransverseBeamDrapeLimits(span, left, right, &start, &end); break;
            case 3206: CalcDropPanelDrapeLimits(strip, span, left, right, &start, &end); break;
            default: break;
        }
        // Without a reverse curve at an end, a drape that would begin on the support line begins
        // at the anchorage instead. A start set by a face is not 0 and stays as it is.
        if (span == a && reverseCurve.Get(tendon, strip, 1) == 'N' && start == 0.0f) start = r.leftAnchorageInSpan;
        // The exact comparison works because a dropped limit is assigned the span length itself,
        // not a calculated value near it.
        if (span == b && reverseCurve.Get(tendon, strip, 2) == 'N' && end == length) end = r.rightAnchorageInSpan;
        r.leftStraightLength = start;
        r.drapeEnd = end;
        r.leftPointLoadLocation = 0.0f;
        r.rightPointLoadLocation = 0.0f;
    } else if (type == 4 || type == 7) {
        r.leftStraightLength = r.leftAnchorageInSpan;
        r.drapeEnd = r.rightAnchorageInSpan;
    }
    const short extent = tendonExtent.Get(tendon, strip);
    // An anchorage inside the span overrides the face limits: the drape starts right at it. If the
    // drape's end would then lie less than 1 past the start, or before it, the end moves to the
    // span's end. In an 8000 span with the drape ending at 7800, an anchorage at 7850 moves the
    // end to 8000.
    if ((extent == 3 || extent == 4) && span == a) {
        const float x = leftAnchoragePosition.Get(tendon, strip) - TendonSpanStart(span);
        if (r.drapeEnd - 1.0f <= x) r.drapeEnd = length;
        r.leftStraightLength = x;
    }
    // The same at the right. It runs after the left case, so with both anchorages in one span it
    // compares with the start that has just been set.
    if ((extent == 2 || extent == 4) && span == b) {
        const float x = rightAnchoragePosition.Get(tendon, strip) - TendonSpanStart(span);
        if (x <= r.leftStraightLength + 1.0f) r.leftStraightLength = 0.0f;
        r.drapeEnd = x;
    }
    // Taken last, as the blocks above can still move the drape's end.
    r.rightStraightLength = length - r.drapeEnd;
    // The record must be stored before the three calls below, because they work on the stored
    // record by its indices and not on this copy.
    spanRecords.At(tendon, strip, span) = r;
    SetPointLoadLocations(tendon, strip, span);
    CentreLowPoint(tendon, strip, span);
    UpdateProfileHeightDatum(tendon, strip, span);
    (void)sets;
}

// Places the point loads of a harped profile within the drape and clears what the profile type
// does not use. It relies on the drape's start and end being stored already.
void InPrestressDataSet::SetPointLoadLocations(short tendon, short strip, short span) {
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const float drape = r.drapeEnd - r.leftStraightLength;
    switch (r.profileType) {
        case 0: case 1: case 2: case 3:
            r.leftPointLoadLocation = r.rightPointLoadLocation = 0.0f;
            CentreLowPoint(tendon, strip, span);
            break;
        case 4: case 7:
            // Straight types have no drape: the straight parts are set again from the anchorages,
            // so the result does not depend on what the drape limits were.
            r.leftPointLoadLocation = r.rightPointLoadLocation = r.lowPointLocation = 0.0f;
            r.leftStraightLength = r.leftAnchorageInSpan;
            r.drapeEnd = r.rightAnchorageInSpan;
            r.rightStraightLength = TendonSpanLength(span) - r.drapeEnd;
            r.drapeLength = 0.0f;
            break;
        case 5:
            r.drapeLength = 0.0f;
            // One point load in the middle of the drape. A drape from 1000 to 7000 puts it at 1000
            // + 3000 = 4000.
            r.leftPointLoadLocation = r.leftStraightLength + drape * 0.5f;
            r.rightPointLoadLocation = 0.0f;
            r.lowPointLocation = 0.0f;
            break;
        case 6:
            r.drapeLength = 0.0f;
            // Two point loads at the third points: the same drape from 1000 to 7000 gives 3000 and
            // 5000. Both are measured from the span's start, not from the drape's start.
            r.leftPointLoadLocation = r.leftStraightLength + drape / 3.0f;
            r.rightPointLoadLocation = r.leftStraightLength + 2.0f * drape / 3.0f;
            r.lowPointLocation = 0.0f;
            break;
        default: break;
    }
}

// Finds the drape limits set by the drop panels at the two supports, in the same form as
// CalcTransverseBeamDrapeLimits. Only strip 1 is held back by panel lengths; in other strips the
// limits are the support lines. Missing span data or a null output pointer leaves the outputs
// unchanged.
void InPrestressDataSet::CalcDropPanelDrapeLimits(short strip, short span, short leftColumn, short rightColumn,
                                                 float* start, float* end) {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    InBeamsDataSet* beams = sets ? sets->GetBeamsDataSet() : nullptr;
    InDropsDataSet* drops = sets ? sets->GetDropsDataSet() : nullptr;
    if (!spans || !start || !end) return;
    const int n = spans->numOfSpans;
    const int i = span;
    const int l = leftColumn;
    const int r = rightColumn;
    const float length = spans->spanLength.Get(i);
    const float slab = spans->slabDepth.Get(i);
    const short memberType = general ? general->memberType : 0;
    const float beamDepth = beams ? beams->beamDepth.Get(i) : 0.0f;
    // The member depth the panels are compared with is the beam's for member type 1 and the slab's
    // otherwise.
    const float h = memberType == 1 ? beamDepth : slab;
    auto D = [&](int k) { return drops ? drops->dropDepth.Get(k) : 0.0f; };
    auto LL = [&](int k) { return drops ? drops->lengthLeftTop.Get(k) : 0.0f; };
    auto LR = [&](int k) { return drops ? drops->lengthRightTop.Get(k) : 0.0f; };
    // Index 1 is the side of a support towards the previous span and index 2 the side towards the
    // next. A span therefore reads side 2 at its left support and side 1 at its right one.
    auto BL = [&](int k) { return drops ? drops->lengthBottom.Get(k, 1) : 0.0f; };
    auto BR = [&](int k) { return drops ? drops->lengthBottom.Get(k, 2) : 0.0f; };
    auto WL = [&](int k) { return drops ? drops->widthTop.Get(k, 1) : 0.0f; };
    auto WR = [&](int k) { return drops ? drops->widthTop.Get(k, 2) : 0.0f; };
    // True when the bottoms of the panels fill the span completely, for example 3000 + 5000 in an
    // 8000 span. There is then no panel edge within the span, and both limits go back to the
    // span's ends. A cantilever has a panel at its one support, which must fill it alone.
    const bool covered = (i >= 1 && i <= n && BR(l) + BL(r) == length) || (i == 0 && BL(r) == spans->spanLength.Get(0)) ||
                         (i == n + 1 && BR(l) == length);
    const short strips = general ? general->numOfStrips : 1;
    const short fullWidth = general ? general->stripWidthType : 0;
    const float designWidth = spans->slabDesignWidth.Get(i);
    // Whether the drop panel (of depth, top length, widths) is too weak to
    // hold the drape back, at the end with the panel width of that end.
    auto weakPanel = [&](float depth, float panelLength, float widths, int end, float threshold, bool ratioTest) {
        if (memberType == 1) {
            if (beamDepth < slab) return true;
            if (panelLength <= 0.001f) return false;
            // A panel must be more than a tenth deeper than the member to count: over a 200
            // member, one of 220 or less is weak.
            if (depth <= 1.1f * h) return true;
            if (!ratioTest || h == 0.0f) return false;
            // For a 300 deep, 2000 long panel on a 200 member in an 8000 span this is 4^0.25 * 1.5
            // = 2.12. That is weak against the interior threshold 2.2 but strong enough against
            // the cantilever's 1.8.
            const float ratio = std::pow(length / panelLength, 0.25f) * depth / h;
            return ratio < threshold;
        }
        if (memberType == 0) {
            if (depth <= 1.1f * h) return true;
            float f = 1.0f;
            // For a single strip with width type 0, a panel whose width differs from the design
            // width by more than 1 counts in proportion to the full panel width. Widths of 2000 in
            // a 4000 panel give 0.5 and halve the ratio below.
            if (strips == 1 && fullWidth == 0 && std::fabs(widths - designWidth) > 1.0f) {
                const float panel = spans->panelWidth.Get(i, end);
                if (panel != 0.0f) f = widths / panel;
            }
            // Depth and panel length are divisors below. When one of them is 0, or the ratio is
            // not asked for, the panel is not weak on this account.
            if (!ratioTest || h == 0.0f || panelLength == 0.0f) return false;
            const float ratio = std::pow(length / panelLength, 0.25f) * depth * f / h;
            return ratio < threshold;
        }
        return false;
    };

    // Start of the drape.
    *start = strip == 1 ? LR(l) : 0.0f;
    // The frame's outermost left span has no panel edge to respect at its outer end, so the drape
    // starts at 0.
    if (i == 1 - spans->leftCantilever) {
        *start = 0.0f;
    } else if (covered) {
        *start = 0.0f;
    } else if (memberType == 1 || (memberType == 0 && LR(l) > 0.001f)) {
        const bool ratioTest = i == n + 1 || (i >= 1 && i <= n);
        // The right cantilever is held at its left support and takes the lower threshold.
        const float threshold = i == n + 1 ? 1.8f : 2.2f;
        if (weakPanel(D(l), LR(l), WR(l) + WL(l), 1, threshold, ratioTest)) *start = 0.0f;
    }

    // End of the drape.
    *end = strip == 1 ? length - LL(r) : length;
    if (i == n + spans->rightCantilever) {
        *end = length;
        // The outermost right span is finished here, since the panel tests below would otherwise
        // apply to the frame's free end.
        return;
    }
    if (covered) {
        *end = length;
    } else if (memberType == 1 || (memberType == 0 && BL(r) > 0.001f)) {
        const bool ratioTest = i == 0 || (i >= 1 && i <= n);
        // At this end the cantilever is span 0, which is held at its right support.
        const float threshold = i == 0 ? 1.8f : 2.2f;
        if (weakPanel(D(r), LL(r), WR(r) + WL(r), 2, threshold, ratioTest)) *end = length;
    }
}

// ---------------------------------------------------------------- drape parabola

double InPrestressDataSet::SolveDrapeParabola(short flag, double kL, double kR, double yL, double yR, double yM,
                                              double H, double sL, double sR) {
    // Finds how far the vertex of the drape parabola lies beyond yM, the height halfway between
    // the ends. With x measured from that middle and H half the length, the parabola is A*x*x +
    // m*x + yM, its vertex is at -x0 and lies m*m / (4*A) below yM. xL and xR are the joints with
    // the end curves, measured from the vertex.
    double m = 0.0, A = 0.0, x0 = 0.0, xL = -H, xR = H;
    bool solved = false;
    if (kL != 0.0 && kR != 0.0) {
        const double d1 = yL - yM, d2 = yR - yM;
        const double q1 = H * H * kL + d1 + H * sL;
        const double q2 = H * H * kR + d2 - H * sR;
        double a2 = (q2 - q1) / 4.0;
        const double a1 = q1 * sR / 2.0 - (kL * H * q2 + q2 * sL / 2.0 + kR * H * q1);
        const double a0 = q2 * kL * (yM - yL) + q1 * kR * (yR - yM) + sL * sL * q2 / 4.0 - sR * sR * q1 / 4.0;
        // kL and kR are passed by address, so they are tested again before the result is used. If
        // one is 0 afterwards, the plain parabola at the end takes over.
        m = SolveQuadratic(flag, &a2, a1, a0, &kL, &kR);
        if (kL != 0.0 && kR != 0.0 && q1 != 0.0) {
            A = (d1 * kL - m * m / 4.0 - sL * sL / 4.0 + kL * H * m + m * sL / 2.0) / q1;
            if (A == 0.0) {
                x0 = 0.0, xL = -H, xR = H;
            } else {
                x0 = m / (2.0 * A);
                xL = ((H - x0) * kL + sL / 2.0) / (A - kL);
                xR = (sR / 2.0 - (x0 + H) * kR) / (A - kR);
            }
            solved = true;
        } else {
            kL = kR = 0.0;
        }
    } else if (kL == 0.0 && kR != 0.0) {
        double a2 = H * H / 4.0;
        const double a1 = 2.0 * kR * H * H * H + (yR - yM) * H - 1.5 * sR * H * H;
        const double a0 = yL * yR - yL * yM - yR * yM + yM * yM + H * H * kR * (yL - yR) + (yM - yL + H * sR / 4.0) * H * sR;
        m = SolveQuadratic(flag, &a2, a1, a0, &kL, &kR);
        if (kR != 0.0 && H != 0.0) {
            // With no left end curve the parabola itself must pass through yL at x = -H, which
            // fixes A once m is known.
            A = (m * H + yL - yM) / (H * H);
            if (A == 0.0) {
                x0 = 0.0, xR = H;
            } else {
                x0 = m / (2.0 * A);
                xR = (sR / 2.0 - (m * kR / (2.0 * A) + kR * H)) / (A - kR);
            }
            // This puts the left joint exactly at the left end, as the parabola runs right up to
            // it.
            xL = x0 - H;
            solved = true;
        }
    } else if (kL != 0.0 && kR == 0.0) {
        double a2 = -H * H / 4.0;
        const double a1 = 2.0 * kL * H * H * H + 1.5 * sL * H * H + (yL - yM) * H;
        const double a0 = (kL * (yL - yR) - sL * sL / 4.0) * H * H + yR * yM - yM * yM - yL * yR + yL * yM -
                          H * sL * yR + H * sL * yM;
        m = SolveQuadratic(flag, &a2, a1, a0, &kL, &kR);
        if (kL != 0.0 && H != 0.0) {
            // The mirrored condition: the parabola passes through yR at x = H.
            A = (yR - m * H - yM) / (H * H);
            if (A == 0.0) {
                x0 = 0.0, xL = -H;
            } else {
                x0 = m / (2.0 * A);
                xL = (kL * H + sL / 2.0 - m * kL / (2.0 * A)) / (A - kL);
            }
            xR = x0 + H;
            solved = true;
        }
    }
    // The plain parabola through yL, yM and yR, used without end curves or when the solution above
    // fails. With H = 2, yL = 2, yM = 2 and yR = 6 it has m = 1, A = 0.5 and x0 = 1. The vertex is
    // 1 from the left end and 0.5 below yM, so 0.5 is returned.
    if (!solved) {
        // H is a divisor below, so a drape of no length returns 0 here.
        if (H == 0.0) return 0.0;
        m = (yR - yL) * 0.5 / H;
        A = (m * H + yL - yM) / (H * H);
        x0 = A == 0.0 ? 0.0 : m / (2.0 * A);
        xL = x0 - H;
        xR = x0 + H;
    }
    // From here positions are measured from the left end: u is the vertex, and lower and upper are
    // the two joints.
    const double u = H - x0;
    const float twoH = static_cast<float>(2.0 * H);
    const float lower = static_cast<float>(u + xL);
    const float middle = static_cast<float>(u);
    const float upper = static_cast<float>(static_cast<double>(twoH) - H - x0 + xR);
    // The vertex must lie strictly between the joints to belong to the drape. A nearly level or
    // nearly straight curve has no useful vertex, and the limit on A also prevents a division by a
    // value close to 0.
    if (lower < middle && middle < upper && std::fabs(m) >= 1e-6 && std::fabs(A) >= 1e-10) return m * m * 0.25 / A;
    return 0.0;
}
