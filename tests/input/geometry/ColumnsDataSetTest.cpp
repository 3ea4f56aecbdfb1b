// The columns and supports: a new frame's supports, the cell states and the
// validity rules, the edit rules, the sketches, the grid references and
// how the supports follow inserted and deleted spans.
#include <gtest/gtest.h>

#include "foundation/UnitConverter.h"
#include "tests/input/geometry/GeometryTestSupport.h"

using namespace geomtest;

namespace {

class Columns : public frametest::FrameFixture {};

float* FloatCell(InColumnsDataSet& c, int field, int record) {
    CellValueRef ref;
    return c.GetCellValuePointer(ref, field, record, 2, 0, nullptr) ? ref.AsFloat() : nullptr;
}

// Sets a cell of the columns grid the way the grid view does: store,
// validate (put back when refused), then the edit rules.
bool Edit(InColumnsDataSet& c, int field, int record, float value) {
    float* cell = FloatCell(c, field, record);
    EXPECT_NE(cell, nullptr);
    const float old = *cell;
    *cell = value;
    if (!c.IsCellValueValid(field, record, 2, 0, nullptr)) {
        *cell = old;
        return false;
    }
    c.OnCellValueChanged(field, record, 1, 2, 0, nullptr);
    return true;
}

void SetReferences(InColumnsDataSet& c, const std::vector<std::string>& refs) {
    for (size_t i = 0; i < refs.size(); ++i) c.gridReference.At(static_cast<int>(i) + 1) = refs[i].c_str();
}

std::vector<std::string> References(const InColumnsDataSet& c) {
    std::vector<std::string> refs;
    for (int i = 1; i <= c.GetSupportCount(); ++i) refs.emplace_back(c.gridReference.Get(i).c_str());
    return refs;
}

}  // namespace

TEST_F(Columns, NewFrameSupportsFromTheColumnSizes) {
    struct Case {
        const char* what;
        short system;
        float internalWidth, internalLength, internalDiameter, edgeLength;
        int left;
        // support 2 (internal), then support 1 (an edge, or internal with a left cantilever)
        short type2;
        float width2, length2, diameter2, along2, heightAbove2;
        float along1;
    };
    const Case cases[] = {
        {"general", 0, 400, 400, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0},
        {"rectangular", 1, 400, 600, 0, 300, 0, 2, 400, 600, 0, 600, 3000, 300},
        {"circular", 1, 400, 0, 450, 300, 0, 2, 400, 0, 450, 450, 3000, 300},
        {"no dimension along the frame", 1, 400, 0, 0, 300, 0, 2, 400, 0, 0, 0, 0, 300},
        {"left cantilever makes support 1 internal", 1, 400, 600, 0, 300, 1, 2, 400, 600, 0, 600, 3000, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentDefaults defaults;
        NewFrameSettings s;
        s.spanCount = 3;
        s.structuralSystem = c.system;
        s.heightAbove = s.heightBelow = 3000.0f;
        s.internalColumnWidth = c.internalWidth;
        s.internalColumnLength = c.internalLength;
        s.internalColumnDiameter = c.internalDiameter;
        s.edgeColumnWidth = 300.0f;
        s.edgeColumnLength = c.edgeLength;
        s.leftCantilever = c.left;
        s.fixedBase = 0;
        auto sets = MakeFrame(s);
        InColumnsDataSet& col = *sets->GetColumnsDataSet();
        ASSERT_EQ(col.GetSupportCount(), 4);
        EXPECT_EQ(col.GetRecordCount(2, 0, nullptr), 4);
        EXPECT_EQ(col.supportType.Get(2), c.type2);
        EXPECT_FLOAT_EQ(col.columnWidth.Get(2, 2), c.width2);
        EXPECT_FLOAT_EQ(col.columnLength.Get(2, 2), c.length2);
        EXPECT_FLOAT_EQ(col.columnDiameter.Get(2, 2), c.diameter2);
        EXPECT_FLOAT_EQ(col.parallelDimension.Get(2, 1), c.along2);
        EXPECT_FLOAT_EQ(col.columnHeightAbove.Get(2), c.heightAbove2);
        EXPECT_FLOAT_EQ(col.parallelDimension.Get(1, 2), c.along1);
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_STREQ(col.gridReference.Get(i).c_str(), std::to_string(i).c_str());
            EXPECT_EQ(col.punchingCheck.Get(i), 'Y');
            EXPECT_FLOAT_EQ(col.stiffnessPercent.Get(i), 100.0f);
            EXPECT_EQ(col.pendingColumnChange.Get(i), -1);
            // From the design code: braced 'Y', pin-based 'N', shortening
            // restrained; a pinned base below a column.
            EXPECT_EQ(col.bracedFrame.Get(i), 'Y');
            EXPECT_EQ(col.shorteningRestrained.Get(i), 'Y');
            EXPECT_EQ(col.pinBaseBelow.Get(i), c.system == 0 ? 'N' : 'Y');
            EXPECT_EQ(col.columnExists.Get(i), col.parallelDimension.Get(i, 2) > 0.0f || col.columnWidth.Get(i, 2) > 0.0f ? 1 : 0);
        }
        CellValueRef ref;
        ASSERT_TRUE(col.GetCellValuePointer(ref, -1, 2, 2, 0, nullptr));
        EXPECT_STREQ(ref.AsText()->c_str(), "3");
    }
}

TEST_F(Columns, WallsTakeThePanelWidth) {
    NewFrameSettings s;
    s.spanCount = 2;
    s.structuralSystem = 3;
    s.slabPanelWidth = 6500.0f;
    s.heightBelow = 3000.0f;
    s.internalColumnLength = 200.0f;
    s.edgeColumnLength = 200.0f;
    auto sets = MakeFrame(s);
    InColumnsDataSet& col = *sets->GetColumnsDataSet();
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(col.columnWidth.Get(i, 2), 6500.0f) << i;
}

TEST_F(Columns, CellStatesAndEnabledFields) {
    auto sets = MakeFrame(FlatPlate(2));
    InColumnsDataSet& c = *sets->GetColumnsDataSet();
    InGeneralDataSet& g = *sets->GetGeneralDataSet();
    // Support 1 a column with a rectangular column below only; support 2 a
    // knife edge; support 3 a circular column above.
    c.columnHeightAbove.At(1) = 0.0f;
    c.columnWidth.At(1, 1) = c.columnLength.At(1, 1) = c.parallelDimension.At(1, 1) = 0.0f;
    c.supportType.At(2) = 0;
    c.columnHeightAbove.At(2) = c.columnHeightBelow.At(2) = 0.0f;
    c.columnDiameter.At(3, 1) = 450.0f;
    c.columnWidth.At(3, 1) = c.columnLength.At(3, 1) = 0.0f;
    c.punchingCheck.At(3) = 'N';
    struct Case {
        int field, record, state;
    };
    const Case cases[] = {
        {2, 0, 0}, {2, 1, 2}, {6, 1, 2}, {3, 0, 0}, {7, 0, 2}, {4, 2, 2}, {5, 2, 2}, {3, 2, 0},
        {8, 0, 0}, {12, 0, 0}, {12, 1, 2}, {12, 2, 0}, {13, 1, 2}, {16, 0, 0}, {17, 0, 0}, {17, 2, 2}, {18, 1, 2},
        {0, 1, 0}, {1, 1, 0}, {10, 1, 0}, {11, 1, 0}, {3, -1, 3},
    };
    for (const Case& k : cases) EXPECT_EQ(c.GetCellState(k.field, k.record, 2, 0, nullptr), k.state) << k.field << "," << k.record;
    CellValueRef ref;
    EXPECT_FALSE(c.GetCellValuePointer(ref, 2, -1, 2, 0, nullptr));
    EXPECT_FALSE(c.GetCellValuePointer(ref, 20, 0, 2, 0, nullptr));

    struct Enabled {
        int field, code;
        bool enabled;
    };
    const Enabled enabled[] = {{2, 0, true}, {3, 0, true}, {4, 0, false}, {5, 0, false}, {7, 0, false}, {8, 0, true}, {9, 0, true},
                               {18, 0, false}, {18, 3, true}, {19, 0, true}, {19, 3, false}, {19, 14, false},
                               {18, 14, false}, {17, 14, true}, {0, 0, true}};
    for (const Enabled& e : enabled) {
        g.designCodeIdx = e.code;
        EXPECT_EQ(c.IsFieldEnabled(e.field, 2, 0, nullptr), e.enabled) << e.field << " code " << e.code;
    }
    // Without any column support the column fields are disabled.
    for (int i = 1; i <= 3; ++i) c.supportType.At(i) = 0;
    EXPECT_FALSE(c.IsFieldEnabled(2, 2, 0, nullptr));
    EXPECT_FALSE(c.IsFieldEnabled(17, 2, 0, nullptr));
}

TEST_F(Columns, RefusedValues) {
    auto sets = MakeFrame(FlatPlate(2));
    InColumnsDataSet& c = *sets->GetColumnsDataSet();
    struct Case {
        int field;
        float value;
        bool valid;
    };
    const Case cases[] = {{2, -5, false},  {3, -5, false}, {4, -0.5f, false}, {9, -5, false},  {10, -1, false},
                          {11, -5, false}, {18, -1, false}, {19, -1, false},  {17, -5, true},  {13, 1000, true},
                          {13, 1000.5f, false}, {13, -1, false}, {13, 0, true}, {2, 0, true}};
    for (const Case& k : cases) {
        float* cell = FloatCell(c, k.field, 1);
        ASSERT_NE(cell, nullptr);
        const float old = *cell;
        *cell = k.value;
        EXPECT_EQ(c.IsCellValueValid(k.field, 1, 2, 0, nullptr), k.valid) << k.field << " " << k.value;
        *cell = old;
    }
    EXPECT_FALSE(c.IsCellValueValid(20, 1, 2, 0, nullptr));
    EXPECT_FALSE(c.IsCellValueValid(-1, 1, 2, 0, nullptr));
    // References must be unique and not empty.
    c.gridReference.At(2) = "1";
    EXPECT_FALSE(c.IsCellValueValid(0, 1, 2, 0, nullptr));
    c.gridReference.At(2) = "";
    EXPECT_FALSE(c.IsCellValueValid(0, 1, 2, 0, nullptr));
    c.gridReference.At(2) = "B";
    EXPECT_TRUE(c.IsCellValueValid(0, 1, 2, 0, nullptr));
}

TEST_F(Columns, EditRulesKeepTypesHeightsAndShapesConsistent) {
    auto sets = MakeFrame(FlatPlate(2));
    InColumnsDataSet& c = *sets->GetColumnsDataSet();
    const int r = 1, i = 2;
    // Column to knife edge: every height and dimension cleared.
    c.supportType.At(i) = 0;
    c.OnCellValueChanged(1, r, 1, 2, 0, nullptr);
    EXPECT_FLOAT_EQ(c.columnHeightAbove.Get(i), 0.0f);
    EXPECT_FLOAT_EQ(c.columnLength.Get(i, 2), 0.0f);
    EXPECT_FLOAT_EQ(c.parallelDimension.Get(i, 1), 0.0f);
    EXPECT_EQ(c.columnExists.Get(i), 0);
    EXPECT_TRUE(c.IsGeometryChanged());
    // Fixed: heights -1 and stiffness 100.
    c.stiffnessPercent.At(i) = 60.0f;
    c.supportType.At(i) = 1;
    c.OnCellValueChanged(1, r, 1, 2, 0, nullptr);
    EXPECT_FLOAT_EQ(c.columnHeightAbove.Get(i), -1.0f);
    EXPECT_FLOAT_EQ(c.columnHeightBelow.Get(i), -1.0f);
    EXPECT_FLOAT_EQ(c.stiffnessPercent.Get(i), 100.0f);
    // Back to a column: heights 0, the lengths kept.
    c.columnLength.At(i, 1) = 500.0f;
    c.supportType.At(i) = 2;
    c.OnCellValueChanged(1, r, 1, 2, 0, nullptr);
    EXPECT_FLOAT_EQ(c.columnHeightAbove.Get(i), 0.0f);
    EXPECT_FLOAT_EQ(c.columnLength.Get(i, 1), 500.0f);

    // A diameter makes the column circular; a width then rectangular again.
    ASSERT_TRUE(Edit(c, 2, r, 3000.0f));
    c.columnWidth.At(i, 1) = 300.0f;
    ASSERT_TRUE(Edit(c, 3, r, 450.0f));
    EXPECT_FLOAT_EQ(c.columnWidth.Get(i, 1), 0.0f);
    EXPECT_FLOAT_EQ(c.columnLength.Get(i, 1), 0.0f);
    EXPECT_FLOAT_EQ(c.parallelDimension.Get(i, 1), 450.0f);
    c.columnLength.At(i, 1) = 550.0f;
    ASSERT_TRUE(Edit(c, 4, r, 300.0f));
    EXPECT_FLOAT_EQ(c.columnDiameter.Get(i, 1), 0.0f);
    EXPECT_FLOAT_EQ(c.parallelDimension.Get(i, 1), 550.0f);
    // A height above of 0 removes the column above.
    ASSERT_TRUE(Edit(c, 2, r, 0.0f));
    EXPECT_FLOAT_EQ(c.columnWidth.Get(i, 1), 0.0f);
    EXPECT_FLOAT_EQ(c.parallelDimension.Get(i, 1), 0.0f);
    // The length or diameter below marks the support for the tendons.
    EXPECT_EQ(c.pendingColumnChange.Get(i), -1);
    ASSERT_TRUE(Edit(c, 9, r, 600.0f));
    EXPECT_EQ(c.pendingColumnChange.Get(i), 0);
    EXPECT_FLOAT_EQ(c.parallelDimension.Get(i, 2), 600.0f);
    // A height of -1 from a file makes the support fixed.
    c.columnHeightAbove.At(i) = -1.0f;
    c.OnCellValueChanged(2, r, 1, 2, 0, nullptr);
    EXPECT_EQ(c.supportType.Get(i), 1);
    EXPECT_FLOAT_EQ(c.columnHeightBelow.Get(i), -1.0f);

    // noApply leaves the geometry changes to the caller; 0 applies them.
    c.SetGeometryChanged(0);
    EXPECT_FALSE(c.OnCellValueChanged(12, r, 1, 2, 0, nullptr));
    EXPECT_TRUE(c.IsGeometryChanged());
    EXPECT_TRUE(c.OnCellValueChanged(12, r, 0, 2, 0, nullptr));
    EXPECT_FALSE(c.IsGeometryChanged());
}

TEST_F(Columns, SketchesOfTheColumnsAboveAndBelow) {
    auto sets = MakeFrame(FlatPlate(1));
    InColumnsDataSet& c = *sets->GetColumnsDataSet();
    struct Case {
        float height, width, along;
        bool circle, drawn, placeholder;
        float sizeAlong, sizeAcross;
    };
    const Case cases[] = {
        {3000, 5, 0, false, true, true, 500, 500},     // a placeholder rectangle
        {0, 0, 0, false, false, false, 0, 0},          // nothing to draw
        {3000, 0, 450, true, true, false, 450, 0},     // a grey circle
        {3000, 400, 600, false, true, false, 600, 400},
        {3000, 1, 600, false, false, false, 0, 0},     // a width of exactly 1 is no part
    };
    for (const Case& k : cases) {
        c.columnHeightAbove.At(1) = k.height;
        c.columnWidth.At(1, 1) = k.width;
        c.parallelDimension.At(1, 1) = k.along;
        c.RebuildRecordGraphics(0, 0);
        const auto& cache = c.GetRecordShapeCache();
        const bool has = !cache.empty() && !cache[0].empty() && !cache[0][0][0].empty();
        EXPECT_EQ(has, k.drawn) << k.width << " " << k.along;
        if (!has) continue;
        const Shape2D* shape = cache[0][0][0][0];
        EXPECT_EQ(shape->colour, k.placeholder ? ShapeRgb(50, 205, 50) : ShapeRgb(128, 128, 128));
        if (k.circle) {
            const auto* circle = dynamic_cast<const CircleShape*>(shape);
            ASSERT_NE(circle, nullptr);
            EXPECT_FLOAT_EQ(circle->diameter, k.sizeAlong);
        } else {
            const auto* rect = dynamic_cast<const TrapezoidShape*>(shape);
            ASSERT_NE(rect, nullptr);
            EXPECT_FLOAT_EQ(rect->topRightX - rect->topLeftX, k.sizeAlong);
            EXPECT_FLOAT_EQ(rect->bottomY - rect->topY, k.sizeAcross);
        }
    }
}

TEST_F(Columns, OnlyTheSupportsWithAColumnGetASketch) {
    auto sets = MakeFrame(FlatPlate(3));
    InColumnsDataSet& c = *sets->GetColumnsDataSet();
    ASSERT_EQ(c.GetSupportCount(), 4);
    const std::vector<bool> patterns[] = {
        {true, false, true, false}, {false, true, true, false}, {false, false, false, true},
        {false, false, false, false}, {true, true, true, true},
    };
    for (const std::vector<bool>& columns : patterns) {
        for (int record = 0; record < 4; ++record)
            for (int k = 1; k <= 2; ++k) {
                c.columnWidth.At(record + 1, k) = columns[record] ? 400.0f : 0.0f;
                c.parallelDimension.At(record + 1, k) = columns[record] ? 600.0f : 0.0f;
            }
        c.RebuildRecordGraphics(-1, -1);
        const auto& cache = c.GetRecordShapeCache();
        std::vector<bool> sketched;
        for (int record = 0; record < 4; ++record)
            sketched.push_back(!cache.empty() && static_cast<size_t>(record) < cache[0].size() &&
                               !cache[0][record][0].empty() && !cache[0][record][1].empty());
        EXPECT_EQ(sketched, columns);
    }
}

TEST_F(Columns, ReferencesAreFoundByNameNumberAndPosition) {
    auto sets = MakeFrame(FlatPlate(2));
    InColumnsDataSet& c = *sets->GetColumnsDataSet();
    struct Case {
        std::vector<std::string> refs;
        std::string text;
        int support;
    };
    const Case cases[] = {
        {{"1", "2", "3"}, "#2", 2},  {{"1", "2", "3"}, "2", 2},  {{"1", "2", "3"}, "0", 0},
        {{"1", "2", "3"}, "4", 4},   {{"1", "2", "3"}, "5", -1}, {{"1", "2", "3"}, "#4", -1},
        {{"A", "B", "C"}, "b", 2},   {{"A", "B", "C"}, "D", 4},  {{"A", "B", "C"}, "3", -1},
        {{"1", "X", "3"}, "x", 2},   {{"1", "X", "3"}, "4", -1}, {{"1", "X", "3"}, "#3", 3},
        {{"B", "C", "D"}, "A", 0},   {{"B3", "C3", "D3"}, "b3", 1},
        {{"1000", "1001", "1002"}, "1003", -1},
    };
    for (const Case& k : cases) {
        SetReferences(c, k.refs);
        EXPECT_EQ(c.FindColumnIndex(k.text), k.support) << k.refs[1] << " " << k.text;
    }
    SetReferences(c, {"1", "B", "3"});
    EXPECT_EQ(c.ParseColumnReference("  #2 "), 2);
    EXPECT_EQ(c.ParseColumnReference("#77"), 77);  // no range test for the # form
    EXPECT_EQ(c.ParseColumnReference("#x"), -1);
    EXPECT_EQ(c.GetColumnLabel(2), "2 - B");
    EXPECT_EQ(c.GetColumnLabel(3), "3");
    EXPECT_EQ(c.GetColumnLabel(0), "0");
    EXPECT_EQ(c.GetGridReference(0), "0");
    EXPECT_EQ(c.GetGridReference(2), "B");
    EXPECT_EQ(c.GetGridReference(4), "4");
    EXPECT_EQ(c.GetGridReference(5), "");
    EXPECT_EQ(c.GetGridReference(-1), "");
    bool numeric = false;
    EXPECT_FALSE(c.GetGridReferenceScheme(&numeric, 3));
    EXPECT_FALSE(numeric);
    SetReferences(c, {"7", "8", "9"});
    EXPECT_TRUE(c.GetGridReferenceScheme(&numeric, 3));
    EXPECT_TRUE(numeric);
    EXPECT_TRUE(c.HasDuplicateGridReference("8"));
    EXPECT_FALSE(c.HasDuplicateGridReference("10"));
    EXPECT_FALSE(c.HasDuplicateGridReference(""));
}

TEST_F(Columns, LocationTexts) {
    auto sets = MakeFrame(FlatPlate(2));
    InColumnsDataSet& c = *sets->GetColumnsDataSet();
    struct Case {
        std::string text;
        bool columnOnly, ok;
        int column;
        float distance;
        int parts;
    };
    const Case cases[] = {
        {"3;1500", false, true, 3, 1500, 2}, {"1500", false, true, 0, 1500, 1}, {"3", true, true, 3, 0, 1},
        {"1;2;3", false, false, 0, 0, 0},    {"9;100", false, false, 0, 0, 0},  {"x", true, false, 0, 0, 0},
        {"#2;-250", false, true, 2, -250, 2}, {"4;0", false, true, 4, 0, 2},
    };
    for (const Case& k : cases) {
        int column = -7, parts = -7;
        float distance = -7.0f;
        EXPECT_EQ(c.ParseColumnLocation(k.text, k.columnOnly, 694, &column, &distance, &parts), k.ok) << k.text;
        if (!k.ok) continue;
        EXPECT_EQ(column, k.column) << k.text;
        EXPECT_FLOAT_EQ(distance, k.distance) << k.text;
        EXPECT_EQ(parts, k.parts) << k.text;
    }
    // The unit "#" shows and reads supports of the frame the program works on.
    frametest::OwnerDoc doc;
    doc.sets = MakeFrame(FlatPlate(2), &doc);
    SetReferences(*doc.sets->GetColumnsDataSet(), {"A", "B", "C"});
    DocHost().SetCurrentDoc(229, &doc);
    UnitConverter::SetSupportReferenceSource(&ActiveFrameSupportReferences());
    std::string text;
    EXPECT_TRUE(UnitConverter::FormatValue(2.0f, 790, text));
    EXPECT_EQ(text, "B");
    float value = 0.0f;
    EXPECT_TRUE(UnitConverter::ParseValue(790, "c", value));
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_FALSE(UnitConverter::FormatValue(9.0f, 790, text));
    DocHost().SetCurrentDoc(229, nullptr);
    EXPECT_FALSE(UnitConverter::FormatValue(2.0f, 790, text));
}

TEST_F(Columns, ReferencesAreRenumberedAfterSpanChanges) {
    struct Case {
        std::vector<std::string> refs;
        std::vector<std::string> after;
    };
    // One span inserted after support 2 of four (or three) supports.
    const Case cases[] = {
        {{"A", "B", "C", "D"}, {"A", "B", "C", "D", "E"}},
        {{"1", "X", "Y"}, {"1", "X", "3", "Y"}},
        {{"1", "X", "3"}, {"1", "2", "3", "4"}},
        {{"1", "2", "3"}, {"1", "2", "3", "4"}},
        {{"5", "6", "7"}, {"5", "6", "7", "8"}},
        {{"LONG", "X", "Y"}, {"LONG", "X", "3", "Y"}},
    };
    for (const Case& k : cases) {
        NewFrameSettings s = FlatPlate(static_cast<int>(k.refs.size()) - 1);
        auto sets = MakeFrame(s);
        InColumnsDataSet& c = *sets->GetColumnsDataSet();
        InSpansDataSet& spans = *sets->GetSpansDataSet();
        SetReferences(c, k.refs);
        // The spans data set changes first; then the columns follow.
        const int oldSpans = spans.numOfSpans;
        spans.numOfSpans = static_cast<short>(oldSpans + 1);
        spans.numOfSupports = static_cast<short>(oldSpans + 2);
        EXPECT_TRUE(c.OnSpansInserted(2, 1, 0, 0, oldSpans));
        EXPECT_EQ(References(c), k.after) << k.refs[1];
    }
    // Removing the first support of 1..4 renumbers from 1.
    auto sets = MakeFrame(FlatPlate(3));
    InColumnsDataSet& c = *sets->GetColumnsDataSet();
    InSpansDataSet& spans = *sets->GetSpansDataSet();
    spans.numOfSpans = 2;
    spans.numOfSupports = 3;
    EXPECT_TRUE(c.OnSpansDeleted(1, 3, 0, 1));
    EXPECT_EQ(References(c), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(Columns, SupportsFollowInsertedAndDeletedSpans) {
    NewFrameSettings s = FlatPlate(3);
    s.internalColumnLength = 600.0f;
    auto sets = MakeFrame(s);
    InColumnsDataSet& c = *sets->GetColumnsDataSet();
    InSpansDataSet& spans = *sets->GetSpansDataSet();
    c.capitalDepth.At(2) = 150.0f;
    c.stiffnessPercent.At(2) = 80.0f;
    c.auxColumnPercent.At(2) = 90.0f;
    // Two spans inserted at span 1: the old second support (an internal
    // one) gives its data to the new supports 2 and 3.
    spans.numOfSpans = 5;
    spans.numOfSupports = 6;
    EXPECT_TRUE(c.OnSpansInserted(1, 2, 0, 0, 3));
    for (int j : {2, 3, 4}) {
        SCOPED_TRACE(j);
        EXPECT_FLOAT_EQ(c.capitalDepth.Get(j), 150.0f);
        EXPECT_FLOAT_EQ(c.stiffnessPercent.Get(j), 80.0f);
        EXPECT_FLOAT_EQ(c.auxColumnPercent.Get(j), 90.0f);
        EXPECT_FLOAT_EQ(c.parallelDimension.Get(j, 2), 600.0f);
        EXPECT_EQ(c.pendingColumnChange.Get(j), -1);
    }
    EXPECT_FLOAT_EQ(c.parallelDimension.Get(1, 2), 400.0f);
    EXPECT_FLOAT_EQ(c.parallelDimension.Get(6, 2), 400.0f);
    EXPECT_EQ(c.columnWidth.GetExtent(1), 3);
    // Cantilevers leave the supports.
    EXPECT_TRUE(c.OnSpansInserted(0, 0, 1, 0, 5));
    EXPECT_FALSE(c.OnSpansDeleted(0, 5, 0, 1));
    EXPECT_FALSE(c.OnSpansDeleted(6, 5, 0, 1));
    EXPECT_EQ(c.supportType.GetExtent(0), 7);
    // Deleting span 2 with its right support.
    c.capitalDepth.At(3) = 77.0f;
    c.capitalDepth.At(4) = 88.0f;
    spans.numOfSpans = 4;
    spans.numOfSupports = 5;
    EXPECT_TRUE(c.OnSpansDeleted(2, 5, 1, 1));
    EXPECT_FLOAT_EQ(c.capitalDepth.Get(3), 88.0f);
    EXPECT_EQ(c.supportType.GetExtent(0), 6);
    EXPECT_EQ(References(c), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}
