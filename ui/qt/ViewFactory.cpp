#include "ui/qt/ViewFactory.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <map>

#include "platform/StringTable.h"
#include "platform/Text.h"

CViewWidget::CViewWidget(CDruxDoc* doc, int viewId, const std::string& className, QWidget* parent)
    : QWidget(parent), doc_(doc), viewId_(viewId), className_(className) {
    setProperty("druxViewId", viewId);
    setObjectName(QString::fromStdString(className));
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
    label->setAlignment(Qt::AlignCenter);
    label->setText(QString::fromStdString(GetViewTitle()));
    layout->addWidget(label);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

std::string CPlaceholderView::GetViewTitle() const {
    return FormatMessageArgs(LoadStr(70220), GetClassName(), FormatC("%d", GetViewId()));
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
