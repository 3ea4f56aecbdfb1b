// A frame made through File > New > Frame with two user layers, three
// concrete elements of each kind in its two strips and five steps with
// tapers is saved, opened by a fresh run with every record equal, and
// saved again to the same bytes but for the save time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/app/FileNewFrame.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/support/SaveTime.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NewFrameDialog.h"

namespace layers_elements_steps_file_test {

using D = CNewFrameDialog;

std::vector<uint8_t> RecordOf(CGridDataItem& item) {
    Archive ar(Archive::store);
    item.Serialize(ar);
    return ar.TakeBytes();
}

class LayersElementsStepsFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        filenewframe::StartRun(folder_, &window_);
        saved_ = TheNewFrameSettings();
    }
    void TearDown() override {
        filenewframe::EndRun();
        TheNewFrameSettings() = saved_;
    }
    static void Type(D& d, int id, const std::string& text) { filenewframe::TypeInto(d, id, text); }

    std::string folder_;
    filenewframe::FrameKindWindow window_;
    NewFrameSettings saved_;
};

TEST_F(LayersElementsStepsFile, EveryRecordComesBackFromAFreshRun) {
    CFrameDoc* doc = filenewframe::NewFrame(filenewframe::FillThreeSpanFlatPlate);
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    ASSERT_EQ(std::abs(sets.GetGeneralDataSet()->numOfStrips), 2);
    InLayersDataSet& layers = *sets.GetLayersDataSet();
    ASSERT_TRUE(layers.AddLayerAbove(-1));
    layers.layerDims.At(2, 1) = -100.0f;
    ASSERT_TRUE(layers.AddLayerBelow(-1));
    layers.layerDims.At(5, 1) = 400.0f;
    layers.layerDims.At(5, 2) = layers.layerDims.At(5, 3) = 300.0f;
    InElementsDataSet& el = *sets.GetElementsDataSet();
    for (int kind = 0; kind <= 1; ++kind)
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(el.AddElement(i % 2, kind, -1));
            ElementRecord& e = el.elementRecords.At(kind, i + 1);
            e.leftReferenceColumn = static_cast<short>(i + 1);
            e.leftDistance = 1000.0f;
            e.rightReferenceColumn = static_cast<short>(i + 1);
            e.rightDistance = 7000.0f;
            e.depthTop = 250.0f;
            e.elementDepth = 200.0f;
            e.widthTopLeft = e.widthTopRight = e.widthBottomLeft = e.widthBottomRight = 150.0f;
            e.depthToCentroid = 125.0f;
            e.diameter = 60.0f;
            e.numberInGroup = 2;
            e.groupWidthLeft = -1000.0f;
            e.groupWidthRight = 1000.0f;
            el.elementDescription.At(kind, i + 1) = CStr(("element " + std::to_string(kind) + std::to_string(i)).c_str());
        }
    InStepsDataSet& steps = *sets.GetStepsDataSet();
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(steps.InsertStep(-1), 1);
        steps.stepRecords.At(i + 1).referenceColumn = static_cast<short>(1 + i % 3);
        // The last step lies inside the elements of span 2 and has their rows.
        steps.stepRecords.At(i + 1).distance = i == 4 ? 4000.0f : 500.0f + 100.0f * i;
        if (i == 4) steps.SyncStepElementRows(5);
        steps.AddFullStep(static_cast<short>(i + 1), true, true, true, 20.0f, 1000.0f, 100.0f, 30.0f, 0.0f);
    }
    int elementRows = 0;
    for (int r = 0; r <= steps.lastVerticalRow.Get(5); ++r) elementRows += steps.verticalRows.Get(5, r).shapeKind >= 3;
    EXPECT_EQ(elementRows, 4);
    sets.ApplyGeometryChanges();
    const std::vector<uint8_t> layersRecord = RecordOf(layers), elementsRecord = RecordOf(el),
                               stepsRecord = RecordOf(steps);
    const std::string first = folder_ + "frame.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(first));
    // The frame-file fuzz target's seed "layers_elements_steps.kpf" is this
    // file, written where DRUX_WRITE_FRAME_SEED names.
    if (const char* seed = std::getenv("DRUX_WRITE_FRAME_SEED")) plat::CopyFile(first, seed);

    filenewframe::EndRun();
    filenewframe::StartRun(folder_, &window_);
    auto* again = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(first));
    ASSERT_NE(again, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    FrameDataSets& reopened = *again->GetDataSets();
    EXPECT_EQ(RecordOf(*reopened.GetLayersDataSet()), layersRecord);
    EXPECT_EQ(RecordOf(*reopened.GetElementsDataSet()), elementsRecord);
    EXPECT_EQ(RecordOf(*reopened.GetStepsDataSet()), stepsRecord);
    const std::string second = folder_ + "again.kpf";
    ASSERT_TRUE(again->OnSaveDocument(second));
    const std::vector<uint8_t> a = savetime::Blanked(framedoctest::ReadBytes(first)),
                               b = savetime::Blanked(framedoctest::ReadBytes(second));
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a, b);
}

}  // namespace layers_elements_steps_file_test
