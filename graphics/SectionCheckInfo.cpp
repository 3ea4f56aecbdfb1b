// The chart information window of the flexural design's stress charts:
// the section check at the read-out cursor instead of the list of the
// chart's values.
#include <string>

#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "graphics/Chart2D.h"
#include "graphics/ChartInfo.h"
#include "graphics/ChartPens.h"
#include "graphics/GdiProvider.h"
#include "platform/StringTable.h"
#include "xsection/geometry/GeomFunctions.h"

namespace chartinfo {
std::string Format(float value, int unit, bool withUnit);
}  // namespace chartinfo

namespace sectioncheckinfo {

constexpr int kValueCount = 37;
constexpr int kStrAxial = 33212;              // "P/A"
constexpr int kStrStressChange = 33215;       // "Tension Stress Change "
constexpr int kStrMaxSpacing = 33220;         // "Maximum Spacing"
constexpr int kStrMaxBarSize = 33221;         // "Maximum Bar Size"
constexpr int kStrLimits = 21488;             // "Limits"
constexpr int kStrCompressionLimit = 33546;   // "Gross Compression Stress"
constexpr int kStrTensionLimit = 33547;       // "Gross Tension Stress"
constexpr int kStrReinforcementLimit = 33548; // "Reinforcement Stress"

// The diagram's keys: the compression block, the gross stresses of
// either sign and the zero line.
constexpr int kKeyBlock = 1, kKeyGross = 2, kKeyZero = 3, kKeyGrossOther = 4;

}  // namespace sectioncheckinfo

bool IsPositionReportView(int viewType) {
    switch (viewType) {
    case 173: case 174: case 176: case 177: case 179: case 180:
    case 210: case 211: case 212: case 213: case 214: case 215:
    case 269: case 270: case 394: case 396:
        return true;
    default: return false;
    }
}

void FillSectionCheckInfo(ChartInfoContent& info, const CChart2D& chart, int index) {
    using namespace sectioncheckinfo;
    if (index != 0) return;
    const ChartReadoutPoint p = chart.GetCursor();
    if (p.GetValueCount() == 0) return;
    WriteReadoutPosition(info, chart, p.x);
    if (p.GetValueCount() != kValueCount) return;
    auto v = [&p](int i) { return p.GetValue(i); };
    const int yUnit = chart.GetYUnit(), xUnit = chart.GetXUnit();
    const int secondaryUnit =
        chart.GetSecondaryUnit() >= 1 ? chart.GetSecondaryUnit() : UnitConverter::GetChartAxisUnit(chart.GetKind(), 4);
    auto line = [&info](int text, float value, int unit) {
        info.AddLine(LoadStr(text) + ": " + chartinfo::Format(value, unit, true));
    };
    line(kStrAxial, v(28), yUnit);
    line(kStrStressChange, v(29), secondaryUnit);
    // The transfer check has no crack control: its points carry -1 for
    // the bar spacing and size, which are not shown.
    if (v(30) > 0.0f) line(kStrMaxSpacing, v(30), xUnit);
    if (v(31) > 0.0f) line(kStrMaxBarSize, v(31), xUnit);
    if (v(32) != 0.0f || v(33) != 0.0f || v(34) != 0.0f || v(35) != 0.0f || v(36) != 0.0f) {
        info.AddLine(LoadStr(kStrLimits));
        for (int i : {32, 33})
            if (v(i) != 0.0f) line(kStrCompressionLimit, v(i), yUnit);
        for (int i : {34, 35})
            if (v(i) != 0.0f) line(kStrTensionLimit, v(i), yUnit);
        if (v(36) != 0.0f) line(kStrReinforcementLimit, v(36), secondaryUnit);
    }

    // The diagram: stresses across (compression to the left), depth down.
    const float e = -v(8), f = -v(14), lo = v(25), hi = v(27);
    for (int k = 0; k < 7; ++k) {
        float x1 = -v(4 * k), y1 = v(4 * k + 1), x2 = -v(4 * k + 2), y2 = v(4 * k + 3);
        DrawPen pen = *chartpens::Get(0);
        int key = kKeyGross;
        if (k <= 1) {
            pen = *chartpens::Get(f <= e ? 3 : 2);
            key = kKeyBlock;
        } else if (k == 3 || (k == 4 && CMyUtil::Sign(e) != CMyUtil::Sign(f))) {
            pen = *chartpens::Get(1);
            key = kKeyGrossOther;
        } else if (k == 6) {
            pen = *CGDIProvider::GetPen(8);
            key = kKeyZero;
        }
        bool cut = false;
        if (k <= 1 && y1 != y2 && (y2 > hi || y2 < lo)) {
            // A compression block deeper than the section ends at its face.
            const float level = y2 > hi ? hi : lo;
            x2 = GeomLineXAtY(x1, y1, x2, y2, level);
            y2 = level;
            info.AddSegment(x2, y2, 0.0f, level, pen, kKeyBlock, std::string(), 0);
            cut = true;
        }
        info.AddSegment(x1, y1, x2, y2, pen, key, std::string(), 0);
        if (k == 0 || k == 2 || k == 4)
            info.AddLabel(x1, y1, chartinfo::Format(v(4 * k), yUnit, false), false, y1 == 0.0f ? 1 : 0);
        else if ((k == 1 || k == 6) && !cut)
            info.AddLabel(x2, y2, chartinfo::Format(y2, xUnit, false), true, k == 1 ? -2 : 0);
    }
    info.SetReadoutX(p.x);
}
