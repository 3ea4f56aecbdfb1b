// A load edited between two Calculates: a frame made by File > New > Frame
// calculated, the live load's value typed into its row of the loads page
// as the grid stores a cell, and calculated again, gives what a frame made
// with that load from the start gives, item for item; the live case's own
// actions, under the only load of the case, scale with its value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "document/ErrorList.h"
#include "document/GridDataItem.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutputDataItem.h"
#include "platform/Archive.h"
#include "tests/app/NewFrameCommand.h"

namespace load_edit_calculate_test {


using newframecommand::CalculateRefusal;

// The first live case of the frame.
int LiveCase(InLoadsDataSet& loads) {
    for (int c = 1; c <= loads.numOfLoadCases; ++c)
        if (loads.loadCaseInfo.Get(c).loadType == InLoadsDataSet::kLiveLoad) return c;
    return 0;
}

class LoadEditCalculate : public newframecommand::NewFrameCommandTest {
protected:
    // The three-span flat plate New Frame makes (a column and a middle
    // strip, 3 kPa live load as a panel load over the frame).
    CFrameDoc* Plate() { return filenewframe::NewFrame(filenewframe::FillThreeSpanFlatPlate); }

    // The live case's panel load (the panel grid's first row) of `kPa`, its
    // left and then its right value typed in: each cell checked and stored
    // as the grid stores an accepted entry.
    void TypeLiveLoad(CFrameDoc* doc, float kPa) {
        InLoadsDataSet& loads = *doc->GetDataSets()->GetLoadsDataSet();
        const int live = LiveCase(loads);
        ASSERT_GT(live, 0);
        ASSERT_GE(loads.loadCount.Get(live, 7), 1);
        const int sub = live - 1, record = 0;
        for (int field : {2, 5}) {  // the left and the right value
            CellValueRef ref;
            ASSERT_TRUE(loads.GetCellValuePointer(ref, field, record, InLoadsDataSet::kPanelGrid, sub, nullptr));
            ASSERT_NE(ref.AsFloat(), nullptr);
            *ref.AsFloat() = kPa;
            ASSERT_TRUE(loads.IsCellValueValid(field, record, InLoadsDataSet::kPanelGrid, sub, nullptr));
            ASSERT_TRUE(loads.OnCellValueChanged(field, record, 1, InLoadsDataSet::kPanelGrid, sub, nullptr));
        }
    }
};

// The live load of the plate from 3 to 4.5 kPa between two Calculates.
// The live case carries that load only and the analysis is linear: its
// actions at every point and support are 4.5 / 3 = 1.5 times the first
// Calculate's (to the float arithmetic of the solve, 1e-5 of the largest
// value of the field). Everything else the second Calculate stores is a
// fresh frame's, typed the same, bit for bit.
TEST_F(LoadEditCalculate, ALiveLoadTypedBetweenTwoCalculatesGivesAFreshFramesResults) {
    CFrameDoc* doc = Plate();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Calculate(true)) << CalculateRefusal(doc);
    const auto first = filenewframe::OutputItemBlocks(doc);
    const int live = LiveCase(*doc->GetDataSets()->GetLoadsDataSet());
    const MultiDimArray<PointActions> points = doc->GetOutFrame()->loadCasePointActions;
    const MultiDimArray<SupportActions> supports = doc->GetOutFrame()->loadCaseSupportActions;

    TypeLiveLoad(doc, 4.5f);
    ASSERT_TRUE(doc->Calculate(true)) << CalculateRefusal(doc);
    const auto second = filenewframe::OutputItemBlocks(doc);
    EXPECT_NE(second, first);

    // The live case's actions, 1.5 times the first ones.
    const OutFrame& f = *doc->GetOutFrame();
    ASSERT_EQ(f.loadCasePointActions.GetExtent(3), points.GetExtent(3));
    size_t compared = 0;
    for (int strip = 0; strip < points.GetExtent(2); ++strip) {
        float largestMoment = 0.0f, largestShear = 0.0f;
        for (int p = 0; p < points.GetExtent(3); ++p) {
            largestMoment = std::max(largestMoment, std::fabs(points.Get(live, 0, strip, p).moment));
            largestShear = std::max(largestShear, std::fabs(points.Get(live, 0, strip, p).shear));
        }
        ASSERT_GT(largestMoment, 1.0f);
        for (int p = 0; p < points.GetExtent(3); ++p) {
            const PointActions was = points.Get(live, 0, strip, p), now = f.loadCasePointActions.Get(live, 0, strip, p);
            EXPECT_NEAR(now.moment, 1.5f * was.moment, 1e-5f * 1.5f * largestMoment) << "strip " << strip << " point " << p;
            EXPECT_NEAR(now.shear, 1.5f * was.shear, 1e-5f * 1.5f * largestShear) << "strip " << strip << " point " << p;
            ++compared;
        }
    }
    float largestReaction = 0.0f;
    for (int s = 0; s < supports.GetExtent(2); ++s)
        largestReaction = std::max(largestReaction, std::fabs(supports.Get(live, 0, s).reaction));
    ASSERT_GT(largestReaction, 1.0f);
    for (int s = 0; s < supports.GetExtent(2); ++s)
        EXPECT_NEAR(f.loadCaseSupportActions.Get(live, 0, s).reaction, 1.5f * supports.Get(live, 0, s).reaction,
                    1e-5f * 1.5f * largestReaction)
            << "support " << s;
    EXPECT_GT(compared, 40u);

    // A frame made afresh with the load typed in before its first Calculate.
    doc->SetModifiedFlag(false);
    CFrameDoc* fresh = Plate();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, doc);
    TypeLiveLoad(fresh, 4.5f);
    ASSERT_TRUE(fresh->Calculate(true)) << CalculateRefusal(fresh);
    const auto again = filenewframe::OutputItemBlocks(fresh);
    ASSERT_EQ(again.size(), second.size());
    for (size_t i = 0; i < second.size(); ++i) EXPECT_TRUE(again[i] == second[i]) << "output item " << i;
}

}  // namespace load_edit_calculate_test
