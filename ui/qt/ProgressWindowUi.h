// The window side's ports with the program's own "Please wait..." window:
// a long calculation that reports its progress through the user-interface
// port (the recalculation of every tendon) shows it in CDlgProgress, with
// its bar and percentage line (the platform's port alone shows none).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/qt/QtUi.h"

class CDialogWidget;
class CDlgProgress;

class ProgressWindowUi : public plat::QtUi {
public:
    explicit ProgressWindowUi(QWidget* mainWindow = nullptr);
    ~ProgressWindowUi() override;

    void ShowProgress(const std::string& caption) override;
    void SetProgress(int percent, const std::string& text) override;
    void EndProgress() override;

    // The open progress window and its dialog (null when none is open).
    CDlgProgress* Progress() const { return progress_.get(); }
    CDialogWidget* ProgressWindow() const { return window_.get(); }
    // Tests: called with the window after each step it shows.
    void SetStepHook(std::function<void(CDialogWidget&)> hook) { stepHook_ = std::move(hook); }

private:
    QWidget* owner_;
    std::unique_ptr<CDlgProgress> progress_;
    std::unique_ptr<CDialogWidget> window_;
    std::function<void(CDialogWidget&)> stepHook_;
};
