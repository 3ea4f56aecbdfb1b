// The flexural design of two plates as File > New > Frame makes them, with
// the shipped standard files, against the design the program gave when
// the fixture tests/data/design_plate_reports.txt was taken: the text of
// every table of the design's reports of every strip (Reinforcement,
// Ultimate, Transfer Prestress and the four service tables), cell by cell,
// as the report window shows it, and each number's value bit for bit. A change that makes Calculate faster
// leaves every one of them as it was:
//  - a post-tensioned flat plate of three 8 m spans, one design strip, two
//    tendons as the prestress page adds them;
//  - the reinforced flat plate of three 8 m spans as New Frame makes it, a
//    column and a middle strip.
// DRUX_WRITE_DESIGN_FIXTURE=1 writes the fixture afresh from the program
// instead of comparing with it (only where a design change is meant).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "design/OutFramedes.h"
#include "design/flexure/reports/ReportRecords.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "output/OutFrame.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextFixture.h"

namespace design_results_test {

class DesignResults : public newframecommand::NewFrameCommandTest {
protected:
    // File > New > Frame: a post-tensioned flat plate of three 8000 spans,
    // 250 deep, 8000 panels, 400 columns 3000 high above, 3 kPa live load,
    // the whole panel one design strip, two tendons.
    CFrameDoc* PostTensionedPlate() {
        CFrameDoc* doc = NewFrameBy([](D& d) {
            d.SelectComboFromWindow(D::kSystem, 1);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            d.CheckItem(D::kPrestressed, true);
            d.OnCommand(D::kPrestressed);
            Type(d, D::kSpanLength, "8000");
            Type(d, D::kSlabDepth, "250");
            Type(d, D::kPanelWidth, "8000");
            if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "8000");
            Type(d, D::kHeightAbove, "3000");
            if (d.IsItemEnabled(D::kIntWidth)) Type(d, D::kIntWidth, "400");
            if (d.IsItemEnabled(D::kTendons)) Type(d, D::kTendons, "2");
            Type(d, D::kLive, "3");
        });
        if (!doc) return nullptr;
        filenewframe::MakeOneFullWidthStripWithTendons(doc, 2);
        return doc;
    }
    // File > New > Frame: the same plate reinforced, as a column and a
    // middle strip.
    CFrameDoc* TwoStripPlate() { return filenewframe::NewFrame(filenewframe::FillThreeSpanFlatPlate); }

    // The text of the design's tables of every strip: a line per block's
    // header, a line per text line and a line per table row, its cells
    // between bars.
    static std::string ReportText(CFrameDoc& doc) {
        OutFramedes& design = *doc.GetOutFramedes();
        std::ostringstream out;
        const int strips = doc.GetOutFrame()->StripCount();
        for (short strip = 1; strip <= strips; ++strip) {
            std::vector<flexreport::Block> blocks;
            design.BuildReinforcementTable(blocks, 413, strip);
            design.BuildUltimateTable(blocks, 13361, strip);
            design.BuildTransferTable(blocks, 13365, strip);
            int kind = 0;
            for (int caption : {21735, 33888, 13399, 13401}) design.BuildServiceTable(blocks, caption, strip, kind++);
            out << "strip " << strip << "\n";
            for (const flexreport::Block& b : blocks) {
                if (b.text) {
                    out << "# " << b.text->headerText << "\n";
                    for (const std::string& line : b.text->lines) out << line << "\n";
                }
                if (b.table) {
                    const flexreport::Table& t = *b.table;
                    out << "## " << t.headerText << "\n";
                    for (int r = 0; r < t.rowCount; ++r) {
                        for (int c = 0; c < t.columnCount; ++c) {
                            const size_t k = static_cast<size_t>(r) * static_cast<size_t>(t.columnCount) + static_cast<size_t>(c);
                            if (k >= t.cells.size()) break;
                            const flexreport::Cell& cell = t.cells[k];
                            out << "|" << cell.text;
                            // A number's value as well, bit for bit.
                            if (cell.isNumber) {
                                char hex[40];
                                std::snprintf(hex, sizeof hex, " %a", cell.value);
                                out << hex;
                            }
                        }
                        out << "|\n";
                    }
                }
            }
        }
        return out.str();
    }

    static std::string Messages(CFrameDoc& doc) {
        std::string text;
        CErrorList* messages = doc.GetOutputErrorList();
        for (int i = 0; messages && i < messages->GetCount(); ++i)
            if (messages->GetAt(i)->isWarning == 0) text += messages->GetAt(i)->GetText() + "\n";
        return text;
    }
};

std::string FixturePath() { return testenv::SourceDir() + "/tests/data/design_plate_reports.txt"; }

TEST_F(DesignResults, EveryReportedDesignValueIsAsItWas) {
    std::string now;
    for (int frame = 0; frame < 2; ++frame) {
        CFrameDoc* doc = frame == 0 ? PostTensionedPlate() : TwoStripPlate();
        ASSERT_NE(doc, nullptr) << frame;
        ASSERT_TRUE(doc->Calculate(true)) << Messages(*doc);
        EXPECT_EQ(Messages(*doc), "");
        EXPECT_EQ(doc->GetOutFrame()->StripCount(), frame == 0 ? 1 : 2);
        if (frame == 0) EXPECT_EQ(doc->GetDataSets()->GetPrestressDataSet()->tendonCount, 2);
        now += (frame == 0 ? "post-tensioned plate\n" : "plate of two strips\n") + ReportText(*doc);
        doc->SetModifiedFlag(false);
    }
    // Line by line, so that a difference names its table.
    textfixture::ExpectAsFixture(now, FixturePath(), "DRUX_WRITE_DESIGN_FIXTURE", "the reports",
                                 [](const std::string& x) { return x.rfind("## ", 0) == 0; });
    if (IsSkipped()) return;
    // Both frames' tables carry rows of values.
    int rows = 0;
    std::istringstream lines(now);
    for (std::string x; std::getline(lines, x);)
        if (x.rfind("|", 0) == 0) ++rows;
    EXPECT_GT(rows, 200);
}

}  // namespace design_results_test
