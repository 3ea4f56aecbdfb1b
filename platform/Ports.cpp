#include "platform/Ports.h"

namespace plat {

namespace {
UiPort* g_port = nullptr;
}

int HeadlessUi::MessageBox(const std::string& text, unsigned style, const std::string& caption, int helpId) {
    messages.push_back({text, style, caption, helpId});
    if (!answers.empty()) {
        int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    switch (style & MsgButtonMask) {
    case MsgOkCancel: return IdOk;
    case MsgAbortRetryIgnore: return IdAbort;
    case MsgYesNoCancel:
    case MsgYesNo: return IdYes;
    case MsgRetryCancel: return IdRetry;
    default: return IdOk;
    }
}

ClipboardResult HeadlessUi::SetClipboardText(const std::string& text, int localeId) {
    if (clipboardResult == ClipboardResult::ok) {
        clipboard = text;
        clipboardLocale = localeId;
    }
    return clipboardResult;
}

void HeadlessUi::Reset() { *this = HeadlessUi(); }

HeadlessUi& DefaultHeadlessUi() {
    static HeadlessUi h;
    return h;
}

UiPort& Ui() { return g_port ? *g_port : DefaultHeadlessUi(); }

void SetUi(UiPort* port) { g_port = port; }

}  // namespace plat
