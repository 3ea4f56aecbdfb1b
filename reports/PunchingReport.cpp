// The "Punching" report: one table per critical section (the column head
// and, where the frame has drop panels, the drop face), one row per
// support, in the columns of the design code's family.
#include <memory>
#include <string>

#include "design/OutPunchShear.h"
#include "design/shear/PunchingRules.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitFormat.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "platform/StringTable.h"
#include "reports/FrameResultTables.h"
#include "reports/ReportGrid.h"

namespace frameresults {

namespace {

struct PunchUnits {
    int length, areaPerLength, moment, stress, fourth, area, force;
};

PunchUnits UnitsOfSystem() {
    switch (Units().GetUnitFormatId()) {
        case 1: return {690, 534, 736, 659, 420, 681, 730};
        case 2: return {692, 535, 737, 660, 424, 683, 733};
        default: return {694, 533, 738, CUnitFormatProvider::IsStressLabelMPa() ? 657 : 658, 422, 680, 711};
    }
}

// A column of the table: its caption, unit and what it shows.
struct PunchColumn {
    int caption, unit;
    int quantity;  // 1 to 15 tableValues; 0 text or reinforcement below
    enum Source { kValue, kReinforcement, kSideBeam, kTransfer, kResult } source = kValue;
};

}  // namespace

CGlyph* BuildPunchingTables(OutPunchShear& item, PrintViewState* view) {
    const auto* spans = dynamic_cast<InSpansDataSet*>(item.GetDataSet(1, 0));
    const auto* columns = dynamic_cast<InColumnsDataSet*>(item.GetDataSet(2, 0));
    const auto* layers = dynamic_cast<InLayersDataSet*>(item.GetDataSet(6, 0));
    if (!spans) return nullptr;
    const int n = spans->numOfSpans + 1;
    if (!item.CoversSupports(n)) return nullptr;
    const punching::Family family = punching::FamilyOf(item.designCode);
    const PunchUnits u = UnitsOfSystem();
    using C = PunchColumn;
    std::vector<PunchColumn> cols = {
        {33379, 654, 0, C::kResult},  // replaced by the column label
        {33352, 652, 1},
        {33353, u.length, 2},
        {33354, u.length, 3},
        {33355, u.length, 4},
        {33356, u.length, 5},
        {family == punching::Family::ACI318 ? 33357 : 33358, u.stress, 6},
        {33212, u.stress, 7},
        {33398, u.areaPerLength, 8},
        {33250, u.force, 9},
        {33360, u.moment, 10},
    };
    switch (family) {
        case punching::Family::ACI318:
            cols.push_back({33361, u.fourth, 11});
            cols.push_back({33364, u.length, 12});
            cols.push_back({33369, u.stress, 13});
            cols.push_back({33370, u.stress, 14});
            cols.push_back({33377, u.stress, 15});
            cols.push_back({33376, u.area, 0, C::kReinforcement});
            break;
        case punching::Family::Eurocode2:
        case punching::Family::BS8110:
            cols.push_back({33363, u.force, 11});
            cols.push_back({family == punching::Family::Eurocode2 ? 33367 : 33366, u.force, 12});
            cols.push_back({family == punching::Family::Eurocode2 ? 33373 : 33372, u.force, 14});
            cols.push_back({33376, u.area, 0, C::kReinforcement});
            break;
        default:
            cols.push_back({33362, u.force, 11});
            cols.push_back({33365, u.force, 12});
            cols.push_back({33368, u.force, 13});
            cols.push_back({33371, u.force, 14});
            cols.push_back({33374, 654, 0, C::kSideBeam});
            cols.push_back({33385, 654, 0, C::kTransfer});
            cols.push_back({33375, u.areaPerLength, 0, C::kReinforcement});
            break;
    }
    cols.push_back({33378, 654, 0, C::kResult});

    auto root = std::make_unique<CGlyph>(view);
    root->SetHeaderText(LoadStr(21743));  // "Punching"
    const bool drops = layers && layers->partLayer.Get(InLayersDataSet::kDropUnderSlab) != -1;
    for (int e = 1; e <= (drops ? 2 : 1); ++e) {
        auto* grid = new CReportGrid(view);
        root->AddChild(grid);
        grid->SetHeaderText(LoadStr(e == 1 ? 33419 : 33381));
        const int count = static_cast<int>(cols.size());
        grid->SetColumnCount(count);
        grid->SetRowCount(n + 2);
        grid->SetHeaderRowCount(2);
        grid->SetHeaderColumnCount(0);
        for (int c = 0; c < count; ++c) {
            grid->SetCellText(0, c, LoadStr(cols[c].caption));
            grid->SetColumnUnit(cols[c].unit, c);
        }
        for (int s = 1; s <= n; ++s) {
            const int row = s + 1;
            grid->SetCellText(row, 0, columns ? columns->GetColumnLabel(s) : std::to_string(s));
            for (int c = 1; c < count; ++c) {
                const PunchColumn& col = cols[c];
                switch (col.source) {
                    case C::kValue: grid->SetCellValue(row, c, item.tableValues.Get(e, col.quantity, s)); break;
                    case C::kReinforcement: {
                        // 99999 marks a section that ties cannot save: the
                        // result column says why, the cell stays empty.
                        const float req = item.shearReinforcement.Get(e, s);
                        if (req < punching::kFails - 1.0) grid->SetCellValue(row, c, req);
                        else grid->SetCellText(row, c, std::string());
                        break;
                    }
                    case C::kSideBeam: grid->SetCellText(row, c, item.sideBeamText.Get(s).c_str()); break;
                    case C::kTransfer: grid->SetCellText(row, c, item.momentTransferText.Get(s).c_str()); break;
                    case C::kResult: grid->SetCellText(row, c, item.resultText.Get(e, s).c_str()); break;
                }
            }
        }
    }
    return root.release();
}

}  // namespace frameresults
