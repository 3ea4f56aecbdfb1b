// The heads of the report tables of a calculated post-tensioned plate as
// the user prints them: a prestressed flat plate of three spans made by
// File > New > Frame, calculated with the window's Calculate, every "Text"
// node of its output tree and its Frame Properties ticked into one composed
// report and printed to
// PDF on the program's own print path. No head holds a line break or an
// escape (a grid title's tip is not printed under its long text), and every
// word of every shown head is read back whole from the PDF by pdftotext (a
// second process) as often as the heads hold it: no letters eaten by an
// escape, a wrap or a cut.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "app/qt/PanelTree.h"
#include "document/frame/FrameDoc.h"
#include "graphics/qt/QtPrinting.h"
#include "output/OutputTreeDoc.h"
#include "reports/HeaderFooter.h"
#include "reports/TableGlyph.h"
#include "reports/qt/ReportViews.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/reports/GlyphsOf.h"
#include "tests/reports/SecondProcess.h"
#include "tests/reports/qt/ComposedReport.h"

namespace report_table_heads_test {


// The words of a text: its runs of letters and digits (a head wraps at
// blanks and after a slash, and the PDF's ligatures are read as letters).
std::vector<std::string> Words(std::string text) {
    for (const auto& [ligature, letters] : {std::pair<std::string, std::string>{"\xef\xac\x81", "fi"},
                                            {"\xef\xac\x82", "fl"},
                                            {"\xef\xac\x80", "ff"},
                                            {"\xef\xac\x83", "ffi"},
                                            {"\xef\xac\x84", "ffl"}})
        for (size_t at = text.find(ligature); at != std::string::npos; at = text.find(ligature, at))
            text.replace(at, ligature.size(), letters);
    std::vector<std::string> out;
    std::string w;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            w += c;
        } else if (!w.empty()) {
            out.push_back(w);
            w.clear();
        }
    }
    if (!w.empty()) out.push_back(w);
    return out;
}

class ReportTableHeads : public WindowSession {
protected:
    PanelTree* OutputTree() const { return window_->findChild<PanelTree*>("OutputTree"); }
};

TEST_F(ReportTableHeads, EveryHeadWordOfEveryTextReportIsPrintedWhole) {
    ASSERT_TRUE(secondprocess::HaveProgram("/usr/bin/pdftotext"));
    NewThreeSpanFrame(true);
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ClickCalculate();
    ASSERT_TRUE(doc->IsResultsValid()) << plat::DefaultHeadlessUi().LastMessage();
    auto* model = dynamic_cast<COutputTreeDoc*>(doc->GetOutputTreeDoc());
    ASSERT_NE(model, nullptr);
    PanelTree* tree = OutputTree();
    ASSERT_NE(tree, nullptr);
    tree->Show(model);
    model->ClearAllTicks();
    int ticked = 0;
    // Every "Text" node, and Frame Properties, a table report of its own.
    for (int k = 0; k < model->GetCount(); ++k)
        if (model->GetLabelId(k) == COutputTreeDoc::kLabelText || model->GetLabelId(k) == 21727) {
            tree->ToggleCheckItem(k);
            ++ticked;
        }
    ASSERT_GE(ticked, 3);
    CGraphicReportView* view = composedreport::CreateReport(*tree);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->HasReport());

    const std::string pdf = folder_ + "heads.pdf";
    ASSERT_TRUE(composedreport::SaveAsPdf(*view, pdf));
    QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
    QFile::remove(DRUX_BINARY_DIR "/screenshots/table_heads.pdf");
    QFile::copy(QString::fromStdString(pdf), DRUX_BINARY_DIR "/screenshots/table_heads.pdf");
    std::map<std::string, int> printed;
    for (const std::string& w :
         Words(secondprocess::Run("/usr/bin/pdftotext -raw " + secondprocess::Quote(pdf) + " -").text))
        ++printed[w];

    // The head cells shown (rows and columns not hidden): their words, as
    // many times as they are given, and none of them holds an escape or a
    // control character.
    std::map<std::string, int> given;
    std::map<std::string, std::string> where;
    int heads = 0;
    const auto tables = GlyphsOf<CTableGlyph>(view->GetRoot());
    ASSERT_GE(tables.size(), 20u);
    for (CTableGlyph* t : tables)
        for (int i = 0; i < t->GetRowCount(); ++i)
            for (int j = 0; j < t->GetColumnCount(); ++j) {
                if (!(i < t->GetHeaderRowCount() || j < t->GetHeaderColumnCount())) continue;
                if (!t->IsRowVisible(i) || !t->IsColumnVisible(j)) continue;
                const std::string head = t->GetCellText(i, j);
                if (head.empty()) continue;
                ++heads;
                EXPECT_EQ(head.find('\\'), std::string::npos) << t->GetHeaderText() << ": " << head;
                for (char c : head) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << t->GetHeaderText() << ": " << head;
                for (const std::string& w : Words(head)) {
                    ++given[w];
                    where.emplace(w, t->GetHeaderText() + ": " + head);
                }
            }
    ASSERT_GE(heads, 200);
    // Each head word printed whole at least as often as the heads hold it
    // (a head cut to "arabol" leaves "Parabolic" short).
    for (const auto& [word, count] : given)
        EXPECT_GE(printed[word], count) << "\"" << word << "\" of " << where[word];
    doc->SetModifiedFlag(false);
}

}  // namespace report_table_heads_test
