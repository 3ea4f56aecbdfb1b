#include "grid/GridHelp.h"

#include <vector>

#include "grid/GridBaseView.h"

namespace gridhelp {

namespace anchors {

const std::vector<const char*>& DesignZoneAnchors() {
    static const std::vector<const char*> a = {
        "Reinforcement_type",
        "Left_End_Reference_Column",
        "Distance_to_left_end_of_bar_from_Reference_Column",
        "Alternate_bar_stagger_length_at_left_end",
        "Cover_From_Concrete_Surface_to_the_Surface_of_the_Bar_at_left_end",
        "Right_End_Reference_Column_Number",
        "Distance_to_right_end_of_bar_from_Reference_Column",
        "Alternate_bar_stagger_length_at_right_end",
        "Cover_From_Concrete_Surface_to_the_Surface_of_the_Bar_at_right_end",
        "Maximum_Bar_Size",
        "Minimum_Bar_Size",
        "Preferred_bar_size",
        "Minimum_Number_of_Bars",
        "Maximum_Spacing_of_bars",
        "Minimum_Reinforcement_area_as_%_of_concrete_area",
        "Minimum_Reinforcement_placed_at",
        "Percentage_Reinforcement_in_Flange",
    };
    return a;
}

const std::vector<const char*>& UserBarAnchors() {
    static const std::vector<const char*> a = {
        "Reinforcement_type",
        "Left_End_Reference_Column",
        "Distance_to_left_end_of_bar_from_Reference_Column",
        "Alternate_bar_stagger_length_at_left_end",
        "Cover_From_Concrete_Surface_to_Bar_Surface_at_left_end",
        "%_Development_of_Left_End_of_Bar_in_Tension",
        "%_Development_of_Left_End_of_Bar_in_Compression",
        "Right_End_Reference_Column_Number",
        "Distance_to_right_end_of_bar_from_Reference_Column",
        "Alternate_bar_stagger_length_at_right_end",
        "Cover_From_Concrete_Surface_to_Bar_Surface_at_right_end",
        "%_Development_of_Right_End_of_Bar_in_Tension",
        "%_Development_of_Right_End_of_Bar_in_Compression",
        "Bar_Size",
        "Number_of_Bars",
        "Spacing_of_bars",
        "Mesh_full_width_of_Design_Cross-section",
        "Width_of_mesh",
        "Percentage_Reinforcement_in_Flange",
    };
    return a;
}

std::string Lookup(const std::vector<const char*>& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<size_t>(index)] : std::string();
}

}  // namespace anchors

std::string DesignZoneAnchor(int dataColumn) { return anchors::Lookup(anchors::DesignZoneAnchors(), dataColumn); }

std::string UserBarAnchor(int dataColumn) { return anchors::Lookup(anchors::UserBarAnchors(), dataColumn); }

std::string HelpAddress(const std::string& topic, const std::string& anchor) {
    return anchor.empty() ? topic : topic + "#" + anchor;
}

}  // namespace gridhelp

// ---------------------------------------------------------------- the views' handlers

namespace gridhelpview {

// The data index of the current cell (the column after the header columns,
// or the row after the header rows in a grid of records in columns); false
// without a current cell.
bool CurrentDataIndex(const CGridBaseView& view, int& index) {
    int row = 0, col = 0;
    if (!view.GetCurrentCell(row, col)) return false;
    index = view.IsRecordPerRow() ? col - view.GetHeaderColCount() : row - view.GetHeaderRowCount();
    return true;
}

}  // namespace gridhelpview

bool CGridBaseView::OnHelpInfo() {
    TheGridHost().ShowHelpTopic(GetHelpTopic());
    return true;
}

void CGridBaseView::OnItemSpecificHelp() {
    std::string anchor;
    int index = 0;
    if (gridhelpview::CurrentDataIndex(*this, index)) anchor = GetHelpAnchor(index);
    TheGridHost().ShowHelpTopic(gridhelp::HelpAddress(GetHelpTopic(), anchor));
}

void CGridBaseView::ShowDesignZoneItemHelp() {
    int index = 0;
    std::string anchor;
    if (gridhelpview::CurrentDataIndex(*this, index)) anchor = gridhelp::DesignZoneAnchor(index);
    TheGridHost().ShowHelpTopic(gridhelp::HelpAddress(gridhelp::kDesignZoneTopic, anchor));
}

void CGridBaseView::ShowUserBarItemHelp() {
    int index = 0;
    std::string anchor;
    if (gridhelpview::CurrentDataIndex(*this, index)) anchor = gridhelp::UserBarAnchor(index);
    TheGridHost().ShowHelpTopic(gridhelp::HelpAddress(gridhelp::kUserBarTopic, anchor));
}
