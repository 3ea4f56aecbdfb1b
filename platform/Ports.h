// What the engine asks of the window side: message boxes and questions, the
// wait cursor, the clipboard, the screen, printers and fonts, quitting.
// The window side installs its own implementation at start-up; until then,
// and in tests and batch runs, a headless one records what was asked and
// answers as configured.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// Message box style: one button set, one icon, optionally a default button.
enum MsgStyle : unsigned {
    MsgOk = 0x0,
    MsgOkCancel = 0x1,
    MsgAbortRetryIgnore = 0x2,
    MsgYesNoCancel = 0x3,
    MsgYesNo = 0x4,
    MsgRetryCancel = 0x5,
    MsgButtonMask = 0xF,
    MsgIconError = 0x10,
    MsgIconQuestion = 0x20,
    MsgIconWarning = 0x30,
    MsgIconInformation = 0x40,
    MsgIconMask = 0xF0,
    MsgDefButton2 = 0x100,
    MsgDefButton3 = 0x200,
};

// Message box answers.
enum MsgResult : int {
    IdOk = 1,
    IdCancel = 2,
    IdAbort = 3,
    IdRetry = 4,
    IdIgnore = 5,
    IdYes = 6,
    IdNo = 7,
};

struct PrinterInfo {
    std::string name;
    std::string driver;
    std::string port;
    bool isDefault = false;
};

// A printer's page in device units.
struct PrinterPage {
    bool valid = false;
    int printableWidth = 0, printableHeight = 0;  // device units
    int dpiX = 0, dpiY = 0;
    int physicalWidth = 0, physicalHeight = 0;    // device units
    int offsetX = 0, offsetY = 0;                 // device units
};

enum class ClipboardResult { ok, cannotOpen, cannotEmpty, cannotSet, noMemory };

class UiPort {
public:
    virtual ~UiPort() = default;

    // Shows a message; returns the button chosen (MsgResult).
    virtual int MessageBox(const std::string& text, unsigned style = MsgOk,
                           const std::string& caption = std::string(), int helpId = 0) = 0;

    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    // Text on the clipboard, tagged with a locale id.
    virtual ClipboardResult SetClipboardText(const std::string& text, int localeId) = 0;
    virtual bool GetClipboardText(std::string& text) = 0;

    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    virtual int CaptionButtonHeight() = 0;

    virtual std::vector<PrinterInfo> Printers() = 0;
    // The default printer's page; valid == false without a printer.
    virtual PrinterPage DefaultPrinterPage() = 0;

    // Installed font face names.
    virtual std::vector<std::string> FontFaceNames() = 0;
    // The file of the installed font that best matches the face, in path
    // (empty when there is none); false when this side does not look font
    // files up (the font folders are then searched).
    virtual bool FindFontFile(const std::string& face, std::string& path) {
        path.clear();
        return false;
    }

    // Asks the main loop to end with the exit code.
    virtual void PostQuit(int code) = 0;

    // A modeless progress window of a long calculation that cannot be
    // cancelled: shown with its caption, moved to a percentage with the
    // text to show, closed at the end. Without a window nothing is shown.
    virtual void ShowProgress(const std::string& caption) {}
    virtual void SetProgress(int percent, const std::string& text) {}
    virtual void EndProgress() {}
};

// The headless implementation: records every message, answers from a queue
// of configured answers (then the default answer: OK for an OK box, the
// first button otherwise).
class HeadlessUi : public UiPort {
public:
    struct Message {
        std::string text;
        unsigned style;
        std::string caption;
        int helpId;
    };
    std::vector<Message> messages;
    // First answer first. A vector, not a deque: an empty one holds no
    // memory, so Reset gives back everything the last use took.
    std::vector<int> answers;
    int waitDepth = 0;
    int waitCount = 0;
    std::string clipboard;
    int clipboardLocale = 0;
    ClipboardResult clipboardResult = ClipboardResult::ok;
    int screenWidth = 1920, screenHeight = 1080, captionHeight = 22;
    std::vector<PrinterInfo> printers;
    PrinterPage page;
    std::vector<std::string> fonts;
    int quitCode = -1;
    // The progress window: every caption shown, every position with its
    // text, and whether it is open.
    std::vector<std::string> progressCaptions;
    std::vector<std::pair<int, std::string>> progressSteps;
    bool progressOpen = false;

    int MessageBox(const std::string& text, unsigned style, const std::string& caption, int helpId) override;
    void BeginWaitCursor() override { ++waitDepth; ++waitCount; }
    void EndWaitCursor() override { if (waitDepth > 0) --waitDepth; }
    ClipboardResult SetClipboardText(const std::string& text, int localeId) override;
    bool GetClipboardText(std::string& text) override { text = clipboard; return true; }
    int ScreenWidth() override { return screenWidth; }
    int ScreenHeight() override { return screenHeight; }
    int CaptionButtonHeight() override { return captionHeight; }
    std::vector<PrinterInfo> Printers() override { return printers; }
    PrinterPage DefaultPrinterPage() override { return page; }
    std::vector<std::string> FontFaceNames() override { return fonts; }
    void PostQuit(int code) override { quitCode = code; }
    void ShowProgress(const std::string& caption) override {
        progressCaptions.push_back(caption);
        progressOpen = true;
    }
    void SetProgress(int percent, const std::string& text) override { progressSteps.emplace_back(percent, text); }
    void EndProgress() override { progressOpen = false; }

    void Reset();
    // The text of the last message, "" when none.
    std::string LastMessage() const { return messages.empty() ? std::string() : messages.back().text; }
};

// The port in use. Never null: a headless one until another is installed.
UiPort& Ui();
// Installs a port (not owned); null returns to the built-in headless one.
void SetUi(UiPort* port);
// The built-in headless port.
HeadlessUi& DefaultHeadlessUi();

// Shows the wait cursor for its lifetime.
class WaitCursor {
public:
    WaitCursor() { Ui().BeginWaitCursor(); }
    ~WaitCursor() { Ui().EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace plat
