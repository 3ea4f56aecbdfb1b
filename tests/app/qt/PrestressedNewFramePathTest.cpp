// A prestressed frame made the way a user makes it, on a fresh program with
// the shipped defaults: File > New > Frame, the New Frame dialog's window
// filled in with a flat plate, "Prestressed" and a number of tendons in both
// strips, OK; the frame saved, closed, and opened again from its file.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/DefaultsLink.h"
#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/ResourceFiles.h"
#include "app/qt/MainWindow.h"
#include "app/qt/SingleInstance.h"
#include "document/DocumentPorts.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NewFrameDialog.h"
#include "ui/qt/DialogWidget.h"

namespace prestressed_new_frame_path_test {

using D = CNewFrameDialog;

class PrestressedNewFramePath : public WindowSession {};

TEST_F(PrestressedNewFramePath, TheTendonsOfTheNewFrameDialogAreInTheFrameAndInItsFile) {
    ASSERT_TRUE(TheApp().InitInstance({}));
    QApplication::processEvents();
    bool shown = false;
    CDialogWidget::SetShownHook([&shown](CDialogWidget& w) {
        shown = true;
        TypeFlatPlate(w, true);
        // A number of tendons closes the balanced load.
        EXPECT_FALSE(Edit(w, D::kBalancedLoad)->isEnabled());
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
        // A dialog that refused OK is closed, so that the test ends.
        if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    window_->OnCommand(12771);  // File > New > Frame
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_TRUE(shown);
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    InPrestressDataSet* p = doc->GetDataSets()->GetPrestressDataSet();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->tendonCount, 1);
    ASSERT_EQ(p->GetStripCount(), 2);
    EXPECT_FLOAT_EQ(p->tendonNumber.Get(1, 1), 4.0f);
    EXPECT_FLOAT_EQ(p->tendonNumber.Get(1, 2), 3.0f);

    const std::string path = folder_ + "prestressed.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path)) << plat::DefaultHeadlessUi().LastMessage();
    doc->SetModifiedFlag(false);
    ASSERT_TRUE(GetMainFrame()->CloseCurrentDoc());
    ASSERT_EQ(Frame(), nullptr);

    // Opened again with the New Frame choices forgotten.
    TheNewFrameSettings() = NewFrameSettings();
    CDruxDoc* opened = TheApp().OpenDocumentFile(path);
    ASSERT_NE(opened, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    auto* frame = dynamic_cast<CFrameDoc*>(opened);
    ASSERT_NE(frame, nullptr);
    InPrestressDataSet* q = frame->GetDataSets()->GetPrestressDataSet();
    ASSERT_EQ(q->tendonCount, 1);
    EXPECT_FLOAT_EQ(q->tendonNumber.Get(1, 1), 4.0f);
    EXPECT_FLOAT_EQ(q->tendonNumber.Get(1, 2), 3.0f);
    const short spans = frame->GetDataSets()->GetSpansDataSet()->numOfSpans;
    for (short s = 1; s <= 2; ++s) {
        EXPECT_EQ(q->firstSpan.Get(1, s), 1);
        EXPECT_EQ(q->lastSpan.Get(1, s), spans);
    }
}

}  // namespace prestressed_new_frame_path_test
