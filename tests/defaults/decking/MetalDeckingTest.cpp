// Metal decking: a new item, its rows, the consistency of a sheet's
// profile, the value limits, the selected supplier, the choice lists, the
// record gates and the frame's metal-deck layers that follow the selected
// supplier's sheets.
#include <gtest/gtest.h>

#include "defaults/decking/DefMetalDecking.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitFormat.h"
#include "document/dataset/FrameDataSets.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "tests/defaults/items/ItemTestSupport.h"
#include "tests/document/FrameTestSupport.h"

namespace {

using itemtest::DefaultsDoc;
using itemtest::ItemFixture;

class MetalDecking : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        // The choice lists show the units of the format in use.
        if (CUserDefinedFormat* inUse = CUnitFormatProvider::GetFormatInUse())
            inUse->SetBaseFormat(CSIFormat::GetInstance());
    }
    // A sheet of thickness 1 and width 600 with one properties row.
    void OneSheet(DefMetalDecking& d, int supplier = 0) {
        d.AddSheet(-1, 30, supplier);
        d.AddProfileRow(-1, 607, supplier, d.suppliers.At(supplier).sheets.GetExtent(0) - 1);
        DeckSheetProperties& p = d.suppliers.At(supplier).profiles.At(0).properties.At(0);
        p.thickness = 1;
        p.width = 600;
        p.height = 55;
    }
};

TEST_F(MetalDecking, ANewItemHasOneUnnamedSelectedSupplier) {
    DefMetalDecking d;
    ASSERT_EQ(d.suppliers.GetExtent(0), 1);
    EXPECT_EQ(d.GetActiveSupplierIndex(), 0);
    EXPECT_EQ(d.GetSupplierName(0), "");
    EXPECT_EQ(d.GetRecordCount(30, 0, nullptr), 0);
    EXPECT_EQ(d.GetDeckingChoiceList(0), " \tSheet Designation\tYield Stress\tDescription\n");
    EXPECT_EQ(d.GetOwnerGridId(30), 625);
    EXPECT_EQ(d.GetOwnerGridId(609), 30);
    EXPECT_EQ(d.GetOwnerGridId(625), -1);
    for (float f : d.reservedFloats) EXPECT_EQ(f, 0.0f);

    d.AddSupplier(-1);
    EXPECT_EQ(d.suppliers.At(1).selected, 'N');
    EXPECT_EQ(d.GetActiveSupplierIndex(), 0);
    d.AddSheet(-1, 31, 0);  // another grid: nothing
    EXPECT_EQ(d.suppliers.At(0).sheets.GetExtent(0), 0);
    d.AddSheet(-1, 30, 0);
    EXPECT_EQ(d.suppliers.At(0).sheets.GetExtent(0), d.suppliers.At(0).profiles.GetExtent(0));
    EXPECT_EQ(d.suppliers.At(0).sheets.At(0).flexuralRebarForShear, 'N');
    d.DeleteSheets(0, 2, 30, 0);  // past the end: nothing removed
    EXPECT_EQ(d.suppliers.At(0).sheets.GetExtent(0), 1);
    d.DeleteSheets(0, 1, 30, 0);
    EXPECT_EQ(d.suppliers.At(0).profiles.GetExtent(0), 0);

    // A copy is deep.
    d.suppliers.At(0).name = "Acme";
    DefMetalDecking copy(d);
    copy.suppliers.At(0).name = "Other";
    EXPECT_EQ(d.GetSupplierName(0), "Acme");
}

TEST_F(MetalDecking, TheProfileOfASheetIsCheckedAgainstItsArea) {
    DefMetalDecking d;
    OneSheet(d);
    DeckSheetProfile& profile = d.suppliers.At(0).profiles.At(0);
    DeckSheetProperties& p = profile.properties.At(0);
    d.AddProfileRow(-1, 608, 0, 0);
    DeckFlange& f = profile.flanges.At(0);
    f.width = 100;
    f.count = 2;
    struct Case {
        float area, centroid, height;
        int consistent;
    };
    const Case cases[] = {{200, 0.5f, 0, 1}, {201, 0.5f, 0, 0}, {0, 0, 0, 1}, {200, 49.5f, 50, 1}, {200, 0.5f, 50, 0}};
    for (const Case& c : cases) {
        p.area = c.area;
        p.centroidFromBottom = c.centroid;
        f.heightFromSoffit = c.height;
        EXPECT_EQ(d.IsSheetProfileConsistent(0, 0, 0), c.consistent) << c.area << " " << c.height;
    }
    // Voids take no part.
    p.area = 200;
    p.centroidFromBottom = 0.5f;
    f.heightFromSoffit = 0;
    d.AddProfileRow(-1, 610, 0, 0);
    profile.voids.At(0).height = 30;
    EXPECT_EQ(d.IsSheetProfileConsistent(0, 0, 0), 1);
    // A non-zero area without flanges or webs is not.
    DefMetalDecking bare;
    OneSheet(bare);
    bare.suppliers.At(0).profiles.At(0).properties.At(0).area = 100;
    EXPECT_EQ(bare.IsSheetProfileConsistent(0, 0, 0), 0);
}

TEST_F(MetalDecking, ValuesOutsideTheirLimitsAreRefused) {
    DefMetalDecking d;
    OneSheet(d);
    d.AddProfileRow(-1, 608, 0, 0);
    d.AddProfileRow(-1, 609, 0, 0);
    d.AddProfileRow(-1, 610, 0, 0);
    struct Case {
        int grid, field;
        float value;
        bool valid;
    };
    const Case cases[] = {
        {30, 1, 9, false},     {30, 1, 10, true},      {30, 1, 999, true},    {30, 1, 1000, false},
        {30, 6, -1, true},     {30, 6, 1.5f, true},    {30, 6, 0.5f, false},  {30, 8, -1, true},
        {30, 8, 0.8f, true},   {30, 8, 1.2f, false},   {607, 6, 600, true},   {607, 6, 599, false},
        {608, 0, 601, false},  {608, 0, 600, true},    {609, 1, 56, false},   {610, 1, 0.5f, false},
    };
    for (const Case& c : cases) {
        CellValueRef v;
        ASSERT_TRUE(d.CellOf(v, c.field, 0, c.grid, c.grid == 30 ? 0 : 0, 0)) << c.grid;
        *v.AsFloat() = c.value;
        EXPECT_EQ(d.IsValueValid(c.field, 0, c.grid, 0, 0), c.valid) << c.grid << " " << c.field << " " << c.value;
    }
    // Counts: a flange needs one, a web may have none; 99 is the most.
    auto count = [&](int grid, int field, short n) {
        CellValueRef v;
        d.CellOf(v, field, 0, grid, 0, 0);
        *v.AsShort() = n;
        return d.IsValueValid(field, 0, grid, 0, 0);
    };
    EXPECT_FALSE(count(608, 2, 0));
    EXPECT_TRUE(count(609, 3, 0));
    EXPECT_TRUE(count(608, 2, 99));
    EXPECT_FALSE(count(609, 3, 100));
    // A void without widths takes up to 99; one void needs no spacing.
    EXPECT_TRUE(count(610, 6, 99));
    EXPECT_FALSE(count(610, 6, 100));
    DeckVoid& v = d.suppliers.At(0).profiles.At(0).voids.At(0);
    v.count = 1;
    v.spacing = 0;
    EXPECT_TRUE(d.IsValueValid(7, 0, 610, 0, 0));
    v.spacing = 5;
    EXPECT_FALSE(d.IsValueValid(7, 0, 610, 0, 0));
    v.count = 2;
    v.topWidth = 100;
    v.spacing = 500;
    EXPECT_TRUE(d.IsValueValid(7, 0, 610, 0, 0));
    v.spacing = 501;
    EXPECT_FALSE(d.IsValueValid(7, 0, 610, 0, 0));
    // Without a properties row every flange width is refused.
    DefMetalDecking empty;
    empty.AddSheet(-1, 30, 0);
    empty.AddProfileRow(-1, 608, 0, 0);
    empty.suppliers.At(0).profiles.At(0).flanges.At(0).width = 10;
    EXPECT_FALSE(empty.IsValueValid(0, 0, 608, 0, 0));
}

TEST_F(MetalDecking, TheSelectedSupplierChangesByTheFlagOrByName) {
    DefMetalDecking d;
    d.AddSupplier(-1);
    d.AddSupplier(-1);
    d.suppliers.At(1).name = "B";
    d.suppliers.At(2).name = "B";
    // Switching the selected supplier's own flag off keeps it selected.
    d.suppliers.At(0).selected = 'N';
    EXPECT_TRUE(d.IsValueValid(1, 0, 625, 0, 0));
    EXPECT_EQ(d.GetActiveSupplierIndex(), 0);
    // Another one's flag selects it, without a question outside a frame.
    d.suppliers.At(2).selected = 'Y';
    EXPECT_TRUE(d.IsValueValid(1, 2, 625, 0, 0));
    EXPECT_EQ(d.GetActiveSupplierIndex(), 2);
    EXPECT_EQ(d.suppliers.At(0).selected, 'N');
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(d.SelectSupplierByName("B"));  // the first of the name
    EXPECT_EQ(d.GetActiveSupplierIndex(), 1);
    EXPECT_FALSE(d.SelectSupplierByName("B"));  // already selected
    EXPECT_FALSE(d.SelectSupplierByName("nobody"));
    std::vector<std::string> names;
    d.GetSupplierNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"", "B", "B"}));
}

TEST_F(MetalDecking, InsideAFrameTheSelectedSuppliersSheetsCarryTheLayers) {
    DefaultsDoc materials(232);
    frametest::OwnerDoc frame;
    DocHost().SetCurrentDoc(232, &materials);
    FrameDataSets& sets = frame.Make();
    DocHost().SetCurrentDoc(232, nullptr);
    auto* d = dynamic_cast<DefMetalDecking*>(sets.GetItem(30, 0));
    ASSERT_NE(d, nullptr);
    InReinfDataSet* reinf = sets.GetReinfDataSet();
    d->AddSupplier(-1);
    for (int i = 0; i < 3; ++i) {
        d->AddSheet(-1, 30, 0);
        d->AddSheet(-1, 30, 1);
    }
    // Two metal decks of strip 1 on sheets 1 and 2.
    auto setDecks = [reinf](std::initializer_list<int> sheets) {
        reinf->EnsureLayerCapacity(static_cast<int>(sheets.size()));
        reinf->layerCounts.At(1, 5) = static_cast<short>(sheets.size());
        int n = 0;
        for (int sheet : sheets) {
            ReinfLayer& l = reinf->Layer(1, 5, ++n);
            l.kind = 5;
            l.steelType = 3;
            l.materialIndex = static_cast<uint16_t>(sheet);
            l.materialRow = static_cast<short>(sheet);
        }
    };
    setDecks({1, 2});

    // A sheet inserted before the layers' sheets moves them on.
    d->AddSheet(0, 30, 0);
    EXPECT_EQ(reinf->Layer(1, 5, 1).materialRow, 2);
    // Edits of the supplier that is not selected leave them alone.
    d->AddSheet(0, 30, 1);
    d->DeleteSheets(0, 3, 30, 1);
    EXPECT_EQ(reinf->Layer(1, 5, 1).materialRow, 2);
    // A sheet in use is not deleted.
    ui.Reset();
    d->DeleteSheets(2, 1, 30, 0);
    EXPECT_EQ(d->suppliers.At(0).sheets.GetExtent(0), 4);
    EXPECT_EQ(ui.LastMessage(), "This material item is used in the data file and cannot be deleted. ");
    d->DeleteSheets(0, 1, 30, 0);
    EXPECT_EQ(reinf->Layer(1, 5, 1).materialRow, 1);

    // Another supplier is selected only after a yes, which clears the layers.
    ui.Reset();
    ui.answers = {plat::IdNo};
    d->suppliers.At(1).selected = 'Y';
    d->IsValueValid(1, 1, 625, 0, 0);
    EXPECT_EQ(d->GetActiveSupplierIndex(), 0);
    EXPECT_EQ(reinf->GetLayerCount(1, 5), 2);
    ui.answers = {plat::IdYes};
    d->suppliers.At(1).selected = 'Y';
    d->IsValueValid(1, 1, 625, 0, 0);
    EXPECT_EQ(d->GetActiveSupplierIndex(), 1);
    EXPECT_EQ(reinf->GetLayerCount(1, 5), 0);
    EXPECT_NE(ui.LastMessage().find("Change selected metal decking supplier"), std::string::npos);
    // Without the confirmation the layers go without a question.
    setDecks({0});
    ui.Reset();
    d->SetActiveSupplier(0, false);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(reinf->GetLayerCount(1, 5), 0);
}

TEST_F(MetalDecking, TheChoiceListsShowTheRowsOfTheSheet) {
    DefMetalDecking d;
    OneSheet(d);
    d.suppliers.At(0).profiles.At(0).properties.At(0).nominalSize = "1.0";
    const std::string properties = d.GetSheetPropertiesChoiceList(0, 0);
    EXPECT_EQ(properties.substr(0, properties.find('\n')),
              " \tNominal Size\tSheet Thickness\tSheet Width\tSheet Height\tSheet Area");
    EXPECT_EQ(properties.substr(properties.find('\n') + 1, 6), "0\t1.0\t");
    EXPECT_NE(properties.find("55"), std::string::npos) << properties;  // the sheet height
    const std::string sizes = d.GetNominalSizeChoiceList(0, 0, true);
    std::vector<std::string> lines;
    CMyUtil::SplitString(lines, sizes, "\n");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], " \tNominal Size\tSheet Thickness\tSheet Width");
    EXPECT_EQ(lines[1], "-1\t \t \t ");
    EXPECT_EQ(lines[2].substr(0, 6), "0\t1.0\t");
    EXPECT_EQ(d.GetDeckingChoiceList(-1), " \tSheet Designation\tYield Stress\tDescription\n");
}

TEST_F(MetalDecking, TheRecordKeepsEverySupplierAndOlderFilesTheirOwnBodies) {
    DefaultsDoc doc(232);
    auto* d = dynamic_cast<DefMetalDecking*>(doc.List().GetItem(30, 0));
    ASSERT_NE(d, nullptr);
    d->suppliers.At(0).name = "First";
    d->AddSupplier(-1);
    d->suppliers.At(1).name = "Second";
    OneSheet(*d, 1);
    d->reservedShorts[3] = 7;
    const std::vector<uint8_t> bytes = itemtest::Store(*d);
    DefaultsDoc read(232);
    read.SetFileVersion(itemtest::kCurrentVersion);
    auto* back = dynamic_cast<DefMetalDecking*>(read.List().GetItem(30, 0));
    ASSERT_TRUE(itemtest::Load(*back, bytes));
    EXPECT_TRUE(*back == *d);

    // 6215 to 6.5.16: one supplier's sheets and profiles only.
    itemtest::Bytes oneSupplier;
    oneSupplier.Floats(8).Shorts(8).Table({0}).Table({0});
    DefaultsDoc middle(232);
    middle.SetFileVersion(60516000);
    auto* m = dynamic_cast<DefMetalDecking*>(middle.List().GetItem(30, 0));
    m->AddSupplier(-1);
    ASSERT_TRUE(itemtest::Load(*m, oneSupplier.data));
    EXPECT_EQ(m->suppliers.GetExtent(0), 1);
    EXPECT_EQ(m->GetActiveSupplierIndex(), 0);
    // 6214: legacy tables read and dropped.
    itemtest::Bytes legacy;
    legacy.Floats(8).Shorts(8).Table({1}).Str("x").Floats(5).Str("y").I32(1).Table({1}).Str("r").Floats(14);
    DefaultsDoc oldest(232);
    oldest.SetFileVersion(6214);
    auto* o = dynamic_cast<DefMetalDecking*>(oldest.List().GetItem(30, 0));
    ASSERT_TRUE(itemtest::Load(*o, legacy.data));
    EXPECT_EQ(o->suppliers.GetExtent(0), 1);
    // A table head with two dimensions is refused.
    itemtest::Bytes bad;
    bad.Floats(8).Shorts(8).Table({1, 1});
    EXPECT_EQ(itemtest::LoadFailure(*back, bad.data), ArchiveException::badIndex);
}

}  // namespace
