// Spans and cantilevers added and removed through the container: every
// geometry data set keeps as many records as the spans and supports it
// describes, the changed records are highlighted, a refused change touches
// nothing, and a frame changed so is saved and read back whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "platform/Archive.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/input/geometry/GeometryTestSupport.h"

namespace {

class SpanChanges : public frametest::FrameFixture {};

// The records and array lengths of every geometry data set against the
// spans' shape; a failure names the data set.
void ExpectInStep(FrameDataSets& sets) {
    InSpansDataSet* spans = sets.GetSpansDataSet();
    const int n = spans->numOfSpans;
    const int N = spans->numOfSupports;
    const int members = n + spans->leftCantilever + spans->rightCantilever;
    EXPECT_EQ(N, n + 1);
    EXPECT_EQ(spans->GetRecordCount(1, 0, nullptr), n + 2) << "spans";
    for (MultiDimArray<float>* a : {&spans->spanLength, &spans->slabDepth, &spans->slabDesignWidth,
                                    &spans->panelWidth, &spans->edgeDistance, &spans->clearSpan})
        EXPECT_EQ(a->GetExtent(0), n + 2) << "spans";
    EXPECT_EQ(spans->columnStripWidth.GetExtent(0), n + 3) << "spans";
    EXPECT_EQ(spans->reservedSupportFlags.GetExtent(0), n + 1) << "spans";
    InColumnsDataSet* columns = sets.GetColumnsDataSet();
    EXPECT_EQ(columns->GetRecordCount(2, 0, nullptr), N) << "columns";
    EXPECT_EQ(columns->parallelDimension.GetExtent(0), N + 1) << "columns";
    InBeamsDataSet* beams = sets.GetBeamsDataSet();
    EXPECT_EQ(beams->GetRecordCount(3, 0, nullptr), members) << "beams";
    EXPECT_EQ(beams->beamDepth.GetExtent(0), n + 2) << "beams";
    EXPECT_EQ(beams->beamWidthTop.GetExtent(0), n + 3) << "beams";
    InDropsDataSet* drops = sets.GetDropsDataSet();
    EXPECT_EQ(drops->GetRecordCount(4, 0, nullptr), N) << "drops";
    EXPECT_EQ(drops->dropWidth.GetExtent(0), N + 1) << "drops";
    EXPECT_EQ(drops->dropDepth.GetExtent(0), N + 2) << "drops";
    InTransBeamsDataSet* trans = sets.GetTransBeamsDataSet();
    EXPECT_EQ(trans->GetRecordCount(5, 0, nullptr), N) << "transverse beams";
    EXPECT_EQ(trans->transverseType.GetExtent(0), N + 1) << "transverse beams";
}

// A flat plate with a distinct value in every span and support.
std::unique_ptr<FrameDataSets> MarkedFrame(int spanCount) {
    auto sets = geomtest::MakeFrame(geomtest::FlatPlate(spanCount));
    InSpansDataSet* spans = sets->GetSpansDataSet();
    for (int i = 1; i <= spanCount; ++i) {
        spans->spanLength.At(i) = 1000.0f * (i + 4);
        spans->slabDepth.At(i) = 200.0f + i;
    }
    InDropsDataSet* drops = sets->GetDropsDataSet();
    InTransBeamsDataSet* trans = sets->GetTransBeamsDataSet();
    InColumnsDataSet* columns = sets->GetColumnsDataSet();
    for (int s = 1; s <= spanCount + 1; ++s) {
        drops->dropDepth.At(s) = 300.0f + s;
        trans->transverseType.At(s) = 1;
        trans->transverseDepth.At(s) = 400.0f + s;
        columns->columnWidth.At(s, 2) = 500.0f + s;
    }
    spans->UpdateSpanPositions();
    return sets;
}

}  // namespace

TEST_F(SpanChanges, InsertionsKeepEveryGeometryDataSetInStep) {
    struct Case {
        const char* what;
        int at, count, left, right;
        int spans;  // after
        std::vector<float> lengths;  // spanLength[1..n] after
        std::vector<float> drops;    // dropDepth[1..N] after
    } cases[] = {
        // New spans in front take the former first span; the drops the old
        // second support's.
        {"2 spans at span 1", 1, 2, 0, 0, 5, {5000, 5000, 5000, 6000, 7000}, {301, 302, 302, 302, 303, 304}},
        {"1 span at span 2", 2, 1, 0, 0, 4, {5000, 5000, 6000, 7000}, {301, 302, 302, 303, 304}},
        {"1 span after the last", 4, 1, 0, 0, 4, {5000, 6000, 7000, 7000}, {301, 302, 303, 304, 304}},
        {"left cantilever", 0, 0, 1, 0, 3, {5000, 6000, 7000}, {301, 302, 303, 304}},
        {"right cantilever", 0, 0, 0, 1, 3, {5000, 6000, 7000}, {301, 302, 303, 304}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sets = MarkedFrame(3);
        ASSERT_TRUE(sets->InsertSpans(c.at, c.count, c.left, c.right));
        EXPECT_TRUE(ui.messages.empty());
        InSpansDataSet* spans = sets->GetSpansDataSet();
        EXPECT_EQ(spans->numOfSpans, c.spans);
        EXPECT_EQ(spans->leftCantilever, c.left);
        EXPECT_EQ(spans->rightCantilever, c.right);
        ExpectInStep(*sets);
        std::vector<float> lengths, drops;
        for (int i = 1; i <= spans->numOfSpans; ++i) lengths.push_back(spans->spanLength.Get(i));
        for (int s = 1; s <= spans->numOfSupports; ++s) drops.push_back(sets->GetDropsDataSet()->dropDepth.Get(s));
        EXPECT_EQ(lengths, c.lengths);
        EXPECT_EQ(drops, c.drops);
        // The rows made are highlighted in the spans grid (the latest change
        // in sky blue, earlier ones of the same command in steel blue), the
        // others are not.
        auto marked = [&](int row) { return IsMarkedCellColor(sets->GetHighlightColour(1, row, 0, 0, 0)); };
        if (c.count > 0)
            for (int r = c.at; r < c.at + c.count; ++r) EXPECT_TRUE(marked(r)) << r;
        if (c.left) EXPECT_TRUE(marked(0));
        if (c.right) EXPECT_TRUE(marked(spans->numOfSpans + 1));
        if (!c.right) EXPECT_FALSE(marked(spans->numOfSpans + 1));
        if (!c.left && c.at != 1) EXPECT_FALSE(marked(1));
        // The new supports' columns and transverse beams (copies of a
        // support with a beam) and the new spans' beams.
        auto markedIn = [&](int grid, int record) {
            return IsMarkedCellColor(sets->GetHighlightColour(grid, record, 0, 0, 0));
        };
        for (int k = 0; k < c.count; ++k) {
            EXPECT_TRUE(markedIn(2, c.at + k)) << "column record " << c.at + k;
            EXPECT_TRUE(markedIn(3, c.at - 1 + k)) << "beam record " << c.at - 1 + k;
            if (c.at <= 3) EXPECT_TRUE(markedIn(5, c.at + k)) << "transverse beam record " << c.at + k;
        }
        // Positions follow the new lengths.
        EXPECT_FLOAT_EQ(spans->GetRowEnd(spans->numOfSpans),
                        [&] {
                            float sum = 0;
                            for (float l : c.lengths) sum += l;
                            return sum + (c.left ? spans->spanLength.Get(0) : 0.0f);
                        }());
    }
}

TEST_F(SpanChanges, DeletionsTakeTheChosenEndColumns) {
    struct Case {
        const char* what;
        int at, removeRight, count;
        std::vector<float> lengths;
        std::vector<float> columnWidths;  // columnWidth[s][2], s = 1..N
    } cases[] = {
        // Spans 2 and 3 of five go with their left end supports (2, 3) or
        // their right end supports (3, 4).
        {"spans 2-3, left end columns", 2, 0, 2, {5000, 8000, 9000}, {501, 504, 505, 506}},
        {"spans 2-3, right end columns", 2, 1, 2, {5000, 8000, 9000}, {501, 502, 505, 506}},
        {"first span, right end column", 1, 1, 1, {6000, 7000, 8000, 9000}, {501, 503, 504, 505, 506}},
        {"last span, left end column", 5, 0, 1, {5000, 6000, 7000, 8000}, {501, 502, 503, 504, 506}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sets = MarkedFrame(5);
        ASSERT_TRUE(sets->DeleteSpans(c.at, c.removeRight, c.count));
        InSpansDataSet* spans = sets->GetSpansDataSet();
        ExpectInStep(*sets);
        std::vector<float> lengths, widths;
        for (int i = 1; i <= spans->numOfSpans; ++i) lengths.push_back(spans->spanLength.Get(i));
        for (int s = 1; s <= spans->numOfSupports; ++s)
            widths.push_back(sets->GetColumnsDataSet()->columnWidth.Get(s, 2));
        EXPECT_EQ(lengths, c.lengths);
        EXPECT_EQ(widths, c.columnWidths);
        // The transverse beams lose the same supports as the columns.
        for (int s = 1; s <= spans->numOfSupports; ++s)
            EXPECT_FLOAT_EQ(sets->GetTransBeamsDataSet()->transverseDepth.Get(s), c.columnWidths[s - 1] - 100.0f);
    }
}

TEST_F(SpanChanges, CantileversTurnBackIntoEnds) {
    auto sets = MarkedFrame(3);
    InColumnsDataSet* columns = sets->GetColumnsDataSet();
    ASSERT_TRUE(sets->InsertSpans(0, 0, 1, 0));
    ASSERT_TRUE(sets->InsertSpans(0, 0, 0, 1));
    InSpansDataSet* spans = sets->GetSpansDataSet();
    EXPECT_FLOAT_EQ(spans->spanLength.Get(0), 2000.0f);  // an end offset of 200 is raised to 2000
    EXPECT_FLOAT_EQ(spans->spanLength.Get(4), 2000.0f);
    EXPECT_FLOAT_EQ(spans->slabDepth.Get(0), 201.0f);
    EXPECT_FLOAT_EQ(spans->slabDepth.Get(4), 203.0f);
    ExpectInStep(*sets);

    // The column below is preferred for the end offset that comes back.
    columns->parallelDimension.At(4, 2) = 400.0f;
    columns->parallelDimension.At(4, 1) = 600.0f;
    ASSERT_TRUE(sets->DeleteSpans(4, 1, 1));
    EXPECT_EQ(spans->rightCantilever, 0);
    EXPECT_FLOAT_EQ(spans->spanLength.Get(4), 200.0f);
    EXPECT_FLOAT_EQ(spans->slabDepth.Get(4), 0.0f);
    EXPECT_FLOAT_EQ(spans->savedRightEndLength, 200.0f);
    // The transverse beam's outer side follows the end offset.
    EXPECT_FLOAT_EQ(sets->GetTransBeamsDataSet()->transverseSideTop.Get(4, 2), 200.0f);
    ASSERT_TRUE(sets->DeleteSpans(0, 1, 1));
    EXPECT_EQ(spans->leftCantilever, 0);
    ExpectInStep(*sets);
    EXPECT_EQ(sets->GetBeamsDataSet()->GetRecordCount(3, 0, nullptr), 3);
}

TEST_F(SpanChanges, RefusedChangesWarnAndTouchNothing) {
    struct Case {
        const char* what;
        bool insert;
        int a, b, c, d;
        const char* message;
    } cases[] = {
        {"a left cantilever that exists", true, 0, 0, 1, 0, "Add 0 spans at span 0 failed."},
        {"no span to add", true, 2, 0, 0, 0, "Add 0 spans at span 2 failed."},
        {"beyond the last span", true, 6, 1, 0, 0, "Add 1 spans at span 6 failed."},
        {"a right cantilever that does not exist", false, 4, 1, 1, 0, "Delete span 4 failed."},
        {"before the first span", false, -1, 1, 1, 0, "Delete span -1 failed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewFrameSettings s = geomtest::FlatPlate(3);
        s.leftCantilever = 1;
        auto sets = geomtest::MakeFrame(s);
        Archive before(Archive::store);
        sets->SerializeItems(before);
        ui.Reset();
        const bool done = c.insert ? sets->InsertSpans(c.a, c.b, c.c, c.d) : sets->DeleteSpans(c.a, c.b, c.c);
        EXPECT_FALSE(done);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_TRUE(ui.messages[0].style & plat::MsgIconWarning);
        Archive after(Archive::store);
        sets->SerializeItems(after);
        EXPECT_EQ(after.TakeBytes(), before.TakeBytes());
    }
}

TEST_F(SpanChanges, EverySpanCannotBeDeleted) {
    auto sets = MarkedFrame(3);
    EXPECT_FALSE(sets->RefuseDeletingEverySpan(2));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(sets->RefuseDeletingEverySpan(3));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "You can not delete all the spans. The program needs at least one span left.");
    EXPECT_EQ(sets->GetSpansDataSet()->numOfSpans, 3);
}

TEST_F(SpanChanges, StripWidthsAroundTheChangeAreRecalculated) {
    // Two strips: the column strip widths of the spans next to new ones
    // follow the new supports' reference lengths.
    auto sets = MarkedFrame(3);
    InGeneralDataSet* general = sets->GetGeneralDataSet();
    general->numOfStrips = 2;
    InSpansDataSet* spans = sets->GetSpansDataSet();
    for (int i = 1; i <= 3; ++i) spans->columnStripWidth.At(i, 1) = spans->columnStripWidth.At(i, 2) = 0.0f;
    ASSERT_TRUE(sets->InsertSpans(2, 1, 0, 0));
    // Spans 5000, 5000 (new), 6000, 7000: rows 1 to 3 are recomputed.
    EXPECT_FLOAT_EQ(spans->columnStripWidth.Get(1, 1), 2500.0f);  // m[1] = spanLength[1]
    EXPECT_FLOAT_EQ(spans->columnStripWidth.Get(3, 1), 2750.0f);  // mean of 5000 and 6000, halved
    EXPECT_FLOAT_EQ(spans->columnStripWidth.Get(3, 2), 3250.0f);
    EXPECT_FLOAT_EQ(spans->columnStripWidth.Get(4, 1), 0.0f);     // not touched
}

// ------------------------------------------------------------ the user's path

class SpanChangesFile : public framedoctest::FrameDocFixture {};

TEST_F(SpanChangesFile, AChangedFrameIsReadBackWhole) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    FrameDataSets* sets = doc->GetDataSets();
    InSpansDataSet* spans = sets->GetSpansDataSet();
    for (int i = 0; i <= spans->numOfSpans + 1; ++i) {
        spans->spanLength.At(i) = 4000.0f + 100.0f * i;
        spans->slabDepth.At(i) = 180.0f + i;
        spans->panelWidth.At(i, 1) = spans->panelWidth.At(i, 2) = 6000.0f + i;
    }
    for (int s = 1; s <= spans->numOfSupports; ++s) {
        sets->GetDropsDataSet()->dropDepth.At(s) = 350.0f + s;
        sets->GetTransBeamsDataSet()->transverseDepth.At(s) = 450.0f + s;
        sets->GetBeamsDataSet()->beamDepth.At(s) = 500.0f + s;
    }
    ASSERT_TRUE(sets->InsertSpans(2, 2, 0, 0));
    ASSERT_TRUE(sets->InsertSpans(0, 0, 0, 1));
    ASSERT_TRUE(sets->DeleteSpans(4, 0, 1));
    ASSERT_TRUE(sets->InsertSpans(0, 0, 1, 0));
    ExpectInStep(*sets);

    Archive saved(Archive::store);
    sets->SerializeItems(saved);
    const std::vector<uint8_t> record = saved.TakeBytes();
    const int spanCount = spans->numOfSpans;
    const std::string path = folder + "changed.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    Close(doc);

    // A new process: nothing of the first document is left.
    GetMainFrame()->Reset();
    CFrameDoc* read = Open(path);
    ASSERT_NE(read, nullptr) << (ui.messages.empty() ? "" : ui.messages.back().text);
    FrameDataSets* readSets = read->GetDataSets();
    InSpansDataSet* readSpans = readSets->GetSpansDataSet();
    EXPECT_EQ(readSpans->numOfSpans, spanCount);
    EXPECT_EQ(readSpans->leftCantilever, 1);
    EXPECT_EQ(readSpans->rightCantilever, 1);
    ExpectInStep(*readSets);
    Archive again(Archive::store);
    readSets->SerializeItems(again);
    EXPECT_EQ(again.TakeBytes(), record);
    Close(read);
}
