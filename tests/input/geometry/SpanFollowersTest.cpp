// The beams, drops and transverse beams following span changes, and the
// drops' edits, view switch and edge-side widths.
#include <gtest/gtest.h>

#include "tests/input/geometry/GeometryTestSupport.h"

using namespace geomtest;

namespace {

class SpanFollowers : public frametest::FrameFixture {};

bool FollowerEdit(CGridDataItem& item, int gridId, int field, int row, float value, int noApply = 0) {
    CellValueRef ref;
    EXPECT_TRUE(item.GetCellValuePointer(ref, field, row, gridId, 0, nullptr));
    float* cell = ref.AsFloat();
    EXPECT_NE(cell, nullptr);
    const float old = *cell;
    *cell = value;
    if (!item.IsCellValueValid(field, row, gridId, 0, nullptr)) {
        *cell = old;
        return false;
    }
    item.OnCellValueChanged(field, row, noApply, gridId, 0, nullptr);
    return true;
}

}  // namespace

TEST_F(SpanFollowers, BeamsCopyTheirNeighbourAndCantileversAreCleared) {
    auto sets = MakeFrame(FlatPlate(4));
    InBeamsDataSet* beams = sets->GetBeamsDataSet();
    InSpansDataSet* spans = sets->GetSpansDataSet();
    for (int i = 1; i <= 4; ++i) {
        beams->beamDepth.At(i) = 500.0f + i;
        beams->beamWidthTop.At(i) = 400.0f + i;
        spans->slabDesignWidth.At(i) = 2000.0f + i;
    }
    ASSERT_TRUE(sets->InsertSpans(3, 2, 0, 0));
    EXPECT_FLOAT_EQ(beams->beamDepth.Get(3), 502.0f);  // span 2's beam
    EXPECT_FLOAT_EQ(beams->beamDepth.Get(4), 502.0f);
    EXPECT_FLOAT_EQ(beams->beamDepth.Get(5), 503.0f);  // the old span 3
    EXPECT_FLOAT_EQ(beams->beamWidthTop.Get(4), 402.0f);

    ASSERT_TRUE(sets->InsertSpans(0, 0, 1, 0));
    EXPECT_FLOAT_EQ(beams->beamDepth.Get(0), 501.0f);
    EXPECT_FLOAT_EQ(beams->beamWidthTop.Get(0), 401.0f);
    EXPECT_FLOAT_EQ(spans->slabDesignWidth.Get(0), spans->slabDesignWidth.Get(1));
    ASSERT_TRUE(sets->DeleteSpans(0, 1, 1));
    EXPECT_FLOAT_EQ(beams->beamDepth.Get(0), 0.0f);
    EXPECT_FLOAT_EQ(beams->beamWidthTop.Get(0), 0.0f);
    EXPECT_FLOAT_EQ(spans->slabDesignWidth.Get(0), 0.0f);
}

TEST_F(SpanFollowers, TransverseBeamsCopyTheSupportBeforeTheNewSpan) {
    auto sets = MakeFrame(FlatPlate(4));
    InTransBeamsDataSet* trans = sets->GetTransBeamsDataSet();
    for (int s = 1; s <= 5; ++s) {
        trans->transverseType.At(s) = 2;
        trans->transverseDepth.At(s) = 500.0f + s;
        trans->transverseSideTop.At(s, 1) = trans->transverseSideTop.At(s, 2) = 300.0f + s;
    }
    ASSERT_TRUE(sets->InsertSpans(3, 1, 0, 0));
    const float expected[] = {0, 501, 502, 503, 503, 504, 505};
    for (int s = 1; s <= 6; ++s) EXPECT_FLOAT_EQ(trans->transverseDepth.Get(s), expected[s]) << s;
    EXPECT_FLOAT_EQ(trans->transverseWidth.Get(4), 606.0f);

    // Appended spans start without a beam; the end support keeps its own.
    ASSERT_TRUE(sets->InsertSpans(6, 1, 0, 0));
    EXPECT_EQ(trans->transverseType.Get(6), 0);
    EXPECT_FLOAT_EQ(trans->transverseDepth.Get(6), 0.0f);
    EXPECT_FLOAT_EQ(trans->transverseDepth.Get(7), 505.0f);

    // A left cantilever turned back: the outer side follows the end length.
    ASSERT_TRUE(sets->InsertSpans(0, 0, 1, 0));
    ASSERT_TRUE(sets->DeleteSpans(0, 1, 1));
    InSpansDataSet* spans = sets->GetSpansDataSet();
    EXPECT_FLOAT_EQ(trans->transverseSideTop.Get(1, 1), spans->spanLength.Get(0));
    EXPECT_FLOAT_EQ(trans->transverseSideBottom.Get(1, 1), spans->spanLength.Get(0));
}

TEST_F(SpanFollowers, DropsFollowCantileversAndDeletions) {
    auto sets = MakeFrame(FlatPlate(3));
    InDropsDataSet* drops = sets->GetDropsDataSet();
    InSpansDataSet* spans = sets->GetSpansDataSet();
    for (int s = 1; s <= 4; ++s) {
        drops->dropDepth.At(s) = 400.0f;
        drops->lengthLeftTop.At(s) = drops->lengthRightTop.At(s) = 1000.0f;
        drops->lengthBottom.At(s, 1) = drops->lengthBottom.At(s, 2) = 1000.0f;
        drops->dropLengthLeft.At(s) = drops->dropLengthRight.At(s) = 1000.0f;
    }
    // A left cantilever of 600 cuts the mirrored left side.
    spans->leftCantilever = 1;
    spans->spanLength.At(0) = 600.0f;
    ASSERT_TRUE(drops->OnSpansInserted(0, 0, 1, 0, 3));
    EXPECT_FLOAT_EQ(drops->lengthLeftTop.Get(1), 600.0f);
    EXPECT_FLOAT_EQ(drops->lengthBottom.Get(1, 1), 600.0f);
    EXPECT_FLOAT_EQ(drops->dropLengthLeft.Get(1), 600.0f);
    ASSERT_TRUE(sets->DeleteSpans(0, 1, 1));
    EXPECT_FLOAT_EQ(drops->lengthLeftTop.Get(1), 0.0f);

    // Deleting the last span clears the right side of the new last support.
    ASSERT_TRUE(sets->DeleteSpans(3, 1, 1));
    EXPECT_EQ(drops->GetRecordCount(4, 0, nullptr), 3);
    EXPECT_FLOAT_EQ(drops->lengthRightTop.Get(3), 0.0f);
    EXPECT_FLOAT_EQ(drops->dropLengthRight.Get(3), 0.0f);
    EXPECT_FLOAT_EQ(drops->lengthLeftTop.Get(3), 1000.0f);
    EXPECT_FALSE(drops->OnSpansDeleted(4, 2, 1, 1));
}

TEST_F(SpanFollowers, DropEditsAndTheViewSwitch) {
    auto sets = MakeFrame(FlatPlate(3));
    InDropsDataSet* drops = sets->GetDropsDataSet();
    InGeneralDataSet* general = sets->GetGeneralDataSet();
    // A simple width of 2400 in an internal panel: four 1200s.
    general->panelType = 0;
    ASSERT_TRUE(FollowerEdit(*drops, 4, 1, 1, 2400.0f));
    for (int k = 1; k <= 2; ++k) {
        EXPECT_FLOAT_EQ(drops->widthTop.Get(2, k), 1200.0f);
        EXPECT_FLOAT_EQ(drops->widthBottom.Get(2, k), 1200.0f);
    }
    // In an external panel with edge distance 300: 300 on the right, 2100
    // on the left.
    general->panelType = 1;
    InSpansDataSet* spans = sets->GetSpansDataSet();
    spans->edgeDistance.At(1, 1) = spans->edgeDistance.At(2, 0) = 300.0f;
    ASSERT_TRUE(FollowerEdit(*drops, 4, 1, 1, 2400.0f));
    EXPECT_FLOAT_EQ(drops->widthTop.Get(2, 1), 300.0f);
    EXPECT_FLOAT_EQ(drops->widthTop.Get(2, 2), 2100.0f);
    // An edge distance of 450 edited in the spans: the right-side widths
    // of support 2 follow and the simple width with them, highlighted.
    ASSERT_TRUE(FollowerEdit(*spans, 1, 5, 2, 450.0f));
    EXPECT_FLOAT_EQ(drops->widthTop.Get(2, 1), 450.0f);
    EXPECT_FLOAT_EQ(drops->widthBottom.Get(2, 1), 450.0f);
    EXPECT_FLOAT_EQ(drops->dropWidth.Get(2), 2550.0f);
    EXPECT_TRUE(IsMarkedCellColor(sets->GetHighlightColour(4, 1, 1, 0, 0)));

    // A length edit sets the geometry flag (the drop's concrete moves), as
    // a depth edit does.
    general->panelType = 0;
    drops->SetGeometryChanged(0);
    ASSERT_TRUE(FollowerEdit(*drops, 4, 2, 1, 900.0f, 1));
    EXPECT_EQ(drops->IsGeometryChanged(), 1);
    drops->SetGeometryChanged(0);
    EXPECT_FLOAT_EQ(drops->lengthLeftTop.Get(2), 900.0f);
    EXPECT_FLOAT_EQ(drops->lengthBottom.Get(2, 1), 900.0f);
    ASSERT_TRUE(FollowerEdit(*drops, 4, 0, 1, 450.0f, 1));
    EXPECT_EQ(drops->IsGeometryChanged(), 1);

    // Leaving the detailed view makes the drop prismatic with its top sizes.
    drops->detailView = 1;
    drops->widthTop.At(3, 1) = 1200.0f;
    drops->widthTop.At(3, 2) = 1000.0f;
    drops->widthBottom.At(3, 1) = 900.0f;
    drops->widthBottom.At(3, 2) = 800.0f;
    drops->lengthLeftTop.At(3) = 1500.0f;
    drops->lengthRightTop.At(3) = 1400.0f;
    drops->lengthBottom.At(3, 1) = 1000.0f;
    drops->lengthBottom.At(3, 2) = 900.0f;
    drops->detailView = 0;
    drops->ApplyViewChange();
    EXPECT_FLOAT_EQ(drops->dropWidth.Get(3), 2200.0f);
    EXPECT_FLOAT_EQ(drops->dropLengthLeft.Get(3), 1500.0f);
    EXPECT_FLOAT_EQ(drops->dropLengthRight.Get(3), 1400.0f);
    EXPECT_FLOAT_EQ(drops->widthBottom.Get(3, 1), 1200.0f);
    EXPECT_FLOAT_EQ(drops->widthBottom.Get(3, 2), 1000.0f);
    EXPECT_FLOAT_EQ(drops->lengthBottom.Get(3, 1), 1500.0f);
    EXPECT_FLOAT_EQ(drops->lengthBottom.Get(3, 2), 1400.0f);
}

TEST_F(SpanFollowers, ASpanShortenedBelowItsDropsCutsThem) {
    auto sets = MakeFrame(FlatPlate(3));
    InDropsDataSet* drops = sets->GetDropsDataSet();
    drops->lengthRightTop.At(2) = 3000.0f;
    drops->lengthLeftTop.At(3) = 2500.0f;
    ASSERT_TRUE(FollowerEdit(*sets->GetSpansDataSet(), 1, 0, 2, 5000.0f));
    EXPECT_FLOAT_EQ(drops->lengthRightTop.Get(2), 900.0f);
    EXPECT_FLOAT_EQ(drops->lengthLeftTop.Get(3), 900.0f);
}
