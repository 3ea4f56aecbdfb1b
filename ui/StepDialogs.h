// The vertical step dialogs: one step pattern asked for and handed to the
// steps data set for the layer rows of the current step. "Add Full Step"
// steps every layer, "Add Top Step" / "Add Bottom Step" the top or bottom
// layer, "Add General Step" the rows ticked in its list. The direction
// (up or down) and the shape (step, slope, slope + step, step + slope)
// decide which values are asked for and the signs they are delivered
// with: a positive depth steps down along the frame, a negative taper
// length puts the taper before the step.
#pragma once

#include <string>
#include <vector>

#include "ui/CheckList.h"
#include "ui/DlgBase.h"

class CGridBaseView;

class CDlgFullStep : public CDlgBase {
public:
    enum : int {
        kStepUp = 3496, kStepDown = 3495, kShapeLabel = 3497, kShape = 3492, kOverwrite = 3427, kOffset = 3430,
        kStepDepth = 3431, kTaperLength = 3432, kFallDepth = 3433, kLayerShift = 3415, kPictureTitle = 3498,
        kPicture = 3499,
    };
    // The drawing's size in its own units.
    static constexpr int kPictureWidth = 320, kPictureHeight = 200;
    // lengthUnit: the unit picture of the vertical step grid's depth column.
    CDlgFullStep(CGridBaseView* parentView, int lengthUnit);

    bool OnInitDialog() override;
    bool OnCommand(int controlId) override;
    void OnSelChange(int controlId) override;
    // The four shapes of the current direction, the selection kept.
    virtual void FillShapeCombo();
    // The columns c0..c5 and rows r0..r9 of the longitudinal section drawn
    // for the direction: three bands of layers, mirrored for a step up.
    virtual void CalcDrawingLayout(bool up);
    // The drawing of the chosen shape: the step's reference line and the
    // guide lines dotted, the layers' lines, the dimension lines with the
    // edits that hold their values.
    virtual DlgPicture MakePicture() const;
    // The picture control shows the drawing again.
    void RedrawPicture();
    int columns[6] = {};
    int rows[10] = {};

    bool stepUp = false;
    bool overwriteExisting = false;
    bool hasStep = true;
    bool hasTaper = false;
    float fallDepth = 0.0f;
    float taperLength = 0.0f;
    float layerShift = 0.0f;
    float stepDepth = 0.0f;
    float stepOffset = 0.0f;
    std::vector<int> chosenRows;

protected:
    void DoDataExchange(DlgExchange& dx) override;
    // Shows the edits the chosen shape asks for.
    void OnShapeChanged();
    // The rows after the value rows, where subclasses add their controls.
    int nextRow_ = 0;
};

class CDlgTopBotStep : public CDlgFullStep {
public:
    CDlgTopBotStep(CGridBaseView* parentView, bool top, int lengthUnit);
    bool OnInitDialog() override;
    // A bottom step draws the stepping layer at the bottom.
    void CalcDrawingLayout(bool up) override;
    // One layer steps, the two others stay straight.
    DlgPicture MakePicture() const override;
    bool isTop;
};

class CDlgGeneralStep : public CDlgFullStep {
public:
    // The first id of the row check boxes; row i is kFirstRow + i.
    static constexpr int kFirstRow = 34160;
    CDlgGeneralStep(CGridBaseView* parentView, const std::vector<std::string>& rowTexts, int lengthUnit);
    bool OnInitDialog() override;
    std::vector<std::string> rowTexts;
    // The rows as a check list: one item per name, those without a name
    // locked.
    const CMyListCtrl& GetRowList() const { return rowList_; }

protected:
    void DoDataExchange(DlgExchange& dx) override;

private:
    CMyListCtrl rowList_;
};

// "Full Horizontal Step to Point": the side (only the free ones offered),
// the step-in shape and the widths the edge is brought to, measured from
// the centreline (positive to the left). The caller reads hasStepIn,
// hasTaperIn, fallInWidth ("TAPER TO"), taperInLength (negative for
// "Slope + Step"), stepOffset, stepInWidth ("WIDTH TO") and stepSide
// (0 left, 1 right) after OK.
class CDlgHoriFullStep : public CDlgBase {
public:
    enum : int {
        kLeft = 3437, kRight = 3438, kShapeLabel = 3497, kShape = 3492, kOffset = 3430, kStepWidth = 3431,
        kTaperLength = 3432, kFallWidth = 3433, kPictureTitle = 3508, kPicture = 3509,
    };
    static constexpr int kPictureWidth = 320, kPictureHeight = 220;
    // lengthUnit: the unit picture of the horizontal step grid's offset column.
    CDlgHoriFullStep(CGridBaseView* parentView, bool leftAllowed, bool rightAllowed, int lengthUnit);
    bool OnInitDialog() override;
    bool OnCommand(int controlId) override;
    void OnSelChange(int controlId) override;

    // The plan view of the chosen side and shapes: the stepped edge, the
    // centreline and the opposite edge, with the dimension lines.
    DlgPicture MakePicture() const;
    void RedrawPicture();
    // The step-out shape drawn (-1: the edge does not come back).
    virtual int ReturnShape() const { return -1; }

    bool leftAllowed, rightAllowed;
    int stepSide = 0;
    bool hasStepIn = true;
    bool hasTaperIn = false;
    float taperInLength = 0.0f;
    float stepOffset = 0.0f;
    float fallInWidth = 0.0f;
    float stepInWidth = 0.0f;

protected:
    void DoDataExchange(DlgExchange& dx) override;

private:
    void OnShapeChanged();
};

// "Step sides of a layer": the side (left, right or both), step in or out,
// the shape and the amounts the edge moves by; "Step in" delivers the
// widths negative, "Slope + Step" the taper length negative. The corner
// dialog ("Step corners of layers") has no side but a tick for each row
// of the step's horizontal table.
class CDlgHoriLayerStep : public CDlgBase {
public:
    enum : int {
        kLeft = 3437, kRight = 3438, kBoth = 3440, kOverwrite = 3427, kShape = 3492, kStepIn = 3495, kStepOut = 3496,
        kOffset = 3430, kStepWidth = 3431, kTaperLength = 3432, kFallWidth = 3433, kPictureTitle = 3508,
        kPicture = 3509,
    };
    CDlgHoriLayerStep(CGridBaseView* parentView, int lengthUnit, int captionTip = 1206);
    // The plan view of the edge of the side chosen (both: mirrored about
    // the centreline) stepping in or out by the chosen shape.
    DlgPicture MakePicture() const;
    void RedrawPicture();
    bool OnInitDialog() override;
    bool OnCommand(int controlId) override;
    void OnSelChange(int controlId) override;

    bool overwriteExisting = false;
    int stepSide = 0;  // 0 left, 1 right, 2 both
    bool stepOut = true;
    bool hasStepIn = true;
    bool hasTaperIn = false;
    float taperInLength = 0.0f;
    float stepOffset = 0.0f;
    float fallInWidth = 0.0f;
    float stepInWidth = 0.0f;

protected:
    void DoDataExchange(DlgExchange& dx) override;
    void OnShapeChanged();
    int nextRow_ = 0;
};

class CDlgHoriCornerStep : public CDlgHoriLayerStep {
public:
    static constexpr int kFirstRow = 34420;
    CDlgHoriCornerStep(CGridBaseView* parentView, const std::vector<std::string>& rowTexts, int lengthUnit);
    bool OnInitDialog() override;
    std::vector<std::string> rowTexts;
    std::vector<int> chosenRows;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};

// "Full Horizontal Rebate to Point": the step-in part of the full step,
// then the rebate length and the step-out (return) shape: a step, or a
// slope of a length (negative for "Step + Slope", the slope before the
// return step) to a width. The caller reads the step-in results and
// rebateLength, hasStepOut, hasTaperOut, taperOutLength, fallOutWidth (the
// width used when the slope comes first) and stepOutWidth (when it comes
// last).
class CDlgHoriRebateStep : public CDlgHoriFullStep {
public:
    enum : int { kOutShape = 3493, kRebateLength = 3434, kOutTaper = 3435, kOutFall = 3436, kOutWidth = 3441 };
    CDlgHoriRebateStep(CGridBaseView* parentView, bool leftAllowed, bool rightAllowed, int lengthUnit);
    bool OnInitDialog() override;
    void OnSelChange(int controlId) override;
    int ReturnShape() const override { return GetComboSelection(kOutShape); }

    float rebateLength = 0.0f;
    bool hasStepOut = true;
    bool hasTaperOut = false;
    float taperOutLength = 0.0f;
    float fallOutWidth = 0.0f;
    float stepOutWidth = 0.0f;

protected:
    void DoDataExchange(DlgExchange& dx) override;

private:
    void OnOutShapeChanged();
};
