// The limiting heights of a tendon's profile points from the concrete
// around them, the covers and the duct offsets, and the per-tendon rebuilds
// of the derived profile values (full, and after a cover change).
#include <algorithm>
#include <cmath>

#include "document/GridDataItemList.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "model/FrameModel.h"

namespace tendonlimits {

// The frame's spans as the limit heights see them.
struct Spans {
    short n = 0;
    short leftCantilever = 0;
    short rightCantilever = 0;
    float totalLength = 0.0f;
};

// Without span data all values stay 0, so a loop from 1 - leftCantilever to n + rightCantilever
// does not run at all.
Spans SpansOf(const InSpansDataSet* spans) {
    Spans s;
    if (spans) {
        s.n = spans->numOfSpans;
        s.leftCantilever = spans->leftCantilever;
        s.rightCantilever = spans->rightCantilever;
        s.totalLength = spans->totalLength;
    }
    return s;
}

// A point load is a mixture of the other two: it looks at the same concrete face as a low point
// but weights the steps as a high point does.
enum class Face { lowPoint, highPoint, pointLoad };

}  // namespace tendonlimits

// The governing face at x: the two-sided levels at x, raised (soffit) or
// lowered (top) by the steps met within [lo, hi], weighted by distance.
static float TendonGoverningFace(InPrestressDataSet& set, tendonlimits::Face face, short tendon, short strip, float x,
                                 float lo, float hi, float a, float b) {
    FrameModel* model = set.GetFrameModel();
    CGridDataItemList* list = set.GetItemList();
    const InSpansDataSet* spans = list ? dynamic_cast<InSpansDataSet*>(list->GetItem(1, 0)) : nullptr;
    // A missing model or span data set gives level 0, which the callers put into their height
    // formula like any other level.
    if (!model || !spans) return 0.0f;
    short point = 0;
    // The search takes the location by address, so it gets a copy and x keeps its value for the
    // comparisons below.
    float at = x;
    model->FindStripPointIndex(strip, &at, &point);
    float t0 = 0.0f, b0 = 0.0f;
    model->GetConcreteTopBottomBothSides(strip, &point, x, &t0, &b0, 2, -1, 0);
    const short orientation = set.profileOrientation.Get(tendon);
    // Which face: the soffit at a low point of a normal tendon, the top at
    // its high points; the other way round upside down.
    const bool soffit = face == tendonlimits::Face::highPoint ? orientation == 1 : orientation != 1;
    // The weight falls from 1 at x to 0 at the bound, and small losses are ignored. With the bound
    // 1000 away, a step at 500 counts 0.75 for a low point (1 - 0.5 squared) but 0.5 for the other
    // faces. At 150 both count in full, since 0.9775 exceeds 0.95 and 0.85 exceeds 0.8. Steps
    // between a and b count in full too, except for a low point.
    auto weight = [&](float xi, float bound) {
        // Keeps the division below away from zero when the window has practically no length on
        // this side.
        if (std::fabs(bound - x) <= 0.1f) return 1.0f;
        const float r = (xi - x) / (bound - x);
        if (face == tendonlimits::Face::lowPoint) {
            const float w = 1.0f - r * r;
            return w > 0.95f ? 1.0f : w;
        }
        const float w = 1.0f - std::fabs(r);
        if (w > 0.8f || (a <= xi && xi <= b)) return 1.0f;
        return w;
    };
    auto locationOf = [&](int i) { return model->GetStripPointLocation(1, i); };
    // The change of the face at xi when moving away from x, positive where the concrete gets
    // shallower. Levels count downward, so a soffit going from 300 to 200 gives +100, and so does
    // a top going from 0 to 100.
    auto step = [&](float xi, bool leftward) {
        short p = 0;
        float tl = 0.0f, bl = 0.0f, tr = 0.0f, br = 0.0f;
        model->GetConcreteTopBottom(strip, &p, xi, 2, &tl, &bl, 2, -1, 0);
        model->GetConcreteTopBottom(strip, &p, xi, 1, &tr, &br, 2, -1, 0);
        if (soffit) return leftward ? br - bl : bl - br;
        return leftward ? tl - tr : tr - tl;
    };
    const int count = model->stripPointCount.Get(1);
    float result = 0.0f;
    float sum = 0.0f;
    // Walks outward from x, nearest point first, so that sum is the total change of the face
    // between x and xi. The break relies on the points being stored in ascending order.
    for (int i = count; i >= 1; --i) {
        const float xi = locationOf(i);
        if (xi >= x) continue;
        if (xi < lo) break;
        sum += step(xi, true);
        // The largest weighted change governs, not the last. Since result starts at 0, concrete
        // that only gets deeper away from x leaves the face where it is at x.
        result = std::max(result, weight(xi, lo) * sum);
    }
    // The sum starts again for the right side, but result is kept, so the worse of the two sides
    // governs.
    sum = 0.0f;
    for (int i = 1; i <= count; ++i) {
        const float xi = locationOf(i);
        if (xi <= x) continue;
        if (xi > hi) break;
        sum += step(xi, false);
        result = std::max(result, weight(xi, hi) * sum);
    }
    // For a low point with the soffit at 300 and a step of +100 halfway to the bound, result is
    // 0.75 * 100 = 75 and the face lies at 225.
    return soffit ? b0 - result : t0 + result;
}

float InPrestressDataSet::GetLowPointFace(short tendon, short strip, float x, float lo, float hi) {
    // The two zeros stand for a and b, which the low point weighting does not read.
    return TendonGoverningFace(*this, tendonlimits::Face::lowPoint, tendon, strip, x, lo, hi, 0.0f, 0.0f);
}

// The stretch from a to b is where steps count in full, however far from x they are; the callers
// pass the stretch between two neighbouring high points.
float InPrestressDataSet::GetHighPointFace(short tendon, short strip, float x, float lo, float hi, float a, float b) {
    return TendonGoverningFace(*this, tendonlimits::Face::highPoint, tendon, strip, x, lo, hi, a, b);
}

float InPrestressDataSet::GetPointLoadFace(short tendon, short strip, float x, float lo, float hi, float a, float b) {
    return TendonGoverningFace(*this, tendonlimits::Face::pointLoad, tendon, strip, x, lo, hi, a, b);
}

// Points are numbered from 1 while limitHeight and ductOffset are indexed from 0, so point 4 is
// stored in L[3]. Points 1 and 5 have no case here, because CalcSpanEndLimitHeights derives them
// from points 2 and 4 of this span and its neighbours.
void InPrestressDataSet::CalcLimitHeight(short tendon, short strip, short span, short point) {
    const InSpansDataSet* spans = GetSpans();
    const InColumnsDataSet* columns = itemList ? dynamic_cast<InColumnsDataSet*>(itemList->GetItem(2, 0)) : nullptr;
    const tendonlimits::Spans f = tendonlimits::SpansOf(spans);
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const float H = GetSpanMaxDepth(span);
    const float tc = topCover.Get(tendon, strip);
    const float bc = bottomCover.Get(tendon, strip);
    const short shape = profileOrientation.Get(tendon);
    const float S = spans ? spans->spanPosition.Get(span, 1) : 0.0f;
    const float E = spans ? spans->spanPosition.Get(span, 2) : 0.0f;
    // Heights count upward from a base that lies H below level 0, while concrete levels count
    // downward. With H = 300, a cover of 30 and an offset of 10, a top at level 0 gives 260 and a
    // soffit at level 300 gives 30 + 300 + 10 - 300 = 40.
    auto atTop = [&](float d, float T) { return H - tc - d - T; };
    auto atBottom = [&](float d, float B) { return bc + H + d - B; };
    auto levelsAt = [&](float x, float* top, float* bottom) {
        *top = *bottom = 0.0f;
        if (FrameModel* model = GetFrameModel()) {
            short p = 0;
            model->GetConcreteTopBottomBothSides(strip, &p, x, top, bottom, 2, -1, 0);
        }
    };
    auto negativeColumn = [&](int support) {
        return columns && (columns->columnHeightAbove.Get(support) < 0.0f || columns->columnHeightBelow.Get(support) < 0.0f);
    };
    float* L = r.limitHeight;
    const float* d = r.ductOffset;
    // Both values are distances from the start of the span, so this is the length of the drape;
    // the search windows below are fractions of it.
    const float drape = r.drapeEnd - r.leftStraightLength;
    switch (point) {
        case 2: {
            const float x2 = S + r.leftStraightLength;
            // These two orientations take the concrete at the support line S, not at x2, with the
            // offset of point 1 and without a search for steps nearby.
            if (shape == 2 || shape == 3) {
                float top = 0.0f, bottom = 0.0f;
                levelsAt(S, &top, &bottom);
                L[1] = shape == 2 ? atTop(d[0], top) : atBottom(d[0], bottom);
                break;
            }
            // Where the tendon starts, the height comes from the stored concrete level, not from
            // the covers. The cover limit below replaces it only at the first support of a frame
            // without a left cantilever, and there only if a column height is negative or there
            // are no spans.
            if (span == firstSpan.Get(tendon, strip)) {
                float value = r.concreteLevels[0][3];
                RoundToDisplayStep(&value);
                L[1] = value;
                const bool recompute = span == 1 && f.leftCantilever == 0 && (negativeColumn(1) || f.n == 0);
                if (!recompute) break;
            }
            float a = 0.0f, lo = 0.0f;
            // The first span of the frame has no record to its left, so a and lo stay at 0, the
            // start of the frame.
            if (span != 1 - f.leftCantilever) {
                const TendonSpanRecord& prev = spanRecords.At(tendon, strip, span - 1);
                const float prevStart = spans ? spans->spanPosition.Get(span - 1, 1) : 0.0f;
                a = prevStart + prev.drapeEnd;
                // The window reaches 30% into the previous drape. If that span starts at 0 and its
                // drape runs from 1000 to 7000, a is 7000 and lo is 7000 - 0.3 * 6000 = 5200.
                lo = a - 0.3f * (prev.drapeEnd - prev.leftStraightLength);
            }
            const float b = x2;
            const float hi = x2 + 0.3f * drape;
            const float face = GetHighPointFace(tendon, strip, x2, lo, hi, a, b);
            L[1] = shape == 1 ? atBottom(d[1], face) : atTop(d[1], face);
            break;
        }
        case 3: {
            const float x3 = S + r.lowPointLocation;
            // The window takes 35% of the drape on each side: 2800 either way for a drape of 8000.
            // In a cantilever the outer side is widened to the end of the frame.
            const float half = 0.35f * drape;
            float lo = x3 - half, hi = x3 + half;
            if (span == 0)
                lo = 0.0f;
            else if (span == f.n + 1)
                hi = f.totalLength;
            const float face = GetLowPointFace(tendon, strip, x3, lo, hi);
            // Orientations other than 0 and 1 match neither line and leave L[2] as it was.
            if (shape == 0) L[2] = atBottom(d[2], face);
            if (shape == 1) L[2] = atTop(d[2], face);
            break;
        }
        case 4: {
            const float x4 = S + r.drapeEnd;
            if (shape == 2 || shape == 3) {
                float top = 0.0f, bottom = 0.0f;
                levelsAt(E, &top, &bottom);
                L[3] = shape == 2 ? atTop(d[4], top) : atBottom(d[4], bottom);
                break;
            }
            // Mirrors the start of the tendon: the stored level stands unless the tendon ends at
            // the last support of a frame without a right cantilever and the column test there
            // asks for the cover limit.
            if (span == lastSpan.Get(tendon, strip)) {
                float value = r.concreteLevels[4][2];
                RoundToDisplayStep(&value);
                L[3] = value;
                const bool recompute =
                    span == f.n && f.rightCantilever == 0 && (negativeColumn(f.n + 1) || f.n == 0);
                if (!recompute) break;
            }
            const float a = x4;
            const float lo = x4 - 0.3f * drape;
            // These values hold for the last span of the frame, which has no record to its right;
            // otherwise the window ends 30% into the next drape.
            float b = f.totalLength, hi = f.totalLength;
            if (span != f.n + f.rightCantilever) {
                const TendonSpanRecord& next = spanRecords.At(tendon, strip, span + 1);
                const float nextStart = spans ? spans->spanPosition.Get(span + 1, 1) : 0.0f;
                b = nextStart + next.leftStraightLength;
                hi = b + 0.3f * (next.drapeEnd - next.leftStraightLength);
            }
            const float face = GetHighPointFace(tendon, strip, x4, lo, hi, a, b);
            L[3] = shape == 1 ? atBottom(d[3], face) : atTop(d[3], face);
            break;
        }
        case 6: {
            const float x6 = S + r.leftPointLoadLocation;
            // Looks halfway back to the anchorage: with the anchorage at 0 and the load at 3000,
            // the window starts 1500 before the load.
            const float lo = x6 - 0.5f * (r.leftPointLoadLocation - r.leftAnchorageInSpan);
            const float a = x6;
            float b = 0.0f, hi = 0.0f;
            // With a single point load the window also runs halfway to the right anchorage, and a
            // = b leaves no stretch of full weight. With two loads it ends at the second one, and
            // every step between them counts in full.
            if (r.profileType == 5) {
                b = x6;
                hi = x6 + 0.5f * (r.rightAnchorageInSpan - r.leftPointLoadLocation);
            } else {
                b = hi = S + r.rightPointLoadLocation;
            }
            const float face = GetPointLoadFace(tendon, strip, x6, lo, hi, a, b);
            if (shape == 0) L[5] = atBottom(d[5], face);
            if (shape == 1) L[5] = atTop(d[5], face);
            break;
        }
        case 7: {
            const float x6 = S + r.leftPointLoadLocation;
            const float x7 = S + r.rightPointLoadLocation;
            const float hi = x7 + 0.5f * (r.rightAnchorageInSpan - r.rightPointLoadLocation);
            // The first load is both the left bound and the start of the full-weight stretch, so
            // steps between the loads count in full here as they do for point 6.
            const float face = GetPointLoadFace(tendon, strip, x7, x6, hi, x6, x7);
            if (shape == 0) L[6] = atBottom(d[6], face);
            if (shape == 1) L[6] = atTop(d[6], face);
            break;
        }
        default:
            break;
    }
    // Reached by every point, also after the early exits above, which leave only the switch.
    CalcAllowableCover(tendon, strip, span, point);
}

// Picks the points that the profile type uses. The span ends 1 and 5 are left out because they
// need the neighbouring spans, which may not be worked out yet.
void InPrestressDataSet::CalcSpanLimitHeights(short tendon, short strip, short span) {
    static const short kParabolic[] = {2, 3, 4};
    static const short kStraight[] = {2, 4};
    static const short kOnePoint[] = {2, 4, 6};
    static const short kTwoPoints[] = {2, 4, 6, 7};
    // Any type outside 0 to 7 gets all the points of the other lists.
    static const short kOther[] = {2, 3, 4, 6, 7};
    const short type = spanRecords.Get(tendon, strip, span).profileType;
    const short* points = kOther;
    int count = 5;
    if (type >= 0 && type <= 3) {
        points = kParabolic;
        count = 3;
    } else if (type == 4 || type == 7) {
        points = kStraight;
        count = 2;
    } else if (type == 5) {
        points = kOnePoint;
        count = 3;
    } else if (type == 6) {
        points = kTwoPoints;
        count = 4;
    }
    for (int i = 0; i < count; ++i) CalcLimitHeight(tendon, strip, span, points[i]);
}

// Needs L[1] and L[3] of this span and of both neighbours, so CalcLimitHeight must have run over
// the whole tendon before the first call.
void InPrestressDataSet::CalcSpanEndLimitHeights(short tendon, short strip, short span) {
    TendonSpanRecord& R = spanRecords.At(tendon, strip, span);
    const TendonSpanRecord& P = spanRecords.At(tendon, strip, span - 1);
    const TendonSpanRecord& N = spanRecords.At(tendon, strip, span + 1);
    const float H = GetSpanMaxDepth(span);
    auto noLeftStraight = [](const TendonSpanRecord& r) {
        return std::fabs(r.leftStraightLength - r.leftAnchorageInSpan) < 0.1f;
    };
    auto noRightStraight = [](const TendonSpanRecord& r) { return r.rightAnchorageInSpan == r.drapeEnd; };
    float* L = R.limitHeight;
    // Without a neighbour to meet, or without a straight length on this side, the support has the
    // height of point 2. The test for the first span comes first so that P is not read there.
    if (span == firstSpan.Get(tendon, strip) || P.endSpanCase == -1 || noLeftStraight(R)) {
        L[0] = L[1];
    } else {
        // Each height is relative to the depth of its own span, so depths are taken off before two
        // spans are compared. With H = 300, L[1] = 260, Hp = 500 and 470 in the previous span, the
        // levels are -40 and -30; their mean of -35 gives 265. If the previous span has no right
        // straight length, its level alone is carried over: 270.
        const float Hp = GetSpanMaxDepth(static_cast<short>(span - 1));
        if (!noRightStraight(P))
            L[0] = ((L[1] - H) + (P.limitHeight[3] - Hp)) * 0.5f + H;
        else
            L[0] = P.limitHeight[3] - Hp + H;
    }
    CalcAllowableCover(tendon, strip, span, 1);
    // The same rule at the right support, with point 4 of this span and point 2 of the next.
    if (span == lastSpan.Get(tendon, strip) || N.endSpanCase == -1 || noRightStraight(R)) {
        L[4] = L[3];
    } else {
        const float Hn = GetSpanMaxDepth(static_cast<short>(span + 1));
        if (noLeftStraight(N))
            L[4] = N.limitHeight[1] - Hn + H;
        else
            L[4] = ((L[3] - H) + (N.limitHeight[1] - Hn)) * 0.5f + H;
    }
    CalcAllowableCover(tendon, strip, span, 5);
}

void InPrestressDataSet::CalcDuctOffsets(short tendon, short strip) {
    for (short k = firstSpan.Get(tendon, strip); k <= lastSpan.Get(tendon, strip); ++k)
        CalcSpanDuctOffsets(tendon, strip, k);
}

void InPrestressDataSet::CalcSpanDuctOffsets(short tendon, short strip, short span) {
    const TendonMaterialRecord duct = ductMaterial.Get(tendon, strip);
    const float half = 0.5f * duct.ductDepth;
    const short orientation = profileOrientation.Get(tendon);
    // With a duct depth of 20 and a centroid distance of 2, half is 10 and f is 12. Orientations 2
    // and 3 leave the centroid distance out everywhere.
    const float f = orientation == 2 || orientation == 3 ? half : half + duct.centroidDistance;
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const bool first = span == firstSpan.Get(tendon, strip);
    const bool last = span == lastSpan.Get(tendon, strip);
    r.ductOffset[0] = first ? half : f;
    // Point 2 counts as part of the tendon's end while the straight length from the anchorage is
    // under 50; from 50 on it gets the normal offset. Point 4 follows the same rule at the other
    // end.
    r.ductOffset[1] = first && r.leftStraightLength - r.leftAnchorageInSpan < 50.0f ? half : f;
    r.ductOffset[2] = f;
    r.ductOffset[3] = last && r.rightAnchorageInSpan - r.drapeEnd < 50.0f ? half : f;
    r.ductOffset[4] = last ? half : f;
    r.ductOffset[5] = f;
    r.ductOffset[6] = f;
}

float InPrestressDataSet::GetMinimumCover(short tendon, short strip, bool bottom) {
    const TendonMaterialRecord duct = ductMaterial.Get(tendon, strip);
    const float d = 0.5f * duct.ductDepth + duct.centroidDistance;
    auto* general = itemList ? dynamic_cast<InGeneralDataSet*>(itemList->GetItem(0, 0)) : nullptr;
    const float limit = general ? (bottom ? general->bottomAxisDepthLimit : general->topAxisDepthLimit) : 0.0f;
    const float current = bottom ? bottomCover.Get(tendon, strip) : topCover.Get(tendon, strip);
    // The limit applies to the axis, so the distance d from the duct's edge is taken off. With a
    // limit of 25 and d = 12 this gives 28: a present cover of 20 becomes 28, while one of 30
    // stays.
    return std::max(limit + 15.0f - d, current);
}

// The order of the steps matters: duct offsets feed the limit heights, these feed the span ends,
// and only then are the parabolas and covers worked out.
void InPrestressDataSet::SetTendonDefaults(short tendon, short strip, int resetAdopted) {
    const InSpansDataSet* spans = GetSpans();
    const tendonlimits::Spans f = tendonlimits::SpansOf(spans);
    const short first = firstSpan.Get(tendon, strip);
    const short last = lastSpan.Get(tendon, strip);
    CalcDuctOffsets(tendon, strip);
    // Covers all spans of the frame, not just those of the tendon, so that spans the tendon no
    // longer reaches lose their old record.
    for (short k = static_cast<short>(1 - f.leftCantilever); k <= f.n + f.rightCantilever; ++k) {
        if (first <= k && k <= last)
            CalcSpanLimitHeights(tendon, strip, k);
        else
            spanRecords.At(tendon, strip, k) = MakeDefaultTendonSpanRecord();
    }
    // A loop of its own, because the height at a support also uses the next span, which the loop
    // above has to finish first.
    for (short k = first; k <= last; ++k) CalcSpanEndLimitHeights(tendon, strip, k);
    UpdateAverageStripWidths(tendon, strip);
    for (short k = first; k <= last; ++k) {
        AdjustParabolaHeights(tendon, strip, k);
        CalcAllowableCovers(tendon, strip, k);
        // With 0 the profile is not set to the allowable heights; the drapes, slopes and
        // percentages below are refreshed either way.
        if (resetAdopted != 0) {
            SetSpanToAllowableHeights(tendon, strip, k);
            UpdateParabolaValue(tendon, strip, k);
            CalcProfileCovers(tendon, strip, k);
        }
        UpdateSpanDrapes(tendon, strip, k);
        CalcSpanEndSlopes(tendon, strip, k);
        UpdateDrapePercentages(tendon, strip, k);
    }
}

// The points a cover change moves in one span: `byType` takes the low
// points by profile type, otherwise the parabola ends.
static int TendonCoverPoints(short type, bool byType, short* points) {
    // The caller's array must hold two entries; the return value tells how many are filled.
    if (!byType) {
        points[0] = 2;
        points[1] = 4;
        return 2;
    }
    if (type >= 0 && type <= 3) {
        points[0] = 3;
        return 1;
    }
    if (type == 5) {
        points[0] = 6;
        return 1;
    }
    if (type == 6) {
        points[0] = 6;
        points[1] = 7;
        return 2;
    }
    // Types 4 and 7 end up here, as their limit heights consist of points 2 and 4 only.
    return 0;
}

// After a cover changed. `typeOrientation` takes the points by type,
// `endsOrientations` the parabola and span ends; other orientations none.
static void TendonOnCoverChanged(InPrestressDataSet& set, short tendon, short strip, short typeOrientation,
                                 short endsA, short endsB) {
    const short o = set.profileOrientation.Get(tendon);
    const short first = set.firstSpan.Get(tendon, strip);
    const short last = set.lastSpan.Get(tendon, strip);
    // At most one of the two groups applies, as the callers pass different orientations for them.
    // If neither does, no limit is worked out again, but the derived values below still are.
    const bool ends = o == endsA || o == endsB;
    for (short k = first; k <= last; ++k) {
        short points[2] = {0, 0};
        int count = 0;
        if (o == typeOrientation)
            count = TendonCoverPoints(set.spanRecords.Get(tendon, strip, k).profileType, true, points);
        else if (ends)
            count = TendonCoverPoints(0, false, points);
        for (int i = 0; i < count; ++i) {
            set.CalcLimitHeight(tendon, strip, k, points[i]);
            // The limit has to be renewed first, so that the check sees the height that belongs to
            // the new cover.
            set.CheckPointCover(tendon, strip, k, points[i], 0, 0.0f);
        }
    }
    // Waits until points 2 and 4 are renewed in every span, since a support height can be the mean
    // of two spans.
    if (ends)
        for (short k = first; k <= last; ++k) {
            set.CalcSpanEndLimitHeights(tendon, strip, k);
            set.CheckPointCover(tendon, strip, k, 1, 0, 0.0f);
            set.CheckPointCover(tendon, strip, k, 5, 0, 0.0f);
        }
    for (short k = first; k <= last; ++k) {
        set.AdjustParabolaHeights(tendon, strip, k);
        set.CalcAllowableCovers(tendon, strip, k);
        set.UpdateParabolaValue(tendon, strip, k);
        set.CalcProfileCovers(tendon, strip, k);
        set.UpdateSpanDrapes(tendon, strip, k);
        set.CalcSpanEndSlopes(tendon, strip, k);
        set.UpdateDrapePercentages(tendon, strip, k);
    }
    // The pass with 1 comes before the ratio and the pass with 0 before the balanced loads, the
    // same pairs as in RecalculateTendonForces.
    set.CalculateTendonProfile(tendon, strip, 1);
    set.CalcRelativeMinTendonRatio(tendon, strip);
    set.CalculateTendonProfile(tendon, strip, 0);
    set.CalcBalancedLoads(tendon, strip);
}

// The bottom cover governs the low points and point loads of orientation 0, but the high points
// and span ends of orientations 1 and 3, whose limits are measured from the soffit.
void InPrestressDataSet::OnBottomCoverChanged(short tendon, short strip) {
    TendonOnCoverChanged(*this, tendon, strip, 0, 1, 3);
}

// The mirror case: orientation 1 has its low points at the top, while 0 and 2 have their high
// points and span ends there.
void InPrestressDataSet::OnTopCoverChanged(short tendon, short strip) {
    TendonOnCoverChanged(*this, tendon, strip, 1, 0, 2);
}
