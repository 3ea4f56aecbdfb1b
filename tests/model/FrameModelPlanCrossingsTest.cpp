// The plan check after every build pass: two plan lines (strip edges, layer
// edges, element edges) that cross inside a segment give a cut there, which
// the next pass inserts into every strip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/dataset/NewFrameSettings.h"
#include "platform/Files.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/model/FrameModelSupport.h"
#include "tests/support/SecondRun.h"

using modeltest::Frame;
using modeltest::GlobalLocations;
using modeltest::StripLocations;

namespace frame_model_plan_crossings_test {

using Locations = std::vector<float>;

std::vector<float> PendingCuts(const FrameModel& m) {
    std::vector<float> out;
    for (int i = 1; i <= m.pendingCutCount; ++i) out.push_back(m.pendingCuts.Get(i));
    return out;
}

bool Holds(const Locations& list, float x) {
    for (float v : list)
        if (v == x) return true;
    return false;
}

// ------------------------------------------------------------ the crossing's location

struct CrossingCase {
    const char* name;
    float x0, x1, u0, u1, w0, w1;
    float expected;
};

TEST(LinesCrossingX, MeetsWhereTheTwoLinesHaveTheSameValue) {
    const CrossingCase cases[] = {
        {"mirrored lines meet halfway", 0.0f, 1000.0f, 0.0f, 100.0f, 100.0f, 0.0f, 500.0f},
        // The column strip's inner edge 1500 -> 500 over a span of 8000
        // meets a drop edge at 1400: 1500 - 1000 x / 8000 = 1400, x = 800.
        {"a narrowing strip edge meets a straight edge", 0.0f, 8000.0f, 1500.0f, 500.0f, 1400.0f, 1400.0f,
         800.0f},
        // u = -200 + 0.2 (x - 1000), w = 100 - 0.1 (x - 1000): 0.3 (x - 1000) = 300.
        {"a segment away from the frame's start", 1000.0f, 3000.0f, -200.0f, 200.0f, 100.0f, -100.0f, 2000.0f},
        // The lines are taken beyond the segment: 0.1 x = 20 + 0.05 x.
        {"lines that meet beyond the segment", 0.0f, 100.0f, 0.0f, 10.0f, 20.0f, 25.0f, 400.0f},
        // Lines 4.2e6 apart at the start and 0.5 at the end: the true
        // crossing lies 0.00095 before the end, and the single-precision
        // working rounds it onto the end itself.
        {"rounded onto the segment's end", 8000.0f, 16000.0f, -2104424.25f, 0.25f, 2104424.25f, -0.25f, 16000.0f},
    };
    for (const CrossingCase& c : cases)
        EXPECT_FLOAT_EQ(LinesCrossingX(c.x0, c.x1, c.u0, c.u1, c.w0, c.w1), c.expected) << c.name;
    // Exactly, where the case is about the end.
    EXPECT_EQ(LinesCrossingX(8000.0f, 16000.0f, -2104424.25f, 0.25f, 2104424.25f, -0.25f), 16000.0f);
    EXPECT_GT(LinesCrossingX(8000.0f, 16000.0f, -2146723.25f, 0.25f, 2146723.25f, -0.25f), 16000.0f);
}

// ------------------------------------------------------------ one pair of lines

// A frame whose model has the points 0, 8000 and 16000 (a beam in span 1).
struct BeamFrame : Frame {
    BeamFrame() : Frame(2) {
        SetBeam(1, 500.0f, 600.0f, 600.0f);
        Rebuild();
    }
};

struct CutCase {
    const char* name;
    float a0, a1, b0, b1;
    float pending;  // a cut already pending (0: none)
    bool added;
    float at;
};

TEST(FrameModelCrossingCut, OnlyLinesThatChangeOrderInsideTheSegmentAddACut) {
    BeamFrame f;
    ASSERT_EQ(GlobalLocations(*f.model()), (Locations{0.0f, 8000.0f, 16000.0f}));
    // Segment 2 runs from 8000 to 16000.
    const CutCase cases[] = {
        {"lines crossing halfway", 100.0f, -100.0f, -100.0f, 100.0f, 0.0f, true, 12000.0f},
        {"parallel lines", 100.0f, 100.0f, -100.0f, -100.0f, 0.0f, false, 0.0f},
        {"lines that keep their order", 100.0f, 50.0f, -100.0f, 40.0f, 0.0f, false, 0.0f},
        {"lines 0.05 apart at the start", 0.0f, 100.0f, 0.05f, -100.0f, 0.0f, false, 0.0f},
        {"lines 0.05 apart at the end", 100.0f, 0.0f, -100.0f, 0.05f, 0.0f, false, 0.0f},
        // a = 100 t, b = 0.2 - 100.2 t (t along the segment): t = 0.2 / 200.2.
        {"lines 0.2 apart at the start", 0.0f, 100.0f, 0.2f, -100.0f, 0.0f, true, 8007.992f},
        {"a crossing 0.4 from a pending cut", 100.0f, -100.0f, -100.0f, 100.0f, 12000.4f, false, 0.0f},
        {"a crossing 0.5 from a pending cut", 100.0f, -100.0f, -100.0f, 100.0f, 12000.5f, true, 12000.0f},
        {"a crossing rounded onto the segment's end", -2104424.25f, 0.25f, 2104424.25f, -0.25f, 0.0f, true,
         16000.0f},
        {"a crossing rounded past the segment's end", -2146723.25f, 0.25f, 2146723.25f, -0.25f, 0.0f, false, 0.0f},
    };
    for (const CutCase& c : cases) {
        FrameModel m(*f.model(), f.sets.get());
        const short preset = c.pending != 0.0f ? 1 : 0;
        m.pendingCutCount = preset;
        m.pendingCuts.Create(0.0f, 2);
        m.pendingCuts.At(1) = c.pending;
        short added = 0;
        m.AddCrossingCut(2, c.a0, c.a1, c.b0, c.b1, &added);
        EXPECT_EQ(added, c.added ? 1 : 0) << c.name;
        EXPECT_EQ(m.pendingCutCount, preset + added) << c.name;
        if (c.added) EXPECT_NEAR(m.pendingCuts.Get(m.pendingCutCount), c.at, 0.001f) << c.name;
    }
}

TEST(FrameModelCrossingCut, ThePendingListGrowsAsCutsComeAndKeepsEveryCut) {
    BeamFrame f;
    FrameModel m(*f.model(), f.sets.get());
    m.pendingCutCount = 0;
    m.pendingCuts.Create(0.0f, 0);
    Locations expected;
    short added = 0;
    // Crossings at 1000, 2000, ... 7000 in segment 1 (0 to 8000): lines
    // k - x/1000 and x/1000 - k meet at x = 1000 k.
    for (int k = 1; k <= 7; ++k) {
        const float a0 = static_cast<float>(k), a1 = static_cast<float>(k - 8);
        m.AddCrossingCut(1, a0 * 100.0f, a1 * 100.0f, -a0 * 100.0f, -a1 * 100.0f, &added);
        expected.push_back(1000.0f * k);
        ASSERT_EQ(m.pendingCutCount, k);
        EXPECT_GT(m.pendingCuts.GetExtent(0), m.pendingCutCount);
    }
    EXPECT_EQ(added, 7);
    const Locations cuts = PendingCuts(m);
    ASSERT_EQ(cuts.size(), expected.size());
    for (size_t i = 0; i < cuts.size(); ++i) EXPECT_NEAR(cuts[i], expected[i], 0.01f);
}

// ------------------------------------------------------------ which lines are checked

// Widths of a record over a segment: left and right, top and bottom, at
// the start and at the end.
struct Edges {
    float leftTop0, leftTop1, leftBottom0, leftBottom1;
    float rightTop0, rightTop1, rightBottom0, rightBottom1;
};
template <typename R>
void SetEdges(R& r, const Edges& e) {
    r.firstSides[0] = e.leftTop0, r.firstSides[2] = e.leftTop1;
    r.firstSides[1] = e.leftBottom0, r.firstSides[3] = e.leftBottom1;
    r.secondSides[0] = e.rightTop0, r.secondSides[2] = e.rightTop1;
    r.secondSides[1] = e.rightBottom0, r.secondSides[3] = e.rightBottom1;
}
Edges Straight(float w) { return {w, w, w, w, w, w, w, w}; }

struct PairingCase {
    const char* name;
    short strips, widthType;
    Edges slab;               // slot 3: the slab part, whose edges are strip lines
    Edges layer;              // slot 4: the part under it
    short layerPresent;
    short elementKind;        // 0: no element
    Edges element;
    bool expectCut;           // a cut at 4000 (segment 1 runs from 0 to 8000)
};

// A widening from 1000 to 2000 on every edge: it passes 1500 at 4000.
const Edges kWidening = {1000, 2000, 1000, 2000, 1000, 2000, 1000, 2000};

TEST(FrameModelPlanCheck, ChecksLayerAndTrapezoidEdgesAgainstTheStripLinesAndTheirNeighbours) {
    const Edges slab = Straight(3000.0f);
    const PairingCase cases[] = {
        // One strip of nominal width: the strip lines are the slab's edges
        // (3000) and the inner edges (1500).
        {"a layer edge across the inner strip edge", 1, 0, slab, kWidening, 4, 0, {}, true},
        {"an absent layer", 1, 0, slab, kWidening, 0, 0, {}, false},
        {"edges running along the strip lines", 1, 0, slab, Straight(1000.0f), 4, 0, {}, false},
        // Top 1000 straight, bottom 800 -> 1200: they meet at 4000.
        {"a layer's top edge across its bottom edge", 1, 0, slab,
         {1000, 1000, 800, 1200, 1000, 1000, 800, 1200}, 4, 0, {}, true},
        // The slab's soffit edges 500 -> 1500 against the top edges (1000)
        // of the layer under it.
        {"a top edge across the soffit edge of the layer above", 1, 0,
         {3000, 3000, 500, 1500, 3000, 3000, 500, 1500}, Straight(1000.0f), 4, 0, {}, true},
        // One strip of full width: only the slab's edges are strip lines.
        {"full width: the inner edges are no strip lines", 1, 1, slab, kWidening, 4, 0, {}, false},
        {"full width: a layer edge across the slab's edge", 1, 1, slab,
         {2000, 4000, 2000, 4000, 2000, 4000, 2000, 4000}, 4, 0, {}, true},
        // Two strips: the outer edges (2500) are strip lines as well.
        {"two strips: a layer edge across the outer strip edge", 2, 0, slab,
         {2000, 3000, 2000, 3000, 2000, 3000, 2000, 3000}, 4, 0, {}, true},
        {"a solid trapezoid across the inner strip edge", 1, 0, slab, Straight(1000.0f), 4, 4, kWidening, true},
        {"a void trapezoid across the inner strip edge", 1, 0, slab, Straight(1000.0f), 4, 2, kWidening, true},
        {"a solid trapezoid of the second kind", 1, 0, slab, Straight(1000.0f), 4, 8, kWidening, true},
        {"a void trapezoid of the second kind", 1, 0, slab, Straight(1000.0f), 4, 6, kWidening, true},
    };
    BeamFrame f;
    auto run = [&](const PairingCase& c) {
        f.general()->numOfStrips = c.strips;
        f.general()->stripWidthType = c.widthType;
        FrameModel m(*f.model(), f.sets.get());
        m.pendingCutCount = 0;
        m.pendingCuts.Create(0.0f, 0);
        m.firstLayer.At(1) = 3;
        m.lastLayer.At(1) = 5;  // parts 3 to 5: slots 3 and 4
        m.pointProperties.Create(FramePointProperties(), m.pointCount + 1, 6);
        FramePointProperties& s = m.pointProperties.At(1, 3);
        s.present = 4;
        SetEdges(s, c.slab);
        for (int e = 0; e < 2; ++e) {
            s.stripEdges[e] = s.stripEdges[2 + e] = 1500.0f;      // inner
            s.stripEdges[4 + e] = s.stripEdges[6 + e] = 2500.0f;  // outer
        }
        FramePointProperties& l = m.pointProperties.At(1, 4);
        l.present = c.layerPresent;
        SetEdges(l, c.layer);
        m.segmentElementCount = 1;
        m.pointRecords.Create(FramePointRecord(), m.pointCount + 1, 2);
        FramePointRecord& r = m.pointRecords.At(1, 1);
        r.kind = c.elementKind;
        SetEdges(r, c.element);
        m.CheckSurveyedPlanCrossings();
        return PendingCuts(m);
    };
    for (const PairingCase& c : cases) {
        const Locations cuts = run(c);
        if (c.expectCut) {
            ASSERT_EQ(cuts.size(), 1u) << c.name;
            EXPECT_NEAR(cuts[0], 4000.0f, 0.01f) << c.name;
        } else {
            EXPECT_TRUE(cuts.empty()) << c.name;
        }
    }
    // Circles (every other kind) never cut, whatever their records hold.
    for (short kind : {1, 3, 5, 7, 9, 10, 11, 12}) {
        PairingCase c = cases[8];
        c.elementKind = kind;
        EXPECT_TRUE(run(c).empty()) << "kind " << kind;
    }
}

// ------------------------------------------------------------ the passes

// The column strip of a two-strip plate narrows over span 1 from 3000 to
// 1000 (its inner edges from 1500 to 500 each side of the centreline); a
// drop panel at support 1 reaches 1500 into the span and 1400 to each
// side. The strip's edge meets the drop's edge where 1500 - 1000 x / 8000
// = 1400: at x = 800.
void ShapeNarrowingStripOverADrop(FrameDataSets& sets, float dropWidth = 1400.0f) {
    InGeneralDataSet* g = sets.GetGeneralDataSet();
    g->numOfStrips = 2;
    InSpansDataSet* sp = sets.GetSpansDataSet();
    for (int s = 1; s <= sp->numOfSpans; ++s)
        for (int k = 1; k <= 2; ++k) sp->middleStripWidth.At(s, k) = 3000.0f;
    sp->columnStripWidth.At(1, 2) = 1000.0f;
    sp->middleStripWidth.At(1, 2) = 5000.0f;
    modeltest::SetDrop(sets, 1, 400.0f, 1500.0f, dropWidth);
    modeltest::UpdateSpans(sets);
}

// A model that counts its passes and keeps the real check and finishing.
class CountingModel : public FrameModel {
public:
    using FrameModel::FrameModel;
    void BuildFromDataSets() override {
        ++passes;
        FrameModel::BuildFromDataSets();
    }
    int NeedsAnotherPass() override {
        int another = FrameModel::NeedsAnotherPass();
        // Where asked, one more crossing every pass: at 1000 + 300 k in the
        // segment that holds it.
        if (crossingEveryPass) {
            const float x = 1000.0f + 300.0f * static_cast<float>(passes);
            short point = 0;
            FindGlobalPointIndex(x, &point);
            const float x0 = GetPointLocation(point), x1 = GetPointLocation(point + 1);
            short added = 0;
            AddCrossingCut(point, x - x0, x - x1, x0 - x, x1 - x, &added);
            if (added) another = 1;
        }
        return another;
    }
    void FinaliseModel() override {
        ++finished;
        FrameModel::FinaliseModel();
    }
    bool crossingEveryPass = false;
    int passes = 0, finished = 0;
};

TEST(FrameModelPlanPasses, ParallelEdgesTakeOnePass) {
    Frame f(2);
    f.SetBeam(1, 500.0f, 600.0f, 600.0f);
    f.SetDrop(2, 450.0f, 1200.0f);
    f.Rebuild();
    CountingModel m(0, f.sets.get());
    m.Recalculate();
    EXPECT_EQ(m.passes, 1);
    EXPECT_EQ(m.pendingCutCount, 0);
}

TEST(FrameModelPlanPasses, OneCrossingGivesOneCutAndASecondPass) {
    Frame f(2);
    ShapeNarrowingStripOverADrop(*f.sets);
    f.Rebuild();
    CountingModel m(0, f.sets.get());
    m.Recalculate();
    EXPECT_EQ(m.passes, 2);
    EXPECT_EQ(m.finished, 1);
    ASSERT_EQ(PendingCuts(m), (Locations{800.0f}));
    EXPECT_EQ(GlobalLocations(m), (Locations{0.0f, 800.0f, 1500.0f, 8000.0f, 16000.0f}));
    EXPECT_TRUE(Holds(StripLocations(m, 1), 800.0f));
    EXPECT_TRUE(Holds(StripLocations(m, 2), 800.0f));
    // A drop 1600 to each side stays outside the strip's edge (1500 at
    // most): nothing crosses.
    Frame wide(2);
    ShapeNarrowingStripOverADrop(*wide.sets, 1600.0f);
    wide.Rebuild();
    CountingModel w(0, wide.sets.get());
    w.Recalculate();
    EXPECT_EQ(w.passes, 1);
    EXPECT_EQ(w.pendingCutCount, 0);
}

TEST(FrameModelPlanPasses, ARunThatKeepsFindingCrossingsEndsAfterTwentyPassesInOrder) {
    // A plate: points at 0 and 16000 only.
    Frame f(2);
    f.Rebuild();
    CountingModel m(0, f.sets.get());
    m.crossingEveryPass = true;
    m.Recalculate();
    EXPECT_EQ(m.passes, FrameModel::kMaxPasses);
    EXPECT_EQ(m.finished, 1);
    ASSERT_EQ(m.pendingCutCount, FrameModel::kMaxPasses);
    // The cuts of passes 1 to 19 were inserted by the pass after them; the
    // twentieth pass's cut (at 7000) is pending only. The points stay in
    // location order.
    const Locations points = GlobalLocations(m);
    for (int k = 1; k < FrameModel::kMaxPasses; ++k) EXPECT_TRUE(Holds(points, 1000.0f + 300.0f * k)) << k;
    EXPECT_FALSE(Holds(points, 7000.0f));
    EXPECT_EQ(points.size(), static_cast<size_t>(2 + FrameModel::kMaxPasses - 1));
    for (size_t i = 1; i < points.size(); ++i) EXPECT_LT(points[i - 1], points[i]) << i;
}

// A model that stops after its first pass with the global points merged.
class OnePassModel : public FrameModel {
public:
    using FrameModel::FrameModel;
    int NeedsAnotherPass() override {
        MergeStripPoints();
        return 0;
    }
};

TEST(FrameModelPlanPasses, TheSteadyShortCutFindsWhatTheFullCheckFinds) {
    struct FrameCase {
        const char* name;
        void (*shape)(Frame&);
        Locations cuts;  // what the input model's check finds
    };
    const FrameCase cases[] = {
        {"a plate", [](Frame&) {}, {}},
        {"a beam and a drop", [](Frame& f) {
             f.SetBeam(1, 500.0f, 600.0f, 400.0f);
             f.SetDrop(2, 450.0f, 1200.0f);
         }, {}},
        {"a narrowing strip over a drop", [](Frame& f) { ShapeNarrowingStripOverADrop(*f.sets); }, {800.0f}},
        {"a narrowing strip over a wide drop", [](Frame& f) { ShapeNarrowingStripOverADrop(*f.sets, 1600.0f); }, {}},
        // One strip: the slab's edges, 3000 (8000 - x) / 8000 each side,
        // pass the 600 beam's at 300: x = 7200.
        {"a slab narrowing past a beam", [](Frame& f) {
             f.SetBeam(1, 500.0f, 600.0f, 600.0f);
             f.spans()->panelWidth.At(1, 2) = 0.0f;
         }, {7200.0f}},
        {"a narrowing strip alone", [](Frame& f) {
             ShapeNarrowingStripOverADrop(*f.sets);
             f.drops()->dropDepth.At(1) = 0.0f;
         }, {}},
    };
    for (const FrameCase& c : cases) {
        Frame f(2);
        c.shape(f);
        f.Rebuild();
        for (int mode : {0, 3, 4}) {
            OnePassModel built(mode, f.sets.get());
            built.Recalculate();
            FrameModel full(built, f.sets.get()), quick(built, f.sets.get());
            full.SurveySegments();
            full.CheckSurveyedPlanCrossings();
            quick.CheckPlanCrossings();
            EXPECT_EQ(PendingCuts(quick), PendingCuts(full)) << c.name << " mode " << mode;
            if (mode == 0) EXPECT_EQ(PendingCuts(quick), c.cuts) << c.name;
            // Without elements the model keeps the segment tables it had.
            EXPECT_EQ(quick.pointProperties.GetExtent(0), built.pointProperties.GetExtent(0)) << c.name;
            EXPECT_EQ(quick.pointRecords.GetExtent(0), built.pointRecords.GetExtent(0)) << c.name;
            EXPECT_EQ(quick.segmentElementCount, built.segmentElementCount) << c.name;
        }
    }
}

// ------------------------------------------------------------ along the user's path

constexpr const char* kFileVar = "DRUX_TEST_PLAN_CROSSING_FILE";
constexpr const char* kDumpVar = "DRUX_TEST_PLAN_CROSSING_DUMP";

class FrameModelPlanCrossingFile : public framedoctest::FrameDocFixture {
protected:
    void SetUp() override {
        FrameDocFixture::SetUp();
        saved = TheNewFrameSettings();
        TheNewFrameSettings() = modeltest::PlateSettings(2);
    }
    void TearDown() override {
        TheNewFrameSettings() = saved;
        FrameDocFixture::TearDown();
    }
    NewFrameSettings saved;
};

// The locations of the frame model's points and of both strips' points.
std::string PointsOf(const FrameModel& m) {
    std::string out;
    for (const Locations& list : {GlobalLocations(m), StripLocations(m, 1), StripLocations(m, 2)}) {
        for (float v : list) out += std::to_string(v) + " ";
        out += "\n";
    }
    return out;
}

TEST_F(FrameModelPlanCrossingFile, ANewFrameGetsAPointWhereAStripEdgeCrossesADropEdgeAndKeepsItWhenReopened) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    modeltest::ShapePlate(sets, 200.0f);
    ShapeNarrowingStripOverADrop(sets);
    sets.RebuildModels(0);
    FrameModel& m = *sets.GetFrameModel();
    // The strip's edge and the drop's edge meet at 800 (see the shaping).
    EXPECT_EQ(GlobalLocations(m), (Locations{0.0f, 800.0f, 1500.0f, 8000.0f, 16000.0f}));
    // There the column strip (part 4) is as wide as the drop (part 5):
    // 1400 each side, on both sides of the point; at 400 the strip is
    // 1500 - 1000 x 400 / 8000 = 1450 wide each side and the drop 1400.
    for (float x : {800.0f, 400.0f}) {
        const FrameSectionRecord strip = modeltest::SectionAt(m, x, 4);
        const FrameSectionRecord drop = modeltest::SectionAt(m, x, 5);
        const float edge = 1500.0f - 1000.0f * x / 8000.0f;
        for (const FrameSectionRecord::Group& g : {strip.before, strip.after}) {
            EXPECT_FLOAT_EQ(g.topLeft, edge) << x;
            EXPECT_FLOAT_EQ(g.topRight, edge) << x;
        }
        EXPECT_FLOAT_EQ(drop.after.topLeft, 1400.0f) << x;
        EXPECT_FLOAT_EQ(drop.after.bottomRight, 1400.0f) << x;
    }
    // The segment records meet at the new point: the strip's inner edge
    // and the drop's left edge are 1400 at the end of the segment before it
    // and at the start of the one after it.
    m.EnsureDrawingData();
    EXPECT_FLOAT_EQ(m.pointProperties.Get(1, 3).stripEdges[1], 1400.0f);
    EXPECT_FLOAT_EQ(m.pointProperties.Get(2, 3).stripEdges[0], 1400.0f);
    EXPECT_FLOAT_EQ(m.pointProperties.Get(1, 4).firstSides[2], 1400.0f);
    EXPECT_FLOAT_EQ(m.pointProperties.Get(2, 4).firstSides[0], 1400.0f);

    const std::string path = folder + "crossing.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    const std::string dump = folder + "points.txt";
    const secondrun::Result run = secondrun::Run(
        "FrameModelPlanCrossingFile.DISABLED_SecondRunBuildsTheSamePoints", {{kFileVar, path}, {kDumpVar, dump}});
    ASSERT_TRUE(run.Passed()) << run.output;
    std::ifstream in(dump, std::ios::binary);
    const std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(read, PointsOf(m));
}

TEST_F(FrameModelPlanCrossingFile, DISABLED_SecondRunBuildsTheSamePoints) {
    const char* file = std::getenv(kFileVar);
    const char* dump = std::getenv(kDumpVar);
    ASSERT_TRUE(file && dump);
    CFrameDoc* doc = Open(file);
    ASSERT_NE(doc, nullptr) << ui.LastMessage();
    const std::string points = PointsOf(*doc->GetDataSets()->GetFrameModel());
    plat::WriteFileAtomic(dump, points.data(), points.size());
}

}  // namespace frame_model_plan_crossings_test
