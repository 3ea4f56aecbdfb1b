#include "platform/Text.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace {
locale_t CLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Switches this thread to the "C" locale for the life of the guard.
struct CLocaleScope {
    locale_t old;
    CLocaleScope() : old(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(old); }
};

unsigned char LowerC(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }
unsigned char UpperC(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }
}  // namespace

std::string FormatCV(const char* fmt, va_list args) {
    CLocaleScope scope;
    va_list copy;
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, args);
    return std::string(big.data(), static_cast<size_t>(n));
}

std::string FormatC(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = FormatCV(fmt, args);
    va_end(args);
    return s;
}

double StrToDoubleC(const char* text, size_t* end) {
    char* e = nullptr;
    double v = strtod_l(text, &e, CLocale());
    if (end) *end = static_cast<size_t>(e - text);
    return v;
}

long long StrToLongC(const char* text, size_t* end, int base) {
    char* e = nullptr;
    long long v = strtoll_l(text, &e, base, CLocale());
    if (end) *end = static_cast<size_t>(e - text);
    return v;
}

std::string FormatMessageArgs(const std::string& message, const std::string& a1,
                              const std::string& a2) {
    std::string out;
    out.reserve(message.size() + a1.size() + a2.size());
    for (size_t i = 0; i < message.size(); ++i) {
        char c = message[i];
        if (c == '%' && i + 1 < message.size() && message[i + 1] >= '1' && message[i + 1] <= '9') {
            char d = message[i + 1];
            if (d == '1') out += a1;
            else if (d == '2') out += a2;
            ++i;
            continue;
        }
        out.push_back(c);
    }
    return out;
}

int CompareNoCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = LowerC(static_cast<unsigned char>(a[i]));
        unsigned char y = LowerC(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

std::string ToLowerC(std::string s) {
    for (auto& c : s) c = static_cast<char>(LowerC(static_cast<unsigned char>(c)));
    return s;
}

std::string ToUpperC(std::string s) {
    for (auto& c : s) c = static_cast<char>(UpperC(static_cast<unsigned char>(c)));
    return s;
}

void AppendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            char c = text[i + 1];
            if (c == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (c == 's' || c == 'd') {
                if (next < args.size()) out += args[next];
                ++next;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
