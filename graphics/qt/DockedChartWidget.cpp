#include "graphics/qt/DockedChartWidget.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

#include "graphics/qt/CommandTexts.h"
#include "graphics/qt/PrintViewWidget.h"

CDockedChartWidget::CDockedChartWidget(CDruxDoc* doc, int viewId, const std::string& className,
                                       const char* toolBarName, QWidget* parent)
    : CViewWidget(doc, viewId, className, parent), bar_(new QToolBar(this)), print_(new PrintViewWidget(this)) {
    setObjectName(QString::fromStdString(className));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_->setObjectName(toolBarName);
    layout->addWidget(bar_);
    layout->addWidget(print_);
    print_->State().SetViewType(viewId);
    // The view's own eventFilter sees the chart's mouse and keys.
    print_->viewport()->installEventFilter(this);
    print_->installEventFilter(this);
    setFocusProxy(print_);
}

QAction* CDockedChartWidget::AddCommandButton(int commandId, bool checkable) {
    QAction* a = bar_->addAction(CommandShortName(commandId));
    a->setObjectName(QString::number(commandId));
    a->setToolTip(CommandPrompt(commandId));
    a->setStatusTip(CommandPrompt(commandId));
    a->setCheckable(checkable);
    connect(a, &QAction::triggered, this, [this, commandId] {
        OnCommand(commandId);
        print_->setFocus(Qt::OtherFocusReason);
    });
    return a;
}

void CDockedChartWidget::showEvent(QShowEvent* event) {
    CViewWidget::showEvent(event);
    RebuildPicture();
}
