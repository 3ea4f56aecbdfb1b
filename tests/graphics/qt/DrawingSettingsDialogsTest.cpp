// "Change Line Style" and "Change View Size" as a user works them.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "graphics/qt/DrawingSettingsDialogs.h"

TEST(ChangeLineStyleDialog, OpensOnThePensStyleAndGivesThePickedStyleAndColour) {
    CDlgChangeLineStyle dialog(0x000000FFu, 1, nullptr);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* dash = dialog.findChild<QRadioButton*>("3373");
    auto* dot = dialog.findChild<QRadioButton*>("3375");
    ASSERT_TRUE(dash && dot);
    EXPECT_TRUE(dash->isChecked());
    EXPECT_FALSE(dot->isChecked());
    QTest::mouseClick(dot, Qt::LeftButton, {}, QPoint(6, dot->height() / 2));  // on its circle
    EXPECT_EQ(dialog.GetStyle(), 2);
    EXPECT_TRUE(dot->isChecked());
    // "Color": the chooser's answer is taken; a cancelled chooser keeps it.
    CDlgChangeLineStyle::SetColourChooser([](uint32_t& c, QWidget*) {
        c = 0x0000FF00u;
        return true;
    });
    QTest::mouseClick(dialog.findChild<QPushButton*>("3371"), Qt::LeftButton);
    EXPECT_EQ(dialog.GetColour(), 0x0000FF00u);
    CDlgChangeLineStyle::SetColourChooser([](uint32_t& c, QWidget*) {
        c = 0x00FF0000u;
        return false;
    });
    QTest::mouseClick(dialog.findChild<QPushButton*>("3371"), Qt::LeftButton);
    EXPECT_EQ(dialog.GetColour(), 0x0000FF00u);
    CDlgChangeLineStyle::SetColourChooser(nullptr);
    dialog.grab();  // the preview paints
    // A style outside the five checks none.
    CDlgChangeLineStyle other(0, 7, nullptr);
    for (const char* id : {"3372", "3373", "3374", "3375", "3376"})
        EXPECT_FALSE(other.findChild<QRadioButton*>(id)->isChecked()) << id;
}

TEST(ChangeViewSizeDialog, ProposesTheShapesAreaAndFollowsTheEdits) {
    ViewSizeSource source;
    source.width = 1000;
    source.height = 800;
    source.minX = 100;
    source.minY = 50;
    source.maxX = 500;
    source.maxY = 250;
    CDlgChangeViewSize dialog(nullptr, &source);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto value = [&](const char* id) { return dialog.findChild<QLineEdit*>(id)->text().toStdString(); };
    EXPECT_EQ(value("1081"), "-30");
    EXPECT_EQ(value("1079"), "-60");
    EXPECT_EQ(value("1080"), "-460");
    EXPECT_EQ(value("1082"), "-530");
    EXPECT_EQ(dialog.CurrentSizeText().toStdString(), "Current Size: 1000 x 800");
    EXPECT_EQ(dialog.NewSizeText().toStdString(), "New Size: 480 x 240");
    // The top border moved out by 10 instead: the new height and the top's
    // outward arrow only.
    QLineEdit* top = dialog.findChild<QLineEdit*>("1081");
    top->setFocus();
    top->selectAll();
    QTest::keyClicks(top, "10");
    QTest::keyClick(top, Qt::Key_Tab);  // leaving the edit
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(dialog.GetChange().top, 10);
    EXPECT_EQ(dialog.NewSizeText().toStdString(), "New Size: 480 x 280");
    ASSERT_EQ(dialog.Arrows().size(), 8u);
    EXPECT_GT(dialog.Arrows()[0].length, 0);
    EXPECT_EQ(dialog.Arrows()[1].length, 0);
    dialog.grab();

    // Without a document: nothing proposed, no sizes shown.
    CDlgChangeViewSize bare(nullptr, nullptr);
    EXPECT_FLOAT_EQ(bare.GetChange().left, 0);
    EXPECT_TRUE(bare.CurrentSizeText().isEmpty());
    EXPECT_TRUE(bare.NewSizeText().isEmpty());
    // A zero change shows both arrows.
    EXPECT_GT(bare.Arrows()[0].length, 0);
    EXPECT_GT(bare.Arrows()[1].length, 0);
}
