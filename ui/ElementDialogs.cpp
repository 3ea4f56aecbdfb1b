/*
 * Runs the input dialogs for a left and right end, a circle, a trapezium, the spacing of repeated
 * shapes and a move in X and Y. The constructors add the boxes, buttons and most unit labels;
 * OnInitDialog then sets what depends on the current state, such as pictures, radio buttons or a
 * caption. DoDataExchange carries values between the boxes and the members in both directions and
 * makes its own checks only when saving. A refused value puts the focus on a box and fails the
 * exchange, but members read before that already hold the new input, so they count only after an
 * exchange that succeeded.
 */
#include "ui/ElementDialogs.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "document/DruxDoc.h"
#include "foundation/UnitConverter.h"
#include "grid/GridBaseView.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace elementdlg {

constexpr int kLocationCaption = 78800, kCircleCaption = 78801, kTrapeCaption = 78802, kSpacingCaption = 78803;
constexpr int kLeftColumnLabel = 78804, kLeftDistanceLabel = 78805, kRightColumnLabel = 78806,
              kRightDistanceLabel = 78807, kRadiusLabel = 78808, kCentreDepthLabel = 78809, kSolidLabel = 78810,
              kVoidLabel = 78811, kTopLeftLabel = 78812, kTopRightLabel = 78813, kBottomLeftLabel = 78814,
              kBottomRightLabel = 78815, kDepthLabel = 78816, kTopDepthLabel = 78817, kCountLabel = 78818,
              kLeftWidthLabel = 78819, kRightWidthLabel = 78820, kOk = 78821, kCancel = 78822;
constexpr int kBadColumn = 45027, kEndsReversed = 15160, kLeftOutside = 45028, kRightOutside = 45029;
constexpr int kFrameworkRange = 61715;
constexpr int kMoveCaption = 78824, kMoveTo = 33601, kMoveBy = 33602, kXLabel = 78825, kYLabel = 78826;
constexpr int kCountUnit = 652;

// kOk and kCancel are string ids for the captions; the ids that reach OnCommand are kIdOk and
// kIdCancel.
void AddButtons(CDlgBase& d, int row) {
    d.AddControl(kIdOk, DlgControl::button, LoadStr(kOk), row, 1).isDefault = true;
    d.AddControl(kIdCancel, DlgControl::button, LoadStr(kCancel), row, 2);
}

void AddPicture(CDlgBase& d, int id, int row) { d.AddControl(id, DlgControl::picture, "", row, 0, 3); }

using Points = std::vector<std::pair<int, int>>;

// The points are joined as given, so a closed shape has to repeat its first point at the end.
void Outline(DlgPicture& p, Points points) { p.lines.push_back({DlgPictureLine::black, std::move(points)}); }
void CentreLine(DlgPicture& p, int x, int y1, int y2) {
    p.lines.push_back({DlgPictureLine::dottedRed, {{x, y1}, {x, y2}}});
}
// A circle as a closed polygon of 48 sides.
Points Circle(int cx, int cy, int r) {
    Points pts;
    constexpr int kSides = 48;
    // The loop runs to kSides inclusive, giving 49 points, the last of which falls on the first
    // and closes the outline. With a radius of 10, step 0 lies at cx + 10 and step 12 at cy + 10.
    for (int i = 0; i <= kSides; ++i) {
        const double t = 2.0 * 3.14159265358979 * i / kSides;
        pts.push_back({cx + int(std::lround(r * std::cos(t))), cy + int(std::lround(r * std::sin(t)))});
    }
    return pts;
}
// An empty drawing of the given size.
DlgPicture Canvas(int width, int height) {
    DlgPicture p;
    p.width = width;
    p.height = height;
    return p;
}
// The size the drawing gives an edit box it stands for.
constexpr int kBoxWidth = 60, kBoxHeight = 20;

// The box starts empty; its value arrives with the dialog's DoDataExchange, which uses the same
// editId.
void AddField(CDlgBase& d, int labelId, int textId, int editId, int row) {
    d.AddControl(labelId, DlgControl::label, LoadStr(textId), row, 0);
    d.AddControl(editId, DlgControl::edit, "", row, 1);
}

// Gives null when there is no view, no document or no item of the expected type, so callers must
// test the result.
InSpansDataSet* SpansOf(CGridBaseView* view) {
    CDruxDoc* doc = view ? view->GetDruxDoc() : nullptr;
    return doc ? dynamic_cast<InSpansDataSet*>(doc->GetDataItem(1, 0)) : nullptr;
}

// A refusal: the message, the focus on the box, the exchange failed.
void Refuse(DlgExchange& dx, int controlId, const std::string& text) {
    dx.PrepareControl(controlId);
    plat::Ui().MessageBox(text, plat::MsgOk | plat::MsgIconWarning);
    dx.Fail();
}

// A silent refusal: the focus on the box.
void RefuseQuietly(DlgExchange& dx, int controlId) {
    dx.PrepareControl(controlId);
    dx.Fail();
}

}  // namespace elementdlg

// ---------------------------------------------------------------- location

CDlgPreGraphic::CDlgPreGraphic(CGridBaseView* parentView, int columnUnit, int distanceUnit)
    : CDlgBase(505, parentView), view_(parentView) {
    using namespace elementdlg;
    SetCaption(LoadStr(kLocationCaption));
    AddField(*this, 5051, kLeftColumnLabel, kLeftColumn, 0);
    AddField(*this, 5052, kLeftDistanceLabel, kLeftDistance, 1);
    AddField(*this, 5053, kRightColumnLabel, kRightColumn, 2);
    AddField(*this, 5054, kRightDistanceLabel, kRightDistance, 3);
    AddButtons(*this, 4);
    // A unit of zero or less means the caller has no preference, and the fixed default is used.
    AddUnitLabel(columnUnit > 0 ? columnUnit : 790, kLeftColumn);
    AddUnitLabel(columnUnit > 0 ? columnUnit : 790, kRightColumn);
    AddUnitLabel(distanceUnit > 0 ? distanceUnit : 694, kLeftDistance);
    AddUnitLabel(distanceUnit > 0 ? distanceUnit : 694, kRightDistance);
}

bool CDlgPreGraphic::OnInitDialog() {
    CDlgBase::OnInitDialog();
    return false;
}

void CDlgPreGraphic::DoDataExchange(DlgExchange& dx) {
    using namespace elementdlg;
    DDX_UnitInt(dx, kLeftColumn, m_nLeftColumn);
    DDX_UnitFloat(dx, kLeftDistance, m_fLeftDistance);
    DDX_UnitInt(dx, kRightColumn, m_nRightColumn);
    DDX_UnitFloat(dx, kRightDistance, m_fRightDistance);
    // When loading, the work ends once the boxes are filled. A box that could not be read ends it
    // too, so the checks below never run on a value that was not taken over.
    if (!dx.IsSaving() || dx.Failed()) return;
    const InSpansDataSet* spans = SpansOf(view_);
    // Without span data there is nothing to compare with, and the input is accepted as read.
    if (!spans) return;
    // With 3 spans and a rightCantilever of 1 the highest column is 5; with 0 it is 4. The same
    // number goes into the refusal text, so the message and the check agree.
    const int last = spans->numOfSpans + spans->rightCantilever + 1;
    const std::string badColumn = FormatC(LoadStr(kBadColumn).c_str(), 0, last);
    // Both columns are checked before any position is looked up, because the helper below limits k
    // only from above and would pass a negative column on to spanPosition.
    if (m_nLeftColumn < 0 || m_nLeftColumn > last) return Refuse(dx, kLeftColumn, badColumn);
    if (m_nRightColumn < 0 || m_nRightColumn > last) return Refuse(dx, kRightColumn, badColumn);
    // Column k stands at the start of span entry k; the frame runs from
    // the start of entry 0 to the end of entry n + 1.
    const int n = spans->numOfSpans;
    auto at = [&](int k) { return spans->spanPosition.Get(k > n + 1 ? n + 1 : k, 1); };
    const float left = m_fLeftDistance + at(m_nLeftColumn);
    // A column after n + 1 has no entry of its own and stands for the end of the last one. With 3
    // spans, column 4 is the start of entry 4 and column 5 its end; the distance is then added to
    // that position.
    const float right = m_fRightDistance + (m_nRightColumn > n + 1 ? spans->spanPosition.Get(n + 1, 2) : at(m_nRightColumn));
    // Equal ends are refused as well, so an accepted element has a length above zero. Together
    // with the two tests below, this keeps the whole element within the frame, whose own ends are
    // allowed.
    if (left >= right) return Refuse(dx, kLeftDistance, LoadStr(kEndsReversed));
    if (left < spans->spanPosition.Get(0, 1)) return Refuse(dx, kLeftDistance, LoadStr(kLeftOutside));
    if (right > spans->spanPosition.Get(n + 1, 2)) return Refuse(dx, kRightDistance, LoadStr(kRightOutside));
}

// ---------------------------------------------------------------- circle

CDlgCircleGraphic::CDlgCircleGraphic(CGridBaseView* parentView, bool solid, int lengthUnit)
    : CDlgBase(2163, parentView), m_bSolid(solid) {
    using namespace elementdlg;
    SetCaption(LoadStr(kCircleCaption));
    AddField(*this, 21631, kRadiusLabel, kRadius, 0);
    AddField(*this, 21632, kCentreDepthLabel, kCentreDepth, 1);
    AddControl(kSolid, DlgControl::radio, LoadStr(kSolidLabel), 2, 0);
    AddControl(kVoid, DlgControl::radio, LoadStr(kVoidLabel), 2, 1);
    AddPicture(*this, kPicture, 3);
    AddButtons(*this, 4);
    for (int id : {kRadius, kCentreDepth}) AddUnitLabel(lengthUnit > 0 ? lengthUnit : 694, id);
}

bool CDlgCircleGraphic::OnInitDialog() {
    const bool result = CDlgBase::OnInitDialog();
    SetPicture(kPicture, MakePicture());
    // The buttons show m_bSolid, but a click changes only the buttons; the member follows in
    // DoDataExchange once the input is accepted, so cancelling leaves it alone.
    CheckRadioButton(kSolid, kVoid, m_bSolid ? kSolid : kVoid);
    return result;
}

bool CDlgCircleGraphic::OnCommand(int id) {
    // The two radio buttons are handled here so that checking one clears the other; all other
    // commands, OK and Cancel among them, go on to the base class.
    if (id == kSolid || id == kVoid) {
        CheckRadioButton(kSolid, kVoid, id);
        return true;
    }
    return CDlgBase::OnCommand(id);
}

DlgPicture CDlgCircleGraphic::MakePicture() {
    using namespace elementdlg;
    DlgPicture p = Canvas(kPictureWidth, kPictureHeight);
    const int w = kPictureWidth, h = kPictureHeight, bw = kBoxWidth, bh = kBoxHeight;
    // The section's top line at e; head room a above the circle, foot room f
    // below it; the radius the largest the room left by the boxes allows.
    const int e = h / 10, a = h / 8 + 2 * (h / 10), f = h / 6;
    // On a drawing of 300 by 200, a is 65 and f is 33, so the height leaves 102 and the width 220;
    // the radius is 51. The centre is at (130, 116), and the circle reaches from 65 down to 167,
    // exactly between the head and foot room.
    const int r = std::min(w - bw - bh, (h - f) - a) / 2;
    const int cx = ((w - bw) + bh) / 2, cy = ((h - f) + a) / 2;
    Outline(p, Circle(cx, cy, r));
    Outline(p, {{cx - r, e}, {cx + r, e}});
    // Where the height sets the radius, this line runs from the top of the drawing to its bottom:
    // in the same example from 0 to 200.
    CentreLine(p, cx, cy - r - a, cy + r + f);
    // The last argument is the id of the edit box the dimension stands for, so it must match the
    // box that takes the value.
    AddPictureDimension(p, cx + r, e, cx + r, cy, kCentreDepth);
    AddPictureDimension(p, cx, cy, cx + r, cy, kRadius);
    return p;
}

void CDlgCircleGraphic::DoDataExchange(DlgExchange& dx) {
    DDX_UnitFloat(dx, kRadius, m_fRadius);
    DDV_UnitMinMax(dx, kRadius, m_fRadius, 0.0f, 1000000.0f);
    DDX_UnitFloat(dx, kCentreDepth, m_fCentreDepth);
    DDV_UnitMinMax(dx, kCentreDepth, m_fCentreDepth, 0.0f, 1000000.0f);
    if (!dx.IsSaving() || dx.Failed()) return;
    // The range check above lets 0 through, so a circle of no size is stopped here. The centre
    // depth may be 0.
    if (m_fRadius <= 0.0f) return elementdlg::RefuseQuietly(dx, kRadius);
    // Reached only when all checks have passed, so a refused entry keeps the earlier choice.
    // Anything other than kVoid counts as solid, including no checked button.
    m_bSolid = GetCheckedRadioButton(kSolid, kVoid) != kVoid;
}

// ---------------------------------------------------------------- trapezium

CDlgTrapeGraphic::CDlgTrapeGraphic(CGridBaseView* parentView, bool solid, int lengthUnit)
    : CDlgBase(2159, parentView), m_bSolid(solid) {
    using namespace elementdlg;
    SetCaption(LoadStr(kTrapeCaption));
    AddField(*this, 21591, kTopDepthLabel, kTopDepth, 0);
    AddField(*this, 21592, kTopLeftLabel, kTopLeft, 1);
    AddField(*this, 21593, kTopRightLabel, kTopRight, 2);
    AddField(*this, 21594, kBottomLeftLabel, kBottomLeft, 3);
    AddField(*this, 21595, kBottomRightLabel, kBottomRight, 4);
    AddField(*this, 21596, kDepthLabel, kDepth, 5);
    AddControl(kSolid, DlgControl::radio, LoadStr(kSolidLabel), 6, 0);
    AddControl(kVoid, DlgControl::radio, LoadStr(kVoidLabel), 6, 1);
    AddPicture(*this, kPicture, 7);
    AddButtons(*this, 8);
    // All six boxes are lengths and share one unit, with the default again standing in for a unit
    // of zero or less.
    for (int id : {kTopLeft, kTopRight, kBottomLeft, kBottomRight, kDepth, kTopDepth})
        AddUnitLabel(lengthUnit > 0 ? lengthUnit : 694, id);
}

bool CDlgTrapeGraphic::OnInitDialog() {
    const bool result = CDlgBase::OnInitDialog();
    SetPicture(kPicture, MakePicture());
    CheckRadioButton(kSolid, kVoid, m_bSolid ? kSolid : kVoid);
    return result;
}

bool CDlgTrapeGraphic::OnCommand(int id) {
    if (id == kSolid || id == kVoid) {
        CheckRadioButton(kSolid, kVoid, id);
        return true;
    }
    return CDlgBase::OnCommand(id);
}

DlgPicture CDlgTrapeGraphic::MakePicture() {
    using namespace elementdlg;
    DlgPicture p = Canvas(kPictureWidth, kPictureHeight);
    const int w = kPictureWidth, h = kPictureHeight, bw = kBoxWidth, bh = kBoxHeight;
    const int e = h / 8, a = h / 6 + 2 * (h / 8);
    // The left side leaves one box height free; the right side leaves a box width and 10 more,
    // where the depth dimension is drawn.
    const int top = a, left = bh, right = w - bw - 10, bottom = h - (h / 4 + bh);
    // The top edge starts right of the bottom edge's start and ends beyond
    // its end, so the four half-widths read apart.
    const int topLeft = left + 3 * bw / 5, bottomRight = right - bw / 3, mid = (left + right) / 2;
    Outline(p, {{topLeft, top}, {right, top}, {bottomRight, bottom}, {left, bottom}, {topLeft, top}});
    Outline(p, {{left, e}, {right, e}});
    // As top equals a, the line starts at the upper edge of the drawing and crosses the whole
    // height.
    CentreLine(p, mid, top - a, h);
    AddPictureDimension(p, topLeft, e, topLeft, top, kTopDepth);
    AddPictureDimension(p, topLeft, top - bh / 2, mid, top - bh / 2, kTopLeft);
    AddPictureDimension(p, mid, top - bh / 2, right, top - bh / 2, kTopRight);
    AddPictureDimension(p, left, bottom + bh / 2, mid, bottom + bh / 2, kBottomLeft);
    AddPictureDimension(p, mid, bottom + bh / 2, bottomRight, bottom + bh / 2, kBottomRight);
    AddPictureDimension(p, right + bw / 2, top, right + bw / 2, bottom, kDepth);
    return p;
}

void CDlgTrapeGraphic::DoDataExchange(DlgExchange& dx) {
    DDX_UnitFloat(dx, kTopLeft, m_fTopLeftWidth);
    DDX_UnitFloat(dx, kTopRight, m_fTopRightWidth);
    DDX_UnitFloat(dx, kBottomLeft, m_fBottomLeftWidth);
    DDX_UnitFloat(dx, kBottomRight, m_fBottomRightWidth);
    DDX_UnitFloat(dx, kDepth, m_fDepth);
    DDV_UnitMinMax(dx, kDepth, m_fDepth, 0.0f, 1000000.0f);
    DDX_UnitFloat(dx, kTopDepth, m_fTopDepth);
    DDV_UnitMinMax(dx, kTopDepth, m_fTopDepth, 0.0f, 1000000.0f);
    if (!dx.IsSaving() || dx.Failed()) return;
    // One side of an edge may cross the centreline; a face of no width is
    // allowed only when the other face has one.
    const float top = m_fTopLeftWidth + m_fTopRightWidth, bottom = m_fBottomLeftWidth + m_fBottomRightWidth;
    // Only the sums count. A top of -2 and 5 is 3 wide and passes; a top of 0 with a bottom of 4
    // passes as a triangle. Two faces of 0 are refused, and so is a negative sum on either face,
    // however wide the other one is.
    if (!((top >= 0.0f && bottom > 0.0f) || (top > 0.0f && bottom >= 0.0f)))
        return elementdlg::RefuseQuietly(dx, kTopLeft);
    // As with the radius above, the range check admits 0, and a shape without depth is refused
    // here.
    if (m_fDepth <= 0.0f) return elementdlg::RefuseQuietly(dx, kDepth);
    m_bSolid = GetCheckedRadioButton(kSolid, kVoid) != kVoid;
}

// ---------------------------------------------------------------- spacing

CDlgElementSpacingGraphic::CDlgElementSpacingGraphic(CGridBaseView* parentView, int count, float leftWidth,
                                                     float rightWidth, bool circles, int lengthUnit)
    : CDlgBase(2162, parentView), m_nCount(count), m_fLeftWidth(leftWidth), m_fRightWidth(rightWidth),
      m_bCircles(circles) {
    using namespace elementdlg;
    SetCaption(LoadStr(kSpacingCaption));
    AddField(*this, 21621, kCountLabel, kCount, 0);
    AddField(*this, 21622, kLeftWidthLabel, kLeftWidth, 1);
    AddField(*this, 21623, kRightWidthLabel, kRightWidth, 2);
    AddPicture(*this, kPicture, 3);
    AddButtons(*this, 4);
    // The count has a unit label of its own and does not follow lengthUnit, which applies to the
    // two widths.
    AddUnitLabel(kCountUnit, kCount);
    AddUnitLabel(lengthUnit > 0 ? lengthUnit : 694, kLeftWidth);
    AddUnitLabel(lengthUnit > 0 ? lengthUnit : 694, kRightWidth);
}

bool CDlgElementSpacingGraphic::OnInitDialog() {
    const bool result = CDlgBase::OnInitDialog();
    // The picture depends on m_bCircles from the constructor, so the cells show circles or squares
    // to match the caller's elements.
    SetPicture(kPicture, MakePicture(m_bCircles));
    return result;
}

DlgPicture CDlgElementSpacingGraphic::MakePicture(bool circles) {
    using namespace elementdlg;
    DlgPicture p = Canvas(kPictureWidth, kPictureHeight);
    // A band of four equal cells of width h = w / 4, each shape inset by
    // w / 32 on every side.
    const int left = 10, right = kPictureWidth - 10, top = 2 * kBoxHeight;
    // For a picture 340 wide, w is 320, each cell 80, the inset 10 and the shape 60. The first
    // cell runs from 10 to 90 and its shape from 20 to 80.
    const int w = right - left, h = w / 4, inset = w / 32, size = h - 2 * inset;
    Outline(p, {{left, top}, {right, top}, {right, top + h}, {left, top + h}, {left, top}});
    for (int i = 0; i < 4; ++i) {
        const int x = left + i * h + inset, y = top + inset;
        if (circles) Outline(p, Circle(x + size / 2, y + size / 2, size / 2));
        else Outline(p, {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}, {x, y}});
    }
    // In the same example the centrelines stand at 50, 170 and 290: the centre of the first cell,
    // the middle of the band and the centre of the last cell. Both widths are therefore drawn from
    // the middle to the centre of an outer shape, not to its edge.
    const int first = left + h / 2, middle = (left + right) / 2, last = right - h / 2;
    for (int x : {first, middle, last}) CentreLine(p, x, top - kBoxHeight, top + h + 10);
    AddPictureDimension(p, first, top - kBoxHeight / 2, middle, top - kBoxHeight / 2, kLeftWidth);
    AddPictureDimension(p, middle, top - kBoxHeight / 2, last, top - kBoxHeight / 2, kRightWidth);
    return p;
}

void CDlgElementSpacingGraphic::DoDataExchange(DlgExchange& dx) {
    using namespace elementdlg;
    DDX_UnitInt(dx, kCount, m_nCount);
    // The count is tested before the widths are exchanged, so a bad one shows its own message and
    // leaves both width members as they were. 1 and 1024 are themselves allowed.
    if (dx.IsSaving() && !dx.Failed() && (m_nCount < 1 || m_nCount > 1024))
        return Refuse(dx, kCount, FormatMessageArgs(LoadStr(kFrameworkRange), "1", "1024"));
    DDX_UnitFloat(dx, kLeftWidth, m_fLeftWidth);
    // The left width is a signed offset from the middle, zero or negative, and the right one zero
    // or positive. For a left width of 3 the user enters -3; a positive 3 lies outside the range.
    DDV_UnitMinMax(dx, kLeftWidth, m_fLeftWidth, -1000000.0f, 0.0f);
    DDX_UnitFloat(dx, kRightWidth, m_fRightWidth);
    DDV_UnitMinMax(dx, kRightWidth, m_fRightWidth, 0.0f, 1000000.0f);
}

// ---------------------------------------------------------------- move

CDlgMoveToBy::CDlgMoveToBy(void* parent) : CDlgBase(472, parent) {
    using namespace elementdlg;
    SetCaption(LoadStr(kMoveCaption));
    AddField(*this, 4721, kXLabel, kX, 0);
    AddField(*this, 4722, kYLabel, kY, 1);
    AddButtons(*this, 2);
}

bool CDlgMoveToBy::OnInitDialog() {
    using namespace elementdlg;
    // The unit format may have changed since the dialog was made.
    const int unit = UnitConverter::GetQuantityUnit(4);
    // The unit labels are added here rather than in the constructor, which has only labels and
    // boxes. The test keeps a second opening of the same dialog from adding another pair.
    if (GetUnitLabels().empty())
        for (int id : {kX, kY}) AddUnitLabel(unit > 0 ? unit : 694, id);
    CDlgBase::OnInitDialog();
    // Replaces the caption set by the constructor: mode 0 and mode 1 have their own texts, and any
    // other mode leaves the caption empty. m_nMode therefore has to be set before the dialog
    // opens.
    SetCaption(m_nMode == 0 ? LoadStr(kMoveTo) : m_nMode == 1 ? LoadStr(kMoveBy) : std::string());
    FocusAndSelect(kX);
    return false;
}

// No range is checked here, so zero and negative values are accepted in both modes; a limit on the
// move is up to the caller.
void CDlgMoveToBy::DoDataExchange(DlgExchange& dx) {
    DDX_UnitFloat(dx, kX, m_fX);
    DDX_UnitFloat(dx, kY, m_fY);
}
