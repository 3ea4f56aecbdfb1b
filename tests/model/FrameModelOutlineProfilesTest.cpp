// The point profiles of the section edges, the outline lines of the member
// faces, the edge tests and code selectors, the element edge tests and the
// face planes of the segment parts, on the input model of a frame made by
// File > New > Frame.
//
// The frame: three spans of 8000 with a 250 slab, 8000 panels (laterals
// -4000 to +4000) and 400 square columns; supports at 0, 8000, 16000 and
// 24000, the frame's ends 200 beyond the end supports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "model/FrameModel.h"
#include "tests/input/loads/LoadsTestSupport.h"
#include "tests/model/FrameModelSupport.h"

namespace frame_model_outline_profiles_test {

constexpr float kOpen = 1073741824.0f;  // 2^30, the profiles' open ends

struct ProfileRun {
    float from, to;  // running coordinate: level (elevation) or transverse (plan)
    float v0, v1;    // value: transverse (elevation) or level (plan)
    short state;
};

std::vector<ProfileRun> ProfileRuns(const FrameModel& m, short list, short s) {
    std::vector<ProfileRun> out;
    const MultiDimArray<FrameOutlineRun>& t = list == 1 ? m.elevationProfile : m.planProfile;
    for (short r = 1; r <= m.profileRunCounts.Get(s, list); ++r) {
        const FrameOutlineRun a = t.Get(s, r, 0), b = t.Get(s, r, 1);
        if (list == 1) out.push_back({a.level, b.level, a.transverse, b.transverse, a.state});
        else out.push_back({a.transverse, b.transverse, a.level, b.level, a.state});
    }
    return out;
}

void ExpectRuns(const std::vector<ProfileRun>& got, const std::vector<ProfileRun>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i].from, want[i].from) << "run " << i + 1;
        EXPECT_FLOAT_EQ(got[i].to, want[i].to) << "run " << i + 1;
        EXPECT_FLOAT_EQ(got[i].v0, want[i].v0) << "run " << i + 1;
        EXPECT_FLOAT_EQ(got[i].v1, want[i].v1) << "run " << i + 1;
        EXPECT_EQ(got[i].state, want[i].state) << "run " << i + 1;
    }
}

class FrameModelOutlineProfiles : public loadstest::NewFrameFixture {
protected:
    // The flat plate: its section is the same all along, so its only
    // points are the frame's ends.
    FrameModel& Plate() {
        FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
        FrameModel& m = *sets.GetFrameModel();
        m.EnsureDrawingData();
        return m;
    }
    // The plate with drop panels 2000 long at the supports: points at the
    // drops' ends, 1000 either side of each support, so that the stretch
    // from 1000 to 7000 is the bare slab.
    FrameModel& DropPlate() {
        FrameDataSets& sets = Make(loadstest::WithDrops(loadstest::PlateFrame(3, 8000.0f)));
        FrameModel& m = *sets.GetFrameModel();
        m.EnsureDrawingData();
        return m;
    }
    // The global point at x.
    static short PointAt(const FrameModel& m, float x) {
        for (short p = 1; p <= m.pointCount; ++p)
            if (std::fabs(m.GetPointLocation(p) - x) < 0.5f) return p;
        ADD_FAILURE() << "no point at " << x;
        return 1;
    }
};

TEST(FrameModelInterpolateValue, StraightLineOrTheFirstValueWhereTheAbscissaeMeet) {
    struct Case {
        float vA, xA, vB, xB, x, want;
    } cases[] = {
        {0, 0, 10, 10, 2.5f, 2.5f},      // on the line y = x
        {10, 0, 0, 4, 1, 7.5f},          // 10 - 10 x 1/4
        {5, 2, 9, 2, 7, 5},              // xA = xB: valueA
        {5, 2, 9, 2.00005f, 7, 5},       // closer than 0.0001: valueA
        {-250, 0, 0, 8000, 12000, 125},  // beyond the end: extrapolated, -250 + 250 x 1.5
    };
    for (const Case& c : cases) {
        float out = -1;
        FrameModel::InterpolateValue(c.vA, c.xA, c.vB, c.xB, c.x, &out);
        EXPECT_FLOAT_EQ(out, c.want) << c.vA << " " << c.xA << " " << c.vB << " " << c.xB << " " << c.x;
    }
}

// An edge inside the open run splits it in three; edges behind or in front
// of a drawn run follow the code rule; an edge over several runs is handed
// over one part per run, the parts meeting at the runs' ends.
TEST_F(FrameModelOutlineProfiles, ElevationEdgesSplitAndOverwriteTheRunsOfAPointProfile) {
    FrameModel& m = DropPlate();
    const short s = PointAt(m, 1000.0f);
    m.InitialisePointProfile(s);
    ExpectRuns(ProfileRuns(m, 1, s), {{kOpen, -kOpen, -kOpen, -kOpen, -1}});

    // The slab's right face at this point: transverse 4000 from level 0 to
    // -250, a corner edge (kind 1) in front of the open run: visible.
    m.MergeEdgeIntoElevationProfile(s, 0, 4000, 0, 1, 4000, -250, 1);
    const std::vector<ProfileRun> three = {
        {kOpen, 0, -kOpen, -kOpen, -1}, {0, -250, 4000, 4000, 0}, {-250, -kOpen, -kOpen, -kOpen, -1}};
    ExpectRuns(ProfileRuns(m, 1, s), three);

    // A corner edge behind the drawn run (transverse 3000 < 4000): nothing
    // written. The same edge merged again: unchanged.
    m.MergeEdgeIntoElevationProfile(s, 0, 3000, 0, 1, 3000, -250, 1);
    m.MergeEdgeIntoElevationProfile(s, 0, 4000, 0, 1, 4000, -250, 1);
    ExpectRuns(ProfileRuns(m, 1, s), three);

    // An edge from 100 down to -100 at 4500 crosses the run ends at 0: the
    // part 100..0 goes into run 1 (splitting it, which leaves a run of no
    // length at 0), the part 0..-100 into the drawn run, whose rest keeps
    // 4000 from -100 down.
    m.MergeEdgeIntoElevationProfile(s, 0, 4500, 100, 1, 4500, -100, 1);
    ExpectRuns(ProfileRuns(m, 1, s), {{kOpen, 100, -kOpen, -kOpen, -1},
                                      {100, 0, 4500, 4500, 0},
                                      {0, 0, -kOpen, -kOpen, -1},
                                      {0, -100, 4500, 4500, 0},
                                      {-100, -250, 4000, 4000, 0},
                                      {-250, -kOpen, -kOpen, -kOpen, -1}});

    // A plain edge (kind 0) level with or in front of a drawn run turns it
    // hidden at its own transverse coordinate.
    m.MergeEdgeIntoElevationProfile(s, 0, 4600, -100, 0, 4600, -250, 0);
    EXPECT_EQ(ProfileRuns(m, 1, s)[4].state, 1);
    EXPECT_FLOAT_EQ(ProfileRuns(m, 1, s)[4].v0, 4600.0f);
}

// Face 1 of the stretch before a point merges into that point's profile;
// the plan profile runs across the width with the top's level.
TEST_F(FrameModelOutlineProfiles, PlanEdgesMergeIntoTheProfileOfThePointWhereTheFaceLies) {
    FrameModel& m = DropPlate();
    const short s = PointAt(m, 1000.0f);
    m.InitialisePointProfile(s);
    // The slab's top from -4000 to 4000 at level 0, as face 1 of the
    // stretch that ends at the point.
    m.MergeEdgeIntoPlanProfile(static_cast<short>(s - 1), 1, -4000, 0, 1, 4000, 0, 1);
    const std::vector<ProfileRun> three = {
        {-kOpen, -4000, -kOpen, -kOpen, -1}, {-4000, 4000, 0, 0, 0}, {4000, kOpen, -kOpen, -kOpen, -1}};
    ExpectRuns(ProfileRuns(m, 0, s), three);
    for (const FrameOutlineRun* e : {&m.planProfile.At(s, 2, 0), &m.planProfile.At(s, 2, 1)})
        EXPECT_FLOAT_EQ(e->location, 1000.0f);
    // The soffit at -250 below the top: behind it, nothing written.
    m.MergeEdgeIntoPlanProfile(s, 0, -4000, -250, 1, 4000, -250, 1);
    ExpectRuns(ProfileRuns(m, 0, s), three);
}

// The code of a section-edge piece against the registered edge it
// overlaps (newFlag the piece's, oldFlag the registered edge's).
TEST(FrameModelSectionEdgeCode, BehindOnlyACornerEdgeOverAnUndrawnOneIsWritten) {
    struct Case {
        bool behind;
        float newFlag, oldFlag;
        bool written;
        short code;
    } cases[] = {
        {true, 1, -1, true, -2}, {true, 1, 0, false, 0},  {true, 0, -1, false, 0},
        {false, 0, -1, true, -1}, {false, 0, 0, true, 1}, {false, 0, 1, true, 1},
        {false, 0, 2, false, 0},  {false, 1, 1, true, 0}, {false, 2, -1, true, 0},
    };
    for (const Case& c : cases) {
        short code = 99;
        EXPECT_EQ(FrameModel::SelectSectionEdgeCode(c.behind, c.newFlag, c.oldFlag, &code), c.written)
            << c.behind << " " << c.newFlag << " " << c.oldFlag;
        if (c.written) EXPECT_EQ(code, c.code) << c.behind << " " << c.newFlag << " " << c.oldFlag;
    }
}

// A piece lower in lateral than the registered edge, flagged 1 over an
// undrawn edge, is stored hidden with the registered edge's geometry.
TEST_F(FrameModelOutlineProfiles, AStoredEdgeBehindTheRegisteredOneKeepsItsGeometryHidden) {
    FrameModel& m = DropPlate();
    const short s = PointAt(m, 1000.0f);
    m.InitialisePointProfile(s);
    m.MergeEdgeIntoElevationProfile(s, 0, 4000, 0, 0, 4000, -250, 0);  // plain edge: state -1
    ASSERT_EQ(ProfileRuns(m, 1, s).size(), 3u);
    EXPECT_EQ(ProfileRuns(m, 1, s)[1].state, -1);
    m.StoreVerticalEdgeWithCode(s, 2, 1000, 0, 3000, -250, 3000, 1, 4000, 4000, 0, -1);
    const ProfileRun r = ProfileRuns(m, 1, s)[1];
    EXPECT_FLOAT_EQ(r.v0, 4000.0f);
    EXPECT_EQ(r.state, 1);
}

// The drawn runs of a profile become elevation lines at the point.
TEST_F(FrameModelOutlineProfiles, TheCollectionCopiesTheDrawnRunsOfAProfile) {
    FrameModel& m = DropPlate();
    const short s = PointAt(m, 1000.0f);
    m.InitialisePointProfile(s);
    m.MergeEdgeIntoElevationProfile(s, 0, 4500, 0, 1, 4500, -250, 1);
    const short before = m.elevationLineCount;
    m.CollectElevationProfileLines();
    std::vector<std::pair<float, float>> atPoint;
    for (int i = before + 1; i <= m.elevationLineCount; ++i) {
        const FrameOutlineRun a = m.elevationLines.Get(i, 0), b = m.elevationLines.Get(i, 1);
        if (std::fabs(a.location - 1000.0f) < 0.5f && std::fabs(b.location - 1000.0f) < 0.5f)
            atPoint.emplace_back(a.level, b.level);
    }
    ASSERT_EQ(atPoint.size(), 1u);
    EXPECT_FLOAT_EQ(atPoint[0].first, 0.0f);
    EXPECT_FLOAT_EQ(atPoint[0].second, -250.0f);
}

// The vertex table of an outline: the first vertex at row 0, a repeat
// left out, the kind of the point before with the previous flag set.
TEST_F(FrameModelOutlineProfiles, OutlineVerticesAreAppendedOnceEach) {
    FrameModel& m = Plate();
    // The top chain at the start of segment 1: the slab's top at level 0
    // across the panel, -4000 to 4000.
    ASSERT_GE(m.outlinePointCount.Get(1, 0, 0), 1);
    MultiDimArray<float> table(0.0f, 1, 3);
    short count = -2;
    m.AppendOutlineVertex(0, 1, 0, 0, 0, &count, table);
    EXPECT_EQ(count, -2);  // below -1: nothing
    count = -1;
    m.AppendOutlineVertex(0, 1, 0, 0, 0, &count, table);
    m.AppendOutlineVertex(0, 1, 0, 0, 0, &count, table);
    m.AppendOutlineVertex(1, 1, 0, 0, 1, &count, table);
    ASSERT_EQ(count, 1);
    std::vector<float> laterals = {table.Get(0, 0), table.Get(1, 0)};
    std::sort(laterals.begin(), laterals.end());
    EXPECT_FLOAT_EQ(laterals[0], -4000.0f);
    EXPECT_FLOAT_EQ(laterals[1], 4000.0f);
    EXPECT_FLOAT_EQ(table.Get(0, 1), 0.0f);
    EXPECT_FLOAT_EQ(table.Get(1, 1), 0.0f);
    EXPECT_FLOAT_EQ(table.Get(1, 2), static_cast<float>(m.outlinePoints.Get(1, 0, 0, 0).flag));
}

// ------------------------------------------------ outline lines of the member faces

class FrameModelOutlineLines : public FrameModelOutlineProfiles {
protected:
    // Segment `s`'s outline lines emptied; its face records (the slab's
    // left face at -4000 and right face at +4000, levels 0 to -250) stay.
    static void ClearLines(FrameModel& m, short s) {
        m.outlineLineCounts.At(s, 0) = 0;
        m.outlineLineCounts.At(s, 1) = 0;
    }
    static FrameOutlineRun Line(const FrameModel& m, short list, short s, short k, int end) {
        return (list == 1 ? m.elevationOutlineLines : m.planOutlineLines).Get(s, k, end);
    }
};

TEST_F(FrameModelOutlineLines, OfTwoElevationLinesAtTheSameLevelsTheOneInFrontStays) {
    FrameModel& m = DropPlate();
    const short s = PointAt(m, 1000.0f);
    ClearLines(m, s);
    const FrameOutlineRecord rec;
    // The slab's top along the segment at its left edge, twice: once.
    m.MergeElevationOutlineLine(s, rec, 1000, 0, -4000, 7000, 0, -4000, 1);
    m.MergeElevationOutlineLine(s, rec, 1000, 0, -4000, 7000, 0, -4000, 1);
    ASSERT_EQ(m.outlineLineCounts.Get(s, 1), 1);
    // Behind the right face (transverse -4000 < 4000): hidden.
    EXPECT_EQ(Line(m, 1, s, 1, 0).state, 1);
    // The same top at the right edge lies in front: it takes the line's
    // place, visible (no face of the segment lies in front of 4000).
    m.MergeElevationOutlineLine(s, rec, 1000, 0, 4000, 7000, 0, 4000, 1);
    ASSERT_EQ(m.outlineLineCounts.Get(s, 1), 1);
    EXPECT_FLOAT_EQ(Line(m, 1, s, 1, 0).transverse, 4000.0f);
    EXPECT_FLOAT_EQ(Line(m, 1, s, 1, 1).transverse, 4000.0f);
    EXPECT_EQ(Line(m, 1, s, 1, 0).state, 0);
    // The left edge again: behind a stated line, nothing changes.
    m.MergeElevationOutlineLine(s, rec, 1000, 0, -4000, 7000, 0, -4000, 1);
    EXPECT_EQ(m.outlineLineCounts.Get(s, 1), 1);
    EXPECT_FLOAT_EQ(Line(m, 1, s, 1, 0).transverse, 4000.0f);
}

TEST_F(FrameModelOutlineLines, AnUnstatedLineIsReplacedByAClassifiedLineBehindIt) {
    FrameModel& m = DropPlate();
    const short s = PointAt(m, 1000.0f);
    ClearLines(m, s);
    const FrameOutlineRecord rec;
    m.MergeElevationOutlineLine(s, rec, 1000, -250, 4000, 7000, -250, 4000, 0);
    ASSERT_EQ(m.outlineLineCounts.Get(s, 1), 1);
    EXPECT_EQ(Line(m, 1, s, 1, 0).state, -1);
    m.MergeElevationOutlineLine(s, rec, 1000, -250, -4000, 7000, -250, -4000, 1);
    ASSERT_EQ(m.outlineLineCounts.Get(s, 1), 1);
    EXPECT_FLOAT_EQ(Line(m, 1, s, 1, 0).transverse, -4000.0f);
    EXPECT_EQ(Line(m, 1, s, 1, 0).state, 1);
    // Another level: a line of its own, at the row's next entry.
    m.MergeElevationOutlineLine(s, rec, 1000, -100, 4000, 7000, -100, 4000, 1);
    EXPECT_EQ(m.outlineLineCounts.Get(s, 1), 2);
}

TEST_F(FrameModelOutlineLines, OfTwoPlanLinesAtTheSamePlaceTheHigherStays) {
    FrameModel& m = DropPlate();
    const short s = PointAt(m, 1000.0f);
    ClearLines(m, s);
    const FrameOutlineRecord rec;
    // The soffit's long edge at the right side, then the top's above it:
    // the top replaces it, visible (no top face above level 0).
    m.MergePlanOutlineLine(s, rec, 1000, -250, 4000, 7000, -250, 4000);
    m.MergePlanOutlineLine(s, rec, 1000, 0, 4000, 7000, 0, 4000);
    ASSERT_EQ(m.outlineLineCounts.Get(s, 0), 1);
    EXPECT_FLOAT_EQ(Line(m, 0, s, 1, 0).level, 0.0f);
    EXPECT_EQ(Line(m, 0, s, 1, 0).state, 0);
    // A lower line at the same place is dropped.
    m.MergePlanOutlineLine(s, rec, 1000, -250, 4000, 7000, -250, 4000);
    EXPECT_EQ(m.outlineLineCounts.Get(s, 0), 1);
    EXPECT_FLOAT_EQ(Line(m, 0, s, 1, 0).level, 0.0f);
}

// Records go to rows 1, 2, 3 ... of the point.
TEST_F(FrameModelOutlineLines, RecordsAreAppendedToThePointsRows) {
    FrameModel& m = DropPlate();
    const short s = PointAt(m, 1000.0f);
    const short side = m.outlineRecordCounts.Get(s, 1), top = m.outlineRecordCounts.Get(s, 0);
    FrameOutlineRecord rec;
    for (int k = 1; k <= 7; ++k) {
        rec.x[0] = static_cast<float>(k);
        m.AddElevationOutlineRecord(s, rec);
    }
    m.AddPlanOutlineRecord(s, rec);
    ASSERT_EQ(m.outlineRecordCounts.Get(s, 1), side + 7);
    EXPECT_EQ(m.outlineRecordCounts.Get(s, 0), top + 1);
    for (int k = 1; k <= 7; ++k) EXPECT_FLOAT_EQ(m.elevationOutlineRecords.Get(s, side + k).x[0], k);
    EXPECT_FLOAT_EQ(m.planOutlineRecords.Get(s, top + 1).x[0], 7.0f);
}

TEST_F(FrameModelOutlineLines, WorkValuesStayAscendingAndFiftyApart) {
    FrameModel& m = Plate();
    m.workValueCount = 0;
    for (float v : {1000.0f, 500.0f, 3000.0f, 549.9f, 550.1f, 2950.5f, 2949.9f}) m.AddWorkValue(v);
    // 549.9 lies within 50 of 500 and 2950.5 within 50 of 3000; 550.1 and
    // 2949.9 lie beyond.
    const std::vector<float> want = {500.0f, 550.1f, 1000.0f, 2949.9f, 3000.0f};
    ASSERT_EQ(m.workValueCount, static_cast<short>(want.size()));
    for (size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(m.workValues.Get(static_cast<int>(i + 1)), want[i]);
    // A full list (values at 1 to 299) takes no more.
    m.workValueCount = 0;
    for (int i = 1; i <= 320; ++i) m.AddWorkValue(100.0f * static_cast<float>(i));
    EXPECT_EQ(m.workValueCount, 299);
    EXPECT_FLOAT_EQ(m.workValues.Get(299), 29900.0f);
}

// ------------------------------------------------ edge tests against hand-made faces

TEST_F(FrameModelOutlineLines, SideAndTopEdgeTestsAgainstTheSegmentsFaces) {
    FrameModel& m = DropPlate();
    const short s = PointAt(m, 1000.0f);
    m.outlineRecordCounts.At(s, 0) = 0;
    m.outlineRecordCounts.At(s, 1) = 0;
    auto face = [](float z0, float z1, float z2, float z3, float y0, float y1, float y2, float y3) {
        FrameOutlineRecord r;
        const float z[4] = {z0, z1, z2, z3}, y[4] = {y0, y1, y2, y3};
        for (int k = 0; k < 4; ++k) r.z[k] = z[k], r.y[k] = y[k], r.x[k] = k < 2 ? 1000.0f : 7000.0f;
        return r;
    };
    // A side face ordered downwards (0 then -250 at both ends), sloping
    // across from lateral 1000 at the top to 1250 at the bottom.
    m.AddElevationOutlineRecord(s, face(0, -250, 0, -250, 1000, 1250, 1000, 1250));
    auto run = [](float level, float lateral) {
        FrameOutlineRun e;
        e.level = level, e.transverse = lateral;
        return e;
    };
    struct Case {
        float level, lateral;
        short want;  // -5: the caller's value kept
    } cases[] = {
        // At level -100 the face lies at 1000 + 250 x 100/250 = 1100.
        {-100, 1099, 1},
        {-100, 1101, 0},
        {-300, 0, -5},  // below the face: not spanned
    };
    for (const Case& c : cases) {
        short flag = -5;
        EXPECT_EQ(m.TestSideEdgeAgainstFaces(s, run(c.level, c.lateral), run(c.level, c.lateral), &flag), 1);
        EXPECT_EQ(flag, c.want) << c.level << " " << c.lateral;
    }
    // The order at the start decides for both ends: a face downwards at its
    // start and upwards at its end spans no edge.
    m.outlineRecordCounts.At(s, 1) = 0;
    m.AddElevationOutlineRecord(s, face(0, -250, -250, 0, 1000, 1250, 1250, 1000));
    {
        short flag = -5;
        m.TestSideEdgeAgainstFaces(s, run(-100, 0), run(-100, 0), &flag);
        EXPECT_EQ(flag, -5);
    }
    // A top face from lateral -500 to 500 rising from -50 to 50; one
    // with its lateral bounds descending spans nothing.
    m.AddPlanOutlineRecord(s, face(-50, 50, -50, 50, -500, 500, -500, 500));
    m.AddPlanOutlineRecord(s, face(100, 100, 100, 100, 500, -500, 500, -500));
    struct TopCase {
        float lateral, level;
        short want;
    } tops[] = {
        {0, -1, 1},    // the face lies at 0 there
        {0, 1, 0},     // above it
        {250, 24, 1},  // the face at 25
        {600, -900, -5},
    };
    for (const TopCase& c : tops) {
        short flag = -5;
        EXPECT_EQ(m.TestTopBottomEdgeAgainstFaces(s, run(c.level, c.lateral), run(c.level, c.lateral), &flag), 1);
        EXPECT_EQ(flag, c.want) << c.lateral << " " << c.level;
    }
    EXPECT_EQ(FrameModel::AcceptSideEdge(1, 2, 3), 1);
    EXPECT_EQ(FrameModel::AcceptTopBottomEdge(-1, 0, 7), 1);
}

// The line classification of the record merges, against the face records
// the build left on the drop plate's stretch from 1000 to 7000 (the bare
// slab: its side faces at -4000 and 4000 from level 0 to -250, its top at
// 0 and its soffit at -250 across the width): a line behind a side face
// that spans its levels is hidden, one on the nearest face or spanned by
// none is seen; in the plan a line below a top or bottom face that spans
// it across is hidden, one on the top or outside the width is seen.
TEST_F(FrameModelOutlineLines, RecordLinesAreClassifiedAgainstThePointsFaces) {
    FrameModel& m = DropPlate();
    const short s = PointAt(m, 1000.0f);
    const FrameOutlineRecord rec;
    auto line = [](float level, float transverse) {
        FrameOutlineRun a, b;
        a.location = 1000.0f, b.location = 7000.0f;
        a.level = b.level = level;
        a.transverse = b.transverse = transverse;
        return std::make_pair(a, b);
    };
    struct Case {
        const char* what;
        short list;  // 1 elevation, 0 plan
        float level, transverse;
        short want;
    };
    const Case cases[] = {
        {"the soffit at the slab's far edge, behind the near face", 1, -250, -4000, 1},
        {"the top along the middle, behind the near face", 1, 0, 0, 1},
        {"the soffit at the near edge, on the near face", 1, -250, 4000, 0},
        {"below every side face", 1, -300, -4000, 0},
        {"the soffit's middle under the top", 0, -250, 0, 1},
        {"the top itself", 0, 0, 0, 0},
        {"outside the width", 0, -250, 5000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto l = line(c.level, c.transverse);
        const short got = c.list == 1 ? m.ClassifyElevationLine(s, rec, l.first, l.second)
                                      : m.ClassifyPlanLine(s, rec, l.first, l.second);
        EXPECT_EQ(got, c.want);
    }
}

// The section outline of a stretch made afresh: the plate's first stretch
// (the bare 250 slab, -4000 to 4000 across) with its chains wiped gets at
// both ends the top (level 0) and the soffit (-250) from left to right and
// the left and right sides from the top down, each drawn.
TEST_F(FrameModelOutlineProfiles, APointsOutlineIsTracedAtBothEnds) {
    FrameModel& m = Plate();
    for (short face = 0; face <= 1; ++face)
        for (short k = 0; k < 4; ++k) m.outlinePointCount.At(1, face, k) = 0;
    m.outlinePoints.FillDefault();
    // The stretch's concrete parts: the first and the last present.
    short first = -1, last = -1;
    for (short k = m.firstLayer.Get(1); k <= m.lastLayer.Get(1); ++k)
        if (m.pointProperties.Get(1, k).present) last = k, first = first < 0 ? k : first;
    ASSERT_GE(first, 0);
    m.BuildPointOutline(1, first, last);
    struct Chain {
        float t0, y0, t1, y1;
    };
    const Chain chains[4] = {{-4000, 0, 4000, 0}, {-4000, -250, 4000, -250}, {-4000, 0, -4000, -250},
                             {4000, 0, 4000, -250}};
    for (short face = 0; face <= 1; ++face)
        for (short k = 0; k < 4; ++k) {
            SCOPED_TRACE(testing::Message() << "face " << face << ", chain " << k);
            ASSERT_EQ(m.outlinePointCount.Get(1, face, k), 1);
            const FrameOutlinePoint a = m.outlinePoints.Get(1, face, k, 0), b = m.outlinePoints.Get(1, face, k, 1);
            EXPECT_FLOAT_EQ(a.lateral, chains[k].t0);
            EXPECT_FLOAT_EQ(a.level, chains[k].y0);
            EXPECT_FLOAT_EQ(b.lateral, chains[k].t1);
            EXPECT_FLOAT_EQ(b.level, chains[k].y1);
            EXPECT_EQ(a.flag, 1);
            EXPECT_EQ(b.code, -1);
        }
}

// An undrawn long edge still widens the elevation's extents.
TEST_F(FrameModelOutlineLines, AnUndrawnSideEdgeWidensTheExtentsButIsNotCollected) {
    FrameModel& m = Plate();
    for (short s = 1; s <= m.pointCount - 1; ++s) ClearLines(m, s);
    FrameOutlineRun a, b;
    a.location = 8000, b.location = 9000;
    a.level = b.level = -900;
    a.state = b.state = -1;
    m.elevationOutlineLines.At(1, 1, 0) = a;
    m.elevationOutlineLines.At(1, 1, 1) = b;
    m.outlineLineCounts.At(1, 1) = 1;
    m.extents[2] = -1e11f, m.extents[3] = 1e11f;
    const short before = m.elevationLineCount;
    m.CollectSideEdges();
    EXPECT_EQ(m.elevationLineCount, before);
    EXPECT_FLOAT_EQ(m.extents[2], -900.0f);
    EXPECT_FLOAT_EQ(m.extents[3], -900.0f);
}

// ------------------------------------------------ element edges

TEST_F(FrameModelOutlineLines, ElementEdgesExposedByTheirLinks) {
    FrameModel& m = Plate();
    m.pointRecords.Resize(m.pointRecords.GetExtent(0), 2);
    enum { kTL = 0, kBL = 1, kTR = 2, kBR = 3 };
    struct Case {
        short kind;
        std::vector<int> sides, corners;
        short top, bottom, left, right;
    } cases[] = {
        {2, {}, {}, 1, 1, 1, 1},                     // a void touching nothing
        {2, {0}, {}, 0, 1, 1, 1},                    // a void at the top face
        {2, {2}, {}, 1, 1, 0, 1},                    // along a part's left face
        {2, {}, {kBL, kBR}, 1, 1, 0, 0},             // both bottom corners met
        {2, {}, {kTL, kTR}, 1, 1, 0, 0},             // both top corners met
        {2, {0, 1}, {kBL, kTL}, 0, 0, 0, 1},         // top, bottom and the left corners
        {4, {1}, {}, 0, 1, 1, 1},                    // a solid on a part below it
        {8, {2}, {kBL, kBR}, 1, 1, 1, 0},            // a solid: its links swap sides
    };
    for (const Case& c : cases) {
        FramePointRecord e;
        e.kind = c.kind;
        for (int k : c.sides) e.sideLink[k] = 3;
        for (int k : c.corners) e.cornerLink[k] = 3;
        m.pointRecords.At(1, 1) = e;
        EXPECT_EQ(m.IsElementEdgeExposed(1, 1, 0), c.top) << c.kind;
        EXPECT_EQ(m.IsElementEdgeExposed(1, 1, 1), c.bottom) << c.kind;
        EXPECT_EQ(m.IsElementEdgeExposed(1, 1, 2), c.left) << c.kind;
        EXPECT_EQ(m.IsElementEdgeExposed(1, 1, 3), c.right) << c.kind;
        EXPECT_EQ(m.IsElementEdgeExposed(1, 1, 7), 1);
    }
}

TEST_F(FrameModelOutlineLines, AnElementContinuesWhileItsTopAndRadiusDoNotJump) {
    FrameModel& m = DropPlate();
    ASSERT_GE(m.pointCount, 3);
    m.pointRecords.Resize(m.pointRecords.GetExtent(0), 2);
    FramePointRecord a, b;
    a.kind = b.kind = 1;  // a circle: radius 100 at the start, 120 at the end
    a.firstSides[0] = 100, a.firstSides[1] = 120;
    b.firstSides[0] = 120, b.firstSides[1] = 150;
    m.pointRecords.At(1, 1) = a;
    m.pointRecords.At(2, 1) = b;
    EXPECT_EQ(m.IsElementContinuous(1, 2, 1), 0);
    m.pointRecords.At(2, 1).firstSides[0] = 119;
    EXPECT_EQ(m.IsElementContinuous(1, 2, 1), 1);
    m.pointRecords.At(2, 1).firstSides[0] = 120;
    m.pointRecords.At(2, 1).planes[0].normal[1] = 0.5f;  // its top turns
    EXPECT_EQ(m.IsElementContinuous(1, 2, 1), 1);
    EXPECT_EQ(m.IsElementContinuous(0, 2, 1), 1);
    EXPECT_EQ(m.IsElementContinuous(1, static_cast<short>(m.pointCount + 1), 1), 1);
    m.pointRecords.At(2, 1) = FramePointRecord();  // absent
    EXPECT_EQ(m.IsElementContinuous(1, 2, 1), 1);
}

TEST_F(FrameModelOutlineLines, ARunOfPartsWhoseSideFacesLieInOnePlane) {
    FrameModel& m = Plate();
    const int parts = m.pointProperties.GetExtent(1);
    ASSERT_GE(parts, 1);
    m.pointProperties.Resize(m.pointProperties.GetExtent(0), 6);
    auto part = [](float n2, float d, int flag) {
        FramePointProperties p;
        p.present = 4;
        p.planes[2].normal[2] = n2, p.planes[2].constant = d, p.planes[2].flag = flag;
        return p;
    };
    struct Case {
        std::vector<FramePointProperties> parts;  // parts 1..n
        short edge;
        short want;
    } cases[] = {
        {{part(-1, 4000, 0), part(-1, 4000, 0), part(-1, 4000.005f, 0)}, 2, 3},  // 0.005 within 0.01
        {{part(-1, 4000, 0), part(-1, 4000, 0), part(-1, 3000, 0)}, 2, 2},
        {{part(-1, 4000, 0), FramePointProperties(), part(-1, 4000, 0)}, 2, 3},  // empty records skipped
        {{part(-1, 4000, 1), part(-1, 4000, 1), part(-1, 4000, 1)}, 2, 1},       // twisted first
        {{part(-1, 4000, 0), part(-1, 4000, 0), part(-1, 4000, 0)}, 0, 1},       // not a side edge
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.parts.size(); ++i) m.pointProperties.At(1, static_cast<int>(i + 1)) = c.parts[i];
        short result = -1;
        m.FindMatchingPropertyRun(1, 1, static_cast<short>(c.parts.size()), c.edge, &result);
        EXPECT_EQ(result, c.want);
    }
}

// ------------------------------------------------ face planes

// Corners (location, depth, lateral): the side face at lateral 500 from
// depth 100 to 300 over 1000 along. a = P1 - P0 = (0, 200, 0), b = P2 - P0
// = (1000, 200, 0); a x b = (0, 0, -200000), unit (0, 0, -1); d = -(n . P2)
// = 500: -lateral + 500 = 0.
TEST_F(FrameModelOutlineLines, AFourCorneredFaceIsFlatWithinATenthOfAMillimetre) {
    FrameModel& m = DropPlate();
    ASSERT_GE(m.pointCount, 3);
    struct Case {
        float lastLateral;
        short point;  // the last segment is pointCount - 1
        bool flat;
    } cases[] = {
        {500.0f, 1, true},
        {500.05f, 1, true},
        {500.2f, 1, false},
        {500.2f, -1, false},
    };
    for (const Case& c : cases) {
        const short point = c.point > 0 ? c.point : static_cast<short>(m.pointCount - 1);
        const float corners[4][3] = {{0, 100, 500}, {0, 300, 500}, {1000, 300, 500}, {1000, 100, c.lastLateral}};
        FramePointProperties before;
        before.planes[2].normal[0] = 7.0f;
        m.pointProperties.At(point, 3) = before;
        m.pointProperties.At(point + 1, 3) = FramePointProperties();
        m.FitSegmentPartFace(corners, 2, point, 3);
        const FrameFacePlane p = m.pointProperties.Get(point, 3).planes[2];
        if (c.flat) {
            EXPECT_NEAR(p.normal[0], 0.0f, 1e-6);
            EXPECT_NEAR(p.normal[1], 0.0f, 1e-6);
            EXPECT_NEAR(p.normal[2], -1.0f, 1e-6);
            EXPECT_NEAR(p.constant, 500.0f, 1e-3);
            EXPECT_EQ(p.flag, 0);
        } else if (c.point > 0) {
            // Twisted: (slot, 1000, 0, 0), the next segment's face unmarked.
            EXPECT_FLOAT_EQ(p.normal[0], 3.0f);
            EXPECT_FLOAT_EQ(p.normal[1], 1000.0f);
            EXPECT_FLOAT_EQ(p.normal[2], 0.0f);
            EXPECT_FLOAT_EQ(p.constant, 0.0f);
            EXPECT_EQ(p.flag, 1);
        } else {
            // On the last segment a twisted face keeps what it held.
            EXPECT_FLOAT_EQ(p.normal[0], 7.0f);
            EXPECT_EQ(p.flag, 0);
        }
    }
    // Three corners on one line: a zero normal, flat.
    const float line[4][3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {5, 0, 0}};
    m.FitSegmentPartFace(line, 0, 1, 3);
    const FrameFacePlane z = m.pointProperties.Get(1, 3).planes[0];
    EXPECT_FLOAT_EQ(z.normal[0] * z.normal[0] + z.normal[1] * z.normal[1] + z.normal[2] * z.normal[2], 0.0f);
    EXPECT_EQ(z.flag, 0);
    // A marked next face gives the mark 0 in place of 1000; an element's
    // mark is (0, 0, slot, f).
    m.pointProperties.At(2, 3).planes[1].flag = 1;
    m.MarkSegmentPartFaceWarped(1, 1, 3);
    EXPECT_FLOAT_EQ(m.pointProperties.Get(1, 3).planes[1].normal[1], 0.0f);
    m.pointRecords.Resize(m.pointRecords.GetExtent(0), 2);
    m.MarkSegmentElementFaceWarped(3, 1, 1);
    const FrameFacePlane e = m.pointRecords.Get(1, 1).planes[3];
    EXPECT_FLOAT_EQ(e.normal[2], 1.0f);
    EXPECT_FLOAT_EQ(e.constant, 1000.0f);
    EXPECT_EQ(e.flag, 1);
    m.MarkSegmentElementFaceWarped(4, 1, 1);  // no face 4: nothing written
}

// The slab's faces over every segment of the built model: the top at
// depth 0 and the soffit at depth 250 (normal along the depth axis), the
// sides at laterals -4000 and +4000 (normal across), all flat.
TEST_F(FrameModelOutlineProfiles, TheSlabsFacePlanesOverEverySegment) {
    FrameModel& m = Plate();
    for (short s = 1; s <= m.pointCount - 1; ++s) {
        const FramePointProperties slab = m.pointProperties.Get(s, 3);
        ASSERT_TRUE(slab.present) << s;
        struct Want {
            int face, axis;
            float distance;
        } wants[] = {{0, 1, 0.0f}, {1, 1, 250.0f}, {2, 2, 4000.0f}, {3, 2, 4000.0f}};
        for (const Want& w : wants) {
            const FrameFacePlane p = slab.planes[w.face];
            EXPECT_EQ(p.flag, 0) << s << " " << w.face;
            EXPECT_NEAR(std::fabs(p.normal[w.axis]), 1.0f, 1e-5) << s << " " << w.face;
            EXPECT_NEAR(std::fabs(p.constant), w.distance, 0.01) << s << " " << w.face;
        }
    }
}

// A solid rib 400 wide (200 each side of the frame line) and 300 deep under
// the 250 slab, from 1000 to 7000 in span 1: over the segments it spans its
// faces are the planes depth = 250 (top), depth = 550 (bottom) and lateral
// = -200 and +200 (sides), all flat; it lies against the slab's soffit, so
// its top edge is covered and its other three edges are exposed.
TEST(FrameModelElementFaces, ARibsFacePlanesAndExposedEdges) {
    modeltest::Frame f(3, 8000.0f, 250.0f);
    modeltest::AddRib(*f.sets);
    f.Rebuild();
    FrameModel& m = *f.model();
    m.EnsureDrawingData();
    int seen = 0;
    for (short s = 1; s <= m.pointCount - 1; ++s) {
        const float x1 = m.GetPointLocation(s), x2 = m.GetPointLocation(s + 1);
        if (x1 < 1000.0f - 0.5f || x2 > 7000.0f + 0.5f) continue;
        for (short e : m.ElementSlotsOver(s)) {
            const FramePointRecord r = m.pointRecords.Get(s, e);
            ASSERT_TRUE(r.kind == 4 || r.kind == 8) << r.kind;
            ++seen;
            struct Want {
                int face, axis;
                float distance;
            } wants[] = {{0, 1, 250.0f}, {1, 1, 550.0f}, {2, 2, 200.0f}, {3, 2, 200.0f}};
            for (const Want& w : wants) {
                const FrameFacePlane p = r.planes[w.face];
                EXPECT_EQ(p.flag, 0) << s << " " << w.face;
                EXPECT_NEAR(std::fabs(p.normal[w.axis]), 1.0f, 1e-5) << s << " " << w.face;
                EXPECT_NEAR(std::fabs(p.constant), w.distance, 0.01) << s << " " << w.face;
            }
            EXPECT_EQ(m.IsElementEdgeExposed(s, e, 0), 0) << s;
            for (short edge = 1; edge <= 3; ++edge) EXPECT_EQ(m.IsElementEdgeExposed(s, e, edge), 1) << s << " " << edge;
            EXPECT_EQ(m.IsElementContinuous(s, static_cast<short>(s + 1), e), x2 < 7000.0f - 0.5f ? 0 : 1) << s;
        }
    }
    EXPECT_GE(seen, 1);
}

}  // namespace frame_model_outline_profiles_test
