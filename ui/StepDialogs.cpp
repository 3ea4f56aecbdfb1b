/*
 * Asks for steps in depth, drawn as a longitudinal section, and for steps in width, drawn as a
 * plan view. A change of direction, side or shape updates the visible fields or the picture to
 * match. On saving, DoDataExchange reads the edits, clears the hidden ones, checks the rest and
 * encodes the choice in signs and flags, so the order of its steps matters. Derived dialogs run
 * the inherited exchange first and stop if it has failed. The combo's item index, not its text,
 * identifies the shape: 0 step, 1 slope, 2 and 3 the combinations of both.
 */
#include "ui/StepDialogs.h"

#include <algorithm>
#include <cmath>

#include "foundation/MyUtil.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"

namespace stepdlg {

// These ids are loaded with CMyUtil::LoadTipText, whereas the labels and messages below go through
// LoadStr.
constexpr int kFullCaption = 1200, kTopCaption = 1201, kBottomCaption = 1202, kGeneralCaption = 1203;
constexpr int kStepText = 33833, kSlopeText = 33174, kSlopeStepText = 33834, kStepSlopeText = 33835;
constexpr int kStepUpLabel = 78830, kStepDownLabel = 78831, kShapeLabel = 78832, kOverwriteLabel = 78833,
              kOffsetLabel = 78834, kStepDepthLabel = 78835, kTaperLengthLabel = 78836, kFallDepthLabel = 78837,
              kWidthLabel = 78838, kOk = 78821, kCancel = 78822;
constexpr int kSignsDiffer = 33567, kTaperWithoutDepth = 33568;
constexpr int kPictureTitleText = 78839;  // "Longitudinal Section"

void Dimension(DlgPicture& p, int x1, int y1, int x2, int y2, int controlId) {
    AddPictureDimension(p, x1, y1, x2, y2, controlId);
}

void Polyline(DlgPicture& p, std::vector<std::pair<int, int>> points) {
    p.lines.push_back({DlgPictureLine::black, std::move(points)});
}

// The depth, fall and taper dimensions of a step of the shape in the top
// band of a longitudinal section (columns c, rows r; d the side the depth
// dimensions stand off to).
void StepDimensions(DlgPicture& p, int shape, const int* c, const int* r, int d) {
    constexpr int kStepDepth = CDlgFullStep::kStepDepth, kFallDepth = CDlgFullStep::kFallDepth,
                  kTaperLength = CDlgFullStep::kTaperLength;
    switch (shape) {
        // r[1] is the level before the step, r[3] the level after it and r[2] half way. A plain
        // step therefore has one depth over the full height, and the combined shapes split that
        // height at r[2].
        case 0: Dimension(p, c[2] + d, r[1], c[2] + d, r[3], kStepDepth); break;
        case 1:
            Dimension(p, c[4] + d, r[1], c[4] + d, r[3], kFallDepth);
            Dimension(p, c[2], r[3] + 10, c[4], r[3] + 10, kTaperLength);
            break;
        case 2:
            // Slope first: the fall takes the upper half and the step the lower half, both
            // measured at c[4], where the slope ends.
            Dimension(p, c[4] + d, r[1], c[4] + d, r[2], kFallDepth);
            Dimension(p, c[4] + d, r[2], c[4] + d, r[3], kStepDepth);
            Dimension(p, c[2], r[3] + 10, c[4], r[3] + 10, kTaperLength);
            break;
        default:
            // Step first: both depths are measured at c[2], so the fall goes to the other side of
            // the line, where its dimension does not cover the step's.
            Dimension(p, c[2] + d, r[1], c[2] + d, r[2], kStepDepth);
            Dimension(p, c[2] - d, r[2], c[2] - d, r[3], kFallDepth);
            Dimension(p, c[2], r[3] + 10, c[4], r[3] + 10, kTaperLength);
            break;
    }
}
// The labels of the value edits.
constexpr int kLabelOf[][2] = {{4661, 3430}, {4662, 3431}, {4663, 3432}, {4664, 3433}, {4665, 3415}};

void Warn(DlgExchange& dx, int controlId, int messageId) {
    // The control is prepared before the message is shown, and Fail comes last. Fail marks the
    // exchange as failed, which is what the derived dialogs test through dx.Failed() before they
    // use the inherited values.
    dx.PrepareControl(controlId);
    plat::Ui().MessageBox(LoadStr(messageId), plat::MsgOk | plat::MsgIconWarning);
    dx.Fail();
}

}  // namespace stepdlg

CDlgFullStep::CDlgFullStep(CGridBaseView* parentView, int lengthUnit) : CDlgBase(466, parentView) {
    using namespace stepdlg;
    SetCaption(CMyUtil::LoadTipText(kFullCaption));
    AddControl(kStepUp, DlgControl::radio, LoadStr(kStepUpLabel), 0, 0);
    AddControl(kStepDown, DlgControl::radio, LoadStr(kStepDownLabel), 0, 1);
    // Inside the class the plain name kShapeLabel is the control id, which hides the text id of
    // the same name; the text needs the stepdlg:: qualifier.
    AddControl(kShapeLabel, DlgControl::label, LoadStr(stepdlg::kShapeLabel), 1, 0);
    AddControl(kShape, DlgControl::combo, "", 1, 1);
    AddControl(kOverwrite, DlgControl::check, LoadStr(kOverwriteLabel), 2, 0, 2);
    // This order has to match the rows of kLabelOf: offset, step depth, taper length, fall depth,
    // width. Otherwise an edit would get another field's label.
    const int labels[] = {kOffsetLabel, kStepDepthLabel, kTaperLengthLabel, kFallDepthLabel, kWidthLabel};
    for (int i = 0; i < 5; ++i) {
        AddControl(kLabelOf[i][0], DlgControl::label, LoadStr(labels[i]), 3 + i, 0);
        AddControl(kLabelOf[i][1], DlgControl::edit, "", 3 + i, 1);
    }
    // These edits depend on the shape, so they stay hidden until OnShapeChanged decides which of
    // them apply.
    for (int id : {kStepDepth, kTaperLength, kFallDepth}) {
        ShowItem(id, false);
    }
    AddControl(kPictureTitle, DlgControl::label, LoadStr(kPictureTitleText), 8, 0, 3);
    AddControl(kPicture, DlgControl::picture, "", 9, 0, 3);
    // Row 10 is the first free row below the picture. The buttons sit far down in row 200 so that
    // CDlgGeneralStep can add its check boxes in between.
    nextRow_ = 10;
    AddControl(kIdOk, DlgControl::button, LoadStr(kOk), 200, 1).isDefault = true;
    AddControl(kIdCancel, DlgControl::button, LoadStr(kCancel), 200, 2);
    // A unit that is zero or negative counts as not given and is replaced by 694.
    for (int id : {kStepDepth, kTaperLength, kFallDepth, kLayerShift, kOffset})
        AddUnitLabel(lengthUnit > 0 ? lengthUnit : 694, id);
}

bool CDlgFullStep::OnInitDialog() {
    CDlgBase::OnInitDialog();
    CheckRadioButton(kStepDown, kStepUp, stepUp ? kStepUp : kStepDown);
    // Calling the command handler directly fills the combo, sets the visible fields and draws the
    // first picture, just as a click on the radio button would.
    OnCommand(stepUp ? kStepUp : kStepDown);
    return false;
}

bool CDlgFullStep::OnCommand(int id) {
    if (id == kStepUp || id == kStepDown) {
        // The direction has to be stored before FillShapeCombo, which chooses the order of the
        // texts and the drawing from it.
        stepUp = id == kStepUp;
        CheckRadioButton(kStepDown, kStepUp, id);
        FillShapeCombo();
        return true;
    }
    return CDlgBase::OnCommand(id);
}

void CDlgFullStep::FillShapeCombo() {
    using namespace stepdlg;
    // The selected index survives a change of direction. An empty combo, as on the first call, or
    // one without a selection gives item 0.
    const int kept = GetComboCount(kShape) > 0 ? std::max(0, GetComboSelection(kShape)) : 0;
    // The texts read the shape from left to right in the direction's
    // drawing, so items 2 and 3 change places when the direction does.
    const std::vector<int> texts = stepUp ? std::vector<int>{kStepText, kSlopeText, kStepSlopeText, kSlopeStepText}
                                          : std::vector<int>{kStepText, kSlopeText, kSlopeStepText, kStepSlopeText};
    std::vector<std::string> items;
    for (int t : texts) items.push_back(LoadStr(t));
    SetComboItems(kShape, items);
    SetComboSelection(kShape, kept);
    // Called directly because the fields and the picture have to be renewed even when the index is
    // the same as before, for instance after a change of direction.
    OnShapeChanged();
}

void CDlgFullStep::OnSelChange(int id) {
    if (id == kShape) OnShapeChanged();
}

void CDlgFullStep::CalcDrawingLayout(bool up) {
    const int b = (kPictureWidth - 20) / 5;
    // Going up, the columns are numbered from right to left, which mirrors the drawing without
    // separate point lists. A width of 320 gives b = 60 and columns 10, 70, 130, 190, 250, 310, or
    // the same values reversed.
    for (int i = 0; i < 6; ++i) columns[i] = up ? (5 - i) * b + 10 : i * b + 10;
    rows[0] = 12;
    const int h = kPictureHeight - rows[0] - 24;
    // Each band consists of a gap e and two half steps t. A height of 216 gives h = 180, e = 12
    // and t = 20, so the rows are 12, 24, 44, 64, 76, 96, 116, 128, 148 and 168.
    const int e = h / 15, t = h / 9;
    for (int band = 0; band < 3; ++band) {
        // A band starts from the last row of the one before it, so the bands have to be computed
        // in ascending order.
        const int top = band == 0 ? rows[0] + e : rows[3 * band] + e;
        rows[3 * band + 1] = top;
        rows[3 * band + 2] = top + t;
        rows[3 * band + 3] = top + 2 * t;
    }
}

DlgPicture CDlgFullStep::MakePicture() const {
    using namespace stepdlg;
    DlgPicture p;
    p.width = kPictureWidth;
    p.height = kPictureHeight;
    const int s = GetComboSelection(kShape);
    // Without a selected shape the picture keeps its size but holds no lines.
    if (s < 0) return p;
    const int* c = columns;
    const int* r = rows;
    // The columns are mirrored for a step up, so the stand-off of the depth dimensions changes
    // sign with them.
    const int d = stepUp ? -10 : 10;
    // The offset is measured to the vertical step where the shape has one: c[4] for item 2, c[2]
    // for items 0 and 3. For a slope alone it is the slope's left end, which is c[2] going down
    // and c[4] going up because of the mirrored columns.
    const int offsetEnd = s == 2 || (s == 1 && stepUp) ? c[4] : c[2];
    // g1 and g2 are the columns at which the later layers and the first layer break. The distance
    // between them is drawn as the layer shift.
    const int g1 = s == 2 ? c[3] : c[1], g2 = s == 2 ? c[4] : c[2];
    p.lines.push_back({DlgPictureLine::dottedRed, {{20, r[0]}, {20, r[3]}}});
    p.lines.push_back({DlgPictureLine::dottedRed, {{g1, r[2]}, {g1, r[9]}}});
    p.lines.push_back({DlgPictureLine::dottedRed, {{g2, r[2]}, {g2, r[9]}}});
    Dimension(p, 20, r[1] - 10, offsetEnd, r[1] - 10, kOffset);
    Dimension(p, g1, r[9] + 10, g2, r[9] + 10, kLayerShift);
    // The first band is the first layer, the other two the layers after it.
    for (int band = 0; band < 3; ++band) {
        // a, m and z are the band's levels before the step, half way and after it.
        const int a = r[3 * band + 1], m = r[3 * band + 2], z = r[3 * band + 3];
        const bool first = band == 0;
        switch (s) {
            case 0:
                // The later layers step one column before the first one, at c[1] instead of c[2],
                // which leaves room for the layer shift dimension.
                Polyline(p, first ? std::vector<std::pair<int, int>>{{c[0], a}, {c[2], a}, {c[2], z}, {c[5], z}}
                                  : std::vector<std::pair<int, int>>{{c[0], a}, {c[1], a}, {c[1], z}, {c[5], z}});
                break;
            case 1:
                Polyline(p, {{c[0], a}, {first ? c[2] : c[1], a}, {c[4], z}, {c[5], z}});
                break;
            case 2:
                // Here the slopes start together at c[2] and the layers differ in where the slope
                // ends, c[4] for the first and c[3] for the others. That is why g1 and g2 move to
                // c[3] and c[4] for this shape.
                Polyline(p, first ? std::vector<std::pair<int, int>>{{c[0], a}, {c[2], a}, {c[4], m}, {c[4], z}, {c[5], z}}
                                  : std::vector<std::pair<int, int>>{{c[0], a}, {c[2], a}, {c[3], m}, {c[3], z}, {c[5], z}});
                break;
            default:
                Polyline(p, first ? std::vector<std::pair<int, int>>{{c[0], a}, {c[2], a}, {c[2], m}, {c[4], z}, {c[5], z}}
                                  : std::vector<std::pair<int, int>>{{c[0], a}, {c[1], a}, {c[1], m}, {c[4], z}, {c[5], z}});
                break;
        }
    }
    StepDimensions(p, s, c, r, d);
    return p;
}

void CDlgFullStep::RedrawPicture() {
    // The layout has to come first: MakePicture is const and merely reads the columns and rows
    // stored here.
    CalcDrawingLayout(stepUp);
    SetPicture(kPicture, MakePicture());
}

void CDlgFullStep::OnShapeChanged() {
    const int s = GetComboSelection(kShape);
    // With no selection both flags are false, so the three edits and their labels are hidden.
    const bool step = s == 0 || s == 2 || s == 3, slope = s >= 1 && s <= 3;
    ShowItem(kStepDepth, step);
    ShowItem(stepdlg::kLabelOf[1][0], step);
    ShowItem(kTaperLength, slope);
    ShowItem(stepdlg::kLabelOf[2][0], slope);
    ShowItem(kFallDepth, slope);
    ShowItem(stepdlg::kLabelOf[3][0], slope);
    RedrawPicture();
}

// The checks compare the values as the user typed them; the signs of the stored convention are
// applied afterwards. Moving the sign changes up would alter what the checks see.
void CDlgFullStep::DoDataExchange(DlgExchange& dx) {
    using namespace stepdlg;
    if (dx.IsSaving()) overwriteExisting = IsItemChecked(kOverwrite);
    else CheckItem(kOverwrite, overwriteExisting);
    DDX_UnitFloat(dx, kFallDepth, fallDepth);
    DDX_UnitFloat(dx, kTaperLength, taperLength);
    DDX_UnitFloat(dx, kLayerShift, layerShift);
    DDX_UnitFloat(dx, kStepDepth, stepDepth);
    DDX_UnitFloat(dx, kOffset, stepOffset);
    if (!dx.IsSaving() || dx.Failed()) return;
    // Hidden edits are not read: their values stay 0.
    if (!IsItemVisible(kStepDepth)) stepDepth = 0.0f;
    if (!IsItemVisible(kTaperLength)) taperLength = 0.0f;
    if (!IsItemVisible(kFallDepth)) fallDepth = 0.0f;
    // A step and a fall in opposite directions are refused, for example a step of 50 with a fall
    // of -20. A zero in either field passes, since it has no direction.
    if (IsItemVisible(kStepDepth) && stepDepth != 0.0f && fallDepth != 0.0f && (stepDepth > 0.0f) != (fallDepth > 0.0f))
        return Warn(dx, kStepDepth, kSignsDiffer);
    // Taper length and fall depth have to be both zero or both non-zero: a length of 300 with a
    // fall of 0 is refused, and so is a fall of 20 with a length of 0.
    if (IsItemVisible(kTaperLength) && ((taperLength == 0.0f) != (fallDepth == 0.0f)))
        return Warn(dx, kTaperLength, kTaperWithoutDepth);
    const int s = GetComboSelection(kShape);
    // Depths of an upward step are stored negated, so 50 typed becomes -50. The taper length
    // changes sign for the shape whose text reads slope before step, which is item 3 going up and
    // item 2 going down, because FillShapeCombo exchanges those two texts.
    if (stepUp) {
        if (s == 3) taperLength = -taperLength;
        fallDepth = -fallDepth;
        stepDepth = -stepDepth;
    } else if (s == 2) {
        taperLength = -taperLength;
    }
    // Items 2 and 3 set both flags; the sign of the taper length then tells the two apart.
    hasStep = s != 1;
    hasTaper = s != 0;
}

// ---------------------------------------------------------------- top and bottom

CDlgTopBotStep::CDlgTopBotStep(CGridBaseView* parentView, bool top, int lengthUnit)
    : CDlgFullStep(parentView, lengthUnit), isTop(top) {
    // Replaces the caption the base constructor has already set.
    SetCaption(CMyUtil::LoadTipText(top ? stepdlg::kTopCaption : stepdlg::kBottomCaption));
}

bool CDlgTopBotStep::OnInitDialog() {
    const bool result = CDlgFullStep::OnInitDialog();
    // One layer steps: there is no width between layers.
    ShowItem(kLayerShift, false);
    ShowItem(stepdlg::kLabelOf[4][0], false);
    return result;
}

void CDlgTopBotStep::CalcDrawingLayout(bool up) {
    // The inherited layout recomputes the rows in full, so the swaps below start from fresh values
    // and do not undo themselves at the next redraw.
    CDlgFullStep::CalcDrawingLayout(up);
    if (isTop) return;
    // For the bottom layer the stepped band changes places with the lowest one. In a layout with
    // rows 24, 44, 64 on top and 128, 148, 168 below, r[1] to r[3] become 128, 148, 168, and
    // MakePicture can use the same indices for both faces.
    std::swap(rows[1], rows[7]);
    std::swap(rows[2], rows[8]);
    std::swap(rows[3], rows[9]);
}

DlgPicture CDlgTopBotStep::MakePicture() const {
    using namespace stepdlg;
    DlgPicture p;
    p.width = kPictureWidth;
    p.height = kPictureHeight;
    const int s = GetComboSelection(kShape);
    if (s < 0) return p;
    const int* c = columns;
    const int* r = rows;
    const int d = stepUp ? -10 : 10;
    const int offsetEnd = s == 2 || (s == 1 && stepUp) ? c[4] : c[2];
    p.lines.push_back({DlgPictureLine::dottedRed, {{20, r[0]}, {20, r[3]}}});
    Dimension(p, 20, r[1] - 10, offsetEnd, r[1] - 10, kOffset);
    const int a = r[1], m = r[2], z = r[3];
    switch (s) {
        case 0: Polyline(p, {{c[0], a}, {c[2], a}, {c[2], z}, {c[5], z}}); break;
        case 1: Polyline(p, {{c[0], a}, {c[2], a}, {c[4], z}, {c[5], z}}); break;
        case 2: Polyline(p, {{c[0], a}, {c[2], a}, {c[4], m}, {c[4], z}, {c[5], z}}); break;
        default: Polyline(p, {{c[0], a}, {c[2], a}, {c[2], m}, {c[4], z}, {c[5], z}}); break;
    }
    // The two bands without a step are drawn as straight lines at their middle levels. After the
    // swap for a bottom step r[8] lies in the uppermost band, so the lines still miss the stepped
    // one.
    Polyline(p, {{c[0], r[5]}, {c[5], r[5]}});
    Polyline(p, {{c[0], r[8]}, {c[5], r[8]}});
    StepDimensions(p, s, c, r, d);
    return p;
}

// ---------------------------------------------------------------- general

CDlgGeneralStep::CDlgGeneralStep(CGridBaseView* parentView, const std::vector<std::string>& texts, int lengthUnit)
    : CDlgFullStep(parentView, lengthUnit), rowTexts(texts) {
    SetCaption(CMyUtil::LoadTipText(stepdlg::kGeneralCaption));
    for (size_t i = 0; i < rowTexts.size(); ++i) {
        // Check box kFirstRow + i and list row i stand for the same text. OnInitDialog and
        // DoDataExchange rely on that match when they go from one to the other.
        AddControl(kFirstRow + static_cast<int>(i), DlgControl::check, rowTexts[i], nextRow_ + static_cast<int>(i), 0, 3);
        // A row without a description (a heading) is locked: it can be
        // neither ticked nor selected.
        const int item = rowList_.InsertItem(rowTexts[i]);
        if (rowTexts[i].empty()) rowList_.SetItemLocked(item);
    }
}

bool CDlgGeneralStep::OnInitDialog() {
    const bool result = CDlgFullStep::OnInitDialog();
    // The locked rows are shown grey.
    for (int i = 0; i < rowList_.GetItemCount(); ++i)
        if (rowList_.IsLocked(i)) EnableItem(kFirstRow + i, false);
    return result;
}

void CDlgGeneralStep::DoDataExchange(DlgExchange& dx) {
    // The inherited exchange comes first, so a refused step leaves chosenRows as it was.
    CDlgFullStep::DoDataExchange(dx);
    if (!dx.IsSaving() || dx.Failed()) return;
    // The ticks the user left; a locked row refuses one.
    for (int i = 0; i < rowList_.GetItemCount(); ++i) rowList_.SetCheck(i, IsItemChecked(kFirstRow + i));
    // Rebuilt from the list on each successful save, so the result holds the rows ticked now and
    // nothing from an earlier save.
    chosenRows = rowList_.GetCheckedItems();
}

// ---------------------------------------------------------------- horizontal step to a point

namespace horistepdlg {

constexpr int kCaptionTip = 1204;
constexpr int kSideLabel = 78841, kLeftLabel = 78842, kRightLabel = 78843, kShapeLabel = 78844,
              kOffsetLabel = 78845, kWidthLabel = 78846, kTaperLabel = 78847, kFallLabel = 78848;
constexpr int kTaperNeedsLength = 33571, kWidthsInconsistent = 33569;
// The rows pair a label with its edit in the order offset, step width, taper length, fall width;
// ShowShapeFields picks the labels by these indices.
constexpr int kLabels[][2] = {{21311, 3430}, {21312, 3431}, {21313, 3432}, {21314, 3433}};
// The controls both horizontal step dialogs share.
using Shared = CDlgHoriFullStep;
constexpr int kShapeBox = Shared::kShape, kStepWidthBox = Shared::kStepWidth, kTaperLengthBox = Shared::kTaperLength,
              kFallWidthBox = Shared::kFallWidth;
// The helpers below address either dialog with the ids of CDlgHoriFullStep. If the ids of
// CDlgHoriLayerStep drifted apart, the helpers would act on the wrong controls, so the build stops
// instead.
static_assert(CDlgHoriLayerStep::kShape == kShapeBox && CDlgHoriLayerStep::kStepWidth == kStepWidthBox &&
              CDlgHoriLayerStep::kTaperLength == kTaperLengthBox && CDlgHoriLayerStep::kFallWidth == kFallWidthBox);

// The step shapes offered, the first chosen.
void FillShapeChoices(CDlgBase& d) {
    // The order is fixed here and does not depend on the side or the direction, unlike in
    // FillShapeCombo. Drawing and exchange test the item index, so it must not change.
    d.SetComboItems(kShapeBox, {LoadStr(stepdlg::kStepText), LoadStr(stepdlg::kSlopeText),
                                LoadStr(stepdlg::kSlopeStepText), LoadStr(stepdlg::kStepSlopeText)});
    d.SetComboSelection(kShapeBox, 0);
}

// The fields of the chosen shape shown, the others hidden: the step's
// width unless it is a slope only, the taper and fall unless a step only.
void ShowShapeFields(CDlgBase& d) {
    const int s = d.GetComboSelection(kShapeBox);
    // Items 2 and 3 satisfy both conditions and therefore show the three fields together.
    const bool step = s != 1, slope = s != 0;
    d.ShowItem(kStepWidthBox, step);
    d.ShowItem(kLabels[1][0], step);
    d.ShowItem(kTaperLengthBox, slope);
    d.ShowItem(kLabels[2][0], slope);
    d.ShowItem(kFallWidthBox, slope);
    d.ShowItem(kLabels[3][0], slope);
}

constexpr int kPlanViewText = 82200;  // "Plan View"
// The half width of a sign drawn at a line's end.
constexpr int kSign = 8;

using Pts = std::vector<std::pair<int, int>>;

void Text(DlgPicture& p, int x, int y, const char* text) { p.labels.push_back({x, y + 4, 0, text}); }

// The drawing's columns: X0 .. X5 across it.
struct Columns {
    int x[6];
};
Columns PlanColumns(int width) {
    // The margins take 150 of the width and the rest is cut into three equal parts. A width of 450
    // gives w = 100 and columns 5, 100, 200, 300, 400 and 445.
    const int w = (width - 150) / 3;
    return {{5, 100, 100 + w, 100 + 2 * w, 100 + 3 * w, width - 5}};
}

// The plan of the full step (b < 0) or the rebate (b the step-out shape)
// on the left or the right side, shape a in.
DlgPicture PlanOfStep(bool left, int a, int b) {
    using D = CDlgHoriFullStep;
    using R = CDlgHoriRebateStep;
    DlgPicture p;
    p.width = D::kPictureWidth;
    p.height = D::kPictureHeight;
    if (a < 0) return p;
    const Columns columns = PlanColumns(p.width);
    const int* X = columns.x;
    // Rows: E0 the edge before the step, Eh half way, E1 the stepped edge,
    // Cl the centreline, Eo the opposite edge.
    const int top = 10, bottom = p.height;
    // A height of 290 gives h = 180, f = 40 and e = 60. On the left side E1, Eh and E0 become 110,
    // 150 and 190 with Cl at 70 and Eo at 10; on the right side they become 90, 50 and 10 with Cl
    // at 130 and Eo at 190, the same figure upside down.
    const int h = bottom - (top + 100), f = 2 * h / 9, e = h / 3;
    const int y0 = left ? top + f + e : top, v = left ? 100 : f + e + 100;
    const int u = bottom - v, d = (u - y0) / 2;
    int E0, Eh, E1, Cl, Eo;
    if (left) {
        E1 = y0, Eh = y0 + d, E0 = y0 + 2 * d, Cl = y0 - f, Eo = y0 - f - e;
    } else {
        E1 = u, Eh = u - d, E0 = u - 2 * d, Cl = u + f, Eo = u + f + e;
    }
    // k points away from the centreline at the stepped edge, downwards for the left side and
    // upwards for the right, so the dimension offsets below serve both sides.
    const int k = left ? 1 : -1;
    const int end = X[5] - 2 * kSign;
    // The switch adds the points up to the last corner. The line to {X[2], E1}, common to the four
    // shapes, follows it and closes the step as a vertical for shapes 0 and 2 and as a slope for 1
    // and 3.
    Pts edge{{X[0], E0}};
    switch (a) {
        case 0: edge.push_back({X[2], E0}); break;
        case 1: edge.push_back({X[1], E0}); break;
        case 2: edge.insert(edge.end(), {{X[1], E0}, {X[2], Eh}}); break;
        default: edge.insert(edge.end(), {{X[1], E0}, {X[1], Eh}}); break;
    }
    edge.push_back({X[2], E1});
    // Without a return the edge runs on at the stepped width. A rebate goes back to E0 between
    // X[3] and X[4], and its return is the mirror image of the inward shape with the same index.
    if (b < 0) {
        edge.push_back({end, E1});
    } else {
        edge.push_back({X[3], E1});
        switch (b) {
            case 0: edge.push_back({X[3], E0}); break;
            case 1: edge.push_back({X[4], E0}); break;
            case 2: edge.insert(edge.end(), {{X[3], Eh}, {X[4], E0}}); break;
            default: edge.insert(edge.end(), {{X[4], Eh}, {X[4], E0}}); break;
        }
        edge.push_back({end, E0});
    }
    p.lines.push_back({DlgPictureLine::black, edge});
    Text(p, X[5] - kSign, E0, left ? "+" : "-");
    p.lines.push_back({DlgPictureLine::dottedRed, {{X[0] + 10, (Cl + Eo) / 2}, {X[0] + 10, E0 + 23 * k}}});
    // The offset reaches to where the slope begins for shape 1 and to the vertical step for the
    // others, which lies at X[1] for shape 3 and at X[2] for 0 and 2.
    stepdlg::Dimension(p, X[0] + 10, E0 + 33 * k, a == 1 || a == 3 ? X[1] : X[2], E0 + 33 * k, D::kOffset);
    p.lines.push_back({DlgPictureLine::centreline, {{X[0], Cl}, {end, Cl}}});
    Text(p, X[5] - kSign, Cl, "0");
    p.lines.push_back({DlgPictureLine::black, {{X[0], Eo}, {end, Eo}}});
    Text(p, X[5] - kSign, Eo, left ? "-" : "+");
    const int m = E0 + 10 * k;
    switch (a) {
        // Widths are measured from the centreline Cl, not from the edge before the step. The layer
        // steps further down differ in this: they measure the change from the old edge.
        case 0: stepdlg::Dimension(p, X[2] - 10, Cl, X[2] - 10, E1, D::kStepWidth); break;
        case 1:
            stepdlg::Dimension(p, X[2] - 10, Cl, X[2] - 10, E1, D::kFallWidth);
            stepdlg::Dimension(p, X[1], m, X[2], m, D::kTaperLength);
            break;
        case 2:
            // Slope first: the slope ends at the half way level Eh, so the fall width is larger
            // here than the step width, which reaches to E1. In the default case the two are
            // exchanged. The check in DoDataExchange asks for the same relation.
            stepdlg::Dimension(p, X[2] - 10, Cl, X[2] - 10, Eh, D::kFallWidth);
            stepdlg::Dimension(p, X[2] + 10, Cl, X[2] + 10, E1, D::kStepWidth);
            stepdlg::Dimension(p, X[1], m, X[2], m, D::kTaperLength);
            break;
        default:
            stepdlg::Dimension(p, X[1] - 10, Cl, X[1] - 10, Eh, D::kStepWidth);
            stepdlg::Dimension(p, X[2] + 10, Cl, X[2] + 10, E1, D::kFallWidth);
            stepdlg::Dimension(p, X[1], m, X[2], m, D::kTaperLength);
            break;
    }
    if (b < 0) return p;
    stepdlg::Dimension(p, X[2], E0 + 10 * k, X[3], E0 + 10 * k, R::kRebateLength);
    // Each return shape but the plain step has a slope length. The half way level Eh is
    // dimensioned as a width for shape 2 and as a fall for shape 3, in line with the one edit that
    // OnOutShapeChanged shows.
    if (b >= 1) stepdlg::Dimension(p, X[3], m, X[4], m, R::kOutTaper);
    if (b == 2) stepdlg::Dimension(p, X[3] + 10, Cl, X[3] + 10, Eh, R::kOutWidth);
    if (b == 3) stepdlg::Dimension(p, X[4] + 10, Cl, X[4] + 10, Eh, R::kOutFall);
    return p;
}

// The plan of a layer's side (0 left, 1 right, 2 both) stepping in or out
// by shape s.
DlgPicture PlanOfLayerStep(int side, bool out, int s) {
    using D = CDlgHoriLayerStep;
    DlgPicture p;
    p.width = CDlgHoriFullStep::kPictureWidth;
    p.height = CDlgHoriFullStep::kPictureHeight;
    if (s < 0) return p;
    const Columns columns = PlanColumns(p.width);
    const int* X = columns.x;
    const int top = 10, ok = p.height;
    // A height of 260 gives h = 180 and q = 30. The centreline lies at 100, and the three levels
    // are 130, 160 and 190 for the left side or both, and 70, 40 and 10 for the right.
    const int h = ok - (top + 70), q = h / 6;
    const bool leftOrBoth = side != 1;
    int Cl, Y580, Y584, Y588;
    if (leftOrBoth) {
        Cl = h / 2 + top;
        Y580 = Cl + q, Y584 = Cl + 2 * q, Y588 = Cl + 3 * q;
    } else {
        Cl = ok - 70 - h / 2;
        Y580 = Cl - q, Y584 = Cl - 2 * q, Y588 = Cl - 3 * q;
    }
    // Stepping in, the edge before the step lies outside the edge after it.
    if (!out) std::swap(Y580, Y588);
    const int k = side == 1 ? -1 : 1;
    // o is the outermost level of the edge in either direction. Dimensions placed beyond it stay
    // clear of the drawing.
    const int o = out ? Y588 : Y580;
    const int end = X[5] - 2 * kSign;
    Pts edge{{X[0], Y580}};
    switch (s) {
        case 0: edge.push_back({X[2], Y580}); break;
        case 1: edge.push_back({X[1], Y580}); break;
        case 2: edge.insert(edge.end(), {{X[1], Y580}, {X[2], Y584}}); break;
        default: edge.insert(edge.end(), {{X[1], Y580}, {X[1], Y584}}); break;
    }
    edge.insert(edge.end(), {{X[2], Y588}, {end, Y588}});
    p.lines.push_back({DlgPictureLine::black, edge});
    Text(p, X[5] - kSign, Y588, side == 1 ? "-" : "+");
    p.lines.push_back({DlgPictureLine::dottedRed, {{X[0] + 10, (Cl + Y580) / 2}, {X[0] + 10, o + 23 * k}}});
    stepdlg::Dimension(p, X[0] + 10, o + 33 * k, s == 1 || s == 3 ? X[1] : X[2], o + 33 * k, D::kOffset);
    p.lines.push_back({DlgPictureLine::centreline, {{X[0], Cl}, {end, Cl}}});
    Text(p, X[5] - kSign, Cl, "0");
    if (side == 2) {
        // The second edge is the first reflected in the centreline, y becoming 2 * Cl - y: with Cl
        // at 100 a point at 130 goes to 70.
        Pts mirrored;
        for (const auto& [x, y] : edge) mirrored.push_back({x, 2 * Cl - y});
        p.lines.push_back({DlgPictureLine::black, mirrored});
        Text(p, X[5] - kSign, 2 * Cl - Y588, "-");
    } else {
        // When one side steps, the opposite edge is a straight line as far from the centreline as
        // the outermost level o.
        p.lines.push_back({DlgPictureLine::black, {{X[0], 2 * Cl - o}, {end, 2 * Cl - o}}});
        Text(p, X[5] - kSign, 2 * Cl - o, side == 1 ? "+" : "-");
    }
    const int hh = side == 1 ? o - 10 : o + 10;
    switch (s) {
        case 0: stepdlg::Dimension(p, X[2] + 10, Y580, X[2] + 10, Y588, D::kStepWidth); break;
        case 1:
            stepdlg::Dimension(p, X[2] + 10, Y580, X[2] + 10, Y588, D::kFallWidth);
            stepdlg::Dimension(p, X[1], hh, X[2], hh, D::kTaperLength);
            break;
        default:
            // The two combined shapes use the same pair of dimension lines; which half is the fall
            // and which the step depends on whether the slope comes first.
            stepdlg::Dimension(p, X[2] + 10, Y580, X[2] + 10, Y584, s == 2 ? D::kFallWidth : D::kStepWidth);
            stepdlg::Dimension(p, X[2] + 10, Y584, X[2] + 10, Y588, s == 2 ? D::kStepWidth : D::kFallWidth);
            stepdlg::Dimension(p, X[1], hh, X[2], hh, D::kTaperLength);
            break;
    }
    return p;
}

}  // namespace horistepdlg

DlgPicture CDlgHoriFullStep::MakePicture() const {
    // Anything but kRight counts as left, so the picture can be drawn even when no button is
    // checked.
    const bool left = GetCheckedRadioButton(kLeft, kRight) != kRight;
    // ReturnShape() supplies the step-out shape; a negative value draws the step without a return.
    return horistepdlg::PlanOfStep(left, GetComboSelection(kShape), ReturnShape());
}

void CDlgHoriFullStep::RedrawPicture() { SetPicture(kPicture, MakePicture()); }

DlgPicture CDlgHoriLayerStep::MakePicture() const {
    const int side = GetCheckedRadioButton(kLeft, kBoth);
    // The side becomes 0, 1 or 2, the coding that stepSide uses as well, and a group without a
    // checked button is drawn as left.
    return horistepdlg::PlanOfLayerStep(side == kRight ? 1 : side == kBoth ? 2 : 0,
                                        GetCheckedRadioButton(kStepIn, kStepOut) != kStepIn, GetComboSelection(kShape));
}

void CDlgHoriLayerStep::RedrawPicture() { SetPicture(kPicture, MakePicture()); }

CDlgHoriFullStep::CDlgHoriFullStep(CGridBaseView* parentView, bool left, bool right, int lengthUnit)
    : CDlgBase(2131, parentView), leftAllowed(left), rightAllowed(right) {
    using namespace horistepdlg;
    SetCaption(CMyUtil::LoadTipText(kCaptionTip));
    AddControl(21310, DlgControl::label, LoadStr(kSideLabel), 0, 0);
    AddControl(kLeft, DlgControl::radio, LoadStr(kLeftLabel), 0, 1);
    AddControl(kRight, DlgControl::radio, LoadStr(kRightLabel), 0, 2);
    // The qualifier selects the text id; the plain name is the control id of the class.
    AddControl(kShapeLabel, DlgControl::label, LoadStr(horistepdlg::kShapeLabel), 1, 0);
    AddControl(kShape, DlgControl::combo, "", 1, 1);
    const int labels[] = {kOffsetLabel, kWidthLabel, kTaperLabel, kFallLabel};
    for (int i = 0; i < 4; ++i) {
        AddControl(kLabels[i][0], DlgControl::label, LoadStr(labels[i]), 2 + i, 0);
        AddControl(kLabels[i][1], DlgControl::edit, "", 2 + i, 1);
    }
    // The picture starts in row 12 although the fields end in row 5, which leaves room for the
    // rows that CDlgHoriRebateStep adds from 6 to 10.
    AddControl(kPictureTitle, DlgControl::label, LoadStr(kPlanViewText), 12, 0, 3);
    AddControl(kPicture, DlgControl::picture, "", 13, 0, 3);
    AddControl(kIdOk, DlgControl::button, LoadStr(stepdlg::kOk), 20, 1).isDefault = true;
    AddControl(kIdCancel, DlgControl::button, LoadStr(stepdlg::kCancel), 20, 2);
    for (int id : {kTaperLength, kOffset, kFallWidth, kStepWidth}) AddUnitLabel(lengthUnit > 0 ? lengthUnit : 694, id);
}

bool CDlgHoriFullStep::OnInitDialog() {
    CDlgBase::OnInitDialog();
    EnableItem(kLeft, leftAllowed);
    EnableItem(kRight, rightAllowed);
    // Left is preferred when both sides are allowed. stepSide is set in the next line so that it
    // agrees with the button from the start.
    CheckRadioButton(kLeft, kRight, leftAllowed ? kLeft : kRight);
    stepSide = leftAllowed ? 0 : 1;
    // The choices have to be filled before OnShapeChanged, which reads the selected item to decide
    // on fields and picture.
    horistepdlg::FillShapeChoices(*this);
    OnShapeChanged();
    return true;
}

bool CDlgHoriFullStep::OnCommand(int id) {
    // A side that is not allowed is not taken here even if its command arrives; it goes on to the
    // base class.
    if ((id == kLeft && leftAllowed) || (id == kRight && rightAllowed)) {
        CheckRadioButton(kLeft, kRight, id);
        stepSide = id == kLeft ? 0 : 1;
        RedrawPicture();
        return true;
    }
    return CDlgBase::OnCommand(id);
}

void CDlgHoriFullStep::OnSelChange(int id) {
    if (id == kShape) OnShapeChanged();
}

void CDlgHoriFullStep::OnShapeChanged() {
    horistepdlg::ShowShapeFields(*this);
    RedrawPicture();
}

void CDlgHoriFullStep::DoDataExchange(DlgExchange& dx) {
    using namespace horistepdlg;
    DDX_UnitFloat(dx, kTaperLength, taperInLength);
    DDX_UnitFloat(dx, kOffset, stepOffset);
    DDX_UnitFloat(dx, kFallWidth, fallInWidth);
    DDX_UnitFloat(dx, kStepWidth, stepInWidth);
    if (!dx.IsSaving() || dx.Failed()) return;
    const int s = GetComboSelection(kShape);
    // A field hidden by the shape may still hold a number from an earlier choice, so its value is
    // dropped before the checks.
    if (!IsItemVisible(kStepWidth)) stepInWidth = 0.0f;
    if (!IsItemVisible(kTaperLength)) taperInLength = 0.0f;
    if (!IsItemVisible(kFallWidth)) fallInWidth = 0.0f;
    hasStepIn = s != 1;
    hasTaperIn = s != 0;
    stepSide = GetCheckedRadioButton(kLeft, kRight) == kRight ? 1 : 0;
    // A negative taper length marks the slope that comes before the step. A value already typed as
    // negative keeps its sign.
    if (s == 2 && taperInLength > 0.0f) taperInLength = -taperInLength;
    // A slope needs a length. The return leaves the exchange failed, and the comparison of widths
    // is not reached.
    if (hasTaperIn && taperInLength == 0.0f) return stepdlg::Warn(dx, kTaperLength, kTaperNeedsLength);
    if (hasStepIn && hasTaperIn) {
        // Outward: the slope runs inside the stepped width after the step,
        // from outside it before the step.
        const float k = stepSide == 0 ? 1.0f : -1.0f;
        // The factor k makes widths on either side count positive outwards. On the left, step 300
        // and fall 200 with a taper of 500 pass because 200 < 300; with a taper of -500 the same
        // widths are refused. On the right, -300 and -200 give the same results. Equal widths are
        // refused in both cases.
        const float w = k * stepInWidth, f = k * fallInWidth;
        if ((taperInLength > 0.0f && !(f < w)) || (taperInLength < 0.0f && !(f > w)))
            return stepdlg::Warn(dx, kFallWidth, kWidthsInconsistent);
    }
}

// ---------------------------------------------------------------- sides and corners of layers

namespace horilayerdlg {

constexpr int kBothLabel = 78849, kStepInLabel = 78850, kStepOutLabel = 78851, kShapeLabel = 33836,
              kWidthLabel = 78852, kFallLabel = 78853;

}  // namespace horilayerdlg

CDlgHoriLayerStep::CDlgHoriLayerStep(CGridBaseView* parentView, int lengthUnit, int captionTip)
    : CDlgBase(2131, parentView) {
    using namespace horistepdlg;
    // The caption comes from the caller because CDlgHoriCornerStep uses this constructor with a
    // caption of its own.
    SetCaption(CMyUtil::LoadTipText(captionTip));
    AddControl(21310, DlgControl::label, LoadStr(kSideLabel), 0, 0);
    AddControl(kLeft, DlgControl::radio, LoadStr(kLeftLabel), 0, 1);
    AddControl(kRight, DlgControl::radio, LoadStr(kRightLabel), 0, 2);
    AddControl(kBoth, DlgControl::radio, LoadStr(horilayerdlg::kBothLabel), 0, 3);
    AddControl(kStepIn, DlgControl::radio, LoadStr(horilayerdlg::kStepInLabel), 1, 1);
    AddControl(kStepOut, DlgControl::radio, LoadStr(horilayerdlg::kStepOutLabel), 1, 2);
    AddControl(kOverwrite, DlgControl::check, LoadStr(stepdlg::kOverwriteLabel), 2, 0, 2);
    AddControl(3497, DlgControl::label, LoadStr(horilayerdlg::kShapeLabel), 3, 0);
    AddControl(kShape, DlgControl::combo, "", 3, 1);
    const int labels[] = {kOffsetLabel, horilayerdlg::kWidthLabel, kTaperLabel, horilayerdlg::kFallLabel};
    for (int i = 0; i < 4; ++i) {
        AddControl(kLabels[i][0], DlgControl::label, LoadStr(labels[i]), 4 + i, 0);
        AddControl(kLabels[i][1], DlgControl::edit, "", 4 + i, 1);
    }
    // Row 8 is the first free row. Picture and buttons stand in rows 150 and up, so a derived
    // dialog can place its check boxes before them.
    nextRow_ = 8;
    AddControl(kPictureTitle, DlgControl::label, LoadStr(kPlanViewText), 150, 0, 3);
    AddControl(kPicture, DlgControl::picture, "", 151, 0, 3);
    AddControl(kIdOk, DlgControl::button, LoadStr(stepdlg::kOk), 200, 1).isDefault = true;
    AddControl(kIdCancel, DlgControl::button, LoadStr(stepdlg::kCancel), 200, 2);
    for (int id : {kTaperLength, kOffset, kFallWidth, kStepWidth}) AddUnitLabel(lengthUnit > 0 ? lengthUnit : 694, id);
}

bool CDlgHoriLayerStep::OnInitDialog() {
    CDlgBase::OnInitDialog();
    // Side and shape start at their first choice; the direction is taken from stepOut, which a
    // caller can set beforehand.
    CheckRadioButton(kLeft, kBoth, kLeft);
    CheckRadioButton(kStepIn, kStepOut, stepOut ? kStepOut : kStepIn);
    horistepdlg::FillShapeChoices(*this);
    OnShapeChanged();
    return true;
}

bool CDlgHoriLayerStep::OnCommand(int id) {
    // Side and direction are two separate radio groups, so a click in one must leave the other's
    // choice alone.
    if (id == kLeft || id == kRight || id == kBoth) {
        CheckRadioButton(kLeft, kBoth, id);
        RedrawPicture();
        return true;
    }
    if (id == kStepIn || id == kStepOut) {
        CheckRadioButton(kStepIn, kStepOut, id);
        RedrawPicture();
        return true;
    }
    return CDlgBase::OnCommand(id);
}

void CDlgHoriLayerStep::OnSelChange(int id) {
    if (id == kShape) OnShapeChanged();
}

void CDlgHoriLayerStep::OnShapeChanged() {
    horistepdlg::ShowShapeFields(*this);
    RedrawPicture();
}

void CDlgHoriLayerStep::DoDataExchange(DlgExchange& dx) {
    if (dx.IsSaving()) overwriteExisting = IsItemChecked(kOverwrite);
    else CheckItem(kOverwrite, overwriteExisting);
    DDX_UnitFloat(dx, kTaperLength, taperInLength);
    DDX_UnitFloat(dx, kOffset, stepOffset);
    DDX_UnitFloat(dx, kFallWidth, fallInWidth);
    DDX_UnitFloat(dx, kStepWidth, stepInWidth);
    if (!dx.IsSaving() || dx.Failed()) return;
    const int s = GetComboSelection(kShape);
    if (!IsItemVisible(kStepWidth)) stepInWidth = 0.0f;
    if (!IsItemVisible(kTaperLength)) taperInLength = 0.0f;
    if (!IsItemVisible(kFallWidth)) fallInWidth = 0.0f;
    hasStepIn = s != 1;
    hasTaperIn = s != 0;
    // This check stands before stepSide and stepOut are assigned, so a refused slope leaves both
    // at their previous values.
    if (hasTaperIn && taperInLength == 0.0f) return stepdlg::Warn(dx, kTaperLength, horistepdlg::kTaperNeedsLength);
    const int side = GetCheckedRadioButton(kLeft, kBoth);
    stepSide = side == kRight ? 1 : side == kBoth ? 2 : 0;
    stepOut = GetCheckedRadioButton(kStepIn, kStepOut) != kStepIn;
    // A step in is stored with negative widths whatever sign was typed: 50 and -50 both become
    // -50. For a step out the typed sign is kept.
    if (!stepOut) {
        stepInWidth = -std::fabs(stepInWidth);
        fallInWidth = -std::fabs(fallInWidth);
    }
    // As in CDlgHoriFullStep, a negative taper length means that the slope comes before the step.
    if (s == 2 && taperInLength > 0.0f) taperInLength = -taperInLength;
}

CDlgHoriCornerStep::CDlgHoriCornerStep(CGridBaseView* parentView, const std::vector<std::string>& texts, int lengthUnit)
    : CDlgHoriLayerStep(parentView, lengthUnit, 1207), rowTexts(texts) {
    for (size_t i = 0; i < rowTexts.size(); ++i)
        AddControl(kFirstRow + static_cast<int>(i), DlgControl::check, rowTexts[i], nextRow_ + static_cast<int>(i), 0, 3);
}

bool CDlgHoriCornerStep::OnInitDialog() {
    // The base class has to run first: it checks a side button and draws the picture, and the side
    // controls are hidden after that.
    const bool result = CDlgHoriLayerStep::OnInitDialog();
    // The rows say which corners: no side.
    for (int id : {21310, static_cast<int>(kLeft), static_cast<int>(kRight), static_cast<int>(kBoth)}) ShowItem(id, false);
    // An empty text is a heading or gap between the rows, and its box cannot be ticked.
    for (size_t i = 0; i < rowTexts.size(); ++i)
        if (rowTexts[i].empty()) EnableItem(kFirstRow + static_cast<int>(i), false);
    return result;
}

void CDlgHoriCornerStep::DoDataExchange(DlgExchange& dx) {
    CDlgHoriLayerStep::DoDataExchange(dx);
    if (!dx.IsSaving() || dx.Failed()) return;
    // Cleared first so that a second save does not append to the rows of the first. The entries
    // are positions in rowTexts: with an empty first text and the next two ticked, the result is 1
    // and 2.
    chosenRows.clear();
    for (size_t i = 0; i < rowTexts.size(); ++i)
        if (!rowTexts[i].empty() && IsItemChecked(kFirstRow + static_cast<int>(i))) chosenRows.push_back(static_cast<int>(i));
}

// ---------------------------------------------------------------- rebate to a point

namespace horirebatedlg {

constexpr int kCaption = 78854, kOutShapeLabel = 78855, kRebateLabel = 78856, kOutTaperLabel = 78857,
              kOutFallLabel = 78858, kOutWidthLabel = 78859;
// The rows go rebate length, out taper, out fall, out width. OnOutShapeChanged picks the labels by
// index, so the order must stay the same in both places.
constexpr int kLabels[][2] = {{21315, 3434}, {21316, 3435}, {21317, 3436}, {21318, 3441}};

}  // namespace horirebatedlg

CDlgHoriRebateStep::CDlgHoriRebateStep(CGridBaseView* parentView, bool left, bool right, int lengthUnit)
    : CDlgHoriFullStep(parentView, left, right, lengthUnit) {
    using namespace horirebatedlg;
    SetCaption(LoadStr(kCaption));
    // Rows 6 to 10 lie between the inherited fields, which end in row 5, and the picture in row
    // 12.
    AddControl(3494, DlgControl::label, LoadStr(kOutShapeLabel), 6, 0);
    AddControl(kOutShape, DlgControl::combo, "", 6, 1);
    const int labels[] = {kRebateLabel, kOutTaperLabel, kOutFallLabel, kOutWidthLabel};
    for (int i = 0; i < 4; ++i) {
        AddControl(kLabels[i][0], DlgControl::label, LoadStr(labels[i]), 7 + i, 0);
        AddControl(kLabels[i][1], DlgControl::edit, "", 7 + i, 1);
    }
    for (DlgControl* c : {FindControl(kIdOk), FindControl(kIdCancel)})
        if (c) c->row = 20;
    for (int id : {kRebateLength, kOutTaper, kOutFall, kOutWidth}) AddUnitLabel(lengthUnit > 0 ? lengthUnit : 694, id);
}

bool CDlgHoriRebateStep::OnInitDialog() {
    // The inherited call draws a picture before the return shapes are filled in; OnOutShapeChanged
    // at the end draws it again with the chosen return.
    const bool result = CDlgHoriFullStep::OnInitDialog();
    SetComboItems(kOutShape, {LoadStr(stepdlg::kStepText), LoadStr(stepdlg::kSlopeText),
                              LoadStr(stepdlg::kSlopeStepText), LoadStr(stepdlg::kStepSlopeText)});
    SetComboSelection(kOutShape, 0);
    OnOutShapeChanged();
    return result;
}

void CDlgHoriRebateStep::OnSelChange(int id) {
    if (id == kOutShape) OnOutShapeChanged();
    else CDlgHoriFullStep::OnSelChange(id);
}

void CDlgHoriRebateStep::OnOutShapeChanged() {
    // Every shape but "Step" has a slope length; "Slope + Step" asks for
    // the width of its return step, "Step + Slope" for the width its slope
    // runs to.
    const int s = GetComboSelection(kOutShape);
    ShowItem(kOutTaper, s >= 1 && s <= 3);
    ShowItem(horirebatedlg::kLabels[1][0], s >= 1 && s <= 3);
    ShowItem(kOutWidth, s == 2);
    ShowItem(horirebatedlg::kLabels[3][0], s == 2);
    ShowItem(kOutFall, s == 3);
    ShowItem(horirebatedlg::kLabels[2][0], s == 3);
    RedrawPicture();
}

void CDlgHoriRebateStep::DoDataExchange(DlgExchange& dx) {
    // The inherited exchange sets stepSide, hasStepIn, hasTaperIn and the signed taper length,
    // which the comparison at the end depends on.
    CDlgHoriFullStep::DoDataExchange(dx);
    DDX_UnitFloat(dx, kRebateLength, rebateLength);
    DDX_UnitFloat(dx, kOutTaper, taperOutLength);
    DDX_UnitFloat(dx, kOutFall, fallOutWidth);
    DDX_UnitFloat(dx, kOutWidth, stepOutWidth);
    if (!dx.IsSaving() || dx.Failed()) return;
    const int s = GetComboSelection(kOutShape);
    if (!IsItemVisible(kOutTaper)) taperOutLength = 0.0f;
    if (!IsItemVisible(kOutFall)) fallOutWidth = 0.0f;
    if (!IsItemVisible(kOutWidth)) stepOutWidth = 0.0f;
    hasStepOut = s != 1;
    hasTaperOut = s != 0;
    // On the return the sign marks item 3, whereas the inward step marks item 2. Both later tests
    // of taperOutLength < 0 choose between fall and width by it.
    if (s == 3 && taperOutLength > 0.0f) taperOutLength = -taperOutLength;
    if (hasTaperOut && taperOutLength == 0.0f) return stepdlg::Warn(dx, kOutTaper, horistepdlg::kTaperNeedsLength);
    if (hasTaperOut && hasStepOut) {
        // The return goes back out: its width lies outside the rebated one.
        const float k = stepSide == 0 ? 1.0f : -1.0f;
        // This is the width at which the inward step ends: the step width for a step alone or a
        // slope followed by a step, the fall width otherwise.
        const float rebated = k * (hasStepIn && (taperInLength < 0.0f || !hasTaperIn) ? stepInWidth : fallInWidth);
        const float width = k * (taperOutLength < 0.0f ? fallOutWidth : stepOutWidth);
        // On the left, a rebated width of 200 accepts a return width of 300 and refuses 150 or
        // 200; on the right, -200 and -300 pass in the same way. The warning goes to the edit that
        // is visible for the chosen shape.
        if (!(width > rebated)) return stepdlg::Warn(dx, taperOutLength < 0.0f ? kOutFall : kOutWidth,
                                                     horistepdlg::kWidthsInconsistent);
    }
}
