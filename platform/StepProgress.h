// The port of a progress window for a run that does not know its length
// and may be stopped (a frame's Calculate): its bar shows that work goes
// on, its line names each step, its Cancel asks the run to stop, and the
// rest of the program takes no input while it is open. The window side
// installs the program's progress window; without one nothing is shown and
// nothing stops.
#pragma once

#include <string>

namespace plat {

class StepProgressPort {
public:
    virtual ~StepProgressPort() = default;
    virtual void ShowSteps(const std::string& caption) = 0;
    virtual void SetStep(const std::string& text) = 0;
    // True once the user asked to stop (Cancel or Escape); the window
    // stays open until EndSteps. Lets the window follow the user meanwhile.
    virtual bool StepsCancelled() = 0;
    virtual void EndSteps() = 0;
};

// The port in use, null when none is installed.
StepProgressPort* StepProgress();
// Installs a port (not owned; null for none) and gives the one before.
StepProgressPort* SetStepProgress(StepProgressPort* port);

}  // namespace plat
