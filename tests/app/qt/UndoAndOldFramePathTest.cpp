// In the window, as the user does it: a span deleted on the spans page and
// Edit > Undo leave a frame of its three spans that Calculate
// calculates; a tendon added on the prestress page, undone and redone,
// leaves the tendons of each step and a frame that Calculate calculates;
// and a frame file saved before its output tree was stored with it opens
// by File > Open with the tree of its reports.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "defaults/items/DefMaterialsGeneral.h"
#include "app/UndoList.h"
#include "document/GridDataItem.h"
#include "graphics/qt/PrintViewWidget.h"
#include "foundation/UnitFormat.h"
#include "input/loads/InLoadsDataSet.h"
#include "platform/Archive.h"

#include <map>
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "grid/PrestressViews.h"
#include "grid/SpanView.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "platform/Files.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/app/qt/PagePathSession.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/support/SecondRun.h"
#include "tests/support/TestEnvironment.h"
#include "graphics/ConcreteShapeChart.h"
#include "reports/qt/ElevationViewWidget.h"
#include "ui/qt/DialogWidget.h"
#include "tests/app/qt/GridInput.h"
#include "ui/qt/InputTree.h"
#include "ui/qt/Tree.h"
#include "ui/tree/TreeDoc.h"

namespace undo_old_frame_path_test {

class UndoAndOldFramePath : public PagePathSession {
protected:
    // A copy of a frame of the tests' data (tests/data/<data>) in the run's
    // folder as `name`; its path.
    std::string CopyOfDataFrame(const std::string& data, const std::string& name) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(plat::ReadFileBytes(testenv::SourceDir() + "/tests/data/" + data, bytes));
        const std::string path = folder_ + name;
        plat::WriteFileAtomic(path, bytes.data(), bytes.size());
        return path;
    }
    std::string CopyOfThreeSpanFrame(const std::string& name) { return CopyOfDataFrame("three_span_frame.kpf", name); }
    // File > New > Frame from the menu, the dialog given the reinforced
    // flat plate of the sessions.
    void NewFlatPlateByMenu() {
        CDialogWidget::SetShownHook([](CDialogWidget& w) {
            TypeFlatPlate(w, false);
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        window_->CommandAction(12771)->trigger();  // File > New > Frame
        CDialogWidget::SetShownHook(nullptr);
        QApplication::processEvents();
    }
    // File > Open of the file, its dialog answered with it.
    void OpenByFileMenu(const std::string& path) {
        filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
        window_->OnCommand(57601);  // File > Open
        QApplication::processEvents();
    }
    // The frame panel's output tab.
    int OutputTreeItems() const {
        Tree* output = window_->PanelTreeAt(0, 1);
        return output ? output->GetItemCount() : -1;
    }
    // Edit > Undo or Edit > Redo from the menu, its state as the menu shows
    // it when it opens.
    void EditMenu(int command) {
        window_->UpdateEditMenu();
        QAction* a = window_->CommandAction(command);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled()) << a->toolTip().toStdString();
        a->trigger();
        QApplication::processEvents();
    }
    // Report > Calculate, and what the message window's last line says.
    void CalculateAndExpectItRan(CFrameDoc* doc) {
        ClickCalculate();
        EXPECT_TRUE(doc->IsResultsValid()) << LastMessageLine();
        const std::string done = LoadStr(84631);
        EXPECT_EQ(LastMessageLine().rfind(done.substr(0, done.find("%1")), 0), 0u) << LastMessageLine();
        EXPECT_GT(OutputTreeItems(), 0);
    }
};

}  // namespace undo_old_frame_path_test

using undo_old_frame_path_test::UndoAndOldFramePath;

TEST_F(UndoAndOldFramePath, CtrlZAfterDeletingASpanLeavesAFrameThatCalculates) {
    NewThreeSpanFrame();
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    InSpansDataSet& spans = *sets.GetSpansDataSet();
    ASSERT_EQ(spans.numOfSpans, 3);
    const float end = frametest::LastPointLocation(sets);
    ClickPage(1);
    CGridViewWidget* grid = Grid(1, 1);
    ASSERT_NE(grid, nullptr);
    const int hr = grid->View().GetHeaderRowCount();
    ClickCell(grid, hr + 3, 1);
    CDialogWidget::SetShownHook([](CDialogWidget& w) { QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton); });
    window_->OnCommand(CSpanView::kDeleteSpans);
    CDialogWidget::SetShownHook(nullptr);
    QApplication::processEvents();
    ASSERT_EQ(spans.numOfSpans, 2);
    ASSERT_LT(frametest::LastPointLocation(sets), end);

    // Edit > Undo (Ctrl+Z): the menu shows its state as it opens.
    window_->UpdateEditMenu();
    QAction* undo = window_->CommandAction(1223);
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled()) << undo->toolTip().toStdString();
    undo->trigger();
    QApplication::processEvents();
    // The frame brought back is a copy: its data sets are new.
    ASSERT_EQ(Frame(), doc);
    FrameDataSets& back = *doc->GetDataSets();
    EXPECT_EQ(back.GetSpansDataSet()->numOfSpans, 3);
    EXPECT_FLOAT_EQ(frametest::LastPointLocation(back), end);
    ASSERT_NE(doc->m_pModelMode1, nullptr);
    EXPECT_EQ(doc->m_pModelMode1->GetPointCount(), back.GetFrameModel()->GetPointCount());

    ClickCalculate();
    EXPECT_TRUE(doc->IsResultsValid()) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_GT(OutputTreeItems(), 0);
    Shot("undo_delete_span_calculated");
}

// The spans page, span 3 deleted, then Edit > Undo: the docked elevation
// draws the three spans again, as it drew them before the delete, without
// a Calculate and before anything else repaints it, and the input tree
// keeps "Spans" selected; Edit > Redo draws the two spans the delete left,
// as the delete drew them.
TEST_F(UndoAndOldFramePath, UndoAndRedoOfADeletedSpanRedrawTheElevationAndKeepTheTreeOnTheSpans) {
    NewThreeSpanFrame();
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr);
    ClickPage(1);
    auto* tree = qobject_cast<InputTree*>(window_->PanelTreeAt(0, 0));
    ASSERT_NE(tree, nullptr);
    const std::string page = tree->GetLabel(tree->GetSelectedIndex());
    auto* elevation = window_->findChild<CElevationViewWidget*>();
    ASSERT_NE(elevation, nullptr);
    ASSERT_TRUE(elevation->isVisible());
    // The spans the chart was built with (end columns and cantilevers
    // counted as the chart counts them).
    auto drawn = [&] {
        QApplication::processEvents();
        const CConcreteShapeChart2D* chart = elevation->View().GetChart();
        return chart ? chart->GetSpanCount() : -1;
    };
    const int three = drawn();
    ASSERT_GT(three, 0);
    CGridViewWidget* grid = Grid(1, 1);
    ASSERT_NE(grid, nullptr);
    ClickCell(grid, grid->View().GetHeaderRowCount() + 3, 1);
    CDialogWidget::SetShownHook([](CDialogWidget& w) { QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton); });
    window_->OnCommand(CSpanView::kDeleteSpans);
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_EQ(doc->GetDataSets()->GetSpansDataSet()->numOfSpans, 2);
    const int two = drawn();
    ASSERT_EQ(two, three - 1);

    EditMenu(1223);  // Edit > Undo
    ASSERT_EQ(doc->GetDataSets()->GetSpansDataSet()->numOfSpans, 3);
    EXPECT_EQ(drawn(), three);
    EXPECT_EQ(tree->GetLabel(tree->GetSelectedIndex()), page);
    EditMenu(1224);  // Edit > Redo
    ASSERT_EQ(doc->GetDataSets()->GetSpansDataSet()->numOfSpans, 2);
    EXPECT_EQ(drawn(), two);
    EXPECT_EQ(tree->GetLabel(tree->GetSelectedIndex()), page);
}

// The same by the keys, as the user does it: the spans page's grid holds
// the keyboard, span 3 deleted, Ctrl+Z pressed there. The grid has three
// spans again, the docked elevation draws them without a Calculate, and
// the input tree's highlight stays on the spans page.
TEST_F(UndoAndOldFramePath, CtrlZOnTheSpansGridRedrawsTheElevationAndKeepsTheTreeOnTheSpans) {
    NewThreeSpanFrame();
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr);
    ClickPage(1);
    auto* tree = qobject_cast<InputTree*>(window_->PanelTreeAt(0, 0));
    ASSERT_NE(tree, nullptr);
    const std::string page = tree->GetLabel(tree->GetSelectedIndex());
    ASSERT_EQ(tree->GetSelectedIndex(), tree->FindItemByViewId(1));
    auto* elevation = window_->findChild<CElevationViewWidget*>();
    ASSERT_NE(elevation, nullptr);
    auto drawn = [&] {
        QApplication::processEvents();
        const CConcreteShapeChart2D* chart = elevation->View().GetChart();
        return chart ? chart->GetSpanCount() : -1;
    };
    const int three = drawn();
    ASSERT_GT(three, 0);
    CGridViewWidget* grid = Grid(1, 1);
    ASSERT_NE(grid, nullptr);
    ClickCell(grid, grid->View().GetHeaderRowCount() + 3, 1);
    CDialogWidget::SetShownHook([](CDialogWidget& w) { QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton); });
    window_->OnCommand(CSpanView::kDeleteSpans);
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_EQ(doc->GetDataSets()->GetSpansDataSet()->numOfSpans, 2);
    ASSERT_EQ(drawn(), three - 1);

    // The window active and the grid holding the keys before they are
    // pressed (the platform activates a window when it gets to it).
    if (QApplication::activeWindow() != window_.get()) QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    grid->Table()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QTest::keyClick(grid->Table(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(doc->GetDataSets()->GetSpansDataSet()->numOfSpans, 3);
    // The page's grid shows the three spans (and the end rows).
    CGridViewWidget* again = Grid(1, 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->View().LastRow() - again->View().GetHeaderRowCount() + 1,
              doc->GetDataSets()->GetSpansDataSet()->GetRecordCount(1, 0, nullptr));
    EXPECT_EQ(drawn(), three);
    EXPECT_EQ(tree->GetSelectedIndex(), tree->FindItemByViewId(1));
    EXPECT_EQ(tree->GetLabel(tree->GetSelectedIndex()), page);
}

// A post-tensioned plate of three spans with the tendon New Frame lays out,
// calculated; Add Tendon stressed at both ends on the prestress page, then
// Edit > Undo: one tendon again, in the data and the page's grid, and
// Calculate runs and says so; Edit > Redo: the two tendons, calculated.
TEST_F(UndoAndOldFramePath, UndoAndRedoOfAnAddedTendonLeaveAFrameThatCalculates) {
    NewThreeSpanFrame(true);
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetDataSets()->GetPrestressDataSet()->tendonCount, 1);
    CalculateAndExpectItRan(doc);

    ClickPage(16);
    CGridViewWidget* tendons = Grid(16, 16);
    ASSERT_NE(tendons, nullptr);
    const int rowsBefore = tendons->View().GetRowCount();
    ClickCell(tendons, tendons->View().GetHeaderRowCount(), tendons->View().GetHeaderColCount());
    tendons->View().ClearSelection();
    ClickButton(CPrestressView::kAddDoubleEnd);
    ASSERT_EQ(doc->GetDataSets()->GetPrestressDataSet()->tendonCount, 2);
    EXPECT_GT(tendons->View().GetRowCount(), rowsBefore);
    EXPECT_FALSE(doc->IsResultsValid());

    EditMenu(1223);  // Edit > Undo
    ASSERT_EQ(Frame(), doc);
    InPrestressDataSet& back = *doc->GetDataSets()->GetPrestressDataSet();
    EXPECT_EQ(back.tendonCount, 1);
    // The open page shows the frame's tendons as they are now.
    tendons = Grid(16, 16);
    ASSERT_NE(tendons, nullptr);
    EXPECT_EQ(tendons->View().GetRowCount(), rowsBefore);
    ASSERT_NE(doc->m_pModelMode1, nullptr);
    EXPECT_EQ(doc->m_pModelMode1->GetPointCount(), doc->GetDataSets()->GetFrameModel()->GetPointCount());
    CalculateAndExpectItRan(doc);
    Shot("undo_add_tendon_calculated");

    EditMenu(1224);  // Edit > Redo
    EXPECT_EQ(doc->GetDataSets()->GetPrestressDataSet()->tendonCount, 2);
    CalculateAndExpectItRan(doc);
    doc->SetModifiedFlag(false);
}

TEST_F(UndoAndOldFramePath, AFrameFileWithoutItsOutputTreeOpensWithTheTree) {
    ASSERT_TRUE(Start());
    OpenByFileMenu(CopyOfThreeSpanFrame("old.kpf"));
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_GT(doc->GetOutputTreeDoc()->GetCount(), 0);
    EXPECT_GT(OutputTreeItems(), 0);
    ClickCalculate();
    EXPECT_TRUE(doc->IsResultsValid()) << plat::DefaultHeadlessUi().LastMessage();
    Shot("old_frame_output_tree");
}

// A new frame with another design-code file chosen on the General page,
// saved: the save points the frame's choices of defaults files at the
// copies saved with it ("*SAVED*"), as the file opened again has them.
// That is no edit of the user's: an edit undone after it comes back to the
// frame as saved, not to the choices before the save. A second run opens
// the file with the same choices and the chosen file's code.
TEST_F(UndoAndOldFramePath, AnEditUndoneAfterASaveKeepsTheDefaultsChoicesTheSaveMade) {
    // A second design-code file of the user's beside the configured one.
    ASSERT_TRUE(plat::CopyFile(std::string(DRUX_BINARY_DIR) + "/DefaultCodes/AS3600-2009.kds", folder_ + "Other.kdc"));
    NewThreeSpanFrame();
    ClickPage(0);
    CGridViewWidget* general = Grid(0, 0);
    ASSERT_NE(general, nullptr);
    const int row = general->View().GetHeaderRowCount() + 4;
    ChooseCell(general, row, 2, 1);
    CFrameDoc* doc = Frame();
    InGeneralDataSet* choices = doc->GetDataSets()->GetGeneralDataSet();
    ASSERT_NE(choices->designCodeFileIdx, 0) << plat::DefaultHeadlessUi().LastMessage();
    std::string country, title, description;
    doc->GetDesignCodeInfo(country, title, description);
    const std::string chosen = title;
    const std::string path = folder_ + "Documents/choices.kpf";
    DocServices().SetRuntimeDirectory(folder_ + "Documents/");
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
    window_->OnCommand(57604);  // File > Save As
    ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
    QApplication::processEvents();
    InGeneralDataSet* saved = doc->GetDataSets()->GetGeneralDataSet();
    ASSERT_EQ(saved->designCodeFileIdx, 0);
    ASSERT_EQ(saved->materialFileIdx, 0);
    // The page's cell shows the entry saved with the frame, the chosen code.
    EXPECT_EQ(general->View().GetValueRowCol(row, 2), "0");
    EXPECT_EQ(saved->GetChoiceLabelForValue(0, row, 2, 0), country + " - " + chosen);

    ClickPage(1);
    CGridViewWidget* spans = Grid(1, 1);
    ASSERT_NE(spans, nullptr);
    const int spanRow = spans->View().GetHeaderRowCount() + 1;
    TypeCell(spans, spanRow, 2, "7000");
    PressCtrlZ();
    EXPECT_EQ(doc->GetDataSets()->GetGeneralDataSet()->designCodeFileIdx, 0);
    EXPECT_EQ(doc->GetDataSets()->GetGeneralDataSet()->materialFileIdx, 0);
    doc->SetModifiedFlag(false);
    ASSERT_TRUE(window_->close());

    CFrameDoc* again = nullptr;
    OpenMostRecent(path.c_str(), again);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetDataSets()->GetGeneralDataSet()->designCodeFileIdx, 0);
    again->GetDesignCodeInfo(country, title, description);
    EXPECT_EQ(title, chosen);
}

// A value left in a cell's editor when File > New > Frame replaces the
// frame ("No" to saving it): the old frame's grid stores it as it goes,
// and that records no step in the new frame's undo list, whose current
// step stays the new frame's first (before, the old frame's copy became
// it, and the next edit's Undo brought the old frame back).
TEST_F(UndoAndOldFramePath, AValueLeftInACellWhenANewFrameReplacesTheFrameIsNoStepOfTheNewFrame) {
    ASSERT_TRUE(Start());
    const std::string path = CopyOfThreeSpanFrame("three_span_frame.kpf");
    OpenByFileMenu(path);
    CFrameDoc* old = Frame();
    ASSERT_NE(old, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ClickPage(1);
    CGridViewWidget* spans = Grid(1, 1);
    ASSERT_NE(spans, nullptr);
    const int spanRow = spans->View().GetHeaderRowCount() + 1;
    spans->Table()->scrollTo(spans->BodyIndex(spanRow, 2));
    gridinput::ClickCell(spans, spanRow, 2);
    QTest::keyClicks(spans->Table(), "7000");
    ASSERT_NE(spans->Editor(), nullptr);
    ASSERT_TRUE(spans->Editor()->isVisible());

    plat::DefaultHeadlessUi().Reset();
    plat::DefaultHeadlessUi().answers = {plat::IdNo};  // Save changes? No
    NewFlatPlateByMenu();
    CFrameDoc* made = Frame();
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetPathName(), path) << "the new frame replaced the old";
    CUndoList* list = GetMainFrame()->GetUndoList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetIndex(), 0);
    EXPECT_EQ(list->GetLabel(list->GetIndex()), LoadStr(74061));
    window_->UpdateEditMenu();
    EXPECT_FALSE(window_->CommandAction(1223)->isEnabled()) << "Undo would bring a frame back";
}

// File > Open of the file the window's frame came from, with its changes
// saved at "Save changes?": the frame reads again from the file this same
// window holds, which is no other program's, so no lock warning; the
// reopened frame saves in place (no Save As); and the undo list is the
// reopened frame's own.
TEST_F(UndoAndOldFramePath, ReopeningTheOpenFrameSavesItAndReadsItAgainForSavingInPlace) {
    ASSERT_TRUE(Start());
    const std::string path = CopyOfThreeSpanFrame("three_span_frame.kpf");
    OpenByFileMenu(path);
    CFrameDoc* first = Frame();
    ASSERT_NE(first, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ClickPage(1);
    CGridViewWidget* spans = Grid(1, 1);
    ASSERT_NE(spans, nullptr);
    TypeCell(spans, spans->View().GetHeaderRowCount() + 1, 1, "6500");  // span 1's length
    ASSERT_TRUE(first->IsModified());
    const float span = first->GetDataSets()->GetSpansDataSet()->spanLength.Get(1);
    ASSERT_FLOAT_EQ(span, 6500.0f);

    plat::DefaultHeadlessUi().Reset();
    plat::DefaultHeadlessUi().answers = {plat::IdYes};  // Save changes? Yes
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
    window_->OnCommand(57601);  // File > Open of the same file
    QApplication::processEvents();
    CFrameDoc* again = Frame();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    std::vector<std::string> texts;
    for (const auto& m : plat::DefaultHeadlessUi().messages) texts.push_back(m.text);
    EXPECT_EQ(texts, std::vector<std::string>{"Save changes to three_span_frame?"});
    ASSERT_FALSE(again->IsWriteDenied()) << "Save would be Save As";
    EXPECT_TRUE(again->IsHoldingFile());
    EXPECT_FLOAT_EQ(again->GetDataSets()->GetSpansDataSet()->spanLength.Get(1), span) << "the change was saved";
    EXPECT_EQ(GetMainFrame()->GetUndoList()->GetLabel(GetMainFrame()->GetUndoList()->GetIndex()), LoadStr(74061)) << "the undo list is the reopened frame's";

    // File > Save writes the file in place (no file dialog: it is not
    // write-denied, asserted above).
    ClickPage(1);
    spans = Grid(1, 1);
    ASSERT_NE(spans, nullptr);
    TypeCell(spans, spans->View().GetHeaderRowCount() + 1, 2, "7500");
    window_->OnCommand(57603);  // File > Save
    QApplication::processEvents();
    EXPECT_FALSE(again->IsModified()) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(again->GetPathName(), path);
}

namespace undo_old_frame_path_test {

// The frame's input items, written as a save writes them, for each data set.
std::map<int, std::vector<uint8_t>> ItemsById(CFrameDoc* doc) {
    std::map<int, std::vector<uint8_t>> out;
    FrameDataSets* sets = doc->GetDataSets();
    for (int id : sets->GetIds()) {
        Archive ar(Archive::store, std::string(), doc);
        if (auto* items = sets->GetItemVector(id))
            for (CGridDataItem* item : *items)
                if (item) item->Serialize(ar);
        out[id] = ar.TakeBytes();
    }
    return out;
}

// The ids of the data sets whose items differ between the frame and the
// undo list's current step ("" when none).
std::string DifferFromUndoStep(CFrameDoc* doc) {
    CUndoList* list = GetMainFrame()->GetUndoList();
    if (!doc || !list) return "no frame or no list";
    auto* copy = dynamic_cast<const CFrameDoc*>(list->GetCopy(list->GetIndex()));
    if (!copy) return "no step";
    const auto now = ItemsById(doc), step = ItemsById(const_cast<CFrameDoc*>(copy));
    std::string ids;
    for (const auto& [id, bytes] : now) {
        auto it = step.find(id);
        if (it == step.end() || it->second != bytes) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    }
    return ids;
}

}  // namespace undo_old_frame_path_test

// A frame read from its file, another design-code file chosen for it on the
// General page, then written without a File > Save: by the backup timer, or
// at "Save changes? Yes" of a File > Open whose file is then refused (the
// frame stays, with its undo list). Writing the frame points its defaults
// choices at the copies written with it: the undo list's current step is
// the frame as it is then, so that the next edit's Undo does not bring the
// written frame's choices back to what they were; and the page's Design
// Code names the code chosen, now saved with the frame, where its "saved"
// line went on naming the code the frame was read with.
TEST_F(UndoAndOldFramePath, AFrameWrittenByABackupOrAtSaveChangesKeepsItsUndoStepTheFrame) {
    ASSERT_TRUE(plat::CopyFile(std::string(DRUX_BINARY_DIR) + "/DefaultCodes/AS3600-2009.kds", folder_ + "Other.kdc"));
    ASSERT_TRUE(Start());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFileBytes(testenv::SourceDir() + "/tests/data/three_span_frame.kpf", bytes));
    const std::string empty = folder_ + "empty.kpf";
    plat::WriteFileAtomic(empty, "", 0);
    for (const char* how : {"backup", "save changes"}) {
        SCOPED_TRACE(how);
        const std::string path = folder_ + how + ".kpf";
        plat::WriteFileAtomic(path, bytes.data(), bytes.size());
        OpenByFileMenu(path);
        CFrameDoc* doc = Frame();
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        ASSERT_EQ(doc->GetPathName(), path);
        ClickPage(0);
        CGridViewWidget* general = Grid(0, 0);
        ASSERT_NE(general, nullptr);
        const int codeRow = general->View().GetHeaderRowCount() + 4;
        auto shown = [&] { return general->View().DescribeCell(codeRow, 2, false).text; };
        // The design code the input report names (as the results file
        // beside a saved frame and the printed report give it).
        auto reported = [&] {
            Archive xml(Archive::store, std::string(), doc);
            FrameFileHooksRef().writeResultsXml(*doc, xml, true);
            const std::string text(xml.Bytes().begin(), xml.Bytes().end());
            static const std::regex line(R"(>Design Code</cell>\s*<cell[^>]*>List</cell>\s*<cell[^>]*>([^<]*)<)");
            std::smatch m;
            return std::regex_search(text, m, line) ? m[1].str() : std::string("(no design code line)");
        };
        const std::string read = shown();
        // Other.kdc: the line after the saved one and the configured file.
        ChooseCell(general, codeRow, 2, 2);
        ASSERT_NE(doc->GetDataSets()->GetGeneralDataSet()->designCodeFileIdx, 0);
        ASSERT_EQ(undo_old_frame_path_test::DifferFromUndoStep(doc), "");
        const std::string chosen = shown();
        ASSERT_NE(chosen, read);
        ASSERT_EQ(reported(), chosen);
        if (std::string(how) == "backup") {
            ASSERT_TRUE(GetMainFrame()->BackupActiveDocument());
        } else {
            plat::DefaultHeadlessUi().answers = {plat::IdYes};
            filedialoganswer::AnswerNextFileDialog(QString::fromStdString(empty));
            window_->OnCommand(57601);  // File > Open of a file that is refused
            QApplication::processEvents();
            ASSERT_EQ(Frame(), doc);
            ASSERT_FALSE(doc->IsModified());
        }
        EXPECT_EQ(doc->GetDataSets()->GetGeneralDataSet()->designCodeFileIdx, 0) << "the choice the write made";
        EXPECT_EQ(undo_old_frame_path_test::DifferFromUndoStep(doc), "");
        // The page names the code chosen, now the copy written with the
        // frame, not the one the frame was read with.
        EXPECT_EQ(shown(), chosen);
        EXPECT_EQ(reported(), chosen);
        doc->SetModifiedFlag(false);
    }
}

// File > Save of a changed frame under a file-size limit smaller than the
// frame (ulimit -f), in a second run of the program: the program started
// ignores the signal that would end it, so the save fails with the message
// that names the limit and the frame stays changed in the window; the file
// on disk is the one it was, and no temporary file is left.
// A frame read from its file (its design code the AS 3600-2009 saved with
// it), another design-code file chosen on the General page, then Save As:
// the frame's choice moves to the copy saved with it, and the General page
// and the report name that copy's code, the one chosen; after the save they
// named the copy the file held when it was read (the random walk's seed
// 61002, step 1265: the frame reported AS3600-2009, its file opened again
// AS3600-2018).
TEST_F(UndoAndOldFramePath, ADesignCodeChosenThenSavedIsTheOneTheFrameNames) {
    ASSERT_TRUE(Start());
    OpenByFileMenu(CopyOfDataFrame("flat_slab_as3600_2009.kpf", "flat_slab.kpf"));
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    auto named = [doc] {
        Archive xml(Archive::store, std::string(), doc);
        FrameFileHooksRef().writeResultsXml(*doc, xml, true);
        const std::string text(xml.Bytes().begin(), xml.Bytes().end());
        const std::string head = "<cell r=\"1\" c=\"2\">";
        const size_t at = text.find(head);
        return at == std::string::npos ? std::string() : text.substr(at + head.size(), text.find('<', at + 1) - at - head.size());
    };
    ASSERT_EQ(named(), "Australia - AS3600-2009");
    ClickPage(0);
    CGridViewWidget* general = Grid(0, 0);
    ASSERT_NE(general, nullptr);
    const int row = general->View().GetHeaderRowCount() + 4;
    ChooseCell(general, row, 2, 1);
    ASSERT_NE(doc->GetDataSets()->GetGeneralDataSet()->designCodeFileIdx, 0) << plat::DefaultHeadlessUi().LastMessage();
    const std::string chosen = named();
    ASSERT_NE(chosen, "Australia - AS3600-2009");
    const std::string shown = general->View().DescribeCell(row, 2, false).text;

    const std::string saved = folder_ + "saved.kpf";
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(saved));
    window_->OnCommand(57604);  // File > Save As
    QApplication::processEvents();
    ASSERT_TRUE(plat::FileExists(saved)) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_EQ(doc->GetDataSets()->GetGeneralDataSet()->designCodeFileIdx, 0);
    EXPECT_EQ(named(), chosen);
    general = Grid(0, 0);
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->View().DescribeCell(row, 2, false).text, shown);
}

// A frame opened while a changed design-code document is the window's
// current one ("Save changes?" answered No): its General page and its
// results name the design code saved with the frame, not the document's
// (the walk's fifth edition, seed 62001: the lists' saved line was made
// from the window's current document, which named no code of a frame, and
// the frame's choice 0 became the first configured file's).
TEST_F(UndoAndOldFramePath, AFrameOpenedOverADesignCodeDocumentNamesItsOwnCode) {
    ASSERT_TRUE(Start());
    const std::string code = folder_ + "Default.kdc";
    ASSERT_TRUE(plat::CopyFile(std::string(DRUX_BINARY_DIR) + "/DefaultCodes/AS3600-2018.kds", code));
    OpenByFileMenu(code);
    CDruxDoc* codeDoc = DocHost().GetCurrentDoc(259);
    ASSERT_NE(codeDoc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    codeDoc->SetModifiedFlag(true);

    const std::string path = CopyOfDataFrame("flat_slab_as3600_2009.kpf", "flat_slab.kpf");
    plat::DefaultHeadlessUi().answers = {plat::IdNo};  // "Save changes to Default?": No
    OpenByFileMenu(path);
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    std::string country, title, description;
    doc->GetDesignCodeInfo(country, title, description);
    ASSERT_EQ(title, "AS3600-2009");
    InGeneralDataSet* general = doc->GetDataSets()->GetGeneralDataSet();
    ASSERT_EQ(general->designCodeFileIdx, 0);
    ClickPage(0);
    CGridViewWidget* page = Grid(0, 0);
    ASSERT_NE(page, nullptr);
    const int row = page->View().GetHeaderRowCount() + 4;
    EXPECT_EQ(general->GetChoiceLabelForValue(0, row, 2, 0), "Australia - AS3600-2009");
    Archive xml(Archive::store, std::string(), doc);
    FrameFileHooksRef().writeResultsXml(*doc, xml, true);
    const std::string text(xml.Bytes().begin(), xml.Bytes().end());
    EXPECT_NE(text.find("<cell r=\"1\" c=\"2\">Australia - AS3600-2009</cell>"), std::string::npos);
    EXPECT_EQ(text.find("AS3600-2018"), std::string::npos);
}

// File > New > Frame while a changed defaults document read from a file is
// the window's current one ("Save changes to Default?" answered No): the
// new frame holds that document's design code or materials, and its
// General page and results name them (they named the first configured
// file); the configured files follow in the list, and choosing one designs
// the frame to it.
TEST_F(UndoAndOldFramePath, ANewFrameMadeOverADefaultsDocumentNamesWhatItHolds) {
    struct Case {
        const char* file;   // the standard file opened, under the build folder
        const char* saved;  // its copy's name
        int kind;           // the document kind
        int listRow;        // the General page's row of the list
    };
    for (const Case& c : {Case{"DefaultCodes/AS3600-2009.kds", "Default.kdc", 259, 4},
                          Case{"DefaultMaterials/IS 456 Materials.ksm", "Default.kmc", 232, 5}}) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(Start());
        const std::string copy = folder_ + c.saved;
        ASSERT_TRUE(plat::CopyFile(std::string(DRUX_BINARY_DIR) + "/" + c.file, copy));
        OpenByFileMenu(copy);
        CDruxDoc* defaults = DocHost().GetCurrentDoc(c.kind);
        ASSERT_NE(defaults, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        defaults->SetModifiedFlag(true);

        plat::DefaultHeadlessUi().Reset();
        plat::DefaultHeadlessUi().answers = {plat::IdNo};  // "Save changes to Default?": No
        NewFlatPlateByMenu();
        CFrameDoc* doc = Frame();
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        auto held = [&] {
            if (c.kind == 259) {
                std::string country, title, description;
                doc->GetDesignCodeInfo(country, title, description);
                return country + " - " + title;
            }
            auto* m = dynamic_cast<DefMaterialsGeneral*>(doc->GetDataItem(24, 0));
            return m ? m->GetCountry() + " - " + m->GetDescription() : std::string();
        };
        const std::string named = held();
        ASSERT_NE(named.find(c.kind == 259 ? "AS3600-2009" : "IS"), std::string::npos) << named;

        InGeneralDataSet* general = doc->GetDataSets()->GetGeneralDataSet();
        auto choice = [&] { return c.kind == 259 ? general->designCodeFileIdx : general->materialFileIdx; };
        ClickPage(0);
        CGridViewWidget* page = Grid(0, 0);
        ASSERT_NE(page, nullptr);
        const int row = page->View().GetHeaderRowCount() + c.listRow;
        EXPECT_EQ(general->GetChoiceLabelForValue(0, row, 2, choice()), named);
        EXPECT_EQ(page->View().DescribeCell(row, 2, false).text, named);
        Archive xml(Archive::store, std::string(), doc);
        FrameFileHooksRef().writeResultsXml(*doc, xml, true);
        const std::string text(xml.Bytes().begin(), xml.Bytes().end());
        EXPECT_NE(text.find("c=\"2\">" + named + "</cell>"), std::string::npos);

        ChooseCell(page, row, 2, 1);
        ASSERT_EQ(choice(), 1) << plat::DefaultHeadlessUi().LastMessage();
        const std::string chosen = held();
        EXPECT_NE(chosen, named);
        EXPECT_EQ(general->GetChoiceLabelForValue(0, row, 2, 1), chosen);
        EXPECT_EQ(page->View().DescribeCell(row, 2, false).text, chosen);
        TearDown();
        SetUp();
    }
}

// A frame file cut short after its input opens with the input, and says
// that what was stored after it could not all be read (it opened without a
// word, its report comments and units given up: the random walk's fourth
// edition, a frame file cut at 97 %).
TEST_F(UndoAndOldFramePath, AFrameCutShortAfterItsInputOpensAndSaysSo) {
    ASSERT_TRUE(Start());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFileBytes(testenv::SourceDir() + "/tests/data/three_span_frame.kpf", bytes));
    const std::string sound = folder_ + "sound.kpf", cut = folder_ + "cut.kpf";
    plat::WriteFileAtomic(sound, bytes.data(), bytes.size());
    plat::WriteFileAtomic(cut, bytes.data(), static_cast<size_t>(bytes.size() * 0.97));
    auto open = [this](const std::string& path) {
        plat::DefaultHeadlessUi().Reset();
        OpenByFileMenu(path);
    };
    open(sound);
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(plat::DefaultHeadlessUi().messages.empty()) << plat::DefaultHeadlessUi().LastMessage();
    const int spans = Frame()->GetDataSets()->GetSpansDataSet()->numOfSpans;
    open(cut);
    ASSERT_NE(Frame(), nullptr);
    ASSERT_EQ(Frame()->GetPathName(), cut) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(Frame()->GetDataSets()->GetSpansDataSet()->numOfSpans, spans);
    EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(),
              "cut.kpf is damaged after its input: its input was read, but what was stored after it (the units, the "
              "calculation's messages, the report's comments) could not all be read.");
}

// The open frame changed while its file is cut short on disk (by another
// program); File > Open of that file, Yes at "Save changes?" and at
// "changed on disk ... Replace it?": the frame is written over the cut file
// and read again whole, with its change and without a word of damage (the
// walk's seed 107002, step 26828, took this for a damaged file that opened
// silently).
TEST_F(UndoAndOldFramePath, TheOpenFramesOwnCutFileOpenedAfterSavingOverItIsWhole) {
    ASSERT_TRUE(Start());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFileBytes(testenv::SourceDir() + "/tests/data/three_span_frame.kpf", bytes));
    const std::string cut = folder_ + "cut.kpf";
    const size_t cutSize = static_cast<size_t>(bytes.size() * 0.97);
    plat::WriteFileAtomic(cut, bytes.data(), bytes.size());
    OpenByFileMenu(cut);
    CFrameDoc* first = Frame();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetPathName(), cut) << plat::DefaultHeadlessUi().LastMessage();
    ClickPage(1);
    CGridViewWidget* spans = Grid(1, 1);
    ASSERT_NE(spans, nullptr);
    const float was = first->GetDataSets()->GetSpansDataSet()->spanLength.Get(1);
    TypeCell(spans, spans->View().GetHeaderRowCount() + 1, 1, "6500");  // span 1's length
    ASSERT_TRUE(first->IsModified());
    const float span = first->GetDataSets()->GetSpansDataSet()->spanLength.Get(1);
    ASSERT_NE(span, was);
    plat::WriteFileAtomic(cut, bytes.data(), cutSize);

    plat::DefaultHeadlessUi().Reset();
    plat::DefaultHeadlessUi().answers = {plat::IdYes, plat::IdYes};
    OpenByFileMenu(cut);
    CFrameDoc* again = Frame();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetPathName(), cut);
    EXPECT_FALSE(again->IsModified());
    EXPECT_FLOAT_EQ(again->GetDataSets()->GetSpansDataSet()->spanLength.Get(1), span) << "the change was saved";
    std::vector<uint8_t> written;
    ASSERT_TRUE(plat::ReadFileBytes(cut, written));
    EXPECT_GT(written.size(), cutSize);
    std::string said;
    for (const auto& m : plat::DefaultHeadlessUi().messages) said += m.text + " | ";
    EXPECT_EQ(said.find("is damaged"), std::string::npos) << said;
    EXPECT_NE(said.find("was changed on disk since it was opened"), std::string::npos) << said;
}

// A frame file cut short, opened by File > Open over a frame of another
// number of load cases, is refused, and the open frame keeps its load
// combination tables: reading the refused file's loads had set the grids'
// column counts, which every frame's combination tables take, to its own
// load cases, and the frame that stayed showed, reported and saved its
// combinations with the columns of the refused file (the random walk's
// seed 402, step 238).
TEST_F(UndoAndOldFramePath, ARefusedFileLeavesTheOpenFrameItsCombinationColumns) {
    ASSERT_TRUE(Start());
    auto open = [this](const std::string& path) {
        filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
        window_->OnCommand(57601);  // File > Open
        QApplication::processEvents();
    };
    auto results = [](CFrameDoc* doc) {
        Archive xml(Archive::store, std::string(), doc);
        FrameFileHooksRef().writeResultsXml(*doc, xml, true);
        return std::string(xml.Bytes().begin(), xml.Bytes().end());
    };
    std::vector<uint8_t> three, flat;
    ASSERT_TRUE(plat::ReadFileBytes(testenv::SourceDir() + "/tests/data/three_span_frame.kpf", three));
    ASSERT_TRUE(plat::ReadFileBytes(testenv::SourceDir() + "/tests/data/flat_slab_as3600_2009.kpf", flat));
    const std::string sound = folder_ + "three_span_frame.kpf", other = folder_ + "flat_slab.kpf";
    plat::WriteFileAtomic(sound, three.data(), three.size());
    plat::WriteFileAtomic(other, flat.data(), flat.size());
    open(sound);
    ASSERT_NE(Frame(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    const int threeCases = Frame()->GetDataSets()->GetLoadsDataSet()->numOfLoadCases;
    const int threeColumns = CUnitFormat::GetColumnCount(105);
    open(other);
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_EQ(doc->GetPathName(), other);
    const int cases = doc->GetDataSets()->GetLoadsDataSet()->numOfLoadCases;
    ASSERT_NE(cases, threeCases) << "the fixture needs two frames of other numbers of load cases";
    const int columns = CUnitFormat::GetColumnCount(105);
    ASSERT_NE(columns, threeColumns);
    const std::string before = results(doc);
    for (const double cut : {0.1, 0.5}) {
        SCOPED_TRACE(cut);
        const std::string cutShort = folder_ + "cut.kpf";
        plat::WriteFileAtomic(cutShort, three.data(), static_cast<size_t>(three.size() * cut));
        plat::DefaultHeadlessUi().Reset();
        open(cutShort);
        ASSERT_EQ(Frame(), doc);
        EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(),
                  "The file cut.kpf is not a valid DRUX Frame file or it has been corrupted.");
        EXPECT_EQ(CUnitFormat::GetColumnCount(105), columns);
        // Compared whole (the report of the difference names its length).
        const std::string after = results(doc);
        EXPECT_TRUE(after == before) << "the results file's text is " << after.size() << " bytes, where it was "
                                     << before.size();
    }
}

TEST_F(UndoAndOldFramePath, ASaveOverTheFileSizeLimitSaysSoAndTheProgramLivesOn) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFileBytes(testenv::SourceDir() + "/tests/data/three_span_frame.kpf", bytes));
    ASSERT_GT(bytes.size(), 8192u);
    const std::string path = folder_ + "limited.kpf";
    plat::WriteFileAtomic(path, bytes.data(), bytes.size());
    const secondrun::Result second =
        secondrun::Run("UndoAndOldFramePath.DISABLED_SaveUnderAFileSizeLimit", {{"DRUX_LIMITED_FRAME", path}});
    EXPECT_TRUE(second.Passed()) << "exit " << second.exitCode << " (153: ended by the signal)\n" << second.output;
    std::vector<uint8_t> after;
    ASSERT_TRUE(plat::ReadFileBytes(path, after));
    EXPECT_EQ(after, bytes);
    for (const plat::DirEntry& e : plat::ListFolder(folder_, ".limited.kpf.*")) ADD_FAILURE() << "left: " << e.name;
}

// Run by the test above as a second process, under a limit of 4 KiB.
TEST_F(UndoAndOldFramePath, DISABLED_SaveUnderAFileSizeLimit) {
    const char* path = std::getenv("DRUX_LIMITED_FRAME");
    ASSERT_TRUE(path && *path);
    ASSERT_TRUE(Start());
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
    window_->OnCommand(57601);  // File > Open
    QApplication::processEvents();
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ClickPage(1);
    CGridViewWidget* spans = Grid(1, 1);
    ASSERT_NE(spans, nullptr);
    TypeCell(spans, spans->View().GetHeaderRowCount() + 1, 2, "7000");
    ASSERT_TRUE(doc->IsModified());
    plat::DefaultHeadlessUi().Reset();
    struct rlimit limit {4096, 4096};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    window_->OnCommand(57603);  // File > Save
    QApplication::processEvents();
    EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(),
              "limited.kpf could not be saved: it would exceed the size allowed for files.");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Frame(), doc);
}

// A prestressed frame without a tendon: its prestress page's docked chart
// is drawn once and then rests (its stale mark, never cleared for a frame
// without a tendon, made every paint build the chart again and ask for
// another paint: thousands a second, the processor kept busy while the
// window did nothing; the walk's seed 107102 met it as a step that did not
// end).
TEST_F(UndoAndOldFramePath, ThePrestressChartOfAFrameWithoutATendonRestsOnceDrawn) {
    ASSERT_TRUE(Start());
    OpenByFileMenu(CopyOfDataFrame("flat_slab_as3600_2009.kpf", "flat_slab.kpf"));
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_EQ(doc->GetDataSets()->GetPrestressDataSet()->tendonCount, 0);
    ClickPage(0);
    CGridViewWidget* general = Grid(0, 0);
    ASSERT_NE(general, nullptr);
    const int row = general->View().GetHeaderRowCount() + 6;  // Reinforcement Type
    ChooseCell(general, row, 2, 2);
    ASSERT_EQ(general->View().DescribeCell(row, 2, false).text, "Unbonded Post-Tensioned");
    window_->OnCommand(12776);  // Calculate
    QApplication::processEvents();
    ClickPage(16);  // Prestress
    QApplication::processEvents();
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++count;
            return false;
        }
    } paints;
    QWidget* chart = nullptr;
    for (PrintViewWidget* w : window_->findChildren<PrintViewWidget*>())
        for (QWidget* p = w; p; p = p->parentWidget())
            if (p->objectName() == "DockView90" && w->isVisible()) chart = w->viewport();
    ASSERT_NE(chart, nullptr) << "the prestress page's docked chart";
    chart->installEventFilter(&paints);
    chart->update();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(paints.count, 1);
    EXPECT_LE(paints.count, 5) << "paints in half a second of rest";
}

// A frame file whose design data hold an aggregate size other than that of
// the spanning members' concrete (bytes of the field damaged: 20.0005 mm
// where the shipped materials give every grade 20 mm), opened by File >
// Open; then Tools > Check Logic or Report > Calculate, each of which runs
// the input check that takes the aggregate size from the concrete again. The frame is read with the concrete's aggregate size,
// so the command changes nothing that the undo list's "Initial" does not
// hold, and an edit undone brings back the frame as the command left it;
// the frame had been read with the file's value, which the command then
// changed behind the undo list, and Undo back to "Initial" brought the
// damaged value back (the random walk's seed 70300113, step 36976).
TEST_F(UndoAndOldFramePath, AnInputCheckAfterOpeningAFrameChangesNothingItsUndoStepDoesNotHold) {
    ASSERT_TRUE(Start());
    const std::string path = CopyOfThreeSpanFrame("aggregate.kpf");
    OpenByFileMenu(path);
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    doc->GetDataSets()->GetDesignDataSet()->aggregateSize = 20.0005f;
    ASSERT_TRUE(doc->DoSave(path, true));
    doc->SetModifiedFlag(false);
    window_->OnCommand(57602);  // File > Close
    QApplication::processEvents();
    ASSERT_EQ(Frame(), nullptr);

    struct Command {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Command> commands = {
        {"Check Logic", [&] { window_->OnCommand(12777); QApplication::processEvents(); }},
        {"Calculate", [&] { ClickCalculate(); }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        OpenByFileMenu(path);
        doc = Frame();
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        ASSERT_EQ(GetMainFrame()->GetUndoList()->GetLabel(GetMainFrame()->GetUndoList()->GetIndex()), LoadStr(74061));
        const auto read = undo_old_frame_path_test::ItemsById(doc);
        // The shipped materials give every grade a maximum aggregate size
        // of 20 mm.
        EXPECT_FLOAT_EQ(doc->GetDataSets()->GetDesignDataSet()->aggregateSize, 20.0f);

        command.run();
        ASSERT_EQ(Frame(), doc);
        EXPECT_FLOAT_EQ(doc->GetDataSets()->GetDesignDataSet()->aggregateSize, 20.0f);
        EXPECT_EQ(undo_old_frame_path_test::DifferFromUndoStep(doc), "");
        const auto checked = undo_old_frame_path_test::ItemsById(doc);
        EXPECT_EQ(checked == read, true) << "the command changed the frame's input";

        // An edit on the spans page, then Edit > Undo back to "Initial".
        ClickPage(1);
        CGridViewWidget* spans = Grid(1, 1);
        ASSERT_NE(spans, nullptr);
        TypeCell(spans, spans->View().GetHeaderRowCount() + 1, 1, "6500");  // span 1's length
        ASSERT_FLOAT_EQ(doc->GetDataSets()->GetSpansDataSet()->spanLength.Get(1), 6500.0f);
        EditMenu(1223);
        ASSERT_EQ(Frame(), doc);
        EXPECT_EQ(GetMainFrame()->GetUndoList()->GetLabel(GetMainFrame()->GetUndoList()->GetIndex()), LoadStr(74061));
        const auto undone = undo_old_frame_path_test::ItemsById(doc);
        for (const auto& [id, bytes] : checked) EXPECT_EQ(undone.at(id) == bytes, true) << "item " << id;
        EXPECT_EQ(undo_old_frame_path_test::DifferFromUndoStep(doc), "");
        doc->SetModifiedFlag(false);
        window_->OnCommand(57602);  // File > Close
        QApplication::processEvents();
    }
}
