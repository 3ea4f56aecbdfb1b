// The "Beam" text report of the beam shear design: per span a table of
// every location of its shear range (the design actions, the section, the
// capacities, the required reinforcement and the spacing of each set) and
// the span's design comments; the set headings and the column units that
// the charts share.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "design/OutBeamShear.h"
#include "design/flexure/FlexureItems.h"
#include "design/flexure/reports/ReportRecords.h"
#include "document/DruxDoc.h"
#include "document/GridDataItem.h"
#include "foundation/Language.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "platform/StringTable.h"

namespace beamsheartable {

constexpr int kSpan = 21346;
constexpr int kCaptions[OutBeamShear::kTableColumns] = {
    15101,  // Locat
    33250,  // V*
    33360,  // Mv*
    34025,  // Pv
    45007,  // Mdec
    45008,  // d
    33097,  // Ast
    33251,  // bv
    45009,  // phi Vuc
    45010,  // phi Vut
    33252,  // phi Vu
    33253,  // Phi Vumax
    45061,  // phi VuMin
    45062,  // phi Vus
    45063,  // Theta
    33254,  // Asv/s
    33249,  // Spacing of Sets (over the four set columns)
    0,     0, 0,
    33276,  // Minimum Legs
    33255,  // Shear Comments
};
constexpr int kNoShearSteel = 33246, kIgnored = 33647, kNoFlexureSteel = 61446, kWebTooSmall = 33247,
              kFails = 33248, kMinimumSteel = 33245, kLegs = 33400, kMin = 33648;
constexpr int kDesignComments = 79911;  // "Design Comments:-"
// The note under the tables: its heading, the AS 3600:2018 method, and the
// rule for shear reinforcement of each family of codes.
constexpr int kNoteHeading = 85211, kAs2018Method = 85205, kAs2018Rule = 85206, kAsLegacyRule = 85207,
              kAciRule = 85208, kEurocodeRule = 85209, kBsRule = 85210, kBsRuleCp65 = 85261, kBsRuleSabs = 85262, kBsRuleCp2013 = 85263, kIsRule = 85212, kCsaMethod = 85213,
              kCsaRule = 85214;
constexpr int kBarItem = 27, kBarTypeGrid = 27, kBarSizeGrid = 141;
constexpr int kMeshItem = 28, kMeshTypeGrid = 28, kMeshSizeGrid = 127;
constexpr int kUnitText = 654, kUnitCount = 735, kUnitNone = 652;
constexpr int kDegrees = 86991;  // the label of an angle's plain number
constexpr float kIgnoredCode = 8888.0f, kNoSteelCode = 9999.0f;
constexpr float kNoValueFloor = 99998.0f;  // 99999 and above: no value
constexpr double kPi = 3.14159265358979323846;

// The text of a cell of a materials item (grid, field 0, record, sub).
std::string MaterialText(CDruxDoc* doc, int item, int grid, int record, int sub) {
    CGridDataItem* data = doc ? doc->GetDataItem(item, 0) : nullptr;
    if (!data || record < 0 || sub < 0) return std::string();
    CellValueRef v;
    if (!data->GetCellValuePointer(v, 0, record, grid, sub, nullptr)) return std::string();
    const CStr* t = v.AsText();
    return t && t->c_str() ? std::string(t->c_str()) : std::string();
}

// The unit system in use: 0 SI, 1 Metric, 2 Imperial, -1 the user's own.
int UnitSystemInUse() {
    if (const CUserDefinedFormat* format = CUnitFormatProvider::GetFormatInUse()) {
        const CUnitFormat* source = format->GetSourceFormat();
        if (source == CSIFormat::GetInstance()) return 0;
        if (source == CMetricFormat::GetInstance()) return 1;
        if (source == CImperialFormat::GetInstance()) return 2;
    }
    return -1;
}

// The columns whose record fields use 99999 for "no limit" or "not
// applicable" (the capacities and the required reinforcement): such a cell
// stays empty rather than print the marker as a number.
bool TakesNoValueMarker(int column) { return (column >= 8 && column <= 13) || column == 15; }
void SetShownValue(flexreport::Table& t, int row, int column, float value) {
    if (TakesNoValueMarker(column) && !(value < kNoValueFloor)) {
        t.SetCellText(row, column, std::string());
        return;
    }
    t.SetCellValue(row, column, value);
}

bool AllSpacingsZero(const ShearLocationRecord& r) {
    return r.setSpacing[0] == 0.0f && r.setSpacing[1] == 0.0f && r.setSpacing[2] == 0.0f && r.setSpacing[3] == 0.0f;
}

}  // namespace beamsheartable

int OutBeamShear::TableColumnUnitOf(int column, int unitSystem) {
    using namespace beamsheartable;
    if (column < 0 || column >= kTableColumns) return 0;
    if (column == 14) return kUnitNone;  // degrees, "#.#"
    if (column == 20) return kUnitCount;
    if (column == 21) return kUnitText;
    if (unitSystem < 0 || unitSystem > 2) return kUnitNone;
    auto pick = [&](int si, int metric, int imperial) { return unitSystem == 0 ? si : unitSystem == 1 ? metric : imperial; };
    switch (column) {
    case 0: return pick(694, 693, 691);  // mm / m / ft-in
    case 2:
    case 4: return pick(738, 736, 737);  // kNm / tm / kft
    case 5:
    case 7:
    case 16:
    case 17:
    case 18:
    case 19: return pick(694, 690, 692);  // mm / cm / in
    case 6: return pick(680, 681, 683);   // mm2 / cm2 / in2
    case 15: return pick(533, 534, 535);  // mm2/mm / cm2/cm / In2/In
    default: return pick(711, 730, 733);  // kN / tonne / kip
    }
}

int OutBeamShear::GetTableColumnUnit(int column) { return TableColumnUnitOf(column, beamsheartable::UnitSystemInUse()); }

std::string OutBeamShear::GetSetDescription(int set) const {
    using namespace beamsheartable;
    if (set < 2 || set > 5) return std::string();
    auto* reinf = dynamic_cast<InReinfDataSet*>(const_cast<OutBeamShear*>(this)->GetDataSet(13, 0));
    if (!reinf) return std::string();
    const int record = set == 5 ? minSetIndex + 2 : set;
    if (record < 0 || record >= reinf->generalReinf.GetExtent(0)) return std::string();
    const GeneralReinfRecord& g = reinf->generalReinf.Get(record);
    CDruxDoc* doc = document;
    // The bar by its size's name ("N10"), as the reinforcement input and the
    // layout tables name it: the size names already carry the type's letter,
    // so the type's name in front would read "D500NN10". The set's steel is
    // its kind (0 bars, 1 mesh) and its type's row in that kind's table, the
    // row the design takes its bar from. A size without a name falls back on
    // its type's.
    const int typeRow = g.materialRow, z = g.barSize;
    std::string name;
    if (g.steelType == 0) {
        name = MaterialText(doc, kBarItem, kBarSizeGrid, z, typeRow);
        if (name.empty()) name = MaterialText(doc, kBarItem, kBarTypeGrid, typeRow, 0);
    } else if (g.steelType == 1) {
        name = MaterialText(doc, kMeshItem, kMeshSizeGrid, z, typeRow);
        if (name.empty()) name = MaterialText(doc, kMeshItem, kMeshTypeGrid, typeRow, 0);
    }
    if (set == 5) return LoadStr(kMin) + " " + LoadStr(kLegs) + " " + name;
    return std::to_string(static_cast<int>(g.numberOfLegs)) + " " + LoadStr(kLegs) + " " + name;
}

std::vector<std::string> OutBeamShear::DesignCommentLines(int span) const {
    std::vector<std::string> lines;
    if (span < 0 || span >= designComments.GetExtent(0)) return lines;
    for (int c = 0; c < designComments.GetExtent(1); ++c) {
        const CStr text = designComments.Get(span, c);
        const char* t = text.c_str();
        if (!t || !*t) continue;
        if (lines.empty()) lines.push_back(LoadStr(beamsheartable::kDesignComments));
        lines.push_back(std::string("    -  ") + t);
    }
    return lines;
}

std::vector<std::string> OutBeamShear::MethodNoteLines() const {
    using namespace beamsheartable;
    std::vector<std::string> lines;
    auto add = [&](int id) { lines.push_back(std::string("    -  ") + LoadStr(id)); };
    switch (beamshear::FamilyOf(designCode)) {
        case beamshear::Family::AS3600_2018:
            add(kAs2018Method);
            add(kAs2018Rule);
            break;
        case beamshear::Family::AS3600Legacy: add(kAsLegacyRule); break;
        case beamshear::Family::ACI318: add(kAciRule); break;
        case beamshear::Family::Eurocode2: add(kEurocodeRule); break;
        case beamshear::Family::BS8110:
            add(beamshear::BritishTextId(designCode, kBsRule, kBsRuleCp65, kBsRuleSabs, kBsRuleCp2013));
            break;
        case beamshear::Family::IS456: add(kIsRule); break;
        case beamshear::Family::CSA_A23_3:
            add(kCsaMethod);
            add(kCsaRule);
            break;
        case beamshear::Family::None: break;
    }
    if (!lines.empty()) lines.insert(lines.begin(), LoadStr(kNoteHeading));
    return lines;
}

bool OutBeamShear::HasDesignComments(int first, int last) const {
    for (int s = 0; s < designComments.GetExtent(0); ++s)
        for (int c = std::max(0, first); c <= last && c < designComments.GetExtent(1); ++c) {
            const CStr text = designComments.Get(s, c);
            const char* t = text.c_str();
            if (t && *t) return true;
        }
    return false;
}

void OutBeamShear::BuildShearTables(std::vector<flexreport::Block>& out) const {
    using namespace beamsheartable;
    if (!IsCalculated()) return;
    CDruxDoc* doc = document;
    const OutXLocation* xloc = flexitems::ItemOf<OutXLocation>(doc);
    auto* spans = dynamic_cast<InSpansDataSet*>(const_cast<OutBeamShear*>(this)->GetDataSet(1, 0));
    if (!xloc || !spans) return;
    std::string sets[4];
    for (int k = 0; k < 4; ++k) sets[k] = GetSetDescription(k + 2);
    // AS 3600:2018's and AS 5100.5's concrete term has no decompression
    // moment or separate web-shear cracking capacity to show; CSA A23.3's
    // simplified method neither, but its Vc is shown.
    const bool hideFlexureShear = designCode == 11 || designCode == 13;
    const bool csa = designCode == 10;
    for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) {
        if (s < 0 || s >= xloc->spanPoints.GetExtent(0)) continue;
        int first = xloc->spanPoints.Get(s, spanpoints::kFirstShearPoint);
        int last = xloc->spanPoints.Get(s, spanpoints::kLastShearPoint);
        if (first <= 0 || last <= 0) {
            first = xloc->spanPoints.Get(s, spanpoints::kFirstPoint);
            last = xloc->spanPoints.Get(s, spanpoints::kLastPoint);
        }
        if (first <= 0 || last < first) continue;
        flexreport::Block block;
        block.table = std::make_unique<flexreport::Table>();
        flexreport::Table& t = *block.table;
        t.SetMargins(1, 1, 1, 0);
        t.headerText = LoadStr(kSpan) + LanguageWordSeparator() + std::to_string(s);
        t.headerRowCount = kTableHeaderRows;
        t.headerColumnCount = 0;
        t.SetColumnCount(kTableColumns);
        t.SetRowCount(kTableHeaderRows + last - first + 1);
        for (int c = 0; c < kTableColumns; ++c)
            if (kCaptions[c] != 0) t.SetCellText(0, c, LoadStr(kCaptions[c]));
        t.MergeCells(0, 16, 0, 19);
        for (int k = 0; k < 4; ++k) t.SetCellText(1, 16 + k, sets[k]);
        for (int c = 0; c < kTableColumns; ++c) {
            const int unit = GetTableColumnUnit(c);
            t.columnUnits[static_cast<size_t>(c)] = unit;
            // Theta is a plain number of degrees: its unit cell says so.
            t.SetCellText(kTableHeaderRows - 1, c, c == 14 ? LoadStr(kDegrees) : CUnitFormat::ShownUnitLabel(unit));
        }
        if (hideFlexureShear) t.hiddenColumns = {4, 8, 9};
        if (csa) t.hiddenColumns = {4, 9};
        const float spanStart = spans->spanPosition.Get(s, 1);
        for (int p = first; p <= last; ++p) {
            const int row = kTableHeaderRows + p - first;
            const ShearLocationRecord r = ResultAt(p);
            const float values[15] = {xloc->points.Get(p, 0) - spanStart,
                                      r.designShear,
                                      r.designMoment,
                                      r.prestressShear,
                                      r.decompressionMoment,
                                      r.effectiveDepth,
                                      r.tensionSteelArea,
                                      r.webWidth,
                                      r.concreteShearCapacity,
                                      r.webCrackingCapacity,
                                      r.shearCapacity,
                                      r.maxShearCapacity,
                                      r.minShearCapacity,
                                      r.steelShearCapacity,
                                      static_cast<float>(r.strutAngle * 180.0 / beamsheartable::kPi)};
            for (int c = 0; c < 15; ++c) SetShownValue(t, row, c, values[c]);
            // The comment rules in their order: the first that applies.
            std::string comment;
            bool steel = false;
            if (r.setSpacing[0] == kIgnoredCode) comment = LoadStr(kIgnored);
            else if (r.setSpacing[0] == kNoSteelCode) comment = LoadStr(kNoShearSteel);
            else if (r.effectiveDepth < 0.1f) comment = LoadStr(kNoFlexureSteel);
            else if (r.webWidth < 20.0f) comment = LoadStr(kWebTooSmall);
            else if (AllSpacingsZero(r) && r.minSteelCode == kSlabTooThinCode) {
                comment = LoadStr(beamshear::SlabTooThinCommentId(designCode));
            } else if (AllSpacingsZero(r)) {
                std::string capacity;
                UnitConverter::FormatValue(r.maxShearCapacity, GetTableColumnUnit(11), capacity, true, true);
                comment = LoadStr(kFails) + capacity;
            } else {
                steel = true;
                if (std::abs(r.minSteelCode) == 1) comment = LoadStr(kMinimumSteel);
            }
            SetShownValue(t, row, 15, steel ? r.steelRatio : 0.0f);
            for (int k = 0; k < 4; ++k) t.SetCellValue(row, 16 + k, steel ? r.setSpacing[k] : 0.0f);
            t.SetCellValue(row, 20, steel ? r.minimumLegs : 0.0f);
            t.SetCellText(row, 21, comment);
        }
        const std::vector<std::string> lines = DesignCommentLines(s);
        if (lines.empty()) t.margins[3] = 1.0f;
        out.push_back(std::move(block));
        if (lines.empty()) continue;
        flexreport::Block text;
        text.text = std::make_unique<flexreport::TextBlock>();
        text.text->margins[0] = 1.0f;
        text.text->margins[1] = 0.5f;
        text.text->margins[3] = 1.0f;
        text.text->lines = lines;
        out.push_back(std::move(text));
    }
    const std::vector<std::string> note = MethodNoteLines();
    if (!note.empty() && !out.empty()) {
        flexreport::Block text;
        text.text = std::make_unique<flexreport::TextBlock>();
        text.text->margins[0] = 1.0f;
        text.text->margins[1] = 0.5f;
        text.text->margins[3] = 1.0f;
        text.text->lines = note;
        out.push_back(std::move(text));
    }
}
