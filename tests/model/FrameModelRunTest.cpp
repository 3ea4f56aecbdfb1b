// The frame model as a type (construction, copy, clone, binding) and the
// run of a rebuild with its mode-dependent decisions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/GridDataItemList.h"
#include "model/FrameModelInternal.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/model/FrameModelSupport.h"

using modeltest::Frame;
using modeltest::GlobalLocations;
using modeltest::SectionAt;
using modeltest::StripLocations;

namespace frame_model_run_test {

using FrameModelRun = frametest::FrameFixture;
using Locations = std::vector<float>;

// Compares with ==, without tolerance: a copied piece has to match to the last bit. A field added
// to FrameSectionPiece must be added here too, or a copy that loses it still passes.
bool SamePiece(const FrameSectionPiece& a, const FrameSectionPiece& b) {
    return a.flag == b.flag && a.value1 == b.value1 && a.value2 == b.value2 && a.value3 == b.value3 &&
           a.value4 == b.value4 && a.level == b.level && a.topLeft == b.topLeft && a.topRight == b.topRight &&
           a.bottomLeft == b.bottomLeft && a.bottomRight == b.bottomRight;
}

// Takes the comparison as an argument because section tables hold FrameSectionPiece, which is
// compared with SamePiece. The order is shape, default, then elements in storage order.
template <typename T, typename Eq>
bool SameTable(const MultiDimArray<T>& a, const MultiDimArray<T>& b, Eq eq) {
    // Checked first, so that the loops below never ask b for a dimension or element it lacks. Two
    // tables without dimensions skip both loops and agree when their defaults do.
    if (a.GetNumDims() != b.GetNumDims() || a.count != b.count) return false;
    for (int k = 0; k < a.GetNumDims(); ++k)
        if (a.GetExtent(k) != b.GetExtent(k)) return false;
    if (!eq(a.defaultValue, b.defaultValue)) return false;
    for (int i = 0; i < a.count; ++i)
        if (!eq(a.data[i], b.data[i])) return false;
    return true;
}
template <typename T>
bool SameTable(const MultiDimArray<T>& a, const MultiDimArray<T>& b) {
    return SameTable(a, b, [](const T& x, const T& y) { return x == y; });
}

// The build's tables of two models agree.
void ExpectSameBuild(const FrameModel& a, const FrameModel& b) {
    // The data set binding is left out on purpose of the comparison: a clone bound to another
    // container still counts as the same build. EXPECT rather than ASSERT lets one run report each
    // table that differs.
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.pointCount, b.pointCount);
    EXPECT_TRUE(SameTable(a.points, b.points));
    EXPECT_TRUE(SameTable(a.stripPointCount, b.stripPointCount));
    EXPECT_TRUE(SameTable(a.stripPoints, b.stripPoints));
    EXPECT_TRUE(SameTable(a.layerSections, b.layerSections, SamePiece));
    EXPECT_TRUE(SameTable(a.elementSections, b.elementSections, SamePiece));
    EXPECT_TRUE(SameTable(a.firstLayer, b.firstLayer));
    EXPECT_TRUE(SameTable(a.lastLayer, b.lastLayer));
    EXPECT_TRUE(SameTable(a.columnDropKind, b.columnDropKind));
    EXPECT_TRUE(SameTable(a.transverseBeamKind, b.transverseBeamKind));
    EXPECT_TRUE(SameTable(a.supportSymbols, b.supportSymbols));
    EXPECT_TRUE(SameTable(a.widthWindow, b.widthWindow));
}

// A frame with a slab step, a drop panel and a beam: every kind of point.
void MakeVariedFrame(Frame& f) {
    // The inputs are all set before the single Rebuild at the end, so that it sees the complete
    // frame.
    f.spans()->slabDepth.At(3) = 250.0f;
    f.SetDrop(2, 450.0f, 1200.0f);
    f.SetBeam(1, 600.0f, 500.0f, 400.0f);
    f.Rebuild();
}

// What the queries answer along the frame.
std::vector<float> Answers(FrameModel& m) {
    std::vector<float> out;
    // Samples at -10, 240, 490 and so on up to 23990, 97 in all. The first lies before the frame,
    // which runs from 0 to 24000, and none falls exactly on a column line such as 8000.
    for (float x = -10.0f; x <= 24010.0f; x += 250.0f) {
        short index = 0;
        out.push_back(m.FindGlobalPointIndex(x, &index));
        // The strip query takes the location by pointer, so it gets a copy and cannot disturb the
        // loop's x.
        float xs = x;
        out.push_back(m.FindStripPointIndex(1, &xs, &index));
        // Each sample adds 31 values: 2 indices, 4 parts of 6 values, 2 pairs of depths and a
        // width. A mismatch at index 100 is thus entry 7 of sample 3 (3 x 31 = 93): x = 740, part
        // 3, bottomRight.
        for (short part = 3; part <= 6; ++part) {
            const FrameSectionRecord r = SectionAt(m, x, part);
            for (float v : {r.before.topDepth, r.before.bottomDepth, r.after.topDepth, r.after.bottomDepth,
                            r.after.topLeft, r.after.bottomRight})
                out.push_back(v);
        }
        // Declared inside the loop so that each sample starts from zero. A query that leaves its
        // outputs alone then cannot pass on the previous sample's values.
        float top = 0.0f, bottom = 0.0f, left = 0.0f, right = 0.0f;
        short point = 0;
        m.GetSectionTopBottomAt(x, 2, 1, &point, &top, &bottom);
        out.insert(out.end(), {top, bottom});
        m.GetSectionTopBottomBothSides(x, 1, &point, &top, &bottom);
        out.insert(out.end(), {top, bottom});
        // Takes point as the two queries above left it, so their order belongs to the answer being
        // compared.
        out.push_back(m.GetSectionWidthAt(1, 1, x, point, &left, &right));
    }
    return out;
}

TEST_F(FrameModelRun, FreshModelHasNoPointsAndZeroSections) {
    Frame f;
    FrameModel m(0, f.sets.get());
    EXPECT_EQ(m.pointCount, 0);
    EXPECT_EQ(m.pendingCutCount, 0);
    for (int s = 0; s <= 2; ++s) EXPECT_EQ(m.stripPointCount.Get(s), 0);
    EXPECT_TRUE(SamePiece(m.layerSections.Get(1, 1, 3, 0), FrameSectionPiece()));
    EXPECT_TRUE(SamePiece(m.elementSections.Get(1, 1, 1), FrameSectionPiece()));
    // Layer 0 is a usable index, so a strip without layers is marked by -1 and not by 0.
    EXPECT_EQ(m.firstLayer.Get(1), -1);
    EXPECT_EQ(m.lastLayer.Get(2), -1);
    // Both lists of support symbols start empty: kind 3 ends a list.
    for (int list = 0; list <= 1; ++list)
        for (int v = 0; v < 6; ++v) EXPECT_FLOAT_EQ(m.supportSymbols.Get(list, 0, v), v == 2 ? 3.0f : 0.0f);
    FrameSectionRecord r;
    r.after.topDepth = 7.0f;
    short point = 1, part = 3;
    m.GetSectionAt(100.0f, 1, &point, &part, &r);
    EXPECT_FLOAT_EQ(r.after.topDepth, 7.0f);  // no parts: the record is left as it was
}

// A table sized for a build holds nothing but its default afterwards,
// whether it was made by the sizing or held the last build's values.
TEST(FrameModelTables, SizedForABuildTheyHoldOnlyTheDefault) {
    struct Case {
        const char* what;
        int before[2];  // extents before; 0: a table without elements
        int want[2];    // the extents asked for
        int kept[2];    // the extents HoldShapeCleared leaves (along dimension 0 at least the asked)
    };
    // The two helpers differ in "larger kept": from 25 x 3 with 10 x 3 asked, ResizeToDefault
    // gives 30 elements, while HoldShapeCleared keeps all 75 and must clear those beyond the asked
    // rows as well. A different second extent is not kept: 10 x 2 becomes 10 x 3.
    const Case cases[] = {
        {"made", {0, 3}, {10, 3}, {10, 3}},
        {"same shape", {10, 3}, {10, 3}, {10, 3}},
        {"grown", {4, 3}, {10, 3}, {10, 3}},
        {"larger kept", {25, 3}, {10, 3}, {25, 3}},
        {"other width", {10, 2}, {10, 3}, {10, 3}},
    };
    // Fills a table with 7, 8, 9 and so on. None of these equals the default -1, so an element
    // that was not cleared shows up. With an extent of 0 there is nothing to fill.
    auto stale = [](const int e[2]) {
        MultiDimArray<float> t(-1.0f, e[0], e[1]);
        for (int i = 0; i < t.count; ++i) t.data[i] = 7.0f + static_cast<float>(i);
        return t;
    };
    // A failing ASSERT leaves only this lambda, so the remaining cases still run. The count is
    // confirmed before the loop relies on it.
    auto expectDefault = [](const MultiDimArray<float>& t, const int e[2], const std::string& what) {
        ASSERT_EQ(t.GetExtent(0), e[0]) << what;
        ASSERT_EQ(t.GetExtent(1), e[1]) << what;
        ASSERT_EQ(t.count, e[0] * e[1]) << what;
        for (int i = 0; i < t.count; ++i) EXPECT_EQ(t.data[i], -1.0f) << what << " element " << i;
    };
    for (const Case& c : cases) {
        MultiDimArray<float> resized = stale(c.before);
        frame_model_detail::ResizeToDefault(resized, c.want[0], c.want[1]);
        expectDefault(resized, c.want, std::string(c.what) + " resized");
        MultiDimArray<float> held = stale(c.before);
        frame_model_detail::HoldShapeCleared(held, 0, c.want[0], c.want[1]);
        expectDefault(held, c.kept, std::string(c.what) + " held");
    }
}

TEST_F(FrameModelRun, CopiesAnswerAsTheSource) {
    Frame f;
    MakeVariedFrame(f);
    FrameModel& source = *f.model();
    // Guards the test itself: a plain frame has just two points, and copying so little would prove
    // little.
    ASSERT_GT(source.pointCount, 4);
    const std::vector<float> expected = Answers(source);

    FrameModel assigned;
    assigned = source;
    ExpectSameBuild(assigned, source);
    EXPECT_EQ(Answers(assigned), expected);

    // Assigning over a built model replaces every table, the empty ones too.
    FrameModel other(3, nullptr);
    other = FrameModel();
    EXPECT_EQ(other.points.GetNumDims(), 0);
    other = source;
    EXPECT_EQ(Answers(other), expected);

    // The reference is taken by copy construction before the self-assignment. An assignment that
    // released its own tables before reading them would differ from it.
    const FrameModel before(source);
    source = source;
    ExpectSameBuild(source, before);

    // The clone is bound to the container passed in, while the source keeps its own. The caller
    // owns the clone, and being declared after owner it is destroyed first.
    FrameDataSets owner(nullptr);
    std::unique_ptr<FrameModel> clone(source.Clone(&owner));
    EXPECT_EQ(clone->GetDataSets(), &owner);
    EXPECT_EQ(source.GetDataSets(), f.sets.get());
    ExpectSameBuild(*clone, source);
    // Bound back to the frame's container before the queries run, so that clone and source answer
    // from the same data sets.
    clone->dataSets = f.sets.get();
    EXPECT_EQ(Answers(*clone), expected);
}

TEST_F(FrameModelRun, BindingTakesOnlyAFrameContainer) {
    Frame f;
    FrameModel m(3, f.sets.get());
    CGridDataItemList plain;
    // A refused bind, whether for the wrong type or for null, returns null and leaves the earlier
    // binding in place. A successful one returns the container it took.
    EXPECT_EQ(m.BindDataSets(&plain), nullptr);
    EXPECT_EQ(m.GetDataSets(), f.sets.get());
    EXPECT_EQ(m.BindDataSets(nullptr), nullptr);
    EXPECT_EQ(m.GetDataSets(), f.sets.get());
    FrameDataSets other(nullptr);
    EXPECT_EQ(m.BindDataSets(&other), &other);
    EXPECT_EQ(m.GetDataSets(), &other);
}

// A model whose pass check can be told to keep asking for passes.
class CountingModel : public FrameModel {
public:
    using FrameModel::FrameModel;
    void BuildFromDataSets() override {
        ++passes;
        FrameModel::BuildFromDataSets();
    }
    int NeedsAnotherPass() override {
        ++checks;
        // The base check runs even when its answer is overridden, so whatever it does to the model
        // happens as in an ordinary run.
        const int base = FrameModel::NeedsAnotherPass();
        return alwaysAnother ? 1 : base;
    }
    // This override and the next only count and do not call the base, so models of this class skip
    // the base class's work in both steps.
    void FinaliseModel() override { ++finished; }
    void PrecomputeConcreteLevels(int) override { ++levels; }
    bool alwaysAnother = false;
    int passes = 0, checks = 0, finished = 0, levels = 0;
};

TEST_F(FrameModelRun, PassesRunUntilTheCheckIsSatisfiedAtMostTwenty) {
    Frame f;
    f.Rebuild();
    CountingModel once(0, f.sets.get());
    once.Recalculate();
    EXPECT_EQ(once.passes, 1);
    EXPECT_EQ(once.checks, 1);
    EXPECT_EQ(once.finished, 1);
    EXPECT_EQ(GlobalLocations(once), (Locations{0.0f, 24000.0f}));

    CountingModel endless(0, f.sets.get());
    endless.alwaysAnother = true;
    endless.Recalculate();
    // The limit ends the run without an error: the check has been asked once for every pass, and
    // the model is still finalised once.
    EXPECT_EQ(endless.passes, FrameModel::kMaxPasses);
    EXPECT_EQ(endless.checks, FrameModel::kMaxPasses);
    EXPECT_EQ(endless.finished, 1);
    // Merging the same strip points again adds no point.
    EXPECT_EQ(GlobalLocations(endless), (Locations{0.0f, 24000.0f}));
}

TEST_F(FrameModelRun, UnbuiltLayersStopTheRunAfterTheReset) {
    Frame f;
    f.Rebuild();
    CountingModel m(0, f.sets.get());
    m.Recalculate();
    ASSERT_EQ(m.pointCount, 2);
    f.layers()->lastLayer = -1;
    // Cleared by hand so that the flag found set at the end can only come from the second
    // Recalculate.
    f.sets->ClearNeedsUpdate(85);
    m.Recalculate();
    // The counters run on from the first Recalculate, so values still at 1 mean that the second
    // made no pass and did not finalise. The point counts nevertheless drop to zero, so no results
    // of the earlier build remain.
    EXPECT_EQ(m.passes, 1);
    EXPECT_EQ(m.finished, 1);
    EXPECT_EQ(m.pointCount, 0);
    EXPECT_EQ(m.stripPointCount.Get(1), 0);
    EXPECT_EQ(m.firstLayer.Get(1), -1);
    EXPECT_TRUE(f.sets->NeedsUpdate(85));
}

TEST_F(FrameModelRun, OnlyModesTwoAndFourKeepConcreteLevels) {
    Frame f;
    f.Rebuild();
    for (int mode = 0; mode <= 5; ++mode) {
        // A new model for each mode, so that the counter starts at zero.
        CountingModel m(mode, f.sets.get());
        m.Recalculate();
        EXPECT_EQ(m.levels, (mode == 2 || mode == 4) ? 1 : 0) << mode;
    }
}

TEST_F(FrameModelRun, ResultModelsClipABeamToTheColumnStripAndSayWhere) {
    Frame f;
    // A beam 7000 wide in a strip of 6000.
    f.SetBeam(2, 500.0f, 7000.0f, 7000.0f);
    f.Rebuild();
    InBeamsDataSet* beams = f.beams();
    const short beamLayer = f.layers()->partLayer.Get(InLayersDataSet::kDownturnBeam);
    ASSERT_EQ(beamLayer, 5);
    struct Case {
        int mode;
        float halfWidth;
        int flag;
    };
    // Widths are measured to each side of the centre: 7000 / 2 = 3500 unclipped, 6000 / 2 = 3000
    // when clipped to the strip. Modes 1, 2 and 5 clip and set the flag; modes 0, 3 and 4 do
    // neither.
    for (const Case& c : {Case{0, 3500.0f, 0}, Case{4, 3500.0f, 0}, Case{3, 3500.0f, 0}, Case{1, 3000.0f, 1},
                          Case{2, 3000.0f, 1}, Case{5, 3000.0f, 1}}) {
        SCOPED_TRACE(c.mode);
        // Reset for each case, so that the flag checked below was set by this run and not by an
        // earlier mode.
        beams->beamWiderThanColumnStrip = 0;
        FrameModel m(c.mode, f.sets.get());
        m.Recalculate();
        const FrameSectionRecord r = SectionAt(m, 12000.0f, beamLayer);
        EXPECT_FLOAT_EQ(r.after.topLeft, c.halfWidth);
        EXPECT_FLOAT_EQ(r.after.bottomRight, c.halfWidth);
        EXPECT_EQ(beams->beamWiderThanColumnStrip, c.flag);
    }
    // A result model clears the flag before it builds.
    f.SetBeam(2, 500.0f, 400.0f, 400.0f);
    // The mode 5 case left the flag at 1. A beam 400 wide fits the strip, so this run has no
    // reason to set it again.
    FrameModel m(1, f.sets.get());
    m.Recalculate();
    EXPECT_EQ(beams->beamWiderThanColumnStrip, 0);
}

TEST_F(FrameModelRun, ModeDecidesWhichDropsAndTransverseBeamsCount) {
    Frame f;
    // A drop cap at support 2, a drop panel at support 3 and a transverse
    // beam of kind beam at support 4.
    f.SetDrop(2, 400.0f, 1000.0f);
    f.drops()->dropType.At(2) = 1;
    f.SetDrop(3, 400.0f, 1000.0f);
    f.SetTransverseBeam(4, 2, 500.0f, 300.0f, 300.0f);
    f.Rebuild();
    struct Case {
        int mode;
        short cap, panel, beam;
    };
    // In the tables 4 stands for a cap, 2 for a panel or this beam, and 0 for one that is ignored.
    // Modes 0 and 3 count all three, modes 1 and 2 leave out the transverse beam, mode 5 keeps
    // only the panel and mode 4 nothing.
    for (const Case& c : {Case{0, 4, 2, 2}, Case{1, 4, 2, 0}, Case{2, 4, 2, 0}, Case{3, 4, 2, 2}, Case{4, 0, 0, 0},
                          Case{5, 0, 2, 0}}) {
        SCOPED_TRACE(c.mode);
        FrameModel m(c.mode, f.sets.get());
        m.Recalculate();
        EXPECT_EQ(m.columnDropKind.Get(1, 2, 1), c.cap);
        EXPECT_EQ(m.columnDropKind.Get(1, 2, 2), c.cap);
        EXPECT_EQ(m.columnDropKind.Get(1, 3, 2), c.panel);
        EXPECT_EQ(m.transverseBeamKind.Get(4), c.beam);
    }
}

TEST_F(FrameModelRun, ModeThreeIgnoresAChangeOfStripWidthAtAColumn) {
    Frame f;
    InGeneralDataSet* g = f.general();
    g->numOfStrips = 2;
    g->stripWidthType = 0;
    g->memberType = 0;
    // The column strip is wider in span 2 (the middle strip narrower).
    for (int k = 1; k <= 2; ++k) {
        // The two strips always share 6000, so 4000 here leaves 2000 for the middle strip in span
        // 2.
        f.spans()->columnStripWidth.At(2, k) = 4000.0f;
        for (int s = 1; s <= 3; ++s)
            f.spans()->middleStripWidth.At(s, k) = 6000.0f - f.spans()->columnStripWidth.Get(s, k);
    }
    f.Rebuild();
    for (int mode : {0, 3}) {
        SCOPED_TRACE(mode);
        FrameModel m(mode, f.sets.get());
        m.Recalculate();
        // Span 2 runs from 8000 to 16000, so the width changes at both of its columns and each
        // gives a strip point. Mode 3 keeps only the ends.
        const Locations withColumns{0.0f, 8000.0f, 16000.0f, 24000.0f};
        const Locations ends{0.0f, 24000.0f};
        EXPECT_EQ(StripLocations(m, 1), mode == 3 ? ends : withColumns);
        EXPECT_EQ(StripLocations(m, 2), mode == 3 ? ends : withColumns);
    }
}

// A model rebuilt after its frame lost most of its points answers as a
// model built once for the frame, in the tables the bigger frame left.
TEST_F(FrameModelRun, RebuildAfterAFrameWithMorePointsAnswersAsAFreshBuild) {
    for (int mode : {0, 4}) {
        SCOPED_TRACE(mode);
        Frame f;
        for (int support = 1; support <= 4; ++support) {
            // Depths differ from support to support (460, 470, 480, 490) and from span to span, so
            // a value left over from one place cannot pass for that of another.
            f.SetDrop(support, 450.0f + 10.0f * support, 1200.0f);
            f.SetTransverseBeam(support, 1, 700.0f, 300.0f, 250.0f);
        }
        for (int span = 1; span <= 3; ++span) f.SetBeam(span, 500.0f + 20.0f * span, 600.0f, 450.0f);
        f.Rebuild();
        FrameModel m(mode, f.sets.get());
        m.Recalculate();
        const int before = m.pointCount;

        // Only the drop at support 2 stays.
        for (int support : {1, 3, 4}) f.SetDrop(support, 0.0f, 0.0f, 0.0f);
        for (int support = 1; support <= 4; ++support) f.SetTransverseBeam(support, 0, 0.0f, 0.0f, 0.0f);
        for (int span = 1; span <= 3; ++span) f.SetBeam(span, 0.0f, 0.0f, 0.0f);
        f.Rebuild();
        m.Recalculate();
        FrameModel fresh(mode, f.sets.get());
        fresh.Recalculate();
        // Makes sure the frame really shrank by more than four points. Otherwise the reused tables
        // would have no outdated rows to expose.
        ASSERT_GT(before, fresh.pointCount + 4);

        EXPECT_EQ(GlobalLocations(m), GlobalLocations(fresh));
        for (int strip = 1; strip <= 2; ++strip) {
            EXPECT_EQ(StripLocations(m, strip), StripLocations(fresh, strip));
            // Compared entry by entry up to the fresh model's count, row 0 included, and not with
            // ExpectSameBuild: the reused tables may stay longer than the fresh ones, and
            // SameTable rejects unequal extents.
            for (int p = 0; p <= fresh.stripPointCount.Get(strip); ++p)
                for (int k = 0; k < fresh.layerSections.GetExtent(2); ++k)
                    for (int side = 0; side < 2; ++side)
                        EXPECT_TRUE(SamePiece(m.layerSections.Get(strip, p, k, side),
                                              fresh.layerSections.Get(strip, p, k, side)))
                            << strip << " " << p << " " << k << " " << side;
        }
        // The queries must agree as well, which would fail if one of them read a leftover row past
        // the current points.
        EXPECT_EQ(Answers(m), Answers(fresh));
    }
}

}  // namespace frame_model_run_test
