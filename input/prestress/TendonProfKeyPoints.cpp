// The span shapes and key points of a tendon, and the move of the key
// points from the duct to the centroid of the strands.
#include <algorithm>
#include <utility>
#include <cmath>
#include <vector>

#include "foundation/MyUtil.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonFrameGeometry.h"
#include "input/prestress/TendonProf.h"

namespace tendonkeypoints {

// Components of a key point, vertex entry and break point.
constexpr int kX = 1;
constexpr int kLevel = 2;
constexpr int kRadius = 3;
constexpr int kSide = 6;         // curvature side of a key point
constexpr int kVertexKind = 5;
// BuildSpanKeyPoints sets neither this column nor the side columns of key points and break points.
// ApplyDuctOffsets multiplies the centroid distance by them, so the sides must be in place before
// it runs.
constexpr int kVertexSide = 8;
constexpr int kBreakSide = 5;
// Equal positions along a span.
constexpr float kSamePosition = 0.1f;
// Ten times tighter than kSamePosition. A straight end of 0.05 therefore counts as no straight in
// ShapeCodeOf and for the radius of points 4 and 9, yet as a real one when a neighbour's key point
// is picked or an anchorage's reverse curve is dropped.
constexpr float kAtAnchorage = 0.01f;
constexpr float kSameSlope = 0.0001f;
constexpr float kSmallestDrape = 3.0f;

bool IsStraightCode(short code) { return code == 2 || code == 4 || code == 7; }

// The span shape code of one record (the parabola, broken-line and
// straight tests).
short ShapeCodeOf(const TendonSpanRecord& r) {
    if (r.profileType >= 4) return r.profileType;
    // Despite its name, leftStraightLength is used here as a position in the span, like the other
    // three: the left straight runs from x30 to x31, the drape from x31 to x33 and the right
    // straight from x33 to x35, so a length is a difference of two of them.
    const float x30 = r.leftAnchorageInSpan, x31 = r.leftStraightLength, x33 = r.drapeEnd;
    const float x35 = r.rightAnchorageInSpan;
    const float* h = r.profileHeight;
    int endClass = 0;
    // The class tells which slopes there are to compare: 3 is a drape over the full length without
    // straight ends, 1 a drape shrunk onto one anchorage, 2 a drape shrunk to a single point away
    // from them, and 0 the rest.
    if (x33 - x31 >= kSamePosition) {
        endClass = (std::fabs(x31 - x30) < kSamePosition && std::fabs(x33 - x35) < kSamePosition) ? 3 : 0;
    } else if ((std::fabs(x31 - x35) < kSamePosition && std::fabs(x33 - x35) < kSamePosition) ||
               (std::fabs(x31 - x30) < kSamePosition && std::fabs(x33 - x30) < kSamePosition)) {
        endClass = 1;
    } else if (std::fabs(x31 - std::fabs(x33)) < kSamePosition) {
        endClass = 2;
    }
    // A real drape wins over the slope tests, so a span with straight ends can still be a
    // parabola. The drape has to exceed 3 in size: 3.5 gives 1, -3.5 gives -1, and exactly 3 falls
    // through to the tests below.
    if (x33 - x31 > kSamePosition && std::fabs(r.adoptedParabolaDrape) > kSmallestDrape)
        return static_cast<short>(CMyUtil::Sign(r.adoptedParabolaDrape));
    const float a = x31 - x30;
    const float b = x35 - x33;
    switch (endClass) {
        case 1:
        case 3:
            return 2;
        case 0: {
            // The three pieces are one straight run if both ends share the slope of the middle.
            // With positions 0, 2, 8, 10 and heights 10, 12, 18, 20 the slopes are all 1 and the
            // code is 2; with a last height of 19 the right slope is 0.5 and the code is 0. An end
            // no longer than kSamePosition is not divided by and counts as in line.
            const float k = (h[3] - h[1]) / (x33 - x31);
            const bool leftInLine = std::fabs(a) <= kSamePosition || std::fabs((h[1] - h[0]) / a - k) <= kSameSlope;
            const bool rightInLine = std::fabs(b) <= kSamePosition || std::fabs((h[4] - h[3]) / b - k) <= kSameSlope;
            return leftInLine && rightInLine ? 2 : 0;
        }
        default:
            if (std::fabs(a) >= kSamePosition && std::fabs(b) >= kSamePosition)
                return std::fabs((h[1] - h[0]) / a - (h[4] - h[3]) / b) < kSameSlope ? 2 : 0;
            return 2;
    }
}

}  // namespace tendonkeypoints

// Works in three passes over the tendon's spans: shape codes, then points, then a row count.
// Positions run along the whole tendon and levels are those of the duct; ApplyDuctOffsets shifts
// them afterwards. A nonzero keepReverseCurves keeps the radii even in spans flagged in
// reverseCurveFailed.
void TendonProf::BuildSpanKeyPoints(short t, short s, int keepReverseCurves) {
    using namespace tendonkeypoints;
    InPrestressDataSet* p = Prestress();
    if (!p) return;
    const int first = p->firstSpan.Get(t, s);
    const int last = p->lastSpan.Get(t, s);
    auto K = [this](int sp, int point, int c) -> float& { return spanKeyPoints.At(sp, point, c); };
    auto setPoint = [&](int sp, int point, float x, float level, float radius) {
        K(sp, point, kX) = x;
        K(sp, point, kLevel) = level;
        K(sp, point, kRadius) = radius;
    };

    // Step 1: the span shape codes.
    for (int sp = first; sp <= last; ++sp) {
        if (t >= p->spanRecords.GetExtent(0) || s >= p->spanRecords.GetExtent(1) || sp < 0 ||
            sp >= p->spanRecords.GetExtent(2))
            continue;
        TendonSpanRecord& r = p->spanRecords.At(t, s, sp);
        // The codes are stored for the whole tendon before a key point is built, because points 1
        // and 6 of a span depend on the codes of the spans on either side, including the one that
        // follows.
        r.solverFlag = ShapeCodeOf(r);
    }

    // Step 2: the key points, vertices and break points. Each span's start
    // and depth read once for the span and its neighbours' key points.
    std::vector<float> spanStarts, spanDepths;
    for (int sp = first; sp <= last; ++sp) {
        spanStarts.push_back(tendongeom::GetSpanStart(itemList, sp));
        spanDepths.push_back(p->GetSpanMaxDepth(static_cast<short>(sp)));
    }
    auto startOf = [&](int sp) { return spanStarts[static_cast<size_t>(sp - first)]; };
    auto depthOf = [&](int sp) { return spanDepths[static_cast<size_t>(sp - first)]; };
    for (int sp = first; sp <= last; ++sp) {
        const TendonSpanRecord& r = std::as_const(p->spanRecords).At(t, s, sp);
        // A height in the record becomes a level by taking off the span's greatest depth: with a
        // depth of 24, a height of 20 becomes -4 and a height of 24 becomes 0. A height must go
        // with the depth of its own span, hence Dp and Dn for the neighbours.
        const float D = depthOf(sp);
        const float X = startOf(sp);
        const float x30 = r.leftAnchorageInSpan, x31 = r.leftStraightLength, x32 = r.lowPointLocation;
        const float x33 = r.drapeEnd, x35 = r.rightAnchorageInSpan;
        const float x37 = r.leftPointLoadLocation, x38 = r.rightPointLoadLocation;
        const float* h = r.profileHeight;
        const short S = r.solverFlag;
        const short type = r.profileType;

        // 1. Radii: at the supports the smaller of the two spans' radii.
        const float radius = r.reverseCurveRadius;
        // rL serves points 1 and 2, rL2 point 4 where it falls on the support, and rD1 and rD2 the
        // drape with its vertices and breaks; rR2 and rR mirror the left pair at points 9, 7 and
        // 6.
        float rL = radius, rL2 = radius, rD1 = radius, rD2 = radius, rR2 = radius, rR = radius;
        if (keepReverseCurves == 0 && reverseCurveFailed.Get(sp) != 0) {
            rL = rL2 = rD1 = rD2 = rR2 = rR = 0.0f;
        } else {
            if (sp != first) rL = std::min(radius, std::as_const(p->spanRecords).At(t, s, sp - 1).reverseCurveRadius);
            if (sp != last) rR = std::min(radius, std::as_const(p->spanRecords).At(t, s, sp + 1).reverseCurveRadius);
        }
        // 2. No reverse curve at an anchorage that asks for none.
        if (sp == first && p->reverseCurve.Get(t, s, 1) == 'N') {
            if (type > 4) {
                rL = rL2 = 0.0f;
            } else if (std::fabs(x31 - x30) < kAtAnchorage) {
                // With no straight part the drape begins at the anchorage itself, so its radius
                // goes too. Types above 4 keep rD1, which their point load breaks take.
                rL = rL2 = rD1 = 0.0f;
            } else {
                rL = rL2 = 0.0f;
            }
        }
        if (sp == last && p->reverseCurve.Get(t, s, 2) == 'N') {
            if (type > 4) {
                rR = rR2 = 0.0f;
            } else if (std::fabs(x33 - x35) < kAtAnchorage) {
                rR = rR2 = rD2 = 0.0f;
            } else {
                rR = rR2 = 0.0f;
            }
        }
        // 3. The key point before the left support.
        if (sp == first) {
            setPoint(sp, 1, x30 + X, h[0] - D, rL);
        } else {
            // Point 1 is the last bend of the previous span before the support, so that points 1
            // and 2 give the direction in which the tendon arrives. A straight span has no bend
            // and gives its left anchorage; a point load span without a right straight gives the
            // load nearest the support, which is the right one for type 6.
            const TendonSpanRecord& P = std::as_const(p->spanRecords).At(t, s, sp - 1);
            const float Xp = startOf(sp - 1);
            const float Dp = depthOf(sp - 1);
            if (IsStraightCode(P.solverFlag))
                setPoint(sp, 1, P.leftAnchorageInSpan + Xp, P.profileHeight[0] - Dp, rL);
            else if (P.profileType == 5 && std::fabs(P.rightAnchorageInSpan - P.drapeEnd) < kAtAnchorage)
                setPoint(sp, 1, P.leftPointLoadLocation + Xp, P.profileHeight[5] - Dp, rL);
            else if (P.profileType == 6 && std::fabs(P.rightAnchorageInSpan - P.drapeEnd) < kAtAnchorage)
                setPoint(sp, 1, P.rightPointLoadLocation + Xp, P.profileHeight[6] - Dp, rL);
            else
                setPoint(sp, 1, P.drapeEnd + Xp, P.profileHeight[3] - Dp, rL);
        }
        // 4. The key point after the right support.
        if (sp == last) {
            setPoint(sp, 6, x35 + X, h[4] - D, rR);
        } else {
            const TendonSpanRecord& N = std::as_const(p->spanRecords).At(t, s, sp + 1);
            const float Xn = startOf(sp + 1);
            const float Dn = depthOf(sp + 1);
            if (IsStraightCode(N.solverFlag))
                setPoint(sp, 6, N.rightAnchorageInSpan + Xn, N.profileHeight[4] - Dn, rR);
            else if ((N.profileType == 5 || N.profileType == 6) &&
                     std::fabs(N.leftStraightLength - N.leftAnchorageInSpan) < kAtAnchorage)
                setPoint(sp, 6, N.leftPointLoadLocation + Xn, N.profileHeight[5] - Dn, rR);
            else
                setPoint(sp, 6, N.leftStraightLength + Xn, N.profileHeight[1] - Dn, rR);
        }
        // 5, 6. Supports, drape ends, vertices and break points.
        spanEntryCounts.At(sp, 1) = 0;
        spanEntryCounts.At(sp, 2) = 0;
        auto setVertex = [&](int entry, float x, float level, short kind) {
            spanVertices.At(sp, entry, 1) = x;
            spanVertices.At(sp, entry, 2) = level;
            spanVertices.At(sp, entry, 3) = rD1;
            spanVertices.At(sp, entry, 4) = rD2;
            spanVertices.At(sp, entry, kVertexKind) = kind;
        };
        int breaks = 0;
        auto addBreak = [&](float x, float level, float breakRadius) {
            ++breaks;
            spanBreakPoints.At(sp, breaks, 1) = x;
            spanBreakPoints.At(sp, breaks, 2) = level;
            spanBreakPoints.At(sp, breaks, 3) = breakRadius;
        };
        if (S != 0) {
            setPoint(sp, 2, x30 + X, h[0] - D, rL);
            setPoint(sp, 7, x35 + X, h[4] - D, rR);
            if (IsStraightCode(S)) {
                setPoint(sp, 4, x30 + X, h[0] - D, rL2);
                setPoint(sp, 9, x35 + X, h[4] - D, rR2);
                // Not a count but the mark of a straight span. ApplyDuctOffsets tests for -1, and
                // its loop over the vertices then does not run.
                spanEntryCounts.At(sp, 2) = -1;
            } else if (S == -1 || S == 1 || S == 5 || S == 6) {
                setPoint(sp, 4, x31 + X, h[1] - D, x31 - x30 < kSamePosition ? rL2 : rD1);
                setPoint(sp, 9, x33 + X, h[3] - D, x35 - x33 < kSamePosition ? rR2 : rD2);
                if (S == -1 || S == 1) {
                    short vertices = 0;
                    switch (type) {
                        case 0:
                            setVertex(1, (x31 + x33) / 2.0f + X, h[2] - D, 1);
                            vertices = 1;
                            break;
                        case 1:
                            // Two entries at the same low point, one for each half of the drape
                            // (kinds 5 and 6), since the halves may carry different sides, which
                            // ApplyDuctOffsets checks.
                            setVertex(1, x32 + X, h[2] - D, 5);
                            setVertex(2, x32 + X, h[2] - D, 6);
                            vertices = 2;
                            break;
                        case 2:
                            setVertex(1, x31 + X, h[1] - D, 3);
                            vertices = 1;
                            break;
                        case 3:
                            setVertex(1, x33 + X, h[3] - D, 2);
                            vertices = 1;
                            break;
                        default:
                            break;
                    }
                    spanEntryCounts.At(sp, 2) = vertices;
                } else {
                    addBreak(x37 + X, h[5] - D, rD1);
                    if (S == 6) addBreak(x38 + X, h[6] - D, rD1);
                    spanEntryCounts.At(sp, 1) = static_cast<short>(breaks);
                }
            }
        } else {
            setPoint(sp, 2, x30 + X, h[0] - D, rL);
            setPoint(sp, 4, x30 + X, h[0] - D, rL2);
            setPoint(sp, 9, x35 + X, h[4] - D, rR2);
            setPoint(sp, 7, x35 + X, h[4] - D, rR);
            // Points 4 and 9 lie on the supports here, so the bends inside the span are kept as
            // break points. The strict tests drop a bend that falls on an anchorage and keep two
            // bends in one place from counting twice: with x31 and x33 both 5 in a span from 0 to
            // 10, just the first is added.
            if (x30 < x31 && x31 < x35) addBreak(x31 + X, h[1] - D, rD1);
            if (x31 < x33 && x33 < x35) addBreak(x33 + X, h[3] - D, rD2);
            spanEntryCounts.At(sp, 1) = static_cast<short>(breaks);
        }
    }

    // Step 3: the solver rows the segmentation pass may write.
    int rows = 1;
    for (int sp = first; sp <= last; ++sp) {
        leftStraightLength = spanKeyPoints.Get(sp, 4, kX) - spanKeyPoints.Get(sp, 2, kX);
        rightStraightLength = spanKeyPoints.Get(sp, 7, kX) - spanKeyPoints.Get(sp, 9, kX);
        const int vertices = spanEntryCounts.Get(sp, 2);
        // A straight span counts 0 + 1 + 1 + 1 + 1 = 4 rows, its -1 entering as 1. A parabola with
        // two vertices and straights at both ends counts 0 + 2 + 2 + 2 + 1 = 7. The starting 1 in
        // rows comes on top once per tendon.
        rows += spanEntryCounts.Get(sp, 1) + std::abs(vertices) + (leftStraightLength >= 0.0001f ? 2 : 1) +
                (rightStraightLength >= 0.0001f ? 2 : 1) + (vertices != 0 ? 1 : 0);
    }
    if (t < solverRowCounts.GetExtent(0) && s < solverRowCounts.GetExtent(1))
        solverRowCounts.At(t, s) = static_cast<short>(std::min(rows, 32767));
}

// Shifts the levels in place, so it may run once per BuildSpanKeyPoints; a second run would lower
// them again. A level drops by half the duct depth plus J times the centroid distance: with a
// depth of 3 and a distance of 0.5, J = 1 lowers it by 2, J = 0 by 1.5 and J = -1 by 1.
void TendonProf::ApplyDuctOffsets(short t, short s) {
    using namespace tendonkeypoints;
    InPrestressDataSet* p = Prestress();
    if (!p) return;
    const int first = p->firstSpan.Get(t, s);
    const int last = p->lastSpan.Get(t, s);
    const TendonMaterialRecord material = p->ductMaterial.Get(t, s);
    const float d = material.ductDepth;
    const float e = material.centroidDistance;
    auto X = [this](int sp, int point) { return spanKeyPoints.Get(sp, point, kX); };
    auto C = [this](int sp, int point) { return spanKeyPoints.Get(sp, point, kSide); };
    auto whole = [](float side) { return static_cast<int>(side); };
    // Two sides that disagree cancel, 1 and -1 giving 0, while two equal ones are kept. The cast
    // drops a fraction.
    auto mean = [](float a, float b) { return static_cast<int>((a + b) * 0.5f); };
    auto straight = [this](int sp) { return spanEntryCounts.Get(sp, 2) == -1; };
    // J outlives both the point and the span. Where none of the conditions for a point applies, it
    // keeps the value of the point handled before, so the order of the points within the loop
    // matters.
    int J = 0;
    auto lower = [&](int sp, int point) {
        spanKeyPoints.At(sp, point, kLevel) -= static_cast<float>(J) * e + d / 2.0f;
    };

    for (int sp = first; sp <= last; ++sp) {
        const int prev = sp - 1;
        const int next = sp + 1;
        const float L1 = X(sp, 2) - X(sp, 1);
        const float L2 = X(sp, 4) - X(sp, 2);
        const float L3 = X(sp, 7) - X(sp, 9);
        const float L4 = X(sp, 6) - X(sp, 7);
        const float L5 = X(sp, 9) - X(sp, 4);
        leftApproachLength = L1;
        leftStraightLength = L2;
        rightStraightLength = L3;
        rightApproachLength = L4;
        drapeLength = L5;

        // Points 1 and 2.
        if (sp == first) {
            J = 0;
            lower(sp, 1);
            lower(sp, 2);
        } else {
            bool chosen = false;
            if (sp == first + 1 && straight(prev)) {
                // Point 1 is here the left end of the first span, which that span lowered with J =
                // 0; the same place has to get the same offset.
                J = 0;
                chosen = true;
            } else if (sp > first + 1 && straight(prev) && X(prev, 2) - X(prev, 1) == 0.0f) {
                if (C(sp - 2, 9) != 0.0f) {
                    // The previous span is straight and its points 1 and 2 coincide, so the side
                    // comes from the span before that one. The test sp > first + 1 keeps sp - 2
                    // inside the tendon.
                    J = whole(C(sp - 2, 9));
                    chosen = true;
                } else if (C(sp - 2, 4) != 0.0f) {
                    J = whole(C(sp - 2, 4));
                    chosen = true;
                }
            }
            if (!chosen) {
                if (L1 != 0.0f && C(prev, 9) != 0.0f)
                    J = whole(C(prev, 9));
                else if (L1 == 0.0f && L2 != 0.0f && C(sp, 2) != 0.0f)
                    J = whole(C(sp, 2));
                else if (L1 == 0.0f && C(prev, 9) != 0.0f && L2 == 0.0f && C(sp, 4) != 0.0f)
                    J = mean(C(sp, 4), C(prev, 9));
                else if (L1 == 0.0f && C(prev, 9) != 0.0f)
                    J = whole(C(prev, 9));
                else if (L2 == 0.0f && C(sp, 4) != 0.0f)
                    J = whole(C(sp, 4));
            }
            lower(sp, 1);

            if (straight(prev) && L5 > 0.0f && C(prev, 9) != 0.0f)
                J = whole(C(prev, 9));
            else if (C(sp, 2) != 0.0f && L2 != 0.0f)
                J = whole(C(sp, 2));
            else if (L1 == 0.0f && C(prev, 9) != 0.0f && L2 == 0.0f && C(sp, 4) != 0.0f)
                J = mean(C(prev, 9), C(sp, 4));
            else if (L1 == 0.0f && C(prev, 9) != 0.0f)
                J = whole(C(prev, 9));
            else if (L2 == 0.0f && C(sp, 4) != 0.0f)
                J = whole(C(sp, 4));
            lower(sp, 2);
        }

        // Point 4.
        if (sp == first && L2 == 0.0f)
            J = 0;
        else if (C(sp, 4) != 0.0f && L2 != 0.0f)
            J = whole(C(sp, 4));
        // If the left straight has no length, point 4 lies on point 2 and J still holds that
        // point's value, which keeps the two together.
        lower(sp, 4);

        // Vertex entries.
        const int vertices = spanEntryCounts.Get(sp, 2);
        for (int i = 1; i <= vertices; ++i) {
            const float kind = spanVertices.Get(sp, i, kVertexKind);
            const float side = spanVertices.Get(sp, i, kVertexSide);
            const bool twoHalves = vertices == 2 && spanVertices.Get(sp, 1, kVertexKind) == 5.0f &&
                                   spanVertices.Get(sp, 2, kVertexKind) == 6.0f &&
                                   spanVertices.Get(sp, 1, kVertexSide) != spanVertices.Get(sp, 2, kVertexSide);
            // Kinds 2 and 3 lie at an end of the drape, and two halves with different sides meet
            // in a change of curvature. In both cases the side term is left out and half the duct
            // depth remains.
            if (kind == 2.0f || kind == 3.0f || (twoHalves && ((i == 1 && kind == 5.0f) || (i == 2 && kind == 6.0f)))) {
                J = 0;
                spanVertices.At(sp, i, kLevel) -= d / 2.0f;
            } else {
                spanVertices.At(sp, i, kLevel) -= side * e + d / 2.0f;
                J = whole(side);
            }
        }
        // Break points.
        const int breaks = spanEntryCounts.Get(sp, 1);
        for (int i = 1; i <= breaks; ++i) {
            const float side = spanBreakPoints.Get(sp, i, kBreakSide);
            spanBreakPoints.At(sp, i, kLevel) -= side * e + d / 2.0f;
            J = whole(side);
        }

        // Point 9.
        if (sp == last && L3 == 0.0f) {
            J = 0;
        } else if (C(sp, 9) != 0.0f && L3 != 0.0f) {
            J = whole(C(sp, 9));
        } else if (sp == last) {
            // unchanged
        } else if (C(sp, 7) != 0.0f && L3 != 0.0f) {
            J = whole(C(sp, 7));
        } else if (L3 == 0.0f && C(sp, 9) != 0.0f && L4 == 0.0f && C(next, 4) != 0.0f) {
            J = mean(C(next, 4), C(sp, 9));
        } else if (L3 == 0.0f && C(sp, 9) != 0.0f) {
            J = whole(C(sp, 9));
        } else if (L4 == 0.0f && C(next, 4) != 0.0f) {
            J = whole(C(next, 4));
        }
        lower(sp, 9);

        // Points 7 and 6.
        if (sp == last) {
            J = 0;
            lower(sp, 7);
            lower(sp, 6);
            continue;
        }
        if (straight(next) && L5 > 0.0f && C(next, 4) != 0.0f)
            J = whole(C(next, 4));
        else if (C(sp, 7) != 0.0f && L3 != 0.0f)
            J = whole(C(sp, 7));
        else if (L4 == 0.0f && C(next, 4) != 0.0f && L3 == 0.0f && C(sp, 9) != 0.0f)
            J = mean(C(next, 4), C(sp, 9));
        else if (L4 == 0.0f && C(next, 4) != 0.0f)
            J = whole(C(next, 4));
        else if (L3 == 0.0f && C(sp, 9) != 0.0f)
            J = whole(C(sp, 9));
        lower(sp, 7);

        // With a straight last span, point 6 is the far end of the tendon, which that span lowers
        // with J = 0 as its own point 7; this keeps the two values equal.
        if (next == last && straight(next))
            J = 0;
        else if (L4 != 0.0f && C(next, 4) != 0.0f)
            J = whole(C(next, 4));
        else if (L4 == 0.0f && L3 != 0.0f && C(sp, 7) != 0.0f)
            J = whole(C(sp, 7));
        else if (L3 == 0.0f && C(sp, 9) != 0.0f && L4 == 0.0f && C(next, 4) != 0.0f)
            J = mean(C(next, 4), C(sp, 9));
        else if (L3 == 0.0f && C(sp, 9) != 0.0f)
            J = whole(C(sp, 9));
        else if (L4 == 0.0f && C(next, 4) != 0.0f)
            J = whole(C(next, 4));
        lower(sp, 6);
    }
}
