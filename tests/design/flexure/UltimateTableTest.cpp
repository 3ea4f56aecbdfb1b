// The "Ultimate", service and transfer reports of the flexural design on
// frames made by File > New > Frame: the tables per span with their
// headers, merges, units and rows, the titles with and without design
// strips, and the design comments that follow a span.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "design/OutFramedes.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "foundation/UnitFormat.h"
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
    ASSERT_EQ(blocks.size(), 4u);  // spans 1 to 3, the line under span 3
    const flexreport::Table& t = TableOf(blocks, 0);
    EXPECT_EQ(t.columnCount, 13);
    EXPECT_EQ(t.headerRowCount, 3);
    EXPECT_EQ(t.headerColumnCount, 0);
    ASSERT_EQ(t.rowCount, 3 + 4);  // point 2 gives two rows
    EXPECT_EQ(t.At(1, 0).text, "Location");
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
    // Span 3's first point lies after its last: the header rows only, and
    // a line under them that says so.
    EXPECT_EQ(TableOf(blocks, 2).rowCount, 3);
    ASSERT_TRUE(blocks.at(3).text);
    EXPECT_EQ(blocks.at(3).text->lines, std::vector<std::string>{"No results: this span has no design points."});
    EXPECT_FALSE(s->ContainsReportId(13361));
}

TEST_F(UltimateTable, TheStripTitleTheUnitsAndTheComments) {
    OutFramedes* s = Prepare(1);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(std::abs(static_cast<int>(doc_->GetDataSets()->GetGeneralDataSet()->numOfStrips)), 2);
    s->designNotes.At(0, 2, 8) = "kind 8";  // not shown here
    std::vector<Block> blocks;
    s->BuildUltimateTable(blocks, 13361, 1);
    ASSERT_EQ(blocks.size(), 4u);  // span 3 without points has its line
    EXPECT_EQ(TableOf(blocks, 1).headerText, "Span 2 - " + LoadStr(33021));
    EXPECT_FALSE(s->ContainsReportId(13361));

    s->designNotes.At(0, 2, 16) = "sixteen";
    s->designNotes.At(0, 2, 5) = "five";
    blocks.clear();
    s->BuildUltimateTable(blocks, 13361, 1);
    ASSERT_EQ(blocks.size(), 5u);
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

// The service reports of the same frame: a note on the section the
// stresses are of, then a table per span; the row count follows the
// moments of the table's own load kind; the shorter tables of the
// pre-existing and characteristic loads have no crack-control columns
// and never comments; the permanent table shows the permanent
// crack-control check.
TEST_F(UltimateTable, TheServiceTablesOfEachLoadKind) {
    OutFramedes* s = Prepare(6);
    ASSERT_NE(s, nullptr);
    // Point 1: short-term moments of opposite signs (two rows), permanent
    // ones of one sign with case 0 the larger (one row).
    SectionResultRecord& a = s->results.At(0, 1, 0);
    SectionResultRecord& b = s->results.At(0, 1, 1);
    a.serviceMoment() = 60.0f;
    b.serviceMoment() = -20.0f;
    a.permanentGroup().values[0] = 50.0f;
    b.permanentGroup().values[0] = 10.0f;
    a.serviceTopStress() = 1.5f;
    b.serviceTopStress() = -0.5f;
    a.permanentGroup().values[2] = 1.25f;
    a.preExistingGroup().values[3] = -2.5f;
    a.characteristicGroup().wide[1] = -0.0004;
    a.serviceAxialStress() = 1.1f;
    a.crackBarSpacing() = 300.0f;
    a.permanentCrackBarSpacing() = 250.0f;
    a.serviceCompressionFaceStrain() = 0.0002;
    a.crackedSecondMoment() = std::numeric_limits<float>::quiet_NaN();  // a damaged value shows as 0
    s->designNotes.At(0, 1, 17) = "crack control";
    s->designNotes.At(0, 1, 18) = "permanent";
    struct Case {
        int caption, loadKind, columns, span1Rows;
        const char* comment;  // of span 1, none when null
    };
    for (const Case& c : {Case{21735, 0, 16, 5, "crack control"}, Case{33888, 1, 16, 4, "permanent"},
                          Case{13399, 2, 13, 4, nullptr}, Case{13401, 3, 13, 4, nullptr}}) {
        SCOPED_TRACE(c.caption);
        std::vector<Block> blocks;
        s->BuildServiceTable(blocks, c.caption, 1, c.loadKind);
        ASSERT_GE(blocks.size(), 4u);
        ASSERT_TRUE(blocks[0].text);
        EXPECT_NE(blocks[0].text->lines.at(0).find("uncracked transformed section"), std::string::npos);
        const flexreport::Table& t = TableOf(blocks, 1);
        EXPECT_EQ(t.columnCount, c.columns);
        EXPECT_EQ(t.headerRowCount, 3);
        // Three points, point 1 possibly twice.
        ASSERT_EQ(t.rowCount, 3 + c.span1Rows - 1);
        EXPECT_EQ(t.At(1, 1).text, "Mser");
        EXPECT_EQ(t.At(1, 9).text, "Tension Stress Change ");
        EXPECT_EQ(t.At(1, c.columns - 2).text, "Concrete Compression Face Strain");
        EXPECT_EQ(t.At(0, c.columns - 1).text, "");
        const std::vector<std::array<int, 4>> merges = {{0, 1, 0, 2}, {0, 3, 0, 6}, {0, 7, 0, c.columns == 16 ? 13 : 10}};
        EXPECT_EQ(t.merges, merges);
        // The strain columns of every table take the strain unit.
        EXPECT_EQ(t.columnUnits[static_cast<size_t>(c.columns - 1)], s->GetColumnUnitId(21735, 15));
        EXPECT_FLOAT_EQ(static_cast<float>(t.At(3, 3).value), 1.1f);  // P/A of the short-term check in all
        const bool commented = c.comment != nullptr;
        EXPECT_EQ(blocks[2].text != nullptr, commented);
        if (commented) EXPECT_EQ(blocks[2].text->lines.at(1), std::string("    -  ") + c.comment);
        EXPECT_FLOAT_EQ(t.margins[3], commented ? 0.0f : 1.0f);
        EXPECT_EQ(s->ContainsReportId(c.caption), commented);
        // Every cell of every table is a finite number.
        for (const Block& bl : blocks)
            if (bl.table)
                for (int r = 3; r < bl.table->rowCount; ++r)
                    for (int col = 0; col < bl.table->columnCount; ++col) {
                        EXPECT_TRUE(bl.table->At(r, col).isNumber) << r << " " << col;
                        EXPECT_TRUE(std::isfinite(bl.table->At(r, col).value)) << r << " " << col;
                    }
        // The load kind's own values in the row of case 0.
        switch (c.loadKind) {
        case 0:
            EXPECT_FLOAT_EQ(static_cast<float>(t.At(3, 4).value), 1.5f);
            EXPECT_FLOAT_EQ(static_cast<float>(t.At(4, 4).value), -0.5f);  // case 1's row
            EXPECT_FLOAT_EQ(static_cast<float>(t.At(4, 1).value), -20.0f);
            EXPECT_FLOAT_EQ(static_cast<float>(t.At(3, 11).value), 300.0f);
            EXPECT_DOUBLE_EQ(t.At(3, 13).value, 0.0);
            EXPECT_FLOAT_EQ(static_cast<float>(t.At(3, 14).value), 0.0002f);
            break;
        case 1:
            EXPECT_FLOAT_EQ(static_cast<float>(t.At(3, 4).value), 1.25f);
            EXPECT_FLOAT_EQ(static_cast<float>(t.At(3, 11).value), 250.0f);
            break;
        case 2: EXPECT_FLOAT_EQ(static_cast<float>(t.At(3, 5).value), -2.5f); break;
        default: EXPECT_FLOAT_EQ(static_cast<float>(t.At(3, 12).value), -0.0004f); break;
        }
        // Span 3's first point lies after its last: the header rows only,
        // and the line that says so.
        EXPECT_EQ(TableOf(blocks, blocks.size() - 2).rowCount, 3);
        ASSERT_TRUE(blocks.back().text);
        EXPECT_EQ(blocks.back().text->lines, std::vector<std::string>{"No results: this span has no design points."});
    }
}

// The second row of a service table, each rule in its order; and the
// transfer table: one row a point whatever its moments, the larger of the
// two extra areas (the one nearer zero when both are negative), the
// transfer comments of kinds 0 to 2.
TEST_F(UltimateTable, TheSecondServiceRowAndTheTransferTable) {
    struct Row {
        float p, q, u, v;
        int two;
    };
    for (const Row& r : {Row{50, -10, 40, 30, 1}, Row{50, 0, 40, -45, 1}, Row{50, 60, 40, 30, 1},
                         Row{50, 40, 40, 45, 1}, Row{-80, 0, -60, 0, 0}, Row{0, 0, 0, 0, 0}, Row{-80, -70, -60, -50, 0}})
        EXPECT_EQ(OutFramedes::NeedsSecondRow(r.p, r.q, r.u, r.v), r.two) << r.p << " " << r.q << " " << r.u << " " << r.v;

    OutFramedes* s = Prepare(6);
    ASSERT_NE(s, nullptr);
    s->results.At(0, 1, 0).extraTopTensionArea() = 120.0f;
    s->results.At(0, 1, 0).extraBottomTensionArea() = 80.0f;
    s->results.At(0, 2, 0).extraTopTensionArea() = -30.0f;
    s->results.At(0, 2, 0).extraBottomTensionArea() = -10.0f;
    s->results.At(0, 2, 0).transferTopStress() = -1.75f;
    s->results.At(0, 2, 1).transferTopStress() = 9.0f;  // case 1 is not shown
    s->designNotes.At(0, 2, 1) = "transfer";
    std::vector<Block> blocks;
    s->BuildTransferTable(blocks, 13365, 1);
    ASSERT_EQ(blocks.size(), 6u);  // the note, span 1, span 2 and its comments, span 3 and its line
    ASSERT_TRUE(blocks[0].text);
    const flexreport::Table& t = TableOf(blocks, 1);
    EXPECT_EQ(t.columnCount, 10);
    EXPECT_EQ(t.rowCount, 6);  // point 2's moments of both signs give one row
    EXPECT_EQ(t.At(1, 1).text, "Mtran");
    EXPECT_EQ(t.At(0, 6).text, "Cracked Sect Results");
    const std::vector<std::array<int, 4>> merges = {{0, 1, 0, 2}, {0, 3, 0, 5}, {0, 6, 0, 9}};
    EXPECT_EQ(t.merges, merges);
    EXPECT_FLOAT_EQ(static_cast<float>(t.At(3, 9).value), 120.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(t.At(4, 9).value), -10.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(t.At(4, 4).value), -1.75f);
    EXPECT_FLOAT_EQ(t.margins[3], 1.0f);
    ASSERT_TRUE(blocks[3].text);
    EXPECT_EQ(blocks[3].text->lines.at(1), "    -  transfer");
    EXPECT_FLOAT_EQ(TableOf(blocks, 2).margins[3], 0.0f);
    EXPECT_TRUE(s->ContainsReportId(13365));
    EXPECT_EQ(TableOf(blocks, 4).rowCount, 3);
}

// The column units of the section design tables in each unit system, and
// "#.#" under a format of the user's own; the reinforcement table's counts
// have no unit in any system.
TEST_F(UltimateTable, TheColumnUnitsOfTheSectionDesignTables) {
    const int mpa = CUnitFormatProvider::IsStressLabelMPa() ? 657 : 658;
    struct Case {
        int caption, column, si, metric, imperial, other;
    };
    for (const Case& u : {Case{13365, 0, 694, 690, 691, 652}, Case{13365, 3, mpa, 659, 660, 652},
                          Case{13365, 7, 694, 690, 691, 652}, Case{13365, 8, mpa, 661, 662, 652},
                          Case{13365, 9, 680, 681, 683, 652}, Case{13365, 10, 652, 652, 652, 652},
                          Case{21735, 1, 738, 736, 737, 652}, Case{33888, 6, 422, 420, 424, 652},
                          Case{13399, 8, 694, 690, 691, 652}, Case{13400, 9, mpa, 661, 662, 652},
                          Case{13401, 11, 694, 690, 692, 652}, Case{21735, 13, 422, 420, 424, 652},
                          Case{21735, 14, 784, 785, 786, 652}, Case{21735, 16, 652, 652, 652, 652},
                          Case{413, 0, 694, 690, 691, 652}, Case{413, 2, 694, 690, 692, 652},
                          Case{413, 4, 680, 681, 683, 652}, Case{413, 6, 0, 0, 0, 0}, Case{999, 0, 652, 652, 652, 652}}) {
        EXPECT_EQ(OutFramedes::ColumnUnitIdOf(u.caption, u.column, 0), u.si) << u.caption << " " << u.column;
        EXPECT_EQ(OutFramedes::ColumnUnitIdOf(u.caption, u.column, 1), u.metric) << u.caption << " " << u.column;
        EXPECT_EQ(OutFramedes::ColumnUnitIdOf(u.caption, u.column, 2), u.imperial) << u.caption << " " << u.column;
        EXPECT_EQ(OutFramedes::ColumnUnitIdOf(u.caption, u.column, 3), u.other) << u.caption << " " << u.column;
    }
}

// The layer summaries of a point: two consecutive layers of one source at
// one depth make one group of their summed area (a staggered row's two
// layers); 0.001 mm apart they stay two; of three equal layers the first
// two pair and the third stands alone. The reinforcement table shows the
// last group that matches an entry.
TEST_F(UltimateTable, TheLayerSummariesOfAPoint) {
    OutFramedes* s = Prepare(6);
    ASSERT_NE(s, nullptr);
    auto layer = [](int kind, short group, short entry, float depth, float area) {
        SectionLayer l;
        l.kind = kind;
        l.layerTag = group;
        l.barIndex = entry;
        l.depth = depth;
        l.steelArea = area;
        return l;
    };
    const SectionLayer layers[] = {layer(kDeformedBarLayer, 2, 1, 40.0f, 400.0f),
                                   layer(kDeformedBarLayer, 2, 1, 40.0f, 300.0f),
                                   layer(kDeformedBarLayer, 3, 1, 160.0f, 200.0f),
                                   layer(kDeformedBarLayer, 3, 1, 160.001f, 100.0f),
                                   layer(kBondedTendonLayer, 0, 1, 120.0f, 99.0f),
                                   layer(kBondedTendonLayer, 0, 1, 120.0f, 99.0f),
                                   layer(kBondedTendonLayer, 0, 1, 120.0f, 99.0f)};
    s->layers.Resize(10);
    s->layerCount = 7;
    for (int i = 0; i < 7; ++i) s->layers.At(i + 1) = layers[i];
    s->layerSummaries.Resize(2, 7, 1);
    s->BuildLayerSummaries(1, 2);
    ASSERT_GE(s->layerSummaries.GetExtent(2), 8);
    struct Group {
        int kind;
        float depth, area;
    };
    const Group groups[] = {{kDeformedBarLayer, 40.0f, 700.0f}, {kDeformedBarLayer, 160.0f, 200.0f},
                            {kDeformedBarLayer, 160.001f, 100.0f}, {kBondedTendonLayer, 120.0f, 198.0f},
                            {kBondedTendonLayer, 120.0f, 99.0f}, {9, 0.0f, 0.0f}};
    for (int g = 0; g < 6; ++g) {
        const LayerSummary& got = s->layerSummaries.Get(0, 2, g + 1);
        EXPECT_EQ(got.kind, groups[g].kind) << g + 1;
        EXPECT_FLOAT_EQ(got.depth, groups[g].depth) << g + 1;
        EXPECT_FLOAT_EQ(got.area, groups[g].area) << g + 1;
    }
    float area = 0.0f, depth = 0.0f;
    s->GetEntryLayer(1, 2, 3, 1, &area, &depth);  // the last of the two groups
    EXPECT_FLOAT_EQ(area, 100.0f);
    EXPECT_FLOAT_EQ(depth, 160.001f);
    s->GetTendonLayer(1, 2, 1, &area, &depth);
    EXPECT_FLOAT_EQ(area, 99.0f);
    s->GetEntryLayer(1, 5, 2, 1, &area, &depth);  // a point without layers
    EXPECT_EQ(area, 0.0f);
    EXPECT_EQ(depth, 0.0f);
    s->GetEntryLayer(3, 2, 2, 1, &area, &depth);  // a strip the design has not
    EXPECT_EQ(area, 0.0f);
}

}  // namespace ultimate_table_test
