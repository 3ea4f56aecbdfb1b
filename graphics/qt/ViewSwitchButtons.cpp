#include "graphics/qt/ViewSwitchButtons.h"

#include <QPainter>
#include <QPointer>
#include <QPixmap>

#include "graphics/ViewMixins.h"
#include "platform/StringTable.h"

namespace viewswitch_qt {
namespace {

std::vector<QPointer<QToolButton>>& Kept() {
    static std::vector<QPointer<QToolButton>> buttons;
    return buttons;
}

// The buttons alive: they go with the main window that holds their view,
// and the next window makes them again.
std::vector<QToolButton*>& Made() {
    static std::vector<QToolButton*> buttons;
    buttons.clear();
    bool gone = false;
    for (const QPointer<QToolButton>& b : Kept()) {
        if (b) buttons.push_back(b.data());
        else gone = true;
    }
    if (gone) {
        Kept().clear();
        buttons.clear();
        viewswitch::ForgetCreated();
    }
    return buttons;
}

bool& Shown3D() {
    static bool shown = false;
    return shown;
}

// A button's visibility: as it starts, but the 3D view's while that view
// is open.
bool VisibleNow(const viewswitch::Button& b) {
    return b.visible || (b.commandId == viewswitch::kCmd3D && Shown3D());
}

std::function<void(int)>& Handler() {
    static std::function<void(int)> handler;
    return handler;
}

// A small drawing of what each view shows: the frame from the side (a slab
// on columns), the whole depth, from above, and a box for the 3D view.
QIcon Picture(int commandId) {
    const int s = viewswitch::kButtonSize - 4;
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    switch (commandId) {
    case viewswitch::kCmdElevation:
        p.fillRect(1, 5, s - 2, 3, QColor(120, 120, 120));
        for (int x : {2, s / 2, s - 4}) p.fillRect(x, 8, 2, 6, QColor(60, 60, 60));
        break;
    case viewswitch::kCmdFullElevation:
        p.fillRect(1, 6, s - 2, 3, QColor(120, 120, 120));
        for (int x : {2, s / 2, s - 4}) {
            p.fillRect(x, 1, 2, 5, QColor(60, 60, 60));
            p.fillRect(x, 9, 2, 6, QColor(60, 60, 60));
        }
        break;
    case viewswitch::kCmdPlan:
        p.drawRect(1, 3, s - 3, s - 7);
        for (int x : {2, s / 2, s - 4}) p.fillRect(x, s / 2 - 1, 2, 2, QColor(60, 60, 60));
        break;
    default:
        p.drawRect(1, 5, s - 7, s - 7);
        p.drawLine(1, 5, 5, 1);
        p.drawLine(s - 6, 5, s - 2, 1);
        p.drawLine(5, 1, s - 2, 1);
        p.drawLine(s - 2, 1, s - 2, s - 6);
        break;
    }
    return QIcon(pm);
}

}  // namespace

const std::vector<QToolButton*>& Buttons() { return Made(); }

bool LayoutViewSwitchButtons(const QRect& client) {
    const std::vector<QToolButton*> made = Made();
    if (made.empty()) return false;
    const std::vector<viewswitch::Rect> rects = viewswitch::Layout(client.right() + 1, client.top());
    for (size_t i = 0; i < made.size() && i < rects.size(); ++i) {
        made[i]->setGeometry(rects[i].x, rects[i].y, rects[i].w, rects[i].h);
        made[i]->raise();
    }
    return true;
}

bool ShowViewSwitchButtons(QWidget* parent, const QRect& client, const std::function<void(int)>& onCommand) {
    Made();
    if (!viewswitch::IsFirstUse() || !parent) return false;
    viewswitch::MarkCreated();
    Handler() = onCommand;
    for (const viewswitch::Button& b : viewswitch::Buttons()) {
        auto* button = new QToolButton(parent);
        const int id = b.commandId;
        button->setObjectName(QString::number(id));
        button->setCheckable(true);
        button->setChecked(b.checked);
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(Picture(id));
        button->setIconSize(QSize(viewswitch::kButtonSize - 4, viewswitch::kButtonSize - 4));
        const QString tip = QString::fromStdString(LoadStr(b.tipStringId));
        button->setToolTip(tip);
        button->setStatusTip(tip);
        button->setVisible(VisibleNow(b));
        // The view in front keeps its button checked: a click switches views
        // and the next view checks its own.
        QObject::connect(button, &QToolButton::clicked, button, [button, id] {
            button->setChecked(!button->isChecked());
            if (Handler()) Handler()(id);
        });
        Kept().push_back(button);
    }
    return LayoutViewSwitchButtons(client);
}

bool AttachViewSwitchButtons(QWidget* parent, int viewKind, const QRect& client,
                             const std::function<void(int)>& onCommand) {
    const std::vector<QToolButton*> made = Made();
    if (made.empty() || !parent) return false;
    Handler() = onCommand;
    const int checked = viewswitch::CheckedButton(viewKind);
    for (size_t i = 0; i < made.size(); ++i) {
        QToolButton* button = made[i];
        if (button->parentWidget() != parent) button->setParent(parent);
        button->setChecked(viewswitch::Buttons()[i].commandId == checked);
        button->setVisible(VisibleNow(viewswitch::Buttons()[i]));
    }
    return LayoutViewSwitchButtons(client);
}

void Show3DButton(bool shown) {
    Shown3D() = shown;
    const std::vector<QToolButton*> made = Made();
    for (size_t i = 0; i < made.size() && i < viewswitch::Buttons().size(); ++i)
        made[i]->setVisible(VisibleNow(viewswitch::Buttons()[i]));
}

bool Is3DButtonShown() { return Shown3D(); }

}  // namespace viewswitch_qt
