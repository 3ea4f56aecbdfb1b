// The value checks of the default items: each bound just inside and just
// outside, the -1 "not given" convention, the cross-field rules, the
// exclusive default rows and the update marks the checks set.
#include <gtest/gtest.h>

#include "defaults/items/DefBondedStrand.h"
#include "defaults/items/DefCarbonFiber.h"
#include "defaults/items/DefDesign.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefPrestressBar.h"
#include "defaults/items/DefReinBar.h"
#include "defaults/items/DefReinLimit.h"
#include "defaults/items/DefStrand.h"
#include "defaults/items/DefUnbondedMultiStrand.h"
#include "tests/defaults/items/ItemTestSupport.h"

namespace {

// One edit: the value stored in a cell (of the type the cell holds) and
// whether the check accepts it.
struct RangeEdit {
    // Each table row below fills these fields in this order, with the column before the row, as
    // IsCellValueValid takes them too. {17, 17, 0, 9, 100.01, false} reads: item 17, grid 17,
    // column 0, row 9, store 100.01 and expect a refusal.
    int id, grid, col, row;
    // Held as a double and narrowed when it is stored. A fraction just outside a bound therefore
    // tests something only in a float cell: a short cell would cut 1.5 to 1 before the check
    // looked at it.
    double value;
    bool accepted;
    // Goes to both the cell lookup and the check. It stays 0 unless a row names it, as the cable
    // count rows of item 35 do.
    int sub = 0;
};

// Drives the items through two calls per edit: GetCellValuePointer to reach the stored value and
// IsCellValueValid to judge it. gtest builds a new fixture object for each test, so both item
// lists are made anew each time, while inside one test the edits build on each other.
class RangeChecks : public itemtest::ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        codes = std::make_unique<CDesignCodeDataItemList>(&codeDoc);
        materials = std::make_unique<CMaterialDataItemList>(&materialsDoc);
    }
    // Ids up to 23 come from the design code list and higher ones from the materials list, so a
    // table names just the id. The result refers to the item in the list, not to a copy, so fields
    // set through it are what later checks read.
    CGridDataItem& Item(int id) {
        CGridDataItem* item = id <= 23 ? codes->GetItem(id) : materials->GetItem(id);
        EXPECT_NE(item, nullptr) << id;
        return *item;
    }
    // Stores the value as the grid view does, asks the check, and puts the
    // old value back when it is refused.
    bool Check(const RangeEdit& e) {
        CGridDataItem& item = Item(e.id);
        CellValueRef ref;
        // A missing cell has to report a failure of its own: returning false alone would satisfy a
        // row that expects a refusal.
        if (!item.GetCellValuePointer(ref, e.col, e.row, e.grid, e.sub, nullptr)) {
            ADD_FAILURE() << "no cell";
            return false;
        }
        // A number cell gives one of these two pointers, and the float is tried first. The char
        // flags of the default rows cannot pass through here, which is why
        // DefaultRowsStayExclusive writes them itself.
        float* f = ref.AsFloat();
        short* s = ref.AsShort();
        if (!f && !s) {
            ADD_FAILURE() << "not a number cell";
            return false;
        }
        // Saved before the write, because the check is given a position and no value: the new
        // figure must already be in the record when it is judged, and the old one would otherwise
        // be lost.
        const float oldFloat = f ? *f : 0.0f;
        const short oldShort = s ? *s : 0;
        // The narrowing rounds as well: 9.99 arrives as about 9.9899998, slightly below the double
        // 9.99. A check that accepts 9.99 here must allow for that, for instance by comparing with
        // a float constant.
        if (f) *f = static_cast<float>(e.value);
        else *s = static_cast<short>(e.value);
        const bool accepted = item.IsCellValueValid(e.col, e.row, e.grid, e.sub, nullptr);
        // An accepted value stays in the record and a refused one does not. The tables rely on
        // both: later rows test one field against the value an earlier row left in another.
        if (!accepted) {
            if (f) *f = oldFloat;
            else *s = oldShort;
        }
        return accepted;
    }
    // The order of the edits is part of the test, since each starts from the state the one before
    // left. A mismatch does not stop the run, so the message names item, grid, cell and value;
    // after one mismatch, later rows of the same record may fail just because the wrong value was
    // kept or put back.
    void Run(const std::vector<RangeEdit>& edits) {
        for (const RangeEdit& e : edits)
            EXPECT_EQ(Check(e), e.accepted) << "item " << e.id << " grid " << e.grid << " cell " << e.col << ","
                                            << e.row << " value " << e.value;
    }
    std::unique_ptr<CDesignCodeDataItemList> codes;
    std::unique_ptr<CMaterialDataItemList> materials;
};

// Covers items 17 to 23. A bound shows as a pair of rows: grid 17 row 9 takes 0 and 100 but
// refuses -0.01 and 100.01, so both ends belong to the range. In grid 18 row 3 the ends are
// outside: 500 and 5000 are refused and 501 is taken.
TEST_F(RangeChecks, DesignCodeBounds) {
    // Some ranges have a gap. Grid 21 row 11 takes -1 or a value from 0 to 1, so -0.5 is refused
    // although it lies between two accepted values. Grid 23 row 0 takes 0 and -2, refuses 0.5 and
    // takes 1.2, while row 1 of the same column refuses 0.
    Run({
        // general: (value column, row = field)
        {17, 17, 0, 9, 0, true},      {17, 17, 0, 9, 100, true},    {17, 17, 0, 9, -0.01, false},
        {17, 17, 0, 9, 100.01, false}, {17, 17, 0, 10, 1, true},    {17, 17, 0, 10, 0.99, false},
        {17, 17, 0, 10, 999, true},   {17, 17, 0, 10, 999.5, false}, {17, 17, 0, 11, 100, true},
        {17, 17, 0, 11, 100.5, false}, {17, 17, 0, 12, -20, true},  {17, 17, 0, 12, -21, false},
        {17, 17, 0, 12, 99, true},    {17, 17, 0, 12, 99.5, false}, {17, 17, 0, 13, 40, true},
        {17, 17, 0, 13, 40.1, false}, {17, 17, 0, 15, 15, true},    {17, 17, 0, 15, 14.9, false},
        {17, 17, 0, 15, 30, true},    {17, 17, 0, 15, 30.1, false}, {17, 17, 0, 3, 9, true},
        // prestress: the profile spacing excludes its bounds
        {18, 18, 0, 3, 500, false},   {18, 18, 0, 3, 5000, false},  {18, 18, 0, 3, 501, true},
        {18, 18, 0, 3, 600, true},    {18, 18, 0, 11, 20, true},    {18, 18, 0, 11, 19.9, false},
        {18, 18, 0, 13, 99.9, true},  {18, 18, 0, 13, 100, false},  {18, 18, 0, 14, 500, true},
        {18, 18, 0, 14, 499, false},  {18, 18, 0, 19, 90000, true}, {18, 18, 0, 19, 90001, false},
        {18, 18, 0, 17, 20, true},    {18, 18, 0, 16, 100, false},  {18, 18, 0, 4, 200, true},
        // reinforcement limits
        {19, 19, 0, 1, 15, true},     {19, 19, 0, 1, 14.9, false},  {19, 19, 0, 5, 99.9, true},
        {19, 19, 0, 5, 100, false},   {19, 19, 1, 2, 0, true},      {19, 19, 1, 2, -0.1, false},
        {19, 19, 2, 4, 99.9, true},   {19, 19, 2, 4, 99.8, false},  {19, 19, 2, 4, 999.9, true},
        {19, 19, 2, 4, 1000, false},  {19, 143, 0, 0, 9.99, true},  {19, 143, 0, 1, 9.9, false},
        {19, 143, 0, 0, 999.9, true}, {19, 143, 0, 0, 1000, false}, {19, 143, 1, 1, 0.1, true},
        {19, 143, 1, 1, 0.09, false}, {19, 143, 1, 0, 9.99, true},  {19, 143, 1, 0, 10, false},
        // arrangement fractions
        {20, 20, 1, 1, 0, true},      {20, 20, 1, 1, 1, true},      {20, 20, 3, 7, 1.01, false},
        {20, 20, 0, 5, -0.01, false}, {20, 144, 1, 0, 1.2, false},  {20, 144, 0, 1, 1, true},
        // design
        {21, 21, 0, 0, 0.3, true},    {21, 21, 0, 0, 0.29, false},  {21, 21, 0, 0, 1, true},
        {21, 21, 0, 0, 1.01, false},  {21, 21, 0, 1, 1.33, true},   {21, 21, 0, 1, 1.32, false},
        {21, 21, 0, 1, 10, true},     {21, 21, 0, 1, 10.1, false},  {21, 21, 0, 3, 0.2, true},
        {21, 21, 0, 3, 0.76, false},  {21, 21, 0, 7, 300, true},    {21, 21, 0, 8, -1, false},
        {21, 21, 0, 11, -1, true},    {21, 21, 0, 11, 0, true},     {21, 21, 0, 11, 1, true},
        {21, 21, 0, 11, -0.5, false}, {21, 21, 0, 11, 1.5, false},  {21, 21, 0, 13, 0.2, true},
        {21, 21, 0, 14, 0.19, false}, {21, 21, 0, 16, 1, true},     {21, 21, 0, 15, 1.01, false},
        {21, 21, 0, 20, 1.5, true},   {21, 21, 0, 20, 0.9, false},  {21, 21, 0, 18, 10, true},
        {21, 21, 0, 19, 10.5, false}, {21, 21, 0, 22, 5, true},     {21, 21, 0, 23, 300.5, false},
        {21, 21, 0, 2, 2, true},      {21, 21, 0, 4, 'Y', true},
        {21, 147, 6, 0, 0.35, true},  {21, 147, 6, 0, 0.36, false}, {21, 147, 7, 1, 0.008, true},
        {21, 147, 7, 1, 0.0079, false}, {21, 147, 9, 2, 1, true},   {21, 147, 10, 3, 0.99, false},
        {21, 147, 8, 0, 0, true},
        // deflections
        {22, 22, 0, 0, 1, true},      {22, 22, 0, 0, 0.9, false},   {22, 22, 0, 0, 99999, true},
        {22, 22, 0, 1, 5, true},      {22, 22, 0, 1, 200.5, false}, {22, 22, 0, 2, 0.1, true},
        {22, 22, 0, 2, 0.09, false},  {22, 192, 0, 0, 100, true},   {22, 192, 0, 5, 99, false},
        {22, 192, 0, 3, 9999, true},  {22, 192, 1, 1, 99, true},    {22, 192, 1, 1, 99.1, false},
        // load factors: a prestress factor of 0 or below leaves prestress out
        {23, 23, 0, 0, 0, true},      {23, 23, 0, 0, -2, true},     {23, 23, 0, 0, 1.2, true},
        {23, 23, 0, 0, 0.5, false},   {23, 23, 0, 0, 9.99, true},   {23, 23, 0, 0, 10, false},
        {23, 23, 0, 1, 0, false},     {23, 23, 0, 4, 1, true},      {23, 23, 1, 0, 1, true},
        {23, 23, 1, 1, 1.1, false},   {23, 23, 1, 1, 0, true},      {23, 130, 9, 3, 2, true},
        {23, 130, 0, 0, 2.1, false},  {23, 130, 4, 2, -0.1, false}, {23, 130, 4, 2, 0, true},
    });
}

// Asks the check directly where no value is to be stored, then turns to rules between two fields.
// For the spacing in grid 19, column 2 must be set first: with 300 there, column 3 accepts 300 and
// refuses 301, and its own lower limit still refuses 9.8.
TEST_F(RangeChecks, DesignCodeCellsWithoutAValueAndCrossFieldRules) {
    // Same order as RangeEdit, without the value. The answer for a place with no range differs by
    // item, so it is pinned one by one: the unknown grid 999 is refused by items 21 and 23 but
    // accepted by 20 and 22.
    const struct {
        int id, grid, col, row;
        bool accepted;
    } cells[] = {
        {17, 17, 0, 16, false}, {18, 18, 0, 7, true},   {18, 18, 0, 25, true},  {19, 19, 0, 0, true},
        {19, 19, 6, 1, true},   {21, 21, 0, 6, false},  {21, 21, 0, 9, false},  {21, 21, 0, 12, false},
        {21, 21, 0, 17, false}, {21, 21, 0, 21, false}, {21, 21, 0, 24, false}, {21, 147, 11, 0, false},
        {21, 999, 0, 0, false}, {22, 22, 0, 3, true},   {23, 23, 1, 2, false},  {23, 23, 1, 4, false},
        {23, 23, 0, 5, false},  {23, 23, 2, 0, false},  {23, 130, 0, 4, false}, {23, 999, 0, 0, false},
        {20, 999, 0, 0, true},  {22, 999, 0, 0, true},
    };
    // Nothing is written before the call, so the answer depends on the position and on what the
    // new item already holds.
    for (const auto& c : cells)
        EXPECT_EQ(Item(c.id).IsCellValueValid(c.col, c.row, c.grid, 0, nullptr), c.accepted)
            << c.id << " grid " << c.grid << " " << c.col << "," << c.row;
    // The main grid of these items has the item's own number, so id serves for both. A negative
    // column or row is refused even by items 20 and 22, which accept an unknown grid.
    for (int id = 17; id <= 23; ++id) {
        EXPECT_FALSE(Item(id).IsCellValueValid(-1, 0, id, 0, nullptr)) << id;
        EXPECT_FALSE(Item(id).IsCellValueValid(0, -1, id, 0, nullptr)) << id;
    }
    // The minimum spacing may not exceed the maximum spacing of its record.
    Run({{19, 19, 2, 2, 300, true}, {19, 19, 3, 2, 9.9, true}, {19, 19, 3, 2, 9.8, false},
         {19, 19, 3, 2, 300, true}, {19, 19, 3, 2, 301, false}});
    // Earthquake fields 0 to 5 are refused while the record's neutral axis
    // limit exceeds 0.35.
    auto& design = dynamic_cast<DefDesign&>(Item(21));
    // Written straight into record 1, which is row 1 of grid 147; the column picks the field. 0.4
    // is above the 0.35 limit, so it closes the fields of this record that the next edits try.
    design.earthquakeRecords.At(1).neutralAxisDuctilityLimit = 0.4f;
    // The size of the value plays no part here: 0.5 is refused just like 12345, because the
    // record's limit is looked at.
    Run({{21, 147, 0, 1, 12345, false}, {21, 147, 5, 1, 0.5, false}});
    // The limit itself still counts as allowed, so exactly 0.35 opens the fields again.
    design.earthquakeRecords.At(1).neutralAxisDuctilityLimit = 0.35f;
    // With the record open, 12345 and even -7 pass: columns 0 and 3 show no range of their own.
    Run({{21, 147, 0, 1, 12345, true}, {21, 147, 3, 1, -7, true}});
}

// Covers items 27, 28 and 29, each with its type grid and its size grid (141, 127 and 128). The
// weight rule in numbers: with an area of 1000 the least weight is 0.007 * 1000 = 7, so 7 passes
// and 6.99 does not. After the area becomes 9999 the least weight is 69.993, so 69.99 fails and 70
// passes. The weight also has a fixed upper end between 99.9 and 100.
TEST_F(RangeChecks, ReinforcementCatalogueBounds) {
    // In these grids the column is the field and the row the record. The -1 convention shows in
    // columns 8 to 11 of grid 27: column 8 takes -1 or 1 to 5 and refuses -0.5, while column 10
    // takes -1 and also 0.
    Run({
        {27, 27, 2, 0, 10, true},        {27, 27, 2, 0, 9.9, false},      {27, 27, 2, 0, 999, true},
        {27, 27, 3, 0, 10001, true},     {27, 27, 3, 0, 10000, false},    {27, 27, 3, 0, 1000000, false},
        {27, 27, 5, 0, 0.00001, true},   {27, 27, 5, 0, 0.999, true},     {27, 27, 5, 0, 1, false},
        {27, 27, 6, 0, 999.5, false},    {27, 27, 7, 0, 10, true},        {27, 27, 7, 0, 100.5, false},
        {27, 27, 8, 0, -1, true},        {27, 27, 8, 0, 1, true},         {27, 27, 8, 0, 5, true},
        {27, 27, 8, 0, -0.5, false},     {27, 27, 9, 0, 0.5, false},      {27, 27, 9, 0, 5.1, false},
        {27, 27, 10, 0, -1, true},       {27, 27, 10, 0, 0, true},        {27, 27, 11, 0, 1.1, false},
        {27, 27, 11, 0, -0.5, false},    {27, 27, 4, 0, 2, true},
        {27, 141, 1, 0, 1, true},        {27, 141, 1, 0, 0.9, false},     {27, 141, 1, 0, 99.5, false},
        {27, 141, 2, 0, 1.1, true},      {27, 141, 2, 0, 1, false},       {27, 141, 3, 0, 999999, true},
        {27, 141, 5, 0, 999999.9, true}, {27, 141, 5, 0, 0.5, false},
        {28, 28, 3, 0, 10000, false},    {28, 28, 10, 0, -1, true},       {28, 28, 8, 0, 0.5, false},
        {28, 127, 3, 0, 11, true},       {28, 127, 3, 0, 10.9, false},    {28, 127, 7, 0, 500, true},
        {28, 127, 7, 0, 501, false},     {28, 127, 8, 0, 99.9, true},     {28, 127, 8, 0, 100, false},
        {28, 127, 9, 0, 99999.9, true},  {28, 127, 9, 0, 100000, false},  {28, 127, 6, 0, 1.1, true},
        {29, 29, 1, 0, 1, true},         {29, 29, 1, 0, 0.9, false},      {29, 29, 2, 0, 999, true},
        {29, 29, 2, 0, 998, false},      {29, 29, 3, 0, 10, true},        {29, 29, 3, 0, 9.9, false},
        {29, 29, 4, 0, -1, true},        {29, 29, 5, 0, 0.5, false},      {29, 29, 8, 0, 1, true},
        {29, 29, 8, 0, 1.1, false},      {29, 128, 1, 0, 0.1, true},      {29, 128, 1, 0, 0.09, false},
        {29, 128, 2, 0, 0.99, true},     {29, 128, 3, 0, 9.99, true},     {29, 128, 3, 0, 9.9, false},
        {29, 128, 4, 0, 0.1, true},      {29, 128, 5, 0, 999.9, true},    {29, 128, 5, 0, 999, false},
        {29, 128, 5, 0, 99999.9, true},
    });
    // Cells that carry no range.
    CGridDataItem& bar = Item(27);
    EXPECT_TRUE(bar.IsCellValueValid(14, 0, 27, 0, nullptr));   // beyond the columns: accepted by bars
    EXPECT_FALSE(Item(28).IsCellValueValid(14, 0, 28, 0, nullptr));  // refused by meshes
    EXPECT_FALSE(Item(28).IsCellValueValid(10, 0, 127, 0, nullptr));
    // Grid 999 belongs to none of the three items. Meshes refuse it, while the bars and the carbon
    // fibre item let it pass.
    EXPECT_FALSE(Item(28).IsCellValueValid(0, 0, 999, 0, nullptr));
    EXPECT_TRUE(Item(27).IsCellValueValid(0, 0, 999, 0, nullptr));
    EXPECT_TRUE(Item(29).IsCellValueValid(0, 0, 999, 0, nullptr));
    // A bar weight of at least 0.007 times the bar area of the row.
    Run({{27, 141, 2, 0, 1000, true}, {27, 141, 4, 0, 7, true}, {27, 141, 4, 0, 6.99, false},
         {27, 141, 4, 0, 99.9, true}, {27, 141, 4, 0, 100, false}, {27, 141, 2, 0, 9999, true},
         {27, 141, 4, 0, 69.99, false}, {27, 141, 4, 0, 70, true}});
    // The FRP modulus factor needs valid capacity factors in its row, the
    // flexure one a valid shear one.
    auto& frp = dynamic_cast<DefCarbonFiber&>(Item(29));
    // Set directly, since the point is a bad factor that no edit put there. 2 is neither -1 nor a
    // fraction up to 1.
    frp.Types().At(0).capacityFactorFlexure = 2;  // as read from a file
    // Column 6 is refused for the sake of its neighbour, not for its own value, which is accepted
    // at the end of this test. Column 4 still takes 2, so the bad factor does not close the whole
    // row.
    Run({{29, 29, 6, 0, 2, false}, {29, 29, 4, 0, 2, true}});
    // The flexure factor is made valid first, so that the shear factor of 3 is the one cause of
    // the refusals that follow.
    frp.Types().At(0).capacityFactorFlexure = 0.5f;
    frp.Types().At(0).capacityFactorShear = 3;
    // A bad shear factor stops both column 6 and column 7, while column 5 does not depend on it.
    Run({{29, 29, 6, 0, 2, false}, {29, 29, 7, 0, 0.6, false}, {29, 29, 5, 0, 2, true}});
    // -1 counts as a valid factor: the same two edits now pass.
    frp.Types().At(0).capacityFactorShear = -1;
    Run({{29, 29, 6, 0, 2, true}, {29, 29, 7, 0, 0.6, true}});
}

// Item 31 shows how the order of edits matters. Column 7 is left at 100000, so column 8 refuses
// 100000 for being equal to it; at the end, with 200000 in column 7, column 8 takes 199999. The
// tendon tables of item 37 differ by grid in column 0: grid 137 starts at 5 and refuses 0.5, while
// grid 138 takes 0.5 and refuses 0.49.
TEST_F(RangeChecks, PrestressingSteelBounds) {
    // A size row that cannot yet be fitted (no breaking load): the refit
    // accepts it.
    Run({
        {31, 31, 0, 0, 2, true},       {31, 31, 0, 0, 1.9, false},    {31, 31, 1, 0, 10, true},
        {31, 31, 1, 0, 9.9, false},    {31, 31, 3, 0, 10, true},      {31, 31, 3, 0, 98.5, false},
        {31, 31, 4, 0, 98, true},      {31, 31, 4, 0, 9, false},      {31, 31, 5, 0, 0.01, true},
        {31, 31, 5, 0, 1.01, false},   {31, 31, 7, 0, 100000, true},  {31, 31, 7, 0, 1000001, false},
        {31, 31, 8, 0, 100, true},     {31, 31, 8, 0, 99, false},     {31, 31, 8, 0, 100000, false},
        {31, 31, 9, 0, 0.1, true},     {31, 31, 9, 0, 0.09, false},   {31, 31, 10, 0, 0.07, true},
        {31, 31, 10, 0, 0.06, false},  {31, 31, 11, 0, -1, true},     {31, 31, 12, 0, 0.5, false},
        {31, 31, 13, 0, 1, true},      {31, 31, 14, 0, 1.1, false},   {31, 31, 6, 0, 50, true},
        {38, 38, 2, 0, 10, true},      {38, 38, 2, 0, 9, false},
    });
    // The strain limit needs a valid modulus in its row (as read from a file).
    dynamic_cast<DefStrand&>(Item(31)).sizes.At(0).elasticModulus = 50000;
    // Column 6 took 50 in the first table. The same value is refused now, because the modulus of
    // 50000 beside it is out of range. The last table of this test starts by storing 200000 in
    // column 7, which makes the modulus valid again.
    Run({{31, 31, 6, 0, 50, false}});
    // Columns 15, 17 and 18 carry no range. Column 16 is left out because it is the default flag,
    // whose check changes other rows.
    EXPECT_TRUE(Item(31).IsCellValueValid(15, 0, 31, 0, nullptr));
    EXPECT_TRUE(Item(31).IsCellValueValid(17, 0, 31, 0, nullptr));
    EXPECT_TRUE(Item(31).IsCellValueValid(18, 0, 31, 0, nullptr));
    // Bar sizes are checked as strand; their tendon tables as tendon data.
    Run({
        {37, 37, 0, 0, 1.9, false},    {37, 137, 0, 0, 5, true},      {37, 137, 0, 0, 4.9, false},
        {37, 137, 0, 0, 0.5, false},   {37, 138, 0, 0, 0.5, true},    {37, 138, 0, 0, 0.49, false},
        {37, 137, 0, 0, 50, true},     {37, 137, 1, 0, 25, true},     {37, 137, 1, 0, 25.1, false},
        {37, 137, 2, 0, 0.001, true},  {37, 137, 2, 0, 20.1, false},  {37, 137, 3, 0, 0.00001, true},
        {37, 137, 4, 0, 0.000009, false}, {37, 137, 5, 0, 5, true},   {37, 137, 5, 0, 100.5, false},
        {37, 137, 6, 0, 20, true},     {37, 137, 7, 0, 100.5, false}, {37, 137, 8, 0, 10, true},
        {37, 137, 8, 0, 98.5, false},  {37, 138, 9, 0, 500, true},    {37, 138, 9, 0, 0, false},
        {34, 34, 0, 0, 5, true},       {34, 34, 0, 0, 0.5, false},    {34, 34, 9, 0, 0, false},
        {34, 34, 9, 0, 90000, true},
        {36, 36, 0, 0, 0.001, true},   {36, 36, 0, 0, 0.0009, false}, {36, 36, 1, 0, 4.9, false},
        {36, 36, 2, 0, 20, true},      {36, 36, 3, 0, 10000, true},   {36, 36, 3, 0, 10001, false},
        {40, 40, 4, 0, 10, true},      {40, 40, 4, 0, 9, false},      {40, 40, 5, 0, 0, true},
        {40, 40, 5, 0, 90001, false},
    });
    // A plastic modulus equal to the elastic one is refused.
    Run({{31, 31, 7, 0, 200000, true}, {31, 31, 8, 0, 200000, false}, {31, 31, 8, 0, 199999, true}});
}

// In grid 133, row 1 holds the force at the start and row 3 the force at the end. Column 2 gets 40
// in row 1 first; row 3 then takes 40 and 100 and refuses 39 and 101. The rule works within a
// column: column 1, where no start force was stored, takes 0.
TEST_F(RangeChecks, AnchorageAndDuctBounds) {
    Run({
        {32, 32, 0, 0, 200, true},     {32, 32, 0, 0, 201, false},    {32, 32, 0, 0, -1, false},
        {33, 32, 3, 0, 5, true},       {33, 33, 3, 0, 4.9, false},    {39, 39, 4, 0, 20, true},
        {39, 39, 4, 0, 20.5, false},   {35, 35, 5, 0, 100, true},     {35, 35, 6, 0, 98.5, false},
        {35, 35, 6, 0, 10, true},
        // anchorage ends: the row is the quantity, the column the end type
        {32, 131, 0, 0, 1000, true},   {32, 131, 3, 0, 1001, false},  {32, 131, 1, 1, 100, true},
        {32, 131, 1, 1, 100.5, false}, {32, 131, 2, 2, 10000, true},  {32, 131, 2, 2, -1, false},
    });
    // The force at the end of the transition lies between the force at its
    // start and 100.
    Run({{33, 133, 2, 1, 40, true}, {33, 133, 2, 3, 40, true}, {33, 133, 2, 3, 39, false},
         {33, 133, 2, 3, 100, true}, {33, 133, 2, 3, 101, false}, {33, 133, 1, 3, 0, true}});
    // Ducts: the cable counts rise row by row up to the anchorage size.
    auto& bonded = dynamic_cast<DefBondedStrand&>(Item(33));
    // The anchorage size is the ceiling for the cable counts below: 10 is accepted and 11 refused,
    // in row 0 as well as in row 2.
    bonded.anchorages.At(0).anchorageSize = 10;
    // Adds two rows, so that rows 0 to 2 exist for the rising counts.
    bonded.ducts.Get(0)->InsertSlices(0, 1, 2);
    // Row 0 goes back from 10 to 4 on purpose: with 10 left there, no count in row 1 could be
    // higher and still fit the anchorage. Row 1 then refuses 4 and takes 5, and row 2 refuses 5
    // and takes 10. In the flat duct, column 4 stops at 15 with 60 in column 1, although column 3
    // holds 200; column 2 takes 60, equal to column 1, and refuses 59.
    Run({
        {33, 134, 0, 0, 1, true},      {33, 134, 0, 0, 0, false},     {33, 134, 0, 0, 10, true},
        {33, 134, 0, 0, 11, false},    {33, 134, 0, 0, 4, true},      {33, 134, 0, 1, 4, false},
        {33, 134, 0, 1, 5, true},      {33, 134, 0, 2, 5, false},     {33, 134, 0, 2, 10, true},
        {33, 134, 0, 2, 11, false},
        // a round duct (no depth) is sized by its diameter
        {33, 134, 3, 0, 60, true},     {33, 134, 3, 0, 4.9, false},   {33, 134, 3, 0, 999, true},
        {33, 134, 3, 0, 1000, false},  {33, 134, 3, 0, 60, true},     {33, 134, 4, 0, 15, true},
        {33, 134, 4, 0, 15.5, false},  {33, 134, 5, 0, 30, true},     {33, 134, 5, 0, 30.5, false},
        {33, 134, 6, 0, 0.001, true},  {33, 134, 6, 0, 21, false},    {33, 134, 7, 0, 0.00001, true},
        {33, 134, 8, 0, 0, false},     {33, 134, 9, 0, 500, true},    {33, 134, 9, 0, 90001, false},
        // a flat duct by its depth
        {33, 134, 1, 1, 60, true},     {33, 134, 3, 1, 200, true},    {33, 134, 4, 1, 15, true},
        {33, 134, 4, 1, 15.5, false},  {33, 134, 1, 1, 4, false},     {33, 134, 1, 1, 60, true},
        {33, 134, 2, 1, 60, true},     {33, 134, 2, 1, 59, false},
    });
    auto& unbonded = dynamic_cast<DefUnbondedMultiStrand&>(Item(35));
    unbonded.anchorages.At(0).anchorageSize = 3;
    // The ceiling works the same way in item 35: 3 passes and 4 does not. The third edit repeats
    // the count of 3 under sub index 5 and expects it to pass there too.
    Run({{35, 136, 0, 0, 3, true, 0}, {35, 136, 0, 0, 4, false, 0}, {35, 136, 0, 0, 3, true, 5}});
    EXPECT_TRUE(Item(35).IsCellValueValid(10, 0, 136, 0, nullptr));
    EXPECT_TRUE(Item(32).IsCellValueValid(4, 4, 131, 0, nullptr));
    // Unlike the places without a range just above, a negative column is refused.
    EXPECT_FALSE(Item(32).IsCellValueValid(-1, 0, 132, 0, nullptr));
}

// The check on a default flag does more than answer: it corrects the flags of the whole table. The
// test writes a flag as a click would, calls the check and then reads back all three rows.
TEST_F(RangeChecks, DefaultRowsStayExclusive) {
    auto& strand = dynamic_cast<DefStrand&>(Item(31));
    // Two insertions, so that rows 0 to 2 exist; the two anchorage tables get the same number of
    // rows below.
    strand.InsertRow(-1, 31);
    strand.InsertRow(-1, 31);
    auto& bonded = dynamic_cast<DefBondedStrand&>(Item(32));
    bonded.anchorages.InsertSlices(0, 1, 2);
    auto& unbonded = dynamic_cast<DefUnbondedMultiStrand&>(Item(35));
    unbonded.anchorages.InsertSlices(0, 1, 2);
    // Returns a pointer into the record, so that writing through it changes the cell itself. It is
    // fetched again for each use instead of being kept across a check.
    auto flagOf = [](CGridDataItem& item, int col, int row, int grid) {
        CellValueRef ref;
        EXPECT_TRUE(item.GetCellValuePointer(ref, col, row, grid, 0, nullptr));
        return ref.AsChar();
    };
    // Order: item, flag column, grid, update mark. In these three tables the mark has the same
    // number as the grid.
    const struct {
        CGridDataItem* item;
        int col, grid, mark;
    } tables[] = {{&strand, 16, 31, 31}, {&bonded, 7, 32, 32}, {&unbonded, 7, 35, 35}};
    for (const auto& t : tables) {
        // Adds the grid number to a failure message, since the same expectations run for three
        // tables.
        SCOPED_TRACE(t.grid);
        // Ticking a row makes it the only default.
        for (int r : {1, 2}) {
            // Cleared in each round, or the mark left by the first tick would hide a missing one
            // after the second.
            materials->ClearNeedsUpdate(t.mark);
            *flagOf(*t.item, t.col, r, t.grid) = 'Y';
            // In the second round rows 1 and 2 both hold 'Y' when the check starts. It has to keep
            // the row it was called for, not the first or the last ticked one it finds.
            EXPECT_TRUE(t.item->IsCellValueValid(t.col, r, t.grid, 0, nullptr));
            for (int other = 0; other < 3; ++other)
                EXPECT_EQ(*flagOf(*t.item, t.col, other, t.grid), other == r ? 'Y' : 'N') << other;
            EXPECT_TRUE(materials->NeedsUpdate(t.mark));
        }
        // Unticking the only default leaves it ticked.
        *flagOf(*t.item, t.col, 2, t.grid) = 'N';
        // The return value is true although the 'N' does not survive: the check accepts the edit
        // and ticks the row again, so a caller has to read the cell again to know what it holds.
        // Row 0 staying 'N' shows that the default is not handed to another row.
        EXPECT_TRUE(t.item->IsCellValueValid(t.col, 2, t.grid, 0, nullptr));
        EXPECT_EQ(*flagOf(*t.item, t.col, 2, t.grid), 'Y');
        EXPECT_EQ(*flagOf(*t.item, t.col, 0, t.grid), 'N');
    }
}

// Unlike the bounds test, whose size row has no breaking load, this one fills the record so that a
// curve can be fitted. The check then refits, and its answer depends on the curve as well as on
// the bounds.
TEST_F(RangeChecks, StrandChecksMarkTheChartAfterARefit) {
    auto& strand = dynamic_cast<DefStrand&>(Item(31));
    StrandSizeRecord& s = strand.sizes.At(0);
    s.area = 98.6f;
    s.breakingLoad = 184.0f;
    s.onePercentStress = 90.0f;
    s.breakingStrain = 0.035f;
    s.elasticModulus = 195000.0f;
    s.plasticModulus = 5000.0f;
    // Cleared first, so that a mark seen afterwards comes from the refit and not from building the
    // list.
    materials->ClearNeedsUpdate(193);
    Run({{31, 31, 2, 0, 184, true}});
    EXPECT_TRUE(materials->NeedsUpdate(193));
    // The refit also records which row the curve belongs to.
    EXPECT_EQ(strand.fittedRow, 0);
    // A value that passes its bounds but makes the curve illogical.
    Run({{31, 31, 4, 0, 98, false}});
    // One message in the whole test: the successful refit was silent and the refused one reported
    // itself. The same 98 in column 4 passes in PrestressingSteelBounds, where the row cannot be
    // fitted.
    EXPECT_EQ(ui.messages.size(), 1u);
    // Fields that need no refit leave the chart alone.
    materials->ClearNeedsUpdate(193);
    // Column 9 is not part of the curve, so the value is accepted and mark 193 stays clear.
    Run({{31, 31, 9, 0, 2.5, true}});
    EXPECT_FALSE(materials->NeedsUpdate(193));
}

}  // namespace
