// The drop panels: a Flat Slab's new drops, the cell states that keep the
// parts of an absent drop at 0, the validity of the lengths, the
// continuity of the drops in a span, the input check, the file record and
// the legacy text reader.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>

#include "platform/StringTable.h"
#include "tests/input/geometry/GeometryTestSupport.h"

using namespace geomtest;

namespace {

// Adds no state of its own; each test builds the frames it changes with MakeFrame.
class Drops : public frametest::FrameFixture {};

// Starts from the three-span plate and asks for drops 300 deep, 2400 wide and 2000 long, centred
// on the column: the tests below expect 1000 to each side along the span and 1200 to each side
// across it. The cantilever length is filled in even when left is 0, so only the left flag decides
// whether there is one.
NewFrameSettings FlatSlab(int edgeDrops, int external = 0, int left = 0) {
    NewFrameSettings s = FlatPlate(3);
    s.structuralSystem = 2;
    s.dropPanelDepth = 300.0f;
    s.dropPanelWidth = 2400.0f;
    s.dropPanelLength = 2000.0f;
    s.dropsAtEdgeColumns = edgeDrops;
    s.externalPanel = external;
    s.leftCantilever = left;
    s.cantileverLength = 800.0f;
    return s;
}

// One posted message reduced to the parts the tests compare. Records count from 0 while value1
// holds the number shown in the text, so a message for support 2 has record 1 and value1 2.
struct Posted {
    int msgId, isWarning, record, field, value1;
    bool operator==(const Posted&) const = default;
};

// Keeps the posting order and any repeats, so a comparison with an expected list is strict about
// both. A message with an empty first text gets value1 -1; any other first text has to begin with
// a number, or std::stoi throws.
std::vector<Posted> Messages(FrameDataSets& sets) {
    std::vector<Posted> out;
    for (int i = 0; i < sets.GetErrorCount(); ++i) {
        const CError* e = sets.GetError(i);
        EXPECT_EQ(e->gridId, 4);
        out.push_back({e->msgId, e->isWarning, e->record, e->field, e->text1.empty() ? -1 : std::stoi(e->text1)});
    }
    return out;
}

// Used only to make a failed comparison of message lists readable.
std::string Show(const std::vector<Posted>& v) {
    std::ostringstream s;
    for (const Posted& p : v) s << "(" << p.msgId << "," << p.isWarning << "," << p.record << "," << p.field << "," << p.value1 << ")";
    return s.str();
}

}  // namespace

// Builds one frame per row and compares every support with the table, then checks that a plain
// flat plate has an empty drops grid.
TEST_F(Drops, FlatSlabDropsOfANewFrame) {
    struct Case {
        const char* what;
        int edgeDrops, external, left;
        // per support 1 to 4: depth, length left, length right, width top right, width top left
        float depth[4], left_[4], right_[4], wr[4], wl[4];
    };
    // The lengths show the limits at the ends: with edge drops the outer side reaches only 200,
    // and over the 800 cantilever the left side is 800 instead of 1000. With an external panel the
    // right width is 200 at every support and the left takes the rest of the drop's width: 2400 -
    // 200 = 2200 where there is a drop, 0 - 200 = -200 where there is none.
    const Case cases[] = {
        {"edge columns off", 0, 0, 0, {0, 300, 300, 0}, {0, 1000, 1000, 0}, {0, 1000, 1000, 0},
         {0, 1200, 1200, 0}, {0, 1200, 1200, 0}},
        {"edge columns on", 1, 0, 0, {300, 300, 300, 300}, {200, 1000, 1000, 1000}, {1000, 1000, 1000, 200},
         {1200, 1200, 1200, 1200}, {1200, 1200, 1200, 1200}},
        {"left cantilever", 0, 0, 1, {300, 300, 300, 0}, {800, 1000, 1000, 0}, {1000, 1000, 1000, 0},
         {1200, 1200, 1200, 0}, {1200, 1200, 1200, 0}},
        {"external panel", 0, 1, 0, {0, 300, 300, 0}, {0, 1000, 1000, 0}, {0, 1000, 1000, 0},
         {200, 200, 200, 200}, {-200, 2200, 2200, -200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sets = MakeFrame(FlatSlab(c.edgeDrops, c.external, c.left));
        InDropsDataSet& d = *sets->GetDropsDataSet();
        // Supports count from 1 in the dataset, the table's arrays from 0.
        for (int s = 1; s <= 4; ++s) {
            SCOPED_TRACE(s);
            EXPECT_FLOAT_EQ(d.dropDepth.Get(s), c.depth[s - 1]);
            EXPECT_FLOAT_EQ(d.dropLengthLeft.Get(s), c.left_[s - 1]);
            EXPECT_FLOAT_EQ(d.dropLengthRight.Get(s), c.right_[s - 1]);
            // The simple lengths and the detailed top and bottom lengths are compared with the
            // same table values, since a new drop has vertical sides and both views must describe
            // the same panel.
            EXPECT_FLOAT_EQ(d.lengthLeftTop.Get(s), c.left_[s - 1]);
            EXPECT_FLOAT_EQ(d.lengthBottom.Get(s, 2), c.right_[s - 1]);
            // The side index runs the other way round for widths than for lengths: widthTop and
            // widthBottom use 1 for right and 2 for left, while lengthBottom uses 1 for left and 2
            // for right.
            EXPECT_FLOAT_EQ(d.widthTop.Get(s, 1), c.wr[s - 1]);
            EXPECT_FLOAT_EQ(d.widthBottom.Get(s, 1), c.wr[s - 1]);
            EXPECT_FLOAT_EQ(d.widthTop.Get(s, 2), c.wl[s - 1]);
            EXPECT_EQ(d.dropType.Get(s), 0);
        }
        EXPECT_EQ(d.detailView, 0);
        EXPECT_FALSE(d.IsGridEmpty(4, 4, 0, -1, -1));
    }
    auto plate = MakeFrame(FlatPlate(3));
    EXPECT_TRUE(plate->GetDropsDataSet()->IsGridEmpty(4, 4, 0, -1, -1));
    EXPECT_FLOAT_EQ(plate->GetDropsDataSet()->dropDepth.Get(2), 0.0f);
}

// GetCellState does more than report: for a part that is absent it also writes 0 into the cell.
// The states seen here are 0 for an editable cell, 1 for read-only, 2 for absent and 3 for a field
// or record outside the grid.
TEST_F(Drops, StatesKeepTheValuesOfAbsentPartsAtZero) {
    auto sets = MakeFrame(FlatSlab(0));
    InDropsDataSet& d = *sets->GetDropsDataSet();
    // Support 1 has no drop: asking the state clears what it holds.
    d.dropWidth.At(1) = 900.0f;
    // Stale values are planted directly in the arrays, past any cell check, so that the zeros
    // below can only come from the state queries.
    d.widthTop.At(1, 2) = 450.0f;
    d.lengthRightTop.At(1) = 700.0f;
    d.dropType.At(1) = 1;
    // Record 0 is support 1. Each value is read after the query for its own field, because it is
    // that query which clears it.
    EXPECT_EQ(d.GetCellState(1, 0, 4, 0, nullptr), 2);
    EXPECT_FLOAT_EQ(d.dropWidth.Get(1), 0.0f);
    EXPECT_EQ(d.GetCellState(7, 0, 4, 0, nullptr), 2);
    EXPECT_FLOAT_EQ(d.widthTop.Get(1, 2), 0.0f);
    EXPECT_EQ(d.GetCellState(11, 0, 4, 0, nullptr), 2);
    EXPECT_FLOAT_EQ(d.lengthRightTop.Get(1), 0.0f);
    EXPECT_EQ(d.GetCellState(13, 0, 4, 0, nullptr), 2);
    EXPECT_EQ(d.dropType.Get(1), 1);  // the type stays
    // Support 2 has its drop on both sides.
    struct Case {
        int field, record, state;
    };
    // Record 1 is support 2, whose cells are all editable. The last four rows are the exceptions:
    // the left length of support 1 and the right length of support 4, which have no drops, then
    // field 14, one past the last field, and record -1.
    const Case cases[] = {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {5, 1, 0}, {7, 1, 0},
                          {9, 1, 0}, {12, 1, 0}, {13, 1, 0}, {2, 0, 2}, {3, 3, 2}, {14, 1, 3}, {1, -1, 3}};
    for (const Case& c : cases) EXPECT_EQ(d.GetCellState(c.field, c.record, 4, 0, nullptr), c.state) << c.field << "," << c.record;
    // An external panel's right widths follow the edge: read-only.
    sets->GetGeneralDataSet()->panelType = 1;
    EXPECT_EQ(d.GetCellState(5, 1, 4, 0, nullptr), 1);
    EXPECT_EQ(d.GetCellState(6, 1, 4, 0, nullptr), 1);
    // A drop no deeper than the slab on a side is absent there.
    d.dropDepth.At(2) = 200.0f;
    // The drop is now absent on the left, so this query also clears the 1000 that the next line
    // expects to be 0.
    EXPECT_EQ(d.GetCellState(2, 1, 4, 0, nullptr), 2);
    EXPECT_FLOAT_EQ(d.dropLengthLeft.Get(2), 0.0f);
    // Simple and detailed fields.
    EXPECT_TRUE(d.IsFieldEnabled(2, 4, 0, nullptr));
    EXPECT_FALSE(d.IsFieldEnabled(9, 4, 0, nullptr));
    // The view flag swaps the enabled fields: the simple depth goes off and the detailed lengths
    // come on.
    d.detailView = 1;
    EXPECT_FALSE(d.IsFieldEnabled(0, 4, 0, nullptr));
    EXPECT_TRUE(d.IsFieldEnabled(12, 4, 0, nullptr));
    EXPECT_TRUE(d.IsFieldEnabled(13, 4, 0, nullptr));
}

// A length is checked against what the drop at the other end of the span leaves free: 6000 - 1000
// = 5000 is still valid and 5000.5 is not. A bottom length is held to its own top length, so 1000
// passes and 1001 fails. Beyond the last column the right length of support 4 may reach 200.
TEST_F(Drops, LengthsMayFillButNotExceedTheSpan) {
    auto sets = MakeFrame(FlatSlab(1));
    InDropsDataSet& d = *sets->GetDropsDataSet();
    struct Case {
        int field, record;
        float value;
        bool valid;
    };
    // Spans of 6000; the drops of supports 2 and 3 reach 1000 either side.
    const Case cases[] = {
        {3, 1, 5000, true},  {3, 1, 5000.5f, false}, {3, 1, -1, false},
        {2, 2, 5000, true},  {2, 2, 5001, false},    {11, 1, 5000, true},
        {11, 1, 5001, false}, {9, 2, 5001, false},   {12, 1, 1000, true},
        {12, 1, 1001, false}, {10, 2, 1001, false},  {10, 0, 150, true},
        {1, 1, -1, false},   {6, 1, -1, false},      {0, 1, 0, true},
        {11, 3, 200, true},  {11, 3, 201, false},
    };
    for (const Case& c : cases) {
        CellValueRef ref;
        // The reference points at the stored cell. IsCellValueValid judges the value found in the
        // dataset, so each case is written there first and the old value is put back afterwards;
        // otherwise a 5000 left behind would change the room the next cases have.
        ASSERT_TRUE(d.GetCellValuePointer(ref, c.field, c.record, 4, 0, nullptr));
        float* cell = ref.AsFloat();
        const float old = *cell;
        *cell = c.value;
        EXPECT_EQ(d.IsCellValueValid(c.field, c.record, 4, 0, nullptr), c.valid)
            << c.field << "," << c.record << " " << c.value;
        *cell = old;
    }
    // The drop type and the title column (-1) are accepted as they stand, while field 14 lies past
    // the grid and is refused.
    EXPECT_TRUE(d.IsCellValueValid(13, 1, 4, 0, nullptr));
    EXPECT_TRUE(d.IsCellValueValid(-1, 1, 4, 0, nullptr));
    EXPECT_FALSE(d.IsCellValueValid(14, 1, 4, 0, nullptr));
    // Record titles are the column labels.
    sets->GetColumnsDataSet()->gridReference.At(3) = "C";
    // One record per support, so record 2 is titled with support 3 and its grid reference.
    EXPECT_EQ(d.GetRecordCount(4, 0, nullptr), 4);
    CellValueRef ref;
    ASSERT_TRUE(d.GetCellValuePointer(ref, -1, 2, 4, 0, nullptr));
    EXPECT_STREQ(ref.AsText()->c_str(), "3 - C");
}

// The result is 1 when the two drops meet, 0 when a gap is left and -1 when they overlap.
TEST_F(Drops, ContinuityOfTheDropsInASpan) {
    auto sets = MakeFrame(FlatSlab(0, 0, 1));
    InDropsDataSet& d = *sets->GetDropsDataSet();
    struct Case {
        float right2, left3;
        short continuity;
    };
    // In the 6000 span a small gap still counts as meeting: 2996 + 3000 = 5996 gives 1, while 2990
    // + 3005 = 5995 gives 0. 3100 + 3000 = 6100 overlaps and gives -1.
    const Case cases[] = {{2990, 3005, 0}, {2996, 3000, 1}, {3000, 3000, 1}, {3100, 3000, -1}, {1000, 1000, 0}};
    for (const Case& c : cases) {
        d.lengthRightTop.At(2) = c.right2;
        d.lengthLeftTop.At(3) = c.left3;
        EXPECT_EQ(d.GetSpanDropContinuity(2), c.continuity) << c.right2 << " " << c.left3;
    }
    // The left cantilever (800 long) holds support 1's drop only.
    d.lengthLeftTop.At(1) = 800.0f;
    // Span 0 is the left cantilever, where one drop alone is measured against the length: 800
    // fills it, 900 sticks out and 500 leaves a gap.
    EXPECT_EQ(d.GetSpanDropContinuity(0), 1);
    d.lengthLeftTop.At(1) = 900.0f;
    EXPECT_EQ(d.GetSpanDropContinuity(0), -1);
    d.lengthLeftTop.At(1) = 500.0f;
    EXPECT_EQ(d.GetSpanDropContinuity(0), 0);
    // No right cantilever: nothing to meet there.
    EXPECT_EQ(d.GetSpanDropContinuity(4), 0);
}

// Shortening a span can leave its two drops overlapping; FitDropsToSpan then resets the facing
// lengths of both.
TEST_F(Drops, FitToAShortenedSpan) {
    auto sets = MakeFrame(FlatSlab(0));
    InDropsDataSet& d = *sets->GetDropsDataSet();
    InSpansDataSet& spans = *sets->GetSpansDataSet();
    spans.spanLength.At(2) = 5000.0f;
    d.lengthRightTop.At(2) = 3000.0f;
    d.lengthLeftTop.At(3) = 2500.0f;
    // 3000 + 2500 = 5500 no longer fits into 5000, so both drops are reset, and with them the top,
    // bottom and simple lengths, which have to stay in step. 5000 / 6 = 833.3 becomes 900.
    d.FitDropsToSpan(2);
    // A sixth of 5000 rounded up to 100.
    for (float v : {d.lengthRightTop.Get(2), d.lengthBottom.Get(2, 2), d.dropLengthRight.Get(2), d.lengthLeftTop.Get(3),
                    d.lengthBottom.Get(3, 1), d.dropLengthLeft.Get(3)})
        EXPECT_FLOAT_EQ(v, 900.0f);
    // Drops that fit stay.
    d.FitDropsToSpan(1);
    // Span 1 holds 0 + 1000 of its 6000, so nothing is changed there.
    EXPECT_FLOAT_EQ(d.lengthRightTop.Get(1), 0.0f);
    EXPECT_FLOAT_EQ(d.lengthLeftTop.Get(2), 1000.0f);
}

// Each case spoils a valid flat slab in one way and lists the exact messages, in order, that
// CheckInput has to post. An isWarning of 0 marks an error, 1 a warning.
TEST_F(Drops, InputCheckPostsItsMessages) {
    struct Case {
        const char* what;
        std::function<void(FrameDataSets&)> change;
        std::vector<Posted> expected;
    };
    auto drops = [](FrameDataSets& s) -> InDropsDataSet& { return *s.GetDropsDataSet(); };
    const std::vector<Case> cases = {
        {"drops of a new flat slab", [](FrameDataSets&) {}, {}},
        {"bottom longer than top",
         [&](FrameDataSets& s) { drops(s).lengthBottom.At(2, 2) = 1200.0f; },
         {{15039, 0, 1, 3, 2}}},
        {"drops overlapping in span 2",
         [&](FrameDataSets& s) {
             // 3100 + 3000 = 6100 exceeds the span of 6000, and the overlap is posted at both
             // cells involved: the right length of support 2 and the left length of support 3.
             drops(s).lengthRightTop.At(2) = 3100.0f;
             drops(s).lengthLeftTop.At(3) = 3000.0f;
         },
         {{15042, 0, 1, 3, 2}, {15042, 0, 2, 2, 3}}},
        {"continuous but short of the middle third",
         [&](FrameDataSets& s) {
             // 1500 + 4500 = 6000 makes the drops continuous, but they meet 1500 from support 2,
             // outside the middle third from 2000 to 4000. Only the shorter drop is posted.
             drops(s).lengthRightTop.At(2) = 1500.0f;
             drops(s).lengthLeftTop.At(3) = 4500.0f;
         },
         {{15041, 0, 1, 3, 2}}},
        {"a small drop panel",
         [&](FrameDataSets& s) {
             // Top and bottom widths shrink together, to 300 + 300 = 600 in all; changing the top
             // alone would also leave the bottom wider than the top and bring in that error.
             for (int k = 1; k <= 2; ++k) drops(s).widthTop.At(2, k) = drops(s).widthBottom.At(2, k) = 300.0f;
         },
         {{15037, 1, 1, 13, 2}, {15037, 1, 1, 13, 2}}},
        {"a drop cap large enough for a panel",
         [&](FrameDataSets& s) { drops(s).dropType.At(3) = 1; },
         {{15036, 1, 2, 13, 3}, {15036, 1, 2, 13, 3}}},
        {"bottom wider than top",
         [&](FrameDataSets& s) { drops(s).widthBottom.At(3, 2) = 1300.0f; },
         {{15049, 0, 2, 1, 3}}},
        {"cut back by the model",
         [&](FrameDataSets& s) { drops(s).dropWiderThanColumnStrip = 1; },
         {{15149, 1, -1, -1, -1}}},
        {"reaching into the middle strip",
         [&](FrameDataSets& s) {
             // Overrides the single strip set by the loop, which works because the change runs
             // after it. The 2400 wide drop exceeds the 1500 column strip at support 2 and is
             // posted; at support 3 it equals the 2400 strip and is not.
             s.GetGeneralDataSet()->numOfStrips = 2;
             InSpansDataSet& spans = *s.GetSpansDataSet();
             spans.columnStripWidth.At(2, 1) = 1500.0f;
             spans.middleStripWidth.At(2, 1) = 1000.0f;
             spans.columnStripWidth.At(3, 1) = 2400.0f;
         },
         {{15038, 1, 1, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sets = MakeFrame(FlatSlab(0));
        // The transverse spacing of 7000 and spans of 6000: drops of 1000
        // reach and 2400 width are ordinary drop panels; one design strip.
        sets->GetGeneralDataSet()->numOfStrips = 1;
        // The change comes after the defaults so that it can override them, and the errors are
        // cleared after it so that only what CheckInput posts is compared.
        c.change(*sets);
        sets->ClearErrors();
        const bool ok = sets->GetDropsDataSet()->CheckInput();
        // CheckInput returns false for warnings too, not only for errors: the cases that expect
        // nothing but warnings also need a false result here.
        EXPECT_EQ(ok, c.expected.empty());
        EXPECT_EQ(Messages(*sets), c.expected) << Show(Messages(*sets));
    }
    // The detailed view points at the detailed fields.
    auto sets = MakeFrame(FlatSlab(0));
    sets->GetGeneralDataSet()->numOfStrips = 1;
    // The faults are the same as in two cases above, but the bottom length is now reported at
    // field 11 instead of 3 and the bottom width at field 7 instead of 1, the cells that can be
    // seen in this view.
    drops(*sets).detailView = 1;
    drops(*sets).lengthBottom.At(2, 2) = 1200.0f;
    drops(*sets).widthBottom.At(3, 2) = 1300.0f;
    EXPECT_FALSE(drops(*sets).CheckInput());
    EXPECT_EQ(Messages(*sets), (std::vector<Posted>{{15039, 0, 1, 11, 2}, {15049, 0, 2, 7, 3}}));
    EXPECT_EQ(sets->GetError(0)->GetText(),
              LoadStr(32950) + ":" + "Drop Panel Length Bottom at Column 2 must be < or = length top");
}

// Writes a record, reads it into a frame without drops and writes it again; the bytes must match,
// which also covers fields not compared one by one.
TEST_F(Drops, RecordRoundTripAndItsDamage) {
    auto sets = MakeFrame(FlatSlab(1));
    InDropsDataSet& d = *sets->GetDropsDataSet();
    d.detailView = 1;
    // Reserved values have to survive a read and a write unchanged.
    d.reserved.shorts[7] = 3;
    d.lengthBottom.At(5, 2) = 77.0f;  // beyond the supports: kept all the same
    const std::vector<uint8_t> bytes = Stream([&](Archive& ar) { d.Serialize(ar); });
    auto other = MakeFrame(FlatPlate(3));
    InDropsDataSet& read = *other->GetDropsDataSet();
    ReadRecord(read, bytes, nullptr);
    EXPECT_EQ(read.detailView, 1);
    EXPECT_EQ(read.reserved.shorts[7], 3);
    EXPECT_FLOAT_EQ(read.lengthBottom.Get(5, 2), 77.0f);
    EXPECT_FLOAT_EQ(read.dropLengthLeft.Get(1), 200.0f);
    // Four supports take six slots, with one spare at each end; index 5 above is the last of them.
    EXPECT_EQ(read.dropDepth.GetExtent(0), 6);
    EXPECT_EQ(Stream([&](Archive& ar) { read.Serialize(ar); }), bytes);
    // A three-dimensional depth array is refused, and the drops stay.
    std::vector<uint8_t> bad = bytes;
    // The first of the arrays starts at this offset in the record. Each is stored as a 4-byte
    // number of dimensions, one 4-byte extent per dimension, a 4-byte count and then 4-byte
    // values, so six floats in one dimension take 4 + 4 + 4 + 24 = 36 bytes. A change to the
    // record's layout ahead of the depths has to be followed here.
    size_t at = 48;
    for (int k = 0; k < 3; ++k) {  // the three length arrays before the depths
        const int32_t dims = static_cast<int32_t>(bad[at]);
        int32_t count = 0;
        // Copied with memcpy because the count need not be aligned within the byte vector.
        std::memcpy(&count, &bad[at + 4 + 4 * dims], 4);
        at += 4 + 4 * dims + 4 + 4 * count;
    }
    // Overwrites the low byte of the depth array's number of dimensions, leaving the rest of the
    // record as it was.
    bad[at] = 3;
    InDropsDataSet& same = *other->GetDropsDataSet();
    Archive in(bad);
    EXPECT_THROW(same.Serialize(in), ArchiveException);
    EXPECT_EQ(Stream([&](Archive& ar) { same.Serialize(ar); }), bytes);
}

TEST_F(Drops, XmlFormHoldsTheViewFlag) {
    // The archive is given the document as its owner, and XML mode is set on that document before
    // the archive is made.
    frametest::OwnerDoc doc;
    doc.sets = MakeFrame(FlatSlab(1), &doc);
    doc.SetXmlMode(true);
    Archive ar(Archive::store, "x.kpfx", &doc);
    doc.sets->GetDropsDataSet()->Serialize(ar);
    const std::vector<uint8_t> bytes = ar.TakeBytes();
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("<dropsimpledetailed_i>0</dropsimpledetailed_i>"), std::string::npos) << text;
    // The six slots are written in full, the spare ones at both ends as 0.
    EXPECT_NE(text.find("<dropDepth extents=\"6\">0 300 300 300 300 0</dropDepth>"), std::string::npos) << text;
    // The text form must not contain any zero byte.
    EXPECT_EQ(text.find('\0'), std::string::npos);
}

// Reads one line of 18 tokens per support. A drop narrower than the panel goes into the drops, one
// as wide as the panel into the transverse beams, and the column stiffness into the columns
// dataset.
TEST_F(Drops, LegacyDropsAndBands) {
    // Three supports of two spans of 6000 mm with slabs of 250 and panels of
    // 7000; tokens per support: eight drop values, the column stiffness and
    // nine dropped values.
    NewFrameSettings s = FlatPlate(2);
    s.slabDepth = 250.0f;
    auto sets = MakeFrame(s);
    InDropsDataSet& d = *sets->GetDropsDataSet();
    InColumnsDataSet& c = *sets->GetColumnsDataSet();
    c.transverseSpacing.At(2) = 7000.0f;
    // Takes the eight drop values and the stiffness, and appends the nine values that the reader
    // drops as zeros.
    auto line = [](std::vector<float> v) {
        std::string text;
        for (float x : v) text += std::to_string(x) + ",";
        return text + "0,0,0,0,0,0,0,0,0\n";
    };
    const std::string file = line({0, 0, 0, 0, 0, 0, 0, 0, 100}) +
                             line({450, 450, 2400, 2400, 1200, 1200, 1200, 1200, 90}) +
                             line({500, 0, 7000, 0, 800, 600, 0, 0, 80});
    Archive ar(std::vector<uint8_t>(file.begin(), file.end()), "frame.dat");
    // Mode 1 is the one that stores what it reads.
    d.ReadLegacy(ar, 1, 5.0f);
    // No drop at support 1; the column stiffness is read all the same.
    EXPECT_FLOAT_EQ(d.dropDepth.Get(1), 0.0f);
    EXPECT_FLOAT_EQ(c.stiffnessPercent.Get(1), 100.0f);
    // Support 2: an internal panel's drop of 2400 split in halves.
    EXPECT_FLOAT_EQ(d.dropDepth.Get(2), 450.0f);
    EXPECT_FLOAT_EQ(d.dropWidth.Get(2), 2400.0f);
    EXPECT_FLOAT_EQ(d.widthTop.Get(2, 1), 1200.0f);
    EXPECT_FLOAT_EQ(d.widthBottom.Get(2, 2), 1200.0f);
    EXPECT_FLOAT_EQ(d.lengthLeftTop.Get(2), 1200.0f);
    EXPECT_FLOAT_EQ(d.lengthBottom.Get(2, 2), 1200.0f);
    EXPECT_FLOAT_EQ(c.stiffnessPercent.Get(2), 90.0f);
    EXPECT_EQ(d.dropType.Get(2), 0);  // 1200 >= 6000 / 8 and 2400 >= 14000 / 8
    // Support 3: as wide as the panel, a band of the transverse beams.
    InTransBeamsDataSet& t = *sets->GetTransBeamsDataSet();
    EXPECT_FLOAT_EQ(d.dropDepth.Get(3), 0.0f);
    EXPECT_FLOAT_EQ(d.dropWidth.Get(3), 0.0f);
    EXPECT_EQ(t.transverseType.Get(3), 1);
    EXPECT_FLOAT_EQ(t.transverseDepth.Get(3), 500.0f);
    EXPECT_FLOAT_EQ(t.transverseSideTop.Get(3, 1), 800.0f);
    EXPECT_FLOAT_EQ(t.transverseSideBottom.Get(3, 1), 600.0f);
    // The band's width is the sum of its two sides, 800 on the left and 0 on the right.
    EXPECT_FLOAT_EQ(t.transverseWidth.Get(3), 800.0f);
    EXPECT_EQ(t.detailView, 1);
    // The file's values go into the detailed fields, so the reader switches both datasets to the
    // detailed view; the simple length of support 2 stays 0 although its detailed top length is
    // 1200.
    EXPECT_EQ(d.detailView, 1);
    EXPECT_FLOAT_EQ(d.dropLengthLeft.Get(2), 0.0f);
    // Nothing may be left over from the 3 x 18 tokens, or a later reader would start in the wrong
    // place.
    EXPECT_TRUE(sets->GetTokenBuffer().empty());

    // Another mode reads the same tokens and stores nothing.
    auto other = MakeFrame(s);
    Archive again(std::vector<uint8_t>(file.begin(), file.end()), "frame.dat");
    // The tokens still have to be consumed in this mode, so that whatever follows in a file is
    // read from the right position.
    other->GetDropsDataSet()->ReadLegacy(again, 2, 5.0f);
    EXPECT_TRUE(again.AtEnd());
    EXPECT_FLOAT_EQ(other->GetDropsDataSet()->dropDepth.Get(2), 0.0f);
    // A token that is no number is damage.
    const std::string broken = "1,2,x\n";
    Archive bad(std::vector<uint8_t>(broken.begin(), broken.end()), "frame.dat");
    try {
        other->GetDropsDataSet()->ReadLegacy(bad, 1, 5.0f);
        // Reached only if the bad token was accepted; without it the test would pass when nothing
        // is thrown.
        ADD_FAILURE() << "accepted";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause, ArchiveException::badIndex);
    }
}
