// The span segmentation pass: a tendon's spans are walked and cut into
// pieces (straight spans, the pieces at the supports, the parabolas around
// the vertices, the kinks at the break points), each handed to the segment
// solver; and the pieces at the two ends of a span.
#include <cmath>
#include <utility>

#include "foundation/MyUtil.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonFrameGeometry.h"
#include "input/prestress/TendonProf.h"

namespace tendonsegments {

constexpr int kX = 1;
constexpr int kLevel = 2;
constexpr int kRadius = 3;
constexpr int kStraightSlope = 4;
constexpr int kSide = 6;
constexpr float kShortest = 0.1f;
constexpr float kFlat = 1e-5f;

}  // namespace tendonsegments

float TendonProf::SlopeBetween(float a, float b, float length) {
    if (length > tendonsegments::kShortest) {
        const float r = (a - b) / length;
        return std::fabs(r) >= tendonsegments::kFlat ? r : 0.0f;
    }
    return 0.0f;
}

void TendonProf::MeasureSpanPoints(short sp) {
    using tendonsegments::kLevel;
    using tendonsegments::kX;
    auto K = [this, sp](int point, int c) { return spanKeyPoints.Get(sp, point, c); };
    const int breaks = spanEntryCounts.Get(sp, 1);
    leftApproachLength = K(2, kX) - K(1, kX);
    leftStraightLength = K(4, kX) - K(2, kX);
    leftBreakLength = breaks != 0 ? spanBreakPoints.Get(sp, 1, kX) - K(4, kX) : 0.0f;
    rightApproachLength = K(6, kX) - K(7, kX);
    rightStraightLength = K(7, kX) - K(9, kX);
    rightBreakLength = breaks != 0 ? K(9, kX) - spanBreakPoints.Get(sp, breaks, kX) : 0.0f;
    drapeLength = K(9, kX) - K(4, kX);
    leftApproachSlope = SlopeBetween(K(2, kLevel), K(1, kLevel), leftApproachLength);
    rightApproachSlope = SlopeBetween(K(6, kLevel), K(7, kLevel), rightApproachLength);
}

void TendonProf::MatchLeftApproach() {
    if (leftApproachSlope == 0.0f) {
        leftApproachSlope = 0.0f;
        segmentKind = 6;
    } else if (leftTestSlope == 0.0f) {
        segmentKind = 6;
    } else if (CMyUtil::Sign(leftApproachSlope) == CMyUtil::Sign(leftTestSlope)) {
        segmentKind = 7;
    } else {
        leftApproachSlope = 0.0f;
        segmentKind = 6;
    }
}

void TendonProf::MatchRightApproach() {
    if (rightApproachSlope == 0.0f) {
        rightApproachSlope = 0.0f;
        segmentKind = 5;
    } else if (rightTestSlope == 0.0f) {
        segmentKind = 5;
    } else if (CMyUtil::Sign(rightApproachSlope) == CMyUtil::Sign(rightTestSlope)) {
        segmentKind = 8;
    } else {
        rightApproachSlope = 0.0f;
        segmentKind = 5;
    }
}

short TendonProf::FindDrapeRow(short t, short s, short sp, short count) {
    for (short r = 1; r <= count; ++r)
        if (solverRows.Get(t, s, r, 0) == sp && solverRows.Get(t, s, r, 1) == 11.0) return r;
    return static_cast<short>(count + 1);
}

short* TendonProf::BuildSpanSegments(short t, short s) {
    using namespace tendonsegments;
    InPrestressDataSet* p = Prestress();
    short row = 0;
    if (!p) return &solverRowCounts.At(t, s);
    const int first = p->firstSpan.Get(t, s);
    const int last = p->lastSpan.Get(t, s);
    auto K = [this](int sp, int point, int c) -> float& { return spanKeyPoints.At(sp, point, c); };
    auto R = [this, t, s](int r, int e) { return solverRows.Get(t, s, r, e); };
    auto code = [p, t, s](int k) { return std::as_const(p->spanRecords).At(t, s, k).solverFlag; };
    auto vertexCount = [this](int sp) { return spanEntryCounts.Get(sp, 2); };

    // Pass 1: the straight spans.
    for (int sp = first; sp <= last; ++sp) {
        if (vertexCount(sp) != -1) continue;
        MeasureSpanPoints(static_cast<short>(sp));
        startRadius = endRadius = 0.0f;
        startX = K(sp, 4, kX);
        startY = K(sp, 4, kLevel);
        endX = K(sp, 9, kX);
        endY = K(sp, 9, kLevel);
        const float k = SlopeBetween(K(sp, 9, kLevel), K(sp, 4, kLevel), drapeLength);
        leftDrapeSlope = k;
        const float R4 = K(sp, 4, kRadius);
        const float R9 = K(sp, 9, kRadius);
        bool leftCoupled = false;
        bool rightCoupled = false;
        if (leftApproachLength == 0.0f && sp > first) {
            if (vertexCount(sp - 1) >= 1) {
                const short c = code(sp - 1);
                if ((k < 0 && c == -1) || (k > 0 && c == 1)) {
                    startRadius = 0.0f;
                    leftCoupled = true;
                } else if (k > 0 && c == -1) {
                    startRadius = R4;
                    leftCoupled = true;
                } else if (k < 0 && c == 1) {
                    startRadius = -R4;
                    leftCoupled = true;
                }
            }
        } else if (leftApproachLength == 0.0f) {
            startRadius = R4 == 0.0f ? 0.0f : (k >= 0 ? R4 : -R4);
        } else {
            leftTestSlope = k;
            MatchLeftApproach();
            if (segmentKind == 7) {
                startRadius = 0.0f;
                leftCoupled = true;
            } else {
                startRadius = k >= leftApproachSlope ? R4 : -R4;
            }
        }
        if (rightApproachLength == 0.0f && sp < last) {
            if (vertexCount(sp + 1) >= 1) {
                const short c = code(sp + 1);
                if ((k > 0 && c == -1) || (k < 0 && c == 1)) {
                    endRadius = 0.0f;
                    rightCoupled = true;
                } else if (k < 0 && c == -1) {
                    endRadius = R9;
                    rightCoupled = true;
                } else if (k > 0 && c == 1) {
                    endRadius = -R9;
                    rightCoupled = true;
                }
            }
        } else if (rightApproachLength == 0.0f) {
            endRadius = R9 == 0.0f ? 0.0f : (k > 0 ? -R9 : R9);
        } else {
            rightTestSlope = k;
            MatchRightApproach();
            if (segmentKind == 8) {
                endRadius = 0.0f;
                rightCoupled = true;
            } else {
                endRadius = rightApproachSlope >= k ? R9 : -R9;
            }
        }
        startSlope = endSlope = 0.0f;
        segmentKind = 11;
        if (std::fabs(K(sp, 9, kX) - K(sp, 4, kX)) > 0.0f) {
            SolveSegment(t, s, static_cast<short>(sp), row);
            const int a = row;
            if (R(a, 15) == 0.0) {
                if (startRadius != 0.0f || endRadius != 0.0f) {
                    const float hL = static_cast<float>(R(a, 12) - R(a, 19) * R(a, 11));
                    const float hR = static_cast<float>(R(a, 12) + R(a, 19) * R(a, 11));
                    if (leftCoupled) {
                        K(sp, 2, kLevel) = hL;
                        K(sp, 4, kLevel) = hL;
                        if (sp > first) {
                            K(sp - 1, 7, kLevel) = hL;
                            K(sp - 1, 6, kLevel) = hR;
                        }
                    }
                    if (rightCoupled && sp < last) {
                        K(sp, 7, kLevel) = hR;
                        K(sp, 9, kLevel) = hR;
                        K(sp + 1, 2, kLevel) = hR;
                        K(sp + 1, 1, kLevel) = hL;
                    }
                }
                K(sp, 2, kSide) = static_cast<float>(R(a, 20));
                K(sp, 4, kSide) = static_cast<float>(R(a, 20));
                K(sp, 7, kSide) = static_cast<float>(R(a, 21));
                K(sp, 9, kSide) = static_cast<float>(R(a, 21));
            }
        }
    }

    // Pass 2: every span, its two ends, its vertices and break points.
    for (int sp = first; sp <= last; ++sp) {
        const short span = static_cast<short>(sp);
        MeasureSpanPoints(span);
        SolveLeftSpanEnd(t, s, span, row);
        SolveRightSpanEnd(t, s, span, row);
        const int vertices = vertexCount(sp);
        if (vertices > 0) {
            segmentKind = 4;
            startX = K(sp, 4, kX);
            startY = K(sp, 4, kLevel);
            endX = K(sp, 9, kX);
            endY = K(sp, 9, kLevel);
            reverseRadius = std::as_const(p->spanRecords).At(t, s, sp).reverseCurveRadius;
            if (endX - startX > 0.0f) SolveSegment(t, s, span, row);
            for (int i = 1; i <= vertices; ++i) {
                const float vx = spanVertices.Get(sp, i, 1), vLevel = spanVertices.Get(sp, i, 2);
                const float vLeft = spanVertices.Get(sp, i, 3), vRight = spanVertices.Get(sp, i, 4);
                const int kind = static_cast<int>(spanVertices.Get(sp, i, 5));
                if (kind == 1) {
                    segmentKind = 0;
                    startX = K(sp, 4, kX);
                    startY = K(sp, 4, kLevel);
                    endX = K(sp, 9, kX);
                    endY = K(sp, 9, kLevel);
                    startRadius = vLeft;
                    endRadius = vRight;
                    midX = vx;
                    midY = vLevel;
                    startSlope = spanVertices.Get(sp, 1, 6);
                    endSlope = spanVertices.Get(sp, 1, 7);
                } else if (kind == 2 || kind == 5) {
                    segmentKind = 1;
                    startX = K(sp, 4, kX);
                    startY = K(sp, 4, kLevel);
                    startRadius = vLeft;
                    endX = vx;
                    midY = vLevel;
                    startSlope = spanVertices.Get(sp, 1, 6);
                    endRadius = startRadius;
                    if (kind == 5 && startRadius == 0.0f) endRadius = spanVertices.Get(sp, 2, 4);
                } else if (kind == 3 || kind == 6) {
                    segmentKind = 2;
                    endX = K(sp, 9, kX);
                    endY = K(sp, 9, kLevel);
                    endRadius = vRight;
                    startX = vx;
                    midY = vLevel;
                    endSlope = spanVertices.Get(sp, 1, 7);
                    startRadius = endRadius;
                    if (kind == 6 && endRadius == 0.0f) startRadius = spanVertices.Get(sp, 1, 3);
                }
                if (std::fabs(endX - startX) > 0.0f) SolveSegment(t, s, span, row);
                const int a = row;
                spanVertices.At(sp, i, 8) = static_cast<float>(CMyUtil::Sign(R(a, 12)));
                if (kind == 1 || kind == 2 || kind == 5) {
                    K(sp, 4, kSide) = static_cast<float>(R(a, 20));
                    if (leftStraightLength == 0.0f) K(sp, 2, kSide) = static_cast<float>(R(a, 20));
                }
                if (kind == 1 || kind == 3 || kind == 6) {
                    K(sp, 9, kSide) = static_cast<float>(R(a, 21));
                    if (rightStraightLength == 0.0f) K(sp, 7, kSide) = static_cast<float>(R(a, 21));
                }
            }
        }
        const int breaks = spanEntryCounts.Get(sp, 1);
        if (breaks > 0) {
            segmentKind = 3;
            for (int i = 1; i <= breaks; ++i) {
                if (i == 1) {
                    startX = K(sp, 5, kX);
                    startY = K(sp, 5, kLevel);
                } else {
                    startX = spanBreakPoints.Get(sp, i - 1, 1);
                    startY = spanBreakPoints.Get(sp, i - 1, 2);
                }
                midX = spanBreakPoints.Get(sp, i, 1);
                midY = spanBreakPoints.Get(sp, i, 2);
                if (i < breaks) {
                    endX = spanBreakPoints.Get(sp, i + 1, 1);
                    endY = spanBreakPoints.Get(sp, i + 1, 2);
                } else {
                    endX = K(sp, 10, kX);
                    endY = K(sp, 10, kLevel);
                }
                startRadius = spanBreakPoints.Get(sp, i, 3);
                SolveSegment(t, s, span, row);
                spanBreakPoints.At(sp, i, 5) = static_cast<float>(R(row, 20));
            }
        }
    }
    if (t < solverRowCounts.GetExtent(0) && s < solverRowCounts.GetExtent(1)) solverRowCounts.At(t, s) = row;
    return &solverRowCounts.At(t, s);
}

void TendonProf::SolveLeftSpanEnd(short t, short s, short sp, short& row) {
    using namespace tendonsegments;
    InPrestressDataSet* p = Prestress();
    const int first = p->firstSpan.Get(t, s);
    auto K = [this, sp](int point, int c) -> float& { return spanKeyPoints.At(sp, point, c); };
    auto R = [this, t, s](int r, int e) { return static_cast<float>(solverRows.Get(t, s, r, e)); };
    auto code = [p, t, s](int k) { return std::as_const(p->spanRecords).At(t, s, k).solverFlag; };
    auto copyPoint = [&](int to, float x, float level) {
        K(to, kX) = x;
        K(to, kLevel) = level;
    };
    auto startAt = [&](float x, float y) { startX = x, startY = y; };
    auto midAt = [&](float x, float y) { midX = x, midY = y; };
    auto endAt = [&](float x, float y) { endX = x, endY = y; };
    const int breaks = spanEntryCounts.Get(sp, 1);
    const int vertices = spanEntryCounts.Get(sp, 2);
    const float b1x = spanBreakPoints.Get(sp, 1, 1), b1Level = spanBreakPoints.Get(sp, 1, 2);

    if (leftStraightLength != 0.0f) {
        leftStraightSlope = SlopeBetween(K(4, kLevel), K(2, kLevel), leftStraightLength);
        leftTestSlope = leftStraightSlope;
        MatchLeftApproach();
        startAt(K(1, kX), K(1, kLevel));
        midAt(K(2, kX), K(2, kLevel));
        endAt(K(4, kX), K(4, kLevel));
        startSlope = leftApproachSlope;
        endSlope = leftStraightSlope;
        if (leftApproachLength == 0.0f && sp > first) {
            const short c = code(sp - 1);
            if ((leftStraightSlope < 0 && c == 1) || (leftStraightSlope > 0 && c == -1)) {
                segmentKind = 6;
                startRadius = K(2, kRadius);
            } else {
                startRadius = 0.0f;
            }
        } else {
            startRadius = K(2, kRadius);
        }
        SolveSegment(t, s, sp, row);
        const int a = row;
        if (segmentKind == 7) {
            copyPoint(3, R(a, 10), R(a, 17));
            K(3, kStraightSlope) = R(a, 8);
            spanVertices.At(sp, 1, 6) = R(a, 8);
        } else if (segmentKind == 6 && R(a, 15) == 0.0f) {
            copyPoint(3, R(a, 9) + R(a, 6), R(a, 5));
            leftStraightSlope = R(a, 8);
            K(3, kStraightSlope) = R(a, 8);
            spanVertices.At(sp, 1, 6) = R(a, 8);
        }
        K(2, kSide) = (leftApproachLength != 0.0f || startRadius != 0.0f) ? R(a, 20) : 0.0f;
        if (breaks == 0) {
            spanVertices.At(sp, 1, 6) = K(3, kStraightSlope);
        } else if (vertices != 0) {
            leftDrapeSlope = SlopeBetween(b1Level, K(4, kLevel), leftBreakLength);
            spanVertices.At(sp, 1, 6) = leftStraightSlope - leftDrapeSlope;
            copyPoint(5, K(4, kX), K(4, kLevel));
        } else {
            leftDrapeSlope = SlopeBetween(b1Level, K(4, kLevel), leftBreakLength);
            midAt(K(4, kX), K(4, kLevel));
            endAt(b1x, b1Level);
            startRadius = K(4, kRadius);
            startSlope = leftStraightSlope;
            endSlope = leftDrapeSlope;
            segmentKind = 6;
            SolveSegment(t, s, sp, row);
            if (R(row, 15) == 0.0f) {
                copyPoint(5, R(row, 6) + R(row, 9), R(row, 5));
                K(4, kSide) = R(row, 20);
            }
        }
        return;
    }

    if (breaks != 0 || vertices < 1) {
        if (vertices == -1) {
            leftDrapeSlope = SlopeBetween(K(9, kLevel), K(4, kLevel), drapeLength);
            leftTestSlope = leftDrapeSlope;
            if (leftApproachLength != 0.0f) {
                MatchLeftApproach();
                if (segmentKind == 7) {
                    startAt(K(1, kX), K(1, kLevel));
                    midAt(K(4, kX), K(4, kLevel));
                    endAt(K(9, kX), K(9, kLevel));
                    startRadius = K(2, kRadius);
                    SolveSegment(t, s, sp, row);
                    const int a = row;
                    copyPoint(5, R(a, 10), R(a, 17));
                    K(2, kSide) = R(a, 20);
                    K(4, kSide) = R(a, 20);
                    const short d = FindDrapeRow(t, s, sp, static_cast<short>(a));
                    if (d <= a) solverRows.At(t, s, d, 2) = solverRows.Get(t, s, a, 10);
                }
            }
        } else if (vertices == 0) {
            leftDrapeSlope = SlopeBetween(b1Level, K(4, kLevel), leftBreakLength);
            leftTestSlope = leftDrapeSlope;
            MatchLeftApproach();
            if (segmentKind == 7) {
                startAt(K(1, kX), K(1, kLevel));
                midAt(K(2, kX), K(2, kLevel));
                endAt(b1x, b1Level);
                startRadius = K(2, kRadius);
                SolveSegment(t, s, sp, row);
                copyPoint(5, R(row, 10), R(row, 17));
                K(2, kSide) = R(row, 20);
                K(4, kSide) = R(row, 20);
            } else {
                midAt(K(4, kX), K(4, kLevel));
                endAt(b1x, b1Level);
                startRadius = K(4, kRadius);
                startSlope = leftApproachSlope;
                endSlope = leftDrapeSlope;
                segmentKind = 10;
                SolveSegment(t, s, sp, row);
                if (R(row, 15) == 0.0f) {
                    copyPoint(5, R(row, 9) + R(row, 6), R(row, 5));
                    K(2, kSide) = R(row, 20);
                    K(4, kSide) = R(row, 20);
                }
            }
        } else {
            leftDrapeSlope = SlopeBetween(b1Level, K(4, kLevel), leftBreakLength);
            spanVertices.At(sp, 1, 6) = leftDrapeSlope == 0.0f ? 0.0f : -leftDrapeSlope;
            copyPoint(5, K(4, kX), K(4, kLevel));
        }
    } else {
        // A vertex span without break points and without left straight.
        const bool afterShortStraight =
            sp > first && spanEntryCounts.Get(sp - 1, 2) != -1 &&
            spanKeyPoints.Get(sp - 1, 7, kX) - spanKeyPoints.Get(sp - 1, 9, kX) <= kShortest;
        if (sp == first || afterShortStraight)
            spanVertices.At(sp, 1, 6) = 0.0f;
        else if ((leftApproachSlope > 0 && code(sp) == 1) || (leftApproachSlope < 0 && code(sp) == -1))
            spanVertices.At(sp, 1, 6) = 0.0f;
        else
            spanVertices.At(sp, 1, 6) = leftApproachSlope;
    }
    copyPoint(3, K(1, kX), K(1, kLevel));
}

void TendonProf::SolveRightSpanEnd(short t, short s, short sp, short& row) {
    using namespace tendonsegments;
    InPrestressDataSet* p = Prestress();
    const int last = p->lastSpan.Get(t, s);
    auto K = [this, sp](int point, int c) -> float& { return spanKeyPoints.At(sp, point, c); };
    auto R = [this, t, s](int r, int e) { return static_cast<float>(solverRows.Get(t, s, r, e)); };
    auto code = [p, t, s](int k) { return std::as_const(p->spanRecords).At(t, s, k).solverFlag; };
    auto copyPoint = [&](int to, float x, float level) {
        K(to, kX) = x;
        K(to, kLevel) = level;
    };
    auto startAt = [&](float x, float y) { startX = x, startY = y; };
    auto midAt = [&](float x, float y) { midX = x, midY = y; };
    auto endAt = [&](float x, float y) { endX = x, endY = y; };
    const int breaks = spanEntryCounts.Get(sp, 1);
    const int vertices = spanEntryCounts.Get(sp, 2);
    const float bnx = spanBreakPoints.Get(sp, breaks, 1), bnLevel = spanBreakPoints.Get(sp, breaks, 2);

    if (rightStraightLength != 0.0f) {
        rightStraightSlope = SlopeBetween(K(7, kLevel), K(9, kLevel), rightStraightLength);
        rightTestSlope = rightStraightSlope;
        MatchRightApproach();
        startAt(K(9, kX), K(9, kLevel));
        midAt(K(7, kX), K(7, kLevel));
        endAt(K(6, kX), K(6, kLevel));
        startSlope = rightStraightSlope;
        endSlope = rightApproachSlope;
        if (rightApproachLength == 0.0f && sp < last) {
            const short c = code(sp + 1);
            if ((rightStraightSlope > 0 && c == 1) || (rightStraightSlope < 0 && c == -1)) {
                segmentKind = 5;
                startRadius = K(7, kRadius);
            } else {
                startRadius = 0.0f;
            }
        } else {
            startRadius = K(7, kRadius);
        }
        SolveSegment(t, s, sp, row);
        const int a = row;
        if (segmentKind == 8) {
            copyPoint(8, R(a, 9), R(a, 16));
            K(8, kStraightSlope) = rightStraightSlope;
        } else if (segmentKind == 5 && R(a, 15) == 0.0f) {
            copyPoint(8, R(a, 9) + R(a, 2), R(a, 5));
            rightStraightSlope = R(a, 4);
            K(8, kStraightSlope) = R(a, 4);
        }
        K(7, kSide) = (rightApproachLength != 0.0f || startRadius != 0.0f) ? R(a, 20) : 0.0f;
        if (breaks == 0) {
            spanVertices.At(sp, 1, 7) = K(8, kStraightSlope);
        } else if (vertices == 0) {
            rightDrapeSlope = SlopeBetween(K(9, kLevel), bnLevel, rightBreakLength);
            startAt(bnx, bnLevel);
            midAt(K(9, kX), K(9, kLevel));
            startRadius = K(9, kRadius);
            startSlope = rightDrapeSlope;
            endSlope = rightStraightSlope;
            segmentKind = 5;
            SolveSegment(t, s, sp, row);
            if (R(row, 15) == 0.0f) {
                copyPoint(10, R(row, 9) + R(row, 2), R(row, 5));
                K(9, kSide) = R(row, 20);
            }
        } else {
            rightDrapeSlope = SlopeBetween(K(9, kLevel), bnLevel, rightBreakLength);
            spanVertices.At(sp, 1, 7) = rightStraightSlope - rightDrapeSlope;
            copyPoint(10, K(9, kX), K(9, kLevel));
        }
        return;
    }

    if (breaks == 0 && vertices > 0) {
        // A vertex span without break points and without right straight.
        if (sp == last) {
            spanVertices.At(sp, 1, 7) = 0.0f;
        } else if (spanEntryCounts.Get(sp + 1, 2) == -1 ||
                   std::fabs(spanKeyPoints.Get(sp + 1, 4, kX) - spanKeyPoints.Get(sp + 1, 2, kX)) > kShortest) {
            if ((rightApproachSlope < 0 && code(sp) == 1) || (rightApproachSlope > 0 && code(sp) == -1))
                spanVertices.At(sp, 1, 7) = 0.0f;
            else
                spanVertices.At(sp, 1, 7) = rightApproachSlope;
        } else {
            spanVertices.At(sp, 1, 7) = 0.0f;
        }
    } else if (vertices == -1) {
        rightDrapeSlope = SlopeBetween(K(9, kLevel), K(4, kLevel), drapeLength);
        rightTestSlope = rightDrapeSlope;
        if (rightApproachLength != 0.0f) {
            MatchRightApproach();
            if (segmentKind == 8) {
                startAt(K(4, kX), K(4, kLevel));
                midAt(K(9, kX), K(9, kLevel));
                endAt(K(6, kX), K(6, kLevel));
                startRadius = K(9, kRadius);
                SolveSegment(t, s, sp, row);
                const int a = row;
                copyPoint(10, R(a, 9), R(a, 16));
                K(7, kSide) = R(a, 20);
                K(9, kSide) = R(a, 20);
                const short d = FindDrapeRow(t, s, sp, static_cast<short>(a));
                if (d <= a) solverRows.At(t, s, d, 6) = solverRows.Get(t, s, a, 9);
            }
        }
    } else if (vertices >= 1) {
        rightDrapeSlope = SlopeBetween(K(9, kLevel), bnLevel, rightBreakLength);
        spanVertices.At(sp, 1, 7) = rightDrapeSlope == 0.0f ? 0.0f : -rightDrapeSlope;
        copyPoint(10, K(9, kX), K(9, kLevel));
    } else if (vertices == 0) {
        rightDrapeSlope = SlopeBetween(K(9, kLevel), bnLevel, rightBreakLength);
        rightTestSlope = rightDrapeSlope;
        MatchRightApproach();
        if (segmentKind == 8) {
            startAt(bnx, bnLevel);
            midAt(K(9, kX), K(9, kLevel));
            endAt(K(6, kX), K(6, kLevel));
            startRadius = K(9, kRadius);
            SolveSegment(t, s, sp, row);
            copyPoint(10, R(row, 9), R(row, 16));
            K(7, kSide) = R(row, 20);
            K(9, kSide) = R(row, 20);
        } else {
            startAt(bnx, bnLevel);
            midAt(K(9, kX), K(9, kLevel));
            startRadius = K(9, kRadius);
            startSlope = rightDrapeSlope;
            endSlope = rightApproachSlope;
            segmentKind = 9;
            SolveSegment(t, s, sp, row);
            if (R(row, 15) == 0.0f) {
                copyPoint(10, R(row, 9) + R(row, 2), R(row, 5));
                K(7, kSide) = R(row, 20);
                K(9, kSide) = R(row, 20);
            }
        }
    }
    copyPoint(8, K(7, kX), K(7, kLevel));
}

int TendonProf::SolveProfileAlternate(short t, short s) {
    if (t < segmentCounts.GetExtent(0) && s < segmentCounts.GetExtent(1)) segmentCounts.At(t, s) = 0;
    const int slots = tendongeom::GetSpanCounts(itemList).SpanSlots();
    spanKeyPoints.Create(0.0f, slots, 11, 7);
    spanEntryCounts.Create(0, slots, 3);
    spanVertices.Create(0.0f, slots, 3, 9);
    spanBreakPoints.Create(0.0f, slots, 3, 6);
    reportErrors = 0;
    BuildSpanKeyPoints(t, s, 1);
    const int tendons = TendonTotal();
    const int strips = StripTotal();
    const int rows = solverRowCounts.Get(t, s);
    if (!(tendons < solverRows.GetExtent(0) && strips < solverRows.GetExtent(1) &&
          solverRows.GetExtent(2) >= rows + 1))
        solverRows.Resize(tendons + 1, strips + 1, rows + 1, 22);
    if (t < solverRows.GetExtent(0) && s < solverRows.GetExtent(1))
        for (int r = 1; r < solverRows.GetExtent(2); ++r)
            for (int e = 0; e < 22; ++e) solverRows.At(t, s, r, e) = 0.0;
    alternateSequence = 1;
    BuildSpanSegments(t, s);
    BuildSpanKeyPoints(t, s, 1);
    ApplyDuctOffsets(t, s);
    BuildSpanSegments(t, s);
    alternateSequence = 0;
    return 1;
}
