#include "ui/qt/MultiColComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace multicolcombobox {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Draws the list's rows through the combo's model.
class RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(CMultiColComboBox& box) : QStyledItemDelegate(&box), box_(box) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!box_.HasTable()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool selected = (option.state & QStyle::State_Selected) || (option.state & QStyle::State_HasFocus);
        box_.DrawRow(*painter, option.rect, index.row(), selected, true, option.state & QStyle::State_Enabled);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (box_.HasTable()) size.setHeight(CMultiColCombo::kItemHeight);
        return size;
    }

private:
    CMultiColComboBox& box_;
};

}  // namespace multicolcombobox

CMultiColComboBox::CMultiColComboBox(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new multicolcombobox::RowDelegate(*this));
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) { model_.SetCurSel(index); });
    // The header stands beside the open list, on top and never active.
    header_ = new QHeaderView(Qt::Horizontal);
    header_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                            Qt::WindowDoesNotAcceptFocus);
    header_->setAttribute(Qt::WA_ShowWithoutActivating);
    header_->setObjectName("header");
    headerModel_ = new QStandardItemModel(header_);
    header_->setModel(headerModel_);
    header_->setSectionResizeMode(QHeaderView::Fixed);
    header_->setStretchLastSection(false);
    header_->setMinimumSectionSize(0);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header_->resize(300, 20);
    header_->hide();
    // The title tip: created with the combo and kept hidden.
    tip_ = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    tip_->setObjectName("titleTip");
    tip_->setAutoFillBackground(true);
    tip_->setBackgroundRole(QPalette::ToolTipBase);
    tip_->setFrameShape(QFrame::Box);
    tip_->resize(0, 0);
    tip_->hide();
}

CMultiColComboBox::~CMultiColComboBox() {
    delete tip_;
    delete header_;
}

int CMultiColComboBox::TextWidth(const std::string& text) const {
    return fontMetrics().horizontalAdvance(multicolcombobox::Q(text));
}

void CMultiColComboBox::SetTable(const std::string& text) {
    table_ = text;
    model_.SetItemsFromText(text);
    const int selected = model_.GetCurSel();
    QStringList items;
    for (int r = 0; r < model_.GetCount(); ++r) items << multicolcombobox::Q(model_.GetVisibleText(r));
    clear();
    addItems(items);
    setCurrentIndex(selected);
    RebuildHeader();
    update();
}

std::vector<int> CMultiColComboBox::ColumnWidths() {
    return model_.GetColumnWidths([this](const std::string& t) { return TextWidth(t); });
}

void CMultiColComboBox::RebuildHeader() {
    const std::vector<int> widths = ColumnWidths();
    const std::vector<std::string>& titles = model_.GetTitles();
    headerModel_->clear();
    headerModel_->setColumnCount(static_cast<int>(widths.size()));
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
        headerModel_->setHorizontalHeaderItem(
            c, new QStandardItem(c < static_cast<int>(titles.size()) ? multicolcombobox::Q(titles[static_cast<size_t>(c)])
                                                                     : QString()));
    int lastVisible = -1, before = 0;
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
        if (!model_.IsColumnHidden(c)) lastVisible = c;
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
        int w = widths[static_cast<size_t>(c)];
        if (c == lastVisible && before + w < width()) w = width() - before;
        header_->resizeSection(c, w);
        header_->setSectionHidden(c, w == 0);
        before += w;
    }
}

void CMultiColComboBox::DrawRow(QPainter& p, const QRect& rect, int row, bool selected, bool open, bool enabled) {
    p.save();
    const QPalette& pal = palette();
    if (selected) {
        p.fillRect(QRect(QPoint(rect.left() + 1, rect.top()), QPoint(rect.right() - 2, rect.bottom())),
                   pal.color(QPalette::Highlight));
        p.setPen(pal.color(QPalette::HighlightedText));
    } else {
        const QColor back = open ? pal.color(QPalette::ToolTipBase)
                                 : (enabled ? QColor(Qt::white) : pal.color(QPalette::Button));
        p.fillRect(rect, back);
        p.setPen(Qt::black);
    }
    const QColor textPen = p.pen().color();
    const int count = model_.GetColumnCount();
    const std::vector<int> fitted = ColumnWidths();
    int lastVisible = -1;
    for (int c = 0; c < count; ++c)
        if (!model_.IsColumnHidden(c)) lastVisible = c;
    int left = rect.left() + 1;
    for (int c = 0; c < count; ++c) {
        const std::string text = model_.GetCellText(row, c);
        int w = 0;
        if (open) w = fitted[static_cast<size_t>(c)];
        else if (!model_.IsColumnHidden(c)) w = TextWidth(text) + 10;
        int right = left + w;
        QRect textRect(QPoint(left + 2, rect.top() + 1), QPoint(right + 2, rect.bottom()));
        if (c == lastVisible) {
            right = rect.right() - 1;
            textRect = w == 0 ? QRect() : QRect(QPoint(left + 4, rect.top() + 1), QPoint(left + 300, rect.bottom()));
        }
        if (!text.empty() && textRect.isValid()) {
            p.setPen(textPen);
            p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, multicolcombobox::Q(text));
        }
        if (lastVisible > 0 && c != lastVisible) {
            p.setPen(pal.color(QPalette::Disabled, QPalette::Text));
            p.drawLine(right - 2, rect.top(), right - 2, rect.bottom());
        }
        left = right;
    }
    p.restore();
}

void CMultiColComboBox::paintEvent(QPaintEvent* e) {
    if (!HasTable()) {
        QComboBox::paintEvent(e);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() >= 0) DrawRow(painter, field, currentIndex(), false, false, isEnabled());
    else painter.fillRect(field, isEnabled() ? QColor(Qt::white) : palette().color(QPalette::Button));
}

void CMultiColComboBox::showPopup() {
    if (HasTable()) RebuildHeader();
    QComboBox::showPopup();
    if (!HasTable()) return;
    QWidget* list = view()->window();
    int left = list->x(), w = list->width();
    const QScreen* screen = this->screen();
    const int screenWidth = screen ? screen->geometry().width() : 1 << 20;
    model_.PlaceList(left, w, screenWidth, [this](const std::string& t) { return TextWidth(t); });
    list->setGeometry(left, list->y(), w, list->height());
    PlaceHeader();
}

void CMultiColComboBox::PlaceHeader() {
    if (model_.GetTitles().empty()) return;
    QWidget* list = view()->window();
    const QPoint comboTop = mapToGlobal(QPoint(0, 0));
    const int headerHeight = header_->sizeHint().height() > 0 ? header_->sizeHint().height() : 20;
    const bool below = list->y() >= comboTop.y() + height() / 2;
    QRect place;
    if (below) {
        place = QRect(list->x(), comboTop.y() + height(), list->width(), headerHeight);
        if (header_->isVisible() && header_->geometry() == place) return;
        list->move(list->x(), list->y() + headerHeight - 1);
    } else {
        place = QRect(list->x(), comboTop.y() - headerHeight, list->width(), headerHeight);
        if (header_->isVisible() && header_->geometry() == place) return;
        list->move(list->x(), list->y() - (headerHeight - 1));
    }
    header_->setGeometry(place);
    header_->show();
    header_->raise();
}

void CMultiColComboBox::hidePopup() {
    header_->hide();
    QComboBox::hidePopup();
}
