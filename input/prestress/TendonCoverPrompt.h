// The question asked when an adopted profile height or cover typed into the
// adopted-profiles table falls below the allowable cover: a text, three
// named choices and a picture. The window side installs a port that shows
// it over the table's view; without one the headless port answers as
// configured.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace tendoncover {

// The answers (the number of the chosen button, 1 based).
constexpr int kSetToAllowable = 1;
constexpr int kContinue = 2;
constexpr int kResetToPrevious = 3;
constexpr int kPromptPicture = 539;

struct Prompt {
    std::string text;
    std::vector<std::string> choices;
    int picture = 0;
};

class CoverPromptPort {
public:
    virtual ~CoverPromptPort() = default;
    // The number of the chosen button; 0 when the prompt was closed
    // without a choice.
    virtual int Ask(const Prompt& prompt) = 0;
};

// Records every prompt and answers from its queue; an empty queue answers
// as a prompt closed without a choice.
class HeadlessCoverPrompt : public CoverPromptPort {
public:
    std::vector<Prompt> prompts;
    std::deque<int> answers;
    int Ask(const Prompt& prompt) override;
    void Reset() {
        prompts.clear();
        answers.clear();
    }
};

CoverPromptPort& CoverPrompt();
// Installs a port (not owned); null returns to the built-in headless one.
void SetCoverPrompt(CoverPromptPort* port);
HeadlessCoverPrompt& DefaultHeadlessCoverPrompt();

}  // namespace tendoncover
