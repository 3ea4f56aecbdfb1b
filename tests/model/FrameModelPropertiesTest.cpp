// Gross section properties of built frames, worked by hand: the column
// strip, the middle strip and the whole width of flat plates, a slab depth
// change, a drop panel, a beam and a cantilever, the strips' windows, and
// the parts the section query lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "document/dataset/NewFrameSettings.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/model/FrameModelSupport.h"
#include "tests/model/FrameSectionTestSupport.h"

using modeltest::Frame;
using sectiontest::Properties;
using sectiontest::Section;

namespace frame_model_properties_test {

using FrameModelProperties = frametest::FrameFixture;

// The design width of every span of a one-strip frame.
void SetDesignWidth(Frame& f, float width) {
    for (int s = 0; s <= f.spans()->numOfSpans + 1; ++s)
        if (f.spans()->slabDepth.Get(s) > 0.0f) f.spans()->slabDesignWidth.At(s) = width;
}

// Column and middle strips of 3000 each in a 6000 panel.
void MakeTwoStrips(Frame& f) {
    f.general()->numOfStrips = 2;
    for (int s = 1; s <= f.spans()->numOfSpans; ++s)
        for (int k = 1; k <= 2; ++k) f.spans()->middleStripWidth.At(s, k) = 3000.0f;
}

struct Want {
    double area, centroid, secondMoment, notionalSize, top, bottom;
};

void ExpectSection(const Section& s, const Want& w, const std::string& what) {
    EXPECT_EQ(s.result, 1) << what;
    EXPECT_NEAR(s.props.area, w.area, w.area * 1e-6 + 1e-3) << what;
    EXPECT_NEAR(s.props.centroid, w.centroid, 0.01) << what;
    EXPECT_NEAR(s.props.secondMoment, w.secondMoment, w.secondMoment * 1e-5 + 1) << what;
    EXPECT_NEAR(s.props.notionalSize, w.notionalSize, 0.01) << what;
    EXPECT_FLOAT_EQ(s.props.top, static_cast<float>(w.top)) << what;
    EXPECT_FLOAT_EQ(s.props.bottom, static_cast<float>(w.bottom)) << what;
    EXPECT_FLOAT_EQ(s.top, static_cast<float>(w.top)) << what;
    EXPECT_FLOAT_EQ(s.bottom, static_cast<float>(w.bottom)) << what;
}

// b h^3 / 12.
constexpr double Rect(double b, double h) { return b * h * h * h / 12.0; }

TEST_F(FrameModelProperties, OneWaySlab) {
    // 200 deep, 1000 wide: both strip edges are cuts, perimeter 2000.
    Frame f;
    SetDesignWidth(f, 1000.0f);
    f.Rebuild();
    FrameModel& m = *f.sets->GetSectionModel();
    const Want strip = {200000, 100, Rect(1000, 200), 200, 0, 200};
    for (float x : {0.0f, 4000.0f, 8000.0f, 23999.0f})
        for (int side : {1, 2}) ExpectSection(Properties(m, x, 1, side), strip, "column strip at " + std::to_string(x));
    // The whole width of the 6000 panel: its edges are mid-panel cuts too.
    ExpectSection(Properties(m, 4000.0f, 0, 1), {1.2e6, 100, Rect(6000, 200), 200, 0, 200}, "whole width");
    EXPECT_EQ(m.sectionPartCount, 1);
    EXPECT_FLOAT_EQ(m.widthWindow.Get(0, 0), -1073741824.0f);

    // The same as an external panel: the free edge counts, perimeter 2200.
    Frame e;
    SetDesignWidth(e, 1000.0f);
    e.general()->panelType = 1;
    for (int s = 0; s <= 4; ++s)
        for (int k = 0; k < 2; ++k) e.spans()->edgeDistance.At(s, k) = 500.0f;
    e.Rebuild();
    const Section ext = Properties(*e.sets->GetSectionModel(), 4000.0f, 1, 1);
    ExpectSection(ext, {200000, 100, Rect(1000, 200), 400000 / 2200.0, 0, 200}, "external panel");
    EXPECT_EQ(ext.props.excludeRightSide, 0);
    EXPECT_EQ(ext.props.excludeLeftSide, 1);
}

TEST_F(FrameModelProperties, SlabDepthChange) {
    // 200 in spans 1 and 3, 250 in span 2: the sections meeting at 8000
    // and 16000 differ.
    Frame f;
    SetDesignWidth(f, 1000.0f);
    f.spans()->slabDepth.At(2) = 250.0f;
    f.Rebuild();
    FrameModel& m = *f.sets->GetSectionModel();
    const Want thin = {200000, 100, Rect(1000, 200), 200, 0, 200};
    const Want thick = {250000, 125, Rect(1000, 250), 250, 0, 250};
    struct Case {
        float x;
        int side;
        Want want;
    };
    for (const Case& c : {Case{8000, 2, thin}, Case{8000, 1, thick}, Case{12000, 1, thick}, Case{16000, 2, thick},
                          Case{16000, 1, thin}, Case{16000.005f, 1, thin}, Case{7999.995f, 1, thick}}) {
        const Section s = Properties(m, c.x, 1, c.side);
        ExpectSection(s, c.want, std::to_string(c.x) + " side " + std::to_string(c.side));
    }
}

TEST_F(FrameModelProperties, DropPanel) {
    // A drop 400 deep and 2000 wide at support 2, 1500 into both spans,
    // under a column strip of 3000.
    Frame f;
    SetDesignWidth(f, 3000.0f);
    f.SetDrop(2, 400.0f, 1500.0f);
    f.Rebuild();
    FrameModel& m = *f.model();
    // Slab 3000 x 200 and drop 2000 x 200: area 1e6, centroid
    // (600000 x 100 + 400000 x 300) / 1e6 = 180; the slab's ends are cuts,
    // perimeter 3000 + 2 x 500 + 2 x 200 + 2000 = 6400.
    const double inertia = Rect(3000, 200) + 600000 * 80.0 * 80 + Rect(2000, 200) + 400000 * 120.0 * 120;
    const Want drop = {1e6, 180, inertia, 2e6 / 6400, 0, 400};
    const Want slab = {600000, 100, Rect(3000, 200), 200, 0, 200};
    ExpectSection(Properties(m, 8000.0f, 1, 1), drop, "at the column");
    ExpectSection(Properties(m, 6500.0f, 1, 1), drop, "at the drop's face, after it");
    ExpectSection(Properties(m, 6500.0f, 1, 2), slab, "at the drop's face, before it");
    ExpectSection(Properties(m, 4000.0f, 1, 1), slab, "in span 1");
    // The whole width: the slab 6000 wide.
    // The whole width: the slab 6000 wide, the drop under it; the slab's
    // ends are cuts, perimeter 6000 + 4000 + 2 x 200 + 2000.
    ExpectSection(Properties(m, 8000.0f, 0, 2),
                  {1.6e6, 150, Rect(6000, 200) + 1.2e6 * 50.0 * 50 + Rect(2000, 200) + 400000 * 150.0 * 150,
                   3.2e6 / 12400, 0, 400},
                  "whole width");

    // The section model leaves a drop that does not reach the next one out.
    ExpectSection(Properties(*f.sets->GetSectionModel(), 8000.0f, 1, 1), slab, "section model");
}

TEST_F(FrameModelProperties, BeamMember) {
    // One strip 2000 wide, slab 200, a downturn beam 600 deep and 400 wide.
    Frame f;
    f.general()->memberType = 1;
    SetDesignWidth(f, 2000.0f);
    for (int s = 1; s <= 3; ++s) {
        f.SetBeam(s, 600.0f, 400.0f, 400.0f);
        for (int k = 1; k <= 2; ++k) f.spans()->panelWidth.At(s, k) = f.spans()->columnStripWidth.At(s, k) = 2000.0f;
    }
    f.Rebuild();
    FrameModel& m = *f.sets->GetSectionModel();
    // Area 400000 + 160000; centroid (400000 x 100 + 160000 x 400) / 560000;
    // the flange ends are cuts: perimeter 2000 + 2 x 800 + 2 x 400 + 400.
    const double c = 1.04e8 / 560000;
    const double inertia = Rect(2000, 200) + 400000 * (c - 100) * (c - 100) + Rect(400, 400) + 160000 * (400 - c) * (400 - c);
    const Want beam = {560000, c, inertia, 1120000 / 4800.0, 0, 600};
    EXPECT_NEAR(c, 185.71, 0.01);
    EXPECT_NEAR(inertia, 1.3752e10, 1e6);
    ExpectSection(Properties(m, 4000.0f, 1, 1), beam, "column strip");
    ExpectSection(Properties(m, 4000.0f, 0, 2), beam, "whole width");
    EXPECT_EQ(m.sectionPartCount, 2);
    EXPECT_EQ(m.sectionParts.Get(2, 9), 5.0f);
}

TEST_F(FrameModelProperties, Cantilever) {
    // A left cantilever of 1500 in front of three spans: the frame starts
    // at the cantilever's tip, support 1 stands at 1500.
    Frame f(3, 8000.0f, 200.0f, 1, 0);
    SetDesignWidth(f, 1000.0f);
    f.spans()->slabDepth.At(0) = 300.0f;
    f.Rebuild();
    FrameModel& m = *f.sets->GetSectionModel();
    EXPECT_FLOAT_EQ(m.GetFrameStart(), 0.0f);
    EXPECT_FLOAT_EQ(m.GetFrameEnd(), 25500.0f);
    const Want cantilever = {300000, 150, Rect(1000, 300), 300, 0, 300};
    const Want span = {200000, 100, Rect(1000, 200), 200, 0, 200};
    ExpectSection(Properties(m, 0.0f, 1, 1), cantilever, "at the tip");
    ExpectSection(Properties(m, 750.0f, 1, 1), cantilever, "halfway");
    ExpectSection(Properties(m, 1500.0f, 1, 2), cantilever, "at the support, before it");
    ExpectSection(Properties(m, 1500.0f, 1, 1), span, "at the support, after it");
}

TEST_F(FrameModelProperties, MiddleStripClosesUpAroundTheColumnStrip) {
    // A 6000 panel with a beam in the column strip, whose flange is 3000
    // wide: the middle strip is the slab's two halves of 1500 side by side.
    Frame f;
    MakeTwoStrips(f);
    SetDesignWidth(f, 3000.0f);
    f.general()->memberType = 1;
    for (int s = 1; s <= 3; ++s) f.SetBeam(s, 600.0f, 400.0f, 400.0f);
    f.Rebuild();
    FrameModel& m = *f.sets->GetSectionModel();
    // A beam member's section of a single part has exposed sides.
    const Section middle = Properties(m, 4000.0f, 2, 1);
    ExpectSection(middle, {600000, 100, Rect(3000, 200), 1200000 / 6400.0, 0, 200}, "middle strip");
    ASSERT_EQ(m.sectionPartCount, 1);
    EXPECT_FLOAT_EQ(m.sectionParts.Get(1, 7), -1500.0f);
    EXPECT_FLOAT_EQ(m.sectionParts.Get(1, 5), 3000.0f);
    EXPECT_FLOAT_EQ(m.widthWindow.Get(0, 1), -1500.0f);
    EXPECT_FLOAT_EQ(m.widthWindow.Get(1, 1), 1500.0f);

    const double c = (600000 * 100.0 + 160000 * 400.0) / 760000;
    const double inertia = Rect(3000, 200) + 600000 * (c - 100) * (c - 100) + Rect(400, 400) + 160000 * (400 - c) * (400 - c);
    // Perimeter 3000 + 2 x 1300 + 2 x 400 + 400.
    ExpectSection(Properties(m, 4000.0f, 1, 2), {760000, c, inertia, 1520000 / 6800.0, 0, 600}, "column strip");
    const double cw = (1.2e6 * 100 + 160000 * 400.0) / 1360000;
    const double iw = Rect(6000, 200) + 1.2e6 * (cw - 100) * (cw - 100) + Rect(400, 400) + 160000 * (400 - cw) * (400 - cw);
    ExpectSection(Properties(m, 4000.0f, 0, 1), {1360000, cw, iw, 2720000 / 12800.0, 0, 600}, "whole width");
}

TEST_F(FrameModelProperties, StripWindows) {
    Frame f;
    MakeTwoStrips(f);
    f.Rebuild();
    FrameModel& m = *f.sets->GetSectionModel();
    // Column strip, side 1: its own width parts 1500 and 1500.
    Properties(m, 4000.0f, 1, 1);
    EXPECT_FLOAT_EQ(m.widthWindow.Get(0, 0), -1500.0f);
    EXPECT_FLOAT_EQ(m.widthWindow.Get(1, 0), 1500.0f);
    EXPECT_FLOAT_EQ(m.widthWindow.Get(0, 1), 0.0f);
    EXPECT_FLOAT_EQ(m.widthWindow.Get(1, 1), 0.0f);

    // Middle strip, side 2, with the slab's parts 4000 and 3500 and the
    // middle strip's parts 1000 and 1250: the band cut out runs from -3000
    // to 2250.
    for (int p = 1; p <= m.stripPointCount.Get(1); ++p)
        for (int side = 0; side < 2; ++side) {
            FrameSectionPiece& slab = m.layerSections.At(1, p, 3, side);
            slab.topLeft = slab.bottomLeft = 4000.0f;
            slab.topRight = slab.bottomRight = 3500.0f;
        }
    for (int p = 1; p <= m.stripPointCount.Get(2); ++p)
        for (int side = 0; side < 2; ++side) {
            FrameSectionPiece& half = m.layerSections.At(2, p, 4, side);
            half.topLeft = half.bottomLeft = 1000.0f;
            half.topRight = half.bottomRight = 1250.0f;
        }
    const Section middle = Properties(m, 4000.0f, 2, 2);
    EXPECT_FLOAT_EQ(m.widthWindow.Get(0, 0), -1073741824.0f);
    EXPECT_FLOAT_EQ(m.widthWindow.Get(1, 0), 1073741824.0f);
    EXPECT_FLOAT_EQ(m.widthWindow.Get(0, 1), -3000.0f);
    EXPECT_FLOAT_EQ(m.widthWindow.Get(1, 1), 2250.0f);
    EXPECT_NEAR(middle.props.area, 2250 * 200, 1e-3);

    // Strip 3 keeps the window of the last query.
    short strip = 3, point = -1;
    float top = 0, bottom = 0;
    GrossSectionProps p;
    m.GetStripSectionProperties(4000.0f, &strip, 1, &point, &bottom, &top, 1, 0, &p, -1, 0);
    EXPECT_FLOAT_EQ(m.widthWindow.Get(0, 1), -3000.0f);
    EXPECT_FLOAT_EQ(m.widthWindow.Get(1, 1), 2250.0f);
    EXPECT_EQ(point, 1);

    // A frame designed by the column strip alone: the whole width still
    // takes strip 1's points.
    Frame one;
    one.SetDrop(2, 400.0f, 1500.0f);
    one.Rebuild();
    const Section full = Properties(*one.model(), 7000.0f, 0, 1);
    EXPECT_EQ(full.point, 2);
    EXPECT_FLOAT_EQ(full.bottom, 400.0f);
}

TEST_F(FrameModelProperties, MiddleStripOfAFrameWhoseStripsHaveOtherPoints) {
    // The drop stays inside the column strip, so the middle strip has no
    // points at its faces; the layers are read on the column strip's own
    // points.
    Frame f;
    MakeTwoStrips(f);
    f.spans()->slabDepth.At(2) = 250.0f;
    f.SetDrop(2, 400.0f, 1500.0f);
    f.Rebuild();
    FrameModel& m = *f.model();
    ASSERT_NE(modeltest::StripLocations(m, 1), modeltest::StripLocations(m, 2));
    struct Case {
        float x, depth;
    };
    for (const Case& c : {Case{4000, 200}, Case{8000, 250}, Case{12000, 250}, Case{20000, 200}}) {
        const Section s = Properties(m, c.x, 2, 1);
        const double d = c.depth;
        ExpectSection(s, {3000 * d, d / 2, Rect(3000, d), d, 0, d}, "middle strip at " + std::to_string(c.x));
    }
}

// ---------------------------------------------------------------- the parts listed

TEST_F(FrameModelProperties, DropCapsAreLeftOutOfTheColumnStrip) {
    Frame f;
    SetDesignWidth(f, 3000.0f);
    f.SetDrop(2, 400.0f, 1500.0f);
    f.drops()->dropType.At(2) = 1;
    f.Rebuild();
    FrameModel& m = *f.model();
    ASSERT_EQ(m.columnDropKind.Get(1, 2, 2), 4);
    // In span 2 (from 8000) within the cap's length: only the slab.
    EXPECT_NEAR(Properties(m, 8500.0f, 1, 1, 2).props.area, 600000, 1e-2);
    EXPECT_NEAR(Properties(m, 7500.0f, 1, 1, 1).props.area, 600000, 1e-2);
    // Without the span, or beyond the cap, the cap counts.
    EXPECT_NEAR(Properties(m, 8500.0f, 1, 1).props.area, 1e6, 1e-2);
    EXPECT_NEAR(Properties(m, 8500.0f, 1, 1, 1).props.area, 1e6, 1e-2);
}

TEST_F(FrameModelProperties, PartsAndFlagsOfTheSection) {
    Frame f;
    SetDesignWidth(f, 1000.0f);
    f.Rebuild();
    FrameModel& m = *f.sets->GetSectionModel();

    // An empty part range adds nothing and leaves top and bottom alone;
    // without a key part both flags end at 0.
    m.firstLayer.At(1) = 5;
    GrossSectionProps props;
    float top = -7, bottom = -7;
    EXPECT_EQ(m.BuildSectionParts(1, 1, 4000.0f, 1, &bottom, &top, 0, 0, &props, -1, 0), 1);
    EXPECT_EQ(m.sectionPartCount, 0);
    EXPECT_EQ(top, -7);
    EXPECT_EQ(bottom, -7);
    EXPECT_EQ(props.excludeLeftSide, 0);
    EXPECT_EQ(props.excludeRightSide, 0);

    // Layer 4 adds no part but, as the last layer, still gives the bottom.
    m.firstLayer.At(1) = 4;
    EXPECT_EQ(m.BuildSectionParts(1, 1, 4000.0f, 1, &bottom, &top, 0, 0, &props, -1, 0), 1);
    EXPECT_EQ(m.sectionPartCount, 0);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 200);
    m.firstLayer.At(1) = 3;

    // A beam member whose section is one part: its sides are exposed.
    f.general()->memberType = 1;
    const Section single = Properties(m, 4000.0f, 1, 1);
    EXPECT_EQ(single.props.excludeLeftSide, 0);
    EXPECT_EQ(single.props.excludeRightSide, 0);
    EXPECT_NEAR(single.props.notionalSize, 400000 / 2400.0, 0.01);
}

TEST_F(FrameModelProperties, ElementsInTheSection) {
    Frame f;
    // Three void ducts 100 x 100 at -600, 0 and 600 from 50 to 150 deep,
    // from support 1 to 4000 beyond support 2.
    const short ducts = sectiontest::AddElement(*f.sets, 0, true, false, {1, 0.0f, 2, 4000.0f}, 3, -600.0f, 600.0f);
    f.Rebuild();
    FrameModel& m = *f.sets->GetSectionModel();
    sectiontest::SetTrapezoidSection(m, *f.sets, 0, ducts, {50, 150, 50, 50, 50, 50});

    // The whole width: 6000 x 200 less three voids; their boundaries count
    // half.
    const Section s = Properties(m, 4000.0f, 0, 1);
    ExpectSection(s, {1.2e6 - 30000, 100, Rect(6000, 200) - 3 * Rect(100, 100), 2 * 1.17e6 / 12600, 0, 200},
                  "slab with three ducts");
    // The rows are the section's strips: the band above the ducts, the
    // four pieces between them, the band below.
    ASSERT_EQ(m.sectionPartCount, 6);
    const float lefts[] = {-3000, 650, 50, -550, -3000, -3000};
    const float widths[] = {6000, 2350, 500, 500, 2350, 6000};
    for (int r = 1; r <= 6; ++r) {
        EXPECT_FLOAT_EQ(m.sectionParts.Get(r, 7), lefts[r - 1]) << r;
        EXPECT_FLOAT_EQ(m.sectionParts.Get(r, 5), widths[r - 1]) << r;
    }
    // The slab's part is found again among the strips.
    EXPECT_EQ(s.props.partIndex, 1);
    EXPECT_EQ(m.sectionParts.Get(1, 9), 3.0f);
    EXPECT_EQ(m.savedSectionPartCount, 4);

    // An element starting exactly at x is in the section after x, not
    // before it; one ending at x the other way round.
    EXPECT_NEAR(Properties(m, 0.0f, 0, 1).props.area, 1.17e6, 1e-2);
    EXPECT_NEAR(Properties(m, 12000.0f, 0, 2).props.area, 1.17e6, 1e-2);
    EXPECT_NEAR(Properties(m, 12000.0f, 0, 1).props.area, 1.2e6, 1e-2);
    EXPECT_NEAR(Properties(m, 12000.005f, 0, 2).props.area, 1.17e6, 1e-2);

    // The column strip of 3000 keeps all three; its window cuts the slab.
    SetDesignWidth(f, 3000.0f);
    f.Rebuild();
    sectiontest::SetTrapezoidSection(*f.sets->GetSectionModel(), *f.sets, 0, ducts, {50, 150, 50, 50, 50, 50});
    EXPECT_NEAR(Properties(*f.sets->GetSectionModel(), 4000.0f, 1, 1).props.area, 600000 - 30000, 1e-2);
}

TEST_F(FrameModelProperties, CircularElements) {
    Frame f;
    SetDesignWidth(f, 3000.0f);
    // A void of radius 100 about depth 100, near each edge of the column
    // strip window: cut to a half circle.
    const short left = sectiontest::AddElement(*f.sets, 1, true, true, {1, 0.0f, 4, 0.0f}, 1, -1480.0f);
    const short right = sectiontest::AddElement(*f.sets, 1, true, true, {1, 0.0f, 4, 0.0f}, 1, 1480.0f);
    f.Rebuild();
    FrameModel& m = *f.sets->GetSectionModel();
    sectiontest::SetCircleSection(m, *f.sets, left, 100.0f, 200.0f);
    sectiontest::SetCircleSection(m, *f.sets, right, 100.0f, 200.0f);
    const Section s = Properties(m, 4000.0f, 1, 1);
    EXPECT_EQ(s.result, 1);
    // The left one keeps its right half (5), the right one its left half
    // (7); each half gets its second quadrant as a row after the others.
    ASSERT_EQ(m.sectionPartCount, 5);
    struct RowWant {
        float kind, role, centre, radius, across;
    };
    const RowWant rows[] = {{5, 0, 100, 100, -1480}, {7, 0, 100, 100, 1480}, {6, 0, 100, 100, -1480},
                            {8, 0, 100, 100, 1480}};
    for (int r = 2; r <= 5; ++r) {
        const RowWant& w = rows[r - 2];
        EXPECT_EQ(m.sectionParts.Get(r, 1), w.kind) << r;
        EXPECT_EQ(m.sectionParts.Get(r, 2), w.role) << r;
        EXPECT_EQ(m.sectionParts.Get(r, 3), w.centre) << r;
        EXPECT_EQ(m.sectionParts.Get(r, 4), w.radius) << r;
        EXPECT_EQ(m.sectionParts.Get(r, 7), w.across) << r;
    }
    const double half = 3.14159265 * 1e4 / 2;
    EXPECT_NEAR(s.props.area, 600000 - 2 * half, 0.1);
    EXPECT_NEAR(s.props.centroid, 100, 1e-3);

    // Shifted to start at lateral 0: a whole circle of radius 150 at -400
    // is the leftmost part of the whole width of a narrow beam.
    Frame b;
    b.general()->memberType = 1;
    for (int s1 = 1; s1 <= 3; ++s1)
        for (int k = 1; k <= 2; ++k) b.spans()->panelWidth.At(s1, k) = 600.0f;
    const short bar = sectiontest::AddElement(*b.sets, 1, false, true, {1, 0.0f, 4, 0.0f}, 1, -400.0f);
    b.Rebuild();
    FrameModel& bm = *b.sets->GetSectionModel();
    sectiontest::SetCircleSection(bm, *b.sets, bar, 350.0f, 300.0f);
    const Section aligned = Properties(bm, 4000.0f, 0, 1, -1, 1);
    float leftmost = 1e9f;
    for (int r = 1; r <= bm.sectionPartCount; ++r) {
        const float kind = bm.sectionParts.Get(r, 1);
        if (kind == 9.0f) {
            EXPECT_FLOAT_EQ(bm.sectionParts.Get(r, 7), 150.0f);
            leftmost = std::min(leftmost, bm.sectionParts.Get(r, 7) - bm.sectionParts.Get(r, 4));
        } else {
            EXPECT_FLOAT_EQ(bm.sectionParts.Get(r, 7), 250.0f) << r;
            leftmost = std::min(leftmost, bm.sectionParts.Get(r, 7));
        }
    }
    EXPECT_FLOAT_EQ(leftmost, 0.0f);
    EXPECT_NEAR(aligned.props.area, 120000 + 3.14159265 * 22500, 0.1);
}

TEST_F(FrameModelProperties, AVoidOutsideTheConcreteFailsTheQuery) {
    Frame f;
    SetDesignWidth(f, 1000.0f);
    const short v = sectiontest::AddElement(*f.sets, 0, true, false, {1, 0.0f, 4, 0.0f});
    f.Rebuild();
    FrameModel& m = *f.sets->GetSectionModel();
    sectiontest::SetTrapezoidSection(m, *f.sets, 0, v, {150, 250, 100, 100, 100, 100});
    const Section s = Properties(m, 4000.0f, 1, 1);
    EXPECT_EQ(s.result, 0);
    // The rows stay as listed: the slab and the void.
    EXPECT_EQ(m.sectionPartCount, 2);
    EXPECT_NEAR(s.props.area, 200000 - 20000, 1e-2);

    // A part of negative width fails the measurement as well.
    Frame n;
    SetDesignWidth(n, 1000.0f);
    n.Rebuild();
    FrameModel& nm = *n.sets->GetSectionModel();
    for (int p = 1; p <= nm.stripPointCount.Get(1); ++p)
        for (int side = 0; side < 2; ++side) nm.layerSections.At(1, p, 3, side).bottomRight = -3100.0f;
    const Section negative = Properties(nm, 4000.0f, 0, 1);
    EXPECT_EQ(negative.result, 0);
    EXPECT_EQ(nm.sectionPartCount, 1);
    EXPECT_FLOAT_EQ(nm.sectionParts.Get(1, 6), -100.0f);
    EXPECT_NEAR(negative.props.area, (6000 - 100) / 2.0 * 200, 1e-2);
}

// ---------------------------------------------------------------- section sources

// Everything a strip query leaves: its result, levels, properties and rows,
// as bits.
std::vector<std::uint32_t> QueryBits(FrameModel& m, float x, short strip, int side) {
    short s = strip, point = 0;
    float bottom = 0.0f, top = 0.0f;
    GrossSectionProps props;
    const int result = m.GetStripSectionProperties(x, &s, side, &point, &bottom, &top, 1, 0, &props, -1, 1);
    std::vector<float> values = {top,          bottom,       props.centroid, props.area, props.secondMoment,
                                 props.notionalSize, props.top, props.bottom};
    for (int r = 1; r <= m.sectionPartCount; ++r)
        for (int c = 0; c <= 10; ++c) values.push_back(m.sectionParts.Get(r, c));
    std::vector<std::uint32_t> bits = {static_cast<std::uint32_t>(result),
                                       static_cast<std::uint32_t>(m.sectionPartCount),
                                       static_cast<std::uint32_t>(props.partIndex)};
    for (float v : values) bits.push_back(std::bit_cast<std::uint32_t>(v));
    return bits;
}

// Two strips of 3000 and a drop 400 deep at support 2 whose sides slope:
// 1500 long at the top, 1000 at the bottom, so its depth changes along
// 6500 to 7000 and 9000 to 9500.
void MakeSlopingDrop(Frame& f) {
    MakeTwoStrips(f);
    f.SetDrop(2, 400.0f, 1500.0f);
    f.drops()->lengthBottom.At(2, 1) = 1000.0f;
    f.drops()->lengthBottom.At(2, 2) = 1000.0f;
    f.Rebuild();
}

TEST_F(FrameModelProperties, WhereAStripSectionIsReadFrom) {
    Frame f;
    MakeSlopingDrop(f);
    FrameModel& m = *f.model();
    const std::vector<float> xs = {2000.0f, 4000.0f, 6500.0f, 6700.0f, 7500.0f, 7700.0f, 9250.0f, 9500.0f, 12000.0f};
    std::vector<StripSectionSource> column, middle;
    m.GetStripSectionSources(1, 1, 1, xs, column);
    m.GetStripSectionSources(2, 1, 1, xs, middle);
    ASSERT_EQ(column.size(), xs.size());
    ASSERT_EQ(middle.size(), xs.size());
    const struct {
        bool steady, inSegment;
    } want[] = {
        {true, true},    // 2000: in the slab of span 1
        {true, true},    // 4000: the same segment
        {true, false},   // 6500: on the point where the drop starts
        {false, true},   // 6700: on the drop's sloping side
        {true, true},    // 7500: under the drop's full depth
        {true, true},    // 7700
        {false, true},   // 9250: on the far sloping side
        {true, false},   // 9500: on the point where the drop ends
        {true, true},    // 12000: in the slab of span 2
    };
    for (std::size_t k = 0; k < xs.size(); ++k) {
        SCOPED_TRACE(xs[k]);
        short point = 0;
        float x = xs[k];
        EXPECT_EQ(column[k].point, m.FindStripPointIndex(1, &x, &point));
        EXPECT_EQ(column[k].columnPoint, column[k].point);
        EXPECT_EQ(column[k].steady, want[k].steady);
        EXPECT_EQ(column[k].inSegment, want[k].inSegment);
        EXPECT_EQ(middle[k].point, m.FindStripPointIndex(2, &x, &point));
        EXPECT_EQ(middle[k].columnPoint, column[k].point);
    }
    EXPECT_TRUE(column[0].SameSectionAs(column[1]));
    EXPECT_TRUE(column[4].SameSectionAs(column[5]));
    EXPECT_FALSE(column[1].SameSectionAs(column[2]));  // in a segment against on its end point
    EXPECT_FALSE(column[0].SameSectionAs(column[8]));  // other segments
    EXPECT_FALSE(column[3].SameSectionAs(column[3]));  // never for a changing section

    // An element crossing a location makes it unsteady there only; a third
    // strip has no sources to compare.
    sectiontest::AddElement(*f.sets, 0, true, false, {1, 3000.0f, 1, 5000.0f});
    f.Rebuild();
    m.GetStripSectionSources(1, 1, 1, xs, column);
    EXPECT_TRUE(column[0].steady);
    EXPECT_FALSE(column[1].steady);
    m.GetStripSectionSources(3, 1, 1, xs, column);
    ASSERT_EQ(column.size(), xs.size());
    for (const StripSectionSource& s : column) EXPECT_FALSE(s.steady);
}

// Along the whole frame, both strips and both sides: wherever two
// neighbouring locations have the same source, the query gives the same
// section at both, bit for bit.
TEST_F(FrameModelProperties, LocationsWithOneSourceHaveOneSection) {
    Frame f;
    MakeSlopingDrop(f);
    f.spans()->slabDepth.At(3) = 260.0f;
    f.Rebuild();
    FrameModel& m = *f.model();
    std::vector<float> xs;
    for (float x = 0.0f; x <= 24000.0f; x += 125.0f) xs.push_back(x);
    for (int p = 1; p <= m.stripPointCount.Get(1); ++p)
        for (float d : {-0.02f, -0.005f, 0.0f, 0.005f, 0.02f}) xs.push_back(m.GetStripPointLocation(1, p) + d);
    std::sort(xs.begin(), xs.end());
    int shared = 0, unsteady = 0;
    for (short strip : {1, 2})
        for (int side : {1, 2}) {
            std::vector<StripSectionSource> sources;
            m.GetStripSectionSources(strip, side, 1, xs, sources);
            ASSERT_EQ(sources.size(), xs.size());
            for (std::size_t k = 1; k < xs.size(); ++k) {
                unsteady += sources[k].steady ? 0 : 1;
                if (!sources[k].SameSectionAs(sources[k - 1])) continue;
                ++shared;
                EXPECT_EQ(QueryBits(m, xs[k], strip, side), QueryBits(m, xs[k - 1], strip, side))
                    << "strip " << strip << " side " << side << " at " << xs[k - 1] << " and " << xs[k];
            }
        }
    // The sweep compares many pairs and meets the sloping sides.
    EXPECT_GT(shared, 600);
    EXPECT_GT(unsteady, 10);
}

// ---------------------------------------------------------------- a reopened frame

class FrameModelPropertiesFile : public framedoctest::FrameDocFixture {
protected:
    void SetUp() override {
        FrameDocFixture::SetUp();
        saved = TheNewFrameSettings();
        TheNewFrameSettings() = modeltest::PlateSettings();
    }
    void TearDown() override {
        TheNewFrameSettings() = saved;
        FrameDocFixture::TearDown();
    }
    NewFrameSettings saved;
};

TEST_F(FrameModelPropertiesFile, AReopenedFrameHasTheSameSections) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    modeltest::ShapePlate(sets, 200.0f);
    sets.GetGeneralDataSet()->memberType = 1;
    for (int s = 1; s <= 3; ++s) modeltest::SetBeam(sets, s, 600.0f, 400.0f, 400.0f);
    sets.GetSpansDataSet()->slabDepth.At(2) = 250.0f;
    sets.RebuildModels(0);
    std::vector<Section> before;
    for (float x : {4000.0f, 8000.0f, 12000.0f})
        for (short strip : {0, 1})
            for (int side : {1, 2}) before.push_back(Properties(*sets.GetSectionModel(), x, strip, side));
    const std::string file = folder + "sections.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(file));
    Close(doc);

    CFrameDoc* opened = Open(file);
    ASSERT_NE(opened, nullptr) << ui.LastMessage();
    FrameModel& m = *opened->GetDataSets()->GetSectionModel();
    size_t k = 0;
    for (float x : {4000.0f, 8000.0f, 12000.0f})
        for (short strip : {0, 1})
            for (int side : {1, 2}) {
                const Section s = Properties(m, x, strip, side);
                const Section& w = before[k++];
                EXPECT_EQ(s.result, w.result);
                EXPECT_FLOAT_EQ(s.props.area, w.props.area) << x;
                EXPECT_FLOAT_EQ(s.props.centroid, w.props.centroid) << x;
                EXPECT_FLOAT_EQ(s.props.secondMoment, w.props.secondMoment) << x;
                EXPECT_FLOAT_EQ(s.props.notionalSize, w.props.notionalSize) << x;
                EXPECT_FLOAT_EQ(s.bottom, w.bottom) << x;
            }
    EXPECT_NEAR(before[4].props.area, 6000 * 250 + 400 * 350, 1e-2);
}

}  // namespace frame_model_properties_test
