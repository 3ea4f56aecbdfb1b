// The "Ultimate" report of the flexural design on frames made by File >
// New > Frame: the tables per span with their headers, merges, units and
// rows, the titles with and without design strips, and the design comments
// that follow a span.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/OutFramedes.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "platform/StringTable.h"
#include "tests/app/NewFrameCommand.h"

namespace ultimate_table_test {

using flexreport::Block;

class UltimateTable : public newframecommand::NewFrameCommandTest {
protected:
    // A frame of three spans (system 1 a flat plate in two strips, 6 a
    // beam frame) with points 1..3 in span 1, 4..6 in span 2 and none in
    // span 3 (its first point after its last).
    OutFramedes* Prepare(int system) {
        doc_ = NewFrameBy([system](D& d) {
            d.SelectComboFromWindow(D::kSystem, system);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            TypeFrameDimensions(d);
        });
        if (!doc_) return nullptr;
        spans_ = doc_->GetDataSets()->GetSpansDataSet();
        OutXLocation& x = *doc_->GetOutXLocation();
        x.pointCount = 6;
        x.points.Resize(7, 3);
        x.spanPoints.Resize(5, 30);
        for (int p = 1; p <= 6; ++p) {
            const int span = p <= 3 ? 1 : 2;
            x.points.At(p, 0) = spans_->spanPosition.Get(span, 1) + 1000.0f * ((p - 1) % 3);
        }
        x.spanPoints.At(1, spanpoints::kFirstDesignPoint) = 1;
        x.spanPoints.At(1, spanpoints::kLastDesignPoint) = 3;
        x.spanPoints.At(2, spanpoints::kFirstDesignPoint) = 4;
        x.spanPoints.At(2, spanpoints::kLastDesignPoint) = 6;
        x.spanPoints.At(3, spanpoints::kFirstDesignPoint) = 7;
        x.spanPoints.At(3, spanpoints::kLastDesignPoint) = 6;
        OutFramedes* s = doc_->GetOutFramedes();
        s->results.Resize(2, 7, 2);
        s->designNotes.Resize(2, 5, 19);
        for (int strip = 0; strip < 2; ++strip)
            for (int p = 1; p <= 6; ++p) {
                SectionResultRecord& r = s->results.At(strip, p, 0);
                r.designMoment() = -100.0f - p;
                r.minWidth() = 300.0f + p;
                r.finalPhiMu() = 150.0f;
                r.bottomSteelArea() = 10.0f * p;
                s->results.At(strip, p, 1).minWidth() = 1.0f;  // case 1's own is not shown
            }
        s->results.At(0, 2, 1).designMoment() = 45.0f;   // two rows
        s->results.At(0, 2, 1).topSteelArea() = 77.0f;
        s->results.At(0, 3, 1).designMoment() = 0.0f;    // one row
        return s;
    }
    static const flexreport::Table& TableOf(const std::vector<Block>& blocks, size_t i) { return *blocks.at(i).table; }

    CFrameDoc* doc_ = nullptr;
    InSpansDataSet* spans_ = nullptr;
};

TEST_F(UltimateTable, ATableOfThirteenColumnsPerSpanWithItsRows) {
    OutFramedes* s = Prepare(6);
    ASSERT_NE(s, nullptr);
    const int strips = std::abs(static_cast<int>(doc_->GetDataSets()->GetGeneralDataSet()->numOfStrips));
    std::vector<Block> blocks;
    s->BuildUltimateTable(blocks, 13361, 1);
    ASSERT_EQ(blocks.size(), 3u);
    const flexreport::Table& t = TableOf(blocks, 0);
    EXPECT_EQ(t.columnCount, 13);
    EXPECT_EQ(t.headerRowCount, 3);
    EXPECT_EQ(t.headerColumnCount, 0);
    ASSERT_EQ(t.rowCount, 3 + 4);  // point 2 gives two rows
    EXPECT_EQ(t.At(1, 0).text, "Locat");
    EXPECT_EQ(t.At(0, 2).text, "Design Moment");
    EXPECT_EQ(t.At(1, 9).text, "Max Strain Ratio");
    EXPECT_EQ(t.At(0, 10).text, "Reinforcement");
    EXPECT_EQ(t.At(1, 12).text, "");
    const std::vector<std::array<int, 4>> merges = {{0, 2, 0, 3}, {0, 4, 0, 5}, {0, 6, 0, 9}, {0, 10, 0, 11}};
    EXPECT_EQ(t.merges, merges);
    // Point 1, point 2 in both cases, point 3 once.
    EXPECT_DOUBLE_EQ(t.At(3, 0).value, 0.0);
    EXPECT_DOUBLE_EQ(t.At(4, 0).value, 1000.0);
    EXPECT_DOUBLE_EQ(t.At(5, 0).value, 1000.0);
    EXPECT_DOUBLE_EQ(t.At(6, 0).value, 2000.0);
    EXPECT_FLOAT_EQ(static_cast<float>(t.At(4, 2).value), -102.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(t.At(5, 2).value), 45.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(t.At(5, 10).value), 77.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(t.At(5, 1).value), 302.0f);  // min width of case 0
    EXPECT_FLOAT_EQ(static_cast<float>(t.At(6, 11).value), 30.0f);
    EXPECT_TRUE(t.At(3, 5).isNumber);  // zero included
    EXPECT_FALSE(t.At(3, 12).isNumber);
    // Without design strips the title is the span alone; no comments: a
    // bottom margin of 1.
    if (strips != 2) EXPECT_EQ(t.headerText, "Span 1");
    EXPECT_FLOAT_EQ(t.margins[0], 1.0f);
    EXPECT_FLOAT_EQ(t.margins[1], 1.0f);
    EXPECT_FLOAT_EQ(t.margins[3], 1.0f);
    // Span 3's first point lies after its last: the header rows only.
    EXPECT_EQ(TableOf(blocks, 2).rowCount, 3);
    EXPECT_FALSE(s->ContainsReportId(13361));
}

TEST_F(UltimateTable, TheStripTitleTheUnitsAndTheComments) {
    OutFramedes* s = Prepare(1);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(std::abs(static_cast<int>(doc_->GetDataSets()->GetGeneralDataSet()->numOfStrips)), 2);
    s->designNotes.At(0, 2, 8) = "kind 8";  // not shown here
    std::vector<Block> blocks;
    s->BuildUltimateTable(blocks, 13361, 1);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(TableOf(blocks, 1).headerText, "Span 2 - " + LoadStr(33021));
    EXPECT_FALSE(s->ContainsReportId(13361));

    s->designNotes.At(0, 2, 16) = "sixteen";
    s->designNotes.At(0, 2, 5) = "five";
    blocks.clear();
    s->BuildUltimateTable(blocks, 13361, 1);
    ASSERT_EQ(blocks.size(), 4u);
    ASSERT_TRUE(blocks[2].text);
    const flexreport::TextBlock& c = *blocks[2].text;
    const std::vector<std::string> lines = {"Design Comments:-", "    -  five", "    -  sixteen"};
    EXPECT_EQ(c.lines, lines);
    EXPECT_EQ(c.headerText, "");
    EXPECT_FLOAT_EQ(c.margins[1], 0.5f);
    EXPECT_FLOAT_EQ(TableOf(blocks, 1).margins[3], 0.0f);
    EXPECT_TRUE(s->ContainsReportId(13361));

    // The units of each system, and "#.#" in a format of the user's own.
    struct Case {
        int column, si, metric, imperial;
    };
    for (const Case& u : {Case{0, 694, 690, 691}, Case{1, 694, 690, 692}, Case{2, 738, 736, 737},
                          Case{5, 784, 785, 786}, Case{8, 694, 690, 692}, Case{9, 652, 652, 652},
                          Case{11, 680, 681, 683}}) {
        EXPECT_EQ(OutFramedes::ColumnUnitIdOf(13361, u.column, 0), u.si) << u.column;
        EXPECT_EQ(OutFramedes::ColumnUnitIdOf(13361, u.column, 1), u.metric) << u.column;
        EXPECT_EQ(OutFramedes::ColumnUnitIdOf(13361, u.column, 2), u.imperial) << u.column;
        EXPECT_EQ(OutFramedes::ColumnUnitIdOf(13361, u.column, -1), 652) << u.column;
    }
    const flexreport::Table& t = TableOf(blocks, 0);
    const int unit = s->GetColumnUnitId(13361, 2);
    EXPECT_EQ(t.columnUnits[2], unit);
    EXPECT_EQ(t.At(2, 2).text, LoadStr(unit));
}

TEST_F(UltimateTable, TheCommentsBlockInTheKindsOrder) {
    OutFramedes* s = Prepare(6);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->BuildDesignComments(1, 1, {5, 6}, true), nullptr);
    EXPECT_EQ(s->BuildDesignComments(1, 1, {}, true), nullptr);
    EXPECT_EQ(s->HasDesignComments(1, {}), 0);
    s->designNotes.At(0, 1, 0) = "zero";
    s->designNotes.At(0, 1, 2) = "two";
    auto block = s->BuildDesignComments(1, 1, {2, 0}, true);
    ASSERT_NE(block, nullptr);
    const std::vector<std::string> lines = {"Design Comments:-", "    -  two", "    -  zero"};
    EXPECT_EQ(block->lines, lines);
    EXPECT_EQ(block->headerText, "Span 1");
    EXPECT_EQ(s->HasDesignComments(1, {2}), 1);
    EXPECT_EQ(s->HasDesignComments(2, {2}), 0);
    // The left cantilever row counts only when the frame has one.
    s->designNotes.At(0, 0, 3) = "cantilever";
    EXPECT_EQ(s->HasDesignComments(1, {3}), spans_->leftCantilever ? 1 : 0);
}

}  // namespace ultimate_table_test
