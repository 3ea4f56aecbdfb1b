// The colour drop list in its window, offscreen: the selection area shows
// the selected item's colour, and green when the list is empty.
#include <QDir>
#include <QImage>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>

#include "ui/qt/ColorPickerComboBox.h"

namespace colorpickercombobox_test {

QColor FieldCentre(ColorPickerComboBox& c) {
    QStyleOptionComboBox option;
    option.initFrom(&c);
    const QRect field = c.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &c);
    return c.grab().toImage().pixelColor(field.center());
}

TEST(ColorPickerComboBox, TheSelectionAreaShowsTheItemsColour) {
    // red 0x000000FF and blue 0x00FF0000 as COLORREF values
    const uint32_t table[] = {0x000000FF, 0x00FF0000};
    ColorPickerComboBox empty(table, 2);
    empty.resize(120, 26);
    EXPECT_EQ(FieldCentre(empty), QColor(0, 255, 0));

    ColorPickerComboBox combo(table, 2);
    combo.resize(120, 26);
    for (int i = 0; i < 3; ++i) combo.addItem(QString::number(i));
    combo.setCurrentIndex(1);
    EXPECT_EQ(FieldCentre(combo), QColor(0, 0, 255));
    combo.setCurrentIndex(0);
    EXPECT_EQ(FieldCentre(combo), QColor(255, 0, 0));
    // The third item has no table entry: green.
    combo.setCurrentIndex(2);
    EXPECT_EQ(FieldCentre(combo), QColor(0, 255, 0));
    QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
    combo.grab().save(DRUX_BINARY_DIR "/screenshots/colour_combo.png");
}

}  // namespace colorpickercombobox_test
