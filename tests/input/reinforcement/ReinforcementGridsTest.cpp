// The cell interface of the reinforcement grids, the validation of edited
// cells and the data set's reactions, driven as the grid views drive them:
// a value is stored through GetCellValuePointer, then IsCellValueValid and
// OnCellValueChanged are asked.
#include <cmath>

#include "defaults/decking/DefMetalDecking.h"
#include "defaults/items/DefCarbonFiber.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefReinBar.h"
#include "tests/input/reinforcement/ReinforcementTestSupport.h"

using reinftest::ReinforcementFrame;

namespace {

class ReinforcementGrids : public ReinforcementFrame {
protected:
    void SetUp() override {
        ReinforcementFrame::SetUp();
        doc = NewFrame();
        ASSERT_NE(doc, nullptr);
        r = &Reinf(*doc);
        r->interactive = 0;
        // Three top zones of strip 1 over the frame: [start, col 2 - 1000],
        // [.., col 3 - 1000], [.., end]; the middle one a mesh.
        ReinfLayer zone;
        zone.placementType = 4;
        GiveLayers(*r, 1, 0, 3, zone);
        SetEnds(0, 1, 1, -1500.0f, 2, -1000.0f);
        SetEnds(0, 2, 2, -1000.0f, 3, -1000.0f);
        SetEnds(0, 3, 3, -1000.0f, 4, Spans(*doc).spanLength.Get(4));
        r->Layer(1, 0, 2).steelType = 1;
        r->Layer(1, 0, 1).barSize = 2;
        r->Layer(1, 0, 1).numberOfBars = 4;
        // User-defined top layers: a bar, a mesh and an FRP layer.
        ReinfLayer user;
        GiveLayers(*r, 1, 2, 3, user);
        for (int i = 1; i <= 3; ++i) {
            SetEnds(2, i, 2, 0.0f, 3, 0.0f);
            r->Layer(1, 2, i).steelType = static_cast<short>(i - 1);
        }
    }
    void TearDown() override {
        Close(doc);
        ReinforcementFrame::TearDown();
    }
    void SetEnds(int kind, int layer, short lc, float ld, short rc, float rd) {
        ReinfLayer& l = r->Layer(1, kind, layer);
        l.leftRefColumn = l.prevLeftRefColumn = lc;
        l.leftDistance = ld;
        l.rightRefColumn = l.prevRightRefColumn = rc;
        l.rightDistance = rd;
    }
    // Stores a value as the grid view does and asks whether it is valid.
    template <class T>
    bool Edit(int grid, int field, int record, T value) {
        CellValueRef ref;
        EXPECT_TRUE(r->GetCellValuePointer(ref, field, record, grid, 0, nullptr));
        if constexpr (std::is_same_v<T, float>) {
            if (!ref.AsFloat()) return false;
            *ref.AsFloat() = value;
        } else {
            if (!ref.AsShort()) return false;
            *ref.AsShort() = static_cast<short>(value);
        }
        return r->IsCellValueValid(field, record, grid, 0, nullptr);
    }
    CFrameDoc* doc = nullptr;
    InReinfDataSet* r = nullptr;
};

}  // namespace

TEST_F(ReinforcementGrids, RecordCountsTitlesAndEmptyGrids) {
    const struct {
        int grid, records;
    } cases[] = {{12, 6}, {123, 2}, {118, 3}, {119, 1}, {120, 3}, {121, 0}, {122, 0}, {611, 0}, {5, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(r->GetRecordCount(c.grid, 0, nullptr), c.records) << c.grid;
        EXPECT_EQ(r->IsGridEmpty(c.grid, 0, 0, 0, 0), c.records <= 0) << c.grid;
    }
    // The row labels follow the longest list.
    EXPECT_EQ(r->rowLabels.GetExtent(0), 4);
    EXPECT_STREQ(r->rowLabels.Get(3).c_str(), "3");
    EXPECT_STREQ(r->rowLabels.Get(0).c_str(), "");
    // The middle strip's grids once it is shown.
    r->currentStrip = 1;
    EXPECT_EQ(r->GetRecordCount(118, 0, nullptr), 1);
    EXPECT_EQ(r->GetRecordCount(120, 0, nullptr), 0);
    r->currentStrip = 0;

    auto* decking = dynamic_cast<DefMetalDecking*>(doc->GetDataSets()->GetItem(30, 0));
    ASSERT_NE(decking, nullptr);
    const std::string supplier = decking->GetSupplierName(decking->GetActiveSupplierIndex());
    EXPECT_EQ(r->GetGridTitle(611), "Metal Decking - " + supplier);
    EXPECT_EQ(r->GetGridTitle(118), "");
    CellValueRef corner;
    ASSERT_TRUE(r->GetCellValuePointer(corner, -1, -2, 611, 0, nullptr));
    EXPECT_EQ(corner.AsText(), &r->deckSupplierName);
    ASSERT_TRUE(r->GetCellValuePointer(corner, -1, -2, 118, 0, nullptr));
    EXPECT_EQ(corner.AsInt(), &r->currentStrip);
}

TEST_F(ReinforcementGrids, CellsReachTheirFields) {
    CellValueRef ref;
    ASSERT_TRUE(r->GetCellValuePointer(ref, 2, 3, 12, 0, nullptr));
    EXPECT_EQ(ref.AsShort(), &r->generalReinf.At(3).numberOfLegs);
    ASSERT_TRUE(r->GetCellValuePointer(ref, 6, 1, 123, 0, nullptr));
    EXPECT_EQ(ref.AsChar(), &r->arrangementRules.At(1).staggerBars);
    ASSERT_TRUE(r->GetCellValuePointer(ref, 6, 1, 118, 0, nullptr));
    EXPECT_EQ(ref.AsFloat(), &r->Layer(1, 0, 2).rightDistance);
    ASSERT_TRUE(r->GetCellValuePointer(ref, 19, 0, 120, 0, nullptr));
    EXPECT_EQ(ref.AsShort(), &r->Layer(1, 2, 1).afterPreExisting);
    r->GetRecordCount(118, 0, nullptr);  // as a view asks before it draws
    ASSERT_TRUE(r->GetCellValuePointer(ref, -1, 1, 118, 0, nullptr));
    EXPECT_STREQ(ref.AsText()->c_str(), "2");
    // Not cells of the grids.
    for (auto [grid, field, record] : {std::tuple{12, 3, 0}, {12, 0, -1}, {123, 7, 0}, {118, 17, 0}, {118, 0, -1},
                                       {120, 20, 0}, {611, 10, 0}, {611, 0, -1}, {7, 0, 0}})
        EXPECT_FALSE(r->GetCellValuePointer(ref, field, record, grid, 0, nullptr)) << grid << " " << field;
    // A stray write past the layers changes no layer and no later default.
    ASSERT_TRUE(r->GetCellValuePointer(ref, 2, 40, 118, 0, nullptr));
    *ref.AsFloat() = 999.0f;
    EXPECT_FLOAT_EQ(r->layers.Get(1, 0, 41).leftDistance, 0.0f);
    EXPECT_FLOAT_EQ(r->layers.defaultValue.leftDistance, 0.0f);
}

TEST_F(ReinforcementGrids, CellStates) {
    InGeneralDataSet& general = *doc->GetDataSets()->GetGeneralDataSet();
    general.designCodeIdx = 2;
    const struct {
        int grid, field, record, state;
    } cases[] = {
        {12, 0, 0, 0}, {12, 1, 0, 2}, {12, 1, 1, 2}, {12, 1, 2, 0}, {12, 2, 1, 2}, {12, 2, 3, 0}, {12, 2, 5, 0},
        {12, 3, 2, 3}, {12, 0, -1, 3},
        {123, 2, 1, 2}, {123, 2, 0, 0}, {123, 3, 0, 2}, {123, 4, 0, 2}, {123, 3, 1, 0}, {123, 7, 0, 3},
        // The first zone's left end and the last zone's right end.
        {118, 1, 0, 1}, {118, 2, 0, 1}, {118, 1, 1, 0}, {118, 5, 2, 1}, {118, 6, 2, 1}, {118, 5, 1, 0},
        // Mesh zone: no number of bars or spacing; no minimum asked: field 15 blank.
        {118, 12, 1, 2}, {118, 13, 1, 2}, {118, 12, 0, 0}, {118, 15, 0, 0}, {118, 15, 2, 2}, {118, 17, 0, 3},
        {118, 0, -1, 3},
        // User layers: bar, mesh, FRP.
        {120, 3, 0, 0}, {120, 3, 2, 2}, {120, 5, 2, 2}, {120, 12, 2, 2}, {120, 14, 2, 0}, {120, 14, 1, 2},
        {120, 15, 1, 2}, {120, 15, 2, 2}, {120, 15, 0, 0}, {120, 16, 0, 2}, {120, 16, 1, 0}, {120, 17, 2, 2},
        {120, 18, 2, 2}, {120, 18, 1, 0}, {120, 19, 0, 0}, {120, 20, 0, 3},
        {611, 0, 0, 0}, {611, 9, 0, 0}, {611, 10, 0, 3}, {611, 0, -1, 3}, {9, 0, 0, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r->GetCellState(c.field, c.record, c.grid, 0, nullptr), c.state)
            << "grid " << c.grid << " field " << c.field << " record " << c.record;
    // Punching shear legs are read-only under the codes 0, 9, 11 and 12.
    for (int code : {0, 9, 11, 12}) {
        general.designCodeIdx = code;
        EXPECT_EQ(r->GetCellState(2, 5, 12, 0, nullptr), 1) << code;
    }
    // A single zone has both ends read-only.
    EXPECT_EQ(r->GetCellState(1, 0, 119, 0, nullptr), 1);
    EXPECT_EQ(r->GetCellState(6, 0, 119, 0, nullptr), 1);
}

TEST_F(ReinforcementGrids, ColumnsWithheldByTheScans) {
    const struct {
        int grid, field;
        bool offered;
    } cases[] = {
        // A mesh zone in the face withholds the staggers; the numbers and
        // the minimum placing are decided by the first zone that tells.
        {118, 3, false}, {118, 7, false}, {118, 12, true}, {118, 15, true}, {118, 0, true}, {118, 16, true},
        // One bottom zone of bars with a size and no minimum asked for.
        {119, 3, true}, {119, 12, true}, {119, 13, true}, {119, 15, false},
        // Bar, mesh and FRP user layers offer everything.
        {120, 3, true}, {120, 14, true}, {120, 16, true},
        // No layers: the scanned columns are withheld.
        {121, 3, false}, {121, 9, false}, {121, 14, false}, {121, 16, false}, {121, 17, false}, {121, 0, true},
        {611, -1, true}, {611, 9, true}, {611, 10, false}, {12, 2, true}, {123, 6, true}, {7, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r->IsFieldEnabled(c.field, c.grid, 0, nullptr), c.offered) << c.grid << " " << c.field;
    // With the mesh zone first, the numbers and the placing are withheld.
    std::swap(r->Layer(1, 0, 1), r->Layer(1, 0, 2));
    EXPECT_FALSE(r->IsFieldEnabled(12, 118, 0, nullptr));
    EXPECT_FALSE(r->IsFieldEnabled(15, 118, 0, nullptr));
    // Only an FRP layer: no staggers, no mesh columns, numbers offered.
    r->layerCounts.At(1, 2) = 0;
    ReinfLayer frp;
    frp.steelType = 2;
    GiveLayers(*r, 1, 3, 1, frp);
    EXPECT_FALSE(r->IsFieldEnabled(3, 121, 0, nullptr));
    EXPECT_TRUE(r->IsFieldEnabled(14, 121, 0, nullptr));
    EXPECT_FALSE(r->IsFieldEnabled(17, 121, 0, nullptr));
    // A zone with a minimum asked for offers its placing.
    r->Layer(1, 1, 1).minSteelPercent = 0.2f;
    EXPECT_TRUE(r->IsFieldEnabled(15, 119, 0, nullptr));
}

TEST_F(ReinforcementGrids, ChoiceListsComeFromTheMaterials) {
    FrameDataSets& sets = *doc->GetDataSets();
    auto* bar = dynamic_cast<DefReinBar*>(sets.GetItem(27, 0));
    auto* mesh = dynamic_cast<DefMesh*>(sets.GetItem(28, 0));
    auto* frp = dynamic_cast<DefCarbonFiber*>(sets.GetItem(29, 0));
    auto* deck = dynamic_cast<DefMetalDecking*>(sets.GetItem(30, 0));
    ASSERT_TRUE(bar && mesh && frp && deck);
    // Before Update the lists are the placeholder.
    EXPECT_EQ(r->GetChoiceList(611, 2, 8).choices, "0\tfake 0\n1\tfake 1\n2\tfake 2\n");
    r->Update();
    const std::string barTypes = bar->GetBarTypeChoiceList();
    EXPECT_EQ(r->GetChoiceList(12, 2, 1).choices, barTypes);
    EXPECT_EQ(r->GetChoiceList(12, 3, 1).choices, mesh->GetMeshTypeChoiceList(false));
    EXPECT_EQ(r->GetChoiceList(12, 4, 1).choices, barTypes);
    EXPECT_EQ(r->GetChoiceList(12, 4, 1).columnWidths, "0,100,100,0,100,100");
    EXPECT_EQ(r->GetChoiceList(12, 4, 2).choices,
              bar->GetBarSizeChoiceList(r->generalReinf.Get(2).materialIndex, false));
    // The user grids: bars, then meshes keyed after the bars, then FRP.
    const std::string joined = barTypes + mesh->GetMeshTypeChoiceList(bar->GetTypeCount() > 0) +
                               frp->GetFiberTypeChoiceList(bar->GetTypeCount() + mesh->GetTypeCount() > 0);
    EXPECT_EQ(r->GetChoiceList(120, 2, 1).choices, joined);
    EXPECT_EQ(r->GetChoiceList(120, 2, 1).textColumn, 3);
    // Zones take the sizes of the flexural bar or mesh type.
    const std::string barSizes = bar->GetBarSizeChoiceList(r->generalReinf.Get(0).materialIndex, false);
    for (int column : {10, 11, 12}) EXPECT_EQ(r->GetChoiceList(118, 2, column).choices, barSizes) << column;
    EXPECT_EQ(r->GetChoiceList(118, 3, 12).choices,
              mesh->GetMeshSizeChoiceList(r->generalReinf.Get(1).materialIndex, false));
    // A user layer's sizes follow its combined index.
    EXPECT_EQ(r->GetChoiceList(120, 2, 14).choices, r->GetSizeListOfIndex(r->Layer(1, 2, 1).materialIndex));
    EXPECT_EQ(r->GetChoiceList(611, 2, 1).choices, deck->GetDeckingChoiceList(deck->GetActiveSupplierIndex()));
}

TEST_F(ReinforcementGrids, CombinedIndexAndCoverForABar) {
    FrameDataSets& sets = *doc->GetDataSets();
    const int nBar = sets.GetItem(27, 0)->GetRecordCount(27, 0, nullptr);
    const int nMesh = sets.GetItem(28, 0)->GetRecordCount(28, 0, nullptr);
    const int nFrp = sets.GetItem(29, 0)->GetRecordCount(29, 0, nullptr);
    short index = -7;
    r->MakeMaterialIndex(&index, 0, 1);
    EXPECT_EQ(index, 1);
    r->MakeMaterialIndex(&index, 2, 1);
    EXPECT_EQ(index, nBar + nMesh + 1);
    r->MakeMaterialIndex(&index, 3, 0);
    EXPECT_EQ(index, nBar + nMesh + nFrp);
    r->MakeMaterialIndex(&index, 4, 0);  // no such kind: unchanged
    EXPECT_EQ(index, nBar + nMesh + nFrp);

    // A 16 mm bar under an axis depth limit of 30 mm.
    auto* bar = dynamic_cast<DefReinBar*>(sets.GetItem(27, 0));
    ASSERT_TRUE(bar && bar->Sizes(0));
    bar->Sizes(0)->Resize(std::max(2, bar->Sizes(0)->GetExtent(0)));
    bar->Sizes(0)->At(1).diameter = 16.0f;
    InGeneralDataSet& general = *sets.GetGeneralDataSet();
    general.topAxisDepthLimit = 30.0f;
    general.bottomAxisDepthLimit = 50.0f;
    const struct {
        short kind, steel;
        float cover, raised;
    } cases[] = {{2, 0, 10, 22}, {2, 0, 40, 40}, {4, 0, 10, 22}, {3, 0, 10, 42}, {2, 2, 10, 10}, {2, 3, 10, 10}};
    for (const auto& c : cases) {
        float cover = c.cover;
        r->RaiseCoverForBar(c.kind, c.steel, 0, 1, &cover);
        EXPECT_FLOAT_EQ(cover, c.raised) << c.kind << " " << c.steel << " " << c.cover;
    }
}

TEST_F(ReinforcementGrids, EditsOfZonesAreValidatedAsAViewAsksThem) {
    const InSpansDataSet& spans = Spans(*doc);
    const float col2 = spans.spanPosition.Get(2, 1);
    // Zone 1 runs from the frame start (0) to col 2 - 1000.
    const float zone1 = col2 - 1000.0f;
    const struct {
        int grid, field, record;
        float value;
        bool valid;
    } cases[] = {
        // The right end 100 mm from the left end, and 99.9 mm.
        {118, 6, 0, 100.0f - col2, true},
        {118, 6, 0, 99.9f - col2, false},
        {118, 2, 1, -1000.0f, true},
        // Staggers of a zone: 0.4 of its length at each end.
        {118, 3, 0, 0.4f * zone1, true},
        {118, 3, 0, 0.4f * zone1 + 1.0f, false},
        {118, 7, 0, 0.4f * zone1 + 1.0f, false},
        // Flange share: 100 % refused for a zone, accepted for a user layer.
        {118, 16, 0, 99.0f, true},
        {118, 16, 0, 100.0f, false},
        {120, 18, 0, 100.0f, true},
        {120, 18, 0, 100.5f, false},
        // Staggers of a user layer: 0.99 of its length together.
        {120, 3, 0, 0.99f * 6000.0f, true},
        {120, 3, 0, 0.99f * 6000.0f + 1.0f, false},
        {120, 3, 0, -1.0f, false},
        {120, 5, 0, 100.0f, true},
        {120, 5, 0, 100.5f, false},
        {120, 6, 0, -0.5f, false},
        // A user layer's right end beyond the frame end.
        {120, 8, 0, 20000.0f, false},
    };
    for (const auto& c : cases) {
        const ReinfLayer before = r->Layer(1, c.grid == 118 ? 0 : 2, c.record + 1);
        EXPECT_EQ(Edit(c.grid, c.field, c.record, c.value), c.valid)
            << "grid " << c.grid << " field " << c.field << " value " << c.value;
        r->Layer(1, c.grid == 118 ? 0 : 2, c.record + 1) = before;  // the view puts the old value back
    }
    // Reference columns: a zone's column must stay in the frame and before
    // its right column; a user layer's only within the columns.
    const struct {
        int grid, field, record;
        short column;
        bool valid;
    } columns[] = {
        {118, 1, 1, 1, true}, {118, 1, 1, 0, false}, {118, 5, 0, 5, false}, {118, 1, 1, 4, false},
        {120, 1, 0, 0, true}, {120, 1, 0, -1, false}, {120, 7, 0, 4, true}, {120, 7, 0, 5, false},
        {120, 7, 0, 1, false},
    };
    for (const auto& c : columns) {
        const ReinfLayer before = r->Layer(1, c.grid == 118 ? 0 : 2, c.record + 1);
        EXPECT_EQ(Edit(c.grid, c.field, c.record, c.column), c.valid)
            << "grid " << c.grid << " field " << c.field << " column " << c.column;
        r->Layer(1, c.grid == 118 ? 0 : 2, c.record + 1) = before;
    }
    // General rows and rules.
    EXPECT_FALSE(Edit(12, 2, 3, short(0)));
    EXPECT_TRUE(Edit(12, 2, 3, short(2)));
    EXPECT_TRUE(Edit(123, 2, 0, 1.0f));
    EXPECT_FALSE(Edit(123, 3, 1, 1.01f));
}

TEST_F(ReinforcementGrids, MetalDeckEditsAreValidated) {
    ReinfLayer deck;
    deck.steelType = 3;
    GiveLayers(*r, 1, 5, 1, deck);
    SetEnds(5, 1, 2, 0.0f, 3, 0.0f);
    EXPECT_TRUE(Edit(611, 8, 0, short(50)));
    EXPECT_FALSE(Edit(611, 8, 0, short(51)));
    EXPECT_FALSE(Edit(611, 3, 0, -1.0f));
    EXPECT_TRUE(Edit(611, 6, 0, 0.0f));
    EXPECT_FALSE(Edit(611, 5, 0, -6000.0f + 99.0f));
    EXPECT_TRUE(Edit(611, 5, 0, -6000.0f + 100.0f));
    EXPECT_FALSE(r->IsCellValueValid(10, 0, 611, 0, nullptr));
}
