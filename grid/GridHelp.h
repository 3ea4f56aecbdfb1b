// Help on the input views: the page of a view (the whole-page help, F1) and
// the paragraph of the current cell's field (Item Specific Help, Ctrl+H),
// handed to the help window as "topic" or "topic#anchor". The design-zone
// and user-defined bar views share the two anchor tables here.
#pragma once

#include <string>

namespace gridhelp {

constexpr const char* kDesignZoneTopic = "frame_input_reinfdesignzones.htm";
constexpr const char* kUserBarTopic = "frame_input_reinfuserdefined_rebar.htm";

// The anchor of a data column; "" for a column the table does not list.
std::string DesignZoneAnchor(int dataColumn);
std::string UserBarAnchor(int dataColumn);
// "topic" or "topic#anchor" when the anchor is not empty.
std::string HelpAddress(const std::string& topic, const std::string& anchor);

}  // namespace gridhelp
