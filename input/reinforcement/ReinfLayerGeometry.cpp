// Layer end geometry: the relative positions a layer records for its ends
// and staggers, the placing rules that turn fractions into distances, the
// re-referencing of an end to the column of the span that holds it; and the
// covers and concrete levels along a layer.
#include <algorithm>
#include <cmath>

#include "foundation/UnitContext.h"
#include "foundation/UnitConverter.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "input/reinforcement/ReinfFrameAccess.h"

namespace reinf_layer_geometry {

using namespace reinfframe;

// a / b, or 0 when b is 0: a relative position never becomes an infinity
// or a NaN that would reach the file.
inline float SafeRatio(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

// Dl(j) and Dr(j): the clear spans the support rules measure fractions of.
inline float LeftDivisor(const InReinfDataSet& r, int j) {
    // Must choose the same span as GetSupportBarLeftEnd, or GetEndRatio would not give back the
    // fraction the end was placed with. With 3 spans and no right cantilever, column 2 takes the
    // longer of clear spans 1 and 2, column 3 clear span 2 alone.
    const int n = SpanCount(r), rc = RightCantilever(r);
    if (j >= n + rc) return ClearSpan(r, j - 1);
    return std::max(ClearSpan(r, j - 1), ClearSpan(r, j));
}
// The mirror image, paired with GetSupportBarRightEnd. Without a left cantilever, columns 1 and 2
// take the span to their right alone; from column 3 on the longer neighbour counts.
inline float RightDivisor(const InReinfDataSet& r, int j) {
    const int lc = LeftCantilever(r);
    if (j - 1 <= 1 - lc) return ClearSpan(r, j);
    return std::max(ClearSpan(r, j), ClearSpan(r, j - 1));
}

// A stagger is wanted when the fractions differ, the short one is not 0 and
// the layer is not a mesh.
inline bool StaggerWanted(float f, float g, short steelType) { return f != g && g != 0.0f && steelType != 1; }
// Zones run to the frame's edge, take no end cover and share their boundaries with their
// neighbours; the methods below branch on this for each of these points.
inline bool IsZone(short kind) { return kind == 0 || kind == 1; }

// Rounds to the display step of the unit system in use: 50 mm (SI), 5 cm
// (metric), 1 in (imperial); a user-defined system leaves the length as it
// is. mode 1 down, 2 up.
inline float Down(float v) {
    // The rounding works in place on the by-value copy, so the caller's length is untouched.
    RoundDownToDisplayStep(v);
    return v;
}
inline float Up(float v) {
    RoundUpToDisplayStep(v);
    return v;
}

// The highest concrete top (topFace) or the lowest soffit over [x0, x1]:
// the levels just inside both ends and at every strip point strictly
// between them. The levels at the two ends are handed back as well.
inline float ExtremeConcreteLevel(const InReinfDataSet& r, short strip, float x0, float x1, bool topFace,
                                  float* atStart, float* atEnd) {
    const auto face = [topFace](float t, float b) { return topFace ? t : b; };
    const auto pick = [topFace](float a, float b) { return topFace ? std::max(a, b) : std::min(a, b); };
    // An end that reaches beyond the frame is read at the frame's edge.
    x0 = std::max(x0, 0.0f);
    x1 = std::min(x1, FrameLength(r));
    float top = 0.0f, bottom = 0.0f;
    // The side argument is 1 at the start and 2 at the end, so where the concrete steps exactly at
    // a layer end, the level on the layer's own side counts.
    ConcreteLevels(r, strip, x0, 1, &top, &bottom);
    *atStart = face(top, bottom);
    float result = face(top, bottom);
    // Without a level model the result rests on the two ends alone.
    if (FrameModel* m = LevelModel(r)) {
        const int count = m->stripPointCount.Get(strip);
        for (int i = 1; i <= count; ++i) {
            const float at = m->GetStripPointLocation(strip, i);
            // The break relies on strip points that ascend in location; points at or before the
            // start are skipped, as the start has been read already.
            if (at >= x1) break;
            if (at <= x0) continue;
            short point = 0;
            float t = 0.0f, b = 0.0f;
            m->GetConcreteTopBottomBothSides(strip, &point, at, &t, &b, 2, -1, 0);
            result = pick(result, face(t, b));
        }
    }
    ConcreteLevels(r, strip, x1, 2, &top, &bottom);
    *atEnd = face(top, bottom);
    return pick(result, face(top, bottom));
}

}  // namespace reinf_layer_geometry

using namespace reinf_layer_geometry;

// ============================================================ relative positions

float InReinfDataSet::GetEndRatio(short kind, short strip, short layer, short end) {
    // Recovers the fraction behind a stored distance by undoing the placing rule of the layer's
    // placementType: 0 undoes the span pattern, 1 the support bars, 2 the lapped bars. As the
    // rules round their distances, the fraction comes back only approximately. Here end 1 is the
    // left end, whereas GetEffectiveCover and GetBarLevel take 0 for it.
    const ReinfLayer& L = layers.At(strip, kind, layer);
    const int n = SpanCount(*this), lc = LeftCantilever(*this), rc = RightCantilever(*this);
    const bool left = end == 1;
    const float d = left ? L.leftDistance : L.rightDistance;
    const int j = left ? L.leftRefColumn : L.rightRefColumn;
    switch (L.placementType) {
        case 0:
            // For a deck the result is a length related to the beam's top width, not a fraction of
            // a span.
            if (kind == 5) {
                if (left) return j == 0 ? d : BeamTopWidth(*this, j, 2) - d;
                return j == n + 2 ? d : BeamTopWidth(*this, j, 1) + d;
            }
            // At the frame's own ends (its first and its last column) the
            // distance itself is kept.
            if (left) return j == 1 - lc ? d : SafeRatio(d, SpanLength(*this, j));
            return j == n + 1 + rc ? d : SafeRatio(d, SpanLength(*this, j - 1));
        case 1:
            // At the outer columns the result is the length from the frame's edge. If span 0 is
            // 200 long and a bar was placed with cover 30, its distance is 30 - 200 = -170, and
            // -170 + 200 gives the 30 back.
            if (left) return j <= 1 ? d + SpanLength(*this, 0) : SafeRatio(d + FaceOffset(*this, j), LeftDivisor(*this, j));
            return j >= n + 1 ? SpanLength(*this, n + 1) - d
                              : SafeRatio(d - FaceOffset(*this, j), RightDivisor(*this, j));
        case 2:
            // Lapped bars are placed by the full span length, without the face offset, so neither
            // appears in the reverse: no clear span, no FaceOffset.
            if (left) return j <= 1 ? d + SpanLength(*this, 0) : SafeRatio(d, SpanLength(*this, j - 1));
            return j >= n + 1 ? SpanLength(*this, n + 1) - d : SafeRatio(d, SpanLength(*this, j));
        case 3:
            // Type 3 swaps the divisors of type 1: here the left end lies to the right of its
            // column's face and the right end to the left of it.
            if (left) return SafeRatio(d - FaceOffset(*this, j), RightDivisor(*this, j));
            return SafeRatio(d + FaceOffset(*this, j), LeftDivisor(*this, j));
        case 4: return d;
        default: return 0.0f;
    }
}

// Recovers the short fraction: the stagger is added to the distance to find the short bar's end,
// which is then measured from the column face. With distance 800, stagger 540, face offset 200 and
// clear span 7600, type 0 gives (540 + 800 - 200) / 7600 = 0.15. A right end of that type comes
// out negative, as its distance runs back from the column.
float InReinfDataSet::GetStaggerRatio(short kind, short strip, short layer, short end) {
    const ReinfLayer& L = layers.At(strip, kind, layer);
    const int n = SpanCount(*this);
    const bool left = end == 1;
    const float d = left ? L.leftDistance : L.rightDistance;
    const float t = left ? L.leftStagger : L.rightStagger;
    const int j = left ? L.leftRefColumn : L.rightRefColumn;
    const float F = FaceOffset(*this, j);
    switch (L.placementType) {
        case 0:
            if (left) return SafeRatio(t + d - (j > 0 ? F : 0.0f), ClearSpan(*this, j));
            return SafeRatio(d - t + (j <= n + 1 ? F : 0.0f), ClearSpan(*this, j - 1));
        case 1:
            if (left) return j <= 1 ? SafeRatio(t, SpanLength(*this, 0)) : SafeRatio(t + d + F, LeftDivisor(*this, j));
            return j >= n + 1 ? SafeRatio(d, SpanLength(*this, n + 1)) : SafeRatio(d - t - F, RightDivisor(*this, j));
        case 2:
            if (left) return j <= 1 ? SafeRatio(d, SpanLength(*this, 0)) : SafeRatio(t + d + F, SpanLength(*this, j - 1));
            return j >= n + 1 ? SafeRatio(d, SpanLength(*this, n + 1)) : SafeRatio(d - t - F, SpanLength(*this, j));
        case 3: {
            // Type 3 relates the stagger to the layer's own length, so both ends have to be placed
            // before this is asked; a layer of length 0 gives 0.
            const float length = RightEndX(*this, L) - LeftEndX(*this, L);
            return SafeRatio(t, length);
        }
        default: return 0.0f;
    }
}

// ============================================================ placing rules

void InReinfDataSet::GetSpanPatternLeftEnd(short kind, short column, float endCover, float fraction,
                                           float shortFraction, short steelType, float* distance, float* stagger) {
    // Distances are measured from the column, positive to the right. Span 0 is the piece before
    // column 1 and span n + 1 the piece after column n + 1, whether it is a cantilever or just the
    // edge of the frame.
    const int n = SpanCount(*this), lc = LeftCantilever(*this);
    const int j = column;
    float dist = 0.0f, stag = 0.0f;
    // The fraction rule serves the columns that begin an ordinary span, except column 1 without a
    // left cantilever. With 3 spans and no cantilevers those are columns 2 and 3.
    if (j != 0 && j != n + 1 && !(j == 1 && lc == 0)) {
        dist = SpanLength(*this, j) * fraction;
        if (StaggerWanted(fraction, shortFraction, steelType))
            stag = ClearSpan(*this, j) * shortFraction + FaceOffset(*this, j) - dist;
        // The stagger above is worked out from the unrounded distance, so this rounding must come
        // after it. With span 8000, fraction 0.1, short fraction 0.15, clear span 7600 and face
        // offset 200, the distance is 800 and the stagger 1140 + 200 - 800 = 540, which a step of
        // 50 takes down to 500.
        dist = Down(dist);
        stag = Down(std::max(stag, 0.0f));
    } else if (j == 1 && lc == 0) {
        // Without a cantilever the layer starts at the frame's edge, which lies span 0 to the left
        // of column 1. A zone goes right to it, a bar stays back by its cover, at least 20.
        dist = IsZone(kind) ? -SpanLength(*this, 0) : std::max(endCover, 20.0f) - SpanLength(*this, 0);
    } else {
        // Column 0 starts a left cantilever, where a bar keeps its cover from the free end; column
        // n + 1 starts the right cantilever, where the layer begins on the column itself.
        dist = (IsZone(kind) || j == n + 1) ? 0.0f : std::max(endCover, 20.0f);
    }
    *distance = dist;
    *stagger = std::max(stag, 0.0f);
}

// The mirror image, given the span instead of the column. The distance refers to the span's right
// column, span + 1, and is negative when the end lies inside the span.
void InReinfDataSet::GetSpanPatternRightEnd(short kind, short span, float endCover, float fraction,
                                            float shortFraction, short steelType, float* distance, float* stagger) {
    const int n = SpanCount(*this), rc = RightCantilever(*this);
    const int s = span;
    float dist = 0.0f, stag = 0.0f;
    if (s != 0 && s != n + 1 && !(s == n && rc == 0)) {
        dist = -(SpanLength(*this, s) * fraction);
        if (StaggerWanted(fraction, shortFraction, steelType))
            stag = ClearSpan(*this, s + 1) * shortFraction + FaceOffset(*this, s + 1) - std::fabs(dist);
        // Rounded down in length: the end moves towards its column.
        dist = -Down(-dist);
        stag = Down(std::max(stag, 0.0f));
    } else if (s == n && rc == 0) {
        dist = IsZone(kind) ? SpanLength(*this, n + 1) : SpanLength(*this, n + 1) - std::max(endCover, 20.0f);
    } else {
        // Span 0 ends on column 1, so the distance is 0; span n + 1 ends at the free edge, where a
        // bar keeps back its cover of at least 20.
        dist = (IsZone(kind) || s == 0) ? 0.0f : -std::max(endCover, 20.0f);
    }
    *distance = dist;
    *stagger = std::max(stag, 0.0f);
}

// Places the left end of a bar over a support. A negative fraction carries it to the left,
// measured from the column face by the longer neighbouring clear span. With clear span 8000,
// fraction -0.3 and face offset 200, the distance before rounding is -2400 - 200 = -2600.
void InReinfDataSet::GetSupportBarLeftEnd(short kind, short column, float endCover, float fraction,
                                          float shortFraction, short steelType, float* distance, float* stagger) {
    const int n = SpanCount(*this), lc = LeftCantilever(*this), rc = RightCantilever(*this);
    const int j = column;
    const bool wanted = StaggerWanted(fraction, shortFraction, steelType) && !(j == 1 && lc == 0);
    float dist = 0.0f, stag = 0.0f;
    if (j == 1) {
        dist = IsZone(kind) ? -SpanLength(*this, 0) : std::max(endCover, 20.0f) - SpanLength(*this, 0);
        // Reached only with a left cantilever, since wanted is false at column 1 without one. The
        // stagger is a fifth of the cantilever: 400 for a length of 2000.
        if (wanted) stag = 0.2f * SpanLength(*this, 0);
    } else {
        float E = ClearSpan(*this, j - 1);
        if (j < n + rc) E = std::max(E, ClearSpan(*this, j));
        dist = E * fraction - FaceOffset(*this, j);
        // Keeps the bar from running past the column before.
        if (SpanLength(*this, j - 1) < std::fabs(dist)) dist = -SpanLength(*this, j - 1);
        dist = Up(dist);
        // Taken after the rounding, unlike in the span pattern rule, so that distance plus stagger
        // still meets the short bar's end. With the numbers above and short fraction -0.2 it is
        // -1600 - 200 + 2600 = 800.
        if (wanted) stag = E * shortFraction - FaceOffset(*this, j) - dist;
    }
    *distance = dist;
    *stagger = Down(std::max(stag, 0.0f));
}

// The mirror image of the left end: the distance is positive to the right, limited to the next
// column, and the stagger is what the long bar has beyond the short one. At column n + 1 the bar
// runs to the frame's end.
void InReinfDataSet::GetSupportBarRightEnd(short kind, short column, float endCover, float fraction,
                                           float shortFraction, short steelType, float* distance, float* stagger) {
    const int n = SpanCount(*this), lc = LeftCantilever(*this), rc = RightCantilever(*this);
    const int j = column;
    const bool wanted = StaggerWanted(fraction, shortFraction, steelType) && !(j == n + 1 && rc == 0);
    float dist = 0.0f, stag = 0.0f;
    if (j != n + 1) {
        float E = ClearSpan(*this, j);
        if (j - 1 > 1 - lc) E = std::max(E, ClearSpan(*this, j - 1));
        dist = FaceOffset(*this, j) + E * fraction;
        dist = std::min(dist, SpanLength(*this, j));
        dist = Up(dist);
        if (wanted) stag = dist - (FaceOffset(*this, j) + E * shortFraction);
    } else {
        dist = IsZone(kind) ? SpanLength(*this, n + 1) : SpanLength(*this, n + 1) - std::max(endCover, 20.0f);
        if (wanted) stag = 0.2f * SpanLength(*this, n + 1);
    }
    *distance = dist;
    *stagger = Down(std::max(stag, 0.0f));
}

// Differs from the support bar rule in two ways: the distance is a fraction of the full span
// length from the column axis, and the end cover is used as given, without the minimum of 20.
// GetEndRatio treats placement type 2 accordingly.
void InReinfDataSet::GetLappedBarLeftEnd(short kind, short column, float endCover, float fraction,
                                         float shortFraction, short steelType, float* distance, float* stagger) {
    const int n = SpanCount(*this), lc = LeftCantilever(*this), rc = RightCantilever(*this);
    const int j = column;
    const bool wanted = StaggerWanted(fraction, shortFraction, steelType) && !(j == 1 && lc == 0);
    float dist = 0.0f, stag = 0.0f;
    if (j == 1) {
        dist = IsZone(kind) ? -SpanLength(*this, 0) : endCover - SpanLength(*this, 0);
        if (wanted) stag = 0.2f * SpanLength(*this, 0);
    } else {
        dist = Up(SpanLength(*this, j - 1) * fraction);
        float E = ClearSpan(*this, j - 1);
        if (j < n + rc) E = std::max(E, ClearSpan(*this, j));
        // The short bar is still measured from the face by the clear span. Mixing the two bases
        // can give a negative stagger, which the final max turns into 0.
        if (wanted) stag = E * shortFraction - FaceOffset(*this, j) - dist;
    }
    *distance = dist;
    *stagger = Down(std::max(stag, 0.0f));
}

// The long bar follows the span length and is rounded down; the short one follows the clear span.
// As with the support bars, the stagger starts from the rounded distance.
void InReinfDataSet::GetLappedBarRightEnd(short kind, short column, float endCover, float fraction,
                                          float shortFraction, short steelType, float* distance, float* stagger) {
    const int n = SpanCount(*this), lc = LeftCantilever(*this), rc = RightCantilever(*this);
    const int j = column;
    const bool wanted = StaggerWanted(fraction, shortFraction, steelType) && !(j == n + 1 && rc == 0);
    float dist = 0.0f, stag = 0.0f;
    if (j != n + 1) {
        dist = Down(SpanLength(*this, j) * fraction);
        float E = ClearSpan(*this, j);
        if (j - 1 > 1 - lc) E = std::max(E, ClearSpan(*this, j - 1));
        if (wanted) stag = dist - (FaceOffset(*this, j) + E * shortFraction);
    } else {
        dist = IsZone(kind) ? SpanLength(*this, n + 1) : SpanLength(*this, n + 1) - endCover;
        if (wanted) stag = 0.2f * SpanLength(*this, n + 1);
    }
    *distance = dist;
    *stagger = Down(std::max(stag, 0.0f));
}

// ============================================================ re-referencing

void InReinfDataSet::RereferenceLeftEnd(short strip, short kind, short layer) {
    // Expresses the left end by another column without moving it. The absolute position is taken
    // first, while the old column and distance still belong together.
    ReinfLayer& L = layers.At(strip, kind, layer);
    const int n = SpanCount(*this), lc = LeftCantilever(*this), rc = RightCantilever(*this);
    const float location = LeftEndX(*this, L);
    float x = location - ColumnX(*this, 1 - lc);
    int i = 1 - lc;
    // Walks from the first column and takes off whole spans. With columns at 0, 6000 and 14000, an
    // end at 7500 becomes column 2 with distance 1500. The small tolerance lets an end that lies
    // on a column take that column with distance 0, in spite of float error.
    while (i <= n + rc && x > SpanLength(*this, i) - 0.000001f) {
        x -= SpanLength(*this, i);
        ++i;
    }
    // Support and lapped bars refer to a column they cover. If the next column lies within the
    // layer, the end is measured back from it: a bar from 7500 to 16000 gets column 3 and 7500 -
    // 14000 = -6500.
    if ((L.placementType == 1 || L.placementType == 2) && i <= n + 1) {
        const float next = ColumnX(*this, i + 1);
        if (next > location - 0.000001f && next < RightEndX(*this, L) - 0.000001f) {
            x -= SpanLength(*this, i);
            ++i;
        }
    }
    if (i == L.leftRefColumn) return;
    L.leftRefColumn = static_cast<short>(i);
    L.leftDistance = x;
    const int grid = GridIdOfKind(kind);
    if (interactive) {
        HighlightCell(*this, grid, layer - 1, 1, strip);
        HighlightCell(*this, grid, layer - 1, 2, strip);
    }
    // Neighbouring zones share a boundary, so the right end of the zone before takes the same
    // column and distance; otherwise the two records of one boundary would differ.
    if (IsZone(kind) && layer >= 2) {
        ReinfLayer& P = layers.At(strip, kind, layer - 1);
        P.rightRefColumn = static_cast<short>(i);
        P.rightDistance = x;
        if (interactive) {
            HighlightCell(*this, grid, layer - 2, 5, strip);
            HighlightCell(*this, grid, layer - 2, 6, strip);
        }
    }
}

// Works from the last column backwards to a column that lies before the end, so the distance comes
// out positive. With columns at 0, 6000 and 14000, an end at 12500 starts as -1500 from column 3
// and becomes 6500 from column 2.
void InReinfDataSet::RereferenceRightEnd(short strip, short kind, short layer) {
    ReinfLayer& L = layers.At(strip, kind, layer);
    const int n = SpanCount(*this), rc = RightCantilever(*this);
    int J = n + 1 + rc;
    const float location = RightEndX(*this, L);
    float x = location - ColumnX(*this, J);
    // An end exactly on a column goes on to the one before: 6000 becomes column 1 with distance
    // 6000, not column 2 with 0. The left end does the opposite, so each end refers to the span
    // its layer lies in.
    while (J >= 1 && x < 0.000001f) {
        x += SpanLength(*this, J - 1);
        --J;
    }
    // For support and lapped bars one more step back is made if the previous column is also
    // covered by the layer.
    if ((L.placementType == 1 || L.placementType == 2) && J >= 1) {
        const float previous = ColumnX(*this, J - 1);
        if (previous > LeftEndX(*this, L) + 0.000001f && previous < location + 0.000001f) {
            x += SpanLength(*this, J - 1);
            --J;
        }
    }
    if (J == L.rightRefColumn) return;
    L.rightRefColumn = static_cast<short>(J);
    L.rightDistance = x;
    const int grid = GridIdOfKind(kind);
    if (interactive) {
        HighlightCell(*this, grid, layer - 1, 5, strip);
        HighlightCell(*this, grid, layer - 1, 6, strip);
    }
    // The next zone starts where this one ends and has to record the same boundary.
    if (IsZone(kind) && layer < layerCounts.Get(strip, kind)) {
        ReinfLayer& N = layers.At(strip, kind, layer + 1);
        N.leftRefColumn = static_cast<short>(J);
        N.leftDistance = x;
        if (interactive) {
            HighlightCell(*this, grid, layer, 1, strip);
            HighlightCell(*this, grid, layer, 2, strip);
        }
    }
}

// ============================================================ levels and covers

float InReinfDataSet::GetHighestTopLevel(short strip, float x0, float x1, float* atStart, float* atEnd) {
    return ExtremeConcreteLevel(*this, strip, x0, x1, true, atStart, atEnd);
}

float InReinfDataSet::GetLowestSoffitLevel(short strip, float x0, float x1, float* atStart, float* atEnd) {
    return ExtremeConcreteLevel(*this, strip, x0, x1, false, atStart, atEnd);
}

// A layer whose cover refers to neither face has no governing surface and gets 0.
float InReinfDataSet::GetGoverningSurfaceLevel(short kind, short strip, short layer) {
    const ReinfLayer& L = layers.At(strip, kind, layer);
    const float x0 = LeftEndX(*this, L), x1 = RightEndX(*this, L);
    float a = 0.0f, b = 0.0f;
    if (L.coverFace == 0) return GetHighestTopLevel(strip, x0, x1, &a, &b);
    if (L.coverFace == 1) return GetLowestSoffitLevel(strip, x0, x1, &a, &b);
    return 0.0f;
}

// Turns the cover entered at an end into the cover from the governing surface of the whole layer,
// where the concrete levels vary along it. With top level 0 at the end, governing level 50 and
// cover 80, it is 80 + 0 - 50 = 30. Zones keep the entered cover. End 0 is the left one.
float InReinfDataSet::GetEffectiveCover(short kind, short strip, short layer, short end) {
    const ReinfLayer L = layers.Get(strip, kind, layer);
    if (IsZone(kind)) return end == 0 ? L.leftCover : L.rightCover;
    const float x0 = LeftEndX(*this, L), x1 = RightEndX(*this, L);
    float top0, bottom0, top1, bottom1, a, b;
    ConcreteLevels(*this, strip, x0, 1, &top0, &bottom0);
    ConcreteLevels(*this, strip, x1, 2, &top1, &bottom1);
    if (L.coverFace == 0) {
        const float G = GetHighestTopLevel(strip, x0, x1, &a, &b);
        return end == 0 ? L.leftCover + top0 - G : L.rightCover + top1 - G;
    }
    if (L.coverFace == 1) {
        const float G = GetLowestSoffitLevel(strip, x0, x1, &a, &b);
        return end == 0 ? G - (bottom0 - L.leftCover) : G - (bottom1 - L.rightCover);
    }
    return 0.0f;
}

// The level of the bar itself, which fits the effective cover: with the same numbers 0 + 80 = 80,
// equal to the governing 50 plus the effective 30. Zones have no bar level and give 0.
float InReinfDataSet::GetBarLevel(short kind, short strip, short layer, short end) {
    if (IsZone(kind)) return 0.0f;
    const ReinfLayer L = layers.Get(strip, kind, layer);
    const float x0 = LeftEndX(*this, L), x1 = RightEndX(*this, L);
    float top0, bottom0, top1, bottom1;
    ConcreteLevels(*this, strip, x0, 1, &top0, &bottom0);
    ConcreteLevels(*this, strip, x1, 2, &top1, &bottom1);
    // A metal deck's covers hold the concrete depth; the sheet lies at the
    // soffit.
    if (kind == 5) return end == 0 ? bottom0 : bottom1;
    if (L.coverFace == 0) return end == 0 ? top0 + L.leftCover : top1 + L.rightCover;
    if (L.coverFace == 1) return end == 0 ? bottom0 - L.leftCover : bottom1 - L.rightCover;
    return 0.0f;
}

// The reverse of GetEffectiveCover, from the stored effective covers back to those at the ends: 30
// + 50 - 0 = 80. For a layer with neither cover face the outputs are not written, so callers fill
// them beforehand.
void InReinfDataSet::RestoreEndCovers(short kind, short strip, short layer, float* leftCover, float* rightCover,
                                      float* level) {
    const ReinfLayer L = layers.Get(strip, kind, layer);
    const float x0 = LeftEndX(*this, L), x1 = RightEndX(*this, L);
    float top0, bottom0, top1, bottom1, a, b;
    ConcreteLevels(*this, strip, x0, 1, &top0, &bottom0);
    ConcreteLevels(*this, strip, x1, 2, &top1, &bottom1);
    if (L.coverFace == 1) {
        *level = GetLowestSoffitLevel(strip, x0, x1, &a, &b);
        *leftCover = bottom0 - (*level - L.leftEffectiveCover);
        *rightCover = bottom1 - (*level - L.rightEffectiveCover);
    } else if (L.coverFace == 0) {
        *level = GetHighestTopLevel(strip, x0, x1, &a, &b);
        *leftCover = L.leftEffectiveCover + *level - top0;
        *rightCover = L.rightEffectiveCover + *level - top1;
    }
}

// Raises the covers of a layer to what its bar needs and tells which ends changed: -1 for none, 0
// for the left, 1 for the right (-1 + 2), 2 for both (0 + 2).
short InReinfDataSet::EnforceMinimumCovers(short kind, short strip, short steelType, short materialRow,
                                           short barSize, short layer) {
    short result = -1;
    const int grid = GridIdOfKind(kind);
    ReinfLayer& L = layers.At(strip, kind, layer);
    float w = L.leftEffectiveCover;
    RaiseCoverForBar(kind, steelType, materialRow, barSize, &w);
    if (w > L.leftEffectiveCover) {
        // Has to be stored before RestoreEndCovers runs, since that method reads the effective
        // cover from the layer and not from an argument.
        L.leftEffectiveCover = w;
        float lc = L.leftCover, rc = L.rightCover, level = 0.0f;
        RestoreEndCovers(kind, strip, layer, &lc, &rc, &level);
        // Of the two restored covers only the left is taken here; the right one is settled by its
        // own test below.
        layers.At(strip, kind, layer).leftCover = lc;
        // GetBarLevel reads the cover from the layer, so the levels can follow only after the new
        // cover has been written.
        const float left = GetBarLevel(kind, strip, layer, 0), right = GetBarLevel(kind, strip, layer, 1);
        layers.At(strip, kind, layer).leftBarLevel = left;
        layers.At(strip, kind, layer).rightBarLevel = right;
        result = 0;
        HighlightCell(*this, grid, layer - 1, 4, currentStrip + 1);
        MarkForUpdate(14);
    }
    ReinfLayer& R = layers.At(strip, kind, layer);
    w = R.rightEffectiveCover;
    RaiseCoverForBar(kind, steelType, materialRow, barSize, &w);
    if (w > R.rightEffectiveCover) {
        R.rightEffectiveCover = w;
        float lc = R.leftCover, rc = R.rightCover, level = 0.0f;
        RestoreEndCovers(kind, strip, layer, &lc, &rc, &level);
        layers.At(strip, kind, layer).rightCover = rc;
        HighlightCell(*this, grid, layer - 1, 10, currentStrip + 1);
        MarkForUpdate(14);
        result = static_cast<short>(result + 2);
    }
    if (result >= 0 && kind >= 2 && kind <= 4) MarkForUpdate(GridIdOfKind(kind));
    return result;
}
