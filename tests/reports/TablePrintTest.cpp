// A long table printed page by page on an A4 page at 600 dpi, through the
// recording device: the page count follows the laid-out height, every page
// repeats the header row and carries its page number.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "graphics/Glyph.h"
#include "graphics/PrintJob.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReportSettings.h"
#include "platform/Ports.h"
#include "reports/ReportGrid.h"
#include "tests/graphics/RecordingPrinter.h"

namespace {

int Count(const std::vector<std::string>& texts, const std::string& t) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), t));
}

struct LongTable {
    HeadlessViewWindow window;
    PrintViewState view{&window};
    CGlyph root{&view};
    CTableGlyph* table = nullptr;

    explicit LongTable(int rows) {
        BuiltinSettings().Reset();
        SetReportSettings(nullptr);
        view.SetRoot(&root);
        table = new CTableGlyph(&view);
        table->SetColumnCount(3);
        table->SetRowCount(rows + 1);
        table->SetHeaderRowCount(1);
        table->SetHeaderColumnCount(1);
        table->SetRowTexts(0, {"Row", "Length", "Load"});
        for (int r = 1; r <= rows; ++r)
            table->SetRowTexts(r, {std::to_string(r), "L" + std::to_string(r * 100), std::to_string(r * 3)});
        root.AddChild(table);
    }
};

}  // namespace

TEST(TablePrint, PagesFollowTheLaidOutHeightAndRepeatTheHeader) {
    LongTable doc(200);
    RecordingPrinter printer;
    const PrintJobResult job = PrintGlyphTree(doc.view, printer);
    const int H = RecordingTarget::A4At600().vertRes;
    ASSERT_GT(job.pageCount, 1);
    EXPECT_EQ(job.pagesPrinted, job.pageCount);
    EXPECT_EQ(static_cast<int>(printer.pages.size()), job.pageCount);
    EXPECT_EQ(job.pageCount, PrintPageCount(doc.view.GetMaxPrintedHeight(), H));
    for (int k = 0; k < job.pageCount; ++k) {
        const std::vector<std::string> texts = printer.pages[static_cast<size_t>(k)]->Texts();
        SCOPED_TRACE("page " + std::to_string(k + 1));
        EXPECT_EQ(Count(texts, "Length"), 1);
        EXPECT_EQ(Count(texts, "Page " + std::to_string(k + 1) + "/" + std::to_string(job.pageCount)), 1);
    }
    // Every body row is printed once.
    int rows = 0;
    for (auto& p : printer.pages)
        for (int r = 1; r <= 200; ++r) rows += Count(p->Texts(), "L" + std::to_string(r * 100));
    EXPECT_EQ(rows, 200);
    EXPECT_FALSE(doc.view.IsPrinting());
}

TEST(TablePrint, PageCountHasNoBlankLastPage) {
    struct Case {
        int height, page, pages;
    };
    const Case cases[] = {{100, 100, 1}, {200, 100, 2}, {250, 100, 3}, {201, 100, 3}, {0, 100, 1}, {1, 100, 1}};
    for (const Case& c : cases) EXPECT_EQ(PrintPageCount(c.height, c.page), c.pages) << c.height << " on " << c.page;
}
