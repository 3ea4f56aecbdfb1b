// The concrete's top and bottom at a location, the table of them beside
// every model point, the section as shapes, and the point lookups; cases on
// built frames worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/ErrorList.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/model/FrameModelSupport.h"
#include "tests/model/FrameSectionTestSupport.h"
#include "xsection/geometry/ShapeList.h"

using modeltest::Frame;
using sectiontest::AddElement;
using sectiontest::SetTrapezoidSection;

namespace frame_model_levels_test {

using FrameModelLevels = frametest::FrameFixture;

struct Levels {
    int result;
    float top, bottom;
};

Levels OneSide(FrameModel& m, short strip, float x, int side, short skipGroup = -1, short skipElement = -1,
               int fullWidth = 0) {
    Levels l{0, -1, -1};
    short point = 0;
    l.result = m.GetConcreteTopBottom(strip, &point, x, side, &l.top, &l.bottom, skipGroup, skipElement, fullWidth);
    return l;
}

Levels InBand(FrameModel& m, int unionMode, short strip, float x, int side, float lo, float hi) {
    Levels l{0, -1, -1};
    short point = 0;
    l.result = m.GetConcreteTopBottomInBand(unionMode, strip, &point, x, side, lo, hi, &l.top, &l.bottom, -1, -1);
    return l;
}

void ExpectLevels(const Levels& got, const Levels& want, const std::string& what) {
    EXPECT_EQ(got.result, want.result) << what;
    EXPECT_NEAR(got.top, want.top, 0.01) << what;
    EXPECT_NEAR(got.bottom, want.bottom, 0.01) << what;
}

// One strip 2000 wide over a downturn beam 600 deep and 400 wide.
void MakeBeam(Frame& f) {
    f.general()->memberType = 1;
    for (int s = 1; s <= 3; ++s) {
        f.SetBeam(s, 600.0f, 400.0f, 400.0f);
        f.spans()->slabDesignWidth.At(s) = 2000.0f;
        for (int k = 1; k <= 2; ++k) f.spans()->panelWidth.At(s, k) = 2000.0f;
    }
}

TEST_F(FrameModelLevels, BandsAndWindows) {
    Frame f;
    MakeBeam(f);
    f.Rebuild();
    FrameModel& m = *f.sets->GetSectionModel();
    struct Case {
        const char* what;
        short surfaces;  // 0 reduced levels, 1 extreme surfaces
        Levels got;
    };
    // The default band of 100 about the centreline lies in the web; the
    // union over the strip window reaches the web's soffit too; over the
    // window in normal mode the concrete through the whole band is the slab.
    f.general()->designSurfaceLevels = 0;
    ExpectLevels(OneSide(m, 1, 4000, 1), {1, 0, 600}, "reduced levels, the default band");
    ExpectLevels(OneSide(m, 0, 4000, 2), {1, 0, 600}, "the whole section");
    ExpectLevels(OneSide(m, 1, 4000, 1, -1, -1, 1), {1, 0, 600}, "full width asked for");
    ExpectLevels(InBand(m, 0, 1, 4000, 1, 1e6f, -1e6f), {1, 0, 200}, "normal mode over the window");
    ExpectLevels(InBand(m, 0, 1, 4000, 1, 500, 700), {1, 0, 200}, "a band in the flange");
    f.general()->designSurfaceLevels = 1;
    ExpectLevels(OneSide(m, 1, 4000, 1), {1, 0, 600}, "extreme surfaces");

    // A downstand element beside the centreline: the band does not see it,
    // the union over the window does.
    Frame g;
    const short rib = AddElement(*g.sets, 0, false, false, {1, 0.0f, 4, 0.0f}, 1, 600.0f, 600.0f);
    g.Rebuild();
    FrameModel& gm = *g.sets->GetSectionModel();
    SetTrapezoidSection(gm, *g.sets, 0, rib, {200, 500, 100, 100, 100, 100});
    g.general()->designSurfaceLevels = 0;
    ExpectLevels(OneSide(gm, 1, 4000, 1), {1, 0, 200}, "reduced levels beside a rib");
    g.general()->designSurfaceLevels = 1;
    ExpectLevels(OneSide(gm, 1, 4000, 1), {1, 0, 500}, "extreme surfaces beside a rib");
    // A band beside the slab finds nothing and falls back to the window.
    ExpectLevels(InBand(gm, 0, 1, 4000, 1, 3500, 3600), {1, 0, 200}, "a band beside the section");
    // Skipping the rib measures the section without it.
    ExpectLevels(OneSide(gm, 1, 4000, 1, 0, rib), {1, 0, 200}, "the rib skipped");
    ExpectLevels(OneSide(gm, 1, 4000, 1, 0, -1), {1, 0, 200}, "its group skipped");
    ExpectLevels(OneSide(gm, 1, 4000, 1, 5, -1), {1, 0, 500}, "no such group");
}

TEST_F(FrameModelLevels, MiddleStripHalves) {
    struct Case {
        float rightDepth;  // of the right half
        int mismatch;
        Levels normal, union_;
    };
    for (const Case& c : {Case{250, 1, {1, 0, 200}, {1, 0, 250}}, Case{201, 0, {1, 0, 200}, {1, 0, 201}},
                          Case{200, 0, {1, 0, 200}, {1, 0, 200}}}) {
        SCOPED_TRACE(c.rightDepth);
        Frame f;
        f.general()->numOfStrips = 2;
        for (int s = 1; s <= 3; ++s)
            for (int k = 1; k <= 2; ++k) f.spans()->middleStripWidth.At(s, k) = 3000.0f;
        // The right half (1500 to 3000) deepened by an element under it.
        const short e = AddElement(*f.sets, 0, false, false, {1, 0.0f, 4, 0.0f}, 1, 2250.0f, 2250.0f);
        f.Rebuild();
        FrameModel& m = *f.sets->GetSectionModel();
        if (c.rightDepth > 200) SetTrapezoidSection(m, *f.sets, 0, e, {200, c.rightDepth, 750, 750, 750, 750});
        f.spans()->middleStripDepthMismatch = 0;
        ExpectLevels(InBand(m, 0, 2, 4000, 1, -50, 50), c.normal, "normal mode");
        EXPECT_EQ(f.spans()->middleStripDepthMismatch, c.mismatch);
        ExpectLevels(InBand(m, 1, 2, 4000, 1, 1e6f, -1e6f), c.union_, "union mode");
        // The flag is set, never cleared, by the queries.
        f.spans()->middleStripDepthMismatch = 1;
        InBand(m, 0, 2, 4000, 1, -50, 50);
        EXPECT_EQ(f.spans()->middleStripDepthMismatch, 1);
    }
}

TEST_F(FrameModelLevels, FreeEdgeOfAnExternalPanel) {
    // An external beam member 500 from its free edge, with a rebate 50 deep
    // along the edge's top: where the parts end flush with the edge the band
    // reaches it.
    Frame f;
    MakeBeam(f);
    f.general()->panelType = 1;
    f.general()->designSurfaceLevels = 0;
    for (int s = 0; s <= 4; ++s)
        for (int k = 0; k < 2; ++k) f.spans()->edgeDistance.At(s, k) = 500.0f;
    const short rebate = AddElement(*f.sets, 0, true, false, {1, 0.0f, 4, 0.0f}, 1, 400.0f, 400.0f);
    f.Rebuild();
    FrameModel& m = *f.sets->GetSectionModel();
    SetTrapezoidSection(m, *f.sets, 0, rebate, {0, 50, 100, 100, 100, 100});
    const FrameSectionRecord beam = modeltest::SectionAt(m, 4000.0f, 5);
    ASSERT_FLOAT_EQ(beam.after.bottomRight, 500.0f);
    ExpectLevels(OneSide(m, 1, 4000, 1), {1, 50, 200}, "flush");

    // The beam sticking out past the edge keeps the band about the
    // centreline, beside the beam and the rebate.
    for (int p = 1; p <= m.stripPointCount.Get(1); ++p)
        for (int side = 0; side < 2; ++side) m.layerSections.At(1, p, 5, side).bottomRight = 600.0f;
    ExpectLevels(OneSide(m, 1, 4000, 1), {1, 0, 200}, "sticking out");
}

TEST_F(FrameModelLevels, FrameEndsAndCantilever) {
    // A left cantilever 300 deep in front of spans 200 deep.
    Frame f(3, 8000.0f, 200.0f, 1, 0);
    f.spans()->slabDepth.At(0) = 300.0f;
    f.Rebuild();
    FrameModel& m = *f.sets->GetSectionModel();
    // Before the tip is measured at the tip.
    ExpectLevels(OneSide(m, 1, -100, 1), {1, 0, 300}, "before the tip");
    ExpectLevels(OneSide(m, 1, 30000, 2), {1, 0, 200}, "beyond the end");
    short point = -1;
    float top = -1, bottom = -1;
    // At the support both sides: the concrete on both, or on either.
    EXPECT_EQ(m.GetConcreteTopBottomBothSides(1, &point, 1500, &top, &bottom, -1, -1, 0), 1);
    EXPECT_FLOAT_EQ(bottom, 200);
    m.GetConcreteEnvelopeBothSides(1, &point, 1500, &top, &bottom, -1, -1, 0);
    EXPECT_FLOAT_EQ(bottom, 300);
    m.GetConcreteTopBottomBothSidesInBand(1, &point, 1500, -50, 50, &top, &bottom, -1, -1);
    EXPECT_FLOAT_EQ(bottom, 200);
    m.GetConcreteEnvelopeBothSidesInBand(1, &point, 1500, -50, 50, &top, &bottom);
    EXPECT_FLOAT_EQ(bottom, 300);

    // At the frame's two ends only the side inside the frame counts: the
    // sections outside are made shallow to show it.
    const int last = m.stripPointCount.Get(1);
    m.layerSections.At(1, 1, 4, 0).level = 100.0f;
    m.layerSections.At(1, last, 4, 1).level = 100.0f;
    EXPECT_FLOAT_EQ(OneSide(m, 1, 0, 2).bottom, 100.0f);
    m.GetConcreteTopBottomBothSides(1, &point, 0, &top, &bottom, -1, -1, 0);
    EXPECT_FLOAT_EQ(bottom, 300);
    m.GetConcreteTopBottomBothSides(1, &point, 25500, &top, &bottom, -1, -1, 0);
    EXPECT_FLOAT_EQ(bottom, 200);
    m.GetConcreteEnvelopeBothSides(1, &point, 0, &top, &bottom, -1, -1, 0);
    EXPECT_FLOAT_EQ(bottom, 300);
    m.GetConcreteTopBottomBothSides(1, &point, 24000, &top, &bottom, -1, -1, 0);
    EXPECT_FLOAT_EQ(bottom, 200);
}

TEST_F(FrameModelLevels, AnInvalidSectionFallsBackToTheStripParts) {
    Frame f;
    const short v = AddElement(*f.sets, 0, true, false, {1, 0.0f, 4, 0.0f});
    f.Rebuild();
    FrameModel& m = *f.sets->GetSectionModel();
    SetTrapezoidSection(m, *f.sets, 0, v, {150, 250, 100, 100, 100, 100});
    ExpectLevels(OneSide(m, 1, 4000, 1), {0, 0, 200}, "a void partly outside");
    ExpectLevels(OneSide(m, 0, 4000, 2), {0, 0, 200}, "the whole section");
    ExpectLevels(OneSide(m, 1, 4000, 1, 0, v), {1, 0, 200}, "the void skipped");
    short point = 0;
    float top = 0, bottom = 0;
    EXPECT_EQ(m.GetConcreteTopBottomBothSides(1, &point, 4000, &top, &bottom, -1, -1, 0), 0);
}

// ---------------------------------------------------------------- levels at the points

TEST_F(FrameModelLevels, LevelsBesideEveryPoint) {
    // 250 deep in span 2: global points at 0, 8000, 16000 and 24000.
    Frame f;
    f.spans()->slabDepth.At(2) = 250.0f;
    f.Rebuild();
    FrameModel& m = *f.sets->GetSectionModel();
    ASSERT_EQ(m.pointCount, 4);
    // The rebuild of the section model keeps them.
    EXPECT_FLOAT_EQ(m.concreteLevels.Get(0, 2, 0, 1), 250.0f);

    m.concreteLevels.Create(-1.0f, 2, 4, 2, 2);
    EXPECT_EQ(m.ComputeConcreteLevelsAtPoints(0), 1);
    // [segment][end]: the start of a segment is the right side of its first
    // point, its end the left side of the next.
    const float bottoms[4][2] = {{-1, -1}, {200, 200}, {250, 250}, {200, 200}};
    for (int seg = 0; seg < 4; ++seg)
        for (int end = 0; end < 2; ++end) {
            EXPECT_FLOAT_EQ(m.concreteLevels.Get(0, seg, end, 1), bottoms[seg][end]) << seg << " " << end;
            EXPECT_FLOAT_EQ(m.concreteLevels.Get(0, seg, end, 0), seg == 0 ? -1.0f : 0.0f) << seg << " " << end;
            EXPECT_FLOAT_EQ(m.concreteLevels.Get(1, seg, end, 1), -1.0f) << "a one-strip frame fills strip 1 only";
        }

    // A model of one point stores nothing.
    FrameModel single(4, f.sets.get());
    single.SetPoints({{1, 0.0f}});
    single.concreteLevels.Create(-1.0f, 2, 2, 2, 2);
    EXPECT_EQ(single.ComputeConcreteLevelsAtPoints(1), 1);
    for (int seg = 0; seg < 2; ++seg)
        for (int end = 0; end < 2; ++end) EXPECT_FLOAT_EQ(single.concreteLevels.Get(0, seg, end, 1), -1.0f);
}

TEST_F(FrameModelLevels, TheLevelsBesideThePointsAreTheLevelsAskedForThereAndFollowAnEdit) {
    // Two strips, drop panels at the inner supports (the section model
    // leaves such drops out) and a deeper middle span: the table the
    // section model keeps is what the level queries give at each point,
    // before and after an edit of the spans.
    Frame f;
    f.general()->numOfStrips = 2;
    for (int s = 1; s <= 3; ++s)
        for (int k = 1; k <= 2; ++k) f.spans()->middleStripWidth.At(s, k) = 3000.0f;
    f.spans()->slabDepth.At(2) = 250.0f;
    f.SetDrop(2, 400.0f, 1200.0f);
    f.SetDrop(3, 400.0f, 1200.0f);
    f.Rebuild();

    auto expectTableAsAsked = [&](const char* when) {
        FrameModel& m = *f.sets->GetSectionModel();
        ASSERT_GT(m.pointCount, 6) << when;
        for (int i = 1; i <= m.pointCount; ++i) {
            const float x = m.GetPointLocation(i);
            for (short s = 1; s <= 2; ++s)
                for (int side : {2, 1}) {
                    if ((side == 2 && i == 1) || (side == 1 && i == m.pointCount)) continue;
                    short point = 0;
                    float top = 0, bottom = 0;
                    m.GetConcreteTopBottom(s, &point, x, side, &top, &bottom, 2, -1, 0);
                    const int segment = side == 2 ? i - 1 : i;
                    const int end = side == 2 ? 1 : 0;
                    EXPECT_EQ(m.concreteLevels.Get(s - 1, segment, end, 0), top) << when << " point " << i;
                    EXPECT_EQ(m.concreteLevels.Get(s - 1, segment, end, 1), bottom) << when << " point " << i;
                }
        }
    };
    expectTableAsAsked("as built");
    auto deepestInColumnStrip = [&] {
        const FrameModel& m = *f.sets->GetSectionModel();
        float deepest = 0;
        for (int i = 1; i < m.pointCount; ++i) deepest = std::max(deepest, m.concreteLevels.Get(0, i, 0, 1));
        return deepest;
    };
    EXPECT_FLOAT_EQ(deepestInColumnStrip(), 250.0f);

    f.SetDrop(2, 500.0f, 1500.0f);
    f.spans()->slabDepth.At(2) = 300.0f;
    f.spans()->spanLength.At(2) = 9000.0f;
    f.Rebuild();
    expectTableAsAsked("after the edit");
    EXPECT_FLOAT_EQ(deepestInColumnStrip(), 300.0f);
}

TEST_F(FrameModelLevels, TheLevelsBesideLikeSpansAreTheLevelsAskedForAtEachPoint) {
    // Four like spans with like drops, two strips of unequal halves in one
    // span and a rib below the first two spans in one half of the middle
    // strip (its halves differ in depth on the extreme surfaces): the walk
    // measures many sections that are alike, and still gives at each point,
    // on both measuring surfaces, what a query there gives, with the same
    // flags.
    for (short surfaces : {0, 1}) {
        SCOPED_TRACE(surfaces);
        Frame f(4);
        f.general()->numOfStrips = 2;
        f.general()->designSurfaceLevels = surfaces;
        for (int s = 1; s <= 4; ++s)
            for (int k = 1; k <= 2; ++k) f.spans()->middleStripWidth.At(s, k) = 3000.0f;
        f.spans()->columnStripWidth.At(3, 1) = 2000.0f;
        f.spans()->middleStripWidth.At(3, 1) = 4000.0f;
        for (int support = 1; support <= 5; ++support) f.SetDrop(support, 400.0f, 1200.0f);
        const short rib = AddElement(*f.sets, 0, false, false, {1, 1000.0f, 3, 0.0f}, 1, 2500.0f, 2500.0f);
        f.Rebuild();
        FrameModel& m = *f.sets->GetSectionModel();
        SetTrapezoidSection(m, *f.sets, 0, rib, {200, 350, 150, 150, 100, 100});
        InSpansDataSet& sp = *f.spans();

        sp.middleStripDepthMismatch = 0;
        f.sets->ClearErrors();
        const int walked = m.ComputeConcreteLevelsAtPoints(1);
        const int walkMismatch = sp.middleStripDepthMismatch;
        const int walkErrors = f.sets->GetErrorCount();

        sp.middleStripDepthMismatch = 0;
        int asked = 1;
        ASSERT_GT(m.pointCount, 12);
        for (int i = 1; i <= m.pointCount; ++i) {
            const float x = m.GetPointLocation(i);
            for (short s = 1; s <= 2; ++s)
                for (int side : {2, 1}) {
                    if ((side == 2 && i == 1) || (side == 1 && i == m.pointCount)) continue;
                    short point = 0;
                    float top = 0, bottom = 0;
                    if (!m.GetConcreteTopBottom(s, &point, x, side, &top, &bottom, 2, -1, 0)) asked = 0;
                    const int segment = side == 2 ? i - 1 : i;
                    const int end = side == 2 ? 1 : 0;
                    EXPECT_EQ(m.concreteLevels.Get(s - 1, segment, end, 0), top) << "point " << i << " strip " << s;
                    EXPECT_EQ(m.concreteLevels.Get(s - 1, segment, end, 1), bottom) << "point " << i << " strip " << s;
                }
        }
        EXPECT_EQ(walked, asked);
        EXPECT_EQ(walkMismatch, sp.middleStripDepthMismatch);
        EXPECT_EQ(walkErrors, asked ? 0 : walkErrors);
    }
}

TEST_F(FrameModelLevels, PointsWhoseLevelsCannotBeFoundAreReported) {
    for (short strips : {1, -2}) {
        SCOPED_TRACE(strips);
        Frame f;
        f.spans()->slabDepth.At(2) = 250.0f;
        f.general()->numOfStrips = strips;
        for (int s = 1; s <= 3; ++s)
            for (int k = 1; k <= 2; ++k) f.spans()->middleStripWidth.At(s, k) = 3000.0f;
        // A void below the slab from the frame's start to support 2.
        const short v = AddElement(*f.sets, 0, true, false, {1, 0.0f, 2, 0.0f});
        f.Rebuild();
        FrameModel& m = *f.sets->GetSectionModel();
        SetTrapezoidSection(m, *f.sets, 0, v, {150, 250, 100, 100, 100, 100});
        f.sets->ClearErrors();

        // Without a report the levels are stored all the same.
        EXPECT_EQ(m.ComputeConcreteLevelsAtPoints(0), 1);
        EXPECT_EQ(f.sets->GetErrorCount(), 0);
        EXPECT_FLOAT_EQ(m.concreteLevels.Get(0, 1, 0, 1), 200.0f);

        // Reported: points 1 and 2 fail; a point failing in strip 1 warns
        // once for every strip.
        EXPECT_EQ(m.ComputeConcreteLevelsAtPoints(1), 0);
        ASSERT_EQ(f.sets->GetErrorCount(), strips == 1 ? 2 : 4);
        for (int i = 0; i < f.sets->GetErrorCount(); ++i) {
            const CError* e = f.sets->GetError(i);
            EXPECT_EQ(e->msgId, 15137);
            EXPECT_EQ(e->isWarning, 1);
            EXPECT_EQ(e->record, -1);
            EXPECT_EQ(e->field, -1);
            EXPECT_EQ(e->gridId, 16);
        }
        EXPECT_FLOAT_EQ(m.concreteLevels.Get(1, 2, 0, 1), strips == 1 ? 0.0f : 250.0f);

        // The void along the whole frame: every query fails.
        f.sets->GetElementsDataSet()->elementRecords.At(0, v).rightReferenceColumn = 4;
        f.sets->ClearErrors();
        EXPECT_EQ(m.ComputeConcreteLevelsAtPoints(0), 1);
        EXPECT_EQ(f.sets->GetErrorCount(), 0);
        EXPECT_EQ(m.ComputeConcreteLevelsAtPoints(1), 0);
        EXPECT_EQ(f.sets->GetErrorCount(), strips == 1 ? 4 : 8);
    }
}

// ---------------------------------------------------------------- shapes at a location

TEST(FrameModelShapeKinds, FromTheFlagsWord) {
    struct Case {
        unsigned flags;
        short kind;
    };
    for (const Case& c : {Case{0, 4}, Case{1, 2}, Case{4, 3}, Case{5, 1}, Case{2, 8}, Case{3, 6}, Case{6, 7},
                          Case{7, 5}, Case{8, 12}, Case{9, 10}, Case{12, 11}, Case{13, 9}, Case{10, 12}, Case{15, 9}}) {
        short kind = -1;
        FrameModel::GetShapeKind(&c.flags, &kind);
        EXPECT_EQ(kind, c.kind) << c.flags;
    }
}

TEST_F(FrameModelLevels, SectionShapesAtALocation) {
    Frame f;
    // Three circular voids at -500, 0 and 500 from 0 to 12000, and a
    // trapezoid of kind 8 (flag 2), which adds no shape.
    const short ducts = AddElement(*f.sets, 1, true, true, {1, 0.0f, 2, 4000.0f}, 3, -500.0f, 500.0f);
    const short other = AddElement(*f.sets, 0, false, false, {1, 0.0f, 4, 0.0f});
    f.sets->GetElementsDataSet()->elementRecords.At(0, other).flags = 2;
    f.Rebuild();
    FrameModel& m = *f.sets->GetSectionModel();
    sectiontest::SetCircleSection(m, *f.sets, ducts, 100.0f, 60.0f);
    SetTrapezoidSection(m, *f.sets, 0, other, {200, 300, 100, 100, 100, 100});

    struct Case {
        const char* what;
        float x;
        int side;
        short skipGroup, skipElement;
        int shapes;
    };
    const Case cases[] = {
        {"the slab and three ducts", 4000, 1, -1, -1, 4},
        {"at the ducts' start, after it", 0, 1, -1, -1, 4},
        {"at the ducts' start, before it", 0, 2, -1, -1, 1},
        {"at their end, before it", 12000, 2, -1, -1, 4},
        {"at their end, after it", 12000, 1, -1, -1, 1},
        {"the circular group skipped", 4000, 1, 1, -1, 1},
        {"one duct's record skipped", 4000, 1, 1, ducts, 1},
        {"no such group", 4000, 1, 5, -1, 4},
    };
    for (const Case& c : cases) {
        CShapeList list;
        m.BuildSectionShapesAt(1, c.x, c.side, &list, c.skipGroup, c.skipElement);
        EXPECT_EQ(list.GetCount(), c.shapes) << c.what;
    }
    CShapeList list;
    m.BuildSectionShapesAt(1, 4000, 1, &list, -1, -1);
    ASSERT_EQ(list.GetCount(), 4);
    // Part 3 only (4 shares its band): the slab 6000 x 200, then the
    // ducts at -500, 0 and 500, by the corners of their squares.
    EXPECT_FLOAT_EQ(list.GetAt(0)->GetOrigin().x, -3000.0f);
    EXPECT_FLOAT_EQ(list.GetAt(0)->GetOrigin().y, 0.0f);
    EXPECT_EQ(list.GetAt(0)->IsSolid(), 1);
    const float xs[] = {-530, -30, 470};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(list.GetAt(i)->GetOrigin().x, xs[i - 1]) << i;
        EXPECT_FLOAT_EQ(list.GetAt(i)->GetOrigin().y, 70.0f) << i;
        EXPECT_EQ(list.GetAt(i)->IsSolid(), 0) << i;
    }
    EXPECT_NEAR(list.GetArea(), 1.2e6 - 3 * 3.14159265 * 900, 0.5);

    // An element's section varies linearly between the points: its centre
    // 100 deep at the frame's start and 160 at the ducts' end, where the
    // build cut the frame.
    const int index = ducts + f.sets->GetElementsDataSet()->GetElementCount(0);
    ASSERT_FLOAT_EQ(m.GetStripPointLocation(1, 2), 12000.0f);
    m.elementSections.At(2, index, 0).value1 = 160.0f;
    FrameSectionRecord r;
    short point = 1, element = ducts;
    m.GetElementSectionAt(6000.0f, 1, &point, 1, &element, &r);
    EXPECT_FLOAT_EQ(r.after.circleDepth, 130.0f);
    EXPECT_FLOAT_EQ(r.before.circleDepth, 130.0f);
    EXPECT_FLOAT_EQ(r.after.circleDiameter, 60.0f);
    EXPECT_EQ(point, 1);
    m.GetElementSectionAt(0.005f, 1, &point, 1, &element, &r);
    EXPECT_FLOAT_EQ(r.after.circleDepth, 100.0f);

    // A part whose flags give kinds 9 to 12 is concrete of code 2 here.
    f.layers()->layerReserved.At(1, 3) = 8;
    CShapeList capped;
    m.BuildSectionShapesAt(1, 4000, 2, &capped, 1, -1);
    ASSERT_EQ(capped.GetCount(), 1);
    EXPECT_EQ(capped.GetAt(0)->IsSolid(), 2);
}

// ---------------------------------------------------------------- point lookups

TEST_F(FrameModelLevels, PointLookups) {
    Frame f;
    f.Rebuild();
    FrameModel& m = *f.sets->GetSectionModel();
    m.SetPoints({{1, 0.0f}, {1, 2000.0f}, {1, 4000.0f}, {1, 6000.0f}, {1, 7000.0f}, {2, 2000.0f}});
    struct Case {
        float x;
        short index;
    };
    for (const Case& c : {Case{7000.005f, 5}, Case{8500, 5}, Case{1000, 1}, Case{-50, 1}, Case{6999.995f, 5},
                          Case{10000, 6}, Case{10000.005f, 6}}) {
        short index = -1;
        m.FindGlobalPointAt(&index, c.x);
        EXPECT_EQ(index, c.index) << c.x;
    }
    // Beyond the last point, or with one point, nothing is written.
    short index = -1;
    m.FindGlobalPointAt(&index, 10100);
    EXPECT_EQ(index, -1);
    m.SetPoints({{1, 0.0f}});
    m.FindGlobalPointAt(&index, 0);
    EXPECT_EQ(index, -1);

    // The strip points of a plate with a drop: 0, 6500, 9500 and 24000.
    Frame d;
    d.SetDrop(2, 400.0f, 1500.0f);
    d.Rebuild();
    FrameModel& dm = *d.model();
    ASSERT_EQ(modeltest::StripLocations(dm, 1), (std::vector<float>{0, 6500, 9500, 24000}));
    struct Near {
        float x;
        short point;
    };
    for (const Near& c : {Near{9501.9f, 3}, Near{9498.1f, 3}, Near{6502, 4}, Near{1.5f, 1}, Near{24000, 4},
                          Near{-1.9f, 1}, Near{15000, 4}})
        EXPECT_EQ(dm.FindStripPointNear(1.7f, c.x), c.point) << c.x;
    EXPECT_EQ(dm.FindStripPointNear(2.0f, 100), 0);
}

}  // namespace frame_model_levels_test
