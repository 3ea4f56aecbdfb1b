#include <gtest/gtest.h>

#include <optional>

#include "document/GridDataItem.h"
#include "document/GridDataItemList.h"
#include "foundation/UnitFormat.h"
#include "platform/StringTable.h"
#include "tests/foundation/TestGridColumns.h"

namespace {

constexpr int kGrid = 500;  // a grid of the tests: 9 columns

// A record-per-row item with three fields per record: a short count, a
// float length (valid when above 0) and a text name.
class CellItem : public CGridDataItem {
public:
    explicit CellItem(CGridDataItemList* list) : CGridDataItem(list) { id = 7; }
    CellItem() = default;
    CGridDataItem* Clone(CGridDataItemList* owner) const override {
        auto* c = new CellItem();
        *c = *this;
        c->SetItemList(owner ? owner : itemList);
        return c;
    }
    bool IsRecordPerRow(int gridId) override { return perRow; }
    int GetRecordCount(int, int, DocView*) override { return records; }
    bool IsFieldEnabled(int field, int, int, DocView*) override {
        return field >= static_cast<int>(disabled.size()) || !disabled[field];
    }
    int GetCellState(int col, int row, int, int, DocView*) override { return state; }
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int, int, DocView*) override {
        if (row < 0 || row >= 3) return false;
        switch (col) {
        case 0: value = CellValueRef(&count[row]); return true;
        case 1: value = CellValueRef(&length[row]); return true;
        case 2: value = CellValueRef(&name[row]); return true;
        default: return false;
        }
    }
    bool IsCellValueValid(int col, int row, int, int, DocView*) override { return col != 1 || length[row] > 0; }
    bool OnCellValueChanged(int col, int row, int flag, int, int, DocView*) override {
        ++changes;
        return true;
    }
    using CGridDataItem::FindChoiceTable;

    bool perRow = true;
    int records = 3;
    int state = 0;
    std::vector<bool> disabled;
    short count[3] = {1, 2, 3};
    float length[3] = {1.5f, 2.5f, 3.5f};
    CStr name[3];
    int changes = 0;
};

// What the grid view does with a numeric cell: compare, remember, store,
// validate (put back when refused), then tell the item.
bool EditFloat(CGridDataItem& item, int col, int row, float entered) {
    CellValueRef ref;
    if (!item.GetCellValuePointer(ref, col, row, kGrid, 0, nullptr)) return false;
    float* value = ref.AsFloat();
    if (!value) return false;  // not a numeric cell: nothing is written
    if (*value == entered) return true;
    float old = *value;
    item.SetOldValue(old);
    *value = entered;
    if (!item.IsCellValueValid(col, row, kGrid, 0, nullptr)) {
        *value = old;
        return false;
    }
    return item.OnCellValueChanged(col, row, 0, kGrid, 0, nullptr);
}

class GridItem : public ::testing::Test {
protected:
    void SetUp() override {
        gridColumns.emplace();
        gridColumns->Add(kGrid, 9)->SetColumnUnit(kGrid, 2, 650);
    }
    void TearDown() override { gridColumns.reset(); }
    std::optional<TestGridColumns> gridColumns;
};

}  // namespace

TEST_F(GridItem, ShapeFollowsHeadersOrientationAndColumnTable) {
    CellItem item(nullptr);
    EXPECT_EQ(item.GetHeaderRowCount(kGrid), 2);
    EXPECT_EQ(item.GetHeaderColCount(kGrid), 1);
    EXPECT_EQ(item.GetRowCount(kGrid, 0, nullptr), 2 + 3);
    EXPECT_EQ(item.GetColCount(kGrid, 0, nullptr), 1 + 9);
    item.perRow = false;
    EXPECT_EQ(item.GetRowCount(kGrid, 0, nullptr), 2 + 9);
    EXPECT_EQ(item.GetColCount(kGrid, 0, nullptr), 1 + 3);
    item.SetHeaderCounts(kGrid, 1, 3);
    EXPECT_EQ(item.GetRowCount(kGrid, 0, nullptr), 1 + 9);
    EXPECT_EQ(item.GetColCount(kGrid, 0, nullptr), 3 + 3);
}

TEST_F(GridItem, CellValueHandlesAreTyped) {
    CellItem item(nullptr);
    CellValueRef ref;
    ASSERT_TRUE(item.GetCellValuePointer(ref, 0, 1, kGrid, 0, nullptr));
    EXPECT_EQ(ref.GetType(), CellValueRef::shortValue);
    EXPECT_EQ(ref.AsFloat(), nullptr);  // a float can never be written over a short
    EXPECT_EQ(ref.AsText(), nullptr);
    ASSERT_NE(ref.AsShort(), nullptr);
    *ref.AsShort() = 9;
    EXPECT_EQ(item.count[1], 9);
    EXPECT_EQ(item.count[2], 3);  // the neighbour is untouched
    EXPECT_FALSE(item.GetCellValuePointer(ref, 3, 0, kGrid, 0, nullptr));

    struct Case {
        int unit;
        CellValueRef::Type type;
    };
    const Case cases[] = {{654, CellValueRef::textValue}, {0, CellValueRef::shortValue},
                          {650, CellValueRef::shortValue}, {656, CellValueRef::shortValue},
                          {734, CellValueRef::shortValue}, {735, CellValueRef::shortValue},
                          {790, CellValueRef::shortValue}, {694, CellValueRef::floatValue},
                          {652, CellValueRef::floatValue}};
    for (const Case& c : cases) EXPECT_EQ(CellValueRef::TypeForUnit(c.unit), c.type) << c.unit;
}

TEST_F(GridItem, EditProtocolStoresValidatesAndPutsBack) {
    CellItem item(nullptr);
    EXPECT_TRUE(EditFloat(item, 1, 0, 4.0f));
    EXPECT_EQ(item.length[0], 4.0f);
    float old = 0;
    ASSERT_TRUE(item.GetOldValue(&old));
    EXPECT_EQ(old, 1.5f);
    EXPECT_EQ(item.changes, 1);

    // Refused: the old value goes back and the item is not told.
    EXPECT_FALSE(EditFloat(item, 1, 0, -1.0f));
    EXPECT_EQ(item.length[0], 4.0f);
    EXPECT_EQ(item.changes, 1);

    // A count cell is not numeric: no float is written anywhere.
    EXPECT_FALSE(EditFloat(item, 0, 0, 7.0f));
    EXPECT_EQ(item.count[0], 1);
}

TEST_F(GridItem, OldValueMemory) {
    CellItem item(nullptr);
    float v = 0;
    short i = 0;
    EXPECT_FALSE(item.GetOldValue(&v));
    EXPECT_FALSE(item.GetOldIndex(&i));
    item.SetOldValue(2.5f);
    item.SetOldIndex(4);
    EXPECT_FALSE(item.GetOldValue(&v));
    ASSERT_TRUE(item.GetOldIndex(&i));
    EXPECT_EQ(i, 4);
    item.SetOldValues(1.25f, 3);
    ASSERT_TRUE(item.GetOldValue(&v));
    ASSERT_TRUE(item.GetOldIndex(&i));
    EXPECT_EQ(v, 1.25f);
    EXPECT_EQ(i, 3);
    item.SetOldValue(0.5f);
    EXPECT_FALSE(item.GetOldIndex(&i));

    short index = 5;
    CGridDataItem::ClampIndex(&index, 3);
    EXPECT_EQ(index, 2);
    CGridDataItem::ClampIndex(&index, 3);
    EXPECT_EQ(index, 2);
}

TEST_F(GridItem, GridBitmapKeepsItsTitleWhenGivenNone) {
    CellItem item(nullptr);
    EXPECT_EQ(item.SetGridBitmap(kGrid, 10, 0), 0);  // no picture before: title 0
    EXPECT_EQ(item.SetGridBitmap(kGrid, 11, 55), 55);
    EXPECT_EQ(item.SetGridBitmap(kGrid, 12, 0), 55);
    EXPECT_EQ(item.GetGridBitmapId(kGrid), 12);
    EXPECT_EQ(item.GetGridCornerTitleId(kGrid), 55);
    EXPECT_TRUE(item.HasGridBitmap(kGrid));
    EXPECT_FALSE(item.HasGridBitmap(kGrid + 1));
    item.SetRowTitles(kGrid, 0, 900, 2);
    item.SetColumnTitles(kGrid, 1, 950, 1);
    EXPECT_EQ(item.GetRowTitleStringId(kGrid), 900);
    EXPECT_EQ(item.GetRowTitleFirstRow(kGrid), 2);
    EXPECT_EQ(item.GetColumnTitleRow(kGrid), 1);
    EXPECT_EQ(item.GetColumnTitleFirstColumn(kGrid), 1);
    EXPECT_FALSE(item.HasRowTitles(kGrid + 1));
}

TEST_F(GridItem, ChoiceListsGrowAsTheyAreStored) {
    CellItem item(nullptr);
    ChoiceListInfo none = item.GetChoiceList(kGrid, 3, 2);
    EXPECT_EQ(none, ChoiceListInfo());
    EXPECT_EQ(none.textColumn, 1);
    EXPECT_EQ(item.GetChoiceCount(kGrid, 0), 0);

    item.SetChoiceList(kGrid, 1, 2, "a", false);
    // Row 0 was made empty, row 1 has default records up to column 2.
    ASSERT_EQ(item.FindChoiceTable(kGrid)->size(), 2u);
    EXPECT_EQ(item.GetChoiceCount(kGrid, 0), 0);
    EXPECT_EQ(item.GetChoiceCount(kGrid, 1), 3);
    EXPECT_EQ(item.GetChoiceList(kGrid, 1, 0), ChoiceListInfo());
    EXPECT_EQ(item.GetChoiceList(kGrid, 1, 2).choices, "a");

    // Row 5 of a two-row table: rows 2 to 5 are copies of row 1 first.
    item.SetChoiceList(kGrid, 5, 1, "b", false);
    ASSERT_EQ(item.FindChoiceTable(kGrid)->size(), 6u);
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(item.GetChoiceList(kGrid, r, 2).choices, "a") << r;
    EXPECT_EQ(item.GetChoiceList(kGrid, 5, 1).choices, "b");
    EXPECT_EQ(item.GetChoiceList(kGrid, 4, 1).choices, "");

    // Whole field in a record-per-row grid: that column of every row it has.
    item.SetChoiceList(kGrid, 0, 3, "w", true, 2, 1, 1, 0, 1, "15,100");
    ASSERT_EQ(item.FindChoiceTable(kGrid)->size(), 6u);
    for (int r = 0; r <= 5; ++r) {
        ChoiceListInfo c = item.GetChoiceList(kGrid, r, 3);
        EXPECT_EQ(c.choices, "w") << r;
        EXPECT_EQ(c.textColumn, 2);
        EXPECT_EQ(c.columnWidths, "15,100");
    }
    // Reading beyond the rows copies the last row in.
    EXPECT_EQ(item.GetChoiceList(kGrid, 8, 3).choices, "w");
    EXPECT_EQ(item.FindChoiceTable(kGrid)->size(), 9u);
}

// The rows of a table differ in length and grow on their own: growing one
// row, or a whole field, keeps every other row's lists where they were.
TEST_F(GridItem, RowsOfAChoiceTableGrowOnTheirOwn) {
    CellItem item(nullptr);
    item.SetChoiceList(kGrid, 0, 1, "a", false);
    item.SetChoiceList(kGrid, 1, 3, "b", false);
    item.SetChoiceList(kGrid, 3, 0, "c", false);  // row 2 a copy of row 1
    item.SetChoiceList(kGrid, 0, 4, "d", false);
    const int counts[] = {5, 4, 4, 4};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(item.GetChoiceCount(kGrid, r), counts[r]) << r;
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(item.GetChoiceList(kGrid, 0, c).choices, "a") << c;
    EXPECT_EQ(item.GetChoiceList(kGrid, 0, 4).choices, "d");
    EXPECT_EQ(item.GetChoiceList(kGrid, 1, 3).choices, "b");
    EXPECT_EQ(item.GetChoiceList(kGrid, 2, 3).choices, "b");
    EXPECT_EQ(item.GetChoiceList(kGrid, 3, 0).choices, "c");
    EXPECT_EQ(item.GetChoiceList(kGrid, 3, 3).choices, "b");

    // A whole field past the rows' ends: each row grows with copies of its
    // own last list.
    item.SetChoiceList(kGrid, 0, 6, "w", true);
    const char* grown[][2] = {{"d", "d"}, {"b", "b"}, {"b", "b"}, {"b", "b"}};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(item.GetChoiceCount(kGrid, r), 7) << r;
        EXPECT_EQ(item.GetChoiceList(kGrid, r, 4).choices, grown[r][0]) << r;
        EXPECT_EQ(item.GetChoiceList(kGrid, r, 5).choices, grown[r][1]) << r;
        EXPECT_EQ(item.GetChoiceList(kGrid, r, 6).choices, "w") << r;
    }
    EXPECT_EQ(item.GetChoiceList(kGrid, 3, 0).choices, "c");
    EXPECT_EQ(item.GetChoiceList(kGrid, 1, 3).choices, "b");
}

// A whole field given the list every cell of it holds already keeps the
// table shared; another list makes it the item's own.
TEST_F(GridItem, WholeFieldGivenWhatItHoldsKeepsTheTableShared) {
    for (bool perRow : {true, false}) {
        CellItem item(nullptr);
        item.perRow = perRow;
        item.SetChoiceList(kGrid, 0, 2, "x", false);
        item.SetChoiceList(kGrid, 1, 2, "y", false);
        item.SetChoiceList(kGrid, 1, 2, "w", true);
        CellItem copy(item);
        copy.SetChoiceList(kGrid, 1, 2, "w", true);
        EXPECT_EQ(copy.FindChoiceTable(kGrid), item.FindChoiceTable(kGrid)) << perRow;
        CellItem other(item);
        other.SetChoiceList(kGrid, 1, 2, "z", true);
        EXPECT_NE(other.FindChoiceTable(kGrid), item.FindChoiceTable(kGrid)) << perRow;
        EXPECT_EQ(other.GetChoiceList(kGrid, 0, 2).choices, perRow ? "z" : "x") << perRow;
        EXPECT_EQ(item.GetChoiceList(kGrid, 1, 2).choices, "w") << perRow;
    }
}

// A cell given its list again keeps the table shared only when the text
// and every setting match what it holds; a list that differs in any one
// setting is stored, the text given by value or by string-table id alike.
TEST_F(GridItem, ListGivenAgainWithAnotherSettingIsStored) {
    constexpr int kListId = 32968;
    const std::string text = "0\tnone\n1\tband\n";
    struct Case {
        const char* what;
        int textColumn, showColumnTitles, initialValue, keyColumn, showAllColumns;
        const char* widths;
        bool shared;
    };
    const Case cases[] = {
        {"the same", 1, 1, 0, 0, 1, "0,50", true},      {"text column", 2, 1, 0, 0, 1, "0,50", false},
        {"column titles", 1, 0, 0, 0, 1, "0,50", false}, {"initial value", 1, 1, 3, 0, 1, "0,50", false},
        {"key column", 1, 1, 0, 1, 1, "0,50", false},    {"all columns", 1, 1, 0, 0, 0, "0,50", false},
        {"widths", 1, 1, 0, 0, 1, "0,60", false},        {"no widths", 1, 1, 0, 0, 1, "", false},
    };
    for (bool byId : {false, true}) {
        for (const Case& c : cases) {
            const std::string where = std::string(c.what) + (byId ? " by id" : "");
            auto set = [&](CellItem& target, const Case& k) {
                if (byId)
                    target.SetChoiceListById(kGrid, 1, 2, kListId, false, k.textColumn, k.showColumnTitles,
                                             k.initialValue, k.keyColumn, k.showAllColumns, k.widths);
                else
                    target.SetChoiceList(kGrid, 1, 2, text, false, k.textColumn, k.showColumnTitles, k.initialValue,
                                         k.keyColumn, k.showAllColumns, k.widths);
            };
            CellItem item(nullptr);
            set(item, cases[0]);
            CellItem copy(item);
            set(copy, c);
            EXPECT_EQ(copy.FindChoiceTable(kGrid) == item.FindChoiceTable(kGrid), c.shared) << where;
            const ChoiceListInfo held = copy.GetChoiceList(kGrid, 1, 2);
            EXPECT_EQ(held.choices, byId ? LoadStr(kListId) : text) << where;
            EXPECT_EQ(held.textColumn, c.textColumn) << where;
            EXPECT_EQ(held.showColumnTitles, c.showColumnTitles) << where;
            EXPECT_EQ(held.initialValue, c.initialValue) << where;
            EXPECT_EQ(held.keyColumn, c.keyColumn) << where;
            EXPECT_EQ(held.showAllColumns, c.showAllColumns) << where;
            EXPECT_EQ(held.columnWidths, c.widths) << where;
            EXPECT_EQ(item.GetChoiceList(kGrid, 1, 2).columnWidths, "0,50") << where;
        }
    }
    // Another text with the same settings is stored too.
    CellItem item(nullptr);
    item.SetChoiceList(kGrid, 1, 2, text, false, 1, 1, 0, 0, 1, "0,50");
    CellItem copy(item);
    copy.SetChoiceList(kGrid, 1, 2, text + "2\tbeam\n", false, 1, 1, 0, 0, 1, "0,50");
    EXPECT_NE(copy.FindChoiceTable(kGrid), item.FindChoiceTable(kGrid));
    EXPECT_EQ(copy.GetChoiceList(kGrid, 1, 2).choices, text + "2\tbeam\n");
}

TEST_F(GridItem, WholeFieldInATransposedGridFillsTheRow) {
    CellItem item(nullptr);
    item.perRow = false;
    item.SetChoiceList(kGrid, 2, 3, "x", false);
    item.SetChoiceList(kGrid, 2, 1, "y", true);
    for (int c = 0; c <= 3; ++c) EXPECT_EQ(item.GetChoiceList(kGrid, 2, c).choices, "y") << c;
    item.ExtendChoiceLists(kGrid, 0, 6);
    EXPECT_EQ(item.GetChoiceCount(kGrid, 2), 7);
    EXPECT_EQ(item.GetChoiceCount(kGrid, 0), 0);  // an empty row stays empty
    EXPECT_EQ(item.GetChoiceList(kGrid, 2, 6).choices, "y");
}

TEST_F(GridItem, ChoiceLabelsOfListCells) {
    CellItem item(nullptr);
    item.SetChoiceList(kGrid, 2, 2, "0\tnone\n1\tband\n2\tbeam", true, 1, 0, 0, 0);
    item.SetChoiceList(kGrid, 2, 3, "0\tnone\n1\tband", true, 1, 0, 0, 0);
    struct Case {
        int column;
        const char* value;
        const char* label;
    };
    const Case cases[] = {
        {2, "1", "band"}, {2, "2", "beam"}, {2, "3", ""}, {2, "01", ""},
        {3, "1", ""},  // the field's unit is not 650
    };
    for (const Case& c : cases) EXPECT_EQ(item.GetChoiceLabel(kGrid, 2, c.column, c.value), c.label) << c.value;
    EXPECT_EQ(item.GetChoiceLabelForValue(kGrid, 3, 2, 0), "none");

    // A line without the key column ends the search.
    item.SetChoiceList(kGrid, 2, 2, "x\nband", false, 0, 0, 0, 1);
    EXPECT_EQ(item.GetChoiceLabel(kGrid, 2, 2, "band"), "");
}

TEST_F(GridItem, EditableCellNeedsAnEnabledFieldNotInStateTwo) {
    struct Case {
        bool perRow;
        std::vector<bool> disabled;
        int state;
        int records;
        bool editable;
    };
    std::vector<bool> allOff(9, true), oneOn(9, true);
    oneOn[4] = false;
    const Case cases[] = {
        {true, {}, 0, 3, true},     {true, allOff, 0, 3, false}, {true, oneOn, 2, 3, false},
        {true, oneOn, 1, 3, true},  {true, oneOn, 3, 3, true},   {true, {}, 0, 0, false},
        {false, oneOn, 1, 3, true}, {false, allOff, 0, 3, false}, {false, {}, 2, 3, false},
    };
    for (const Case& c : cases) {
        CellItem item(nullptr);
        item.perRow = c.perRow;
        item.disabled = c.disabled;
        item.state = c.state;
        item.records = c.records;
        EXPECT_EQ(item.HasEditableCell(kGrid, kGrid, 0), c.editable)
            << c.perRow << " state " << c.state << " records " << c.records;
    }
}

TEST_F(GridItem, CloneCopiesTheTablesDeeply) {
    CGridDataItemList owner(nullptr);
    CellItem item(&owner);
    item.SetHeaderCounts(kGrid, 1, 2);
    item.SetChoiceList(kGrid, 0, 1, "a", false);
    item.SetGridBitmap(kGrid, 3, 4);
    item.oldText = "before";
    std::unique_ptr<CGridDataItem> copy(item.Clone(nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetItemList(), &owner);
    EXPECT_EQ(copy->GetId(), 7);
    item.SetChoiceList(kGrid, 0, 1, "changed", false);
    item.SetHeaderCounts(kGrid, 5, 5);
    EXPECT_EQ(copy->GetChoiceList(kGrid, 0, 1).choices, "a");
    EXPECT_EQ(copy->GetHeaderRowCount(kGrid), 1);
    EXPECT_EQ(copy->GetGridCornerTitleId(kGrid), 4);
    EXPECT_EQ(copy->oldText, "before");

    CGridDataItemList other(nullptr);
    std::unique_ptr<CGridDataItem> owned(item.Clone(&other));
    EXPECT_EQ(owned->GetItemList(), &other);

    // A copy that changes its tables, even by reading past their rows,
    // leaves the item's as they were.
    std::unique_ptr<CGridDataItem> reader(item.Clone(nullptr));
    EXPECT_EQ(reader->GetChoiceList(kGrid, 4, 1).choices, "changed");
    EXPECT_EQ(item.FindChoiceTable(kGrid)->size(), 1u);
    reader->SetChoiceList(kGrid, 0, 1, "own", false);
    reader->SetGridBitmap(kGrid, 8, 9);
    EXPECT_EQ(item.GetChoiceList(kGrid, 0, 1).choices, "changed");
    EXPECT_EQ(item.GetGridCornerTitleId(kGrid), 4);
    EXPECT_EQ(owned->GetChoiceList(kGrid, 0, 1).choices, "changed");
}

// Each grid's choice lists are shared on their own: an item that changes
// one grid's lists has that grid's table to itself and keeps sharing the
// others; the items it shared with keep theirs.
TEST_F(GridItem, ChangingOneGridsListsCopiesThatGridsTableAlone) {
    constexpr int kOther = kGrid + 1;
    CellItem item(nullptr);
    item.SetChoiceList(kGrid, 0, 1, "a", false);
    item.SetChoiceList(kOther, 0, 1, "b", false);
    CellItem copy(item);
    EXPECT_EQ(copy.FindChoiceTable(kGrid), item.FindChoiceTable(kGrid));
    // Giving a cell the list it holds already changes nothing.
    copy.SetChoiceList(kGrid, 0, 1, "a", false);
    EXPECT_EQ(copy.FindChoiceTable(kGrid), item.FindChoiceTable(kGrid));

    copy.SetChoiceList(kGrid, 0, 1, "mine", false);
    EXPECT_NE(copy.FindChoiceTable(kGrid), item.FindChoiceTable(kGrid));
    EXPECT_EQ(copy.FindChoiceTable(kOther), item.FindChoiceTable(kOther));
    EXPECT_EQ(copy.GetChoiceList(kGrid, 0, 1).choices, "mine");
    EXPECT_EQ(item.GetChoiceList(kGrid, 0, 1).choices, "a");

    // The first item's change of the other grid stays its own too.
    item.SetChoiceList(kOther, 0, 1, "item's", false);
    EXPECT_NE(copy.FindChoiceTable(kOther), item.FindChoiceTable(kOther));
    EXPECT_EQ(copy.GetChoiceList(kOther, 0, 1).choices, "b");
    EXPECT_EQ(item.GetChoiceList(kGrid, 0, 1).choices, "a");

    // Growing a grid's table by reading past its rows, or giving lists to a
    // grid new to the item, leaves the items it shared with as they were.
    CellItem reader(copy);
    EXPECT_EQ(reader.GetChoiceList(kOther, 3, 1).choices, "b");
    EXPECT_EQ(reader.FindChoiceTable(kOther)->size(), 4u);
    EXPECT_EQ(copy.FindChoiceTable(kOther)->size(), 1u);
    EXPECT_EQ(reader.FindChoiceTable(kGrid), copy.FindChoiceTable(kGrid));
    reader.SetChoiceList(kGrid - 1, 0, 0, "new", false);
    EXPECT_EQ(copy.FindChoiceTable(kGrid - 1), nullptr);
    EXPECT_EQ(item.FindChoiceTable(kGrid - 1), nullptr);
    EXPECT_EQ(reader.GetChoiceList(kGrid - 1, 0, 0).choices, "new");
    EXPECT_EQ(reader.GetChoiceList(kGrid, 0, 1).choices, "mine");
    EXPECT_EQ(reader.GetChoiceList(kOther, 0, 1).choices, "b");
}

TEST_F(GridItem, CellsKeepTheirListsWhenTheKeptTextsAreLetGo) {
    CGridDataItemList owner(nullptr);
    CellItem item(&owner);
    item.SetHeaderCounts(kGrid, 1, 2);
    item.SetChoiceList(kGrid, 0, 1, "0\tlong list text of the first cells\n", false);
    item.SetChoiceList(kGrid, 1, 1, "short", false);
    ForgetRecentChoiceTexts();
    EXPECT_EQ(item.GetChoiceList(kGrid, 0, 1).choices, "0\tlong list text of the first cells\n");
    EXPECT_EQ(item.GetChoiceList(kGrid, 1, 1).choices, "short");
    // Lists given after it are as any other.
    item.SetChoiceList(kGrid, 2, 1, "0\tlong list text of the first cells\n", false);
    EXPECT_EQ(item.GetChoiceList(kGrid, 2, 1).choices, "0\tlong list text of the first cells\n");
    EXPECT_EQ(item.GetChoiceList(kGrid, 0, 1).choices, "0\tlong list text of the first cells\n");
}

// Tables a kind of item sets up once are shared by the items made after the
// first, and made again from the string table when a text changed.
class SharedSetUpItem : public CellItem {
public:
    static constexpr int kListText = 990001;  // a text of the tests only
    SharedSetUpItem() {
        static SharedTables made;
        SetUpTablesOnce(made, [this] {
            SetHeaderCounts(kGrid, 3, 1);
            SetChoiceListById(kGrid, 2, 1, kListText, true);
        });
    }
};

TEST_F(GridItem, TablesSetUpOnceFollowTheTexts) {
    SetStr(SharedSetUpItem::kListText, "0\tone\n");
    SharedSetUpItem first;
    SharedSetUpItem second;
    EXPECT_EQ(second.GetHeaderRowCount(kGrid), 3);
    EXPECT_EQ(second.GetChoiceList(kGrid, 2, 1).choices, "0\tone\n");
    // The second item's own change stays its own.
    second.SetChoiceList(kGrid, 2, 1, "mine", false);
    EXPECT_EQ(first.GetChoiceList(kGrid, 2, 1).choices, "0\tone\n");
    EXPECT_EQ(second.GetHeaderRowCount(kGrid), 3);
    // Its layout, shared apart from its choice lists, too.
    second.SetHeaderCounts(kGrid, 4, 1);
    EXPECT_EQ(first.GetHeaderRowCount(kGrid), 3);
    EXPECT_EQ(second.GetChoiceList(kGrid, 2, 1).choices, "mine");
    SharedSetUpItem third;
    third.SetHeaderCounts(kGrid, 5, 1);
    EXPECT_EQ(third.GetChoiceList(kGrid, 2, 1).choices, "0\tone\n");
    EXPECT_EQ(first.GetHeaderRowCount(kGrid), 3);
    EXPECT_EQ(SharedSetUpItem().GetHeaderRowCount(kGrid), 3);
    EXPECT_EQ(SharedSetUpItem().GetChoiceList(kGrid, 2, 1).choices, "0\tone\n");

    SetStr(SharedSetUpItem::kListText, "0\ttwo\n");
    EXPECT_EQ(SharedSetUpItem().GetChoiceList(kGrid, 2, 1).choices, "0\ttwo\n");
    EXPECT_EQ(first.GetChoiceList(kGrid, 2, 1).choices, "0\tone\n");
    ClearStringOverlay();
    EXPECT_EQ(SharedSetUpItem().GetChoiceList(kGrid, 2, 1).choices, "");
}

TEST(GridItemTitles, DisplayNamesAndCaptions) {
    struct Case {
        int id;
        const char* title;
    };
    const Case cases[] = {
        {9, "Load Cases"},           {204, "Load Cases"},          {267, "Load Combinations"},
        {36, "Pretensioned Prestress Strand"}, {40, "Pretensioned Wire"}, {0, "General"},
        {184, "General"},            {16, "Prestress"},           {115, "Prestress"},
        {216, "Concrete"},           {611, "User Defined"},       {30, ""},
        {42, ""},                    {-1, ""},                    {164, "Service Graphic Report View"},
    };
    for (const Case& c : cases) EXPECT_EQ(CGridDataItem::GetDataItemTitle(c.id), c.title) << c.id;
    // The entries that had no built-in text have one now.
    for (int id : {211, 212, 214, 215}) EXPECT_NE(CGridDataItem::GetDataItemTitle(id), "") << id;

    CellItem item(nullptr);
    const Case captions[] = {{92, "Trapezoidal"}, {113, "Details"}, {204, "Details"}, {121, "Bottom"},
                             {267, "Characteristic Service"}, {9, ""}, {117, ""}};
    for (const Case& c : captions) EXPECT_EQ(item.GetGridTitle(c.id), c.title) << c.id;
}
