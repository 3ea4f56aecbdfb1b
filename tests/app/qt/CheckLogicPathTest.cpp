// Tools > Check Logic on a fresh program: a new frame made prestressed
// with a tendon that has neither a number nor a spacing of tendons; the
// command lists the tendon's problem in the frame's messages and shows the
// message window with one line per message; a double click on a line opens
// the page of its message when the pages before it pass their check, and
// Copy takes the selected line.
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DefaultsLink.h"
#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/ResourceFiles.h"
#include "app/qt/MainWindow.h"
#include "app/qt/MessageViewWidget.h"
#include "app/qt/SingleInstance.h"
#include "document/DocumentPorts.h"
#include "document/DruxRegistry.h"
#include "document/ErrorList.h"
#include "ui/qt/ChildFrames.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "grid/qt/GridWidget.h"
#include "input/geometry/FrameCodeValues.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "platform/Files.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/input/prestress/TendonCheckTestSupport.h"
#include "tests/input/prestress/TendonProfTestSupport.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NewFrameDialog.h"
#include "ui/qt/DialogWidget.h"

#include <QCheckBox>
#include <QComboBox>

namespace check_logic_path_test {

class CheckLogicPath : public WindowSession {};

TEST_F(CheckLogicPath, ListsTheTendonProblemAndShowsTheMessages) {
    ASSERT_TRUE(TheApp().InitInstance({}));
    QApplication::processEvents();
    // File > New > Frame, OK in the New Frame dialog.
    bool shown = false;
    CDialogWidget::SetShownHook([&shown](CDialogWidget& dialog) {
        shown = true;
        QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    window_->OnCommand(12771);
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_TRUE(shown);
    auto* doc = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229));
    ASSERT_NE(doc, nullptr);

    // The frame prestressed, with one tendon over its first span that has
    // neither a number nor a spacing of tendons.
    FrameDataSets& sets = *doc->GetDataSets();
    sets.GetGeneralDataSet()->prestressed = 'Y';
    sets.GetGeneralDataSet()->numOfStrips = 1;
    sets.RebuildModels(0);
    tendontest::TendonFrame f(&sets, 1);
    f.AddTendon(1, {tendontest::MiddleParabola()});
    tendonchecktest::MakeClean(f, 1);
    f.Prestress().tendonNumber.At(1, 1) = 0.0f;

    // Tools > Check Logic.
    QAction* action = window_->CommandAction(12777);
    ASSERT_NE(action, nullptr);
    action->trigger();
    QApplication::processEvents();

    const std::vector<tendonchecktest::Posted> m = tendonchecktest::Messages(sets);
    const tendonchecktest::Posted* got = tendonchecktest::Find(m, 15074);
    ASSERT_NE(got, nullptr) << tendonchecktest::Ids(m);
    EXPECT_EQ(got->warning, 0);
    EXPECT_EQ(got->grid, 16);
    EXPECT_EQ(got->record, 0);
    EXPECT_EQ(got->field, 6);
    QDockWidget* messages = window_->DockNode(89);
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(messages->isVisible());
    Shot("check_logic");

    // The message window lists the problem as its text line.
    auto* view = qobject_cast<CMessageViewWidget*>(messages->widget());
    ASSERT_NE(view, nullptr);
    // The document layer writes into the same message view.
    EXPECT_EQ(DocWindow().GetDockView(89), view->GetMessageView());
    QPlainTextEdit* edit = view->Edit();
    int line = -1;
    for (int i = 0; i < sets.GetErrorCount(); ++i)
        if (sets.GetError(i)->msgId == 15074) line = i;
    ASSERT_GE(line, 0);
    const std::string text = sets.GetError(line)->GetText();
    ASSERT_LT(line, edit->document()->blockCount());
    EXPECT_EQ(edit->document()->findBlockByNumber(line).text().toStdString(), text);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(QFontInfo(edit->font()).fixedPitch());
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));
    Shot("message_window");

    // A double click on the line: its text in the status bar and the line
    // selected. The tendons' page opens only when the pages before it pass
    // their check; this frame's design zones do not, so the page stays
    // closed and the window lists the messages of those pages.
    auto doubleClick = [edit](int n) {
        QTextCursor at(edit->document()->findBlockByNumber(n));
        edit->setTextCursor(at);
        edit->ensureCursorVisible();
        QTest::mouseDClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, edit->cursorRect(at).center());
        QApplication::processEvents();
    };
    doubleClick(line);
    EXPECT_EQ(window_->StatusPane(0)->text().toStdString(), text);
    EXPECT_FALSE(GetMainFrame()->IsMessageNavigation());
    EXPECT_EQ(GetMainFrame()->GetChildFrame(16), nullptr);
    EXPECT_TRUE(messages->isVisible());
    ASSERT_GT(sets.GetErrorCount(), 0);
    const CError first = *sets.GetError(0);
    EXPECT_LT(CDruxRegistry::GetPrimaryId(229, first.gridId), 16) << first.gridId;
    EXPECT_EQ(edit->document()->findBlockByNumber(0).text().toStdString(), first.GetText());
    EXPECT_EQ(edit->textCursor().selectedText().toStdString(),
              edit->document()->findBlockByNumber(line).text().toStdString());

    // A double click on the first of those messages opens its page, whose
    // own pages before it pass, with the message window still shown.
    doubleClick(0);
    EXPECT_EQ(window_->StatusPane(0)->text().toStdString(), first.GetText());
    const int primary = CDruxRegistry::GetPrimaryId(229, first.gridId);
    CBaseChildFrame* page = GetMainFrame()->GetChildFrame(primary);
    ASSERT_NE(page, nullptr) << first.gridId << " " << primary;
    EXPECT_EQ(window_->MdiArea()->activeSubWindow(), page);
    EXPECT_TRUE(messages->isVisible());

    // Edit > Copy copies the selected line while the message window has
    // the focus; Cut and Paste stay off there.
    edit->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    const std::string selected = edit->textCursor().selectedText().toStdString();
    ASSERT_EQ(selected, first.GetText());
    window_->UpdateEditMenu();
    EXPECT_TRUE(window_->CommandAction(57634)->isEnabled());
    EXPECT_FALSE(window_->CommandAction(57635)->isEnabled());
    EXPECT_FALSE(window_->CommandAction(57637)->isEnabled());
    window_->CommandAction(57634)->trigger();
    std::string copied;
    ASSERT_TRUE(plat::Ui().GetClipboardText(copied));
    EXPECT_EQ(copied, selected);
    Shot("message_double_click");
}

}  // namespace check_logic_path_test

namespace check_logic_path_test {

// What a new user meets: a frame made with File > New > Frame and its
// defaults, reinforced or prestressed, and Tools > Check Logic at once:
// the error ids it lists (warnings left out).
class NewFrameCheck : public CheckLogicPath {
protected:
    // A new frame with the dialog's defaults ("General"), or a flat plate of
    // typical dimensions, reinforced or prestressed; the ids of the errors
    // that Check Logic lists for it.
    std::string CheckNewFrame(bool prestressed, bool flatPlate = true) {
        CFrameDoc* doc = MakeAndCheck(
            [&](CDialogWidget& w) {
                if (flatPlate) TypeFlatPlate(w, prestressed);
            },
            !flatPlate ? "check_new_frame" : prestressed ? "check_new_prestressed_frame" : "check_new_flat_plate");
        if (!doc) return "no frame: " + plat::DefaultHeadlessUi().LastMessage();
        std::string errors;
        for (const auto& e : tendonchecktest::Messages(*doc->GetDataSets()))
            if (!e.warning) errors += std::to_string(e.id) + " ";
        return errors;
    }
    // File > New > Frame with the dialog filled in by the user, OK, and
    // Tools > Check Logic: the new frame, null when none was made.
    CFrameDoc* MakeAndCheck(const std::function<void(CDialogWidget&)>& fill, const std::string& shot) {
        EXPECT_TRUE(TheApp().InitInstance({}));
        QApplication::processEvents();
        bool shown = false;
        CDialogWidget::SetShownHook([&](CDialogWidget& w) {
            shown = true;
            fill(w);
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        window_->OnCommand(12771);
        CDialogWidget::SetShownHook(nullptr);
        EXPECT_TRUE(shown);
        CFrameDoc* doc = Frame();
        if (!doc) return nullptr;
        window_->CommandAction(12777)->trigger();
        QApplication::processEvents();
        Shot(shot);
        return doc;
    }
};

// The dialog's defaults make a "General" frame: five spans without any
// dimension, to be entered in the grids. Each span is too short, its slab
// too thin and its widths empty. Its design zones, which run from the
// frame's start to its end, lie outside a section that has no concrete
// yet, so the top and the bottom zone are each reported at both ends.
TEST_F(NewFrameCheck, ADefaultFrameHasNoConcreteAroundItsDesignZones) {
    std::string spans;
    for (int s = 1; s <= 5; ++s) spans += "15011 15012 15020 15021 15022 ";
    EXPECT_EQ(CheckNewFrame(false, false), spans + "15126 15126 15127 15127 ");
}

// A reinforced flat plate of typical dimensions: its design zones lie at
// the design code's covers inside the slab, and its deflection settings
// take the code's largest Ieff/Igross ratio.
TEST_F(NewFrameCheck, AReinforcedFlatPlateChecksWithoutErrors) { EXPECT_EQ(CheckNewFrame(false), ""); }

// The shipped strand sizes give a "1% Stress" and a "Breaking Strain", so
// the tendon's steel has its stress-strain curve (no 15089) and the flat
// plate checks without errors.
TEST_F(NewFrameCheck, APrestressedFlatPlateChecksWithoutErrors) { EXPECT_EQ(CheckNewFrame(true), ""); }

// A three-span post-tensioned flat plate of 8 m spans and a 220 mm slab on
// 400 x 400 columns above and below, with one tendon, as a newcomer makes
// it in the dialog: the tendon New Frame lays out agrees with its ends, and
// Check Logic lists each of its findings once, every finding of a span
// naming the span.
TEST_F(NewFrameCheck, ANewTendonAgreesWithItsEndsAndEachFindingNamesItsSpanOnce) {
    CFrameDoc* doc = MakeAndCheck(
        [](CDialogWidget& w) { TypeNewcomersPlate(w); },
        "check_newcomers_plate");
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    FrameDataSets& sets = *doc->GetDataSets();
    ASSERT_EQ(sets.GetSpansDataSet()->numOfSpans, 3);
    ASSERT_EQ(sets.GetPrestressDataSet()->tendonCount, 1);
    std::vector<std::string> texts;
    for (int i = 0; i < sets.GetErrorCount(); ++i) texts.push_back(sets.GetError(i)->GetText());
    std::string all;
    for (const std::string& t : texts) all += t + "\n";
    const std::vector<tendonchecktest::Posted> m = tendonchecktest::Messages(sets);
    // The drapes New Frame lays out start and end where the tendon does.
    EXPECT_EQ(tendonchecktest::CountOf(m, 15076), 0) << all;
    EXPECT_EQ(tendonchecktest::CountOf(m, 15077), 0) << all;
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        for (size_t j = i + 1; j < texts.size(); ++j) EXPECT_NE(texts[i], texts[j]) << "listed twice";
        // A finding in a span of the tendon (its drapes, profiles and covers).
        if (m[i].grid >= 110 && m[i].grid <= 116) {
            const size_t at = texts[i].find("span ");
            ASSERT_NE(at, std::string::npos);
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(texts[i][at + 5])));
        }
    }
}

}  // namespace check_logic_path_test

namespace check_logic_path_test {

// A frame whose spanning members' grade lies beyond its concrete table,
// with the losses worked out from shrinkage and creep ("1"), saved and
// opened again: Check Logic gives 15152 and 15154 as errors on the crack
// control grid's row 4, and a double click on the first opens the Design
// Data page at the Crack Control tab on that row.
TEST_F(CheckLogicPath, AGradeBeyondTheConcreteTableIsReportedAndLeadsToTheCrackControlTab) {
    NewThreeSpanFrame();
    {
        FrameDataSets& sets = *Frame()->GetDataSets();
        sets.GetGeneralDataSet()->spanConcrete = static_cast<short>(framecode::ConcreteGradeCount(&sets) + 3);
        sets.GetDesignDataSet()->lossesMethod = 1;
    }
    const std::string path = folder_ + "beyond the table.kpf";
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
    window_->OnCommand(57604);
    ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
    window_->OnCommand(57602);  // File > Close
    ASSERT_EQ(Frame(), nullptr);
    ASSERT_NE(TheApp().OpenDocumentFile(path), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    QApplication::processEvents();
    FrameDataSets& sets = *Frame()->GetDataSets();

    // Tools > Check Logic.
    window_->UpdateEditMenu();
    window_->CommandAction(12777)->trigger();
    QApplication::processEvents();
    int line = -1;
    std::string found;
    for (int i = 0; i < sets.GetErrorCount(); ++i) {
        const CError* e = sets.GetError(i);
        if (e->msgId != 15152 && e->msgId != 15154) continue;
        if (line < 0) line = i;
        found += std::to_string(e->msgId) + " " + std::to_string(e->isWarning ? 1 : 0) + " " + std::to_string(e->gridId) + " " +
                 std::to_string(e->record) + "\n";
    }
    EXPECT_EQ(found, "15152 0 189 4\n15154 0 189 4\n");
    ASSERT_GE(line, 0);
    QDockWidget* messages = window_->DockNode(89);
    ASSERT_NE(messages, nullptr);
    ASSERT_TRUE(messages->isVisible());
    auto* view = qobject_cast<CMessageViewWidget*>(messages->widget());
    ASSERT_NE(view, nullptr);
    QPlainTextEdit* edit = view->Edit();
    ASSERT_LT(line, edit->document()->blockCount());
    EXPECT_EQ(edit->document()->findBlockByNumber(line).text().toStdString(), sets.GetError(line)->GetText());
    Shot("check_logic_grade_beyond_table");

    QTextCursor at(edit->document()->findBlockByNumber(line));
    edit->setTextCursor(at);
    edit->ensureCursorVisible();
    QTest::mouseDClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, edit->cursorRect(at).center());
    QApplication::processEvents();
    CBaseChildFrame* page = GetMainFrame()->GetChildFrame(15);
    ASSERT_NE(page, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    auto* tabs = page->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentIndex(), 1);
    auto* crack = qobject_cast<CGridViewWidget*>(tabs->currentWidget());
    ASSERT_NE(crack, nullptr);
    EXPECT_EQ(crack->View().GetGridId(), 189);
    int row = -1, col = -1;
    ASSERT_TRUE(crack->View().GetCurrentCell(row, col));
    EXPECT_EQ(row - crack->View().GetHeaderRowCount(), 4);
    Shot("check_logic_grade_beyond_table_crack_control");
}

}  // namespace check_logic_path_test
