/*
 * Checks the diagnostic log and the texts that go into it: printers, operating system, version and
 * time, along with the stop watch. The first entry of a run replaces any earlier log and puts a
 * header before itself; later entries add to the same file. The UI, the log folder and the product
 * version are process-wide settings, so a test that changes them has to put them back, through the
 * fixture's TearDown or by itself.
 */
#include <gtest/gtest.h>

#include <regex>

#include "foundation/MyUtil.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Version.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Gives a test its own log folder and a UI without a screen. Setting the folder also starts a new
// run, so the next entry writes a header again. TearDown must take the UI away because it is a
// member that dies with the fixture while the platform layer would still point to it.
struct DiagnosticLogFile : ::testing::Test {
    plat::HeadlessUi ui;
    std::string folder;
    void SetUp() override {
        plat::SetUi(&ui);
        folder = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        CMyUtil::SetDumpFileFolderForTesting(folder);
    }
    void TearDown() override {
        CMyUtil::SetDumpFileFolderForTesting("");
        plat::SetUi(nullptr);
        plat::SetProductVersionForTesting({0, 0, 0, 0});
    }
    std::string Log() {
        std::string text;
        plat::ReadFileText(folder + "DumpFile", text);
        return text;
    }
};

// Splits at CR LF and keeps empty lines, but adds none for the line end that closes the text:
// "a\r\n\r\nb\r\n" gives "a", "" and "b". The tests rely on this when they take back() as the last
// entry.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST_F(DiagnosticLogFile, HeaderOncePerRunThenOneLinePerEntry) {
    plat::SetProductVersionForTesting({7, 0, 0, 0});
    // The last field marks the default printer, which the list shows with an asterisk. The page is
    // left invalid, so the header says that the margins can't be read.
    ui.printers = {{"Office", "", "", false}, {"Plotter", "", "", true}};
    EXPECT_EQ(CMyUtil::WriteDumpFile("first %d", 1), 0);
    CMyUtil::WriteDumpFile("%s", "second");
    std::string log = Log();

    // Text mode on disk: every line ends with CR LF, no bare line feed.
    EXPECT_EQ(std::regex_search(log, std::regex("[^\r]\n")), false);
    std::vector<std::string> lines = Lines(log);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "DRUX 7.0.0.0");
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("\\d{4}/\\d{1,2}/\\d{1,2}"))) << lines[1];
    EXPECT_EQ(lines[2], "Operating System Info:");
    EXPECT_NE(log.find("\r\nPrinter List:\r\nOffice\r\nPlotter*\r\n\r\n"), std::string::npos);
    EXPECT_NE(log.find("Can not Get Current Printer Page Margins\r\n\r\n\r\n"), std::string::npos);

    // An entry is the time to the millisecond, a tab and the formatted text; the group captures
    // the text alone.
    const std::regex entry("\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\t(.*)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[lines.size() - 2], m, entry));
    EXPECT_EQ(m[1], "first 1");
    ASSERT_TRUE(std::regex_match(lines.back(), m, entry));
    EXPECT_EQ(m[1], "second");
    EXPECT_EQ(log.find("DRUX "), log.rfind("DRUX "));  // one header only
}

// The old file must outlive the start of a run, so that a run with nothing to report leaves the
// previous log readable.
TEST_F(DiagnosticLogFile, ANewRunReplacesTheOldLogOnlyWhenItWrites) {
    CMyUtil::WriteDumpFile("old run");
    std::string before = Log();
    CMyUtil::SetDumpFileFolderForTesting(folder);  // a new run that writes nothing
    EXPECT_EQ(Log(), before);
    CMyUtil::WriteDumpFile("new run");
    std::string after = Log();
    EXPECT_EQ(after.find("old run"), std::string::npos);
    EXPECT_NE(after.find("\tnew run\r\n"), std::string::npos);
}

// The time and tab come once per entry, so the second line of a text starts at the margin.
TEST_F(DiagnosticLogFile, EntryTextLineFeedsBecomeLineEnds) {
    CMyUtil::WriteDumpFile("OnPrint error:\n%s", "page");
    EXPECT_NE(Log().find("\tOnPrint error:\r\npage\r\n"), std::string::npos);
}

TEST_F(DiagnosticLogFile, UnwritableFolderDropsEntriesSilently) {
    // The folder doesn't exist and the writer must not create it. The call still returns 0, so a
    // caller can't tell from the result that the entry was lost.
    CMyUtil::SetDumpFileFolderForTesting(folder + "missing/");
    EXPECT_EQ(CMyUtil::WriteDumpFile("lost"), 0);
    EXPECT_FALSE(plat::PathExists(folder + "missing/DumpFile"));
    EXPECT_TRUE(ui.messages.empty());
    // The header is tried again with the next entry.
    ASSERT_TRUE(plat::CreateFolders(folder + "missing/"));
    CMyUtil::WriteDumpFile("kept");
    std::string text;
    ASSERT_TRUE(plat::ReadFileText(folder + "missing/DumpFile", text));
    // rfind with position 0 can match at the start only, so this tests that the log begins with
    // the header.
    EXPECT_EQ(text.rfind("DRUX ", 0), 0u);
    EXPECT_NE(text.find("\tkept\r\n"), std::string::npos);
}

TEST(DiagnosticLog, DefaultLogIsInTheApplicationDataFolder) {
    EXPECT_EQ(CMyUtil::GetDumpFilePath(), CMyUtil::GetAppDataFolder() + "DumpFile");
}

TEST_F(DiagnosticLogFile, PrinterTexts) {
    EXPECT_EQ(CMyUtil::GetPrinterListText(),
              "Printer List:\nNo printer installed\n\nCan not Get Current Printer Page Margins\n\n");
    ui.printers = {{"A", "", "", false}, {"B", "", "", false}};  // no default: no mark
    ui.page.valid = true;
    // At 254 dots per inch 10 pixels make 1 mm, so 2100 by 2970 is a page of 210 by 297 mm. The
    // right margin is what the left offset and the printable width leave over: 2100 - 50 - 2000 =
    // 50 pixels, 5 mm.
    ui.page.dpiX = ui.page.dpiY = 254;
    ui.page.physicalWidth = 2100;
    ui.page.physicalHeight = 2970;
    ui.page.offsetX = ui.page.offsetY = 50;
    ui.page.printableWidth = 2000;
    ui.page.printableHeight = 2870;
    EXPECT_EQ(CMyUtil::GetPrinterListText(),
              "Printer List:\nA\nB\n\nPrinter Page Info:\nPrintable Width (pixel): 2000,\n"
              "Printable Height (pixel): 2870,\nPage Width(mm): 210,\nPage Height(mm): 297,\n"
              "Margins(mm): L5, T5, R5, B5\n\n");
}

TEST(DiagnosticLog, OperatingSystemText) {
    std::string os = CMyUtil::GetOSVersionText();
    EXPECT_EQ(os.rfind("Operating System Info:\nLinux ", 0), 0u) << os;
    EXPECT_NE(os.find("\nOS version "), std::string::npos);
    EXPECT_EQ(os.substr(os.size() - 2), "\n\n");
}

TEST(DiagnosticLog, VersionTexts) {
    struct Case { int number; const char* text; };
    // The wide form keeps two digits for the second and third parts and three for the last:
    // 60317999 is 6, 03, 17, 999. Older numbers have one digit per part, as in 6390; from 6391 the
    // wide form applies, which reads it as 6 and 391.
    const Case cases[] = {
        {70000000, "7.0.0.0"}, {6390, "6.3.9.0"}, {6391, "0.0.6.391"}, {60317999, "6.3.17.999"},
        {6125, "6.1.2.5"},     {70102003, "7.1.2.3"},
    };
    for (const Case& c : cases) EXPECT_EQ(CMyUtil::VersionNumberToString(c.number), c.text) << c.number;

    struct Parse { const char* text; int number; };
    const Parse parses[] = {
        {"7.0.0.0", 70000000}, {"6.3.8.1", 6381},  {"6.3.x.1", 0},       {"6.4.0.0", 60400000},
        {"6.3.10.2", 60310002}, {"6220", 6220},    {"6.2", 0},           {"abc", 0},
        {"6.3.17.999", 60317999},
    };
    for (const Parse& p : parses) EXPECT_EQ(CMyUtil::ParseVersionNumber(p.text), p.number) << p.text;
}

TEST(DiagnosticLog, ProgramVersionFromTheBuild) {
    plat::SetProductVersionForTesting({6, 3, 8, 5});
    EXPECT_EQ(CMyUtil::GetProgramVersionNumber(), 6385);
    EXPECT_EQ(CMyUtil::GetProgramVersionString(2), "6.3");
    EXPECT_EQ(CMyUtil::GetProgramVersionString(0), "6.3.8.5");  // outside 1..4: all parts
    EXPECT_EQ(CMyUtil::GetVersionMajor(), 6);
    EXPECT_EQ(CMyUtil::GetVersionRevision(), 5);
    plat::SetProductVersionForTesting({0, 0, 0, 0});
    EXPECT_EQ(CMyUtil::GetProgramVersionNumber(), 70000000);
    EXPECT_EQ(CMyUtil::FormatVersionParts(4), "7.0.0.0");

    int number = -1;
    EXPECT_EQ(CMyUtil::GetFileVersionString(CMyUtil::GetProgramPath(true), 3, &number), "7.0.0");
    EXPECT_EQ(number, 70000000);
    // The -1 shows that a failed lookup leaves the caller's number untouched.
    number = -1;
    EXPECT_EQ(CMyUtil::GetFileVersionString("/bin/sh", 4, &number), "");  // no version resources here
    EXPECT_EQ(number, -1);
    EXPECT_EQ(CMyUtil::GetVersionMajor(), 7);  // the cache is left as it was
}

TEST(DiagnosticLog, PlatformIsSupported) {
    plat::HeadlessUi ui;
    plat::SetUi(&ui);
    EXPECT_EQ(CMyUtil::IsWindowsNT(), 1);
    EXPECT_EQ(CMyUtil::IsWindowsNT(), 1);
    EXPECT_TRUE(ui.messages.empty());
    // A quit code still at -1 shows that the check did not ask the program to end.
    EXPECT_EQ(ui.quitCode, -1);
    plat::SetUi(nullptr);
}

TEST(DiagnosticLog, TimeTexts) {
    EXPECT_TRUE(std::regex_match(TimeOfDayText(), std::regex("([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d\\.\\d{3}")));
    std::string text = CurrentTimeText();
    // Unlike the time of day above, the milliseconds here may have one to three digits, the day
    // may be padded with a space, and the text ends with a line feed.
    EXPECT_TRUE(std::regex_match(text, std::regex("\\w{3} \\w{3} [ \\d]\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{1,3} \\d{4}\n")))
        << text;
    int ms = -1, s = -1, mi = -1, h = -1, d = -1, mo = -1, y = -1;
    GetLocalTimeParts(&ms, &s, &mi, &h, &d, &mo, &y, nullptr);
    EXPECT_GE(ms, 0);
    EXPECT_LE(ms, 999);
    EXPECT_GE(mo, 1);
    EXPECT_LE(mo, 12);
    EXPECT_GE(y, 2020);
    GetLocalTimeParts(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);  // all optional
    int day = 0, month = 0, year = 0;
    GetCurrentDate(&day, &month, &year);
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 31);
}

TEST(DiagnosticLog, StopWatchBorrowsASecond) {
    struct Case { int s0, ms0, s1, ms1; float elapsed; };
    // From 10.900 to 12.100 is 2 s less 800 ms, so 1.2. In the wrap case the seconds go from the
    // largest int to the smallest, which must count as 1 s; less 250 ms that is 0.75.
    const Case cases[] = {{10, 900, 12, 100, 1.2f}, {10, 100, 12, 900, 2.8f}, {5, 0, 5, 0, 0.0f},
                          // across the wrap of the 32-bit seconds
                          {2147483647, 500, -2147483647 - 1, 250, 0.75f},
                          {2147483646, 0, -2147483647 - 1, 0, 2.0f}};
    for (const Case& c : cases) {
        StopWatch w;
        w.startSeconds = c.s0;
        w.startMilliseconds = c.ms0;
        w.stopSeconds = c.s1;
        w.stopMilliseconds = c.ms1;
        EXPECT_NEAR(w.Elapsed(), c.elapsed, 1e-5f) << c.s0 << "." << c.ms0;
    }
    StopWatch idle;
    EXPECT_EQ(idle.GetElapsed(false), 0.0f);  // never started
    StopWatch w;
    w.Start();
    EXPECT_EQ(w.running, 1);
    // Passing true also stops the watch. Once stopped it reads 0 again rather than repeating the
    // last time, so a caller has to keep the value returned here.
    EXPECT_GE(w.GetElapsed(true), 0.0f);
    EXPECT_EQ(w.running, 0);
    EXPECT_EQ(w.GetElapsed(false), 0.0f);
}

}  // namespace
