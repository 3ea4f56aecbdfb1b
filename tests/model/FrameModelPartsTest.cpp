// The build pass over the geometry: the kinds of the columns, the points the
// strips get from drop panels, beams and transverse beams, and the section
// parts on both sides of each point.
#include <gtest/gtest.h>

#include <vector>

#include "tests/document/FrameTestSupport.h"
#include "tests/model/FrameModelSupport.h"

using modeltest::Frame;
using modeltest::SectionAt;
using modeltest::StripLocations;

namespace frame_model_parts_test {

using FrameModelParts = frametest::FrameFixture;
using Locations = std::vector<float>;

// The structural depth (the bottom of part 3) on both sides of x.
std::pair<float, float> DepthAt(FrameModel& m, float x) {
    const FrameSectionRecord r = SectionAt(m, x, 3);
    return {r.before.bottomDepth, r.after.bottomDepth};
}

TEST_F(FrameModelParts, DropCountsFromJustOverOneTenthLong) {
    for (float length : {0.1f, 0.11f}) {
        SCOPED_TRACE(length);
        Frame f;
        f.SetDrop(2, 400.0f, 1500.0f);
        f.drops()->lengthRightTop.At(2) = length;
        f.drops()->lengthBottom.At(2, 2) = length;
        f.Rebuild();
        FrameModel& m = *f.model();
        EXPECT_EQ(m.columnDropKind.Get(1, 2, 1), 2);
        EXPECT_EQ(m.columnDropKind.Get(1, 2, 2), length > 0.1f ? 2 : 0);
        // A one-strip frame has no middle-strip kinds.
        EXPECT_EQ(m.columnDropKind.GetExtent(0), 2);
        EXPECT_EQ(m.columnDropKind.Get(2, 2, 1), 0);
    }
}

TEST_F(FrameModelParts, DropUnderAWideEnoughBeamHangsUnderTheBeam) {
    struct Case {
        float beamWidth;
        float otherDropLength;  // of the drop at support 3 into span 2
        short kind;
    };
    // Top widths 1000 + 1000: a beam at least 2000 wide carries the drop,
    // continuous or not.
    for (const Case& c : {Case{2000.0f, 0.0f, 3}, Case{2000.0f, 6000.0f, 3}, Case{1999.0f, 0.0f, 2},
                          Case{1999.0f, 6000.0f, 5}}) {
        SCOPED_TRACE(c.beamWidth * 10 + c.otherDropLength);
        Frame f;
        for (int s = 1; s <= 3; ++s) f.SetBeam(s, 300.0f, c.beamWidth, c.beamWidth);
        f.SetDrop(2, 500.0f, 2000.0f);
        f.SetDrop(3, 500.0f, 0.0f);
        f.drops()->lengthLeftTop.At(3) = c.otherDropLength;
        f.drops()->lengthBottom.At(3, 1) = c.otherDropLength;
        f.Rebuild();
        EXPECT_EQ(f.model()->columnDropKind.Get(1, 2, 2), c.kind);
    }
}

TEST_F(FrameModelParts, TransverseBeamCountsOnlyWhenDeeperThanTheSlabs) {
    Frame f;
    f.spans()->slabDepth.At(2) = 250.0f;
    f.SetTransverseBeam(2, 1, 250.0f, 500.0f, 500.0f);  // as deep as the deeper slab
    f.SetTransverseBeam(3, 1, 250.1f, 500.0f, 500.0f);
    f.Rebuild();
    EXPECT_EQ(f.model()->transverseBeamKind.Get(2), 0);
    EXPECT_EQ(f.model()->transverseBeamKind.Get(3), 1);
}

TEST_F(FrameModelParts, SlabStepInsideATransverseBeamNeedsNoColumnPoint) {
    Frame f;
    f.spans()->slabDepth.At(2) = 250.0f;
    f.SetTransverseBeam(2, 1, 400.0f, 500.0f, 500.0f);
    f.Rebuild();
    FrameModel& m = *f.model();
    // The beam's two faces, and the column point at support 3 where the
    // slab steps back without a beam.
    EXPECT_EQ(StripLocations(m, 1), (Locations{0, 7500, 8500, 16000, 24000}));
    // Upright faces: the beam's depth on the side facing it.
    EXPECT_EQ(DepthAt(m, 7500.0f), std::make_pair(200.0f, 400.0f));
    EXPECT_EQ(DepthAt(m, 8500.0f), std::make_pair(400.0f, 250.0f));
    EXPECT_EQ(DepthAt(m, 8000.0f), std::make_pair(400.0f, 400.0f));
    // The section model counts no transverse beam: the slab's depth within
    // the beam's width too.
    EXPECT_EQ(DepthAt(m, 8200.0f), std::make_pair(400.0f, 400.0f));
    EXPECT_EQ(DepthAt(*f.sets->GetSectionModel(), 8200.0f), std::make_pair(250.0f, 250.0f));
}

TEST_F(FrameModelParts, SlopedTransverseBeamFacesChangeTheDepthLinearly) {
    Frame f;
    f.SetTransverseBeam(2, 1, 500.0f, 600.0f, 300.0f);
    f.Rebuild();
    FrameModel& m = *f.model();
    EXPECT_EQ(StripLocations(m, 1), (Locations{0, 7400, 7700, 8300, 8600, 24000}));
    EXPECT_EQ(DepthAt(m, 8300.0f), std::make_pair(500.0f, 500.0f));
    EXPECT_EQ(DepthAt(m, 8600.0f), std::make_pair(200.0f, 200.0f));
    EXPECT_FLOAT_EQ(DepthAt(m, 8450.0f).first, 350.0f);
    EXPECT_FLOAT_EQ(DepthAt(m, 7550.0f).first, 350.0f);
}

TEST_F(FrameModelParts, DropsThatMeetAddOnlyTheirOuterEdges) {
    Frame f;
    f.SetDrop(2, 400.0f, 4000.0f);
    f.SetDrop(3, 400.0f, 4000.0f);
    f.Rebuild();
    FrameModel& m = *f.model();
    EXPECT_EQ(m.columnDropKind.Get(1, 2, 2), 5);
    EXPECT_EQ(StripLocations(m, 1), (Locations{0, 4000, 20000, 24000}));
    EXPECT_EQ(DepthAt(m, 12000.0f), std::make_pair(200.0f, 200.0f));
    const FrameSectionRecord drop = SectionAt(m, 12000.0f, 5);
    EXPECT_FLOAT_EQ(drop.after.bottomDepth, 400.0f);

    // Drops of different depth meeting at mid-span: one point where the
    // section changes from one to the other.
    f.SetDrop(3, 450.0f, 4000.0f);
    f.Rebuild();
    EXPECT_EQ(StripLocations(m, 1), (Locations{0, 4000, 12000, 20000, 24000}));
    const FrameSectionRecord step = SectionAt(m, 12000.0f, 5);
    EXPECT_FLOAT_EQ(step.before.bottomDepth, 400.0f);
    EXPECT_FLOAT_EQ(step.after.bottomDepth, 450.0f);
}

TEST_F(FrameModelParts, TaperedDropGetsItsBottomEdgeWhenLongerThanOne) {
    for (float bottom : {1.0f, 1.5f}) {
        SCOPED_TRACE(bottom);
        Frame f;
        // A drop at support 2 reaching only into span 2, tapering from the
        // bottom length to a top length of 1500.
        f.SetDrop(2, 400.0f, 0.0f);
        f.drops()->lengthRightTop.At(2) = 1500.0f;
        f.drops()->lengthBottom.At(2, 2) = bottom;
        f.Rebuild();
        FrameModel& m = *f.model();
        const Locations expected =
            bottom > 1.0f ? Locations{0, 8000, 8001.5f, 9500, 24000} : Locations{0, 8000, 9500, 24000};
        EXPECT_EQ(StripLocations(m, 1), expected);
        // The depth tapers from the bottom length to the slab at the top
        // length.
        EXPECT_EQ(DepthAt(m, 8000.0f).second, 200.0f);
        const FrameSectionRecord end = SectionAt(m, 9500.0f, 5);
        EXPECT_FLOAT_EQ(end.before.bottomDepth, 200.0f);
        EXPECT_FLOAT_EQ(end.after.bottomDepth, 200.0f);
    }
}

TEST_F(FrameModelParts, DropDepthIsFullUpToItsBottomLength) {
    Frame f;
    f.SetDrop(2, 400.0f, 1500.0f);
    f.drops()->lengthBottom.At(2, 1) = 1000.0f;
    f.drops()->lengthBottom.At(2, 2) = 1000.0f;
    f.Rebuild();
    FrameModel& m = *f.model();
    EXPECT_EQ(StripLocations(m, 1), (Locations{0, 6500, 7000, 9000, 9500, 24000}));
    auto dropBottom = [&](float x) {
        const FrameSectionRecord r = SectionAt(m, x, 5);
        return std::make_pair(r.before.bottomDepth, r.after.bottomDepth);
    };
    EXPECT_EQ(dropBottom(9000.0f), std::make_pair(400.0f, 400.0f));
    EXPECT_EQ(dropBottom(7000.0f), std::make_pair(400.0f, 400.0f));
    EXPECT_EQ(dropBottom(6500.0f), std::make_pair(200.0f, 200.0f));
    EXPECT_FLOAT_EQ(dropBottom(9250.0f).first, 300.0f);
    // Top and bottom lengths within 0.5 of each other keep the bottom
    // widths along the slope.
    DropSection section;
    PointSectionValues values;
    f.drops()->widthBottom.At(2, 1) = 600.0f;
    f.drops()->lengthBottom.At(2, 2) = 1499.6f;
    m.GetDropSectionAt(1, 2, 1499.8f, 2, &values, &section);
    EXPECT_FLOAT_EQ(section.bottomRight, 600.0f);
    f.drops()->lengthBottom.At(2, 2) = 1000.0f;
    m.GetDropSectionAt(1, 2, 1250.0f, 2, &values, &section);
    EXPECT_FLOAT_EQ(section.bottomRight, 800.0f);
}

TEST_F(FrameModelParts, ExternalPanelPutsTheEdgeOnTheRight) {
    Frame f;
    f.general()->panelType = 1;
    for (int s = 1; s <= 3; ++s) {
        f.spans()->edgeDistance.At(s, 0) = 1000.0f;
        f.spans()->edgeDistance.At(s, 1) = 1000.0f;
    }
    f.SetDrop(2, 400.0f, 1500.0f);
    f.Rebuild();
    FrameModel& m = *f.model();
    const FrameSectionRecord panel = SectionAt(m, 4000.0f, 3);
    EXPECT_FLOAT_EQ(panel.after.topLeft, 5000.0f);
    EXPECT_FLOAT_EQ(panel.after.topRight, 1000.0f);
    const FrameSectionRecord strip = SectionAt(m, 4000.0f, 4);
    EXPECT_FLOAT_EQ(strip.after.topLeft, 5000.0f);
    EXPECT_FLOAT_EQ(strip.after.topRight, 1000.0f);
    const FrameSectionRecord drop = SectionAt(m, 8000.0f, 5);
    EXPECT_FLOAT_EQ(drop.after.topRight, 1000.0f);
    EXPECT_FLOAT_EQ(drop.after.bottomRight, 1000.0f);
    EXPECT_FLOAT_EQ(drop.after.topLeft, 1000.0f);
}

TEST_F(FrameModelParts, MiddleStripDropCarriesItsDepthOnly) {
    Frame f;
    InGeneralDataSet* g = f.general();
    g->numOfStrips = 2;
    g->stripWidthType = 0;
    for (int s = 1; s <= 3; ++s)
        for (int k = 1; k <= 2; ++k) f.spans()->middleStripWidth.At(s, k) = 3000.0f;
    // 5000 of drop against a column strip of 3000: it reaches well into the
    // middle strip.
    f.SetDrop(2, 400.0f, 1500.0f, 2500.0f);
    f.Rebuild();
    InLayersDataSet* layers = f.layers();
    ASSERT_EQ(layers->partLayer.Get(InLayersDataSet::kMiddleStripDrop), 5);
    FrameModel& m = *f.model();
    EXPECT_EQ(m.columnDropKind.Get(2, 2, 2), 2);
    EXPECT_EQ(m.firstLayer.Get(2), 3);
    EXPECT_EQ(m.lastLayer.Get(2), 5);
    const FrameSectionRecord middle = SectionAt(m, 8000.0f, 5, 2);
    EXPECT_FLOAT_EQ(middle.after.bottomDepth, 400.0f);
    EXPECT_FLOAT_EQ(middle.after.topLeft + middle.after.topRight + middle.after.bottomLeft +
                        middle.after.bottomRight,
                    0.0f);
    // The middle strip's slab has the middle strip's width on each side.
    const FrameSectionRecord slab = SectionAt(m, 4000.0f, 4, 2);
    EXPECT_FLOAT_EQ(slab.after.topLeft, 1500.0f);

    // A result model keeps a drop that does not count in the middle strip
    // within the column strip, and says so.
    for (int k = 1; k <= 2; ++k) f.spans()->middleStripWidth.At(2, k) = f.spans()->middleStripWidth.At(1, k) = 30000.0f;
    f.Rebuild();
    EXPECT_EQ(f.model()->columnDropKind.Get(2, 2, 2), 0);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        f.drops()->dropWiderThanColumnStrip = 0;
        FrameModel result(mode, f.sets.get());
        result.Recalculate();
        const FrameSectionRecord drop = SectionAt(result, 8000.0f, 5);
        EXPECT_FLOAT_EQ(drop.after.topLeft, mode == 1 ? 1500.0f : 2500.0f);
        EXPECT_EQ(f.drops()->dropWiderThanColumnStrip, mode == 1 ? 1 : 0);
        // The drops' check warns where the result model cut a drop.
        f.sets->ClearErrors();
        f.drops()->CheckInput();
        bool warned = false;
        for (int i = 0; i < f.sets->GetErrorCount(); ++i)
            warned = warned || (f.sets->GetError(i)->msgId == 15149 && f.sets->GetError(i)->isWarning == 1);
        EXPECT_EQ(warned, mode == 1);
    }
}

TEST_F(FrameModelParts, NoDropOfTheKindAnywhereGivesZeroWidths) {
    Frame f;
    f.Rebuild();
    FrameModel& m = *f.model();
    DropSection section;
    section.topLeft = section.bottomRight = 5.0f;
    PointSectionValues values;
    m.GetNearestDropSection(1, 2, &values, &section);
    EXPECT_FLOAT_EQ(section.topLeft, 0.0f);
    EXPECT_FLOAT_EQ(section.bottomRight, 0.0f);
    section.topLeft = 5.0f;
    m.GetNearestBeamDropSection(1, 2, &values, &section);
    EXPECT_FLOAT_EQ(section.topLeft, 0.0f);
}

TEST_F(FrameModelParts, SpanLookupsReferEndStubsToTheirNeighbours) {
    Frame f(3, 6000.0f);
    InSpansDataSet* sp = f.spans();
    sp->spanLength.At(0) = 1500.0f;
    sp->spanLength.At(4) = 1000.0f;
    sp->spanLength.At(3) = 5000.0f;
    f.Update();
    FrameModel& m = *f.model();
    float span = 0.0f;
    EXPECT_FLOAT_EQ(m.GetSpanFraction(0, 2000.0f, 2, &span), 2000.0f / 6000.0f);
    EXPECT_FLOAT_EQ(m.GetSpanFraction(0, -600.0f, 0, &span), -0.1f);
    EXPECT_FLOAT_EQ(span, 1.0f);
    EXPECT_FLOAT_EQ(m.GetSpanFraction(0, 500.0f, 4, &span), 1.1f);
    EXPECT_FLOAT_EQ(span, 3.0f);
    f.general()->panelType = 1;
    sp->edgeDistance.At(2, 0) = 1200.0f;
    sp->edgeDistance.At(2, 1) = 2000.0f;
    float fraction = 0.0f;
    EXPECT_FLOAT_EQ(m.GetEdgeDistanceAt(0, 1500.0f, 2, &fraction, &span), 1400.0f);
    EXPECT_FLOAT_EQ(fraction, 0.25f);
    f.general()->panelType = 0;
    EXPECT_FLOAT_EQ(m.GetEdgeDistanceAt(0, 1500.0f, 2, &fraction, &span), 0.0f);
}

TEST_F(FrameModelParts, FlangeProfileGivesTheWidthOnEachSideOfABreakpoint) {
    Frame f;
    InSpansDataSet* sp = f.spans();
    sp->flangeWidthPointCount = 2;
    sp->flangeWidthPoints.Resize(3, 2);
    const float table[3][2] = {{0, 300}, {3000, 300}, {7000, 450}};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 2; ++c) sp->flangeWidthPoints.At(k, c) = table[k][c];
    FrameModel& m = *f.model();
    struct Case {
        float x;
        short side;
        float width;
    };
    for (const Case& c : {Case{3000, 0, 300}, Case{3000, 1, 450}, Case{7000, 1, 450}, Case{7000, 2, 0},
                          Case{8000, 1, 0}, Case{5000, 0, 450}, Case{0, 0, 300}}) {
        SCOPED_TRACE(c.x * 10 + c.side);
        EXPECT_FLOAT_EQ(m.GetStepTableValue(c.x, 1, c.side), c.width);
    }
}

}  // namespace frame_model_parts_test
