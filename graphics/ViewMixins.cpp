/*
 * Ties a view's span chart to the shared scale choice and to the dialog bar's X field, and
 * describes the view switch buttons. The choices, the last location and the installed bar are
 * variables of the whole program, so a change made through one view is seen by the others. A typed
 * text goes through ParseLocation to a place on the chart, is stored, moves the read-out and is
 * written back to the field in the current unit. Views supply their root glyph and columns through
 * the virtual methods, and a root that is no span chart makes the chart actions do nothing.
 */
#include "graphics/ViewMixins.h"

#include <algorithm>

#include "foundation/UnitContext.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "graphics/Chart2D.h"
#include "graphics/PrintViewState.h"
#include "graphics/SpansChart.h"
#include "input/geometry/InColumnsDataSet.h"
#include "platform/StringTable.h"

namespace viewmixins_impl {

DialogBarPort builtinBar;
DialogBarPort* installedBar = nullptr;

bool runYRange = false;
bool scaleDefault = true;
float location = CInputDlgBarImp::kNoLocation;
bool switchFirstUse = true;

// The curve id of the cursor's placeholder value.
constexpr int kNoCurve = -1;

}  // namespace viewmixins_impl

// The built-in port stands in when none is installed, so callers can use the result without a null
// check.
DialogBarPort& TheDialogBarPort() {
    return viewmixins_impl::installedBar ? *viewmixins_impl::installedBar : viewmixins_impl::builtinBar;
}

// Only the pointer is kept: the port has to outlive its use here, or be replaced with null before
// it is destroyed.
void SetDialogBarPort(DialogBarPort* port) { viewmixins_impl::installedBar = port; }

// ---------------------------------------------------------------- scale

bool CScaleImp::IsRunYRange() { return viewmixins_impl::runYRange; }

void CScaleImp::ToggleRunYRange() { viewmixins_impl::runYRange = !viewmixins_impl::runYRange; }

bool CScaleImp::GetScaleDefault() { return viewmixins_impl::scaleDefault; }

// A root or view that is missing counts as not printing.
bool CScaleImp::IsScalePrinting() const {
    CGlyph* root = ScaleRoot();
    return root && root->GetView() && root->GetView()->IsPrinting();
}

// The cast gives null both for a missing root and for a root of another kind.
CSpansChart2D* CScaleImp::ScaleChart() const { return dynamic_cast<CSpansChart2D*>(ScaleRoot()); }

bool CScaleImp::ToggleScale() {
    CSpansChart2D* chart = ScaleChart();
    if (!chart) return false;
    chart->SetIndependentScales(!chart->HasIndependentScales());
    // The default is read back from the chart, so it records the state the chart really took.
    // SyncScale then hands it to other charts.
    viewmixins_impl::scaleDefault = chart->HasIndependentScales();
    return true;
}

void CScaleImp::OnUpdateScale(bool* enabled, bool* checked) const {
    CSpansChart2D* chart = ScaleChart();
    if (enabled) *enabled = chart != nullptr;
    // The mark is the reverse of the flag: independent scales mean not to scale, so unchecked.
    if (checked) *checked = chart && !chart->HasIndependentScales();
}

void CScaleImp::SyncScale() {
    CSpansChart2D* chart = ScaleChart();
    // A chart being printed keeps its own setting, whatever the shared choice is.
    if (!chart || IsScalePrinting()) return;
    if (chart->HasIndependentScales() != viewmixins_impl::scaleDefault)
        chart->SetIndependentScales(viewmixins_impl::scaleDefault);
}

// ---------------------------------------------------------------- X field

float CInputDlgBarImp::GetLocation() { return viewmixins_impl::location; }

void CInputDlgBarImp::SetLocation(float x) { viewmixins_impl::location = x; }

void CInputDlgBarImp::ResetLocation() { viewmixins_impl::location = kNoLocation; }

int CInputDlgBarImp::CurrentLengthUnit() {
    CUserDefinedFormat* format = Units().GetUnitFormat();
    // Without a unit format in use, the temporary format supplies the unit.
    return (format ? format : CUserDefinedFormat::GetTempFormat())->GetLengthUnit();
}

CSpansChart2D* CInputDlgBarImp::DlgBarChart() const { return dynamic_cast<CSpansChart2D*>(DlgBarRoot()); }

bool CInputDlgBarImp::ParseLocation(const InColumnsDataSet& columns, const CChart2D& chart, const std::string& text,
                                    int lengthUnit, float* x, bool* clamped) {
    int column = 0;
    float distance = 0.0f;
    if (!columns.ParseColumnLocation(text, false, lengthUnit, &column, &distance, nullptr)) return false;
    // Columns count from 0, so an index equal to the span count is already past the end.
    if (column < 0 || column >= chart.GetSpanCount()) return false;
    const float at = chart.SpanStartX(column, false) + distance;
    // A span starting at 3000 with distance 500 gives 3500; on a chart 3400 long, 3400 is kept and
    // clamped is set. On the failing returns above, x and clamped are left untouched.
    const float kept = std::clamp(at, 0.0f, chart.GetTotalLength());
    if (clamped) *clamped = kept != at;
    if (x) *x = kept;
    return true;
}

void CInputDlgBarImp::ApplyDlgBarLocation(float x) {
    CSpansChart2D* chart = DlgBarChart();
    if (!chart) return;
    ChartReadoutPoint cursor;
    // Locations count from the chart's left end while the read-out uses chart coordinates, hence
    // the origin.
    cursor.x = x + chart->GetXOrigin();
    cursor.AddValue(0.0f, viewmixins_impl::kNoCurve, false);
    chart->SetCurrentReadoutPoint(cursor);
    chart->EnableReadout(true);
}

bool CInputDlgBarImp::OnDialogBarValue(bool reapply) {
    CSpansChart2D* chart = DlgBarChart();
    if (!chart) return false;
    DialogBarPort& bar = TheDialogBarPort();
    const std::string text = bar.HasDialogBar() ? bar.GetControlText(kFieldX) : std::string();
    // An empty field stops a reapply too, so a display emptied by ClearCoordinateDisplay stays
    // empty although the location is still stored.
    if (text.empty()) return false;
    const int unit = CurrentLengthUnit();
    float x = 0.0f;
    // The stored number is used rather than the text, because the text was written in the earlier
    // unit and would be misread after a unit change. The clamp is silent here, and on a shorter
    // chart the shortened location replaces the stored one.
    if (reapply && viewmixins_impl::location != kNoLocation) {
        x = std::clamp(viewmixins_impl::location, 0.0f, chart->GetTotalLength());
    } else {
        InColumnsDataSet* columns = DlgBarColumns();
        bool clamped = false;
        if (!columns || !ParseLocation(*columns, *chart, text, unit, &x, &clamped)) {
            // The stored location and the read-out keep their earlier values when the text is
            // refused.
            bar.WarningBeep();
            return false;
        }
        if (clamped) bar.WarningBeep();
    }
    // Stored before the virtual call, so an override that asks GetLocation gets the new place.
    viewmixins_impl::location = x;
    ApplyDlgBarLocation(x);
    std::string shown;
    if (UnitConverter::FormatValue(x, unit, shown)) bar.SetControlText(kFieldX, shown);
    return true;
}

void CInputDlgBarImp::ShowLocation(float x) {
    DialogBarPort& bar = TheDialogBarPort();
    std::string shown;
    const int unit = CurrentLengthUnit();
    // The value is formatted before either control is written, so label and field change together
    // or not at all. The stored location isn't touched.
    if (!bar.HasDialogBar() || !UnitConverter::FormatValue(x, unit, shown)) return;
    // A place shown names its unit, as the elevation's label does.
    bar.SetControlText(kLabelX, "X (" + LoadStr(unit) + "):");
    bar.SetControlText(kFieldX, shown);
}

void CInputDlgBarImp::ClearCoordinateDisplay() {
    DialogBarPort& bar = TheDialogBarPort();
    if (!bar.HasDialogBar()) return;
    bar.SetControlText(kLabelX, "X:");
    bar.SetControlText(kFieldX, std::string());
}

std::string CInputDlgBarImp::StatusPositionText(float position, bool withLength, float length) {
    constexpr int kLengthWord = 32775;  // "Length"
    const int unit = CurrentLengthUnit();
    std::string text, distance;
    UnitConverter::FormatValue(position, unit, text, true);
    if (withLength) {
        UnitConverter::FormatValue(length, unit, distance, true);
        text += "   " + LoadStr(kLengthWord) + ": " + distance;
    }
    return text;
}

void CInputDlgBarImp::UpdateDialogBarLabel() {
    DialogBarPort& bar = TheDialogBarPort();
    if (bar.HasDialogBar()) bar.SetControlText(kLabelX, "X (" + LoadStr(CurrentLengthUnit()) + "):");
    // The label is updated even without a chart or location; this call then rewrites the field in
    // the new unit if it holds text.
    OnDialogBarValue(true);
}

// ---------------------------------------------------------------- switch buttons

namespace viewswitch {

// Built on the first call and kept for the rest of the run, so the reference stays valid.
const std::vector<Button>& Buttons() {
    static const std::vector<Button> buttons = {
        {kCmdElevation, 84900, 463, true, true},
        {kCmdFullElevation, 32988, 781, true, false},
        {kCmdPlan, 32987, 782, true, false},
        {kCmd3D, 84901, 3383, false, false},
    };
    return buttons;
}

int CheckedButton(int viewKind) {
    switch (viewKind) {
    case 0: return kCmdFullElevation;
    case 1: return kCmdElevation;
    case 2: return kCmdPlan;
    default: return kCmd3D;
    }
}

// Entry i belongs to entry i of Buttons(), and a hidden button keeps its slot. With right = 800
// and top = 0 the corners are (780, 0), (780, 20), (780, 40) and (780, 60).
std::vector<Rect> Layout(int right, int top) {
    std::vector<Rect> out;
    for (size_t i = 0; i < Buttons().size(); ++i)
        out.push_back({right - kButtonSize, top + static_cast<int>(i) * kButtonSize, kButtonSize, kButtonSize});
    return out;
}

// Asking does not change the flag: whoever creates the buttons has to call MarkCreated afterwards.
bool IsFirstUse() { return viewmixins_impl::switchFirstUse; }

void MarkCreated() { viewmixins_impl::switchFirstUse = false; }

void ForgetCreated() { viewmixins_impl::switchFirstUse = true; }

}  // namespace viewswitch
