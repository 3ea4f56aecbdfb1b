// The concrete elements of the Elements page in the input model of frames
// made by File > New > Frame: their members over the model's segments,
// their contacts with the strip parts, and what the elevation and the plan
// draw of them.
//
// The frames: three spans of 8000 with a 250 slab and 8000 panels; the
// supports stand at 0, 8000, 16000 and 24000. Every element runs from 2000
// to 6000 in span 1 (support 1 plus 2000 to support 1 plus 6000).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "input/layers_steps/InElementsDataSet.h"
#include "model/FrameModel.h"
#include "tests/input/loads/LoadsTestSupport.h"
#include "tests/model/OutlineSegments.h"

namespace frame_model_element_outline_test {

using outline_segments::Covered;
using outline_segments::Segment;
using outline_segments::Segments;
using outline_segments::StyleOf;

struct Trapezoid {
    bool isVoid = false;
    float top = 0, depth = 0, topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0;
};

class FrameModelElementOutline : public loadstest::NewFrameFixture {
protected:
    // An element added as the Elements page adds it (kind 0 trapezoidal,
    // 1 circular), its values entered, from 2000 to 6000.
    ElementRecord& Add(FrameDataSets& sets, int kind, bool isVoid) {
        InElementsDataSet& el = *sets.GetElementsDataSet();
        EXPECT_TRUE(el.AddElement(isVoid ? 1 : 0, kind, el.GetElementCount(kind)));
        ElementRecord& e = el.elementRecords.At(kind, el.GetElementCount(kind));
        e.leftReferenceColumn = 1, e.leftDistance = 2000.0f;
        e.rightReferenceColumn = 1, e.rightDistance = 6000.0f;
        return e;
    }
    void AddTrapezoid(FrameDataSets& sets, const Trapezoid& t) {
        ElementRecord& e = Add(sets, 0, t.isVoid);
        e.depthTop = t.top, e.elementDepth = t.depth;
        e.widthTopLeft = t.topLeft, e.widthTopRight = t.topRight;
        e.widthBottomLeft = t.bottomLeft, e.widthBottomRight = t.bottomRight;
    }
    void AddCircle(FrameDataSets& sets, bool isVoid, float depth, float diameter, float offset = 0.0f) {
        ElementRecord& e = Add(sets, 1, isVoid);
        e.depthToCentroid = depth, e.diameter = diameter;
        e.groupWidthLeft = e.groupWidthRight = offset;
    }
};

// The segment that starts at x, 0 when none does.
short SegmentAt(const FrameModel& m, float x) {
    for (short g = 1; g < m.GetPointCount(); ++g)
        if (std::fabs(m.GetPointLocation(g) - x) < 0.5f) return g;
    return 0;
}

// The strip part of the column strip present over the segment and lying at
// the given top depth, -1 when none does.
short PartAt(const FrameModel& m, short segment, float topDepth) {
    for (short i = 0; i < m.pointProperties.GetExtent(1); ++i) {
        const FramePointProperties p = m.pointProperties.Get(segment, i);
        if (p.present && std::fabs(p.levels[0] - topDepth) < 0.5f) return i;
    }
    return -1;
}

// A solid trapezoidal rib 200 deep under the 250 slab, 300 wide at the
// soffit and 200 at its bottom: its bottom at -450 and its ends at 2000 and
// 6000 in the elevation; in the plan its sides at the soffit (+-150) and at
// its bottom (+-100) lie under the slab, dashed.
TEST_F(FrameModelElementOutline, ASolidRibBelowTheSlabShowsItsOutline) {
    FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
    AddTrapezoid(sets, {false, 250, 200, 150, 150, 100, 100});
    sets.RebuildModels(0);
    const FrameModel& m = *sets.GetFrameModel();
    EXPECT_FLOAT_EQ(Covered(m, 1, -450, -200, 24200, 0), 4000.0f);
    EXPECT_FLOAT_EQ(Covered(m, 1, -450, 2000, 6000, 0), 4000.0f);
    EXPECT_EQ(StyleOf(m, 1, 2000, -250, 2000, -450), 0);
    EXPECT_EQ(StyleOf(m, 1, 6000, -250, 6000, -450), 0);
    // The slab keeps its top and soffit along the whole frame.
    for (float level : {0.0f, -250.0f}) EXPECT_FLOAT_EQ(Covered(m, 1, level, -200, 24200, 0), 24400.0f) << level;
    for (float y : {-150.0f, 150.0f, -100.0f, 100.0f}) {
        EXPECT_FLOAT_EQ(Covered(m, 2, y, 2000, 6000, 1), 4000.0f) << y;
        EXPECT_FLOAT_EQ(Covered(m, 2, y, -200, 24200, 0), 0.0f) << y;
    }
    // The elevation reaches down to the rib: its margin is 0.03 x 3000 = 90
    // at most, a tenth of the 450 of depth (45), and a quarter of that for
    // the break symbols.
    float top = 0, bottom = 0;
    m.GetExtents(1, &top, &bottom);
    EXPECT_FLOAT_EQ(bottom, -450.0f - 45.0f - 11.25f);
}

// A void 100 deep from 75 below the top, 600 wide, inside the slab: its top
// and bottom (-75 and -175) dashed in the elevation, its sides (+-300)
// dashed in the plan; the slab's faces stay whole.
TEST_F(FrameModelElementOutline, AVoidInsideTheSlabShowsItsHiddenEdges) {
    FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
    AddTrapezoid(sets, {true, 75, 100, 300, 300, 300, 300});
    sets.RebuildModels(0);
    const FrameModel& m = *sets.GetFrameModel();
    for (float level : {-75.0f, -175.0f}) {
        EXPECT_FLOAT_EQ(Covered(m, 1, level, 2000, 6000, 1), 4000.0f) << level;
        EXPECT_FLOAT_EQ(Covered(m, 1, level, -200, 24200, 0), 0.0f) << level;
    }
    for (float y : {-300.0f, 300.0f}) EXPECT_FLOAT_EQ(Covered(m, 2, y, 2000, 6000, 1), 4000.0f) << y;
    for (float level : {0.0f, -250.0f}) EXPECT_FLOAT_EQ(Covered(m, 1, level, -200, 24200, 0), 24400.0f) << level;
    EXPECT_FLOAT_EQ(Covered(m, 2, 4000, -200, 24200, 0), 24400.0f);
}

// A circular void of diameter 150 at 125 below the top, its centre 500 to
// the left of the centreline (lateral -500): in the elevation its top and
// bottom (-50 and -200) dashed, in the plan its sides at -575 and -425
// dashed; at its ends the section's quarter arcs give the lines across it,
// dashed too: the void's ends lie inside the slab, behind its side face in
// the elevation and under its top in the plan.
// The plan's circles are the round columns': a void along the frame draws
// none.
TEST_F(FrameModelElementOutline, ACircularVoidShowsItsTopBottomAndSides) {
    FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
    AddCircle(sets, true, 125, 150, 500);
    sets.RebuildModels(0);
    const FrameModel& m = *sets.GetFrameModel();
    for (float level : {-50.0f, -200.0f}) EXPECT_FLOAT_EQ(Covered(m, 1, level, 2000, 6000, 1), 4000.0f) << level;
    for (float y : {-575.0f, -425.0f}) EXPECT_FLOAT_EQ(Covered(m, 2, y, 2000, 6000, 1), 4000.0f) << y;
    EXPECT_FLOAT_EQ(Covered(m, 2, 575.0f, -200, 24200, 1), 0.0f);
    for (float x : {2000.0f, 6000.0f}) {
        EXPECT_EQ(StyleOf(m, 1, x, -50, x, -125), 1) << x;
        EXPECT_EQ(StyleOf(m, 1, x, -125, x, -200), 1) << x;
        EXPECT_EQ(StyleOf(m, 2, x, -575, x, -500), 1) << x;
    }
    float x, y, unused, radius;
    int style;
    EXPECT_FALSE(m.GetOutlineCircle(2, 1, &x, &y, &unused, &radius, &style));
}

// Round columns give the plan's circles; a circular void beside them
// changes none of them.
TEST_F(FrameModelElementOutline, RoundColumnsKeepTheirPlanCirclesBesideACircularVoid) {
    NewFrameSettings s = loadstest::PlateFrame(3, 8000.0f);
    FrameDataSets& sets = Make(s);
    sets.GetColumnsDataSet()->columnDiameter.At(2, 1) = 500.0f;
    sets.RebuildModels(0);
    std::vector<std::vector<float>> before;
    float x, y, unused, radius;
    int style;
    for (int i = 1; sets.GetFrameModel()->GetOutlineCircle(2, i, &x, &y, &unused, &radius, &style); ++i)
        before.push_back({x, y, radius, static_cast<float>(style)});
    ASSERT_FALSE(before.empty());
    AddCircle(sets, true, 125, 150, 500);
    sets.RebuildModels(0);
    std::vector<std::vector<float>> after;
    for (int i = 1; sets.GetFrameModel()->GetOutlineCircle(2, i, &x, &y, &unused, &radius, &style); ++i)
        after.push_back({x, y, radius, static_cast<float>(style)});
    EXPECT_EQ(after, before);
}

// The members of every element over the segments: slots running over the
// members of all elements, the same in every segment; members spread
// evenly between the group's first and last offsets.
TEST_F(FrameModelElementOutline, ElementMembersTakeTheirSlotsAndPlaces) {
    FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
    AddTrapezoid(sets, {false, 250, 100, 50, 50, 50, 50});
    AddTrapezoid(sets, {true, 50, 100, 50, 50, 50, 50});
    InElementsDataSet& el = *sets.GetElementsDataSet();
    ElementRecord& three = el.elementRecords.At(0, 2);
    three.numberInGroup = 3, three.groupWidthLeft = -600.0f, three.groupWidthRight = 600.0f;
    three.rightDistance = 9000.0f;  // into span 2
    sets.RebuildModels(0);
    const FrameModel& m = *sets.GetFrameModel();
    EXPECT_EQ(m.segmentElementCount, 4);
    const short first = SegmentAt(m, 2000), later = SegmentAt(m, 6000);
    ASSERT_GT(first, 0);
    ASSERT_GT(later, 0);
    EXPECT_EQ(m.pointRecords.Get(first, 1).kind, 4);
    EXPECT_EQ(m.pointRecords.Get(later, 1).kind, 0);  // the first element ends at 6000
    // Member m's left widths are the section's right widths (50) plus its
    // offset, its right widths the left ones less it: -600, 0 and 600.
    for (short s : {first, later})
        for (int member = 1; member <= 3; ++member) {
            const FramePointRecord r = m.pointRecords.Get(s, 1 + member);
            const float offset = -600.0f + 600.0f * static_cast<float>(member - 1);
            EXPECT_EQ(r.kind, 2) << s << " " << member;
            EXPECT_EQ(r.groupNumber, member);
            EXPECT_EQ(r.linkElement, 2);
            EXPECT_FLOAT_EQ(r.firstSides[0], 50.0f + offset);
            EXPECT_FLOAT_EQ(r.secondSides[0], 50.0f - offset);
            EXPECT_FLOAT_EQ(r.levels[0], 50.0f);
            EXPECT_FLOAT_EQ(r.levels[1], 150.0f);
        }
}

// A group of 30000 members (a count no frame has, as a damaged file or a
// slip of the keyboard gives it): the segment tables take the first 1000
// members, and the model and its outline are built as for any frame.
TEST_F(FrameModelElementOutline, AHugeGroupKeepsTheSegmentTablesBounded) {
    FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
    AddTrapezoid(sets, {true, 75, 100, 20, 20, 20, 20});
    ElementRecord& group = sets.GetElementsDataSet()->elementRecords.At(0, 1);
    group.numberInGroup = 30000, group.groupWidthLeft = -3000.0f, group.groupWidthRight = 3000.0f;
    sets.RebuildModels(0);
    const FrameModel& m = *sets.GetFrameModel();
    EXPECT_EQ(m.segmentElementCount, FrameModel::kMaxSurveyedMembers);
    EXPECT_LE(m.pointRecords.GetExtent(1), FrameModel::kMaxSurveyedMembers + 1);
    EXPECT_FLOAT_EQ(Covered(m, 1, -75, 2000, 6000, 1), 4000.0f);
}

// A void through the whole depth at the slab's edge (entered 4000 to the
// left and -3500 to the right: from 3500 to 4000 on the model's right): the
// plan's slab edge steps in to 3500 from 2000 to 6000, and the notch's ends
// are drawn across from 3500 to 4000.
TEST_F(FrameModelElementOutline, ANotchAtTheSlabEdgeMovesTheEdgeIn) {
    FrameDataSets& sets = Make(loadstest::PlateFrame(3, 8000.0f));
    AddTrapezoid(sets, {true, 0, 250, 4000, -3500, 4000, -3500});
    sets.RebuildModels(0);
    const FrameModel& m = *sets.GetFrameModel();
    EXPECT_FLOAT_EQ(Covered(m, 2, 3500, 2000, 6000, 0), 4000.0f);
    EXPECT_FLOAT_EQ(Covered(m, 2, 4000, -200, 24200, 0), 20400.0f);
    for (float x : {2000.0f, 6000.0f}) EXPECT_EQ(StyleOf(m, 2, x, 3500, x, 4000), 0) << x;
}

// Where an element lies against strip 1's parts: a table of cases over the
// segment from 2000 on.
TEST_F(FrameModelElementOutline, ElementsAreLinkedToThePartsTheyTouch) {
    struct Case {
        const char* what;
        bool beam;
        bool circle;
        Trapezoid t;
        int side;        // the link looked at
        bool toSlab;     // linked to the slab part (else to none)
        int corner = -1; // a corner link that must name the slab too
    };
    const Case cases[] = {
        // A void flush with the slab's soffit opens it there.
        {"void on the soffit", false, false, {true, 150, 100, 100, 100, 100, 100}, 1, true},
        // The same void over a downturn beam that covers that stretch.
        {"void over a beam", true, false, {true, 150, 100, 100, 100, 100, 100}, 1, false},
        // A solid hanging below the slab lies against its soffit.
        {"rib below", false, false, {false, 250, 200, 150, 150, 100, 100}, 1, true},
        {"rib 0.09 low", false, false, {false, 250.09f, 200, 150, 150, 100, 100}, 1, true},
        {"rib 0.1 low", false, false, {false, 250.1f, 200, 150, 150, 100, 100}, 1, false},
        // A void through the whole depth at the slab's edge: entered 4000
        // to the left and -3500 to the right, it lies from 3500 to 4000 on
        // the model's right (the model sees the frame from its right end),
        // its right side on the slab's and the slab's top-right corner met.
        {"notch at the edge", false, false, {true, 0, 250, 4000, -3500, 4000, -3500}, 3, true, 2},
        {"circle", false, true, {}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDataSets& sets = Make(c.beam ? loadstest::OnBeams(loadstest::PlateFrame(3, 8000.0f), 6, 600.0f, 400.0f)
                                          : loadstest::PlateFrame(3, 8000.0f));
        if (c.circle) AddCircle(sets, true, 200, 100);
        else AddTrapezoid(sets, c.t);
        sets.RebuildModels(0);
        // Every model links its elements: the section model as well.
        for (const FrameModel* m : {sets.GetFrameModel(), sets.GetSectionModel()}) {
            const short g = SegmentAt(*m, 2000);
            ASSERT_GT(g, 0);
            const short slab = PartAt(*m, g, 0.0f);
            ASSERT_GE(slab, 0);
            const FramePointRecord r = m->pointRecords.Get(g, 1);
            EXPECT_EQ(r.sideLink[c.side], c.toSlab ? slab : -1) << m->GetMode();
            if (c.corner >= 0) EXPECT_EQ(r.cornerLink[c.corner], slab) << m->GetMode();
            if (c.circle)
                for (int k = 0; k < 4; ++k) EXPECT_EQ(r.sideLink[k] + r.cornerLink[k], -2);
        }
    }
}

}  // namespace frame_model_element_outline_test
