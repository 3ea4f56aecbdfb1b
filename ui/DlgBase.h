// The dialog base: what every dialog of the program shares, kept by control
// id so that it runs without a window.
//
// A dialog describes its controls (id, kind, text, place in the layout),
// keeps their texts, enabled and shown states, the caption and control
// texts set before it opens, the unit labels beside its edits (a unit's
// picture, which also tells in which unit the edit shows its value), the
// values stored per control in internal units, and the exchange between
// the edits and its members: values shown, read and range-checked in the
// unit of the control's label, with the messages 33106 and 33111. Spin
// buttons, focus and selection helpers and the window's transparency are
// here too.
//
// The window side lays the controls out (control ids as object names),
// shows the texts and states, paints the unit labels the dialog lists and
// forwards clicks, edits, focus changes and spin steps; DoModal runs the
// dialog through the dialog port (headless: the dialog is initialised and
// a configured script plays the user).
#pragma once

#include <cstdint>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/IconDrawing.h"

class CDlgBase;
class CGridCore;

// Dialog results and the standard buttons.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
// The help command a dialog gets from F1.
constexpr int kDlgHelpCommand = 57670;
// Messages a dialog sees before its controls.
constexpr int kDlgTabDown = 1;
constexpr int kDlgLButtonDown = 2;
// Ctrl+D or Ctrl+R in an edit field: the field's value to the other
// fields of its group, where a dialog has such groups.
constexpr int kDlgFillDown = 3;
// Enter in an edit field of a dialog that takes it (TakesEnter): the
// field's value applied there, as Tab applies it.
constexpr int kDlgEnterDown = 4;

// A drawing a dialog shows in a picture control, in the drawing's own
// coordinates (the window scales it to the control): polylines, each in one
// pen, and the dimension labels, each showing the text of the control it
// names at its place.
struct DlgPictureLine {
    enum Pen { black, dottedRed, dimension, centreline };
    Pen pen = black;
    std::vector<std::pair<int, int>> points;
};
struct DlgPictureLabel {
    int x = 0, y = 0;
    int controlId = 0;  // 0: the fixed text below
    std::string text;
};
struct DlgPicture {
    int width = 0, height = 0;
    std::vector<DlgPictureLine> lines;
    std::vector<DlgPictureLabel> labels;
};

// A dimension line from (x1, y1) to (x2, y2) with its end ticks and 45-degree
// slashes, and, when controlId is not 0, the label showing that edit's text
// beside its middle.
void AddPictureDimension(DlgPicture& p, int x1, int y1, int x2, int y2, int controlId);

// A control of a dialog.
struct DlgControl {
    // iconList: a column of pictures with labels, one item always shown
    // selected (items and selection as a drop list's).
    enum Kind { edit, label, button, radio, check, spin, group, combo, grid, picture, tree, list, iconList };
    int id = 0;
    Kind kind = edit;
    std::string text;
    int row = 0;       // place in the dialog's grid of controls
    int column = 0;
    int span = 1;      // columns taken
    bool enabled = true;
    bool visible = true;
    bool checked = false;   // radio buttons and check boxes
    // Drop-down combo boxes that take typing: text is their edit part.
    bool editable = false;
    // A picture button showing one quarter of a circle (0 upper left, 1
    // upper right, 2 lower right, 3 lower left; 4 its frame only), checked
    // while it is the one chosen; -1 for a plain button. A click on the
    // chosen one does nothing.
    int pie = -1;
    bool tabStop = true;
    bool isDefault = false;  // the default push button
    // What the control's tooltip and the status bar say while the pointer
    // is over it (why a disabled control is disabled); empty for none.
    std::string tip;
    int buddy = 0;           // spin buttons: the edit they step
    int selStart = 0, selEnd = 0;
    // Drop lists: the items shown and the selected one (-1 none). A tree
    // lists its items in order, each led by two blanks per level below the
    // top.
    std::vector<std::string> items;
    int selection = -1;
    // Multi-column drop lists: the text the rows and titles come from
    // (lines are rows, tabs separate columns; see CMultiColCombo). Empty
    // for a plain list.
    std::string table;
    // Picture controls: what they show.
    DlgPicture drawing;
    // List boxes of several selected rows: the rows (in items) selected.
    std::vector<int> selectedRows;
    // Edits: the most characters they take (0: no limit).
    int maxLength = 0;
    // Colour drop lists: the colour of each item, from a table the dialog's
    // maker keeps (COLORREF values); null for a list of texts.
    const uint32_t* swatches = nullptr;
    int swatchCount = 0;
    // Icon lists: each item's picture (missing or empty: none).
    std::vector<IconDrawing> drawings;
};

// A unit label: a picture beside a control.
struct DlgUnitLabel {
    int bitmapId = 0;
    int controlId = 0;
    bool definesUnit = true;
    bool onRight = true;
};

// The window side of an open dialog: it is told when the dialog changed a
// control, asked to sound a beep and to take the focus.
class DialogWindow {
public:
    virtual ~DialogWindow() = default;
    virtual void ControlChanged(int id) {}
    virtual void CaptionChanged() {}
    virtual void FocusChanged(int id) {}
    virtual void Beep() {}
    virtual void OpacityChanged() {}
};

// The framework's exchange between controls and members.
class DlgExchange {
public:
    explicit DlgExchange(bool save) : save_(save) {}
    bool IsSaving() const { return save_; }
    bool Failed() const { return failed_; }
    // The control the exchange prepared last (where the focus goes when it
    // fails).
    void PrepareControl(int id) { control_ = id; }
    int GetControl() const { return control_; }
    void Fail() { failed_ = true; }

private:
    bool save_;
    bool failed_ = false;
    int control_ = 0;
};

// An item of a popup menu a dialog shows: the text and the command it
// sends to the dialog.
struct DlgMenuItem {
    int command = 0;
    std::string text;
};

// Runs dialogs modally. The built-in port runs them headless: it
// initialises the dialog, then hands it to the script when one is set
// (the script plays the user and ends the dialog), otherwise cancels it.
class DialogPort {
public:
    virtual ~DialogPort() = default;
    virtual int RunModal(CDlgBase& dialog);
    // Shows a popup menu of the dialog at the pointer and returns the
    // command chosen, 0 when the menu was dismissed. The built-in port asks
    // the menu script; without one the menu is dismissed.
    virtual int TrackPopupMenu(CDlgBase& dialog, const std::vector<DlgMenuItem>& items);

    using Script = std::function<void(CDlgBase&)>;
    // A script for the headless port (tests); an empty one cancels.
    static void SetScript(Script script);
    using MenuScript = std::function<int(CDlgBase&, const std::vector<DlgMenuItem>&)>;
    // The headless port's answer to a popup menu (tests); an empty one
    // dismisses it.
    static void SetMenuScript(MenuScript script);
};

DialogPort& TheDialogPort();
void SetDialogPort(DialogPort* port);

class CDlgBase {
public:
    CDlgBase(int templateId, void* parent);
    explicit CDlgBase(void* parent = nullptr) : CDlgBase(0, parent) {}
    virtual ~CDlgBase();
    CDlgBase(const CDlgBase&) = delete;
    CDlgBase& operator=(const CDlgBase&) = delete;

    int GetTemplateId() const { return templateId_; }
    void* GetParent() const { return parent_; }
    void SetWindow(DialogWindow* window) { window_ = window; }
    DialogWindow* GetWindow() const { return window_; }

    // ------------------------------------------------ controls
    DlgControl& AddControl(int id, DlgControl::Kind kind, const std::string& text, int row, int column,
                           int span = 1);
    const std::vector<DlgControl>& GetControls() const { return controls_; }
    DlgControl* FindControl(int id);
    const DlgControl* FindControl(int id) const;
    bool HasControl(int id) const { return FindControl(id) != nullptr; }
    std::string GetItemText(int id) const;
    // The window side's text of a control (no notification back).
    void SetItemTextFromWindow(int id, const std::string& text);
    void SetItemText(int id, const std::string& text);
    void EnableItem(int id, bool enabled);
    bool IsItemEnabled(int id) const;
    void ShowItem(int id, bool visible);
    // Moves a control to another row of the dialog's grid (the window
    // places it there).
    void MoveItemToRow(int id, int row);
    // The tooltip of a control (also told in the status bar).
    void SetItemTip(int id, const std::string& tip);
    std::string GetItemTip(int id) const;
    bool IsItemVisible(int id) const;
    void CheckItem(int id, bool checked);
    bool IsItemChecked(int id) const;
    // Checks one radio button of a group, clearing the others.
    void CheckRadioButton(int first, int last, int id);
    // The checked radio button of first..last; 0 when none.
    int GetCheckedRadioButton(int first, int last) const;
    void SelectItemText(int id, int start, int end);
    // Picture controls: the drawing shown.
    void SetPicture(int id, DlgPicture picture);
    // Drop lists.
    void SetComboItems(int id, const std::vector<std::string>& items);
    // The drop list shows its items as rectangles of the table's colours
    // (the table outlives the dialog).
    void SetComboSwatches(int id, const uint32_t* table, int count);
    // Fills a multi-column drop list from its text; the items are the rows'
    // visible cells side by side.
    void SetComboTable(int id, const std::string& table);
    void SetComboSelection(int id, int index);
    int GetComboSelection(int id) const;
    int GetComboCount(int id) const;
    // The window side's choice in a drop list: the selection changes and
    // OnSelChange runs.
    void SelectComboFromWindow(int id, int index);
    int GetFocusItem() const { return focus_; }
    void SetFocusItem(int id);
    // ---- list boxes of several selected rows (kind list): the rows are
    // the items; the window's click on a row makes it the current one
    // (the selection) and OnSelChange runs; the dialog decides which rows
    // are selected.
    void SetListRows(int id, const std::vector<std::string>& rows);
    void SetListSelectedRows(int id, std::vector<int> rows);
    std::vector<int> GetListSelectedRows(int id) const;
    void ClickListRowFromWindow(int id, int row);

    // ------------------------------------------------ caption and texts set before the dialog opens
    void SetCaption(const std::string& text);
    void SetCaptionFromResource(int stringId);
    const std::string& GetCaption() const { return caption_; }
    void SetInitialItemText(int id, const std::string& text);
    void SetInitialItemTextFromResource(int id, int stringId);
    const std::vector<std::pair<int, std::string>>& GetInitialItemTexts() const { return initialTexts_; }

    // ------------------------------------------------ unit labels
    void AddUnitLabel(int unitId, int controlId) { AddUnitLabelEx(unitId, controlId, true, true); }
    void AddUnitLabelEx(int bitmapId, int controlId, bool definesUnit, bool onRight);
    int GetUnitType(int controlId) const;
    void SetShowUnitLabels(bool show) { showUnitLabels_ = show; }
    // A last row of buttons stands in the grid with the rows above it (a
    // page whose buttons follow its rows), not below them at the foot of
    // the window as a dialog's OK and Cancel do.
    void SetButtonRowInGrid(bool on) { buttonRowInGrid_ = on; }
    bool IsButtonRowInGrid() const { return buttonRowInGrid_; }
    const std::vector<DlgUnitLabel>& GetUnitLabels() const { return unitLabels_; }
    // The labels painted now: the control exists and is shown, the flag is
    // on or the label defines no unit, and the picture is not 691 or 692
    // (feet-inch values carry their own marks).
    std::vector<DlgUnitLabel> GetPaintedUnitLabels() const;

    // ------------------------------------------------ values in units
    void SetUnitValue(int controlId, float value) { SetUnitValue(controlId, GetUnitType(controlId), value); }
    void SetUnitValue(int controlId, int unitId, float value);
    void StoreUnitValue(int controlId, float value) { storedValues_[controlId] = value; }
    bool GetStoredValue(int controlId, float& value) const;
    void RedisplayUnitValue(int controlId, bool useDefaultDecimals);
    float ReadUnitValue(int controlId, int unitId, bool allowNegative);
    // The value of an edit in internal units. A field whose text is still
    // the one a value was shown with in that unit gives that value back
    // exactly: the text is rounded (1/8" in feet-inch, 1/16" in inches), and
    // reading it again would change a value the user never touched. Any
    // other text is parsed; false when it cannot be read.
    bool ParseUnitText(int controlId, int unitId, float& value) const;
    // Shows a value's text in an edit and remembers them together (see
    // ParseUnitText); any other text set on the control forgets them.
    void ShowUnitText(int controlId, int unitId, float value, const std::string& text);

    // ------------------------------------------------ data exchange
    void DDX_UnitFloat(DlgExchange& dx, int controlId, float& value);
    void DDX_UnitInt(DlgExchange& dx, int controlId, int& value);
    void DDV_UnitMinMax(DlgExchange& dx, int controlId, float value, float minValue, float maxValue);
    static void DDX_UnitFloat(DlgExchange& dx, CDlgBase& dlg, int controlId, int unitId, float& value);
    static void DDX_UnitInt(DlgExchange& dx, CDlgBase& dlg, int controlId, int unitId, int& value);
    static void DDV_UnitMinMax(DlgExchange& dx, CDlgBase& dlg, int controlId, int unitId, float value,
                               float minValue, float maxValue);
    void DDX_Angle(DlgExchange& dx, int controlId, float& radians);
    void DDV_AngleMinMax(DlgExchange& dx, float radians, float minDegrees, float maxDegrees);
    void DDV_FileExists(DlgExchange& dx, const std::string& path);
    // The framework's plain exchanges: a float (its text "%g"), an unsigned
    // integer, and the range check of an integer (61715 and a failure).
    void DDX_Float(DlgExchange& dx, int controlId, float& value);
    void DDX_UInt(DlgExchange& dx, int controlId, unsigned& value);
    void DDV_MinMaxUInt(DlgExchange& dx, unsigned value, unsigned minValue, unsigned maxValue);
    void DDX_Text(DlgExchange& dx, int controlId, std::string& value);
    // Runs the exchange; false when a check failed (the focus goes to that
    // control).
    bool UpdateData(bool save);

    // ------------------------------------------------ edit utilities
    bool FillIfNotPositive(int sourceId, int destinationId);
    void FocusAndSelect(int controlId);
    bool FocusNextTabStop(bool fromTop, bool wrap);
    void WarnOnce(int controlId);
    void MirrorItemText(int sourceId, int destinationId);
    void SetMirrorSuspended(bool on) { mirrorSuspended_ = on ? 1 : 0; }
    short ReadShortValue(int controlId) const;

    // ------------------------------------------------ transparency
    void SetTransparency(int percent);
    // The window's opacity, 0 (transparent) to 255 (opaque).
    int GetAlpha() const { return alpha_; }

    // ------------------------------------------------ running
    int DoModal();
    // A popup menu at the pointer (through the dialog port): the command
    // chosen, 0 when the menu was dismissed or the answer names no item.
    int TrackPopupMenu(const std::vector<DlgMenuItem>& items);
    void EndDialog(int result);
    bool IsEnded() const { return ended_; }
    int GetResult() const { return result_; }
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // A click on a button, radio button or check box; true when handled.
    virtual bool OnCommand(int controlId);
    // An up-down step of a spin button: delta < 0 up, > 0 down.
    virtual void OnSpin(int spinId, int delta) {}
    // An edit lost the focus / got it / its text changed.
    virtual void OnKillFocus(int controlId) {}
    virtual void OnSetFocus(int controlId) {}
    virtual void OnEditChange(int controlId) {}
    // The selection of a drop list changed.
    virtual void OnSelChange(int controlId) {}
    // An item of a tree was dropped onto another (places in the tree's
    // order of items).
    virtual void OnTreeDrop(int controlId, int item, int target) {}
    // Seen before the focused control handles it: the Tab key going down
    // (kDlgTabDown) or the left mouse button going down (kDlgLButtonDown).
    virtual void PreTranslateMessage(int message) {}
    // Whether Enter in an edit field is the dialog's own (kDlgEnterDown) and
    // not the press of its default button: the pages of a palette, which
    // have no button to press.
    virtual bool TakesEnter() const { return false; }
    // The dialog closes (window destroyed).
    virtual void OnDestroy();
    // The grid window of a grid control; null for other controls.
    virtual CGridCore* GetGridControl(int controlId) { return nullptr; }

protected:
    virtual void DoDataExchange(DlgExchange& dx) {}
    void Notify(int id);

    int templateId_ = 0;
    void* parent_ = nullptr;
    DialogWindow* window_ = nullptr;
    std::vector<DlgControl> controls_;
    std::string caption_;
    std::vector<std::pair<int, std::string>> initialTexts_;
    int warned_ = 0;
    int mirrorSuspended_ = 0;
    bool showUnitLabels_ = true;
    bool buttonRowInGrid_ = false;
    std::vector<DlgUnitLabel> unitLabels_;
    std::map<int, float> storedValues_;
    // Per edit: the unit, the value and the text it was shown with.
    struct ShownUnitText {
        int unitId = 0;
        float value = 0.0f;
        std::string text;
    };
    std::map<int, ShownUnitText> shownUnitTexts_;
    int alpha_ = 255;
    int focus_ = 0;
    bool ended_ = false;
    int result_ = kIdCancel;
};

// Spin-button helpers (delta < 0 steps up): the edit's whole number, the
// number "%3.2f", or the support column the edit names by its grid
// reference, stepped within min..max; an empty edit stays as it is.
void UpdateSpinEditInt(CDlgBase& dlg, int delta, int editId, int minValue, int maxValue, int step);
void UpdateSpinEditFloat(CDlgBase& dlg, int delta, int editId, float minValue, float maxValue, float step);
// The references come from the reference source of the unit converter.
void UpdateSpinEditColumn(CDlgBase& dlg, int delta, int editId, int minValue, int maxValue, int step);
