#include "foundation/UnitContext.h"

#include "foundation/UnitFormat.h"
#include "foundation/UnitOfSystem.h"

namespace {

const UnitPrecisionGroup kGroups[] = {
    {694, false, 5}, {690, false, 6}, {693, false, 7}, {692, true, 0}, {691, true, 1},
    {680, false, 6}, {681, false, 6}, {682, false, 6}, {683, false, 6}, {684, false, 6},
    {741, false, 6}, {743, false, 6}, {745, false, 6},
    {422, false, 6}, {420, false, 6}, {424, false, 6},
    {533, false, 6}, {787, false, 6}, {534, false, 6}, {788, false, 6}, {535, false, 6}, {789, false, 6},
    {521, false, 7}, {522, false, 7},
    {421, false, 6}, {425, false, 6},
    {670, false, 4}, {671, false, 4},
    {700, false, 6}, {701, false, 6},
    {712, false, 6}, {714, false, 6}, {731, false, 6},
    {713, false, 6}, {720, false, 6}, {721, false, 6}, {732, false, 6},
    {711, false, 6}, {730, false, 6}, {426, false, 6}, {427, false, 6}, {733, false, 6},
    {738, false, 6}, {736, false, 6}, {737, false, 6},
    {657, false, 6}, {658, false, 6}, {659, false, 6}, {660, false, 6}, {661, false, 6}, {662, false, 6},
    {784, false, 8}, {785, false, 8}, {786, false, 8},
    {553, false, 6}, {552, false, 6},
};

BuiltinUnitContext g_builtinUnits;
UnitContext* g_units = nullptr;

}  // namespace

const std::vector<UnitPrecisionGroup>& UnitPrecisionGroups() {
    static const std::vector<UnitPrecisionGroup> groups(std::begin(kGroups), std::end(kGroups));
    return groups;
}

const UnitPrecisionGroup* FindUnitPrecisionGroup(int unitId) {
    for (const UnitPrecisionGroup& g : kGroups)
        if (g.unitId == unitId) return &g;
    return nullptr;
}

int DefaultUnitPrecision(int unitId) {
    if (const UnitPrecisionGroup* g = FindUnitPrecisionGroup(unitId)) return g->defaultOption - 4;
    if (unitId == 655) return 2;
    if (unitId == 735 || unitId == 790) return 0;
    return 4;
}

int UnitContext::GetUnitFormatId() const {
    CUserDefinedFormat* format = GetUnitFormat();
    return (format ? format : CUserDefinedFormat::GetTempFormat())->GetFormatId();
}

int UnitContext::GetPrecision(int unitId) const { return DefaultUnitPrecision(unitId); }

UnitContext& Units() { return g_units ? *g_units : g_builtinUnits; }

void SetUnitContext(UnitContext* context) { g_units = context; }

int UnitOfSystem(int si, int metric, int imperial) {
    switch (Units().GetUnitFormatId()) {
    case 0: return si;
    case 1: return metric;
    case 2: return imperial;
    default: return 652;
    }
}
