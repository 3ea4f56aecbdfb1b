// Report > Calculate on a new cross section and on a new column, as the
// user gives it from the menu: the message window comes up and its last
// line says that the document was not calculated, since nothing is drawn
// yet, and where to draw it.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/qt/MainWindow.h"
#include "app/qt/PanelTree.h"
#include "document/DruxDoc.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/xsection/ColumnFixture.h"
#include "xsection/documents/ColumnDoc.h"
#include "xsection/geometry/Shapes.h"
#include "ui/qt/DialogWidget.h"

namespace section_calculate_path_test {

class SectionCalculatePath : public WindowSession {
protected:
    // The message window's lines that are not empty.
    std::vector<std::string> ShownLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : window_->GetMessageLines())
            if (!line.empty()) lines.push_back(line);
        return lines;
    }
    // Report > Calculate as the window gives it, once it is offered.
    void TriggerCalculate() {
        window_->UpdateCommandStates();
        QAction* calculate = window_->CommandAction(33062);
        ASSERT_NE(calculate, nullptr);
        ASSERT_TRUE(calculate->isEnabled()) << calculate->toolTip().toStdString();
        calculate->trigger();
        QApplication::processEvents();
    }
    // Whether a shown line holds the text.
    bool Shows(const std::string& text) const {
        const std::vector<std::string> lines = ShownLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

}  // namespace section_calculate_path_test

using section_calculate_path_test::SectionCalculatePath;

TEST_F(SectionCalculatePath, CalculateOnANewCrossSectionOrColumnSaysWhatItsSectionLacksAndWhereToDrawIt) {
    ASSERT_TRUE(Start());
    // Before, each said "No errors or warnings were found." and then that
    // it was not calculated, drawing "on the Graphical Input page" (the
    // tree names it "Section Input"), not saying what was missing.
    struct Case {
        const char* what;
        int command, kind;
        bool concrete;   // a 400 mm square drawn, with no bars
        int verdict;     // the string of the last line
        int calculated;  // the calculation's message above it (0: none)
    };
    const Case cases[] = {
        {"cross section, nothing drawn", 12772, 230, false, 71093, 0},
        {"column, nothing drawn", 12773, 952, false, 71093, 33738},
        {"column, concrete and no bars", 12773, 952, true, 71094, 33739},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDruxDoc* doc = NewDocument(c.command, c.kind);
        ASSERT_NE(doc, nullptr);
        if (c.concrete) {
            auto* column = dynamic_cast<CColumnDoc*>(doc);
            ASSERT_NE(column, nullptr);
            column->GetShapeList().AddShape(std::make_unique<CRecta>(1, 400.0f, 400.0f));
        }
        doc->SetModifiedFlag(false);
        ASSERT_NO_FATAL_FAILURE(TriggerCalculate());
        const std::vector<std::string> lines = ShownLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), FillPlaceholders(LoadStr(c.verdict), {doc->GetTitle()}));
        EXPECT_NE(lines.back().find(LoadStr(70607) + " page"), std::string::npos) << lines.back();
        // No line says that nothing is wrong before the line that refuses.
        EXPECT_EQ(std::find(lines.begin(), lines.end(), LoadStr(32994)), lines.end()) << MessageLines();
        if (c.calculated != 0) {
            ASSERT_GE(lines.size(), 2u);
            EXPECT_NE(lines[lines.size() - 2].find(LoadStr(c.calculated)), std::string::npos) << MessageLines();
        }
        QDockWidget* messages = nullptr;
        for (QDockWidget* d : window_->findChildren<QDockWidget*>())
            if (d->isVisible() && d->objectName().contains("89")) messages = d;
        EXPECT_NE(messages, nullptr) << "the message window is shown";
        doc->SetModifiedFlag(false);
    }
}

// A column drawn whole, its Slenderness node chosen in the output tree and
// Report > Calculate given before the slenderness page is filled in: the
// column is not calculated, and the last line says that the check's input
// stopped it, not the drawing, which has no fault; the lines above it are
// the check's own messages ("Unsupported length..."). With the interaction
// diagram chosen instead the same column is calculated.
TEST_F(SectionCalculatePath, ADrawnColumnStoppedByItsSlendernessInputSaysSoAndNotThatTheDrawingGivesNothing) {
    ASSERT_TRUE(Start());
    auto* doc = dynamic_cast<CColumnDoc*>(NewDocument(12773, 952));
    ASSERT_NE(doc, nullptr);
    columnfixture::DrawSquareColumn(doc->GetShapeList());
    ColumnDesignPoint* points = doc->GetDesignPoints();
    points->RemoveRotations(0, points->RotationCount());
    points->InsertRotations(-1, 1);
    points->InsertInteractionPoints(0, -1, 1);
    points->rotations[0].points[0].moment = 150.0f;
    points->rotations[0].points[0].axial = 1000.0f;
    CTreeDoc* tree = doc->GetOutputTreeDoc();
    struct Case {
        int label;
        int expected;  // the string of the last line
    };
    for (const Case& c : {Case{33612, 76412}, Case{33609, 76410}}) {
        SCOPED_TRACE(c.label);
        doc->SelectOutputNode(tree->FindItemByLabel(c.label));
        ASSERT_NO_FATAL_FAILURE(TriggerCalculate());
        EXPECT_EQ(LastMessageLine(), FillPlaceholders(LoadStr(c.expected), {doc->GetTitle()}));
        // The check's messages that "the messages above" names are there
        // (before, only the drawing's "No errors or warnings were found.").
        const std::vector<std::string> lines = ShownLines();
        EXPECT_EQ(Shows(LoadStr(33749)), c.expected == 76412) << MessageLines();
        EXPECT_EQ(std::find(lines.begin(), lines.end(), LoadStr(32994)), lines.end()) << MessageLines();
    }
    doc->SetModifiedFlag(false);
}

// A new column drawn whole and calculated with no node chosen is
// calculated; its report, opened from the output tree with the
// Slenderness graphic ticked, calculates the slenderness check, which the
// new column's empty slenderness page refuses. Before, the message window
// kept "Column is calculated" while the check's messages were only on the
// report's last page and its nodes turned red; the messages and a line
// naming the check not calculated reach the message window.
TEST_F(SectionCalculatePath, AReportWhoseSlendernessCheckIsRefusedListsTheCheckMessagesInTheMessageWindow) {
    ASSERT_TRUE(Start());
    auto* doc = dynamic_cast<CColumnDoc*>(NewDocument(12773, 952));
    ASSERT_NE(doc, nullptr);
    columnfixture::DrawSquareColumn(doc->GetShapeList());
    doc->UpdateOutputTree();
    ASSERT_NO_FATAL_FAILURE(TriggerCalculate());
    ASSERT_EQ(LastMessageLine(), FillPlaceholders(LoadStr(76410), {doc->GetTitle()})) << MessageLines();

    window_->ShowTreePanel(952, true);
    auto* panel = dynamic_cast<PanelTree*>(window_->PanelTreeAt(2, 2));
    ASSERT_NE(panel, nullptr);
    CTreeDoc* tree = panel->GetTreeDoc();
    ASSERT_EQ(tree, doc->GetOutputTreeDoc());
    const int slender = tree->FindItemByLabel(33612);
    ASSERT_GE(slender, 0);
    for (int child : tree->GetChildren(slender))
        if (tree->GetLabelId(child) == 21725) tree->SetNodeState(child, kStateOn);
    const int report = tree->FindItemByLabel(21507);
    ASSERT_GE(report, 0);
    panel->OpenReport(report);
    QApplication::processEvents();

    const std::vector<std::string> lines = ShownLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), FormatMessageArgs(LoadStr(71095), doc->GetTitle(), LoadStr(33612))) << MessageLines();
    // The check's own messages, as the report's last page lists them:
    // the axial load (33748) and the unsupported length (33749) it lacks.
    for (int id : {33748, 33749}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Shows(LoadStr(id))) << MessageLines();
    }
    EXPECT_EQ(std::find(lines.begin(), lines.end(), FillPlaceholders(LoadStr(76410), {doc->GetTitle()})), lines.end())
        << "the window no longer says only that the column is calculated";
    doc->SetModifiedFlag(false);
}
