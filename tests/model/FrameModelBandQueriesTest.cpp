// The model's band queries: a section polygon clipped to the band between
// two strip lines, the level of a face record anywhere on it, and where a
// 45 degree line from a capital meets the soffit.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "model/FrameModel.h"
#include "tests/model/FrameModelSupport.h"

namespace model_band_queries_test {

using modeltest::Frame;

// ------------------------------------------------------------ clipping to a strip band

// One call of the clipping step on a two-vertex polygon (i, then j = i + 1
// wraps back to 0): the rows it appends as (transverse, level, edge value).
struct ClipCase {
    const char* what;
    short end;
    float ti, yi, ei, tj, yj;
    std::vector<std::array<float, 3>> rows;
};

class FrameModelStripClip : public ::testing::Test {
protected:
    void SetUp() override {
        f.Rebuild();
        FrameModel& m = *f.model();
        ASSERT_GE(m.pointCount, 2);
        // The band between lines 2 and 3: -1000 to 1000 at the segment's
        // start, -500 to 500 at its end.
        m.stripLineOffsets.Create(0.0f, 2, 8);
        m.stripLineOffsets.At(0, 2) = -1000.0f;
        m.stripLineOffsets.At(0, 3) = 1000.0f;
        m.stripLineOffsets.At(1, 2) = -500.0f;
        m.stripLineOffsets.At(1, 3) = 500.0f;
    }
    Frame f;
};

TEST_F(FrameModelStripClip, EachVertexGivesItselfOrItsProjectionAndTheCrossingOfItsEdge) {
    // Crossing levels by similar triangles along each edge:
    // (-2000, 0) -> (0, -200) meets t = -1000 halfway: level -100;
    // (0, 0) -> (2000, -400) meets t = 1000 halfway: level -200;
    // (2000, 0) -> (-2000, -400) meets t = 1000 a quarter along: level -100;
    // (-300, 0) -> (-900, -60) at the end's band (-500) a third along: -20.
    const std::vector<ClipCase> cases = {
        {"both inside", 0, -500, 0, 1, 500, 0, {{-500, 0, 1}}},
        {"wholly below the band", 0, -1500, 0, 7, -1200, -100, {{-1000, 0, 0}}},
        {"ending within 0.01 of the near line", 0, -1500, 0, 7, -1000.005f, -100, {{-1000, 0, 0}}},
        {"wholly above the band", 0, 1500, 0, 8, 1500, -300, {{1000, 0, 0}}},
        {"entering from below", 0, -2000, 0, 5, 0, -200, {{-1000, 0, 5}, {-1000, -100, 5}}},
        {"leaving above", 0, 0, 0, 6, 2000, -400, {{0, 0, 6}, {1000, -200, 6}}},
        {"across the whole band: one crossing", 0, 2000, 0, 4, -2000, -400, {{1000, 0, 4}, {1000, -100, 4}}},
        {"along the transverse direction", 0, -2000, -50, 9, 0, -50, {{-1000, -50, 9}}},
        {"within 0.01 outside counts as inside", 0, -1000.005f, 10, 3, 0, 10, {{-1000.005f, 10, 3}}},
        {"the band at the segment's end", 1, -300, 0, 2, -900, -60, {{-300, 0, 2}, {-500, -20, 2}}},
    };
    FrameModel& m = *f.model();
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        MultiDimArray<float> v(0.0f, 2, 3), out(0.0f, 1, 4);
        v.At(0, 0) = c.ti, v.At(0, 1) = c.yi, v.At(0, 2) = c.ei;
        v.At(1, 0) = c.tj, v.At(1, 1) = c.yj, v.At(1, 2) = 99.0f;
        short count = 0;
        m.ClipSectionEdgeToStrip(1, 2, c.end, 1, v, &count, out, 0);
        ASSERT_EQ(count, static_cast<short>(c.rows.size()));
        const float x = m.GetPointLocation(1 + c.end);
        for (short r = 1; r <= count; ++r) {
            const std::array<float, 3>& want = c.rows[static_cast<size_t>(r - 1)];
            EXPECT_NEAR(out.Get(r, 0), want[0], 1e-3) << "row " << r;
            EXPECT_NEAR(out.Get(r, 1), want[1], 1e-3) << "row " << r;
            EXPECT_FLOAT_EQ(out.Get(r, 2), x) << "row " << r;
            EXPECT_FLOAT_EQ(out.Get(r, 3), want[2]) << "row " << r;
        }
    }
}

TEST_F(FrameModelStripClip, APolygonInsideTheBandIsCopiedVertexByVertexAndTheLastEdgeClosesOnTheFirst) {
    // A trapezium inside the start's band (-1000 to 1000) is copied as it
    // stands; against the end's band (-500 to 500) vertex 0 (-800, 0) is
    // moved onto -500 (its edge to vertex 1 runs across, so no crossing
    // row), vertices 1 and 2 are inside, and vertex 3 (-200, -200) is
    // inside with its edge back to vertex 0 leaving the band at -500 half
    // way along: level -100.
    FrameModel& m = *f.model();
    MultiDimArray<float> v(0.0f, 4, 3);
    const float corners[4][3] = {{-800, 0, 1}, {200, 0, 2}, {200, -200, 3}, {-200, -200, 4}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) v.At(i, k) = corners[i][k];
    MultiDimArray<float> out(0.0f, 1, 4);
    short count = 0;
    for (short i = 0; i <= 3; ++i) m.ClipSectionEdgeToStrip(1, 2, 0, 3, v, &count, out, i);
    ASSERT_EQ(count, 4);
    for (short r = 1; r <= 4; ++r) {
        EXPECT_FLOAT_EQ(out.Get(r, 0), corners[r - 1][0]);
        EXPECT_FLOAT_EQ(out.Get(r, 1), corners[r - 1][1]);
        EXPECT_FLOAT_EQ(out.Get(r, 2), m.GetPointLocation(1));
        EXPECT_FLOAT_EQ(out.Get(r, 3), corners[r - 1][2]);
    }

    count = 0;
    for (short i = 0; i <= 3; ++i) m.ClipSectionEdgeToStrip(1, 2, 1, 3, v, &count, out, i);
    const float want[5][3] = {{-500, 0, 1}, {200, 0, 2}, {200, -200, 3}, {-200, -200, 4}, {-500, -100, 4}};
    ASSERT_EQ(count, 5);
    for (short r = 1; r <= 5; ++r) {
        EXPECT_FLOAT_EQ(out.Get(r, 0), want[r - 1][0]) << r;
        EXPECT_FLOAT_EQ(out.Get(r, 1), want[r - 1][1]) << r;
        EXPECT_FLOAT_EQ(out.Get(r, 2), m.GetPointLocation(2)) << r;
        EXPECT_FLOAT_EQ(out.Get(r, 3), want[r - 1][2]) << r;
    }
}

TEST_F(FrameModelStripClip, AnEdgeOfCoincidentVerticesOutsideTheBandGivesItsProjectionAlone) {
    // Both vertices at (-2000, 0): no direction to cross the band along,
    // so no division by a zero length.
    FrameModel& m = *f.model();
    MultiDimArray<float> v(0.0f, 2, 3), out(0.0f, 1, 4);
    v.At(0, 0) = v.At(1, 0) = -2000.0f;
    v.At(0, 2) = 5.0f;
    short count = 0;
    m.ClipSectionEdgeToStrip(1, 2, 0, 1, v, &count, out, 0);
    ASSERT_EQ(count, 1);
    EXPECT_FLOAT_EQ(out.Get(1, 0), -1000.0f);
    EXPECT_FLOAT_EQ(out.Get(1, 3), 0.0f);
}

// ------------------------------------------------------------ level on a face

// Line A from (x, transverse, level) (0, 0, 100) to (1000, 0, 200), line B
// from (0, 500, 100) to (1000, 500, 300).
FrameOutlineRecord SlopedFace() {
    FrameOutlineRecord f;
    f.x[0] = 0, f.y[0] = 0, f.z[0] = 100;
    f.x[2] = 1000, f.y[2] = 0, f.z[2] = 200;
    f.x[1] = 0, f.y[1] = 500, f.z[1] = 100;
    f.x[3] = 1000, f.y[3] = 500, f.z[3] = 300;
    return f;
}

TEST(FrameModelFaceLevel, TheLevelIsLinearAlongEachLineAndAcrossBetweenThem) {
    struct Case {
        const char* what;
        short line;
        float location, transverse, level;
    };
    // At 500 line A is at 150 (halfway from 100 to 200), line B at 200
    // (halfway from 100 to 300); across, 250 of 500 gives 175. At 1500 the
    // lines extrapolate: A 100 + 1.5 x 100 = 250, B 100 + 1.5 x 200 = 400,
    // and a quarter across 250 + 0.25 x 150 = 287.5.
    const Case cases[] = {
        {"middle", 0, 500, 250, 175},  {"on line A", 0, 500, 0, 150},  {"on line B", 1, 500, 500, 200},
        {"start corner", 0, 0, 0, 100}, {"end of B", 1, 1000, 500, 300}, {"beyond the end", 0, 1500, 125, 287.5f},
    };
    const FrameOutlineRecord face = SlopedFace();
    for (const Case& c : cases)
        EXPECT_NEAR(FrameModel::InterpolateFaceLevel(c.line, &face, c.location, c.transverse), c.level, 1e-3)
            << c.what;
}

TEST(FrameModelFaceLevel, LinesThatConvergeAreTakenAtTheirOwnTransverseCoordinates) {
    // A runs from (0, 0, 0) to (1000, 200, 0), B from (0, 1000, 100) to
    // (1000, 600, 100): at 500 A lies at transverse 100 and B at 800, so
    // transverse 450 is half way across: level 50.
    FrameOutlineRecord f;
    f.x[2] = 1000, f.y[2] = 200;
    f.y[1] = 1000, f.z[1] = 100;
    f.x[3] = 1000, f.y[3] = 600, f.z[3] = 100;
    EXPECT_NEAR(FrameModel::InterpolateFaceLevel(0, &f, 500, 450), 50.0f, 1e-3);
}

TEST(FrameModelFaceLevel, ALineOfNoLengthAndLinesAtOneTransverseCoordinate) {
    // Line A of no length (both ends at location 0): its start transverse
    // coordinate 0 and level 100 hold at every location; B at 500 is at
    // 200, so transverse 250 gives 150.
    FrameOutlineRecord f = SlopedFace();
    f.x[2] = 0;
    EXPECT_NEAR(FrameModel::InterpolateFaceLevel(0, &f, 500, 250), 150.0f, 1e-3);
    // Both lines at transverse 0 (a face seen edge on): line 0 gives A's
    // level (150 at 500), any other line B's (200).
    FrameOutlineRecord g = SlopedFace();
    g.y[1] = g.y[3] = 0;
    EXPECT_NEAR(FrameModel::InterpolateFaceLevel(0, &g, 500, 0), 150.0f, 1e-3);
    EXPECT_NEAR(FrameModel::InterpolateFaceLevel(1, &g, 500, 0), 200.0f, 1e-3);
}

TEST(FrameModelFaceLevel, ANarrowedFaceTakesTheSourceLevelsAtItsFourCorners) {
    // The face cut back to transverse 250 along line B: its corners keep
    // their locations and line A's transverse coordinate; the levels are the
    // source's at (0, 0) 100, (0, 250) 100, (1000, 0) 200 and (1000, 250)
    // 250 (half way between A's 200 and B's 300). Other fields stay.
    const FrameOutlineRecord source = SlopedFace();
    FrameOutlineRecord target = source;
    target.y[1] = target.y[3] = 250;
    target.z[0] = target.z[1] = target.z[2] = target.z[3] = -1;
    target.firstEdgeShown = 7;
    FrameModel::RecomputeFaceLevels(source, &target);
    EXPECT_NEAR(target.z[0], 100.0f, 1e-3);
    EXPECT_NEAR(target.z[1], 100.0f, 1e-3);
    EXPECT_NEAR(target.z[2], 200.0f, 1e-3);
    EXPECT_NEAR(target.z[3], 250.0f, 1e-3);
    EXPECT_EQ(target.firstEdgeShown, 7);
    EXPECT_FLOAT_EQ(target.y[1], 250.0f);
}

// ------------------------------------------------------------ soffit crossings

// A three-span plate of 8000 spans and a 200 slab with a drop panel 400
// deep and 2000 wide reaching 1500 into both spans at support 2 (8000):
// within the band of the column's width (-200 to 200) its soffit is 400
// deep from 6500 to 9500 and 200 elsewhere.
class FrameModelSoffitCrossing : public ::testing::Test {
protected:
    void SetUp() override {
        f.SetDrop(2, 400.0f, 1500.0f);
        f.Rebuild();
        ASSERT_EQ(modeltest::GlobalLocations(*f.model()), (std::vector<float>{0.0f, 6500.0f, 9500.0f, 24000.0f}));
    }
    Frame f;
};

TEST_F(FrameModelSoffitCrossing, TheLineMeetsAFlatSoffitWhereItHasRisenToIt) {
    FrameModel& m = *f.model();
    float x = -1, bottom = -1;
    // From (4000, 300) to the left: 300 - (4000 - u) = 200 at u = 3900.
    EXPECT_EQ(m.FindSoffitCrossingLeft(2, -200, 200, 4000.0f, 300.0f, &x, &bottom), 1);
    EXPECT_NEAR(x, 3900.0f, 0.01);
    EXPECT_NEAR(bottom, 200.0f, 0.01);
    // From the column's face (8200, 600) to the right under the drop:
    // 600 - (u - 8200) = 400 at u = 8400, in the segment ending at point 3.
    EXPECT_EQ(m.FindSoffitCrossingRight(2, -200, 200, 8200.0f, 600.0f, &x, &bottom), 3);
    EXPECT_NEAR(x, 8400.0f, 0.01);
    EXPECT_NEAR(bottom, 400.0f, 0.01);
    // The mirror: from (7800, 600) to the left, 400 at 7600.
    EXPECT_EQ(m.FindSoffitCrossingLeft(2, -200, 200, 7800.0f, 600.0f, &x, &bottom), 2);
    EXPECT_NEAR(x, 7600.0f, 0.01);
    EXPECT_NEAR(bottom, 400.0f, 0.01);
}

TEST_F(FrameModelSoffitCrossing, ALineThatReachesTheDropsEdgeAboveItsSoffitMeetsItsSideFace) {
    // From (6000, 700) to the right: at the drop's edge (6500) the line is
    // at 700 - 500 = 200, level with the slab's soffit before the edge and
    // 200 above the drop's soffit (400) after it. The soffit after the
    // point is the drop's, so the line meets the drop's side face at 6500;
    // the crossing never lies behind the segment's start.
    FrameModel& m = *f.model();
    float x = -1, bottom = -1;
    EXPECT_EQ(m.FindSoffitCrossingRight(2, -200, 200, 6000.0f, 700.0f, &x, &bottom), 3);
    EXPECT_NEAR(x, 6500.0f, 0.01);
    EXPECT_NEAR(bottom, 400.0f, 0.01);
    // The mirror at the drop's far edge: from (10000, 700) to the left.
    EXPECT_EQ(m.FindSoffitCrossingLeft(2, -200, 200, 10000.0f, 700.0f, &x, &bottom), 2);
    EXPECT_NEAR(x, 9500.0f, 0.01);
    EXPECT_NEAR(bottom, 400.0f, 0.01);
}

TEST_F(FrameModelSoffitCrossing, TheSearchStopsAtTheFramesEndsWithoutACrossing) {
    FrameModel& m = *f.model();
    float x = -1, bottom = -1;
    // 5000 deep: the line is still below the soffit at both ends.
    EXPECT_EQ(m.FindSoffitCrossingLeft(2, -200, 200, 4000.0f, 5000.0f, &x, &bottom), 1);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(bottom, 200.0f);
    EXPECT_EQ(m.FindSoffitCrossingRight(3, -200, 200, 20000.0f, 5000.0f, &x, &bottom), 4);
    EXPECT_FLOAT_EQ(x, 24000.0f);
    EXPECT_FLOAT_EQ(bottom, 200.0f);
    // From no more than 1.01 before the last point nothing is searched.
    x = bottom = -1;
    EXPECT_EQ(m.FindSoffitCrossingRight(3, -200, 200, 23999.5f, 300.0f, &x, &bottom), 5);
    EXPECT_FLOAT_EQ(x, -1.0f);
    EXPECT_FLOAT_EQ(bottom, -1.0f);
}

TEST(FrameModelSoffitCrossingCantilever, AShortCantileverEndsTheSearchAtTheColumn) {
    // A left cantilever no longer than half the column (400 along the
    // frame, half 200) takes the frame's start: crossX is x itself, the
    // bottom the slab's (200). One 201 long is searched: from (150, 250),
    // 250 - (150 - u) = 200 at u = 100.
    struct Case {
        float cantilever, x;
        short result;
    };
    for (const Case c : {Case{150.0f, 150.0f, 1}, Case{201.0f, 100.0f, 1}}) {
        SCOPED_TRACE(c.cantilever);
        Frame f(3, 8000.0f, 200.0f, 1, 0);
        f.spans()->spanLength.At(0) = c.cantilever;
        f.sets->GetColumnsDataSet()->parallelDimension.At(1, 2) = 400.0f;
        f.Rebuild();
        FrameModel& m = *f.model();
        float x = -1, bottom = -1;
        EXPECT_EQ(m.FindSoffitCrossingLeft(1, -200, 200, 150.0f, 250.0f, &x, &bottom), c.result);
        EXPECT_NEAR(x, c.x, 0.01);
        EXPECT_NEAR(bottom, 200.0f, 0.01);
    }
}

// ------------------------------------------------------------ segment directions and strip bands

TEST(FrameModelSegmentDirection, PointsAlongIncreasingXOrUpAVerticalSegment) {
    struct Case {
        const char* what;
        float x1, y1, x2, y2, length;
        double dx, dy;
    };
    // A 3-4-5 triangle: (0.6, 0.8) either way round. Within 0.1 of
    // vertical the direction follows y: (0.05, 10) to (0, 0) gives
    // (0.05 / 10, 10 / 10); at 0.1 off vertical x decides again, so (0.1,
    // 0) to (0, 10) points to increasing x and down: (0.01, -1).
    const Case cases[] = {
        {"rising to the right", 0, 0, 3, 4, 5, 0.6, 0.8},
        {"drawn from its right end", 3, 4, 0, 0, 5, 0.6, 0.8},
        {"falling to the right", 0, 4, 3, 0, 5, 0.6, -0.8},
        {"nearly vertical, drawn downwards", 0.05f, 10, 0, 0, 10, 0.005, 1.0},
        {"0.1 off vertical, drawn downwards", 0.1f, 10, 0, 0, 10, 0.01, 1.0},
        {"0.1 off vertical, drawn to the left and up", 0.1f, 0, 0, 10, 10, 0.01, -1.0},
    };
    for (const Case& c : cases) {
        double dx = 7, dy = 7;
        FrameModel::GetSegmentDirection(c.x1, c.y1, c.x2, c.y2, c.length, &dx, &dy);
        EXPECT_NEAR(dx, c.dx, 1e-6) << c.what;
        EXPECT_NEAR(dy, c.dy, 1e-6) << c.what;
    }
    // No length: the outputs stay as they were.
    double dx = 7, dy = 7;
    FrameModel::GetSegmentDirection(1, 1, 1, 1, 0, &dx, &dy);
    EXPECT_EQ(dx, 7.0);
    EXPECT_EQ(dy, 7.0);
}

TEST_F(FrameModelStripClip, AFaceRecordLiesOnTheBandsLineInsideItOrNeither) {
    // The band of the fixture: -1000 to 1000 at the start, -500 to 500 at
    // the end; transverse coordinates (start A, start B, end A, end B).
    struct Case {
        const char* what;
        float a1, b1, a2, b2;
        int result;
    };
    const Case cases[] = {
        {"on the band's lower line", -1000.05f, -999.95f, -500, -500, 1},
        {"inside", -800, 800, -400, 400, 2},
        {"starting on the line", -1000, 800, -400, 400, 0},
        {"ending beyond the band", -800, 800, -400, 600, 0},
        {"beside the band", -3000, -2000, -3000, -2000, 0},
    };
    FrameModel& m = *f.model();
    for (const Case& c : cases) {
        FrameOutlineRecord r;
        r.y[0] = c.a1, r.y[1] = c.b1, r.y[2] = c.a2, r.y[3] = c.b2;
        EXPECT_EQ(m.ClassifyRecordInStripBand(2, r), c.result) << c.what;
    }
}

// ------------------------------------------------------------ level rows

// A plate of three 8000 spans and a 200 slab whose top steps 50 down at
// support 2 + 2000 (x = 10000): global points at 0, 10000 and 24000.
class FrameModelLevelRows : public ::testing::Test {
protected:
    void SetUp() override {
        f.Rebuild();
        InStepsDataSet& st = *f.sets->GetStepsDataSet();
        st.InsertStep(-1);
        st.stepRecords.At(st.numOfSteps).referenceColumn = 2;
        st.stepRecords.At(st.numOfSteps).distance = 2000.0f;
        st.AddTopStep(static_cast<short>(st.numOfSteps), true, true, false, 0.0f, 0.0f, 0.0f, 50.0f);
        f.Rebuild();
        ASSERT_EQ(modeltest::GlobalLocations(*f.model()), (std::vector<float>{0.0f, 10000.0f, 24000.0f}));
    }
    // The request over every point, the frame's end left out.
    FrameModel::LevelRowRequest Request(float value) const {
        FrameModel::LevelRowRequest q;
        q.support = 2;
        q.bandLow = -200.0f, q.bandHigh = 200.0f;
        q.value = value;
        q.reference = 20.0f;
        q.firstPoint = 1, q.lastPoint = 3;
        q.excluded1 = 24000.0f;
        return q;
    }
    Frame f;
};

TEST_F(FrameModelLevelRows, AStepOfTheTopGivesTwoRowsAtItsPoint) {
    FrameModel& m = *f.model();
    MultiDimArray<float> rows(0.0f, 1, 4);
    short count = 0;
    m.CollectLevelRows(Request(3.0f), &count, rows);
    // At 10000 the top is at depth 0 before and 50 after: rows (3, -0,
    // 10000, 1) and (3, -50, 10000, 1). Point 1 starts the range; 24000 is
    // left out.
    ASSERT_EQ(count, 2);
    const float want[2][4] = {{3, 0, 10000, 1}, {3, -50, 10000, 1}};
    for (short r = 1; r <= 2; ++r)
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(rows.Get(r, k), want[r - 1][k]) << r << " " << k;

    // A range whose last point is not beyond its first gives nothing.
    FrameModel::LevelRowRequest none = Request(3.0f);
    none.firstPoint = none.lastPoint = 2;
    count = 0;
    m.CollectLevelRows(none, &count, rows);
    EXPECT_EQ(count, 0);
}

TEST_F(FrameModelLevelRows, ASupportWithAColumnBelowMovesTheValueByTheReferenceLevel) {
    // With a column below support 2 the value moves by the reference level
    // less the top depth before the point (20 - 0): 5 + 20 = 25 for a
    // value above 1, 0.5 - 20 = -19.5 otherwise, on both rows. Without a
    // column the value stays.
    struct Case {
        float heightBelow, value, row;
    };
    FrameModel& m = *f.model();
    for (const Case& c : {Case{3000.0f, 5.0f, 25.0f}, Case{3000.0f, 0.5f, -19.5f}, Case{0.0f, 5.0f, 5.0f}}) {
        SCOPED_TRACE(c.value);
        f.sets->GetColumnsDataSet()->columnHeightBelow.At(2) = c.heightBelow;
        MultiDimArray<float> rows(0.0f, 1, 4);
        short count = 0;
        m.CollectSupportLevelRows(Request(c.value), &count, rows);
        ASSERT_EQ(count, 2);
        for (short r = 1; r <= 2; ++r) {
            EXPECT_FLOAT_EQ(rows.Get(r, 0), c.row);
            EXPECT_FLOAT_EQ(rows.Get(r, 2), 10000.0f);
            EXPECT_FLOAT_EQ(rows.Get(r, 3), 0.0f);
        }
        EXPECT_FLOAT_EQ(rows.Get(2, 1), -50.0f);
    }
}

// ------------------------------------------------------------ an element's edges against a face's band

TEST_F(FrameModelStripClip, AnElementsTopAndBottomAreClassifiedAgainstTheBandOfAFace) {
    // A side face whose lines lie at levels -100 and -400 at both ends; an
    // element's top and bottom depths at its start and end. Class 0: the
    // edge lies beyond the face's first line (outside the band on that
    // side) at both ends, 2 beyond its second line, 1 otherwise; within
    // 0.01 counts as on the line. The window holds the edges' levels
    // (minus the depths), in the order the orientation takes them.
    struct Case {
        const char* what;
        short orientation;
        float topS, bottomS, topE, bottomE;
        short first, second;
    };
    const Case cases[] = {
        {"within the band", 1, 150, 300, 150, 300, 1, 1},
        {"top above the band", 1, 50, 300, 50, 300, 0, 1},
        {"top on the band's line", 1, 100, 300, 100, 300, 0, 1},
        {"bottom below the band", 1, 150, 500, 150, 500, 1, 2},
        {"top above the band at one end only", 1, 50, 300, 150, 300, 1, 1},
        // The other orientation: line A the lower (-400), B the upper
        // (-100); the bottoms are taken first.
        {"reversed, within the band", 0, 150, 300, 150, 300, 1, 1},
        {"reversed, top above the band", 0, 50, 300, 50, 300, 1, 2},
        {"reversed, bottom below the band", 0, 150, 500, 150, 500, 0, 1},
    };
    FrameModel& m = *f.model();
    m.pointRecords.Create(FramePointRecord{}, 2, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.orientationFlag = c.orientation;
        FramePointRecord& e = m.pointRecords.At(1, 1);
        e.kind = 6;
        e.levels[0] = c.topS, e.levels[1] = c.bottomS, e.levels[2] = c.topE, e.levels[3] = c.bottomE;
        FrameOutlineRecord face;
        const float a = c.orientation == 1 ? -100.0f : -400.0f, b = c.orientation == 1 ? -400.0f : -100.0f;
        face.z[0] = face.z[2] = a;
        face.z[1] = face.z[3] = b;
        float window[2][2];
        short first = -1, second = -1;
        m.ClassifyPartLevelsOnFace(1, 1, face, window, &second, &first);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        const float firstS = c.orientation == 1 ? -c.topS : -c.bottomS;
        const float secondE = c.orientation == 1 ? -c.bottomE : -c.topE;
        EXPECT_FLOAT_EQ(window[0][0], firstS);
        EXPECT_FLOAT_EQ(window[1][1], secondE);
    }
}

}  // namespace model_band_queries_test
