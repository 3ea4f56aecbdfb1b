#include "ui/MultiReinDialog.h"

#include <cmath>
#include <utility>

#include "foundation/UnitConverter.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "ui/XSectionDialogs.h"
#include "xsection/documents/ReinPlacement.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/geometry/Reinforcement.h"

namespace multirein {
constexpr int kCaption = 2141;          // "Modify Multiple Reinforcement"
constexpr int kTypeCaption = 78900;     // "Reinforcement Type:"
constexpr int kDistanceLabel = 78932;   // "Distance to End:"
constexpr int kTendonLabel = 79141;     // "Tendon Force:"
constexpr int kTypeWord = 33282;        // "Type"
constexpr int kSizeWord = 21496;        // "Size"
constexpr int kBundleCaption = 33117;   // "Number of bundled bars"
constexpr int kInvalidInput = 33111;    // "Invalid Input"
constexpr int kOk = 78821, kCancel = 78822;
// The names of the reinforcement types, in the order of their index.
constexpr int kTypeTexts[] = {21710, 21709, 21494, 21495, 21708, 21713};
constexpr int kForceQuantity = 10;
}  // namespace multirein

CMultiReinDlg::CMultiReinDlg(CXSectionDoc& doc, std::vector<int32_t> barData, float distanceToEnd, float tendonForce,
                             void* parent)
    : CDlgBase(multirein::kCaption, parent),
      doc_(doc),
      initial_(std::move(barData)),
      distanceToEnd_(distanceToEnd),
      tendonForce_(tendonForce) {
    using namespace multirein;
    SetCaptionFromResource(kCaption);
    AddControl(kType + kCaptionOffset, DlgControl::label, LoadStr(kTypeCaption), 0, 0);
    AddControl(kType, DlgControl::combo, "", 0, 1, 3);
    for (int i = 1; i < 4; ++i) {
        AddControl(kType + i + kCaptionOffset, DlgControl::label, "", i, 0);
        AddControl(kType + i, DlgControl::combo, "", i, 1, 3);
    }
    AddControl(kGroup, DlgControl::label, LoadStr(kCaption), 4, 0, 4);
    AddControl(kDistanceToEnd - 1, DlgControl::label, LoadStr(kDistanceLabel), 5, 0);
    AddControl(kDistanceToEnd, DlgControl::edit, "", 5, 1);
    AddControl(kTendonForceLabel, DlgControl::label, LoadStr(kTendonLabel), 6, 0);
    AddControl(kTendonForce, DlgControl::edit, "", 6, 1);
    AddControl(kIdOk, DlgControl::button, LoadStr(kOk), 7, 2).isDefault = true;
    AddControl(kIdCancel, DlgControl::button, LoadStr(kCancel), 7, 3);
}

bool CMultiReinDlg::ListsMaterial() const {
    using namespace multirein;
    return !initial_.empty() && (initial_[0] == kBarDataBars || initial_[0] == kBarDataMesh) && initial_.size() >= 3;
}

bool CMultiReinDlg::OnInitDialog() {
    using namespace multirein;
    if (GetUnitLabels().empty()) {
        AddUnitLabel(xsdlg::SectionLengthUnit(), kDistanceToEnd);
        const int force = UnitConverter::GetQuantityUnit(kForceQuantity);
        if (force > 0) AddUnitLabel(force, kTendonForce);
    }
    CDlgBase::OnInitDialog();
    std::vector<std::string> types;
    for (int id : kTypeTexts) types.push_back(LoadStr(id));
    SetComboItems(kType, types);
    const int type = initial_.empty() ? -1 : initial_[0];
    SetComboSelection(kType, type);
    // The type is the one every chosen set has: it cannot change here.
    EnableItem(kType, false);
    const bool lists = ListsMaterial();
    if (lists) {
        const bool bars = type == kBarDataBars;
        std::vector<std::string> rows;
        for (const reinplace::Choice& c : bars ? reinplace::BarTypes(doc_) : reinplace::MeshTypes(doc_))
            rows.push_back(c.text);
        SetComboItems(kLevel2, rows);
        SetComboSelection(kLevel2, initial_[1] < static_cast<int32_t>(rows.size()) ? initial_[1] : -1);
        SetItemText(kLevel2 + kCaptionOffset, LoadStr(kTypeTexts[type]) + " " + LoadStr(kTypeWord));
        SetItemText(kLevel3 + kCaptionOffset, LoadStr(kTypeTexts[type]) + " " + LoadStr(kSizeWord));
        FillSizes();
        const DlgControl* sizes = FindControl(kLevel3);
        if (sizes && initial_[2] >= 0 && initial_[2] < static_cast<int32_t>(sizes->items.size()))
            SetComboSelection(kLevel3, initial_[2]);
        if (bars) {
            SetItemText(kLevel4 + kCaptionOffset, LoadStr(kBundleCaption));
            SetComboItems(kLevel4, {"1", "2", "3"});
            SetComboSelection(kLevel4, initial_.size() > 3 && initial_[3] >= 0 && initial_[3] < 3 ? initial_[3] : 0);
        }
    }
    // The levels the type has.
    const int last = !lists ? kType : type == kBarDataBars ? kLevel4 : kLevel3;
    for (int id = kLevel2; id <= kLevel4; ++id) {
        ShowItem(id, id <= last);
        ShowItem(id + kCaptionOffset, id <= last);
    }
    SetUnitValue(kDistanceToEnd, distanceToEnd_);
    SetUnitValue(kTendonForce, tendonForce_);
    // The tendon force belongs to the prestressing types only.
    const bool tendon = type >= kBarDataStrand;
    ShowItem(kTendonForce, tendon);
    ShowItem(kTendonForceLabel, tendon);
    return true;
}

void CMultiReinDlg::FillSizes() {
    using namespace multirein;
    const int t = GetComboSelection(kLevel2);
    const bool bars = !initial_.empty() && initial_[0] == kBarDataBars;
    std::vector<std::string> rows;
    for (const reinplace::Choice& c : bars ? reinplace::BarSizes(doc_, t) : reinplace::MeshSizes(doc_, t))
        rows.push_back(c.text);
    const int was = GetComboSelection(kLevel3);
    SetComboItems(kLevel3, rows);
    SetComboSelection(kLevel3, was >= 0 && was < static_cast<int>(rows.size()) ? was : rows.empty() ? -1 : 0);
}

void CMultiReinDlg::OnSelChange(int id) {
    using namespace multirein;
    if (id == kLevel2 && ListsMaterial()) FillSizes();
}

bool CMultiReinDlg::Refuse(int controlId) {
    using namespace multirein;
    plat::Ui().MessageBox(LoadStr(kInvalidInput), plat::MsgOk);
    FocusAndSelect(controlId);
    return false;
}

void CMultiReinDlg::OnOK() {
    using namespace multirein;
    std::vector<int32_t> data = initial_;
    if (ListsMaterial()) {
        const int last = data[0] == kBarDataBars ? kLevel4 : kLevel3;
        data.resize(1);
        for (int id = kLevel2; id <= last; ++id) {
            const int s = GetComboSelection(id);
            // A list left without a choice (an empty materials list).
            if (s < 0) {
                Refuse(id);
                return;
            }
            data.push_back(s);
        }
    }
    float distance = 0.0f;
    if (!ParseUnitText(kDistanceToEnd, GetUnitType(kDistanceToEnd), distance) ||
        !std::isfinite(distance) || distance < 0.0f || distance > 100000.0f) {
        Refuse(kDistanceToEnd);
        return;
    }
    float force = tendonForce_;
    if (IsItemVisible(kTendonForce)) {
        // The same range as the pattern pages: a tendon pulls, 0 to 10000 kN.
        if (!ParseUnitText(kTendonForce, GetUnitType(kTendonForce), force) ||
            !std::isfinite(force) || force < 0.0f || force > 10000.0f) {
            Refuse(kTendonForce);
            return;
        }
    }
    result_ = std::move(data);
    distanceToEnd_ = distance;
    tendonForce_ = force;
    CDlgBase::OnOK();
}
