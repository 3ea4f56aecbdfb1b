// The load effects a tendon is to balance: per span the bending moments of
// the frame's load cases at the points of the profile that a drape acts on,
// over the stretch of the span that the drape covers taken as simply
// supported (a cantilever as a cantilever). Effects in kNm; lengths in mm.
#include <algorithm>
#include <cmath>

#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

namespace tendonloadeffects {

// These numbers select the kind of load in the second index of loadCount.
constexpr int kPointLoads = 2;
constexpr int kMoments = 3;
constexpr int kPieces = 9;

struct Frame {
    short n = 0;
    short leftCantilever = 0;
    short rightCantilever = 0;
};

Frame FrameOf(InSpansDataSet* spans) {
    Frame f;
    if (spans) {
        f.n = spans->numOfSpans;
        f.leftCantilever = spans->leftCantilever;
        f.rightCantilever = spans->rightCantilever;
    }
    return f;
}

// A trapezoidal piece of load from a to b (mm) with intensities wa, wb
// (kN/m): its resultant (kN) and the location of its centroid (mm).
struct Resultant {
    float force = 0.0f;
    float centroid = 0.0f;
};

// For a = 0, b = 3000, wa = 0 and wb = 10 the force is 5 * 3 = 15 kN and the offset 3 * 20 / 30 =
// 2 m, so the centroid lies at 2000, towards the heavier end.
Resultant Trapezoid(float a, float b, float wa, float wb) {
    Resultant r;
    const float l = (b - a) / 1000.0f;
    r.force = (wa + wb) * 0.5f * l;
    const float sum = wa + wb;
    // A sum of zero would divide by zero, so the middle of the piece is taken; the force is 0 in
    // that case.
    const float offset = sum != 0.0f ? l * (2.0f * wb + wa) / (3.0f * sum) : l * 0.5f;
    r.centroid = a + offset * 1000.0f;
    return r;
}

// The intensity of a piece at x, linear between its ends.
float IntensityAt(const LoadSegmentRecord& piece, float x) {
    const float length = piece.endDistance - piece.startDistance;
    // A piece without length has no slope to interpolate, so its start value is used.
    if (length == 0.0f) return piece.startLoad;
    return piece.startLoad + (piece.endLoad - piece.startLoad) * (x - piece.startDistance) / length;
}

}  // namespace tendonloadeffects

// Clears the first three effects of each segment only. The fourth, from the extra load, keeps its
// value.
void InPrestressDataSet::ClearSpanPolynomials(short tendon, short strip, short span) {
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    for (auto& segment : r.loadEffect) segment[0] = segment[1] = segment[2] = 0.0f;
}

// Takes strip before tendon, as CalcSpanLoadEffects does, whereas the method it calls takes tendon
// first. All of them are shorts, so the compiler does not notice a swap.
void InPrestressDataSet::ClearSpanLoadEffects(short strip, short tendon, short span) {
    ClearSpanPolynomials(tendon, strip, span);
}

namespace tendonloadeffects {

// Which segments of the span are worked out and at which point: the
// parabola (0) and the two point-load points (1, 2).
struct Segments {
    float segStart = 0.0f;
    float segEnd = 0.0f;
    bool used[3] = {false, false, false};
    float x[3] = {0.0f, 0.0f, 0.0f};
};

// The segment normally runs over the drape, but a cantilever's segment reaches its free end: from
// 0 in the left one, to the full span length in the right one.
Segments SegmentsOf(const TendonSpanRecord& r, short span, const Frame& f, InSpansDataSet* spans) {
    Segments s;
    const bool leftCantilever = span == 0;
    const bool rightCantilever = span == f.n + 1;
    s.segStart = span >= 1 ? r.leftStraightLength : 0.0f;
    s.segEnd = span <= f.n ? r.drapeEnd : (spans ? spans->spanLength.Get(f.n + 1) : 0.0f);
    const short type = r.profileType;
    const bool cantilever = leftCantilever || rightCantilever;
    // In a cantilever, types 5 and 6 use the parabola segment as well as their point-load
    // segments.
    if ((type >= 0 && type <= 3) || ((type == 5 || type == 6) && cantilever)) {
        s.used[0] = true;
        // The point lies at one end of the drape for cantilevers and for types 2 and 3, otherwise
        // in its middle: a left straight length of 500 and a drape length of 7000 give x = 4000.
        if (leftCantilever || type == 2)
            s.x[0] = r.drapeEnd;
        else if (rightCantilever || type == 3)
            s.x[0] = r.leftStraightLength;
        else
            s.x[0] = r.leftStraightLength + r.drapeLength * 0.5f;
    }
    if (type == 5 || type == 6) {
        s.used[1] = true;
        s.x[1] = r.leftPointLoadLocation;
    }
    if (type == 6) {
        s.used[2] = true;
        s.x[2] = r.rightPointLoadLocation;
    }
    return s;
}

}  // namespace tendonloadeffects

// Fills four effects per segment: load type 0, types 1 and 2 together, type 3, and the extra load.
// UpdateSpanExtraLoadEffects writes the same fourth entry, so the two must agree on its index and
// its source.
void InPrestressDataSet::CalcSpanLoadEffects(short strip, short tendon, short span) {
    ClearSpanLoadEffects(strip, tendon, span);
    const tendonloadeffects::Frame f = tendonloadeffects::FrameOf(GetSpans());
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const tendonloadeffects::Segments seg = tendonloadeffects::SegmentsOf(r, span, f, GetSpans());
    const float extra = balanceFractions.Get(tendon, span, 3);
    for (int k = 0; k < 3; ++k) {
        if (!seg.used[k]) {
            // This loop also zeroes the fourth effect, which the clearing at the top leaves alone.
            for (float& e : r.loadEffect[k]) e = 0.0f;
            continue;
        }
        const float x = seg.x[k];
        r.loadEffect[k][0] = CalcLoadTypeMoment(span, seg.segStart, seg.segEnd, x, 0, 0.0f);
        r.loadEffect[k][1] = CalcLoadTypeMoment(span, seg.segStart, seg.segEnd, x, 1, 0.0f) +
                             CalcLoadTypeMoment(span, seg.segStart, seg.segEnd, x, 2, 0.0f);
        r.loadEffect[k][2] = CalcLoadTypeMoment(span, seg.segStart, seg.segEnd, x, 3, 0.0f);
        r.loadEffect[k][3] = CalcLoadTypeMoment(span, seg.segStart, seg.segEnd, x, 4, extra);
    }
}

// Renews the fourth effect alone, so a changed extra load does not need another run through the
// load cases.
void InPrestressDataSet::UpdateSpanExtraLoadEffects(short strip, short tendon, short span) {
    const tendonloadeffects::Frame f = tendonloadeffects::FrameOf(GetSpans());
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const tendonloadeffects::Segments seg = tendonloadeffects::SegmentsOf(r, span, f, GetSpans());
    const float extra = balanceFractions.Get(tendon, span, 3);
    for (int k = 0; k < 3; ++k)
        r.loadEffect[k][3] =
            seg.used[k] ? CalcLoadTypeMoment(span, seg.segStart, seg.segEnd, seg.x[k], 4, extra) : 0.0f;
}

float InPrestressDataSet::CalcLoadTypeMoment(short span, float segStart, float segEnd, float x, short loadType,
                                             float extraLoad) {
    const float length = segEnd - segStart;
    // Also guards the divisions by length further down.
    if (length < 1e-4f) return 0.0f;
    const tendonloadeffects::Frame f = tendonloadeffects::FrameOf(GetSpans());
    const float z = x - segStart;
    // Type 4 is not looked up among the load cases: it is a uniform load of extraLoad over the
    // whole segment.
    if (loadType == 4) {
        const float w = extraLoad;
        // In a cantilever the load hangs from the support: w z^2 / 2 with z
        // from the free end, of the sign the applied loads take there.
        if (span == 0) return w * z * z / 2000000.0f;
        if (span == f.n + 1) {
            const float fromFreeEnd = segEnd - x;
            return w * fromFreeEnd * fromFreeEnd / 2000000.0f;
        }
        const float reaction = w * length / 2000.0f;
        // The divisor 2000000 combines the 2 of w z^2 / 2 with the change from mm to m, squared.
        // For w = 10 over 8000 mm, at z = 4000 the reaction is 40 and the moment 160 - 80 = 80
        // kNm, which is w L^2 / 8.
        return reaction * z / 1000.0f - w * z * z / 2000000.0f;
    }
    auto* loads = itemList ? dynamic_cast<InLoadsDataSet*>(itemList->GetItem(9, 0)) : nullptr;
    if (!loads) return 0.0f;
    // Every load case of the type counts.
    float total = 0.0f;
    for (short c = 1; c <= loads->numOfLoadCases; ++c) {
        const LoadCaseInfo info = loads->loadCaseInfo.Get(c);
        if (info.loadType != loadType) continue;
        // Definition 0 gives loads, from which reactions and moment are worked out; definition 1
        // gives a moment diagram. A case with any other definition adds nothing.
        if (info.loadDefinition == 0) {
            float left = 0.0f, right = 0.0f;
            CalcSegmentReactions(span, segStart, segEnd, c, 0.0f, 0.0f, &left, &right);
            total += CalcSegmentMoment(span, segStart, segEnd, x, c, 0.0f, 0.0f, left, right);
        } else if (info.loadDefinition == 1) {
            const float atStart = GetDiagramMoment(span, segStart, c);
            const float atEnd = GetDiagramMoment(span, segEnd, c);
            // Taking off the straight line between the diagram's values at the segment ends leaves
            // the simply supported part. With -50 and -30 at the ends and +40 in the middle, the
            // line is at -40 there and the result is 80.
            total += GetDiagramMoment(span, x, c) - (atStart + (atEnd - atStart) * z / length);
        }
    }
    return total;
}

namespace tendonloadeffects {

// Whether a concentrated load at p belongs to the segment of the span.
bool Counts(const PointLoadRecord& load, short span, const Frame& f, float segStart, float segEnd) {
    // A load right at a support goes straight into it and is left out. The free end of a
    // cantilever has no support, so a load exactly there counts.
    const float p = load.distance;
    if (span == 0 && f.leftCantilever) return load.refColumn == 0 && segStart <= p && p < segEnd;
    if (span == f.n + 1 && f.rightCantilever) return load.refColumn == span && segStart < p && p <= segEnd;
    return load.refColumn == span && segStart < p && p < segEnd;
}

}  // namespace tendonloadeffects

// Takes moments about the right end to find the left reaction; the right one is what remains of
// the total. Moments are only needed for spans between supports, as a cantilever gives its whole
// load to its one support.
void InPrestressDataSet::CalcSegmentReactions(short span, float segStart, float segEnd, short loadCase,
                                              float leftEndMoment, float rightEndMoment, float* leftReaction,
                                              float* rightReaction) {
    using namespace tendonloadeffects;
    const Frame f = FrameOf(GetSpans());
    const float q = (segEnd - segStart) / 1000.0f;
    float left = 0.0f, total = 0.0f;
    auto* loads = itemList ? dynamic_cast<InLoadsDataSet*>(itemList->GetItem(9, 0)) : nullptr;
    if (loads && q > 0.0f) {
        for (int i = 0; i < loads->loadCount.Get(loadCase, kPointLoads); ++i) {
            const PointLoadRecord load = loads->pointLoads.Get(loadCase, i);
            // Point loads that have a length are skipped, here and in CalcSegmentMoment alike; the
            // two must select the same loads, or the reactions would not balance them.
            if (load.loadLength != 0.0f || !Counts(load, span, f, segStart, segEnd)) continue;
            const float force = load.liveLoadReduction * load.load;
            // A load of 20 at 2000 in a segment from 0 to 8000 gives 20 * 6 / 8 = 15 on the left
            // and leaves 5 for the right.
            left += force * (segEnd - load.distance) / 1000.0f / q;
            total += force;
        }
        for (int i = 0; i < loads->loadCount.Get(loadCase, kMoments); ++i) {
            const PointLoadRecord load = loads->momentLoads.Get(loadCase, i);
            if (!Counts(load, span, f, segStart, segEnd)) continue;
            // A moment adds nothing to total, so the right reaction gets the opposite of this
            // share and the two form a couple.
            left -= load.liveLoadReduction * load.load / q;
        }
        for (int i = 0; i < loads->loadCount.Get(loadCase, kPieces); ++i) {
            const LoadSegmentRecord piece = loads->spanLoadSegments.Get(loadCase, i);
            if (piece.refColumn != span || (piece.startLoad == 0.0f && piece.endLoad == 0.0f)) continue;
            // Only the part of the piece inside the segment counts, so the intensities are
            // interpolated at the cut ends.
            const float a = std::max(segStart, piece.startDistance);
            const float b = std::min(segEnd, piece.endDistance);
            if (!(a < b)) continue;
            const float wa = IntensityAt(piece, a) * piece.liveLoadReduction;
            const float wb = IntensityAt(piece, b) * piece.liveLoadReduction;
            const Resultant r = Trapezoid(a, b, wa, wb);
            const float xc = (r.centroid - segStart) / 1000.0f;
            total += r.force;
            left += (q - xc) * r.force / q;
        }
    }
    float right = 0.0f;
    if (span == 0) {
        left = 0.0f;
        right = total;
    } else if (span == f.n + 1) {
        left = total;
        right = 0.0f;
    } else {
        right = total - left;
        if (q > 0.0f) {
            // End moments add an equal and opposite pair of forces, so the sum of the reactions
            // still equals the total load.
            left += (rightEndMoment - leftEndMoment) / q;
            right += (leftEndMoment - rightEndMoment) / q;
        }
    }
    // Either pointer may be null if the caller does not need that reaction.
    if (leftReaction) *leftReaction = left;
    if (rightReaction) *rightReaction = right;
}

// Cuts the segment at x and sums the moments on one side of the cut: the left side for a left
// cantilever and for a span between supports, the loads towards the free end for a right
// cantilever. The reactions must come from CalcSegmentReactions for the same segment and load
// case.
float InPrestressDataSet::CalcSegmentMoment(short span, float segStart, float segEnd, float x, short loadCase,
                                            float leftEndMoment, float rightEndMoment, float leftReaction,
                                            float rightReaction) {
    using namespace tendonloadeffects;
    const Frame f = FrameOf(GetSpans());
    float m = leftReaction * (x - segStart) / 1000.0f + leftEndMoment;
    auto* loads = itemList ? dynamic_cast<InLoadsDataSet*>(itemList->GetItem(9, 0)) : nullptr;
    if (!loads) return m;
    const bool left = span == 0;
    const bool right = span == f.n + 1;
    for (int i = 0; i < loads->loadCount.Get(loadCase, kPointLoads); ++i) {
        const PointLoadRecord load = loads->pointLoads.Get(loadCase, i);
        if (load.loadLength != 0.0f) continue;
        const float p = load.distance;
        const float force = load.liveLoadReduction * load.load;
        // In both cantilevers a positive load adds to the moment, while between supports it is
        // taken off the moment of the left reaction.
        if (left) {
            if (load.refColumn == 0 && segStart <= p && p <= x && p < segEnd) m += force * (x - p) / 1000.0f;
        } else if (right) {
            if (load.refColumn == span && x < p && segStart < p && p <= segEnd) m += force * (p - x) / 1000.0f;
        } else if (load.refColumn == span && segStart < p && p <= x && p < segEnd) {
            // With the load of 20 at 2000 and a left reaction of 15, x = 4000 gives 60 - 40 = 20,
            // the same as the right reaction of 5 over the remaining 4 m.
            m -= force * (x - p) / 1000.0f;
        }
    }
    for (int i = 0; i < loads->loadCount.Get(loadCase, kMoments); ++i) {
        const PointLoadRecord load = loads->momentLoads.Get(loadCase, i);
        const float p = load.distance;
        const float moment = load.liveLoadReduction * load.load;
        if (left) {
            // A moment has no lever arm, so it counts in full as soon as the cut has passed it.
            if (load.refColumn == 0 && segStart < p && p <= x && p < segEnd) m -= moment;
        } else if (right) {
            if (load.refColumn == span && x < p && segStart < p && p < segEnd) m += moment;
        } else if (load.refColumn == span && segStart < p && p <= x && p < segEnd) {
            // The left reaction carries -M / L; past the moment the beam
            // carries the moment itself, so the moment at the far end is 0.
            m += moment;
        }
    }
    for (int i = 0; i < loads->loadCount.Get(loadCase, kPieces); ++i) {
        const LoadSegmentRecord piece = loads->spanLoadSegments.Get(loadCase, i);
        if (piece.refColumn != span || piece.startLoad + piece.endLoad == 0.0f) continue;
        float a = 0.0f, b = 0.0f;
        if (left) {
            // Only the load between the free end and x acts on the cut, so the piece ends at x at
            // the latest.
            a = std::max(segStart, piece.startDistance);
            b = std::min(x, piece.endDistance);
            if (!(piece.startDistance < x) || !(a < b)) continue;
        } else if (right) {
            a = std::max(x, piece.startDistance);
            b = std::min(segEnd, piece.endDistance);
            if (!(piece.endDistance > x) || !(a < b)) continue;
        } else {
            a = std::max(segStart, piece.startDistance);
            b = std::min(segEnd, piece.endDistance);
            // A piece that x cuts through is shortened to its left part, while one that ends
            // before x counts whole. For 10 kN/m over 8000 mm at x = 4000, the part weighs 40 with
            // its centroid at 2000, so 160 - 80 = 80, in line with the formula for the extra load.
            if (x > a && x < b) b = x;
            if (!(a < x) || !(a < b)) continue;
        }
        const float wa = IntensityAt(piece, a) * piece.liveLoadReduction;
        const float wb = IntensityAt(piece, b) * piece.liveLoadReduction;
        if (!left && !right && wa == 0.0f && wb == 0.0f) continue;
        const Resultant r = Trapezoid(a, b, wa, wb);
        if (left)
            m += r.force * (x - r.centroid) / 1000.0f;
        else if (right)
            m += r.force * (r.centroid - x) / 1000.0f;
        else
            m -= r.force * (x - r.centroid) / 1000.0f;
    }
    return m;
}

float InPrestressDataSet::GetDiagramMoment(short span, float x, short loadCase) {
    auto* loads = itemList ? dynamic_cast<InLoadsDataSet*>(itemList->GetItem(9, 0)) : nullptr;
    if (!loads) return 0.0f;
    const int count = loads->diagramPointCount.Get(loadCase, span);
    for (int i = 0; i + 1 < count; ++i) {
        const DiagramPointRecord a = loads->spanDiagramPoints.Get(loadCase, span, i);
        const DiagramPointRecord b = loads->spanDiagramPoints.Get(loadCase, span, i + 1);
        // Each stretch includes its right end but not its left. Two points at one location, which
        // make a jump, therefore never form a matching stretch and cannot divide by zero; at the
        // jump itself the value on its left is returned.
        if (a.location < x && x <= b.location)
            return a.moment + (x - a.location) * (b.moment - a.moment) / (b.location - a.location);
    }
    return 0.0f;
}

// Goes through all spans of the frame, cantilevers included, so that a span the tendon does not
// reach loses its old effects.
void InPrestressDataSet::UpdateTendonSpans(short tendon, short strip) {
    InSpansDataSet* spans = GetSpans();
    if (!spans) return;
    for (short k = static_cast<short>(1 - spans->leftCantilever); k <= spans->numOfSpans + spans->rightCantilever;
         ++k) {
        if (firstSpan.Get(tendon, strip) <= k && k <= lastSpan.Get(tendon, strip))
            CalcSpanLoadEffects(strip, tendon, k);
        else
            ClearSpanLoadEffects(strip, tendon, k);
        // Called for cleared spans too, so that what is to be balanced follows the zeroed effects.
        CalcEffectsToBalance(tendon, k);
    }
}
