#include "graphics/MaterialPropertyCharts.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefStrand.h"
#include "foundation/MyUtil.h"
#include "graphics/ClipDC.h"
#include "platform/StringTable.h"

namespace materialcharts {

namespace {

constexpr int kStrStrain = 33846, kStrStress = 33844, kStrStrainPercent = 33678, kStrForce = 33301;
// A strain-limit axis never shorter than the ultimate strain of the
// rectangular stress block (AS 3600 cl. 8.1.3, EN 1992-1-1 Table 3.1).
constexpr float kMinimumConcreteStrain = 0.0035f;

// The frame of either curve: a plain chart with its titles and legend,
// without support labels.
std::unique_ptr<CSteelPropChart> NewChart(PrintViewState* view, int kind, const std::string& header, int xCaption,
                                          int yCaption) {
    auto chart = std::make_unique<CSteelPropChart>(view);
    chart->SetKind(kind);
    chart->SetHeaderText(header);
    chart->SetSize(0, 100);
    chart->ShowSupportLabels(false, false);
    chart->SetOption(kOptXTitle, 1);
    chart->SetOption(kOptYTitles, 1);
    chart->ShowXTitle(true);
    chart->ShowYTitle(true);
    chart->ShowLegend(true);
    chart->OnUnitsChanged();
    chart->SetXCaption(LoadStr(xCaption));
    chart->SetYCaption(LoadStr(yCaption));
    return chart;
}

}  // namespace

CSteelPropChart* BuildConcreteCurve(PrintViewState* view, InConcreteDataSet* concrete, short codeIndex, short grade,
                                    const std::string& header) {
    if (!concrete) return nullptr;
    auto chart = NewChart(view, kConcreteKind, header, kStrStrain, kStrStress);
    float maxStrain = 0.0f, maxStress = 0.0f, px = 0.0f, py = 0.0f;
    float stress = 0.0f, strain = 0.0f;
    // The step count is bounded by the table's strain limit; the short
    // counter of the table's interface stops at its largest value.
    for (short i = 0; i < 32767 && concrete->GetStressStrainPoint(codeIndex, grade, i, &stress, &strain); ++i) {
        // A step past the strain limit comes back as the limit itself: a
        // point within the table's strain tolerance (0.00001) of the one
        // drawn before adds no segment.
        if (i > 0 && !(strain > px + 0.00001f)) continue;
        if (i > 0) chart->AddLine(px, py, strain, stress, nullptr, -1);
        px = strain;
        py = stress;
        maxStrain = std::max(maxStrain, strain);
        maxStress = std::max(maxStress, stress);
    }
    chart->SetSingleSpan(std::max(maxStrain, kMinimumConcreteStrain));
    chart->SetYRange(0.0f, maxStress > 0.0f ? maxStress : 1.0f);
    return chart.release();
}

CSteelPropChart* BuildSteelCurve(PrintViewState* view, DefStrand* strands, short record, const std::string& header) {
    if (!strands) return nullptr;
    auto chart = NewChart(view, kSteelKind, header, kStrStrainPercent, kStrForce);
    float maxStrain = 0.0f, maxForce = 0.0f, px = 0.0f, py = 0.0f;
    float force = 0.0f, strain = 0.0f;
    for (int i = 0; i < 32767 && strands->GetForceAtStrain(record, i, &force, &strain); ++i) {
        if (i > 0) chart->AddLine(px, py, strain, force, nullptr, -1);
        px = strain;
        py = force;
        maxStrain = std::max(maxStrain, strain);
        maxForce = std::max(maxForce, force);
    }
    chart->SetSingleSpan(maxStrain > 0.0f ? maxStrain : 1.0f);
    chart->SetYRange(0.0f, maxForce > 0.0f ? maxForce : 1.0f);
    return chart.release();
}

}  // namespace materialcharts

void CSteelPropChart::RecalcLayout(CClipDC* dc, int minWidth) {
    if (IsScreenLayoutWhilePrinting(dc)) return;
    CChart2D::RecalcLayout(dc, minWidth);
    PrintViewState* view = GetView();
    const float fy = view ? view->GetScaleY() : 0.0f;
    if (!(fy > 0.0f) || !children_.empty()) return;
    // Device heights: on paper half the plot's width; on the screen the
    // window's height less the chart's own margins.
    const float available = Printing() ? static_cast<float>(RowWidth()) / 2.0f
                                       : static_cast<float>(view->GetClientHeight() - GetMarginPixels(1) -
                                                            GetMarginPixels(3));
    const int height = std::max(50, static_cast<int>(std::lround(available / fy)));
    if (height == GetHeight()) return;
    SetHeight(height);
    GetXScale(dc, true);
    GetYScale(dc, true);
    CGlyph::RecalcLayout(dc, minWidth);
}

void CSteelPropChart::DrawSpans(CClipDC* dc, float xScale, float yScale) {
    CChart2D::DrawSpans(dc, xScale, yScale);
    if (!dc->IsDeviceDC() || !GetOption(kOptXValueLabels) || !(totalLength_ > 0.0f)) return;
    const int parts = std::max(1, xIntervalsPerSpan_);
    const float step = totalLength_ / static_cast<float>(parts);
    const int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-4f)), 0, 5);
    const float ch = static_cast<float>(GetCharHeight(dc, false));
    const float axis = AxisValue(yMin_, yMax_);
    for (int k = 1; k <= parts; ++k) {
        const float x = xOrigin_ + step * static_cast<float>(k);
        const DevicePoint d = ChartToDevice(x, axis, xScale, yScale);
        DevicePoint w;
        WrapPoint(&w, dc, d.x, d.y, keepEndInRow_);
        const std::string text = CMyUtil::FormatNumber(x, decimals, false, false);
        const float tw = static_cast<float>(dc->GetTextExtent(text).cx);
        const float cx = static_cast<float>(w.x), top = static_cast<float>(w.y);
        CFRect r(cx - tw / 2.0f - 1.0f, top, cx + tw / 2.0f + 1.0f, top + ch);
        dc->DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}
