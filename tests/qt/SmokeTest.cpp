#include <QMainWindow>
#include <gtest/gtest.h>

#include "platform/qt/QtUi.h"

TEST(GuiSmoke, MainWindowShowsOffscreen) {
    QMainWindow w;
    w.resize(400, 300);
    w.show();
    QPixmap shot = w.grab();
    EXPECT_EQ(shot.width(), 400);
}
