// The layers' section of a legacy text frame file, read on a frame made by
// File > New > Frame from a token stream as the frame file's reader hands
// it over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "platform/Archive.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "tests/app/FileNewFrame.h"

namespace layers_legacy_test {

struct Point {
    float layer, column, distance, fall, step;
};

// The section of every strip, a line for each point and slot: depth points of one slot (strip 1), no width
// points, the 13 unused shorts, no elements (strip 1) or two shorts, then
// the 13 slots (kind, unused, five dimensions).
std::string Section(int strips, int depthSlot, const std::vector<Point>& points,
                    const std::vector<std::vector<float>>& slots) {
    std::string t;
    auto put = [&t](float v) { t += std::to_string(v) + ","; };
    auto count = [&t](int v) { t += std::to_string(v) + ","; };
    for (int s = 1; s <= strips; ++s) {
        for (int n = 1; n <= 13; ++n) {
            const bool here = s == 1 && n == depthSlot;
            count(here ? static_cast<int>(points.size()) : 0);
            if (here)
                for (const Point& p : points) {
                    put(0); put(p.layer); put(p.column); put(p.distance); put(p.fall); put(p.step);
                    t += "\n";
                }
        }
        for (int n = 1; n <= 13; ++n) count(0);
        for (int n = 1; n <= 13; ++n) count(0);
        count(0);
        count(0);
        t += "\n";
        for (int k = 1; k <= 13; ++k) {
            const std::vector<float>& v = k <= static_cast<int>(slots.size()) ? slots[k - 1] : std::vector<float>{2};
            put(v[0]);
            put(0);
            for (int c = 1; c <= 5; ++c) put(c < static_cast<int>(v.size()) ? v[c] : 0.0f);
            t += "\n";
        }
    }
    return t + "\n";
}

class LayersLegacy : public filenewframe::FreshRunTest {
protected:
    void SetUp() override {
        filenewframe::FreshRunTest::SetUp();
        doc_ = filenewframe::NewFrame(filenewframe::FillThreeSpanFlatPlate);
        ASSERT_NE(doc_, nullptr);
        sets_ = doc_->GetDataSets();
        strips_ = std::abs(static_cast<int>(sets_->GetGeneralDataSet()->numOfStrips));
    }
    static Archive Tokens(const std::string& text) {
        return Archive(std::vector<uint8_t>(text.begin(), text.end()), "frame.dat");
    }
    CFrameDoc* doc_ = nullptr;
    FrameDataSets* sets_ = nullptr;
    int strips_ = 1;
};

TEST_F(LayersLegacy, TheSlotsAreKeptAndTheProfilePointsBecomeSteps) {
    InLayersDataSet& layers = *sets_->GetLayersDataSet();
    // Slot 1 a user layer up to -150, slots 3 and 4 the slab, slot 6 empty
    // with dimensions that are not kept.
    const std::vector<std::vector<float>> slots = {{1, -150, 500, 500, 500, 500}, {2}, {0, 0, 4000, 4000, 4000, 4000},
                                                   {0, 250, 4000, 4000, 4000, 4000}, {2}, {2, 999, 1, 1, 1, 1}};
    const short slab = layers.partLayer.Get(InLayersDataSet::kSlabPanel);
    const std::string text = Section(strips_, 3, {{static_cast<float>(slab), 1, 2000, 0, 50}}, slots);
    Archive ar = Tokens(text);
    layers.ReadLegacy(ar, 1, 5.0f);
    EXPECT_TRUE(sets_->GetTokenBuffer().empty());
    // The user layer stays above the slab with its depth.
    int user = -1;
    for (int k = 0; k <= layers.lastLayer; ++k)
        if (layers.layerKind.Get(1, k) == InLayersDataSet::kUserLayer) user = k;
    ASSERT_GE(user, 0);
    EXPECT_LT(user, layers.partLayer.Get(InLayersDataSet::kSlabPanel));
    EXPECT_FLOAT_EQ(layers.layerDims.Get(user, 1), -150.0f);
    // The empty slot raised no layer.
    EXPECT_LT(layers.lastLayer, 6);
    // The point became a step at support 1 + 2000 stepping its layer.
    InStepsDataSet& steps = *sets_->GetStepsDataSet();
    ASSERT_EQ(steps.numOfSteps, 1);
    EXPECT_FLOAT_EQ(steps.GetStepLocation(0), 2000.0f);
    bool stepped = false;
    for (int r = 0; r <= steps.lastVerticalRow.Get(1); ++r) {
        const StepAttributeRecord& row = steps.verticalRows.Get(1, r);
        if (row.stepThis == 'Y') {
            EXPECT_FLOAT_EQ(row.stepSize, 50.0f);
            stepped = true;
        }
    }
    EXPECT_TRUE(stepped);
}

TEST_F(LayersLegacy, SixtyOnePointsAreReadAndSixtyKept) {
    std::vector<Point> many(61, Point{3, 1, 4000, 0, 10});
    const std::string text = Section(strips_, 3, many, {{2}});
    // Another mode reads every token and keeps nothing.
    InLayersDataSet before = *sets_->GetLayersDataSet();
    Archive skip = Tokens(text);
    sets_->GetLayersDataSet()->ReadLegacy(skip, 2, 5.0f);
    EXPECT_TRUE(sets_->GetTokenBuffer().empty());
    EXPECT_EQ(sets_->GetLayersDataSet()->lastLayer, before.lastLayer);
    EXPECT_EQ(sets_->GetStepsDataSet()->numOfSteps, 0);
    Archive keep = Tokens(text);
    sets_->GetLayersDataSet()->ReadLegacy(keep, 1, 5.0f);
    EXPECT_TRUE(sets_->GetTokenBuffer().empty());
    // All the points stand at one place: one step.
    EXPECT_EQ(sets_->GetStepsDataSet()->numOfSteps, 1);
}

TEST_F(LayersLegacy, AFileOfVersionFourPointSixHasNoSectionAndDamageIsRefused) {
    const std::string text = "7,\n";
    Archive old = Tokens(text);
    sets_->GetLayersDataSet()->ReadLegacy(old, 1, 4.6f);
    EXPECT_FALSE(old.AtEnd());
    const std::string broken = "0,0,x\n";
    Archive bad = Tokens(broken);
    const short last = sets_->GetLayersDataSet()->lastLayer;
    try {
        sets_->GetLayersDataSet()->ReadLegacy(bad, 1, 5.0f);
        ADD_FAILURE() << "accepted";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause, ArchiveException::badIndex);
    }
    EXPECT_EQ(sets_->GetLayersDataSet()->lastLayer, last);
}

}  // namespace layers_legacy_test
