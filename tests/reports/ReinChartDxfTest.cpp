// The reinforcement chart of a slab made by File > New > Frame with two top
// bar rows, exported to a drawing file and read back by its group codes:
// each bar row is one straight line on the reinforcement layer, as long as
// the row and where the row is along the frame, with its label beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/ClipDC.h"
#include "graphics/Glyph.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReinChart.h"
#include "graphics/ReportSettings.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "platform/Files.h"
#include "reports/DxfExport.h"
#include "tests/graphics/BuiltinReportSettingsScope.h"
#include "tests/output/FrameAnalysisFixture.h"
#include "tests/support/TestEnvironment.h"

namespace reinchartdxf_test {

// The group-code/value pairs of a DXF file (CR LF lines, two a pair).
std::vector<std::pair<std::string, std::string>> ReadPairs(const std::string& path) {
    std::string text;
    plat::ReadFileText(path, text);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string l = text.substr(start, end - start);
        const size_t first = l.find_first_not_of(' ');
        lines.push_back(first == std::string::npos ? std::string() : l.substr(first));
        start = end + 2;
    }
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) out.push_back({lines[i], lines[i + 1]});
    return out;
}

// A LINE or TEXT entity: its layer, its points or its text.
struct Entity {
    std::string kind, layer, text;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

std::vector<Entity> Entities(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<Entity> out;
    bool open = false;
    for (const auto& [code, value] : pairs) {
        if (code == "0") {
            open = value == "LINE" || value == "TEXT";
            if (open) out.push_back({value, "", "", 0, 0, 0, 0});
            continue;
        }
        if (!open) continue;
        Entity& e = out.back();
        const double v = std::atof(value.c_str());
        if (code == "8") e.layer = value;
        else if (code == "1") e.text = value;
        else if (code == "10") e.x1 = v;
        else if (code == "20") e.y1 = v;
        else if (code == "11") e.x2 = v;
        else if (code == "21") e.y2 = v;
    }
    return out;
}

class ReinChartDxf : public frameanalysis::FrameAnalysisTest {
protected:
    InReinfDataSet& Reinf() { return *doc->GetDataSets()->GetReinfDataSet(); }
    CFrameDoc* doc = nullptr;
};

// Two top bar rows of 3000 mm (1500 mm either side of columns 2 and 3,
// which stand 8000 mm apart): two horizontal lines of one length, their
// middles 8000 / 3000 = 2.667 lengths apart whatever the drawing's scale,
// the first left of the second; each labelled with its row's label.
TEST_F(ReinChartDxf, EachBarRowIsOneLineOnTheReinforcementLayer) {
    // The layers named apart, whatever the string table holds.
    BuiltinReportSettingsScope settings;
    BuiltinSettings().dxfLayers[kDxfLayerOutline].name = "Outline";
    BuiltinSettings().dxfLayers[kDxfLayerReinforcement].name = "Bars";
    BuiltinSettings().dxfLayers[kDxfLayerText].name = "Labels";
    doc = NewBeam(4, 8000);
    ASSERT_NE(doc, nullptr);
    Reinf().currentStrip = 0;
    ASSERT_EQ(Reinf().GetLayerCount(1, 2), 0);
    Reinf().AddLayer(2, 0, -1, 2, 2, -1500.0f, 1500.0f, 30.0f, 30.0f);
    Reinf().AddLayer(2, 0, -1, 3, 3, -1500.0f, 1500.0f, 30.0f, 30.0f);
    HeadlessViewWindow window(1000, 400);
    PrintViewState state(&window);
    auto root = std::make_unique<CGlyph>(&state);
    CReinChart2D* chart = BuildReinforcementChart(doc, &state, 2);
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->GetReinGraphListCount(), 2);
    const std::string label = chart->GetReinGraphList(0)->Get(0)->LabelText();
    ASSERT_FALSE(label.empty());
    root->AddChild(chart);
    {
        RecordingTarget target(RecordingTarget::Screen(1000, 400), false);
        state.SetRoot(root.get());
        state.OnPrepareDC(target, false);
        CClipDC dc(&target, 0, 0, 1000, 400);
        root->RecalcLayout(&dc, 1000);
    }
    const std::string path = testenv::MakeTempFolder("rein_chart_dxf") + "bars.dxf";
    std::string error;
    ASSERT_TRUE(ExportViewToDxf(state, path, &error)) << error;
    state.SetRoot(nullptr);

    const std::string layer = "Bars";
    std::vector<Entity> bars;
    int labels = 0;
    for (const Entity& e : Entities(ReadPairs(path))) {
        if (e.kind == "TEXT" && e.text == label) ++labels;
        // The bars are level; the end marks stand across them and the
        // ticks at an angle.
        if (e.kind == "LINE" && e.layer == layer && std::fabs(e.y2 - e.y1) < 1e-6 && std::fabs(e.x2 - e.x1) > 0)
            bars.push_back(e);
    }
    ASSERT_EQ(bars.size(), 2u);
    std::sort(bars.begin(), bars.end(), [](const Entity& a, const Entity& b) { return a.x1 < b.x1; });
    const double l0 = std::fabs(bars[0].x2 - bars[0].x1), l1 = std::fabs(bars[1].x2 - bars[1].x1);
    EXPECT_NEAR(l1 / l0, 1.0, 1e-3);
    const double apart = (bars[1].x1 + bars[1].x2) / 2 - (bars[0].x1 + bars[0].x2) / 2;
    EXPECT_NEAR(apart / l0, 8000.0 / 3000.0, 1e-3);
    // Both at the same level, the top bars' (cover and half a bar under
    // the top).
    EXPECT_NEAR(bars[0].y1, bars[1].y1, 1e-6);
    EXPECT_EQ(labels, 2);
}

}  // namespace reinchartdxf_test
