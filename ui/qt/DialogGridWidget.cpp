#include "ui/qt/DialogGridWidget.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "grid/dialogs/DruxDlgGrid.h"
#include "ui/qt/TransBmp.h"

namespace dialoggridwidget {

QColor Colour(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// The unit of a "#BMP(unit)" cell; 0 for any other text.
int UnitOf(const std::string& value) {
    if (value.rfind("#BMP(", 0) != 0) return 0;
    return std::atoi(value.c_str() + 5);
}

// Unit cells show the unit's picture.
class UnitDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int unit = index.data(Qt::UserRole).toInt();
        if (unit <= 0) {
            // A coloured cell (a refused value is red) keeps its colour when
            // selected; the selection shows as a frame round it.
            const QColor fill = index.data(Qt::BackgroundRole).value<QBrush>().color();
            if ((option.state & QStyle::State_Selected) && fill.isValid() && fill != QColor(Qt::white)) {
                QStyleOptionViewItem plain(option);
                plain.state &= ~QStyle::State_Selected;
                QStyledItemDelegate::paint(p, plain, index);
                p->save();
                p->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
                p->drawRect(option.rect.adjusted(1, 1, -1, -1));
                p->restore();
                return;
            }
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        p->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
        CTransBmp(unit).DrawTransparentCentred(*p, option.rect);
    }
};

// The words of a title on lines of at most `width` characters (a longer
// word keeps a line of its own).
QString Wrap(const QString& title, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : title.split(' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QString(' ')) + word;
    }
    if (!line.isEmpty()) lines << line;
    return lines.join('\n');
}

}  // namespace dialoggridwidget

CDialogGridWidget::CDialogGridWidget(CDruxDlgGridWnd* grid, QWidget* parent) : QTableWidget(parent), grid_(grid) {
    setItemDelegate(new dialoggridwidget::UnitDelegate(this));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setMinimumWidth(360);
    if (grid_) grid_->SetListener(this);
    connect(this, &QTableWidget::itemChanged, this, &CDialogGridWidget::OnCellEdited);
    SyncAll();
}

CDialogGridWidget::~CDialogGridWidget() {
    if (grid_ && grid_->GetListener() == this) grid_->SetListener(nullptr);
}

void CDialogGridWidget::SyncAll() {
    if (!grid_ || syncing_) return;
    syncing_ = true;
    const int rows = std::max(0, grid_->RowTotal() - 1), cols = std::max(0, grid_->ColTotal() - 1);
    if (rowCount() != rows) setRowCount(rows);
    if (columnCount() != cols) setColumnCount(cols);
    QStringList columnTitles, rowTitles;
    for (int c = 1; c < grid_->ColTotal(); ++c) columnTitles << QString::fromStdString(grid_->GetValueRowCol(0, c));
    for (int r = 1; r < grid_->RowTotal(); ++r) rowTitles << QString::fromStdString(grid_->GetValueRowCol(r, 0));
    // Long titles wrap over lines of about fifteen characters, so that a
    // narrow column still shows its whole title.
    QStringList wrapped;
    for (const QString& title : columnTitles) wrapped << dialoggridwidget::Wrap(title, 15);
    setHorizontalHeaderLabels(wrapped);
    for (int c = 0; c < wrapped.size(); ++c)
        if (QTableWidgetItem* h = horizontalHeaderItem(c)) h->setToolTip(columnTitles[c]);
    setVerticalHeaderLabels(rowTitles);
    setCornerButtonEnabled(false);
    for (int c = 0; c < cols; ++c) setColumnHidden(c, grid_->IsColHidden(GridCol(c)));
    for (int r = 0; r < rows; ++r) setRowHidden(r, grid_->IsRowHidden(GridRow(r)));
    // The columns share the width equally: wide enough for the widest line
    // of any shown title.
    const QFontMetrics fm(horizontalHeader()->font());
    int widest = 0, shown = 0;
    for (int c = 0; c < wrapped.size() && c < cols; ++c) {
        if (isColumnHidden(c)) continue;
        ++shown;
        for (const QString& line : wrapped[c].split('\n')) widest = std::max(widest, fm.horizontalAdvance(line) + 14);
    }
    setMinimumWidth(std::clamp(shown * widest + verticalHeader()->sizeHint().width() + 2 * frameWidth() + 4, 360, 1100));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const GridStyle s = grid_->GetStyleRowCol(GridRow(r), GridCol(c));
            const std::string value = s.GetValue();
            QTableWidgetItem* it = item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                setItem(r, c, it);
            }
            const int unit = dialoggridwidget::UnitOf(value);
            it->setData(Qt::UserRole, unit);
            it->setText(unit > 0 ? QString() : QString::fromStdString(value));
            it->setTextAlignment((s.hAlign.value_or(kAlignRight) == kAlignLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            // A push-button cell shows a button that passes its clicks on.
            if (s.GetControl() == kGridPushButtonControl) {
                auto* button = qobject_cast<QPushButton*>(indexWidget(model()->index(r, c)));
                if (!button) {
                    button = new QPushButton;
                    button->setObjectName(QString("CellButton%1_%2").arg(GridRow(r)).arg(GridCol(c)));
                    const int gridRow = GridRow(r), gridCol = GridCol(c);
                    connect(button, &QPushButton::clicked, this, [this, gridRow, gridCol] {
                        if (grid_) grid_->OnClickedButtonRowCol(gridRow, gridCol);
                        SyncAll();
                    });
                    setIndexWidget(model()->index(r, c), button);
                }
                button->setText(QString::fromStdString(value));
                it->setText(QString());
            } else if (indexWidget(model()->index(r, c))) {
                setIndexWidget(model()->index(r, c), nullptr);
            }
            it->setBackground(dialoggridwidget::Colour(s.interior.value_or(0x00FFFFFFu)));
            // A red cell says why its entry was refused.
            it->setToolTip(QString::fromStdString(grid_->GetCellMessage(GridRow(r), GridCol(c))));
            if (s.textColour) it->setForeground(dialoggridwidget::Colour(*s.textColour));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (!s.IsReadOnly()) flags |= Qt::ItemIsEditable;
            it->setFlags(flags);
        }
    // A column of push buttons takes the width of its buttons; the other
    // columns share the rest.
    for (int c = 0; c < cols; ++c) {
        int shownRows = 0, buttonRows = 0;
        for (int r = 0; r < rows; ++r) {
            if (isRowHidden(r)) continue;
            ++shownRows;
            if (grid_->GetStyleRowCol(GridRow(r), GridCol(c)).GetControl() == kGridPushButtonControl) ++buttonRows;
        }
        const bool buttons = shownRows > 0 && buttonRows == shownRows;
        horizontalHeader()->setSectionResizeMode(c, buttons ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
    }
    syncing_ = false;
}

void CDialogGridWidget::OnCellEdited(QTableWidgetItem* it) {
    if (syncing_ || !grid_ || !it) return;
    grid_->EnterText(GridRow(it->row()), GridCol(it->column()), it->text().toStdString());
    SyncAll();
}
