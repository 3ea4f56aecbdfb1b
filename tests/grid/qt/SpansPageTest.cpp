// The spans table of a new frame in the program's window: the grid of data
// item 1 on its page, with the unit labels of every unit system, the Edit
// menu's Undo, and what the spans data set describes of its grid.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "app/DruxApp.h"
#include "app/GridServices.h"
#include "app/MainFrame.h"
#include "app/ResourceFiles.h"
#include "app/qt/MainWindow.h"
#include "app/qt/SingleInstance.h"
#include "document/DocumentPorts.h"
#include "document/DruxDoc.h"
#include "grid/qt/GridWidget.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/ShellTestFiles.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/support/TestEnvironment.h"
#include "ui/qt/ChildFrames.h"

namespace spanspage_test {

std::string ShotPath(const std::string& name) {
    std::string path = DRUX_BINARY_DIR;
    path.append("/grid_").append(name).append(".png");
    return path;
}

class SpansPageTest : public ::testing::Test {
protected:
    // The host in use before this test (the program installs its own once).
    GridHost* savedGridHost_ = &TheGridHost();

    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        plat::Settings::UseFile(folder_ + "settings.ini");
        resources::SetFolder(testenv::SourceDir() + "/resources");
        SingleInstance::SetPathForTesting(QString::fromStdString(folder_ + "run/instance.sock"));
        DocServices().SetRuntimeDirectory(folder_);
        plat::DefaultHeadlessUi().Reset();
        GetMainFrame()->Reset();
        // A user past the first start: the new frame finds its defaults files.
        shippeddefaults::Configure(folder_);
        // The main frame's grid host, whatever an earlier test installed.
        host_ = std::make_unique<MainFrameGridHost>(GetMainFrame());
        SetGridHost(host_.get());
        window_ = std::make_unique<MainWindow>();
        window_->resize(1280, 900);
        window_->Install();
        ASSERT_TRUE(TheApp().InitInstance({}));
        QApplication::processEvents();
        doc_ = TheApp().OpenDocumentFile(shelltest::WriteDocument(folder_, "spans.kpf"));
        ASSERT_NE(doc_, nullptr);
        TheApp().OpenViewFrame(229, 1, doc_);
        CBaseChildFrame* frame = GetMainFrame()->GetChildFrame(1);
        ASSERT_NE(frame, nullptr);
        grid_ = qobject_cast<CGridViewWidget*>(frame->GetMainView());
        ASSERT_NE(grid_, nullptr);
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
        mf->SetUnitSystem(4, false);
        window_->close();
        window_.reset();
        SetGridHost(savedGridHost_);
        host_.reset();
        mf->Reset();
        shippeddefaults::Forget();
        resources::SetFolder("");
    }
    QImage Shot(const std::string& name) {
        QApplication::processEvents();
        QImage img = grid_->grab().toImage();
        img.save(QString::fromStdString(ShotPath(name)));
        return img;
    }
    std::vector<int> UnitLabels() {
        std::vector<int> out;
        CGridBaseView& v = grid_->View();
        for (int k = v.GetHeaderColCount(); k < v.ColTotal(); ++k) out.push_back(v.GetFieldUnitBitmap(k));
        return out;
    }

    std::string folder_;
    std::unique_ptr<MainFrameGridHost> host_;
    std::unique_ptr<MainWindow> window_;
    CDruxDoc* doc_ = nullptr;
    CGridViewWidget* grid_ = nullptr;
};

TEST_F(SpansPageTest, TheSpansTableShowsTheUnitsOfEveryUnitSystem) {
    CMainFrame* mf = GetMainFrame();
    EXPECT_EQ(grid_->View().GetGridId(), 1);
    mf->SetUnitSystem(4, false);
    EXPECT_EQ(UnitLabels(), std::vector<int>(9, 694));
    Shot("spans_si");
    mf->SetUnitSystem(5, false);
    EXPECT_EQ(UnitLabels(), (std::vector<int>{693, 690, 693, 693, 693, 690, 690, 693, 693}));
    Shot("spans_metric");
    mf->SetUnitSystem(6, false);
    EXPECT_EQ(UnitLabels(), (std::vector<int>{691, 692, 691, 691, 691, 692, 692, 691, 691}));
}

TEST_F(SpansPageTest, TheEditMenuNamesTheStepToUndo) {
    window_->UpdateEditMenu();
    QAction* undo = window_->CommandAction(1223);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(window_->CommandAction(1224)->shortcut(), QKeySequence("Ctrl+Y"));
    EXPECT_FALSE(undo->isEnabled());  // a new document holds its first step only
    GetMainFrame()->AddUndo("Span:Span Length", doc_);
    window_->UpdateEditMenu();
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text().toStdString(), "&Undo Span:Span Length");
}

// What the spans data set says of its grid: two header rows with the
// picture strip, the row titles of the ends and spans, greyed and not
// applicable cells, the undo label of a typed span length. The first form
// of the data set does not describe its grid yet.
TEST_F(SpansPageTest, TheSpansTableShowsWhatTheSpansDataSetDescribes) {
    CGridDataItem* spans = doc_->GetDataItem(1, 0);
    ASSERT_NE(spans, nullptr);
    if (!spans->HasGridBitmap(1)) GTEST_SKIP() << "the spans data set does not describe its grid yet";
    CGridBaseView& v = grid_->View();
    EXPECT_EQ(v.GetHeaderRowCount(), 2);
    EXPECT_GE(v.GetRowHeight(0), 40);
    const QImage img = Shot("spans_described");
    EXPECT_EQ(QColor(img.pixel(grid_->CellRect(1, 0).center())), QColor(0, 0, 255));
    EXPECT_EQ(v.GetValueRowCol(2, 0), "LE");
    EXPECT_EQ(v.GetValueRowCol(3, 0), "1");
    EXPECT_EQ(v.GetValueRowCol(v.LastRow(), 0), "RE");
    // The left end has a length only.
    EXPECT_FALSE(v.GetStyleRowCol(2, 2).IsEnabled());
    grid_->activateWindow();
    QTest::mouseClick(grid_->Table()->viewport(), Qt::LeftButton, {},
                      grid_->Table()->visualRect(grid_->BodyIndex(3, 1)).center());
    // What the cell shows (a stored number is kept as text in the cell).
    auto shown = [this] { return grid_->View().DescribeCell(3, 1, false).text; };
    const std::string before = shown();
    QTest::keyClicks(grid_->Table(), "7.5");
    QTest::keyClick(grid_->Editor(), Qt::Key_Return);
    QApplication::processEvents();
    const std::string typed = shown();
    EXPECT_NE(typed, before);
    window_->UpdateEditMenu();
    QAction* undo = window_->CommandAction(1223);
    EXPECT_EQ(undo->text().toStdString(), "&Undo Span:Span Length");
    // Undo and Redo from the Edit menu bring the values back into the
    // open grid.
    undo->trigger();
    QApplication::processEvents();
    EXPECT_EQ(shown(), before);
    window_->UpdateEditMenu();
    QAction* redo = window_->CommandAction(1224);
    ASSERT_TRUE(redo->isEnabled());
    redo->trigger();
    QApplication::processEvents();
    EXPECT_EQ(shown(), typed);

    // While a cell is being edited Undo waits.
    QTest::mouseClick(grid_->Table()->viewport(), Qt::LeftButton, {},
                      grid_->Table()->visualRect(grid_->BodyIndex(4, 1)).center());
    QTest::keyClicks(grid_->Table(), "8");
    ASSERT_NE(grid_->Editor(), nullptr);
    window_->UpdateEditMenu();
    EXPECT_FALSE(undo->isEnabled());
    QTest::keyClick(grid_->Editor(), Qt::Key_Escape);
    window_->UpdateEditMenu();
    EXPECT_TRUE(undo->isEnabled());
}

// Screenshots of the spans table in SI and metric units: the picture strip
// in row 0, a unit picture in every unit cell of row 1, and a refused span
// length drawn red.
TEST_F(SpansPageTest, ScreenshotsShowThePictureRowTheUnitRowAndARefusedCell) {
    CGridDataItem* spans = doc_->GetDataItem(1, 0);
    ASSERT_NE(spans, nullptr);
    if (!spans->HasGridBitmap(1)) GTEST_SKIP() << "the spans data set does not describe its grid yet";
    CMainFrame* mf = GetMainFrame();
    for (int system : {4, 5}) {
        SCOPED_TRACE(system);
        mf->SetUnitSystem(system, false);
        QApplication::processEvents();
        CGridBaseView& v = grid_->View();
        grid_->activateWindow();
        QTest::mouseClick(grid_->Table()->viewport(), Qt::LeftButton, {},
                          grid_->Table()->visualRect(grid_->BodyIndex(3, 1)).center());
        QTest::keyClicks(grid_->Table(), "abc");
        ASSERT_NE(grid_->Editor(), nullptr);
        QTest::keyClick(grid_->Editor(), Qt::Key_Return);
        ASSERT_TRUE(v.HasInvalidCell());
        const QImage img = Shot(system == 4 ? "spans_si_refused" : "spans_metric_refused");

        // Row 0: a picture strip, not only the face colour.
        EXPECT_GE(v.GetRowHeight(0), 40);
        const QColor face = QColor(img.pixel(grid_->CellRect(0, 0).topLeft() + QPoint(1, 1)));
        const QRect strip = grid_->CellRect(0, 1).united(grid_->CellRect(0, v.LastCol()));
        int drawn = 0;
        for (int y = strip.top(); y <= strip.bottom(); y += 2)
            for (int x = strip.left(); x <= strip.right(); x += 2)
                if (QColor(img.pixel(x, y)) != face) ++drawn;
        EXPECT_GT(drawn, 20);
        // Row 1: every unit cell holds a dark unit picture.
        for (int k = v.GetHeaderColCount(); k < v.ColTotal(); ++k) {
            if (v.IsColHidden(k)) continue;
            const QRect unit = grid_->CellRect(1, k);
            int dark = 0;
            for (int y = unit.top(); y <= unit.bottom(); ++y)
                for (int x = unit.left(); x <= unit.right(); ++x)
                    if (QColor(img.pixel(x, y)).lightness() < 80) ++dark;
            EXPECT_GT(dark, 5) << "unit cell of column " << k;
        }
        // The refused cell is red and keeps the typed text.
        EXPECT_EQ(QColor(img.pixel(grid_->CellRect(3, 1).topLeft() + QPoint(4, 2))), QColor(255, 0, 0));
        EXPECT_EQ(grid_->Editor()->text().toStdString(), "abc");
        QTest::keyClick(grid_->Editor(), Qt::Key_Escape);
        EXPECT_FALSE(v.HasInvalidCell());
    }
}

}  // namespace spanspage_test
