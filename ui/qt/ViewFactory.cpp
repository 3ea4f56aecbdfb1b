#include "ui/qt/ViewFactory.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>
#include <map>

#include "document/DruxDoc.h"
#include "document/DruxRegistry.h"
#include "document/GridDataItem.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

CViewWidget::CViewWidget(CDruxDoc* doc, int viewId, const std::string& className, QWidget* parent)
    : QWidget(parent), doc_(doc), viewId_(viewId), className_(className) {
    setProperty("druxViewId", viewId);
    setObjectName(QString::fromStdString(className));
}

void CViewWidget::Defer(std::function<void()> call) {
    // Bound to the view, the call dies with it; the flag keeps it from a
    // document closed while the view waits for its deferred delete.
    QTimer::singleShot(0, this, [this, call = std::move(call)] {
        if (IsDocumentOpen()) call();
    });
}

void CViewWidget::CloseFrame() {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            sub->close();
            return;
        }
}

CPlaceholderView::CPlaceholderView(CDruxDoc* doc, int viewId, const std::string& className, QWidget* parent)
    : CViewWidget(doc, viewId, className, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(this);
    label->setObjectName("PlaceholderNotice");
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setText(QString::fromStdString(GetNotice()));
    layout->addWidget(label);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

std::string CPlaceholderView::PageName(int viewId) {
    // The docked views have no data item of their own.
    static const std::map<int, int> docked = {{85, 70610}, {86, 70611}, {87, 70612}, {88, 70613},
                                              {89, 70614}, {90, 70615}, {91, 70616}};
    auto it = docked.find(viewId);
    std::string name = it != docked.end() ? LoadStr(it->second) : CGridDataItem::GetDataItemTitle(viewId);
    if (name.empty()) name = FormatMessageArgs(LoadStr(70617), FormatC("%d", viewId));
    return name;
}

std::string CPlaceholderView::GetViewTitle() const { return PageName(GetViewId()); }

std::string CPlaceholderView::GetNotice() const {
    // The page's own view, or a docked view, is the page; any other view
    // (a graphics pane, a tab) is a part of the page of its id.
    const int kind = GetDocument() ? GetDocument()->GetTemplateId() : -1;
    const bool page = CDruxRegistry::IsDockViewId(GetViewId()) || kind < 0 ||
                      CDruxRegistry::FindViewClass(kind, GetViewId()) == GetClassName();
    return FormatMessageArgs(LoadStr(page ? 70603 : 70618), GetViewTitle());
}

namespace view_factory {
namespace {
std::map<std::string, ViewCreator>& Makers() {
    static std::map<std::string, ViewCreator> m;
    return m;
}
}  // namespace

void Register(const std::string& className, ViewCreator creator) { Makers()[className] = std::move(creator); }

bool IsRegistered(const std::string& className) { return Makers().count(className) != 0; }

CViewWidget* Create(const std::string& className, CDruxDoc* doc, int viewId, QWidget* parent) {
    auto it = Makers().find(className);
    if (it != Makers().end() && it->second)
        if (CViewWidget* v = it->second(doc, viewId, parent)) return v;
    return new CPlaceholderView(doc, viewId, className, parent);
}
}  // namespace view_factory
