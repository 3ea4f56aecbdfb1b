// The point tables of the frame model on their own: inserting strip points
// and cut points, merging the global points, locating a location among the
// points and reading the section there.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/FrameModelInternal.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/model/FrameModelSupport.h"

using modeltest::Frame;
using modeltest::GlobalLocations;
using modeltest::SectionAt;
using modeltest::StripLocations;

namespace frame_model_points_test {

using Locations = std::vector<float>;

// A model of the flat plate (spans of 8000 from 0, slab layers 3 and 4)
// reset for hand-made point tables.
class FrameModelPoints : public frametest::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        frame = std::make_unique<Frame>();
        frame->Rebuild();
        m = frame->model();
        Reset();
    }
    void Reset() {
        m->Initialise();
        m->firstLayer.At(1) = 3;
        m->lastLayer.At(1) = 4;
        m->firstLayer.At(2) = 3;
        m->lastLayer.At(2) = 4;
    }
    // Strip points at locations on span 1 (offsets from 0).
    void SetStrip(int strip, const std::vector<float>& at) {
        m->stripPointCount.At(strip) = 0;
        for (float x : at) m->AddStripPoint(static_cast<short>(strip), 1, x);
    }
    FrameSectionPiece& Piece(int strip, int point, int layer, int side) {
        return m->layerSections.At(strip, point, layer, side);
    }
    // The slab's depth (the bottom of part 3) on both sides of a point.
    void SetSlabDepth(int point, float before, float after) {
        Piece(1, point, 4, 0).level = before;
        Piece(1, point, 4, 1).level = after;
    }
    std::unique_ptr<Frame> frame;
    FrameModel* m = nullptr;
};

TEST_F(FrameModelPoints, InsertedStripPointsMergeWithinTwo) {
    struct Case {
        float x;
        short index;
        Locations after;
    };
    const Case cases[] = {
        {1001.9f, 2, {0, 1000, 2000}},        {998.1f, 2, {0, 1000, 2000}},
        {1002.0f, 3, {0, 1000, 1002, 2000}},  {1998.0f, 3, {0, 1000, 1998, 2000}},
        {1998.5f, 3, {0, 1000, 2000}},        {2500.0f, 3, {0, 1000, 2000}},
        {-5.0f, 3, {0, 1000, 2000}},          {1500.0f, 3, {0, 1000, 1500, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Reset();
        SetStrip(1, {0, 1000, 2000});
        EXPECT_EQ(m->InsertStripPoint(1, c.x), c.index);
        EXPECT_EQ(StripLocations(*m, 1), c.after);
    }
    // Points less than 4 apart leave no room between them; a strip of one
    // point answers 1 everywhere.
    Reset();
    SetStrip(1, {0, 3});
    EXPECT_EQ(m->InsertStripPoint(1, 1.5f), 1);
    EXPECT_EQ(StripLocations(*m, 1), (Locations{0, 3}));
    SetStrip(1, {500});
    for (float x : {-100.0f, 500.0f, 7000.0f}) EXPECT_EQ(m->InsertStripPoint(1, x), 1);
    EXPECT_EQ(m->stripPointCount.Get(1), 1);
}

TEST_F(FrameModelPoints, InsertedPointInterpolatesTheStripLayers) {
    SetStrip(1, {0, 1000});
    SetSlabDepth(1, 150, 200);
    SetSlabDepth(2, 300, 350);
    Piece(1, 1, 4, 1).topLeft = 1000;
    Piece(1, 2, 4, 0).topLeft = 2000;
    // Slot 1 is no layer of the frame: it keeps its right neighbour's values.
    Piece(1, 2, 1, 0).level = 77;
    Piece(1, 2, 1, 1).level = 88;
    EXPECT_EQ(m->InsertStripPoint(1, 250.0f), 2);
    for (int side = 0; side < 2; ++side) {
        EXPECT_FLOAT_EQ(Piece(1, 2, 4, side).level, 225.0f);
        EXPECT_FLOAT_EQ(Piece(1, 2, 4, side).topLeft, 1250.0f);
    }
    EXPECT_FLOAT_EQ(Piece(1, 2, 1, 0).level, 77.0f);
    EXPECT_FLOAT_EQ(Piece(1, 2, 1, 1).level, 88.0f);
    EXPECT_FLOAT_EQ(Piece(1, 3, 4, 0).level, 300.0f);
}

TEST_F(FrameModelPoints, StripTablesGrowTwentyPointsAhead) {
    // Capacity 10: the ninth point appended grows every table to 30.
    ASSERT_EQ(m->stripPoints.GetExtent(1), 10);
    std::vector<float> at;
    for (int i = 0; i < 8; ++i) at.push_back(1000.0f * i);
    SetStrip(1, at);
    EXPECT_EQ(m->stripPoints.GetExtent(1), 10);
    for (int p = 1; p <= 8; ++p) SetSlabDepth(p, 10.0f * p, 10.0f * p + 1);
    m->AddStripPoint(1, 1, 8000.0f);
    EXPECT_EQ(m->stripPoints.GetExtent(1), 30);
    EXPECT_EQ(m->layerSections.GetExtent(1), 30);
    EXPECT_EQ(m->elementSections.GetExtent(0), 30);
    for (int p = 1; p <= 8; ++p) EXPECT_FLOAT_EQ(Piece(1, p, 4, 1).level, 10.0f * p + 1) << p;

    // Inserting into nine points at capacity 10 grows before it moves them.
    Reset();
    m->stripPointCount.At(1) = 9;
    for (int p = 1; p <= 9; ++p) {
        m->stripPoints.At(1, p, 1) = 1.0f;
        m->stripPoints.At(1, p, 2) = 500.0f * p;
        SetSlabDepth(p, 10.0f * p, 10.0f * p);
    }
    EXPECT_EQ(m->InsertStripPoint(1, 2750.0f), 6);
    EXPECT_EQ(m->stripPoints.GetExtent(1), 30);
    EXPECT_EQ(m->stripPointCount.Get(1), 10);
    EXPECT_FLOAT_EQ(m->GetStripPointLocation(1, 10), 4500.0f);
    EXPECT_FLOAT_EQ(Piece(1, 10, 4, 0).level, 90.0f);
    EXPECT_FLOAT_EQ(Piece(1, 6, 4, 0).level, 55.0f);
}

TEST_F(FrameModelPoints, AppendedPointsAreRepeatsOnlyAtExactlyTheSameLocation) {
    SetStrip(1, {0, 1000});
    m->AddStripPoint(1, 1, 1000.0f);
    m->AddStripPoint(1, 2, 1000.0f - 8000.0f);  // the same location from span 2
    EXPECT_EQ(m->stripPointCount.Get(1), 2);
    m->AddStripPoint(1, 1, std::nextafter(1000.0f, 2000.0f));
    EXPECT_EQ(m->stripPointCount.Get(1), 3);
}

TEST_F(FrameModelPoints, InsertingIntoTheMiddleStripLeavesTheElementsAlone) {
    frame->general()->numOfStrips = 2;
    Reset();
    SetStrip(1, {0, 1000});
    SetStrip(2, {0, 1000});
    m->elementCounter = 1;
    m->elementSections.Resize(30, 2, 2);
    m->elementSections.At(2, 1, 0).level = 5.0f;
    EXPECT_EQ(m->InsertStripPoint(2, 500.0f), 2);
    EXPECT_FLOAT_EQ(m->elementSections.Get(2, 1, 0).level, 5.0f);
    EXPECT_FLOAT_EQ(m->elementSections.Get(3, 1, 0).level, 0.0f);
    EXPECT_EQ(m->InsertStripPoint(1, 500.0f), 2);
    EXPECT_FLOAT_EQ(m->elementSections.Get(3, 1, 0).level, 5.0f);
}

TEST_F(FrameModelPoints, CutPointsMergeWithinHalfAMillimetreAndNeverComeFirst) {
    struct Case {
        float x;
        Locations after;
    };
    const Case cases[] = {
        {1000.4f, {0, 1000, 2000}},
        {999.6f, {0, 1000, 2000}},
        {1000.5f, {0, 1000, 1000.5f, 2000}},
        {1500.0f, {0, 1000, 1500, 2000}},
        {5000.0f, {0, 1000, 2000, 5000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Reset();
        SetStrip(1, {0, 1000, 2000});
        m->InsertCutPoint(c.x);
        EXPECT_EQ(StripLocations(*m, 1), c.after);
    }
    // Before the first point the cut is point 2.
    Reset();
    SetStrip(1, {100, 1000});
    m->InsertCutPoint(50.0f);
    ASSERT_EQ(m->stripPointCount.Get(1), 3);
    EXPECT_FLOAT_EQ(m->GetStripPointLocation(1, 1), 100.0f);
    EXPECT_FLOAT_EQ(m->GetStripPointLocation(1, 2), 50.0f);

    // Each strip decides on its own.
    frame->general()->numOfStrips = 2;
    Reset();
    SetStrip(1, {0, 2000});
    SetStrip(2, {0, 1000.2f, 2000});
    m->InsertCutPoint(1000.0f);
    EXPECT_EQ(StripLocations(*m, 1), (Locations{0, 1000, 2000}));
    EXPECT_EQ(StripLocations(*m, 2), (Locations{0, 1000.2f, 2000}));
}

TEST_F(FrameModelPoints, CutAtADropEndTakesTheDropOnTheSideFacingIt) {
    frame->SetDrop(2, 400.0f, 1500.0f);
    frame->Rebuild();
    struct Case {
        float length;  // of the drop into both spans
        float x;
        float before, after;  // the drop layer's bottom
    };
    const Case cases[] = {
        {1500.0f, 9500.0f, 400.0f, 200.0f},   // the end of the drop in span 2
        {1500.0f, 6500.0f, 200.0f, 400.0f},   // its end in span 1
        {1500.0f, 9000.0f, 400.0f, 400.0f},
        {0.1f, 8050.0f, 200.0f, 200.0f},      // 0.1 long is no drop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        frame->SetDrop(2, 400.0f, c.length);
        Reset();
        m->SetColumnKinds();
        m->AddStripPoint(1, 1, 0.0f);
        m->AddStripPoint(1, 3, 8000.0f);
        m->InsertCutPoint(c.x);
        ASSERT_EQ(m->stripPointCount.Get(1), 3);
        EXPECT_FLOAT_EQ(m->layerSections.Get(1, 2, 5, 0).level, c.before);
        EXPECT_FLOAT_EQ(m->layerSections.Get(1, 2, 5, 1).level, c.after);
    }
}

TEST_F(FrameModelPoints, BeamWidthAtADepthFollowsItsSides) {
    frame->SetBeam(1, 500.0f, 600.0f, 400.0f);
    frame->Rebuild();
    Reset();
    PointSectionValues values;
    struct Case {
        float beamDepth, depth, half;
    };
    // Linear from the face (400) at the beam's depth to the slab (600); a
    // beam no deeper than the slab by more than 0.01 has its face width.
    for (const Case& c : {Case{500, 350, 250}, Case{500, 500, 200}, Case{500, 200, 300}, Case{500, 600, 200},
                          Case{200.005f, 100, 200}}) {
        SCOPED_TRACE(c.depth);
        frame->beams()->beamDepth.At(1) = c.beamDepth;
        float depth = c.depth;
        m->SetBeamWidthAtPoint(1, 1, 1, &values, &depth, 1);
        EXPECT_FLOAT_EQ(m->layerSections.Get(1, 1, 5, 1).topLeft, c.half);
        EXPECT_FLOAT_EQ(m->layerSections.Get(1, 1, 5, 1).topRight, c.half);
    }
}

TEST_F(FrameModelPoints, PointSearchCountsAPointFromOneHundredthBefore) {
    m->SetPoints({{1, 0.0f}, {1, 1000.0f}, {1, 2000.0f}});
    SetStrip(1, {0, 1000, 2000});
    struct Case {
        float x;
        short point;
    };
    for (const Case& c : {Case{999.995f, 2}, Case{999.98f, 1}, Case{1000.0f, 2}, Case{2500.0f, 3},
                          Case{-3000.0f, 1}, Case{1999.0f, 2}}) {
        SCOPED_TRACE(c.x);
        short index = -7;
        EXPECT_EQ(m->FindGlobalPointIndex(c.x, &index), c.point);
        EXPECT_EQ(index, c.point);
        float x = c.x;
        EXPECT_EQ(m->FindStripPointIndex(1, &x, &index), c.point);
        EXPECT_EQ(index, c.point);
        EXPECT_EQ(x, c.x);
    }
    m->SetPoints({{1, 500.0f}});
    short index = 0;
    for (float x : {-100.0f, 500.0f, 9000.0f}) EXPECT_EQ(m->FindGlobalPointIndex(x, &index), 1);
}

// While the strip locations are held, the point found at a location and
// a point's location are what the tables give: for a strip whose points
// rise, for points added out of order or inserted while they are held, and
// for a strip whose points were out of order before.
TEST_F(FrameModelPoints, HeldLocationsAnswerAsTheTables) {
    struct Case {
        const char* name;
        Locations before;    // the strip's points before they are held
        Locations appended;  // added while held
        Locations inserted;  // inserted while held
    };
    const Locations probes = {-50.0f, 0.0f, 500.0f, 999.995f, 1000.0f, 1500.0f, 2000.0f,
                              2500.0f, 2999.0f, 3000.0f, 4500.0f};
    for (const Case& c : {Case{"rising", {0, 1000, 2000, 3000}, {}, {}},
                          Case{"appended out of order", {0, 3000}, {1000, 2000}, {}},
                          Case{"appended in order", {0, 1000}, {2000, 3000}, {}},
                          Case{"inserted", {0, 1000, 3000}, {}, {2000, 500}},
                          Case{"out of order before", {0, 3000, 1000, 2000}, {}, {}}}) {
        SCOPED_TRACE(c.name);
        SetStrip(1, c.before);
        std::vector<short> found;
        Locations at;
        {
            const frame_model_detail::StripLocationScope held(*m);
            for (float x : c.appended) m->AddStripPoint(1, 1, x);
            for (float x : c.inserted) m->InsertStripPoint(1, x);
            ASSERT_NE(m->HeldStripOf(1), nullptr);
            for (float x : probes) {
                short index = 0;
                found.push_back(m->FindStripPointIndex(1, &x, &index));
            }
            for (int p = 0; p <= m->stripPointCount.Get(1) + 1; ++p) at.push_back(m->HeldStripLocation(1, p));
        }
        ASSERT_EQ(m->HeldStripOf(1), nullptr);
        for (size_t k = 0; k < probes.size(); ++k) {
            float x = probes[k];
            short index = 0;
            EXPECT_EQ(found[k], m->FindStripPointIndex(1, &x, &index)) << probes[k];
        }
        for (int p = 0; p <= m->stripPointCount.Get(1) + 1; ++p)
            EXPECT_EQ(at[static_cast<size_t>(p)], m->GetStripPointLocation(1, p)) << p;
    }
}

TEST_F(FrameModelPoints, WidthQueriesMeanTheTopAndBottom) {
    SetStrip(1, {0, 1000});
    FrameSectionPiece& p = Piece(1, 1, 4, 1);
    p.topLeft = 500, p.topRight = 600, p.bottomLeft = 300, p.bottomRight = 400;
    float left = 0.0f, right = 0.0f;
    EXPECT_FLOAT_EQ(m->GetSectionWidthAt(1, 1, 0.0f, 1, &left, &right), 900.0f);
    EXPECT_FLOAT_EQ(left, 400.0f);
    EXPECT_FLOAT_EQ(right, 500.0f);
    // Another side gives 0 and leaves the outputs as they were.
    left = right = -1.0f;
    EXPECT_FLOAT_EQ(m->GetSectionWidthAt(1, 3, 0.0f, 1, &left, &right), 0.0f);
    EXPECT_FLOAT_EQ(left, -1.0f);
    // A one-way slab strip of nominal width has its width in part 4.
    EXPECT_FLOAT_EQ(m->GetMeanSectionWidth(1, 0.0f, 1), 900.0f);
    EXPECT_FLOAT_EQ(m->GetMeanSectionWidth(3, 0.0f, 1), 0.0f);
    Piece(1, 1, 3, 1).topLeft = 100, Piece(1, 1, 3, 1).bottomLeft = 300;
    m->GetSectionWidthParts(1, 0.0f, 1, &left, &right);
    EXPECT_FLOAT_EQ(left, 200.0f);
}

TEST_F(FrameModelPoints, GlobalPointsMergeWithinOneAndAHalfMillimetres) {
    struct Case {
        Locations strip1;
        Locations strip2;
        Locations merged;
    };
    const Case cases[] = {
        {{0, 1000, 1001.4f, 2000}, {}, {0, 1000, 2000}},
        {{0, 1000, 1001.5f, 2000}, {}, {0, 1000, 1001.5f, 2000}},
        {{0, 1000, 998.6f, 2000}, {}, {0, 1000, 2000}},
        // The middle strip's ends are the frame's: only its inner points
        // count, and a near one gives way to the column strip's.
        {{0, 2000}, {10, 500, 1999}, {0, 500, 2000}},
        {{0, 1000, 2000}, {0, 1001, 1700, 2000}, {0, 1000, 1700, 2000}},
        // Out of order in the table, in order after the merge.
        {{5000, 0, 7000, 1000}, {}, {0, 1000, 5000, 7000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.merged.size());
        frame->general()->numOfStrips = c.strip2.empty() ? 1 : 2;
        Reset();
        SetStrip(1, c.strip1);
        if (!c.strip2.empty()) SetStrip(2, c.strip2);
        m->MergeStripPoints();
        EXPECT_EQ(GlobalLocations(*m), c.merged);
        // The same strip points merged again add nothing.
        m->MergeStripPoints();
        EXPECT_EQ(GlobalLocations(*m), c.merged);
    }
}

TEST_F(FrameModelPoints, GlobalPointsAreTakenFromTheSpanTheyStart) {
    // A point at a span's end is the next span's start; 1.5 spans on moves
    // one span only; the right end row keeps its points.
    m->SetPoints({{1, 8000.0f}, {1, 12000.0f}, {3, 8000.0f}, {4, 0.0f}});
    m->NormaliseGlobalPoints();
    ASSERT_EQ(m->pointCount, 3);
    EXPECT_EQ(m->GetPointRow(1), 2);
    EXPECT_FLOAT_EQ(m->GetPointOffset(1), 0.0f);
    EXPECT_EQ(m->GetPointRow(2), 2);
    EXPECT_FLOAT_EQ(m->GetPointOffset(2), 4000.0f);
    EXPECT_EQ(m->GetPointRow(3), 4);
    EXPECT_FLOAT_EQ(m->GetPointOffset(3), 0.0f);
    // A table of one point is left as it is.
    m->SetPoints({{3, 100.0f}});
    m->NormaliseGlobalPoints();
    EXPECT_EQ(m->pointCount, 1);
}

TEST_F(FrameModelPoints, StripPointLookupLeavesTheIndexBeyondTheEnd) {
    SetStrip(1, {0, 1000, 2000, 3000, 4000, 5000});
    struct Case {
        float x;
        short preset, found;
    };
    for (const Case& c : {Case{4000.005f, 1, 5}, Case{4500.0f, 1, 5}, Case{-50.0f, 3, 1}, Case{500.0f, 3, 1},
                          Case{5000.0f, 1, 6}, Case{5010.0f, 3, 3}}) {
        SCOPED_TRACE(c.x);
        short index = c.preset;
        m->FindStripPointAt(1, &index, c.x);
        EXPECT_EQ(index, c.found);
    }
}

TEST_F(FrameModelPoints, SectionsInterpolateBetweenPointsAndSplitAtThem) {
    SetStrip(1, {0, 1000, 2000});
    SetSlabDepth(1, 100, 200);
    SetSlabDepth(2, 300, 500);
    SetSlabDepth(3, 600, 700);
    struct Case {
        float x;
        short point;
        float before, after;
    };
    const Case cases[] = {
        {1000.0f, 2, 300, 500},  {1000.009f, 2, 300, 500}, {999.995f, 2, 300, 500},
        {1000.011f, 2, 500.0011f, 500.0011f}, {500.0f, 1, 250, 250}, {1500.0f, 2, 550, 550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        short point = c.point, part = 3;
        FrameSectionRecord r;
        m->GetSectionAt(c.x, 1, &point, &part, &r);
        EXPECT_EQ(point, c.point);
        EXPECT_NEAR(r.before.bottomDepth, c.before, 1e-3);
        EXPECT_NEAR(r.after.bottomDepth, c.after, 1e-3);
    }
    // Coincident points do not divide by their distance.
    Reset();
    SetStrip(1, {0, 1000});
    m->stripPointCount.At(1) = 3;
    m->stripPoints.At(1, 3, 1) = 1.0f;
    m->stripPoints.At(1, 3, 2) = 1000.0f;
    SetSlabDepth(2, 300, 400);
    SetSlabDepth(3, 700, 800);
    short point = 2, part = 3;
    FrameSectionRecord r;
    m->GetSectionAt(1005.0f, 1, &point, &part, &r);
    EXPECT_FLOAT_EQ(r.after.bottomDepth, 700.0f);
}

TEST_F(FrameModelPoints, LevelQueriesInterpolateRightAfterAPoint) {
    SetStrip(1, {0, 1000});
    SetSlabDepth(1, 200, 200);
    SetSlabDepth(2, 400, 400);
    short point = 1, part = 3;
    FrameSectionRecord levels, section;
    m->GetSectionLevelsAt(0.005f, 1, &point, &part, &levels);
    m->GetSectionAt(0.005f, 1, &point, &part, &section);
    EXPECT_GT(levels.after.bottomDepth, 200.0f);
    EXPECT_FLOAT_EQ(section.after.bottomDepth, 200.0f);
    // The levels query writes no widths.
    levels.after.topLeft = 9.0f;
    m->GetSectionLevelsAt(500.0f, 1, &point, &part, &levels);
    EXPECT_FLOAT_EQ(levels.after.topLeft, 9.0f);
    EXPECT_FLOAT_EQ(levels.after.bottomDepth, 300.0f);
}

TEST_F(FrameModelPoints, PartsThreeAndFourShareTheirBandWithTheirOwnWidths) {
    SetStrip(1, {0, 1000});
    SetSlabDepth(1, 250, 250);
    Piece(1, 1, 3, 1).topLeft = 3000;
    Piece(1, 1, 4, 1).topLeft = 1500;
    for (short part : {3, 4}) {
        short point = 1;
        FrameSectionRecord r;
        m->GetSectionAt(0.0f, 1, &point, &part, &r);
        EXPECT_FLOAT_EQ(r.after.topDepth, 0.0f);
        EXPECT_FLOAT_EQ(r.after.bottomDepth, 250.0f);
        EXPECT_FLOAT_EQ(r.after.topLeft, part == 3 ? 3000.0f : 1500.0f);
    }
    // Strip 0 has no parts: the record stays as the caller passed it.
    short point = 1, part = 3;
    FrameSectionRecord r;
    r.after.bottomDepth = 42.0f;
    m->GetSectionAt(0.0f, 0, &point, &part, &r);
    EXPECT_FLOAT_EQ(r.after.bottomDepth, 42.0f);
}

TEST_F(FrameModelPoints, CommonLevelsAreTheBandConcreteOnBothSides) {
    SetStrip(1, {0, 1000, 2000});
    SetSlabDepth(2, 250, 400);
    float top = -1.0f, bottom = -1.0f;
    m->GetCommonStripLevels(1, 1000.0f, &bottom, &top, 2);
    EXPECT_FLOAT_EQ(top, 0.0f);
    EXPECT_FLOAT_EQ(bottom, 250.0f);
    m->GetStripLevelsOnSide(1, 1000.0f, 1, &bottom, &top, 2);
    EXPECT_FLOAT_EQ(bottom, 400.0f);
    m->GetStripLevelsOnSide(1, 1000.0f, 2, &bottom, &top, 2);
    EXPECT_FLOAT_EQ(bottom, 250.0f);
    short point = 0;
    m->GetMarkedPartLevels(1, &point, 1000.0f, &bottom, &top);
    EXPECT_EQ(point, 2);
    EXPECT_FLOAT_EQ(bottom, 250.0f);
}

TEST(FrameModelInterpolation, GuardsAgainstAZeroInterval) {
    EXPECT_FLOAT_EQ(LinearInterpolate(5.0f, 2.0f, 9.0f, 2.0f, 7.0f), 5.0f);
    EXPECT_FLOAT_EQ(LinearInterpolate(5.0f, 2.0f, 9.0f, 1.0f, 7.0f), 5.0f);
    EXPECT_FLOAT_EQ(LinearInterpolate(0.0f, 0.0f, 10.0f, 10.0f, 2.5f), 2.5f);
    EXPECT_FLOAT_EQ(LineValueAt(10.0f, 3.0f, 0.0f, 3.0f, 99.0f), 3.0f);
    EXPECT_FLOAT_EQ(LineValueAt(4.0f, 8.0f, 4.0f, 1.0f, 99.0f), 1.0f);
    EXPECT_FLOAT_EQ(LineValueAt(10.0f, 10.0f, 0.0f, 0.0f, 4.0f), 4.0f);
}

}  // namespace frame_model_points_test
