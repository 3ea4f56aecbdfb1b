// The models of a frame made by File > New > Frame and then edited: after
// the container's rebuild every model equals a model of its mode built
// afresh for the edited frame, in every table of the build, the segment
// tables and the drawing included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "model/FrameModel.h"
#include "platform/Files.h"
#include "tests/input/loads/LoadsTestSupport.h"
#include "tests/model/FrameModelSupport.h"
#include "tests/support/SecondRun.h"

namespace frame_model_rebuild_test {

// Every value of a table, its shape first, as bit patterns: two tables
// agree when their texts do.
struct TableText {
    std::string text;
    template <typename V>
    void Value(const V& v) {
        static_assert(std::is_arithmetic_v<V>);
        char bytes[sizeof(V)];
        std::memcpy(bytes, &v, sizeof(V));
        text.append(bytes, sizeof(V));
    }
    template <typename V, size_t N>
    void Value(const V (&a)[N]) {
        for (const V& v : a) Value(v);
    }
    void Value(const FrameSectionPiece& p) {
        for (float v : {p.value1, p.value2, p.value3, p.value4, p.level, p.topLeft, p.topRight, p.bottomLeft,
                        p.bottomRight})
            Value(v);
        Value(p.flag);
    }
    void Value(const FrameFacePlane& p) {
        Value(p.normal);
        Value(p.constant);
        Value(p.flag);
    }
    void Value(const FramePointProperties& p) {
        Value(p.present), Value(p.levels), Value(p.firstSides), Value(p.secondSides), Value(p.stripEdges);
        for (const FrameFacePlane& q : p.planes) Value(q);
    }
    void Value(const FramePointRecord& p) {
        Value(p.kind), Value(p.levels), Value(p.firstSides), Value(p.secondSides), Value(p.sideLink);
        Value(p.cornerLink), Value(p.linkElement), Value(p.groupNumber);
        for (const FrameFacePlane& q : p.planes) Value(q);
    }
    void Value(const FrameOutlineRecord& r) {
        Value(r.x), Value(r.y), Value(r.z), Value(r.firstEdgeShown), Value(r.secondEdgeShown), Value(r.sideData);
        Value(r.elementKind), Value(r.isElementFace), Value(r.faceSide), Value(r.linkElement), Value(r.groupNumber);
        Value(r.elementSlot);
    }
    template <typename T>
    void Table(const MultiDimArray<T>& a) {
        Value(a.GetNumDims());
        for (int k = 0; k < a.GetNumDims(); ++k) Value(a.GetExtent(k));
        Value(a.defaultValue);
        for (int i = 0; i < a.count && a.data; ++i) Value(a.data[i]);
    }
};

// What a model holds after a build, table by table.
std::vector<std::pair<std::string, std::string>> BuildOf(const FrameModel& m) {
    std::vector<std::pair<std::string, std::string>> out;
    auto add = [&out](const char* name, auto& table) {
        TableText t;
        t.Table(table);
        out.emplace_back(name, t.text);
    };
    TableText counts;
    counts.Value(m.pointCount), counts.Value(m.elementCount), counts.Value(m.segmentElementCount);
    counts.Value(m.segmentsSurveyed), counts.Value(m.workValueCount);
    out.emplace_back("counts", counts.text);
    add("points", m.points);
    add("stripPointCount", m.stripPointCount);
    add("stripPoints", m.stripPoints);
    add("layerSections", m.layerSections);
    add("elementSections", m.elementSections);
    add("elementFlags", m.elementFlags);
    add("pointProperties", m.pointProperties);
    add("pointRecords", m.pointRecords);
    add("spanPointIndex", m.spanPointIndex);
    add("concreteLevels", m.concreteLevels);
    add("firstLayer", m.firstLayer);
    add("lastLayer", m.lastLayer);
    add("columnDropKind", m.columnDropKind);
    add("transverseBeamKind", m.transverseBeamKind);
    add("elevationOutlineRecords", m.elevationOutlineRecords);
    add("planOutlineRecords", m.planOutlineRecords);
    add("outlineRecordCounts", m.outlineRecordCounts);
    return out;
}

struct Case {
    const char* name;
    NewFrameSettings settings;
    // The edit, made on the frame's data sets after New Frame.
    std::function<void(FrameDataSets&)> edit;
};

// A circular void of diameter 150 at 125 below the top over span 2.
void AddDuct(FrameDataSets& sets) {
    InElementsDataSet& el = *sets.GetElementsDataSet();
    ASSERT_TRUE(el.AddElement(1, 1, el.GetElementCount(1)));
    ElementRecord& e = el.elementRecords.At(1, el.GetElementCount(1));
    e.depthToCentroid = 125.0f, e.diameter = 150.0f;
    e.groupWidthLeft = e.groupWidthRight = 300.0f;
    e.leftReferenceColumn = 2, e.leftDistance = 500.0f;
    e.rightReferenceColumn = 3, e.rightDistance = -500.0f;
}

// A slab step at support 1 + x, 50 deeper from there on.
void AddSlabStep(FrameDataSets& sets, float x) {
    InStepsDataSet& st = *sets.GetStepsDataSet();
    st.InsertStep(-1);
    st.stepRecords.At(st.numOfSteps).referenceColumn = 1;
    st.stepRecords.At(st.numOfSteps).distance = x;
    st.SyncStepElementRows(st.numOfSteps);
}

NewFrameSettings Prestressed(NewFrameSettings s) {
    s.prestressed = true;
    return s;
}

std::vector<Case> Cases() {
    using loadstest::OnBeams;
    using loadstest::PlateFrame;
    using loadstest::WithDrops;
    return {
        {"plate", PlateFrame(), [](FrameDataSets&) {}},
        {"plate with a deeper span", PlateFrame(4, 7000.0f),
         [](FrameDataSets& s) { s.GetSpansDataSet()->slabDepth.At(3) = 300.0f; }},
        {"drops", WithDrops(PlateFrame()), [](FrameDataSets& s) { modeltest::SetDrop(s, 2, 600.0f, 1500.0f); }},
        {"beams and a transverse beam", OnBeams(PlateFrame(), 7, 600.0f, 400.0f),
         [](FrameDataSets& s) { modeltest::SetTransverseBeam(s, 2, 1, 700.0f, 300.0f, 250.0f); }},
        {"a rib and a duct", PlateFrame(),
         [](FrameDataSets& s) {
             modeltest::AddRib(s);
             AddDuct(s);
         }},
        {"ribs and steps", WithDrops(PlateFrame(3, 9000.0f)),
         [](FrameDataSets& s) {
             modeltest::AddRib(s);
             AddSlabStep(s, 3000.0f);
             AddSlabStep(s, 12000.0f);
         }},
        {"prestressed plate with a duct", Prestressed(PlateFrame(3, 8000.0f)), [](FrameDataSets& s) { AddDuct(s); }},
    };
}

// The two models hold the same build, table by table.
void ExpectSameBuild(const FrameModel& m, const FrameModel& other) {
    const auto a = BuildOf(m);
    const auto b = BuildOf(other);
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) EXPECT_TRUE(a[k].second == b[k].second) << a[k].first;
}

// A model of the mode after its first build, copied or its own: counted as
// one rebuild, without the input model's drawing, the build its own gives.
void ExpectItsOwnFirstBuild(const FrameModel& m, FrameDataSets& sets, int mode) {
    FrameModel own(mode, &sets);
    own.Recalculate();
    EXPECT_EQ(m.GetMode(), mode);
    EXPECT_EQ(m.rebuildCount, 1u);
    EXPECT_FALSE(m.drawingDataPending);
    EXPECT_GT(m.pointCount, 1);
    ExpectSameBuild(m, own);
}

class FrameModelRebuild : public loadstest::NewFrameFixture {
protected:
    // The case's frame made through New Frame and edited, its models built
    // by the container.
    FrameDataSets& MakeBuilt(const Case& c) {
        FrameDataSets& sets = Make(c.settings);
        c.edit(sets);
        modeltest::UpdateSpans(sets);
        sets.RebuildModels(1);
        return sets;
    }
};

TEST_F(FrameModelRebuild, EditedNewFramesRebuildAsFreshModels) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        FrameDataSets& sets = MakeBuilt(c);
        std::vector<FrameModel*> models = {sets.GetFrameModel(), sets.GetSectionModel()};
        if (InPrestressDataSet* p = sets.GetPrestressDataSet())
            if (sets.GetGeneralDataSet()->GetPrestressedIndicator() != 'N') models.push_back(p->GetFrameModel());
        if (InLoadsDataSet* l = sets.GetLoadsDataSet()) models.push_back(l->GetLoadModel());
        for (FrameModel* m : models) {
            ASSERT_NE(m, nullptr);
            SCOPED_TRACE(m->GetMode());
            EXPECT_GT(m->pointCount, 1);
            FrameModel fresh(m->GetMode(), &sets);
            fresh.Recalculate();
            // The drawing is built when first asked for, from the build.
            float top = 0.0f, bottom = 0.0f;
            m->GetExtents(1, &top, &bottom);
            fresh.GetExtents(1, &top, &bottom);
            ExpectSameBuild(*m, fresh);
        }
    }
}

// A first build of a mode-5 or mode-2 model made as a copy of the mode-1
// model's first build is the model its own build gives, counted as one
// rebuild; where the drop kinds of mode 5 differ (a drop cap is no drop to
// mode 5) the copy is refused and the model left for its own build.
TEST_F(FrameModelRebuild, FirstBuildsCopiedFromModeOneAreTheirOwnBuilds) {
    struct CopyCase {
        Case frame;
        bool modeFiveCopies;
    };
    std::vector<CopyCase> cases;
    for (const Case& c : Cases()) cases.push_back({c, true});
    cases.push_back({{"a drop cap", loadstest::WithDrops(loadstest::PlateFrame()),
                      [](FrameDataSets& s) {
                          modeltest::SetDrop(s, 2, 600.0f, 1500.0f);
                          s.GetDropsDataSet()->dropType.At(2) = 1;
                      }},
                     false});
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.frame.name);
        FrameDataSets& sets = MakeBuilt(c.frame);
        for (int mode : {5, 2}) {
            SCOPED_TRACE(mode);
            FrameModel first(1, &sets);
            first.Recalculate();
            FrameModel copied(mode, &sets);
            const bool copies = mode == 2 || c.modeFiveCopies;
            ASSERT_EQ(copied.RecalculateLike(first), copies);
            if (!copies) copied.Recalculate();
            FrameModel own(mode, &sets);
            own.Recalculate();
            EXPECT_EQ(copied.GetMode(), mode);
            EXPECT_EQ(copied.rebuildCount, 1u);
            EXPECT_GT(copied.pointCount, 1);
            ExpectSameBuild(copied, own);
            // Only a model never built, from a model built once, is copied.
            FrameModel again(mode, &sets);
            EXPECT_FALSE(copied.RecalculateLike(first));
            first.Recalculate();
            EXPECT_FALSE(again.RecalculateLike(first));
            EXPECT_EQ(again.rebuildCount, 0u);
        }
    }
}

// A first build of the section model made as a copy of the input model's
// first build is the model its own build gives, counted as one rebuild and
// without the input model's drawing. Where the section model leaves out a
// drop (one that does not run on) or a transverse beam the copy is refused,
// and so it is from an input model whose drawing was made.
TEST_F(FrameModelRebuild, FirstSectionBuildsCopiedFromTheInputModelAreTheirOwnBuilds) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        FrameDataSets& sets = MakeBuilt(c);
        FrameModel input(0, &sets);
        input.Recalculate();
        FrameModel copied(4, &sets);
        // The frames with drop panels and the one with a transverse beam.
        const std::string name = c.name;
        const bool kindsDiffer = name == "drops" || name == "ribs and steps" || name == "beams and a transverse beam";
        ASSERT_EQ(copied.RecalculateLike(input), !kindsDiffer);
        if (kindsDiffer) {
            EXPECT_EQ(copied.rebuildCount, 0u);
            continue;
        }
        ExpectItsOwnFirstBuild(copied, sets, 4);
        // Once drawn, the input model is not copied.
        FrameModel drawn(0, &sets);
        drawn.Recalculate();
        float top = 0.0f, bottom = 0.0f;
        drawn.GetExtents(1, &top, &bottom);
        FrameModel again(4, &sets);
        EXPECT_FALSE(again.RecalculateLike(drawn));
        EXPECT_EQ(again.rebuildCount, 0u);
    }
}

// After a survey of the segments, the segment lookups read the strip's
// points from the tables again: a point added since is found.
TEST_F(FrameModelRebuild, SegmentLookupsAfterASurveyFindPointsAddedSince) {
    FrameDataSets& sets = Make(loadstest::PlateFrame());
    modeltest::AddRib(sets);
    sets.RebuildModels(1);
    FrameModel& m = *sets.GetSectionModel();
    ASSERT_TRUE(m.segmentsSurveyed);
    const short before = m.SegmentStripPoint(1, 4000.0f, 0);
    EXPECT_NE(std::fabs(m.GetStripPointLocation(1, before) - 4000.0f) < 0.01f, true);
    const short added = m.InsertStripPoint(1, 4000.0f);
    ASSERT_GT(added, 0);
    EXPECT_EQ(m.SegmentStripPoint(1, 4000.0f, 0), added);
    EXPECT_FLOAT_EQ(m.HeldStripLocation(1, added), 4000.0f);
}

// ------------------------------------------------------------ the loads model

// The strip widths of a frame: the column strip and the middle strip of
// span 1 and of the spans after it, the same at both ends of a span (so
// that only the change at column 2 is a change of width).
struct StripShape {
    short strips;
    float columnStrip1, columnStrip, middleStrip1, middleStrip;
};

struct LoadsCopyCase {
    const char* name;
    StripShape shape;
    // Whether the loads model's build is the input model's.
    bool copies;
};

std::vector<LoadsCopyCase> LoadsCopyCases() {
    return {
        {"two even strips", {2, 1500.0f, 1500.0f, 3000.0f, 3000.0f}, true},
        {"a column strip widening at column 2", {2, 1000.0f, 1500.0f, 3000.0f, 3000.0f}, false},
        {"a middle strip widening at column 2", {2, 1500.0f, 1500.0f, 3000.0f, 3500.0f}, false},
        // The loads model takes the result models' strip widths here.
        {"one strip of the zone width", {1, 1500.0f, 1500.0f, 3000.0f, 3000.0f}, true},
    };
}

void ShapeStrips(FrameDataSets& sets, const StripShape& shape) {
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    g.numOfStrips = shape.strips;
    g.stripWidthType = 0;
    g.memberType = 0;
    InSpansDataSet& sp = *sets.GetSpansDataSet();
    for (int s = 1; s <= sp.numOfSpans; ++s)
        for (int end = 1; end <= 2; ++end) {
            sp.columnStripWidth.At(s, end) = s == 1 ? shape.columnStrip1 : shape.columnStrip;
            sp.middleStripWidth.At(s, end) = s == 1 ? shape.middleStrip1 : shape.middleStrip;
        }
    modeltest::UpdateSpans(sets);
}

int StripPointTotal(const FrameModel& m) {
    int total = 0;
    for (int strip = 1; strip < m.stripPointCount.GetExtent(0); ++strip) total += m.stripPointCount.Get(strip);
    return total;
}

// A first build of the loads model from a first build of the input model:
// the copy taken, or refused (false) and the model built. The copy, and the
// build, equal the loads model's own build.
bool ExpectLoadsBuildLikeItsOwn(FrameDataSets& sets) {
    FrameModel input(0, &sets);
    input.Recalculate();
    FrameModel loads(3, &sets);
    const bool copied = loads.RecalculateLike(input);
    if (!copied) {
        EXPECT_EQ(loads.rebuildCount, 0u);
        loads.Recalculate();
    }
    ExpectItsOwnFirstBuild(loads, sets, 3);
    // Where the copy is refused the input model has strip points the loads
    // model does not.
    if (!copied) EXPECT_GT(StripPointTotal(input), StripPointTotal(loads));
    return copied;
}

constexpr const char* kLoadsFileVar = "DRUX_TEST_LOADS_MODEL_FILE";
constexpr const char* kLoadsDumpVar = "DRUX_TEST_LOADS_MODEL_DUMP";

// A frame made through New Frame with its strips shaped, its models built
// by the container: the loads model is copied from the input model where
// the input model makes no column point for a change of strip width alone,
// and equals its own build either way; so it does in a second process that
// opens the frame saved (the opening builds the models the first time).
TEST_F(FrameModelRebuild, FirstLoadsBuildsCopiedFromTheInputModelAreTheirOwnBuilds) {
    const std::vector<LoadsCopyCase> cases = LoadsCopyCases();
    for (size_t k = 0; k < cases.size(); ++k) {
        const LoadsCopyCase& c = cases[k];
        SCOPED_TRACE(c.name);
        FrameDataSets& sets = Make(loadstest::PlateFrame());
        ShapeStrips(sets, c.shape);
        sets.RebuildModels(1);
        FrameModel own(3, &sets);
        own.Recalculate();
        ExpectSameBuild(*sets.GetLoadsDataSet()->GetLoadModel(), own);
        EXPECT_EQ(ExpectLoadsBuildLikeItsOwn(sets), c.copies);

        const std::string path = folder_ + "loads" + std::to_string(k) + ".kpf";
        ASSERT_TRUE(frame->OnSaveDocument(path));
        const std::string dump = folder_ + "loads" + std::to_string(k) + ".txt";
        const secondrun::Result run = secondrun::Run("FrameModelRebuild.DISABLED_SecondRunBuildsTheLoadsModel",
                                                     {{kLoadsFileVar, path}, {kLoadsDumpVar, dump}});
        ASSERT_TRUE(run.Passed()) << run.output;
        std::string text;
        ASSERT_TRUE(plat::ReadFileText(dump, text));
        EXPECT_EQ(text, c.copies ? "copied" : "built");
    }
}

TEST_F(FrameModelRebuild, DISABLED_SecondRunBuildsTheLoadsModel) {
    const char* file = std::getenv(kLoadsFileVar);
    const char* dump = std::getenv(kLoadsDumpVar);
    ASSERT_TRUE(file && dump);
    auto* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(file));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    FrameDataSets& sets = *doc->GetDataSets();
    // The opening built the loads model once, as its own build gives it.
    ExpectItsOwnFirstBuild(*sets.GetLoadsDataSet()->GetLoadModel(), sets, 3);
    const std::string text = ExpectLoadsBuildLikeItsOwn(sets) ? "copied" : "built";
    plat::WriteFileAtomic(dump, text.data(), text.size());
}

}  // namespace frame_model_rebuild_test
