// The cell interface of the reinforcement grids, the validation of edited
// cells and the data set's reactions, driven as the grid views drive them:
// a value is stored through GetCellValuePointer, then IsCellValueValid and
// OnCellValueChanged are asked.
#include <cmath>

#include "defaults/decking/DefMetalDecking.h"
#include "defaults/items/DefCarbonFiber.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefReinBar.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitFormat.h"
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
        {120, 18, 2, 2}, {120, 18, 1, 0}, {120, 19, 0, 0}, {120, 20, 0, 3}, {122, 19, 0, 3}, {122, 18, 0, 0},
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
        // The general layers have 19 fields, the top and bottom ones 20.
        {120, 19, true}, {121, 19, true}, {122, 19, false}, {122, 18, true},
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

    // The next pass after the layer is given a mesh gives it the mesh's
    // sizes, and the zones keep theirs.
    const std::string before = r->GetChoiceList(120, 2, 14).choices;
    r->Layer(1, 2, 1).materialIndex = static_cast<uint16_t>(bar->GetTypeCount());
    r->Update();
    EXPECT_EQ(r->GetChoiceList(120, 2, 14).choices, mesh->GetMeshSizeChoiceList(0, false));
    EXPECT_NE(r->GetChoiceList(120, 2, 14).choices, before);
    for (int column : {10, 11, 12}) EXPECT_EQ(r->GetChoiceList(118, 2, column).choices, barSizes) << column;
}

// The container tells its items of changed materials as it does after an
// edit of the materials: the reinforcement's rows list what the materials
// hold then, a bar type added since included.
TEST_F(ReinforcementGrids, ListsFollowTheMaterialsTheContainerReports) {
    FrameDataSets& sets = *doc->GetDataSets();
    auto* bar = dynamic_cast<DefReinBar*>(sets.GetItem(27, 0));
    auto* mesh = dynamic_cast<DefMesh*>(sets.GetItem(28, 0));
    auto* frp = dynamic_cast<DefCarbonFiber*>(sets.GetItem(29, 0));
    ASSERT_TRUE(bar && mesh && frp);
    sets.NotifyAllItems(2, 0);
    const std::string before = r->GetChoiceList(12, 2, 1).choices;
    EXPECT_EQ(before, bar->GetBarTypeChoiceList());

    bar->AddTypeRow(bar->GetTypeCount(), 27);
    sets.NotifyAllItems(2, 0);
    const std::string barTypes = bar->GetBarTypeChoiceList();
    EXPECT_NE(barTypes, before);
    for (int row : {2, 4, 5, 6, 7}) EXPECT_EQ(r->GetChoiceList(12, row, 1).choices, barTypes) << row;
    EXPECT_EQ(r->GetChoiceList(12, 3, 1).choices, mesh->GetMeshTypeChoiceList(false));
    const std::string joined = barTypes + mesh->GetMeshTypeChoiceList(true) +
                               frp->GetFiberTypeChoiceList(true);
    for (int row = 2; row <= 4; ++row) EXPECT_EQ(r->GetChoiceList(120, row, 1).choices, joined) << row;
    const std::string barSizes = bar->GetBarSizeChoiceList(r->generalReinf.Get(0).materialIndex, false);
    for (int column : {10, 11, 12}) EXPECT_EQ(r->GetChoiceList(118, 2, column).choices, barSizes) << column;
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

namespace {

class ReinforcementEdits : public ReinforcementGrids {
protected:
    void SetUp() override {
        ReinforcementGrids::SetUp();
        // Every zone is plain bars with relative positions of its ends.
        for (int i = 1; i <= 3; ++i) {
            r->Layer(1, 0, i).steelType = 0;
            for (short end : {short(1), short(2)}) {
                const float ratio = r->GetEndRatio(0, 1, static_cast<short>(i), end);
                (end == 1 ? r->Layer(1, 0, i).leftEndRatio : r->Layer(1, 0, i).rightEndRatio) = ratio;
            }
        }
    }
    // The grid view's edit of a cell: store, validate, react.
    template <class T>
    bool Change(int grid, int field, int record, T value) {
        CellValueRef ref;
        EXPECT_TRUE(r->GetCellValuePointer(ref, field, record, grid, 0, nullptr));
        if (float* f = ref.AsFloat()) {
            r->SetOldValue(*f);
            *f = static_cast<float>(value);
        } else if (short* s = ref.AsShort()) {
            *s = static_cast<short>(value);
        } else {
            return false;
        }
        if (!r->IsCellValueValid(field, record, grid, 0, nullptr)) return false;
        return r->OnCellValueChanged(field, record, 0, grid, 0, nullptr);
    }
    float Col(int j) { return Spans(*doc).spanPosition.Get(j, 1); }
};

}  // namespace

TEST_F(ReinforcementEdits, AmountsOfSteelExcludeEachOther) {
    struct Case {
        int grid, field;
        float value;
        float spacing, bars, percent;  // expected afterwards
    };
    // Each case starts from 4 bars, a spacing of 200 and 0.2 %.
    const Case cases[] = {
        {118, 12, 12, 0, 12, 0},   {118, 12, 0, 200, 0, 0.2f}, {118, 13, 150, 150, 0, 0},
        {118, 14, 0.3f, 0, 0, 0.3f}, {120, 14, 5, 0, 5, 0.2f},  {120, 15, 150, 150, 0, 0.2f},
        {120, 14, 0, 200, 0, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grid << " " << c.field << " " << c.value);
        const int kind = c.grid == 118 ? 0 : 2;
        ReinfLayer& l = r->Layer(1, kind, 1);
        l.numberOfBars = 4;
        l.barSpacing = 200;
        l.minSteelPercent = 0.2f;
        if (c.field == 12 || (c.field == 14 && c.grid == 120))
            Change(c.grid, c.field, 0, static_cast<short>(c.value));
        else
            Change(c.grid, c.field, 0, c.value);
        EXPECT_FLOAT_EQ(r->Layer(1, kind, 1).barSpacing, c.spacing);
        EXPECT_EQ(r->Layer(1, kind, 1).numberOfBars, static_cast<short>(c.bars));
        EXPECT_FLOAT_EQ(r->Layer(1, kind, 1).minSteelPercent, c.percent);
    }
    // Mesh full width and width of mesh.
    ReinfLayer& mesh = r->Layer(1, 2, 2);
    mesh.meshWidth = 800;
    EXPECT_TRUE(Change(120, 16, 1, short('Y')));
    EXPECT_FLOAT_EQ(r->Layer(1, 2, 2).meshWidth, 0.0f);
    EXPECT_TRUE(Change(120, 17, 1, 500.0f));
    EXPECT_EQ(r->Layer(1, 2, 2).meshFullWidth, 'N');
}

TEST_F(ReinforcementEdits, AUserLayerTurnedFrpOrMeshClearsWhatItCannotHave) {
    FrameDataSets& sets = *doc->GetDataSets();
    const int nBar = sets.GetItem(27, 0)->GetRecordCount(27, 0, nullptr);
    const int nMesh = sets.GetItem(28, 0)->GetRecordCount(28, 0, nullptr);
    ASSERT_GT(sets.GetItem(29, 0)->GetRecordCount(29, 0, nullptr), 0);
    ASSERT_GT(nMesh, 0);
    auto fill = [&](ReinfLayer& l) {
        l.steelType = 0;
        l.leftStagger = l.rightStagger = 300;
        l.meshWidth = 900;
        l.meshFullWidth = 'Y';
        l.flangePercent = 40;
        l.numberOfBars = 6;
        l.barSpacing = 0;
    };
    fill(r->Layer(1, 2, 1));
    EXPECT_TRUE(Change(120, 0, 0, short(nBar + nMesh)));  // the first FRP type
    const ReinfLayer& frp = r->Layer(1, 2, 1);
    EXPECT_EQ(frp.steelType, 2);
    EXPECT_EQ(frp.materialRow, 0);
    EXPECT_FLOAT_EQ(frp.leftStagger, 0);
    EXPECT_FLOAT_EQ(frp.rightStagger, 0);
    EXPECT_FLOAT_EQ(frp.meshWidth, 0);
    EXPECT_EQ(frp.meshFullWidth, 'N');
    EXPECT_FLOAT_EQ(frp.flangePercent, 0);
    EXPECT_EQ(frp.numberOfBars, 6);

    fill(r->Layer(1, 2, 1));
    EXPECT_TRUE(Change(120, 0, 0, short(nBar)));  // the first mesh type
    const ReinfLayer& mesh = r->Layer(1, 2, 1);
    EXPECT_EQ(mesh.steelType, 1);
    EXPECT_FLOAT_EQ(mesh.leftStagger, 0);
    EXPECT_EQ(mesh.numberOfBars, 0);
    EXPECT_FLOAT_EQ(mesh.meshWidth, 900);

    fill(r->Layer(1, 2, 1));
    r->Layer(1, 2, 1).steelType = 1;
    EXPECT_TRUE(Change(120, 0, 0, short(0)));  // back to bars
    EXPECT_EQ(r->Layer(1, 2, 1).steelType, 0);
    EXPECT_EQ(r->Layer(1, 2, 1).meshFullWidth, 'N');
    EXPECT_FLOAT_EQ(r->Layer(1, 2, 1).meshWidth, 0);
    EXPECT_FLOAT_EQ(r->Layer(1, 2, 1).leftStagger, 300);
}

TEST_F(ReinforcementEdits, ANewSteelTypeOfOneZoneGoesToEveryZoneOfItsFace) {
    r->generalReinf.At(1).materialIndex = 0;
    r->generalReinf.At(1).materialRow = 0;
    for (int i = 1; i <= 3; ++i) r->Layer(1, 0, i).leftStagger = 100;
    r->Layer(1, 1, 1).leftStagger = 100;
    EXPECT_TRUE(Change(118, 0, 1, short(1)));
    EXPECT_EQ(r->arrangementRules.Get(0).defaultSteelType, 1);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(r->Layer(1, 0, i).steelType, 1) << i;
        EXPECT_EQ(r->Layer(1, 0, i).materialRow, r->generalReinf.Get(1).materialRow) << i;
        EXPECT_FLOAT_EQ(r->Layer(1, 0, i).leftStagger, 0) << i;
    }
    // The bottom face and the other strip keep theirs.
    EXPECT_EQ(r->Layer(1, 1, 1).steelType, 0);
    EXPECT_FLOAT_EQ(r->Layer(1, 1, 1).leftStagger, 100);
    EXPECT_EQ(r->arrangementRules.Get(1).defaultSteelType, 0);
}

TEST_F(ReinforcementEdits, AZoneEndMovedIntoALaterSpanAbsorbsThePassedZone) {
    // Zone 1's right end from (2, -1000) to 500 past column 3.
    EXPECT_TRUE(Change(118, 6, 0, Col(3) - Col(2) + 500.0f));
    ASSERT_EQ(r->GetLayerCount(1, 0), 2);
    EXPECT_FLOAT_EQ(r->GetRightEndLocation(1, 0, 1), Col(3) + 500.0f);
    // Re-referenced to the column of the span that now holds it.
    EXPECT_EQ(r->Layer(1, 0, 1).rightRefColumn, 3);
    EXPECT_FLOAT_EQ(r->Layer(1, 0, 1).rightDistance, 500.0f);
    // The next zone (the old third) starts where zone 1 ends, and still ends
    // at the frame end.
    EXPECT_FLOAT_EQ(r->GetLeftEndLocation(1, 0, 2), Col(3) + 500.0f);
    EXPECT_FLOAT_EQ(r->GetRightEndLocation(1, 0, 2), r->GetFrameEnd());
}

TEST_F(ReinforcementEdits, AZoneReferencedToAnEarlierColumnAbsorbsTheZoneBefore) {
    // Zone 3's left end from (3, -1000) to (2, -1000): over zone 2.
    EXPECT_TRUE(Change(118, 1, 2, short(2)));
    ASSERT_EQ(r->GetLayerCount(1, 0), 2);
    EXPECT_EQ(r->Layer(1, 0, 2).leftRefColumn, 2);
    EXPECT_EQ(r->Layer(1, 0, 2).prevLeftRefColumn, 2);
    EXPECT_FLOAT_EQ(r->GetLeftEndLocation(1, 0, 2), Col(2) - 1000.0f);
    EXPECT_FLOAT_EQ(r->GetRightEndLocation(1, 0, 1), Col(2) - 1000.0f);
    EXPECT_FLOAT_EQ(r->GetRightEndLocation(1, 0, 2), r->GetFrameEnd());
}

TEST_F(ReinforcementEdits, AZoneEndMovedInwardMovesTheNeighbour) {
    // Zone 2's left end 500 mm to the right: zone 1 follows.
    EXPECT_TRUE(Change(118, 2, 1, -500.0f));
    ASSERT_EQ(r->GetLayerCount(1, 0), 3);
    EXPECT_FLOAT_EQ(r->GetRightEndLocation(1, 0, 1), Col(2) - 500.0f);
    EXPECT_FLOAT_EQ(r->GetLeftEndLocation(1, 0, 2), Col(2) - 500.0f);
    // The last zone's right end has no neighbour to move.
    EXPECT_TRUE(Change(118, 6, 2, Spans(*doc).spanLength.Get(4) - 300.0f));
    EXPECT_EQ(r->GetLayerCount(1, 0), 3);
}

TEST_F(ReinforcementEdits, DeletingZonesClosesTheGap) {
    struct Case {
        int first, number, mode;
        int remaining;
        float rightOfFirst;  // location of zone 1's right end afterwards
    };
    const float a = Col(2) - 1000.0f, b = Col(3) - 1000.0f, end = r->GetFrameEnd();
    const Case cases[] = {
        {2, 1, 0, 2, a},    // the next zone takes over
        {2, 1, 1, 2, b},    // the previous zone takes over
        {3, 1, 0, 2, a},    // the last zone: the previous one, whatever the mode
        {1, 1, 1, 2, b},    // the first zone: the next one, whatever the mode
        {1, 3, 0, 1, end},  // all: zone 1 stays, stretched to the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.number << " " << c.mode);
        ReinfLayer zone;
        zone.placementType = 0;
        GiveLayers(*r, 1, 0, 3, zone);
        SetEnds(0, 1, 1, -1500.0f, 2, -1000.0f);
        SetEnds(0, 2, 2, -1000.0f, 3, -1000.0f);
        SetEnds(0, 3, 3, -1000.0f, 4, Spans(*doc).spanLength.Get(4));
        r->DeleteSelectedZones(0, c.first - 1, c.mode, c.number);
        ASSERT_EQ(r->GetLayerCount(1, 0), c.remaining);
        EXPECT_FLOAT_EQ(r->GetRightEndLocation(1, 0, 1), c.remaining == 1 ? end : c.rightOfFirst);
        EXPECT_FLOAT_EQ(r->GetLeftEndLocation(1, 0, 1), r->GetFrameStart());
        EXPECT_FLOAT_EQ(r->GetRightEndLocation(1, 0, c.remaining), end);
        EXPECT_EQ(r->Layer(1, 0, 1).placementType, c.remaining == 1 ? 4 : 0);
    }
}

TEST_F(ReinforcementEdits, DeletingLayersKeepsTheArraysInStep) {
    // The longest list is the three user layers; deleting one shrinks the
    // third extent to the next longest + 1.
    r->DeleteSelectedBars(2, 1, 1);
    EXPECT_EQ(r->GetLayerCount(1, 2), 2);
    EXPECT_EQ(r->Layer(1, 2, 2).steelType, 2);  // the FRP layer moved up
    EXPECT_EQ(r->layers.GetExtent(2), 4);       // the three zones
    // A deletion of rows that do not exist changes nothing.
    short count = r->layerCounts.Get(1, 2);
    r->RemoveLayers(2, 1, count, 2, 5);
    EXPECT_EQ(count, 2);
    // No selected deck: nothing happens.
    r->DeleteSelectedMetalDecking(0, 0);
    // Clear all user-defined reinforcement in both strips.
    ReinfLayer l;
    GiveLayers(*r, 2, 3, 2, l);
    GiveLayers(*r, 2, 5, 1, l);
    r->ClearUserDefinedReinforcement();
    for (int s = 1; s <= 2; ++s)
        for (int k = 2; k <= 5; ++k) EXPECT_EQ(r->GetLayerCount(s, k), 0) << s << " " << k;
    EXPECT_EQ(r->GetLayerCount(1, 0), 3);
    EXPECT_EQ(r->GetLayerCount(2, 0), 1);
}

TEST(ReinforcementSmallFunctions, GridsRoundingAndClippedLengths) {
    const int grids[] = {118, 119, 120, 121, 122, 611, 0, 0};
    for (int kind = 0; kind < 8; ++kind) EXPECT_EQ(GridIdOfKind(kind), grids[kind]) << kind;
    EXPECT_EQ(GridIdOfKind(-1), 0);

    CUserDefinedFormat* saved = Units().GetUnitFormat();
    CUserDefinedFormat format("reinforcement rounding");
    Units().SetUnitFormat(&format);
    const struct {
        CUnitFormat* base;
        float down, up;
    } cases[] = {{CSIFormat::GetInstance(), 1200.0f, 1250.0f},
                 {CMetricFormat::GetInstance(), 1200.0f, 1250.0f},
                 {CImperialFormat::GetInstance(), 48 * 25.4f, 49 * 25.4f}};
    for (const auto& c : cases) {
        format.SetBaseFormat(c.base);
        float down = 1234.0f, up = 1234.0f, exact = 1250.0f;
        RoundDownToDisplayStep(down);
        RoundUpToDisplayStep(up);
        EXPECT_NEAR(down, c.down, 1e-3f);
        EXPECT_NEAR(up, c.up, 1e-3f);
        if (c.base == CSIFormat::GetInstance()) {
            RoundUpToDisplayStep(exact);
            EXPECT_FLOAT_EQ(exact, 1250.0f);
        }
    }
    Units().SetUnitFormat(saved);

    EXPECT_FLOAT_EQ(LengthPastStart(5.0f, 10.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(LengthPastStart(10.005f, 10.0f, 4.0f), 6.005f);
    EXPECT_FLOAT_EQ(LengthPastStart(10.02f, 10.0f, 4.0f), 0.0f);
    EXPECT_FLOAT_EQ(LengthToEnd(7.0f, 10.0f, 4.0f), 3.0f);
    EXPECT_FLOAT_EQ(LengthToEnd(3.0f, 10.0f, 4.0f), 0.0f);
}

TEST_F(ReinforcementEdits, AUserLayersAreaComesFromItsOwnTypeAndSize) {
    auto* bar = dynamic_cast<DefReinBar*>(doc->GetDataSets()->GetItem(27, 0));
    ASSERT_NE(bar, nullptr);
    while (bar->GetTypeCount() < 2) bar->AddTypeRow(-1, 27);
    for (int type = 0; type < 2; ++type) {
        ASSERT_NE(bar->Sizes(type), nullptr);
        bar->Sizes(type)->Resize(std::max(1, bar->Sizes(type)->GetExtent(0)));
        bar->Sizes(type)->At(0).area = type == 0 ? 100.0f : 500.0f;
        bar->Sizes(type)->At(0).diameter = type == 0 ? 12.0f : 25.0f;
    }
    // The flexural bar row names type 0; the layer is of type 1.
    r->generalReinf.At(0).materialIndex = 0;
    r->generalReinf.At(0).materialRow = 0;
    ReinfLayer& l = r->Layer(1, 2, 1);
    l.steelType = 0;
    l.materialRow = 1;
    l.materialIndex = 1;
    l.barSize = 3;
    EXPECT_TRUE(Change(120, 13, 0, short(0)));
    EXPECT_FLOAT_EQ(r->Layer(1, 2, 1).barValue, 500.0f);
}

TEST_F(ReinforcementEdits, AMetalDecksRightEndEditReReferencesTheRightEnd) {
    ReinfLayer deck;
    deck.steelType = 3;
    deck.coverFace = 1;
    GiveLayers(*r, 1, 5, 1, deck);
    SetEnds(5, 1, 1, 0.0f, 2, 0.0f);
    EXPECT_TRUE(Change(611, 5, 0, Col(3) - Col(2) + 500.0f));
    EXPECT_EQ(r->Layer(1, 5, 1).rightRefColumn, 3);
    EXPECT_FLOAT_EQ(r->Layer(1, 5, 1).rightDistance, 500.0f);
    EXPECT_EQ(r->Layer(1, 5, 1).leftRefColumn, 1);
    EXPECT_FLOAT_EQ(r->Layer(1, 5, 1).leftDistance, 0.0f);
}

namespace {

// A unit system without a display step (neither SI, metric nor imperial).
class StepLessUnits : public BuiltinUnitContext {
public:
    int GetUnitFormatId() const override { return 7; }
};

}  // namespace

TEST(ReinforcementSmallFunctions, AUnitSystemWithoutAStepLeavesTheLength) {
    StepLessUnits units;
    UnitContext* previous = &Units();
    SetUnitContext(&units);
    float down = 1234.0f, up = 1234.0f;
    RoundDownToDisplayStep(down);
    RoundUpToDisplayStep(up);
    SetUnitContext(previous);
    EXPECT_FLOAT_EQ(down, 1234.0f);
    EXPECT_FLOAT_EQ(up, 1234.0f);
}

TEST_F(ReinforcementEdits, ALayerAttachedAfterPreExistingTellsTheOutputTree) {
    const FrameDocumentHooks saved = FrameDocHooks();
    std::vector<std::pair<CDruxDoc*, bool>> told;
    FrameDocHooks().disablePreExistingNodes = [&](CDruxDoc& d, bool disable) { told.emplace_back(&d, disable); };
    EXPECT_TRUE(Change(120, 19, 0, short('Y')));
    EXPECT_TRUE(Change(120, 19, 0, short('N')));
    FrameDocHooks() = saved;
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].first, doc);
    EXPECT_FALSE(told[0].second);  // a layer after PreExisting: nodes enabled
    EXPECT_TRUE(told[1].second);
}
