#include "foundation/AlphabeticNum.h"

#include <climits>

#include "platform/Text.h"

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

int Clamp(long long n) {
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

}  // namespace

AlphabeticNum::AlphabeticNum() : text("A"), upperCase(true) {}

AlphabeticNum::AlphabeticNum(const std::string& letters) {
    SetText(letters);
    upperCase = !text.empty() && IsUpper(text[0]);
}

void AlphabeticNum::SetText(const std::string& letters) {
    for (char c : letters)
        if (!IsUpper(c) && !IsLower(c)) throw AlphabeticNumError();
    text = letters;
}

std::string AlphabeticNum::GetText() const {
    if (!text.empty()) {
        if (upperCase && !IsUpper(text[0])) text = ToUpperC(text);
        else if (!upperCase && IsUpper(text[0])) text = ToLowerC(text);
    }
    return text;
}

int AlphabeticNum::LettersToNumber() const {
    long long n = 0;
    for (char c : text) {
        char u = IsLower(c) ? static_cast<char>(c - 32) : c;
        n = n * 26 + (u - 64);
        if (n > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(n);
}

void AlphabeticNum::NumberToLetters(int n) {
    const char base = upperCase ? 'A' : 'a';
    std::string out;
    while (n > 26) {
        int r = n % 26;
        out.insert(out.begin(), static_cast<char>(base - 1 + (r == 0 ? 26 : r)));
        n = r == 0 ? (n - 26) / 26 : n / 26;
    }
    if (n > 0) out.insert(out.begin(), static_cast<char>(base - 1 + n));
    SetText(out);
}

bool AlphabeticNum::operator==(const AlphabeticNum& other) const { return EqualsNoCase(text, other.text); }

AlphabeticNum AlphabeticNum::WithNumber(long long n) const {
    AlphabeticNum r;
    r.upperCase = upperCase;
    r.NumberToLetters(Clamp(n));
    return r;
}

AlphabeticNum AlphabeticNum::operator+(const AlphabeticNum& other) const {
    return WithNumber(static_cast<long long>(LettersToNumber()) + other.LettersToNumber());
}

AlphabeticNum AlphabeticNum::operator+(int n) const {
    return WithNumber(static_cast<long long>(LettersToNumber()) + n);
}

AlphabeticNum AlphabeticNum::operator-(const AlphabeticNum& other) const {
    return WithNumber(static_cast<long long>(LettersToNumber()) - other.LettersToNumber());
}

AlphabeticNum AlphabeticNum::operator-(int n) const {
    return WithNumber(static_cast<long long>(LettersToNumber()) - n);
}
