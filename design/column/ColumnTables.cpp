// The text report tables of a column design rotation: the points of each
// interaction curve and the curve's crossings with the lines through the
// rotation's defined actions.
#include <cmath>
#include <cstdio>
#include <string>

#include "design/column/OutColumn.h"
#include "foundation/UnitConverter.h"
#include "platform/StringTable.h"

namespace columntables {

constexpr int kUnitCount = 735;    // "#"
constexpr int kUnitDecimal = 652;  // "#.#"
constexpr int kUnitText = 654;     // "A"

constexpr int kStiffnessSI = 791;  // "Nmm2"
constexpr int kPerMetre = 521, kPerFoot = 522;

// The per-length unit of a length unit's system: 1/ft beside feet and
// inches, 1/m beside mm and m.
int PerLengthUnit(int lengthUnit) { return lengthUnit == 691 || lengthUnit == 692 ? kPerFoot : kPerMetre; }

// The caption with its "10E<n>" power of ten replaced by the one given.
std::string WithPower(std::string caption, int power) {
    const size_t at = caption.find("10E");
    if (at == std::string::npos) return caption;
    size_t end = at + 3;
    while (end < caption.size() && (caption[end] == '-' || (caption[end] >= '0' && caption[end] <= '9'))) ++end;
    return caption.replace(at + 3, end - at - 3, std::to_string(power));
}

std::string WithLabel(std::string title, const std::string& label, const std::string& rotation) {
    if (!label.empty()) title += " - " + label;
    return title + " - " + rotation;
}

// The crossings of the polyline with the line a M + b N = c, in order.
void Cross(const std::vector<std::pair<double, double>>& curve, double a, double b, double c,
           std::vector<std::pair<double, double>>* out) {
    for (size_t j = 1; j < curve.size(); ++j) {
        const auto [m0, n0] = curve[j - 1];
        const auto [m1, n1] = curve[j];
        const double f0 = a * m0 + b * n0 - c, f1 = a * m1 + b * n1 - c;
        if (f0 == 0.0) {
            out->push_back(curve[j - 1]);
            continue;
        }
        if (j + 1 == curve.size() && f1 == 0.0) {
            out->push_back(curve[j]);
            continue;
        }
        if ((f0 < 0.0) != (f1 < 0.0) && f1 != 0.0) {
            const double t = f0 / (f0 - f1);
            out->push_back({m0 + t * (m1 - m0), n0 + t * (n1 - n0)});
        }
    }
}

}  // namespace columntables

int OutColumn::KindOfReport(int reportId) {
    switch (reportId) {
    case 33609: return kDefined;
    case 33608: return kBarSizeRange;
    case 33610: return kStrengthRange;
    case 33612: return kSlenderness;
    default: return -1;
    }
}

CurveCrossings OutColumn::FindCurveCrossings(int p, int kind, int v, const ColumnAction& action) const {
    CurveCrossings x;
    const int last = curveInfo.Get(p, kind, v).Last();
    std::vector<std::pair<double, double>> curve;
    for (int i = 1; i <= last; ++i) {
        const InteractionPoint& pt = interactionPoints.Get(p, kind, v, i);
        curve.emplace_back(static_cast<double>(pt.phi) * pt.moment, static_cast<double>(pt.phi) * pt.axial);
    }
    columntables::Cross(curve, 0.0, 1.0, action.axial, &x.axialLine);
    columntables::Cross(curve, 1.0, 0.0, action.moment, &x.momentLine);
    // The ray from the origin through the action: crossings on its side.
    std::vector<std::pair<double, double>> diagonal;
    columntables::Cross(curve, action.axial, -action.moment, 0.0, &diagonal);
    for (const auto& q : diagonal)
        if (q.first * action.moment + q.second * action.axial > 0.0) x.diagonal.push_back(q);
    return x;
}

flexreport::Table OutColumn::BuildIntersectionTable(int p, int kind, int v, const std::string& rotationText,
                                                    const std::vector<ColumnAction>& actions) {
    using namespace columntables;
    flexreport::Table t;
    const std::string label = variantLabels.Get(p, kind, v).c_str();
    t.headerText = WithLabel(LoadStr(34023), label, rotationText);
    if (actions.empty()) return t;
    t.headerRowCount = 2;
    t.SetColumnCount(9);
    t.SetRowCount(static_cast<int>(actions.size()) + 2);
    t.SetCellText(0, 0, LoadStr(15204));
    t.MergeCells(0, 0, 0, 1);
    t.SetCellText(0, 3, LoadStr(34021));
    t.SetCellText(0, 5, LoadStr(34020));
    t.MergeCells(0, 4, 0, 5);
    t.SetCellText(0, 6, LoadStr(34022));
    t.SetCellText(0, 7, LoadStr(34024));
    t.SetCellText(0, 8, LoadStr(13355));
    t.columnUnits[8] = kUnitText;
    // The points' moments and forces in the units in use.
    const int moment = UnitConverter::GetQuantityUnit(11), force = UnitConverter::GetQuantityUnit(10);
    for (int c : {0, 4, 6}) t.columnUnits[static_cast<size_t>(c)] = moment;
    for (int c : {1, 3, 5, 7}) t.columnUnits[static_cast<size_t>(c)] = force;
    int r = 2;
    for (const ColumnAction& a : actions) {
        const CurveCrossings x = FindCurveCrossings(p, kind, v, a);
        t.SetCellValue(r, 0, a.moment);
        t.SetCellValue(r, 1, a.axial);
        t.SetCellText(r, 8, a.label);
        if (!x.momentLine.empty()) t.SetCellValue(r, 3, x.momentLine[0].second);
        if (!x.diagonal.empty()) {
            t.SetCellValue(r, 4, x.diagonal[0].first);
            t.SetCellValue(r, 5, x.diagonal[0].second);
        }
        if (!x.axialLine.empty()) t.SetCellValue(r, 6, x.axialLine[0].first);
        if (x.momentLine.size() > 1) t.SetCellValue(r, 7, x.momentLine[1].second);
        ++r;
    }
    return t;
}

std::vector<flexreport::Table> OutColumn::BuildInteractionTables(int reportId, int p,
                                                                 const std::vector<ColumnAction>& actions) {
    using namespace columntables;
    std::vector<flexreport::Table> tables;
    const int kind = KindOfReport(reportId);
    if (kind < 0) return tables;
    // "Rotation %g" with the rotation in degrees.
    std::string rotationText = LoadStr(12832);
    char angle[32];
    std::snprintf(angle, sizeof angle, "%g", static_cast<double>(DesignPointOf(p).rotation));
    if (const size_t at = rotationText.find("%g"); at != std::string::npos) rotationText.replace(at, 2, angle);
    const int variants = variantCounts.Get(p, kind);
    for (int v = 1; v <= variants; ++v) {
        const InteractionCurveInfo k = curveInfo.Get(p, kind, v);
        flexreport::Table t;
        t.headerText = WithLabel(LoadStr(33764), variantLabels.Get(p, kind, v).c_str(), rotationText);
        t.headerRowCount = 2;
        t.SetColumnCount(12);
        t.SetRowCount(k.Last() + 2);
        for (int c = 0; c < 12; ++c) t.SetCellText(0, c, LoadStr(c == 11 ? 33765 : 33753 + c));
        // The moment and the force of a point are its design values (phi
        // times the nominal ones), in the units in use.
        t.SetCellText(0, 1, "\xCF\x86M");
        t.SetCellText(0, 2, "\xCF\x86N");
        t.columnUnits[1] = UnitConverter::GetQuantityUnit(11);
        t.columnUnits[2] = UnitConverter::GetQuantityUnit(10);
        t.columnUnits[0] = kUnitCount;
        for (int c : {3, 4, 6}) t.columnUnits[static_cast<size_t>(c)] = kUnitDecimal;
        t.columnUnits[11] = kUnitText;
        // Every quantity in the units in use: the neutral axis a length, the
        // buckling load a force, the magnified moment a moment. The
        // curvature is per the length unit's own kind (1/m, 1/ft) and EI a
        // flexural stiffness, each caption's power of ten the one that
        // suits its unit (a column's EI is some 10^13 N mm2, 10^6 kip in2).
        // Departure: the captions "Curvature x 10E-6" (per mm) and "EI x
        // 10E12" with no unit hold only for N and mm.
        const int stiffness = UnitConverter::GetQuantityUnit(16);
        const int eiPower = stiffness == kStiffnessSI ? 12 : 6;
        t.columnUnits[5] = UnitConverter::GetQuantityUnit(4);
        t.columnUnits[7] = PerLengthUnit(t.columnUnits[5]);
        t.columnUnits[8] = stiffness;
        // The slenderness of a code checked by an additional eccentricity
        // (EN 1992 e2, the BS 8110 family and IS 456 au) holds that length
        // where the others hold the buckling load: "es", in the length unit,
        // as the report text names it. Departure: a "Buckling Load" column
        // of forces would show that length / 1000 as a force.
        const bool byLoad = columnreporttext::UsesBucklingLoad(designCode);
        t.columnUnits[9] = UnitConverter::GetQuantityUnit(byLoad ? 10 : 4);
        if (!byLoad) t.SetCellText(0, 9, "es");
        t.columnUnits[10] = UnitConverter::GetQuantityUnit(11);
        t.SetCellText(0, 7, WithPower(LoadStr(33760), -3));
        t.SetCellText(0, 8, WithPower(LoadStr(33761), eiPower));
        const double eiScale = std::pow(10.0, eiPower);
        if (kind != kSlenderness) t.hiddenColumns = {9, 10};
        // The neutral-axis ratio over the variant's own effective depth, as
        // the pure-moment remark states it.
        const double d = effectiveDepth.Get(p, kind, v);
        for (int i = 1; i <= k.Last(); ++i) {
            const InteractionPoint pt = interactionPoints.Get(p, kind, v, i);
            const int r = i + 1;
            t.SetCellValue(r, 0, i);
            t.SetCellValue(r, 1, static_cast<double>(pt.phi) * pt.moment);
            t.SetCellValue(r, 2, static_cast<double>(pt.phi) * pt.axial);
            t.SetCellValue(r, 3, pt.phi);
            // The squash point's neutral axis lies at infinity: its depth
            // and ratio are "-", as a table shows a value that does not
            // apply. Departure: the placeholder 99999 (in the length unit
            // shown, 99999 ft in US units) printed a depth the section
            // does not have.
            const bool squash = i == 1 && pt.neutralAxisDepth != 0.0f;
            if (squash) {
                t.SetCellText(r, 4, "-");
                t.SetCellText(r, 5, "-");
            } else {
                t.SetCellValue(r, 4, d > 0.0 ? pt.neutralAxisDepth / d : 0.0);
                t.SetCellValue(r, 5, pt.neutralAxisDepth);
            }
            t.SetCellValue(r, 6, pt.compressionFaceStrain);
            // Curvature per mm x 10^6 = per m x 10^3; EI = M / curvature in
            // kNm mm = 10^6 N mm2.
            t.SetCellValue(r, 7, i == 1 ? 0.0 : pt.curvature * 1.0e6);
            t.SetCellValue(r, 8,
                           pt.curvature != 0.0f ? static_cast<double>(pt.moment) / pt.curvature * 1.0e6 / eiScale : 0.0);
            t.SetCellValue(r, 9, byLoad ? pt.bucklingLoad / 1000.0 : pt.bucklingLoad);
            t.SetCellValue(r, 10, pt.magnifiedMoment);
            std::string remark;
            if (i == 1) remark = LoadStr(33768) + FormatLength(plasticCentroidDepth.Get(p, kind, v));
            else if (i == k.Decompression()) remark = LoadStr(33766);
            else if (i == k.PureMoment()) remark = LoadStr(33769) + FormatLength(effectiveDepth.Get(p, kind, v));
            else if (i == k.Balanced()) remark = LoadStr(33767);
            t.SetCellText(r, 11, remark);
        }
        tables.push_back(std::move(t));
        if (!actions.empty()) tables.push_back(BuildIntersectionTable(p, kind, v, rotationText, actions));
    }
    return tables;
}
