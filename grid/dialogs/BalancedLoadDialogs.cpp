#include "grid/dialogs/BalancedLoadDialogs.h"

#include <algorithm>

#include "document/DruxDoc.h"
#include "foundation/UnitFormat.h"
#include "grid/GridBaseView.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/StringTable.h"

namespace balancedloaddlg {

constexpr int kCaption = 78630, kRounding = 78631, kAcceptText = 78632, kRoundUpText = 78633,
              kRoundDownText = 78634, kAsText = 78635, kTotalText = 78636, kSpacingText = 78637, kCalculate = 78638,
              kCancelText = 78639, kClear = 78640, kShrinkageCaption = 78641, kShrinkageOk = 78642;
constexpr int kLeftCantilever = 13479, kRightCantilever = 13481;
constexpr int kShrinkageTest = 3561, kShrinkageBasic = 3564;
constexpr uint32_t kGreyText = 0x00808080u;

// The two-way strip type of a prestressed frame: a column strip and a
// middle strip sharing the load.
bool SharedStrips(const InGeneralDataSet* g) { return g && g->numOfStrips == -2; }

}  // namespace balancedloaddlg

CBalancedLoadDlg::CBalancedLoadDlg(CGridBaseView* tendonView) : CDruxDlgGrid(502, tendonView), tendonView_(tendonView) {
    using namespace balancedloaddlg;
    SetCaption(LoadStr(kCaption));
    AddGrid("IN_BALANCED_LOAD", kGrid, 0, 0, 4);
    AddControl(5021, DlgControl::group, LoadStr(kRounding), 1, 0, 2);
    AddControl(kAccept, DlgControl::radio, LoadStr(kAcceptText), 2, 0, 2);
    AddControl(kRoundUp, DlgControl::radio, LoadStr(kRoundUpText), 3, 0, 2);
    AddControl(kRoundDown, DlgControl::radio, LoadStr(kRoundDownText), 4, 0, 2);
    AddControl(kAsGroup, DlgControl::group, LoadStr(kAsText), 1, 2, 2);
    AddControl(kAsNumber, DlgControl::radio, LoadStr(kTotalText), 2, 2, 2);
    AddControl(kAsSpacing, DlgControl::radio, LoadStr(kSpacingText), 3, 2, 2);
    AddControl(kIdOk, DlgControl::button, LoadStr(kCalculate), 5, 1).isDefault = true;
    AddControl(kIdCancel, DlgControl::button, LoadStr(kCancelText), 5, 2);
    AddControl(kClearButton, DlgControl::button, LoadStr(kClear), 5, 3);
    if (CDruxDoc* doc = tendonView ? tendonView->GetDruxDoc() : nullptr) {
        prestress_ = dynamic_cast<InPrestressDataSet*>(doc->GetDataItem(16, 0));
        general_ = dynamic_cast<InGeneralDataSet*>(doc->GetDataItem(0, 0));
        SetItemList(doc->GetDataItemList());
    }
}

CBalancedLoadDlg::~CBalancedLoadDlg() {
    // The grid window outlives the dialog: it stops reporting to it.
    if (CDruxDlgGridWnd* w = GetGridWnd()) w->SetEntryListener(nullptr);
}

bool CBalancedLoadDlg::OnInitDialog() {
    const bool result = CDruxDlgGrid::OnInitDialog();
    FillGrid();
    // The number or the spacing can be chosen only for a slab with one
    // strip or with two that do not share the load.
    const bool choice = general_ && general_->memberType == 0 && !balancedloaddlg::SharedStrips(general_);
    for (int id : {kAsNumber, kAsSpacing, kAsGroup}) EnableItem(id, choice);
    CheckRadioButton(kAccept, kRoundDown, kAccept);
    CheckRadioButton(kAsNumber, kAsSpacing, kAsNumber);
    return result;
}

void CBalancedLoadDlg::FillGrid() {
    using namespace balancedloaddlg;
    CDruxDlgGridWnd* w = GetGridWnd();
    if (!w) return;
    tendonRow_ = tendonView_ ? tendonView_->GetCurrentItemIndex(true, false) : -1;
    const int rows = prestress_ && tendonRow_ >= 0 ? prestress_->GetBalancedSpanCount(tendonRow_) : 0;
    const bool before = w->LockUpdate(true);
    w->SetDataRowCount(rows);
    const CUnitFormat* format = CUnitFormatProvider::GetFormatInUse();
    for (int c = CDruxDlgGridWnd::kFirstDataCol; c < w->ColTotal(); ++c)
        w->SetUnitCell(1, c, format ? format->GetColumnUnit(146, c) : 0);
    const int hr = CDruxDlgGridWnd::kFirstDataRow;
    for (int i = 0; i < rows; ++i) {
        const int row = hr + i;
        const float span = prestress_->GetBalancedLoadValue(tendonRow_, i, -1);
        const std::string label = span == 0.0f    ? LoadStr(kLeftCantilever)
                                  : span == -1.0f ? LoadStr(kRightCantilever)
                                                  : std::to_string(static_cast<int>(span));
        w->SetValueRange(GridRange::Cells(row, 0, row, 0), label);
        for (int c = CDruxDlgGridWnd::kFirstDataCol; c < w->ColTotal(); ++c)
            w->SetValue(row, c, prestress_->GetBalancedLoadValue(tendonRow_, i, c - 1));
        GridStyle computed;
        computed.readOnly = true;
        computed.textColour = kGreyText;
        computed.interior = CDruxDlgGridWnd::kWhite;
        for (int c : {kMinimumColumn, kMiddleMinimumColumn}) w->StoreStyleRowCol(row, c, computed);
    }
    const bool shown = SharedStrips(general_);
    for (int c : {kFirstMiddleStripColumn, kFirstMiddleStripColumn + 1, kMiddleMinimumColumn}) w->HideCols(c, c, !shown);
    w->SetEntryListener([this](int row, int) { StoreRow(row); });
    w->LockUpdate(before);
    w->Redraw();
}

void CBalancedLoadDlg::StoreRow(int row) {
    CDruxDlgGridWnd* w = GetGridWnd();
    if (!w || !prestress_ || tendonRow_ < 0) return;
    float v[6];
    for (int c = 1; c <= 6; ++c) v[c - 1] = w->GetValue(row, c);
    prestress_->SetBalancedLoadInputs(static_cast<short>(tendonRow_),
                                      static_cast<short>(row - CDruxDlgGridWnd::kFirstDataRow), v[0], v[1], v[2],
                                      v[3], v[4], v[5]);
    ShowRow(row);
}

void CBalancedLoadDlg::ShowRow(int row) {
    CDruxDlgGridWnd* w = GetGridWnd();
    if (!w || !prestress_) return;
    const int i = row - CDruxDlgGridWnd::kFirstDataRow;
    // The row as the data set keeps it (a span balancing nothing balances
    // its self weight in full), with the minimum numbers derived from it.
    for (int c = CDruxDlgGridWnd::kFirstDataCol; c < w->ColTotal(); ++c)
        w->SetValue(row, c, prestress_->GetBalancedLoadValue(tendonRow_, i, c - 1));
    if (window_) window_->ControlChanged(kGrid);
}

bool CBalancedLoadDlg::OnCommand(int controlId) {
    if (controlId >= kAccept && controlId <= kRoundDown) {
        CheckRadioButton(kAccept, kRoundDown, controlId);
        return true;
    }
    if (controlId == kAsNumber || controlId == kAsSpacing) {
        CheckRadioButton(kAsNumber, kAsSpacing, controlId);
        return true;
    }
    if (controlId != kClearButton) return CDruxDlgGrid::OnCommand(controlId);
    // Clear empties the table the data set holds for the tendon.
    OnClear();
    if (CDruxDlgGridWnd* w = GetGridWnd())
        for (int row = CDruxDlgGridWnd::kFirstDataRow; row < w->RowTotal(); ++row) StoreRow(row);
    return true;
}

void CBalancedLoadDlg::OnOK() {
    m_nRoundingChoice = GetCheckedRadioButton(kAccept, kRoundDown);
    if (m_nRoundingChoice == 0) m_nRoundingChoice = kAccept;
    m_bAsSpacing = GetCheckedRadioButton(kAsNumber, kAsSpacing) == kAsSpacing;
    // Refused while a cell is red: the recalculation would run on values
    // the user did not see accepted.
    CDruxDlgGrid::OnOK();
}

// ---------------------------------------------------------------- shrinkage strain

CDlgShrinkageStrain::CDlgShrinkageStrain(void* parent) : CDlgBase(554, parent) {
    using namespace balancedloaddlg;
    SetCaption(LoadStr(kShrinkageCaption));
    AddControl(5541, DlgControl::group, std::string(), 0, 0, 2);
    AddControl(kTestValue, DlgControl::radio, LoadStr(kShrinkageTest), 1, 0, 2);
    AddControl(kBasicValue, DlgControl::radio, LoadStr(kShrinkageBasic), 2, 0, 2);
    AddControl(kIdOk, DlgControl::button, LoadStr(kShrinkageOk), 3, 0).isDefault = true;
    AddControl(kIdCancel, DlgControl::button, LoadStr(kCancelText), 3, 1);
}

bool CDlgShrinkageStrain::OnInitDialog() {
    CDlgBase::OnInitDialog();
    CheckRadioButton(kTestValue, kBasicValue, m_nBasis == 1 ? kBasicValue : kTestValue);
    // No control takes the focus first.
    return false;
}

bool CDlgShrinkageStrain::OnCommand(int controlId) {
    if (controlId == kTestValue || controlId == kBasicValue) {
        CheckRadioButton(kTestValue, kBasicValue, controlId);
        return true;
    }
    return CDlgBase::OnCommand(controlId);
}

void CDlgShrinkageStrain::OnOK() {
    m_nBasis = GetCheckedRadioButton(kTestValue, kBasicValue) == kBasicValue ? 1 : 0;
    CDlgBase::OnOK();
}
