// The program's message box (layout from its text, the pressed button's id)
// and the progress window (clamped bar, percentage line, Cancel that only
// records the request).
#include <gtest/gtest.h>

#include "input/prestress/TendonCoverPrompt.h"
#include "ui/DlgMessage.h"

namespace dlgmessage_test {

// A fixed-pitch font of 6 pixels a character and 13-pixel lines, so that
// every width below is a count of characters times 6.
DlgMessageMetrics Metrics() {
    DlgMessageMetrics m;
    m.textWidth = [](const std::string& s) { return static_cast<int>(s.size()) * 6; };
    m.lineHeight = 13;
    m.screenWidth = 1280;
    m.screenHeight = 800;
    m.smallCaptionHeight = 17;
    m.frameHeight = 4;
    return m;
}

struct ScriptScope {
    explicit ScriptScope(DialogPort::Script s) { DialogPort::SetScript(std::move(s)); }
    ~ScriptScope() { DialogPort::SetScript(nullptr); }
};

TEST(DlgMessage, TheMessageIsSplitIntoLinesWithoutTrailingBlanks) {
    struct Case {
        const char* message;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {""}},
        {"One line", {"One line"}},
        {"Ends with a feed\n", {"Ends with a feed", ""}},
        {"a  \nb\t \n\nc", {"a", "b", "", "c"}},
        {"dos\r\nline", {"dos", "line"}},
    };
    for (const Case& c : cases) {
        CDlgMessage d(std::string(c.message), {"OK"}, nullptr);
        EXPECT_EQ(d.GetLines(), c.lines) << c.message;
        // One label per line, then the buttons.
        EXPECT_EQ(d.GetItemText(kMessageLineIdBase), c.lines[0]);
    }
}

TEST(DlgMessage, ButtonsAreAtLeast74WideAndCentredOnTheWindow) {
    // The cover question's three buttons with a short message.
    // Widths: max(74, chars x 6 + 10): "Set To Allowable Cover" 22 -> 142,
    // "Continue and Allow User Modification" 36 -> 226, "Reset To Previous
    // Value" 23 -> 148; "OK" 2 -> 22, so 74.
    // Row total = sum(width + 10) = 84 + 152 + 236 + 158 = 630; the line
    // "Hi" ends at 10 + 12 = 22, so W = 630 + 20 = 650; the row starts at
    // (650 - 630) / 2 = 10 and steps by width + 10.
    CDlgMessage d(std::string("Hi"),
                  {"OK", "Set To Allowable Cover", "Continue and Allow User Modification", "Reset To Previous Value"},
                  nullptr);
    const DlgMessageLayout l = d.Layout(Metrics());
    ASSERT_EQ(l.buttons.size(), 4u);
    const int widths[] = {74, 142, 226, 148};
    const int xs[] = {10, 94, 246, 482};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l.buttons[i].width, widths[i]) << i;
        EXPECT_EQ(l.buttons[i].x, xs[i]) << i;
        EXPECT_EQ(l.buttons[i].height, 23);
        // One 13-pixel line: buttons at T + 20 = 33.
        EXPECT_EQ(l.buttons[i].y, 33);
    }
    EXPECT_EQ(l.width, 650);
    // H = T + small caption + frame + 63 = 13 + 17 + 4 + 63 = 97.
    EXPECT_EQ(l.height, 97);
    // The last button ends 10 pixels inside the right edge: 482 + 148 = 630.
    EXPECT_EQ(l.buttons[3].x + l.buttons[3].width, l.width - 20);
}

TEST(DlgMessage, TabsMoveToTheNextStopStrictlyRight) {
    // Stops every 20 pixels from x = 10.
    struct Case {
        int x, stop;
    } stops[] = {{0, 10}, {10, 30}, {22, 30}, {29, 30}, {30, 50}, {70, 90}, {71, 90}};
    for (const Case& c : stops) EXPECT_EQ(NextMessageTabStop(c.x), c.stop) << c.x;

    // "ab" ends at 10 + 12 = 22: "cd" starts at 30 and ends at 42.
    // "abcdefghij" ends at 10 + 60 = 70, itself a stop: "X" goes to 90.
    CDlgMessage d(std::string("ab\tcd\nabcdefghij\tX"), {"OK"}, nullptr);
    const DlgMessageLayout l = d.Layout(Metrics());
    ASSERT_EQ(l.fragments.size(), 4u);
    EXPECT_EQ(l.fragments[1].text, "cd");
    EXPECT_EQ(l.fragments[1].x, 30);
    EXPECT_EQ(l.fragments[1].y, 10);
    EXPECT_EQ(l.fragments[3].text, "X");
    EXPECT_EQ(l.fragments[3].x, 90);
    EXPECT_EQ(l.fragments[3].y, 23);
    // The widest line ends at 90 + 6 = 96.
    EXPECT_EQ(l.widestLine, 96);
}

TEST(DlgMessage, APictureMovesTheTextRightAndSetsTheMinimumHeight) {
    DlgMessageMetrics m = Metrics();
    m.bitmapWidth = 32;
    m.bitmapHeight = 40;
    CDlgMessage withPicture(std::string("Cover"), {"OK"}, nullptr, 539);
    const DlgMessageLayout l = withPicture.Layout(m);
    // Text at picture width + 20 = 52; content height max(40, 13) = 40.
    EXPECT_EQ(l.fragments[0].x, 52);
    EXPECT_EQ(l.contentHeight, 40);
    EXPECT_EQ(l.buttons[0].y, 60);
    // Without a picture id the picture's size is not used.
    CDlgMessage plain(std::string("Cover"), {"OK"}, nullptr, 0);
    EXPECT_EQ(plain.Layout(m).fragments[0].x, 10);
    EXPECT_EQ(plain.Layout(m).contentHeight, 13);
}

TEST(DlgMessage, AMessageLargerThanTheScreenIsClippedToIt) {
    // 100 lines of 13 pixels: T = 1300, T + 63 reaches 800, so H = 800 and
    // the buttons sit at 800 - 43 = 757. A 300-character line ends at
    // 10 + 1800 = 1810: W + 20 passes 1280, so W = 1280.
    std::string message;
    for (int i = 0; i < 100; ++i) message += "line\n";
    message += std::string(300, 'w');
    CDlgMessage d(message, {"OK", "Cancel"}, nullptr);
    const DlgMessageLayout l = d.Layout(Metrics());
    EXPECT_EQ(l.height, 800);
    EXPECT_EQ(l.width, 1280);
    EXPECT_EQ(l.buttons[0].y, 757);
    EXPECT_EQ(l.buttons[1].y, 757);
}

TEST(DlgMessage, TheResultIsThePressedButtonAndEscapeGivesTwo) {
    const std::vector<std::string> captions = {"Yes", "No", "Maybe"};
    struct Case {
        int command;  // 0: Escape
        int result;
    } cases[] = {{1, 1}, {3, 3}, {0, 2}};
    for (const Case& c : cases) {
        ScriptScope s([&](CDlgBase& d) {
            if (c.command == 0)
                d.OnCancel();
            else
                d.OnCommand(c.command);
        });
        CDlgMessage d(std::string("Choose"), captions, nullptr, 0, 2);
        EXPECT_EQ(d.DoModal(), c.result) << c.command;
    }
    // Escape gives 2 even with a single button.
    ScriptScope s([](CDlgBase& d) { d.OnCancel(); });
    CDlgMessage one(std::string("Note"), {"OK"}, nullptr);
    EXPECT_EQ(one.DoModal(), 2);
}

TEST(DlgMessage, TheDefaultButtonIsMarkedAndTheFirstTakesTheFocus) {
    CDlgMessage d(std::string("Choose"), {"A", "B", "C"}, nullptr, 0, 1);
    EXPECT_EQ(d.GetCaption(), "DRUX Message");
    EXPECT_FALSE(d.FindControl(1)->isDefault);
    EXPECT_TRUE(d.FindControl(2)->isDefault);
    EXPECT_TRUE(d.OnInitDialog());
    EXPECT_EQ(d.GetFocusItem(), 1);
    // Only ten buttons are made.
    CDlgMessage many(std::string("x"), std::vector<std::string>(12, "b"), nullptr);
    EXPECT_EQ(many.GetButtonCaptions().size(), 10u);
    EXPECT_FALSE(many.HasControl(11));
}

TEST(DlgMessage, TheCoverQuestionAnswersWithThePressedButton) {
    tendoncover::Prompt p;
    p.text = "For Tendon 1,\n\nAdopted Profile Height violates allowable cover!";
    p.choices = {"Set To Allowable Cover", "Continue and Allow User Modification", "Reset To Previous Value"};
    p.picture = tendoncover::kPromptPicture;
    std::vector<std::string> seen;
    int picture = 0;
    ScriptScope s([&](CDlgBase& d) {
        auto& m = static_cast<CDlgMessage&>(d);
        seen = m.GetButtonCaptions();
        picture = m.GetBitmapId();
        EXPECT_TRUE(m.FindControl(1)->isDefault);
        d.OnCommand(3);
    });
    EXPECT_EQ(MessageBoxCoverPrompt().Ask(p), tendoncover::kResetToPrevious);
    EXPECT_EQ(seen, p.choices);
    EXPECT_EQ(picture, 539);
}

TEST(DlgProgress, ThePositionIsClampedAndThePercentageWritten) {
    CDlgProgress d(nullptr);
    EXPECT_EQ(d.GetCaption(), "Please wait...");
    EXPECT_EQ(d.GetItemText(kProgressLineId), "%0 finished");
    EXPECT_FALSE(d.IsItemVisible(kProgressCancelId));
    d.OnInitDialog();
    EXPECT_EQ(d.GetLower(), 0);
    EXPECT_EQ(d.GetUpper(), 100);
    EXPECT_EQ(d.GetStep(), 5);
    struct Case {
        int position;
        int previous;
        int bar;
        const char* line;
    } cases[] = {
        // percentage = position / 100 x 100, "%1.0f%% finished"
        {50, 0, 50, "50% finished"},
        {150, 50, 100, "100% finished"},
        {-5, 100, 0, "0% finished"},
        {7, 0, 7, "7% finished"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d.SetProgress(c.position), c.previous) << c.position;
        EXPECT_EQ(d.GetPosition(), c.bar) << c.position;
        EXPECT_EQ(d.GetItemText(kProgressLineId), c.line) << c.position;
    }
}

TEST(DlgProgress, ThePrefixLeadsThePercentage) {
    CDlgProgress d(nullptr);
    d.OnInitDialog();
    d.SetLabelPrefix("Calculating Column 1");
    d.SetProgress(25);
    EXPECT_EQ(d.GetItemText(kProgressLineId), "Calculating Column 1 25% finished");
}

TEST(DlgProgress, CancelIsRecordedAndTheWindowStaysOpen) {
    CDlgProgress d(nullptr);
    d.OnInitDialog();
    EXPECT_FALSE(d.IsCancelRequested());
    d.OnCancel();  // Escape
    EXPECT_TRUE(d.IsCancelRequested());
    EXPECT_FALSE(d.IsEnded());
    CDlgProgress b(nullptr);
    EXPECT_TRUE(b.OnCommand(kProgressCancelId));
    EXPECT_TRUE(b.IsCancelRequested());
    EXPECT_FALSE(b.IsEnded());
}

// A run of steps that may be stopped (Calculate): the bar has no length
// (0 .. 0), Cancel shows, the line is the step's name as the caller words
// it, and Cancel is recorded with the window left open.
TEST(DlgProgress, StepsShowTheirNamesWithCancelAndABarWithoutLength) {
    CDlgProgress d(nullptr);
    d.OnInitDialog();
    d.SetProgress(0);
    d.ShowSteps();
    EXPECT_TRUE(d.ShowsSteps());
    EXPECT_EQ(d.GetLower(), 0);
    EXPECT_EQ(d.GetUpper(), 0);
    EXPECT_TRUE(d.IsItemVisible(kProgressCancelId));
    EXPECT_EQ(d.GetItemText(kProgressLineId), "");
    d.SetStepText("Flexural design - Strip 1");
    EXPECT_EQ(d.GetItemText(kProgressLineId), "Flexural design - Strip 1");
    EXPECT_TRUE(d.OnCommand(kProgressCancelId));
    EXPECT_TRUE(d.IsCancelRequested());
    EXPECT_FALSE(d.IsEnded());
}

}  // namespace dlgmessage_test
