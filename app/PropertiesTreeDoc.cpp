#include "app/PropertiesTreeDoc.h"

#include "app/ConfigSetting.h"
#include "platform/Archive.h"

namespace proptree {

constexpr int kStrOwner = 483;  // "Properties"

struct FixedNode {
    int index, label, parent, type, state;
    bool disabled;
};

// The nodes outside the precision groups.
constexpr FixedNode kFixed[] = {
    {0, 415, -1, kNodeFolder, kStateCollapsed, false},
    {1, 416, 0, kNodeFolder, kStateCollapsed, false},
    {2, 488, 1, kNodeRadio, kStateOff, true},
    {3, 455, 1, kNodeRadio, kStateOff, false},
    {4, 31022, 1, kNodeRadio, kStateOn, false},
    {5, 31024, 1, kNodeRadio, kStateOff, false},
    {6, 31023, 1, kNodeRadio, kStateOff, false},
    {7, 418, 0, kNodeFolder, kStateCollapsed, false},
    {51, 448, 40, kNodeCheckBox, kStateOn, false},
    {52, 13358, 0, kNodeFolder, kStateCollapsed, false},
    {88, 33293, 0, kNodeFolder, kStateCollapsed, false},
    {110, 33294, 0, kNodeFolder, kStateCollapsed, false},
    {132, 33295, 0, kNodeFolder, kStateCollapsed, false},
    {175, 33296, 0, kNodeFolder, kStateCollapsed, false},
    {190, 33297, 0, kNodeFolder, kStateCollapsed, false},
    {205, 33298, 0, kNodeFolder, kStateCollapsed, false},
    {220, 419, 0, kNodeFolder, kStateCollapsed, false},
    {235, 33299, 0, kNodeFolder, kStateCollapsed, false},
    {257, 33300, 0, kNodeFolder, kStateCollapsed, false},
    {286, 33301, 0, kNodeFolder, kStateCollapsed, false},
    {322, 13360, 0, kNodeFolder, kStateCollapsed, false},
    {344, 31020, 0, kNodeFolder, kStateCollapsed, false},
    {345, 31022, 344, kNodeFolder, kStateExpanded, false},
    {346, 459, 345, kNodeRadio, kStateOn, false},
    {347, 461, 345, kNodeRadio, kStateOff, false},
    {362, 454, 344, kNodeFolder, kStateExpanded, false},
    {377, 487, 344, kNodeFolder, kStateExpanded, false},
    {392, 33092, 0, kNodeFolder, kStateCollapsed, false},
    {414, 31021, 0, kNodeFolder, kStateCollapsed, false},
    {415, 475, 414, kNodeItem, kStateOff, false},
    {416, 479, 414, kNodeItem, kStateOff, false},
    {417, 14318, 414, kNodeItem, kStateOff, false},
    {418, 33676, 414, kNodeItem, kStateOff, false},
    {419, 45056, 0, kNodeFolder, kStateCollapsed, false},
};

// One precision group: its header folder, followed by its option nodes.
struct Group {
    int header, label, folder, unit, defaultOption;
    bool inchFractions() const { return unit == 692 || unit == 691; }
    int firstOption() const { return inchFractions() ? 0 : 4; }
    int optionCount() const { return inchFractions() ? 10 : 6; }
};

constexpr Group kGroups[] = {
    {8, 694, 7, 694, 5},        {15, 31026, 7, 690, 6},     {22, 31027, 7, 693, 7},
    {29, 31028, 7, 692, 0},     {40, 31029, 7, 691, 1},     {53, 680, 52, 680, 6},
    {60, 681, 52, 681, 6},      {67, 682, 52, 682, 6},      {74, 683, 52, 683, 6},
    {81, 684, 52, 684, 6},      {89, 741, 88, 741, 6},      {96, 743, 88, 743, 6},
    {103, 745, 88, 745, 6},     {111, 422, 110, 422, 6},    {118, 420, 110, 420, 6},
    {125, 424, 110, 424, 6},    {133, 533, 132, 533, 6},    {140, 787, 132, 787, 6},
    {147, 534, 132, 534, 6},    {154, 788, 132, 788, 6},    {161, 535, 132, 535, 6},
    {168, 789, 132, 789, 6},    {176, 521, 175, 521, 7},    {183, 522, 175, 522, 7},
    {191, 421, 190, 421, 6},    {198, 425, 190, 425, 6},    {206, 670, 205, 670, 4},
    {213, 671, 205, 671, 4},    {221, 700, 220, 700, 6},    {228, 701, 220, 701, 6},
    {236, 712, 235, 712, 6},    {243, 714, 235, 714, 6},    {250, 731, 235, 731, 6},
    {258, 713, 257, 713, 6},    {265, 720, 257, 720, 6},    {272, 721, 257, 721, 6},
    {279, 732, 257, 732, 6},    {287, 711, 286, 711, 6},    {294, 730, 286, 730, 6},
    {301, 426, 286, 426, 6},    {308, 427, 286, 427, 6},    {315, 733, 286, 733, 6},
    {323, 738, 322, 738, 6},    {330, 736, 322, 736, 6},    {337, 737, 322, 737, 6},
    {348, 459, 345, 657, 6},    {355, 461, 345, 658, 6},    {363, 471, 362, 659, 6},
    {370, 465, 362, 660, 6},    {378, 464, 377, 661, 6},    {385, 472, 377, 662, 6},
    {393, 784, 392, 784, 8},    {400, 785, 392, 785, 8},    {407, 786, 392, 786, 8},
    {420, 553, 419, 553, 6}, {427, 552, 419, 552, 6},
};

// Labels of the option indexes 0..9.
constexpr int kOptionLabels[10] = {437, 438, 441, 443, 432, 434, 436, 445, 497, 500};

const Group* FindGroup(int unitId) {
    for (const Group& g : kGroups)
        if (g.unit == unitId) return &g;
    return nullptr;
}

}  // namespace proptree

using proptree::Group;

CPropertiesTreeDoc* CPropertiesTreeDoc::GetInstance() {
    static CPropertiesTreeDoc instance;
    return &instance;
}

CPropertiesTreeDoc::CPropertiesTreeDoc() : CTreeDoc(nullptr, proptree::kStrOwner) { InitTree(); }

void CPropertiesTreeDoc::InitTree() {
    RemoveAllItems();
    SetCount(kNodeCount);
    for (const proptree::FixedNode& n : proptree::kFixed)
        SetItemFields(n.index, -1, n.label, n.parent, n.type, n.state, n.disabled);
    for (const Group& g : proptree::kGroups) {
        SetItemFields(g.header, -1, g.label, g.folder, kNodeFolder, kStateExpanded, false);
        for (int k = 0; k < g.optionCount(); ++k) {
            const int option = g.firstOption() + k;
            SetItemFields(g.header + 1 + k, option, proptree::kOptionLabels[option], g.header, kNodeRadio,
                          option == g.defaultOption ? kStateOn : kStateOff, false);
        }
    }
}

void CPropertiesTreeDoc::Reset(int unitsNode) {
    InitTree();
    SelectUnitsNode(unitsNode);
}

CTreeDoc* CPropertiesTreeDoc::Clone(CDruxDoc* owner) const {
    auto* copy = new CPropertiesTreeDoc();
    copy->CopyNodesFrom(*this);
    copy->SetName(GetName());
    (void)owner;
    return copy;
}

void CPropertiesTreeDoc::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        CTreeDoc::Serialize(ar);
        return;
    }
    CTreeDoc read(nullptr);
    read.Serialize(ar);
    if (read.GetCount() < kNodeCount || read.GetCount() > kMaxNodeCount) ar.Fail(ArchiveException::badIndex);
    const std::string name = GetName();
    CopyNodesFrom(read);
    SetName(name);
    const int version = CConfigSetting::GetSerializeVersion(ar);
    if (version != 0 && version <= 6015)
        AddItem(CTreeItemDoc(-1, 33676, kNodeFonts, kNodeItem, kStateOff));
    if (GetNodeState(kNodeSavedDocumentFormat) == kStateOn) {
        SetNodeState(kNodeSavedDocumentFormat, kStateOff);
        SetNodeState(kNodeUserDefined, kStateOn);
    }
}

int CPropertiesTreeDoc::GetPrecision(int unitId) const {
    if (const Group* g = proptree::FindGroup(unitId)) {
        const int shift = g->inchFractions() ? 4 : 0;
        for (int k = 0; k < g->optionCount(); ++k) {
            const int node = g->header + 1 + k;
            if (IsValidIndex(node) && CTreeDoc::GetNodeState(node) == kStateOn) return k - shift;
        }
        return -1 - shift;
    }
    if (unitId == 655) return 2;
    if (unitId == 735 || unitId == 790) return 0;
    return 4;
}

bool CPropertiesTreeDoc::SetPrecision(int unitId, int code) {
    const Group* g = proptree::FindGroup(unitId);
    if (!g) return false;
    const int k = code + (g->inchFractions() ? 4 : 0);
    if (k < 0 || k >= g->optionCount()) return false;
    SelectRadioItem(g->header + 1 + k);
    return true;
}

std::string CPropertiesTreeDoc::GetFeetInchSeparator() const {
    return CTreeDoc::GetNodeState(kNodeDelimiter) == kStateOn ? "-" : " ";
}

void CPropertiesTreeDoc::SetFeetInchDelimiter(bool on) { SetNodeState(kNodeDelimiter, on ? kStateOn : kStateOff); }

int CPropertiesTreeDoc::GetUnitsType() const {
    for (int node : {kNodeSI, kNodeMetric, kNodeImperial})
        if (CTreeDoc::GetNodeState(node) == kStateOn) return node;
    return 3;
}

int CPropertiesTreeDoc::GetSelectedUnitsNode() const {
    for (int node = kNodeSavedDocumentFormat; node <= kNodeImperial; ++node)
        if (CTreeDoc::GetNodeState(node) == kStateOn) return node;
    return kNodeSI;
}

bool CPropertiesTreeDoc::SelectUnitsNode(int node) {
    if (node < kNodeSavedDocumentFormat || node > kNodeImperial) return false;
    for (int k = kNodeSavedDocumentFormat; k <= kNodeImperial; ++k) SetNodeState(k, k == node ? kStateOn : kStateOff);
    return true;
}

bool CPropertiesTreeDoc::ClickNode(int index) {
    if (!IsValidIndex(index) || IsItemDisabled(index)) return false;
    switch (GetNodeType(index)) {
    case kNodeCheckBox:
        SetNodeState(index, CTreeDoc::GetNodeState(index) == kStateOn ? kStateOff : kStateOn);
        return true;
    case kNodeRadio:
        if (index >= kNodeSavedDocumentFormat && index <= kNodeImperial) return SelectUnitsNode(index);
        SelectRadioItem(index);
        return true;
    default:
        return false;
    }
}

void CPropertiesTreeDoc::ToggleSavedFormatAvailability() {
    if (CTreeDoc::GetNodeState(kNodeSavedDocumentFormat) == kStateOn) SelectUnitsNode(kNodeUserDefined);
    SetItemDisabled(kNodeSavedDocumentFormat, !IsItemDisabled(kNodeSavedDocumentFormat), false);
}
