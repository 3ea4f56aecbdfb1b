// A command's string is "prompt\nshort name": the short name for its tool
// bar button, the prompt for the status bar and the tool tip.
#pragma once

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
