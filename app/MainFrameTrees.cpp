// The main frame's trees, the active view and lengths in the unit format in
// use.
#include "app/MainFrame.h"

#include <cmath>

#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "platform/StringTable.h"

namespace {

// The tree panels and their tabs.
enum PanelIndex { kFramePanel = 0, kDefaultsPanel = 1, kSectionPanel = 2 };
enum TabIndex { kInputTab = 0, kMaterialsTab = 1, kOutputTab = 2 };

constexpr int kStrNoErrorsFound = 32994;
constexpr int kUnitFeetInches = 691;
constexpr int kUnitInches = 692;

bool IsSectionKind(int kind) { return kind == 230 || kind == 952; }

// The panel of a document kind; -1 for none.
int PanelOfKind(int kind) {
    if (kind == 229) return kFramePanel;
    if (IsSectionKind(kind)) return kSectionPanel;
    if (kind == 232 || kind == 259) return kDefaultsPanel;
    return -1;
}

}  // namespace

TreeControlLink* CMainFrame::GetInputTree() const {
    if (!window_) return nullptr;
    bool defaults = designCodeActive_ || materialsActive_;
    return window_->GetPanelTree(defaults ? kDefaultsPanel : kFramePanel, kInputTab);
}

TreeControlLink* CMainFrame::GetMaterialsTree() const {
    if (!window_) return nullptr;
    if (materialsActive_) return window_->GetPanelTree(kDefaultsPanel, kInputTab);
    if (designCodeActive_ || !IsSectionKind(GetCurrentDocType())) return window_->GetPanelTree(kFramePanel, kMaterialsTab);
    return window_->GetPanelTree(kSectionPanel, kMaterialsTab);
}

TreeControlLink* CMainFrame::GetOutputTree() const {
    if (!window_) return nullptr;
    return window_->GetPanelTree(IsSectionKind(GetCurrentDocType()) ? kSectionPanel : kFramePanel, kOutputTab);
}

TreeControlLink* CMainFrame::GetXSectionInputTree() const {
    return window_ ? window_->GetPanelTree(kSectionPanel, kInputTab) : nullptr;
}

TreeControlLink* CMainFrame::GetXSectionMaterialsTree() const {
    return window_ ? window_->GetPanelTree(kSectionPanel, kMaterialsTab) : nullptr;
}

TreeControlLink* CMainFrame::GetXSectionOutputTree() const {
    return window_ ? window_->GetPanelTree(kSectionPanel, kOutputTab) : nullptr;
}

TreeControlLink* CMainFrame::GetTreeForView(int viewId, bool activateTab) const {
    if (!window_) return nullptr;
    const int kind = GetCurrentDocType();
    if (kind == 232 || kind == 259) return window_->GetPanelTree(kDefaultsPanel, kInputTab);
    if (kind != 229 && !IsSectionKind(kind)) return nullptr;
    const int tab = GetTreeTabForView(viewId);
    if (tab < 0) return nullptr;
    const int panel = PanelOfKind(kind);
    if (activateTab) window_->ActivatePanelTab(panel, tab);
    return window_->GetPanelTree(panel, tab);
}

void CMainFrame::ActivatePanelTab(int index) const {
    const int kind = GetCurrentDocType();
    if (!window_ || (kind != 229 && !IsSectionKind(kind))) return;
    window_->ActivatePanelTab(PanelOfKind(kind), index);
}

void CMainFrame::ShowOutputTab() const {
    const int kind = GetCurrentDocType();
    if (!window_ || (kind != 229 && !IsSectionKind(kind))) return;
    window_->ShowPanelTabQuietly(PanelOfKind(kind), kOutputTab);
}

TreeControlLink* CMainFrame::GetActivePanelTree() const {
    const int panel = PanelOfKind(GetCurrentDocType());
    if (!window_ || panel < 0) return nullptr;
    const int tab = window_->GetActivePanelTab(panel);
    return tab < 0 ? nullptr : window_->GetPanelTree(panel, tab);
}

bool CMainFrame::HasReportedMessages() const {
    if (!window_ || dockViewId_ != kMessageViewId) return false;
    const std::vector<std::string> lines = window_->GetMessageLines();
    if (lines.size() <= 1) return false;
    return !(lines.size() == 2 && lines.front() == LoadStr(kStrNoErrorsFound));
}

// ---------------------------------------------------------------- lengths

int CMainFrame::GetLengthUnit() const {
    return (unitFormat_ ? unitFormat_ : CUserDefinedFormat::GetTempFormat())->GetLengthUnit();
}

std::string CMainFrame::FormatLength(float value, bool withUnit) const {
    std::string text;
    if (!UnitConverter::FormatValue(value, GetLengthUnit(), text, withUnit)) return std::string();
    return text;
}

float CMainFrame::ConvertLength(float value) const {
    const int unit = GetLengthUnit();
    float shown = 0.0f;
    if (!UnitConverter::FromBase(value, unit, shown)) return 0.0f;
    const int precision = GetPrecision(unit);
    float rounded = shown;
    if (precision >= 0) {
        CMyUtil::RoundToDecimals(shown, &rounded, precision, 0);
    } else {
        // Fractions of an inch: -1 halves ... -4 sixteenths; a length in
        // feet takes the same fraction of its inches.
        float step = 1.0f / static_cast<float>(1 << (-precision));
        if (unit == kUnitFeetInches) step /= 12.0f;
        if (unit != kUnitFeetInches && unit != kUnitInches) step = 1.0f;
        CMyUtil::RoundToStep(shown, step, &rounded, 0);
    }
    return rounded;
}

void CMainFrame::FormatLengthText(float value, std::string& out, bool withUnit) const {
    const int unit = GetLengthUnit();
    const int precision = GetPrecision(unit);
    // A fraction of an inch needs four decimals to show as a number.
    const int decimals = precision >= 0 ? precision : 4;
    out = CMyUtil::FormatNumber(ConvertLength(value), decimals, true, false);
    if (withUnit) out += " " + LoadStr(unit);
}

std::string CMainFrame::FormatValue(float value, int unitId) const {
    if (unitId != kUnitFeetInches && unitId != kUnitInches) return std::string();
    std::string text;
    if (!UnitConverter::FormatImperialLength(value, unitId, text, GetPrecision(unitId), GetFeetInchSeparator()))
        return std::string();
    return text;
}
