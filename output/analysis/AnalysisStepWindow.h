// The progress of one Calculate shown in the program's progress window:
// the window opens at the run's first step, its line names each step (and
// the design strip), its Cancel asks the run to stop, and it closes when
// the object goes. Installed as the calculation's progress for the
// object's lifetime.
#pragma once

#include <chrono>

#include "output/OutFrame.h"

class AnalysisStepWindow : public AnalysisProgress {
public:
    AnalysisStepWindow();
    ~AnalysisStepWindow() override;
    AnalysisStepWindow(const AnalysisStepWindow&) = delete;
    AnalysisStepWindow& operator=(const AnalysisStepWindow&) = delete;

    void Step(int textId, int strip) override;
    bool Cancelled() override;
    // The steps shown so far.
    int Steps() const { return steps_; }

private:
    AnalysisProgress* before_ = nullptr;
    bool open_ = false;
    bool cancelled_ = false;
    int steps_ = 0;
    // A cancel is looked for at every case and design point; the window is
    // asked a few times a second, often enough to follow the user, seldom
    // enough that a design point of a few microseconds is not slowed down.
    std::chrono::steady_clock::time_point lastAsked_;
};
