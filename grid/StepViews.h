// The steps page: the step list (grid 8) over the tabs of the current
// step's vertical (grid 95) and horizontal (grid 94) tables. The list adds
// and deletes steps; the vertical table's commands open the step dialogs
// and let the steps data set write the pattern into the layer rows; the
// horizontal table's "Full Horizontal Step to Point" brings the corners of
// one side in to a width, its rebate takes them back out at a second step,
// and its layer side and corner commands move chosen corners by an
// amount. Every command that changes the frame
// is one undo step.
#pragma once

#include <string>

#include "grid/GridParentView.h"

class InStepsDataSet;

class CStepView : public CGridCtrlParentView {
public:
    enum : int { kAddStep = 12825, kDeleteStep = 12826 };
    static constexpr int kMaxSteps = 100;
    explicit CStepView(CDruxDoc* doc) : CGridCtrlParentView(doc, 8) {}
    void OnInitialUpdate() override;
    void OnActivateView(bool activate) override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    std::string GetHelpTopic() const override { return "frame_input_steps.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
    InStepsDataSet* Steps() const;
    // The elevation's mark follows the current step, and a step's typed
    // reference column or distance.
    void CheckRecordChanged(int row, int col) override;
    bool StoreCellValue(int row, int col, bool flag) override;

private:
    void OnAddStep();
    void OnDeleteStep();
};

class CStepChildView : public CGridParentView {
public:
    CStepChildView(CDruxDoc* doc, int gridId) : CGridParentView(doc, gridId) {}
    void OnInitialUpdate() override;
    InStepsDataSet* Steps() const;
    // A value typed into the step's table leaves the elevation's mark on the
    // step the list has chosen.
    bool StoreCellValue(int row, int col, bool flag) override;
    // The section panes of the page draw the step the list has chosen, not
    // the table's row, and the elevation marks it.
    bool UpdateChildViews(int row, int col) override;

protected:
    void FinishCommand(int commandId);
};

class CStepVerticalView : public CStepChildView {
public:
    enum : int { kFullStep = 1200, kTopStep = 1201, kBottomStep = 1202, kGeneralStep = 1203 };
    explicit CStepVerticalView(CDruxDoc* doc) : CStepChildView(doc, 95) {}
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    std::string GetHelpTopic() const override { return "frame_input_steps_vert.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;

private:
    void OnVerticalStep(int commandId);
};

class CStepHorizontalView : public CStepChildView {
public:
    enum : int { kFullToPoint = 1204, kRebateToPoint = 1205, kLayerSides = 1206, kLayerCorners = 1207 };
    explicit CStepHorizontalView(CDruxDoc* doc) : CStepChildView(doc, 94) {}
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    std::string GetHelpTopic() const override { return "frame_input_steps_horiz.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
    // The step the commands work on; -1 when none or several are chosen.
    int ChosenStep() const;

private:
    void OnFullStepToPoint();
    void OnRebateToPoint();
    void OnLayerStep(int commandId);
    // The two steps selected in the step list, the upper first.
    bool TwoChosenSteps(int& first, int& second) const;
};
