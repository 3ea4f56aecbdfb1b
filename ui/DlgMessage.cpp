/*
 * Builds a message box from a text and its button captions, computes its pixel layout, drives a
 * progress window and answers the cover question through the same message box. The constructor
 * stores the captions first, then splits the text into lines and adds the controls; Layout later
 * reads those stored lines and captions and changes nothing. A pressed button goes through
 * OnCommand to EndDialog, and its id comes back from DoModal. In the progress window SetProgress
 * and ShowSteps share one range and position, which OnInitDialog resets, and a cancel only sets a
 * flag for the running work to read.
 */
#include "ui/DlgMessage.h"

#include <algorithm>
#include <cstdio>

#include "foundation/Language.h"
#include "input/prestress/TendonCoverPrompt.h"
#include "platform/StringTable.h"

namespace dlgmessage {

// The percentage line's format and the window captions.
constexpr int kFinishedFormatId = 33029;  // "%1.0f%% finished"
const char* const kMessageCaption = "DRUX Message";
const char* const kProgressCaption = "Please wait...";

// Fills the "%1.0f" of the format with the percentage and turns "%%" into
// "%" (the format comes from the string table, so it is not handed to printf).
std::string FormatPercent(const std::string& format, float percent) {
    char number[32];
    std::snprintf(number, sizeof number, "%1.0f", static_cast<double>(percent));
    std::string out;
    // With the format "%1.0f%% finished" and 66.7 this gives "67% finished". The skips of 4 and 1
    // are one less than the matched lengths because the loop adds the last step. A lone percent
    // sign is copied as it stands; compare shortens its count at the end of the string, so it
    // never reads past it.
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 5, "%1.0f") == 0) {
            out += number;
            i += 4;
        } else if (format.compare(i, 2, "%%") == 0) {
            out += '%';
            i += 1;
        } else {
            out += format[i];
        }
    }
    return out;
}

// The carriage return is in the set so that texts with CR LF line ends leave no stray character.
// Trailing tabs go too, so they cannot widen a line in Layout.
std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\v' ||
                          s.back() == '\f'))
        s.pop_back();
    return s;
}

}  // namespace dlgmessage

// Values below 10 need their own case, since integer division rounds towards zero: 5 would
// otherwise give 30 instead of 10. An x already on a stop moves on: 10 gives 30, 29 gives 30 and
// 30 gives 50.
int NextMessageTabStop(int x) {
    // Stops at 10, 30, 50, ...: the first strictly right of x.
    const int n = x >= 10 ? (x - 10) / 20 + 1 : 0;
    return n * 20 + 10;
}

// ---------------------------------------------------------------- message box

CDlgMessage::CDlgMessage(int messageStringId, const std::vector<std::string>& buttons, void* parent, int bitmapId,
                         int defaultButton)
    : CDlgMessage(LoadStr(messageStringId), buttons, parent, bitmapId, defaultButton) {}

CDlgMessage::CDlgMessage(const std::string& message, const std::vector<std::string>& buttons, void* parent,
                         int bitmapId, int defaultButton)
    : CDlgBase(kTemplateId, parent), bitmapId_(bitmapId), defaultButton_(defaultButton) {
    // Captions after the tenth are dropped, which keeps the button ids within the 1 .. 10 that
    // OnCommand accepts. This must precede Build, which takes the column count and the buttons
    // from buttons_.
    buttons_.assign(buttons.begin(), buttons.begin() + std::min<size_t>(buttons.size(), kMaxButtons));
    Build(message);
}

void CDlgMessage::Build(const std::string& message) {
    // One line per line feed, each without its trailing white space; a
    // final line feed gives a last empty line.
    size_t start = 0;
    for (;;) {
        const size_t end = message.find('\n', start);
        // An empty message still gives one empty line, so lines_ always has an entry.
        lines_.push_back(dlgmessage::TrimRight(message.substr(start, end == std::string::npos ? end : end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    SetCaption(dlgmessage::kMessageCaption);
    const int columns = std::max<int>(1, static_cast<int>(buttons_.size()));
    for (size_t i = 0; i < lines_.size(); ++i)
        AddControl(kMessageLineIdBase + static_cast<int>(i), DlgControl::label, lines_[i], static_cast<int>(i), 0,
                   columns);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        // The id is the index plus one, while defaultButton_ is compared with the 0-based index;
        // an index outside the row leaves no default button.
        DlgControl& b = AddControl(static_cast<int>(i) + 1, DlgControl::button, buttons_[i],
                                   static_cast<int>(lines_.size()), static_cast<int>(i));
        b.isDefault = static_cast<int>(i) == defaultButton_;
    }
}

DlgMessageLayout CDlgMessage::Layout(const DlgMessageMetrics& m) const {
    DlgMessageLayout out;
    const auto width = [&](const std::string& s) { return m.textWidth ? m.textWidth(s) : 0; };
    const int lineHeight = m.lineHeight;
    out.textLeft = bitmapId_ != 0 ? m.bitmapWidth + 20 : 10;
    int y = 10;
    for (const std::string& line : lines_) {
        int x = out.textLeft;
        size_t start = 0;
        for (;;) {
            const size_t tab = line.find('\t', start);
            const std::string segment = line.substr(start, tab == std::string::npos ? tab : tab - start);
            out.fragments.push_back({segment, x, y});
            x += width(segment);
            if (tab == std::string::npos) break;
            // Stops count from the window's left edge, not from textLeft. Starting at 10, a
            // segment 25 wide ends at 35, so the next one starts at 50.
            x = NextMessageTabStop(x);
            start = tab + 1;
        }
        out.widestLine = std::max(out.widestLine, x);
        y += lineHeight;
    }

    int total = 0;
    for (const std::string& caption : buttons_) {
        DlgMessageButtonPlace b;
        b.caption = caption;
        b.width = std::max(kButtonWidth, width(caption) + 10);
        // Each button brings a gap of 10, the last one too. Two buttons of 74 make 168; with a
        // widest line of 120 the window is 188 wide and the buttons stand at 10 and 94.
        total += b.width + 10;
        out.buttons.push_back(b);
    }

    out.width = std::max(total, out.widestLine) + 20;
    if (out.width >= m.screenWidth) out.width = m.screenWidth;
    out.contentHeight = std::max(bitmapId_ != 0 ? m.bitmapHeight : 0, lineHeight * static_cast<int>(lines_.size()));
    out.height = out.contentHeight + m.smallCaptionHeight + m.frameHeight + 63;
    if (out.height >= m.screenHeight) out.height = m.screenHeight;

    // The 63 is 20 above the buttons, their height of 23 and 20 below. The two cases meet without
    // a jump: on a screen 800 high, a content height of 737 gives 757 either way.
    const int buttonY =
        out.contentHeight + 63 >= m.screenHeight ? m.screenHeight - 43 : out.contentHeight + 20;
    int x = (out.width - total) / 2;
    for (DlgMessageButtonPlace& b : out.buttons) {
        b.x = x;
        b.y = buttonY;
        x += b.width + 10;
    }
    return out;
}

bool CDlgMessage::OnInitDialog() {
    CDlgBase::OnInitDialog();
    if (!buttons_.empty()) SetFocusItem(1);
    return true;
}

bool CDlgMessage::OnCommand(int controlId) {
    if (controlId >= 1 && controlId <= kMaxButtons) {
        EndDialog(controlId);
        return true;
    }
    return CDlgBase::OnCommand(controlId);
}

// ---------------------------------------------------------------- progress window

CDlgProgress::CDlgProgress(void* parent) : CDlgBase(kTemplateId, parent) {
    SetCaption(dlgmessage::kProgressCaption);
    AddControl(kProgressLineId, DlgControl::label, "%0 finished", 0, 0, 3);
    AddControl(kProgressBarId, DlgControl::label, "", 1, 0, 3);
    DlgControl& cancel = AddControl(kProgressCancelId, DlgControl::button, "Cancel", 2, 1);
    cancel.visible = false;
}

// Restores the range that ShowSteps empties, so ShowSteps has to come after this call. The prefix,
// the step mode and the cancel request are left as they are.
bool CDlgProgress::OnInitDialog() {
    CDlgBase::OnInitDialog();
    lower_ = 0;
    upper_ = 100;
    step_ = 5;
    position_ = 0;
    return true;
}

int CDlgProgress::SetProgress(int position) {
    const int previous = position_;
    position_ = std::clamp(position, lower_, upper_);
    // After ShowSteps upper_ is 0: the clamp then holds the position at 0, and the test avoids a
    // division by zero.
    const float percent = upper_ != 0 ? static_cast<float>(position_) / static_cast<float>(upper_) * 100.0f : 0.0f;
    std::string line = prefix_;
    if (!line.empty()) line += LanguageWordSeparator();
    line += dlgmessage::FormatPercent(LoadStr(dlgmessage::kFinishedFormatId), percent);
    SetItemText(kProgressLineId, line);
    // The bar follows the position.
    Notify(kProgressBarId);
    return previous;
}

void CDlgProgress::ShowSteps() {
    stepMode_ = true;
    lower_ = upper_ = position_ = 0;
    ShowItem(kProgressCancelId, true);
    SetItemText(kProgressLineId, std::string());
    Notify(kProgressBarId);
}

void CDlgProgress::SetStepText(const std::string& text) {
    SetItemText(kProgressLineId, text);
    Notify(kProgressBarId);
}

// Nothing in this class clears the flag again, so a second run in the same object would start with
// the request already set.
void CDlgProgress::OnCancel() { cancelRequested_ = true; }

bool CDlgProgress::OnCommand(int controlId) {
    if (controlId == kProgressCancelId || controlId == kIdCancel) {
        OnCancel();
        return true;
    }
    return CDlgBase::OnCommand(controlId);
}

// ---------------------------------------------------------------- the cover question

namespace dlgmessage {

class MessageBoxPrompt : public tendoncover::CoverPromptPort {
public:
    int Ask(const tendoncover::Prompt& prompt) override {
        CDlgMessage dialog(prompt.text, prompt.choices, nullptr, prompt.picture, 0);
        const int answer = dialog.DoModal();
        // OnCommand accepts ids up to 10 however many buttons there are, so an id with no matching
        // choice becomes 0 here. With a single choice, 1 is passed on and 2 becomes 0.
        return answer >= 1 && answer <= static_cast<int>(prompt.choices.size()) ? answer : 0;
    }
};

}  // namespace dlgmessage

tendoncover::CoverPromptPort& MessageBoxCoverPrompt() {
    // One object, made on the first call, serves every caller; it holds no state, as Ask builds a
    // new dialog each time.
    static dlgmessage::MessageBoxPrompt prompt;
    return prompt;
}
