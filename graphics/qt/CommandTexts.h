// A command's string is "prompt\nshort name": the short name for its tool
// bar button, the prompt for the status bar and the tool tip.
#pragma once

#include <QAction>
#include <QString>

#include <string>

#include "platform/StringTable.h"

inline QString CommandShortName(int id) {
    const std::string text = LoadStr(id);
    const size_t nl = text.find('\n');
    return QString::fromStdString(nl == std::string::npos ? text : text.substr(nl + 1));
}

inline QString CommandPrompt(int id) {
    const std::string text = LoadStr(id);
    return QString::fromStdString(text.substr(0, text.find('\n')));
}

// A check button as its command's state gives it: enabled and checked, its
// prompt as tool tip and status tip; disabled, the tips give the reason.
inline void ShowCommandState(QAction* action, int commandId, bool enabled, bool checked, int reasonId) {
    action->setEnabled(enabled);
    action->setChecked(checked);
    const QString tip = enabled ? CommandPrompt(commandId) : QString::fromStdString(LoadStr(reasonId));
    action->setToolTip(tip);
    action->setStatusTip(tip);
}
