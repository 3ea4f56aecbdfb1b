// The diagnostic log "DumpFile" with its header of system information, the
// program's version number and text, the platform test, times of day and
// the stopwatch.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <sys/time.h>
#include <sys/utsname.h>

#include "foundation/MyUtil.h"
#include "foundation/MyUtilInternal.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "platform/Version.h"

namespace {

// The run's log state.
bool g_headerWritten = false;
std::string g_dumpFolderOverride;

// The version read last: its parts and number.
struct VersionCache {
    int major = 0, minor = 0, build = 0, revision = 0;
    int number = 0;
};
VersionCache g_version;

// The log is written as a text file: every line feed becomes CR LF.
std::string ToTextMode(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    for (char c : text) {
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

bool WriteAll(std::FILE* f, const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

// The first line of a value of /etc/os-release, "" when there is none.
std::string OsReleaseName() {
    std::string text;
    if (!plat::ReadFileText("/etc/os-release", text)) return std::string();
    std::vector<std::string> lines;
    CMyUtil::SplitString(lines, text, "\n");
    for (std::string& line : lines) {
        if (line.compare(0, 12, "PRETTY_NAME=") != 0) continue;
        std::string v = line.substr(12), unquoted;
        if (CMyUtil::Unquote(v, &unquoted)) v = unquoted;
        return v;
    }
    return std::string();
}

// Reads the program's own version into the cache.
void ReadProgramVersion() {
    plat::ProductVersion v = plat::GetProductVersion();
    g_version.major = v[0] & 0xFFFF;
    g_version.minor = v[1] & 0xFFFF;
    g_version.build = v[2] & 0xFFFF;
    g_version.revision = v[3] & 0xFFFF;
    g_version.number = CMyUtil::MakeVersionNumber(g_version.major, g_version.minor, g_version.build,
                                                  g_version.revision);
}

}  // namespace

// ---------------------------------------------------------------- log

std::string CMyUtil::GetDumpFilePath() {
    std::string folder = g_dumpFolderOverride.empty() ? GetAppDataFolder() : g_dumpFolderOverride;
    if (folder.empty()) return std::string();
    if (folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder + "DumpFile";
}

void CMyUtil::SetDumpFileFolderForTesting(const std::string& folder) {
    g_dumpFolderOverride = folder;
    g_headerWritten = false;
}

int CMyUtil::WriteDumpFile(const char* format, ...) {
    // Without an application-data folder the entry is dropped rather than
    // written to whatever the current folder is.
    const std::string path = GetDumpFilePath();
    if (path.empty() || !format) return 0;
    const std::string file = plat::NormalizeSeparators(path);
    if (!g_headerWritten) {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (!f) return 0;
        WriteAll(f, ToTextMode(GetDumpFileHeader() + "\n"));
        std::fclose(f);
        g_headerWritten = true;
    }
    std::FILE* f = std::fopen(file.c_str(), "ab");
    if (!f) return 0;
    va_list args;
    va_start(args, format);
    std::string text = FormatCV(format, args);
    va_end(args);
    WriteAll(f, ToTextMode(TimeOfDayText() + "\t" + text + "\n"));
    std::fflush(f);
    std::fclose(f);
    return 0;
}

std::string CMyUtil::GetDumpFileHeader() {
    std::string h = "DRUX " + GetProgramVersionString(4) + "\n";
    int day = -1, month = -1, year = -1;
    GetCurrentDate(&day, &month, &year);
    h += FormatC("%d/%d/%d\n", year, month, day);
    h += GetOSVersionText();
    h += GetPrinterListText();
    return h;
}

std::string CMyUtil::GetOSVersionText() {
    struct utsname u;
    if (::uname(&u) != 0) return "Can not get OS version\n\n";
    // The kernel and, when known, the distribution, in place of the Windows
    // edition and build.
    std::string text = "Operating System Info:\n";
    text += std::string(u.sysname) + " ";
    std::string distribution = OsReleaseName();
    if (!distribution.empty()) text += distribution + " ";
    text += FormatC("\nOS version %s %s (%s)", u.release, u.version, u.machine);
    text += "\n\n";
    return text;
}

std::string CMyUtil::GetPrinterListText() {
    std::vector<plat::PrinterInfo> printers = plat::Ui().Printers();
    std::string defaultName;
    for (const plat::PrinterInfo& p : printers)
        if (p.isDefault) {
            defaultName = p.name;
            break;
        }
    std::string text = "Printer List:\n";
    for (const plat::PrinterInfo& p : printers) {
        text += p.name;
        if (!defaultName.empty() && EqualsNoCase(p.name, defaultName)) text += "*";
        text += "\n";
    }
    if (printers.empty()) text += "No printer installed\n";
    text += "\n";
    int found = 0;
    PrinterPageInfo page = GetPrinterPageInfo(nullptr, &found);
    text += found ? page.Format() : std::string("Can not Get Current Printer Page Margins\n\n");
    return text;
}

std::string PrinterPageInfo::Format() const {
    return FormatC(
        "Printer Page Info:\nPrintable Width (pixel): %d,\nPrintable Height (pixel): %d,\n"
        "Page Width(mm): %.3g,\nPage Height(mm): %.3g,\nMargins(mm): L%.3g, T%.3g, R%.3g, B%.3g\n\n",
        printableWidth, printableHeight, static_cast<double>(pageWidth), static_cast<double>(pageHeight),
        static_cast<double>(marginLeft), static_cast<double>(marginTop), static_cast<double>(marginRight),
        static_cast<double>(marginBottom));
}

// ---------------------------------------------------------------- version

std::string CMyUtil::FormatVersionParts(int count) {
    if (count < 1 || count > 4) count = 4;
    const int parts[4] = {g_version.major, g_version.minor, g_version.build, g_version.revision};
    std::string text = FormatC("%d", parts[0]);
    for (int i = 1; i < count; ++i) text += FormatC(".%d", parts[i]);
    return text;
}

int CMyUtil::GetProgramVersionNumber() {
    // The version is a build constant; it is read again each time so that
    // the cache follows a version set for a test.
    ReadProgramVersion();
    return g_version.number;
}

std::string CMyUtil::GetProgramVersionString(int parts) {
    return GetFileVersionString(GetProgramPath(true), parts, nullptr);
}

std::string CMyUtil::GetFileVersionString(const std::string& path, int parts, int* number) {
    // Only the program itself carries a version here; other files have no
    // version resource.
    if (path != GetProgramPath(true)) return std::string();
    ReadProgramVersion();
    if (number) *number = g_version.number;
    return FormatVersionParts(parts);
}

int CMyUtil::GetVersionMajor() { return g_version.major; }
int CMyUtil::GetVersionMinor() { return g_version.minor; }
int CMyUtil::GetVersionBuild() { return g_version.build; }
int CMyUtil::GetVersionRevision() { return g_version.revision; }

int CMyUtil::ParseVersionNumber(const std::string& text) {
    std::vector<std::string> parts;
    int value = 0;
    if (SplitString(parts, text, ".") != 4) return ParseInt(text, &value) == 1 ? value : 0;
    int p[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        if (ParseInt(parts[static_cast<size_t>(i)], &p[i]) != 1) return 0;
    if (p[0] > 6 || p[1] > 3 || p[2] > 9) return MakeVersionNumber(p[0], p[1], p[2], p[3]);
    std::string digits = parts[0] + parts[1] + parts[2] + parts[3];
    return ParseInt(digits, &value) == 1 ? value : 0;
}

std::string CMyUtil::VersionNumberToString(int n) {
    if (n > 6390)
        return FormatC("%d.%d.%d.%d", n / 10000000, (n % 10000000) / 100000, (n % 100000) / 1000, n % 1000);
    return FormatC("%d.%d.%d.%d", n / 1000, (n % 1000) / 100, (n % 100) / 10, n % 10);
}

int CMyUtil::IsWindowsNT() {
    static int result = -1;
    if (result >= 0) return result;
    struct utsname u;
    if (::uname(&u) == 0 && std::string(u.sysname) == "Linux") {
        result = 1;
    } else {
        plat::Ui().MessageBox(LoadStr(64100), plat::MsgOk | plat::MsgIconError);
        plat::Ui().PostQuit(1);
        result = 0;
    }
    return result;
}

// ---------------------------------------------------------------- times of day

std::string TimeOfDayText() {
    plat::LocalTime t = plat::Now();
    return FormatC("%.2d:%.2d:%.2d.%.3hu", t.hour, t.minute, t.second,
                   static_cast<unsigned short>(t.millisecond));
}

void GetLocalTimeParts(int* milliseconds, int* seconds, int* minutes, int* hours, int* day, int* month,
                       int* year, std::string* text) {
    struct timeval tv;
    ::gettimeofday(&tv, nullptr);
    time_t now = tv.tv_sec;
    struct tm tmv;
    bool ok = ::localtime_r(&now, &tmv) != nullptr;
    int ms = static_cast<int>(tv.tv_usec / 1000);
    if (milliseconds) *milliseconds = ms;
    if (seconds) *seconds = ok ? tmv.tm_sec : -1;
    if (minutes) *minutes = ok ? tmv.tm_min : -1;
    if (hours) *hours = ok ? tmv.tm_hour : -1;
    if (day) *day = ok ? tmv.tm_mday : -1;
    if (month) *month = ok ? tmv.tm_mon + 1 : -1;
    if (year) *year = ok ? tmv.tm_year + 1900 : -1;
    if (text) {
        char buf[64] = "";
        // The standard date-time text: "Www Mmm dd hh:mm:ss yyyy\n".
        if (ok && ::asctime_r(&tmv, buf)) {
            std::string s = buf;
            std::string rest = s.size() > 20 ? s.substr(20) : std::string();
            *text = FormatC("%.19s.%hu %s", s.c_str(), static_cast<unsigned short>(ms), rest.c_str());
        } else {
            text->clear();
        }
    }
}

void GetCurrentDate(int* day, int* month, int* year) {
    GetLocalTimeParts(nullptr, nullptr, nullptr, nullptr, day, month, year, nullptr);
}

std::string CurrentTimeText() {
    std::string text;
    GetLocalTimeParts(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &text);
    return text;
}

// ---------------------------------------------------------------- stopwatch

namespace {
void ReadClock(int* seconds, int* milliseconds) {
    struct timeval tv;
    ::gettimeofday(&tv, nullptr);
    *seconds = static_cast<int>(static_cast<uint32_t>(tv.tv_sec));
    *milliseconds = static_cast<int>(tv.tv_usec / 1000);
}
}  // namespace

void StopWatch::Start() {
    ReadClock(&startSeconds, &startMilliseconds);
    running = 1;
}

void StopWatch::Stop() {
    if (running) ReadClock(&stopSeconds, &stopMilliseconds);
}

float StopWatch::GetElapsed(bool reset) {
    if (!running) return 0.0f;
    Stop();
    if (reset) running = 0;
    return Elapsed();
}

float StopWatch::Elapsed() {
    // The seconds are the low 32 bits of the clock: they are subtracted
    // modulo 2^32, so that a start and stop on both sides of the wrap still
    // give the time between them (and no int overflows).
    if (stopMilliseconds < startMilliseconds) {
        stopMilliseconds += 1000;
        stopSeconds = static_cast<int>(static_cast<uint32_t>(stopSeconds) - 1u);
    }
    const int32_t seconds =
        static_cast<int32_t>(static_cast<uint32_t>(stopSeconds) - static_cast<uint32_t>(startSeconds));
    return static_cast<float>(stopMilliseconds - startMilliseconds) / 1000.0f + static_cast<float>(seconds);
}
