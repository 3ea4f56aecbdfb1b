// The multi-column drop list in its window, offscreen: the columns drawn
// at their fitted widths with grey lines between them, the header of the
// titles beside the open list, the hidden title tip, the list kept on the
// screen, and the New Frame dialog's sheet and thickness lists shown
// through it.
#include <QApplication>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ResourceFiles.h"
#include "platform/Ports.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NewFrameDialog.h"
#include "ui/qt/DialogWidget.h"
#include "ui/qt/MultiColComboBox.h"

namespace multicolcombobox_test {

const char* kSheets = " \tSheet Designation\tDepth\n0\tDeck-A\t50\n1\tDeck-Longer-Name\t75\n2\tC\n";

std::string Shot(const char* name) { return std::string(DRUX_BINARY_DIR) + "/" + name; }

// The first column of an image row whose colour is the given one, from x on.
bool HasColourAt(const QImage& image, int x, int y, const QColor& colour) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixelColor(x, y) == colour;
}

// Pixels of a rectangle of an image that differ from a background.
int InkIn(const QImage& image, const QRect& r, const QColor& background) {
    int ink = 0;
    for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
            if (image.pixelColor(x, y) != background) ++ink;
    return ink;
}

TEST(MultiColComboBoxTest, OpenListDrawsFittedColumnsWithTheTitleHeaderBeside) {
    QWidget top;
    top.resize(400, 300);
    top.move(20, 20);
    CMultiColComboBox box(&top);
    box.setGeometry(10, 10, 120, 26);
    box.SetTable(kSheets);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));

    // The items read as their visible cells; the hidden index stays in the model.
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(0), "Deck-A   50");
    EXPECT_EQ(box.Model().GetCellText(1, 0), "1");
    EXPECT_TRUE(box.Model().IsColumnHidden(0));
    EXPECT_EQ(box.currentIndex(), 0);

    // The title tip exists and stays hidden.
    ASSERT_NE(box.TitleTip(), nullptr);
    EXPECT_FALSE(box.TitleTip()->isVisible());

    const std::vector<int> widths = box.ColumnWidths();
    ASSERT_EQ(widths.size(), 3u);
    const QFontMetrics fm = box.fontMetrics();
    EXPECT_EQ(widths[0], 0);
    EXPECT_EQ(widths[1], fm.horizontalAdvance("Deck-Longer-Name") + 15);
    EXPECT_EQ(widths[2], std::max(fm.horizontalAdvance("Depth"), fm.horizontalAdvance("75")) + 15);

    box.showPopup();
    QWidget* list = box.view()->window();
    ASSERT_TRUE(list->isVisible());
    QHeaderView* header = box.Header();
    ASSERT_TRUE(header->isVisible());
    // Widened to the table, the header on the list's left edge and width,
    // next to the combo, the list moved past it.
    EXPECT_GE(list->width(), widths[1] + widths[2]);
    EXPECT_EQ(header->geometry().left(), list->geometry().left());
    EXPECT_EQ(header->width(), list->width());
    const QPoint comboTop = box.mapToGlobal(QPoint(0, 0));
    if (list->y() > comboTop.y()) {
        EXPECT_EQ(header->y(), comboTop.y() + box.height());
        EXPECT_EQ(list->y(), header->y() + header->height() - 1);
    } else {
        EXPECT_EQ(header->geometry().bottom() + 1, comboTop.y());
    }
    EXPECT_TRUE(header->isSectionHidden(0));
    EXPECT_EQ(header->sectionSize(1), widths[1]);
    EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), "Sheet Designation");
    EXPECT_EQ(header->model()->headerData(2, Qt::Horizontal).toString(), "Depth");

    const QImage headerShot = header->grab().toImage();
    headerShot.save(QString::fromStdString(Shot("multicol_combo_header.png")));
    // The titles are written into their sections.
    const QColor headerBack = headerShot.pixelColor(headerShot.width() - 2, 1);
    EXPECT_GT(InkIn(headerShot, QRect(header->sectionViewportPosition(1), 0, widths[1], headerShot.height()), headerBack),
              20);
    EXPECT_GT(InkIn(headerShot, QRect(header->sectionViewportPosition(2), 0, widths[2], headerShot.height()), headerBack),
              10);

    QAbstractItemView* view = box.view();
    const QImage listShot = view->viewport()->grab().toImage();
    list->grab().save(QString::fromStdString(Shot("multicol_combo_list.png")));
    const QRect row0 = view->visualRect(view->model()->index(0, 0));
    const QRect row2 = view->visualRect(view->model()->index(2, 0));
    EXPECT_EQ(row0.height(), CMultiColCombo::kItemHeight);
    // The grey line 2 pixels before the end of the sheet column, full height,
    // in a row that is not selected.
    const QColor grey = box.palette().color(QPalette::Disabled, QPalette::Text);
    const QColor back = box.palette().color(QPalette::ToolTipBase);
    const int line = row2.left() + 1 + widths[1] - 2;
    for (int y : {row2.top(), row2.center().y(), row2.bottom()})
        EXPECT_TRUE(HasColourAt(listShot, line, y, grey)) << "y " << y;
    EXPECT_TRUE(HasColourAt(listShot, line + 4, row2.center().y(), back));
    // Row 2 has no depth: its depth cell is bare; row 1's "75" is drawn.
    const QRect depth2(line + 3, row2.top() + 2, widths[2] - 4, row2.height() - 4);
    EXPECT_EQ(InkIn(listShot, depth2, back), 0);
    const QRect row1 = view->visualRect(view->model()->index(1, 0));
    const QRect depth1(line + 3, row1.top() + 2, widths[2] - 4, row1.height() - 4);
    const QRect sheet1(row1.left() + 3, row1.top() + 2, widths[1] - 8, row1.height() - 4);
    const bool row1Selected = view->selectionModel()->isRowSelected(1, QModelIndex());
    if (!row1Selected) {
        EXPECT_GT(InkIn(listShot, depth1, back), 5);
        EXPECT_GT(InkIn(listShot, sheet1, back), 20);
    }

    box.hidePopup();
    EXPECT_FALSE(header->isVisible());
    EXPECT_EQ(box.currentIndex(), 0);

    // The closed field: the visible cells of the current row side by side,
    // each as wide as its text and 10 pixels, with a line between them.
    const QImage field = box.grab().toImage();
    field.save(QString::fromStdString(Shot("multicol_combo_closed.png")));
    EXPECT_GT(InkIn(field, QRect(4, 4, fm.horizontalAdvance("Deck-A"), box.height() - 8), QColor(Qt::white)), 10);
}

TEST(MultiColComboBoxTest, AListOpeningNearTheRightScreenEdgeEndsAtIt) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const int screenWidth = screen->geometry().width();
    QWidget top;
    top.resize(200, 100);
    top.move(screenWidth - 200, 50);
    CMultiColComboBox box(&top);
    box.setGeometry(150, 10, 40, 26);
    box.SetTable(kSheets);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    box.showPopup();
    QWidget* list = box.view()->window();
    EXPECT_EQ(list->geometry().right() + 1, screenWidth);
    EXPECT_EQ(box.Header()->geometry().left(), list->geometry().left());
    box.hidePopup();
}

TEST(MultiColComboBoxTest, TheLastTitleFillsAComboWiderThanTheColumns) {
    QWidget top;
    top.resize(500, 100);
    CMultiColComboBox box(&top);
    box.setGeometry(10, 10, 400, 26);
    box.SetTable("Size\tArea\t \n10\t78.5\tx\n");
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    const std::vector<int> widths = box.ColumnWidths();
    ASSERT_LT(widths[0] + widths[1], 400);
    box.showPopup();
    QHeaderView* header = box.Header();
    EXPECT_EQ(header->sectionSize(0), widths[0]);
    EXPECT_EQ(header->sectionSize(1), 400 - widths[0]);  // the last visible column
    EXPECT_TRUE(header->isSectionHidden(2));
    EXPECT_GE(box.view()->window()->width(), 400);
    box.hidePopup();
}

TEST(MultiColComboBoxTest, WithoutATableItIsAPlainList) {
    CMultiColComboBox box;
    box.addItems({"one", "two"});
    EXPECT_FALSE(box.HasTable());
    box.SetTable("A\tB\n1\t2\n");
    EXPECT_EQ(box.count(), 1);
    box.SetTable("");
    EXPECT_EQ(box.count(), 0);
    EXPECT_FALSE(box.HasTable());
}

class NewFrameDeckingListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources::SetFolder(testenv::SourceDir() + "/resources");
        SetDialogPort(&port);
        plat::SetUi(&ui);
        NewFrameDeckingSource& source = TheNewFrameDeckingSource();
        source.supplierNames = [] { return std::vector<std::string>{"Supplier One"}; };
        source.activeSupplier = [] { return 0; };
        source.sheetChoiceList = [](int) { return std::string(kSheets); };
        source.thicknessChoiceList = [](int sheet, int) {
            return std::string(" \tThickness\tWeight\n0\t0.75\t") + (sheet == 0 ? "7.1" : "9.4") + "\n1\t1.00\t9.8\n";
        };
    }
    void TearDown() override {
        TheNewFrameDeckingSource() = NewFrameDeckingSource();
        CDialogWidget::SetShownHook(nullptr);
        SetDialogPort(nullptr);
        plat::SetUi(nullptr);
        resources::SetFolder("");
    }
    QtDialogPort port;
    plat::HeadlessUi ui;
};

TEST_F(NewFrameDeckingListsTest, SheetAndThicknessListsShowTheirColumnsAndTitles) {
    using D = CNewFrameDialog;
    bool ran = false;
    CDialogWidget::SetShownHook([&](CDialogWidget& w) {
        ran = true;
        auto* system = w.findChild<QComboBox*>(QString::number(D::kSystem));
        ASSERT_NE(system, nullptr);
        emit system->activated(3);  // a system with metal decking
        auto* decking = w.findChild<QCheckBox*>(QString::number(D::kMetalDecking));
        ASSERT_NE(decking, nullptr);
        ASSERT_TRUE(decking->isEnabled());
        decking->click();
        auto* sheet = qobject_cast<CMultiColComboBox*>(w.ControlWidget(D::kSheet));
        auto* thickness = qobject_cast<CMultiColComboBox*>(w.ControlWidget(D::kThickness));
        ASSERT_NE(sheet, nullptr);
        ASSERT_NE(thickness, nullptr);
        EXPECT_TRUE(sheet->isEnabled());
        ASSERT_TRUE(sheet->HasTable());
        EXPECT_EQ(sheet->Model().GetTitles().at(1), "Sheet Designation");
        EXPECT_EQ(sheet->currentIndex(), 0);
        EXPECT_EQ(thickness->Model().GetCellText(0, 2), "7.1");
        EXPECT_EQ(thickness->itemText(1), "1.00   9.8");

        // Another sheet brings its own thickness rows.
        emit sheet->activated(1);
        EXPECT_EQ(thickness->Model().GetCellText(0, 2), "9.4");

        thickness->showPopup();
        ASSERT_TRUE(thickness->Header()->isVisible());
        EXPECT_EQ(thickness->Header()->model()->headerData(1, Qt::Horizontal).toString(), "Thickness");
        EXPECT_TRUE(thickness->Header()->isSectionHidden(0));
        thickness->view()->window()->grab().save(QString::fromStdString(Shot("dialog_new_frame_thickness_list.png")));
        thickness->hidePopup();
        w.grab().save(QString::fromStdString(Shot("dialog_new_frame_decking.png")));
        QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    D d;
    EXPECT_EQ(d.DoModal(), kIdCancel);
    EXPECT_TRUE(ran);
}

}  // namespace multicolcombobox_test
