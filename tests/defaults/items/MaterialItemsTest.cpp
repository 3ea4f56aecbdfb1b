// The material items (24, 27 to 29, 31 to 40): their grids, defaults, cell
// access, copies, records and the older layouts they read.
#include <gtest/gtest.h>

#include "defaults/items/DefBondedStrand.h"
#include "defaults/items/DefCarbonFiber.h"
#include "defaults/items/DefMaterialsGeneral.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefPrestressBar.h"
#include "defaults/items/DefPretensionedStrand.h"
#include "defaults/items/DefReinBar.h"
#include "defaults/items/DefStrand.h"
#include "defaults/items/DefUnbondedMonoStrand.h"
#include "defaults/items/DefUnbondedMultiStrand.h"
#include "platform/StringTable.h"
#include "tests/defaults/items/ItemTestSupport.h"

namespace {

using itemtest::Bytes;
using itemtest::CellType;
using itemtest::FloatCell;
using itemtest::HasCell;

// Adds a materials list to the common fixture. The list keeps a pointer to materialsDoc, a member
// of the base class, which is destroyed after the members of this class and so outlives the list.
class MaterialItems : public itemtest::ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        // Must follow the base SetUp: the list gets its items from the factory hook, which is
        // installed there.
        list = std::make_unique<CMaterialDataItemList>(&materialsDoc);
    }
    // Fetches an item as its class. An unknown id or index, or another class, is reported with the
    // id; callers must name an existing item, as the result is a reference.
    template <class T>
    T& Item(int id, int index = 0) {
        auto* item = dynamic_cast<T*>(list->GetItem(id, index));
        EXPECT_NE(item, nullptr) << id;
        return *item;
    }
    std::unique_ptr<CMaterialDataItemList> list;
};

// ------------------------------------------------------------ grids

TEST_F(MaterialItems, TheListMakesOneItemOfEachMaterialId) {
    for (int id = 24; id <= 40; ++id) {
        // Asserted, as the next line uses the item.
        ASSERT_EQ(list->GetItemCount(id), 1) << id;
        EXPECT_EQ(list->GetItem(id)->GetId(), id);
    }
    // The kind tells apart three users of one size record: 0 for the strand sizes, 1 for the bars,
    // 2 for the wires. It depends on the item, since 31 and 38 share a class.
    EXPECT_EQ(Item<DefStrand>(38).StrandKind(), 2);
    EXPECT_EQ(Item<DefPrestressBar>(37).StrandKind(), 1);
    EXPECT_EQ(Item<DefStrand>(31).StrandKind(), 0);
}

// The table follows the field order of GridShape. In {27, 2, 1, true, 1, 14, 0, 21599}, grid 27
// has two header rows, one header column, a record per row, one record, 14 columns, no row title
// and column title 21599.
TEST_F(MaterialItems, GridsHaveTheirHeadersTitlesAndCounts) {
    const itemtest::GridShape shapes[] = {
        {24, 1, 2, false, 1, 9, 21783, 0},   {27, 2, 1, true, 1, 14, 0, 21599}, {141, 2, 1, true, 1, 6, 0, 21714},
        {28, 2, 1, true, 1, 14, 0, 21599},   {127, 2, 1, true, 1, 10, 0, 21613}, {29, 2, 1, true, 1, 11, 0, 21624},
        {128, 2, 1, true, 1, 6, 0, 21637},   {31, 2, 1, true, 1, 18, 0, 22000}, {38, 2, 1, true, 1, 18, 0, 22000},
        {37, 2, 1, true, 1, 18, 0, 22000},   {137, 2, 1, true, 1, 10, 0, 20022}, {138, 2, 1, true, 1, 10, 0, 20022},
        {32, 2, 1, true, 1, 8, 0, 21687},    {131, 1, 2, false, 4, 4, 21699, 21695}, {132, 2, 1, true, 1, 10, 0, 20010},
        {33, 2, 1, true, 1, 8, 0, 21687},    {133, 1, 2, false, 4, 4, 21699, 21695}, {134, 2, 1, true, 1, 10, 0, 20010},
        {39, 2, 1, true, 1, 8, 0, 21687},    {139, 1, 2, false, 4, 4, 21699, 21695}, {140, 2, 1, true, 1, 10, 0, 20010},
        {34, 2, 1, true, 1, 10, 0, 20022},   {35, 2, 1, true, 1, 8, 0, 21687},  {136, 2, 1, true, 1, 10, 0, 20010},
        {36, 2, 1, true, 1, 6, 0, 21643},    {40, 2, 1, true, 1, 6, 0, 21643},
    };
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.gridId);
        // The list also finds an item by the id of one of its sub-grids: 141 leads to the bar
        // item, 137 and 138 to the prestress bar item.
        CGridDataItem* item = list->GetItem(s.gridId, 0);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetHeaderRowCount(s.gridId), s.headerRows);
        EXPECT_EQ(item->GetHeaderColCount(s.gridId), s.headerCols);
        EXPECT_EQ(item->IsRecordPerRow(s.gridId), s.recordPerRow);
        // For the anchorage end grids (131, 133, 139) the count is 4 whatever the table holds,
        // because their rows are the four quantities and not records.
        EXPECT_EQ(item->GetRecordCount(s.gridId, 0, nullptr), s.records);
        EXPECT_EQ(CUnitFormat::GetColumnCount(s.gridId), s.fields);
        EXPECT_EQ(item->GetRowTitleStringId(s.gridId), s.rowTitleId);
        EXPECT_EQ(item->GetColumnTitleStringId(s.gridId), s.columnTitleId);
        // Id 0 means no column title; otherwise the title starts at the first column after the
        // header columns.
        if (s.columnTitleId) {
            EXPECT_EQ(item->GetColumnTitleFirstColumn(s.gridId), s.headerCols);
        }
    }
    // Sub-grids and their owners.
    const struct {
        // Each row gives the item asked, the grid asked about and the expected owner. The answer
        // follows the grid and not the item: item 32 asked about 134 says 33. Main grids, and
        // grids the class does not know (35 asked about 132), give -1.
        int id, grid, owner;
    } owners[] = {{27, 141, 27}, {28, 127, 28}, {29, 128, 29}, {37, 137, 37}, {37, 138, 37}, {32, 131, 32},
                  {32, 134, 33}, {33, 140, 39}, {35, 136, 35}, {27, 27, -1},  {31, 31, -1},  {34, 34, -1},
                  {36, 36, -1},  {24, 24, -1},  {35, 132, -1}};
    for (const auto& o : owners) EXPECT_EQ(list->GetItem(o.id)->GetOwnerGridId(o.grid), o.owner) << o.id << "/" << o.grid;
    // Items whose record count does not look at the grid id.
    for (int id : {31, 34, 36}) EXPECT_EQ(list->GetItem(id)->GetRecordCount(999, 0, nullptr), 1) << id;
    // These items compare the grid id, so an unknown grid such as 999 has no records.
    for (int id : {27, 28, 29, 32, 35, 37}) EXPECT_EQ(list->GetItem(id)->GetRecordCount(999, 0, nullptr), 0) << id;
    // Choice lists of the type and anchorage grids.
    EXPECT_EQ(Item<DefReinBar>(27).GetChoiceList(27, 3, 2).choices, LoadStr(32989));
    EXPECT_EQ(Item<DefMesh>(28).GetChoiceList(28, 2, 5).choices, LoadStr(21598));
    // Item 33 answers for grid 39 too: items 32, 33 and 39 share a class, which goes by the grid
    // id it is given.
    EXPECT_EQ(Item<DefBondedStrand>(33).GetChoiceList(39, 2, 3).choices, LoadStr(21703));
    EXPECT_EQ(Item<DefMaterialsGeneral>(24).GetChoiceList(24, 3, 2).choices, LoadStr(21571));
    EXPECT_EQ(Item<DefMaterialsGeneral>(24).GetChoiceList(24, 9, 2).choices, LoadStr(33641));
}

// ------------------------------------------------------------ defaults

TEST_F(MaterialItems, NewItemsHoldTheirDefaults) {
    // Checks the starting values of a new list. The factors start at -1, a value apart from 0 and
    // from real factors, while measured values such as the yield stress start at 0.
    auto& bar = Item<DefReinBar>(27);
    ASSERT_EQ(bar.GetTypeCount(), 1);
    const ReinfTypeRecord type = bar.Types().Get(0);
    EXPECT_EQ(type.designStrainLimit, 90.0f);
    EXPECT_EQ(type.materialFactorFlexure, -1.0f);
    EXPECT_EQ(type.capacityFactorShear, -1.0f);
    EXPECT_EQ(type.includeForShear, 'Y');
    EXPECT_EQ(type.yieldStress, 0.0f);
    ASSERT_NE(bar.Sizes(0), nullptr);
    EXPECT_EQ(bar.Sizes(0)->GetExtent(0), 1);
    // Comparing with a default-constructed record covers the whole record in one line, as far as
    // its equality goes.
    EXPECT_EQ(bar.Sizes(0)->Get(0), BarSizeRecord());
    EXPECT_EQ(Item<DefMesh>(28).Sizes(0)->Get(0), MeshSizeRecord());
    const CarbonFiberTypeRecord frp = Item<DefCarbonFiber>(29).Types().Get(0);
    // Carbon fibre types start differently from bar types: a strain limit of 50 instead of 90, and
    // 'N' instead of 'Y' for shear.
    EXPECT_EQ(frp.designStrainLimit, 50.0f);
    EXPECT_EQ(frp.materialFactorModulus, -1.0f);
    EXPECT_EQ(frp.includeForShear, 'N');
    auto& general = Item<DefMaterialsGeneral>(24);
    EXPECT_STREQ(general.country.c_str(), "");
    EXPECT_EQ(general.GetWobbleFactorType(), 0);
    EXPECT_EQ(general.concreteStrengthBasis, 0);
    const StrandSizeRecord size = Item<DefStrand>(31).sizes.Get(0);
    EXPECT_EQ(size.designStrainLimit, 90.0f);
    EXPECT_EQ(size.materialFactorShear, -1.0f);
    EXPECT_EQ(size.includeForShear, 'Y');
    EXPECT_EQ(size.defaultSize, 'N');
    EXPECT_EQ(size.area, 0.0f);
    auto& prestressBar = Item<DefPrestressBar>(37);
    EXPECT_EQ(prestressBar.sizes.GetExtent(0), 1);
    // A new prestress bar item has one size and, for it, one bonded and one unbonded tendon table.
    EXPECT_EQ(prestressBar.bondedTables.Count(), 1);
    EXPECT_EQ(prestressBar.unbondedTables.Get(0)->Get(0), TendonDuctRecord());
    // The three items of this class start alike: one anchorage, one duct table and one row in each
    // of the four end tables.
    for (int id : {32, 33, 39}) {
        auto& bonded = Item<DefBondedStrand>(id);
        EXPECT_EQ(bonded.anchorages.GetExtent(0), 1);
        EXPECT_EQ(bonded.anchorages.Get(0).setAsDefault, 'N');
        EXPECT_EQ(bonded.anchorages.Get(0).ductType, 0);
        EXPECT_EQ(bonded.ducts.Count(), 1);
        for (int q = 0; q < 4; ++q) EXPECT_EQ(bonded.EndTable(q)->GetExtent(0), 1);
    }
    EXPECT_EQ(Item<DefUnbondedMultiStrand>(35).ducts.Get(0)->Get(0), DuctRecord());
    EXPECT_EQ(Item<DefUnbondedMonoStrand>(34).tendons.GetExtent(0), 1);
    EXPECT_EQ(Item<DefPretensionedStrand>(40).properties.Get(0), PretensionedSizeRecord());
    EXPECT_EQ(general.GetChoiceList(24, 4, 2).choices, LoadStr(21375));  // until the concrete lists are built
}

// ------------------------------------------------------------ cells

TEST_F(MaterialItems, CellsReachTheirFieldsAndNothingElse) {
    // The last column is the type expected, with none for positions that must be refused. In grid
    // 24 the row selects the field, in grids with a record per row the column does, so the first
    // index past the end is tried in one or the other: row 9 of grid 24, column 14 of grid 27.
    const struct {
        int id, grid, col, row, sub;
        CellValueRef::Type type;
    } cells[] = {
        {24, 24, 0, 0, 0, CellValueRef::textValue},  {24, 24, 0, 4, 0, CellValueRef::none},
        {24, 24, 0, 8, 0, CellValueRef::shortValue}, {24, 24, 0, 9, 0, CellValueRef::none},
        {24, 24, -1, 0, 0, CellValueRef::none},      {27, 27, 12, 0, 0, CellValueRef::intValue},
        {27, 27, 13, 0, 0, CellValueRef::textValue}, {27, 27, 14, 0, 0, CellValueRef::none},
        {27, 27, 4, 0, 0, CellValueRef::shortValue}, {27, 27, 0, -1, 0, CellValueRef::none},
        {27, 141, 5, 0, 0, CellValueRef::floatValue}, {27, 141, 6, 0, 0, CellValueRef::none},
        {27, 141, 1, 0, -1, CellValueRef::none},     {27, 141, 1, 0, 7, CellValueRef::floatValue},
        {27, 999, 0, 0, 0, CellValueRef::none},      {28, 127, 9, 0, 0, CellValueRef::floatValue},
        {28, 127, 10, 0, 0, CellValueRef::none},     {29, 29, 9, 0, 0, CellValueRef::intValue},
        {29, 29, 11, 0, 0, CellValueRef::none},      {29, 128, 5, 0, 0, CellValueRef::floatValue},
        {31, 31, 16, 0, 0, CellValueRef::charValue}, {31, 31, 15, 0, 0, CellValueRef::intValue},
        {31, 31, 17, 0, 0, CellValueRef::textValue}, {31, 31, 18, 0, 0, CellValueRef::none},
        {37, 137, 9, 0, 0, CellValueRef::floatValue}, {37, 137, 10, 0, 0, CellValueRef::none},
        {37, 138, 0, 0, -1, CellValueRef::none},     {37, 31, 0, 0, 0, CellValueRef::none},
        {32, 32, 0, 0, 0, CellValueRef::shortValue}, {32, 32, 7, 0, 0, CellValueRef::charValue},
        {32, 32, 8, 0, 0, CellValueRef::none},       {32, 131, 3, 3, 0, CellValueRef::floatValue},
        {32, 131, 4, 0, 0, CellValueRef::none},      {32, 131, 0, 4, 0, CellValueRef::none},
        {32, 131, 0, 0, -1, CellValueRef::none},     {32, 132, 0, 0, 0, CellValueRef::shortValue},
        {32, 132, 10, 0, 0, CellValueRef::none},     {32, 134, 0, 0, -1, CellValueRef::none},
        {35, 35, 2, 0, 0, CellValueRef::none},       {35, 35, 7, 0, 0, CellValueRef::charValue},
        {35, 136, 9, 0, 0, CellValueRef::floatValue}, {35, 999, 0, 0, 0, CellValueRef::none},
        {34, 34, 10, 0, 0, CellValueRef::none},      {34, 999, 4, 0, 0, CellValueRef::floatValue},
        {36, 36, 5, 0, 0, CellValueRef::floatValue}, {36, 36, 6, 0, 0, CellValueRef::none},
    };
    // Sub-index 7 of grid 141 still gives a float because it is clamped to the last parent, while
    // -1 is refused. Item 34 takes any grid id, even 999. Item 37 refuses grid 31, although it
    // shares its base with the strand sizes.
    for (const auto& c : cells)
        EXPECT_EQ(CellType(*list->GetItem(c.id), c.col, c.row, c.grid, c.sub), c.type)
            << "item " << c.id << " grid " << c.grid << " cell " << c.col << "," << c.row << " sub " << c.sub;
    // The wobble is one value shown in two columns.
    auto& bonded = Item<DefBondedStrand>(33);
    // The pointers are compared, not the values: both columns must lead to the same float, or an
    // edit in one would leave the other behind.
    EXPECT_EQ(FloatCell(bonded, 7, 0, 134), FloatCell(bonded, 8, 0, 134));
    auto& mono = Item<DefUnbondedMonoStrand>(34);
    *FloatCell(mono, 3, 0, 34) = 0.002f;
    // Written through column 3 and read through column 4.
    EXPECT_EQ(*FloatCell(mono, 4, 0, 34), 0.002f);
    // Anchorage ends: the grid row is the quantity, the column the end type.
    *FloatCell(bonded, 2, 1, 133) = 45.0f;
    // Row 1 selects the table forceAtStart, column 2 the field nominalSwagedDeadEnd within its
    // row.
    EXPECT_EQ(bonded.forceAtStart.Get(0).nominalSwagedDeadEnd, 45.0f);
}

TEST_F(MaterialItems, RowsOutsideATableReachACopyOfItsFillRow) {
    // A write through a row beyond the table is lost: it never reaches the
    // rows the table receives later, nor another read of that row.
    auto& bar = Item<DefReinBar>(27);
    *FloatCell(bar, 2, 5, 27) = 500.0f;  // yield stress of type row 5 of 1
    // The second request gets a newly filled copy, so the 500 written before is gone.
    EXPECT_EQ(*FloatCell(bar, 2, 5, 27), 0.0f);
    ASSERT_EQ(bar.Types().InsertSlices(0, 1, 1), 1);
    EXPECT_EQ(bar.Types().Get(1).yieldStress, 0.0f);
    // The inserted row takes the fill values, here the strain limit 90, which the lost write must
    // not have altered.
    EXPECT_EQ(bar.Types().Get(1).designStrainLimit, 90.0f);
    *FloatCell(bar, 2, 3, 141) = 314.0f;
    // Get beyond the extent answers with the fill values as well; row 3 of a table with one row
    // reads as area 0.
    EXPECT_EQ(bar.Sizes(0)->Get(3).area, 0.0f);

    auto& strand = Item<DefStrand>(31);
    *FloatCell(strand, 1, 9, 31) = 99.0f;
    CellValueRef flag;
    // The flag is a character, for which there is no typed helper, so the reference is fetched
    // directly. Row 9 of a one-row table still has a cell.
    ASSERT_TRUE(strand.GetCellValuePointer(flag, 16, 9, 31, 0, nullptr));
    *flag.AsChar() = 'Y';
    strand.InsertRow(-1, 31);
    EXPECT_EQ(strand.sizes.Get(1).area, 0.0f);
    EXPECT_EQ(strand.sizes.Get(1).defaultSize, 'N');
    // The fill row itself is compared too, as a change there would surface in every row added
    // later.
    EXPECT_EQ(strand.sizes.defaultValue, StrandSizeRecord());

    auto& bonded = Item<DefBondedStrand>(32);
    *FloatCell(bonded, 3, 4, 132) = 60.0f;
    // The same rule one level down, in a duct table reached through sub-index 0.
    EXPECT_EQ(bonded.ducts.Get(0)->defaultValue, DuctRecord());
    EXPECT_EQ(*FloatCell(bonded, 3, 4, 132), 0.0f);
}

TEST_F(MaterialItems, SubIndexesAreClampedToTheParentRows) {
    // Two types with one and three sizes, so that the row count tells which size table a sub-index
    // reached.
    auto& bar = Item<DefReinBar>(27);
    bar.Types().InsertSlices(0, 1, 1);
    bar.tables.sizes.Append(bar.tables.sizes.MakeTable());
    bar.Sizes(1)->InsertSlices(0, 1, 2);
    const struct {
        // Sub-index 5 is past the last type and is taken as 1, giving 3 rows. -1 is not raised to
        // 0 but gives no rows.
        int sub, rows;
    } cases[] = {{0, 1}, {1, 3}, {5, 3}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(bar.GetRecordCount(141, c.sub, nullptr), c.rows) << c.sub;
    // A file may hold fewer size tables than types: no cell then.
    bar.ClearSizeTables();
    EXPECT_EQ(bar.GetRecordCount(141, 0, nullptr), 0);
    // Without size tables there is nothing to clamp to, so even sub-index 0 has neither rows nor
    // cells.
    EXPECT_FALSE(HasCell(bar, 1, 0, 141, 0));

    auto& frp = Item<DefCarbonFiber>(29);
    EXPECT_EQ(frp.GetRecordCount(128, 4, nullptr), 1);
    EXPECT_EQ(frp.GetRecordCount(128, -1, nullptr), 0);

    // The anchorage table keeps its one row here and just the duct tables grow to two. Sub-index 9
    // still reaches the second, so the limit is the number of duct tables and not of anchorages.
    auto& bonded = Item<DefBondedStrand>(39);
    bonded.ducts.Append(bonded.ducts.MakeTable());
    bonded.ducts.Get(1)->InsertSlices(0, 1, 1);
    EXPECT_EQ(bonded.GetRecordCount(140, 9, nullptr), 2);
    EXPECT_EQ(bonded.GetRecordCount(140, -1, nullptr), 0);
    *FloatCell(bonded, 3, 1, 140, 9) = 80.0f;
    // The clamping holds for writing too: sub-index 9 lands in table 1, where row 1, column 3 is
    // the diameter.
    EXPECT_EQ(bonded.ducts.Get(1)->Get(1).diameter, 80.0f);

    auto& prestressBar = Item<DefPrestressBar>(37);
    EXPECT_EQ(prestressBar.GetRecordCount(137, 3, nullptr), 1);
    // Clearing the bonded tables leaves the size row in place, so a size without a tendon table
    // must be answered with no rows and no cell.
    prestressBar.ClearBondedTables();
    EXPECT_EQ(prestressBar.GetRecordCount(137, 0, nullptr), 0);
    EXPECT_FALSE(HasCell(prestressBar, 0, 0, 137, 0));
}

// The wobble has two columns of which one is enabled at a time: the K column for type 0, the B
// column for type 1. The items read the type from item 24 of their list at each call, so setting
// the field is enough here.
TEST_F(MaterialItems, WobbleColumnsFollowTheMaterialsConvention) {
    auto& general = Item<DefMaterialsGeneral>(24);
    const struct {
        // The two column numbers differ by table: 3 and 4 in the tendon grids of items 37 and 34,
        // 7 and 8 in the duct grids.
        int id, grid, kField, bField;
    } grids[] = {{37, 137, 3, 4}, {37, 138, 3, 4}, {34, 34, 3, 4}, {32, 132, 7, 8},
                 {33, 134, 7, 8}, {39, 140, 7, 8}, {35, 136, 7, 8}};
    for (short type : {short(0), short(1)}) {
        general.wobbleFactorType = type;
        for (const auto& g : grids) {
            CGridDataItem& item = *list->GetItem(g.id);
            EXPECT_EQ(item.IsFieldEnabled(g.kField, g.grid, 0, nullptr), type == 0) << g.grid;
            EXPECT_EQ(item.IsFieldEnabled(g.bField, g.grid, 0, nullptr), type == 1) << g.grid;
        }
    }
    // Flat ducts show depth and width, round ones the diameter.
    auto& mono = Item<DefBondedStrand>(32);
    // One item is asked about three grids and answers differently, so the duct shape follows the
    // grid id: column 3, the diameter, is off in grid 132 and on in 134 and 140.
    EXPECT_FALSE(mono.IsFieldEnabled(3, 132, 0, nullptr));
    EXPECT_TRUE(mono.IsFieldEnabled(1, 132, 0, nullptr));
    for (int grid : {134, 140}) {
        EXPECT_TRUE(mono.IsFieldEnabled(3, grid, 0, nullptr));
        EXPECT_FALSE(mono.IsFieldEnabled(1, grid, 0, nullptr));
        EXPECT_FALSE(mono.IsFieldEnabled(2, grid, 0, nullptr));
    }
    auto& multi = Item<DefUnbondedMultiStrand>(35);
    // Field 2 of the anchorage grid of item 35 is disabled and has no cell either, while its
    // neighbours work as usual.
    EXPECT_FALSE(multi.IsFieldEnabled(2, 35, 0, nullptr));
    EXPECT_TRUE(multi.IsFieldEnabled(1, 35, 0, nullptr));
    EXPECT_TRUE(multi.IsFieldEnabled(7, 35, 0, nullptr));
    EXPECT_FALSE(multi.IsFieldEnabled(2, 136, 0, nullptr));
    EXPECT_FALSE(general.IsFieldEnabled(-1, 24, 0, nullptr));
    // Being enabled does not mean having a value: field 4 of grid 24 has no cell, yet it counts as
    // enabled. A negative field is disabled.
    EXPECT_TRUE(general.IsFieldEnabled(4, 24, 0, nullptr));
    EXPECT_EQ(general.GetCellState(0, 3, 24, 0, nullptr), 0);
}

// With friction mu, K and B are tied by B = K / mu. A wobble of 0.01 with friction 0.2 becomes
// 0.05 and, multiplied by 0.2 on the way back, 0.01 again.
TEST_F(MaterialItems, ChangingTheWobbleTypeConvertsEveryTendonTable) {
    // The size rows are added first because they make the second set of dependent items; the
    // conversion must reach those as well as the first.
    Item<DefStrand>(31).InsertRow(-1, 31);  // two strand sizes: items 32 to 35 twice
    Item<DefStrand>(38).InsertRow(-1, 38);  // two wire sizes
    // Takes references to the two floats, since the friction is named differently in duct records
    // and tendon records.
    auto setRow = [](float& wobble, float& friction, float w, float mu) {
        wobble = w;
        friction = mu;
    };
    for (int i = 0; i < 2; ++i) {
        for (int id : {32, 33}) {
            DuctRecord& d = Item<DefBondedStrand>(id, i).ducts.Get(0)->At(0);
            setRow(d.wobble, d.friction, 0.01f, 0.2f);
        }
        DuctRecord& d39 = Item<DefBondedStrand>(39, i).ducts.Get(0)->At(0);
        setRow(d39.wobble, d39.friction, 0.01f, 0.2f);
        TendonDuctRecord& m = Item<DefUnbondedMonoStrand>(34, i).tendons.At(0);
        // With friction 0 the division has no result, so this wobble must come through unchanged.
        setRow(m.wobble, m.ductFriction, 0.01f, 0.0f);  // no friction: kept
        DuctRecord& u = Item<DefUnbondedMultiStrand>(35, i).ducts.Get(0)->At(0);
        setRow(u.wobble, u.friction, 0.01f, 0.2f);
    }
    auto& bar = Item<DefPrestressBar>(37);
    TendonDuctRecord& bonded = bar.bondedTables.Get(0)->At(0);
    setRow(bonded.wobble, bonded.ductFriction, 0.01f, 0.2f);

    auto& general = Item<DefMaterialsGeneral>(24);
    // The new type is stored first and the handler called afterwards, as after an edit in the
    // grid: the handler reads the new value from the item. Row 2 of grid 24 is the wobble type.
    general.wobbleFactorType = 1;
    EXPECT_TRUE(general.OnCellValueChanged(0, 2, 0, 24, 0, nullptr));
    for (int i = 0; i < 2; ++i) {
        // Compared as floats with a tolerance, because 0.01 / 0.2 is rounded.
        for (int id : {32, 33, 39}) EXPECT_FLOAT_EQ(Item<DefBondedStrand>(id, i).ducts.Get(0)->Get(0).wobble, 0.05f);
        EXPECT_FLOAT_EQ(Item<DefUnbondedMonoStrand>(34, i).tendons.Get(0).wobble, 0.01f);
        EXPECT_FLOAT_EQ(Item<DefUnbondedMultiStrand>(35, i).ducts.Get(0)->Get(0).wobble, 0.05f);
    }
    // The reference to the bar item is still good: the conversion changes values in place and
    // replaces no items.
    EXPECT_FLOAT_EQ(bar.bondedTables.Get(0)->Get(0).wobble, 0.05f);
    // Back to K: the values come back wherever the friction is not 0.
    general.wobbleFactorType = 0;
    general.OnCellValueChanged(0, 2, 0, 24, 0, nullptr);
    EXPECT_FLOAT_EQ(Item<DefBondedStrand>(39, 1).ducts.Get(0)->Get(0).wobble, 0.01f);
    EXPECT_FLOAT_EQ(bar.bondedTables.Get(0)->Get(0).wobble, 0.01f);
    // The tables converted belong to other grids than the one edited, so these must be marked for
    // an update or they would go on showing the old values.
    EXPECT_TRUE(list->NeedsUpdate(132));
    EXPECT_TRUE(list->NeedsUpdate(138));
    // The country marks the decking item; the strength basis the concrete types.
    general.OnCellValueChanged(0, 8, 0, 24, 0, nullptr);
    EXPECT_TRUE(list->NeedsUpdate(216));
}

// Covers the text and type getters, the country test and the choice lists that depend on the
// concrete table.
TEST_F(MaterialItems, MaterialsGeneralAnswersItsLookups) {
    auto& general = Item<DefMaterialsGeneral>(24);
    general.country = "Australia";
    general.description = "Standard";
    general.defaultConcreteType = 2;
    EXPECT_EQ(general.GetCountry(), "Australia");
    EXPECT_EQ(general.GetDescription(), "Standard");
    EXPECT_EQ(general.GetDefaultConcreteType(), 2);
    // The id names a country text in the string table. The comparison minds the case: "Australia"
    // matches and "australia" does not.
    EXPECT_TRUE(general.IsCountry(45043));
    general.country = "australia";
    EXPECT_FALSE(general.IsCountry(45043));
    // The concrete lists follow the concrete table.
    general.Update();
    EXPECT_NE(general.GetChoiceList(24, 4, 2).choices, LoadStr(21375));
    // The built list has three columns, the first with width 0.
    EXPECT_EQ(general.GetChoiceList(24, 6, 2).columnWidths, "0,50,50");
}

// ------------------------------------------------------------ copies

TEST_F(MaterialItems, CopiesAreEqualAndOwnTheirTables) {
    // Each item first gets a value that a new item would not have, often among the spare values,
    // so a copy that left that part out would differ from its source.
    auto& bar = Item<DefReinBar>(27);
    bar.Sizes(0)->At(0).area = 113.0f;
    bar.tables.spare.floats[3] = 1.0f;
    auto& mesh = Item<DefMesh>(28);
    mesh.Types().At(0).designation = "SL82";
    mesh.tables.spare.shorts[7] = 3;
    auto& frp = Item<DefCarbonFiber>(29);
    frp.Sizes(0)->At(0).width = 50.0f;
    auto& general = Item<DefMaterialsGeneral>(24);
    general.country = "NZ";
    general.spare.shorts[5] = 9;
    auto& strand = Item<DefStrand>(31);
    strand.sizes.At(0).area = 100.0f;
    // The curve value and the fitted row have no place in the stored record, so comparing bytes
    // alone could not tell whether they were copied.
    strand.curveN = 5.0f;
    strand.fittedRow = 0;
    strand.spare.floats[7] = 2.0f;
    auto& bar37 = Item<DefPrestressBar>(37);
    bar37.unbondedTables.Get(0)->At(0).drawIn = 6.0f;
    bar37.barSpare.floats[0] = 4.0f;
    auto& bonded = Item<DefBondedStrand>(33);
    bonded.ducts.Get(0)->At(0).cableCount = 4;
    // The end grid has four columns but a stored end row has five floats; the spare one can be
    // seen in the record and not in the grid.
    bonded.forceAtEnd.At(0).spare = 1.0f;
    bonded.spare.shorts[0] = 8;
    auto& mono = Item<DefUnbondedMonoStrand>(34);
    mono.tendons.At(0).drawIn = 5.0f;
    auto& multi = Item<DefUnbondedMultiStrand>(35);
    multi.anchorages.At(0).ductType = 1;
    auto& pre = Item<DefPretensionedStrand>(36);
    pre.properties.At(0).friction = 0.2f;
    pre.spare.floats[1] = 1.0f;

    // Works for all item classes, as the type is taken from the argument. The ASSERT inside leaves
    // just this lambda, so the remaining items are still checked.
    auto check = [&](auto& source) {
        using T = std::remove_reference_t<decltype(source)>;
        // Clone hands over a new object, which the unique pointer takes.
        std::unique_ptr<CGridDataItem> copy(source.Clone(nullptr));
        auto* c = dynamic_cast<T*>(copy.get());
        ASSERT_NE(c, nullptr) << source.GetId();
        EXPECT_TRUE(*c == source) << source.GetId();
        EXPECT_EQ(c->GetId(), source.GetId());
        // Null as the argument keeps the copy in the source's list.
        EXPECT_EQ(c->GetItemList(), list.get());
        // The byte comparison backs up the equality operator, in case a stored field were left out
        // of it.
        EXPECT_EQ(itemtest::Store(*c), itemtest::Store(source)) << source.GetId();
    };
    check(bar);
    check(mesh);
    check(frp);
    check(general);
    check(strand);
    check(bar37);
    check(bonded);
    check(mono);
    check(multi);
    check(pre);
    // Editing a copy's ducts leaves the source as it was.
    std::unique_ptr<CGridDataItem> copy(bonded.Clone(nullptr));
    // A table shared between the two would turn the source's 4 into 9.
    dynamic_cast<DefBondedStrand&>(*copy).ducts.Get(0)->At(0).cableCount = 9;
    EXPECT_EQ(bonded.ducts.Get(0)->Get(0).cableCount, 4);
    std::unique_ptr<CGridDataItem> barCopy(bar.Clone(nullptr));
    dynamic_cast<DefReinBar&>(*barCopy).Sizes(0)->At(0).area = 1.0f;
    EXPECT_EQ(bar.Sizes(0)->Get(0).area, 113.0f);
}

// ------------------------------------------------------------ records

TEST_F(MaterialItems, RecordsAreTheirFieldsInFileOrder) {
    // Compares the stored bytes with a record written out by hand, so a mistake made alike in
    // writing and reading cannot hide. Neighbouring fields get different numbers where their order
    // matters.
    auto& general = Item<DefMaterialsGeneral>(24);
    general.country = "AU";
    general.spanningMembers = 1;
    general.compositeElements = 2;
    general.columns = 3;
    general.wobbleFactorType = 1;
    general.concreteStrengthBasis = 1;
    general.defaultConcreteType = 4;
    Bytes g;
    // The strength basis and the concrete type come behind eight spare floats and are followed by
    // six spare shorts: together eight shorts, as many as the other items keep spare.
    g.Str("AU").Str("").I16(1).I16(2).I16(3).I16(1).Floats(8).I16(1).I16(4).Shorts(6);
    EXPECT_EQ(itemtest::Store(general), g.data);

    auto& bar = Item<DefReinBar>(27);
    bar.Types().At(0).designation = "N";
    bar.Types().At(0).yieldStress = 500.0f;
    bar.Sizes(0)->At(0).nominalSize = "N12";
    bar.Sizes(0)->At(0).area = 110.0f;
    Bytes b;
    // Most items start this way: 8 spare floats and 8 spare shorts, 48 bytes, then a table head of
    // dimension count, extent and element count.
    b.Floats(8).Shorts(8).Table({1});
    // The shear flag is written as four bytes, although it holds a letter. With empty texts the
    // type record has 46 bytes.
    b.Str("N").I16(0).F32(500).F32(0).I16(0).F32(0).F32(0).Str("").F32(90).Floats(4, -1.0f).I32('Y');
    // The number of size tables comes first, then each table with its own head; there is one table
    // per type.
    b.I32(1).Table({1}).Str("N12").F32(0).F32(110).Floats(3);
    EXPECT_EQ(itemtest::Store(bar), b.data);

    Bytes m;
    m.Floats(8).Shorts(8).Table({1}).Str("").I16(0).Floats(2).I16(0).Floats(2).Str("").F32(90).Floats(4, -1.0f);
    m.I32('Y').I32(1).Table({1}).Str("").Floats(9);
    EXPECT_EQ(itemtest::Store(Item<DefMesh>(28)), m.data);

    Bytes f;
    // In a carbon fibre type the description follows the shear flag, whereas in a bar type it
    // stands before the strain limit.
    f.Floats(8).Shorts(8).Table({1}).Str("").Floats(2).F32(50).Floats(5, -1.0f).I32('N').Str("");
    f.I32(1).Table({1}).Str("").Floats(5);
    EXPECT_EQ(itemtest::Store(Item<DefCarbonFiber>(29)), f.data);

    auto& strand = Item<DefStrand>(38);
    strand.sizes.At(0).diameter = 5.0f;
    strand.sizes.At(0).description = "w";
    Bytes s;
    // Two flags of different width in one record: the default size as a single character, the
    // shear flag as four bytes.
    s.Floats(8).Shorts(8).Table({1}).F32(5).Floats(9).Chr('N').Str("w").F32(90).Floats(4, -1.0f).I32('Y');
    EXPECT_EQ(itemtest::Store(strand), s.data);

    auto& prestressBar = Item<DefPrestressBar>(37);
    prestressBar.barSpare.shorts[0] = 7;
    prestressBar.spare.shorts[0] = 99;  // the inherited spare values are not written for bars
    Bytes pb;
    pb.Floats(8).I16(7).Shorts(7).Table({1}).Floats(10).Chr('N').Str("").F32(90).Floats(4, -1.0f).I32('Y');
    // Behind the sizes come two lists of tendon tables, bonded before unbonded, each starting with
    // its count.
    pb.I32(1).Table({1}).Floats(9).I32(1).Table({1}).Floats(9);
    EXPECT_EQ(itemtest::Store(prestressBar), pb.data);

    Bytes pre;
    pre.Floats(8).Shorts(8).Table({1}).Floats(6);
    EXPECT_EQ(itemtest::Store(Item<DefPretensionedStrand>(40)), pre.data);

    auto& bonded = Item<DefBondedStrand>(32);
    bonded.anchorages.At(0).description = "A";
    bonded.anchorages.At(0).anchorageSize = 5;
    bonded.anchorages.At(0).ductType = 1;
    bonded.ducts.Get(0)->At(0).cableCount = 3;
    Bytes bd;
    // The duct type closes the anchorage record as a short behind the one-character default flag.
    bd.Floats(8).Shorts(8).Table({1}).Str("A").I16(5).Floats(9).Chr('N').I16(1);
    bd.I32(1).Table({1}).I16(3).Floats(8);
    // The four end tables follow the ducts without a count, since there are always four. A row is
    // the four end types and a spare float.
    for (int q = 0; q < 4; ++q) bd.Table({1}).Floats(5);
    EXPECT_EQ(itemtest::Store(bonded), bd.data);

    Bytes mono;
    mono.Floats(8).Shorts(8).Table({1}).Floats(9);
    EXPECT_EQ(itemtest::Store(Item<DefUnbondedMonoStrand>(34)), mono.data);

    Bytes multi;
    // Same anchorage and duct layout as the bonded item, but the record ends after the duct
    // tables.
    multi.Floats(8).Shorts(8).Table({1}).Str("").I16(0).Floats(9).Chr('N').I16(0).I32(1).Table({1}).I16(0).Floats(8);
    EXPECT_EQ(itemtest::Store(Item<DefUnbondedMultiStrand>(35)), multi.data);
}

// A bar item record with one type in the layout of an old file.
std::vector<uint8_t> OldBarRecord(int version) {
    Bytes b;
    // The part common to all the versions tested, up to the description. Later versions add fields
    // behind it.
    b.Floats(8).Shorts(8).Table({1}).Str("G").I16(1).F32(450).F32(200000).I16(2).F32(0.05f).F32(540).Str("d");
    // Version 6211 brought the strain limit and two material factors, version 6214 two capacity
    // factors and the shear flag. A 6212 record thus has the first group and not the second.
    if (version >= 6211) b.F32(80).F32(1.15f).F32(1.2f);
    if (version >= 6214) b.F32(0.8f).F32(0.7f).I32('N');
    // No size tables: the record ends with a count of 0.
    b.I32(0);
    return b.data;
}

TEST_F(MaterialItems, ReinforcementTypeGates) {
    // Fields a version does not store must come out as the defaults 90, -1 and 'Y'. For 6214 the
    // shear flag is 'N', so a value read differs from one filled in.
    const struct {
        int version;
        float strain, flexure, capacity;
        int include;
    } cases[] = {
        {6210, 90, -1, -1, 'Y'}, {6212, 80, 1.15f, -1, 'Y'}, {6213, 80, 1.15f, -1, 'Y'}, {6214, 80, 1.15f, 0.8f, 'N'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        materialsDoc.SetFileVersion(c.version);
        // Bars and meshes store their types in the same layout, so one record serves both.
        for (int id : {27, 28}) {
            CGridDataItem& item = *list->GetItem(id);
            ASSERT_TRUE(itemtest::Load(item, OldBarRecord(c.version)));
            const ReinfTypeRecord t =
                id == 27 ? Item<DefReinBar>(27).Types().Get(0) : Item<DefMesh>(28).Types().Get(0);
            EXPECT_STREQ(t.description.c_str(), "d");
            EXPECT_EQ(t.elasticModulus, 200000.0f);
            EXPECT_EQ(t.designStrainLimit, c.strain);
            EXPECT_EQ(t.materialFactorFlexure, c.flexure);
            EXPECT_EQ(t.capacityFactorFlexure, c.capacity);
            EXPECT_EQ(t.includeForShear, c.include);
        }
        // The stored count of 0 also removes the size table that a new item starts with.
        EXPECT_EQ(Item<DefReinBar>(27).tables.sizes.Count(), 0);
    }
    // Without a known version a type record cannot be read.
    materialsDoc.SetFileVersion(-1);
    // The bytes are those of a good 6214 record, so the refusal can come from nothing but the
    // version.
    EXPECT_EQ(itemtest::LoadFailure(Item<DefReinBar>(27), OldBarRecord(6214)), ArchiveException::badIndex);
}

// Three layouts: up to 6210, up to 6213 and newer. The description is last in each, so a wrong
// number of fields read before it would garble the text.
TEST_F(MaterialItems, FrpTypeGates) {
    auto record = [](int version) {
        Bytes b;
        b.Floats(8).Shorts(8).Table({1}).Str("C").F32(2800).F32(165000);
        // Three floats stand here in the oldest layout. They are read past: the strain limit ends
        // at its default 50 and not at 11.
        if (version <= 6210) b.F32(11).F32(12).F32(13).Str("old");
        else if (version <= 6213) b.F32(60).F32(1.25f).F32(1.3f).F32(1.4f).Str("mid");
        else b.F32(60).F32(1.25f).F32(1.3f).F32(1.4f).F32(0.8f).F32(0.85f).I32('Y').Str("new");
        b.I32(0);
        return b.data;
    };
    const struct {
        int version;
        const char* description;
        float strain, modulusFactor, capacity;
        // The shear flag filled in depends on the version: 'Y' for the oldest layout, but 'N' for
        // the middle one, like a new item.
        int include;
    } cases[] = {{6210, "old", 50, -1, -1, 'Y'}, {6212, "mid", 60, 1.4f, -1, 'N'}, {6214, "new", 60, 1.4f, 0.85f, 'Y'}};
    auto& frp = Item<DefCarbonFiber>(29);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        materialsDoc.SetFileVersion(c.version);
        ASSERT_TRUE(itemtest::Load(frp, record(c.version)));
        const CarbonFiberTypeRecord t = frp.Types().Get(0);
        EXPECT_STREQ(t.description.c_str(), c.description);
        EXPECT_EQ(t.elasticModulus, 165000.0f);
        EXPECT_EQ(t.designStrainLimit, c.strain);
        EXPECT_EQ(t.materialFactorModulus, c.modulusFactor);
        EXPECT_EQ(t.capacityFactorShear, c.capacity);
        EXPECT_EQ(t.includeForShear, c.include);
    }
    materialsDoc.SetFileVersion(-1);
    EXPECT_EQ(itemtest::LoadFailure(frp, record(6214)), ArchiveException::badIndex);
}

TEST_F(MaterialItems, StrandSizeGates) {
    // The flag comes as raw bytes because its width depends on the version: two bytes up to 6009,
    // one from 6010 on.
    auto record = [](int version, std::vector<uint8_t> flag) {
        Bytes b;
        b.Floats(8).Shorts(8).Table({1}).F32(12.7f).F32(98.6f).Floats(8);
        b.data.insert(b.data.end(), flag.begin(), flag.end());
        b.Str("s");
        if (version >= 6214) b.F32(85).F32(1.1f).F32(1.2f).F32(0.8f).F32(0.7f).I32('N');
        return b.data;
    };
    const struct {
        int version;
        std::vector<uint8_t> flag;
        int cause;  // 0: read
        // In the two-byte form the first byte decides: {'N', 'Y'} reads as 'N' and {'Y', 0} as
        // 'Y'. A first byte that is neither letter, such as 'A', refuses the record.
        char expected;
    } cases[] = {
        {6009, {'N', 'Y'}, 0, 'N'}, {6009, {'Y', 0}, 0, 'Y'},  {6009, {'N', 0}, 0, 'N'}, {6009, {'Y', 'Y'}, 0, 'Y'},
        {6009, {'A', 0}, ArchiveException::badIndex, 0},       {6010, {'Y'}, 0, 'Y'},   {6213, {'N'}, 0, 'N'},
        {6214, {'Y'}, 0, 'Y'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.version << " flag " << int(c.flag[0]));
        materialsDoc.SetFileVersion(c.version);
        // The prestress bars read their sizes through the same code as the strands but expect two
        // more counts behind them, which the tail gives as 0.
        for (int id : {31, 37}) {
            std::vector<uint8_t> bytes = record(c.version, c.flag);
            if (id == 37) {  // the bar item's record: sizes, then the two tendon table lists
                Bytes tail;
                tail.I32(0).I32(0);
                bytes.insert(bytes.end(), tail.data.begin(), tail.data.end());
            }
            auto& strand = Item<DefStrand>(id);
            const int cause = itemtest::LoadFailure(strand, bytes);
            EXPECT_EQ(cause, c.cause);
            // After a refused read nothing is promised about the item's contents, so none are
            // checked.
            if (cause) continue;
            const StrandSizeRecord s = strand.sizes.Get(0);
            EXPECT_EQ(s.defaultSize, c.expected);
            // The description directly follows the flag. Had one byte too many or too few been
            // taken for the flag, "s" would not come out.
            EXPECT_STREQ(s.description.c_str(), "s");
            EXPECT_EQ(s.designStrainLimit, c.version >= 6214 ? 85.0f : 90.0f);
            EXPECT_EQ(s.materialFactorFlexure, c.version >= 6214 ? 1.1f : -1.0f);
            EXPECT_EQ(s.includeForShear, c.version >= 6214 ? 'N' : 'Y');
        }
    }
    materialsDoc.SetFileVersion(-1);
    EXPECT_EQ(itemtest::LoadFailure(Item<DefStrand>(31), record(6214, {'Y'})), ArchiveException::badIndex);
}

TEST_F(MaterialItems, AnchorageGates) {
    // Returns the writer and not its bytes, because the two items that use the record continue it
    // differently.
    auto record = [](int version, std::vector<uint8_t> flag, bool ductType) {
        Bytes b;
        b.Floats(8).Shorts(8).Table({1}).Str("anc").I16(12).F32(25).Floats(8);
        b.data.insert(b.data.end(), flag.begin(), flag.end());
        if (ductType) b.I16(1);
        return b;
    };
    const struct {
        int version;
        std::vector<uint8_t> flag;
        bool ductTypeStored;
        int cause;
        char flagRead;
        // The duct type is stored from 60518001 on. The version just before it has the one-byte
        // flag and no duct type, which must then read as 0.
        short ductType;
    } cases[] = {
        {6009, {'N', 'Y'}, false, 0, 'N', 0}, {6009, {'Y', 0}, false, 0, 'Y', 0},
        {6009, {'A', 0}, false, ArchiveException::badIndex, 0, 0},
        {60518000, {'Y'}, false, 0, 'Y', 0},  {60518001, {'Y'}, true, 0, 'Y', 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        materialsDoc.SetFileVersion(c.version);
        // The bonded item: duct tables and the four end tables follow.
        Bytes bonded = record(c.version, c.flag, c.ductTypeStored);
        bonded.I32(1).Table({1}).I16(2).Floats(8);
        // An end table with one anchorage row holds five floats: four end types and a spare.
        for (int q = 0; q < 4; ++q) bonded.Table({1}).Floats(5);
        // The unbonded multistrand item: duct tables only.
        Bytes unbonded = record(c.version, c.flag, c.ductTypeStored);
        unbonded.I32(1).Table({1}).I16(2).Floats(8);
        auto& b = Item<DefBondedStrand>(33);
        auto& u = Item<DefUnbondedMultiStrand>(35);
        // Set to 1 beforehand so that the expected 0 proves something: the read must reset the
        // duct type where the record has none.
        b.anchorages.At(0).ductType = 1;
        u.anchorages.At(0).ductType = 1;
        EXPECT_EQ(itemtest::LoadFailure(b, bonded.data), c.cause);
        EXPECT_EQ(itemtest::LoadFailure(u, unbonded.data), c.cause);
        if (c.cause) continue;
        for (const AnchorageRecord& a : {b.anchorages.Get(0), u.anchorages.Get(0)}) {
            EXPECT_EQ(a.setAsDefault, c.flagRead);
            EXPECT_EQ(a.ductType, c.ductType);
            EXPECT_EQ(a.anchorageSize, 12);
            EXPECT_STREQ(a.description.c_str(), "anc");
        }
    }
    // Three duct tables for two anchorages load as they stand.
    materialsDoc.SetFileVersion(itemtest::kCurrentVersion);
    Bytes three;
    // Two anchorages, so each end table below has two rows of five floats, ten in all.
    three.Floats(8).Shorts(8).Table({2});
    for (int a = 0; a < 2; ++a) three.Str("").I16(0).Floats(9).Chr('N').I16(0);
    three.I32(3);
    // Table t holds t + 1 cables, so the count of a cell tells which table it came from: sub-index
    // 1 gives 2.
    for (int t = 0; t < 3; ++t) three.Table({1}).I16(static_cast<short>(t + 1)).Floats(8);
    for (int q = 0; q < 4; ++q) three.Table({2}).Floats(10);
    auto& b = Item<DefBondedStrand>(39);
    ASSERT_TRUE(itemtest::Load(b, three.data));
    // The count stored in the file wins: the third table is neither dropped nor a reason to refuse
    // the record.
    EXPECT_EQ(b.ducts.Count(), 3);
    EXPECT_EQ(*itemtest::ShortCell(b, 0, 0, 140, 1), 2);
    materialsDoc.SetFileVersion(-1);
    EXPECT_EQ(itemtest::LoadFailure(b, three.data), ArchiveException::badIndex);
}

TEST_F(MaterialItems, MaterialsGeneralGates) {
    const struct {
        int version;
        // Stored and expected values in pairs. A basis of 7 or -1 is out of range and becomes 0.
        // The concrete type counts from 60504001 on: 3 is kept there but reads as 0 in 60504000.
        short storedBasis, basis, storedType, type;
    } cases[] = {{60504000, 1, 1, 3, 0}, {60504001, 7, 0, 3, 3}, {6200, -1, 0, 2, 0}};
    auto& general = Item<DefMaterialsGeneral>(24);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        materialsDoc.SetFileVersion(c.version);
        // A stand-alone item writes the record. It is read whole under each version, so the layout
        // keeps its length and just the meaning of the two shorts changes.
        DefMaterialsGeneral source;
        source.concreteStrengthBasis = c.storedBasis;
        source.defaultConcreteType = c.storedType;
        ASSERT_TRUE(itemtest::Load(general, itemtest::Store(source)));
        EXPECT_EQ(general.concreteStrengthBasis, c.basis);
        // The same item is read three times. The last case expects 0 after the second left 3, so
        // the read must overwrite the type even where the file's value is not used.
        EXPECT_EQ(general.defaultConcreteType, c.type);
    }
}

TEST_F(MaterialItems, TableCountsAreBoundedBeforeAnyTableIsMade) {
    // 1,000,000 tables is the most a file may hold, and no more than the
    // bytes left can carry.
    const struct {
        uint32_t count;
        size_t tableBytes;
        // The smallest table takes 12 bytes: dimension count, one extent and element count. Three
        // tables are refused with 35 bytes left and accepted with 36. 1,000,001 is refused
        // although its bytes are there, so the limit itself is at work.
        bool accepted;
    } cases[] = {{1000000, 12 * 1000000, true}, {1000001, 12 * 1000001, false}, {0xFFFFFFFF, 12, false},
                 {3, 12 * 3 - 1, false},        {3, 12 * 3, true}};
    for (const auto& c : cases) {
        Bytes b;
        b.I32(static_cast<int>(c.count));
        // The bytes added are zeros and stand in for the tables; the count is judged by their
        // number, not by what they hold.
        b.data.resize(b.data.size() + c.tableBytes);
        Archive ar(b.data);
        try {
            EXPECT_EQ(static_cast<uint32_t>(defitem::ReadTableCount(ar)), c.count);
            // Runs just when no exception came, and the handler just when one did, so each case is
            // judged on one of the two ways.
            EXPECT_TRUE(c.accepted) << c.count;
        } catch (const ArchiveException& e) {
            EXPECT_FALSE(c.accepted) << c.count;
            EXPECT_EQ(e.cause, ArchiveException::badIndex);
        }
    }
    // Through an item: a count beyond the limit fails at once. The first
    // table count follows the spare values (48 bytes), the head of the
    // first table (12) and its one record.
    const struct {
        int id;
        // 60 is the 48 bytes of spare values and the 12 of the table head. The second number is
        // one record with empty texts: 46 for a bar type, 38 for a carbon fibre type, 42 for an
        // anchorage, 66 for a bar size.
        size_t countAt;
    } items[] = {{27, 60 + 46}, {28, 60 + 46}, {29, 60 + 38}, {32, 60 + 42}, {35, 60 + 42}, {37, 60 + 66}};
    for (const auto& it : items) {
        CGridDataItem& item = *list->GetItem(it.id);
        std::vector<uint8_t> bytes = itemtest::Store(item);
        ASSERT_GE(bytes.size(), it.countAt + 4) << it.id;
        // Guards the offsets: a new item has one table, so the low byte of the count must be 1. A
        // changed record length would be noticed here.
        ASSERT_EQ(bytes[it.countAt], 1) << it.id;  // one table stored
        for (uint32_t bad : {1000001u, 0xFFFFFFFFu}) {
            std::vector<uint8_t> damaged = bytes;
            for (int k = 0; k < 4; ++k) damaged[it.countAt + k] = static_cast<uint8_t>(bad >> (8 * k));
            // Enough bytes for 1,000,001 tables are added, so that count is refused for passing
            // the limit and not for lack of data.
            damaged.resize(damaged.size() + 12 * 1000001);
            EXPECT_EQ(itemtest::LoadFailure(item, damaged), ArchiveException::badIndex) << it.id;
        }
    }
}

}  // namespace
