#include "platform/StepProgress.h"

namespace plat {

namespace {
StepProgressPort* g_stepPort = nullptr;
}

StepProgressPort* StepProgress() { return g_stepPort; }

StepProgressPort* SetStepProgress(StepProgressPort* port) {
    StepProgressPort* before = g_stepPort;
    g_stepPort = port;
    return before;
}

}  // namespace plat
