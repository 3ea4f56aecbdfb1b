// Locale-independent number formatting and parsing. Every number the
// program writes or reads goes through the "C" locale, whatever locale the
// user runs (the window toolkit switches the process locale at start-up).
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

// printf-style formatting in the "C" locale.
std::string FormatC(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string FormatCV(const char* fmt, va_list args);

// strtod / strtol in the "C" locale. `end` receives the number of characters
// consumed (0 when nothing was read).
double StrToDoubleC(const char* text, size_t* end = nullptr);
long long StrToLongC(const char* text, size_t* end = nullptr, int base = 10);

// Fills the printf placeholders %s and %d of a message text, in order and
// left to right, with the given texts ("%%" gives "%"; a placeholder with no
// text left becomes nothing). Texts from the string table go through this,
// never through printf, so a text can never act as a format.
std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& args);

// Replaces %1 .. %9 in a message with the given texts.
std::string FormatMessageArgs(const std::string& message, const std::string& a1 = std::string(),
                              const std::string& a2 = std::string());

// Case-insensitive comparison of 8-bit texts (single-byte "C" rules).
int CompareNoCase(const std::string& a, const std::string& b);
bool EqualsNoCase(const std::string& a, const std::string& b);
std::string ToLowerC(std::string s);
std::string ToUpperC(std::string s);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, unsigned long codePoint);

// The lines of a text, without their '\n' and a '\r' before it; a last
// line without an end counts, an empty tail after the last '\n' does not.
std::vector<std::string> SplitLines(const std::string& text);
