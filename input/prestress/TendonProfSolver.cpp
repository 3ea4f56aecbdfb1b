// The segment solver: one piece of a tendon profile at a time, from the
// solver registers into one solver row (the harp points, straights,
// transitions and straight spans; the main parabola and its two halves with
// their reverse curves, and the curvature check).
#include <cmath>
#include <string>

#include "foundation/MyUtil.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonFrameGeometry.h"
#include "input/prestress/TendonProf.h"
#include "platform/StringTable.h"

namespace tendonsolver {

// Highest entry index written below is 21, so a row needs 22 entries; a new entry means raising
// this along with every solver that fills the row.
constexpr int kRowEntries = 22;
constexpr int kAdoptedProfilesGrid = 112;
// Messages and the texts that say which part of the profile they concern.
constexpr int kCurvatureTooTight = 15055;
constexpr int kImpossibleProfile = 15056;
constexpr int kForLeftStraightLength = 15058;
constexpr int kForMainParabola = 15059;
constexpr int kForRightStraightLength = 15060;
constexpr int kForLeftReverseCurve = 15063;
constexpr int kForRightReverseCurve = 15064;
// A coefficient below this is a straight line.
constexpr double kNoCurvature = 1e-10;
// Below this reverse-curve radius the curvature is checked against it.
constexpr float kSmallestLimitRadius = 10.0f;

std::string TendonText(short tendon) { return std::to_string(tendon); }

}  // namespace tendonsolver

// Advances rowIndex before using it, so the caller passes the index of the last row written and
// gets back the one just filled. The geometry arrives in the registers (startX, midY, startRadius
// and so on), and the kind solvers overwrite several of them, so they have to be loaded afresh for
// each segment.
void TendonProf::SolveSegment(short t, short s, short span, short& rowIndex) {
    solveFailed = 0;
    ++rowIndex;
    const short r = rowIndex;
    // A row beyond the table (the row count was estimated too low) still
    // has a place.
    if (t < solverRows.GetExtent(0) && s < solverRows.GetExtent(1) && r >= solverRows.GetExtent(2))
        solverRows.Resize(solverRows.GetExtent(0), solverRows.GetExtent(1), r + 10, tendonsolver::kRowEntries);
    solverRows.At(t, s, r, 0) = span;
    solverRows.At(t, s, r, 1) = segmentKind;
    // Entries 15 and 16 start at 1.0 and are replaced only by the kinds that store something
    // there. A straight keeps both presets, and a half parabola replaces only entry 16.
    solverRows.At(t, s, r, 15) = 1.0;
    solverRows.At(t, s, r, 16) = 1.0;
    // Kinds 1 and 2 are half parabolas with the vertex at one end, so their working length is the
    // whole piece. The other kinds measure from the middle: a piece from 0 to 20 gives 20 for kind
    // 1 and 10 for kind 0. The transitions replace this value with their own.
    halfLength = (segmentKind == 1 || segmentKind == 2) ? endX - startX : (endX - startX) / 2.0f;
    switch (segmentKind) {
        case 0:
        case 1:
        case 2:
            // A piece of no length is left unsolved (its preset marks stay).
            if (halfLength != 0.0f) SolveParabolaKind(t, s, span, r);
            break;
        case 3:
        case 7:
        case 8:
            SolveHarpPoint(t, s, span, r);
            break;
        case 4:
            SolveStraight(t, s, span, r);
            break;
        case 5:
        case 9:
            SolveStraightThenCurve(t, s, span, r);
            break;
        case 6:
        case 10:
            SolveCurveThenStraight(t, s, span, r);
            break;
        case 11:
            if (halfLength != 0.0f) SolveStraightSpan(t, s, span, r);
            break;
        default:
            break;
    }
}

// Rounds the corner between two straights that meet at the middle point with a circular arc of
// startRadius. The arc's centre is where the two lines, each shifted by the radius, intersect; the
// tangent points are the feet of the perpendiculars from that centre. With slopes 1 and -1 through
// (0, 0) and radius 1 the centre is (0, -1.414) and the tangent points lie at x = -0.707 and
// 0.707.
void TendonProf::SolveHarpPoint(short t, short s, short span, short r) {
    const float d1 = SlopeBetween(midY, startY, midX - startX);
    const float d2 = SlopeBetween(endY, midY, endX - midX);
    const double i1 = static_cast<double>(midY) - static_cast<double>(midX) * d1;
    const double i2 = static_cast<double>(midY) - static_cast<double>(midX) * d2;
    double t1 = midX, t2 = midX, xc = 0.0, yc = 0.0;
    double side = 0.0;
    // Equal slopes leave no corner, and the divisions by d1 - d2 below would fail. Both tangent
    // points stay at midX, and the radius is dropped.
    if (d1 == d2) {
        startRadius = 0.0f;
        vertexLevel = 0.0f;
        vertexOffset = 0.0f;
        endCurveCoef = 0.0f;
    } else {
        const double R = startRadius;
        const double k = R / (static_cast<double>(d1) - d2);
        const double xi = (i2 - i1) / (static_cast<double>(d1) - d2);
        // 1 / cos(atan(d)) turns a distance square to the line into a vertical one, so R * g1 is
        // how far the first line moves up or down to pass through the centre.
        const double g1 = 1.0 / std::cos(std::atan(static_cast<double>(d1)));
        const double g2 = 1.0 / std::cos(std::atan(static_cast<double>(d2)));
        if (d2 <= d1) {
            // The profile turns down: the arc is the upper half of its circle.
            endCurveCoef = 1.0f;
            side = -1.0;
            xc = (g1 - g2) * k + xi;
            yc = xc * d1 + i1 - R * g1;
        } else {
            endCurveCoef = -1.0f;
            side = 1.0;
            xc = (g2 - g1) * k + xi;
            yc = xc * d2 + i2 + R * g2;
        }
        // The registers are borrowed here: vertexOffset and vertexLevel hold the arc centre, and
        // endCurveCoef holds only the sign of the turn.
        vertexOffset = static_cast<float>(xc);
        vertexLevel = static_cast<float>(yc);
        t1 = (yc * d1 + xc - i1 * d1) / (static_cast<double>(d1) * d1 + 1.0);
        t2 = ((static_cast<double>(midX) * d2 + (yc - midY)) * d2 + xc) / (static_cast<double>(d2) * d2 + 1.0);
    }
    // For a harp point this register, and so entry 13, carries the plain radius and not a 0.5 /
    // radius coefficient as in the parabola kinds.
    startCurveCoef = startRadius;
    auto put = [&](int e, double v) { solverRows.At(t, s, r, e) = v; };
    put(2, startX);
    put(3, startY);
    put(4, d1);
    put(5, i1);
    put(6, endX);
    put(7, endY);
    put(8, d2);
    put(9, t1);
    put(10, t2);
    put(11, yc);
    put(12, i2);
    put(13, startCurveCoef);
    put(14, endCurveCoef);
    // Entries 15 and 16 are geometry in this kind, the length of the second straight and the level
    // of the first tangent point, so they must not be read as failure marks.
    put(15, static_cast<double>(endX) - midX);
    put(16, t1 * d1 + i1);
    put(17, t2 * d2 + i2);
    put(18, xc);
    put(19, static_cast<double>(midX) - startX);
    put(20, side);
}

void TendonProf::SolveStraight(short t, short s, short span, short r) {
    const float slope = SlopeBetween(endY, startY, endX - startX);
    solverRows.At(t, s, r, 2) = startX;
    solverRows.At(t, s, r, 3) = startY;
    solverRows.At(t, s, r, 4) = slope;
    // The line's level at x = 0 in profile coordinates, so that level = entry 4 * x + entry 5
    // holds without knowing startX.
    solverRows.At(t, s, r, 5) = static_cast<double>(startY) - static_cast<double>(startX) * slope;
    solverRows.At(t, s, r, 6) = endX;
    solverRows.At(t, s, r, 7) = endY;
}

// Needs both slopes as loaded, so it runs before the transition solvers replace one of them.
// bendSign is never 0, since the curve coefficient is built from it; equal slopes give 1 there,
// and only entry 20 shows 0 for no bend.
void TendonProf::SetTransitionBendSign(short t, short s, short r) {
    bendSign = endSlope >= startSlope ? 1.0f : -1.0f;
    solverRows.At(t, s, r, 20) = endSlope == startSlope ? 0.0 : bendSign;
}

// Finds the length L of a straight from the start that runs tangentially into a parabola ending at
// the middle point with slope endSlope. The curve is cv * x * x + endSlope * x + midY with x
// measured from midX. With U = 10, cv = 0.01, endSlope = 0 and the start 0.64 above midY, L is 6
// and the straight's slope -0.08: it drops 0.48 and meets the curve 0.16 above midY.
void TendonProf::SolveStraightThenCurve(short t, short s, short span, short r) {
    const float U = midX - startX;
    halfLength = U;
    SetTransitionBendSign(t, s, r);
    double cv = 0.0, v = 0.0;
    if (startRadius != 0.0f) {
        // A parabola with coefficient c has radius 0.5 / c at its vertex, so radius 50 gives 0.01,
        // signed by the bend. startRadius holds this coefficient from here on and no longer a
        // radius.
        cv = bendSign * 0.5 / startRadius;
        startRadius = static_cast<float>(cv);
        // The vertex of the curve relative to midX, where its slope 2 * cv * x + endSlope becomes
        // zero. It may lie outside the piece.
        v = -endSlope * 0.5 / cv;
    }
    vertexOffset = static_cast<float>(v);
    double yv = v != 0.0 ? midY - v * v * cv : midY;
    double L = U;
    bool lineWritten = true;
    if (cv == 0.0) {
        solveFailed = 0;
    } else {
        quadA = -cv;
        // Since v is -endSlope / (2 * cv), this term cancels to zero apart from rounding. The
        // roots are then a plus and minus pair, and SolveQuadratic returns the positive one, which
        // is the length wanted.
        quadB = -2.0 * cv * v - endSlope;
        quadC = static_cast<double>(U) * U * cv - static_cast<double>(endSlope) * U + midY - startY;
        SolveQuadratic(t, s, span);
        if (solveFailed == 0) {
            L = quadRoot;
            // The straight takes the slope the curve has at the joint, which makes the two
            // tangential; the startSlope loaded before only decided the bend direction.
            startSlope = static_cast<float>(2.0 * cv * (L - U) + endSlope);
        } else if (alternateSequence == 0) {
            // Fall back to a straight up to the middle point.
            L = U;
            cv = 0.0;
            startRadius = 0.0f;
            v = 0.0;
            vertexOffset = 0.0f;
            yv = midY;
            // The message has already been posted by SolveQuadratic; clearing the flag makes entry
            // 15 record the fallback as a solved row.
            solveFailed = 0;
        } else {
            // With an alternate sequence there is no fallback: solveFailed stays 1 and goes into
            // entry 15, and the line entries are zeroed so that no earlier contents of the row
            // remain.
            L = 0.0;
            solverRows.At(t, s, r, 5) = 0.0;
            solverRows.At(t, s, r, 12) = 0.0;
            solverRows.At(t, s, r, 14) = 0.0;
            lineWritten = false;
        }
    }
    if (lineWritten) {
        solverRows.At(t, s, r, 5) = startSlope * L + startY;
        // Entries 12 and 14 are the levels at x = 0 of the first straight and of the line through
        // the middle point with endSlope.
        solverRows.At(t, s, r, 12) = static_cast<double>(startY) - static_cast<double>(startSlope) * startX;
        solverRows.At(t, s, r, 14) = static_cast<double>(midY) - static_cast<double>(endSlope) * midX;
    }
    auto put = [&](int e, double value) { solverRows.At(t, s, r, e) = value; };
    put(2, startX);
    put(3, startY);
    put(4, startSlope);
    put(6, endX);
    put(7, endY);
    put(8, endSlope);
    put(9, L);
    put(10, midX);
    put(11, midY);
    put(13, cv);
    put(15, solveFailed);
    put(17, yv);
    put(18, v);
}

// Mirror image of SolveStraightThenCurve: the curve leaves the middle point with startSlope and
// runs into a straight that ends at endX. Positions are measured back from endX, so U, halfLength
// and L are zero or negative for a middle point at or before the end.
void TendonProf::SolveCurveThenStraight(short t, short s, short span, short r) {
    const float U = midX - endX;
    halfLength = U;
    SetTransitionBendSign(t, s, r);
    double cv = 0.0, v = 0.0;
    if (startRadius != 0.0f) {
        cv = bendSign * 0.5 / startRadius;
        startRadius = static_cast<float>(cv);
        v = -startSlope * 0.5 / cv;
    }
    vertexOffset = static_cast<float>(v);
    double yv = v != 0.0 ? midY - v * v * cv : midY;
    double L = U;
    bool lineWritten = true;
    if (cv == 0.0) {
        solveFailed = 0;
    } else {
        quadA = -cv;
        quadB = -2.0 * cv * v - startSlope;
        quadC = static_cast<double>(U) * U * cv - static_cast<double>(startSlope) * U + midY - endY;
        SolveQuadratic(t, s, span);
        if (solveFailed == 0) {
            // SolveQuadratic returns the positive one of the root pair, while the joint lies
            // before endX, hence the minus. L - U is then the joint's distance from midX.
            L = -quadRoot;
            endSlope = static_cast<float>(2.0 * cv * (L - U) + startSlope);
        } else if (alternateSequence == 0) {
            L = U;
            cv = 0.0;
            startRadius = 0.0f;
            v = 0.0;
            vertexOffset = 0.0f;
            yv = midY;
            solveFailed = 0;
        } else {
            L = 0.0;
            solverRows.At(t, s, r, 5) = 0.0;
            solverRows.At(t, s, r, 12) = 0.0;
            solverRows.At(t, s, r, 14) = 0.0;
            lineWritten = false;
        }
    }
    if (lineWritten) {
        solverRows.At(t, s, r, 5) = endSlope * L + endY;
        solverRows.At(t, s, r, 12) = static_cast<double>(midY) - static_cast<double>(startSlope) * midX;
        solverRows.At(t, s, r, 14) = static_cast<double>(endY) - static_cast<double>(endSlope) * endX;
    }
    auto put = [&](int e, double value) { solverRows.At(t, s, r, e) = value; };
    put(2, startX);
    put(3, startY);
    put(4, startSlope);
    put(6, endX);
    put(7, endY);
    put(8, endSlope);
    put(9, L);
    put(10, midX);
    put(11, midY);
    put(13, cv);
    put(15, solveFailed);
    put(17, yv);
    put(18, v);
}

// Places one straight of slope m between two reverse curves that start and end at the given levels
// and slopes, with x measured from the middle of the span. Eliminating both tangent points leaves
// A * m * m + B * m + q = 0. With U = 10, levels 1 and 0, start slope 0, startRadius -5 and no end
// curve, m is -0.0503 against -0.05 for the chord, and the left curve ends at x = -9.75.
void TendonProf::SolveStraightSpan(short t, short s, short span, short r) {
    const double U = halfLength;
    // The radii carry their own sign here; no bendSign is applied as it is in the other kinds. A
    // zero radius means no curve on that side.
    double cL = startRadius != 0.0f ? 0.5 / startRadius : 0.0;
    double cR = endRadius != 0.0f ? 0.5 / endRadius : 0.0;
    startCurveCoef = static_cast<float>(cL);
    endCurveCoef = static_cast<float>(cR);
    double A = 0.0, B = 2.0 * U, q = static_cast<double>(startY) - endY;
    if (cL != 0.0) {
        A = -0.25 / cL;
        B += startSlope * 0.5 / cL;
        q -= static_cast<double>(startSlope) * startSlope * 0.25 / cL;
    }
    if (cR != 0.0) {
        A += 0.25 / cR;
        B -= endSlope * 0.5 / cR;
        q += static_cast<double>(endSlope) * endSlope * 0.25 / cR;
    }
    double m = 0.0;
    if (A == 0.0) {
        m = (static_cast<double>(endY) - startY) * 0.5 / U;
    } else {
        const double D = B * B - 4.0 * A * q;
        if (D < 0.0) {
            ReportImpossibleProfile(t, s, span);
            // The plain chord, without reverse curves.
            solveFailed = 0;
            startRadius = startCurveCoef = endRadius = endCurveCoef = reverseRadius = 0.0f;
            cL = cR = 0.0;
            m = (static_cast<double>(endY) - startY) * 0.5 / U;
        } else {
            // Of the two roots this one stays finite and approaches the chord-like slope -q / B
            // when A becomes small and B is positive; the other grows without bound.
            m = (std::sqrt(D) - B) * 0.5 / A;
        }
    }
    quadRoot = m;
    // The tangent point is where the curve's slope reaches m. Without a curve the straight begins
    // at the span end itself.
    const double tL = cL == 0.0 ? -U : (m - 2.0 * cL * U - startSlope) * 0.5 / cL;
    const double tR = cR == 0.0 ? U : (2.0 * cR * U + m - endSlope) * 0.5 / cR;
    startTangentX = static_cast<float>(tL);
    endTangentX = static_cast<float>(tR);
    // Level of the straight at the middle of the span: the curve's level at the tangent point,
    // carried back along m to x = 0.
    const double ym = (tL + U) * (tL + U) * cL + startSlope * (tL + U) + startY - tL * m;
    const double c0 = ym - (U + startX) * m;
    auto put = [&](int e, double value) { solverRows.At(t, s, r, e) = value; };
    put(2, startX);
    put(3, startY);
    put(4, startSlope);
    put(5, c0);
    put(6, endX);
    put(7, endY);
    put(8, endSlope);
    put(9, tL);
    put(10, tR);
    put(11, m);
    put(12, ym);
    put(13, cL);
    put(14, cR);
    put(15, solveFailed);
    put(16, 0.0);
    put(17, 0.0);
    put(18, 0.0);
    put(19, U);
    // A tangent point within 1e-4 of the span end leaves no curve worth marking, so the sign entry
    // is 0 even if a radius was given.
    put(20, std::fabs(tL + U) < 1e-4 ? 0 : CMyUtil::Sign(startRadius));
    put(21, std::fabs(U - tR) < 1e-4 ? 0 : CMyUtil::Sign(endRadius));
}

// Solves the equation in quadA, quadB and quadC into quadRoot and takes the root of smaller
// magnitude: 1, -5, 6 gives 2, not 3. It sets solveFailed on a negative discriminant but never
// clears it, so callers rely on the flag being 0 beforehand.
void TendonProf::SolveQuadratic(short t, short s, short span) {
    const double D = quadB * quadB - 4.0 * quadA * quadC;
    if (D < 0.0) {
        ReportImpossibleProfile(t, s, span);
        return;
    }
    // A main parabola takes a small leading coefficient for none.
    if ((segmentKind == 0 && std::fabs(quadA) < 0.005) || (segmentKind != 0 && quadA == 0.0)) {
        quadRoot = 0.0;
        quadA = 0.0;
        return;
    }
    const double q = std::sqrt(D);
    const double minus = -quadB - q;
    const double plus = q - quadB;
    // A numerator this small is rounding left from a root at zero, and dividing it by a small
    // quadA would make it look like a real root.
    const double r1 = std::fabs(minus) <= 1e-5 ? 0.0 : minus / (2.0 * quadA);
    const double r2 = std::fabs(plus) <= 1e-5 ? 0.0 : plus / (2.0 * quadA);
    // Equal magnitudes mean a plus and minus pair, as the transitions produce, or a double root;
    // the positive value is returned in either case.
    if (std::fabs(std::fabs(r2) - std::fabs(r1)) < 0.001)
        quadRoot = std::fabs(r1);
    else
        quadRoot = std::fabs(r2) < std::fabs(r1) ? r2 : r1;
}

// Raises solveFailed and posts the message at the grid column that belongs to the segment kind.
// Callers that can fall back to a simpler shape clear the flag or solve again afterwards; the
// message remains.
void TendonProf::ReportImpossibleProfile(short t, short s, short span) {
    using namespace tendonsolver;
    solveFailed = 1;
    InPrestressDataSet* p = Prestress();
    // Without a data set the message still goes out, with record and row 0 and a default span
    // record to choose the column from.
    const short record = p ? p->ToTendonSpan(t, s, span) : 0;
    const short sub = p ? p->GetTendonRow(t, s) : 0;
    const TendonSpanRecord rec = p ? p->spanRecords.Get(t, s, span) : TendonSpanRecord();
    int textId = 0;
    int column = 0;
    switch (segmentKind) {
        case 0:
            textId = kForMainParabola;
            column = 5;
            break;
        case 1:
            textId = kForMainParabola;
            column = 1;
            break;
        case 2:
            textId = kForMainParabola;
            column = 9;
            break;
        case 5:
        case 9:
            textId = kForRightStraightLength;
            // The message points to the straight length if one was entered. Otherwise the profile
            // type decides: type 5 gives column 11, other types 13.
            column = rec.rightStraightLength > 0.0f ? 7 : (rec.profileType == 5 ? 11 : 13);
            break;
        case 6:
        case 10:
            textId = kForLeftStraightLength;
            column = rec.leftStraightLength > 0.0f ? 3 : 11;
            break;
        case 11:
            column = 1;
            break;
        default:
            break;
    }
    PostError(kImpossibleProfile, 0, record, column, kAdoptedProfilesGrid, TendonText(t),
              textId ? LoadStr(textId) : std::string(), sub);
}

// ------------------------------------------------------------ parabolas

void TendonProf::SolveParabolaKind(short t, short s, short span, short r) {
    const float U = halfLength;
    auto put = [&](int e, double value) { solverRows.At(t, s, r, e) = value; };
    if (segmentKind == 0) {
        startCurveCoef = endCurveCoef = 0.0f;
        // The first pass ignores the reverse curves. It supplies the mainCoef and quadRoot from
        // which the two sign methods read the parabola's end slopes; only then can the second pass
        // solve with signed curves.
        SolveMainParabola(t, s, span);
        SetStartCurveSign(t, s, r, -U);
        SetEndCurveSign(t, s, r, U);
        // solveFailed is not cleared before the fallback below, so after an impossible profile
        // entry 15 stays 1 although the row then describes the plain parabola.
        const short ok = SolveMainParabola(t, s, span);
        if (ok == 0 && alternateSequence == 0) {
            // Without the reverse curves.
            startCurveCoef = endCurveCoef = 0.0f;
            reverseRadius = 0.0f;
            SolveMainParabola(t, s, span);
        }
        // Tangent points are measured from the vertex, so the vertex position is added before
        // comparing with the span ends. A hand-over outside the span means that the curve was bent
        // the wrong way; its sign is turned and the segment solved once more, for one side at
        // most.
        const float vertexX = midX - vertexOffset;
        if (startTangentX + vertexX < startX) {
            startCurveCoef = -startCurveCoef;
            put(20, -solverRows.Get(t, s, r, 20));
            SolveMainParabola(t, s, span);
        } else if (endTangentX + vertexX > endX) {
            endCurveCoef = -endCurveCoef;
            put(21, -solverRows.Get(t, s, r, 21));
            SolveMainParabola(t, s, span);
        }
        put(2, startX);
        put(3, startY);
        put(4, startSlope);
        put(5, midY);
        put(6, endX);
        put(7, endY);
        put(8, endSlope);
        put(9, startTangentX);
        put(10, endTangentX);
        put(11, quadRoot);
        put(12, mainCoef);
        put(13, startCurveCoef);
        put(14, endCurveCoef);
        put(15, solveFailed);
        put(16, curvatureFailed);
        put(17, curvatureLimit);
        put(18, vertexOffset);
        put(19, U);
        return;
    }
    if (segmentKind == 1) {
        startCurveCoef = endCurveCoef = 0.0f;
        SolveLeftHalfParabola(t, s, span, r);
        // A half parabola has its vertex at the joint and so no linear term. quadRoot may still
        // hold another segment's value, which would distort the slope that SetStartCurveSign
        // computes.
        quadRoot = 0.0;
        SetStartCurveSign(t, s, r, -U);
        const short ok = SolveLeftHalfParabola(t, s, span, r);
        if (ok == 0 && alternateSequence == 0) {
            startCurveCoef = endCurveCoef = 0.0f;
            reverseRadius = 0.0f;
            quadRoot = 0.0;
            SolveLeftHalfParabola(t, s, span, r);
        }
        put(2, startX);
        put(3, startY);
        put(4, startSlope);
        put(5, midY);
        put(6, endX);
        // In a left half entry 8 holds midX, whereas the main parabola and the right half store
        // endSlope there.
        put(8, midX);
        put(9, startTangentX);
        put(12, mainCoef);
        put(13, startCurveCoef);
        put(16, curvatureFailed);
        put(17, curvatureLimit);
        put(19, U);
        return;
    }
    startCurveCoef = endCurveCoef = 0.0f;
    SolveRightHalfParabola(t, s, span, r);
    quadRoot = 0.0;
    SetEndCurveSign(t, s, r, U);
    const short ok = SolveRightHalfParabola(t, s, span, r);
    if (ok == 0 && alternateSequence == 0) {
        startCurveCoef = endCurveCoef = 0.0f;
        reverseRadius = 0.0f;
        quadRoot = 0.0;
        SolveRightHalfParabola(t, s, span, r);
    }
    put(2, startX);
    put(5, midY);
    put(6, endX);
    put(7, endY);
    put(8, endSlope);
    put(10, endTangentX);
    put(12, mainCoef);
    put(14, endCurveCoef);
    put(16, curvatureFailed);
    put(17, curvatureLimit);
    put(19, U);
}

// Compares the parabola's slope at x with the slope the tendon must start with. If the parabola
// falls more steeply, the curve has to bend down: with mainCoef 0.01, x = -10 and quadRoot 0 the
// slope is -0.2, so a startSlope of 0 and radius 5 give the coefficient -0.1. Entry 20 gets the
// sign even when there is no radius.
void TendonProf::SetStartCurveSign(short t, short s, short r, float x) {
    const double slope = 2.0 * mainCoef * x + quadRoot;
    bendSign = slope <= startSlope ? -1.0f : 1.0f;
    startCurveCoef = startRadius != 0.0f ? bendSign * 0.5f / startRadius : 0.0f;
    solverRows.At(t, s, r, 20) = bendSign;
}

// Same comparison at the far end, with the order reversed because here the curve follows the
// parabola: it bends down when endSlope is not above the parabola's slope.
void TendonProf::SetEndCurveSign(short t, short s, short r, float x) {
    const double slope = 2.0 * mainCoef * x + quadRoot;
    bendSign = endSlope <= slope ? -1.0f : 1.0f;
    endCurveCoef = endRadius != 0.0f ? bendSign * 0.5f / endRadius : 0.0f;
    solverRows.At(t, s, r, 21) = bendSign;
}

// Fits a * x * x + b * x + midY, with x from the middle of the span, b in quadRoot and a in
// mainCoef. A side without a reverse curve must pass through its end point; a side with one must
// touch that curve tangentially. Returns 0 on failure, before the vertex and tangent registers are
// set, so these then keep the previous solution.
short TendonProf::SolveMainParabola(short t, short s, short span) {
    const double U = halfLength;
    const double U2 = U * U;
    const double cL = startCurveCoef, cR = endCurveCoef;
    const double y0 = startY, ym = midY, y1 = endY;
    const double s0 = startSlope, s1 = endSlope;
    if (cL == 0.0 && cR == 0.0) {
        curvatureFailed = 0;
        // With end levels 1 and 0.6, midY 0 and U = 10, b is -0.02 and a is 0.008. vertexOffset is
        // then -1.25, so the vertex lies 1.25 right of the middle, and the ends are at -11.25 and
        // 8.75 from it.
        quadRoot = (y1 - y0) * 0.5 / U;
        mainCoef = (quadRoot * U + y0 - ym) / U2;
        if (std::fabs(mainCoef) < tendonsolver::kNoCurvature) mainCoef = 0.0;
        vertexOffset = mainCoef != 0.0 ? static_cast<float>(quadRoot * 0.5 / mainCoef) : 0.0f;
        startTangentX = static_cast<float>(vertexOffset - U);
        endTangentX = static_cast<float>(U + vertexOffset);
        return 1;
    }
    if (cL == 0.0) {
        // The parabola passes through the start point, which ties a to b. Putting that into the
        // condition that it touches the right-hand curve leaves this quadratic in b.
        quadA = U2 / 4.0;
        quadB = 2.0 * cR * U2 * U + y1 * U - U * ym - 1.5 * s1 * U2;
        quadC = y1 * y0 - ym * y0 - y1 * ym + ym * ym + cR * U2 * (y0 - y1) + (ym - y0 + s1 * U / 4.0) * s1 * U;
        SolveQuadratic(t, s, span);
        if (solveFailed != 0) return 0;
        const double b = quadRoot;
        mainCoef = (U * b + y0 - ym) / U2;
        CheckCurvature(t, s, span);
        if (curvatureFailed != 0) return 0;
        const double a = mainCoef;
        if (a == 0.0) {
            vertexOffset = 0.0f;
            endTangentX = static_cast<float>(U);
        } else {
            vertexOffset = static_cast<float>(b * 0.5 / a);
            endTangentX = static_cast<float>((s1 * 0.5 - (b * cR / (2.0 * a) + U * cR)) / (a - cR));
        }
        startTangentX = static_cast<float>(vertexOffset - U);
        return 1;
    }
    if (cR == 0.0) {
        quadA = -U2 / 4.0;
        quadB = 2.0 * cL * U2 * U + 1.5 * s0 * U2 - U * ym + U * y0;
        quadC = (y0 * cL - y1 * cL - s0 * s0 / 4.0) * U2 + y1 * ym - ym * ym - y1 * y0 + ym * y0 - y1 * U * s0 +
                ym * U * s0;
        SolveQuadratic(t, s, span);
        if (solveFailed != 0) return 0;
        const double b = quadRoot;
        mainCoef = (y1 - U * b - ym) / U2;
        CheckCurvature(t, s, span);
        if (curvatureFailed != 0) return 0;
        const double a = mainCoef;
        if (a == 0.0) {
            startTangentX = static_cast<float>(-U);
            vertexOffset = 0.0f;
        } else {
            vertexOffset = static_cast<float>(b * 0.5 / a);
            startTangentX = static_cast<float>((U * cL + s0 * 0.5 - b * cL / (2.0 * a)) / (a - cL));
        }
        endTangentX = static_cast<float>(U + vertexOffset);
        return 1;
    }
    // h is how far the start curve, continued to the middle of the span, lies above midY, and m is
    // the same for the end curve. Each tangency gives a in terms of b; equating the two leaves the
    // quadratic below.
    const double h = (y0 - ym) + U2 * cL + s0 * U;
    const double m = cR * U2 + (y1 - ym) - s1 * U;
    quadA = m / 4.0 - h / 4.0;
    quadB = s1 * h / 2.0 - (U * cL * m + s0 * m / 2.0 + cR * U * h);
    quadC = (ym - y0) * cL * m + cR * h * (y1 - ym) + s0 * s0 * m / 4.0 - s1 * s1 * h / 4.0;
    SolveQuadratic(t, s, span);
    if (solveFailed != 0) return 0;
    const double b = quadRoot;
    mainCoef = ((y0 - ym) * cL - b * b / 4.0 - s0 * s0 / 4.0 + cL * U * b + s0 * b / 2.0) / h;
    CheckCurvature(t, s, span);
    if (curvatureFailed != 0) return 0;
    const double a = mainCoef;
    if (a == 0.0) {
        vertexOffset = 0.0f;
        vertexLevel = midY;
        startTangentX = static_cast<float>(-U);
        endTangentX = static_cast<float>(U);
    } else {
        const double w = b / (2.0 * a);
        vertexOffset = static_cast<float>(w);
        vertexLevel = static_cast<float>(ym - b * b / (4.0 * a));
        // The point of contact measured from the vertex, hence the shift by w; SolveParabolaKind
        // relies on this reference when it tests the span ends.
        startTangentX = static_cast<float>(((U - w) * cL + s0 / 2.0) / (a - cL));
        endTangentX = static_cast<float>((s1 / 2.0 - (U + w) * cR) / (a - cR));
    }
    return 1;
}

short TendonProf::SolveLeftHalfParabola(short t, short s, short span, short r) {
    const double U = halfLength;
    const double g = static_cast<double>(startY) - midY;
    if (startCurveCoef == 0.0f) {
        curvatureFailed = 0;
        mainCoef = g / (U * U);
        CheckCurvature(t, s, span);
        if (std::fabs(mainCoef) < tendonsolver::kNoCurvature) mainCoef = 0.0;
        startTangentX = static_cast<float>(-U);
        return curvatureFailed == 1 ? 0 : 1;
    }
    const double s0 = startSlope;
    auto solveFor = [&](double cL, double* a, double* tangent) {
        *a = (cL * g - s0 * s0 / 4.0) / (U * U * cL + g + s0 * U);
        *tangent = (U * cL + s0 / 2.0) / (*a - cL);
    };
    double a = 0.0, tangent = 0.0;
    solveFor(startCurveCoef, &a, &tangent);
    mainCoef = a;
    startTangentX = static_cast<float>(tangent);
    if (tangent < -U) {
        // The hand-over lies before the start: the curve bends the other way.
        startCurveCoef = -startCurveCoef;
        double a2 = 0.0, tangent2 = 0.0;
        solveFor(startCurveCoef, &a2, &tangent2);
        // The turned curve is accepted only if its hand-over lies within the half. Otherwise
        // startTangentX keeps the first value, which the range test below rejects.
        if (-U <= tangent2 && tangent2 <= 0.0) {
            startTangentX = static_cast<float>(tangent2);
            mainCoef = a2;
            solverRows.At(t, s, r, 20) = -solverRows.Get(t, s, r, 20);
        }
    }
    // The finite tests are needed as well: a vanishing denominator can give NaN, for which both
    // range comparisons are false.
    if (!std::isfinite(startTangentX) || !std::isfinite(mainCoef) || startTangentX < -U || startTangentX > 0.0f) {
        ReportImpossibleProfile(t, s, span);
        return 0;
    }
    CheckCurvature(t, s, span);
    return curvatureFailed == 1 ? 0 : 1;
}

// Mirror of SolveLeftHalfParabola with the vertex at the start: the hand-over must lie between 0
// and U, and the slope terms change sign.
short TendonProf::SolveRightHalfParabola(short t, short s, short span, short r) {
    const double U = halfLength;
    const double g = static_cast<double>(endY) - midY;
    if (endCurveCoef == 0.0f) {
        curvatureFailed = 0;
        mainCoef = g / (U * U);
        CheckCurvature(t, s, span);
        if (std::fabs(mainCoef) < tendonsolver::kNoCurvature) mainCoef = 0.0;
        endTangentX = static_cast<float>(U);
        return curvatureFailed == 1 ? 0 : 1;
    }
    const double s1 = endSlope;
    auto solveFor = [&](double cR, double* a, double* tangent) {
        *a = (cR * g - s1 * s1 / 4.0) / (U * U * cR + g - s1 * U);
        *tangent = (s1 / 2.0 - U * cR) / (*a - cR);
    };
    double a = 0.0, tangent = 0.0;
    solveFor(endCurveCoef, &a, &tangent);
    mainCoef = a;
    endTangentX = static_cast<float>(tangent);
    if (tangent > U) {
        endCurveCoef = -endCurveCoef;
        double a2 = 0.0, tangent2 = 0.0;
        solveFor(endCurveCoef, &a2, &tangent2);
        if (0.0 <= tangent2 && tangent2 <= U) {
            endTangentX = static_cast<float>(tangent2);
            mainCoef = a2;
            solverRows.At(t, s, r, 21) = -solverRows.Get(t, s, r, 21);
        }
    }
    if (!std::isfinite(endTangentX) || !std::isfinite(mainCoef) || endTangentX > U || endTangentX < 0.0f) {
        ReportImpossibleProfile(t, s, span);
        return 0;
    }
    CheckCurvature(t, s, span);
    return curvatureFailed == 1 ? 0 : 1;
}

// Compares the parabola's vertex radius 0.5 / |a| with the smallest one permitted, then adapts the
// radii of the break points lying on it. It needs mainCoef to be set and leaves the result in
// curvatureFailed.
void TendonProf::CheckCurvature(short t, short s, short span) {
    using namespace tendonsolver;
    if (std::fabs(mainCoef) < kNoCurvature) mainCoef = 0.0;
    curvatureFailed = 0;
    // The limit is a coefficient, not a radius, and never stands for less than radius 10: a
    // reverseRadius of 5 gives 0.05, one of 20 gives 0.025, and with the latter an a of 0.03
    // (radius 16.7) fails.
    curvatureLimit = reverseRadius < kSmallestLimitRadius ? 0.05f : 0.5f / reverseRadius;
    const double a = mainCoef;
    if (a != 0.0 && 0.5 / std::fabs(a) < 0.5 / curvatureLimit) {
        curvatureFailed = 1;
        InPrestressDataSet* p = Prestress();
        int textId = kForMainParabola;
        int column = 5;
        if (segmentKind == 1) {
            textId = kForLeftReverseCurve;
            column = 1;
        } else if (segmentKind == 2) {
            textId = kForRightReverseCurve;
            column = 9;
        }
        PostError(kCurvatureTooTight, 0, p ? p->ToTendonSpan(t, s, span) : 0, column, kAdoptedProfilesGrid,
                  TendonText(t), LoadStr(textId), p ? p->GetTendonRow(t, s) : 0);
    }
    // The harp points on the parabola: their radii relative to the
    // parabola's own curvature.
    const float limit = curvatureLimit;
    const int breaks = spanEntryCounts.Get(span, 1);
    for (short i = 1; i <= breaks; ++i) {
        // The register is reused as a signed radius in each pass, so it has to start from the
        // saved limit for every break point.
        curvatureLimit = limit;
        GetBreakPointBendSign(span, i);
        curvatureLimit = 0.5f / curvatureLimit;
        if (a < 0.0) curvatureLimit = -curvatureLimit;
        if (CMyUtil::Sign(curvatureLimit) == CMyUtil::Sign(bendSign))
            curvatureLimit = spanBreakPoints.Get(span, i, 3) * bendSign + curvatureLimit;
        const float xi = spanBreakPoints.Get(span, i, 1);
        // The left half includes both its ends and the other kinds neither, so a break point where
        // a left and a right half meet is handled by the left one alone.
        const bool inside = segmentKind == 1 ? (startX <= xi && xi <= endX) : (startX < xi && xi < endX);
        if (inside) AdjustBreakPointRadius(span, i);
    }
}

// Compares the slopes into and out of the break point. The first and last break points have no
// neighbour on one side and use key points 4 and 9 of the span instead. Equal slopes count as an
// upward bend.
void TendonProf::GetBreakPointBendSign(short span, short i) {
    const int n = spanEntryCounts.Get(span, 1);
    const float bx = spanBreakPoints.Get(span, i, 1), bLevel = spanBreakPoints.Get(span, i, 2);
    float px, pLevel, qx, qLevel;
    if (i == 1) {
        px = spanKeyPoints.Get(span, 4, 1);
        pLevel = spanKeyPoints.Get(span, 4, 2);
    } else {
        px = spanBreakPoints.Get(span, i - 1, 1);
        pLevel = spanBreakPoints.Get(span, i - 1, 2);
    }
    if (i == n) {
        qx = spanKeyPoints.Get(span, 9, 1);
        qLevel = spanKeyPoints.Get(span, 9, 2);
    } else {
        qx = spanBreakPoints.Get(span, i + 1, 1);
        qLevel = spanBreakPoints.Get(span, i + 1, 2);
    }
    const float into = SlopeBetween(bLevel, pLevel, bx - px);
    const float outOf = SlopeBetween(qLevel, bLevel, qx - bx);
    bendSign = into <= outOf ? 1.0f : -1.0f;
}

// Replaces the radius by the one needed relative to the parabola, which already supplies part of
// the curvature: radius 10 on a = 0.01 gives 0.5 / (0.05 - 0.01) = 12.5.
void TendonProf::AdjustBreakPointRadius(short span, short i) {
    const double R = spanBreakPoints.Get(span, i, 3);
    const double a = mainCoef;
    // A break point flatter than the parabola itself cannot be laid over it. This sets
    // curvatureFailed without a message. When a is 0 the quotient is infinite and the test never
    // holds.
    if (std::fabs(R) > 0.5 / std::fabs(a)) {
        curvatureFailed = 1;
        return;
    }
    if (CMyUtil::Sign(curvatureLimit) != CMyUtil::Sign(bendSign)) return;
    if (R == 0.0) return;
    spanBreakPoints.At(span, i, 3) = static_cast<float>(0.5 / (bendSign * 0.5 / R - a));
}
