// The window side's implementation of the engine's ports, on Qt Widgets.
#pragma once

#include "platform/Ports.h"

class QWidget;

namespace plat {

class QtUi : public UiPort {
public:
    explicit QtUi(QWidget* mainWindow = nullptr) : main_(mainWindow) {}
    void SetMainWindow(QWidget* w) { main_ = w; }

    int MessageBox(const std::string& text, unsigned style, const std::string& caption, int helpId) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    ClipboardResult SetClipboardText(const std::string& text, int localeId) override;
    bool GetClipboardText(std::string& text) override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    int CaptionButtonHeight() override;
    std::vector<PrinterInfo> Printers() override;
    PrinterPage DefaultPrinterPage() override;
    std::vector<std::string> FontFaceNames() override;
    bool FindFontFile(const std::string& face, std::string& path) override;
    void PostQuit(int code) override;

private:
    QWidget* main_;
};

// Called right after the QApplication is made: the toolkit switches the
// process to the user's locale, and every number the program writes must
// keep the "C" rules.
void RestoreNumericLocale();

}  // namespace plat
