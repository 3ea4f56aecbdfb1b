#include "grid/qt/GridWidget.h"

#include <QRegularExpression>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

#include "document/DocTemplate.h"
#include "document/DruxRegistry.h"
#include "foundation/MyUtil.h"
#include "graphics/FontProvider.h"
#include "grid/DropDownList.h"
#include "grid/qt/GridPictures.h"
#include "ui/qt/ChildFrames.h"

namespace gridwidget {

std::function<QAction*(QMenu&)>& MenuHook() {
    static std::function<QAction*(QMenu&)> hook;
    return hook;
}

QColor Colour(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

int VirtualKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyEnter;
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_Space: return kKeySpace;
    case Qt::Key_End: return kKeyEnd;
    case Qt::Key_Home: return kKeyHome;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Delete: return kKeyDelete;
    case Qt::Key_Menu: return kKeyApps;
    case Qt::Key_F2: return kKeyF2;
    default: return 0;
    }
}

unsigned KeyFlags(Qt::KeyboardModifiers m) {
    unsigned f = 0;
    if (m & Qt::ControlModifier) f |= kKeyCtrl;
    if (m & Qt::ShiftModifier) f |= kKeyShift;
    return f;
}

QFont MakeFont(const LogFont& lf) {
    QFont f(QString::fromStdString(lf.faceName));
    f.setPixelSize(std::max(std::abs(lf.height), 6));
    if (lf.weight >= 600) f.setBold(true);
    f.setItalic(lf.italic != 0);
    f.setUnderline(lf.underline != 0);
    return f;
}

// The grid's font for the cells or the headings as the settings hold it,
// made once: every cell measured or painted asks for it, and a font made
// anew each time costs a family lookup. A font changed in the settings is
// made afresh; the height of a line in it is kept with it.
class GridFont {
public:
    const QFont& Of(const LogFont& lf) {
        if (!font_ || !(lf_ == lf)) {
            lf_ = lf;
            font_ = std::make_unique<QFont>(MakeFont(lf));
            lineHeight_ = -1;
        }
        return *font_;
    }
    int LineHeight(const LogFont& lf) {
        const QFont& font = Of(lf);
        if (lineHeight_ < 0) lineHeight_ = QFontMetrics(font).boundingRect("A").height();
        return lineHeight_;
    }

private:
    LogFont lf_;
    std::unique_ptr<QFont> font_;
    int lineHeight_ = -1;
};

GridFont& CellGridFont() {
    static GridFont font;
    return font;
}

GridFont& HeaderGridFont() {
    static GridFont font;
    return font;
}

// The widths of texts in one font, each measured once: the rebuild of a
// page's grids after an edit measures the same headings, units and values
// again for every grid it fits, and shaping a text costs far more than
// looking its width up. A font changed in the settings starts afresh.
class TextWidths {
public:
    int Of(const QFont& font, const QString& text) {
        if (!font_ || !(*font_ == font)) {
            font_ = std::make_unique<QFont>(font);
            metrics_ = std::make_unique<QFontMetrics>(font);
            widths_.clear();
        }
        if (const auto it = widths_.constFind(text); it != widths_.cend()) return *it;
        if (widths_.size() >= kMostTexts) widths_.clear();
        const int width = metrics_->horizontalAdvance(text);
        widths_.insert(text, width);
        return width;
    }

private:
    static constexpr qsizetype kMostTexts = 20000;
    std::unique_ptr<QFont> font_;
    std::unique_ptr<QFontMetrics> metrics_;
    QHash<QString, int> widths_;
};

TextWidths& CellTextWidths() {
    static TextWidths widths;
    return widths;
}

TextWidths& HeaderTextWidths() {
    static TextWidths widths;
    return widths;
}

int Alignment(int h, int v) {
    int a = h == kAlignLeft ? Qt::AlignLeft : h == kAlignCentre ? Qt::AlignHCenter : Qt::AlignRight;
    a |= v == kAlignTop ? Qt::AlignTop : v == kAlignMiddle ? Qt::AlignVCenter : Qt::AlignBottom;
    return a;
}

constexpr int kDropDownButton = 14;

// The button of a drop-down cell at the cell's right edge.
void DrawDropDownButton(QPainter& p, const QRect& rect) {
    const QRect button(rect.right() - kDropDownButton, rect.top() + 1, kDropDownButton - 1, rect.height() - 2);
    p.fillRect(button, Colour(kGridButtonFace));
    p.setPen(Qt::black);
    const QPoint c = button.center();
    QPolygon arrow;
    arrow << QPoint(c.x() - 3, c.y() - 1) << QPoint(c.x() + 3, c.y() - 1) << QPoint(c.x(), c.y() + 2);
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
}

// Whether a document is still open (windows may outlive a document that
// was deleted while they close).
bool IsDocumentOpen(CDruxDoc* doc) {
    if (!doc) return false;
    std::vector<CDruxDocTemplate*> templates;
    CDruxRegistry::GetDocTemplates(templates);
    for (CDruxDocTemplate* t : templates)
        for (CDruxDoc* d : t->GetDocuments())
            if (d == doc) return true;
    return false;
}

}  // namespace gridwidget

// The one watcher of the application's focus changes for every grid. A
// grid that takes the focus activates its view, and that may rebuild the
// window's bars, taking away the widget the focus just left (a field of the
// old dialog bar); the window frees a bar only after the change
// (MainWindow::RetireBar), but a grid's answer may free other widgets. Had
// each grid its own connection, the grids served after it would be handed
// such a widget and walk its parents. Here the two widgets of a change are
// guarded once, before any grid is served, so a widget deleted meanwhile
// reaches the later grids as null; a grid deleted meanwhile is skipped. The
// widget the focus left is never taken from the signal: the watcher keeps
// the widget the focus entered last under a guard, and that is the widget a
// change leaves; a change whose widget entered no longer holds the focus
// was followed by another, which the grids heard.
class GridFocusWatch : public QObject {
public:
    static GridFocusWatch* Get() {
        static QPointer<GridFocusWatch> watch;
        if (!watch && qApp) watch = new GridFocusWatch(qApp);
        return watch.data();
    }
    void Add(CGridViewWidget* g) { grids_.push_back(g); }
    void Remove(CGridViewWidget* g) { grids_.erase(std::remove(grids_.begin(), grids_.end(), g), grids_.end()); }

private:
    explicit GridFocusWatch(QObject* parent) : QObject(parent) {
        connect(qApp, &QApplication::focusChanged, this, &GridFocusWatch::Changed);
    }
    void Changed(QWidget*, QWidget* now) {
        // A change that another answered with a change of its own is
        // already served: the grids heard the later one.
        if (QApplication::focusWidget() != now) return;
        const QPointer<QWidget> left = lastEntered_, entered(now);
        lastEntered_ = entered;
        std::vector<QPointer<CGridViewWidget>> grids(grids_.begin(), grids_.end());
        for (const QPointer<CGridViewWidget>& g : grids)
            if (g && std::find(grids_.begin(), grids_.end(), g.data()) != grids_.end())
                g->OnFocusChanged(left.data(), entered.data());
    }
    std::vector<CGridViewWidget*> grids_;
    QPointer<QWidget> lastEntered_;
};

// ---------------------------------------------------------------- model

int GridTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return QVariant();
    CGridBaseView& v = owner_->View();
    const GridCellPaint p =
        v.DescribeCell(index.row() + v.GetHeaderRowCount(), index.column() + v.GetHeaderColCount(), false, false);
    return QString::fromStdString(p.text);
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

void GridTableModel::ContentChanged() {
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// ---------------------------------------------------------------- delegate

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    CGridBaseView& v = owner_->View();
    owner_->PaintCell(*painter, option.rect, index.row() + v.GetHeaderRowCount(), index.column() + v.GetHeaderColCount());
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* e = new QLineEdit(parent);
    e->setObjectName("GridEditor");
    e->setFrame(false);
    e->setFont(owner_->CellFont());
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->installEventFilter(owner_);
    QObject::connect(e, &QLineEdit::textEdited, owner_, [this, e](const QString& t) {
        owner_->View().SetEditorText(t.toStdString(), e->cursorPosition(), e->cursorPosition());
    });
    owner_->editor_ = e;
    return e;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex&) const {
    if (auto* e = qobject_cast<QLineEdit*>(editor)) {
        const QString text = QString::fromStdString(owner_->View().GetControlText());
        if (e->text() != text) e->setText(text);
    }
}

void GridCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
    editor->setGeometry(option.rect.adjusted(1, 1, -1, -1));
}

// ---------------------------------------------------------------- header views

GridHeaderView::GridHeaderView(Qt::Orientation orientation, CGridViewWidget* owner)
    : QHeaderView(orientation), owner_(owner) {
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
    setMinimumSectionSize(0);
    setMouseTracking(true);
}

bool GridHeaderView::CellAt(const QPoint& pos, int& row, int& col) const {
    CGridBaseView& v = owner_->View();
    const int hr = v.GetHeaderRowCount(), hc = v.GetHeaderColCount();
    const int logical = logicalIndexAt(orientation() == Qt::Horizontal ? pos.x() : pos.y());
    if (logical < 0) return false;
    if (orientation() == Qt::Horizontal) {
        col = hc + logical;
        int y = 0;
        for (int r = 0; r < hr; ++r) {
            if (v.IsRowHidden(r)) continue;
            const int h = v.GetRowHeight(r);
            if (pos.y() >= y && pos.y() < y + h) {
                row = r;
                return true;
            }
            y += h;
        }
        return false;
    }
    row = hr + logical;
    int x = 0;
    for (int c = 0; c < hc; ++c) {
        if (v.IsColHidden(c)) continue;
        const int w = v.GetColWidth(c);
        if (pos.x() >= x && pos.x() < x + w) {
            col = c;
            return true;
        }
        x += w;
    }
    return false;
}

void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    CGridBaseView& v = owner_->View();
    const int hr = v.GetHeaderRowCount(), hc = v.GetHeaderColCount();
    if (orientation() == Qt::Horizontal) {
        int y = rect.top();
        for (int r = 0; r < hr && r < v.RowTotal(); ++r) {
            if (v.IsRowHidden(r)) continue;
            const QRect cell(rect.left(), y, rect.width(), v.GetRowHeight(r));
            owner_->PaintCell(*painter, cell, r, hc + logicalIndex);
            y += v.GetRowHeight(r);
        }
    } else {
        int x = rect.left();
        for (int c = 0; c < hc && c < v.ColTotal(); ++c) {
            if (v.IsColHidden(c)) continue;
            const QRect cell(x, rect.top(), v.GetColWidth(c), rect.height());
            owner_->PaintCell(*painter, cell, hr + logicalIndex, c);
            x += v.GetColWidth(c);
        }
    }
}

bool GridHeaderView::viewportEvent(QEvent* e) {
    if (e->type() != QEvent::ToolTip) return QHeaderView::viewportEvent(e);
    auto* h = static_cast<QHelpEvent*>(e);
    int row = 0, col = 0;
    const std::string tip = CellAt(h->pos(), row, col) ? owner_->View().DescribeCell(row, col, false).tip : std::string();
    if (tip.empty()) QToolTip::hideText();
    else QToolTip::showText(h->globalPos(), QString::fromStdString(tip), viewport());
    return true;
}

void GridHeaderView::mousePressEvent(QMouseEvent* e) {
    int row = 0, col = 0;
    if (CellAt(e->pos(), row, col))
        owner_->MouseEvent(QEvent::MouseButtonPress, e->button(), e->modifiers(), row, col, e->pos(), QRect());
}

void GridHeaderView::mouseMoveEvent(QMouseEvent* e) {
    int row = 0, col = 0;
    if (CellAt(e->pos(), row, col))
        owner_->MouseEvent(QEvent::MouseMove, Qt::NoButton, e->modifiers(), row, col, e->pos(), QRect());
}

void GridHeaderView::mouseReleaseEvent(QMouseEvent* e) {
    int row = 0, col = 0;
    if (CellAt(e->pos(), row, col))
        owner_->MouseEvent(QEvent::MouseButtonRelease, e->button(), e->modifiers(), row, col, e->pos(), QRect());
}

void GridHeaderView::mouseDoubleClickEvent(QMouseEvent* e) {
    int row = 0, col = 0;
    if (CellAt(e->pos(), row, col))
        owner_->MouseEvent(QEvent::MouseButtonDblClick, e->button(), e->modifiers(), row, col, e->pos(), QRect());
}

// ---------------------------------------------------------------- table

GridTableView::GridTableView(CGridViewWidget* owner) : QTableView(owner), owner_(owner) {
    setObjectName("GridTable");
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setShowGrid(false);
    setWordWrap(false);
    // A column wider than the page (the general data's long choices on a
    // narrow screen) scrolls into view: by items, a single column that
    // does not fit would give the scroll bar no range at all.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setMouseTracking(true);
}

void GridTableView::keyPressEvent(QKeyEvent* e) { owner_->KeyEvent(e, true); }

void GridTableView::keyReleaseEvent(QKeyEvent* e) { owner_->KeyEvent(e, false); }

bool GridTableView::viewportEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::ToolTip: {
        auto* h = static_cast<QHelpEvent*>(e);
        const QModelIndex index = indexAt(h->pos());
        CGridBaseView& v = owner_->View();
        std::string tip =
            index.isValid()
                ? v.DescribeCell(index.row() + v.GetHeaderRowCount(), index.column() + v.GetHeaderColCount(), false).tip
                : std::string();
        if (tip.empty()) tip = v.GetPageNote();
        if (tip.empty()) QToolTip::hideText();
        else QToolTip::showText(h->globalPos(), QString::fromStdString(tip), viewport());
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QModelIndex index = indexAt(m->pos());
        if (!index.isValid()) return true;
        CGridBaseView& v = owner_->View();
        owner_->MouseEvent(e->type(), m->button(), m->modifiers(), index.row() + v.GetHeaderRowCount(),
                           index.column() + v.GetHeaderColCount(), m->pos(), visualRect(index));
        if (e->type() == QEvent::MouseButtonPress) setFocus();
        return true;
    }
    default: return QTableView::viewportEvent(e);
    }
}

void GridTableView::scrollContentsBy(int dx, int dy) { QTableView::scrollContentsBy(dx, dy); }

// ---------------------------------------------------------------- the widget

void CGridViewWidget::SetMenuHook(std::function<QAction*(QMenu&)> hook) { gridwidget::MenuHook() = std::move(hook); }

GridTableModel::GridTableModel(CGridViewWidget* owner) : QAbstractTableModel(owner), owner_(owner) {}

CGridViewWidget::CGridViewWidget(CDruxDoc* doc, int viewId, const std::string& className,
                                 std::unique_ptr<CGridBaseView> view, QWidget* parent)
    : CViewWidget(doc, viewId, className, parent), view_(std::move(view)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    table_ = new GridTableView(this);
    model_ = new GridTableModel(this);
    delegate_ = new GridCellDelegate(this);
    delegate_->setParent(this);
    colHeader_ = new GridHeaderView(Qt::Horizontal, this);
    rowHeader_ = new GridHeaderView(Qt::Vertical, this);
    table_->setModel(model_);
    table_->setItemDelegate(delegate_);
    table_->setHorizontalHeader(colHeader_);
    table_->setVerticalHeader(rowHeader_);
    table_->installEventFilter(this);
    layout->addWidget(table_);
    corner_ = new QWidget(table_);
    corner_->setObjectName("GridCorner");
    corner_->installEventFilter(this);
    corner_->setMouseTracking(true);
    view_->SetListener(this);
    view_->SetWindow(this);
    if (GridFocusWatch* watch = GridFocusWatch::Get()) watch->Add(this);
    InitialUpdate();
}

CGridViewWidget::~CGridViewWidget() {
    if (GridFocusWatch* watch = GridFocusWatch::Get()) watch->Remove(this);
    if (view_) {
        if (gridwidget::IsDocumentOpen(GetDocument())) view_->OnDestroy();
        view_->SetListener(nullptr);
        view_->SetWindow(nullptr);
    }
}

std::string CGridViewWidget::GetViewTitle() const { return view_ ? view_->GetGridTitle() : std::string(); }

void CGridViewWidget::InitialUpdate() {
    if (initialised_) return;
    initialised_ = true;
    view_->OnInitialUpdate();
    view_->FillGrid();
    ApplyShape();
    // A page made with a new document before the document has its data:
    // the update is completed once the document is ready.
    waitingForData_ = view_->GetDataItem() == nullptr;
}

void CGridViewWidget::CompleteInitialUpdate() {
    if (!waitingForData_ || !view_ || !view_->GetDataItem()) return;
    waitingForData_ = false;
    view_->OnInitialUpdate();
    view_->FillGrid();
    ApplyShape();
}

QFont CGridViewWidget::CellFont() const { return gridwidget::CellGridFont().Of(CFontProvider::GetGridCellLogFont()); }

QFont CGridViewWidget::HeaderFont() const {
    return gridwidget::HeaderGridFont().Of(CFontProvider::GetGridHeaderLogFont());
}

int CGridViewWidget::TextWidth(const std::string& text, bool headerFont) {
    gridwidget::TextWidths& widths = headerFont ? gridwidget::HeaderTextWidths() : gridwidget::CellTextWidths();
    return widths.Of(headerFont ? HeaderFont() : CellFont(), QString::fromStdString(text));
}

int CGridViewWidget::TextHeight(bool headerFont) {
    return headerFont ? gridwidget::HeaderGridFont().LineHeight(CFontProvider::GetGridHeaderLogFont())
                      : gridwidget::CellGridFont().LineHeight(CFontProvider::GetGridCellLogFont());
}

int CGridViewWidget::WrappedTextHeight(const std::string& text, int width, bool headerFont) {
    QFontMetrics fm(headerFont ? HeaderFont() : CellFont());
    return fm.boundingRect(QRect(0, 0, std::max(width, 1), 100000), Qt::TextWordWrap, QString::fromStdString(text))
        .height();
}

int CGridViewWidget::DpiX() { return logicalDpiX() > 0 ? logicalDpiX() : 96; }

// ---------------------------------------------------------------- shape and contents

void CGridViewWidget::FitHeaderTexts() {
    CGridBaseView& v = *view_;
    const int hr = v.GetHeaderRowCount(), hc = v.GetHeaderColCount();
    const QFont headerFont = HeaderFont(), cellFont = CellFont();
    const QFontMetrics header(headerFont);
    // A cell covered together with its neighbours shares their width.
    auto covered = [&v](int r, int c) {
        for (const GridRange& g : v.GetCoveredRanges())
            if (r >= g.top && r <= g.bottom && c >= g.left && c <= g.right && g.right > g.left) return true;
        return false;
    };
    auto textOf = [&](int r, int c, bool& wraps, bool& isHeader) {
        const GridCellPaint d = view_->DescribeCell(r, c, false, false);
        wraps = d.header && d.vAlign == kAlignBottom && r == 0;
        isHeader = d.header;
        return d.kind == GridCellPaint::kText ? QString::fromStdString(d.text) : QString();
    };
    std::vector<int> need(static_cast<size_t>(std::max(v.ColTotal(), 0)), 0);
    for (int c = 0; c < v.ColTotal(); ++c) {
        if (v.IsColHidden(c)) continue;
        const int lastRow = c < hc ? v.RowTotal() : std::min(hr, v.RowTotal());
        for (int r = 0; r < lastRow; ++r) {
            if (v.IsRowHidden(r) || covered(r, c)) continue;
            bool wraps = false, isHeader = false;
            const QString text = textOf(r, c, wraps, isHeader);
            gridwidget::TextWidths& widths =
                isHeader ? gridwidget::HeaderTextWidths() : gridwidget::CellTextWidths();
            const QFont& font = isHeader ? headerFont : cellFont;
            // A wrapped heading needs its longest word, any other text its
            // longest line; 3 pixels of margin each side and the grid line.
            // The pattern is made once: compiling it for every cell of every
            // rebuild cost more than measuring the texts.
            static const QRegularExpression kSpaces("\\s+");
            const QStringList pieces = wraps ? text.split(kSpaces) : text.split(QLatin1Char('\n'));
            for (const QString& piece : pieces)
                need[static_cast<size_t>(c)] = std::max(need[static_cast<size_t>(c)], widths.Of(font, piece) + 8);
        }
    }
    for (int c = 0; c < v.ColTotal(); ++c)
        if (need[static_cast<size_t>(c)] > v.GetColWidth(c)) v.SetColWidth(c, c, need[static_cast<size_t>(c)]);
    // The first heading row deep enough for its wrapped texts.
    if (hr > 0 && !v.IsRowHidden(0)) {
        int depth = 0;
        for (int c = 0; c < v.ColTotal(); ++c) {
            if (v.IsColHidden(c) || covered(0, c)) continue;
            bool wraps = false, isHeader = false;
            const QString text = textOf(0, c, wraps, isHeader);
            if (!wraps || text.isEmpty()) continue;
            const QRect box(0, 0, std::max(v.GetColWidth(c) - 6, 1), 10000);
            depth = std::max(depth, header.boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, text).height() + 4);
        }
        if (depth > v.GetRowHeight(0)) v.SetRowHeight(0, 0, depth);
    }
}

void CGridViewWidget::ApplyShape() {
    if (applyingShape_ || !table_) return;
    applyingShape_ = true;
    CGridBaseView& v = *view_;
    FitHeaderTexts();
    const int hr = v.GetHeaderRowCount(), hc = v.GetHeaderColCount();
    const int rows = std::max(v.RowTotal() - hr, 0), cols = std::max(v.ColTotal() - hc, 0);
    // The model counts from the view, so the table's headers say what the
    // table was last told: a record added or removed resets the model.
    if (rows != rowHeader_->count() || cols != colHeader_->count() || editorIndex_.isValid()) {
        if (editorIndex_.isValid()) table_->closePersistentEditor(editorIndex_);
        editorIndex_ = QModelIndex();
        model_->Reset(rows, cols);
    }
    for (int c = 0; c < cols; ++c) {
        // A column of drop-down cells takes their button too.
        bool dropDown = false;
        for (int r = hr; r < v.RowTotal() && !dropDown; ++r) dropDown = v.IsDropDownCell(r, hc + c);
        colHeader_->resizeSection(c, v.GetColWidth(hc + c) + (dropDown ? gridwidget::kDropDownButton : 0));
        table_->setColumnHidden(c, v.IsColHidden(hc + c));
    }
    for (int r = 0; r < rows; ++r) {
        rowHeader_->resizeSection(r, v.GetRowHeight(hr + r));
        table_->setRowHidden(r, v.IsRowHidden(hr + r));
    }
    int headerHeight = 0, headerWidth = 0;
    for (int r = 0; r < hr && r < v.RowTotal(); ++r)
        if (!v.IsRowHidden(r)) headerHeight += v.GetRowHeight(r);
    for (int c = 0; c < hc && c < v.ColTotal(); ++c)
        if (!v.IsColHidden(c)) headerWidth += v.GetColWidth(c);
    colHeader_->setFixedHeight(headerHeight);
    rowHeader_->setFixedWidth(headerWidth);
    table_->clearSpans();
    for (const GridRange& g : v.GetCoveredRanges())
        if (g.top >= hr && g.left >= hc) table_->setSpan(g.top - hr, g.left - hc, g.bottom - g.top + 1, g.right - g.left + 1);
    PlaceCorner();
    applyingShape_ = false;
    OnCurrentCellChanged();
    SyncEditor();
    table_->viewport()->update();
    colHeader_->viewport()->update();
    rowHeader_->viewport()->update();
    corner_->update();
}

void CGridViewWidget::PlaceCorner() {
    const int f = table_->frameWidth();
    corner_->setGeometry(f, f, rowHeader_->width(), colHeader_->height());
    corner_->raise();
}

void CGridViewWidget::OnGridShapeChanged() { ApplyShape(); }

void CGridViewWidget::OnGridContentChanged() {
    if (!table_) return;
    table_->viewport()->update();
    colHeader_->viewport()->update();
    rowHeader_->viewport()->update();
    corner_->update();
}

void CGridViewWidget::Invalidate() { OnGridContentChanged(); }

QModelIndex CGridViewWidget::BodyIndex(int row, int col) const {
    return model_->index(row - view_->GetHeaderRowCount(), col - view_->GetHeaderColCount());
}

void CGridViewWidget::OnCurrentCellChanged() {
    if (applyingShape_ || !table_) return;
    int row = 0, col = 0;
    if (!view_->GetCurrentCell(row, col)) return;
    const QModelIndex index = BodyIndex(row, col);
    if (index.isValid()) {
        table_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        table_->scrollTo(index);
    }
    SyncEditor();
    OnGridContentChanged();
}

void CGridViewWidget::OnEditorChanged() { SyncEditor(); }

void CGridViewWidget::SyncEditor() {
    if (applyingShape_ || !table_) return;
    int row = 0, col = 0;
    const bool open = view_->IsActiveCurrentCell() && view_->GetCurrentCell(row, col) &&
                      view_->GetStyleRowCol(row, col).GetControl() == kGridEditControl;
    const QModelIndex index = open ? BodyIndex(row, col) : QModelIndex();
    if (editorIndex_.isValid() && editorIndex_ != index) {
        const bool hadFocus = editor_ && editor_->hasFocus();
        table_->closePersistentEditor(editorIndex_);
        editorIndex_ = QModelIndex();
        if (hadFocus) table_->setFocus();
    }
    if (!index.isValid()) return;
    if (!editorIndex_.isValid()) {
        editorIndex_ = index;
        table_->openPersistentEditor(index);
    }
    if (editor_) {
        const QString text = QString::fromStdString(view_->GetControlText());
        if (editor_->text() != text) editor_->setText(text);
        // The editor shows the cell's colour (a refused value stays red).
        QPalette pal = editor_->palette();
        const GridCellPaint shown = view_->DescribeCell(row, col, false);
        pal.setColor(QPalette::Base, gridwidget::Colour(shown.interior));
        editor_->setPalette(pal);
        editor_->setToolTip(QString::fromStdString(shown.tip));
        if (table_->hasFocus() || hasFocus() || (QApplication::focusWidget() == nullptr)) editor_->setFocus();
    }
}

// ---------------------------------------------------------------- painting

void CGridViewWidget::PaintCell(QPainter& p, const QRect& rect, int row, int col) const {
    const GridCellPaint d = view_->DescribeCell(row, col, false, false);
    p.save();
    p.setClipRect(rect);
    QColor fill = gridwidget::Colour(d.interior);
    if (d.selected && !d.header) fill = QColor((fill.red() + 51) / 2, (fill.green() + 153) / 2, (fill.blue() + 255) / 2);
    p.fillRect(rect, fill);
    switch (d.kind) {
    case GridCellPaint::kHeaderStrip: {
        const QPixmap strip = GridPictures::Transparent(d.image);
        const int index = std::atoi(d.text.c_str());
        if (!strip.isNull() && (index + 1) * 36 <= strip.width()) {
            const QRect target(rect.left() + (rect.width() - 36) / 2, rect.top() + (rect.height() - 36) / 2, 36, 36);
            p.drawPixmap(target, strip, QRect(index * 36, 0, 36, 36));
        } else if (!d.tip.empty()) {
            // No picture for the column: its name stands in the strip.
            QFont f = HeaderFont();
            p.setFont(f);
            p.setPen(gridwidget::Colour(d.textColour));
            p.drawText(rect.adjusted(3, 2, -3, -2), Qt::AlignCenter | Qt::TextWordWrap,
                       QString::fromStdString(d.tip).section('\n', 0, 0));
        }
        p.setPen(Qt::white);
        p.drawLine(rect.left() + 1, rect.bottom(), rect.left() + 1, rect.top() + 1);
        p.drawLine(rect.left() + 1, rect.top() + 1, rect.right() - 1, rect.top() + 1);
        p.setPen(Qt::black);
        p.drawLine(rect.right() - 1, rect.top() + 1, rect.right() - 1, rect.bottom() - 1);
        p.drawLine(rect.right() - 1, rect.bottom() - 1, rect.left(), rect.bottom() - 1);
        p.restore();
        return;
    }
    case GridCellPaint::kUnitLabel:
    case GridCellPaint::kBitmap: {
        const QPixmap pm = GridPictures::Transparent(d.image);
        const QRect area = d.dropDown ? rect.adjusted(0, 0, -gridwidget::kDropDownButton, 0) : rect;
        if (!pm.isNull())
            p.drawPixmap(area.left() + (area.width() - pm.width()) / 2, area.top() + (area.height() - pm.height()) / 2, pm);
        if (d.dropDown) gridwidget::DrawDropDownButton(p, rect);
        break;
    }
    case GridCellPaint::kText: {
        QFont font = d.header ? HeaderFont() : CellFont();
        if (d.bold) font.setBold(true);
        p.setFont(font);
        p.setPen(gridwidget::Colour(d.textColour));
        QRect textRect = rect.adjusted(3, 1, -3, -1);
        if (d.dropDown) textRect.setRight(CDropDownList::GetCellRight(textRect.right() - gridwidget::kDropDownButton,
                                                                      d.hAlign == kAlignRight, 4));
        const QString text = QString::fromStdString(d.text);
        const int align = d.header && d.vAlign == kAlignBottom && row == 0 ? Qt::AlignCenter | Qt::TextWordWrap
                                                                          : gridwidget::Alignment(d.hAlign, d.vAlign);
        p.drawText(textRect, align, text);
        if (d.dropDown) gridwidget::DrawDropDownButton(p, rect);
        break;
    }
    }
    p.setPen(QColor(192, 192, 192));
    p.setBrush(Qt::NoBrush);
    p.drawLine(rect.topRight(), rect.bottomRight());
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (d.current && !(view_->IsActiveCurrentCell() && editorIndex_.isValid())) {
        QPen pen(Qt::black, 2);
        p.setPen(pen);
        p.drawRect(rect.adjusted(1, 1, -2, -2));
    }
    p.restore();
}

// ---------------------------------------------------------------- keys and mouse

void CGridViewWidget::KeyEvent(QKeyEvent* e, bool press) {
    CGridBaseView& v = *view_;
    const unsigned flags = gridwidget::KeyFlags(e->modifiers());
    if (press && (e->modifiers() & Qt::ControlModifier)) {
        switch (e->key()) {
        case Qt::Key_C: v.OnCommand(57634); return;
        case Qt::Key_Insert: v.OnCommand(57634); return;
        case Qt::Key_X: v.OnCommand(57635); return;
        case Qt::Key_V: v.OnCommand(57637); return;
        case Qt::Key_D: v.OnCommand(12781); return;
        case Qt::Key_R: v.OnCommand(32939); return;
        case Qt::Key_H: v.OnCommand(33544); return;
        case Qt::Key_Down: v.OnCommand(33158); return;
        case Qt::Key_Up: v.OnCommand(33160); return;
        default: break;
        }
    }
    if (press && e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        if (!v.GetHelpTopic().empty()) {
            v.OnHelpInfo();
            return;
        }
        e->ignore();
        return;
    }
    int vk = gridwidget::VirtualKey(e->key());
    unsigned f = flags;
    if (e->key() == Qt::Key_Backtab) f |= kKeyShift;
    // A space that reaches the table while the cell's editor is open is
    // part of the text.
    if (vk == kKeySpace && editor_ && editorIndex_.isValid()) vk = 0;
    if (vk) {
        v.ProcessKeys(press ? kMsgKeyDown : kMsgKeyUp, vk, 1, f);
        SyncEditor();
        return;
    }
    const QString text = e->text();
    // While the editor is open the typed keys are its own.
    if (editor_ && editorIndex_.isValid() && (press || !text.isEmpty())) {
        // A key the editor ignores comes back up to the table: it stops here.
        if (relayingKey_) {
            e->ignore();
            return;
        }
        relayingKey_ = true;
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), e->count());
        QCoreApplication::sendEvent(editor_, &copy);
        relayingKey_ = false;
        return;
    }
    if (press && !text.isEmpty() && text.at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier)) {
        // A character asks for the edit of the current cell and is no key of
        // the grid's own: the key codes of '.', '#', '$' and '%' to '(' are
        // those of Delete, End, Home and the arrows.
        v.ProcessKeys(kMsgKeyDown, kKeyCharacter, 1, f);
        int row = 0, col = 0;
        if (!v.IsActiveCurrentCell() && v.GetCurrentCell(row, col) &&
            v.GetStyleRowCol(row, col).GetControl() == kGridEditControl)
            v.StartEditingWithText(text.toStdString());
        SyncEditor();
        if (editor_) editor_->end(false);
        return;
    }
    e->ignore();
}

void CGridViewWidget::MouseEvent(QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int row,
                                 int col, const QPoint& pos, const QRect& cellRect) {
    CGridBaseView& v = *view_;
    const unsigned flags = gridwidget::KeyFlags(modifiers);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (button == Qt::LeftButton) v.MousePress(row, col, flags);
        break;
    case QEvent::MouseMove:
        if (QApplication::mouseButtons() & Qt::LeftButton) v.MouseDrag(row, col, flags);
        else v.OnMouseMoveOver(row, col, flags);
        break;
    case QEvent::MouseButtonRelease:
        if (button == Qt::LeftButton) {
            v.MouseRelease(row, col, flags);
            if (v.IsCurrentCell(row, col) && v.IsDropDownCell(row, col) && cellRect.isValid() &&
                pos.x() >= cellRect.right() - gridwidget::kDropDownButton)
                if (CDropDownList* list = v.GetDropDownList()) list->ShowDropDown();
        } else if (button == Qt::RightButton) {
            v.OnRButtonClickedRowCol(row, col, flags);
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (button == Qt::LeftButton) v.MouseDoubleClick(row, col, flags);
        break;
    default: break;
    }
    SyncEditor();
}

bool CGridViewWidget::eventFilter(QObject* watched, QEvent* event) {
    // The type first: a line edit being destroyed is no longer one, and the
    // pointer comparison would look at it as one.
    if (event->type() == QEvent::KeyPress && watched == editor_) {
        auto* e = static_cast<QKeyEvent*>(event);
        const int vk = gridwidget::VirtualKey(e->key());
        bool forward = vk == kKeyTab || vk == kKeyEnter || vk == kKeyEscape || vk == kKeyUp || vk == kKeyDown;
        if (vk == kKeyLeft) forward = editor_->cursorPosition() == 0 && !editor_->hasSelectedText();
        if (vk == kKeyRight) forward = editor_->cursorPosition() == editor_->text().size() && !editor_->hasSelectedText();
        if (forward) {
            unsigned f = gridwidget::KeyFlags(e->modifiers());
            if (e->key() == Qt::Key_Backtab) f |= kKeyShift;
            view_->ProcessKeys(kMsgKeyDown, vk, 1, f);
            SyncEditor();
            return true;
        }
        return false;
    }
    if (watched == corner_) {
        CGridBaseView& v = *view_;
        if (event->type() == QEvent::Paint) {
            QPainter p(corner_);
            int y = 0;
            for (int r = 0; r < v.GetHeaderRowCount() && r < v.RowTotal(); ++r) {
                if (v.IsRowHidden(r)) continue;
                int x = 0;
                for (int c = 0; c < v.GetHeaderColCount() && c < v.ColTotal(); ++c) {
                    if (v.IsColHidden(c)) continue;
                    PaintCell(p, QRect(x, y, v.GetColWidth(c), v.GetRowHeight(r)), r, c);
                    x += v.GetColWidth(c);
                }
                y += v.GetRowHeight(r);
            }
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(event);
            MouseEvent(event->type(), m->button(), m->modifiers(), 0, 0, m->pos(), QRect());
            return true;
        }
    }
    if (watched == popup_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // The tree takes Escape for itself and the list would stay open:
        // Escape closes it without a choice.
        ClosePopup(-1);
        return true;
    }
    if (watched == popup_ && event->type() == QEvent::Hide && !popupChosen_) {
        // Closed without a choice (a click elsewhere, Escape).
        popupChosen_ = true;
        if (CDropDownList* list = view_->GetDropDownList()) list->OnCloseUp(-1);
        SyncEditor();
    }
    if (watched == table_ && event->type() == QEvent::Resize) PlaceCorner();
    return CViewWidget::eventFilter(watched, event);
}

QRect CGridViewWidget::CellRect(int row, int col) const {
    CGridBaseView& v = *view_;
    const int hr = v.GetHeaderRowCount(), hc = v.GetHeaderColCount();
    if (row >= hr && col >= hc) {
        const QRect r = table_->visualRect(BodyIndex(row, col));
        return QRect(table_->viewport()->mapTo(this, r.topLeft()), r.size());
    }
    if (row < hr && col >= hc) {
        int y = 0;
        for (int r = 0; r < row; ++r)
            if (!v.IsRowHidden(r)) y += v.GetRowHeight(r);
        const int x = colHeader_->sectionViewportPosition(col - hc);
        return QRect(colHeader_->viewport()->mapTo(this, QPoint(x, y)),
                     QSize(colHeader_->sectionSize(col - hc), v.GetRowHeight(row)));
    }
    if (col < hc && row >= hr) {
        int x = 0;
        for (int c = 0; c < col; ++c)
            if (!v.IsColHidden(c)) x += v.GetColWidth(c);
        const int y = rowHeader_->sectionViewportPosition(row - hr);
        return QRect(rowHeader_->viewport()->mapTo(this, QPoint(x, y)),
                     QSize(v.GetColWidth(col), rowHeader_->sectionSize(row - hr)));
    }
    int x = 0, y = 0;
    for (int c = 0; c < col; ++c) x += v.GetColWidth(c);
    for (int r = 0; r < row; ++r) y += v.GetRowHeight(r);
    return QRect(corner_->mapTo(this, QPoint(x, y)), QSize(v.GetColWidth(col), v.GetRowHeight(row)));
}

int CGridViewWidget::TrackMenu(const GridMenu& items, int row, int col) {
    QMenu menu(this);
    menu.setObjectName("GridMenu");
    for (const GridMenuItem& item : items) {
        if (item.commandId == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(QString::fromStdString(item.text));
        a->setData(item.commandId);
        a->setObjectName(QString::number(item.commandId));
        a->setEnabled(item.enabled);
    }
    QAction* chosen = nullptr;
    if (gridwidget::MenuHook()) chosen = gridwidget::MenuHook()(menu);
    else chosen = menu.exec(mapToGlobal(CellRect(row, col).center()));
    return chosen ? chosen->data().toInt() : 0;
}

// ---------------------------------------------------------------- drop-down list

void CGridViewWidget::OnShowDropDown() {
    CDropDownList* list = view_->GetDropDownList();
    int row = 0, col = 0;
    if (!list || !view_->GetCurrentCell(row, col)) return;
    if (!popup_) {
        popup_ = new QTreeWidget(this);
        popup_->setObjectName("GridDropDown");
        popup_->setWindowFlags(Qt::Popup);
        popup_->setRootIsDecorated(false);
        popup_->installEventFilter(this);
        connect(popup_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
            ClosePopup(popup_->indexOfTopLevelItem(item));
        });
        connect(popup_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
            ClosePopup(popup_->indexOfTopLevelItem(item));
        });
    }
    popup_->clear();
    const auto lines = list->GetLines();
    const auto titles = list->GetTitles();
    int fields = 0;
    for (const auto& l : lines) fields = std::max(fields, static_cast<int>(l.size()));
    popup_->setColumnCount(std::max(fields, 1));
    popup_->setHeaderHidden(titles.empty());
    QStringList header;
    for (const std::string& t : titles) header << QString::fromStdString(t);
    popup_->setHeaderLabels(header);
    std::vector<std::string> widths;
    CMyUtil::SplitString(widths, view_->GetStyleRowCol(row, col).GetAttribute(kAttrTabColumnWidths), ",");
    const int textColumn = std::atoi(view_->GetStyleRowCol(row, col).GetAttribute(kAttrTabTextColumn).c_str());
    const bool showAll = view_->GetStyleRowCol(row, col).GetAttribute(kAttrTabShowAll) == "1";
    int total = 0;
    for (int c = 0; c < std::max(fields, 1); ++c) {
        int w = c < static_cast<int>(widths.size()) ? std::atoi(widths[static_cast<size_t>(c)].c_str()) : -1;
        bool hidden = w == 0 || (w < 0 && !showAll && c != textColumn);
        popup_->setColumnHidden(c, hidden);
        if (!hidden) {
            if (w < 0) w = 120;
            popup_->setColumnWidth(c, w);
            total += w;
        }
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        auto* item = new QTreeWidgetItem(popup_);
        for (size_t c = 0; c < lines[i].size(); ++c) {
            const std::string& t = lines[i][c];
            if (CMyUtil::IsBmpReference(t)) item->setIcon(static_cast<int>(c), QIcon(GridPictures::Transparent(CMyUtil::GetBmpReferenceId(t))));
            else item->setText(static_cast<int>(c), QString::fromStdString(t));
            item->setBackground(static_cast<int>(c), gridwidget::Colour(list->GetItemColour(static_cast<int>(i))));
        }
    }
    const int current = list->FindLine(view_->GetValueRowCol(row, col));
    if (current >= 0) popup_->setCurrentItem(popup_->topLevelItem(current));
    const QRect cell = CellRect(row, col);
    const QPoint at = mapToGlobal(cell.bottomLeft());
    // As tall as its lines (and heading) need, up to the list's greatest
    // height, past which it scrolls.
    const int frame = 2 * popup_->frameWidth();
    int height = frame + (popup_->isHeaderHidden() ? 0 : popup_->header()->sizeHint().height());
    for (int i = 0; i < popup_->topLevelItemCount(); ++i) {
        const int line = popup_->sizeHintForRow(i);
        height += line > 0 ? line : popup_->fontMetrics().height() + 4;
    }
    height = std::min(std::max(height, frame + popup_->fontMetrics().height() + 4), CDropDownList::GetDropDownBottom(0));
    popup_->setGeometry(at.x(), at.y(), std::max(total + 4, cell.width()), height);
    popupChosen_ = false;
    popup_->show();
    popup_->setFocus();
    // What the style adds once shown (a horizontal scroll bar below
    // columns wider than the list) is added to the height too.
    const int count = popup_->topLevelItemCount();
    for (int pass = 0; pass < 2 && count > 0; ++pass) {
        const int missing = popup_->visualItemRect(popup_->topLevelItem(count - 1)).bottom() + 1 -
                           popup_->viewport()->height();
        if (missing <= 0 || popup_->height() >= CDropDownList::GetDropDownBottom(0)) break;
        popup_->resize(popup_->width(), std::min(popup_->height() + missing, CDropDownList::GetDropDownBottom(0)));
    }
}

void CGridViewWidget::ClosePopup(int line) {
    if (!popup_ || popupChosen_) return;
    popupChosen_ = true;
    popup_->hide();
    if (CDropDownList* list = view_->GetDropDownList()) list->OnCloseUp(line);
    table_->setFocus();
    SyncEditor();
}

// ---------------------------------------------------------------- frames, tabs, focus

bool CGridViewWidget::IsInTabsFrame() {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<CTabsFrame*>(w)) return true;
    return false;
}

bool CGridViewWidget::IsInSplitterFrame() {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<CSplitterFrame*>(w)) return true;
    return false;
}

bool CGridViewWidget::GetGraphicsPanes(GridGraphicsPane*& left, GridGraphicsPane*& right, bool& activeView) {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CTSplitterFrame*>(w)) {
            left = dynamic_cast<GridGraphicsPane*>(frame->GetLeftView());
            right = dynamic_cast<GridGraphicsPane*>(frame->GetRightView());
            activeView = frame->GetMainView() == this;
            return true;
        }
    return false;
}

bool CGridViewWidget::ShowFrameTabs(const std::vector<int>& tabs, int select) {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CSplitterFrame*>(w)) return frame->ShowTabs(tabs, select);
    return false;
}

DocView* CGridViewWidget::GetActiveTabView() {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CSplitterFrame*>(w)) {
            QTabWidget* tabs = frame->GetTabWindow();
            auto* view = tabs ? qobject_cast<CViewWidget*>(tabs->currentWidget()) : nullptr;
            return view ? view->GetDocView() : nullptr;
        }
    return nullptr;
}

std::string CGridViewWidget::GetTabName() {
    for (QWidget* w = this; w && w->parentWidget(); w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        if (auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr)) {
            const int i = tabs->indexOf(w);
            if (i >= 0) return tabs->tabText(i).toStdString();
        }
    }
    return std::string();
}

void CGridViewWidget::SetTabName(const std::string& name) {
    for (QWidget* w = this; w && w->parentWidget(); w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        if (auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr)) {
            const int i = tabs->indexOf(w);
            if (i >= 0) {
                tabs->setTabText(i, QString::fromStdString(name));
                return;
            }
        }
    }
}

void CGridViewWidget::SetFocus() {
    if (editor_ && editorIndex_.isValid()) editor_->setFocus();
    else if (table_) table_->setFocus();
}

void CGridViewWidget::OnFocusChanged(QWidget* old, QWidget* now) {
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    if (!gridwidget::IsDocumentOpen(GetDocument())) return;
    auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
    if (inside(now) && !inside(old)) {
        if (!active_) {
            active_ = true;
            view_->OnActivateView(true);
        }
    } else if (inside(old) && !inside(now) && now) {
        if (active_) {
            active_ = false;
            view_->OnKillFocus();
            view_->OnActivateView(false);
        }
    }
}

void CGridViewWidget::resizeEvent(QResizeEvent* e) {
    CViewWidget::resizeEvent(e);
    PlaceCorner();
}

void CGridViewWidget::showEvent(QShowEvent* e) {
    CViewWidget::showEvent(e);
    ApplyShape();
}
