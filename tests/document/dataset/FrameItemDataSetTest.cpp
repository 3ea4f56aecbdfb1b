/*
 * Checks how FrameItemDataSet caches the shapes it draws for records and for a section at a
 * location. Record shapes go in through AddRecordShape, or are built on the first read after their
 * record was marked stale. Panes 0 (left) and 1 (right) then fetch them separately, and the shown
 * record or location switches only once both have asked, which is why many calls come in pairs.
 * Small subclasses log builds and count live shapes in one global counter, so a test that checks
 * the counter zeroes it first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/DruxApp.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "model/FrameModel.h"
#include "tests/document/FrameTestSupport.h"

using namespace frametest;

namespace {

class FrameItemDataSetTest : public FrameFixture {};

// A data set that counts the shapes alive and records section builds.
int g_aliveDataSets = 0;
// Ownership is checked through the counter: constructors raise it and the destructor lowers it, so
// zero after a data set is gone means its shapes were freed exactly once.
class CountedShape : public TrapezoidShape {
public:
    // The right edge is what the tests recognise later: a shape made with right = 50 gives record
    // bounds with maxX = 50.
    CountedShape(float right, float bottom) : TrapezoidShape(3, 0) {
        topRightX = bottomRightX = right;
        bottomY = bottom;
        ++g_aliveDataSets;
    }
    // An implicit copy constructor would not raise the counter while the destructor still lowers
    // it, so copied data sets would drive the count below zero.
    CountedShape(const CountedShape& o) : TrapezoidShape(o) { ++g_aliveDataSets; }
    ~CountedShape() override { --g_aliveDataSets; }
    // Must return a CountedShape, since a plain TrapezoidShape clone would escape the count when a
    // data set is copied.
    Shape2D* Clone() const override { return new CountedShape(*this); }
};

class Probe : public FrameItemDataSet {
public:
    using FrameItemDataSet::FrameItemDataSet;
    // Logs the location as it arrives here, after GetPaneSectionShapes has replaced a negative
    // one, and then lets the base class do the real build.
    int BuildSectionGraphic(float location, int pane, int gridId) override {
        builds.push_back(location);
        return FrameItemDataSet::BuildSectionGraphic(location, pane, gridId);
    }
    std::vector<float> builds;
};

// Returns -1 for a sub-grid that does not exist, to tell it from one with no records. Reading the
// cache also builds stale pictures, so this is not a passive look.
int RecordCount(const FrameItemDataSet& d, int sub) {
    const auto& cache = d.GetRecordShapeCache();
    return sub < static_cast<int>(cache.size()) ? static_cast<int>(cache[sub].size()) : -1;
}

}  // namespace

TEST_F(FrameItemDataSetTest, RecordPicturesFollowInsertRemoveAndDelete) {
    g_aliveDataSets = 0;
    {
        // The inner scope destroys the data set before the last count check, which thereby covers
        // its destructor too.
        Probe d(nullptr);
        // The data set takes ownership of the shape. It goes into pane 1 only, so
        // IsPaneDirty(false), which asks about the right pane, is set and the left pane stays
        // unmarked.
        d.AddRecordShape(2, 1, new CountedShape(50.0f, 10.0f), 0);
        EXPECT_EQ(RecordCount(d, 0), 3);  // records 0 and 1 made on the way
        EXPECT_EQ(d.IsPaneDirty(false), 1);
        EXPECT_EQ(d.IsPaneDirty(true), 0);
        EXPECT_FLOAT_EQ(d.GetRecordBounds().maxX, 50.0f);
        EXPECT_FLOAT_EQ(d.GetRecordBounds().minX, 0.0f);  // bounds hold the origin

        struct Step {
            const char* what;
            std::function<void()> run;
            int records;
            int alive;
        };
        // The steps run in order on the same data set, so each count builds on the one before: 3 +
        // 2 = 5 records, then 5 - 2 = 3. Insert and remove take a first record and a number of
        // records, while delete takes a first and a last record, both included. Removing 3 from
        // record 3 on would need 6 records, so none of the 5 goes.
        const Step steps[] = {
            {"insert before record 1", [&] { d.InsertRecordGraphics(1, 2, 0); }, 5, 1},
            {"insert past the end", [&] { d.InsertRecordGraphics(9, 1, 0); }, 5, 1},
            {"insert into a missing sub-grid", [&] { d.InsertRecordGraphics(0, 1, 1); }, 5, 1},
            {"remove none", [&] { d.RemoveRecordGraphics(0, 0, 0); }, 5, 1},
            {"remove beyond the records", [&] { d.RemoveRecordGraphics(3, 3, 0); }, 5, 1},
            {"delete keeps entries", [&] { d.DeleteRecordGraphics(0, 4, 0); }, 5, 0},
            {"remove two", [&] { d.RemoveRecordGraphics(0, 2, 0); }, 3, 0},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            s.run();
            EXPECT_EQ(RecordCount(d, 0), s.records);
            EXPECT_EQ(g_aliveDataSets, s.alive);
        }
        EXPECT_FLOAT_EQ(d.GetRecordBounds().maxX, 0.0f);
        // Sub-grid 1 does not exist yet and is made by this call. Deleting everything then drops
        // the sub-grids themselves, not just their records.
        d.AddRecordShape(0, 0, new CountedShape(5.0f, 5.0f), 1);
        d.DeleteAllRecordShapes();
        EXPECT_TRUE(d.GetRecordShapeCache().empty());
        EXPECT_EQ(g_aliveDataSets, 0);
    }
    EXPECT_EQ(g_aliveDataSets, 0);
}

// A data set whose record pictures are one shape naming the record and the
// value it holds when the picture is built.
class Sketcher : public FrameItemDataSet {
public:
    using FrameItemDataSet::FrameItemDataSet;
    // Runs when a stale record is read, not when it is marked. The shape keeps the record number
    // and value of that moment, which shows whether marks moved along with their records.
    void BuildRecordPicture(int record, int subGrid) override {
        auto* shape = new CountedShape(value, 1.0f);
        shape->ownerRecord = record;
        AddRecordShape(record, 0, shape, subGrid);
        ++builds;
    }
    float value = 10.0f;
    int builds = 0;
};

TEST_F(FrameItemDataSetTest, StaleRecordsAreBuiltWhenReadAndFollowInsertsAndRemovals) {
    g_aliveDataSets = 0;
    struct Case {
        const char* what;
        std::function<void(Sketcher&)> change;
        // Per record of sub-grid 0: the record its shape names (-1: none).
        std::vector<int> named;
        float maxX;
    };
    // Marks travel with their records: after two records go in before record 1, the marks of 1, 2
    // and 3 sit on 3, 4 and 5, and the pictures name those new numbers. Deleting a record's
    // picture also drops its mark.
    const Case cases[] = {
        {"marked only", [](Sketcher&) {}, {0, 1, 2, 3}, 10.0f},
        {"two records inserted before record 1 stay unmarked",
         [](Sketcher& d) { d.InsertRecordGraphics(1, 2, 0); }, {0, -1, -1, 3, 4, 5}, 10.0f},
        {"record 1 removed", [](Sketcher& d) { d.RemoveRecordGraphics(1, 1, 0); }, {0, 1, 2}, 10.0f},
        {"records deleted are not built", [](Sketcher& d) { d.DeleteRecordGraphics(0, 2, 0); }, {-1, -1, -1, 3},
         10.0f},
        {"all deleted", [](Sketcher& d) { d.DeleteAllRecordShapes(); }, {}, 0.0f},
        // The picture is made of the data as it stands when it is read.
        {"the value changed before the read", [](Sketcher& d) { d.value = 40.0f; }, {0, 1, 2, 3}, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sketcher d(nullptr);
        // The old picture of record 3 goes, and with it its part of the
        // bounds.
        d.AddRecordShape(3, 0, new CountedShape(30.0f, 1.0f), 0);
        d.DeleteRecordGraphics(0, 3, 0);
        // Deleting kept the four entries, so marking only flags them. The build count must still
        // be zero afterwards.
        for (int r = 0; r < 4; ++r) d.MarkRecordsStale(r, r, 0);
        EXPECT_EQ(d.builds, 0);
        EXPECT_TRUE(d.HasStaleRecordPictures());
        c.change(d);
        // Copies take the marks over and build their own pictures.
        Sketcher copy(d);
        // The copy was taken before either set was read, so both still have to build, and both
        // must give the same result.
        for (const Sketcher* set : {&d, &copy}) {
            const auto& cache = set->GetRecordShapeCache();
            std::vector<int> named;
            // After everything is deleted there is no sub-grid 0, and cache[0] would be out of
            // range.
            if (!cache.empty())
                for (const auto& rec : cache[0]) named.push_back(rec[0].empty() ? -1 : rec[0][0]->ownerRecord);
            EXPECT_EQ(named, c.named);
            EXPECT_FLOAT_EQ(set->GetRecordBounds().maxX, c.maxX);
            EXPECT_FALSE(set->HasStaleRecordPictures());
        }
        const int built = d.builds;
        d.GetRecordShapeCache();
        EXPECT_EQ(d.builds, built);  // built once
    }
    EXPECT_EQ(g_aliveDataSets, 0);
}

TEST_F(FrameItemDataSetTest, ARunOfRecordsIsMarkedAsEachOfItsRecordsWouldBe) {
    g_aliveDataSets = 0;
    struct Case {
        const char* what;
        int first, last;
        std::vector<int> named;  // per record of sub-grid 0, as above
    };
    const Case cases[] = {
        {"a run past the records makes their entries", 1, 5, {-1, 1, 2, 3, 4, 5}},
        {"records before the first are left out", -3, 1, {0, 1, -1}},
        {"a run inside the records keeps the others", 1, 1, {-1, 1, -1}},
        {"a run that ends before it starts marks nothing", 2, 1, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sketcher d(nullptr);
        // Marking record 2 makes entries 0 to 2, and the delete below clears the mark but keeps
        // the entries. Each case thus starts from {-1, -1, -1}.
        d.MarkRecordsStale(2, 2, 0);
        d.DeleteRecordGraphics(0, 2, 0);  // three entries, none to be built
        d.MarkRecordsStale(c.first, c.last, 0);
        std::vector<int> named;
        for (const auto& rec : d.GetRecordShapeCache()[0]) named.push_back(rec[0].empty() ? -1 : rec[0][0]->ownerRecord);
        EXPECT_EQ(named, c.named);
    }
    EXPECT_EQ(g_aliveDataSets, 0);
}
TEST_F(FrameItemDataSetTest, RemovingNothingStillMarksBothPanesDirty) {
    Probe d(nullptr);
    d.AddRecordShape(0, 0, new CountedShape(5.0f, 5.0f), 0);
    std::vector<Shape2D*> list;
    CFRect bounds;
    // Fetching a pane's shapes clears its dirty flag, so both panes are read to start from a known
    // state.
    d.GetPaneRecordShapes(list, 0, 0, &bounds, 3);
    d.GetPaneRecordShapes(list, 0, 1, &bounds, 3);
    ASSERT_EQ(d.IsPaneDirty(true) + d.IsPaneDirty(false), 0);
    // A count of zero at a valid record still marks both panes, unlike the out-of-range removal
    // further down, which leaves them alone.
    d.RemoveRecordGraphics(0, 0, 0);
    EXPECT_EQ(d.IsPaneDirty(true), 1);
    EXPECT_EQ(d.IsPaneDirty(false), 1);
    d.GetPaneRecordShapes(list, 0, 0, &bounds, 3);
    d.GetPaneRecordShapes(list, 0, 1, &bounds, 3);
    d.RemoveRecordGraphics(0, 5, 0);  // beyond the records: nothing at all
    EXPECT_EQ(d.IsPaneDirty(true) + d.IsPaneDirty(false), 0);
}

TEST_F(FrameItemDataSetTest, ACopyHasItsOwnShapesAndDirtyPanes) {
    g_aliveDataSets = 0;
    auto source = std::make_unique<Probe>(nullptr);
    source->AddRecordShape(1, 0, new CountedShape(20.0f, 8.0f), 0);
    source->AddSectionShape(1, new CountedShape(30.0f, 9.0f));
    source->SetGeometryChanged(1);
    std::vector<Shape2D*> list;
    CFRect bounds;
    // Reading both panes makes record 1 the shown one and clears the dirty flags. The copy must
    // take over the shown record yet report both of its own panes dirty.
    source->GetPaneRecordShapes(list, 1, 0, &bounds, 3);
    source->GetPaneRecordShapes(list, 1, 1, &bounds, 3);

    Probe copy(nullptr);
    copy = *source;
    // Two shapes in the source plus two clones. Once the source is destroyed, the copy's two must
    // remain.
    EXPECT_EQ(g_aliveDataSets, 4);
    EXPECT_EQ(copy.IsGeometryChanged(), 1);
    EXPECT_EQ(copy.IsPaneDirty(true), 1);
    EXPECT_EQ(copy.IsPaneDirty(false), 1);
    EXPECT_EQ(copy.GetShownRecord(), 1);
    ASSERT_EQ(copy.GetSectionShapes(1).size(), 1u);
    EXPECT_NE(copy.GetSectionShapes(1)[0], source->GetSectionShapes(1)[0]);
    source.reset();
    EXPECT_EQ(g_aliveDataSets, 2);
    EXPECT_FLOAT_EQ(copy.GetRecordBounds().maxX, 20.0f);
    EXPECT_FLOAT_EQ(copy.GetSectionBounds(1).maxX, 30.0f);
}

TEST_F(FrameItemDataSetTest, TheShownRecordChangesWhenBothPanesHaveAsked) {
    Probe d(nullptr);
    for (int r = 0; r < 3; ++r) d.AddRecordShape(r, 0, new CountedShape(10.0f * (r + 1), 1.0f), 0);
    std::vector<Shape2D*> list;
    CFRect bounds;
    // The result tells whether the requested record differs from the shown one. The list is
    // replaced, not appended to, and is filled even when the result is false.
    EXPECT_TRUE(d.GetPaneRecordShapes(list, 2, 0, &bounds, 3));
    EXPECT_EQ(d.GetShownRecord(), -1);  // only the left pane has asked
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(d.GetPaneRecordShapes(list, 2, 1, &bounds, 3));
    EXPECT_EQ(d.GetShownRecord(), 2);
    EXPECT_TRUE(list.empty());  // the right pane has no shapes for it
    EXPECT_FALSE(d.GetPaneRecordShapes(list, 2, 0, &bounds, 3));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(bounds.maxX, 30.0f);
    // Grid 93 pictures live in sub-grid 1, which has none.
    EXPECT_TRUE(d.GetPaneRecordShapes(list, 0, 0, &bounds, 93));
    EXPECT_TRUE(list.empty());
    d.ResetGraphicRecord();
    EXPECT_EQ(d.GetShownRecord(), -1);
}

TEST_F(FrameItemDataSetTest, TheShownLocationChangesWhenBothPanesHaveRebuilt) {
    FrameDataSets sets(nullptr);
    GiveSpanLengths(sets, 6000.0f);
    sets.RebuildModels(0);
    InStepsDataSet* steps = sets.GetStepsDataSet();
    std::vector<Shape2D*> list;
    CFRect bounds;
    const float at = 7000.0f;
    EXPECT_TRUE(steps->GetPaneSectionShapes(list, &at, 0, &bounds, 8));
    // -1 stands for no location shown yet, as only pane 0 has asked so far.
    EXPECT_FLOAT_EQ(steps->GetShownLocation(), -1.0f);
    EXPECT_TRUE(steps->GetPaneSectionShapes(list, &at, 1, &bounds, 8));
    EXPECT_FLOAT_EQ(steps->GetShownLocation(), 7000.0f);
    EXPECT_EQ(steps->GetShownGridId(), 8);
    EXPECT_FALSE(steps->GetPaneSectionShapes(list, &at, 0, &bounds, 8));
    // Beyond the end of the frame: its end (view coordinates).
    const float far = 1.0e6f;
    steps->GetPaneSectionShapes(list, &far, 0, &bounds, 8);
    steps->GetPaneSectionShapes(list, &far, 1, &bounds, 8);
    EXPECT_FLOAT_EQ(steps->GetShownLocation(), 30000.0f + steps->GetLeftEndOffset());
}

TEST_F(FrameItemDataSetTest, ANegativeLocationRebuildsAtTheShownOne) {
    FrameDataSets sets(nullptr);
    GiveSpanLengths(sets, 6000.0f);
    sets.RebuildModels(0);
    auto* probe = new Probe(&sets);
    probe->SetId(8);
    sets.SetItems(8, {probe});
    std::vector<Shape2D*> list;
    CFRect bounds;
    const float at = 500.0f, none = -1.0f;
    probe->GetPaneSectionShapes(list, &at, 0, &bounds, 8);
    // Both panes must ask for 500 before it counts as the shown location that the negative request
    // falls back to.
    probe->GetPaneSectionShapes(list, &at, 1, &bounds, 8);
    probe->GetPaneSectionShapes(list, &none, 0, &bounds, 8);
    // Stops the test here if a build is missing, because builds[2] is read next.
    ASSERT_EQ(probe->builds.size(), 3u);
    EXPECT_FLOAT_EQ(probe->builds[2], 500.0f);
}

TEST_F(FrameItemDataSetTest, SiblingCellsAreReadThroughTheOwningDocument) {
    OwnerDoc doc;
    FrameDataSets& sets = doc.Make();
    sets.GetGeneralDataSet()->projectName = "Bridge";
    sets.GetGeneralDataSet()->designCodeFileIdx = 4;
    OwnerDoc shown;
    shown.Make().GetGeneralDataSet()->designCodeFileIdx = 9;
    // Makes another document current, with 9 in the same field. Reading 4 below proves that the
    // lookup goes through the owning document and not the current one.
    GetMainFrame()->SetCurrentDoc(229, &shown);

    InStepsDataSet* steps = sets.GetStepsDataSet();
    CStr text;
    steps->GetItemText(text, 0, 0, 1, 0, 0);
    EXPECT_STREQ(text.c_str(), "Bridge");
    EXPECT_EQ(steps->GetFrameItemShort(0, 0, 4, 0, 0), 4);
    EXPECT_EQ(steps->GetFrameItemShort(0, 0, 1, 0, 0), 0);  // a text cell is no short
    EXPECT_FLOAT_EQ(steps->GetItemFloat(0, 0, 40, 0, 0), 0.0f);  // no such cell
    // The main frame holds a plain pointer to a local document, so it is cleared before that
    // document goes. The checks above are EXPECT, not ASSERT, so a failed one still reaches this
    // line.
    GetMainFrame()->SetCurrentDoc(229, nullptr);
}
