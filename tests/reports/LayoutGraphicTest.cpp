// The "Reinforcement Layout" graphic report of frames made by File > New >
// Frame: one reinforcement chart per design strip with a bar for every
// layer of the layout, drawn at its bar depths between its ends and
// labelled with its number, size and (for the input's own bars) spacing;
// the strip's design comments or the pointer to the text report; and the
// output tree's graphic node opened and drawn after Calculate.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "design/OutDetrebar.h"
#include "design/OutDetreinf.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/ClipDC.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReinChart.h"
#include "graphics/TextGlyph.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "model/FrameModel.h"
#include "output/OutputTreeDoc.h"
#include "reports/LayoutGraphic.h"
#include "reports/ReportProvider.h"
#include "tests/app/NewFrameCommand.h"

namespace layout_graphic_test {

constexpr int kLayoutGraphicView = 182;

void ChartsOf(CGlyph* g, std::vector<CReinChart2D*>& out) {
    if (!g) return;
    if (auto* c = dynamic_cast<CReinChart2D*>(g)) out.push_back(c);
    for (int i = 0; i < g->GetChildCount(); ++i) ChartsOf(g->GetChild(i), out);
}
void TextsOf(CGlyph* g, std::vector<std::string>& out) {
    if (!g) return;
    if (auto* t = dynamic_cast<CTextGlyph*>(g))
        for (const TextGlyphLine& line : t->GetLines()) out.push_back(line.text);
    for (int i = 0; i < g->GetChildCount(); ++i) TextsOf(g->GetChild(i), out);
}

// A hand-made layer of N12 bars (row 1 of the shipped bar type 0, 12 mm)
// from column 1 + 1000 to column 2 - 1000, covers 30 and 40.
ReinfLayer N12Layer(short face, short bars, float spacing) {
    ReinfLayer L;
    L.steelType = 0;
    L.materialRow = 0;
    L.barSize = 1;
    L.numberOfBars = bars;
    L.barSpacing = spacing;
    L.coverFace = face;
    L.leftRefColumn = 1;
    L.leftDistance = 1000.0f;
    L.rightRefColumn = 2;
    L.rightDistance = -1000.0f;
    L.leftCover = 30.0f;
    L.rightCover = 40.0f;
    L.kind = 2;
    return L;
}

class LayoutGraphic : public newframecommand::NewFrameCommandTest {
protected:
    // File > New > Frame: a flat plate of two spans of 8000, one strip.
    void SetUp() override {
        NewFrameCommandTest::SetUp();
        doc_ = FrameOfSpans(1, 2);
        ASSERT_NE(doc_, nullptr);
        item_ = doc_->GetOutDetrebar();
        reinf_ = doc_->GetDataSets()->GetReinfDataSet();
        general_ = doc_->GetDataSets()->GetGeneralDataSet();
        ASSERT_TRUE(item_ && reinf_ && general_);
        ASSERT_EQ(doc_->GetDataSets()->GetSpansDataSet()->numOfSpans, 2);
    }
    void TearDown() override {
        if (doc_) doc_->SetModifiedFlag(false);
        NewFrameCommandTest::TearDown();
    }
    // The layout's layers set by hand: a top layer copied from the input
    // (one user-defined bar row of kind 2 in the input) and a bottom layer
    // the design added.
    void HandLayout() {
        reinf_->EnsureLayerCapacity(1);
        reinf_->Layer(1, 2, 1) = N12Layer(0, 5, 200.0f);
        reinf_->layerCounts.At(1, 2) = 1;
        item_->layoutLayers.Resize(2, 3);
        item_->layoutLayerCount.At(0) = 2;
        item_->layoutLayers.At(0, 1) = N12Layer(0, 5, 200.0f);
        item_->layoutLayers.At(0, 2) = N12Layer(1, 7, 150.0f);
        item_->SetCalculated(true);
    }
    // The comments of the detailed reinforcement cleared, with room for
    // the two spans and three supports.
    void ClearComments() {
        doc_->GetOutDetreinf()->comments.Resize(1, 4, 10);
        doc_->GetOutDetreinf()->comments.FillDefault();
    }
    // Lays the glyph out as a page and draws its charts; the drawn texts.
    std::vector<std::string> Draw(CGlyph* root, const std::vector<CReinChart2D*>& charts) {
        RecordingTarget target(RecordingTarget::Screen(1000, 4000), false);
        state_.SetRoot(root);
        state_.OnPrepareDC(target, false);
        CClipDC dc(&target, 0, 0, 1000, 4000);
        root->RecalcLayout(&dc, 1000);
        root->Arrange(&dc);
        target.Clear();
        for (CReinChart2D* chart : charts) chart->Draw(&dc, nullptr);
        state_.SetRoot(nullptr);
        return target.Texts();
    }
    static bool Holds(const std::vector<std::string>& texts, const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }

    CFrameDoc* doc_ = nullptr;
    OutDetrebar* item_ = nullptr;
    InReinfDataSet* reinf_ = nullptr;
    InGeneralDataSet* general_ = nullptr;
    HeadlessViewWindow window2_{1000, 800};
    PrintViewState state_{&window2_};
};

TEST_F(LayoutGraphic, AHandMadeLayoutDrawsOneLabelledBarPerLayerAtItsDepths) {
    HandLayout();
    std::unique_ptr<CGlyph> root(layoutgraphic::BuildLayoutGraphic(*item_, &state_));
    ASSERT_NE(root, nullptr);
    std::vector<CReinChart2D*> charts;
    ChartsOf(root.get(), charts);
    // The plate's column and middle strips: a chart each, the second
    // without layers.
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(charts[1]->GetReinGraphListCount(), 0);
    CReinChart2D& chart = *charts[0];
    ASSERT_EQ(chart.GetReinGraphListCount(), 2);
    const CReinGraph& top = *chart.GetReinGraphList(0)->Get(0);
    const CReinGraph& bottom = *chart.GetReinGraphList(1)->Get(0);
    // The ends: 1000 into span 1 from support 1 (x = 0 of the chart) and
    // 1000 short of support 2 at 8000: 1000 .. 7000.
    for (const CReinGraph* g : {&top, &bottom}) {
        EXPECT_FLOAT_EQ(g->x1, 1000.0f);
        EXPECT_FLOAT_EQ(g->x2, 7000.0f);
        EXPECT_FLOAT_EQ(g->diameter, 12.0f);
        EXPECT_EQ(g->mode, 1);
        EXPECT_EQ(g->listKind, 2);
        EXPECT_EQ(g->sizeName, "N12");
        EXPECT_EQ(g->leftColumnLabel, "1");
        EXPECT_EQ(g->rightColumnLabel, "2");
    }
    // The depths: the plate's slab has its top at level 0 and its bottom
    // at 250 (levels grow downward). Top bar centre under 30 and 40 cover:
    // -(0 + 30 + 6) = -36 and -(0 + 40 + 6) = -46; bottom bar centre:
    // 30 + 6 - 250 = -214 and 40 + 6 - 250 = -204.
    EXPECT_NEAR(top.y1, -36.0f, 1e-3);
    EXPECT_NEAR(top.y2, -46.0f, 1e-3);
    EXPECT_NEAR(bottom.y1, -214.0f, 1e-3);
    EXPECT_NEAR(bottom.y2, -204.0f, 1e-3);
    // The input's own layer carries its spacing, the design's none.
    EXPECT_EQ(top.fromInput, 1);
    EXPECT_FLOAT_EQ(top.spacing, 200.0f);
    EXPECT_EQ(bottom.fromInput, 0);
    EXPECT_FLOAT_EQ(bottom.spacing, 0.0f);
    EXPECT_EQ(top.LabelText(), "5-N12@200");
    EXPECT_EQ(bottom.LabelText(), "7-N12");
    EXPECT_EQ(top.materialName, "D500N");
    EXPECT_EQ(top.kind, 2);
    EXPECT_EQ(bottom.kind, 3);
    // The y range: depths -214 .. -36 widened by 178 x 0.125 = 22.25 each
    // way, and held to the elevation's extents.
    float maximum = 0.0f, minimum = 0.0f;
    doc_->GetDataSets()->GetFrameModel()->GetExtents(1, &maximum, &minimum);
    EXPECT_FLOAT_EQ(chart.GetYMin(), std::min(-236.25f, minimum));
    EXPECT_FLOAT_EQ(chart.GetYMax(), std::max(-13.75f, maximum));
    // Drawn: every bar's label.
    const std::vector<std::string> texts = Draw(root.get(), charts);
    EXPECT_TRUE(Holds(texts, "5-N12@200"));
    EXPECT_TRUE(Holds(texts, "7-N12"));
}

TEST_F(LayoutGraphic, NothingWhileNotCalculatedAndAnEmptyStripSpansItsElevation) {
    item_->SetCalculated(false);
    EXPECT_EQ(item_->BuildGraphic(&state_, kLayoutGraphicView, nullptr), nullptr);
    EXPECT_EQ(layoutgraphic::BuildLayoutGraphic(*item_, &state_), nullptr);
    // No layer: the depths 0 .. 1, widened by 0.125, and the extents.
    item_->layoutLayers.Resize(2, 1);
    item_->layoutLayerCount.At(0) = 0;
    item_->SetCalculated(true);
    std::unique_ptr<CReinChart2D> chart(layoutgraphic::BuildStripChart(*item_, &state_, 1));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetReinGraphListCount(), 0);
    float maximum = 0.0f, minimum = 0.0f;
    doc_->GetDataSets()->GetFrameModel()->GetExtents(1, &maximum, &minimum);
    EXPECT_FLOAT_EQ(chart->GetYMin(), std::min(-0.125f, minimum));
    EXPECT_FLOAT_EQ(chart->GetYMax(), std::max(1.125f, maximum));
    // A count above the layers held draws the layers there are.
    item_->layoutLayerCount.At(0) = 5;
    std::unique_ptr<CReinChart2D> over(layoutgraphic::BuildStripChart(*item_, &state_, 1));
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->GetReinGraphListCount(), 0);
}

TEST_F(LayoutGraphic, TheCommentsOrThePointerToTheTextReport) {
    HandLayout();
    ClearComments();
    struct Case {
        short stripType;          // 0: no flat-slab note
        bool spanComment;
        bool composed;            // the composed report view
        bool footer;              // "* See text output for design comments"
        size_t commentLines;      // lines of comments in the glyph
    };
    const Case cases[] = {
        {0, false, false, false, 0}, {0, true, false, true, 0}, {0, true, true, false, 2},
        {1, false, false, true, 0},  // the flat-slab note alone points to the text
        {1, false, true, false, 0},  // and prints nothing in the composed view
        {1, true, true, false, 2},   // the note in the heading's place, then the comment
    };
    const short savedType = general_->stripWidthType;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stripType) + " " + std::to_string(c.spanComment) + " " +
                     std::to_string(c.composed));
        general_->stripWidthType = c.stripType;
        doc_->GetOutDetreinf()->comments.At(0, 1, 1) = c.spanComment ? "span comment" : "";
        state_.SetViewType(c.composed ? layoutgraphic::kComposedReportView : kLayoutGraphicView);
        std::unique_ptr<CGlyph> root(layoutgraphic::BuildLayoutGraphic(*item_, &state_));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetFooterText(), c.footer ? "* See text output for design comments" : "");
        std::vector<std::string> lines;
        TextsOf(root.get(), lines);
        ASSERT_EQ(lines.size(), c.commentLines);
        if (c.commentLines > 0 && c.stripType == 0) EXPECT_EQ(lines[0], "Design Comments:-");
        if (c.commentLines > 0 && c.stripType > 0) EXPECT_EQ(lines[0].rfind("Flat slabs - ", 0), 0u);
        if (c.commentLines > 0) EXPECT_EQ(lines.back(), "    -  span comment");
        EXPECT_EQ(layoutgraphic::HasDesignComments(*item_, 1), c.spanComment || c.stripType > 0);
    }
    // A support's shrinkage note (slot 9) alone counts for the pointer,
    // but the graphic's comment blocks do not print it.
    general_->stripWidthType = 0;
    doc_->GetOutDetreinf()->comments.At(0, 1, 1) = "";
    doc_->GetOutDetreinf()->comments.At(0, 3, 9) = "support note";
    EXPECT_TRUE(layoutgraphic::HasDesignComments(*item_, 1));
    EXPECT_EQ(layoutgraphic::BuildDesignCommentsGlyph(*item_, &state_, 1), nullptr);
    general_->stripWidthType = savedType;
}

TEST_F(LayoutGraphic, TwoStripsGiveTwoChartsEachTitledByItsStrip) {
    HandLayout();
    ASSERT_EQ(general_->numOfStrips, 2);  // the plate's column and middle strips
    item_->layoutLayerCount.At(1) = 1;
    item_->layoutLayers.At(1, 1) = N12Layer(1, 3, 0.0f);
    std::unique_ptr<CGlyph> root(layoutgraphic::BuildLayoutGraphic(*item_, &state_));
    ASSERT_NE(root, nullptr);
    std::vector<CReinChart2D*> charts;
    ChartsOf(root.get(), charts);
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(charts[0]->GetReinGraphListCount(), 2);
    EXPECT_EQ(charts[1]->GetReinGraphListCount(), 1);
    EXPECT_FALSE(charts[0]->GetHeaderText().empty());
    EXPECT_FALSE(charts[1]->GetHeaderText().empty());
    EXPECT_NE(charts[0]->GetHeaderText(), charts[1]->GetHeaderText());
    // One strip: one chart, untitled.
    general_->numOfStrips = 1;
    std::unique_ptr<CGlyph> one(layoutgraphic::BuildLayoutGraphic(*item_, &state_));
    general_->numOfStrips = 2;
    charts.clear();
    ChartsOf(one.get(), charts);
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0]->GetHeaderText(), "");
}

TEST_F(LayoutGraphic, TheCalculatedPlatesNodeOpensAndDrawsItsChart) {
    // A user-defined bottom bar row in the input, Calculate, and the
    // output tree's "Reinforcement Layout" graphic node.
    reinf_->EnsureLayerCapacity(1);
    ReinfLayer& own = reinf_->Layer(1, 2, 1);
    own.numberOfBars = 6;
    own.leftRefColumn = 1;
    own.leftDistance = 300.0f;
    own.rightRefColumn = 2;
    own.rightDistance = -300.0f;
    reinf_->layerCounts.At(1, 2) = 1;
    ASSERT_TRUE(doc_->Calculate(true));
    ASSERT_TRUE(item_->IsCalculated());
    CReportProvider::RefreshOutputTree(doc_);
    CTreeDoc* tree = doc_->GetOutputTreeDoc();
    int node = -1;
    for (int k = 0; tree && k < tree->GetCount() && node < 0; ++k)
        if (tree->GetViewId(k) == kLayoutGraphicView) node = k;
    ASSERT_GE(node, 0);
    state_.SetViewType(kLayoutGraphicView);
    std::unique_ptr<CGlyph> root(CReportProvider::BuildReportGlyph(doc_, tree, node, &state_));
    ASSERT_NE(root, nullptr);
    std::vector<CReinChart2D*> charts;
    ChartsOf(root.get(), charts);
    ASSERT_EQ(charts.size(), 2u);  // the column and the middle strip
    ASSERT_EQ(charts[0]->GetReinGraphListCount(), item_->layoutLayerCount.Get(0));
    EXPECT_EQ(charts[1]->GetReinGraphListCount(), item_->layoutLayerCount.Get(1));
    ASSERT_GE(charts[0]->GetReinGraphListCount(), 1);
    const CReinGraph& g = *charts[0]->GetReinGraphList(0)->Get(0);
    // The copied row: 300 into span 1 to 300 short of support 2 (8000).
    EXPECT_FLOAT_EQ(g.x1, 300.0f);
    EXPECT_FLOAT_EQ(g.x2, 7700.0f);
    EXPECT_EQ(g.fromInput, 1);
    const std::string label = g.LabelText();
    ASSERT_EQ(label.rfind("6-", 0), 0u) << label;
    const std::vector<std::string> texts = Draw(root.get(), charts);
    EXPECT_TRUE(Holds(texts, label)) << label;
    // The composed report view builds it too.
    state_.SetViewType(layoutgraphic::kComposedReportView);
    std::unique_ptr<CGlyph> composed(CReportProvider::BuildReportGlyph(doc_, tree, node, &state_));
    EXPECT_NE(composed, nullptr);
}

}  // namespace layout_graphic_test
