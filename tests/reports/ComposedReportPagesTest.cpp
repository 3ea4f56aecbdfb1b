// The load graphics of a frame made by New Frame, printed as the composed
// report is, on the recording printer: a chart that does not fit on the
// rest of a page goes whole to the next page with its heading; nothing is
// drawn over a page's header or footer.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/Glyph.h"
#include "graphics/LoadsChart.h"
#include "graphics/PrintJob.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "input/loads/InLoadsDataSet.h"
#include "reports/HeaderFooter.h"
#include "reports/ReportProvider.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/graphics/BuiltinReportSettingsScope.h"
#include "tests/graphics/RecordingPrinter.h"

namespace composed_report_pages_test {

class ComposedReportPages : public framedoctest::NewFrameFixture {
protected:
    void SetUp() override {
        NewFrameFixture::SetUp();
        savedStart_ = CReportHeaderFooter::GetPageStartNumber();
        NewFrameSettings& s = Settings();
        s.spanCount = 4;
        s.structuralSystem = 1;  // flat plate
        s.spanLength = 8000.0f;
    }
    void TearDown() override {
        // The footer field set here leaves the built-in settings.
        BuiltinSettings().Reset();
        CReportHeaderFooter::SetPageStartNumber(savedStart_);
        NewFrameFixture::TearDown();
    }
    int savedStart_ = 1;
};

// The y extent of a recorded call in page units; false for calls that
// place nothing.
bool CallExtent(const RecordingTarget::Call& c, int* top, int* bottom) {
    std::vector<int> ys;
    const std::string& op = c.op;
    if (op == "TextOut") {
        ys = {c.args[1], c.args[1] + RecordingMeasure::CharHeight(c.font)};
    } else if (op == "MoveTo" || op == "SetPixel") {
        ys = {c.args[1]};
    } else if (op == "LineTo" || op == "Polygon") {
        for (size_t i = 1; i < c.args.size(); i += 2) ys.push_back(c.args[i]);
    } else if (op == "Rectangle" || op == "RoundRect" || op == "Ellipse" || op == "FillRect" || op == "DrawText" ||
               op == "DrawImage" || op == "Arc" || op == "Chord" || op == "Pie") {
        ys = {c.args[1], c.args[3]};
    } else {
        return false;
    }
    *top = *std::min_element(ys.begin(), ys.end());
    *bottom = *std::max_element(ys.begin(), ys.end());
    return true;
}

// The printer of a report view in the window: before each page the
// window paints, as it does while the job's progress lets events through:
// it lays the tree out on the window and draws it there.
class PaintingPrinter : public RecordingPrinter {
public:
    PaintingPrinter(PrintViewState& view, HeadlessViewWindow& window) : view_(view), window_(window) {}
    void OnPage(int page, int pageCount) override {
        RecordingPrinter::OnPage(page, pageCount);
        CGlyph* root = view_.GetRoot();
        if (!root) return;
        RecordingTarget screen(RecordingTarget::Screen(window_.width, window_.height), false);
        CClipDC dc(&screen, 0, 0, static_cast<float>(window_.width), static_cast<float>(window_.height));
        root->RecalcLayout(&dc, window_.width);
        CPrintInfo info;
        root->Draw(&dc, &info);
        ++paints;
    }
    int paints = 0;

private:
    PrintViewState& view_;
    HeadlessViewWindow& window_;
};

bool IsHeading(const RecordingTarget::Call& c) {
    return (c.op == "DrawText" || c.op == "TextOut") && c.text.rfind("Load Case ", 0) == 0;
}

// Where a chart falls on a page end depends on what stands above it: a
// first glyph of several heights moves the breaks through the charts (at
// 45 the last chart of page 1 fits with less than its top margin to spare:
// its heading stays with it).
TEST_F(ComposedReportPages, AChartAtAPageEndGoesWholeToTheNextPageWithItsHeading) {
    const BuiltinReportSettingsScope builtin;
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
    ASSERT_NE(loads, nullptr);
    while (loads->numOfLoadCases < 12) ASSERT_EQ(loads->InsertLoadCase(-1, -1), 1);
    // Headers and footers on every page; the date in the footer.
    CReportHeaderFooter::SetField(kFieldDateTime, {1, 2, 1});
    CReportHeaderFooter::SetPageStartNumber(2);
    int straddled = 0;
    for (int lead : {0, 45, 90, 135, 180}) {
        SCOPED_TRACE("first glyph " + std::to_string(lead) + " high");
        HeadlessViewWindow window{800, 600};
        PrintViewState view{&window};
        view.SetViewType(41);
        CGlyph root{&view};
        view.SetRoot(&root);
        auto* first = new CGlyph(&view);
        first->SetSize(600, std::max(1, lead));
        root.AddChild(first);
        CGlyph* group = CReportProvider::BuildLoadGraphics(doc, &view);
        ASSERT_EQ(group->GetChildCount(), 12);
        root.AddChild(group);

        PaintingPrinter printer(view, window);
        const PrintJobResult result = PrintGlyphTree(view, printer);
        ASSERT_GT(result.pagesPrinted, 1);
        EXPECT_EQ(printer.paints, result.pagesPrinted);
        const int H = printer.pages.front()->GetDeviceCaps().vertRes;
        const int bodyTop = view.GetHeaderRect().bottom, bodyBottom = view.GetFooterRect().top;
        ASSERT_GT(bodyTop, 0);
        ASSERT_LT(bodyBottom, H);

        std::map<std::string, int> headingPages;
        for (size_t page = 0; page < printer.pages.size(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            const auto& calls = printer.pages[page]->calls;
            std::vector<int> headings;
            int graphicsTop = H, graphicsBottom = 0;
            std::vector<std::pair<int, int>> graphics;
            for (const RecordingTarget::Call& c : calls) {
                int top = 0, bottom = 0;
                if (!CallExtent(c, &top, &bottom)) continue;
                const bool text = c.op == "DrawText" || c.op == "TextOut";
                // The bands' texts and separator lines.
                const bool rule = (c.op == "MoveTo" || c.op == "LineTo") && top == bottom;
                const bool band = (text || rule) && !IsHeading(c) &&
                                  ((top >= view.GetHeaderRect().top && bottom <= view.GetHeaderRect().bottom) ||
                                   (top >= view.GetFooterRect().top && bottom <= view.GetFooterRect().bottom));
                if (band) continue;
                EXPECT_GT(top, bodyTop) << c.op << " " << c.text << " over the header";
                EXPECT_LE(bottom, bodyBottom) << c.op << " " << c.text << " over the footer";
                if (IsHeading(c)) {
                    headings.push_back(top);
                    EXPECT_EQ(headingPages.count(c.text), 0u) << c.text << " drawn twice";
                    headingPages[c.text] = static_cast<int>(page);
                } else if (!text) {
                    graphics.push_back({top, bottom});
                    graphicsTop = std::min(graphicsTop, top);
                    graphicsBottom = std::max(graphicsBottom, bottom);
                }
            }
            std::sort(graphics.begin(), graphics.end());
            if (graphics.empty()) continue;
            // No chart goes on from the page before: the page's drawings
            // start below its first heading, and each heading has its chart
            // below it on the same page.
            ASSERT_FALSE(headings.empty()) << "a page of charts without a heading";
            std::sort(headings.begin(), headings.end());
            EXPECT_GE(graphicsTop, headings.front()) << "a chart's part above the page's first heading";
            for (size_t i = 0; i < headings.size(); ++i) {
                const int from = headings[i], to = i + 1 < headings.size() ? headings[i + 1] : H;
                const bool below = std::any_of(graphics.begin(), graphics.end(), [&](const std::pair<int, int>& g) {
                    return g.first > from && g.first < to;
                });
                EXPECT_TRUE(below) << "heading at " << from << " alone";
            }
            // The next chart would have begun on this page and run over
            // its end: it went to the next page.
            if (page + 1 < printer.pages.size() && headings.size() >= 2 &&
                headings.back() + (headings[1] - headings[0]) < bodyBottom)
                ++straddled;
        }
        EXPECT_EQ(headingPages.size(), 12u);
    }
    // The cases put charts across page ends.
    EXPECT_GT(straddled, 0);
}

// The printer that looks, as each page begins, at what the printed layout
// made of every chart: the y scale its curves are drawn with, and the
// height its plot takes on the page.
class ScaleCheckingPrinter : public RecordingPrinter {
public:
    explicit ScaleCheckingPrinter(CGlyph* group) : group_(group) {}
    void OnPage(int page, int pageCount) override {
        RecordingPrinter::OnPage(page, pageCount);
        for (int i = 0; i < group_->GetChildCount(); ++i)
            if (auto* chart = dynamic_cast<CSpansChart2D*>(group_->GetChild(i)))
                plots.push_back({chart->GetYScale(nullptr, false) * (chart->GetYMax() - chart->GetYMin()),
                                 static_cast<float>(chart->PlotHeight())});
    }
    // Each chart's drawn y extent and its plot's height, in printer units.
    std::vector<std::pair<float, float>> plots;

private:
    CGlyph* group_;
};

// Printed, a chart's curves fill its plot on the page, as on the screen:
// the y range takes the plot's printed height, in the composed report
// (which keeps the charts' own heights) and in a view of its own (whose
// charts take the print height).
TEST_F(ComposedReportPages, PrintedChartsFillTheirPlotHeight) {
    const BuiltinReportSettingsScope builtin;
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    for (int viewType : {41, 154}) {
        SCOPED_TRACE("view " + std::to_string(viewType));
        HeadlessViewWindow window{800, 600};
        PrintViewState view{&window};
        view.SetViewType(viewType);
        CGlyph root{&view};
        view.SetRoot(&root);
        CGlyph* group = CReportProvider::BuildLoadGraphics(doc, &view);
        ASSERT_NE(group, nullptr);
        ASSERT_GE(group->GetChildCount(), 1);
        root.AddChild(group);

        ScaleCheckingPrinter printer(group);
        const PrintJobResult result = PrintGlyphTree(view, printer);
        ASSERT_GE(result.pagesPrinted, 1);
        ASSERT_FALSE(printer.plots.empty());
        for (const auto& [drawn, plot] : printer.plots) {
            // The printer's units are finer than the screen's: a plot of
            // a chart at least 90 high on the screen.
            EXPECT_GT(plot, 300.0f);
            EXPECT_NEAR(drawn, plot, 1.0f);
        }
    }
}

}  // namespace composed_report_pages_test
