// The longitudinal section the vertical step dialogs draw: the layers'
// lines of the chosen shape, mirrored for a step up, and the dimension
// lines labelled by the edits that hold their values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "grid/StepViews.h"
#include "tests/grid/GeometryPageFixture.h"
#include "ui/StepDialogs.h"

namespace step_dialog_pictures_test {

using Points = std::vector<std::pair<int, int>>;

std::set<int> LabelsOf(const DlgPicture& p) {
    std::set<int> ids;
    for (const DlgPictureLabel& l : p.labels)
        if (l.controlId != 0) ids.insert(l.controlId);
    return ids;
}

std::vector<Points> LayerLines(const DlgPicture& p) {
    std::vector<Points> out;
    for (const DlgPictureLine& l : p.lines)
        if (l.pen == DlgPictureLine::black) out.push_back(l.points);
    return out;
}

const DlgPicture& PictureOf(CDlgBase& b) { return b.FindControl(CDlgFullStep::kPicture)->drawing; }

class StepDialogPictures : public geometrypagetest::GeometryPageFixture {
protected:
    void SetUp() override {
        GeometryPageFixture::SetUp();
        ASSERT_NE(NewFrame(), nullptr);
    }
};

TEST_F(StepDialogPictures, EachShapeDrawsItsLinesAndLabelsTheEditsItShows) {
    CStepVerticalView& v = OpenView<CStepVerticalView>(95);
    using D = CDlgFullStep;
    struct Case {
        int shape;
        Points firstLayer;
        std::set<int> labels;
    };
    // Columns 10, 70, 130, 190, 250, 310 across the drawing for a step down.
    const std::vector<Case> cases = {
        {0, {{10, 0}, {130, 0}, {130, 2}, {310, 2}}, {D::kOffset, D::kLayerShift, D::kStepDepth}},
        {1, {{10, 0}, {130, 0}, {250, 2}, {310, 2}}, {D::kOffset, D::kLayerShift, D::kFallDepth, D::kTaperLength}},
        {2, {{10, 0}, {130, 0}, {250, 1}, {250, 2}, {310, 2}},
         {D::kOffset, D::kLayerShift, D::kFallDepth, D::kStepDepth, D::kTaperLength}},
        {3, {{10, 0}, {130, 0}, {130, 1}, {250, 2}, {310, 2}},
         {D::kOffset, D::kLayerShift, D::kFallDepth, D::kStepDepth, D::kTaperLength}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        CDlgFullStep full(&v, 694);
        DialogPort::SetScript([&](CDlgBase& b) {
            b.SelectComboFromWindow(D::kShape, c.shape);
            auto& dlg = static_cast<CDlgFullStep&>(b);
            const DlgPicture& p = PictureOf(b);
            EXPECT_EQ(p.width, D::kPictureWidth);
            EXPECT_EQ(LabelsOf(p), c.labels);
            const std::vector<Points> lines = LayerLines(p);
            ASSERT_EQ(lines.size(), 3u);
            // Row k of the expected points stands for r1, r2, r3.
            Points expected;
            for (const auto& [x, k] : c.firstLayer) expected.push_back({x, dlg.rows[1 + k]});
            EXPECT_EQ(lines[0], expected);
            // The three bands lie one below the other.
            EXPECT_LT(dlg.rows[3], dlg.rows[4]);
            EXPECT_LT(dlg.rows[6], dlg.rows[7]);
            EXPECT_LE(dlg.rows[9] + 10, D::kPictureHeight);
            // A step up draws the same mirrored.
            b.OnCommand(D::kStepUp);
            const std::vector<Points> up = LayerLines(PictureOf(b));
            ASSERT_EQ(up.size(), 3u);
            ASSERT_EQ(up[0].size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(up[0][i].first, 320 - expected[i].first);
            b.OnCommand(kIdCancel);
        });
        full.DoModal();
    }
}

TEST_F(StepDialogPictures, ABottomStepDrawsTheSteppingLayerAtTheBottomAndNoWidth) {
    CStepVerticalView& v = OpenView<CStepVerticalView>(95);
    for (bool top : {true, false}) {
        SCOPED_TRACE(top);
        CDlgTopBotStep dlg(&v, top, 694);
        DialogPort::SetScript([&](CDlgBase& b) {
            const DlgPicture& p = PictureOf(b);
            EXPECT_EQ(LabelsOf(p), (std::set<int>{CDlgFullStep::kOffset, CDlgFullStep::kStepDepth}));
            const std::vector<Points> lines = LayerLines(p);
            ASSERT_EQ(lines.size(), 3u);
            // The stepping layer, then the two straight ones.
            EXPECT_EQ(lines[0].size(), 4u);
            EXPECT_EQ(lines[1].size(), 2u);
            EXPECT_EQ(lines[2].size(), 2u);
            const int steppingY = lines[0].front().second, straightY = lines[2].front().second;
            EXPECT_EQ(steppingY < straightY, top);
            b.OnCommand(kIdCancel);
        });
        dlg.DoModal();
    }
}

std::vector<std::string> TextsOf(const DlgPicture& p) {
    std::vector<std::string> out;
    for (const DlgPictureLabel& l : p.labels)
        if (l.controlId == 0) out.push_back(l.text);
    return out;
}

const DlgPicture& PlanOf(CDlgBase& b) { return b.FindControl(CDlgHoriFullStep::kPicture)->drawing; }

TEST_F(StepDialogPictures, TheFullStepAndTheRebateDrawTheEdgeOfTheirSide) {
    CStepHorizontalView& v = OpenView<CStepHorizontalView>(94);
    using F = CDlgHoriFullStep;
    using R = CDlgHoriRebateStep;
    // Only the right side free: the stepped edge lies below the centreline
    // on the screen's other half and is signed "-".
    CDlgHoriFullStep full(&v, false, true, 694);
    DialogPort::SetScript([&](CDlgBase& b) {
        const DlgPicture& p = PlanOf(b);
        EXPECT_EQ(LabelsOf(p), (std::set<int>{F::kOffset, F::kStepWidth}));
        const std::vector<Points> lines = LayerLines(p);
        ASSERT_EQ(lines.size(), 2u);
        // "Step": the edge steps at X2 and runs on at the new line.
        const Points& edge = lines[0];
        ASSERT_EQ(edge.size(), 4u);
        // Columns X0 = 5 and X2 = 100 + (320 - 150) / 3 across the plan.
        EXPECT_EQ(edge.front().first, 5);
        EXPECT_EQ(edge[1].first, 156);
        EXPECT_EQ(edge[1].first, edge[2].first);
        EXPECT_EQ(edge[2].second, edge[3].second);
        EXPECT_EQ(TextsOf(p).front(), "-");
        int centre = -1;
        for (const DlgPictureLine& l : p.lines)
            if (l.pen == DlgPictureLine::centreline) centre = l.points.front().second;
        // The right side lies on the far side of the centreline from the
        // opposite edge; the step goes towards the centreline.
        EXPECT_LT(edge.front().second, centre);
        EXPECT_GT(edge.back().second, edge.front().second);
        b.SelectComboFromWindow(F::kShape, 3);
        EXPECT_EQ(LabelsOf(PlanOf(b)), (std::set<int>{F::kOffset, F::kStepWidth, F::kFallWidth, F::kTaperLength}));
        b.OnCommand(kIdCancel);
    });
    full.DoModal();
    CDlgHoriRebateStep rebate(&v, true, true, 694);
    DialogPort::SetScript([&](CDlgBase& b) {
        // A step in and a step back out at the rebate's end.
        const Points edge = LayerLines(PlanOf(b)).at(0);
        EXPECT_EQ(edge.front().second, edge.back().second);
        EXPECT_EQ(LabelsOf(PlanOf(b)), (std::set<int>{F::kOffset, F::kStepWidth, R::kRebateLength}));
        b.SelectComboFromWindow(R::kOutShape, 2);
        EXPECT_EQ(LabelsOf(PlanOf(b)),
                  (std::set<int>{F::kOffset, F::kStepWidth, R::kRebateLength, R::kOutTaper, R::kOutWidth}));
        b.OnCommand(kIdCancel);
    });
    rebate.DoModal();
}

TEST_F(StepDialogPictures, BothSidesOfALayerStepMirroredAboutTheCentreline) {
    CStepHorizontalView& v = OpenView<CStepHorizontalView>(94);
    CDlgHoriLayerStep dlg(&v, 694);
    DialogPort::SetScript([&](CDlgBase& b) {
        using L = CDlgHoriLayerStep;
        EXPECT_EQ(LayerLines(PlanOf(b)).at(1).size(), 2u) << "one side: the other edge straight";
        b.OnCommand(L::kBoth);
        const DlgPicture& p = PlanOf(b);
        const std::vector<Points> lines = LayerLines(p);
        ASSERT_EQ(lines.size(), 2u);
        int centre = -1;
        for (const DlgPictureLine& l : p.lines)
            if (l.pen == DlgPictureLine::centreline) centre = l.points.front().second;
        ASSERT_EQ(lines[0].size(), lines[1].size());
        for (size_t i = 0; i < lines[0].size(); ++i) EXPECT_EQ(lines[0][i].second + lines[1][i].second, 2 * centre);
        // Stepping in: the edge ends nearer the centreline than it starts.
        b.OnCommand(L::kStepIn);
        const Points in = LayerLines(PlanOf(b)).at(0);
        EXPECT_LT(std::abs(in.back().second - centre), std::abs(in.front().second - centre));
        b.OnCommand(L::kStepOut);
        const Points out = LayerLines(PlanOf(b)).at(0);
        EXPECT_GT(std::abs(out.back().second - centre), std::abs(out.front().second - centre));
        b.OnCommand(kIdCancel);
    });
    dlg.DoModal();
}

}  // namespace step_dialog_pictures_test
