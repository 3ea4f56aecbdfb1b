// The steps of a frame's Calculate, told as each begins to a clock that
// measures their shares of the run (a benchmark's); none is told by
// default.
#pragma once

namespace calcsteps {

enum Step {
    kInputCheck,  // the input check of every data item
    kPoints,      // the calculation points
    kProperties,  // the frame properties
    kTendons,     // the tendon forces and actions
    kAnalysis,    // the frame analysis: stiffness, load cases, combinations
    kDesign,      // the flexural design
    kMessages,    // the message window
    kEnd,         // the run is over
    kStepCount
};

class StepClock {
public:
    virtual ~StepClock() = default;
    virtual void Begin(Step step) = 0;
};

// The clock told of the steps (null: none).
void SetStepClock(StepClock* clock);
// Tells the clock, if any, that the step begins.
void Begin(Step step);

}  // namespace calcsteps
