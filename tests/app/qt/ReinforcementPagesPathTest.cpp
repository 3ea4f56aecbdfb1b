// The reinforcement and prestress pages in the program's window, along the
// user's path: File > New > Frame, the design-zone and user-defined pages
// opened from the input tree with their tool bars shown at once, span and
// support patterns laid from the bars' dialogs, the zones deleted, the
// decking supplier box, and tendons recalculated from the balanced-load
// dialog; Save As, and a second run of the program that opens the file and
// finds the same layers and tendons. Pictures go to the build folder's
// screenshots/.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/UndoList.h"
#include "app/qt/MainWindow.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InSpansDataSet.h"
#include "document/frame/FrameDoc.h"
#include "grid/PrestressViews.h"
#include "grid/ReinforcementViews.h"
#include "grid/dialogs/BalancedLoadDialogs.h"
#include "grid/dialogs/DruxDlgGrid.h"
#include "grid/qt/GridWidget.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/app/qt/PagePathSession.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/support/SecondRun.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ReinfZoneDialogs.h"
#include "ui/qt/ChildFrames.h"
#include "ui/qt/DialogGridWidget.h"
#include "ui/qt/DialogWidget.h"
#include "ui/qt/InputTree.h"

namespace reinfpagespath_test {

constexpr const char* kSettingsVar = "DRUX_REINF_SECOND_RUN_SETTINGS";
constexpr const char* kFileVar = "DRUX_REINF_SECOND_RUN_FILE";
constexpr const char* kExpectedVar = "DRUX_REINF_SECOND_RUN_EXPECTED";

void AnswerSaveAs(const QString& path) { filedialoganswer::AnswerNextFileDialog(path); }

class ReinforcementPagesPath : public PagePathSession {
protected:
    std::string SettingsFile() const override {
        const char* settings = std::getenv(kSettingsVar);
        return settings && *settings ? settings : folder_ + "settings.ini";
    }
    // File > New > Frame: a prestressed flat plate of three 8 m spans with
    // one tendon.
    void NewPlate() {
        ASSERT_TRUE(TheApp().InitInstance({}));
        QApplication::processEvents();
        bool shown = false;
        CDialogWidget::SetShownHook([&](CDialogWidget& w) {
            shown = true;
            w.activateWindow();
            TypeNewcomersPlate(w);
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
        });
        window_->OnCommand(12771);
        CDialogWidget::SetShownHook(nullptr);
        ASSERT_TRUE(shown);
        ASSERT_NE(Frame(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    }
    InReinfDataSet& Reinf() { return *Frame()->GetDataSets()->GetReinfDataSet(); }
    // The span bar pattern button of the open User Defined page, its dialog
    // given 0.3 for the main and the short lengths (three bars on the Top
    // tab of a three-span frame).
    void AddSpanBarPattern() {
        WhenDialogShown([&](CDialogWidget& w) {
            Type(w, CDlgSpanReinfZonePattern::kMainLength, "0.3");
            Type(w, CDlgSpanReinfZonePattern::kShortLength, "0.3");
        });
        ClickButton(12884);
        CDialogWidget::SetShownHook(nullptr);
    }
    InPrestressDataSet& Prestress() { return *Frame()->GetDataSets()->GetPrestressDataSet(); }

    void ClickTab(int viewId, int tab) {
        auto* tabs = qobject_cast<CTabsFrame*>(Page(viewId));
        ASSERT_NE(tabs, nullptr);
        QTabBar* bar = tabs->GetTabWindow()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
        QApplication::processEvents();
        ASSERT_EQ(tabs->GetSelectedTab(), tab);
    }
    static void ClickRadio(CDialogWidget& w, int id) {
        auto* radio = w.findChild<QRadioButton*>(QString::number(id));
        ASSERT_NE(radio, nullptr) << id;
        QTest::mouseClick(radio, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void TypeGridCell(CDialogWidget& w, int row, int col, const char* text) {
        auto* table = w.findChild<CDialogGridWidget*>();
        ASSERT_NE(table, nullptr);
        QTableWidgetItem* item = table->item(row - 1, col - 1);
        ASSERT_NE(item, nullptr) << row << "," << col;
        table->setFocus();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(item).center());
        QTest::keyClicks(table->viewport()->focusWidget() ? table->viewport()->focusWidget() : table, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    QImage ShotOf(QWidget* w, const std::string& name) {
        QApplication::processEvents();
        QImage img = w->grab().toImage();
        QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
        img.save(QString::fromStdString(std::string(DRUX_BINARY_DIR "/screenshots/") + name + ".png"));
        return img;
    }

    // The column strip's zones and bars and every tendon's numbers, as the
    // file must give them back.
    std::string Describe() {
        InReinfDataSet& r = Reinf();
        std::string out;
        for (int kind : {0, 1, 2, 3, 4}) {
            out += FormatC("kind %d:", kind);
            for (int l = 1; l <= r.GetLayerCount(1, kind); ++l) {
                const ReinfLayer& L = r.Layer(1, kind, l);
                out += FormatC(" [%d %.1f %d %.1f p%d f%d d%.0f/%.0f]", L.leftRefColumn, L.leftDistance, L.rightRefColumn,
                               L.rightDistance, L.placementType, L.coverFace, L.leftDevTension, L.rightDevTension);
            }
            out += "\n";
        }
        InPrestressDataSet& p = Prestress();
        for (int t = 1; t <= p.tendonCount; ++t) {
            out += FormatC("tendon %d:", t);
            for (int s = 1; s <= r.GetStripCount(); ++s) out += FormatC(" %.3f", p.tendonNumber.Get(t, s));
            for (short k = p.firstSpan.Get(t, 1); k <= p.lastSpan.Get(t, 1); ++k)
                out += FormatC(" %d:%.4f/%.3f", k, p.balanceFractions.Get(t, k, 0), p.spanRecords.Get(t, 1, k).parabolaDrapePercent);
            out += "\n";
        }
        return out;
    }
};

TEST_F(ReinforcementPagesPath, PatternsZonesAndBalancedLoadsAreSavedAndOpenAgainInTheNextRun) {
    NewPlate();
    InReinfDataSet& r = Reinf();
    const int spans = Frame()->GetDataSets()->GetSpansDataSet()->numOfSpans;
    ASSERT_EQ(spans, 3);

    // The design zones: the top tab's bar is there as the page opens.
    ClickPage(13);
    EXPECT_NE(Button(12864), nullptr) << "the tool bar of the Top tab is missing until a click";
    CGridViewWidget* topZones = Grid(13, 118);
    ASSERT_NE(topZones, nullptr);
    // A span zone pattern over every span, the main bars to 0.30 of the span.
    std::string leftShown, rightShown;
    WhenDialogShown([&](CDialogWidget& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), "Span Reinforcement Zone Pattern");
        leftShown = Edit(w, CDlgSpanReinfZonePattern::kLeftSpan)->text().toStdString();
        rightShown = Edit(w, CDlgSpanReinfZonePattern::kRightSpan)->text().toStdString();
        Type(w, CDlgSpanReinfZonePattern::kMainLength, "0.3");
        Type(w, CDlgSpanReinfZonePattern::kShortLength, "0.2");
    });
    ClickButton(12864);
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(leftShown, "1");
    EXPECT_EQ(rightShown, "3");
    const int zones = r.GetLayerCount(1, 0);
    ASSERT_GE(zones, 3);
    CGridBaseView& tz = topZones->View();
    EXPECT_EQ(tz.GetRowCount() - tz.GetHeaderRowCount(), zones);
    ShotOf(Page(13), "reinf_design_zones_pattern");

    // The Bottom tab brings its own bar at once.
    ClickTab(13, 1);
    EXPECT_NE(Button(12857), nullptr) << "the tool bar of the Bottom tab";
    EXPECT_EQ(Button(12864), nullptr);

    // Deleting every top zone keeps the first, stretched over the frame.
    ClickTab(13, 0);
    ClickRowNumber(topZones, tz.GetHeaderRowCount());
    for (int row = tz.GetHeaderRowCount() + 1; row < tz.GetRowCount(); ++row)
        ClickRowNumber(topZones, row, Qt::ControlModifier);
    int checked = 0;
    WhenDialogShown([&](CDialogWidget& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), "Delete Reinforcement Zones");
        auto* first = w.findChild<QRadioButton*>("1028");
        ASSERT_NE(first, nullptr);
        checked = first->isChecked() ? 1028 : 0;
    });
    ClickButton(12866);
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(checked, 1028);
    ASSERT_EQ(r.GetLayerCount(1, 0), 1);
    EXPECT_FLOAT_EQ(r.GetLeftEndLocation(1, 0, 1), r.GetFrameStart());
    EXPECT_FLOAT_EQ(r.GetRightEndLocation(1, 0, 1), r.GetFrameEnd());

    // The user-defined bars: a span bar pattern over spans 1 to 3 on the
    // Top tab, bars lapping at midspan on the Bottom tab.
    ClickPage(14);
    EXPECT_NE(Button(12884), nullptr) << "the tool bar of the Top tab is missing until a click";
    AddSpanBarPattern();
    ASSERT_EQ(r.GetLayerCount(1, 2), 3);
    for (int l = 1; l <= 3; ++l) {
        EXPECT_EQ(r.Layer(1, 2, l).leftRefColumn, l);
        EXPECT_EQ(r.Layer(1, 2, l).rightRefColumn, l + 1);
    }
    ShotOf(Page(14), "reinf_user_top_span_pattern");
    ClickTab(14, 1);
    std::vector<std::string> types;
    WhenDialogShown([&](CDialogWidget& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), "User-Defined Reinforcement - Support Pattern");
        for (int id : {1094, 1095, 1096})
            if (w.findChild<QRadioButton*>(QString::number(id))) types.push_back(std::to_string(id));
        Type(w, CDlgSupportReinZonePattern::kShortLength, "0.2");
        ClickRadio(w, 1096);
        ShotOf(&w, "reinf_support_pattern_dialog");
    });
    ClickButton(12878);
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(types, (std::vector<std::string>{"1094", "1095", "1096"}));
    ASSERT_EQ(r.GetLayerCount(1, 3), 4);
    for (int l = 1; l <= 4; ++l) EXPECT_EQ(r.Layer(1, 3, l).placementType, 2) << l;

    // The metal decking tab: its bar and the supplier box with the
    // shipped materials' one supplier chosen; no logo for it.
    ClickTab(14, 3);
    EXPECT_NE(Button(10220), nullptr);
    QToolBar* dialogBar = window_->ChildDialogBar();
    ASSERT_NE(dialogBar, nullptr);
    auto* suppliers = dialogBar->findChild<QComboBox*>("3302");
    ASSERT_NE(suppliers, nullptr);
    ASSERT_GE(suppliers->count(), 1);
    EXPECT_EQ(suppliers->currentText().toStdString(), "Generic");
    EXPECT_FALSE(Frame()->IsSupplierLogoShown());
    CGridViewWidget* decks = Grid(14, 611);
    ASSERT_NE(decks, nullptr);
    EXPECT_EQ(decks->View().GetColWidth(0), 83);

    // The prestress page: the balanced loads of the tendon, rounded down.
    ClickPage(16);
    CGridViewWidget* tendons = Grid(16, 16);
    ASSERT_NE(tendons, nullptr);
    ASSERT_GE(Prestress().tendonCount, 1);
    CGridBaseView& tv = tendons->View();
    ClickRowNumber(tendons, tv.GetHeaderRowCount());
    const bool shared = Frame()->GetDataSets()->GetGeneralDataSet()->numOfStrips == -2;
    std::string minimumBefore, minimumAfter;
    bool stripColumnsHidden = false, numberOrSpacing = false;
    WhenDialogShown([&](CDialogWidget& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), "Balanced Loads");
        auto* table = w.findChild<CDialogGridWidget*>();
        ASSERT_NE(table, nullptr);
        stripColumnsHidden = table->isColumnHidden(4) && table->isColumnHidden(5) && table->isColumnHidden(7);
        auto* spacing = w.findChild<QRadioButton*>("3228");
        ASSERT_NE(spacing, nullptr);
        numberOrSpacing = spacing->isEnabled();
        minimumBefore = table->item(1, 6)->text().toStdString();
        TypeGridCell(w, 2, 1, "0.6");
        // The entry is taken when the cell is left.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(2, 0)).center());
        QApplication::processEvents();
        minimumAfter = table->item(1, 6)->text().toStdString();
        ShotOf(&w, "prestress_balanced_loads_dialog");
        ClickRadio(w, 3216);
    });
    ClickButton(CPrestressView::kRecalculateFromBalancedLoads);
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(stripColumnsHidden, !shared);
    EXPECT_EQ(numberOrSpacing, !shared);
    EXPECT_NE(minimumAfter, minimumBefore) << "the minimum number follows the entry";
    EXPECT_FLOAT_EQ(Prestress().balanceFractions.Get(1, Prestress().GetFirstBalancedSpan(1), 0), 0.6f);
    window_->UpdateEditMenu();
    ASSERT_NE(window_->CommandAction(1223), nullptr);
    EXPECT_TRUE(window_->CommandAction(1223)->isEnabled());
    ShotOf(Page(16), "prestress_after_balanced_loads");

    const std::string expected = Describe();
    const std::string path = folder_ + "reinforced.kpf", expectedFile = folder_ + "expected.txt";
    plat::WriteFileAtomic(expectedFile, expected.data(), expected.size());
    AnswerSaveAs(QString::fromStdString(path));
    window_->OnCommand(57604);
    ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_TRUE(window_->close());
    const secondrun::Result second = secondrun::Run(
        "ReinforcementPagesPath.DISABLED_SecondRunFindsTheLayersAndTendons",
        {{kSettingsVar, plat::Settings::Instance().Path()}, {kFileVar, path}, {kExpectedVar, expectedFile}});
    ASSERT_TRUE(second.Passed()) << second.output;
}

// The "Strip:" box names the strip whose bars the grids show: the middle
// strip chosen in it, another page opened and the bars page opened again,
// the box still says "Middle" over the middle strip's bars; the column
// strip chosen, the same again for "Column".
TEST_F(ReinforcementPagesPath, TheStripBoxNamesTheStripShownWhenThePageOpensAgain) {
    NewPlate();
    auto stripBox = [this]() -> QComboBox* {
        QToolBar* bar = window_->ChildDialogBar();
        return bar ? bar->findChild<QComboBox*>("3302") : nullptr;
    };
    ClickPage(14);
    ASSERT_NE(stripBox(), nullptr);
    ASSERT_EQ(stripBox()->count(), 2);
    EXPECT_EQ(stripBox()->currentText().toStdString(), "Column");
    struct Case {
        int choice;
        const char *box, *corner;
    } cases[] = {{1, "Middle", "Middle Strip"}, {0, "Column", "Column Strip"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // The user's choice in the box.
        stripBox()->setCurrentIndex(c.choice);
        QApplication::processEvents();
        EXPECT_EQ(Reinf().currentStrip, c.choice);
        // The spans page, then the bars page again.
        ClickPage(1);
        ClickPage(14);
        ASSERT_NE(stripBox(), nullptr);
        EXPECT_EQ(stripBox()->currentText().toStdString(), c.box);
        EXPECT_EQ(Reinf().currentStrip, c.choice);
        CGridViewWidget* top = Grid(14, 120);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->View().GetValueRowCol(0, 0), c.corner);
        // The design zones' page shares the choice.
        ClickPage(13);
        ASSERT_NE(stripBox(), nullptr);
        EXPECT_EQ(stripBox()->currentText().toStdString(), c.box);
    }
    ClickPage(14);
    ShotOf(Page(14), "reinf_strip_box_after_reopening");
}

// The user-defined bars page: a span bar pattern lays three top bars, a
// letter typed into the first bar's cell is refused with Enter, and Clear
// All User Defined Reinforcement is pressed with the letter still in the
// cell. The button takes the user away from the cell: the letter is given
// up, the bars go, the grid is no longer editing a cell, and Ctrl+Z brings
// the three bars back.
TEST_F(ReinforcementPagesPath, ARefusedValueLeftForClearAllUserDefinedIsGivenUpAndCtrlZBringsTheBarsBack) {
    NewPlate();
    ClickPage(14);
    AddSpanBarPattern();
    ASSERT_EQ(Reinf().GetLayerCount(1, 2), 3);
    CGridViewWidget* bars = Grid(14, 120);
    ASSERT_NE(bars, nullptr);
    const int hr = bars->View().GetHeaderRowCount();
    ClickCell(bars, hr, 5);
    QTest::keyClicks(bars->Table(), "Y");
    ASSERT_NE(bars->Editor(), nullptr);
    QTest::keyClick(bars->Editor(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(bars->View().HasInvalidCell());  // refused: the letter stays in its editor
    ClickButton(CReinChildView::kClearUserDefined);

    EXPECT_EQ(Reinf().GetLayerCount(1, 2), 0);
    bars = Grid(14, 120);
    ASSERT_NE(bars, nullptr);
    EXPECT_FALSE(bars->View().HasInvalidCell());
    EXPECT_FALSE(bars->View().IsEditing());
    EXPECT_FALSE(window_->IsGridEditing());
    PressCtrlZ();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Reinf().GetLayerCount(1, 2), 3);
}

// A design-zone edit that regroups the zones: a single top zone and a span
// zone pattern laid over the three-span frame, then a zone's length typed
// and stored with Return. The value is taken and the grid rebuilt with the
// zones it now has, which moves the current cell; the edit ends all the
// same: the grid is not left editing a cell with no editor, Undo is
// enabled, and Ctrl+Z takes the edit back.
TEST_F(ReinforcementPagesPath, AZoneEditThatRegroupsTheZonesEndsTheEditAndCanBeUndone) {
    ASSERT_TRUE(TheApp().InitInstance({}));
    QApplication::processEvents();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFileBytes(testenv::SourceDir() + "/tests/data/three_span_frame.kpf", bytes));
    const std::string path = folder_ + "three_span_frame.kpf";
    plat::WriteFileAtomic(path, bytes.data(), bytes.size());
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
    window_->OnCommand(57601);  // File > Open
    QApplication::processEvents();
    ASSERT_NE(Frame(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ClickPage(13);
    WhenDialogShown([](CDialogWidget&) {});
    ClickButton(12865);  // Add top single zone
    WhenDialogShown([](CDialogWidget&) {});
    ClickButton(12864);  // Add top span zone pattern
    CDialogWidget::SetShownHook(nullptr);
    CGridViewWidget* zones = Grid(13, 118);
    ASSERT_NE(zones, nullptr);
    const int rowsBefore = zones->View().GetRowCount();
    const int layersBefore = Reinf().GetLayerCount(1, 0);
    ASSERT_EQ(rowsBefore, 5);
    CUndoList* undo = GetMainFrame()->GetUndoList();
    ASSERT_NE(undo, nullptr);
    const int index = undo->GetIndex();
    TypeCell(zones, 4, 2, "2");
    zones = Grid(13, 118);
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(undo->GetIndex(), index + 1) << "the edit records its undo step";
    EXPECT_NE(zones->View().GetRowCount(), rowsBefore) << "the edit that regroups the zones, as in the fault";
    EXPECT_FALSE(zones->View().IsEditing());
    EXPECT_FALSE(window_->IsGridEditing());
    EXPECT_FALSE(zones->Editor() && zones->Editor()->isVisible());
    PressCtrlZ();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Reinf().GetLayerCount(1, 0), layersBefore);
    EXPECT_EQ(undo->GetIndex(), index);
}

// The greyed cells of the reinforcement pages say why in the status bar
// and in their tip: on the General page the flexural bar's Preferred Bar
// Size, whose sizes the design zones give; on the User Defined page the
// stagger of a bar made a CFRP strip from its Steel type list, which takes
// a value again, and says nothing, once a bar type is chosen back.
TEST_F(ReinforcementPagesPath, AGreyedReinforcementCellSaysWhyUntilItTakesAValue) {
    NewPlate();
    ClickPage(12);
    CGridViewWidget* general = Grid(12, 12);
    ASSERT_NE(general, nullptr);
    CGridBaseView& gv = general->View();
    const int gr = gv.GetHeaderRowCount(), gc = gv.GetHeaderColCount();
    ASSERT_EQ(gv.GetValueRowCol(gr, 0), "Flexural Bar");
    ASSERT_EQ(gv.GetValueRowCol(0, gc + 1), "Preferred Bar Size");
    const std::string sizedByZones =
        "The flexural bars and mesh take their sizes zone by zone: give each zone's \"Maximum Bar Size\", \"Minimum "
        "Bar Size\" and \"Preferred bar size\" on the Reinforcement > Design Zones page.";
    const GridCellPaint flexural = gv.DescribeCell(gr, gc + 1, false);
    EXPECT_FALSE(flexural.enabled);
    EXPECT_EQ(flexural.tip, sizedByZones);
    EXPECT_EQ(HoverCell(general, gr, gc + 1), sizedByZones);
    // Shear Option 1 takes its size and gives no reason.
    const GridCellPaint shear = gv.DescribeCell(gr + 2, gc + 1, false);
    EXPECT_TRUE(shear.enabled);
    EXPECT_EQ(shear.tip, "");
    EXPECT_NE(HoverCell(general, gr + 2, gc + 1), sizedByZones);

    // A span bar pattern on the Top tab of the User Defined page: three bars.
    ClickPage(14);
    AddSpanBarPattern();
    ASSERT_EQ(Reinf().GetLayerCount(1, 2), 3);
    CGridViewWidget* bars = Grid(14, 120);
    ASSERT_NE(bars, nullptr);
    const int row = bars->View().GetHeaderRowCount() + 2, type = bars->View().GetHeaderColCount(), stagger = type + 3;
    // The third bar made the CFRP strip: the line of the Steel type list
    // that names it.
    ClickCell(bars, row, type);
    QTest::keyClick(bars->Table(), Qt::Key_Space);
    QTreeWidget* popup = bars->DropDownPopup();
    ASSERT_TRUE(popup && popup->isVisible());
    QTreeWidgetItem* strip = nullptr;
    for (int i = 0; i < popup->topLevelItemCount() && !strip; ++i)
        for (int c = 0; c < popup->columnCount(); ++c)
            if (popup->topLevelItem(i)->text(c) == "CFRP strip") strip = popup->topLevelItem(i);
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualItemRect(strip).center());
    QApplication::processEvents();
    ASSERT_EQ(Reinf().Layer(1, 2, 3).steelType, 2);
    bars = Grid(14, 120);
    ASSERT_NE(bars, nullptr);
    const std::string noStagger = "An FRP layer is counted whole from end to end: it has no alternate bars to stagger.";
    const GridCellPaint frp = bars->View().DescribeCell(row, stagger, false);
    EXPECT_FALSE(frp.enabled);
    EXPECT_EQ(frp.tip, noStagger);
    EXPECT_EQ(HoverCell(bars, row, stagger), noStagger);
    ShotOf(Page(14), "reinf_user_frp_stagger_greyed");
    // The first line of the list, a bar type, chosen back: the stagger takes
    // a value and says nothing.
    ChooseCell(bars, row, type, 0);
    ASSERT_EQ(Reinf().Layer(1, 2, 3).steelType, 0);
    bars = Grid(14, 120);
    ASSERT_NE(bars, nullptr);
    const GridCellPaint bar = bars->View().DescribeCell(row, stagger, false);
    EXPECT_TRUE(bar.enabled);
    EXPECT_EQ(bar.tip, "");
    EXPECT_NE(HoverCell(bars, row, stagger), noStagger);
}

// Run by the test above as a second process.
TEST_F(ReinforcementPagesPath, DISABLED_SecondRunFindsTheLayersAndTendons) {
    const char* file = std::getenv(kFileVar);
    const char* expectedFile = std::getenv(kExpectedVar);
    ASSERT_TRUE(file && *file && expectedFile && *expectedFile);
    ASSERT_TRUE(TheApp().InitInstance({}));
    QApplication::processEvents();
    ASSERT_NE(TheApp().OpenDocumentFile(file), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_NE(Frame(), nullptr);
    std::string expected;
    ASSERT_TRUE(plat::ReadFileText(expectedFile, expected));
    EXPECT_EQ(Describe(), expected);
    // The pages show the rows.
    ClickPage(14);
    CGridViewWidget* bars = Grid(14, 120);
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->View().GetRowCount() - bars->View().GetHeaderRowCount(), 3);
}

// The prestress page of the new frame's one tendon: the pointer over its
// greyed coupler, and over the Prestress Type of its middle strip row, and
// the status bar and the cell's tip say why. A second tendon added from the
// page's tool bar, its right end moved into the frame: its right coupler
// takes a value and says nothing.
TEST_F(ReinforcementPagesPath, AGreyedTendonCellSaysWhyUntilItsTendonTakesTheValue) {
    const std::string noOtherTendon =
        "A coupler joins this tendon to another one, and the frame has no other tendon: add one first.";
    const std::string onColumnStrip =
        "The Prestress Type belongs to the whole tendon, both its strips: the tendon's column strip row (\"C\") holds "
        "it.";
    const std::string rightAtFrameEnd =
        "The tendon ends at the frame's right end (less than 50 mm from it), where there is no tendon to couple it to: "
        "move its right anchorage into the frame (\"Right Anchorage Reference Column\", \"Distance to Right Anchorage "
        "from Column\") to give it a coupler there.";
    constexpr int kPrestressType = 3, kRightColumn = 14, kLeftCoupler = 13, kRightCoupler = 17;
    NewPlate();
    ASSERT_EQ(Prestress().tendonCount, 1);
    ASSERT_EQ(Prestress().GetStripCount(), 2);
    ClickPage(16);
    CGridViewWidget* tendons = Grid(16, 16);
    ASSERT_NE(tendons, nullptr);
    CGridBaseView& v = tendons->View();
    const int column = v.GetHeaderRowCount(), middle = column + 1, hc = v.GetHeaderColCount();
    ASSERT_EQ(v.GetValueRowCol(middle, 0), "1  M");
    struct Greyed {
        int row, field;
        const std::string& reason;
    };
    for (const Greyed& g : {Greyed{column, kLeftCoupler, noOtherTendon}, Greyed{middle, kRightCoupler, noOtherTendon},
                            Greyed{middle, kPrestressType, onColumnStrip}}) {
        SCOPED_TRACE("row " + std::to_string(g.row) + " field " + std::to_string(g.field));
        const GridCellPaint cell = v.DescribeCell(g.row, hc + g.field, false);
        EXPECT_FALSE(cell.enabled);
        EXPECT_EQ(cell.tip, g.reason);
        EXPECT_EQ(HoverCell(tendons, g.row, hc + g.field), g.reason);
    }
    // The column strip row's Prestress Type takes a value.
    EXPECT_TRUE(v.DescribeCell(column, hc + kPrestressType, false).enabled);
    EXPECT_EQ(v.DescribeCell(column, hc + kPrestressType, false).tip, "");
    // The tendon's length shows the value the program works out from its
    // anchorages: held read-only, it says so, and F2 on it says it again.
    constexpr int kLength = 19;
    const std::string fromAnchorages =
        "The Tendon Length is the distance between the tendon's anchorages: move its left or right anchorage (its "
        "reference column and the distance from it) to change it.";
    // It shows the length (the boxes to its left, filled before it, once
    // locked the grid's read-only cells against the rest of the fill).
    EXPECT_EQ(v.GetValueRowCol(column, hc + kLength), "24400");
    const GridCellPaint length = v.DescribeCell(column, hc + kLength, false);
    EXPECT_TRUE(length.enabled);
    EXPECT_TRUE(length.readOnly);
    EXPECT_EQ(length.tip, fromAnchorages);
    EXPECT_EQ(HoverCell(tendons, column, hc + kLength), fromAnchorages);
    ClickCell(tendons, column, hc + kLength);
    window_->SetStatusText("", 0);
    QTest::keyClick(tendons->Table(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_FALSE(v.IsActiveCurrentCell());
    EXPECT_EQ(window_->StatusPane(0)->text().toStdString(), fromAnchorages);

    ClickButton(CPrestressView::kAddDoubleEnd);
    ASSERT_EQ(Prestress().tendonCount, 2);
    const int second = v.GetHeaderRowCount() + Prestress().GetTendonRow(2, 1);
    ASSERT_EQ(v.GetValueRowCol(second, 0), "2  C");
    EXPECT_EQ(HoverCell(tendons, second, hc + kRightCoupler), rightAtFrameEnd);
    TypeCell(tendons, second, hc + kRightColumn, "3");
    ASSERT_EQ(Prestress().rightAnchorageColumn.Get(2, 1), 3);
    const GridCellPaint coupler = v.DescribeCell(second, hc + kRightCoupler, false);
    EXPECT_TRUE(coupler.enabled);
    EXPECT_EQ(coupler.tip, "");
    EXPECT_NE(HoverCell(tendons, second, hc + kRightCoupler), rightAtFrameEnd);
    ShotOf(Page(16), "prestress_coupler_taking_a_value");
}

}  // namespace reinfpagespath_test
