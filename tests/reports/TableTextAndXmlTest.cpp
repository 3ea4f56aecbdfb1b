// Report tables as text and as results XML: the copied text, the cells of
// unit columns, merged blocks, a column wider than the paper, and the XML a
// second process parses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "graphics/ClipDC.h"
#include "graphics/Glyph.h"
#include "graphics/PrintJob.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReportSettings.h"
#include "graphics/TextGlyph.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "reports/ReportGrid.h"
#include "tests/graphics/RecordingPrinter.h"
#include "tests/reports/SecondProcess.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr int kMillimetres = 694;

struct ReportDoc {
    HeadlessViewWindow window;
    PrintViewState view{&window};
    CGlyph root{&view};
    ReportDoc() {
        BuiltinSettings().Reset();
        SetReportSettings(nullptr);
        view.SetRoot(&root);
    }
};

std::string GlyphXml(CGlyph& root) {
    Archive ar(Archive::store);
    root.WriteXml(ar, 0);
    const std::vector<uint8_t> bytes = ar.TakeBytes();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(ReportTable, CopiedTextHasTabsAndCrLfAndNoPictures) {
    ReportDoc d;
    auto* t = new CReportGrid(&d.view);
    t->SetColumnCount(3);
    t->SetRowCount(2);
    t->SetRowTexts(0, {"Span", "Length", "Shape"});
    t->SetRowTexts(1, {"1", "8000", "#BMP(734)"});
    d.root.AddChild(t);
    t->SetSelected(true);
    std::string text;
    t->GetText(text);
    EXPECT_EQ(text, "Span\tLength\tShape\t\r\n1\t8000\t\t\r\n");
}

TEST(ReportTable, UnitCellsFormatTheirValues) {
    struct Case {
        float value;
        std::string text;
    };
    const Case cases[] = {{0.00005f, "0"}, {NAN, ""},         {-0.00009f, "0"}, {1500.0f, "1500"},
                          {-0.0f, "0"},    {-0.0004f, "0"},   {-0.01f, "0"},    {-0.04f, "0"},
                          {-2.0f, "-2"},   {-1500.0f, "-1500"}};
    for (const Case& c : cases) EXPECT_EQ(CReportGrid::FormatUnitValue(c.value, kMillimetres), c.text) << c.value;
    ReportDoc d;
    auto* t = new CReportGrid(&d.view);
    t->SetColumnCount(2);
    t->SetRowCount(3);
    t->SetHeaderRowCount(2);
    t->SetColumnUnit(kMillimetres, 1);
    EXPECT_EQ(t->GetCellText(1, 1), LoadStr(kMillimetres));
    t->SetCellValue(2, 1, 0.00005f);
    EXPECT_EQ(t->GetCellText(2, 1), "0");
    t->SetCellValue(2, 1, 2500.0f);
    EXPECT_EQ(t->GetCellText(2, 1), "2500");
    d.root.AddChild(t);
}

// The row of units under a results table's heads: a length gives its
// unit; a text, a choice, a tick, a count and a plain number have none (their
// "A", "List", "Y/N", "#" and "#.#" are formats). A table of one input
// field a row keeps the kind of each field beside it, as the input grids do.
TEST(ReportTable, TheUnitRowShowsUnitsAndNoFormats) {
    struct Case {
        int unit;
        const char* perColumn;
        const char* perRow;
    };
    const Case cases[] = {{kMillimetres, "mm", "mm"}, {654, "", "A"}, {650, "", "List"},
                          {656, "", "Y/N"},        {735, "", ""},   {652, "", ""}};
    for (const Case& c : cases) {
        ReportDoc d;
        auto* columns = new CReportGrid(&d.view);
        columns->SetColumnCount(2);
        columns->SetRowCount(3);
        columns->SetHeaderRowCount(2);
        columns->SetColumnUnit(c.unit, 1);
        EXPECT_EQ(columns->GetCellText(1, 1), c.perColumn) << c.unit;
        auto* rows = new CReportGrid(&d.view);
        rows->SetQuantitiesInColumns(0);
        rows->SetColumnCount(3);
        rows->SetRowCount(2);
        rows->SetHeaderColumnCount(2);
        rows->SetColumnUnit(c.unit, 1);
        EXPECT_EQ(rows->GetCellText(1, 1), c.perRow) << c.unit;
        d.root.AddChild(columns);
        d.root.AddChild(rows);
    }
}

TEST(ReportTable, MergedBlocksThatShareACellKeepTheFirst) {
    ReportDoc d;
    CTableGlyph t(&d.view);
    t.SetColumnCount(4);
    t.SetRowCount(4);
    EXPECT_TRUE(t.MergeCells(0, 0, 1, 1));
    EXPECT_FALSE(t.MergeCells(1, 1, 2, 2));
    EXPECT_FALSE(t.MergeCells(3, 3, 5, 5));
    EXPECT_TRUE(t.MergeCells(2, 2, 3, 3));
    ASSERT_EQ(t.GetMergedBlocks().size(), 2u);
    EXPECT_EQ(t.GetMergedBlocks()[0].lastRow, 1);
}

TEST(ReportTable, AColumnWiderThanThePaperStopsPrintingUnlessTextIsCut) {
    struct Case {
        bool truncate;
        bool stopped;
    };
    const Case cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        ReportDoc d;
        BuiltinSettings().truncateCellText = c.truncate;
        auto* t = new CTableGlyph(&d.view);
        t->SetColumnCount(2);
        t->SetRowCount(2);
        t->SetRowTexts(0, {"Name", "Remark"});
        t->SetRowTexts(1, {"1", std::string(2000, 'w')});
        d.root.AddChild(t);
        plat::DefaultHeadlessUi().Reset();
        RecordingPrinter printer;
        const PrintJobResult job = PrintGlyphTree(d.view, printer);
        EXPECT_EQ(!job.stopMessage.empty(), c.stopped) << c.truncate;
        const std::string message = plat::DefaultHeadlessUi().LastMessage();
        if (c.stopped) EXPECT_EQ(message.rfind(LoadStr(21508).substr(0, 20), 0), 0u) << message;
        else EXPECT_FALSE(message.empty());  // the warning that a text was cut
        plat::DefaultHeadlessUi().Reset();
    }
    BuiltinSettings().Reset();
}

TEST(ResultsXml, ARootWithoutChildrenWritesNothing) {
    ReportDoc d;
    EXPECT_EQ(GlyphXml(d.root), "");
}

TEST(ResultsXml, EscapedTextReadsBackInASecondProcess) {
    ReportDoc d;
    auto* text = new CTextGlyph(&d.view);
    text->AddLine("a & b < c");
    d.root.AddChild(text);
    auto* table = new CTableGlyph(&d.view);
    table->SetColumnCount(2);
    table->SetRowCount(2);
    table->SetRowTexts(0, {"x\"y", "\xC2\xB0" "C"});
    table->SetRowTexts(1, {"1", "2"});
    d.root.AddChild(table);
    const std::string xml = GlyphXml(d.root);
    ASSERT_EQ(xml.rfind("<?xml", 0), 0u) << xml;
    EXPECT_NE(xml.find("UTF-8"), std::string::npos);
    EXPECT_NE(xml.find("dx:druxOutput"), std::string::npos);
    const std::string path = testenv::MakeTempFolder("results_xml") + "out.xml";
    plat::WriteFileAtomic(path, xml.data(), xml.size());
    const std::string script =
        "import sys, xml.dom.minidom\n"
        "d = xml.dom.minidom.parse(sys.argv[1])\n"
        "print(d.documentElement.tagName)\n"
        "texts = []\n"
        "def walk(n):\n"
        "    for c in n.childNodes:\n"
        "        if c.nodeType == c.TEXT_NODE and c.data.strip(): texts.append(c.data.strip())\n"
        "        walk(c)\n"
        "walk(d)\n"
        "for t in texts: sys.stdout.buffer.write((t + '\\n').encode('utf-8'))\n";
    const secondprocess::Output out = secondprocess::Run("/usr/bin/python3 -c " + secondprocess::Quote(script) + " " +
                                                         secondprocess::Quote(path));
    ASSERT_EQ(out.status, 0) << out.text << "\n" << xml;
    EXPECT_EQ(out.text.rfind("dx:druxOutput\n", 0), 0u) << out.text;
    EXPECT_NE(out.text.find("\na & b < c\n"), std::string::npos) << out.text;
    EXPECT_NE(out.text.find("\nx\"y\n"), std::string::npos) << out.text;
    EXPECT_NE(out.text.find("\n\xC2\xB0" "C\n"), std::string::npos) << out.text;
}
