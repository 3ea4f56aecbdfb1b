/*
 * Puts the run's steps on the platform's progress port and brings the user's cancel back to the
 * run. Step opens the display on its first call with a port present; until then Cancelled has
 * nothing to ask. A cancel once seen stays set.
 */
#include "output/analysis/AnalysisStepWindow.h"

#include <string>

#include "platform/StepProgress.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace {

constexpr int kStrCalculating = 76403;  // the window's title
constexpr int kStrStripNumber = 76405;  // " - Strip %1"
constexpr auto kAskInterval = std::chrono::milliseconds(40);

}  // namespace

AnalysisStepWindow::AnalysisStepWindow() : before_(SetAnalysisProgress(this)) {}

AnalysisStepWindow::~AnalysisStepWindow() {
    // Put back first, so the progress installed before this object takes over again; nested
    // objects must therefore go in reverse order of their making.
    SetAnalysisProgress(before_);
    if (open_)
        if (plat::StepProgressPort* port = plat::StepProgress()) port->EndSteps();
}

void AnalysisStepWindow::Step(int textId, int strip) {
    ++steps_;
    plat::StepProgressPort* port = plat::StepProgress();
    if (!port) return;
    if (!open_) {
        port->ShowSteps(LoadStr(kStrCalculating));
        open_ = true;
    }
    std::string text = LoadStr(textId);
    if (strip > 0) text += FormatMessageArgs(LoadStr(kStrStripNumber), std::to_string(strip));
    port->SetStep(text);
    lastAsked_ = std::chrono::steady_clock::now();
    cancelled_ = cancelled_ || port->StepsCancelled();
}

bool AnalysisStepWindow::Cancelled() {
    if (cancelled_ || !open_) return cancelled_;
    plat::StepProgressPort* port = plat::StepProgress();
    if (!port) return false;
    const auto now = std::chrono::steady_clock::now();
    // Step sets lastAsked_ too, so a cancel may be noticed up to 40 ms late.
    if (now - lastAsked_ < kAskInterval) return false;
    lastAsked_ = now;
    cancelled_ = port->StepsCancelled();
    return cancelled_;
}
