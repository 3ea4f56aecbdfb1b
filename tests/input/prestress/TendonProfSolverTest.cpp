// The steps of the tendon profile solver, as tables of worked cases: the
// slope function and the approach matching, the segment solver's kinds and
// its quadratic, the curvature check, the segment table, the span shapes
// and key points, the duct offsets, the control points and the queries.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/StringTable.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/input/prestress/TendonProfTestSupport.h"

using tendontest::Drape;
using tendontest::MiddleParabola;
using tendontest::NewFrameOf;
using tendontest::RoundingOption;
using tendontest::Segment;
using tendontest::TendonFrame;

namespace tendonsolvertest {

class TendonProfSolver : public frametest::FrameFixture {
protected:
    // A frame with one tendon over one span, calculated; its item is the
    // scratch pad of the solver steps.
    void SetUp() override {
        frametest::FrameFixture::SetUp();
        frame = std::make_unique<TendonFrame>();
        frame->AddTendon(1, {MiddleParabola()});
        frame->sets->ClearErrors();
    }
    TendonProf& P() { return frame->Profiles(); }
    double Row(int r, int e) { return P().solverRows.Get(1, 1, r, e); }
    // Solves the piece the registers describe into row 1.
    void Solve(short kind) {
        P().segmentKind = kind;
        short row = 0;
        P().SolveSegment(1, 1, 1, row);
        ASSERT_EQ(row, 1);
    }
    void Piece(float x0, float y0, float x1, float y1, float x2, float y2) {
        P().startX = x0, P().startY = y0, P().midX = x1, P().midY = y1, P().endX = x2, P().endY = y2;
    }
    std::unique_ptr<TendonFrame> frame;
};

// Checks that a tendon's profile has no step: over its length, the height
// between two points 10 apart changes by no more than the slope allows.
void ExpectContinuous(TendonProf& p, short t, short s, float from, float to) {
    float previous = 0.0f, slope = 0.0f;
    p.GetProfileAt(t, s, from, &previous, &slope);
    for (float x = from + 10.0f; x <= to; x += 10.0f) {
        float h = 0.0f, k = 0.0f;
        p.GetProfileAt(t, s, x, &h, &k);
        EXPECT_NEAR(h, previous, 10.0f * std::fabs(k) + 10.0f * std::fabs(slope) + 0.05f) << x;
        previous = h;
        slope = k;
    }
}

}  // namespace tendonsolvertest

using tendonsolvertest::ExpectContinuous;
using tendonsolvertest::TendonProfSolver;

TEST(TendonProfSlopes, SlopeBetweenIgnoresShortLengthsAndTinySlopes) {
    struct Case {
        float a, b, length, slope;
    };
    const Case cases[] = {{1, 0, 0.1f, 0}, {0.00004f, 0, 10, 0}, {3, 1, 4, 0.5f}, {1, 3, 4, -0.5f}, {0.0001f, 0, 10, 1e-5f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TendonProf::SlopeBetween(c.a, c.b, c.length), c.slope) << c.a << " " << c.length;
}

TEST(TendonProfSlopes, TheApproachIsMatchedByTheSignOfTheSlopes) {
    struct Case {
        float approach, test;
        short leftKind, rightKind;
        float approachAfter;
    };
    const Case cases[] = {
        {0.02f, 0.0f, 6, 5, 0.02f},
        {-0.02f, 0.01f, 6, 5, 0.0f},
        {0.02f, 0.01f, 7, 8, 0.02f},
        {0.0f, 0.01f, 6, 5, 0.0f},
        {-0.02f, -0.5f, 7, 8, -0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.approach * 1000 + c.test);
        TendonProf p;
        p.leftApproachSlope = p.rightApproachSlope = c.approach;
        p.leftTestSlope = p.rightTestSlope = c.test;
        p.MatchLeftApproach();
        EXPECT_EQ(p.segmentKind, c.leftKind);
        EXPECT_FLOAT_EQ(p.leftApproachSlope, c.approachAfter);
        p.MatchRightApproach();
        EXPECT_EQ(p.segmentKind, c.rightKind);
        EXPECT_FLOAT_EQ(p.rightApproachSlope, c.approachAfter);
    }
}

TEST_F(TendonProfSolver, AHarpPointIsAnArcTouchingBothStraights) {
    struct Case {
        const char* what;
        float midY;
        double arcSide, bend;
    };
    const Case cases[] = {{"crest", 100.0f, 1.0, -1.0}, {"trough", -100.0f, -1.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Piece(0, 0, 1000, c.midY, 2000, 0);
        P().startRadius = 5000.0f;
        Solve(3);
        EXPECT_EQ(Row(1, 14), c.arcSide);
        EXPECT_EQ(Row(1, 20), c.bend);
        EXPECT_EQ(Row(1, 13), 5000.0);
        // Symmetric tangent points, each at the radius from the centre and
        // on its straight.
        EXPECT_NEAR(Row(1, 9) + Row(1, 10), 2000.0, 1e-6);
        EXPECT_NEAR(Row(1, 18), 1000.0, 1e-6);
        for (int end : {0, 1}) {
            const double tx = Row(1, 9 + end), ty = Row(1, 16 + end);
            EXPECT_NEAR(std::hypot(tx - Row(1, 18), ty - Row(1, 11)), 5000.0, 1e-3);
            const double onStraight = end == 0 ? Row(1, 4) * tx + Row(1, 5) : Row(1, 8) * tx + Row(1, 12);
            EXPECT_NEAR(ty, onStraight, 1e-6);
        }
        EXPECT_NEAR(Row(1, 9), 502.4814, 1e-3);
    }
    // Straights in line: no arc.
    Piece(0, 0, 1000, 100, 2000, 200);
    P().startRadius = 5000.0f;
    Solve(3);
    for (int e : {11, 13, 14, 18, 20}) EXPECT_EQ(Row(1, e), 0.0) << e;
    EXPECT_EQ(Row(1, 9), 1000.0);
    EXPECT_EQ(Row(1, 10), 1000.0);
}

TEST_F(TendonProfSolver, StraightsAndStraightSpans) {
    // Kind 4 over a length of 0.1 has no slope.
    Piece(5, 10, 0, 0, 5.1f, 50);
    Solve(4);
    EXPECT_EQ(Row(1, 4), 0.0);
    EXPECT_EQ(Row(1, 5), 10.0);
    EXPECT_EQ(Row(1, 15), 1.0);  // never counted as unsolved

    // Kind 11 without radii is the chord.
    Piece(0, 10, 0, 0, 8000, 50);
    P().startRadius = P().endRadius = 0.0f;
    P().startSlope = P().endSlope = 0.0f;
    Solve(11);
    EXPECT_NEAR(Row(1, 11), 40.0 / 8000.0, 1e-12);
    EXPECT_EQ(Row(1, 9), -4000.0);
    EXPECT_EQ(Row(1, 10), 4000.0);
    EXPECT_EQ(Row(1, 20), 0.0);
    EXPECT_EQ(Row(1, 21), 0.0);
    EXPECT_EQ(Row(1, 15), 0.0);

    // With reverse curves at both ends the straight touches both.
    Piece(0, 0, 0, 0, 8000, 400);
    P().startRadius = 20000.0f;
    P().endRadius = -20000.0f;
    P().startSlope = P().endSlope = 0.0f;
    Solve(11);
    const double U = 4000.0, m = Row(1, 11), tL = Row(1, 9), cL = Row(1, 13);
    EXPECT_NEAR(cL, 0.5 / 20000.0, 1e-12);
    EXPECT_NEAR(2.0 * cL * (tL + U), m, 1e-9);  // the start curve's slope at its hand-over
    const double curveLevel = cL * (tL + U) * (tL + U);
    EXPECT_NEAR(Row(1, 12) + m * tL, curveLevel, 1e-6);
    EXPECT_EQ(Row(1, 20), 1.0);
    EXPECT_EQ(Row(1, 21), -1.0);

    // A piece of no length is left with its preset marks.
    Piece(100, 0, 0, 0, 100, 0);
    Solve(11);
    EXPECT_EQ(Row(1, 15), 1.0);
    EXPECT_EQ(P().HasUnsolvedRows(1, 1), 1);
}

TEST_F(TendonProfSolver, TheQuadraticTakesTheRootOfSmallerMagnitude) {
    struct Case {
        short kind;
        double a, b, c;
        double root;
        int messages;
    };
    const Case cases[] = {
        {5, 1, 0, -4, 2, 0},                                   // equal magnitudes: the positive one
        {5, 1, -3, 2, 1, 0},
        {5, 1, 2, 1, 1, 0},                                    // a double root reads as its magnitude
        {0, 0.004, 1, -1, 0, 0},                               // the main parabola's degenerate test
        {5, 0.004, 1, -1, (std::sqrt(1.016) - 1) / 0.008, 0},  // other kinds solve it
        {5, 0, 1, -1, 0, 0},
        {5, 1, 0, 4, 7.5, 1},                                  // no real root: reported, the root stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b + 10 * c.a);
        frame->sets->ClearErrors();
        P().segmentKind = c.kind;
        P().quadA = c.a, P().quadB = c.b, P().quadC = c.c;
        P().quadRoot = 7.5;
        P().solveFailed = 0;
        P().SolveQuadratic(1, 1, 1);
        EXPECT_NEAR(P().quadRoot, c.root, 1e-9);
        EXPECT_EQ(frame->sets->GetErrorCount(), c.messages);
        EXPECT_EQ(P().solveFailed, c.messages);
    }
}

TEST_F(TendonProfSolver, TransitionsWithoutRadiusRunStraight) {
    for (short kind : {5, 6, 9, 10}) {
        SCOPED_TRACE(kind);
        Piece(0, 0, 1000, 50, 2000, 80);
        P().startRadius = 0.0f;
        P().startSlope = 0.02f;
        P().endSlope = 0.02f;
        Solve(kind);
        EXPECT_EQ(Row(1, 13), 0.0);
        EXPECT_EQ(Row(1, 9), kind == 5 || kind == 9 ? 1000.0 : -1000.0);
        EXPECT_EQ(Row(1, 20), 0.0);  // equal slopes
        EXPECT_EQ(P().bendSign, 1.0f);
    }
    // A curve of radius 1000 off the middle point with slope 0, then the
    // straight to the end point: tangent where they meet.
    Piece(0, 0, 0, 0, 3000, 300);
    P().startRadius = 1000.0f;
    P().startSlope = 0.0f;
    P().endSlope = 0.2f;
    Solve(6);
    const double L = Row(1, 9), cv = Row(1, 13), v = Row(1, 18), yv = Row(1, 17);
    const double x = 3000.0 + L;
    EXPECT_NEAR(cv, 0.5 / 1000.0, 1e-12);
    EXPECT_NEAR(2 * cv * (x - v), P().endSlope, 1e-6);
    EXPECT_NEAR(yv + cv * (x - v) * (x - v), Row(1, 8) * x + Row(1, 14), 1e-4);  // the slope is a float
}

TEST_F(TendonProfSolver, TheCurvatureCheckComparesWithTheReverseCurveRadius) {
    struct Case {
        short kind;
        float radius;
        short failed;
        float limit;
        int column;
        int textId;
    };
    const Case cases[] = {
        {0, 100000.0f, 1, 5e-6f, 5, 15059},
        {0, 50000.0f, 0, 1e-5f, 0, 0},
        {0, 5.0f, 0, 0.05f, 0, 0},
        {1, 100000.0f, 1, 5e-6f, 1, 15063},
        {2, 100000.0f, 1, 5e-6f, 9, 15064},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 1000000 + c.radius);
        frame->sets->ClearErrors();
        P().segmentKind = c.kind;
        P().reverseRadius = c.radius;
        P().mainCoef = 6.25e-6;
        P().reportErrors = 1;
        P().CheckCurvature(1, 1, 1);
        EXPECT_EQ(P().curvatureFailed, c.failed);
        EXPECT_FLOAT_EQ(P().curvatureLimit, c.limit);
        ASSERT_EQ(frame->sets->GetErrorCount(), c.failed);
        if (c.failed) {
            const CError* e = frame->sets->GetError(0);
            EXPECT_EQ(e->msgId, 15055);
            EXPECT_EQ(e->field, c.column);
            EXPECT_EQ(e->gridId, 112);
            EXPECT_EQ(e->record, 0);
            EXPECT_EQ(e->sub, 0);
            EXPECT_EQ(e->text1, "1");
            EXPECT_EQ(e->text2, LoadStr(c.textId));
        }
    }
    frame->sets->ClearErrors();
    P().segmentKind = 0;
    P().reverseRadius = 100000.0f;
    P().CheckCurvature(1, 1, 1);
    EXPECT_EQ(frame->sets->GetError(0)->GetText().substr(frame->sets->GetError(0)->GetText().find(':') + 1),
              "Tendon 1, Curvature is too tight for Main Parabola - Either the reverse curve radii or the profile "
              "shape must be modified.");
    // A parabola without curvature passes every radius.
    P().mainCoef = 0.0;
    P().reverseRadius = 100.0f;
    P().CheckCurvature(1, 1, 1);
    EXPECT_EQ(P().curvatureFailed, 0);
}

TEST_F(TendonProfSolver, AMainParabolaWithoutRadiiPassesThroughItsThreePoints) {
    Piece(0, -50, 4000, -150, 8000, -30);
    P().startRadius = P().endRadius = 0.0f;
    P().startSlope = P().endSlope = 0.0f;
    Solve(0);
    const double U = 4000.0, a = Row(1, 12), b = Row(1, 11);
    EXPECT_NEAR(b, 20.0 / 8000.0, 1e-12);
    EXPECT_NEAR(a * U * U - b * U + (-150.0), -50.0, 1e-6);
    EXPECT_NEAR(a * U * U + b * U + (-150.0), -30.0, 1e-6);
    EXPECT_NEAR(Row(1, 9), Row(1, 18) - U, 1e-3);  // tangent points are floats
    EXPECT_NEAR(Row(1, 10), U + Row(1, 18), 1e-3);
    EXPECT_EQ(frame->sets->GetErrorCount(), 0);

    // Symmetric reverse curves: the vertex stays in the middle.
    Piece(0, -50, 4000, -150, 8000, -50);
    P().startRadius = P().endRadius = 3000.0f;
    P().reverseRadius = 3000.0f;
    Solve(0);
    EXPECT_EQ(Row(1, 11), 0.0);
    EXPECT_EQ(Row(1, 18), 0.0);
    EXPECT_EQ(Row(1, 15), 0.0);
    EXPECT_EQ(Row(1, 16), 0.0);
    EXPECT_LT(Row(1, 13), 0.0);  // the reverse curves bend against the sagging parabola
}

TEST_F(TendonProfSolver, TheSegmentTableStopsAtAReversedSegment) {
    TendonProf& p = P();
    auto row = [&](int r, std::vector<std::pair<int, double>> values) {
        for (int e = 0; e < 22; ++e) p.solverRows.At(1, 1, r, e) = 0.0;
        for (auto [e, v] : values) p.solverRows.At(1, 1, r, e) = v;
    };
    // A chord, then a straight-then-curve piece whose straight runs back.
    p.solverRows.Resize(2, 2, 4, 22);
    row(1, {{0, 1}, {1, 4}, {2, 0}, {4, 0.01}, {5, -50}, {6, 8000}});
    row(2, {{0, 1}, {1, 5}, {2, 1000}, {9, -50}, {10, 2000}});
    row(3, {{0, 1}, {1, 7}});
    p.solverRowCounts.At(1, 1) = 3;
    p.BuildSegmentTable(1, 1);
    EXPECT_EQ(p.segmentCounts.Get(1, 1), 2);
    EXPECT_EQ(Segment(p, 1, 1, 2, 1), 1.0f);
    EXPECT_EQ(Segment(p, 1, 1, 2, 8), 1.0f);
    EXPECT_EQ(p.reverseCurveFailed.Get(1), 1);
    EXPECT_EQ(p.HasFlaggedSegments(1, 1), 1);
    ASSERT_EQ(frame->sets->GetErrorCount(), 1);
    const CError* e = frame->sets->GetError(0);
    EXPECT_EQ(e->msgId, 15057);
    EXPECT_EQ(e->field, 7);
    EXPECT_EQ(e->text2, LoadStr(15060));

    // A kink at a support with the same slopes either side draws nothing;
    // a kink between two straight spans draws its arc alone.
    frame->sets->ClearErrors();
    row(1, {{0, 1}, {1, 7}, {2, 0}, {9, 100}, {10, 200}, {6, 300}});
    row(2, {{0, 1}, {1, 8}, {2, 0}, {9, 100}, {10, 200}, {6, 300}, {13, 500}, {14, 1}});
    p.solverRowCounts.At(1, 1) = 2;
    p.spanEntryCounts.Create(0, 3, 3);
    p.spanEntryCounts.At(1, 2) = -1;
    p.spanEntryCounts.At(2, 2) = -1;
    p.BuildSegmentTable(1, 1);
    EXPECT_EQ(p.segmentCounts.Get(1, 1), 1);
    EXPECT_EQ(Segment(p, 1, 1, 1, 1), 2.0f);
    EXPECT_EQ(Segment(p, 1, 1, 1, 2), 100.0f);
    EXPECT_EQ(Segment(p, 1, 1, 1, 3), 200.0f);
    EXPECT_EQ(Segment(p, 1, 1, 1, 9), 1.0f);  // a straight span
    EXPECT_EQ(p.reverseCurveFailed.Get(1), 0);
    EXPECT_EQ(frame->sets->GetErrorCount(), 0);

    // A straight part of 0.00005 has no length and is dropped.
    row(1, {{0, 1}, {1, 5}, {2, 1000}, {9, 0.00005}, {10, 2000}, {18, 100}});
    p.solverRowCounts.At(1, 1) = 1;
    p.spanEntryCounts.At(1, 2) = 1;
    p.BuildSegmentTable(1, 1);
    EXPECT_EQ(p.segmentCounts.Get(1, 1), 1);
    EXPECT_EQ(Segment(p, 1, 1, 1, 1), 4.0f);
    EXPECT_NEAR(Segment(p, 1, 1, 1, 4), 2100.0f, 1e-3f);
}

TEST_F(TendonProfSolver, TheSegmentTableGrowsAndKeepsItsSegments) {
    TendonProf& p = P();
    const int capacity = p.segments.GetExtent(2);
    const int rows = capacity + 3;
    p.solverRows.Resize(2, 2, rows + 1, 22);
    for (int r = 1; r <= rows; ++r) {
        for (int e = 0; e < 22; ++e) p.solverRows.At(1, 1, r, e) = 0.0;
        p.solverRows.At(1, 1, r, 0) = 1;
        p.solverRows.At(1, 1, r, 1) = 4;
        p.solverRows.At(1, 1, r, 2) = 10.0 * r;
        p.solverRows.At(1, 1, r, 6) = 10.0 * r + 5;
        p.solverRows.At(1, 1, r, 5) = r;
    }
    p.solverRowCounts.At(1, 1) = static_cast<short>(rows);
    p.BuildSegmentTable(1, 1);
    ASSERT_EQ(p.segmentCounts.Get(1, 1), rows);
    EXPECT_GT(p.segments.GetExtent(2), rows);
    for (int i = 1; i <= rows; ++i) EXPECT_EQ(Segment(p, 1, 1, i, 5), static_cast<float>(i)) << i;
}

TEST_F(TendonProfSolver, TwoHarpPointsGiveStraightsAndArcsInTurn) {
    TendonFrame f;
    Drape harp{150, 150, 0, 150, 150, 0, 0, 0, 8000, 8000};
    harp.type = 6;
    harp.h5 = harp.h6 = 50;
    harp.x37 = 3000;
    harp.x38 = 5000;
    harp.radius = 2000;
    f.AddTendon(1, {harp}, 20.0f, 0.0f, 'Y');
    TendonProf& p = f.Profiles();
    EXPECT_EQ(p.status, 0);
    std::vector<int> codes;
    for (int i = 1; i <= p.segmentCounts.Get(1, 1); ++i) codes.push_back(static_cast<int>(Segment(p, 1, 1, i, 1)));
    // The transitions at the drape ends, then straight, arc, straight, arc,
    // straight.
    EXPECT_EQ(codes, (std::vector<int>{4, 4, 1, 2, 1, 2, 1}));
    EXPECT_EQ(Segment(p, 1, 1, 5, 3), Segment(p, 1, 1, 6, 2));
    ExpectContinuous(p, 1, 1, 0.0f, 8000.0f);
    float h = 0, k = 0;
    p.GetProfileAt(1, 1, 4000.0f, &h, &k);
    EXPECT_NEAR(h, -160.0f, 0.01f);
    EXPECT_NEAR(k, 0.0f, 1e-6f);
}

TEST_F(TendonProfSolver, SpanShapeCodesAndEntries) {
    struct Case {
        const char* what;
        Drape drape;
        short code;
        short breaks;
        short vertices;
    };
    auto typed = [](Drape d, short type, float drape) {
        d.type = type;
        d.drape = drape;
        return d;
    };
    const Drape inLine{100, 110, 0, 150, 160, 0, 1000, 3000, 5000, 6000};
    const Drape atLeftEnd{100, 100, 100, 100, 160, 0, 0, 0, 0, 6000};
    const Drape kinked{150, 50, 50, 50, 150, 0, 4000, 4000, 4000, 8000};
    const Drape parabola{150, 150, 50, 150, 150, 0, 1000, 4000, 7000, 8000};
    const Case cases[] = {
        {"small drape, straights in line", typed(inLine, 0, 2.5f), 2, 0, -1},
        {"drape at the left end", typed(atLeftEnd, 0, 0), 2, 0, -1},
        {"kinked single point", typed(kinked, 0, 0), 0, 1, 0},
        {"parabola", typed(parabola, 0, 100), 1, 0, 1},
        {"hogging parabola", typed(parabola, 0, -100), -1, 0, 1},
        {"two half parabolas", typed(parabola, 1, 100), 1, 0, 2},
        {"vertex at the drape start", typed(parabola, 2, 100), 1, 0, 1},
        {"harped at one point", typed(parabola, 5, 100), 5, 1, 0},
        {"harped at two points", typed(parabola, 6, 100), 6, 2, 0},
        {"straight at the top", typed(parabola, 4, 100), 4, 0, -1},
        {"straight at the bottom", typed(parabola, 7, 100), 7, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->SetTendon(1, 1, {c.drape});
        P().BuildSpanKeyPoints(1, 1, 1);
        EXPECT_EQ(frame->Prestress().spanRecords.Get(1, 1, 1).solverFlag, c.code);
        EXPECT_EQ(P().spanEntryCounts.Get(1, 1), c.breaks);
        EXPECT_EQ(P().spanEntryCounts.Get(1, 2), c.vertices);
    }
    // The kink of the single-point drape lies at 4000, 100 below the top
    // of the slab.
    frame->SetTendon(1, 1, {typed(kinked, 0, 0)});
    P().BuildSpanKeyPoints(1, 1, 1);
    EXPECT_EQ(P().spanBreakPoints.Get(1, 1, 1), 4000.0f);
    EXPECT_EQ(P().spanBreakPoints.Get(1, 1, 2), -150.0f);

    // Row counts: 5 for one straight span, 7 for a parabola with straights
    // at both ends.
    frame->SetTendon(1, 1, {typed(parabola, 4, 100)});
    P().BuildSpanKeyPoints(1, 1, 1);
    EXPECT_EQ(P().solverRowCounts.Get(1, 1), 5);
    frame->SetTendon(1, 1, {typed(parabola, 0, 100)});
    P().BuildSpanKeyPoints(1, 1, 1);
    EXPECT_EQ(P().solverRowCounts.Get(1, 1), 7);
}

TEST_F(TendonProfSolver, RadiiAtTheSupportsAndAnchorages) {
    TendonFrame f(3);
    std::vector<Drape> spans(3, MiddleParabola());
    spans[0].radius = 1500;
    spans[1].radius = 3000;
    spans[2].radius = 2000;
    f.AddTendon(1, spans);
    TendonProf& p = f.Profiles();
    p.spanKeyPoints.Create(0.0f, 4, 11, 7);
    p.spanEntryCounts.Create(0, 4, 3);
    p.spanVertices.Create(0.0f, 4, 3, 9);
    p.spanBreakPoints.Create(0.0f, 4, 3, 6);
    p.reverseCurveFailed.Create(0, 4);
    p.BuildSpanKeyPoints(1, 1, 1);
    // The middle span takes the smaller radius at each support.
    EXPECT_EQ(p.spanKeyPoints.Get(2, 2, 3), 1500.0f);
    EXPECT_EQ(p.spanKeyPoints.Get(2, 7, 3), 2000.0f);
    // No reverse curve at an anchorage without one, the drape starting there.
    for (int point : {1, 2, 4}) EXPECT_EQ(p.spanKeyPoints.Get(1, point, 3), 0.0f) << point;
    EXPECT_EQ(p.spanVertices.Get(1, 1, 3), 0.0f);
    // Without the failed span's reverse curves; its neighbours keep theirs.
    p.reverseCurveFailed.At(2) = 1;
    p.BuildSpanKeyPoints(1, 1, 0);
    for (int point : {1, 2, 4, 6, 7, 9}) EXPECT_EQ(p.spanKeyPoints.Get(2, point, 3), 0.0f) << point;
    EXPECT_EQ(p.spanKeyPoints.Get(1, 7, 3), 1500.0f);
    EXPECT_EQ(p.spanKeyPoints.Get(3, 2, 3), 2000.0f);
}

TEST_F(TendonProfSolver, DuctOffsetsMoveTheKeyPointsToTheStrands) {
    struct Case {
        const char* what;
        std::vector<Drape> spans;
        float centroid;
        float vertexDrop;  // of the first span's first vertex
    };
    Drape halves = MiddleParabola();
    halves.type = 1;
    Drape hogHalf = halves;
    hogHalf.h3 = hogHalf.h4 = 0;  // the right half rises to its vertex
    const Case cases[] = {
        {"no centroid distance", {MiddleParabola(), MiddleParabola()}, 0.0f, 10.0f},
        {"a sagging vertex", {MiddleParabola()}, 10.0f, 20.0f},
        {"two halves bending alike", {halves}, 10.0f, 20.0f},
        {"two halves bending apart", {hogHalf}, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TendonFrame f(static_cast<int>(c.spans.size()));
        f.AddTendon(1, c.spans, 20.0f, c.centroid);
        TendonProf& p = f.Profiles();
        p.SolveProfile(1, 1, 0);  // sizes the work tables and records the curvature sides
        p.BuildSpanKeyPoints(1, 1, 1);
        const TendonProf before = p;
        p.ApplyDuctOffsets(1, 1);
        const int last = static_cast<int>(c.spans.size());
        for (int sp = 1; sp <= last; ++sp)
            for (int point : {1, 2, 4, 6, 7, 9}) {
                // At the anchorages, and wherever the centroid is the
                // duct's centre, half the duct.
                if (c.centroid != 0.0f && !((sp == 1 && point <= 4) || (sp == last && point >= 6) ||
                                            (sp == last && point == 9)))
                    continue;
                EXPECT_FLOAT_EQ(before.spanKeyPoints.Get(sp, point, 2) - p.spanKeyPoints.Get(sp, point, 2), 10.0f)
                    << sp << " " << point;
            }
        EXPECT_FLOAT_EQ(before.spanVertices.Get(1, 1, 2) - p.spanVertices.Get(1, 1, 2), c.vertexDrop);
    }
}

TEST_F(TendonProfSolver, ControlPointsOfTheDrapeInput) {
    // A tendon over the last of three spans, type 2 with sloping straights.
    TendonFrame f(3);
    Drape d{100, 150, 50, 150, 100, 0, 1500, 1500, 6500, 8000};
    d.type = 2;
    f.AddTendon(3, {d});
    TendonProf& p = f.Profiles();
    ASSERT_EQ(p.controlPointCounts.Get(1, 1), 3);
    const ProfileControlPoint expected[] = {
        {16000.0f, 1, 1, 0, -1, 1},
        {17500.0f, 1, 3, 1, 1, 1},
        {22500.0f, -1, 7, 3, 3, 1},
        {24000.0f, -1, 9, 4, -1, 1},
    };
    for (int k = 0; k < 4; ++k) EXPECT_EQ(p.controlPoints.Get(1, 1, k), expected[k]) << k;

    struct Case {
        const char* what;
        float h1, x31;
        bool drapeStart;
    };
    // In the first span of a frame without a left cantilever.
    const Case starts[] = {
        {"flat and short", 150, 400, false},
        {"flat and long", 150, 600, true},
        {"sloping", 160, 400, true},
    };
    for (const Case& c : starts) {
        SCOPED_TRACE(c.what);
        TendonFrame one;
        Drape s = MiddleParabola();
        s.h1 = c.h1;
        s.x31 = c.x31;
        one.AddTendon(1, {s});
        TendonProf& q = one.Profiles();
        bool found = false;
        for (int k = 0; k <= q.controlPointCounts.Get(1, 1); ++k)
            found = found || q.controlPoints.Get(1, 1, k).heightColumn == 3;
        EXPECT_EQ(found, c.drapeStart);
    }

    struct Slopes {
        float right, left;
        bool supportPoint;
    };
    const Slopes supports[] = {{0.01f, 0.01f, false}, {0.01f, 0.012f, true}};
    for (const Slopes& c : supports) {
        SCOPED_TRACE(c.left);
        TendonFrame two(2);
        Drape a = MiddleParabola(), b = MiddleParabola();
        a.x33 = 7000;
        a.h4 = a.h3 + 1000 * c.right;
        b.x31 = 1000;
        b.h0 = a.h4;
        b.h1 = b.h0 + 1000 * c.left;
        two.AddTendon(1, {a, b});
        TendonProf& q = two.Profiles();
        bool found = false;
        for (int k = 0; k <= q.controlPointCounts.Get(1, 1); ++k)
            found = found || (q.controlPoints.Get(1, 1, k).heightColumn == 9 && q.controlPoints.Get(1, 1, k).x == 8000.0f);
        EXPECT_EQ(found, c.supportPoint);
    }
}

TEST(TendonProfQueries, TheSoffitBetweenTheModelPoints) {
    const float xs[] = {0, 0, 4000, 8000};
    // Segment 1 from 200 down to 100, segment 2 level at 150.
    const float levels[3][2] = {{0, 0}, {200, 100}, {150, 150}};
    auto location = [&](int p) { return xs[p]; };
    auto bottom = [&](int p, int e) { return levels[p][e]; };
    struct Case {
        float x;
        int located;
        float level;
    };
    const Case cases[] = {
        {0.05f, 1, 200}, {1000, 1, 175}, {3999.95f, 1, 100}, {4000.05f, 2, 100},
        {6000, 2, 150},  {8000.05f, 2, 150}, {8000.05f, 3, 150}, {9000, 3, 0},
        {-500, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TendonProf::InterpolateSoffit(c.x, c.located, 3, location, bottom), c.level) << c.x;
    // At a point where the soffit steps the lower level counts.
    const float step[3][2] = {{0, 0}, {200, 200}, {150, 150}};
    auto stepped = [&](int p, int e) { return step[p][e]; };
    for (float x : {3999.95f, 4000.0f, 4000.05f})
        EXPECT_FLOAT_EQ(TendonProf::InterpolateSoffit(x, x < 4000 ? 1 : 2, 3, location, stepped), 150.0f) << x;
}

TEST_F(TendonProfSolver, TheQueryAddsLocalShapesToTheBase) {
    TendonProf& p = P();
    auto put = [&](int i, std::vector<float> e) {
        for (int k = 0; k < 10; ++k) p.segments.At(1, 1, i, k) = k < static_cast<int>(e.size()) ? e[k] : 0.0f;
    };
    struct Case {
        const char* what;
        std::vector<std::vector<float>> segments;
        float height, slope;
    };
    // A parabola about 4000: 1e-5 (x - 4000)^2 - 100; at 2000 it reads -60
    // with slope -0.04.
    const std::vector<float> parabolaShape{1, 0, 0, 8000, 4000, 1e-5f, 0, -100, 0, 1};
    std::vector<float> parabolaNoBreaks = parabolaShape;
    parabolaNoBreaks[9] = 0;
    const std::vector<float> chord{1, 3, 1000, 3000, 0.01f, 100};
    // The transition and the parabola of one span have one break-point count.
    const std::vector<float> transition{1, 4, 1000, 3000, 2000, 1e-4f, 0.01f, 130, 0, 1};
    const std::vector<float> transitionNoBreaks{1, 4, 1000, 3000, 2000, 1e-4f, 0.01f, 130, 0, 0};
    const Case cases[] = {
        {"a straight alone", {{1, 1, 0, 8000, 0.02f, 150}}, 190, 0.02f},
        {"curve over a chord under a parabola", {parabolaShape, chord, transition}, -60 + 130 - 120, -0.04f + 0.01f},
        {"the parabola alone where it has no break points", {parabolaNoBreaks, chord, transitionNoBreaks}, -60, -0.04f},
        {"the later of two at their common end", {{1, 1, 0, 2000, 0, 5}, {1, 1, 2000, 8000, 0, 7}}, 7, 0},
        {"an arc", {{1, 2, 1000, 3000, 2000, -500, 500, 1}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t i = 0; i < c.segments.size(); ++i) put(static_cast<int>(i) + 1, c.segments[i]);
        p.segmentCounts.At(1, 1) = static_cast<short>(c.segments.size());
        float h = 0, k = 0;
        p.GetProfileAt(1, 1, 2000.0f, &h, &k);
        EXPECT_NEAR(h, c.height, 1e-3f);
        EXPECT_NEAR(k, c.slope, 1e-6f);
        float centre = 0, level = 0;
        p.GetProfileLevelAt(1, 1, 2000.0f, &centre, &k, &level);
        EXPECT_NEAR(centre, c.height + 10.0f, 1e-3f);
        EXPECT_NEAR(level, -c.height, 1e-3f);  // below the top level 0 of a frame without a model
    }
    // Without a segment table the profile reads 0; so does a missing tendon.
    p.segmentCounts.At(1, 1) = 0;
    float h = 1, k = 1;
    p.GetProfileAt(1, 1, 2000.0f, &h, &k);
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(k, 0.0f);
    p.GetProfileAt(7, 1, 2000.0f, &h, &k);
    EXPECT_EQ(h, 0.0f);
}

TEST_F(TendonProfSolver, TheHeightRangeOfAStrip) {
    float highest = 0, lowest = 0;
    P().GetProfileRange(1, &highest, &lowest);
    EXPECT_NEAR(highest, -40.0f, 1e-3f);
    EXPECT_NEAR(lowest, -160.0f, 1e-3f);
    frame->Prestress().tendonCount = 0;
    P().GetProfileRange(1, &highest, &lowest);
    EXPECT_EQ(highest, -1e11f);
    EXPECT_EQ(lowest, 1e11f);
}
