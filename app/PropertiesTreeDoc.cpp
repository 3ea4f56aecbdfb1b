#include "app/PropertiesTreeDoc.h"

namespace {

// A precision group: the unit it serves, whether it offers the inch
// fractions (options 0..9, else 4..9) and its default option. Options 0-3
// are 1/16, 1/8, 1/4 and 1/2 inch, options 4-9 are 0 to 5 decimals, so the
// precision code is always the option index minus 4.
struct PrecisionGroup {
    int unitId;
    bool inchFractions;
    int defaultOption;
};

const PrecisionGroup kGroups[] = {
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

const PrecisionGroup* FindGroup(int unitId) {
    for (const PrecisionGroup& g : kGroups)
        if (g.unitId == unitId) return &g;
    return nullptr;
}

}  // namespace

CPropertiesTreeDoc* CPropertiesTreeDoc::GetInstance() {
    static CPropertiesTreeDoc instance;
    return &instance;
}

CPropertiesTreeDoc::CPropertiesTreeDoc() { Reset(); }

void CPropertiesTreeDoc::Reset() {
    options_.clear();
    for (const PrecisionGroup& g : kGroups) options_[g.unitId] = g.defaultOption;
    delimiter_ = true;
    stressMPa_ = true;
    unitsNode_ = kNodeSI;
}

int CPropertiesTreeDoc::GetPrecision(int unitId) const {
    if (const PrecisionGroup* g = FindGroup(unitId)) {
        auto it = options_.find(unitId);
        int option = it == options_.end() ? g->defaultOption : it->second;
        return option - 4;
    }
    if (unitId == 655) return 2;
    if (unitId == 735 || unitId == 790) return 0;
    return 4;
}

bool CPropertiesTreeDoc::SetPrecision(int unitId, int code) {
    const PrecisionGroup* g = FindGroup(unitId);
    if (!g) return false;
    int lowest = g->inchFractions ? -4 : 0;
    if (code < lowest || code > 5) return false;
    options_[unitId] = code + 4;
    return true;
}

std::string CPropertiesTreeDoc::GetFeetInchSeparator() const { return delimiter_ ? "-" : " "; }

void CPropertiesTreeDoc::SetFeetInchDelimiter(bool on) { delimiter_ = on; }

int CPropertiesTreeDoc::GetNodeState(int index) const {
    auto state = [](bool on) { return on ? kStateOn : kStateOff; };
    switch (index) {
    case kNodeSavedDocumentFormat:
    case kNodeUserDefined:
    case kNodeSI:
    case kNodeMetric:
    case kNodeImperial:
        return state(unitsNode_ == index);
    case kNodeDelimiter:
        return state(delimiter_);
    case kNodeStressMPa:
        return state(stressMPa_);
    case kNodeStressNmm2:
        return state(!stressMPa_);
    default:
        return 0;
    }
}

int CPropertiesTreeDoc::GetUnitsType() const {
    for (int node : {kNodeSI, kNodeMetric, kNodeImperial})
        if (unitsNode_ == node) return node;
    return 3;
}

int CPropertiesTreeDoc::GetSelectedUnitsNode() const {
    return unitsNode_ >= kNodeSavedDocumentFormat && unitsNode_ <= kNodeImperial ? unitsNode_ : kNodeSI;
}

bool CPropertiesTreeDoc::SelectUnitsNode(int node) {
    if (node < kNodeSavedDocumentFormat || node > kNodeImperial) return false;
    unitsNode_ = node;
    return true;
}
