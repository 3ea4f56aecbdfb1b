#include "app/PreferenceSheet.h"
#include "ui/ColorPickerCombo.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "app/ConfigSetting.h"
#include "app/HtmlHelp.h"
#include "app/MainFrame.h"
#include "app/PropertiesTreeDoc.h"
#include "foundation/FontFiles.h"
#include "foundation/Language.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitFormat.h"
#include "graphics/FontProvider.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "reports/DxfWriter.h"

namespace prefsheet {

constexpr int kStrIconSizeChanged = 45066;
constexpr int kStrLanguageChanged = 33730;
constexpr int kStrMarginRange = 33106;
constexpr int kStrScaleMustAgree = 45019;
constexpr int kStrPlanOrElevation = 45024;
constexpr int kStrStandardCadFont = 45025;
constexpr int kFrameDocKind = 229;

PropSheetPort::Script& SheetScript() {
    static PropSheetPort::Script script;
    return script;
}
PropSheetPort* g_port = nullptr;
DlgFontSettings::FontDialog& FontDialogFn() {
    static DlgFontSettings::FontDialog dialog;
    return dialog;
}

CPropPage2::LogoDialog& LogoDialogFn() {
    static CPropPage2::LogoDialog dialog;
    return dialog;
}

CPropPage3::LineStyleDialog& LineStyleDialogFn() {
    static CPropPage3::LineStyleDialog dialog;
    return dialog;
}

std::string Str(int id) { return LoadStr(id); }

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size()) return false;
    for (size_t k = 0; k < prefix.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(text[k])) != std::tolower(static_cast<unsigned char>(prefix[k])))
            return false;
    return true;
}

}  // namespace prefsheet

using namespace prefsheet;

// ---------------------------------------------------------------- page base

CDruxPropPage::CDruxPropPage(int templateId, int captionId)
    : CDlgBase(templateId, nullptr), pageCaption_(captionId ? LoadStr(captionId) : std::string()) {}

void CDruxPropPage::CreatePageWindow() {
    if (created_) return;
    created_ = true;
    OnInitDialog();
    UpdateData(false);
}

void CDruxPropPage::OnControlChanged(int) {
    modified_ = true;
    if (sheet_) sheet_->SetApplyEnabled(true);
}

bool CDruxPropPage::OnCommand(int controlId) {
    if (controlId == kIdResetToDefaults) {
        OnResetToDefaults();
        UpdateData(false);
        OnControlChanged(controlId);
        return true;
    }
    if (const DlgControl* c = FindControl(controlId)) {
        if (c->kind == DlgControl::radio) {
            for (const std::vector<int>& group : radioGroups_)
                if (std::find(group.begin(), group.end(), controlId) != group.end())
                    for (int id : group) CheckItem(id, id == controlId);
            OnControlChanged(controlId);
            return true;
        }
        if (c->kind == DlgControl::check) {
            OnControlChanged(controlId);
            return true;
        }
    }
    return CDlgBase::OnCommand(controlId);
}

void CDruxPropPage::DDX_Check(DlgExchange& dx, int controlId, int& value) {
    if (dx.Failed()) return;
    if (dx.IsSaving())
        value = IsItemChecked(controlId) ? 1 : 0;
    else
        CheckItem(controlId, value != 0);
}

void CDruxPropPage::DDX_IntRange(DlgExchange& dx, int controlId, int& value, int minValue, int maxValue) {
    unsigned u = value < 0 ? 0u : static_cast<unsigned>(value);
    DDX_UInt(dx, controlId, u);
    if (dx.IsSaving()) {
        DDV_MinMaxUInt(dx, u, static_cast<unsigned>(minValue), static_cast<unsigned>(maxValue));
        if (!dx.Failed()) value = static_cast<int>(u);
    }
}

// ---------------------------------------------------------------- "Units"

CPropertiesTreeDialog::CPropertiesTreeDialog() : CDruxPropPage(499, 0) { pageCaption_ = "Units"; }

bool CPropertiesTreeDialog::OnInitDialog() {
    if (!HasControl(1072)) AddControl(1072, DlgControl::group, LoadStr(483), 0, 0, 2);
    return true;
}

bool CPropertiesTreeDialog::OnTreeClick(int node) {
    CPropertiesTreeDoc* tree = CPropertiesTreeDoc::GetInstance();
    if (!tree->ClickNode(node)) return false;
    CMainFrame* mf = GetMainFrame();
    if (node >= CPropertiesTreeDoc::kNodeSavedDocumentFormat && node <= CPropertiesTreeDoc::kNodeImperial)
        mf->SetUnitSystem(node, false);
    else if (MainFrameWindow* w = mf->GetWindow())
        w->RefreshViews();
    return true;
}

void CPropertiesTreeDialog::OnTreeKey(int key) {
    if (key == 27) {
        if (sheet_) sheet_->OnCancel();
        return;
    }
    if (key == 115) CPropertiesTreeDoc::GetInstance()->ToggleSavedFormatAvailability();
}

void CPropertiesTreeDialog::OnTreeHelp() { HtmlHelpWrapper::ShowTopicById(13339); }  // "propertiestree.htm"

// ---------------------------------------------------------------- "User Options"

CPropPage1::CPropPage1() : CDruxPropPage(532, 0) {
    pageCaption_ = "User Options";
    LoadFromSettings();
}

void CPropPage1::LoadFromSettings() {
    using S = CConfigSetting;
    v_.showAllTendons = S::GetShowAllTendons();
    v_.reprofileBasis = S::GetReprofileBasis();
    v_.profileSpacingRounding = S::GetProfileSpacingRounding();
    v_.backupEnabled = S::GetBackupEnabled();
    v_.backupMinutes = S::GetBackupMinutes();
    v_.suppressWarningDialogs = S::GetSuppressWarningDialogs();
    v_.suppressGraphicsTooltips = S::GetSuppressGraphicsTooltips();
    v_.acceptBarSizeOutsideRange = S::GetAcceptBarSizeOutsideRange();
    v_.suppressErrorReportWhileEditing = S::GetSuppressErrorReportWhileEditing();
    v_.realTimeScrolling = S::GetRealTimeScrolling();
    v_.quadCircleSegments = S::GetQuadCircleSegments();
    v_.extendRadius = S::GetExtendRadius();
    v_.circleSegments = S::GetCircleSegments();
    v_.levelTop = S::GetLevelTop();
    v_.undoLevels = S::GetUndoLevels();
    v_.defaultDesigner = S::GetDefaultDesigner();
    v_.language = S::GetLanguage();
}

bool CPropPage1::OnInitDialog() {
    if (HasControl(3236)) return true;
    int r = 0;
    AddControl(3236, DlgControl::check, "Show all prestress tendons", r++, 0, 3);
    radioGroups_ = {{3237, 3238}, {3240, 3242}};
    AddControl(NextStaticId(), DlgControl::group, "Automatic ReProfiling Based on", r++, 0, 3);
    AddControl(3237, DlgControl::radio, "Percent Drape", r, 0);
    AddControl(3238, DlgControl::radio, "Cover", r++, 1);
    AddControl(NextStaticId(), DlgControl::group, "Tendon Profile Spacing", r++, 0, 3);
    AddControl(3240, DlgControl::radio, "Round number of spaces to larger whole number", r++, 0, 3);
    AddControl(3242, DlgControl::radio, "Round number of spaces to nearest whole number", r++, 0, 3);
    AddControl(3299, DlgControl::check, "Enable backup every", r, 0);
    AddControl(3475, DlgControl::edit, "", r, 1);
    AddControl(3476, DlgControl::spin, "", r, 2).buddy = 3475;
    AddControl(NextStaticId(), DlgControl::label, "minutes", r++, 3);
    AddControl(3243, DlgControl::check, "Suppress Warning Dialogs", r++, 0, 3);
    AddControl(3244, DlgControl::check, "Suppress Graphics Tool Tips", r++, 0, 3);
    AddControl(3245, DlgControl::check, "Accept design bar size outside preferred range", r++, 0, 3);
    AddControl(3246, DlgControl::check, "Suppress error report while editing", r++, 0, 3);
    AddControl(3411, DlgControl::check, "Enable Real-time Scrolling", r++, 0, 3);
    AddControl(NextStaticId(), DlgControl::group, "Circle/Quad-Circle Conversion", r++, 0, 3);
    AddControl(NextStaticId(), DlgControl::label, "Segments in a quad-circle:", r, 0);
    AddControl(3511, DlgControl::edit, "", r, 1);
    AddControl(3506, DlgControl::check, "Extend radius", r++, 2, 2);
    AddControl(NextStaticId(), DlgControl::label, "Segments in a circle:", r, 0);
    AddControl(3508, DlgControl::edit, "", r, 1);
    AddControl(3509, DlgControl::check, "Level Top", r++, 2, 2);
    AddControl(NextStaticId(), DlgControl::label, "Levels of Undo:", r, 0);
    AddControl(3473, DlgControl::edit, "", r, 1);
    AddControl(3474, DlgControl::spin, "", r++, 2).buddy = 3473;
    AddControl(NextStaticId(), DlgControl::label, "Default Designer:", r, 0);
    AddControl(3305, DlgControl::edit, "", r++, 1, 3);
    AddControl(NextStaticId(), DlgControl::label, "Language:", r, 0);
    AddControl(3482, DlgControl::combo, "", r, 1, 2);
    AddControl(kIdResetToDefaults, DlgControl::button, "Reset To Defaults", r++, 3);
    std::vector<std::string> names;
    int selected = -1;
    // The setting holds the string id of the language's code (the table's
    // key), not the system's language id.
    for (const auto& [code, entry] : LanguageTable()) {
        if (code == v_.language) selected = static_cast<int>(names.size());
        names.push_back(LoadStr(entry.nameStringId));
    }
    SetComboItems(3482, names);
    SetComboSelection(3482, selected < 0 && !names.empty() ? 0 : selected);
    return true;
}

void CPropPage1::OnSpin(int spinId, int delta) {
    if (spinId == 3476) UpdateSpinEditInt(*this, delta, 3475, 1, 60, 1);
    if (spinId == 3474) UpdateSpinEditInt(*this, delta, 3473, 0, 20, 1);
    OnControlChanged(spinId);
}

void CPropPage1::DoDataExchange(DlgExchange& dx) {
    if (!dx.IsSaving()) {
        CheckRadioButton(3237, 3238, v_.reprofileBasis == 3237 ? 3237 : 3238);
        CheckRadioButton(3240, 3242, v_.profileSpacingRounding == 3242 ? 3242 : 3240);
    }
    Values v = v_;
    DDX_Check(dx, 3236, v.showAllTendons);
    DDX_Check(dx, 3243, v.suppressWarningDialogs);
    DDX_Check(dx, 3244, v.suppressGraphicsTooltips);
    DDX_Check(dx, 3299, v.backupEnabled);
    DDX_Text(dx, 3305, v.defaultDesigner);
    if (dx.IsSaving() && v.defaultDesigner.size() > 255) v.defaultDesigner.resize(255);
    DDX_Check(dx, 3245, v.acceptBarSizeOutsideRange);
    DDX_Check(dx, 3246, v.suppressErrorReportWhileEditing);
    DDX_Check(dx, 3411, v.realTimeScrolling);
    DDX_IntRange(dx, 3473, v.undoLevels, 0, 20);
    DDX_IntRange(dx, 3475, v.backupMinutes, 1, 60);
    DDX_IntRange(dx, 3511, v.quadCircleSegments, 2, 10);
    DDX_IntRange(dx, 3508, v.circleSegments, 3, 40);
    DDX_Check(dx, 3506, v.extendRadius);
    DDX_Check(dx, 3509, v.levelTop);
    if (!dx.IsSaving() || dx.Failed()) return;
    v.reprofileBasis = GetCheckedRadioButton(3237, 3238);
    v.profileSpacingRounding = GetCheckedRadioButton(3240, 3242);
    if (!v.reprofileBasis) v.reprofileBasis = v_.reprofileBasis;
    if (!v.profileSpacingRounding) v.profileSpacingRounding = v_.profileSpacingRounding;
    v_ = v;
    using S = CConfigSetting;
    S::SetShowAllTendons(v_.showAllTendons);
    S::SetReprofileBasis(v_.reprofileBasis);
    S::SetProfileSpacingRounding(v_.profileSpacingRounding);
    S::SetBackupEnabled(v_.backupEnabled);
    S::SetBackupMinutes(v_.backupMinutes);
    S::SetSuppressWarningDialogs(v_.suppressWarningDialogs);
    S::SetSuppressGraphicsTooltips(v_.suppressGraphicsTooltips);
    S::SetAcceptBarSizeOutsideRange(v_.acceptBarSizeOutsideRange);
    S::SetSuppressErrorReportWhileEditing(v_.suppressErrorReportWhileEditing);
    S::SetRealTimeScrolling(v_.realTimeScrolling);
    S::SetQuadCircleSegments(v_.quadCircleSegments);
    S::SetExtendRadius(v_.extendRadius);
    S::SetCircleSegments(v_.circleSegments);
    S::SetLevelTop(v_.levelTop);
    S::SetUndoLevels(v_.undoLevels);
    S::SetDefaultDesigner(v_.defaultDesigner);
    GetMainFrame()->SetSuppressErrorReport(v_.suppressErrorReportWhileEditing != 0);
    const int sel = GetComboSelection(3482);
    const DlgControl* list = FindControl(3482);
    if (list && sel >= 0 && sel < static_cast<int>(list->items.size())) {
        // The language chosen is its code's string id, as the settings and
        // the start-up's language library keep it.
        const int code = FindLanguageCodeByName(list->items[static_cast<size_t>(sel)]);
        if (code >= 0 && code != S::GetActiveLanguage() && code != S::GetLanguage()) {
            plat::Ui().MessageBox(Str(kStrLanguageChanged), plat::MsgOk);
        }
        if (code >= 0) {
            v_.language = code;
            S::SetLanguage(code);
        }
    }
}

void CPropPage1::OnResetToDefaults() {
    CConfigSetting::ResetUserOptions();
    LoadFromSettings();
}

// ---------------------------------------------------------------- "Page Options"

const std::vector<CPropPage2::FieldRow>& CPropPage2::FieldRows() {
    static const std::vector<FieldRow> rows = {
        {"Version", 33033, 3316, 3325, 3334, 0},
        {"Page #", 0, 3317, 3326, 3335, 1},
        {"Designer", 13483, 3324, 3333, 3342, 8},
        {"Project Name", 13484, 3321, 3330, 3339, 5},
        {"Project Number", 13485, 3322, 3331, 3340, 6},
        {"Frame Description", 13486, 3343, 3344, 3345, 9},
        {"File name", 33031, 3320, 3329, 3338, 4},
        {"Date & Time", 0, 3323, 3332, 3341, 7},
    };
    return rows;
}

CPropPage2::CPropPage2() : CDruxPropPage(2128, 0) {
    pageCaption_ = "Page Options";
    int found = 0;
    const PrinterPageInfo info = CMyUtil::GetPrinterPageInfo(nullptr, &found);
    minimum_[0] = info.marginLeft;
    minimum_[1] = info.marginTop;
    minimum_[2] = info.marginRight;
    minimum_[3] = info.marginBottom;
    // Without a printer the page is taken as A4.
    pageWidth_ = found ? info.pageWidth : 210.0f;
    pageHeight_ = found ? info.pageHeight : 297.0f;
    LoadFromSettings();
}

void CPropPage2::LoadFromSettings() {
    margins_[0] = std::max(CConfigSetting::GetMarginLeft(), minimum_[0]);
    margins_[1] = std::max(CConfigSetting::GetMarginTop(), minimum_[1]);
    margins_[2] = std::max(CConfigSetting::GetMarginRight(), minimum_[2]);
    margins_[3] = std::max(CConfigSetting::GetMarginBottom(), minimum_[3]);
    logoPath_ = CConfigSetting::GetLogoPath();
    showFullVersion_ = CConfigSetting::GetShowFullVersion();
}

float CPropPage2::MinMargin(int side) const { return minimum_[side]; }
float CPropPage2::MaxMargin(int side) const { return (side == 0 || side == 2 ? pageWidth_ : pageHeight_) / 3.0f; }

int CPropPage2::MarginUnit() {
    const CUserDefinedFormat* format = Units().GetUnitFormat();
    const int length = format ? format->GetLengthUnit() : 694;
    return length == 691 || length == 692 ? 691 : length == 693 ? 693 : 694;
}

bool CPropPage2::OnInitDialog() {
    if (HasControl(1079)) return true;
    int r = 0;
    AddControl(NextStaticId(), DlgControl::group, "Margins", r++, 0, 4);
    const int edits[4] = {1079, 1081, 1080, 1082};
    const int labels[4] = {3307, 3308, 3309, 3310};
    const char* names[4] = {"Left:", "Top:", "Right:", "Bottom:"};
    for (int k = 0; k < 4; ++k) {
        AddControl(NextStaticId(), DlgControl::label, names[k], r, 0);
        AddControl(edits[k], DlgControl::edit, "", r, 1);
        AddControl(labels[k], DlgControl::label, "(mm)", r++, 2);
    }
    AddControl(NextStaticId(), DlgControl::group, "Header and Footer", r, 0);
    AddControl(NextStaticId(), DlgControl::label, "Show", r, 1);
    AddControl(NextStaticId(), DlgControl::label, "Align", r, 2);
    AddControl(NextStaticId(), DlgControl::label, "Header/Footer", r++, 3);
    for (const FieldRow& row : FieldRows()) {
        AddControl(NextStaticId(), DlgControl::label, row.labelId ? LoadStr(row.labelId) : row.label, r, 0);
        AddControl(row.show, DlgControl::check, "", r, 1);
        AddControl(row.align, DlgControl::combo, "", r, 2);
        AddControl(row.position, DlgControl::combo, "", r++, 3);
        SetComboItems(row.align, {"Left", "Right", "Center"});
        SetComboItems(row.position, {"Header", "Footer"});
    }
    EnableItem(3316, false);  // the version is always shown
    AddControl(1120, DlgControl::check, "Show Full Version Number", r, 0, 3);
    AddControl(kIdResetToDefaults, DlgControl::button, "Reset To Defaults", r++, 3);
    AddControl(NextStaticId(), DlgControl::label, "Company Logo", r, 0);
    AddControl(3311, DlgControl::edit, "", r, 1, 2);
    AddControl(3306, DlgControl::button, "...", r++, 3);
    if (!LogoDialogFn()) EnableItem(3306, false);
    return true;
}

void CPropPage2::DoDataExchange(DlgExchange& dx) {
    const int unit = MarginUnit();
    if (unit != unitShown_) {
        unitShown_ = unit;
        for (int id : {3307, 3308, 3309, 3310}) SetItemText(id, "(" + LoadStr(unit) + ")");
    }
    if (!dx.IsSaving()) {
        for (const FieldRow& row : FieldRows()) {
            const HeaderFooterRecord rec = CConfigSetting::GetHeaderFooterRecord(row.record);
            CheckItem(row.show, rec.shown != 0 || row.record == 0);
            SetComboSelection(row.align, std::clamp(rec.alignment, 0, 2));
            SetComboSelection(row.position, std::clamp(rec.position, 0, 1));
        }
    }
    // Bottom, Left, Right, Top.
    const int order[4] = {3, 0, 2, 1};
    const int edits[4] = {1079, 1081, 1080, 1082};
    float m[4] = {margins_[0], margins_[1], margins_[2], margins_[3]};
    for (int side : order) {
        DDX_UnitFloat(dx, *this, edits[side], unit, m[side]);
        if (dx.IsSaving()) DDV_UnitMinMax(dx, *this, edits[side], unit, m[side], MinMargin(side), MaxMargin(side));
    }
    std::string logo = logoPath_;
    DDX_Text(dx, 3311, logo);
    if (dx.IsSaving() && !dx.Failed()) dx.PrepareControl(3311);
    DDV_FileExists(dx, logo);
    int full = showFullVersion_;
    DDX_Check(dx, 1120, full);
    if (!dx.IsSaving() || dx.Failed()) return;
    for (const FieldRow& row : FieldRows()) {
        HeaderFooterRecord rec;
        rec.shown = row.record == 0 ? 1 : IsItemChecked(row.show) ? 1 : 0;
        rec.alignment = std::max(0, GetComboSelection(row.align));
        rec.position = std::max(0, GetComboSelection(row.position));
        CConfigSetting::SetHeaderFooterRecord(row.record, rec);
    }
    std::copy(std::begin(m), std::end(m), margins_);
    CConfigSetting::SetMargins(m[0], m[1], m[2], m[3]);
    logoPath_ = logo;
    showFullVersion_ = full;
    CConfigSetting::SetLogoPath(logoPath_);
    CConfigSetting::SetShowFullVersion(showFullVersion_);
}

bool CPropPage2::OnCommand(int controlId) {
    if (controlId != 3306) return CDruxPropPage::OnCommand(controlId);
    std::string path = GetItemText(3311);
    if (LogoDialogFn() && LogoDialogFn()(path)) {
        SetItemText(3311, path);
        OnControlChanged(controlId);
    }
    return true;
}

void CPropPage2::SetLogoDialog(LogoDialog dialog) { LogoDialogFn() = std::move(dialog); }

void CPropPage2::OnResetToDefaults() {
    CConfigSetting::ResetPageOptions();
    LoadFromSettings();
}

// ---------------------------------------------------------------- "Line Options"

const std::vector<std::string>& CPropPage3::StyleNames() {
    static const std::vector<std::string> names = {"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"};
    return names;
}

int CPropPage3::StyleIndex(int penStyle) { return penStyle >= 0 && penStyle <= 4 ? penStyle : 0; }
int CPropPage3::PenStyleOfIndex(int index) { return index >= 0 && index <= 4 ? index : 0; }

CPropPage3::CPropPage3() : CDruxPropPage(457, 0) {
    pageCaption_ = "Line Options";
    LoadFromSettings();
}

void CPropPage3::LoadFromSettings() {
    for (int k = 0; k < 6; ++k) {
        LogPen pen;
        CConfigSetting::GetPenLogPen(pen, k);
        styles_[k] = StyleIndex(pen.style);
        colours_[k] = pen.colour;
    }
    thickness_ = CConfigSetting::GetPrintLineThickness();
}

bool CPropPage3::OnInitDialog() {
    if (HasControl(3365)) return true;
    int r = 0;
    for (int k = 0; k < 6; ++k) {
        AddControl(3312 + k, DlgControl::label, FormatC("Line %d:", k + 1), r, 0);
        AddControl(3371 + k, DlgControl::combo, "", r, 1);
        SetComboItems(3371 + k, StyleNames());
        AddControl(3478 + k, DlgControl::edit, "", r, 2);  // colour, #rrggbb
        AddControl(3365 + k, DlgControl::button, "Change", r++, 3);
    }
    AddControl(NextStaticId(), DlgControl::group, "Line Thickness for Printing", r++, 0, 4);
    AddControl(3477, DlgControl::combo, "", r, 0, 2);
    SetComboItems(3477, {"Thin", "1", "2", "Thick"});
    AddControl(kIdResetToDefaults, DlgControl::button, "Reset To Defaults", r++, 3);
    return true;
}

namespace prefsheet {
std::string ColourText(unsigned c) {
    // Colours are stored 0x00bbggrr.
    return FormatC("#%02x%02x%02x", c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
}
bool ParseColour(const std::string& text, unsigned& c) {
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned v = 0;
    for (size_t k = 1; k < 7; ++k) {
        const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(text[k])));
        v <<= 4;
        if (ch >= '0' && ch <= '9') v |= static_cast<unsigned>(ch - '0');
        else if (ch >= 'a' && ch <= 'f') v |= static_cast<unsigned>(ch - 'a' + 10);
        else return false;
    }
    c = ((v >> 16) & 0xff) | (v & 0xff00) | ((v & 0xff) << 16);
    return true;
}
}  // namespace prefsheet

void CPropPage3::DoDataExchange(DlgExchange& dx) {
    int styles[6];
    unsigned colours[6];
    for (int k = 0; k < 6; ++k) {
        styles[k] = styles_[k];
        colours[k] = colours_[k];
        const int colourEdit = 3478 + k;
        if (dx.IsSaving()) {
            styles[k] = std::max(0, GetComboSelection(3371 + k));
            if (!ParseColour(GetItemText(colourEdit), colours[k])) {
                dx.PrepareControl(colourEdit);
                plat::Ui().MessageBox("Please enter a colour as #rrggbb.", plat::MsgOk | plat::MsgIconWarning);
                dx.Fail();
                return;
            }
        } else {
            SetComboSelection(3371 + k, styles_[k]);
            SetItemText(colourEdit, ColourText(colours_[k]));
        }
    }
    if (!dx.IsSaving()) {
        SetComboSelection(3477, std::clamp(thickness_, 0, 3));
        return;
    }
    thickness_ = std::clamp(GetComboSelection(3477), 0, 3);
    CConfigSetting::SetPrintLineThickness(thickness_);
    for (int k = 0; k < 6; ++k) {
        styles_[k] = styles[k];
        colours_[k] = colours[k];
        const ConfigPen* old = CConfigSetting::GetPen(k);
        ConfigPen pen;
        pen.style = PenStyleOfIndex(styles[k]);
        pen.width = old ? old->width : 0;
        pen.widthY = old ? old->widthY : 0;
        pen.colour = colours[k];
        CConfigSetting::SetPen(pen, k);
    }
    CConfigSetting::BuildChartPens();
    CConfigSetting::BuildDashedPens();
}

bool CPropPage3::OnCommand(int controlId) {
    if (controlId >= 3365 && controlId <= 3370) {
        const int k = controlId - 3365;
        // The dialog starts from what the line's fields show now.
        unsigned colour = 0;
        if (!ParseColour(GetItemText(3478 + k), colour)) colour = colours_[k];
        const int shown = GetComboSelection(3371 + k);
        int style = PenStyleOfIndex(shown >= 0 ? shown : styles_[k]);
        if (LineStyleDialogFn() && LineStyleDialogFn()(style, colour)) {
            SetComboSelection(3371 + k, StyleIndex(style));
            SetItemText(3478 + k, ColourText(colour));
            OnControlChanged(controlId);
        }
        return true;
    }
    return CDruxPropPage::OnCommand(controlId);
}

void CPropPage3::SetLineStyleDialog(LineStyleDialog dialog) { LineStyleDialogFn() = std::move(dialog); }

void CPropPage3::OnResetToDefaults() {
    CConfigSetting::ResetPens();
    LoadFromSettings();
}

// ---------------------------------------------------------------- "Output Report Settings"

const CPropPage4::FlagRow CPropPage4::kFlagRows[13] = {
    {"Input", 3344, 3357, 0, 0},
    {"Frame Properties", 3345, 0, 0, 0},
    {"Prestress Tendon Forces", 3346, 3358, 3387, 3398},
    {"Prestress Tendon Actions", 3347, 3359, 3388, 3399},
    {"Prestress Secondary Forces", 3348, 0, 3397, 0},
    {"Column Actions", 3349, 0, 3389, 0},
    {"Load Combinations", 3350, 3360, 3390, 3400},
    {"Flexual Design", 3351, 3361, 3391, 3401},
    {"Beam Shear", 3352, 3362, 3392, 3402},
    {"Punching Shear", 3353, 0, 3393, 0},
    {"Deflections", 3354, 3363, 3394, 3403},
    {"Detailed Reinforcement", 3355, 0, 0, 0},
    {"Reinforcement Layout", 3356, 3364, 3396, 3404},
};

namespace prefsheet {
constexpr int kIdSaveOutputData = 3343;
constexpr int kIdTruncateCellText = 3365;
constexpr int kIdSaveOutputXml = 3405;
constexpr int kIdDensity = 3380;
}  // namespace prefsheet

CPropPage4::CPropPage4() : CDruxPropPage(1235, 0) {
    pageCaption_ = "Output Report Settings";
    LoadFromSettings();
}

void CPropPage4::LoadFromSettings() {
    using S = CConfigSetting;
    for (int k = 0; k < 13; ++k) {
        const auto item = static_cast<S::ReportItem>(k);
        flags_[k][0] = S::GetReportText(item);
        flags_[k][1] = S::GetReportGraphics(item);
        flags_[k][2] = S::GetTreeText(item);
        flags_[k][3] = S::GetTreeGraphics(item);
    }
    saveOutputData_ = S::GetSaveOutputData();
    saveOutputXml_ = S::GetSaveOutputXml();
    truncateCellText_ = S::GetTruncateCellText();
    density_ = S::GetPrestressGraphicsDensity();
    spansPerReinforcementRow_ = S::GetSpansPerReinforcementRow();
    spansPerGraphicsRow_ = S::GetSpansPerGraphicsRow();
}

bool CPropPage4::OnInitDialog() {
    if (HasControl(3344)) return true;
    int r = 0;
    AddControl(NextStaticId(), DlgControl::label, "", r, 0);
    AddControl(NextStaticId(), DlgControl::group, "Report", r, 1, 2);
    AddControl(NextStaticId(), DlgControl::group, "Output Tree", r++, 3, 2);
    AddControl(NextStaticId(), DlgControl::label, "", r, 0);
    AddControl(NextStaticId(), DlgControl::label, "Text", r, 1);
    AddControl(NextStaticId(), DlgControl::label, "Graphics", r, 2);
    AddControl(NextStaticId(), DlgControl::label, "Text", r, 3);
    AddControl(NextStaticId(), DlgControl::label, "Graphics", r++, 4);
    for (const FlagRow& row : kFlagRows) {
        AddControl(NextStaticId(), DlgControl::label, row.label, r, 0);
        const int ids[4] = {row.reportText, row.reportGraphics, row.treeText, row.treeGraphics};
        for (int c = 0; c < 4; ++c)
            if (ids[c]) AddControl(ids[c], DlgControl::check, "", r, 1 + c);
            else AddControl(NextStaticId(), DlgControl::label, "-", r, 1 + c);
        ++r;
    }
    AddControl(kIdSaveOutputData, DlgControl::check, "Save Output Data", r, 0, 2);
    AddControl(kIdSaveOutputXml, DlgControl::check, "Save Output XML", r++, 2, 3);
    AddControl(kIdTruncateCellText, DlgControl::check, "Truncate long output cell text", r++, 0, 5);
    AddControl(NextStaticId(), DlgControl::label, "Prestress Graphics Density (0 to 10)", r, 0, 2);
    AddControl(kIdDensity, DlgControl::combo, "", r++, 2, 2);
    std::vector<std::string> steps;
    for (int k = 0; k <= 10; ++k) steps.push_back(FormatC("%d", k));
    SetComboItems(kIdDensity, steps);
    AddControl(NextStaticId(), DlgControl::label, "Spans per reinforcement graphics row", r, 0, 2);
    AddControl(3386, DlgControl::edit, "", r, 2);
    AddControl(3385, DlgControl::spin, "", r++, 3).buddy = 3386;
    AddControl(NextStaticId(), DlgControl::label, "Spans per other graphics row", r, 0, 2);
    AddControl(3381, DlgControl::edit, "", r, 2);
    AddControl(3382, DlgControl::spin, "", r, 3).buddy = 3381;
    AddControl(kIdResetToDefaults, DlgControl::button, "Reset To Defaults", r++, 4);
    SetComboSelection(kIdDensity, CConfigSetting::GetPrestressGraphicsDensity());
    return true;
}

void CPropPage4::OnSpin(int spinId, int delta) {
    if (spinId == 3385) UpdateSpinEditInt(*this, delta, 3386, 1, 1000, 1);
    if (spinId == 3382) UpdateSpinEditInt(*this, delta, 3381, 1, 1000, 1);
    OnControlChanged(spinId);
}

void CPropPage4::DoDataExchange(DlgExchange& dx) {
    int flags[13][4];
    std::copy(&flags_[0][0], &flags_[0][0] + 52, &flags[0][0]);
    int data = saveOutputData_, xml = saveOutputXml_, truncate = truncateCellText_;
    int reinforcementRow = spansPerReinforcementRow_, graphicsRow = spansPerGraphicsRow_;
    for (int k = 0; k < 13; ++k) {
        const FlagRow& row = kFlagRows[k];
        const int ids[4] = {row.reportText, row.reportGraphics, row.treeText, row.treeGraphics};
        for (int c = 0; c < 4; ++c)
            if (ids[c]) DDX_Check(dx, ids[c], flags[k][c]);
    }
    DDX_IntRange(dx, 3386, reinforcementRow, 1, 1000);
    DDX_Check(dx, kIdSaveOutputData, data);
    DDX_Check(dx, kIdSaveOutputXml, xml);
    DDX_Check(dx, kIdTruncateCellText, truncate);
    DDX_IntRange(dx, 3381, graphicsRow, 1, 1000);
    if (!dx.IsSaving()) {
        SetComboSelection(kIdDensity, CConfigSetting::GetPrestressGraphicsDensity());
        return;
    }
    if (dx.Failed()) return;
    std::copy(&flags[0][0], &flags[0][0] + 52, &flags_[0][0]);
    saveOutputData_ = data;
    saveOutputXml_ = xml;
    truncateCellText_ = truncate;
    spansPerReinforcementRow_ = reinforcementRow;
    spansPerGraphicsRow_ = graphicsRow;
    density_ = std::max(0, GetComboSelection(kIdDensity));
    using S = CConfigSetting;
    for (int k = 0; k < 13; ++k) {
        const auto item = static_cast<S::ReportItem>(k);
        if (S::HasReportText(item)) S::SetReportText(item, flags_[k][0]);
        if (S::HasReportGraphics(item)) S::SetReportGraphics(item, flags_[k][1]);
        if (S::HasTreeText(item)) S::SetTreeText(item, flags_[k][2]);
        if (S::HasTreeGraphics(item)) S::SetTreeGraphics(item, flags_[k][3]);
    }
    S::SetSaveOutputData(saveOutputData_);
    S::SetSaveOutputXml(saveOutputXml_);
    S::SetTruncateCellText(truncateCellText_);
    S::SetPrestressGraphicsDensity(density_);
    S::SetSpansPerReinforcementRow(spansPerReinforcementRow_);
    S::SetSpansPerGraphicsRow(spansPerGraphicsRow_);
}

void CPropPage4::OnResetToDefaults() {
    CConfigSetting::ResetReportOptions();
    LoadFromSettings();
}

// ---------------------------------------------------------------- "Check for Update"

namespace {

constexpr int kIdAutomaticCheck = 3521;
constexpr int kIdCheckNow = 3211;
constexpr int kIdCheckResult = 3520;

std::mutex& UpdateMutex() {
    static std::mutex m;
    return m;
}
std::string& UpdateAddress() {
    static std::string address;
    return address;
}
DlgCheckUpdate::Fetch& UpdateFetch() {
    static DlgCheckUpdate::Fetch fetch;
    return fetch;
}
std::atomic<int>& LatestVersion() {
    static std::atomic<int> version{0};
    return version;
}
// The pages alive by their serial numbers, touched on the window's thread
// only: a check that ends after its page closed restores nothing, and never
// reaches a page made later at the same address.
std::map<unsigned, DlgCheckUpdate*>& LivePages() {
    static std::map<unsigned, DlgCheckUpdate*> pages;
    return pages;
}
bool IsLivePage(const DlgCheckUpdate* page) {
    for (const auto& [serial, live] : LivePages())
        if (live == page) return true;
    return false;
}

DlgCheckUpdate::Poster& UpdatePoster() {
    static DlgCheckUpdate::Poster poster;
    return poster;
}
std::atomic<int>& RunningChecks() {
    static std::atomic<int> running{0};
    return running;
}
std::vector<std::function<void()>>& FinishedChecks() {
    static std::vector<std::function<void()>> tasks;
    return tasks;
}

// This build carries no network client: with no address it says that none
// is configured (the shipped state), with one that it cannot reach it.
bool BuiltInFetch(const std::string& address, std::string&, std::string& error) {
    if (address.empty()) error = LoadStr(79004);
    else error = FormatC(LoadStr(79005).c_str(), address.c_str());
    return false;
}

}  // namespace

DlgCheckUpdate::DlgCheckUpdate() : CDruxPropPage(2146, 0) {
    pageCaption_ = "Check for Update";
    automatic_ = CConfigSetting::GetCheckForUpdates() ? 1 : 0;
    static unsigned made = 0;
    serial_ = ++made;
    LivePages()[serial_] = this;
}

DlgCheckUpdate::~DlgCheckUpdate() { LivePages().erase(serial_); }

bool DlgCheckUpdate::OnInitDialog() {
    if (HasControl(kIdAutomaticCheck)) return true;
    AddControl(kIdAutomaticCheck, DlgControl::check, "Check for DRUX update &automatically", 0, 0, 3);
    AddControl(kIdCheckNow, DlgControl::button, LoadStr(45017), 1, 0, 3);
    AddControl(kIdCheckResult, DlgControl::label, "", 2, 0, 3);
    CheckItem(kIdAutomaticCheck, automatic_ != 0);
    return true;
}

void DlgCheckUpdate::DoDataExchange(DlgExchange& dx) {
    int automatic = automatic_;
    DDX_Check(dx, kIdAutomaticCheck, automatic);
    if (!dx.IsSaving() || dx.Failed()) return;
    automatic_ = automatic;
    CConfigSetting::SetCheckForUpdates(automatic_);
}

bool DlgCheckUpdate::OnCommand(int controlId) {
    if (controlId != kIdCheckNow) return CDruxPropPage::OnCommand(controlId);
    if (!IsItemEnabled(kIdCheckNow)) return true;
    SetItemText(kIdCheckNow, LoadStr(45013));
    EnableItem(kIdCheckNow, false);
    SetItemText(kIdCheckResult, "");
    StartCheck(this);
    return true;
}

int DlgCheckUpdate::ParseReleaseVersion(const std::string& text) {
    static const std::string kKey = "release version";
    const size_t at = text.find(kKey);
    if (at == std::string::npos) return 0;
    const size_t start = at + kKey.size() + 1;
    if (start >= text.size()) return 0;
    const size_t end = text.find(' ', start);
    if (end == std::string::npos) return 0;
    return CMyUtil::ParseVersionNumber(text.substr(start, end - start));
}

void DlgCheckUpdate::RestoreCheckButton(DlgCheckUpdate* page) {
    if (!page || !IsLivePage(page)) return;
    page->EnableItem(kIdCheckNow, true);
    page->SetItemText(kIdCheckNow, LoadStr(45017));
}

int DlgCheckUpdate::GetLatestVersion() { return LatestVersion().load(); }

void DlgCheckUpdate::SetUpdateAddress(const std::string& address) {
    std::lock_guard<std::mutex> lock(UpdateMutex());
    UpdateAddress() = address;
}

std::string DlgCheckUpdate::GetUpdateAddress() {
    std::lock_guard<std::mutex> lock(UpdateMutex());
    return UpdateAddress();
}

void DlgCheckUpdate::SetFetch(Fetch fetch) {
    std::lock_guard<std::mutex> lock(UpdateMutex());
    UpdateFetch() = std::move(fetch);
}

void DlgCheckUpdate::SetPoster(Poster poster) {
    std::lock_guard<std::mutex> lock(UpdateMutex());
    UpdatePoster() = std::move(poster);
}

void DlgCheckUpdate::RunFinishedChecks() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(UpdateMutex());
        tasks.swap(FinishedChecks());
    }
    for (auto& task : tasks) task();
}

void DlgCheckUpdate::StartCheck(DlgCheckUpdate* page) {
    Fetch fetch;
    std::string address;
    {
        std::lock_guard<std::mutex> lock(UpdateMutex());
        fetch = UpdateFetch() ? UpdateFetch() : Fetch(BuiltInFetch);
        address = UpdateAddress();
    }
    // Started per check and not joined; its end is handed to the window's
    // thread, which alone touches the page and the main window.
    const unsigned serial = page ? page->serial_ : 0;
    ++RunningChecks();
    std::thread([serial, fetch = std::move(fetch), address = std::move(address)] {
        std::string text, error;
        const bool fetched = fetch(address, text, error);
        const int version = fetched ? ParseReleaseVersion(text) : 0;
        std::function<void()> finish = [serial, fetched, version, error] { FinishCheck(serial, fetched, version, error); };
        Poster poster;
        {
            std::lock_guard<std::mutex> lock(UpdateMutex());
            poster = UpdatePoster();
            if (!poster) FinishedChecks().push_back(std::move(finish));
        }
        if (poster) poster(std::move(finish));
        --RunningChecks();
    }).detach();
}

int DlgCheckUpdate::ChecksRunning() { return RunningChecks().load(); }

void DlgCheckUpdate::FinishCheck(unsigned serial, bool fetched, int version, const std::string& error) {
    const auto found = LivePages().find(serial);
    DlgCheckUpdate* page = found != LivePages().end() ? found->second : nullptr;
    const bool live = page != nullptr;
    if (!fetched) {
        if (live) page->SetItemText(kIdCheckResult, error);
        if (CMainFrame* frame = GetMainFrame()) frame->SetStatusText(error, 0);
    } else {
        LatestVersion().store(version);
        if (CMainFrame* frame = GetMainFrame())
            frame->ShowUpdateState(version > CMyUtil::GetProgramVersionNumber(), version);
    }
    RestoreCheckButton(live ? page : nullptr);
}

// ---------------------------------------------------------------- "Font"

DlgFontSettings::DlgFontSettings() : CDruxPropPage(152, 0) {
    pageCaption_ = "Font";
    iconSizeIndex_ = std::clamp(CConfigSetting::GetIconSize() - 1, 0, 1);
    cellMargin_ = CConfigSetting::GetCellMargin();
}

void DlgFontSettings::SetFontDialog(FontDialog dialog) { FontDialogFn() = std::move(dialog); }

bool DlgFontSettings::OnInitDialog() {
    if (HasControl(3569)) return true;
    AddControl(NextStaticId(), DlgControl::label, "Icon Size:", 0, 0);
    AddControl(3569, DlgControl::combo, "", 0, 1);
    SetComboItems(3569, {LoadStr(45064), LoadStr(45065)});
    SetComboSelection(3569, iconSizeIndex_);
    AddControl(NextStaticId(), DlgControl::label, "Cell Margin:", 1, 0);
    AddControl(2062, DlgControl::edit, "", 1, 1);
    AddControl(3558, DlgControl::button, "Header Fonts", 2, 0);
    AddControl(3560, DlgControl::button, "Cell Fonts", 2, 1);
    AddControl(3563, DlgControl::button, "Output Fonts For Screen", 3, 0);
    AddControl(3566, DlgControl::button, "Output Fonts For Printer", 3, 1);
    AddControl(79003, DlgControl::label, LoadStr(79003), 4, 0, 2);
    if (!FontDialogFn()) {
        for (int id : {3558, 3560, 3563, 3566}) EnableItem(id, false);
        SetItemText(79003, LoadStr(79002));
    }
    return true;
}

void DlgFontSettings::OnSelChange(int controlId) {
    if (controlId == 3569) iconSizeIndex_ = std::max(0, GetComboSelection(3569));
    OnControlChanged(controlId);
}

bool DlgFontSettings::OnCommand(int controlId) {
    if (controlId != 3558 && controlId != 3560 && controlId != 3563 && controlId != 3566)
        return CDruxPropPage::OnCommand(controlId);
    if (!FontDialogFn()) return true;
    const bool output = controlId == 3563 || controlId == 3566;
    const bool printer = controlId == 3566;
    LogFont font;
    uint32_t colour = 0;
    if (controlId == 3558) {
        font = CFontProvider::GetGridHeaderLogFont();
        colour = CFontProvider::GetGridHeaderFontColour();
    } else if (controlId == 3560) {
        font = CFontProvider::GetGridCellLogFont();
        colour = CFontProvider::GetGridCellFontColour();
    } else {
        font = CFontProvider::GetOutputLogFont(printer);
        colour = CFontProvider::GetOutputFontColour(printer);
    }
    if (!FontDialogFn()(font, colour, output)) return true;
    if (controlId == 3558) {
        CFontProvider::SetGridHeaderLogFont(font);
        CFontProvider::SetGridHeaderFontColour(colour);
    } else if (controlId == 3560) {
        CFontProvider::SetGridCellLogFont(font);
        CFontProvider::SetGridCellFontColour(colour);
    } else {
        CFontProvider::SetOutputLogFont(font, printer);
        CFontProvider::SetOutputFontColour(colour, printer);
    }
    // Fonts take effect at once, not when the sheet applies.
    if (MainFrameWindow* w = GetMainFrame()->GetWindow()) w->RefreshViews();
    return true;
}

void DlgFontSettings::DoDataExchange(DlgExchange& dx) {
    int margin = cellMargin_;
    DDX_IntRange(dx, 2062, margin, 5, 500);
    if (!dx.IsSaving()) {
        SetComboSelection(3569, iconSizeIndex_);
        return;
    }
    if (dx.Failed()) return;
    cellMargin_ = margin;
    iconSizeIndex_ = std::max(0, GetComboSelection(3569));
    CConfigSetting::SetCellMargin(cellMargin_);
}

// ---------------------------------------------------------------- "Drawing Scale"

namespace {
std::string TextHeightLabel(int lengthUnit) { return "Text Height (" + LoadStr(lengthUnit) + "):"; }
}  // namespace

DlgDxfExport::DlgDxfExport() : CDruxPropPage(2147, 0) {
    pageCaption_ = "Drawing Scale";
    using S = CConfigSetting;
    distorted_ = S::GetDxfDistortedScale();
    plotScale_ = S::GetDxfPlotScale();
    horizontalScale_ = S::GetDxfHorizontalScale();
    verticalScale_ = S::GetDxfVerticalScale();
    distortHorizontal_ = S::GetDxfDistortHorizontal();
    openAfterExport_ = S::GetDxfOpenAfterExport();
    textHeight_ = S::GetDxfTextHeight();
    textStyle_ = S::GetDxfTextStyle();
}

std::vector<std::pair<std::string, std::string>> DlgDxfExport::FontMap() {
    std::vector<std::pair<std::string, std::string>> map;
    map.emplace_back(LoadStr(kStrStandardCadFont), "txt");
    std::vector<std::string> faces = plat::Ui().FontFaceNames();
    std::sort(faces.begin(), faces.end());
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    for (const std::string& face : faces) {
        std::string display, file;
        if (!FindTrueTypeFontFile(face, display, file)) continue;
        if (file.size() < 4) continue;
        std::string ext = file.substr(file.size() - 4);
        for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (ext == ".TTF") map.emplace_back(face, file);
    }
    return map;
}

bool DlgDxfExport::OnInitDialog() {
    fonts_ = FontMap();
    if (!HasControl(3522)) {
        int r = 0;
        AddControl(NextStaticId(), DlgControl::label, "Plot Scale (1:n):", r, 0);
        AddControl(3522, DlgControl::edit, "", r, 1);
        AddControl(3529, DlgControl::spin, "", r++, 2).buddy = 3522;
        // The height is shown in the length unit of the margins, and its
        // label names that unit (not always millimetres).
        textHeightLabel_ = NextStaticId();
        AddControl(textHeightLabel_, DlgControl::label, TextHeightLabel(CPropPage2::MarginUnit()), r, 0);
        AddControl(3524, DlgControl::edit, "", r++, 1);
        AddControl(NextStaticId(), DlgControl::label, "Text Style:", r, 0);
        AddControl(3523, DlgControl::combo, "", r++, 1, 2);
        AddControl(3525, DlgControl::check, "Distorted Scale", r++, 0, 3);
        radioGroups_ = {{3527, 3528}};
        AddControl(3527, DlgControl::radio, "Distort Horizontal", r, 0);
        AddControl(3528, DlgControl::radio, "Distort Vertical", r++, 1);
        AddControl(NextStaticId(), DlgControl::label, "Horizontal Scale:", r, 0);
        AddControl(3432, DlgControl::edit, "", r++, 1);
        AddControl(NextStaticId(), DlgControl::label, "Vertical Scale:", r, 0);
        AddControl(3433, DlgControl::edit, "", r++, 1);
        AddControl(3542, DlgControl::check, "Open exported file after its creation", r++, 0, 3);
    }
    std::vector<std::string> names;
    for (const auto& f : fonts_) names.push_back(f.first);
    std::sort(names.begin(), names.end());
    SetComboItems(3523, names);
    int sel = 0;
    for (size_t k = 0; k < names.size(); ++k) {
        if (StartsWithNoCase(names[k], textStyle_) && !textStyle_.empty()) {
            sel = static_cast<int>(k);
            break;
        }
    }
    SetComboSelection(3523, names.empty() ? -1 : sel);
    CheckRadioButton(3527, 3528, distortHorizontal_ ? 3527 : 3528);
    CheckItem(3525, distorted_ != 0);
    EnableDistortion();
    return true;
}

void DlgDxfExport::EnableDistortion() {
    const bool on = IsItemChecked(3525);
    for (int id : {3527, 3528, 3432, 3433}) EnableItem(id, on);
}

bool DlgDxfExport::OnCommand(int controlId) {
    if (controlId == 3525) {
        EnableDistortion();
        OnControlChanged(controlId);
        return true;
    }
    return CDruxPropPage::OnCommand(controlId);
}

void DlgDxfExport::OnSpin(int spinId, int delta) {
    if (spinId == 3529) UpdateSpinEditInt(*this, delta, 3522, 1, 800, 5);
    OnControlChanged(spinId);
}

void DlgDxfExport::OnKillFocus(int controlId) {
    if (controlId != 3522) return;
    // The fields only: the sheet's settings change at OK, and Cancel leaves
    // them (and the text height shown to the unit's precision) as they were.
    auto field = [this](int id) {
        const std::string text = GetItemText(id);
        char* end = nullptr;
        const long v = std::strtol(text.c_str(), &end, 10);
        return end && end != text.c_str() && *end == '\0' && v >= 1 && v <= 800 ? static_cast<int>(v) : -1;
    };
    const int plot = field(3522), horizontal = field(3432), vertical = field(3433);
    if (plot < 0) return;
    // The nearer of the two scales follows the plot scale; on a tie the
    // vertical one.
    if (horizontal >= 0 && vertical >= 0 && std::abs(horizontal - plot) < std::abs(vertical - plot))
        SetItemText(3432, std::to_string(plot));
    else
        SetItemText(3433, std::to_string(plot));
}

void DlgDxfExport::DoDataExchange(DlgExchange& dx) {
    int plot = plotScale_, horizontal = horizontalScale_, vertical = verticalScale_;
    int distorted = distorted_, open = openAfterExport_;
    float height = textHeight_;
    DDX_Check(dx, 3525, distorted);
    DDX_IntRange(dx, 3522, plot, 1, 800);
    DDX_IntRange(dx, 3432, horizontal, 1, 800);
    DDX_IntRange(dx, 3433, vertical, 1, 800);
    const int lengthUnit = CPropPage2::MarginUnit();
    if (textHeightLabel_) SetItemText(textHeightLabel_, TextHeightLabel(lengthUnit));
    // A height left as shown keeps its stored value: 2.5 mm shown as the
    // nearest 1/8" is not read back as 3.175 mm.
    if (!dx.IsSaving() || GetItemText(3524) != shownHeightText_) {
        DDX_UnitFloat(dx, *this, 3524, lengthUnit, height);
        if (dx.IsSaving()) DDV_UnitMinMax(dx, *this, 3524, lengthUnit, height, 1.0f, 100.0f);
    }
    if (!dx.IsSaving()) shownHeightText_ = GetItemText(3524);
    DDX_Check(dx, 3542, open);
    if (!dx.IsSaving()) {
        CheckRadioButton(3527, 3528, distortHorizontal_ ? 3527 : 3528);
        EnableDistortion();
        return;
    }
    if (dx.Failed()) return;
    if (distorted && plot != horizontal && plot != vertical) {
        plat::Ui().MessageBox(Str(kStrScaleMustAgree), plat::MsgOk | plat::MsgIconWarning);
        dx.PrepareControl(3432);
        dx.Fail();
        return;
    }
    distorted_ = distorted;
    plotScale_ = plot;
    horizontalScale_ = horizontal;
    verticalScale_ = vertical;
    textHeight_ = height;
    openAfterExport_ = open;
    distortHorizontal_ = GetCheckedRadioButton(3527, 3528) == 3527 ? 1 : 0;
    const DlgControl* list = FindControl(3523);
    const int sel = GetComboSelection(3523);
    std::string fontFile;
    if (list && sel >= 0 && sel < static_cast<int>(list->items.size())) {
        textStyle_ = list->items[static_cast<size_t>(sel)];
        for (const auto& f : fonts_)
            if (f.first == textStyle_) fontFile = f.second;
    }
    using S = CConfigSetting;
    S::SetDxfDistortedScale(distorted_);
    S::SetDxfPlotScale(plotScale_);
    S::SetDxfHorizontalScale(horizontalScale_);
    S::SetDxfVerticalScale(verticalScale_);
    S::SetDxfDistortHorizontal(distortHorizontal_);
    S::SetDxfTextHeight(textHeight_);
    S::SetDxfTextStyle(textStyle_);
    S::SetDxfTextFont(fontFile);
    S::SetDxfOpenAfterExport(openAfterExport_);
}

// ---------------------------------------------------------------- "Profiles"

DlgDxfProfile::DlgDxfProfile() : CDruxPropPage(2148, 0) {
    pageCaption_ = "Profiles";
    using S = CConfigSetting;
    elevation_ = S::GetDxfShowElevation();
    plan_ = S::GetDxfShowTendonPlan();
    numberLeft_ = S::GetDxfTendonNumberLeft();
    numberRight_ = S::GetDxfTendonNumberRight();
    heightsOnPlan_ = S::GetDxfHeightsOnPlan();
    heightsOnElevation_ = S::GetDxfHeightsOnElevation();
    profilePoint_ = S::GetDxfProfilePoint();
    orientation_ = S::GetDxfTextOrientation();
}

bool DlgDxfProfile::OnInitDialog() {
    if (!HasControl(3531)) {
        int r = 0;
        radioGroups_ = {{3544, 3545}, {3546, 3547, 3549, 3550}};
        AddControl(3531, DlgControl::check, "Show Concrete and Tendon &Elevation", r++, 0, 4);
        AddControl(3532, DlgControl::check, "Show Tendon &Plan", r++, 0, 4);
        AddControl(3530, DlgControl::check, "Tendon Number at &Left", r, 0, 2);
        AddControl(3536, DlgControl::check, "Tendon Number at &Right", r++, 2, 2);
        AddControl(NextStaticId(), DlgControl::group, "Show Profile Heights on", r++, 0, 4);
        AddControl(3534, DlgControl::check, "Plan", r, 0);
        AddControl(3535, DlgControl::check, "Elevation", r++, 1);
        AddControl(NextStaticId(), DlgControl::group, "Show Profile Point", r++, 0, 4);
        AddControl(3544, DlgControl::radio, "Chair Height", r, 0, 2);
        AddControl(3545, DlgControl::radio, "Control Point Height", r++, 2, 2);
        AddControl(NextStaticId(), DlgControl::group, "Profile Text Orientation", r++, 0, 4);
        // The samples: reading upward at the lower end, downward at the
        // lower end, downward at the upper end, upward at the upper end.
        AddControl(3546, DlgControl::radio, "123 upward, lower end", r, 0);
        AddControl(3547, DlgControl::radio, "123 downward, lower end", r, 1);
        AddControl(3549, DlgControl::radio, "123 downward, upper end", r, 2);
        AddControl(3550, DlgControl::radio, "123 upward, upper end", r++, 3);
    }
    return true;
}

void DlgDxfProfile::DoDataExchange(DlgExchange& dx) {
    if (!dx.IsSaving()) {
        CheckRadioButton(3544, 3545, profilePoint_ == 3545 ? 3545 : 3544);
        const int o = orientation_ == 3547 || orientation_ == 3549 || orientation_ == 3550 ? orientation_ : 3546;
        for (int id : {3546, 3547, 3549, 3550}) CheckItem(id, id == o);
    }
    int elevation = elevation_, plan = plan_, left = numberLeft_, right = numberRight_;
    int onPlan = heightsOnPlan_, onElevation = heightsOnElevation_;
    DDX_Check(dx, 3531, elevation);
    DDX_Check(dx, 3532, plan);
    DDX_Check(dx, 3530, left);
    DDX_Check(dx, 3536, right);
    DDX_Check(dx, 3534, onPlan);
    DDX_Check(dx, 3535, onElevation);
    if (!dx.IsSaving() || dx.Failed()) return;
    if (!elevation && !plan) {
        plat::Ui().MessageBox(Str(kStrPlanOrElevation), plat::MsgOk | plat::MsgIconWarning);
        dx.PrepareControl(3531);
        dx.Fail();
        return;
    }
    elevation_ = elevation;
    plan_ = plan;
    numberLeft_ = left;
    numberRight_ = right;
    heightsOnPlan_ = onPlan;
    heightsOnElevation_ = onElevation;
    profilePoint_ = GetCheckedRadioButton(3544, 3545) == 3545 ? 3545 : 3544;
    for (int id : {3546, 3547, 3549, 3550})
        if (IsItemChecked(id)) orientation_ = id;
    using S = CConfigSetting;
    S::SetDxfShowElevation(elevation_);
    S::SetDxfShowTendonPlan(plan_);
    S::SetDxfTendonNumberLeft(numberLeft_);
    S::SetDxfTendonNumberRight(numberRight_);
    S::SetDxfHeightsOnPlan(heightsOnPlan_);
    S::SetDxfHeightsOnElevation(heightsOnElevation_);
    S::SetDxfProfilePoint(profilePoint_);
    S::SetDxfTextOrientation(orientation_);
}

// ---------------------------------------------------------------- "Layers"

const DlgDxfLayer::LayerRow DlgDxfLayer::kRows[5] = {
    {CConfigSetting::kDxfOutline, 0, 3535, 3306, 3540},
    {CConfigSetting::kDxfPrestress, 0, 3541, 3310, 3543},
    {CConfigSetting::kDxfReinforcement, 0, 3537, 3307, 3304},
    {CConfigSetting::kDxfLinks, 0, 3538, 3308, 3303},
    {CConfigSetting::kDxfText, 0, 3539, 3309, 3305},
};

DlgDxfLayer::DlgDxfLayer(std::vector<DxfLineType> lineTypes)
    : CDruxPropPage(2149, 0), lineTypes_(std::move(lineTypes)) {
    pageCaption_ = "Layers";
}

bool DlgDxfLayer::OnInitDialog() {
    const char* labels[5] = {"Concrete Outlines", "Prestress Tendons", "Reinforcement", "Links", "Text"};
    if (!HasControl(3535)) {
        AddControl(NextStaticId(), DlgControl::label, "", 0, 0);
        AddControl(NextStaticId(), DlgControl::label, "Layer Name", 0, 1);
        AddControl(NextStaticId(), DlgControl::label, "Colour", 0, 2);
        AddControl(NextStaticId(), DlgControl::label, "Line Type", 0, 3);
        std::vector<std::string> colours;
        for (int k = 0; k <= 255; ++k) colours.push_back(FormatC("%d", k));
        std::vector<std::string> types;
        for (const DxfLineType& t : lineTypes_) types.push_back(t.description);
        for (int k = 0; k < 5; ++k) {
            const LayerRow& row = kRows[k];
            AddControl(NextStaticId(), DlgControl::label, labels[k], k + 1, 0);
            AddControl(row.name, DlgControl::edit, "", k + 1, 1);
            AddControl(row.colour, DlgControl::combo, "", k + 1, 2);
            AddControl(row.lineType, DlgControl::combo, "", k + 1, 3);
            SetComboItems(row.colour, colours);
            // The colour list shows each index as its colour; item 255,
            // beyond the palette's 255 colours, shows green.
            SetComboSwatches(row.colour, DxfColourIndexPalette(), kDxfPaletteColours);
            SetComboItems(row.lineType, types);
        }
    }
    return true;
}

void DlgDxfLayer::DoDataExchange(DlgExchange& dx) {
    using S = CConfigSetting;
    for (const LayerRow& row : kRows) {
        const auto e = static_cast<S::DxfElement>(row.element);
        if (!dx.IsSaving()) {
            SetItemText(row.name, S::GetDxfLayerName(e));
            SetComboSelection(row.colour, std::clamp(S::GetDxfLayerColour(e), 0, 255));
            int sel = lineTypes_.empty() ? -1 : 0;
            for (size_t k = 0; k < lineTypes_.size(); ++k)
                if (lineTypes_[k].name == S::GetDxfLayerLineType(e)) sel = static_cast<int>(k);
            SetComboSelection(row.lineType, sel);
        }
    }
    if (!dx.IsSaving()) return;
    for (const LayerRow& row : kRows) {
        const auto e = static_cast<S::DxfElement>(row.element);
        std::string name = GetItemText(row.name);
        if (name.size() > 255) name.resize(255);
        S::SetDxfLayerName(e, name);
        S::SetDxfLayerColour(e, std::max(0, GetComboSelection(row.colour)));
        const int sel = GetComboSelection(row.lineType);
        const DlgControl* list = FindControl(row.lineType);
        std::string typeName;
        if (list && sel >= 0 && sel < static_cast<int>(list->items.size()))
            for (const DxfLineType& t : lineTypes_)
                if (t.description == list->items[static_cast<size_t>(sel)]) {
                    typeName = t.name;
                    break;
                }
        S::SetDxfLayerLineType(e, typeName);
    }
}

// ---------------------------------------------------------------- sheets

CModalPropSheet::CModalPropSheet(int captionId, int firstPage) : caption_(LoadStr(captionId)), first_(firstPage) {}

CModalPropSheet::~CModalPropSheet() {
    // Every page's window goes before the pages, last page first.
    for (auto it = pages_.rbegin(); it != pages_.rend(); ++it) (*it)->DestroyPageWindow();
    while (!pages_.empty()) pages_.pop_back();
}

void CModalPropSheet::AddPage(std::unique_ptr<CDruxPropPage> page) {
    page->SetSheet(this);
    pages_.push_back(std::move(page));
}

CDruxPropPage* CModalPropSheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<size_t>(index)].get() : nullptr;
}

bool CModalPropSheet::SetActivePage(int index) {
    CDruxPropPage* page = GetPage(index);
    if (!page) return false;
    active_ = index;
    page->CreatePageWindow();
    return true;
}

void CModalPropSheet::OnInitDialog() {
    ended_ = false;
    result_ = kIdCancel;
    SetActivePage(GetPage(first_) ? first_ : 0);
}

bool CModalPropSheet::OnApply() {
    for (int k = 0; k < GetPageCount(); ++k) {
        CDruxPropPage* page = GetPage(k);
        if (!page->HasWindow()) continue;
        if (!page->UpdateData(true)) {
            active_ = k;
            return false;
        }
        page->SetModified(false);
    }
    GetMainFrame()->ApplyPreferences();
    applyEnabled_ = false;
    return true;
}

void CModalPropSheet::OnOK() {
    if (!OnApply()) return;
    ended_ = true;
    result_ = kIdOk;
}

void CModalPropSheet::OnCancel() {
    ended_ = true;
    result_ = kIdCancel;
}

void CModalPropSheet::OnDestroy() {
    for (int k = 0; k < GetPageCount(); ++k) GetPage(k)->OnDestroy();
}

void CModalPropSheet::OnHelp() {
    const std::string topic = GetHelpTopic();
    if (!topic.empty()) HtmlHelpWrapper::ShowTopic(topic);
}

int CModalPropSheet::DoModal() { return ThePropSheetPort().RunModal(*this); }

CPreferenceSheet::CPreferenceSheet(int firstPage) : CModalPropSheet(33007, firstPage) {
    AddPage(std::make_unique<CPropertiesTreeDialog>());
    AddPage(std::make_unique<CPropPage1>());
    AddPage(std::make_unique<CPropPage2>());
    AddPage(std::make_unique<CPropPage3>());
    AddPage(std::make_unique<CPropPage4>());
    AddPage(std::make_unique<DlgCheckUpdate>());
    AddPage(std::make_unique<DlgFontSettings>());
}

CPreferenceSheet::~CPreferenceSheet() = default;

bool CPreferenceSheet::OnApply() {
    auto* font = static_cast<DlgFontSettings*>(GetPage(kFont));
    if (font->HasWindow()) {
        const int chosen = std::max(0, font->GetComboSelection(3569)) + 1;
        if (chosen != CConfigSetting::GetIconSize()) {
            CConfigSetting::SetIconSize(chosen);
            plat::Ui().MessageBox(Str(kStrIconSizeChanged), plat::MsgOk);
        }
    }
    return CModalPropSheet::OnApply();
}

std::string CPreferenceSheet::GetHelpTopic() const {
    switch (GetActivePage()) {
    case kUserOptions: return "user_options.htm";
    case kPageOptions: return "page_options.htm";
    case kLineOptions: return "line_options.htm";
    case kReportSettings: return "output_report_settings.htm";
    case kUnits:
    case kCheckForUpdate: return "unit_and_fonts.htm";
    default: return std::string();
    }
}

CDxfSheet::CDxfSheet(const std::vector<DxfLineType>& lineTypes) : CModalPropSheet(45020, 0) {
    AddPage(std::make_unique<DlgDxfExport>());
    AddPage(std::make_unique<DlgDxfProfile>());
    AddPage(std::make_unique<DlgDxfLayer>(lineTypes));
}

std::string CDxfSheet::GetHelpTopic() const { return "frame_input_prestress.htm#PROFILE_DXF_OUTPUT"; }

// ---------------------------------------------------------------- running

int PropSheetPort::RunModal(CModalPropSheet& sheet) {
    sheet.OnInitDialog();
    if (SheetScript()) SheetScript()(sheet);
    if (!sheet.IsEnded()) sheet.OnCancel();
    sheet.OnDestroy();
    return sheet.GetResult();
}

void PropSheetPort::SetScript(Script script) { SheetScript() = std::move(script); }

PropSheetPort& ThePropSheetPort() {
    static PropSheetPort headless;
    return g_port ? *g_port : headless;
}

void SetPropSheetPort(PropSheetPort* port) { g_port = port; }

bool RunPreferenceSheet(int command) {
    int firstPage = CPreferenceSheet::kUnits;
    if (command == 33059 || command == 33060) {
        if (GetMainFrame()->GetCurrentDocType() != kFrameDocKind) return false;
        firstPage = CPreferenceSheet::kUserOptions;
    }
    CPreferenceSheet sheet(firstPage);
    if (sheet.DoModal() == kIdOk) GetMainFrame()->ApplyPreferences();
    return true;
}
