// The window side's ports with the program's own "Please wait..." window:
// a long calculation that reports its progress through the user-interface
// port (the recalculation of every tendon) shows it in CDlgProgress, with
// its bar and percentage line (the platform's port alone shows none); a
// run of steps that may be stopped (Calculate) shows each step's name in
// the same window, with its Cancel button.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/StepProgress.h"
#include "platform/qt/QtUi.h"

class CDialogWidget;
class CDlgProgress;

class ProgressWindowUi : public plat::QtUi, public plat::StepProgressPort {
public:
    explicit ProgressWindowUi(QWidget* mainWindow = nullptr);
    ~ProgressWindowUi() override;

    void ShowProgress(const std::string& caption) override;
    void SetProgress(int percent, const std::string& text) override;
    void EndProgress() override;

    // The step window: modal to the program, Cancel shown, the events
    // handled while the run asks whether to stop.
    void ShowSteps(const std::string& caption) override;
    void SetStep(const std::string& text) override;
    bool StepsCancelled() override;
    void EndSteps() override { EndProgress(); }

    // The open progress window and its dialog (null when none is open).
    CDlgProgress* Progress() const { return progress_.get(); }
    CDialogWidget* ProgressWindow() const { return window_.get(); }
    // Tests: called with the window after each step it shows.
    void SetStepHook(std::function<void(CDialogWidget&)> hook) { stepHook_ = std::move(hook); }

private:
    void Open(const std::string& caption, bool steps);

    QWidget* owner_;
    std::unique_ptr<CDlgProgress> progress_;
    std::unique_ptr<CDialogWidget> window_;
    std::function<void(CDialogWidget&)> stepHook_;
};
