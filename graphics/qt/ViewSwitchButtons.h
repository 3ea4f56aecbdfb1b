// The four view switch buttons of the elevation, full elevation, plan and
// 3D views: made once, with the first view that shows them, then handed to
// the view in front, which they show checked. A click runs the button's
// command in the view that holds them.
#pragma once

#include <QToolButton>
#include <QWidget>
#include <functional>
#include <vector>

namespace viewswitch_qt {

// The buttons (null until made), in their order.
const std::vector<QToolButton*>& Buttons();

// On the first call only: makes the buttons in parent and lays them out;
// false on later calls.
bool ShowViewSwitchButtons(QWidget* parent, const QRect& client, const std::function<void(int)>& onCommand);
// Puts the buttons in the top right corner of a client rectangle of their
// parent; false when they are not made yet.
bool LayoutViewSwitchButtons(const QRect& client);
// Hands the buttons to a view of a kind (an elevation view's mode, any
// other number the 3D view): they move into parent, their clicks go to
// onCommand, and only the kind's button is checked.
bool AttachViewSwitchButtons(QWidget* parent, int viewKind, const QRect& client,
                             const std::function<void(int)>& onCommand);
// The 3D view's button shows while the 3D view is open beside the docked
// views (before that it has nothing to bring up); hidden at the start.
void Show3DButton(bool shown);
bool Is3DButtonShown();

}  // namespace viewswitch_qt
