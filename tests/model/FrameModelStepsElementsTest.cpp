// The frame model of a frame made by File > New > Frame, built by the
// container: steps of an element's rows change the element's section from
// the step on, user layers carry the section the layers page gives them,
// and a flange zone's end is a cut.
#include <gtest/gtest.h>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "model/FrameModel.h"
#include "tests/app/FileNewFrame.h"
#include "tests/model/FrameModelSupport.h"
#include "tests/model/FrameSectionTestSupport.h"

namespace model_steps_elements_test {

class ModelStepsElements : public filenewframe::FreshRunTest {
protected:
    void SetUp() override {
        filenewframe::FreshRunTest::SetUp();
        CFrameDoc* doc = filenewframe::NewFrame(filenewframe::FillThreeSpanFlatPlate);
        ASSERT_NE(doc, nullptr);
        sets_ = doc->GetDataSets();
    }
    FrameModel& Model() { return *sets_->GetSectionModel(); }
    // A solid rib 400 x 300 under the slab from support 1 + 1000 to
    // support 2 - 1000, added as the elements page adds it.
    void AddRib() {
        modeltest::AddRib(*sets_);
        sets_->RebuildModels(1);
    }
    // A step at support 1 + x with the rows of its elements.
    int AddStep(float x) {
        InStepsDataSet& st = *sets_->GetStepsDataSet();
        st.InsertStep(-1);
        st.stepRecords.At(st.numOfSteps).referenceColumn = 1;
        st.stepRecords.At(st.numOfSteps).distance = x;
        st.SyncStepElementRows(st.numOfSteps);
        return st.numOfSteps;
    }
    FrameDataSets* sets_ = nullptr;
};

TEST_F(ModelStepsElements, AStepOfTheRibsSoffitDeepensItFromTheStepOn) {
    AddRib();
    const sectiontest::Section plain = sectiontest::Properties(Model(), 4000.0f, 0, 1);
    ASSERT_EQ(plain.result, 1);
    EXPECT_FLOAT_EQ(plain.bottom, 550.0f);
    InStepsDataSet& st = *sets_->GetStepsDataSet();
    const int s = AddStep(3000.0f);
    // The rib's bottom level row, stepped 50 down.
    int row = -1;
    for (int r = 0; r <= st.lastVerticalRow.Get(s); ++r)
        if (st.verticalRows.Get(s, r).shapeKind == 3 && st.verticalAttributes.Get(s, r) == 1) row = r;
    ASSERT_GE(row, 0);
    StepAttributeRecord& bottom = st.verticalRows.At(s, row);
    bottom.stepThis = 'Y';
    bottom.stepSize = 50.0f;
    sets_->RebuildModels(1);
    const sectiontest::Section before = sectiontest::Properties(Model(), 2999.0f, 0, 1);
    const sectiontest::Section past = sectiontest::Properties(Model(), 3001.0f, 0, 1);
    const sectiontest::Section far = sectiontest::Properties(Model(), 6000.0f, 0, 1);
    EXPECT_FLOAT_EQ(before.bottom, 550.0f);
    EXPECT_NEAR(before.props.area, plain.props.area, 1.0);
    EXPECT_FLOAT_EQ(past.bottom, 600.0f);
    EXPECT_NEAR(past.props.area, plain.props.area + 400.0 * 50.0, 1.0);
    EXPECT_NEAR(far.props.area, plain.props.area + 400.0 * 50.0, 1.0);
    // Past the rib's end the slab alone, as before.
    const sectiontest::Section beyond = sectiontest::Properties(Model(), 7500.0f, 0, 1);
    EXPECT_FLOAT_EQ(beyond.bottom, 250.0f);
}

TEST_F(ModelStepsElements, ARibsSoffitFallsOverItsTaperAndAStepOffTheRibDoesNothing) {
    AddRib();
    const sectiontest::Section plain = sectiontest::Properties(Model(), 4000.0f, 0, 1);
    InStepsDataSet& st = *sets_->GetStepsDataSet();
    const int s = AddStep(3000.0f);
    int row = -1;
    for (int r = 0; r <= st.lastVerticalRow.Get(s); ++r)
        if (st.verticalRows.Get(s, r).shapeKind == 3 && st.verticalAttributes.Get(s, r) == 1) row = r;
    ASSERT_GE(row, 0);
    StepAttributeRecord& bottom = st.verticalRows.At(s, row);
    bottom.stepThis = 'Y';
    bottom.fallSize = 100.0f;
    bottom.taperLength = 1000.0f;
    sets_->RebuildModels(1);
    // Half way down the taper, and past its end.
    EXPECT_NEAR(sectiontest::Properties(Model(), 2999.0f, 0, 1).props.area, plain.props.area, 1.0);
    EXPECT_NEAR(sectiontest::Properties(Model(), 3500.0f, 0, 1).props.area, plain.props.area + 400.0 * 50.0, 1.0);
    EXPECT_NEAR(sectiontest::Properties(Model(), 4500.0f, 0, 1).props.area, plain.props.area + 400.0 * 100.0, 1.0);
    // The same row's step moved off the rib's far end: nothing changes.
    bottom.fallSize = bottom.taperLength = 0.0f;
    bottom.stepSize = 50.0f;
    bottom.stepOffset = 4500.0f;
    sets_->RebuildModels(1);
    EXPECT_NEAR(sectiontest::Properties(Model(), 4000.0f, 0, 1).props.area, plain.props.area, 1.0);
    EXPECT_NEAR(sectiontest::Properties(Model(), 6900.0f, 0, 1).props.area, plain.props.area, 1.0);
}

TEST_F(ModelStepsElements, AWidthStepOfTheRibWidensIt) {
    AddRib();
    const sectiontest::Section plain = sectiontest::Properties(Model(), 4000.0f, 0, 1);
    InStepsDataSet& st = *sets_->GetStepsDataSet();
    const int s = AddStep(3000.0f);
    // Both left corners 100 further out.
    for (int r = 0; r <= st.lastHorizontalRow.Get(s); ++r) {
        StepAttributeRecord& row = st.horizontalRows.At(s, r);
        const int code = st.horizontalAttributes.Get(s, r);
        if (row.shapeKind != 3 || (code != 4 && code != 6)) continue;
        row.stepThis = 'Y';
        row.stepSize = 100.0f;
    }
    sets_->RebuildModels(1);
    EXPECT_NEAR(sectiontest::Properties(Model(), 2999.0f, 0, 1).props.area, plain.props.area, 1.0);
    EXPECT_NEAR(sectiontest::Properties(Model(), 3001.0f, 0, 1).props.area, plain.props.area + 100.0 * 300.0, 1.0);
}

TEST_F(ModelStepsElements, AUserLayerCarriesTheSectionOfTheLayersPage) {
    const sectiontest::Section plain = sectiontest::Properties(Model(), 4000.0f, 0, 1);
    InLayersDataSet& layers = *sets_->GetLayersDataSet();
    ASSERT_TRUE(layers.AddLayerAbove(-1));
    int slot = -1;
    for (int k = 0; k <= layers.lastLayer && slot < 0; ++k)
        if (layers.layerKind.Get(1, k) == InLayersDataSet::kUserLayer) slot = k;
    ASSERT_GE(slot, 0);
    layers.layerDims.At(slot, 1) = -150.0f;
    for (int c = 2; c <= 5; ++c) layers.layerDims.At(slot, c) = 500.0f;
    sets_->RebuildModels(1);
    const sectiontest::Section topped = sectiontest::Properties(Model(), 4000.0f, 0, 1);
    ASSERT_EQ(topped.result, 1);
    EXPECT_FLOAT_EQ(topped.top, -150.0f);
    EXPECT_NEAR(topped.props.area, plain.props.area + 150.0 * 1000.0, 1.0);
    // The user layer keeps what was entered; the generated ones show the
    // model's.
    EXPECT_FLOAT_EQ(layers.layerDims.Get(slot, 1), -150.0f);
    EXPECT_FLOAT_EQ(layers.layerDims.Get(slot, 2), 500.0f);
}

TEST_F(ModelStepsElements, AFlangeZonesEndIsACut) {
    FrameModel& m = Model();
    auto hasPoint = [&m](float x) {
        for (int p = 1; p <= m.stripPointCount.Get(1); ++p)
            if (std::abs(m.GetStripPointLocation(1, p) - x) < 0.5f) return true;
        return false;
    };
    EXPECT_FALSE(hasPoint(1500.0f));
    EXPECT_FALSE(hasPoint(14800.0f));
    InBeamsDataSet& beams = *sets_->GetBeamsDataSet();
    beams.leftFlangeZoneLength.At(1) = 1500.0f;
    beams.rightFlangeZoneLength.At(2) = 1200.0f;
    sets_->RebuildModels(1);
    FrameModel& rebuilt = Model();
    auto has = [&rebuilt](float x) {
        for (int p = 1; p <= rebuilt.stripPointCount.Get(1); ++p)
            if (std::abs(rebuilt.GetStripPointLocation(1, p) - x) < 0.5f) return true;
        return false;
    };
    EXPECT_TRUE(has(1500.0f));
    EXPECT_TRUE(has(16000.0f - 1200.0f));
}

}  // namespace model_steps_elements_test
