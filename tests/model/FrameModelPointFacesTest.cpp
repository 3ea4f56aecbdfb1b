// The faces of the solids between two global points and the link of an
// element's side to the layers it is flush with, on frames made by
// File > New > Frame (three spans of 8000, a 250 slab in 8000 panels, 400
// square columns) with a 400 wide beam 600 deep and a void entered on the
// Elements page from 2000 to 6000.
//
// Corners are (location along the frame, level, transverse coordinate); a
// face's plane n.p + d = 0 follows from its first three corners by hand:
// n = (c1 - c0) x (c2 - c0), made unit.
#include <gtest/gtest.h>

#include <cmath>

#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "model/FrameModel.h"
#include "tests/input/loads/LoadsTestSupport.h"

namespace model_point_faces_test {

// The corner order of the four faces of a solid from S = 0 to E = 1000 with
// bottom level 100 and top level 300 (at both ends unless a case changes
// it), right distance 50 and left distance 40.
TEST(FrameModelSolidFaces, CornersRunRoundEachFaceAndSkipACollapsedEdge) {
    struct Corner {
        float x, level, transverse;
    };
    struct Case {
        const char* what;
        short kind;
        float levels[4], right[4], left[4];
        short face;
        Corner corners[4];
    };
    const Case cases[] = {
        // A void: right side S bottom, S top, E top, E bottom at +50.
        {"void, right side", 2, {100, 300, 100, 300}, {50, 50, 50, 50}, {40, 40, 40, 40}, 2,
         {{0, 100, 50}, {0, 300, 50}, {1000, 300, 50}, {1000, 100, 50}}},
        // Left side S bottom, E bottom, E top, S top at -40.
        {"void, left side", 2, {100, 300, 100, 300}, {50, 50, 50, 50}, {40, 40, 40, 40}, 3,
         {{0, 100, -40}, {1000, 100, -40}, {1000, 300, -40}, {0, 300, -40}}},
        // Bottom: S right, E right, E left, S left at level 100.
        {"void, bottom", 6, {100, 300, 100, 300}, {50, 50, 50, 50}, {40, 40, 40, 40}, 0,
         {{0, 100, 50}, {1000, 100, 50}, {1000, 100, -40}, {0, 100, -40}}},
        // A solid keeps the first corner and reverses the rest.
        {"solid, top", 4, {100, 300, 100, 300}, {50, 50, 50, 50}, {40, 40, 40, 40}, 1,
         {{0, 300, 50}, {1000, 300, 50}, {1000, 300, -40}, {0, 300, -40}}},
        // A void of no height at S: its right side's edge at S (corners 0
        // and 1) collapses, and corner 1 goes to the end.
        {"void of no height at S, right side", 2, {200, 200, 100, 300}, {50, 50, 50, 50}, {40, 40, 40, 40}, 2,
         {{0, 200, 50}, {1000, 300, 50}, {1000, 100, 50}, {0, 200, 50}}},
        // A solid whose bottom width is 0 at S: the bottom's edge at S
        // (corners 0 and 1 once reversed) collapses.
        {"solid of no bottom width at S, bottom", 4, {100, 300, 100, 300}, {0, 50, 50, 50}, {0, 40, 40, 40}, 0,
         {{0, 100, 0}, {1000, 100, -40}, {1000, 100, 50}, {0, 100, 0}}},
        // A void of no height at E: the left side's edge at E (corners 1
        // and 2) collapses, and corners 2 and 3 change places.
        {"void of no height at E, left side", 2, {100, 300, 200, 200}, {50, 50, 50, 50}, {40, 40, 40, 40}, 3,
         {{0, 100, -40}, {1000, 200, -40}, {0, 300, -40}, {1000, 200, -40}}},
        // A height of 0.02 is no collapsed edge.
        {"void 0.02 high at S keeps its order", 2, {200, 200.02f, 100, 300}, {50, 50, 50, 50}, {40, 40, 40, 40}, 2,
         {{0, 200, 50}, {0, 200.02f, 50}, {1000, 300, 50}, {1000, 100, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float faces[4][4][3];
        FrameModel::BuildSolidFaceCorners(c.kind, c.levels, c.right, c.left, 0.0f, 1000.0f, faces);
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(faces[c.face][k][0], c.corners[k].x) << "corner " << k;
            EXPECT_FLOAT_EQ(faces[c.face][k][1], c.corners[k].level) << "corner " << k;
            EXPECT_FLOAT_EQ(faces[c.face][k][2], c.corners[k].transverse) << "corner " << k;
        }
    }
}

class FrameModelPointFaces : public loadstest::NewFrameFixture {
protected:
    // The beam frame with a void from 2000 to 6000 in span 1, its top at
    // depth `top`, `depth` deep and `half` to each side of the centreline.
    FrameModel& BeamWithVoid(float top, float depth, float half) {
        FrameDataSets& sets = Make(loadstest::OnBeams(loadstest::PlateFrame(3, 8000.0f), 6, 600.0f, 400.0f));
        InElementsDataSet& el = *sets.GetElementsDataSet();
        EXPECT_TRUE(el.AddElement(1, 0, el.GetElementCount(0)));
        ElementRecord& e = el.elementRecords.At(0, el.GetElementCount(0));
        e.leftReferenceColumn = 1, e.leftDistance = 2000.0f;
        e.rightReferenceColumn = 1, e.rightDistance = 6000.0f;
        e.depthTop = top, e.elementDepth = depth;
        e.widthTopLeft = e.widthTopRight = e.widthBottomLeft = e.widthBottomRight = half;
        sets.GetStepsDataSet()->SyncElementInSteps(0, el.GetElementCount(0));
        sets.RebuildModels(0);
        return *sets.GetFrameModel();
    }
    // The segment whose stretch holds x.
    static short SegmentAt(const FrameModel& m, float x) {
        for (short p = 1; p < m.pointCount; ++p)
            if (m.GetPointLocation(p) <= x && x < m.GetPointLocation(p + 1)) return p;
        return 0;
    }
    // The layer entry of the segment that is the beam below the slab (200
    // to each side), and the void's element slot.
    static short BeamLayer(const FrameModel& m, short point) {
        for (short k = 0; k < m.pointProperties.extents[1]; ++k) {
            const FramePointProperties p = m.pointProperties.Get(point, k);
            if (p.present && std::fabs(p.firstSides[0] - 200.0f) < 0.01f) return k;
        }
        return -1;
    }
    static short VoidSlot(const FrameModel& m, short point) {
        for (short j = 1; j <= m.segmentElementCount; ++j) {
            const short kind = m.pointRecords.Get(point, j).kind;
            if (kind == 2 || kind == 6) return j;
        }
        return -1;
    }
};

// The planes of the beam layer's faces and the void's as the build of the
// frame's drawings leaves them (the survey of the segments builds every
// solid's faces). The corners run round each face so that its normal
// leaves the layer (kind 4, corners reversed) or the concrete round the
// void (corners in the plain order); the right side and the top are handed
// to the plane fit with corners 0 and 2 exchanged, the other way round,
// the sense in which the outline compares the faces. By hand, with S = the
// segment's start, E its end, L = E - S:
//   layer, right side at +200: corners (E, 600, 200), (E, 250, 200),
//     (S, 250, 200): (0, -350, 0) x (-L, -350, 0) = (0, 0, -350 L), so
//     n = -transverse, d = -n.c = 200;
//   layer, left side at -200: (S, 250), (S, 600), (E, 600): (0, 350, 0) x
//     (L, 350, 0) = (0, 0, -350 L), n = -transverse, d = -200;
//   layer, bottom (250): (S, +200), (S, -200), (E, -200): (0, 0, -400) x
//     (L, 0, -400) = (0, -400 L, 0), n = -level, d = 250;
//   layer, top (600): (E, -200), (E, +200), (S, +200): (0, 0, 400) x
//     (-L, 0, 400) = (0, -400 L, 0), n = -level, d = 600;
//   void, right side at +50: (E, 500), (S, 500), (S, 300): (-L, 0, 0) x
//     (-L, -200, 0) = (0, 0, 200 L), n = +transverse, d = -50;
//   void, left side at -50: (S, 300), (E, 300), (E, 500): n = +transverse,
//     d = 50; void, bottom (300): (S, +50), (E, +50), (E, -50): n =
//     +level, d = -300; void, top (500): (E, -50), (S, -50), (S, +50):
//     (-L, 0, 0) x (-L, 0, 100) = (0, 100 L, 0), n = +level, d = -500.
// Each pair of opposite faces has one normal: the side faces' planes of a
// layer and of a void flush with it are then equal, or equal and opposite.
TEST_F(FrameModelPointFaces, FacePlanesOfALayerAndOfAVoidFollowTheirSenses) {
    FrameModel& m = BeamWithVoid(300.0f, 200.0f, 50.0f);
    m.EnsureDrawingData();
    short point = SegmentAt(m, 4000.0f);
    ASSERT_GT(point, 0);
    short layer = BeamLayer(m, point);
    short slot = VoidSlot(m, point);
    ASSERT_GE(layer, 0);
    ASSERT_GT(slot, 0);
    ASSERT_FLOAT_EQ(m.pointProperties.Get(point, layer).levels[0], 250.0f);
    ASSERT_FLOAT_EQ(m.pointProperties.Get(point, layer).levels[1], 600.0f);
    struct Case {
        const char* what;
        bool element;
        short face;
        float n[3], d;
    };
    const Case cases[] = {
        {"beam, right side", false, 2, {0, 0, -1}, 200},  {"beam, left side", false, 3, {0, 0, -1}, -200},
        {"beam, bottom", false, 0, {0, -1, 0}, 250},      {"beam, top", false, 1, {0, -1, 0}, 600},
        {"void, right side", true, 2, {0, 0, 1}, -50},    {"void, left side", true, 3, {0, 0, 1}, 50},
        {"void, bottom (300)", true, 0, {0, 1, 0}, -300}, {"void, top (500)", true, 1, {0, 1, 0}, -500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FrameFacePlane p = c.element ? m.pointRecords.Get(point, slot).planes[c.face]
                                           : m.pointProperties.Get(point, layer).planes[c.face];
        EXPECT_EQ(p.flag, 0);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(p.normal[k], c.n[k], 1e-5) << "normal " << k;
        EXPECT_NEAR(p.constant, c.d, 1e-2);
    }
}

// A void against the beam's side, flush with it or not: the beam layer is a
// run on its own (lastLayer the beam's entry). Flush (its side at +-200):
// the face's link; its edges' links where its top (bottom) lies within 0.1
// of the beam's 250 (600).
TEST_F(FrameModelPointFaces, AVoidFlushWithTheBeamsSideIsLinkedToIt) {
    struct Case {
        const char* what;
        float top, depth, half;
        bool side, topEdge, bottomEdge;
    };
    const Case cases[] = {
        {"flush, inside the beam's height", 300, 200, 200, true, false, false},
        {"flush over the beam's whole height", 250, 350, 200, true, true, true},
        {"flush from the beam's top, 0.2 short of its bottom", 250, 349.8f, 200, true, true, false},
        {"narrower than the beam", 300, 200, 150, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameModel& m = BeamWithVoid(c.top, c.depth, c.half);
        short point = SegmentAt(m, 4000.0f);
        short layer = BeamLayer(m, point);
        const short slot = VoidSlot(m, point);
        ASSERT_GE(layer, 0);
        ASSERT_GT(slot, 0);
        m.BuildPointPropertyFaces(&point, &layer);
        for (short face : {short(2), short(3)}) {
            SCOPED_TRACE(face);
            FramePointRecord& e = m.pointRecords.At(point, slot);
            for (short& l : e.sideLink) l = -1;
            for (short& l : e.cornerLink) l = -1;
            short run = layer;
            m.LinkElementFaceToLayers(point, slot, face, &run, layer);
            EXPECT_EQ(run, layer);
            const FramePointRecord after = m.pointRecords.Get(point, slot);
            const int c0 = face == 2 ? 0 : 2;
            EXPECT_EQ(after.sideLink[face], c.side ? layer : -1);
            EXPECT_EQ(after.cornerLink[c0], c.side && c.topEdge ? layer : -1);
            EXPECT_EQ(after.cornerLink[c0 + 1], c.side && c.bottomEdge ? layer : -1);
        }
    }
}

// The run of layers: entries whose right-face normals equal the first's
// extend it, an empty entry between them is passed over, a differing one
// ends it, and a warped first face stands alone. The layers of the beam
// frame's segment copied into entries 1 to 3 of a table of their own.
TEST_F(FrameModelPointFaces, ARunOfLayersEndsWhereTheirSidesTurn) {
    FrameModel& m = BeamWithVoid(300.0f, 200.0f, 50.0f);
    short point = SegmentAt(m, 4000.0f);
    short layer = BeamLayer(m, point);
    ASSERT_GE(layer, 0);
    m.BuildPointPropertyFaces(&point, &layer);
    const FramePointProperties beam = m.pointProperties.Get(point, layer);
    FramePointProperties sloped = beam;  // a side turned: normal differs
    sloped.planes[2].normal[0] = 0.0f, sloped.planes[2].normal[1] = 0.6f, sloped.planes[2].normal[2] = 0.8f;
    FramePointProperties empty;
    FramePointProperties warped = beam;
    warped.planes[2].flag = 1;
    struct Case {
        const char* what;
        FramePointProperties e1, e2, e3;
        short end;
    };
    const Case cases[] = {
        {"three alike", beam, beam, beam, 3},
        {"the middle one empty", beam, empty, beam, 3},
        {"the third turned", beam, beam, sloped, 2},
        {"the second turned", beam, sloped, beam, 1},
        {"a warped first face", warped, beam, beam, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.pointProperties.Create(FramePointProperties{}, m.pointCount + 2, 4);
        m.pointProperties.At(point, 1) = c.e1;
        m.pointProperties.At(point, 2) = c.e2;
        m.pointProperties.At(point, 3) = c.e3;
        short run = 1;
        const short slot = VoidSlot(m, point);
        m.LinkElementFaceToLayers(point, slot, 2, &run, 3);
        EXPECT_EQ(run, c.end);
    }
}

}  // namespace model_point_faces_test
