// Inserting loads: ends beyond the frame are offered for truncation (OK
// truncates, Cancel changes nothing), loads outside the frame and loads of
// no length are refused with their messages, rows go where asked and grow
// every case's table, ends are re-expressed from their span, and the copy
// buffer is emptied.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "tests/input/loads/LoadsTestSupport.h"

using loadstest::LoadsFixture;

namespace {

// String-table ids. The tests compare against LoadStr of these, so they hold no message wording.
// The first two ask a question with OK and Cancel; the other two are refusals with OK alone.
constexpr int kLeftOutside = 33025, kRightOutside = 33026, kOutside = 33027, kNegative = 33605;

}  // namespace

namespace load_insertion_test {

// Adds nothing to LoadsFixture; TEST_F takes the suite's name from the class.
class LoadInsertion : public LoadsFixture {};

}  // namespace load_insertion_test

using load_insertion_test::LoadInsertion;

TEST_F(LoadInsertion, EndsBeyondTheFrameAreOfferedForTruncation) {
    struct Case {
        const char* what;
        short c1;
        float d1;
        short c2;
        float d2;
        // Set before the insertion, one for each truncation question. It stays empty where the
        // load is accepted or refused without a question.
        std::vector<int> answers;
        std::vector<int> messages;  // asked, in order
        short row;                  // 0: refused
        short leftColumn;
        float leftDistance;
        short rightColumn;
        float rightDistance;
    };
    // Two spans of 5000 without cantilevers: the frame runs from column 1 to
    // column 3 at 0 (the end slots have no length).
    const Case cases[] = {
        {"left end 500 before the frame, OK", 1, -500, 2, 1000, {plat::IdOk}, {kLeftOutside}, 1, 1, 0, 2, 1000},
        {"left end before the frame, Cancel", 1, -500, 2, 1000, {plat::IdCancel}, {kLeftOutside}, 0, 0, 0, 0, 0},
        {"left end past the frame end", 2, 6000, 2, 7000, {}, {kOutside}, 0, 0, 0, 0, 0},
        {"right end past the frame end, OK", 1, 1000, 2, 6000, {plat::IdOk}, {kRightOutside}, 1, 1, 1000, 3, 0},
        {"right end past the frame end, Cancel", 1, 1000, 2, 6000, {plat::IdCancel}, {kRightOutside}, 0, 0, 0, 0, 0},
        {"left end cut back, right end before the frame", 1, -900, 1, -600, {plat::IdOk}, {kLeftOutside, kOutside},
         0, 0, 0, 0, 0},
        {"right end exactly at the frame end", 1, 0, 3, 0, {}, {}, 1, 1, 0, 3, 0},
        {"equal ends", 1, 3000, 1, 3000, {}, {kNegative}, 0, 0, 0, 0, 0},
        {"ends the wrong way round", 2, 0, 1, 4000, {}, {kNegative}, 0, 0, 0, 0, 0},
        {"distance beyond its span", 1, 6000, 2, 4500, {}, {}, 1, 2, 1000, 2, 4500},
    };
    // Each round builds its own frame, because the checks below expect case 2 to start without
    // loads. Distances run from the reference column: column 2 plus 6000 lies 11000 from column 1,
    // beyond the frame's 10000, so OK cuts it to column 3 at 0. Column 1 plus 6000 is still on the
    // frame and only changes its reference, to column 2 at 1000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFrame({5000, 5000});
        AddCases({InLoadsDataSet::kInitialDead});
        InLoadsDataSet& loads = Loads();
        // Something copied, so that a refusal can be seen to keep it.
        loads.copiedLoadCase = 2;
        // Kind 0 is the line loads, the kind that CanPasteData(0) asks about below.
        loads.copiedLoadKind = 0;
        ui.Reset();
        ui.answers = c.answers;
        short row = -1;
        const short added = loads.InsertLineLoad(2, row, c.c1, c.c2, c.d1, c.d2, 3.0f, 4.0f);
        EXPECT_EQ(added, c.row);
        // An assertion, because the loop below indexes ui.messages by the expected count. A
        // mismatch ends the whole test, so the remaining cases do not run.
        ASSERT_EQ(ui.messages.size(), c.messages.size());
        for (size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(ui.messages[i].text, LoadStr(c.messages[i]));
            // The style packs buttons and icon together, so each is masked out before comparing.
            // The refusals carry the question icon too, although they offer only OK.
            const unsigned buttons = ui.messages[i].style & plat::MsgButtonMask;
            const bool question = c.messages[i] == kLeftOutside || c.messages[i] == kRightOutside;
            EXPECT_EQ(buttons, question ? plat::MsgOkCancel : plat::MsgOk);
            EXPECT_EQ(ui.messages[i].style & plat::MsgIconMask, plat::MsgIconQuestion);
        }
        // A refused load has no row 1 to read, so the round ends after checking that neither the
        // count nor the copy buffer changed.
        if (c.row == 0) {
            EXPECT_EQ(loads.loadCount.Get(2, 1), 0);
            EXPECT_TRUE(loads.CanPasteData(0)) << "a refused load leaves the copy buffer";
            continue;
        }
        EXPECT_FALSE(loads.CanPasteData(0));
        const LineLoadRecord r = loads.lineLoads.Get(2, 1);
        EXPECT_EQ(r.leftRefColumn, c.leftColumn);
        EXPECT_FLOAT_EQ(r.leftDistance, c.leftDistance);
        EXPECT_EQ(r.rightRefColumn, c.rightColumn);
        EXPECT_FLOAT_EQ(r.rightDistance, c.rightDistance);
        EXPECT_FLOAT_EQ(r.leftLoad, 3.0f);
        EXPECT_FLOAT_EQ(r.rightLoad, 4.0f);
        // InsertLineLoad takes neither factor; a new load starts with both at 1.
        EXPECT_FLOAT_EQ(r.liveLoadReduction, 1.0f);
        EXPECT_FLOAT_EQ(r.impactFactor, 1.0f);
    }
}

TEST_F(LoadInsertion, TruncationTakesTheFrameEndsWithCantileversAndStubs) {
    // A left cantilever of 1500 and a right stub of 300 beyond the last support.
    MakeFrame({5000, 5000}, 1500, 0);
    // The length is written straight into the span table, so the span positions are brought up to
    // date before a load is placed.
    Spans().spanLength.At(3) = 300.0f;
    Spans().UpdateSpanPositions();
    AddCases({InLoadsDataSet::kInitialDead});
    ui.answers = {plat::IdOk, plat::IdOk};
    short row = -1;
    // Both ends are cut, which takes one OK each. The left end at -200 from slot 0 goes to 0, the
    // tip of the cantilever and not column 1. The right end at 900 from column 3 goes to 300, the
    // end of the stub.
    ASSERT_EQ(Loads().InsertPanelLoad(2, row, 0, 3, -200, 900, 1, 1), 1);
    const LineLoadRecord r = Loads().panelLoads.Get(2, 1);
    EXPECT_EQ(r.leftRefColumn, 0);
    EXPECT_FLOAT_EQ(r.leftDistance, 0.0f);
    EXPECT_EQ(r.rightRefColumn, 3);
    EXPECT_FLOAT_EQ(r.rightDistance, 300.0f);
}

TEST_F(LoadInsertion, RowsGoWhereAskedAndEveryCaseTakesTheGrownTable) {
    MakeFrame({5000, 5000});
    AddCases({InLoadsDataSet::kInitialDead, InLoadsDataSet::kLiveLoad});
    InLoadsDataSet& loads = Loads();
    // Row 0 is unused, so an extent of 1 means an empty table.
    EXPECT_EQ(loads.lineLoads.GetExtent(1), 1);
    ASSERT_EQ(AddLine(2, 1, 0, 1, 1, 1000, 1), 1);
    // Three cases plus the unused slot 0.
    EXPECT_EQ(loads.lineLoads.GetExtent(0), 4);
    EXPECT_EQ(loads.lineLoads.GetExtent(1), 2);
    EXPECT_EQ(loads.lineLoadDescription.GetExtent(1), 2);
    ASSERT_EQ(AddLine(2, 1, 0, 2, 1, 1000, 2), 2);
    // Before the first load (index 0): the new load is row 1.
    short row = 0;
    // The row goes in as a zero-based index to insert before and comes back as the one-based row
    // of the new load. The loads 1 and 2 move down to rows 2 and 3, which gives the order 3, 1, 2.
    ASSERT_EQ(loads.InsertLineLoad(2, row, 1, 1, 0, 1000, 3, 3), 1);
    EXPECT_EQ(row, 1);
    std::vector<float> order;
    for (int i = 1; i <= loads.loadCount.Get(2, 1); ++i) order.push_back(loads.lineLoads.Get(2, i).leftLoad);
    EXPECT_EQ(order, (std::vector<float>{3, 1, 2}));
    // Case 3 shares the grown table but gains no load; its count decides how many rows are in use.
    EXPECT_EQ(loads.loadCount.Get(3, 1), 0);
}

TEST_F(LoadInsertion, GeneratedSelfWeightRowsStayAtTheHead) {
    MakeFrame({5000, 5000});
    InLoadsDataSet& loads = Loads();
    for (int k = 0; k < 3; ++k) ASSERT_GT(AddLine(1, 1, 0, 9, 1, 1000, 9), 0);
    // Slot 0 of the case index holds the number of generated rows, not the loads of a case.
    loads.loadCount.At(0, 1) = 3;  // three generated rows
    short row = 1;
    // Index 1 would be row 2, among the generated rows, so the load goes to row 4, the first one
    // after them. Index 3 below is row 4 as asked, and pushes this load down to row 5.
    ASSERT_EQ(loads.InsertLineLoad(1, row, 1, 1, 0, 1000, 5, 5), 4);
    row = 3;
    ASSERT_EQ(loads.InsertLineLoad(1, row, 1, 1, 0, 1000, 6, 6), 4);
    EXPECT_FLOAT_EQ(loads.lineLoads.Get(1, 5).leftLoad, 5.0f);
}

TEST_F(LoadInsertion, PointLoadsMustLieWhollyOnTheFrame) {
    struct Case {
        const char* what;
        short column;
        float distance, length;
        bool added;
    };
    // The spread is centred on the distance: 400 long at 100 starts 100 before the frame, while at
    // 200 it starts exactly on column 1 and is accepted. Column 2 plus 5100 is 100 past the end.
    const Case cases[] = {
        {"spread past the frame start", 1, 100, 400, false},
        {"spread just inside", 1, 200, 400, true},
        {"at the frame end", 3, 0, 0, true},
        {"past the frame end", 2, 5100, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFrame({5000, 5000});
        ui.Reset();
        short row = -1;
        const short added = Loads().InsertPointLoad(1, row, c.column, c.distance, 10.0f, c.length);
        EXPECT_EQ(added > 0, c.added);
        if (!c.added) {
            ASSERT_EQ(ui.messages.size(), 1u);
            // Unlike a line load's end, a point load is never offered for truncation here, only
            // refused.
            EXPECT_EQ(ui.LastMessage(), LoadStr(kOutside));
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
    }
}

TEST_F(LoadInsertion, MovingLoadsGoInWithoutChecks) {
    MakeFrame({5000, 5000});
    InLoadsDataSet& loads = Loads();
    short row = -1;
    // The row is passed by reference and may come back changed, so it is set to -1 again before
    // each insertion.
    ASSERT_EQ(loads.InsertMovingLineLoad(1, row, -20000.0f, 800.0f, 2, 3), 1);
    row = -1;
    ASSERT_EQ(loads.InsertMovingAreaLoad(1, row, 500.0f, 700.0f, 4, 2000, 1000), 1);
    row = -1;
    ASSERT_EQ(loads.InsertMovingPointLoad(1, row, 1200.0f, 50.0f, 250.0f), 1);
    EXPECT_TRUE(ui.messages.empty());
    // The second index is the kind of moving load: 1 line, 6 area, 2 point.
    EXPECT_EQ(loads.movingLoadCount.Get(1, 1), 1);
    EXPECT_EQ(loads.movingLoadCount.Get(1, 6), 1);
    EXPECT_EQ(loads.movingLoadCount.Get(1, 2), 1);
    // The distance is stored as given, although it lies far before the frame.
    EXPECT_FLOAT_EQ(loads.movingLineLoads.Get(1, 1).leftDistance, -20000.0f);
    EXPECT_FLOAT_EQ(loads.movingLineLoads.Get(1, 1).rightDistance, 800.0f);
    EXPECT_FLOAT_EQ(loads.movingAreaLoads.Get(1, 1).leftWidth, 2000.0f);
    EXPECT_FLOAT_EQ(loads.movingPointLoads.Get(1, 1).loadLength, 250.0f);
}

TEST_F(LoadInsertion, EveryInsertionEmptiesTheCopyBuffer) {
    struct Case {
        const char* what;
        int kind;  // of the loads copied before
        std::function<short(InLoadsDataSet&)> insert;
    };
    const Case cases[] = {
        {"line", 0, [](InLoadsDataSet& d) { short r = -1; return d.InsertLineLoad(2, r, 1, 1, 0, 1000, 1, 1); }},
        {"panel", 1, [](InLoadsDataSet& d) { short r = -1; return d.InsertPanelLoad(2, r, 1, 1, 0, 1000, 1, 1); }},
        {"area", 2,
         [](InLoadsDataSet& d) { short r = -1; return d.InsertAreaLoad(2, r, 1, 1, 0, 1000, 1, 1000, 1000); }},
        {"point", 3, [](InLoadsDataSet& d) { short r = -1; return d.InsertPointLoad(2, r, 1, 1000, 5, 0); }},
        {"moving line", 5,
         [](InLoadsDataSet& d) { short r = -1; return d.InsertMovingLineLoad(2, r, 0, 500, 1, 1); }},
        {"moving area", 6,
         [](InLoadsDataSet& d) { short r = -1; return d.InsertMovingAreaLoad(2, r, 0, 500, 1, 1000, 1000); }},
        {"moving point", 7, [](InLoadsDataSet& d) { short r = -1; return d.InsertMovingPointLoad(2, r, 0, 5, 0); }},
        {"full-length panel", 1,
         [](InLoadsDataSet& d) { return static_cast<short>(d.AddFullLengthPanelLoad(1, -1, 2, 2)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFrame({5000, 5000});
        AddCases({InLoadsDataSet::kInitialDead});
        InLoadsDataSet& loads = Loads();
        loads.copiedLoadCase = 2;
        loads.copiedLoadKind = c.kind;
        // Shows that the buffer was filled; otherwise the refusals below would prove nothing.
        ASSERT_TRUE(loads.CanPasteData(c.kind));
        ASSERT_GT(c.insert(loads), 0);
        // Asks about every kind, since the buffer must be empty altogether and not just for the
        // kind inserted.
        for (int kind = 0; kind <= 7; ++kind) EXPECT_FALSE(loads.CanPasteData(kind)) << kind;
        EXPECT_EQ(loads.copiedLoadCase, -1);
    }
}
