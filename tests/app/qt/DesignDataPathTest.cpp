// The design-parameter page along the user's path: File > New > Frame, a
// flat plate of three 8 m spans; Earthquake Design "Moderate" on the
// General page; the Design Data node of the input tree opens the page with
// its five tabs, and a value is typed on each and the moment shift chosen
// on the first; Save As; a second run of
// the program opens the file and every tab shows the value typed.
// Screenshots of every tab go to the build folder's "screenshots/".
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QLabel>
#include <QComboBox>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/qt/MainWindow.h"
#include "design/OutBeamShear.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "grid/qt/GridWidget.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/app/qt/PagePathSession.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/support/SecondRun.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NewFrameDialog.h"
#include "ui/qt/ChildFrames.h"
#include "ui/qt/DialogWidget.h"
#include "ui/qt/InputTree.h"

namespace designdatapath_test {

constexpr const char* kSettingsVar = "DRUX_DESIGN_SECOND_RUN_SETTINGS";
constexpr const char* kFileVar = "DRUX_DESIGN_SECOND_RUN_FILE";
constexpr int kPage = 15;

// The value typed on each tab: the tab, its grid, the data row and the
// text; the crack control tab takes the second line of its crack width
// choice instead.
struct TabValue {
    int tab;
    int grid;
    int row;
    const char* text;
};
const TabValue kTyped[] = {
    {0, 15, 0, "0.85"},     // phi for flexure
    {2, 190, 1, "0.9"},     // maximum Ieff/Igross
    {3, 117, 0, "0.6"},     // minimum reverse face capacity at a support hinge
    {4, 191, 0, "0.7"},     // live load pattern factor
};
constexpr int kCrackRow = 5;  // crack width calculations
// The moment shift of the ultimate tab, chosen as "Overall Depth D" (2).
constexpr int kShiftRow = 22;
constexpr const char* kShiftShown = "Overall Depth D";
// The CSA shear method of the ultimate tab, and why other codes grey it.
constexpr int kCsaShearRow = 23;
constexpr int kCsaShearOnly = 33102;
constexpr const char* kCsaGeneralShown = "General (cl. 11.3.6.4)";

class DesignDataPath : public PagePathSession {
protected:
    std::string SettingsFile() const override {
        const char* settings = std::getenv(kSettingsVar);
        return settings && *settings ? settings : folder_ + "settings.ini";
    }
    InDesignDataSet& Design() { return *Frame()->GetDataSets()->GetDesignDataSet(); }
    InGeneralDataSet& General() { return *Frame()->GetDataSets()->GetGeneralDataSet(); }

    // A click on the node of a page in the frame input tree.
    QTabWidget* Tabs() {
        CBaseChildFrame* frame = Page(kPage);
        return frame ? frame->findChild<QTabWidget*>() : nullptr;
    }
    void ClickTab(int i) {
        QTabWidget* tabs = Tabs();
        ASSERT_NE(tabs, nullptr);
        QTabBar* bar = tabs->tabBar();
        bar->activateWindow();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
        QApplication::processEvents();
        ASSERT_EQ(tabs->currentIndex(), i);
    }
    // The text a grid shows in the value cell of a data row.
    static std::string Shown(CGridViewWidget* g, int row) {
        const CGridBaseView& v = g->View();
        return g->Table()
            ->model()
            ->data(g->BodyIndex(v.GetHeaderRowCount() + row, v.GetHeaderColCount()))
            .toString()
            .toStdString();
    }
};

TEST_F(DesignDataPath, EveryTabKeepsWhatIsTypedThroughSaveAndASecondRun) {
    NewThreeSpanFrame();
    // General: Earthquake Design "Moderate".
    ClickPage(0);
    CGridViewWidget* general = Grid(0, 0);
    ASSERT_NE(general, nullptr);
    ChooseCell(general, general->View().GetHeaderRowCount() + 22, general->View().GetHeaderColCount(), 1);
    ASSERT_EQ(General().earthquakeDesign, 1);

    ClickPage(kPage);
    QTabWidget* tabs = Tabs();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 5);
    const char* const captions[] = {"Ultimate", "Crack Control", "Deflection", "Earthquake Design", "Pattern Load"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tabs->tabText(i).toStdString(), captions[i]) << i;

    for (const TabValue& t : kTyped) {
        SCOPED_TRACE(t.grid);
        ClickTab(t.tab);
        CGridViewWidget* g = Grid(kPage, t.grid);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(tabs->currentWidget(), g);
        TypeCell(g, g->View().GetHeaderRowCount() + t.row, g->View().GetHeaderColCount(), t.text);
        EXPECT_EQ(Shown(g, t.row), t.text);
        Shot("design_data_tab_" + std::to_string(t.tab));
    }
    EXPECT_FLOAT_EQ(Design().phiFlexure, 0.85f);
    EXPECT_FLOAT_EQ(Design().maxIeffRatio, 0.9f);
    EXPECT_FLOAT_EQ(Design().patternFactor, 0.7f);

    ClickTab(0);
    CGridViewWidget* ultimate = Grid(kPage, 15);
    ASSERT_NE(ultimate, nullptr);
    EXPECT_EQ(Shown(ultimate, kShiftRow), "None");
    // The CSA shear method belongs to CSA A23.3: on this frame (AS 3600)
    // its row is greyed, and its tip and the status bar say why.
    {
        CGridBaseView& v = ultimate->View();
        const int r = v.GetHeaderRowCount() + kCsaShearRow, c = v.GetHeaderColCount();
        EXPECT_EQ(v.GetValueRowCol(r, 0), "CSA Shear Method");
        const GridCellPaint cell = v.DescribeCell(r, c, false);
        EXPECT_FALSE(cell.enabled);
        EXPECT_EQ(cell.tip, LoadStr(kCsaShearOnly));
        // The pointer comes over the cell.
        EXPECT_EQ(HoverCell(ultimate, r, c), LoadStr(kCsaShearOnly));
        EXPECT_EQ(Design().csaShearMethod, 0);
    }
    ChooseCell(ultimate, ultimate->View().GetHeaderRowCount() + kShiftRow, ultimate->View().GetHeaderColCount(), 2);
    ASSERT_EQ(Design().momentShiftBasis, 2);
    EXPECT_EQ(Shown(ultimate, kShiftRow), kShiftShown);
    Shot("design_data_tab_0");

    ClickTab(1);
    CGridViewWidget* crack = Grid(kPage, 189);
    ASSERT_NE(crack, nullptr);
    const short option = Design().crackWidthOption;
    const int line = option == 1 ? 0 : 1;
    ChooseCell(crack, crack->View().GetHeaderRowCount() + kCrackRow, crack->View().GetHeaderColCount(), line);
    ASSERT_EQ(Design().crackWidthOption, line);
    const std::string crackShown = Shown(crack, kCrackRow);
    EXPECT_FALSE(crackShown.empty());
    Shot("design_data_tab_1");

    // A refused value says why and the tab shows the stored one.
    ClickTab(2);
    CGridViewWidget* deflection = Grid(kPage, 190);
    TypeCell(deflection, deflection->View().GetHeaderRowCount() + 1, deflection->View().GetHeaderColCount(), "1.5");
    if (deflection->Editor() && deflection->Editor()->isVisible()) QTest::keyClick(deflection->Editor(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(Design().maxIeffRatio, 0.9f);
    EXPECT_EQ(Shown(deflection, 1), "0.9");

    // Undo takes the last edit back.
    window_->UpdateEditMenu();
    QAction* undo = window_->CommandAction(1223);
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    QApplication::processEvents();
    EXPECT_NE(Design().crackWidthOption, line);
    window_->UpdateEditMenu();
    window_->CommandAction(1224)->trigger();  // and Redo again
    QApplication::processEvents();
    ASSERT_EQ(Design().crackWidthOption, line);

    const std::string path = folder_ + "design.kpf";
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
    window_->OnCommand(57604);
    ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_TRUE(window_->close());
    const secondrun::Result second =
        secondrun::Run("DesignDataPath.DISABLED_SecondRunShowsEveryTabsValue",
                       {{kSettingsVar, plat::Settings::Instance().Path()},
                        {kFileVar, path},
                        {"DRUX_DESIGN_CRACK_SHOWN", crackShown}});
    ASSERT_TRUE(second.Passed()) << second.output;
}

// Run by the test above as a second process.
TEST_F(DesignDataPath, DISABLED_SecondRunShowsEveryTabsValue) {
    const char* file = std::getenv(kFileVar);
    const char* crackShown = std::getenv("DRUX_DESIGN_CRACK_SHOWN");
    ASSERT_TRUE(file && *file && crackShown);
    ASSERT_TRUE(TheApp().InitInstance({}));
    QApplication::processEvents();
    ASSERT_NE(TheApp().OpenDocumentFile(file), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(General().earthquakeDesign, 1);
    ClickPage(kPage);
    for (const TabValue& t : kTyped) {
        SCOPED_TRACE(t.grid);
        ClickTab(t.tab);
        CGridViewWidget* g = Grid(kPage, t.grid);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(Shown(g, t.row), t.text);
    }
    ClickTab(0);
    EXPECT_EQ(Design().momentShiftBasis, 2);
    EXPECT_EQ(Shown(Grid(kPage, 15), kShiftRow), kShiftShown);
    ClickTab(1);
    EXPECT_EQ(Shown(Grid(kPage, 189), kCrackRow), crackShown);
}

// The CSA shear method along the user's path: File > New > Frame in a run
// to CSA A23.3, the T-beam of two 9000 spans on knife-edge supports (150
// slab, 3000 panels, web 400 x 600, 1 kPa extra dead, 5 kPa live; the
// file's 400W bars, so the simplified method applies); the ultimate tab
// shows "Simplified where it applies", General is chosen from its list;
// Save As; a second run opens the file, shows General, and the span's
// comment names the general method that Calculate took.
class CsaDesignDataPath : public DesignDataPath {
protected:
    std::string DesignCodeFile() const override { return "CSA A23.3"; }
    void NewTBeam() {
        ASSERT_TRUE(TheApp().InitInstance({}));
        QApplication::processEvents();
        CDialogWidget::SetShownHook([](CDialogWidget& w) {
            using D = CNewFrameDialog;
            w.activateWindow();
            auto* system = w.findChild<QComboBox*>(QString::number(D::kSystem));
            ASSERT_NE(system, nullptr);
            emit system->activated(6);  // One-way Beam & Slab
            Type(w, D::kSpans, "2");
            Type(w, D::kSpanLength, "9000");
            Type(w, D::kSlabDepth, "150");
            Type(w, D::kPanelWidth, "3000");
            if (Edit(w, D::kDesignWidth) && Edit(w, D::kDesignWidth)->isEnabled()) Type(w, D::kDesignWidth, "3000");
            Type(w, D::kHeightAbove, "0");
            Type(w, D::kHeightBelow, "0");
            Type(w, D::kBeamDepth, "600");
            Type(w, D::kBeamTop, "400");
            if (Edit(w, D::kBeamSoffit) && Edit(w, D::kBeamSoffit)->isEnabled()) Type(w, D::kBeamSoffit, "400");
            Type(w, D::kInitialDead, "0");
            Type(w, D::kExtraDead, "1");
            Type(w, D::kLive, "5");
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        window_->OnCommand(12771);  // File > New > Frame
        CDialogWidget::SetShownHook(nullptr);
        ASSERT_NE(Frame(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    }
    // Whether span 1's design comments name the general method.
    bool SpanOneTookTheGeneralMethod() {
        EXPECT_TRUE(Frame()->Calculate(true));
        for (const std::string& line : Frame()->GetOutBeamShear()->DesignCommentLines(1))
            if (line.find("cl. 11.3.6.4") != std::string::npos) return true;
        return false;
    }
};

TEST_F(CsaDesignDataPath, TheGeneralShearMethodIsChosenSavedAndTakenByASecondRun) {
    NewTBeam();
    ASSERT_EQ(General().designCodeIdx, 10);
    ClickPage(kPage);
    ClickTab(0);
    CGridViewWidget* ultimate = Grid(kPage, 15);
    ASSERT_NE(ultimate, nullptr);
    CGridBaseView& v = ultimate->View();
    const int r = v.GetHeaderRowCount() + kCsaShearRow, c = v.GetHeaderColCount();
    EXPECT_EQ(v.GetValueRowCol(r, 0), "CSA Shear Method");
    EXPECT_TRUE(v.DescribeCell(r, c, false).enabled);
    EXPECT_EQ(Shown(ultimate, kCsaShearRow), "Simplified where it applies");
    EXPECT_EQ(Design().csaShearMethod, 0);
    ChooseCell(ultimate, r, c, 1);
    ASSERT_EQ(Design().csaShearMethod, 1);
    EXPECT_EQ(Shown(ultimate, kCsaShearRow), kCsaGeneralShown);
    Shot("design_data_csa_shear_method");

    const std::string path = folder_ + "csa_tbeam.kpf";
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
    window_->OnCommand(57604);
    ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_TRUE(window_->close());
    const secondrun::Result second =
        secondrun::Run("CsaDesignDataPath.DISABLED_SecondRunShowsAndTakesTheGeneralMethod",
                       {{kSettingsVar, plat::Settings::Instance().Path()}, {kFileVar, path}});
    ASSERT_TRUE(second.Passed()) << second.output;
}

// Run by the test above as a second process.
TEST_F(CsaDesignDataPath, DISABLED_SecondRunShowsAndTakesTheGeneralMethod) {
    const char* file = std::getenv(kFileVar);
    ASSERT_TRUE(file && *file);
    ASSERT_TRUE(TheApp().InitInstance({}));
    QApplication::processEvents();
    ASSERT_NE(TheApp().OpenDocumentFile(file), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(Design().csaShearMethod, 1);
    ClickPage(kPage);
    ClickTab(0);
    EXPECT_EQ(Shown(Grid(kPage, 15), kCsaShearRow), kCsaGeneralShown);
    EXPECT_TRUE(SpanOneTookTheGeneralMethod());
}

// A click on each cell of the ultimate tab of a frame opened from a file,
// and a key typed there, as a user does, on a page of its own and after
// Window > Tile with the Cases page open too: the grid either shows the
// cell's editor or is not editing, and the keys leave Undo as the click
// left it. The frame's code does not allow shear enhancement: a click on
// its box is refused, and the box stays unticked.
TEST_F(DesignDataPath, KeysTypedIntoACellNeverLeaveTheGridEditingWithoutAnEditor) {
    ASSERT_TRUE(Start());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFileBytes(testenv::SourceDir() + "/tests/data/three_span_frame.kpf", bytes));
    const std::string path = folder_ + "three_span_frame.kpf";
    plat::WriteFileAtomic(path, bytes.data(), bytes.size());
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
    window_->OnCommand(57601);  // File > Open
    QApplication::processEvents();
    ASSERT_NE(Frame(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_EQ(Design().shearEnhancement, 'N');
    constexpr int kShearEnhancementRow = 16;
    for (const bool tiled : {false, true}) {
        SCOPED_TRACE(tiled ? "tiled" : "one page");
        if (tiled) {
            ClickPage(12);              // Cases
            window_->OnCommand(33991);  // Window > Tile
            QApplication::processEvents();
        }
        ClickPage(kPage);
        ClickTab(0);
        CGridViewWidget* g = Grid(kPage, 15);
        ASSERT_NE(g, nullptr);
        CGridBaseView& v = g->View();
        const int boxRow = v.GetHeaderRowCount() + kShearEnhancementRow, boxCol = v.GetHeaderColCount();
        const std::string unticked = v.GetValueRowCol(boxRow, boxCol);
        int cells = 0;
        for (int row = v.GetHeaderRowCount(); row < v.RowTotal(); ++row)
            for (int col = v.GetHeaderColCount(); col < v.ColTotal(); ++col) {
                SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
                const QRect rect = g->Table()->visualRect(g->BodyIndex(row, col));
                if (!rect.isValid()) continue;
                ++cells;
                g->activateWindow();
                QTest::mouseClick(g->Table()->viewport(), Qt::LeftButton, {}, rect.center());
                QApplication::processEvents();
                if (row == boxRow && col == boxCol) {
                    // The status bar says the box stays and why.
                    const std::string said = window_->StatusPane(0)->text().toStdString();
                    EXPECT_NE(said.find("stays as it was"), std::string::npos) << said;
                }
                window_->UpdateEditMenu();
                const bool undoAfterClick = window_->CommandAction(1223)->isEnabled();
                QTest::keyClicks(g->Table(), "3");
                QApplication::processEvents();
                EXPECT_TRUE(!v.IsEditing() || (g->Editor() && g->Editor()->isVisible()));
                EXPECT_EQ(window_->IsGridEditing(), v.IsEditing());
                if (!v.IsEditing()) {
                    window_->UpdateEditMenu();
                    EXPECT_EQ(window_->CommandAction(1223)->isEnabled(), undoAfterClick);
                }
                if (g->Editor()) QTest::keyClick(g->Editor(), Qt::Key_Escape);
                QApplication::processEvents();
                EXPECT_FALSE(v.IsEditing());
            }
        EXPECT_GT(cells, kShearEnhancementRow);
        EXPECT_EQ(Design().shearEnhancement, 'N');
        EXPECT_EQ(v.GetValueRowCol(boxRow, boxCol), unticked);
    }
}

}  // namespace designdatapath_test
