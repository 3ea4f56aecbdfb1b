// The layers the layout appends (in the record form of the input's
// user-defined layers) and the bar of nominal bars, on frames made by
// File > New > Frame with the shipped materials (bar type 0: N10 .. N40 in
// rows 0 to 8, areas 78.5, 113, 201, 314, 452 mm2, ...).
#include <gtest/gtest.h>

#include "defaults/items/DefReinBar.h"
#include "design/OutDetrebar.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "tests/app/NewFrameCommand.h"

namespace layout_layers_test {

class LayoutLayers : public newframecommand::NewFrameCommandTest {
protected:
    void Open(int system) {
        doc_ = FrameOfSpans(system, 2);
        ASSERT_NE(doc_, nullptr);
        item_ = doc_->GetOutDetrebar();
        spans_ = doc_->GetDataSets()->GetSpansDataSet();
        reinf_ = doc_->GetDataSets()->GetReinfDataSet();
        ASSERT_TRUE(item_ && spans_ && reinf_);
        ASSERT_EQ(spans_->numOfSpans, 2);
        item_->LoadDesignSettings();
        item_->SizeWorkingTables();
        item_->currentStrip = 1;
    }
    void TearDown() override {
        if (doc_) doc_->SetModifiedFlag(false);
        NewFrameCommandTest::TearDown();
    }
    void Bounds(float a, float b, float c, float d) {
        item_->regionBounds[0] = a;
        item_->regionBounds[1] = b;
        item_->regionBounds[2] = c;
        item_->regionBounds[3] = d;
    }
    DefReinBar* Bars() { return dynamic_cast<DefReinBar*>(doc_->GetDataItem(27, 0)); }

    CFrameDoc* doc_ = nullptr;
    OutDetrebar* item_ = nullptr;
    InSpansDataSet* spans_ = nullptr;
    InReinfDataSet* reinf_ = nullptr;
};

TEST_F(LayoutLayers, AnAppendedLayerIsTheDesignZoneWithItsOwnBarsAndEnds) {
    Open(1);
    const float c2 = spans_->spanPosition.Get(2, 1);  // column 2
    // Bottom bars of span 2, 7 of row 2 (N16, 201 mm2), from 600 past
    // column 2 (stagger 400) to 7400 past it (stagger 500).
    item_->currentFace = 1;
    item_->currentSpan = 2;
    item_->currentBarRow = 2;
    Bounds(c2 + 600.0f, c2 + 1000.0f, c2 + 7400.0f, c2 + 6900.0f);
    item_->AppendLayoutLayer(7, 201.0f);
    ASSERT_EQ(item_->layoutLayerCount.Get(0), 1);
    EXPECT_EQ(item_->designStarted, 1);
    const ReinfLayer& zone = reinf_->Layer(1, 1, 1);
    const ReinfLayer& L = item_->layoutLayers.Get(0, 1);
    EXPECT_EQ(L.leftRefColumn, 2);
    EXPECT_EQ(L.rightRefColumn, 2);
    EXPECT_FLOAT_EQ(L.leftDistance, 600.0f);
    EXPECT_FLOAT_EQ(L.leftStagger, 400.0f);
    EXPECT_FLOAT_EQ(L.rightDistance, 7400.0f);
    EXPECT_FLOAT_EQ(L.rightStagger, 500.0f);
    EXPECT_EQ(L.barSize, 2);
    EXPECT_EQ(L.numberOfBars, 7);
    EXPECT_EQ(L.barSpacing, 0.0f);
    EXPECT_EQ(L.barValue, 201.0f);
    EXPECT_EQ(L.kind, 6);  // bottom face + 5
    // The rest is the bottom design zone's: its steel, covers and limits.
    EXPECT_EQ(L.steelType, zone.steelType);
    EXPECT_EQ(L.materialIndex, zone.materialIndex);
    EXPECT_EQ(L.leftCover, zone.leftCover);
    EXPECT_EQ(L.rightCover, zone.rightCover);
    EXPECT_EQ(L.coverFace, zone.coverFace);
    EXPECT_EQ(L.meshFullWidth, zone.meshFullWidth);

    // A second layer follows the first, which stays as it was.
    const ReinfLayer first = L;
    item_->currentFace = 0;
    item_->currentSpan = 1;
    Bounds(c2 - 2000.0f, c2 - 1500.0f, c2 + 2000.0f, c2 + 1500.0f);
    item_->AppendLayoutLayer(5, 201.0f);
    ASSERT_EQ(item_->layoutLayerCount.Get(0), 2);
    EXPECT_EQ(item_->layoutLayers.Get(0, 1), first);
    const ReinfLayer& top = item_->layoutLayers.Get(0, 2);
    // Referred to column 1 (8000 before column 2): 6000 and 10000.
    const float c1 = spans_->spanPosition.Get(1, 1);
    EXPECT_FLOAT_EQ(top.leftDistance, c2 - 2000.0f - c1);
    EXPECT_FLOAT_EQ(top.rightDistance, c2 + 2000.0f - c1);
    EXPECT_EQ(top.kind, 5);
    EXPECT_EQ(top.coverFace, reinf_->Layer(1, 0, 1).coverFace);
}

TEST_F(LayoutLayers, AStretchBeyondTheFrameIsCutAtItsEnds) {
    Open(1);
    const float start = spans_->spanPosition.Get(0, 1), end = spans_->spanPosition.Get(3, 2);
    item_->currentFace = 0;
    item_->currentSpan = 1;
    item_->currentBarRow = 1;
    // Both outer ends beyond the frame, both inner ends beyond their outer
    // ends once those are cut: every stagger becomes 0.
    Bounds(start - 500.0f, start - 300.0f, end + 800.0f, end + 100.0f);
    item_->AppendLayoutLayer(4, 113.0f);
    EXPECT_EQ(item_->regionBounds[0], start);
    EXPECT_EQ(item_->regionBounds[1], start);
    EXPECT_EQ(item_->regionBounds[2], end);
    EXPECT_EQ(item_->regionBounds[3], end);
    const ReinfLayer& L = item_->layoutLayers.Get(0, 1);
    const float c1 = spans_->spanPosition.Get(1, 1);
    EXPECT_FLOAT_EQ(L.leftDistance, start - c1);
    EXPECT_FLOAT_EQ(L.rightDistance, end - c1);
    EXPECT_EQ(L.leftStagger, 0.0f);
    EXPECT_EQ(L.rightStagger, 0.0f);
}

TEST_F(LayoutLayers, ASingleBarIsNotStaggered) {
    Open(1);
    const float c1 = spans_->spanPosition.Get(1, 1);
    item_->currentFace = 1;
    item_->currentSpan = 1;
    Bounds(c1 + 1000.0f, c1 + 1600.0f, c1 + 5000.0f, c1 + 4200.0f);
    item_->AppendLayoutLayer(1, 113.0f);
    EXPECT_EQ(item_->regionBounds[1], c1 + 1000.0f);
    EXPECT_EQ(item_->regionBounds[3], c1 + 5000.0f);
    const ReinfLayer& L = item_->layoutLayers.Get(0, 1);
    EXPECT_EQ(L.leftStagger, 0.0f);
    EXPECT_EQ(L.rightStagger, 0.0f);
    EXPECT_EQ(L.numberOfBars, 1);
}

TEST_F(LayoutLayers, AMeshZoneGivesAFullWidthMeshAfterTheBarTypes) {
    Open(1);
    DefReinBar* bars = Bars();
    ASSERT_NE(bars, nullptr);
    // The bottom design zone of mesh type 0: the layer's combined material
    // index is the number of bar types + 0.
    ReinfLayer& zone = reinf_->Layer(1, 1, 1);
    zone.steelType = 1;
    zone.materialIndex = 0;
    zone.numberOfBars = 0;
    item_->currentFace = 1;
    item_->currentSpan = 1;
    const float c1 = spans_->spanPosition.Get(1, 1);
    Bounds(c1, c1, c1 + 8000.0f, c1 + 8000.0f);
    item_->AppendLayoutLayer(6, 227.0f);
    const ReinfLayer& L = item_->layoutLayers.Get(0, 1);
    ASSERT_GT(bars->GetTypeCount(), 0);
    EXPECT_EQ(L.materialIndex, bars->GetTypeCount());
    EXPECT_EQ(L.steelType, 1);
    EXPECT_EQ(L.meshFullWidth, 'Y');
    EXPECT_EQ(L.numberOfBars, 0);
    EXPECT_EQ(L.barValue, 227.0f);
}

TEST_F(LayoutLayers, TheNominalBarIsTheFirstNearTheMembersTargetArea) {
    Open(1);
    float depth = -1.0f, width = -1.0f, area = 0.0f;
    const float x = spans_->spanPosition.Get(1, 1) + 4000.0f;
    // A slab: 130 +- 50 mm2, N12 (113) of row 1.
    ASSERT_EQ(item_->memberType, 0);
    EXPECT_EQ(item_->ChooseNominalBar(&depth, &width, &area, 0, x), 1);
    EXPECT_EQ(item_->currentBarRow, 1);
    EXPECT_NEAR(area, 113.0f, 0.5f);
    // A beam: 200 +- 50 mm2, N16 (201) of row 2.
    item_->memberType = 1;
    EXPECT_EQ(item_->ChooseNominalBar(&depth, &width, &area, 1, x), 2);
    EXPECT_NEAR(area, 201.0f, 0.5f);
}

TEST_F(LayoutLayers, WithoutABarNearTheTargetTheLastRowIsTaken) {
    Open(1);
    DefReinBar* bars = Bars();
    ASSERT_NE(bars, nullptr);
    const short type = reinf_->generalReinf.Get(0).materialRow;
    MultiDimArray<BarSizeRecord>* sizes = bars->Sizes(type);
    ASSERT_NE(sizes, nullptr);
    // Only the N10 (78.5 mm2) is left: it lies outside both bands (80 ..
    // 180 and 150 .. 250) and is the last row.
    sizes->Resize(1);
    float depth = 0.0f, width = 0.0f, area = 0.0f;
    const float x = spans_->spanPosition.Get(1, 1) + 4000.0f;
    EXPECT_EQ(item_->ChooseNominalBar(&depth, &width, &area, 0, x), 0);
    EXPECT_NEAR(area, 78.5f, 0.5f);
    item_->memberType = 1;
    EXPECT_EQ(item_->ChooseNominalBar(&depth, &width, &area, 1, x), 0);
    // No sizes at all: row -1, no area.
    sizes->Resize(0);
    EXPECT_EQ(item_->ChooseNominalBar(&depth, &width, &area, 1, x), -1);
    EXPECT_EQ(item_->currentBarRow, -1);
    EXPECT_EQ(area, 0.0f);
}

TEST_F(LayoutLayers, AFlatPlateHasNoBeamPartToSpreadNominalBarsOver) {
    Open(1);
    const InLayersDataSet* layers = doc_->GetDataSets()->GetLayersDataSet();
    ASSERT_NE(layers, nullptr);
    ASSERT_LT(layers->partLayer.Get(InLayersDataSet::kDownturnBeam), 0);
    ASSERT_LT(layers->partLayer.Get(InLayersDataSet::kUpturnBeam), 0);
    float depth = -1.0f, width = -1.0f, area = 0.0f;
    item_->ChooseNominalBar(&depth, &width, &area, 0, spans_->spanPosition.Get(1, 1) + 4000.0f);
    EXPECT_EQ(width, 0.0f);
    EXPECT_EQ(depth, 0.0f);
}

TEST_F(LayoutLayers, ABeamFramesNominalBarsSpreadOverTheBeamsFace) {
    // A beam and slab frame: 600 deep beams 400 wide (NewFrameCommand's
    // typical dimensions), 250 slab. The beam part is the web below the
    // slab: 400 wide at its soffit, 600 - 250 = 350 deep.
    Open(6);
    const InLayersDataSet* layers = doc_->GetDataSets()->GetLayersDataSet();
    ASSERT_NE(layers, nullptr);
    ASSERT_GE(layers->partLayer.Get(InLayersDataSet::kDownturnBeam), 0);
    float depth = 0.0f, width = 0.0f, area = 0.0f;
    const float x = spans_->spanPosition.Get(1, 1) + 4000.0f;
    item_->ChooseNominalBar(&depth, &width, &area, 1, x);
    EXPECT_NEAR(width, 400.0f, 0.5f);
    EXPECT_NEAR(depth, 350.0f, 0.5f);
}

}  // namespace layout_layers_test
