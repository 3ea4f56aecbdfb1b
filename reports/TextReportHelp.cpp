#include "reports/TextReportHelp.h"

#include "ui/tree/TreeDoc.h"

namespace textreporthelp {

namespace {

constexpr int kLabelText = 21724;
constexpr int kLabelFlexuralDesign = 21740;
constexpr int kLabelCombinations = 21485;
constexpr int kLabelDeflections = 21486;
constexpr int kLabelLoadCases = 21732;

bool IsStripOrPattern(int label) {
    return label == 33021 || label == 33022 || label == 33867 || label == 33868 || label == 33869;
}

// The service-like texts: the flexural design's page or the combinations'.
std::string DesignOrCombination(int g, const char* designTopic) {
    if (g == kLabelFlexuralDesign) return designTopic;
    if (g == kLabelCombinations) return "frame_load_combinations.htm";
    return std::string();
}

}  // namespace

std::string TopicForNode(const CTreeDoc& tree, int item) {
    if (!tree.IsValidIndex(item)) return std::string();
    int node = item;
    int label = tree.GetLabelId(node);
    if (label == kLabelText && tree.IsValidIndex(tree.GetParentIndex(node))) {
        node = tree.GetParentIndex(node);
        label = tree.GetLabelId(node);
    }
    // G: the item's grandparent, or the node above a strip or pattern node.
    const int parent = tree.GetParentIndex(item);
    const int grand = tree.IsValidIndex(parent) ? tree.GetParentIndex(parent) : -1;
    int g = tree.IsValidIndex(grand) ? tree.GetLabelId(grand) : -1;
    if (tree.IsValidIndex(grand) && IsStripOrPattern(g)) {
        const int above = tree.GetParentIndex(grand);
        if (above > 0) g = tree.GetLabelId(above);
    }
    switch (label) {
    case 413: return g == kLabelFlexuralDesign ? "frame_flexural_design_reinforcement.htm" : "";
    case 13361: return g == kLabelFlexuralDesign ? "frame_flexural_design_ultimate.htm" : "";
    case 13365: return DesignOrCombination(g, "frame_flexural_design_transfer.htm");
    case 13401: return "frame_characterictics_service.htm";
    case 21486: return "frame_deflection.htm";
    case 21726: return "frame_warnings.htm";
    case 21727: return "frame_properties.htm";
    case 21729: return "frame_tendon_forces.htm";
    case 21730: return "secondary_forces.htm";
    case 21735:
    case 33888: return DesignOrCombination(g, "frame_flexural_design_service.htm");
    case 21737: return "frame_column_actions.htm";
    case 21742: return "frame_shear_beam.htm";
    case 21743: return "frame_shear_design_punching.htm";
    case 33235: return "frame_detailed_reinforcement.htm";
    case 33243: return "tendon_actions.htm";
    case 33244: return "frame_reinforcement_layout.htm";
    default: break;
    }
    if (g == kLabelCombinations) return "frame_load_combinations.htm";
    if (g == kLabelDeflections) return "frame_deflection.htm";
    if (g == kLabelLoadCases) return "frame_load_cases.htm";
    return kContents;
}

}  // namespace textreporthelp
