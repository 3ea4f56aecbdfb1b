// The colour drop list in its window: each item and the selection area are
// filled with the item's colour and outlined by a 3-pixel pen, white, or
// the highlight colour for the selected item.
#pragma once

#include <QComboBox>
#include <cstdint>
#include <vector>

class ColorPickerComboBox : public QComboBox {
public:
    // The table is the caller's (COLORREF values).
    ColorPickerComboBox(const uint32_t* table, int count, QWidget* parent = nullptr);
    // The colour an item is drawn with.
    QColor ItemColour(int index) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const uint32_t* table_;
    int count_;
};
