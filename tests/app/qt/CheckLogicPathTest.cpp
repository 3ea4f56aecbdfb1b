// Tools > Check Logic on a fresh program: a new frame made prestressed
// with a tendon that has neither a number nor a spacing of tendons; the
// command lists the tendon's problem in the frame's messages and shows the
// message window.
#include <QApplication>
#include <QDockWidget>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DefaultsLink.h"
#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/ResourceFiles.h"
#include "app/qt/MainWindow.h"
#include "app/qt/SingleInstance.h"
#include "document/DocumentPorts.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/input/prestress/TendonCheckTestSupport.h"
#include "tests/input/prestress/TendonProfTestSupport.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/support/TestEnvironment.h"
#include "ui/qt/DialogWidget.h"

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
}

}  // namespace check_logic_path_test
