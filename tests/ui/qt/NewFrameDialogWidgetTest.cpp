// The New Frame dialog in its window, offscreen: what "General" and "Flat
// Plate" open, the Tab key committing a typed column size, and pictures of
// both states.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ResourceFiles.h"
#include "platform/Ports.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NewFrameDialog.h"
#include "ui/qt/DialogWidget.h"

namespace newframewidget_test {

using D = CNewFrameDialog;

class NewFrameDialogWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources::SetFolder(testenv::SourceDir() + "/resources");
        SetDialogPort(&port);
        plat::SetUi(&ui);
    }
    void TearDown() override {
        CDialogWidget::SetShownHook(nullptr);
        SetDialogPort(nullptr);
        plat::SetUi(nullptr);
        resources::SetFolder("");
    }
    QtDialogPort port;
    plat::HeadlessUi ui;
};

QLineEdit* Edit(CDialogWidget& w, int id) { return w.findChild<QLineEdit*>(QString::number(id)); }

TEST_F(NewFrameDialogWidgetTest, GeneralClosesEveryGroupAndFlatPlateOpensTheColumnFields) {
    bool ran = false;
    CDialogWidget::SetShownHook([&](CDialogWidget& w) {
        ran = true;
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(w.windowTitle(), "New Frame");
        auto* system = w.findChild<QComboBox*>(QString::number(D::kSystem));
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->currentText(), "General");
        for (int id : std::initializer_list<int>{D::kSpanLength, D::kSlabDepth, D::kHeightAbove, D::kIntWidth,
                                                 D::kBeamDepth, D::kDropDepth, D::kLive})
            EXPECT_FALSE(Edit(w, id)->isEnabled()) << id;
        EXPECT_EQ(w.findChild<QLabel*>("2601")->text(), "Span Length (mm)");
        EXPECT_FALSE(w.findChild<QLabel*>("2601")->isEnabled());
        w.grab().save(QString::fromStdString(std::string(DRUX_BINARY_DIR) + "/dialog_new_frame_general.png"));

        emit system->activated(1);  // Flat Plate
        EXPECT_TRUE(Edit(w, D::kSpanLength)->isEnabled());
        EXPECT_FALSE(Edit(w, D::kBeamDepth)->isEnabled());
        QLineEdit* above = Edit(w, D::kHeightAbove);
        above->setFocus();
        QTest::keyClicks(above, "3000");
        QTest::keyClick(above, Qt::Key_Tab);
        EXPECT_EQ(Edit(w, D::kHeightBelow)->text(), "3000");
        QLineEdit* width = Edit(w, D::kIntWidth);
        ASSERT_TRUE(width->isEnabled());
        width->setFocus();
        QTest::keyClicks(width, "600");
        QTest::keyClick(width, Qt::Key_Tab);
        EXPECT_EQ(Edit(w, D::kIntLength)->text(), "600");
        EXPECT_EQ(Edit(w, D::kEdgeWidth)->text(), "600");
        EXPECT_EQ(Edit(w, D::kEdgeLength)->text(), "600");
        EXPECT_FALSE(Edit(w, D::kIntDiameter)->isEnabled());
        EXPECT_FALSE(Edit(w, D::kEdgeDiameter)->isEnabled());
        EXPECT_TRUE(w.findChild<QComboBox*>(QString::number(D::kBase))->isEnabled());
        w.grab().save(QString::fromStdString(std::string(DRUX_BINARY_DIR) + "/dialog_new_frame_flat_plate.png"));
        // OK with no span length keeps the dialog open; Cancel ends it.
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    D d;
    EXPECT_EQ(d.DoModal(), kIdCancel);
    EXPECT_TRUE(ran);
    EXPECT_FLOAT_EQ(d.GetValue(D::kIntWidth), 600.0f);
}

}  // namespace newframewidget_test
