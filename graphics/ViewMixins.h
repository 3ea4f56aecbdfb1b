// What several graphic views share, without a window: the scale toggle of
// their span chart and the run's y-range choice, the dialog bar's X field
// tied to the read-out cursor, and the four view switch buttons that show
// which of the elevation, full elevation, plan and 3D views is in front.
#pragma once

#include <string>
#include <vector>

class CChart2D;
class CGlyph;
class CSpansChart2D;
class InColumnsDataSet;

// The main window's child dialog bar as the views see it: whether there is
// one, the text of its controls by id, and the warning beep. The built-in
// one has no bar; the window side installs its own.
class DialogBarPort {
public:
    virtual ~DialogBarPort() = default;
    virtual bool HasDialogBar() { return false; }
    virtual std::string GetControlText(int controlId) { return std::string(); }
    virtual void SetControlText(int controlId, const std::string& text) {}
    virtual void WarningBeep() {}
};
DialogBarPort& TheDialogBarPort();
// Installs a port (not owned); null returns to the built-in one.
void SetDialogBarPort(DialogBarPort* port);

// The scale toggle of a view's span chart and the y-range choice of the
// result charts. The choices are the run's: every view shares them.
class CScaleImp {
public:
    static constexpr int kCmdScale = 1250;
    static constexpr int kCmdRunYRange = 33668;

    virtual ~CScaleImp() = default;

    // "Run Y Range/Local Y Range": off as the program starts.
    static bool IsRunYRange();
    static void ToggleRunYRange();
    // The check mark of the y-range button.
    static bool OnUpdateRunYRange() { return IsRunYRange(); }

    // The last chosen independent-scales state of span charts (on as the
    // program starts: not to scale).
    static bool GetScaleDefault();

    // "Scale/No Scale": the view's span chart switches between its own x
    // and y scales and one scale for both, and the next charts shown take
    // that choice. False when the view shows no span chart.
    bool ToggleScale();
    // Enabled with a span chart; checked while it is drawn to scale.
    void OnUpdateScale(bool* enabled, bool* checked) const;
    // A freshly built chart takes the shared choice (not while printing).
    void SyncScale();

protected:
    // The view's root glyph and whether the view is printing.
    virtual CGlyph* ScaleRoot() const = 0;
    virtual bool IsScalePrinting() const;
    CSpansChart2D* ScaleChart() const;
};

// The dialog bar's X field tied to the read-out cursor of a view's span
// chart: a typed location ("column;distance" in the length unit in use, or
// a distance alone) moves the cursor there, kept on the chart with a
// warning beep, and the field shows the location reached. Locations run
// along the chart from its left end.
class CInputDlgBarImp {
public:
    static constexpr int kFieldX = 1057;
    static constexpr int kLabelX = 1053;
    // No location applied yet: the lowest float.
    static constexpr float kNoLocation = -3.4028235e38f;

    virtual ~CInputDlgBarImp() = default;

    // Reads the field (reapply: the location applied last, when there is
    // one) and moves the read-out there. False when nothing moved: no
    // chart, an empty field, or text that names no place on the chart (the
    // field is left as typed).
    virtual bool OnDialogBarValue(bool reapply);
    // The label "X (<length unit>):", then the location applied again.
    void UpdateDialogBarLabel();

    // The field shows a location (picked or stepped to) in the length unit
    // in use.
    static void ShowLocation(float x);
    // The field empties and its label reads "X:" (a view whose click
    // picked an item rather than a place).
    static void ClearCoordinateDisplay();
    // The status bar text of a picked place: the place in the length unit
    // in use with its label, and with withLength three blanks, "Length: "
    // and the length in that unit.
    static std::string StatusPositionText(float position, bool withLength, float length);

    static float GetLocation();
    static void SetLocation(float x);
    // A document closed: no location.
    static void ResetLocation();

    // The location a text names on a chart: the start of the column's span
    // plus the distance, kept within the chart (clamped tells whether it
    // had to be). False when the text cannot be parsed or the column lies
    // beyond the chart's spans.
    static bool ParseLocation(const InColumnsDataSet& columns, const CChart2D& chart, const std::string& text,
                              int lengthUnit, float* x, bool* clamped);
    // The length unit of the unit format in use.
    static int CurrentLengthUnit();

protected:
    virtual CGlyph* DlgBarRoot() const = 0;
    // The columns data set of the document shown; null when none.
    virtual InColumnsDataSet* DlgBarColumns() const = 0;
    // Puts the chart's read-out at a location (from the chart's left end);
    // the base sets the cursor with a single value 0 of curve -1.
    virtual void ApplyDlgBarLocation(float x);
    CSpansChart2D* DlgBarChart() const;
};

// The four view switch buttons, 20 x 20 pixels, stacked down the top right
// corner of the view in front, in this order.
namespace viewswitch {

constexpr int kButtonSize = 20;
constexpr int kCmdElevation = 32986;
constexpr int kCmdFullElevation = 32988;
constexpr int kCmdPlan = 32987;
constexpr int kCmd3D = 32990;

struct Button {
    int commandId;
    int tipStringId;
    int bitmapId;
    bool visible;
    bool checked;
};
// The buttons in their order with their initial state (the 3D view's
// hidden: it shows once the 3D view is opened).
const std::vector<Button>& Buttons();

// The one button checked by the kind of view in front: an elevation view's
// mode (0 full elevation, 1 elevation, 2 plan), any other kind the 3D
// view's.
int CheckedButton(int viewKind);

struct Rect {
    int x, y, w, h;
};
// Where the buttons go in a client area whose right edge is at right.
std::vector<Rect> Layout(int right, int top);

// Created once, with the first view that shows them; then only moved.
bool IsFirstUse();
void MarkCreated();
// The window that held them is gone: the next view makes them again.
void ForgetCreated();

}  // namespace viewswitch
