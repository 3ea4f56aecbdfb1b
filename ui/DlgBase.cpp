/*
 * Keeps the state of a dialog's controls without needing a window, and runs the dialog through a
 * port. A typical setter finds the control by id, changes it and tells the attached window through
 * Notify; an id with no control is passed over. DoModal hands the dialog to the current port; the
 * built-in one calls OnInitDialog, the script and OnDestroy in that order. UpdateData starts
 * DoDataExchange, whose DDX and DDV calls share one DlgExchange, so after the first failure the
 * rest do nothing. Unit edits pass through ShowUnitText and ParseUnitText, which keep a shown text
 * paired with its exact value.
 */
#include "ui/DlgBase.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "ui/MultiColCombo.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace dlgbase {

// String table ids, loaded when a message is shown. The two range messages are given the lower and
// the upper limit, in that order, and kFileNotFound is given the path.
constexpr int kInvalidInput = 33111;
constexpr int kRangeMessage = 33106;
constexpr int kFrameworkRange = 61715;
constexpr int kFrameworkInteger = 61712;  // "Please enter an integer."
constexpr int kFrameworkNumber = 61713;   // "Please enter a number."
constexpr int kFileNotFound = 21760;
constexpr double kPi = 3.14159265358979323846;

// Serves whenever g_port is null, so TheDialogPort has a port to return even if none was set.
DialogPort g_builtinPort;
DialogPort* g_port = nullptr;
// The scripts are shared by the whole program and are read only by DialogPort's own methods; a
// port that overrides those methods doesn't consult them.
DialogPort::Script g_script;
DialogPort::MenuScript g_menuScript;

// The number at the start of a text; 0 when it starts with none.
double LeadingNumber(const std::string& text) {
    // The count of characters read tells "0" from a text with no number; both give 0 here, and
    // text after the number is ignored, so "2.5 m" gives 2.5.
    size_t used = 0;
    double v = StrToDoubleC(text.c_str(), &used);
    return used ? v : 0.0;
}

long LeadingInteger(const std::string& text) {
    size_t used = 0;
    long long v = StrToLongC(text.c_str(), &used, 10);
    if (!used) return 0;
    // A long has 32 bits on some platforms and 64 on others. Clamping before the cast makes a
    // number too large for it stop at the limit instead of wrapping to another value.
    return static_cast<long>(std::clamp<long long>(v, LONG_MIN, LONG_MAX));
}

void ShowMessage(int id, unsigned style, const std::string& a1 = std::string(), const std::string& a2 = std::string()) {
    plat::Ui().MessageBox(FormatMessageArgs(LoadStr(id), a1, a2), style);
}

}  // namespace dlgbase

// ---------------------------------------------------------------- the port

int DialogPort::RunModal(CDlgBase& dialog) {
    // The order matters: the script must find filled controls, and OnDestroy must come after OnOK
    // or OnCancel, since it drops the unit labels that reading the edits depends on.
    dialog.OnInitDialog();
    if (dlgbase::g_script) dlgbase::g_script(dialog);
    // A script that returns without ending the dialog counts as a cancel, so the result is settled
    // before it is read.
    if (!dialog.IsEnded()) dialog.OnCancel();
    dialog.OnDestroy();
    return dialog.GetResult();
}

int DialogPort::TrackPopupMenu(CDlgBase& dialog, const std::vector<DlgMenuItem>& items) {
    return dlgbase::g_menuScript ? dlgbase::g_menuScript(dialog, items) : 0;
}

void DialogPort::SetScript(Script script) { dlgbase::g_script = std::move(script); }

void DialogPort::SetMenuScript(MenuScript script) { dlgbase::g_menuScript = std::move(script); }

DialogPort& TheDialogPort() { return dlgbase::g_port ? *dlgbase::g_port : dlgbase::g_builtinPort; }

// The port is not owned: it must stay alive while it is set. Null brings the built-in port back.
void SetDialogPort(DialogPort* port) { dlgbase::g_port = port; }

// ---------------------------------------------------------------- construction and controls

CDlgBase::CDlgBase(int templateId, void* parent) : templateId_(templateId), parent_(parent) {}

CDlgBase::~CDlgBase() = default;

// Controls keep the order in which they are added, and FocusNextTabStop walks them in that order.
// The returned reference is good only until the next AddControl, because the vector may move its
// elements when it grows.
DlgControl& CDlgBase::AddControl(int id, DlgControl::Kind kind, const std::string& text, int row, int column,
                                 int span) {
    DlgControl c;
    c.id = id;
    c.kind = kind;
    c.text = text;
    c.row = row;
    c.column = column;
    c.span = span;
    // Labels, group frames and spin buttons are no tab stops by default; the caller can change
    // this through the returned reference.
    c.tabStop = kind != DlgControl::label && kind != DlgControl::group && kind != DlgControl::spin;
    controls_.push_back(c);
    return controls_.back();
}

// A linear search: with a duplicate id the control added first is found and the later one can't be
// reached by id. The pointer, too, is lost when a control is added.
DlgControl* CDlgBase::FindControl(int id) {
    for (DlgControl& c : controls_)
        if (c.id == id) return &c;
    return nullptr;
}

const DlgControl* CDlgBase::FindControl(int id) const {
    for (const DlgControl& c : controls_)
        if (c.id == id) return &c;
    return nullptr;
}

void CDlgBase::Notify(int id) {
    if (window_) window_->ControlChanged(id);
}

std::string CDlgBase::GetItemText(int id) const {
    const DlgControl* c = FindControl(id);
    return c ? c->text : std::string();
}

// Sends no Notify, since the window already holds this text. The remembered unit text is left in
// place on purpose of ParseUnitText's comparison: an edit typed away and back to the shown text
// still gives its exact value.
void CDlgBase::SetItemTextFromWindow(int id, const std::string& text) {
    if (DlgControl* c = FindControl(id)) {
        c->text = text;
        if (c->maxLength > 0 && c->text.size() > static_cast<size_t>(c->maxLength)) c->text.resize(static_cast<size_t>(c->maxLength));
    }
}

void CDlgBase::SetItemText(int id, const std::string& text) {
    // A text set here no longer stands for the remembered value, even if it reads the same.
    // ShowUnitText therefore records its pair after calling this method, not before.
    shownUnitTexts_.erase(id);
    if (DlgControl* c = FindControl(id)) {
        c->text = text;
        Notify(id);
    }
}

void CDlgBase::MoveItemToRow(int id, int row) {
    DlgControl* c = FindControl(id);
    // An unchanged row returns early, so the window isn't told to lay the control out again for
    // nothing.
    if (!c || c->row == row) return;
    c->row = row;
    Notify(id);
}

void CDlgBase::EnableItem(int id, bool enabled) {
    if (DlgControl* c = FindControl(id)) {
        c->enabled = enabled;
        Notify(id);
    }
}

void CDlgBase::SetItemTip(int id, const std::string& tip) {
    if (DlgControl* c = FindControl(id)) {
        if (c->tip == tip) return;
        c->tip = tip;
        Notify(id);
    }
}

std::string CDlgBase::GetItemTip(int id) const {
    const DlgControl* c = FindControl(id);
    return c ? c->tip : std::string();
}

bool CDlgBase::IsItemEnabled(int id) const {
    const DlgControl* c = FindControl(id);
    return c && c->enabled;
}

void CDlgBase::ShowItem(int id, bool visible) {
    if (DlgControl* c = FindControl(id)) {
        c->visible = visible;
        Notify(id);
    }
}

// Adds lines in a fixed pattern: the dimension line, then for each end a tick across it and a
// slash. From (10, 50) to (90, 50) the left end gets the tick (10, 45)-(10, 55) and the slash (14,
// 46)-(5, 55), and the label stands at (50, 46).
void AddPictureDimension(DlgPicture& p, int x1, int y1, int x2, int y2, int controlId) {
    using L = DlgPictureLine;
    p.lines.push_back({L::dimension, {{x1, y1}, {x2, y2}}});
    for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
        // Ticks are drawn only for upright and level lines; a slanted line gets the slashes alone.
        // When both ends coincide the upright case applies.
        if (x1 == x2) p.lines.push_back({L::dimension, {{x - 5, y}, {x + 5, y}}});
        else if (y1 == y2) p.lines.push_back({L::dimension, {{x, y - 5}, {x, y + 5}}});
        p.lines.push_back({L::dimension, {{x + 4, y - 4}, {x - 5, y + 5}}});
    }
    // The label stands 6 to the right of an upright line's middle or 4 above a level one's, and
    // right on the middle of a slanted line. Its own text stays empty because the control supplies
    // it.
    if (controlId != 0)
        p.labels.push_back({x1 == x2 ? x1 + 6 : (x1 + x2) / 2, y1 == y2 ? y1 - 4 : (y1 + y2) / 2, controlId, std::string()});
}

void CDlgBase::SetPicture(int id, DlgPicture picture) {
    if (DlgControl* c = FindControl(id)) {
        c->drawing = std::move(picture);
        Notify(id);
    }
}

bool CDlgBase::IsItemVisible(int id) const {
    const DlgControl* c = FindControl(id);
    return c && c->visible;
}

void CDlgBase::CheckItem(int id, bool checked) {
    if (DlgControl* c = FindControl(id)) {
        c->checked = checked;
        Notify(id);
    }
}

void CDlgBase::SetComboSwatches(int id, const uint32_t* table, int count) {
    if (DlgControl* c = FindControl(id)) {
        c->swatches = table;
        // Without a table the count is 0 whatever the caller passed, so the two fields agree.
        c->swatchCount = table ? count : 0;
        Notify(id);
    }
}

void CDlgBase::SetComboItems(int id, const std::vector<std::string>& items) {
    if (DlgControl* c = FindControl(id)) {
        // An old table text would no longer match the new items, so the list becomes a plain one.
        c->table.clear();
        c->items = items;
        // The selection is kept by position, not by text: index 2 survives a change to three items
        // and becomes -1 with two.
        if (c->selection >= static_cast<int>(items.size())) c->selection = -1;
        Notify(id);
    }
}

void CDlgBase::SetComboTable(int id, const std::string& table) {
    DlgControl* c = FindControl(id);
    if (!c) return;
    // A temporary combo does the splitting into rows and cells; only its visible texts and the
    // source text are kept, and the item order is the row order.
    CMultiColCombo combo;
    combo.SetItemsFromText(table);
    std::vector<std::string> items;
    for (int r = 0; r < combo.GetCount(); ++r) items.push_back(combo.GetVisibleText(r));
    c->items = items;
    c->table = table;
    if (c->selection >= static_cast<int>(items.size())) c->selection = -1;
    Notify(id);
}

void CDlgBase::SetComboSelection(int id, int index) {
    if (DlgControl* c = FindControl(id)) {
        // An index outside the list means no selection. So the items must be set before the
        // selection: on an empty list every index ends as -1.
        c->selection = index >= 0 && index < static_cast<int>(c->items.size()) ? index : -1;
        Notify(id);
    }
}

int CDlgBase::GetComboSelection(int id) const {
    const DlgControl* c = FindControl(id);
    return c ? c->selection : -1;
}

int CDlgBase::GetComboCount(int id) const {
    const DlgControl* c = FindControl(id);
    return c ? static_cast<int>(c->items.size()) : 0;
}

// Only this path calls OnSelChange; a dialog that sets the selection itself through
// SetComboSelection gets no such call, and so can do it inside OnSelChange without calling itself
// again.
void CDlgBase::SelectComboFromWindow(int id, int index) {
    SetComboSelection(id, index);
    OnSelChange(id);
}

// ---- list boxes of several selected rows
void CDlgBase::SetListRows(int id, const std::vector<std::string>& rows) {
    if (DlgControl* c = FindControl(id)) {
        c->items = rows;
        // Both the current row and the selected rows are positions in the old list and would name
        // other rows in the new one.
        c->selection = -1;
        c->selectedRows.clear();
        Notify(id);
    }
}

void CDlgBase::SetListSelectedRows(int id, std::vector<int> rows) {
    if (DlgControl* c = FindControl(id)) {
        const int n = static_cast<int>(c->items.size());
        // unique removes only equal neighbours, so the sort has to come first. With five rows, {3,
        // 1, 1, -1, 7} becomes {1, 3}.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        rows.erase(std::remove_if(rows.begin(), rows.end(), [n](int r) { return r < 0 || r >= n; }), rows.end());
        c->selectedRows = std::move(rows);
        Notify(id);
    }
}

std::vector<int> CDlgBase::GetListSelectedRows(int id) const {
    const DlgControl* c = FindControl(id);
    return c ? c->selectedRows : std::vector<int>();
}

void CDlgBase::ClickListRowFromWindow(int id, int row) {
    DlgControl* c = FindControl(id);
    if (!c || row < 0 || row >= static_cast<int>(c->items.size())) return;
    // Only the current row changes here; selectedRows and the window's display are left to the
    // dialog's OnSelChange.
    c->selection = row;
    OnSelChange(id);
}

bool CDlgBase::IsItemChecked(int id) const {
    const DlgControl* c = FindControl(id);
    return c && c->checked;
}

// The group is the range of id values first..last, wherever its radio buttons stand in the dialog;
// other kinds of control within the range are left alone. An id outside the group clears all its
// buttons.
void CDlgBase::CheckRadioButton(int first, int last, int id) {
    for (DlgControl& c : controls_)
        if (c.kind == DlgControl::radio && c.id >= first && c.id <= last) {
            c.checked = c.id == id;
            Notify(c.id);
        }
}

int CDlgBase::GetCheckedRadioButton(int first, int last) const {
    for (const DlgControl& c : controls_)
        if (c.kind == DlgControl::radio && c.id >= first && c.id <= last && c.checked) return c.id;
    return 0;
}

void CDlgBase::SelectItemText(int id, int start, int end) {
    if (DlgControl* c = FindControl(id)) {
        const int n = static_cast<int>(c->text.size());
        // A negative start means the beginning and a negative end the end of the text, so (0, -1)
        // selects everything: 0 to 4 for "12.5". An empty text gives 0 to 0, which ReadUnitValue
        // takes as no selection.
        c->selStart = start < 0 ? 0 : std::min(start, n);
        c->selEnd = end < 0 ? n : std::min(end, n);
        Notify(id);
    }
}

void CDlgBase::SetFocusItem(int id) {
    // The id is recorded without a check that the control exists; FocusAndSelect makes that check
    // first.
    focus_ = id;
    if (window_) window_->FocusChanged(id);
}

// ---------------------------------------------------------------- caption and texts

void CDlgBase::SetCaption(const std::string& text) {
    caption_ = text;
    if (window_) window_->CaptionChanged();
}

void CDlgBase::SetCaptionFromResource(int stringId) { SetCaption(LoadStr(stringId)); }

// The texts wait here until OnInitDialog applies them. A second text for the same control replaces
// the first, so each control has one entry.
void CDlgBase::SetInitialItemText(int id, const std::string& text) {
    for (auto& [cid, t] : initialTexts_)
        if (cid == id) {
            t = text;
            return;
        }
    initialTexts_.emplace_back(id, text);
}

void CDlgBase::SetInitialItemTextFromResource(int id, int stringId) { SetInitialItemText(id, LoadStr(stringId)); }

// ---------------------------------------------------------------- unit labels

void CDlgBase::AddUnitLabelEx(int bitmapId, int controlId, bool definesUnit, bool onRight) {
    unitLabels_.push_back({bitmapId, controlId, definesUnit, onRight});
}

// The first label that defines a unit for the control decides; labels added with definesUnit false
// are pictures only. 0 means that no label gives the control a unit.
int CDlgBase::GetUnitType(int controlId) const {
    for (const DlgUnitLabel& l : unitLabels_)
        if (l.controlId == controlId && l.definesUnit) return l.bitmapId;
    return 0;
}

std::vector<DlgUnitLabel> CDlgBase::GetPaintedUnitLabels() const {
    std::vector<DlgUnitLabel> out;
    for (const DlgUnitLabel& l : unitLabels_) {
        const DlgControl* c = FindControl(l.controlId);
        if (!c || !c->visible) continue;
        // Switching the labels off hides only those that define a unit. GetUnitType still sees
        // them, so the edits keep their units.
        if (!showUnitLabels_ && l.definesUnit) continue;
        if (l.bitmapId == 691 || l.bitmapId == 692) continue;
        // A ratio, a factor or a count has no unit: its number format
        // ("#.#", "#") gives the control its reading but is no label.
        if (l.definesUnit && CUnitFormat::ShownUnitLabel(l.bitmapId).empty()) continue;
        out.push_back(l);
    }
    return out;
}

// ---------------------------------------------------------------- values in units

void CDlgBase::SetUnitValue(int controlId, int unitId, float value) {
    // Stored before the formatting, so RedisplayUnitValue and GetStoredValue have the value even
    // if it can't be shown as text or the control does not exist.
    storedValues_[controlId] = value;
    std::string text;
    if (UnitConverter::FormatValue(value, unitId, text, false, true, -1, false))
        ShowUnitText(controlId, unitId, value, text);
}

void CDlgBase::ShowUnitText(int controlId, int unitId, float value, const std::string& text) {
    // SetItemText forgets the old pair, so the new one must be recorded after it. An id with no
    // control gets no pair.
    SetItemText(controlId, text);
    if (HasControl(controlId)) shownUnitTexts_[controlId] = {unitId, value, text};
}

bool CDlgBase::ParseUnitText(int controlId, int unitId, float& value) const {
    const std::string text = GetItemText(controlId);
    auto it = shownUnitTexts_.find(controlId);
    // Both unit and text must match. The same text read in another unit is another value, and an
    // edited text has to be parsed anew.
    if (it != shownUnitTexts_.end() && it->second.unitId == unitId && it->second.text == text) {
        value = it->second.value;
        return true;
    }
    return UnitConverter::ParseValue(unitId, text, value);
}

bool CDlgBase::GetStoredValue(int controlId, float& value) const {
    auto it = storedValues_.find(controlId);
    if (it == storedValues_.end()) return false;
    value = it->second;
    return true;
}

// Starts from the stored value and not from the edit's text, so showing it again and again adds no
// rounding. A control with no stored value is left as it is.
void CDlgBase::RedisplayUnitValue(int controlId, bool useDefaultDecimals) {
    auto it = storedValues_.find(controlId);
    if (it == storedValues_.end()) return;
    std::string text;
    const int unitId = GetUnitType(controlId);
    if (UnitConverter::FormatValue(it->second, unitId, text, false, true, -1, useDefaultDecimals))
        ShowUnitText(controlId, unitId, it->second, text);
}

// Reads the edit and writes the value back in its standard form, so the user sees what was
// understood. An unreadable text counts as 0, and so does a negative number unless allowNegative
// is set. The result is not put into storedValues_; that is up to the caller.
float CDlgBase::ReadUnitValue(int controlId, int unitId, bool allowNegative) {
    float value = 0.0f;
    if (!ParseUnitText(controlId, unitId, value)) value = 0.0f;
    if (!allowNegative && value < 0.0f) value = 0.0f;
    const DlgControl* c = FindControl(controlId);
    const bool selected = c && c->selStart != c->selEnd;
    std::string text;
    if (UnitConverter::FormatValue(value, unitId, text, false, true, -1, false))
        ShowUnitText(controlId, unitId, value, text);
    // The old selection range was measured on the old text, whose length may differ, so the whole
    // new text is selected instead.
    if (selected) SelectItemText(controlId, 0, -1);
    return value;
}

// ---------------------------------------------------------------- data exchange

void CDlgBase::DDX_UnitFloat(DlgExchange& dx, int controlId, float& value) {
    DDX_UnitFloat(dx, *this, controlId, GetUnitType(controlId), value);
}

void CDlgBase::DDX_UnitInt(DlgExchange& dx, int controlId, int& value) {
    DDX_UnitInt(dx, *this, controlId, GetUnitType(controlId), value);
}

void CDlgBase::DDV_UnitMinMax(DlgExchange& dx, int controlId, float value, float minValue, float maxValue) {
    DDV_UnitMinMax(dx, *this, controlId, GetUnitType(controlId), value, minValue, maxValue);
}

void CDlgBase::DDX_UnitFloat(DlgExchange& dx, CDlgBase& dlg, int controlId, int unitId, float& value) {
    if (dx.Failed()) return;
    if (dx.IsSaving()) {
        // A hidden edit is not read: the member keeps its value and no message appears about a
        // field the user can't see.
        if (!dlg.IsItemVisible(controlId)) return;
        // Named before the parsing, so that UpdateData knows where to put the focus if it fails.
        dx.PrepareControl(controlId);
        float parsed = 0.0f;
        if (!dlg.ParseUnitText(controlId, unitId, parsed)) {
            dlgbase::ShowMessage(dlgbase::kInvalidInput, plat::MsgOk);
            dx.Fail();
            return;
        }
        // The member is written only after a successful parse, so a bad text leaves it unchanged.
        value = parsed;
        return;
    }
    std::string text;
    if (!UnitConverter::FormatValue(value, unitId, text, false, true, -1, false)) {
        // A value that has no text shows as an empty edit, and SetItemText also forgets the pair
        // from the value shown before.
        dlg.SetItemText(controlId, std::string());
        return;
    }
    dlg.ShowUnitText(controlId, unitId, value, text);
}

void CDlgBase::DDX_UnitInt(DlgExchange& dx, CDlgBase& dlg, int controlId, int unitId, int& value) {
    float f = static_cast<float>(value);
    DDX_UnitFloat(dx, dlg, controlId, unitId, f);
    // For a hidden edit f is only the member converted to float; returning here keeps the int
    // itself from passing through a float, which can't hold every int exactly.
    if (!dx.IsSaving() || dx.Failed() || !dlg.IsItemVisible(controlId)) return;
    // A value an int cannot hold is refused, never cut.
    if (!std::isfinite(f) || f >= 2147483648.0f || f < -2147483648.0f) {
        dlgbase::ShowMessage(dlgbase::kInvalidInput, plat::MsgOk);
        dx.Fail();
        return;
    }
    value = static_cast<int>(f);
}

void CDlgBase::DDV_UnitMinMax(DlgExchange& dx, CDlgBase& dlg, int controlId, int unitId, float value,
                              float minValue, float maxValue) {
    if (dx.Failed() || !dx.IsSaving() || !dlg.IsItemVisible(controlId)) return;
    // Both limits are allowed values. A value that is not a number fails both comparisons and is
    // refused.
    if (value >= minValue && value <= maxValue) return;
    std::string low, high;
    UnitConverter::FormatValue(minValue, unitId, low, true, true, -1, false);
    UnitConverter::FormatValue(maxValue, unitId, high, true, true, -1, false);
    // Other controls may have been exchanged since this one was read, so it is named again to
    // receive the focus.
    dx.PrepareControl(controlId);
    dlgbase::ShowMessage(dlgbase::kRangeMessage, plat::MsgOk | plat::MsgIconWarning, low, high);
    dx.Fail();
}

// The member holds radians and the edit shows degrees.
void CDlgBase::DDX_Angle(DlgExchange& dx, int controlId, float& radians) {
    if (dx.Failed()) return;
    if (dx.IsSaving()) {
        dx.PrepareControl(controlId);
        float degrees = 0.0f;
        if (CMyUtil::ParseFloat(GetItemText(controlId), &degrees) != 1) {
            dlgbase::ShowMessage(dlgbase::kInvalidInput, plat::MsgOk);
            dx.Fail();
            return;
        }
        radians = static_cast<float>(degrees * dlgbase::kPi / 180.0);
        return;
    }
    // Seven digits hide the rounding of the float: a right angle kept as 1.5707964 is about
    // 90.0000025 degrees and shows as "90".
    SetItemText(controlId, FormatC("%.7g", radians * 180.0 / dlgbase::kPi));
}

// Takes no control id, so a failure sends the focus to the control prepared last. Call it right
// after the DDX_Angle of the same edit.
void CDlgBase::DDV_AngleMinMax(DlgExchange& dx, float radians, float minDegrees, float maxDegrees) {
    if (dx.Failed() || !dx.IsSaving()) return;
    const double degrees = radians * 180.0 / dlgbase::kPi;
    if (degrees >= minDegrees && degrees <= maxDegrees) return;
    dlgbase::ShowMessage(dlgbase::kFrameworkRange, plat::MsgOk | plat::MsgIconWarning,
                         FormatC("%.*g", 6, static_cast<double>(minDegrees)),
                         FormatC("%.*g", 6, static_cast<double>(maxDegrees)));
    dx.Fail();
}

void CDlgBase::DDV_FileExists(DlgExchange& dx, const std::string& path) {
    // An empty path passes, so a file field may be left blank.
    if (dx.Failed() || !dx.IsSaving() || path.empty()) return;
    if (CMyUtil::PathExists(path, false)) return;
    plat::Ui().MessageBox(FillPlaceholders(LoadStr(dlgbase::kFileNotFound), {path}), plat::MsgOk | plat::MsgIconWarning);
    dx.Fail();
}

void CDlgBase::DDX_Float(DlgExchange& dx, int controlId, float& value) {
    if (dx.Failed()) return;
    if (dx.IsSaving()) {
        dx.PrepareControl(controlId);
        float parsed = 0.0f;
        if (CMyUtil::ParseFloat(GetItemText(controlId), &parsed) != 1) {
            dlgbase::ShowMessage(dlgbase::kFrameworkNumber, plat::MsgOk | plat::MsgIconWarning);
            dx.Fail();
            return;
        }
        value = parsed;
        return;
    }
    SetItemText(controlId, FormatC("%g", static_cast<double>(value)));
}

void CDlgBase::DDX_UInt(DlgExchange& dx, int controlId, unsigned& value) {
    if (dx.Failed()) return;
    if (dx.IsSaving()) {
        dx.PrepareControl(controlId);
        std::string text = GetItemText(controlId);
        CMyUtil::TrimSpaces(text);
        size_t used = 0;
        // A leading minus is refused before the parsing, which also keeps out "-0"; that would
        // otherwise read as 0 and pass.
        long long v = text.empty() || text[0] == '-' ? -1 : StrToLongC(text.c_str(), &used, 10);
        // The whole trimmed text has to be the number: "12a" stops after two of three characters
        // and is refused. The 64-bit v lets a number just above the unsigned range be seen and
        // refused instead of wrapping.
        if (text.empty() || used != text.size() || v < 0 || v > 4294967295LL) {
            dlgbase::ShowMessage(dlgbase::kFrameworkInteger, plat::MsgOk | plat::MsgIconWarning);
            dx.Fail();
            return;
        }
        value = static_cast<unsigned>(v);
        return;
    }
    SetItemText(controlId, FormatC("%u", value));
}

// Like DDV_AngleMinMax it relies on the control prepared last, so it belongs right after the
// DDX_UInt of its edit.
void CDlgBase::DDV_MinMaxUInt(DlgExchange& dx, unsigned value, unsigned minValue, unsigned maxValue) {
    if (dx.Failed() || !dx.IsSaving()) return;
    if (value >= minValue && value <= maxValue) return;
    dlgbase::ShowMessage(dlgbase::kFrameworkRange, plat::MsgOk | plat::MsgIconWarning, FormatC("%u", minValue),
                         FormatC("%u", maxValue));
    dx.Fail();
}

void CDlgBase::DDX_Text(DlgExchange& dx, int controlId, std::string& value) {
    if (dx.Failed()) return;
    if (dx.IsSaving()) value = GetItemText(controlId);
    else SetItemText(controlId, value);
}

// There is no way back for members already written: those exchanged before a failing control keep
// their new values although the result is false.
bool CDlgBase::UpdateData(bool save) {
    DlgExchange dx(save);
    DoDataExchange(dx);
    if (dx.Failed()) {
        // 0 means that no control was prepared, and the focus then stays where it is.
        if (dx.GetControl()) FocusAndSelect(dx.GetControl());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- edit utilities

bool CDlgBase::FillIfNotPositive(int sourceId, int destinationId) {
    if (!IsItemEnabled(destinationId)) return false;
    if (dlgbase::LeadingNumber(GetItemText(destinationId)) > 0.0) return false;
    SetItemText(destinationId, GetItemText(sourceId));
    SelectItemText(destinationId, 0, -1);
    return true;
}

void CDlgBase::FocusAndSelect(int controlId) {
    if (!HasControl(controlId)) return;
    SetFocusItem(controlId);
    SelectItemText(controlId, 0, -1);
}

bool CDlgBase::FocusNextTabStop(bool fromTop, bool wrap) {
    if (controls_.empty()) return false;
    // Hidden and disabled controls are passed over as well as those that are no tab stops, since
    // none of them can take the focus.
    auto takes = [](const DlgControl& c) { return c.visible && c.tabStop && c.enabled; };
    size_t start = 0;
    if (!fromTop && focus_) {
        for (size_t i = 0; i < controls_.size(); ++i)
            if (controls_[i].id == focus_) start = i;
    }
    for (size_t i = start + 1; i < controls_.size(); ++i)
        if (takes(controls_[i])) {
            SetFocusItem(controls_[i].id);
            return true;
        }
    // Without wrapping, false tells the caller that no later control took the focus and that it
    // has not moved.
    if (!wrap) return false;
    for (size_t i = 1; i < controls_.size(); ++i)
        if (takes(controls_[i])) {
            SetFocusItem(controls_[i].id);
            return true;
        }
    return true;
}

void CDlgBase::WarnOnce(int controlId) {
    if (warned_) return;
    // Set before the focus moves: if the move leads back here, through a handler for the lost
    // focus for example, the second call returns at once.
    warned_ = 1;
    if (window_) window_->Beep();
    FocusAndSelect(controlId);
}

void CDlgBase::MirrorItemText(int sourceId, int destinationId) {
    // While this is set the destination keeps its own text.
    if (mirrorSuspended_) return;
    SetItemText(destinationId, GetItemText(sourceId));
}

// An unreadable text gives 0 and can't be told apart from a typed 0.
short CDlgBase::ReadShortValue(int controlId) const {
    short v = 0;
    return CMyUtil::ParseShort(GetItemText(controlId), &v) == 1 ? v : 0;
}

void CDlgBase::SetTransparency(int percent) {
    percent = std::clamp(percent, 0, 100);
    // The percentage counts opacity, whatever the name says: 100 gives 255, opaque, and 0 gives 0.
    // The division drops the fraction, so 50 gives 127.
    alpha_ = percent * 255 / 100;
    if (window_) window_->OpacityChanged();
}

// ---------------------------------------------------------------- running

int CDlgBase::DoModal() {
    // Clears what an earlier run left; with ended_ still true, the built-in port would not cancel
    // a dialog that its script left open.
    ended_ = false;
    result_ = kIdCancel;
    return TheDialogPort().RunModal(*this);
}

int CDlgBase::TrackPopupMenu(const std::vector<DlgMenuItem>& items) {
    const int chosen = TheDialogPort().TrackPopupMenu(*this, items);
    // Only a command of the menu reaches the dialog.
    for (const DlgMenuItem& item : items)
        if (chosen != 0 && item.command == chosen) return chosen;
    return 0;
}

// Only records the end and the result. The port that runs the dialog looks at IsEnded and closes
// it.
void CDlgBase::EndDialog(int result) {
    ended_ = true;
    result_ = result;
}

bool CDlgBase::OnInitDialog() {
    // The members go into the controls first and the initial texts after them, so a text set
    // before opening wins over the member's value. In the other order the exchange would overwrite
    // it.
    UpdateData(false);
    // A caption set before the window was attached was announced to nobody, so it is announced
    // now.
    if (!caption_.empty() && window_) window_->CaptionChanged();
    for (const auto& [id, text] : initialTexts_) SetItemText(id, text);
    return false;
}

void CDlgBase::OnOK() {
    // A failed check keeps the dialog open, with the focus on the control at fault.
    if (!UpdateData(true)) return;
    EndDialog(kIdOk);
}

void CDlgBase::OnCancel() { EndDialog(kIdCancel); }

bool CDlgBase::OnCommand(int controlId) {
    if (controlId == kIdOk) {
        OnOK();
        return true;
    }
    if (controlId == kIdCancel) {
        OnCancel();
        return true;
    }
    return false;
}

// From here GetUnitType answers 0 for every control, so values must be read in their units before
// this call.
void CDlgBase::OnDestroy() { unitLabels_.clear(); }

// ---------------------------------------------------------------- spin buttons

void UpdateSpinEditInt(CDlgBase& dlg, int delta, int editId, int minValue, int maxValue, int step) {
    const std::string text = dlg.GetItemText(editId);
    if (text.empty()) return;
    long v = dlgbase::LeadingInteger(text);
    if (delta < 0) {
        // The value steps only when it is short of the limit, and the clamp then trims the step: 9
        // with step 5 and maximum 10 becomes 14, then 10. A typed 50 isn't stepped but is brought
        // back to 10.
        if (v < maxValue) v += step;
    } else if (v > minValue) {
        v -= step;
    }
    v = std::clamp<long>(v, minValue, maxValue);
    dlg.SetItemText(editId, FormatC("%ld", v));
}

void UpdateSpinEditFloat(CDlgBase& dlg, int delta, int editId, float minValue, float maxValue, float step) {
    const std::string text = dlg.GetItemText(editId);
    if (text.empty()) return;
    double v = dlgbase::LeadingNumber(text);
    if (delta < 0) {
        if (v < maxValue) v += step;
    } else if (v > minValue) {
        v -= step;
    }
    v = std::clamp<double>(v, minValue, maxValue);
    // The text is the only place the value is kept between steps, so each step starts from the
    // number rounded to two decimals.
    dlg.SetItemText(editId, FormatC("%3.2f", v));
}

void UpdateSpinEditColumn(CDlgBase& dlg, int delta, int editId, int minValue, int maxValue, int step) {
    const std::string text = dlg.GetItemText(editId);
    if (text.empty()) return;
    const SupportReferenceSource* source = UnitConverter::GetSupportReferenceSource();
    int v = source ? source->FindColumnIndex(text) : -1;
    // A reference that is not found, or a missing source, counts as column 0 before the step. The
    // limits are column indexes, not references.
    if (v < 0) v = 0;
    if (delta < 0) {
        if (v < maxValue) v += step;
    } else if (v > minValue) {
        v -= step;
    }
    v = std::clamp(v, minValue, maxValue);
    // Without a source there are no references to show, so the edit gets the plain index.
    dlg.SetItemText(editId, source ? source->GetGridReference(v) : FormatC("%d", v));
}
