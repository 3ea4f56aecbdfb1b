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

TEST(QtUiPort, PrintersAndTheDefaultPageAgree) {
    plat::QtUi ui;
    const std::vector<plat::PrinterInfo> printers = ui.Printers();
    int defaults = 0;
    for (const auto& p : printers) {
        EXPECT_FALSE(p.name.empty());
        defaults += p.isDefault ? 1 : 0;
    }
    EXPECT_LE(defaults, 1);
    // With or without a printer there is a page to lay reports out on
    // (without one, the page a PDF is printed on).
    const plat::PrinterPage page = ui.DefaultPrinterPage();
    ASSERT_TRUE(page.valid) << defaults << " default printers";
    EXPECT_GT(page.dpiX, 0);
    EXPECT_GT(page.printableWidth, 0);
    EXPECT_LE(page.printableWidth, page.physicalWidth);
    EXPECT_LE(page.offsetX + page.printableWidth, page.physicalWidth);
}
