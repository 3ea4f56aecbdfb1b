// The program's own message box and its "Please wait..." progress window.
//
// CDlgMessage lays itself out from its text: an optional picture at the top
// left, lines of text with tab stops every 20 pixels, and a centred row of
// up to ten push buttons with the caller's captions; DoModal returns the
// pressed button's id (button i, 0-based, has id i + 1; Escape gives 2).
// The layout is computed here from the text widths the window side
// measures, so that it runs without a window.
//
// CDlgProgress is a modeless window with a progress bar (0 .. 100) and a
// percentage line; Cancel (Escape, or the button when a caller shows it)
// only records the request and leaves the window open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/DlgBase.h"

// Control ids of the progress window.
constexpr int kProgressBarId = 3231;
constexpr int kProgressLineId = 3232;
constexpr int kProgressCancelId = 1065;

// Control ids of the message box's lines (one label per line, in order).
constexpr int kMessageLineIdBase = 1100;

// What the layout needs of the window: text widths and heights in pixels in
// the dialog font, and the screen.
struct DlgMessageMetrics {
    std::function<int(const std::string&)> textWidth;
    int lineHeight = 13;
    int screenWidth = 1280;
    int screenHeight = 800;
    int smallCaptionHeight = 17;  // height of a small caption bar
    int frameHeight = 4;          // height of a sizing frame
    int bitmapWidth = 0, bitmapHeight = 0;
};

struct DlgMessageFragment {
    std::string text;
    int x = 0, y = 0;
};

struct DlgMessageButtonPlace {
    std::string caption;
    int x = 0, y = 0, width = 74, height = 23;
};

struct DlgMessageLayout {
    int width = 0, height = 0;  // the window
    int contentHeight = 0;
    int widestLine = 0;
    int textLeft = 10;
    std::vector<DlgMessageFragment> fragments;
    std::vector<DlgMessageButtonPlace> buttons;
};

// The next tab stop strictly right of x: stops lie every 20 pixels from 10.
int NextMessageTabStop(int x);

class CDlgMessage : public CDlgBase {
public:
    static constexpr int kTemplateId = 536;
    static constexpr int kMaxButtons = 10;
    static constexpr int kButtonWidth = 74;

    CDlgMessage(int messageStringId, const std::vector<std::string>& buttons, void* parent, int bitmapId = 0,
                int defaultButton = 0);
    CDlgMessage(const std::string& message, const std::vector<std::string>& buttons, void* parent,
                int bitmapId = 0, int defaultButton = 0);

    const std::vector<std::string>& GetLines() const { return lines_; }
    const std::vector<std::string>& GetButtonCaptions() const { return buttons_; }
    int GetBitmapId() const { return bitmapId_; }
    int GetDefaultButton() const { return defaultButton_; }

    // The layout the first paint makes (pure: the same metrics give the
    // same layout).
    DlgMessageLayout Layout(const DlgMessageMetrics& metrics) const;

    bool OnInitDialog() override;
    // Any command 1 .. 10 ends the dialog with that id.
    bool OnCommand(int controlId) override;

private:
    void Build(const std::string& message);

    std::vector<std::string> buttons_;
    std::vector<std::string> lines_;
    int bitmapId_ = 0;
    int defaultButton_ = 0;
};

class CDlgProgress : public CDlgBase {
public:
    static constexpr int kTemplateId = 541;

    explicit CDlgProgress(void* parent = nullptr);

    bool OnInitDialog() override;
    void SetLabelPrefix(const std::string& prefix) { prefix_ = prefix; }
    const std::string& GetLabelPrefix() const { return prefix_; }
    // Moves the bar (clamped to 0 .. 100) and writes the percentage line;
    // returns the bar's previous position.
    int SetProgress(int position);
    int GetPosition() const { return position_; }
    int GetLower() const { return lower_; }
    int GetUpper() const { return upper_; }
    int GetStep() const { return step_; }
    bool IsCancelRequested() const { return cancelRequested_; }
    // A run that does not know its length and may be stopped: the bar has
    // no range (it shows that work goes on), the caller words the line
    // (SetStepText) and the Cancel button shows.
    void ShowSteps();
    bool ShowsSteps() const { return stepMode_; }
    void SetStepText(const std::string& text);
    // Escape or the Cancel button: the request is recorded, the window stays.
    void OnCancel() override;
    bool OnCommand(int controlId) override;

private:
    std::string prefix_;
    int lower_ = 0, upper_ = 100, step_ = 10, position_ = 0;
    bool cancelRequested_ = false;
    bool stepMode_ = false;
};

// The cover-violation question of the adopted-profiles table asked in the
// program's message box (its picture, its three buttons, the first the
// default); the answer is the pressed button's id.
namespace tendoncover {
class CoverPromptPort;
}
tendoncover::CoverPromptPort& MessageBoxCoverPrompt();
