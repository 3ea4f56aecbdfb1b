// The prestress page of a frame in the program's window: the tendon grid
// over its five tabs, the tendon commands on the page's tool bar, and a
// screenshot of the page with a tendon added from the bar.
#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QToolBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/DruxApp.h"
#include "app/GridServices.h"
#include "app/MainFrame.h"
#include "app/ResourceFiles.h"
#include "app/qt/MainWindow.h"
#include "app/qt/SingleInstance.h"
#include "document/DocumentPorts.h"
#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "grid/PrestressViews.h"
#include "grid/ReinforcementViews.h"
#include "grid/qt/GridWidget.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/ShellTestFiles.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/support/TestEnvironment.h"
#include "ui/qt/ChildFrames.h"

namespace prestresspagewindow_test {

class PrestressPageWindow : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        plat::Settings::UseFile(folder_ + "settings.ini");
        resources::SetFolder(testenv::SourceDir() + "/resources");
        SingleInstance::SetPathForTesting(QString::fromStdString(folder_ + "run/instance.sock"));
        DocServices().SetRuntimeDirectory(folder_);
        plat::DefaultHeadlessUi().Reset();
        GetMainFrame()->Reset();
        shippeddefaults::Configure(folder_);
        savedHost_ = &TheGridHost();
        host_ = std::make_unique<MainFrameGridHost>(GetMainFrame());
        SetGridHost(host_.get());
        window_ = std::make_unique<MainWindow>();
        window_->resize(1400, 900);
        window_->Install();
        ASSERT_TRUE(TheApp().InitInstance({}));
        QApplication::processEvents();
        doc_ = TheApp().OpenDocumentFile(shelltest::WriteDocument(folder_, "tendons.kpf"));
        ASSERT_NE(doc_, nullptr);
        TheApp().OpenViewFrame(229, 16, doc_);
        frame_ = GetMainFrame()->GetChildFrame(16);
        ASSERT_NE(frame_, nullptr);
        QApplication::processEvents();
    }
    void TearDown() override {
        CMainFrame* mf = GetMainFrame();
        if (CDruxDoc* d = mf->GetCurrentDoc(229)) {
            d->SetModifiedFlag(false);
            mf->CloseCurrentDoc();
        }
        for (int kind : {232, 259}) {
            mf->SetDesignCodeActive(kind == 259);
            mf->SetMaterialsActive(kind == 232);
            if (CDruxDoc* d = mf->GetCurrentDoc(kind)) {
                d->SetModifiedFlag(false);
                mf->CloseCurrentDoc();
            }
        }
        window_->close();
        window_.reset();
        SetGridHost(savedHost_);
        host_.reset();
        mf->Reset();
        shippeddefaults::Forget();
        resources::SetFolder("");
    }
    CGridViewWidget* TendonGrid() const {
        return qobject_cast<CGridViewWidget*>(frame_->GetMainView());
    }

    std::string folder_;
    GridHost* savedHost_ = nullptr;
    std::unique_ptr<MainFrameGridHost> host_;
    std::unique_ptr<MainWindow> window_;
    CDruxDoc* doc_ = nullptr;
    CBaseChildFrame* frame_ = nullptr;
};

TEST_F(PrestressPageWindow, ThePageShowsTheTendonGridOverItsFiveTabsAndAddsATendonFromItsBar) {
    CGridViewWidget* tendons = TendonGrid();
    ASSERT_NE(tendons, nullptr);
    EXPECT_NE(dynamic_cast<CPrestressView*>(&tendons->View()), nullptr);
    auto* tabs = frame_->findChild<QTabWidget*>("CPrestressTabWnd");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 5);
    const std::vector<std::string> captions = {"Drape Locations", "Allowable Profiles", "Adopted Profiles", "Details",
                                               "Jacking Sequence"};
    const std::vector<int> grids = {110, 111, 112, 113, 116};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tabs->tabText(i).toStdString(), captions[i]);
        auto* g = qobject_cast<CGridViewWidget*>(tabs->widget(i));
        ASSERT_NE(g, nullptr) << captions[i];
        EXPECT_EQ(g->View().GetGridId(), grids[i]);
    }

    // The page's tool bar adds a tendon stressed at both ends.
    InPrestressDataSet* p = static_cast<CFrameDoc*>(doc_)->GetDataSets()->GetPrestressDataSet();
    const int before = p->tendonCount;
    tendons->activateWindow();
    tendons->setFocus();
    QApplication::processEvents();
    window_->OnCommand(CPrestressView::kAddDoubleEnd);
    QApplication::processEvents();
    EXPECT_EQ(p->tendonCount, before + 1);
    CGridBaseView& v = tendons->View();
    EXPECT_EQ(v.GetRowCount() - v.GetHeaderRowCount(), p->GetRecordCount(16, 0, nullptr));
    EXPECT_TRUE(doc_->IsModified());
    // A click on the new tendon's number of tendons and a typed 4 (the
    // strand count is a list): the tabs show the tendon's spans.
    const int hr = v.GetHeaderRowCount(), hc = v.GetHeaderColCount();
    const int row = hr + p->GetTendonRow(static_cast<short>(p->tendonCount), 1);
    auto click = [](CGridViewWidget* g, int r, int c) {
        g->activateWindow();
        QTest::mouseClick(g->Table()->viewport(), Qt::LeftButton, {}, g->Table()->visualRect(g->BodyIndex(r, c)).center());
        QApplication::processEvents();
    };
    click(tendons, row, hc + 6);
    QTest::keyClicks(tendons->Table(), "4");
    ASSERT_NE(tendons->Editor(), nullptr);
    QTest::keyClick(tendons->Editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(p->tendonNumber.Get(p->tendonCount, 1), 4.0f);
    auto* adopted = qobject_cast<CGridViewWidget*>(tabs->widget(2));
    tabs->setCurrentIndex(2);
    QApplication::processEvents();
    CGridBaseView& a = adopted->View();
    ASSERT_GT(a.GetRowCount(), a.GetHeaderRowCount());

    // 80 % of the available drape in the first span (kept as the rounded
    // heights give it): the force and the balanced load shown are those of
    // a full recalculation.
    const int ahr = a.GetHeaderRowCount(), ahc = a.GetHeaderColCount();
    click(adopted, ahr, ahc + 16);
    QTest::keyClicks(adopted->Table(), "80");
    ASSERT_NE(adopted->Editor(), nullptr);
    QTest::keyClick(adopted->Editor(), Qt::Key_Return);
    QApplication::processEvents();
    const std::string force = a.GetValueRowCol(ahr, ahc + 21), load = a.GetValueRowCol(ahr, ahc + 22);
    EXPECT_FALSE(force.empty());
    // The typed 80 % comes back as the rounded heights give it (79.9 or
    // 80, as the profile heights are rounded under the options in use).
    const std::string kept = a.GetValueRowCol(ahr, ahc + 16);
    EXPECT_NEAR(std::atof(kept.c_str()), 80.0, 0.2) << kept;
    p->RecalculateAllProfiles();
    a.RebuildGrid(false, true);
    EXPECT_EQ(a.GetValueRowCol(ahr, ahc + 21), force);
    EXPECT_EQ(a.GetValueRowCol(ahr, ahc + 22), load);
    const QImage shot = frame_->grab().toImage();
    shot.save(QString::fromStdString(std::string(DRUX_BINARY_DIR) + "/grid_prestress_page.png"));
    EXPECT_FALSE(shot.isNull());
}

}  // namespace prestresspagewindow_test

namespace prestresspagewindow_test {

// The reinforcement pages beside it: the design zones follow the page's
// strip box, and metal decking is added to all spans with the shipped
// materials file's deck.
TEST_F(PrestressPageWindow, TheReinforcementPagesFollowTheStripBoxAndTakeMetalDecking) {
    TheApp().OpenViewFrame(229, 13, doc_);
    CBaseChildFrame* zones = GetMainFrame()->GetChildFrame(13);
    ASSERT_NE(zones, nullptr);
    auto* topZones = qobject_cast<CGridViewWidget*>(zones->GetMainView());
    ASSERT_NE(topZones, nullptr);
    EXPECT_EQ(topZones->View().GetGridId(), 118);
    QApplication::processEvents();
    window_->UpdateViewToolBars(118);
    QToolBar* bar = window_->ChildDialogBar();
    ASSERT_NE(bar, nullptr);
    auto* strip = bar->findChild<QComboBox*>("3302");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(topZones->View().GetValueRowCol(0, 0), "Column Strip");
    strip->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(topZones->View().GetValueRowCol(0, 0), "Middle Strip");
    zones->grab().toImage().save(QString::fromStdString(std::string(DRUX_BINARY_DIR) + "/grid_design_zones.png"));
    strip->setCurrentIndex(0);
    QApplication::processEvents();

    TheApp().OpenViewFrame(229, 14, doc_);
    CBaseChildFrame* user = GetMainFrame()->GetChildFrame(14);
    ASSERT_NE(user, nullptr);
    auto* userTabs = qobject_cast<CTabsFrame*>(user);
    ASSERT_NE(userTabs, nullptr);
    userTabs->SelectTab(3, false);
    QApplication::processEvents();
    auto* decks = qobject_cast<CGridViewWidget*>(user->GetMainView());
    ASSERT_NE(decks, nullptr);
    ASSERT_EQ(decks->View().GetGridId(), 611);
    CGridBaseView& d = decks->View();
    ASSERT_EQ(d.GetRowCount(), d.GetHeaderRowCount());
    window_->OnCommand(CReinChildView::kAddMetalDeckAllSpans);
    QApplication::processEvents();
    EXPECT_GT(d.GetRowCount(), d.GetHeaderRowCount());
    user->grab().toImage().save(QString::fromStdString(std::string(DRUX_BINARY_DIR) + "/grid_metal_decking.png"));
}

}  // namespace prestresspagewindow_test

namespace prestresspagewindow_test {

// The middle strip chosen, another page opened from the input tree and the
// design zones opened again: the "Strip:" box names the strip the grid
// shows, not the first entry of a box made anew.
TEST_F(PrestressPageWindow, TheStripBoxNamesTheStripShownWhenThePageIsOpenedAgain) {
    TheApp().OpenViewFrame(229, 13, doc_);
    QApplication::processEvents();
    window_->UpdateViewToolBars(118);
    auto* strip = window_->ChildDialogBar()->findChild<QComboBox*>("3302");
    ASSERT_NE(strip, nullptr);
    strip->setCurrentIndex(1);
    QApplication::processEvents();

    GetMainFrame()->OpenView(229, 1);
    QApplication::processEvents();
    window_->UpdateViewToolBars(1);
    GetMainFrame()->OpenView(229, 13);
    QApplication::processEvents();
    window_->UpdateViewToolBars(118);
    auto* zones = qobject_cast<CGridViewWidget*>(GetMainFrame()->GetChildFrame(13)->GetMainView());
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(zones->View().GetValueRowCol(0, 0), "Middle Strip");
    strip = window_->ChildDialogBar()->findChild<QComboBox*>("3302");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->currentText().toStdString(), "Middle");
}

}  // namespace prestresspagewindow_test

namespace prestresspagewindow_test {

// A message of the tendon check names grid 113: opening its page shows
// the prestress page with the Details tab in front.
TEST_F(PrestressPageWindow, AMessageOfTheDetailsGridOpensThePageOnItsTab) {
    // A frame whose geometry passes its checks, so that the pages after it
    // open: the prestressed flat plate made through File > New > Frame.
    frame_->close();
    QApplication::processEvents();
    const std::string plate = folder_ + "plate.kpf";
    ASSERT_TRUE(plat::CopyFile(testenv::SourceDir() + "/fuzz/seeds/fuzz_frame_file/new_frame.kpf", plate));
    doc_ = TheApp().OpenDocumentFile(plate);
    ASSERT_NE(doc_, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    TheApp().OpenViewFrame(229, 16, doc_);
    frame_ = GetMainFrame()->GetChildFrame(16);
    ASSERT_NE(frame_, nullptr);
    QApplication::processEvents();
    CGridViewWidget* tendons = TendonGrid();
    ASSERT_NE(tendons, nullptr);
    window_->OnCommand(CPrestressView::kAddDoubleEnd);
    QApplication::processEvents();
    frame_->close();
    QApplication::processEvents();
    ASSERT_EQ(GetMainFrame()->GetChildFrame(16), nullptr);
    const bool opened = GetMainFrame()->OpenView(229, 113, 2, 0, 0, 0);
    QApplication::processEvents();
    CBaseChildFrame* page = GetMainFrame()->GetChildFrame(16);
    ASSERT_TRUE(opened);
    ASSERT_NE(page, nullptr);
    auto* tabs = page->findChild<QTabWidget*>("CPrestressTabWnd");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentIndex(), 3);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()).toStdString(), "Details");
}

}  // namespace prestresspagewindow_test
