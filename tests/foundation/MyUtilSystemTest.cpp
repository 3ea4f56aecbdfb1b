#include <gtest/gtest.h>

#include <cerrno>

#include "foundation/MyUtil.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"

namespace {

struct MyUtilUi : ::testing::Test {
    plat::HeadlessUi ui;
    void SetUp() override { plat::SetUi(&ui); }
    void TearDown() override { plat::SetUi(nullptr); }
};

TEST_F(MyUtilUi, ClipboardResultsAndMessages) {
    EXPECT_TRUE(CMyUtil::CopyToClipboard("a\tb"));
    EXPECT_EQ(ui.clipboard, "a\tb");
    EXPECT_EQ(ui.clipboardLocale, 3081);  // the built-in language's locale
    EXPECT_TRUE(ui.messages.empty());

    struct Case { plat::ClipboardResult result; const char* message; unsigned icon; };
    const Case cases[] = {
        {plat::ClipboardResult::cannotOpen, "Can not open the clipboard", 0},
        {plat::ClipboardResult::cannotEmpty, "Can not empty the clipboard", 0},
        {plat::ClipboardResult::cannotSet, "Can not set the clipboard data", 0},
        {plat::ClipboardResult::noMemory,
         "There is not enough memory left for this application. Please save your current work, allocate some "
         "memory and try again.",
         plat::MsgIconError},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        ui.clipboardResult = c.result;
        EXPECT_FALSE(CMyUtil::CopyToClipboard("x"));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_EQ(ui.messages[0].style & plat::MsgIconMask, c.icon);
    }
}

TEST_F(MyUtilUi, ScreenClamping) {
    ui.screenWidth = 1000;
    ui.screenHeight = 800;
    ui.captionHeight = 20;
    struct CaseX { ScreenRect in; ScreenRect out; };
    const CaseX xs[] = {
        {{950, 0, 1150, 10}, {800, 0, 1000, 10}},   // beyond the right edge
        {{-50, 0, 150, 10}, {0, 0, 200, 10}},       // left of the screen
        {{-10, 0, 1200, 10}, {0, 0, 1210, 10}},     // wider than the screen: left edge wins
        {{100, 0, 300, 10}, {100, 0, 300, 10}},
    };
    for (const CaseX& c : xs) {
        ScreenRect r = c.in;
        EXPECT_EQ(CMyUtil::ClampToScreenX(&r), 1000);
        EXPECT_EQ(r.left, c.out.left);
        EXPECT_EQ(r.right, c.out.right);
    }
    ScreenRect r{0, -30, 10, 70};
    EXPECT_EQ(CMyUtil::ClampToScreenY(&r), 800);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, 100);
    r = {0, 790, 10, 890};
    EXPECT_EQ(CMyUtil::ClampToScreenY(&r), 780);
    EXPECT_EQ(r.top, 780);
    EXPECT_EQ(r.bottom, 880);
    r = {0, 100, 10, 200};
    EXPECT_EQ(CMyUtil::ClampToScreenY(&r), 780);
    EXPECT_EQ(r.top, 100);

    EXPECT_FALSE(CMyUtil::IsOffScreen({0, 0, 1000, 800}));
    EXPECT_TRUE(CMyUtil::IsOffScreen({-1, 0, 10, 10}));
    EXPECT_TRUE(CMyUtil::IsOffScreen({0, 0, 10, 801}));
}

TEST_F(MyUtilUi, PrinterPageFromTheDefaultPrinter) {
    int found = -1;
    PrinterPageInfo none = CMyUtil::GetPrinterPageInfo(nullptr, &found);
    EXPECT_EQ(found, 0);
    EXPECT_FLOAT_EQ(none.pageWidth, 21.0f);
    EXPECT_FLOAT_EQ(none.marginBottom, 2.54f);
    EXPECT_EQ(none.dpiX, 300);

    // An A4 page at 600 dpi with 1/6 inch offsets.
    ui.page.valid = true;
    ui.page.dpiX = ui.page.dpiY = 600;
    ui.page.physicalWidth = 4961;
    ui.page.physicalHeight = 7016;
    ui.page.offsetX = ui.page.offsetY = 100;
    ui.page.printableWidth = 4761;
    ui.page.printableHeight = 6716;
    PrinterPageInfo page;
    PrinterPageInfo result = CMyUtil::GetPrinterPageInfo(&page, &found);
    EXPECT_EQ(found, 1);
    EXPECT_NEAR(page.pageWidth, 210.0f, 0.05f);
    EXPECT_NEAR(page.pageHeight, 297.0f, 0.05f);
    EXPECT_NEAR(page.marginLeft, 4.233f, 0.001f);
    EXPECT_NEAR(page.marginRight, 100 * 25.4f / 600, 0.001f);
    EXPECT_NEAR(page.marginBottom, 200 * 25.4f / 600, 0.001f);
    EXPECT_EQ(page.printableWidth, 4761);
    EXPECT_EQ(result.dpiY, 600);
}

TEST_F(MyUtilUi, FontNamesAreReadOnceWithoutDuplicates) {
    ui.fonts = {"Sans", "Serif", "Sans"};
    std::vector<std::string> names;
    CMyUtil::GetFontFaceNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Sans", "Serif"}));
    ui.fonts = {"Other"};
    CMyUtil::GetFontFaceNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Sans", "Serif"}));
}

TEST_F(MyUtilUi, FileErrorMessages) {
    CMyUtil::ShowFileError(FileException(FileException::accessDenied, EACCES, "/x/y.kpf"), false);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage().rfind("Error: ", 0), 0u);
    EXPECT_NE(ui.LastMessage().find("/x/y.kpf"), std::string::npos);
    EXPECT_EQ(ui.quitCode, -1);
    CMyUtil::ShowFileError(FileException(FileException::diskFull, ENOSPC, std::string(400, 'p')), true);
    EXPECT_EQ(ui.LastMessage().size(), 7u + 255u);  // the message is cut at 255 characters
    EXPECT_EQ(ui.quitCode, 1);

    errno = ENOENT;
    CMyUtil::ShowLastError();
    EXPECT_EQ(ui.messages.back().caption, "Error");
    EXPECT_EQ(ui.messages.back().style & plat::MsgIconMask, static_cast<unsigned>(plat::MsgIconInformation));
    EXPECT_EQ(ui.LastMessage(), CMyUtil::FormatSystemError(ENOENT));
}

TEST(MyUtilSystem, ProcessesOfThisProgram) {
    std::vector<plat::ProcessEntry> all;
    ASSERT_TRUE(CMyUtil::GetProcessList(all, true));
    EXPECT_FALSE(all.empty());
    std::vector<plat::ProcessEntry> mine;
    ASSERT_TRUE(CMyUtil::GetProgramProcesses(mine, false, true));
    bool self = false;
    for (const plat::ProcessEntry& e : mine) self |= e.pid == plat::ProcessId();
    EXPECT_TRUE(self);
    std::vector<plat::ProcessEntry> others;
    ASSERT_TRUE(CMyUtil::GetProgramProcesses(others, true, true));
    for (const plat::ProcessEntry& e : others) EXPECT_NE(e.pid, plat::ProcessId());
    EXPECT_GE(CMyUtil::CountProgramProcesses(true), 1);
}

TEST(MyUtilSystem, DatesInTheDateOrder) {
    // The tests run in the "C" locale: month first.
    EXPECT_EQ(CMyUtil::GetDateOrder(), 0);
    struct Case { double days; const char* date; const char* time; };
    const Case cases[] = {
        {45306.5, "Jan 15, 2024", "12:00:00"},
        {2.25, "Jan 1, 1900", "06:00:00"},
        {0.0, "Dec 30, 1899", "00:00:00"},
        {-1.75, "Dec 29, 1899", "18:00:00"},   // before the base: the fraction counts forward
        {36526.99998, "Jan 1, 2000", "23:59:58"},
        {60.0, "Feb 28, 1900", "00:00:00"},
        {61.0, "Mar 1, 1900", "00:00:00"},
    };
    for (const Case& c : cases) {
        ArchiveDateTime t;
        t.days = c.days;
        EXPECT_EQ(CMyUtil::FormatDate(t), c.date) << c.days;
        EXPECT_EQ(CMyUtil::FormatTime(t), c.time) << c.days;
    }
    ArchiveDateTime invalid;
    invalid.status = 1;
    EXPECT_EQ(CMyUtil::FormatDate(invalid), "");
    EXPECT_EQ(CMyUtil::FormatTime(invalid), "");
    ArchiveDateTime outOfRange;
    outOfRange.days = 1e9;
    EXPECT_EQ(CMyUtil::FormatDate(outOfRange), "");
}

TEST(MyUtilSystem, UserNameAndSystemTexts) {
    EXPECT_EQ(CMyUtil::GetUserName(), plat::UserName());
    EXPECT_FALSE(CMyUtil::FormatSystemError(ENOENT).empty());
}

}  // namespace
