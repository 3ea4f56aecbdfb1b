#include "ui/qt/ColorPickerComboBox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "ui/ColorPickerCombo.h"

namespace colorpicker {

QColor FromColorRef(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void DrawSwatch(QPainter& p, const QRect& r, const QColor& fill, bool selected, const QColor& highlight) {
    p.save();
    p.fillRect(r, fill);
    QPen pen(selected ? highlight : QColor(Qt::white), 3);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(1, 1, -2, -2));
    p.restore();
}

class Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(ColorPickerComboBox* combo) : QStyledItemDelegate(combo), combo_(combo) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        DrawSwatch(*p, option.rect, combo_->ItemColour(index.row()), selected,
                   option.palette.color(QPalette::Highlight));
    }

private:
    ColorPickerComboBox* combo_;
};

}  // namespace colorpicker

ColorPickerComboBox::ColorPickerComboBox(const uint32_t* table, int count, QWidget* parent)
    : QComboBox(parent), table_(table), count_(count) {
    setItemDelegate(new colorpicker::Delegate(this));
}

QColor ColorPickerComboBox::ItemColour(int index) const {
    return colorpicker::FromColorRef(ColorPickerItemColour(table_, count_, index));
}

void ColorPickerComboBox::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    colorpicker::DrawSwatch(p, field, ItemColour(currentIndex()), hasFocus(), palette().color(QPalette::Highlight));
}
