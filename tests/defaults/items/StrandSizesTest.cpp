// The strand, wire and prestressing bar sizes: inserting and deleting sizes
// with their dependent items, size labels, the default size and the
// stress-strain curve fit.
#include <gtest/gtest.h>

#include "defaults/items/DefBondedStrand.h"
#include "defaults/items/DefPrestressBar.h"
#include "defaults/items/DefPretensionedStrand.h"
#include "defaults/items/DefStrand.h"
#include "defaults/items/DefUnbondedMonoStrand.h"
#include "defaults/items/DefUnbondedMultiStrand.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "platform/StringTable.h"
#include "tests/defaults/items/ItemTestSupport.h"

namespace {

class StrandSizes : public itemtest::ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        list = std::make_unique<CMaterialDataItemList>(&materialsDoc);
    }
    DefStrand& Strand(int id) { return *dynamic_cast<DefStrand*>(list->GetItem(id, 0)); }
    DefPrestressBar& Bar() { return *dynamic_cast<DefPrestressBar*>(list->GetItem(37, 0)); }
    std::unique_ptr<CMaterialDataItemList> list;
};

// A 12.7 mm strand of 1860 MPa that forms a curve.
StrandSizeRecord TypicalStrand() {
    StrandSizeRecord s;
    s.diameter = 12.7f;
    s.area = 98.6f;
    s.breakingLoad = 184.0f;
    s.onePercentStress = 90.0f;
    s.breakingStrain = 0.035f;
    s.elasticModulus = 195000.0f;
    s.plasticModulus = 5000.0f;
    return s;
}

TEST_F(StrandSizes, InsertingASizeInsertsItsDependentItemsAtTheSameIndex) {
    const struct {
        int id, grid;
        std::vector<int> dependents;
    } kinds[] = {{31, 31, {32, 33, 34, 35, 36}}, {38, 38, {39, 40}}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.id);
        DefStrand& strand = Strand(k.id);
        // Size 0's items carry data the new sizes start from.
        dynamic_cast<DefBondedStrand*>(list->GetItem(k.dependents[0], 0))->anchorages.At(0).anchorageSize = 7;
        strand.sizes.At(0).diameter = 15.2f;
        list->ClearNeedsUpdate(24);
        strand.InsertRow(-1, k.grid);  // appends
        strand.InsertRow(0, k.grid);   // before the first
        ASSERT_EQ(strand.sizes.GetExtent(0), 3);
        EXPECT_EQ(strand.sizes.Get(0), StrandSizeRecord());
        EXPECT_EQ(strand.sizes.Get(1).diameter, 15.2f);
        EXPECT_EQ(strand.sizes.Get(2), StrandSizeRecord());
        for (int dependent : k.dependents) {
            ASSERT_EQ(list->GetItemCount(dependent), 3) << dependent;
            for (int i = 0; i < 3; ++i) {
                CGridDataItem* item = list->GetItem(dependent, i);
                EXPECT_EQ(item->GetId(), dependent);
                EXPECT_EQ(item->GetItemList(), list.get());
                // Copies of size 0's item as it was.
                EXPECT_EQ(itemtest::Store(*item), itemtest::Store(*list->GetItem(dependent, 1))) << dependent;
            }
        }
        EXPECT_EQ(dynamic_cast<DefBondedStrand*>(list->GetItem(k.dependents[0], 2))->anchorages.Get(0).anchorageSize,
                  7);
        // (16, the frame's prestress data, is marked in a frame's copy.)
        EXPECT_TRUE(list->NeedsUpdate(24));
        EXPECT_TRUE(list->NeedsUpdate(k.grid));
        EXPECT_TRUE(list->NeedsUpdate(k.id == 31 ? 193 : 195));
    }
    // The other kind's items are untouched.
    EXPECT_EQ(list->GetItemCount(37), 1);
}

TEST_F(StrandSizes, ASizeWithoutDependentsGetsNewOnes) {
    DefStrand& wire = Strand(38);
    list->DeleteItems(39);
    list->DeleteItems(40);
    wire.InsertRow(-1, 38);
    ASSERT_EQ(list->GetItemCount(39), 1);
    ASSERT_EQ(list->GetItemCount(40), 1);
    EXPECT_NE(dynamic_cast<DefBondedStrand*>(list->GetItem(39, 0)), nullptr);
    EXPECT_EQ(list->GetItem(40, 0)->GetId(), 40);
    EXPECT_EQ(list->GetItem(40, 0)->GetItemList(), list.get());
}

TEST_F(StrandSizes, DeletingSizesRemovesTheirDependentItems) {
    DefStrand& strand = Strand(31);
    for (int i = 0; i < 3; ++i) strand.InsertRow(-1, 31);
    // Mark each size's items by their index.
    for (int i = 0; i < 4; ++i) {
        strand.sizes.At(i).diameter = static_cast<float>(i);
        dynamic_cast<DefUnbondedMonoStrand*>(list->GetItem(34, i))->tendons.At(0).drawIn = static_cast<float>(i);
    }
    strand.DeleteRows(1, 2, 31);
    ASSERT_EQ(strand.sizes.GetExtent(0), 2);
    EXPECT_EQ(strand.sizes.Get(1).diameter, 3.0f);
    for (int id : {32, 33, 34, 35, 36}) EXPECT_EQ(list->GetItemCount(id), 2) << id;
    EXPECT_EQ(dynamic_cast<DefUnbondedMonoStrand*>(list->GetItem(34, 1))->tendons.Get(0).drawIn, 3.0f);
    // A range past the end or a negative first row deletes nothing.
    for (auto [first, count] : {std::pair{1, 2}, std::pair{-1, 1}, std::pair{0, 0}}) {
        strand.DeleteRows(first, count, 31);
        EXPECT_EQ(strand.sizes.GetExtent(0), 2);
    }
    DefStrand& wire = Strand(38);
    wire.InsertRow(-1, 38);
    wire.InsertRow(-1, 38);
    wire.DeleteRows(0, 2, 38);
    EXPECT_EQ(wire.sizes.GetExtent(0), 1);
    EXPECT_EQ(list->GetItemCount(39), 1);
    EXPECT_EQ(list->GetItemCount(40), 1);
    EXPECT_EQ(list->GetItemCount(32), 2);
}

TEST_F(StrandSizes, BarSizesCarryTheirOwnTendonTables) {
    DefPrestressBar& bar = Bar();
    bar.bondedTables.Get(0)->At(0).ductDiameter = 40.0f;
    for (int id : {37, 24, 194}) list->ClearNeedsUpdate(id);
    bar.InsertRow(0, 37);
    ASSERT_EQ(bar.sizes.GetExtent(0), 2);
    ASSERT_EQ(bar.bondedTables.Count(), 2);
    ASSERT_EQ(bar.unbondedTables.Count(), 2);
    // Size 0 has fresh one-row tables, not copies; the old ones moved on.
    EXPECT_EQ(bar.bondedTables.Get(0)->GetExtent(0), 1);
    EXPECT_EQ(bar.bondedTables.Get(0)->Get(0), TendonDuctRecord());
    EXPECT_EQ(bar.bondedTables.Get(1)->Get(0).ductDiameter, 40.0f);
    EXPECT_TRUE(list->NeedsUpdate(37));
    EXPECT_TRUE(list->NeedsUpdate(24));
    EXPECT_FALSE(list->NeedsUpdate(194));
    EXPECT_EQ(list->GetItemCount(32), 1);  // no dependent items for bars
    // Deleting every size empties the tables.
    bar.DeleteRows(0, 2, 37);
    EXPECT_EQ(bar.sizes.GetExtent(0), 0);
    EXPECT_EQ(bar.bondedTables.Count(), 0);
    EXPECT_EQ(bar.unbondedTables.Count(), 0);
    for (int sub : {-1, 0, 3}) {
        EXPECT_EQ(bar.GetRecordCount(137, sub, nullptr), 0);
        EXPECT_EQ(bar.GetRecordCount(138, sub, nullptr), 0);
    }
    EXPECT_FALSE(itemtest::HasCell(bar, 0, 0, 37));
    // A grid the operations do not serve changes nothing.
    bar.InsertRow(-1, 31);
    EXPECT_EQ(bar.sizes.GetExtent(0), 0);
    bar.InsertRow(-1, 37);
    EXPECT_EQ(bar.sizes.GetExtent(0), 1);
    EXPECT_EQ(bar.bondedTables.Count(), 1);
}

TEST_F(StrandSizes, SizeLabelsNameTheSizeForTheTree) {
    DefStrand& strand = Strand(31);
    strand.InsertRow(-1, 31);
    strand.sizes.At(0).diameter = 12.7f;
    strand.sizes.At(1).diameter = 15.2f;
    strand.sizes.At(1).description = "Super";
    // The diameter in the length unit of the grid's column in the format in use.
    const int unit = CUnitFormatProvider::GetFormatInUse()->GetColumnUnit(31, 1);
    std::string d0, d1;
    UnitConverter::FormatValue(12.7f, unit, d0, true);
    UnitConverter::FormatValue(15.2f, unit, d1, true);
    EXPECT_FALSE(d0.empty());
    EXPECT_EQ(strand.GetSizeLabel(31, 0), "Size 1: " + d0);
    EXPECT_EQ(strand.GetSizeLabel(31, 1), "Size 2: " + d1 + " Super");
    EXPECT_EQ(strand.GetSizeLabel(31, 2), "");
    EXPECT_EQ(strand.GetSizeLabel(31, -1), "");
}

TEST_F(StrandSizes, TheDefaultSizeIsTheFirstFlaggedRow) {
    DefStrand& strand = Strand(31);
    for (int i = 0; i < 3; ++i) strand.InsertRow(-1, 31);
    EXPECT_EQ(strand.GetDefaultRow(31), 0);
    strand.sizes.At(1).defaultSize = 'Y';
    strand.sizes.At(3).defaultSize = 'Y';
    EXPECT_EQ(strand.GetDefaultRow(31), 1);
    strand.sizes.Create(StrandSizeRecord(), 0);
    EXPECT_EQ(strand.GetDefaultRow(31), 0);
}

TEST_F(StrandSizes, ACurveIsFittedCachedAndDrawn) {
    DefStrand& strand = Strand(31);
    strand.sizes.At(0) = TypicalStrand();
    ASSERT_TRUE(strand.FitStressStrainCurve(0));
    EXPECT_EQ(strand.fittedRow, 0);
    EXPECT_GT(strand.curveN, 0.0f);
    EXPECT_GT(strand.curveK, 0.0f);
    EXPECT_TRUE(ui.messages.empty());
    float force = -1, strain = -1;
    ASSERT_TRUE(strand.GetForceAtStrain(0, 0, &force, &strain));
    EXPECT_EQ(force, 0.0f);
    EXPECT_EQ(strain, 0.0f);
    // Points up to the breaking strain; the curve rises to about the
    // breaking load.
    int steps = 0;
    float last = 0;
    while (strand.GetForceAtStrain(0, steps, &force, &strain)) {
        EXPECT_GE(force, last - 1e-3f);
        last = force;
        ++steps;
    }
    EXPECT_EQ(steps, 36);  // 0 to 0.035
    EXPECT_NEAR(last, 184.0f, 184.0f * 0.05f);
    EXPECT_NEAR(strain, 3.6f, 1e-4f);
    // A size that lacks a value is not fitted, and no curve is drawn.
    strand.InsertRow(-1, 31);
    EXPECT_TRUE(strand.FitStressStrainCurve(1));
    EXPECT_EQ(strand.fittedRow, 0);
    EXPECT_FALSE(strand.GetForceAtStrain(1, 1, &force, &strain));
}

TEST_F(StrandSizes, CurvesThatCannotBeFormedGiveNoCurveAndTheMessage) {
    DefStrand& strand = Strand(38);
    strand.InsertRow(-1, 38);
    StrandSizeRecord illogical = TypicalStrand();
    illogical.onePercentStress = 100.0f;  // yields at the breaking stress
    StrandSizeRecord endless = TypicalStrand();  // the fit never reaches its tolerance
    endless.area = 85.0f;
    endless.breakingLoad = 300.0f;
    endless.onePercentStress = 12.0f;
    endless.breakingStrain = 0.05f;
    endless.elasticModulus = 200000.0f;
    endless.plasticModulus = 46000.0f;
    for (const StrandSizeRecord& s : {illogical, endless}) {
        ui.Reset();
        strand.sizes.At(0) = TypicalStrand();
        ASSERT_TRUE(strand.FitStressStrainCurve(0));
        strand.sizes.At(1) = s;
        EXPECT_FALSE(strand.FitStressStrainCurve(1));
        EXPECT_EQ(strand.curveN, 0.0f);
        EXPECT_EQ(strand.curveK, 0.0f);
        EXPECT_EQ(strand.fittedRow, -1);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Tendon 1, Prestress Steel Properties result in illogical stress/strain curve");
        // The range check refuses the value that made the curve.
        EXPECT_FALSE(strand.IsCellValueValid(1, 1, 38, 0, nullptr));
    }
}

}  // namespace
