#include "ui/ValueInputDialogs.h"

#include <algorithm>

#include "document/DruxDoc.h"
#include "foundation/MyUtil.h"
#include "grid/GridHost.h"
#include "grid/SpanView.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace valueinputdlgs {

constexpr int kText = 75300;  // the dialogs' own control texts (75300 ...)
std::string T(int offset) { return LoadStr(kText + offset); }

// The most spans a frame may have.
constexpr unsigned kMostSpans = 97;

InSpansDataSet* SpansOf(CGridBaseView* view) {
    CDruxDoc* doc = view ? view->GetDruxDoc() : nullptr;
    return doc ? dynamic_cast<InSpansDataSet*>(doc->GetDataItem(1, 0)) : nullptr;
}

// The framework's range message for whole numbers.
void RangeMessage(long long low, long long high) {
    plat::Ui().MessageBox(FormatMessageArgs(LoadStr(61715), FormatC("%lld", low), FormatC("%lld", high)),
                          plat::MsgOk | plat::MsgIconWarning);
}

}  // namespace valueinputdlgs

// ---------------------------------------------------------------- CInputDlg

CInputDlg::CInputDlg(CGridBaseView* parentView) : CDlgBase(283, parentView), parentView_(parentView) {
    using valueinputdlgs::T;
    SetCaption(T(0));
    AddControl(kPrompt, DlgControl::label, "", 0, 0, 3);
    AddControl(kEdit, DlgControl::edit, "", 1, 0);
    AddControl(kSpin, DlgControl::spin, "", 1, 1).buddy = kEdit;
    AddControl(kIdOk, DlgControl::button, T(1), 2, 1).isDefault = true;
    AddControl(kIdCancel, DlgControl::button, T(2), 2, 2);
}

void CInputDlg::SetRange(unsigned a, unsigned b) {
    m_nMin = std::min(a, b);
    m_nMax = std::max(a, b);
}

void CInputDlg::DoDataExchange(DlgExchange& dx) {
    DDX_UInt(dx, kEdit, m_nValue);
    DDV_MinMaxUInt(dx, m_nValue, m_nMin, m_nMax);
}

bool CInputDlg::OnInitDialog() {
    CDlgBase::OnInitDialog();
    FocusAndSelect(kEdit);
    if (!m_bShowSpin) ShowItem(kSpin, false);
    if (dynamic_cast<CSpanView*>(parentView_))
        if (InSpansDataSet* spans = valueinputdlgs::SpansOf(parentView_)) {
            const int most = static_cast<int>(valueinputdlgs::kMostSpans) - spans->numOfSpans;
            m_nMin = 1;
            m_nMax = static_cast<unsigned>(std::max(most, 0));
        }
    return false;
}

void CInputDlg::OnSpin(int spinId, int delta) {
    if (spinId != kSpin) return;
    UpdateSpinEditInt(*this, delta, kEdit, static_cast<int>(m_nMin), static_cast<int>(m_nMax), 1);
}

// ---------------------------------------------------------------- CSpanInputDlg

CSpanInputDlg::CSpanInputDlg(CGridBaseView* parentView) : CInputDlg(parentView) { m_nValue = 1; }

int CSpanInputDlg::GetLowest() const {
    InSpansDataSet* spans = valueinputdlgs::SpansOf(parentView_);
    return spans ? 1 - spans->leftCantilever : 1;
}

int CSpanInputDlg::GetHighest() const {
    InSpansDataSet* spans = valueinputdlgs::SpansOf(parentView_);
    return spans ? spans->numOfSpans + spans->rightCantilever : 1;
}

void CSpanInputDlg::DoDataExchange(DlgExchange& dx) {
    DDX_UInt(dx, kEdit, m_nValue);
    if (dx.Failed() || !dx.IsSaving()) return;
    const long long value = static_cast<int>(m_nValue);
    if (value < GetLowest() || value > GetHighest()) {
        valueinputdlgs::RangeMessage(GetLowest(), GetHighest());
        dx.Fail();
    }
}

void CSpanInputDlg::OnSpin(int spinId, int delta) {
    if (spinId != kSpin) return;
    UpdateSpinEditColumn(*this, delta, kEdit, GetLowest(), GetHighest(), 1);
}

// ---------------------------------------------------------------- CFloatInputDlg

CFloatInputDlg::CFloatInputDlg(int unitType, void* parent) : CInputDlg(nullptr) {
    parent_ = parent;
    m_bShowSpin = false;
    AddUnitLabel(unitType, kEdit);
}

void CFloatInputDlg::SetRange(float a, float b) {
    m_fMin = std::min(a, b);
    m_fMax = std::max(a, b);
}

void CFloatInputDlg::DoDataExchange(DlgExchange& dx) {
    DDX_UnitFloat(dx, kEdit, m_fValue);
    DDV_UnitMinMax(dx, kEdit, m_fValue, m_fMin, m_fMax);
}

void CFloatInputDlg::OnSpin(int spinId, int delta) {
    if (spinId != kSpin) return;
    UpdateSpinEditFloat(*this, delta, kEdit, m_fMin, m_fMax, 0.01f);
}

// ---------------------------------------------------------------- CFloatInputDlg2

CFloatInputDlg2::CFloatInputDlg2(int unitType1, int unitType2, void* parent) : CDlgBase(2155, parent) {
    using valueinputdlgs::T;
    SetCaption(T(0));
    AddControl(kPrompt1, DlgControl::label, "", 0, 0, 3);
    AddControl(kEdit1, DlgControl::edit, "", 1, 0);
    AddControl(kSpin1, DlgControl::spin, "", 1, 1).buddy = kEdit1;
    AddControl(kPrompt2, DlgControl::label, "", 2, 0, 3);
    AddControl(kEdit2, DlgControl::edit, "", 3, 0);
    AddControl(kSpin2, DlgControl::spin, "", 3, 1).buddy = kEdit2;
    AddControl(kIdOk, DlgControl::button, T(1), 4, 1).isDefault = true;
    AddControl(kIdCancel, DlgControl::button, T(2), 4, 2);
    AddUnitLabel(unitType1, kEdit1);
    AddUnitLabel(unitType2, kEdit2);
}

void CFloatInputDlg2::SetRange1(float a, float b) {
    m_fMin1 = std::min(a, b);
    m_fMax1 = std::max(a, b);
}

void CFloatInputDlg2::SetRange2(float a, float b) {
    m_fMin2 = std::min(a, b);
    m_fMax2 = std::max(a, b);
}

void CFloatInputDlg2::DoDataExchange(DlgExchange& dx) {
    DDX_UnitFloat(dx, kEdit1, m_fValue1);
    DDX_UnitFloat(dx, kEdit2, m_fValue2);
    DDV_UnitMinMax(dx, kEdit1, m_fValue1, m_fMin1, m_fMax1);
    DDV_UnitMinMax(dx, kEdit2, m_fValue2, m_fMin2, m_fMax2);
}

bool CFloatInputDlg2::OnInitDialog() {
    CDlgBase::OnInitDialog();
    FocusAndSelect(kEdit1);
    if (!m_bShowSpin1) ShowItem(kSpin1, false);
    if (!m_bShowSpin2) ShowItem(kSpin2, false);
    return false;
}

void CFloatInputDlg2::OnSpin(int spinId, int delta) {
    if (spinId == kSpin1) UpdateSpinEditFloat(*this, delta, kEdit1, m_fMin1, m_fMax1, 0.01f);
    else if (spinId == kSpin2) UpdateSpinEditFloat(*this, delta, kEdit2, m_fMin2, m_fMax2, 0.01f);
}

// ---------------------------------------------------------------- CRecalcProfileDlg

CRecalcProfileDlg::CRecalcProfileDlg(void* parent) : CDlgBase(496, parent) {
    using valueinputdlgs::T;
    SetCaption(T(3));
    AddControl(9301, DlgControl::group, T(4), 0, 0, 2);
    AddControl(kDrapeLocations, DlgControl::check, T(5), 1, 0, 2);
    AddControl(kCovers, DlgControl::check, T(6), 2, 0, 2);
    AddControl(kAdoptedProfiles, DlgControl::check, T(7), 3, 0, 2);
    AddControl(kDrapeGroup, DlgControl::group, T(8), 4, 0, 2);
    AddControl(kDefault, DlgControl::radio, T(9), 5, 0, 2);
    AddControl(kFaceColumns, DlgControl::radio, T(10), 6, 0, 2);
    AddControl(kFaceTransBeams, DlgControl::radio, T(11), 7, 0, 2);
    AddControl(kFaceDrops, DlgControl::radio, T(12), 8, 0, 2);
    AddControl(kIdOk, DlgControl::button, T(1), 9, 0).isDefault = true;
    AddControl(kIdCancel, DlgControl::button, T(2), 9, 1);
    AddControl(kHelp, DlgControl::button, T(13), 9, 2);
}

void CRecalcProfileDlg::DoDataExchange(DlgExchange& dx) {
    if (dx.IsSaving()) {
        m_bAdoptedProfiles = IsItemChecked(kAdoptedProfiles);
        m_bCovers = IsItemChecked(kCovers);
        m_bDrapeLocations = IsItemChecked(kDrapeLocations);
        return;
    }
    CheckItem(kAdoptedProfiles, m_bAdoptedProfiles);
    CheckItem(kCovers, m_bCovers);
    CheckItem(kDrapeLocations, m_bDrapeLocations);
}

bool CRecalcProfileDlg::OnInitDialog() {
    CDlgBase::OnInitDialog();
    CheckRadioButton(kDefault, kFaceDrops, kDefault);
    OnDrapeLocations();
    return true;
}

void CRecalcProfileDlg::OnDrapeLocations() {
    const bool drape = IsItemChecked(kDrapeLocations);
    for (int id : {kDrapeGroup, kDefault, kFaceColumns, kFaceTransBeams, kFaceDrops}) EnableItem(id, drape);
}

bool CRecalcProfileDlg::OnCommand(int controlId) {
    if (controlId == kDrapeLocations) {
        OnDrapeLocations();
        return true;
    }
    if (controlId == kHelp) {
        TheGridHost().ShowHelpTopic(LoadStr(13340));
        return true;
    }
    if (controlId >= kDefault && controlId <= kFaceDrops) {
        CheckRadioButton(kDefault, kFaceDrops, controlId);
        return true;
    }
    return CDlgBase::OnCommand(controlId);
}

void CRecalcProfileDlg::OnOK() {
    m_nDrapeTo = GetCheckedRadioButton(kDefault, kFaceDrops);
    CDlgBase::OnOK();
}

// ---------------------------------------------------------------- CDlgDelSpanConfirm

CDlgDelSpanConfirm::CDlgDelSpanConfirm(void* parent) : CDlgBase(542, parent) {
    using valueinputdlgs::T;
    SetCaption(T(14));
    AddControl(kQuestion, DlgControl::label, "", 0, 0, 3);
    AddControl(kLeftColumn, DlgControl::radio, T(15), 1, 0, 3);
    AddControl(kRightColumn, DlgControl::radio, T(16), 2, 0, 3);
    AddControl(kIdOk, DlgControl::button, T(1), 3, 1).isDefault = true;
    AddControl(kIdCancel, DlgControl::button, T(2), 3, 2);
}

bool CDlgDelSpanConfirm::OnInitDialog() {
    CDlgBase::OnInitDialog();
    CheckRadioButton(kLeftColumn, kRightColumn, kRightColumn);
    return true;
}

void CDlgDelSpanConfirm::OnOK() {
    m_bDeleteLeftColumn = IsItemChecked(kLeftColumn);
    CDlgBase::OnOK();
}

bool CDlgDelSpanConfirm::OnCommand(int controlId) {
    if (controlId == kLeftColumn || controlId == kRightColumn) {
        CheckRadioButton(kLeftColumn, kRightColumn, controlId);
        return true;
    }
    return CDlgBase::OnCommand(controlId);
}
