#include "ui/ElementDialogs.h"

#include "document/DruxDoc.h"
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
constexpr int kCountUnit = 652;

void AddButtons(CDlgBase& d, int row) {
    d.AddControl(kIdOk, DlgControl::button, LoadStr(kOk), row, 1).isDefault = true;
    d.AddControl(kIdCancel, DlgControl::button, LoadStr(kCancel), row, 2);
}

void AddField(CDlgBase& d, int labelId, int textId, int editId, int row) {
    d.AddControl(labelId, DlgControl::label, LoadStr(textId), row, 0);
    d.AddControl(editId, DlgControl::edit, "", row, 1);
}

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
    if (!dx.IsSaving() || dx.Failed()) return;
    const InSpansDataSet* spans = SpansOf(view_);
    if (!spans) return;
    const int last = spans->numOfSpans + spans->rightCantilever + 1;
    const std::string badColumn = FormatC(LoadStr(kBadColumn).c_str(), 0, last);
    if (m_nLeftColumn < 0 || m_nLeftColumn > last) return Refuse(dx, kLeftColumn, badColumn);
    if (m_nRightColumn < 0 || m_nRightColumn > last) return Refuse(dx, kRightColumn, badColumn);
    // Column k stands at the start of span entry k; the frame runs from
    // the start of entry 0 to the end of entry n + 1.
    const int n = spans->numOfSpans;
    auto at = [&](int k) { return spans->spanPosition.Get(k > n + 1 ? n + 1 : k, 1); };
    const float left = m_fLeftDistance + at(m_nLeftColumn);
    const float right = m_fRightDistance + (m_nRightColumn > n + 1 ? spans->spanPosition.Get(n + 1, 2) : at(m_nRightColumn));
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
    AddButtons(*this, 3);
    for (int id : {kRadius, kCentreDepth}) AddUnitLabel(lengthUnit > 0 ? lengthUnit : 694, id);
}

bool CDlgCircleGraphic::OnInitDialog() {
    const bool result = CDlgBase::OnInitDialog();
    CheckRadioButton(kSolid, kVoid, m_bSolid ? kSolid : kVoid);
    return result;
}

bool CDlgCircleGraphic::OnCommand(int id) {
    if (id == kSolid || id == kVoid) {
        CheckRadioButton(kSolid, kVoid, id);
        return true;
    }
    return CDlgBase::OnCommand(id);
}

void CDlgCircleGraphic::DoDataExchange(DlgExchange& dx) {
    DDX_UnitFloat(dx, kRadius, m_fRadius);
    DDV_UnitMinMax(dx, kRadius, m_fRadius, 0.0f, 1000000.0f);
    DDX_UnitFloat(dx, kCentreDepth, m_fCentreDepth);
    DDV_UnitMinMax(dx, kCentreDepth, m_fCentreDepth, 0.0f, 1000000.0f);
    if (!dx.IsSaving() || dx.Failed()) return;
    if (m_fRadius <= 0.0f) return elementdlg::RefuseQuietly(dx, kRadius);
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
    AddButtons(*this, 7);
    for (int id : {kTopLeft, kTopRight, kBottomLeft, kBottomRight, kDepth, kTopDepth})
        AddUnitLabel(lengthUnit > 0 ? lengthUnit : 694, id);
}

bool CDlgTrapeGraphic::OnInitDialog() {
    const bool result = CDlgBase::OnInitDialog();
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
    if (!((top >= 0.0f && bottom > 0.0f) || (top > 0.0f && bottom >= 0.0f)))
        return elementdlg::RefuseQuietly(dx, kTopLeft);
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
    AddButtons(*this, 3);
    AddUnitLabel(kCountUnit, kCount);
    AddUnitLabel(lengthUnit > 0 ? lengthUnit : 694, kLeftWidth);
    AddUnitLabel(lengthUnit > 0 ? lengthUnit : 694, kRightWidth);
}

void CDlgElementSpacingGraphic::DoDataExchange(DlgExchange& dx) {
    using namespace elementdlg;
    DDX_UnitInt(dx, kCount, m_nCount);
    if (dx.IsSaving() && !dx.Failed() && (m_nCount < 1 || m_nCount > 1024))
        return Refuse(dx, kCount, FormatMessageArgs(LoadStr(kFrameworkRange), "1", "1024"));
    DDX_UnitFloat(dx, kLeftWidth, m_fLeftWidth);
    DDV_UnitMinMax(dx, kLeftWidth, m_fLeftWidth, -1000000.0f, 0.0f);
    DDX_UnitFloat(dx, kRightWidth, m_fRightWidth);
    DDV_UnitMinMax(dx, kRightWidth, m_fRightWidth, 0.0f, 1000000.0f);
}
