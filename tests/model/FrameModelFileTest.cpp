// The models are not stored in the frame file: a frame opened again
// rebuilds them from its data sets, to the same points.
#include <gtest/gtest.h>

#include <vector>

#include "document/dataset/NewFrameSettings.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/model/FrameModelSupport.h"
#include "tests/support/SaveTime.h"

namespace frame_model_file_test {

// New frames take their settings from one shared object, so the fixture swaps in the plate's
// settings for each test and puts the earlier ones back.
class FrameModelFile : public framedoctest::FrameDocFixture {
protected:
    void SetUp() override {
        FrameDocFixture::SetUp();
        // The copy has to be taken before the next line overwrites the shared settings.
        saved = TheNewFrameSettings();
        TheNewFrameSettings() = modeltest::PlateSettings();
    }
    void TearDown() override {
        TheNewFrameSettings() = saved;
        FrameDocFixture::TearDown();
    }
    NewFrameSettings saved;
};

std::vector<float> StripOf(const FrameModel& m) { return modeltest::StripLocations(m, 1); }

TEST_F(FrameModelFile, OpenedFrameRebuildsItsModelsWithTheSamePoints) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    modeltest::ShapePlate(sets, 200.0f);
    // A deeper span, a drop and a beam at different supports give the model points of several
    // origins to reproduce, not just its ends.
    sets.GetSpansDataSet()->slabDepth.At(2) = 250.0f;
    modeltest::SetDrop(sets, 3, 400.0f, 1500.0f);
    modeltest::SetBeam(sets, 1, 450.0f, 500.0f, 400.0f);
    // As the pages' edits of the geometry do, the loads' pieces follow.
    sets.RebuildModels(1);
    // Copied into vectors because the document is closed before the comparison.
    const std::vector<float> points = modeltest::GlobalLocations(*sets.GetFrameModel());
    const std::vector<float> strip = StripOf(*sets.GetFrameModel());
    const std::vector<float> sectionPoints = modeltest::GlobalLocations(*sets.GetSectionModel());
    ASSERT_GT(points.size(), 4u);
    const std::string first = folder + "frame.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(first));
    Close(doc);

    CFrameDoc* opened = Open(first);
    ASSERT_NE(opened, nullptr) << ui.LastMessage();
    FrameDataSets& read = *opened->GetDataSets();
    // No rebuild is called after opening, so these values show that opening does it. Layer 6 is
    // the last because the frame has both a drop and a beam.
    EXPECT_EQ(read.GetLayersDataSet()->lastLayer, 6);
    EXPECT_EQ(modeltest::GlobalLocations(*read.GetFrameModel()), points);
    EXPECT_EQ(StripOf(*read.GetFrameModel()), strip);
    EXPECT_EQ(modeltest::GlobalLocations(*read.GetSectionModel()), sectionPoints);
    const FrameSectionRecord r = modeltest::SectionAt(*read.GetFrameModel(), 8000.0f, 3);
    // Span 2 starts at 8000, so the side after that point has its 250, as set before saving.
    EXPECT_FLOAT_EQ(r.after.bottomDepth, 250.0f);

    // Saved again, the file differs only in its save time.
    const std::string second = folder + "again.kpf";
    ASSERT_TRUE(opened->OnSaveDocument(second));
    const std::vector<uint8_t> a = savetime::Blanked(framedoctest::ReadBytes(first)),
                               b = savetime::Blanked(framedoctest::ReadBytes(second));
    // Checked first and fatally, so files of different length stop here before their bytes are
    // compared.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a, b);
}

}  // namespace frame_model_file_test
