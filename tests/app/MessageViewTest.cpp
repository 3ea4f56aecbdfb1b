// The message window's engine side: the text limit and its warning line,
// the lines of a document's messages, the double click that opens the page
// of a message, and the Edit commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/GenericDoc.h"
#include "app/MainFrame.h"
#include "app/MessageView.h"
#include "document/DruxRegistry.h"
#include "document/ErrorList.h"
#include "document/GridDataItemList.h"
#include "foundation/Language.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "tests/support/TestEnvironment.h"

namespace message_view_test {

// A frame document with its own input and output messages; its check
// passes and notes whether it ran for a message's double click.
class MessagesDoc : public CGenericDoc {
public:
    MessagesDoc() : CGenericDoc(229), input(this) {}
    CGridDataItemList* GetDataItemList() override { return &input; }
    CErrorList* GetOutputErrorList() override { return &output; }
    bool CheckInput(int, int, bool) override {
        checkedWhileNavigating.push_back(GetMainFrame()->IsMessageNavigation());
        return true;
    }
    CGridDataItemList input;
    CErrorList output;
    std::vector<bool> checkedWhileNavigating;
};

struct Opened {
    int viewId, row, column, parentRow, extra;
};

// The main window as far as the double click needs it: the pages it was
// asked to move to and the status bar's first pane.
class NavigationWindow : public MainFrameWindow {
public:
    bool FocusGridView(int viewId, CDruxDoc*, int row, int column, int parentRow, int extra) override {
        opened.push_back({viewId, row, column, parentRow, extra});
        return true;
    }
    void SetStatusText(const std::string& text, int pane) override {
        if (pane == 0) status = text;
    }
    std::vector<Opened> opened;
    std::string status = "<none>";
};

class MessageViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        plat::Settings::UseFile(folder_ + "settings.ini");
        plat::DefaultHeadlessUi().Reset();
        limit_ = CMessageView::GetTextLimit();
        mf_ = GetMainFrame();
        mf_->Reset();
        mf_->SetWindow(&window_);
        CDruxRegistry::Reset();
        CDRUXWApp::RegisterDocumentKinds();
    }
    void TearDown() override {
        CMessageView::SetTextLimit(limit_);
        mf_->SetWindow(nullptr);
        mf_->Reset();
    }
    // Three input messages (the last one names no grid) and two output
    // messages (the second names no grid).
    void FillMessages() {
        doc_.input.AddError(15074, 0, 2, 6, 16, -1, -1, 1, 7);
        doc_.input.AddError(15074, 1, 0, 3, 1);
        doc_.input.AddError(15074, 0, 0, 0, -1);
        doc_.output.AddError(15074, 1, 4, 5, 9, -1, -1, 2, 3);
        doc_.output.AddError(15074, 0, 1, 1, -1);
    }
    std::string folder_;
    std::size_t limit_ = 0;
    CMainFrame* mf_ = nullptr;
    NavigationWindow window_;
    MessagesDoc doc_;
};

TEST_F(MessageViewTest, AMessagePastTheLimitBecomesTheWarningAndLaterOnesAreDropped) {
    const std::string warning = LoadStr(21746);
    ASSERT_EQ(warning, "WARNING: The message is too long and the rest of it has been truncated.");
    CMessageView view;
    // Room for the warning after "first" and "second", and not one byte
    // more: the limit counts the text, the warning and the new message,
    // without the line ends of the new message.
    CMessageView::SetTextLimit(warning.size() + std::string("first\r\n").size() + std::string("second").size());
    view.AddMessage("first");
    view.AddMessage("second");
    EXPECT_FALSE(view.IsFull());
    EXPECT_EQ(view.GetText(), "first\r\nsecond\r\n");
    view.AddMessage("x");
    EXPECT_TRUE(view.IsFull());
    EXPECT_EQ(view.GetText(), "first\r\nsecond\r\n" + warning + "\r\n");
    view.AddMessage("third");
    view.AppendLine("fourth");
    EXPECT_EQ(view.GetLines(), (std::vector<std::string>{"first", "second", warning, ""}));

    view.Clear();
    EXPECT_FALSE(view.IsFull());
    EXPECT_EQ(view.GetText(), "");
    EXPECT_EQ(view.GetLineCount(), 1);
    view.AddMessage("again");
    EXPECT_EQ(view.GetText(), "again\r\n");
}

TEST_F(MessageViewTest, LinesAreReadThroughTheirBuffer) {
    CMessageView view;
    view.AddMessage("one");
    view.AddMessage(std::string(1500, 'a'));
    // A line of two-byte characters is cut before a character, not in it.
    std::string accents = "b";
    for (int i = 0; i < 600; ++i) accents += "\xC3\xA9";
    view.AddMessage(accents);
    EXPECT_EQ(view.GetLineCount(), 4);
    EXPECT_EQ(view.GetLine(0), "one");
    EXPECT_EQ(view.GetLine(1), std::string(1023, 'a'));
    EXPECT_EQ(view.GetLine(2).size(), 1023u);
    EXPECT_EQ(view.GetLine(2).back(), '\xA9');
    EXPECT_EQ(view.GetLine(3), "");
    EXPECT_EQ(view.GetLine(4), "");
    EXPECT_EQ(view.LineStart(1), 5u);
}

TEST_F(MessageViewTest, ShowDocumentMessagesListsTheInputThenTheOutputMessages) {
    FillMessages();
    mf_->SetCurrentDoc(229, &doc_);
    CMessageView view;
    view.AddMessage("left over");
    view.ShowDocumentMessages();
    const std::string output = LoadStr(21728) + LanguageWordSeparator();
    ASSERT_EQ(LoadStr(21728), "Output");
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.push_back(doc_.input.GetError(i)->GetText());
    for (int i = 0; i < 2; ++i) expected.push_back(output + doc_.output.GetAt(i)->GetText());
    expected.push_back("");
    EXPECT_EQ(view.GetLines(), expected);
    EXPECT_EQ(expected[1].rfind("Warning:", 0), 0u) << expected[1];
    EXPECT_EQ(expected[3].rfind("Output Warning:", 0), 0u) << expected[3];

    // Without a current document the window is only emptied.
    mf_->SetCurrentDoc(229, nullptr);
    view.ShowDocumentMessages();
    EXPECT_EQ(view.GetText(), "");
}

TEST_F(MessageViewTest, ADoubleClickOpensThePageOfTheLinesMessage) {
    FillMessages();
    mf_->SetCurrentDoc(229, &doc_);
    CMessageView view;
    view.ShowDocumentMessages();
    struct Case {
        int line;
        bool opens;
        Opened expected;
    } cases[] = {
        {0, true, {16, 2, 6, 1, 7}},   // input message on the tendons page
        {1, true, {1, 0, 3, -1, -1}},  // input warning on the spans page
        {2, false, {}},                // input message without a grid
        {3, true, {9, 4, 5, 2, 3}},    // the fourth line: the first output message
        {4, false, {}},                // output message without a grid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        window_.opened.clear();
        window_.status = "<none>";
        doc_.checkedWhileNavigating.clear();
        view.OnLButtonDblClk(c.line);
        EXPECT_EQ(window_.status, view.GetLine(c.line));
        EXPECT_FALSE(mf_->IsMessageNavigation());
        if (c.opens) {
            ASSERT_EQ(window_.opened.size(), 1u);
            const Opened& o = window_.opened[0];
            EXPECT_EQ(o.viewId, c.expected.viewId);
            EXPECT_EQ(o.row, c.expected.row);
            EXPECT_EQ(o.column, c.expected.column);
            EXPECT_EQ(o.parentRow, c.expected.parentRow);
            EXPECT_EQ(o.extra, c.expected.extra);
            // The pages before it are checked as for a message.
            for (bool navigating : doc_.checkedWhileNavigating) EXPECT_TRUE(navigating);
        } else {
            EXPECT_TRUE(window_.opened.empty());
        }
        // The whole line is selected.
        EXPECT_EQ(view.GetSelectedText(), view.GetLine(c.line));
    }

    // The empty line after the last message, and any line without a current
    // document, do nothing at all.
    window_.status = "<none>";
    view.SetSelection(0, 0);
    view.OnLButtonDblClk(5);
    mf_->SetCurrentDoc(229, nullptr);
    view.OnLButtonDblClk(0);
    EXPECT_EQ(window_.status, "<none>");
    EXPECT_TRUE(window_.opened.empty());
    EXPECT_EQ(view.GetSelectedText(), "");
}

TEST_F(MessageViewTest, CopyNeedsASelectionAndCutAndPasteAreOff) {
    CMessageView view;
    view.AddMessage("Error:one");
    view.AddMessage("Error:two");
    DocCommandState copy, cut, paste;
    ASSERT_TRUE(view.OnUpdateCommand(57634, copy));
    EXPECT_FALSE(copy.enabled);
    view.SetSelection(6, 16);
    ASSERT_TRUE(view.OnUpdateCommand(57634, copy));
    EXPECT_TRUE(copy.enabled);
    ASSERT_TRUE(view.OnUpdateCommand(57635, cut));
    ASSERT_TRUE(view.OnUpdateCommand(57637, paste));
    EXPECT_FALSE(cut.enabled);
    EXPECT_FALSE(paste.enabled);
    EXPECT_TRUE(view.OnCommand(57634));
    EXPECT_EQ(plat::DefaultHeadlessUi().clipboard, "one\r\nError");
    // Cut and paste change nothing.
    EXPECT_TRUE(view.OnCommand(57635));
    EXPECT_TRUE(view.OnCommand(57637));
    EXPECT_EQ(view.GetText(), "Error:one\r\nError:two\r\n");
}

}  // namespace message_view_test
