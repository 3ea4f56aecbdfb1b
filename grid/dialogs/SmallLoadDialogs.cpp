#include "grid/dialogs/SmallLoadDialogs.h"

#include "grid/dialogs/LoadComboDefaults.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace smallloaddialogs {

// Dialog texts.
constexpr int kBuildingTypeTitle = 2109;
constexpr int kWindLoadTitle = 573;
constexpr int kAddLoadsTitle = 549;
constexpr int kRepeatConfirmTitle = 417;
constexpr int kTextFirst = 74000;  // the dialogs' own control texts (74000 ...)

// The factor edits of the building-type dialog in member order, with the
// grid, record and field of their design-code default (field -1: the
// building type's index).
struct FactorEdit {
    int control;
    int grid;
    int record;
    int field;
};
constexpr FactorEdit kFactorEdits[11] = {
    {3219, 23, 0, 0}, {3220, 23, 0, 1}, {3221, 23, 1, 0}, {913, 23, 1, 1}, {3222, 23, 2, 0}, {908, 23, 3, 0},
    {911, 23, 4, 0},  {3223, 130, 0, -1}, {3224, 130, 1, -1}, {3225, 130, 2, -1}, {3226, 130, 3, -1},
};

std::string T(int offset) { return LoadStr(kTextFirst + offset); }

}  // namespace smallloaddialogs

// ---------------------------------------------------------------- building type

CDlgBuildingType::CDlgBuildingType(void* parent) : CDlgBase(2109, parent) {
    using smallloaddialogs::T;
    SetCaptionFromResource(smallloaddialogs::kBuildingTypeTitle);
    AddControl(9001, DlgControl::group, T(0), 0, 0, 2);  // "Building Type"
    int row = 1;
    for (int id = kFirstType; id <= kLastType; ++id) AddControl(id, DlgControl::radio, LoadStr(id), row++, 0, 2);
    AddControl(kUserDefined, DlgControl::radio, LoadStr(kUserDefined), row++, 0, 2);
    AddControl(9002, DlgControl::group, T(1), 0, 2, 3);  // "Ultimate Load"
    AddControl(9003, DlgControl::label, T(3), 1, 3);     // "Adverse"
    AddControl(9004, DlgControl::label, T(4), 1, 4);     // "Beneficial"
    AddControl(9005, DlgControl::label, T(5), 2, 2);     // "Prestress"
    AddControl(3219, DlgControl::edit, "", 2, 3);
    AddControl(3220, DlgControl::edit, "", 2, 4);
    AddControl(9006, DlgControl::label, T(6), 3, 2);  // "Dead Load"
    AddControl(3221, DlgControl::edit, "", 3, 3);
    AddControl(913, DlgControl::edit, "", 3, 4);
    AddControl(9007, DlgControl::label, T(7), 4, 2);  // "Live Load"
    AddControl(3222, DlgControl::edit, "", 4, 3);
    AddControl(9008, DlgControl::label, T(8), 5, 2);  // "Wind Load"
    AddControl(908, DlgControl::edit, "", 5, 3);
    AddControl(9009, DlgControl::label, T(9), 6, 2);  // "Earthquake"
    AddControl(911, DlgControl::edit, "", 6, 3);
    AddControl(9010, DlgControl::group, T(2), 7, 2, 3);  // "Partial Load"
    AddControl(9011, DlgControl::label, T(10), 8, 2);    // "Tc"
    AddControl(3223, DlgControl::edit, "", 8, 3);
    AddControl(9012, DlgControl::label, T(11), 9, 2);  // "Tm"
    AddControl(3224, DlgControl::edit, "", 9, 3);
    AddControl(9013, DlgControl::label, T(12), 10, 2);  // "Ts"
    AddControl(3225, DlgControl::edit, "", 10, 3);
    AddControl(9014, DlgControl::label, T(13), 11, 2);  // "Tl"
    AddControl(3226, DlgControl::edit, "", 11, 3);
    AddControl(kIdOk, DlgControl::button, T(14), 12, 3).isDefault = true;
    AddControl(kIdCancel, DlgControl::button, T(15), 12, 4);
}

void CDlgBuildingType::SetUserFactors(float pa, float pb, float da, float db, float live, float wind,
                                      float earthquake, float tcValue, float tmValue, float tsValue, float tlValue) {
    prestressAdverse = pa;
    prestressBeneficial = pb;
    deadAdverse = da;
    deadBeneficial = db;
    liveFactor = live;
    windFactor = wind;
    earthquakeFactor = earthquake;
    tc = tcValue;
    tm = tmValue;
    ts = tsValue;
    tl = tlValue;
    initialType = kUserDefined;
}

void CDlgBuildingType::DoDataExchange(DlgExchange& dx) {
    DDX_Float(dx, 3219, prestressAdverse);
    DDX_Float(dx, 3220, prestressBeneficial);
    DDX_Float(dx, 3221, deadAdverse);
    DDX_Float(dx, 913, deadBeneficial);
    DDX_Float(dx, 3222, liveFactor);
    DDX_Float(dx, 908, windFactor);
    DDX_Float(dx, 911, earthquakeFactor);
    DDX_Float(dx, 3223, tc);
    DDX_Float(dx, 3224, tm);
    DDX_Float(dx, 3225, ts);
    DDX_Float(dx, 3226, tl);
}

bool CDlgBuildingType::OnInitDialog() {
    loadCombo_ = loadcombo::CurrentLoadCombo();
    CDlgBase::OnInitDialog();
    const int type = initialType <= 0 ? kFirstType : initialType;
    CheckRadioButton(kFirstType, kUserDefined, type);
    OnTypeChosen(type);
    return false;
}

void CDlgBuildingType::LockFactorEdits(bool lock) {
    for (const auto& e : smallloaddialogs::kFactorEdits) EnableItem(e.control, !lock);
}

void CDlgBuildingType::OnTypeChosen(int radioId) {
    if (radioId == kUserDefined) {
        LockFactorEdits(false);
        return;
    }
    if (radioId < kFirstType || radioId > kLastType) return;
    const int index = radioId - kFirstType;
    float* partial[4] = {&tc, &tm, &ts, &tl};
    for (int k = 0; k < 11; ++k) {
        const auto& e = smallloaddialogs::kFactorEdits[k];
        float value = 0.0f;
        const int field = e.field < 0 ? index : e.field;
        if (!loadcombo::ReadFactor(loadCombo_, e.grid, e.record, field, value)) value = 0.0f;
        if (k >= 7) *partial[k - 7] = value;
        SetItemText(e.control, FormatC("%1.2f", static_cast<double>(value)));
    }
    LockFactorEdits(true);
}

bool CDlgBuildingType::OnCommand(int controlId) {
    if ((controlId >= kFirstType && controlId <= kLastType) || controlId == kUserDefined) {
        CheckRadioButton(kFirstType, kUserDefined, controlId);
        OnTypeChosen(controlId);
        return true;
    }
    return CDlgBase::OnCommand(controlId);
}

void CDlgBuildingType::OnOK() {
    selectedType = GetCheckedRadioButton(kFirstType, kUserDefined);
    CDlgBase::OnOK();
}

// ---------------------------------------------------------------- wind load

CDlgWindLoad::CDlgWindLoad() : CDlgBase(573, nullptr) {
    using smallloaddialogs::T;
    SetCaptionFromResource(smallloaddialogs::kWindLoadTitle);
    AddControl(9101, DlgControl::label, T(20), 0, 0);  // "ULS / SLS Wind Load Factor "
    AddControl(3567, DlgControl::edit, "", 0, 1);
    AddControl(9102, DlgControl::label, T(21), 1, 0);  // "Combination Wind Factor"
    AddControl(3570, DlgControl::edit, "", 1, 1);
    AddControl(9103, DlgControl::label, T(22), 2, 0);  // "Short Term Service Wind factor "
    AddControl(3572, DlgControl::edit, "", 2, 1);
    AddControl(kIdOk, DlgControl::button, T(14), 3, 0).isDefault = true;
    AddControl(kIdCancel, DlgControl::button, T(15), 3, 1);
    loadcombo::ReadWindFactors(loadcombo::CurrentLoadCombo(), ulsSlsFactor, combinationFactor, shortTermFactor);
}

bool CDlgWindLoad::OnInitDialog() {
    if (GetUnitLabels().empty())
        for (int id : {3567, 3570, 3572}) AddUnitLabel(652, id);
    return CDlgBase::OnInitDialog();
}

void CDlgWindLoad::DoDataExchange(DlgExchange& dx) {
    DDX_UnitFloat(dx, 3567, ulsSlsFactor);
    DDX_UnitFloat(dx, 3570, combinationFactor);
    DDX_UnitFloat(dx, 3572, shortTermFactor);
}

// ---------------------------------------------------------------- number of loads

CDlgAddNumOfLoads::CDlgAddNumOfLoads(void* parent) : CDlgBase(549, parent) {
    using smallloaddialogs::T;
    SetCaptionFromResource(smallloaddialogs::kAddLoadsTitle);
    AddControl(9201, DlgControl::label, T(23), 0, 0, 2);  // "Please enter number of loads to add:"
    AddControl(3439, DlgControl::edit, "", 1, 0);
    AddControl(918, DlgControl::spin, "", 1, 1).buddy = 3439;
    AddControl(kIdOk, DlgControl::button, T(14), 2, 0).isDefault = true;
    AddControl(kIdCancel, DlgControl::button, T(15), 2, 1);
}

void CDlgAddNumOfLoads::DoDataExchange(DlgExchange& dx) {
    DDX_UInt(dx, 3439, numberOfLoads);
    DDV_MinMaxUInt(dx, numberOfLoads, 1, 99);
}

void CDlgAddNumOfLoads::OnSpin(int spinId, int delta) {
    if (spinId == 918) UpdateSpinEditInt(*this, delta, 3439, 1, 99, 1);
}

// ---------------------------------------------------------------- repeat confirm

CDlgRepeatConfirm::CDlgRepeatConfirm(void* parent) : CDlgBase(417, parent) {
    using smallloaddialogs::T;
    SetCaptionFromResource(smallloaddialogs::kRepeatConfirmTitle);
    AddControl(900, DlgControl::label, "", 0, 0, 4);
    AddControl(kRepeatYes, DlgControl::button, LoadStr(kRepeatYes), 1, 0).isDefault = true;
    AddControl(kRepeatYesToAll, DlgControl::button, LoadStr(kRepeatYesToAll), 1, 1);
    AddControl(kRepeatNo, DlgControl::button, LoadStr(kRepeatNo), 1, 2);
    AddControl(kRepeatCancel, DlgControl::button, LoadStr(kRepeatCancel), 1, 3);
}

bool CDlgRepeatConfirm::OnCommand(int controlId) {
    if (controlId >= kRepeatYes && controlId <= kRepeatCancel) {
        EndDialog(controlId);
        return true;
    }
    return CDlgBase::OnCommand(controlId);
}
