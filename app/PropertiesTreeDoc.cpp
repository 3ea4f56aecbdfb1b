#include "app/PropertiesTreeDoc.h"

#include "foundation/UnitContext.h"

using PrecisionGroup = UnitPrecisionGroup;

namespace {
const PrecisionGroup* FindGroup(int unitId) { return FindUnitPrecisionGroup(unitId); }
}  // namespace

CPropertiesTreeDoc* CPropertiesTreeDoc::GetInstance() {
    static CPropertiesTreeDoc instance;
    return &instance;
}

CPropertiesTreeDoc::CPropertiesTreeDoc() { Reset(); }

void CPropertiesTreeDoc::Reset() {
    options_.clear();
    for (const PrecisionGroup& g : UnitPrecisionGroups()) options_[g.unitId] = g.defaultOption;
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
