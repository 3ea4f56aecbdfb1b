// The output tree's colours after a refresh: a node is coloured by whether
// its report gives a glyph, and the refresh tells that without building
// the report where the item's state alone decides. Every node's colour is
// the one building its report gives, on frames made by File > New > Frame,
// before and after their calculation: a one-span plate's run forms no even
// and odd spans' deflection patterns, whose charts are then not shown.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/frame/FrameDoc.h"
#include "graphics/Glyph.h"
#include "graphics/PrintViewState.h"
#include "output/OutputTreeDoc.h"
#include "reports/ReportProvider.h"
#include "ui/tree/TreeDoc.h"
#include "tests/app/NewFrameCommand.h"

namespace {

constexpr int kStrInput = 233, kStrWarnings = 21726, kStrProfiles = 33380, kStrText = 21724;
constexpr int kDeflectionChartsView = 171;

struct Plate {
    const char* name;
    bool prestressed;
    int spans;
    int deflectionChartsShown;  // of the three patterns', after Calculate
};

class OutputTreeColours : public newframecommand::NewFrameCommandTest, public ::testing::WithParamInterface<Plate> {
protected:
    // The colours the refresh gives each node from its colour before, each
    // node's report built as the node's state is told.
    static std::vector<COLORREF> ColoursByBuilding(CFrameDoc* doc, CTreeDoc* tree) {
        HeadlessViewWindow window;
        PrintViewState view(&window);
        std::vector<COLORREF> colours;
        for (int k = 0; k < tree->GetCount(); ++k) {
            const COLORREF was = tree->GetColour(k);
            colours.push_back(was);
            if (tree->GetNodeType(k) != kNodeCheckBox || tree->GetViewId(k) == COutputTreeDoc::kInputTextView) continue;
            const bool warnings = tree->GetLabelId(k) == kStrWarnings;
            std::unique_ptr<CGlyph> glyph(warnings ? nullptr : CReportProvider::BuildReportGlyph(doc, tree, k, &view));
            const int root = tree->GetRootIndex(k), parent = tree->GetParentIndex(k);
            const bool input = tree->GetLabelId(root) == kStrInput &&
                               !(tree->GetLabelId(k) == kStrText && tree->GetLabelId(parent) == kStrProfiles);
            if (glyph || warnings) {
                if (was == kTreeColourNoOutput) colours.back() = input ? kTreeColourGreen : 0;
            } else {
                colours.back() = kTreeColourNoOutput;
            }
        }
        return colours;
    }
    // Every node told without building: the same answer as building it.
    // Returns how many were told so, and how many of those have a report.
    // The deflection charts' nodes told shown, when `deflectionCharts`.
    static std::pair<int, int> ExpectToldAsBuilt(CFrameDoc* doc, CTreeDoc* tree, const std::string& when,
                                                 int* deflectionCharts = nullptr) {
        HeadlessViewWindow window;
        PrintViewState view(&window);
        int told = 0, shown = 0;
        for (int k = 0; k < tree->GetCount(); ++k) {
            if (tree->GetNodeType(k) != kNodeCheckBox) continue;
            const std::optional<bool> known = CReportProvider::KnownReportShown(doc, tree, k);
            if (!known) continue;
            std::unique_ptr<CGlyph> glyph(CReportProvider::BuildReportGlyph(doc, tree, k, &view));
            EXPECT_EQ(*known, glyph != nullptr) << when << ": node " << k << " " << tree->GetLabel(k) << " (label "
                                                << tree->GetLabelId(k) << ", view " << tree->GetViewId(k) << ")";
            ++told;
            shown += *known ? 1 : 0;
            if (deflectionCharts && *known && tree->GetViewId(k) == kDeflectionChartsView) ++*deflectionCharts;
        }
        return {told, shown};
    }
    void ExpectRefreshAsBuilt(CFrameDoc* doc, const std::string& when) {
        CTreeDoc* tree = doc->GetOutputTreeDoc();
        ASSERT_NE(tree, nullptr);
        const std::vector<COLORREF> expected = ColoursByBuilding(doc, tree);
        CReportProvider::RefreshOutputTree(doc);
        ASSERT_EQ(static_cast<int>(expected.size()), tree->GetCount()) << when;
        for (int k = 0; k < tree->GetCount(); ++k)
            EXPECT_EQ(tree->GetColour(k), expected[static_cast<size_t>(k)])
                << when << ": node " << k << " " << tree->GetLabel(k) << " (label " << tree->GetLabelId(k) << ", view "
                << tree->GetViewId(k) << ")";
    }
};

TEST_P(OutputTreeColours, EveryNodeColouredAsBuildingItsReportColoursIt) {
    const Plate plate = GetParam();
    CFrameDoc* doc = FlatPlateOfSpans(plate.spans, plate.prestressed, "4");
    ASSERT_NE(doc, nullptr);
    doc->EnsureOutputTree();
    // Before the calculation: the results reports have nothing to show.
    CReportProvider::RefreshOutputTree(doc);
    const auto [toldBefore, shownBefore] = ExpectToldAsBuilt(doc, doc->GetOutputTreeDoc(), "before Calculate");
    EXPECT_GT(toldBefore, 20);
    ExpectRefreshAsBuilt(doc, "before Calculate");

    ASSERT_TRUE(doc->Calculate(true));
    ASSERT_TRUE(doc->ResultsCurrent());
    int deflectionCharts = 0;
    const auto [toldAfter, shownAfter] =
        ExpectToldAsBuilt(doc, doc->GetOutputTreeDoc(), "after Calculate", &deflectionCharts);
    EXPECT_EQ(deflectionCharts, plate.deflectionChartsShown);
    // The results reports told without building have results to show now.
    EXPECT_GT(shownAfter, shownBefore + 20);
    ExpectRefreshAsBuilt(doc, "after Calculate");
    // A second refresh with nothing calculated between keeps every colour.
    ExpectRefreshAsBuilt(doc, "refreshed again");
    doc->SetModifiedFlag(false);
}

INSTANTIATE_TEST_SUITE_P(Plates, OutputTreeColours,
                         ::testing::Values(Plate{"PostTensioned", true, 3, 3}, Plate{"Reinforced", false, 3, 3},
                                           Plate{"OneSpanPostTensioned", true, 1, 1}),
                         [](const ::testing::TestParamInfo<Plate>& info) { return std::string(info.param.name); });

}  // namespace
