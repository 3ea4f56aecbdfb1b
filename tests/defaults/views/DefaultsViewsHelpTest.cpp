// The help of the defaults pages: every page and Item Specific Help page a
// defaults grid names is a help page of ours, and every field anchor is a
// place in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "defaults/views/DefaultsViews.h"
#include "platform/Files.h"
#include "tests/support/TestEnvironment.h"

namespace {

const int kDefaultsGrids[] = {216, 26,  17,  18,  19,  143, 20,  144, 21,  147, 22,  192, 23,  130, 24,  25,
                              142, 27,  141, 28,  127, 29,  128, 625, 30,  607, 608, 609, 610, 31,  32,  131,
                              132, 33,  133, 134, 34,  35,  136, 36,  37,  137, 138, 38,  39,  139, 140, 40};

std::string HelpPage(const std::string& topic) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFileBytes(testenv::SourceDir() + "/resources/help/" + topic, bytes)) return "";
    return std::string(bytes.begin(), bytes.end());
}

TEST(DefaultsViewsHelp, EveryTopicAndAnchorOfTheDefaultsPagesIsInAHelpPage) {
    for (int grid : kDefaultsGrids) {
        SCOPED_TRACE(grid);
        const std::string topic = defviews::HelpTopic(grid);
        ASSERT_FALSE(topic.empty());
        EXPECT_FALSE(HelpPage(topic).empty()) << topic;
        const std::string itemTopic = defviews::ItemHelpTopic(grid);
        if (itemTopic.empty()) continue;  // the supplier table has no field help
        const std::string page = HelpPage(itemTopic);
        ASSERT_FALSE(page.empty()) << itemTopic;
        for (int index = -1; index < 40; ++index) {
            const std::string key = defviews::HelpAnchor(grid, index);
            if (key.empty()) continue;
            EXPECT_NE(page.find("name=\"" + key + "\""), std::string::npos) << itemTopic << "#" << key;
        }
    }
}

// The anchors the pages' tables give, among them those without a key.
TEST(DefaultsViewsHelp, FieldsOpenTheirAnchorsAndFieldsWithoutAKeyThePage) {
    struct Case {
        int grid, index;
        const char* key;
    };
    const Case cases[] = {
        {31, 16, "Set_as_default"}, {31, 6, ""},       {31, 11, ""},           {132, 3, ""},
        {134, 3, "Duct_Diameter"},  {24, 4, ""},       {18, 9, "Drape_Tendons_to"}, {18, 10, ""},
        {130, 0, "Partial_Load_Factors"}, {130, -1, "Partial_Load_Factors"}, {21, 16, "Shear with Transverse Reinforcement"},
        {216, 3, "Set_As_Default"}, {26, 5, "Concrete_Density"}, {26, 16, ""}, {30, 0, "Sheet_Designation"},
    };
    for (const Case& c : cases) EXPECT_EQ(defviews::HelpAnchor(c.grid, c.index), c.key) << c.grid << " " << c.index;
    EXPECT_EQ(defviews::HelpTopic(30), "materials_structural_decking_types.htm");
    EXPECT_EQ(defviews::ItemHelpTopic(30), "materials_structural_decking.htm");
    EXPECT_EQ(defviews::ItemHelpTopic(625), "");
}

}  // namespace
