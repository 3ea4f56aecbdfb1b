#include "ui/qt/IconListWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "graphics/qt/QtPainterTarget.h"
#include "ui/qt/TransBmp.h"

namespace {

DeviceRect Rect(const QRect& r) { return DeviceRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

DeviceImage ImageOf(int bitmapId) {
    DeviceImage image;
    if (bitmapId <= 0) return image;
    const QImage picture = CTransBmp::LoadPicture(bitmapId)
                               .toImage()
                               .scaled(IconListWidget::kIconSize, IconListWidget::kIconSize)
                               .convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull()) return image;
    image.width = picture.width();
    image.height = picture.height();
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels[static_cast<size_t>(y) * image.width + x] = picture.pixel(x, y);
    return image;
}

}  // namespace

// Paints an item as the list's rules say: its frame and picture, then its
// label under them.
class IconListDelegate : public QStyledItemDelegate {
public:
    explicit IconListDelegate(IconListWidget* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int item = index.row();
        const QColor back = list_->palette().color(QPalette::Base);
        painter->fillRect(option.rect, back);
        const CMyShortcutListCtrl::IconPlacement placed = list_->Placement(item);
        QtPainterTarget target(painter, QtPainterTarget::CapsOf(list_->viewport()), false);
        const DeviceImage image = ImageOf(list_->model_.GetItemImage(item));
        const IconDrawing* drawing =
            item >= 0 && item < static_cast<int>(list_->drawings_.size()) ? &list_->drawings_[item] : nullptr;
        list_->model_.DrawItemIcon(target, placed, image.width > 0 ? &image : nullptr,
                                   static_cast<COLORREF>(back.red() | (back.green() << 8) | (back.blue() << 16)),
                                   drawing);
        QRect label = option.rect;
        label.setTop(placed.frame.bottom + 2);
        const bool pictured = image.width > 0 || (drawing && !drawing->Empty());
        if (!pictured && item == list_->model_.GetSelectedItem()) {
            // No picture: the label's sunken frame shows the selection.
            const QRect text = painter->fontMetrics().boundingRect(label.adjusted(2, 0, -2, 0),
                                                                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                                                                   index.data().toString());
            list_->model_.DrawFrame(target, Rect(text.adjusted(-3, -2, 3, 2)), CMyShortcutListCtrl::kSunken,
                                    static_cast<COLORREF>(back.red() | (back.green() << 8) | (back.blue() << 16)));
        }
        painter->setPen(list_->palette().color(QPalette::Text));
        painter->drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, index.data().toString());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QFontMetrics fm(option.font);
        const int width = std::max(list_->viewport()->width() - 4, IconListWidget::kIconSize + 8);
        const QRect text = fm.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, index.data().toString());
        return QSize(width, IconListWidget::kIconOffset + IconListWidget::kIconSize + 4 + text.height() + 6);
    }

private:
    IconListWidget* list_;
};

IconListWidget::IconListWidget(QWidget* parent, std::function<void(int)> selected)
    : QListWidget(parent), selected_(std::move(selected)) {
    setItemDelegate(new IconListDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setMouseTracking(true);
    setUniformItemSizes(false);
    setMinimumWidth(120);
}

void IconListWidget::SetItems(const std::vector<std::string>& labels, const std::vector<int>& images,
                              const std::vector<IconDrawing>& drawings) {
    drawings_ = drawings;
    viewport()->update();
    QStringList rows;
    for (const std::string& row : labels) rows << QString::fromStdString(row);
    QStringList shown;
    for (int i = 0; i < count(); ++i) shown << item(i)->text();
    if (shown == rows) return;
    const int keep = model_.GetSelectedItem();
    model_.DeleteAllItems();
    clear();
    for (size_t i = 0; i < labels.size(); ++i)
        model_.InsertItem(labels[i], i < images.size() ? images[i] : 0);
    addItems(rows);
    if (keep < count()) model_.SetSelectedItem(keep);
}

void IconListWidget::SetSelectedItem(int item) {
    if (model_.GetSelectedItem() == item) return;
    model_.SetSelectedItem(item);
    viewport()->update();
}

CMyShortcutListCtrl::IconPlacement IconListWidget::Placement(int row) const {
    const QRect r = visualItemRect(item(row));
    return model_.PlaceIcon(row, Rect(r), 0, kIconSize, kIconSize, kIconOffset, CMyShortcutListCtrl::kLargeIcons);
}

int IconListWidget::HitFlags(const QPoint& at, int* hit) const {
    QListWidgetItem* under = itemAt(at);
    *hit = under ? row(under) : -1;
    if (*hit < 0) return 0;
    const DeviceRect f = Placement(*hit).frame;
    if (at.x() >= f.left && at.x() < f.right && at.y() >= f.top && at.y() < f.bottom)
        return CMyShortcutListCtrl::kOnIcon;
    // The rest of the item is its label.
    return CMyShortcutListCtrl::kOnLabel;
}

void IconListWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        int hit = -1;
        const int flags = HitFlags(event->position().toPoint(), &hit);
        model_.SetPressedItem(flags ? hit : -1);
        if (model_.OnLButtonDown(hit, flags)) {
            viewport()->update();
            if (selected_) selected_(hit);
        }
        viewport()->update();
    }
    QListWidget::mousePressEvent(event);
}

void IconListWidget::mouseReleaseEvent(QMouseEvent* event) {
    const bool wanted = model_.WantsLButtonUp();
    model_.SetPressedItem(-1);
    viewport()->update();
    if (wanted) QListWidget::mouseReleaseEvent(event);
}

void IconListWidget::mouseMoveEvent(QMouseEvent* event) {
    int hit = -1;
    const int flags = HitFlags(event->position().toPoint(), &hit);
    const int hot = flags ? hit : -1;
    if (hot != model_.GetHotItem()) {
        model_.SetHotItem(hot);
        viewport()->update();
    }
    QListWidget::mouseMoveEvent(event);
}

void IconListWidget::leaveEvent(QEvent* event) {
    model_.SetHotItem(-1);
    viewport()->update();
    QListWidget::leaveEvent(event);
}
