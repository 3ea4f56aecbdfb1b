// The general data: a new frame's values from the settings and the design
// code, the grid, the cell states and the validity rules, the queries.
#include <gtest/gtest.h>

#include "app/ConfigSetting.h"
#include "input/geometry/InGeneralDataSet.h"
#include "platform/StringTable.h"
#include "tests/input/geometry/GeometryTestSupport.h"

using namespace geomtest;

namespace {

class GeneralData : public frametest::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        designer = CConfigSetting::GetDefaultDesigner();
        CConfigSetting::SetDefaultDesigner("J. Engineer");
    }
    // The default designer is a static setting that outlives the fixture, so the saved name is put
    // back to keep "J. Engineer" out of later tests.
    void TearDown() override {
        CConfigSetting::SetDefaultDesigner(designer);
        FrameFixture::TearDown();
    }
    std::string designer;
};

// Gives a pointer to the cell in column 0 of grid 0, or null if the row has no cell. It points at
// the item's own value, so writing through it changes the data set.
float* FloatCell(CGridDataItem& item, int row) {
    CellValueRef ref;
    return item.GetCellValuePointer(ref, 0, row, 0, 0, nullptr) ? ref.AsFloat() : nullptr;
}

}  // namespace

TEST_F(GeneralData, NewFrameFollowsTheStructuralSystemAndTheDesignCode) {
    // The first seven values are inputs: the settings, then the design code's reinforcement,
    // member and system types. The rest is what the new frame must hold.
    struct Case {
        short system;
        int prestressed;
        float panelWidth, designWidth;
        short codeReinType, codeMember, codeSystem;
        short member, strip, strips, widthType, reinType;
        float columnStripPercent;
    };
    // In the system 2 rows a prestressed frame takes the code's reinforcement type, 2 or 1, has -2
    // strips and puts 70 percent on the column strip. The system 1 row is not prestressed, so it
    // gets type 0, 2 strips and 100 percent although the code also says 2. The sign of the strip
    // count thus tells prestressed two-strip frames from reinforced ones.
    const Case cases[] = {
        // "General" takes the design code's member and system types.
        {0, 0, 0, 0, 2, 1, 0, 1, 0, 1, 0, 0, 100},
        {0, 0, 0, 0, 2, 0, 3, 0, 3, 1, 2, 0, 100},
        {1, 0, 7000, 7000, 2, 0, 0, 0, 2, 2, 0, 0, 100},
        {2, 1, 7000, 7000, 2, 0, 0, 0, 2, -2, 0, 2, 70},
        {2, 1, 7000, 7000, 1, 0, 0, 0, 2, -2, 0, 1, 70},
        // One-way slabs: full width only when the widths are exactly equal.
        {3, 0, 7000, 7000, 2, 0, 0, 0, 1, 1, 1, 0, 100},
        {4, 0, 7000, 6999.9f, 2, 0, 0, 0, 0, 1, 0, 0, 100},
        {5, 0, 3000, 7000, 2, 0, 0, 0, 0, 1, 0, 0, 100},
        {6, 0, 7000, 7000, 2, 0, 0, 1, 0, 1, 0, 0, 100},
        {7, 0, 7000, 7000, 2, 0, 0, 1, 2, 2, 0, 0, 100},
        {8, 1, 7000, 7000, 2, 0, 0, 1, 2, -2, 0, 2, 70},
    };
    for (const Case& c : cases) {
        // Packs the case into one number for the failure message: system 2, prestressed, code type
        // 1 gives 200 + 10 + 1 = 211.
        SCOPED_TRACE(c.system * 100 + c.prestressed * 10 + c.codeReinType);
        CurrentDefaults defaults(11);
        // Cells 3, 4 and 5 of item 17 carry the code's reinforcement, member and system types.
        // They must be set before MakeFrame reads them.
        defaults.Code(17).Set(3, c.codeReinType).Set(4, c.codeMember).Set(5, c.codeSystem);
        NewFrameSettings s;
        s.structuralSystem = c.system;
        s.prestressed = c.prestressed;
        s.slabPanelWidth = c.panelWidth;
        s.slabDesignWidth = c.designWidth;
        s.externalPanel = 1;
        auto sets = MakeFrame(s);
        InGeneralDataSet& g = *sets->GetGeneralDataSet();
        EXPECT_EQ(g.memberType, c.member);
        EXPECT_EQ(g.stripTypeIdx, c.strip);
        EXPECT_EQ(g.numOfStrips, c.strips);
        EXPECT_EQ(g.stripWidthType, c.widthType);
        EXPECT_EQ(g.reinTypeIdx, c.reinType);
        // Both flags follow from the reinforcement type: 0 is not prestressed, 1 is prestressed
        // and bonded, 2 is prestressed and unbonded. Type 0 still counts as bonded.
        EXPECT_EQ(g.prestressed, c.reinType ? 'Y' : 'N');
        EXPECT_EQ(g.bonded, c.reinType == 2 ? 'N' : 'Y');
        EXPECT_FLOAT_EQ(g.columnStripLoadPercent, c.columnStripPercent);
        // The rest from the table and the design code.
        EXPECT_EQ(g.panelType, 1);
        EXPECT_EQ(g.designCodeIdx, 11);
        // The first design code of the frame is also its previous one.
        EXPECT_EQ(g.previousDesignCodeIdx, 11);
        EXPECT_EQ(g.columnShortening, 1);
        EXPECT_STREQ(g.designerName.c_str(), "J. Engineer");
        EXPECT_EQ(g.spanConcrete, -1);
        // Covers and axis depth limits of the code's slab or beam rows.
        const float beam = c.member == 1 ? 20.0f : 0.0f;
        // The beam rows of these defaults lie 20 above the slab rows, so a top cover is 20 for a
        // slab and 40 for a beam. A value read from the wrong row shows at once.
        EXPECT_FLOAT_EQ(g.topCover, 20.0f + beam);
        EXPECT_FLOAT_EQ(g.bottomCover, 25.0f + beam);
        EXPECT_FLOAT_EQ(g.topAxisDepthLimit, 30.0f + beam);
        EXPECT_FLOAT_EQ(g.bottomAxisDepthLimit, 35.0f + beam);
        EXPECT_FLOAT_EQ(g.concreteUnitWeight, 25.0f);
        EXPECT_EQ(g.designSurfaceLevels, 1);
        EXPECT_EQ(g.recordFlag, 'Y');
        EXPECT_STREQ(g.recordText.c_str(), "6.00");
        EXPECT_EQ(g.notifyChanges, 1);
        // Five spans: pattern live load.
        EXPECT_EQ(g.patternLiveLoad, 'Y');
    }
}

// Cantilevers count as members beside the spans. One span alone gives 'N', one span with a left
// cantilever gives 'Y', and so do two cantilevers without a span. Row 21 has state 2 while there
// is only one member and state 0 otherwise.
TEST_F(GeneralData, PatternLiveLoadNeedsTwoMembers) {
    struct Case {
        short spans;
        int left, right;
        short pattern;
        int rowState;
    };
    const Case cases[] = {{1, 0, 0, 'N', 2}, {1, 1, 0, 'Y', 0}, {0, 1, 1, 'Y', 0}, {2, 0, 0, 'Y', 0}};
    for (const Case& c : cases) {
        NewFrameSettings s;
        s.spanCount = c.spans;
        s.leftCantilever = c.left;
        s.rightCantilever = c.right;
        auto sets = MakeFrame(s);
        InGeneralDataSet& g = *sets->GetGeneralDataSet();
        EXPECT_EQ(g.patternLiveLoad, c.pattern) << c.spans << c.left << c.right;
        EXPECT_EQ(g.GetCellState(0, 21, 0, 0, nullptr), c.rowState);
    }
}

TEST_F(GeneralData, GridShapeTitlesAndCells) {
    auto sets = MakeFrame(NewFrameSettings());
    InGeneralDataSet& g = *sets->GetGeneralDataSet();
    EXPECT_FALSE(g.IsRecordPerRow(0));
    EXPECT_EQ(g.GetRecordCount(0, 0, nullptr), 1);
    EXPECT_EQ(g.GetRecordCount(3, 0, nullptr), 1);
    EXPECT_EQ(g.GetHeaderRowCount(0), 1);
    EXPECT_EQ(g.GetHeaderColCount(0), 2);
    // Row titles are consecutive string ids from 13483, so the title of row 25 is 13483 + 25 =
    // 13508. A row inserted in the middle shifts the titles after it.
    EXPECT_EQ(g.GetRowTitleStringId(0), 13483);
    EXPECT_EQ(LoadStr(13483), "Designer");
    EXPECT_EQ(LoadStr(13483 + 25), "Eurocode Ultimate Load Combination Basis");
    EXPECT_FALSE(g.IsGridEmpty(0, 0, 0, -1, -1));
    // The cell types of the rows; row 26 answers but is not shown.
    struct Case {
        int row;
        CellValueRef::Type type;
    };
    const Case cases[] = {{0, CellValueRef::textValue},  {3, CellValueRef::textValue},  {4, CellValueRef::shortValue},
                          {10, CellValueRef::floatValue}, {14, CellValueRef::shortValue}, {15, CellValueRef::floatValue},
                          {19, CellValueRef::floatValue}, {21, CellValueRef::shortValue}, {23, CellValueRef::floatValue},
                          {26, CellValueRef::shortValue}};
    for (const Case& c : cases) {
        CellValueRef ref;
        // Stops the test when a row gives no cell, because the type of ref means something only
        // after a successful call.
        ASSERT_TRUE(g.GetCellValuePointer(ref, 0, c.row, 0, 0, nullptr)) << c.row;
        EXPECT_EQ(ref.GetType(), c.type) << c.row;
    }
    CellValueRef ref;
    // Rows run from 0 to 26, so 27 and -1 are the nearest refused ones; a negative grid is refused
    // too.
    EXPECT_FALSE(g.GetCellValuePointer(ref, 0, 27, 0, 0, nullptr));
    EXPECT_FALSE(g.GetCellValuePointer(ref, 0, -1, 0, 0, nullptr));
    EXPECT_FALSE(g.GetCellValuePointer(ref, -1, 0, 0, 0, nullptr));
    // Choice lists on the value column; the concrete rows hold the
    // placeholder list until a concrete table fills them.
    EXPECT_EQ(g.GetChoiceList(0, 1 + 6, 2).choices, LoadStr(21331));
    // GetChoiceList counts header cells: data row 13 is grid row 1 + 13 = 14, and column 2 is the
    // first one after the two header columns.
    EXPECT_EQ(g.GetChoiceList(0, 1 + 13, 2).choices, LoadStr(21375));
    EXPECT_EQ(g.GetChoiceList(0, 1 + 13, 2).columnWidths, "0,50,50");
}

TEST_F(GeneralData, StatesAndEnabledRowsFollowTheStripsAndTheCode) {
    auto sets = MakeFrame(NewFrameSettings());
    InGeneralDataSet& g = *sets->GetGeneralDataSet();
    struct Case {
        short strips;
        int code;
        int row10State, row25State;
        bool row10Enabled, row25Enabled;
    };
    // Row 10 is open only for -2 strips and row 25 only for design code 2, each independent of the
    // other. State 0 goes with an enabled row and state 2 with a disabled one, so the two queries
    // must agree.
    const Case cases[] = {{1, 0, 2, 2, false, false}, {2, 2, 2, 0, false, true}, {-2, 0, 0, 2, true, false},
                          {-2, 2, 0, 0, true, true}};
    for (const Case& c : cases) {
        g.numOfStrips = c.strips;
        g.designCodeIdx = c.code;
        EXPECT_EQ(g.GetCellState(0, 10, 0, 0, nullptr), c.row10State) << c.strips;
        EXPECT_EQ(g.GetCellState(0, 25, 0, 0, nullptr), c.row25State) << c.code;
        EXPECT_EQ(g.IsFieldEnabled(10, 0, 0, nullptr), c.row10Enabled) << c.strips;
        EXPECT_EQ(g.IsFieldEnabled(25, 0, 0, nullptr), c.row25Enabled) << c.code;
        // Row 3 depends on neither field and keeps state 0 in every case.
        EXPECT_EQ(g.GetCellState(0, 3, 0, 0, nullptr), 0);
    }
    EXPECT_FALSE(g.IsFieldEnabled(-1, 0, 0, nullptr));
    EXPECT_TRUE(g.IsFieldEnabled(0, 0, 0, nullptr));
}

TEST_F(GeneralData, RefusedValuesAndBounds) {
    auto sets = MakeFrame(NewFrameSettings());
    InGeneralDataSet& g = *sets->GetGeneralDataSet();
    struct Case {
        int row;
        float value;
        bool valid;
    };
    // Row 19 accepts 15 to 35 with both ends included. Rows 15, 16 and 18 refuse negative values,
    // and zero passes in rows 15 and 17. Row 10 takes even -5.
    const Case cases[] = {{19, 15.0f, true},  {19, 35.0f, true}, {19, 14.9f, false}, {19, 35.1f, false},
                          {15, 0.0f, true},   {15, -1.0f, false}, {16, -0.01f, false}, {17, 0.0f, true},
                          {18, -1.0f, false}, {10, -5.0f, true},  {23, 400.0f, true}};
    for (const Case& c : cases) {
        float* cell = FloatCell(g, c.row);
        ASSERT_NE(cell, nullptr) << c.row;
        // IsCellValueValid judges the value already stored, so the case is written into the cell
        // first and the old value restored afterwards for the next case.
        const float before = *cell;
        *cell = c.value;
        EXPECT_EQ(g.IsCellValueValid(0, c.row, 0, 0, nullptr), c.valid) << c.row << " " << c.value;
        *cell = before;
    }
    // Member and strip types that the reinforcement type forbids.
    struct TypeCase {
        short prestressed, strips, member, strip;
        int row;
        bool valid;
    };
    // Row 7 checks the member type and row 9 the strip type. A beam, member type 1, is refused
    // with -2 prestressed strips but allowed with 2 reinforced ones. Strip type 1 is refused for a
    // beam, type 2 is refused for a prestressed beam, and type 3 passes only for the prestressed
    // slab.
    const TypeCase types[] = {
        {'Y', -2, 1, 2, 7, false}, {'N', 2, 1, 2, 7, true},  {'Y', 1, 1, 0, 7, true},
        {'N', 1, 1, 1, 9, false},  {'Y', 1, 1, 2, 9, false}, {'Y', 1, 1, 3, 9, false},
        {'N', 1, 0, 3, 9, false},  {'Y', 1, 0, 3, 9, true},  {'N', 1, 1, 2, 9, true},
    };
    for (const TypeCase& t : types) {
        // All four fields are set for each case, since validity depends on their combination and a
        // leftover from the previous case would change the answer.
        g.prestressed = t.prestressed;
        g.numOfStrips = t.strips;
        g.memberType = t.member;
        g.stripTypeIdx = t.strip;
        EXPECT_EQ(g.IsCellValueValid(0, t.row, 0, 0, nullptr), t.valid)
            << char(t.prestressed) << t.strips << t.member << t.strip << " row " << t.row;
    }
    EXPECT_FALSE(g.IsCellValueValid(0, 27, 0, 0, nullptr));
    EXPECT_FALSE(g.IsCellValueValid(0, -1, 0, 0, nullptr));
    // Row 26 is not shown, yet it is a real row and counts as valid.
    EXPECT_TRUE(g.IsCellValueValid(0, 26, 0, 0, nullptr));
}

TEST_F(GeneralData, StrengthBasisFactorAndMaterialsInUse) {
    struct Case {
        short codeBasis, materialsBasis;
        bool differs;
        float factor;
    };
    // With equal bases the method returns false and leaves the caller's factor alone, so the
    // starting 9 survives. Code basis 1 with materials basis 0 gives 1.25, and the opposite pair
    // gives its reciprocal, 1 / 1.25 = 0.8.
    const Case cases[] = {{0, 0, false, 9.0f}, {1, 1, false, 9.0f}, {1, 0, true, 1.25f}, {0, 1, true, 0.8f}};
    for (const Case& c : cases) {
        CurrentDefaults defaults;
        defaults.Code(17).Set(14, c.codeBasis);
        defaults.Materials(24).Set(8, c.materialsBasis);
        auto sets = MakeFrame(NewFrameSettings());
        InGeneralDataSet& g = *sets->GetGeneralDataSet();
        EXPECT_EQ(g.codeStrengthBasis, c.codeBasis);
        EXPECT_EQ(g.materialStrengthBasis, c.materialsBasis);
        float factor = 9.0f;
        EXPECT_EQ(g.GetStrengthBasisFactor(&factor), c.differs);
        EXPECT_FLOAT_EQ(factor, c.factor);
    }
    auto sets = MakeFrame(NewFrameSettings());
    InGeneralDataSet& g = *sets->GetGeneralDataSet();
    g.spanConcrete = 3;
    g.columnConcrete = 3;
    std::vector<MaterialUsage> usage;
    g.CollectMaterialUsage(usage);
    // Span and column share grade 3, so the usage has one entry for item 26 with that row listed
    // once. With the column on 5 the same entry lists both rows.
    ASSERT_EQ(usage.size(), 1u);
    EXPECT_EQ(usage[0].itemId, 26);
    EXPECT_EQ(usage[0].rows, std::vector<int>{3});
    g.columnConcrete = 5;
    // Emptied so that the second result holds nothing from the first call.
    usage.clear();
    g.CollectMaterialUsage(usage);
    EXPECT_EQ(usage[0].rows, (std::vector<int>{3, 5}));
    // Without grades in the set nothing is found: the first row.
    EXPECT_EQ(g.FindClosestConcreteGrade(32.0f), 0);
    EXPECT_FLOAT_EQ(g.GetSpanConcreteStrength(false), 0.0f);
}

// The fields changed here are of different kinds, a name, a number, an element of the reserved
// block and a set name, so a member left out of the copy shows up as its default value.
TEST_F(GeneralData, CloneCopiesEveryMember) {
    auto sets = MakeFrame(NewFrameSettings());
    InGeneralDataSet& g = *sets->GetGeneralDataSet();
    g.projectName = "Tower";
    g.hiddenChoice = 3;
    g.reserved.shorts[4] = 9;
    g.concreteSetName = "Set A";
    // Clone hands over a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<CGridDataItem> copy(g.Clone(nullptr));
    auto& c = dynamic_cast<InGeneralDataSet&>(*copy);
    EXPECT_STREQ(c.projectName.c_str(), "Tower");
    EXPECT_EQ(c.hiddenChoice, 3);
    EXPECT_EQ(c.reserved.shorts[4], 9);
    EXPECT_STREQ(c.concreteSetName.c_str(), "Set A");
    // The copy still belongs to the source's item list, although Clone was given a null argument.
    EXPECT_EQ(c.GetItemList(), sets.get());
}
