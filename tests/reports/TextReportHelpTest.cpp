// The help topic a text report opens for its node, on the output tree a new
// frame has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/OutputTreeDoc.h"
#include "reports/TextReportHelp.h"

namespace {

// The labels from the node's parent up to its root.
std::vector<int> Ancestors(const CTreeDoc& t, int k) {
    std::vector<int> out;
    for (int p = t.GetParentIndex(k); t.IsValidIndex(p); p = t.GetParentIndex(p)) out.push_back(t.GetLabelId(p));
    return out;
}

// The first node labelled `label` whose ancestors, nearest first, begin
// with `above` and whose root is labelled `root` (0: any root).
int Find(const CTreeDoc& t, int label, const std::vector<int>& above, int root) {
    for (int k = 0; k < t.GetCount(); ++k) {
        if (t.GetLabelId(k) != label) continue;
        const std::vector<int> a = Ancestors(t, k);
        if (a.size() < above.size()) continue;
        if (!std::equal(above.begin(), above.end(), a.begin())) continue;
        if (root != 0 && t.GetLabelId(t.GetRootIndex(k)) != root) continue;
        return k;
    }
    return -1;
}

TEST(TextReportHelp, TheTopicFollowsTheNodeAndTheBranchAboveIt) {
    COutputTreeDoc t(nullptr);
    t.SetLoadCaseCount(2);
    struct Case {
        const char* what;
        int label;
        std::vector<int> above;
        int root;
        std::string topic;
    } cases[] = {
        {"a load case's text", 21724, {32966, 21732}, 0, "frame_load_cases.htm"},
        {"the warnings", 21726, {}, 0, "frame_warnings.htm"},
        {"the frame properties", 21727, {}, 0, "frame_properties.htm"},
        {"the tendon forces' text takes its parent's topic", 21724, {21729}, 0, "frame_tendon_forces.htm"},
        {"service under the flexural design", 21735, {}, 21740, "frame_flexural_design_service.htm"},
        {"service among the load combinations", 21724, {21735, 21485}, 0, "frame_load_combinations.htm"},
        {"ultimate under the flexural design", 13361, {}, 21740, "frame_flexural_design_ultimate.htm"},
        {"transfer among the load combinations", 21724, {13365, 21485}, 0, "frame_load_combinations.htm"},
        {"the pre-existing text among the load combinations", 21724, {13399, 21485}, 0,
         "frame_load_combinations.htm"},
        {"a node of no topic in no known branch", 21891, {233}, 0, textreporthelp::kContents},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int k = Find(t, c.label, c.above, c.root);
        ASSERT_GE(k, 0);
        EXPECT_EQ(textreporthelp::TopicForNode(t, k), c.topic) << t.GetPath(k);
    }
    EXPECT_EQ(textreporthelp::TopicForNode(t, -1), "");
    EXPECT_EQ(textreporthelp::TopicForNode(t, t.GetCount()), "");
}

}  // namespace
