// The primary actions of one tendon at the calculation points of a beam
// made by New Frame (200 deep, its centroid 100 down), from filled tendon
// forces; and the end actions of a member added to an extra node.
#include <gtest/gtest.h>

#include "document/dataset/FrameDataSets.h"
#include "output/OutFrame.h"
#include "output/OutPrestressForces.h"
#include "output/OutXLocation.h"
#include "tests/output/FrameAnalysisFixture.h"

namespace primary_tendon_actions_test {

using frameanalysis::PointAt;

class PrimaryTendonActions : public frameanalysis::FrameAnalysisTest {};

// 4 strands a tendon, 2 tendons: P = 8 x the force per strand; the tendon
// 150 above the centroid level's origin (height -150 with the centroid
// at 100 gives e = -50 mm).
TEST_F(PrimaryTendonActions, MomentAndShearOfOneTendonAtEveryPoint) {
    CFrameDoc* doc = NewBeam(2);
    ASSERT_NE(doc, nullptr);
    frameanalysis::FillPoints(doc);
    OutFrame* frame = doc->GetOutFrame();
    frame->modelMode5 = FrameDocHooks().modelMode5(*doc);
    ASSERT_NE(frame->modelMode5, nullptr);
    OutPrestressForces* forces = doc->GetOutPrestressForces();
    const int points = doc->GetOutXLocation()->pointCount + 1;
    forces->pointForces.Create(TendonPointForce{}, 2, 2, points);
    forces->strandCount.Create(0, 2, 2, points);
    forces->tendonCount.Create(0.0f, 2, 2, points);
    for (int p = 1; p < points; ++p) {
        TendonPointForce& r = forces->pointForces.At(1, 1, p);
        r.height = -150.0f;
        r.slope = 0.02f;
        r.transferForce = 120.0f;
        r.serviceForce = 100.0f;
        forces->strandCount.At(1, 1, p) = 4;
        forces->tendonCount.At(1, 1, p) = 2.0f;
    }
    forces->strandCount.At(1, 1, PointAt(2, 5)) = 0;
    frame->prestressPointActions.Create(PointActions{}, 3, 2, 1, points);
    frame->prestressPointActions.At(2, 0, 0, PointAt(1, 3)).moment = 5.0f;
    frame->prestressPointActions.At(2, 1, 0, PointAt(1, 3)).moment = 7.0f;
    const float extremes[4] = {frame->RunExtremes()[0], frame->RunExtremes()[1], frame->RunExtremes()[2],
                               frame->RunExtremes()[3]};
    struct Row {
        short kind;
        float force;
    };
    for (const Row& r : {Row{2, 800.0f}, Row{1, 960.0f}}) {
        SCOPED_TRACE(r.kind);
        frame->AddPrimaryTendonActions(1, 1, r.kind, 0);
        const PointActions a = frame->prestressPointActions.Get(r.kind, 0, 0, PointAt(1, 7));
        EXPECT_NEAR(a.moment, r.force * -50.0f / 1000.0f, 1e-3);
        EXPECT_NEAR(a.shear, r.force * 0.02f, 1e-4);
        // No strands there: nothing added.
        EXPECT_EQ(frame->prestressPointActions.Get(r.kind, 0, 0, PointAt(2, 5)).moment, 0.0f);
    }
    // It adds to what is there, only to entry 0, and leaves the extremes.
    EXPECT_NEAR(frame->prestressPointActions.Get(2, 0, 0, PointAt(1, 3)).moment, 5.0f - 40.0f, 1e-3);
    EXPECT_EQ(frame->prestressPointActions.Get(2, 1, 0, PointAt(1, 3)).moment, 7.0f);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(frame->RunExtremes()[k], extremes[k]);
}

TEST_F(PrimaryTendonActions, MemberEndActionsAddedToAnExtraNode) {
    OutFrame frame{nullptr};
    for (int i = 1; i <= 6; ++i) frame.memberEndVector.At(i) = static_cast<float>(i);
    // A table not yet sized takes nothing.
    frame.AddMemberEndActionsToJoint(1);
    EXPECT_EQ(frame.extraNodeValues.GetExtent(0), 0);
    frame.extraNodeValues.Create(0.0f, 3, 4);
    frame.AddMemberEndActionsToJoint(2);
    frame.memberEndOffset = 3;
    frame.AddMemberEndActionsToJoint(2);
    frame.AddMemberEndActionsToJoint(3);  // outside the table
    EXPECT_EQ(frame.extraNodeValues.Get(2, 1), 1.0f + 4.0f);
    EXPECT_EQ(frame.extraNodeValues.Get(2, 2), 2.0f + 5.0f);
    EXPECT_EQ(frame.extraNodeValues.Get(2, 3), 3.0f + 6.0f);
    EXPECT_EQ(frame.extraNodeValues.Get(1, 1), 0.0f);
}

}  // namespace primary_tendon_actions_test
